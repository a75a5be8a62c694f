// Frame timing: parameter 400 of a figure, each frame's duration in units of 1/50 ms (0: no
// timing of its own). The frames-per-second question sets it from a rate, a frame time ("ms")
// or a beat over the whole figure ("bpm"); a right click on its button freezes the frame clock;
// the conversion turns a figure played at a point rate into frames at a fixed rate over the
// length of the loaded show.
//
// Beyond the plain commands: a negative rate, time or beat, and an answer that is no number,
// leave parameter 400 as it was; the conversion counts milliseconds in 32 bits, so real shows
// convert, and refuses a rate that is no number or not above 0, a frame step that rounds to
// 0 ms and more than 32767 new frames with a message before it builds any frame.
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kTextFramesProSekunde = 18;
constexpr int kTextFpsFrage = 141;
constexpr int kTextKeineShow = 764;
constexpr int kTextKeinePunkte = 765;
constexpr int kTextUmgerechnet = 767;
constexpr int kTextPunktrate = 768;
constexpr int kTextFramerate = 769;
constexpr int kTextUmrechnungUnmoeglich = 1879;
constexpr long kZeitParameter = 400;
constexpr int64_t kMaxNeueFrames = 32767;

bool Command1Besetzt = false;

std::string TimingText(int nummer) { return MessageTable(Sprache, nummer); }

// The plain decimal number at the start of `text`: blanks skipped, a sign, digits and one
// decimal point; it stops at the first other character (a decimal comma too). 0 when there
// are no digits.
double TimingZahlVorne(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativ = text[i++] == '-';
    double wert = 0, teiler = 1;
    bool punkt = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !punkt) {
            punkt = true;
        } else if (c >= '0' && c <= '9') {
            if (punkt) {
                teiler *= 10;
                wert += (c - '0') / teiler;
            } else {
                wert = wert * 10 + (c - '0');
            }
        } else {
            break;
        }
    }
    return negativ ? -wert : wert;
}

// Parameter 400 for an answer; nothing when it is to stay as it is (a negative value, a
// result that is no finite number).
std::optional<double> TimingWert(const std::string& antwort, long frames) {
    const std::string klein = vb::LCase(antwort);
    double p400 = 0;
    if (const long pos = vb::InStr(klein, "ms"); pos > 0) {
        const double v = TimingZahlVorne(std::string_view(antwort).substr(0, pos - 1));
        if (v < 0) return std::nullopt;
        p400 = v == 0 ? 0 : v * 50;
    } else if (const long pos2 = vb::InStr(klein, "bpm"); pos2 > 0) {
        const double v = TimingZahlVorne(std::string_view(antwort).substr(0, pos2 - 1));
        if (v < 0) return std::nullopt;
        // One beat lasts the whole figure.
        p400 = v == 0 || frames <= 1 ? 0 : (60000 / v) / frames * 50;
    } else {
        // Error 13 for an answer that is no number: the trap's box, and nothing stored.
        const float v = vb::CSng(antwort);
        if (v < 0) return std::nullopt;
        p400 = v == 0 ? 0 : 50000 / static_cast<double>(v);
    }
    if (!std::isfinite(p400)) return std::nullopt;
    return p400;
}

// However the question ends: the box unticked while the flag still swallows the Click that
// raises, then the flag cleared.
class Command1Ende {
public:
    explicit Command1Ende(FrmHaupt& h) : h_(h) {}
    ~Command1Ende() {
        rt::ResumeNext([this] { h_.Command1.SetValue(rt::vbUnchecked); });
        Command1Besetzt = false;
    }
    Command1Ende(const Command1Ende&) = delete;
    Command1Ende& operator=(const Command1Ende&) = delete;

private:
    FrmHaupt& h_;
};

} // namespace

void FrmHaupt::Command1_Click() {
    if (Command1Besetzt) return;
    Command1Besetzt = true;
    Command1Ende ende(*this);
    rt::ErrorTrap trap("Command1_Click", "frmHaupt");
    trap.Middle(" wurde ausgeloest in Sub Command1_Click (frames pro sekunde) frmHaupt von ")
        .QuietOn({53})
        .CancelRetries()
        .Before([] { frmStartFenster.HideForMessage(); })
        .OnAnswer([this](int a) { Antwortdbl = a; });
    std::string antwort;
    if (!trap.Step([&] {
            const double p400 = Figures(Tracks(EditorSpur).Figur).Params(kZeitParameter);
            const double vorschlag = p400 == 0 ? 0 : 50000 / p400;
            antwort = Modul_Global::TrennzeichenCheck(rt::InputBox(TimingText(kTextFpsFrage), "FPS", vb::CStr(vorschlag)));
        }))
        return;
    if (antwort.empty()) return;
    bool gesetzt = false;
    trap.Step([&] {
        Figure& f = Figures(Tracks(EditorSpur).Figur);
        const long frames = f.Frames.IsDimensioned() ? f.Frames.UBound() + 1 : 0;
        if (const std::optional<double> wert = TimingWert(antwort, frames)) {
            f.Params(kZeitParameter) = *wert;
            gesetzt = true;
        }
    });
    // The frame information shows the rate just set, not the one before the question.
    if (gesetzt) trap.Step([] { Modul_Global::FigurInfoAnzeigen(Tracks(EditorSpur).Figur, Tracks(EditorSpur).Frame); });
}

void FrmHaupt::Command1_MouseUp(int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    if (Button != rt::vbRightButton) return;
    if (Command1.Caption() == TimingText(kTextFramesProSekunde)) {
        AktuellFrameBesetzt = true;
        Command1.SetCaption("Freeze");
    } else {
        AktuellFrameBesetzt = false;
        Command1.SetCaption(TimingText(kTextFramesProSekunde));
    }
}

void FrmHaupt::FigurTimingUmrechnen() {
    // The result takes the working figure's place: one Undo brings it back (or, where no undo
    // step can be kept, its unsaved changes are asked about first).
    FigurErsetzen ersetzen(0, FigurErsetzen::Art::Bearbeiten);
    if (!ersetzen.Weiter()) return;
    const int16_t s = Tracks(EditorSpur).Figur;
    const bool da = Figures.IsDimensioned() && s >= Figures.LBound() && s <= Figures.UBound();
    // The working figure as its own source is taken before New empties it.
    std::optional<Figure> arbeitsfigur;
    if (da && s == 0) arbeitsfigur = Figures(0);
    cmdNeu_Click();
    rt::DoEvents();
    // A track without a valid figure counts as a figure without points.
    static const Figure kLeer{};
    const Figure& S = arbeitsfigur ? *arbeitsfigur : da ? Figures(s) : kLeer;
    const long L = S.Frames.IsDimensioned() ? S.Frames.UBound() : -1;
    auto punkte = [&S](long frame) -> int64_t {
        const auto& p = S.Frames(frame).Punkte;
        return p.IsDimensioned() ? std::max<long>(p.UBound(), 0) : 0;
    };
    int64_t P = 0;
    for (long i = 0; i <= L; ++i) P += punkte(i);
    if (!(ShowLaenge > 0)) {
        rt::MsgBox(TimingText(kTextKeineShow), rt::vbOKOnly);
        return;
    }
    if (P == 0) {
        rt::MsgBox(TimingText(kTextKeinePunkte), rt::vbOKOnly);
        return;
    }
    auto abbrechen = [] { rt::MsgBox(TimingText(kTextUmrechnungUnmoeglich), rt::vbOKOnly); };
    // A rate read by the number conversion (single or double precision); nothing when it is
    // no number, or not above 0.
    auto rate = [](const std::string& antwort, bool einfach) -> std::optional<double> {
        std::optional<double> v;
        rt::ResumeNext([&] { v = einfach ? static_cast<double>(vb::CSng(antwort)) : vb::CDbl(antwort); });
        if (v && !(*v > 0 && std::isfinite(*v))) v.reset();
        return v;
    };

    const auto q0 = static_cast<float>(1000 / (ShowLaenge / static_cast<double>(P)));
    const std::optional<double> q = rate(rt::InputBox(TimingText(kTextPunktrate), "", vb::CStr(q0)), true);
    if (!q) return abbrechen();

    // The start of every source frame at q points per second.
    std::vector<double> start(static_cast<std::size_t>(L) + 1, 0.0);
    int64_t summe = 0;
    for (long i = 1; i <= L; ++i) {
        summe += punkte(i - 1);
        start[static_cast<std::size_t>(i)] = (1000 / *q) * static_cast<double>(summe);
        Modul_Global::FortschrittAnzeigen(static_cast<double>(i), static_cast<double>(L));
    }
    rt::DoEvents();

    const std::optional<double> r = rate(rt::InputBox(TimingText(kTextFramerate), "", "25"), false);
    rt::DoEvents();
    if (!r) return abbrechen();
    const double U = std::nearbyint(ShowLaenge), h = std::nearbyint(1000 / *r);
    if (!(h >= 1) || U > INT32_MAX || std::floor(U / h) > kMaxNeueFrames) return abbrechen();
    const auto laenge = static_cast<int32_t>(U), abstand = static_cast<int32_t>(h);

    Figure& W = Figures(0);
    long m = 0, o = 0, n = -1;
    for (int32_t t = 0; t <= laenge; t += abstand) {
        for (long j = o; j <= L; ++j) {
            if (start[static_cast<std::size_t>(j)] <= t) {
                m = j;
            } else {
                o = std::max(j - 1, 0L);
                break;
            }
        }
        ++n;
        W.Frames.ReDimPreserve(0, n);
        W.Frames(n) = S.Frames(m);
        Modul_Global::FortschrittAnzeigen(t, ShowLaenge);
        if (t > INT32_MAX - abstand) break;
    }
    rt::DoEvents();
    W.Params = S.Params;
    W.Params(kZeitParameter) = 50000 / *r;
    Modul_Global::FortschrittAnzeigen(1, 1);
    BildMalen(EditorSpur, false);
    scrFrame.SetMax(static_cast<int>(n));
    rt::MsgBox(TimingText(kTextUmgerechnet), rt::vbOKOnly);
}
