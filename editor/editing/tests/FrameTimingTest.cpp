// Frame timing: the frames-per-second question, the freeze of the frame clock, and the
// conversion of a point-rate figure to a fixed frame rate over the show's length.
#include "EditingTestSupport.h"

#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Input.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class FrameTiming : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        for (int n : {141, 764, 765, 767, 768, 769, 1879}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
        MessageTable.Set(Sprache, 18, "Frames pro Sekunde");
        frmHaupt.Command1.SetCaption("Frames pro Sekunde");
        ShowLaenge = 0;
    }
    void TearDown() override {
        vb::SetDecimalSeparator('.');
        Dezimaltrennzeichen = ".";
        ShowLaenge = 0;
        frmHaupt.AktuellFrameBesetzt = false;
        EditingTest::TearDown();
    }
    // Answers the question on a figure of `frames` frames whose parameter 400 is `vorher`;
    // returns parameter 400 after it and checks the proposal.
    double Fragen(const std::string& antwort, int frames, double vorher, const std::string& vorschlag = "") {
        Figures(1) = MarkierteFigur(frames);
        Figures(1).Params(400) = vorher;
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::Answer::Text(antwort), "M141");
        if (antwort == "abc") rt::Dialogs::respond(rt::vbOK, "13");
        frmHaupt.Command1.SetValue(rt::vbChecked);  // a click on the box
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << antwort;
        EXPECT_EQ(frmHaupt.Command1.Value(), rt::vbUnchecked) << antwort;
        const auto& box = rt::Dialogs::Shown().front();
        EXPECT_EQ(box.title, "FPS");
        if (!vorschlag.empty()) {
            EXPECT_EQ(box.defaultText, vorschlag);
        }
        return Figures(1).Params(400);
    }
};

TEST_F(FrameTiming, AnswersSetTheFrameDuration) {
    struct Fall {
        std::string antwort;
        int frames;
        double erwartet;
    };
    const double vorher = 777;
    for (const Fall& f : {Fall{"25", 1, 2000}, Fall{"40ms", 1, 2000}, Fall{"40 MS", 1, 2000}, Fall{"0", 1, 0},
                          Fall{"0ms", 1, 0}, Fall{"120bpm", 10, 2500}, Fall{"120bpm", 1, 0}, Fall{"100ms", 1, 5000},
                          Fall{"1000bpm", 2, 1500}, Fall{"40ms 120bpm", 10, 2000}, Fall{"12.5ms", 1, 625},
                          Fall{"0bpm", 3, 0},
                          // negative values and an answer that is no number keep it
                          Fall{"-25", 1, vorher}, Fall{"-40ms", 1, vorher}, Fall{"-120bpm", 4, vorher}, Fall{"abc", 1, vorher},
                          // cancelled
                          Fall{"", 1, vorher}})
        EXPECT_DOUBLE_EQ(Fragen(f.antwort, f.frames, vorher), f.erwartet) << f.antwort << " on " << f.frames;
}

TEST_F(FrameTiming, UnderADecimalCommaTheFractionBeforeAUnitIsDropped) {
    vb::SetDecimalSeparator(',');
    Dezimaltrennzeichen = ",";
    EXPECT_DOUBLE_EQ(Fragen("12.5ms", 1, 0), 600);
    EXPECT_DOUBLE_EQ(Fragen("12,5", 1, 0), 4000);
}

TEST_F(FrameTiming, TheProposalIsTheCurrentRate) {
    Fragen("", 1, 2000, "25");
    Fragen("", 1, 0, "0");
    // The menu entry asks the same question.
    rt::Dialogs::respond(rt::Answer::Text("50"), "M141");
    frmHaupt.mnuFramesPerSecond.Click();
    EXPECT_DOUBLE_EQ(Figures(1).Params(400), 1000);
}

// The frame information below the canvas shows the rate the answer set at once, without
// waiting for the next change of frame; an answer that sets nothing leaves it alone.
TEST_F(FrameTiming, TheFrameInfoShowsTheNewRateAtOnce) {
    struct Fall {
        std::string antwort;
        double vorher;
        std::string zeile;  // the info's frame-rate line afterwards
    };
    const Fall faelle[] = {
        {"25", 0, "   Framerate:25"},     {"40ms", 0, "   Framerate:25"}, {"120bpm", 0, "   Framerate:20"},
        {"0", 2000, "   Framerate:0"},    {"12.5", 0, "   Framerate:12.5"},
        // nothing set: the line the info showed before the question
        {"", 2000, "   Framerate:stale"}, {"-5", 2000, "   Framerate:stale"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort);
        frmHaupt.frmHauptInfo.SetCaption("   Framerate:stale");
        Fragen(f.antwort, 10, f.vorher);
        const std::string info = frmHaupt.frmHauptInfo.Caption();
        std::vector<std::string> zeilen;
        for (std::size_t a = 0, b; a <= info.size(); a = b + 1) {
            b = info.find('\n', a);
            if (b == std::string::npos) b = info.size();
            zeilen.push_back(info.substr(a, b - a));
        }
        EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), f.zeile), zeilen.end()) << info;
    }
}

TEST_F(FrameTiming, ARightClickFreezesTheFrameClock) {
    FrmHaupt& h = frmHaupt;
    Tracks(EditorSpur).Frame = 0;
    ASSERT_TRUE(rt::input::Click(h.Command1, rt::vbRightButton));
    EXPECT_EQ(h.Command1.Caption(), "Freeze");
    EXPECT_TRUE(h.AktuellFrameBesetzt);
    // The play loop's frame step returns at once while frozen.
    for (int i = 0; i < 5; ++i) h.AktuelleFramenummerEinstellen();
    EXPECT_EQ(Tracks(EditorSpur).Frame, 0);
    EXPECT_TRUE(h.AktuellFrameBesetzt);
    ASSERT_TRUE(rt::input::Click(h.Command1, rt::vbRightButton));
    EXPECT_EQ(h.Command1.Caption(), "Frames pro Sekunde");
    EXPECT_FALSE(h.AktuellFrameBesetzt);
}

// The conversion: source figure 1 of frames with the given point counts.
class FrameConversion : public FrameTiming {
protected:
    // Loaded as at start-up: its first load would take the show length from the media player.
    void SetUp() override {
        FrameTiming::SetUp();
        frmSequenzer.Load();
    }
    void Quelle(const std::vector<int>& punkte) {
        Figure f = LeereFigur();
        f.Frames.ReDim(0, static_cast<long>(punkte.size()) - 1);
        for (std::size_t k = 0; k < punkte.size(); ++k) {
            auto& p = f.Frames(static_cast<long>(k)).Punkte;
            p.ReDim(0, punkte[k]);
            if (punkte[k] > 0) p(1).X = static_cast<int16_t>(1000 + k);
        }
        for (long i = 0; i <= 399; ++i) f.Params(i) = i + 0.5;
        Figures(1) = f;
        Tracks(EditorSpur).Figur = 1;
    }
    // Per frame of the working figure: its source frame (point 1's marker less 1000).
    static std::vector<int> Quellen() {
        std::vector<int> q;
        for (int m : Marken(0)) q.push_back(m - 1000);
        return q;
    }
};

TEST_F(FrameConversion, FramesAreCopiedAtTheFrameRateOverTheShow) {
    Quelle({100, 300, 100});
    ShowLaenge = 1000;
    rt::Dialogs::respond(rt::Answer::Text("500"), "M768");
    rt::Dialogs::respond(rt::Answer::Text("25"), "M769");
    rt::Dialogs::respond(rt::vbOK, "M767");
    frmHaupt.mnu_pps_TO_fps.Click();
    ASSERT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(rt::Dialogs::Shown()[0].defaultText, "500") << "the rate at which the points fill the show";
    std::vector<int> erwartet(5, 0);
    erwartet.insert(erwartet.end(), 15, 1);
    erwartet.insert(erwartet.end(), 6, 2);
    EXPECT_EQ(Quellen(), erwartet);
    EXPECT_EQ(Figures(0).Frames(1).Punkte.UBound(), 100) << "whole point arrays";
    EXPECT_EQ(Figures(0).Frames(10).Punkte.UBound(), 300);
    EXPECT_DOUBLE_EQ(Figures(0).Params(400), 2000);
    EXPECT_DOUBLE_EQ(Figures(0).Params(7), 7.5);
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 25);
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
    EXPECT_EQ(Figures(1).Frames.UBound(), 2) << "the source stays";

    // Frames without points take no time; a show over 32.767 s converts.
    Quelle({100, 0, 100});
    ShowLaenge = 60000;
    rt::Dialogs::respond(rt::Answer::Text("500"), "M768");
    rt::Dialogs::respond(rt::Answer::Text("25"), "M769");
    rt::Dialogs::respond(rt::vbOK, "M767");
    frmHaupt.FigurTimingUmrechnen();
    const std::vector<int> q = Quellen();
    ASSERT_EQ(q.size(), 1501u);
    EXPECT_EQ(std::count(q.begin(), q.end(), 0), 5);
    EXPECT_EQ(std::count(q.begin(), q.end(), -1000), 0) << "the empty frame 1 is never chosen";
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 1500);
}

TEST_F(FrameConversion, RefusedRunsBuildNoFrame) {
    struct Fall {
        const char* name;
        std::vector<int> punkte;
        double show;
        std::vector<std::string> antworten;  // point rate, frame rate
        int text;
    };
    const Fall faelle[] = {
        {"no show", {10}, 0, {}, 764},
        {"no points", {0, 0}, 1000, {}, 765},
        {"point rate 0", {10}, 1000, {"0"}, 1879},
        {"point rate no number", {10}, 1000, {"x"}, 1879},
        {"point rate cancelled", {10}, 1000, {""}, 1879},
        {"frame rate 0", {10}, 1000, {"10", "0"}, 1879},
        {"frame rate negative", {10}, 1000, {"10", "-25"}, 1879},
        {"frame step under 1 ms", {10}, 1000, {"10", "5000"}, 1879},
        {"more than 32767 frames", {10}, 40000, {"10", "1000"}, 1879},
    };
    for (const Fall& f : faelle) {
        rt::Dialogs::ResetResponder();
        Quelle(f.punkte);
        ShowLaenge = f.show;
        if (!f.antworten.empty()) rt::Dialogs::respond(rt::Answer::Text(f.antworten[0]), "M768");
        if (f.antworten.size() > 1) rt::Dialogs::respond(rt::Answer::Text(f.antworten[1]), "M769");
        rt::Dialogs::respond(rt::vbOK, "M" + std::to_string(f.text));
        frmHaupt.FigurTimingUmrechnen();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << f.name << rt::Dialogs::PendingDescription();
        EXPECT_EQ(Figures(0).Frames.UBound(), 0) << f.name << ": New's emptied working figure";
        EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), 0) << f.name;
        EXPECT_EQ(Tracks(EditorSpur).Figur, 0) << f.name;
    }
}

// The working figure converts its own frames: they are taken before New empties it (which
// once left no point to convert and told "no points").
TEST_F(FrameConversion, TheWorkingFigureConvertsItsOwnFrames) {
    Figures(0) = MarkierteFigur(3);  // 1, 2 and 3 points
    Tracks(EditorSpur).Figur = 0;
    ShowLaenge = 1000;
    rt::Dialogs::respond(rt::Answer::Text("6"), "M768");
    rt::Dialogs::respond(rt::Answer::Text("10"), "M769");
    rt::Dialogs::respond(rt::vbOK, "M767");
    frmHaupt.FigurTimingUmrechnen();
    ASSERT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(rt::Dialogs::Shown()[0].defaultText, "6");
    EXPECT_EQ(Quellen(), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
}

} // namespace
