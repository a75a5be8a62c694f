#include "editor/options/formOptionen.h"

#include "platform/diag/Pending.h"

FormOptionen formOptionen;

FormOptionen::FormOptionen() : Form("formOptionen") {}

void FormOptionen::Design() {
    for (int i = 0; i <= 15; ++i) lblSpurSeite.Add(i);
    checkFortschrittImVordergrund.SetCaption("Fortschrittsbalken im Vordergrund");
}

void FormOptionen::BeschrifteOptionenButtons() { PENDING(); }
