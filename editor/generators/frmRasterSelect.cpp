// The raster style chooser's face, load and unload.
#include "editor/generators/frmRasterSelect.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"

// Builds and runs a small fixed dialog that offers three raster styles, each a framed picture
// above an option button. Design lays out the controls with fixed German captions, then Form_Load
// restores the window's position and swaps in the texts of the current language. OK only hides the
// form, and Form_Unload stores the position again.
FrmRasterSelect frmRasterSelect;

namespace {

void RasterWahlLogZeile(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// The end points count from the corner of bild, not of the form: 180 to 1035 leaves 180 free on
// both sides of a 1215 wide frame.
void RasterWahlStrich(rt::LineControl& s, rt::Control& bild, double x1, double y1, double x2, double y2) {
    s.SetContainer(bild);
    s.SetX1(x1);
    s.SetY1(y1);
    s.SetX2(x2);
    s.SetY2(y2);
    s.SetBorderWidth(2);
}

// Three columns of 1215 twips between margins of 240 and gaps of 120.
constexpr double kRasterWahlSpalte = 1215, kRasterWahlRand = 240, kRasterWahlAbstand = 120;
// Columns 0, 1 and 2 start at 240, 1575 and 2910. Frames, option buttons and OK all use this, so
// they stay aligned.
double RasterWahlLinks(int spalte) { return kRasterWahlRand + spalte * (kRasterWahlSpalte + kRasterWahlAbstand); }

} // namespace

FrmRasterSelect::FrmRasterSelect() : Form("frmRasterSelect") {
    cmdOK.Click = [this] { cmdOK_Click(); };
}

void FrmRasterSelect::Design() {
    SetCaption("");
    SetBorderStyle(rt::vbFixedSingle);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    // 4350 × 2670 is the client area.
    Move(0, 0, 4350, 2670);
    // The first Move sets the outer size, so the client area falls short by the borders. If
    // ScaleWidth then gives 4260, the missing 90 is added and the outer width becomes 4440.
    Move(0, 0, 4350 + (4350 - ScaleWidth()), 2670 + (2670 - ScaleHeight()));

    // The frames must exist before the lines and the circle, which are placed inside frames 0 and
    // 1.
    for (int i = 0; i <= 2; ++i) {
        rt::PlaceControl(fraRasterBild.Add(i), nullptr, RasterWahlLinks(i), 120, kRasterWahlSpalte, 1335);
        fraRasterBild(i).SetCaption("");
    }
    // The line style: three rows joined alternately at the right and at the left end.
    rt::Frame& linie = fraRasterBild(0);
    RasterWahlStrich(linRasterLinie.Add(0), linie, 180, 330, 1035, 330);
    RasterWahlStrich(linRasterLinie.Add(1), linie, 1035, 330, 1035, 690);
    RasterWahlStrich(linRasterLinie.Add(2), linie, 1035, 690, 180, 690);
    RasterWahlStrich(linRasterLinie.Add(3), linie, 180, 690, 180, 1050);
    RasterWahlStrich(linRasterLinie.Add(4), linie, 180, 1050, 1035, 1050);
    // The spiral style: a circle.
    rt::PlaceControl(shpRasterSpirale, &fraRasterBild(1), 157, 217, 900, 900);
    shpRasterSpirale.SetShapeKind(rt::vbShapeCircle);
    shpRasterSpirale.SetBorderWidth(2);

    const char* beschriftung[] = {"Linie", "Spirale", ""};
    for (int i = 0; i <= 2; ++i) {
        rt::PlaceControl(optRasterStyle.Add(i), nullptr, RasterWahlLinks(i), 1575, kRasterWahlSpalte, 375);
        optRasterStyle(i).SetCaption(beschriftung[i]);
        // No style starts selected, and OK does not ask for one, so all three buttons can still be
        // off afterwards.
        optRasterStyle(i).SetValue(false);
    }
    rt::PlaceControl(cmdOK, nullptr, RasterWahlLinks(1), 2070, kRasterWahlSpalte, 420);
    cmdOK.SetCaption("OK");
    // A button shows its BackColor only in the graphical style.
    cmdOK.SetStyle(rt::vbButtonGraphical);
    cmdOK.SetBackColor(0x00C0FFFF);
}

// While FensterpositionAktiv is set, loading stops early: Design's captions stay and the second
// log line is not written.
void FrmRasterSelect::Form_Load() {
    RasterWahlLogZeile("frmRasterSelect *************************************************************frm_Load Aufgerufen");
    rt::DoEvents();
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmRasterSelect");
    RasterWahlLogZeile("frmRasterSelect  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    rt::DoEvents();
    // Texts 905 to 907 belong to buttons 0 to 2. Each has its own ResumeNext, so one failure does
    // not stop the others.
    for (int i = 0; i <= 2; ++i) rt::ResumeNext([&] { optRasterStyle(i).SetCaption(MessageTable(Sprache, 905 + i)); });
}

void FrmRasterSelect::cmdOK_Click() { Hide(); }

void FrmRasterSelect::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmRasterSelect");
}
