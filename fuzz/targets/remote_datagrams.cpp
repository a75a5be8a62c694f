// The editor's UDP remote control: datagrams sent over loopback to the bound remote-control
// socket and taken by frmHaupt's arrival handler, which checks each and carries it out. The
// input is a run of datagrams, each a sender byte (odd: an allowed sender, even: one off the
// allow-list), a length byte and the bytes (a frame's scan count taken modulo 4). Whatever
// they are: a datagram from a sender off the list changes nothing and shows nothing; a
// datagram the handler refuses changes no track and is shown (once) only while output is off;
// output is on after a switch-on and off after a switch-off that was carried out; a figure
// frame leaves no track playing.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/ShowData.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/OutputClock.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/RemoteControl.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"
#include "platform/dac/Simulation.h"
#include "platform/io/UdpSocket.h"
#include "platform/win/Clock.h"

#include <string>
#include <vector>

namespace {

constexpr uint32_t kOtherSender = 0x0200007F; // 127.0.0.2, network order

struct Remote {
    uint16_t port = 0;
    io::UdpSocket allowed, other;
};

// Binds the remote control once, on a free port, obeying 127.0.0.1 only.
Remote& Socket() {
    static Remote r = [] {
        Remote out;
        io::UdpSocket probe;
        fuzz::Require(probe.Open(io::Ipv4Loopback(), 0), "a loopback port is free");
        out.port = probe.LocalEndpoint().port;
        probe.Close();
        // The single frames wait (half a second after switching on, for each device's
        // readiness) by reading the clock in a loop; on the virtual clock a millisecond a
        // reading keeps those waits to a few hundred passes.
        if (auto* clock = dynamic_cast<win::VirtualClock*>(&win::CurrentClock())) clock->SetStep(1'000'000);
        // The program's folders and its debug log, which the remote control writes to.
        Modul_Global::ProgrammNamenSetzen();
        Modul_Global::PfadeSetzen();
        OpenDebugLog();
        IniDatei = fuzz::ScratchPath("remote.ini");
        // One simulated interface of the network family on output A, found by the device scan
        // as the start-up finds it, and the outputs dimensioned.
        dac::sim::Reset();
        ResetDeviceTable();
        dac::sim::FamilyConfig family;
        family.devices.resize(1);
        dac::sim::Configure(dac::Family::Tivra, family);
        // The simulation's call log and kept frames are for tests that read them; this one
        // does not, and kept they grow and shrink in blocks that differ from input to input.
        dac::sim::SetCallLogLimit(0);
        dac::sim::SetKeepFrames(0);
        frmHaupt.Init_Hardware();
        for (long i = 2; i <= Devices.UBound(); ++i)
            if (Devices(i).Kind == DeviceKind::Tivra) OutputDevice(0) = static_cast<int16_t>(i);
        frmHaupt.DimensionierenA();
        for (long o = 0; o <= 15; ++o) PPS(o) = 30000;
        SideRouting(0, 0) = true;
        INI_Schreiben_Lesen::IniWriteString("Fernsteuerung", "Port", std::to_string(out.port));
        INI_Schreiben_Lesen::IniWriteString("Fernsteuerung", "Absender", "127.0.0.1");
        fuzz::Require(FernsteuerungStarten(), "the remote control binds");
        fuzz::Require(out.allowed.Open(io::Ipv4Loopback(), 0) && out.other.Open(kOtherSender, 0), "the senders bind");
        return out;
    }();
    return r;
}

std::vector<int16_t> TrackFigures() {
    std::vector<int16_t> t;
    for (long i = Tracks.LBound(); i <= Tracks.UBound(); ++i) t.push_back(Tracks(i).Figur);
    return t;
}

// Whether the handler refuses the datagram (its own checks, read off the layout).
bool Refused(const std::string& d) {
    if (d.empty()) return true;
    const uint8_t c = static_cast<uint8_t>(d[0]);
    if (c < 1 || c > 3) return true;
    if (c != 3) return false;
    if (d.size() < 8) return true;
    const uint8_t track = static_cast<uint8_t>(d[1]), figure = static_cast<uint8_t>(d[2]), scans = static_cast<uint8_t>(d[7]);
    return figure > frmHaupt.lstFiguren.ListCount() - 1 || scans == 0 || track > 47 || static_cast<uint8_t>(d[3]) >= 0x80;
}

} // namespace

namespace {

int Run(const uint8_t* data, size_t size) {
    fuzz::EditorDialogs& dialogs = fuzz::EditorRuntime();
    Remote& remote = Socket();
    // Every input starts with its own open log (the reset closes what was left open).
    CloseDebugLog();
    OpenDebugLog();
    ausgabe::Beschriften(61);
    // The library: the working figure and one figure of three frames of two points.
    frmHaupt.lstFiguren.AddItem("Figur 0");
    frmHaupt.lstFiguren.AddItem("Figur 1");
    Figures.ReDimPreserve(Figures.LBound(), 1);
    Figures(1) = LeereFigur();
    Figures(1).Frames.ReDim(0, 2);
    for (long k = 0; k <= 2; ++k) {
        Figures(1).Frames(k).Punkte.ReDim(0, 2);
        for (long p = 1; p <= 2; ++p)
            Figures(1).Frames(k).Punkte(p) = LaserPoint{static_cast<int16_t>(1000 * p * (k + 1)), static_cast<int16_t>(-500 * p), 4095, 0};
    }
    dialogs.button = 1;

    fuzz::Input in(data, size);
    try {
        for (int count = 0; count < 16 && !in.Rest().empty(); ++count) {
            const bool allowed = in.Byte() & 1;
            const size_t length = std::min<size_t>(in.Byte(), in.Rest().size());
            std::string d(in.Rest().substr(0, length));
            // A frame datagram's scan count (byte 8) is how often the frame is played; every
            // pass after the first runs the same code again, so the count sent is 0 … 3 (0:
            // the refused case), and a datagram costs a few passes instead of up to 255.
            if (d.size() >= 8 && d[0] == 3) d[7] = static_cast<char>(static_cast<uint8_t>(d[7]) % 4);
            for (size_t i = 0; i < length; ++i) in.Byte();

            const bool an = ausgabe::Laeuft();
            const std::vector<int16_t> tracks = TrackFigures();
            const size_t boxes = dialogs.messages.size();
            const bool refused = Refused(d);
            (allowed ? remote.allowed : remote.other)
                .SendTo(d.data(), d.size(), {io::Ipv4Loopback(), remote.port});
            rt::DoEvents();

            if (!allowed || refused) {
                fuzz::Require(TrackFigures() == tracks, "a datagram not carried out changes no track");
                fuzz::Require(ausgabe::Laeuft() == an, "a datagram not carried out leaves output as it was");
            }
            if (!allowed) {
                fuzz::Require(dialogs.messages.size() == boxes, "a sender off the list gets no box");
                continue;
            }
            if (refused) {
                fuzz::Require(dialogs.messages.size() == boxes + (ausgabe::Aus() ? 1 : 0),
                              "a refusal is shown once while output is off, and only then");
                if (dialogs.messages.size() > boxes)
                    fuzz::Require(dialogs.messages.back().find("UDP Fernsteuerung: ") != std::string::npos,
                                  "a refusal box names the remote control");
                continue;
            }
            const uint8_t command = static_cast<uint8_t>(d[0]);
            if (command == 2) fuzz::Require(!ausgabe::Laeuft(), "output is off after a switch-off");
            if (command == 1) fuzz::Require(!ausgabe::Aus(), "output is on after a switch-on");
            if (command == 3)
                for (int16_t f : TrackFigures()) fuzz::Require(f == -1, "a figure frame leaves no track playing");
        }
        // Output goes off again for the next input.
        if (!ausgabe::Aus()) frmHaupt.LaserAus_Einzelframe();
    } catch (const rt::ProgramEnded&) {
        fuzz::Require(false, "a datagram never ends the program");
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = Run(data, size);
    // The debug log closed and the state put back now, not at the next input's start: the
    // input then ends holding no blocks of its own, and libFuzzer does not run it a second
    // time to scan the heap for a leak.
    CloseDebugLog();
    fuzz::EditorInputDone();
    return result;
}
