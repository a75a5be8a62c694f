// The path tool's window: drawing and taking the path, its smoothing and resampling, the page
// changes, the frame chooser of page 3, the slider mirrors, captions, load and unload.
#include "editor/generators/frmPfad.h"

#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>

// Takes a path through three pages, each a frame of the same window of which one is shown at a
// time. Page 1 appends points to PfadPunkte by mouse or from the edited track's figure, page 2
// smooths or resamples that same list in place and redraws it, and page 3 derives its slider
// limits from the number of points left. Form_Load brings the window back to page 1 with an empty
// path. Handlers that would alter the path, the page or the chosen frame return at once while
// ErstellenLaeuft is set, because a run must not have its data changed under it.
FrmPfad frmPfad;

namespace {

std::string PfadText(int nummer) { return MessageTable(Sprache, nummer); }

void PfadLogZeile(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

constexpr int32_t kPfadGrau = 0xB4B4B4;       // RGB(180, 180, 180): the path's segments
constexpr int32_t kPfadUebersichtGrau = 0x969696;  // RGB(150, 150, 150): the overview's
constexpr int32_t kPfadWeiss = 0xFFFFFF;
constexpr double kPfadKreis = 100;  // radius of a path point's circle

// The palette colour of a colour number; black for a number the table does not hold.
int32_t PfadPaletteFarbe(long farbe) {
    // The first dimension is the colour number, the second the channel 0 to 2. Only the colour
    // number is tested here, as the channel is fixed by the calls below.
    if (!Farbtabelle.IsDimensioned() || farbe < Farbtabelle.LBound(1) || farbe > Farbtabelle.UBound(1)) return 0;
    // Rounds first and clamps afterwards, so an entry of 255.6 becomes 256 and then 255 instead of
    // spilling into the next channel.
    auto kanal = [farbe](int k) { return std::clamp(static_cast<int>(std::lround(Farbtabelle(farbe, k))), 0, 255); };
    return gfx::RGB(kanal(0), kanal(1), kanal(2));
}

double PfadBegrenzt(double v) { return std::clamp(v, -32768.0, 32767.0); }

// A text box's text as a 16-bit whole number (nearest, halves to even) in [min, max].
std::optional<int> PfadGanzzahlIn(const std::string& text, int min, int max) {
    if (!vb::IsNumeric(text)) return std::nullopt;
    std::optional<double> wert;
    // A text that looks numeric can still fail to convert. The error is swallowed, wert stays
    // empty, and the caller gets nothing instead of an exception.
    rt::ResumeNext([&] { wert = vb::CDbl(text); });
    if (!wert || !std::isfinite(*wert)) return std::nullopt;
    const double r = std::nearbyint(*wert);  // the default rounding mode sends halves to even
    if (r < -32768 || r > 32767 || r < min || r > max) return std::nullopt;
    return static_cast<int>(r);
}

// The edited track's figure when it exists, else nothing.
const Figure* PfadSpurFigur() {
    // The index is tested against the array's current bounds on each call. The returned pointer
    // leads into Figures itself, so it must not be kept beyond a change of that array.
    const int16_t nr = Tracks(EditorSpur).Figur;
    if (nr < 0 || !Figures.IsDimensioned() || nr < Figures.LBound() || nr > Figures.UBound()) return nullptr;
    return &Figures(nr);
}

} // namespace

FrmPfad::FrmPfad() : Form("frmPfad") {
    picPfad.MouseDown = [this](int b, int s, float x, float y) { picPfad_MouseDown(b, s, x, y); };
    picPfad.MouseMove = [this](int b, int s, float x, float y) { picPfad_MouseMove(b, s, x, y); };
    cmdGet.Click = [this] { cmdGet_Click(); };
    cmdReset.Click = [this] { cmdreset_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    cmdWenigerWerte.Click = [this] { cmdWenigerWerte_Click(); };
    cmdfertig.Click = [this] { cmdfertig_Click(); };
    Opt_Figur.Click = [this](int i) { Opt_Figur_Click(i); };
    picFigur.MouseDown = [this](int b, int s, float x, float y) { picFigur_MouseDown(b, s, x, y); };
    scrFrame.Change = [this] { scrFrame_Change(); };
    scrAbstand.Change = [this] { scrAbstand_Change(); };
    // Scroll and Change share one handler, so the text box follows while the thumb is being
    // dragged and not just after it is released.
    scrAbstand.Scroll = [this] { scrAbstand_Change(); };
    scrRepeats.Change = [this] { scrRepeats_Change(); };
    scrRepeats.Scroll = [this] { scrRepeats_Change(); };
    txtAbstand.Change = [this] { txtAbstand_Change(); };
    txtRepeats.Change = [this] { txtRepeats_Change(); };
    cmdErstellen.Click = [this] { cmdErstellen_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

// ---- page 1 ---------------------------------------------------------------------------------

bool FrmPfad::PunktHinzufuegen(double X, double Y, int32_t Farbe) {
    // The list never grows past kMaxPfadPunkte through this method. False means nothing was added,
    // and callers must then not draw, as the last entry would be an older point.
    if (PfadPunkte.size() >= kMaxPfadPunkte) return false;
    PfadPunkte.push_back({X, Y, Farbe});
    return true;
}

// Serves both the press and the move of the mouse, so holding the left button strings points
// together. Points drawn by hand carry colour 0.
void FrmPfad::PfadZeichnen(int Button, float X, float Y) {
    if (ErstellenLaeuft || Button != rt::vbLeftButton) return;
    if (!PunktHinzufuegen(X, Y, 0)) return;
    const std::size_t n = PfadPunkte.size();
    if (n > 1) picPfad.Line(PfadPunkte[n - 2].X, PfadPunkte[n - 2].Y, X, Y, kPfadGrau);
    picPfad.Circle(X, Y, kPfadKreis, kPfadWeiss);
}

void FrmPfad::picPfad_MouseDown(int Button, int, float X, float Y) { PfadZeichnen(Button, X, Y); }
void FrmPfad::picPfad_MouseMove(int Button, int, float X, float Y) { PfadZeichnen(Button, X, Y); }

// Appends the shown frame's points to whatever path is there already, so drawing by hand and
// taking a figure can be mixed. Points with a colour below 1 are left out unless the Blank box is
// ticked.
void FrmPfad::cmdGet_Click() {
    if (ErstellenLaeuft) return;
    TrackState& spur = Tracks(EditorSpur);
    const int16_t m = frmHaupt.Funktion_Punktzahl(spur.Figur, spur.Frame);
    // Leaves before the figure is indexed when there is nothing to take. Points are read from
    // index 1, so entry 0 of the frame never enters the path.
    if (m < 1) return;
    const vb::VBArray<LaserPoint>& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
    const bool alle = Blank.Value() == rt::vbChecked;
    for (long i = 1; i <= m; ++i) {
        const LaserPoint& p = punkte(i);
        if (!alle && p.Farbe < 1) continue;
        // A full path ends the loop; the points taken up to here stay.
        if (!PunktHinzufuegen(p.X, p.Y, p.Farbe)) break;
        const std::size_t n = PfadPunkte.size();
        if (n > 1) picPfad.Line(PfadPunkte[n - 2].X, PfadPunkte[n - 2].Y, p.X, p.Y, kPfadGrau);
        picPfad.Circle(p.X, p.Y, kPfadKreis, PfadPaletteFarbe(p.Farbe));
    }
}

void FrmPfad::cmdreset_Click() {
    if (ErstellenLaeuft) return;
    PfadPunkte.clear();
    // The top edge is 32767 and the bottom -32768, so Y grows upwards. Form_Load gets this scale
    // through the same call, and all drawing on page 1 depends on it.
    picPfad.Scale(-32768, 32767, 32767, -32768);
    picPfad.Cls();
}

void FrmPfad::Command1_Click() {
    if (ErstellenLaeuft) return;
    // A path needs two points to have a segment, so with fewer the window stays on page 1.
    if (PfadPunkte.size() <= 1) {
        rt::MsgBox(PfadText(608), rt::vbOKOnly);
        return;
    }
    Frame1.SetVisible(false);
    Frame2.SetVisible(true);
    rt::DoEvents();
    // The loop starts after DoEvents, so it works on the path as pending events have left it.
    // Mouse positions can lie outside the drawing area when the button is held, hence the clamp to
    // the 16-bit range.
    for (PfadPunkt& p : PfadPunkte) {
        p.X = PfadBegrenzt(p.X);
        p.Y = PfadBegrenzt(p.Y);
        // All negative colours become 0, so the later pages meet a single value for them.
        if (p.Farbe <= 0) p.Farbe = 0;
    }
    PfadDarstellen();
}

// ---- page 2 ---------------------------------------------------------------------------------

void FrmPfad::PfadDarstellen() {
    picX.Cls();
    picY.Cls();
    picXY.Cls();
    const long n = static_cast<long>(PfadPunkte.size());
    // One point still gets a scale of some width.
    const double rechts = n > 1 ? n : 2;
    // The horizontal axis is the point number, from 1 to the count; n points give n - 1 segments.
    // Unlike in picXY, the top edge is the smallest value here, so coordinates grow downwards in
    // these two pictures.
    picX.Scale(1, -32768, rechts, 32767);
    picY.Scale(1, -32768, rechts, 32767);
    picXY.Scale(-32768, 32767, 32767, -32768);
    for (long i = 1; i <= n - 1; ++i) {
        const PfadPunkt& a = PfadPunkte[i - 1];
        const PfadPunkt& b = PfadPunkte[i];
        picX.Line(i, a.X, i + 1, b.X);
        picY.Line(i, a.Y, i + 1, b.Y);
        if (i >= 2) {
            const PfadPunkt& vor = PfadPunkte[i - 2];
            picXY.Line(vor.X, vor.Y, a.X, a.Y, kPfadUebersichtGrau);
            picXY.Circle(a.X, a.Y, kPfadKreis, 0);
        }
    }
}

// Replaces each inner value by the mean of itself and its two neighbours, then scales the whole
// axis so that its peak gets its old height back. With 0, 30, 60, 30, 0 the means are 0, 30, 40,
// 30, 0, the factor is 60 / 40 = 1.5, and the result is 0, 45, 60, 45, 0. An empty callback is
// allowed.
void FrmPfad::AchseGlaetten(std::vector<double>& v, const std::function<void()>& schritt) {
    const std::size_t n = v.size();
    if (n == 0) return;
    // The first index of the largest magnitude (0-based here; none when every value is 0).
    std::optional<std::size_t> spitze;
    double groesste = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (std::abs(v[i]) > groesste) {
            // The strict comparison keeps the first of several equal peaks.
            groesste = std::abs(v[i]);
            spitze = i;
        }
    std::vector<double> s(v);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // Reads from v and writes to s, so a value already smoothed does not feed into the next
        // mean. The two ends have one neighbour only and keep their value until the scaling.
        s[i] = std::floor((v[i - 1] + v[i] + v[i + 1]) / 3);
        if (schritt) schritt();
    }
    // A smoothed peak of 0 cannot be scaled back to the peak: the smoothed values stay.
    const double faktor = spitze && s[*spitze] != 0 ? v[*spitze] / s[*spitze] : 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        // The factor applies to the end values as well, and it can lift a value beyond the 16-bit
        // range, which the clamp catches.
        v[i] = PfadBegrenzt(faktor * s[i]);
        if (schritt) schritt();
    }
}

void FrmPfad::Glaetten() {
    const auto ereignisse = [] { rt::DoEvents(); };
    std::vector<double> achse;
    // Runs the same smoothing once for X and once for Y through a member pointer. The axis is
    // copied out because every step lets events through, and PfadPunkte may change while
    // AchseGlaetten is at work.
    for (double PfadPunkt::*feld : {&PfadPunkt::X, &PfadPunkt::Y}) {
        achse.resize(PfadPunkte.size());
        for (std::size_t i = 0; i < PfadPunkte.size(); ++i) achse[i] = PfadPunkte[i].*feld;
        AchseGlaetten(achse, ereignisse);
        // A reset pressed meanwhile left fewer points.
        for (std::size_t i = 0; i < PfadPunkte.size() && i < achse.size(); ++i) PfadPunkte[i].*feld = achse[i];
    }
}

// Works on the path itself, so each further press smooths the result of the last one.
void FrmPfad::Command2_Click() {
    if (ErstellenLaeuft) return;
    Glaetten();
    PfadDarstellen();
}

// Picks N point numbers, counted from 1, spread evenly over n points. For n = 10 and N = 4 the
// step is 2.5, and 2.5, 5, 7.5, 10 round to 2, 5, 8, 10. A larger N repeats numbers: n = 3 and N =
// 6 give 1, 2, 2, 2, 3, 3.
std::vector<long> FrmPfad::NeuePunktNummern(long n, long N) {
    std::vector<long> nummern;
    if (n < 1 || N < 1) return nummern;
    nummern.reserve(static_cast<std::size_t>(N));
    double a = 0;
    const double schritt = static_cast<double>(n) / static_cast<double>(N);
    for (long j = 1; j <= N; ++j) {
        a += schritt;
        // Raises the running sum itself, not just the number taken from it, so later steps count
        // on from 1. In the second example 0.5 becomes 1 and the next sum is 1.5.
        if (std::nearbyint(a) < 1) a = 1;
        if (std::nearbyint(a) > n) a = static_cast<double>(n);
        nummern.push_back(static_cast<long>(std::nearbyint(a)));
    }
    return nummern;
}

void FrmPfad::cmdWenigerWerte_Click() {
    if (ErstellenLaeuft) return;
    const long n = static_cast<long>(PfadPunkte.size());
    const std::string antwort = rt::InputBox(PfadText(587), "", vb::CStr(static_cast<int64_t>(n)));
    // An empty answer, as after a cancel, leaves the path as it is without a message.
    if (antwort.empty()) return;
    // Only a whole number from 2 up to what a path holds is a point count.
    std::optional<double> N;
    if (vb::IsNumeric(antwort)) rt::ResumeNext([&] { N = vb::CDbl(antwort); });
    if (!N || !std::isfinite(*N) || *N != std::floor(*N) || *N < 2 || *N > static_cast<double>(kMaxPfadPunkte) ||
        n < 1) {
        rt::MsgBox(PfadText(608), rt::vbOKOnly);
        return;
    }
    // Built apart from the path because the old points are still being read. A count above n is
    // accepted too and repeats points, so the path can also get longer here.
    std::vector<PfadPunkt> neu;
    for (long alt : NeuePunktNummern(n, static_cast<long>(*N))) neu.push_back(PfadPunkte[static_cast<std::size_t>(alt - 1)]);
    PfadPunkte = std::move(neu);
    PfadDarstellen();
}

void FrmPfad::cmdfertig_Click() {
    if (ErstellenLaeuft) return;
    const int n = static_cast<int>(std::min(PfadPunkte.size(), kMaxPfadPunkte));
    Frame2.SetVisible(false);
    Frame3.SetVisible(true);
    // At least 1, so that the range from 1 stays valid when the path is empty. The maximum is set
    // before the minimum and the value, which have to fit below it.
    scrRepeats.SetMax(std::max(n, 1));
    scrAbstand.SetMax(std::max(n, 1));
    scrRepeats.SetMin(1);
    scrRepeats.SetValue(1);
    // Writing the value it has raises no Change: the box shows it anyway.
    txtRepeats.SetText(vb::CStr(static_cast<int64_t>(scrRepeats.Value())));
}

// ---- page 3 ---------------------------------------------------------------------------------

void FrmPfad::Opt_Figur_Click(int Index) {
    if (ErstellenLaeuft) return;
    // Index 0 means a figure is used and shows its chooser; the other choice just hides it. This
    // method is also the redraw for page 3: the marker and the frame slider both call it with 0.
    if (Index != 0) {
        FrameD.SetVisible(false);
        return;
    }
    FrameD.SetVisible(true);
    const Figure* figur = PfadSpurFigur();
    if (!figur || !figur->Frames.IsDimensioned()) {
        // The choice goes back to the other option before the message appears, so it is already in
        // place while the message is open.
        Opt_Figur(1).SetValue(true);
        rt::MsgBox(PfadText(609), rt::vbOKOnly);
        return;
    }
    TrackState& spur = Tracks(EditorSpur);
    picFigur.Scale(-32768, 32767, 32767, -32768);
    // A figure whose last frame index is below 0 still gets a slider from 0 to 0.
    const int letzter = static_cast<int>(std::clamp<long>(figur->Frames.UBound(), 0, 32767));
    scrFrame.SetMax(letzter);
    // A new value can raise Change, which runs scrFrame_Change and comes back here. That inner
    // call writes the value the slider already has, which raises no further Change, so the nesting
    // ends.
    scrFrame.SetValue(std::clamp<int>(spur.Frame, 0, letzter));
    scrFrame.SetMin(0);

    const int16_t m = frmHaupt.Funktion_Punktzahl(spur.Figur, spur.Frame);
    if (m < 1) {
        // A frame without points is shown as a blue cross on red. The background is set before Cls
        // so that clearing fills the picture with the new colour.
        picFigur.SetBackColor(gfx::RGB(180, 0, 0));
        picFigur.Cls();
        picFigur.Line(-32768, -32768, 32767, 32767, gfx::RGB(0, 0, 255));
        picFigur.Line(-32768, 32767, 32767, -32768, gfx::RGB(0, 0, 255));
    } else {
        picFigur.SetBackColor(0);
        picFigur.Cls();
        // The circles scale with the editor's current view: two spans of 65535 give 131070 / 300,
        // about 437.
        const double radius =
            ((FigurScaleXmax - FigurScaleXmin) + static_cast<double>(FigurScaleYmax - FigurScaleYmin)) / 300.0;
        const vb::VBArray<LaserPoint>& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
        for (long i = 1; i <= m; ++i) {
            // The first line starts at entry 0, which serves as a starting position and gets no
            // circle of its own.
            const LaserPoint& vor = punkte(i - 1);
            const LaserPoint& p = punkte(i);
            const int32_t farbe = PfadPaletteFarbe(p.Farbe);
            picFigur.Line(vor.X, vor.Y, p.X, p.Y, farbe);
            picFigur.Circle(p.X, p.Y, radius, farbe);
        }
    }
    // Drawn last so the rings lie over the figure. Both branches above have cleared the picture,
    // so no ring of an earlier marker position remains.
    picFigur.Circle(MarkerX, MarkerY, 500, gfx::RGB(255, 0, 0));
    picFigur.Circle(MarkerX, MarkerY, 600, gfx::RGB(255, 0, 0));
    picFigur.Circle(MarkerX, MarkerY, 900, gfx::RGB(0, 255, 0));
    picFigur.Circle(MarkerX, MarkerY, 1000, gfx::RGB(0, 255, 0));
}

void FrmPfad::picFigur_MouseDown(int Button, int, float X, float Y) {
    if (ErstellenLaeuft || Button != rt::vbLeftButton) return;
    MarkerX = X;
    MarkerY = Y;
    Opt_Figur_Click(0);
}

void FrmPfad::scrFrame_Change() {
    if (ErstellenLaeuft) return;
    // Writes to the edited track itself, not to a copy, so the frame chosen here is the one the
    // rest of the editor sees. The redraw below reads it from there.
    Tracks(EditorSpur).Frame = scrFrame.Value();
    Modul_Global::MarkiertePunkteBereinigen();
    rt::DoEvents();
    Opt_Figur_Click(0);
}

void FrmPfad::scrAbstand_Change() {
    // The box's own Change then writes the same number back to the slider, which raises nothing
    // more, so the two mirrors do not chase each other.
    rt::ResumeNext([&] { txtAbstand.SetText(vb::CStr(static_cast<int64_t>(scrAbstand.Value()))); });
}
void FrmPfad::scrRepeats_Change() {
    rt::ResumeNext([&] { txtRepeats.SetText(vb::CStr(static_cast<int64_t>(scrRepeats.Value()))); });
}
void FrmPfad::txtAbstand_Change() {
    // Text that is no number or lies outside the slider's range is ignored. With a maximum of 12,
    // typing 15 moves the slider to 1 at the first digit and leaves it there at the second.
    if (auto wert = PfadGanzzahlIn(txtAbstand.Text(), scrAbstand.Min(), scrAbstand.Max()))
        rt::ResumeNext([&] { scrAbstand.SetValue(*wert); });
}
void FrmPfad::txtRepeats_Change() {
    if (auto wert = PfadGanzzahlIn(txtRepeats.Text(), scrRepeats.Min(), scrRepeats.Max()))
        rt::ResumeNext([&] { scrRepeats.SetValue(*wert); });
}

void FrmPfad::Command3_Click() {
    if (ErstellenLaeuft) return;
    Hide();
    Unload();
}

// ---- captions, load and unload --------------------------------------------------------------

void FrmPfad::BeschrifteButtons() {
    // In the order of their text numbers; one that cannot be set leaves the others.
    const std::pair<int, std::function<void(const std::string&)>> beschriftungen[] = {
        {645, [this](const std::string& t) { Frame3.SetCaption(t); }},
        {646, [this](const std::string& t) { FrameD.SetCaption(t); }},
        {647, [this](const std::string& t) { FrameA.SetCaption(t); }},
        {648, [this](const std::string& t) { Frame5.SetCaption(t); }},
        {649, [this](const std::string& t) { FrameC.SetCaption(t); }},
        {650, [this](const std::string& t) { FrameE.SetCaption(t); }},
        {651, [this](const std::string& t) { FrameB.SetCaption(t); }},
        {652, [this](const std::string& t) { Frame4.SetCaption(t); }},
        {653, [this](const std::string& t) { Opt_Figur(0).SetCaption(t); }},
        {654, [this](const std::string& t) { Opt_Figur(1).SetCaption(t); }},
        {655, [this](const std::string& t) { optFarbe(0).SetCaption(t); }},
        {656, [this](const std::string& t) { optFarbe(1).SetCaption(t); }},
        {657, [this](const std::string& t) { optAusblenden(0).SetCaption(t); }},
        {658, [this](const std::string& t) { optAusblenden(1).SetCaption(t); }},
        {659, [this](const std::string& t) { optAnfangBlank(0).SetCaption(t); }},
        {660, [this](const std::string& t) { optAnfangBlank(1).SetCaption(t); }},
        {661, [this](const std::string& t) { cmdErstellen.SetCaption(t); }},
        {662, [this](const std::string& t) { Frame1.SetCaption(t); }},
        {663, [this](const std::string& t) { Command1.SetCaption(t); }},
        {664, [this](const std::string& t) { cmdReset.SetCaption(t); }},
        {665, [this](const std::string& t) { cmdGet.SetCaption(t); }},
        {666, [this](const std::string& t) { Blank.SetCaption(t); }},
        {667, [this](const std::string& t) { Command3.SetCaption(t); }},
        {668, [this](const std::string& t) { Frame2.SetCaption(t); }},
        {669, [this](const std::string& t) { Label1.SetCaption(t); }},
        {670, [this](const std::string& t) { Label2.SetCaption(t); }},
        {671, [this](const std::string& t) { Command2.SetCaption(t); }},
        {672, [this](const std::string& t) { cmdWenigerWerte.SetCaption(t); }},
        {673, [this](const std::string& t) { cmdfertig.SetCaption(t); }},
        {1252, [this](const std::string& t) { SetCaption(t); }},
    };
    // Not a structured binding: clang before 16 cannot capture one in a lambda.
    for (const auto& eintrag : beschriftungen) rt::ResumeNext([&] { eintrag.second(PfadText(eintrag.first)); });
}

void FrmPfad::Form_Load() {
    PfadLogZeile("frmPfad *************************************************************frm_Load Aufgerufen");
    BeschrifteButtons();
    rt::DoEvents();
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmPfad");
    // The window may have been left on a later page, so all three frames are set, not just the
    // first.
    Frame1.SetVisible(true);
    Frame2.SetVisible(false);
    Frame3.SetVisible(false);
    MarkerX = 0;
    MarkerY = 0;
    // Empties the path and also sets the drawing scale, so it is needed even when no points are
    // there.
    cmdreset_Click();
    PfadLogZeile("frmPfad  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    rt::DoEvents();
}

void FrmPfad::Form_Unload(int& Cancel) {
    // A run unloads the window itself once it is done.
    if (ErstellenLaeuft) {
        // A value other than 0 keeps the window open.
        Cancel = -1;
        return;
    }
    // Leaves page 3 without a figure chosen and with the chooser hidden, matching each other for
    // the next use.
    Opt_Figur(1).SetValue(true);
    FrameD.SetVisible(false);
    // With IniFileReset set the position is not stored, as saving would put the entry back into
    // the settings.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmPfad");
}
