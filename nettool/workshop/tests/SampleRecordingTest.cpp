// Sample recordings: the header bytes laid out field by field, the versions the reader
// takes, lengths, reads that run past the end of the file, and the recording file names.
#include "nettool/workshop/SampleRecording.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zellforn;

namespace {

// Builds the bytes by shifting, lowest first, so the expected files don't depend on the byte order
// of the machine running the tests: 3 becomes 03 00 00 00.
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A header built from the layout table: magic, version, reserved, format, reserved.
std::string Header(uint32_t version, uint32_t format) {
    // Eight magic bytes and four 32-bit fields make 24 bytes, the offset at which the samples
    // start.
    return std::string("ZELLSAMP") + Le32(version) + Le32(0) + Le32(format) + Le32(0);
}

// The bytes count up from the seed and wrap at 256, so a sample copied from the wrong place shows
// up in a comparison.
std::string Samples(size_t count, size_t bytes, uint8_t seed) {
    std::string s;
    for (size_t i = 0; i < count * bytes; ++i) s += static_cast<char>(seed + i);
    return s;
}

class SampleRecordingTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test has its own folder object.
    testing_support::TempFolder dir{"zellforn-lsd"};
};

// The writer's output is compared with bytes assembled by hand, not read back through
// SampleRecording, so an error shared by writer and reader can't hide.
TEST_F(SampleRecordingTest, WriterLaysOutTheVersion3HeaderForBothFormats) {
    for (const auto& [bytes, format] : {std::pair{6u, 0u}, std::pair{9u, 3u}}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(Sample_Format_Of(bytes), format);
        const std::string path = dir.Path("rec" + std::to_string(bytes) + ".lsd");
        SampleRecordingWriter w;
        ASSERT_TRUE(w.Create(path, Sample_Format_Of(bytes)));
        const std::string samples = Samples(3, bytes, 0x40);
        ASSERT_TRUE(w.Write(reinterpret_cast<const uint8_t*>(samples.data()), samples.size()));
        w.Close();
        // The compare below also shows that this refused write added nothing to the file.
        EXPECT_FALSE(w.Write(reinterpret_cast<const uint8_t*>(samples.data()), 1));
        EXPECT_EQ(testing_support::ReadFile(path), Header(3, format) + samples);
    }
}

TEST_F(SampleRecordingTest, CreateReplacesAnExistingFileAndFailsInAMissingFolder) {
    // The old content is longer than the 24-byte header, so any of it surviving Create would show
    // in the compare.
    const std::string path = dir.WriteFile("old.lsd", std::string(5000, 'x'));
    SampleRecordingWriter w;
    ASSERT_TRUE(w.Create(path, kSampleFormat6));
    w.Close();
    EXPECT_EQ(testing_support::ReadFile(path), Header(3, 0));
    // The same writer is used again after Close, and a failed Create has to leave it closed.
    EXPECT_FALSE(w.Create(dir.Path("no/such/folder.lsd"), kSampleFormat6));
    EXPECT_FALSE(w.Is_Open());
}

TEST_F(SampleRecordingTest, ReaderTakesVersions1And3AndRejectsEverythingElse) {
    struct Case {
        const char* name;
        std::string bytes;
        SampleRecording::Open_Result result;
        // 0 means that the size isn't checked, because the file is not expected to open.
        uint8_t sample_bytes;
    };
    // The format field doesn't count in version 1: the first row carries 3 and still has 6-byte
    // samples. In version 3 only the low bits choose the size, so 0xF3 reads as 3. The RIFF row
    // passes its length of 16 because the text holds zero bytes, at which a plain C string would
    // end.
    const Case cases[] = {
        {"v1", Header(1, 3) + Samples(10, 6, 1), SampleRecording::Open_Result::Ok, 6}, // version 1: always 6
        {"v3-6", Header(3, 0) + Samples(10, 6, 1), SampleRecording::Open_Result::Ok, 6},
        {"v3-9", Header(3, 3) + Samples(10, 9, 1), SampleRecording::Open_Result::Ok, 9},
        {"v3-9-high-bits", Header(3, 0xF3) + Samples(10, 9, 1), SampleRecording::Open_Result::Ok, 9},
        {"v2", Header(2, 0) + Samples(10, 6, 1), SampleRecording::Open_Result::Unknown_Format, 0},
        {"v4", Header(4, 0) + Samples(10, 6, 1), SampleRecording::Open_Result::Unknown_Format, 0},
        {"other-kind", std::string("RIFF\x10\0\0\0WAVEfmt ", 16) + Samples(10, 6, 1),
         SampleRecording::Open_Result::Unknown_Format, 0},
        {"magic-only", "ZELLSAMP", SampleRecording::Open_Result::Unknown_Format, 0},
        {"empty", "", SampleRecording::Open_Result::Unknown_Format, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.WriteFile(std::string(c.name) + ".lsd", c.bytes);
        SampleRecording r;
        EXPECT_EQ(r.Open(path), c.result);
        EXPECT_EQ(r.Is_Open(), c.result == SampleRecording::Open_Result::Ok);
        if (c.sample_bytes) {
            EXPECT_EQ(r.Bytes_Per_Sample(), c.sample_bytes);
        }
    }
    SampleRecording r;
    // A path that can't be opened as a file has its own result, while the empty file above opens
    // and is then refused as unknown.
    EXPECT_EQ(r.Open(dir.Path("missing.lsd")), SampleRecording::Open_Result::Cannot_Open);
    EXPECT_EQ(r.Open(dir.String()), SampleRecording::Open_Result::Cannot_Open); // a folder
}

TEST_F(SampleRecordingTest, LengthCounts600BytesPerMillisecondAfter48) {
    // The length is (size - 48) / 600, rounded down: 647 gives 599 / 600 = 0 and 648 gives 1.
    // Sizes below 48 must give 0, not wrap around in the unsigned subtraction.
    const std::pair<uint64_t, uint32_t> cases[] = {{0, 0}, {24, 0}, {47, 0}, {48, 0}, {647, 0}, {648, 1}, {6024, 9}};
    for (const auto& [size, ms] : cases) EXPECT_EQ(Sample_File_Length_Ms(size), ms) << size;

    // The samples start at 24 but the length takes off 48, so 6000 data bytes count as 5976 / 600
    // = 9 milliseconds, not 10.
    const std::string path = dir.WriteFile("nine.lsd", Header(3, 0) + std::string(6000, '\x11'));
    SampleRecording r;
    ASSERT_EQ(r.Open(path), SampleRecording::Open_Result::Ok);
    EXPECT_EQ(r.File_Size(), 6024u);
    EXPECT_EQ(r.Length_Ms(), 9u);
    EXPECT_EQ(r.Data_Offset(), 24u);
}

// A recording's length is counted in its own samples: 9-byte ones take 900 bytes a millisecond.
TEST_F(SampleRecordingTest, LengthCountsTheFilesOwnSampleSize) {
    struct Case {
        uint32_t version, format;
        size_t data;
        uint32_t ms;
    };
    // The 24 extra bytes make up for the 48 taken off after a 24-byte header: 24 + 9024 - 48 =
    // 9000, and 9000 / 900 = 10. One byte less gives 8999 and so 9. The version 1 row is counted
    // at 600 a millisecond despite its format 3.
    const Case cases[] = {{3, 0, 6000 + 24, 10}, {3, 3, 9000 + 24, 10}, {3, 3, 9000 + 23, 9}, {1, 3, 6000 + 24, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + "/" + std::to_string(c.data));
        const std::string path = dir.WriteFile("len.lsd", Header(c.version, c.format) + std::string(c.data, '\x11'));
        SampleRecording r;
        ASSERT_EQ(r.Open(path), SampleRecording::Open_Result::Ok);
        EXPECT_EQ(r.Length_Ms(), c.ms);
    }
    EXPECT_EQ(Sample_File_Length_Ms(9048, 9), 10u);
    EXPECT_EQ(Sample_File_Length_Ms(6048, 0), 10u) << "an unknown size counts as 6";
}

TEST_F(SampleRecordingTest, ReadsNeverPassTheEndOfTheFile) {
    // Ten 6-byte samples and a cut eleventh: reading 14 from sample 8 gives 2 real samples,
    // then filler (the cut one included); the canary past the buffer stays.
    const std::string samples = Samples(10, 6, 0x20);
    const std::string path = dir.WriteFile("short.lsd", Header(3, 0) + samples + "\x01\x02\x03");
    SampleRecording r;
    ASSERT_EQ(r.Open(path), SampleRecording::Open_Result::Ok);
    // The last byte is the canary. The 0xEE fill also tells a slot that was never written from one
    // holding filler.
    std::vector<uint8_t> out(14 * 6 + 1, 0xEE);
    EXPECT_EQ(r.Read_Samples(8, 14, 6, out.data()), 2u);
    // Sample 8 starts 8 * 6 = 48 bytes into the data.
    EXPECT_EQ(std::string(out.begin(), out.begin() + 12), samples.substr(48, 12));
    for (size_t i = 2; i < 14; ++i) {
        // Filler is not all zeros: the third byte holds the high four bits of X and Y, so 0x88
        // puts both at 2048, the middle of 0 to 4095, with every colour dark.
        const uint8_t filler[6] = {0, 0, 0x88, 0, 0, 0};
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + i * 6, out.begin() + i * 6 + 6), std::vector<uint8_t>(filler, filler + 6));
    }
    EXPECT_EQ(out.back(), 0xEE);

    // Far past the end and read as 9-byte samples: all filler.
    std::vector<uint8_t> nine(3 * 9 + 1, 0xEE);
    // The size passed in sets the layout of the output, even though this file holds 6-byte
    // samples. The return value counts real samples only, but the whole buffer is still filled.
    EXPECT_EQ(r.Read_Samples(1000000, 3, 9, nine.data()), 0u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::vector<uint8_t>(nine.begin() + i * 9, nine.begin() + i * 9 + 9),
                  std::vector<uint8_t>(kFillerSample.begin(), kFillerSample.end()));
    EXPECT_EQ(nine.back(), 0xEE);

    // A position inside the header is no sample position.
    std::vector<uint8_t> head(6);
    EXPECT_EQ(r.Read_Samples_At(0, 1, 6, head.data()), 0u);
    EXPECT_EQ(head[2], 0x88);
}

// The arguments after the name are the stream's number, counted from 1, and the number of streams.
// The number is added only when there are several.
TEST(SampleRecordingNames, OneStreamTakesTheBaseSeveralAreNumbered) {
    EXPECT_EQ(Sample_Recording_File_Name("C:\\Shows\\Show1.INI", 1, 1), "C:\\Shows\\Show1.lsd");
    EXPECT_EQ(Sample_Recording_File_Name("C:\\Shows\\Show1.INI", 1, 2), "C:\\Shows\\Show1_01.lsd");
    EXPECT_EQ(Sample_Recording_File_Name("C:\\Shows\\Show1.INI", 2, 2), "C:\\Shows\\Show1_02.lsd");
    EXPECT_EQ(Sample_Recording_File_Name("C:\\Shows\\Show1.ini", 1, 1), "C:\\Shows\\Show1.lsd");
    // Without ".ini" the whole name is the base.
    EXPECT_EQ(Sample_Recording_File_Name("C:\\Shows\\Show1.txt", 1, 1), "C:\\Shows\\Show1.txt.lsd");
    EXPECT_EQ(Sample_Recording_File_Name("Show1", 3, 3), "Show1_03.lsd");
    // Only the last ending is removed, in either case of letters.
    EXPECT_EQ(Sample_Recording_Base("a.ini.INI"), "a.ini");
}

// Recorder and player take a typed show name to the same file.
TEST(SampleRecordingNames, AShowNameWithoutIniNamesTheIniFile) {
    // The ending is added unless the name already ends in ".ini" in upper or lower case, and a
    // typed ending keeps its case. A dot in a folder name or another extension doesn't count as
    // one.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Shows\\Show1", "C:\\Shows\\Show1.ini"}, {"Show1.INI", "Show1.INI"}, {"Show1.ini", "Show1.ini"},
        {"Show1.txt", "Show1.txt.ini"}, {"dir.v2/take", "dir.v2/take.ini"}, {"x.inix", "x.inix.ini"}, {"", ""},
    };
    for (const auto& [typed, file] : cases) EXPECT_EQ(Sample_Show_File_Path(typed), file) << typed;
}

TEST(SampleRecordingNames, MessagesTakeThePathAsData) {
    // The percent signs must come out unchanged, which fails if the path is ever used as part of a
    // format string.
    EXPECT_EQ(Frame_File_Message(kUnknownFrameFileFormat, "C:\\a%s%d.lsd"), "Frame file C:\\a%s%d.lsd: unknown format!");
    EXPECT_EQ(Frame_File_Message(kCannotOpenFrameFile, "x.lsd"), "Can not open frame file x.lsd!");
}

} // namespace
