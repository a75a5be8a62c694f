// The live window's key pictures: what a key shows for an empty slot, a figure frame, a
// frame too short to draw, a show part with and without icon, which frame is shown, and the
// cases that leave the key as it was.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/live/frmLive.h"
#include "editor/options/OptionsLock.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"

#include "editor/shell/KeyNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

using DrawCall = gfx::Canvas::DrawCall;
// An expected Line (from, to) or Circle (centre, radius in x2) with its colour.
struct Strich {
    // For a circle y2 stays 0 and is not compared.
    double x1, y1, x2, y2;
    int32_t farbe;
};

constexpr int32_t kGrau = gfx::RGB(128, 128, 128);
constexpr int32_t kRot = gfx::RGB(255, 0, 0);
constexpr int32_t kBlau = gfx::RGB(0, 0, 255);
constexpr int32_t kListe = gfx::RGB(10, 20, 30);
constexpr int32_t kListenSchrift = gfx::RGB(200, 210, 220);
// Painted on a key before the call under test. No case expects it as a result, so finding it
// afterwards means that the key was not redrawn.
constexpr int32_t kVorher = gfx::RGB(1, 2, 3);

// Colour numbers of the test's colour table: 1 red, 2 a channel mix that rounds half to even.
constexpr int32_t kFarbeRot = 1, kFarbeGemischt = 2;

// Fixture for drawing tests on key 65 ("A"). A test fills the global tables KeyFigur, Figures and
// EintragsArt, lets Zeichne redraw the key, and then checks either the recorded drawing calls or
// the pixels of the finished picture. SetUp gives the skin and the colour table known values, so
// the expected colours do not depend on the installed skin.
class LiveKeyPictures : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        LoadShippedTexts();
        // The skin colours are global; the copy lets TearDown put them back for the tests that
        // follow.
        skinSicherung = SkinnFarben;
        SkinnFarben.SkinnLstHintergrund = kListe;
        SkinnFarben.SkinnLstSchrift = kListenSchrift;
        // Sized only if nothing has done so yet, so labels that are already loaded are kept.
        if (!TastenNamen.IsDimensioned()) TastenNamen.ReDim(0, 300);
        TastenNamen(65) = "A";
        // The second index picks the channel: 0 red, 1 green, 2 blue. Channels left unset here are
        // expected to count as 0.
        Farbtabelle(kFarbeRot, 0) = 255;
        Farbtabelle(kFarbeGemischt, 0) = 0.5;   // half to even: 0
        Farbtabelle(kFarbeGemischt, 1) = 2.5;   // 2
        Farbtabelle(kFarbeGemischt, 2) = 3.5;   // 4
        frmLive.Load();
    }
    void TearDown() override {
        SkinnFarben = skinSicherung;
        LiveTest::TearDown();
    }
    // Frame points (X, Y, colour) from point 0 on.
    static FigureFrame Frame(const std::vector<LaserPoint>& punkte) {
        // The upper bound is the number of points less one, so three points give 0 to 2. The list
        // must not be empty, or the upper bound would be -1.
        FigureFrame f;
        f.Punkte.ReDim(0, static_cast<long>(punkte.size()) - 1);
        for (std::size_t i = 0; i < punkte.size(); ++i) f.Punkte(static_cast<long>(i)) = punkte[i];
        return f;
    }
    static Figure FigurAus(const std::vector<FigureFrame>& frames, double iconFrame = 0) {
        Figure g = LeereFigur();
        g.Frames.ReDim(0, static_cast<long>(frames.size()) - 1);
        for (std::size_t i = 0; i < frames.size(); ++i) g.Frames(static_cast<long>(i)) = frames[i];
        // Parameter 304 holds the frame a key shows when no particular frame is asked for; it may
        // be fractional.
        g.Params(304) = iconFrame;
        return g;
    }
    // Draws key A with a log of its drawing calls; the key first holds kVorher.
    static std::vector<DrawCall> Zeichne(int taste = 65, int frame = 0) {
        // The log comes from key 65 even when another key is asked for, which lets a test prove
        // that drawing key 32 or 0 leaves this one alone.
        rt::PictureBox& t = frmLive.PicTaste(65);
        t.SetBackColor(kVorher);
        t.SetDrawLog(true);
        frmLive.Refresh_picTaste(taste, 0, frame);
        std::vector<DrawCall> log = t.DrawLog();
        t.SetDrawLog(false);
        return log;
    }
    // Keeps the order in which the calls were made, so results can be compared with an expected
    // list index by index.
    static std::vector<DrawCall> Aufrufe(const std::vector<DrawCall>& log, const std::string& art) {
        std::vector<DrawCall> r;
        for (const DrawCall& c : log)
            if (c.call == art) r.push_back(c);
        return r;
    }
    static int32_t PixelBei(int x, int y) { return gfx::FromPixel(frmLive.PicTaste(65).Image().At(x, y)); }
    // The middle of the key's right edge: no figure, cross or label of the cases reaches it.
    static int32_t Hintergrund() {
        const gfx::Image& b = frmLive.PicTaste(65).Image();
        return gfx::FromPixel(b.At(b.Width() - 1, b.Height() / 2));
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Only the first Print
    // is looked at; callers that expect a second line check it themselves.
    static void ErwarteBeschriftung(const std::vector<DrawCall>& log, double x, double y, int32_t farbe) {
        const auto drucke = Aufrufe(log, "Print");
        ASSERT_GE(drucke.size(), 1u);
        EXPECT_EQ(drucke[0].text, "A");
        EXPECT_DOUBLE_EQ(drucke[0].x1, x);
        EXPECT_DOUBLE_EQ(drucke[0].y1, y);
        EXPECT_EQ(drucke[0].color, farbe);
    }

    SkinnFarbenSatz skinSicherung;
};

TEST_F(LiveKeyPictures, EachKindOfSlotShowsItsBackColourDrawingAndLabel) {
    struct Fall {
        const char* name;
        std::function<void()> belegen;
        int32_t hintergrund;
        std::vector<Strich> linien, kreise;
        int32_t beschriftung;
        // An empty key prints message 955 below its label; a key with an entry prints the label
        // alone.
        bool zweiteZeile;
    };
    const std::vector<Fall> faelle = {
        {"an empty slot", [] { KeyFigur(65) = 0; }, kListe, {}, {}, kListenSchrift, true},
        {"a slot holding -1 is empty", [] { KeyFigur(65) = -1; }, kListe, {}, {}, kListenSchrift, true},
        {"points 0 to 2, point 2 red: one red segment ringed at its end",
         [] {
             // Point 0 is red but starts no line: the drawing begins with the segment from point 1
             // to point 2. The ring sits on the segment's end point.
             Figures(1) = FigurAus({Frame({{9000, 9000, kFarbeRot}, {-1000, 2000, 0}, {3000, -4000, kFarbeRot}})});
             KeyFigur(65) = 1;
         },
         0,
         {{-1000, 2000, 3000, -4000, kRot}},
         {{3000, -4000, 327.67, 0, kRot}},
         kGrau,
         false},
        {"a segment takes its end point's colour, rounded half to even; black ends leave theirs out",
         [] {
             // Of the segments from point 1 on, 1-2 and 3-4 end in black and are left out, so only
             // 2-3 remains. Its channels 0.5, 2.5 and 3.5 round to 0, 2 and 4.
             Figures(1) = FigurAus({Frame({{0, 0, kFarbeRot},
                                           {10, 10, kFarbeRot},
                                           {20, 20, 0},
                                           {30, 30, kFarbeGemischt},
                                           {40, 40, 0}})});
             KeyFigur(65) = 1;
         },
         0,
         {{20, 20, 30, 30, gfx::RGB(0, 2, 4)}},
         {{30, 30, 327.67, 0, gfx::RGB(0, 2, 4)}},
         kGrau,
         false},
        {"all points black: a plain black key",
         [] {
             // Four points are enough to draw, but every segment ends in black, so neither a line
             // nor a ring appears. This differs from the frame that is too short, which is marked
             // in red.
             Figures(2) = FigurAus({Frame({{0, 0, 0}, {100, 100, 0}, {200, 200, 0}, {300, 300, 0}})});
             KeyFigur(65) = 2;
         },
         0, {}, {}, kGrau, false},
        {"points 0 and 1 only: red with blue diagonals",
         [] {
             // A frame needs at least points 0 to 2; with an upper bound of 1 the key shows a red
             // field crossed from corner to corner instead.
             Figures(3) = FigurAus({Frame({{0, 0, kFarbeRot}, {5, 5, kFarbeRot}})});
             KeyFigur(65) = 3;
         },
         kRot,
         {{-32768, -32768, 32767, 32767, kBlau}, {-32768, 32767, 32767, -32768, kBlau}},
         {},
         kGrau,
         false},
        {"a show part without icon: yellow",
         [] {
             // Kind 1 makes library entry 4 a show part rather than a figure. No icon is set for
             // it here, hence the plain yellow.
             EintragsArt(4) = 1;
             KeyFigur(65) = 4;
         },
         gfx::RGB(255, 255, 0), {}, {}, kGrau, false},
        {"the current bank's slot is drawn, not bank 0's",
         [] {
             // Bank 0 gets a figure that would turn the key red, while slot 565 of bank 2 is
             // empty. The list colour therefore proves that the slot was looked up with the
             // current bank.
             Figures(3) = FigurAus({Frame({{0, 0, kFarbeRot}, {5, 5, kFarbeRot}})});
             KeyFigur(65) = 3;
             LiveBank = 2;
             KeyFigur(2 * 250 + 65) = 0;
         },
         kListe, {}, {}, kListenSchrift, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Only the slot and the bank are reset between cases; figures and entry kinds stay. Each
        // case therefore sets up the very entry its slot points to.
        KeyFigur(65) = 0;
        LiveBank = 0;
        f.belegen();
        const auto log = Zeichne();
        EXPECT_EQ(Hintergrund(), f.hintergrund);
        for (const auto& [art, erwartet] : {std::pair{"Line", &f.linien}, {"Circle", &f.kreise}}) {
            const auto ist = Aufrufe(log, art);
            // The counts must agree before the loop runs, because it indexes the expected list
            // with the actual call's position.
            ASSERT_EQ(ist.size(), erwartet->size()) << art;
            for (std::size_t i = 0; i < ist.size(); ++i) {
                EXPECT_DOUBLE_EQ(ist[i].x1, (*erwartet)[i].x1) << art << i;
                EXPECT_DOUBLE_EQ(ist[i].y1, (*erwartet)[i].y1) << art << i;
                // The ring's radius 327.67 has no exact binary form, so x2 gets a small tolerance
                // that the whole-number line ends would not need.
                EXPECT_NEAR(ist[i].x2, (*erwartet)[i].x2, 1e-9) << art << i;
                if (std::string(art) == "Line") {
                    EXPECT_DOUBLE_EQ(ist[i].y2, (*erwartet)[i].y2) << art << i;
                }
                EXPECT_EQ(ist[i].color, (*erwartet)[i].farbe) << art << i;
            }
        }
        // Figures and empty keys use laser coordinates, whose top left corner is (-32768, 32767).
        // A show part's key uses a scale that starts at (0, 0), and its yellow ground tells the
        // two apart here.
        const double x0 = f.hintergrund == gfx::RGB(255, 255, 0) ? 0 : -32768;
        const double y0 = f.hintergrund == gfx::RGB(255, 255, 0) ? 0 : 32767;
        ErwarteBeschriftung(log, x0, y0, f.beschriftung);
        const auto drucke = Aufrufe(log, "Print");
        ASSERT_EQ(drucke.size(), f.zweiteZeile ? 2u : 1u);
        if (f.zweiteZeile) {
            EXPECT_EQ(drucke[1].text, MessageTable(Sprache, 955));
            EXPECT_DOUBLE_EQ(drucke[1].x1, -32768);
            // The y axis points up, so a line further down has a smaller y.
            EXPECT_LT(drucke[1].y1, 32767) << "on the next line";
        }
        EXPECT_FALSE(frmLive.PicTaste(65).AutoRedraw()) << "persistent drawing is off again";
    }
    // With an empty message text the comparison of the second line would pass without the key
    // showing anything.
    EXPECT_FALSE(MessageTable(Sprache, 955).empty());
}

TEST_F(LiveKeyPictures, AShowPartsIconSitsOnDarkGreyAtHalfTheKeysTwipsLessTheIconInIconUnits) {
    // A 41 x 41 icon, all green: height, width, four bytes per pixel, then B, G, R, 0.
    std::string icon;
    // Appends the lowest byte first, so 41 becomes the bytes 41, 0, 0, 0.
    const auto int32 = [&icon](int32_t v) {
        for (int i = 0; i < 4; ++i) icon.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    int32(41);
    int32(41);
    // The length is given explicitly because the bytes include zeros, at which a plain literal
    // would end.
    icon += std::string("\x04\x00", 2);
    // 1681 pixels of four bytes and the ten bytes before them make an icon of 6734 bytes. Green is
    // the second byte, hex C8 = 200.
    for (int i = 0; i < 41 * 41; ++i) icon += std::string("\x00\xC8\x00\x00", 4);
    EintragsArt(4) = 1;
    Showparts.ReDim(-1, 4);
    Showparts(4).Icon = icon;
    KeyFigur(65) = 4;
    rt::PictureBox& t = frmLive.PicTaste(65);
    // The pixel positions below are worked out for exactly this size: at 15 twips per pixel it
    // gives 92 x 68 pixels.
    ASSERT_DOUBLE_EQ(t.Width(), 1380);
    ASSERT_DOUBLE_EQ(t.Height(), 1020);
    const auto log = Zeichne();
    // 92 x 68 pixels in 651 units each way: (1380 - 651) / 2 = 364.5 units -> pixel 52,
    // (1020 - 651) / 2 = 184.5 units -> pixel 19.
    const int32_t gruen = gfx::RGB(0, 200, 0), dunkel = gfx::RGB(50, 50, 50);
    EXPECT_EQ(PixelBei(52, 19), gruen);
    // From column 52 a 41 pixel wide icon would reach column 92, but the key ends at 91 = 52 + 39.
    // Downwards it fits: rows 19 to 59.
    EXPECT_EQ(PixelBei(52 + 39, 19 + 40), gruen) << "its natural size, cut at the key's edge";
    // This and the next two points lie just left of, above and below the icon, so together they
    // pin its position to the pixel.
    EXPECT_EQ(PixelBei(51, 30), dunkel);
    EXPECT_EQ(PixelBei(60, 18), dunkel);
    EXPECT_EQ(PixelBei(60, 60), dunkel);
    EXPECT_EQ(Showparts(4).Icon, icon) << "the show part's icon stays as it was";
    ErwarteBeschriftung(log, 0, 0, kGrau);
}

TEST_F(LiveKeyPictures, TheFrameShownFollowsTheAskedNumberAndTheIconFrame) {
    // Frame f rings its point 2 at x = 1000 f.
    std::vector<FigureFrame> frames;
    for (int16_t f = 0; f <= 3; ++f)
        frames.push_back(Frame({{0, 0, 0}, {0, 0, kFarbeRot}, {static_cast<int16_t>(1000 * f), 0, kFarbeRot}}));
    struct Fall {
        double iconFrame;
        int gefragt;
        double ringX;
    };
    const Fall faelle[] = {
        {1.5, 0, 2000},   // 0: the icon frame, 1.5 rounded half to even
        {2.5, 0, 2000},   // 2.5 -> 2
        {0.5, 0, 0},      // 0.5 -> 0
        {1.5, -5, 2000},  // below 0: the icon frame
        {1.5, 1, 1000},
        {1.5, 3, 3000},
        {1.5, 9, 3000},   // beyond the last: the last
        {7, 0, 3000},     // an icon frame beyond the last: the last
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "icon frame " << f.iconFrame << ", asked " << f.gefragt);
        Figures(1) = FigurAus(frames, f.iconFrame);
        KeyFigur(65) = 1;
        // Every frame draws exactly one ring, so the ring's x names the frame that was shown: 2000
        // is frame 2.
        const auto kreise = Aufrufe(Zeichne(65, f.gefragt), "Circle");
        ASSERT_EQ(kreise.size(), 1u);
        EXPECT_DOUBLE_EQ(kreise[0].x1, f.ringX);
    }
}

TEST_F(LiveKeyPictures, KeysThatShowNothingNewKeepTheirPicture) {
    // Figure 1 has a red segment, so any unwanted redraw would leave calls in the log.
    Figures(1) = FigurAus({Frame({{0, 0, 0}, {0, 0, kFarbeRot}, {100, 100, kFarbeRot}})});
    struct Fall {
        const char* name;
        std::function<void()> belegen;
        int taste;
    };
    const std::vector<Fall> faelle = {
        {"the space key", [] { KeyFigur(32) = 1; }, 32},
        {"code 0", [] {}, 0},
        {"an empty library", [] { frmHaupt.lstFiguren.Clear(); }, 65},
        {"an entry beyond the library list", [] { KeyFigur(65) = 5; }, 65},
        {"a test picture the figure table does not hold", [] { KeyFigur(65) = -3; }, 65},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        KeyFigur(65) = 1;
        f.belegen();
        // Zeichne watches key 65 only, so the space key is painted and logged here as well. Both
        // have to be set up before the call.
        rt::PictureBox& raum = frmLive.PicTaste(32);
        raum.SetBackColor(kVorher);
        raum.SetDrawLog(true);
        const auto log = Zeichne(f.taste);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(raum.DrawLog().empty());
        raum.SetDrawLog(false);
        // Read from the picture itself, while the next check asks the space key for its property.
        EXPECT_EQ(Hintergrund(), kVorher);
        EXPECT_EQ(raum.BackColor(), kVorher);
    }
}

TEST_F(LiveKeyPictures, ATestPictureOnAKeyIsDrawnAsItsFigure) {
    // Test pictures have negative numbers, so the table needs a negative lower bound. Every entry
    // is then filled with an empty figure before number -3 is set.
    Figures.ReDim(-4, 4);
    for (long f = -4; f <= 4; ++f) Figures(f) = LeereFigur();
    Figures(-3) = FigurAus({Frame({{0, 0, 0}, {-50, 60, kFarbeRot}, {70, -80, kFarbeRot}})});
    KeyFigur(65) = -3;
    const auto linien = Aufrufe(Zeichne(), "Line");
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_DOUBLE_EQ(linien[0].x1, -50);
    EXPECT_DOUBLE_EQ(linien[0].y2, -80);
    // A test picture gets the same black ground as an ordinary figure.
    EXPECT_EQ(Hintergrund(), 0);
}

// ---- the preview under the mouse ---------------------------------------------------------

class LiveKeyAnimation : public LiveKeyPictures {
protected:
    // Figure 1: frames 0 … 5 (L = 5), frame f rings its point 2 at x = 1000 f.
    void SetUp() override {
        LiveKeyPictures::SetUp();
        std::vector<FigureFrame> frames;
        for (int16_t f = 0; f <= 5; ++f)
            frames.push_back(Frame({{0, 0, 0}, {0, 0, kFarbeRot}, {static_cast<int16_t>(1000 * f), 0, kFarbeRot}}));
        Figures(1) = FigurAus(frames);
        KeyFigur(65) = 1;
        // Keys A and B carry the same figure, so a change of frame when the mouse moves across
        // comes from the preview and not from the figure.
        KeyFigur(66) = 1;
        TastenNamen(66) = "B";
    }
    // One tick; the ring's x / 1000 of what key `taste` shows then, -1 when nothing was drawn.
    static int Tick(int taste = 65) {
        // The handler is called directly, so no test has to wait for the real timer. The log is on
        // only during the call, which keeps earlier drawings out of the count.
        rt::PictureBox& t = frmLive.PicTaste(taste);
        t.SetDrawLog(true);
        frmLive.tmrFrameChange_Timer();
        const auto kreise = Aufrufe(t.DrawLog(), "Circle");
        t.SetDrawLog(false);
        // The frames place their rings 1000 apart, so x = 4000 gives 4. Any number of rings other
        // than one also yields -1.
        return kreise.size() == 1 ? static_cast<int>(kreise[0].x1 / 1000) : -1;
    }
};

TEST_F(LiveKeyAnimation, TheFramesRunByTheFiguresModeAndSpeedFromFrameZero) {
    struct Fall {
        double modus, tempo;
        std::vector<int> frames;
    };
    // The runs fit a step of parameter 400 / 50, rounded half to even, within L = 5. At 75
    // forwards: 0 + 1.5 gives 2, 3.5 gives 4, 5.5 gives 6 and wraps to 1, 2.5 gives 2. Backwards:
    // -1.5 gives -2 and wraps to 3, 1.5 gives 2, 0.5 gives 0 which becomes 5, 3.5 gives 4. At 25
    // the step 0.5 rounds back to 0 every time, so the picture stands still.
    const Fall faelle[] = {
        {0, 75, {2, 4, 1, 2}},
        {2, 75, {2, 4, 1, 2}},
        {1, 75, {3, 2, 5, 4}},
        {0, 25, {0, 0, 0}},
        {7, 75, {0, 0}},  // any other mode keeps the frame
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "mode " << f.modus << ", parameter 400 = " << f.tempo);
        Figures(1).Params(396) = f.modus;
        Figures(1).Params(400) = f.tempo;
        // The frame number outlives a preview, so it has to be reset for each case to start from
        // frame 0.
        frmLive.IconFrameNumm = 0;
        // With no key remembered, the move counts as entering key 65 and starts the preview.
        frmLive.MausMoveTaste = 0;
        frmLive.PicTaste_MouseMove(65, 0, 0, 0, 0);
        EXPECT_EQ(frmLive.MausMoveTaste, 65);
        EXPECT_TRUE(frmLive.tmrFrameChange.Enabled());
        EXPECT_EQ(frmLive.tmrFrameChange.Interval(), 100);
        std::vector<int> gezeigt;
        for (std::size_t i = 0; i < f.frames.size(); ++i) gezeigt.push_back(Tick());
        EXPECT_EQ(gezeigt, f.frames);
        // Leaving the keys ends the preview, so the next case starts with the timer off.
        frmLive.frmTastatur_MouseMove(0, 0, 0, 0);
    }
}

TEST_F(LiveKeyAnimation, NothingToRunStopsTheTimerWithoutDrawing) {
    struct Fall {
        const char* name;
        std::function<void()> belegen;
    };
    const std::vector<Fall> faelle = {
        {"no figure", [] { KeyFigur(65) = 0; }},
        {"a show part", [] { EintragsArt(1) = 1; }},
        {"a one-frame figure", [] { Figures(1) = FigurAus({Frame({{0, 0, 0}, {0, 0, kFarbeRot}, {9, 9, kFarbeRot}})}); }},
    };
    // The one-frame case overwrites figure 1, so each round starts from this copy.
    const Figure laufend = Figures(1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Figures(1) = laufend;
        Figures(1).Params(400) = 75;
        EintragsArt(1) = 0;
        KeyFigur(65) = 1;
        f.belegen();
        frmLive.MausMoveTaste = 0;
        frmLive.PicTaste_MouseMove(65, 0, 0, 0, 0);
        // Moving onto the key starts the timer in any case; it is the first tick that finds
        // nothing to run and stops it.
        ASSERT_TRUE(frmLive.tmrFrameChange.Enabled());
        EXPECT_EQ(Tick(), -1);
        EXPECT_FALSE(frmLive.tmrFrameChange.Enabled());
    }
}

TEST_F(LiveKeyAnimation, TheSpaceBarNeverAnimatesAndTheNextKeyGoesOnFromTheFrameReached) {
    Figures(1).Params(400) = 75;
    frmLive.IconFrameNumm = 0;
    frmLive.MausMoveTaste = 0;
    frmLive.PicTaste_MouseMove(32, 0, 0, 0, 0);
    EXPECT_EQ(frmLive.MausMoveTaste, 0);
    EXPECT_FALSE(frmLive.tmrFrameChange.Enabled());

    frmLive.PicTaste_MouseMove(65, 0, 0, 0, 0);
    EXPECT_EQ(Tick(), 2);
    EXPECT_EQ(Tick(), 4);
    // Over B: A shows its icon frame again, B goes on from frame 4.
    rt::PictureBox& a = frmLive.PicTaste(65);
    // The log covers just the move, because it is the move itself that redraws the key being left.
    a.SetDrawLog(true);
    frmLive.PicTaste_MouseMove(66, 0, 0, 0, 0);
    const auto kreiseA = Aufrufe(a.DrawLog(), "Circle");
    a.SetDrawLog(false);
    ASSERT_EQ(kreiseA.size(), 1u);
    EXPECT_DOUBLE_EQ(kreiseA[0].x1, 0);
    // One frame number is shared by all keys: 4 + 1.5 rounds to 6 and wraps to 1. A fresh start on
    // B would have shown frame 2.
    EXPECT_EQ(Tick(66), 1);
    // Between the keys the preview ends.
    frmLive.frmTastatur_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(frmLive.MausMoveTaste, 0);
    EXPECT_FALSE(frmLive.tmrFrameChange.Enabled());
}

TEST_F(LiveKeyAnimation, ClosingTheWindowTurnsTurboOff) {
    // Turbo is a global flag that would otherwise outlive the window.
    TurboModus = true;
    frmLive.Unload();
    EXPECT_FALSE(TurboModus);
}

// ---- the show name ----------------------------------------------------------------------

TEST_F(LiveKeyPictures, WithoutAShowNameTheLabelBlinksAgainstTheSkinBackground) {
    LiveKeys.Name.clear();
    // Finding no name, the refresh puts message 1149 in the label and starts the blink timer.
    frmLive.Refresh_Optionen(32, 0);
    EXPECT_EQ(frmLive.lblShowname.Caption(), MessageTable(Sprache, 1149));
    EXPECT_TRUE(frmLive.NoShow_Warnung.Enabled());
    struct Fall {
        int32_t grund, warnung;
    };
    // The warning is normally red; on a red background it would not be seen, so yellow takes its
    // place.
    for (const Fall& f : {Fall{gfx::RGB(40, 40, 40), kRot}, Fall{gfx::RGB(255, 0, 0), gfx::RGB(255, 255, 0)}}) {
        SCOPED_TRACE(f.grund);
        SkinnFarben.SkinnFensterHintergrund = f.grund;
        // Starting from the background colour makes the first tick the one that shows the warning.
        frmLive.lblShowname.SetBackColor(f.grund);
        std::vector<int32_t> farben;
        for (int i = 0; i < 3; ++i) {
            frmLive.NoShow_Warnung_Timer();
            farben.push_back(frmLive.lblShowname.BackColor());
        }
        EXPECT_EQ(farben, (std::vector<int32_t>{f.warnung, f.grund, f.warnung}));
    }
    // A new skin while the label is yellow: the blink goes on from the new background.
    SkinnFarben.SkinnFensterHintergrund = gfx::RGB(0, 0, 90);
    frmLive.NoShow_Warnung_Timer();
    EXPECT_EQ(frmLive.lblShowname.BackColor(), gfx::RGB(0, 0, 90));
    // The background is no longer red, so the warning is red again instead of the yellow shown
    // before the change.
    frmLive.NoShow_Warnung_Timer();
    EXPECT_EQ(frmLive.lblShowname.BackColor(), kRot);
}

TEST_F(LiveKeyPictures, ClickingTheNameLabelRenamesTheShowUnlessTheAnswerIsEmpty) {
    LiveKeys.Name = "Alt";
    frmLive.lblShowname.SetCaption("Alt");
    // An empty text and Cancel are treated alike: the name and the caption both stay.
    for (const rt::Answer& a : {rt::Answer::Text(""), rt::Answer::Cancel()}) {
        rt::Dialogs::respond(a);
        frmLive.lblShowname_Click();
        EXPECT_EQ(LiveKeys.Name, "Alt");
        EXPECT_EQ(frmLive.lblShowname.Caption(), "Alt");
    }
    rt::Dialogs::respond(rt::Answer::Text("Party"), MessageTable(Sprache, 1054));
    // Goes through the label's own click rather than the handler, so the connection between the
    // two is covered as well.
    frmLive.lblShowname.Click();
    EXPECT_EQ(LiveKeys.Name, "Party");
    EXPECT_EQ(frmLive.lblShowname.Caption(), "Party");
}

// ---- the key menu -------------------------------------------------------------------------

TEST_F(LiveKeyPictures, ARightClickedKeyLosesItsFigureOnlyWhenItIsTheOneSelectedInTheList) {
    struct Fall {
        int ausgewaehlt;
        int16_t danach;
    };
    int geschrieben = 0;
    // The slot always holds entry 2. With 2 selected in the library list it is emptied; with 3
    // selected the same menu command leaves it alone.
    for (const Fall& f : {Fall{2, 0}, Fall{3, 2}}) {
        SCOPED_TRACE(f.ausgewaehlt);
        LiveBank = 1;
        KeyFigur(250 + 65) = 2;
        frmHaupt.lstFiguren.SetListIndex(f.ausgewaehlt);
        // Queued before the press because the menu opens during PicTaste_MouseDown; the check that
        // follows the press relies on that.
        rt::Dialogs::respond(rt::Answer::Choose(frmLive.mnuZuordnungLoeschen), "mnuZuordnung");
        frmLive.PicTaste_MouseDown(65, rt::vbRightButton, 0, 0, 0);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        frmLive.PicTaste_MouseUp(65, rt::vbRightButton, 0, 0, 0);
        EXPECT_EQ(KeyFigur(250 + 65), f.danach);
        EXPECT_EQ(keyListeGespeichert, ++geschrieben) << "the key-list files are written either way";
    }
    // A left click plays the key and opens no menu.
    frmLive.PicTaste_MouseDown(65, rt::vbLeftButton, 0, 0, 0);
    frmLive.PicTaste_MouseUp(65, rt::vbLeftButton, 0, 0, 0);
    // The last case kept entry 2 on the key, and the left click must not change it.
    EXPECT_EQ(KeyFigur(250 + 65), 2);
    EXPECT_EQ(frmLive.AktuelleTaste, 65);
}

// A label typed for a key reads back from the settings file as it was typed, blanks and
// quotes at its ends included (the next start reads the labels with the settings).
TEST_F(LiveKeyPictures, AChangedKeyLabelReadsBackAsWritten) {
    StartCoreServices();  // the settings reader logs what it reads
    const std::string altIni = IniDatei, altQuelle = IniQuellDatei;
    // Both paths are global and point to one file under the test's root, so what the menu command
    // writes is what the reader reads. They are put back at the end.
    IniDatei = IniQuellDatei = Root() + "/labels.ini";
    const char* const beschriftungen[] = {" vorn", "hinten ", "  beide  ", "\"Zitat\"", "'Hochkomma'", "a \" b",
                                          "\"", "Leer zwischen"};
    for (const char* b : beschriftungen) {
        SCOPED_TRACE(std::string("[") + b + "]");
        frmLive.AktuelleTaste = 66;
        rt::Dialogs::respond(rt::Answer::Text(b), "Enter Letter for Key");
        frmLive.mnuChangeKeyCodeZuordnung.Click();
        ASSERT_EQ(TastenNamen(66), b);
        // Overwritten in memory only, so the typed label can come back from nowhere but the file.
        TastenNamen(66) = "anders";
        TastenNamenLesen(IniQuellDatei);
        EXPECT_EQ(TastenNamen(66), b);
    }
    IniDatei = altIni;
    IniQuellDatei = altQuelle;
}

TEST_F(LiveKeyPictures, AKeysLabelIsStoredAtOnceAndTheResetRestoresTheBuiltInLabels) {
    const std::string altIni = IniDatei, altQuelle = IniQuellDatei;
    IniDatei = IniQuellDatei = Root() + "/labels.ini";
    // The value stored under the labels' section for key k, read from the file itself.
    const auto gespeichert = [](int k) {
        std::ifstream in(IniQuellDatei, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The key is looked up only from this heading on, so an equal key in an earlier section is
        // not taken for it. A missing section or key yields "fehlt".
        const std::size_t sektion = text.find("[Beschriftung_der_Taste_KeyCodeNr]");
        if (sektion == std::string::npos) return std::string("fehlt");
        const std::string schluessel = "Value(" + std::to_string(k) + ")=";
        const std::size_t p = text.find(schluessel, sektion);
        if (p == std::string::npos) return std::string("fehlt");
        const std::size_t a = p + schluessel.size();
        // If the value ends the file without a line break, the length becomes huge and substr
        // simply takes the rest.
        return text.substr(a, text.find_first_of("\r\n", a) - a);
    };
    frmLive.AktuelleTaste = 65;
    rt::Dialogs::respond(rt::Answer::Text("Q"), "Enter Letter for Key");
    frmLive.mnuChangeKeyCodeZuordnung.Click();
    EXPECT_EQ(TastenNamen(65), "Q");
    EXPECT_EQ(gespeichert(65), "Q");
    // Cancel keeps the label.
    rt::Dialogs::respond(rt::Answer::Cancel());
    frmLive.mnuChangeKeyCodeZuordnung.Click();
    EXPECT_EQ(TastenNamen(65), "Q");
    // The space key gets the message instead of the prompt.
    frmLive.AktuelleTaste = 32;
    TastenNamen(32) = " ";
    rt::Dialogs::respond(rt::vbOK, "Please select the key wich should be changed");
    frmLive.mnuChangeKeyCodeZuordnung.Click();
    // The queued answer is used up only if the message really appeared.
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(TastenNamen(32), " ");

    // Key 186 has a built-in label and key 100 has none, so the reset must replace the one and
    // empty the other.
    TastenNamen(186) = "x";
    TastenNamen(100) = "y";
    frmLive.mnuResetKeyCode2TastenCode.Click();
    EXPECT_EQ(TastenNamen(65), "A");
    // The byte DC is "Ü" in the single-byte Windows code page that the labels use.
    EXPECT_EQ(TastenNamen(186), "\xDC");
    EXPECT_EQ(TastenNamen(100), "");
    EXPECT_EQ(gespeichert(65), "A") << "the general settings were saved";
    IniDatei = altIni;
    IniQuellDatei = altQuelle;
}

// ---- dropping on a key ---------------------------------------------------------------------

// A figure dropped on a key that plays on no track gets the track a new live show gives a
// key (track 0), so the key plays it; a key that has tracks keeps them.
TEST_F(LiveKeyPictures, AFigureDroppedOnAKeyThatPlaysNowhereGetsTheDefaultTrack) {
    Figures(3) = FigurAus({Frame({{0, 0, 0}, {0, 0, kFarbeRot}, {500, 500, kFarbeRot}})});
    struct Fall {
        const char* name;
        std::vector<int> vorher;  // the slot's tracks before the drop
        std::vector<int> danach;
        int spielt;               // the track the key plays the figure on
    };
    // The drop adds track 0 only to a key without any track. The last case checks track 7 to show
    // that a key with several tracks plays on more than its first.
    const Fall faelle[] = {
        {"no track", {}, {0}, 0},
        {"track 5 alone", {5}, {5}, 5},
        {"tracks 0 and 7", {0, 7}, {0, 7}, 7},
    };
    frmLive.Show();
    frmLive.Form_Resize();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // With every track emptied first, the 3 found at the end can only come from this key
        // press.
        for (long t = 0; t <= 47; ++t) Tracks(t).Figur = -1;
        LiveBank = 0;
        const long slot = 65;
        KeyFigur(slot) = 0;
        // A slot holds 48 track marks, 0 for off and -1 for on.
        LiveKeys.Slots(slot).fill(0);
        for (int t : f.vorher) LiveKeys.Slots(slot)[static_cast<std::size_t>(t)] = -1;
        // The dragged control's tag carries the library entry's number as text; the drop reads it
        // from there.
        frmLive.Label2.SetTag("3");
        frmLive.PicTaste.DragDrop(65, frmLive.Label2, 0, 0);
        std::vector<int> spuren;
        for (int t = 0; t <= 47; ++t)
            if (LiveKeys.Slots(slot)[static_cast<std::size_t>(t)] == -1) spuren.push_back(t);
        EXPECT_EQ(spuren, f.danach);
        int k = 65;
        frmLive.Form_KeyDown(k, 0);
        frmLive.Form_KeyUp(k, 0);
        // Checked after the key has been released: the figure stays on its track.
        EXPECT_EQ(Tracks(f.spielt).Figur, 3);
    }
}

// A drop whose source names nothing (0, or -1 as on the space keys) puts no figure on the key:
// the key gets no track either.
TEST_F(LiveKeyPictures, ADropThatPutsNoFigureOnAKeyGivesItNoTrack) {
    frmLive.Show();
    frmLive.Form_Resize();
    LiveBank = 0;
    const long slot = 65;
    for (const char* tag : {"0", "-1"}) {
        SCOPED_TRACE(tag);
        KeyFigur(slot) = 0;
        LiveKeys.Slots(slot).fill(0);
        frmLive.Label2.SetTag(tag);
        frmLive.PicTaste.DragDrop(65, frmLive.Label2, 0, 0);
        // The number is stored as it stands, so -1 lands in the slot too; both values count as an
        // empty key.
        EXPECT_EQ(KeyFigur(slot), std::stoi(tag));
        for (std::size_t t = 0; t <= 47; ++t) EXPECT_EQ(LiveKeys.Slots(slot)[t], 0) << t;
    }
}

// Naming the live show by its label makes it savable at once.
TEST_F(LiveKeyPictures, NamingTheShowEnablesItsSaveAndStopsTheWarning) {
    LiveKeys.Name.clear();
    frmLive.Refresh_Optionen(32, 0);
    // These three checks establish the starting point; without them the ones after the rename
    // could pass with nothing having changed.
    ASSERT_FALSE(frmLive.cmdLiveShowSpeichern.Enabled());
    ASSERT_FALSE(frmLive.mnuLiveShowspeichern.Enabled());
    ASSERT_TRUE(frmLive.NoShow_Warnung.Enabled());
    rt::Dialogs::respond(rt::Answer::Text("Party"), MessageTable(Sprache, 1054));
    frmLive.lblShowname.Click();
    EXPECT_TRUE(frmLive.cmdLiveShowSpeichern.Enabled());
    EXPECT_TRUE(frmLive.mnuLiveShowspeichern.Enabled());
    EXPECT_FALSE(frmLive.NoShow_Warnung.Enabled());
    // Stopping the timer halfway through a blink could leave the label in the warning colour, so
    // the background is checked as well.
    EXPECT_EQ(frmLive.lblShowname.BackColor(), SkinnFarben.SkinnFensterHintergrund);
}

TEST_F(LiveKeyPictures, ADroppedIconOrTestPictureTakesTheKeyUnaskedOnlyWhenItIsEmpty) {
    Figures.ReDim(-4, 4);
    for (long f = -4; f <= 4; ++f) Figures(f) = LeereFigur();
    Figures(-3) = FigurAus({Frame({{0, 0, 0}, {0, 0, kFarbeRot}, {500, 500, kFarbeRot}})});
    Figures(3) = FigurAus({Frame({{0, 0, 0}, {0, 0, kFarbeRot}, {500, 500, kFarbeRot}})});
    struct Fall {
        const char* name;
        int16_t vorher;
        std::string tag;
        int antwort;  // 0: no question
        int16_t danach;
    };
    // The question comes up only if the slot already holds an entry. On No the old entry 2 stays;
    // on Yes the dropped 3 replaces it.
    const Fall faelle[] = {
        {"an empty key", 0, "3", 0, 3},
        {"an assigned key, No", 2, "3", rt::vbNo, 2},
        {"an assigned key, Yes", 2, "3", rt::vbYes, 3},
        {"a test picture", 0, "-3", 0, -3},
    };
    // The layout gives every key its frame.
    frmLive.Show();
    frmLive.Form_Resize();
    int geschrieben = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        LiveBank = 2;
        // Slot 565, that is key 65 in bank 2, so the drop has to respect the current bank.
        KeyFigur(2 * 250 + 65) = f.vorher;
        frmLive.Label2.SetTag(f.tag);
        if (f.antwort != 0) rt::Dialogs::respond(f.antwort, MessageTable(Sprache, 580));
        frmLive.PicTaste(65).SetBackColor(kVorher);
        frmLive.PicTaste.DragDrop(65, frmLive.Label2, 0, 0);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(KeyFigur(2 * 250 + 65), f.danach);
        // The key lists are written after every drop, even when the answer was No.
        EXPECT_EQ(keyListeGespeichert, ++geschrieben);
        EXPECT_NE(Hintergrund(), kVorher) << "the key was redrawn";
        // The frame around the key follows the key's new back colour, so both must be updated
        // together.
        EXPECT_EQ(frmLive.picRahmen(65).BackColor(), frmLive.PicTaste(65).BackColor());
    }
}

} // namespace
