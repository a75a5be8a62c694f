// Writes the seed corpus of every fuzz target with the project's own writers: figure and
// ILDA exports, palettes, key lists, settings, records, text, the driver's requests and the
// emulator's replies to them, and a hand-over record as a second start sends it.
//
//   fuzz_seeds <folder>     writes <folder>/<target>/<n>
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/core/ShowData.h"
#include "editor/generators/frmSinus.h"
#include "editor/library/FigureFile.h"
#include "editor/live/LiveShowFile.h"
#include "editor/live/InputRouting.h"
#include "editor/media/MediaData.h"
#include "editor/media/Wav_Header.h"
#include "editor/playlist/PlaylistFile.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowInfo.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/SignFontFiles.h"
#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/FirmwareFile.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/DeviceEmulator.h"
#include "nettool/emulator/SamplerEmulation.h"
#include "nettool/workshop/AnimationImage.h"
#include "nettool/workshop/ArtNetFile.h"
#include "nettool/workshop/FrameStore.h"
#include "nettool/workshop/SampleRecording.h"
#include "nettool/workshop/SamplerShowFile.h"
#include "nettool/workshop/SettingsFile.h"
#include "nettool/workshop/ArtNetPackets.h"
#include "platform/gfx/GlyphOutline.h"
#include "platform/io/UdpSocket.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Records.h"
#include "platform/win/ProfileFile.h"
#include "platform/win/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string g_root;

void Seed(const std::string& target, const std::string& bytes) {
    const std::string dir = g_root + "/" + target;
    std::filesystem::create_directories(dir);
    std::size_t n = 0;
    while (std::filesystem::exists(dir + "/" + std::to_string(n))) ++n;
    fuzz::WriteFile(dir + "/" + std::to_string(n), bytes);
}

std::string Choice(uint8_t c, const std::string& bytes) { return std::string(1, static_cast<char>(c)) + bytes; }

// A figure of `frames` frames of `points` points with distinct values.
Figure Muster(long frames, long points) {
    Figure f = LeereFigur();
    f.Frames.ReDim(0, frames - 1);
    for (long fr = 0; fr < frames; ++fr) {
        auto& pts = f.Frames(fr).Punkte;
        pts.ReDim(0, points);
        for (long i = 0; i <= points; ++i)
            pts(i) = LaserPoint{static_cast<int16_t>(fr * 1000 + i * 37 - 500), static_cast<int16_t>(i * -91 + fr),
                                static_cast<int32_t>((i * 97 + fr) % 4369), static_cast<uint8_t>(i % 16)};
    }
    for (long i = 0; i <= kParameterObergrenze; i += 7) f.Params(i) = i * 0.5;
    return f;
}

void FigureFiles() {
    for (const Figure& f : {LeereFigur(), Muster(1, 5), Muster(3, 12)}) Seed("figure_file", FigurDatei::Version15(f));
}

void IldaFiles() {
    for (const auto& [frames, points] : {std::pair{1L, 4L}, std::pair{3L, 9L}}) {
        for (const char* choice : {"1", "2", "3", "4", "5", "6"}) {
            fuzz::EditorDialogs& dialogs = fuzz::EditorRuntime();
            Figures(Tracks(EditorSpur).Figur) = Muster(frames, points);
            dialogs.inputText = choice;
            frmHaupt.DateiNameIlda = fuzz::ScratchPath("seed.ild");
            frmHaupt.IldaSpeichern();
            const std::string ilda = fuzz::ReadFile(fuzz::ScratchPath("seed.ild"));
            Seed("ilda", Choice(1, ilda));
            // The network tool reads the same files: load mode 0 into a slot, 1 into a store.
            Seed("nettool_ilda", Choice(frames == 1 ? 0 : 0x81, ilda));
        }
    }
}

void Palettes() {
    fuzz::EditorRuntime();
    frmHaupt.DateinameFarbpalette = fuzz::ScratchPath("seed.qdp");
    frmHaupt.FarbpaletteSpeichern();
    const std::string full = fuzz::ReadFile(fuzz::ScratchPath("seed.qdp"));
    Seed("palette", Choice(1, full));
    // The old layout's title with the first values, as a shorter start for the fuzzer.
    Seed("palette", Choice(0, "Farbpalette\r\n" + full.substr(full.find('\n') + 1, 3000)));
}

void KeyLists() {
    fuzz::EditorRuntime();
    const std::string folder = fuzz::KeyListFolder();
    KeyFigur(65) = 1;
    KeyFigur(66) = 2;
    KeyFigur(67) = -2;
    KeyFigur(300) = 3;
    KeyFigur(3250) = -4;
    frmHaupt.cmdSaveKeyList_Click();
    Seed("key_list", fuzz::ReadFile(folder + "/Key.ord"));
}

void WaveSettings() {
    fuzz::EditorRuntime();
    FrmSinus& s = frmSinus;
    Seed("wave_settings", s.WellenDateiText());
    for (int i = 0; i <= 7; ++i) {
        s.scrSchwingungszeit(i).SetValue(10 + 2500 * i);
        s.scrPhase(i).SetValue(-180 + 45 * i);
        s.optArtRechteck(i).SetValue(true);
        s.optX(i).SetValue(i % 2);
        s.optB(i).SetValue(1);
    }
    s.scrOffset(0).SetValue(-32767);
    frmHaupt.Farbe = 4095;
    const std::string geaendert = s.WellenDateiText();
    Seed("wave_settings", geaendert);
    // A file cut in the middle of an oscillator's lines.
    Seed("wave_settings", geaendert.substr(0, geaendert.size() / 2));
}

void Settings() {
    const std::string file = fuzz::ScratchPath("seed.ini");
    std::filesystem::remove(file);
    win::WritePrivateProfileString("Allgemein", "Sprache", "1", file);
    win::WritePrivateProfileString("Allgemein", "frmhaupt.Pic_Lieblingsfarbe(3).tag", "1792", file);
    win::WritePrivateProfileString("Ausgabe 0", "Art", "7", file);
    win::WritePrivateProfileString("\xC4nderung", "Pfad", "C:\\Shows\\a b.qds", file);
    // pick, no section name, no key name, value, no writes of the save: then the file.
    Seed("settings", std::string("\x01\x00\x00\x07\x00", 5) + fuzz::ReadFile(file));
    // Three writes of the save (geometry, device name, routing) around the key set directly.
    const std::string dreiSchreibende("\x03\x06\x05\x10\x03\x21\x05\x02\x37\x81", 10);
    Seed("settings", std::string("\x00\x02\x00\x01\x00\x03", 6) + dreiSchreibende + fuzz::ReadFile(file));
    // A file as the options save leaves it: the output sections with their odd key names.
    win::WritePrivateProfileString("Optionen_Optimierung", "NoPointValue(4,3)", "123450000", file);
    win::WritePrivateProfileString("Optionen_Hardware", "Zuordnung_Spurseite_2_Logischespur(1,3)", "-10000", file);
    win::WritePrivateProfileString("Optionen_Hardware", "Device.DeviceName_0", "No Device", file);
    win::WritePrivateProfileString("OptionenSonstige", "DevicesSchlie\xDF" "enWennLaserAus", "0", file);
    win::WritePrivateProfileString("OptionenAusgabe", "\xDC" "bergangsBreite(2)", "20000000", file);
    win::WritePrivateProfileString("Geometriekorrektur(2)", "SpiegelnY(", "10000", file);
    win::WritePrivateProfileString("Geometriekorrektur(2)", "TrapezX(", "327670000", file);
    Seed("settings", std::string("\x01\x00\x00\x07", 4) + dreiSchreibende + fuzz::ReadFile(file));
}

struct Sample {
    int16_t a = -2;
    int32_t b = 70000;
    float c = 1.5f;
    double d = -2.25;
    uint8_t e = 200;
    bool f = true;
    vb::Currency g{123456};
    std::string h = "text";
    vb::FixedString<5> i = "abc";
    vb::VBArray<int16_t> j;
    vb::VBArray2<double> k;
    vb::VBArray<std::string> l;
    std::array<int32_t, 3> m{1, 2, 3};
    vb::VBArray<FigureFrame> n;
    template <class A>
    void Fields(A& x) {
        x(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n);
    }
};

void Records() {
    Sample s;
    s.j.ReDim(-2, 3);
    s.k.ReDim(1, 2, 0, 3);
    s.l.ReDim(0, 2);
    s.l(1) = "zwei";
    s.n.ReDim(0, 1);
    s.n(1).Punkte.ReDim(0, 2);
    Seed("records", Choice(0, vb::ToBytes(s)));
    Seed("records", Choice(2, vb::ToBytes(Muster(2, 3))));
    vb::VBArray<vb::VBArray2<int16_t>> nested;
    nested.ReDim(0, 1);
    nested(1).ReDim(0, 1, 0, 1);
    Seed("records", Choice(4, vb::ToBytes(nested)));
}

void TextFiles() {
    const std::string path = fuzz::ScratchPath("seed.txt");
    {
        vb::File f;
        f.Open(path, vb::OpenMode::Output);
        f.Print({"Zeile eins"});
        f.Print({std::string("\xE4\xF6\xFC \"quoted\", 12")});
        f.Write({"Feld", 3.5, int64_t{-7}, true});
        f.Print({});
        f.Close();
    }
    const std::string text = fuzz::ReadFile(path);
    for (uint8_t c = 0; c < 5; ++c) Seed("text_input", Choice(c, text));
}

// Sign-font glyphs as the glyph editor saves them (under either separator), and native
// outlines of DejaVu Sans letters as the platform's glyph source gives them.
void TextGlyphs() {
    using namespace Zeichensatzdateien;
    const std::string folder = fuzz::Scratch();
    for (char separator : {'.', ','}) {
        vb::SetDecimalSeparator(separator);
        GlyphEntwurf leer, l;
        l.PunktHinzufuegen(1000, 9000, true, 250);
        l.PunktHinzufuegen(1000, 1000, true, 250);
        l.PunktHinzufuegen(3125, 1000, false, 250);
        for (GlyphEntwurf* e : {&leer, &l}) {
            GlyphSpeichern(GlyphDateiName(folder, 'L'), *e, 500);
            Seed("sign_font", Choice(separator == ',' ? 1 : 0, fuzz::ReadFile(folder + "/76.sgn")));
        }
    }
    vb::SetDecimalSeparator('.');
    gfx::FreeTypeGlyphSource source;
    for (unsigned char c : {'l', 'o', 'A', '8'}) {
        gfx::GlyphMetrics gm;
        const gfx::OutlineFace face{"DejaVu Sans", c == '8' ? 12.0 : 300.0, 96};
        const int32_t size = source.GlyphOutline(face, c, gfx::kOutlineNative, gm, 0, nullptr, {});
        if (size <= 0) continue;
        std::string words(static_cast<std::size_t>(size), '\0');
        source.GlyphOutline(face, c, gfx::kOutlineNative, gm, static_cast<uint32_t>(size),
                            reinterpret_cast<int32_t*>(words.data()), {});
        // Quality 1 and 10 (the first byte minus 2), origin (100, 300).
        Seed("glyph_outline", std::string{3, 1, 3} + words);
        Seed("glyph_outline", std::string{12, 1, 3} + words);
    }
}

// Requests the driver's builders write, and the emulator's replies to them.
void DeviceTraffic() {
    zellforn::Set_Protocol_Constants(zellforn::Default_Protocol_Constants());
    using namespace zellforn;
    std::vector<std::vector<uint8_t>> requests;
    auto add = [&](auto build) {
        std::vector<uint8_t> p(kMaxPacketSize);
        const size_t n = build(p.data(), p.size());
        if (n == 0) return;
        p.resize(n);
        requests.push_back(p);
    };
    add([](uint8_t* o, size_t c) { return Build_Poll_Request(o, c, 1); });
    add([](uint8_t* o, size_t c) { return Build_Echo_Request(o, c); });
    add([](uint8_t* o, size_t c) { return Build_Info_Request(o, c, 0x01020304u, false); });
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    add([&](uint8_t* o, size_t c) { return Build_Memory_Write_Request(o, c, 0x20000010u, bytes, sizeof bytes); });
    add([](uint8_t* o, size_t c) { return Build_Memory_Read_Request(o, c, 0x20000010u, 8); });
    for (uint16_t sub : {1, 2, 3, 6, 9, 10}) {
        FlashRequest r{sub, 0x20000000u, 0x08002800u, 4, Protocol_Constants().program_guard_word, 4};
        add([&](uint8_t* o, size_t c) { return Build_Flash_Request(o, c, r); });
    }
    ControlRecord control;
    control.flags = 3;
    control.set_values = {1, 2, 3, 4, 5, 6, 7, 8};
    add([&](uint8_t* o, size_t c) { return Build_Control_Request(o, c, control, 0xA5A5A5A5u); });
    StorageRequest storage{1, 2, 3, 4, 5, 6};
    add([&](uint8_t* o, size_t c) { return Build_Storage_Request(o, c, storage, bytes, sizeof bytes); });
    uint8_t block[kSetupBlockLength] = {};
    add([&](uint8_t* o, size_t c) { return Build_Setup_Request(o, c, 3, block, sizeof block); });
    add([&](uint8_t* o, size_t c) {
        return Build_Frame_Slice_Request(o, c, 1, Frame_Word(1, 0, 1), Slice_Word(0, 8), bytes, sizeof bytes);
    });
    add([](uint8_t* o, size_t c) { return Build_Sampler_Keepalive(o, c); });
    add([](uint8_t* o, size_t c) { return Build_Discovery_Request(o, c); });

    auto framed = [](const std::vector<uint8_t>& d) {
        std::string s;
        s.push_back(static_cast<char>(d.size() & 0xFF));
        s.push_back(static_cast<char>(d.size() >> 8));
        s.append(d.begin(), d.end());
        return s;
    };
    // Each seed starts with the leftover datagram: none, or the longest request.
    std::string all = framed({});
    for (const auto& r : requests) {
        Seed("emulator_requests", framed({}) + framed(r));
        Seed("emulator_requests", framed(requests[1]) + framed(r));
        if (all.size() + r.size() < 4000) all += framed(r);
    }
    Seed("emulator_requests", all);
    Seed("driver_replies", std::string(requests[8].begin(), requests[8].end()));  // the control request

    // The emulator's replies, in both header forms (bootloader and application firmware).
    for (bool application : {true, false}) {
        emu::EmulatorConfig config;
        config.application = application;
        config.long_info_reply = !application;
        emu::DeviceEmulator device(config);
        device.SetDmxInput(std::vector<uint8_t>(16, 0x42));
        io::UdpSocket host;
        if (!device.Start() || !host.Open(io::Ipv4Loopback(), 0)) throw std::runtime_error("no emulator");
        for (std::vector<uint8_t> r : requests) {
            if (r.size() >= kDiscoveryRequestLength && r[14] == Command_Discovery) {
                r[20] = static_cast<uint8_t>(host.LocalEndpoint().port & 0xFF);
                r[21] = static_cast<uint8_t>(host.LocalEndpoint().port >> 8);
            }
            host.SendTo(r.data(), r.size(), device.Endpoint());
            std::vector<uint8_t> reply(4096);
            const io::ReceiveResult got = host.Receive(reply.data(), reply.size(), 500);
            if (got.status == io::ReceiveStatus::Datagram)
                Seed("driver_replies", std::string(reply.begin(), reply.begin() + static_cast<long>(got.length)));
        }
    }
}

// The record a second start hands over, as the sender writes it to the socket.
void HandOver() {
    const std::string runtime = fuzz::ScratchPath("runtime");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("KORVANDALE_RUNTIME_DIR", runtime.c_str(), 1);
    for (const std::string& text : {std::string("C:\\Shows\\Neu.qds"), std::string("/home/u/Figur \xE4.qdb"), std::string()}) {
        std::string got;
        auto r = win::InstanceListener::Listen("seed-hand-over", [&](uint32_t, const std::string&) { return true; });
        if (!r.listener) throw std::runtime_error("no hand-over listener");
        const std::string path = r.listener->SocketPath();
        r.listener.reset();
        // A plain socket in its place keeps the record's bytes as they arrive.
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        ::unlink(path.c_str());
        if (::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(server, 1) != 0)
            throw std::runtime_error("no socket for the hand-over seed");
        ::chmod(path.c_str(), 0600);
        std::thread sender([&] { win::SendToRunningInstance("seed-hand-over", 2, text, 300); });
        const int c = ::accept(server, nullptr, nullptr);
        char buffer[8192];
        while (c >= 0 && got.size() < 12 + text.size()) {
            const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        const char yes = 0;
        if (c >= 0) {
            ::send(c, &yes, 1, MSG_NOSIGNAL);
            ::close(c);
        }
        sender.join();
        ::close(server);
        ::unlink(path.c_str());
        Seed("hand_over", got);
    }
}

// A setup image and an SD-card image of two animations, for the network tool's image readers.
void AnimationImages() {
    zellforn::Reset_Animations();
    for (int slot = 0; slot < 2; ++slot) {
        zellforn::AnimationSlot& s = zellforn::AnimationSlots[slot];
        s.frame_count = 2;
        s.scan_speed = 10 + slot;
        s.time_per_frame = 20;
        s.flags = static_cast<uint16_t>(slot * 5);
        for (int f = 0; f < 2; ++f) {
            s.frames[f].point_count = 4;
            s.frames[f].points.resize(4);
            for (int i = 0; i < 4; ++i) {
                s.frames[f].points[i].x = static_cast<uint16_t>(i * 9000 + f);
                s.frames[f].points[i].red = static_cast<uint16_t>(i * 60 * 256);
            }
        }
        zellforn::AnimationIds[slot] = slot;
    }
    for (int position : {-1, 1}) {
        std::vector<uint8_t> image;
        zellforn::Build_Animation_Image(image, position);
        Seed("nettool_ilda", Choice(0, std::string(image.begin(), image.end())));
    }
    zellforn::Reset_Animations();
}


// --- the network tool's recording and frame files ---

std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// Recordings in both sample sizes, written by the recorder's writer: empty, under a
// millisecond, and a little over one with a cut last sample.
void SampleRecordings() {
    const std::string path = fuzz::ScratchPath("seed.lsd");
    for (uint32_t bps : {6u, 9u})
        for (size_t samples : {size_t{0}, size_t{3}, size_t{170}}) {
            zellforn::SampleRecordingWriter w;
            if (!w.Create(path, zellforn::Sample_Format_Of(bps))) throw std::runtime_error("cannot write " + path);
            std::vector<uint8_t> bytes(samples * bps + (samples > 100 ? 2 : 0));
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + bps);
            w.Write(bytes.data(), bytes.size());
            w.Close();
            Seed("sample_recording", std::string(1, static_cast<char>(bps == 9 ? 1 : 2)) + "\x05\x40" + fuzz::ReadFile(path));
        }
}

// Frame records made by the player's own coder, as a .TVS show (both versions) and the
// points as a .TVF single frame.
void FrameShows() {
    std::vector<std::string> records;
    std::vector<zellforn::NetPoint> all;
    for (uint32_t f = 0; f < 3; ++f) {
        std::vector<zellforn::NetPoint> pts;
        for (uint16_t i = 0; i < 4 + f; ++i)
            pts.push_back(zellforn::NetPoint{static_cast<uint16_t>(i * 9000 + f), static_cast<uint16_t>(60000 - i * 500),
                                             static_cast<uint16_t>((i % 2) * 0xFF00), static_cast<uint16_t>(f * 0x4000), 0,
                                             0xFF00, 0, 0, 0, 0});
        std::vector<uint8_t> record(zellforn::kFrameRecordBytes);
        size_t length = 0;
        zellforn::Encode_Frame_Record(pts.data(), static_cast<uint32_t>(pts.size()), record.data(), record.size(), length);
        records.emplace_back(record.begin(), record.begin() + static_cast<long>(length));
        all.insert(all.end(), pts.begin(), pts.end());
    }
    for (uint32_t version : {1u, 2u}) {
        const size_t header = version == 2 ? 20 : 12;
        std::string body, offsets, times;
        for (size_t j = 0; j < records.size(); ++j) {
            offsets += Le32(static_cast<uint32_t>(header + body.size()));
            times += Le32(static_cast<uint32_t>(j * 40));
            body += records[j];
        }
        const uint32_t index = static_cast<uint32_t>(header + body.size());
        Seed("frame_show", Choice(0, Le32(0) + Le32(version) + Le32(index) + std::string(header - 12, '\0') + body +
                                         Le32(static_cast<uint32_t>(records.size())) + offsets + times));
    }
    std::string tvf = Le32(1) + Le32(static_cast<uint32_t>(all.size())) + Le32(20000);
    for (const zellforn::NetPoint& p : all)
        for (uint16_t w : {p.x, p.y, p.red, p.green, p.blue, p.intensity, p.user1, p.user2, p.spare0, p.spare1}) {
            tvf += static_cast<char>(w & 0xFF);
            tvf += static_cast<char>(w >> 8);
        }
    Seed("frame_show", Choice(1, tvf));
}

// Recordings as the recorder lays them out: its header and record headers and DMX data.
void ArtNetRecordings() {
    const auto header = zellforn::ArtNet_File_Header({192, 168, 1, 20});
    std::string file(header.begin(), header.end());
    Seed("artnet_recording", file);
    for (uint16_t j = 0; j < 3; ++j) {
        const uint16_t length = j == 2 ? 512 : static_cast<uint16_t>(24 + j);
        const auto rec = zellforn::ArtNet_Record_Header(1000u + j * 25u, {2, 0, 0, static_cast<uint8_t>(j + 1)}, j, length);
        file.append(rec.begin(), rec.end());
        for (uint16_t i = 0; i < length; ++i) file += static_cast<char>(i * 3 + j);
    }
    Seed("artnet_recording", file);
    Seed("artnet_recording", file.substr(0, file.size() - 7));
}

// The network tool's readers of network input: web remote requests as a browser sends them
// after a click on the page, Art-Net datagrams from their layout, and a few in-order sample
// datagrams from the emulated sampler.
void NetworkInput() {
    Seed("web_remote", "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    Seed("web_remote", "GET /index.html?show=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/html\r\n\r\n");
    Seed("web_remote", "GET /index.html?show=0&but=PLAY HTTP/1.0\r\n\r\n");
    Seed("web_remote", "GET /index.html?show=2&but=%2B7.5%25 HTTP/1.1\n\n");
    // Longer than one receive: the server keeps the first bytes only.
    Seed("web_remote", "GET /index.html?but=STOP HTTP/1.1\r\nCookie: " + std::string(33000, 'c') + "\r\n\r\n");

    // Each datagram as the target frames it: a sender byte, a 16-bit length, the bytes.
    const auto framed = [](uint8_t sender, const std::vector<uint8_t>& d) {
        std::string out{static_cast<char>(sender), static_cast<char>(d.size() & 0xFF), static_cast<char>(d.size() >> 8)};
        return out + std::string(d.begin(), d.end());
    };
    const auto art = [](uint8_t opcode_high, size_t size) {
        std::vector<uint8_t> d(size, 0);
        std::memcpy(d.data(), "Art-Net", 8);
        d[9] = opcode_high; // opcode low byte first
        d[11] = 14;         // protocol version, high byte first
        return d;
    };
    std::vector<uint8_t> poll = art(0x20, zellforn::kArtPollMinBytes);
    poll[12] = 0x02; // TalkToMe: replies on change
    const auto dmx = [&](uint16_t port, uint16_t length) {
        std::vector<uint8_t> d = art(0x50, zellforn::kArtDmxHeaderBytes + length);
        d[12] = 1; // sequence
        d[14] = port & 0xFF;
        d[15] = port >> 8;
        d[16] = length >> 8;
        d[17] = length & 0xFF;
        for (uint16_t i = 0; i < length; ++i) d[18 + i] = static_cast<uint8_t>(i * 7);
        return d;
    };
    Seed("artnet", framed(0, poll) + framed(0, dmx(1, 512)));
    Seed("artnet", framed(0, dmx(0, 512)) + framed(1, dmx(0x0102, 24)) + framed(0, dmx(3, 2)));
    const auto reply = zellforn::Build_ArtPollReply();
    Seed("artnet", framed(0, std::vector<uint8_t>(reply.begin(), reply.end())) + framed(0, dmx(17, 1440)));

    // Each datagram with its 16-bit length.
    for (const uint8_t bytes : {6, 9}) {
        std::string run;
        for (uint32_t k = 0; k < 4; ++k) {
            emu::SampleDatagramPlan plan;
            plan.first_index = 1000 + k * 100;
            plan.count = 100;
            plan.bytes_per_sample = bytes;
            const std::vector<uint8_t> d = emu::Build_Sample_Datagram(plan, k + 1, 500 + k * 2);
            run += std::string{static_cast<char>(d.size() & 0xFF), static_cast<char>(d.size() >> 8)};
            run += std::string(d.begin(), d.end());
        }
        Seed("sample_datagrams", run);
    }
}

// --- the network tool's settings and firmware files ---

// Containers of both versions from the builder: a short image, and version 2 with masks that
// keep some data-set bytes and set others.
void FirmwareFiles() {
    zellforn::Set_Protocol_Constants(zellforn::Default_Protocol_Constants());
    std::vector<uint8_t> image(400);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
    const auto seed = [](const std::vector<uint8_t>& c) { Seed("firmware", std::string(c.begin(), c.end())); };
    seed(zellforn::Build_Firmware_Container(1, image, 0x08010000));
    std::array<uint8_t, zellforn::kMaskBytes> orMask{}, andMask{};
    andMask.fill(0xFF);
    for (size_t i = 0; i < 64; ++i) {
        orMask[i] = static_cast<uint8_t>(i);
        andMask[i + 64] = 0;
    }
    seed(zellforn::Build_Firmware_Container(2, image, 0, &orMask, &andMask));
    seed(zellforn::Build_Firmware_Container(2, std::vector<uint8_t>(image.begin(), image.begin() + 101), 0));
}

std::string HexWords(const auto& words, const char* format) {
    std::string out;
    for (auto w : words) {
        char buf[16];
        std::snprintf(buf, sizeof buf, format, static_cast<unsigned>(w));
        out += (out.empty() ? "" : " ") + std::string(buf);
    }
    return out;
}

// The protocol settings: every key with the default values, written by the settings writer
// in the spellings the file allows, and a file of a few keys.
void ProtocolFiles() {
    const zellforn::ProtocolConstants c = zellforn::Default_Protocol_Constants();
    const std::string file = fuzz::ScratchPath("seed-protocol.ini");
    std::filesystem::remove(file);
    const auto word = [](uint32_t w) { return HexWords(std::array<uint32_t, 1>{w}, "0x%08X"); };
    win::WritePrivateProfileString("Protocol", "PacketKey", HexWords(c.packet_key, "%08X"), file);
    win::WritePrivateProfileString("Protocol", "StreamSeed", HexWords(c.stream_seed, "0x%x"), file);
    win::WritePrivateProfileString("Protocol", "IdentityMask", word(c.identity_mask), file);
    win::WritePrivateProfileString("Protocol", "DeviceIdMask", word(c.device_id_mask), file);
    win::WritePrivateProfileString("Protocol", "ContainerKey", HexWords(c.container_key, "%X,"), file);
    Seed("protocol_ini", fuzz::ReadFile(file));
    win::WritePrivateProfileString("Protocol", "ApplicationModeWord", word(c.application_mode_word), file);
    win::WritePrivateProfileString("Protocol", "BootloaderModeWord", word(c.bootloader_mode_word), file);
    win::WritePrivateProfileString("Protocol", "ProgramGuardWord", word(c.program_guard_word), file);
    win::WritePrivateProfileString("Protocol", "ControlGuard", word(c.control_guard), file);
    win::WritePrivateProfileString("Protocol", "SampleScramble", HexWords(c.sample_scramble, "%02X"), file);
    win::WritePrivateProfileString("Protocol", "NetworkModeSwitch", "1", file);
    win::WritePrivateProfileString("Protocol", "ReplyIdCheck", "0", file);
    Seed("protocol_ini", fuzz::ReadFile(file));
}

// Zellforn.ini as the network tool saves it, for the device list of the zellforn_ini target
// (three usable interfaces), with corrections that differ from the defaults. The target's
// first byte chooses how many interfaces it lists: each file comes once for as many as it
// names and once for all four.
void ProjectorFiles() {
    using namespace zellforn;
    const std::string folder = fuzz::ScratchPath("seed-zellforn-ini");
    std::filesystem::create_directories(folder);
    const fuzz::InFolder here(folder);
    Init_Driver_Records();
    const char* ids[3] = {"AAAAAAAA:00000001:00000002", "CCCCCCCC:00000001:00000002", "DDDDDDDD:00000001:00000002"};
    const char* names[3] = {"Lab", "Stage", ""};
    for (int pos = 0; pos < 3; ++pos) {
        NetDevice& d = NetDevices[static_cast<size_t>(pos)];
        HandleTable[static_cast<size_t>(pos)] = pos + 1;
        d.link_ok = 1;
        std::snprintf(d.id_text, sizeof d.id_text, "%s", ids[pos]);
        std::snprintf(d.friendly_name, sizeof d.friendly_name, "%s", names[pos]);
        std::snprintf(d.ip_text, sizeof d.ip_text, "127.0.0.%d", pos + 2);
        OpenDeviceHandles[static_cast<size_t>(pos)] = pos + 1;
        ProjectorParameters& p = d.ProjectorParameters;
        Default_Projector_Parameters(p);
        p.geo_size_x = 0.5 + pos;
        p.geo_swap_xy = pos & 1;
        p.colors[1].curve_points = 4;
        p.colors[1].curve_point_x = {0, 20000, 40000, 65535};
        p.colors[1].curve_point_y = {0, 30000, 50000, 65535};
        p.color_correction_mode = pos;
    }
    Rebuild_Slot_Handles();
    GlobalMasterLevel = 0.75;
    for (int count : {1, 3}) {
        OpenDeviceCount = count;
        std::filesystem::remove("Zellforn.ini");
        if (!Write_Projector_Ini_File()) throw std::runtime_error("cannot write Zellforn.ini");
        const std::string saved = fuzz::ReadFile(Settings_File_Path());
        for (int listed : {count, 4}) Seed("zellforn_ini", std::string(1, static_cast<char>(listed - 1)) + saved);
    }
    OpenDeviceCount = 0;
    Init_Driver_Records();
}

// Sampler shows as the recorder writes them after REC and as "save showfile" rewrites them,
// naming the recordings, the audio file and the interfaces the sampler_show target lays out.
void SamplerShows() {
    using namespace zellforn;
    const auto device = [](int s, const char* name) {
        char id[32];
        std::snprintf(id, sizeof id, "%08X:00000001:00000002", 0x11111111u * static_cast<unsigned>(s + 1));
        return SamplerShowDevice{id, "127.0.0." + std::to_string(s + 2), name};
    };
    const std::string file = fuzz::ScratchPath("seed-show.ini");
    SamplerShowContent rec;
    rec.new_recording = true;
    rec.audio_file = "music.wav";
    rec.audio_offset = -250;
    rec.samplers = {{device(5, "Rec"), true, "a.lsd"}, {device(6, ""), false, ""}, {device(7, "Rec 2"), true, "b.lsd"}};
    rec.outputs = {{device(0, "Left"), 0}, {device(1, "Right"), 2, 1, 0.5, 0.75}, {device(2, ""), -1}};
    std::filesystem::remove(file);
    if (!Write_Sampler_Show_File(file, rec).ok) throw std::runtime_error("cannot write a sampler show");
    Seed("sampler_show", fuzz::ReadFile(file));
    SamplerShowContent saved;
    saved.audio_file = "";
    saved.audio_offset = 0;
    saved.outputs = {{device(0, "Left"), 1, 1, 0.25, 2.0}, {device(1, "Right"), -1}, {device(2, ""), 0}};
    if (!Write_Sampler_Show_File(file, saved).ok) throw std::runtime_error("cannot write a sampler show");
    Seed("sampler_show", fuzz::ReadFile(file));
}

// Remote-control datagrams as another program sends them (built from their layout: command,
// then for a frame track, figure, big-endian frame number and scan count), each framed by the
// target's sender byte and length.
void RemoteDatagrams() {
    const auto framed = [](uint8_t sender, const std::string& d) {
        return std::string{static_cast<char>(sender), static_cast<char>(d.size())} + d;
    };
    const std::string an("\x01", 1), aus("\x02", 1);
    const std::string frame("\x03\x05\x01\x00\x00\x00\x02\x03", 8);
    Seed("remote_datagrams", framed(1, an) + framed(1, frame) + framed(1, aus));
    Seed("remote_datagrams", framed(1, frame) + framed(0, an) + framed(1, std::string("\x04", 1)));
    Seed("remote_datagrams", framed(1, an) + framed(1, std::string("\x03\x00\x01\x00\x00\x00\x00\x00", 8)) + framed(1, aus));
}

} // namespace

// WAV files built from the RIFF layout (the program writes none): 16-bit stereo and mono and
// 8-bit mono, one with a fact and a trailing LIST chunk; and the envelope cache our writer
// makes of one of them. Choices: reader, resolution, show length (tenths of a second, 2 bytes).
void Waveforms() {
    fuzz::EditorRuntime();
    const auto le16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    const auto wav = [&](uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data, const std::string& extra,
                         const std::string& trailer) {
        const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
        const std::string fmt = "fmt " + Le32(16) + le16(1) + le16(channels) + Le32(rate) + Le32(rate * block) + le16(block) + le16(bits);
        const std::string chunks = fmt + extra + "data" + Le32(static_cast<uint32_t>(data.size())) + data + trailer;
        return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
    };
    std::string stereo, mono, eight;
    for (uint32_t i = 0; i < 3000; ++i) {
        const uint16_t v = static_cast<uint16_t>((i * 523) % 40000 - 20000);
        stereo += le16(v) + le16(static_cast<uint16_t>(-v));
        mono += le16(v);
        eight += static_cast<char>(i * 7);
    }
    const std::string choices = std::string("\x00\x03", 2) + le16(100); // the WAV reader, resolution 3, 10 s
    const std::string first = wav(2, 44100, 16, stereo, "", "");
    Seed("waveform", choices + first);
    Seed("waveform", std::string("\x00\x05", 2) + le16(30) + wav(1, 22050, 16, mono, "fact" + Le32(4) + Le32(3000), "LIST" + Le32(4) + "INFO"));
    Seed("waveform", std::string("\x00\x01", 2) + le16(7) + wav(1, 8000, 8, eight, "", ""));
    const std::string path = fuzz::ScratchPath("seed.wav");
    fuzz::WriteFile(path, first);
    WaveVorschub = 3;
    ShowLaenge = 10000;
    if (Wav_Header::Read_Wave_Header(path)) Wav_Header::CreateWaveForm(path);
    const std::string cache = fuzz::ScratchPath("seed.WavData");
    frmSequenzer.SaveWaveData(cache);
    Seed("waveform", std::string("\x01\x03", 2) + le16(100) + fuzz::ReadFile(cache));
    WavePeaks.ReDim(0, 0);
}

// Live shows: our writer's version 2 of a show whose slots all differ, and the shortest
// start of an old file (no header, 19-integer slots, three of them).
void LiveShows() {
    LiveShow show;
    show.Slots.ReDim(0, kKeyFigurObergrenze);
    for (long s = 0; s <= kKeyFigurObergrenze; ++s) {
        NeueLiveTasteWerte(show.Slots(s));
        show.Slots(s)[static_cast<std::size_t>(s % 48)] = -1;
        show.Slots(s)[56] = static_cast<int16_t>(s % 10);
    }
    show.Name = "Club";
    show.Ordner = "C:\\Shows\\Club\\";
    Seed("live_show", LiveShowBytes(show));
    std::string alt = std::string("\x01\x00", 2) + Le32(3) + Le32(0);
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 19; ++k) alt += std::string{static_cast<char>(k == 0 ? -1 : k), static_cast<char>(k == 0 ? -1 : 0)};
    Seed("live_show", alt + std::string("\x03\x00" "Alt\x00\x00", 7));
}

// Show information sheets: our writer's cleared sheet, one with every field set (a picture
// past 65535 bytes takes the long count), and a first-form sheet (no heading, four rows).
void ShowInfoSheets() {
    ShowInfo info;
    ShowInfoLeeren(info);
    Seed("show_info", ShowInfoBytes(info));
    info.Lasershow.Showname = "Nacht";
    info.Lasershow.Bild.assign(70000, '\x11');
    info.Technik.Projektor[1].Farbe = {true, false, true};
    info.Routing.Zuordnung[15] = {true, false, false, true};
    info.Routing.ProjektorRouting[7] = "Satellit";
    info.DMX.VerwendeteGeraete = "Nebel";
    Seed("show_info", ShowInfoBytes(info));
    // The first form: 23 strings and 34 int16, laid out as the record without its heading.
    ShowInfoAlt alt;
    alt.Lasershow.Kartenzahl = 2;
    alt.Routing.Zuordnung[3] = {true, true, false, false};
    alt.Weitere.SonstigeInfos = "alt";
    Seed("show_info", vb::ToBytes(alt));
}

// Input routing files: our writer's DMX default (first byte odd) and MIDI default (even).
void InputRoutings() {
    DmxInRouting dmx;
    for (long c = 1; c <= kDmxInKanaele; ++c) dmx.Timeline(c).Effektspur = static_cast<int16_t>((c - 1) % 19 + 1);
    Seed("input_routing", "\x01" + DmxInRoutingBytes(dmx));
    MidiRoutingRecord midi;
    midi.Timeline(0).MessageNr = 144;
    midi.Timeline(1).MessageNr = 128;
    Seed("input_routing", std::string(1, '\0') + MidiRoutingBytes(midi));
}

// Playlists: our writer's empty list and one of two entries, and a third-form file of one
// entry built from its layout (three strings, 64 int16 routings, 16 + 4 int32 per record).
void Playlists() {
    vb::VBArray<PlaylistEntry> liste;
    liste.ReDim(-1, -1);
    Seed("playlist", PlaylistDateiBytes(liste));
    liste.ReDim(-1, 1);
    liste(-1).Info = "Abend";
    liste(0).ShowPfad = "Set1\\Laser.shw";
    liste(0).ShowDatei = "Laser.shw";
    liste(0).Zuordnung[17] = -1;
    liste(0).PPS.fill(30000);
    liste(1).ShowDatei = "Finale.shw";
    liste(1).KeineMeldungen = 100;
    Seed("playlist", PlaylistDateiBytes(liste));
    std::string alt = "Version 03";
    const auto i16 = [&](int v) { alt += static_cast<char>(v & 0xFF), alt += static_cast<char>((v >> 8) & 0xFF); };
    const auto i32 = [&](long v) { i16(static_cast<int>(v & 0xFFFF)), i16(static_cast<int>((v >> 16) & 0xFFFF)); };
    const auto text = [&](const std::string& t) { i16(static_cast<int>(t.size())), alt += t; };
    i32(0);
    for (const char* name : {"", "Alt.shw"}) {
        text(name), text(name), text("");
        for (int r = 0; r < 64; ++r) i16(r % 5 == 0 ? -1 : 0);
        for (int r = 0; r < 16; ++r) i32(20000);
        for (int r = 0; r < 4; ++r) i32(0);
    }
    Seed("playlist", alt);
}

// Event lists our writer makes (the empty list, a few events on several lanes) and one file of
// the oldest form built from its layout. Choices: OK to boxes, a 60 s show.
void SequenceFiles() {
    fuzz::EditorRuntime();
    const std::string choices = std::string("\x01\x58\x02", 3);
    const std::string path = fuzz::ScratchPath("seed.seq");
    SoundName = "seed.mp3";  // the timeline window's load opens no media
    ResetSequence();
    frmSequenzer.SaveSequenz(path);
    Seed("sequence_file", choices + fuzz::ReadFile(path));
    Sequence.ReDim(0, 5);
    const int16_t lanes[] = {0, 20, 21, 20, 19, 58};
    for (long i = 1; i <= 5; ++i) Sequence(i) = SequenceEvent{100.0 * static_cast<double>(i), 0, lanes[i], 143, static_cast<int16_t>(250 + i), 127};
    frmSequenzer.SaveSequenz(path);
    Seed("sequence_file", choices + fuzz::ReadFile(path));
    ResetSequence();
    std::string old = Le32(2);
    for (int i = 0; i <= 2; ++i) {
        const double start = 250.0 * i;
        char raw[8];
        std::memcpy(raw, &start, 8);
        old += std::string(raw, 8) + std::string{static_cast<char>(16 * i), static_cast<char>(143), static_cast<char>(i), 1};
    }
    Seed("sequence_file", choices + old);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <folder>\n";
        return 2;
    }
    g_root = argv[1];
    try {
        FigureFiles();
        IldaFiles();
        Palettes();
        KeyLists();
        WaveSettings();
        Settings();
        Records();
        TextFiles();
        DeviceTraffic();
        HandOver();
        AnimationImages();
        SampleRecordings();
        FrameShows();
        ArtNetRecordings();
        NetworkInput();
        FirmwareFiles();
        ProtocolFiles();
        ProjectorFiles();
        SamplerShows();
        RemoteDatagrams();
        Waveforms();
        LiveShows();
        ShowInfoSheets();
        InputRoutings();
        Playlists();
        TextGlyphs();
        SequenceFiles();
        std::filesystem::create_directories(g_root + "/language");
    } catch (const std::exception& e) {
        std::cerr << "fuzz_seeds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
