// The test picture window: drawing, putting a picture on the edited track, the mouse, the
// hover note, and the main window's save button.
#include "LibraryTestSupport.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmZuordnen_TasteDruecken.h"
#include "editor/text/frmZeichensatz.h"

#include "platform/diag/Pending.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using librarytest::FigurAus;
using librarytest::TestFigur;

constexpr int32_t kGruen = gfx::RGB(0, 255, 0);
constexpr int32_t kDunkelrot = gfx::RGB(180, 0, 0);
constexpr int32_t kBlau = gfx::RGB(0, 0, 255);
constexpr int32_t kFarbeGruen = 1;

LaserPoint P(int x, int y, int32_t farbe) {
    return LaserPoint{static_cast<int16_t>(x), static_cast<int16_t>(y), farbe, 0};
}

int32_t Bei(const rt::PictureBox& bild, double x, double y) {
    const int px = bild.ToPixelX(x), py = bild.ToPixelY(y);
    if (!bild.Image().Contains(px, py)) return -1;
    return gfx::FromPixel(bild.Image().At(px, py));
}

class TestPictureWindow : public librarytest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The start-up's test pictures: -2 clock, -3 count-down, -4 mouse cross.
        FigurenUntergrenze = -4;
        Figures.ReDimPreserve(FigurenUntergrenze, Figures.UBound());
        for (int f = -4; f <= -2; ++f) Figures(f) = LeereFigur();
        Farbtabelle(kFarbeGruen, 1) = 255;
        EditorSpur = 3;
        // The clock's texts are built in an installed font (TTF_Umriss reads the third entry).
        frmZeichensatz.Load();
        frmZeichensatz.List1.Clear();
        for (int i = 0; i < 3; ++i) frmZeichensatz.List1.AddItem("DejaVu Sans");
        frmZeichensatz.List1.SetListIndex(2);
    }

    static void Testbild(int nr, const std::vector<LaserPoint>& punkte) {
        TestFigur t;
        t.frames = {punkte};
        Figures(nr) = FigurAus(t);
    }

    // The note as it should read: the text printed on a yellow surface of the note's size.
    static gfx::Image NotizMit(const std::string& text) {
        const rt::PictureBox& notiz = frmTestbild.Popup;
        gfx::Canvas c(notiz.PixelWidth(), notiz.PixelHeight());
        c.SetAutoRedraw(true);
        c.SetBackColor(gfx::RGB(255, 255, 0));
        c.SetForeColor(notiz.ForeColor());
        c.SetDrawFont(notiz.DrawFont());
        c.Print(text);
        return c.Image();
    }
};

// ---- drawing ----------------------------------------------------------------------------------

TEST_F(TestPictureWindow, TestPicturesAreDrawnFromPointZero) {
    const LaserPoint p0 = P(-20000, -20000, 0), p1 = P(20000, 20000, kFarbeGruen);
    Testbild(-4, {p0, p1});
    frmTestbild.Refresch_IconTestbild(-4);
    const rt::PictureBox& bild = frmTestbild.picTestbild(4);
    gfx::Canvas erwartet(bild.PixelWidth(), bild.PixelHeight());
    erwartet.SetAutoRedraw(true);
    erwartet.SetBackColor(gfx::vbBlack);
    erwartet.Scale(-32768, 32767, 32767, -32768);
    erwartet.Line(p0.X, p0.Y, p1.X, p1.Y, kGruen);
    erwartet.Circle(p1.X, p1.Y, 327.67, kGruen);
    EXPECT_EQ(bild.Image(), erwartet.Image());
    EXPECT_EQ(Bei(bild, 0, 0), kGruen);           // on the segment 0 → 1
    EXPECT_EQ(Bei(bild, 20000, 20000), kGruen);   // the dot at point 1
    EXPECT_FALSE(bild.AutoRedraw());

    // The same figure in a library icon shows the dark-red cross (see the icon tests); a
    // test picture without a point after point 0 shows it too.
    Testbild(-2, {p0});
    frmTestbild.Refresch_IconTestbild(-2);
    const rt::PictureBox& uhr = frmTestbild.picTestbild(2);
    EXPECT_EQ(Bei(uhr, 0, 0), kBlau);
    EXPECT_EQ(Bei(uhr, 0, 16000), kDunkelrot);

    // A number without a picture is ignored.
    frmTestbild.Refresch_IconTestbild(-9);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// ---- putting a picture on the edited track -------------------------------------------------------

TEST_F(TestPictureWindow, TheCountDownPictureDoesNothing) {
    Tracks(EditorSpur).Figur = 5;
    frmTestbild.picTestbild_Click(3);
    EXPECT_EQ(Tracks(EditorSpur).Figur, 5);
    EXPECT_TRUE(frmZeichensatz.TextAuftraege.empty());
    EXPECT_EQ(diag::PendingNoted().size(), 0u);
}

TEST_F(TestPictureWindow, EachClickOnTheClockRebuildsItsText) {
    Testbild(-2, {P(0, 0, 0), P(100, 100, kFarbeGruen), P(200, 200, kFarbeGruen)});
    Figures(-2).Frames.ReDimPreserve(0, 2);
    AusgabeStartZeit = 1000;
    frmZeichensatz.List1.AddItem("Schrift A");
    frmZeichensatz.List1.AddItem("Schrift B");
    SchriftartIndex = 1;
    frmHaupt.scrFrame.SetMax(50);

    // A mark on the canvas that any redraw clears.
    auto markieren = [] { frmHaupt.picFigur.PSet(30000, 30000, 0x00FF00); };
    auto neuGezeichnet = [] { return frmHaupt.picFigur.Point(30000, 30000) != 0x00FF00; };
    const double vorher = harness.NowMs();
    frmTestbild.picTestbild_Click(2);
    EXPECT_EQ(Tracks(EditorSpur).Figur, -2);
    EXPECT_GE(Tracks(EditorSpur).StartZeit, vorher - 1000);
    EXPECT_LE(Tracks(EditorSpur).StartZeit, harness.NowMs() - 1000);
    // The list is set to SchriftartIndex (1); the outline reader then takes the third entry.
    EXPECT_EQ(frmZeichensatz.List1.ListIndex(), 2);
    // The clock is cut to one frame of one point, then the time's glyphs follow that point.
    EXPECT_EQ(Figures(-2).Frames.UBound(), 0);
    EXPECT_GT(Figures(-2).Frames(0).Punkte.UBound(), 8);
    EXPECT_EQ(Figures(-2).Frames(0).Punkte(0), LaserPoint{});
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 0);  // the text builder's: the clock's last frame
    markieren();
    frmTestbild.picTestbild_Click(2);
    ASSERT_EQ(frmZeichensatz.TextAuftraege.size(), 2u);
    for (const auto& auftrag : frmZeichensatz.TextAuftraege) {
        EXPECT_TRUE(std::regex_match(auftrag.Text, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]"))) << auftrag.Text;
        EXPECT_EQ(auftrag.VerschiebungX, "0");
        EXPECT_EQ(auftrag.VerschiebungY, "10000");
        EXPECT_EQ(auftrag.Spur, "3");
    }
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 0);
    EXPECT_TRUE(neuGezeichnet());

    // Turbo: the canvas is not redrawn.
    diag::ResetPending();
    TurboModus = true;
    markieren();
    frmTestbild.picTestbild_Click(4);
    EXPECT_EQ(Tracks(EditorSpur).Figur, -4);
    EXPECT_FALSE(neuGezeichnet());
    EXPECT_EQ(frmZeichensatz.TextAuftraege.size(), 2u);
}

// ---- mouse --------------------------------------------------------------------------------------

TEST_F(TestPictureWindow, APressPutsThePictureOnTheTrackAndALongMoveDragsIt) {
    frmTestbild.Show();
    rt::PictureBox& kreuz = frmTestbild.picTestbild(4);
    ASSERT_TRUE(rt::input::MouseDown(kreuz, rt::vbLeftButton, 0, 100, 200));
    EXPECT_EQ(Tracks(EditorSpur).Figur, -4);
    EXPECT_EQ(kreuz.Tag(), "-4");
    EXPECT_EQ(frmTestbild.DragIndex, 4);
    EXPECT_EQ(frmTestbild.DragX, 100);
    EXPECT_EQ(frmTestbild.DragY, 200);
    // Within 130 units: no drag yet.
    ASSERT_TRUE(rt::input::MouseMove(kreuz, 0, 230, 330));
    EXPECT_EQ(frmTestbild.DragIndex, 4);
    ASSERT_TRUE(rt::input::MouseMove(kreuz, 0, 100, 331));
    EXPECT_EQ(frmTestbild.DragIndex, -1);
    EXPECT_EQ(frmTestbild.altDragIndex, 4);
}

TEST_F(TestPictureWindow, TheRightButtonOffersKeyAssignment) {
    frmTestbild.Show();
    rt::Dialogs::respond(rt::Answer::Choose(frmTestbild.mnuFigurZuordnen));
    // The key prompt waits for a key: it is closed again once seen.
    bool zuordnung = false;
    harness.At(100, [&] {
        zuordnung = frmZuordnen_TasteDruecken.Visible() && TastenZuordnungAktiv;
        rt::input::CloseForm(frmZuordnen_TasteDruecken);
    });
    ASSERT_TRUE(rt::input::MouseDown(frmTestbild.Label1(2), rt::vbRightButton, 0, 10, 10));
    EXPECT_EQ(Tracks(EditorSpur).Figur, -2);
    EXPECT_TRUE(zuordnung) << "the key assignment of the test picture was started";
}

// ---- hover note ---------------------------------------------------------------------------------

TEST_F(TestPictureWindow, TheNoteNamesTheAssignedKeyASecondAfterMovingOntoAPicture) {
    LoadShippedTexts();
    frmTestbild.Show();
    struct Fall {
        const char* name;
        uint8_t sprache;
        std::vector<long> slots;  // slots holding -4
        std::string text;
    };
    const std::vector<Fall> faelle = {
        {"no key", 0, {}, "Keine Zuordnung"},
        {"only slot 0", 0, {0}, "Keine Zuordnung"},
        {"slot 65", 0, {65}, " Taste = A"},
        {"slot 315", 0, {315}, " Taste = A+F1 "},
        {"slot 0 first", 0, {0, 66}, "Keine Zuordnung"},
        {"no key, English", 1, {}, "No assignment"},
        {"slot 65, English", 1, {65}, " Key = A"},
        {"slot 315, English", 1, {315}, " Key = A+F1 "},
    };
    int16_t andere = 2;
    for (const Fall& f : faelle) {
        ResetLibraryState();
        Sprache = f.sprache;
        for (long s : f.slots) KeyFigur(s) = -4;
        // Come from another picture, so the move onto picture 4 schedules a note.
        ASSERT_TRUE(rt::input::MouseMove(frmTestbild.picTestbild(andere), 0, 0, 0));
        harness.RunFor(3000);
        ASSERT_TRUE(rt::input::MouseMove(frmTestbild.picTestbild(4), 0, 0, 0));
        harness.RunFor(900);
        EXPECT_FALSE(frmTestbild.Popup.Visible()) << f.name;
        harness.RunFor(200);
        ASSERT_TRUE(frmTestbild.Popup.Visible()) << f.name;
        EXPECT_EQ(frmTestbild.Popup.Image(), NotizMit(f.text)) << f.name;
        EXPECT_DOUBLE_EQ(frmTestbild.Popup.Top(), 720 + 255);
        harness.RunFor(1500);
        EXPECT_FALSE(frmTestbild.Popup.Visible()) << f.name;
    }
    EXPECT_NE(NotizMit(" Taste = A"), NotizMit("Keine Zuordnung"));
}

TEST_F(TestPictureWindow, MovingWithinOnePictureSchedulesOneNote) {
    frmTestbild.Show();
    rt::PictureBox& kreuz = frmTestbild.picTestbild(4);
    rt::PictureBox& uhr = frmTestbild.picTestbild(2);
    ASSERT_TRUE(rt::input::MouseMove(kreuz, 0, 0, 0));
    EXPECT_TRUE(frmTestbild.tmrPopupAn.Enabled());
    harness.RunFor(1100);
    EXPECT_TRUE(frmTestbild.Popup.Visible());
    EXPECT_FALSE(frmTestbild.tmrPopupAn.Enabled());
    harness.RunFor(1600);
    for (int x : {1000, -5000, 20000}) ASSERT_TRUE(rt::input::MouseMove(kreuz, 0, x, 0));
    EXPECT_FALSE(frmTestbild.tmrPopupAn.Enabled());
    harness.RunFor(3000);
    EXPECT_FALSE(frmTestbild.Popup.Visible());
    // Onto another picture and back: a note each time.
    ASSERT_TRUE(rt::input::MouseMove(uhr, 0, 0, 0));
    EXPECT_TRUE(frmTestbild.tmrPopupAn.Enabled());
    harness.RunFor(1100);
    EXPECT_DOUBLE_EQ(frmTestbild.Popup.Top(), 120 + 255);
    ASSERT_TRUE(rt::input::MouseMove(kreuz, 0, 0, 0));
    EXPECT_TRUE(frmTestbild.tmrPopupAn.Enabled());
}

TEST_F(TestPictureWindow, LoadingLiftsTheWindowAndLogs) {
    StartCoreServices();
    frmTestbild.Load();
    EXPECT_EQ(TestbildFensterHandle, frmTestbild.hWnd());
    EXPECT_TRUE(frmTestbild.Topmost());
    EXPECT_EQ(frmTestbild.mnuFigurZuordnen.Caption(), MessageTable(Sprache, 641));
    EXPECT_FALSE(frmTestbild.picTestbild(3).Visible());
    EXPECT_FALSE(frmTestbild.lblTestbild(3).Visible());
    EXPECT_EQ(frmTestbild.Label1(4).Caption(), "   +");
    const auto zeilen = DebugLogLines();
    EXPECT_EQ(std::count_if(zeilen.begin(), zeilen.end(),
                            [](const std::string& z) { return z.find("frmTestbild ") != std::string::npos; }),
              2);
}

TEST_F(TestPictureWindow, ScrollingMovesTheFrame) {
    frmTestbild.scrLage.SetValue(700);
    EXPECT_DOUBLE_EQ(frmTestbild.frame_Rahmen.Top(), -1400);
}

// ---- saving -------------------------------------------------------------------------------------

TEST_F(TestPictureWindow, SavingWritesTheEditedTracksPictureOverTheChosenFile) {
    LoadShippedTexts();
    Sprache = 0;
    const std::string datei = Path("Gitter.bin");
    editortest::WriteFile(datei, std::string(40, 'x'));  // an older, longer picture
    Figures(-4).Frames(0).Punkte.ReDim(0, 0);
    Figures(-4).Frames(0).Punkte(0) = LaserPoint{0, 0, 4095, 0};
    for (long c = 0; c <= 2; ++c) Farbtabelle(4095, c) = 255;
    Tracks(EditorSpur).Figur = -4;
    editortest::SaveDialogAnswer(datei);
    frmHaupt.cmdTestbildSpeichern_Click();
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
    // The new file replaces the old one whole: no stale records of the longer picture remain.
    EXPECT_EQ(editortest::ReadFile(datei), std::string("\x00\x08\x00\x08\xFF\xFF\xFF\xFF", 8));
    EXPECT_EQ(frmHaupt.dlgDatei.Filter(), "*.bin(Testbild)|*.bin");
    // An English session names the files in English.
    Sprache = 1;
    editortest::SaveDialogAnswer(datei);
    frmHaupt.cmdTestbildSpeichern_Click();
    EXPECT_EQ(frmHaupt.dlgDatei.Filter(), "*.bin(test picture)|*.bin");
    Sprache = 0;

    rt::Dialogs::respond(rt::Answer::Cancel());
    Figures(-4).Frames(0).Punkte(0).X = 1000;
    frmHaupt.cmdTestbildSpeichern_Click();
    EXPECT_EQ(editortest::ReadFile(datei).size(), 8u);
    EXPECT_EQ(editortest::ReadFile(datei)[0], '\x00');
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
}

} // namespace
