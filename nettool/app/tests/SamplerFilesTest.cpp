// The window's sampler show file: from the recorder's rows and saved routing at REC, and
// from the player's bindings through "save showfile", against emulated interfaces.
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/ProfileFile.h"

#include <fstream>

using namespace zellforn;

namespace {

// Checks the show file as it is written twice from the window's global state and read back key by
// key. Load brings up four interfaces, all of them outputs and the first three also samplers, so a
// sampler row and an output row with the same index can be compared. The test fills RecorderRows,
// RecordedMonitorTargets and OutputRows by hand instead of recording or playing. As these outlive
// the window, TearDown puts them back.
class SamplerFiles : public zellforn_test::NetworkWindowTest {
protected:
    void TearDown() override {
        // Replacing the rows also destroys their file writers, while the temporary folder still
        // exists; dir_ goes only after TearDown.
        for (auto& row : RecorderRows) row = RecorderRow{};
        RecordedMonitorTargets.fill(-1);
        for (auto& row : OutputRows) row.stream = -1;
        if (net_) net_->Stop();
        OpenDeviceCount = 0;
        Reset_Show_Player_Objects();
        rt::FormsTest::TearDown();
    }
    // Three samplers (hardware 4) and one plain interface, loaded into the window.
    void Load(TForm1& f) {
        std::vector<emu::EmulatorConfig> configs;
        for (auto [hw, name] : {std::pair{4, "Alpha"}, {4, "Beta"}, {4, "Gamma"}, {1, "Projector"}}) {
            emu::EmulatorConfig c;
            c.hardware_version = hw;
            c.friendly_name = name;
            configs.push_back(c);
        }
        ASSERT_NO_FATAL_FAILURE(Start_Network(std::move(configs)));
        Load_Window(f);
        ASSERT_EQ(SamplerDeviceCount, 3);
        ASSERT_EQ(OutputDeviceCount, 4);
        f.PageControl_ADC_RecPlay.SetActivePage(f.TabSheet_ADC_Recorder);
    }
    // A missing key comes back as "-", which lets a test tell it from a key that was written.
    std::string Get(const std::string& section, const char* key) {
        return win::GetPrivateProfileString(section, key, "-", 256, show_);
    }
    static std::string Id(int slot) { return NetDevices[static_cast<size_t>(slot)].id_text; }

    testing_support::TempFolder dir_{"zellforn-samplerfiles"};
    // Built from dir_, so it must stay declared after it.
    std::string show_ = dir_.Path("Show1.INI");
};

TEST_F(SamplerFiles, RecAndSaveShowfileWriteTheShowFromTheWindowsState) {
    TForm1 f;
    Load(f);
    f.ComboBox_ADC_Path.SetText(show_);
    // The first sampler does not record; the projector replays the second; the third feeds nobody.
    for (int row : {1, 2}) {
        // Row 0 gets no file and so counts as not recorded.
        RecorderRows[static_cast<size_t>(row)].file_name = dir_.Path("Show1_0" + std::to_string(row) + ".lsd");
        RecorderRows[static_cast<size_t>(row)].file = std::make_unique<SampleRecordingWriter>();
        ASSERT_TRUE(RecorderRows[static_cast<size_t>(row)].file->Create(RecorderRows[static_cast<size_t>(row)].file_name, kSampleFormat6));
        RecorderRows[static_cast<size_t>(row)].slot = SamplerDeviceSlots[row];
    }
    RecordedMonitorTargets.fill(-1);
    // The index is the output row (3 is the projector), the value is the device slot of the
    // sampler it replays, and -1 means none.
    RecordedMonitorTargets[3] = SamplerDeviceSlots[1];
    f.DAC_Audio_Name = "song.mp3";
    NetDevices[static_cast<size_t>(OutputDeviceSlots[3])].ProjectorParameters.show_size_x = 0.75;

    f.Write_ADC_Ini_File(true);
    // Stream numbers start at 1 and count only rows that record, so 0 marks the first sampler as
    // having no stream.
    EXPECT_EQ(f.SamplerStreamNumbers[0], 0);
    EXPECT_EQ(f.SamplerStreamNumbers[1], 1);
    EXPECT_EQ(f.SamplerStreamNumbers[2], 2);
    EXPECT_EQ(RecordedStreamCount, 2);
    EXPECT_EQ(Get("Show", "Audio_File"), "song.mp3");
    EXPECT_EQ(Get("Show", "Number_of_Streams"), "2");
    EXPECT_EQ(Get("Show", "Number_of_Projectors"), "2");
    EXPECT_EQ(Get("Stream_01", "Device_ID"), Id(SamplerDeviceSlots[1]));
    EXPECT_EQ(Get("Stream_01", "Device_Friendly_Name"), "Beta");
    EXPECT_EQ(Get("Stream_01", "Laser_File"), dir_.Path("Show1_01.lsd"));
    EXPECT_EQ(Get("Stream_02", "Device_ID"), Id(SamplerDeviceSlots[2]));
    EXPECT_EQ(Get("Projector_01", "Device_Friendly_Name"), "Projector");
    EXPECT_EQ(Get("Projector_01", "Source_Stream"), "01");
    EXPECT_EQ(Get("Projector_01", "geo_size_x"), "0.750000");
    // Gamma's stream goes to no monitor, so the sampler itself is entered as the projector for it.
    // That is why there are two projectors, and this one has no geometry keys.
    EXPECT_EQ(Get("Projector_02", "Device_ID"), Id(SamplerDeviceSlots[2]));
    EXPECT_EQ(Get("Projector_02", "Source_Stream"), "02");
    EXPECT_EQ(Get("Projector_02", "geo_size_x"), "-");

    // Later the player plays stream 2 on the first interface and nothing elsewhere.
    OutputRows[0].stream = 1;
    f.DAC_Audio_Name = "other.mp3";
    // The answer is queued first because the pop-up menu takes its choice from the queue when it
    // opens.
    rt::Dialogs::respond(rt::Answer::Choose(f.saveshowfile1));
    f.PopupMenu(f.PopupMenu_File_IO); // the show button's pop-up menu
    EXPECT_EQ(Get("Show", "Audio_File"), "other.mp3");
    EXPECT_EQ(Get("Show", "Number_of_Streams"), "2");
    // Saving from the player replaces the audio name and the projectors, now one instead of two,
    // but keeps the stream sections written at REC.
    EXPECT_EQ(Get("Stream_01", "Device_ID"), Id(SamplerDeviceSlots[1]));
    EXPECT_EQ(Get("Show", "Number_of_Projectors"), "1");
    EXPECT_EQ(Get("Projector_01", "Device_Friendly_Name"), "Alpha");
    EXPECT_EQ(Get("Projector_01", "Source_Stream"), "02");
}

} // namespace
