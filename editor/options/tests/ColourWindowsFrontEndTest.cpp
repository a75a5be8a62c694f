// The options window's colour-correction page and the colour-correction wizard as users see them
// through the Qt front-end, each written as a screenshot (SUITE_BINARY_DIR/screenshots/
// colour-*.png) for a look.
#include "editor/core/tests/FrontEndTestApp.h"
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

class ColourWindowsFrontEnd : public optionentest::ProjectorPage {
protected:
    void TearDown() override {
        if (frmFarbkorektur.IsLoaded()) frmFarbkorektur.Unload();
        ProjectorPage::TearDown();
    }
};

TEST_F(ColourWindowsFrontEnd, TheColourPageAndTheWizardAreSeen) {
    editortest::QtAnwendungSicherstellen("test_editor_options");
    qtfe::FrontEnd frontEnd;
    auto foto = [&](rt::Form& form, const char* datei) { editortest::Bildschirmfoto(frontEnd, form, datei); };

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
    EXPECT_GT(editortest::FarbPixel(mischung, 0xC87800), 100) << "the mixed colour of the three levels";
}

} // namespace
