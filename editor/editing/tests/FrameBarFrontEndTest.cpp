// The frame bar under the mouse through the Qt front-end: a long ILDA figure imported after a
// cancelled import, then clicks on the bar whatever the edited track holds. No click brings up
// an error box (whose Cancel would end the program), and the information below the canvas
// names the track's figure and the frame it shows.
#include "MainWindowFrontEndSupport.h"

#include "editor/library/tests/IldaTestSupport.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/FrameAdvance.h"
#include "frontend/qt/Binder.h"
#include "frontend/qt/FrontEnd.h"
#include "frontend/qt/QtDialogs.h"
#include "platform/forms/Input.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 2344;

// A format-5 file of `frames` frames of four points each; frame k's first point sits at X = k.
std::string LangeFigur(int frames) {
    std::string s;
    for (int k = 0; k < frames; ++k) {
        s += ildatest::Kopf(5, 4, k, frames);
        for (int p = 0; p < 4; ++p)
            s += ildatest::Rec5(p == 0 ? k : 5000 * p, -3000 * p, p == 3 ? 0x80 : 0, 255, 0, 0);
    }
    return s + ildatest::Ende(5, frames);
}

class FrameBarFrontEnd : public editingtest::MainWindowFrontEnd {
protected:
    void SetUp() override {
        MainWindowFrontEnd::SetUp();
        // The reader's own messages, should one come up.
        for (int n : {88, 89, 90, 91, 92, 196, 1172}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
    }
    // A box nobody expects: noted, and answered with its default (Retry; Cancel would end the
    // program).
    void Unerwartet(QWidget* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        fehler.push_back("a box came up: " + (box ? qtfe::FromQt(box->text()) : std::string("a dialog")));
        if (box && box->defaultButton()) box->defaultButton()->click();
    }
    // "Import ILDA file" clicked; the file dialog is answered with `datei`, or cancelled for "".
    void Importieren(const std::string& datei) {
        frontEnd->dialogs().SetShowHook([this, datei](QWidget* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            if (!dialog) return Unerwartet(d);
            if (datei.empty()) return static_cast<QDialog*>(dialog)->reject();
            dialog->selectFile(QString::fromStdString(datei));
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(Widget(frmHaupt.cmdImportIlda), Qt::LeftButton);
        frontEnd->binder().Flush();
    }
    // A click with `taste` at the fraction `wo` of the bar's width, half way down.
    void AufDenBalken(Qt::MouseButton taste, double wo) {
        QWidget* balken = Widget(frmHaupt.scrFrame);
        const QPoint punkt(static_cast<int>(wo * (balken->width() - 1)), balken->height() / 2);
        QTest::mouseClick(balken, taste, {}, punkt);
        frontEnd->binder().Flush();
    }
    // Where the bar's style draws its thumb now.
    static QRect Daumen(QScrollBar* balken) {
        QStyleOptionSlider o;
        o.initFrom(balken);
        o.orientation = balken->orientation();
        o.minimum = balken->minimum();
        o.maximum = balken->maximum();
        o.sliderPosition = o.sliderValue = balken->value();
        o.singleStep = balken->singleStep();
        o.pageStep = balken->pageStep();
        o.subControls = QStyle::SC_All;
        return balken->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, balken);
    }
    static void Maus(QWidget* w, QEvent::Type art, QPoint wo, Qt::MouseButtons gedrueckt) {
        QMouseEvent e(art, wo, w->mapToGlobal(wo), Qt::LeftButton, gedrueckt, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(FrameBarFrontEnd, ClicksOnTheBarOfALongImportShowNoErrorBoxWhateverTheTrackHolds) {
    const std::string datei = Path("spirale.ild");
    editortest::WriteFile(datei, LangeFigur(kFrames));
    Importieren("");
    EXPECT_EQ(Tracks(EditorSpur).Figur, 1) << "a cancelled import leaves the edited figure";
    Importieren(datei);
    ASSERT_EQ(Tracks(EditorSpur).Figur, 0);
    ASSERT_EQ(Figures(0).Frames.UBound(), kFrames - 1);
    ASSERT_EQ(frmHaupt.scrFrame.Max(), kFrames - 1);
    frontEnd->dialogs().SetShowHook([this](QWidget* d) { Unerwartet(d); });

    // The mouse-cross test picture of one frame, as the test-picture window puts it on.
    FigurenUntergrenze = -4;
    Figures.ReDimPreserve(FigurenUntergrenze, Figures.UBound());
    for (int f = -4; f <= -2; ++f) Figures(f) = LeereFigur();
    struct Fall {
        const char* was;
        std::function<void()> legen;
        int16_t figur;  // the figure the information names
        bool folgt;     // the track shows the clicked frame (the figure has it)
    };
    const Fall faelle[] = {
        {"the tracks emptied, as a timeline start or stop leaves them", [] { ausgabe::SpurenLeeren(); }, -1, false},
        {"a show part on the edited track",
         [] {
             Tracks(EditorSpur).Figur = -1;
             TrackShowparts(EditorSpur) = TrackShowpart{1, 0.0};
         },
         -1, false},
        {"a test picture of one frame", [] { Tracks(EditorSpur).Figur = -4; }, -4, false},
        {"the imported figure", [] { Tracks(EditorSpur).Figur = 0; }, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        frmHaupt.scrFrame.SetValue(0);
        f.legen();
        // A marked point, which the bar's change trims against the new frame.
        MarkiertePunkte.ReDim(0, 1);
        MarkiertePunkte(0) = 1;
        MarkiertePunkte(1) = 3;
        for (double wo : {0.6, 0.97, 0.3}) {
            AufDenBalken(Qt::MiddleButton, wo);
            ASSERT_GT(frmHaupt.scrFrame.Value(), 0) << "the middle button puts the thumb where it is pressed";
            const int32_t frame = Tracks(EditorSpur).Frame;
            EXPECT_EQ(frame, f.folgt ? frmHaupt.scrFrame.Value() : 0);
            const std::string info = frmHaupt.frmHauptInfo.Caption();
            EXPECT_EQ(info.rfind("  M802: " + std::to_string(f.figur) + "\n", 0), 0u) << info;
            EXPECT_NE(info.find("   M803: " + std::to_string(frame) + "\n"), std::string::npos) << info;
        }
        EXPECT_EQ(MarkiertePunkte(0), f.folgt ? 1 : 0) << "a mark stays only where the frame has its point";
        // The arrows and the page area, too.
        AufDenBalken(Qt::LeftButton, 0.995);
        AufDenBalken(Qt::LeftButton, 0.8);
        EXPECT_EQ(fehler, std::vector<std::string>{});
        fehler.clear();
    }
}

// The thumb of a 2,000-frame figure dragged by hand while output plays (whose passes set the
// bar to the running frame when the options show running frames) ends where it was let go, and
// a click into the track beside it moves a page, a tenth of the figure.
TEST_F(FrameBarFrontEnd, TheThumbReachesAnyFrameWhileOutputRunsAndATrackClickMovesAPage) {
    constexpr int kLang = 2000;
    const std::string datei = Path("lang.ild");
    editortest::WriteFile(datei, LangeFigur(kLang));
    Importieren(datei);
    ASSERT_EQ(frmHaupt.scrFrame.Max(), kLang - 1);
    frontEnd->dialogs().SetShowHook([this](QWidget* d) { Unerwartet(d); });
    formOptionen.checkZeigeAktuellenFrameInFigureditor.SetValue(1);
    frmHaupt.ComboDeviceNr.Clear();
    for (int t = 0; t <= EditorSpur; ++t) frmHaupt.ComboDeviceNr.AddItem("T" + std::to_string(t));
    frmHaupt.Init = true;
    frmHaupt.ComboDeviceNr.SetListIndex(EditorSpur);
    frmHaupt.Init = false;
    const auto durchlauf = [] {
        // One pass of the play loop's frame advance for the edited track (a figure whose frame
        // time is 0 stands on its frame).
        AktuelleSpur = EditorSpur;
        frmHaupt.AktuellFrameBesetzt = false;
        frmHaupt.AktuelleFramenummerEinstellen();
    };
    frmHaupt.scrFrame.SetValue(11);
    Figures(0).Params(400) = 0;

    auto* balken = qobject_cast<QScrollBar*>(Widget(frmHaupt.scrFrame));
    ASSERT_NE(balken, nullptr);
    const QRect daumen = Daumen(balken);
    ASSERT_TRUE(daumen.isValid());
    const QPoint von = daumen.center();
    const QPoint nach(balken->width() / 2, von.y());
    QTest::mousePress(balken, Qt::LeftButton, {}, von);
    for (int schritt = 1; schritt <= 8; ++schritt) {
        Maus(balken, QEvent::MouseMove, von + (nach - von) * schritt / 8, Qt::LeftButton);
        frontEnd->binder().Flush();
        durchlauf();
    }
    QTest::mouseRelease(balken, Qt::LeftButton, {}, nach);
    frontEnd->binder().Flush();
    const int losgelassen = frmHaupt.scrFrame.Value();
    EXPECT_NEAR(losgelassen, kLang / 2, kLang / 20) << "the thumb ends under the mouse";
    EXPECT_EQ(Tracks(EditorSpur).Frame, losgelassen);
    durchlauf();
    EXPECT_EQ(frmHaupt.scrFrame.Value(), losgelassen) << "the next pass finds the track on the frame let go";
    EXPECT_EQ(balken->value(), losgelassen);

    // A page each side of the thumb.
    const QRect jetzt = Daumen(balken);
    for (const auto& [wo, nachher] : {std::pair{jetzt.right() + 6, losgelassen + 200}, std::pair{jetzt.left() - 6, losgelassen}}) {
        QTest::mouseClick(balken, Qt::LeftButton, {}, QPoint(wo, jetzt.center().y()));
        frontEnd->binder().Flush();
        EXPECT_EQ(frmHaupt.scrFrame.Value(), nachher);
        EXPECT_EQ(Tracks(EditorSpur).Frame, nachher);
    }
}

// A click on the frame bar gives it the focus, wherever it lands and whether or not it moves the
// bar: the thumb pressed and let go where it is, the track beside it, the bar of a figure of one
// frame. The arrow keys then step the bar, and the figure list below keeps its selection, so the
// edited figure stays.
TEST_F(FrameBarFrontEnd, AClickOnTheBarGivesItTheFocusAndTheArrowsStepTheFrame) {
    struct Fall {
        const char* was;
        int frames;  // of the edited figure
        std::function<QPoint(QScrollBar*)> wo;
    };
    const Fall faelle[] = {
        {"the thumb, let go where it is", 5, [](QScrollBar* b) { return Daumen(b).center(); }},
        {"the track right of the thumb", 5,
         [](QScrollBar* b) { return QPoint(Daumen(b).right() + 4, b->height() / 2); }},
        {"the bar of a figure of one frame", 1, [](QScrollBar* b) { return QPoint(b->width() / 2, b->height() / 2); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        frmHaupt.lstFiguren.SetListIndex(1);
        Figures(1) = MarkierteFigur(f.frames);
        Tracks(EditorSpur).Figur = 1;
        frmHaupt.scrFrame.SetValue(0);
        frmHaupt.scrFrame.SetMax(f.frames - 1);
        ASSERT_TRUE(rt::input::Focus(frmHaupt.lstFiguren));
        auto* balken = qobject_cast<QScrollBar*>(Widget(frmHaupt.scrFrame));
        ASSERT_NE(balken, nullptr);
        QTest::mouseClick(balken, Qt::LeftButton, {}, f.wo(balken));
        frontEnd->binder().Flush();
        EXPECT_EQ(frmHaupt.ActiveControl(), &frmHaupt.scrFrame);
        EXPECT_TRUE(ScrFrameHatFokus);
        for (auto [taste, schritt] : {std::pair{Qt::Key_Right, 1}, std::pair{Qt::Key_Left, -1}}) {
            const int erwartet = std::clamp(frmHaupt.scrFrame.Value() + schritt, 0, f.frames - 1);
            QTest::keyClick(balken, taste);
            frontEnd->binder().Flush();
            EXPECT_EQ(frmHaupt.scrFrame.Value(), erwartet);
            EXPECT_EQ(Tracks(EditorSpur).Frame, erwartet);
            EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 1) << "the list keeps its selection";
            EXPECT_EQ(Tracks(EditorSpur).Figur, 1) << "the edited figure stays";
        }
    }
}

} // namespace
