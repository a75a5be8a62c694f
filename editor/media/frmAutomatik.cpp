// The beat automation window: its face, captions, load and unload.
#include "editor/media/frmAutomatik.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/media/modVbVis10.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"

#include <random>
#include <string>

FrmAutomatik frmAutomatik;

namespace {

constexpr double kAutRand = 120;
// Controls in a row are at most 300 high, which leaves a gap of 30 to the next row.
constexpr double kAutZeile = 330;      // one channel row in a side frame
// Holds three rows: the last starts at 270 + 2 × 330 = 930 and ends at 1230.
constexpr double kAutSeiteHoehe = 1290;
constexpr double kAutLinksBreite = 5520;
constexpr double kAutRechtsBreite = 7440;
constexpr double kAutRahmenHoehe = 5880;

// The limits go in before the value, so the starting value is not set against the bar's earlier
// range.
void AutBereich(rt::ScrollBar& s, int min, int max, int wert, int gross) {
    s.SetMin(min);
    s.SetMax(max);
    s.SetValue(wert);
    s.SetLargeChange(gross);
}

// Design sensitivity and minimum per channel.
constexpr int kAutEmpfindlichkeit[12] = {1200, 1400, 3500, 3500, 1800, 1200, 3500, 3000, 2000, 3500, 3000, 2000};
// Both tables are indexed by channel up to kKanaele in Design, so kKanaele must not grow past
// their 12 entries.
constexpr int kAutMinimum[12] = {1000, 10, 7000, 8000, 3000, 200, 9000, 4000, 200, 10000, 5000, 300};

// Writes nothing while no log file number is set.
void AutomatikLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

} // namespace

// The fixed seed makes Rnd repeat the same sequence in each run until ZufallSaeen is called again.
// The handlers capture this, so the form has to stay at its address.
FrmAutomatik::FrmAutomatik() : Form("frmAutomatik") {
    ZufallSaeen(97);
    // Handlers of control arrays receive the element's index, so one handler serves all channels;
    // controls that exist once, such as scrDaempfung, get none.
    cmdRandom.Click = [this](int i) { cmdRandom_Click(i); };
    scrBPM.Change = [this](int i) { scrBPM_Change(i); };
    tmrRandom.OnTimer = [this](int i) { tmrRandom_Timer(i); };
    cmdBPM_Detektor.Click = [this](int i) { cmdBPM_Detektor_Click(i); };
    cmdBPM_Detektor.MouseDown = [this](int i, int b, int s, float x, float y) { cmdBPM_Detektor_MouseDown(i, b, s, x, y); };
    scrEmpfindlichkeit.Change = [this](int i) { scrEmpfindlichkeit_Change(i); };
    scrMinimum.Change = [this](int i) { scrMinimum_Change(i); };
    scrIntervall.Change = [this](int i) { scrIntervall_Change(i); };
    scrDaempfung.Change = [this] { scrDaempfung_Change(); };
    tmrVB_Link.OnTimer = [this] { tmrVB_Link_Timer(); };
    Start.Click = [this] { Start_Click(); };
    cmdZurücksetzen.Click = [this] { cmdZurücksetzen_Click(); };
    cmdSpeichern.Click = [this] { cmdSpeichern_Click(); };
    cmdLaden.Click = [this] { cmdLaden_Click(); };
}

void FrmAutomatik::ZufallSaeen(std::uint32_t seed) {
    // The generator lives inside the lambda, which is mutable so that each call advances it.
    // Values run from 0 up to, but not including, 1.
    Rnd = [gen = std::mt19937(seed)]() mutable { return std::uniform_real_distribution<double>(0.0, 1.0)(gen); };
}

// Creates the control array elements with Add and places the controls. BeschrifteButtons and the
// other code that indexes these arrays depend on it having run.
void FrmAutomatik::Design() {
    SetCaption("Automatik");
    SetWidth(2 * kAutRand + kAutLinksBreite + kAutRand + kAutRechtsBreite + 240);
    // Comes to 7320. The command row starts at 6120 and ends at 6520, which leaves 800 for the
    // window frame.
    SetHeight(kAutRand + kAutRahmenHoehe + 1320);  // the command row and the window frame

    // ---- left: the channels by track side, rows of sides B to D from the bottom up ----------
    rt::PlaceControl(fraManuell, nullptr, kAutRand, kAutRand, kAutLinksBreite, kAutRahmenHoehe);
    fraManuell.SetCaption("Manual Usage");
    for (int s = 0; s <= 3; ++s) {
        rt::Frame& seite = fraSeite.Add(s);
        // The four side frames start at 240, 1620, 3000 and 4380; the last ends at 5670, inside
        // the outer frame's 5880.
        rt::PlaceControl(seite, &fraManuell, kAutRand, 240 + s * (kAutSeiteHoehe + 90), kAutLinksBreite - 2 * kAutRand, kAutSeiteHoehe);
        seite.SetCaption(std::string("Seite ") + static_cast<char>('A' + s));
        for (int r = 0; r <= 2; ++r) {
            // Side A counts downwards as 0, 1, 2. The others are reversed: side B shows 5, 4, 3
            // from the top, side C 8, 7, 6 and side D 11, 10, 9, so each channel from 0 to 11 is
            // created once.
            const int i = 3 * s + (s == 0 ? r : 2 - r);
            const double t = 270 + r * kAutZeile;
            rt::PlaceControl(cmdRandom.Add(i), &seite, 90, t, 840, 300);
            cmdRandom(i).SetCaption(frmAutomatik_Texte::kStart);
            rt::PlaceControl(scrBPM.Add(i), &seite, 990, t + 30, 2040, 240);
            AutBereich(scrBPM(i), 1, 500, 140, 20);
            rt::PlaceControl(txtBPM.Add(i), &seite, 3090, t, 600, 300);
            // The same figure as the scroll bar's starting value above; change both together.
            txtBPM(i).SetText("140");
            rt::PlaceControl(cmdBPM_Detektor.Add(i), &seite, 3750, t, 1440, 300);
            cmdBPM_Detektor(i).SetCaption(frmAutomatik_Texte::kKlickBeat);
            rt::Timer& timer = tmrRandom.Add(i);
            // The timer starts switched off and without an interval, so opening the window starts
            // no beat.
            timer.SetEnabled(false);
            timer.SetInterval(0);
            // Only channels 0 and 1, the upper two rows of side A, start out usable.
            if (i >= 2) {
                cmdRandom(i).SetEnabled(false);
                cmdBPM_Detektor(i).SetEnabled(false);
                scrBPM(i).SetEnabled(false);
            }
        }
    }

    // ---- right: thresholds, damping, interval and the link ----------------------------------
    const double rechts = 2 * kAutRand + kAutLinksBreite;
    rt::PlaceControl(fraMusikLink, nullptr, rechts, kAutRand, kAutRechtsBreite, kAutRahmenHoehe);
    fraMusikLink.SetCaption(frmAutomatik_Texte::kWinamp);
    rt::PlaceControl(Label1.Add(0), &fraMusikLink, kAutRand, 240, 1700, 255);
    Label1(0).SetForeColor(0xFF00FF);
    rt::PlaceControl(Label2, &fraMusikLink, 1920, 240, 1700, 255);
    Label2.SetForeColor(0xFFFF00);
    // Twelve rows end at 540 + 11 × 270 + 240 = 3750, just above the damping label at 3900. More
    // channels would run into it.
    for (int i = 0; i < kKanaele; ++i) {
        const double t = 540 + i * 270;
        rt::PlaceControl(scrEmpfindlichkeit.Add(i), &fraMusikLink, kAutRand, t, 1700, 240);
        AutBereich(scrEmpfindlichkeit(i), 1000, 10000, kAutEmpfindlichkeit[i], 200);
        rt::PlaceControl(scrMinimum.Add(i), &fraMusikLink, 1920, t, 1700, 240);
        // The upper limit is also the width of the scale that ErgebnissSkalieren gives
        // picErgebniss, so thresholds and picture share one unit.
        AutBereich(scrMinimum(i), 1, kPegelMax, kAutMinimum[i], 1000);
    }
    rt::PlaceControl(Label5, &fraMusikLink, kAutRand, 3900, 3500, 255);
    rt::PlaceControl(scrDaempfung, &fraMusikLink, kAutRand, 4170, 3500, 240);
    AutBereich(scrDaempfung, 10, 200, 15, 1);
    rt::PlaceControl(Label3, &fraMusikLink, kAutRand, 4560, 3500, 255);
    // A control array with the single element 0, which is why its Change handler takes an index.
    rt::PlaceControl(scrIntervall.Add(0), &fraMusikLink, kAutRand, 4830, 3500, 240);
    AutBereich(scrIntervall(0), 10, 160, 50, 100);
    // The interval is prepared but the timer stays off, so the link does not run until it is
    // enabled.
    tmrVB_Link.SetEnabled(false);
    tmrVB_Link.SetInterval(150);

    // Ends at 3780 + 3540 = 7320, which keeps the usual margin of 120 inside the 7440 wide frame.
    rt::PlaceControl(fraLink, &fraMusikLink, 3780, 240, 3540, 5520);
    rt::PlaceControl(picErgebniss, &fraLink, kAutRand, 300, 3300, 3240);
    picErgebniss.SetBackColor(0x000000);
    rt::PlaceControl(Start, &fraLink, kAutRand, 3660, 1500, 375);
    Start.SetCaption(frmAutomatik_Texte::kEnable);
    rt::PlaceControl(Label4, &fraLink, kAutRand, 4140, 3300, 1260);

    // ---- commands -----------------------------------------------------------------------------
    const double unten = kAutRand + kAutRahmenHoehe + 120;
    rt::PlaceControl(cmdZurücksetzen, nullptr, kAutRand, unten, 2400, 400);
    rt::PlaceControl(cmdSpeichern, nullptr, rechts, unten, 2000, 400);
    rt::PlaceControl(cmdLaden, nullptr, rechts + 2120, unten, 2000, 400);
    dlgDatei.SetFileName("");
}

void FrmAutomatik::BeschrifteButtons() {
    // A caption that fails is skipped.
    auto setze = [](auto& control, int nummer) {
        // Only the text lookup and the assignment are covered here. The caller picks the control
        // beforehand, so an array element that does not exist is not skipped.
        rt::ResumeNext([&] { control.SetCaption(MessageTable(Sprache, nummer)); });
    };
    // Sides A to D take the texts 714 to 717.
    for (int s = 0; s <= 3; ++s) setze(fraSeite(s), 714 + s);
    for (int i = 0; i < kKanaele; ++i) {
        setze(cmdRandom(i), 718);
        setze(cmdBPM_Detektor(i), 719);
    }
    setze(Label1(0), 720);
    setze(Label2, 721);
    setze(fraLink, 722);
    setze(Label4, 724);
    setze(cmdZurücksetzen, 725);
    setze(Label3, 726);
    setze(Label5, 727);
    setze(cmdSpeichern, 728);
    setze(cmdLaden, 729);
}

// Each step is trapped on its own, so an error in one need not keep the later ones from running.
// The captions are the exception: if that step reports failure, loading ends there.
void FrmAutomatik::Form_Load() {
    rt::ErrorTrap trap("Form_Load", "Automatik");
    trap.Short(" in form Automatik").Before([] { frmStartFenster.HideForMessage(); });
    trap.Step([&] {
        AutomatikLog("frmAutomatik " + std::string(61, '*') + "frm_Load Aufgerufen");
    });
    if (!trap.Step([&] {
            BeschrifteButtons();
            rt::DoEvents();
        }))
        return;
    // With this flag set, the stored position, the picture's scale, the reset and the plugin
    // installation are all skipped.
    if (FensterpositionAktiv) return;
    trap.Step([&] { Fensterposition_Setzen::FensterpositionLaden(*this, "frmAutomatik"); });
    trap.Step([&] { ErgebnissSkalieren(); });
    // Calls the button's own handler, so a freshly loaded window goes through the same reset as a
    // click.
    trap.Step([&] { cmdZurücksetzen_Click(); });
    trap.Step([&] {
        // The installation is attempted in either case; visibility only decides whether a failure
        // is shown in a box.
        if (!modVbVis10::InstallPlugin() && Visible()) rt::MsgBox(MessageTable(Sprache, 607), rt::vbOKOnly);
    });
    trap.Step([&] {
        AutomatikLog("frmAutomatik  " + std::string(61, '-') + " frm_Load Ausgefuehrt");
        rt::DoEvents();
    });
}

// Cancel is left untouched, so this handler does not refuse the unload. The position is not saved
// while frmHaupt.IniFileReset is set.
void FrmAutomatik::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmAutomatik");
    // The runtime stops the timers of an unloaded window (beat channels and link); tracks keep
    // their figures, and nothing listens to the desktop's sound any more.
    modVbVis10::Beenden();
}

void FrmAutomatik::ErgebnissSkalieren() {
    // One unit across is one level step and one unit down is one channel, so channel 3 covers the
    // band from 3 to 4 whatever the picture's real size.
    picErgebniss.Scale(0, 0, kPegelMax, kKanaele);
}
