/*
 * Walks the user through setting the brightest and the dimmest usable level of the three colour
 * channels for one output. Each press of the button re-enters AutomatischeKorrektur, which uses
 * FarbkorrekturSchritt to store the level just set and to show the next one. That step number
 * outlives a press and is only moved forward here, so a new run relies on it being 1 beforehand.
 * Slider moves publish the test colour through shared globals, and the collected limits reach the
 * per-output tables and the options page only at the end. Finishing and cancelling both leave
 * through Beenden.
 */
#include "editor/options/frmFarbkorektur.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <string>

FrmFarbkorektur frmFarbkorektur;

// True while the wizard waits for the user to set a level. It is cleared on every button press and
// raised again once the next step has been confirmed.
bool FarbkorrekturTestAktiv = false;
TestFarbe FarbkorrekturTestFarbe;
// Limits collected during a run, indexed 0 to 2 like the sliders. A maximum of 0 marks a channel
// as unused, and its minimum then becomes 0 without asking.
std::array<int16_t, 3> AutoKorrekturMax{};
std::array<int16_t, 3> AutoKorrekturMin{};

namespace {

// The tracks the wizard empties, so that nothing but its test figure plays.
constexpr long kAssiLetzteSpur = 47;

std::string AssiText(int n) { return MessageTable(Sprache, n); }

// The device kind behind output o; 0 (none) also for an entry outside the table.
int16_t AssiGeraeteArt(int o) {
    const long d = OutputDevice(o);
    if (d < Devices.LBound() || d > Devices.UBound()) return 0;
    return Devices(d).Kind;
}

// Both tables are checked against their own bounds, because either may hold fewer than the 48
// entries visited here.
void AssiSpurenLeeren() {
    for (long t = 0; t <= kAssiLetzteSpur; ++t) {
        if (t >= Tracks.LBound() && t <= Tracks.UBound()) {
            Tracks(t).Figur = -1;
            Tracks(t).Frame = 0;
            Tracks(t).StartZeit = 0;
        }
        if (t >= TrackShowparts.LBound() && t <= TrackShowparts.UBound()) {
            TrackShowparts(t).Nr = -1;
            TrackShowparts(t).Start = 0;
        }
    }
}

} // namespace

FrmFarbkorektur::FrmFarbkorektur() : Form("frmFarbkorektur") {
    cmdOk.Click = [this] { cmdOk_Click(); };
    scrFarbe.Change = [this](int Index) { scrFarbe_Change(Index); };
    // Scroll shares the Change handler so that the colour follows the slider during a drag, not
    // just on release.
    scrFarbe.Scroll = [this](int Index) { scrFarbe_Change(Index); };
    checkVerwendeFarbe.Click = [this](int Index) { checkVerwendeFarbe_Click(Index); };
    checkTTL.Click = [this](int Index) { checkTTL_Click(Index); };
    tmrAchtung.OnTimer = [this] { tmrAchtung_Timer(); };
}

// The texts set here are defaults. Beschrifte replaces most of them with the chosen language on
// load, while the channel letters and TTL stay.
void FrmFarbkorektur::Design() {
    SetCaption("Farbkorektur");
    Move(0, 0, 7800, 6300);
    for (int k = 0; k <= 1; ++k) {
        // Each pair gets its own frame as container, so choosing a scanning option does not clear
        // the blanking option.
        optScanning.Add(k).SetContainer(fraScanning);
        optBlanking.Add(k).SetContainer(fraBlanking);
    }
    fraBlanking.SetCaption("Laser");
    fraBlanking.Move(4200, 120, 3300, 1000);
    fraScanning.SetCaption("Scanning");
    fraScanning.Move(4200, 1200, 3300, 1000);
    optScanning(0).SetCaption("Helix");
    optScanning(1).SetCaption("Single Beam");
    optScanning(0).SetValue(true);
    optBlanking(0).SetCaption("Laser CW Mode");
    optBlanking(1).SetCaption("Laser Blank Mode");
    optBlanking(1).SetValue(true);
    for (int k = 0; k <= 1; ++k) {
        optBlanking(k).Move(120, 280 + k * 330, 3000, 255);
        optScanning(k).Move(120, 280 + k * 330, 3000, 255);
    }
    const char* kanal[] = {"R", "G", "B"};
    const int start[] = {255, 0, 255};
    for (int k = 0; k <= 2; ++k) {
        const double x = 240 + k * 900;
        auto& regler = scrFarbe.Add(k);
        // Minimum and maximum are swapped on purpose: the upper end of the bar then means full
        // level 255 and the lower end 0.
        regler.SetMin(255);
        regler.SetMax(0);
        regler.SetLargeChange(10);
        regler.SetValue(start[k]);
        regler.SetEnabled(false);
        regler.Move(x, 120, 300, 2500);
        auto& farbe = checkVerwendeFarbe.Add(k);
        farbe.SetCaption(kanal[k]);
        farbe.SetFontBold(true);
        farbe.Move(x, 2700, 700, 255);
        checkTTL.Add(k).SetCaption("TTL");
        checkTTL(k).Move(x, 3000, 800, 255);
    }
    checkVerwendeFarbe(0).SetValue(1);
    checkVerwendeFarbe(1).SetValue(1);
    checkVerwendeFarbe(2).SetValue(1);
    picSollFarbe.Move(2940, 120, 1100, 2500);
    txtAnweisung.SetMultiLine(true);
    txtAnweisung.Move(120, 3400, 7400, 1500);
    // The escape is the single byte for a-umlaut in the Windows Latin code page. The h after it
    // ends the escape; a following hex digit would be swallowed into it.
    lblAchtung.SetCaption("Bitte vorhandene Laser ausw\xE4hlen !!!");
    lblAchtung.SetBackColor(gfx::RGB(255, 0, 0));
    lblAchtung.SetFontBold(true);
    lblAchtung.Move(4200, 2300, 3300, 500);
    cmdOk.SetCaption("Weiter");
    cmdOk.Move(5400, 5000, 2100, 450);
    tmrAchtung.SetInterval(500);
    tmrAchtung.SetEnabled(false);
}

// The early return also skips the translated captions and the start of the blinking warning, not
// just the placement.
void FrmFarbkorektur::Form_Load() {
    optScanning(0).SetValue(true);
    rt::DoEvents();
    // While the window placements are being restored they are not read again here.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmFarbkorektur");
    rt::DoEvents();
    Beschrifte();
    tmrAchtung.SetEnabled(true);
}

void FrmFarbkorektur::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmFarbkorektur");
}

void FrmFarbkorektur::Beschrifte() {
    cmdOk.SetCaption(AssiText(297));
    lblAchtung.SetCaption(AssiText(301));
    fraBlanking.SetCaption(AssiText(881));
    fraScanning.SetCaption(AssiText(882));
    optBlanking(0).SetCaption(AssiText(883));
    optBlanking(1).SetCaption(AssiText(884));
    optScanning(0).SetCaption(AssiText(885));
    optScanning(1).SetCaption(AssiText(886));
    SetCaption(AssiText(887));
}

// The list position doubles as the output number. It can be invalid when nothing is selected, so
// both callers test it with AusgabewegGueltig before touching a table.
int FrmFarbkorektur::GewaehlteAusgabe() { return formOptionen.ComboDeviceNr(0).ListIndex(); }

// On Cancel the form is already unloaded when this returns false, so callers must return at once
// without advancing the step.
bool FrmFarbkorektur::Fragen(int o) {
    if (rt::MsgBox(std::to_string(o) + AssiText(253), rt::vbOKCancel) == rt::vbCancel) {
        Beenden(o);
        return false;
    }
    return true;
}

void FrmFarbkorektur::AutomatischeKorrektur() {
    const int o = GewaehlteAusgabe();
    FarbkorrekturTestAktiv = false;
    // No output chosen counts as an output without a device: no table is looked up.
    if (!AusgabewegGueltig(o) || AssiGeraeteArt(o) == 0) {
        // This exit bypasses Beenden: nothing has been started or changed yet, so there is nothing
        // to wind down.
        rt::MsgBox(std::to_string(o) + AssiText(252), rt::vbOKOnly);
        FarbkorrekturTestAktiv = false;
        Unload();
        return;
    }
    AssiSpurenLeeren();
    // A return waits for the next button press, while continue skips an unused channel within the
    // same press. With only green ticked, step 2 falls through to step 3, which shows green at
    // once; the next press enters step 4, stores green's minimum, finds blue unused and writes the
    // result.
    for (;;) {
        switch (FarbkorrekturSchritt) {
        case 1:
            for (int c = 0; c <= 2; ++c) {
                scrFarbe(c).SetEnabled(true);
                scrFarbe(c).SetValue((*kKanalMax[c])(o));
                checkTTL(c).SetValue(TTL_Gesetzt(o, c) != 0 ? rt::vbChecked : rt::vbUnchecked);
            }
            txtAnweisung.SetText(AssiText(259));
            if (!Fragen(o)) return;
            FarbkorrekturSchritt = 2;
            LaserStarten();
            FarbkorrekturTestAktiv = true;
            cmdOk.SetEnabled(true);
            return;
        case 2:
            for (int c = 0; c <= 2; ++c)
                AutoKorrekturMax[c] = static_cast<int16_t>(
                    scrFarbe(c).Value() * (checkVerwendeFarbe(c).Value() == rt::vbChecked ? 1 : 0));
            // Zero results from an unticked box as well as from a slider left at 0, so both count
            // as unused.
            if (AutoKorrekturMax[0] > 0) {
                if (MinimumZeigen(o, 0, 260)) FarbkorrekturSchritt = 3;
                return;
            }
            AutoKorrekturMin[0] = 0;
            FarbkorrekturSchritt = 3;
            continue;
        case 3:
            // The slider still holds what the user set after the previous step displayed it, so it
            // must be read before MinimumZeigen overwrites all three.
            if (AutoKorrekturMax[0] > 0) AutoKorrekturMin[0] = static_cast<int16_t>(scrFarbe(0).Value());
            if (AutoKorrekturMax[1] > 0) {
                if (MinimumZeigen(o, 1, 261)) FarbkorrekturSchritt = 4;
                return;
            }
            AutoKorrekturMin[1] = 0;
            FarbkorrekturSchritt = 4;
            continue;
        case 4:
            if (AutoKorrekturMax[1] > 0) AutoKorrekturMin[1] = static_cast<int16_t>(scrFarbe(1).Value());
            if (AutoKorrekturMax[2] > 0) {
                if (MinimumZeigen(o, 2, 262)) FarbkorrekturSchritt = 5;
                return;
            }
            AutoKorrekturMin[2] = 0;
            ErgebnisSchreiben(o);
            return;
        case 5:
            // Step 4 moves on to 5 only when blue's maximum is above 0, so no test is needed here.
            AutoKorrekturMin[2] = static_cast<int16_t>(scrFarbe(2).Value());
            ErgebnisSchreiben(o);
            return;
        default:
            return;
        }
    }
}

// Shows one channel alone, starting from its stored minimum, with the other two dark and locked so
// that they cannot mask it.
bool FrmFarbkorektur::MinimumZeigen(int o, int Kanal, int Anweisung) {
    for (int c = 0; c <= 2; ++c) {
        scrFarbe(c).SetEnabled(c == Kanal);
        scrFarbe(c).SetValue(c == Kanal ? (*kKanalMin[c])(o) : 0);
    }
    txtAnweisung.SetText(AssiText(Anweisung));
    if (!Fragen(o)) return false;
    FarbkorrekturTestAktiv = true;
    cmdOk.SetEnabled(true);
    return true;
}

void FrmFarbkorektur::LaserStarten() {
    // Only from output off: a running output is not started again.
    if (!ausgabe::Aus()) return;
    // The button caption serves as the state, so the comparison must use the same language table
    // that labelled it.
    if (frmDMX.cmdPlay.Caption() == AssiText(443)) {
        frmDMX.cmdPlay.SetCaption(AssiText(444));
        rt::DoEvents();
        frmDMX.StepTimerEinstellen();
    }
    if (frmHaupt.Simulation) frmSimulationsfenster.SetVisible(true);
    // The output is not started directly but left to this timer, which first fires after a second.
    frmHaupt.tmrLaserausgabeStart.SetInterval(1000);
    frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
}

void FrmFarbkorektur::ErgebnisSchreiben(int o) {
    // The middle point sits at position 128 with the mean of both limits: 40 and 200 give 120.
    // Dividing by 2.0 keeps a half, leaving the rounding to CByte. An unused channel ends with 0
    // for all three levels.
    for (int c = 0; c <= 2; ++c) {
        (*kKanalMin[c])(o) = static_cast<uint8_t>(AutoKorrekturMin[c]);
        (*kKanalMax[c])(o) = static_cast<uint8_t>(AutoKorrekturMax[c]);
        (*kKanalPosition[c])(o) = 128;
        (*kKanalMitte[c])(o) = vb::CByte((AutoKorrekturMin[c] + AutoKorrekturMax[c]) / 2.0);
    }
    // The page's change events this raises recompute nothing while the flag is held.
    FarbkorrekturBesetzt = true;
    // The controls are filled from the tables, so the tables must be written first.
    for (int c = 0; c <= 2; ++c) {
        formOptionen.scrMin(c).SetValue((*kKanalMin[c])(o));
        formOptionen.scrxWertStuetzpunkt(c).SetValue((*kKanalPosition[c])(o));
        formOptionen.scryWertStuetzpunkt(c).SetValue((*kKanalMitte[c])(o));
        formOptionen.scrMax(c).SetValue((*kKanalMax[c])(o));
        formOptionen.checkTTL(c).SetValue(TTL_Gesetzt(o, c) != 0 ? rt::vbChecked : rt::vbUnchecked);
    }
    rt::DoEvents();
    Beenden(o);
}

void FrmFarbkorektur::Beenden(int o) {
    cmdOk.SetEnabled(true);
    Modul_Global::EnableForms();
    rt::DoEvents();
    // Released after the event passes above, so that change events still pending from
    // ErgebnisSchreiben run while the flag is held.
    FarbkorrekturBesetzt = false;
    rt::DoEvents();
    Modul_Global::Warte(200);
    formOptionen.FarbenKorrigieren(static_cast<int16_t>(o));
    rt::DoEvents();
    frmSequenzer.Anhalten__Click();
    formOptionen.FarbenKorrigieren(static_cast<int16_t>(o));
    rt::DoEvents();
    rt::MsgBox(AssiText(254), rt::vbOKOnly);
    FarbkorrekturTestAktiv = false;
    Unload();
}

void FrmFarbkorektur::cmdOk_Click() {
    // Disabled before events are processed, so that a second click cannot enter the same step
    // again. The next confirmed step enables it.
    cmdOk.SetEnabled(false);
    FarbkorrekturTestAktiv = false;
    rt::DoEvents();
    AutomatischeKorrektur();
}

void FrmFarbkorektur::scrFarbe_Change(int /*Index*/) {
    const int r = scrFarbe(0).Value(), g = scrFarbe(1).Value(), b = scrFarbe(2).Value();
    picSollFarbe.SetBackColor(gfx::RGB(r, g, b));
    // The casts lose nothing because the sliders stay within 0 to 255. The colour is stored before
    // events run, so handlers called from there already see the new one.
    FarbkorrekturTestFarbe = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
    // New levels reach the laser while the slider is dragged.
    rt::DoEvents();
    Modul_Global::Warte(50);
}

void FrmFarbkorektur::checkVerwendeFarbe_Click(int /*Index*/) {
    // The warning timer is switched on first and off again if any channel is ticked, so it keeps
    // running only when none is. Splitting this into two steps lets the second run even if the
    // first fails.
    const std::function<void()> schritte[] = {
        [this] { tmrAchtung.SetEnabled(true); },
        [this] {
            for (int c = 0; c <= 2; ++c) {
                const bool an = checkVerwendeFarbe(c).Value() == rt::vbChecked;
                scrFarbe(c).SetEnabled(an);
                if (an) {
                    tmrAchtung.SetEnabled(false);
                    lblAchtung.SetVisible(false);
                }
            }
        },
    };
    for (const auto& schritt : schritte) {
        const auto fehler = rt::Guard(schritt);
        if (!fehler) continue;
        // Cancel ends the whole program, not just this form.
        rt::Err().Set(*fehler);
        // Retry goes on with the next statement.
        if (rt::MsgBox("Fehler # " + std::to_string(fehler->Number()) + " in form Farbkorektur", rt::vbRetryCancel) ==
            rt::vbCancel)
            rt::End();
    }
}

// The setting goes into the table at once, so cancelling the wizard later does not undo it.
void FrmFarbkorektur::checkTTL_Click(int Index) {
    const int o = GewaehlteAusgabe();
    // No output chosen: no table is touched.
    if (!AusgabewegGueltig(o)) return;
    TTL_Gesetzt(o, Index) = checkTTL(Index).Value() == rt::vbChecked ? 1 : 0;
}

// Toggling on each tick makes the label blink, half a second on and half a second off. The timer
// stops itself once the form is no longer visible.
void FrmFarbkorektur::tmrAchtung_Timer() {
    lblAchtung.SetVisible(!lblAchtung.Visible());
    if (!Visible()) tmrAchtung.SetEnabled(false);
}
