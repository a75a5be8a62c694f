// The Sampler page's Recorder sub-page: sampler rows (an interface in or out of sampler
// mode), live monitoring of a sampler on other interfaces, REC / pause / STOP of a recording
// into one file per sampler with its show file, and the preview with its statistics. The file
// writing itself is the sampler file thread's.
#include "nettool/app/Form1.h"

#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TickSource.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/SampleReceiver.h"
#include "nettool/workshop/SampleRecording.h"
#include "nettool/workshop/SamplerPreview.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Paths.h"
#include "platform/win/ProfileFile.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

using namespace zellforn;

namespace {

void Error(const std::string& text) { rt::MsgBox(text, rt::vbOKOnly, "Error"); }

NetDevice* Slot_Device(int slot) {
    if (slot < 0 || slot >= kDeviceSlots) return nullptr;
    return &NetDevices[static_cast<size_t>(slot)];
}
NetDevice* Sampler_Device(int row) {
    if (row < 0 || row >= SamplerDeviceCount) return nullptr;
    return Slot_Device(SamplerDeviceSlots[row]);
}
NetDevice* Monitor_Device(int row) {
    if (row < 0 || row >= OutputDeviceCount) return nullptr;
    return OutputDeviceRecords[row];
}

ControlRecord Sampler_Mode_Record(std::uint16_t mode) {
    ControlRecord r;
    r.set_values[3] = mode;
    return r;
}
ControlRecord Sample_Output_Record(std::uint16_t action, std::uint16_t flags = 0) {
    ControlRecord r;
    r.flags = flags;
    r.actions[1] = action;
    return r;
}

// Everything the ring gathered so far counts as taken.
void Drop_Gathered(SampleRing& ring) {
    ring.total_sent = ring.total_written.load();
    ring.read_position = ring.write_position.load();
}

// Says once for each recording whose file could not be written that it was stopped and
// what it keeps. Marked before the box, which lets the timer run again meanwhile.
void Report_Failed_Recordings() {
    for (RecorderRow& rec : RecorderRows) {
        if (!rec.write_failed || rec.failure_reported) continue;
        rec.failure_reported = true;
        std::error_code error;
        const auto kept = std::filesystem::file_size(vb::NativePath(rec.file_name), error);
        Error("Writing the recording " + rec.file_name + " failed, so that recording was stopped. The " +
              std::to_string(error ? 0 : kept) + " bytes written before are kept.");
    }
}

// A pen on the preview image.
class ImagePen final : public SamplerPreviewPen {
public:
    explicit ImagePen(rt::PictureBox& image) : image_(image) {}
    void MoveTo(double x, double y) override {
        image_.SetCurrentX(x);
        image_.SetCurrentY(y);
    }
    void LineTo(double x, double y, std::int32_t color) override { image_.LineTo(x, y, color); }

private:
    rt::PictureBox& image_;
};

} // namespace

void TForm1::Wire_Sampler_Recorder_Page() {
    CheckListBox_Active_Samplers.OnClick = [this] { CheckListBox_Active_SamplersClick(); };
    CheckListBox_Sampler_Monitor.OnClickCheck = [this] { CheckListBox_Sampler_MonitorClickCheck(); };
    Button_Sampler_Rec.Click = [this] { Button_Sampler_RecClick(); };
    Button_Sampler_Stop.Click = [this] { Button_Sampler_StopClick(); };
}

void TForm1::Fill_Sampler_Preview_Black() {
    Image_Sampler.Line(0, 0, Image_Sampler.ScaleWidth(), Image_Sampler.ScaleHeight(), rt::vbBlack, gfx::Box::BF);
}

void TForm1::CheckListBox_Active_SamplersClickCheck() {
    // A user's click selects the row before its check event; calls from code select it first.
    const int row = CheckListBox_Active_Samplers.ItemIndex();
    NetDevice* d = Sampler_Device(row);
    if (!d) return;
    const int slot = SamplerDeviceSlots[row];
    RecorderRow& rec = RecorderRows[static_cast<size_t>(row)];
    if (CheckListBox_Active_Samplers.Checked(row) && !d->sampler_keepalive && !Sample_Receiver_Ready()) {
        // Its samples would go nowhere, and the watchdog would take the silent interface for
        // lost: it stays out of sampler mode.
        CheckListBox_Active_Samplers.SetChecked(row, false);
        return;
    }
    if (CheckListBox_Active_Samplers.Checked(row)) {
        // A device already in sampler mode keeps the mode saved when it entered it.
        if (!d->sampler_keepalive) rec.saved_connection_mode = d->connection_mode;
        d->connection_mode = 0;
        Send_Device_Control(slot, Sampler_Mode_Record(kSamplerOperatingMode));
        d->connection_mode = 3;
        d->sampler_keepalive = 1;
        d->sampler_receive_ring.started = 0;
        d->sampler_receive_ring.lost_packets = 0;
        d->sampler_receive_ring.restored_packets = 0;
        rec.file.reset();
    } else {
        // The monitors replaying this sampler leave the stream first.
        for (int m = 0; m < OutputDeviceCount; ++m) {
            if (SamplerMonitorTargets[m] != slot) continue;
            CheckListBox_Sampler_Monitor.SetItemIndex(m);
            CheckListBox_Sampler_Monitor.SetChecked(m, false);
            CheckListBox_Sampler_MonitorClickCheck();
        }
        Send_Device_Control(slot, Sampler_Mode_Record(0xFFFF));
        // Only a device that was switched into sampler mode has a mode to go back to (the
        // automatic start checks every sampler row but switches only the selected one).
        if (d->sampler_keepalive) d->connection_mode = rec.saved_connection_mode;
        d->sampler_keepalive = 0;
    }
    bool anyActive = false;
    for (int r = 0; r < SamplerDeviceCount; ++r)
        if (NetDevice* s = Sampler_Device(r); s && s->sampler_keepalive) anyActive = true;
    Timer_ADC_Sampler.SetEnabled(anyActive);
    if (!anyActive) Fill_Sampler_Preview_Black();
    TabSheet_ADC_Player.SetTabVisible(!anyActive);
}

void TForm1::CheckListBox_Active_SamplersClick() {
    const int row = CheckListBox_Active_Samplers.ItemIndex();
    NetDevice* d = Sampler_Device(row);
    if (!d) return;
    const int slot = SamplerDeviceSlots[row];
    for (int m = 0; m < CheckListBox_Sampler_Monitor.Count(); ++m)
        CheckListBox_Sampler_Monitor.SetChecked(m, m < OutputDeviceCount && SamplerMonitorTargets[m] == slot);
    if (d->sampler_keepalive) {
        CheckListBox_Sampler_Monitor.SetEnabled(true);
    } else {
        for (int m = 0; m < CheckListBox_Sampler_Monitor.Count(); ++m) CheckListBox_Sampler_Monitor.SetItemEnabled(m, false);
        CheckListBox_Sampler_Monitor.SetEnabled(false);
    }
    CheckListBox_Sampler_Monitor.SetItemIndex(-1);
    ADC_Create_Monitor_List();
}

void TForm1::ADC_Create_Monitor_List() {
    const int row = CheckListBox_Active_Samplers.ItemIndex();
    if (!Sampler_Device(row)) return;
    const int slot = SamplerDeviceSlots[row];
    for (int m = 0; m < OutputDeviceCount && m < CheckListBox_Sampler_Monitor.Count(); ++m) {
        const NetDevice* d = Monitor_Device(m);
        const int target = SamplerMonitorTargets[m];
        CheckListBox_Sampler_Monitor.SetItemEnabled(m, d && !d->sampler_keepalive && (target == -1 || target == slot));
    }
}

void TForm1::CheckListBox_Sampler_MonitorClickCheck() {
    const int row = CheckListBox_Active_Samplers.ItemIndex();
    const int m = CheckListBox_Sampler_Monitor.ItemIndex();
    NetDevice* monitor = Monitor_Device(m);
    if (Sampler_Device(row) && monitor) {
        const int slot = SamplerDeviceSlots[row];
        const int monitorSlot = OutputDeviceSlots[m];
        const bool checked = CheckListBox_Sampler_Monitor.Checked(m);
        if (!checked && SamplerMonitorTargets[m] == slot) {
            Send_Device_Control(monitorSlot, Sample_Output_Record(1));
            Send_Device_Control(monitorSlot, Sample_Output_Record(0, 1));
            monitor->stream_mode = MonitorSavedStreamMode[static_cast<size_t>(m)];
            monitor->audio_pacing = 0;
            SamplerMonitorTargets[m] = -1;
        } else if (checked && SamplerMonitorTargets[m] != slot) {
            Send_Device_Control(monitorSlot, Sample_Output_Record(2));
            {
                // The I/O thread reads the send ring: reset it under the ring's lock.
                std::unique_lock<std::timed_mutex> lock(monitor->stream_mutex, std::chrono::milliseconds(5000));
                SampleRing& ring = monitor->sample_send_ring;
                ring.total_sent = ring.total_written.load();
                ring.read_position = ring.ring_start.load();
                ring.write_position = ring.ring_start.load();
            }
            MonitorSavedStreamMode[static_cast<size_t>(m)] = monitor->stream_mode;
            monitor->stream_mode = 2;
            monitor->audio_pacing = 1;
            SamplerMonitorTargets[m] = slot;
        }
    }
    // A sampler whose interface replays another sampler cannot be switched.
    for (int r = 0; r < SamplerDeviceCount; ++r) {
        bool replays = false;
        for (int k = 0; k < OutputDeviceCount; ++k)
            if (OutputDeviceSlots[k] == SamplerDeviceSlots[r] && SamplerMonitorTargets[k] != -1) replays = true;
        CheckListBox_Active_Samplers.SetItemEnabled(r, !replays);
    }
}

bool TForm1::Sample_Receiver_Ready() {
    if (!Sample_Receiver_Running()) Sample_Receiver_Thread();
    if (Sample_Receiver_Running()) return true;
    Error("No samples can be received: UDP port " + std::to_string(Sample_Receiver_Wanted_Port()) +
          " is in use by another program (another copy of this tool?). Close that program and try again.");
    return false;
}

void TForm1::Set_Sampler_List_Colour(int state) {
    CheckListBox_Active_Samplers.SetColor(state == Sampler_Recording ? rt::vbRed : rt::vbYellow);
}

void TForm1::Button_Sampler_RecClick() {
    switch (SamplerState.load()) {
    case Sampler_Idle:
        break;
    case Sampler_Recording:
        // The file trails the stream: let the file thread write everything up to the pause
        // (it does so when it ends while recording), then let it sleep through the pause.
        Stop_Sample_Player_Thread();
        SamplerState = Sampler_Record_Paused;
        Start_Sample_Player_Thread();
        Button_Sampler_Rec.SetCaption("REC");
        Set_Sampler_List_Colour(Sampler_Record_Paused);
        return;
    case Sampler_Record_Paused:
        for (int r = 0; r < SamplerDeviceCount; ++r)
            if (CheckListBox_Active_Samplers.Checked(r)) Drop_Gathered(Sampler_Device(r)->sampler_receive_ring);
        SamplerState = Sampler_Recording;
        Button_Sampler_Rec.SetCaption("|  |");
        Set_Sampler_List_Colour(Sampler_Recording);
        return;
    default: // waiting for the trigger, or the player's states
        return;
    }

    CheckListBox_Sampler_Monitor.SetEnabled(false);
    const std::string show = ComboBox_ADC_Path.Text();
    if (show.empty()) {
        Error("No file for recording selected.");
        return;
    }
    // Written under the name the player loads for the same typed name.
    RecordingShowFile = Sample_Show_File_Path(show);
    int recording = 0;
    for (int r = 0; r < SamplerDeviceCount; ++r)
        if (CheckListBox_Active_Samplers.Checked(r)) ++recording;
    if (recording == 0) {
        Error("No sampling devices selected.");
        return;
    }
    // A recording that nothing can reach would keep only its header.
    if (!Sample_Receiver_Ready()) return;
    bool failed = false;
    int number = 0;
    for (int r = 0; r < SamplerDeviceCount; ++r) {
        RecorderRow& rec = RecorderRows[static_cast<size_t>(r)];
        rec.file.reset();
        rec.write_failed = false;
        rec.failure_reported = false;
        CheckListBox_Active_Samplers.SetItemEnabled(r, false);
        if (!CheckListBox_Active_Samplers.Checked(r)) continue;
        NetDevice* d = Sampler_Device(r);
        SampleRing& ring = d->sampler_receive_ring;
        rec.file_name = Sample_Recording_File_Name(show, ++number, recording);
        rec.slot = SamplerDeviceSlots[r];
        auto file = std::make_unique<SampleRecordingWriter>();
        if (!file->Create(rec.file_name, ring.bytes_per_sample == 9 ? kSampleFormat9 : kSampleFormat6)) {
            failed = true;
            continue;
        }
        rec.file = std::move(file);
        Drop_Gathered(ring);
        ring.first_index = 0;
        ring.first_time_mark = 0;
        ring.samples_received = 0;
        ring.packets_received = 0;
        ring.lost_packets = 0;
    }
    if (failed) {
        for (RecorderRow& rec : RecorderRows) rec.file.reset();
        Error("Couldn't open output files.");
        return;
    }
    for (int m = 0; m < kMaxOutputRows; ++m) RecordedMonitorTargets[static_cast<size_t>(m)] = SamplerMonitorTargets[m];
    Write_ADC_Ini_File(true);
    ComboBox_Sampler_PreviewMode.SetListIndex(1); // "2k low"
    const int state = CheckBox_Sampler_AutoTrig.Checked() ? Sampler_Waiting_Trigger : Sampler_Recording;
    SamplerState = state;
    Button_Sampler_Stop.SetEnabled(true);
    Button_Sampler_Rec.SetCaption("| |");
    Set_Sampler_List_Colour(state);
    TabSheet_ADC_Player.SetTabVisible(false);
    RecordStartTime = Driver_Now_Ms();
    Start_Sample_Player_Thread();
}

void TForm1::Button_Sampler_StopClick() {
    const int state = SamplerState;
    if (state != Sampler_Record_Paused && state != Sampler_Recording && state != Sampler_Waiting_Trigger) return;
    Stop_Sample_Player_Thread();
    SamplerState = Sampler_Idle;
    Button_Sampler_Stop.SetEnabled(false);
    Button_Sampler_Rec.SetCaption("REC");
    CheckListBox_Active_Samplers.SetColor(rt::vbWindowBackground);
    DAC_Show_Needs_Reload = true;
    CheckListBox_Sampler_Monitor.SetEnabled(true);
    CheckListBox_Sampler_MonitorClickCheck();
    Close_Recording_Files();
    // A failure at the close is reported like one while recording.
    Report_Failed_Recordings();
}

void TForm1::Close_Recording_Files() {
    for (RecorderRow& rec : RecorderRows) {
        if (rec.file && !rec.file->Close()) rec.write_failed = true;
        rec.file.reset();
    }
    win::WritePrivateProfileString("Show", "Audio_File", DAC_Audio_Name, vb::NativePath(RecordingShowFile));
}

void TForm1::Timer_ADC_Sampler_Preview() {
    const int state = SamplerState;
    if (state == Sampler_Playing || state == Sampler_Play_Paused) return;
    if (state == Sampler_Recording) Report_Failed_Recordings();
    const int row = CheckListBox_Active_Samplers.ItemIndex();
    NetDevice* d = Sampler_Device(row);
    const SamplerPreviewMode mode = Sampler_Preview_Mode(ComboBox_Sampler_PreviewMode.ListIndex());
    if (!d || mode.samples == 0 || !d->sampler_keepalive || !(d->sampler_receive_ring.started & 1)) {
        Fill_Sampler_Preview_Black();
        return;
    }
    const SampleRing& ring = d->sampler_receive_ring;
    Memo_Sampler.SetText(Sampler_Statistics_Text(ring, Driver_Now_Ms(), RecordStartTime));
    Fill_Sampler_Preview_Black();
    ImagePen pen(Image_Sampler);
    Draw_Sampler_Preview(ring, mode, Image_Sampler.ScaleWidth(), Image_Sampler.ScaleHeight(), pen);
    if (state == Sampler_Recording && CheckListBox_Active_Samplers.Color() != rt::vbRed)
        CheckListBox_Active_Samplers.SetColor(rt::vbRed);
}
