#include "editor/text/frmZeichensatz.h"

#include "platform/diag/Pending.h"

FrmZeichensatz frmZeichensatz;
int16_t SchriftListenIndex = 0;
int16_t SchriftartQualitaet = 1;
std::string SchriftartGroesse = "50";
vb::VBFixedArray<std::string, 0, 3> LaufschriftTextfenster;

FrmZeichensatz::FrmZeichensatz() : Form("frmZeichensatz") {}

void FrmZeichensatz::Design() {
    Picture1.SetBackColor(rt::vbWhite);
    Picture1.SetScaleMode(rt::vbPixels);
}

void FrmZeichensatz::Zeichensatz_Beschriften() { PENDING(); }

void FrmZeichensatz::TextErstellen(const std::string& Text, const std::string& VerschiebungX,
                                   const std::string& VerschiebungY, const std::string& Spur) {
    PENDING();
    TextAuftraege.push_back({Text, VerschiebungX, VerschiebungY, Spur});
}
