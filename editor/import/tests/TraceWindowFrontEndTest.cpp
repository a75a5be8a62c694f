// The bitmap-trace window as users see it through the Qt front-end: a loaded picture, a stage
// picture during the run and the traced result in the previews, each written as a screenshot
// (SUITE_BINARY_DIR/screenshots/trace-*.png) for a look. The menu entry that opens the window
// belongs to the main menu; the test shows the window itself.
#include "editor/core/tests/FrontEndTestApp.h"
#include "TraceTestSupport.h"

#include "frontend/qt/Binder.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/FrontEnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace tracetest {
namespace {

// A logo: a white disc, a red square, a yellow triangle and a blue ring on black.
gfx::Image Logo() {
    gfx::Image b(300, 200, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const double kreis = std::hypot(x - 60, y - 60), ring = std::hypot(x - 230, y - 140);
            if (kreis < 40) b.Set(x, y, 0xFFFFFF);
            if (x >= 120 && x < 190 && y >= 30 && y < 100) b.Set(x, y, 0xFF2020);
            if (y >= 120 && y < 185 && std::abs(x - 70) < (y - 120) * 0.8) b.Set(x, y, 0xFFE000);
            if (ring > 25 && ring < 45) b.Set(x, y, 0x3060FF);
        }
    return b;
}

// Pixels of the widget's grab that are neither black nor the window's ground.
long Gezeichnet(QWidget* w) {
    const QImage bild = w->grab().toImage();
    long n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) n += (bild.pixel(x, y) & 0xFFFFFF) != 0;
    return n;
}

class TraceWindowFrontEnd : public TraceTest {};

TEST_F(TraceWindowFrontEnd, ThePictureTheStagesAndTheResultAreSeen) {
    editortest::QtAnwendungSicherstellen("test_editor_import");
    const std::filesystem::path aus = editortest::BildschirmfotoOrdner();
    Sprache = 1;
    frmBitmapTrace.Beschriften();
    Logo().SaveBmp(Pfad("logo.bmp"));

    qtfe::FrontEnd frontEnd;
    frmBitmapTrace.Show();
    qtfe::FormWindow* fenster = frontEnd.binder().WindowOf(frmBitmapTrace);
    ASSERT_NE(fenster, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    auto foto = [&](const char* datei) {
        frontEnd.binder().Flush();
        QApplication::processEvents();
        ASSERT_TRUE(qtfe::SaveScreenshot(fenster, (aus / datei).string()));
    };

    rt::Dialogs::respond(rt::Answer::File(Pfad("logo.bmp")), Text(194));
    frmBitmapTrace.cmdOpenPicture_Click();
    foto("trace-loaded.png");
    // Loading maximises the window, fixed border and all: no fixed size holds a window
    // manager back from growing it.
    EXPECT_TRUE(fenster->isMaximized());
    EXPECT_NE(fenster->minimumSize(), fenster->maximumSize());
    if (QGuiApplication::platformName() == "offscreen") {
        const QSize frei = fenster->screen()->availableGeometry().size();
        EXPECT_NEAR(fenster->width(), frei.width(), 8);
        EXPECT_NEAR(fenster->height(), frei.height(), 8);
    }
    QWidget* quelle = frontEnd.binder().WidgetOf(frmBitmapTrace.PicQuelle);
    ASSERT_NE(quelle, nullptr);
    EXPECT_GT(Gezeichnet(quelle), 1000) << "the picture is there to see";

    // Half way through the walks the edge picture covers the picture area.
    bool stufeGesehen = false;
    harness.AtDoEvents(150, [&] {
        QWidget* zwischen = frontEnd.binder().WidgetOf(frmBitmapTrace.picZwischenbild);
        stufeGesehen = zwischen && zwischen->isVisible() && Gezeichnet(zwischen) > 100;
        foto("trace-stage.png");
    });
    frmBitmapTrace.cmdKontur_Click();
    EXPECT_TRUE(stufeGesehen);
    foto("trace-result.png");
    EXPECT_GT(TracePunkte.size(), 20u);
    EXPECT_GT(Gezeichnet(frontEnd.binder().WidgetOf(frmBitmapTrace.PicPunkte)), 50);
    EXPECT_GT(Gezeichnet(frontEnd.binder().WidgetOf(frmBitmapTrace.picErgebniss)), 200);
    EXPECT_TRUE(frmBitmapTrace.cmdUebernehmen.Enabled());
    frmBitmapTrace.Hide();
}

} // namespace
} // namespace tracetest
