// Figure files (.qdb): the leading version bytes and the record, then the upgrades a load
// applies. A file is either refused with error 62 (or 6 from an upgrade) and gives no
// figure, or it gives a figure whose version-15 bytes read back to the same bytes again.
#include "FuzzSupport.h"

#include "editor/library/FigureFile.h"
#include "platform/vb/VbError.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

std::optional<Figure> Load(std::string_view bytes, int& version) {
    const FigurDatei::Kopf kopf = FigurDatei::VersionLesen(bytes);
    version = kopf.Version;
    if (kopf.ErsterByte == 0 || kopf.Version >= 16) return std::nullopt;
    Figure f = FigurDatei::RecordLesen(bytes, kopf);
    if (kopf.Version == 1) FigurDatei::P400Version1(f);
    if (kopf.Version <= 4) FigurDatei::P400Mal50(f);
    FigurDatei::ParameterAnheben(f, kopf.Version);
    return f;
}

long Points(const Figure& f) {
    long n = 0;
    for (const FigureFrame& frame : f.Frames) n += static_cast<long>(frame.Punkte.Count());
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<Figure> figur;
    int version = 0;
    {
        fuzz::AllocationScope scope;
        try {
            figur = Load(bytes, version);
        } catch (const vb::VbError& e) {
            fuzz::Require(e.Number() == vb::ErrInputPastEnd || e.Number() == vb::ErrOverflow,
                          "a damaged figure file is refused with error 62 (or 6 from an upgrade)");
            return 0;
        }
        // A point takes at least 5 bytes of the file, a frame 14; the parameters are fixed.
        fuzz::RequireProportional(scope, size, 64 * 1024, 16, "a figure file's memory stays proportional to its size");
    }
    if (!figur) return 0;
    fuzz::Require(Points(*figur) * 5 <= static_cast<long>(size), "no figure holds more points than its file carries");

    // What a save writes reads back to the same figure, and saves to the same bytes again.
    const std::string once = FigurDatei::Version15(*figur);
    int againVersion = 0;
    const std::optional<Figure> again = Load(once, againVersion);
    fuzz::Require(again && againVersion == FigurDatei::kNeuesteVersion, "a saved figure file loads");
    fuzz::Require(FigurDatei::Version15(*again) == once, "a loaded and saved figure saves to the same bytes");
    return 0;
}
