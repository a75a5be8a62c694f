// The options window's general switches as the user meets them: boxes that set flags and
// show-mode displays, the geometry resets, the skin sample picker, the DMX interface choice
// on simulated devices, the automatic shutdown on the virtual clock, the language and logos.
#include "editor/core/ShowData.h"
#include "editor/effects/frmBlack.h"
#include "editor/import/frmStatusChange.h"
#include "editor/library/IldaGlobals.h"
#include "editor/media/MediaData.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/tests/ProjectorPageTest.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/dac/Simulation.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/DateTime.h"
#include "platform/win/DocumentRecorder.h"

#include <algorithm>
#include <functional>

namespace {

using optionentest::MessageBoxes;

// Exercises the general switches of the options window by simulated clicks and compares the global
// settings, the other windows and the simulated interfaces afterwards. The base fixture puts the
// shared settings back after each test; DmxChoice adds three network interfaces and Shutdown a
// loaded main window with a settable clock. Some handlers wait while pending events run, so dialog
// answers and scheduled probes must be in place before the click that needs them. Time passes on
// the harness's virtual clock, which lets timers be checked tick by tick.
class OptionSwitches : public optionentest::ProjectorPage {
protected:
    // These settings are global and outlive the fixture, so what a test changed is put back before
    // the base class cleans up. That also covers tests that leave a handler midway through an
    // exception.
    void TearDown() override {
        vb::ResetNow();
        dac::sim::Reset();
        formOptionen.SkinnFarbwechselelement = 0;
        formOptionen.refreshSkinneinstellungenBesetzt = false;
        SkinnFarben = StandardSkinn();
        EditierenAktiv = false;
        ExportAlleFigurenFiles = false;
        PlaySchnellstart = true;
        LiveLayoutLikeTastatur = true;
        DevicesSchliessenWennLaserAus = false;
        Sprache = 1;
        ProjectorPage::TearDown();
    }
};

// ---- switch table ----------------------------------------------------------------------

TEST_F(OptionSwitches, MonitorBoxesEnableTheirDependentsAndKeepTheirValues) {
    FormOptionen& f = formOptionen;
    // All three boxes start checked, so that a value lost on disabling would show.
    f.checkAutoMonitorStandBy.SetValue(rt::vbChecked);
    f.checkMausKeyboardAus.SetValue(rt::vbChecked);
    f.checkAutoMonitorSchwarz.SetValue(rt::vbChecked);
    // Value → whether the dependent box is enabled: grey (2) counts as set.
    const std::pair<int, bool> zeilen[] = {{0, false}, {1, true}, {2, true}, {0, false}};
    // The boxes form a chain: the first enables the second, and the second enables the third. With
    // z.first 2, both dependents must be enabled, although the boxes above them are only grey.
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.first);
        f.checkAutoMonitorSchwarz.SetValue(z.first);
        EXPECT_EQ(f.checkAutoMonitorStandBy.Enabled(), z.second);
        EXPECT_EQ(f.checkAutoMonitorStandBy.Value(), rt::vbChecked) << "disabling keeps the value";
        f.checkAutoMonitorStandBy.SetValue(z.first);
        EXPECT_EQ(f.checkMausKeyboardAus.Enabled(), z.second);
        EXPECT_EQ(f.checkMausKeyboardAus.Value(), rt::vbChecked);
        // The next row expects this box to be checked again after its own parent has changed.
        f.checkAutoMonitorStandBy.SetValue(rt::vbChecked);
    }
}

TEST_F(OptionSwitches, EachBoxSetsItsFlagOrDisplayWhereCheckedMeansValueOne) {
    FormOptionen& f = formOptionen;
    // The last two rows look at controls of this window, so it is loaded before their boxes are
    // switched.
    frmBlack.Load();
    struct Zeile {
        const char* name;
        rt::CheckBox* kasten;
        // Reads the effect at the moment of the check, which lets flags and window displays share
        // one table.
        std::function<bool()> wirkung;
    };
    const Zeile zeilen[] = {
        {"export", &f.checkExportAlleFigurenFiles, [] { return ExportAlleFigurenFiles; }},
        {"quick start", &f.checkPlaySchnellstart, [] { return PlaySchnellstart; }},
        {"live layout", &f.checkTastaturLayout_Live, [] { return LiveLayoutLikeTastatur; }},
        {"close devices", &f.CloseDevicesIfOutputIsOFf, [] { return DevicesSchliessenWennLaserAus; }},
        {"speedometer", &f.check_Speedometer, [] { return frmBlack.frmspeed.Visible(); }},
        {"count-down display", &f.checkCountdownDisplay, [] { return frmBlack.frameCountDown.Visible(); }},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        // Each value from a different one, so that every step raises the click.
        for (const auto& [wert, an] : {std::pair{1, true}, {0, false}, {2, false}, {1, true}, {0, false}}) {
            // Grey (2) counts as off for these boxes, unlike the monitor boxes above, where it
            // counts as set.
            z.kasten->SetValue(wert);
            EXPECT_EQ(z.wirkung(), an) << "value " << wert;
        }
    }
}

TEST_F(OptionSwitches, TheRunningFramesBoxGivesTheMainWindowItsNewValueOnlyOnTheUsersClick) {
    FormOptionen& f = formOptionen;
    rt::CheckBox& haupt = frmHaupt.checkZeigeAktuellenFrameInFigureditor2;
    f.cmdOptionen_Click(10);
    // Two different values in a row guarantee at least one change whatever the box held before,
    // and leave both boxes unchecked.
    haupt.SetValue(rt::vbChecked);
    haupt.SetValue(rt::vbUnchecked);  // its click sets the options box alike
    ASSERT_EQ(f.checkZeigeAktuellenFrameInFigureditor.Value(), rt::vbUnchecked);
    f.checkZeigeAktuellenFrameInFigureditor.SetValue(rt::vbChecked);
    // Lets pending events run first, so that an effect arriving late would also be seen.
    rt::DoEvents();
    EXPECT_EQ(haupt.Value(), rt::vbUnchecked) << "set from code: the main window keeps its box";
    // The options box is checked at this point, so the first click clears it. Only the second and
    // third clicks make the main window's box change visibly.
    for (int erwartet : {rt::vbUnchecked, rt::vbChecked, rt::vbUnchecked}) {
        ASSERT_TRUE(rt::input::Click(f.checkZeigeAktuellenFrameInFigureditor));
        rt::DoEvents();
        EXPECT_EQ(f.checkZeigeAktuellenFrameInFigureditor.Value(), erwartet);
        EXPECT_EQ(haupt.Value(), erwartet);
    }
}

TEST_F(OptionSwitches, AGreyedCountDownBoxSetsItsSideAlone) {
    for (long s = 0; s <= 15; ++s) CountDownAusgabe(s) = false;
    // Here grey switches the side on, and the loop below makes sure that no neighbour is touched.
    formOptionen.checkCountDownAusgabe(5).SetValue(2);
    for (long s = 0; s <= 15; ++s) EXPECT_EQ(CountDownAusgabe(s), s == 5) << s;
    formOptionen.checkCountDownAusgabe(5).SetValue(rt::vbUnchecked);
    EXPECT_FALSE(CountDownAusgabe(5));
}

TEST_F(OptionSwitches, SkinSwitchesStoreNothingWhileThePreviewIsRefreshed) {
    FormOptionen& f = formOptionen;
    f.Check3.SetValue(rt::vbUnchecked);
    f.Check4.SetValue(rt::vbUnchecked);
    SkinnFarben.SkinnFrameBorderstyle = 0;
    SkinnFarben.SkinnCmdBuntAn = 0;
    // While this flag is set the boxes merely display values; their clicks must not write to
    // SkinnFarben.
    f.refreshSkinneinstellungenBesetzt = true;
    f.Check3.SetValue(rt::vbChecked);
    f.Check4.SetValue(rt::vbChecked);
    EXPECT_EQ(SkinnFarben.SkinnFrameBorderstyle, 0);
    EXPECT_EQ(SkinnFarben.SkinnCmdBuntAn, 0);
    f.refreshSkinneinstellungenBesetzt = false;
    // Check3 is already checked from the guarded step, so setting it to checked again would be no
    // change. Going through unchecked raises a real click.
    f.Check3.SetValue(rt::vbUnchecked);
    f.Check3.SetValue(rt::vbChecked);
    f.Check4.SetValue(rt::vbUnchecked);
    f.Check4.SetValue(rt::vbChecked);
    EXPECT_EQ(SkinnFarben.SkinnFrameBorderstyle, 1);
    EXPECT_EQ(SkinnFarben.SkinnCmdBuntAn, -1) << "True is -1 in memory";
    f.Check4.SetValue(rt::vbUnchecked);
    EXPECT_EQ(SkinnFarben.SkinnCmdBuntAn, 0);
}

TEST_F(OptionSwitches, TheWaveformSliderSetsTheResolutionAndItsLabelInEveryLanguage) {
    for (uint8_t sprache : {uint8_t{0}, uint8_t{1}}) {
        Sprache = sprache;
        // The fixed part of the label depends on the language, so the texts are renewed before the
        // slider adds its number.
        formOptionen.BeschrifteOptionenButtons();
        formOptionen.scrAuflösungWellenform.SetValue(sprache == 0 ? 7 : 2);
        const int erwartet = sprache == 0 ? 7 : 2;
        EXPECT_EQ(WaveVorschub, erwartet);
        EXPECT_EQ(formOptionen.lblAuflösungWellenform.Caption(),
                  (sprache == 0 ? "Aufl\xF6sung Wellenformanzeige = " : "Resolution Waveformdisplay = ") +
                      std::to_string(erwartet));
    }
}

// ---- geometry resets ---------------------------------------------------------------------

// Every geometry slider of the frame away from its reset value.
void SchiebeAlleWeg() {
    FormOptionen& f = formOptionen;
    // Every value differs from the slider's reset value, so a slider that the reset misses cannot
    // pass by chance.
    const int weg[10] = {400, 300, -200, 500, 900, 700, -800, 3000, 600, 700};
    for (int k = 0; k <= 9; ++k) f.scrOutput(k).SetValue(weg[k]);
    f.scrDeckenHoehe.SetValue(1234);
}

TEST_F(OptionSwitches, TheFrameResetPutsAllElevenSlidersBackAndStoresThemForTheShownOutput) {
    Choose(2, 7);
    FormOptionen& f = formOptionen;
    // Linked sizes would move their partner: the reset values are to hold alone.
    f.checkLinkXY(0).SetValue(rt::vbUnchecked);
    f.checkLinkXY(1).SetValue(rt::vbUnchecked);
    SchiebeAlleWeg();
    // One slider already at its reset value: the reset still runs over all eleven.
    f.scrOutput(1).SetValue(0);
    // A copy, not a reference: the comparison at the end needs the values from before the reset.
    const ProjektorGeometrie anderer = Geometriekorrektur(5);
    ASSERT_TRUE(rt::input::Click(f.Command3(1)));
    // Slider units for the ten sliders in index order. Sizes are in thousandths, so 750 is stored
    // as 0.75 and 1000 as 1.0.
    const int reset[10] = {750, 0, 0, 750, 0, 0, 0, 16000, 1000, 1000};
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(f.scrOutput(k).Value(), reset[k]) << k;
    EXPECT_EQ(f.scrDeckenHoehe.Value(), 32767);
    EXPECT_EQ(f.Command3(1).Value(), rt::vbUnchecked);
    const ProjektorGeometrie& g = Geometriekorrektur(2);
    EXPECT_DOUBLE_EQ(g.ShowGroeseX, 0.75);
    EXPECT_DOUBLE_EQ(g.ShowGroeseY, 0.75);
    EXPECT_DOUBLE_EQ(g.GlobalGroesseX, 1.0);
    EXPECT_DOUBLE_EQ(g.GlobalGroesseY, 1.0);
    EXPECT_DOUBLE_EQ(g.VerschiebenX, 0);
    EXPECT_DOUBLE_EQ(g.VerschiebenY, 0);
    EXPECT_DOUBLE_EQ(g.Drehung, 0);
    EXPECT_DOUBLE_EQ(g.TrapezX, 0);
    EXPECT_DOUBLE_EQ(g.TrapezY, 0);
    // Distance and ceiling height are stored in slider units as they are, without the division by
    // 1000.
    EXPECT_EQ(g.TrapezLWAbstand, 16000);
    EXPECT_EQ(g.DeckenHoehe, 32767);
    EXPECT_EQ(Geometriekorrektur(5).DeckenHoehe, anderer.DeckenHoehe) << "another output keeps its own";
    EXPECT_DOUBLE_EQ(Geometriekorrektur(5).Drehung, anderer.Drehung);
}

TEST_F(OptionSwitches, EachGeometryLabelResetsItsOwnSliderAndLabelsOfOtherPagesNothing) {
    Choose(2, 7);
    FormOptionen& f = formOptionen;
    f.checkLinkXY(0).SetValue(rt::vbUnchecked);
    f.checkLinkXY(1).SetValue(rt::vbUnchecked);
    struct Zeile {
        rt::Label* name;
        int regler;  // -1: the ceiling slider
        int wert;
    };
    const Zeile zeilen[] = {{&f.Label9(0), 0, 750},   {&f.Label10(3), 1, 0},     {&f.Label11(3), 2, 0},
                            {&f.Label13(5), 3, 750},  {&f.Label20, 4, 0},        {&f.Label3(3), 5, 0},
                            {&f.Label3(2), 6, 0},     {&f.Label4(2), 7, 16000},  {&f.Label9(1), 8, 1000},
                            {&f.Label13(6), 9, 1000}, {&f.lblDeckenHöhe, -1, 32767}};
    // Collects the ten indexed sliders and puts the ceiling slider last, at position 10; the -1 in
    // the table is mapped to that place.
    auto werte = [&] {
        std::vector<int> v;
        for (int k = 0; k <= 9; ++k) v.push_back(f.scrOutput(k).Value());
        v.push_back(f.scrDeckenHoehe.Value());
        return v;
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name->Caption());
        // Moves everything away again in each round, since the label clicked before has already
        // reset its slider.
        SchiebeAlleWeg();
        std::vector<int> erwartet = werte();
        // Only one position of the snapshot changes. For Label4(2), slider 7 goes from 3000 to
        // 16000, and the other ten must keep their moved values.
        erwartet[z.regler < 0 ? 10 : z.regler] = z.wert;
        ASSERT_TRUE(rt::input::Click(*z.name));
        EXPECT_EQ(werte(), erwartet);
    }
    // Labels of the same arrays on the show, MIDI and DMX pages.
    SchiebeAlleWeg();
    const std::vector<int> vorher = werte();
    // A label array shares one click handler that goes by the index: Label9 acts for 0 and 1,
    // while 4 and 5 must leave the sliders alone.
    f.Label9.Click(4);
    f.Label9.Click(5);
    f.Label13.Click(0);
    f.Label10.Click(0);
    f.Label11.Click(2);
    f.Label3.Click(0);
    f.Label4.Click(0);
    EXPECT_EQ(werte(), vorher);
}

TEST_F(OptionSwitches, TheResetBesideThePictureZeroesOnlyTheShownOutputsCorners) {
    Choose(3, 7);
    // Eight different numbers show which member goes where: UR holds the third and fourth value,
    // so its label reads x:3 and y:4.
    for (long o = 0; o <= 15; ++o) VerzerrungsVerschiebung(o) = EckVerschiebung{1, 2, 3, 4, 5, 6, 7, 8};
    // The table was filled directly, so the labels show the new offsets only once the picture has
    // been drawn.
    formOptionen.PicAusgabeVerzerrung_Malen();
    ASSERT_EQ(formOptionen.lblUR.Caption(), "x:3\ny:4");
    ASSERT_TRUE(rt::input::Click(formOptionen.Command3(0)));
    const EckVerschiebung& e = VerzerrungsVerschiebung(3);
    EXPECT_EQ(std::vector<int32_t>({e.UL_x, e.UL_y, e.UR_x, e.UR_y, e.OR_x, e.OR_y, e.OL_x, e.OL_y}),
              std::vector<int32_t>(8, 0));
    EXPECT_EQ(formOptionen.lblUR.Caption(), "x:0\ny:0") << "the picture is drawn again";
    EXPECT_EQ(formOptionen.Command3(0).Value(), rt::vbUnchecked);
    // OL_y is the last of the eight members; a value of 8 shows that the reset passed this output
    // by.
    for (long o : {0L, 2L, 4L, 15L}) EXPECT_EQ(VerzerrungsVerschiebung(o).OL_y, 8) << o;
}

// ---- skin sample picker -----------------------------------------------------------------------

TEST_F(OptionSwitches, APressOnASampleChoosesItsElementAndTheMiddleButtonNothing) {
    FormOptionen& f = formOptionen;
    f.cmdOptionen_Click(10);
    struct Zeile {
        rt::Control* muster;
        int16_t links;
        const char* linksText;
        const char* rechtsText;
    };
    // The left button chooses a sample's background element, the right one its text colour, which
    // is numbered ten higher: the list is 11 and 21. Picture1 and label26 share elements 10 and 20
    // but carry different labels.
    const Zeile zeilen[] = {
        {&f.Picture1, 10, "Edit: Windows Background", "Edit: Windows Textcolor"},
        {&f.label26, 10, "Edit: Window Background", "Edit: Window Textcolor"},
        {&f.List, 11, "Edit: List Background", "Edit: List Textcolor"},
        {&f.Text1, 12, "Edit: Text Background", "Edit: Text Textcolor"},
        {&f.Check2, 13, "Edit: Check Background", "Edit: Check Textcolor"},
        {&f.Option1, 14, "Edit: Options Background", "Edit: Options Textcolor"},
        {&f.Command5, 15, "Edit: Close Buttons Background", "Edit: Close Buttons Textcolor"},
        {&f.Command4, 16, "Edit: Other Buttons Background", "Edit: Other Buttons Textcolor"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.linksText);
        ASSERT_TRUE(rt::input::MouseDown(*z.muster, rt::vbLeftButton, 0, 5, 5));
        rt::input::MouseUp(*z.muster, rt::vbLeftButton, 0, 5, 5);
        EXPECT_EQ(f.SkinnFarbwechselelement, z.links);
        EXPECT_EQ(f.lblSkinFarbwechselElement.Caption(), z.linksText);
        ASSERT_TRUE(rt::input::MouseDown(*z.muster, rt::vbRightButton, 0, 5, 5));
        rt::input::MouseUp(*z.muster, rt::vbRightButton, 0, 5, 5);
        EXPECT_EQ(f.SkinnFarbwechselelement, z.links + 10);
        EXPECT_EQ(f.lblSkinFarbwechselElement.Caption(), z.rechtsText);
        // Comes after the right press, so both the element and its text must stay as that press
        // left them.
        ASSERT_TRUE(rt::input::MouseDown(*z.muster, rt::vbMiddleButton, 0, 5, 5));
        rt::input::MouseUp(*z.muster, rt::vbMiddleButton, 0, 5, 5);
        EXPECT_EQ(f.SkinnFarbwechselelement, z.links + 10);
        EXPECT_EQ(f.lblSkinFarbwechselElement.Caption(), z.rechtsText);
    }
    // The label speaks the current language.
    Sprache = 0;
    ASSERT_TRUE(rt::input::MouseDown(f.Command5, rt::vbRightButton, 0, 5, 5));
    rt::input::MouseUp(f.Command5, rt::vbRightButton, 0, 5, 5);
    // The literal is split after each escape because a hex escape takes in all hex digits that
    // follow; the e of "en" and the c of "chen" would otherwise become part of the character code.
    EXPECT_EQ(f.lblSkinFarbwechselElement.Caption(), "Bearbeiten: Schlie\xDF" "en-Schaltfl\xE4" "chen, Schriftfarbe");
    Sprache = 1;
    // The sample buttons spring back up and do nothing else.
    ASSERT_TRUE(rt::input::Click(f.Command4));
    EXPECT_EQ(f.Command4.Value(), rt::vbUnchecked);
    ASSERT_TRUE(rt::input::Click(f.Command5));
    EXPECT_EQ(f.Command5.Value(), rt::vbUnchecked);
}

// ---- DMX interface choice -----------------------------------------------------------------------

class DmxChoice : public OptionSwitches {
protected:
    void SetUp() override {
        OptionSwitches::SetUp();
        // Three network interfaces (entries 2, 3, 4); entries 2 and 3 share a name.
        dac::sim::FamilyConfig c;
        // The simulation counts its devices from 0, the Devices table has two entries before them.
        // Simulated device 0 is therefore entry 2, and device 2 is entry 4.
        c.devices.resize(3);
        dac::sim::Configure(dac::Family::Zellforn, c);
        frmHaupt.Init_Zellforn();
        ASSERT_EQ(Devices.UBound(), 4);
        Devices(3).Name = Devices(2).Name;
        for (int i = 0; i <= 1; ++i) {
            // Fills both lists by hand after the renaming: list 0 with devices that can send DMX,
            // list 1 with those that can receive it. "Gone" is added as a name that no device
            // carries.
            formOptionen.comboDMXPort(i).Clear();
            for (long d = Devices.LBound(); d <= Devices.UBound(); ++d)
                if (i == 0 ? Devices(d).DmxOut : Devices(d).DmxIn) formOptionen.comboDMXPort(i).AddItem(Devices(d).Name);
            formOptionen.comboDMXPort(i).AddItem("Gone");
        }
        // Element 0 is the interval while the laser is stopped, element 1 the one while it runs.
        // Two clearly different values show which of them the timer received.
        DmxAbfrageIntervall(0) = 20;
        DmxAbfrageIntervall(1) = 5000;
        Stopped();
        frmHaupt.tmrDMX_IN.SetEnabled(false);
        formOptionen.cmdOptionen_Click(3);
        // Done last, so that the tests count only calls caused by their own choice and not those
        // of the initialisation.
        dac::sim::ClearCalls();
    }
    // The program tells stopped from running by the play button's caption, message 61 or 62, so
    // setting the caption is enough to switch the state.
    static void Stopped() { frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61)); }
    static void Running() { frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 62)); }
    // Returns the first entry with this text, or -1. For the shared name that is the entry of the
    // lower device.
    static int Entry(int combo, const std::string& name) {
        for (int i = 0; i < formOptionen.comboDMXPort(combo).ListCount(); ++i)
            if (formOptionen.comboDMXPort(combo).List(i) == name) return i;
        return -1;
    }
    static int Count(const std::string& function) {
        const auto names = dac::sim::CallNames(dac::Family::Zellforn);
        return static_cast<int>(std::count(names.begin(), names.end(), function));
    }
};

TEST_F(DmxChoice, TwoDevicesOfOneNameGiveTheHigherIndexAndThePollTimerTheStoppedInterval) {
    // The first of the two equal entries is picked, yet device 3 results: the choice goes by name,
    // and the later match wins.
    ASSERT_TRUE(rt::input::SelectItem(formOptionen.comboDMXPort(0), Entry(0, Devices(2).Name)));
    EXPECT_EQ(DmxAusgabeGeraet, 3);
    EXPECT_EQ(DmxEingabeGeraet, 0);
    EXPECT_TRUE(dac::sim::State(dac::Family::Zellforn, 1).open) << "the chosen interface is opened";
    EXPECT_FALSE(dac::sim::State(dac::Family::Zellforn, 0).open);
    EXPECT_TRUE(frmHaupt.tmrDMX_IN.Enabled());
    // The laser is stopped, so the timer gets 20 from element 0; after Running() below, a new
    // choice sets 5000 from element 1.
    EXPECT_EQ(frmHaupt.tmrDMX_IN.Interval(), 20);
    Running();
    ASSERT_TRUE(rt::input::SelectItem(formOptionen.comboDMXPort(1), Entry(1, Devices(4).Name)));
    EXPECT_EQ(DmxEingabeGeraet, 4);
    EXPECT_EQ(DmxAusgabeGeraet, 3) << "the other side keeps its interface";
    EXPECT_EQ(frmHaupt.tmrDMX_IN.Interval(), 5000);
    EXPECT_TRUE(frmHaupt.tmrDMX_IN.Enabled());
}

TEST_F(DmxChoice, UnknownNamesOnBothSidesStopThePollTimerEvenWhileItRuns) {
    ASSERT_TRUE(rt::input::SelectItem(formOptionen.comboDMXPort(1), Entry(1, Devices(4).Name)));
    ASSERT_TRUE(frmHaupt.tmrDMX_IN.Enabled());
    // The output side has no interface either, so after this choice nothing is left to poll and
    // the timer must stop.
    ASSERT_TRUE(rt::input::SelectItem(formOptionen.comboDMXPort(1), Entry(1, "Gone")));
    EXPECT_EQ(DmxEingabeGeraet, 0);
    EXPECT_FALSE(frmHaupt.tmrDMX_IN.Enabled());
    // "No Device" is entry 0's name: it chooses no interface either.
    DmxAusgabeGeraet = 4;
    // Entry 0 is not among the listed devices, so its name is added here to make it selectable.
    formOptionen.comboDMXPort(0).AddItem(Devices(0).Name);
    ASSERT_TRUE(rt::input::SelectItem(formOptionen.comboDMXPort(0), Entry(0, Devices(0).Name)));
    EXPECT_EQ(DmxAusgabeGeraet, 0);
    EXPECT_FALSE(frmHaupt.tmrDMX_IN.Enabled());
}

TEST_F(DmxChoice, ThePlayLoopIsHeldOffFromBeforeTheClosingUntilTheInterfacesAreOpen) {
    // Output A runs on entry 2: the choice closes it.
    OutputDevice(0) = 2;
    // The interface has to be open beforehand, or the choice would have nothing to close and the
    // order could not be observed.
    Modul_Global::OpenDACDevices();
    ASSERT_TRUE(dac::sim::State(dac::Family::Zellforn, 0).open);
    dac::sim::ClearCalls();
    // What the play loop would see, every 5 ms while the handler waits: the hold flag and how
    // far closing and opening have got.
    std::vector<std::string> gesehen;
    bool fertig = false;
    // The probe schedules itself again every 5 ms and so runs during the handler's waits. It notes
    // a state only when it differs from the last one, which keeps the result independent of the
    // length of the waits.
    std::function<void()> probe = [&] {
        if (fertig) return;
        const std::string s = std::string(EditierenAktiv ? "held" : "free") + " closed " +
                              std::to_string(Count("ZF_Close_Device")) + " opened " +
                              std::to_string(Count("ZF_Open_Device"));
        if (gesehen.empty() || gesehen.back() != s) gesehen.push_back(s);
        harness.At(5, probe);
    };
    // Queued before the selection so that the first wait inside the handler already runs it.
    harness.At(0, probe);
    ASSERT_TRUE(rt::input::SelectItem(formOptionen.comboDMXPort(0), Entry(0, Devices(4).Name)));
    fertig = true;
    // No "free" state appears, so the flag was set before the first wait. No opened count of 1
    // appears either, because the opening follows the last wait.
    EXPECT_EQ(gesehen, (std::vector<std::string>{"held closed 0 opened 0", "held closed 1 opened 0"}));
    EXPECT_FALSE(EditierenAktiv);
    EXPECT_EQ(Count("ZF_Open_Device"), 1);
    EXPECT_EQ(dac::sim::CallNames(dac::Family::Zellforn).back(), "ZF_Open_Device");
    EXPECT_TRUE(dac::sim::State(dac::Family::Zellforn, 2).open);
}

TEST_F(DmxChoice, AnErrorAsksRetryWhichGoesOnOrCancelWhichEndsTheProgram) {
    // The start window must be visible at first, or its disappearance behind the error box would
    // prove nothing.
    frmStartFenster.Show();
    // The first pending-event pass of the handler's wait fails.
    harness.At(0, [] { throw vb::VbError(5); });
    rt::Dialogs::respond(rt::vbRetry);
    ASSERT_TRUE(rt::input::SelectItem(formOptionen.comboDMXPort(0), Entry(0, Devices(4).Name)));
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Fehler #  5 in form Optionen, comboDMXPort_Click"});
    EXPECT_FALSE(frmStartFenster.Visible()) << "the start window gives way to the box";
    // The error came in the middle of the handler; after Retry the choice is still stored and the
    // interface is opened.
    EXPECT_EQ(DmxAusgabeGeraet, 4);
    EXPECT_FALSE(EditierenAktiv) << "Retry went on to the end";
    EXPECT_TRUE(dac::sim::State(dac::Family::Zellforn, 2).open);

    // The first thrower has been used up, so the second choice needs one of its own.
    harness.At(0, [] { throw vb::VbError(5); });
    rt::Dialogs::respond(rt::vbCancel);
    EXPECT_THROW(rt::input::SelectItem(formOptionen.comboDMXPort(0), Entry(0, Devices(2).Name)), rt::ProgramEnded);
}

// ---- automatic shutdown -------------------------------------------------------------------------

class Shutdown : public OptionSwitches {
protected:
    void SetUp() override {
        OptionSwitches::SetUp();
        // Closing the main window then writes no settings file.
        frmHaupt.IniFileReset = true;
        // The shutdown works by closing the main window, so that window has to be loaded for the
        // tests.
        frmHaupt.Load();
        formOptionen.cmdOptionen_Click(9);
    }
    // The whole number is the day and TimeSerial adds the time as a fraction of it. Only hour and
    // minute matter to these tests.
    static void At(int h, int m, int s) { vb::SetNow(46000 + vb::TimeSerial(h, m, s)); }
    static bool Armed() { return formOptionen.tmrAbschaltAutomatik.Enabled(); }
};

TEST_F(Shutdown, AnHourEnablesTheMinutesArmsTheTimerAndShowsTheLabel) {
    FormOptionen& f = formOptionen;
    EXPECT_FALSE(Armed());
    EXPECT_FALSE(f.lblTimerAktiev.Visible());
    EXPECT_EQ(f.tmrAbschaltAutomatik.Interval(), 1000);
    // Entry 0 stands for no shutdown, which moves the hours up by one: hour 0 is entry 1 and hour
    // 23 is entry 24.
    ASSERT_TRUE(rt::input::ClickItem(f.LstZeit, 0));
    EXPECT_FALSE(f.lstMin.Enabled());
    EXPECT_FALSE(Armed());
    ASSERT_TRUE(rt::input::ClickItem(f.LstZeit, 24));
    EXPECT_EQ(f.LstZeit.Text(), "23");
    EXPECT_TRUE(f.lstMin.Enabled());
    EXPECT_TRUE(Armed());
    EXPECT_TRUE(f.lblTimerAktiev.Visible());
}

TEST_F(Shutdown, ItBlinksWithTheTimeUntilTheChosenMinuteThenTheMainWindowCloses) {
    FormOptionen& f = formOptionen;
    At(23, 58, 0);
    ASSERT_TRUE(rt::input::ClickItem(f.LstZeit, 24));
    // The minutes have no such extra entry, so here the index is the minute itself.
    ASSERT_TRUE(rt::input::ClickItem(f.lstMin, 59));
    ASSERT_EQ(f.lblTimerAktiev.BackColor(), rt::RGB(255, 255, 0));
    std::vector<int32_t> farben;
    for (int tick = 0; tick < 4; ++tick) {
        // One timer interval per round. The label starts yellow, so the first tick turns it green
        // and the colours alternate from there.
        harness.RunFor(1000);
        farben.push_back(f.lblTimerAktiev.BackColor());
        EXPECT_EQ(f.lblTimerAktiev.Caption(), "Time: 23 : 58");
        EXPECT_TRUE(f.lblTimerAktiev.Visible());
        EXPECT_TRUE(Armed());
    }
    const int32_t gelb = rt::RGB(255, 255, 0), gruen = rt::RGB(0, 255, 0);
    EXPECT_EQ(farben, (std::vector<int32_t>{gruen, gelb, gruen, gelb}));
    // About four seconds of 23:58 have passed, so the 60 seconds run next take the clock beyond
    // 23:59:00.
    EXPECT_TRUE(frmHaupt.IsLoaded());
    // 23:59 comes within the minute: the tick closes the main window, which ends the program.
    EXPECT_THROW(harness.RunFor(60000), rt::ProgramEnded);
    EXPECT_TRUE(ProgrammWirdBeendet);
}

TEST_F(Shutdown, NeverLeavesTheLabelUntilTheNextTickWhichSwitchesItselfOff) {
    FormOptionen& f = formOptionen;
    At(10, 0, 0);
    ASSERT_TRUE(rt::input::ClickItem(f.LstZeit, 24));
    // Going back to entry 0 locks the minutes at once but leaves timer and label alone; the next
    // tick finds no hour and switches both off.
    ASSERT_TRUE(rt::input::ClickItem(f.LstZeit, 0));
    EXPECT_TRUE(f.lblTimerAktiev.Visible());
    EXPECT_TRUE(Armed());
    EXPECT_FALSE(f.lstMin.Enabled());
    harness.RunFor(1000);
    EXPECT_FALSE(f.lblTimerAktiev.Visible());
    EXPECT_FALSE(Armed());
}

TEST_F(Shutdown, AMinuteThatIsNoNumberNeverMatches) {
    FormOptionen& f = formOptionen;
    // Midnight: a minute read as 0 would close the program at once.
    At(0, 0, 0);
    // An emptied list has no text that could be read as a minute.
    f.lstMin.Clear();
    ASSERT_TRUE(rt::input::ClickItem(f.LstZeit, 1));
    ASSERT_EQ(f.LstZeit.Text(), "0");
    // Three ticks pass while the hour matches, so an empty minute taken for 0 would have closed
    // the window on the first of them.
    harness.RunFor(3000);
    EXPECT_TRUE(frmHaupt.IsLoaded());
    EXPECT_TRUE(Armed());
    EXPECT_EQ(f.lblTimerAktiev.Caption(), "Time: 0 : 0");
}

// ---- language and logos ---------------------------------------------------------------------------

TEST_F(OptionSwitches, TheLanguageRecaptionsEveryOpenWindow) {
    // A second window is opened so that the language change has to reach beyond the options window
    // itself.
    frmStatusChange.Show();
    formOptionen.cmdOptionen_Click(4);
    // If the two languages shared a text, the caption checks below would pass without any change,
    // so the difference is asserted first.
    ASSERT_NE(MessageTable(0, 1141), MessageTable(1, 1141));
    ASSERT_NE(MessageTable(0, 896), MessageTable(1, 896));
    // Going to 0, 1 and back to 0 makes sure that captions change in both directions.
    for (int sprache : {0, 1, 0}) {
        SCOPED_TRACE(sprache);
        ASSERT_TRUE(rt::input::Click(formOptionen.OptLanguage(sprache)));
        EXPECT_EQ(Sprache, sprache);
        EXPECT_EQ(formOptionen.Check3.Caption(), MessageTable(sprache, 1141));
        EXPECT_EQ(frmStatusChange.Caption(), MessageTable(sprache, 896));
    }
    // The placeholders still set their number.
    ASSERT_TRUE(rt::input::Click(formOptionen.OptLanguage(5)));
    EXPECT_EQ(Sprache, 5);
}

TEST_F(OptionSwitches, LogosOpenTheHomepageOnlyWhenItIsAWebPage) {
    const std::string gespeichert = HomepageAdresse;
    struct Zeile {
        const char* adresse;
        bool geoeffnet;
    };
    const Zeile zeilen[] = {{"https://example.invalid/laser", true}, {"HTTP://example.invalid/", true},
                            {"file:///etc/passwd", false},           {"--help https://x", false},
                            {"javascript:alert(1)", false},          {"", false},
                            {"https://", false}};
    FormOptionen& f = formOptionen;
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.adresse);
        HomepageAdresse = z.adresse;
        // A new recorder for each row starts empty and records what would have been opened.
        win::DocumentRecorder rekorder;
        for (rt::ImageControl* logo : {&f.imageMarvento_QD, &f.imageQuindal, &f.imageBelmora})
            ASSERT_TRUE(rt::input::Click(*logo));
        // Each of the three logos opens the page once, so an accepted address is expected three
        // times.
        EXPECT_EQ(rekorder.Opened(), z.geoeffnet ? std::vector<std::string>(3, z.adresse) : std::vector<std::string>{});
    }
    // HomepageAdresse is not among the settings that TearDown restores, so the test puts it back
    // itself.
    HomepageAdresse = gespeichert;
}

} // namespace
