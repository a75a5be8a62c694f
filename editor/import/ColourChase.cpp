// The colour chase run behind the chase window's execute button: the listed points of the
// source (the figure of the edited track) are found, or made equal in number over all frames;
// the working figure is cleared and filled with copies of source frames; then the colours of
// the listed points turn one list position per frame.
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/generators/KleisterGemeinsamerVielfacher.h"
#include "editor/import/ColourChase.h"
#include "editor/import/frmFarbenDurchschieben.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <cmath>

namespace Farbdurchlauf {

void Schritte::Fehler(const vb::VbError& e) {
    rt::ErrorTrap trap("cmdAusführen_Click"_cp, "frmFarbenDurchschieben");
    trap.Middle(" wurde ausgeloest in SFenster frmFarbenDurchschieben, Modul cmdAusfrühren_Click"_cp);
    rt::Err().Set(e);
    if (rt::MsgBox(trap.Message(e), rt::vbRetryCancel) == rt::vbCancel) throw LaufAbgebrochen{};
}

namespace {

// The frame count of a run over all frames: F when L = F, else the least common multiple;
// 0 when that would drop a prime factor above 997.
double ChaseFrameZahl(long L, long F) {
    if (L == F) return static_cast<double>(F);
    vb::VBArray<double> werte(0, 1);
    werte(0) = static_cast<double>(L);
    werte(1) = static_cast<double>(F);
    const double n = KleisterGemeinsamerVielfacher::KGVBerechnen(werte);
    // What is left in each element are its factors above 997, which the result lacks.
    if (std::fabs(werte(0)) != 1 || std::fabs(werte(1)) != 1) return 0;
    return n;
}

long ListenLaenge(const vb::VBArray<LaserPoint>& punkte, bool auchBlanking) {
    return auchBlanking ? static_cast<long>(punkte.Count()) : static_cast<long>(SichtbarePunkte(punkte).size());
}

} // namespace

Plan Planen(const Figure& quelle, long frame, bool alleFrames, bool auchBlanking) {
    Plan plan;
    if (!alleFrames) {
        plan.L = ListenLaenge(quelle.Frames(frame).Punkte, auchBlanking);
        plan.N = plan.L;
    } else {
        // The equalisation brings every frame to the fullest frame's count.
        for (long f = 0; f <= quelle.Frames.UBound(); ++f)
            plan.L = std::max(plan.L, ListenLaenge(quelle.Frames(f).Punkte, auchBlanking));
        if (plan.L == 0) {
            plan.ergebnis = Pruefung::KeinPunkt;
            return plan;
        }
        const double n = ChaseFrameZahl(plan.L, quelle.Frames.UBound() + 1);
        if (n == 0) {
            plan.ergebnis = Pruefung::PrimfaktorUeber997;
            return plan;
        }
        plan.N = n > kMaxErgebnisFrames ? kMaxErgebnisFrames + 1 : static_cast<long>(n);
    }
    if (plan.L == 0)
        plan.ergebnis = Pruefung::KeinPunkt;
    else if (plan.N > kMaxErgebnisFrames)
        plan.ergebnis = Pruefung::ZuVieleFrames;
    return plan;
}

} // namespace Farbdurchlauf

using namespace Farbdurchlauf;

void FrmFarbenDurchschieben::cmdAusfuehren_Click() {
    if (laufAktiv_) return;
    int16_t quellFigur = Tracks(EditorSpur).Figur;
    int32_t quellFrame = Tracks(EditorSpur).Frame;
    // Clearing the working figure would empty the source when the working figure is edited.
    if (quellFigur == 0 || quellFigur < Figures.LBound() || quellFigur > Figures.UBound()) {
        rt::MsgBox(MessageTable(Sprache, 1043), rt::vbOKOnly);
        return;
    }
    quellFrame = std::clamp<int32_t>(quellFrame, 0, static_cast<int32_t>(Figures(quellFigur).Frames.UBound()));

    Plan plan;
    if (auto fehler = rt::Guard([&] {
            plan = Planen(Figures(quellFigur), quellFrame, optAlleFrames.Value() == rt::vbChecked,
                          optAuchBlanking.Value() == rt::vbChecked);
        })) {
        // Nothing has changed yet; either answer ends the run.
        Schritte schritt;
        try {
            schritt([&] { throw *fehler; });
        } catch (const LaufAbgebrochen&) {
        }
        return;
    }
    switch (plan.ergebnis) {
    case Pruefung::KeinPunkt: rt::MsgBox(MessageTable(Sprache, 1975), rt::vbOKOnly); return;
    case Pruefung::PrimfaktorUeber997: rt::MsgBox(MessageTable(Sprache, 1888), rt::vbOKOnly); return;
    case Pruefung::ZuVieleFrames: rt::MsgBox(MessageTable(Sprache, 1976), rt::vbOKOnly); return;
    case Pruefung::Ausfuehrbar: break;
    }

    // The chase takes the working figure's place: one Undo brings it back (or, where no undo
    // step can be kept, its unsaved changes are asked about first). A save there may have read
    // the library anew: the source is the entry the track shows.
    FigurErsetzen ersetzen(0, FigurErsetzen::Art::Bearbeiten);
    if (!ersetzen.Weiter()) return;
    quellFigur = Tracks(EditorSpur).Figur;
    if (quellFigur == 0 || quellFigur < Figures.LBound() || quellFigur > Figures.UBound()) return;
    quellFrame = std::clamp<int32_t>(Tracks(EditorSpur).Frame, 0, static_cast<int32_t>(Figures(quellFigur).Frames.UBound()));

    laufAktiv_ = true;
    Sperren(true);
    struct LaufEnde {
        FrmFarbenDurchschieben& w;
        ~LaufEnde() {
            w.laufAktiv_ = false;
            w.Sperren(false);
        }
    } laufEnde{*this};

    Modul_Global::DissableForms();
    bool fertig = true;
    try {
        fertig = FarbenDurchschieben(quellFigur, quellFrame);
    } catch (const LaufAbgebrochen&) {
        // Cancel ends as a finished run does; what was built so far stays.
    }
    // The equalisation's message ended the run: it enabled the main windows, the window stays.
    if (!fertig) return;
    rt::ResumeNext([] { Modul_Global::EnableForms(); });
    rt::ResumeNext([this] { Hide(); });
    rt::ResumeNext([] {
        int16_t null = 0;
        frmIcons.picIcon_Pseudo_Click(null);
    });
}

bool FrmFarbenDurchschieben::FarbenDurchschieben(int16_t QuellFigur, int32_t QuellFrame) {
    Schritte schritt;
    const bool alleFrames = optAlleFrames.Value() == rt::vbChecked;
    const bool auchBlanking = optAuchBlanking.Value() == rt::vbChecked;
    auto quelle = [QuellFigur]() -> Figure& { return Figures(QuellFigur); };
    auto alleDesFrames = [&](IndexTabelle& tabelle) {
        tabelle.assign(1, {});
        schritt([&] {
            const auto& punkte = quelle().Frames(QuellFrame).Punkte;
            for (long i = punkte.LBound(); i <= punkte.UBound(); ++i) tabelle[0].push_back(static_cast<int32_t>(i));
        });
    };

    // Index table.
    IndexTabelle tabelle;
    if (!alleFrames) {
        if (auchBlanking) {
            alleDesFrames(tabelle);
        } else {
            tabelle.assign(1, {});
            schritt([&] { tabelle[0] = SichtbarePunkte(quelle().Frames(QuellFrame).Punkte); });
        }
    } else if (!auchBlanking) {
        if (!SichtbareAngleichen(quelle(), tabelle, schritt)) return false;
    } else {
        AllePunkteAngleichen(quelle(), schritt);
        alleDesFrames(tabelle);
    }

    // L is the table's last column; a row shorter than that (only after a skipped step) lists
    // point 0 in its empty cells.
    std::size_t L = 0;
    for (const auto& zeile : tabelle) L = std::max(L, zeile.size());
    for (auto& zeile : tabelle) zeile.resize(L, 0);
    const std::size_t R = tabelle.size();

    schritt([] { frmHaupt.cmdNeu_Click(); });

    // Result frames, with all frames read again. The planned count holds unless a skipped
    // step left another L; a count the plan would have refused then ends the run.
    const bool alleFramesErgebnis = optAlleFrames.Value() == rt::vbChecked;
    const long F = static_cast<long>(quelle().Frames.UBound()) + 1;
    double n = static_cast<double>(L);
    if (alleFramesErgebnis) n = L == 0 ? 0 : ChaseFrameZahl(static_cast<long>(L), F);
    if (n < 1 || n > kMaxErgebnisFrames) {
        schritt([] { vb::Raise(vb::ErrOverflow); });
        throw LaufAbgebrochen{};
    }
    const long N = static_cast<long>(n);
    schritt([&] { Figures(0).Frames.ReDim(0, N - 1); });
    if (!alleFramesErgebnis) {
        for (long k = 0; k < N; ++k) schritt([&] { Figures(0).Frames(k) = quelle().Frames(QuellFrame); });
    } else {
        for (long k = 0; k < N / F; ++k)
            for (long j = 0; j < F; ++j) schritt([&] { Figures(0).Frames(k * F + j) = quelle().Frames(j); });
    }

    // The table's row for result frame f is row f mod R: every block of R rows repeats it.
    const long bloecke = N / static_cast<long>(R);
    for (long k = 0; k < bloecke; ++k) Modul_Global::FortschrittAnzeigen(k, bloecke - 1, "");
    rt::DoEvents();

    // The chase.
    const bool ansteigend = checkAnsteigendePunktzahl.Value() == rt::vbChecked;
    for (long f = 1; f < N; ++f) {
        const auto& vorher = tabelle[static_cast<std::size_t>(f - 1) % R];
        const auto& jetzt = tabelle[static_cast<std::size_t>(f) % R];
        auto farbe = [](long frame, int32_t punkt) -> int32_t& { return Figures(0).Frames(frame).Punkte(punkt).Farbe; };
        if (L > 0) {
            if (ansteigend) {
                for (std::size_t i = 2; i <= L; ++i) schritt([&] { farbe(f, jetzt[i - 1]) = farbe(f - 1, vorher[i - 2]); });
                schritt([&] { farbe(f, jetzt[0]) = farbe(f - 1, vorher[L - 1]); });
            } else {
                for (std::size_t i = L - 1; i >= 1; --i) schritt([&] { farbe(f, jetzt[i - 1]) = farbe(f - 1, vorher[i]); });
                schritt([&] { farbe(f, jetzt[L - 1]) = farbe(f - 1, vorher[0]); });
            }
        }
        Modul_Global::FortschrittAnzeigen(f, N - 1, "");
        rt::DoEvents();
    }
    return true;
}
