// The Settings page: the selected interface's data set shown in the page's controls, read
// back into the device record's copy, and stored in the interface through the flasher.
#include "nettool/app/Form1.h"

#include "nettool/driver/DataSet.h"
#include "nettool/driver/FirmwareFlasher.h"
#include "nettool/driver/NetDevice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace zellforn;

namespace {

// Words lie low byte first: the bytes 0x34, 0x12 read as 0x1234. Going byte by byte works at any
// offset, but offset + 1 must still lie inside the data set.
uint16_t Word(const uint8_t* ds, size_t offset) { return static_cast<uint16_t>(ds[offset] | (ds[offset + 1] << 8)); }
void Set_Word(uint8_t* ds, size_t offset, uint16_t v) {
    ds[offset] = static_cast<uint8_t>(v);
    ds[offset + 1] = static_cast<uint8_t>(v >> 8);
}

// A leading decimal number; `fallback` when the text has none.
long Number(const std::string& text, long fallback) {
    // strtol skips leading blanks and stops at the first character that is no digit, so "12 px"
    // gives 12. Empty text or "abc" moves nothing and returns the fallback. The range is left to
    // the caller to check.
    const char* s = text.c_str();
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    return end == s ? fallback : v;
}

std::string Dotted(const uint8_t* b) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    return buf;
}

// Four numbers separated by points, each a byte; anything else keeps the address.
void Read_Dotted(const std::string& text, uint8_t* b) {
    int v[4];
    int used = 0;
    if (std::sscanf(text.c_str(), "%d.%d.%d.%d%n", &v[0], &v[1], &v[2], &v[3], &used) != 4) return;
    for (int i = 0; i < 4; ++i)
        if (v[i] < 0 || v[i] > 255) return; // a number that is no byte is refused, not cut
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v[i]);
}

// An index outside the list selects the first entry, so a stored value the page does not know
// still gives a valid selection.
void Select(rt::ComboBox& c, int index) { c.SetListIndex(index >= 0 && index < c.ListCount() ? index : 0); }

void Text_Field(rt::TextBox& edit, const uint8_t* ds, size_t offset, size_t size) {
    edit.SetText(Data_Set_Text(reinterpret_cast<const char*>(ds + offset), size));
}
void Read_Text_Field(const rt::TextBox& edit, uint8_t* ds, size_t offset, size_t size) {
    Set_Data_Set_Text(reinterpret_cast<char*>(ds + offset), size, edit.Text());
}

// Offset and size of each text field, in the order of the texts arrays in both methods below.
// Entry 2, {272, 32}, belongs to Edit_UserStr1. A change of order here has to be made in both
// arrays, or texts land in each other's fields.
constexpr size_t kTextFields[][2] = {{192, 32}, {224, 32}, {272, 32}, {304, 32}, {256, 8}, {264, 8}, {336, 8}, {344, 8}};

} // namespace

// Fills the controls from the record's data set. It is no pure read: some values out of range are
// also corrected in the data set itself, so that copy can differ from what was loaded. Offsets and
// bit positions must match those in Read_Data_Set_Controls.
void TForm1::Update_Data_Set_Controls(NetDevice& device) {
    uint8_t* ds = device.NVMY_Data.data();
    rt::TextBox* texts[] = {&Edit_ManuStr1, &Edit_ManuStr2, &Edit_UserStr1, &Edit_UserStr2,
                            &Edit_ManuSer1, &Edit_ManuSer2, &Edit_UserSer1, &Edit_UserSer2};
    for (int i = 0; i < 8; ++i) Text_Field(*texts[i], ds, kTextFields[i][0], kTextFields[i][1]);

    const int expert = Expert_Mode_Index(ds[53]);
    Select(ComboBox_DS_ExpertMode, expert < 0 ? 0 : expert);
    const uint16_t flags = Word(ds, 40);
    if (flags & 0x4) RadioButton_IpBridgeDip.SetValue(true);
    else RadioButton_IpBridgeManual.SetValue(true);
    Edit_DS_IpBridge.SetText(Dotted(ds + 42));
    Edit_Dmx2Art_IP.SetText(Dotted(ds + 46));
    EditDS_IpAdr.SetText(Dotted(ds + 68));
    Edit_DS_Netmask.SetText(Dotted(ds + 76));
    Edit_DS_Gateway.SetText(Dotted(ds + 72));
    // Entry 0 stands for a code found nowhere in the table, which is why the search starts at 1.
    int watchdog = 0;
    for (int i = 1; i < static_cast<int>(kBridgeWatchdogCodes.size()); ++i)
        if (kBridgeWatchdogCodes[static_cast<size_t>(i)].code == ds[52]) watchdog = i;
    Select(ComboBox_DS_WatchdogRx, watchdog);
    char mac[32];
    // The address comes from the device record, not from the data set bytes, and an edit goes back
    // there too.
    const auto& m = device.mac_address;
    std::snprintf(mac, sizeof mac, "%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
    Edit_DS_MacAdr.SetText(mac);

    const DmxWord dmx = Decode_Dmx_Word(Word(ds, 34));
    Select(ComboBox_DS_DmxOutSource, static_cast<int>(dmx.out_source));
    Select(ComboBox_DS_DmxInSource, static_cast<int>(dmx.in_source));
    Select(ComboBox_DS_InternalDmxSource, static_cast<int>(dmx.internal_source));
    if (dmx.dj_mode) RadioButton_DS_DjMode.SetValue(true);
    else RadioButton_DS_ProfMode.SetValue(true);
    if (dmx.port_receives) RadioButton_DmxSignalIn.SetValue(true);
    else RadioButton_DmxSignalOut.SetValue(true);
    CheckBox_DS_ArtPollReply.SetValue(dmx.artpoll_reply ? rt::vbChecked : rt::vbUnchecked);

    // A universe word of 0xFFFF becomes 0 in the data set as well as on the page.
    for (size_t offset : {size_t{38}, size_t{50}})
        if (Word(ds, offset) == 0xFFFF) Set_Word(ds, offset, 0);
    Edit_DS_ArtNetUniverse.SetText(std::to_string(Word(ds, 38)));
    Edit_Dmx2Art_Universe.SetText(std::to_string(Word(ds, 50)));
    // Nine bits hold 0 to 511 and the page counts from 1, so a stored 511 is shown as 512.
    Edit_DS_ExpertDmxAdr.SetText(std::to_string((Word(ds, 54) & 0x1FF) + 1));
    const uint16_t sd = Word(ds, 36);
    // The low six bits can hold 0 to 63. A value outside 5 to 60 is shown as 20, while the stored
    // word stays as it is until the controls are read back.
    const int pps = sd & 0x3F;
    Edit_DS_SdCardPPS.SetText(std::to_string(pps < 5 || pps > 60 ? 20 : pps));
    const int rate = Sd_Card_Rate_Index(sd);
    // An unknown rate selects row 6. Reading back takes rows 0 to 5 from the rate table and stores
    // 50 for any other.
    Select(ComboBox_DS_SdCardFPS, rate < 0 ? 6 : rate);
    CheckBox_DS_ILDA_Enable.SetValue((sd & 0x2000) ? rt::vbChecked : rt::vbUnchecked);
    CheckBox_Dmx2Art_IP.SetValue((flags & 0x10) ? rt::vbChecked : rt::vbUnchecked);
    // The hidden shutter box mirrors bit 3 (set: the shutter is not transmitted), so a read
    // back keeps the bit as stored.
    CheckBox_BridgeShutter.SetValue((flags & 0x8) ? rt::vbUnchecked : rt::vbChecked);
    // Bits 2 and 3 hold the choice in reverse order of the rows: 0x08 gives the value 2 and
    // selects row 1.
    Select(ComboBox_Dmx2Art_Ena, 3 - ((ds[354] >> 2) & 3));

    const uint16_t player = Word(ds, 932);
    CheckBox_ArtNet_WebInterface.SetValue((player & 1) ? rt::vbChecked : rt::vbUnchecked);
    CheckBox_ArtNet_AP_Suspend.SetValue((player & 2) ? rt::vbChecked : rt::vbUnchecked);
    CheckBox_ArtNet_AP_Resume.SetValue((player & 4) ? rt::vbChecked : rt::vbUnchecked);
    if (Word(ds, 934) > 32768) Set_Word(ds, 934, 1);
    Edit_ArtNet_WS2811_Universe.SetText(std::to_string(Word(ds, 934)));
    // Stored is the number of groups of four less one: 59 means 240 and the upper limit 255 means
    // 1024.
    if (Word(ds, 936) > 255) Set_Word(ds, 936, 255);
    Edit_ArtNet_StripeLength.SetText(std::to_string((Word(ds, 936) + 1) * 4));
    if (ds[939] > 32) ds[939] = 0;
    Select(ComboBox_ArtNet_AutoStartIndex, ds[939]);
    // Three choices share this byte: bits 0 to 2 output, bits 3 to 5 source, bits 6 and 7 mode.
    // 0x4A gives output 2, source 1 and mode 1. A field with all bits set is shown as its first
    // entry.
    const uint8_t b = ds[938];
    const int output = b & 7, source = (b >> 3) & 7, mode = (b >> 6) & 3;
    Select(ComboBox_ArtNet_Output, output == 7 ? 0 : output);
    Select(ComboBox_ArtNet_DataSource, source == 7 ? 0 : source);
    Select(ComboBox_ArtNet_PlayMode, mode == 3 ? 0 : mode);
}

// The reverse of Update_Data_Set_Controls, into the record's copy alone; nothing is sent to the
// interface here. Depending on the field, unusable input keeps the old value or is replaced by a
// default.
void TForm1::Read_Data_Set_Controls(NetDevice& device) {
    uint8_t* ds = device.NVMY_Data.data();
    const rt::TextBox* texts[] = {&Edit_ManuStr1, &Edit_ManuStr2, &Edit_UserStr1, &Edit_UserStr2,
                                  &Edit_ManuSer1, &Edit_ManuSer2, &Edit_UserSer1, &Edit_UserSer2};
    for (int i = 0; i < 8; ++i) Read_Text_Field(*texts[i], ds, kTextFields[i][0], kTextFields[i][1]);

    const int expert = ComboBox_DS_ExpertMode.ListIndex();
    // With no selection the index is negative; the stored byte is then kept.
    if (expert >= 0 && expert < static_cast<int>(kExpertModeCodes.size())) ds[53] = Expert_Mode_Byte(expert);
    // The word is held in this variable while bits 2, 3 and 4 are changed in separate places, and
    // written back once further down. Its other bits pass through unchanged.
    uint16_t flags = Word(ds, 40);
    flags = RadioButton_IpBridgeDip.Value() ? (flags | 0x4) : (flags & ~0x4);
    Read_Dotted(Edit_DS_IpBridge.Text(), ds + 42);
    Read_Dotted(Edit_Dmx2Art_IP.Text(), ds + 46);
    Read_Dotted(EditDS_IpAdr.Text(), ds + 68);
    Read_Dotted(Edit_DS_Netmask.Text(), ds + 76);
    Read_Dotted(Edit_DS_Gateway.Text(), ds + 72);
    const int watchdog = ComboBox_DS_WatchdogRx.ListIndex();
    if (watchdog >= 0 && watchdog < static_cast<int>(kBridgeWatchdogCodes.size()))
        ds[52] = static_cast<uint8_t>(kBridgeWatchdogCodes[static_cast<size_t>(watchdog)].code);
    unsigned mac[6];
    int used = 0;
    const std::string& mac_text = Edit_DS_MacAdr.Text();
    if (std::sscanf(mac_text.c_str(), "%x:%x:%x:%x:%x:%x%n", &mac[0], &mac[1], &mac[2], &mac[3], &mac[4], &mac[5], &used) == 6) {
        bool bytes = true;
        // Six hexadecimal numbers may still exceed a byte. One value such as 100 (256) refuses the
        // whole address, and the record keeps its old one.
        for (unsigned v : mac) bytes &= v <= 0xFF;
        if (bytes)
            for (int i = 0; i < 6; ++i) device.mac_address[static_cast<size_t>(i)] = static_cast<uint8_t>(mac[i]);
    }

    DmxWord dmx;
    // A box without a selection reports a negative index, which would turn into a huge number in
    // the unsigned field; max makes it the first entry.
    dmx.out_source = static_cast<uint32_t>(std::max(0, ComboBox_DS_DmxOutSource.ListIndex()));
    dmx.in_source = static_cast<uint32_t>(std::max(0, ComboBox_DS_DmxInSource.ListIndex()));
    dmx.internal_source = static_cast<uint32_t>(std::max(0, ComboBox_DS_InternalDmxSource.ListIndex()));
    dmx.dj_mode = RadioButton_DS_DjMode.Value();
    dmx.port_receives = RadioButton_DmxSignalIn.Value();
    dmx.artpoll_reply = CheckBox_DS_ArtPollReply.Value() == rt::vbChecked;
    Set_Word(ds, 34, Encode_Dmx_Word(dmx, Word(ds, 34)));

    long universe = Number(Edit_DS_ArtNetUniverse.Text(), 0);
    // 0 to 32768 is accepted. An entry of 40000 is stored as 0, not cut to 16 bits.
    Set_Word(ds, 38, static_cast<uint16_t>(universe > 32768 || universe < 0 ? 0 : universe));
    universe = Number(Edit_Dmx2Art_Universe.Text(), 0);
    Set_Word(ds, 50, static_cast<uint16_t>(universe > 32768 || universe < 0 ? 0 : universe));
    long address = Number(Edit_DS_ExpertDmxAdr.Text(), 1);
    if (address < 1 || address > 512) address = 1;
    Set_Word(ds, 54, static_cast<uint16_t>(address - 1));
    long pps = Number(Edit_DS_SdCardPPS.Text(), 20);
    if (pps < 5 || pps > 60) pps = 20;
    // Replaces the low six bits here and bits 6 to 12 below; bit 13 and above keep their stored
    // values. 20 packets with a rate of 50 give 20 + 50 * 64 = 3220, or 0x0C94, in those fields.
    uint16_t sd = static_cast<uint16_t>((Word(ds, 36) & ~0x3F) | pps);
    const int rate = ComboBox_DS_SdCardFPS.ListIndex();
    // The rate is not masked before it is shifted, so a table entry above 127 would spill into bit
    // 13.
    const uint32_t fps = rate >= 0 && rate <= 5 ? kSdCardFrameRates[static_cast<size_t>(rate)] : 50;
    sd = static_cast<uint16_t>((sd & ~(0x7F << 6)) | (fps << 6));
    Set_Word(ds, 36, sd);
    flags = CheckBox_Dmx2Art_IP.Value() == rt::vbChecked ? (flags | 0x10) : (flags & ~0x10);
    flags = CheckBox_BridgeShutter.Value() == rt::vbChecked ? (flags & ~0x8) : (flags | 0x8);
    Set_Word(ds, 40, flags);

    uint16_t player = Word(ds, 932) & ~7;
    if (CheckBox_ArtNet_WebInterface.Value() == rt::vbChecked) player |= 1;
    if (CheckBox_ArtNet_AP_Suspend.Value() == rt::vbChecked) player |= 2;
    if (CheckBox_ArtNet_AP_Resume.Value() == rt::vbChecked) player |= 4;
    Set_Word(ds, 932, player);
    // The default for this universe is 1, not 0 as for the two above, matching the correction made
    // when the page is filled.
    universe = Number(Edit_ArtNet_WS2811_Universe.Text(), 1);
    Set_Word(ds, 934, static_cast<uint16_t>(universe > 32768 || universe < 0 ? 1 : universe));
    long pixels = Number(Edit_ArtNet_StripeLength.Text(), 240);
    // The lower limit matters: 0 / 4 - 1 would be stored as 65535. The division rounds down to a
    // multiple of four, so an entry of 250 is stored as 61 and comes back as 248.
    pixels = std::clamp(pixels, 4L, 1024L);
    Set_Word(ds, 936, static_cast<uint16_t>(pixels / 4 - 1));
    const int autostart = ComboBox_ArtNet_AutoStartIndex.ListIndex();
    if (autostart >= 0) ds[939] = static_cast<uint8_t>(autostart);
    // Adding works as packing because the parts do not overlap while output and source stay below
    // 8 and mode below 4: rows 2, 1 and 1 give 2 + 8 + 64 = 0x4A.
    ds[938] = static_cast<uint8_t>(std::max(0, ComboBox_ArtNet_Output.ListIndex()) +
                                   8 * std::max(0, ComboBox_ArtNet_DataSource.ListIndex()) +
                                   64 * std::max(0, ComboBox_ArtNet_PlayMode.ListIndex()));
}

void TForm1::Data_Set_Control_Changed() {
    // One change reads all the controls again, so the record's copy follows the page as a whole.
    // Without a selected device there is nothing to fill.
    if (SelectedDevice) Read_Data_Set_Controls(*SelectedDevice);
}

void TForm1::Button_DS_WriteClick() {
    const int32_t handle = Get_Device_Handle(ComboBox_SelectDevice.ListIndex());
    const int32_t slot = Get_Device_Index(handle);
    if (slot == kNoDevice) return;
    // The write replaces the device's stored set and ends the program: a Return meant for
    // another window answers No and Cancel.
    if (rt::MsgBox("Do you really want to write the configuration to the device?",
                   rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton2, "Write Configuration") != rt::vbYes)
        return;
    if (rt::MsgBox("IMPORTANT! Do not disconnect power supply! This operation may take some time! Wait for the "
                   "success message! Continue?",
                   rt::vbOKCancel | rt::vbExclamation | rt::vbDefaultButton2, "Write Configuration") != rt::vbOK)
        return;
    NetDevice& d = NetDevices[static_cast<size_t>(slot)];
    // Read once more after both questions, so what goes to the flasher is what the page shows now;
    // declining either question leaves the record untouched.
    Read_Data_Set_Controls(d);
    Label_DS_Validity.SetCaption("Writing data...");
    Label_DS_Validity.Refresh();
    // The firmware page is in front while the flasher works. The former page is remembered and
    // brought back before the result box opens; the pointer may be null, and then the firmware
    // page stays.
    rt::TabSheet* page = PageControl.ActivePage();
    PageControl.SetActivePage(TabSheet_Firmware);
    Flash_Report report;
    // No firmware image goes along: its pointer and numbers are null and zero, and
    // kFlashDataSetWrite selects the writing of the data set.
    const int result = Tivra_Flash_Firmware(handle, nullptr, 0, 0, 0, d.NVMY_Data.data(), kFlashDataSetWrite, &report);
    if (page) PageControl.SetActivePage(*page);
    if (result == 0) {
        Label_DS_Validity.SetCaption("Data write OK");
        rt::MsgBox("Data successfully written.", rt::vbOKOnly, "Success");
    } else {
        // A stop half way is a failure too, and the box says why (the memo lies on another page).
        Label_DS_Validity.SetCaption("Data write failed!");
        std::string text = "Failed to write configuration data!";
        if (!report.reason.empty()) text += "\r\n\r\n" + report.reason;
        rt::MsgBox(text, rt::vbOKOnly, "Error");
    }
}
