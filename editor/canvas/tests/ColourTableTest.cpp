// The standard colour table and the per-output copies every table change rebuilds.
#include "editor/output/tests/OutputTestSupport.h"
#include "editor/options/formOptionen.h"
#include "platform/diag/Pending.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ColourTable : public outputtest::OutputTest {};

TEST_F(ColourTable, StandardBuildWritesTheCubeAndRebuildsEveryOutputCopy) {
    // Rows beyond the cube as a palette file would leave them, and an output without green.
    for (long nr = 4096; nr <= 4368; ++nr) Farbe(nr, nr % 256, (nr * 7) % 256, 255 - nr % 256);
    G_Max_Farbkorrektur(3) = 0;
    Farbe(-1, 0, 0, 0);

    frmHaupt.Standard_QDL_Palette_erstellen();

    struct Reihe {
        long nr;
        double r, g, b;
    };
    for (const Reihe& z : {Reihe{0, 0, 0, 0}, Reihe{2039, 119, 255, 119}, Reihe{4095, 255, 255, 255},
                           Reihe{3840, 255, 0, 0}, Reihe{240, 0, 255, 0}, Reihe{15, 0, 0, 255}}) {
        SCOPED_TRACE(z.nr);
        EXPECT_EQ(Farbtabelle(z.nr, 0), z.r);
        EXPECT_EQ(Farbtabelle(z.nr, 1), z.g);
        EXPECT_EQ(Farbtabelle(z.nr, 2), z.b);
    }
    for (long nr = 4096; nr <= 4368; ++nr) {
        ASSERT_EQ(Farbtabelle(nr, 0), nr % 256) << nr;
        ASSERT_EQ(Farbtabelle(nr, 1), (nr * 7) % 256) << nr;
        ASSERT_EQ(Farbtabelle(nr, 2), 255 - nr % 256) << nr;
    }

    // Every output's copy is the new table, rows -1 … 4368; output D mixes its green away.
    for (long o = 0; o <= LetzteAusgabe; ++o) {
        if (o == 3) continue;
        for (long nr = -1; nr <= 4368; ++nr)
            for (long c = 0; c <= 2; ++c) ASSERT_EQ(AusgabeFarbtabelle(o, nr, c), Farbtabelle(nr, c)) << o << " " << nr;
    }
    EXPECT_EQ(Zeile(3, 4080), (std::vector<int>{255, 0, 128}));  // yellow without green
    EXPECT_EQ(Zeile(3, 2039), (std::vector<int>{187, 0, 187}));  // (119 + 255) / 2 = 187
    // And every output got its curves (straight lines with the start settings).
    for (long o = 0; o <= LetzteAusgabe; ++o) EXPECT_EQ(KennlinieG(o, 200), o == 3 ? 0 : 200) << o;
    // The slopes were derived from the channel limits on the way: no upper level, no green.
    EXPECT_EQ(Steigung(3, 1), 0);
    EXPECT_EQ(Steigung(3, 0), 1.0);
    const auto offen = diag::PendingNoted();
    EXPECT_FALSE(std::any_of(offen.begin(), offen.end(),
                             [](const std::string& p) { return p.find("FarbenKorrigieren") != std::string::npos; }));
}

TEST_F(ColourTable, CopiesOnlyChangeWhenRebuilt) {
    frmHaupt.Standard_QDL_Palette_erstellen();
    Farbe(100, 1, 2, 3);  // changed behind the copies' back
    EXPECT_EQ(Zeile(5, 100), (std::vector<int>{0, 102, 68}));
    formOptionen.FarbenKorrigieren(5);
    EXPECT_EQ(Zeile(5, 100), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Zeile(6, 100), (std::vector<int>{0, 102, 68}));
}

TEST_F(ColourTable, CopyIndicesOutsideTheBoundsAreErrorNine) {
    for (auto [o, nr, c] : {std::tuple{16L, 0L, 0L}, std::tuple{0L, -2L, 0L}, std::tuple{0L, 4369L, 0L},
                            std::tuple{0L, 0L, 3L}, std::tuple{-1L, 0L, 0L}}) {
        try {
            (void)AusgabeFarbtabelle(o, nr, c);
            ADD_FAILURE() << o << " " << nr << " " << c;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 9);
        }
    }
}

} // namespace
