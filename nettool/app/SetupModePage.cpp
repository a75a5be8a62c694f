// The Setup Mode page: the interface's own output correction edited live ("Setup Values",
// a 64-byte block the device keeps) with its preview, and the projector's control channels
// driven directly as a DMX frame ("Manual DMX Control").
#include "nettool/app/Form1.h"

#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TickSource.h"
#include "nettool/workshop/SetupPreview.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace zellforn;

static_assert(kSetupBlockBytes == kSetupBlockLength);

namespace {

// The byte the save sub-command carries; the device answers with a byte of its own.
constexpr uint8_t kSetupSaveCode = 1;
constexpr std::size_t kControlFrameBytes = 513;
constexpr int kControlChannels = 23;

std::array<rt::TrackBar*, kSetupEditedBytes> Setup_Bars(TForm1& f) {
    return {&f.TrackBar_SM_Rotation, &f.TrackBar_SM_RotationFine, &f.TrackBar_SM_ShiftX,    &f.TrackBar_SM_ShiftY,
            &f.TrackBar_SM_SizeX,    &f.TrackBar_SM_SizeY,        &f.TrackBar_SM_PincX,     &f.TrackBar_SM_PincY,
            &f.TrackBar_SM_TrapezX,  &f.TrackBar_SM_TrapezY,      &f.TrackBar_SM_BalanceR,  &f.TrackBar_SM_BalanceG,
            &f.TrackBar_SM_BalanceB, &f.TrackBar_SM_SafetyZone,   &f.TrackBar_SM_SafetyLimit, &f.TrackBar_SM_Invert};
}

std::array<rt::Label*, kSetupEditedBytes> Setup_Labels(TForm1& f) {
    return {&f.Label_SM_Rotation, &f.Label_SM_RotationFine, &f.Label_SM_ShiftX,    &f.Label_SM_ShiftY,
            &f.Label_SM_SizeX,    &f.Label_SM_SizeY,        &f.Label_SM_PincX,     &f.Label_SM_PincY,
            &f.Label_SM_TrapezX,  &f.Label_SM_TrapezY,      &f.Label_SM_BalanceR,  &f.Label_SM_BalanceG,
            &f.Label_SM_BalanceB, &f.Label_SM_SafetyZone,   &f.Label_SM_SafetyLimit, &f.Label_SM_Invert};
}

// Channel k + 1 of the control frame.
std::array<rt::TrackBar*, kControlChannels> Control_Bars(TForm1& f) {
    return {&f.TrackBar_PM_Brightness, &f.TrackBar_PM_Animation,    &f.TrackBar_PM_FrameRate, &f.TrackBar_PM_ShiftX,
            &f.TrackBar_PM_ShiftXfine, &f.TrackBar_PM_ShiftY,       &f.TrackBar_PM_ShiftYfine, &f.TrackBar_PM_Rotation,
            &f.TrackBar_PM_RotationFine, &f.TrackBar_PM_SizeX,      &f.TrackBar_PM_SizeY,     &f.TrackBar_PM_Invert,
            &f.TrackBar_PM_Color,      &f.TrackBar_PM_ColorR,       &f.TrackBar_PM_ColorG,    &f.TrackBar_PM_ColorB,
            &f.TrackBar_PM_Strobe,     &f.TrackBar_PM_PPS,          &f.TrackBar_PM_SafetyZone, &f.TrackBar_PM_SafetyLimit,
            &f.TrackBar_PM_BalanceR,   &f.TrackBar_PM_BalanceG,     &f.TrackBar_PM_BalanceB};
}

std::string Three_Digits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", value);
    return buf;
}

ControlRecord Setup_Mode_On() {
    ControlRecord r;
    r.set_values[3] = 2;
    r.actions[7] = 3;
    return r;
}

ControlRecord Setup_Mode_Off() {
    ControlRecord r;
    r.flags = 1;
    r.set_values[3] = 65535;
    r.actions[7] = 65;
    return r;
}

} // namespace

void TForm1::Wire_Setup_Mode_Page() {
    for (rt::TrackBar* t : Setup_Bars(*this)) t->OnChange = [this] { TrackBar_SM_ShiftXChange(); };
    for (rt::TrackBar* t : Control_Bars(*this)) t->OnChange = [this] { TrackBar_PM_BrightnessChange(); };
    Label_SM_Caption.DblClick = [this](int index) { Label_SM_CaptionDblClick(index); };
    Button31.Click = [this] { Button31Click(); };
    Button34.Click = [this] { Button34Click(); };
    Button40.Click = [this] { Button40Click(); };
    // The preview shows the values held whenever the sub-page comes up, not only after a move.
    TabSheet_SetupValues.OnShow = [this] { TrackBar_GcPincXChange(); };
}

void TForm1::EnterSetupMode(int chooser_index) {
    const int32_t slot = Get_Device_Index(Get_Device_Handle(chooser_index));
    if (slot == kNoDevice) return;
    SetupBlock read{};
    const bool readOk = Read_Setup_Values(slot, read.data()) == 0;
    // Without this device's own block there is nothing to edit or restore: the values held
    // belong to another device, so this one is neither switched nor written.
    for (rt::TrackBar* t : Setup_Bars(*this)) t->SetEnabled(readOk);
    Button31.SetEnabled(readOk);
    Button34.SetEnabled(readOk);
    if (!readOk) {
        SetupModeSlot = -1;
        return;
    }
    SetupValues = read;
    SetupValuesBackup = SetupValues;
    SetupModeSlot = slot;
    Redraw_SM_Trackbars();
    // The trackbars may all have stood where the block puts them: show this block anyway.
    TrackBar_GcPincXChange();
    Send_Device_Control(slot, Setup_Mode_On());
}

void TForm1::LeaveSetupMode(int chooser_index) {
    const int32_t slot = Get_Device_Index(Get_Device_Handle(chooser_index));
    if (slot == kNoDevice) return;
    if (slot != SetupModeSlot) return; // never entered (or its read failed): nothing to restore
    SetupModeSlot = -1;
    Write_Setup_Values(slot, SetupValuesBackup.data());
    Send_Device_Control(slot, Setup_Mode_Off());
    Driver_Sleep_Ms(100);
}

void TForm1::Redraw_SM_Trackbars() {
    SetupTrackbarsUpdating = true;
    const auto bars = Setup_Bars(*this);
    for (std::size_t i = 0; i < bars.size(); ++i) bars[i]->SetPosition(SetupValues[i]);
    SetupTrackbarsUpdating = false;
}

void TForm1::TrackBar_SM_ShiftXChange() {
    int32_t slot = 0;
    if (!Chosen_Device(&slot)) return;
    const auto bars = Setup_Bars(*this);
    if (!SetupTrackbarsUpdating)
        for (std::size_t i = 0; i < bars.size(); ++i) SetupValues[i] = static_cast<uint8_t>(bars[i]->Position());
    const auto labels = Setup_Labels(*this);
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->SetCaption(Three_Digits(SetupValues[i]));
    TrackBar_GcPincXChange();
    if (slot == SetupModeSlot) Write_Setup_Values(slot, SetupValues.data());
}

void TForm1::Geometric_Correction(float x, float y, uint16_t c1, uint16_t c2, uint16_t c3, float& out_x, float& out_y,
                                  uint16_t& out_c1, uint16_t& out_c2, uint16_t& out_c3) const {
    const CorrectedPoint p = zellforn::Geometric_Correction(SetupValues.data(), x, y, c1, c2, c3);
    out_x = p.x;
    out_y = p.y;
    out_c1 = p.c1;
    out_c2 = p.c2;
    out_c3 = p.c3;
}

void TForm1::TrackBar_GcPincXChange() {
    Image2.SetScaleMode(gfx::vbPixels);
    Image2.SetAutoRedraw(true);
    const int w = Image2.PixelWidth(), h = Image2.PixelHeight();
    Image2.Line(0, 0, w, h, 0x000000, gfx::Box::BF);
    std::vector<PreviewDot> dots;
    Setup_Preview_Dots(SetupValues.data(), w, h, dots);
    for (const PreviewDot& d : dots) Image2.PSet(d.x, d.y, d.colour);
}

void TForm1::Button31Click() {
    int32_t slot = 0;
    if (!Chosen_Device(&slot) || slot != SetupModeSlot) return;
    uint8_t code = kSetupSaveCode;
    // Only values the device kept become the ones leaving restores; after a failed save,
    // leaving still brings back what the device had when the page was entered.
    if (Save_Setup_Values(slot, code) == 0) SetupValuesBackup = SetupValues;
}

void TForm1::Button34Click() {
    std::copy(kSetupDefaults.begin(), kSetupDefaults.end(), SetupValues.begin());
    Redraw_SM_Trackbars();
}

void TForm1::Label_SM_CaptionDblClick(int index) {
    if (index < 0 || index >= static_cast<int>(kSetupEditedBytes)) return;
    SetupValues[static_cast<std::size_t>(index)] = kSetupDefaults[static_cast<std::size_t>(index)];
    Redraw_SM_Trackbars();
}

void TForm1::TrackBar_PM_BrightnessChange() {
    if (!Chosen_Device()) return;
    std::array<uint8_t, kControlFrameBytes> frame{};
    const auto bars = Control_Bars(*this);
    for (int k = 0; k < kControlChannels; ++k) {
        frame[static_cast<std::size_t>(k + 1)] = static_cast<uint8_t>(bars[static_cast<std::size_t>(k)]->Position());
        Label_PM_Value(k + 1).SetCaption(Three_Digits(frame[static_cast<std::size_t>(k + 1)]));
    }
    ZF_Send_Dmx(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()), frame.data(), kControlFrameBytes);
}

void TForm1::Button40Click() {
    TrackBar_PM_Brightness.SetPosition(255);
    TrackBar_PM_ShiftX.SetPosition(128);
    TrackBar_PM_ShiftY.SetPosition(128);
    // Through 0, so the device starts animation 1 afresh even when it already runs it.
    TrackBar_PM_Animation.SetPosition(0);
    TrackBar_PM_Animation.SetPosition(1);
}
