#include "editor/import/frmStatusChange.h"

FrmStatusChange frmStatusChange;

FrmStatusChange::FrmStatusChange() : Form("frmStatusChange") {}

void FrmStatusChange::Design() {
    for (int i = 0; i <= 7; ++i) OptPunktTyp.Add(i).SetContainer(Frame1);
}
