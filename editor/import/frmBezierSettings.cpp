/*
 * Shows the global Bezier settings in controls and writes each change straight back to them, so
 * there is nothing to confirm or cancel and the OK button merely closes the window. Form_Load
 * carries the values from the globals to the controls, the click and change handlers carry them
 * the other way. Because setting a control can run its handler, the order of the loading steps
 * matters. The fixed texts given at design time are replaced from the message table on loading.
 */
#include "editor/import/frmBezierSettings.h"

#include "editor/core/Globals.h"
#include "editor/import/Bezier.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/Numbers.h"

FrmBezierSettings frmBezierSettings;

namespace {
// Sprache is read at each call, so captions follow the language set at the time they are written.
std::string BezierText(int nr) { return MessageTable(Sprache, nr); }
} // namespace

// The control arrays pass the index of the clicked element, which lets one handler serve both of
// its buttons or boxes.
FrmBezierSettings::FrmBezierSettings() : Form("frmBezierSettings") {
    scrSplineAbstand.Change = [this] { scrSplineAbstand_Change(); };
    OptPunktdichte.Click = [this](int Index) { OptPunktdichte_Click(Index); };
    OptSpline.Click = [this](int Index) { OptSpline_Click(Index); };
    checkSpline.Click = [this](int Index) { checkSpline_Click(Index); };
    cmdOK.Click = [this] { cmdOK_Click(); };
}

// Controls put into a frame are positioned relative to it: the second curve option sits at 300 +
// 360 = 660 inside Frame1. The check boxes have no frame and start at 3600, just below the end of
// Frame2 at 1320 + 2175 = 3495.
void FrmBezierSettings::Design() {
    SetCaption("Bezier Settings");
    SetBorderStyle(rt::vbFixedDialog);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    Move(0, 0, 6300, 5400);
    Frame1.SetCaption("Kontrollpunkte");
    Frame1.Move(120, 120, 5940, 1095);
    const char* spline[] = {"4 Punkt Bezier", "3 Punkt Bezier"};
    for (int i = 0; i <= 1; ++i) {
        rt::OptionButton& o = OptSpline.Add(i);
        o.SetContainer(Frame1);
        o.SetCaption(spline[i]);
        o.Move(240, 300 + i * 360, 5460, 315);
    }
    Frame2.SetCaption("Punktabstand");
    Frame2.Move(120, 1320, 5940, 2175);
    lblSplineAbstand.SetContainer(Frame2);
    lblSplineAbstand.SetCaption("Punktdichte Kontrollwert");
    lblSplineAbstand.Move(240, 300, 5460, 255);
    scrSplineAbstand.SetContainer(Frame2);
    scrSplineAbstand.SetMin(5);
    scrSplineAbstand.SetMax(405);
    scrSplineAbstand.SetLargeChange(20);
    scrSplineAbstand.SetValue(50);
    scrSplineAbstand.Move(240, 600, 5460, 255);
    const std::string dichte[] = {"Punktzahl", "PunktDichte (abhängig von Linienlänge)"_cp};
    for (int i = 0; i <= 1; ++i) {
        rt::OptionButton& o = OptPunktdichte.Add(i);
        o.SetContainer(Frame2);
        o.SetCaption(dichte[i]);
        o.Move(240, 1020 + i * 480, 5460, 315);
    }
    const char* haken[] = {"LetztenPunkt der Figur als Anfangspunkt verwenden",
                           "Automatisch \"Tangente\" an letzte Linie legen"};
    for (int i = 0; i <= 1; ++i) {
        rt::CheckBox& c = checkSpline.Add(i);
        c.SetCaption(haken[i]);
        c.Move(240, 3600 + i * 360, 5820, 315);
    }
    // Hidden but still in use: Form_Load fills it and checkSpline_Click reads it back, which is
    // how BezierTangente keeps its value when the other box is clicked.
    checkSpline(1).SetVisible(false);
    cmdOK.SetCaption("Ok");
    cmdOK.SetDefault(true);
    cmdOK.Move(4320, 4380, 1740, 420);
}

void FrmBezierSettings::BeschrifteButtons() {
    SetCaption(BezierText(852));
    Frame1.SetCaption(BezierText(853));
    Frame2.SetCaption(BezierText(854));
    OptSpline(0).SetCaption(BezierText(855));
    OptSpline(1).SetCaption(BezierText(856));
    lblSplineAbstand.SetCaption(BezierText(857));
    // The number comes from the scroll bar, which at this point of Form_Load does not show
    // BezierPunktzahl yet; the later call of scrSplineAbstand_Change writes the caption again with
    // the loaded value.
    OptPunktdichte(0).SetCaption(BezierText(858) + "  =  " + vb::CStr(scrSplineAbstand.Value()));
    OptPunktdichte(1).SetCaption(BezierText(859));
    checkSpline(0).SetCaption(BezierText(860));
    checkSpline(1).SetCaption(BezierText(861));
    cmdOK.SetCaption(BezierText(862));
}

void FrmBezierSettings::Form_Load() {
    rt::ErrorTrap trap("Form_Load", "frmBezierSettings");
    trap.Before([] { frmStartFenster.HideForMessage(); });
    // Captions come before the early return below, so a window loaded only for placing has its
    // texts but leaves the settings untouched. A step that fails ends the loading there.
    if (!trap.Step([this] { BeschrifteButtons(); })) return;
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    if (!trap.Step([this] { Fensterposition_Setzen::FensterpositionLaden(*this, "frmBezierSettings"); })) return;
    // Only 3 selects the second button; any other value shows the four-point option.
    if (!trap.Step([this] { OptSpline(BezierKontrollpunkte == 3 ? 1 : 0).SetValue(true); })) return;
    if (!trap.Step([this] {
            // Each box's click stores both boxes: read both switches before the first box shows
            // its one, or the second switch takes the still-cleared box.
            const bool letzter = BezierAnLetztenPunkt, tangente = BezierTangente;
            checkSpline(0).SetValue(letzter ? rt::vbChecked : rt::vbUnchecked);
            checkSpline(1).SetValue(tangente ? rt::vbChecked : rt::vbUnchecked);
        }))
        return;
    if (!trap.Step([this] {
            // The same value raises no change event: the caption is set either way.
            scrSplineAbstand.SetValue(BezierPunktzahl);
            scrSplineAbstand_Change();
        }))
        return;
    // The last step, so its result needs no check: a failure has nothing left to skip.
    trap.Step([this] { OptPunktdichte(BezierFestePunktzahl ? 0 : 1).SetValue(true); });
}

void FrmBezierSettings::Form_Unload(int& /*Cancel*/) {
    // After a reset of the ini file the placement is not written, which would put an entry back
    // into it.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmBezierSettings");
}

void FrmBezierSettings::scrSplineAbstand_Change() {
    // The bar's range of 5 to 405 fits 16 bits, so the cast loses nothing. The value serves both
    // modes, and the caption of the fixed-count option follows it even while the density option is
    // selected.
    BezierPunktzahl = static_cast<int16_t>(scrSplineAbstand.Value());
    OptPunktdichte(0).SetCaption(BezierText(858) + "  =  " + vb::CStr(BezierPunktzahl));
}

void FrmBezierSettings::OptPunktdichte_Click(int Index) { BezierFestePunktzahl = Index == 0; }

// The counterpart of the choice in Form_Load: the global holds the number of control points, not
// the button index.
void FrmBezierSettings::OptSpline_Click(int Index) { BezierKontrollpunkte = Index == 0 ? 4 : 3; }

// Stores both boxes whichever was clicked, so the index is not needed. If reading the first fails,
// BezierTangente keeps its old value.
void FrmBezierSettings::checkSpline_Click(int /*Index*/) {
    rt::ErrorTrap trap("CheckSpline_Click", "frmBezierSettings");
    if (!trap.Step([this] { BezierAnLetztenPunkt = checkSpline(0).Value() != rt::vbUnchecked; })) return;
    trap.Step([this] { BezierTangente = checkSpline(1).Value() != rt::vbUnchecked; });
}

// The handlers have already stored the settings; closing only leads to Form_Unload, which deals
// with the window's placement.
void FrmBezierSettings::cmdOK_Click() { Unload(); }
