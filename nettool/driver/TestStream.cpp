/*
 * Plays a WAV file as laser points and measures the throughput of USB serial ports. Load_Test_Wav
 * fills a TestSamples, which the caller passes to Test_Stream_Pass again and again together with
 * its own array of positions; a pass sends at most one frame per slot, so the repeated calls make
 * the stream. The serial test shares nothing with the stream and takes its folders from
 * UsbSerialRoots.
 */
#include "nettool/driver/TestStream.h"

#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "platform/io/SerialPort.h"
#include "platform/win/Clock.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace zellforn {

namespace {
template <class T>
bool Read(std::ifstream& in, T& v) {
    // The bytes are combined lowest first, as WAV stores them, so the host's byte order does not
    // matter: 44 AC 00 00 gives 0xAC44, which is 44100.
    uint8_t b[sizeof(T)];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | static_cast<T>(b[i]) << (8 * i));
    return true;
}
bool Tag(std::ifstream& in, const char* expected) {
    char t[4];
    return in.read(t, 4) && std::memcmp(t, expected, 4) == 0;
}
} // namespace

bool Load_Test_Wav(const std::string& path, TestSamples& out) {
    out.bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const auto file_size = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    uint32_t riff_size = 0, fmt_size = 0, rate = 0, byte_rate = 0, data_size = 0;
    uint16_t format = 0, channels = 0, align = 0, bits = 0;
    // The chain reads in file order and stops at the first mismatch, so it accepts only files
    // whose data chunk starts at byte 36. Passing it means that 44 bytes were present, so
    // file_size - 44 cannot wrap below zero.
    if (!Tag(in, "RIFF") || !Read(in, riff_size) || !Tag(in, "WAVE") || !Tag(in, "fmt ") || !Read(in, fmt_size) ||
        !Read(in, format) || !Read(in, channels) || !Read(in, rate) || !Read(in, byte_rate) || !Read(in, align) ||
        !Read(in, bits) || !Tag(in, "data") || !Read(in, data_size))
        return false;
    if (format != 1 || channels != 2 || bits != 16) return false;
    // The data chunk's own size, never more than the file supplies, in whole frames.
    uint64_t length = std::min<uint64_t>(data_size, file_size - 44);
    // A length of 1003 becomes 1000, and one below 4 becomes 0 and is refused.
    length -= length % 4;
    if (length == 0) return false;
    out.bytes.resize(length);
    if (!in.read(reinterpret_cast<char*>(out.bytes.data()), static_cast<std::streamsize>(length))) {
        out.bytes.clear();
        return false;
    }
    return true;
}

int Test_Stream_Pass(const TestSamples& samples, std::array<uint32_t, 16>& positions, int slot_count) {
    const size_t frame_bytes = kTestStreamFramePoints * 4;
    // A frame takes 250 * 4 = 1000 bytes; with fewer, even position 0 would read past the end.
    if (samples.bytes.size() < frame_bytes) return 0;
    NetPoint points[kTestStreamFramePoints];
    int sent = 0;
    for (int s = 0; s < slot_count && s < 16; ++s) {
        const int32_t handle = Get_Slot_Handle(s);
        uint32_t ready = 0;
        if (ZF_Get_Buffer_Status(handle, 0, nullptr, &ready) != 0 || ready != 1) continue;
        const size_t first = static_cast<size_t>(positions[s]) * frame_bytes;
        for (uint32_t k = 0; k < kTestStreamFramePoints; ++k) {
            const uint8_t* p = samples.bytes.data() + first + k * 4;
            const auto left = static_cast<int16_t>(p[0] | p[1] << 8);
            // Shifts the signed sample into the unsigned range of a point: -32768 becomes 0, 0
            // becomes 32768 and 32767 becomes 65535. The right sample is not used.
            const auto v = static_cast<uint16_t>(left + 32768);
            NetPoint& n = points[k];
            n.x = n.y = n.red = n.green = n.blue = n.intensity = n.user1 = v;
            n.user2 = n.spare0 = n.spare1 = 0;
        }
        if (ZF_Send_Frame(handle, points, kTestStreamFramePoints, kTestStreamRate, 0) > 0) ++sent;
        // The position moves on even when the send did not succeed, so such a frame is dropped and
        // not repeated.
        ++positions[s];
        // Tested after the step, so that the next pass finds a whole frame at the position.
        if ((static_cast<size_t>(positions[s]) + 1) * frame_bytes >= samples.bytes.size()) positions[s] = 0;
    }
    return sent;
}

void Test_Stream_Stop(int slot_count) {
    for (int s = 0; s < slot_count && s < 16; ++s) ZF_Stop_Frame(Get_Slot_Handle(s));
}

Usb_Serial_Roots UsbSerialRoots;

std::string Usb_Serial_Throughput_Test() {
    std::string line;
    for (const std::string& node : io::FindUsbSerialNodes(UsbSerialRoots.sysfs_devices, "0483", "5740")) {
        io::SerialPort port;
        if (!port.Open(UsbSerialRoots.device_folder + "/" + node)) continue;
        port.SetTimeouts(10, 10);
        std::vector<uint8_t> block(kSerialTestBlock), received(kSerialTestBlock);
        // The values wrap at 256: 'A' is 65, so i = 191 gives 0, and the 2048 bytes run through
        // all byte values eight times.
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>('A' + i);
        long long total = 0;
        int errors = 0;
        const uint32_t start = win::GetTickCount();
        for (int round = 0; round < kSerialTestRounds; ++round) {
            const long written = port.Write(block.data(), block.size());
            if (written < 0) continue;
            // Short writes and short reads count separately, so one round can add two errors. The
            // received bytes are counted but not compared with those sent.
            if (static_cast<size_t>(written) != block.size()) ++errors;
            const long got = port.Read(received.data(), received.size());
            if (got > 0) total += got;
            if (got < 0 || static_cast<size_t>(got) != received.size()) ++errors;
        }
        // The unsigned difference stays right when the tick count wraps. For the rate below,
        // 2,048,000 bytes in 2000 ms are 1,024,000 bytes per second, and the shift by 10 makes
        // that 1000 kB/s.
        const uint32_t ms = win::GetTickCount() - start;
        // No time measured (a very fast port or a coarse clock) gives no rate rather than a
        // division by zero.
        const long long rate = ms ? (total * 1000 / ms) >> 10 : 0;
        char text[128];
        std::snprintf(text, sizeof text, "Zeit:%i, Bytes:%i, Fehler:%i, kB/s:%i", static_cast<int>(ms),
                      static_cast<int>(total), errors, static_cast<int>(rate));
        line = text;
    }
    return line;
}

} // namespace zellforn
