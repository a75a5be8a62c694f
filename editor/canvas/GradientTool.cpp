// The colour gradient: long segments of a frame get evenly spaced new points whose colours run
// from the start point's colour to the end point's, on one frame or every frame of the figure.
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <vector>

namespace {

constexpr long kVerlaufPunktGrenze = 32767;
constexpr int kTextVerlaufZuVielePunkte = 1952;
constexpr int kTextVerlaufAbstand = 1055;

} // namespace

// Walks the segments from point i - 1 to point i and splits a qualifying one by inserting at i.
// Without marks every segment is a candidate. A failing conversion of Abstand raises into the
// caller's trap step.
void FrmHaupt::Farbverlauf(int16_t& FigurNr, int32_t& FrameNr, const std::string& Abstand) {
    std::vector<int16_t> gemerkt;
    const bool merken = MarkiertePunkte.UBound() >= 0 && MarkiertePunkte(0) >= 1;
    if (merken)
        for (long k = 0; k <= MarkiertePunkte(0); ++k) gemerkt.push_back(MarkiertePunkte(k));
    // The marked list holds its old indices again however the frame ends.
    struct Zurueck {
        // A reference, so gemerkt has to be declared before this object and thus be destroyed
        // after it.
        const std::vector<int16_t>& liste;
        bool aktiv;
        ~Zurueck() {
            if (!aktiv) return;
            MarkiertePunkte.ReDim(0, static_cast<long>(liste.size()) - 1);
            for (std::size_t k = 0; k < liste.size(); ++k) MarkiertePunkte(static_cast<long>(k)) = liste[k];
        }
    } zurueck{gemerkt, merken};

    const double abstand = vb::CDbl(Abstand);
    auto& punkte = Figures(FigurNr).Frames(FrameNr).Punkte;
    long start = 2;
    for (bool nochmal = true; nochmal;) {
        nochmal = false;
        for (long i = start; i <= punkte.UBound(); ++i) {
            const long markiert = MarkiertePunkte.UBound() >= 0 ? MarkiertePunkte(0) : 0;
            if (markiert > 0) {
                int treffer = 0;
                for (long m = 1; m <= markiert; ++m)
                    if (MarkiertePunkte(m) == i || MarkiertePunkte(m) == i - 1) ++treffer;
                // Both ends must be marked: with 3, 4 and 7 in the list, i = 4 scores two hits,
                // while i = 5 and i = 7 score one.
                if (treffer != 2) continue;
            }
            const LaserPoint P = punkte(i - 1), Q = punkte(i);
            const double dx = static_cast<double>(P.X) - Q.X, dy = static_cast<double>(P.Y) - Q.Y;
            const double L = std::sqrt(dx * dx + dy * dy);
            // Floating-point division would not raise by itself; it would give infinity or NaN,
            // unusable as a point count.
            if (abstand == 0) vb::Raise(L == 0 ? vb::ErrOverflow : vb::ErrDivisionByZero);
            // Halves round to even: at spacing 500 a length of 700 gives 1 and is left alone, 1250
            // gives 2.
            const double n = std::nearbyint(L / abstand);
            if (n <= 1) {
                rt::DoEvents();
                continue;
            }
            const double sx = dx / n, sy = dy / n;
            const double R1 = Farbtabelle(P.Farbe, 0), G1 = Farbtabelle(P.Farbe, 1), B1 = Farbtabelle(P.Farbe, 2);
            const double sr = (R1 - Farbtabelle(Q.Farbe, 0)) / n, sg = (G1 - Farbtabelle(Q.Farbe, 1)) / n,
                         sb = (B1 - Farbtabelle(Q.Farbe, 2)) / n;
            // Counting down while inserting at the same i leaves the points in order from P to Q.
            // With n = 3 and red falling from 255 to 0, sr is 85: k = 3 lands on Q with red 0, k =
            // 2 gives 85, k = 1 gives 170.
            for (long k = static_cast<long>(n); k >= 1; --k) {
                const double x = P.X - sx * k, y = P.Y - sy * k;
                const uint8_t r = vb::CByte(R1 - sr * k), g = vb::CByte(G1 - sg * k), b = vb::CByte(B1 - sb * k);
                // A frame's point count is a 16-bit number: the gradient stops there, the
                // points inserted so far stay.
                if (punkte.UBound() + 1 > kVerlaufPunktGrenze) {
                    frmStartFenster.HideForMessage();
                    rt::MsgBox(MessageTable(Sprache, kTextVerlaufZuVielePunkte), rt::vbOKOnly);
                    return;
                }
                const LaserPoint neu{vb::CInt(x), vb::CInt(y),
                                     static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(r, g, b)), 4};
                const long letzter = punkte.UBound();
                punkte.ReDimPreserve(punkte.LBound(), letzter + 1);
                // Marks from i on move up with their points, so Q stays marked for the next
                // segment and the new points stay unmarked.
                if (MarkiertePunkte.UBound() >= 0)
                    for (long m = 1; m <= MarkiertePunkte(0); ++m)
                        if (MarkiertePunkte(m) >= i) MarkiertePunkte(m) = static_cast<int16_t>(MarkiertePunkte(m) + 1);
                // From the top down, or a copy would overwrite a point not yet moved.
                for (long j = letzter; j >= i; --j) punkte(j + 1) = punkte(j);
                punkte(i) = neu;
            }
            // Q now sits at i + n. The segment tested first there, from the k = n point to Q, has
            // no length and is skipped.
            start = i + static_cast<long>(n);
            nochmal = true;
            break;
        }
    }
}

void FrmHaupt::mnhFarbverlauf_Click() {
    rt::ErrorTrap trap("mnhFarbverlauf", "frmHaupt");
    trap.CancelRetries();
    std::string abstand;
    if (!trap.Step([&] { abstand = rt::InputBox(MessageTable(Sprache, kTextVerlaufAbstand), "", "500"); })) return;
    if (abstand.empty() || !vb::IsNumeric(abstand)) return;
    int16_t figur = Tracks(EditorSpur).Figur;
    int32_t frame = Tracks(EditorSpur).Frame;
    const long letzter = Figures(figur).Frames.UBound();
    if (letzter > 0) {
        int antwort = 0;
        if (!trap.Step([&] { antwort = rt::MsgBox(MessageTable(Sprache, 1648), rt::vbYesNo); })) return;
        // Farbverlauf calls DoEvents, which lets input in between segments; the forms stay
        // disabled until the run is over.
        trap.Step([] { Modul_Global::DissableForms(); });
        if (antwort == rt::vbYes) {
            // Each frame is its own step with the result ignored, so a failing frame holds up
            // neither the next ones nor EnableForms.
            for (int32_t f = 0; f <= letzter; ++f) trap.Step([&] { Farbverlauf(figur, f, abstand); });
        } else {
            // Rounded to a whole number, half to even (2.5 becomes 2); the run over every frame
            // passes the text as typed.
            trap.Step([&] { Farbverlauf(figur, frame, vb::CStr(vb::CInt(vb::CDbl(abstand)))); });
        }
        trap.Step([] { Modul_Global::EnableForms(); });
    } else {
        trap.Step([&] { Farbverlauf(figur, frame, vb::CStr(vb::CInt(vb::CDbl(abstand)))); });
    }
    trap.Step([&] { BildMalen(EditorSpur, false); });
}
