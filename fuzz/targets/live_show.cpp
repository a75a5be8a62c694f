// The live-show file (".live", versions 0 to 2) through LiveShowAusBytes. A file it takes
// gives slots 0 … 3250; written again and read back it writes the same bytes. Its memory
// stays within one table whatever the file claims.
#include "FuzzSupport.h"

#include "editor/live/LiveShowFile.h"

#include <string>
#include <string_view>

namespace {

// The shows read into and the buffers written into, kept from input to input: each is a
// third of a megabyte, and in this build a block that size comes fresh from the system every
// time (mapped, faulted in page by page, unmapped), which cost more than reading and writing
// it. The reader replaces the whole table and both names, so a kept show reads as a fresh one
// does (LiveShowFileTest's AUsedShowAndAUsedBufferGiveWhatFreshOnesGive); the first input
// still measures the table's own block.
LiveShow show, wieder;
std::string once, twice;

int Run(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string grund;
    {
        fuzz::AllocationScope scope;
        grund = LiveShowAusBytes(bytes, show);
        fuzz::RequireProportional(scope, size, 1u << 20, 2, "a live show's memory is one table and its two names");
    }
    if (!grund.empty()) return 0;
    fuzz::Require(show.Slots.LBound() == 0 && show.Slots.UBound() == kKeyFigurObergrenze, "a live show has slots 0 to 3250");
    LiveShowBytes(show, once);
    fuzz::Require(once.size() == 18 + 3251 * 114 + 4 + show.Name.size() + show.Ordner.size(), "a written live show has its layout's size");
    // Written as the very bytes read (a version-2 file with nothing after its names), reading
    // it back would be the first reading again.
    if (once == bytes) return 0;
    fuzz::Require(LiveShowAusBytes(once, wieder).empty(), "a written live show reads back");
    LiveShowBytes(wieder, twice);
    fuzz::Require(twice == once, "a live show read and written writes the same bytes");
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return Run(data, size); }
