#pragma once
// The glyph outline reader: one character of an installed font as the points a laser draws.
// The native outline (platform/gfx/GlyphOutline.h) is walked polygon by polygon into
// UmrissPunkte, the contours as closed polylines with their quadratic curves flattened into
// SchriftartQualitaet steps each; y points down in the caller's picture coordinates.
#include "platform/gfx/GlyphOutline.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace gfx {
class Canvas;
}

// One row of the outline point table. Kinds: 3 first point of a contour, 1 end of a straight
// segment, 0 point of a flattened curve, 4 the contour's first point again. Kinds 3 and 1 keep
// their fractions in single precision, kind 0 holds whole numbers, kind 4 the exact value.
struct UmrissPunkt {
    double X = 0;
    double Y = 0;
    int16_t Art = 0;
    bool operator==(const UmrissPunkt&) const = default;
};
inline constexpr int16_t kUmrissKurve = 0, kUmrissLinie = 1, kUmrissStart = 3, kUmrissEnde = 4;

// The outline of the last character read; row 0 is a placeholder, the points start at row 1.
extern std::vector<UmrissPunkt> UmrissPunkte;

namespace TTF_mdGlyphOutline {

inline constexpr int32_t GGO_NATIVE = 2;

// The identity transform (1.0 on the diagonal, 16.16 fixed point).
gfx::Mat2 EinheitsMatrix();

// The native outline of the character `Zeichen` (a Windows-1252 code) in the font of the
// surface hDC (its name and size; always the regular style) into Puffer, resized to the
// outline's words. Returns the size in bytes; a size of 0 or less (no outline, an error) is
// returned at once with the buffer as it was. A failing second read shows
// "Fehler # GetGlyphOutline: Error!" and returns its result.
int32_t GlyphDatenHolen(vb::VBArray<int32_t>& Puffer, const gfx::Canvas& hDC, int32_t Zeichen, int32_t Format,
                        gfx::GlyphMetrics& Metrik, const gfx::Mat2& Matrix);

// Appends the outline in Puffer to UmrissPunkte with the glyph origin at (UrsprungX,
// UrsprungY): x = UrsprungX + X / 65536, y = UrsprungY - Y / 65536. A polygon header whose type
// is not 24 shows "Fehler # Fehler Polygon zeichnen: Kurve ist kein Polygonzug" and ends the
// walk. A polygon running past the buffer or a record past its polygon ends the walk quietly;
// a record of another type than line or spline is skipped by its count. The rows appended
// before the walk ended stay.
void PolygoneAuslesen(const vb::VBArray<int32_t>& Puffer, int32_t UrsprungX, int32_t UrsprungY);

// Points 0 … N of one quadratic Bézier piece, each rounded half to even; N below 1 counts as 1.
std::vector<std::pair<double, double>> QSplinePunkteBerechnen(int32_t N, double x0, double x1, double x2, double y0,
                                                              double y1, double y2);

} // namespace TTF_mdGlyphOutline
