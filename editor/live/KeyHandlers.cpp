#include "editor/live/KeyHandlers.h"

#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/playback/FrameAdvance.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kTasteEnter = 13, kTasteShift = 16, kTasteStrg = 17, kTasteAlt = 18, kTastePause = 19,
                  kTasteEsc = 27, kTasteLeer = 32, kTasteHome = 36, kTasteLinks = 37, kTasteHoch = 38,
                  kTasteRechts = 39, kTasteRunter = 40, kTasteEntf = 46, kTasteF1 = 112, kTasteF12 = 123;
constexpr int kMeldungReservierteTaste = 785;

bool IstFTaste(int16_t k) { return k >= kTasteF1 && k <= kTasteF12; }

// The keys that keep their own meaning while a key is being assigned.
bool IstReservierteTaste(int16_t k) {
    switch (k) {
    case kTasteEnter: case kTasteLeer: case kTastePause: case kTasteHome: case kTasteEsc:
    case kTasteLinks: case kTasteRechts: case kTasteHoch: case kTasteRunter: case kTasteEntf: return true;
    default: return false;
    }
}

bool EineSpurGewaehlt() {
    if (!RecordSpuren.IsDimensioned()) return false;
    for (long i = RecordSpuren.LBound(); i <= RecordSpuren.UBound(); ++i)
        if (RecordSpuren(i)) return true;
    return false;
}

// The marked points of the edited track's current frame move by (dx, dy), each coordinate
// kept within the 16-bit canvas range; marks that name no point of the frame are skipped.
void MarkiertePunkteVerschieben(double dx, double dy) {
    if (!LiveFeldIndex(Tracks, EditorSpur)) return;
    const TrackState& spur = Tracks(EditorSpur);
    if (spur.Figur < 0 || !LiveFeldIndex(Figures, spur.Figur)) return;
    Figure& figur = Figures(spur.Figur);
    if (!LiveFeldIndex(figur.Frames, spur.Frame) || !figur.Frames(spur.Frame).Punkte.IsDimensioned()) return;
    vb::VBArray<LaserPoint>& punkte = figur.Frames(spur.Frame).Punkte;
    const long anzahl = LiveFeldIndex(MarkiertePunkte, 0) ? MarkiertePunkte(0) : 0;
    auto verschoben = [](int16_t wert, double schritt) {
        return static_cast<int16_t>(std::lround(std::clamp(wert + schritt, -32768.0, 32767.0)));
    };
    for (long c = 1; c <= anzahl && c <= MarkiertePunkte.UBound(); ++c) {
        const long p = MarkiertePunkte(c);
        if (!LiveFeldIndex(punkte, p)) continue;
        punkte(p).X = verschoben(punkte(p).X, dx);
        punkte(p).Y = verschoben(punkte(p).Y, dy);
    }
    frmHaupt.BildMalen(EditorSpur, false);
}

// The marked timeline events move by Richtung × the move width (Left -1, Right +1).
void MarkierteEventsVerschieben(int Richtung) {
    frmSequenzer.WriteUndo();
    frmSequenzer.CopyEvents();
    rt::DoEvents();
    frmSequenzer.DelEvents();
    rt::DoEvents();
    if (Richtung < 0) {
        frmSequenzer.TimeLineNeuZeinchen();
        rt::DoEvents();
    }
    frmSequenzer.PastEvents(Richtung * frmSequenzer.Verschiebeweite, -1);
    rt::DoEvents();
    frmSequenzer.TimeLineNeuZeinchen();
    if (Richtung > 0) frmSequenzer.picBeschriftung.Refresh();
    rt::DoEvents();
}

// The library selection steps by Schritt entries when the target exists. A list with no entry
// selected (a folder just loaded) counts from -1: Right selects the first entry, Down the fifth.
void FigurenlisteBlaettern(int Schritt) {
    const int index = frmHaupt.lstFiguren.ListIndex();
    const int ziel = index + Schritt;
    if (ziel < 0 || ziel > frmHaupt.lstFiguren.ListCount() - 1) return;
    int16_t i = static_cast<int16_t>(ziel);
    frmIcons.picIcon_Pseudo_Click(i);
}

// F1 … F12 pressed. Releases used: the bank lasts while its key is held; releases ignored:
// each press of a bank's key toggles it.
void BankWechseln(int16_t KeyCode) {
    rt::DoEvents();
    if (KeyCode == LetzteFTaste) return;  // held and repeating
    LetzteFTaste = KeyCode;
    const int16_t n = static_cast<int16_t>(KeyCode - 111);
    if (!TasteLoesenIgnorieren)
        FTastenBank = n;
    else
        FTastenBank = FTastenBank == n ? 0 : n;
    LiveBank = FTastenBank;
    frmLive.Refresh_LiveShift_F_Taste();
    Modul_Global::FTasteAnzeigen();
}

void RasterTippen(int16_t KeyCode) {
    if (KeyCode == kTasteEsc) {
        Modul_Global::MonitorWiederEinschalten();
        frmSequenzer.RasterAufnahmeBeenden();
        return;
    }
    frmSequenzer.RasterMarkeSetzen();
}

void TastenFensterZeitgeberAus() {
    frmSequenzer.tmrTimelineStart.SetEnabled(false);
    frmSequenzer.tmrBlack.SetEnabled(false);
}

// A held key's repeats are no new presses: they would play its slot again and again, and a
// recording would take each one as an event (releases ignored clears the latch every time).
bool WiederholterDruck() { return rt::input::KeyDownIsRepeat(); }

void TasteSpielen(int32_t Slot) {
    if (WiederholterDruck()) return;
    if (TasteLoesenIgnorieren) TastenMerker = 0;
    if (TastenMerker > 0) return;  // another key is still held
    TastenMerker = Slot;
    Modul_Global::PC_Keyboard_Message(kArtTasteGedrueckt, static_cast<int16_t>(Slot), 1, 0, false);
}

} // namespace

namespace Modul_Global {

void TasteGedrueckt(int16_t KeyCode, int16_t Quelle) {
    // While the start-up runs (its language window and questions included) a key starts no
    // show and plays no figure: an Enter meant for a box must not set the lasers going.
    if (TastenWaehrendStartGesperrt) return;
    switch (KeyCode) {
    case kTasteShift: return;
    case kTasteStrg: StrgGedrueckt = true; return;
    case kTasteAlt:
        frmHaupt.BildMalen(EditorSpur, true);
        // Alt adds a grid mark while a grid is tapped; otherwise it ends here like Shift: as a
        // played key its latch would wait for a release that Alt's key-up never sends.
        if (RasterAufnahme) RasterTippen(KeyCode);
        return;
    default: break;
    }
    if (IstFTaste(KeyCode)) {
        BankWechseln(KeyCode);
        return;
    }
    if (RasterAufnahme) {
        RasterTippen(KeyCode);
        return;
    }
    if (TastenZuordnungAktiv && IstReservierteTaste(KeyCode)) {
        rt::MsgBox(MessageTable(Sprache, kMeldungReservierteTaste));
        return;
    }
    const bool handWerkzeug = frmHaupt.optHand.Value() && StrgGedrueckt;
    const double raster = static_cast<double>(RasterWert) * 100;
    switch (KeyCode) {
    case kTasteEnter:
        // An Enter that starts a show unseen is the first thing to look for when output
        // changes without a click.
        diag::Log("Enter key: the timeline's Play");
        frmSequenzer.Play_Click();
        return;
    case kTastePause:
        MonitorWiederEinschalten();
        frmSequenzer.WiedergabeAnhalten(true);
        TastenFensterZeitgeberAus();
        return;
    case kTasteHome: frmSequenzer.Prev_Click(); return;
    case kTasteEsc:
        MonitorWiederEinschalten();
        rt::DoEvents();
        frmSequenzer.Anhalten__Click();
        TastenFensterZeitgeberAus();
        if (frmSequenzer.mnuPlayListAbspielen.Checked()) frmPlayList.cmdAnhalten_Click();
        return;
    case kTasteLinks:
    case kTasteRechts: {
        if (ScrFrameHatFokus) return;  // the frame scroll bar takes them
        const int richtung = KeyCode == kTasteLinks ? -1 : 1;
        if (handWerkzeug)
            MarkiertePunkteVerschieben(richtung * raster, 0);
        else if (Quelle == 0)
            FigurenlisteBlaettern(richtung);
        else if (Quelle == 2 && frmSequenzer.OptVerschieben.Value())
            MarkierteEventsVerschieben(richtung);
        return;
    }
    case kTasteHoch:
    case kTasteRunter: {
        const int richtung = KeyCode == kTasteHoch ? 1 : -1;
        if (Quelle == 0) FigurenlisteBlaettern(-5 * richtung);
        if (handWerkzeug) MarkiertePunkteVerschieben(0, richtung * raster);
        return;
    }
    case kTasteEntf:
        if (Quelle == 0) {
            frmHaupt.cmdDo_Click(100);
        } else if (Quelle == 2 && frmSequenzer.optHand.Value()) {
            frmSequenzer.WriteUndo();
            if (MarkierteEvents.IsDimensioned() && MarkierteEvents.UBound() >= 1) {
                DissableForms();
                frmSequenzer.DelEvents();
                rt::DoEvents();
                EnableForms();
                frmSequenzer.AusgabeNeuMalen();
            }
        }
        return;
    case kTasteLeer:
        if (WiederholterDruck()) return;
        TastenMerker = 0;
        TasteSpielen(kSlotLeertaste);
        return;
    default: break;
    }
    if (StrgGedrueckt) {
        // Ctrl with a letter is an edit command, never a played key.
        if (Quelle == 2) {
            if (KeyCode == 88) frmSequenzer.EventsBearbeiten(7, 0, 0);
            if (KeyCode == 67) frmSequenzer.EventsBearbeiten(2, 0, 0);
            if (KeyCode == 86) frmSequenzer.EventsBearbeiten(8, 0, 0);
        } else if (Quelle == 0) {
            if (KeyCode == 88) frmHaupt.cmdDo_Click(1);
            if (KeyCode == 67) frmHaupt.cmdDo_Click(4);
            if (KeyCode == 86) frmHaupt.cmdDo_Click(0);
            if (KeyCode == 65 && frmHaupt.mnuAllesMarkieren.Click) frmHaupt.mnuAllesMarkieren.Click();
        }
        return;
    }
    TasteSpielen(KeyCode + FTastenBank * 250);
}

void TasteLosgelassen(int16_t KeyCode, int16_t /*Shift*/) {
    if (KeyCode == kTasteShift || KeyCode == kTasteAlt) return;
    if (KeyCode == kTasteStrg) {
        StrgGedrueckt = false;
        return;
    }
    if (IstFTaste(KeyCode)) {
        LetzteFTaste = 0;
        if (!TasteLoesenIgnorieren && FTastenBank == KeyCode - 111) {
            FTastenBank = 0;
            LiveBank = 0;
            frmLive.Refresh_LiveShift_F_Taste();
            FTasteAnzeigen();
            // The key still held from that bank sends no release.
            TastenMerker = 0;
        }
        return;
    }
    if (TastenZuordnungAktiv && IstReservierteTaste(KeyCode)) {
        rt::MsgBox(MessageTable(Sprache, kMeldungReservierteTaste));
        return;
    }
    if (KeyCode == kTasteEsc) {
        if (EineSpurGewaehlt())
            PC_Keyboard_Message(kArtTasteLosgelassen, static_cast<int16_t>(TastenMerker), 1, 0, false);
        TastenMerker = 0;
        return;
    }
    if (TasteLoesenIgnorieren) return;
    const int32_t slot = KeyCode == kTasteLeer ? kSlotLeertaste : KeyCode + FTastenBank * 250;
    if (slot != TastenMerker) return;
    TastenMerker = 0;
    if (EineSpurGewaehlt()) PC_Keyboard_Message(kArtTasteLosgelassen, static_cast<int16_t>(slot), 1, 0, false);
}

void FTasteAnzeigen() {
    const int16_t b = FTastenBank;
    const std::string nummer = vb::CStr(b);
    frmIcons.SetCaption("F-Taste = " + nummer);
    const int32_t farbe = gfx::RGB(255 - 21 * b, 10 * b, 21 * b);
    for (rt::Label* l : {&frmSequenzer.lblFTaste, &frmDMX.lblFTaste}) {
        l->SetCaption("F-" + nummer);
        l->SetBackColor(farbe);
    }
}

} // namespace Modul_Global
