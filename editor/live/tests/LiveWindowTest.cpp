// The live window: key play on the 48 tracks, flash keys, the repeat and held-key latches, the
// bank buttons, the options of the current key, the BPM tap and the option boxes.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/KeyHandlers.h"
#include "editor/live/frmLive.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ev = Modul_Global::SpurEvent;

// Event field for a figure on a live track, with a stride of 19 and an offset of 1: track 0 gives
// 1, track 3 gives 58, track 47 gives 894. Expected events use it so that they can name plain
// track numbers.
int32_t FigurBahn(int spur) { return spur * 19 + 1; }

// Tests press keys on the shared frmLive, by its handlers or through simulated input, and then
// compare what Empfangen returns with the expected track events. The window keeps its latches
// between tests, so both SetUp and TearDown have to bring it to a known state.
class LiveWindow : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        LoadShippedTexts();
        // -1 marks a track with no figure. Without this, a switch-off key would also send stop
        // events for tracks a test never filled.
        for (long t = Tracks.LBound(); t <= Tracks.UBound(); ++t) Tracks(t).Figur = -1;
        frmLive.Show();
        // Loading the window presses and releases the space key, which leaves events in the queue.
        // They are dropped here so that the first Empfangen of a test holds only that test's own
        // events.
        ResetLiveTrackEvents();
    }
    void TearDown() override {
        // These fields belong to the window, not to the tables the base fixture resets. A held key
        // or repeat code left over from one test would make the next one swallow a press or
        // release a key it never pressed.
        frmLive.FokusTxtBPMrate = false;
        frmLive.LiveKeyGedrueckt = 0;
        frmLive.TastenWiderholung = 0;
        frmLive.AktuelleTaste = 32;
        // One tap test leaves the count at 8, while the four-tap tests expect a measurement to end
        // on the fourth tap.
        frmLive.MetronomCount = 4;
        frmLive.BPM_Tab = 0;
        LiveTest::TearDown();
    }
    // Slot bank × 250 + key: plays on the given tracks, the switch-off and flash flags as given.
    static LiveKeySlot& Belegen(long slot, std::initializer_list<int> spuren, bool abschalten, bool flash) {
        // The reference points into the live table, so callers can set further values of the slot
        // after the call, such as the BPM divider at index 56.
        LiveKeySlot& s = LiveKeys.Slots(slot);
        s.fill(0);
        for (int t : spuren) s[static_cast<std::size_t>(t)] = -1;
        // Indices 0 to 47 are the tracks, 48 switches off the other tracks and 49 makes a flash
        // key. True is stored as -1, as in Visual Basic.
        s[48] = abschalten ? -1 : 0;
        s[49] = flash ? -1 : 0;
        return s;
    }
    static std::vector<Ev> Empfangen() {
        // Fetching and then clearing means each call returns only the events since the previous
        // call. Tests also call it just to discard events they do not check.
        std::vector<Ev> r = Modul_Global::SpurEventsEmpfangen();
        ResetLiveTrackEvents();
        return r;
    }
};

TEST_F(LiveWindow, LoadedTheWindowShowsTheSpaceKeyWithEveryTrackAndTheDefaultEffects) {
    EXPECT_EQ(frmLive.AktuelleTaste, 32);
    for (int i = 0; i < 48; ++i) EXPECT_TRUE(frmLive.lstAusgabeAuf.Selected(i)) << i;
    const int wahl[6] = {1, 2, 11, 14, 17, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(frmLive.lstEffekt(i).ListCount(), 18);
        EXPECT_EQ(frmLive.lstEffekt(i).ListIndex(), wahl[i]) << i;
    }
    EXPECT_EQ(frmLive.lstEffekt(0).List(17), MessageTable(Sprache, 880));
    EXPECT_EQ(frmLive.cmdBPM.Caption(), "Tab 4X");
    EXPECT_EQ(frmLive.LiveKeyGedrueckt, 0) << "pressed and released at load";
}

// Bank 2 and key 65 give slot 2 × 250 + 65 = 565. Tracks 3 and 7 start; tracks 5 and 11 hold
// figures 1 and 0 and are stopped; track 9 holds -3 and is left alone.
TEST_F(LiveWindow, AKeyPlaysOnItsTracksAndSwitchesOffOtherFiguresButNotSpecialOnes) {
    Belegen(565, {3, 7}, true, false)[56] = 4;
    KeyFigur(565) = 2;
    Tracks(5).Figur = 1;
    Tracks(9).Figur = -3;
    Tracks(11).Figur = 0;
    LiveBank = 2;
    std::vector<int16_t> teiler;
    // The callback samples the divider in the middle of the press, because LiveTasteAktiv is false
    // again by the time KeyDown returns. The -1 would show that the press was not active, and the
    // single entry expected below shows that the callback ran once.
    harness.AtDoEvents(1, [&] { teiler.push_back(LiveTasteAktiv ? LiveBPMTeiler : -1); });
    frmLive.KeyDown(65);
    // Events come in track order, with starts and stops mixed. A start (143) carries the slot
    // number 565, whereas a stop (127) carries the bare key code 65 without the bank.
    const std::vector<Ev> erwartet = {{FigurBahn(3), 143, 565, 565}, {FigurBahn(5), 127, 65, 65},
                                      {FigurBahn(7), 143, 565, 565}, {FigurBahn(11), 127, 65, 65}};
    EXPECT_EQ(Empfangen(), erwartet);
    EXPECT_EQ(teiler, std::vector<int16_t>{4}) << "the divider is set while the press is dispatched";
    EXPECT_FALSE(LiveTasteAktiv);
    EXPECT_EQ(Tracks(3).Figur, 2);
    EXPECT_EQ(Tracks(7).Figur, 2);
    EXPECT_EQ(Tracks(9).Figur, -3) << "a test picture keeps playing";
    EXPECT_EQ(frmLive.AktuelleTaste, 65);
    EXPECT_EQ(frmLive.LiveKeyGedrueckt, 65);
    EXPECT_EQ(frmLive.picRahmen(65).BackColor(), gfx::RGB(200, 0, 150));
    for (int i = 0; i < 48; ++i) EXPECT_EQ(frmLive.lstAusgabeAuf.Selected(i), i == 3 || i == 7) << i;
    EXPECT_TRUE(frmLive.checkSchalteUnbenutzeSpurenAb.Checked());
    EXPECT_FALSE(frmLive.checkTasteLoesen.Checked());
    EXPECT_TRUE(frmLive.optBPMTeiler(4).Value());
    frmLive.KeyUp(65);
    EXPECT_TRUE(Empfangen().empty()) << "a key that is no flash key plays on";
    EXPECT_EQ(frmLive.picRahmen(65).BackColor(), gfx::RGB(0, 100, 0));
}

TEST_F(LiveWindow, SpaceStopsAll48TracksInAnyBankAndTicksEveryTrack) {
    // Slot 782 has no tracks and no switch-off flag, so the 48 stops come from the space key
    // itself and not from its slot.
    Belegen(32 + 750, {}, false, false);
    LiveBank = 3;
    frmLive.KeyDown(32);
    const std::vector<Ev> e = Empfangen();
    ASSERT_EQ(e.size(), 48u);
    for (int t = 0; t < 48; ++t) EXPECT_EQ(e[static_cast<std::size_t>(t)], (Ev{FigurBahn(t), 127, 32, 32}));
    for (int i = 0; i < 48; ++i) EXPECT_TRUE(frmLive.lstAusgabeAuf.Selected(i)) << i;
    EXPECT_EQ(frmLive.PicTaste.Count(), 48) << "47 figure keys and space";
    EXPECT_EQ(frmLive.picRahmen(32).BackColor(), gfx::RGB(200, 0, 150));
}

TEST_F(LiveWindow, AFlashKeyStopsExactlyItsTracksOnReleaseAndStaysCurrent) {
    Belegen(66, {1, 40}, false, true);
    KeyFigur(66) = 1;
    // Track 2 plays a figure but is not in the slot. It must get no stop on release, which covers
    // only the key's tracks 1 and 40.
    Tracks(2).Figur = 1;
    frmLive.KeyDown(66);
    Empfangen();
    frmLive.KeyUp(66);
    // The stops on release carry 32, the code of the space key, and not the released key's 66.
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{FigurBahn(1), 127, 32, 32}, {FigurBahn(40), 127, 32, 32}}));
    EXPECT_EQ(frmLive.AktuelleTaste, 66);
    EXPECT_EQ(frmLive.picRahmen(66).BackColor(), gfx::RGB(0, 100, 0));
    EXPECT_TRUE(frmLive.checkTasteLoesen.Checked());
}

TEST_F(LiveWindow, RepeatsAndTheBpmTextPlayNothingAndANewKeyReleasesTheHeldOneFirst) {
    Belegen(65, {1}, false, true);
    Belegen(66, {2}, false, false);
    frmLive.KeyDown(65);
    EXPECT_EQ(Empfangen().size(), 1u);
    frmLive.KeyDown(65);
    EXPECT_TRUE(Empfangen().empty()) << "key repeat";
    // A is still held here. Its flash tracks have to be released first, otherwise track 1 would
    // play on, since A's later KeyUp no longer matches the held key.
    frmLive.KeyDown(66);
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{FigurBahn(1), 127, 32, 32}, {FigurBahn(2), 143, 66, 66}}))
        << "A's flash tracks stop before B plays";
    EXPECT_EQ(frmLive.picRahmen(65).BackColor(), frmLive.PicTaste(65).BackColor()) << "A is no longer framed";
    frmLive.KeyUp(65);
    EXPECT_TRUE(Empfangen().empty()) << "A's own release comes too late";
    frmLive.KeyUp(66);
    // Keys typed into the BPM text belong to it.
    rt::input::Focus(frmLive.txtBPMRate);
    EXPECT_TRUE(frmLive.FokusTxtBPMrate);
    rt::input::KeyDown(frmLive, 65);
    rt::input::KeyUp(frmLive, 65);
    EXPECT_TRUE(Empfangen().empty());
    EXPECT_EQ(frmLive.AktuelleTaste, 66);
    rt::input::Focus(frmLive.PicTaste(32));
    EXPECT_FALSE(frmLive.FokusTxtBPMrate);
    frmLive.KeyDown(27);
    frmLive.KeyDown(13);
    EXPECT_TRUE(Empfangen().empty()) << "keys outside the live keyboard";
    // The repeat latch takes the code of a key even when that key plays nothing.
    EXPECT_EQ(frmLive.TastenWiderholung, 13);
}

TEST_F(LiveWindow, WhileTheTimelineRecordsTheKeyGoesToTheGlobalHandler) {
    // The array is enlarged only when it is too short, so that index 2 exists before it is armed.
    if (RecordSpuren.UBound() < kLetzteTimelineSpur) RecordSpuren.ReDim(0, kLetzteTimelineSpur);
    RecordSpuren(2) = true;
    TimelineAufnahmeAktiv = true;
    TasteLoesenIgnorieren = true;
    Belegen(65, {0}, false, false);
    frmSequenzer.Show();
    frmLive.KeyDown(65);
    // The fixture starts the list with upper bound 0, so the first recorded event lands at index
    // 1. The assertion stops the test before that index is read if nothing was recorded.
    ASSERT_EQ(AufnahmeEvents.UBound(), 1) << "recorded";
    EXPECT_EQ(AufnahmeEvents(1).Taste, 65);
    EXPECT_EQ(AufnahmeEvents(1).Spur, 2);
    // The first field is the armed timeline track 2 itself, not FigurBahn(2), which would be 39.
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{2, 143, 65, 1}}));
    EXPECT_EQ(frmLive.AktuelleTaste, 32) << "the live window's state does not change";
    EXPECT_EQ(frmLive.LiveKeyGedrueckt, 0);
    TimelineAufnahmeAktiv = false;
}

// The bank is the key code minus 111, so 114 selects bank 3 and 121 bank 10. Choosing the active
// bank again returns to bank 0, while another key switches directly, as from 3 to 5.
TEST_F(LiveWindow, FKeysToggleTheirBankForTheWholeProgramAndF10KeepsTheFocusOnSpace) {
    struct Fall {
        int taste, bank;
    } const folge[] = {{114, 3}, {114, 0}, {114, 3}, {116, 5}, {121, 10}, {121, 0}};
    for (const Fall& f : folge) {
        rt::input::MouseDown(frmLive.checkStrAltContr(f.taste), rt::vbLeftButton, 0, 10, 10);
        rt::input::MouseUp(frmLive.checkStrAltContr(f.taste), rt::vbLeftButton, 0, 10, 10);
        EXPECT_EQ(LiveBank, f.bank) << f.taste;
        EXPECT_EQ(FTastenBank, f.bank);
        for (int j = 112; j <= 123; ++j)
            EXPECT_EQ(frmLive.checkStrAltContr(j).Value(), f.bank > 0 && j == f.bank + 111 ? 1 : 0) << j;
    }
    frmLive.KeyDown(121);
    frmLive.KeyUp(121);
    EXPECT_EQ(LiveBank, 10);
    // Windows uses F10 to activate the menu bar, so this key could take the focus away from the
    // live keyboard.
    EXPECT_EQ(frmLive.ActiveControl(), &frmLive.PicTaste(32));
    EXPECT_EQ(frmSequenzer.lblFTaste.Caption(), "F-10");
    EXPECT_TRUE(Empfangen().empty());
}

TEST_F(LiveWindow, TheOptionsShowTheShowNameTheKeyLabelAndTheDividerChoice) {
    // No name: the warning blinks and the show cannot be saved.
    frmLive.Refresh_Optionen(frmLive.AktuelleTaste, LiveBank);
    EXPECT_EQ(frmLive.lblShowname.Caption(), MessageTable(Sprache, 1149));
    EXPECT_TRUE(frmLive.NoShow_Warnung.Enabled());
    EXPECT_FALSE(frmLive.cmdLiveShowSpeichern.Enabled());
    EXPECT_FALSE(frmLive.mnuLiveShowspeichern.Enabled());
    LiveKeys.Name = "Abend";
    TastenNamen(70) = "F";
    LiveKeySlot& s = Belegen(70, {0}, false, false);
    s[56] = 7;
    // The bounds are inclusive: (0, 0) holds one frame and (0, 2) holds three.
    Figures(1).Frames.ReDim(0, 0);
    Figures(2).Frames.ReDim(0, 2);
    struct Fall {
        const char* name;
        int figur, art;
        bool teilerFrei;
    } const faelle[] = {
        {"a one-frame figure", 1, 0, false},
        {"a figure of three frames", 2, 0, true},
        {"a show part", 2, 1, false},
        {"no entry: the working figure's single frame", 0, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        KeyFigur(70) = static_cast<int16_t>(f.figur);
        // The kind of entry 2 is written in every case, so the show part's value 1 does not carry
        // over into the next one.
        EintragsArt(2) = static_cast<int16_t>(f.art);
        frmLive.KeyDown(70);
        frmLive.KeyUp(70);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(frmLive.optBPMTeiler(i).Enabled(), f.teilerFrei) << i;
        EXPECT_TRUE(frmLive.optBPMTeiler(7).Value()) << "the slot's divider is shown either way";
    }
    EXPECT_EQ(frmLive.lblShowname.Caption(), "Abend");
    EXPECT_FALSE(frmLive.NoShow_Warnung.Enabled());
    EXPECT_TRUE(frmLive.cmdLiveShowSpeichern.Enabled());
    EXPECT_EQ(frmLive.frmTastenOptionen.Caption(), MessageTable(Sprache, 945) + " \"F\"");
    EXPECT_FALSE(OptionenRefreshLaeuft);
}

TEST_F(LiveWindow, TheFlashBoxChangesOnlyTheFlashFlagOfTheCurrentKeyInTheCurrentBank) {
    rt::input::MouseDown(frmLive.checkStrAltContr(114), rt::vbLeftButton, 0, 1, 1);
    rt::input::MouseUp(frmLive.checkStrAltContr(114), rt::vbLeftButton, 0, 1, 1);
    Belegen(3 * 250 + 65, {4}, true, false);
    frmLive.KeyDown(65);
    frmLive.KeyUp(65);
    const vb::VBArray<LiveKeySlot> vorher = LiveKeys.Slots;
    rt::input::Click(frmLive.checkTasteLoesen);
    for (long k = vorher.LBound(); k <= vorher.UBound(); ++k)
        for (std::size_t i = 0; i < kLiveKeySlotWerte; ++i) {
            // 815 is bank 3 × 250 + key 65, and index 49 is the flash flag. Every other value in
            // the table must equal the snapshot taken before the click.
            const int16_t erwartet = k == 815 && i == 49 ? -1 : vorher(k)[i];
            ASSERT_EQ(LiveKeys.Slots(k)[i], erwartet) << "slot " << k << " index " << i;
        }
    rt::input::Click(frmLive.checkTasteLoesen);
    EXPECT_EQ(LiveKeys.Slots(815)[49], 0);
}

// ---- BPM tap ------------------------------------------------------------------------------------

class LiveBpm : public LiveWindow {
protected:
    // Taps at the given times (ms from now); the captions after each tap.
    std::vector<std::string> Tippen(std::initializer_list<double> zeiten) {
        std::vector<std::string> titel;
        double jetzt = 0;
        for (double t : zeiten) {
            // The times count from the start of the call, so only the difference is run: {0, 600,
            // 1300} waits 0, 600 and 700 ms.
            harness.RunFor(t - jetzt);
            jetzt = t;
            rt::input::Click(frmLive.cmdBPM);
            titel.push_back(frmLive.cmdBPM.Caption());
        }
        return titel;
    }
};

TEST_F(LiveBpm, FourTapsSetTheTempoAndTheCaptionCountsTheTapsToCome) {
    // Four taps span three intervals: 1500 ms / 3 = 500 ms, and 60000 / 500 = 120. The fourth tap
    // ends the measurement, so the caption goes back to the full count.
    EXPECT_EQ(Tippen({0, 500, 1000, 1500}), (std::vector<std::string>{"Tab 3X", "Tab 2X", "Tab 1X", "Tab 4X"}));
    EXPECT_EQ(frmLive.txtBPMRate.Text(), "120");
    Tippen({0, 600, 1300, 1900});
    // The tempo comes from the whole span: 1900 ms / 3 = 633.3 ms gives 94.7. Averaging the tempos
    // of the single intervals would give 95.2.
    EXPECT_EQ(frmLive.txtBPMRate.Text(), "94.7");
    vb::SetDecimalSeparator(',');
    Tippen({0, 600, 1300, 1900});
    EXPECT_EQ(frmLive.txtBPMRate.Text(), "94,7");
}

TEST_F(LiveBpm, FourSecondsWithoutATapRestartTheMeasurement) {
    Tippen({0, 500});
    // The limit counts from the last tap: after 3900 ms the measurement is still open, and after
    // 4100 ms it has been dropped.
    harness.RunFor(3900);
    EXPECT_EQ(frmLive.cmdBPM.Caption(), "Tab 2X");
    harness.RunFor(200);
    EXPECT_EQ(frmLive.cmdBPM.Caption(), "Tab 4X");
    EXPECT_EQ(frmLive.BPM_Tab, 0);
    EXPECT_EQ(Tippen({0, 1000, 2000, 3000}).back(), "Tab 4X");
    EXPECT_EQ(frmLive.txtBPMRate.Text(), "60");
}

TEST_F(LiveBpm, ARightClickSetsTheTapCountToAWholeNumberTheTableHolds) {
    struct Fall {
        std::string antwort;
        int anzahl;
    } const faelle[] = {{"8", 8}, {"1", 8}, {"33", 8}, {"32", 32}, {"2", 2}, {"zwei", 2}, {"-4", 2}, {"", 2}, {" 3 ", 3}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("answer '" + f.antwort + "'");
        // The empty answer stands for cancelling the dialog.
        if (f.antwort.empty())
            rt::Dialogs::respond(rt::Answer::Cancel(), "How many beats");
        else
            rt::Dialogs::respond(rt::Answer::Text(f.antwort), "How many beats");
        rt::input::MouseDown(frmLive.cmdBPM, rt::vbRightButton, 0, 10, 10);
        rt::input::MouseUp(frmLive.cmdBPM, rt::vbRightButton, 0, 10, 10);
        EXPECT_EQ(frmLive.MetronomCount, f.anzahl);
        EXPECT_EQ(frmLive.cmdBPM.Caption(), "Tab " + std::to_string(f.anzahl) + "X");
    }
    frmLive.MetronomCount = 8;
    // Eight taps span seven intervals, so 3500 ms / 7 = 500 ms again gives 120.
    std::vector<std::string> titel = Tippen({0, 500, 1000, 1500, 2000, 2500, 3000, 3500});
    EXPECT_EQ(titel.front(), "Tab 7X");
    EXPECT_EQ(titel[3], "Tab 4X") << "four taps do not end a measurement of eight";
    EXPECT_EQ(titel.back(), "Tab 8X");
    EXPECT_EQ(frmLive.txtBPMRate.Text(), "120");
}

TEST_F(LiveBpm, TapsWithoutTimeBetweenThemKeepTheTempo) {
    frmLive.txtBPMRate.SetText("133");
    // With the clock standing still all four taps get the same time. The span is zero and yields
    // no tempo, so the 133 must stay, yet the measurement still ends and the caption returns to
    // 4X.
    harness.Clock().SetStep(0);
    for (int i = 0; i < 4; ++i) frmLive.cmdBPM_Click();
    harness.Clock().SetStep(10'000);
    EXPECT_EQ(frmLive.txtBPMRate.Text(), "133");
    EXPECT_EQ(frmLive.cmdBPM.Caption(), "Tab 4X");
}

} // namespace
