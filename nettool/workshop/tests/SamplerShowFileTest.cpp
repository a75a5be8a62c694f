// The sampler show file as written for a new recording and by "save showfile": sections,
// numbering and keys in the file's own bytes.
#include "nettool/workshop/SamplerShowFile.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

using namespace zellforn;

namespace {

// Writes show files with Write_Sampler_Show_File and checks them, both as raw bytes and through
// the profile functions. ThreeSamplers builds a new recording from the sample devices; it is
// written from nothing, over an old show and to paths that fail. The save test builds its own
// content and leaves new_recording at its default, which keeps the stream sections already in the
// file and renews the projector sections. SetUp clears the profile cache first, because tests also
// put files on disk directly.
SamplerShowDevice Dev(const char* id, const char* ip, const char* name) { return {id, ip, name}; }

const SamplerShowDevice kA = Dev("00000001:00000002:00000003", "192.168.1.10", "Alpha");
// The empty name checks that Device_Friendly_Name= is still written, with nothing after the equals
// sign.
const SamplerShowDevice kB = Dev("0000000A:0000000B:0000000C", "192.168.1.11", "");
const SamplerShowDevice kC = Dev("000000AA:000000BB:000000CC", "192.168.1.12", "Gamma");
const SamplerShowDevice kP = Dev("00001111:00002222:00003333", "192.168.1.20", "Projector");

// Ends each line with CR LF, the last one included, so that the result can stand for a whole file.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) s += std::string(l) + "\r\n";
    return s;
}

class SamplerShowFileTest : public ::testing::Test {
protected:
    void SetUp() override { win::ClearProfileCache(); }
    testing_support::TempFolder dir{"zellforn-show"};

    // Three samplers, the first not recording; the projector is fed by the second, the third
    // (recording) feeds nothing, and the first sampler's own row monitors nobody.
    SamplerShowContent ThreeSamplers() {
        SamplerShowContent c;
        c.new_recording = true;
        c.audio_file = "C:\\Music\\song.mp3";
        c.audio_offset = -250;
        c.samplers = {{kA, false, ""}, {kB, true, "C:\\Shows\\Show1_01.lsd"}, {kC, true, "C:\\Shows\\Show1_02.lsd"}};
        // The first number is a zero-based index into c.samplers: 1 means kB, whose stream is 1,
        // hence Source_Stream=01. The next three come out as geo_swap_xy, geo_size_x and
        // geo_size_y.
        SamplerShowOutput projector{kP, 1, 1, 0.5, 1.25};
        SamplerShowOutput fed_by_idle{kA, 0, 0, 1.0, 1.0}; // its sampler records nothing
        SamplerShowOutput unrouted{kC, -1, 0, 1.0, 1.0};
        // The row that gets no section stands first. Projector_01 is still kP, which shows that
        // sections are numbered as they are written and not by position in this list.
        c.outputs = {fed_by_idle, projector, unrouted};
        return c;
    }
};

// Stream numbers run over the recording samplers alone: kA gets 0, kB 1 and kC 2. Stream 2 feeds
// no other output, yet it appears in Projector_02 with kC's own device and no geo keys.
TEST_F(SamplerShowFileTest, ANewRecordingNumbersTheRecordingSamplersOnly) {
    const std::string path = dir.Path("Show1.INI");
    const SamplerShowWritten w = Write_Sampler_Show_File(path, ThreeSamplers());
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.stream_numbers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(w.streams, 2);
    EXPECT_EQ(w.projectors, 2);
    EXPECT_EQ(testing_support::ReadFile(path),
              Lines({"[Show]", "Inifile_Version=1", "Audio_File=C:\\Music\\song.mp3", "Audio_Offset=-250",
                     "Number_of_Streams=2", "Number_of_Projectors=2",
                     "[Stream_01]", "Laser_File=C:\\Shows\\Show1_01.lsd", "Device_ID=0000000A:0000000B:0000000C",
                     "Device_IP=192.168.1.11", "Device_Friendly_Name=",
                     "[Stream_02]", "Laser_File=C:\\Shows\\Show1_02.lsd", "Device_ID=000000AA:000000BB:000000CC",
                     "Device_IP=192.168.1.12", "Device_Friendly_Name=Gamma",
                     "[Projector_01]", "Source_Stream=01", "Device_ID=00001111:00002222:00003333",
                     "Device_IP=192.168.1.20", "Device_Friendly_Name=Projector", "geo_swap_xy=1",
                     "geo_size_x=0.500000", "geo_size_y=1.250000",
                     "[Projector_02]", "Source_Stream=02", "Device_ID=000000AA:000000BB:000000CC",
                     "Device_IP=192.168.1.12", "Device_Friendly_Name=Gamma"}));
}

TEST_F(SamplerShowFileTest, ANewRecordingReplacesAnOldShow) {
    // The old show has a key, a stream and a projector number that the new one does not use, so a
    // write that merely updated matching keys would leave them behind.
    const std::string path = dir.WriteFile("Show1.ini", Lines({"[Show]", "Number_of_Streams=3", "Extra=1", "[Stream_03]",
                                                               "Laser_File=old.lsd", "[Projector_05]", "Source_Stream=03"}));
    ASSERT_TRUE(Write_Sampler_Show_File(path, ThreeSamplers()).ok);
    const auto sections = win::GetPrivateProfileSectionNames(path);
    EXPECT_EQ(sections, (std::vector<std::string>{"Show", "Stream_01", "Stream_02", "Projector_01", "Projector_02"}));
    EXPECT_EQ(win::GetPrivateProfileString("Show", "Extra", "gone", 64, path), "gone");
}

TEST_F(SamplerShowFileTest, SavingALoadedShowKeepsItsStreams) {
    const std::string streams = Lines({"[Stream_01]", "Laser_File=rec_01.lsd", "Device_ID=X", "[Stream_02]",
                                       "Laser_File=rec_02.lsd", "Device_ID=Y"});
    const std::string path =
        dir.WriteFile("saved.ini", Lines({"[Show]", "Inifile_Version=1", "Audio_File=old.mp3", "Audio_Offset=0",
                                          "Number_of_Streams=2", "Number_of_Projectors=1", "[Projector_01]",
                                          "Source_Stream=01", "Device_ID=Z"}) +
                                       streams);
    SamplerShowContent c;
    c.audio_file = "new.wav";
    c.audio_offset = 1200;
    c.samplers = {{kA, false, ""}};
    // The -1 row is dropped, so three outputs give two sections: kP with source 1 + 1 = 02 and kC
    // with 0 + 1 = 01. The index counts the loaded show's streams here, not the samplers.
    c.outputs = {{kP, 1, 0, 2.0, 3.0}, {kB, -1}, {kC, 0, 1, 1.0, 1.0}}; // player streams 2, none, 1
    const SamplerShowWritten w = Write_Sampler_Show_File(path, c);
    ASSERT_TRUE(w.ok);
    // The save itself writes no stream; Number_of_Streams still reads 2 because the file's own two
    // stay.
    EXPECT_EQ(w.streams, 0);
    const std::string text = testing_support::ReadFile(path);
    EXPECT_NE(text.find(streams), std::string::npos) << text;
    auto get = [&](const char* section, const char* key) { return win::GetPrivateProfileString(section, key, "-", 256, path); };
    EXPECT_EQ(get("Show", "Audio_File"), "new.wav");
    EXPECT_EQ(get("Show", "Audio_Offset"), "1200");
    EXPECT_EQ(get("Show", "Number_of_Streams"), "2");
    EXPECT_EQ(get("Show", "Number_of_Projectors"), "2");
    EXPECT_EQ(get("Projector_01", "Source_Stream"), "02");
    EXPECT_EQ(get("Projector_01", "Device_ID"), kP.id);
    EXPECT_EQ(get("Projector_01", "geo_size_y"), "3.000000");
    EXPECT_EQ(get("Projector_02", "Source_Stream"), "01");
    EXPECT_EQ(get("Projector_02", "Device_Friendly_Name"), "Gamma");
    EXPECT_EQ(get("Projector_02", "geo_swap_xy"), "1");
}

TEST_F(SamplerShowFileTest, AFileThatCannotBeWrittenIsLeftAlone) {
    EXPECT_FALSE(Write_Sampler_Show_File(dir.Path("missing/Show1.ini"), ThreeSamplers()).ok);
    EXPECT_FALSE(Write_Sampler_Show_File("", ThreeSamplers()).ok);
    // Names and values are data: one that would break the file's lines is refused whole.
    SamplerShowContent c = ThreeSamplers();
    // Written as it stands, the line break would end the Audio_File line and the rest would open a
    // section of its own.
    c.audio_file = "a\r\n[Stream_09]";
    const std::string path = dir.WriteFile("kept.ini", "[Show]\r\nAudio_File=x\r\n");
    Write_Sampler_Show_File(path, c);
    // Show, two streams and two projectors make five; a section slipped in through the value would
    // make six.
    EXPECT_EQ(win::GetPrivateProfileSectionNames(path).size(), 5u); // written without the bad value
    EXPECT_TRUE(win::GetPrivateProfileString("Stream_09", "Laser_File", "", 64, path).empty());
}

} // namespace
