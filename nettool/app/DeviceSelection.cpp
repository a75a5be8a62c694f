// Choosing an interface: which pages fit it, its lines in the Firmware memo, and the refresh
// of every page that shows per-device values.
#include "nettool/app/Form1.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "platform/diag/Pending.h"

#include <cstdio>

using namespace zellforn;

namespace {

// Operating states in which the interface runs stand-alone, with the names shown.
const char* Standalone_Name(uint32_t state) {
    // Every state not listed gives null, and ComboBox_SelectDeviceChange chooses its page layout
    // by that result alone. Adding a state here therefore also moves its devices to the
    // stand-alone layout.
    switch (state) {
    case 2: return "DMX";
    case 8: return "ILDA Bridge Transmitter";
    case 13: return "ILDA Bridge Transmitter (PC)";
    case 9: return "ILDA Bridge Receiver";
    case 3: return "Sound-to-Light";
    case 6: return "Demo";
    case 11: return "ILDA THRU";
    default: return nullptr;
    }
}

// The suffix is also the only sign that an entry is already marked, so the text appended and the
// text looked for must stay the same.
constexpr const char* kNotAnswering = " - not answering";

} // namespace

void TForm1::Refresh_Device_List() {
    // Stops at the shorter of the chooser and the driver's device count, so a position that exists
    // in only one of them is not touched.
    for (int p = 0; p < ComboBox_SelectDevice.ListCount() && p < OpenDeviceCount; ++p) {
        std::string text = ComboBox_SelectDevice.List(p);
        // Without this test a lost device would gain one more suffix on every timer tick.
        const bool marked = text.ends_with(kNotAnswering);
        // The record is read only while its handle is usable: a reopen writes it first.
        if (const NetDevice* d = Get_Device_Record(Get_Device_Handle(p)))
            text = Device_Display_Name(p + 1, *d);
        else if (!marked)
            text += kNotAnswering;
        // The text is set only when it differs, so an unchanged list is not rewritten twice a
        // second.
        if (text != ComboBox_SelectDevice.List(p)) ComboBox_SelectDevice.SetList(p, text);
    }
}

// Each identity word is XORed with the protocol's mask before printing, so the ID shown differs
// from the raw words in the record unless the mask is 0.
std::string TForm1::Firmware_Memo_Lines(const NetDevice& d) const {
    const uint32_t mask = Protocol_Constants().identity_mask;
    const auto& m = d.mac_address;
    const uint32_t ip = d.ip; // network order: the first number is the first byte in memory
    const auto* b = reinterpret_cast<const uint8_t*>(&ip);
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "IP Adress: %u.%u.%u.%u\r\nMAC Adress: %02X:%02X:%02X:%02X:%02X:%02X\r\nBootloader: %i\r\n"
                  "Firmware: %i\r\nInterface ID: %08X:%08X:%08X\r\nHardware-ID: %i\r\n",
                  b[0], b[1], b[2], b[3], m[0], m[1], m[2], m[3], m[4], m[5], static_cast<int>(d.bootloader_number),
                  static_cast<int>(d.firmware_number), d.identity[0] ^ mask, d.identity[1] ^ mask,
                  d.identity[2] ^ mask, static_cast<int>(d.hardware_version));
    return buf;
}

// The order matters: the old device leaves setup mode while SelectedDeviceIndex still names it,
// then the index moves on, and the new device enters setup mode only after its values fill the
// pages.
void TForm1::ComboBox_SelectDeviceChange() {
    if (PageControl.ActivePage() == &TabSheet_SetupMode && SelectedDeviceIndex >= 0) LeaveSetupMode(SelectedDeviceIndex);
    SelectedDeviceIndex = ComboBox_SelectDevice.ListIndex();
    NetDevice* d = Get_Device_Record(Get_Device_Handle(SelectedDeviceIndex));
    // Everything below reads the record, so without a usable one the pages keep what they showed.
    if (!d) return;
    SelectedDevice = d;

    if (const char* name = Standalone_Name(d->operating_state)) {
        Button_SwitchToNetwork.SetCaption(std::string("Actual operating mode: ") + name +
                                          ". Press button to switch to network mode for manual control.");
        Panel_DMX_Mode.SetAlign(rt::Panel::Align::Client);
        Panel_DMX_Mode.SetVisible(true);
        // The page changes before the tabs are hidden, so an open SD Card or Settings page is not
        // hidden while it is the active one.
        PageControl.SetActivePage(TabSheet_ManualControl);
        TabSheet_SdCard.SetTabVisible(false);
        TabSheet_DataSet.SetTabVisible(false);
    } else {
        Panel_DMX_Mode.SetVisible(false);
        // The comparison is strict: firmware 2018100101 still hides the SD Card page and
        // 2018100102 shows it. The Setup Mode page follows the same pattern with its own number.
        TabSheet_SdCard.SetTabVisible(d->firmware_number > 2018100101u);
        TabSheet_SetupMode.SetTabVisible(d->firmware_number > 2019112901u);
        TabSheet_DataSet.SetTabVisible(true);
        if (ComboBox_SwitchToMode.ListCount() > 0) ComboBox_SwitchToMode.SetListIndex(0);
    }

    Memo_Firmware.SetText(Firmware_Memo_Lines(*d));
    Memo_Firmware.Refresh();

    // Any channel count other than 3 shows the three extra colour bars and their labels.
    const bool six = d->colour_channels != 3;
    for (rt::Control* c : std::initializer_list<rt::Control*>{&TrackBar_I, &TrackBar_U1, &TrackBar_U2, &Label_ManI,
                                                               &Label_ManU1, &Label_ManU2})
        c->SetVisible(six);

    // Only bit 0 of this byte decides: a value of 2 leaves the full set of controls visible, a
    // value of 3 hides them.
    const bool full = (d->NVMY_Data[354] & 1) == 0;
    Button_SwitchToDMX.SetVisible(full);
    ComboBox_SwitchToMode.SetVisible(full);
    TabSheet_DS_General.SetTabVisible(full);
    TabSheet_Geometry.SetTabVisible(full);
    TabSheet_ColorMapping.SetTabVisible(full);
    for (rt::Control* c : std::initializer_list<rt::Control*>{&GroupBox_DS_DestBridgeIp, &GroupBox_DS_WatchdogBridgeRx,
                                                               &GroupBox_DS_Dmx2Art, &GroupBox_DS_ExpertDmxAdr,
                                                               &GroupBox_IpSettings, &Label_DipExpMod, &ComboBox_DS_ExpertMode})
        c->SetVisible(full);

    Update_Data_Set_Controls(*d);
    UpdateCorrectionTrackBars();
    TrackBar_ColorUpdate();
    DrawColorCurve();
    DrawHSVCurve();

    // Tested last because the stand-alone branch may have moved to Manual Control, in which case
    // neither page is started for this device.
    if (PageControl.ActivePage() == &TabSheet_SdCard) TabSheet_SD_CardShow();
    else if (PageControl.ActivePage() == &TabSheet_SetupMode) EnterSetupMode(SelectedDeviceIndex);

    GroupBox_DmxPortMode.SetVisible(d->variant_flag == 0);
}

