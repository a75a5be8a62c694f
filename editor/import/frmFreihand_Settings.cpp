/*
 * Lets the user edit two freehand settings that live in the main window. Loading copies them from
 * frmHaupt into the controls; OK writes them back, re-times the next point and hides the window.
 * Until OK is pressed, frmHaupt keeps its old values.
 */
#include "editor/import/frmFreihand_Settings.h"

#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/Numbers.h"

FrmFreihand_Settings frmFreihand_Settings;

FrmFreihand_Settings::FrmFreihand_Settings() : Form("frmFreihand_Settings") {
    Command1.Click = [this] { Command1_Click(); };
}

void FrmFreihand_Settings::Design() {
    SetCaption("Freihand Settings");
    SetControlBox(false);
    Move(0, 0, 5400, 3750);
    Label1.SetCaption("Abstands oder Zeitwert für Freihandwerkzeug"_cp);
    Label1.Move(240, 180, 3600, 495);
    txtFreihandDistanzwert.SetText("300");
    txtFreihandDistanzwert.Move(3960, 240, 1080, 315);
    Frame1.SetCaption("Type of Points");
    Frame1.Move(240, 780, 4800, 1695);
    const std::string typen[] = {"Eckpunkte", "Stützpunkte"_cp, "Kreispunkte (Vorsicht!! Galvos)"};
    // The index doubles as the stored point type, so the order of the captions must match the
    // values of FreihantPunktstyle. Rows are 420 apart, with tops at 300, 720 and 1140.
    for (int i = 0; i <= 2; ++i) {
        rt::OptionButton& o = OptPunktTyp.Add(i);
        o.SetContainer(Frame1);
        o.SetCaption(typen[i]);
        o.Move(240, 300 + i * 420, 4320, 315);
    }
    Command1.SetCaption("OK");
    Command1.SetDefault(true);
    Command1.Move(3360, 2640, 1680, 420);
}

void FrmFreihand_Settings::Form_Load() {
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmFreihand_Settings");
    txtFreihandDistanzwert.SetText(vb::CStr(frmHaupt.FreihandDistanzwert));
    const int typ = frmHaupt.FreihantPunktstyle;
    // A stored type without a button, such as 3, selects none here, and OK then leaves it
    // unchanged unless the user picks one.
    if (OptPunktTyp.Exists(typ)) OptPunktTyp(typ).SetValue(true);
}

void FrmFreihand_Settings::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmFreihand_Settings");
}

void FrmFreihand_Settings::Command1_Click() {
    // The leading number of the text; 0 when it starts with none or lies beyond the number range.
    double wert = 0;
    if (rt::Guard([&] { wert = vb::Val(txtFreihandDistanzwert.Text()); })) wert = 0;
    frmHaupt.FreihandDistanzwert = wert;
    for (int i = 0; i <= 2; ++i)
        if (OptPunktTyp(i).Value()) frmHaupt.FreihantPunktstyle = static_cast<uint8_t>(i);
    Stoppuhr.Halt();
    // The next point falls due one spacing after the stopwatch's present reading: 300 at a reading
    // of 1200 gives 1500. Without this the time worked out with the old spacing would still hold.
    frmHaupt.NextPointTime = frmHaupt.FreihandDistanzwert + Stoppuhr.RunTime();
    frmHaupt.BildMalen(EditorSpur, false);
    Hide();
}
