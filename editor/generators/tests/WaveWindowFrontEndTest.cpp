// Typing into the wave generator's number boxes through the Qt front-end: a box whose Change
// writes its value back through its slider keeps the caret where the user types, and Ctrl+A
// selects the whole text so that the next digits replace it.
#include "GeneratorsTestSupport.h"

#include "editor/core/tests/FrontEndTestApp.h"
#include "frontend/qt/Binder.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/FrontEnd.h"
#include "frontend/qt/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class WaveWindowFrontEnd : public generatorstest::WaveWindowTest {
protected:
    void SetUp() override {
        WaveWindowTest::SetUp();
        editortest::QtAnwendungSicherstellen("test_editor_generators");
        frontEnd = editortest::PruefFrontEnd(fehler);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frontEnd->binder().WindowOf(frmSinus)));
    }
    void TearDown() override {
        EXPECT_EQ(fehler, std::vector<std::string>{});
        frmSinus.Hide();
        frontEnd.reset();
        WaveWindowTest::TearDown();
    }
    QLineEdit* Feld(rt::TextBox& box) {
        frontEnd->binder().Flush();
        auto* line = qobject_cast<QLineEdit*>(frontEnd->binder().WidgetOf(box));
        EXPECT_NE(line, nullptr);
        return line;
    }
    // A click into the box behind its text: the caret goes there, as Qt places it.
    static void HinterDenText(QLineEdit* line) {
        const QPoint ende(line->width() - 4, line->height() / 2);
        QTest::mouseClick(line, Qt::LeftButton, {}, ende);
    }
    static void Tippen(QLineEdit* line, const QString& text) {
        for (QChar c : text) {
            QKeyEvent runter(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(line, &runter);
            QKeyEvent hoch(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(line, &hoch);
        }
    }
    static void StrgA(QLineEdit* line) {
        QKeyEvent runter(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QApplication::sendEvent(line, &runter);
        QKeyEvent hoch(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QApplication::sendEvent(line, &hoch);
    }

    std::unique_ptr<qtfe::FrontEnd> frontEnd;
    std::vector<std::string> fehler;
};

// The phase box shows "0"; clicked behind it, 9 and 0 make 90 (the first digit comes back from
// the bar as "9", and the caret stays behind it).
TEST_F(WaveWindowFrontEnd, DigitsTypedBehindAValueThatComesBackFromTheBarFollowEachOther) {
    FrmSinus& s = frmSinus;
    ASSERT_EQ(s.txtPhase(0).Text(), "0");
    QLineEdit* phase = Feld(s.txtPhase(0));
    ASSERT_NE(phase, nullptr);
    HinterDenText(phase);
    ASSERT_EQ(s.ActiveControl(), &s.txtPhase(0));
    ASSERT_EQ(s.txtPhase(0).SelStart(), 1);
    Tippen(phase, QStringLiteral("90"));
    EXPECT_EQ(s.txtPhase(0).Text(), "90");
    EXPECT_EQ(s.scrPhase(0).Value(), 90);
    EXPECT_EQ(phase->text(), QStringLiteral("90"));
    EXPECT_EQ(phase->cursorPosition(), 2);
}

// Ctrl+A in the point-count box, then 2000: the box and its bar show 2000.
TEST_F(WaveWindowFrontEnd, CtrlASelectsTheBoxSoTheNewNumberReplacesTheOld) {
    FrmSinus& s = frmSinus;
    const std::string vorher = s.txtPunktDichte.Text();
    ASSERT_FALSE(vorher.empty());
    QLineEdit* dichte = Feld(s.txtPunktDichte);
    ASSERT_NE(dichte, nullptr);
    HinterDenText(dichte);
    ASSERT_EQ(s.ActiveControl(), &s.txtPunktDichte);
    StrgA(dichte);
    EXPECT_EQ(dichte->selectedText().toStdString(), vorher);
    Tippen(dichte, QStringLiteral("2000"));
    EXPECT_EQ(s.txtPunktDichte.Text(), "2000");
    EXPECT_EQ(s.scrPunktDichte.Value(), 2000);
    EXPECT_EQ(dichte->text(), QStringLiteral("2000"));
}

} // namespace
