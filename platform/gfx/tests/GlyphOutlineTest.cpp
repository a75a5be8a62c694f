// Glyph outlines of system fonts in the native layout: the structure of real DejaVu Sans
// outlines (the font scripts/setup installs), the size/data call contract, the null and the
// scripted source.
#include "platform/gfx/Font.h"
#include "platform/gfx/GlyphOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One closed contour as Parse decodes it, with coordinates as plain numbers instead of 16.16 fixed
// point. The records keep their order because each one continues from the last point of the one
// before.
struct Polygon {
    double startX = 0, startY = 0;
    std::vector<std::pair<int, std::vector<std::pair<double, double>>>> records;  // type, points
};

// Walks the words strictly: every size and count must fit exactly.
std::vector<Polygon> Parse(const std::vector<int32_t>& w) {
    std::vector<Polygon> out;
    std::size_t i = 0;
    while (i < w.size()) {
        EXPECT_LE(i + 4, w.size());
        EXPECT_EQ(w[i + 1], gfx::kPolygonType);
        EXPECT_EQ(w[i] % 4, 0);
        // The first header word is the polygon's length in bytes, header included: 24 bytes are 6
        // words, of which 4 are header and 2 are left for records.
        const std::size_t end = i + static_cast<std::size_t>(w[i]) / 4;
        EXPECT_LE(end, w.size());
        // EXPECT only notes a failure and goes on, so this return is what keeps the walk from
        // following a bad length past the words.
        if (end > w.size() || end < i + 4) return out;
        Polygon p;
        p.startX = w[i + 2] / 65536.0;
        p.startY = w[i + 3] / 65536.0;
        i += 4;
        while (i < end) {
            // A record's first word packs the type in the low half and the point count in the high
            // half, so 0x00020001 is type 1 with 2 points. The unsigned cast keeps a large count
            // from being shifted as a negative number.
            const int type = w[i] & 0xFFFF;
            const std::size_t n = static_cast<uint32_t>(w[i]) >> 16;
            ++i;
            EXPECT_LE(i + 2 * n, end);
            std::vector<std::pair<double, double>> pts;
            // A 16.16 value of 98304 becomes 1.5. The second bound stops at the polygon's end even
            // when the count claims more points.
            for (std::size_t k = 0; k < n && i + 1 < end; ++k, i += 2) pts.emplace_back(w[i] / 65536.0, w[i + 1] / 65536.0);
            p.records.emplace_back(type, pts);
        }
        out.push_back(p);
    }
    return out;
}

// Every test here needs the real face; a failed ASSERT in SetUp makes gtest skip the test body.
class FreeTypeOutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The face is picked through fontconfig; scripts/setup installs it.
        gfx::FontSpec wanted;
        wanted.name = "DejaVu Sans";
        const gfx::Font::FaceFile file = gfx::Font::Locate(wanted);
        ASSERT_TRUE(file.found);
        ASSERT_EQ(file.family, "DejaVu Sans");
        // Another face in its place could have different contours, and the exact polygon and point
        // counts below would mean nothing.
        ASSERT_FALSE(file.standIn);
    }

    // Asks twice, as callers must: with no buffer for the size in bytes, then with a buffer of
    // exactly that size. A blank or an error gives an empty vector, which Parse turns into no
    // polygons.
    std::vector<int32_t> Outline(unsigned char code, double points = 300) {
        gfx::OutlineFace face{"DejaVu Sans", points, 96};
        gfx::GlyphMetrics gm;
        const int32_t size = source.GlyphOutline(face, code, gfx::kOutlineNative, gm, 0, nullptr, {});
        if (size <= 0) return {};
        // The fill pattern makes a word the source forgot to write stand out, where a zero could
        // pass for a coordinate.
        std::vector<int32_t> words(static_cast<std::size_t>(size) / 4, 0x5A5A5A5A);
        EXPECT_EQ(source.GlyphOutline(face, code, gfx::kOutlineNative, gm, static_cast<uint32_t>(size), words.data(), {}),
                  size);
        return words;
    }

    gfx::FreeTypeGlyphSource source;
};

TEST_F(FreeTypeOutlineTest, StraightLetterIsOnePolygonOfLines) {
    const std::vector<Polygon> l = Parse(Outline('l'));
    // Fatal, since l[0] is read right after.
    ASSERT_EQ(l.size(), 1u);
    for (const auto& [type, pts] : l[0].records) EXPECT_EQ(type, gfx::kLine);
    // A rectangle standing on the base line: 400 pixels an em, so about 300 high; the closing
    // line back to the start is implied, so the start point is not repeated.
    std::size_t points = 0;
    // The start point is a corner too but appears in no record, so the search for the top begins
    // with it.
    double top = l[0].startY;
    for (const auto& [type, pts] : l[0].records)
        for (const auto& [x, y] : pts) {
            ++points;
            top = std::max(top, y);
            EXPECT_FALSE(x == l[0].startX && y == l[0].startY);
        }
    // Four corners less the start point.
    EXPECT_EQ(points, 3u);
    EXPECT_GT(top, 250);
    EXPECT_LT(top, 350);
}

TEST_F(FreeTypeOutlineTest, RoundLetterIsTwoPolygonsOfSplines) {
    const std::vector<Polygon> o = Parse(Outline('o'));
    // The outer contour and the hole.
    ASSERT_EQ(o.size(), 2u);
    for (const Polygon& p : o) {
        int splines = 0;
        for (const auto& [type, pts] : p.records) {
            EXPECT_TRUE(type == gfx::kLine || type == gfx::kQSpline);
            if (type == gfx::kQSpline) {
                ++splines;
                // A quadratic spline needs at least one control point and an end point.
                EXPECT_GE(pts.size(), 2u);
            }
        }
        EXPECT_GE(splines, 1);
        // The last record ends where the polygon started.
        const auto& last = p.records.back().second.back();
        // Only a straight closing line is implied; a curve that closes the contour must spell out
        // its end point, which is the start point.
        EXPECT_NEAR(last.first, p.startX, 1e-9);
        EXPECT_NEAR(last.second, p.startY, 1e-9);
    }
}

TEST_F(FreeTypeOutlineTest, SizeScalesWithPointsAndDpi) {
    // 150 points: every coordinate half of the one at 300 points (unhinted).
    const std::vector<int32_t> big = Outline('l', 300), small = Outline('l', 150);
    ASSERT_EQ(big.size(), small.size());
    // Words 2 and 3 are the start point of the first polygon. The tolerance of 1/32 leaves room
    // for rounding at either size.
    for (std::size_t i = 2; i < 4; ++i) EXPECT_NEAR(small[i] / 65536.0, big[i] / 65536.0 / 2, 1.0 / 32);
}

TEST_F(FreeTypeOutlineTest, CallContract) {
    gfx::OutlineFace face{"DejaVu Sans", 300, 96};
    gfx::GlyphMetrics gm;
    struct Row {
        const char* what;
        unsigned char code;
        uint32_t format;
        int32_t expected;  // -2: a positive size
    };
    const Row rows[] = {
        {"a blank has no outline", ' ', gfx::kOutlineNative, 0},
        {"a character the face lacks is its missing-glyph box", '\t', gfx::kOutlineNative, -2},
        {"another format is refused", 'A', 1, gfx::kOutlineError},
        {"a letter has a size", 'A', gfx::kOutlineNative, -2},
        {"a Windows-1252 letter outside ASCII", 0xC4, gfx::kOutlineNative, -2},
    };
    for (const Row& r : rows) {
        const int32_t got = source.GlyphOutline(face, r.code, r.format, gm, 0, nullptr, {});
        if (r.expected == -2) {
            EXPECT_GT(got, 0) << r.what;
            // The size counts bytes of 32-bit words, and callers divide it by 4 to allocate.
            EXPECT_EQ(got % 4, 0) << r.what;
        } else {
            EXPECT_EQ(got, r.expected) << r.what;
        }
    }
    // A buffer too small is an error and stays untouched.
    const int32_t size = source.GlyphOutline(face, 'A', gfx::kOutlineNative, gm, 0, nullptr, {});
    std::vector<int32_t> words(static_cast<std::size_t>(size) / 4, 7);
    // One word short; the sevens show whether anything was written before the refusal.
    EXPECT_EQ(source.GlyphOutline(face, 'A', gfx::kOutlineNative, gm, static_cast<uint32_t>(size - 4), words.data(), {}),
              gfx::kOutlineError);
    for (int32_t w : words) EXPECT_EQ(w, 7);
    // No size is no outline.
    EXPECT_EQ(source.GlyphOutline({"DejaVu Sans", 0, 96}, 'A', gfx::kOutlineNative, gm, 0, nullptr, {}), 0);
}

TEST_F(FreeTypeOutlineTest, TransformMirrors) {
    gfx::OutlineFace face{"DejaVu Sans", 300, 96};
    gfx::GlyphMetrics gm;
    const int32_t size = source.GlyphOutline(face, 'l', gfx::kOutlineNative, gm, 0, nullptr, {});
    std::vector<int32_t> plain(static_cast<std::size_t>(size) / 4), mirrored(plain.size());
    source.GlyphOutline(face, 'l', gfx::kOutlineNative, gm, static_cast<uint32_t>(size), plain.data(), {});
    gfx::Mat2 flip;
    // -1.0 in 16.16, so y changes sign while x stays: a start point of (65536, 131072) would
    // become (65536, -131072).
    flip.m22 = -0x10000;
    source.GlyphOutline(face, 'l', gfx::kOutlineNative, gm, static_cast<uint32_t>(size), mirrored.data(), flip);
    EXPECT_EQ(mirrored[2], plain[2]);
    EXPECT_EQ(mirrored[3], -plain[3]);
}

TEST(GlyphSourceTest, NullAndScriptedSources) {
    gfx::GlyphMetrics gm;
    gfx::NullGlyphSource null;
    // The same letter has a positive size from the FreeType source, so the 0 comes from the null
    // source itself.
    EXPECT_EQ(null.GlyphOutline({"DejaVu Sans", 300, 96}, 'A', gfx::kOutlineNative, gm, 0, nullptr, {}), 0);

    gfx::ScriptedGlyphSource scripted;
    // Seven words are 28 bytes, and the size query below answers that, not the 24 in the first
    // word: the script is handed out as it stands.
    scripted.outlines['x'] = {24, gfx::kPolygonType, 1, 2, 1 | (1 << 16), 3, 4};
    std::vector<int32_t> buffer(6);
    EXPECT_EQ(scripted.GlyphOutline({"F", 12, 96}, 'x', gfx::kOutlineNative, gm, 0, nullptr, {}), 28);
    // 24 bytes are one word too few for the script.
    EXPECT_EQ(scripted.GlyphOutline({"F", 12, 96}, 'x', gfx::kOutlineNative, gm, 24, buffer.data(), {}), gfx::kOutlineError);
    EXPECT_EQ(scripted.GlyphOutline({"F", 12, 96}, 'y', gfx::kOutlineNative, gm, 0, nullptr, {}), 0);
    // Overrides the result of a data call, even though the buffer is now large enough.
    scripted.dataAnswer = -5;
    buffer.resize(7);
    EXPECT_EQ(scripted.GlyphOutline({"F", 12, 96}, 'x', gfx::kOutlineNative, gm, 28, buffer.data(), {}), -5);
    // Refused calls and unknown characters are logged as well, so index 3 is the last call for
    // 'x'.
    ASSERT_EQ(scripted.calls.size(), 4u);
    EXPECT_EQ(scripted.calls[3].code, 'x');
    EXPECT_EQ(scripted.calls[3].face.name, "F");

    // The chosen source is the one in use until reset.
    auto mine = std::make_shared<gfx::ScriptedGlyphSource>();
    gfx::UseGlyphSource(mine);
    EXPECT_EQ(&gfx::Glyphs(), mine.get());
    gfx::UseGlyphSource(nullptr);
    // The test still holds its pointer, so a new source cannot sit at the same address and confuse
    // the comparison.
    EXPECT_NE(&gfx::Glyphs(), mine.get());
}

} // namespace
