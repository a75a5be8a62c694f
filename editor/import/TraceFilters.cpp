// The trace run's picture filters: captured bytes into a pixel grid, grey with its mean,
// black and white at the mean, 4-neighbour edges, and the stage picture shown in the window.
#include "editor/import/BitmapTrace.h"
#include "editor/import/frmBitmapTrace.h"
#include "platform/vb/VbError.h"

#include "platform/gfx/Image.h"

#include <algorithm>
#include <cmath>

namespace BitmapTrace {

Pixelbild Arbeitsbild1, Arbeitsbild2;
// Set by GrauwertBild and read by Schwellwert, so the grey filter has to run first; at the initial
// 0 every pixel would come out white.
float Mittelwert = 0;

// Old pixels are not carried over, even when the size stays the same.
void Pixelbild::Dimensionieren(int32_t spalten, int32_t zeilen) {
    if (spalten < 0 || zeilen < 0) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    spalten_ = spalten;
    zeilen_ = zeilen;
    p_.assign(static_cast<size_t>(spalten) * static_cast<size_t>(zeilen), BildPixel{});
}

BildPixel& Pixelbild::operator()(int32_t c, int32_t r) {
    if (!Enthaelt(c, r)) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    return At(c, r);
}

const BildPixel& Pixelbild::operator()(int32_t c, int32_t r) const {
    if (!Enthaelt(c, r)) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    return At(c, r);
}

namespace {

// Target of a filter: the source's size (kept when it has it already).
void GroesseUebernehmen(const Pixelbild& Quelle, Pixelbild& Ziel) {
    // Source and target must be two pictures: KantenFilter still reads neighbours of pixels it has
    // already written, and working in place would feed it its own results.
    if (&Quelle == &Ziel) throw vb::VbError(vb::ErrInvalidCall);
    if (Ziel.Spalten() != Quelle.Spalten() || Ziel.Zeilen() != Quelle.Zeilen())
        Ziel.Dimensionieren(Quelle.Spalten(), Quelle.Zeilen());
}

} // namespace

void BildDatenKopieren(const BildBytes& BildDaten, int32_t Breite, Pixelbild& Ziel) {
    // Breite may be smaller than the stored row, whose padding is then left out. A picture 101
    // wide is captured 104 wide: 303 of the 312 bytes in a row are used.
    if (Breite < 0 || 3 * Breite > BildDaten.ZeilenBytes()) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    if (Ziel.Spalten() != Breite || Ziel.Zeilen() != BildDaten.Zeilen()) Ziel.Dimensionieren(Breite, BildDaten.Zeilen());
    for (int32_t r = 0; r < BildDaten.Zeilen(); ++r) {
        const uint8_t* z = BildDaten.Zeile(r);
        // The bytes lie in the order blue, green, red. The row order is kept, so row 0 of the grid
        // is the lowest line of the picture.
        for (int32_t c = 0; c < Breite; ++c) Ziel.At(c, r) = BildPixel{z[3 * c + 2], z[3 * c + 1], z[3 * c]};
    }
}

void GrauwertBild(const Pixelbild& Quelle, Pixelbild& Ziel) {
    GroesseUebernehmen(Quelle, Ziel);
    // These are last indices, not counts. A picture with a single column or row would give a
    // divisor of 0 and is refused, after the target has already taken its size.
    const int32_t letzteSpalte = Quelle.Spalten() - 1, letzteZeile = Quelle.Zeilen() - 1;
    // The row sums are divided by the last column index, the total by the last row index.
    if (letzteSpalte <= 0 || letzteZeile <= 0) throw vb::VbError(vb::ErrDivisionByZero);
    double gesamt = 0;
    for (int32_t r = 0; r <= letzteZeile; ++r) {
        double zeilensumme = 0;
        for (int32_t c = 0; c <= letzteSpalte; ++c) {
            const BildPixel& p = Quelle.At(c, r);
            // The weights add up to about 0.974, so the result always fits a byte: white gives (51
            // + 36.43 + 85) * 1.44 = 248.3, stored as 248, and pure red gives 52.
            const double grau = std::floor((p.G / 5.0 + p.R / 7.0 + p.B / 3.0) * 1.44);
            const auto g = static_cast<uint8_t>(grau);
            Ziel.At(c, r) = BildPixel{g, g, g};
            zeilensumme += grau;
        }
        gesamt += zeilensumme / letzteSpalte;
    }
    Mittelwert = static_cast<float>(gesamt / letzteZeile);
}

void Schwellwert(const Pixelbild& Quelle, Pixelbild& Ziel) {
    GroesseUebernehmen(Quelle, Ziel);
    for (int32_t r = 0; r < Quelle.Zeilen(); ++r)
        for (int32_t c = 0; c < Quelle.Spalten(); ++c) {
            // Red alone is enough because GrauwertBild writes the same value to all three
            // channels. A pixel equal to the mean turns white: with a mean of 100.5, 100 becomes 0
            // and 101 becomes 255.
            const uint8_t v = Quelle.At(c, r).R >= Mittelwert ? 255 : 0;
            Ziel.At(c, r) = BildPixel{v, v, v};
        }
}

void KantenFilter(const Pixelbild& Quelle, Pixelbild& Ziel) {
    GroesseUebernehmen(Quelle, Ziel);
    // hoehe is the last row index while breite is a count, hence the different loop ends below.
    // The outermost pixels are left out because they lack a neighbour on one side.
    const int32_t breite = Quelle.Spalten(), hoehe = Quelle.Zeilen() - 1;
    for (int32_t r = 1; r <= hoehe - 1; ++r)
        for (int32_t c = 1; c <= breite - 2; ++c) {
            // On a black and white picture only the white side of a border lights up: white with
            // one black neighbour gives 1020 - 765 = 255, white among white gives 0, and black
            // beside white goes negative and is clamped to 0.
            const int v = 4 * Quelle.At(c, r).R - Quelle.At(c - 1, r).R - Quelle.At(c + 1, r).R - Quelle.At(c, r - 1).R -
                          Quelle.At(c, r + 1).R;
            const auto k = static_cast<uint8_t>(std::clamp(v, 0, 255));
            Ziel.At(c, r) = BildPixel{k, k, k};
        }
    // A target that already had the right size keeps its old contents, so the frame skipped by the
    // loop has to be cleared explicitly.
    for (int32_t r = 0; r <= hoehe; ++r) {
        if (breite > 0) Ziel.At(0, r) = BildPixel{};
        if (breite > 1) Ziel.At(breite - 1, r) = BildPixel{};
    }
    for (int32_t c = 0; c < breite; ++c) {
        if (hoehe >= 0) Ziel.At(c, 0) = BildPixel{};
        if (hoehe >= 0) Ziel.At(c, hoehe) = BildPixel{};
    }
}

// Recolours small islands in place by flood fill. Sizes are measured in the colours before any
// change: a region is recoloured only once it is fully walked, and its pixels stay marked as seen,
// so they never join a later region.
void FleckenEntfernen(Pixelbild& SchwarzWeiss, int32_t MaxPixel) {
    const int32_t w = SchwarzWeiss.Spalten(), h = SchwarzWeiss.Zeilen();
    if (w <= 0 || h <= 0 || MaxPixel <= 0) return;
    std::vector<uint8_t> gesehen(static_cast<size_t>(w) * h, 0);
    std::vector<int32_t> fleck, offen;
    for (int32_t r0 = 0; r0 < h; ++r0)
        for (int32_t c0 = 0; c0 < w; ++c0) {
            if (gesehen[static_cast<size_t>(r0) * w + c0]) continue;
            // One 4-connected region of one colour, collected while it stays small.
            const uint8_t farbe = SchwarzWeiss.At(c0, r0).R;
            fleck.clear();
            offen.assign(1, r0 * w + c0);
            gesehen[static_cast<size_t>(r0) * w + c0] = 1;
            bool amRand = false;
            size_t groesse = 0;
            // The walk continues past the limit because pixels left unmarked would later start a
            // region of their own and could pass as a small one.
            while (!offen.empty()) {
                const int32_t i = offen.back();
                offen.pop_back();
                // A region past the limit is only walked to its end, not kept.
                if (++groesse <= static_cast<size_t>(MaxPixel)) fleck.push_back(i);
                // Undoes r * w + c: with w = 10, index 27 is column 7, row 2.
                const int32_t c = i % w, r = i / w;
                amRand = amRand || c == 0 || r == 0 || c == w - 1 || r == h - 1;
                const int32_t nachbarn[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
                for (const auto& n : nachbarn) {
                    if (!SchwarzWeiss.Enthaelt(n[0], n[1])) continue;
                    const size_t j = static_cast<size_t>(n[1]) * w + n[0];
                    if (gesehen[j] || SchwarzWeiss.At(n[0], n[1]).R != farbe) continue;
                    // Marked when pushed, not when popped; otherwise a pixel reached from two
                    // neighbours would be counted twice.
                    gesehen[j] = 1;
                    offen.push_back(n[1] * w + n[0]);
                }
            }
            if (amRand || groesse > static_cast<size_t>(MaxPixel)) continue;
            // With MaxPixel 4, a white 2 x 2 block inside black turns black, while one of five
            // pixels stays. Regions touching the picture's border stay whatever their size.
            const uint8_t andere = farbe ? 0 : 255;
            for (int32_t i : fleck) SchwarzWeiss.At(i % w, i / w) = BildPixel{andere, andere, andere};
        }
}

// Keeps only edges strictly inside the rectangle, dropping its outermost pixels too, where the
// filter sees the border between picture and surrounding ground. With Links 10 and Rechts 20,
// columns 11 to 18 remain.
void KantenAusserhalbLoeschen(Pixelbild& Kanten, const BildRechteck& Bild) {
    const int32_t hoehe = Kanten.Zeilen() - 1;
    for (int32_t r = 0; r <= hoehe; ++r) {
        // The grid runs bottom-up and the rectangle top-down, so the row is mirrored before
        // comparing.
        const int32_t y = hoehe - r;
        const bool zeileInnen = y > Bild.Oben && y < Bild.Unten - 1;
        for (int32_t c = 0; c < Kanten.Spalten(); ++c)
            if (!zeileInnen || c <= Bild.Links || c >= Bild.Rechts - 1) Kanten.At(c, r) = BildPixel{};
    }
}

void ZwischenbildZeigen(const Pixelbild& Bild) {
    rt::PictureBox& box = frmBitmapTrace.picZwischenbild;
    box.Cls();
    box.SetBackColor(gfx::vbBlack);
    // Row r at pixel line h - r, as setting each non-black pixel would put it; the black
    // ground is already there, so the picture goes on in one paint.
    const int h = box.PixelHeight(), w = box.PixelWidth();
    if (w <= 0 || h <= 0) return;
    gfx::Image bild(w, h, 0);
    for (int32_t r = 0; r < Bild.Zeilen(); ++r) {
        const int y = h - r;
        if (y < 0 || y >= h) continue;
        gfx::Pixel* zeile = bild.Row(y);
        for (int32_t c = 0; c < Bild.Spalten() && c < w; ++c) {
            const BildPixel& p = Bild.At(c, r);
            zeile[c] = (gfx::Pixel(p.R) << 16) | (gfx::Pixel(p.G) << 8) | p.B;
        }
    }
    // PaintPicture takes the box's own scale units. Width and height are differences of two
    // converted positions, so a scale whose origin is not 0 still gives the right size.
    const double x0 = box.FromPixelX(0), y0 = box.FromPixelY(0);
    box.PaintPicture(bild, x0, y0, box.FromPixelX(w) - x0, box.FromPixelY(h) - y0);
    box.Refresh();
}

} // namespace BitmapTrace
