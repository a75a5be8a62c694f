// The path animation: frame count, copy positions along the path, fade, blanked ends, both
// sources, the finish on the main window and the refused runs.
#include "GeneratorsTestSupport.h"

#include "editor/core/ShowData.h"
#include "editor/playback/EffectState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace generatorstest {
namespace {

class PathAnimation : public PathToolTest {
protected:
    // Page 3 over the given path with the options; the run is not started.
    void Vorbereiten(std::vector<PfadPunkt> pfad, int a, int r, bool figur, bool ausblenden, bool blankEnden,
                     bool farbeVomPfad = true) {
        frmPfad.PfadPunkte = std::move(pfad);
        ZuSeite3();
        frmPfad.scrAbstand.SetValue(a);
        frmPfad.scrRepeats.SetValue(r);
        ASSERT_EQ(frmPfad.scrAbstand.Value(), a);
        ASSERT_EQ(frmPfad.scrRepeats.Value(), r);
        if (figur) {
            ASSERT_TRUE(rt::input::Click(frmPfad.Opt_Figur(0)));
        }
        ASSERT_TRUE(rt::input::Click(frmPfad.optAusblenden(ausblenden ? 0 : 1)));
        ASSERT_TRUE(rt::input::Click(frmPfad.optAnfangBlank(blankEnden ? 0 : 1)));
        ASSERT_TRUE(rt::input::Click(frmPfad.optFarbe(farbeVomPfad ? 0 : 1)));
    }
    static void Erstellen() { ASSERT_TRUE(rt::input::Click(frmPfad.cmdErstellen)); }

    static long Frames() { return Figures(0).Frames.UBound() + 1; }
    static long Punktzahl(long f) { return Figures(0).Frames(f).Punkte.UBound(); }
    static const LaserPoint& Punkt(long f, long i) { return Figures(0).Frames(f).Punkte(i); }

    // A straight path of n points at X = 100·i, Y = 0, colour 0.
    static std::vector<PfadPunkt> Gerade(int n) {
        std::vector<PfadPunkt> p;
        for (int i = 1; i <= n; ++i) p.push_back({100.0 * i, 0, 0});
        return p;
    }
};

TEST_F(PathAnimation, SnakeOnATwoPointDrawnPath) {
    Zeichnen({{-1000.5f, 2000.25f}, {3000, -4000}});
    Vorbereiten(frmPfad.PfadPunkte, 1, 1, false, true, true);
    Erstellen();
    ASSERT_EQ(Frames(), 3);
    struct Soll {
        int16_t x, y;
        int32_t farbe;
    };
    // Waiting black at point 1, on the path in 4094 (a drawn point's colour 0), black at the end.
    const Soll soll[] = {{-1001, 2000, 0}, {-1001, 2000, 4094}, {3000, -4000, 0}};
    for (long f = 0; f < 3; ++f) {
        ASSERT_EQ(Punktzahl(f), 1) << f;
        EXPECT_EQ(Punkt(f, 1).X, soll[f].x) << f;
        EXPECT_EQ(Punkt(f, 1).Y, soll[f].y) << f;
        EXPECT_EQ(Punkt(f, 1).Farbe, soll[f].farbe) << f;
        EXPECT_EQ(Punkt(f, 1).Status, 3) << f;
    }
}

TEST_F(PathAnimation, CopiesFollowTheHeadSpacingPathPointsApart) {
    Vorbereiten(Gerade(40), 3, 4, false, false, false);
    Erstellen();
    ASSERT_EQ(Frames(), 52);
    // Frame 10: indices 10, 7, 4, 1; frame 0: every copy waits at point 1; frame 51: past the end.
    const std::vector<std::pair<long, std::vector<int16_t>>> soll = {
        {10, {1000, 700, 400, 100}}, {0, {100, 100, 100, 100}}, {41, {4000, 3800, 3500, 3200}},
        {51, {4000, 4000, 4000, 4000}}};
    for (const auto& [f, xs] : soll) {
        ASSERT_EQ(Punktzahl(f), 4);
        for (long q = 0; q < 4; ++q) EXPECT_EQ(Punkt(f, q + 1).X, xs[static_cast<std::size_t>(q)]) << f << " " << q;
    }
}

TEST_F(PathAnimation, FadeWeighsTheCopiesFromHeadToTail) {
    frmHaupt.Farbe = 4095;  // white
    Vorbereiten(Gerade(10), 2, 3, false, true, false, false);
    Erstellen();
    ASSERT_EQ(Frames(), 16);
    for (long f : {0L, 5L, 15L}) {
        ASSERT_EQ(Punktzahl(f), 3);
        EXPECT_EQ(Punkt(f, 1).Farbe, 4095) << f;
        EXPECT_EQ(Punkt(f, 2).Farbe, 2730) << f;
        EXPECT_EQ(Punkt(f, 3).Farbe, 1365) << f;
    }
}

TEST_F(PathAnimation, SnakeColoursFromThePathOrTheMainWindow) {
    // Colour from the path: points 1 … n - 1 give theirs (0 → 4094); outside them black.
    std::vector<PfadPunkt> pfad = {{0, 0, 3840}, {100, 0, 0}, {200, 0, 15}};
    Vorbereiten(pfad, 1, 1, false, false, false);
    Erstellen();
    ASSERT_EQ(Frames(), 4);
    std::vector<int32_t> farben;
    for (long f = 0; f < 4; ++f) farben.push_back(Punkt(f, 1).Farbe);
    EXPECT_EQ(farben, (std::vector<int32_t>{0, 3840, 4094, 0}));

    // Colour from the main window: every frame, unless blanked ends black it.
    for (bool blank : {false, true}) {
        frmPfad.Show();
        frmHaupt.Farbe = 240;
        Vorbereiten(pfad, 1, 1, false, false, blank, false);
        Erstellen();
        farben.clear();
        for (long f = 0; f < 4; ++f) farben.push_back(Punkt(f, 1).Farbe);
        EXPECT_EQ(farben, blank ? (std::vector<int32_t>{0, 240, 240, 0}) : (std::vector<int32_t>{240, 240, 240, 240}));
    }
}

TEST_F(PathAnimation, FigureSourcePlacesTheMarkerOnThePath) {
    FigurAufSpur({{{1000, 0, 4095, 1}, {1300, 0, 240, 8}, {30000, -200, 15, 0}}});
    frmPfad.MarkerX = 1000;
    frmPfad.MarkerY = 0;
    Vorbereiten({{5000, 5000, 0}, {15000, 5000, 0}, {15000.5, -7000.5, 0}}, 1, 1, true, false, false);
    Erstellen();
    ASSERT_EQ(Frames(), 4);
    // Frame 1: the copy at path point 1 (5000, 5000).
    ASSERT_EQ(Punktzahl(1), 3);
    EXPECT_EQ(Punkt(1, 1), (LaserPoint{5000, 5000, 4095, 1}));
    EXPECT_EQ(Punkt(1, 2), (LaserPoint{5300, 5000, 240, 8}));
    EXPECT_EQ(Punkt(1, 3), (LaserPoint{32767, 4800, 15, 0}));  // 30000 + 4000 beyond the canvas
    // Frame 3: at (15000.5, -7000.5), offset (14000.5, -7000.5): halves go to the even neighbour.
    EXPECT_EQ(Punkt(3, 1).X, 15000);
    EXPECT_EQ(Punkt(3, 1).Y, -7000);
    EXPECT_EQ(Punkt(3, 2).X, 15300);
}

TEST_F(PathAnimation, FigureSourceWritesEveryCopyHeadFirst) {
    std::vector<LaserPoint> quelle;
    for (int16_t p = 1; p <= 5; ++p) quelle.push_back({static_cast<int16_t>(p * 10), 0, 4095, 0});
    FigurAufSpur({quelle});
    Vorbereiten(Gerade(6), 2, 2, true, false, false);
    Erstellen();
    ASSERT_EQ(Frames(), 10);
    for (long f = 0; f < 10; ++f) ASSERT_EQ(Punktzahl(f), 10) << f;
    // Frame 4: the head at path point 4, the tail at point 2.
    for (long p = 1; p <= 5; ++p) {
        EXPECT_EQ(Punkt(4, p).X, 400 + 10 * p);
        EXPECT_EQ(Punkt(4, p + 5).X, 200 + 10 * p);
    }
}

TEST_F(PathAnimation, WaitingCopiesOfTheFigureStandAtTheEndsFadedOrBlack) {
    for (bool blank : {false, true}) {
        // The run before left the working figure on the track.
        FigurAufSpur({{{0, 0, 4095, 0}}});
        frmPfad.Show();
        Vorbereiten(Gerade(4), 1, 2, true, true, blank);
        Erstellen();
        ASSERT_EQ(Frames(), 6);
        // Frame 0: both wait at point 1; frame 4: head at point n (4), tail at 3; frame 5:
        // head past the end at n, tail at n.
        struct Soll {
            long f;
            int16_t xKopf, xSchwanz;
            int32_t kopf, schwanz;  // colours with blanked ends off: the tail at weight 1/2, 127 a channel
            bool kopfGeblankt, schwanzGeblankt;
        };
        const Soll soll[] = {{0, 100, 100, 4095, 1911, true, true},
                             {2, 200, 100, 4095, 1911, false, false},
                             {4, 400, 300, 4095, 1911, true, false},
                             {5, 400, 400, 4095, 1911, true, true}};
        for (const Soll& s : soll) {
            ASSERT_EQ(Punktzahl(s.f), 2);
            EXPECT_EQ(Punkt(s.f, 1).X, s.xKopf) << s.f;
            EXPECT_EQ(Punkt(s.f, 2).X, s.xSchwanz) << s.f;
            EXPECT_EQ(Punkt(s.f, 1).Farbe, blank && s.kopfGeblankt ? 0 : s.kopf) << s.f << " " << blank;
            EXPECT_EQ(Punkt(s.f, 2).Farbe, blank && s.schwanzGeblankt ? 0 : s.schwanz) << s.f << " " << blank;
        }
    }
}

TEST_F(PathAnimation, TheWorkingFigureAsSourceEndsAsOneEmptyFrame) {
    Figures(0).Frames.ReDim(0, 1);
    for (long f = 0; f <= 1; ++f) {
        Figures(0).Frames(f).Punkte.ReDim(0, 1);
        Figures(0).Frames(f).Punkte(1) = {500, 500, 4095, 0};
    }
    Tracks(EditorSpur).Figur = 0;
    Tracks(EditorSpur).Frame = 1;
    Vorbereiten(Gerade(5), 1, 1, true, false, false);
    Erstellen();
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(Punktzahl(0), 0);
    EXPECT_FALSE(frmPfad.IsLoaded());
}

TEST_F(PathAnimation, TheFinishShowsTheNewFigureOnTheEditedTrack) {
    EditorSpur = 4;
    FigurAufSpur({{{0, 0, 4095, 0}}});
    Figures(0).Params(398) = 0;
    Figures(0).Params(17) = 3.5;
    frmHaupt.Show();
    SpurFramePosition(EditorSpur) = 7.5;
    Vorbereiten(Gerade(12), 2, 3, true, false, false);
    Erstellen();
    EXPECT_EQ(Frames(), 18);
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
    EXPECT_EQ(Tracks(EditorSpur).Frame, 0);
    EXPECT_EQ(SpurFramePosition(EditorSpur), 0);
    EXPECT_EQ(Figures(0).Params(400), 2000.0);
    EXPECT_EQ(Figures(0).Params(398), 1.0);
    EXPECT_EQ(Figures(0).Params(17), 3.5);  // the other parameters stay
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 17);
    EXPECT_EQ(frmHaupt.scrFrame.Value(), 0);
    EXPECT_FALSE(frmPfad.IsLoaded());
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(PathAnimation, RunsBeyondFrameNumbersOrPointIndicesAreRefused) {
    struct Fall {
        int n, a, r, quellPunkte;  // 0: the snake
        int text;
    };
    const Fall faelle[] = {
        {200, 200, 200, 0, 1969},   // a·r = 40000
        {32767, 1, 2, 0, 1969},     // last frame 32768
        {300, 1, 10, 4000, 1876},   // 4000 points a copy, 10 copies
    };
    for (const Fall& f : faelle) {
        frmPfad.Show();
        if (f.quellPunkte > 0) FigurAufSpur({std::vector<LaserPoint>(static_cast<std::size_t>(f.quellPunkte), {1, 1, 5, 0})});
        Figures(0).Frames.ReDim(0, 2);
        for (long k = 0; k <= 2; ++k) Figures(0).Frames(k).Punkte.ReDim(0, 4);
        Vorbereiten(Gerade(f.n), f.a, f.r, f.quellPunkte > 0, true, true);
        rt::Dialogs::respond(rt::vbOK, T(f.text));
        Erstellen();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << f.n << " " << f.a << " " << f.r;
        EXPECT_EQ(Frames(), 3);
        EXPECT_EQ(Punktzahl(2), 4);
        EXPECT_TRUE(frmPfad.Visible());
        EXPECT_TRUE(frmPfad.Frame3.Visible());
        ASSERT_TRUE(rt::input::Click(frmPfad.Command3));
        EXPECT_FALSE(frmPfad.IsLoaded());
    }
}

TEST_F(PathAnimation, TheWindowsControlsAreIgnoredWhileARunGoesOn) {
    Vorbereiten(Gerade(3), 1, 1, false, false, false);
    struct ImLauf {
        bool lief = false, geladen = false;
        std::size_t punkte = 0;
        long frames = 0;
    } imLauf;
    // Inside the run's first pass over window messages: a second run, a reset, cancel and the
    // close box.
    harness.AtDoEvents(1, [&] {
        rt::input::Click(frmPfad.cmdErstellen);
        rt::input::Click(frmPfad.cmdReset);
        rt::input::Click(frmPfad.Command3);
        rt::input::CloseForm(frmPfad);
        imLauf = {frmPfad.ErstellenLaeuft, frmPfad.IsLoaded(), frmPfad.PfadPunkte.size(), Frames()};
    });
    Erstellen();
    EXPECT_TRUE(imLauf.lief);
    EXPECT_TRUE(imLauf.geladen);
    EXPECT_EQ(imLauf.punkte, 3u);
    EXPECT_EQ(imLauf.frames, 1);  // the second run did not empty and refill the figure
    ASSERT_EQ(Frames(), 4);
    for (long f = 0; f < 4; ++f) EXPECT_EQ(Punktzahl(f), 1) << f;
    EXPECT_FALSE(frmPfad.IsLoaded());
    EXPECT_FALSE(frmPfad.ErstellenLaeuft);
}

} // namespace
} // namespace generatorstest
