// The window's load is the tool's start-up: command line, [Global] settings, driver start,
// discovery and opening of every interface, the device lists of the pages, page visibility.
#include "nettool/app/Form1.h"

#include "nettool/driver/BootTools.h"
#include "nettool/driver/Discovery.h"
#include "nettool/driver/FirmwareFile.h"
#include "nettool/workshop/WorkerThreads.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProductionTable.h"
#include "nettool/workshop/ProjectorCorrection.h"
#include "nettool/workshop/SettingsFile.h"
#include "platform/diag/Pending.h"
#include "platform/forms/App.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/VbError.h"
#include "platform/win/Clock.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace zellforn;

// Turns the command line and the settings file into the tool's starting state, then brings up the
// driver, the interfaces and the pages in a single pass. Form_Load works in order: defaults,
// options, [Global] keys, driver start, page presets, then one of two branches. Production
// programming prepares its own page and returns before the enumeration. Normal mode opens the
// interfaces that StartFilter lets through and fills the choosers and the slot tables from them.
// The globals below carry the resulting folder, web server settings and device records outside the
// form.
std::string ShowFolder;
std::uint16_t WebserverPort = 80;
bool WebserverEnabled = false;
std::vector<std::string> ShowNames;
// Entry i points at the NetDevices element whose slot is in OutputDeviceSlots[i]. Form_Load fills
// both tables together, and only the first OutputDeviceCount entries are valid. The 16 places
// match the most interfaces the enumeration is asked for.
NetDevice* OutputDeviceRecords[16] = {};

// The data set is copied to and from the interface as one 2048-byte block.
static_assert(sizeof(NetDevice{}.NVMY_Data) == 2048, "NVMY_Data Size");

namespace {

// The second number is padded to two digits: Title passes 1 and 39, which gives "v1.39", while a 5
// would show as "v1.05".
constexpr const char* kTitleFormat = "%s   v%d.%02d       (%s)";
constexpr const char* kBuildDate = "Jan  6 2021";

// Collects the discovery filter from two sources, the options first and the [Global] keys second,
// so the later one wins. It has to be complete before ZF_Enumerate_Devices reads it.
DeviceFilter StartFilter;

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char holds for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A leading decimal number ("%d"); nullopt when there is none.
bool LeadingInt(const std::string& text, long long& out) {
    const char* s = text.c_str();
    char* end = nullptr;
    long long v = std::strtoll(s, &end, 10);
    // When no digit was consumed, strtoll leaves end at the start of the text. "12abc" therefore
    // gives 12, while "abc" and an empty text return false and leave out untouched, so the
    // caller's earlier value survives.
    if (end == s) return false;
    out = v;
    return true;
}

void SetFilterName(const std::string& name) {
    // The pattern field holds 32 bytes with its terminator: at most 31 characters.
    std::memset(StartFilter.friendly_name, 0, sizeof StartFilter.friendly_name);
    // The copy stops one byte short of the field, so the last zero written above stays as the
    // terminator. Clearing first also means that a short name set after a long one keeps no tail
    // of it.
    std::memcpy(StartFilter.friendly_name, name.data(), std::min(name.size(), sizeof StartFilter.friendly_name - 1));
}

std::string Title(const char* name) {
    char buf[128];
    std::snprintf(buf, sizeof buf, kTitleFormat, name, 1, 39, kBuildDate);
    return buf;
}

// The show files of the show player's list: the folder followed directly by each "*.ini"
// file's name. An unreadable folder lists nothing.
std::vector<std::string> ShowListFiles(const std::string& folder) {
    std::vector<std::string> files;
    try {
        // Dir with a pattern starts a search and Dir without one continues it, until an empty name
        // ends the loop. No other Dir search may start in between. The folder is joined as it
        // stands, so it must end in its separator: "shows" would look for "shows*.ini".
        for (std::string name = vb::Dir(folder + "*.ini"); !name.empty(); name = vb::Dir()) files.push_back(folder + name);
    } catch (const vb::VbError&) {
    }
    return files;
}

std::string CurrentFolder() {
    std::string f = std::filesystem::current_path().string();
    // The slash at the end lets ShowListFiles append the pattern and the file names directly.
    if (f.empty() || f.back() != '/') f += '/';
    return f;
}

} // namespace

// Builds the list text from the one-based number, the name and the IP text. Device 2 named "Stage"
// reads "2:Stage @" plus the address, and without a name "2@" plus the address.
std::string Device_Display_Name(int number, const NetDevice& d) {
    // A first byte of 0 or 255 counts as having no name. The cast matters, because a signed char
    // could never compare equal to 255.
    const auto first = static_cast<unsigned char>(d.friendly_name[0]);
    // strnlen stays inside the fixed field even when the text fills it without a terminator.
    const std::string ip(d.ip_text, strnlen(d.ip_text, sizeof d.ip_text));
    char buf[96];
    if (first != 0 && first != 255) {
        const std::string name(d.friendly_name, strnlen(d.friendly_name, sizeof d.friendly_name));
        std::snprintf(buf, sizeof buf, "%i:%s @%s", number, name.c_str(), ip.c_str());
    } else {
        std::snprintf(buf, sizeof buf, "%i@%s", number, ip.c_str());
    }
    return buf;
}

// The order of the steps is binding: the filter must be final and the driver started before the
// enumeration, and the device tables must be filled before the choosers select an entry.
void TForm1::Form_Load() {
    // 1. Defaults. The built-in drive path of the show list becomes the current folder here.
    ShowFolder = CurrentFolder();
    ShowListFolder = ShowFolder;
    WebserverPort = 80;
    WebserverEnabled = false;
    AutoProgramMode = 0;
    StartFilter = DeviceFilter{};
    StartPageName.clear();
    ActionName.clear();
    OutputDeviceCount = 0;
    SamplerDeviceCount = 0;

    // 2. Keep the window on the screen.
    if (Left() + Width() > rt::Screen.Width() || Top() + Height() > rt::Screen.Height()) Move(0, 0);

    // 3. Options: upper-cased names; a value is the next argument as it stands. An option
    // whose value is missing (the last argument) is ignored.
    const std::vector<std::string> args = rt::CommandArgs();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string opt = Upper(args[i]);
        const bool hasValue = i + 1 < args.size();
        // Advances i past the argument it returns, so the loop doesn't read that value as an
        // option. It may be called once per option, and only after hasValue was tested. A number
        // that cannot be parsed is still consumed: "-DELAY x" waits nothing and skips the x.
        auto value = [&]() -> const std::string& { return args[++i]; };
        if (opt == "-SHOW_FOLDER") {
            if (hasValue) ShowFolder = value();
        } else if (opt == "-HTTPD") {
            WebserverEnabled = true;
        } else if (opt == "-AUTO_PROGRAM") {
            AutoProgramMode = 1;
        } else if (opt == "-AUTO_PROGRAM_FILE") {
            if (hasValue) Edit_AP_Firmware_File.SetText(value());
        } else if (opt == "-FILTER_FRIENDLY_NAME") {
            if (hasValue) SetFilterName(value());
        } else if (opt == "-FILTER_HARDWARE_VERSION") {
            long long v = 0;
            if (hasValue && LeadingInt(value(), v)) StartFilter.hardware_version = static_cast<int32_t>(v);
        } else if (opt == "-DEFAULT_TAB") {
            if (hasValue) StartPageName = value();
        } else if (opt == "-ACTION") {
            // Only option names are upper-cased. This value is later compared exactly with
            // "RECORDER_AUTOSTART", so its case matters.
            if (hasValue) ActionName = value();
        } else if (opt == "-DELAY") {
            long long v = 0;
            // Waits at once, before the settings are read; a negative delay waits nothing.
            if (hasValue && LeadingInt(value(), v) && v > 0) win::CurrentClock().WaitNs(v * 1'000'000'000LL);
        }
    }

    // 4. [Global] keys override the options.
    {
        const std::string file = Settings_File_Path();
        // A missing key gives an empty text, which LeadingInt rejects and the string tests skip,
        // so the option or the default stays in force.
        auto text = [&](const char* key) { return win::GetPrivateProfileString("Global", key, "", 256, file); };
        long long v = 0;
        // The key can only switch the server on: a 0 here does not undo -HTTPD.
        if (LeadingInt(text("Webserver_Enable"), v) && v == 1) WebserverEnabled = true;
        if (LeadingInt(text("Webserver_Port"), v)) WebserverPort = static_cast<std::uint16_t>(v);
        if (std::string s = text("Show_Folder"); !s.empty()) {
            // The show list further down is read from ShowListFolder, so the key has to set that
            // one as well.
            ShowFolder = s;
            ShowListFolder = s;
        }
        if (std::string s = text("Filter_Friendly_Name"); !s.empty()) SetFilterName(s);
        if (LeadingInt(text("Filter_Hardware_Version"), v)) StartFilter.hardware_version = static_cast<int32_t>(v);
        if (std::string s = text("Default_Tab"); !s.empty()) StartPageName = s;
    }

    // 5. The driver.
    ZF_Init();
    Install_Projector_Correction();

    // 6. Presets of other pages.
    ComboBox_AP_FlashMode.SetVisible(false);
    ComboBox_AP_ROP.SetVisible(false);
    for (rt::ComboBox* c : {&ComboBox_SelAdjColor, &ComboBox_ColorCurveSelectColor, &ComboBox_color_mixing_mode,
                            &ComboBox_SafetyAction, &ComboBox_OverloadAction})
        c->SetListIndex(0);
    PageControl_ColorCor.SetActivePage(TabSheet_StandardMapping);
    PageControl_SetupMode.SetActivePage(TabSheet_ManualDmx);
    PageControl_ADC_RecPlay.SetActivePage(TabSheet_ADC_Player);
    // Normal mode stays on this page unless no interface opens or the start page name selects
    // another.
    PageControl.SetActivePage(TabSheet_ManualControl);

    // 7. Hidden pages and controls.
    for (rt::TabSheet* s : {&TabSheet_Sampler, &TabSheet_AutoProgram, &TabSheet_Debug, &TabSheet_ILDA, &TabSheet_Player,
                            &TabSheet_Audio, &TabSheet_SdCard, &TabSheet_ColorCorrection, &TabSheet_Geometry,
                            &TabSheet_ColorMapping, &TabSheet_Safety, &TabSheet_ArtNet, &TabSheet_DataSet})
        s->SetTabVisible(false);
    // The list type is spelled out because these pointers have different control types, from which
    // no common element type could be deduced.
    for (rt::Control* c : std::initializer_list<rt::Control*>{&CheckBox_Shutter, &Button_Identify, &Button_FlashBin,
                                                               &Button_EraseAppl, &ComboBox_ROP_Level})
        c->SetVisible(false);
    PageControl_DataSet.SetActivePage(TabSheet_DS_DmxArtNet);
    for (rt::TabSheet* s : {&TabSheet_DS_General, &TabSheet_DS_Ethernet, &TabSheet_DS_USB}) s->SetTabVisible(false);
    ComboBox_DS_SdCardFPS.SetEnabled(false);
    CheckBox_DS_ILDA_Enable.SetVisible(false);
    CheckBox_BridgeShutter.SetVisible(false);
    Edit_DS_MacAdr.SetLocked(true);

    // This branch ends in a return, so no interface is enumerated here, no list thread is started
    // and the web remote stays off.
    if (AutoProgramMode == 1) {
        // 8. Production programming.
        SetCaption(Title("Halcyte Programer"));
        TabSheet_AutoProgram.SetTabVisible(true);
        PageControl.SetActivePage(TabSheet_AutoProgram);
        TabSheet_ManualControl.SetTabVisible(false);
        TabSheet_Firmware.SetTabVisible(false);
        ComboBox_SelectDevice.SetEnabled(false);
        ComboBox_AP_FlashMode.SetListIndex(0);
        ComboBox_AP_ROP.SetListIndex(1);
        // Called directly, so the page matches the index set above whether or not that assignment
        // raises an event.
        ComboBox_AP_ROPChange();
        Memo_AutoProgram.SetText("");
        Clear_Production_Table();
        ProductionFirmware.assign(1'054'720, 0xFF);
        ProductionImageOffset = 0;
        ProductionLoadAddress = 0;
        // A result of zero or less counts as a failed read: the message appears and the timer is
        // not enabled here.
        if (Read_Firmware_File(Edit_AP_Firmware_File.Text(), ProductionFirmware, &ProductionImageOffset,
                               &ProductionLoadAddress) > 0) {
            // The size is fixed at 0x78000, which is 491,520 bytes or 480 KiB, whatever length the
            // read returned.
            ProductionImageSize = 0x78000;
            // The search begins at the image and is given the bytes left in the buffer. The offset
            // must not exceed the buffer size, or the unsigned subtraction would wrap.
            ProductionFirmwareNumber = Image_Firmware_Number(ProductionFirmware.data() + ProductionImageOffset,
                                                             ProductionFirmware.size() - ProductionImageOffset);
            // Enabled last, once the image, its size and its firmware number are in place.
            Timer_AutoProgram.SetEnabled(true);
        } else {
            rt::MsgBox("Could not open firmware file!", rt::vbOKOnly, "Error");
        }
        return;
    }

    // 9. Normal mode.
    ComboBox_ROP_Level.SetListIndex(1);
    ComboBox_Sampler_PreviewMode.SetListIndex(3);
    SetCaption(Title("Halcyte Admin Tool"));

    std::vector<DeviceInfo> found(16);
    const int count = ZF_Enumerate_Devices(found.data(), 16, &StartFilter, 1, 0x1FE);
    OpenDeviceCount = 0;
    // The second bound keeps the index inside the 16 records even if the count returned is larger.
    for (int i = 0; i < count && i < 16; ++i) {
        const int32_t handle = ZF_Open_Device(&found[static_cast<size_t>(i)], 0);
        // The handle is stored before it is tested, and the count moves on only for a non-zero
        // one, so a failed open is overwritten by the next. Results 5, 0, 7 leave handles 5 and 7
        // and a count of 2.
        OpenDeviceHandles[static_cast<size_t>(OpenDeviceCount)] = handle;
        if (handle != 0) ++OpenDeviceCount;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%i device(s) found.", OpenDeviceCount);
    Label_Total_Devices.SetCaption(text);
    if (OpenDeviceCount == 0) {
        Panel_NoInterface.SetAlign(rt::Panel::Align::Client);
        Panel_NoInterface.SetVisible(true);
        PageControl.SetActivePage(TabSheet_Firmware);
    }
    TrackBar_ManDmxBaseChange();

    ComboBox_SelectDevice.Clear();
    CheckListBox_Active_Samplers.Clear();
    CheckListBox_Sampler_Monitor.Clear();
    CheckListBox_OutputDevices.Clear();
    Init_ILDA_Animations();
    Test_Stream_Thread();
    std::fill(std::begin(SamplerMonitorTargets), std::end(SamplerMonitorTargets), -1);
    Create_Show_Player_Mutex();

    for (int p = 0; p < OpenDeviceCount; ++p) {
        const int32_t slot = Get_Device_Index(Get_Device_Handle(p));
        // A handle without a slot adds neither a list row nor a table entry, so row n of the
        // output list and entry n of OutputDeviceSlots stay the same device.
        if (slot == kNoDevice) continue;
        NetDevice& d = NetDevices[static_cast<size_t>(slot)];
        Read_Flash_Status(slot, &d.flash_protection_level, &d.flash_write_protection);
        const std::string entry = Device_Display_Name(p + 1, d);
        ComboBox_SelectDevice.AddItem(entry);
        Create_Show_Player_Events(slot);
        Show_Player_Thread(p);
        CheckListBox_Sampler_Monitor.Add(entry);
        CheckListBox_OutputDevices.Add(entry);
        OutputDeviceSlots[OutputDeviceCount] = slot;
        OutputDeviceRecords[OutputDeviceCount] = &d;
        ++OutputDeviceCount;
        // Hardware versions 3 to 5 enter the sampler tables in addition to the output tables, so
        // such an interface appears in both.
        if (d.hardware_version >= 3 && d.hardware_version <= 5) {
            SamplerDeviceSlots[SamplerDeviceCount] = slot;
            const int row = CheckListBox_Active_Samplers.Add(Device_Display_Name(p + 1, d));
            // Each sampler row is ticked and selected in turn, which leaves the last one selected.
            // Step 10 takes a selected row as the sign that there is something to start.
            if (ActionName == "RECORDER_AUTOSTART") {
                CheckListBox_Active_Samplers.SetItemIndex(row);
                CheckListBox_Active_Samplers.SetChecked(row, true);
            }
            ++SamplerDeviceCount;
        }
    }
    if (OutputDeviceCount != 0 || SamplerDeviceCount != 0) {
        TabSheet_Sampler.SetTabVisible(true);
        TabSheet_ADC_Player.SetTabVisible(OutputDeviceCount != 0);
        TabSheet_ADC_Recorder.SetTabVisible(SamplerDeviceCount != 0);
    }
    // The names are matched exactly, and an unknown one leaves the current page as it is.
    if (StartPageName == "Sampler_Player") {
        PageControl.SetActivePage(TabSheet_Sampler);
        PageControl_ADC_RecPlay.SetActivePage(TabSheet_ADC_Player);
    } else if (StartPageName == "Sampler_Recorder") {
        PageControl.SetActivePage(TabSheet_Sampler);
        PageControl_ADC_RecPlay.SetActivePage(TabSheet_ADC_Recorder);
    } else if (StartPageName == "Firmware") {
        PageControl.SetActivePage(TabSheet_Firmware);
    }
    CheckListBox_OutputDevices.SetItemIndex(0);
    Load_Projector_Ini_File();
    if (ComboBox_SelectDevice.ListCount() > 0) ComboBox_SelectDevice.SetListIndex(0);

    ComboBox_TivraFrames.Clear();
    ComboBox_TivraFrames.AddItem("--- select a show file to be loaded ---");
    for (const std::string& file : ShowListFiles(ShowListFolder)) ComboBox_TivraFrames.AddItem(file);
    ComboBox_TivraFrames.SetListIndex(0);
    ComboBox_ArtNet_AutoStartIndex.Clear();
    ComboBox_ArtNet_AutoStartIndex.AddItem("OFF");
    // With "OFF" at index 0, the number n sits at index n.
    for (int i = 1; i <= 32; ++i) ComboBox_ArtNet_AutoStartIndex.AddItem(std::to_string(i));
    DAC_Fill_Show_ComboBox();
    // Runs the selection handler explicitly, after the lists above have been filled.
    if (OpenDeviceCount != 0) ComboBox_SelectDeviceChange();
    Timer_DeviceList.SetEnabled(ComboBox_SelectDevice.ListCount() > 0);
    Sample_Receiver_Thread();
    if (WebserverEnabled) Start_Web_Remote(WebserverPort);

    // 10.
    if (ActionName == "RECORDER_AUTOSTART" && CheckListBox_Active_Samplers.ItemIndex() >= 0) CheckListBox_Active_SamplersClickCheck();
}
