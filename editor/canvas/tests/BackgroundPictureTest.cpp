// The background picture: stretched over the whole canvas behind the figure, and painted on
// between HintergrundNachPicFigur and PicFigurNachHintergrund without grid, axes or figure.
#include "editor/canvas/tests/CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using namespace canvastest;

class BackgroundPicture : public CanvasTest {
protected:
    static int Anzahl(const gfx::Image& bild, int32_t c) {
        int n = 0;
        for (int y = 0; y < bild.Height(); ++y)
            for (int x = 0; x < bild.Width(); ++x) n += gfx::FromPixel(bild.At(x, y)) == c;
        return n;
    }
};

TEST_F(BackgroundPicture, ALineDrawnBetweenTheRoutinesBecomesTheBackgroundAlone) {
    FixturFrame();
    auto punkteListe = [] {
        std::vector<std::tuple<int, int, int, int>> l;
        for (const LaserPoint& p : Figures(1).Frames(0).Punkte) l.emplace_back(p.X, p.Y, p.Farbe, p.Status);
        return l;
    };
    const auto punkte = punkteListe();
    frmHaupt.RasterAbNullSichtbar.SetChecked(true);
    RasterWert = 50;
    frmHaupt.Bild = true;
    // Through the mouse frame: a background press whose branch paints a green line.
    frmHaupt.optHintergrundbildAendern(1).SetValue(true);
    frmHaupt.LeinwandZweigBeobachter = [](const char*, int, float, float) {
        frmHaupt.picFigur.Line(-30000, -30000, 30000, -25000, kGruen);
    };
    frmHaupt.picFigur_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(frmHaupt.picFigur.DrawWidth(), 2) << "until the release";
    const gfx::Image& hintergrund = frmHaupt.imgFigur.Picture();
    ASSERT_EQ(hintergrund.Width(), Leinwand().PixelWidth());
    EXPECT_GT(Anzahl(hintergrund, kGruen), 100);
    for (int32_t c : {kGrau, kAchsen, kRot}) EXPECT_EQ(Anzahl(hintergrund, c), 0) << c;
    EXPECT_TRUE(punkteListe() == punkte) << "no point changes";
    // The canvas shows the line behind grid, axes and figure, and keeps it after a change.
    Figures(1).Frames(0).Punkte(2).Y = 10000;
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_GT(Zaehle(-12000, -28500, 1, kGruen), 0);
    EXPECT_EQ(Pixel(-10000, 15000), kRot);
    EXPECT_GT(Zaehle(-16000, 16000, 20, kGrau), 0);
    EXPECT_FALSE(frmHaupt.picFigur.AutoRedraw());
    frmHaupt.LeinwandZweigBeobachter = nullptr;
    frmHaupt.picFigur_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(frmHaupt.picFigur.DrawWidth(), 1);

    // Hidden: the redraw leaves it out, and the held picture survives.
    frmHaupt.Bild = false;
    Leinwand().SetAutoRedraw(true);
    Leinwand().Cls();
    Leinwand().SetAutoRedraw(false);
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(Zaehle(-12000, -28500, 1, kGruen), 0);
    EXPECT_GT(Anzahl(frmHaupt.imgFigur.Picture(), kGruen), 100);
}

TEST_F(BackgroundPicture, AnyPictureIsStretchedOverTheWholeCanvas) {
    // A 2:1 BMP file: red left, blue right.
    gfx::Image zwei(2, 1);
    zwei.Set(0, 0, gfx::ToPixel(kRot));
    zwei.Set(1, 0, gfx::ToPixel(kBlau));
    const std::string datei = Root() + "/zwei.bmp";
    zwei.SaveBmp(datei);
    frmHaupt.imgFigur.SetPicture(gfx::Image::Load(datei));
    frmHaupt.Bild = true;
    Tracks(EditorSpur).Figur = -1;
    frmHaupt.BildMalen(EditorSpur, false);
    for (int y : {32700, 20000, -20000, -32700}) {
        EXPECT_EQ(Pixel(-32700, y), kRot) << y;
        EXPECT_EQ(Pixel(-1000, y), kRot) << y;
        EXPECT_EQ(Pixel(1000, y), kBlau) << y;
        EXPECT_EQ(Pixel(32700, y), kBlau) << y;
    }
    EXPECT_EQ(Pixel(0, 20000), kAchsen);

    // A truncated or hostile file is a clear error; the picture held stays.
    const std::string ganz = testing_support::ReadFile(datei);
    const std::string kaputt = Root() + "/kaputt.png";
    const gfx::Image vorher = frmHaupt.imgFigur.Picture();
    auto png = zwei.EncodePng();
    struct Fall { const char* was; std::string bytes; };
    std::string riesig = ganz;
    riesig[18] = riesig[22] = '\xFF';  // width and height far beyond any canvas
    riesig[19] = riesig[23] = '\x7F';
    const Fall faelle[] = {
        {"truncated PNG", std::string(png.begin(), png.begin() + 40)},
        {"truncated BMP header", ganz.substr(0, 20)},
        {"huge BMP", riesig},
        {"no picture", "hello"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        testing_support::WriteFile(kaputt, f.bytes);
        try {
            frmHaupt.imgFigur.SetPicture(gfx::Image::Load(kaputt));
            ADD_FAILURE() << "loaded";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 481);
        }
        EXPECT_TRUE(frmHaupt.imgFigur.Picture() == vorher);
    }
}

TEST_F(BackgroundPicture, AnEmptyBackgroundTakesTheFirstShapeOnTheBackColour) {
    FixturFrame();
    frmHaupt.HintergrundNachPicFigur();
    EXPECT_TRUE(Leinwand().AutoRedraw());
    Leinwand().Line(-20000, 5000, 20000, 5000, kBlau);
    frmHaupt.PicFigurNachHintergrund();
    EXPECT_FALSE(Leinwand().AutoRedraw());
    const gfx::Image& bild = frmHaupt.imgFigur.Picture();
    EXPECT_EQ(Anzahl(bild, kBlau) + Anzahl(bild, 0), bild.Width() * bild.Height()) << "the line on the back colour";
    EXPECT_GT(Anzahl(bild, kBlau), 100);
    // Shown, it is stretched back onto the same pixels, under the figure.
    frmHaupt.Bild = true;
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(Pixel(-10000, 5000), kBlau);
    EXPECT_EQ(Pixel(-10000, 20000), kRot);
}

} // namespace
