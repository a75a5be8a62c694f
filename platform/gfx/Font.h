#pragma once
// Text through fontconfig + FreeType, rendered monochrome (no antialiasing) so every pixel
// is either the text colour or untouched. Fonts are resolved once and cached for the
// process; glyphs of the 256 Windows-1252 characters are rendered once per font. Text is
// drawn on one thread (the window thread); only the font table itself is locked.
#include "platform/gfx/Color.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

class Image;

// What a drawing surface asks for. The name is the system's (Windows-1252).
struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// A font at one pixel size. Obtain through Font::Get; instances live until the process ends.
class Font {
public:
    // `dpi` turns points into pixels (96 on screen: 15 twips per pixel). A name the system
    // lacks takes its metric-compatible family where one is installed (ClosestFamily), else
    // falls back to DejaVu Sans, narrowed (see WidthScale), or to DejaVu Sans Mono for
    // fixed-pitch names.
    static const Font& Get(const FontSpec& fontSpec, double dpi = 96.0);

    // Adds a folder of font files the programs ship (fontconfig application fonts).
    static bool AddFontDirectory(const std::string& nativeDir);

    // The file a name resolves to, with the fallback Get uses (DejaVu Sans or DejaVu Sans Mono
    // when the system lacks the family); `found` false when fontconfig offers nothing.
    struct FaceFile {
        std::string file;
        int index = 0;
        std::string family;
        bool found = false;
        bool standIn = false; // another family stands in for the one asked for
    };
    static FaceFile Locate(const FontSpec& fontSpec);

    // The installed family that stands closest to `name`: the name itself when such a family
    // is installed, else a metric-compatible free family (Liberation Sans for Arial, Liberation
    // Serif for Times New Roman, Liberation Mono for Courier New), else fontconfig's best match;
    // "" when fontconfig offers no font at all. Windows-1252 names.
    static std::string ClosestFamily(const std::string& name);
    // Every installed family once, sorted without regard to letter case (Windows-1252 names).
    static std::vector<std::string> InstalledFamilies();
    // Replaces fontconfig's configuration with the file `fontsConf` (a known set of fonts, as a
    // test wants it), or restores the system's with an empty name; false when the file cannot
    // be loaded (the configuration stays). Names are resolved again afterwards; fonts obtained
    // before stay valid.
    static bool UseConfiguration(const std::string& fontsConf);

    int PixelSize() const noexcept { return pixelSize_; }
    int Ascent() const noexcept { return ascent_; }   // pixels above the baseline
    int Descent() const noexcept { return descent_; } // pixels below the baseline
    int LineHeight() const noexcept { return ascent_ + descent_; }
    const std::string& FamilyName() const noexcept { return family_; }
    // How much narrower than its natural width the face is drawn (1: as designed). A face that
    // stands in for a missing proportional family is narrowed to the widths the windows were
    // laid out for.
    double WidthScale() const noexcept { return widthScale_; }
    const std::string& FilePath() const noexcept { return file_; }

    // Width in pixels of one line of Windows-1252 text (control characters count zero).
    int TextWidth(std::string_view cp1252) const;

    // Draws one line with its top-left cell corner at (x, y), pixels set to `color`, clipped
    // to the rectangle [cx0, cx1) x [cy0, cy1) of `target`. Underline/strikethrough as the
    // font asks. Returns the advance in pixels.
    int Draw(Image& target, int x, int y, std::string_view cp1252, Pixel color, int cx0, int cy0,
             int cx1, int cy1) const;

    struct Glyph {
        int left = 0, top = 0; // bitmap offset from the pen position on the baseline
        int width = 0, rows = 0;
        int advance = 0;
        std::vector<std::uint8_t> bits; // width*rows, 1 = ink
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    Font() = default;
    friend struct FontCache;

    const Glyph& GlyphOf(unsigned char c) const;

    void* face_ = nullptr; // FT_Face
    int pixelSize_ = 0;
    int ascent_ = 0, descent_ = 0;
    int underlinePos_ = 0, underlineThickness_ = 1; // pixels below the baseline
    bool underline_ = false, strikethrough_ = false;
    bool emboldenSynthetic_ = false, obliqueSynthetic_ = false;
    double widthScale_ = 1.0;
    std::string family_, file_;
    mutable std::array<std::unique_ptr<Glyph>, 256> glyphs_{};
};

} // namespace gfx
