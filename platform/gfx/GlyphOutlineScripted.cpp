/*
 * Serves glyph requests from prepared answers instead of a font: GlyphOutline logs the request and
 * returns a preset number if one fits, else defers to the base class, while Build copies out the
 * words stored for a character code.
 */
#include "platform/gfx/GlyphOutline.h"

namespace gfx {

int32_t ScriptedGlyphSource::GlyphOutline(const OutlineFace& face, unsigned char code, uint32_t format,
                                          GlyphMetrics& metrics, uint32_t bufferBytes, int32_t* buffer,
                                          const Mat2& transform) {
    calls.push_back({face, code, bufferBytes});
    const bool sizeQuery = bufferBytes == 0 || buffer == nullptr;
    // Zero bufferBytes counts as a size query even when a buffer is passed.
    if (sizeQuery && sizeAnswer) return *sizeAnswer;
    if (!sizeQuery && dataAnswer) return *dataAnswer;
    return GlyphSource::GlyphOutline(face, code, format, metrics, bufferBytes, buffer, transform);
}

bool ScriptedGlyphSource::Build(const OutlineFace&, unsigned char code, const Mat2&, std::vector<int32_t>& words,
                                GlyphMetrics&) {
    const auto it = outlines.find(code);
    if (it == outlines.end() || it->second.empty()) return false;
    words = it->second;
    return true;
}

} // namespace gfx
