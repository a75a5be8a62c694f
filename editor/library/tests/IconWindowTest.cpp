// The figure icon window: layout, scrolling, drawing of icons (sampled from their picture
// boxes), selection and the caption.
#include "LibraryTestSupport.h"

#include "editor/shows/frmShowpartIcon.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <functional>
#include <string>
#include <vector>

namespace {

using librarytest::FigurAus;
using librarytest::TestFigur;

constexpr int32_t kDunkelrot = gfx::RGB(180, 0, 0);
constexpr int32_t kBlau = gfx::RGB(0, 0, 255);
constexpr int32_t kRot = gfx::RGB(255, 0, 0);
constexpr int32_t kGruen = gfx::RGB(0, 255, 0);
constexpr int32_t kGelb = gfx::RGB(255, 255, 0);
// Radius of the dot at the end of a segment, in figure units. The pictures are compared pixel by
// pixel, so it has to match the radius the icon drawing uses.
constexpr double kRadius = 327.67;

// Colour numbers of the tests' colour table.
constexpr int32_t kFarbeGruen = 1, kFarbeRot = 2, kFarbeSchwarz = 3, kFarbeBlau = 4;

// Builds a point with status 0. The coordinates are narrowed to 16 bits, so they must lie within
// -32768 to 32767.
LaserPoint P(int x, int y, int32_t farbe) {
    return LaserPoint{static_cast<int16_t>(x), static_cast<int16_t>(y), farbe, 0};
}

// The colour at a point of the figure scale, from the picture (persistent) or the screen.
int32_t Bei(const rt::PictureBox& icon, double x, double y, bool bildschirm = false) {
    // Selection boxes appear only in the screen image, while the figure itself is in the
    // persistent one, so the caller has to choose which to read.
    const gfx::Image& img = bildschirm ? icon.ScreenImage() : icon.Image();
    const int px = icon.ToPixelX(x), py = icon.ToPixelY(y);
    // A position off the surface gives -1, which equals none of the test colours, so a bad
    // coordinate fails the comparison instead of reading outside the image.
    if (!img.Contains(px, py)) return -1;
    return gfx::FromPixel(img.At(px, py));
}

// How many pixels of an image have the colour.
int Anzahl(const gfx::Image& bild, int32_t farbe) {
    // Visits every pixel, so a result of 0 proves that the colour is absent from the whole image
    // and not just from a few sampled places.
    int n = 0;
    for (int y = 0; y < bild.Height(); ++y)
        for (int x = 0; x < bild.Width(); ++x) n += gfx::FromPixel(bild.At(x, y)) == farbe;
    return n;
}

// A surface of the icon's size and scale, black, for drawing what the icon should show.
struct Vorlage {
    // The size comes from the icon in pixels, because the finished canvas is compared with the
    // icon's image as a whole.
    explicit Vorlage(const rt::PictureBox& icon) : canvas(icon.PixelWidth(), icon.PixelHeight()) {
        canvas.SetAutoRedraw(true);
        canvas.SetBackColor(gfx::vbBlack);
        // The Y axis points up: the top left corner is (-32768, 32767) and the bottom right one
        // (32767, -32768). A segment at Y 20000 is therefore near the top.
        canvas.Scale(-32768, 32767, 32767, -32768);
    }
    // Draws one step of a figure: the segment from a to b and a dot at b only. The start gets no
    // dot, so a caller chaining segments passes the colour of each end point.
    void Strecke(const LaserPoint& a, const LaserPoint& b, int32_t farbe) {
        canvas.Line(a.X, a.Y, b.X, b.Y, farbe);
        canvas.Circle(b.X, b.Y, kRadius, farbe);
    }
    gfx::Canvas canvas;
};

class IconWindow : public librarytest::LibraryTest {
protected:
    // The second index of the colour table selects the red, green or blue part, here 0, 1 and 2.
    // kFarbeSchwarz gets no entry, since the tests expect it to be black. Slots 65 and 66 get key
    // names for the caption tests.
    void SetUp() override {
        LibraryTest::SetUp();
        TastenNamen(65) = "A";
        TastenNamen(66) = "B";
        Farbtabelle(kFarbeGruen, 1) = 255;
        Farbtabelle(kFarbeRot, 0) = 255;
        Farbtabelle(kFarbeBlau, 2) = 255;
    }

    // A library of entries 0 … letzter (figures of one point unless a test sets them), listed
    // and with their icons created and drawn, as the library scan leaves it.
    void Bibliothek(int letzter) {
        // Call this before Figur, which writes into the arrays sized here. The existing lower
        // bound is kept, and only the upper end moves.
        Figures.ReDimPreserve(Figures.LBound(), letzter);
        EintragsArt.ReDimPreserve(EintragsArt.LBound(), letzter);
        frmHaupt.lstFiguren.Clear();
        // Entry 0 takes the first list row, so that the list index, the entry number and the icon
        // index are the same number throughout.
        frmHaupt.lstFiguren.AddItem("***Figur 0***");
        for (int k = 1; k <= letzter; ++k) {
            // Only entries without parameters become empty figures. One that a test has already
            // filled is kept when the library is set up again.
            if (!Figures(k).Params.IsDimensioned()) Figures(k) = LeereFigur();
            frmHaupt.lstFiguren.AddItem("Figur" + std::to_string(k) + ".qdb");
        }
        // Icons left from an earlier call are removed first, down to icon 0, so that a second call
        // with another size begins from the same state.
        frmIcons.PicIcons_Unload();
        frmIcons.picIcon_Erstellen(letzter);
        for (int k = 0; k <= letzter; ++k) frmIcons.Refresch_Icon(k, 0);
    }

    // Replaces the entry completely and marks it as a figure (kind 0). Parameter 304 carries the
    // icon frame. Nothing is drawn here: the test must call Refresch_Icon before it looks at the
    // icon.
    static void Figur(int nr, const std::vector<std::vector<LaserPoint>>& frames, double iconFrame = 0) {
        TestFigur t;
        t.frames = frames;
        t.params[304] = iconFrame;
        Figures(nr) = FigurAus(t);
        EintragsArt(nr) = 0;
    }

    // Counts the figure list's selection command and what IconClick was while it ran.
    void ListenKlickZaehlen() {
        // Replaces the real list command, so a test using this sees only the count and the flag
        // and none of the effects of lstFiguren_Click. Call it after any selection that should not
        // be counted.
        frmHaupt.lstFiguren.Click = [this] {
            ++listenKlicks;
            iconClickWaehrendKlick = frmIcons.IconClick;
        };
    }
    // The counting handler captures this fixture, but the form outlives it. The real command is
    // put back before the fixture goes, or a later click would use a dead object.
    void TearDown() override {
        frmHaupt.lstFiguren.Click = [] { frmHaupt.lstFiguren_Click(); };
        LibraryTest::TearDown();
    }

    int listenKlicks = 0;
    bool iconClickWaehrendKlick = false;
};

// ---- layout and scrolling ---------------------------------------------------------------------

TEST_F(IconWindow, IconsStandFiveToARowAndTheContainerGrowsByRows) {
    Bibliothek(10);
    // The column width follows from the frame: a fifth of its width, 651, so the frame is 3255
    // wide.
    const double seite = frmIcons.frmRahmen.Width() / 5;
    EXPECT_DOUBLE_EQ(seite, 651);
    struct Platz {
        int eintrag, spalte, zeile;
    };
    // Entry k stands in column k % 5 and row k / 5. Entry 6, for example, is in column 1 of row 1,
    // so its left and top edges are both at 651.
    for (const Platz& p : {Platz{0, 0, 0}, Platz{4, 4, 0}, Platz{5, 0, 1}, Platz{6, 1, 1}, Platz{10, 0, 2}}) {
        const rt::PictureBox& icon = frmIcons.picIcon(p.eintrag);
        EXPECT_DOUBLE_EQ(icon.Left(), p.spalte * seite) << p.eintrag;
        EXPECT_DOUBLE_EQ(icon.Top(), p.zeile * seite) << p.eintrag;
        EXPECT_DOUBLE_EQ(icon.Width(), seite);
        EXPECT_DOUBLE_EQ(icon.Height(), seite);
    }
    // Eleven entries: three rows; five wide.
    EXPECT_DOUBLE_EQ(frmIcons.frmPicContainer.Height(), 3 * seite);
    EXPECT_DOUBLE_EQ(frmIcons.frmPicContainer.Width(), 5 * seite);
    EXPECT_TRUE(frmIcons.picIcon(10).Visible());
    EXPECT_EQ(frmIcons.picIcon(10).BorderStyle(), 1);
    // The show-part icon editor draws at the icons' size.
    EXPECT_DOUBLE_EQ(frmShowpartIcon.picShowpartIcon.Width(), seite);
    EXPECT_DOUBLE_EQ(frmShowpartIcon.picShowpartIcon.ScaleWidth(), seite);
    EXPECT_DOUBLE_EQ(frmShowpartIcon.imgShowpartIcon.Height(), seite);

    // A rescan with fewer entries keeps icon 0 only before creating the new ones.
    frmIcons.scrPosition.SetValue(900);
    // The bar stands at 900 beforehand, so the checks below show that unloading resets both the
    // bar and the container instead of finding them at 0 by chance.
    frmIcons.PicIcons_Unload();
    EXPECT_EQ(frmIcons.picIcon.Count(), 1);
    EXPECT_EQ(frmIcons.scrPosition.Value(), 0);
    EXPECT_DOUBLE_EQ(frmIcons.frmPicContainer.Top(), 0);
}

TEST_F(IconWindow, IconsAreCreatedOnlyWhileTheTimelineIsNotRepainting) {
    TimelineZeichnet = true;
    // The creation call below waits while the flag is set. Something has to clear it during that
    // wait, so the change is scheduled before the call.
    harness.At(300, [] { TimelineZeichnet = false; });
    const double start = harness.NowMs();
    frmIcons.picIcon_Erstellen(2);
    EXPECT_GE(harness.NowMs() - start, 300);
    // The argument is the highest index, so 2 gives the three icons 0, 1 and 2.
    EXPECT_EQ(frmIcons.picIcon.Count(), 3);
}

// One notch is worth 300, and a positive notch moves towards 0. A move that would leave the range
// is dropped whole and not cut to the limit: from 200 one notch up would give -100, so 200 stays;
// from 31800 one down would give 32100, so 31800 stays, while 31700 reaches 32000.
TEST_F(IconWindow, AWheelNotchMovesThePageOnlyWithinTheBarsRange) {
    struct Fall {
        int vorher, stufen, nachher;
    };
    for (const Fall& f : {Fall{600, 1, 300}, Fall{300, -2, 900}, Fall{300, 1, 0}, Fall{0, 1, 0}, Fall{200, 1, 200},
                          Fall{31800, -1, 31800}, Fall{31700, -1, 32000}}) {
        frmIcons.scrPosition.SetValue(f.vorher);
        frmIcons.MausRadScrollen(f.stufen);
        EXPECT_EQ(frmIcons.scrPosition.Value(), f.nachher) << f.vorher << " " << f.stufen;
        // The container moves five units against each unit of the bar: a position of 900 puts its
        // top at -4500. It must hold for refused moves as well.
        EXPECT_DOUBLE_EQ(frmIcons.frmPicContainer.Top(), -5.0 * f.nachher);
    }
}

TEST_F(IconWindow, TheWindowKeepsItsWidthAndFitsTheBarToItsHeight) {
    frmIcons.Show();
    ASSERT_TRUE(rt::input::ResizeForm(frmIcons, 5000, 8000));
    // The requested width of 5000 is not kept. The height is free, and the bar and the frame
    // follow it with 420 units left over.
    EXPECT_DOUBLE_EQ(frmIcons.Width(), 3750);
    EXPECT_DOUBLE_EQ(frmIcons.scrPosition.Height(), frmIcons.Height() - 420);
    EXPECT_DOUBLE_EQ(frmIcons.frmRahmen.Height(), frmIcons.Height() - 420);
    EXPECT_EQ(FigurenFensterHandle, frmIcons.hWnd());
    EXPECT_EQ(MausradIconFenster, frmIcons.hWnd());
}

TEST_F(IconWindow, LoadingSubclassesTheWindowAndLiftsItWhenFiguresStayOnTop) {
    StartCoreServices();
    WindowProgAktiv = true;
    // Set before Show, because the window is expected to be topmost as soon as it has loaded.
    frmHaupt.FigurenOnTop.SetValue(rt::vbChecked);
    frmIcons.Show();
    EXPECT_EQ(FigurenFensterHandle, frmIcons.hWnd());
    EXPECT_EQ(MausradIconFenster, frmIcons.hWnd());
    EXPECT_TRUE(frmIcons.Topmost());
    // The wheel event names an icon as the control under the pointer, yet the resulting message
    // must carry the handle of the form, which does the scrolling.
    rt::WheelEvent e;
    e.form = &frmIcons;
    e.control = &frmIcons.picIcon(0);
    e.hWnd = frmIcons.picIcon(0).hWnd();
    e.delta = 120;
    const auto msg = Modul_Global::MausRadNachricht(e);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->hWnd, frmIcons.hWnd());
    // The menu is captioned by the load.
    EXPECT_EQ(frmIcons.mnuFigurLoeschen.Caption(), MessageTable(Sprache, 640));

    frmIcons.Unload();
    // The same event must find no receiver once the window is unloaded, which shows that the
    // load's hook has been taken away again.
    EXPECT_FALSE(Modul_Global::MausRadNachricht(e));
    const auto zeilen = DebugLogLines();
    // Looks for the text anywhere within a log line, so anything written before or after it does
    // not matter.
    const auto enthalten = [&](const std::string& text) {
        return std::any_of(zeilen.begin(), zeilen.end(),
                           [&](const std::string& z) { return z.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(enthalten("frmIcons *************************************************************frm_Load Aufgerufen"));
    EXPECT_TRUE(enthalten("frmIcons  ------------------------------------------------------------- frm_Load Ausgefuehrt"));
    WindowProgAktiv = false;
    frmHaupt.FigurenOnTop.SetValue(rt::vbUnchecked);
}

// ---- drawing ----------------------------------------------------------------------------------

TEST_F(IconWindow, AFigureWithoutASecondDrawnPointShowsTheDarkRedCross) {
    Bibliothek(1);
    // Two points are not enough: the first segment a figure shows runs from point 1 to point 2, so
    // this one has nothing to draw although both its points are green.
    Figur(1, {{P(0, 0, kFarbeGruen), P(10000, 10000, kFarbeGruen)}});
    frmIcons.Refresch_Icon(1, 0);
    const rt::PictureBox& icon = frmIcons.picIcon(1);
    EXPECT_EQ(Bei(icon, 0, 0), kBlau);             // where the diagonals cross
    EXPECT_EQ(Bei(icon, -16000, -16000), kBlau);   // on one diagonal
    EXPECT_EQ(Bei(icon, -16000, 16000), kBlau);    // on the other
    EXPECT_EQ(Bei(icon, 0, 16000), kDunkelrot);
    EXPECT_EQ(Bei(icon, -30000, 0), kDunkelrot);
    const gfx::Image& bild = icon.Image();
    // Checks the whole picture, so that no trace of the figure's green points is left beside the
    // cross.
    for (int y = 0; y < bild.Height(); ++y)
        for (int x = 0; x < bild.Width(); ++x) {
            const int32_t c = gfx::FromPixel(bild.At(x, y));
            ASSERT_TRUE(c == kDunkelrot || c == kBlau) << x << "," << y;
        }
}

TEST_F(IconWindow, DrawingStartsAtPointTwoAndSkipsBlackPoints) {
    Bibliothek(2);
    // Points 0 and 1 share a left edge in red. If drawing wrongly began at point 1, a red vertical
    // line would appear there, which the samples at X -20000 would catch.
    const LaserPoint p0 = P(-20000, -20000, kFarbeRot), p1 = P(-20000, 20000, kFarbeRot),
                     p2 = P(20000, 20000, kFarbeGruen);
    Figur(1, {{p0, p1, p2}});
    frmIcons.Refresch_Icon(1, 0);
    const rt::PictureBox& icon = frmIcons.picIcon(1);
    Vorlage erwartet(icon);
    erwartet.Strecke(p1, p2, kGruen);
    // The full comparison also covers thickness, dot size and stray pixels, which the single
    // samples below cannot.
    EXPECT_EQ(icon.Image(), erwartet.canvas.Image());
    // The segment 1 → 2 and the dot at 2 in the table colour; nothing from point 0 to 1.
    EXPECT_EQ(Bei(icon, 0, 20000), kGruen);
    EXPECT_EQ(Bei(icon, 20000, 20000), kGruen);
    EXPECT_EQ(Bei(icon, -20000, 0), gfx::vbBlack);
    EXPECT_EQ(Bei(icon, -20000, -20000), gfx::vbBlack);

    // A point whose colour is black draws neither its segment nor its dot.
    const LaserPoint q1 = P(-25000, 0, kFarbeGruen), q2 = P(0, 25000, kFarbeSchwarz), q3 = P(25000, 0, kFarbeBlau);
    // The black point q2 still serves as the start of the next segment: q1 to q2 is missing, q2 to
    // q3 is drawn in blue.
    Figur(2, {{P(0, 0, 0), q1, q2, q3}});
    frmIcons.Refresch_Icon(2, 0);
    Vorlage erwartet2(frmIcons.picIcon(2));
    erwartet2.Strecke(q2, q3, kBlau);
    EXPECT_EQ(frmIcons.picIcon(2).Image(), erwartet2.canvas.Image());
    // (-12500, 12500) is the middle of the segment from q1 (-25000, 0) to q2 (0, 25000), which
    // must stay undrawn.
    EXPECT_EQ(Bei(frmIcons.picIcon(2), -12500, 12500), gfx::vbBlack);
}

// With frame 0 or -4 the figure's own icon frame decides; with icon frame 1 and frame 2, row 2 is
// shown. Values past the end, such as icon frame 7 or frame 9, stop at the last index, 2.
TEST_F(IconWindow, TheIconShowsItsIconFrameClampedToTheFigure) {
    Bibliothek(2);
    // Frame f: one segment at height f × 10000.
    std::vector<std::vector<LaserPoint>> frames;
    for (int f = 0; f < 3; ++f)
        frames.push_back({P(0, 0, 0), P(-20000, f * 10000, kFarbeGruen), P(20000, f * 10000, kFarbeGruen)});
    struct Fall {
        double iconFrame;
        int frame, gezeigt;
    };
    for (const Fall& fall : {Fall{0, 0, 0}, Fall{1, 0, 1}, Fall{7, 0, 2}, Fall{1, 2, 2}, Fall{0, 9, 2}, Fall{2, -4, 2}}) {
        Figur(1, frames, fall.iconFrame);
        frmIcons.Refresch_Icon(1, fall.frame);
        const rt::PictureBox& icon = frmIcons.picIcon(1);
        // Reads all three rows, so it fails both when the right segment is missing and when
        // another frame is drawn as well.
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(Bei(icon, 0, f * 10000), f == fall.gezeigt ? kGruen : gfx::vbBlack)
                << "icon frame " << fall.iconFrame << ", frame " << fall.frame << ", row " << f;
    }
}

TEST_F(IconWindow, EntriesWithoutAnIconAndShowPartsWithoutAPicture) {
    Bibliothek(2);
    Figur(1, {{P(0, 0, 0), P(-20000, 0, kFarbeGruen), P(20000, 0, kFarbeGruen)}});
    frmIcons.Refresch_Icon(1, 0);
    // A copy, not a reference: the icon's image could otherwise change along with the value it is
    // compared to.
    const gfx::Image vorher = frmIcons.picIcon(1).Image();
    // No icon with these numbers: nothing happens, no message.
    frmIcons.Refresch_Icon(-1, 0);
    // The icons are 0 to 2, so -1 and 3 are the nearest numbers on either side that have none.
    frmIcons.Refresch_Icon(3, 0);
    EXPECT_EQ(frmIcons.picIcon(1).Image(), vorher);

    // A show part without a picture is a yellow square.
    Showparts.ReDimPreserve(-1, 2);
    // Kind 1 marks a show part. The array of show parts was widened just before so that entry 2
    // has a slot, though without a picture.
    EintragsArt(2) = 1;
    frmIcons.Refresch_Icon(2, 0);
    const rt::PictureBox& teil = frmIcons.picIcon(2);
    EXPECT_EQ(gfx::FromPixel(teil.Image().At(teil.PixelWidth() / 2, teil.PixelHeight() / 2)), kGelb);
    EXPECT_EQ(teil.BorderStyle(), 1);

    // A list entry beyond the entry kinds ends the drawing quietly (index out of range).
    Bibliothek(3);
    // Icon 3 exists but the kinds now end at 2, so reading the kind of entry 3 fails in the middle
    // of drawing.
    EintragsArt.ReDimPreserve(EintragsArt.LBound(), 2);
    frmIcons.Refresch_Icon(3, 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // The drawing is not left busy by that way out.
    Figur(1, {{P(0, 0, 0), P(-20000, 10000, kFarbeBlau), P(20000, 10000, kFarbeBlau)}});
    // A busy mark left behind by the aborted drawing would make this call do nothing, and the blue
    // segment would be missing.
    frmIcons.Refresch_Icon(1, 0);
    EXPECT_EQ(Bei(frmIcons.picIcon(1), 0, 10000), kBlau);
}

TEST_F(IconWindow, ADrawingErrorNamesTheFigureAndLeavesTheIconWindowUsable) {
    Bibliothek(1);
    // An icon frame of 40000 exceeds the 16-bit maximum of 32767, so converting it raises the
    // error this test needs.
    Figur(1, {{P(0, 0, 0), P(-20000, 0, kFarbeGruen), P(20000, 0, kFarbeGruen)}}, 40000);  // no Integer
    // "... wurde ausgeloest in Sub Refresch-Icon frmicons von ... figur war=1", OK and Cancel.
    rt::Dialogs::respond(rt::vbOK, " figur war=1");
    frmIcons.Refresch_Icon(1, 0);
    ASSERT_TRUE(rt::Dialogs::AllAnswered());
    // Figur is called without an icon frame this time, so parameter 304 returns to 0 and the entry
    // can be drawn again.
    Figur(1, {{P(0, 0, 0), P(-20000, 0, kFarbeGruen), P(20000, 0, kFarbeGruen)}});
    frmIcons.Refresch_Icon(1, 0);
    EXPECT_EQ(Bei(frmIcons.picIcon(1), 0, 0), kGruen);
}

// ---- selection ----------------------------------------------------------------------------------

TEST_F(IconWindow, SelectingFramesTheIconOnItsOverlayAndLeavesTheOthersPictures) {
    Bibliothek(8);
    for (int k = 1; k <= 8; ++k) {
        Figur(k, {{P(0, 0, 0), P(-20000, 0, kFarbeGruen), P(20000, 0, kFarbeGruen)}});
        frmIcons.Refresch_Icon(k, 0);
    }
    int16_t eins = 1;
    frmIcons.picIcon_Pseudo_Click(eins);
    const rt::PictureBox& icon1 = frmIcons.picIcon(1);
    // Border style 0 marks the selected icon and 1 the others; the red boxes come on top of that.
    EXPECT_EQ(icon1.BorderStyle(), 0);
    // The outermost square of the figure scale (its top and left edge fall on the surface),
    // on the screen only.
    EXPECT_EQ(Bei(icon1, 0, 32767, true), kRot);
    EXPECT_EQ(Bei(icon1, -32768, 0, true), kRot);
    // The box must stay out of the persistent picture. Otherwise it could not be removed later
    // without drawing the figure again.
    EXPECT_EQ(Anzahl(icon1.Image(), kRot), 0);
    EXPECT_GT(Anzahl(icon1.ScreenImage(), kGruen), 0);
    // Drawn again while selected, the icon also gets the inner box.
    frmIcons.picIcon_Pseudo_Click(eins);
    // The inner box lies 5000 units inside the outer one: 32767 - 5000 = 27767 at the top and
    // -32768 + 5000 = -27768 at the left.
    EXPECT_EQ(Bei(icon1, 0, 27767, true), kRot);
    EXPECT_EQ(Bei(icon1, -27768, 0, true), kRot);
    EXPECT_EQ(Bei(icon1, 0, 27767), gfx::vbBlack);
    EXPECT_EQ(Bei(icon1, 0, 0, true), kGruen);

    int16_t zwei = 2;
    frmIcons.picIcon_Pseudo_Click(zwei);
    EXPECT_EQ(icon1.BorderStyle(), 1);
    EXPECT_EQ(frmIcons.picIcon(2).BorderStyle(), 0);
    // Icon 1's boxes are gone; its drawing stays.
    EXPECT_EQ(icon1.ScreenImage(), icon1.Image());
    EXPECT_EQ(Anzahl(icon1.ScreenImage(), kRot), 0);
    EXPECT_GT(Anzahl(icon1.ScreenImage(), kGruen), 0);
}

TEST_F(IconWindow, SelectionRunsTheListCommandOnceAndLeavesOneIconBorderless) {
    Bibliothek(9);
    // Installed after the library is set up, so that the counter starts at 0 for the first
    // selection below.
    ListenKlickZaehlen();
    int16_t sieben = 7;
    frmIcons.picIcon_Pseudo_Click(sieben);
    EXPECT_EQ(listenKlicks, 1);
    // IconClick has to be set while the list command runs and cleared afterwards. The counting
    // handler sampled it inside the call, because from outside only the cleared state can be seen.
    EXPECT_TRUE(iconClickWaehrendKlick);
    EXPECT_FALSE(frmIcons.IconClick);
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 7);
    // Already selected: the command runs once more.
    frmIcons.picIcon_Pseudo_Click(sieben);
    EXPECT_EQ(listenKlicks, 2);
    // ... unless a menu command of the window selects its own entry.
    IconMenueAktiv = true;
    frmIcons.picIcon_Pseudo_Click(sieben);
    EXPECT_EQ(listenKlicks, 2);
    IconMenueAktiv = false;
    // Goes through all icons, so a border forgotten on an earlier selection would show up too.
    for (const rt::PictureBox& icon : frmIcons.picIcon) EXPECT_EQ(icon.BorderStyle(), icon.Index() == 7 ? 0 : 1);
    EXPECT_EQ(frmIcons.Caption(), "F-0| Figur7.qdb");
}

TEST_F(IconWindow, ANegativeNumberOnlyStopsTheHoverState) {
    Bibliothek(4);
    int16_t drei = 3;
    // A real selection comes first, so that there is a caption, a list index and a borderless icon
    // which the negative number could damage.
    frmIcons.picIcon_Pseudo_Click(drei);
    ListenKlickZaehlen();
    // Both timers are switched on by hand, since otherwise finding them off afterwards would say
    // nothing.
    frmIcons.tmrPopupAn.SetEnabled(true);
    frmIcons.tmrFrameChange.SetEnabled(true);
    const std::string titel = frmIcons.Caption();
    int16_t negativ = -1;
    frmIcons.picIcon_Pseudo_Click(negativ);
    EXPECT_FALSE(frmIcons.tmrPopupAn.Enabled());
    EXPECT_FALSE(frmIcons.tmrFrameChange.Enabled());
    EXPECT_EQ(listenKlicks, 0);
    EXPECT_EQ(frmIcons.Caption(), titel);
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 3);
    for (const rt::PictureBox& icon : frmIcons.picIcon) EXPECT_EQ(icon.BorderStyle(), icon.Index() == 3 ? 0 : 1);
    EXPECT_FALSE(frmIcons.IconClick);
}

TEST_F(IconWindow, AnErrorInTheSelectionAsksAndRetryGoesOn) {
    Bibliothek(3);
    frmHaupt.lstFiguren.Clear();  // the list cannot select entry 2 any more
    // Retry has to let the selection carry on: the icon still loses its border and IconClick is
    // cleared, although the list row could not be selected.
    rt::Dialogs::respond(rt::vbRetry, " in formIcons");
    int16_t zwei = 2;
    frmIcons.picIcon_Pseudo_Click(zwei);
    EXPECT_EQ(frmIcons.picIcon(2).BorderStyle(), 0);
    // The emptied list has no name for entry 2, so the caption ends after the bank part.
    EXPECT_EQ(frmIcons.Caption(), "F-0| ");
    EXPECT_FALSE(frmIcons.IconClick);
}

TEST_F(IconWindow, AnEntryWithoutAnIconEndsTheSelectionSilently) {
    Bibliothek(3);
    // The list now reaches entry 4, while the icons end at 3. Selecting the row works, and only
    // the access to the icon fails.
    frmHaupt.lstFiguren.AddItem("Nachzuegler.qdb");  // added after the last scan: no icon yet
    const std::string titel = frmIcons.Caption();
    int16_t vier = 4;
    frmIcons.picIcon_Pseudo_Click(vier);
    // The early exit must also clear IconClick, or the window would go on behaving as if a
    // selection were running.
    EXPECT_FALSE(frmIcons.IconClick);
    EXPECT_EQ(frmIcons.Caption(), titel);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// ---- caption ----------------------------------------------------------------------------------

TEST_F(IconWindow, CaptionNamesTheKeyAndItsDmxRange) {
    struct Fall {
        const char* name;
        std::function<void()> belegen;
        std::string ende;  // after "F-1| Figur7.qdb"
    };
    const auto dmxBank0 = [](int von, int bis, uint8_t taste) {
        // Assigns the key to each DMX value from von to bis, both included, in bank 0.
        for (int v = von; v <= bis; ++v) Dmx2Tasten(0, v) = taste;
    };
    const std::vector<Fall> faelle = {
        {"no key", [] {}, ""},
        {"only slot 0", [] { KeyFigur(0) = 7; }, ""},
        {"slot 315, no DMX input", [] { KeyFigur(315) = 7; }, " *A+F1*"},
        {"slot 66, no DMX input", [] { KeyFigur(66) = 7; }, " *B*"},
        {"slot 0 and slot 66: the first slot above 0 does not count", [] {
             KeyFigur(0) = 7;
             KeyFigur(66) = 7;
         }, ""},
        {"DMX range with an end",
         [&] {
             KeyFigur(65) = 7;
             DmxEingabeGeraet = 1;
             // The end shown is the first value that no longer plays the key: 6 to 10 hold key 65
             // and 11 holds 66, giving 6 => 11. A run up to 250 has no such value, so only its
             // start is named.
             dmxBank0(6, 10, 65);
             Dmx2Tasten(0, 11) = 66;
         },
         " *A* DMX 6 => 11"},
        {"DMX range to the last value",
         [&] {
             KeyFigur(65) = 7;
             DmxEingabeGeraet = 1;
             dmxBank0(6, 250, 65);
         },
         " *A* DMX 6"},
        {"no DMX value plays the key",
         [&] {
             KeyFigur(65) = 7;
             DmxEingabeGeraet = 1;
         },
         " *A* DMX "},
        {"bank 1 range", [] {
             KeyFigur(315) = 7;
             DmxEingabeGeraet = 2;
             // Device 2 reads bank 1 of the DMX table. Values 20 to 30 play key 65, so the range
             // is written as 20 => 31.
             for (int v = 20; v <= 30; ++v) Dmx2Tasten(1, v) = 65;
         }, " *A+F1* DMX 20 => 31"},
    };
    for (const Fall& f : faelle) {
        // Cleared for each case, because key slots and DMX values from the previous one would
        // change the caption. The bank has to be set after this reset.
        ResetLibraryState();
        FTastenBank = 1;
        f.belegen();
        EXPECT_EQ(FrmIcons::Fenstertitel(7, "Figur7.qdb"), "F-1| Figur7.qdb" + f.ende) << f.name;
    }
}

TEST_F(IconWindow, SelectingWritesTheCaption) {
    Bibliothek(7);
    FTastenBank = 2;
    // Here the caption is reached through a selection and not by calling Fenstertitel, which shows
    // that the click passes on the entry's number and name.
    KeyFigur(315) = 7;
    int16_t sieben = 7;
    frmIcons.picIcon_Pseudo_Click(sieben);
    EXPECT_EQ(frmIcons.Caption(), "F-2| Figur7.qdb *A+F1*");
}

// ---- hover, drag and menu ---------------------------------------------------------------------

class IconHover : public IconWindow {
protected:
    void SetUp() override {
        IconWindow::SetUp();
        Bibliothek(7);
        // Entry 2: three frames (last index 2), one frame step per 100 ms; entry 3 a show part.
        Figur(2, {{P(0, 0, kFarbeRot)}, {P(100, 0, kFarbeRot)}, {P(200, 0, kFarbeRot)}});
        // The step per timer tick is parameter 400 divided by 50, so 50 advances the counter by
        // exactly one frame.
        Figures(2).Params(400) = 50;
        EintragsArt(3) = 1;
        // -1 means that no icon is pressed or dragged. The form is shared between tests, so
        // earlier values have to be removed.
        frmIcons.GedruecktesIcon = frmIcons.GezogenesIcon = -1;
        frmIcons.IconMausBesetzt = false;
    }
    static void Bewegen(int icon, int button = 0, float x = 0, float y = 0) {
        // Calls the handler directly, so what the form remembers of the previous move decides what
        // is started. The order of Bewegen calls in a test therefore matters.
        frmIcons.picIcon_MouseMove(icon, button, 0, x, y);
    }
    static bool Aktiv(const rt::Timer& t) { return t.Enabled(); }
};

TEST_F(IconHover, FromTheBackgroundNothingStartsFromAnotherIconNoteAndAnimation) {
    // Makes the background the last place the pointer was, which is the condition for the next
    // move to start nothing.
    frmIcons.Hintergrund_MouseMove();
    Bewegen(2);
    EXPECT_FALSE(Aktiv(frmIcons.tmrPopupAn));
    EXPECT_FALSE(Aktiv(frmIcons.tmrFrameChangeAn));
    EXPECT_TRUE(Aktiv(frmIcons.tmrAllOff));
    // Longer than the 3 seconds the note needs, so it would be visible by now if its timer had
    // been started.
    harness.RunFor(3500);
    EXPECT_FALSE(frmIcons.Popup.Visible());

    // From icon 1 onto figure 2: the animation after two 100 ms timers, the note after 3 s.
    Bewegen(1);
    Bewegen(2);
    EXPECT_TRUE(Aktiv(frmIcons.tmrPopupAn));
    EXPECT_TRUE(Aktiv(frmIcons.tmrFrameChangeAn));
    frmIcons.IconFrameNumm = 0;
    // After 150 ms the first 100 ms timer has fired and switched on the second, which has not
    // fired yet. At 250 ms it has, and the counter goes from 0 to 1.
    harness.RunFor(150);
    EXPECT_TRUE(Aktiv(frmIcons.tmrFrameChange));
    EXPECT_DOUBLE_EQ(frmIcons.IconFrameNumm, 0);
    harness.RunFor(100);
    EXPECT_DOUBLE_EQ(frmIcons.IconFrameNumm, 1);
    // Brings the time since the move to 2950 ms, just short of the note; the next 100 ms pass the
    // 3 second mark.
    harness.RunFor(2700);
    EXPECT_FALSE(frmIcons.Popup.Visible());
    harness.RunFor(100);
    ASSERT_TRUE(frmIcons.Popup.Visible());
    // Column 2: the note starts at the icon's left edge, on its top.
    EXPECT_DOUBLE_EQ(frmIcons.Popup.Left(), frmIcons.picIcon(2).Left());
    EXPECT_DOUBLE_EQ(frmIcons.Popup.Top(), frmIcons.picIcon(2).Top());
    harness.RunFor(1600);
    EXPECT_FALSE(frmIcons.Popup.Visible());

    // 5000 ms after the last move everything has stopped.
    harness.RunFor(400);
    for (const rt::Timer* t : {&frmIcons.tmrPopupAn, &frmIcons.tmrFrameChangeAn, &frmIcons.tmrFrameChange,
                               &frmIcons.tmrAllOff})
        EXPECT_FALSE(Aktiv(*t)) << t->Name();
    const double stand = frmIcons.IconFrameNumm;
    // A running animation would step about ten times in this second, so an unchanged counter
    // proves that it stands still.
    harness.RunFor(1000);
    EXPECT_DOUBLE_EQ(frmIcons.IconFrameNumm, stand);
}

TEST_F(IconHover, TheNoteOfTheLastTwoColumnsStartsHalfItsWidthFurtherLeftAndNamesTheKey) {
    Bewegen(3);
    Bewegen(4);
    harness.RunFor(3050);
    ASSERT_TRUE(frmIcons.Popup.Visible());
    EXPECT_DOUBLE_EQ(frmIcons.Popup.Left(), frmIcons.picIcon(4).Left() - frmIcons.Popup.Width() / 2);
    // Without a key the note has one line (the entry's name); with a key a second one.
    const double eineZeile = frmIcons.Popup.CurrentY();
    EXPECT_GT(eineZeile, 0);
    KeyFigur(315) = 4;
    // The handler is run directly to write the note again. Exactly twice the height means that the
    // old line was cleared first; without that there would be three.
    frmIcons.tmrPopupAn_Timer();
    EXPECT_DOUBLE_EQ(frmIcons.Popup.CurrentY(), 2 * eineZeile);
}

// Mode 0 counts up, mode 1 down, and mode 2 counts up without a wrap. In the fourth case 1.5 - 5 =
// -3.5 becomes -1.5, then 0.5, which is still below 1, so 2 is added once more to give 2.5. With
// one frame the wrap amount is 0 and could never bring the counter back, so the timer stops.
TEST_F(IconHover, TheAnimationWrapsByItsRunMode) {
    struct Fall {
        double modus, start, schritt;
        int letzter;
        double erwartet;
        bool laeuftWeiter;
    };
    const Fall faelle[] = {
        {0, 2.5, 1, 2, 1.5, true},     // 3.5 > 2: minus 2
        {2, 1.0, 0.5, 2, 1.5, true},   // no wrap
        {1, 0.5, 1, 2, 1.5, true},     // -0.5 < 1: plus 2, back into 1 … L
        {1, 1.5, 5, 2, 2.5, true},     // -3.5: plus 2 three times
        {3, 1.0, 1, 2, 1.0, true},     // another mode leaves the counter
        {0, 0.5, 1, 0, 1.5, false},    // one frame: a wrap stops the animation
        {1, 0.5, 1, 0, -0.5, false},
    };
    for (const Fall& f : faelle) {
        Figure& fig = Figures(2);
        fig.Frames.ReDimPreserve(0, f.letzter);
        for (long i = 0; i <= f.letzter; ++i)
            if (!fig.Frames(i).Punkte.IsDimensioned()) fig.Frames(i).Punkte.ReDim(0, 0);
        fig.Params(396) = f.modus;
        fig.Params(400) = f.schritt * 50;
        // The timer animates the icon noted in MausIcon. It is set here directly, so no mouse move
        // or start delay is involved.
        frmIcons.MausIcon = 2;
        frmIcons.IconFrameNumm = f.start;
        frmIcons.tmrFrameChange.SetEnabled(true);
        frmIcons.tmrFrameChange_Timer();
        EXPECT_DOUBLE_EQ(frmIcons.IconFrameNumm, f.erwartet) << f.modus << " " << f.start;
        EXPECT_EQ(Aktiv(frmIcons.tmrFrameChange), f.laeuftWeiter) << f.modus << " " << f.start;
        frmIcons.tmrFrameChange.SetEnabled(false);
    }
}

TEST_F(IconHover, AHugeOrBrokenFrameTimeNeitherHangsNorLeavesTheFrames) {
    // The step becomes 2e298. Taking off 2 at a time would never end, because so small an amount
    // is lost in rounding at that size, yet the counter must land above 0 and at most at 2.
    Figures(2).Params(400) = 1e300;
    frmIcons.MausIcon = 2;
    frmIcons.IconFrameNumm = 1;
    frmIcons.tmrFrameChange.SetEnabled(true);
    frmIcons.tmrFrameChange_Timer();
    EXPECT_GT(frmIcons.IconFrameNumm, 0);
    EXPECT_LE(frmIcons.IconFrameNumm, 2);
    // A comparison with NaN is false, so range checks alone would not catch it. The timer has to
    // stop, and without a message.
    Figures(2).Params(400) = std::numeric_limits<double>::quiet_NaN();
    frmIcons.tmrFrameChange_Timer();
    EXPECT_FALSE(Aktiv(frmIcons.tmrFrameChange));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// A figure (entry 2) must be moved by more than 20000 and a show part (entry 3) by more than 2.
// The limits themselves do not start a drag.
TEST_F(IconHover, DragsStartBeyondTheirThresholdAndCarryTheEntry) {
    struct Fall {
        int icon;
        float weg;
        bool zieht;
    };
    for (const Fall& f : {Fall{2, 20000, false}, Fall{2, 20001, true}, Fall{3, 2, false}, Fall{3, 2.5f, true}}) {
        // The press at (100, 100) is the origin of the distance. The move changes X alone, so the
        // distance equals f.weg.
        frmIcons.picIcon_MouseDown(f.icon, rt::vbLeftButton, 0, 100, 100);
        EXPECT_EQ(frmIcons.picIcon(f.icon).Tag(), std::to_string(f.icon));
        Bewegen(f.icon, rt::vbLeftButton, 100 + f.weg, 100);
        EXPECT_EQ(frmIcons.GezogenesIcon, f.zieht ? f.icon : -1) << f.icon << " " << f.weg;
        if (f.zieht) {
            // The drop target reads the entry from the dragged icon's Tag.
            std::string gelesen;
            frmHaupt.Show();
            frmHaupt.lstFiguren.DragDrop = [&](rt::Control& quelle, float, float) { gelesen = quelle.Tag(); };
            EXPECT_TRUE(rt::input::Drop(frmHaupt.lstFiguren, 0, 0));
            // The handler holds a reference to the local string, so it is removed before that
            // string goes out of scope.
            frmHaupt.lstFiguren.DragDrop = nullptr;
            EXPECT_EQ(gelesen, std::to_string(f.icon));
        }
        frmIcons.picIcon_MouseUp(f.icon, rt::vbLeftButton, 0, 0, 0);
        EXPECT_EQ(frmIcons.GezogenesIcon, -1);
        // Releasing the button ends the drag, and the test itself clears the pressed icon so the
        // next case starts with none.
        frmIcons.GedruecktesIcon = -1;
    }
}

TEST_F(IconHover, AppendingAFiguresFramesToItselfDoublesThem) {
    // The pressed icon names the source and the edited track the target. Here both are entry 2, so
    // the frames are read from the very array that is growing: three frames become six, with an
    // upper bound of 5.
    frmIcons.GedruecktesIcon = 2;
    Tracks(EditorSpur).Figur = 2;
    frmIcons.mnuAddFramesToFigure_Click();
    ASSERT_EQ(Figures(2).Frames.UBound(), 5);
    for (long i = 0; i <= 2; ++i)
        EXPECT_EQ(Figures(2).Frames(i + 3).Punkte(0), Figures(2).Frames(i).Punkte(0)) << i;

    // Another figure's frames go after the last frame of the edited one.
    Figur(5, {{P(7, 7, kFarbeRot)}});
    frmIcons.GedruecktesIcon = 5;
    frmIcons.mnuAddFramesToFigure_Click();
    // The single frame of entry 5 goes behind index 5, so the upper bound rises to 6.
    ASSERT_EQ(Figures(2).Frames.UBound(), 6);
    EXPECT_EQ(Figures(2).Frames(6).Punkte(0).X, 7);
}

TEST_F(IconHover, MenuCommandsOnTheKeyTableAndTheDmxLink) {
    frmHaupt.lstDir.SetPath(ShowFolder);
    // Set up again after the folder change, because the key file checked below names its entries
    // after the list rows.
    Bibliothek(7);
    EintragsArt(3) = 1;
    // Two slots play entry 4 and one plays entry 5. The command must clear both of the first and
    // leave the other alone.
    KeyFigur(65) = 4;
    KeyFigur(316) = 4;
    KeyFigur(66) = 5;
    frmIcons.GedruecktesIcon = 4;
    frmIcons.mnuZuordnungenLoeschen_Click();
    EXPECT_EQ(KeyFigur(65), 0);
    EXPECT_EQ(KeyFigur(316), 0);
    EXPECT_EQ(KeyFigur(66), 5);
    EXPECT_EQ(editortest::ReadLines(Path("Key.ord"))[66], "Figur5.qdb");

    // The DMX link toggles parameter 394 of the right-clicked entry (now the edited figure).
    frmIcons.mnuVerknuepfung_DMX_Figur.SetChecked(false);
    // Starts from an unchecked menu item, so the first click sets the parameter to 1 and the
    // second returns it to 0.
    frmIcons.mnuVerknuepfung_DMX_Figur_Click();
    EXPECT_EQ(Tracks(EditorSpur).Figur, 4);
    EXPECT_DOUBLE_EQ(Figures(4).Params(394), 1.0);
    frmIcons.mnuVerknuepfung_DMX_Figur_Click();
    EXPECT_DOUBLE_EQ(Figures(4).Params(394), 0.0);

    // The icon frame: the edited track's current frame.
    Tracks(EditorSpur).Frame = 2;
    frmIcons.mnuSelectIconFrame_Click();
    EXPECT_DOUBLE_EQ(Figures(4).Params(304), 2);

    // A double click on the background toggles "always on top"; during Save All an icon's
    // double click is ignored.
    frmHaupt.FigurenOnTop.SetValue(rt::vbUnchecked);
    frmIcons.Hintergrund_DblClick();
    EXPECT_EQ(frmHaupt.FigurenOnTop.Value(), rt::vbChecked);
    // While the lock is set, a double click on an icon must change nothing; once it is lifted, the
    // same click toggles the box.
    IconEingabeGesperrt = true;
    frmIcons.picIcon_DblClick(2);
    EXPECT_EQ(frmHaupt.FigurenOnTop.Value(), rt::vbChecked);
    IconEingabeGesperrt = false;
    frmIcons.picIcon_DblClick(2);
    EXPECT_EQ(frmHaupt.FigurenOnTop.Value(), rt::vbUnchecked);
}

TEST_F(IconHover, DeletingThroughTheMenuAsksAndSilencesTheTimers) {
    frmHaupt.lstDir.SetPath(ShowFolder);
    editortest::WriteFile(Path("Weg.qdb"), librarytest::QdbDatei({15, 15, 15}, 15, librarytest::Muster(1, 1)));
    frmHaupt.AlterLstDirPfad.clear();
    // The file was written after the folder had been set, so the change handler is run by hand to
    // list it as entry 1.
    frmHaupt.lstDir_Change();
    ASSERT_EQ(frmHaupt.lstFiguren.List(1), "Weg.qdb");
    frmIcons.tmrPopupAn.SetEnabled(true);
    frmIcons.GedruecktesIcon = 1;
    // The question must contain the file name. Yes is queued beforehand, as the box opens inside
    // the menu command.
    rt::Dialogs::respond(rt::vbYes, "Weg.qdb");
    frmIcons.mnuFigurLoeschen_Click();
    EXPECT_FALSE(std::filesystem::exists(Path("Weg.qdb")));
    // Only row 0, which stands for no file, is left after the deletion.
    EXPECT_EQ(frmHaupt.lstFiguren.ListCount(), 1);
    EXPECT_FALSE(frmIcons.tmrPopupAn.Enabled());
    // The busy mark set around the deletion has to be released, or the window would keep ignoring
    // its user.
    EXPECT_FALSE(frmIcons.frmIcons_Besetzt);
}

} // namespace
