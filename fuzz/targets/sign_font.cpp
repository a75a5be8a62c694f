// Sign-font glyph files (<folder>\<code>.sgn) as the text builders read them. A file either
// gives a glyph of at least one point, no more points than it has lines for, or is refused
// with error 62 (it ends inside a point) or 6 (a number beyond Double). A glyph read, written
// with the project's writer (under the chosen decimal separator) and read again writes the
// same bytes again.
#include "FuzzSupport.h"

#include "editor/text/SignFontFiles.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zeichensatzdateien;
    fuzz::Input in(data, size);
    vb::SetDecimalSeparator((in.Byte() & 1) ? ',' : '.');
    const std::string_view bytes = in.Rest();
    const std::string folder = fuzz::Scratch();
    fuzz::WriteFile(folder + "/65.sgn", bytes);  // the file GlyphDateiName(folder, 'A') names

    std::optional<SignGlyph> glyph;
    {
        fuzz::AllocationScope scope;
        try {
            glyph = GlyphLesen(folder, "A");
        } catch (const vb::VbError& e) {
            fuzz::Require(e.Number() == vb::ErrInputPastEnd || e.Number() == vb::ErrOverflow,
                          "a damaged glyph file is error 62 or 6");
        }
        fuzz::RequireProportional(scope, bytes.size(), 64 * 1024, 16, "a glyph file's memory stays proportional to its size");
    }
    if (!glyph) return 0;
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                                       std::count(bytes.begin(), bytes.end(), '\r')) + 1;
    fuzz::Require(!glyph->Punkte.empty(), "a glyph has at least one point");
    fuzz::Require(1 + 3 * glyph->Punkte.size() <= lines, "every point comes from three lines of its own");

    const std::string once = GlyphText(*glyph);
    const SignGlyph again = GlyphTextLesen(once);
    fuzz::Require(again.Punkte.size() == glyph->Punkte.size(), "a written glyph reads back with its points");
    fuzz::Require(GlyphText(again) == once, "a glyph read and written writes the same bytes again");
    return 0;
}
