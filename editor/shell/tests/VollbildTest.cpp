// The full-screen and frame toggles on the runtime's window-style word and system menu.
#include "editor/core/EditorTestSupport.h"
#include "editor/shell/VollbildFenster_Modul.h"
#include "platform/forms/App.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

namespace {

using VollbildFenster_Modul::VollbildUmschalten;

class Fenster : public rt::Form {
public:
    explicit Fenster(const char* name) : Form(name) {}
};

// The module's state, saved style and saved rectangle are namespace variables that outlive a test,
// so they are reset before and after each one.
class Vollbild : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        rt::Screen.SetSizePx(1920, 1080);
        VollbildFenster_Modul::ResetVollbild();
        a.Show();
        // Twips at 15 to the pixel: the window lies at pixel 100, 200 and measures 600 by 400.
        // Multiples of 15 survive the trip through whole pixels unchanged.
        a.Move(1500, 3000, 9000, 6000);
    }
    void TearDown() override {
        VollbildFenster_Modul::ResetVollbild();
        EditorTest::TearDown();
    }
    static const std::vector<int>& StandardMenue() {
        static const std::vector<int> m = {rt::kScRestore, rt::kScMove, rt::kScSize, rt::kScMinimize,
                                           rt::kScMaximize, rt::kScSeparator, rt::kScClose};
        return m;
    }
    Fenster a{"frmVollbildA"};
    Fenster b{"frmVollbildB"};
};

TEST_F(Vollbild, OnStripsTheFrameCoversTheScreenAndTrimsTheSystemMenuOffRestoresAll) {
    // The second pass starts from the window the first one restored, so its opening assertions
    // also catch anything the first left behind.
    for (bool schliessen : {false, true}) {
        SCOPED_TRACE(schliessen ? "closing allowed" : "closing not allowed");
        const int32_t stil = a.WindowStyle();
        ASSERT_EQ(stil & 0x00CF0000, 0x00CF0000) << "a sizable window with all boxes";
        ASSERT_EQ(a.SystemMenu(), StandardMenue());
        VollbildUmschalten(a, true, schliessen);
        EXPECT_EQ(VollbildFenster_Modul::VollbildZustand, 2);
        // The mask clears 0x00C40000, the caption and sizing-frame bits, and nothing else: of
        // 0x00CF0000, 0x000B0000 stays set.
        EXPECT_EQ(a.WindowStyle(), stil & static_cast<int32_t>(0xFF3BFFFF));
        EXPECT_EQ(a.WindowStyle() & (rt::kWsCaption | rt::kWsThickFrame), 0);
        EXPECT_EQ(a.Left(), 0);
        EXPECT_EQ(a.Top(), 0);
        EXPECT_EQ(a.Width(), 1920 * 15);
        EXPECT_EQ(a.Height(), 1080 * 15);
        EXPECT_EQ(a.ClientWidthPx(), 1920) << "no frame left around the client area";
        EXPECT_EQ(a.ClientHeightPx(), 1080);
        EXPECT_EQ(a.SystemMenu(), schliessen ? std::vector<int>{rt::kScClose} : std::vector<int>{});
        // The saved rectangle holds pixel edges, not sizes: 1500 / 15 = 100 on the left, top 200
        // plus height 400 at the bottom.
        EXPECT_EQ(VollbildFenster_Modul::VollbildRechteck.Left, 100);
        EXPECT_EQ(VollbildFenster_Modul::VollbildRechteck.Bottom, 200 + 400);
        if (!schliessen) {
            EXPECT_FALSE(rt::input::CloseForm(a)) << "no close command: the window cannot be closed";
            EXPECT_TRUE(a.IsLoaded());
        }
        // The last argument is true in both passes, so the full menu must return even after the
        // close command was removed.
        VollbildUmschalten(a, false, true);
        EXPECT_EQ(VollbildFenster_Modul::VollbildZustand, 1);
        EXPECT_EQ(a.WindowStyle(), stil);
        EXPECT_EQ(a.SystemMenu(), StandardMenue());
        EXPECT_EQ((std::vector<double>{a.Left(), a.Top(), a.Width(), a.Height()}),
                  (std::vector<double>{1500, 3000, 9000, 6000}));
    }
}

TEST_F(Vollbild, ASecondOnAndAnOffWhileOffDoNothing) {
    // No rectangle is saved yet, so an off that acted here could misplace the window. State 0
    // means never switched on, unlike the 1 after an on and off.
    VollbildUmschalten(a, false, true); // off before any on
    EXPECT_EQ(VollbildFenster_Modul::VollbildZustand, 0);
    EXPECT_EQ(a.Left(), 1500);
    VollbildUmschalten(a, true, true);
    // A copy, not a reference, so that an overwrite by the second on would show.
    const auto rechteck = VollbildFenster_Modul::VollbildRechteck;
    const int32_t stil = VollbildFenster_Modul::VollbildStil;
    // A second on, even for another window, stores nothing and changes nothing.
    b.Show();
    b.Move(600, 600, 3000, 3000);
    const int32_t stilB = b.WindowStyle();
    // Passing false makes a wrongly executed call visible: b would lose its close entry.
    VollbildUmschalten(b, true, false);
    EXPECT_EQ(VollbildFenster_Modul::VollbildRechteck.Left, rechteck.Left);
    EXPECT_EQ(VollbildFenster_Modul::VollbildStil, stil);
    EXPECT_EQ(b.WindowStyle(), stilB);
    EXPECT_EQ(b.Left(), 600);
    EXPECT_TRUE(b.SystemMenuHas(rt::kScClose));
    VollbildUmschalten(a, false, true);
    VollbildUmschalten(a, false, true);
    EXPECT_EQ(a.Left(), 1500);
}

TEST_F(Vollbild, TheFrameToggleTwiceRestoresTheStyle) {
    for (int rahmen : {rt::vbSizable, rt::vbFixedSingle, rt::vbBSNone}) {
        SCOPED_TRACE(rahmen);
        b.Show();
        b.SetBorderStyle(rahmen);
        const int32_t stil = b.WindowStyle();
        Fenster_Borderstyle_Aendern::RahmenUmschalten(b);
        // The toggle flips the masked bits instead of clearing them, so a window gains those it
        // lacked and loses those it had. Two flips cancel out for every starting style.
        EXPECT_EQ(b.WindowStyle(), stil ^ 0x00CF0000);
        Fenster_Borderstyle_Aendern::RahmenUmschalten(b);
        EXPECT_EQ(b.WindowStyle(), stil);
        // The last pass leaves border style none; the check after the loop counts on the reload
        // being sizable again, as the toggle would otherwise add a frame.
        b.Unload();
    }
    // A sizable window without its frame has a client area as large as the window.
    b.Show();
    b.Move(0, 0, 6000, 4500);
    Fenster_Borderstyle_Aendern::RahmenUmschalten(b);
    EXPECT_EQ(b.ClientWidthPx(), 400);
    EXPECT_EQ(b.ClientHeightPx(), 300);
}

} // namespace
