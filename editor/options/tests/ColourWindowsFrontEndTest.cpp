// The options window's colour-correction page and the colour-correction wizard as users see them
// through the Qt front-end, each written as a screenshot (SUITE_BINARY_DIR/screenshots/
// colour-*.png) for a look.
#include "editor/options/tests/ProjectorPageTest.h"

#include "editor/options/frmFarbkorektur.h"
#include "frontend/qt/Binder.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/FrontEnd.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace {

// Pixels of the widget's grab in the colour (RGB).
long FarbPixel(QWidget* w, QRgb farbe) {
    const QImage bild = w->grab().toImage();
    long n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) n += (bild.pixel(x, y) & 0xFFFFFF) == farbe;
    return n;
}

class ColourWindowsFrontEnd : public optionentest::ProjectorPage {
protected:
    void TearDown() override {
        if (frmFarbkorektur.IsLoaded()) frmFarbkorektur.Unload();
        ProjectorPage::TearDown();
    }
};

TEST_F(ColourWindowsFrontEnd, TheColourPageAndTheWizardAreSeen) {
    static int argc = 1;
    static char name[] = "test_editor_options";
    static char* argv[] = {name, nullptr};
    if (!qApp) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);  // a display only when one is asked for
        new QApplication(argc, argv);
    }
    const char* dir = std::getenv("SUITE_BINARY_DIR");
    const std::filesystem::path aus = std::filesystem::path(dir ? dir : ".") / "screenshots";
    qtfe::FrontEnd frontEnd;
    auto foto = [&](rt::Form& form, const char* datei) {
        qtfe::FormWindow* fenster = frontEnd.binder().WindowOf(form);
        ASSERT_NE(fenster, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        frontEnd.binder().Flush();
        QApplication::processEvents();
        ASSERT_TRUE(qtfe::SaveScreenshot(fenster, (aus / datei).string()));
    };

    R_Min_Farbkorrektur(2) = 31;
    R_Max_Farbkorrektur(2) = 200;
    Choose(2, 8);
    foto(formOptionen, "colour-page.png");
    // The page of the other options: start folders, colour choice, monitor, undo, language.
    StartPfad(0) = "/home/show/figuren";
    formOptionen.lblStartPfad(0).SetCaption(StartPfad(0));
    formOptionen.cmdOptionen_Click(4);
    foto(formOptionen, "options-other.png");
    EXPECT_TRUE(formOptionen.OptLanguage(1).Value()) << "English chosen at design";

    // The wizard at its first step: the sliders at the output's upper levels.
    frmFarbkorektur.Show();
    frmFarbkorektur.txtAnweisung.SetText(MessageTable(Sprache, 259));
    const int stufe[] = {200, 120, 0};
    for (int c = 0; c <= 2; ++c) {
        frmFarbkorektur.scrFarbe(c).SetEnabled(true);
        frmFarbkorektur.scrFarbe(c).SetValue(stufe[c]);
    }
    foto(frmFarbkorektur, "colour-wizard.png");
    QWidget* mischung = frontEnd.binder().WidgetOf(frmFarbkorektur.picSollFarbe);
    ASSERT_NE(mischung, nullptr);
    EXPECT_GT(FarbPixel(mischung, 0xC87800), 100) << "the mixed colour of the three levels";
}

} // namespace
