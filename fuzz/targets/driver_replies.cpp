// The network driver's reply parsers on datagrams of any length and content (each in a
// buffer of exactly its length, so a read past it is caught). Whatever a parser hands back
// lies inside the datagram; a control request read back builds the same request again.
#include "FuzzSupport.h"

#include "nettool/driver/DevicePackets.h"

#include <array>
#include <cstring>
#include <vector>

using namespace zellforn;

namespace {

// A zero length still needs a pointer from the start of the datagram up to its end. With a 40-byte
// datagram and n = 10, p may be at most reply + 30.
void Inside(const uint8_t* p, size_t n, const uint8_t* reply, size_t length, const char* what) {
    fuzz::Require(p >= reply && n <= length && p + n <= reply + length, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> buffer(data, data + size);
    const uint8_t* reply = buffer.data();

    DiscoveryReply discovery;
    if (Parse_Discovery_Reply(reply, size, 0x5A5A5A5Au, discovery))
        fuzz::Require(std::memchr(discovery.friendly_name, 0, sizeof discovery.friendly_name) != nullptr,
                      "a device name always ends inside its field");
    InfoReply info;
    // The strict bound on the offset means an accepted info reply has at least one payload byte.
    if (Parse_Info_Reply(reply, size, info))
        fuzz::Require(info.length == size && info.payload_offset < size, "an info reply is as long as it says");

    // The same bytes are read with both header lengths, and the results are declared inside the
    // loop so that nothing from the 24-byte pass reaches the 32-byte one.
    for (size_t header : {size_t{24}, size_t{32}}) {
        ReplyHeader h;
        // The result is not looked at: this call only has to stay inside the buffer, as do the
        // stream, flash and echo parsers below.
        Parse_Reply_Header(reply, size, header, h);
        StreamReply stream;
        Parse_Stream_Reply(reply, size, header, stream);
        const uint8_t* dmx = nullptr;
        uint16_t dmxLength = 0;
        if (Parse_Appended_Dmx(reply, size, header, dmx, dmxLength))
            Inside(dmx, dmxLength, reply, size, "appended DMX input lies inside the datagram");
        std::array<uint32_t, 5> words{};
        Parse_Flash_Reply(reply, size, header, words);
        StorageReply storage;
        // Without data the pointer is not checked, unlike the DMX pointer above, which must lie in
        // the datagram even at length 0.
        if (Parse_Storage_Reply(reply, size, header, storage) && storage.data_length > 0)
            Inside(storage.data, storage.data_length, reply, size, "storage data lie inside the datagram");
        EchoReply echo;
        Parse_Echo_Reply(reply, size, header, echo);
    }

    ControlRecord record;
    uint32_t guard = 0;
    // The round trip compares the record and guard, not the bytes, so input bytes the parser
    // ignores may differ from the built ones.
    if (Parse_Control_Request(reply, size, record, guard)) {
        uint8_t built[kControlRequestLength];
        fuzz::Require(Build_Control_Request(built, sizeof built, record, guard) == kControlRequestLength,
                      "a control record read back builds a request");
        ControlRecord again;
        uint32_t againGuard = 0;
        fuzz::Require(Parse_Control_Request(built, sizeof built, again, againGuard) && again == record &&
                          againGuard == guard,
                      "a control request built from what was read reads back the same");
    }
    return 0;
}
