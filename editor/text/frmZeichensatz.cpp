#include "editor/text/frmZeichensatz.h"

#include "platform/diag/Pending.h"

FrmZeichensatz frmZeichensatz;
bool Merkerlaufschrift = false;
int16_t SchriftartIndex = 0;
int16_t SchriftartQualitaet = 1;
std::string SchriftartGroesse = "50";
vb::VBFixedArray<std::string, 0, 3> LaufschriftTextfenster;

FrmZeichensatz::FrmZeichensatz() : Form("frmZeichensatz") {}

void FrmZeichensatz::Design() {
    Picture1.SetBackColor(rt::vbWhite);
    Picture1.SetScaleMode(rt::vbPixels);
    Label14.SetCaption("% Buchst. Gr\xF6\xDF" "e");
    optLaufschrift.Add(0).SetCaption("Laufschrift");
    optLaufschrift.Add(1).SetCaption("Morphschrift");
    optLaufschrift(1).SetValue(true);
    const char* const fenster[] = {"-8000", "-3000", "8000", "3000"};
    for (int i = 0; i <= 3; ++i) txtFenster.Add(i).SetText(fenster[i]);
    txtScrollSpeed.SetText("-30");
    txtSize.SetText("60");
    scrAbstand.SetMin(0);
    scrAbstand.SetMax(5000);
    scrAbstand.SetLargeChange(100);
    HScroll1.SetMin(1);
    HScroll1.SetMax(10);
    HScroll1.SetValue(1);
}

void FrmZeichensatz::Zeichensatz_Beschriften() { PENDING(); }

