// What the programs' window hook sees: wheel input and button presses with the receiving
// window's handle and the pointer's screen position.
#include "TestForms.h"

namespace {

using Hook = rt::FormsTest;

// A borderless window on a screen left of the main one: client origin (-100, 300) pixels.
struct LeftScreenForm : rt::Form {
    LeftScreenForm() : Form("frmLeft") {}
    rt::PictureBox pic{*this, "pic"};
    rt::Label lbl{*this, "lbl"};
    void Design() override {
        SetBorderStyle(rt::vbBSNone);
        Move(-1500, 4500, 6000, 6000);
        pic.SetBorderStyle(0);
        pic.Move(300, 150, 3000, 3000); // at pixel (20, 10) of the client area
        pic.Scale(-32768, 32767, 32767, -32768);
        lbl.Move(4500, 0, 1500, 1500);
    }
};

TEST_F(Hook, WheelCarriesHeldButtonsAndTheScreenPosition) {
    LeftScreenForm f;
    f.Show();
    std::vector<rt::WheelEvent> seen;
    rt::SetWheelHandler([&](const rt::WheelEvent& e) { seen.push_back(e); });
    rt::input::MouseMovePx(f.pic, 0, 5, 7);
    ASSERT_TRUE(rt::input::Wheel(f.pic, 120));
    rt::input::MouseDownPx(f.pic, rt::vbMiddleButton, 0, 5, 7);
    ASSERT_TRUE(rt::input::Wheel(f.pic, -120, rt::vbCtrlMask));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].screenX, -100 + 20 + 5);
    EXPECT_EQ(seen[0].screenY, 300 + 10 + 7);
    EXPECT_EQ(seen[0].button, 0);
    EXPECT_EQ(seen[1].button, rt::vbMiddleButton);
    EXPECT_EQ(seen[1].shift, rt::vbCtrlMask);
}

TEST_F(Hook, ButtonHookSeesPressAndReleaseWhereTheyArrive) {
    LeftScreenForm f;
    f.Show();
    std::vector<rt::MouseButtonEvent> seen;
    rt::SetMouseButtonHook([&](const rt::MouseButtonEvent& e) { seen.push_back(e); });
    rt::input::MouseDownPx(f.pic, rt::vbMiddleButton, 0, 5, 7);
    rt::input::MouseUpPx(f.lbl, rt::vbMiddleButton, 0, 2, 3); // captured: the picture's
    rt::input::ClickAt(f.lbl, 10, 10, rt::vbRightButton);     // windowless: the form's window
    rt::input::MouseDownPx(f, rt::vbLeftButton, 0, 1, 2);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].control, &f.pic);
    EXPECT_EQ(seen[0].hWnd, f.pic.hWnd());
    EXPECT_EQ(seen[0].button, rt::vbMiddleButton);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[0].screenX, -75);
    EXPECT_EQ(seen[0].screenY, 317);
    EXPECT_EQ(seen[1].control, &f.pic);
    EXPECT_FALSE(seen[1].down);
    EXPECT_EQ(seen[1].screenX, -100 + 300 + 2); // the label lies at pixel 300 of the client area
    EXPECT_EQ(seen[1].screenY, 300 + 3);
    EXPECT_EQ(seen[2].hWnd, f.hWnd());
    EXPECT_EQ(seen[2].button, rt::vbRightButton);
    EXPECT_EQ(seen[4].control, nullptr);
    EXPECT_EQ(seen[4].hWnd, f.hWnd());
    EXPECT_EQ(seen[4].screenX, -99);
    EXPECT_EQ(seen[4].screenY, 302);
}

} // namespace
