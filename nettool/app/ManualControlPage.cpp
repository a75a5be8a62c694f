// The Manual Control page (the manual point, DMX out and in, mode, shutter and identify) and
// the network statistics on the Player page.
#include "nettool/app/Form1.h"

#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/ManualControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TickSource.h"

#include <mutex>
#include <string>

using namespace zellforn;

// Turns the manual controls into frames, DMX data and control records for the device chosen in the
// list, and shows what that device receives and counts. Handlers look the device up anew at each
// event, mostly through Chosen_Device, and do nothing without one. ManualDmxFrame keeps the values
// of all channels, while the ten bars are a window on it that starts at the base channel;
// ManualDmxUpdating is set while that window moves. Two timers refresh the DMX input and the
// statistics.
std::array<uint8_t, kManualDmxBytes> ManualDmxFrame{};
// Set while the program itself moves the DMX bars, so that TrackBar_DMX1Change does not take it
// for user input.
bool ManualDmxUpdating = false;
// Zero until one of the two error bars is moved; TrackBar_Force_TX_ErrChange sets this and
// ForceRxErrors together.
uint16_t ForceTxErrors = 0;
uint16_t ForceRxErrors = 0;

namespace {
// The order matters: the bar at index k stands for channel base + k, as do the labels at the same
// index.
std::array<rt::TrackBar*, 10> Dmx_Bars(TForm1& f) {
    return {&f.TrackBar_DMX1, &f.TrackBar_DMX2, &f.TrackBar_DMX3, &f.TrackBar_DMX4, &f.TrackBar_DMX5,
            &f.TrackBar_DMX6, &f.TrackBar_DMX7, &f.TrackBar_DMX8, &f.TrackBar_DMX9, &f.TrackBar_DMX10};
}
} // namespace

void TForm1::Wire_Manual_Control_Page() {
    // One handler serves all these bars, because a manual point is sent complete and needs every
    // position.
    for (rt::TrackBar* t : {&TrackBar_X, &TrackBar_Y, &TrackBar_R, &TrackBar_G, &TrackBar_B, &TrackBar_I, &TrackBar_U1,
                            &TrackBar_U2, &TrackBar9})
        t->OnChange = [this] { TrackBar_RChange(); };
    for (rt::TrackBar* t : Dmx_Bars(*this)) t->OnChange = [this] { TrackBar_DMX1Change(); };
    TrackBar_ManDmxBase.OnChange = [this] { TrackBar_ManDmxBaseChange(); };
    CheckBox2.Click = [this] { CheckBox2Click(); };
    Timer_DMX.OnTimer = [this] { Timer_DMXTimer(); };
    Button_SwitchToNetwork.Click = [this] { Button_SwitchToNetworkClick(); };
    Button_SwitchToDMX.Click = [this] { Button_SwitchToDMXClick(); };
    CheckBox_Shutter.Click = [this] { CheckBox_ShutterClick(); };
    Button_Identify.Click = [this] { Button_IdentifyClick(); };
    Timer_Network_Stats.OnTimer = [this] { Timer_Network_StatsTimer(); };
    Button19.Click = [this] { Button19Click(); };
    TrackBar_Force_TX_Err.OnChange = [this] { TrackBar_Force_TX_ErrChange(); };
    TrackBar_Force_RX_Err.OnChange = [this] { TrackBar_Force_TX_ErrChange(); };
}

// Follows the list entry to a handle, and the handle to both an index and a record. It returns
// null unless both are found, and writes *slot only on success. Frames and DMX data are sent by
// handle, control records by this index.
NetDevice* TForm1::Chosen_Device(int32_t* slot) {
    const int32_t handle = Get_Device_Handle(ComboBox_SelectDevice.ListIndex());
    const int32_t index = Get_Device_Index(handle);
    NetDevice* d = Get_Device_Record(handle);
    if (index == kNoDevice || !d) return nullptr;
    if (slot) *slot = index;
    return d;
}

void TForm1::TrackBar_ColorUpdate() {
    NetDevice* d = Chosen_Device();
    if (!d) return;
    // The scanner bars have their centre at 2048, which is shown as 0; position 0 is shown as
    // -2048.
    Label_ManX.SetCaption("ScannerX: " + std::to_string(TrackBar_X.Position() - 2048));
    Label_ManY.SetCaption("ScannerY: " + std::to_string(TrackBar_Y.Position() - 2048));
    Label_ManR.SetCaption("Red: " + std::to_string(TrackBar_R.Position()));
    Label_ManG.SetCaption("Green: " + std::to_string(TrackBar_G.Position()));
    Label_ManB.SetCaption("Blue: " + std::to_string(TrackBar_B.Position()));
    // The last three bars have different meanings on hardware versions 1 and 5: the first of them
    // is the intensity on version 1 but a user colour on version 5. On other versions the names
    // stay null and the three captions are left alone.
    const char* names[3] = {nullptr, nullptr, nullptr};
    if (d->hardware_version == 1) {
        names[0] = "Intensity: ";
        names[1] = "UserColor1: ";
        names[2] = "UserColor2: ";
    } else if (d->hardware_version == 5) {
        names[0] = "UserColor1: ";
        names[1] = "UserColor2: ";
        names[2] = "UserColor3: ";
    }
    if (!names[0]) return;
    Label_ManI.SetCaption(names[0] + std::to_string(TrackBar_I.Position()));
    Label_ManU1.SetCaption(names[1] + std::to_string(TrackBar_U1.Position()));
    Label_ManU2.SetCaption(names[2] + std::to_string(TrackBar_U2.Position()));
}

void TForm1::TrackBar_RChange() {
    TrackBar_ColorUpdate();
    NetDevice* d = Chosen_Device();
    if (!d) return;
    ManualPositions p;
    p.x = TrackBar_X.Position();
    p.y = TrackBar_Y.Position();
    p.red = TrackBar_R.Position();
    p.green = TrackBar_G.Position();
    p.blue = TrackBar_B.Position();
    p.intensity = TrackBar_I.Position();
    p.user1 = TrackBar_U1.Position();
    p.user2 = TrackBar_U2.Position();
    // The conversion depends on the hardware version, since the same bars do not drive the same
    // outputs on each model.
    const NetPoint point = Manual_Point(p, d->hardware_version);
    // The manual point goes out as a frame of a single point, at 1000 points per second.
    ZF_Send_Frame(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()), &point, 1, 1000, 0);
}

void TForm1::TrackBar_ManDmxBaseChange() {
    // Without this, a change event from the first bar moved below would copy the other nine, still
    // at the old channels' values, into the new channels and send them.
    ManualDmxUpdating = true;
    const int base = TrackBar_ManDmxBase.Position();
    Label_ManBaseCh.SetCaption("Base Channel: " + std::to_string(base));
    rt::Label* cha[] = {&Label_ManCha1, &Label_ManCha2, &Label_ManCha3, &Label_ManCha4, &Label_ManCha5,
                        &Label_ManCha6, &Label_ManCha7, &Label_ManCha8, &Label_ManCha9, &Label_ManCha10};
    const auto bars = Dmx_Bars(*this);
    for (int k = 0; k < 10; ++k) {
        // Bars run opposite to the values: a value of 200 puts the bar at 55, and
        // TrackBar_DMX1Change turns 55 back into 200. The range of the base bar must keep base + 9
        // below kManualDmxBytes.
        bars[k]->SetPosition(255 - ManualDmxFrame[base + k]);
        cha[k]->SetCaption("C" + std::to_string(base + k));
    }
    DMX_Val_Label_Update();
    ManualDmxUpdating = false;
}

void TForm1::TrackBar_DMX1Change() {
    if (ManualDmxUpdating) return;
    // Without a device the values are not stored either, so ManualDmxFrame does not take on a
    // setting that was never sent.
    if (!Chosen_Device()) return;
    const int base = TrackBar_ManDmxBase.Position();
    const auto bars = Dmx_Bars(*this);
    // Reads all ten bars, whichever one moved, and undoes the reversal made in
    // TrackBar_ManDmxBaseChange.
    for (int k = 0; k < 10; ++k) ManualDmxFrame[base + k] = static_cast<uint8_t>(255 - bars[k]->Position());
    DMX_Val_Label_Update();
    // The whole frame is sent and not just the ten visible channels, so values set under another
    // base channel stay in force.
    ZF_Send_Dmx(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()), ManualDmxFrame.data(), kManualDmxBytes);
}

// Shows the stored values and not the bar positions, so callers must update ManualDmxFrame first.
void TForm1::DMX_Val_Label_Update() {
    rt::Label* val[] = {&Label_ManVal1, &Label_ManVal2, &Label_ManVal3, &Label_ManVal4, &Label_ManVal5,
                        &Label_ManVal6, &Label_ManVal7, &Label_ManVal8, &Label_ManVal9, &Label_ManVal10};
    const int base = TrackBar_ManDmxBase.Position();
    for (int k = 0; k < 10; ++k) val[k]->SetCaption(std::to_string(ManualDmxFrame[base + k]));
}

void TForm1::Timer_DMXTimer() {
    NetDevice* d = Get_Device_Record(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()));
    if (!d) return;
    uint8_t channels[512];
    {
        // The I/O thread writes the input as replies come; a copy keeps one frame whole.
        std::lock_guard<std::mutex> lock(d->dmx_mutex);
        // Copies elements 1 to 512 and leaves out element 0, so channels[0] holds channel 1.
        std::copy(d->dmx_in.begin() + 1, d->dmx_in.begin() + 513, channels);
    }
    // The text is made after the lock is released, so the I/O thread does not wait for the
    // formatting or the display.
    Memo_DMX_in.SetText(Dmx_Monitor_Text(channels));
}

// The input is polled only while the box is checked; unchecking it leaves the last text standing.
void TForm1::CheckBox2Click() { Timer_DMX.SetEnabled(CheckBox2.Value() == rt::vbChecked); }

// Used for changes of mode, after which the page must be read anew. The wait runs in the click
// handler, so the window does not respond for those 200 ms.
void TForm1::Send_Control_And_Reselect(const ControlRecord& record) {
    int32_t slot = 0;
    if (!Chosen_Device(&slot)) return;
    Send_Device_Control(slot, record);
    // Give the interface time to change its mode, so the page shows what it reports next.
    Driver_Sleep_Ms(200);
    ComboBox_SelectDeviceChange();
}

void TForm1::Button_SwitchToNetworkClick() { Send_Control_And_Reselect(Network_Mode_Record()); }

void TForm1::Button_SwitchToDMXClick() {
    const auto record = Mode_Switch_Record(ComboBox_SwitchToMode.ListIndex());
    // An entry that yields no record sends nothing, and the page is not reselected.
    if (record) Send_Control_And_Reselect(*record);
}

void TForm1::CheckBox_ShutterClick() {
    int32_t slot = 0;
    if (!Chosen_Device(&slot)) return;
    // Sent directly, without the wait and reselection that follow a change of mode.
    Send_Device_Control(slot, Shutter_Record(CheckBox_Shutter.Value() == rt::vbChecked));
}

void TForm1::Button_IdentifyClick() {
    int32_t slot = 0;
    if (!Chosen_Device(&slot)) return;
    Send_Device_Control(slot, Identify_Record());
}

void TForm1::Timer_Network_StatsTimer() {
    NetDevice* d = Get_Device_Record(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()));
    if (!d) return;
    // The current time is passed along with the device's record, so the text can relate the
    // record's times to now.
    Memo_Network_Stats.SetText(Network_Stats_Text(*d, Driver_Now_Ms()));
}

// The counters shown are reset only when the device's I/O thread starts.
void TForm1::Button19Click() {}

void TForm1::TrackBar_Force_TX_ErrChange() {
    // Both bars share this handler, so both values are stored and shown whichever one moved.
    // Positions must lie within 0 to 65535 to survive the narrowing.
    ForceTxErrors = static_cast<uint16_t>(TrackBar_Force_TX_Err.Position());
    ForceRxErrors = static_cast<uint16_t>(TrackBar_Force_RX_Err.Position());
    Label_Force_TX_Err.SetCaption(std::to_string(ForceTxErrors));
    Label_Force_RX_Err.SetCaption(std::to_string(ForceRxErrors));
}
