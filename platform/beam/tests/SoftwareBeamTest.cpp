// The software beam backend: additive blending that saturates, line widths that carry over
// to the next frame as the rendering state does, seamless triangles, depth clipping, the
// rotation order, and the picture landing unmirrored on a form with an inverted scale. Scenes
// seen through a camera: where points land, the near and far planes, one/one blending, the
// depth test, their own rotation order, and the render target stretched to the form.
#include "platform/beam/Raster.h"
#include "platform/beam/View.h"
#include "platform/forms/Controls.h"
#include "platform/forms/TestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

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

// A line whose two ends are one spot (a point the laser holds) is a dot as wide as the line,
// flat and through a camera alike; its alpha applies as along a line.
TEST(SoftwareBeam, ALineOfOneSpotIsADotAsWideAsTheLine) {
    struct Case {
        const char* name;
        bool perspective;
        float width;
        int side;  // pixels on each side of the dot
        int red;
    };
    for (const Case c : {Case{"flat, width 1", false, 1, 1, 255}, Case{"flat, width 15", false, 15, 15, 255},
                         Case{"flat, alpha 0.3", false, 1, 1, 77}, Case{"through a camera", true, 1, 1, 255}}) {
        SCOPED_TRACE(c.name);
        Scene s;
        const float alpha = c.red == 77 ? 0.3f : 1.0f;
        if (c.perspective) {
            beam::Camera cam;
            cam.eye[2] = 100;
            cam.at[2] = 0;
            cam.fovY = 1.5707964f;
            cam.zNear = 1;
            cam.zFar = 200;
            s.camera = cam;
        }
        const float x = c.perspective ? -25.0f : 0.25f;  // both land a quarter right of the middle (the camera looks back along z)
        s.picture = {V(x, 0.1f, 0, 1, 0, 0, alpha), V(x, 0.1f, 0, 1, 0, 0, alpha)};
        s.pictureLineWidth = c.width;
        gfx::Image img(80, 80);
        beam::Raster raster;
        raster.Render(s, img);
        int n = 0, links = 80, rechts = -1, rot = 0;
        for (int y = 0; y < 80; ++y)
            for (int xx = 0; xx < 80; ++xx)
                if (img.At(xx, y) != 0) ++n, links = std::min(links, xx), rechts = std::max(rechts, xx), rot = Red(img.At(xx, y));
        EXPECT_EQ(n, c.side * c.side);
        EXPECT_EQ(rechts - links + 1, c.side);
        EXPECT_NEAR((links + rechts + 1) / 2.0, 50, 1) << "where the point is";
        EXPECT_NEAR(rot, c.red, 1);
    }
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

// A thin line lights one pixel at each step along its major axis whose centre lies in its
// span, and that pixel's centre lies within half a pixel of the line, in every direction and
// where the line runs on past the picture.
TEST(SoftwareBeam, AThinLineLightsOnePixelAStepAndEachLiesOnTheLine) {
    struct Linie {
        const char* name;
        float x0, y0, x1, y1; // the view's cube
    };
    const Linie linien[] = {
        {"shallow, rising", -0.8f, -0.3f, 0.7f, 0.2f},     {"shallow, falling", -0.75f, 0.41f, 0.66f, -0.13f},
        {"steep, rising", -0.1f, -0.9f, 0.23f, 0.77f},     {"steep, falling", 0.3f, 0.85f, -0.07f, -0.6f},
        {"at 45 degrees", -0.5f, -0.5f, 0.5f, 0.5f},       {"nearly level", -0.9f, 0.1f, 0.9f, 0.1003f},
        {"nearly upright", 0.2f, -0.9f, 0.2004f, 0.9f},    {"from far outside", -300.0f, -0.2f, 0.4f, 0.1f},
        {"to far outside, upright", 0.05f, -0.5f, 0.11f, 250.0f},
    };
    constexpr int kSeite = 100;
    for (const Linie& l : linien) {
        SCOPED_TRACE(l.name);
        Scene s;
        s.beams = {V(l.x0, l.y0, 0, 1, 1, 1, 1), V(l.x1, l.y1, 0, 1, 1, 1, 1)};
        gfx::Image img(kSeite, kSeite);
        beam::Raster().Render(s, img);
        // Window coordinates, worked out apart from the backend.
        const double ax = (l.x0 + 1.0) * 0.5 * kSeite, ay = (1.0 - l.y0) * 0.5 * kSeite;
        const double bx = (l.x1 + 1.0) * 0.5 * kSeite, by = (1.0 - l.y1) * 0.5 * kSeite;
        const bool xMajor = std::abs(bx - ax) >= std::abs(by - ay);
        const double a0 = xMajor ? ax : ay, a1 = xMajor ? bx : by, m0 = xMajor ? ay : ax, m1 = xMajor ? by : bx;
        for (int i = 0; i < kSeite; ++i) {
            const double c = i + 0.5;
            int lit = 0;
            for (int j = 0; j < kSeite; ++j) {
                if ((xMajor ? img.At(i, j) : img.At(j, i)) == 0) continue;
                ++lit;
                const double m = m0 + (c - a0) * (m1 - m0) / (a1 - a0);
                EXPECT_LE(std::abs(j + 0.5 - m), 0.5 + 1e-3) << "step " << i << " pixel " << j;
            }
            const bool imSpann = c >= std::min(a0, a1) && c < std::max(a0, a1);
            EXPECT_EQ(lit, imSpann ? 1 : 0) << "step " << i;
        }
    }
}

beam::Camera TestKamera(int w, int h);

// Scenes with every kind of primitive: sheets of one alpha and of an alpha that changes across
// them, thin lines in all directions, lines running far past the picture, wide picture lines,
// dots, lines whose colour changes along them; seen flat, or through a camera where nearer
// sheets hide what lies behind them and lines cross the near plane.
Scene Allerlei(bool perspektivisch) {
    Scene s;
    const float z = perspektivisch ? 20.0f : 0.0f, k = perspektivisch ? 60.0f : 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float w0 = 0.26f * i, w1 = 0.26f * (i + 1);
        const float alpha = perspektivisch ? 1.0f : (i % 2 ? 0.4f : 0.7f);
        s.sheets.push_back(V(0.1f * k, -0.05f * k, z, 0.2f + 0.03f * i, 0.5f, 1, alpha));
        s.sheets.push_back(V(0.8f * k * std::cos(w0), 0.7f * k * std::sin(w0), z - 5 * (i % 3), 0.2f + 0.03f * i, 0.5f, 1, alpha));
        s.sheets.push_back(V(0.8f * k * std::cos(w1), 0.7f * k * std::sin(w1), z + 3 * (i % 2), 0.2f + 0.03f * i, 0.5f, 1,
                             i % 4 == 0 ? 0.1f : alpha));
    }
    // A large sheet in front of the rest (behind it, through a camera).
    s.sheets.push_back(V(-0.9f * k, -0.9f * k, z + 10, 0, 1, 0, 0.5f));
    s.sheets.push_back(V(0.3f * k, -0.8f * k, z + 10, 0, 1, 0, 0.5f));
    s.sheets.push_back(V(-0.5f * k, 0.9f * k, z - 30, 0, 1, 0, 0.5f));
    for (int i = 0; i < 40; ++i) {
        const float w = 0.157f * i;
        s.beams.push_back(V(0.1f * k, -0.05f * k, z, 1, 0.2f, 0.1f, 0.3f));
        s.beams.push_back(V(1.3f * k * std::cos(w), 1.2f * k * std::sin(w), z + (i % 5) * 8 - 16, 1, 0.2f, 0.1f, 0.3f));
    }
    s.beams.push_back(V(-500 * k, 0.3f * k, z, 1, 1, 1, 1));
    s.beams.push_back(V(0.2f * k, -0.4f * k, z, 1, 1, 1, 1));
    if (perspektivisch) {
        // Through the near plane: from in front of the camera to behind the stage.
        s.beams.push_back(V(5, 3, 120, 1, 1, 0, 1));
        s.beams.push_back(V(-20, -10, -50, 1, 1, 0, 1));
    }
    for (int i = 0; i < 12; ++i) {
        s.picture.push_back(V((-0.8f + 0.13f * i) * k, (0.6f - 0.1f * i) * k, z, 1, 0, 0, 1));
        s.picture.push_back(V((-0.7f + 0.15f * i) * k, (-0.5f + 0.09f * i) * k, z, 0, 0, 1, 1));
        // A dot.
        s.picture.push_back(V((0.5f - 0.05f * i) * k, (0.3f + 0.04f * i) * k, z, 1, 1, 0, 1));
        s.picture.push_back(V((0.5f - 0.05f * i) * k, (0.3f + 0.04f * i) * k, z, 1, 1, 0, 1));
    }
    s.pictureLineWidth = 7;
    if (perspektivisch) s.camera = TestKamera(101, 77);
    s.rotX = 4;
    s.rotY = -7;
    s.rotZ = 2;
    return s;
}

// Drawn band by band, the picture is the same for any band height, and drawn into a
// rectangle of a larger picture it lands there as it is and touches nothing else.
TEST(SoftwareBeam, ThePictureIsTheSameWhateverTheBandsAndWhereverItIsDrawn) {
    for (const bool perspektivisch : {false, true}) {
        SCOPED_TRACE(perspektivisch ? "through a camera" : "flat");
        const Scene s = Allerlei(perspektivisch);
        constexpr int kW = 101, kH = 77;
        gfx::Image ganz(kW, kH);
        beam::Raster eins;
        eins.SetBandRows(kH);
        eins.Render(s, ganz);
        int lit = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) lit += ganz.At(x, y) != 0;
        ASSERT_GT(lit, kW * kH / 4) << "the scene draws across the picture";
        for (const int zeilen : {1, 2, 5, 13, 0}) {
            gfx::Image img(kW, kH, 0xFFFFFF);
            beam::Raster r;
            r.SetBandRows(zeilen);
            r.Render(s, img);
            EXPECT_TRUE(img == ganz) << "bands of " << zeilen << " rows";
        }
        gfx::Image gross(130, 100, 0x123456);
        beam::Raster r;
        r.Render(s, gross, 17, 9, kW, kH);
        for (int y = 0; y < gross.Height(); ++y)
            for (int x = 0; x < gross.Width(); ++x) {
                const bool drin = x >= 17 && x < 17 + kW && y >= 9 && y < 9 + kH;
                ASSERT_EQ(gross.At(x, y), drin ? ganz.At(x - 17, y - 9) : 0x123456u) << x << "," << y;
            }
    }
}

// Frames one after another, each drawn over what the last one left and clearing only where
// that one may have lit pixels: each is the frame drawn on a cleared picture, and every pixel
// it lights lies where it says it may have lit some. Frames of every kind follow each other:
// more, less, elsewhere, nothing, everything, corners that are no numbers.
TEST(SoftwareBeam, AFrameOverTheLastOneClearsOnlyWhatThatOneLitAndEndsTheSame) {
    const float nan = std::nanf("");
    Scene verdreht = Allerlei(false);
    verdreht.rotZ = 140;
    verdreht.rotX = -30;
    Scene punkt;
    punkt.picture = {V(0.97f, -0.97f, 0, 1, 1, 0, 1), V(0.97f, -0.97f, 0, 1, 1, 0, 1)};
    punkt.pictureLineWidth = 3;
    Scene weitHinaus;
    weitHinaus.beams = {V(-500, 0.3f, 0, 1, 1, 1, 1), V(0.2f, -0.4f, 0, 1, 1, 1, 1), V(0.05f, -0.5f, 0, 0, 1, 1, 1),
                        V(0.11f, 250, 0, 0, 1, 1, 1)};
    Scene alles;
    alles.sheets = {V(-3, -3, 0, 0.2f, 0.1f, 0.4f, 1), V(3, -3, 0, 0.2f, 0.1f, 0.4f, 1), V(0, 3, 0, 0.2f, 0.1f, 0.4f, 1)};
    Scene keineZahlen = punkt;
    keineZahlen.sheets = {V(nan, 0, 0, 1, 1, 1, 1), V(0.5f, 0.5f, 0, 1, 1, 1, 1), V(-0.5f, 0.2f, 0, 1, 1, 1, 1)};
    keineZahlen.beams = {V(0, nan, 0, 1, 1, 1, 1), V(0.5f, 0.5f, 0, 1, 1, 1, 1)};
    const std::pair<const char*, Scene> bilder[] = {
        {"everything kind", Allerlei(false)}, {"turned", verdreht},     {"a dot in a corner", punkt},
        {"beams far out", weitHinaus},        {"nothing", Scene{}},     {"a sheet over all", alles},
        {"corners no number", keineZahlen},   {"everything kind again", Allerlei(false)},
    };
    constexpr int kW = 101, kH = 77, kX = 13, kY = 6;
    gfx::Image gross(130, 90, 0x123456);
    beam::Raster r, voll; // the second clears every frame whole (the line width carries over in both)
    r.SetBandRows(9);
    r.Render(Scene{}, gross, kX, kY, kW, kH);
    for (const auto& [name, szene] : bilder) {
        SCOPED_TRACE(name);
        r.Render(szene, gross, kX, kY, kW, kH, r.Lit());
        gfx::Image frisch(kW, kH, 0xFFFFFF);
        voll.Render(szene, frisch);
        const beam::PixelRect lit = r.Lit();
        int hell = 0;
        for (int y = 0; y < gross.Height(); ++y)
            for (int x = 0; x < gross.Width(); ++x) {
                const bool drin = x >= kX && x < kX + kW && y >= kY && y < kY + kH;
                ASSERT_EQ(gross.At(x, y), drin ? frisch.At(x - kX, y - kY) : 0x123456u) << x << "," << y;
                if (!drin || gross.At(x, y) == 0) continue;
                ++hell;
                const int lx = x - kX, ly = y - kY;
                ASSERT_TRUE(lx >= lit.x0 && lx < lit.x1 && ly >= lit.y0 && ly < lit.y1) << "lit outside its rectangle: " << lx << "," << ly;
            }
        EXPECT_EQ(hell == 0, szene.sheets.empty() && szene.beams.empty() && szene.picture.empty()) << "a frame with something in it lights pixels";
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

// Perspective scenes. The camera looks from z = 100 down to the origin with a 90 degree
// field of view, near 25, far 125: a world point (x, y, z) lands at x = -x / (100 - z),
// y = y / (100 - z) in -1..1 (the left-handed view sees world x mirrored).
beam::Camera TestKamera(int w, int h) {
    beam::Camera c;
    c.eye[2] = 100;
    c.fovY = 3.14159265f / 2;
    c.zNear = 25;
    c.zFar = 125;
    c.width = w;
    c.height = h;
    return c;
}

Scene Perspektivisch() {
    Scene s;
    s.camera = TestKamera(200, 200);
    return s;
}

struct Schwerpunkt {
    double x = 0, y = 0;
    int n = 0;
};

// Mean position of the pixels whose channel (16 red, 8 green, 0 blue) is lit.
Schwerpunkt Mitte(const gfx::Image& img, int shift) {
    Schwerpunkt m;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if ((img.At(x, y) >> shift) & 0xFF) m.x += x + 0.5, m.y += y + 0.5, ++m.n;
    if (m.n) m.x /= m.n, m.y /= m.n;
    return m;
}

TEST(PerspectiveBeam, PointsLandWhereTheCameraSeesThemAndTheDepthRangeCutsLines) {
    struct Case {
        float x, y, z;
        double px, py; // 200 x 200 target
    };
    for (const Case c : {Case{0, 0, 0, 100, 100}, Case{20, 0, 0, 80, 100}, Case{0, 30, 50, 100, 40},
                         Case{20, 0, 50, 60, 100}, Case{-10, -10, -25, 100 + 1000.0 / 125, 100 + 1000.0 / 125}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        Scene s = Perspektivisch();
        s.beams = {V(c.x, c.y - 1, c.z, 1, 0, 0, 1), V(c.x, c.y + 1, c.z, 1, 0, 0, 1)};
        gfx::Image img(200, 200);
        beam::Raster().Render(s, img);
        const Schwerpunkt m = Mitte(img, 16);
        ASSERT_GT(m.n, 0);
        EXPECT_NEAR(m.x, c.px, 1);
        EXPECT_NEAR(m.y, c.py, 1.5);
    }
    // Along z from beyond the far plane (eye distance 140) to before the near plane (10): only
    // distances 125 down to 25 remain, x = -10 / 125 .. -10 / 25, columns 92 down to 60.
    Scene s = Perspektivisch();
    s.beams = {V(10, 0, -40, 0, 1, 0, 1), V(10, 0, 90, 0, 1, 0, 1)};
    // Wholly behind the eye: nothing (dividing by a negative distance would mirror it in).
    s.picture = {V(-10, 20, 150, 0, 0, 1, 1), V(10, 20, 200, 0, 0, 1, 1)};
    gfx::Image img(200, 200);
    beam::Raster().Render(s, img);
    int links = 200, rechts = -1;
    for (int x = 0; x < 200; ++x)
        if (LitInColumn(img, x)) links = std::min(links, x), rechts = std::max(rechts, x);
    EXPECT_NEAR(links, 60, 1);
    EXPECT_NEAR(rechts, 91, 1);
    EXPECT_EQ(Mitte(img, 0).n, 0) << "nothing from behind the eye";
}

TEST(PerspectiveBeam, OverlappingLinesAddTheirWholeColourAndSaturate) {
    // One/one blending: the alpha does not weaken a colour; equal depths pass the test.
    struct Case {
        int lines;
        float red, alpha;
        int expected;
    };
    for (const Case c : {Case{1, 0.3f, 0.1f, 77}, Case{2, 0.3f, 0.1f, 153}, Case{3, 0.3f, 1, 230},
                         Case{4, 0.3f, 0.5f, 255}, Case{2, 1, 1, 255}}) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines of red " << c.red);
        Scene s = Perspektivisch();
        for (int k = 0; k < c.lines; ++k) {
            s.beams.push_back(V(-50, 0, 0, c.red, 0, 0, c.alpha));
            s.beams.push_back(V(50, 0, 0, c.red, 0, 0, c.alpha));
        }
        gfx::Image img(200, 200);
        beam::Raster().Render(s, img);
        EXPECT_NEAR(Red(img.At(100, 99)) + Red(img.At(100, 100)), c.expected, 1);
        EXPECT_EQ(LitInColumn(img, 100), 1) << "one pixel wide";
    }
}

TEST(PerspectiveBeam, ALineBehindANearerEarlierOneStaysHiddenEveryFrameStartsWithAClearDepth) {
    // A red line across the view at depth z = 50 or 0 and a green one down it; both placed
    // to cross in pixel (100, 100). List order decides which is drawn first. A sheet drawn
    // before them hides what lies behind it too.
    const auto mitte = [](float z) { return -0.005f * (100 - z); }; // world offset to pixel centre 100.5
    const auto rot = [&](std::vector<Vertex>& l, float z) {
        l.push_back(V(-50, mitte(z), z, 1, 0, 0, 1));
        l.push_back(V(50, mitte(z), z, 1, 0, 0, 1));
    };
    const auto gruen = [&](std::vector<Vertex>& l, float z) {
        l.push_back(V(mitte(z), -50, z, 0, 1, 0, 1));
        l.push_back(V(mitte(z), 50, z, 0, 1, 0, 1));
    };
    struct Case {
        const char* what;
        bool redFirst, sheet;
        float redZ, greenZ;
        int red, green; // at the crossing
    };
    for (const Case c : {Case{"near red first hides far green", true, false, 50, 0, 255, 0},
                         Case{"far red first, near green adds", true, false, 0, 50, 255, 255},
                         Case{"far green first, near red adds", false, false, 50, 0, 255, 255},
                         Case{"near green first hides far red", false, false, 0, 50, 0, 255},
                         Case{"a nearer sheet drawn first hides both", true, true, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.what);
        beam::Raster raster;
        Scene s = Perspektivisch();
        rot(c.redFirst ? s.beams : s.picture, c.redZ);
        gruen(c.redFirst ? s.picture : s.beams, c.greenZ);
        // A black sheet at z = 60 over the middle: it adds nothing but its depth.
        if (c.sheet) s.sheets = {V(-4, -4, 60, 0, 0, 0, 1), V(4, -4, 60, 0, 0, 0, 1), V(0, 4, 60, 0, 0, 0, 1)};
        gfx::Image img(200, 200);
        raster.Render(s, img);
        EXPECT_EQ(LitInColumn(img, 100) > 40, true) << "the green line is there";
        EXPECT_EQ(Red(img.At(100, 100)), c.red);
        EXPECT_EQ(Green(img.At(100, 100)), c.green);
        EXPECT_EQ(Green(img.At(100, 125)), 255) << "away from the crossing and the sheet green shows";
        // The next frame holds only the far line: the depth of the last frame is gone.
        s.Clear();
        gruen(s.beams, 0);
        raster.Render(s, img);
        EXPECT_EQ(Green(img.At(100, 100)), 255);
    }
}

TEST(PerspectiveBeam, TheWorldTurnsAboutYThenXThenZ) {
    // A short red line at x = 20 on the X axis. Y by 90 takes it to z = -20 (seen end on, in
    // the centre); Z by 90 to the top. The order shows where two turns meet: Y then Z leaves
    // it at the centre, X then Z takes it to the top (the flat order would do the reverse).
    struct Case {
        float rx, ry, rz;
        double px, py;
        bool endOn;
    };
    for (const Case c : {Case{0, 0, 0, 80, 100, false}, Case{0, 0, 90, 100, 80, false}, Case{0, 90, 0, 100, 100, true},
                         Case{0, 90, 90, 100, 100, true}, Case{90, 0, 90, 100, 80, false},
                         Case{0, 180, 0, 120, 100, false}}) {
        SCOPED_TRACE(testing::Message() << c.rx << " " << c.ry << " " << c.rz);
        Scene s = Perspektivisch();
        s.rotX = c.rx;
        s.rotY = c.ry;
        s.rotZ = c.rz;
        s.beams = {V(18, 0, 0, 1, 0, 0, 1), V(22, 0, 0, 1, 0, 0, 1)};
        gfx::Image img(200, 200);
        beam::Raster().Render(s, img);
        const Schwerpunkt m = Mitte(img, 16);
        if (c.endOn) {
            EXPECT_LE(m.n, 2) << "a dot or nothing";
            if (m.n) {
                EXPECT_NEAR(m.x, c.px, 1.5);
            }
            continue;
        }
        ASSERT_GE(m.n, 3);
        EXPECT_NEAR(m.x, c.px, 1.5);
        EXPECT_NEAR(m.y, c.py, 1.5);
    }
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

TEST_F(SoftwareBeamView, APerspectiveSceneIsRenderedAtItsTargetSizeAndStretchedToTheFormAsItIsNow) {
    ViewForm form;
    form.Show();
    const auto setzeGroesse = [&](int w, int h) {
        form.SetWidth(form.Width() - form.ClientWidthPx() * 15 + w * 15);
        form.SetHeight(form.Height() - form.ClientHeightPx() * 15 + h * 15);
        form.Scale(32767, -32768, -32768, 32767);
    };
    setzeGroesse(100, 80);
    auto view = beam::CreateSoftware(form);
    // The top right quarter of the camera's picture (x -100..0, y 0..100 at z = 0), white,
    // rendered at 64 x 48.
    Scene s;
    s.camera = TestKamera(64, 48);
    s.sheets = {V(0, 0, 0, 1, 1, 1, 1), V(-100, 0, 0, 1, 1, 1, 1), V(-100, 100, 0, 1, 1, 1, 1),
                V(0, 0, 0, 1, 1, 1, 1), V(-100, 100, 0, 1, 1, 1, 1), V(0, 100, 0, 1, 1, 1, 1)};
    for (const auto& groesse : {std::pair{100, 80}, std::pair{150, 150}}) {
        SCOPED_TRACE(testing::Message() << groesse.first << " x " << groesse.second);
        setzeGroesse(groesse.first, groesse.second);
        view->Draw(s);
        const gfx::Image& screen = form.ScreenImage();
        const int w = form.ClientWidthPx(), h = form.ClientHeightPx();
        ASSERT_EQ(w, groesse.first);
        int hell = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool erwartet = x >= w / 2 && y < h / 2;
                hell += screen.At(x, y) == 0xFFFFFFu;
                if (std::abs(x - w / 2) > 2 && std::abs(y - h / 2) > 2) {
                    ASSERT_EQ(screen.At(x, y) == 0xFFFFFFu, erwartet) << x << "," << y;
                }
            }
        EXPECT_NEAR(hell, w * h / 4, (w + h) / 2);
    }
    EXPECT_EQ(view->Width(), 100) << "the viewport of the flat way stays as made";
}

// A flat picture keeps its aspect in a view of any shape: the cube's square lands in the
// largest centred square (a window maximised or full screen shows the figure unsquashed), and
// the view follows the client area it is drawn on.
TEST_F(SoftwareBeamView, AFlatPictureKeepsItsAspectCentredInAViewOfAnyShape) {
    ViewForm form;
    form.Show();
    const auto setzeGroesse = [&](int w, int h) {
        form.SetWidth(form.Width() - form.ClientWidthPx() * 15 + w * 15);
        form.SetHeight(form.Height() - form.ClientHeightPx() * 15 + h * 15);
    };
    setzeGroesse(100, 100);
    auto view = beam::CreateSoftware(form);
    // A white square outline at half the cube: from -0.5 to 0.5 on both axes.
    Scene s;
    const float e[5][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        s.picture.push_back(V(e[i][0], e[i][1], 0, 1, 1, 1, 1));
        s.picture.push_back(V(e[i + 1][0], e[i + 1][1], 0, 1, 1, 1, 1));
    }
    struct Fall {
        int w, h;
    };
    for (const Fall& f : {Fall{100, 100}, Fall{200, 100}, Fall{100, 160}, Fall{300, 120}}) {
        SCOPED_TRACE(testing::Message() << f.w << " x " << f.h);
        setzeGroesse(f.w, f.h);
        view->Draw(s);
        const gfx::Image& screen = form.ScreenImage();
        int l = f.w, r = -1, o = f.h, u = -1;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                if (screen.At(x, y) == 0xFFFFFFu) l = std::min(l, x), r = std::max(r, x), o = std::min(o, y), u = std::max(u, y);
        ASSERT_GE(r, 0);
        const int seite = std::min(f.w, f.h);
        EXPECT_NEAR(r - l, seite / 2, 2) << "as wide as half the square";
        EXPECT_NEAR(u - o, seite / 2, 2) << "as high as wide";
        EXPECT_NEAR((l + r) / 2.0, f.w / 2.0, 1.5) << "centred across";
        EXPECT_NEAR((o + u) / 2.0, f.h / 2.0, 1.5) << "centred down";
        EXPECT_EQ(view->Width(), f.w);
        EXPECT_EQ(view->Height(), f.h);
    }
}

// Frames one after another on the form, with the surface drawn on, cleared in another colour,
// switched to its persistent layer or resized between them: each time the form shows the
// frame in the centred square and black margins, as if it were the first frame on the form
// (a frame left alone clears and fills only what the last one lit).
TEST_F(SoftwareBeamView, EachFlatFrameShowsAsOnAFreshSurfaceWhateverHappenedSince) {
    ViewForm form;
    form.Show();
    const auto setzeGroesse = [&](int w, int h) {
        form.SetWidth(form.Width() - form.ClientWidthPx() * 15 + w * 15);
        form.SetHeight(form.Height() - form.ClientHeightPx() * 15 + h * 15);
        form.Scale(0, 0, w, h);
    };
    setzeGroesse(160, 100);
    auto view = beam::CreateSoftware(form);
    Scene verdreht = Allerlei(false);
    verdreht.rotZ = 100;
    Scene punkt;
    punkt.picture = {V(0.9f, 0.9f, 0, 0, 1, 1, 1), V(0.9f, 0.9f, 0, 0, 1, 1, 1)};
    struct Schritt {
        const char* name;
        std::function<void()> vorher;
        const Scene* szene;
        bool imQuadrat; // only the square shown anew: the surface left as the last frame left it
    };
    const Scene allerlei = Allerlei(false), nichts;
    const auto keins = [] {};
    const Schritt schritte[] = {
        {"the first frame", keins, &allerlei, false},
        {"another frame", keins, &verdreht, true},
        {"a point drawn in a margin", [&] { form.PSet(3, 50, 0x0000FF); }, &verdreht, false},
        {"a line drawn across the square", [&] { form.Line(0, 10, 159, 90, 0xFFFFFF); }, &punkt, false},
        {"nothing to show", keins, &nichts, true},
        {"nothing again", keins, &nichts, true},
        {"cleared in blue", [&] { form.SetBackColor(0xFF0000); form.Cls(); }, &allerlei, false},
        {"the same frame again", keins, &allerlei, true},
        {"on the persistent layer", [&] { form.SetAutoRedraw(true); }, &verdreht, false},
        {"a frame there", keins, &punkt, true},
        {"and back", [&] { form.SetAutoRedraw(false); }, &punkt, false},
        {"made tall", [&] { setzeGroesse(90, 130); }, &allerlei, false},
        {"made wide again", [&] { setzeGroesse(170, 96); }, &verdreht, false},
    };
    beam::Raster voll; // the reference clears its whole square every frame
    gfx::Image zuvor = form.ScreenImage();
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        (void)form.TakeChanged();
        s.vorher();
        view->Draw(*s.szene);
        const int w = form.ClientWidthPx(), h = form.ClientHeightPx(), seite = std::min(w, h);
        const int x0 = (w - seite) / 2, y0 = (h - seite) / 2;
        gfx::Image quadrat(seite, seite, 0xFFFFFF);
        voll.Render(*s.szene, quadrat);
        const gfx::Image& screen = form.ScreenImage();
        // What the window is told to show anew holds every pixel that changed.
        const gfx::Canvas::PixelArea neu = form.TakeChanged();
        const bool gleicheGroesse = zuvor.Width() == w && zuvor.Height() == h;
        ASSERT_EQ(screen.Width(), w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool drin = x >= x0 && x < x0 + seite && y >= y0 && y < y0 + seite;
                ASSERT_EQ(screen.At(x, y), drin ? quadrat.At(x - x0, y - y0) : 0u) << x << "," << y;
                if (gleicheGroesse && zuvor.At(x, y) != screen.At(x, y)) {
                    ASSERT_TRUE(x >= neu.x0 && x < neu.x1 && y >= neu.y0 && y < neu.y1) << "changed, not shown anew: " << x << "," << y;
                }
            }
        if (s.imQuadrat) {
            EXPECT_TRUE(neu.Empty() || (neu.x0 >= x0 && neu.x1 <= x0 + seite && neu.y0 >= y0 && neu.y1 <= y0 + seite))
                << "only the square is shown anew: " << neu.x0 << "," << neu.y0 << " - " << neu.x1 << "," << neu.y1;
        }
        zuvor = screen;
    }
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
