// The load test's WAV file: accepted only as 16-bit stereo PCM, its samples bounded by the
// data chunk and the file.
#include "nettool/driver/TestStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

// The defaults describe an accepted header, so a case changes a single field to show that this
// field alone decides the outcome.
struct Wav {
    std::string riff = "RIFF", wave = "WAVE", fmt = "fmt ", data = "data";
    uint16_t format = 1, channels = 2, bits = 16;
    uint32_t riff_size = 0xFFFFFFF0u; // never trusted
    uint32_t data_size = 0;           // 0: the bytes below
    std::vector<uint8_t> samples;
};

// Builds a 44-byte header and the samples byte by byte, low byte first, so the result does not
// depend on the byte order of the machine running the test.
std::string Bytes(const Wav& w) {
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v);
        out += static_cast<char>(v >> 8);
    };
    out += w.riff;
    u32(w.riff_size);
    out += w.wave;
    out += w.fmt;
    u32(16);
    u16(w.format);
    u16(w.channels);
    u32(44100);
    // The byte rate here and the frame size of 4 below stay those of 16-bit stereo even where a
    // case changes the channels or bits.
    u32(44100 * 4);
    u16(4);
    u16(w.bits);
    out += w.data;
    u32(w.data_size ? w.data_size : static_cast<uint32_t>(w.samples.size()));
    out.append(w.samples.begin(), w.samples.end());
    return out;
}

TEST(TestWav, OnlySixteenBitStereoPcmIsTakenAndTheDataChunkBoundsTheSamples) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("zellforn-wav-" + std::to_string(rd()));
    fs::create_directories(dir);
    std::vector<uint8_t> samples(4000);
    // 7 is odd, so the pattern runs through all 256 byte values before it repeats; samples taken
    // from a slightly wrong offset would not compare equal.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7);
    struct Case {
        const char* what;
        Wav wav;
        std::string trailer;
        size_t expected; // 0: refused
    };
    Wav good;
    good.samples = samples;
    auto with = [&](auto change) {
        Wav w = good;
        change(w);
        return w;
    };
    // An expected size of 0 also means that the loader returns false. In the odd case 3999 bytes
    // hold 999 whole frames of 4 bytes, which makes 3996.
    const Case cases[] = {
        {"good", good, "", 4000},
        {"trailing chunk not taken", good, "LIST....", 4000},
        {"data size past the file", with([](Wav& w) { w.data_size = 100000; }), "", 4000},
        {"odd data size cut to whole frames", with([](Wav& w) { w.data_size = 3999; }), "", 3996},
        {"mono", with([](Wav& w) { w.channels = 1; }), "", 0},
        {"8-bit", with([](Wav& w) { w.bits = 8; }), "", 0},
        {"not PCM", with([](Wav& w) { w.format = 3; }), "", 0},
        {"not RIFF", with([](Wav& w) { w.riff = "RIFX"; }), "", 0},
        {"not WAVE", with([](Wav& w) { w.wave = "AVI "; }), "", 0},
        {"no data", with([](Wav& w) { w.samples.clear(); }), "", 0},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / "t.wav";
        {
            std::ofstream out(path, std::ios::binary);
            // The trailer lies after the data chunk and is not counted in its size: the file grows
            // by 8 bytes, the expected samples stay at 4000.
            out << Bytes(c.wav) << c.trailer;
        }
        TestSamples s;
        EXPECT_EQ(Load_Test_Wav(path.string(), s), c.expected != 0) << c.what;
        EXPECT_EQ(s.bytes.size(), c.expected) << c.what;
        if (c.expected) {
            EXPECT_TRUE(std::equal(s.bytes.begin(), s.bytes.end(), samples.begin())) << c.what;
        }
    }
    {
        std::ofstream out(dir / "short.wav", std::ios::binary);
        // 30 bytes end inside the format chunk: 12 for the RIFF header, 8 for the chunk header and
        // 10 of its 16 content bytes.
        out << Bytes(good).substr(0, 30);
    }
    TestSamples s;
    EXPECT_FALSE(Load_Test_Wav((dir / "short.wav").string(), s)) << "a cut header";
    EXPECT_FALSE(Load_Test_Wav((dir / "missing.wav").string(), s));
    fs::remove_all(dir);
}

} // namespace
