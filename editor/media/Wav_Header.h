#pragma once
// Reading a WAV file's header and sweeping its samples into the waveform envelope (WavePeaks).
//
// WAV files are whatever the user put into a show folder, so every size in them is checked
// against the file: the chunk walk always moves forward and ends at the file's end, the sweep
// reads only the data chunk (chunks after it are not sound; bytes it lacks count as 0), and
// no block starts inside a sample frame.
#include <cstdint>
#include <string>

// The header of the last WAV file read; cleared at the start of every read.
struct WaveHeaderInfo {
    std::string ChunkId;           // "fmt " of the format chunk
    int32_t FmtSize = 0;           // 16, 18, 20 or 50
    int16_t FormatTag = 0;         // not tested
    int16_t Channels = 0;          // 1 mono, 2 stereo
    int32_t SamplesPerSec = 0;
    int32_t AvgBytesPerSec = 0;
    int16_t BlockAlign = 0;        // not used
    int32_t BitsPerSample = 0;     // 8 and 16 are swept
    int64_t FmtPosition = 0;       // file position of the format chunk
    int64_t DataStart = 0;         // file position of the first sample byte
    uint32_t DataSize = 0;         // size of the data chunk's body as the file states it
    int64_t FrameCount = 0;        // DataSize × 8 / (Channels × BitsPerSample), rounded
};
extern WaveHeaderInfo WaveInfo;
// The header reader's last diagnostic (not cleared between reads).
extern std::string WaveDiagnose;

namespace Wav_Header {

// True when the header was read and its sample size matches its byte rate; fills WaveInfo
// and, when refused, WaveDiagnose. A missing file gives False and changes nothing else.
bool Read_Wave_Header(const std::string& Pfad);

// Sweeps the samples of the file Read_Wave_Header read last into WavePeaks: one column per
// advance of 441 × WaveVorschub bytes (mono) or 882 × WaveVorschub (stereo) while the next
// block starts inside the data chunk and two bytes of it follow the block before, each with the
// extremes of 28 samples of one channel and its show time spread over ShowLaenge. 8-bit
// samples count as (v - 128) × 256. WaveVorschub outside 1 .. 10 counts as the nearest end.
// An error inside the sweep (error 11 for a FrameCount of 0) keeps the columns built so far.
void CreateWaveForm(const std::string& Pfad);

} // namespace Wav_Header
