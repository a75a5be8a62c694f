// The path tool's pages through the Qt front-end: each page's "Next" stands where the next page
// has a button of its own (page 3 its "Cancel"), so a quick second click on Next, made before the
// user could see the new page, must not press that button and throw the drawn path away.
#include "GeneratorsTestSupport.h"

#include "editor/core/tests/FrontEndTestApp.h"
#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/FrontEnd.h"
#include "frontend/qt/InputTimes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class PathToolFrontEnd : public generatorstest::PathToolTest {
protected:
    void SetUp() override {
        PathToolTest::SetUp();
        editortest::QtAnwendungSicherstellen("test_editor_generators");
        frontEnd = editortest::PruefFrontEnd(fehler);
        fenster = frontEnd->binder().WindowOf(frmPfad);
        ASSERT_NE(fenster, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        // The window system's stamps tell when a click was made; the first one sets their clock.
        frontEnd->binder().SetEventStampsTrusted(true);
        basisAm = qtfe::ClockMs();
        QMouseEvent bewegung(QEvent::MouseMove, QPointF(1, 1), fenster->client()->mapToGlobal(QPointF(1, 1)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        bewegung.setTimestamp(kBasis);
        QApplication::sendEvent(fenster->client(), &bewegung);
        // Long enough on the screen for a deliberate click.
        harness.Clock().AdvanceMs(1000);
    }
    void TearDown() override {
        EXPECT_EQ(fehler, std::vector<std::string>{});
        if (frmPfad.IsLoaded()) frmPfad.Hide();
        frontEnd.reset();
        PathToolTest::TearDown();
    }
    // A click with the left button made at `gemachtAm` (ClockMs) at `wo` in the client area, on
    // whatever widget the window shows there.
    void KlickAuf(QPoint wo, std::int64_t gemachtAm) {
        ASSERT_TRUE(frmPfad.IsLoaded() && fenster) << "the window is gone";
        QWidget* ziel = fenster->client()->childAt(wo);
        ASSERT_NE(ziel, nullptr);
        const QPointF lokal = ziel->mapFrom(fenster->client(), QPointF(wo));
        for (QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons gedrueckt = art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(art, lokal, ziel->mapToGlobal(lokal), Qt::LeftButton, gedrueckt, Qt::NoModifier);
            e.setTimestamp(kBasis + static_cast<std::uint64_t>(gemachtAm - basisAm));
            QApplication::sendEvent(ziel, &e);
        }
        frontEnd->binder().Flush();
    }
    QPoint Mitte(rt::Control& c) {
        QWidget* w = frontEnd->binder().WidgetOf(c);
        return w->mapTo(fenster->client(), w->rect().center());
    }

    static constexpr std::uint64_t kBasis = 7'000'000;
    std::int64_t basisAm = 0;
    QPointer<qtfe::FormWindow> fenster;
    std::unique_ptr<qtfe::FrontEnd> frontEnd;
    std::vector<std::string> fehler;
};

// Next on page 1 and on page 2, each clicked twice in quick succession: the second click of each
// pair comes before the new page could be seen and goes nowhere, so page 2's Next is not pressed
// from page 1, and page 3's Cancel not from page 2. The window stays with its path, on page 3,
// whose Cancel a click made once it was there long enough still closes.
TEST_F(PathToolFrontEnd, AQuickSecondClickOnNextNeitherSkipsAPageNorCancels) {
    Zeichnen({{0, 0}, {10000, 10000}, {20000, 0}});
    const std::size_t punkte = frmPfad.PfadPunkte.size();
    const QPoint weiter = Mitte(frmPfad.Command1);
    ASSERT_EQ(weiter, Mitte(frmPfad.cmdfertig)) << "both pages' Next stand in one place";
    ASSERT_TRUE(QRect(frontEnd->binder().WidgetOf(frmPfad.Command3)->mapTo(fenster->client(), QPoint(0, 0)),
                      frontEnd->binder().WidgetOf(frmPfad.Command3)->size())
                    .contains(weiter))
        << "page 3's Cancel stands where Next was";
    struct Seite {
        const char* was;
        rt::Frame& danach;
    };
    const Seite seiten[] = {{"Next on page 1", frmPfad.Frame2}, {"Next on page 2", frmPfad.Frame3}};
    for (const Seite& s : seiten) {
        SCOPED_TRACE(s.was);
        // The page is there long enough for a deliberate click.
        harness.Clock().AdvanceMs(1000);
        const std::int64_t erster = qtfe::ClockMs();
        KlickAuf(weiter, erster);
        ASSERT_FALSE(HasFatalFailure());
        // The second click, made 120 ms after the first, is read a little later.
        harness.Clock().AdvanceMs(150);
        KlickAuf(weiter, erster + 120);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(frmPfad.IsLoaded()) << "the second click cancelled the tool";
        EXPECT_TRUE(s.danach.Visible()) << "one page further, not two";
        EXPECT_EQ(frmPfad.PfadPunkte.size(), punkte);
    }
    const auto seite3 = frontEnd->binder().ViewOf(frmPfad.Command3)->shownSinceMs();
    ASSERT_TRUE(seite3.has_value());
    harness.Clock().AdvanceMs(1000);
    KlickAuf(weiter, qtfe::ClockMs());
    EXPECT_FALSE(frmPfad.IsLoaded()) << "Cancel, clicked once page 3 was there";
}

} // namespace
