// The correction editor pages against an emulated interface: filling the controls from the
// selected device's projector parameters, what a change of each control stores (and that it
// stores nothing else), the Link box, the mode's sub-page and the value texts; then the curve
// and hue editors on their picture boxes: node pixels, picking, dragging with its clamps and
// reordering, node counts, the test colour and when the tables are rebuilt.
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/workshop/CurveNodes.h"
#include "platform/forms/App.h"
#include "platform/forms/Input.h"
#include "platform/forms/TestFixture.h"
#include "platform/gfx/Color.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/win/ProfileFile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

// Each test writes the selected device's parameters or moves a control as a user would, then
// checks the other side through fields, captions or single pixels. The base fixture connects one
// emulated interface and selects it, so P() and Red() refer to the live parameters the window
// works on. A direct write to them shows only after Reselect or a draw call. CurveEditor and
// HsvGraph add their own mapping from node values to pixels and mouse helpers that act on the
// shown picture box. The colour tables are derived from the nodes, so they are compared with a
// fresh build.
constexpr int32_t kWhite = gfx::RGB(255, 255, 255);
constexpr int32_t kBlack = gfx::RGB(0, 0, 0);
constexpr int32_t kGrey = gfx::RGB(128, 128, 128);
constexpr int32_t kRedPen = gfx::RGB(255, 0, 0);
// Red's nodes are filled with this dark red and joined by lines in the bright one, so a pixel
// tells which of the two it belongs to.
constexpr int32_t kRedFill = gfx::RGB(128, 0, 0);

class CorrectionPages : public zellforn_test::NetworkWindowTest {
protected:
    void SetUp() override {
        win::ClearProfileCache();
        emu::EmulatorConfig c;
        c.hardware_version = 1;
        ASSERT_NO_FATAL_FAILURE(Start_Network({c}));
        Load_Window(f);
        Run([&] { f.ComboBox_SelectDevice.SetListIndex(0); });
        ASSERT_NE(f.SelectedDevice, nullptr);
        // Puts the tables in step with the nodes, so that a difference found later comes from the
        // test's own change.
        Build_Color_Tables(P());
    }
    void TearDown() override {
        f.Unload();
        net_->Stop();
        // This level belongs to the whole program and not to the device. Left changed, it would
        // carry over into the next test.
        GlobalMasterLevel = 1.0;
        rt::FormsTest::TearDown();
    }
    // Selecting the device again fills the controls from its parameters.
    void Reselect() {
        Run([&] { f.ComboBox_SelectDeviceChange(); });
    }
    ProjectorParameters& P() { return f.SelectedDevice->ProjectorParameters; }
    ColorBlock& Red() { return P().colors[0]; }
    // The parameters' bytes, to show that nothing was written.
    std::vector<unsigned char> Snapshot() {
        // Raw bytes cover the fields that no test names as well. Padding is copied too, so compare
        // only snapshots of the same object.
        std::vector<unsigned char> bytes(sizeof(ProjectorParameters));
        std::memcpy(bytes.data(), &P(), bytes.size());
        return bytes;
    }
    // Shows the graphs for mouse input.
    void ShowGraph(rt::TabSheet& sub) {
        // The window, the page and the sub-page all have to be showing before the mouse helpers
        // can reach a graph.
        f.Show();
        f.PageControl.SetActivePage(f.TabSheet_ColorMapping);
        f.PageControl_ColorCor.SetActivePage(sub);
    }
    // Whether `box` shows `text` at (x, y) in these colours, as far as `w` x `h` pixels of it
    // (the part nothing draws over): the text is drawn for comparison on an image nothing uses.
    bool ShowsText(rt::PictureBox& box, int x, int y, const std::string& text, int32_t fore, int32_t back,
                   int maxW = 1000, int maxH = 1000) {
        // The scratch image is cleared to the background first, so text from an earlier call
        // cannot take part in the comparison. maxW and maxH cut the compared area where a bar or
        // another drawing begins beside the text.
        rt::ImageCanvas scratch(f.Image_ColorInput);
        scratch.Brush.Color = back;
        scratch.FillRect(0, 0, scratch.Width(), scratch.Height());
        scratch.Font.Color = fore;
        scratch.TextOut(0, 0, text);
        const int w = std::min(scratch.TextWidth(text), maxW), h = std::min(scratch.TextHeight(text), maxH);
        // Without this, an empty area would compare no pixels at all and pass as a match.
        if (w <= 0 || h <= 0) return false;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (box.Point(x + i, y + j) != scratch.Pixels(i, j)) return false;
        return true;
    }

    TForm1 f;
    testing_support::CurrentFolder folder_{"zellforn-correction"};
};

// ---- filling the controls -----------------------------------------------------------------

TEST_F(CorrectionPages, FillingShowsEveryFieldByItsConversionAndWritesNothing) {
    // With the link on, filling would move the size x bar to y's position, 20, and the conversion
    // of x on its own could not be seen.
    f.CheckBox_GeoLinkSize.SetChecked(false);
    ProjectorParameters& p = P();
    p.geo_correction_enabled = 1;
    p.geo_size_x = -1.5;
    p.geo_size_y = 0.5;
    p.geo_shift_x = -0.125; // -12.5: halves away from zero
    p.geo_shift_y = 0.3;
    p.geo_swap_xy = 1;
    p.color_correction_mode = 2;
    p.Master_Level = 0.999; // truncated
    GlobalMasterLevel = 0.25;
    Red().mapping_source[1] = 0.5;
    Red().mixing_mode = 1;
    Red().HSV_saturation_damping = 0.555;
    Red().t_rise = 0.1;
    Red().limit_cor = 10000;
    Red().blankshift_on = -12.9;
    Red().blankshift_off = 45;
    p.safety_point_decrement = 0.7;
    p.overload_factor = 0.1;
    p.safety_action = 3;
    p.overload_action = 9; // no such item: none shown
    // Several of these values lie between two trackbar steps, so a control that stored its
    // position while being filled would change the bytes. Master_Level 0.999, for example, would
    // come back as 0.99.
    const auto before = Snapshot();
    Reselect();
    EXPECT_EQ(Snapshot(), before) << "filling the controls writes nothing";
    EXPECT_EQ(GlobalMasterLevel, 0.25);

    struct Row {
        const char* name;
        int shown, expected;
    };
    // Sizes have 40 steps per unit and leave the sign to the invert box, so -1.5 gives 60 and a
    // check. The global master runs upside down: (1 - 0.25) * 100 = 75. Blank shifts have one step
    // per 20 and drop the remainder, so -12.9 gives 0 and 45 gives 2. The point decrement has 200
    // steps per unit, so 0.7 gives 140.
    const Row rows[] = {
        {"GeoCorEnable", f.CheckBox_GeoCorEnable.Value(), rt::vbChecked},
        {"GeoSizeX", f.TrackBar_GeoSizeX.Position(), 60},
        {"GeoInvertX", f.CheckBox_GeoInvertX.Value(), rt::vbChecked},
        {"GeoSizeY", f.TrackBar_GeoSizeY.Position(), 20},
        {"GeoInvertY", f.CheckBox_GeoInvertY.Value(), rt::vbUnchecked},
        {"GeoShiftX", f.TrackBar_GeoShiftX.Position(), -13},
        {"GeoShiftY", f.TrackBar_GeoShiftY.Position(), 30},
        {"SwapXY", f.CheckBox_SwapXY.Value(), rt::vbChecked},
        {"ColorCorMode", f.ComboBox_ColorCorMode.ListIndex(), 2},
        {"Prj_Master_Lev", f.TrackBar_Prj_Master_Lev.Position(), 99},
        {"Glb_Master_Lev", f.TrackBar_Glb_Master_Lev.Position(), 75},
        {"mixing_mode", f.ComboBox_color_mixing_mode.ListIndex(), 1},
        {"CS_Ch1", f.TrackBar_CS_Ch1.Position(), 100},
        {"CS_Ch2", f.TrackBar_CS_Ch2.Position(), 50},
        {"CS_Ch3", f.TrackBar_CS_Ch3.Position(), 0},
        {"ColorTRise", f.TrackBar_ColorTRise.Position(), 95}, // sqrt(0.1) * 300 = 94.9
        {"ColorLimit", f.TrackBar_ColorLimit.Position(), 400}, // 50000, at the end of the range
        {"ColorShiftOn", f.TrackBar_ColorShiftOn.Position(), 0},
        {"ColorShiftOff", f.TrackBar_ColorShiftOff.Position(), 2},
        {"ColorFactorFix", f.TrackBar_ColorFactorFix.Position(), 100},
        {"SafetyPointDecrement", f.TrackBar_SafetyPointDecrement.Position(), 140},
        {"SafetyMinimumSpeed", f.TrackBar_SafetyMinimumSpeed.Position(), 100},
        {"OverloadFactor", f.TrackBar_OverloadFactor.Position(), 63}, // sqrt(0.1) * 200 = 63.2
        {"OverloadLimit", f.TrackBar_OverloadLimit.Position(), 500},
        {"SafetyAction", f.ComboBox_SafetyAction.ListIndex(), 3},
        {"OverloadAction", f.ComboBox_OverloadAction.ListIndex(), -1},
        {"ColorCurveNumPoints", f.TrackBar_ColorCurveNumPoints.Position(), 2},
        {"HSV_NumOfPoints", f.TrackBar_HSV_NumOfPoints.Position(), 6},
        {"HSV_SatDamp", f.TrackBar_HSV_SatDamp.Position(), 56},
    };
    for (const Row& r : rows) EXPECT_EQ(r.shown, r.expected) << r.name;

    struct Text {
        rt::Label& label;
        const char* expected;
    };
    // The texts come from the stored values and not from the bars: the limit reads 10000.0% while
    // its bar stands at 400, which means 80. Rounding differs too: -0.125 reads -0.12 but gives
    // position -13, and 0.999 reads 1.00 but gives 99.
    const Text texts[] = {
        {f.Label_GeoSizeX, "size x: 1.50"},
        {f.Label_GeoSizeY, "size y: 0.50"},
        {f.Label_GeoPosX, "shift x: -0.12"},
        {f.Label_Glb_Master_Lev, "Master Brightness: 0.25"},
        {f.Label_Prj_Master_Lev, "Master Level: 1.00"},
        {f.Label_CS_Ch2, "Ch2: 0.50"},
        {f.Label_ColorShiftOn, "shift on: -12\xb5s"}, // truncated, not rounded
        {f.Label_ColorShiftOff, "shift off: 45\xb5s"},
        {f.Label_ColorLimit, "limit: 10000.0%"},
        {f.Label_ColorTRise, "rise time: 0.1000"},
        {f.Label_SafetyMinimumSpeed, "minimum speed:  100sru/s"},
        {f.Label_SafetyPointDecrement, "point decrement: 0.70"},
        {f.Label_OverloadFactor, "overload factor: 0.1000"},
        {f.Label_OverloadLimit, "overload limit:  500sru/s"},
        {f.Label_ColorCurveNumPoints, "number of nodes: 2"},
    };
    for (const Text& t : texts) EXPECT_EQ(t.label.Caption(), t.expected);
}

// The link works on the bars: at filling, x follows y to 2.0 * 40 = 80 while geo_size_x stays 0.5.
// Values are stored only when the user changes a size, and then both fields get what the bars
// show, 60 / 40 = 1.5.
TEST_F(CorrectionPages, LinkMovesBothSizeBarsToTheYPositionAndTheNextSizeChangeStoresItForBoth) {
    ASSERT_TRUE(f.CheckBox_GeoLinkSize.Checked());
    P().geo_size_x = 0.5;
    P().geo_size_y = 2.0;
    Reselect();
    EXPECT_EQ(f.TrackBar_GeoSizeX.Position(), 80);
    EXPECT_EQ(f.TrackBar_GeoSizeY.Position(), 80);
    EXPECT_EQ(P().geo_size_x, 0.5) << "the link moved the bar; nothing was stored";
    EXPECT_EQ(P().geo_size_y, 2.0);

    f.TrackBar_GeoSizeY.UserMove(60);
    EXPECT_EQ(f.TrackBar_GeoSizeX.Position(), 60);
    EXPECT_DOUBLE_EQ(P().geo_size_x, 1.5);
    EXPECT_DOUBLE_EQ(P().geo_size_y, 1.5);

    // Unlinked, each bar keeps to itself; the invert box gives its size the sign.
    f.CheckBox_GeoLinkSize.UserClick();
    // Gives x a size of its own, 20 / 40 = 0.5, so that the following click on the invert box can
    // be seen to turn x alone to -0.5.
    f.TrackBar_GeoSizeX.UserMove(20);
    EXPECT_EQ(f.TrackBar_GeoSizeY.Position(), 60);
    f.CheckBox_GeoInvertX.UserClick();
    EXPECT_DOUBLE_EQ(P().geo_size_x, -0.5);
    EXPECT_DOUBLE_EQ(P().geo_size_y, 1.5);
    EXPECT_EQ(f.Label_GeoSizeX.Caption(), "size x: 0.50");
}

// A field can hold a value its bar cannot show, such as a limit of 10000 on a bar that ends at 80.
// A handler that stored the whole page would cut such values, so each control may write its own
// field only.
TEST_F(CorrectionPages, AChangeStoresOnlyItsOwnFieldSoOthersKeepTheirPrecision) {
    ASSERT_EQ(Red().limit_cor, 10000.0);
    f.TrackBar_GeoShiftX.UserMove(25);
    EXPECT_DOUBLE_EQ(P().geo_shift_x, 0.25);
    EXPECT_EQ(Red().limit_cor, 10000.0) << "not quantised to its trackbar";
    EXPECT_EQ(Red().t_rise, 0.1);
    EXPECT_EQ(P().overload_factor, 0.1);
    EXPECT_EQ(P().safety_minimum_speed, 100.0);

    // The limit's own trackbar, moved to its top, stores what it shows.
    f.TrackBar_ColorLimit.UserMove(399);
    // Filling had left the bar at 400 already, so it is moved off and back to make this a real
    // change. Five steps per unit turn 400 into 80, and the 10000 is given up.
    f.TrackBar_ColorLimit.UserMove(400);
    EXPECT_DOUBLE_EQ(Red().limit_cor, 80.0);
    EXPECT_EQ(f.Label_ColorLimit.Caption(), "limit: 80.0%");
}

TEST_F(CorrectionPages, EachControlStoresItsFieldByItsConversion) {
    // The Color Correction rows act on the block chosen there, the mapping rows on the block
    // chosen on the Color Mapping page.
    f.ComboBox_SelAdjColor.UserSelectItem(2);
    f.ComboBox_ColorCurveSelectColor.UserSelectItem(1);
    ProjectorParameters& p = P();
    ColorBlock& blue = p.colors[2];
    ColorBlock& green = p.colors[1];
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<double()> field;
        double expected;
    };
    // The way back from position to value: rise time is (150 / 300) squared = 0.25, overload
    // factor (100 / 200) squared = 0.25, and a blank shift of -3 steps is -3 * 20 = -60. The
    // global master goes to the bottom first, because its bar starts at 0 for level 1.0 and a move
    // to 0 would change nothing. The cases run in order on one device, without a reset between
    // them.
    const Case cases[] = {
        {"enable", [&] { f.CheckBox_GeoCorEnable.UserClick(); }, [&] { return p.geo_correction_enabled; }, 1},
        {"swap", [&] { f.CheckBox_SwapXY.UserClick(); }, [&] { return p.geo_swap_xy; }, 1},
        {"shift y", [&] { f.TrackBar_GeoShiftY.UserMove(-40); }, [&] { return p.geo_shift_y; }, -0.4},
        {"projector master", [&] { f.TrackBar_Prj_Master_Lev.UserMove(30); }, [&] { return p.Master_Level; }, 0.3},
        {"global master at the bottom", [&] { f.TrackBar_Glb_Master_Lev.UserMove(100); }, [&] { return GlobalMasterLevel.load(); }, 0.0},
        {"global master at the top", [&] { f.TrackBar_Glb_Master_Lev.UserMove(0); }, [&] { return GlobalMasterLevel.load(); }, 1.0},
        {"weight 3 of Green", [&] { f.TrackBar_CS_Ch3.UserMove(40); }, [&] { return green.mapping_source[2]; }, 0.4},
        {"mixing of Green", [&] { f.ComboBox_color_mixing_mode.UserSelectItem(1); }, [&] { return green.mixing_mode; }, 1},
        {"rise of Blue", [&] { f.TrackBar_ColorTRise.UserMove(150); }, [&] { return blue.t_rise; }, 0.25},
        {"fixed factor", [&] { f.TrackBar_ColorFactorFix.UserMove(150); }, [&] { return blue.factor_fix; }, 1.5},
        {"correction factor", [&] { f.TrackBar_ColorFactorCor.UserMove(-200); }, [&] { return blue.factor_cor; }, -2.0},
        {"shift on", [&] { f.TrackBar_ColorShiftOn.UserMove(-3); }, [&] { return blue.blankshift_on; }, -60},
        {"shift off", [&] { f.TrackBar_ColorShiftOff.UserMove(50); }, [&] { return blue.blankshift_off; }, 1000},
        {"shift decay", [&] { f.TrackBar_ColorShiftFilter.UserMove(15); }, [&] { return blue.shift_filter_fac; }, 1.5},
        {"safety action", [&] { f.ComboBox_SafetyAction.UserSelectItem(4); }, [&] { return p.safety_action; }, 4},
        {"minimum speed", [&] { f.TrackBar_SafetyMinimumSpeed.UserMove(700); }, [&] { return p.safety_minimum_speed; }, 700},
        {"point increment", [&] { f.TrackBar_SafetyPointIncrement.UserMove(-5); }, [&] { return p.safety_point_increment; }, -5},
        {"point decrement", [&] { f.TrackBar_SafetyPointDecrement.UserMove(10); }, [&] { return p.safety_point_decrement; }, 0.05},
        {"overload action", [&] { f.ComboBox_OverloadAction.UserSelectItem(2); }, [&] { return p.overload_action; }, 2},
        {"overload factor", [&] { f.TrackBar_OverloadFactor.UserMove(100); }, [&] { return p.overload_factor; }, 0.25},
        {"overload limit", [&] { f.TrackBar_OverloadLimit.UserMove(900); }, [&] { return p.overload_limit; }, 900},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_NEAR(c.field(), c.expected, 1e-12) << c.name;
    }
    EXPECT_EQ(p.colors[0].mapping_source[2], 0.0) << "Red's row untouched";
    EXPECT_EQ(p.colors[0].t_rise, 0.1) << "Red's correction untouched";
    EXPECT_EQ(f.Label_Glb_Master_Lev.Caption(), "Master Brightness: 1.00");
    EXPECT_EQ(f.Label_CS_Ch3.Caption(), "Ch3: 0.40");
    EXPECT_EQ(f.Label_ColorShiftOn.Caption(), "shift on: -60\xb5s");
}

// Mode 2 comes first, so that the hue page is open when mode 0 is chosen. Mode 0 has no page of
// its own and has to leave that one showing, while mode 1 switches again.
TEST_F(CorrectionPages, TheModeChoosesItsSubPageAndDisabledKeepsIt) {
    f.ComboBox_ColorCorMode.UserSelectItem(2);
    EXPECT_EQ(P().color_correction_mode, 2);
    EXPECT_EQ(f.PageControl_ColorCor.ActivePage(), &f.TabSheet_HsvTransform);
    f.ComboBox_ColorCorMode.UserSelectItem(0);
    EXPECT_EQ(P().color_correction_mode, 0);
    EXPECT_EQ(f.PageControl_ColorCor.ActivePage(), &f.TabSheet_HsvTransform);
    f.ComboBox_ColorCorMode.UserSelectItem(1);
    EXPECT_EQ(P().color_correction_mode, 1);
    EXPECT_EQ(f.PageControl_ColorCor.ActivePage(), &f.TabSheet_StandardMapping);
}

// A selection is an index into the block shown, so after a change of colour it would mean another
// node or none: Red has 6 hue nodes, Blue 5. Both selections are set by hand first to make the
// reset visible.
TEST_F(CorrectionPages, ChoosingAColourShowsItsBlockAndClearsTheNodeSelection) {
    f.SelectedCurveNode = 1;
    f.SelectedHsvNode = 3;
    f.ComboBox_ColorCurveSelectColor.UserSelectItem(2); // Blue
    EXPECT_EQ(f.SelectedCurveNode, -1);
    EXPECT_EQ(f.SelectedHsvNode, -1);
    EXPECT_EQ(f.TrackBar_CS_Ch1.Position(), 0);
    EXPECT_EQ(f.TrackBar_CS_Ch3.Position(), 100);
    EXPECT_EQ(f.TrackBar_HSV_NumOfPoints.Position(), 5);
    EXPECT_EQ(f.Label_HSV_NumOfPoints.Caption(), "number of nodes: 5");
    // The Blue curve is drawn in Blue's colours.
    const int w = f.Image_ColorCurve_Canvas.Width(), h = f.Image_ColorCurve_Canvas.Height();
    EXPECT_EQ(f.Image_ColorCurve.Point(5, h - 5), gfx::RGB(0, 0, 160));
    EXPECT_EQ(f.Image_ColorCurve.Point(w - 6, 5), gfx::RGB(0, 0, 160));
}

// The global master is kept outside the device's parameters, so it still stores 1 - 40 / 100 =
// 0.6. The other handlers and both draw methods have to return without using the null device, and
// the curve's box stays black.
TEST_F(CorrectionPages, WithoutADeviceTheGlobalMasterStillWorksAndNothingElseIsTouched) {
    f.SelectedDevice = nullptr;
    f.TrackBar_GeoShiftX.UserMove(50);
    f.TrackBar_Glb_Master_Lev.UserMove(40);
    EXPECT_DOUBLE_EQ(GlobalMasterLevel.load(), 0.6);
    f.TrackBar_ColorCurveNumPoints.UserMove(5);
    f.DrawColorCurve();
    f.DrawHSVCurve();
    EXPECT_EQ(f.Image_ColorCurve.Point(5, 5), kBlack);
}

// ---- the characteristic curve -------------------------------------------------------------

class CurveEditor : public CorrectionPages {
protected:
    // The base has to load the window and select the device before a graph can be shown. The size
    // is read from the canvas the curve is drawn on, and the pixel formulas below depend on it.
    void SetUp() override {
        CorrectionPages::SetUp();
        ShowGraph(f.TabSheet_ColorCurve);
        w_ = f.Image_ColorCurve_Canvas.Width();
        h_ = f.Image_ColorCurve_Canvas.Height();
    }
    // Writes the nodes past the controls: the picture is redrawn, but the tables and the count
    // trackbar keep their earlier state. The arrays hold 8 nodes, so pass no more than that.
    void Nodes(std::initializer_list<std::pair<int32_t, int32_t>> nodes) {
        Red().curve_points = static_cast<int32_t>(nodes.size());
        size_t i = 0;
        for (auto [x, y] : nodes) {
            Red().curve_point_x[i] = x;
            Red().curve_point_y[i++] = y;
        }
        f.DrawColorCurve();
    }
    // Inputs 0 to 65535 span the width less a margin of 5 pixels on both sides. With 313 pixels,
    // 32768 gives 32768 * 303 / 65535 + 5 = 156.5, cut to 156.
    int Px(int32_t x) const { return static_cast<int>(x * ((w_ - 10) / 65535.0) + 5); }
    // Screen y grows downwards, so output 0 lies at the bottom. With 301 pixels, 0 gives 296,
    // 20000 gives 207 and 65535 gives 5.
    int Py(int32_t y) const { return static_cast<int>((h_ - 5) - y * ((h_ - 10) / 65535.0)); }
    void Down(float x, float y) { ASSERT_TRUE(rt::input::MouseDown(f.Image_ColorCurve, rt::vbLeftButton, 0, x, y)); }
    void Move(float x, float y) { ASSERT_TRUE(rt::input::MouseMove(f.Image_ColorCurve, 0, x, y)); }
    void Up(float x, float y) { ASSERT_TRUE(rt::input::MouseUp(f.Image_ColorCurve, rt::vbLeftButton, 0, x, y)); }
    // Presses on the node's own pixel and checks that this node was picked, because a
    // lower-numbered one close by would win. Then it moves in a single step and releases at the
    // same place.
    void Drag(int node, float x, float y) {
        Down(static_cast<float>(Px(Red().curve_point_x[static_cast<size_t>(node)])),
             static_cast<float>(Py(Red().curve_point_y[static_cast<size_t>(node)])));
        ASSERT_EQ(f.SelectedCurveNode, node);
        Move(x, y);
        Up(x, y);
    }
    int w_ = 0, h_ = 0;
};

TEST_F(CurveEditor, NodesAreDrawnAtTheirPixelsOnBlackAndTheSelectionShowsItsText) {
    ASSERT_EQ(w_, 313);
    ASSERT_EQ(h_, 301);
    Nodes({{0, 0}, {32768, 20000}, {65535, 65535}});
    for (int i = 0; i < 3; ++i) {
        const int x = Px(Red().curve_point_x[static_cast<size_t>(i)]), y = Py(Red().curve_point_y[static_cast<size_t>(i)]);
        EXPECT_EQ(f.Image_ColorCurve.Point(x, y), kRedFill) << "node " << i;
        EXPECT_NE(f.Image_ColorCurve.Point(x + 8, y), kRedFill) << "node " << i;
    }
    EXPECT_EQ(f.Image_ColorCurve.Point(Px(32768), Py(32768) + 2), kBlack) << "above the curve's middle";
    // The polyline between the nodes, in the pen colour.
    EXPECT_EQ(f.Image_ColorCurve.Point((Px(32768) + Px(65535)) / 2, (Py(20000) + Py(65535)) / 2), kRedPen);

    // A press 3 pixels across and 2 up from the node still hits it. The text gives shares of the
    // full range: 32768 / 65535 = 50.0% and 20000 / 65535 = 30.5%.
    Down(static_cast<float>(Px(32768) + 3), static_cast<float>(Py(20000) - 2));
    EXPECT_EQ(f.SelectedCurveNode, 1);
    EXPECT_TRUE(ShowsText(f.Image_ColorCurve, w_ - 112, h_ - 13, "In:50.0%   Out:30.5%", kBlack, kWhite, 112, 13));
    EXPECT_EQ(f.Image_ColorCurve.Point(Px(32768) - 5, Py(20000) - 5), kWhite) << "the selection square";
    Up(0, 0);
    Down(static_cast<float>(Px(32768) + 5), static_cast<float>(Py(20000)));
    EXPECT_EQ(f.SelectedCurveNode, -1) << "5 pixels off is a miss";
    EXPECT_EQ(f.CurveNodeDragging, 0);
}

// Holding a node between its neighbours keeps the inputs in ascending order, with equal ones
// allowed. The pointer at x 250 means (250 - 5) / sx = 52990, which is past node 2, so node 1
// stops at 40000. The end nodes ignore x, so the curve keeps covering the whole input range.
TEST_F(CurveEditor, DraggingKeepsTheEndsAtTheirInputsAndMiddleNodesBetweenTheirNeighbours) {
    Nodes({{0, 0}, {20000, 20000}, {40000, 40000}, {65535, 65535}});
    const double sy = (h_ - 10) / 65535.0, sx = (w_ - 10) / 65535.0;

    Drag(0, 150, 100);
    EXPECT_EQ(Red().curve_point_x[0], 0);
    EXPECT_EQ(Red().curve_point_y[0], static_cast<int32_t>(((h_ - 5) - 100) / sy));
    Drag(3, 20, 250);
    EXPECT_EQ(Red().curve_point_x[3], 65535);
    Drag(1, 250, 150); // past node 2
    EXPECT_EQ(Red().curve_point_x[1], 40000);
    Drag(1, 60, 150);
    EXPECT_EQ(Red().curve_point_x[1], static_cast<int32_t>((60 - 5) / sx));
    Drag(2, 2, 60); // past node 1
    EXPECT_EQ(Red().curve_point_x[2], Red().curve_point_x[1]);

    // Outside the image the mouse counts as at its edge.
    Down(static_cast<float>(Px(Red().curve_point_x[2])), static_cast<float>(Py(Red().curve_point_y[2])));
    Move(-500, 5000);
    EXPECT_EQ(Red().curve_point_x[2], Red().curve_point_x[1]);
    EXPECT_EQ(Red().curve_point_y[2], 0);
    // Scaled to node units, these values no longer fit an int32_t, so the limits have to apply
    // before the conversion to a whole number.
    Move(1e9f, -1e9f);
    EXPECT_EQ(Red().curve_point_x[2], 65535);
    EXPECT_EQ(Red().curve_point_y[2], 65535);
    Up(0, 0);
    EXPECT_EQ(f.CurveNodeDragging, 0);
    Move(100, 100); // no drag: nothing moves
    EXPECT_EQ(Red().curve_point_x[2], 65535);
}

// The two middle nodes lie 3 pixels apart, within reach of one press. Although the press is
// exactly on node 2, node 1 is taken, so a hidden node is freed by dragging the lower-numbered one
// away.
TEST_F(CurveEditor, AClickNearTwoNodesPicksTheLowerNumbered) {
    Nodes({{0, 0}, {30000, 30000}, {30600, 30000}, {65535, 65535}});
    ASSERT_LT(Px(30600) - Px(30000), 5);
    Down(static_cast<float>(Px(30600)), static_cast<float>(Py(30000)));
    EXPECT_EQ(f.SelectedCurveNode, 1);
    EXPECT_EQ(f.CurveNodeDragging, 1);
}

// Comparing with a rebuilt copy of the parameters avoids writing out table values. The end node
// goes to y 150, which is output (296 - 150) * 65535 / 291 = 32880, and 32880 / 256 is 128,
// between the two limits below.
TEST_F(CurveEditor, TheTablesAreRebuiltAfterADragAndAtTheRelease) {
    Down(static_cast<float>(Px(65535)), static_cast<float>(Py(65535)));
    Move(static_cast<float>(Px(65535)), static_cast<float>(Py(32768)));
    ProjectorParameters fresh = P();
    Build_Color_Tables(fresh);
    EXPECT_EQ(Red().curve_table, fresh.colors[0].curve_table);
    EXPECT_LT(Red().curve_table[255], 130);
    EXPECT_GT(Red().curve_table[255], 125);
    // Spoiled on purpose, to show that the release writes the table again by itself. The release
    // at (0, 0) must not move the node either, or the table would differ from the fresh one.
    Red().curve_table.fill(7);
    Up(0, 0);
    EXPECT_EQ(Red().curve_table, fresh.colors[0].curve_table);
}

// The last node stays last in both directions. From 2 to 4 nodes, slots 2 and 3 become copies of
// (65535, 65535). From 4 to 3, the last node (60000, 50000) moves into slot 2 and the node that
// was there is lost. The selection is cleared because its index may no longer fit.
TEST_F(CurveEditor, NodeCountsCopyTheLastNodeOrMoveItAndStayInRange) {
    f.SelectedCurveNode = 1;
    f.TrackBar_ColorCurveNumPoints.UserMove(4);
    EXPECT_EQ(Red().curve_points, 4);
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(Red().curve_point_x[i], 65535);
        EXPECT_EQ(Red().curve_point_y[i], 65535);
    }
    EXPECT_EQ(f.SelectedCurveNode, -1);
    EXPECT_EQ(f.Label_ColorCurveNumPoints.Caption(), "number of nodes: 4");

    Red().curve_point_x = {0, 10000, 30000, 60000};
    Red().curve_point_y = {0, 20000, 40000, 50000};
    f.TrackBar_ColorCurveNumPoints.UserMove(3);
    EXPECT_EQ(Red().curve_points, 3);
    EXPECT_EQ(Red().curve_point_x[1], 10000);
    EXPECT_EQ(Red().curve_point_x[2], 60000);
    EXPECT_EQ(Red().curve_point_y[2], 50000);
    // Entry 255 lies beyond the last node's input of 60000, so it keeps that node's output: 50000
    // / 256 = 195.
    EXPECT_EQ(Red().curve_table[255], 50000 / 256) << "tables rebuilt";

    // Whatever the trackbar's range, the count stays within 2 to 8.
    f.TrackBar_ColorCurveNumPoints.SetMax(30);
    // The widened range lets the bar really deliver 30, so the limit of 8 has to come from the
    // handler. Without it, the copying of nodes would run past the arrays.
    f.TrackBar_ColorCurveNumPoints.UserMove(30);
    EXPECT_EQ(Red().curve_points, 8);
    f.TrackBar_ColorCurveNumPoints.SetMin(-3);
    f.TrackBar_ColorCurveNumPoints.UserMove(-3);
    EXPECT_EQ(Red().curve_points, 2);
    // The node at 60000 was copied up to slot 7 and then moved down to slot 1, so it outlives both
    // changes.
    EXPECT_EQ(Red().curve_point_x[1], 60000);
}

// A count of 40 and a selection of 20 both exceed the 8 slots. Drawing, picking and dragging have
// to work as if the count were 8, so slot 7 acts as the end node: the press finds it and its input
// stays fixed. Lowering the count then takes slot 7 as the last node and not slot 39.
TEST_F(CurveEditor, ACountLoadedOutOfRangeNeverLeadsOutsideTheNodes) {
    Red().curve_points = 40;
    Red().curve_point_x = {0, 1000, 2000, 3000, 4000, 5000, 6000, 65535};
    Red().curve_point_y = {0, 1000, 2000, 3000, 4000, 5000, 6000, 65535};
    f.SelectedCurveNode = 20;
    f.DrawColorCurve();
    Down(static_cast<float>(Px(65535)), static_cast<float>(Py(65535)));
    EXPECT_EQ(f.SelectedCurveNode, 7);
    Move(100, 100);
    EXPECT_EQ(Red().curve_point_x[7], 65535) << "the last node the array holds";
    Up(100, 100);
    f.TrackBar_ColorCurveNumPoints.UserMove(3);
    EXPECT_EQ(Red().curve_points, 3);
    EXPECT_EQ(Red().curve_point_x[2], 65535);
}

// ---- the hue graph ------------------------------------------------------------------------

class HsvGraph : public CorrectionPages {
protected:
    // Hues 0 to 3600 are spread over gw_, which is 9 pixels less than the image's width: 527 for
    // the 536 pixels checked below.
    void SetUp() override {
        CorrectionPages::SetUp();
        ShowGraph(f.TabSheet_HsvTransform);
        w_ = f.Image_HSV_Graph_Canvas.Width();
        h_ = f.Image_HSV_Graph_Canvas.Height();
        gw_ = w_ - 9;
    }
    // Hue runs from right to left, so 0 lies at gw_ + 5 = 532 and 3600 at 5. The multiplication
    // comes before the whole-number division, or nearly every hue would collapse to the left edge.
    int Px(int32_t hue) const { return gw_ * (3600 - hue) / 3600 + 5; }
    // With 193 pixels, level 255 lies at y 5 and level 0 at y 133. The strip below belongs to the
    // test colour's texts and bars.
    int Py(int32_t level) const { return (h_ - 60) - level * (h_ - 65) / 255; }
    // The mouse x that gives `hue` (a multiple of 10 the graph can reach).
    float MouseForHue(int32_t hue) const {
        // Tries pixels instead of inverting the formula, because the division drops its remainder.
        // For hue 1500 the first match is x 313: 308 * 360 / 527 is 210, and 3600 - 2100 = 1500.
        for (int x = 0; x < w_; ++x)
            if (3600 - 10 * ((x - 5) * 360 / gw_) == hue) return static_cast<float>(x);
        ADD_FAILURE() << "no pixel for hue " << hue;
        return 0;
    }
    void Down(float x, float y) { ASSERT_TRUE(rt::input::MouseDown(f.Image_HSV_Graph, rt::vbRightButton, 0, x, y)); }
    void Move(float x, float y) { ASSERT_TRUE(rt::input::MouseMove(f.Image_HSV_Graph, 0, x, y)); }
    void Up(float x, float y) { ASSERT_TRUE(rt::input::MouseUp(f.Image_HSV_Graph, rt::vbRightButton, 0, x, y)); }
    void DownOn(int node) {
        Down(static_cast<float>(Px(Red().HSV_point_x[static_cast<size_t>(node)])),
             static_cast<float>(Py(Red().HSV_point_y[static_cast<size_t>(node)])));
        ASSERT_EQ(f.SelectedHsvNode, node);
    }
    void TestColour(int r, int g, int b) {
        f.TrackBar_HSV_R.UserMove(r);
        f.TrackBar_HSV_G.UserMove(g);
        f.TrackBar_HSV_B.UserMove(b);
    }
    int CountColour(int32_t colour) {
        int n = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) n += f.Image_HSV_Graph.Point(x, y) == colour;
        return n;
    }
    int w_ = 0, h_ = 0, gw_ = 0;
};

// A hue node may pass its neighbours, unlike a curve node, and sorting restores the order. The
// first move leaves 1500 in slot 1, ahead of 1200. The second sorts it into slot 2, and the
// selection has to go with it, or the drag would continue with a different node.
TEST_F(HsvGraph, DraggingPastANeighbourReordersAndTheSelectionFollows) {
    ASSERT_EQ(w_, 536);
    ASSERT_EQ(h_, 193);
    // Red: (0, 255), (600, 255), (1200, 0), (2400, 0), (3000, 255), (3600, 255).
    DownOn(1);
    const float x = MouseForHue(1500), y = static_cast<float>(Py(128));
    Move(x, y);
    EXPECT_EQ(Red().HSV_point_x[1], 1500) << "moved first, sorted at the next move";
    EXPECT_EQ(f.SelectedHsvNode, 1);
    Move(x, y);
    EXPECT_EQ(f.SelectedHsvNode, 2);
    const std::array<int32_t, 6> hues{0, 1200, 1500, 2400, 3000, 3600};
    // Level 128 does not survive the trip through pixels: it is drawn at 133 - 64 = 69, and (133 -
    // 69) * 255 / 128 comes back as 127.
    const std::array<int32_t, 6> levels{255, 0, (((h_ - 60) - Py(128)) * 255 / (h_ - 65)), 0, 255, 255};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Red().HSV_point_x[i], hues[i]) << i;
        EXPECT_EQ(Red().HSV_point_y[i], levels[i]) << i;
    }
    ProjectorParameters fresh = P();
    Build_Color_Tables(fresh);
    EXPECT_EQ(Red().hsv_table, fresh.colors[0].hsv_table) << "rebuilt at the move";
    Up(x, y);
    EXPECT_EQ(f.HsvNodeDragging, 0);
}

// The pointer at x 200 stands for another hue, but the ends stay put so that the nodes span the
// whole range from 0 to 3600. An inner node may reach these ends and stops there.
TEST_F(HsvGraph, TheEndNodesKeepTheirHuesAndOnlyTheirLevelsMove) {
    DownOn(0);
    Move(200, static_cast<float>(Py(128)));
    EXPECT_EQ(Red().HSV_point_x[0], 0);
    EXPECT_EQ(Red().HSV_point_y[0], 127);
    Up(200, 0);
    DownOn(5);
    Move(-300, 1e6f); // outside: the left edge and the bottom
    EXPECT_EQ(Red().HSV_point_x[5], 3600);
    EXPECT_EQ(Red().HSV_point_y[5], 0);
    Up(0, 0);
    // A middle node dragged outside the image stops at the range's ends.
    DownOn(2);
    Move(-300, -300);
    EXPECT_EQ(Red().HSV_point_x[2], 3600);
    EXPECT_EQ(Red().HSV_point_y[2], 255);
}

TEST_F(HsvGraph, RedTestColourShowsHueZeroFullSaturationAndValueAndOnlyChannelOne) {
    TestColour(255, 0, 0);
    EXPECT_EQ(f.Label_HSV_R.Caption(), "R: 1.00");
    EXPECT_EQ(f.Label_HSV_G.Caption(), "G: 0.00");
    // S and V share one row, and V starts at (527 - 181) / 2 + 186 = 359. Their texts are compared
    // over 45 pixels only, because the bars begin there.
    const int vx = (gw_ - 181) / 2 + 186;
    EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, 95, h_ - 35, "H:  0.0\xb0", kWhite, kBlack, 1000, 12));
    EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, 186, h_ - 36, "S: 1.00", kWhite, kBlack, 45, 12));
    EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, vx, h_ - 36, "V: 1.00", kWhite, kBlack, 45, 12));
    EXPECT_EQ(f.Image_HSV_Graph.Point(186 + 45 + 118, h_ - 30), kWhite) << "S bar full";
    EXPECT_EQ(f.Image_HSV_Graph.Point(vx + 45 + 118, h_ - 30), kWhite) << "V bar full";
    EXPECT_EQ(f.Image_HSV_Graph.Point(50, h_ - 30), kRedPen) << "the colour swatch";

    const int32_t penColours[] = {kRedPen, gfx::RGB(0, 255, 0), gfx::RGB(0, 0, 255),
                                  gfx::RGB(255, 255, 0), gfx::RGB(0, 255, 255), gfx::RGB(255, 0, 255)};
    for (int c = 0; c < 6; ++c) {
        const int x = 90 * c + 5;
        const std::string text = "Ch" + std::to_string(c + 1) + (c == 0 ? ": 100%" : ": 0%");
        EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, x, h_ - 23, text, penColours[c], kBlack, 1000, 12)) << text;
        // x + 75 is the last pixel inside a bar and x + 76 its outline, which is drawn for an
        // empty bar too. At hue 0 and full saturation only the first channel is above 0, so the
        // first bar is full and the other five are black inside.
        EXPECT_EQ(f.Image_HSV_Graph.Point(x + 75, h_ - 6), c == 0 ? penColours[c] : kBlack) << "bar " << c;
        EXPECT_EQ(f.Image_HSV_Graph.Point(x + 76, h_ - 6), penColours[c]) << "bar outline " << c;
    }
    // The hue line at hue 0, the right end of the graph.
    int grey = 0;
    // Counts over the whole column instead of testing one pixel, so the check holds even where
    // something else is drawn over the line.
    for (int y = 20; y < h_ - 41; ++y) grey += f.Image_HSV_Graph.Point(gw_ + 5, y) == kGrey;
    EXPECT_GT(grey, 10);
}

// With R, G and B equal there is no hue to compute, so dashes replace the number and not one grey
// pixel may appear in the image. Saturation is 0 as well, so the hue curves have no say in the
// channels.
TEST_F(HsvGraph, AGreyTestColourHasNoHueAndNoHueLine) {
    TestColour(100, 100, 100);
    EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, 95, h_ - 35, "H:  ---", kWhite, kBlack, 1000, 12));
    EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, 186, h_ - 36, "S: 0.00", kWhite, kBlack, 45, 12));
    EXPECT_EQ(CountColour(kGrey), 0);
    // With damping 1 every channel follows the value alone: 100/255 = 39 %.
    EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, 5, h_ - 23, "Ch1: 39%", kRedPen, kBlack, 1000, 12));
    EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, 95, h_ - 23, "Ch2: 39%", gfx::RGB(0, 255, 0), kBlack, 1000, 12));
}

// Changing the count alters the nodes but leaves the table as it was. The release rebuilds it,
// even after a press that picked nothing. The 3 nodes left, at hues 0, 600 and 3600, all have
// level 255, so the new table has to differ from the saved one.
TEST_F(HsvGraph, ACountChangeDoesNotRebuildTheTablesUntilTheNextRelease) {
    const auto table = Red().hsv_table;
    f.SelectedHsvNode = 2;
    f.TrackBar_HSV_NumOfPoints.UserMove(3);
    EXPECT_EQ(Red().HSV_points, 3);
    EXPECT_EQ(Red().HSV_point_x[2], 3600);
    EXPECT_EQ(Red().HSV_point_y[2], 255);
    EXPECT_EQ(f.SelectedHsvNode, -1);
    EXPECT_EQ(Red().hsv_table, table);
    EXPECT_EQ(f.Label_HSV_NumOfPoints.Caption(), "number of nodes: 3");
    Down(10, 10); // a click beside every node
    EXPECT_EQ(f.SelectedHsvNode, -1);
    Up(10, 10);
    ProjectorParameters fresh = P();
    Build_Color_Tables(fresh);
    EXPECT_EQ(Red().hsv_table, fresh.colors[0].hsv_table);
    EXPECT_NE(Red().hsv_table, table);

    f.TrackBar_HSV_NumOfPoints.UserMove(5);
    EXPECT_EQ(Red().HSV_point_x[4], 3600) << "new nodes copy the last";
    f.TrackBar_HSV_NumOfPoints.SetMax(90);
    // The count stops at 50 here, against 8 for the curve, although the trackbar now lets 90
    // through.
    f.TrackBar_HSV_NumOfPoints.UserMove(90);
    EXPECT_EQ(Red().HSV_points, 50);
}

// Filling rounds 0.555 to position 56 but leaves the field exact. Only the user's move replaces
// it, with 20 / 100 = 0.2.
TEST_F(HsvGraph, TheDampingTrackbarStoresWhatItShowsAndFillingKeepsTheExactValue) {
    Red().HSV_saturation_damping = 0.555;
    Reselect();
    EXPECT_EQ(Red().HSV_saturation_damping, 0.555);
    EXPECT_EQ(f.Label_HSV_SatDamp.Caption(), "saturation damping: 0.56");
    f.TrackBar_HSV_SatDamp.UserMove(20);
    EXPECT_DOUBLE_EQ(Red().HSV_saturation_damping, 0.2);
    EXPECT_EQ(f.Label_HSV_SatDamp.Caption(), "saturation damping: 0.20");
    // A pale red (hue 0, saturation 127/255): the damping lifts the channels whose curve is
    // 0 at this hue towards the value; 1.0 for Green, 0.2 for Red, whose curve is full anyway.
    TestColour(255, 128, 128);
    // The unsaturated part, 1 - 127 / 255 = 0.502, is what the damping passes on, and it is the
    // source of Ch2's 50%.
    EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, 5, h_ - 23, "Ch1: 100%", kRedPen, kBlack, 1000, 12));
    EXPECT_TRUE(ShowsText(f.Image_HSV_Graph, 95, h_ - 23, "Ch2: 50%", gfx::RGB(0, 255, 0), kBlack, 1000, 12));
}

} // namespace
