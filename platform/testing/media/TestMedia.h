#pragma once
// Media files for tests: PCM WAV bytes built by hand from the RIFF layout, and compressed
// files encoded with GStreamer into a test's folder.
#include <cstdint>
#include <string>

namespace mediatest {

// Little-endian bytes of `v`.
std::string Le(std::uint32_t v, int bytes);
// A canonical 44-byte-header PCM WAV around `data`.
std::string WavFile(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const std::string& data);
// `seconds` of a quiet saw as 16-bit PCM.
std::string SawWav(double seconds, std::uint32_t rate = 8000, std::uint16_t channels = 1);

enum class Encoded { Ogg, Mp3, Video };
// Writes `seconds` of a tone (Video: 320 x 240 pictures at 10 per second with the tone) to
// `path`; throws std::runtime_error when GStreamer could not.
void WriteEncoded(Encoded kind, double seconds, const std::string& path);

} // namespace mediatest
