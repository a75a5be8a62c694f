// Morphing: in-between frames that blend one frame of the edited figure into the next. Each
// point moves in a straight line to the point at the same place in the end frame and its
// colour blends channel by channel; first the frame with fewer points gets more, each new
// point halving the then longest segment, so its drawn shape stays.
//
// Morph takes a start frame A >= 0, an end frame B = A or A + 1 and 0 … 32767 in-between
// frames; other requests are refused with a message before anything changes (a wider span
// would overwrite the frames between A and B). A frame that must grow but has no segment
// long enough to halve grows by a copy of its last point.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/editing/KnopfFreigabe.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

bool cmdMorphBesetzt = false;
bool cmdAutoMorphBesetzt = false;

constexpr long kMorphBalkenGrenze = 32767;
constexpr int32_t kMorphHoechstensZwischenbilder = 32767;
constexpr int kTextMorphUngueltig = 1971;

Figure& MorphFigur() { return Figures(Tracks(EditorSpur).Figur); }

void MorphMelden(const std::string& text) {
    frmStartFenster.HideForMessage();
    rt::MsgBox(text, rt::vbOKOnly);
}

// Half the segment's length, rounded (halves to even).
int32_t HalbeStrecke(const LaserPoint& a, const LaserPoint& b) {
    const double dx = b.X * 0.5 - a.X * 0.5, dy = b.Y * 0.5 - a.Y * 0.5;
    return static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

// One more point: the midpoint of the longest segment (the first of equal ones) with its end
// point's colour and status; with no segment to halve, a copy of the last point (a frame
// without points gets the blanked origin).
void PunktEinfuegen(std::vector<LaserPoint>& p) {
    const long n = static_cast<long>(p.size()) - 1;
    if (n < 1) {
        p.push_back(LaserPoint{0, 0, 0, 3});
        return;
    }
    int32_t beste = 0;
    long pos = 0;
    for (long i = 2; i <= n; ++i) {
        const int32_t s = HalbeStrecke(p[static_cast<std::size_t>(i - 1)], p[static_cast<std::size_t>(i)]);
        if (s > beste) {
            beste = s;
            pos = i;
        }
    }
    if (pos == 0) {
        p.push_back(p.back());
        return;
    }
    const LaserPoint vor = p[static_cast<std::size_t>(pos - 1)];
    LaserPoint neu = p[static_cast<std::size_t>(pos)];
    neu.X = static_cast<int16_t>(std::nearbyint(neu.X * 0.5 + vor.X * 0.5));
    neu.Y = static_cast<int16_t>(std::nearbyint(neu.Y * 0.5 + vor.Y * 0.5));
    p.insert(p.begin() + pos, neu);
}

std::vector<LaserPoint> AlsListe(const FigureFrame& f) {
    std::vector<LaserPoint> p;
    if (!f.Punkte.IsDimensioned()) {
        p.emplace_back();
        return p;
    }
    for (long i = f.Punkte.LBound(); i <= f.Punkte.UBound(); ++i) p.push_back(f.Punkte(i));
    if (p.empty()) p.emplace_back();
    return p;
}

void Zurueckschreiben(FigureFrame& f, const std::vector<LaserPoint>& p) {
    vb::VBArray<LaserPoint> neu(0, static_cast<long>(p.size()) - 1);
    for (std::size_t i = 0; i < p.size(); ++i) neu(static_cast<long>(i)) = p[i];
    f.Punkte = std::move(neu);
}

// Gives the start and end frame the same number of points.
void Angleichen(FigureFrame& fa, FigureFrame& fb) {
    std::vector<LaserPoint> a = AlsListe(fa), b = AlsListe(fb);
    while (a.size() != b.size()) {
        if (b.size() < 2) {
            b.resize(2);
            b[1] = LaserPoint{0, 0, 0, 3};
        }
        if (b.size() < 3) b.push_back(b.back());
        if (a.size() > b.size())
            PunktEinfuegen(b);
        else if (a.size() < b.size())
            PunktEinfuegen(a);
    }
    Zurueckschreiben(fa, a);
    Zurueckschreiben(fb, b);
}

// The three channels of a colour number; a number outside the table counts as black.
void Kanaele(int32_t farbe, double (&v)[3]) {
    const bool drin = farbe >= Farbtabelle.LBound(1) && farbe <= Farbtabelle.UBound(1);
    for (int c = 0; c <= 2; ++c) v[c] = drin ? Farbtabelle(farbe, c) : 0;
}

int16_t Koordinate(double x) { return static_cast<int16_t>(std::nearbyint(std::clamp(x, -32768.0, 32767.0))); }

} // namespace

void FrmHaupt::Morph(int32_t StartFrameNr, int32_t EndFrameNr, int32_t MorphStepps) {
    rt::ErrorTrap trap("Morph", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    trap.Run([&] {
        Figure& figur = MorphFigur();
        const long L0 = figur.Frames.UBound();
        // Frame numbers past the last frame count as the last one.
        const long A = std::min<long>(StartFrameNr, L0);
        const long B = std::min<long>(EndFrameNr, L0);
        const long N = MorphStepps;
        if (StartFrameNr < 0 || B < A || B > A + 1 || N < 0 || N > kMorphHoechstensZwischenbilder) {
            MorphMelden(MessageTable(Sprache, kTextMorphUngueltig));
            return;
        }
        WriteUndo();
        Figure& f = MorphFigur();  // the snapshot may have let events run
        Angleichen(f.Frames(A), f.Frames(B));
        const long nA = f.Frames(A).Punkte.UBound();

        // Room for the in-between frames behind A.
        const long L = f.Frames.UBound();
        f.Frames.ReDimPreserve(f.Frames.LBound(), L + N);
        long B2 = 0;
        auto groesseVonA = [&](long von, long bis) {
            for (long i = von; i <= bis; ++i) f.Frames(i).Punkte.ReDimPreserve(0, nA);
        };
        if (B < L) {
            for (long i = L; i >= B + 1; --i) f.Frames(i + N) = std::move(f.Frames(i));
            groesseVonA(A + 1, B + N);
            B2 = B + N;
        } else {
            groesseVonA(A, L + N);
            B2 = L + N;
        }
        if (B2 != B) f.Frames(B2) = f.Frames(B);

        // Fill: frame A first (its colour numbers become cube numbers), then the in-betweens
        // from it.
        const auto& ende = f.Frames(B2).Punkte;
        for (long i = A; i <= B2 - 1; ++i) {
            const double k = static_cast<double>(i - A);
            auto& ziel = f.Frames(i).Punkte;
            for (long j = 0; j <= nA; ++j) {
                const LaserPoint a = f.Frames(A).Punkte(j);
                const LaserPoint b = ende(j);
                LaserPoint neu;
                neu.X = Koordinate(a.X + 2 * ((b.X * 0.5 - a.X * 0.5) / (N + 1)) * k);
                neu.Y = Koordinate(a.Y + 2 * ((b.Y * 0.5 - a.Y * 0.5) / (N + 1)) * k);
                double va[3], vb[3], v[3];
                Kanaele(a.Farbe, va);
                Kanaele(b.Farbe, vb);
                for (int c = 0; c <= 2; ++c) v[c] = std::max(0.0, va[c] + k * ((vb[c] - va[c]) / (N + 1)));
                neu.Farbe = vb::CLng(Modul_Global::FarbNummerAusRGB(v[0], v[1], v[2]));
                neu.Status = a.Status;
                ziel(j) = neu;
            }
        }

        if (L + N > kMorphBalkenGrenze) {
            MorphMelden("To manny frames in figure !");
            scrFrame.SetMax(static_cast<int>(kMorphBalkenGrenze));
        } else {
            scrFrame.SetMax(static_cast<int>(L + N));
        }
    });
}

void FrmHaupt::cmdMorph_Click() {
    if (cmdMorphBesetzt) return;
    cmdMorphBesetzt = true;
    KnopfFreigabe ende(cmdMorph, cmdMorphBesetzt);
    rt::ErrorTrap trap("cmdMorph_Click", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    trap.Run([&] {
        // An empty answer (or Cancel) ends the command; a text that is no number is told.
        auto frage = [](int text, std::string& antwort) {
            antwort = rt::InputBox(MessageTable(Sprache, text), "", "");
            if (antwort.empty()) return false;
            if (!vb::IsNumeric(antwort)) {
                MorphMelden(MessageTable(Sprache, 66));
                return false;
            }
            return true;
        };
        std::string antwort;
        if (!frage(132, antwort)) return;
        const int32_t A = vb::CLng(vb::Val(antwort));
        if (!frage(133, antwort)) return;
        const int32_t B = vb::CLng(vb::Val(antwort));
        if (B < A) {
            MorphMelden(MessageTable(Sprache, 73));
            return;
        }
        if (!frage(131, antwort)) return;
        const int16_t N = vb::CInt(vb::Val(antwort));
        if (B > MorphFigur().Frames.UBound()) {
            MorphMelden(MessageTable(Sprache, 74));
            return;
        }
        Morph(A, B, N);
        FrameBalkenAktualisieren();
    });
}

namespace {

// However the all-pairs morph is left: the progress window hidden (when it was shown), the
// play loop free, the windows enabled, the box unticked while the flag holds, the flag cleared.
class AutoMorphEnde {
public:
    explicit AutoMorphEnde(FrmHaupt& h) : knopf_(h.cmdAutoMorph, cmdAutoMorphBesetzt) {}
    ~AutoMorphEnde() {
        if (fortschritt) rt::ResumeNext([] { Modul_Global::FortschrittAnzeigen(0, 0, ""); });
        FortschrittAbbruchMoeglich = false;
        EditierenAktiv = false;
        rt::ResumeNext([] { Modul_Global::EnableForms(); });
    }
    bool fortschritt = false;

private:
    KnopfFreigabe knopf_;  // last: unticks and clears the flag after the rest
};

} // namespace

void FrmHaupt::cmdAutoMorph_Click() {
    if (cmdAutoMorphBesetzt) return;
    cmdAutoMorphBesetzt = true;
    AutoMorphEnde ende(*this);
    rt::ErrorTrap trap("cmdAutoMorueh_Click", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    trap.Run([&] {
        Modul_Global::DissableForms();
        const std::string antwort = rt::InputBox(MessageTable(Sprache, 131), "", "");
        if (antwort.empty()) return;
        if (!vb::IsNumeric(antwort)) {
            MorphMelden(MessageTable(Sprache, 66));
            return;
        }
        const double zahl = vb::Val(antwort);
        // Told once here rather than by every pair.
        if (zahl < 0 || std::nearbyint(zahl) > kMorphHoechstensZwischenbilder) {
            MorphMelden(MessageTable(Sprache, kTextMorphUngueltig));
            return;
        }
        const long L = MorphFigur().Frames.UBound();
        // Every pair's morph would take a snapshot: one before them all stands for the
        // command, so one Undo gives back the figure as it was (or, where no undo step can be
        // kept, its unsaved changes are asked about first). A figure of one frame has no pair.
        std::optional<FigurErsetzen> ersetzen;
        if (L >= 1) {
            ersetzen.emplace(Tracks(EditorSpur).Figur, FigurErsetzen::Art::Bearbeiten);
            if (!ersetzen->Weiter()) return;
        }
        EditierenAktiv = true;
        const int32_t N = vb::CLng(zahl);
        FortschrittAbgebrochen = false;
        FortschrittAbbruchMoeglich = true;
        ende.fortschritt = true;
        for (long i = 0; i <= L - 1; ++i) {
            Modul_Global::FortschrittAnzeigen(static_cast<double>(i), static_cast<double>(L), "");
            const long s = i + i * static_cast<long>(N);
            rt::DoEvents();
            long e = s + 1;
            if (FortschrittAbgebrochen) break;
            e = std::min(e, MorphFigur().Frames.UBound());
            Morph(static_cast<int32_t>(s), static_cast<int32_t>(e), N);
            // The snapshot's writer frees the windows and the play loop for its own run;
            // they stay held for the whole command.
            EditierenAktiv = true;
            if (Enabled()) Modul_Global::DissableForms();
        }
        Modul_Global::FortschrittAnzeigen(0, 0, "");
        ende.fortschritt = false;
        FrameBalkenAktualisieren();
    });
}

void FrmHaupt::AutoMorph() {
    rt::ErrorTrap trap("AutoMorph", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    trap.Run([&] {
        const long L = MorphFigur().Frames.UBound();
        for (long i = 0; i <= L - 1; ++i) {
            const long s = i * 21;
            const long e = std::min(s + 1, MorphFigur().Frames.UBound());
            Morph(static_cast<int32_t>(s), static_cast<int32_t>(e), 20);
        }
    });
}
