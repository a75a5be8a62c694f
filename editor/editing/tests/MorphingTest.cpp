// Morphing: in-between frames, equal point counts, the single and the all-pairs command.
#include "EditingTestSupport.h"

#include "editor/core/Globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Punkte = std::vector<LaserPoint>;

// Morphs frames of figure 1 and checks the interpolated frames, the evened point counts, the moved
// later frames, the undo counter and the prompts. Tests build the figure with Figur, often from
// Reihe rows whose Y tells the frames apart, then run Morph, AutoMorph or a button and read the
// result back through Frame and Frames. Figures, colour table, messages and undo counter are
// global, so a figure is rebuilt before each case. Answers to dialogs have to be queued before the
// command starts, because it asks while it runs.
class Morphing : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // The tests count snapshots through UndoFigurZaehler, so writing them is switched on.
        formOptionen.checkWriteUndos.SetValue(rt::vbChecked);
        // Two colour table entries are enough here: index 0 is black, and kRot is 255 in channel 0
        // and 0 in the other two.
        for (long k = 0; k <= 2; ++k) {
            Farbtabelle(0, k) = 0;
            Farbtabelle(kRot, k) = k == 0 ? 255 : 0;
        }
        // Each message gets a text made from its own number, so a queued answer can name the exact
        // prompt it belongs to.
        MessageTable.Set(Sprache, 1971, "M1971");
        for (int n : {66, 73, 74, 131, 132, 133}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
    }
    static constexpr int32_t kRot = 3840;  // 15 · 256: pure red in the colour cube

    // Figure 1 from its frames' points 1 … n (element 0 left at zero).
    static void Figur(const std::vector<Punkte>& frames) {
        Figure& f = Figures(1);
        // Frames count from 0, so n frames have the upper bound n - 1. Points count from 1, so n
        // points have the bound n, and an empty frame keeps element 0 alone.
        f.Frames.ReDim(0, static_cast<long>(frames.size()) - 1);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            auto& p = f.Frames(static_cast<long>(i)).Punkte;
            p.ReDim(0, static_cast<long>(frames[i].size()));
            for (std::size_t j = 0; j < frames[i].size(); ++j) p(static_cast<long>(j) + 1) = frames[i][j];
        }
    }
    // Points 1 … n of frame `frame` of figure 1.
    static Punkte Frame(long frame) {
        const auto& p = Figures(1).Frames(frame).Punkte;
        Punkte r;
        // Element 0 is left out, so a frame without points gives an empty list.
        for (long j = 1; j <= p.UBound(); ++j) r.push_back(p(j));
        return r;
    }
    static long Frames() { return Figures(1).Frames.UBound() + 1; }
    // A frame of `n` points on the line Y = marke, X = 100·j.
    static Punkte Reihe(int n, int16_t marke) {
        Punkte r;
        // The fields are X, Y, colour and status: points of a row are black with status 3.
        for (int j = 1; j <= n; ++j) r.push_back(LaserPoint{static_cast<int16_t>(100 * j), marke, 0, 3});
        return r;
    }
};

TEST_F(Morphing, InBetweenFramesStepCoordinatesAndColourChannels) {
    // One point runs from xa to xb and from colour fa to fb over n in-between frames; x and farbe
    // hold the expected value for each of them.
    struct Fall {
        int16_t xa, xb;
        int32_t fa, fb;
        int n;
        std::vector<int> x;
        std::vector<int32_t> farbe;
    };
    // In-between k lies at k / (n + 1) of the way: 0 to 10 with n = 3 gives 2.5, 5 and 7.5. Red
    // falls from 255 to 191.25, 127.5 and 63.75, which in levels of 16 are 11, 7 and 3, and 11 ·
    // 256 = 2816.
    const Fall faelle[] = {
        {0, 1, 0, 0, 1, {0}, {0}},                                 // 0.5 to even: 0
        {0, 3, 0, 0, 1, {2}, {0}},                                 // 1.5 to even: 2
        {0, 10, 0, 0, 3, {2, 5, 8}, {0, 0, 0}},                    // 2.5 → 2, 7.5 → 8
        {0, 0, kRot, 0, 3, {0, 0, 0}, {2816, 1792, 768}},          // red fades: cube levels 11, 7, 3
        {0, 0, 0, kRot, 3, {0, 0, 0}, {768, 1792, 2816}},          // a dark start lights up
    };
    for (const Fall& f : faelle) {
        Figur({{LaserPoint{f.xa, 0, f.fa, 4}}, {LaserPoint{f.xb, 0, f.fb, 6}}});
        frmHaupt.Morph(0, 1, f.n);
        ASSERT_EQ(Frames(), 2 + f.n);
        for (int k = 1; k <= f.n; ++k) {
            const LaserPoint p = Frame(k).at(0);
            EXPECT_EQ(p.X, f.x[static_cast<std::size_t>(k - 1)]) << f.xa << " -> " << f.xb << " k " << k;
            EXPECT_EQ(p.Farbe, f.farbe[static_cast<std::size_t>(k - 1)]) << f.fa << " -> " << f.fb << " k " << k;
            EXPECT_EQ(p.Status, 4) << "the start point's status";
        }
        EXPECT_EQ(Frame(0).at(0).Farbe, f.fa) << "the start frame keeps its cube colours";
        EXPECT_EQ(Frame(f.n + 1).at(0), (LaserPoint{f.xb, 0, f.fb, 6})) << "the end frame follows unchanged";
    }
}

// Three in-betweens for the pair 2, 3 take the places 3 to 5, so the old frames 3, 4 and 5 are
// found at 6, 7 and 8.
TEST_F(Morphing, FramesAfterTheEndFrameMoveUpBehindTheInBetweens) {
    // Six frames of two points; Y marks the frame.
    std::vector<Punkte> frames;
    for (int16_t f = 0; f < 6; ++f) frames.push_back(Reihe(2, static_cast<int16_t>(10 * f)));
    frames[2] = {LaserPoint{0, 20, 0, 3}, LaserPoint{0, 20, 0, 3}};
    frames[3] = {LaserPoint{10, 30, 0, 3}, LaserPoint{3, 30, 0, 3}};
    Figur(frames);
    const int32_t vorher = UndoFigurZaehler;
    frmHaupt.Morph(2, 3, 3);
    EXPECT_EQ(UndoFigurZaehler, vorher + 1) << "one snapshot";
    ASSERT_EQ(Frames(), 9);
    // Quarter steps, rounded half to even: point 1 goes from 0 to 10 as 2.5, 5, 7.5; point 2 from
    // 0 to 3 as 0.75, 1.5, 2.25; Y from 20 to 30 as 22.5, 25, 27.5.
    const std::vector<int> x1{2, 5, 8}, x2{1, 2, 2}, y{22, 25, 28};
    for (int k = 1; k <= 3; ++k) {
        const Punkte p = Frame(2 + k);
        EXPECT_EQ(p.at(0).X, x1[k - 1]);
        EXPECT_EQ(p.at(1).X, x2[k - 1]);
        EXPECT_EQ(p.at(0).Y, y[k - 1]);
    }
    EXPECT_EQ(Frame(6), frames[3]);
    EXPECT_EQ(Frame(7), frames[4]);
    EXPECT_EQ(Frame(8), frames[5]);
    EXPECT_EQ(Frame(1), frames[1]);
    // The bar counts from 0, so nine frames end at 8.
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 8);

    // B = A: copies of A follow it, the later frames move up.
    Figur({Reihe(2, 0), Reihe(3, 10), Reihe(1, 20)});
    // Start and end may be the same frame: 3 + 3 = 6 frames, with the frame itself at 1, its
    // copies at 2 to 4 and the old frame 2 at 5.
    frmHaupt.Morph(1, 1, 3);
    ASSERT_EQ(Frames(), 6);
    for (long f = 1; f <= 4; ++f) EXPECT_EQ(Frame(f), Reihe(3, 10)) << f;
    EXPECT_EQ(Frame(5), Reihe(1, 20));
}

TEST_F(Morphing, TheFrameWithFewerPointsGrowsAtItsLongestSegments) {
    // 3 points against 2 on a line: the end frame gets (500, 0) with its end point's colour
    // and status.
    Figur({{LaserPoint{0, 0, 0, 3}, LaserPoint{1, 0, 0, 3}, LaserPoint{2, 0, 0, 3}},
           {LaserPoint{0, 0, 0, 3}, LaserPoint{1000, 0, kRot, 5}}});
    // With 0 in-betweens no frame is added, which leaves the evening of the point counts to be
    // seen by itself.
    frmHaupt.Morph(0, 1, 0);
    ASSERT_EQ(Frames(), 2);
    EXPECT_EQ(Frame(1), (Punkte{LaserPoint{0, 0, 0, 3}, LaserPoint{500, 0, kRot, 5}, LaserPoint{1000, 0, kRot, 5}}));

    // 5 against 3: on a tie the earlier segment is halved first.
    Figur({Reihe(5, 0), {LaserPoint{0, 0, 0, 3}, LaserPoint{100, 0, 0, 3}, LaserPoint{200, 0, 0, 3}}});
    frmHaupt.Morph(0, 1, 0);
    std::vector<int> x;
    for (const LaserPoint& p : Frame(1)) x.push_back(p.X);
    // Both segments are 100 long. Halving the first gives 0, 50, 100, 200; now 100 to 200 is the
    // longest, so the next new point is 150.
    EXPECT_EQ(x, (std::vector<int>{0, 50, 100, 150, 200}));

    // An empty end frame becomes the blanked origin; the start frame contracts to it and fades.
    Figur({{LaserPoint{1000, 1000, kRot, 3}, LaserPoint{-1000, 1000, kRot, 3}, LaserPoint{0, -1000, kRot, 3}}, {}});
    frmHaupt.Morph(0, 1, 1);
    ASSERT_EQ(Frames(), 3);
    for (const LaserPoint& p : Frame(2)) EXPECT_EQ(p, (LaserPoint{0, 0, 0, 3}));
    EXPECT_EQ(Frame(2).size(), 3u);
    // Halfway, 1000 becomes 500, and red 255 becomes 127.5, level 7, so 7 · 256 = 1792.
    EXPECT_EQ(Frame(1).at(0), (LaserPoint{500, 500, 1792, 3}));

    // A start frame whose points lie on one spot grows by copies of its last point, not from
    // the spare element 0.
    Figur({{LaserPoint{7, 7, kRot, 1}}, Reihe(3, 0)});
    // Element 0 is put far away: if the stretch from it to point 1 counted as a segment, it would
    // be the longest and a point from its middle would show up in the result.
    Figures(1).Frames(0).Punkte(0) = LaserPoint{-30000, -30000, 0, 0};
    frmHaupt.Morph(0, 1, 0);
    EXPECT_EQ(Frame(0), (Punkte{LaserPoint{7, 7, kRot, 1}, LaserPoint{7, 7, kRot, 1}, LaserPoint{7, 7, kRot, 1}}));
}

TEST_F(Morphing, MoreFramesThanTheBarReachesAreMadeAndTheBarStopsAt32767) {
    Figur({Reihe(1, 0), Reihe(1, 10)});
    // 32767 in-betweens and the two frames make 32769, whose last index 32768 is one more than the
    // bar can show. The message tells of it, but the frames are kept.
    rt::Dialogs::respond(rt::vbOK, "To manny frames in figure !");
    frmHaupt.Morph(0, 1, 32767);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Frames(), 32769);
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 32767);
    EXPECT_EQ(Frame(32768), Reihe(1, 10));
}

TEST_F(Morphing, RefusedRequestsChangeNothing) {
    Figur({Reihe(2, 0), Reihe(2, 10), Reihe(2, 20)});
    // In turn: a start below 0, a pair that is not adjacent although frame 2 exists, a negative
    // count, an end before the start, and a count above the 32767 that the test before gets
    // through.
    const struct {
        int a, b, n;
    } faelle[] = {{-1, 0, 1}, {0, 2, 1}, {0, 1, -1}, {1, 0, 1}, {0, 1, 40000}};
    for (const auto& f : faelle) {
        rt::Dialogs::respond(rt::vbOK, "M1971");
        frmHaupt.Morph(f.a, f.b, f.n);
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << f.a << " " << f.b << " " << f.n;
    }
    EXPECT_EQ(Frames(), 3);
    EXPECT_EQ(Frame(1), Reihe(2, 10));
    EXPECT_EQ(UndoFigurZaehler, 0);
}

TEST_F(Morphing, TheSingleMorphAsksStartEndAndCount) {
    struct Fall {
        // The answers in the order of the prompts: start, end, count. A case lists only as many as
        // the command gets to ask for.
        std::vector<const char*> antworten;
        const char* meldung;
        long frames;
    };
    // An empty answer ends the command without a message, at the first prompt as at the last. Text
    // that is no number stops it after the first answer, an end before the start after the second,
    // and a pair that is not adjacent only once the count is given.
    const Fall faelle[] = {
        {{"1", "2", "2"}, nullptr, 6},
        {{""}, nullptr, 4},
        {{"x"}, "M66", 4},
        {{"2", "1"}, "M73", 4},
        {{"2", "4", "1"}, "M74", 4},
        {{"1", "2", ""}, nullptr, 4},
    };
    for (const Fall& f : faelle) {
        Figur({Reihe(2, 0), Reihe(2, 10), Reihe(2, 20), Reihe(2, 30)});
        const char* fragen[] = {"M132", "M133", "M131"};
        for (std::size_t i = 0; i < f.antworten.size(); ++i) rt::Dialogs::respond(rt::Answer::Text(f.antworten[i]), fragen[i]);
        if (f.meldung) rt::Dialogs::respond(rt::vbOK, f.meldung);
        // Checking the button runs the whole command before SetValue returns; the command unchecks
        // it again on every path tried here.
        frmHaupt.cmdMorph.SetValue(rt::vbChecked);
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << f.antworten[0];
        EXPECT_EQ(Frames(), f.frames) << f.antworten[0];
        EXPECT_EQ(frmHaupt.cmdMorph.Value(), rt::vbUnchecked);
    }
    EXPECT_EQ(UndoFigurZaehler, 1) << "only the morph that ran wrote a snapshot";
}

TEST_F(Morphing, AllPairsMorphEveryPairAndStopOnCancel) {
    FrmHaupt& h = frmHaupt;
    // AutoMorph: 20 frames between each pair, without a word.
    Figur({Reihe(2, 0), Reihe(2, 10), Reihe(2, 20), Reihe(2, 30)});
    h.AutoMorph();
    // 4 + 3 · 20 = 64 frames. Old frame f lands at 21 · f, so frame 1 is at 21 and frame 3 at 63.
    EXPECT_EQ(Frames(), 64);
    EXPECT_EQ(Frame(21), Reihe(2, 10));
    EXPECT_EQ(Frame(63), Reihe(2, 30));

    // The command: F + (F - 1)·N frames, windows enabled again.
    Figur({Reihe(2, 0), Reihe(2, 10), Reihe(2, 20), Reihe(2, 30)});
    rt::Dialogs::respond(rt::Answer::Text("2"), "M131");
    h.cmdAutoMorph.SetValue(rt::vbChecked);
    // 4 + 3 · 2 = 10, and old frame f lands at 3 · f.
    EXPECT_EQ(Frames(), 10);
    EXPECT_EQ(Frame(9), Reihe(2, 30));
    EXPECT_TRUE(h.Enabled());
    EXPECT_FALSE(EditierenAktiv);
    EXPECT_EQ(h.cmdAutoMorph.Value(), rt::vbUnchecked);

    // A cancel confirmed after the third pair keeps pairs 0 … 2 and leaves the rest.
    std::vector<Punkte> sechs;
    for (int16_t f = 0; f < 6; ++f) sechs.push_back(Reihe(2, static_cast<int16_t>(10 * f)));
    Figur(sechs);
    bool imLauf = true;
    // The check arms itself again at the next DoEvents until nine frames exist, six and one
    // in-between for each of the first three pairs. Only then does it set the cancel flag, so the
    // cancel comes at a known point of the run.
    std::function<void()> pruefen = [&] {
        if (Frames() >= 9) {
            EXPECT_TRUE(EditierenAktiv) << "held across the snapshots";
            EXPECT_FALSE(h.Enabled()) << "the windows stay disabled";
            FortschrittAbgebrochen = true;
        } else if (imLauf) {
            harness.AtDoEvents(1, pruefen);
        }
    };
    harness.AtDoEvents(1, pruefen);
    rt::Dialogs::respond(rt::Answer::Text("1"), "M131");
    const int32_t vorher = UndoFigurZaehler;
    h.cmdAutoMorph.SetValue(rt::vbChecked);
    // From here on a callback that is still waiting no longer arms itself again.
    imLauf = false;
    EXPECT_EQ(Frames(), 9);
    EXPECT_EQ(UndoFigurZaehler, vorher + 1) << "one snapshot for all pairs";
    // Three in-betweens went in before old frame 3, so it and the frames behind it sit three
    // places higher, with nothing between them.
    for (long f = 3; f <= 5; ++f) EXPECT_EQ(Frame(f + 3), sechs[static_cast<std::size_t>(f)]) << f;
    EXPECT_EQ(Frame(1).at(0).Y, 5) << "pair 0 morphed";
    EXPECT_TRUE(h.Enabled());
    EXPECT_FALSE(EditierenAktiv);
    EXPECT_FALSE(FortschrittAbbruchMoeglich);
    EXPECT_FALSE(FortschrittAbgebrochen);

    // One frame: nothing to morph, no snapshot.
    Figur({Reihe(2, 0)});
    rt::Dialogs::respond(rt::Answer::Text("5"), "M131");
    h.cmdAutoMorph.SetValue(rt::vbChecked);
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(UndoFigurZaehler, vorher + 1);
}

} // namespace
