#pragma once
// The network tool's one window. Its load is the whole start-up (Startup.cpp): command line,
// settings, driver, discovery, the device lists of every page and the worker threads.
#include "platform/forms/Controls.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zellforn {
struct NetDevice;
struct ControlRecord;
struct Flash_Report;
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
    // Sub-page index = colour mode - 1 (Standard Mapping, HSV Transformation), then the curve.
    rt::TabSheet TabSheet_HsvTransform{*this, "TabSheet_HsvTransform", PageControl_ColorCor};
    rt::TabSheet TabSheet_ColorCurve{*this, "TabSheet_ColorCurve", PageControl_ColorCor};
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

    // ---- The pages' other controls, page by page in page order ----
    // Manual Control: scanner and colour point, DMX out and in, mode switches
    rt::TrackBar TrackBar_R{*this, "TrackBar_R"};
    rt::TrackBar TrackBar_G{*this, "TrackBar_G"};
    rt::TrackBar TrackBar_B{*this, "TrackBar_B"};
    rt::TrackBar TrackBar_I{*this, "TrackBar_I"};
    rt::TrackBar TrackBar_U1{*this, "TrackBar_U1"};
    rt::TrackBar TrackBar_U2{*this, "TrackBar_U2"};
    rt::TrackBar TrackBar9{*this, "TrackBar9"};
    rt::Label Label_ManX{*this, "Label_ManX"};
    rt::Label Label_ManY{*this, "Label_ManY"};
    rt::Label Label_ManR{*this, "Label_ManR"};
    rt::Label Label_ManG{*this, "Label_ManG"};
    rt::Label Label_ManB{*this, "Label_ManB"};
    rt::Label Label_ManI{*this, "Label_ManI"};
    rt::Label Label_ManU1{*this, "Label_ManU1"};
    rt::Label Label_ManU2{*this, "Label_ManU2"};
    rt::Frame GroupBox_DmxOut{*this, "GroupBox_DmxOut"};
    rt::Label Label_ManBaseCh{*this, "Label_ManBaseCh"};
    rt::TrackBar TrackBar_DMX1{*this, "TrackBar_DMX1"};
    rt::TrackBar TrackBar_DMX2{*this, "TrackBar_DMX2"};
    rt::TrackBar TrackBar_DMX3{*this, "TrackBar_DMX3"};
    rt::TrackBar TrackBar_DMX4{*this, "TrackBar_DMX4"};
    rt::TrackBar TrackBar_DMX5{*this, "TrackBar_DMX5"};
    rt::TrackBar TrackBar_DMX6{*this, "TrackBar_DMX6"};
    rt::TrackBar TrackBar_DMX7{*this, "TrackBar_DMX7"};
    rt::TrackBar TrackBar_DMX8{*this, "TrackBar_DMX8"};
    rt::TrackBar TrackBar_DMX9{*this, "TrackBar_DMX9"};
    rt::TrackBar TrackBar_DMX10{*this, "TrackBar_DMX10"};
    rt::Label Label_ManCha1{*this, "Label_ManCha1"};
    rt::Label Label_ManCha2{*this, "Label_ManCha2"};
    rt::Label Label_ManCha3{*this, "Label_ManCha3"};
    rt::Label Label_ManCha4{*this, "Label_ManCha4"};
    rt::Label Label_ManCha5{*this, "Label_ManCha5"};
    rt::Label Label_ManCha6{*this, "Label_ManCha6"};
    rt::Label Label_ManCha7{*this, "Label_ManCha7"};
    rt::Label Label_ManCha8{*this, "Label_ManCha8"};
    rt::Label Label_ManCha9{*this, "Label_ManCha9"};
    rt::Label Label_ManCha10{*this, "Label_ManCha10"};
    rt::Label Label_ManVal1{*this, "Label_ManVal1"};
    rt::Label Label_ManVal2{*this, "Label_ManVal2"};
    rt::Label Label_ManVal3{*this, "Label_ManVal3"};
    rt::Label Label_ManVal4{*this, "Label_ManVal4"};
    rt::Label Label_ManVal5{*this, "Label_ManVal5"};
    rt::Label Label_ManVal6{*this, "Label_ManVal6"};
    rt::Label Label_ManVal7{*this, "Label_ManVal7"};
    rt::Label Label_ManVal8{*this, "Label_ManVal8"};
    rt::Label Label_ManVal9{*this, "Label_ManVal9"};
    rt::Label Label_ManVal10{*this, "Label_ManVal10"};
    rt::Frame GroupBox_DmxIn{*this, "GroupBox_DmxIn"};
    rt::TextBox Memo_DMX_in{*this, "Memo_DMX_in"};
    rt::CheckBox CheckBox2{*this, "CheckBox2"};
    rt::CommandButton Button_SwitchToDMX{*this, "Button_SwitchToDMX"};
    rt::ComboBox ComboBox_SwitchToMode{*this, "ComboBox_SwitchToMode"};
    rt::Panel Panel_DMX_Mode{*this, "Panel_DMX_Mode"};
    rt::CommandButton Button_SwitchToNetwork{*this, "Button_SwitchToNetwork"};
    // Player: show player and network statistics
    rt::TextBox Edit_Player_AudioFile{*this, "Edit_Player_AudioFile"};
    rt::TextBox Edit_Player_FrameFile{*this, "Edit_Player_FrameFile"};
    rt::CommandButton Button_PlayerPlay{*this, "Button_PlayerPlay"};
    rt::CommandButton Button_PlayerStop{*this, "Button_PlayerStop"};
    rt::TrackBar TrackBar_PlayerPosition{*this, "TrackBar_PlayerPosition"};
    rt::TrackBar TrackBar_Player_Volume{*this, "TrackBar_Player_Volume"};
    rt::TrackBar TrackBar_Player_FPS{*this, "TrackBar_Player_FPS"};
    rt::TrackBar TrackBar_Player_ScanSpeed{*this, "TrackBar_Player_ScanSpeed"};
    rt::TrackBar TrackBar_Player_Offset{*this, "TrackBar_Player_Offset"};
    rt::CheckBox CheckBox_PlayerLoop{*this, "CheckBox_PlayerLoop"};
    rt::Label Label_PlayerTime{*this, "Label_PlayerTime"};
    rt::ControlArray<rt::Label> Label_Player_Caption{*this, "Label_Player_Caption"}; // of the four setting bars
    rt::TextBox Memo_Network_Stats{*this, "Memo_Network_Stats"};
    rt::CommandButton Button19{*this, "Button19"};
    rt::CommandButton Button39{*this, "Button39"};
    rt::TrackBar TrackBar_Force_TX_Err{*this, "TrackBar_Force_TX_Err"};
    rt::TrackBar TrackBar_Force_RX_Err{*this, "TrackBar_Force_RX_Err"};
    rt::Label Label_Force_TX_Err{*this, "Label_Force_TX_Err"};
    rt::Label Label_Force_RX_Err{*this, "Label_Force_RX_Err"};
    // Debug: test stream, discovery by hand, shutter, serial test, DMX in
    rt::CommandButton Button1{*this, "Button1"};
    rt::CommandButton Button2{*this, "Button2"};
    rt::CommandButton Button3{*this, "Button3"};
    rt::CommandButton Button6{*this, "Button6"};
    rt::CommandButton Button12{*this, "Button12"};
    rt::CommandButton Button26{*this, "Button26"};
    rt::CommandButton Button32{*this, "Button32"};
    rt::CommandButton Button33{*this, "Button33"};
    rt::CommandButton Button38{*this, "Button38"};
    rt::ComboBox ComboBox_HandleNr{*this, "ComboBox_HandleNr"};
    // Audio: nothing of its own (its drawing belongs to a stream mode no control starts)
    // Sampler: show file chooser above the Player and Recorder sub-pages
    rt::CommandButton Button_SamplerShowFile{*this, "Button_SamplerShowFile"};
    rt::ComboBox ComboBox_ADC_Path{*this, "ComboBox_ADC_Path"};
    rt::Menu PopupMenu_File_IO{*this, "PopupMenu_File_IO"};
    rt::Menu ReloadShow1{*this, "ReloadShow1"};
    rt::Menu saveshowfile1{*this, "saveshowfile1"};
    rt::Menu externaleditor1{*this, "externaleditor1"};
    rt::CheckBox CheckBox_ADC_AutoPlay{*this, "CheckBox_ADC_AutoPlay"};
    rt::CommandButton Button_DAC_Audio_File{*this, "Button_DAC_Audio_File"};
    rt::TextBox Edit_DAC_Audio_File{*this, "Edit_DAC_Audio_File"};
    rt::CommandButton Button_Sampleplayer_Play{*this, "Button_Sampleplayer_Play"};
    rt::CommandButton Button_Sampleplayer_Stop{*this, "Button_Sampleplayer_Stop"};
    rt::TrackBar TrackBar_DAC_Player_Volume{*this, "TrackBar_DAC_Player_Volume"};
    rt::TrackBar TrackBar_DAC_Pause_Len{*this, "TrackBar_DAC_Pause_Len"};
    rt::TrackBar TrackBar_DAC_Player_Offset{*this, "TrackBar_DAC_Player_Offset"};
    rt::TrackBar TrackBar_DAC_Player_Position{*this, "TrackBar_DAC_Player_Position"};
    rt::TrackBar TrackBar_Glb_Master_Lev{*this, "TrackBar_Glb_Master_Lev"};
    rt::Label Label_DAC_Volume{*this, "Label_DAC_Volume"};
    rt::Label Label_DAC_Pause_Len{*this, "Label_DAC_Pause_Len"};
    rt::Label Label_DAC_Offset{*this, "Label_DAC_Offset"};
    rt::Label Label_Glb_Master_Lev{*this, "Label_Glb_Master_Lev"};
    rt::Label Label42{*this, "Label42"};
    rt::CheckListBox CheckListBox_SampleStreams{*this, "CheckListBox_SampleStreams"};
    rt::CheckBox CheckBox_DAC_Blackout{*this, "CheckBox_DAC_Blackout"};
    rt::CheckBox CheckBox_DAC_Loop{*this, "CheckBox_DAC_Loop"};
    rt::CommandButton Button_Sampler_Rec{*this, "Button_Sampler_Rec"};
    rt::CommandButton Button_Sampler_Stop{*this, "Button_Sampler_Stop"};
    rt::CheckBox CheckBox_Sampler_AutoTrig{*this, "CheckBox_Sampler_AutoTrig"};
    rt::PictureBox Image_Sampler{*this, "Image_Sampler"};
    rt::TextBox Memo_Sampler{*this, "Memo_Sampler"};
    // Geometry
    rt::CheckBox CheckBox_GeoInvertX{*this, "CheckBox_GeoInvertX"};
    rt::CheckBox CheckBox_GeoInvertY{*this, "CheckBox_GeoInvertY"};
    rt::CheckBox CheckBox_GeoLinkSize{*this, "CheckBox_GeoLinkSize"};
    rt::Label Label_GeoSizeX{*this, "Label_GeoSizeX"};
    rt::Label Label_GeoSizeY{*this, "Label_GeoSizeY"};
    rt::Label Label_GeoPosX{*this, "Label_GeoPosX"};
    rt::Label Label_GeoPosY{*this, "Label_GeoPosY"};
    // Color Mapping: mode, levels, and the Standard Mapping, HSV Transformation and
    // Characteristic Curve sub-pages
    rt::ComboBox ComboBox_ColorCorMode{*this, "ComboBox_ColorCorMode"};
    rt::TrackBar TrackBar_Prj_Master_Lev{*this, "TrackBar_Prj_Master_Lev"};
    rt::Label Label_Prj_Master_Lev{*this, "Label_Prj_Master_Lev"};
    rt::Label Label_color_mixing_mode{*this, "Label_color_mixing_mode"};
    rt::TrackBar TrackBar_CS_Ch1{*this, "TrackBar_CS_Ch1"};
    rt::TrackBar TrackBar_CS_Ch2{*this, "TrackBar_CS_Ch2"};
    rt::TrackBar TrackBar_CS_Ch3{*this, "TrackBar_CS_Ch3"};
    rt::TrackBar TrackBar_CS_Ch4{*this, "TrackBar_CS_Ch4"};
    rt::TrackBar TrackBar_CS_Ch5{*this, "TrackBar_CS_Ch5"};
    rt::TrackBar TrackBar_CS_Ch6{*this, "TrackBar_CS_Ch6"};
    rt::Label Label_CS_Ch1{*this, "Label_CS_Ch1"};
    rt::Label Label_CS_Ch2{*this, "Label_CS_Ch2"};
    rt::Label Label_CS_Ch3{*this, "Label_CS_Ch3"};
    rt::Label Label_CS_Ch4{*this, "Label_CS_Ch4"};
    rt::Label Label_CS_Ch5{*this, "Label_CS_Ch5"};
    rt::Label Label_CS_Ch6{*this, "Label_CS_Ch6"};
    rt::PictureBox Image_HSV_Graph{*this, "Image_HSV_Graph"};
    rt::TrackBar TrackBar_HSV_NumOfPoints{*this, "TrackBar_HSV_NumOfPoints"};
    rt::TrackBar TrackBar_HSV_SatDamp{*this, "TrackBar_HSV_SatDamp"};
    rt::TrackBar TrackBar_HSV_R{*this, "TrackBar_HSV_R"};
    rt::TrackBar TrackBar_HSV_G{*this, "TrackBar_HSV_G"};
    rt::TrackBar TrackBar_HSV_B{*this, "TrackBar_HSV_B"};
    rt::Label Label_HSV_NumOfPoints{*this, "Label_HSV_NumOfPoints"};
    rt::Label Label_HSV_SatDamp{*this, "Label_HSV_SatDamp"};
    rt::Label Label_HSV_R{*this, "Label_HSV_R"};
    rt::Label Label_HSV_G{*this, "Label_HSV_G"};
    rt::Label Label_HSV_B{*this, "Label_HSV_B"};
    rt::PictureBox Image_ColorCurve{*this, "Image_ColorCurve"};
    rt::TrackBar TrackBar_ColorCurveNumPoints{*this, "TrackBar_ColorCurveNumPoints"};
    rt::Label Label_ColorCurveNumPoints{*this, "Label_ColorCurveNumPoints"};
    // The graphs' pen-and-brush drawing
    rt::ImageCanvas Image_HSV_Graph_Canvas{Image_HSV_Graph};
    rt::ImageCanvas Image_ColorCurve_Canvas{Image_ColorCurve};
    // Color Correction
    rt::TrackBar TrackBar_ColorTRise{*this, "TrackBar_ColorTRise"};
    rt::TrackBar TrackBar_ColorFactorFix{*this, "TrackBar_ColorFactorFix"};
    rt::TrackBar TrackBar_ColorFactorCor{*this, "TrackBar_ColorFactorCor"};
    rt::TrackBar TrackBar_ColorLimit{*this, "TrackBar_ColorLimit"};
    rt::TrackBar TrackBar_ColorShiftOn{*this, "TrackBar_ColorShiftOn"};
    rt::TrackBar TrackBar_ColorShiftOff{*this, "TrackBar_ColorShiftOff"};
    rt::TrackBar TrackBar_ColorShiftFilter{*this, "TrackBar_ColorShiftFilter"};
    rt::Label Label_ColorTRise{*this, "Label_ColorTRise"};
    rt::Label Label_ColorFactorFix{*this, "Label_ColorFactorFix"};
    rt::Label Label_ColorFactorCor{*this, "Label_ColorFactorCor"};
    rt::Label Label_ColorLimit{*this, "Label_ColorLimit"};
    rt::Label Label_ColorShiftOn{*this, "Label_ColorShiftOn"};
    rt::Label Label_ColorShiftOff{*this, "Label_ColorShiftOff"};
    rt::Label Label_ColorShiftFilter{*this, "Label_ColorShiftFilter"};
    rt::PictureBox Image_ColorInput{*this, "Image_ColorInput"};
    rt::PictureBox Image_ColorFilter{*this, "Image_ColorFilter"};
    rt::PictureBox Image_ColorOutput{*this, "Image_ColorOutput"};
    // Safety
    rt::TrackBar TrackBar_SafetyMinimumSpeed{*this, "TrackBar_SafetyMinimumSpeed"};
    rt::TrackBar TrackBar_SafetyIncrementLimit{*this, "TrackBar_SafetyIncrementLimit"};
    rt::TrackBar TrackBar_SafetyPointIncrement{*this, "TrackBar_SafetyPointIncrement"};
    rt::TrackBar TrackBar_SafetyPointDecrement{*this, "TrackBar_SafetyPointDecrement"};
    rt::TrackBar TrackBar_OverloadFactor{*this, "TrackBar_OverloadFactor"};
    rt::TrackBar TrackBar_OverloadLimit{*this, "TrackBar_OverloadLimit"};
    rt::Label Label_SafetyMinimumSpeed{*this, "Label_SafetyMinimumSpeed"};
    rt::Label Label_SafetyIncrementLimit{*this, "Label_SafetyIncrementLimit"};
    rt::Label Label_SafetyPointIncrement{*this, "Label_SafetyPointIncrement"};
    rt::Label Label_SafetyPointDecrement{*this, "Label_SafetyPointDecrement"};
    rt::Label Label_OverloadFactor{*this, "Label_OverloadFactor"};
    rt::Label Label_OverloadLimit{*this, "Label_OverloadLimit"};
    rt::PictureBox Image_SafetySpeed{*this, "Image_SafetySpeed"};
    rt::PictureBox Image_GalvoLoad{*this, "Image_GalvoLoad"};
    // ArtNet: sender scan and recorder, and the data set's Art-Net player settings
    rt::CheckBox CheckBox_ArtNetScan{*this, "CheckBox_ArtNetScan"};
    rt::CheckBox CheckBox_ArtNet_Record{*this, "CheckBox_ArtNet_Record"};
    rt::CheckBox CheckBox_ArtNet_RecordDMX{*this, "CheckBox_ArtNet_RecordDMX"};
    rt::CheckBox CheckBox_ArtNet_PollReply{*this, "CheckBox_ArtNet_PollReply"};
    rt::CommandButton Button_ArtNet_RecSelName{*this, "Button_ArtNet_RecSelName"};
    rt::CommandButton Button17{*this, "Button17"};
    rt::Label Label_ArtNet_Found{*this, "Label_ArtNet_Found"};
    rt::Label Label_ArtNet_Recorder_Status{*this, "Label_ArtNet_Recorder_Status"};
    rt::ComboBox ComboBox_ArtNet_Found_IP{*this, "ComboBox_ArtNet_Found_IP"};
    rt::CheckListBox CheckListBox_ArtNet_FoundUniverse{*this, "CheckListBox_ArtNet_FoundUniverse"};
    rt::TextBox Edit_ArtNet_DestIP{*this, "Edit_ArtNet_DestIP"};
    rt::TextBox Edit_ArtNet_RecFileName{*this, "Edit_ArtNet_RecFileName"};
    rt::Frame GroupBox_ArtNet_Player{*this, "GroupBox_ArtNet_Player"};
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
    // Captions of the Settings sub-pages' fields, index by field
    rt::ControlArray<rt::Label> Label_DS_Caption{*this, "Label_DS_Caption"};
    // The Art-Net player's data-set fields (their controls sit on the ArtNet page)
    rt::CheckBox CheckBox_ArtNet_WebInterface{*this, "CheckBox_ArtNet_WebInterface"};
    rt::CheckBox CheckBox_ArtNet_AP_Suspend{*this, "CheckBox_ArtNet_AP_Suspend"};
    rt::CheckBox CheckBox_ArtNet_AP_Resume{*this, "CheckBox_ArtNet_AP_Resume"};
    rt::TextBox Edit_ArtNet_WS2811_Universe{*this, "Edit_ArtNet_WS2811_Universe"};
    rt::TextBox Edit_ArtNet_StripeLength{*this, "Edit_ArtNet_StripeLength"};
    rt::ComboBox ComboBox_ArtNet_Output{*this, "ComboBox_ArtNet_Output"};
    rt::ComboBox ComboBox_ArtNet_DataSource{*this, "ComboBox_ArtNet_DataSource"};
    rt::ComboBox ComboBox_ArtNet_PlayMode{*this, "ComboBox_ArtNet_PlayMode"};
    // Captions of the ArtNet page's fields, index by field
    rt::ControlArray<rt::Label> Label_ArtNet_Caption{*this, "Label_ArtNet_Caption"};
    // Setup Mode: "Manual DMX Control" (channels 1 to 23) and "Setup Values" (bytes 0 to 15)
    rt::TrackBar TrackBar_PM_Brightness{*this, "TrackBar_PM_Brightness"};
    rt::TrackBar TrackBar_PM_Animation{*this, "TrackBar_PM_Animation"};
    rt::TrackBar TrackBar_PM_FrameRate{*this, "TrackBar_PM_FrameRate"};
    rt::TrackBar TrackBar_PM_ShiftX{*this, "TrackBar_PM_ShiftX"};
    rt::TrackBar TrackBar_PM_ShiftXfine{*this, "TrackBar_PM_ShiftXfine"};
    rt::TrackBar TrackBar_PM_ShiftY{*this, "TrackBar_PM_ShiftY"};
    rt::TrackBar TrackBar_PM_ShiftYfine{*this, "TrackBar_PM_ShiftYfine"};
    rt::TrackBar TrackBar_PM_Rotation{*this, "TrackBar_PM_Rotation"};
    rt::TrackBar TrackBar_PM_RotationFine{*this, "TrackBar_PM_RotationFine"};
    rt::TrackBar TrackBar_PM_SizeX{*this, "TrackBar_PM_SizeX"};
    rt::TrackBar TrackBar_PM_SizeY{*this, "TrackBar_PM_SizeY"};
    rt::TrackBar TrackBar_PM_Invert{*this, "TrackBar_PM_Invert"};
    rt::TrackBar TrackBar_PM_Color{*this, "TrackBar_PM_Color"};
    rt::TrackBar TrackBar_PM_ColorR{*this, "TrackBar_PM_ColorR"};
    rt::TrackBar TrackBar_PM_ColorG{*this, "TrackBar_PM_ColorG"};
    rt::TrackBar TrackBar_PM_ColorB{*this, "TrackBar_PM_ColorB"};
    rt::TrackBar TrackBar_PM_Strobe{*this, "TrackBar_PM_Strobe"};
    rt::TrackBar TrackBar_PM_PPS{*this, "TrackBar_PM_PPS"};
    rt::TrackBar TrackBar_PM_SafetyZone{*this, "TrackBar_PM_SafetyZone"};
    rt::TrackBar TrackBar_PM_SafetyLimit{*this, "TrackBar_PM_SafetyLimit"};
    rt::TrackBar TrackBar_PM_BalanceR{*this, "TrackBar_PM_BalanceR"};
    rt::TrackBar TrackBar_PM_BalanceG{*this, "TrackBar_PM_BalanceG"};
    rt::TrackBar TrackBar_PM_BalanceB{*this, "TrackBar_PM_BalanceB"};
    rt::ControlArray<rt::Label> Label_PM_Caption{*this, "Label_PM_Caption"}; // index: channel
    rt::ControlArray<rt::Label> Label_PM_Value{*this, "Label_PM_Value"};     // index: channel
    rt::CommandButton Button40{*this, "Button40"};
    rt::Label Label_PM_Caution{*this, "Label_PM_Caution"};
    rt::Label Label_PM_FullPower{*this, "Label_PM_FullPower"};
    rt::Label Label_PM_Note{*this, "Label_PM_Note"};
    rt::TrackBar TrackBar_SM_Rotation{*this, "TrackBar_SM_Rotation"};
    rt::TrackBar TrackBar_SM_RotationFine{*this, "TrackBar_SM_RotationFine"};
    rt::TrackBar TrackBar_SM_ShiftX{*this, "TrackBar_SM_ShiftX"};
    rt::TrackBar TrackBar_SM_ShiftY{*this, "TrackBar_SM_ShiftY"};
    rt::TrackBar TrackBar_SM_SizeX{*this, "TrackBar_SM_SizeX"};
    rt::TrackBar TrackBar_SM_SizeY{*this, "TrackBar_SM_SizeY"};
    rt::TrackBar TrackBar_SM_PincX{*this, "TrackBar_SM_PincX"};
    rt::TrackBar TrackBar_SM_PincY{*this, "TrackBar_SM_PincY"};
    rt::TrackBar TrackBar_SM_TrapezX{*this, "TrackBar_SM_TrapezX"};
    rt::TrackBar TrackBar_SM_TrapezY{*this, "TrackBar_SM_TrapezY"};
    rt::TrackBar TrackBar_SM_BalanceR{*this, "TrackBar_SM_BalanceR"};
    rt::TrackBar TrackBar_SM_BalanceG{*this, "TrackBar_SM_BalanceG"};
    rt::TrackBar TrackBar_SM_BalanceB{*this, "TrackBar_SM_BalanceB"};
    rt::TrackBar TrackBar_SM_SafetyZone{*this, "TrackBar_SM_SafetyZone"};
    rt::TrackBar TrackBar_SM_SafetyLimit{*this, "TrackBar_SM_SafetyLimit"};
    rt::TrackBar TrackBar_SM_Invert{*this, "TrackBar_SM_Invert"};
    rt::Label Label_SM_Rotation{*this, "Label_SM_Rotation"};
    rt::Label Label_SM_RotationFine{*this, "Label_SM_RotationFine"};
    rt::Label Label_SM_ShiftX{*this, "Label_SM_ShiftX"};
    rt::Label Label_SM_ShiftY{*this, "Label_SM_ShiftY"};
    rt::Label Label_SM_SizeX{*this, "Label_SM_SizeX"};
    rt::Label Label_SM_SizeY{*this, "Label_SM_SizeY"};
    rt::Label Label_SM_PincX{*this, "Label_SM_PincX"};
    rt::Label Label_SM_PincY{*this, "Label_SM_PincY"};
    rt::Label Label_SM_TrapezX{*this, "Label_SM_TrapezX"};
    rt::Label Label_SM_TrapezY{*this, "Label_SM_TrapezY"};
    rt::Label Label_SM_BalanceR{*this, "Label_SM_BalanceR"};
    rt::Label Label_SM_BalanceG{*this, "Label_SM_BalanceG"};
    rt::Label Label_SM_BalanceB{*this, "Label_SM_BalanceB"};
    rt::Label Label_SM_SafetyZone{*this, "Label_SM_SafetyZone"};
    rt::Label Label_SM_SafetyLimit{*this, "Label_SM_SafetyLimit"};
    rt::Label Label_SM_Invert{*this, "Label_SM_Invert"};
    rt::ControlArray<rt::Label> Label_SM_Caption{*this, "Label_SM_Caption"}; // index: byte; double-click resets
    rt::PictureBox Image2{*this, "Image2"};
    rt::CommandButton Button31{*this, "Button31"};
    rt::CommandButton Button34{*this, "Button34"};
    rt::Label Label_SM_Hint{*this, "Label_SM_Hint"};
    // About
    rt::Label Label_About_Version{*this, "Label_About_Version"};
    rt::Label Label_About_Note{*this, "Label_About_Note"};

    rt::Timer Timer_DMX{*this, "Timer_DMX"};
    rt::Timer Timer_Network_Stats{*this, "Timer_Network_Stats"};
    rt::Timer Timer1{*this, "Timer1"};
    // Keeps the device chooser's entries in step with the driver (an interface lost or back).
    rt::Timer Timer_DeviceList{*this, "Timer_DeviceList"};
    rt::Timer Timer_Player{*this, "Timer_Player"};
    rt::Timer Timer_AutoProgram{*this, "Timer_AutoProgram"};
    rt::Timer Timer_ADC_Sampler{*this, "Timer_ADC_Sampler"};
    rt::Timer Timer_ArtNet_Recorder{*this, "Timer_ArtNet_Recorder"};
    rt::Timer Timer_ArtNet_Play{*this, "Timer_ArtNet_Play"}; // the playback's progress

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
    // An entry of an interface that no longer answers says so; one that is back gets its
    // name again. Entries keep their positions (each stands for a handle opened at start-up).
    void Refresh_Device_List();
    void TrackBar_ManDmxBaseChange();
    void Init_ILDA_Animations();
    void DAC_Fill_Show_ComboBox();
    void CheckListBox_Active_SamplersClickCheck();
    void ComboBox_AP_ROPChange();
    void Test_Stream_Thread();
    // Stops the load test as "Stop Audio" does and joins its thread: the window's end does
    // so before the driver and the program's statics (the samples, the records) go.
    void End_Test_Stream();
    void FormClose();
    // ---- Device selection, firmware flashing, Settings and SD Card pages ----
    int SelectedDeviceIndex = -1;
    zellforn::NetDevice* SelectedDevice = nullptr;
    void Design_Storage_Pages();   // design-time properties of the Firmware, SD Card and Settings controls
    void Wire_Storage_Pages();     // their events
    std::string Firmware_Memo_Lines(const zellforn::NetDevice& device) const;
    int Tivra_Flash_Firmware(std::int32_t handle, std::uint8_t* image, std::size_t image_capacity,
                             std::uint32_t load_address, std::uint32_t length, std::uint8_t* data_set,
                             std::uint32_t options, zellforn::Flash_Report* report = nullptr);
    void Button_FlashLFFClick();
    void Update_Data_Set_Controls(zellforn::NetDevice& device);
    void Read_Data_Set_Controls(zellforn::NetDevice& device);
    void Data_Set_Control_Changed();
    void Button_DS_WriteClick();
    void TabSheet_SD_CardShow();
    std::string SdLocalFolder; // the folder chosen with "..." for the rest of the run ("": none yet)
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

    // Manual Control page and network statistics (ManualControlPage.cpp).
    void Wire_Manual_Control_Page();
    // The chosen device's record when it is usable (and its slot), else null.
    zellforn::NetDevice* Chosen_Device(std::int32_t* slot = nullptr);
    void TrackBar_RChange();
    void TrackBar_DMX1Change();
    void DMX_Val_Label_Update();
    void Timer_DMXTimer();
    void CheckBox2Click();
    void Send_Control_And_Reselect(const zellforn::ControlRecord& record);
    void Button_SwitchToNetworkClick();
    void Button_SwitchToDMXClick();
    void CheckBox_ShutterClick();
    void Button_IdentifyClick();
    void Timer_Network_StatsTimer();
    void Button19Click();
    void TrackBar_Force_TX_ErrChange();
    // Debug page (DebugPage.cpp).
    void Wire_Debug_Page();
    void Button6Click();
    void Button26Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button32Click();
    void Button33Click();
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

    // --- correction editor pages and the curve and hue editors (CorrectionPages.cpp, CurveEditors.cpp) ---
    // Set while the controls are filled from the parameters: their change handlers store nothing.
    bool CorrectionControlsUpdating = false;
    int SelectedCurveNode = -1; // -1: none
    int SelectedHsvNode = -1;
    int CurveNodeDragging = 0; // 1 while a node is dragged
    int HsvNodeDragging = 0;
    void Wire_Correction_Pages();
    // Stores the value of the control that changed (with the control it is linked to) into the
    // selected device's parameters, then refreshes the value texts.
    void ReadCorrectionTrackBars(rt::Control& Sender);
    void UpdateCorrectionLabels();
    void TrackBar_GeoSizeXChange();
    void TrackBar_GeoSizeYChange();
    void TrackBar_ColorShiftOnChange(rt::Control& Sender); // the seven Color Correction trackbars
    void TrackBar_CS_Ch1Change(rt::Control& Sender);       // the mapping weights and both master levels
    void ComboBox_ColorCorModeChange();
    void ComboBox_ColorCurveSelectColorChange();
    void ComboBox_SelAdjColorChange();
    void Image_ColorCurveMouseDown(int Button, int Shift, float X, float Y);
    void Image_ColorCurveMouseMove(int Button, int Shift, float X, float Y);
    void Image_ColorCurveMouseUp(int Button, int Shift, float X, float Y);
    void Image_HSV_GraphMouseDown(int Button, int Shift, float X, float Y);
    void Image_HSV_GraphMouseMove(int Button, int Shift, float X, float Y);
    void Image_HSV_GraphMouseUp(int Button, int Shift, float X, float Y);
    void TrackBar_ColorCurveNumPointsChange();
    void TrackBar_HSV_NumOfPointsChange();
    void TrackBar_HSV_SatDampChange();
    void TrackBar_HSV_RChange(); // the three test-colour trackbars
    // --- setup mode (SetupModePage.cpp) ---
    // The block of the device setup mode was entered for last (bytes 0 to 15 edited, the
    // rest sent back as read), and the block that leaving restores.
    std::array<std::uint8_t, 64> SetupValues{0, 0, 128, 128, 0, 0, 128, 128, 128, 128};
    std::array<std::uint8_t, 64> SetupValuesBackup{0, 0, 128, 128, 0, 0, 128, 128, 128, 128};
    // Set while the trackbars follow SetupValues, so their handler copies nothing back.
    bool SetupTrackbarsUpdating = false;
    // The slot whose block SetupValues holds while it is in setup mode; -1 when none (also
    // after a failed read: that device is neither put in setup mode nor written to).
    std::int32_t SetupModeSlot = -1;
    void Redraw_SM_Trackbars();
    void TrackBar_SM_ShiftXChange();
    void TrackBar_GcPincXChange();
    // One point through the model of SetupValues: the output point and the scaled colours.
    void Geometric_Correction(float x, float y, std::uint16_t c1, std::uint16_t c2, std::uint16_t c3, float& out_x,
                              float& out_y, std::uint16_t& out_c1, std::uint16_t& out_c2, std::uint16_t& out_c3) const;
    void Button31Click();
    void Button34Click();
    void Label_SM_CaptionDblClick(int index);
    void TrackBar_PM_BrightnessChange();
    void Button40Click();
    void Wire_Setup_Mode_Page();
    // Wires the page when the window is made: this member comes after every control it uses.
    bool SetupModePageWired = (Wire_Setup_Mode_Page(), true);
    // --- debug-page test tools and production programming (DebugPage.cpp, ProductionPage.cpp) ---
    // A thread the window started and ends: `wake` makes its body return, Join waits for it.
    class Owned_Thread {
    public:
        Owned_Thread() = default;
        Owned_Thread(const Owned_Thread&) = delete;
        Owned_Thread& operator=(const Owned_Thread&) = delete;
        ~Owned_Thread() { Join(); }
        void Start(std::function<void()> body, std::function<void()> wake = {});
        void Join();
        bool Running() const { return thread_.joinable(); }

    private:
        std::thread thread_;
        std::function<void()> wake_;
    };
    Owned_Thread TestStreamWorker;
    rt::Label Label100{*this, "Label100"};
    rt::Label Label101{*this, "Label101"};
    void Design_Debug_Tools();
    std::string Firmware_Link() const; // [Global] Firmware_Link of the settings file
    void Button38Click();
    void Label101Click();
    void Timer1Timer();
    void Wire_Production_Page();
    void Timer_AutoProgramTimer();
    // The AutoProgram page's report from the table (the tick ends with it).
    void Update_AutoProgram_Memo(int connected_devices);
    // The programmed image: its offset in ProductionFirmware, load address and firmware number.
    std::size_t ProductionImageOffset = 0;
    std::uint32_t ProductionLoadAddress = 0;
    std::uint32_t ProductionFirmwareNumber = 0;
    // Waits for every production worker (the next step's start and the window's end do so).
    void Join_AutoProgram_Workers();
    std::array<Owned_Thread, 16> AutoProgramWorkers;
    // --- sample-show player (SamplerPlayerPage.cpp) ---
    // The sampler timer: the recorder's preview and statistics, then the player's display.
    void Timer_ADC_SamplerTimer();
    void Timer_ADC_Sampler_Preview(); // the recorder's part
    void Wire_Sampler_Player_Page();
    void Load_DAC_Show();
    void DAC_Player_Load_Audio_File(const std::string& path);
    void Button_SamplerShowFileClick();
    void ComboBox_ADC_PathChange();
    void Button_DAC_Audio_FileClick();
    void Edit_DAC_Audio_FileChange();
    void Button_Sampleplayer_PlayClick();
    void Button_Sampleplayer_StopClick();
    void TrackBar_DAC_Player_VolumeChange();
    void TrackBar_DAC_Pause_LenChange();
    void TrackBar_DAC_Player_OffsetChange();
    void Label_DAC_OffsetClick();
    void TrackBar_DAC_Player_PositionChange();
    void CheckListBox_SampleStreamsClick();
    void CheckListBox_OutputDevicesClickCheck();
    void PageControl_ADC_RecPlayChanging(bool& allow);
    void PageControl_ADC_RecPlayChange();
    void PageControlChanging(bool& allow);
    void PageControlChange();
    void ReloadShow1Click();
    void externaleditor1Click();
    void Button12Click();
    // Stops the player from playing or paused (loading a show, the recorder page, closing).
    void Stop_Sample_Show();
    void Set_Monitor_Power(int state); // 1 off, 0 on
    std::string DAC_Audio_Name;         // the audio file the show names (or the one chosen)
    bool DAC_Position_Muted = false;    // the position trackbar moves without seeking
    bool DAC_Offset_Muted = false;
    bool DAC_Show_Needs_Reload = false; // the stream files were closed for the recorder
    int MonitorPower = 0;
    int MonitorMouseX = 0, MonitorMouseY = 0;

    // --- sampler show files (SamplerFiles.cpp) ---
    // Writes the sampler show file named by ComboBox_ADC_Path: for a new recording (REC) from
    // scratch with its streams, else ("save showfile") [Show] and the projectors only.
    void Write_ADC_Ini_File(bool new_recording);
    void saveshowfile1Click();
    // Each sampler row's stream number in the last recording (0: it recorded nothing).
    std::array<int, 16> SamplerStreamNumbers{};
    // Wires this block's handlers when the window is made (constructed after the controls).
    struct SamplerFilesWiring {
        explicit SamplerFilesWiring(TForm1& form);
    } SamplerFilesWired{*this};
    // --- show player and SD-card show conversion (PlayerPage.cpp) ---
    rt::CommandButton Button37{*this, "Button37"}; // ILDA page: "Convert"
    // Set while the time display moves the position trackbar, so its handler does not seek.
    bool PlayerPositionMuted = false;
    void Load_ShowFile(const std::string& path);
    void Player_Load_Frame_File(int projector);
    void Player_Load_Audio_File();
    void Player_Calc_Total_Length();
    void Player_UpdateStatusBar(int flag);
    void Button_PlayerPlayClick();
    void Button_PlayerStopClick();
    void TrackBar_PlayerPositionChange();
    void TrackBar_Player_VolumeChange();
    void ComboBox_TivraFramesChange();
    void Timer_PlayerTimer();
    void Button37Click();
    bool Wire_Player_Page();
    // Wired as the window is made, after every control above exists.
    bool PlayerPageWired = Wire_Player_Page();

    // --- Art-Net recorder (ArtNetPage.cpp) ---
    void Wire_ArtNet_Page();
    void CheckBox_ArtNetScanClick();
    void Timer_ArtNet_RecorderTimer();
    void CheckBox_ArtNet_RecordClick();
    void Button_ArtNet_RecSelNameClick();
    void CheckBox_ArtNet_PollReplyClick();
    void Button17Click();
    void Timer_ArtNet_PlayTimer();
    void ArtNet_Playback_Ended(); // after the thread was joined: the button, the status, a box
    // Runs a page's wiring while the window is constructed, after the controls it wires.
    struct RecorderPageWiring {
        RecorderPageWiring(TForm1* form, void (TForm1::*wire)()) { (form->*wire)(); }
    };
    RecorderPageWiring ArtNetPageWired{this, &TForm1::Wire_ArtNet_Page};
    // --- sampler recorder (SamplerRecorderPage.cpp) ---
    void Wire_Sampler_Recorder_Page();
    void CheckListBox_Active_SamplersClick();
    void ADC_Create_Monitor_List();
    void CheckListBox_Sampler_MonitorClickCheck();
    void Button_Sampler_RecClick();
    void Button_Sampler_StopClick();
    // What STOP does to a recording's files once the file thread has ended, and what the
    // program's end does to those of a recording still running; it touches no control. Every
    // recording file is closed, so its last bytes reach the disk (a file that fails there is
    // marked as failed), and the recording's show file names its audio file once more.
    void Close_Recording_Files();
    void Fill_Sampler_Preview_Black();
    void Set_Sampler_List_Colour(int state);
    // Whether samples can arrive: a receiver that could not take its port at start-up
    // (another program held it) tries again; if it still cannot, a box says why.
    bool Sample_Receiver_Ready();
    std::string RecordingShowFile; // the show file of the running or last recording
    RecorderPageWiring SamplerRecorderPageWired{this, &TForm1::Wire_Sampler_Recorder_Page};

protected:
    void Design() override;
    // The layout of the pages' other controls (Form1Pages.cpp), after the rest of Design().
    void DesignPages();
    void Form_Load() override;
    void Form_Unload(int&) override { FormClose(); }
};

extern TForm1 Form1;

// The device list's entry text: "n:name @ip", or "n@ip" when the name is empty or erased.
std::string Device_Display_Name(int number, const zellforn::NetDevice& device);

// The manual DMX output: byte k is channel k (byte 0 the start-code slot), one frame for
// every device; set while the base channel moves the DMX trackbars.
inline constexpr std::size_t kManualDmxBytes = 513;
extern std::array<std::uint8_t, kManualDmxBytes> ManualDmxFrame;
extern bool ManualDmxUpdating;
// The error trackbars' values: stored and shown, read by nothing else.
extern std::uint16_t ForceTxErrors;
extern std::uint16_t ForceRxErrors;

// The load test's state: 0 idle, 3 streaming (read by the stream thread), the samples of
// its file (shared with the stream thread, which keeps the ones it plays until it has
// stopped; none while idle), each slot's position in frames of 250 points, and the Debug
// page's device list.
extern std::atomic<std::uint16_t> TestStreamMode;
namespace zellforn {
struct TestSamples;
struct DeviceInfo;
}
extern std::shared_ptr<const zellforn::TestSamples> TestStreamSamples;
extern std::array<std::uint32_t, 16> TestStreamPositions;
extern std::array<zellforn::DeviceInfo, 16> DebugDeviceList;
// Waits until the stream thread has stopped streaming: stop frames sent, samples released.
void Wait_Test_Stream_Idle();
// Opens the firmware link (the desktop's handler; tests put their own here).
extern std::function<bool(const std::string&)> FirmwareLinkOpener;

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
extern std::atomic<std::int32_t> SamplerMonitorTargets[16]; // the sampler receiver reads it
