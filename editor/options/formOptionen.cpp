#include "editor/options/formOptionen.h"

#include "platform/diag/Pending.h"

FormOptionen formOptionen;

vb::VBArray<std::string> StartPfad(0, 10);

FormOptionen::FormOptionen() : Form("formOptionen") {}

void FormOptionen::Design() {
    for (int i = 0; i <= 15; ++i) lblSpurSeite.Add(i);
    checkFortschrittImVordergrund.SetCaption("Fortschrittsbalken im Vordergrund");
}

void FormOptionen::BeschrifteOptionenButtons() { PENDING(); }
