#include "editor/import/frmHSVRotation.h"

#include "editor/core/FarbWuerfel.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/import/Modul_HSV_Pango.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <initializer_list>
#include <string>

FrmHSVRotation frmHSVRotation;

namespace {

// Every error of a run or a hue turn shows its box with OK alone; the run then goes on with
// its next step.
class HsvSchritte {
public:
    explicit HsvSchritte(const char* prozedur) : prozedur_(prozedur) {}
    template <class F>
    bool operator()(F&& step) {
        auto e = rt::Guard(std::forward<F>(step));
        if (!e) return true;
        rt::ErrorTrap trap("", "frmHSVRotation");
        trap.Middle(" wurde ausgeloest in frmHSVRotation sub " + prozedur_ + " ");
        rt::Err().Set(*e);
        rt::MsgBox(trap.Message(*e), rt::vbOKOnly);
        return false;
    }

private:
    std::string prozedur_;
};

// The last frame index of the edited track's figure; 0 when it has none.
long HsvLetzterQuellFrame() {
    long n = 0;
    rt::ResumeNext([&] { n = Figures(Tracks(EditorSpur).Figur).Frames.UBound(); });
    return n;
}

// A hue strip: for every whole hue h from 0 to 360 a filled box in the colour of hue h + shift.
void HsvStreifen(rt::PictureBox& bild, double unten, double verschiebung) {
    for (int h = 0; h <= 360; ++h) {
        uint8_t r = 0, g = 0, b = 0;
        Modul_HSV_Pango::HSVnachRGB(h + verschiebung, 1, 1, r, g, b);
        bild.Line(h, unten, h + 1, 100, rt::RGB(r, g, b), gfx::Box::BF);
    }
}

// Text n of the current language with %1, %2, … replaced by the values in order.
std::string HsvText(int n, std::initializer_list<std::string> werte = {}) {
    std::string t = MessageTable(Sprache, n);
    int k = 0;
    for (const std::string& w : werte) t = vb::Replace(t, "%" + std::to_string(++k), w);
    return t;
}

void HsvFlaecheLeeren(rt::PictureBox& bild) {
    bild.SetBackColor(0);
    bild.Cls();
    bild.Scale(0, 100, 360, 0);
}

} // namespace

FrmHSVRotation::FrmHSVRotation() : Form("frmHSVRotation") {
    cmdAusfuehren.Click = [this] { cmdAusfuehren_Click(); };
    scrSchiebewinkel.Change = [this] { scrSchiebewinkel_Change(); };
    scrAnzahlHSVDurchgaenge.Change = [this] { scrAnzahlHSVDurchgaenge_Change(); };
    checkNurAktuellenFrameVerwenden.Click = [this] { checkNurAktuellenFrameVerwenden_Click(); };
}

void FrmHSVRotation::Design() {
    SetCaption("HSV_Rotation");
    // The inner area's size; the frame comes on top.
    Move(Left(), Top(), 7200 + Width() - ScaleWidth(), 5400 + Height() - ScaleHeight());
    frmSingleFrame.SetCaption("SingleFrameOptionen");
    frmSingleFrame.Move(120, 120, 6840, 2760);
    Label1.SetContainer(frmSingleFrame);
    Label1.SetCaption("HSV Farbtonänderung pro Schritt"_cp);
    Label1.Move(120, 300, 4200, 255);
    scrSchiebewinkel.SetContainer(frmSingleFrame);
    scrSchiebewinkel.Move(120, 600, 6600, 255);
    scrSchiebewinkel.SetMin(1);
    scrSchiebewinkel.SetMax(360);
    scrSchiebewinkel.SetLargeChange(10);
    scrSchiebewinkel.SetValue(1);
    picHSV.SetContainer(frmSingleFrame);
    picHSV.Move(120, 960, 6600, 900);
    picHSV.SetAutoRedraw(true);
    picHSV_Ziel.SetContainer(frmSingleFrame);
    picHSV_Ziel.Move(120, 1920, 6600, 360);
    picHSV_Ziel.SetAutoRedraw(true);
    lblSchiebewinkel.SetContainer(frmSingleFrame);
    lblSchiebewinkel.SetCaption("Winkelschritt = 1");
    lblSchiebewinkel.Move(120, 2400, 6600, 255);
    frmMultiFrame.SetCaption("MultiFrameOptionen");
    frmMultiFrame.Move(120, 3000, 6840, 1620);
    checkNurAktuellenFrameVerwenden.SetContainer(frmMultiFrame);
    checkNurAktuellenFrameVerwenden.SetCaption("Nur aktuellen Frame verwenden");
    checkNurAktuellenFrameVerwenden.Move(120, 300, 4200, 255);
    scrAnzahlHSVDurchgaenge.SetContainer(frmMultiFrame);
    scrAnzahlHSVDurchgaenge.Move(120, 660, 6600, 255);
    scrAnzahlHSVDurchgaenge.SetMin(1);
    scrAnzahlHSVDurchgaenge.SetMax(50);
    scrAnzahlHSVDurchgaenge.SetLargeChange(10);
    scrAnzahlHSVDurchgaenge.SetValue(1);
    lblResult.SetContainer(frmMultiFrame);
    lblResult.SetCaption("-");
    lblResult.Move(120, 1020, 6600, 495);
    cmdAusfuehren.SetStyle(rt::vbButtonGraphical);
    cmdAusfuehren.SetCaption("Ausführen"_cp);
    cmdAusfuehren.Move(120, 4740, 2415, 495);
}

void FrmHSVRotation::Beschriften() {
    SetCaption(HsvText(1640));
    frmSingleFrame.SetCaption(HsvText(1641));
    Label1.SetCaption(HsvText(1642));
    frmMultiFrame.SetCaption(HsvText(1644));
    checkNurAktuellenFrameVerwenden.SetCaption(HsvText(1645));
    cmdAusfuehren.SetCaption(HsvText(1647));
}

void FrmHSVRotation::Form_Load() {
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    rt::ResumeNext([this] { Fensterposition_Setzen::FensterpositionLaden(*this, "frmHSVRotation"); });
    FormRefresh();
}

void FrmHSVRotation::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // The run unloads the window itself at its end; closing it under the run would take the
    // controls it still reads away.
    if (LaufAktiv) Cancel = 1;
}

void FrmHSVRotation::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmHSVRotation");
}

// ---- refresh and control events -----------------------------------------------------------

void FrmHSVRotation::WinkelZeigen() {
    const int schritt = scrSchiebewinkel.Value();
    lblSchiebewinkel.SetCaption(HsvText(1643, {std::to_string(schritt), std::to_string(1 + 359 / schritt)}));
    HsvFlaecheLeeren(picHSV_Ziel);
    HsvStreifen(picHSV_Ziel, 0, schritt);
}

void FrmHSVRotation::ErgebnisZeigen() {
    const long N = HsvLetzterQuellFrame();
    if (N < 1) return;
    const int durchgaenge = scrAnzahlHSVDurchgaenge.Value();
    const double schrittweite = vb::CLng(359.0 / N * (durchgaenge * 100.0)) / 100.0;
    lblResult.SetCaption(HsvText(1646, {std::to_string(N + 1), std::to_string(durchgaenge), vb::CStr(schrittweite)}));
}

void FrmHSVRotation::FormRefresh() {
    // In the language of this moment: the window is not among those relabelled all at once.
    Beschriften();
    const long N = HsvLetzterQuellFrame();
    WinkelZeigen();
    HsvFlaecheLeeren(picHSV);
    HsvStreifen(picHSV, 60, 0);
    picHSV.SetForeColor(rt::RGB(255, 255, 255));
    for (int h = 60; h <= 300; h += 60) {
        picHSV.SetCurrentX(h - 10);
        picHSV.SetCurrentY(60);
        picHSV.Print(std::to_string(h));
    }
    if (N < 1) {
        frmSingleFrame.SetVisible(true);
        frmMultiFrame.SetVisible(false);
        return;
    }
    frmSingleFrame.SetVisible(false);
    frmMultiFrame.SetVisible(true);
    ErgebnisZeigen();
}

void FrmHSVRotation::scrSchiebewinkel_Change() { WinkelZeigen(); }

void FrmHSVRotation::scrAnzahlHSVDurchgaenge_Change() { ErgebnisZeigen(); }

void FrmHSVRotation::checkNurAktuellenFrameVerwenden_Click() {
    frmSingleFrame.SetVisible(checkNurAktuellenFrameVerwenden.Value() == rt::vbChecked);
}

// ---- the run ------------------------------------------------------------------------------

void FrmHSVRotation::cmdAusfuehren_Click() {
    if (LaufAktiv) return;
    LaufAktiv = true;
    const bool fertig = Lauf();
    // Unpressing raises Click, which the flag still turns away. The window unloads last: a
    // control touched after the unload would load it again.
    rt::ResumeNext([this] { cmdAusfuehren.SetValue(rt::vbUnchecked); });
    LaufAktiv = false;
    if (fertig) rt::ResumeNext([this] { Unload(); });
}

bool FrmHSVRotation::Lauf() {
    HsvSchritte schritt("cmdAusführen"_cp);
    // Clearing the working figure would empty the source when the working figure is edited.
    auto quelleGueltig = [] {
        const int16_t q = Tracks(EditorSpur).Figur;
        return q != 0 && q >= Figures.LBound() && q <= Figures.UBound();
    };
    if (!quelleGueltig()) {
        rt::MsgBox(MessageTable(Sprache, 1043), rt::vbOKOnly);
        return false;
    }
    // The result takes the working figure's place: one Undo brings it back (or, where no undo
    // step can be kept, its unsaved changes are asked about first). A save there may have read
    // the library anew: the source is read after it.
    FigurErsetzen ersetzen(0, FigurErsetzen::Art::Bearbeiten);
    if (!ersetzen.Weiter() || !quelleGueltig()) return false;
    const int16_t Q = Tracks(EditorSpur).Figur;
    int32_t F = Tracks(EditorSpur).Frame;
    const long N = Figures(Q).Frames.UBound();
    F = std::clamp<int32_t>(F, 0, static_cast<int32_t>(N));
    const bool einFrame = N == 0 || checkNurAktuellenFrameVerwenden.Value() == rt::vbChecked;

    schritt([] { frmHaupt.cmdNeu_Click(); });
    schritt([&] { Figures(0).Frames(0) = Figures(Q).Frames(F); });

    // Appends a frame sized like source frame `quelle` and turns it by `winkel`.
    auto anhaengen = [&](int32_t quelle, double winkel) {
        long neu = -1;
        schritt([&] {
            Figure& ziel = Figures(0);
            const auto& punkte = Figures(Q).Frames(quelle).Punkte;
            ziel.Frames.ReDimPreserve(0, ziel.Frames.UBound() + 1);
            neu = ziel.Frames.UBound();
            ziel.Frames(neu).Punkte.ReDim(punkte.LBound(), punkte.UBound());
        });
        if (neu >= 0) schritt([&] { FarbenVonFrameHSVRotieren(Q, quelle, 0, static_cast<int32_t>(neu), winkel); });
    };
    if (einFrame) {
        const int winkelschritt = scrSchiebewinkel.Value();
        for (int winkel = winkelschritt; winkel <= 359; winkel += winkelschritt) anhaengen(F, winkel);
    } else {
        const int durchgaenge = scrAnzahlHSVDurchgaenge.Value();
        for (long i = 1; i <= N; ++i) {
            int16_t winkel = 0;
            schritt([&] { winkel = vb::CInt(359.0 / N * (durchgaenge * static_cast<double>(i))); });
            anhaengen(static_cast<int32_t>(i), winkel);
        }
    }

    schritt([&] {
        Figure& ziel = Figures(0);
        ziel.Params(400) = Figures(Q).Params(400);
        if (ziel.Params(400) == 0) ziel.Params(400) = 50000.0 / 50;
    });
    schritt([] {
        int16_t null = 0;
        frmIcons.picIcon_Pseudo_Click(null);
    });
    return true;
}

void FrmHSVRotation::FarbenVonFrameHSVRotieren(int32_t QuellFigur, int32_t QuellFrame, int32_t ZielFigur,
                                               int32_t ZielFrame, double Winkel) {
    HsvSchritte schritt("FarbenVonFrameHSVRotieren");
    const vb::VBArray<LaserPoint>* quelle = nullptr;
    vb::VBArray<LaserPoint>* ziel = nullptr;
    if (!schritt([&] {
            quelle = &Figures(QuellFigur).Frames(QuellFrame).Punkte;
            ziel = &Figures(ZielFigur).Frames(ZielFrame).Punkte;
        }))
        return;
    for (long i = quelle->LBound(); i <= quelle->UBound(); ++i) {
        schritt([&] {
            const LaserPoint& p = (*quelle)(i);
            const uint8_t r = vb::CByte(Farbtabelle(p.Farbe, 0));
            const uint8_t g = vb::CByte(Farbtabelle(p.Farbe, 1));
            const uint8_t b = vb::CByte(Farbtabelle(p.Farbe, 2));
            double H = 0, S = 0, V = 0;
            Modul_HSV_Pango::Bestimme_HSV(r, g, b, H, S, V);
            uint8_t r2 = 0, g2 = 0, b2 = 0;
            Modul_HSV_Pango::HSVnachRGB(H + Winkel, S, V, r2, g2, b2);
            LaserPoint& t = (*ziel)(i);
            t.X = p.X;
            t.Y = p.Y;
            t.Status = p.Status;
            t.Farbe = Modul_Global::FarbNummerAusBytes(r2, g2, b2);
        });
    }
}
