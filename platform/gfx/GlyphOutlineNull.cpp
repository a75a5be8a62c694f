#include "platform/gfx/GlyphOutline.h"

namespace gfx {

// No face has an outline: the text tools then build nothing from installed fonts.
bool NullGlyphSource::Build(const OutlineFace&, unsigned char, const Mat2&, std::vector<int32_t>&, GlyphMetrics&) {
    return false;
}

} // namespace gfx
