#include "editor/media/Wav_Header.h"

#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/media/MediaData.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

WaveHeaderInfo WaveInfo;
std::string WaveDiagnose;

namespace Wav_Header {
namespace {

// The file (a path as the program spells it) as a byte source that reads zeros where it has
// no bytes.
class Datei {
public:
    explicit Datei(const std::string& Pfad) : in_(vb::ExistingPath(Pfad), std::ios::binary) {
        if (in_) {
            in_.seekg(0, std::ios::end);
            laenge_ = static_cast<int64_t>(in_.tellg());
            in_.seekg(0);
        }
    }
    bool Offen() const { return static_cast<bool>(in_); }
    int64_t Laenge() const { return laenge_; }
    // `n` bytes from `pos`; what lies outside [von, bis) of the file reads as 0.
    void Lesen(int64_t pos, char* ziel, std::size_t n, int64_t von = 0, int64_t bis = -1) {
        std::memset(ziel, 0, n);
        if (bis < 0 || bis > laenge_) bis = laenge_;
        const int64_t anfang = std::max(pos, von);
        const int64_t ende = std::min(pos + static_cast<int64_t>(n), bis);
        if (ende <= anfang) return;
        in_.clear();
        in_.seekg(anfang);
        in_.read(ziel + (anfang - pos), ende - anfang);
    }

private:
    std::ifstream in_;
    int64_t laenge_ = 0;
};

uint32_t U32(const char* p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) | static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}
uint16_t U16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}

bool IstId(const char* id, const char* name) { return vb::LCase(std::string_view(id, 4)) == name; }

// The sweep's block per format: bytes read, stride between looked-at values, bytes per value.
struct Block {
    int64_t bytes;
    int schritt;
    int werteBytes;
    int64_t vorschub; // bytes per column at resolution 1
};

} // namespace

bool Read_Wave_Header(const std::string& Pfad) {
    WaveInfo = WaveHeaderInfo{};
    if (!Modul_Global::DateiExistiert(Pfad)) return false;
    Datei f(Pfad);
    if (!f.Offen()) return false;
    const int64_t L = f.Laenge();

    // The format record as read (sizes 16, 18, 20 and 50 share the first 16 bytes).
    char fmt[16] = {};
    bool fmtGelesen = false;
    int32_t fmtSize = 0;
    int64_t p = 0;
    // Every step moves p forward by at least 8 bytes or leaves, so the walk ends.
    while (p + 8 <= L) {
        char kopf[12];
        f.Lesen(p, kopf, 8);
        const uint32_t groesse = U32(kopf + 4);
        if (IstId(kopf, "riff")) {
            if (p + 12 > L) break;
            f.Lesen(p, kopf, 12);
            p += 12;
            if (!IstId(kopf + 8, "wave")) {
                WaveDiagnose = "unknown riff type: " + std::string(kopf + 8, 4);
                return false;
            }
        } else if (IstId(kopf, "fmt ")) {
            WaveInfo.FmtPosition = p;
            if (groesse != 16 && groesse != 18 && groesse != 20 && groesse != 50) {
                WaveDiagnose = "new fmt length found!";
                return false;
            }
            if (p + 8 + groesse > L) break;
            WaveInfo.ChunkId = std::string(kopf, 4);
            f.Lesen(p + 8, fmt, sizeof fmt);
            fmtGelesen = true;
            fmtSize = static_cast<int32_t>(groesse);
            p += 8 + groesse;
        } else if (IstId(kopf, "data")) {
            WaveInfo.DataStart = p + 8;
            WaveInfo.DataSize = groesse;
            break;
        } else if (IstId(kopf, "fact")) {
            // A fact chunk of another size than 4 is skipped by its size.
            p += 8 + static_cast<int64_t>(groesse);
        } else if (IstId(kopf, "junk")) {
            WaveDiagnose = "JUNK";
            return false;
        } else {
            WaveDiagnose = "Unbekannter Descriptor of Wave war: " + std::string(kopf, 4) + " ==> Read_Wave_Header";
            return false;
        }
    }

    if (fmtGelesen) {
        WaveInfo.FmtSize = fmtSize;
        WaveInfo.FormatTag = static_cast<int16_t>(U16(fmt));
        WaveInfo.Channels = static_cast<int16_t>(U16(fmt + 2));
        WaveInfo.SamplesPerSec = static_cast<int32_t>(U32(fmt + 4));
        WaveInfo.AvgBytesPerSec = static_cast<int32_t>(U32(fmt + 8));
        WaveInfo.BlockAlign = static_cast<int16_t>(U16(fmt + 12));
        WaveInfo.BitsPerSample = U16(fmt + 14);
    }
    const double jeFrame =
        WaveInfo.SamplesPerSec == 0 ? 0.0 : static_cast<double>(WaveInfo.AvgBytesPerSec) / WaveInfo.SamplesPerSec;
    // No channels give no sample length (so the check below refuses the file).
    const double b = WaveInfo.Channels == 0 ? 0.0 : vb::Int(8 * jeFrame / WaveInfo.Channels);
    if (WaveInfo.BitsPerSample == 0) {
        WaveInfo.BitsPerSample = static_cast<int32_t>(std::clamp(b, -2147483648.0, 2147483647.0));
        WaveDiagnose = "oh (Read_wave_Header)";
        return false;
    }
    if (b != WaveInfo.BitsPerSample) {
        WaveDiagnose = "Error in calc. of sample length! Read_Wav_Header";
        return false;
    }
    WaveInfo.FrameCount = static_cast<int64_t>(
        vb::Round(static_cast<double>(WaveInfo.DataSize) * 8 / (static_cast<double>(WaveInfo.Channels) * WaveInfo.BitsPerSample)));
    return true;
}

void CreateWaveForm(const std::string& Pfad) {
    if (!Modul_Global::DateiExistiert(Pfad)) {
        rt::MsgBox("Fehler # Wave File does not exist!?");
        return;
    }
    WavePeaks.ReDim(0, 0);
    Datei f(Pfad);
    if (!f.Offen()) vb::Raise(vb::ErrFileNotFound, "CreateWaveForm");
    const int64_t L = f.Laenge();

    const int kanaele = WaveInfo.Channels;
    const int bits = WaveInfo.BitsPerSample;
    Block block{};
    if (bits == 16 && kanaele == 1)
        block = {884, 16, 2, 441};
    else if (bits == 16 && kanaele == 2)
        block = {1766, 32, 2, 882};
    else if (bits == 8 && kanaele == 1)
        block = {442, 16, 1, 441};
    else if (bits == 8 && kanaele == 2)
        block = {883, 32, 1, 882};
    else
        return; // other formats are not swept
    const int16_t vorschub = std::clamp<int16_t>(WaveVorschub, 1, 10);
    const int64_t d = block.vorschub * vorschub;
    const int64_t frameBytes = kanaele * bits / 8;
    const int64_t anfang = WaveInfo.DataStart;
    // Only the data chunk is sound, and only as far as the file holds it.
    const int64_t ende = std::min<int64_t>(anfang + WaveInfo.DataSize, L);
    if (ende <= anfang) return;

    // The columns: one per block while at least two bytes of sound follow the block before
    // and the next block starts inside the sound.
    int64_t spalten = 1;
    for (int64_t pos = anfang; ende - (pos + block.bytes) >= 2 && pos + d < ende; pos += d) ++spalten;
    WavePeaks.ReDim(0, static_cast<long>(spalten));
    std::array<char, 1766> puffer{};
    long gefuellt = 0;
    try {
        int64_t pos = anfang;
        for (long k = 1; k <= spalten; ++k) {
            // A block starts on a whole sample frame (an odd advance in 16-bit files would
            // start it inside a sample).
            const int64_t blockAnfang = anfang + (pos - anfang) / frameBytes * frameBytes;
            f.Lesen(blockAnfang, puffer.data(), static_cast<std::size_t>(block.bytes), anfang, ende);
            int16_t mn = 0, mx = 0;
            for (int64_t i = 1; i * block.werteBytes < block.bytes; i += block.schritt) {
                const char* w = puffer.data() + i * block.werteBytes;
                const int v = block.werteBytes == 2 ? static_cast<int16_t>(U16(w)) : (static_cast<unsigned char>(*w) - 128) * 256;
                if (v < mn) mn = static_cast<int16_t>(v);
                if (v > mx) mx = static_cast<int16_t>(v);
            }
            if (WaveInfo.FrameCount == 0) vb::Raise(vb::ErrDivisionByZero, "CreateWaveForm");
            WavePeak& spalte = WavePeaks(k);
            spalte.Min = mn;
            spalte.Max = mx;
            spalte.Zeit = vb::CLng(static_cast<double>(pos - anfang) / static_cast<double>(frameBytes) * ShowLaenge /
                                   static_cast<double>(WaveInfo.FrameCount));
            gefuellt = k;
            pos += d;
            Modul_Global::FortschrittAnzeigen(static_cast<double>(pos), static_cast<double>(L),
                                              "CreateWaveForm, Resolution: " + vb::CStr(vorschub));
        }
    } catch (...) {
        // The columns built so far stay.
        WavePeaks.ReDimPreserve(0, gefuellt);
        Modul_Global::FortschrittAnzeigen(1, 1, "");
        throw;
    }
    Modul_Global::FortschrittAnzeigen(1, 1, "");
}

} // namespace Wav_Header
