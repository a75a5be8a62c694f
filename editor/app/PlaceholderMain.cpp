/*
 * Gives the one global form its caption, size and screen-centred start.
 */
#include "editor/app/PlaceholderMain.h"

FrmPlaceholderMain frmPlaceholderMain;

void FrmPlaceholderMain::Design() {
    SetCaption("KorvandaleV7");
    Move(0, 0, 9600, 7200);
    SetStartUpPosition(rt::vbStartUpScreen);
}
