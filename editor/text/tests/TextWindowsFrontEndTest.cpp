// The text window's glyph editor and the text-message window as users see them through the Qt
// front-end: a letter's template with clicked points, and the message grid with rows, each
// written as a screenshot (SUITE_BINARY_DIR/screenshots/text-*.png) for a look. The main
// window's buttons that open them belong to the main window; the test shows them itself.
#include "editor/core/tests/FrontEndTestApp.h"
#include "editor/core/EditorTestSupport.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"
#include "frontend/qt/Binder.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/FrontEnd.h"
#include "platform/forms/Input.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class TextWindowsFrontEnd : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        Sprache = 1;
        rt::Screen.SetFonts({"DejaVu Sans", "DejaVu Serif"});
        SchriftartIndex = 0;
        const char* const fenster[] = {"-8000", "-3000", "8000", "3000"};
        for (int i = 0; i <= 3; ++i) LaufschriftTextfenster(i) = fenster[i];
    }
    void TearDown() override {
        for (rt::Form* f : {static_cast<rt::Form*>(&frmSMS), static_cast<rt::Form*>(&frmZeichensatz)})
            if (f->IsLoaded()) f->Unload();
        Sprache = 0;
        EditorTest::TearDown();
    }
};

TEST_F(TextWindowsFrontEnd, TheGlyphEditorWithALetterAndTheMessageGridAreSeen) {
    editortest::QtAnwendungSicherstellen("test_editor_text");
    qtfe::FrontEnd frontEnd;
    auto foto = [&](rt::Form& form, const char* datei) { editortest::Bildschirmfoto(frontEnd, form, datei); };

    // The glyph editor: an "A" with its strokes clicked on the grid, the closing point dark.
    frmZeichensatz.Show();
    frmZeichensatz.Text1.SetText("A");
    const double punkte[][2] = {{1500, 2000}, {4500, 9500}, {7500, 2000}, {6500, 5000}, {2500, 5000}};
    for (const auto& p : punkte)
        frmZeichensatz.pic_MouseDown(rt::vbLeftButton, 0, static_cast<float>(p[0]), static_cast<float>(p[1]));
    frmZeichensatz.pic_MouseDown(rt::vbRightButton, 0, 8000, 4500);
    foto(frmZeichensatz, "text-glyph-editor.png");
    QWidget* pic = frontEnd.binder().WidgetOf(frmZeichensatz.pic);
    ASSERT_NE(pic, nullptr);
    EXPECT_TRUE(pic->isVisible());
    EXPECT_GT(editortest::FarbPixel(pic, 0xFF0000), 50) << "the lit points' red marks";
    EXPECT_GT(editortest::FarbPixel(pic, 0xFFFFFF), 20) << "the dark point's white mark";
    EXPECT_EQ(frmZeichensatz.Caption(), "Punktzahl= 6");

    // The message window with three rows, the second on the laser.
    frmSMS.Show();
    frmSMS.CheckAbfrageVorAusgabe.SetValue(rt::vbUnchecked);
    frmSMS.lstWortFilter.AddItem("dumb");
    frmSMS.NeueSMSZeile("+491701234567", "18/12/26,20:15:02", "Happy birthday Anna!", "+CMGR: \"REC UNREAD\"");
    frmSMS.NeueSMSZeile("+491609876543", "18/12/26,20:16:40", "Dumb and dumber", "+CMGR: \"REC UNREAD\"");
    frmSMS.NeueSMSZeile("Anna", "20:17", "Thank you all", "SMS From File: Anna 20:17 x");
    for (int r = 1; r <= 3; ++r) {
        frmSMS.gridSMS.SetRow(r);
        frmSMS.gridSMS.SetCol(3);
        frmSMS.gridSMS.SetCellBackColor(r == 2 ? 0x00FF00 : 0xFFFFFF);
    }
    frmSMS.txtInhalt.SetText(frmSMS.gridSMS.TextMatrix(2, 3));
    foto(frmSMS, "text-sms-window.png");
    EXPECT_EQ(frmSMS.gridSMS.TextMatrix(2, 3), "XXXX and dumber");
    QWidget* grid = frontEnd.binder().WidgetOf(frmSMS.gridSMS);
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(editortest::FarbPixel(grid, 0x00FF00), 100) << "the row on the laser is green";
}

// Ctrl+A in the text window's input box selects the text typed before, so the next text
// replaces it instead of being appended; the preview follows the new text.
TEST_F(TextWindowsFrontEnd, CtrlAInTheInputBoxSelectsTheTextSoTheNextReplacesIt) {
    editortest::QtAnwendungSicherstellen("test_editor_text");
    qtfe::FrontEnd frontEnd;
    frmZeichensatz.Show();
    rt::TextBox& eingabe = frmZeichensatz.txtEingabe;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frontEnd.binder().WindowOf(frmZeichensatz)));
    auto* feld = qobject_cast<QLineEdit*>(frontEnd.binder().WidgetOf(eingabe));
    auto* memo = qobject_cast<QPlainTextEdit*>(frontEnd.binder().WidgetOf(eingabe));
    ASSERT_TRUE(feld != nullptr || memo != nullptr);
    QWidget* w = feld ? static_cast<QWidget*>(feld) : memo;
    ASSERT_TRUE(rt::input::Focus(eingabe));
    auto tippen = [w](const QString& text) {
        for (QChar c : text) {
            QTest::sendKeyEvent(QTest::KeyAction::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    };
    tippen(QStringLiteral("Hallo"));
    ASSERT_EQ(eingabe.Text(), "Hallo");
    QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    EXPECT_EQ(eingabe.SelStart(), 0);
    EXPECT_EQ(eingabe.SelLength(), 5);
    tippen(QStringLiteral("Welt"));
    EXPECT_EQ(eingabe.Text(), "Welt");
    EXPECT_EQ(feld ? feld->text() : memo->toPlainText(), QStringLiteral("Welt"));
}

} // namespace
