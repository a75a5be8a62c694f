/*
 * Draws the progress bar of long jobs and locks the editor's windows while they run. A job calls
 * FortschrittAnzeigen again and again with a growing Aktuell; the extent already painted is
 * remembered in the progress form, and the call with Aktuell equal to Gesamt wipes that memory for
 * the next job. DissableForms and EnableForms work as a pair around the job and hand over the
 * state of the live window's timer through a field of frmLive.
 */
#include "editor/core/ProgressWindow.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/frmFortschritt.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/frmEffekts.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/generators/frmLineStrech.h"
#include "editor/generators/frmPfad.h"
#include "editor/generators/frmSinus.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/frmIcons.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmAuswahlStartfunktion.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

#include <utility>

int64_t FortschrittFensterHandle = 0;
// Read on each progress call to reveal lblAbbruch. The finishing call sets it back to false, so a
// job that can be cancelled has to set it anew for each run.
bool FortschrittAbbruchMoeglich = false;
bool FortschrittAbgebrochen = false;
int64_t FigurenFensterHandle = 0;

namespace Modul_Global {
namespace {

// The windows the locking covers: disabled in this order, enabled again in the next;
// all but the live and simulation windows get the hourglass.
rt::Form* const kSperrReihenfolge[] = {&frmLive,  &frmHaupt,   &frmSequenzer, &frmZeichensatz, &frmSinus,
                                       &frmLineStrech, &frmPfad, &formOptionen, &frmIcons,       &frmEffekts,
                                       &frmDMX,   &frmSimulationsfenster, &frmSMS, &frmTestbild};
// Holds the same 14 windows as the locking list, with the live window moved from first to last. A
// window added to the locking list alone would stay disabled after a job.
rt::Form* const kFreigabeReihenfolge[] = {&frmHaupt, &frmSequenzer, &frmZeichensatz, &frmSinus, &frmLineStrech,
                                          &frmPfad,  &formOptionen, &frmIcons,       &frmEffekts, &frmDMX,
                                          &frmSimulationsfenster, &frmSMS, &frmTestbild, &frmLive};
rt::Form* const kZeigerFenster[] = {&frmHaupt,      &frmSequenzer, &frmDMX,       &frmIcons,
                                    &frmZeichensatz, &frmSinus,    &frmLineStrech, &frmPfad,
                                    &formOptionen,  &frmEffekts,   &frmSMS,       &frmTestbild};

// Runs one step with its errors ignored.
template <class F>
void Ignoriert(F&& step) {
    rt::ResumeNext(std::forward<F>(step));
}

} // namespace

void FortschrittAnzeigen(double Aktuell, double Gesamt, const std::string& Titel) {
    // With Gesamt 0 the division below gets 1 as its divisor: Aktuell 3 of 0 becomes 4 / 1, so the
    // bar reaches past the right edge.
    const double a = Gesamt == 0 ? Aktuell + 1 : Aktuell;
    const double g = Gesamt == 0 ? 1 : Gesamt;
    FrmFortschritt& f = frmFortschritt;
    // Only exact equality finishes: a job has to end with a call such as 100 of 100, or 0 of 0, or
    // the window stays up.
    if (Aktuell != Gesamt) {
        Ignoriert([&] { f.Show(); });
        Ignoriert([&] { FensterImVordergrund(FortschrittFensterHandle, true); });
        Ignoriert([&] {
            if (formOptionen.checkFortschrittImVordergrund.Value() == 1 && !IldaLadenAktiv) f.SetFocus();
        });
        // Nothing is erased first: the bar only grows until the window is hidden. Only the
        // columns not yet red are drawn, so a step that moves no pixel draws nothing.
        Ignoriert([&] {
            const double rechts = a / g * f.ScaleWidth();
            const double unten = f.ScaleHeight();
            const int rechtsPixel = f.ToPixelX(rechts);
            const int untenPixel = f.ToPixelY(unten);
            const bool gleicheHoehe = untenPixel == f.BalkenUntenPixel;
            if (gleicheHoehe && rechtsPixel <= f.BalkenRechtsPixel) return;
            // In a window 400 pixels wide, 25 of 100 paints up to pixel 100 and 26 of 100 adds
            // only 100 to 104. A changed height, or the -1 left by the finishing call, starts
            // again from 0.
            const double links = gleicheHoehe && f.BalkenRechtsPixel >= 0 ? f.FromPixelX(f.BalkenRechtsPixel) : 0;
            f.Line(links, 0, rechts, unten, 255, gfx::Box::BF);
            f.BalkenRechtsPixel = rechtsPixel;
            f.BalkenUntenPixel = untenPixel;
        });
        Ignoriert([&] { f.SetCaption(Titel); });
        Ignoriert([&] {
            if (FortschrittAbbruchMoeglich) f.lblAbbruch.SetVisible(true);
        });
        return;
    }
    Ignoriert([&] { f.Hide(); });
    Ignoriert([&] { FensterImVordergrund(FortschrittFensterHandle, false); });
    Ignoriert([&] {
        if (frmHaupt.FigurenOnTop.Value() == 1)
            FensterImVordergrund(FigurenFensterHandle, !frmAuswahlStartfunktion.Visible());
    });
    Ignoriert([&] { f.Cls(); });
    // Goes with the Cls above: with the old edge kept, the next job would paint only to the right
    // of it and leave the wiped part empty.
    f.BalkenRechtsPixel = -1;
    f.BalkenUntenPixel = -1;
    Ignoriert([&] { f.SetCaption(""); });
    // The cancel flag is lost here too, so a job must read FortschrittAbgebrochen before it makes
    // its finishing call.
    FortschrittAbbruchMoeglich = false;
    FortschrittAbgebrochen = false;
    Ignoriert([&] { f.lblAbbruch.SetVisible(false); });
}

void DissableForms() {
    rt::ErrorTrap trap("DissableForms", "Modul Global");
    trap.Short(" in Modul Global, sub DissableForms");
    // A live window that is not loaded has no warning running and nothing to lock; loading it
    // here would start it (its load stops every track) in the middle of the job.
    const bool live = frmLive.IsLoaded();
    // Cleared first, so that a value left from an earlier job cannot start the timer in
    // EnableForms when the live window was not loaded at the time of locking.
    frmLive.NoShow_Warnung_Timer_Merker = false;
    if (live) {
        trap.Step([] { frmLive.NoShow_Warnung_Timer_Merker = frmLive.NoShow_Warnung.Enabled(); });
        trap.Step([] { frmLive.NoShow_Warnung.SetEnabled(false); });
    }
    for (rt::Form* form : kZeigerFenster) trap.Step([form] { form->SetMousePointer(rt::vbHourglass); });
    for (rt::Form* form : kSperrReihenfolge)
        if (form != &frmLive || live) trap.Step([form] { form->SetEnabled(false); });
    trap.Step([] { rt::DoEvents(); });
    trap.Step([] { frmHaupt.PicFigur_Sperren = true; });
}

void EnableForms() {
    rt::ErrorTrap trap("EnableForms", "Modul Global");
    trap.Short(" in Modul Global, sub EnableForms");
    trap.Step([] { frmHaupt.PicFigur_Sperren = false; });
    for (rt::Form* form : kFreigabeReihenfolge)
        if (form != &frmLive || frmLive.IsLoaded()) trap.Step([form] { form->SetEnabled(true); });
    trap.Step([] { rt::DoEvents(); });
    for (rt::Form* form : kZeigerFenster) trap.Step([form] { form->SetMousePointer(rt::vbDefault); });
    trap.Step([] {
        // The window may have been unloaded during the job, so this is asked again before its
        // timer is touched.
        if (frmLive.NoShow_Warnung_Timer_Merker && frmLive.IsLoaded()) frmLive.NoShow_Warnung.SetEnabled(true);
    });
}

} // namespace Modul_Global
