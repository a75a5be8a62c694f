#pragma once
// What the window tests share: the window and its driver run against an emulated network of
// interfaces, each call into the window made on the network's thread as the program makes it.
#include "nettool/app/Form1.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/workshop/SampleReceiver.h"
#include "platform/forms/App.h"
#include "platform/forms/TestFixture.h"
#include "platform/io/UdpSocket.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zellforn_test {

class NetworkWindowTest : public rt::FormsTest {
protected:
    // The window's sample receiver takes a free port: the program's own belongs to a tool a
    // person may be running on this machine.
    NetworkWindowTest() { zellforn::Set_Sample_Receiver_Endpoint(io::Ipv4Loopback(), 0); }
    ~NetworkWindowTest() override { zellforn::Reset_Sample_Receiver_Endpoint(); }
    // A network of these interfaces, started.
    void Start_Network(std::vector<emu::EmulatorConfig> configs) {
        net_ = std::make_unique<emu::EmulatedNetwork>(std::move(configs), 0);
        ASSERT_TRUE(net_->Start());
    }
    template <class F>
    void Run(F op) {
        net_->Run([&] {
            op();
            return 0;
        });
    }
    // The window's start-up with these command-line arguments.
    void Load_Window(TForm1& f, std::vector<std::string> args = {}) {
        rt::SetCommandArgs(std::move(args));
        Run([&] { f.Load(); });
    }
    // The user picks the device list's entry `index`.
    void Select_Device(TForm1& f, int index) {
        Run([&] {
            f.ComboBox_SelectDevice.SetListIndex(index);
            f.ComboBox_SelectDeviceChange();
        });
    }

    std::unique_ptr<emu::EmulatedNetwork> net_;
};

// "Benchmark.wav" in the current folder: 16-bit stereo, `frames` frames of 250 points whose
// left samples count up.
inline void Write_Benchmark(int frames) {
    std::string bytes;
    auto u16 = [&](uint16_t v) { bytes += static_cast<char>(v & 0xFF), bytes += static_cast<char>(v >> 8); };
    auto u32 = [&](uint32_t v) { u16(static_cast<uint16_t>(v)), u16(static_cast<uint16_t>(v >> 16)); };
    const uint32_t data = static_cast<uint32_t>(frames) * 250 * 4;
    bytes += "RIFF";
    u32(36 + data);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    bytes += "data";
    u32(data);
    for (int i = 0; i < frames * 250; ++i) {
        u16(static_cast<uint16_t>(static_cast<int16_t>(i * 50 - 25000)));
        u16(0xFFFF);
    }
    std::ofstream("Benchmark.wav", std::ios::binary) << bytes;
}

} // namespace zellforn_test
