#pragma once
// The fixture of the front-end tests: one QApplication on the offscreen platform, a fresh
// runtime (virtual clock, test mode) and the front-end bound to it; forms owned by the test
// outlive both, as the programs' global forms do.
#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/EventPump.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/FrontEnd.h"
#include "frontend/qt/QtDialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Harness.h"
#include "platform/forms/Input.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace qtfetest {

using Log = std::vector<std::string>;

// Real time for one test; the fixture's virtual clock comes back after it.
struct RealTime {
    win::RealClock clock;
    win::Clock* previous = &win::CurrentClock();
    RealTime() { win::SetClock(&clock); }
    ~RealTime() { win::SetClock(previous); }
};

class FrontEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_frontend_qt";
        static char* argv[] = {name, nullptr};
        if (!qApp) {
            setenv("QT_QPA_PLATFORM", "offscreen", 0); // tests never need a display
            new QApplication(argc, argv);              // lives for the whole program
        }
    }

    FrontEndTest() {
        frontEnd = std::make_unique<qtfe::FrontEnd>();
        binder().SetErrorHandler([this](const std::exception& e) { errors.push_back(e.what()); });
    }
    ~FrontEndTest() override { frontEnd.reset(); }

    void TearDown() override {
        EXPECT_EQ(harness.Problems(), "");
        EXPECT_EQ(errors, std::vector<std::string>{});
    }

    template <class F>
    F& Make() {
        forms_.push_back(std::make_unique<F>());
        return static_cast<F&>(*forms_.back());
    }

    qtfe::Binder& binder() { return frontEnd->binder(); }
    qtfe::FormWindow* WindowOf(rt::Form& f) { return binder().WindowOf(f); }
    QWidget* WidgetOf(rt::Control& c) { return binder().WidgetOf(c); }

    // Shows the form and waits until its window is on the (offscreen) screen, drawn.
    qtfe::FormWindow& ShowForm(rt::Form& f) {
        f.Show();
        qtfe::FormWindow* w = WindowOf(f);
        EXPECT_TRUE(w != nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->onScreen(); }));
        binder().Flush();
        return *w;
    }

    // Events as the window system delivers them (through the application's filters).
    static void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
        QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
        QApplication::sendEvent(w, &e);
    }
    static void Click(QWidget* w, QPoint pos) {
        Mouse(w, QEvent::MouseButtonPress, pos);
        Mouse(w, QEvent::MouseButtonRelease, pos);
    }
    static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &up);
    }

    std::vector<std::unique_ptr<rt::Form>> forms_; // destroyed after the runtime's reset
    rt::Harness harness;
    std::unique_ptr<qtfe::FrontEnd> frontEnd;
    std::vector<std::string> errors;
};

} // namespace qtfetest
