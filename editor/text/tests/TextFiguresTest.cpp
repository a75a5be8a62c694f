// The text figure builders: the frames and points a short text gives in both branches, worked
// out by hand from sign-font fixtures and scripted outlines; the parameters of figure 0; the
// word wrap; refused input and failures.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/media/CountDown.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/RunningTextLines.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/GlyphOutline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace {

using P = LaserPoint;
namespace Z = Zeichensatzdateien;

constexpr int32_t F(double v) { return static_cast<int32_t>(v * 65536); }

class TextFiguresTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        folder = Root() + "/glyphs";
        std::filesystem::create_directories(folder);
        // The running-text window as the start-up sets it; the text window's load (the options
        // window's captions already load it) puts it into the boxes.
        const char* const fenster[] = {"-8000", "-3000", "8000", "3000"};
        for (int i = 0; i <= 3; ++i) LaufschriftTextfenster(i) = fenster[i];
        SchriftartIndex = 0;
        SchriftartGroesse = "50";  // the letter-size box shows it from the load on
        formOptionen.Load();
        // The morph step's undo snapshot needs the start-up's temporary folder.
        formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
        BuchstabenOrdnerIndex = 0;
        formOptionen.txtPfadBuchstaben(0).SetText(folder);
        Laden();
        SchriftartGroesse = "50";
        SchriftAbstand = 0;
        frmHaupt.Farbe = 5;
        EditorSpur = 1;
        // Figure 0 and the clock, count-down and test figures -3 … -1.
        Figures.ReDim(-3, 0);
        for (long f = -3; f <= 0; ++f) Figures(f) = LeereFigur();
        for (int n : {337, 338, 339, 1172, 1222, 1224}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
        // The library lists figure 0; its selection is counted, not run.
        frmHaupt.lstFiguren.Clear();
        frmHaupt.lstFiguren.AddItem("***Figur 0***");
        frmIcons.PicIcons_Unload();
        frmIcons.picIcon_Erstellen(0);
        frmHaupt.lstFiguren.Click = [this] { ++auswahl; };
        // Glyph A: two lit points; B: one dark point.
        Write('A', {1000, {{0, 0, true}, {1000, 2000, true}}});
        Write('B', {500, {{100, 100, false}}});
    }
    void TearDown() override {
        gfx::UseGlyphSource(nullptr);
        SMSTextErstellenAktiv = false;
        CountDownLaeuft = false;
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        frmHaupt.lstFiguren.Click = [] { frmHaupt.lstFiguren_Click(); };
        EditorTest::TearDown();
    }
    void Write(char c, const Z::SignGlyph& g) {
        std::ofstream(folder + "/" + std::to_string(static_cast<unsigned char>(c)) + ".sgn") << Z::GlyphText(g);
    }
    static std::vector<P> Frame(long n, long f) {
        std::vector<P> out;
        const auto& p = Figures(n).Frames(f).Punkte;
        for (long i = 0; i <= p.UBound(); ++i) out.push_back(p(i));
        return out;
    }
    // The text window with two sign fonts and an installed font in its list, the first chosen.
    static void Laden(int schrift = 0) {
        frmZeichensatz.Load();
        frmZeichensatz.List1.Clear();
        const char* const eintraege[] = {"@@ QD Font Normal", "@@ QD Font 3D Shaddow Arial", "DejaVu Sans"};
        for (const char* e : eintraege) frmZeichensatz.List1.AddItem(e);
        // The list is sorted: the entry is chosen by its text.
        for (int i = 0; i < frmZeichensatz.List1.ListCount(); ++i)
            if (frmZeichensatz.List1.List(i) == eintraege[schrift]) frmZeichensatz.List1.SetListIndex(i);
    }
    void Window(const std::string& text, bool morph = true) {
        if (!frmZeichensatz.IsLoaded()) Laden();
        frmZeichensatz.optLaufschrift(morph ? 1 : 0).SetValue(true);
        frmZeichensatz.txtEingabe.SetText(text);
        frmZeichensatz.TextErstellen("", "", "", "");
    }
    // A scripted outline of A: start, one line point, the closing point (rows in outline pixels).
    static void UmrissVonA() {
        auto source = std::make_shared<gfx::ScriptedGlyphSource>();
        std::vector<int32_t> poly{0, gfx::kPolygonType, F(12.5), F(200), gfx::kLine | (1 << 16), F(20), F(200.25)};
        poly[0] = static_cast<int32_t>(poly.size() * 4);
        source->outlines['A'] = poly;
        gfx::UseGlyphSource(source);
    }
    std::string folder;
    int auswahl = 0;
};

TEST_F(TextFiguresTest, MorphingWindowModeFramesPointsAndParameters) {
    formOptionen.checkAbs(0).SetValue(rt::vbChecked);
    formOptionen.checkAbs(1).SetValue(rt::vbUnchecked);
    rt::Dialogs::respond(rt::vbNo, "M337");
    Window("AB");
    ASSERT_TRUE(rt::Dialogs::AllAnswered());
    // Pen from -32768: A at s = 50 (lead-in, two lit points), pen + 500, B dark, closing point.
    const std::vector<P> linie{{0, 0, 0, 0},         {-32768, 0, 0, 11},  {-32768, 0, 5, 11},
                               {-32268, 1000, 5, 11}, {-32218, 50, 0, 11}, {-32218, 50, 0, 11}};
    ASSERT_EQ(Figures(0).Frames.UBound(), 2);
    for (long f = 0; f <= 2; ++f) EXPECT_EQ(Frame(0, f), linie) << f;
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
    EXPECT_EQ(Tracks(EditorSpur).Frame, 0);
    EXPECT_FALSE(frmZeichensatz.IsLoaded());
    EXPECT_EQ(auswahl, 1);
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 0);
    const auto& p = Figures(0).Params;
    EXPECT_EQ(p(0), 80);
    EXPECT_EQ(p(140), 80);
    EXPECT_EQ(p(4), 127);
    EXPECT_EQ(p(20), 1);
    EXPECT_EQ(p(21), 1);
    EXPECT_EQ(p(22), 0);
    EXPECT_EQ(p(33), 0);
    EXPECT_EQ(p(36), 1);
    EXPECT_EQ(p(162), 15000);
    EXPECT_EQ(p(400), 2000);
    EXPECT_EQ(frmHaupt.Farbe, 5);

    // The frame time: ms × 50 with a decimal comma, left alone for nothing or 0.
    for (auto [ms, erwartet] : std::vector<std::pair<const char*, double>>{{"25,5", 1250}, {"", 1250}, {"0", 1250}, {"40", 2000}}) {
        formOptionen.txtFramesProSekunde.SetText(ms);
        rt::Dialogs::respond(rt::vbNo, "M337");
        Window("A");
        EXPECT_EQ(Figures(0).Params(400), erwartet) << ms;
    }
}

TEST_F(TextFiguresTest, ThreeLinesGiveSevenFramesAndMorphTo127) {
    rt::Dialogs::respond(rt::vbNo, "M337");
    Window("A\r\nB\r\nA");
    ASSERT_EQ(Figures(0).Frames.UBound() + 1, 7);
    EXPECT_EQ(Frame(0, 2), Frame(0, 3));
    EXPECT_EQ(Frame(0, 6), Frame(0, 0));
    EXPECT_NE(Frame(0, 2), Frame(0, 0));
    rt::Dialogs::respond(rt::vbYes, "M337");
    Window("A\r\nB\r\nA");
    EXPECT_EQ(Figures(0).Frames.UBound() + 1, 127);
    // The text-message window's builds morph unasked.
    SMSTextErstellenAktiv = true;
    Window("A\r\nB\r\nA");
    EXPECT_EQ(Figures(0).Frames.UBound() + 1, 127);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(TextFiguresTest, CallerModeTrueTypeAppendsToTheTracksFrame) {
    UmrissVonA();
    frmZeichensatz.List1.SetListIndex(2);
    SchriftartGroesse = "60";
    Tracks(3).Figur = -2;
    Tracks(3).Frame = 0;
    Figures(-2).Frames(0).Punkte.ReDim(0, 0);
    const auto vorher = Frame(0, 0);
    // Running text chosen, but a count-down builds morphing text.
    frmZeichensatz.optLaufschrift(0).SetValue(true);
    CountDownLaeuft = true;
    frmZeichensatz.TextErstellen(" A", "0", "0", "3");
    // The blank moves the pen by 50 · 60 · 0.6 = 1800 without a point; k = 15, minX = 1687.5.
    const std::vector<P> erwartet{{0, 0, 0, 0},      {1800, -1500, 0, 3}, {1800, -1500, 0, 3},
                                  {1912, -1496, 5, 11}, {1800, -1500, 5, 11}, {1800, -1500, 0, 2}};
    EXPECT_EQ(Frame(-2, 0), erwartet);
    EXPECT_EQ(frmZeichensatz.ZeichenVorschub(2), 687.5);
    EXPECT_EQ(Frame(0, 0), vorher);

    // Past the canvas: stored as 32767, also the stroke's blank start.
    frmZeichensatz.TextErstellen("A", "33000", "0", "3");
    const auto f = Frame(-2, 0);
    ASSERT_EQ(f.size(), 11u);
    EXPECT_EQ(f[6], (P{32767, -1500, 0, 3}));
    EXPECT_EQ(f[8], (P{32767, -1496, 5, 11}));
}

// The build writes its progress into the title and reads the outlines through the preview box
// (cleared, at 300 points). Once the characters are built the window shows its title and the
// typed text again: before the morph question, and after a caller's build, which leaves the
// window loaded.
TEST_F(TextFiguresTest, AfterTheCharactersTheTitleAndThePreviewComeBack) {
    UmrissVonA();
    Laden(2);
    ASSERT_EQ(frmZeichensatz.List1.List(frmZeichensatz.List1.ListIndex()), "DejaVu Sans");
    rt::PictureBox& vorschau = frmZeichensatz.Picture1;
    auto gedruckt = [&vorschau] {
        const gfx::Image& b = vorschau.ScreenImage();
        long n = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) n += b.At(x, y) != 0xFFFFFF;
        return n;
    };
    frmZeichensatz.txtEingabe.SetText("A A");
    const long vorher = gedruckt();
    ASSERT_GT(vorher, 20) << "the typed text in the preview";

    // Caller mode: the glyphs go into the edited track's frame; the window stays loaded.
    Tracks(EditorSpur).Figur = 0;
    Tracks(EditorSpur).Frame = 0;
    frmZeichensatz.TextErstellen("A", "0", "0", "");
    ASSERT_GT(Frame(0, 0).size(), 3u) << "built";
    EXPECT_EQ(frmZeichensatz.Caption(), "Texteditor");
    EXPECT_TRUE(vorschau.Visible());
    EXPECT_EQ(vorschau.FontSize(), 15);
    EXPECT_EQ(gedruckt(), vorher);

    // Window mode: the same while the morph question waits.
    struct BeiDerFrage : rt::MessageBoxOnlyProvider {
        std::function<long()> zaehlen;
        std::string titel, frage;
        long punkte = -1;
        int MsgBox(const rt::MsgBoxRequest& r) override {
            frage = r.prompt;
            titel = frmZeichensatz.Caption();
            punkte = zaehlen();
            return rt::vbNo;
        }
    } provider;
    provider.zaehlen = gedruckt;
    rt::Dialogs::SetProvider(&provider);
    struct Ohne {
        ~Ohne() { rt::Dialogs::SetProvider(nullptr); }
    } ohne;
    frmZeichensatz.TextErstellen("", "", "", "");
    EXPECT_EQ(provider.frage, "M337");
    EXPECT_EQ(provider.titel, "Texteditor");
    EXPECT_GE(provider.punkte, vorher) << "the text (now ended by its line break) shown again";
    EXPECT_FALSE(frmZeichensatz.IsLoaded());
}

TEST_F(TextFiguresTest, WordWrap) {
    struct Fall {
        const char* max;
        std::string ein, aus;
    };
    const std::vector<Fall> faelle{
        {"18", "Hello world this is a test", "Hello world this\r\nis a test\r\n"},
        {"18", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqr\r\nstuvwxy\r\n"},
        // The rest of the piece after the CR goes back in front: 20 letters wrap after 18.
        {"18", "abc\r\ndefghijklmnopqrstuvw", "abc\r\ndefghijklmnopqrstu\r\nvw\r\n"},
        {"18", "abcdefghijklmnopq\r\nrstuvwxyz", "abcdefghijklmnopq\r\nrstuvwxyz\r\n"},
        {"18", "", "\r\n"},
        {"0", "ab", "a\r\nb\r\n"},  // a limit below 1 counts as 1
    };
    for (const Fall& f : faelle) {
        formOptionen.txtMaxZeichenZahl.SetText(f.max);
        frmZeichensatz.txtEingabe.SetText(f.ein);
        EXPECT_EQ(frmZeichensatz.TextZerlegen(), f.aus) << f.ein;
        EXPECT_EQ(frmZeichensatz.txtEingabe.Text(), f.aus);
    }
}

TEST_F(TextFiguresTest, MissingGlyphAndMissingFolder) {
    // OK: the missing C leaves a gap of 25 · 0.5 and the build goes on with B.
    rt::Dialogs::respond(rt::vbOK, "C");
    rt::Dialogs::respond(rt::vbNo, "M337");
    Window("CB");
    EXPECT_EQ(Frame(0, 0)[2], (P{-32768 + 12 + 50, 50, 0, 11}));
    // Cancel: the frames built so far stay and no parameter is set.
    Figures(0).Params(400) = 7;
    rt::Dialogs::respond(rt::vbCancel, "C");
    Window("B\r\nC");
    EXPECT_EQ(Figures(0).Frames.UBound(), 2);
    EXPECT_EQ(Frame(0, 0).size(), 4u);
    EXPECT_EQ(Figures(0).Params(400), 7);
    // A missing folder: text 339, the window hidden.
    formOptionen.txtPfadBuchstaben(0).SetText(folder + "/none");
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 339));
    Window("A");
    EXPECT_FALSE(frmZeichensatz.Visible());
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(TextFiguresTest, RunningTextFrameCounts) {
    // One glyph of advance 12000 at size 100: floor((40767 + 12000) / 30) + 1 frames.
    Write('W', {12000, {{0, 0, true}, {12000, 0, true}}});
    // Typed into the box, which the window's close stores again.
    frmZeichensatz.txtSize.SetText("100");
    Window("W", false);
    EXPECT_EQ(Figures(0).Frames.UBound() + 1, 1759 + 1);
    EXPECT_EQ(Frame(0, 1759), Frame(0, 0));
    EXPECT_EQ(Figures(0).Params(400), 120);
    // The line's points: lead-in, then the glyph from the pen X2 - origin on baseline Y1 + 1000.
    const auto& z = LaufschriftZeilen.Frames(0).Punkte;
    ASSERT_EQ(z.UBound(), 3);
    EXPECT_EQ(z(1).X, 8000 - LaufschriftUrsprung);
    EXPECT_EQ(z(1).Y, -2000);
    EXPECT_EQ(z(1).Farbe, 0);
    EXPECT_EQ(z(3).X, 20000 - LaufschriftUrsprung);
    // Frame 0: the glyph's left end stands on X2, outside; 600 frames later it has moved 18000.
    EXPECT_EQ(Frame(0, 0).size(), 1u);
    EXPECT_GT(Frame(0, 600).size(), 1u);

    // A step of 0 makes no frames: frame 0 and its copy.
    Laden();
    frmZeichensatz.txtScrollSpeed.SetText("0");
    Window("W", false);
    EXPECT_EQ(Figures(0).Frames.UBound() + 1, 2);

    // An empty line (given-text path keeps it) still runs 40767 / 30.
    Laden();
    frmZeichensatz.txtScrollSpeed.SetText("-30");
    frmZeichensatz.optLaufschrift(0).SetValue(true);
    Tracks(2).Figur = -1;
    Tracks(2).Frame = 0;
    Figures(-1).Frames.ReDim(0, 0);
    Figures(-1).Frames(0).Punkte.ReDim(0, 1);
    Figures(-1).Frames(0).Punkte(1) = P{1, 2, 3, 4};
    frmZeichensatz.TextErstellen("\r", "", "", "2");
    EXPECT_EQ(Figures(-1).Frames.UBound() + 1, 1359 * 2);
    EXPECT_EQ(Figures(-1).Frames(0).Punkte(1), (P{1, 2, 3, 4})) << "appended to what the frame held";

    // "AB", a line break and "A": two lines, the second's pen at -X1, one lead-in each.
    Laden();
    Window("AB\rA", false);
    ASSERT_EQ(LaufschriftZeilen.Frames.UBound(), 1);
    const auto& zweite = LaufschriftZeilen.Frames(1).Punkte;
    EXPECT_EQ(zweite(1).X, 8000 - LaufschriftUrsprung);
    EXPECT_EQ(zweite(1).Farbe, 0);
    const auto& erste = LaufschriftZeilen.Frames(0).Punkte;
    // Lead-in, A's two lit points, B's dark point, the closing point: B gets no lead-in.
    ASSERT_EQ(erste.UBound(), 5);
    const std::vector<int32_t> farben{erste(1).Farbe, erste(2).Farbe, erste(3).Farbe, erste(4).Farbe, erste(5).Farbe};
    EXPECT_EQ(farben, (std::vector<int32_t>{0, 5, 5, 0, 0}));
    EXPECT_EQ(erste(4).X, 8000 + 1000 + 100 - LaufschriftUrsprung);
}

TEST_F(TextFiguresTest, RunningTextFollowsTheFigureTableThatMessagesReallocate) {
    Write('W', {12000, {{0, 0, true}, {12000, 0, true}}});
    frmZeichensatz.txtSize.SetText("100");
    // A figure load now and then among the messages of the frame passes: the table grows and
    // moves.
    for (std::uint64_t n = 3; n <= 1700; n += 97)
        harness.AtDoEvents(n, [] {
            const long alt = Figures.UBound();
            Figures.ReDimPreserve(Figures.LBound(), alt + 256);
            for (long f = alt + 1; f <= alt + 256; ++f) Figures(f) = LeereFigur();
        });
    Window("W", false);
    EXPECT_GT(Figures.UBound(), 1000) << "the loads ran during the run";
    ASSERT_EQ(Figures(0).Frames.UBound() + 1, 1759 + 1);
    EXPECT_EQ(Frame(0, 1759), Frame(0, 0));
    EXPECT_GT(Frame(0, 600).size(), 1u);
    EXPECT_EQ(Figures(0).Params(400), 120);

    // A new library meanwhile takes the track's figure away: the run ends with the failure
    // message instead of writing frames into a figure that is gone.
    Laden();
    frmZeichensatz.optLaufschrift(0).SetValue(true);
    Figures.ReDimPreserve(-3, 0);
    Tracks(2).Figur = -1;
    Tracks(2).Frame = 0;
    Figures(-1) = LeereFigur();
    harness.AtDoEvents(5, [] { Figures.ReDimPreserve(0, 0); });
    rt::Dialogs::respond(rt::vbOK, "M339");
    frmZeichensatz.TextErstellen("W", "", "", "2");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Figures.LBound(), 0);
    EXPECT_FALSE(frmZeichensatz.Visible());
}

} // namespace
