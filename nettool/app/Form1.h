#pragma once
// The network tool's one window. Its load is the whole start-up (Startup.cpp): command line,
// settings, driver, discovery, the device lists of every page and the worker threads.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zellforn {
struct NetDevice;
}

class TForm1 : public rt::Form {
public:
    TForm1();

    rt::ComboBox ComboBox_SelectDevice{*this, "ComboBox_SelectDevice"};
    rt::Label Label_Total_Devices{*this, "Label_Total_Devices"};
    rt::PageControl PageControl{*this, "PageControl"};
    rt::TabSheet TabSheet_ManualControl{*this, "TabSheet_ManualControl", PageControl};
    rt::TabSheet TabSheet_Player{*this, "TabSheet_Player", PageControl};
    rt::TabSheet TabSheet_Debug{*this, "TabSheet_Debug", PageControl};
    rt::TabSheet TabSheet_ILDA{*this, "TabSheet_ILDA", PageControl};
    rt::TabSheet TabSheet_Firmware{*this, "TabSheet_Firmware", PageControl};
    rt::TabSheet TabSheet_Audio{*this, "TabSheet_Audio", PageControl};
    rt::TabSheet TabSheet_SdCard{*this, "TabSheet_SdCard", PageControl};
    rt::TabSheet TabSheet_AutoProgram{*this, "TabSheet_AutoProgram", PageControl};
    rt::TabSheet TabSheet_DataSet{*this, "TabSheet_DataSet", PageControl};
    rt::TabSheet TabSheet_Sampler{*this, "TabSheet_Sampler", PageControl};
    rt::TabSheet TabSheet_Geometry{*this, "TabSheet_Geometry", PageControl};
    rt::TabSheet TabSheet_ColorMapping{*this, "TabSheet_ColorMapping", PageControl};
    rt::TabSheet TabSheet_ColorCorrection{*this, "TabSheet_ColorCorrection", PageControl};
    rt::TabSheet TabSheet_Safety{*this, "TabSheet_Safety", PageControl};
    rt::TabSheet TabSheet_ArtNet{*this, "TabSheet_ArtNet", PageControl};
    rt::TabSheet TabSheet_SetupMode{*this, "TabSheet_SetupMode", PageControl};
    rt::TabSheet TabSheet_About{*this, "TabSheet_About", PageControl};

    // Manual Control
    rt::TrackBar TrackBar_X{*this, "TrackBar_X"};
    rt::TrackBar TrackBar_Y{*this, "TrackBar_Y"};
    rt::TrackBar TrackBar_ManDmxBase{*this, "TrackBar_ManDmxBase"};
    rt::CheckBox CheckBox_Shutter{*this, "CheckBox_Shutter"};
    rt::CommandButton Button_Identify{*this, "Button_Identify"};
    // Debug
    rt::CommandButton Button7{*this, "Button7"};
    rt::CommandButton Button9{*this, "Button9"};
    rt::CommandButton Button10{*this, "Button10"};
    rt::CommandButton Button14{*this, "Button14"};
    rt::CommandButton Button15{*this, "Button15"};
    rt::CommandButton Button16{*this, "Button16"};
    rt::TextBox Memo1{*this, "Memo1"};
    // Firmware
    rt::TextBox Memo_Firmware{*this, "Memo_Firmware"};
    rt::CommandButton Button_FlashLFF{*this, "Button_FlashLFF"};
    rt::CommandButton Button_FlashBin{*this, "Button_FlashBin"};
    rt::CommandButton Button_EraseAppl{*this, "Button_EraseAppl"};
    rt::ComboBox ComboBox_ROP_Level{*this, "ComboBox_ROP_Level"};
    rt::Panel Panel_NoInterface{*this, "Panel_NoInterface"};
    // Player
    rt::ComboBox ComboBox_TivraFrames{*this, "ComboBox_TivraFrames"};
    // AutoProgram
    rt::TextBox Edit_AP_Firmware_File{*this, "Edit_AP_Firmware_File"};
    rt::ComboBox ComboBox_AP_FlashMode{*this, "ComboBox_AP_FlashMode"};
    rt::ComboBox ComboBox_AP_ROP{*this, "ComboBox_AP_ROP"};
    rt::TextBox Memo_AutoProgram{*this, "Memo_AutoProgram"};
    // Settings
    rt::PageControl PageControl_DataSet{*this, "PageControl_DataSet"};
    rt::TabSheet TabSheet_DS_General{*this, "TabSheet_DS_General", PageControl_DataSet};
    rt::TabSheet TabSheet_DS_Ethernet{*this, "TabSheet_DS_Ethernet", PageControl_DataSet};
    rt::TabSheet TabSheet_DS_USB{*this, "TabSheet_DS_USB", PageControl_DataSet};
    rt::TabSheet TabSheet_DS_DmxArtNet{*this, "TabSheet_DS_DmxArtNet", PageControl_DataSet};
    rt::ComboBox ComboBox_DS_SdCardFPS{*this, "ComboBox_DS_SdCardFPS"};
    rt::CheckBox CheckBox_DS_ILDA_Enable{*this, "CheckBox_DS_ILDA_Enable"};
    rt::CheckBox CheckBox_BridgeShutter{*this, "CheckBox_BridgeShutter"};
    rt::TextBox Edit_DS_MacAdr{*this, "Edit_DS_MacAdr"};
    // Sampler
    rt::PageControl PageControl_ADC_RecPlay{*this, "PageControl_ADC_RecPlay"};
    rt::TabSheet TabSheet_ADC_Player{*this, "TabSheet_ADC_Player", PageControl_ADC_RecPlay};
    rt::TabSheet TabSheet_ADC_Recorder{*this, "TabSheet_ADC_Recorder", PageControl_ADC_RecPlay};
    rt::CheckListBox CheckListBox_OutputDevices{*this, "CheckListBox_OutputDevices"};
    rt::CheckListBox CheckListBox_Active_Samplers{*this, "CheckListBox_Active_Samplers"};
    rt::CheckListBox CheckListBox_Sampler_Monitor{*this, "CheckListBox_Sampler_Monitor"};
    rt::ComboBox ComboBox_Sampler_PreviewMode{*this, "ComboBox_Sampler_PreviewMode"};
    // Geometry
    rt::CheckBox CheckBox_GeoCorEnable{*this, "CheckBox_GeoCorEnable"};
    rt::TrackBar TrackBar_GeoSizeX{*this, "TrackBar_GeoSizeX"};
    rt::TrackBar TrackBar_GeoSizeY{*this, "TrackBar_GeoSizeY"};
    rt::TrackBar TrackBar_GeoShiftX{*this, "TrackBar_GeoShiftX"};
    rt::TrackBar TrackBar_GeoShiftY{*this, "TrackBar_GeoShiftY"};
    rt::CheckBox CheckBox_SwapXY{*this, "CheckBox_SwapXY"};
    rt::CommandButton Button_WriteIni{*this, "Button_WriteIni"};
    // Color Mapping
    rt::PageControl PageControl_ColorCor{*this, "PageControl_ColorCor"};
    rt::TabSheet TabSheet_StandardMapping{*this, "TabSheet_StandardMapping", PageControl_ColorCor};
    rt::TabSheet TabSheet_ColorCurve{*this, "TabSheet_ColorCurve", PageControl_ColorCor};
    rt::TabSheet TabSheet_HsvTransform{*this, "TabSheet_HsvTransform", PageControl_ColorCor};
    rt::ComboBox ComboBox_ColorCurveSelectColor{*this, "ComboBox_ColorCurveSelectColor"};
    rt::ComboBox ComboBox_color_mixing_mode{*this, "ComboBox_color_mixing_mode"};
    // Color Correction, Safety
    rt::ComboBox ComboBox_SelAdjColor{*this, "ComboBox_SelAdjColor"};
    rt::ComboBox ComboBox_SafetyAction{*this, "ComboBox_SafetyAction"};
    rt::ComboBox ComboBox_OverloadAction{*this, "ComboBox_OverloadAction"};
    // ArtNet
    rt::ComboBox ComboBox_ArtNet_AutoStartIndex{*this, "ComboBox_ArtNet_AutoStartIndex"};
    // Setup Mode
    rt::PageControl PageControl_SetupMode{*this, "PageControl_SetupMode"};
    rt::TabSheet TabSheet_ManualDmx{*this, "TabSheet_ManualDmx", PageControl_SetupMode};
    rt::TabSheet TabSheet_SetupValues{*this, "TabSheet_SetupValues", PageControl_SetupMode};
    // About
    rt::Label Label_About{*this, "Label_About"};

    rt::Timer Timer_DMX{*this, "Timer_DMX"};
    rt::Timer Timer_Network_Stats{*this, "Timer_Network_Stats"};
    rt::Timer Timer1{*this, "Timer1"};
    rt::Timer Timer_Player{*this, "Timer_Player"};
    rt::Timer Timer_AutoProgram{*this, "Timer_AutoProgram"};
    rt::Timer Timer_ADC_Sampler{*this, "Timer_ADC_Sampler"};
    rt::Timer Timer_ArtNet_Recorder{*this, "Timer_ArtNet_Recorder"};

    // Start-up state (see Startup.cpp).
    std::string ShowListFolder;
    std::string StartPageName;
    std::string ActionName;
    std::uint16_t AutoProgramMode = 0;

    void Button_WriteIniClick();
    // Boot and flash tools (Debug page, the Firmware page's protection level).
    void Button7Click();
    void Button9Click();
    void Button10Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void ComboBox_ROP_LevelChange();
    int RopLevelForUpdates = 1;
    // Later parts of the window.
    void ComboBox_SelectDeviceChange();
    void TrackBar_ManDmxBaseChange();
    void Init_ILDA_Animations();
    void DAC_Fill_Show_ComboBox();
    void CheckListBox_Active_SamplersClickCheck();
    void ComboBox_AP_ROPChange();
    void Test_Stream_Thread();
    void FormClose();
    std::vector<std::uint8_t> ProductionFirmware;
    std::uint32_t ProductionImageSize = 0;

    // ILDA page: animation slots, their preview and the animation image (IldaPage.cpp).
    rt::CommandButton Button24{*this, "Button24"};
    rt::CommandButton Button_DeleteAnimation{*this, "Button_DeleteAnimation"};
    rt::CommandButton Button_MoveToPos{*this, "Button_MoveToPos"};
    rt::ComboBox ComboBox_Anim_ID{*this, "ComboBox_Anim_ID"};
    rt::ComboBox ComboBox_Anim_Move_ID{*this, "ComboBox_Anim_Move_ID"};
    rt::TrackBar TrackBar_ILDA_ActFrame{*this, "TrackBar_ILDA_ActFrame"};
    rt::TrackBar TrackBar_ILDA_Playback_Speed{*this, "TrackBar_ILDA_Playback_Speed"};
    rt::TrackBar TrackBar_ILDA_Scanspeed{*this, "TrackBar_ILDA_Scanspeed"};
    rt::ComboBox ComboBox_ILDA_Playback_Mode{*this, "ComboBox_ILDA_Playback_Mode"};
    rt::ComboBox ComboBox_Compression_Mode{*this, "ComboBox_Compression_Mode"};
    rt::ComboBox ComboBox_ILDA_Load_Mode{*this, "ComboBox_ILDA_Load_Mode"};
    rt::CheckBox CheckBox_ILDA_Preview_out{*this, "CheckBox_ILDA_Preview_out"};
    rt::CheckBox CheckBox_ILDA_ShowPoints{*this, "CheckBox_ILDA_ShowPoints"};
    rt::Label Label_ILDA_Number_of_Frames{*this, "Label_ILDA_Number_of_Frames"};
    rt::Label Label_ILDA_Playback_Speed{*this, "Label_ILDA_Playback_Speed"};
    rt::Label Label_ILDA_Scan_Speed{*this, "Label_ILDA_Scan_Speed"};
    rt::PictureBox Image1{*this, "Image1"};
    rt::TextBox Memo_ILDA{*this, "Memo_ILDA"};
    rt::CommandButton Button20{*this, "Button20"};
    rt::CommandButton Button21{*this, "Button21"};
    rt::CommandButton Button22{*this, "Button22"};
    rt::CommandButton Button23{*this, "Button23"};
    rt::CommandButton Button25{*this, "Button25"};
    rt::CommandButton Button27{*this, "Button27"};
    rt::CommandButton Button28{*this, "Button28"};
    rt::CommandButton Button29{*this, "Button29"};
    rt::CommandButton Button35{*this, "Button35"};
    rt::CommandButton Button36{*this, "Button36"};
    rt::CommandButton Button11{*this, "Button11"};
    rt::Timer Timer_ILDA_Preview{*this, "Timer_ILDA_Preview"};
    // Set while the page is rebuilt from the slots, so the settings handler stores nothing.
    bool IldaControlsUpdating = false;
    void Load_Animation(int slot, const std::string& path);
    void ILDA_Refresh_Controls();
    void DrawFramePreview(int slot, int frame);
    void Frame_to_Points(const std::uint8_t* image, std::size_t length);
    void Button24Click();
    void Button_DeleteAnimationClick();
    void Button_MoveToPosClick();
    void ComboBox_Anim_IDChange();
    void TrackBar_ILDA_ActFrameChange();
    void TrackBar_ILDA_Playback_SpeedChange();
    void CheckBox_ILDA_Preview_outClick();
    void Button28Click();
    void Button27Click();
    void Button21Click();
    void Button20Click();
    void Button35Click();
    void Button36Click();
    void Button23Click();
    void Button11Click();
    void Wire_ILDA_Page();
    void Design_ILDA_Page();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int&) override { FormClose(); }
};

extern TForm1 Form1;

// The device list's entry text: "n:name @ip", or "n@ip" when the name is empty or erased.
std::string Device_Display_Name(int number, const zellforn::NetDevice& device);

// Program-wide state the start-up fills.
extern std::string ShowFolder;
extern std::uint16_t WebserverPort;
extern bool WebserverEnabled;
extern std::vector<std::string> ShowNames;
extern int OutputDeviceSlots[16];
extern zellforn::NetDevice* OutputDeviceRecords[16];
extern std::uint16_t OutputDeviceCount;
extern int SamplerDeviceSlots[16];
extern std::uint16_t SamplerDeviceCount;
extern std::int32_t SamplerMonitorTargets[16];
