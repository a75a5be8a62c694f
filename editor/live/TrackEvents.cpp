#include "editor/live/TrackEvents.h"

#include "editor/core/ShowData.h"
#include "editor/playback/EffectState.h"
#include "platform/diag/Pending.h"

bool BpmNurTiming = false;
bool LiveTasteAktiv = false;
int16_t LiveBPMTeiler = 0;

namespace {
std::vector<Modul_Global::SpurEvent> empfangen;
}

namespace Modul_Global {

void SpurEventAusfuehren(int32_t Spur, int32_t Art, int32_t Taste, double Wert) {
    PENDING();
    empfangen.push_back(SpurEvent{Spur, Art, Taste, Wert});
}

void SpurenDimensionieren() {
    PENDING();
    // Show-part states and the lane count come with the dispatcher; the effect tables and
    // the tracks' figures are what the players need now.
    EffektTabellenAnlegen(kLetzteSpur);
    for (long t = 0; t <= kLetzteSpur; ++t) {
        Tracks(t).Figur = -1;
        Tracks(t).Frame = 0;
    }
}

const std::vector<SpurEvent>& SpurEventsEmpfangen() { return empfangen; }

} // namespace Modul_Global

void ResetLiveTrackEvents() {
    BpmNurTiming = false;
    LiveTasteAktiv = false;
    LiveBPMTeiler = 0;
    empfangen.clear();
}
