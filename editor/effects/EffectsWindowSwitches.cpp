// The effects window's figure-wide switches (edge visibility, dark half, beam switches,
// perspective, soft colour, corner optimisation, image copies) and the window's own life.
//
// Every switch returns while frmHaupt.Besetzt is set, so a refresh of the window from another
// figure (track 0's, say) never copies that figure's settings into the edited one.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/effects/frmEffekts.h"
#include "editor/effects/EffectsWindowSupport.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <string>

namespace {

using effektfenster::Falle;
using effektfenster::FlagHalten;

// Indexes into a figure's Params. The switches whose control index is already the parameter
// number, such as the mirror boxes 185 and 186, need no constant.
constexpr int kBegrenzung = 164;
constexpr int kDunkleHaelfte = 167;
constexpr int kStrahlSchalter = 168;
constexpr int kPerspektive = 190;
constexpr int kSoftColor = 397;
constexpr int kEckenEchtzeit = 398;
// The image-copy boxes, indexed by the parameter they store.
constexpr int kKopienX = 180, kKopienY = 181, kKopienGroesse = 182, kVerschiebungX = 183, kVerschiebungY = 184;

// Returns a reference into the figure itself, so assigning to it changes the figure at once. The
// figure is looked up through the edited track on every call; don't keep the reference across a
// change of track or figure.
double& EditierterParameter(int i) { return Figures(Tracks(EditorSpur).Figur).Params(i); }



// Sets a box's text and selects all of it, as when it gets the focus.
void NeuSchreiben(rt::TextBox& feld, const std::string& text) {
    // The text goes first because the selection length is taken from it. With all of it selected,
    // the next key typed replaces the value.
    feld.SetText(text);
    feld.SetSelStart(0);
    feld.SetSelLength(static_cast<long>(feld.Text().size()));
}

void LogZeile(const char* text) {
    // A LogDateiNr of 0 means that no line is written.
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// The copy boxes are also locked while IconClick is set, which the other switches do not test.
bool BildKopienGesperrt() { return frmHaupt.Besetzt || frmIcons.IconClick; }

} // namespace

// ---- switches -----------------------------------------------------------------------------

void FrmEffekts::checkOptimireEchtzeit_Click() {
    if (frmHaupt.Besetzt) return;
    Falle("checkOptimireEchtzeit_Click", false).Step([&] {
        EditierterParameter(kEckenEchtzeit) = checkOptimireEchtzeit.Value();
    });
}

void FrmEffekts::checkSoftColor_Click() {
    if (frmHaupt.Besetzt) return;
    Falle("checkSoftColor_Click", false).Step([&] { EditierterParameter(kSoftColor) = checkSoftColor.Value(); });
}

void FrmEffekts::checkBegrenzung_Click() {
    if (frmHaupt.Besetzt) return;
    Falle("checkBegrenzung_Click", true).Step([&] { EditierterParameter(kBegrenzung) = checkBegrenzung.Value(); });
}

void FrmEffekts::optDunkleHaelfte_Click(int Index) {
    if (frmHaupt.Besetzt) return;
    Falle("optDunkleHaelfte_Click", false).Step([&] { EditierterParameter(kDunkleHaelfte) = Index; });
}

void FrmEffekts::checkSpiegeln_Click(int Index) {
    if (frmHaupt.Besetzt) return;
    Falle("checkSpiegeln_Click", false).Step([&] { EditierterParameter(Index) = checkSpiegeln(Index).Value(); });
}

// The index is ignored: the mask is rebuilt from all eight boxes, so it can't drift from what the
// window shows. Boxes 0 and 2 checked give 1 + 4 = 5. A step that returns false ends the handler
// before a partial mask is stored.
void FrmEffekts::StrahlSchalter_Click(int /*Index*/) {
    if (frmHaupt.Besetzt) return;
    rt::ErrorTrap trap = Falle("StrahlSchalter_Click", true);
    double maske = 0;
    for (int i = 0; i <= 7; ++i)
        if (!trap.Step([&] { maske += (1 << i) * static_cast<double>(vb::CByte(StrahlSchalter(i).Value())); })) return;
    if (!trap.Step([&] { EditierterParameter(kStrahlSchalter) = maske; })) return;
    // Called after the store, so that it finds the new mask in the figure.
    trap.Step([] { frmHaupt.ChangeEffektModusSetzen(EditorSpur, Tracks(EditorSpur).Figur); });
}

void FrmEffekts::scrPerspektive_Change() {
    if (frmHaupt.Besetzt) return;
    rt::ErrorTrap trap = Falle("scrPerspektive_Change", false);
    if (!trap.Step([&] { txtPerspektive.SetText(vb::CStr(static_cast<int64_t>(scrPerspektive.Value()))); })) return;
    // The figure holds twenty times the slider position, while the box shows the position itself:
    // the slider's minimum of 51 is stored as 1020.
    if (!trap.Step([&] { EditierterParameter(kPerspektive) = scrPerspektive.Value() * 20.0; })) return;
    trap.Step([] { frmHaupt.ChangeEffektModusSetzen(EditorSpur, Tracks(EditorSpur).Figur); });
}

// ---- image copies ---------------------------------------------------------------------------

void FrmEffekts::txtBildKopien_Change(int Index) {
    if (BildKopienGesperrt()) return;
    rt::ErrorTrap trap = Falle("txtBildKopien_Change", false);
    trap.Step([&] {
        rt::TextBox& feld = txtBildKopien(Index);
        // Reads the box afresh on each call, so every test below sees what the rewrite before it
        // left there.
        auto V = [&feld] { return vb::Val(feld.Text()); };
        // Each rewrite raises this handler again before this run ends; the nested run applies
        // the same rules and stores, and this run then stores the same final value.
        if (Index == kKopienGroesse) {
            // Val reads an empty box as 0, so clearing it puts a selected 1 there. The shift boxes
            // have no such rule: an empty text or a lone minus stores 0, which lets a negative
            // number be typed.
            if (V() < 1) NeuSchreiben(feld, "1");
            if (V() > 1000) NeuSchreiben(feld, "1000");
        } else if (Index == kVerschiebungX || Index == kVerschiebungY) {
            if (V() < -32767) NeuSchreiben(feld, "-32767");
            if (V() > 32767) NeuSchreiben(feld, "32767");
        } else if (Index == kKopienX || Index == kKopienY) {
            if (V() < 1) NeuSchreiben(feld, "1");
            // A second digit typed keeps only that digit, capped at 6.
            while (V() > 6) {
                // Typing 12 leaves 2. Typing 37 leaves 7, which is still too large and now a
                // single character, so it becomes 6. Typing 10 leaves 0, which the nested run
                // raises to 1.
                if (feld.Text().size() <= 1) {
                    NeuSchreiben(feld, "6");
                    break;
                }
                NeuSchreiben(feld, feld.Text().substr(feld.Text().size() - 1));
            }
        }
        EditierterParameter(Index) = V();
    });
}

void FrmEffekts::txtBildKopien_GotFocus(int Index) {
    rt::TextBox& feld = txtBildKopien(Index);
    feld.SetSelStart(0);
    feld.SetSelLength(static_cast<long>(feld.Text().size()));
}

// Applies the same ranges once more on leaving, which catches a text that was set while the change
// handler was locked. Here a number is only clamped: 12 copies become 6, not 2.
void FrmEffekts::txtBildKopien_LostFocus(int Index) {
    if (BildKopienGesperrt()) return;
    rt::ErrorTrap trap = Falle("txtBildKopien_LostFocus", false);
    trap.Step([&] {
        rt::TextBox& feld = txtBildKopien(Index);
        auto V = [&feld] { return vb::Val(feld.Text()); };
        // The range of the two copy counts; the size box changes only the upper end, the shift
        // boxes both.
        double unten = 1, oben = 6;
        if (Index == kKopienGroesse) oben = 1000;
        if (Index == kVerschiebungX || Index == kVerschiebungY) unten = -32767, oben = 32767;
        if (V() < unten) feld.SetText(vb::CStr(static_cast<int64_t>(unten)));
        if (V() > oben) feld.SetText(vb::CStr(static_cast<int64_t>(oben)));
        EditierterParameter(Index) = V();
    });
}

void FrmEffekts::cmdResetBildkopie_Click() {
    // The button is a check box drawn as a button, and releasing it at the end can raise Click
    // again; the flag makes that nested call return at once.
    if (cmdResetBildkopieBesetzt) return;
    FlagHalten halten(cmdResetBildkopieBesetzt);
    rt::ErrorTrap trap = Falle("cmdResetBildkopie_Click", false);
    // Each box's own handler stores its value.
    const char* start[5] = {"1", "1", "100", "0", "0"};
    // Parameters 180 to 184 are consecutive, so kKopienX + i matches the order of the start
    // values.
    for (int i = 0; i <= 4; ++i)
        if (!trap.Step([&] { txtBildKopien(kKopienX + i).SetText(start[i]); })) return;
    for (int i : {185, 186})
        if (!trap.Step([&] { checkSpiegeln(i).SetValue(rt::vbUnchecked); })) return;
    trap.Step([&] { cmdResetBildkopie.SetValue(rt::vbUnchecked); });
}

void FrmEffekts::cmdHide_Click() {
    if (cmdHideBesetzt) return;
    FlagHalten halten(cmdHideBesetzt);
    // Lets waiting events run before the window is minimised.
    rt::DoEvents();
    SetWindowState(rt::vbMinimized);
    cmdHide.SetValue(rt::vbUnchecked);
}

// ---- load and unload --------------------------------------------------------------------------

void FrmEffekts::Form_Load() {
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    // Kept for Form_Unload, which passes this handle to Terminate_WindowProg instead of asking the
    // window again.
    EffektsFensterHandle = hWnd();
    if (WindowProgAktiv) Modul_Global::Init_WindowProg(hWnd(), "frmEffekts");
    LogZeile("frmEffekts *************************************************************frm_Load Aufgerufen");
    Beschrifte_EffektsFenster();
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmEffekts");
    rt::DoEvents();
    LogZeile("frmEffekts  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    rt::DoEvents();
    // The colours come after the placement and after the waiting events have run.
    SkinnAktualisieren();
}

void FrmEffekts::Form_Unload(int& /*Cancel*/) {
    if (WindowProgAktiv) Modul_Global::Terminate_WindowProg(EffektsFensterHandle, "frmeffekts");
    // While IniFileReset is set the placement is not saved, so closing this window doesn't write
    // its entry again.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmEffekts");
}
