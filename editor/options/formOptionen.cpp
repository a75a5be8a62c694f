#include "editor/options/formOptionen.h"

FormOptionen formOptionen;

FormOptionen::FormOptionen() : Form("formOptionen") {}

void FormOptionen::Design() {
    for (int i = 0; i <= 15; ++i) lblSpurSeite.Add(i);
}
