// The Player page: loading a show (its frame files and its audio), the transport buttons,
// the position and volume trackbars, the player timer and the time display; and the ILDA
// page's "Convert" button, which makes an SD-card show of a frame show. The start-up keeps
// both pages hidden; their handlers work all the same.
#include "nettool/app/Form1.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/FrameStore.h"
#include "nettool/workshop/SdShowConversion.h"
#include "nettool/workshop/ShowAudio.h"
#include "nettool/workshop/ShowPlayer.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Paths.h"

#include <cstdio>
#include <optional>

using namespace zellforn;

namespace {

// A cancelled dialog and an empty file name both come back as nullopt, so callers need one test
// only.
std::optional<std::string> Ask_File(rt::FileDialogRequest::Kind kind, const std::string& title,
                                    const std::string& description, const std::string& pattern,
                                    const std::string& name = {}) {
    rt::FileDialogRequest r;
    r.kind = kind;
    r.title = title;
    r.fileName = name;
    r.filters = {{description, pattern}};
    const auto chosen = rt::detail::ShowFileDialog(r);
    if (!chosen || chosen->fileName.empty()) return std::nullopt;
    return chosen->fileName;
}

} // namespace

bool TForm1::Wire_Player_Page() {
    Button_PlayerPlay.Click = [this] { Button_PlayerPlayClick(); };
    Button_PlayerStop.Click = [this] { Button_PlayerStopClick(); };
    TrackBar_PlayerPosition.OnChange = [this] { TrackBar_PlayerPositionChange(); };
    TrackBar_Player_Volume.OnChange = [this] { TrackBar_Player_VolumeChange(); };
    ComboBox_TivraFrames.OnChange = [this] { ComboBox_TivraFramesChange(); };
    Timer_Player.OnTimer = [this] { Timer_PlayerTimer(); };
    Button37.Click = [this] { Button37Click(); };
    return true;
}

// Neither item 0 nor an empty selection (-1) loads anything; the text of a later item is used as
// the path.
void TForm1::ComboBox_TivraFramesChange() {
    const int item = ComboBox_TivraFrames.ListIndex();
    if (item > 0) Load_ShowFile(ComboBox_TivraFrames.List(item));
}

// Playback stops before the transport is rewritten, because the player's threads read it. The
// total length is worked out last, once the audio and every projector's frames are loaded.
void TForm1::Load_ShowFile(const std::string& path) {
    Button_PlayerStopClick();
    ShowTransport& p = Show_Transport;
    const ShowFile show = Read_Show_File(path, TrackBar_Player_FPS.Position());
    p.position = 0; // stopped: no thread reads it
    p.audio_file = show.audio_file;
    p.audio_display = show.audio_display;
    p.projectors = show.projectors;
    Edit_Player_AudioFile.SetText(p.audio_display);
    Player_Load_Audio_File();
    for (int q = 0; q < p.projectors; ++q) Player_Load_Frame_File(q);
    Player_Calc_Total_Length();
    const FrameStore& first = Frame_Store(0);
    Edit_Player_FrameFile.SetText(first.display_name);
    // The frame rate can be changed only while the first projector's frames are held in memory;
    // Stop applies the same test.
    TrackBar_Player_FPS.SetEnabled(first.in_memory);
    char text[160];
    // Lengths are in milliseconds and the division drops the rest: 90500 shows as 90sec.
    std::snprintf(text, sizeof text, "%i frames, %i indices, show %isec, audio %isec", static_cast<int>(first.frame_count),
                  static_cast<int>(first.index.size()), static_cast<int>(first.total_length / 1000),
                  p.audio_length / 1000);
    Label_PlayerTime.SetCaption(text);
}

void TForm1::Player_Load_Frame_File(int projector) {
    Load_Frame_File(projector, [](const std::string& text, const std::string& caption) {
        rt::MsgBox(text, rt::vbOKOnly, caption);
    });
}

void TForm1::Player_Load_Audio_File() {
    // Without its audio the show plays on the system clock alone.
    if (!Player_Open_Audio(TrackBar_Player_Volume.Position()))
        rt::MsgBox("Couldn't open audio file!", rt::vbOKOnly, "MCI-Error");
}

// A show of length 0 can't be played, and one with a single frame has no position to seek to.
void TForm1::Player_Calc_Total_Length() {
    Player_Calc_Lengths();
    const ShowTransport& p = Show_Transport;
    Button_PlayerPlay.SetEnabled(p.show_length != 0);
    TrackBar_PlayerPosition.SetEnabled(p.show_length != 0 && p.largest_frame_count > 1);
}

// Play and pause share this button. The pausing branch leaves the timer running and Stop enabled,
// so a second click resumes through the lower part.
void TForm1::Button_PlayerPlayClick() {
    const ShowTransport& p = Show_Transport;
    if (p.show_length == 0) return;
    if (p.state == kPlayerPlaying) {
        Player_Play_Or_Pause();
        Button_PlayerPlay.SetCaption(">");
        return;
    }
    // The rate stays locked through pauses; Stop releases it.
    TrackBar_Player_FPS.SetEnabled(false);
    Player_Play_Or_Pause();
    Timer_Player.SetEnabled(true);
    Button_PlayerStop.SetEnabled(true);
    // A show of one frame has nothing to pause: only Stop ends it.
    if (p.largest_frame_count > 1) {
        Button_PlayerPlay.SetCaption("| |");
        Button_PlayerPlay.SetEnabled(true);
    } else {
        Button_PlayerPlay.SetEnabled(false);
    }
}

// Safe to call at any time: it returns at once when already stopped or when no show is loaded, as
// on the first load.
void TForm1::Button_PlayerStopClick() {
    const ShowTransport& p = Show_Transport;
    if (p.state == kPlayerStopped || p.show_length == 0) return;
    Player_Stop();
    Timer_Player.SetEnabled(false);
    Button_PlayerStop.SetEnabled(false);
    Button_PlayerPlay.SetCaption(">");
    Button_PlayerPlay.SetEnabled(true);
    Player_UpdateStatusBar(0);
    TrackBar_Player_FPS.SetEnabled(Frame_Store(0).in_memory);
}

void TForm1::TrackBar_PlayerPositionChange() {
    const ShowTransport& p = Show_Transport;
    if (PlayerPositionMuted || p.show_length == 0) return;
    // The trackbar counts thousandths of the show: 500 in a show of 180000 ms seeks to 90000. The
    // product is 64-bit because 1000 times a show longer than about 35 minutes overflows an int.
    Player_Seek(static_cast<int>(int64_t{TrackBar_PlayerPosition.Position()} * p.show_length / 1000));
    // Flag 1 refreshes the time text only, leaving the trackbar where the user put it.
    Player_UpdateStatusBar(1);
}

void TForm1::TrackBar_Player_VolumeChange() { Tivra_Audio().Set_Volume(TrackBar_Player_Volume.Position()); }

// The clock advances before the end is tested. To loop, the show is stopped first, so that the
// Play click finds it stopped and starts it instead of pausing it.
void TForm1::Timer_PlayerTimer() {
    Player_Clock_Step();
    if (Player_At_End()) {
        Button_PlayerStopClick();
        if (CheckBox_PlayerLoop.Value() == rt::vbChecked) Button_PlayerPlayClick();
    }
    if (Show_Transport.largest_frame_count > 1) Player_UpdateStatusBar(0);
}

// At 75400 ms of 180000 the text reads "1:15 / 3:00", and with flag 0 the trackbar also moves to
// 418.
void TForm1::Player_UpdateStatusBar(int flag) {
    const ShowTransport& p = Show_Transport;
    char text[64];
    std::snprintf(text, sizeof text, "%i:%02i / %i:%02i", p.position / 60000, (p.position % 60000) / 1000,
                  p.show_length / 60000, (p.show_length % 60000) / 1000);
    Label_PlayerTime.SetCaption(text);
    if (flag != 0) return;
    // Without the mute, the trackbar's change handler would take this move for the user's and seek
    // to the rounded place: 418 gives 75240 ms, a jump back from 75400.
    PlayerPositionMuted = true;
    TrackBar_PlayerPosition.SetPosition(p.show_length ? static_cast<int>(int64_t{p.position} * 1000 / p.show_length) : 0);
    PlayerPositionMuted = false;
}

// Needs an open interface selected, since the conversion takes its device record; cancelling
// either dialog ends it with nothing written.
void TForm1::Button37Click() {
    const NetDevice* device = Get_Device_Record(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()));
    if (!device) return;
    const auto source =
        Ask_File(rt::FileDialogRequest::Kind::Open, "Choose frame show", "Frame show (*.tvs)", "*.tvs;*.TVS");
    if (!source) return;
    // The card lists shows by names of three digits.
    const auto target = Ask_File(rt::FileDialogRequest::Kind::Save, "Save SD card show", "SD card show", "*.*", "000");
    if (!target) return;
    // A source that cannot be converted leaves no file and says nothing.
    Convert_Show_For_Card(*device, vb::NativePath(*source), vb::NativePath(*target));
}
