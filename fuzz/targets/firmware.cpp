// Firmware containers (.lff) through Read_Firmware_File into the program's buffer. Whatever
// the bytes, the image lies in the buffer and nothing past the file's whole blocks changes
// the buffer's fill; a wrong magic (and only that) shows its message; a refused container
// leaves the data-set masks of the container read before it. A container read is built again
// by the project's own builder from what was read, reads back to the same image, load address
// and masks, and builds to the same bytes.
#include "FuzzSupport.h"

#include "nettool/driver/FirmwareFile.h"
#include "nettool/driver/ProtocolConstants.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

struct Read {
    uint32_t length = 0;
    size_t offset = 0;
    uint32_t load = 0;
    int boxes = 0;
};

std::vector<uint8_t>& Buffer() {
    static std::vector<uint8_t> buffer(kFirmwareFileMax, 0xFF);
    return buffer;
}

// Bytes of the buffer from here on are known to hold the fill (checked after a read).
size_t filledFrom = 0;

Read ReadFile(const std::string& path) {
    Read r;
    FirmwareMessageBox = [&r](const std::string& text, const std::string& title) {
        fuzz::Require(text == "Wrong file format!" && title == "Error", "the wrong-format message has its text");
        ++r.boxes;
    };
    // Every read finds the whole buffer filled; only what may have changed is filled again.
    std::vector<uint8_t>& buffer = Buffer();
    std::memset(buffer.data(), 0xFF, filledFrom);
    filledFrom = buffer.size();
    r.length = Read_Firmware_File(path, buffer, &r.offset, &r.load);
    FirmwareMessageBox = nullptr;
    return r;
}

// Masks a previous container left: distinct from pass-through, so a refused file that
// touches them is seen.
void MarkMasks() {
    for (size_t i = 0; i < kMaskBytes; ++i) {
        FirmwareOrMask[i] = static_cast<uint8_t>(i * 13);
        FirmwareAndMask[i] = static_cast<uint8_t>(~(i * 29));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        Set_Protocol_Constants(Default_Protocol_Constants());
        Buffer();
        return true;
    }();
    (void)once;
    const std::string path = fuzz::ScratchPath("in.lff");
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    MarkMasks();
    const auto orBefore = FirmwareOrMask;
    const auto andBefore = FirmwareAndMask;

    Read r;
    {
        fuzz::AllocationScope scope;
        r = ReadFile(path);
        // The buffer is the caller's; the reader holds only its file stream.
        fuzz::RequireProportional(scope, size, 256u << 10, 0, "a firmware container's reading holds no copy of it");
    }
    const std::vector<uint8_t>& buffer = Buffer();
    const bool magic = size >= 8 && (std::memcmp(data, "TVFF0001", 8) == 0 || std::memcmp(data, "TVFF0002", 8) == 0);
    fuzz::Require(r.boxes == (!magic && size <= kFirmwareFileMax ? 1 : 0), "only a wrong magic shows its message, once");
    // Past the file's last whole block the buffer keeps its fill.
    const size_t touched = size < 8 ? size : 8 + (size - 8 + 7) / 8 * 8;
    const size_t from = std::min(touched, buffer.size());
    if (size <= kFirmwareFileMax) {
        // Every byte from `from` on equals the next one, and the last is the fill.
        fuzz::Require(from == buffer.size() ||
                          (buffer.back() == 0xFF &&
                           std::memcmp(buffer.data() + from, buffer.data() + from + 1, buffer.size() - from - 1) == 0),
                      "the buffer past the file's blocks keeps its fill");
        filledFrom = from;
    }

    if (r.length == 0) {
        fuzz::Require(FirmwareOrMask == orBefore && FirmwareAndMask == andBefore,
                      "a refused container leaves the masks of the one read before");
        return 0;
    }
    fuzz::Require(size <= kFirmwareFileMax && magic, "only a container of the right size and magic is read");
    fuzz::Require(r.length >= kFirmwareImageMin && r.length < kFirmwareImageLimit, "the image length is in its range");
    fuzz::Require(r.offset + r.length <= buffer.size(), "the image lies in the buffer");
    const int version = data[7] == '2' ? 2 : 1;
    fuzz::Require(r.offset == (version == 2 ? 8 + 2 * kMaskBytes + 16 : 24u), "the image starts after the header");
    if (version == 1) {
        std::array<uint8_t, kMaskBytes> pass{};
        pass.fill(0xFF);
        fuzz::Require(FirmwareAndMask == pass && std::all_of(FirmwareOrMask.begin(), FirmwareOrMask.end(),
                                                             [](uint8_t b) { return b == 0; }),
                      "a version-1 container passes data sets through");
    }

    // Built again from what was read: the same image, address and masks, and the same bytes.
    const std::vector<uint8_t> image(buffer.begin() + static_cast<long>(r.offset),
                                     buffer.begin() + static_cast<long>(r.offset + r.length));
    const auto orMask = FirmwareOrMask;
    const auto andMask = FirmwareAndMask;
    const std::vector<uint8_t> once1 = Build_Firmware_Container(version, image, r.load, &orMask, &andMask);
    const std::string again = fuzz::ScratchPath("again.lff");
    fuzz::WriteFile(again, std::string_view(reinterpret_cast<const char*>(once1.data()), once1.size()));
    const Read back = ReadFile(again);
    fuzz::Require(back.length == r.length && back.offset == r.offset && back.load == r.load && back.boxes == 0,
                  "a container built from what was read reads back to the same header");
    fuzz::Require(std::equal(image.begin(), image.end(), buffer.begin() + static_cast<long>(back.offset)),
                  "a container built from what was read reads back to the same image");
    fuzz::Require(FirmwareOrMask == orMask && FirmwareAndMask == andMask,
                  "a container built from what was read reads back to the same masks");
    fuzz::Require(Build_Firmware_Container(version, image, r.load, &orMask, &andMask) == once1,
                  "a container read and built again builds the same bytes");
    return 0;
}
