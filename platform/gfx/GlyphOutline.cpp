/*
 * Serves glyph outlines through one process-wide source: GlyphOutline wraps a backend's Build in
 * the size-then-data calling convention, and Glyphs picks the backend on first use.
 */
#include "platform/gfx/GlyphOutline.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace gfx {

int32_t GlyphSource::GlyphOutline(const OutlineFace& face, unsigned char code, uint32_t format,
                                  GlyphMetrics& metrics, uint32_t bufferBytes, int32_t* buffer,
                                  const Mat2& transform) {
    if (format != kOutlineNative) return kOutlineError;
    std::vector<int32_t> words;
    if (!Build(face, code, transform, words, metrics)) return 0;
    // Keeps the byte count below within int32_t.
    if (words.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 4)) return kOutlineError;
    const auto bytes = static_cast<int32_t>(words.size() * 4);
    // The outline is built even for a size query, so Build has already had its chance to fill
    // metrics; the data call builds it again.
    if (bufferBytes == 0 || buffer == nullptr) return bytes;
    if (bufferBytes < static_cast<uint32_t>(bytes)) return kOutlineError;
    if (bytes > 0) std::memcpy(buffer, words.data(), static_cast<std::size_t>(bytes));
    return bytes;
}

namespace {

std::shared_ptr<GlyphSource>& Chosen() {
    static std::shared_ptr<GlyphSource> chosen;
    return chosen;
}

std::shared_ptr<GlyphSource> StartChoice() {
    const char* env = std::getenv("GFX_GLYPH_SOURCE");
    if (env && std::string_view(env) == "null") return std::make_shared<NullGlyphSource>();
    return std::make_shared<FreeTypeGlyphSource>();
}

} // namespace

// After UseGlyphSource(nullptr) the next call reads the environment again. References handed out
// earlier must not be used once the source is replaced.
GlyphSource& Glyphs() {
    std::shared_ptr<GlyphSource>& chosen = Chosen();
    if (!chosen) chosen = StartChoice();
    return *chosen;
}

void UseGlyphSource(std::shared_ptr<GlyphSource> source) { Chosen() = std::move(source); }

} // namespace gfx
