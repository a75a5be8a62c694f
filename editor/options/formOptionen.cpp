#include "editor/options/formOptionen.h"

#include "platform/diag/Pending.h"

FormOptionen formOptionen;

vb::VBArray<std::string> StartPfad(0, 10);

FormOptionen::FormOptionen() : Form("formOptionen") {}

void FormOptionen::Design() {
    for (int i = 0; i <= 15; ++i) lblSpurSeite.Add(i);
    checkFortschrittImVordergrund.SetCaption("Fortschrittsbalken im Vordergrund");
    // One pixel per curve unit: 257 × 257 pixels for -1 … 256.
    for (int k = 0; k <= 2; ++k) {
        auto& bild = picKennlinie.Add(k);
        bild.SetBorderStyle(0);
        bild.SetAutoRedraw(true);
        bild.SetBackColor(0);
        bild.Move(0, 0, 257 * 15, 257 * 15);
    }
}

void FormOptionen::Form_Load() {
    for (int k = 0; k <= 2; ++k) picKennlinie(k).Scale(-1, 256, 256, -1);
}

void FormOptionen::BeschrifteOptionenButtons() { PENDING(); }
