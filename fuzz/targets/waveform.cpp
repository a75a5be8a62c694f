// The waveform's readers of files a user puts into a show folder: a WAV file through
// Wav_Header.Read_Wave_Header and CreateWaveForm, and the envelope's cache file through
// frmSequenzer.LoadWaveData.
//
// Choices: byte 0 picks the reader (bit 0: the cache file, else the WAV file); byte 1 is the
// resolution (any value: outside 1 .. 10 counts as the nearest end); bytes 2 and 3 the show's
// length in tenths of a second. The rest is the file.
//
// A WAV file read gives at most one column per 441 bytes of the file (plus one), each with
// Min <= 0 <= Max, times that never go back, element 0 empty; its envelope written, read
// back and written again gives the same bytes. A cache file is taken only when it holds all
// its columns (else one message and the envelope stays as it was); taken, it is written back
// as the bytes it was read from.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/media/MediaData.h"
#include "editor/media/Wav_Header.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/VbError.h"

#include <filesystem>
#include <string>

namespace {

void RequireEnvelope(std::size_t fileBytes) {
    fuzz::Require(WavePeaks.LBound() == 0 && WavePeaks.UBound() >= 0, "the envelope starts at element 0");
    fuzz::Require(static_cast<std::size_t>(WavePeaks.UBound()) <= fileBytes / 441 + 1, "at most one column per 441 bytes");
    const WavePeak& null = WavePeaks(0);
    fuzz::Require(null.Min == 0 && null.Max == 0 && null.Zeit == 0, "element 0 stays empty");
    for (long k = 1; k <= WavePeaks.UBound(); ++k) {
        fuzz::Require(WavePeaks(k).Min <= 0 && WavePeaks(k).Max >= 0, "a column's extremes enclose 0");
        fuzz::Require(k == 1 || WavePeaks(k).Zeit >= WavePeaks(k - 1).Zeit, "column times never go back");
    }
}

int Run(const uint8_t* data, size_t size) {
    fuzz::EditorDialogs& dialogs = fuzz::EditorRuntime();
    dialogs.button = 1;
    fuzz::Input in(data, size);
    const bool cache = in.Byte() & 1;
    WaveVorschub = static_cast<int8_t>(in.Byte());
    const int low = in.Byte();
    const int high = in.Byte();
    ShowLaenge = (low | high << 8) * 100.0;
    const std::string bytes(in.Rest());
    const std::string path = fuzz::ScratchPath(cache ? "fuzz.WavData" : "fuzz.wav");
    fuzz::WriteFile(path, bytes);
    const std::string again = fuzz::ScratchPath("again.WavData");
    std::filesystem::remove(again);

    if (cache) {
        // A known envelope that a refused file must leave alone.
        WavePeaks.ReDim(0, 2);
        WavePeaks(2) = WavePeak{-7, 9, 123};
        {
            fuzz::AllocationScope scope;
            frmSequenzer.LoadWaveData(path);
            fuzz::RequireProportional(scope, size, 1u << 20, 2, "a cache file's memory stays proportional to its size");
        }
        const bool refused = !dialogs.messages.empty();
        if (refused) {
            fuzz::Require(dialogs.messages.size() == 1, "a refused cache file gives one message");
            fuzz::Require(WavePeaks.UBound() == 2 && WavePeaks(2) == (WavePeak{-7, 9, 123}), "a refused cache file changes nothing");
        } else {
            const long n = WavePeaks.UBound();
            fuzz::Require(bytes.size() >= 6 + 8 * (static_cast<std::size_t>(n) + 1), "a cache file holds every column it names");
            frmSequenzer.SaveWaveData(again);
            if (n == 0)
                fuzz::Require(!std::filesystem::exists(again), "an empty envelope is never written");
            else
                fuzz::Require(fuzz::ReadFile(again) == bytes.substr(0, 6 + 8 * (static_cast<std::size_t>(n) + 1)),
                              "a cache file read is written back as it was read");
        }
    } else {
        WavePeaks.ReDim(0, 0);
        {
            fuzz::AllocationScope scope;
            if (Wav_Header::Read_Wave_Header(path)) {
                try {
                    Wav_Header::CreateWaveForm(path);
                } catch (const vb::VbError& e) {
                    // A frame count of 0 or a time beyond the range: the sweep ends there.
                    fuzz::Require(e.Number() == vb::ErrDivisionByZero || e.Number() == vb::ErrOverflow,
                                  "the sweep ends only on a zero frame count or an overflowing time");
                }
            }
            // (The fixed part, about 1.6 MB on a small file: the file stream and the progress
            // window on its first showing, which falls on whichever input comes first.)
            fuzz::RequireProportional(scope, size, 1u << 21, 2, "a WAV file's envelope stays proportional to its size");
        }
        RequireEnvelope(bytes.size());
        fuzz::Require(dialogs.messages.empty(), "reading a WAV file shows no message");
        frmSequenzer.SaveWaveData(again);
        if (WavePeaks.UBound() > 0) {
            const std::string once = fuzz::ReadFile(again);
            frmSequenzer.LoadWaveData(again);
            frmSequenzer.SaveWaveData(again);
            fuzz::Require(fuzz::ReadFile(again) == once, "an envelope written, read and written gives the same bytes");
        } else {
            fuzz::Require(!std::filesystem::exists(again), "an empty envelope is never written");
        }
    }
    WavePeaks.ReDim(0, 0);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = Run(data, size);
    fuzz::EditorInputDone();
    return result;
}
