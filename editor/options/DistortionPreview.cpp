// The corner correction of the shown output on the geometry page: a corner of the output
// square dragged with the mouse, and the picture of the square with its bent grid. The
// picture's scale runs from -5000 to 70535 on both axes, Y up.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DeviceConversion.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Numbers.h"

#include <algorithm>

namespace {

constexpr int32_t kVerzerrungGelb = 0x00FFFF;
constexpr int32_t kVerzerrungRot = 0x0000FF;
constexpr int32_t kVerzerrungWeiss = 0xFFFFFF;
constexpr int32_t kVerzerrungGruen = 0x00FF00;
constexpr double kQuadrat = 65535;
constexpr double kGitterSchritt = 65535 / 5;  // 13107

double AufQuadrat(double v) { return std::clamp(v, 0.0, kQuadrat); }

// One grid segment from (x1, y1) to (x2, y2), each end moved by the correction at its nominal
// place and then kept inside the output square.
void GebogeneStrecke(rt::PictureBox& bild, int16_t ausgabe, double x1, double y1, double x2, double y2) {
    double ax = x1, ay = y1, bx = x2, by = y2;
    const double ax2 = AufQuadrat(x1 + Modul_Global::VerzerrungX(ax, ay, ausgabe));
    const double ay2 = AufQuadrat(y1 + Modul_Global::VerzerrungY(ax, ay, ausgabe));
    const double bx2 = AufQuadrat(x2 + Modul_Global::VerzerrungX(bx, by, ausgabe));
    const double by2 = AufQuadrat(y2 + Modul_Global::VerzerrungY(bx, by, ausgabe));
    bild.Line(ax2, ay2, bx2, by2, kVerzerrungRot);
}

std::string EckText(int32_t x, int32_t y) { return "x:" + vb::CStr(x) + "\n" + "y:" + vb::CStr(y); }

} // namespace

void FormOptionen::PicAusgabeVerzerrung_Malen() {
    rt::PictureBox& bild = PicAusgabeVerzerrung;
    bild.Cls();
    // No output chosen: there is no correction to show.
    if (!AusgabewegGueltig(HardwareNr)) return;
    int16_t o = HardwareNr;
    bild.Line(0, 0, kQuadrat, kQuadrat, kVerzerrungGelb, gfx::Box::B);
    const double g = kGitterSchritt;
    for (int i = 0; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) GebogeneStrecke(bild, o, g * i, g * (j - 1), g * i, g * j);
    for (int i = 1; i <= 5; ++i)
        for (int j = 0; j <= 5; ++j) GebogeneStrecke(bild, o, g * (i - 1), g * j, g * i, g * j);
    const EckVerschiebung& e = VerzerrungsVerschiebung(o);
    lblUL.SetCaption(EckText(e.UL_x, e.UL_y));
    lblOL.SetCaption(EckText(e.OL_x, e.OL_y));
    lblUR.SetCaption(EckText(e.UR_x, e.UR_y));
    lblOR.SetCaption(EckText(e.OR_x, e.OR_y));
    bild.Circle(MausStartX, MausStartY, 1000, kVerzerrungWeiss);
    bild.Line(MausStartX, MausStartY, MausEndX, MausEndY, kVerzerrungGruen);
}

void FormOptionen::PicAusgabeVerzerrung_MouseDown(int Button, int /*Shift*/, float X, float Y) {
    if (Button != rt::vbLeftButton) return;
    // The nearest corner of the undisplaced square; a point exactly halfway snaps to 0.
    MausStartX = MausEndX = static_cast<int32_t>(kQuadrat * vb::CLng(X / kQuadrat));
    MausStartY = MausEndY = static_cast<int32_t>(kQuadrat * vb::CLng(Y / kQuadrat));
    PicAusgabeVerzerrung_Malen();
}

void FormOptionen::PicAusgabeVerzerrung_MouseMove(int Button, int Shift, float X, float Y) {
    if (Button != rt::vbLeftButton) return;
    PicAusgabeVerzerrung_MouseUp(Button, Shift, X, Y);
}

void FormOptionen::PicAusgabeVerzerrung_MouseUp(int Button, int /*Shift*/, float X, float Y) {
    if (Button != rt::vbLeftButton) return;
    MausEndX = vb::CLng(X);
    MausEndY = vb::CLng(Y);
    const int32_t q = static_cast<int32_t>(kQuadrat);
    // With no output chosen there is no corner record to write.
    if (!AusgabewegGueltig(HardwareNr)) return;
    EckVerschiebung& e = VerzerrungsVerschiebung(HardwareNr);
    // The grabbed corner's offset is the mouse point minus the corner itself.
    if (MausStartX == 0 && MausStartY == 0) {
        e.UL_x = MausEndX;
        e.UL_y = MausEndY;
    } else if (MausStartX == 0 && MausStartY == q) {
        e.OL_x = MausEndX;
        e.OL_y = MausEndY - q;
    } else if (MausStartX == q && MausStartY == 0) {
        e.UR_x = MausEndX - q;
        e.UR_y = MausEndY;
    } else if (MausStartX == q && MausStartY == q) {
        e.OR_x = MausEndX - q;
        e.OR_y = MausEndY - q;
    } else {
        rt::MsgBox(MessageTable(Sprache, 1192) + " in Verzerrungsberechnung sub MausMove");
        return;
    }
    PicAusgabeVerzerrung_Malen();
}
