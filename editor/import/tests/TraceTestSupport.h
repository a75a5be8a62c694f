#pragma once
// Bitmap tracing tests: a fresh trace module and window per test, pictures written by the
// image library into the test's own folder, and edge pictures drawn pixel by pixel.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/import/BitmapTrace.h"
#include "editor/import/frmBitmapTrace.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tracetest {

using namespace BitmapTrace;

// A traced point as (X, Y, black?).
struct Pt {
    int x, y;
    bool schwarz;
    bool operator==(const Pt&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Pt& p) {
    return o << "(" << p.x << "," << p.y << (p.schwarz ? " black" : "") << ")";
}

// The picture as JPEG file bytes of the given quality (its compression noise included).
inline std::vector<uint8_t> JpegBytes(const gfx::Image& bild, int qualitaet = 95) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < bild.Height(); ++y)
        for (int x = 0; x < bild.Width(); ++x) {
            const gfx::Pixel p = bild.At(x, y);
            rgb.insert(rgb.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
        }
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, bild.Width(), bild.Height(), 3, rgb.data(), qualitaet);
    return out;
}

class TraceTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        ResetBitmapTrace();
        frmBitmapTrace.SollMaxDist.reset();
        frmBitmapTrace.DibBereit = false;
        LoadShippedTexts();
        Sprache = 0;
    }
    void TearDown() override {
        ResetBitmapTrace();
        frmBitmapTrace.DibBereit = false;
        EditorTest::TearDown();
    }

    // The picture area as `breite` x `hoehe` pixels (the window's scale is pixels).
    static void Flaeche(int breite, int hoehe) {
        frmBitmapTrace.PicQuelle.Move(240, 8, breite, hoehe);
        frmBitmapTrace.picZwischenbild.Move(240, 8, breite, hoehe);
    }

    // An edge picture of w x h (rows 0 .. h - 1) with the given pixels at 255, and a colour
    // picture of the same size in which pixel (c, r) has R = c, G = r, B = 9.
    static void Kanten(int w, int h, const std::vector<std::pair<int, int>>& pixel) {
        Arbeitsbild1.Dimensionieren(w, h);
        Arbeitsbild2.Dimensionieren(w, h);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                Arbeitsbild2(c, r) = BildPixel{static_cast<uint8_t>(c), static_cast<uint8_t>(r), 9};
        for (auto [c, r] : pixel) Arbeitsbild1(c, r) = BildPixel{255, 255, 255};
    }
    static int KantenUebrig() {
        int n = 0;
        for (int r = 0; r < Arbeitsbild1.Zeilen(); ++r)
            for (int c = 0; c < Arbeitsbild1.Spalten(); ++c) n += Arbeitsbild1(c, r).R != 0 || Arbeitsbild1(c, r).B != 0;
        return n;
    }
    static std::vector<Pt> Punkte(const TraceListe& l) {
        std::vector<Pt> v;
        for (const TracePunkt& p : l) v.push_back({p.X, p.Y, p.R == 0 && p.G == 0 && p.B == 0});
        return v;
    }

    std::string Pfad(const std::string& name) const { return Root() + "/" + name; }
    std::string Text(int n) const { return MessageTable(Sprache, n); }
};

// A GIF of the picture with at most four colours (palette order as given): the LZW stream
// restarts every two pixels, so every code stays three bits wide.
std::vector<uint8_t> GifBytes(const gfx::Image& bild, const std::vector<gfx::Pixel>& palette);

} // namespace tracetest
