// The wave generator window: mirroring between bars and boxes, the settings-changed flag,
// reset, the two run buttons, captions, load and unload.
#include "GeneratorsTestSupport.h"

#include "editor/effects/frmEffekts.h"
#include "editor/library/FigureSavedState.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <functional>
#include <memory>

namespace {

using generatorstest::WaveWindowTest;
using WaveWindow = WaveWindowTest;

// Counts the Change events of one bar or box slot while it lives, then puts the slot back.
template <class Slot>
class ChangeZaehler {
public:
    // The initialiser copies the old handler into alt_ before the body overwrites the slot; in the
    // other order the counter would forward to itself. The lambda holds this, so the counter has
    // to stay where it was built, and the slot has to outlive it.
    explicit ChangeZaehler(Slot& slot) : slot_(slot), alt_(slot) {
        slot_ = [this](auto... a) {
            // Counted before forwarding, so changes the old handler sets off in the same slot are
            // added on top of the one that caused them.
            ++anzahl;
            alt_(a...);
        };
    }
    // Puts back the handler found at construction. Two counters on one slot would therefore have
    // to end in reverse order of their creation.
    ~ChangeZaehler() { slot_ = alt_; }
    int anzahl = 0;

private:
    Slot& slot_;
    Slot alt_;
};

// Follows texts from box to bar and back. Bars hold whole numbers, so wavelengths and the travel
// range are kept in hundredths, while amplitude, phase and point count are taken as they are. A
// text the bar refuses stays in the box and leaves the bar's value alone.
TEST_F(WaveWindow, BoxesAndBarsMirrorEachOtherOnceAndRefuseWhatTheBarCannotShow) {
    FrmSinus& s = frmSinus;
    {
        // The slot belongs to the whole control array, not to element 2, and the inner block ends
        // both counters before the later steps change other elements.
        ChangeZaehler bar(s.scrWellenLaenge.Change);
        ChangeZaehler box(s.txtWellenLaenge.Change);
        Tippen(s.txtWellenLaenge(2), "1.5");
        // 1.5 * 100 = 150.
        EXPECT_EQ(s.scrWellenLaenge(2).Value(), 150);
        EXPECT_EQ(s.txtWellenLaenge(2).Text(), "1.5");
        EXPECT_EQ(s.Neuberechnung, -1);
        // "1" typed over "1" changes nothing, "1." reads as 1; only "1.5" moves the bar, whose
        // text is then the one typed.
        EXPECT_EQ(bar.anzahl, 1);
        // The two changes are "1." and "1.5". The bar's answer to the second is again "1.5", the
        // text already there, so no third change follows.
        EXPECT_EQ(box.anzahl, 2);
    }
    // Under a comma locale the boxes read and write commas.
    vb::SetDecimalSeparator(',');
    Tippen(s.txtWellenLaenge(3), "2,25");
    EXPECT_EQ(s.scrWellenLaenge(3).Value(), 225);
    // One line step is 10 on the bar, or 0.1 in the box: 225 becomes 235 and is written as "2,35".
    ASSERT_TRUE(rt::input::ScrollLine(s.scrWellenLaenge(3), +1));
    EXPECT_EQ(s.txtWellenLaenge(3).Text(), "2,35");
    vb::SetDecimalSeparator('.');

    // The minimum amplitude is 1: the bar keeps its value, the restart flag is set anyway.
    s.Neuberechnung = 0;
    Tippen(s.txtamplitude(0), "0");
    EXPECT_EQ(s.scrAmplitude(0).Value(), 5000);
    EXPECT_EQ(s.txtamplitude(0).Text(), "0");
    EXPECT_EQ(s.Neuberechnung, -1);
    // Typing passes through "-", "-1" and "-18" first; none of these may be rewritten in a way
    // that spoils the digits still to come.
    Tippen(s.txtPhase(7), "-180");
    EXPECT_EQ(s.scrPhase(7).Value(), -180);
    // Whole texts (pasted) the bars refuse.
    s.txtschwingungszeit(1).SetText("20001");
    // Set in one go because typing would pass through 2, 20, 200 and 2000, and a prefix the bar
    // accepts would move it before the full number is refused.
    EXPECT_EQ(s.scrSchwingungszeit(1).Value(), 1000);
    s.txtfps.SetText("abc");
    EXPECT_EQ(s.scrfps.Value(), 40);
    Tippen(s.txtPunktDichte, "2000");
    EXPECT_EQ(s.scrPunktDichte.Value(), 2000);

    // The travel range: a small step from either end, and texts that change nothing.
    s.Neuberechnung = 0;
    ASSERT_TRUE(rt::input::ScrollLine(s.scrBis, -1));
    EXPECT_EQ(s.scrBis.Value(), 9900);
    EXPECT_EQ(s.txtMax.Text(), "99");
    // scrVon holds the lower end with its sign turned: 9900 on the bar reads "-99" in the box, and
    // "-42" further down gives 4200.
    ASSERT_TRUE(rt::input::ScrollLine(s.scrVon, +1));
    EXPECT_EQ(s.scrVon.Value(), 9900);
    EXPECT_EQ(s.txtMin.Text(), "-99");
    s.txtMax.SetText("150");
    EXPECT_EQ(s.scrBis.Value(), 9900);
    // A lone minus is the start of a number, not yet a value, so the bar waits.
    Tippen(s.txtMin, "-");
    EXPECT_EQ(s.scrVon.Value(), 9900);
    // The lower end takes no positive number: 5 would have to become -500 on this bar.
    s.txtMin.SetText("5");
    EXPECT_EQ(s.scrVon.Value(), 9900);
    Tippen(s.txtMin, "-42");
    EXPECT_EQ(s.scrVon.Value(), 4200);
    Tippen(s.txtMax, "7");
    EXPECT_EQ(s.scrBis.Value(), 700);
    // Still 0 after all the steps since it was cleared: changing the travel range does not ask for
    // a restart.
    EXPECT_EQ(s.Neuberechnung, 0);
}

// Runs one action per row and checks two effects: whether Neuberechnung goes to -1 and whether the
// handler lets events run once. The rows share one window that is not reset between them, so their
// order matters: optArtSin(1) is a real change because optArtDreieck(1) was chosen two rows
// earlier.
TEST_F(WaveWindow, WhichHandlersAskForARestartAndWhichLetEventsRun) {
    FrmSinus& s = frmSinus;
    struct Fall {
        const char* was;
        std::function<void()> aktion;
        // neu expects the restart flag to be set, ereignisse expects exactly one DoEvents call.
        bool neu;
        bool ereignisse;
    };
    const Fall faelle[] = {
        {"optArtDreieck", [&] { s.optArtDreieck(1).SetValue(true); }, true, true},
        {"optArtRechteck", [&] { s.optArtRechteck(6).SetValue(true); }, true, true},
        {"optArtSin", [&] { s.optArtSin(1).SetValue(true); }, true, true},
        {"optR", [&] { s.optR(0).SetValue(rt::vbChecked); }, true, true},
        {"optGruen", [&] { s.optGruen(2).SetValue(rt::vbChecked); }, true, true},
        {"optB", [&] { s.optB(3).SetValue(rt::vbChecked); }, true, true},
        {"rueckwaerts", [&] { s.rueckwaerts(4).SetValue(rt::vbChecked); }, true, true},
        {"NormalisiereFarbe", [&] { s.NormalisiereFarbe.SetValue(rt::vbChecked); }, true, true},
        {"optX", [&] { s.optX(0).SetValue(rt::vbChecked); }, true, false},
        {"optY", [&] { s.optY(5).SetValue(rt::vbChecked); }, true, false},
        {"optX_Ort", [&] { s.optX_Ort.SetValue(rt::vbChecked); }, true, false},
        {"Shutter", [&] { s.Shutter.SetValue(rt::vbChecked); }, true, false},
        {"scrAmplitude", [&] { s.scrAmplitude(4).SetValue(77); }, true, false},
        {"scrPunktDichte", [&] { s.scrPunktDichte.SetValue(77); }, true, false},
        {"optY_Ort", [&] { s.optY_Ort.SetValue(rt::vbChecked); }, false, false},
        {"scrVon", [&] { s.scrVon.SetValue(5000); }, false, false},
        {"scrBis", [&] { s.scrBis.SetValue(5000); }, false, false},
        {"scrOffset", [&] { s.scrOffset(0).SetValue(-300); }, false, false},
        {"Anzeige", [&] { s.Anzeige.SetValue(rt::vbUnchecked); }, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        s.Neuberechnung = 0;
        // The counter is a running total, so only the difference across the action counts.
        const auto vorher = rt::DoEventsCount();
        f.aktion();
        EXPECT_EQ(s.Neuberechnung, f.neu ? -1 : 0);
        EXPECT_EQ(rt::DoEventsCount() - vorher, f.ereignisse ? 1u : 0u);
    }
    // A click on an offset label puts its offset back to 0, without a restart.
    s.scrOffset(1).SetValue(2500);
    s.Neuberechnung = 0;
    ASSERT_TRUE(rt::input::Click(s.Label9(1)));
    EXPECT_EQ(s.scrOffset(1).Value(), 0);
    // The -300 was left by the scrOffset row of the table; it shows that the click resets only the
    // offset with the label's own index.
    EXPECT_EQ(s.scrOffset(0).Value(), -300);
    EXPECT_EQ(s.Neuberechnung, 0);
}

TEST_F(WaveWindow, AnOscillatorBoxSelectsItsWholeTextOnFocus) {
    FrmSinus& s = frmSinus;
    // Moves the caret away from the start, so that the 0 expected below has to come from the focus
    // handler.
    s.txtamplitude(3).SetSelStart(2);
    ASSERT_TRUE(rt::input::Focus(s.txtamplitude(3)));
    EXPECT_EQ(s.txtamplitude(3).SelStart(), 0);
    // Four characters, the length of the initial "5000".
    EXPECT_EQ(s.txtamplitude(3).SelLength(), 4);
    // Typing replaces the whole number.
    ASSERT_TRUE(rt::input::TypeText(s.txtamplitude(3), "12"));
    // Without the selection the digits would join the old number, for example as 125000, instead
    // of giving 12.
    EXPECT_EQ(s.scrAmplitude(3).Value(), 12);
}

// Moves the settings away from their defaults, clicks reset once and checks both groups: those
// that go back and those that keep what was set here.
TEST_F(WaveWindow, ResetPutsBackTheOscillatorsAndKeepsShapesReverseAndTravel) {
    FrmSinus& s = frmSinus;
    for (int i = 0; i <= 7; ++i) {
        // The bar values differ by index and from their defaults, so an oscillator that reset
        // leaves out shows up under its own number.
        s.scrAmplitude(i).SetValue(100 + i);
        s.scrWellenLaenge(i).SetValue(300 + i);
        s.scrSchwingungszeit(i).SetValue(50 + i);
        s.scrPhase(i).SetValue(-90 + i);
        s.optArtRechteck(i).SetValue(true);
        s.rueckwaerts(i).SetValue(rt::vbChecked);
        for (auto* k : {&s.optX, &s.optY, &s.optR, &s.optGruen, &s.optB}) (*k)(i).SetValue(rt::vbChecked);
    }
    s.scrOffset(0).SetValue(1000);
    s.scrOffset(1).SetValue(-1000);
    s.scrBis.SetValue(5000);
    s.optX_Ort.SetValue(rt::vbChecked);
    s.Shutter.SetValue(rt::vbChecked);
    // Cleared last, because the changes above set the flag too; the -1 at the end then comes from
    // the reset click.
    s.Neuberechnung = 0;

    ASSERT_TRUE(rt::input::Click(s.cmdreset));
    for (int i = 0; i <= 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.scrAmplitude(i).Value(), 5000);
        EXPECT_EQ(s.txtamplitude(i).Text(), "5000");
        EXPECT_EQ(s.scrWellenLaenge(i).Value(), 100);
        EXPECT_EQ(s.txtWellenLaenge(i).Text(), "1");
        EXPECT_EQ(s.scrSchwingungszeit(i).Value(), 1000);
        EXPECT_EQ(s.scrPhase(i).Value(), 0);
        EXPECT_TRUE(s.optArtRechteck(i).Value());
        EXPECT_FALSE(s.optArtSin(i).Value());
        EXPECT_EQ(s.rueckwaerts(i).Value(), rt::vbChecked);
        for (auto* k : {&s.optX, &s.optY, &s.optR, &s.optGruen, &s.optB}) EXPECT_EQ((*k)(i).Value(), rt::vbUnchecked);
    }
    EXPECT_EQ(s.scrOffset(0).Value(), 0);
    EXPECT_EQ(s.scrOffset(1).Value(), 0);
    // Reset does not restore the opening state here: the window starts with 40 and reset gives 20.
    EXPECT_EQ(s.scrfps.Value(), 20);
    EXPECT_EQ(s.txtfps.Text(), "20");
    EXPECT_EQ(s.scrPunktDichte.Value(), 200);
    EXPECT_EQ(s.txtPunktDichte.Text(), "200");
    EXPECT_EQ(s.scrBis.Value(), 5000);
    EXPECT_EQ(s.optX_Ort.Value(), rt::vbChecked);
    EXPECT_EQ(s.Shutter.Value(), rt::vbChecked);
    EXPECT_EQ(s.Neuberechnung, -1);
}

// The click that starts the preview returns only when the run is over. The action registered
// beforehand therefore fires inside that click, reads the running state and clicks the same button
// again, which now carries the stop caption T(290) and ends the run.
TEST_F(WaveWindow, PreviewButtonTogglesByItsCaption) {
    FrmSinus& s = frmSinus;
    s.Anzeige.SetValue(rt::vbUnchecked);
    std::string laufend;
    // Starts with a value the run does not produce, as does anzeigeLaufend, so the checks fail if
    // the action never fires.
    int16_t abbruchLaufend = 1;
    int anzeigeLaufend = -1;
    harness.At(300, [&] {
        laufend = s.cmdBerechne.Caption();
        abbruchLaufend = s.Abbruch;
        anzeigeLaufend = s.Anzeige.Value();
        // Shown during the run so that hiding it can be credited to the stop.
        s.lblWarnung.SetVisible(true);
        ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
    });
    ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
    EXPECT_EQ(laufend, T(290));
    EXPECT_EQ(abbruchLaufend, 0);
    EXPECT_EQ(anzeigeLaufend, rt::vbChecked);
    EXPECT_EQ(s.cmdBerechne.Caption(), T(279));
    EXPECT_EQ(s.Caption(), T(291));
    EXPECT_EQ(s.Abbruch, -1);
    EXPECT_FALSE(s.lblWarnung.Visible());

    // Closing the window during a run stops it.
    harness.At(300, [&] { ASSERT_TRUE(rt::input::CloseForm(s)); });
    ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
    EXPECT_EQ(s.Abbruch, -1);
    EXPECT_FALSE(s.Visible());
}

// Checks that applying ends with the corner option off, whether its box was ticked before or not.
// The edited track first points at figure 1, and the click moves editing to figure 0, which is
// where the stored 0 is looked for.
TEST_F(WaveWindow, ApplyRunsAndThenSwitchesRealTimeCornersOffThroughTheEffectsBox) {
    FrmSinus& s = frmSinus;
    Figures.ReDimPreserve(Figures.LBound(), 1);
    Figures(1) = LeereFigur();
    EditorSpur = 2;
    Tracks(2).Figur = 1;
    for (int ticked : {rt::vbChecked, rt::vbUnchecked}) {
        SCOPED_TRACE(ticked);
        frmHaupt.Besetzt = true;  // set the box without storing it
        frmEffekts.checkOptimireEchtzeit.SetValue(ticked);
        // Released before the click, since the box does not store while it is set and the check on
        // figure 0 relies on that storing.
        frmHaupt.Besetzt = false;
        Figures(1).Params(398) = 1;
        // Makes the preview button look as if a run were going on; applying has to bring back its
        // start caption.
        s.cmdBerechne.SetCaption(T(290));
        ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
        EXPECT_EQ(s.cmdUebernehmen.Caption(), T(278));
        EXPECT_EQ(s.cmdBerechne.Caption(), T(279));
        EXPECT_EQ(s.Abbruch, -1);
        EXPECT_EQ(frmEffekts.checkOptimireEchtzeit.Value(), rt::vbUnchecked);
        // New made figure 0 the edited one: the box stores into it.
        EXPECT_EQ(Figures(0).Params(398), 0);
    }
    // The stop branch of a run going on.
    s.cmdUebernehmen.SetCaption(T(290));
    // The stop caption together with Abbruch = 0 stands for a run in progress, so the click takes
    // the stop branch without a real run.
    s.Abbruch = 0;
    ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
    EXPECT_EQ(s.cmdUebernehmen.Caption(), T(278));
    EXPECT_EQ(s.Caption(), T(291));
    EXPECT_EQ(s.Abbruch, -1);
}

TEST_F(WaveWindow, EveryCaptionHasItsTextInBothLanguages) {
    FrmSinus& s = frmSinus;
    for (int16_t sprache : {0, 1}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        Modul_Global::BeschrifteAlles();
        EXPECT_EQ(s.Caption(), T(899));
        // Captions count from 1 while the array counts from 0, so element 2 is number 3.
        EXPECT_EQ(s.frmOszillator(2).Caption(), T(264) + " 3");
        EXPECT_EQ(s.frmZuordnung(7).Caption(), T(294));
        EXPECT_EQ(s.optGruen(5).Caption(), T(276));
        EXPECT_EQ(s.Label9(1).Caption(), T(551));
        EXPECT_EQ(s.Label11.Caption(), T(1171));
        EXPECT_EQ(s.cmdSpeichern.Caption(), T(549));
        // No label, button or frame the user sees is blank.
        std::string leer;
        for (rt::Component* c : s.Controls()) {
            // The placeholder keeps controls without a caption from being counted as blank.
            std::string text = "x";
            if (auto* l = dynamic_cast<rt::Label*>(c)) text = l->Caption();
            if (auto* b = dynamic_cast<rt::ButtonBase*>(c)) text = b->Caption();
            if (auto* f = dynamic_cast<rt::Frame*>(c)) text = f->Caption();
            if (text.empty()) leer += " " + c->Name() + "(" + std::to_string(c->Index()) + ")";
        }
        EXPECT_EQ(leer, "");
        // The file dialogs name the settings files in the same language.
        rt::Dialogs::respond(rt::Answer::Cancel());
        ASSERT_TRUE(rt::input::Click(s.cmdSpeichern));
        EXPECT_EQ(s.dlgDatei.Filter(), sprache == 0 ? "Wellengenerator (*.wel)|*.wel" : "Wave generator (*.wel)|*.wel");
    }
    // The stop texts have to differ between the languages, otherwise a caption left in the old
    // language would pass the check below.
    EXPECT_NE(MessageTable(0, 290), MessageTable(1, 290));

    // A preview running while the language changes keeps its stop caption, so the next click
    // still stops it.
    std::string nachWechsel, uebernehmenNachWechsel;
    // The loop left language 1 active, so this is a real change of language in the middle of the
    // run.
    harness.At(300, [&] {
        Sprache = 0;
        Modul_Global::BeschrifteAlles();
        nachWechsel = s.cmdBerechne.Caption();
        uebernehmenNachWechsel = s.cmdUebernehmen.Caption();
        ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
    });
    ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
    EXPECT_EQ(nachWechsel, T(290));
    EXPECT_EQ(uebernehmenNachWechsel, T(278));
    EXPECT_EQ(s.cmdBerechne.Caption(), T(279));
    EXPECT_EQ(s.Abbruch, -1);
    // The button decides by its caption whether to start or stop, so the two texts must not be
    // equal.
    EXPECT_NE(MessageTable(0, 279), MessageTable(0, 290));
}

TEST_F(WaveWindow, LoadLogsItsTwoLinesAndScalesThePreviewLikeTheCanvas) {
    // Unloaded first so that Show loads the window again, this time with the core services running
    // and the log lines recorded.
    ASSERT_TRUE(frmSinus.Unload());
    StartCoreServices();
    frmSinus.Show();
    EXPECT_EQ(frmSinus.picSinus.ScaleLeft(), -32768);
    EXPECT_EQ(frmSinus.picSinus.ScaleTop(), 32767);
    EXPECT_EQ(frmSinus.picSinus.ScaleWidth(), 65535);
    // The negative height turns the y axis upwards: from 32767 at the top to 32767 - 65535 =
    // -32768 at the bottom. In x the range runs from -32768 to 32767.
    EXPECT_EQ(frmSinus.picSinus.ScaleHeight(), -65535);
    const std::vector<std::string> log = DebugLogLines();
    int gefunden = 0;
    for (const std::string& z : log) {
        // Only the end of the line is compared, so whatever the log puts in front does not matter.
        // The spacing around the stars and dashes differs between the two lines and is part of the
        // match.
        if (z.ends_with("frmSinus " + std::string(61, '*') + "frm_Load Aufgerufen")) ++gefunden;
        if (z.ends_with("frmSinus  " + std::string(61, '-') + " frm_Load Ausgefuehrt")) ++gefunden;
    }
    EXPECT_EQ(gefunden, 2);
}

} // namespace

namespace {

TEST_F(WaveWindow, TheMainWindowsMenuEntryShowsItOnANewFigureWithTheCurrentColour) {
    ASSERT_TRUE(frmSinus.Unload());
    // Records the figure as saved before the frames are changed, so the changes below count as
    // unsaved and bring up the question.
    FigurStand::Merken(0);
    Figures(0).Frames.ReDim(0, 2);
    for (int f = 0; f <= 2; ++f) Figures(0).Frames(f).Punkte.ReDim(0, 3);
    generatorstest::Grundfarbe(17, 34, 51);
    frmHaupt.Show();
    // The working figure's points are unsaved: the new figure comes only on the user's word.
    rt::Dialogs::respond(rt::vbNo, T(1412));
    ASSERT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuWellengenerator));
    // Confirms that the question was really asked: an answer nobody fetched would still be
    // pending.
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_TRUE(frmSinus.Visible());
    EXPECT_EQ(frmSinus.picfarbe.BackColor(), gfx::RGB(17, 34, 51));
    EXPECT_EQ(Figures(0).Frames.UBound(), 0);
    EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), 0);
}

// Opening the generator again (or after the text tool) keeps what the working figure holds
// unless the user agrees to lose it (Don't save) or saves it; a saved working figure is renewed
// without a question.
TEST_F(WaveWindow, TheMenuEntryAsksBeforeTheWorkingFiguresPointsAreLost) {
    frmHaupt.Show();
    generatorstest::Grundfarbe(17, 34, 51);
    struct Fall {
        const char* was;
        int frames, punkte;  // the working figure before: frames of points (beside element 0)
        int antwort;         // 0: no question expected (the figure as saved)
        bool geleert;
    };
    const Fall faelle[] = {
        {"the wave the generator made, Cancel", 40, 65, rt::vbCancel, false},
        {"a text in frame 0 only, Cancel", 1, 12, rt::vbCancel, false},
        {"points in a later frame only, Don't save", 3, 0, rt::vbNo, true},
        {"a saved figure", 2, 3, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each row starts with the window unloaded, so its being visible later is due to this
        // row's menu click.
        ASSERT_TRUE(frmSinus.Unload());
        FigurStand::Merken(0);
        Figures(0).Frames.ReDim(0, f.frames - 1);
        for (int k = 0; k < f.frames; ++k) Figures(0).Frames(k).Punkte.ReDim(0, f.punkte);
        // For the row with 3 frames and no points, only frame 2 gets a point. The question has to
        // come even though frame 0 is empty.
        if (f.punkte == 0 && f.antwort != 0) Figures(0).Frames(f.frames - 1).Punkte.ReDim(0, 1);
        // Gives each point of frame 0 its own first value, 0, 100, 200 and so on, so the
        // comparison after Cancel notices changed or swapped points as well as a changed count.
        for (int k = 0; k <= Figures(0).Frames(0).Punkte.UBound(); ++k)
            Figures(0).Frames(0).Punkte(k) = LaserPoint{static_cast<int16_t>(100 * k), -7, 4095, 0};
        const Figure vorher = Figures(0);
        // Recorded again after filling, so the figure matches its saved state and no question is
        // due. No answer is queued for this row either.
        if (f.antwort == 0) FigurStand::Merken(0);
        Tracks(EditorSpur).Figur = 0;
        // Stands on the last frame, 39 in the first row. After Cancel the track has to stay there;
        // after emptying it has to go back to 0, the only frame left.
        Tracks(EditorSpur).Frame = f.frames - 1;
        if (f.antwort != 0) rt::Dialogs::respond(f.antwort, T(1412));
        ASSERT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuWellengenerator));
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_TRUE(frmSinus.Visible());
        EXPECT_EQ(frmSinus.picfarbe.BackColor(), gfx::RGB(17, 34, 51));
        if (f.geleert) {
            EXPECT_EQ(Figures(0).Frames.UBound(), 0);
            EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), 0);
            EXPECT_EQ(Tracks(EditorSpur).Frame, 0);
        } else {
            EXPECT_EQ(Figures(0).Frames.UBound(), f.frames - 1);
            for (int k = 0; k < f.frames; ++k) {
                const auto& jetzt = Figures(0).Frames(k).Punkte;
                const auto& alt = vorher.Frames(k).Punkte;
                ASSERT_EQ(jetzt.UBound(), alt.UBound()) << k;
                for (long i = 0; i <= alt.UBound(); ++i) EXPECT_EQ(jetzt(i), alt(i)) << k << ", " << i;
            }
            EXPECT_EQ(Tracks(EditorSpur).Frame, f.frames - 1);
        }
    }
}

} // namespace
