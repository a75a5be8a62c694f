// The grid value box, its presets and the "grid from 0" view entry.
#include "editor/canvas/CanvasView.h"
#include "editor/core/Globals.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Numbers.h"

namespace {
constexpr int kTextKeineZahl = 1178;
}

// Each replacement of the text runs this handler again with the new text, which then sets
// the value.
void FrmHaupt::txtRaster_Change() {
    const std::string text = txtRaster.Text();
    if (text.empty()) return;
    if (!vb::IsNumeric(text)) {
        frmStartFenster.HideForMessage();
        rt::MsgBox(MessageTable(Sprache, kTextKeineZahl), rt::vbOKOnly);
        txtRaster.SetText("");
        return;
    }
    const double wert = vb::Val(text);
    if (wert > 500) {
        txtRaster.SetText("300");
        return;
    }
    if (wert <= 0) {
        txtRaster.SetText("0.01");
        return;
    }
    RasterWert = static_cast<float>(wert);
    // The preset box beside it shows the grid in force too, also one that is no preset; its
    // text set from code raises no Click, so the focus stays where it is.
    ComboRaster.SetText(text);
    BildMalen(EditorSpur, false);
}

void FrmHaupt::txtRaster_GotFocus() {
    txtRaster.SetSelStart(0);
    txtRaster.SetSelLength(static_cast<long>(txtRaster.Text().size()));
}

void FrmHaupt::txtRaster_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) rt::ResumeNext([this] { picFigur.SetFocus(); });
}

void FrmHaupt::ComboRaster_Click() {
    const int i = ComboRaster.ListIndex();
    if (i < 0) return;
    txtRaster.SetText(ComboRaster.List(i));
    // A hidden window cannot take the focus; the value is set all the same.
    if (!rt::ResumeNext([this] { txtRaster.SetFocus(); })) return;
    txtRaster_GotFocus();
}

void FrmHaupt::RasterAbNullSichtbar_Click() {
    RasterAbNullSichtbar.SetChecked(!RasterAbNullSichtbar.Checked());
    if (mnuRasterSichtbar.Checked()) mnuRasterSichtbar.SetChecked(false);
    BildMalen(EditorSpur, false);
}
