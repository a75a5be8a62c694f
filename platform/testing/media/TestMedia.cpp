/*
 * Makes media files for tests in two ways: WAV bytes put together in memory, and compressed files
 * made by handing a GStreamer pipeline description to media::WriteEncoded. SawWav computes samples
 * and wraps them with WavFile, and both write their numbers with Le.
 */
#include "platform/testing/media/TestMedia.h"

#include "platform/media/Encoder.h"

#include <cmath>
#include <stdexcept>

namespace mediatest {

std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    // The lowest byte goes first: Le(0x1234, 2) gives 34 12. `bytes` may be 4 at most, as a 32-bit
    // value cannot be shifted by 32.
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string WavFile(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const std::string& data) {
    const std::uint32_t block = channels * bits / 8;
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36.
    return "RIFF" + Le(36 + static_cast<std::uint32_t>(data.size()), 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) +
           Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2) + "data" +
           Le(static_cast<std::uint32_t>(data.size()), 4) + data;
}

std::string SawWav(double seconds, std::uint32_t rate, std::uint16_t channels) {
    const auto frames = static_cast<std::uint32_t>(std::llround(seconds * rate));
    std::string data;
    data.reserve(static_cast<std::size_t>(frames) * channels * 2);
    // Samples climb by 64 a frame from 0 to 4032 and start again after 64 frames, which is 125 Hz
    // at a rate of 8000.
    for (std::uint32_t i = 0; i < frames; ++i)
        for (std::uint16_t c = 0; c < channels; ++c) data += Le(static_cast<std::uint16_t>((i * 64) & 0x0FFF), 2);
    return WavFile(channels, rate, 16, data);
}

void WriteEncoded(Encoded kind, double seconds, const std::string& path) {
    // 441 samples a buffer at 44.1 kHz: a buffer is 10 ms.
    const std::string tone = "audiotestsrc volume=0.2 samplesperbuffer=441 num-buffers=" +
                             std::to_string(std::lround(seconds * 100)) + " ! audio/x-raw,rate=44100,channels=2 ! ";
    std::string description;
    switch (kind) {
    case Encoded::Ogg: description = tone + "audioconvert ! vorbisenc ! oggmux ! filesink name=out"; break;
    case Encoded::Mp3: description = tone + "audioconvert ! lamemp3enc target=bitrate cbr=true bitrate=128 ! filesink name=out"; break;
    case Encoded::Video:
        // The closing "mux." joins the sound branch to the muxer named in the picture branch, so
        // both streams end in one file.
        description = "videotestsrc num-buffers=" + std::to_string(std::lround(seconds * 10)) +
                      " ! video/x-raw,width=320,height=240,framerate=10/1 ! theoraenc ! oggmux name=mux ! filesink name=out " +
                      tone + "audioconvert ! vorbisenc ! mux.";
        break;
    }
    std::string error;
    if (!media::WriteEncoded(description, path, error)) throw std::runtime_error("encoding " + path + ": " + error);
}

} // namespace mediatest
