// The editor's network interfaces (device kind 7) through the network driver, against
// emulated interfaces on 127.0.0.2, 127.0.0.3 …: the start-up's device table, a two-point
// figure played on output 0, DMX both ways, a device lost and back mid-play, and the end.
// The driver's clock is the manual tick; only the loopback traffic takes real time.
#include "editor/core/Modul_Global.h"
#include "editor/output/NetworkInterfaces.h"
#include "editor/playback/tests/PipelineTestSupport.h"
#include "nettool/dacbackend/DriverBackend.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/FrameCompression.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/Watchdog.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/EndRequest.h"
#include "platform/forms/ErrorTrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using zellforn::NetDevices;

emu::EmulatorConfig Interface(std::array<uint32_t, 3> identity, const std::string& name) {
    emu::EmulatorConfig c;
    c.identity = identity;
    c.friendly_name = name;
    return c;
}

class NetworkInterfaces : public pipelinetest::PipelineTest {
protected:
    void SetUp() override {
        PipelineTest::SetUp();
        zellforn::Set_Protocol_Constants(zellforn::Default_Protocol_Constants());
    }
    void TearDown() override {
        if (net_) net_->Stop();
        dac::zf::SetBackend(nullptr);
        PipelineTest::TearDown();
    }

    // Emulated interfaces on loopback, discovery aimed at them; the driver is left for the
    // editor's start-up to bring up, as in the program.
    void Netz(std::vector<emu::EmulatorConfig> configs) {
        net_ = std::make_unique<emu::EmulatedNetwork>(std::move(configs), 1);
        ASSERT_TRUE(net_->Start());
        zellforn::ZF_Driver_End();
    }
    // The simulation file as the program reads it at start.
    bool Waehlen(const std::string& inhalt) {
        const std::string datei = Root() + "/dac-simulation.ini";
        std::ofstream(datei) << inhalt;
        return ChooseNetworkInterfaceBackend(datei);
    }
    // The network interfaces the start-up listed: device index and entry.
    static std::vector<long> Netzgeraete() {
        std::vector<long> out;
        for (long d = Devices.LBound(); d <= Devices.UBound(); ++d)
            if (Devices(d).Kind == DeviceKind::Zellforn) out.push_back(d);
        return out;
    }
    // Start-up, output 0 bound to network interface `nr` (0-based in the listing) and opened.
    int32_t Starten(size_t nr) {
        frmHaupt.Init_Hardware();
        const auto netz = Netzgeraete();
        EXPECT_GT(netz.size(), nr);
        if (netz.size() <= nr) return -1;
        OutputDevice(0) = static_cast<int16_t>(netz[nr]);
        net_->Run([] { Modul_Global::OpenDACDevices(); });
        frmHaupt.DimensionierenA();
        Figur();
        PPS(0) = 30000;
        return Devices(netz[nr]).Handle;
    }
    void Takte(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(net_->ticks().Tick());
            ASSERT_TRUE(net_->Settle());
        }
    }
    static bool Bereit(int32_t h) {
        int32_t status = 9, bereit = 9;
        return dac::zf::ZF_Get_Buffer_Status(h, 0, &status, &bereit) == 0 && bereit == 1;
    }
    // Ticks until the device has taken the last frame.
    bool BisBereit(int32_t h) {
        for (int i = 0; i < 200; ++i) {
            if (Bereit(h)) return true;
            Takte(1);
        }
        return false;
    }
    // One interface, opened on output 0, playing the figure for three ticks.
    void EineSchnittstelleSpielt() {
        Netz({Interface({1, 2, 3}, "Eins")});
        dac::zf::SetBackend(&zellforn::The_Driver_Backend());
        const int32_t h = Starten(0);
        ASSERT_GE(h, 1);
        ASSERT_TRUE(BisBereit(h));
        Durchlauf();
        Takte(3);
    }
    static bool TreiberLaeuft() {
        if (zellforn::Watchdog_Running()) return true;
        for (const auto& d : NetDevices)
            if (d.io_running || d.io_thread.joinable()) return true;
        return false;
    }

    std::unique_ptr<emu::EmulatedNetwork> net_;
};

// The points the device decodes, from the 20-byte records of the editor's layout table:
// 12-bit positions as sent (65535 minus the value, over 16) and the colour codes of the
// channels the driver sends (the level over 512 on this hardware).
std::vector<emu::DecodedPoint> Erwartet(const std::vector<std::array<int, 4>>& punkte, int slot) {
    int words[6] = {};
    const int kanaele = zellforn::Frame_Colour_Channels(NetDevices[slot], words);
    std::vector<emu::DecodedPoint> out;
    for (const auto& [x, y, farbe, intensitaet] : punkte) {
        // Words of a record: X, Y, red, green, blue, intensity, two user channels.
        const int w[8] = {x, y, farbe * 257, farbe * 257, farbe * 257, intensitaet * 257, 0, 0};
        emu::DecodedPoint p;
        p.x12 = static_cast<uint16_t>((65535 - x) / 16);
        p.y12 = static_cast<uint16_t>((65535 - y) / 16);
        for (int k = 0; k < kanaele; ++k) p.colour[k] = static_cast<uint8_t>(w[words[k]] / 512);
        out.push_back(p);
    }
    return out;
}

TEST_F(NetworkInterfaces, StartupListsTheInterfacesInTheDriversOrderOrTheSimulatedOnes) {
    // Listed by the XOR of the identity words, smallest first: the second emulator first.
    // The first number lies above 2^31: shown unsigned, as every identity is.
    Netz({Interface({0x80000010u, 0x00000200u, 0x00003000u}, "Links"),
          Interface({0x00000001u, 0x00000020u, 0x00000300u}, "Rechts")});
    ASSERT_TRUE(Waehlen("[Simulation]\r\nKeepFrames=4\r\n"));
    frmHaupt.Init_Hardware();
    const auto netz = Netzgeraete();
    ASSERT_EQ(netz.size(), 2u);
    const uint32_t maske = zellforn::Protocol_Constants().device_id_mask;
    const uint32_t nummern[2] = {0x00000001u ^ 0x00000300u ^ maske, 0x80000010u ^ 0x00003000u ^ maske};
    ASSERT_GE(nummern[1], 0x80000000u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const DeviceEntry& e = Devices(netz[i]);
        EXPECT_EQ(e.InternerName, "Zellforn " + std::to_string(nummern[i]));
        EXPECT_EQ(e.Name, e.InternerName);
        EXPECT_EQ(e.Familie, "Zellforn");
        EXPECT_EQ(e.DllIndex, static_cast<int16_t>(i + 1));
        EXPECT_EQ(e.Farbkanaele, 6);
        EXPECT_EQ(e.MaxFrameSize, dac::zf::kMaxFramePoints) << "the driver's limit";
        EXPECT_EQ(e.Handle, -1);
        EXPECT_TRUE(e.DmxIn && e.DmxOut);
        EXPECT_FALSE(e.NameSetzbar);
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty()) << "the driver came up and answered a usable version";
    EXPECT_GT(net_->device(0).Processed(), 0u);

    // With simulated interfaces in the file the emulators hear nothing.
    net_->Stop();
    net_.reset();
    Netz({Interface({1, 2, 3}, "Links")});
    ResetDeviceTable();
    ASSERT_FALSE(Waehlen("[Zellforn]\r\nDevices=2\r\nDevice1.Number=3000000000\r\n"));
    dac::sim::LoadSettings(Root() + "/dac-simulation.ini");
    frmHaupt.Init_Hardware();
    const auto simuliert = Netzgeraete();
    ASSERT_EQ(simuliert.size(), 2u);
    EXPECT_EQ(Devices(simuliert[0]).InternerName, "Zellforn 3000000000");
    EXPECT_EQ(net_->device(0).Processed(), 0u) << "no datagram reached the interface";
    EXPECT_FALSE(zellforn::DriverInitialised);
}

TEST_F(NetworkInterfaces, ATwoPointFigurePlaysOnOutputZeroAtItsRate) {
    Netz({Interface({1, 2, 3}, "Eins")});
    dac::zf::SetBackend(&zellforn::The_Driver_Backend());
    const int32_t h = Starten(0);
    ASSERT_GE(h, 1);
    ASSERT_TRUE(BisBereit(h)) << "the blank frame of the open is shown";
    // A frame that plays for a second: the device takes the next one only when it reports
    // so, not when the frame before has run out.
    std::vector<uint8_t> lang(1000 * 20, 0);
    for (size_t i = 0; i < 1000; ++i) lang[i * 20 + 1] = lang[i * 20 + 3] = 0x80;
    ASSERT_EQ(dac::zf::ZF_Send_Frame(h, lang, 1000, 1000), 1000);
    ASSERT_TRUE(BisBereit(h));
    const size_t vorher = net_->device(0).FramesShown().size();

    net_->device(0).SetHoldFrames(true);
    Durchlauf();
    Takte(20);
    EXPECT_FALSE(Bereit(h)) << "the device holds the frame: not shown yet";
    EXPECT_EQ(net_->device(0).FramesShown().size(), vorher);
    net_->device(0).ReleaseFrames();
    Takte(3);
    EXPECT_TRUE(Bereit(h));

    const auto shown = net_->device(0).FramesShown();
    ASSERT_EQ(shown.size(), vorher + 1);
    const emu::DecodedFrame& f = shown.back();
    EXPECT_EQ(f.point_period, NetDevices[h - 1].device_clock / 30000u);
    EXPECT_EQ(f.points, Erwartet({{33767, 34767, 255, 255}, {29767, 33267, 255, 255}, {33767, 34767, 0, 0}}, h - 1));
}

TEST_F(NetworkInterfaces, DmxGoesOutAndComesIn) {
    Netz({Interface({1, 2, 3}, "Eins")});
    dac::zf::SetBackend(&zellforn::The_Driver_Backend());
    const int32_t h = Starten(0);
    ASSERT_GE(h, 1);
    ASSERT_TRUE(BisBereit(h));

    std::vector<uint8_t> block(513, 0); // start code, then 512 channels
    for (size_t i = 1; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(dac::zf::ZF_Send_Dmx(h, block, 513), 0);
    EXPECT_EQ(dac::zf::ZF_Send_Dmx(h, block, 513), 1) << "nothing changed";
    Takte(30);
    ASSERT_FALSE(net_->device(0).DmxFrames().empty());
    EXPECT_EQ(net_->device(0).DmxFrames().back(), block);

    net_->device(0).SetDmxInput({0, 10, 20, 30});
    Takte(25);
    std::vector<uint8_t> ein(513, 0xEE);
    ASSERT_EQ(dac::zf::ZF_Receive_Dmx(h, ein, 513), 0);
    std::vector<uint8_t> soll(513, 0);
    soll[1] = 10, soll[2] = 20, soll[3] = 30;
    EXPECT_EQ(ein, soll);
    EXPECT_EQ(dac::zf::ZF_Receive_Dmx(h + 1, ein, 513), 1) << "a handle never opened";
}

TEST_F(NetworkInterfaces, ALostInterfaceChangesNothingAndComesBackUnderItsHandle) {
    Netz({Interface({1, 2, 3}, "Eins")});
    dac::zf::SetBackend(&zellforn::The_Driver_Backend());
    const int32_t h = Starten(0);
    ASSERT_GE(h, 1);
    ASSERT_TRUE(BisBereit(h));

    net_->device(0).BeginRestart(); // silent to everything
    ASSERT_TRUE(net_->Advance(2100));
    EXPECT_EQ(zellforn::Get_Device_Index(h), zellforn::kNoDevice) << "the watchdog closed it";
    const size_t vorher = net_->device(0).FramesShown().size();
    for (int i = 0; i < 3; ++i) {
        Durchlauf();
        Takte(2);
    }
    EXPECT_EQ(net_->device(0).FramesShown().size(), vorher);
    EXPECT_EQ(Devices(OutputDevice(0)).Handle, h) << "the editor keeps its handle";

    ASSERT_TRUE(net_->device(0).FinishRestart());
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_EQ(zellforn::Get_Device_Index(h), h - 1) << "reopened under the same handle";
    ASSERT_TRUE(BisBereit(h));
    Durchlauf();
    Takte(3);
    const auto shown = net_->device(0).FramesShown();
    ASSERT_GT(shown.size(), vorher);
    EXPECT_EQ(shown.back().points.size(), 3u) << "the figure plays again";
}

TEST_F(NetworkInterfaces, TheEndBlanksEveryInterfaceAndJoinsTheDriver) {
    Netz({Interface({1, 2, 3}, "Eins"), Interface({4, 5, 6}, "Zwei")});
    dac::zf::SetBackend(&zellforn::The_Driver_Backend());
    const int32_t h = Starten(0);
    ASSERT_GE(h, 1);
    // The second interface on output 1, opened too.
    OutputDevice(1) = static_cast<int16_t>(Netzgeraete()[1]);
    net_->Run([] { Modul_Global::OpenDACDevices(); });
    ASSERT_GE(Devices(OutputDevice(1)).Handle, 1);
    ASSERT_TRUE(BisBereit(h));
    Durchlauf();
    Takte(3);
    ASSERT_EQ(net_->device(0).FramesShown().back().points.size(), 3u);

    RegisterOutputStopHook();
    const bool beendet = net_->Run_Ticking([] {
        try {
            Modul_Global::ProgrammBeenden();
        } catch (const rt::ProgramEnded&) {
            return true;
        }
        return false;
    });
    EXPECT_TRUE(beendet);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto shown = net_->device(i).FramesShown();
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(shown.back().points.size(), 1u);
        EXPECT_EQ(shown.back().points[0].x12, (65535 - 0x8000) / 16) << "at the centre";
        EXPECT_EQ(shown.back().points[0].y12, (65535 - 0x8000) / 16);
        for (uint8_t c : shown.back().points[0].colour) EXPECT_EQ(c, 0) << "the last frame is blank";
    }
    EXPECT_FALSE(TreiberLaeuft());
    EXPECT_FALSE(zellforn::DriverInitialised);
}

TEST_F(NetworkInterfaces, TheProgramsEndStopsAnOpenInterfaceToo) {
    ASSERT_NO_FATAL_FAILURE(EineSchnittstelleSpielt());
    RegisterOutputStopHook();
    EXPECT_THROW(net_->Run_Ticking([] { rt::End(); }), rt::ProgramEnded);
    const auto shown = net_->device(0).FramesShown();
    ASSERT_EQ(shown.back().points.size(), 1u);
    for (uint8_t c : shown.back().points[0].colour) EXPECT_EQ(c, 0);
    EXPECT_FALSE(TreiberLaeuft());
}

// Frames of every size reach the interface whole up to the protocol's 10,000 points (the
// device scan lists that limit): a longer one arrives thinned evenly to 10,000, in order,
// its first point and its closing point kept. A frame is the output's points and the
// optimiser's closing point.
TEST_F(NetworkInterfaces, FramesArriveWholeUpToTheProtocolsLimitAndThinnedBeyondIt) {
    Netz({Interface({1, 2, 3}, "Eins")});
    dac::zf::SetBackend(&zellforn::The_Driver_Backend());
    const int32_t h = Starten(0);
    ASSERT_GE(h, 1);
    EXPECT_EQ(Devices(OutputDevice(0)).MaxFrameSize, 10'000);
    struct Fall {
        int punkte;   // the output's points
        size_t ankommend;  // the points the interface shows
    };
    for (const Fall f : {Fall{2, 3}, Fall{9'999, 10'000}, Fall{10'000, 10'000}, Fall{20'000, 10'000}, Fall{32'000, 10'000}}) {
        SCOPED_TRACE(f.punkte);
        ASSERT_TRUE(BisBereit(h));
        const size_t vorher = net_->device(0).FramesShown().size();
        frmHaupt.MaxPunktzahl = std::max<long>(frmHaupt.MaxPunktzahl, f.punkte + 10);
        frmHaupt.DimensionierenA();
        // Left to right across the field, lit.
        for (int k = 0; k < f.punkte; ++k) {
            OutputPoint p;
            p.X = -30000 + static_cast<int32_t>(int64_t{k} * 60000 / f.punkte);
            p.Y = 0;
            p.R = p.G = p.B = p.I = 255;
            p.Strecke = true;  // a line: the neutral step limit leaves it uninterpolated
            OutputPoints(0, k + 1) = p;
        }
        OutputPointCount(0) = static_cast<int16_t>(f.punkte);
        for (long o = 1; o <= 15; ++o) OutputPointCount(o) = 0;
        LeerDurchlaeufe(0) = 0;
        frmHaupt.FramesSenden();
        ASSERT_TRUE(BisBereit(h));
        Takte(3);
        const auto shown = net_->device(0).FramesShown();
        ASSERT_GT(shown.size(), vorher);
        const auto& punkte = shown.back().points;
        ASSERT_EQ(punkte.size(), f.ankommend);
        const uint16_t links = static_cast<uint16_t>((65535 - (32767 - 30000)) / 16);
        EXPECT_EQ(punkte.front().x12, links) << "the first point";
        EXPECT_EQ(punkte.back().x12, links) << "the closing point, back at the first";
        for (size_t i = 1; i + 1 < punkte.size(); ++i) ASSERT_LE(punkte[i].x12, punkte[i - 1].x12) << "in order: " << i;
        const int rechts = -30000 + static_cast<int>(int64_t{f.punkte - 1} * 60000 / f.punkte);
        EXPECT_NEAR(punkte[punkte.size() - 2].x12, (65535 - (32767 + rechts)) / 16, 1) << "the frame's right end is there";
    }
}

// Every way out with a network interface playing, the stop armed as the start-up arms it:
// the interface's last frame is the blank one and the driver's threads are gone. A Cancel in
// a box that ends the program goes through rt::End; a signal through the orderly exit that
// the window thread runs at its next window events.
class NetworkWaysOut : public NetworkInterfaces, public ::testing::WithParamInterface<int> {};

TEST_P(NetworkWaysOut, TheInterfaceIsBlankedAndTheDriverEnds) {
    const int signal = GetParam();  // 0: Cancel in an error box
    ASSERT_NO_FATAL_FAILURE(EineSchnittstelleSpielt());
    ASSERT_EQ(net_->device(0).FramesShown().back().points.size(), 3u) << "the figure plays";
    ArmOutputSafetyStop();
    frmHaupt.Show();
    rt::InstallEndRequest([] { frmHaupt.EndeVonAussen(); });
    // The operation's thread is the window thread while it runs (the main thread only ticks
    // the driver): the orderly exit hands window work to no one else.
    const bool beendet = net_->Run_Ticking([&] {
        rt::BindWindowThread();
        try {
            if (signal == 0) {
                rt::Dialogs::respond(rt::vbCancel, "Fehler #  5 in Probe Laufzeit");
                rt::ErrorTrap trap("Laufzeit", "Probe");
                trap.Short();
                trap.Run([] { vb::Raise(vb::ErrInvalidCall); });
            } else {
                ::raise(signal);
                rt::DoEvents();
            }
        } catch (const rt::ProgramEnded&) {
            return true;
        }
        return false;
    });
    rt::BindWindowThread();
    rt::RemoveEndRequest();
    frmHaupt.IniFileReset = false;
    EXPECT_TRUE(beendet);
    const auto shown = net_->device(0).FramesShown();
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.back().points.size(), 1u);
    for (uint8_t c : shown.back().points[0].colour) EXPECT_EQ(c, 0) << "the last frame is blank";
    EXPECT_FALSE(TreiberLaeuft());
    EXPECT_FALSE(zellforn::DriverInitialised);
    EXPECT_EQ(Devices(OutputDevice(0)).Handle, -1);
    UnregisterOutputStopHook();
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, NetworkWaysOut, ::testing::Values(0, SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& i) {
                             switch (i.param) {
                             case SIGTERM: return std::string("Sigterm");
                             case SIGINT: return std::string("Sigint");
                             case SIGHUP: return std::string("Sighup");
                             default: return std::string("CancelInAnErrorBox");
                             }
                         });

// std::terminate while a network interface plays, on a thread other than the window thread
// (the one the ticking runs the operation on): the stop runs beside it, the interface takes
// the blank frame and the driver ends; the child process reports it from a stop hook of its
// own before it aborts.
TEST_F(NetworkInterfaces, TerminateBlanksTheInterfaceAndEndsTheDriverBeforeTheAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_NO_FATAL_FAILURE(EineSchnittstelleSpielt());
    ASSERT_EQ(net_->device(0).FramesShown().back().points.size(), 3u);
    ArmOutputSafetyStop();
    EXPECT_EXIT(
        {
            rt::AddStopHook([this] {
                const auto shown = net_->device(0).FramesShown();
                bool leer = !shown.empty() && shown.back().points.size() == 1;
                if (leer)
                    for (uint8_t c : shown.back().points[0].colour) leer = leer && c == 0;
                std::fprintf(stderr, "Schnittstelle leer=%d Treiber=%d\n", leer, zellforn::DriverInitialised ? 1 : 0);
            });
            net_->Run_Ticking([] { std::terminate(); });
        },
        ::testing::KilledBySignal(SIGABRT), "Schnittstelle leer=1 Treiber=0");
    UnregisterOutputStopHook();
}

} // namespace
