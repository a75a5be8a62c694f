// The options window's colour services used by the colour table and the ILDA files.
#include "editor/core/Globals.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/formOptionen.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"

void FormOptionen::FarbenKorrigieren(int16_t) { PENDING(); }

void FormOptionen::RGB_Order_Click(int Index) {
    if (Index == 0) {
        IldaRotVersatz = -1;
        IldaBlauVersatz = 1;
    } else if (Index == 1) {
        IldaRotVersatz = 1;
        IldaBlauVersatz = -1;
    }
    rt::MsgBox(MessageTable(Sprache, 825));
}
