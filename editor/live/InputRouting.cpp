/*
 * Holds the live DMX and MIDI input routings, fills in the built-in DMX assignment and converts
 * both records to and from their file bytes. Each reader checks length and array descriptor first,
 * then decodes into a local record and moves that into the target as its last step. A refusal
 * comes back as a reason text, success as an empty string.
 */
#include "editor/live/InputRouting.h"

#include "platform/vb/Records.h"

#include <cstring>

DmxInRouting DmxInZuordnung;
MidiRoutingRecord MidiInZuordnung;

void DmxInZuordnungStandard() {
    constexpr long kPositionen = 19;   // lanes per track that DMX input triggers
    constexpr long kStandardSpuren = 12;
    for (long c = 1; c <= kDmxInKanaele; ++c) {
        DmxInKanalZuordnung& k = DmxInZuordnung.Timeline(c);
        // Channel 19 gives track 0, position 19; channel 20 gives track 1, position 1. From
        // channel 229 on the quotient is 12 or more, so no flag below matches.
        const long spur = (c - 1) / kPositionen;
        for (long t = 0; t < kStandardSpuren; ++t) k.Spur[static_cast<std::size_t>(t)] = t == spur ? -1 : 0;
        k.Effektspur = static_cast<int16_t>((c - 1) % kPositionen + 1);
    }
    for (long n = 1; n <= kLiveFunktionen; ++n) DmxInZuordnung.Live(n) = static_cast<int16_t>(n);
}

void ResetInputRouting() {
    DmxInZuordnung = DmxInRouting{};
    MidiInZuordnung = MidiRoutingRecord{};
}

namespace {

// The array descriptor at `offset`: dimensions, element count, lowest index.
struct RoutingDescriptor {
    int16_t dims = 0;
    uint32_t count = 0;
    int32_t lowest = 0;
};

// Copies field by field because the ten packed bytes may start at an odd offset, as in the MIDI
// file. The caller must have checked that offset + 10 bytes exist.
RoutingDescriptor RoutingDescriptorAt(std::string_view b, std::size_t offset) {
    RoutingDescriptor d;
    std::memcpy(&d.dims, b.data() + offset, 2);
    std::memcpy(&d.count, b.data() + offset + 2, 4);
    std::memcpy(&d.lowest, b.data() + offset + 6, 4);
    return d;
}

// 4 selection bytes + 48 × 2 flag bytes + 2 for the lane option.
constexpr std::size_t kMidiZuordnungBytes = 102;

} // namespace

std::string DmxInRoutingBytes(const DmxInRouting& Routing) { return vb::ToBytes(Routing); }

std::string DmxInRoutingAusBytes(std::string_view Bytes, DmxInRouting& Ziel) {
    if (Bytes.size() < 10) return "the file is shorter than its header";
    const RoutingDescriptor d = RoutingDescriptorAt(Bytes, 0);
    if (d.dims != 1) return "the channel table does not have one dimension";
    if (d.count != static_cast<uint32_t>(kDmxInKanaele) || d.lowest != 1)
        return "the channel table does not hold channels 1 to 512";
    if (Bytes.size() < kDmxInRoutingBytes) return "the file ends inside the channel table or the live channels";
    DmxInRouting neu;
    vb::FromBytes(Bytes.substr(0, kDmxInRoutingBytes), neu, vb::ReadMode::Strict);
    Ziel = std::move(neu);
    return {};
}

std::string MidiRoutingBytes(const MidiRoutingRecord& Routing) { return vb::ToBytes(Routing); }

std::string MidiRoutingAusBytes(std::string_view Bytes, MidiRoutingRecord& Ziel) {
    // One version byte plus the ten descriptor bytes.
    if (Bytes.size() < 11) return "the file is shorter than its header";
    const RoutingDescriptor d = RoutingDescriptorAt(Bytes, 1);
    if (d.dims != 1) return "the assignment table does not have one dimension";
    if (d.lowest != 0) return "the assignments do not start at index 0";
    if (d.count == 0) return "the file holds no assignment";
    // Dividing the remaining bytes keeps a huge count from overflowing a product: 113 bytes leave
    // 102, room for one assignment.
    if (d.count > (Bytes.size() - 11) / kMidiZuordnungBytes) return "the file ends inside the assignments";
    MidiRoutingRecord neu;
    // The members after the assignments may be missing (older layouts): they read 0.
    neu.WieRecordspur = 0;
    neu.TimelineKanal = 0;
    neu.Live.fill(MidiLiveZuordnung{});
    neu.LiveKanal = 0;
    neu.ProgrammKanal = 0;
    vb::FromBytes(Bytes, neu, vb::ReadMode::Language);
    Ziel = std::move(neu);
    return {};
}
