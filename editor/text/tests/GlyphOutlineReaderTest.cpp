// The glyph outline reader on hand-built native buffers (kinds, value forms, flattening,
// damaged buffers), the text window's TTF_Umriss on a scripted source, and shapes of real
// DejaVu Sans letters through FreeType.
#include "editor/core/EditorTestSupport.h"
#include "editor/text/TTF_mdGlyphOutline.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/GlyphOutline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int32_t F(double v) { return static_cast<int32_t>(v * 65536); }
int32_t Rec(int type, int count) { return type | (count << 16); }

// A polygon: header (size in bytes over header and records), then the records.
std::vector<int32_t> Polygon(double sx, double sy, const std::vector<std::vector<int32_t>>& records) {
    std::vector<int32_t> w{0, gfx::kPolygonType, F(sx), F(sy)};
    for (const auto& r : records) w.insert(w.end(), r.begin(), r.end());
    w[0] = static_cast<int32_t>(w.size() * 4);
    return w;
}
std::vector<int32_t> Lines(const std::vector<std::pair<double, double>>& pts) {
    std::vector<int32_t> r{Rec(gfx::kLine, static_cast<int>(pts.size()))};
    for (auto [x, y] : pts) r.insert(r.end(), {F(x), F(y)});
    return r;
}
std::vector<int32_t> Spline(const std::vector<std::pair<double, double>>& pts) {
    std::vector<int32_t> r = Lines(pts);
    r[0] = Rec(gfx::kQSpline, static_cast<int>(pts.size()));
    return r;
}
vb::VBArray<int32_t> Buffer(const std::vector<int32_t>& words) {
    vb::VBArray<int32_t> b(0, static_cast<long>(words.size()) - 1);
    for (std::size_t i = 0; i < words.size(); ++i) b(static_cast<long>(i)) = words[i];
    return b;
}
std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<int16_t> Kinds() {
    std::vector<int16_t> k;
    for (std::size_t i = 1; i < UmrissPunkte.size(); ++i) k.push_back(UmrissPunkte[i].Art);
    return k;
}

class GlyphOutlineReaderTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        qualitaet = SchriftartQualitaet;
        SchriftartQualitaet = 1;
        UmrissPunkte.assign(1, UmrissPunkt{});
    }
    void TearDown() override {
        SchriftartQualitaet = qualitaet;
        gfx::UseGlyphSource(nullptr);
        EditorTest::TearDown();
    }
    void Walk(const std::vector<int32_t>& words, int32_t ox = 100, int32_t oy = 300) {
        TTF_mdGlyphOutline::PolygoneAuslesen(Buffer(words), ox, oy);
    }
    int16_t qualitaet = 1;
};

TEST_F(GlyphOutlineReaderTest, LineContourAndValueForms) {
    // Start (12.5, 200), lines to (20, 200.25) and (20, 0): 12.5 at origin 100 gives 112.5,
    // y 200 at origin 300 gives 100.
    Walk(Polygon(12.5, 200, {Lines({{20, 200.25}, {20, 0}})}));
    ASSERT_EQ(UmrissPunkte.size(), 5u);
    EXPECT_EQ(UmrissPunkte[0], UmrissPunkt{});
    EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 1, 1, 4}));
    EXPECT_EQ(UmrissPunkte[1], (UmrissPunkt{112.5, 100, 3}));
    EXPECT_EQ(UmrissPunkte[2], (UmrissPunkt{120, 99.75, 1}));
    EXPECT_EQ(UmrissPunkte[3], (UmrissPunkt{120, 300, 1}));
    EXPECT_EQ(UmrissPunkte[4].X, UmrissPunkte[1].X);
    EXPECT_EQ(UmrissPunkte[4].Y, UmrissPunkte[1].Y);
    EXPECT_EQ(UmrissPunkte[4].Art, 4);

    // Kinds 3 and 1 are single precision, kind 4 keeps the double value.
    UmrissPunkte.assign(1, UmrissPunkt{});
    const double odd = 1.0 / 65536 * 3;  // 100.0000457… does not fit a single exactly
    Walk(Polygon(odd, 0, {Lines({{odd, 1}})}));
    EXPECT_EQ(UmrissPunkte[1].X, static_cast<double>(static_cast<float>(100 + odd)));
    EXPECT_EQ(UmrissPunkte[2].X, static_cast<double>(static_cast<float>(100 + odd)));
    EXPECT_EQ(UmrissPunkte[3].X, 100 + odd);
}

TEST_F(GlyphOutlineReaderTest, SplineFlattening) {
    // The current point is the start rounded half to even: (112, 100) from (112.5, 100).
    // B1 (120, 100), B2 (131, 100), B3 (140, 150) in picture coordinates: the first piece ends
    // at their rounded midpoint (125.5 → 126), the second at B3.
    SchriftartQualitaet = 1;
    Walk(Polygon(12.5, 200, {Spline({{20, 200}, {31, 200}, {40, 150}})}));
    ASSERT_EQ(Kinds(), (std::vector<int16_t>{3, 0, 0, 4}));
    EXPECT_EQ(UmrissPunkte[2], (UmrissPunkt{126, 100, 0}));
    EXPECT_EQ(UmrissPunkte[3], (UmrissPunkt{140, 150, 0}));

    // Quality 10: ten rows a piece, the last of each at the piece's end; kind 0 whole numbers.
    UmrissPunkte.assign(1, UmrissPunkt{});
    SchriftartQualitaet = 10;
    Walk(Polygon(12.5, 200, {Spline({{20, 200}, {31, 200}, {40, 150}})}));
    ASSERT_EQ(UmrissPunkte.size(), 1u + 1 + 20 + 1);
    EXPECT_EQ(UmrissPunkte[11], (UmrissPunkt{126, 100, 0}));
    EXPECT_EQ(UmrissPunkte[21], (UmrissPunkt{140, 150, 0}));
    // The first piece starts at the current point 112 (112.5 rounded to even, not up).
    const double firstPiece[] = {114, 115, 117, 118, 120, 121, 122, 124, 125, 126};
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(UmrissPunkte[2 + k].X, firstPiece[k]) << k;
    for (std::size_t i = 2; i <= 21; ++i) {
        EXPECT_EQ(UmrissPunkte[i].Art, 0);
        EXPECT_EQ(UmrissPunkte[i].X, std::nearbyint(UmrissPunkte[i].X));
        EXPECT_EQ(UmrissPunkte[i].Y, std::nearbyint(UmrissPunkte[i].Y));
    }
    // A quality below 1 (a settings file) flattens in one step instead of dividing by zero.
    for (int16_t q : {0, -3}) {
        UmrissPunkte.assign(1, UmrissPunkt{});
        SchriftartQualitaet = q;
        Walk(Polygon(12.5, 200, {Spline({{20, 200}, {31, 200}, {40, 150}})}));
        EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 0, 0, 4})) << q;
    }
}

TEST_F(GlyphOutlineReaderTest, QuadraticPieceFormula) {
    // Points 0 … N; point 0 the start, point N the end, halves to even.
    const auto p = TTF_mdGlyphOutline::QSplinePunkteBerechnen(2, 0, 1, 3, 0, 4, 0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], std::make_pair(0.0, 0.0));
    EXPECT_EQ(p[1], std::make_pair(1.0, 2.0));  // x 0.5·2 + 0.25·1 = 1.25 → 1; y 0.5·8 − 0.25·8 = 2
    EXPECT_EQ(p[2], std::make_pair(3.0, 0.0));
    // Halves go to the even neighbour: 0.5 → 0, 1.5 → 2.
    EXPECT_EQ(TTF_mdGlyphOutline::QSplinePunkteBerechnen(2, 0, 0, 2, 0, 0, 0)[1].first, 0);
    EXPECT_EQ(TTF_mdGlyphOutline::QSplinePunkteBerechnen(2, 0, 1, 4, 0, 0, 0)[1].first, 2);
    // N below 1 is one step.
    EXPECT_EQ(TTF_mdGlyphOutline::QSplinePunkteBerechnen(0, 0, 1, 4, 0, 0, 0).size(), 2u);
}

TEST_F(GlyphOutlineReaderTest, ContoursRecordsAndDamage) {
    // Two contours give two runs from kind 3 to kind 4; a one-point spline adds nothing.
    Walk(Join(Polygon(0, 0, {Lines({{10, 0}, {10, 10}}), Spline({{5, 5}})}), Polygon(2, 2, {Lines({{3, 3}})})));
    EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 1, 1, 4, 3, 1, 4}));

    // A header of another type shows the message and keeps the rows before it.
    UmrissPunkte.assign(1, UmrissPunkt{});
    std::vector<int32_t> bad = Polygon(2, 2, {Lines({{3, 3}})});
    bad[1] = 25;
    rt::Dialogs::respond(rt::vbOK, "Fehler # Fehler Polygon zeichnen: Kurve ist kein Polygonzug");
    Walk(Join(Polygon(0, 0, {Lines({{10, 0}})}), bad));
    EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 1, 4}));

    // A record of another type is skipped by its count.
    UmrissPunkte.assign(1, UmrissPunkt{});
    Walk(Polygon(0, 0, {{Rec(3, 2), F(1), F(1), F(2), F(2)}, Lines({{4, 4}})}));
    EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 1, 4}));
    EXPECT_EQ(UmrissPunkte[2].X, 104);

    struct Row {
        const char* what;
        std::vector<int32_t> words;
        std::vector<int16_t> kinds;
        bool message = false;
    };
    const std::vector<int32_t> good = Polygon(0, 0, {Lines({{1, 1}, {2, 2}})});
    std::vector<int32_t> pastBuffer = good;
    pastBuffer[0] += 8;
    std::vector<int32_t> recordPastPolygon = good;
    recordPastPolygon[4] = Rec(gfx::kLine, 3);
    std::vector<int32_t> hugeCount = good;
    hugeCount[4] = static_cast<int32_t>(0xFFFF0001u);
    std::vector<int32_t> negativeSize = good;
    negativeSize[0] = -400;
    const Row rows[] = {
        {"a polygon running past the buffer ends the walk", Join(good, pastBuffer), {3, 1, 1, 4}},
        {"a record past its polygon ends the walk", Join(good, recordPastPolygon), {3, 1, 1, 4, 3}},
        {"a count beyond the buffer ends the walk", hugeCount, {3}},
        // The record then stands where the next header should: not of type 24.
        {"a negative size holds no records", negativeSize, {3, 4}, true},
        {"a header cut off ends the walk", Join(good, {48, 24}), {3, 1, 1, 4}},
        {"an empty buffer adds nothing", {}, {}},
    };
    for (const Row& r : rows) {
        UmrissPunkte.assign(1, UmrissPunkt{});
        if (r.message) rt::Dialogs::respond(rt::vbOK, "kein Polygonzug");
        if (r.words.empty())
            TTF_mdGlyphOutline::PolygoneAuslesen(vb::VBArray<int32_t>(), 100, 300);
        else
            Walk(r.words);
        EXPECT_EQ(Kinds(), r.kinds) << r.what;
    }
}

class TrueTypeGlyphTest : public GlyphOutlineReaderTest {
protected:
    void SetUp() override {
        GlyphOutlineReaderTest::SetUp();
        frmZeichensatz.List1.Clear();
        for (const char* e : {"@@ QD Font 3D Shaddow Arial", "@@ QD Font Normal", "DejaVu Sans", "DejaVu Sans Mono"})
            frmZeichensatz.List1.AddItem(e);
    }
};

TEST_F(TrueTypeGlyphTest, ReadsTheSelectedFontAt300PointsIntoUmrissPunkte) {
    auto source = std::make_shared<gfx::ScriptedGlyphSource>();
    source->outlines['A'] = Polygon(12.5, 200, {Lines({{20, 200.25}})});
    gfx::UseGlyphSource(source);
    frmZeichensatz.List1.SetListIndex(3);
    UmrissPunkte.assign(5, UmrissPunkt{1, 1, 1});  // the last character's rows go first

    frmZeichensatz.TTF_Umriss("ABC");
    EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 1, 4}));
    EXPECT_EQ(UmrissPunkte[1], (UmrissPunkt{112.5, 100, 3}));
    ASSERT_EQ(source->calls.size(), 2u);  // the size, then the data
    EXPECT_EQ(source->calls[0].face.name, "DejaVu Sans Mono");
    EXPECT_EQ(source->calls[0].face.points, 300);
    EXPECT_EQ(source->calls[0].face.dpi, 96);
    EXPECT_EQ(source->calls[0].code, 'A');
    EXPECT_EQ(source->calls[1].bufferBytes, 28u);
    EXPECT_EQ(frmZeichensatz.GlyphPuffer.UBound(), 6);
    EXPECT_EQ(frmZeichensatz.Picture1.FontName(), "DejaVu Sans Mono");

    // An entry below the third is never read: the selection moves to the third first.
    for (int first : {-1, 0, 1}) {
        frmZeichensatz.List1.SetListIndex(first);
        source->calls.clear();
        frmZeichensatz.TTF_Umriss("A");
        EXPECT_EQ(frmZeichensatz.List1.ListIndex(), 2) << first;
        EXPECT_EQ(source->calls.at(0).face.name, "DejaVu Sans") << first;
    }
}

TEST_F(TrueTypeGlyphTest, NoOutlineNoWalk) {
    auto source = std::make_shared<gfx::ScriptedGlyphSource>();
    gfx::UseGlyphSource(source);
    frmZeichensatz.List1.SetListIndex(2);
    // No outline: row 0 only, one call, the buffer as it was.
    frmZeichensatz.GlyphPuffer.ReDim(0, 2);
    frmZeichensatz.TTF_Umriss("x");
    EXPECT_EQ(UmrissPunkte.size(), 1u);
    EXPECT_EQ(source->calls.size(), 1u);
    EXPECT_EQ(frmZeichensatz.GlyphPuffer.UBound(), 2);
    // The second read failing shows its message and walks nothing.
    source->outlines['x'] = Polygon(0, 0, {Lines({{1, 1}})});
    source->dataAnswer = gfx::kOutlineError;
    rt::Dialogs::respond(rt::vbOK, "Fehler # GetGlyphOutline: Error!");
    frmZeichensatz.TTF_Umriss("x");
    EXPECT_EQ(UmrissPunkte.size(), 1u);
    // An empty text has no character: the caller's error.
    EXPECT_THROW(frmZeichensatz.TTF_Umriss(""), vb::VbError);
}

TEST_F(TrueTypeGlyphTest, DejaVuSansShapes) {
    gfx::UseGlyphSource(std::make_shared<gfx::FreeTypeGlyphSource>());
    frmZeichensatz.List1.SetListIndex(2);
    // A straight letter: kinds 3, 1 and 4 only, one contour closed on its start.
    frmZeichensatz.TTF_Umriss("l");
    const std::vector<int16_t> l = Kinds();
    ASSERT_GE(l.size(), 4u);
    for (int16_t k : l) EXPECT_TRUE(k == 3 || k == 1 || k == 4);
    EXPECT_EQ(l.front(), 3);
    EXPECT_EQ(l.back(), 4);
    EXPECT_EQ(UmrissPunkte.back().X, UmrissPunkte[1].X);
    EXPECT_EQ(UmrissPunkte.back().Y, UmrissPunkte[1].Y);
    // Standing on the base line (y 300) and about 300 pixels high at 400 pixels an em.
    double top = 1e9, bottom = -1e9;
    for (std::size_t i = 1; i < UmrissPunkte.size(); ++i) {
        top = std::min(top, UmrissPunkte[i].Y);
        bottom = std::max(bottom, UmrissPunkte[i].Y);
    }
    EXPECT_NEAR(bottom, 300, 1);
    EXPECT_NEAR(bottom - top, 300, 30);

    // A round letter: two contours, mostly kind 0.
    SchriftartQualitaet = 3;
    frmZeichensatz.TTF_Umriss("o");
    const std::vector<int16_t> o = Kinds();
    EXPECT_EQ(std::count(o.begin(), o.end(), 3), 2);
    EXPECT_EQ(std::count(o.begin(), o.end(), 4), 2);
    EXPECT_GT(std::count(o.begin(), o.end(), 0), static_cast<long>(o.size()) / 2);

    // A blank has no rows.
    frmZeichensatz.TTF_Umriss(" ");
    EXPECT_EQ(UmrissPunkte.size(), 1u);
}

} // namespace
