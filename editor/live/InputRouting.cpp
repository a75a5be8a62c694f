#include "editor/live/InputRouting.h"

DmxInRouting DmxInZuordnung;
MidiRoutingRecord MidiInZuordnung;

void DmxInZuordnungStandard() {
    constexpr long kPositionen = 19;   // lanes per track that DMX input triggers
    constexpr long kStandardSpuren = 12;
    for (long c = 1; c <= kDmxInKanaele; ++c) {
        DmxInKanalZuordnung& k = DmxInZuordnung.Timeline(c);
        const long spur = (c - 1) / kPositionen;
        for (long t = 0; t < kRoutingSpuren; ++t) k.Spur[static_cast<std::size_t>(t)] = (t < kStandardSpuren && t == spur) ? -1 : 0;
        k.Effektspur = static_cast<int16_t>((c - 1) % kPositionen + 1);
    }
    for (long n = 1; n <= kLiveFunktionen; ++n) DmxInZuordnung.Live(n) = static_cast<int16_t>(n);
}

void ResetInputRouting() {
    DmxInZuordnung = DmxInRouting{};
    MidiInZuordnung = MidiRoutingRecord{};
}
