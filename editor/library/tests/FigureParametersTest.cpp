// Figure parameter defaults: exactly the listed indices, idempotent.
#include "LibraryTestSupport.h"

#include "editor/library/FigureParameters.h"

namespace {

using namespace librarytest;
using FigureParameters = LibraryTest;

using Table = std::map<long, double>;

void Set(Table& t, long from, long to, double v) {
    for (long i = from; i <= to; ++i) t[i] = v;
}

// The standard defaults as listed for the figure parameters.
Table Standard() {
    Table t;
    t[0] = 127;
    Set(t, 1, 3, 0);
    Set(t, 4, 6, 127);
    Set(t, 7, 13, 0);
    t[180] = 1;
    t[181] = 1;
    t[182] = 100;
    Set(t, 183, 186, 0);
    t[140] = 127;
    Set(t, 141, 143, 0);
    Set(t, 144, 146, 127);
    Set(t, 147, 156, 0);
    Set(t, 120, 136, 1);
    Set(t, 20, 33, 1);
    t[240] = 100;
    t[260] = 0;
    for (long k : {1L, 14L, 15L, 16L}) {
        t[240 + k] = 360;
        t[260 + k] = 0;
        t[280 + k] = 0;
    }
    for (long k = 2; k <= 13; ++k) {
        t[240 + k] = 1;
        t[260 + k] = -1;
        t[280 + k] = 1;
    }
    t[164] = 1;
    t[398] = 1;
    t[397] = 0;
    return t;
}

// The set of the mouse-cross test picture.
Table Special() {
    Table t;
    t[0] = 127;
    Set(t, 1, 3, 0);
    Set(t, 4, 6, 110);
    Set(t, 7, 13, 0);
    Set(t, 20, 32, 1);
    t[33] = 0;
    Set(t, 120, 132, 1);
    t[133] = 0;
    t[140] = 127;
    Set(t, 141, 143, 0);
    Set(t, 144, 146, 110);
    Set(t, 147, 153, 0);
    t[160] = 0;
    t[161] = 1000;
    t[162] = 15000;
    t[163] = 10;
    Set(t, 164, 166, 0);
    t[182] = 100;
    t[398] = 1;
    return t;
}

TEST_F(FigureParameters, EachSetTouchesExactlyItsIndicesAndIsIdempotent) {
    struct Row {
        const char* name;
        Table expected;
        std::size_t touched, nonZero;
        void (*apply)();
    };
    const Row rows[] = {
        {"FigurParameterVorbelegen", Standard(), 122, 85, [] { Modul_Global::FigurParameterVorbelegen(1); }},
        {"Spezialfigur_ModusEinstellen", Special(), 65, 39, [] { frmHaupt.Spezialfigur_ModusEinstellen(1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.expected.size(), row.touched);
        EXPECT_EQ(std::count_if(row.expected.begin(), row.expected.end(), [](auto& e) { return e.second != 0; }),
                  static_cast<long>(row.nonZero));
        // Every parameter starts at a value no default uses, as a figure read from a file.
        Figures.ReDimPreserve(-1, 1);
        Figures(1) = LeereFigur();
        for (long i = 0; i <= 400; ++i) Figures(1).Params(i) = -7.25;
        row.apply();
        for (long i = 0; i <= 400; ++i) {
            auto e = row.expected.find(i);
            EXPECT_EQ(Figures(1).Params(i), e == row.expected.end() ? -7.25 : e->second) << "p" << i;
        }
        const std::string once = Bytes(Figures(1));
        row.apply();
        EXPECT_EQ(Bytes(Figures(1)), once);
    }
}

TEST_F(FigureParameters, TheTwoSetsDifferWhereTheyShould) {
    Modul_Global::FigurParameterVorbelegen(0);
    frmHaupt.Spezialfigur_ModusEinstellen(-1);
    EXPECT_EQ(Figures(0).Params(4), 127);
    EXPECT_EQ(Figures(0).Params(33), 1);
    EXPECT_EQ(Figures(0).Params(280), 0);  // FlipFlop of channel 0 stays as created
    EXPECT_EQ(Figures(-1).Params(4), 110);
    EXPECT_EQ(Figures(-1).Params(33), 0);
    EXPECT_EQ(Figures(-1).Params(303), 2);  // untouched
}

} // namespace
