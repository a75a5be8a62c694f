// The live window's captions in both languages (menus, frames, buttons, the track list, the
// effect lists, the lane names) and its colours by role after a skin change.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/frmLive.h"
#include "editor/options/OptionsLock.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/KeyNames.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the global live window through its two refresh calls, Beschrifte for texts and
// SkinnAktualisieren for colours, and reads the results back from the controls. Both calls take
// their input from globals such as Sprache, SpurNamen, TastenNamen and SkinnFarben, so a test sets
// these first, makes the call and then compares. The fixture copies those globals before a test
// and puts them back afterwards, which lets tests overwrite or even erase them. Two tables, one of
// captions and one of coloured controls, feed the broad sweeps, while the other tests follow
// single keys, failing statements and the blinking show name.
class LiveCaptions : public livetest::LiveTest {
protected:
    // The copies are taken after LoadShippedTexts and before the key names are touched, so
    // TearDown returns to the state that call leaves. The window is shown last, once texts and key
    // names are in place.
    void SetUp() override {
        LiveTest::SetUp();
        LoadShippedTexts();
        spracheSicherung = Sprache;
        spurNamenSicherung = SpurNamen;
        tastenNamenSicherung = TastenNamen;
        skinSicherung = SkinnFarben;
        // An undimensioned array cannot be indexed. The range 0 to 300 covers the key codes used
        // here, the highest being 186.
        if (!TastenNamen.IsDimensioned()) TastenNamen.ReDim(0, 300);
        TastenNamenStandard();
        frmLive.Show();
    }
    // Resets the current key to 32 and clears the refresh lock, so a test that stopped midway
    // leaves neither behind. The globals go back before the base class tears down.
    void TearDown() override {
        frmLive.AktuelleTaste = 32;
        OptionenRefreshLaeuft = false;
        SkinnFarben = skinSicherung;
        SpurNamen = spurNamenSicherung;
        TastenNamen = tastenNamenSicherung;
        Sprache = spracheSicherung;
        LiveTest::TearDown();
    }
    // Reads Sprache at the moment of the call, so expected texts switch language together with the
    // window.
    static std::string T(int n) { return MessageTable(Sprache, n); }
    // Returns a reference into LiveKeys, so writing through it changes the key itself. A bank
    // spans 250 slots: key 70 is slot 70 in bank 0 and slot 320 in bank 1.
    static LiveKeySlot& AktuellerSlot() {
        return LiveKeys.Slots(static_cast<long>(LiveBank) * 250 + frmLive.AktuelleTaste);
    }

    int spracheSicherung = 0;
    vb::VBArray<std::string> spurNamenSicherung, tastenNamenSicherung;
    SkinnFarbenSatz skinSicherung;
};

// The caption is held as a function because it has to be read after Beschrifte has run, not when
// the table is built. The number is looked up through T, and the name serves failure messages.
struct Beschriftung {
    const char* name;
    std::function<std::string()> lesen;
    int text;
};

// Every control the captioning names, with its text.
std::vector<Beschriftung> Beschriftungen() {
    // The getters refer to the global window through f, so they stay valid after this function has
    // returned. Some numbers occur twice, such as 938, because a menu entry and a button share one
    // text.
    FrmLive& f = frmLive;
    return {
        {"window", [&f] { return f.Caption(); }, 935},
        {"mnuDatei", [&f] { return f.mnuDatei.Caption(); }, 936},
        {"mnuNeueLiveShow", [&f] { return f.mnuNeueLiveShow.Caption(); }, 937},
        {"mnuLiveShowLasen", [&f] { return f.mnuLiveShowLasen.Caption(); }, 938},
        {"cmdLiveShowOeffnen", [&f] { return f.cmdLiveShowOeffnen.Caption(); }, 938},
        {"mnuLiveShowspeichern", [&f] { return f.mnuLiveShowspeichern.Caption(); }, 939},
        {"cmdLiveShowSpeichern", [&f] { return f.cmdLiveShowSpeichern.Caption(); }, 939},
        {"mnuDefineDefaultLiveShow", [&f] { return f.mnuDefineDefaultLiveShow.Caption(); }, 1867},
        {"mnuLoadDefaultLiveShow", [&f] { return f.mnuLoadDefaultLiveShow.Caption(); }, 1868},
        {"mnuKontroler", [&f] { return f.mnuKontroler.Caption(); }, 940},
        {"mnuDMX", [&f] { return f.mnuDMX.Caption(); }, 941},
        {"mnuDMXZuordnung", [&f] { return f.mnuDMXZuordnung.Caption(); }, 942},
        {"mnuMidi", [&f] { return f.mnuMidi.Caption(); }, 943},
        {"mnuMidiZuordnung", [&f] { return f.mnuMidiZuordnung.Caption(); }, 1034},
        {"frmLiveShow", [&f] { return f.frmLiveShow.Caption(); }, 944},
        {"checkTasteLoesen", [&f] { return f.checkTasteLoesen.Caption(); }, 946},
        {"checkSchalteUnbenutzeSpurenAb", [&f] { return f.checkSchalteUnbenutzeSpurenAb.Caption(); }, 947},
        {"Frame1", [&f] { return f.Frame1.Caption(); }, 948},
        {"Label1(0)", [&f] { return f.Label1(0).Caption(); }, 949},
        {"Label1(1)", [&f] { return f.Label1(1).Caption(); }, 950},
        {"cmdMapAlleTasten2DMX", [&f] { return f.cmdMapAlleTasten2DMX.Caption(); }, 951},
        {"cmdUebernehmen", [&f] { return f.cmdUebernehmen.Caption(); }, 952},
        {"cmdUebernehmenMidi", [&f] { return f.cmdUebernehmenMidi.Caption(); }, 952},
        {"checkFensterImVordergrund", [&f] { return f.checkFensterImVordergrund.Caption(); }, 954},
        {"Command1", [&f] { return f.Command1.Caption(); }, 1032},
        {"Frame2", [&f] { return f.Frame2.Caption(); }, 1033},
        {"mnuZuordnung", [&f] { return f.mnuZuordnung.Caption(); }, 1078},
        {"mnuZuordnungLoeschen", [&f] { return f.mnuZuordnungLoeschen.Caption(); }, 1079},
        {"mnuChangeKeyCodeZuordnung", [&f] { return f.mnuChangeKeyCodeZuordnung.Caption(); }, 1080},
        {"mnuResetKeyCode2TastenCode", [&f] { return f.mnuResetKeyCode2TastenCode.Caption(); }, 1200},
        {"cmdAutomatikFenster", [&f] { return f.cmdAutomatikFenster.Caption(); }, 40},
    };
}

// Language 1 comes back after 0, which shows that no text of the other language survives a switch
// in either direction.
TEST_F(LiveCaptions, EveryCaptionFollowsTheLanguageAndTheListsAreRefilledNotExtended) {
    for (int sprache : {1, 0, 1}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        // Two calls are needed. The effect lists are filled from the lane names before those are
        // rewritten, so the first call after a switch may still list the old language and the
        // second lists the new one. The repeat also exposes a fill that appends: the counts would
        // become 96 and 36 instead of 48 and 18.
        for (int mal = 0; mal < 2; ++mal) frmLive.Beschrifte();
        for (const Beschriftung& b : Beschriftungen()) {
            // Without this check a missing text would pass unnoticed, since an empty caption
            // equals an empty text.
            EXPECT_FALSE(T(b.text).empty()) << b.name << ": text " << b.text << " missing";
            EXPECT_EQ(b.lesen(), T(b.text)) << b.name;
        }
        // The track list: three tracks a side, sides A to P, tracks 0 to 47.
        ASSERT_EQ(frmLive.lstAusgabeAuf.ListCount(), 48);
        EXPECT_EQ(frmLive.lstAusgabeAuf.List(0), T(953) + ": 0 " + T(1150) + "A");
        // The side letter is the track number divided by 3, rounded down and counted from A: 5 / 3
        // gives 1, hence B, and 46 / 3 gives 15, hence P.
        EXPECT_EQ(frmLive.lstAusgabeAuf.List(5), T(953) + ": 5 " + T(1150) + "B");
        EXPECT_EQ(frmLive.lstAusgabeAuf.List(46), T(953) + ": 46 " + T(1150) + "P");
        EXPECT_EQ(frmLive.lstAusgabeAuf.List(47), T(953) + ": 47 " + T(1150) + "P");
        // Each effect list: the lane names 2 … 18 of the language, then 880.
        for (int n = 0; n <= 5; ++n) {
            // Row k shows lane name k + 2, so row 13 is lane 15 and rows 14 to 16 are the second
            // rotations. Seventeen names plus the closing text make 18 rows.
            ASSERT_EQ(frmLive.lstEffekt(n).ListCount(), 18) << n;
            EXPECT_EQ(frmLive.lstEffekt(n).List(0), T(168)) << n;
            EXPECT_EQ(frmLive.lstEffekt(n).List(13), T(181)) << n;
            EXPECT_EQ(frmLive.lstEffekt(n).List(14), T(169) + " 2 X") << n;
            EXPECT_EQ(frmLive.lstEffekt(n).List(16), T(169) + " 2 Z") << n;
            EXPECT_EQ(frmLive.lstEffekt(n).List(17), T(880)) << n;
        }
    }
    // The languages must be told apart where the window shows them most.
    for (int n : {936, 940, 953, 1078}) EXPECT_NE(MessageTable(0, n), MessageTable(1, n)) << n;
}

// Calls Beschrifte once on purpose: a second call would fill the lists from the rewritten table
// and the marker names would be gone.
TEST_F(LiveCaptions, TheEffectListsTakeTheLaneNamesAsTheyStoodBeforeTheyAreRewritten) {
    Sprache = 1;
    // Marker names that no language contains show whether a list row came from the old table or
    // the new one.
    for (long p = 1; p <= 20; ++p) SpurNamen(p) = "Bahn " + std::to_string(p);
    frmLive.Beschrifte();
    EXPECT_EQ(frmLive.lstEffekt(3).List(0), "Bahn 2");
    EXPECT_EQ(frmLive.lstEffekt(3).List(16), "Bahn 18");
    EXPECT_EQ(frmLive.lstEffekt(3).List(17), T(880));
    // The table afterwards: 167 … 181, the three second rotations, 182.
    EXPECT_EQ(SpurNamen(1), T(167));
    // Positions 1 to 15 hold text 166 + position, so 15 gives 181. The rotations then take 16 to
    // 18 and reuse text 169 with a suffix.
    EXPECT_EQ(SpurNamen(15), T(181));
    EXPECT_EQ(SpurNamen(16), T(169) + " 2 X");
    EXPECT_EQ(SpurNamen(17), T(169) + " 2 Y");
    EXPECT_EQ(SpurNamen(18), T(169) + " 2 Z");
    // This name never reaches the effect lists, which stop at lane 18 and close with text 880.
    EXPECT_EQ(SpurNamen(19), T(182));
    EXPECT_EQ(SpurNamen(20), "Bahn 20") << "positions past 19 are not the captioning's";
}

TEST_F(LiveCaptions, TheKeyOptionsFrameNamesTheCurrentKeyInQuotes) {
    struct Fall {
        int taste;
        // The labels cover a blank, a plain letter and a character outside ASCII, given as the
        // single byte DC, which is a capital U with umlaut in Windows-1252.
        const char* label;
    } const faelle[] = {{32, " "}, {65, "A"}, {186, "\xDC"}};
    for (int sprache : {0, 1}) {
        Sprache = sprache;
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.taste);
            // Beschrifte takes the key from AktuelleTaste, so it is set before the call. For 65
            // the caption is text 945, a blank and then "A" in quotes.
            frmLive.AktuelleTaste = static_cast<int16_t>(f.taste);
            frmLive.Beschrifte();
            EXPECT_EQ(frmLive.frmTastenOptionen.Caption(), T(945) + " \"" + f.label + "\"");
        }
    }
}

// Refilling a list drops its selection, so the captioning has to set ticks and choices again from
// the key's slot without writing to that slot.
TEST_F(LiveCaptions, TheListsShowTheCurrentKeyAfterwardsAndItsTracksStay) {
    frmLive.AktuelleTaste = 70;
    LiveKeySlot& s = AktuellerSlot();
    s.fill(0);
    // Entries 0 to 47 of a slot are the tracks, with -1 for a ticked one. Entries 50 to 55 hold
    // the chosen row of the six effect lists.
    for (int t : {0, 7, 47}) s[static_cast<std::size_t>(t)] = -1;
    // The choices include both ends of the lists, row 0 and row 17, the last of 18.
    const int16_t wahl[6] = {3, 0, 17, 5, 16, 9};
    for (int n = 0; n < 6; ++n) s[static_cast<std::size_t>(50 + n)] = wahl[n];
    frmLive.Refresh_Optionen(70, LiveBank);
    // This must be a copy: s refers to the live slot, so comparing against s would compare the
    // slot with itself.
    const LiveKeySlot vorher = s;

    Sprache = 1;
    frmLive.Beschrifte();
    EXPECT_EQ(AktuellerSlot(), vorher) << "the captioning changes nothing of the key";
    for (int n = 0; n < 6; ++n) EXPECT_EQ(frmLive.lstEffekt(n).ListIndex(), wahl[n]) << n;
    for (int t = 0; t < 48; ++t) EXPECT_EQ(frmLive.lstAusgabeAuf.Selected(t), t == 0 || t == 7 || t == 47) << t;

    // The user ticks one more track: the key keeps the three it had.
    rt::input::CheckItem(frmLive.lstAusgabeAuf, 12);
    // Tracks 0, 7 and 47 would be lost here if the refill had left their rows unticked and the
    // click then stored the list as it stood.
    for (int t = 0; t < 48; ++t)
        EXPECT_EQ(AktuellerSlot()[static_cast<std::size_t>(t)], (t == 0 || t == 7 || t == 12 || t == 47) ? -1 : 0) << t;
}

TEST_F(LiveCaptions, AStatementThatFailsIsSkippedAndTheRestStillRuns) {
    Sprache = 1;
    // A key without a label slot and a choice beyond the list: only those two are skipped.
    frmLive.AktuelleTaste = 70;
    // Entry 51 belongs to effect list 1, whose last row is 17, so 40 cannot be selected. Entry 52
    // gives list 2 a valid choice to prove that the loop carries on.
    AktuellerSlot()[51] = 40;
    AktuellerSlot()[52] = 2;
    // With names for 0 to 60 only, looking up key 70 fails while the frame's caption is being
    // built.
    TastenNamen.ReDim(0, 60);
    // A marker text, so that a skipped assignment can be told from one that wrote an empty
    // caption.
    frmLive.frmTastenOptionen.SetCaption("vorher");
    frmLive.Beschrifte();
    EXPECT_EQ(frmLive.frmTastenOptionen.Caption(), "vorher");
    EXPECT_EQ(frmLive.checkTasteLoesen.Caption(), T(946)) << "the caption after the failed one";
    EXPECT_EQ(frmLive.lstEffekt(1).ListIndex(), -1);
    EXPECT_EQ(AktuellerSlot()[51], 40) << "nothing is written back for the skipped choice";
    EXPECT_EQ(frmLive.lstEffekt(2).ListIndex(), 2) << "the next list is still set";

    // No lane-name table at all: each list holds 880 alone, the captions are all set.
    SpurNamen.Erase();
    frmLive.Beschrifte();
    // Each of the 17 lane-name reads fails and adds no row, which leaves the closing text as row
    // 0. The track list below does not draw on that table and keeps its 48 rows.
    for (int n = 0; n <= 5; ++n) {
        ASSERT_EQ(frmLive.lstEffekt(n).ListCount(), 1) << n;
        EXPECT_EQ(frmLive.lstEffekt(n).List(0), T(880));
    }
    EXPECT_EQ(frmLive.lstAusgabeAuf.ListCount(), 48);
    EXPECT_EQ(frmLive.cmdAutomatikFenster.Caption(), T(40));
}

// ---- the skin ---------------------------------------------------------------------------------

// A skin whose every colour differs.
SkinnFarbenSatz UnterscheidbarerSkinn(int16_t bunt) {
    SkinnFarbenSatz s;
    // The tens tell the fields apart: a control that shows 51, 52, 53 took the list background,
    // whatever it should have taken. No field equals the black, white, red or design colours used
    // in the checks.
    s.SkinnFensterHintergrund = gfx::RGB(11, 12, 13);
    s.SkinnFensterSchrift = gfx::RGB(21, 22, 23);
    s.SkinnTextHintergrund = gfx::RGB(31, 32, 33);
    s.SkinnTextSchrift = gfx::RGB(41, 42, 43);
    s.SkinnLstHintergrund = gfx::RGB(51, 52, 53);
    s.SkinnLstSchrift = gfx::RGB(61, 62, 63);
    s.SkinnCheckHintergrund = gfx::RGB(71, 72, 73);
    s.SkinnCheckSchrift = gfx::RGB(81, 82, 83);
    s.SkinnOptHintergrund = gfx::RGB(91, 92, 93);
    s.SkinnOptSchrift = gfx::RGB(101, 102, 103);
    s.SkinnCmdSchliessenHintergrund = gfx::RGB(111, 112, 113);
    s.SkinnCmdSchliessenSchrift = gfx::RGB(121, 122, 123);
    s.SkinnCmdSonstigeHintergrund = gfx::RGB(131, 132, 133);
    s.SkinnCmdSonstigeSchrift = gfx::RGB(141, 142, 143);
    s.SkinnCmdBuntAn = bunt;
    return s;
}

// Spurliste and Entwurf are the two roles whose colours depend on the coloured-button flag. The
// other six read their pair straight from the skin.
enum class Rolle { Fenster, Check, Liste, Option, Text, Knopf, Spurliste, Entwurf };

// The pointer does not own its control, which belongs to frmLive. Going through the common base
// lets frames, labels, lists and buttons be checked in one loop.
struct Gefaerbt {
    std::string name;
    rt::Styled* control;
    Rolle rolle;
    int32_t entwurf = 0;  // Rolle::Entwurf: the design colour under coloured buttons
};

std::vector<Gefaerbt> GefaerbteControls() {
    FrmLive& f = frmLive;
    std::vector<Gefaerbt> r;
    for (rt::Frame* c : {&f.frmOptionen, &f.frmFTasten, &f.frmTastatur, &f.frmLiveShow, &f.frmTastenOptionen, &f.Frame1,
                         &f.Frame2, &f.Frame3})
        r.push_back({c->Name(), c, Rolle::Fenster});
    for (rt::Label* c : {&f.Label1(0), &f.Label1(1), &f.lblDMXStartValue, &f.lblDMXEndValue, &f.lblMidiValue,
                         &f.lblShowname, &f.Label2, &f.Label3, &f.lblHSV})
        r.push_back({c->Name(), c, Rolle::Fenster});
    // Key codes 112 to 123 are F1 to F12, so the name is the code minus 111.
    for (int k = 112; k <= 123; ++k) r.push_back({"F" + std::to_string(k - 111), &f.checkStrAltContr(k), Rolle::Check});
    for (rt::CheckBox* c : {&f.checkFensterImVordergrund, &f.checkTasteLoesen, &f.checkSchalteUnbenutzeSpurenAb})
        r.push_back({c->Name(), c, Rolle::Check});
    for (int n = 0; n <= 5; ++n) r.push_back({"lstEffekt " + std::to_string(n), &f.lstEffekt(n), Rolle::Liste});
    for (int i = 0; i <= 9; ++i) r.push_back({"optBPMTeiler " + std::to_string(i), &f.optBPMTeiler(i), Rolle::Option});
    r.push_back({"txtBPMRate", &f.txtBPMRate, Rolle::Text});
    // These three are check boxes by type but take the colours of ordinary buttons, so they are
    // kept apart from the Check group.
    for (rt::CheckBox* c : {&f.cmdPlay, &f.cmdStop, &f.cmdAutomatikFenster}) r.push_back({c->Name(), c, Rolle::Knopf});
    r.push_back({"lstAusgabeAuf", &f.lstAusgabeAuf, Rolle::Spurliste});
    r.push_back({"cmdMapAlleTasten2DMX", &f.cmdMapAlleTasten2DMX, Rolle::Entwurf, gfx::RGB(128, 255, 255)});
    r.push_back({"cmdUebernehmen", &f.cmdUebernehmen, Rolle::Entwurf, gfx::RGB(192, 255, 255)});
    r.push_back({"Command1", &f.Command1, Rolle::Entwurf, gfx::RGB(128, 255, 255)});
    r.push_back({"cmdUebernehmenMidi", &f.cmdUebernehmenMidi, Rolle::Entwurf, gfx::RGB(192, 255, 255)});
    r.push_back({"cmdLiveShowSpeichern", &f.cmdLiveShowSpeichern, Rolle::Entwurf, gfx::RGB(255, 255, 192)});
    r.push_back({"cmdLiveShowOeffnen", &f.cmdLiveShowOeffnen, Rolle::Entwurf, gfx::RGB(255, 255, 128)});
    return r;
}

// Back and text colour a role takes from skin s.
std::pair<int32_t, int32_t> Erwartet(const Gefaerbt& g, const SkinnFarbenSatz& s) {
    // Any non-zero value counts as on, so 1 and -1 must give the same result.
    const bool bunt = s.SkinnCmdBuntAn != 0;
    switch (g.rolle) {
    case Rolle::Fenster: return {s.SkinnFensterHintergrund, s.SkinnFensterSchrift};
    case Rolle::Check: return {s.SkinnCheckHintergrund, s.SkinnCheckSchrift};
    case Rolle::Liste: return {s.SkinnLstHintergrund, s.SkinnLstSchrift};
    case Rolle::Option: return {s.SkinnOptHintergrund, s.SkinnOptSchrift};
    case Rolle::Text: return {s.SkinnTextHintergrund, s.SkinnTextSchrift};
    case Rolle::Knopf: return {s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift};
    case Rolle::Spurliste:
        // With coloured buttons the track list turns black on white and ignores the skin's list
        // colours.
        if (bunt) return {gfx::RGB(255, 255, 255), gfx::RGB(0, 0, 0)};
        return {s.SkinnLstHintergrund, s.SkinnLstSchrift};
    case Rolle::Entwurf:
        // The back colour is the button's own design colour, with black text. With the flag off
        // the button looks like any Knopf.
        if (bunt) return {g.entwurf, gfx::RGB(0, 0, 0)};
        return {s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift};
    }
    return {};
}

TEST_F(LiveCaptions, EveryControlTakesTheColoursOfItsRole) {
    // Plain buttons, then coloured ones (any non-zero flag), then plain again: nothing sticks.
    for (int16_t bunt : {int16_t{0}, int16_t{1}, int16_t{-1}, int16_t{0}}) {
        SCOPED_TRACE(bunt);
        SkinnFarben = UnterscheidbarerSkinn(bunt);
        frmLive.SkinnAktualisieren();
        EXPECT_EQ(frmLive.BackColor(), SkinnFarben.SkinnFensterHintergrund);
        EXPECT_EQ(frmLive.ForeColor(), SkinnFarben.SkinnFensterSchrift);
        for (const Gefaerbt& g : GefaerbteControls()) {
            // The expectation is worked out from the same SkinnFarben the window has just read, so
            // the check follows the flag of this pass.
            const std::pair<int32_t, int32_t> soll = Erwartet(g, SkinnFarben);
            EXPECT_EQ(g.control->BackColor(), soll.first) << g.name;
            EXPECT_EQ(g.control->ForeColor(), soll.second) << g.name;
        }
        for (int k : LiveTastenCodes()) {
            EXPECT_EQ(frmLive.PicTaste(k).BackColor(), SkinnFarben.SkinnLstHintergrund) << k;
            EXPECT_EQ(frmLive.PicTaste(k).ForeColor(), SkinnFarben.SkinnLstSchrift) << k;
        }
    }
    // Guards the loops over the key codes, which would pass without checking anything if the list
    // were empty.
    EXPECT_EQ(LiveTastenCodes().size(), 48u);
    // The strips, the sliders and the tap button keep their own colours.
    EXPECT_EQ(frmLive.picDMX.BackColor(), gfx::RGB(0, 0, 0));
    EXPECT_EQ(frmLive.picMidi.BackColor(), gfx::RGB(0, 0, 0));
    EXPECT_EQ(frmLive.PicEffekt(0).BackColor(), gfx::RGB(0, 0, 0));
    // The last pass ran with the flag at 0, so a button that follows the skin would now show
    // RGB(131, 132, 133).
    EXPECT_NE(frmLive.cmdBPM.BackColor(), SkinnFarben.SkinnCmdSonstigeHintergrund);
}

TEST_F(LiveCaptions, EveryKeyIsRedrawnAfterItTookTheListColours) {
    // Key B holds a figure of two points (drawn red), key A is empty.
    Figures(3).Frames.ReDim(0, 0);
    Figures(3).Frames(0).Punkte.ReDim(0, 1);
    EintragsArt(3) = 0;
    // Bank times 250 plus the key code picks the entry, here key 66 (B) of the current bank, and
    // links it to figure 3.
    KeyFigur(static_cast<long>(LiveBank) * 250 + 66) = 3;
    // Samples one pixel in the last column at half height and converts it back from the image's
    // pixel format, so it can be compared with an RGB value.
    auto randMitte = [](int taste) {
        const gfx::Image& bild = frmLive.PicTaste(taste).Image();
        return gfx::FromPixel(bild.At(bild.Width() - 1, bild.Height() / 2));
    };
    // Two different list colours in a row: a key picture left over from the first pass would fail
    // in the second.
    for (int32_t liste : {gfx::RGB(51, 52, 53), gfx::RGB(0, 90, 200)}) {
        SCOPED_TRACE(liste);
        SkinnFarben = UnterscheidbarerSkinn(0);
        SkinnFarben.SkinnLstHintergrund = liste;
        // The log is switched on just before the skin update, so the prints collected below come
        // from that redraw.
        frmLive.PicTaste(65).SetDrawLog(true);
        frmLive.SkinnAktualisieren();
        std::vector<std::string> gedruckt;
        for (const auto& c : frmLive.PicTaste(65).DrawLog())
            if (c.call == "Print") gedruckt.push_back(c.text);
        frmLive.PicTaste(65).SetDrawLog(false);
        // Comparing the whole list also fixes order and number: a key drawn twice would give four
        // entries.
        EXPECT_EQ(gedruckt, (std::vector<std::string>{"A", T(955)})) << "the empty key got its label and text";
        EXPECT_EQ(randMitte(65), liste);
        EXPECT_EQ(randMitte(66), gfx::RGB(255, 0, 0)) << "the figure key shows its figure, not the list colour";
        for (int k : LiveTastenCodes())
            if (k != 32 && k != 66) {
                EXPECT_EQ(randMitte(k), liste) << k;
            }
    }
}

TEST_F(LiveCaptions, AReSkinWhileTheNameBlinksGoesOnFromTheNewBackground) {
    // An empty show name makes Refresh_Optionen start the warning timer, on which the rest of this
    // test depends.
    LiveKeys.Name.clear();
    frmLive.Refresh_Optionen(32, LiveBank);
    ASSERT_TRUE(frmLive.NoShow_Warnung.Enabled());
    // Calling the timer's handler directly advances the blinking by one step without waiting for
    // real time.
    frmLive.NoShow_Warnung_Timer();
    ASSERT_EQ(frmLive.lblShowname.BackColor(), gfx::RGB(255, 0, 0));
    SkinnFarben = UnterscheidbarerSkinn(0);
    frmLive.SkinnAktualisieren();
    EXPECT_EQ(frmLive.lblShowname.BackColor(), SkinnFarben.SkinnFensterHintergrund);
    // The skin update has replaced the red, so this step must go to red again. A blink that
    // remembered its phase or the old background would show another colour here.
    frmLive.NoShow_Warnung_Timer();
    EXPECT_EQ(frmLive.lblShowname.BackColor(), gfx::RGB(255, 0, 0));
    frmLive.NoShow_Warnung_Timer();
    // The resting colour has to come from the new skin, not from the one in force when the
    // blinking began.
    EXPECT_EQ(frmLive.lblShowname.BackColor(), SkinnFarben.SkinnFensterHintergrund);
}

} // namespace
