// The apply step (frmSinus.uebernehmen): one pass over the loop, written into the working
// figure through the point appender.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/generators/QDB_Import_Export.h"
#include "editor/generators/frmSinus.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"

#include <algorithm>
#include <cmath>

namespace {

// The question before a long run (a literal of the window, not a language text).
constexpr const char* kUebernahmeFrage = " Framecount >> 1000 frames";
constexpr int32_t kUebernahmeGrau = gfx::RGB(20, 20, 20);

bool UebernahmeAn(const rt::CheckBox& box) { return box.Value() == rt::vbChecked; }

int16_t UebernahmeKoordinate(double v) {
    return static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

// Frame numbers above 32767 do not fit the appender's 16-bit frame: those points are
// skipped, as is a point a full frame refuses; the run goes on.
void UebernahmePunkt(double x, double y, int32_t farbe, long frame, bool flag1, bool flag2) {
    if (frame < 0 || frame > 32767) return;
    rt::ResumeNext([&] {
        QDB_Import_Export::PunktAnhaengen(UebernahmeKoordinate(x), UebernahmeKoordinate(y), farbe,
                                          static_cast<int16_t>(frame), flag1, flag2);
    });
}

} // namespace

void FrmSinus::uebernehmen() {
    UebernahmeLaeuft = true;
    struct Ende {
        bool& laeuft;
        ~Ende() { laeuft = false; }
    } ende{UebernahmeLaeuft};

    // 1-6: fresh tables, an empty working figure.
    Positionen.clear();
    for (auto& werte : WellenWerte) werte.clear();
    for (auto* werte : {&WerteX, &WerteY, &WerteR, &WerteG, &WerteB}) werte->clear();
    cmdBerechne.SetCaption(MessageTable(Sprache, 279));
    Modul_Global::Warte(100);
    frmHaupt.cmdNeu_Click();
    SetCaption(MessageTable(Sprache, 292));
    long frame = -1;

    // 7-10: the settings, read here in full (shapes and reverse boxes too), so the figure is
    // the wave the window shows, whether a preview ran before or not.
    WellenEinstellungenLesen();
    // 11, 12
    const std::array<double, 3> grund = WellenGrundfarbe();
    picfarbe.SetBackColor(gfx::RGB(static_cast<int>(std::clamp(std::nearbyint(grund[0]), 0.0, 255.0)),
                                   static_cast<int>(std::clamp(std::nearbyint(grund[1]), 0.0, 255.0)),
                                   static_cast<int>(std::clamp(std::nearbyint(grund[2]), 0.0, 255.0))));
    MaxR = MaxG = MaxB = 1;
    // 13: a long run is asked for; Cancel leaves the apply button on its stop caption.
    const double F = WellenFrameZahl();
    if (F > 1000 && rt::MsgBox(kUebernahmeFrage, rt::vbOKCancel, "") == rt::vbCancel) return;

    for (Zeit = 0; Zeit <= KGV / 1000; Zeit += 1 / BilderProSekunde) {
        Modul_Global::FortschrittAnzeigen(std::floor(Zeit * BilderProSekunde), F);
        ++frame;
        WellenRasterLesen();
        if (WellenWerteBerechnen(false) == WellenLauf::Stopp) return;
        WellenZusammensetzen();
        if (!UebernahmeAn(NormalisiereFarbe)) MaxR = MaxG = MaxB = 255;
        if (UebernahmeAn(Anzeige)) picSinus.Cls();
        double vorX = 0, vorY = 0;

        // The frame: two black points at the first position (status 1, 0), the samples (or
        // black/colour/black triples with the shutter), two black points at the last (0, 1).
        const double x0 = WerteX.empty() ? 0 : WerteX.front(), y0 = WerteY.empty() ? 0 : WerteY.front();
        UebernahmePunkt(x0, y0, 0, frame, true, false);
        UebernahmePunkt(x0, y0, 0, frame, false, false);
        if (UebernahmeAn(Anzeige)) picSinus.Line(0, 0, x0, y0, kUebernahmeGrau);
        for (std::size_t k = 0; k < Positionen.size(); ++k) {
            const double x = WerteX[k], y = WerteY[k];
            const int32_t c = WellenFarbe(k);
            if (UebernahmeAn(Shutter)) {
                UebernahmePunkt(x, y, 0, frame, false, true);
                UebernahmePunkt(x, y, c, frame, false, true);
                UebernahmePunkt(x, y, 0, frame, false, true);
                if (UebernahmeAn(Anzeige)) picSinus.Line(0, 0, x, y, c);
            } else {
                UebernahmePunkt(x, y, c, frame, false, false);
                if (UebernahmeAn(Anzeige)) {
                    picSinus.Line(vorX, vorY, x, y, c);
                    picSinus.Line(0, 0, x, y, c);
                }
                vorX = x;
                vorY = y;
            }
            if (Abbruch == -1) return;
        }
        const double xn = WerteX.empty() ? 0 : WerteX.back(), yn = WerteY.empty() ? 0 : WerteY.back();
        UebernahmePunkt(xn, yn, 0, frame, false, false);
        if (UebernahmeAn(Anzeige)) picSinus.Line(0, 0, xn, yn, kUebernahmeGrau);
        UebernahmePunkt(xn, yn, 0, frame, true, false);
        if (UebernahmeAn(Anzeige)) picSinus.Line(0, 0, xn, yn, kUebernahmeGrau);
        if (Abbruch == -1) return;
    }

    if (UebernahmeAn(Anzeige)) picSinus.SetBackColor(gfx::RGB(255, 0, 0));
    Modul_Global::Warte(10);
    if (UebernahmeAn(Anzeige)) picSinus.SetBackColor(0);
    Figures(0).Params(400) = 50000 / BilderProSekunde;
    Figures(0).Params(398) = 1;
    rt::ResumeNext([] { frmHaupt.scrFrame.SetMax(static_cast<int>(Figures(0).Frames.UBound())); });
    Abbruch = -1;
    Modul_Global::FortschrittAnzeigen(0, 0);
    cmdUebernehmen.SetCaption(MessageTable(Sprache, 278));
    // A finished run is no longer applying: the title says so only while it runs.
    SetCaption(MessageTable(Sprache, 899));
}
