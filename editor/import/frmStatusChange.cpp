/*
 * Asks which optimisations the marked points may undergo and stores the answer as a type number
 * from 0 to 7. The option buttons are built from one table whose row index is that number, and OK
 * turns the checked index into frmHaupt.StatusChangeType. Cancel reports through StatusAbbruch
 * instead. Either way the window is hidden and stays loaded, so the selection remains until
 * something changes it.
 */
#include "editor/import/frmStatusChange.h"

#include "editor/core/Globals.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"

FrmStatusChange frmStatusChange;

namespace {

constexpr int kTextOhneStreckenoptimierung = 614;
// The highest type that keeps segment optimisation.
constexpr int kLetzterSichererTyp = 3;

struct PunktTypZeile {
    const char* beschriftung;  // the design caption; the relabelling gives texts 626 on
    std::int32_t farbe;
};

// The row index is the stored type, so reordering rows changes the meaning of the choice. The
// colours follow kLetzterSichererTyp: rows 0 to 3 are green or yellow, rows 4 to 7 red.
const PunktTypZeile kPunktTypen[8] = {
    {"Eck- Farb- und Streckenoptimierung", gfx::RGB(0, 255, 0)},
    {"Farb- und Streckenoptimierung", gfx::RGB(0, 255, 0)},
    {"Eck- und Streckenoptimierung", gfx::RGB(0, 255, 0)},
    {"Nur Streckenoptimierung", gfx::RGB(255, 255, 0)},
    {"KEINE Otpimierung (nicht mal Streckenoptimierung), Vorsicht!! (Galvos)", gfx::RGB(255, 0, 0)},
    {"Nur Ecken-, KEINE Strecken Otpimierung, Vorsicht!! (Galvos)", gfx::RGB(255, 0, 0)},
    {"Nur Farbwechsel-, KEINE Strecken Otpimierung, Vorsicht!! (Galvos)", gfx::RGB(255, 0, 0)},
    {"Nur Ecken und Farbwechsel Optimierung, KEINE Strecken Otpimierung, Vorsicht!! (Galvos)",
     gfx::RGB(255, 0, 0)},
};

} // namespace

FrmStatusChange::FrmStatusChange() : Form("frmStatusChange") {
    Command1.Click = [this] { Command1_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void FrmStatusChange::Design() {
    SetCaption("Punkt-Typ \xE4ndern");
    SetBorderStyle(rt::vbFixedDialog);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    Move(0, 0, 8700, 5190);
    Label1.SetCaption("Welche Optimierungsmethoden sollen verwendet werden ??");
    Label1.SetFontBold(true);
    Label1.Move(240, 120, 8100, 300);
    Frame1.SetCaption("Type of Points");
    Frame1.Move(240, 480, 8100, 3630);
    for (int i = 0; i <= 7; ++i) {
        rt::OptionButton& o = OptPunktTyp.Add(i);
        o.SetContainer(Frame1);
        o.SetCaption(kPunktTypen[i].beschriftung);
        o.SetBackColor(kPunktTypen[i].farbe);
        // The last row starts at 270 + 7 * 410 = 3140 and ends at 3485, inside the frame height of
        // 3630.
        o.Move(120, 270 + i * 410, 7860, 345);
    }
    Command1.SetCaption("OK");
    Command1.SetDefault(true);
    Command1.Move(4560, 4260, 1815, 375);
    cmdCancel.SetCaption("Cancel");
    // Makes Escape act like a click on this button, so it also sets StatusAbbruch.
    cmdCancel.SetCancel(true);
    cmdCancel.Move(6525, 4260, 1815, 375);
}

void FrmStatusChange::Form_Load() {
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmStatusChange");
}

void FrmStatusChange::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmStatusChange");
}

void FrmStatusChange::Command1_Click() {
    // With no type checked the current one stays (the tool button checks it before showing).
    for (int i = 0; i <= 7; ++i) {
        if (!OptPunktTyp(i).Value()) continue;
        frmHaupt.StatusChangeType = static_cast<uint8_t>(i);
        // The message has only an OK button and comes after the type is stored: choosing 5 stores
        // 5, warns, and keeps 5.
        if (i > kLetzterSichererTyp) rt::MsgBox(MessageTable(Sprache, kTextOhneStreckenoptimierung), rt::vbOKOnly);
        break;
    }
    Hide();
}

void FrmStatusChange::cmdCancel_Click() {
    // OK does not clear this flag, so it has to be false before the window is shown if the two
    // ways out are to be told apart.
    StatusAbbruch = true;
    Hide();
}
