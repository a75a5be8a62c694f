#pragma once
// The network tool's one window. Its load is the whole start-up (Startup.cpp): command line,
// settings, driver, discovery, the device lists of every page and the worker threads.
#include "platform/forms/Controls.h"

#include <cstddef>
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

    // ---- Firmware, SD Card and Settings pages (FirmwarePage.cpp, SdCardPage.cpp, SettingsPage.cpp) ----
    // Firmware
    rt::CommonDialog OpenDialog_Firmware{*this, "OpenDialog_Firmware"};
    // SD Card
    rt::Label Label_SD_LocalPath{*this, "Label_SD_LocalPath"};
    rt::CheckListBox CheckListBox_SD_Local{*this, "CheckListBox_SD_Local"};
    rt::CheckListBox CheckListBox_SD_Remote{*this, "CheckListBox_SD_Remote"};
    rt::Label Label_SD_RemoteInfo{*this, "Label_SD_RemoteInfo"};
    rt::Label Label_SD_Status{*this, "Label_SD_Status"};
    rt::Panel Panel_SD{*this, "Panel_SD"};
    rt::CommandButton Button_SD_LocalRefresh{*this, "Button_SD_LocalRefresh"};
    rt::CommandButton Button_SD_RemoteRefresh{*this, "Button_SD_RemoteRefresh"};
    rt::CommandButton Button_SD_LocalPath{*this, "Button_SD_LocalPath"};
    rt::CommandButton Button_SDcopyTo{*this, "Button_SDcopyTo"};
    rt::CommandButton Button_SDcopyFrom{*this, "Button_SDcopyFrom"};
    rt::CommandButton Button30{*this, "Button30"};
    rt::CommandButton Button_SD_Format{*this, "Button_SD_Format"};
    rt::CommandButton Button_SD_LocalInvert{*this, "Button_SD_LocalInvert"};
    rt::CommandButton Button_SD_RemoteInvert{*this, "Button_SD_RemoteInvert"};
    rt::CommonDialog FolderDialog_SD{*this, "FolderDialog_SD"};
    // Settings (the data set), on the sub-pages of PageControl_DataSet
    rt::TextBox Edit_ManuStr1{*this, "Edit_ManuStr1"};
    rt::TextBox Edit_ManuStr2{*this, "Edit_ManuStr2"};
    rt::TextBox Edit_UserStr1{*this, "Edit_UserStr1"};
    rt::TextBox Edit_UserStr2{*this, "Edit_UserStr2"};
    rt::TextBox Edit_ManuSer1{*this, "Edit_ManuSer1"};
    rt::TextBox Edit_ManuSer2{*this, "Edit_ManuSer2"};
    rt::TextBox Edit_UserSer1{*this, "Edit_UserSer1"};
    rt::TextBox Edit_UserSer2{*this, "Edit_UserSer2"};
    rt::Frame GroupBox_IpSettings{*this, "GroupBox_IpSettings"};
    rt::Label Label_DipExpMod{*this, "Label_DipExpMod"};
    rt::ComboBox ComboBox_DS_ExpertMode{*this, "ComboBox_DS_ExpertMode"};
    rt::TextBox EditDS_IpAdr{*this, "EditDS_IpAdr"};
    rt::TextBox Edit_DS_Netmask{*this, "Edit_DS_Netmask"};
    rt::TextBox Edit_DS_Gateway{*this, "Edit_DS_Gateway"};
    rt::Frame GroupBox_DS_DestBridgeIp{*this, "GroupBox_DS_DestBridgeIp"};
    rt::OptionButton RadioButton_IpBridgeDip{*this, "RadioButton_IpBridgeDip"};
    rt::OptionButton RadioButton_IpBridgeManual{*this, "RadioButton_IpBridgeManual"};
    rt::TextBox Edit_DS_IpBridge{*this, "Edit_DS_IpBridge"};
    rt::Frame GroupBox_DS_WatchdogBridgeRx{*this, "GroupBox_DS_WatchdogBridgeRx"};
    rt::ComboBox ComboBox_DS_WatchdogRx{*this, "ComboBox_DS_WatchdogRx"};
    rt::Frame GroupBox_DS_Dmx2Art{*this, "GroupBox_DS_Dmx2Art"};
    rt::TextBox Edit_Dmx2Art_IP{*this, "Edit_Dmx2Art_IP"};
    rt::TextBox Edit_Dmx2Art_Universe{*this, "Edit_Dmx2Art_Universe"};
    rt::CheckBox CheckBox_Dmx2Art_IP{*this, "CheckBox_Dmx2Art_IP"};
    rt::ComboBox ComboBox_Dmx2Art_Ena{*this, "ComboBox_Dmx2Art_Ena"};
    rt::Frame GroupBox_DS_ExpertDmxAdr{*this, "GroupBox_DS_ExpertDmxAdr"};
    rt::TextBox Edit_DS_ExpertDmxAdr{*this, "Edit_DS_ExpertDmxAdr"};
    rt::ComboBox ComboBox_DS_DmxOutSource{*this, "ComboBox_DS_DmxOutSource"};
    rt::ComboBox ComboBox_DS_DmxInSource{*this, "ComboBox_DS_DmxInSource"};
    rt::ComboBox ComboBox_DS_InternalDmxSource{*this, "ComboBox_DS_InternalDmxSource"};
    rt::OptionButton RadioButton_DS_DjMode{*this, "RadioButton_DS_DjMode"};
    rt::OptionButton RadioButton_DS_ProfMode{*this, "RadioButton_DS_ProfMode"};
    rt::Frame GroupBox_DmxPortMode{*this, "GroupBox_DmxPortMode"};
    rt::OptionButton RadioButton_DmxSignalIn{*this, "RadioButton_DmxSignalIn"};
    rt::OptionButton RadioButton_DmxSignalOut{*this, "RadioButton_DmxSignalOut"};
    rt::CheckBox CheckBox_DS_ArtPollReply{*this, "CheckBox_DS_ArtPollReply"};
    rt::TextBox Edit_DS_ArtNetUniverse{*this, "Edit_DS_ArtNetUniverse"};
    rt::TextBox Edit_DS_SdCardPPS{*this, "Edit_DS_SdCardPPS"};
    rt::CommandButton Button_DS_Write{*this, "Button_DS_Write"};
    rt::Label Label_DS_Validity{*this, "Label_DS_Validity"};
    // The Art-Net player's data-set fields (their controls sit on the ArtNet page)
    rt::CheckBox CheckBox_ArtNet_WebInterface{*this, "CheckBox_ArtNet_WebInterface"};
    rt::CheckBox CheckBox_ArtNet_AP_Suspend{*this, "CheckBox_ArtNet_AP_Suspend"};
    rt::CheckBox CheckBox_ArtNet_AP_Resume{*this, "CheckBox_ArtNet_AP_Resume"};
    rt::TextBox Edit_ArtNet_WS2811_Universe{*this, "Edit_ArtNet_WS2811_Universe"};
    rt::TextBox Edit_ArtNet_StripeLength{*this, "Edit_ArtNet_StripeLength"};
    rt::ComboBox ComboBox_ArtNet_Output{*this, "ComboBox_ArtNet_Output"};
    rt::ComboBox ComboBox_ArtNet_DataSource{*this, "ComboBox_ArtNet_DataSource"};
    rt::ComboBox ComboBox_ArtNet_PlayMode{*this, "ComboBox_ArtNet_PlayMode"};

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
    // ---- Device selection, firmware flashing, Settings and SD Card pages ----
    int SelectedDeviceIndex = -1;
    zellforn::NetDevice* SelectedDevice = nullptr;
    void Design_Storage_Pages();   // design-time properties of the Firmware, SD Card and Settings controls
    void Wire_Storage_Pages();     // their events
    std::string Firmware_Memo_Lines(const zellforn::NetDevice& device) const;
    int Tivra_Flash_Firmware(std::int32_t handle, std::uint8_t* image, std::size_t image_capacity,
                             std::uint32_t load_address, std::uint32_t length, std::uint8_t* data_set,
                             std::uint32_t options);
    void Button_FlashLFFClick();
    void Update_Data_Set_Controls(zellforn::NetDevice& device);
    void Read_Data_Set_Controls(zellforn::NetDevice& device);
    void Data_Set_Control_Changed();
    void Button_DS_WriteClick();
    void TabSheet_SD_CardShow();
    void Button_SD_LocalPathClick();
    void Button_SD_LocalRefreshClick();
    void Button_SD_RemoteRefreshClick();
    void Button_SDcopyToClick();
    void Button_SDcopyFromClick();
    void Button30Click();
    void Button_SD_FormatClick();
    void CheckListBox_SD_LocalClickCheck();
    void CheckListBox_SD_RemoteClickCheck();
    void Button_SD_LocalInvertClick();
    void Button_SD_RemoteInvertClick();
    // Workshop procedures device selection calls (their pages are built elsewhere).
    void EnterSetupMode(int chooser_index);
    void LeaveSetupMode(int chooser_index);
    void UpdateCorrectionTrackBars();
    void DrawColorCurve();
    void DrawHSVCurve();
    void TrackBar_ColorUpdate();
    std::vector<std::uint8_t> ProductionFirmware;
    std::uint32_t ProductionImageSize = 0;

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
