// The software beam backend: additive blending that saturates, line widths that carry over
// to the next frame as the rendering state does, seamless triangles, depth clipping, the
// rotation order, and the picture landing unmirrored on a form with an inverted scale.
#include "platform/beam/Raster.h"
#include "platform/beam/View.h"
#include "platform/forms/Controls.h"
#include "platform/forms/TestFixture.h"

#include <gtest/gtest.h>

namespace {

using beam::Scene;
using beam::Vertex;

Vertex V(float x, float y, float z, float r, float g, float b, float a) { return Vertex{x, y, z, r, g, b, a}; }

int Red(gfx::Pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(gfx::Pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(gfx::Pixel p) { return static_cast<int>(p & 0xFF); }

// Rows (or columns) of `x` (or `y`) that are not black.
int LitInColumn(const gfx::Image& img, int x) {
    int n = 0;
    for (int y = 0; y < img.Height(); ++y) n += img.At(x, y) != 0;
    return n;
}

// A horizontal red line at height y (-1..1) across the middle half of the view.
void RedLine(std::vector<Vertex>& list, float y, float alpha, float z = 0) {
    list.push_back(V(-0.5f, y, z, 1, 0, 0, alpha));
    list.push_back(V(0.5f, y, z, 1, 0, 0, alpha));
}

TEST(SoftwareBeam, OverlappingLinesAddTheirColourTimesAlphaAndSaturateAt255) {
    struct Case {
        int lines;
        float alpha;
        int red;
    };
    for (const Case c : {Case{1, 0.3f, 77}, Case{2, 0.3f, 153}, Case{1, 1.0f, 255}, Case{2, 0.6f, 255}, Case{4, 0.06f, 61}}) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines of alpha " << c.alpha);
        Scene s;
        for (int k = 0; k < c.lines; ++k) RedLine(s.beams, 0, c.alpha);
        gfx::Image img(64, 64);
        beam::Raster().Render(s, img);
        const gfx::Pixel mid = img.At(32, 31);
        EXPECT_NEAR(Red(mid), c.red, 1);
        EXPECT_EQ(Green(mid), 0);
        EXPECT_EQ(Blue(mid), 0);
        EXPECT_EQ(LitInColumn(img, 32), 1) << "a width-1 line covers one row";
        EXPECT_EQ(img.At(4, 31), 0u) << "nothing beyond the line's ends";
    }
}

TEST(SoftwareBeam, PictureLinesTakeTheirWidthAndTheNextFramesBeamLinesKeepIt) {
    beam::Raster raster;
    gfx::Image img(80, 80);
    Scene s;
    RedLine(s.beams, 0.5f, 1);
    RedLine(s.picture, -0.5f, 1);
    s.pictureLineWidth = 15;
    raster.Render(s, img);
    // Column 40: the beam line (drawn before the width changed) is 1 row, the picture 15.
    EXPECT_EQ(LitInColumn(img, 40), 1 + 15);
    EXPECT_EQ(raster.LineWidth(), 15.0f);
    raster.Render(s, img);
    EXPECT_EQ(LitInColumn(img, 40), 15 + 15) << "the width stays in force for the next frame's beam lines";
    s.pictureLineWidth = 1;
    raster.Render(s, img);
    EXPECT_EQ(LitInColumn(img, 40), 15 + 1);
    raster.Render(s, img);
    EXPECT_EQ(LitInColumn(img, 40), 1 + 1);
}

TEST(SoftwareBeam, TrianglesSharingAnEdgeLeaveNoSeamAndDoubleNoPixel) {
    // A square split along either diagonal, at odd positions, in one colour of alpha 0.4:
    // every pixel inside is lit exactly once (102), none outside.
    for (float off : {0.0f, 0.013f, 0.37f}) {
        for (bool other : {false, true}) {
            Scene s;
            const float l = -0.6f + off, r = 0.55f + off, t = 0.5f - off, b = -0.45f - off;
            const Vertex tl = V(l, t, 0, 1, 1, 1, 0.4f), tr = V(r, t, 0, 1, 1, 1, 0.4f);
            const Vertex bl = V(l, b, 0, 1, 1, 1, 0.4f), br = V(r, b, 0, 1, 1, 1, 0.4f);
            if (other)
                s.sheets = {tl, tr, bl, tr, br, bl};
            else
                s.sheets = {tl, tr, br, tl, br, bl};
            gfx::Image img(97, 83);
            beam::Raster().Render(s, img);
            int lit = 0;
            for (int y = 0; y < img.Height(); ++y)
                for (int x = 0; x < img.Width(); ++x) {
                    const gfx::Pixel p = img.At(x, y);
                    if (p == 0) continue;
                    ++lit;
                    ASSERT_EQ(Red(p), 102) << x << "," << y << " offset " << off;
                }
            // The pixel centres inside the rectangle, counted independently.
            const auto cx = [&](float v) { return (v + 1) * 0.5f * 97; };
            const auto cy = [&](float v) { return (1 - v) * 0.5f * 83; };
            int expected = 0;
            for (int y = 0; y < 83; ++y)
                for (int x = 0; x < 97; ++x)
                    expected += x + 0.5f >= cx(l) && x + 0.5f < cx(r) && y + 0.5f >= cy(t) && y + 0.5f < cy(b);
            EXPECT_NEAR(lit, expected, 2 * (97 + 83) / 50) << "offset " << off;
        }
    }
}

TEST(SoftwareBeam, AlphaIsInterpolatedAcrossASheet) {
    Scene s;
    s.sheets = {V(-1, -1, 0, 1, 1, 1, 0), V(1, -1, 0, 1, 1, 1, 0), V(-1, 1, 0, 1, 1, 1, 1)};
    gfx::Image img(100, 100);
    beam::Raster().Render(s, img);
    EXPECT_LT(Red(img.At(2, 97)), 8);  // near the two corners of alpha 0
    EXPECT_GT(Red(img.At(1, 2)), 240); // near the corner of alpha 1
    EXPECT_NEAR(Red(img.At(1, 49)), 128, 4);
}

TEST(SoftwareBeam, WhatLiesBeyondTheDepthRangeIsCutOff) {
    Scene s;
    // From z = -0.5 to 1.5 across the view: only the part up to z = 1 (three quarters) shows.
    s.beams = {V(-1, 0, -0.5f, 0, 1, 0, 1), V(1, 0, 1.5f, 0, 1, 0, 1)};
    // A sheet wholly behind the far plane shows nothing.
    s.sheets = {V(-1, -1, 1.2f, 1, 1, 1, 1), V(1, -1, 1.2f, 1, 1, 1, 1), V(0, 1, 1.1f, 1, 1, 1, 1)};
    gfx::Image img(100, 20);
    beam::Raster().Render(s, img);
    int lit = 0, red = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) {
            lit += img.At(x, y) != 0;
            red += Red(img.At(x, y)) != 0;
        }
    EXPECT_NEAR(lit, 75, 1);
    EXPECT_EQ(red, 0);
    EXPECT_NE(img.At(10, 9), 0u);
    EXPECT_EQ(img.At(90, 9), 0u);
}

TEST(SoftwareBeam, RotatesAboutXThenYThenZOfTheCurrentMatrix) {
    // A short blue line at x = 0.5 on the X axis. Z by 90 degrees alone turns it to the top;
    // Y by 90 after Z (Z acts first) leaves it at the top; Y alone takes it to -z (off-axis
    // depth, seen on end: nothing left of it in the picture but the centre column).
    struct Case {
        float rx, ry, rz;
        int px, py; // where its middle lands in a 100 x 100 image
    };
    for (const Case c : {Case{0, 0, 0, 75, 50}, Case{0, 0, 90, 50, 25}, Case{0, 90, 90, 50, 25}, Case{90, 0, 90, 50, 50},
                         Case{0, 0, 180, 25, 50}}) {
        SCOPED_TRACE(testing::Message() << c.rx << " " << c.ry << " " << c.rz);
        Scene s;
        s.rotX = c.rx;
        s.rotY = c.ry;
        s.rotZ = c.rz;
        s.picture = {V(0.45f, 0.01f, 0, 0, 0, 1, 1), V(0.55f, -0.01f, 0, 0, 0, 1, 1)};
        s.pictureLineWidth = 3;
        gfx::Image img(100, 100);
        beam::Raster().Render(s, img);
        int sx = 0, sy = 0, n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (Blue(img.At(x, y))) sx += x, sy += y, ++n;
        if (c.rx == 90) {
            // About X after Z: the line stands on end along the view axis: a dot or nothing.
            EXPECT_LE(n, 9);
            continue;
        }
        ASSERT_GT(n, 0);
        EXPECT_NEAR(static_cast<double>(sx) / n, c.px, 2);
        EXPECT_NEAR(static_cast<double>(sy) / n, c.py, 2);
    }
}

TEST(SoftwareBeam, EveryFrameStartsBlackAndEmptyListsStayBlack) {
    beam::Raster raster;
    gfx::Image img(30, 30, 0xFFFFFF);
    Scene s;
    RedLine(s.picture, 0, 1);
    raster.Render(s, img);
    s.Clear();
    raster.Render(s, img);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(img.At(x, y), 0u);
}

class ViewForm : public rt::Form {
public:
    ViewForm() : Form("frmBeamView") {}
};

class SoftwareBeamView : public rt::FormsTest {};

TEST_F(SoftwareBeamView, PaintsOntoTheFormUnmirroredWhateverItsScale) {
    ViewForm form;
    form.Show();
    form.SetWidth(form.Width() - form.ScaleWidth() + 100 * 15);
    form.SetHeight(form.Height() - form.ScaleHeight() + 80 * 15);
    // The simulation window's inverted scale: x from 32767 at the left to -32768 at the right.
    form.Scale(32767, -32768, -32768, 32767);
    auto view = beam::CreateSoftware(form);
    ASSERT_EQ(view->Width(), 100);
    ASSERT_EQ(view->Height(), 80);
    Scene s;
    // A yellow line in the top left quarter (x < 0, y > 0 in the view's cube).
    s.picture = {V(-0.9f, 0.8f, 0, 1, 1, 0, 1), V(-0.3f, 0.8f, 0, 1, 1, 0, 1)};
    view->Draw(s);
    const gfx::Image& screen = form.ScreenImage();
    int lx = 0, ly = 0, n = 0;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if (screen.At(x, y) == 0xFFFF00u) lx += x, ly += y, ++n;
    ASSERT_GT(n, 20);
    EXPECT_LT(lx / n, 40);
    EXPECT_LT(ly / n, 20);
    EXPECT_EQ(screen.At(99, 79), 0u) << "the rest is black";
}

TEST_F(SoftwareBeamView, TheFactoryDecidesAndMayHaveNoContextToGive) {
    ViewForm form;
    form.Show();
    EXPECT_NE(beam::Create(form), nullptr) << "without a factory: the software backend";
    int asked = 0;
    auto previous = beam::SetFactory([&](rt::Form&) -> std::unique_ptr<beam::View> {
        ++asked;
        return nullptr;
    });
    EXPECT_EQ(beam::Create(form), nullptr);
    EXPECT_EQ(asked, 1);
    beam::SetFactory(previous);
    EXPECT_NE(beam::Create(form), nullptr);
}

} // namespace
