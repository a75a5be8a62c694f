// Laser output while a box, an input box, a file dialog or a modal window is open: the frames
// a device receives while the user takes his time. The front-end's displays run their own
// event loop while open; the stand-in here does the same on the virtual clock.
#include "editor/playback/tests/PlayLoopTestSupport.h"

#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using dac::Family;

// What the Tivra device on output A had received at one moment.
struct Stand {
    int64_t bilder = 0;
    int stopps = 0;
    int32_t punkte = 0;  // of the last frame
};

Stand Jetzt() {
    const auto st = dac::sim::State(Family::Tivra, 0);
    return {st.framesWritten, st.stopCount, st.frames.empty() ? 0 : st.frames.back().points};
}

// Each display stays open `offenMs` with its event loop running, then is closed: a box (these
// roads' boxes have an OK button) with OK, any other display cancelled. `imOffen` runs half-way.
class OffeneAnzeigen : public rt::DialogProvider {
public:
    explicit OffeneAnzeigen(rt::Harness& h) : h_(h) {}
    double offenMs = 2000;
    std::function<void()> imOffen;
    std::vector<std::pair<Stand, Stand>> offen;  // at the opening and the closing of each
    int MsgBox(const rt::MsgBoxRequest&) override {
        Offen();
        return rt::vbOK;
    }
    std::optional<std::string> InputBox(const rt::InputBoxRequest&) override { return Offen(), std::nullopt; }
    std::optional<rt::FileDialogResult> FileDialog(const rt::FileDialogRequest&) override {
        return Offen(), std::nullopt;
    }
    std::optional<std::int32_t> ColorDialog(const rt::ColorRequest&) override { return Offen(), std::nullopt; }
    std::optional<rt::FontChoice> FontDialog(const rt::FontRequest&) override { return Offen(), std::nullopt; }
    std::optional<rt::PrinterChoice> PrinterDialog(const rt::PrinterRequest&) override { return Offen(), std::nullopt; }
    rt::Menu* PopupMenu(const rt::PopupRequest&) override { return Offen(), nullptr; }
    void Offen() {
        const Stand auf = Jetzt();
        h_.RunFor(offenMs / 2);
        if (imOffen) imOffen();
        h_.RunFor(offenMs / 2);
        offen.emplace_back(auf, Jetzt());
    }

private:
    rt::Harness& h_;
};

// A window of the program shown modally; the test's clock closes it.
struct ModalesFenster : rt::Form {
    ModalesFenster() : Form("frmModalTest") {}
};

class OutputBehindBoxes : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        PPS(0) = 30;  // three points a frame: ten frames a second
        EditorSpur = 0;
        Tracks(0).Figur = 1;
        frmHaupt.lstFiguren.SetListIndex(1);
        rt::Dialogs::SetProvider(&anzeigen);
    }
    void TearDown() override {
        rt::Dialogs::SetProvider(nullptr);
        PlayLoopTest::TearDown();
    }
    // Output on; `oeffnen` runs 50 ms after the device's first frame, between two passes, and
    // calls Danach once its display closed.
    void Spielen(const std::function<void()>& oeffnen) {
        const int64_t vorher = Jetzt().bilder;
        harness.At(1, [this, oeffnen, vorher] { NachDemErstenBild(oeffnen, vorher); });
        rt::input::Click(frmHaupt.cmdPlay);
    }
    void NachDemErstenBild(const std::function<void()>& oeffnen, int64_t vorher) {
        if (!Laeuft() || Jetzt().bilder == vorher) {
            harness.At(1, [this, oeffnen, vorher] { NachDemErstenBild(oeffnen, vorher); });
            return;
        }
        harness.At(50, oeffnen);
    }
    // Output goes off 300 ms from now.
    void Danach() {
        laeuftDanach = Laeuft();
        nachher = Jetzt();
        harness.At(300, [this] {
            spaeter = Jetzt();
            Stoppen();
        });
    }

    OffeneAnzeigen anzeigen{harness};
    bool laeuftDanach = false;
    Stand nachher, spaeter;
};

// Between two passes the user opens a box, an input box, the save dialog or a modal window:
// the show plays on behind it at the devices' pace, the figure's own points, and after it.
TEST_F(OutputBehindBoxes, TheShowPlaysOnBehindWhatTheUserOpensBetweenTwoPasses) {
    ModalesFenster fenster;
    struct Fall {
        const char* was;
        std::function<void()> oeffnen;
    };
    const Fall faelle[] = {
        {"Info, Version", [] { EXPECT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuVersion)); }},
        {"Frames per second", [] { EXPECT_TRUE(rt::input::Click(frmHaupt.Command1)); }},
        {"Save as, cancelled", [] { EXPECT_TRUE(rt::input::Click(frmHaupt.cmdSaveAs)); }},
        {"a modal window",
         [&] {
             harness.At(2000, [&] {
                 anzeigen.offen.emplace_back(Stand{}, Jetzt());
                 fenster.Hide();
             });
             const Stand auf = Jetzt();
             fenster.Show(rt::vbModal);
             anzeigen.offen.back().first = auf;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        anzeigen.offen.clear();
        Spielen([&] {
            f.oeffnen();
            Danach();
        });
        ASSERT_EQ(anzeigen.offen.size(), 1u);
        const auto [auf, zu] = anzeigen.offen.front();
        EXPECT_GE(zu.bilder - auf.bilder, 18) << "ten frames a second for the two seconds it was open";
        EXPECT_LE(zu.bilder - auf.bilder, 21) << "at the device's pace, not faster";
        EXPECT_EQ(zu.stopps, auf.stopps) << "no dark picture";
        EXPECT_GE(zu.punkte, 3) << "the edited figure's points";
        EXPECT_TRUE(laeuftDanach);
        EXPECT_EQ(Tracks(EditorSpur).Figur, 1) << "a cancelled dialog changes nothing on the track";
        EXPECT_GE(spaeter.bilder - nachher.bilder, 2) << "and on after it closed";
        EXPECT_FALSE(Laeuft());
    }
}

// Where no pass can run (a box raised by a pass itself, or while figures are being rebuilt) the
// devices go dark at once instead of keeping the last lit frame, and play on once it closed.
TEST_F(OutputBehindBoxes, WhereNoPassCanRunBehindABoxTheDevicesGoDark) {
    struct Fall {
        const char* was;
        std::function<void()> oeffnen;
    };
    const Fall faelle[] = {
        {"a box while figures are rebuilt",
         [this] {
             EditierenAktiv = true;
             rt::MsgBox("Figur wird umgebaut");
             EditierenAktiv = false;
             Danach();
         }},
        {"a box raised inside a pass",
         [this] {
             harness.AtDoEvents(2, [this] {
                 rt::MsgBox("mitten im Durchlauf");
                 Danach();
             });
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        anzeigen.offen.clear();
        Stand halb;
        anzeigen.imOffen = [&] { halb = Jetzt(); };
        Spielen(f.oeffnen);
        harness.RunUntil([&] { return !Laeuft() && !anzeigen.offen.empty(); }, 5000);
        ASSERT_EQ(anzeigen.offen.size(), 1u);
        const auto [auf, zu] = anzeigen.offen.front();
        EXPECT_EQ(halb.stopps, auf.stopps + 1) << "dark while the box is open";
        EXPECT_EQ(zu.bilder, halb.bilder) << "no frame after that";
        EXPECT_LE(halb.bilder - auf.bilder, 1) << "at most the frame of the pass the box came in";
        EXPECT_EQ(zu.stopps, halb.stopps) << "dark once";
        EXPECT_GE(spaeter.bilder - nachher.bilder, 2) << "the show plays on after the box";
        anzeigen.imOffen = nullptr;
    }
}

} // namespace
