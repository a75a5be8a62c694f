// Through the Qt front-end (offscreen), the main window's canvas shows the pixels the redraw
// drew into the canvas's surface.
#include "editor/core/tests/FrontEndTestApp.h"
#include "editor/canvas/tests/CanvasTestSupport.h"
#include "editor/options/formOptionen.h"

#include "frontend/qt/Binder.h"
#include "frontend/qt/FrontEnd.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// "Edit Background" chosen on its option button, then the line tool dragged and the polyline
// tool clicked over the canvas with the real mouse: what they paint is seen, as after the view
// menu's "Edit Hintergrundbild" (the picture is shown, the point and text tools go), and the
// figure's points stay as they were. "Edit Framedate" gives the two tools back.
TEST_F(CanvasFrontEnd, EditBackgroundOnItsOptionShowsWhatTheLineAndPolylinePaint) {
    editortest::QtAnwendungSicherstellen("test_editor_canvas");
    FixturFrame();
    const long punkte = Figures(1).Frames(0).Punkte.UBound();
    // Painted in green, colour 9; the colour, its entry and the grid are given back at the end.
    struct Zurueck {
        double farbe = frmHaupt.Farbe;
        float raster = RasterWert;
        double eintrag[3] = {Farbtabelle(9, 0), Farbtabelle(9, 1), Farbtabelle(9, 2)};
        ~Zurueck() {
            frmHaupt.Farbe = farbe;
            RasterWert = raster;
            for (long k = 0; k <= 2; ++k) Farbtabelle(9, k) = eintrag[k];
        }
    } zurueck;
    for (long k = 0; k <= 2; ++k) Farbtabelle(9, k) = k == 1 ? 255 : 0;
    frmHaupt.Farbe = 9;
    RasterWert = 1;
    EndpunktcheckFaellig = false;
    std::vector<std::string> fehler;
    frmHaupt.Hide();
    auto frontEnd = editortest::PruefFrontEnd(fehler);
    frmHaupt.Show();
    QWidget* leinwand = frontEnd->binder().WidgetOf(frmHaupt.picFigur);
    ASSERT_NE(leinwand, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(leinwand->window()));
    auto klick = [&](rt::Control& c) {
        frontEnd->binder().Flush();
        QWidget* w = frontEnd->binder().WidgetOf(c);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        frontEnd->binder().Flush();
    };
    // Green pixels the canvas shows; the point at the fraction (fx, fy) of the canvas widget.
    auto gruen = [&] {
        frontEnd->binder().Flush();
        QApplication::processEvents();
        const QImage bild = leinwand->grab().toImage();
        long n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) n += (bild.pixel(x, y) & 0xFFFFFF) == 0x00FF00;
        return n;
    };
    auto bei = [&](double fx, double fy) {
        return QPoint(static_cast<int>(fx * leinwand->width()), static_cast<int>(fy * leinwand->height()));
    };

    klick(frmHaupt.optHintergrundbildAendern(1));
    ASSERT_TRUE(frmHaupt.optHintergrundbildAendern(1).Value());
    EXPECT_TRUE(frmHaupt.Bild) << "the picture being painted on is shown";
    EXPECT_FALSE(frmHaupt.optPunkt.Enabled());
    EXPECT_FALSE(frmHaupt.optText.Enabled());
    EXPECT_TRUE(frmHaupt.mnuEditHintergrundbild.Checked());
    klick(frmHaupt.optLinie);
    ASSERT_TRUE(frmHaupt.optLinie.Value());
    const long vorher = gruen();
    QTest::mousePress(leinwand, Qt::LeftButton, {}, bei(0.15, 0.8));
    QTest::mouseMove(leinwand, bei(0.3, 0.75));
    QTest::mouseMove(leinwand, bei(0.45, 0.7));
    QTest::mouseRelease(leinwand, Qt::LeftButton, {}, bei(0.45, 0.7));
    const long nachLinie = gruen();
    EXPECT_GT(nachLinie, vorher + 50) << "the line is seen";

    klick(frmHaupt.optPolyLine);
    ASSERT_TRUE(frmHaupt.optPolyLine.Value());
    for (const QPoint& p : {bei(0.6, 0.15), bei(0.85, 0.15), bei(0.85, 0.4)}) QTest::mouseClick(leinwand, Qt::LeftButton, {}, p);
    EXPECT_GT(gruen(), nachLinie + 100) << "the polyline's two segments are seen";
    EXPECT_EQ(Figures(1).Frames(0).Punkte.UBound(), punkte) << "background painting writes no points";
    // The painting is the background's: it stays through a redraw of the figure.
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_GT(gruen(), nachLinie + 100);

    klick(frmHaupt.optHintergrundbildAendern(0));
    EXPECT_TRUE(frmHaupt.optPunkt.Enabled());
    EXPECT_TRUE(frmHaupt.optText.Enabled());
    EXPECT_TRUE(frmHaupt.mnuEditFramedaten.Checked());
    EXPECT_FALSE(frmHaupt.mnuEditHintergrundbild.Checked());
    EXPECT_EQ(fehler, std::vector<std::string>{});
    frmHaupt.Hide();
    frontEnd.reset();
}

// The Bezier and freehand buttons pressed with the real mouse while the path-end check is due:
// the question comes up on the press and, answered, the tool pressed is the one chosen (the box
// took the button's release, which used to leave the old tool selected). Yes appends the dark
// end point; No leaves the frame.
TEST_F(CanvasFrontEnd, TheBezierAndFreehandButtonsAskThePathEndQuestionAndTakeTheClick) {
    editortest::QtAnwendungSicherstellen("test_editor_canvas");
    FixturFrame();
    MessageTable.Set(Sprache, 1256, "M1256");
    formOptionen.checkPruefeFigurenPfadEnde.SetValue(rt::vbChecked);
    struct Zurueck {
        ~Zurueck() { formOptionen.checkPruefeFigurenPfadEnde.SetValue(rt::vbUnchecked); }
    } zurueck;
    std::vector<std::string> fehler;
    frmHaupt.Hide();
    auto frontEnd = editortest::PruefFrontEnd(fehler);
    frmHaupt.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frontEnd->binder().WindowOf(frmHaupt)));
    struct Fall {
        rt::OptionButton& knopf;
        QMessageBox::StandardButton antwort;
        long dazu;  // points the answer appends
    };
    const Fall faelle[] = {{frmHaupt.optBezier, QMessageBox::Yes, 1}, {frmHaupt.optFreihand1, QMessageBox::No, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf.Name());
        frmHaupt.optLinie.SetValue(true);
        // A path drawn last ends on a visible point.
        auto& punkte = Figures(1).Frames(0).Punkte;
        punkte(punkte.UBound()).Farbe = 5;
        const long vorher = punkte.UBound();
        EndpunktcheckFaellig = true;
        frontEnd->binder().Flush();
        QWidget* w = frontEnd->binder().WidgetOf(f.knopf);
        ASSERT_NE(w, nullptr);
        // Through the window system, as a user's mouse: the release, let go while the box
        // stands, goes to the box's modality, not to the button.
        QWindow* fenster = w->window()->windowHandle();
        ASSERT_NE(fenster, nullptr);
        const QPoint wo = w->mapTo(w->window(), w->rect().center());
        int gefragt = 0;
        frontEnd->dialogs().SetShowHook([&](QWidget* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            if (!box || qtfe::FromQt(box->text()) != "M1256") {
                fehler.push_back("an unexpected dialog");
                if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
                return;
            }
            ++gefragt;
            QTest::mouseRelease(fenster, Qt::LeftButton, {}, wo);
            box->button(f.antwort)->click();
        });
        QTest::mousePress(fenster, Qt::LeftButton, {}, wo);
        if (gefragt == 0) QTest::mouseRelease(fenster, Qt::LeftButton, {}, wo);
        frontEnd->binder().Flush();
        EXPECT_EQ(gefragt, 1);
        EXPECT_TRUE(f.knopf.Value()) << "the pressed tool is chosen";
        EXPECT_FALSE(frmHaupt.optLinie.Value());
        EXPECT_FALSE(EndpunktcheckFaellig);
        EXPECT_EQ(Figures(1).Frames(0).Punkte.UBound(), vorher + f.dazu);
        // Pressed again with nothing due: no question, the tool stays.
        QTest::mouseClick(fenster, Qt::LeftButton, {}, wo);
        EXPECT_EQ(gefragt, 1);
        EXPECT_TRUE(f.knopf.Value());
    }
    EXPECT_EQ(fehler, std::vector<std::string>{});
    frmHaupt.Hide();
    frontEnd.reset();
}

// A library scan (a folder chosen, the first start's default folder) leaves every track
// without a figure. The point tool's first click on the canvas then draws its dot into the
// working figure, which it puts on the edited track as the figure list's first entry would; a
// show part on the track takes no dot.
TEST_F(CanvasFrontEnd, TheFirstPointClickAfterALibraryScanDrawsItsDot) {
    editortest::QtAnwendungSicherstellen("test_editor_canvas");
    Figures(0) = LeereFigur();
    // Output off, as its caption says.
    MessageTable.Set(Sprache, 61, "M61");
    MessageTable.Set(Sprache, 62, "M62");
    struct Zurueck {
        std::string play = frmHaupt.cmdPlay.Caption();
        double farbe = frmHaupt.Farbe;
        int16_t punktzahl = frmHaupt.EinzelbeamPunktzahl;
        float raster = RasterWert;
        ~Zurueck() {
            frmHaupt.cmdPlay.SetCaption(play);
            frmHaupt.Farbe = farbe;
            frmHaupt.EinzelbeamPunktzahl = punktzahl;
            RasterWert = raster;
            EndpunktcheckFaellig = false;
        }
    } zurueck;
    frmHaupt.cmdPlay.SetCaption("M61");
    frmHaupt.EinzelbeamPunktzahl = 3;
    frmHaupt.Farbe = 5;
    RasterWert = 1;
    EndpunktcheckFaellig = false;
    std::vector<std::string> fehler;
    frmHaupt.Hide();
    auto frontEnd = editortest::PruefFrontEnd(fehler);
    frmHaupt.Show();
    QWidget* leinwand = frontEnd->binder().WidgetOf(frmHaupt.picFigur);
    ASSERT_NE(leinwand, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(leinwand->window()));
    frmHaupt.optPunkt.SetValue(true);
    const QPoint wo(leinwand->width() / 4, leinwand->height() / 4);
    struct Fall {
        const char* was;
        int16_t showpart;
        long punkte;  // the working figure's points afterwards
        int16_t figur;
    };
    for (const Fall& f : {Fall{"a show part on the track", 1, 0, -1}, Fall{"nothing on the track", -1, 7, 0}}) {
        SCOPED_TRACE(f.was);
        Tracks(EditorSpur).Figur = -1;
        TrackShowparts(EditorSpur) = TrackShowpart{f.showpart, 0.0};
        frmHaupt.lstFiguren.SetListIndex(-1);
        frontEnd->binder().Flush();
        QTest::mouseClick(leinwand, Qt::LeftButton, {}, wo);
        frontEnd->binder().Flush();
        EXPECT_EQ(Tracks(EditorSpur).Figur, f.figur);
        EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), f.punkte);
    }
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 0) << "the list shows what the track holds";
    const LaserPoint p = Figures(0).Frames(0).Punkte(3);
    EXPECT_EQ(p.Farbe, 5);
    EXPECT_GT(Zaehle(p.X, p.Y, 4, kRot), 0) << "the dot is seen on the canvas";
    EXPECT_EQ(fehler, std::vector<std::string>{});
    frmHaupt.Hide();
    frontEnd.reset();
}

} // namespace
