/*
 * Gives the imprint window its fixed look in Design and, in Form_Resize, stretches Text1 over the
 * whole client area, so the text box needs no size there.
 */
#include "editor/shell/frmImpressum.h"

FrmImpressum frmImpressum;

FrmImpressum::FrmImpressum() : Form("frmImpressum") {}

void FrmImpressum::Design() {
    SetCaption("Impressum");
    SetBorderStyle(rt::vbFixedToolWindow);
    SetShowInTaskbar(false);
    SetStartUpPosition(rt::vbStartUpWindowsDefault);
    Text1.SetMultiLine(true);
    Text1.SetScrollBars(rt::vbVertical);
    Text1.SetFontName("Arial");
    Text1.SetFontSize(9.75);
    Move(0, 0, 5400, 6600);
}

void FrmImpressum::Form_Resize() { Text1.Move(0, 0, ScaleWidth(), ScaleHeight()); }
