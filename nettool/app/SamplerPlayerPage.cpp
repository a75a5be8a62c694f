// The Sampler page's Player sub-page: loading a sample show, binding its streams to the
// output interfaces, the transport buttons and the sampler timer's player display; the
// main page control's tab changes and the window's closing.
#include "nettool/app/Form1.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ArtNetPlayer.h"
#include "nettool/workshop/FrameStore.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/SampleRecording.h"
#include "nettool/workshop/ShowAudio.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Paths.h"
#include "platform/win/DisplayPower.h"
#include "platform/win/ProfileFile.h"
#include "platform/win/Shell.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace zellforn;

// How the external editor opens a show file (tests replace it).
std::function<bool(const std::string&)> OpenShowFileExternally = [](const std::string& path) {
    return win::OpenDocument(vb::NativePath(path));
};

namespace {

// Limit for the Audio_File value alone; the other text keys of a show are read with kKeyChars.
constexpr size_t kAudioKeyChars = 256;
constexpr size_t kKeyChars = 1024;

// Writes through a 512-byte buffer, so longer text is cut to 511 characters instead of
// overrunning. The values must match the format's types exactly: 64-bit times are cast to int
// first and strings are passed as c_str().
std::string Format(const char* format, auto... values) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, values...);
    return buf;
}

// Bounded by the field's size, because a name that fills its whole array has no terminating zero
// to stop at.
std::string Text_Of(const char* chars, size_t capacity) { return std::string(chars, strnlen(chars, capacity)); }

// Two full passes, so an ID match in the last row still beats a name match in the first. The name
// is tried when the ID is empty or matches no row, and of several rows with the same name the
// first wins. Returns -1 for no match; a row it returns has a valid slot.
int Row_Of_Device(const std::string& id, const std::string& name) {
    if (!id.empty())
        for (int row = 0; row < OutputRowCount; ++row) {
            const int32_t slot = OutputRows[static_cast<size_t>(row)].slot;
            if (slot >= 0 && Text_Of(NetDevices[slot].id_text, sizeof NetDevices[slot].id_text) == id) return row;
        }
    if (!name.empty())
        for (int row = 0; row < OutputRowCount; ++row) {
            const int32_t slot = OutputRows[static_cast<size_t>(row)].slot;
            if (slot >= 0 && Text_Of(NetDevices[slot].friendly_name, sizeof NetDevices[slot].friendly_name) == name)
                return row;
        }
    return -1;
}

// Accepts a decimal comma and ignores what follows the number: "0,75" gives 0.75 and "1.5x" gives
// 1.5, while "x" gives the fallback. This holds while the C locale's decimal sign is a dot.
double Leading_Double(const std::string& text, double fallback) {
    if (text.empty()) return fallback;
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', '.');
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return end == t.c_str() ? fallback : v;
}

// The time "m:ss.t" of a number of ms.
std::string Clock_Text(int64_t ms) {
    if (ms < 0) ms = 0;
    // Cuts rather than rounds: 83450 ms gives 1 minute, 83 % 60 = 23 seconds and 834 % 10 = 4
    // tenths, so "1:23.4".
    return Format("%i:%02i.%i", static_cast<int>(ms / 60000), static_cast<int>(ms / 1000 % 60),
                  static_cast<int>(ms / 100 % 10));
}

// The player's "position / time left" of a show of `e` ms at `t`: the clock runs on until the
// timer sees the end, so the position shown stops at the show's length.
std::string Time_Label(int64_t t, int64_t e) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With t = 65000 and e = 60000 the label reads "1:00.0 / 0:00.0".
    const int64_t position = std::clamp<int64_t>(t, 0, std::max<int64_t>(e, 0));
    return Clock_Text(position) + " / " + Clock_Text(e - position);
}

// The output rows follow the device list the start-up made.
void Take_Output_Rows() {
    // Also unbinds every row from its stream, so a loaded show loses its outputs until
    // Load_DAC_Show or a click in the device list binds them again.
    OutputRowCount = std::min<int>(OutputDeviceCount, kMaxOutputRows);
    for (int row = 0; row < kMaxOutputRows; ++row) {
        OutputRows[static_cast<size_t>(row)].slot = row < OutputRowCount ? OutputDeviceSlots[row] : -1;
        OutputRows[static_cast<size_t>(row)].stream = -1;
    }
}

// Set while code changes the show name, so its change loads nothing.
bool PathMuted = false;

// The mute covers a change handler that runs inside SetText. Callers that do want the show loaded
// call Load_DAC_Show themselves.
void Set_Path(rt::ComboBox& box, const std::string& text) {
    PathMuted = true;
    box.SetText(text);
    PathMuted = false;
}

} // namespace

void TForm1::Wire_Sampler_Player_Page() {
    Button_SamplerShowFile.Click = [this] { Button_SamplerShowFileClick(); };
    ComboBox_ADC_Path.OnChange = [this] { ComboBox_ADC_PathChange(); }; // chosen from the list
    ComboBox_ADC_Path.Change = [this] { ComboBox_ADC_PathChange(); };   // typed or set
    Button_DAC_Audio_File.Click = [this] { Button_DAC_Audio_FileClick(); };
    Edit_DAC_Audio_File.Change = [this] { Edit_DAC_Audio_FileChange(); };
    Button_Sampleplayer_Play.Click = [this] { Button_Sampleplayer_PlayClick(); };
    Button_Sampleplayer_Stop.Click = [this] { Button_Sampleplayer_StopClick(); };
    TrackBar_DAC_Player_Volume.OnChange = [this] { TrackBar_DAC_Player_VolumeChange(); };
    TrackBar_DAC_Pause_Len.OnChange = [this] { TrackBar_DAC_Pause_LenChange(); };
    TrackBar_DAC_Player_Offset.OnChange = [this] { TrackBar_DAC_Player_OffsetChange(); };
    Label_DAC_Offset.Click = [this] { Label_DAC_OffsetClick(); };
    TrackBar_DAC_Player_Position.OnChange = [this] { TrackBar_DAC_Player_PositionChange(); };
    CheckListBox_SampleStreams.OnClick = [this] { CheckListBox_SampleStreamsClick(); };
    CheckListBox_OutputDevices.OnClickCheck = [this] { CheckListBox_OutputDevicesClickCheck(); };
    PageControl_ADC_RecPlay.OnChanging = [this](bool& allow) { PageControl_ADC_RecPlayChanging(allow); };
    PageControl_ADC_RecPlay.OnChange = [this] { PageControl_ADC_RecPlayChange(); };
    PageControl.OnChanging = [this](bool& allow) { PageControlChanging(allow); };
    PageControl.OnChange = [this] { PageControlChange(); };
    ReloadShow1.Click = [this] { ReloadShow1Click(); };
    externaleditor1.Click = [this] { externaleditor1Click(); };
    Button12.Click = [this] { Button12Click(); };
    // One timer serves both sub-pages: its handler runs the recorder's preview first and goes on
    // to the player's display only while a show plays or is paused.
    Timer_ADC_Sampler.OnTimer = [this] { Timer_ADC_SamplerTimer(); };
}

// ---- Show list and loading ----

void TForm1::DAC_Fill_Show_ComboBox() {
    // Only on a changed device count, because taking the rows again would drop the stream bindings
    // of a loaded show.
    if (OutputRowCount != std::min<int>(OutputDeviceCount, kMaxOutputRows)) Take_Output_Rows();
    if (ShowFolder.empty()) return;
    const std::string text = ComboBox_ADC_Path.Text();
    try {
        // Dir with a pattern starts the search and Dir without one continues it until the name is
        // empty. Each file adds one list item and one entry in ShowNames, so a refill has to clear
        // both first or the shows appear twice.
        for (std::string name = vb::Dir(ShowFolder + "*.ini"); !name.empty(); name = vb::Dir()) {
            ComboBox_ADC_Path.AddItem(ShowFolder + name);
            const auto dot = name.rfind('.');
            ShowNames.push_back(dot == std::string::npos ? name : name.substr(0, dot));
        }
    } catch (const vb::VbError&) {
        // An unreadable folder lists nothing.
    }
    // Puts back the text if filling the list changed it, muted so that listing files never starts
    // a load.
    if (ComboBox_ADC_Path.Text() != text) Set_Path(ComboBox_ADC_Path, text);
}

void TForm1::DAC_Player_Load_Audio_File(const std::string& path) {
    // Cleared before any return, so a missing or unreadable file leaves length 0, which Play and
    // the offset in Load_DAC_Show take as a show without sound.
    SamplePlayer.audio_length = 0;
    SamplePlayer.audio_open_path.clear();
    if (path.empty()) {
        Edit_DAC_Audio_File.SetBackColor(rt::vbYellow);
        return;
    }
    ShowAudio& audio = Tivra_Audio();
    audio.Close();
    if (!audio.Open(vb::NativePath(path))) {
        Edit_DAC_Audio_File.SetBackColor(rt::vbRed);
        return;
    }
    SamplePlayer.audio_open_path = vb::NativePath(path);
    // Must come before the length is read, since show times are in milliseconds. If the length
    // cannot be read it counts as 0.
    audio.Set_Time_Format_Milliseconds();
    SamplePlayer.audio_length = audio.Status_Length().value_or(0);
    audio.Set_Volume(TrackBar_Player_Volume.Position());
    Edit_DAC_Audio_File.SetBackColor(rt::vbGreen);
}

void TForm1::Load_DAC_Show() {
    // 1. The previous show ends.
    if (SamplerState == Sampler_Playing || SamplerState == Sampler_Play_Paused) Stop_Sample_Show();
    // After the stop above, so the player thread has ended before the streams are closed.
    Close_Sample_Streams();
    DAC_Audio_Name.clear();
    // Zero means that nothing is loaded: if the load ends early at an empty path, Play finds 0 and
    // does nothing.
    SamplePlayer.show_end = 0;
    SamplePlayer.audio_offset = 0;
    Label42.SetCaption(Time_Label(0, 0));
    Take_Output_Rows();

    // 2. The show file.
    const std::string path = Sample_Show_File_Path(ComboBox_ADC_Path.Text());
    if (path.empty()) return;
    CheckListBox_SampleStreams.Clear();
    const win::ProfileReader show(vb::NativePath(path)); // read once for all its keys
    auto key = [&](const std::string& section, const char* name, size_t chars = kKeyChars) {
        return show.String(section, name, "", chars);
    };
    auto number = [&](const std::string& section, const char* name, int fallback) {
        return show.Int(section, name, fallback);
    };

    // 3. Audio.
    // A name cut to its length can end in blanks or in quotes that the next read of the saved
    // show would strip: it is taken as that read will give it, so a saved show loads the same.
    DAC_Audio_Name = win::ProfileValueAsRead(key("Show", "Audio_File", kAudioKeyChars));
    // Only this copy becomes absolute. DAC_Audio_Name keeps the name as the show gives it, for the
    // edit field and for Close_Recording_Files, which writes it to the recorded show.
    std::string audio = DAC_Audio_Name;
    if (!audio.empty()) Make_Path_Absolute(audio, path);
    DAC_Player_Load_Audio_File(audio);
    int offset = 0;
    // An offset counts only with sound; otherwise it is 0. The limits are 100 seconds either way.
    if (SamplePlayer.audio_length > 0) offset = std::clamp(number("Show", "Audio_Offset", 0), -100000, 100000);
    SamplePlayer.audio_offset = offset;

    // 4. Counts: a show holds at most 16 streams and 16 projectors.
    const int streams = std::clamp(number("Show", "Number_Of_Streams", 0), 0, kMaxSampleStreams);
    const int projectors = std::clamp(number("Show", "Number_Of_Projectors", 0), 0, kMaxSampleProjectors);

    // 5. Streams.
    int64_t longest = 0;
    SampleStreams.resize(static_cast<size_t>(streams));
    for (int i = 0; i < streams; ++i) {
        // Sections count from 1 with two digits: index 0 reads Stream_01 and index 15 reads
        // Stream_16.
        const std::string section = Format("Stream_%02d", i + 1);
        SampleStream& s = SampleStreams[static_cast<size_t>(i)];
        s.device_ip = key(section, "Device_IP");
        s.device_id = key(section, "Device_ID");
        s.friendly_name = key(section, "Device_Friendly_Name");
        // Mixing strings with the literal yields a temporary string, which the reference keeps
        // alive until the end of the loop body. A stream with neither ID nor IP is listed like
        // "2:Left@?".
        const std::string& source = !s.device_id.empty() ? s.device_id : !s.device_ip.empty() ? s.device_ip : "?";
        CheckListBox_SampleStreams.Add(Format("%i:%s@%s", i + 1, s.friendly_name.c_str(), source.c_str()));
        s.laser_file = key(section, "Laser_File");
        Make_Path_Absolute(s.laser_file, path);
        // A stream that fails to open is reported but keeps its place in the list, so the
        // projectors' stream numbers still fit. It adds nothing to the show's length.
        switch (Open_Stream_File(s)) {
        case Stream_Open_Result::Cannot_Open:
            rt::MsgBox(Frame_File_Message(kCannotOpenFrameFile, s.laser_file), rt::vbOKOnly, "Error");
            break;
        case Stream_Open_Result::Unknown_Format:
            rt::MsgBox(Frame_File_Message(kUnknownFrameFileFormat, s.laser_file), rt::vbOKOnly, "Error");
            break;
        case Stream_Open_Result::Opened:
            longest = std::max(longest, s.length_ms);
            break;
        }
    }

    // 6. Windows.
    const SampleShowWindows w = Compute_Sample_Show_Windows(longest, SamplePlayer.audio_length, offset);
    SamplePlayer.show_end = w.show_end;
    SamplePlayer.audio_start = w.audio_start;
    SamplePlayer.audio_end = w.audio_end;
    SamplePlayer.laser_start = w.laser_start;
    SamplePlayer.laser_end = w.laser_end;
    Label42.SetCaption(Time_Label(0, w.show_end));

    // 7. Projectors: a stream to each interface named by ID, else by name.
    for (int i = 0; i < projectors; ++i) {
        const std::string section = Format("Projector_%02d", i + 1);
        // Counts from 1, so a missing key gives 0 and the projector is skipped. With 4 streams,
        // source 3 binds index 2 and source 5 is skipped.
        const int source = number(section, "Source_Stream", 0);
        if (source < 1 || source > streams) continue;
        const int row = Row_Of_Device(key(section, "Device_ID"), key(section, "Device_Friendly_Name"));
        if (row < 0) continue;
        // If two projector sections name the same interface, the later one wins.
        OutputRows[static_cast<size_t>(row)].stream = source - 1;
        ProjectorParameters& p = NetDevices[OutputRows[static_cast<size_t>(row)].slot].ProjectorParameters;
        p.show_swap_xy = number(section, "geo_swap_xy", 0);
        // Read as text because the size may have a fraction; a missing or unreadable size leaves
        // the scale at 1.0.
        p.show_size_x = Leading_Double(key(section, "geo_size_x"), 1.0);
        p.show_size_y = Leading_Double(key(section, "geo_size_y"), 1.0);
    }

    // 8. The page shows the show.
    CheckListBox_SampleStreams.SetItemIndex(streams > 0 ? 0 : -1);
    Edit_DAC_Audio_File.SetText(DAC_Audio_Name);
    DAC_Offset_Muted = true; // the trackbar shows the show's offset in steps of 50; it keeps it exact
    // The division drops the remainder: an offset of 1230 puts the bar at 24, and an unmuted
    // handler would write back 24 * 50 = 1200.
    TrackBar_DAC_Player_Offset.SetPosition(offset / 50);
    DAC_Offset_Muted = false;
    Label_DAC_Offset.SetCaption(Format("Audio Offset:%ims", offset));
    Button_Sampleplayer_Play.SetEnabled(true);
    CheckListBox_SampleStreamsClick();
}

// ---- Handlers ----

void TForm1::Button_SamplerShowFileClick() {
    const bool player = PageControl_ADC_RecPlay.ActivePage() == &TabSheet_ADC_Player;
    rt::FileDialogRequest r;
    r.kind = player ? rt::FileDialogRequest::Kind::Open : rt::FileDialogRequest::Kind::Save;
    r.title = player ? "Select name of sampler show file to be loaded" : "Select name of sample show file to be stored";
    r.defaultExt = "ini";
    r.filters = {{"Laser Sample Show", "*.ini"}};
    const auto chosen = rt::detail::ShowFileDialog(r);
    if (!chosen || chosen->fileName.empty()) return;
    std::string name = chosen->fileName;
    const auto slash = name.find_last_of("/\\");
    // The dot is looked for only behind the last separator, so one in a folder name does not
    // count: "shows.old/demo" becomes "shows.old/demo.ini".
    if (slash == std::string::npos || name.find('.', slash) == std::string::npos) name += ".ini";
    Set_Path(ComboBox_ADC_Path, name);
    ShowFolder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    ComboBox_ADC_Path.Clear();
    ShowNames.clear();
    DAC_Fill_Show_ComboBox();
    // Set once more so the chosen name stands whatever the refill did to the text. As this is
    // muted, the player's load follows explicitly, and the recorder just keeps the name.
    Set_Path(ComboBox_ADC_Path, name);
    if (player) Load_DAC_Show();
}

void TForm1::ComboBox_ADC_PathChange() {
    if (PathMuted) return;
    // The recorder names its show file here too; only the player loads it.
    if (PageControl_ADC_RecPlay.ActivePage() != &TabSheet_ADC_Player) return;
    Load_DAC_Show();
    // Loading has stopped any running show, so Play starts afresh instead of pausing. If nothing
    // could be loaded, show_end is 0 and Play returns.
    if (CheckBox_ADC_AutoPlay.Value() == rt::vbChecked) Button_Sampleplayer_PlayClick();
}

void TForm1::Button_DAC_Audio_FileClick() {
    rt::FileDialogRequest r;
    r.kind = rt::FileDialogRequest::Kind::Open;
    r.title = "Choose audio file";
    r.filters = {{"Audio (*.mp3;*.wav)", "*.mp3;*.wav"}};
    const auto chosen = rt::detail::ShowFileDialog(r);
    if (!chosen || chosen->fileName.empty()) return;
    // Takes only the name, without opening the file. A later Load_DAC_Show replaces it with the
    // Audio_File of the show it reads.
    DAC_Audio_Name = chosen->fileName;
    Edit_DAC_Audio_File.SetText(DAC_Audio_Name);
    Edit_DAC_Audio_File.SetBackColor(rt::vbGreen);
}

void TForm1::Edit_DAC_Audio_FileChange() { DAC_Audio_Name = Edit_DAC_Audio_File.Text(); }

void TForm1::TrackBar_DAC_Player_VolumeChange() {
    const int position = TrackBar_DAC_Player_Volume.Position();
    // Left in the shared player state instead of being sent to the audio device here. The bar
    // counts in tenths of a percent: 750 shows as 75%.
    SamplePlayer.volume_to_apply = position;
    Label_DAC_Volume.SetCaption(Format("Volume: %i%%", position / 10));
}

void TForm1::TrackBar_DAC_Pause_LenChange() { SamplePlayer.pause_length = TrackBar_DAC_Pause_Len.Position() * 1000; }

void TForm1::TrackBar_DAC_Player_OffsetChange() {
    if (DAC_Offset_Muted) return;
    // Steps of 50 ms: position -3 gives -150, shown as "-0.150s".
    SamplePlayer.audio_offset = TrackBar_DAC_Player_Offset.Position() * 50;
    Label_DAC_Offset.SetCaption(Format("Audio Offset: %5.3fs", SamplePlayer.audio_offset / 1000.0));
}

void TForm1::Label_DAC_OffsetClick() { TrackBar_DAC_Player_Offset.SetFocus(); }

void TForm1::TrackBar_DAC_Player_PositionChange() {
    // The timer and Stop_Sample_Show move the bar too; without the mute each of their moves would
    // become a seek.
    if (DAC_Position_Muted) return;
    // The bar counts thousandths of the show: position 250 of 80000 ms seeks to 20000. The target
    // is set before the request that announces it.
    SamplePlayer.seek_target = TrackBar_DAC_Player_Position.Position() * SamplePlayer.show_end / 1000;
    SamplePlayer.seek_request = Seek_Position;
}

void TForm1::CheckListBox_SampleStreamsClick() {
    const int selected = CheckListBox_SampleStreams.ItemIndex();
    for (int row = 0; row < OutputRowCount && row < CheckListBox_OutputDevices.Count(); ++row) {
        const int stream = OutputRows[static_cast<size_t>(row)].stream;
        // The test for a selection is needed because a free row holds -1, which would equal
        // "nothing selected". With stream 0 selected, rows bound to 0, 1 and -1 become checked,
        // greyed out, and unchecked but available, so an interface carries one stream at a time.
        const bool plays = selected >= 0 && stream == selected;
        CheckListBox_OutputDevices.SetChecked(row, plays);
        CheckListBox_OutputDevices.SetItemEnabled(row, plays || stream < 0);
    }
}

void TForm1::CheckListBox_OutputDevicesClickCheck() {
    const int stream = CheckListBox_SampleStreams.ItemIndex();
    const int row = CheckListBox_OutputDevices.ItemIndex();
    if (stream < 0 || row < 0 || row >= OutputRowCount) return;
    if (CheckListBox_OutputDevices.Checked(row)) {
        // The binding is in place before the output starts and, in the other branch, is removed
        // only after the output has stopped.
        OutputRows[static_cast<size_t>(row)].stream = stream;
        Start_Sample_Output(row);
    } else {
        Stop_Sample_Output(row);
        OutputRows[static_cast<size_t>(row)].stream = -1;
    }
}

void TForm1::PageControl_ADC_RecPlayChanging(bool&) {
    if (rt::TabSheet* old = PageControl_ADC_RecPlay.ActivePage()) old->SetFontBold(false);
}

void TForm1::PageControl_ADC_RecPlayChange() {
    rt::TabSheet* page = PageControl_ADC_RecPlay.ActivePage();
    if (page) page->SetFontBold(true);
    if (page == &TabSheet_ADC_Player) {
        Button_SamplerShowFile.SetPopupMenu(&PopupMenu_File_IO);
        // Set when the recorder page closes the streams and when a recording stops, so coming back
        // reopens the show and picks up newly recorded files.
        if (DAC_Show_Needs_Reload) {
            DAC_Show_Needs_Reload = false;
            Load_DAC_Show();
        }
    } else if (page == &TabSheet_ADC_Recorder) {
        Button_SamplerShowFile.SetPopupMenu(nullptr);
        if (SamplerState == Sampler_Playing || SamplerState == Sampler_Play_Paused) Stop_Sample_Show();
        Close_Sample_Streams();
        DAC_Show_Needs_Reload = true;
    }
}

void TForm1::PageControlChanging(bool&) {
    rt::TabSheet* old = PageControl.ActivePage();
    if (!old) return;
    old->SetFontBold(false);
    // Runs while the old page is still active. It pairs with EnterSetupMode in PageControlChange;
    // a negative index means no device is selected.
    if (old == &TabSheet_SetupMode && SelectedDeviceIndex >= 0) LeaveSetupMode(SelectedDeviceIndex);
}

void TForm1::PageControlChange() {
    rt::TabSheet* page = PageControl.ActivePage();
    if (!page) return;
    page->SetFontBold(true);
    if (page == &TabSheet_SetupMode && SelectedDeviceIndex >= 0) EnterSetupMode(SelectedDeviceIndex);
}

void TForm1::ReloadShow1Click() { Load_DAC_Show(); }

void TForm1::externaleditor1Click() {
    const std::string path = ComboBox_ADC_Path.Text();
    if (!path.empty()) OpenShowFileExternally(path);
}

void TForm1::Button12Click() {
    int32_t slot = 0;
    if (!Chosen_Device(&slot)) return;
    ControlRecord r;
    r.set_values[0] = 513;
    r.set_values[1] = 513;
    r.actions[2] = 14;
    Send_Device_Control(slot, r);
}

// ---- Transport ----

void TForm1::Button_Sampleplayer_PlayClick() {
    // One button starts, pauses and resumes. Only a start from idle prepares outputs, audio and
    // thread; pause and resume just switch the state.
    switch (SamplerState.load()) {
    case Sampler_Idle: {
        if (SamplePlayer.show_end == 0) return;
        for (int row = 0; row < OutputRowCount; ++row) Start_Sample_Output(row);
        SamplePlayer.show_time = 0;
        SamplePlayer.audio_position = 0;
        SamplePlayer.laser_position = 0;
        // Called directly to turn the bar's present position into a seek, so a bar moved before
        // Play sets the starting point. Stop_Sample_Show puts the bar at 0, so a loop starts from
        // the beginning.
        TrackBar_DAC_Player_PositionChange();
        SamplePlayer.volume_to_apply = TrackBar_DAC_Player_Volume.Position();
        SamplePlayer.audio_state = Audio_Not_Opened;
        if (SamplePlayer.audio_length > 0) {
            // The show player may have taken the shared device since the show was loaded.
            Tivra_Audio().Close();
            Tivra_Audio().Open(SamplePlayer.audio_open_path);
        }
        // Set before the thread starts, so that it does not find the idle state.
        SamplerState = Sampler_Playing;
        Start_Sample_Player_Thread();
        Button_Sampleplayer_Stop.SetEnabled(true);
        // Player and recorder share SamplerState and the worker thread, so the recorder page is
        // out of reach while a show plays.
        TabSheet_ADC_Recorder.SetTabVisible(false);
        Timer_ADC_Sampler.SetEnabled(true);
        Button_Sampleplayer_Play.SetCaption("| |");
        if (CheckBox_DAC_Blackout.Value() == rt::vbChecked) {
            // The pointer's place is kept so that the timer can light the screen again once the
            // mouse moves away from it.
            if (const auto at = win::CurrentDisplayPower().Pointer()) {
                MonitorMouseX = at->first;
                MonitorMouseY = at->second;
            }
            Set_Monitor_Power(1);
        }
        break;
    }
    case Sampler_Playing:
        SamplerState = Sampler_Play_Paused;
        Button_Sampleplayer_Play.SetCaption("PLAY");
        break;
    case Sampler_Play_Paused:
        SamplerState = Sampler_Playing;
        Button_Sampleplayer_Play.SetCaption("| |");
        break;
    default:
        break; // the recorder has the thread
    }
}

void TForm1::Button_Sampleplayer_StopClick() {
    if (SamplerState != Sampler_Playing) return;
    Stop_Sample_Show();
}

void TForm1::Stop_Sample_Show() {
    // In idle and recording states this does nothing, so FormClose can call it without checking
    // and a recording is left alone.
    if (SamplerState != Sampler_Playing && SamplerState != Sampler_Play_Paused) return;
    Timer_ADC_Sampler.SetEnabled(false);
    // Timer and thread end before the state turns idle and the outputs stop, so neither works on a
    // show being taken down.
    Stop_Sample_Player_Thread();
    SamplerState = Sampler_Idle;
    for (int row = 0; row < OutputRowCount; ++row) Stop_Sample_Output(row);
    DAC_Position_Muted = true;
    TrackBar_DAC_Player_Position.SetPosition(0);
    DAC_Position_Muted = false;
    // Back at the start, as the position bar.
    Label42.SetCaption(Time_Label(0, SamplePlayer.show_end));
    Button_Sampleplayer_Play.SetEnabled(true);
    Button_Sampleplayer_Stop.SetEnabled(false);
    // The recorder page returns only if there is a sampler to record from.
    TabSheet_ADC_Recorder.SetTabVisible(SamplerDeviceCount != 0);
    Button_Sampleplayer_Play.SetCaption("PLAY");
    Edit_DAC_Audio_File.SetBackColor(rt::vbWindowBackground);
}

void TForm1::Set_Monitor_Power(int state) {
    win::DisplayPower& power = win::CurrentDisplayPower();
    if (state == 1) {
        power.Set(win::MonitorPower::LowPower);
        power.Set(win::MonitorPower::Off);
    } else {
        power.Set(win::MonitorPower::On);
    }
    // Remembered so that the timer watches the mouse only while the screen is dark.
    MonitorPower = state;
}

void TForm1::Timer_ADC_SamplerTimer() {
    // The recorder's preview and statistics.
    Timer_ADC_Sampler_Preview();

    // The player's display.
    const int state = SamplerState;
    if (state != Sampler_Playing && state != Sampler_Play_Paused) return;
    const SamplePlayerState& P = SamplePlayer;
    // Read once, so that the bar, the label and the end test below use the same time while the
    // player thread moves on.
    const int64_t t = P.show_time, e = P.show_end;
    DAC_Position_Muted = true;
    // An empty show would divide by zero. 20000 of 80000 ms gives 250, and the end is held at 999.
    if (e > 0) TrackBar_DAC_Player_Position.SetPosition(static_cast<int>(std::clamp<int64_t>(t * 1000 / e, 0, 999)));
    DAC_Position_Muted = false;
    Label42.SetCaption(Time_Label(t, e));
    Memo_Sampler.SetText(Format("dbg:%i\r\nTotal:%i\r\nAudio:%i ILDA:%i\r\nAudio_Start:%i Audio_End:%i\r\nILDA_Start:%i ILDA_End:%i\r\n",
                                P.dbg.load(), static_cast<int>(t), static_cast<int>(P.audio_position),
                                static_cast<int>(P.laser_position), static_cast<int>(P.audio_start),
                                static_cast<int>(P.audio_end), static_cast<int>(P.laser_start),
                                static_cast<int>(P.laser_end)));
    if (t >= e) {
        // The stop must come first: it sets the state to idle, and Play called in the playing
        // state would pause instead of starting the next round.
        Stop_Sample_Show();
        if (CheckBox_DAC_Loop.Value() == rt::vbChecked)
            Button_Sampleplayer_PlayClick();
        else
            Set_Monitor_Power(0);
    }
    if (MonitorPower == 1) {
        // More than 50 units on either axis lights the screen, so small jitters do not: from x =
        // 400, 450 stays dark and 451 wakes it.
        if (const auto at = win::CurrentDisplayPower().Pointer();
            at && (std::abs(at->first - MonitorMouseX) > 50 || std::abs(at->second - MonitorMouseY) > 50))
            Set_Monitor_Power(0);
    }
}

void TForm1::FormClose() {
    End_Test_Stream();
    Stop_ArtNet_Playback();
    Stop_Sample_Show();
    // The receiver first: a recording still running is written out with every sample taken
    // (the program's end closes its files).
    Stop_Sample_Receiver();
    // Needed for a recording, whose state makes Stop_Sample_Show return early and leave the thread
    // running.
    Stop_Sample_Player_Thread();
}
