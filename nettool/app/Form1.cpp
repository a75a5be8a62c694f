/*
 * Connects the window's controls to their handlers and gives them their initial look. The
 * constructor stores callbacks, some directly and the rest through the Wire_ methods of the other
 * pages. Design then places controls on their tabs, fills the choice lists and sets the timers,
 * and finishes with the design methods of the other pages. The callbacks capture the window
 * itself, so they are valid only while it exists. List entries are told apart by position, so
 * their order is part of the behaviour: the flasher, for one, takes a list index as its protection
 * level.
 */
#include "nettool/app/Form1.h"

#include "nettool/workshop/SettingsFile.h"
#include "nettool/workshop/WorkerThreads.h"

// A global is constructed during static initialisation, and the language leaves the order across
// source files open. Code run from the constructor therefore cannot count on globals of other
// files being ready.
TForm1 Form1;

// All members are constructed before this body runs, including those in Form1.h that wire the
// Setup Mode, Player, ArtNet and sampler pages as they are made. An event assigned here replaces a
// handler those members gave the same event.
TForm1::TForm1() : Form("Form1") {
    Button_WriteIni.Click = [this] { Button_WriteIniClick(); };
    Button7.Click = [this] { Button7Click(); };
    Button9.Click = [this] { Button9Click(); };
    Button10.Click = [this] { Button10Click(); };
    Button14.Click = [this] { Button14Click(); };
    Button15.Click = [this] { Button15Click(); };
    Button16.Click = [this] { Button16Click(); };
    ComboBox_ROP_Level.OnChange = [this] { ComboBox_ROP_LevelChange(); };
    Wire_Correction_Pages();
    ComboBox_SelectDevice.OnChange = [this] { ComboBox_SelectDeviceChange(); };
    Timer_DeviceList.OnTimer = [this] { Refresh_Device_List(); };
    CheckListBox_Active_Samplers.OnClickCheck = [this] { CheckListBox_Active_SamplersClickCheck(); };
    Wire_ILDA_Page();
    Wire_Storage_Pages();
    Wire_Manual_Control_Page();
    // This also wires the production page as its last step, which is why no separate call for that
    // page appears here.
    Wire_Debug_Page();
    Wire_Sampler_Player_Page();
}

namespace {
// Pixels of the form's client area (the layout's unit) into twips.
void At(rt::Control& c, int x, int y, int w, int h) { c.SetBoundsTwips(x * 15.0, y * 15.0, w * 15.0, h * 15.0); }

void Sheet(rt::TabSheet& s, const char* caption) { s.SetCaption(caption); }
} // namespace

void TForm1::Design() {
    SetCaption("Halcyte Admin Tool");
    SetBorderStyle(rt::vbFixedSingle);
    SetMaxButton(false);
    // The sums give 706 by 544 pixels, or 10590 by 8160 twips at 15 twips a pixel. The controls
    // are laid out in 698 by 513 of them: the page control ends at 694 and 509, which leaves a
    // margin of 4.
    Move(0, 0, (698 + 8) * 15.0, (513 + 8 + 23) * 15.0);

    At(ComboBox_SelectDevice, 8, 8, 300, 24);
    ComboBox_SelectDevice.SetStyle(rt::vbComboDropdownList);
    Label_Total_Devices.SetCaption("");
    At(Label_Total_Devices, 320, 12, 200, 20);
    At(PageControl, 4, 40, 690, 469);
    // The names follow the order in which the tab sheets are declared in Form1.h: index 8,
    // "Settings", belongs to TabSheet_DataSet. The loop below runs to the page count, not to the
    // length of this array, so a new page needs its caption at the matching position here.
    const char* captions[] = {"Manual Control", "Player", "Debug", "ILDA", "Firmware", "Audio", "SD Card",
                              "AutoProgram", "Settings", "Sampler", "Geometry", "Color Mapping",
                              "Color Correction", "Safety", "ArtNet", "Setup Mode", "About"};
    for (int i = 0; i < PageControl.PageCount(); ++i) Sheet(PageControl.Page(i), captions[i]);

    // Moves a control onto a page, so it shows and hides with that page and its coordinates count
    // from the page's corner.
    auto on = [](rt::Control& c, rt::Control& page) { c.SetContainer(page); };
    on(TrackBar_X, TabSheet_ManualControl);
    // The maximum is set before the position so that 2048, the middle of 0 to 4095, is already
    // within range when it is assigned.
    TrackBar_X.SetMax(4095);
    TrackBar_X.SetPosition(2048);
    At(TrackBar_X, 8, 8, 300, 30);
    on(TrackBar_Y, TabSheet_ManualControl);
    TrackBar_Y.SetMax(4095);
    TrackBar_Y.SetPosition(2048);
    At(TrackBar_Y, 8, 44, 300, 30);
    on(TrackBar_ManDmxBase, TabSheet_ManualControl);
    TrackBar_ManDmxBase.SetMax(503);
    At(TrackBar_ManDmxBase, 340, 8, 300, 30);
    on(CheckBox_Shutter, TabSheet_ManualControl);
    CheckBox_Shutter.SetCaption("Shutter");
    At(CheckBox_Shutter, 8, 90, 100, 20);
    on(Button_Identify, TabSheet_ManualControl);
    Button_Identify.SetCaption("Identify");
    At(Button_Identify, 120, 90, 90, 25);

    int x = 8;
    // Only the first pair spells out its type; the braced entries after it are converted to that
    // type. Each button is 90 wide with a gap of 8, so the left edges run 8, 106, 204 and so on up
    // to 498.
    for (auto [b, caption] : {std::pair<rt::CommandButton*, const char*>{&Button7, "Echo"}, {&Button9, "Enter Appl"},
                              {&Button10, "Enter Boot"}, {&Button14, "Flash Status"}, {&Button15, "SetROP"},
                              {&Button16, "ClrROP"}}) {
        on(*b, TabSheet_Debug);
        b->SetCaption(caption);
        At(*b, x, 8, 90, 25);
        x += 98;
    }
    on(Memo1, TabSheet_Debug);
    Memo1.SetMultiLine(true);
    At(Memo1, 8, 104, 660, 300);

    on(Memo_Firmware, TabSheet_Firmware);
    Memo_Firmware.SetMultiLine(true);
    At(Memo_Firmware, 8, 8, 500, 380);
    on(Button_FlashLFF, TabSheet_Firmware);
    Button_FlashLFF.SetCaption("Flash Firmware");
    At(Button_FlashLFF, 520, 8, 140, 25);
    on(Button_FlashBin, TabSheet_Firmware);
    At(Button_FlashBin, 520, 40, 140, 25);
    on(Button_EraseAppl, TabSheet_Firmware);
    At(Button_EraseAppl, 520, 72, 140, 25);
    on(ComboBox_ROP_Level, TabSheet_Firmware);
    ComboBox_ROP_Level.SetStyle(rt::vbComboDropdownList);
    // The position is the protection level: Tivra_Flash_Firmware passes indexes 0 to 2 on as they
    // are. An entry inserted before these would shift the level written to a device.
    for (const char* s : {"ROP Level 0", "ROP Level 1", "ROP Level 2"}) ComboBox_ROP_Level.AddItem(s);
    At(ComboBox_ROP_Level, 520, 104, 140, 24);
    on(Panel_NoInterface, TabSheet_Firmware);
    Panel_NoInterface.SetCaption("No ILDA interface detected. Please check\nnetwork connection and firewall status.");
    Panel_NoInterface.SetVisible(false);

    on(ComboBox_TivraFrames, TabSheet_Player);
    At(ComboBox_TivraFrames, 8, 8, 400, 24);

    on(Edit_AP_Firmware_File, TabSheet_AutoProgram);
    At(Edit_AP_Firmware_File, 8, 8, 400, 22);
    on(ComboBox_AP_FlashMode, TabSheet_AutoProgram);
    ComboBox_AP_FlashMode.SetStyle(rt::vbComboDropdownList);
    for (const char* s : {"No action", "Flash"}) ComboBox_AP_FlashMode.AddItem(s);
    At(ComboBox_AP_FlashMode, 8, 40, 160, 24);
    on(ComboBox_AP_ROP, TabSheet_AutoProgram);
    ComboBox_AP_ROP.SetStyle(rt::vbComboDropdownList);
    for (const char* s : {"ROP0", "ROP1", "ROP2"}) ComboBox_AP_ROP.AddItem(s);
    At(ComboBox_AP_ROP, 180, 40, 160, 24);
    on(Memo_AutoProgram, TabSheet_AutoProgram);
    Memo_AutoProgram.SetMultiLine(true);
    At(Memo_AutoProgram, 8, 72, 660, 340);

    on(PageControl_DataSet, TabSheet_DataSet);
    At(PageControl_DataSet, 0, 0, 680, 400);
    Sheet(TabSheet_DS_General, "General");
    Sheet(TabSheet_DS_Ethernet, "Ethernet");
    Sheet(TabSheet_DS_USB, "USB");
    Sheet(TabSheet_DS_DmxArtNet, "DMX / ArtNet");
    on(ComboBox_DS_SdCardFPS, TabSheet_DS_General);
    on(CheckBox_DS_ILDA_Enable, TabSheet_DS_General);
    on(CheckBox_BridgeShutter, TabSheet_DS_DmxArtNet);
    on(Edit_DS_MacAdr, TabSheet_DS_Ethernet);

    on(PageControl_ADC_RecPlay, TabSheet_Sampler);
    // The top 36 pixels stay free for the show file chooser, which sits above both sub-pages.
    At(PageControl_ADC_RecPlay, 0, 36, 680, 404);
    Sheet(TabSheet_ADC_Player, "Player");
    Sheet(TabSheet_ADC_Recorder, "Recorder");
    on(CheckListBox_OutputDevices, TabSheet_ADC_Player);
    At(CheckListBox_OutputDevices, 8, 8, 300, 150);
    on(CheckListBox_Active_Samplers, TabSheet_ADC_Recorder);
    At(CheckListBox_Active_Samplers, 8, 8, 300, 150);
    on(CheckListBox_Sampler_Monitor, TabSheet_ADC_Recorder);
    At(CheckListBox_Sampler_Monitor, 320, 8, 300, 150);
    on(ComboBox_Sampler_PreviewMode, TabSheet_ADC_Recorder);
    ComboBox_Sampler_PreviewMode.SetStyle(rt::vbComboDropdownList);
    for (const char* s : {"off", "2k low", "2k high", "4k low", "4k high", "8k low", "8k high", "16k low", "32k low"})
        ComboBox_Sampler_PreviewMode.AddItem(s);
    At(ComboBox_Sampler_PreviewMode, 8, 170, 160, 24);

    on(CheckBox_GeoCorEnable, TabSheet_Geometry);
    CheckBox_GeoCorEnable.SetCaption("Enable Geometry Correction");
    At(CheckBox_GeoCorEnable, 8, 8, 220, 20);
    for (rt::TrackBar* t : {&TrackBar_GeoSizeX, &TrackBar_GeoSizeY, &TrackBar_GeoShiftX, &TrackBar_GeoShiftY}) on(*t, TabSheet_Geometry);
    TrackBar_GeoSizeX.SetMax(120);
    TrackBar_GeoSizeX.SetPosition(40);
    TrackBar_GeoSizeY.SetMax(120);
    TrackBar_GeoSizeY.SetPosition(40);
    // The shift bars run equally far both ways, so 0 means no shift; the size bars above start
    // from 0 instead.
    TrackBar_GeoShiftX.SetMin(-100);
    TrackBar_GeoShiftX.SetMax(100);
    TrackBar_GeoShiftY.SetMin(-100);
    TrackBar_GeoShiftY.SetMax(100);
    At(TrackBar_GeoSizeX, 8, 60, 300, 30);
    At(TrackBar_GeoSizeY, 8, 120, 300, 30);
    At(TrackBar_GeoShiftX, 8, 200, 300, 30);
    At(TrackBar_GeoShiftY, 8, 260, 300, 30);
    on(CheckBox_SwapXY, TabSheet_Geometry);
    CheckBox_SwapXY.SetCaption("swap X-Y");
    At(CheckBox_SwapXY, 8, 310, 120, 20);
    on(Button_WriteIni, TabSheet_Geometry);
    Button_WriteIni.SetCaption("Write INI File");
    At(Button_WriteIni, 8, 350, 120, 25);

    on(PageControl_ColorCor, TabSheet_ColorMapping);
    // Starts at 40 to leave room for the curve colour chooser, which ends at 32 and stays visible
    // whichever sub-page is open.
    At(PageControl_ColorCor, 0, 40, 680, 390);
    // Captions go to the sheets by name, so the order of these calls does not set the tab order.
    // That comes from Form1.h, where HSV Transformation precedes the curve because the sub-page
    // index has to equal the colour mode minus 1.
    Sheet(TabSheet_StandardMapping, "Standard Mapping");
    Sheet(TabSheet_ColorCurve, "Characteristic Curve");
    Sheet(TabSheet_HsvTransform, "HSV Transformation");
    // Both choosers get the same six names in the same order, so an index means the same colour in
    // either.
    for (rt::ComboBox* c : {&ComboBox_ColorCurveSelectColor, &ComboBox_SelAdjColor}) {
        c->SetStyle(rt::vbComboDropdownList);
        for (const char* s : {"Red", "Green", "Blue", "Yellow", "Cyan", "Intensity"}) c->AddItem(s);
    }
    on(ComboBox_ColorCurveSelectColor, TabSheet_ColorMapping);
    At(ComboBox_ColorCurveSelectColor, 8, 8, 140, 24);
    on(ComboBox_color_mixing_mode, TabSheet_StandardMapping);
    ComboBox_color_mixing_mode.SetStyle(rt::vbComboDropdownList);
    for (const char* s : {"maximum", "average"}) ComboBox_color_mixing_mode.AddItem(s);
    on(ComboBox_SelAdjColor, TabSheet_ColorCorrection);
    on(ComboBox_SafetyAction, TabSheet_Safety);
    ComboBox_SafetyAction.SetStyle(rt::vbComboDropdownList);
    // After "disabled", entries 1 and 2 concern the inner zone and 3 and 4 the outer one; the even
    // entries also black out. New entries belong at the end if existing indexes are to keep their
    // meaning.
    for (const char* s : {"disabled", "inner zone count unsafe frames", "inner zone count & blackout unsafe frames",
                          "outer zone count unsafe frames", "outer zone count & blackout unsafe frames"})
        ComboBox_SafetyAction.AddItem(s);
    on(ComboBox_OverloadAction, TabSheet_Safety);
    ComboBox_OverloadAction.SetStyle(rt::vbComboDropdownList);
    for (const char* s : {"disabled", "count overload frames", "count & limit overload frames"}) ComboBox_OverloadAction.AddItem(s);

    on(ComboBox_ArtNet_AutoStartIndex, TabSheet_ArtNet);
    ComboBox_ArtNet_AutoStartIndex.SetStyle(rt::vbComboDropdownList);

    on(PageControl_SetupMode, TabSheet_SetupMode);
    At(PageControl_SetupMode, 0, 0, 680, 430);
    Sheet(TabSheet_ManualDmx, "Manual DMX Control");
    Sheet(TabSheet_SetupValues, "Setup Values");

    on(Label_About, TabSheet_About);
    Label_About.SetCaption("Halcyte Admin Tool");
    At(Label_About, 8, 8, 400, 20);

    // Intervals are in milliseconds: 50 gives 20 ticks a second, 200 gives 5. These three timers
    // are not switched off here, unlike the group that follows.
    Timer_DMX.SetInterval(50);
    Timer_Network_Stats.SetInterval(200);
    Timer1.SetInterval(20);
    // These stay silent until other code enables them, so setting their intervals below starts
    // nothing.
    for (rt::Timer* t : {&Timer_Player, &Timer_AutoProgram, &Timer_ADC_Sampler, &Timer_ArtNet_Recorder, &Timer_ArtNet_Play,
                         &Timer_DeviceList})
        t->SetEnabled(false);
    // A lost interface shows within half a second of the watchdog taking it as lost.
    Timer_DeviceList.SetInterval(500);
    Timer_Player.SetInterval(100);
    Timer_AutoProgram.SetInterval(1000);
    Timer_ADC_Sampler.SetInterval(40);
    Timer_ArtNet_Recorder.SetInterval(500);
    Timer_ArtNet_Play.SetInterval(250);
    // The remaining design methods run after everything above, so where one sets a property
    // already set here, its value wins.
    Design_ILDA_Page();
    DesignPages();
    Design_Storage_Pages();
}

// Hands the whole job over; no control is read here.
void TForm1::Button_WriteIniClick() { zellforn::Write_Projector_Ini_File(); }
