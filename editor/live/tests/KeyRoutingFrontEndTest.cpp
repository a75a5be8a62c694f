// Keys and modal flows through the Qt front-end: each window whose form hands its keys on
// hears them while one of its buttons has the focus; Esc ends grid tapping and stops the
// media; the beat counter's "Play song" and the MIDI dialog's OK open their modeless windows
// from a modal display.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/core/tests/FrontEndTestApp.h"
#include "editor/effects/frmEffekts.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/library/frmIcons.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmMidi.h"
#include "editor/live/frmZuordnen_TasteDruecken.h"
#include "editor/media/frmBeatCounter.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmSprachauswahl.h"
#include "editor/shows/ShowGlobals.h"
#include "frontend/qt/Binder.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/FrontEnd.h"
#include "frontend/qt/QtDialogs.h"
#include "platform/dac/Simulation.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/midi/TestMidi.h"
#include "platform/testing/TempFolder.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class KeyRoutingFrontEnd : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        LoadShippedTexts();
        editortest::QtAnwendungSicherstellen("test_editor_live");
        frontEnd = editortest::PruefFrontEnd(fehler, &erwarteteBoxen);
    }
    void TearDown() override {
        EXPECT_EQ(fehler, std::vector<std::string>{});
        for (rt::Form* f : rt::Forms())
            if (f->IsShown()) f->Hide();
        frontEnd.reset();
        LiveTest::TearDown();
    }
    qtfe::Binder& binder() { return frontEnd->binder(); }

    // Shows the window and gives the focus to its first button that takes it; the widget the
    // window system sends the keys to (the client area when nothing takes the focus).
    QWidget* ZeigenMitFokus(rt::Form& form) {
        form.Show();
        qtfe::FormWindow* fenster = binder().WindowOf(form);
        EXPECT_NE(fenster, nullptr);
        if (!fenster) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster));
        for (rt::Component* c : form.Components()) {
            auto* knopf = dynamic_cast<rt::Control*>(c);
            const bool istKnopf = dynamic_cast<rt::CommandButton*>(c) || dynamic_cast<rt::CheckBox*>(c);
            if (istKnopf && knopf->CanFocus() && knopf->ShownAndEnabled() && rt::input::Focus(*knopf)) {
                binder().Flush();
                return binder().WidgetOf(*knopf);
            }
        }
        // No button: the control that has the focus (the icon window's picture), or the client.
        rt::Control* aktiv = form.ActiveControl();
        return aktiv ? binder().WidgetOf(*aktiv) : fenster->client();
    }
    static void Runter(QWidget* w, int taste, const QString& text = {}, bool wiederholt = false) {
        QKeyEvent e(QEvent::KeyPress, taste, Qt::NoModifier, text, wiederholt);
        QApplication::sendEvent(w, &e);
    }
    static void Hoch(QWidget* w, int taste, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyRelease, taste, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
    }
    // A key pressed and released.
    static void Tippen(QWidget* w, int taste, const QString& text = {}) {
        Runter(w, taste, text);
        Hoch(w, taste, text);
    }
    // Gives the control the focus; the widget it takes its keys by (nullptr, and a failure,
    // when it takes no focus).
    QWidget* Fokus(rt::Control& c) {
        if (!rt::input::Focus(c)) {
            ADD_FAILURE() << c.Name() << " takes no focus";
            return nullptr;
        }
        binder().Flush();
        return binder().WidgetOf(c);
    }

    // Boxes of the flow under test that a user simply confirms (in the program's code page).
    std::vector<std::string> erwarteteBoxen;
    std::unique_ptr<qtfe::FrontEnd> frontEnd;
    std::vector<std::string> fehler;
};

// F3 held on a focused button selects bank 3 in every window that hands its keys to the global
// handler, and its release returns to bank 0; the live window toggles its own bank; the beat
// counter taps on space and resets on any other key.
TEST_F(KeyRoutingFrontEnd, EachKeyHandlingWindowHearsItsKeysWhileAButtonHasTheFocus) {
    struct Fall {
        rt::Form* fenster;
        bool global; // the window hands F3 to the global key handler
    };
    const Fall faelle[] = {
        {&frmHaupt, true},           {&frmSequenzer, true}, {&frmDMX, true}, {&frmIcons, true},
        {&frmSimulationsfenster, true}, {&frmZuordnen_TasteDruecken, true}, {&frmLive, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster->Name());
        TasteLoesenIgnorieren = false;
        FTastenBank = 0;
        LiveBank = 0;
        LetzteFTaste = 0;
        QWidget* ziel = ZeigenMitFokus(*f.fenster);
        ASSERT_NE(ziel, nullptr);
        Runter(ziel, Qt::Key_F3);
        Runter(ziel, Qt::Key_F3, {}, true);
        EXPECT_EQ(FTastenBank, 3);
        EXPECT_EQ(LiveBank, 3);
        Hoch(ziel, Qt::Key_F3);
        EXPECT_EQ(FTastenBank, f.global ? 0 : 3) << "releases used: the bank lasts while F3 is held";
        if (!f.global) {
            Tippen(ziel, Qt::Key_F3);
            EXPECT_EQ(LiveBank, 0) << "the live window's F3 toggles";
        }
        f.fenster->Hide();
    }

    FrmBeatCounter& b = frmBeatCounter;
    QWidget* ziel = ZeigenMitFokus(b);
    ASSERT_EQ(b.ActiveControl(), &b.cmdPlaySong);
    Tippen(ziel, Qt::Key_A, QStringLiteral("a"));
    for (int i = 0; i < 2; ++i) Tippen(ziel, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(b.SchlagAnzahl, 2) << "space taps";
    Runter(ziel, Qt::Key_Shift);
    EXPECT_EQ(b.SchlagAnzahl, 0) << "any other key resets";
    Hoch(ziel, Qt::Key_Shift);
    rt::Unload(b);
}

// Tapping a grid plays the media without marking the timeline as playing; taps add marks,
// and Esc ends tapping and stops the media.
TEST_F(KeyRoutingFrontEnd, EscEndsGridTappingAndStopsPlayback) {
    QWidget* ziel = ZeigenMitFokus(frmSequenzer);
    ASSERT_NE(ziel, nullptr);
    // The timeline opened its own empty medium when it loaded: back to the show's.
    ShowMedienPlayer.DS_OpenFile("show.wav", 0, 0, 0, 0, 0);
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 183));
    frmSequenzer.EventsBearbeiten(5, 0, 0);
    ASSERT_TRUE(RasterAufnahme);
    ASSERT_TRUE(medium->IsPlaying());
    EXPECT_FALSE(TimelineSpielt);
    for (double s : {1.0, 1.5}) {
        medium->SetPositionSeconds(s);
        Tippen(ziel, Qt::Key_A, QStringLiteral("a"));
    }
    ASSERT_EQ(Zeitraster.UBound(), 2);
    Tippen(ziel, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(RasterAufnahme);
    EXPECT_TRUE(RasterAn);
    EXPECT_FALSE(medium->IsPlaying()) << "Esc stops the media the tapping started";
    EXPECT_EQ(Zeitraster.UBound(), 2);
}

// What is typed into a text box of a window that hands its keys on stays the box's: the
// characters land in the box and no live key plays on the selected lanes; the same key on one
// of the window's buttons plays. The live window keeps its BPM box's keys as well.
TEST_F(KeyRoutingFrontEnd, TextTypedIntoABoxPlaysNoLiveKey) {
    RecordSpuren.ReDim(0, kLetzteTimelineSpur);
    RecordSpuren(1) = true;
    struct Fall {
        rt::Form* fenster;
        std::function<rt::TextBox&()> box;
        std::function<rt::Control&()> knopf;
        std::function<void()> vorbereiten;  // shows the box where the design hides it
        std::string getippt;                // what the box keeps (the fade box a number)
    };
    const Fall faelle[] = {
        {&frmDMX, []() -> rt::TextBox& { return frmDMX.txtDMXEffect(1); }, []() -> rt::Control& { return frmDMX.cmdSave; },
         [] {}, "25"},
        {&frmSequenzer, []() -> rt::TextBox& { return frmSequenzer.txtInfo; },
         []() -> rt::Control& { return frmSequenzer.cmdNeuZeichnen; },
         [] { ASSERT_TRUE(rt::input::Click(frmSequenzer.opt_Info)); }, "ab"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster->Name());
        ResetLiveTrackEvents();
        TastenMerker = 0;
        ASSERT_NE(ZeigenMitFokus(*f.fenster), nullptr);
        f.vorbereiten();
        rt::TextBox& box = f.box();
        ASSERT_TRUE(box.ShownAndEnabled());
        QWidget* w = Fokus(box);
        ASSERT_NE(w, nullptr);
        box.SetText("");
        // The last character twice: Backspace takes the second back.
        for (char c : f.getippt + f.getippt.back()) {
            const QString z(QChar::fromLatin1(c));
            const int taste = c >= '0' && c <= '9' ? Qt::Key_0 + (c - '0') : Qt::Key_A + (c - 'a');
            Tippen(w, taste, z);
        }
        Tippen(w, Qt::Key_Backspace, QStringLiteral("\b"));
        EXPECT_EQ(box.Text(), f.getippt) << "typed into the box";
        EXPECT_TRUE(Modul_Global::SpurEventsEmpfangen().empty()) << "no live key from the box";

        QWidget* k = Fokus(f.knopf());
        ASSERT_NE(k, nullptr);
        Tippen(k, Qt::Key_B, QStringLiteral("b"));
        ASSERT_FALSE(Modul_Global::SpurEventsEmpfangen().empty()) << "the same key on a button plays";
        EXPECT_EQ(Modul_Global::SpurEventsEmpfangen().front().Taste, 66);
        f.fenster->Hide();
    }

    // The live window: the BPM box takes its digits, a button passes them on as live keys.
    ZeigenMitFokus(frmLive);
    for (bool inBox : {true, false}) {
        SCOPED_TRACE(inBox);
        frmLive.AktuelleTaste = 32;
        rt::Control& ziel = inBox ? static_cast<rt::Control&>(frmLive.txtBPMRate) : frmLive.cmdPlay;
        QWidget* w = Fokus(ziel);
        ASSERT_NE(w, nullptr);
        Tippen(w, Qt::Key_1, QStringLiteral("1"));
        EXPECT_EQ(frmLive.AktuelleTaste, inBox ? 32 : 49);
        if (inBox) {
            EXPECT_NE(frmLive.txtBPMRate.Text().find('1'), std::string::npos);
        }
    }
    frmLive.Hide();
}

// A held key is one press, recording or playing live, in every window that plays keys: its
// auto-repeats play and record nothing more (with releases ignored, the start setting, each
// repeat used to count), and pressing it again after the release is a press again.
TEST_F(KeyRoutingFrontEnd, AHeldKeyIsOnePressInRecordingAndInLivePlay) {
    RecordSpuren.ReDim(0, kLetzteTimelineSpur);
    RecordSpuren(2) = true;
    LiveKeys.Slots(65).fill(0);
    LiveKeys.Slots(65)[0] = -1; // the live window plays A on track 0
    TasteLoesenIgnorieren = true;
    struct Fall {
        rt::Form* fenster;
        bool aufnahme;
    };
    const Fall faelle[] = {{&frmSequenzer, true}, {&frmHaupt, true}, {&frmLive, true},
                           {&frmSequenzer, false}, {&frmHaupt, false}, {&frmLive, false}};
    // Presses of A (showing the live window presses its space key, recorded while recording).
    const auto druecke = [] {
        int n = 0;
        for (const Modul_Global::SpurEvent& e : Modul_Global::SpurEventsEmpfangen())
            n += e.Art == kArtTasteGedrueckt && e.Taste == 65;
        return n;
    };
    const auto aufgenommen = [] {
        int n = 0;
        for (long i = 1; i <= AufnahmeEvents.UBound(); ++i) n += AufnahmeEvents(i).Taste == 65;
        return n;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.fenster->Name()) + (f.aufnahme ? " recording" : " live"));
        ResetLiveTrackEvents();
        AufnahmeEvents.ReDim(0, 0);
        TastenMerker = 0;
        frmLive.TastenWiderholung = 0;
        frmLive.LiveKeyGedrueckt = 0;
        TimelineAufnahmeAktiv = f.aufnahme;
        QWidget* ziel = ZeigenMitFokus(*f.fenster);
        ASSERT_NE(ziel, nullptr);
        Runter(ziel, Qt::Key_A, QStringLiteral("a"));
        for (int i = 0; i < 5; ++i) Runter(ziel, Qt::Key_A, QStringLiteral("a"), true);
        Hoch(ziel, Qt::Key_A, QStringLiteral("a"));
        EXPECT_EQ(druecke(), 1) << "the repeats play nothing";
        if (f.aufnahme) {
            EXPECT_EQ(aufgenommen(), 1) << "one recorded press";
        }
        Tippen(ziel, Qt::Key_A, QStringLiteral("a"));
        EXPECT_EQ(druecke(), 2) << "a new press plays";
        if (f.aufnahme) {
            EXPECT_EQ(aufgenommen(), 2);
        }
        f.fenster->Hide();
    }
    TimelineAufnahmeAktiv = false;
}

// The language window of the first start: Return presses OK whichever control has the focus,
// and the language chosen stays.
TEST_F(KeyRoutingFrontEnd, ReturnOnTheLanguageWindowPressesOK) {
    rt::App.SetPath(editortest::BuiltProgramFolder());
    struct Fall {
        const char* name;
        int sprache;
        bool aufOk;  // the focus on the OK button rather than on the option
        int taste;
    };
    const Fall faelle[] = {{"German option", 0, false, Qt::Key_Return},
                           {"English option", 1, false, Qt::Key_Return},
                           {"the keypad's Enter", 0, false, Qt::Key_Enter},
                           {"OK focused", 0, true, Qt::Key_Return}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSprachauswahl.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(binder().WindowOf(frmSprachauswahl)));
        ASSERT_TRUE(rt::input::Click(frmSprachauswahl.OptLanguage(f.sprache)));
        rt::Control& fokus = f.aufOk ? static_cast<rt::Control&>(frmSprachauswahl.Command1) : frmSprachauswahl.OptLanguage(f.sprache);
        QWidget* w = Fokus(fokus);
        ASSERT_NE(w, nullptr);
        Tippen(w, f.taste, QStringLiteral("\r"));
        EXPECT_FALSE(frmSprachauswahl.Visible()) << "OK hid the window";
        EXPECT_EQ(Sprache, f.sprache);
        EXPECT_TRUE(frmSprachauswahl.OptLanguage(f.sprache).Value());
    }
    rt::Unload(frmSprachauswahl);
    rt::App.SetPath(ProgramFolder());
}

// No timeline show, no laser start armed, output still off.
void NichtsGestartet() {
    EXPECT_FALSE(TimelineSpielt) << "no timeline show";
    EXPECT_FALSE(frmHaupt.tmrLaserausgabeStart.Enabled()) << "no laser start armed";
    EXPECT_TRUE(ausgabe::Aus());
}

// Enter on a focused box or button of every window that hands its keys to the global handler is
// that control's: it starts no timeline show and arms no laser start. A Return whose press
// confirmed a file dialog reaches the main window afterwards only as its repeats and its release:
// they start nothing either. A new Return on the figure list, where no control takes Enter, is the
// timeline's Play.
TEST_F(KeyRoutingFrontEnd, EnterInABoxOrOnAButtonAndAFileDialogsReturnStartNoShow) {
    frmSequenzer.mnuLaserAutomatik.SetChecked(true);
    frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61));
    // Output is off, told apart from on: Play then arms the laser start, which the checks see.
    ASSERT_TRUE(ausgabe::Aus());
    ASSERT_FALSE(ausgabe::Laeuft());
    struct Fall {
        const char* was;
        rt::Form* fenster;
        std::function<rt::Control&()> fokus;
        std::function<void()> vorbereiten;
    };
    const Fall faelle[] = {
        {"the main window's Grid box", &frmHaupt, []() -> rt::Control& { return frmHaupt.txtRaster; }, [] {}},
        {"the main window's Grid combo box", &frmHaupt, []() -> rt::Control& { return frmHaupt.ComboRaster; }, [] {}},
        {"the timeline's info box", &frmSequenzer, []() -> rt::Control& { return frmSequenzer.txtInfo; },
         [] { ASSERT_TRUE(rt::input::Click(frmSequenzer.opt_Info)); }},
        {"the timeline's Stop button", &frmSequenzer, []() -> rt::Control& { return frmSequenzer.Anhalten_; }, [] {}},
        {"a fade box of the DMX window", &frmDMX, []() -> rt::Control& { return frmDMX.txtDMXEffect(1); }, [] {}},
        // The simulation window passes Enter on only while the timeline window is open.
        {"the simulation's Reset button", &frmSimulationsfenster, []() -> rt::Control& { return frmSimulationsfenster.cmdreset; },
         [] {
             frmSequenzer.Show();
             frmSimulationsfenster.mnuOptionsOn_Click();  // the option panel with its buttons
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_NE(ZeigenMitFokus(*f.fenster), nullptr);
        f.vorbereiten();
        QWidget* w = Fokus(f.fokus());
        ASSERT_NE(w, nullptr);
        Tippen(w, Qt::Key_Return, QStringLiteral("\r"));
        NichtsGestartet();
        f.fenster->Hide();
    }
    frmSequenzer.Hide();

    QWidget* liste = ZeigenMitFokus(frmHaupt);
    ASSERT_NE(liste, nullptr);
    frmHaupt.lstFiguren.SetListIndex(0);
    liste = Fokus(frmHaupt.lstFiguren);
    ASSERT_NE(liste, nullptr);
    const testing_support::TempFolder ordner("live_enter_file_dialog");
    bool dialog = false;
    frontEnd->dialogs().SetShowHook([&](QWidget* d) {
        auto* datei = qobject_cast<QFileDialog*>(d);
        auto* name = datei ? datei->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name) {
            fehler.push_back("not the file dialog");
            if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
            return;
        }
        dialog = true;
        name->setText(QStringLiteral("show.ild"));
        Runter(name, Qt::Key_Return, QStringLiteral("\r"));  // the press confirms and closes it
    });
    frmHaupt.dlgDatei.SetInitDir(ordner.Dir().string());
    frmHaupt.dlgDatei.SetFileName("");
    frmHaupt.dlgDatei.ShowOpen();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(frmHaupt.dlgDatei.FileName(), (ordner.Dir() / "show.ild").string());
    // The key is still held: the window system repeats it into the main window, then releases it.
    Runter(liste, Qt::Key_Return, QStringLiteral("\r"), true);
    Runter(liste, Qt::Key_Return, QStringLiteral("\r"), true);
    Hoch(liste, Qt::Key_Return, QStringLiteral("\r"));
    NichtsGestartet();
    Tippen(liste, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(TimelineSpielt) << "a Return of the main window's own on the list is Play";
    EXPECT_TRUE(frmHaupt.tmrLaserausgabeStart.Enabled()) << "with the laser automatic, the laser start";
    frmSequenzer.Anhalten__Click();
    EXPECT_FALSE(TimelineSpielt);
    frmHaupt.Hide();
}

// After a dialog or a busy phase of the main window the focus is back on the button that had it,
// in the model and on the screen, and a Return pressed a moment later is that button's: on
// Import (a command button) it opens Import again, on Save as (a check box drawn as a button) it
// does nothing; neither starts the timeline show or laser output. While output runs, Start laser
// (disabled while switching on) has the focus back; after Stop, which hides itself, nothing has
// it and Return starts nothing either.
TEST_F(KeyRoutingFrontEnd, AReturnAfterADialogOrABusyPhaseGoesToTheButtonThatHadTheFocus) {
    frmSequenzer.mnuLaserAutomatik.SetChecked(true);
    frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61));
    ASSERT_TRUE(ausgabe::Aus());
    const testing_support::TempFolder ordner("live_focus_after_dialogs");
    frmHaupt.dlgDatei.SetInitDir(ordner.Dir().string());
    ASSERT_NE(ZeigenMitFokus(frmHaupt), nullptr);
    qtfe::FormWindow* fenster = binder().WindowOf(frmHaupt);
    // Where the window system sends a key: the window's focus widget.
    const auto tippen = [fenster](int taste, const QString& text) {
        QWidget* ziel = fenster->focusWidget() ? fenster->focusWidget() : fenster;
        Tippen(ziel, taste, text);
    };
    int dialoge = 0;
    frontEnd->dialogs().SetShowHook([&](QWidget* d) {
        ++dialoge;
        if (!qobject_cast<QFileDialog*>(d)) fehler.push_back("not the file dialog");
        if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
    });
    struct Fall {
        const char* was;
        rt::Control* knopf;
        int dialogeMitReturn;  // dialogs shown by the click and the Return after it
    };
    const Fall faelle[] = {
        {"Import ILDA file", &frmHaupt.cmdImportIlda, 2},
        {"Save as", &frmHaupt.cmdSaveAs, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        dialoge = 0;
        QTest::mouseClick(binder().WidgetOf(*f.knopf), Qt::LeftButton);
        binder().Flush();
        EXPECT_EQ(dialoge, 1);
        EXPECT_EQ(frmHaupt.ActiveControl(), f.knopf) << "the model's focus";
        EXPECT_EQ(fenster->focusWidget(), binder().WidgetOf(*f.knopf)) << "the focus on the screen";
        tippen(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(dialoge, f.dialogeMitReturn);
        NichtsGestartet();
    }

    // Output on a simulated device: the Return comes while the play loop runs.
    dac::sim::FamilyConfig tivra;
    tivra.devices.resize(1);
    dac::sim::Configure(dac::Family::Tivra, tivra);
    frmHaupt.Init_Hardware();
    for (long d = 2; d <= Devices.UBound(); ++d)
        if (Devices(d).Kind == DeviceKind::Tivra) OutputDevice(0) = static_cast<int16_t>(d);
    ASSERT_GE(OutputDevice(0), 2);
    frmHaupt.DimensionierenA();
    bool anBeimReturn = false, fokusBeimReturn = false;
    harness.At(300, [&] {
        binder().Flush();
        anBeimReturn = ausgabe::Laeuft();
        fokusBeimReturn = frmHaupt.ActiveControl() == &frmHaupt.cmdPlay && fenster->focusWidget() == binder().WidgetOf(frmHaupt.cmdPlay);
        tippen(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_FALSE(TimelineSpielt) << "no timeline show under the running output";
        QTest::mouseClick(binder().WidgetOf(frmHaupt.cmdStop), Qt::LeftButton);
    });
    QTest::mouseClick(binder().WidgetOf(frmHaupt.cmdPlay), Qt::LeftButton);
    EXPECT_TRUE(anBeimReturn);
    EXPECT_TRUE(fokusBeimReturn) << "Start laser, disabled while switching on, has the focus back";
    EXPECT_FALSE(frmHaupt.cmdStop.Visible());
    EXPECT_EQ(frmHaupt.ActiveControl(), nullptr) << "the focus went with the hidden Stop button";
    tippen(Qt::Key_Return, QStringLiteral("\r"));
    NichtsGestartet();
    frmHaupt.Hide();
}

// The beat counter, opened modally from the main window's menu, plays a video show: its
// "Play song" shows the video window full screen and plays.
TEST_F(KeyRoutingFrontEnd, TheModalBeatCounterPlaysAVideoShowInTheVideoWindow) {
    medium->AddMedia("show.avi", {0, 640, 480});
    ShowMedienPlayer.DS_OpenFile("show.avi", 0, 0, 0, 0, 0);
    SoundName = "show.avi";
    frmHaupt.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(binder().WindowOf(frmHaupt)));
    bool modal = false, videoSichtbar = false, spielt = false;
    // The hint that only WAV files show a waveform may come (until the user declines it).
    erwarteteBoxen = {MessageTable(Sprache, 1267), MessageTable(Sprache, 1234)};
    harness.At(50, [&] {
        modal = frmBeatCounter.IsModal();
        QTest::mouseClick(binder().WidgetOf(frmBeatCounter.cmdPlaySong), Qt::LeftButton);
        videoSichtbar = frmVideoFenster.Visible() && binder().WindowOf(frmVideoFenster) &&
                        binder().WindowOf(frmVideoFenster)->isVisible();
        spielt = medium->IsPlaying();
        QTest::mouseClick(binder().WidgetOf(frmBeatCounter.cmdStopSong), Qt::LeftButton);
        rt::input::CloseForm(frmBeatCounter);
    });
    ASSERT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuBeatCounter));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(videoSichtbar);
    EXPECT_TRUE(spielt);
    EXPECT_FALSE(frmBeatCounter.IsLoaded());
    EXPECT_FALSE(medium->IsPlaying());
    if (frmVideoFenster.IsLoaded()) rt::Unload(frmVideoFenster);
}

// The options window's MIDI button shows the device dialog modally; its OK, with the effects
// window closed, opens both ports and shows the effects window minimised.
TEST_F(KeyRoutingFrontEnd, TheMidiDialogsOkFromTheOptionsShowsTheClosedEffectsWindow) {
    midi::TestBackend ports;
    ports.inputs = {"Keys"};
    midi::SetBackend(&ports);
    MidiInName = "Keys";
    MidiOutName = "Not Enabled";
    if (frmEffekts.IsLoaded()) rt::Unload(frmEffekts);
    formOptionen.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(binder().WindowOf(formOptionen)));
    QTest::mouseClick(binder().WidgetOf(formOptionen.cmdOptionen(3)), Qt::LeftButton); // the MIDI page
    binder().Flush();
    ASSERT_TRUE(formOptionen.Command2.ShownAndEnabled());
    bool dialogModal = false;
    harness.At(50, [&] {
        dialogModal = MIDISetupForm.IsModal();
        QTest::mouseClick(binder().WidgetOf(MIDISetupForm.cmdOK), Qt::LeftButton);
    });
    QTest::mouseClick(binder().WidgetOf(formOptionen.Command2), Qt::LeftButton);
    EXPECT_TRUE(dialogModal);
    EXPECT_FALSE(MIDISetupForm.Visible());
    EXPECT_EQ(MidiInPort, 1);
    EXPECT_EQ(frmMidi.MIDIInput1.State(), 1) << "the input port is open";
    EXPECT_TRUE(frmEffekts.Visible());
    EXPECT_EQ(frmEffekts.WindowState(), rt::vbMinimized);
    EXPECT_EQ(formOptionen.txtOptionenMidi(2).Text(), "Keys = Port 1");
    formOptionen.Hide();
    rt::Unload(frmEffekts);
    frmMidi.MIDIInput1.Reset();
    frmMidi.MIDIOutput1.Reset();
    midi::SetBackend(nullptr);
    MidiInName = MidiOutName = "";
    MidiInPort = MidiOutPort = 0;
}

} // namespace
