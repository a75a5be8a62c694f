// Design-time properties and events of the Firmware, SD Card and Settings pages' controls.
#include "nettool/app/Form1.h"

#include "nettool/driver/DataSet.h"
#include "nettool/driver/FirmwareFile.h"

namespace {
// Places the controls of the SD card and data set pages and connects their events, together with
// those of the firmware page. Positions are written in pixels and turned into twips here at 15 to
// the pixel, so x = 8 becomes 120. The container is set first because the bounds are relative to
// it. Design_Storage_Pages builds everything from this helper, the caption helper and the list
// fillers, and Wire_Storage_Pages attaches the handlers, which call back into the form.
void At(rt::Control& c, rt::Control& page, int x, int y, int w, int h) {
    c.SetContainer(page);
    c.SetBoundsTwips(x * 15.0, y * 15.0, w * 15.0, h * 15.0);
}
// The order of the texts becomes the list index, so reordering them changes what a given index
// means. The list style allows picking only, and clearing first keeps a second call from doubling
// the entries.
void Items(rt::ComboBox& c, std::initializer_list<const char*> items) {
    c.SetStyle(rt::vbComboDropdownList);
    c.Clear();
    for (const char* s : items) c.AddItem(s);
}
// A field's caption, left of it or above it.
void Field_Caption(rt::ControlArray<rt::Label>& labels, int index, const char* text, rt::Control& page, int x, int y, int w) {
    // Creates a new element of the control array, so callers must pass an index not used before.
    // Design_Storage_Pages does this with one running counter.
    rt::Label& l = labels.Add(index);
    l.SetCaption(text);
    At(l, page, x, y, w, 16);
}
// Takes the option tables of the driver headers, whose length N is deduced, since a std::array
// does not convert to the initializer list of the other overload.
template <size_t N>
void Items(rt::ComboBox& c, const std::array<const char*, N>& items) {
    c.SetStyle(rt::vbComboDropdownList);
    c.Clear();
    for (const char* s : items) c.AddItem(s);
}
} // namespace

// Coordinates are relative to the container named in each call, so a control in a group box counts
// from that box and moves along with it.
void TForm1::Design_Storage_Pages() {
    Design_Debug_Tools(); // the Firmware page's link
    // SD Card
    rt::TabSheet& sd = TabSheet_SdCard;
    Label_SD_LocalPath.SetCaption("Local Disk: ");
    At(Label_SD_LocalPath, sd, 8, 4, 330, 18);
    At(CheckListBox_SD_Local, sd, 8, 24, 300, 300);
    CheckListBox_SD_Local.SetToolTipText("Local files. Only ILDA file names consisting of 3 digits are selectable.");
    Label_SD_RemoteInfo.SetCaption("Remote SD Card:");
    At(Label_SD_RemoteInfo, sd, 370, 4, 300, 18);
    At(CheckListBox_SD_Remote, sd, 370, 24, 300, 300);
    Label_SD_Status.SetCaption("Status: no SD card");
    At(Label_SD_Status, sd, 8, 400, 660, 18);
    int y = 40;
    // Only the first element names the pair type, and the braced ones after it take it over. The
    // four buttons stand at y = 40, 72, 104 and 136. At x = 316 and 46 wide they fill the gap
    // between the lists, which ends at 308 on the left and starts at 370 on the right, with 8
    // pixels free on each side.
    for (auto [b, caption] : {std::pair<rt::CommandButton*, const char*>{&Button_SDcopyTo, ">>"}, {&Button_SDcopyFrom, "<<"},
                              {&Button30, "X"}, {&Button_SD_Format, "!"}}) {
        b->SetCaption(caption);
        At(*b, sd, 316, y, 46, 25);
        y += 32;
    }
    Button_SD_LocalRefresh.SetCaption("refresh");
    At(Button_SD_LocalRefresh, sd, 8, 330, 80, 25);
    Button_SD_LocalPath.SetCaption("...");
    At(Button_SD_LocalPath, sd, 96, 330, 30, 25);
    Button_SD_LocalInvert.SetCaption("invert selection");
    At(Button_SD_LocalInvert, sd, 134, 330, 120, 25);
    Button_SD_RemoteRefresh.SetCaption("refresh");
    At(Button_SD_RemoteRefresh, sd, 370, 330, 80, 25);
    Button_SD_RemoteInvert.SetCaption("invert selection");
    At(Button_SD_RemoteInvert, sd, 458, 330, 120, 25);
    Panel_SD.SetCaption("SD card operation in progress. Please wait...");
    Panel_SD.SetContainer(sd);
    // The panel starts hidden, and only its container is set here, not its bounds.
    Panel_SD.SetVisible(false);

    // Settings: General (the eight texts of the data set under their own names)
    rt::TabSheet& general = TabSheet_DS_General;
    y = 8;
    // Runs on across the sub-pages and is never reset, so each caption has its own index. The text
    // fields take 0 to 7, the two SD card captions 8 and 9, the IP fields 10 to 13 and the DMX
    // page 14 to 19. A caption inserted in the middle shifts all later indexes.
    int caption = 0;
    for (auto [e, text] : {std::pair<rt::TextBox*, const char*>{&Edit_ManuStr1, "Manuf.String1"}, {&Edit_ManuStr2, "Manuf.String2"},
                           {&Edit_ManuSer1, "Manuf.Serial1"}, {&Edit_ManuSer2, "Manuf.Serial2"},
                           {&Edit_UserStr1, "User String 1"}, {&Edit_UserStr2, "User String 2"},
                           {&Edit_UserSer1, "User Serial 1"}, {&Edit_UserSer2, "User Serial 2"}}) {
        // The offset of 3 centres a caption 16 high beside a field 22 high: (22 - 16) / 2 = 3.
        Field_Caption(Label_DS_Caption, caption++, text, general, 8, y + 3, 128);
        At(*e, general, 140, y, 240, 22);
        y += 28;
    }
    Field_Caption(Label_DS_Caption, caption++, "SD card frame rate (fps):", general, 400, 11, 160);
    At(ComboBox_DS_SdCardFPS, general, 560, 8, 100, 24);
    // The index is not the rate itself: index 3, for example, stands for 20 fps.
    Items(ComboBox_DS_SdCardFPS, {"1", "5", "10", "20", "25", "40", "50"});
    Field_Caption(Label_DS_Caption, caption++, "SD card scan speed (kpps):", general, 400, 43, 160);
    At(Edit_DS_SdCardPPS, general, 560, 40, 100, 22);
    At(CheckBox_DS_ILDA_Enable, general, 400, 72, 120, 20);
    // Ethernet
    rt::TabSheet& eth = TabSheet_DS_Ethernet;
    At(GroupBox_IpSettings, eth, 8, 8, 330, 180);
    GroupBox_IpSettings.SetCaption("IP Settings");
    // From here to the end of the IP fields, positions count from the corner of the group box, not
    // of the page.
    rt::Frame& ip = GroupBox_IpSettings;
    Label_DipExpMod.SetCaption("DIP expert mode:");
    At(Label_DipExpMod, ip, 8, 21, 120, 16);
    At(ComboBox_DS_ExpertMode, ip, 132, 18, 190, 24);
    // Filled by hand because the table holds records and not plain texts. Entry i of the list is
    // record i of kExpertModeCodes, so an index can be turned back into its record.
    ComboBox_DS_ExpertMode.SetStyle(rt::vbComboDropdownList);
    ComboBox_DS_ExpertMode.Clear();
    for (const auto& c : zellforn::kExpertModeCodes) ComboBox_DS_ExpertMode.AddItem(c.text);
    // The four rows start at 48, 76, 104 and 132. The last one ends at 154, inside the box height
    // of 180.
    y = 48;
    for (auto [e, text] : {std::pair<rt::TextBox*, const char*>{&EditDS_IpAdr, "IP address:"}, {&Edit_DS_Netmask, "Netmask:"},
                           {&Edit_DS_Gateway, "Gateway:"}, {&Edit_DS_MacAdr, "MAC address:"}}) {
        Field_Caption(Label_DS_Caption, caption++, text, ip, 8, y + 3, 120);
        At(*e, ip, 132, y, 150, 22);
        y += 28;
    }
    // DMX / ArtNet: each source list under its caption
    rt::TabSheet& dmx = TabSheet_DS_DmxArtNet;
    // Here the caption sits above its list: 16 high from y = 4, it ends where the list starts at
    // 20. The next two blocks follow 44 pixels apart, at 48 and 92.
    Field_Caption(Label_DS_Caption, caption++, "DMX output source:", dmx, 8, 4, 220);
    At(ComboBox_DS_DmxOutSource, dmx, 8, 20, 220, 24);
    Items(ComboBox_DS_DmxOutSource, zellforn::kDmxOutSources);
    Field_Caption(Label_DS_Caption, caption++, "DMX input source (to show software):", dmx, 8, 48, 250);
    At(ComboBox_DS_DmxInSource, dmx, 8, 64, 220, 24);
    Items(ComboBox_DS_DmxInSource, zellforn::kDmxInSources);
    Field_Caption(Label_DS_Caption, caption++, "Internal DMX effects source:", dmx, 8, 92, 220);
    At(ComboBox_DS_InternalDmxSource, dmx, 8, 108, 220, 24);
    Items(ComboBox_DS_InternalDmxSource, zellforn::kInternalDmxSources);
    RadioButton_DS_DjMode.SetCaption("DJ mode");
    At(RadioButton_DS_DjMode, dmx, 8, 140, 110, 20);
    RadioButton_DS_ProfMode.SetCaption("Professional mode");
    At(RadioButton_DS_ProfMode, dmx, 120, 140, 140, 20);
    At(GroupBox_DmxPortMode, dmx, 8, 164, 250, 50);
    GroupBox_DmxPortMode.SetCaption("DMX port");
    RadioButton_DmxSignalIn.SetCaption("DMX Signal IN");
    // Radio buttons exclude each other within one container. The box keeps this pair independent
    // of the DJ and professional mode pair, which sits directly on the page.
    At(RadioButton_DmxSignalIn, GroupBox_DmxPortMode, 8, 20, 110, 20);
    RadioButton_DmxSignalOut.SetCaption("DMX Signal OUT");
    At(RadioButton_DmxSignalOut, GroupBox_DmxPortMode, 120, 20, 120, 20);
    CheckBox_DS_ArtPollReply.SetCaption("Reply to ArtPoll");
    At(CheckBox_DS_ArtPollReply, dmx, 8, 222, 160, 20);
    Field_Caption(Label_DS_Caption, caption++, "ArtNet universe:", dmx, 8, 251, 110);
    At(Edit_DS_ArtNetUniverse, dmx, 120, 248, 80, 22);
    At(GroupBox_DS_ExpertDmxAdr, dmx, 8, 278, 200, 50);
    GroupBox_DS_ExpertDmxAdr.SetCaption("Expert DMX address");
    At(Edit_DS_ExpertDmxAdr, GroupBox_DS_ExpertDmxAdr, 8, 20, 80, 22);
    At(GroupBox_DS_DestBridgeIp, dmx, 270, 8, 200, 100);
    GroupBox_DS_DestBridgeIp.SetCaption("ILDA bridge destination");
    RadioButton_IpBridgeDip.SetCaption("DIP-Switches");
    // This pair also has a box of its own, so choosing the bridge destination leaves the other
    // radio buttons alone.
    At(RadioButton_IpBridgeDip, GroupBox_DS_DestBridgeIp, 8, 20, 120, 20);
    RadioButton_IpBridgeManual.SetCaption("Manual");
    At(RadioButton_IpBridgeManual, GroupBox_DS_DestBridgeIp, 8, 44, 120, 20);
    At(Edit_DS_IpBridge, GroupBox_DS_DestBridgeIp, 8, 68, 150, 22);
    At(GroupBox_DS_WatchdogBridgeRx, dmx, 270, 112, 200, 50);
    GroupBox_DS_WatchdogBridgeRx.SetCaption("Bridge receiver watchdog");
    At(ComboBox_DS_WatchdogRx, GroupBox_DS_WatchdogBridgeRx, 8, 20, 150, 24);
    ComboBox_DS_WatchdogRx.SetStyle(rt::vbComboDropdownList);
    ComboBox_DS_WatchdogRx.Clear();
    // As with the expert modes, the list index is the position in the code table.
    for (const auto& c : zellforn::kBridgeWatchdogCodes) ComboBox_DS_WatchdogRx.AddItem(c.text);
    At(GroupBox_DS_Dmx2Art, dmx, 270, 166, 200, 130);
    GroupBox_DS_Dmx2Art.SetCaption("DMX to ArtNet");
    At(ComboBox_Dmx2Art_Ena, GroupBox_DS_Dmx2Art, 8, 20, 180, 24);
    Items(ComboBox_Dmx2Art_Ena, zellforn::kDmx2ArtUses);
    Field_Caption(Label_DS_Caption, caption++, "IP:", GroupBox_DS_Dmx2Art, 8, 51, 60);
    At(Edit_Dmx2Art_IP, GroupBox_DS_Dmx2Art, 72, 48, 120, 22);
    Field_Caption(Label_DS_Caption, caption++, "Universe:", GroupBox_DS_Dmx2Art, 8, 77, 60);
    At(Edit_Dmx2Art_Universe, GroupBox_DS_Dmx2Art, 72, 74, 80, 22);
    CheckBox_Dmx2Art_IP.SetCaption("Use bridge address");
    At(CheckBox_Dmx2Art_IP, GroupBox_DS_Dmx2Art, 8, 100, 180, 20);
    At(CheckBox_BridgeShutter, dmx, 8, 332, 160, 20);
    Button_DS_Write.SetCaption("Store Data");
    // Placed on the data set page itself and not on a sub-page, so one button serves all the
    // sub-pages.
    At(Button_DS_Write, TabSheet_DataSet, 8, 404, 120, 25);
    Label_DS_Validity.SetCaption("");
    At(Label_DS_Validity, TabSheet_DataSet, 140, 408, 300, 18);
    // The Art-Net player's fields sit on the ArtNet page (laid out with it); the start index
    // list is filled here if that page left it empty.
    if (ComboBox_ArtNet_AutoStartIndex.ListCount() == 0) {
        // The same order as in Form_Load, which clears and refills this list: "OFF" at index 0,
        // then each number at its own index.
        ComboBox_ArtNet_AutoStartIndex.AddItem("OFF");
        for (int i = 1; i <= 32; ++i) ComboBox_ArtNet_AutoStartIndex.AddItem(std::to_string(i));
    }
}

// The form's handlers capture this, so the form must exist for as long as its controls can raise
// events.
void TForm1::Wire_Storage_Pages() {
    // Gives the firmware code a way to show messages without depending on the forms. It captures
    // nothing, so it does not rely on this window.
    zellforn::FirmwareMessageBox = [](const std::string& text, const std::string& title) { rt::MsgBox(text, rt::vbOKOnly, title); };
    Button_FlashLFF.Click = [this] { Button_FlashLFFClick(); };
    Button_DS_Write.Click = [this] { Button_DS_WriteClick(); };
    // The lists and the fields below share one handler, which gets no argument and so is not told
    // which control changed.
    for (rt::ComboBox* c : {&ComboBox_DS_DmxInSource, &ComboBox_DS_DmxOutSource, &ComboBox_DS_SdCardFPS,
                            &ComboBox_DS_InternalDmxSource})
        c->OnChange = [this] { Data_Set_Control_Changed(); };
    // Text fields report when they are left, not at each keystroke, so typing 128 does not pass 1
    // and 12 to the handler first.
    for (rt::TextBox* e : {&Edit_DS_SdCardPPS, &Edit_DS_ArtNetUniverse, &Edit_Dmx2Art_Universe, &Edit_DS_ExpertDmxAdr,
                           &Edit_ArtNet_WS2811_Universe, &Edit_ArtNet_StripeLength})
        e->OnExit = [this] { Data_Set_Control_Changed(); };
    TabSheet_SdCard.OnShow = [this] { TabSheet_SD_CardShow(); };
    Button_SD_LocalPath.Click = [this] { Button_SD_LocalPathClick(); };
    Button_SD_LocalRefresh.Click = [this] { Button_SD_LocalRefreshClick(); };
    Button_SD_RemoteRefresh.Click = [this] { Button_SD_RemoteRefreshClick(); };
    Button_SDcopyTo.Click = [this] { Button_SDcopyToClick(); };
    Button_SDcopyFrom.Click = [this] { Button_SDcopyFromClick(); };
    // This is the button captioned "X" between the two file lists.
    Button30.Click = [this] { Button30Click(); };
    Button_SD_Format.Click = [this] { Button_SD_FormatClick(); };
    CheckListBox_SD_Local.OnClickCheck = [this] { CheckListBox_SD_LocalClickCheck(); };
    CheckListBox_SD_Remote.OnClickCheck = [this] { CheckListBox_SD_RemoteClickCheck(); };
    Button_SD_LocalInvert.Click = [this] { Button_SD_LocalInvertClick(); };
    Button_SD_RemoteInvert.Click = [this] { Button_SD_RemoteInvertClick(); };
}
