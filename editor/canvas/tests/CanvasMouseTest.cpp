// The canvas's mouse frame: snap and clamp, the choice of tool branch, the guards against
// re-entry, the error traps, the mouse cross, and background editing.
#include "editor/canvas/tests/CanvasTestSupport.h"

#include "editor/playback/OutputClock.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace canvastest;

struct Lauf {
    std::string zweig;
    int button;
    float x, y;
};

class CanvasMouse : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        frmHaupt.LeinwandZweigBeobachter = [this](const char* z, int b, float x, float y) {
            laeufe.push_back({z, b, x, y});
            if (imZweig) imZweig(z);
        };
        RasterWert = 1;
        frmHaupt.optLinie.SetValue(true);
    }
    std::vector<std::string> Zweige() const {
        std::vector<std::string> z;
        for (const Lauf& l : laeufe) z.push_back(l.zweig);
        return z;
    }
    std::vector<Lauf> laeufe;
    std::function<void(const std::string&)> imZweig;
};

TEST_F(CanvasMouse, SnapsToTheGridAndClampsToTheCanvasInEveryHandler) {
    struct Fall {
        float raster;
        bool rasterFarbe;
        float x, y, sollX, sollY;
    };
    const Fall faelle[] = {
        {1, false, 149, -150, 100, -100},
        {1, false, 150, 250, 200, 300},
        {5, false, 32700, 0, 32500, 0},
        {5, false, 32767, -32768, 32767, -32768},  // 33000 and -33000 clamped
        {300, false, 20000, -20000, 30000, -30000},
        {1, true, 149, -150, 149, -150},           // raster colouring: unsnapped
        {0, false, 149.5f, -150.25f, 149.5f, -150.25f},  // no grid value yet: unsnapped
        {0.01f, false, 149.5f, -150.5f, 150, -150},
        {1, false, -40000, 50000, -32768, 32767},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.x);
        RasterWert = f.raster;
        RasterFarbeLaeuft = f.rasterFarbe;
        laeufe.clear();
        frmHaupt.picFigur_MouseDown(1, 0, f.x, f.y);
        frmHaupt.picFigur_MouseMove(1, 0, f.x, f.y);
        frmHaupt.picFigur_MouseUp(1, 0, f.x, f.y);
        ASSERT_EQ(Zweige(), (std::vector<std::string>{"picFigur_Down_optLinie", "picFigur_Move_optLinie",
                                                       "picFigur_Up_optLinie"}));
        for (const Lauf& l : laeufe) {
            EXPECT_EQ(l.x, f.sollX) << l.zweig;
            EXPECT_EQ(l.y, f.sollY) << l.zweig;
        }
    }
}

TEST_F(CanvasMouse, ADragOffTheCanvasDeliversItsEdge) {
    // Zoomed out: the view is wider than the canvas.
    Leinwand().Scale(-65536, 65535, 65535, -65536);
    ASSERT_TRUE(rt::input::MouseDown(Leinwand(), 1, 0, -50000, 120));
    ASSERT_TRUE(rt::input::MouseMovePx(Leinwand(), 0, Leinwand().PixelWidth() + 40, 10));
    ASSERT_TRUE(rt::input::MouseUpPx(Leinwand(), 1, 0, Leinwand().PixelWidth() + 60, -30));
    ASSERT_EQ(laeufe.size(), 3u);
    EXPECT_EQ(laeufe[0].x, -32768);
    EXPECT_EQ(laeufe[0].y, 100);
    EXPECT_EQ(laeufe[1].x, 32767);
    EXPECT_EQ(laeufe[2].x, 32767);
    EXPECT_EQ(laeufe[2].y, 32767);
    EXPECT_FALSE(EditierenAktiv);
    EXPECT_EQ(frmHaupt.PicFigur_MausZaehler, 0);
}

TEST_F(CanvasMouse, TheFirstMatchingBranchRuns) {
    FrmHaupt& h = frmHaupt;
    enum Handler { Down, Move, Up };
    struct Fall {
        Handler handler;
        int modus;  // 0 frame editing, 1 background editing
        rt::OptionButton* werkzeug;
        int button;
        const char* zweig;  // "" none
    };
    const Fall faelle[] = {
        {Down, 0, &h.optHand, 2, "picFigur_Down_optHand"},
        {Down, 0, &h.optHand, 1, "picFigur_Down_optHand"},
        {Down, 0, &h.optHand, 4, ""},
        {Down, 0, &h.optLinie, 1, "picFigur_Down_optLinie"},
        {Down, 0, &h.optLinie, 2, ""},
        {Down, 0, &h.optPolyLine, 2, ""},
        {Down, 0, &h.optRechteck, 2, ""},
        {Down, 0, &h.optElipse, 2, ""},
        {Down, 0, &h.optTeilen, 2, "picFigur_Down_optTeilen"},
        {Down, 0, &h.optFreihand1, 4, "picFigur_Down_optFreihand1"},
        {Down, 0, &h.opt_Farbe, 2, "picFigur_Down_opt_Farbe"},
        {Down, 0, &h.optText, 2, "picFigur_Down_optText"},
        {Down, 0, &h.optPunkt, 1, "picFigur_Down_optPunkt"},
        {Down, 1, &h.optPunkt, 1, ""},
        {Down, 1, &h.optText, 1, ""},
        {Down, 1, &h.optLinie, 1, "picFigur_Down_optLinie"},
        {Down, 1, &h.optPipette, 1, ""},
        {Down, 1, &h.opt_Farbe, 2, ""},
        {Move, 0, &h.optRechteck, 1, "picFigur_Move_Gummiband"},
        {Move, 0, &h.optLupe, 1, "picFigur_Move_Gummiband"},
        {Move, 0, &h.OptPunkteZoom, 1, "picFigur_Move_Gummiband"},
        {Move, 0, &h.optLupe, 0, "picFigur_Move_optLupe"},
        {Move, 0, &h.OptPunkteZoom, 0, "picFigur_Move_OptPunkteZoom"},
        {Move, 0, &h.optRechteck, 0, ""},
        {Move, 0, &h.optLinie, 0, "picFigur_Move_optLinie"},
        {Move, 0, &h.optPolyLine, 2, "picFigur_Move_optPolyLine"},
        {Move, 0, &h.optHand, 3, ""},
        {Move, 1, &h.optRechteck, 1, "picFigur_Move_Gummiband"},
        {Move, 1, &h.optLupe, 1, ""},
        {Move, 1, &h.optPunkt, 1, ""},
        {Move, 1, &h.optText, 1, ""},
        {Up, 0, &h.optPunkt, 2, "picFigur_Up_optPunkt"},
        {Up, 0, &h.optText, 4, "picFigur_Up_optText"},
        {Up, 0, &h.optStatus, 1, ""},
        {Up, 0, &h.opt_Farbe, 1, ""},
        {Up, 0, &h.optPipette, 1, ""},
        {Up, 0, &h.optPolyLine, 2, "picFigur_Up_optPolyLine"},
        {Up, 0, &h.optElipse, 2, "picFigur_Up_optElipse"},
        {Up, 0, &h.optRechteck, 2, ""},
        {Up, 1, &h.opt_Farbe, 1, "picFigur_Up_opt_Farbe"},
        {Up, 1, &h.optPolyLine, 4, "picFigur_Up_optPolyLine"},
        {Up, 1, &h.optElipse, 2, ""},
        {Up, 1, &h.optPunkt, 1, ""},
        {Up, 1, &h.optText, 1, ""},
    };
    float x = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.werkzeug->Name()) + " " + std::to_string(f.handler) + " mode " +
                     std::to_string(f.modus) + " button " + std::to_string(f.button));
        f.werkzeug->SetValue(true);
        h.optHintergrundbildAendern(f.modus).SetValue(true);
        h.PicFigur_MausZaehler = 0;
        laeufe.clear();
        x += 1000;  // a new raw position for every move
        if (f.handler == Down) h.picFigur_MouseDown(f.button, 0, x, 0);
        if (f.handler == Move) h.picFigur_MouseMove(f.button, 0, x, 0);
        // The text tool asks for its text: no text.
        if (f.handler == Up && f.werkzeug == &h.optText && f.modus == 0) rt::Dialogs::respond(rt::Answer::Cancel());
        if (f.handler == Up) h.picFigur_MouseUp(f.button, 0, x, 0);
        EXPECT_EQ(Zweige(), std::string(f.zweig).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{f.zweig});
    }
}

TEST_F(CanvasMouse, EventsInsideABranchsRedrawAreGuarded) {
    FrmHaupt& h = frmHaupt;
    FixturFrame();
    h.Bild = true;  // the redraw lets events run while it paints the background
    // A second press while a press branch redraws: nothing.
    imZweig = [&](const std::string& z) {
        if (z == "picFigur_Down_optLinie") h.BildMalen(EditorSpur, false);
    };
    int innen = 0;
    harness.AtDoEvents(1, [&] {
        ++innen;
        h.picFigur_MouseDown(1, 0, 500, 500);
    });
    h.picFigur_MouseDown(1, 0, 100, 100);
    EXPECT_EQ(innen, 1);
    EXPECT_EQ(Zweige(), std::vector<std::string>{"picFigur_Down_optLinie"});
    EXPECT_EQ(h.PicFigur_MausZaehler, 0);
    EXPECT_TRUE(EditierenAktiv);

    // A release in the same place runs in full: its branch and the common end.
    laeufe.clear();
    bool ruhig = false;
    harness.AtDoEvents(1, [&] {
        h.picFigur_MouseUp(1, 0, 500, 500);
        ruhig = h.PicFigur_MausZaehler == 0 && !EditierenAktiv;
    });
    h.picFigur_MouseDown(1, 0, 100, 100);
    EXPECT_EQ(Zweige(), (std::vector<std::string>{"picFigur_Down_optLinie", "picFigur_Up_optLinie"}));
    EXPECT_TRUE(ruhig);
    // The outer press still takes its 1 off: the counter ends below 0, which blocks nothing.
    EXPECT_EQ(h.PicFigur_MausZaehler, -1);
    laeufe.clear();
    imZweig = nullptr;
    h.picFigur_MouseDown(1, 0, 100, 100);
    EXPECT_EQ(laeufe.size(), 1u);
}

TEST_F(CanvasMouse, ErrorTrapsOfTheHandlers) {
    FrmHaupt& h = frmHaupt;
    // Cancel in a press's box: presses and moves wait for the next release.
    imZweig = [](const std::string& z) {
        if (z == "picFigur_Down_optLinie") vb::Raise(5);
    };
    rt::Dialogs::respond(rt::vbCancel);
    h.picFigur_MouseDown(1, 0, 100, 100);
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_EQ(rt::Dialogs::Shown()[0].text.rfind("Fehler #  5 wurde ausgeloest in Sub picFigur_MouseDown frmHaupt von ", 0), 0u)
        << rt::Dialogs::Shown()[0].text;
    EXPECT_EQ(h.PicFigur_MausZaehler, 1);
    imZweig = nullptr;
    laeufe.clear();
    h.picFigur_MouseDown(1, 0, 100, 100);
    h.picFigur_MouseMove(1, 0, 300, 300);
    EXPECT_TRUE(laeufe.empty());
    h.picFigur_MouseUp(1, 0, 300, 300);
    h.picFigur_MouseDown(1, 0, 100, 100);
    EXPECT_EQ(Zweige(), (std::vector<std::string>{"picFigur_Up_optLinie", "picFigur_Down_optLinie"}));
    EXPECT_EQ(h.PicFigur_MausZaehler, 0);

    // OK goes on with the next statement: the press ends normally.
    imZweig = [](const std::string&) { vb::Raise(5); };
    rt::Dialogs::respond(rt::vbOK);
    h.picFigur_MouseDown(1, 0, 100, 100);
    EXPECT_EQ(h.PicFigur_MausZaehler, 0);

    // An overflow stops the raster-colour scan and redraws, without a box; a missing file
    // ends the press quietly. Both leave the counter raised until a release.
    for (int fehler : {6, 53}) {
        SCOPED_TRACE(fehler);
        imZweig = [fehler](const std::string& z) {
            if (z.find("Down") != std::string::npos) vb::Raise(fehler);
        };
        RasterFarbeLaeuft = true;
        h.PicFigur_MausZaehler = 0;
        h.picFigur_MouseDown(1, 0, 100, 100);
        EXPECT_EQ(RasterFarbeLaeuft, fehler != 6);
        EXPECT_EQ(h.PicFigur_MausZaehler, 1);
    }
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u);

    // The release: Cancel skips the common end.
    imZweig = [](const std::string&) { vb::Raise(5); };
    rt::Dialogs::respond(rt::vbCancel);
    EditierenAktiv = true;
    h.picFigur_MouseUp(1, 0, 100, 100);
    EXPECT_TRUE(EditierenAktiv);
    EXPECT_EQ(h.PicFigur_MausZaehler, 1);
    EXPECT_NE(rt::Dialogs::Shown().back().text.find("picFigur_MouseUp"), std::string::npos);
}

TEST_F(CanvasMouse, RepeatsMissingFiguresAndTheMouseCross) {
    FrmHaupt& h = frmHaupt;
    // The same raw position again does nothing, even with another button.
    h.picFigur_MouseMove(1, 0, 100, 100);
    EXPECT_TRUE(EditierenAktiv);
    h.picFigur_MouseMove(0, 0, 100, 100);
    EXPECT_TRUE(EditierenAktiv);
    EXPECT_EQ(laeufe.size(), 1u);
    h.picFigur_MouseMove(0, 0, 100, 120);
    EXPECT_FALSE(EditierenAktiv);
    EXPECT_EQ(laeufe.size(), 2u) << "the line tool's move branch runs without a button too";

    // No figure: nothing changes, not even the busy flag.
    Tracks(EditorSpur).Figur = -1;
    for (bool beschaeftigt : {false, true}) {
        EditierenAktiv = beschaeftigt;
        h.PicFigur_MausZaehler = 0;
        h.picFigur_MouseDown(1, 0, 200, 200);
        h.picFigur_MouseMove(1, 0, 300, 300);
        h.picFigur_MouseUp(1, 0, 300, 300);
        EXPECT_EQ(EditierenAktiv, beschaeftigt);
        EXPECT_EQ(h.PicFigur_MausZaehler, 0);
    }
    // The locked canvas: the same.
    Tracks(EditorSpur).Figur = 1;
    h.PicFigur_Sperren = true;
    h.picFigur_MouseDown(1, 0, 200, 200);
    h.picFigur_MouseMove(1, 0, 400, 400);
    h.picFigur_MouseUp(1, 0, 400, 400);
    h.PicFigur_Sperren = false;
    EXPECT_EQ(laeufe.size(), 2u);

    // The mouse-cross figure: moves publish the position, whole numbers halves to even;
    // presses and releases do nothing.
    Tracks(EditorSpur).Figur = -4;
    MausKreuzAktiv = true;
    RasterFarbeLaeuft = true;
    laeufe.clear();
    h.picFigur_MouseMove(0, 0, 100.5f, -2.5f);
    EXPECT_EQ(MausKreuzX, 100);
    EXPECT_EQ(MausKreuzY, -2);
    EXPECT_TRUE(MausKreuzNeu);
    h.picFigur_MouseMove(1, 0, 101.5f, 40000);
    EXPECT_EQ(MausKreuzX, 102);
    EXPECT_EQ(MausKreuzY, 32767);
    EXPECT_FALSE(EditierenAktiv) << "the cross plays: not busy";
    h.picFigur_MouseDown(1, 0, 5, 5);
    h.picFigur_MouseUp(1, 0, 5, 5);
    EXPECT_EQ(Zweige(), (std::vector<std::string>{"picFigur_Move_optLinie", "picFigur_Move_optLinie"}));
    // Off the canvas, over the main window: what the play loop reads is cleared.
    h.Form_MouseMove(0, 0, 10, 10);
    EXPECT_FALSE(MausKreuzNeu);
    EXPECT_EQ(MausKreuzX, 0);
    EXPECT_EQ(MausKreuzY, 0);
}

} // namespace
