/*
 * Defines the one placeholder form and sets its caption, size and start position.
 */
#include "nettool/app/PlaceholderMain.h"

FrmPlaceholderMain frmPlaceholderMain;

void FrmPlaceholderMain::Design() {
    SetCaption("Zellforn");
    Move(0, 0, 7200, 5400);
    SetStartUpPosition(rt::vbStartUpScreen);
}
