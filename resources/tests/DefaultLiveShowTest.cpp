// The default live show as the build ships it, read back through the program's own reader: the
// file has the live-show layout, loading it switches the library to its folder, every figure
// there sits on a key of bank 0 that plays it on the track a new live show names, a key press
// plays it; and writing the folder again gives the bytes the build wrote.
#include "resources/liveshow/DefaultLiveShow.h"

#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveShowFile.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Gebaut(const std::string& relativ) { return editortest::BuiltProgramFolder() + "/" + relativ; }
const std::string kOrdner = "DefaultLiveShow";

int16_t I16(const std::string& b, std::size_t at) {
    return static_cast<int16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
int32_t I32(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(v);
}

// A slot of a new live show, as the live window's "new live show" makes it.
LiveKeySlot NeuerSlot() {
    LiveKeySlot s{};
    NeueLiveTasteWerte(s);
    s[56] = 0;
    return s;
}

class DefaultLiveShowTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        Zuruecksetzen();
        // The shipped folder copied, as the start-up copies it: the library scan may write there.
        ordner_ = UserDataPfad + kOrdner + "/";
        fs::copy(Gebaut(kOrdner), ordner_, fs::copy_options::recursive);
    }
    void TearDown() override {
        frmLive.Unload();
        Zuruecksetzen();
        EditorTest::TearDown();
    }
    static void Zuruecksetzen() {
        ResetShowData();
        ResetEffectState();
        ResetLiveTrackEvents();
        ResetLiveKeys();
        ResetKeyBanks();
        ResetLiveValues();
        ResetShowparts();
        DmxTabellenAnlegen();
        // What loading a live show sizes and switches to: key banks and the output tables.
        ResetDeviceTable();
        ResetDevicePointBuffers();
        ResetOutputPoints();
        ResetProjectorSettings();
    }
    // Loads the copied live show; no box may come.
    void Laden() {
        ASSERT_TRUE(frmLive.LiveShowladen(ordner_ + DefaultLiveShow::kDatei));
        ASSERT_TRUE(rt::Dialogs::Shown().empty()) << rt::Dialogs::Shown()[0].text;
    }
    // The key slots of bank 0 that play a library entry.
    static std::vector<long> BelegteTasten() {
        std::vector<long> tasten;
        for (long k = 0; k < 250; ++k)
            if (KeyFigur(k) >= 1) tasten.push_back(k);
        return tasten;
    }
    std::string ordner_;
};

// The file as the layout gives it: eight bytes 2, one dimension of 3251 slots from 0, 57 values
// a slot, then the name and the folder; the reader takes it whole.
TEST_F(DefaultLiveShowTest, TheFileHasTheVersion2Layout) {
    const std::string b = editortest::ReadFile(Gebaut(kOrdner + "/" + DefaultLiveShow::kDatei));
    ASSERT_GE(b.size(), 18u + 3251u * 114u + 4u);
    EXPECT_EQ(b.substr(0, 8), std::string(8, '\x02'));
    EXPECT_EQ(I16(b, 8), 1);
    EXPECT_EQ(I32(b, 10), 3251);
    EXPECT_EQ(I32(b, 14), 0);
    const std::size_t namePos = 18 + 3251 * 114;
    const int16_t l1 = I16(b, namePos);
    ASSERT_GT(l1, 0) << "the show has a name";
    const int16_t l2 = I16(b, namePos + 2 + static_cast<std::size_t>(l1));
    ASSERT_GE(l2, 0);
    EXPECT_EQ(b.size(), 18u + 3251u * 114u + 4u + static_cast<std::size_t>(l1) + static_cast<std::size_t>(l2));
    // The name is the file's: saving proposes the same file.
    EXPECT_EQ(b.substr(namePos + 2, static_cast<std::size_t>(l1)) + ".live", DefaultLiveShow::kDatei);

    // The space key of every bank and the keys without figures hold a new show's values.
    const LiveKeySlot neu = NeuerSlot();
    for (long slot : {32L, 250L + 32, 12L * 250 + 32, 90L, 3250L}) {
        SCOPED_TRACE(slot);
        for (std::size_t k = 0; k < kLiveKeySlotWerte; ++k)
            EXPECT_EQ(I16(b, 18 + static_cast<std::size_t>(slot) * 114 + 2 * k), neu[k]) << k;
    }
    LiveShow gelesen;
    EXPECT_EQ(LiveShowAusBytes(b, gelesen), "");
}

// Loading it: the library lists the folder's figures, every one of them is on a key of bank 0,
// and each key plays on the track a new show names, switches the others off, and has six
// different effect sliders of the live window's list.
TEST_F(DefaultLiveShowTest, LoadingPutsEveryFigureOfItsFolderOnAKeyThatPlaysOnATrack) {
    Laden();
    EXPECT_EQ(frmHaupt.lstDir.Path() + "/", ordner_);
    EXPECT_FALSE(LiveKeys.Name.empty());

    std::set<std::string> dateien, eintraege;
    for (const auto& e : fs::directory_iterator(ordner_))
        if (e.path().extension() == ".qdb") dateien.insert(e.path().filename().string());
    for (int i = 1; i < frmHaupt.lstFiguren.ListCount(); ++i) eintraege.insert(frmHaupt.lstFiguren.List(i));
    EXPECT_GE(dateien.size(), 5u) << "a handful of figures";
    EXPECT_EQ(eintraege, dateien);

    const std::vector<long> tasten = BelegteTasten();
    std::set<int16_t> gespielt;
    for (long k : tasten) gespielt.insert(KeyFigur(k));
    EXPECT_EQ(gespielt.size(), tasten.size()) << "no figure on two keys";
    EXPECT_EQ(gespielt.size(), dateien.size()) << "every figure on a key";
    for (long b = 1; b <= 12; ++b)
        for (long k = 0; k < 250; ++k)
            if (k != 32) {
                EXPECT_EQ(KeyFigur(b * 250 + k), 0) << "bank " << b << " key " << k;
            }

    const LiveKeySlot neu = NeuerSlot();
    const int effekte = frmLive.lstEffekt(0).ListCount();
    ASSERT_GT(effekte, 0);
    for (long k : tasten) {
        SCOPED_TRACE(frmHaupt.lstFiguren.List(KeyFigur(k)));
        const LiveKeySlot& s = LiveKeys.Slots(k);
        EXPECT_TRUE(std::equal(s.begin(), s.begin() + 50, neu.begin())) << "tracks and flags of a new key";
        EXPECT_EQ(s[56], 0) << "no BPM divider";
        std::set<int16_t> regler(s.begin() + 50, s.begin() + 56);
        EXPECT_EQ(regler.size(), 6u) << "six different sliders";
        for (int16_t r : regler) {
            EXPECT_GE(r, 0);
            EXPECT_LT(r, effekte);
        }
    }
}

// Every figure shows: each frame has lit points spread over a good part of the field, and a
// figure of several frames runs them (a frame rate of 0 holds the first, and so does a frame
// channel in absolute mode at 0).
TEST_F(DefaultLiveShowTest, EveryFigureIsVisibleAndAnAnimatedOneRuns) {
    Laden();
    for (long k : BelegteTasten()) {
        const int16_t nr = KeyFigur(k);
        SCOPED_TRACE(frmHaupt.lstFiguren.List(nr));
        const Figure& f = Figures(nr);
        for (long fr = f.Frames.LBound(); fr <= f.Frames.UBound(); ++fr) {
            const auto& p = f.Frames(fr).Punkte;
            int minX = 32767, maxX = -32768, minY = 32767, maxY = -32768, hell = 0;
            for (long i = 1; i <= p.UBound(); ++i) {
                if (p(i).Farbe == 0) continue;
                ++hell;
                minX = std::min<int>(minX, p(i).X);
                maxX = std::max<int>(maxX, p(i).X);
                minY = std::min<int>(minY, p(i).Y);
                maxY = std::max<int>(maxY, p(i).Y);
            }
            ASSERT_GE(hell, 4) << "frame " << fr;
            EXPECT_GE(std::max(maxX - minX, maxY - minY), 16000) << "frame " << fr;
        }
        if (f.Frames.UBound() > 0) {
            EXPECT_GT(f.Params(400), 0) << "its frames run";
            EXPECT_EQ(f.Params(33), 0) << "the frame channel sets the speed";
            EXPECT_LT(f.Params(13), 127) << "not at a standstill";
        }
    }
}

// A key pressed in the live window puts its figure on its track; space stops it again.
TEST_F(DefaultLiveShowTest, AKeyPressPlaysItsFigureOnItsTrack) {
    Laden();
    frmLive.Show();
    ResetLiveTrackEvents();
    const std::vector<long> tasten = BelegteTasten();
    ASSERT_FALSE(tasten.empty());
    for (long k : tasten) {
        SCOPED_TRACE(k);
        frmLive.KeyDown(static_cast<int16_t>(k));
        frmLive.KeyUp(static_cast<int16_t>(k));
        EXPECT_EQ(Tracks(0).Figur, KeyFigur(k));
        EXPECT_EQ(frmLive.AktuelleTaste, k);
    }
    frmLive.KeyDown(32);
    frmLive.KeyUp(32);
    EXPECT_EQ(Tracks(0).Figur, -1) << "space stops the track";
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// The writer makes exactly the files it names, the bytes the build wrote; without the sign
// font it says so and writes no live show.
TEST_F(DefaultLiveShowTest, WritingTheFolderAgainGivesTheBytesTheBuildWrote) {
    const std::string neu = Root() + "/neu";
    ASSERT_EQ(DefaultLiveShow::Schreiben(neu, Gebaut("Buchstaben_Normal")), "");
    std::set<std::string> geschrieben;
    for (const auto& e : fs::directory_iterator(neu)) geschrieben.insert(e.path().filename().string());
    const auto& dateien = DefaultLiveShow::Dateien();
    EXPECT_EQ(geschrieben, std::set<std::string>(dateien.begin(), dateien.end()));
    EXPECT_EQ(dateien.back(), DefaultLiveShow::kDatei) << "the live show last";
    for (const std::string& d : dateien)
        EXPECT_EQ(editortest::ReadFile(neu + "/" + d), editortest::ReadFile(Gebaut(kOrdner + "/" + d))) << d;

    const std::string ohne = Root() + "/ohne";
    EXPECT_NE(DefaultLiveShow::Schreiben(ohne, Root() + "/keine_schrift"), "");
    EXPECT_FALSE(fs::exists(ohne + "/" + DefaultLiveShow::kDatei));
}

} // namespace
