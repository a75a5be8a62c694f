// The tool's start-up against emulated interfaces: the device lists, the count, the pages it
// shows, the command line and the settings that override it.
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/ProductionTable.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/workshop/WebRemote.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/forms/App.h"
#include "platform/forms/Input.h"
#include "platform/forms/TestFixture.h"
#include "platform/win/Clock.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/win/ProfileFile.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Fixture for whole start-ups. A test first starts the emulated network and sets up its files and
// dialog answers, then creates a TForm1 and loads it, because loading does the work under test.
// Files written by bare name land in the test's own folder.
class Startup : public zellforn_test::NetworkWindowTest {
protected:
    // Settings cached from an earlier ini file would otherwise reach this test. The bind address
    // has to be in place before any window loads, since loading is what starts the remote.
    void SetUp() override {
        win::ClearProfileCache();
        zellforn::Set_Web_Remote_Bind_Address(io::Ipv4Loopback()); // "-HTTPD" starts the remote
    }
    // The remote stops before the network does, and the base class cleans up last. A test may end
    // before it has a network, hence the check on net_. The device count and the show player's
    // objects are global, so they are reset by hand for the next test.
    void TearDown() override {
        zellforn::Stop_Web_Remote();
        if (net_) net_->Stop();
        zellforn::OpenDeviceCount = 0;
        zellforn::Reset_Show_Player_Objects();
        rt::FormsTest::TearDown();
    }
    // Returns the row texts in list order and leaves out the check marks, so a comparison covers
    // wording and order only.
    static std::vector<std::string> Rows(const rt::CheckListBox& l) {
        std::vector<std::string> out;
        for (const auto& r : l.Rows()) out.push_back(r.text);
        return out;
    }
    testing_support::CurrentFolder folder_{"zellforn-start"};
    // Refers into folder_ and must stay declared after it, because members are initialised in the
    // order they are declared.
    const fs::path& dir_ = folder_.Dir();
};

// Sets only the two properties these tests vary; the rest keeps the emulator's defaults. An empty
// name is a valid case and gives a list entry without the name part.
emu::EmulatorConfig Device(int hardware, std::string name) {
    emu::EmulatorConfig c;
    c.hardware_version = hardware;
    c.friendly_name = std::move(name);
    return c;
}

TEST_F(Startup, ListsTheInterfacesThatOpenedAndOffersSamplersOnlyWhereTheyCanSample) {
    Start_Network({Device(4, "Lab"), Device(1, ""), Device(3, "Mute")});
    // Has to come after the network starts, which creates the device, and before the window loads,
    // which tries to open it. The device then counts nowhere: three are emulated, two are listed.
    net_->device(2).SetSilent(true); // answers discovery, never opens
    TForm1 f;
    Load_Window(f, {});
    EXPECT_EQ(f.Label_Total_Devices.Caption(), "2 device(s) found.");
    ASSERT_EQ(f.ComboBox_SelectDevice.ListCount(), 2);
    EXPECT_EQ(f.ComboBox_SelectDevice.List(0), "1:Lab @127.0.0.2");
    EXPECT_EQ(f.ComboBox_SelectDevice.List(1), "2@127.0.0.3");
    EXPECT_EQ(f.ComboBox_SelectDevice.ListIndex(), 0);
    EXPECT_EQ(Rows(f.CheckListBox_OutputDevices), (std::vector<std::string>{"1:Lab @127.0.0.2", "2@127.0.0.3"}));
    // The interface with hardware version 1 is an output but not a sampler, so the two lists and
    // the two counts differ.
    EXPECT_EQ(Rows(f.CheckListBox_Active_Samplers), (std::vector<std::string>{"1:Lab @127.0.0.2"}));
    EXPECT_EQ(OutputDeviceCount, 2);
    EXPECT_EQ(SamplerDeviceCount, 1);
    EXPECT_TRUE(f.Caption().starts_with("Halcyte Admin Tool   v1.39       (")) << f.Caption();
    // Pages as the start-up itself sets them.
    struct Page {
        // A reference, so the check reads the form's own sheet. The first entry of the list below
        // is spelled Page{...} because the braces alone would not tell the loop its element type.
        rt::TabSheet& sheet;
        bool tab;
    };
    // The start-up then selects the first interface (firmware 2018100100, full configuration):
    // no SD Card or Setup Mode page, Settings and Geometry shown.
    for (Page p : {Page{f.TabSheet_ManualControl, true}, {f.TabSheet_Firmware, true}, {f.TabSheet_Sampler, true},
                   {f.TabSheet_SetupMode, false}, {f.TabSheet_About, true}, {f.TabSheet_Player, false},
                   {f.TabSheet_Debug, false}, {f.TabSheet_Geometry, true}, {f.TabSheet_DataSet, true},
                   {f.TabSheet_SdCard, false}, {f.TabSheet_AutoProgram, false}})
        EXPECT_EQ(p.sheet.TabVisible(), p.tab) << p.sheet.Caption();
    EXPECT_TRUE(f.TabSheet_ADC_Player.TabVisible());
    EXPECT_TRUE(f.TabSheet_ADC_Recorder.TabVisible());
    EXPECT_EQ(f.PageControl.ActivePage(), &f.TabSheet_ManualControl);
    EXPECT_FALSE(f.Panel_NoInterface.Visible());
    // Every listed device got its tables built.
    EXPECT_EQ(zellforn::Get_Device_Record(zellforn::Get_Device_Handle(0))->ProjectorParameters.colors[0].curve_table[9], 9);
}

TEST_F(Startup, WithoutInterfacesTheFirmwarePageCarriesTheNoInterfacePanel) {
    Start_Network({});
    TForm1 f;
    Load_Window(f, {});
    EXPECT_EQ(f.Label_Total_Devices.Caption(), "0 device(s) found.");
    EXPECT_EQ(f.ComboBox_SelectDevice.ListCount(), 0);
    EXPECT_TRUE(f.Panel_NoInterface.Visible());
    EXPECT_EQ(f.PageControl.ActivePage(), &f.TabSheet_Firmware);
    EXPECT_FALSE(f.TabSheet_Sampler.TabVisible());
    EXPECT_EQ(f.Panel_NoInterface.BoundsTwips().width, f.TabSheet_Firmware.BoundsTwips().width);
}

// Each case is a complete start: write the ini file, load a window with the arguments, check the
// result, unload, and restart the driver.
TEST_F(Startup, CommandLineOptionsAndTheSettingsThatOverrideThem) {
    Start_Network({});
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string ini;
        // Takes the form because some options end up in its fields, such as StartPageName, and
        // others in globals such as ShowFolder.
        std::function<bool(TForm1&)> check;
    };
    // The order of the cases matters. The first switches the web server on and the second expects
    // it off, so a start must also return options that are not given to their defaults.
    const Case cases[] = {
        {"lower-case option", {"-httpd"}, "", [](TForm1&) { return WebserverEnabled && WebserverPort == 80; }},
        {"value taken even when it looks like an option", {"-SHOW_FOLDER", "-HTTPD"}, "",
         [](TForm1&) { return ShowFolder == "-HTTPD" && !WebserverEnabled; }},
        {"page names compared exactly", {"-DEFAULT_TAB", "firmware"}, "",
         [](TForm1& f) { return f.StartPageName == "firmware"; }},
        {"option without its value is ignored", {"-SHOW_FOLDER"}, "",
         [](TForm1&) { return ShowFolder == (fs::current_path() / "").string(); }},
        {"non-numeric delay ignored", {"-DELAY", "soon", "-HTTPD"}, "", [](TForm1&) { return WebserverEnabled; }},
        {"settings override", {"-SHOW_FOLDER", "/cmd/"},
         "[Global]\r\nShow_Folder=/ini/\r\nWebserver_Enable=1\r\nWebserver_Port=8080\r\nDefault_Tab=Firmware\r\n",
         [](TForm1& f) { return ShowFolder == "/ini/" && WebserverEnabled && WebserverPort == 8080 && f.StartPageName == "Firmware"; }},
    };
    for (const Case& c : cases) {
        { std::ofstream("Zellforn.ini", std::ios::binary) << c.ini; }
        // The ini file has just been rewritten under the same name, and an empty text truncates
        // it. Without clearing the cache, the previous case's settings could still be read.
        win::ClearProfileCache();
        TForm1 f;
        Load_Window(f, c.args);
        EXPECT_TRUE(c.check(f)) << c.what;
        f.Unload();
        // The driver is ended only after the window is gone, then initialised again so that the
        // next case, or the teardown after the last one, finds it running.
        zellforn::ZF_Driver_End();
        zellforn::ZF_Init();
    }
}

TEST_F(Startup, DelayWaitsVirtualSecondsBeforeTheSettingsAreRead) {
    Start_Network({});
    const int64_t before = harness.Clock().Peek();
    TForm1 f;
    Load_Window(f, {"-DELAY", "3"});
    // The clock counts nanoseconds, so 3 seconds are 3,000,000,000. Only a lower bound is checked,
    // because the rest of the start-up may use virtual time as well.
    EXPECT_GE(harness.Clock().Peek() - before, 3'000'000'000LL);
}

TEST_F(Startup, ProductionModeTitlesTheWindowAndReportsAMissingFirmwareFile) {
    Start_Network({});
    // The answer is queued before loading because the message appears during the load; the test's
    // folder holds no firmware file.
    rt::Dialogs::respond(rt::vbOK, "Could not open firmware file!");
    TForm1 f;
    Load_Window(f, {"-AUTO_PROGRAM"});
    EXPECT_TRUE(f.Caption().starts_with("Halcyte Programer   v1.39")) << f.Caption();
    EXPECT_TRUE(f.TabSheet_AutoProgram.TabVisible());
    EXPECT_FALSE(f.TabSheet_ManualControl.TabVisible());
    EXPECT_FALSE(f.ComboBox_SelectDevice.Enabled());
}

TEST_F(Startup, BootToolsActOnTheChosenInterface) {
    Start_Network({Device(4, "Lab")});
    TForm1 f;
    Load_Window(f, {});
    f.Show();
    net_->Run([&] {
        f.Button14Click();
        return 0;
    });
    EXPECT_TRUE(f.Memo1.Text().starts_with("ROP Status: 0x")) << f.Memo1.Text();
    // Choosing level 2 for updates warns (a user's choice; code selecting it does not).
    rt::Dialogs::respond(rt::vbOK, "WARNING! ROP Level 2 selected!");
    // SelectItem acts as a user would, so the box must be visible and its page in front before an
    // item can be chosen.
    f.ComboBox_ROP_Level.SetVisible(true);
    f.PageControl.SetActivePage(f.TabSheet_Firmware);
    ASSERT_TRUE(rt::input::SelectItem(f.ComboBox_ROP_Level, 2));
    EXPECT_EQ(f.RopLevelForUpdates, 2);
}

TEST_F(Startup, ShowListPlayerObjectsAndProductionTableAsTheStartUpMakesThem) {
    Start_Network({Device(4, "Lab"), Device(1, "")});
    // The show player's list: the folder's "*.ini" files (not folders, not other files), each
    // as the folder followed by the name.
    fs::create_directories("shows/sub.ini");
    for (const char* name : {"shows/b.ini", "shows/A.INI", "shows/notes.txt"}) std::ofstream(name) << "x";
    // The closing slash matters: the start-up joins folder and file name as plain text, as the
    // expected entries below show.
    const std::string folder = (dir_ / "shows").string() + "/";
    { std::ofstream("Zellforn.ini", std::ios::binary) << "[Global]\r\nShow_Folder=" << folder << "\r\n"; }
    TForm1 f;
    Load_Window(f, {});
    std::vector<std::string> shows;
    for (int i = 0; i < f.ComboBox_TivraFrames.ListCount(); ++i) shows.push_back(f.ComboBox_TivraFrames.List(i));
    // Of the four things in the folder two remain. "A.INI" shows that the extension matches in
    // either case, and it comes before "b.ini" although it was created later. The prompt takes row
    // 0, so files start at row 1.
    EXPECT_EQ(shows, (std::vector<std::string>{"--- select a show file to be loaded ---", folder + "A.INI", folder + "b.ini"}));
    EXPECT_EQ(f.ComboBox_TivraFrames.ListIndex(), 0);
    // The player's mutex and, per listed slot, its three events (not signalled).
    ASSERT_NE(zellforn::Show_Player_Mutex(), nullptr);
    // Taking the lock proves that the start-up does not leave it held. It is released at once so
    // that nothing later waits on it.
    EXPECT_TRUE(zellforn::Show_Player_Mutex()->try_lock());
    zellforn::Show_Player_Mutex()->unlock();
    for (int p = 0; p < 2; ++p) {
        // Events belong to the device's slot, not to its place in the list, so the position is
        // turned into a handle and then into a slot.
        const int32_t slot = zellforn::Get_Device_Index(zellforn::Get_Device_Handle(p));
        zellforn::ShowPlayerEvents* e = zellforn::Show_Player_Events(slot);
        ASSERT_NE(e, nullptr) << p;
        EXPECT_FALSE(e->start.TryTake());
        EXPECT_FALSE(e->stop.TryTake());
        EXPECT_FALSE(e->done.TryTake());
    }
    // An index without events yields null, which callers have to check for.
    EXPECT_EQ(zellforn::Show_Player_Events(16), nullptr);
    f.Unload();

    // Production mode clears every entry the table held.
    zellforn::AutoProgramTable[3].identity = {1, 2, 3};
    zellforn::AutoProgramTable[3].status = zellforn::kApFinished;
    zellforn::AutoProgramTable[3].handle = 4;
    // This entry gets a countdown but no identity, so a reset that visits only entries with an
    // identity would be noticed.
    zellforn::AutoProgramTable[15].countdown = 20;
    rt::Dialogs::respond(rt::vbOK, "Could not open firmware file!");
    TForm1 g;
    Load_Window(g, {"-AUTO_PROGRAM"});
    for (const auto& e : zellforn::AutoProgramTable) {
        EXPECT_TRUE(e.Free());
        EXPECT_EQ(e.status.load(), 0u);
        EXPECT_EQ(e.handle, 0);
        EXPECT_EQ(e.countdown, 0);
        // The one field checked here whose cleared value is not zero.
        EXPECT_EQ(e.target_protection_level, 1);
    }
}

// The designed window: every control lies inside its container and the form's 698 x 513
// client area, and on the pages laid out here no two shown controls of one container overlap.
TEST_F(Startup, EveryControlFitsItsContainerAndThePagesDoNotOverlap) {
    Start_Network({});
    TForm1 f;
    Load_Window(f, {});
    // Bounds are in twips, 15 to a pixel, so the client area is 10470 by 7695.
    constexpr double kClientW = 698 * 15.0, kClientH = 513 * 15.0;
    std::vector<rt::Control*> controls;
    for (rt::Component* c : f.Components())
        if (auto* control = dynamic_cast<rt::Control*>(c)) controls.push_back(control);
    // Guards the loops below, which would pass without checking anything if the component list
    // came back empty.
    ASSERT_GT(controls.size(), 300u);
    // The half twip absorbs rounding at the right and bottom edges; the left and top must not be
    // negative at all. A control's position is relative to its container, so only the container's
    // width and height are needed.
    auto inside = [](const rt::Control::Rect& r, double w, double h) {
        return r.left >= 0 && r.top >= 0 && r.left + r.width <= w + 0.5 && r.top + r.height <= h + 0.5;
    };
    for (rt::Control* c : controls) {
        const rt::Control::Rect r = c->BoundsTwips();
        if (rt::Control* box = c->Container()) {
            const rt::Control::Rect b = box->BoundsTwips();
            EXPECT_TRUE(inside(r, b.width, b.height)) << c->Name() << " in " << box->Name();
        } else {
            EXPECT_TRUE(inside(r, kClientW, kClientH)) << c->Name();
        }
    }
    const std::vector<rt::Control*> pages = {&f.TabSheet_ManualControl, &f.TabSheet_Player, &f.TabSheet_Debug,
                                             &f.TabSheet_ADC_Player, &f.TabSheet_ADC_Recorder, &f.TabSheet_Geometry,
                                             &f.TabSheet_ColorMapping, &f.TabSheet_StandardMapping,
                                             &f.TabSheet_HsvTransform, &f.TabSheet_ColorCurve,
                                             &f.TabSheet_ColorCorrection, &f.TabSheet_Safety, &f.TabSheet_ArtNet,
                                             &f.GroupBox_ArtNet_Player, &f.GroupBox_DmxOut, &f.GroupBox_DmxIn,
                                             &f.TabSheet_ManualDmx, &f.TabSheet_SetupValues, &f.TabSheet_About};
    for (rt::Control* page : pages) {
        std::vector<rt::Control*> on;
        for (rt::Control* c : controls) {
            auto* panel = dynamic_cast<rt::Panel*>(c);
            // Hidden controls may share a place with shown ones. A panel aligned to the client
            // area fills its page and would overlap everything on it, so it is left out too.
            if (c->Container() == page && c->Visible() && !(panel && panel->Alignment() == rt::Panel::Align::Client))
                on.push_back(c);
        }
        for (size_t i = 0; i < on.size(); ++i)
            for (size_t j = i + 1; j < on.size(); ++j) {
                const rt::Control::Rect a = on[i]->BoundsTwips(), b = on[j]->BoundsTwips();
                // The comparisons are strict, so controls that merely touch do not overlap: with a
                // spanning 0 to 100 and b starting at 100, 100 < 100 is false.
                const bool overlap = a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
                                     b.top < a.top + a.height;
                EXPECT_FALSE(overlap) << on[i]->Name() << " overlaps " << on[j]->Name() << " on " << page->Name();
            }
    }
}

// Ranges and initial positions as designed, where they carry a rule: vertical DMX bars stand
// at the bottom (value 0), sub-page index follows the colour mode, the setup values' centres.
TEST_F(Startup, TheDesignedRangesItemsAndSubPages) {
    Start_Network({});
    TForm1 f;
    Load_Window(f, {});
    struct Bar {
        rt::TrackBar& bar;
        int min, max, position;
    };
    // Columns are minimum, maximum and initial position. A vertical bar counts from the top, so
    // TrackBar_DMX10 at 255 of 0 to 255 stands at the bottom and means DMX value 0.
    const Bar bars[] = {{f.TrackBar_X, 0, 4095, 2048},           {f.TrackBar9, 0, 513, 500},
                        {f.TrackBar_ManDmxBase, 0, 503, 1},      {f.TrackBar_DMX10, 0, 255, 255},
                        {f.TrackBar_Player_Volume, 1, 1000, 200}, {f.TrackBar_Player_FPS, 5, 100, 25},
                        {f.TrackBar_Force_RX_Err, 0, 65535, 0},  {f.TrackBar_DAC_Player_Offset, -2000, 2000, 0},
                        {f.TrackBar_DAC_Pause_Len, 1, 30, 5},    {f.TrackBar_GeoSizeY, 0, 120, 40},
                        {f.TrackBar_GeoShiftX, -100, 100, 0},    {f.TrackBar_HSV_SatDamp, 0, 100, 100},
                        {f.TrackBar_ColorCurveNumPoints, 2, 8, 2}, {f.TrackBar_HSV_NumOfPoints, 2, 10, 2},
                        {f.TrackBar_ColorLimit, 1, 400, 400},    {f.TrackBar_ColorFactorCor, -200, 200, 0},
                        {f.TrackBar_SafetyPointIncrement, -100, 100, 100}, {f.TrackBar_OverloadFactor, 0, 200, 50},
                        {f.TrackBar_SM_PincY, 0, 255, 128},      {f.TrackBar_SM_SizeX, 0, 255, 0},
                        {f.TrackBar_PM_BalanceB, 0, 255, 0}};
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar.Min(), b.min) << b.bar.Name();
        EXPECT_EQ(b.bar.Max(), b.max) << b.bar.Name();
        EXPECT_EQ(b.bar.Position(), b.position) << b.bar.Name();
    }
    EXPECT_TRUE(f.TrackBar_DMX1.Vertical());
    EXPECT_TRUE(f.TrackBar_Glb_Master_Lev.Vertical());
    // The page order is part of the design, because the colour mode is used as the page index;
    // moving a page would show the wrong one for a mode.
    EXPECT_EQ(f.PageControl_ColorCor.Page(0).Caption(), "Standard Mapping");
    EXPECT_EQ(f.PageControl_ColorCor.Page(1).Caption(), "HSV Transformation");
    EXPECT_EQ(f.PageControl_ColorCor.Page(2).Caption(), "Characteristic Curve");
    EXPECT_EQ(f.ComboBox_SwitchToMode.ListCount(), 8);
    EXPECT_EQ(f.ComboBox_SwitchToMode.List(7), "ILDA THRU");
    // Looks the text up through the current index, so it checks which entry is preselected and not
    // where it stands in the list.
    EXPECT_EQ(f.ComboBox_Sampler_PreviewMode.List(f.ComboBox_Sampler_PreviewMode.ListIndex()), "4k low");
    EXPECT_EQ(f.ComboBox_ArtNet_AutoStartIndex.ListCount(), 33);
    EXPECT_EQ(f.CheckBox2.Value(), rt::vbChecked);
    EXPECT_EQ(f.CheckBox_GeoLinkSize.Value(), rt::vbChecked);
    EXPECT_EQ(f.CheckBox_ArtNet_PollReply.Value(), rt::vbChecked);
    EXPECT_FALSE(f.Button_Sampler_Stop.Enabled());
    EXPECT_EQ(f.Label_SM_Caption(2).Caption(), "Shift X");
    EXPECT_EQ(f.Label_PM_Caption(18).Caption(), "Scan Speed");
    // Picture sizes are designed in pixels and compared in twips: 313 pixels are 4695, 193 are
    // 2895 and 228 are 3420.
    EXPECT_EQ(f.Image_ColorCurve.BoundsTwips().width, 313 * 15.0);
    EXPECT_EQ(f.Image_HSV_Graph.BoundsTwips().height, 193 * 15.0);
    EXPECT_EQ(f.Image2.BoundsTwips().width, 228 * 15.0);
    // The sample player's button carries no pop-up menu until its page is chosen.
    EXPECT_EQ(f.Button_SamplerShowFile.PopupMenu(), nullptr);
}

} // namespace
