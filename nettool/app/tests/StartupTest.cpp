// The tool's start-up against emulated interfaces: the device lists, the count, the pages it
// shows, the command line and the settings that override it.
#include "nettool/app/Form1.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "platform/forms/App.h"
#include "platform/forms/Input.h"
#include "platform/forms/TestFixture.h"
#include "platform/win/Clock.h"
#include "platform/win/ProfileFile.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

class Startup : public rt::FormsTest {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("zellforn-start-" + std::to_string(rd()) + "-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        old_ = fs::current_path();
        fs::current_path(dir_);
        win::ClearProfileCache();
    }
    void TearDown() override {
        if (net_) net_->Stop();
        zellforn::OpenDeviceCount = 0;
        fs::current_path(old_);
        fs::remove_all(dir_);
        rt::FormsTest::TearDown();
    }
    void Network(std::vector<emu::EmulatorConfig> configs) {
        net_ = std::make_unique<emu::EmulatedNetwork>(std::move(configs), 0);
        ASSERT_TRUE(net_->Start());
    }
    // Loads the window (its start-up) with these arguments.
    void Load(TForm1& f, std::vector<std::string> args) {
        rt::SetCommandArgs(std::move(args));
        net_->Run([&] {
            f.Load();
            return 0;
        });
    }
    static std::vector<std::string> Rows(const rt::CheckListBox& l) {
        std::vector<std::string> out;
        for (const auto& r : l.Rows()) out.push_back(r.text);
        return out;
    }
    std::unique_ptr<emu::EmulatedNetwork> net_;
    fs::path dir_, old_;
};

emu::EmulatorConfig Device(int hardware, std::string name) {
    emu::EmulatorConfig c;
    c.hardware_version = hardware;
    c.friendly_name = std::move(name);
    return c;
}

TEST_F(Startup, ListsTheInterfacesThatOpenedAndOffersSamplersOnlyWhereTheyCanSample) {
    Network({Device(4, "Lab"), Device(1, ""), Device(3, "Mute")});
    net_->device(2).SetSilent(true); // answers discovery, never opens
    TForm1 f;
    Load(f, {});
    EXPECT_EQ(f.Label_Total_Devices.Caption(), "2 device(s) found.");
    ASSERT_EQ(f.ComboBox_SelectDevice.ListCount(), 2);
    EXPECT_EQ(f.ComboBox_SelectDevice.List(0), "1:Lab @127.0.0.2");
    EXPECT_EQ(f.ComboBox_SelectDevice.List(1), "2@127.0.0.3");
    EXPECT_EQ(f.ComboBox_SelectDevice.ListIndex(), 0);
    EXPECT_EQ(Rows(f.CheckListBox_OutputDevices), (std::vector<std::string>{"1:Lab @127.0.0.2", "2@127.0.0.3"}));
    EXPECT_EQ(Rows(f.CheckListBox_Active_Samplers), (std::vector<std::string>{"1:Lab @127.0.0.2"}));
    EXPECT_EQ(OutputDeviceCount, 2);
    EXPECT_EQ(SamplerDeviceCount, 1);
    EXPECT_TRUE(f.Caption().starts_with("Halcyte Admin Tool   v1.39       (")) << f.Caption();
    // Pages as the start-up itself sets them.
    struct Page {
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
    Network({});
    TForm1 f;
    Load(f, {});
    EXPECT_EQ(f.Label_Total_Devices.Caption(), "0 device(s) found.");
    EXPECT_EQ(f.ComboBox_SelectDevice.ListCount(), 0);
    EXPECT_TRUE(f.Panel_NoInterface.Visible());
    EXPECT_EQ(f.PageControl.ActivePage(), &f.TabSheet_Firmware);
    EXPECT_FALSE(f.TabSheet_Sampler.TabVisible());
    EXPECT_EQ(f.Panel_NoInterface.BoundsTwips().width, f.TabSheet_Firmware.BoundsTwips().width);
}

TEST_F(Startup, CommandLineOptionsAndTheSettingsThatOverrideThem) {
    Network({});
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string ini;
        std::function<bool(TForm1&)> check;
    };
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
        win::ClearProfileCache();
        TForm1 f;
        Load(f, c.args);
        EXPECT_TRUE(c.check(f)) << c.what;
        f.Unload();
        zellforn::ZF_Driver_End();
        zellforn::ZF_Init();
    }
}

TEST_F(Startup, DelayWaitsVirtualSecondsBeforeTheSettingsAreRead) {
    Network({});
    const int64_t before = harness.Clock().Peek();
    TForm1 f;
    Load(f, {"-DELAY", "3"});
    EXPECT_GE(harness.Clock().Peek() - before, 3'000'000'000LL);
}

TEST_F(Startup, ProductionModeTitlesTheWindowAndReportsAMissingFirmwareFile) {
    Network({});
    rt::Dialogs::respond(rt::vbOK, "Could not open firmware file!");
    TForm1 f;
    Load(f, {"-AUTO_PROGRAM"});
    EXPECT_TRUE(f.Caption().starts_with("Halcyte Programer   v1.39")) << f.Caption();
    EXPECT_TRUE(f.TabSheet_AutoProgram.TabVisible());
    EXPECT_FALSE(f.TabSheet_ManualControl.TabVisible());
    EXPECT_FALSE(f.ComboBox_SelectDevice.Enabled());
}

TEST_F(Startup, BootToolsActOnTheChosenInterface) {
    Network({Device(4, "Lab")});
    TForm1 f;
    Load(f, {});
    f.Show();
    net_->Run([&] {
        f.Button14Click();
        return 0;
    });
    EXPECT_TRUE(f.Memo1.Text().starts_with("ROP Status: 0x")) << f.Memo1.Text();
    // Choosing level 2 for updates warns (a user's choice; code selecting it does not).
    rt::Dialogs::respond(rt::vbOK, "WARNING! ROP Level 2 selected!");
    f.ComboBox_ROP_Level.SetVisible(true);
    f.PageControl.SetActivePage(f.TabSheet_Firmware);
    ASSERT_TRUE(rt::input::SelectItem(f.ComboBox_ROP_Level, 2));
    EXPECT_EQ(f.RopLevelForUpdates, 2);
}

} // namespace
