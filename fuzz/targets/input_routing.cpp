// The DMX and MIDI input routing files through DmxInRoutingAusBytes and MidiRoutingAusBytes
// (the first byte chooses, the rest is the file). A refused file leaves the record as it was;
// a file taken is read back as written; memory stays within what the bytes can hold.
#include "FuzzSupport.h"

#include "editor/live/InputRouting.h"

#include <string>
#include <string_view>

namespace {

int Run(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        DmxInRouting routing;
        const std::string vorher = DmxInRoutingBytes(routing);
        std::string grund;
        {
            fuzz::AllocationScope scope;
            grund = DmxInRoutingAusBytes(bytes, routing);
            fuzz::RequireProportional(scope, size, 1u << 18, 2, "a DMX routing's memory is one table");
        }
        if (!grund.empty()) {
            fuzz::Require(DmxInRoutingBytes(routing) == vorher, "a refused DMX routing file changes nothing");
            return 0;
        }
        const std::string once = DmxInRoutingBytes(routing);
        fuzz::Require(once.size() == kDmxInRoutingBytes, "a DMX routing is written with its layout's size");
        fuzz::Require(once == std::string(bytes.substr(0, kDmxInRoutingBytes)), "a DMX routing is written as read");
        return 0;
    }
    MidiRoutingRecord routing;
    const std::string vorher = MidiRoutingBytes(routing);
    std::string grund;
    {
        fuzz::AllocationScope scope;
        grund = MidiRoutingAusBytes(bytes, routing);
        fuzz::RequireProportional(scope, size, 1u << 16, 4, "a MIDI routing's memory follows its assignments in the file");
    }
    if (!grund.empty()) {
        fuzz::Require(MidiRoutingBytes(routing) == vorher, "a refused MIDI routing file changes nothing");
        return 0;
    }
    const std::string once = MidiRoutingBytes(routing);
    fuzz::Require(once.size() == 112 + 102 * static_cast<std::size_t>(routing.Timeline.UBound() + 1),
                  "a MIDI routing is written with its layout's size");
    MidiRoutingRecord wieder;
    fuzz::Require(MidiRoutingAusBytes(once, wieder).empty(), "a written MIDI routing reads back");
    fuzz::Require(MidiRoutingBytes(wieder) == once, "a MIDI routing read and written writes the same bytes");
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return Run(data, size); }
