// The conversions of imported figures, as one table of input points and output points.
#include "LibraryTestSupport.h"

#include "editor/editing/Undo.h"

#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"

#include <algorithm>

namespace {

using namespace librarytest;
using Conversions = LibraryTest;

// Runs frmHaupt's figure conversions on small figures and compares the points they leave behind.
// The first test walks a table whose rows name a conversion, its input frames, the expected frames
// and whether an undo snapshot and a message belong to it. The second looks at what the
// conversions leave in the frame clipboard and in the colour table. Both fill Farbtabelle through
// Palette first, because a point's colour is a table number and its brightness has to be looked up
// there.
struct In {
    int16_t x, y;
    int32_t colour;
};
// There is no y here: the comparison covers X and colour, and the status is checked against the
// fixed 4.
struct Out {
    int16_t x;
    int32_t colour;
};

void Colour(long nr, double r, double g, double b) {
    Farbtabelle(nr, 0) = r;
    Farbtabelle(nr, 1) = g;
    Farbtabelle(nr, 2) = b;
}

// The standard cube, and a few colours outside it above 4095.
void Palette() {
    // A cube number holds one hexadecimal digit per channel, each worth 17. Number 3952 is F70 in
    // hexadecimal, so it stands for 255, 119, 0.
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b) Colour(r * 256 + g * 16 + b, r * 17, g * 17, b * 17);
    Colour(4100, 255, 128, 16);
    Colour(4101, 100, 40, 0);
    Colour(4102, 200, 40, 0);
    Colour(4103, 200, 100, 90);
    Colour(4104, 100, 50, 0);
    Colour(4105, 200, 0, 0);
    Colour(4106, 50, 50, 50);
    Colour(4107, 0, 0, 0);  // black under another number
}

// Each frame's x is its own number, so the output shows directly which frames survived.
std::vector<std::vector<In>> TenFrames() {
    std::vector<std::vector<In>> frames;
    for (int16_t f = 0; f < 10; ++f) frames.push_back({{f, 0, 15}});
    return frames;
}

TEST_F(Conversions, PointsInPointsOut) {
    struct Row {
        const char* name;
        void (*run)();
        std::vector<std::vector<In>> in;
        std::vector<std::vector<Out>> out;
        bool undoAndMessage = false;
        // The row with -1 stands for no figure selected.
        int16_t figur = 1;
    };
    // Expected colours are cube numbers, each channel divided by 17 and rounded down. With a
    // per-point maximum of 255, colour 4101 (100, 40, 0) is scaled to 255, 102, 0, which gives the
    // digits 15, 6, 0 and so 3936. With a minimum of 80, colour 4102 (200, 40, 0) doubles, red
    // stops at 255, and the digits 15, 4, 0 give 3904. The per-frame maximum of 200 uses one
    // factor for the whole frame: 100, 50, 0 becomes 200, 100, 0, which is 2896.
    const Row rows[] = {
        {"drop every second frame", [] { frmHaupt.JedenZweitenFrameVerwerfen(); }, TenFrames(),
         {{{1, 15}}, {{3, 15}}, {{5, 15}}, {{7, 15}}, {{9, 15}}}},
        {"drop: a single frame stays", [] { frmHaupt.JedenZweitenFrameVerwerfen(); }, {{{4, 0, 15}, {5, 0, 15}}},
         {{{4, 15}, {5, 15}}}},
        {"standard colours", [] { frmHaupt.FarbenAuf_QD_FarbenAendern(); },
         {{{0, 0, 4100}, {1, 0, 0}, {2, 0, 4095}, {3, 0, 4107}}}, {{{0, 3952}, {1, 0}, {2, 4095}, {3, 0}}}},
        {"thinning a run at distinct places", [] { frmHaupt.BlankingAbständeVergrössern(); },
         {{{0, 0, 15}, {1, 0, 15}, {2, 0, 15}, {3, 0, 15}, {4, 0, 15}}}, {{{0, 15}, {2, 15}, {4, 15}}}},
        {"thinning keeps a repeated place", [] { frmHaupt.BlankingAbständeVergrössern(); },
         {{{0, 0, 15}, {0, 0, 15}, {2, 0, 15}, {3, 0, 15}, {4, 0, 15}}}, {{{0, 15}, {0, 15}, {2, 15}, {4, 15}}}},
        {"thinning keeps another brightness", [] { frmHaupt.BlankingAbständeVergrössern(); },
         {{{0, 0, 15}, {1, 0, 4101}, {2, 0, 15}, {3, 0, 15}, {4, 0, 15}}},
         {{{0, 15}, {1, 4101}, {2, 15}, {4, 15}}}},
        {"thinning a single point doubles it", [] { frmHaupt.BlankingAbständeVergrössern(); }, {{{7, 0, 15}}},
         {{{7, 15}, {7, 15}}}},
        {"per-point maximum 255", [] { frmHaupt.NormalisiereRGB_Punkt(255); },
         {{{0, 0, 4101}, {1, 0, 4107}, {2, 0, 4100}}, {{3, 0, 4101}}},
         {{{0, 3936}, {1, 4107}, {2, 3952}}, {{3, 4101}}}, true},
        {"per-point maximum below 0 gives black", [] { frmHaupt.NormalisiereRGB_Punkt(-5); },
         {{{0, 0, 4101}, {1, 0, 4100}}}, {{{0, 0}, {1, 0}}}, true},
        {"minimum 80", [] { frmHaupt.SetzeMinimumRGBWert_Punkt(80); },
         {{{0, 0, 4102}, {1, 0, 4103}, {2, 0, 4107}}, {{3, 0, 4102}}},
         {{{0, 3904}, {1, 2901}, {2, 4107}}, {{3, 4102}}}, true},
        {"per-frame maximum 200", [] { frmHaupt.NormalisiereRGB_Frame(200); },
         {{{0, 0, 4104}, {1, 0, 4107}}, {{2, 0, 4105}, {3, 0, 4106}}, {{4, 0, 0}, {5, 0, 4107}}, {{6, 0, 4104}}},
         {{{0, 2896}, {1, 0}}, {{2, 2816}, {3, 546}}, {{4, 0}, {5, 4107}}, {{6, 4104}}}, true},
        {"brightness on no figure does nothing", [] { frmHaupt.NormalisiereRGB_Frame(200); },
         {{{0, 0, 4104}, {1, 0, 4107}}}, {{{0, 4104}, {1, 4107}}}, false, -1},
    };
    // The conversions that change colours save an undo snapshot first.
    StartCoreServices();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share global data, and a conversion may rewrite the colour table, so each row
        // starts from fresh show data and a fresh palette.
        ResetShowData();
        Palette();
        diag::ResetPending();
        // The queued answer below is matched against this text, so the message needs a known
        // wording.
        MessageTable.Set(Sprache, 1011, "Helligkeit angepasst");
        // The lower bound of -1 gives the row without a figure a place to store its points.
        Figures.ReDimPreserve(-1, 1);
        Figure f = LeereFigur();
        // ReDim takes the last index, not a count, hence the minus 1.
        f.Frames.ReDim(0, static_cast<long>(row.in.size()) - 1);
        for (std::size_t fr = 0; fr < row.in.size(); ++fr) {
            auto& pts = f.Frames(static_cast<long>(fr)).Punkte;
            pts.ReDim(0, static_cast<long>(row.in[fr].size()) - 1);
            for (std::size_t i = 0; i < row.in[fr].size(); ++i)
                pts(static_cast<long>(i)) = LaserPoint{row.in[fr][i].x, row.in[fr][i].y, row.in[fr][i].colour, 4};
        }
        Figures(row.figur) = f;
        EditorSpur = 5;
        Tracks(5).Figur = row.figur;
        if (row.undoAndMessage) rt::Dialogs::respond(rt::vbOK, "Helligkeit angepasst");
        // Dialogs and snapshots are counted before the run, so the checks below see just what this
        // row added.
        const std::size_t shown = rt::Dialogs::Shown().size();
        const int32_t snapshots = UndoFigurZaehler;

        row.run();

        EXPECT_EQ(rt::Dialogs::Shown().size() - shown, row.undoAndMessage ? 1u : 0u);
        EXPECT_EQ(UndoFigurZaehler - snapshots, row.undoAndMessage ? 1 : 0);
        const Figure& got = Figures(row.figur);
        // A hard stop, because the loops below index the result by the expected sizes.
        ASSERT_EQ(got.Frames.UBound() + 1, static_cast<long>(row.out.size()));
        for (std::size_t fr = 0; fr < row.out.size(); ++fr) {
            const auto& pts = got.Frames(static_cast<long>(fr)).Punkte;
            ASSERT_EQ(pts.UBound() + 1, static_cast<long>(row.out[fr].size())) << "frame " << fr;
            for (std::size_t i = 0; i < row.out[fr].size(); ++i) {
                EXPECT_EQ(pts(static_cast<long>(i)).X, row.out[fr][i].x) << "frame " << fr << " point " << i;
                EXPECT_EQ(pts(static_cast<long>(i)).Farbe, row.out[fr][i].colour) << "frame " << fr << " point " << i;
                // Status must survive each conversion, also on the point that thinning doubles.
                EXPECT_EQ(pts(static_cast<long>(i)).Status, 4);
            }
        }
    }
}

TEST_F(Conversions, ScratchUseOfTheClipboardAndTheColourTable) {
    // Dropping frames leaves the kept frames in the clipboard too.
    Palette();
    Figures.ReDimPreserve(-1, 1);
    Figures(1) = LeereFigur();
    Figures(1).Frames.ReDim(0, 3);
    for (long f = 0; f <= 3; ++f) {
        Figures(1).Frames(f).Punkte.ReDim(0, 0);
        // X carries the frame number, so the clipboard's content can be recognised below.
        Figures(1).Frames(f).Punkte(0).X = static_cast<int16_t>(f);
    }
    Tracks(0).Figur = 1;
    frmHaupt.JedenZweitenFrameVerwerfen();
    // An upper bound of 1 means two frames, the former frames 1 and 3.
    ASSERT_EQ(FrameZwischenablage.UBound(), 1);
    EXPECT_EQ(FrameZwischenablage(0).Punkte(0).X, 1);
    EXPECT_EQ(FrameZwischenablage(1).Punkte(0).X, 3);

    // Standard colours end with the standard table, in which the figure looks as before.
    Colour(3952, 1, 2, 3);  // a changed table entry
    Figures(1).Frames(0).Punkte(0).Farbe = 4100;
    frmHaupt.FarbenAuf_QD_FarbenAendern();
    EXPECT_EQ(Figures(1).Frames(0).Punkte(0).Farbe, 3952);
    // The entry is back at 255, 119, 0 instead of the 1, 2, 3 set above, so the number stored in
    // the point shows its proper colour again.
    EXPECT_EQ(Farbtabelle(3952, 0), 255);
    EXPECT_EQ(Farbtabelle(3952, 1), 119);
    EXPECT_EQ(Farbtabelle(3952, 2), 0);
}

} // namespace
