// The sampler show file from the window's state: the active-sampler rows with their
// recording files, the device list with the monitor routing saved at REC or the player's
// stream bindings, the audio file and offset.
#include "nettool/app/Form1.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/SampleReceiver.h"
#include "nettool/workshop/SampleRecording.h"
#include "nettool/workshop/SamplerShowFile.h"

#include <algorithm>

using namespace zellforn;

namespace {

// A slot outside the device table gives a device with empty texts, so the caller can still write
// its row.
SamplerShowDevice Show_Device(int slot) {
    if (slot < 0 || slot >= kDeviceSlots) return {};
    const NetDevice& d = NetDevices[static_cast<size_t>(slot)];
    // The search ends at the field's size, so a text that fills its field without a closing zero
    // is not read past its end.
    auto text = [](const char* field, size_t size) { return std::string(field, std::find(field, field + size, '\0')); };
    return {text(d.id_text, sizeof d.id_text), text(d.ip_text, sizeof d.ip_text),
            text(d.friendly_name, sizeof d.friendly_name)};
}

} // namespace

TForm1::SamplerFilesWiring::SamplerFilesWiring(TForm1& form) {
    form.saveshowfile1.Click = [&form] { form.saveshowfile1Click(); };
}

void TForm1::saveshowfile1Click() { Write_ADC_Ini_File(false); }

// With new_recording the outputs take their sources from the monitor routing kept for the
// recording; otherwise they take the streams now bound to the output rows.
void TForm1::Write_ADC_Ini_File(bool new_recording) {
    SamplerShowContent show;
    show.new_recording = new_recording;
    show.audio_file = DAC_Audio_Name;
    show.audio_offset = SamplePlayer.audio_offset;

    const int samplers = std::min<int>(SamplerDeviceCount, kMaxSamplerRows);
    for (int i = 0; i < samplers; ++i) {
        const RecorderRow& row = RecorderRows[static_cast<size_t>(i)];
        SamplerShowSampler s;
        s.device = Show_Device(SamplerDeviceSlots[i]);
        s.recording = row.file != nullptr;
        s.laser_file = row.file_name;
        show.samplers.push_back(std::move(s));
    }
    const int outputs = std::min<int>(OutputDeviceCount, kMaxOutputRows);
    for (int r = 0; r < outputs; ++r) {
        const int slot = OutputDeviceSlots[r];
        SamplerShowOutput o;
        o.device = Show_Device(slot);
        if (new_recording) {
            const int32_t source = RecordedMonitorTargets[static_cast<size_t>(r)];
            // The saved target is a device slot, but the file wants the sampler's row: with
            // samplers in slots 4 and 7, target 7 gives source 1. A negative target or one that
            // matches no sampler leaves the default source.
            for (int i = 0; i < samplers && source >= 0; ++i)
                if (SamplerDeviceSlots[i] == source) {
                    o.source = i;
                    break;
                }
        } else {
            o.source = OutputRows[static_cast<size_t>(r)].stream;
        }
        // An output without a valid slot keeps the default projector values but is still added, so
        // later outputs keep their row numbers.
        if (slot >= 0 && slot < kDeviceSlots) {
            const ProjectorParameters& p = NetDevices[static_cast<size_t>(slot)].ProjectorParameters;
            o.swap_xy = p.show_swap_xy;
            o.size_x = p.show_size_x;
            o.size_y = p.show_size_y;
        }
        show.outputs.push_back(std::move(o));
    }

    // A show file that cannot be written stays as it was; nothing is reported.
    const SamplerShowWritten written = Write_Sampler_Show_File(Sample_Show_File_Path(ComboBox_ADC_Path.Text()), show);
    // Only a new recording replaces the stream numbers. They are cleared first, so rows beyond
    // those returned by the writer hold 0 and not a number from an earlier recording.
    if (new_recording) {
        SamplerStreamNumbers.fill(0);
        for (size_t i = 0; i < written.stream_numbers.size() && i < SamplerStreamNumbers.size(); ++i)
            SamplerStreamNumbers[i] = written.stream_numbers[i];
        RecordedStreamCount = written.streams;
    }
}
