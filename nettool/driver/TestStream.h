#pragma once
// The Debug page's load test: a 16-bit stereo WAV file played as laser points, 250-point
// frames at 44,100 points per second, to every opened interface from its own position.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zellforn {

inline constexpr uint32_t kTestStreamFramePoints = 250;
inline constexpr uint32_t kTestStreamRate = 44100;

struct TestSamples {
    std::vector<uint8_t> bytes; // 16-bit stereo frames, left sample first
};

// Reads the 44-byte header field by field and accepts only RIFF/WAVE PCM with 2 channels of
// 16 bits; the sample length is the data chunk's, bounded by what the file holds. False (and
// `out` left empty) for anything else.
bool Load_Test_Wav(const std::string& path, TestSamples& out);

// One pass over `slot_count` slots: each slot whose device is ready gets the next 250 points
// from its position, which then moves on (back to 0 at the end of the samples). A device not
// ready is skipped. Returns the frames sent.
int Test_Stream_Pass(const TestSamples& samples, std::array<uint32_t, 16>& positions, int slot_count);

// A stop frame to every slot's device.
void Test_Stream_Stop(int slot_count);

// The serial throughput test of the USB device 0483:5740: where its ttyACM nodes are looked
// up (sysfs) and opened (device folder); tests point both at folders of their own.
struct Usb_Serial_Roots {
    std::string sysfs_devices = "/sys/bus/usb/devices";
    std::string device_folder = "/dev";
};
extern Usb_Serial_Roots UsbSerialRoots;
inline constexpr int kSerialTestRounds = 1000;
inline constexpr size_t kSerialTestBlock = 2048;
// Runs the 1000 write-and-read rounds on every such port that opens and returns the last
// one's line "Zeit:%i, Bytes:%i, Fehler:%i, kB/s:%i"; empty when no port opened.
std::string Usb_Serial_Throughput_Test();

} // namespace zellforn
