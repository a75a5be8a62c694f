// The view switches of the main window's menus: points, blanking, grids, the background
// picture against the frame data, the frame-data grid and the test picture.
#include "editor/core/FlagHalten.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/import/frmFramedaten.h"
#include "editor/library/frmTestbild.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"

void FrmHaupt::mnuPointsVisible_Click() {
    mnuPointsVisible.SetChecked(!mnuPointsVisible.Checked());
    KreiseAn = mnuPointsVisible.Checked();
    cmdKreise.SetCaption(KreiseAn ? "Punkte An" : "Punkte Aus");
    BildMalen(EditorSpur, false);
}

void FrmHaupt::mnuBlankingSichtbar_Click() {
    mnuBlankingSichtbar.SetChecked(!mnuBlankingSichtbar.Checked());
    BildMalen(EditorSpur, false);
}

void FrmHaupt::mnuRasterSichtbar_Click() {
    mnuRasterSichtbar.SetChecked(!mnuRasterSichtbar.Checked());
    // At most one of the two grids is on.
    if (RasterAbNullSichtbar.Checked()) RasterAbNullSichtbar.SetChecked(false);
    BildMalen(EditorSpur, false);
}

void FrmHaupt::mnuHintergrundbildAktievSchalten_Click() {
    Bild = true;
    BildMalen(EditorSpur, false);
    mnuHintergrundbildAktievSchalten.SetChecked(true);
    mnuHintergrundUnsichtbar.SetChecked(false);
}

void FrmHaupt::mnuHintergrundUnsichtbar_Click() {
    mnuHintergrundbildAktievSchalten.SetChecked(false);
    optPunkt.SetEnabled(true);
    optText.SetEnabled(true);
    mnuHintergrundUnsichtbar.SetChecked(true);
    Bild = false;
    rt::DoEvents();
    // The picture sits in the canvas's persistent drawing: clear that, then draw the frame.
    picFigur.SetAutoRedraw(true);
    picFigur.Cls();
    rt::DoEvents();
    picFigur.SetAutoRedraw(false);
    BildMalen(EditorSpur, false);
    // Without a visible picture only the frame data can be edited.
    optHintergrundbildAendern(0).SetValue(true);
    mnuEditFramedaten.SetChecked(true);
    mnuEditHintergrundbild.SetChecked(false);
}

namespace {

// True while a menu item switches the editing mode: the option it selects raises its Click,
// which must not run the menu item a second time.
bool ModusWechselLaeuft = false;

} // namespace

void FrmHaupt::mnuEditFramedaten_Click() {
    FlagHalten wechsel(ModusWechselLaeuft);
    optHintergrundbildAendern(0).SetValue(true);
    mnuEditFramedaten.SetChecked(true);
    optPunkt.SetEnabled(true);
    optText.SetEnabled(true);
    mnuEditHintergrundbild.SetChecked(false);
}

void FrmHaupt::mnuEditHintergrundbild_Click() {
    FlagHalten wechsel(ModusWechselLaeuft);
    Bild = true;
    BildMalen(EditorSpur, false);
    optHintergrundbildAendern(1).SetValue(true);
    mnuEditHintergrundbild.SetChecked(true);
    mnuEditFramedaten.SetChecked(false);
    mnuHintergrundbildAktievSchalten.SetChecked(true);
    // Points and text cannot be placed on the picture.
    optPunkt.SetEnabled(false);
    optText.SetEnabled(false);
    mnuHintergrundUnsichtbar.SetChecked(false);
}

void FrmHaupt::optHintergrundbildAendern_Click(int Index) {
    if (ModusWechselLaeuft) return;
    // Painting on a hidden picture shows nothing: the option shows it as the menu item does.
    if (Index == 1) {
        mnuEditHintergrundbild_Click();
    } else if (mnuEditHintergrundbild.Checked() || !optPunkt.Enabled() || !optText.Enabled()) {
        // Back from the picture: its menu tick goes and the point and text tools come back.
        mnuEditFramedaten_Click();
    }
}

void FrmHaupt::mnuFrameInfos_Click() {
    mnuFrameInfos.SetChecked(!mnuFrameInfos.Checked());
    frmFramedaten.SetVisible(mnuFrameInfos.Checked());
    // The grid shows the edited frame, so the canvas shows the edited track too.
    BildMalen(EditorSpur, false);
}

void FrmHaupt::mnuTestbildAnzeigen_Click() {
    mnuTestbildAnzeigen.SetChecked(!mnuTestbildAnzeigen.Checked());
    if (mnuTestbildAnzeigen.Checked()) {
        rt::MsgBox(MessageTable(Sprache, 1177));
        frmTestbild.Show();
        Modul_Global::FensterImVordergrund(TestbildFensterHandle, true);
    } else {
        Modul_Global::FensterImVordergrund(TestbildFensterHandle, false);
        frmTestbild.Hide();
    }
}
