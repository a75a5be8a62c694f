// Marking events on the timeline: by rectangle, all at once, the re-marking of freshly
// inserted events, clearing, and the mark indicator; and the cursor-time search that puts
// every lane into its state at the cursor before the timeline plays.
#include "editor/core/Globals.h"
#include "editor/live/TrackEvents.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/OutputClock.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/Sequence.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Appends the indices to MarkierteEvents in one step.
void MarkierteAnhaengen(const std::vector<long>& neu) {
    if (neu.empty()) return;
    const long alt = MarkierteEvents.UBound();
    MarkierteEvents.ReDimPreserve(0, alt + static_cast<long>(neu.size()));
    for (std::size_t k = 0; k < neu.size(); ++k) MarkierteEvents(alt + 1 + static_cast<long>(k)) = static_cast<double>(neu[k]);
}

} // namespace

void FrmSequenzer::Markierungsanzeige(bool Markiert) { optHand.SetBackColor(Markiert ? gfx::RGB(255, 0, 0) : gfx::RGB(255, 255, 255)); }

void FrmSequenzer::EventsMarkieren(double& X1, double& Y1, double& X2, double& Y2, const std::string& Ss) {
    rt::ErrorTrap trap("EventsMarkieren", "frmSequenzer");
    trap.Short(" in sub Eventsmarkieren in formSequenzer");
    if (SpurHoehe == 0) trap.Step([&] { AusgabeNeuMalen(); });
    bool hinzufuegen = false;
    trap.Step([&] { hinzufuegen = !Ss.empty() && vb::CByte(vb::Val(Ss)) != 0; });
    if (Y1 > Y2) std::swap(Y1, Y2);
    if (X1 > X2) std::swap(X1, X2);
    if (!hinzufuegen) {
        MarkierungZuruecksetzen(true);
        Markierungsanzeige(false);
    }
    if (SpurHoehe == 0) return;
    const double versatz = static_cast<double>(SpurenProAusgabe) * AngezeigteAusgabe;
    // Only the shown output's lanes: a rectangle reaching below its lowest or above its highest
    // lane (a shifted view) marks nothing of the neighbouring outputs, which are not drawn.
    const double erste = std::max(std::floor(Y1 / SpurHoehe) + 1, 1.0) + versatz;
    const double letzte = std::min(std::floor(Y2 / SpurHoehe) + 1, static_cast<double>(SpurenProAusgabe)) + versatz;
    // Grouped by lane, lowest first, in list order within a lane: a stable sort by lane of
    // the events in the rectangle (a lane range of any size costs one pass).
    std::vector<long> neu;
    trap.Step([&] {
        for (long i = 1; i <= Sequence.UBound(); ++i) {
            const SequenceEvent& e = Sequence(i);
            if (e.Spur >= erste && e.Spur <= letzte && X1 < e.StartZeit && e.StartZeit < X2) neu.push_back(i);
        }
        std::stable_sort(neu.begin(), neu.end(), [](long a, long b) { return Sequence(a).Spur < Sequence(b).Spur; });
    });
    if (neu.empty()) return;
    trap.Step([&] { MarkierteAnhaengen(neu); });
    Markierungsanzeige(true);
}

void FrmSequenzer::MarkierungZuruecksetzen(bool SequenzerfensterNichtNeuzeichnen) {
    rt::ErrorTrap trap("MarkierungZuruecksetzen", "frmSequenzer");
    trap.Short(" in sub MarkierungZuruecksetzen in  formSequenzer").Before([] { frmStartFenster.HideForMessage(); });
    if (MarkierteEvents.UBound() == 0) return;
    trap.Step([] { MarkierteEvents.ReDim(0, 0); });
    trap.Step([&] { Markierungsanzeige(false); });
    if (!SequenzerfensterNichtNeuzeichnen) trap.Step([&] { TimeLineNeuZeinchen(); });
}

void FrmSequenzer::mnuAlleEventsMarkieren_Click() {
    const long n = Sequence.UBound();
    MarkierteEvents.ReDim(0, n);
    for (long i = 0; i <= n; ++i) MarkierteEvents(i) = static_cast<double>(i);
    Markierungsanzeige(true);
    AusgabeNeuMalen();
}

void FrmSequenzer::EventsNeuMarkieren() {
    MarkierungZuruecksetzen(true);
    std::vector<long> neu;
    for (long i = 1; i <= Sequence.UBound(); ++i) {
        SequenceEvent& e = Sequence(i);
        if (e.Wert < 500) continue;
        neu.push_back(i);
        e.Wert = static_cast<int16_t>(e.Wert - 500);
    }
    if (neu.empty()) return;
    MarkierteAnhaengen(neu);
    Markierungsanzeige(true);
}

void FrmSequenzer::Suche_Eventtime() {
    if (!PlaySchnellstart) return;
    double t = 0;
    rt::ResumeNext([&] { t = std::floor(LoopAnfang); });
    rt::ResumeNext([&] {
        long k = 0;
        if (t > 0)
            for (k = Sequence.UBound(); k > 0; --k)
                if (Sequence(k).StartZeit < t) break;
        LetzterSequenzIndex = static_cast<double>(k);
    });
    // One counter per lane 0 … 912; events on other lanes are not replayed.
    std::array<int32_t, kLetzteTimelineSpur + 1> Zaehler{};
    EventSucheAktiv = true;
    struct Ende {
        ~Ende() { EventSucheAktiv = false; }
    } ende;
    for (long i = static_cast<long>(LetzterSequenzIndex); i >= 1; --i) {
        rt::ResumeNext([&] {
            const SequenceEvent e = Sequence(i);
            if (e.Spur < 0 || e.Spur > kLetzteTimelineSpur || Zaehler[e.Spur] != 0) return;
            rt::ResumeNext([&] { Modul_Global::SpurEventAusfuehren(e.Spur, e.Art, e.Taste, e.Wert); });
            rt::ResumeNext([] { rt::DoEvents(); });
            rt::ResumeNext([&] { MarkiereGesetztesEvent(static_cast<double>(i)); });
            ++Zaehler[e.Spur];
        });
    }
}
