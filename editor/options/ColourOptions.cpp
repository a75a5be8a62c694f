// The options window's colour services used by the colour table and the ILDA files.
#include "editor/core/Globals.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"

// The slopes and offsets are derived from the channel limits later; the output's routed
// table and curves are rebuilt from the present ones.
void FormOptionen::FarbenKorrigieren(int16_t Ausgabe) {
    PENDING();
    frmHaupt.Laserfarbpalette_Erstellen(Ausgabe);
}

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
