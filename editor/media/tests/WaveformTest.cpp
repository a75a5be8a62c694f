// The waveform data of WAV music: the header's chunk walk with its diagnostics, the sweep's
// columns (count, times, extremes, the data chunk's end, sample alignment, 8-bit values), the
// cache file against bytes built from its layout, and the rebuild with its prompts.
#include "MediaTestSupport.h"

#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/media/Wav_Header.h"
#include "editor/options/OptionsLock.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/forms/Runtime.h"
#include "platform/testing/media/TestMedia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using mediatest::Le;
using namespace std::string_literals;

std::string Chunk(const std::string& id, const std::string& body) { return id + Le(static_cast<uint32_t>(body.size()), 4) + body; }
std::string Fmt(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size = 16) {
    const uint32_t block = channels * bits / 8;
    std::string body = Le(1, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2);
    body.resize(size, '\0');
    return Chunk("fmt ", body);
}
std::string Riff(const std::string& chunks, const std::string& form = "WAVE", const std::string& id = "RIFF") {
    return id + Le(static_cast<uint32_t>(4 + chunks.size()), 4) + form + chunks;
}
// Interleaved 16-bit frames: sample(frame, channel).
template <class F>
std::string Samples16(uint32_t frames, uint16_t channels, F sample) {
    std::string data;
    data.reserve(static_cast<std::size_t>(frames) * channels * 2);
    for (uint32_t i = 0; i < frames; ++i)
        for (uint16_t c = 0; c < channels; ++c) data += Le(static_cast<uint16_t>(sample(i, c)), 2);
    return data;
}

class Waveform : public mediatest::MediaTest {
protected:
    void SetUp() override {
        mediatest::MediaTest::SetUp();
        ShowOrdner = Root() + "/show/";
        std::filesystem::create_directories(ShowOrdner);
        IniQuellDatei = ShowOrdner + "test.ini";
        ShowLaenge = 10000;
        WaveVorschub = 3;
        // The sequencer loaded before any media is set: its first redraw builds nothing.
        SoundName.clear();
        WavePeaks.ReDim(0, 0);
        frmSequenzer.Load();
    }
    // The show's media file with these bytes.
    std::string Media(const std::string& name, const std::string& bytes) {
        SoundName = name;
        SoundTyp = name.size() >= 3 && (name.substr(name.size() - 3) == "wav" || name.substr(name.size() - 3) == "WAV") ? "wav" : "mp3";
        editortest::WriteFile(ShowOrdner + name, bytes);
        return ShowOrdner + name;
    }
    static std::vector<WavePeak> Columns() {
        std::vector<WavePeak> v;
        for (long i = WavePeaks.LBound(); i <= WavePeaks.UBound(); ++i) v.push_back(WavePeaks(i));
        return v;
    }
    static std::string CacheBytes(const std::vector<WavePeak>& peaks) {
        std::string b = Le(1, 2) + Le(static_cast<uint32_t>(peaks.size() - 1), 4);
        for (const WavePeak& p : peaks) b += Le(static_cast<uint16_t>(p.Min), 2) + Le(static_cast<uint16_t>(p.Max), 2) + Le(static_cast<uint32_t>(p.Zeit), 4);
        return b;
    }
};

// 10 s of 16-bit stereo at 44.1 kHz, resolution 3: 667 columns 2646 bytes apart, their times
// spread over the show's length; element 0 stays zero, the cache holds them all.
TEST_F(Waveform, TenSecondsOfStereoGive667ColumnsSpreadOverTheShowLength) {
    // Left channel silent, right channel a ramp that peaks in the middle of each second.
    const std::string data = Samples16(441000, 2, [](uint32_t i, uint16_t c) {
        return c == 0 ? 0 : static_cast<int16_t>(static_cast<int>(i % 44100) - 22050);
    });
    for (double laenge : {10000.0, 10012.0}) {
        SCOPED_TRACE(laenge);
        ShowLaenge = laenge;
        const std::string path = Media("Song.wav", mediatest::WavFile(2, 44100, 16, data));
        frmSequenzer.CreateWaveImage();
        EXPECT_EQ(WavDataDatei, ShowOrdner + "Song.WavData");
        EXPECT_EQ(WaveInfo.DataStart, 44);
        EXPECT_EQ(WaveInfo.DataSize, 1764000u);
        EXPECT_EQ(WaveInfo.FrameCount, 441000);
        ASSERT_EQ(WavePeaks.UBound(), 667);
        EXPECT_EQ(WavePeaks(0).Min, 0);
        EXPECT_EQ(WavePeaks(0).Max, 0);
        EXPECT_EQ(WavePeaks(0).Zeit, 0);
        for (long k = 0; k < 667; ++k) {
            EXPECT_EQ(WavePeaks(k + 1).Zeit, static_cast<int32_t>(std::nearbyint(k * 661.5 * laenge / 441000))) << k;
            EXPECT_LE(WavePeaks(k + 1).Min, 0);
            EXPECT_GE(WavePeaks(k + 1).Max, 0);
        }
        // The right channel's values: column 0 starts at frame 0 (value -22050 at index 1 is
        // frame 0's right sample), so its minimum is near the ramp's start.
        EXPECT_EQ(WavePeaks(1).Min, -22050);
        EXPECT_EQ(editortest::ReadFile(WavDataDatei), CacheBytes(Columns()));
    }
}

// Silence, a trailing LIST chunk, an odd advance in 16-bit mono, 8-bit values and the
// resolution's range.
TEST_F(Waveform, TheSweepReadsOnlyWholeSamplesOfTheDataChunk) {
    // Silence gives zero columns.
    const std::string silence = mediatest::WavFile(1, 44100, 16, std::string(88200, '\0'));
    Media("quiet.wav", silence);
    frmSequenzer.CreateWaveImage();
    ASSERT_GT(WavePeaks.UBound(), 0);
    for (const WavePeak& p : Columns()) {
        EXPECT_EQ(p.Min, 0);
        EXPECT_EQ(p.Max, 0);
    }

    // A LIST chunk after the data is no sound: the same columns as without it.
    const std::string data = Samples16(44100, 1, [](uint32_t i, uint16_t) { return static_cast<int16_t>((i * 37) % 20000 - 10000); });
    Media("plain.wav", mediatest::WavFile(1, 44100, 16, data));
    frmSequenzer.CreateWaveImage();
    const std::vector<WavePeak> plain = Columns();
    Media("tagged.wav", Riff(Fmt(1, 44100, 16) + Chunk("data", data) + Chunk("LIST", std::string(30000, '\x7f'))));
    frmSequenzer.CreateWaveImage();
    EXPECT_EQ(Columns(), plain);

    // Every sample 0x0102: a block read from an odd byte would see 0x0201.
    const std::string even = Samples16(44100, 1, [](uint32_t, uint16_t) { return 0x0102; });
    for (int16_t vorschub : {1, 3, 5, 9}) {
        WaveVorschub = vorschub;
        Media("odd.wav", mediatest::WavFile(1, 44100, 16, even));
        frmSequenzer.CreateWaveImage();
        ASSERT_GT(WavePeaks.UBound(), 0) << vorschub;
        for (long k = 1; k <= WavePeaks.UBound(); ++k) EXPECT_EQ(WavePeaks(k).Max, 0x0102) << vorschub << " column " << k;
    }

    // 8-bit samples count as (v - 128) × 256.
    WaveVorschub = 1;
    std::string bytes(8820, '\x80');
    bytes[1] = '\x00';
    bytes[17] = '\xff';
    Media("eight.wav", mediatest::WavFile(1, 44100, 8, bytes));
    frmSequenzer.CreateWaveImage();
    ASSERT_GT(WavePeaks.UBound(), 1);
    EXPECT_EQ(WavePeaks(1).Min, -32768);
    EXPECT_EQ(WavePeaks(1).Max, 32512);
    EXPECT_EQ(WavePeaks(2).Min, 0);
    EXPECT_EQ(WavePeaks(2).Max, 0);

    // The resolution counts within 1 .. 10.
    std::vector<long> counts;
    for (int16_t vorschub : {0, 1, -7, 10, 200}) {
        WaveVorschub = vorschub;
        Media("plain.wav", mediatest::WavFile(1, 44100, 16, data));
        frmSequenzer.CreateWaveImage();
        counts.push_back(WavePeaks.UBound());
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(counts[2], counts[1]);
    EXPECT_EQ(counts[4], counts[3]);
    EXPECT_GT(counts[1], counts[3] * 9);
}

// The chunk walk: each fixture's result, diagnostic and message.
TEST_F(Waveform, ChunkFixturesGiveTheirDiagnostics) {
    const std::string pcm = std::string(4000, '\x10');
    const std::string list = "Unbekannter Descriptor of Wave war: LIST ==> Read_Wave_Header";
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
        std::string diagnose; // "" when read
        bool box;             // text 1183 with the diagnostic
    };
    const std::vector<Case> cases = {
        {"canonical", mediatest::WavFile(2, 44100, 16, pcm), true, "", false},
        {"lower case riff and wave", Riff(Fmt(2, 44100, 16) + Chunk("data", pcm), "wave", "riff"), true, "", false},
        {"LIST before the data", Riff(Fmt(2, 44100, 16) + Chunk("LIST", "INFOISFT") + Chunk("data", pcm)), false, list, true},
        {"JUNK", Riff(Chunk("JUNK", std::string(28, '\0')) + Fmt(2, 44100, 16) + Chunk("data", pcm)), false, "JUNK", false},
        {"fmt of 40 bytes", Riff(Fmt(2, 44100, 16, 40) + Chunk("data", pcm)), false, "new fmt length found!", true},
        {"fmt of 18 bytes", Riff(Fmt(2, 44100, 16, 18) + Chunk("data", pcm)), true, "", false},
        {"fact of 4 bytes", Riff(Fmt(2, 44100, 16) + Chunk("fact", Le(1000, 4)) + Chunk("data", pcm)), true, "", false},
        {"fact of 10 bytes: skipped", Riff(Fmt(2, 44100, 16) + Chunk("fact", std::string(10, 'x')) + Chunk("data", pcm)), true, "", false},
        {"an AVI", Riff(Fmt(2, 44100, 16) + Chunk("data", pcm), "AVI "), false, "unknown riff type: AVI ", true},
        {"compressed: bits do not fit the rate",
         Riff(Chunk("fmt ", Le(2, 2) + Le(2, 2) + Le(44100, 4) + Le(22000, 4) + Le(2048, 2) + Le(4, 2)) + Chunk("data", pcm)), false,
         "Error in calc. of sample length! Read_Wav_Header", true},
        {"no bits", Riff(Fmt(2, 44100, 0) + Chunk("data", pcm)), false, "oh (Read_wave_Header)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveDiagnose.clear();
        const std::string path = Media("case.wav", c.bytes);
        EXPECT_EQ(Wav_Header::Read_Wave_Header(path), c.read);
        EXPECT_EQ(WaveDiagnose, c.diagnose);
        if (c.box) rt::Dialogs::respond(rt::vbOK, Text(1183) + c.diagnose);
        const std::size_t shown = rt::Dialogs::Shown().size();
        frmSequenzer.CreateWaveImage();
        EXPECT_EQ(rt::Dialogs::Shown().size(), shown + (c.box ? 1 : 0));
        EXPECT_EQ(WavePeaks.UBound() > 0, c.read);
        EXPECT_EQ(Modul_Global::DateiExistiert(WavDataDatei), c.read);
    }
    // The format read from a 16-byte chunk of the canonical file.
    ASSERT_TRUE(Wav_Header::Read_Wave_Header(Media("c.wav", mediatest::WavFile(2, 44100, 16, pcm))));
    EXPECT_EQ(WaveInfo.ChunkId, "fmt ");
    EXPECT_EQ(WaveInfo.FmtSize, 16);
    EXPECT_EQ(WaveInfo.FmtPosition, 12);
    EXPECT_EQ(WaveInfo.Channels, 2);
    EXPECT_EQ(WaveInfo.SamplesPerSec, 44100);
    EXPECT_EQ(WaveInfo.AvgBytesPerSec, 176400);
    EXPECT_EQ(WaveInfo.BlockAlign, 4);
    EXPECT_EQ(WaveInfo.BitsPerSample, 16);
    EXPECT_EQ(WaveInfo.FrameCount, 1000);

    // A missing file leaves the last diagnostic, so the box shows it again.
    WaveDiagnose = "JUNK";
    EXPECT_FALSE(Wav_Header::Read_Wave_Header(ShowOrdner + "gone.wav"));
    EXPECT_EQ(WaveDiagnose, "JUNK");
}

// Damaged files end cleanly: every cut of a file and hostile sizes read no byte the file does
// not hold and never hang.
TEST_F(Waveform, CutAndHostileFilesEndCleanly) {
    const std::string whole = Riff(Fmt(2, 44100, 16) + Chunk("fact", Le(9, 4)) + Chunk("data", std::string(9000, '\x33')));
    for (std::size_t n = 0; n < whole.size(); n += (n < 80 ? 1 : 997)) {
        const std::string path = Media("cut.wav", whole.substr(0, n));
        if (Wav_Header::Read_Wave_Header(path)) Wav_Header::CreateWaveForm(path);
        EXPECT_LE(WavePeaks.UBound(), static_cast<long>(n / 882 + 1)) << n;
    }
    std::string hostile = Riff(Fmt(2, 44100, 16) + Chunk("fact", "") + "data" + Le(0xFFFFFFF0u, 4) + std::string(5000, '\x01'));
    hostile.replace(hostile.find("fact") + 4, 4, Le(0x7FFFFFFF, 4)); // a fact chunk past the end
    const std::string path = Media("hostile.wav", hostile);
    EXPECT_TRUE(Wav_Header::Read_Wave_Header(path)); // the walk ends at the file's end: no data
    Wav_Header::CreateWaveForm(path);
    EXPECT_EQ(WavePeaks.UBound(), 0);

    // A data chunk that claims more than the file holds: only what is there is swept.
    const std::string claims = Riff(Fmt(1, 44100, 16) + "data" + Le(0xFFFFFFF0u, 4) + std::string(4410, '\x01'));
    const std::string p2 = Media("claims.wav", claims);
    WaveVorschub = 1;
    ASSERT_TRUE(Wav_Header::Read_Wave_Header(p2));
    Wav_Header::CreateWaveForm(p2);
    // Blocks of 884 bytes every 441 bytes: the first, then one more while two bytes of the 4410
    // follow the block before (blocks 0 .. 7).
    EXPECT_EQ(WavePeaks.UBound(), 9);
}

// The cache file: written as its layout says, read back, refused when damaged.
TEST_F(Waveform, TheCacheFileMatchesItsLayout) {
    const std::vector<WavePeak> peaks = {{0, 0, 0}, {-300, 200, 0}, {-32768, 32767, 15}, {-1, 1, 2000000000}};
    // Bytes from the layout: version 1, n = 3, then four records Min, Max, Zeit.
    const std::string bytes = "\x01\x00"s + "\x03\x00\x00\x00"s + std::string(8, '\0') + "\xd4\xfe\xc8\x00"s + std::string(4, '\0') +
                              "\x00\x80\xff\x7f\x0f\x00\x00\x00"s + "\xff\xff\x01\x00\x00\x94\x35\x77"s;
    ASSERT_EQ(bytes.size(), 6u + 8 * 4);
    ASSERT_EQ(bytes, CacheBytes(peaks));
    const std::string file = ShowOrdner + "hand.WavData";
    editortest::WriteFile(file, bytes);
    frmSequenzer.LoadWaveData(file);
    EXPECT_EQ(Columns(), peaks);
    const std::string again = ShowOrdner + "again.WavData";
    frmSequenzer.SaveWaveData(again);
    EXPECT_EQ(editortest::ReadFile(again), bytes);

    // Refused: another version, a count the file does not hold, a negative count, a cut file.
    std::string v2 = bytes;
    v2[0] = 2;
    std::string beyond = bytes;
    beyond[2] = 4;
    std::string negative = bytes;
    negative[5] = '\x80';
    for (const std::string& damaged : {v2, beyond, negative, bytes.substr(0, 5), std::string()}) {
        editortest::WriteFile(file, damaged);
        rt::Dialogs::respond(rt::vbOK, Text(1192) + " : Versionsfehler in LoadWaveData");
        frmSequenzer.LoadWaveData(file);
        EXPECT_EQ(Columns(), peaks);
    }
    // A file of n = 0 is read; an envelope of n = 0 is never written.
    editortest::WriteFile(file, bytes.substr(0, 2) + std::string(4, '\0') + std::string(8, '\0'));
    frmSequenzer.LoadWaveData(file);
    EXPECT_EQ(WavePeaks.UBound(), 0);
    const std::string none = ShowOrdner + "none.WavData";
    frmSequenzer.SaveWaveData(none);
    EXPECT_FALSE(Modul_Global::DateiExistiert(none));
}

// Other media get the hint until it is declined; "No.mp3" gets none; the old cache is deleted
// and no new one written.
TEST_F(Waveform, OtherMediaGetTheHintUntilItIsDeclined) {
    editortest::WriteFile(ShowOrdner + "Film.WavData", CacheBytes({{}, {-1, 1, 0}}));
    Media("Film.mp4", "not read");
    rt::Dialogs::respond(rt::vbOK, Text(1267));
    rt::Dialogs::respond(rt::vbYes, Text(1234));
    frmSequenzer.CreateWaveImage();
    EXPECT_FALSE(Modul_Global::DateiExistiert(ShowOrdner + "Film.WavData"));
    EXPECT_EQ(WavePeaks.UBound(), 0);
    rt::Dialogs::respond(rt::vbOK, Text(1267));
    rt::Dialogs::respond(rt::vbNo, Text(1234));
    frmSequenzer.CreateWaveImage();
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetSingle("Verstecke_mp3_Message", "NochmalAnzeigen", 0, IniQuellDatei), -1);
    const std::size_t shown = rt::Dialogs::Shown().size();
    frmSequenzer.CreateWaveImage();
    SoundName = "No.mp3";
    INI_Schreiben_Lesen::IniWriteSingle("Verstecke_mp3_Message", "NochmalAnzeigen", 0, IniQuellDatei);
    frmSequenzer.CreateWaveImage();
    EXPECT_EQ(rt::Dialogs::Shown().size(), shown);
}

// The captions the main window's info label takes; `danach`, when given, is written into it as
// soon as it shows `hinweis`, as another part of the program would meanwhile.
class InfoBeobachter : public rt::RuntimeObserver {
public:
    InfoBeobachter(std::string hinweis, std::string danach) : hinweis_(std::move(hinweis)), danach_(std::move(danach)) {
        vorher_ = rt::SetObserver(this);
    }
    ~InfoBeobachter() override { rt::SetObserver(vorher_); }
    void PropertyChanged(rt::Object& o, rt::Prop p) override {
        if (p != rt::Prop::Caption || &o != &frmHaupt.frmHauptInfo) return;
        gesehen.push_back(frmHaupt.frmHauptInfo.Caption());
        if (gesehen.back() == hinweis_ && !danach_.empty()) frmHaupt.frmHauptInfo.SetCaption(danach_);
    }
    std::vector<std::string> gesehen;

private:
    std::string hinweis_, danach_;
    rt::RuntimeObserver* vorher_ = nullptr;
};

// The main window's info label shows the building notice while a waveform is built and what
// it showed before once the waveform stands (also when there is none to build); a caption the
// label got in the meantime stays.
TEST_F(Waveform, TheBuildingNoticeStandsOnlyWhileTheWaveformIsBuilt) {
    const std::string data = Samples16(44100, 1, [](uint32_t i, uint16_t) { return static_cast<int16_t>(i % 100); });
    struct Fall {
        const char* name;
        const char* medium;
        bool ueberschreiben;  // something writes the label while the waveform is built
    };
    const Fall faelle[] = {
        {"a WAV file", "Lied.wav", false},
        {"a WAV file, the label written meanwhile", "Lied.wav", true},
        {"music without a waveform", "Lied.mp3", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        WavePeaks.ReDim(0, 0);
        std::filesystem::remove(ShowOrdner + "Lied.WavData");
        INI_Schreiben_Lesen::IniWriteSingle("Verstecke_mp3_Message", "NochmalAnzeigen", 0, IniQuellDatei);
        Media(f.medium, mediatest::WavFile(1, 44100, 16, data));
        if (std::string(f.medium).ends_with(".mp3")) {
            rt::Dialogs::respond(rt::vbOK, Text(1267));
            rt::Dialogs::respond(rt::vbYes, Text(1234));
        }
        frmHaupt.frmHauptInfo.SetCaption("  Figur: 3");
        const std::string hinweis = Text(1148) + ShowOrdner + "Lied.WavData";
        InfoBeobachter beobachter(hinweis, f.ueberschreiben ? "  Figur: 4" : "");
        frmSequenzer.Paint_Wave();
        ASSERT_FALSE(beobachter.gesehen.empty());
        EXPECT_EQ(beobachter.gesehen.front(), hinweis) << "the notice while building";
        EXPECT_EQ(frmHaupt.frmHauptInfo.Caption(), f.ueberschreiben ? "  Figur: 4" : "  Figur: 3");
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
    }
}

// The old cache goes by its own name only: a media name with wildcard characters deletes no
// other show's cache.
TEST_F(Waveform, TheOldCacheIsDeletedByItsOwnNameOnly) {
    editortest::WriteFile(ShowOrdner + "Fa.WavData", "another show's cache");
    Media("F?.wav", mediatest::WavFile(1, 44100, 16, std::string(8820, '\0')));
    frmSequenzer.CreateWaveImage();
    EXPECT_EQ(WavDataDatei, ShowOrdner + "F?.WavData");
    EXPECT_TRUE(Modul_Global::DateiExistiert(WavDataDatei));
    EXPECT_EQ(editortest::ReadFile(ShowOrdner + "Fa.WavData"), "another show's cache");
}

// The rebuild asks for the resolution: an empty or non-numeric answer changes nothing, a
// number counts within 1 .. 10 and rebuilds.
TEST_F(Waveform, TheRebuildTakesOnlyANumberWithinItsRange) {
    const std::string data = Samples16(44100, 1, [](uint32_t i, uint16_t) { return static_cast<int16_t>(i % 1000); });
    Media("Song.wav", mediatest::WavFile(1, 44100, 16, data));
    struct Case {
        const char* answer;
        int16_t vorschub;
        bool rebuilt;
    };
    for (Case c : {Case{"", 3, false}, Case{"abc", 3, false}, Case{"12", 10, true}, Case{"2.5", 2, true}, Case{"-4", 1, true},
                   Case{"1e9", 10, true}}) {
        SCOPED_TRACE(c.answer);
        WaveVorschub = 3;
        WavePeaks.ReDim(0, 0);
        rt::Dialogs::respond(rt::Answer::Text(c.answer), "speed 1 to 10");
        frmSequenzer.WaveDataNeuErzeugen();
        EXPECT_EQ(WaveVorschub, c.vorschub);
        EXPECT_EQ(WavePeaks.UBound() > 0, c.rebuilt);
    }
    // A double click on the time ruler asks too.
    rt::Dialogs::respond(rt::Answer::Text(""), "speed 1 to 10");
    frmSequenzer.picTime.DblClick();
}

// An error inside the sweep (a frame count of 0) shows the short box: Retry goes on and saves
// what was built; Cancel ends the program.
TEST_F(Waveform, AnErrorInTheSweepOffersRetryOrTheEnd) {
    // One byte of 16-bit stereo data: the frame count rounds to 0.
    Media("tiny.wav", Riff(Fmt(2, 44100, 16) + Chunk("data", std::string(1, '\x01'))));
    rt::Dialogs::respond(rt::vbRetry, "in sub CreateWaveImage in formSequenzer");
    frmSequenzer.CreateWaveImage();
    EXPECT_EQ(WavePeaks.UBound(), 0);
    EXPECT_EQ(rt::Screen.MousePointer(), rt::vbDefault);
    rt::Dialogs::respond(rt::vbCancel, "in sub CreateWaveImage in formSequenzer");
    EXPECT_THROW(frmSequenzer.CreateWaveImage(), rt::ProgramEnded);
}

// A double click on the time ruler asks once for the resolution, rebuilds the envelope and its
// cache, and the redraw that follows scales the ruler to the new envelope.
TEST_F(Waveform, ADoubleClickOnTheRulerRebuildsOnce) {
    const std::string data = Samples16(44100, 1, [](uint32_t i, uint16_t) { return static_cast<int16_t>(i % 2 ? 20000 : -20000); });
    Media("Song.wav", mediatest::WavFile(1, 44100, 16, data));
    WavePeaks.ReDim(0, 1);
    frmSequenzer.Show();
    ShowLaenge = 10000;
    rt::Dialogs::respond(rt::Answer::Text("3"), "speed 1 to 10");
    ASSERT_TRUE(rt::input::DoubleClick(frmSequenzer.picTime));
    std::size_t fragen = 0;
    for (const rt::DialogRecord& d : rt::Dialogs::Shown()) fragen += d.kind == rt::DialogRecord::Kind::InputBox;
    EXPECT_EQ(fragen, 1u);
    EXPECT_GT(WavePeaks.UBound(), 1);
    EXPECT_TRUE(Modul_Global::DateiExistiert(ShowOrdner + "Song.WavData"));
    EXPECT_GE(WaveMax, 19000);
    EXPECT_LE(WaveMin, -19000);
}

// A tone at a quarter of full level, its waveform built at the first paint: the strip keeps
// the skin's picture colours (a skin whose window background differs from its pictures', as
// the light grey one), and the tone's steady envelope spans the strip, scaled to its own peaks
// with a tenth to spare, light on the dark ground above and below it.
TEST_F(Waveform, AQuietToneIsDrawnOnTheSkinsPictureColours) {
    struct Zurueck {
        SkinnFarbenSatz alt = SkinnFarben;
        ~Zurueck() { SkinnFarben = alt; }
    } zurueck;
    constexpr int32_t kFenster = 0xD4D0C8, kBild = 0x202020, kWelle = 0x00E0E0;
    SkinnFarben.SkinnFensterHintergrund = kFenster;
    SkinnFarben.SkinnLstHintergrund = kBild;
    SkinnFarben.SkinnLstSchrift = kWelle;
    frmSequenzer.SkinnAktualisieren();
    ShowLaenge = 2000;
    const std::string data = Samples16(88200, 2, [](uint32_t i, uint16_t) {
        return static_cast<int16_t>(std::lround(0.25 * 32767 * std::sin(2 * M_PI * 440 * i / 44100.0)));
    });
    Media("Ton.wav", mediatest::WavFile(2, 44100, 16, data));
    frmSequenzer.ScaleXmin = 0;
    frmSequenzer.ScaleXmax = 2000;
    frmSequenzer.Paint_Wave();
    ASSERT_GT(WavePeaks.UBound(), 0);
    EXPECT_NEAR(WaveMin, -8192, 100);
    EXPECT_NEAR(WaveMax, 8192, 100);
    rt::PictureBox& lineal = frmSequenzer.picTime;
    EXPECT_EQ(lineal.BackColor(), kBild);
    lineal.SetAutoRedraw(true);
    EXPECT_EQ(lineal.Point(1000, 0), kWelle);
    EXPECT_EQ(lineal.Point(1000, 0.9 * WaveMax), kWelle);
    EXPECT_EQ(lineal.Point(1000, 1.09 * WaveMin), kBild) << "the ground above the envelope";
    lineal.SetAutoRedraw(false);
}

} // namespace
