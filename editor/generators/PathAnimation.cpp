// The path animation ("Erstellen" on the path tool's page 3): r copies of the edited frame, or
// r single dots (the snake), a path points apart along the path, one path point further each
// frame, written into the working figure, which the edited track then shows.
#include "editor/canvas/PointSelection.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/generators/QDB_Import_Export.h"
#include "editor/generators/frmPfad.h"
#include "editor/library/frmIcons.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Refusals of a run, texts of our own.
constexpr int kZuVieleBilder = 1969;        // a·r or the last frame number beyond 32767
constexpr int kZuVielePunkteProBild = 1876;  // r copies of the source frame beyond 32767 points

// The three channels of a colour number; black for a number the table does not hold.
std::array<double, 3> PfadKanaele(long farbe) {
    if (!Farbtabelle.IsDimensioned() || farbe < Farbtabelle.LBound(1) || farbe > Farbtabelle.UBound(1))
        return {0, 0, 0};
    return {Farbtabelle(farbe, 0), Farbtabelle(farbe, 1), Farbtabelle(farbe, 2)};
}

double PfadAufLeinwand(double v) { return std::clamp(v, -32768.0, 32767.0); }

// Clears the running flag however the run ends.
struct PfadLaufFlag {
    bool& flag;
    explicit PfadLaufFlag(bool& f) : flag(f) { flag = true; }
    ~PfadLaufFlag() { flag = false; }
};

} // namespace

std::optional<int> FrmPfad::ErstellenVerweigert(long n, long a, long r, long m) {
    if (n < 2) return 608;
    const long P = a * r;
    if (a < 1 || r < 1 || P > 32767) return kZuVieleBilder;
    if (n + P - 1 > 32767) return kZuVieleBilder;
    if (m * r > QDB_Import_Export::kMaxPunkteProFrame) return kZuVielePunkteProBild;
    return std::nullopt;
}

void FrmPfad::cmdErstellen_Click() {
    if (ErstellenLaeuft) return;

    // The inputs, read once.
    const std::vector<PfadPunkt> pfad = PfadPunkte;
    const long n = static_cast<long>(pfad.size());
    const bool figurQuelle = Opt_Figur.Exists(0) && Opt_Figur(0).Value();
    const long a = scrAbstand.Value();
    const long r = scrRepeats.Value();
    const bool ausblenden = optAusblenden(0).Value();
    const bool endenGeblankt = optAnfangBlank(0).Value();
    const bool farbeVomPfad = optFarbe(0).Value();
    const double marker[2] = {MarkerX, MarkerY};
    long quellPunkte = 0;
    if (figurQuelle) {
        TrackState& spur = Tracks(EditorSpur);
        quellPunkte = frmHaupt.Funktion_Punktzahl(spur.Figur, spur.Frame);
    }
    // A run beyond what frame numbers and point indices reach is refused before anything changes.
    if (std::optional<int> text = ErstellenVerweigert(n, a, r, quellPunkte)) {
        rt::MsgBox(MessageTable(Sprache, *text), rt::vbOKOnly);
        return;
    }
    // The animation takes the working figure's place: its unsaved changes are asked about
    // first, and one Undo brings it back. Cancelled, the window stays as it is.
    FigurErsetzen ersetzen(0, FigurErsetzen::Art::Ersetzen);
    if (!ersetzen.Weiter()) return;
    PfadLaufFlag lauf(ErstellenLaeuft);

    // Preparation: the working figure keeps frame 0 with its placeholder alone.
    Figure& arbeit = Figures(0);
    arbeit.Frames.ReDimPreserve(0);
    arbeit.Frames(0).Punkte.ReDimPreserve(0);
    arbeit.Params(398) = 1.0;
    frmHaupt.scrFrame.SetValue(0);
    frmHaupt.scrFrame.SetMax(0);

    const long P = a * r;
    const long F = n + P;
    long hauptFarbe = 0;
    if (!figurQuelle) rt::ResumeNext([&] { hauptFarbe = vb::CLng(frmHaupt.Farbe); });

    std::vector<LaserPoint> quelle;
    std::vector<LaserPoint> kopie;
    for (long f = 0; f <= F - 1; ++f) {
        Modul_Global::FortschrittAnzeigen(static_cast<double>(f + 1), static_cast<double>(F),
                                          figurQuelle ? "" : "Pfad erstellen");
        for (long q = 0; q <= r - 1; ++q) {
            const long i = f - q * a;
            const PfadPunkt& ort = pfad[static_cast<std::size_t>(std::clamp(i, 1L, n) - 1)];
            const double dx = ort.X - marker[0];
            const double dy = ort.Y - marker[1];
            const double w = 1.0 - static_cast<double>(q * a) / static_cast<double>(P);
            const bool geblankt = endenGeblankt && (i < 1 || i >= n);
            auto kanaele = [&](long farbe) {
                std::array<double, 3> k = PfadKanaele(farbe);
                for (double& c : k) {
                    if (ausblenden) c = std::floor(c * w);
                    if (geblankt) c = 0;
                }
                return k;
            };

            if (figurQuelle) {
                // The source as it is now: the main window stays live during the run.
                TrackState& spur = Tracks(EditorSpur);
                const long m = frmHaupt.Funktion_Punktzahl(spur.Figur, spur.Frame);
                quelle.clear();
                if (m >= 1) {
                    const vb::VBArray<LaserPoint>& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
                    for (long p = 1; p <= m; ++p) quelle.push_back(punkte(p));
                }
                kopie.clear();
                for (const LaserPoint& p : quelle) {
                    LaserPoint neu;
                    neu.X = static_cast<int16_t>(std::nearbyint(PfadAufLeinwand(p.X + dx)));
                    neu.Y = static_cast<int16_t>(std::nearbyint(PfadAufLeinwand(p.Y + dy)));
                    const std::array<double, 3> k = kanaele(p.Farbe);
                    neu.Farbe = static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(k[0], k[1], k[2]));
                    neu.Status = p.Status;
                    kopie.push_back(neu);
                    rt::DoEvents();
                }
                if (kopie.empty()) continue;
                // The copy goes to the end of frame f in one step, creating the frames before it.
                vb::VBArray<FigureFrame>& frames = Figures(0).Frames;
                for (long k = frames.UBound() + 1; k <= f; ++k) {
                    frames.ReDimPreserve(k);
                    frames(k).Punkte.ReDim(0, 0);
                }
                vb::VBArray<LaserPoint>& ziel = frames(f).Punkte;
                const long alt = ziel.UBound();
                // A source swapped for a larger one during the run stops at the frame's limit.
                const long platz = std::max(0L, QDB_Import_Export::kMaxPunkteProFrame - alt);
                const long dazu = std::min(static_cast<long>(kopie.size()), platz);
                if (dazu == 0) continue;
                ziel.ReDimPreserve(alt + dazu);
                for (long k = 0; k < dazu; ++k) ziel(alt + 1 + k) = kopie[static_cast<std::size_t>(k)];
            } else {
                const int16_t x = static_cast<int16_t>(std::floor(PfadAufLeinwand(dx)));
                const int16_t y = static_cast<int16_t>(std::floor(PfadAufLeinwand(dy)));
                long c = hauptFarbe;
                if (farbeVomPfad) {
                    c = 0;
                    if (i >= 1 && i <= n - 1) c = ort.Farbe == 0 ? 4094 : ort.Farbe;
                }
                const std::array<double, 3> k = kanaele(c);
                auto byte = [](double v) { return static_cast<int32_t>(std::clamp(std::lround(v), 0L, 255L)); };
                const int32_t rgb = byte(k[0]) + 256 * byte(k[1]) + 65536 * byte(k[2]);
                rt::DoEvents();
                QDB_Import_Export::PunktAnhaengen(x, y, rgb, static_cast<int16_t>(f), true, true);
            }
        }
    }

    // Finish: the edited track shows the new figure from its first frame.
    Modul_Global::FortschrittAnzeigen(0, 0, "");
    Tracks(EditorSpur).Figur = 0;
    Tracks(EditorSpur).Frame = 0;
    Modul_Global::MarkierungAufheben();
    SpurFramePosition(EditorSpur) = 0;
    Figures(0).Params(400) = 2000.0;
    frmHaupt.FrameBalkenAktualisieren();
    frmHaupt.BildMalen(EditorSpur, false);
    frmIcons.Refresch_Icon(0, 0);
    rt::DoEvents();
    ErstellenLaeuft = false;
    Hide();
    Unload();
}
