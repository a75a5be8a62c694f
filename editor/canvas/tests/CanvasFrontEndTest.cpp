// Through the Qt front-end (offscreen), the main window's canvas shows the pixels the redraw
// drew into the canvas's surface.
#include "editor/core/tests/FrontEndTestApp.h"
#include "editor/canvas/tests/CanvasTestSupport.h"

#include "frontend/qt/Binder.h"
#include "frontend/qt/FrontEnd.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace canvastest;

class CanvasFrontEnd : public CanvasTest {};

TEST_F(CanvasFrontEnd, TheMainWindowsCanvasShowsTheSurfacesPixels) {
    editortest::QtAnwendungSicherstellen("test_editor_canvas");
    FixturFrame();
    Markieren({2});
    frmHaupt.mnuBlankingSichtbar.SetChecked(true);
    frmHaupt.Hide();
    qtfe::FrontEnd frontEnd;
    frmHaupt.Show();
    QWidget* leinwand = frontEnd.binder().WidgetOf(frmHaupt.picFigur);
    ASSERT_NE(leinwand, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(leinwand->window()));
    frmHaupt.BildMalen(EditorSpur, false);
    frontEnd.binder().Flush();
    QApplication::processEvents();

    const QImage bild = leinwand->grab().toImage();
    const gfx::Image& flaeche = Leinwand().ScreenImage();
    // The client area lies inside the 2-pixel border.
    ASSERT_GE(bild.width(), flaeche.Width() + 4);
    ASSERT_GE(bild.height(), flaeche.Height() + 4);
    int anders = 0, rot = 0;
    for (int y = 0; y < flaeche.Height(); ++y)
        for (int x = 0; x < flaeche.Width(); ++x) {
            const gfx::Pixel soll = flaeche.At(x, y);
            anders += (bild.pixel(x + 2, y + 2) & 0xFFFFFF) != soll;
            rot += soll == gfx::ToPixel(kRot);
        }
    EXPECT_EQ(anders, 0);
    EXPECT_GT(rot, 100) << "the figure is there to see";
    frmHaupt.Hide();
}

} // namespace
