// Device selection, the Settings page and the SD Card page against emulated interfaces, as a
// user meets them: the pages a device gets, the memo lines, the data set the page reads back
// and stores, and files moved to and from the card.
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/DataSet.h"
#include "nettool/driver/DataSetStorage.h"
#include "nettool/driver/FirmwareFile.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/StorageRequests.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/CommandLine.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "platform/forms/App.h"
#include "platform/forms/Input.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/WholeFiles.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

class StoragePages : public zellforn_test::NetworkWindowTest {
protected:
    // Store Data with every question confirmed, as a user goes through it when it works.
    void StoreDataGoesThrough(TForm1& f) {
        rt::Dialogs::respond(rt::vbYes, "Do you really want to write the configuration");
        rt::Dialogs::respond(rt::vbOK, "IMPORTANT! Do not disconnect power supply!");
        rt::Dialogs::respond(rt::vbOK, "IMPORTANT! Please disconnect ILDA interface");
        rt::Dialogs::respond(rt::vbOK, "Data successfully written.");
        Run([&] { f.Button_DS_WriteClick(); });
        EXPECT_EQ(f.Label_DS_Validity.Caption(), "Data write OK");
    }
    void SetUp() override {
        fs::create_directories(folder_.Dir() / "local");
        win::ClearProfileCache();
    }
    void TearDown() override {
        if (net_) net_->Stop();
        OpenDeviceCount = 0;
        rt::FormsTest::TearDown();
    }
    void Load(TForm1& f, std::vector<emu::EmulatorConfig> configs) {
        ASSERT_NO_FATAL_FAILURE(Start_Network(std::move(configs)));
        Load_Window(f);
    }
    void Write_Local(const std::string& name, size_t size) {
        std::ofstream out(folder_.Dir() / "local" / name, std::ios::binary);
        for (size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 31));
    }
    testing_support::CurrentFolder folder_{"zellforn-pages"};
};

emu::EmulatorConfig Firmware(uint32_t number, uint16_t state = 1) {
    emu::EmulatorConfig c;
    c.firmware_number = number;
    c.operating_state = state;
    return c;
}

TEST_F(StoragePages, SelectionDecidesThePagesAndWritesTheMemo) {
    TForm1 f;
    Load(f, {Firmware(2018100101), Firmware(2018100102), Firmware(2019112901), Firmware(2019112902), Firmware(2019112902, 2)});
    struct Case {
        int index;
        bool sd, setup, settings;
    };
    const Case cases[] = {{0, false, false, true}, {1, true, false, true}, {2, true, false, true}, {3, true, true, true}};
    for (const Case& c : cases) {
        Select_Device(f, c.index);
        EXPECT_EQ(f.TabSheet_SdCard.TabVisible(), c.sd) << c.index;
        EXPECT_EQ(f.TabSheet_SetupMode.TabVisible(), c.setup) << c.index;
        EXPECT_EQ(f.TabSheet_DataSet.TabVisible(), c.settings) << c.index;
        EXPECT_EQ(f.SelectedDeviceIndex, c.index);
    }
    // A device in DMX mode: the Manual Control page, no SD Card and no Settings page.
    f.PageControl.SetActivePage(f.TabSheet_Firmware);
    Select_Device(f, 4);
    EXPECT_FALSE(f.TabSheet_SdCard.TabVisible());
    EXPECT_FALSE(f.TabSheet_DataSet.TabVisible());
    EXPECT_EQ(f.PageControl.ActivePage(), &f.TabSheet_ManualControl);

    const uint32_t mask = Protocol_Constants().identity_mask;
    char id[64];
    std::snprintf(id, sizeof id, "%08X:%08X:%08X", 0x11223344u ^ mask, 0x55667788u ^ mask, 0x99AABBCCu ^ mask);
    Select_Device(f, 1);
    EXPECT_EQ(f.Memo_Firmware.Text(), std::string("IP Adress: 127.0.0.3\r\nMAC Adress: 02:02:88:88:88:88\r\nBootloader: 2012091600\r\n"
                                                  "Firmware: 2018100102\r\nInterface ID: ") +
                                          id + "\r\nHardware-ID: 3\r\n");
    // A position without a usable device changes nothing.
    Run([&] {
        f.ComboBox_SelectDevice.SetListIndex(-1);
        f.ComboBox_SelectDeviceChange();
    });
    EXPECT_EQ(f.SelectedDevice, Get_Device_Record(Get_Device_Handle(1)));
}

TEST_F(StoragePages, TheReducedConfigurationBitHidesTheAdvancedSettings) {
    TForm1 f;
    Load(f, {Firmware(2019112902)});
    NetDevice& d = *Get_Device_Record(Get_Device_Handle(0));
    EXPECT_TRUE(f.TabSheet_DS_General.TabVisible());
    EXPECT_TRUE(f.GroupBox_IpSettings.Visible());
    d.NVMY_Data[354] |= 1;
    Select_Device(f, 0);
    EXPECT_FALSE(f.TabSheet_DS_General.TabVisible());
    EXPECT_FALSE(f.TabSheet_Geometry.TabVisible());
    EXPECT_FALSE(f.TabSheet_ColorMapping.TabVisible());
    for (rt::Control* c : std::initializer_list<rt::Control*>{&f.GroupBox_DS_DestBridgeIp, &f.GroupBox_DS_WatchdogBridgeRx,
                                                               &f.GroupBox_DS_Dmx2Art, &f.GroupBox_DS_ExpertDmxAdr,
                                                               &f.GroupBox_IpSettings, &f.Label_DipExpMod, &f.ComboBox_DS_ExpertMode})
        EXPECT_FALSE(c->Visible()) << c->Name();
}

// Every field of the Settings sub-pages that a user types into or chooses from is named: by
// a caption of its own container on its row to its left or right above it, or by the group
// or option button right above it; and no caption lies over another control.
TEST_F(StoragePages, EverySettingsFieldHasACaption) {
    TForm1 f;
    Load(f, {Firmware(2019112902)});
    using Rect = rt::Control::Rect;
    auto overlaps = [](double a0, double a1, double b0, double b1) { return a0 < b1 && b0 < a1; };
    // `label` names `field` (same container): on its row and ending left of it, or ending just above it.
    auto names = [&](const Rect& label, const Rect& field) {
        const bool left = label.left + label.width <= field.left + 1 && field.left - (label.left + label.width) < 30 * 15 &&
                          overlaps(label.top, label.top + label.height, field.top, field.top + field.height);
        const bool above = label.top + label.height <= field.top + 1 && field.top - (label.top + label.height) < 8 * 15 &&
                           overlaps(label.left, label.left + label.width, field.left, field.left + field.width);
        return left || above;
    };
    rt::TabSheet* sheets[] = {&f.TabSheet_DS_General, &f.TabSheet_DS_Ethernet, &f.TabSheet_DS_DmxArtNet};
    auto sheet_of = [&](const rt::Control& c) -> rt::TabSheet* {
        for (rt::Control* in = c.Container(); in; in = in->Container())
            for (rt::TabSheet* s : sheets)
                if (in == s) return s;
        return nullptr;
    };
    int fields = 0;
    for (rt::Component* component : f.Controls()) {
        auto* field = dynamic_cast<rt::Control*>(component);
        if (!field || !sheet_of(*field) || !field->Visible()) continue;
        if (!dynamic_cast<rt::TextBox*>(field) && !dynamic_cast<rt::ComboBox*>(field)) continue;
        ++fields;
        const Rect at = field->BoundsTwips();
        bool named = false;
        for (rt::Component* other : f.Controls()) {
            auto* c = dynamic_cast<rt::Control*>(other);
            if (!c || c == field || !c->Visible()) continue;
            if (auto* l = dynamic_cast<rt::Label*>(c); l && !l->Caption().empty() && l->Container() == field->Container())
                named |= names(l->BoundsTwips(), at);
            if (auto* o = dynamic_cast<rt::OptionButton*>(c); o && !o->Caption().empty() && o->Container() == field->Container())
                named |= names(o->BoundsTwips(), at);
            // A group names the field at its top: nothing of the group lies above the field.
            if (auto* g = dynamic_cast<rt::Frame*>(c); g && g == field->Container() && !g->Caption().empty()) {
                bool topmost = true;
                for (rt::Component* sibling : f.Controls())
                    if (auto* s = dynamic_cast<rt::Control*>(sibling); s && s != field && s->Container() == g && s->Visible())
                        topmost &= s->BoundsTwips().top >= at.top;
                named |= topmost;
            }
        }
        EXPECT_TRUE(named) << field->Name() << " on " << sheet_of(*field)->Caption();
    }
    EXPECT_GE(fields, 16);
    // The captions cover nothing else of their container.
    for (rt::Label& l : f.Label_DS_Caption) {
        const Rect a = l.BoundsTwips();
        for (rt::Component* other : f.Controls()) {
            auto* c = dynamic_cast<rt::Control*>(other);
            if (!c || c == &l || c->Container() != l.Container()) continue;
            const Rect b = c->BoundsTwips();
            EXPECT_FALSE(overlaps(a.left, a.left + a.width, b.left, b.left + b.width) &&
                         overlaps(a.top, a.top + a.height, b.top, b.top + b.height))
                << l.Caption() << " over " << c->Name();
        }
    }
}

TEST_F(StoragePages, TheSettingsPageFillsAndReadsBackTheDataSetCopy) {
    emu::EmulatorConfig erased = Firmware(2019112902);
    erased.data_set_a.state = emu::DataSetState::Erased;
    erased.data_set_b.state = emu::DataSetState::Erased;
    TForm1 f;
    Load(f, {erased});
    NetDevice& d = *Get_Device_Record(Get_Device_Handle(0));
    const uint8_t* ds = d.NVMY_Data.data();
    // Filled by the start-up's selection: the first choices, and the copy's erased fields changed.
    EXPECT_EQ(f.ComboBox_DS_ExpertMode.Text(), "DHCP w/o AutoIP fallback");
    EXPECT_EQ(f.ComboBox_DS_DmxOutSource.Text(), "Host (Lasershow Software)");
    EXPECT_EQ(f.ComboBox_DS_WatchdogRx.Text(), "disabled");
    EXPECT_EQ(f.Edit_DS_ArtNetUniverse.Text(), "0");
    EXPECT_EQ(f.Edit_Dmx2Art_Universe.Text(), "0");
    EXPECT_EQ(f.Edit_ArtNet_WS2811_Universe.Text(), "1");
    EXPECT_EQ(f.Edit_ArtNet_StripeLength.Text(), "1024");
    EXPECT_EQ(f.ComboBox_ArtNet_AutoStartIndex.Text(), "OFF");
    EXPECT_EQ(Get16(ds + 38), 0);
    EXPECT_EQ(Get16(ds + 50), 0);
    EXPECT_EQ(Get16(ds + 934), 1);
    EXPECT_EQ(Get16(ds + 936), 255);
    EXPECT_EQ(ds[939], 0);

    struct Case {
        rt::TextBox& edit;
        std::string text;
        size_t offset;
        uint16_t stored;
    };
    const Case cases[] = {
        {f.Edit_ArtNet_StripeLength, "5", 936, 0},   {f.Edit_ArtNet_StripeLength, "2000", 936, 255},
        {f.Edit_DS_ExpertDmxAdr, "0", 54, 0},        {f.Edit_DS_ExpertDmxAdr, "512", 54, 511},
        {f.Edit_DS_ArtNetUniverse, "40000", 38, 0},  {f.Edit_ArtNet_WS2811_Universe, "x", 934, 1},
    };
    for (const Case& c : cases) {
        c.edit.SetText(c.text);
        f.Read_Data_Set_Controls(d);
        EXPECT_EQ(Get16(ds + c.offset), c.stored) << c.edit.Name() << " " << c.text;
    }
    f.Edit_ArtNet_StripeLength.SetText("5");
    f.Read_Data_Set_Controls(d);
    f.Update_Data_Set_Controls(d);
    EXPECT_EQ(f.Edit_ArtNet_StripeLength.Text(), "4");
    // An address of three numbers (or a number that is no byte) keeps the stored one.
    f.EditDS_IpAdr.SetText("10.0.0.7");
    f.Read_Data_Set_Controls(d);
    EXPECT_EQ(Get32(ds + 68), 0x0700000Au);
    for (const char* text : {"10.0.1", "10.0.0.300"}) {
        f.EditDS_IpAdr.SetText(text);
        f.Read_Data_Set_Controls(d);
        EXPECT_EQ(Get32(ds + 68), 0x0700000Au) << text;
    }
    // The hidden shutter box keeps flags bit 3 through a fill and read-back, either way.
    for (uint16_t bit : {uint16_t{0}, uint16_t{8}}) {
        d.NVMY_Data[40] = static_cast<uint8_t>((d.NVMY_Data[40] & ~8) | bit);
        f.Update_Data_Set_Controls(d);
        f.Read_Data_Set_Controls(d);
        EXPECT_EQ(d.NVMY_Data[40] & 8, bit);
    }
    // Store Data without a valid stored copy: both confirmations, then the failure texts.
    const std::array<uint8_t, 2048> before = d.NVMY_Data;
    f.Edit_UserStr2.SetText("after");
    rt::Dialogs::respond(rt::vbNo, "Do you really want to write the configuration");
    Run([&] { f.Button_DS_WriteClick(); });
    EXPECT_EQ(d.NVMY_Data, before) << "a cancel leaves the copy";
    rt::Dialogs::respond(rt::vbYes, "Do you really want to write the configuration");
    rt::Dialogs::respond(rt::vbCancel, "IMPORTANT! Do not disconnect power supply!");
    Run([&] { f.Button_DS_WriteClick(); });
    EXPECT_EQ(d.NVMY_Data, before);
    rt::Dialogs::respond(rt::vbYes, "Do you really want to write the configuration");
    rt::Dialogs::respond(rt::vbOK, "IMPORTANT! Do not disconnect power supply!");
    rt::Dialogs::respond(rt::vbOK, "Cannot program empty device.");
    rt::Dialogs::respond(rt::vbOK, "Failed to write configuration data!");
    Run([&] { f.Button_DS_WriteClick(); });
    EXPECT_EQ(Data_Set_Text(reinterpret_cast<const char*>(ds + 304), 32), "after") << "read back before anything is sent";
    EXPECT_EQ(f.Label_DS_Validity.Caption(), "Data write failed!");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(StoragePages, StoreDataWritesTheSetAndEndsTheProgram) {
    emu::EmulatorConfig c = Firmware(2019112902);
    c.flash_layout = 2;
    c.long_info_reply = true;
    c.restart_until_discovery = true;
    TForm1 f;
    Load(f, {c});
    f.Edit_UserStr2.SetText("Stage left");
    ASSERT_NO_FATAL_FAILURE(StoreDataGoesThrough(f));
    EXPECT_TRUE(rt::App.Terminated());
    const emu::DataSetBytes stored = net_->device(0).DataSet(0);
    EXPECT_EQ(Data_Set_Text(reinterpret_cast<const char*>(stored.data() + 304), 32), "Stage left");
    EXPECT_EQ(Check_Data_Set(stored.data()), 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// Store Data (which replaces the interface's stored set and ends the program), deleting files
// from the card and formatting it ask first; a Return at a question answers No or Cancel, so
// nothing is written, deleted or ended. The store's second question is reached by a Yes.
TEST_F(StoragePages, AReturnAtTheQuestionsBeforeAStoreADeleteOrAFormatChangesNothing) {
    TForm1 f;
    Load(f, {Firmware(2019112902)});
    net_->device(0).EditSdCard([](emu::EmulatedSdCard& c) { c.files["001.ild"] = std::vector<uint8_t>(40, 7); });
    Run([&] { f.Button_SD_RemoteRefreshClick(); });
    ASSERT_EQ(f.CheckListBox_SD_Remote.Count(), 1);
    f.CheckListBox_SD_Remote.SetChecked(0, true);
    // Answers a box as the Return key does, unless its prompt holds `yes`.
    struct ReturnKey : rt::MessageBoxOnlyProvider {
        std::string yes;
        std::vector<std::string> prompts;
        int MsgBox(const rt::MsgBoxRequest& r) override {
            prompts.push_back(r.prompt);
            if (!yes.empty() && r.prompt.find(yes) != std::string::npos) return rt::vbYes;
            return rt::DefaultButton(r.buttons);
        }
    };
    const struct {
        const char* name;
        std::function<void()> click;
        const char* yes;
        std::vector<std::string> prompts;
    } cases[] = {
        {"Store Data", [&] { f.Button_DS_WriteClick(); }, "",
         {"Do you really want to write the configuration to the device?"}},
        {"Store Data, confirmed once", [&] { f.Button_DS_WriteClick(); }, "write the configuration",
         {"Do you really want to write the configuration to the device?",
          "IMPORTANT! Do not disconnect power supply! This operation may take some time! Wait for the success "
          "message! Continue?"}},
        {"Delete Files", [&] { f.Button30Click(); }, "",
         {"Do you really want to delete the selected files from the remote SD card?"}},
        {"Format SD Card", [&] { f.Button_SD_FormatClick(); }, "",
         {"Do you really want to format the remote SD card? This will delete all data on it!"}},
    };
    const emu::DataSetBytes stored = net_->device(0).DataSet(0);
    rt::DialogProvider* before = rt::Dialogs::Provider();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReturnKey key;
        key.yes = c.yes;
        rt::Dialogs::SetProvider(&key);
        Run(c.click);
        rt::Dialogs::SetProvider(before);
        EXPECT_EQ(key.prompts, c.prompts);
        EXPECT_FALSE(rt::App.Terminated());
        EXPECT_EQ(net_->device(0).DataSet(0), stored);
        EXPECT_EQ(net_->device(0).SdCard().files.count("001.ild"), 1u);
    }
}

// The emulator as its program starts it by default (2048-byte flash pages): Store Data goes
// through as on a sectored flash, and the copy of the page's values lies at both addresses.
TEST_F(StoragePages, StoreDataWorksOnAFlashOfSmallPages) {
    emu::EmulatorOptions options;
    std::string message;
    ASSERT_EQ(emu::ParseEmulatorCommandLine({"--firmware", "2019112902"}, options, message), emu::CommandLineResult::Run);
    TForm1 f;
    Load(f, {options.config});
    ASSERT_EQ(Get_Device_Record(Get_Device_Handle(0))->flash_layout, 1);
    f.Edit_UserStr2.SetText("Stage left");
    ASSERT_NO_FATAL_FAILURE(StoreDataGoesThrough(f));
    EXPECT_TRUE(rt::App.Terminated());
    for (int copy = 0; copy < 2; ++copy) {
        const emu::DataSetBytes stored = net_->device(0).DataSet(copy);
        EXPECT_EQ(Data_Set_Text(reinterpret_cast<const char*>(stored.data() + 304), 32), "Stage left") << copy;
        EXPECT_EQ(Check_Data_Set(stored.data()), 0) << copy;
    }
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// A store that stops half way is a failure whose box says why, not only the Firmware memo.
TEST_F(StoragePages, AStoreThatStopsSaysWhyInItsBox) {
    emu::EmulatorConfig c = Firmware(2019112902);
    c.flash_layout = 2;
    c.long_info_reply = true;
    c.restart_until_discovery = false; // the interface never restarts into its boot loader
    TForm1 f;
    Load(f, {c});
    f.PageControl.SetActivePage(f.TabSheet_DataSet);
    f.Edit_UserStr2.SetText("Stage left");
    rt::Dialogs::respond(rt::vbYes, "Do you really want to write the configuration");
    rt::Dialogs::respond(rt::vbOK, "IMPORTANT! Do not disconnect power supply!");
    rt::Dialogs::respond(rt::vbOK, "Failed to write configuration data!\r\n\r\n"
                                   "The interface did not come back in its boot loader within 40 seconds.");
    Run([&] { f.Button_DS_WriteClick(); });
    EXPECT_EQ(f.Label_DS_Validity.Caption(), "Data write failed!");
    EXPECT_EQ(f.PageControl.ActivePage(), &f.TabSheet_DataSet) << "back on the Settings page";
    EXPECT_FALSE(rt::App.Terminated());
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(rt::Dialogs::Shown().back().title, "Error");
}

TEST_F(StoragePages, FlashLffChecksTheFileAndTheBootLoaderBeforeAnythingIsSent) {
    TForm1 f;
    Load(f, {Firmware(2019112902)}); // boot loader 2012091600: takes no number ending in 02
    std::vector<uint8_t> image(500, 0);
    Put32(image.data() + 392, 2020010102);
    const std::vector<uint8_t> file = Build_Firmware_Container(1, image, 0);
    std::ofstream(folder_.Dir() / "new.lff", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    std::ofstream(folder_.Dir() / "bad.lff", std::ios::binary) << "XXXXXXXXXXXXXXXXXXXXXXXX";
    const size_t flash_before = net_->device(0).FlashRequests().size(); // the start-up's status reads

    rt::Dialogs::respond(rt::Answer::File((folder_.Dir() / "new.lff").string()), "Choose firmware file");
    rt::Dialogs::respond(rt::vbOK, "Firmware 2020010102 is not suitable for device with bootloader 2012091600 !");
    Run([&] { f.Button_FlashLFFClick(); });
    EXPECT_EQ(f.Memo_Firmware.Text(), "Firmware 2020010102 is not suitable for device with bootloader 2012091600 !");

    rt::Dialogs::respond(rt::Answer::File((folder_.Dir() / "bad.lff").string()), "Choose firmware file");
    rt::Dialogs::respond(rt::vbOK, "Wrong file format!");
    Run([&] { f.Button_FlashLFFClick(); });
    EXPECT_EQ(f.Memo_Firmware.Text(), "Wrong Firmware file!");
    rt::Dialogs::respond(rt::Answer::Cancel(), "Choose firmware file");
    Run([&] { f.Button_FlashLFFClick(); });
    EXPECT_EQ(f.Memo_Firmware.Text(), "Wrong Firmware file!");
    EXPECT_EQ(net_->device(0).FlashRequests().size(), flash_before);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// The local files as a user ticks them: a click on the box, Space on the selected row, and
// "invert selection" (which brings the totals, which the copy's progress is measured
// against, and the status up to date); the chosen folder stays when the page is shown again.
TEST_F(StoragePages, LocalFilesTickByClickSpaceAndInvertAndTheChosenFolderStays) {
    TForm1 f;
    Load(f, {Firmware(2019112902)});
    Write_Local("001.ild", 10);
    Write_Local("002.ild", 3000);
    Write_Local("readme.txt", 10);
    f.Show();
    const std::string local = (folder_.Dir() / "local").string();
    Run([&] { ASSERT_TRUE(rt::input::SelectPage(f.PageControl, f.TabSheet_SdCard)); });
    EXPECT_EQ(f.Label_SD_LocalPath.Caption(), fs::current_path().string());
    rt::Dialogs::respond(rt::Answer::File(local));
    Run([&] { ASSERT_TRUE(rt::input::Click(f.Button_SD_LocalPath)); });
    rt::CheckListBox& list = f.CheckListBox_SD_Local;
    ASSERT_EQ(list.Count(), 3);
    ASSERT_TRUE(list.Item(0).starts_with("001.ild") && list.Item(1).starts_with("002.ild") && list.Item(2).starts_with("readme.txt"));
    auto checked = [&] {
        std::string marks;
        for (int r = 0; r < list.Count(); ++r) marks += list.Checked(r) ? 'x' : '-';
        return marks;
    };
    struct Step {
        const char* what;
        std::function<bool()> act;
        std::string marks, status;
    };
    const Step steps[] = {
        {"click the box", [&] { return rt::input::ClickCheck(list, 0); }, "x--", "1 out of 3 files(s) selected (0kB)"},
        {"select and Space", [&] { return rt::input::ClickRow(list, 1) && rt::input::Key(f, rt::vbKeySpace); }, "xx-",
         "2 out of 3 files(s) selected (3kB)"},
        {"Space again", [&] { return rt::input::Key(f, rt::vbKeySpace); }, "x--", "1 out of 3 files(s) selected (0kB)"},
        {"invert", [&] { return rt::input::Click(f.Button_SD_LocalInvert); }, "-x-", "1 out of 3 files(s) selected (3kB)"},
        {"Space on a name the card does not take", [&] { return rt::input::ClickRow(list, 2) && rt::input::Key(f, rt::vbKeySpace); },
         "-x-", "1 out of 3 files(s) selected (3kB)"},
    };
    for (const Step& s : steps) {
        bool done = false;
        Run([&] { done = s.act(); });
        EXPECT_TRUE(done) << s.what;
        EXPECT_EQ(checked(), s.marks) << s.what;
        EXPECT_EQ(f.Label_SD_Status.Caption(), s.status) << s.what;
    }
    // The ticked file goes to the card.
    Run([&] { ASSERT_TRUE(rt::input::Click(f.Button_SDcopyTo)); });
    EXPECT_TRUE(f.Label_SD_Status.Caption().starts_with("1 out of 1 selected file(s) successfully copied.")) << f.Label_SD_Status.Caption();
    const emu::EmulatedSdCard card = net_->device(0).SdCard();
    ASSERT_TRUE(card.files.count("002.ild"));
    EXPECT_EQ(card.files.at("002.ild").size(), 3000u);
    // Another page and back: the chosen folder and its files are still there.
    Run([&] { ASSERT_TRUE(rt::input::SelectPage(f.PageControl, f.TabSheet_DataSet)); });
    Run([&] { ASSERT_TRUE(rt::input::SelectPage(f.PageControl, f.TabSheet_SdCard)); });
    EXPECT_EQ(f.Label_SD_LocalPath.Caption(), local);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(StoragePages, SdCardPageListsCopiesAndRefusesUnsafeNames) {
    TForm1 f;
    Load(f, {Firmware(2019112902)});
    for (const char* name : {"001.ild", "1.ild", "0A1.ILD", "DMXConf", "readme.txt"}) Write_Local(name, 10);
    Write_Local("002.ild", 1300);
    f.Label_SD_LocalPath.SetCaption((folder_.Dir() / "local").string());
    Run([&] { f.Button_SD_LocalRefreshClick(); });
    std::vector<std::string> selectable;
    for (const auto& row : f.CheckListBox_SD_Local.Rows())
        if (row.enabled) selectable.push_back(row.text.substr(0, row.text.find(' ')));
    EXPECT_EQ(selectable, (std::vector<std::string>{"001.ild", "002.ild", "DMXConf"}));
    EXPECT_EQ(f.Label_SD_Status.Caption(), "Local file list updated.");

    // 1300 bytes go as 512, 512 and 276; the second block fails once: the second attempt
    // opens with mode 2 and goes on at 512.
    net_->device(0).EditSdCard([](emu::EmulatedSdCard& c) { c.failing_write = 2; });
    int row002 = -1;
    for (int r = 0; r < f.CheckListBox_SD_Local.Count(); ++r)
        if (f.CheckListBox_SD_Local.Item(r).starts_with("002.ild")) row002 = r;
    ASSERT_GE(row002, 0);
    f.CheckListBox_SD_Local.UserClickCheck(row002);
    Run([&] { f.Button_SDcopyToClick(); });
    EXPECT_NE(f.Label_SD_Status.Caption().find("1 out of 1 selected file(s) successfully copied."), std::string::npos);
    EXPECT_TRUE(f.Label_SD_Status.Caption().ends_with("(cnt=1)")) << f.Label_SD_Status.Caption();
    const emu::EmulatedSdCard card = net_->device(0).SdCard();
    std::vector<std::string> steps;
    for (const auto& e : card.log) {
        if (e.sub_command == 2) steps.push_back("open " + std::to_string(e.parameter2));
        if (e.sub_command == 6) steps.push_back("seek " + std::to_string(e.parameter2));
        if (e.sub_command == 5) steps.push_back("write " + std::to_string(e.parameter4));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"open 10", "write 512", "write 512", "open 2", "seek 512", "write 512",
                                               "write 276"}));
    ASSERT_TRUE(card.files.count("002.ild"));
    EXPECT_EQ(card.files.at("002.ild").size(), 1300u);
    EXPECT_EQ(f.CheckListBox_SD_Local.Checked(row002), false);

    // A card name that is no plain file name is listed but never becomes a local path (names
    // starting with "." are not listed at all).
    net_->device(0).EditSdCard([](emu::EmulatedSdCard& c) {
        c.files["evil"] = {1, 2, 3};
        c.reported_names["evil"] = "x/../../escape";
    });
    Run([&] { f.Button_SD_RemoteRefreshClick(); });
    int evil = -1;
    for (int r = 0; r < f.CheckListBox_SD_Remote.Count(); ++r)
        if (f.CheckListBox_SD_Remote.Item(r).starts_with("x/../../escape")) evil = r;
    ASSERT_GE(evil, 0);
    f.CheckListBox_SD_Remote.UserClickCheck(evil);
    rt::Dialogs::respond(rt::vbOK, "Failed to copy some files.");
    Run([&] { f.Button_SDcopyFromClick(); });
    EXPECT_TRUE(f.Label_SD_Status.Caption().starts_with("0 out of 1 selected file(s) successfully copied."));
    EXPECT_FALSE(fs::exists(folder_.Dir() / "escape"));
    EXPECT_FALSE(fs::exists(folder_.Dir().parent_path() / "escape"));
    EXPECT_FALSE(fs::exists(folder_.Dir() / "local" / "x"));

    // 501 card files list as 500.
    net_->device(0).EditSdCard([](emu::EmulatedSdCard& c) {
        c.files.clear();
        c.reported_names.clear();
        for (int i = 0; i < 501; ++i) c.files["f" + std::to_string(1000 + i)] = {};
    });
    Run([&] { f.Button_SD_RemoteRefreshClick(); });
    EXPECT_EQ(f.CheckListBox_SD_Remote.Count(), 500);
    EXPECT_TRUE(f.Label_SD_RemoteInfo.Caption().starts_with("500 file(s), ")) << f.Label_SD_RemoteInfo.Caption();
}

// The interface dies half way through a copy from its card: the local file of that name stays
// as it was (no shortened file that still reads as a whole one), the box says why, and the
// device list says the interface no longer answers until it is back.
TEST_F(StoragePages, ACopyFromTheCardThatBreaksOffKeepsTheLocalFileAndSaysWhy) {
    TForm1 f;
    Load(f, {Firmware(2019112902)});
    std::vector<uint8_t> show(40 * 512 + 100);
    for (size_t i = 0; i < show.size(); ++i) show[i] = static_cast<uint8_t>(i * 7 + 3);
    // 001.ild takes three reads (512, 188 and the empty end); the interface dies at the 11th
    // read of the long file, after 10 x 512 bytes.
    net_->device(0).EditSdCard([&](emu::EmulatedSdCard& c) {
        c.files["001.ild"] = std::vector<uint8_t>(700, 7);
        c.files["Erweitertes-040.ild"] = show;
        c.dies_at_read = 3 + 11;
    });
    const fs::path local = folder_.Dir() / "local";
    Write_Local("Erweitertes-040.ild", 300); // the user's own copy from before
    const auto read = [](const fs::path& path) { return testing_support::ReadFile(path.string()); };
    const std::string before = read(local / "Erweitertes-040.ild");
    f.Label_SD_LocalPath.SetCaption(local.string());
    Run([&] {
        f.Button_SD_LocalRefreshClick();
        f.Button_SD_RemoteRefreshClick();
    });
    ASSERT_EQ(f.CheckListBox_SD_Remote.Count(), 2);
    f.CheckListBox_SD_Remote.UserClickCheck(0);
    f.CheckListBox_SD_Remote.UserClickCheck(1);
    const std::string entry = f.ComboBox_SelectDevice.List(0);

    rt::Dialogs::respond(rt::vbOK, "Failed to copy some files.");
    Run([&] { f.Button_SDcopyFromClick(); });
    EXPECT_TRUE(f.Label_SD_Status.Caption().starts_with("1 out of 2 selected file(s) successfully copied."))
        << f.Label_SD_Status.Caption();
    // Only the file that arrived counts as copied; the status says how far the other got.
    EXPECT_TRUE(f.Label_SD_Status.Caption().starts_with("1 out of 2 selected file(s) successfully copied. 1kB within "))
        << f.Label_SD_Status.Caption();
    EXPECT_TRUE(f.Label_SD_Status.Caption().ends_with("kB/s. 1 file(s) failed after 5kB read.")) << f.Label_SD_Status.Caption();
    EXPECT_EQ(read(local / "001.ild"), std::string(700, '\x07'));
    EXPECT_EQ(read(local / "Erweitertes-040.ild"), before) << "the old local file is kept whole";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(local)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"001.ild", "Erweitertes-040.ild"})) << "no partial copy is left";
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(rt::Dialogs::Shown().back().text,
              "Failed to copy some files. Check for selected entries in file list and retry.\r\n\r\n"
              "Erweitertes-040.ild: the copy broke off after 5kB of 20kB (no answer from the interface); "
              "the local file was left as it was");
    EXPECT_FALSE(f.CheckListBox_SD_Remote.Checked(0));
    EXPECT_TRUE(f.CheckListBox_SD_Remote.Checked(1));

    // Silent for more than two seconds: the watchdog takes the interface as lost, and the
    // device list says so within the list timer's half second.
    ASSERT_TRUE(net_->Advance(2100));
    harness.RunFor(600);
    EXPECT_EQ(f.ComboBox_SelectDevice.List(0), entry + " - not answering");
    Run([&] { f.Button_SD_RemoteRefreshClick(); });
    EXPECT_EQ(f.CheckListBox_SD_Remote.Count(), 0);
    EXPECT_EQ(f.Label_SD_RemoteInfo.Caption(), "The interface does not answer.");

    // Plugged in again: the watchdog's next rediscovery reopens it under its handle, and the
    // entry gets its name back.
    net_->device(0).PowerUp();
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_NE(Get_Device_Record(Get_Device_Handle(0)), nullptr);
    harness.RunFor(600);
    EXPECT_EQ(f.ComboBox_SelectDevice.List(0), entry);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// A copy to the card that breaks off must not leave a cut-off file under the show's name,
// which would look whole there: the card has no rename, so the part that arrived is deleted,
// and the box says which file and what was done. When the interface is gone the delete gets
// no answer, and the box says to delete the file there if the card still lists it.
TEST_F(StoragePages, ACopyToTheCardThatBreaksOffLeavesNoCutOffFileAndSaysWhatWasDone) {
    TForm1 f;
    Load(f, {Firmware(2019112902)});
    // Clusters of 2 KB; 001.ild takes one of six, so 10 KB of the 20 KB file fit.
    net_->device(0).EditSdCard([](emu::EmulatedSdCard& c) {
        c.sectors_per_cluster = 4;
        c.total_clusters = 6;
        c.files["001.ild"] = std::vector<uint8_t>(2048, 1);
    });
    Write_Local("002.ild", 20000);
    f.Label_SD_LocalPath.SetCaption((folder_.Dir() / "local").string());
    Run([&] { f.Button_SD_LocalRefreshClick(); });
    ASSERT_EQ(f.CheckListBox_SD_Local.Count(), 1);
    const auto copy = [&] {
        if (!f.CheckListBox_SD_Local.Checked(0)) f.CheckListBox_SD_Local.UserClickCheck(0);
        rt::Dialogs::respond(rt::vbOK, "Failed to copy some files.");
        Run([&] { f.Button_SDcopyToClick(); });
        return rt::Dialogs::Shown().back().text;
    };
    const std::string box = "Failed to copy some files. Check for selected entries in file list and retry.\r\n\r\n";

    EXPECT_EQ(copy(), box + "002.ild: the copy broke off after 10kB of 20kB (the card took only part of a block); "
                            "the cut-off 002.ild was deleted from the card");
    EXPECT_TRUE(f.Label_SD_Status.Caption().starts_with("0 out of 1 selected file(s) successfully copied. 0kB within "));
    EXPECT_TRUE(f.Label_SD_Status.Caption().ends_with("(cnt=10). 1 file(s) failed after 10kB sent."))
        << f.Label_SD_Status.Caption();
    emu::EmulatedSdCard card = net_->device(0).SdCard();
    EXPECT_EQ(card.files.size(), 1u) << "only 001.ild is left";
    EXPECT_TRUE(card.files.count("001.ild"));
    EXPECT_TRUE(std::any_of(card.log.begin(), card.log.end(), [](const emu::StorageLogEntry& e) {
        return e.sub_command == Sd_Sub_Delete && e.path == "/002.ild";
    }));
    EXPECT_EQ(f.CheckListBox_SD_Remote.Count(), 1) << "the remote list shows what is left";

    // Room on the card, but the interface dies at the fifth block: the delete gets no answer.
    net_->device(0).EditSdCard([](emu::EmulatedSdCard& c) {
        c.total_clusters = 60000;
        c.dies_at_write = 5;
    });
    EXPECT_EQ(copy(), box + "002.ild: the copy broke off after 2kB of 20kB (no answer from the interface); "
                            "deleting the cut-off 002.ild from the card failed (no answer from the interface): "
                            "if the card still lists it, delete it there before it is played");
    card = net_->device(0).SdCard();
    ASSERT_TRUE(card.files.count("002.ild"));
    EXPECT_EQ(card.files.at("002.ild").size(), 2048u) << "the dead interface's card keeps what arrived";
    EXPECT_TRUE(f.CheckListBox_SD_Local.Checked(0));
}

// Of two files the second breaks off on a full card: the status counts the first one's
// kilobytes as copied, not the whole selection, and says how far the other got.
TEST_F(StoragePages, TheStatusOfACopyToTheCardCountsOnlyWhatArrived) {
    TForm1 f;
    Load(f, {Firmware(2019112902)});
    // Eight clusters of 2 KB: 001.ild takes two, 12 KB of 002.ild fit in the rest.
    net_->device(0).EditSdCard([](emu::EmulatedSdCard& c) {
        c.sectors_per_cluster = 4;
        c.total_clusters = 8;
    });
    Write_Local("001.ild", 4096);
    Write_Local("002.ild", 20000);
    f.Label_SD_LocalPath.SetCaption((folder_.Dir() / "local").string());
    Run([&] { f.Button_SD_LocalRefreshClick(); });
    ASSERT_EQ(f.CheckListBox_SD_Local.Count(), 2);
    f.CheckListBox_SD_Local.UserClickCheck(0);
    f.CheckListBox_SD_Local.UserClickCheck(1);
    rt::Dialogs::respond(rt::vbOK, "Failed to copy some files.");
    Run([&] { f.Button_SDcopyToClick(); });
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    const std::string status = f.Label_SD_Status.Caption();
    EXPECT_TRUE(status.starts_with("1 out of 2 selected file(s) successfully copied. 4kB within ")) << status;
    EXPECT_TRUE(status.ends_with("(cnt=10). 1 file(s) failed after 12kB sent.")) << status;
    const emu::EmulatedSdCard card = net_->device(0).SdCard();
    EXPECT_EQ(card.files.size(), 1u);
    EXPECT_EQ(card.files.count("001.ild"), 1u);
}

// A local disk that fills up half way: the same, with the disk's reason in the box.
TEST_F(StoragePages, ACopyFromTheCardOntoAFullDiskKeepsTheLocalFileAndSaysWhy) {
    TForm1 f;
    Load(f, {Firmware(2019112902)});
    net_->device(0).EditSdCard([&](emu::EmulatedSdCard& c) { c.files["007.ild"] = std::vector<uint8_t>(30000, 9); });
    const fs::path local = folder_.Dir() / "local";
    Write_Local("007.ild", 300);
    f.Label_SD_LocalPath.SetCaption(local.string());
    Run([&] { f.Button_SD_RemoteRefreshClick(); });
    ASSERT_EQ(f.CheckListBox_SD_Remote.Count(), 1);
    f.CheckListBox_SD_Remote.UserClickCheck(0);
    rt::Dialogs::respond(rt::vbOK, "Failed to copy some files.");
    {
        testing_support::FileSizeLimit full(20000);
        if (!full.Ok()) GTEST_SKIP() << "no file size limit here";
        Run([&] { f.Button_SDcopyFromClick(); });
    }
    EXPECT_EQ(fs::file_size(local / "007.ild"), 300u);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(local)) ++files;
    EXPECT_EQ(files, 1u) << "no partial copy is left";
    const std::string text = rt::Dialogs::Shown().back().text;
    EXPECT_NE(text.find("\r\n\r\n007.ild: cannot write " + (local / "007.ild").string() + " ("), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("after 20kB of 29kB; the local file was left as it was")) << text;
}

} // namespace
