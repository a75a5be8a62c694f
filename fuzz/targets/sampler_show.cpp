// The sampler show file (.ini) as the Sampler page's player loads it (Form1.Load_DAC_Show):
// audio, counts, streams with their recording files, projectors bound to the interfaces of
// the device list. Beside the show lie two recordings and an audio file the show may name.
// Whatever the bytes, a show holds at most 16 streams and every one is listed, each stream
// whose file does not open is reported once, every interface plays no stream or one of the
// show's, the audio offset stays within its bounds (0 without audio); a show loaded and saved
// ("save showfile") loads to the same streams and bindings and saves the same bytes again.
#include "FuzzSupport.h"

#include "nettool/app/Form1.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/SampleReceiver.h"
#include "nettool/workshop/SampleRecording.h"
#include "nettool/workshop/ShowAudio.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Harness.h"
#include "platform/win/ProfileFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

constexpr int kInterfaces = 3;

// Every box is answered OK and counted.
class Boxes : public rt::MessageBoxOnlyProvider {
public:
    int shown = 0;
    int MsgBox(const rt::MsgBoxRequest&) override {
        ++shown;
        return rt::vbOK;
    }
};

// An audio device that opens every existing file as a minute of sound.
class Audio final : public ShowAudio {
public:
    void Close() override {}
    bool Open(const std::string& path) override {
        std::error_code error; // a name the file system refuses (too long) opens nothing
        return std::filesystem::is_regular_file(path, error);
    }
    void Set_Time_Format_Milliseconds() override {}
    std::optional<int64_t> Status_Length() override { return 60000; }
    std::optional<int64_t> Status_Position() override { return 0; }
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    void Seek_To_Start() override {}
    void Seek_To(int64_t) override {}
    void Set_Volume(int) override {}
};

struct Setup {
    Setup() {
        folder = fuzz::ScratchPath("show") + "/";
        std::filesystem::create_directories(folder);
        harness = std::make_unique<rt::Harness>(10'000);
        rt::Dialogs::SetProvider(&boxes);
        Use_Tivra_Audio(&audio);
        // Two recordings of the recorder's own writer (1 s and 2 s of six-byte samples) and an
        // audio file the show can name.
        for (const auto& [name, ms] : {std::pair{"a.lsd", 1}, std::pair{"b.lsd", 2}}) {
            SampleRecordingWriter w;
            fuzz::Require(w.Create(folder + name, Sample_Format_Of(6)), "a recording can be written");
            std::vector<uint8_t> samples(static_cast<size_t>(ms) * 100 * 6, 0x40);
            w.Write(samples.data(), samples.size());
            w.Close();
        }
        fuzz::WriteFile(folder + "music.wav", "RIFF");
        // The window loads (its start-up looks for interfaces on this machine only) with the
        // show's name set before the player's page is shown, so setting it loads nothing.
        ::setenv("ZELLFORN_DISCOVERY_TARGETS", "127.0.0.2", 1);
        form.ComboBox_ADC_Path.SetText(folder + "show.ini");
        form.PageControl_ADC_RecPlay.SetActivePage(form.TabSheet_ADC_Player);
        // Then the device list: three interfaces, by ID and by name.
        Init_Driver_Records();
        const char* names[kInterfaces] = {"Left", "Right", ""};
        for (int s = 0; s < kInterfaces; ++s) {
            NetDevice& d = NetDevices[static_cast<size_t>(s)];
            std::snprintf(d.id_text, sizeof d.id_text, "%08X:00000001:00000002", 0x11111111u * static_cast<unsigned>(s + 1));
            std::snprintf(d.friendly_name, sizeof d.friendly_name, "%s", names[s]);
            std::snprintf(d.ip_text, sizeof d.ip_text, "127.0.0.%d", s + 2);
            OutputDeviceSlots[s] = s;
        }
        OutputDeviceCount = kInterfaces;
    }
    std::string folder;
    std::unique_ptr<rt::Harness> harness;
    Boxes boxes;
    Audio audio;
    TForm1& form = Form1;
};

struct Loaded {
    std::vector<std::string> listed;
    std::vector<int> rows;
    int64_t offset = 0;
    bool operator==(const Loaded&) const = default;
};

Loaded Load(Setup& s) {
    win::ClearProfileCache();
    s.boxes.shown = 0;
    s.form.Load_DAC_Show();
    Loaded l;
    for (int i = 0; i < s.form.CheckListBox_SampleStreams.Count(); ++i)
        l.listed.push_back(s.form.CheckListBox_SampleStreams.Item(i));
    for (int r = 0; r < OutputRowCount; ++r) l.rows.push_back(OutputRows[static_cast<size_t>(r)].stream);
    l.offset = SamplePlayer.audio_offset;
    return l;
}

// What a load gave, as bytes: each listed name with its length, the rows, the offset.
std::string Bytes(const Loaded& l) {
    std::string b;
    const auto add = [&b](const void* p, std::size_t n) { b.append(static_cast<const char*>(p), n); };
    const std::size_t names = l.listed.size(), rows = l.rows.size();
    add(&names, sizeof names);
    for (const std::string& n : l.listed) {
        const std::size_t len = n.size();
        add(&len, sizeof len);
        b += n;
    }
    add(&rows, sizeof rows);
    add(l.rows.data(), rows * sizeof(int));
    add(&l.offset, sizeof l.offset);
    return b;
}

std::string Save(Setup& s, const std::string& path) {
    s.form.Write_ADC_Ini_File(false);
    fuzz::Settle(path);
    return fuzz::ReadFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string path = setup.folder + "show.ini";
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    Loaded first;
    {
        fuzz::AllocationScope scope;
        first = Load(setup);
        fuzz::RequireProportional(scope, size, 2u << 20, 64, "a show's loading stays proportional to its size");
    }
    const int streams = static_cast<int>(SampleStreams.size());
    fuzz::Require(streams <= kMaxSampleStreams, "a show holds at most 16 streams");
    fuzz::Require(static_cast<int>(first.listed.size()) == streams, "every stream is listed");
    int unopened = 0;
    for (const SampleStream& st : SampleStreams) unopened += st.file == nullptr;
    fuzz::Require(setup.boxes.shown == unopened, "each stream whose file does not open is reported once");
    fuzz::Require(OutputRowCount == kInterfaces, "every interface has its row");
    for (int row : first.rows) fuzz::Require(row >= -1 && row < streams, "an interface plays no stream or one of the show's");
    fuzz::Require(first.offset >= -100000 && first.offset <= 100000, "the audio offset stays within its bounds");
    if (SamplePlayer.audio_length == 0) fuzz::Require(first.offset == 0, "without audio the offset is 0");

    // Saved, loaded, saved: the same streams and bindings, the same bytes. Once for each
    // saved file and first load: loading the same bytes gives the same streams and the same
    // save again (most inputs name nothing and save the same empty show).
    const std::string once = Save(setup, path);
    static fuzz::CheckedStates checked;
    const std::string state = Bytes(first) + once;
    if (!checked.Contains(state)) {
        const Loaded again = Load(setup);
        fuzz::Require(again == first, "a show saved loads to the same streams, bindings and offset");
        fuzz::Require(Save(setup, path) == once, "a show loaded and saved saves the same bytes");
        checked.Add(state);
    }
    // What the next load does first (it closes the streams, empties the list and starts from
    // an empty settings cache), done now, and the history of message boxes shown (kept for
    // tests, it grows by each box) emptied: the input ends holding no blocks of its own, so
    // libFuzzer has no reason to run it again and scan the heap for a leak.
    Close_Sample_Streams();
    setup.form.CheckListBox_SampleStreams.Clear();
    win::ClearProfileCache();
    rt::Dialogs::ResetResponder();
    return 0;
}
