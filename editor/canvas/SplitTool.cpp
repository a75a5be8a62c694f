// The split tool: a new corner before each marked point (index 2 and up), at the release
// position, in the selected colour with the Status of the point it precedes. The press marks
// the points under the pointer when nothing is marked; the left drag previews the two new
// segments; any release inserts and clears the marks. In background editing it does nothing.
#include "editor/canvas/DrawingTools.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <vector>

namespace {

constexpr long kTeilenHoechstePunkte = 32767;
constexpr int kTextTeilenRahmenVoll = 1952;

long TeilenMarkiertAnzahl() { return MarkiertePunkte.UBound() >= 0 ? MarkiertePunkte(0) : 0; }

// A marked index that gets a point in front of it: 2 or more, and inside the frame (marks
// beyond the frame, left by a shorter frame, are passed over).
bool TeilenQualifiziert(long m, long n) { return m >= 2 && m <= n; }

} // namespace

void FrmHaupt::picFigur_Down_optTeilen(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund || TeilenMarkiertAnzahl() >= 1) return;
    FangquadratSetzen(X, Y);
    BildMalen(EditorSpur, false);
    FangquadratZeigen();
    PunkteMarkieren(0);
}

void FrmHaupt::picFigur_Move_optTeilen(int& Button, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund || Button != rt::vbLeftButton) return;
    TrackState& spur = Tracks(EditorSpur);
    const long n = Funktion_Punktzahl(spur.Figur, spur.Frame);
    // Each entry's lines replace the one before: only the last qualifying entry's stay, so
    // the frame is redrawn once for it.
    long letzter = 0;
    for (long i = 1; i <= TeilenMarkiertAnzahl(); ++i)
        if (TeilenQualifiziert(MarkiertePunkte(i), n)) letzter = MarkiertePunkte(i);
    if (letzter == 0) return;
    BildMalen(EditorSpur, false);
    const auto& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
    const int32_t weiss = gfx::RGB(255, 255, 255);
    picFigur.Line(punkte(letzter - 1).X, punkte(letzter - 1).Y, X, Y, weiss);
    picFigur.Line(punkte(letzter).X, punkte(letzter).Y, X, Y, weiss);
}

void FrmHaupt::picFigur_Up_optTeilen(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    TrackState& spur = Tracks(EditorSpur);
    const long n = Funktion_Punktzahl(spur.Figur, spur.Frame);
    auto& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
    // Each entry follows its own point while earlier insertions push it on, so every
    // qualifying entry puts one new point right before the point it named at the release.
    std::vector<long> davor(static_cast<std::size_t>(n + 1), 0);
    long neu = 0;
    for (long i = 1; i <= TeilenMarkiertAnzahl(); ++i) {
        const long m = MarkiertePunkte(i);
        if (!TeilenQualifiziert(m, n)) continue;
        ++davor[static_cast<std::size_t>(m)];
        ++neu;
    }
    if (neu > 0 && n + neu > kTeilenHoechstePunkte) {
        // Refused whole: a frame counts its points in 16 bits.
        frmStartFenster.HideForMessage();
        rt::MsgBox(MessageTable(Sprache, kTextTeilenRahmenVoll), rt::vbOKOnly);
    } else if (neu > 0) {
        const int16_t x = vb::CInt(X), y = vb::CInt(Y);
        const int32_t farbe = AktuelleFarbnummer();
        const long unten = punkte.LBound();
        punkte.ReDimPreserve(unten, n + neu);
        // From the end down, so every point moves only once.
        long ziel = n + neu;
        for (long k = n; k >= 1 && ziel > k; --k) {
            const LaserPoint alt = punkte(k);
            punkte(ziel--) = alt;
            for (long j = 0; j < davor[static_cast<std::size_t>(k)]; ++j)
                punkte(ziel--) = LaserPoint{x, y, farbe, alt.Status};
        }
    }
    Modul_Global::MarkierungAufheben();
}
