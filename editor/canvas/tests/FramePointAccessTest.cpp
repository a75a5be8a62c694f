// The point count of a frame (and the frame number it pulls back), the frame information
// text, and the resizing of the edited frame's point array.
#include "editor/editing/tests/EditingTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FramePointAccess : public editingtest::EditingTest {};

TEST_F(FramePointAccess, CountsPointsAndPullsTheFrameBackIntoTheFigure) {
    // Figure 2: a frame of 40000 points (from a file) and a figure without a frame array.
    Bibliothek(3);
    Figures(2).Frames(0).Punkte.ReDim(0, 40000);
    Figures(3).Frames = {};
    struct Fall {
        const char* was;
        int16_t figur;
        int32_t frame;
        int16_t punkte;
        int32_t frameDanach;
    };
    const Fall faelle[] = {
        {"a frame of the figure", 1, 2, 3, 2},
        {"beyond the last frame: the last one, in the caller's variable", 1, 7, 5, 4},
        {"frame -1", 1, -1, 0, -1},
        {"frame -2", 1, -2, 0, -2},
        {"figure -1", -1, 0, 0, 0},
        {"a figure that does not exist", 9, 7, 0, 7},
        {"a figure without frames", 3, 1, 0, 1},
        {"more points than a count holds: full, never empty", 2, 0, 32767, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        int16_t figur = f.figur;
        int32_t frame = f.frame;
        EXPECT_EQ(frmHaupt.Funktion_Punktzahl(figur, frame), f.punkte);
        EXPECT_EQ(frame, f.frameDanach);
        EXPECT_EQ(figur, f.figur);
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty()) << "the count never asks";

    // A redraw of a track that shows frame 7 of the five-frame figure moves it to frame 4.
    Tracks(5) = TrackState{1, 7, 0};
    frmHaupt.BildMalen(5, false);
    EXPECT_EQ(Tracks(5).Frame, 4);
}

TEST_F(FramePointAccess, InfoTextNamesFigureFramesRateFrameAndPoints) {
    // Frame 1 of figure 1 gets three points with colours 0, 5 and 0; element 0 is lit and
    // not counted.
    auto& p = Figures(1).Frames(1).Punkte;
    p.ReDim(0, 3);
    p(0).Farbe = 9;
    p(1).Farbe = 0, p(2).Farbe = 5, p(3).Farbe = 0;
    auto info = [](int16_t figur, int32_t frame) {
        Modul_Global::FigurInfoAnzeigen(figur, frame);
        return frmHaupt.frmHauptInfo.Caption();
    };

    Figures(1).Params(400) = 2000;
    EXPECT_EQ(info(1, 1), "  M802: 1\n   Framecount:5\n   Framerate:25\n   M803: 1\n   M864 :3\n"
                          "   Visible Points: 1\n   Blanked Points: 2");
    Figures(1).Params(400) = 0;
    EXPECT_EQ(info(1, 1), "  M802: 1\n   Framecount:5\n   Framerate:0\n   M803: 1\n   M864 :3\n"
                          "   Visible Points: 1\n   Blanked Points: 2");

    // The rate of the edited track's figure, in the locale's form; an empty frame; a frame
    // number pulled back (also in the caller's variable).
    Figures(1).Params(400) = 40000;
    vb::SetDecimalSeparator(',');
    Figures(2).Frames(2).Punkte.ReDim(0, 0);
    int16_t figur = 2;
    int32_t frame = 9;
    Modul_Global::FigurInfoAnzeigen(figur, frame);
    EXPECT_EQ(frame, 2);
    EXPECT_EQ(frmHaupt.frmHauptInfo.Caption(), "  M802: 2\n   Framecount:3\n   Framerate:1,25\n   M803: 2\n   M864 :0\n"
                                               "   Visible Points: 0\n   Blanked Points: 0");
    Figures(1).Params(400) = 3000;
    EXPECT_NE(info(1, 0).find("   Framerate:16,6666666666667\n"), std::string::npos);

    // A track without a figure: the failure goes to the caller.
    Tracks(EditorSpur).Figur = 7;
    int16_t fehlt = 7;
    int32_t null = 0;
    EXPECT_THROW(Modul_Global::FigurInfoAnzeigen(fehlt, null), vb::VbError);
}

TEST_F(FramePointAccess, UboundChangeGrowsTheEditedFrameUpToTheCountsLimit) {
    Tracks(EditorSpur).Frame = 1;
    auto& p = Figures(1).Frames(1).Punkte;
    p.ReDim(0, 0);
    p(0) = LaserPoint{7, 7, 7, 7};
    EXPECT_TRUE(frmHaupt.UboundChange(1));
    ASSERT_EQ(p.UBound(), 1);
    EXPECT_EQ(p(1), (LaserPoint{0, 0, 0, 0}));
    EXPECT_EQ(p(0), (LaserPoint{7, 7, 7, 7}));
    EXPECT_TRUE(frmHaupt.UboundChange(-1));
    EXPECT_EQ(p.UBound(), 0);

    // Below element 0: the trap reports it and nothing changes.
    rt::Dialogs::respond(rt::vbOK, "Fehler #  9 wurde ausgeloest in Sub UboundChange frmHaupt von");
    EXPECT_FALSE(frmHaupt.UboundChange(-2));
    EXPECT_EQ(p.UBound(), 0);

    // A frame never grows past 32767 points: the user is told and the points stay.
    p.ReDim(0, 32766);
    EXPECT_TRUE(frmHaupt.UboundChange(1));
    rt::Dialogs::respond(rt::vbOK, "M1952");
    EXPECT_FALSE(frmHaupt.UboundChange(1));
    EXPECT_EQ(p.UBound(), 32767);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    p.ReDim(0, 32700);
    EXPECT_FALSE(frmHaupt.UboundChange(100));
    EXPECT_EQ(p.UBound(), 32700);
    // A larger frame from a file may still shrink.
    p.ReDim(0, 40000);
    EXPECT_TRUE(frmHaupt.UboundChange(-1));
    EXPECT_EQ(p.UBound(), 39999);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(FramePointAccess, TheShippedLanguageFilesHoldTheEditModelsTexts) {
    const std::string folder = editortest::BuiltProgramFolder();
    ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
    rt::App.SetPath(folder);
    Modul_Global::LoadMessages();
    rt::App.SetPath(ProgramFolder());
    for (int n : {800, 801, 802, 803, 864, 1172, 1952})
        for (int lang : {0, 1}) EXPECT_NE(MessageTable(lang, n), "") << "text " << n << " language " << lang;
}

} // namespace
