/*
 * Turns a font request into a sized FreeType face and draws Windows-1252 text with it as one-bit
 * glyphs. A request first goes through fontconfig to a font file, then to a Font keyed by that
 * file, its pixel size and its style; both results are kept in one process-wide cache whose tables
 * are used under its mutex. Changing the font set clears the resolved names, and a new
 * configuration also sets the existing Fonts aside without destroying them. Each Font rasterizes a
 * character the first time it is measured or drawn, so measuring and drawing use the same
 * advances.
 */
#include "platform/gfx/Font.h"

#include "platform/gfx/Image.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Strings.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <strings.h>

namespace gfx {

namespace font_parts {

// Names of fixed-pitch families the system may ask for.
bool IsFixedPitchName(const std::string& lower) {
    // These are matched as substrings, so "courier new" is caught by "courier". The caller must
    // pass a name that is already lower-case.
    static const char* const kFixed[] = {"courier", "fixedsys", "terminal", "lucida console",
                                         "consolas", "monospace", "system mono"};
    for (const char* f : kFixed)
        if (lower.find(f) != std::string::npos) return true;
    return false;
}

// Free families drawn to the metrics of common system families: text set in them keeps the
// widths it was laid out for. Lower-case names.
struct MetricFamily {
    const char* name;
    // In order of preference: MatchInstalled takes the first one that is installed.
    const char* compatible[2];
};
const MetricFamily kMetricFamilies[] = {
    {"arial", {"Liberation Sans", "Arimo"}},
    {"helvetica", {"Liberation Sans", "Arimo"}},
    {"times new roman", {"Liberation Serif", "Tinos"}},
    {"courier new", {"Liberation Mono", "Cousine"}},
};

// Compares the whole name, unlike IsFixedPitchName: "arial" finds an entry, "arial black" does
// not.
const MetricFamily* MetricCompatible(const std::string& lower) {
    for (const MetricFamily& m : kMetricFamilies)
        if (lower == m.name) return &m;
    return nullptr;
}

// A default-constructed value stands for a miss, with ok false and an empty file. Get compares
// bold and italic with the requested style to decide what has to be synthesized.
struct Resolved {
    std::string file;
    int index = 0;
    std::string family;
    bool bold = false, italic = false; // what the face itself is
    bool ok = false;
    bool standIn = false; // the family asked for is not installed: another face stands in
};

// The windows were laid out for the proportional face the system was written with (8-pt text
// at 96 dpi: the lowercase alphabet 134 pixels wide at an 11-pixel size, a bold one about 15 %
// wider). A proportional face that stands in for a missing family is narrowed to the same
// widths, so captions fit their controls as designed; its height stays.
constexpr double kLowercaseEm = 134.0 / 11.0;
constexpr double kBoldWiden = 1.15;
constexpr double kNarrowest = 0.6;

// The hinted advance of the lowercase alphabet at the face's current size, in 1/64 pixels.
long LowercaseAdvance(FT_Face face) {
    long sum = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
        FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        // The load target is the one GlyphOf uses, so the widths measured here are hinted like the
        // drawn ones. A glyph that fails to load makes the whole result 0, which Get takes as a
        // reason not to narrow.
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return 0;
        // Rounds to whole pixels while staying in 1/64 units: an advance of 400 (6.25 pixels)
        // becomes 384, which is 6 pixels.
        sum += (face->glyph->advance.x + 32) & ~63L;
    }
    return sum;
}

// fontconfig's best match; `exact` demands that one of its family names equals `family`.
Resolved Match(const std::string& familyUtf8, bool bold, bool italic, bool exact) {
    Resolved r;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Both substitution calls must come before FcFontMatch: they apply the configuration's rules
    // and fill in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!m) return r;
    // fontconfig answers with its nearest font even when the family is absent, so an exact request
    // has to be checked against the names of the font it returned.
    bool familyOk = !exact;
    FcChar8* fam = nullptr;
    // A font can carry several family names. The first is reported unless one equals the request,
    // ignoring case, in which case that one is.
    for (int i = 0; FcPatternGetString(m, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
        if (i == 0) r.family = reinterpret_cast<const char*>(fam);
        if (strcasecmp(reinterpret_cast<const char*>(fam), familyUtf8.c_str()) == 0) {
            familyOk = true;
            r.family = reinterpret_cast<const char*>(fam);
        }
    }
    FcChar8* file = nullptr;
    // Strings fetched from the pattern belong to it, so they are copied into r before the pattern
    // is destroyed. Without a family match, ok stays false and file stays empty.
    if (familyOk && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
        r.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(m, FC_INDEX, 0, &r.index);
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(m, FC_SLANT, 0, &slant);
        // Demibold and heavier count as bold, so such a face is not emboldened a second time.
        r.bold = weight >= FC_WEIGHT_DEMIBOLD;
        r.italic = slant != FC_SLANT_ROMAN;
        r.ok = true;
    }
    FcPatternDestroy(m);
    return r;
}

// The installed family `name` (Windows-1252), else the first installed of its metric-compatible
// free families.
Resolved MatchInstalled(const std::string& name, bool bold, bool italic) {
    // The requested name always wins over a substitute. If "Arial" is missing, "Liberation Sans"
    // is tried, then "Arimo"; if both are missing too, the result has ok false.
    Resolved r = Match(vb::Cp1252ToUtf8(name), bold, italic, true);
    if (const MetricFamily* m = r.ok ? nullptr : MetricCompatible(vb::LCase(name)))
        for (const char* family : m->compatible) {
            r = Match(family, bold, italic, true);
            if (r.ok) break;
        }
    return r;
}

} // namespace font_parts
// (Named rather than anonymous: the document type below holds these parts.)
using namespace font_parts;

// Process-wide FreeType library, resolved names and sized fonts. The window thread draws
// text; the mutex only guards the tables.
struct FontCache {
    std::mutex mutex;
    FT_Library library = nullptr;
    bool fcReady = false;
    std::map<std::string, Resolved> resolved;
    std::map<std::string, std::unique_ptr<Font>> fonts;
    // Fonts made under an earlier configuration: callers may still hold them.
    std::vector<std::unique_ptr<Font>> retired;

    // Never destroyed: the faces and fontconfig's tables go with the process, so ending it
    // does not walk them (and text drawn by another static's destructor still finds them).
    static FontCache& Instance() {
        static FontCache* const cache = new FontCache;
        return *cache;
    }

    // Runs at the start of each operation with the mutex held. Whatever is already set up is
    // skipped, and a part that failed is tried again on the next call.
    void Init() {
        if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
        if (!fcReady) fcReady = FcInit() == FcTrue;
    }

    // The caller must hold the mutex. The search goes from the installed or metric-compatible
    // family, to a DejaVu face of the right pitch, to whatever fontconfig thinks nearest. Misses
    // are remembered as well, until the table is cleared.
    Resolved Resolve(const FontSpec& fontSpec) {
        // The style is part of the key because bold and italic may live in separate files: bold
        // italic Arial gives "arial|bi".
        std::string key = vb::LCase(fontSpec.name) + (fontSpec.bold ? "|b" : "|") + (fontSpec.italic ? "i" : "");
        auto it = resolved.find(key);
        if (it != resolved.end()) return it->second;
        Resolved r;
        if (fcReady) {
            r = MatchInstalled(fontSpec.name, fontSpec.bold, fontSpec.italic);
            if (!r.ok) {
                const bool fixed = IsFixedPitchName(vb::LCase(fontSpec.name));
                r = Match(fixed ? "DejaVu Sans Mono" : "DejaVu Sans", fontSpec.bold, fontSpec.italic, true);
                // Only the proportional DejaVu face is marked for narrowing. The last resort below
                // replaces r entirely, so it is never marked.
                r.standIn = !fixed;
            }
            if (!r.ok) r = Match(vb::Cp1252ToUtf8(fontSpec.name), fontSpec.bold, fontSpec.italic, false);
        }
        resolved.emplace(key, r);
        return r;
    }

    // The returned reference stays valid for the life of the process: Fonts are held by pointer,
    // and a configuration change moves them to the retired list.
    const Font& Get(const FontSpec& fontSpec, double dpi) {
        std::lock_guard<std::mutex> lock(mutex);
        Init();
        double pts = std::isfinite(fontSpec.size) ? std::clamp(fontSpec.size, 0.0, 2048.0) : 8.25;
        double d = std::isfinite(dpi) && dpi > 0 ? dpi : 96.0;
        // A point is 1/72 inch, so 8.25 points at 96 dpi give 11 pixels. The minimum of 1 covers a
        // size of zero.
        int px = std::max(1, static_cast<int>(std::lround(pts * d / 72.0)));
        Resolved r = Resolve(fontSpec);
        std::string key = r.file + "|" + std::to_string(r.index) + "|" + std::to_string(px) +
                          (fontSpec.bold ? "b" : "-") + (fontSpec.italic ? "i" : "-") +
                          (fontSpec.underline ? "u" : "-") + (fontSpec.strikethrough ? "s" : "-") +
                          (r.standIn ? "n" : "-");
        auto it = fonts.find(key);
        if (it != fonts.end()) return *it->second;

        std::unique_ptr<Font> font(new Font());
        font->pixelSize_ = px;
        font->underline_ = fontSpec.underline;
        font->strikethrough_ = fontSpec.strikethrough;
        font->family_ = r.family;
        font->file_ = r.file;
        // Without a usable face the font measures a plausible cell and draws nothing.
        font->ascent_ = (px * 4 + 2) / 5;
        // At 11 pixels the fallback cell has an ascent of 9 and a descent of 3.
        font->descent_ = std::max(1, px - font->ascent_ + px / 6);
        FT_Face face = nullptr;
        if (r.ok && library && FT_New_Face(library, r.file.c_str(), r.index, &face) == 0) {
            if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) == 0) {
                FT_Select_Charmap(face, FT_ENCODING_UNICODE);
                if (r.standIn && FT_IS_SCALABLE(face)) {
                    // Narrower pixels across, the same size down.
                    const double target = kLowercaseEm * px * (fontSpec.bold ? kBoldWiden : 1.0) * 64.0;
                    const long natural = LowercaseAdvance(face);
                    // Faces are only ever narrowed, never widened. At 11 pixels the regular target
                    // is 134 * 64 = 8576; an alphabet of 9600 gives a starting ratio of about
                    // 0.893, and the loop tries roughly 0.840 to 0.947 around it.
                    if (natural > 0 && target < natural) {
                        // Hinting rounds each advance: of a few widths near the ratio, the one
                        // whose hinted alphabet comes nearest the target.
                        const double first = std::max(kNarrowest, target / static_cast<double>(natural));
                        // At 72 dpi a point equals a pixel, so the character size can be given
                        // directly in 1/64 pixels.
                        const auto across = [&](double scale) {
                            return static_cast<FT_F26Dot6>(std::lround(px * scale * 64.0));
                        };
                        // The unscaled face is the first candidate, so a scale is chosen only if
                        // it comes strictly nearer the target.
                        double best = 1.0, bestMiss = std::abs(static_cast<double>(natural) - target);
                        for (int k = -3; k <= 3; ++k) {
                            const double scale = std::clamp(first * (1.0 + 0.02 * k), kNarrowest, 1.0);
                            if (FT_Set_Char_Size(face, across(scale), static_cast<FT_F26Dot6>(px) * 64, 72, 72) != 0) continue;
                            const double miss = std::abs(static_cast<double>(LowercaseAdvance(face)) - target);
                            if (miss < bestMiss) best = scale, bestMiss = miss;
                        }
                        // The loop leaves the face at the last scale it tried, so the chosen size
                        // has to be set again, or the plain pixel size restored.
                        if (best < 1.0 && FT_Set_Char_Size(face, across(best), static_cast<FT_F26Dot6>(px) * 64, 72, 72) == 0)
                            font->widthScale_ = best;
                        else
                            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
                    }
                }
                // Read only after the final size is set, since the metrics follow the face's
                // current size. From here on the Font owns the face and frees it in its
                // destructor.
                const FT_Size_Metrics& m = face->size->metrics;
                font->face_ = face;
                // Ascent and descent round up to whole pixels; FreeType's descender is negative
                // below the baseline, hence the sign change.
                font->ascent_ = static_cast<int>((m.ascender + 63) >> 6);
                font->descent_ = static_cast<int>((-m.descender + 63) >> 6);
                font->emboldenSynthetic_ = fontSpec.bold && !r.bold;
                font->obliqueSynthetic_ = fontSpec.italic && !r.italic;
                if (FT_IS_SCALABLE(face)) {
                    // The font file gives these in design units; y_scale turns them into 1/64
                    // pixels. Positions below the baseline are negative, so the sign is flipped to
                    // get a downward offset of at least one pixel.
                    long pos = FT_MulFix(face->underline_position, m.y_scale);
                    long thick = FT_MulFix(face->underline_thickness, m.y_scale);
                    font->underlinePos_ = std::max(1, static_cast<int>((-pos + 32) >> 6));
                    font->underlineThickness_ = std::max(1, static_cast<int>((thick + 32) >> 6));
                }
            } else {
                FT_Done_Face(face);
            }
        }
        const Font& ref = *font;
        fonts.emplace(key, std::move(font));
        return ref;
    }
};

const Font& Font::Get(const FontSpec& fontSpec, double dpi) { return FontCache::Instance().Get(fontSpec, dpi); }

bool Font::AddFontDirectory(const std::string& nativeDir) {
    FontCache& cache = FontCache::Instance();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.Init();
    if (!cache.fcReady) return false;
    bool ok = FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(nativeDir.c_str())) == FcTrue;
    // A name that missed or was substituted may now be installed, so names are resolved afresh.
    // Sized Fonts can stay because their keys name the file.
    cache.resolved.clear();
    return ok;
}

// Uses the same resolution table as Get, so for one spec both settle on the same face.
Font::FaceFile Font::Locate(const FontSpec& fontSpec) {
    FontCache& cache = FontCache::Instance();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.Init();
    const Resolved r = cache.Resolve(fontSpec);
    FaceFile f;
    f.file = r.file;
    f.index = r.index;
    f.family = r.family;
    f.found = r.ok;
    f.standIn = r.standIn;
    return f;
}

// Looks up the regular style and skips the DejaVu step of Resolve, so its answer can differ from
// Locate's. Empty means that fontconfig is unavailable or found nothing.
std::string Font::ClosestFamily(const std::string& name) {
    FontCache& cache = FontCache::Instance();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.Init();
    if (!cache.fcReady) return {};
    Resolved r = MatchInstalled(name, false, false);
    if (!r.ok) r = Match(vb::Cp1252ToUtf8(name), false, false, false);
    return r.ok ? vb::Utf8ToCp1252(r.family) : std::string();
}

std::vector<std::string> Font::InstalledFamilies() {
    FontCache& cache = FontCache::Instance();
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        cache.Init();
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, objects);
        if (set) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* family = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
                    names.push_back(vb::Utf8ToCp1252(reinterpret_cast<const char*>(family)));
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    // Sorting has to come first, as unique removes only neighbouring duplicates. Both steps ignore
    // case, and they work on a local list, so the lock is already released.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return vb::CompareNoCase(a, b) < 0; });
    names.erase(std::unique(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
                    return vb::EqualNoCase(a, b);
                }),
                names.end());
    return names;
}

// An empty string loads the system's default configuration. The new one is fully built before it
// is made current, so a failure returns false with the present configuration and both tables
// untouched.
bool Font::UseConfiguration(const std::string& fontsConf) {
    FontCache& cache = FontCache::Instance();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.Init();
    FcConfig* config = nullptr;
    if (fontsConf.empty()) {
        config = FcInitLoadConfigAndFonts();
    } else if ((config = FcConfigCreate()) != nullptr) {
        if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fontsConf.c_str()), FcTrue) != FcTrue ||
            FcConfigBuildFonts(config) != FcTrue) {
            FcConfigDestroy(config);
            config = nullptr;
        }
    }
    if (!config) return false;
    // The current configuration keeps a reference of its own.
    const bool ok = FcConfigSetCurrent(config) == FcTrue;
    FcConfigDestroy(config);
    if (!ok) return false;
    cache.fcReady = true;
    // Resolved names and sized Fonts both came from the old configuration, so neither table may
    // serve later requests.
    cache.resolved.clear();
    for (auto& entry : cache.fonts) cache.retired.push_back(std::move(entry.second));
    cache.fonts.clear();
    return true;
}

Font::~Font() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

// Fills the table from a const method without taking the cache's lock, so it relies on text being
// measured and drawn on one thread.
const Font::Glyph& Font::GlyphOf(unsigned char c) const {
    std::unique_ptr<Glyph>& slot = glyphs_[c];
    if (slot) return *slot;
    // The empty glyph is stored before anything can fail, so control characters, a missing face
    // and load errors yield a blank of zero width that is not tried again.
    slot = std::make_unique<Glyph>();
    Glyph& g = *slot;
    auto face = static_cast<FT_Face>(face_);
    if (!face || c < 0x20 || c == 0x7F) return g;
    FT_UInt index = FT_Get_Char_Index(face, vb::Cp1252ToCodePoint(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return g;
    FT_GlyphSlot gs = face->glyph;
    // Synthetic styles must be applied before the advance is read, because emboldening widens it,
    // and before rendering, because they alter the outline.
    if (emboldenSynthetic_) FT_GlyphSlot_Embolden(gs);
    if (obliqueSynthetic_) FT_GlyphSlot_Oblique(gs);
    // Set ahead of rendering, so a glyph that cannot be rendered still moves the pen.
    g.advance = static_cast<int>((gs->advance.x + 32) >> 6);
    if (FT_Render_Glyph(gs, FT_RENDER_MODE_MONO) != 0) return g;
    const FT_Bitmap& bm = gs->bitmap;
    g.left = gs->bitmap_left;
    g.top = gs->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.bits.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            // Mono bitmaps pack eight pixels per byte, leftmost in the high bit: x = 10 tests mask
            // 0x20 of byte 1. The result is unpacked to one byte per pixel.
            bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (src[x >> 3] & (0x80 >> (x & 7))) != 0
                                                           : src[x] >= 128;
            g.bits[static_cast<std::size_t>(y) * g.width + x] = ink;
        }
    }
    return g;
}

int Font::TextWidth(std::string_view text) const {
    int w = 0;
    for (char ch : text) w += GlyphOf(static_cast<unsigned char>(ch)).advance;
    return w;
}

// y is the top of the text cell, not the baseline. The clip rectangle excludes cx1 and cy1 and is
// cut to the image. The return value is the full advance, equal to TextWidth, however much was
// clipped.
int Font::Draw(Image& target, int x, int y, std::string_view text, Pixel color, int cx0, int cy0,
               int cx1, int cy1) const {
    cx0 = std::max(cx0, 0);
    cy0 = std::max(cy0, 0);
    cx1 = std::min(cx1, target.Width());
    cy1 = std::min(cy1, target.Height());
    const int baseline = y + ascent_;
    int pen = x;
    for (char ch : text) {
        const Glyph& g = GlyphOf(static_cast<unsigned char>(ch));
        const int gx = pen + g.left, gy = baseline - g.top;
        const int ya = std::max(gy, cy0), yb = std::min(gy + g.rows, cy1);
        const int xa = std::max(gx, cx0), xb = std::min(gx + g.width, cx1);
        // A glyph with nothing visible, such as a space, still advances the pen, so clipping does
        // not shift the text after it.
        if (ya >= yb || xa >= xb) {
            pen += g.advance;
            continue;
        }
        Pixel* const pixels = target.DrawArea(xa, ya, xb, yb);
        for (int yy = ya; yy < yb; ++yy) {
            const std::uint8_t* bits = g.bits.data() + static_cast<std::size_t>(yy - gy) * g.width;
            // Rows are indexed by absolute image coordinates, so the pointer from DrawArea is used
            // as the image's origin, not the corner of the area.
            Pixel* row = pixels + static_cast<std::size_t>(yy) * target.Width();
            for (int xx = xa; xx < xb; ++xx)
                if (bits[xx - gx]) row[xx] = color;
        }
        pen += g.advance;
    }
    // Bars run from the starting x to the final pen position, so they cover spaces too, and they
    // are clipped like the glyphs.
    auto bar = [&](int top, int thickness) {
        const int ya = std::max(top, cy0), yb = std::min(top + thickness, cy1);
        const int xa = std::max(x, cx0), xb = std::min(pen, cx1);
        target.FillRect(xa, ya, xb, yb, color);
    };
    if (underline_) bar(baseline + underlinePos_, underlineThickness_);
    // The line sits three tenths of the ascent above the baseline: 2 pixels for an ascent of 9.
    if (strikethrough_) bar(baseline - std::max(1, ascent_ * 3 / 10), underlineThickness_);
    return pen - x;
}

} // namespace gfx
