// The glyph outline reader (TTF_mdGlyphOutline.PolygoneAuslesen) over native outline
// buffers as the platform hands them: any words, any flattening quality (also the settings
// file's below 1). The walk reads only the buffer's words, shows at most one message (a
// header of another type), keeps row 0, appends only the four kinds with their value forms,
// closes every contour but the last it began on its start point, and holds memory in
// proportion to the buffer and the quality.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/text/TTF_mdGlyphOutline.h"
#include "editor/text/frmZeichensatz.h"

#include <cmath>
#include <cstring>

namespace {

int Run(const uint8_t* data, size_t size) {
    fuzz::EditorDialogs& dialogs = fuzz::EditorRuntime();
    fuzz::Input in(data, size);
    const int quality = static_cast<int>(in.Byte() % 13) - 2;  // -2 … 10
    const int32_t originX = static_cast<int8_t>(in.Byte()) * 100, originY = static_cast<int8_t>(in.Byte()) * 100;
    const std::string_view rest = in.Rest();
    vb::VBArray<int32_t> buffer;
    const std::size_t words = rest.size() / 4;
    if (words > 0) {
        buffer.ReDim(0, static_cast<long>(words) - 1);
        std::memcpy(&buffer(0), rest.data(), words * 4);
    }
    const int16_t savedQuality = SchriftartQualitaet;
    SchriftartQualitaet = static_cast<int16_t>(quality);
    UmrissPunkte.assign(1, UmrissPunkt{});
    {
        fuzz::AllocationScope scope;
        TTF_mdGlyphOutline::PolygoneAuslesen(buffer, originX, originY);
        fuzz::RequireProportional(scope, rest.size(), 64 * 1024, 40 * static_cast<std::size_t>(std::max(quality, 1)),
                                  "the outline's rows stay proportional to the buffer and the quality");
    }
    SchriftartQualitaet = savedQuality;

    fuzz::Require(dialogs.messages.size() <= 1, "a walk shows at most one message");
    for (const std::string& m : dialogs.messages)
        fuzz::Require(m == "Fehler # Fehler Polygon zeichnen: Kurve ist kein Polygonzug", "only the header message");
    fuzz::Require(!UmrissPunkte.empty() && UmrissPunkte[0] == UmrissPunkt{}, "row 0 stays the placeholder");
    std::size_t start = 0;
    for (std::size_t i = 1; i < UmrissPunkte.size(); ++i) {
        const UmrissPunkt& p = UmrissPunkte[i];
        fuzz::Require(std::isfinite(p.X) && std::isfinite(p.Y), "coordinates are numbers");
        switch (p.Art) {
        case kUmrissStart:
            fuzz::Require(start == 0, "a contour starts after the one before has closed");
            start = i;
            fuzz::Require(p.X == static_cast<float>(p.X) && p.Y == static_cast<float>(p.Y), "a start is single precision");
            break;
        case kUmrissLinie:
            fuzz::Require(start != 0, "a line point lies in a contour");
            fuzz::Require(p.X == static_cast<float>(p.X) && p.Y == static_cast<float>(p.Y), "a line point is single precision");
            break;
        case kUmrissKurve:
            fuzz::Require(start != 0, "a curve point lies in a contour");
            fuzz::Require(p.X == std::nearbyint(p.X) && p.Y == std::nearbyint(p.Y), "a curve point is whole");
            break;
        case kUmrissEnde:
            fuzz::Require(start != 0, "a contour closes after it started");
            fuzz::Require(static_cast<float>(p.X) == UmrissPunkte[start].X &&
                              static_cast<float>(p.Y) == UmrissPunkte[start].Y,
                          "a contour closes on its start");
            start = 0;
            break;
        default: fuzz::Require(false, "only the four kinds");
        }
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = Run(data, size);
    UmrissPunkte.assign(1, UmrissPunkt{});
    UmrissPunkte.shrink_to_fit();
    fuzz::EditorInputDone();
    return result;
}
