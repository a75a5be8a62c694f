// Single-frame playback for the remote control: frames and their blank followers, the empty
// last pass, the running-caption guard, the readiness wait, the families that get nothing,
// frames beyond the figure, and requests that must play nothing.
#include "editor/playback/tests/PlayLoopTestSupport.h"

#include "platform/dac/MLDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;

// Plays single frames of figure 1 on a simulated Tivra device and judges them by the frames and
// calls the device recorded. Output normally has to be switched on first with LaserAn_Einzelframe,
// as the passes reach the device only while the captions say so. Each scan sends a picture and a
// blank, and a closing pass without a figure sends one more such pair, so a request yields 2 *
// (scans + 1) frames. After a request with one scan, the picture is therefore the fourth frame
// from the end.
class SingleFrame : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        // Replaces the base fixture's one-frame figure: frames 0, 1 and 2 have 2, 3 and 4 points
        // and can be told apart by their size.
        Figur(1, 3);
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    }
    // Plays and returns the caller's figure and frame afterwards.
    std::pair<int16_t, int32_t> Spielen(int16_t spur, int16_t figur, int32_t frame, uint8_t scans) {
        // The parameters are copies that stand in for the caller's variables. The call changes
        // figure and frame through references: -1 and 0 after playing, unchanged when the request
        // is refused.
        frmHaupt.Abspielen_Einzelframe(spur, figur, frame, scans);
        return {figur, frame};
    }
    static std::vector<dac::sim::Frame> Frames() {
        const auto st = dac::sim::State(Family::Tivra, 0);
        return {st.frames.begin(), st.frames.end()};
    }
    // Both conditions count: the dark picture of the closing pass is not a blank in this sense,
    // although it shows no figure.
    static bool Leer(const dac::sim::Frame& f) {
        return f.points == 1 && std::all_of(f.bytes.begin(), f.bytes.end(), [](uint8_t b) { return b == 0; });
    }
};

// Three scans give 2 * (3 + 1) = 8 frames: pictures at the even places, blanks at the odd ones,
// and the closing pass at 6 and 7.
TEST_F(SingleFrame, ThreeScansEachWithABlankThenTheEmptyPass) {
    frmHaupt.LaserAn_Einzelframe();
    ASSERT_TRUE(Beschriftet(kAn));
    dac::sim::ClearCalls();
    const auto vorher = dac::sim::State(Family::Tivra, 0).framesWritten;
    const auto [figur, frame] = Spielen(0, 1, 1, 3);
    EXPECT_EQ(figur, -1);
    EXPECT_EQ(frame, 0);
    const auto frames = Frames();
    ASSERT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten - vorher, 8);
    const auto f = std::vector<dac::sim::Frame>(frames.end() - 8, frames.end());
    for (int i = 1; i < 8; i += 2) EXPECT_TRUE(Leer(f[i])) << "frame " << i << " is the one-point blank";
    EXPECT_GE(f[0].points, 3);
    EXPECT_EQ(f[2].bytes, f[0].bytes);
    EXPECT_EQ(f[4].bytes, f[0].bytes);
    EXPECT_NE(f[6].bytes, f[0].bytes) << "the last pass has no figure: only the dark picture";
    EXPECT_FALSE(Leer(f[6]));
    for (long t = 0; t <= 47; ++t) EXPECT_EQ(Tracks(t).Figur, -1);

    frmHaupt.LaserAus_Einzelframe();
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(LaserAn);
    EXPECT_EQ(Namen(Family::Tivra).back(), "Tivra_StopFrame");
}

// LaserAn_Einzelframe is left out on purpose. The points are still converted into the device
// buffer, but neither a wait nor a send reaches the device.
TEST_F(SingleFrame, WithoutTheRunningCaptionBuffersFillButNoDeviceIsCalled) {
    dac::sim::ClearCalls();
    Spielen(0, 1, 0, 2);
    EXPECT_TRUE(Namen(Family::Tivra).empty());
    const auto satz = TivraPunkte.Satz(0);
    EXPECT_TRUE(std::any_of(satz.begin(), satz.end(), [](uint8_t b) { return b != 0; }))
        << "the passes converted their points into the buffer";
}

// The polls at 0, 500 and 1000 ms find the device busy. It becomes ready at 1200 ms, which the
// fourth poll at 1500 ms is the first to see.
TEST_F(SingleFrame, ANotReadyDeviceIsPolledEvery500ms) {
    frmHaupt.LaserAn_Einzelframe();
    dac::sim::ClearCalls();
    dac::sim::SetNeverReady(Family::Tivra, 0, true);
    harness.At(1200, [] { dac::sim::SetNeverReady(Family::Tivra, 0, false); });
    const auto t0 = harness.Clock().Peek();
    Spielen(0, 1, 0, 1);
    const auto namen = Namen(Family::Tivra);
    const auto erstes = std::find(namen.begin(), namen.end(), "Tivra_SendFrame");
    ASSERT_NE(erstes, namen.end());
    EXPECT_EQ(std::count(namen.begin(), erstes, "Tivra_WaitForBuffer"), 4) << "0, 500, 1000 and 1500 ms";
    const auto frames = Frames();
    ASSERT_GE(frames.size(), 2u);
    // With one scan this is the picture itself; its time stamp is in nanoseconds and must not lie
    // before the 1.2 s at which the device became ready.
    EXPECT_GE(frames[frames.size() - 4].timeNs - t0, 1'200'000'000);
}

// The device never becomes ready, so only the switch-off at 2000 ms can end the wait. It has to be
// queued beforehand because the call blocks; the 3000 ms limit leaves room for the poll that
// notices it.
TEST_F(SingleFrame, ADeadDeviceDoesNotHoldTheCallOnceOutputIsOff) {
    frmHaupt.LaserAn_Einzelframe();
    dac::sim::SetNeverReady(Family::Tivra, 0, true);
    harness.At(2000, [] { frmHaupt.LaserAus_Einzelframe(); });
    const auto t0 = harness.NowMs();
    const auto vorher = dac::sim::State(Family::Tivra, 0).framesWritten;
    Spielen(0, 1, 0, 1);
    EXPECT_LT(harness.NowMs() - t0, 3000);
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten, vorher);
}

TEST_F(SingleFrame, OtherFamiliesGetNoFrames) {
    std::vector<char> name(64);
    dac::sim::FamilyConfig c;
    c.devices.resize(1);
    dac::sim::Configure(Family::MLDriver, c);
    dac::sim::Configure(Family::Idn, c);
    // The registration returns the driver number that the initialisation on the next line needs;
    // IDN follows the same order.
    MLTreiberNr = dac::mldriver::MLRegisterDriver(name);
    dac::mldriver::MLInitDevice(MLTreiberNr);
    IDNTreiberNr = dac::idn::MLRegisterDriver(name);
    dac::idn::MLInitDevice(IDNTreiberNr);
    // Output 0 keeps the Tivra device as the control: its 2 * (2 + 1) = 6 frames prove that the
    // request was really played while the other five families got no call.
    long o = 1;
    for (int16_t art : {DeviceKind::MLDriver, DeviceKind::EzAudDac, DeviceKind::Riya, DeviceKind::Helios, DeviceKind::Idn}) {
        DeviceEntry e;
        e.Kind = art;
        e.Handle = 0;
        OutputDevice(o++) = static_cast<int16_t>(AppendDevice(e));
    }
    frmHaupt.DimensionierenA();
    frmHaupt.LaserAn_Einzelframe();
    dac::sim::ClearCalls();
    Spielen(0, 1, 0, 2);
    EXPECT_EQ(Anzahl(Namen(Family::Tivra), "Tivra_SendFrame"), 6);
    for (Family f : {Family::MLDriver, Family::EzAudDac, Family::Riya, Family::Helios, Family::Idn})
        EXPECT_TRUE(Namen(f).empty()) << static_cast<int>(f) << ": " << ::testing::PrintToString(Namen(f));
}

// Frame 10 does not exist in a figure of three frames, so it must give the same bytes as frame 2.
// The point counts of frames 2 and 0 are compared first, to show that the frame number has an
// effect at all.
TEST_F(SingleFrame, AFrameBeyondTheFigureShowsItsLastFrame) {
    frmHaupt.LaserAn_Einzelframe();
    Spielen(0, 1, 2, 1);
    const auto letzter = Frames()[Frames().size() - 4];
    Spielen(0, 1, 0, 1);
    const auto erster = Frames()[Frames().size() - 4];
    Spielen(0, 1, 10, 1);
    const auto dahinter = Frames()[Frames().size() - 4];
    EXPECT_EQ(letzter.points, erster.points + 2) << "frame 2 has two points more than frame 0";
    EXPECT_EQ(dahinter.bytes, letzter.bytes);
}

// Tracks run from 0 to 47, so 48 and -1 miss on either side, as do 99 and -5 for the figures. Each
// refused request leaves the caller's values alone, makes no device call and logs one line.
TEST_F(SingleFrame, RequestsOutsideTracksOrFiguresPlayNothing) {
    frmHaupt.LaserAn_Einzelframe();
    dac::sim::ClearCalls();
    const struct {
        int16_t spur, figur;
    } faelle[] = {{48, 1}, {-1, 1}, {0, 99}, {0, -5}};
    for (const auto& f : faelle) {
        const auto [figur, frame] = Spielen(f.spur, f.figur, 0, 3);
        EXPECT_EQ(figur, f.figur) << "the caller's values stay";
        EXPECT_EQ(frame, 0);
    }
    EXPECT_TRUE(Namen(Family::Tivra).empty());
    int zeilen = 0;
    for (const auto& z : LogTexts()) zeilen += z.find("nothing is played") != std::string::npos;
    EXPECT_EQ(zeilen, 4);
}

TEST_F(SingleFrame, ACallWhileOneRunsIsPlayedInBetweenAndTheFirstOneRendersItsPassAgain) {
    frmHaupt.LaserAn_Einzelframe();
    dac::sim::ClearCalls();
    // Declared outside the action so that the -1 written through the reference can still be
    // checked after both calls have returned.
    int16_t nochmal = 1;
    // Starts the second request from inside the first one's event handling, so it runs to its end
    // before the first goes on.
    harness.AtDoEvents(2, [&] {
        int16_t spur = 0;
        int32_t frame = 0;
        uint8_t scans = 5;
        frmHaupt.Abspielen_Einzelframe(spur, nochmal, frame, scans);
    });
    Spielen(0, 1, 0, 1);
    EXPECT_EQ(nochmal, -1) << "the nested request was played to its end";
    // Five scans with their blanks and an empty pass, then the first request's scan and its
    // empty pass: nothing of the interrupted pass was sent.
    EXPECT_EQ(Anzahl(Namen(Family::Tivra), "Tivra_SendFrame"), 12 + 4);
}

} // namespace
