// The ArtNet page: the sender scan, answering polls, recording a sender's universes and an
// interface's DMX input into a ".sap" file, and playing a recording back. The start-up hides the
// page; its handlers and timer work all the same. One thread owns the Art-Net port: starting
// a recording ends a scan first, and starting a scan ends a recording.
#include "nettool/app/Form1.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ArtNetPlayer.h"
#include "nettool/workshop/ArtNetRecorder.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/io/UdpSocket.h"

#include <cstdio>
#include <filesystem>

using namespace zellforn;

namespace {
void Error(const std::string& text) { rt::MsgBox(text, rt::vbOKOnly, "Error"); }

// "a.b.c.d" as four numbers in order; fewer than four → 0.0.0.0.
Ipv4Octets Destination(const std::string& text) {
    int a = 0, b = 0, c = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d.%d.%d.%d", &a, &b, &c, &d) != 4) return {};
    return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
            static_cast<std::uint8_t>(d)};
}
} // namespace

void TForm1::Wire_ArtNet_Page() {
    CheckBox_ArtNetScan.Click = [this] { CheckBox_ArtNetScanClick(); };
    Timer_ArtNet_Recorder.OnTimer = [this] { Timer_ArtNet_RecorderTimer(); };
    CheckBox_ArtNet_Record.Click = [this] { CheckBox_ArtNet_RecordClick(); };
    Button_ArtNet_RecSelName.Click = [this] { Button_ArtNet_RecSelNameClick(); };
    CheckBox_ArtNet_PollReply.Click = [this] { CheckBox_ArtNet_PollReplyClick(); };
    Button17.Click = [this] { Button17Click(); };
    Timer_ArtNet_Play.OnTimer = [this] { Timer_ArtNet_PlayTimer(); };
    // The thread cannot show a box itself: its one message goes to the window thread.
    ArtNet_Set_Error_Reporter([](const std::string& text) { rt::PostToWindowThread([text] { Error(text); }); });
}

void TForm1::CheckBox_ArtNetScanClick() {
    if (CheckBox_ArtNetScan.Checked()) {
        if (CheckBox_ArtNet_Record.Checked()) CheckBox_ArtNet_Record.SetChecked(false);
        ArtNetMode = ArtNet_Scanning;
        ArtNet_Clear_Senders();
        Start_ArtNet_Thread();
        Timer_ArtNet_Recorder.SetEnabled(true);
    } else {
        Timer_ArtNet_Recorder.SetEnabled(false);
        Stop_ArtNet_Thread();
        if (ArtNetMode == ArtNet_Scanning) ArtNetMode = ArtNet_Idle;
    }
}

void TForm1::Timer_ArtNet_RecorderTimer() {
    char text[96];
    if (ArtNetMode == ArtNet_Scanning) {
        const ArtNetSenderTable table = ArtNet_Senders();
        std::snprintf(text, sizeof text, "senders found: %i", table.count);
        Label_ArtNet_Found.SetCaption(text);
        int selected = ComboBox_ArtNet_Found_IP.ListIndex();
        ComboBox_ArtNet_Found_IP.Clear();
        for (int i = 0; i < table.count; ++i) {
            std::snprintf(text, sizeof text, "%i:%s", i + 1,
                          io::FormatIpv4(table.senders[static_cast<size_t>(i)].address).c_str());
            ComboBox_ArtNet_Found_IP.AddItem(text);
        }
        if (selected < 0 && table.count > 0) selected = 0;
        if (selected >= table.count) selected = table.count - 1;
        ComboBox_ArtNet_Found_IP.SetListIndex(selected);
        CheckListBox_ArtNet_FoundUniverse.Clear();
        if (selected >= 0) {
            const ArtNetSender& s = table.senders[static_cast<size_t>(selected)];
            for (int k = 0; k < s.port_count; ++k)
                CheckListBox_ArtNet_FoundUniverse.Add(std::to_string(s.ports[static_cast<size_t>(k)]));
        }
    } else if (ArtNetMode == ArtNet_Recording) {
        if (ArtNetWriteFailed) {
            // The thread closed the file at the record it could not write: the recording ends.
            CheckBox_ArtNet_Record.SetChecked(false);
            std::snprintf(text, sizeof text, "Writing failed: recording stopped, %i packets kept",
                          static_cast<int>(ArtNetPackets.load()));
            Label_ArtNet_Recorder_Status.SetCaption(text);
            Error(std::string(text) + ".");
            return;
        }
        std::snprintf(text, sizeof text, "%i packets, %8.3f MB", static_cast<int>(ArtNetPackets.load()),
                      static_cast<double>(ArtNetBytes.load()) / 1048576.0);
        Label_ArtNet_Recorder_Status.SetCaption(text);
    }
}

void TForm1::CheckBox_ArtNet_RecordClick() {
    if (!CheckBox_ArtNet_Record.Checked()) {
        Timer_ArtNet_Recorder.SetEnabled(false);
        if (ArtNetMode == ArtNet_Recording) {
            Stop_ArtNet_Thread();
            ArtNetMode = ArtNet_Idle;
        }
        ArtNet_Close_File();
        ArtNetDmxSource = nullptr;
        return;
    }
    // The scan's thread holds the port: end the scan before recording takes it.
    if (CheckBox_ArtNetScan.Checked()) CheckBox_ArtNetScan.SetChecked(false);
    Stop_ArtNet_Thread();

    const ArtNetSenderTable table = ArtNet_Senders();
    const int sender = ComboBox_ArtNet_Found_IP.ListIndex() < table.count ? ComboBox_ArtNet_Found_IP.ListIndex() : -1;
    const bool withDmx = CheckBox_ArtNet_RecordDMX.Checked();
    if (sender < 0 && !withDmx) {
        Error("No ArtNet source selected.");
        CheckBox_ArtNet_Record.SetChecked(false);
        return;
    }
    if (sender >= 0) {
        std::vector<bool> flags;
        for (int row = 0; row < CheckListBox_ArtNet_FoundUniverse.Count(); ++row)
            flags.push_back(CheckListBox_ArtNet_FoundUniverse.Checked(row));
        ArtNet_Set_Record_Flags(sender, flags);
    }
    ArtNetDestination = Destination(Edit_ArtNet_DestIP.Text());
    if (!ArtNet_Open_File(Edit_ArtNet_RecFileName.Text())) {
        Error("Cannot open file for writing.");
        CheckBox_ArtNet_Record.SetChecked(false);
        return;
    }
    ArtNetDmxSource = withDmx ? Chosen_Device() : nullptr;
    ArtNetMode = ArtNet_Recording;
    ArtNetPackets = 0;
    ArtNetBytes = 0;
    ArtNetRecordedSender = sender >= 0 ? table.senders[static_cast<size_t>(sender)].address : 0;
    if (!ArtNet_Write_Header()) {
        ArtNetMode = ArtNet_Idle;
        ArtNetDmxSource = nullptr;
        Error("Cannot write file.");
        CheckBox_ArtNet_Record.SetChecked(false);
        return;
    }
    Start_ArtNet_Thread();
    Timer_ArtNet_Recorder.SetEnabled(true);
}

void TForm1::Button_ArtNet_RecSelNameClick() {
    rt::FileDialogRequest r;
    r.kind = rt::FileDialogRequest::Kind::Save;
    r.title = "Select name of ArtNet file to be stored";
    r.filters = {{"Tivra ArtNet Player", "*.sap"}};
    r.defaultExt = "sap";
    const auto chosen = rt::detail::ShowFileDialog(r);
    if (!chosen || chosen->fileName.empty()) return;
    std::string name = chosen->fileName;
    if (std::filesystem::path(name).extension().empty()) name += ".sap";
    Edit_ArtNet_RecFileName.SetText(name);
}

void TForm1::CheckBox_ArtNet_PollReplyClick() { ArtNetPollReply = CheckBox_ArtNet_PollReply.Checked(); }

// "Play" plays the recording named in the file box back, each record as an ArtDmx datagram to
// its destination with the recorded gaps; a second click stops it. The thread's progress
// shows in the status label; the end of the file, a damaged record or the second click ends
// playback and says so.
void TForm1::Button17Click() {
    if (ArtNet_Playback_Started()) {
        // A playback that ended by itself before the timer saw it: say how, then play again.
        const bool playing = ArtNet_Playback_Progress().state == ArtNet_Play_State::Playing;
        Stop_ArtNet_Playback();
        ArtNet_Playback_Ended();
        if (playing) return;
    }
    switch (Start_ArtNet_Playback(Edit_ArtNet_RecFileName.Text())) {
    case ArtNet_Play_Start::CannotOpen:
        Error("Cannot open file for reading.");
        return;
    case ArtNet_Play_Start::NotARecording:
        Error("Not an ArtNet recording.");
        return;
    case ArtNet_Play_Start::NoSocket:
        Error("Cannot open a network socket for sending ArtNet.");
        return;
    case ArtNet_Play_Start::Playing:
        break;
    }
    Button17.SetCaption("Stop");
    Timer_ArtNet_PlayTimer();
    Timer_ArtNet_Play.SetEnabled(true);
}

namespace {
// "n records sent", or with how many of them did not go out when any did not (short enough
// for the status label).
std::string Records_Sent(const ArtNetPlayProgress& p) {
    char text[96];
    if (p.send_failures == 0)
        std::snprintf(text, sizeof text, "%u records sent", static_cast<unsigned>(p.records));
    else
        std::snprintf(text, sizeof text, "%u records, %u not sent", static_cast<unsigned>(p.records),
                      static_cast<unsigned>(p.send_failures));
    return text;
}
} // namespace

void TForm1::Timer_ArtNet_PlayTimer() {
    const ArtNetPlayProgress p = ArtNet_Playback_Progress();
    if (p.state != ArtNet_Play_State::Playing) {
        Stop_ArtNet_Playback(); // ended by itself: only the join is left
        ArtNet_Playback_Ended();
        return;
    }
    char percent[32];
    std::snprintf(percent, sizeof percent, " (%1.0f%%)",
                  p.size ? static_cast<double>(p.position) * 100.0 / static_cast<double>(p.size) : 100.0);
    Label_ArtNet_Recorder_Status.SetCaption("Playing: " + Records_Sent(p) + percent);
}

void TForm1::ArtNet_Playback_Ended() {
    Timer_ArtNet_Play.SetEnabled(false);
    Button17.SetCaption("Play");
    const ArtNetPlayProgress p = ArtNet_Playback_Progress();
    switch (p.state) {
    case ArtNet_Play_State::Finished:
        Label_ArtNet_Recorder_Status.SetCaption("Playback finished: " + Records_Sent(p) + ".");
        break;
    case ArtNet_Play_State::Damaged: {
        Label_ArtNet_Recorder_Status.SetCaption("Playback ended: " + Records_Sent(p) + ".");
        char text[96];
        std::snprintf(text, sizeof text, "ArtNet file damaged after %u records.", static_cast<unsigned>(p.records));
        Error(text);
        break;
    }
    case ArtNet_Play_State::Stopped:
    case ArtNet_Play_State::Playing: // stopped between two records
        Label_ArtNet_Recorder_Status.SetCaption("Playback stopped: " + Records_Sent(p) + ".");
        break;
    case ArtNet_Play_State::Idle:
        break;
    }
}
