// The spectrum sources: the GStreamer analysis of a known sound (a finite test source in place
// of the desktop's monitor), the decibel scale, the null and the scripted source.
#include "platform/media/MonitorSpectrum.h"
#include "platform/media/NullSpectrum.h"
#include "platform/media/ScriptedSpectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono_literals;

std::size_t Peak(const std::vector<std::uint8_t>& v) {
    return static_cast<std::size_t>(std::max_element(v.begin(), v.end()) - v.begin());
}

TEST(MonitorSpectrumTest, ASineAt100HzPeaksInTheFirstTenthOfBothChannels) {
    // Half a second of sound, a spectrum every 40 ms of it.
    media::MonitorSpectrumOptions options;
    options.source = "audiotestsrc wave=sine freq=100 volume=0.8 num-buffers=22 samplesperbuffer=1024";
    options.synchronised = false;
    options.needsAudioServer = false;
    media::MonitorSpectrum spectrum(options);
    ASSERT_TRUE(spectrum.Install()) << spectrum.LastError();
    EXPECT_EQ(spectrum.Spectra(), 0);  // nothing listens before the first question
    spectrum.Count();
    ASSERT_TRUE(spectrum.WaitForEnd(30s)) << spectrum.LastError();
    EXPECT_GE(spectrum.Spectra(), 5);
    ASSERT_EQ(spectrum.Count(), options.bands);
    for (int channel : {0, 1}) {
        SCOPED_TRACE(channel);
        std::vector<std::uint8_t> v;
        ASSERT_TRUE(spectrum.Read(channel, v));
        ASSERT_EQ(v.size(), 128u);
        EXPECT_LT(Peak(v), v.size() / 10);
        EXPECT_GT(v[Peak(v)], 150);
        // Far from the tone the bands are near the floor.
        EXPECT_LT(*std::max_element(v.begin() + 64, v.end()), 60);
    }
    // Twice installed is once installed; stopped, nothing is left to read.
    EXPECT_TRUE(spectrum.Install());
    spectrum.Stop();
    EXPECT_EQ(spectrum.Count(), 0);
}

TEST(MonitorSpectrumTest, SilenceGivesZeros) {
    media::MonitorSpectrumOptions options;
    options.source = "audiotestsrc wave=silence num-buffers=12 samplesperbuffer=1024";
    options.synchronised = false;
    options.needsAudioServer = false;
    media::MonitorSpectrum spectrum(options);
    ASSERT_TRUE(spectrum.Install()) << spectrum.LastError();
    spectrum.Count();
    ASSERT_TRUE(spectrum.WaitForEnd(30s));
    std::vector<std::uint8_t> v;
    ASSERT_TRUE(spectrum.Read(1, v));
    EXPECT_EQ(v, std::vector<std::uint8_t>(128, 0));
    EXPECT_FALSE(spectrum.Read(2, v));  // no third channel
    EXPECT_TRUE(v.empty());
}

TEST(MonitorSpectrumTest, WithoutAnAudioServerNothingInstalls) {
    // The tests' runtime folder holds no server socket.
    const char* server = std::getenv("PULSE_SERVER");
    const std::string saved = server ? server : "";
    ::unsetenv("PULSE_SERVER");
    media::MonitorSpectrum spectrum;
    EXPECT_FALSE(spectrum.Install());
    EXPECT_EQ(spectrum.LastError(), "no audio server");
    EXPECT_EQ(spectrum.Count(), 0);
    EXPECT_EQ(spectrum.Spectra(), 0);
    if (server) ::setenv("PULSE_SERVER", saved.c_str(), 1);
}

TEST(MonitorSpectrumTest, ASourceThatCannotStartReadsAsNone) {
    for (const char* source : {"no-such-element-here", "filesrc location=/nonexistent/sound.raw"}) {
        SCOPED_TRACE(source);
        media::MonitorSpectrumOptions options;
        options.source = source;
        options.needsAudioServer = false;
        media::MonitorSpectrum spectrum(options);
        EXPECT_TRUE(spectrum.Install());  // it is only tried at the first question
        EXPECT_EQ(spectrum.Count(), 0);
        EXPECT_FALSE(spectrum.LastError().empty());
        std::vector<std::uint8_t> v{1, 2};
        EXPECT_FALSE(spectrum.Read(0, v));
        EXPECT_TRUE(v.empty());
    }
}

TEST(SpectrumScaleTest, DecibelsAboveTheFloorSpreadOver0To255) {
    struct Case {
        double db, floor;
        int value;
    } cases[] = {{-80, -80, 0}, {-100, -80, 0}, {0, -80, 255}, {6, -80, 255}, {-40, -80, 128},
                 {-20, -60, 170}, {-1, 0, 0}, {std::nan(""), -80, 0}};
    for (const Case& c : cases) EXPECT_EQ(media::SpectrumValueOfDb(c.db, c.floor), c.value) << c.db << " " << c.floor;
}

TEST(SpectrumSourcesTest, NullNeverInstallsScriptedReadsWhatWasSet) {
    media::NullSpectrum none;
    std::vector<std::uint8_t> v{9};
    EXPECT_FALSE(none.Install());
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(none.Read(0, v));
    EXPECT_TRUE(v.empty());

    media::ScriptedSpectrum s;
    EXPECT_TRUE(s.Install());
    EXPECT_EQ(s.Count(), 0);
    s.Set(0, {1, 2, 3});
    EXPECT_EQ(s.Count(), 0);  // the channels disagree
    s.Set(1, {4, 5, 6});
    EXPECT_EQ(s.Count(), 3);
    ASSERT_TRUE(s.Read(1, v));
    EXPECT_EQ(v, (std::vector<std::uint8_t>{4, 5, 6}));
    s.SetFailing(true);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_FALSE(s.Read(0, v));
    s.SetInstallable(false);
    EXPECT_FALSE(s.Install());
    EXPECT_EQ(s.installs, 2);
}

} // namespace
