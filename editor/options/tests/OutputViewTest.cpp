// The options pages of one output: choosing an output loads every control from that output's
// settings and changes none of them; the choosers complete typed text.
#include "editor/core/EditorTestSupport.h"
#include "editor/options/tests/ProjectorPageTest.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DeviceTable.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FileLists.h"
#include "platform/forms/Input.h"
#include "platform/forms/KeyCodes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Tests of this fixture write the global settings of an output first and then pick that output in
// a chooser, so the values on the controls come from that load. Outputs are counted from 0 and
// lettered from A, which makes C index 2 and D index 3.
class OutputView : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        // These tables are global and outlive a test, so they go back to their defaults before the
        // form is shown and reads them.
        ResetDeviceTable();
        ResetProjectorSettings();
        ResetColourCurves();
        PlayListPfadPrefix.clear();
        rt::SetDriveTable({});
        for (long j = 0; j <= 15; ++j) HardwareBezeichnung(j) = std::string(1, static_cast<char>('A' + j));
        OutputDevice(2) = 1;  // C drives the virtual device
        formOptionen.Show();
        // The choosers are filled after the names and the device are set, because their entries
        // are built from both: output 2 reads "C:Virtual Device".
        formOptionen.AusgabeListenNeuFuellen();
    }
    void TearDown() override {
        formOptionen.Unload();
        PlayListPfadPrefix.clear();
        ResetProjectorSettings();
        ResetDeviceTable();
        EditorTest::TearDown();
    }
    // Every per-output setting, the corner offsets and the colour curves, as one text.
    static std::string Snapshot() { return optionentest::SettingsSnapshot(); }
    // The user opens the chooser's page and picks the output.
    static void Choose(int combo, int output) {
        // Choosers 0 to 3 sit on pages 6, 7, 8 and 7. The page is opened first, since a hidden
        // control refuses user input.
        const int seite[] = {6, 7, 8, 7};
        formOptionen.cmdOptionen_Click(seite[combo]);
        ASSERT_TRUE(rt::input::SelectItem(formOptionen.ComboDeviceNr(combo), output));
    }
    static std::vector<std::string> MessageBoxes() {
        std::vector<std::string> out;
        for (const auto& d : rt::Dialogs::Shown())
            if (d.kind == rt::DialogRecord::Kind::MsgBox) out.push_back(d.text);
        return out;
    }
};

TEST_F(OutputView, ChoosingOutputCOnTheColourPageShowsCsValuesEverywhereAndChangesNoSetting) {
    const long c = 2;
    // Sliders count in their own steps, and the rows below check the conversion: a size of 0.55
    // stands at 550 and reads 55%, a rotation of 180 stands at 9000 because a degree is 50 steps,
    // and 24000 points per second stand at 12000, half the rate.
    Geometriekorrektur(c).ShowGroeseX = 0.55;
    Geometriekorrektur(c).Drehung = 180;
    Geometriekorrektur(c).SwapXY = 1;
    Geometriekorrektur(c).TrapezLWAbstand = 16000;
    PPS(c) = 24000;
    GoMitte(c) = false;
    MaxTextAbstand(c) = 333;
    Blankshift(c, 1) = 6;
    R_Min_Farbkorrektur(c) = 10;
    B_Max_Farbkorrektur(c) = 200;
    G_Mid_Position(c) = 100;
    TTL_Gesetzt(c, 2) = 1;
    IntensitaetGleichHellsteFarbe(c) = false;
    BeamHelligkeit(c) = 0.25;
    // Together the two edges pin down rounding downwards: cutting off the fraction would show -20
    // instead of -21, and rounding to the nearest would show 1235 instead of 1234.
    AudienceZone1(c, 1, 0) = 1234.7;
    AudienceZone1(c, 0, 1) = -20.5;
    NoPointValue(c, 3) = -77;
    // A falling curve cannot be mistaken for the straight one, and its ends land on the two
    // opposite corners read below.
    for (long x = 0; x <= 255; ++x) KennlinieG(c, x) = static_cast<uint8_t>(255 - x);
    OutputDevice(0) = 1;  // another output on the same device
    formOptionen.AusgabeListenNeuFuellen();
    formOptionen.cmdOptionen_Click(8);
    const std::string vorher = Snapshot();

    Choose(2, 2);
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(formOptionen.ComboDeviceNr(k).ListIndex(), 2) << "chooser " << k;
    EXPECT_EQ(formOptionen.HardwareNr, 2);
    FormOptionen& f = formOptionen;
    // The shown texts are read while this table is built, so it has to stand after the choice.
    // Rows for settings not assigned above, such as lblValueBlankShift(0) with -3 and
    // lblMaximalPower with 100 %, check the defaults left by the reset.
    const struct {
        const char* what;
        std::string shown, expected;
    } rows[] = {
        {"scrOutput(0)", std::to_string(f.scrOutput(0).Value()), "550"},
        {"lblWert(0)", f.lblWert(0).Caption(), "55%"},
        {"scrOutput(4)", std::to_string(f.scrOutput(4).Value()), "9000"},
        {"lblWert(4)", f.lblWert(4).Caption(), "180\xB0"},
        {"lblWert(7)", f.lblWert(7).Caption(), "16000"},
        {"checkInvert(2)", std::to_string(f.checkInvert(2).Value()), "1"},
        {"lblPPS", f.lblPPS.Caption(), "24000"},
        {"scrPPS", std::to_string(f.scrPPS.Value()), "12000"},
        {"checkOptionenOptimierung(0)", std::to_string(f.checkOptionenOptimierung(0).Value()), "0"},
        {"lblOptionenOptimierung(6)", f.lblOptionenOptimierung(6).Caption(), "333"},
        {"scrOptimierung(6)", std::to_string(f.scrOptimierung(6).Value()), "333"},
        {"scrBlankShift(1)", std::to_string(f.scrBlankShift(1).Value()), "6"},
        {"lblValueBlankShift(0)", f.lblValueBlankShift(0).Caption(), "-3"},
        {"scrMin(0)", std::to_string(f.scrMin(0).Value()), "10"},
        {"scrMax(2)", std::to_string(f.scrMax(2).Value()), "200"},
        {"scrxWertStuetzpunkt(1)", std::to_string(f.scrxWertStuetzpunkt(1).Value()), "100"},
        {"checkTTL(2)", std::to_string(f.checkTTL(2).Value()), "1"},
        {"checkTTL(0)", std::to_string(f.checkTTL(0).Value()), "0"},
        {"optIntensitaet_Art(1)", std::to_string(f.optIntensitaet_Art(1).Value()), "1"},
        {"scrLaserHelligkeit(1)", std::to_string(f.scrLaserHelligkeit(1).Value()), "250"},
        {"lblProzent(1)", f.lblProzent(1).Caption(), "25 %"},
        {"lblWerte(5)", f.lblWerte(5).Caption(), "1234"},
        {"lblWerte(6)", f.lblWerte(6).Caption(), "-21"},
        {"txtNoPoint(3)", f.txtNoPoint(3).Text(), "-77"},
        {"lblMaximalPower", f.lblMaximalPower.Caption(), "100 %"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.shown, r.expected) << r.what;
    // The green curve of C is drawn: input 0 at the top, 255 at the bottom.
    EXPECT_EQ(f.picKennlinie(1).Point(0, 255), 0x00FF00);
    EXPECT_EQ(f.picKennlinie(1).Point(255, 0), 0x00FF00);
    EXPECT_EQ(Snapshot(), vorher) << "loading the controls stores nothing";
    EXPECT_FALSE(OptionenRefreshAktiv);
    EXPECT_FALSE(FarbkorrekturBesetzt);
    EXPECT_FALSE(f.ComboDevice_change_Besetzt);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(OutputView, ValueLabelsFollowTheirScales) {
    const struct {
        double show, shift, rotation, keystone;
        int16_t cym;
        const char *showLabel, *shiftLabel, *rotationLabel, *keystoneLabel, *cymLabel;
    } faelle[] = {
        {0.55, 0.5, 180, -12.5, 765, "55%", "25%", "180\xB0", "-12.5\xB0", "100 %"},
        {0.333, -1, -90, 0.1, 382, "33.3%", "-50%", "-90\xB0", "0.1\xB0", "49.9 %"},
        {1, 0, 0.5, 0, 255, "100%", "0%", "0.5\xB0", "0\xB0", "33.3 %"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.showLabel);
        Geometriekorrektur(3).ShowGroeseY = f.show;
        Geometriekorrektur(3).VerschiebenY = f.shift;
        Geometriekorrektur(3).Drehung = f.rotation;
        Geometriekorrektur(3).TrapezY = f.keystone;
        MaximalCYMPower(3) = f.cym;
        // Each row picks output 3 again; emptying the chooser first makes that pick a change, so
        // the new settings are loaded.
        formOptionen.ComboDeviceNr(1).SetListIndex(-1);
        Choose(1, 3);
        EXPECT_EQ(formOptionen.lblWert(3).Caption(), f.showLabel);
        EXPECT_EQ(formOptionen.lblWert(2).Caption(), f.shiftLabel);
        EXPECT_EQ(formOptionen.lblWert(4).Caption(), f.rotationLabel);
        EXPECT_EQ(formOptionen.lblWert(6).Caption(), f.keystoneLabel);
        EXPECT_EQ(formOptionen.lblMaximalPower.Caption(), f.cymLabel);
        EXPECT_EQ(formOptionen.scrMaximalCYMPower.Value(), f.cym);
    }
}

TEST_F(OutputView, AValueOutsideItsSliderShowsOneBoxAndTheLaterControlsStillLoad) {
    // 30001 halves to 15000.5 and still fits as 15000, while 70000 would need 35000 and raises
    // error 380. The label takes the stored rate in both cases, so it can differ from the slider.
    PPS(4) = 30001;
    Choose(0, 4);
    EXPECT_EQ(formOptionen.scrPPS.Value(), 15000);
    EXPECT_EQ(formOptionen.lblPPS.Caption(), "30001");

    PPS(5) = 70000;
    Blankshift(5, 2) = 9;
    Geometriekorrektur(5).ShowGroeseX = 0.9;
    // The answer is queued before the choice because the box opens while the output is loading.
    // Although the answer is Retry, just one box may appear and the load goes on with the next
    // control.
    rt::Dialogs::respond(rt::vbRetry, "RefreshFormOptionen");
    Choose(0, 5);
    const auto boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Fehler # ", 0), 0u);
    EXPECT_NE(boxes[0].find("380 in formOptionen, RefreshFormOptionen"), std::string::npos);
    // 15000 is what output 4 loaded a moment ago; the refused value leaves it in place.
    EXPECT_EQ(formOptionen.scrPPS.Value(), 15000) << "the slider keeps its value";
    EXPECT_EQ(formOptionen.lblPPS.Caption(), "70000");
    EXPECT_EQ(formOptionen.lblValueBlankShift(2).Caption(), "9");
    EXPECT_EQ(formOptionen.lblWert(0).Caption(), "90%");
    EXPECT_FALSE(OptionenRefreshAktiv);
}

TEST_F(OutputView, WithNoOutputChosenNothingLoadsAndBothGuardsAreFree) {
    // The caption is a marker: a load would replace it with a rate, so finding it unchanged shows
    // that the refresh left the label alone.
    formOptionen.lblPPS.SetCaption("vorher");
    for (int k = 0; k <= 3; ++k) formOptionen.ComboDeviceNr(k).SetListIndex(-1);
    formOptionen.RefreshFormOptionen(0);
    EXPECT_EQ(formOptionen.HardwareNr, -1);
    EXPECT_EQ(formOptionen.lblPPS.Caption(), "vorher");
    EXPECT_FALSE(OptionenRefreshAktiv);
    EXPECT_FALSE(formOptionen.ComboDevice_change_Besetzt);
    PPS(1) = 8000;
    Choose(3, 1);
    EXPECT_EQ(formOptionen.lblPPS.Caption(), "8000") << "a later choice refreshes";
}

// A missing drive costs one box and the prefix, a missing folder costs the prefix without a box,
// and an existing folder is kept.
TEST_F(OutputView, APlaylistPrefixOnAMissingDriveIsRetriedOnceThenEmptied) {
    MessageTable.Set(Sprache, 1192, "Hinweis");
    const struct {
        std::string prefix, after;
        std::size_t boxes;
    } faelle[] = {{"D:\\x", "", 1}, {Root() + "/fehlt", "", 0}, {Root(), Root(), 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.prefix);
        // The expected box counts are per row, so records and answers of the row before must not
        // carry over.
        rt::Dialogs::ResetResponder();
        PlayListPfadPrefix = f.prefix;
        Geometriekorrektur(6).ShowGroeseX = 0.2;
        formOptionen.lblWert(0).SetCaption("");
        for (int k = 0; k <= 3; ++k) formOptionen.ComboDeviceNr(k).SetListIndex(-1);
        if (f.boxes) rt::Dialogs::respond(rt::vbOK, "Hinweis : Drive not found");
        Choose(0, 6);
        EXPECT_EQ(MessageBoxes().size(), f.boxes);
        EXPECT_EQ(PlayListPfadPrefix, f.after);
        EXPECT_EQ(formOptionen.lblWert(0).Caption(), "20%") << "the later steps ran";
    }
    EXPECT_EQ(formOptionen.txtPlaylistPfadPrefix.Text(), Root());
}

TEST_F(OutputView, OutputChoosersCompleteTypedTextAndBackspaceSuppressesTheNext) {
    PPS(2) = 6000;
    rt::ComboBox& box = formOptionen.ComboDeviceNr(0);
    // The first entry holding "Virt" anywhere is C's.
    box.SetText("Virt");
    EXPECT_EQ(box.Text(), "C:Virtual Device");
    EXPECT_EQ(box.SelText(), "C:Virtual Device");
    EXPECT_EQ(box.ListIndex(), 2);
    EXPECT_EQ(formOptionen.lblPPS.Caption(), "6000") << "the pages show C";
    EXPECT_EQ(formOptionen.ComboDeviceNr(3).ListIndex(), 2);

    ASSERT_TRUE(rt::input::Focus(box));
    box.SetText("");
    ASSERT_TRUE(rt::input::TypeText(box, "zz"));
    EXPECT_EQ(box.Text(), "") << "no entry holds it";

    // Backspace: the next change completes nothing.
    box.SetText("C:Virtual Device");
    // The first two characters stay and the 14 of "Virtual Device" are selected, as a completion
    // after "C:" would leave them. Backspace deletes the selection; if "C:" were completed again
    // at once, the user could not shorten the text.
    box.SetSelStart(2);
    box.SetSelLength(14);
    ASSERT_TRUE(rt::input::Key(formOptionen, rt::vbKeyBack));
    EXPECT_EQ(box.Text(), "C:");
    // The flag lasts for one change: the deletion has already used it up, so the V typed next
    // makes "C:V", which completes again.
    EXPECT_FALSE(formOptionen.Backspaced2);
    ASSERT_TRUE(rt::input::TypeText(box, "V"));
    EXPECT_EQ(box.Text(), "C:Virtual Device") << "completion resumes after one change";
}

} // namespace
