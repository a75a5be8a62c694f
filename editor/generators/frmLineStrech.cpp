// The line-stretch tool's window: its face, captions, load and unload, and the run command
// with the checks that keep a run inside what the figure model can address.
#include "editor/generators/frmLineStrech.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/effects/frmEffekts.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <optional>
#include <string>

FrmLineStrech frmLineStrech;

using vb::literals::operator""_cp;

namespace {

std::string StrechText(int nummer) { return MessageTable(Sprache, nummer); }

void StrechLogZeile(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

void StrechStrich(rt::LineControl& s, rt::Control& container, double x1, double y1, double x2, double y2) {
    s.SetContainer(container);
    s.SetX1(x1);
    s.SetY1(y1);
    s.SetX2(x2);
    s.SetY2(y2);
    s.SetBorderWidth(2);
}

// The leading number of a division box; nothing when it leaves the Double range.
std::optional<double> StrechTeilung(const rt::TextBox& box) {
    std::optional<double> wert;
    rt::ResumeNext([&] { wert = vb::Val(box.Text()); });
    if (wert && !std::isfinite(*wert)) wert.reset();
    return wert;
}

// Clears the running flag however a run ends.
struct StrechLaufMarke {
    bool& flag;
    explicit StrechLaufMarke(bool& f) : flag(f) { flag = true; }
    ~StrechLaufMarke() { flag = false; }
};

} // namespace

FrmLineStrech::FrmLineStrech() : Form("frmLineStrech") {
    cmdAusfuehren.Click = [this](int i) { cmdAusfuehren_Click(i); };
}

// ---- the face -------------------------------------------------------------------------------

void FrmLineStrech::Design() {
    SetCaption("LineStrech Tools");
    // 9675 × 5715 is the client area: the bottom row of boxes ends at 5535.
    Move(1200, 1200, 9675, 5715);
    Move(1200, 1200, 9675 + (9675 - ScaleWidth()), 5715 + (5715 - ScaleHeight()));

    rt::PlaceControl(lblAktiveFigur, nullptr, 240, 120, 7695, 255);
    lblAktiveFigur.SetCaption("Label1");

    rt::PlaceControl(Frame1, nullptr, 240, 480, 9255, 1695);
    Frame1.SetCaption("Jedes Linienzwischenstück aufziehen"_cp);
    rt::PlaceControl(cmdAusfuehren.Add(0), &Frame1, 240, 600, 1335, 255);
    rt::PlaceControl(txtTeilung.Add(0), &Frame1, 1680, 600, 855, 285);
    txtTeilung(0).SetText("50");
    rt::PlaceControl(lblHinweis, &Frame1, 5040, 240, 3855, 1335);
    lblHinweis.SetCaption(
        "Achtung: wenn Figuren Anfang aus geblankten und farbigem Punkt besteht, dann wird ein stehender Punkt "
        "sichtbar werden! (Das Linienwerkzeug macht dies AUTOMATISCH!, besser Multiline verwenden!!!)");
    // Six separate strokes: every segment grows on its own.
    for (int i = 0; i <= 5; ++i) {
        const double x = 2760 + (i % 3) * 720, y = 360 + (i / 3) * 600;
        StrechStrich(Line1.Add(i), Frame1, x, y + 480, x + 540, y);
    }

    rt::PlaceControl(Frame2, nullptr, 240, 2280, 9255, 1695);
    Frame2.SetCaption("Kompletten Frame aufziehen");
    rt::PlaceControl(cmdAusfuehren.Add(1), &Frame2, 120, 600, 1335, 255);
    rt::PlaceControl(txtTeilung.Add(1), &Frame2, 1560, 600, 855, 285);
    txtTeilung(1).SetText("150");
    // One connected path: the drawing grows along it.
    StrechStrich(Line1.Add(6), Frame2, 2760, 1320, 3240, 360);
    StrechStrich(Line1.Add(7), Frame2, 3240, 360, 3720, 1320);
    StrechStrich(Line1.Add(8), Frame2, 3720, 1320, 4200, 360);
    StrechStrich(Line2, Frame2, 4200, 360, 4680, 1320);
    StrechStrich(Line3, Frame2, 4680, 1320, 5160, 360);
    for (int i = 0; i <= 1; ++i) cmdAusfuehren(i).SetCaption("Ausführen"_cp);

    rt::PlaceControl(checkZurueck, nullptr, 240, 4320, 3855, 255);
    checkZurueck.SetCaption("Vor UND zurück"_cp);
    rt::PlaceControl(optFramelauf, nullptr, 4200, 4320, 4095, 255);
    optFramelauf.SetCaption("Alle Frames der Figur verwenden");
    rt::PlaceControl(CheckLineIn.Add(0), nullptr, 240, 5040, 3615, 255);
    CheckLineIn(0).SetCaption("LineIn mit Ansteigender PunktNummer");
    CheckLineIn(0).SetValue(rt::vbChecked);
    rt::PlaceControl(CheckLineIn.Add(1), nullptr, 240, 5280, 3615, 255);
    CheckLineIn(1).SetCaption("LineIn mit Abfallender PunktNummer");
    rt::PlaceControl(checkLineOut.Add(0), nullptr, 4200, 4920, 4215, 255);
    checkLineOut(0).SetCaption("LineOut mit Ansteigender PunktNummer");
    rt::PlaceControl(checkLineOut.Add(1), nullptr, 4200, 5280, 4335, 255);
    checkLineOut(1).SetCaption("LineOut mit Abfallender PunktNummer");
}

// ---- captions, load, unload -----------------------------------------------------------------

void FrmLineStrech::BeschrifteButtons() {
    // Each caption on its own: one that cannot be set leaves the others.
    auto setze = [](auto&& zuweisung) { rt::ResumeNext(zuweisung); };
    setze([&] { SetCaption(StrechText(111)); });
    setze([&] { Frame1.SetCaption(StrechText(735)); });
    setze([&] { Frame2.SetCaption(StrechText(736)); });
    setze([&] { cmdAusfuehren(0).SetCaption(StrechText(737)); });
    setze([&] { cmdAusfuehren(1).SetCaption(StrechText(737)); });
    setze([&] { lblHinweis.SetCaption(StrechText(738)); });
    setze([&] { checkZurueck.SetCaption(StrechText(739)); });
    setze([&] { optFramelauf.SetCaption(StrechText(740)); });
    setze([&] { CheckLineIn(0).SetCaption(StrechText(741)); });
    setze([&] { CheckLineIn(1).SetCaption(StrechText(742)); });
    setze([&] { checkLineOut(0).SetCaption(StrechText(743)); });
    setze([&] { checkLineOut(1).SetCaption(StrechText(744)); });
}

void FrmLineStrech::Form_Load() {
    StrechLogZeile("frmLineStrech *************************************************************frm_Load Aufgerufen");
    BeschrifteButtons();
    rt::DoEvents();
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmLineStrech");
    rt::ResumeNext([&] {
        const TrackState& spur = Tracks(EditorSpur);
        lblAktiveFigur.SetCaption(StrechText(733) + std::to_string(spur.Figur) + StrechText(734) +
                                  std::to_string(spur.Frame));
    });
    StrechLogZeile("frmLineStrech  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    rt::DoEvents();
}

void FrmLineStrech::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmLineStrech");
}

// ---- the run --------------------------------------------------------------------------------

void FrmLineStrech::cmdAusfuehren_Click(int Index) {
    // The whole-frame routines let events through; a second run would empty the working
    // figure under the first.
    if (LaeuftGerade) return;
    if (Index != 0 && Index != 1) return;

    // ---- checks: a refused run changes nothing ----------------------------------------------
    int16_t figur = Tracks(EditorSpur).Figur;
    if (figur == -1 || figur < Figures.LBound() || figur > Figures.UBound()) {
        rt::MsgBox(StrechText(1968), rt::vbOKOnly);
        return;
    }
    // N: the last output step (segment method) or output frame (whole-frame method).
    double N = 0;
    if (Index == 0) {
        const std::optional<double> T = StrechTeilung(txtTeilung(0));
        if (!T || *T == 0 || *T != std::floor(*T) || *T > 32767) {
            rt::MsgBox(StrechText(1871), rt::vbOKOnly);
            return;
        }
        N = *T;
    } else {
        const std::optional<double> V = StrechTeilung(txtTeilung(1));
        if (!V) {
            rt::MsgBox(StrechText(1873), rt::vbOKOnly);
            return;
        }
        N = std::nearbyint(*V - 1);  // halves to even
        if (N == 0) {
            rt::MsgBox(StrechText(1872), rt::vbOKOnly);
            return;
        }
    }
    const bool ein0 = CheckLineIn(0).Value() == rt::vbChecked, ein1 = CheckLineIn(1).Value() == rt::vbChecked;
    const bool aus0 = checkLineOut(0).Value() == rt::vbChecked, aus1 = checkLineOut(1).Value() == rt::vbChecked;
    const bool zurueck = checkZurueck.Value() == rt::vbChecked;
    const bool framelauf = optFramelauf.Value() == rt::vbChecked;
    // The last frame each stage writes at most (a negative N writes none).
    const double letzterEin = (ein0 || ein1) && N >= 0 ? N : 0;
    const double letzterAus = (aus0 || aus1) && N >= 0 ? letzterEin + 1 + N : letzterEin;
    const double letzter = zurueck ? 2 * letzterAus + 1 : letzterAus;
    if (letzter > 32767) {
        rt::MsgBox(StrechText(1873), rt::vbOKOnly);
        return;
    }

    // ---- the run ------------------------------------------------------------------------------
    StrechLaufMarke marke(LaeuftGerade);
    // The result takes the working figure's place: one Undo brings it back (or, where no undo
    // step can be kept, its unsaved changes are asked about first).
    FigurErsetzen ersetzen(0, FigurErsetzen::Art::Bearbeiten);
    if (!ersetzen.Weiter()) return;
    // A save there may have read the library anew: the source is the entry the track shows.
    figur = Tracks(EditorSpur).Figur;
    if (figur < 0 || figur < Figures.LBound() || figur > Figures.UBound()) return;
    // What a failing run puts back: the working figure and the figure equalising changes.
    const Figure arbeitVorher = Figures(0);
    std::optional<Figure> quelleVorher;
    if (framelauf && figur != 0) quelleVorher = Figures(figur);

    rt::ErrorTrap trap("cmdAusfuehren_Click", "frmLineStrech");
    trap.Before([&] {
        rt::ResumeNext([&] { Figures(0) = arbeitVorher; });
        if (quelleVorher) rt::ResumeNext([&] { Figures(figur) = *quelleVorher; });
        if (Index == 1) Modul_Global::FortschrittAnzeigen(0, 0, "");
    });
    trap.Suffix([] { return "\r" + StrechText(1874); });
    trap.Run([&] {
        // 1. Every source frame gets the same point count.
        if (framelauf) PunktzahlAngleichen(figur);
        // 2. The working figure keeps frame 0 with its placeholder.
        Figure& arbeit = Figures(0);
        arbeit.Frames.ReDimPreserve(0, 0);
        arbeit.Frames(0).Punkte.ReDimPreserve(0, 0);
        // 3. Line-in pass.
        const bool auf = true, ab = false;
        if (ein0) Index == 0 ? StreckeIn(auf) : LineIn(auf);
        if (ein1) Index == 0 ? StreckeIn(ab) : LineIn(ab);
        // 4. Line-out starts behind what line-in wrote.
        LineOutStartFrame = static_cast<int32_t>(Figures(0).Frames.UBound() + 1);
        // 5. Line-out pass.
        if (aus0) Index == 0 ? StreckeOut(auf) : LineOut(auf);
        if (aus1) Index == 0 ? StreckeOut(ab) : LineOut(ab);
        // 6. The backward copy: frames L … 0 behind frame L.
        if (zurueck) {
            vb::VBArray<FigureFrame>& frames = Figures(0).Frames;
            const long L = frames.UBound();
            for (long i = L; i >= 0; --i) {
                const long neu = frames.UBound() + 1;
                frames.ReDimPreserve(neu);
                frames(neu) = frames(i);
            }
        }
        // A division with a fraction never reaches the progress total: close it here.
        if (Index == 1) Modul_Global::FortschrittAnzeigen(0, 0, "");
        // 7. – 10.
        frmHaupt.scrFrame.SetMax(static_cast<int>(Figures(0).Frames.UBound()));
        frmEffekts.cmdResetAll_Click();
        for (int i = 0; i < frmEffekts.cmdResetAuto.Count(); ++i)
            if (frmEffekts.cmdResetAuto.Exists(i)) frmEffekts.cmdResetAuto_Click(i);
        Hide();
        int16_t null = 0;
        frmIcons.picIcon_Pseudo_Click(null);
    });
}
