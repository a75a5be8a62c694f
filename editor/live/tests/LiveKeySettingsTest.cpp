// The live window's key settings panel: effect values on the key's tracks, the three global
// sliders, the track list, the BPM divider, the DMX range and MIDI note with their take-over
// and the strips that show a bank's mapping.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Ev = Modul_Global::SpurEvent;

// 49 is the character code of "1". It serves both as the index into LiveKeys.Slots and as the
// value that the DMX and MIDI tables hold for this key.
constexpr int kTaste = 49;

// Fixture that gives each test the same starting state. The form and the settings are globals that
// outlive a test, so SetUp fixes what the tests depend on and TearDown puts back what they change.
class LiveKeySettings : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        LoadShippedTexts();
        for (long t = Tracks.LBound(); t <= Tracks.UBound(); ++t) Tracks(t).Figur = -1;
        frmLive.Show();
        // Key "1" of bank 0 is the current key and plays on tracks 0 and 2.
        LiveKeySlot& s = LiveKeys.Slots(kTaste);
        // Clears the whole slot, not just the tracks: 0 to 47 are the track flags, 50 to 55 the
        // effects chosen in the six lists and 56 the BPM divider. A set track flag is -1.
        s.fill(0);
        s[0] = s[2] = -1;
        frmLive.AktuelleTaste = kTaste;
        // While this flag is set, the panel's handlers treat a change as a reload and don't write
        // it to the key, so it has to be off before a test operates the controls.
        OptionenRefreshLaeuft = false;
        formOptionen.checkIgnoreGroeße.SetValue(rt::vbUnchecked);
        // Comes after Show and the key setup so that a test counts only the events it causes
        // itself.
        ResetLiveTrackEvents();
        rt::Dialogs::ResetResponder();
    }
    void TearDown() override {
        formOptionen.checkIgnoreGroeße.SetValue(rt::vbUnchecked);
        frmLive.AktuelleTaste = 32;
        frmLive.LiveKeyGedrueckt = 0;
        OptionenRefreshLaeuft = false;
        LiveTest::TearDown();
    }
    // Returns the events since the last call and clears them, so a second call checks only what
    // happened in between. The copy has to be taken before the reset.
    static std::vector<Ev> Empfangen() {
        std::vector<Ev> r = Modul_Global::SpurEventsEmpfangen();
        ResetLiveTrackEvents();
        return r;
    }
    // Whether the knob covers the slider's middle column at value y (screen layer).
    static bool KnopfBei(rt::PictureBox& p, double y) {
        // Column 15 is black or yellow where the bare slider shows, so any other colour counts as
        // the knob. Tests clear the picture first where a knob from an earlier drawing could give
        // a false hit.
        const int32_t c = p.Point(15, y);
        return c != gfx::RGB(0, 0, 0) && c != gfx::RGB(255, 255, 0);
    }
};

// Effects 3, 16, 17 and 18 expect a split scale: 0 to 126 falls from 64 to 1, then 127 jumps to
// 128 and falls back to 64 at 255. The other effects expect half the slider value without its
// fraction, so 201 gives 100 and 255 gives 127. Effect 20 writes three lanes at once.
TEST_F(LiveKeySettings, EffectValuesReachEveryTrackOfTheKeyOnTheirLanes) {
    struct Fall {
        int effekt, wert;
        std::vector<int> positionen;
        double gesendet;
    };
    // Each row holds the effect, the slider value, the lanes within a track and the value sent.
    // The rows sit on the ends of the scale and on both sides of the jump between 126 and 127.
    const Fall faelle[] = {
        {3, 0, {3}, 64},    {3, 126, {3}, 1},   {3, 127, {3}, 128}, {3, 255, {3}, 64},  {3, 200, {3}, 91},  {16, 0, {16}, 64},
        {17, 126, {17}, 1}, {18, 127, {18}, 128}, {16, 255, {16}, 64}, {4, 200, {4}, 100}, {4, 255, {4}, 127},
        {15, 1, {15}, 0},   {2, 201, {2}, 100}, {20, 200, {6, 7, 8}, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("effect " + std::to_string(f.effekt) + " at " + std::to_string(f.wert));
        frmLive.StelleEffektEin(static_cast<int16_t>(f.effekt), static_cast<int16_t>(f.wert));
        std::vector<Ev> erwartet;
        // Each track owns 19 consecutive lanes, so lane 4 of track 2 is 2 * 19 + 4 = 42. The
        // comparison is ordered: track 0 with all its lanes comes before track 2.
        for (int spur : {0, 2})
            for (int p : f.positionen) erwartet.push_back({spur * 19 + p, 175, 1, f.gesendet});
        EXPECT_EQ(Empfangen(), erwartet);
    }
    // A dialog would mean that one of these effects was taken for an unknown one.
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(LiveKeySettings, IgnoringTheSizeSilencesTheSizeLikeEffectsOnly) {
    formOptionen.checkIgnoreGroeße.SetValue(rt::vbChecked);
    // Effect 2 does send when the box is unchecked, as the test above shows, so the silence here
    // comes from the checkbox alone.
    for (int e : {2, 5, 9, 10, 11, 12, 14}) {
        frmLive.StelleEffektEin(static_cast<int16_t>(e), 200);
        EXPECT_TRUE(Empfangen().empty()) << e;
    }
    // Effect 4 is the counter-check: with the box still checked, 200 goes out as 100 on lane 4 of
    // track 0 and on lane 42, which is lane 4 of track 2.
    frmLive.StelleEffektEin(4, 200);
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{4, 175, 1, 100}, {42, 175, 1, 100}}));
}

TEST_F(LiveKeySettings, AnUnknownEffectShowsOneBoxPerTrackAfterTheKnobsMoved) {
    const std::string text = "Fehler # fehler in formLive sub StelleEffektEin";
    // These numbers lie below, between and above the effects that send. The key plays on two
    // tracks, so two answers are queued before each call and two boxes are expected.
    for (int e : {19, 1, 21}) {
        SCOPED_TRACE(e);
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::vbOK, text);
        rt::Dialogs::respond(rt::vbOK, text);
        frmLive.StelleEffektEin(static_cast<int16_t>(e), 100);
        EXPECT_EQ(rt::Dialogs::Shown().size(), 2u);
        EXPECT_TRUE(Empfangen().empty());
    }
    // 19 moves the knobs of the lists on entry 17 (19 - 2) before the boxes come.
    frmLive.lstEffekt(1).SetListIndex(17);
    // Wipes the knob that is already drawn, so that the one found afterwards must come from the
    // call with effect 19.
    frmLive.PicEffekt(1).Cls();
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::vbOK, text);
    rt::Dialogs::respond(rt::vbOK, text);
    frmLive.StelleEffektEin(19, 100);
    EXPECT_TRUE(KnopfBei(frmLive.PicEffekt(1), 100));
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u);
}

TEST_F(LiveKeySettings, TwoListsOnOneEffectMoveBothKnobsAndAKeyWithoutTracksOnlyRedraws) {
    frmLive.lstEffekt(0).SetListIndex(5);  // effect 7
    frmLive.lstEffekt(3).SetListIndex(5);
    // Entry 6 stands for effect 8, since an entry is the effect number less 2. This list is the
    // one whose knob must stay where it is.
    frmLive.lstEffekt(1).SetListIndex(6);
    // Done after the lists are set, because choosing an entry writes into the key. With every
    // track flag at 0 the call has nobody to send to, yet the knobs still have to move.
    LiveKeys.Slots(kTaste).fill(0);
    for (int i = 0; i < 6; ++i) frmLive.PicEffekt(i).Cls();
    frmLive.StelleEffektEin(7, 200);
    EXPECT_TRUE(KnopfBei(frmLive.PicEffekt(0), 200));
    EXPECT_TRUE(KnopfBei(frmLive.PicEffekt(3), 200));
    // With 200 in the middle the knob covers about 155 to 245, so 120 must show the bare slider.
    EXPECT_FALSE(KnopfBei(frmLive.PicEffekt(0), 120)) << "the knob is 90 high around the value";
    EXPECT_FALSE(KnopfBei(frmLive.PicEffekt(1), 200));
    EXPECT_TRUE(Empfangen().empty());
    // The slider under the mouse: a left drag sends the list's effect, entry 17 the three RGB lanes.
    LiveKeys.Slots(kTaste)[1] = -1;
    // Entry 17 breaks the rule of entry plus 2: a drag on it sends lanes 6, 7 and 8, as effect 20
    // does, and not the unknown effect 19.
    frmLive.lstEffekt(2).SetListIndex(17);
    frmLive.PicEffekt.MouseMove(2, 1, 0, 10, 400.f);
    // The drag at 400 is pinned to 255 and halved to 127. Track 1 starts at lane 19, which makes
    // lanes 6 to 8 the numbers 25 to 27.
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{25, 175, 1, 127}, {26, 175, 1, 127}, {27, 175, 1, 127}}));
    // The six lists are stored from index 50 on, so list 2 lands at 52.
    EXPECT_EQ(LiveKeys.Slots(kTaste)[52], 17) << "the list's choice is stored in the key";
    frmLive.PicEffekt.MouseDown(2, 2, 0, 10, 100.f);
    EXPECT_TRUE(Empfangen().empty()) << "the right button does nothing";
}

TEST_F(LiveKeySettings, TheGlobalSlidersPinTheirValuesAndCaptionThem) {
    struct Fall {
        rt::PictureBox* regler;
        int knopf;
        float y;
        int wert;  // Masterhelligkeit, AnimationSpeed × 255 or the angle
    };
    // Positions outside the slider are pinned to its ends, 255 for the first two sliders and 360
    // for the angle. Halves round to the even number: 128.5 becomes 128 while 129.5 becomes 130.
    const Fall faelle[] = {
        {&frmLive.PicMaster, 1, 290.f, 255},         {&frmLive.PicMaster, 1, -40.f, 0},
        {&frmLive.PicMaster, 1, 128.4f, 128},        {&frmLive.PicMaster, 1, 128.5f, 128},
        {&frmLive.PicMaster, 1, 129.5f, 130},        {&frmLive.picAnimationSpeed, 1, 300.f, 255},
        {&frmLive.picAnimationSpeed, 1, -1.f, 0},    {&frmLive.picHSV, 1, 420.f, 360},
        {&frmLive.picHSV, 1, -50.f, 0},              {&frmLive.picHSV, 1, 90.f, 90},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.regler->Name() + " at " + std::to_string(f.y));
        // All three values start from 77, which no row expects, so a slider that writes to a
        // neighbour's value or doesn't write at all is noticed.
        Masterhelligkeit = 77;
        AnimationSpeed = 77 / 255.0;
        LiveShowHSVWinkel = 77;
        f.regler->MouseDown(f.knopf, 0, 10, f.y);
        EXPECT_EQ(Masterhelligkeit, f.regler == &frmLive.PicMaster ? f.wert : 77);
        EXPECT_DOUBLE_EQ(AnimationSpeed, (f.regler == &frmLive.picAnimationSpeed ? f.wert : 77) / 255.0);
        EXPECT_EQ(LiveShowHSVWinkel, f.regler == &frmLive.picHSV ? f.wert : 77);
        // A right-button drag changes nothing.
        f.regler->MouseMove(2, 0, 10, 200.f);
        EXPECT_EQ(Masterhelligkeit, f.regler == &frmLive.PicMaster ? f.wert : 77);
    }
    frmLive.StelleMasterhelligkeitEin(128);
    // 128 of 255 is 50.2 percent and is shown without the fraction.
    EXPECT_EQ(frmLive.Label2.Caption(), "Master 50 %");
    EXPECT_TRUE(KnopfBei(frmLive.PicMaster, 128));
    EXPECT_FALSE(KnopfBei(frmLive.PicMaster, 230));
    frmLive.StelleAnimationSpeedEin(255);
    EXPECT_EQ(AnimationSpeed, 1.0);
    EXPECT_EQ(frmLive.Label3.Caption(), "Anim. Speed 100 %");
    frmLive.stelleLiveShowHSVWinkelEin(300);
    EXPECT_EQ(frmLive.lblHSV.Caption(), "Color Shift    300\xB0");
    EXPECT_TRUE(KnopfBei(frmLive.picHSV, 300));
    EXPECT_TRUE(KnopfBei(frmLive.picHSV, 360)) << "the colour-shift knob reaches 64 above the angle";
}

TEST_F(LiveKeySettings, TrackListAndDividerWriteTheKeyButNotWhileThePanelReloads) {
    // Empties the list on screen while the key keeps tracks 0 and 2. The selections that follow
    // are then real changes that go through the handler.
    OptionenRefreshLaeuft = true;
    for (int i = 0; i < 48; ++i) frmLive.lstAusgabeAuf.SetSelected(i, false);
    OptionenRefreshLaeuft = false;
    frmLive.lstAusgabeAuf.SetSelected(0, true);
    frmLive.lstAusgabeAuf.SetSelected(2, false);
    frmLive.lstAusgabeAuf.SetSelected(47, true);
    // Moves the focus off the space bar's key first, so that finding it there later proves that
    // the track list handed it back.
    frmLive.PicTaste(65).SetFocus();
    frmLive.lstAusgabeAuf.SetSelected(5, true);
    // A reference into the table, so the checks further down see later writes without fetching the
    // slot again.
    const LiveKeySlot& s = LiveKeys.Slots(kTaste);
    // Track 2 was taken out, 5 and 47 were added and 0 stayed. Index 47 is the last track flag; 48
    // already has another meaning.
    for (int i = 0; i < 48; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)], i == 0 || i == 5 || i == 47 ? -1 : 0) << i;
    EXPECT_EQ(frmLive.ActiveControl(), &frmLive.PicTaste(32));

    ResetLiveTrackEvents();
    // With the flag set, neither the divider nor the track list may write to the key or send
    // anything.
    OptionenRefreshLaeuft = true;
    frmLive.optBPMTeiler(7).SetValue(true);
    frmLive.lstAusgabeAuf.SetSelected(9, true);
    EXPECT_EQ(s[56], 0);
    EXPECT_EQ(s[9], 0);
    EXPECT_TRUE(Empfangen().empty());
    OptionenRefreshLaeuft = false;
    frmLive.optBPMTeiler(3).SetValue(true);
    EXPECT_EQ(s[56], 3);
    const std::vector<Ev> e = Empfangen();
    // Has to stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(e.empty()) << "the key restarts";
    EXPECT_EQ(e.front(), (Ev{1, 143, kTaste, kTaste}));
    EXPECT_EQ(frmLive.LiveKeyGedrueckt, 0) << "and is released again";
}

// The two bars push each other: a start above the stop takes the stop along, and a stop below the
// start takes the start along. One change can therefore run both handlers and redraw more than
// once, so only the drawing after the last clear counts.
TEST_F(LiveKeySettings, AStopBelowTheStartPullsTheStartDownAndOneBoxShows) {
    frmLive.scrDMXStartValue.SetValue(40);
    EXPECT_EQ(frmLive.scrDMXEndValue.Value(), 40) << "the stop follows a start above it";
    // Switched on only now, so that the log leaves out the drawing caused by the first move.
    frmLive.picDMX.SetDrawLog(true);
    frmLive.scrDMXEndValue.SetValue(30);
    EXPECT_EQ(frmLive.scrDMXStartValue.Value(), 30);
    EXPECT_EQ(frmLive.lblDMXStartValue.Caption(), "30");
    EXPECT_EQ(frmLive.lblDMXEndValue.Caption(), "30");
    const auto& log = frmLive.picDMX.DrawLog();
    std::size_t letztesCls = 0;
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].call == "Cls") letztesCls = i;
    // The two entries are the clear itself and one box. An empty log fails here as well, before
    // back() is used.
    ASSERT_EQ(log.size() - letztesCls, 2u) << "one box after the last clear";
    // Start and stop are both 30, and the box for a single value is one unit wide, from 30 to 31.
    EXPECT_EQ(log.back().x1, 30);
    EXPECT_EQ(log.back().x2, 31);
    EXPECT_EQ(log.back().color, gfx::RGB(255, 200, 0));
    frmLive.picDMX.SetDrawLog(false);
}

class LiveTakeOver : public LiveKeySettings {
protected:
    // Joins the keys assigned to the DMX values von to bis, both included, into one text. A single
    // comparison then covers a whole range together with its neighbours, and a failure shows which
    // value differs.
    static std::string Zeile(int bank, long von, long bis) {
        std::string s;
        for (long v = von; v <= bis; ++v) s += std::to_string(Dmx2Tasten(bank, v)) + (v < bis ? "," : "");
        return s;
    }
};

TEST_F(LiveTakeOver, DmxTakesTheRangeFromStartToStopAndAlwaysRedrawsAndSaves) {
    const std::string ordner = Root() + "/show";
    std::filesystem::create_directories(ordner);
    frmHaupt.lstDir.SetPath(ordner);
    // Puts the real save routine behind the button, so that taking over leaves files on disk that
    // the test can look for.
    frmHaupt.cmdSaveKeyList.Click = [] { frmHaupt.cmdSaveKeyList_Click(); };
    // A bank other than 0 shows that the assignment goes to the current bank; bank 0 is checked to
    // be still empty.
    LiveBank = 3;
    OptionenRefreshLaeuft = true;  // set the bars without their handlers
    frmLive.scrDMXStartValue.SetValue(20);
    frmLive.scrDMXEndValue.SetValue(30);
    OptionenRefreshLaeuft = false;
    frmLive.AktuelleTaste = kTaste;
    frmLive.cmdUebernehmen.Click();
    // Covers one value more on each side: 19 and 31 stay 0 and the eleven values 20 to 30 get the
    // key, so both ends belong to the range.
    EXPECT_EQ(Zeile(3, 19, 31), "0,49,49,49,49,49,49,49,49,49,49,49,0");
    EXPECT_EQ(Zeile(0, 20, 30), "0,0,0,0,0,0,0,0,0,0,0") << "only the current bank";
    for (const char* datei : {"Key.ord", "DMX2Tasten.Mapping", "Midi2Tasten.Mapping"}) {
        EXPECT_TRUE(std::filesystem::exists(ordner + "/" + datei)) << datei;
        // Removed so that the second take-over has to write the files anew to pass the same check.
        std::filesystem::remove(ordner + "/" + datei);
    }
    // Start above stop: nothing assigned, yet the strip is drawn and the files written.
    OptionenRefreshLaeuft = true;
    frmLive.scrDMXEndValue.SetValue(20);
    frmLive.scrDMXStartValue.SetValue(60);
    OptionenRefreshLaeuft = false;
    // A different key from the first round, so that any value assigned by mistake would show up as
    // 65 among the existing 49s.
    frmLive.AktuelleTaste = 65;
    frmLive.picDMX.SetDrawLog(true);
    frmLive.cmdUebernehmen.Click();
    EXPECT_EQ(Zeile(3, 19, 61).find("65"), std::string::npos);
    EXPECT_EQ(frmLive.picDMX.DrawLog().size(), 256u) << "a clear and the values 1 to 255";
    frmLive.picDMX.SetDrawLog(false);
    for (const char* datei : {"Key.ord", "DMX2Tasten.Mapping", "Midi2Tasten.Mapping"})
        EXPECT_TRUE(std::filesystem::exists(ordner + "/" + datei)) << datei;
    EXPECT_FALSE(frmLive.cmdUebernehmenBesetzt);
    // The bank is a global, and the tests that follow work on bank 0.
    LiveBank = 0;
}

TEST_F(LiveTakeOver, MidiNoteZeroIsSetButNeverShownAndTheHighestNoteOfTheKeyIs) {
    OptionenRefreshLaeuft = true;
    frmLive.scrMidiValue.SetValue(0);
    OptionenRefreshLaeuft = false;
    frmLive.picMidi.SetDrawLog(true);
    frmLive.cmdUebernehmenMidi_Click();
    EXPECT_EQ(Midi2Tasten(0, 0), kTaste);
    EXPECT_EQ(keyListeGespeichert, 1);
    const auto& log = frmLive.picMidi.DrawLog();
    // One clear plus the 127 notes from 1 to 127. Entry i of the log is then note i, which the
    // loop checks by its left edge.
    ASSERT_EQ(log.size(), 128u);
    for (std::size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i].x1, static_cast<double>(i)) << "note 0 is not drawn";
    frmLive.picMidi.SetDrawLog(false);

    Midi2Tasten(0, 70) = kTaste;
    Midi2Tasten(0, 90) = kTaste;
    // Moves the bar away from 90 beforehand, so that the value found afterwards comes from the
    // reload. Notes 0, 70 and 90 all carry the key and the highest one is shown.
    frmLive.scrMidiValue.SetValue(5);
    frmLive.Refresh_Optionen(kTaste, 0);
    EXPECT_EQ(frmLive.scrMidiValue.Value(), 90);
    EXPECT_EQ(frmLive.lblMidiValue.Caption(), "90");
    // Leaves note 0 as the key's only note. The reload finds nothing to show, and the bar keeps
    // the 5 set here.
    Midi2Tasten(0, 70) = Midi2Tasten(0, 90) = 0;
    frmLive.scrMidiValue.SetValue(5);
    frmLive.Refresh_Optionen(kTaste, 0);
    EXPECT_EQ(frmLive.scrMidiValue.Value(), 5) << "note 0 alone shows nothing";
}

TEST_F(LiveTakeOver, TheReloadShowsTheLastRunOfTheKeyAndTheStripFollowsTheShadeRule) {
    // 0 key 50, 1 … 9 free, 10 … 12 the key, 13 … 20 key 50, 21 … 39 key 51, 40 … 45 the key,
    // 46 … 47 key 51, 48 … 255 free.
    for (long v = 0; v <= 255; ++v) Dmx2Tasten(0, v) = 0;
    // Value 0 gets a key as well but lies outside the strip, so the change from 0 to 1 must not
    // count as a flip.
    Dmx2Tasten(0, 0) = 50;
    const struct {
        int von, bis, taste;
    } laeufe[] = {{10, 12, kTaste}, {13, 20, 50}, {21, 39, 51}, {40, 45, kTaste}, {46, 47, 51}};
    for (const auto& l : laeufe)
        for (int v = l.von; v <= l.bis; ++v) Dmx2Tasten(0, v) = static_cast<uint8_t>(l.taste);
    frmLive.Refresh_Optionen(kTaste, 0);
    // The key has two runs, 10 to 12 and 40 to 45. The bars can show only one range, and the later
    // run wins.
    EXPECT_EQ(frmLive.scrDMXStartValue.Value(), 40);
    EXPECT_EQ(frmLive.scrDMXEndValue.Value(), 45);
    EXPECT_EQ(frmLive.lblDMXStartValue.Caption(), "40");
    EXPECT_EQ(frmLive.lblDMXEndValue.Caption(), "45");
    const int32_t blau = gfx::RGB(0, 0, 255), gruen = gfx::RGB(0, 255, 0), gelb = gfx::RGB(255, 255, 0),
                  magenta = gfx::RGB(255, 0, 255);
    // The shade starts at 1 and flips where the key changes: at 1, 10, 13, 21, 40, 46 and 48.
    const struct {
        int wert;
        // The current key is blue in either shade. Counting the runs from 1, other keys are
        // magenta on odd runs and yellow on even ones: 13 starts the third run, 21 the fourth and
        // 46 the sixth, so key 51 is yellow both times. The free runs tested, the first and the
        // seventh, are green.
        int32_t farbe;
    } pixel[] = {{1, gruen}, {9, gruen}, {11, blau}, {15, magenta}, {30, gelb}, {42, blau}, {46, gelb},
                 {47, gelb}, {100, gruen}, {253, gruen}};
    // Each value is one unit wide, so adding 0.5 samples the middle of its box and not the border
    // to the next one.
    for (const auto& p : pixel) EXPECT_EQ(frmLive.picDMX.Point(p.wert + 0.5, 0.5), p.farbe) << p.wert;
}

} // namespace
