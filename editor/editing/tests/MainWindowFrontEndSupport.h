#pragma once
// The main window shown through the Qt front-end (offscreen) over the edit model's fixture:
// an error, or a box nobody expected, fails the test with its text.
#include "EditingTestSupport.h"

#include "editor/core/tests/FrontEndTestApp.h"
#include "frontend/qt/Binder.h"
#include "frontend/qt/FrontEnd.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace editingtest {

class MainWindowFrontEnd : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        editortest::QtAnwendungSicherstellen("test_editor_editing");
        frmHaupt.Hide();
        frontEnd = editortest::PruefFrontEnd(fehler);
        frmHaupt.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frontEnd->binder().WindowOf(frmHaupt)));
    }
    void TearDown() override {
        EXPECT_EQ(fehler, std::vector<std::string>{});
        frmHaupt.Hide();
        frontEnd.reset();
        EditingTest::TearDown();
    }
    // The control's widget, with the model's changes shown.
    QWidget* Widget(rt::Control& c) {
        frontEnd->binder().Flush();
        QWidget* w = frontEnd->binder().WidgetOf(c);
        EXPECT_NE(w, nullptr);
        return w;
    }

    std::unique_ptr<qtfe::FrontEnd> frontEnd;
    std::vector<std::string> fehler;
};

} // namespace editingtest
