// The Geometry, Color Mapping, Color Correction and Safety pages and the Sampler page's master
// trackbar: every control is a view of one field of the selected device's projector
// parameters (or of the program-wide master level).
//
// Selecting a device or a colour fills the controls from the fields; a change of one control
// stores that control's field only (a size with its invert box), so a field whose control has
// a coarser resolution or a narrower range than the field keeps its value until its own
// control is moved.
#include "nettool/app/Form1.h"

#include "nettool/driver/NetDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace zellforn;

namespace {

// Rounds to the nearest integer, halves away from zero; values beyond any control's range
// (and NaN) stay finite so the trackbar can clamp them.
int Rounded(double v) {
    // NaN is the one value that differs from itself. It must be caught before the clamp, which
    // would pass it through to a conversion with no defined result.
    if (!(v == v)) return 0;
    // The limit of 1e9 fits a 32-bit int, so the cast cannot overflow.
    return static_cast<int>(std::lround(std::clamp(v, -1e9, 1e9)));
}

int Truncated(double v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::trunc(std::clamp(v, -1e9, 1e9)));
}

// The colour block a colour chooser names (Red, Green, Blue, Yellow, Cyan, Intensity).
size_t Block(const rt::ComboBox& chooser) {
    // An empty chooser reports -1; that and an index past the last block both fall back to block
    // 0, so the result can index the colour array directly.
    const int i = chooser.ListIndex();
    return static_cast<size_t>(i >= 0 && i < kColorBlocks ? i : 0);
}

// An item index from a stored value; a value that names no item shows none.
void Show_Item(rt::ComboBox& box, int32_t value) { box.SetListIndex(value >= 0 && value < box.ListCount() ? value : -1); }

// The format must hold exactly one floating-point conversion. The argument's type selects the
// overload, so a %d format needs an int argument and a %f format a double. Text beyond 95
// characters is cut off, not written past the buffer.
std::string Text(const char* format, double v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

std::string Text(const char* format, int v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Sets the updating flag for one filling and gives it back however the filling ends (a filling
// nested in another leaves it set).
class Updating {
public:
    // The old value is copied before the flag is raised. An inner guard therefore remembers true
    // and puts true back, and only the outermost one lowers the flag.
    explicit Updating(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Updating() { flag_ = was_; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

private:
    // Refers to the caller's own flag, which has to outlive the guard.
    bool& flag_;
    bool was_;
};

} // namespace

// Connects the controls to their handlers. The lambdas hold the form's address and, where a
// handler is shared, the control's address, so the form must stay in place while its controls can
// raise events.
void TForm1::Wire_Correction_Pages() {
    // The two size bars have handlers of their own because a move may also have to drive the other
    // axis.
    TrackBar_GeoSizeX.OnChange = [this] { TrackBar_GeoSizeXChange(); };
    TrackBar_GeoSizeY.OnChange = [this] { TrackBar_GeoSizeYChange(); };
    // The pointer is captured by value, so each lambda keeps its own control; a reference to the
    // loop variable would dangle once the loop ends.
    for (rt::TrackBar* t : {&TrackBar_GeoShiftX, &TrackBar_GeoShiftY})
        t->OnChange = [this, t] { ReadCorrectionTrackBars(*t); };
    for (rt::CheckBox* c : {&CheckBox_GeoCorEnable, &CheckBox_GeoInvertX, &CheckBox_GeoInvertY, &CheckBox_SwapXY})
        c->Click = [this, c] { ReadCorrectionTrackBars(*c); };
    for (rt::ComboBox* c : {&ComboBox_color_mixing_mode, &ComboBox_SafetyAction, &ComboBox_OverloadAction})
        c->OnChange = [this, c] { ReadCorrectionTrackBars(*c); };
    // These three choosers do more than store a value: they switch a sub-page or refill controls
    // for another colour.
    ComboBox_ColorCorMode.OnChange = [this] { ComboBox_ColorCorModeChange(); };
    ComboBox_ColorCurveSelectColor.OnChange = [this] { ComboBox_ColorCurveSelectColorChange(); };
    ComboBox_SelAdjColor.OnChange = [this] { ComboBox_SelAdjColorChange(); };
    for (rt::TrackBar* t : {&TrackBar_CS_Ch1, &TrackBar_CS_Ch2, &TrackBar_CS_Ch3, &TrackBar_CS_Ch4, &TrackBar_CS_Ch5,
                            &TrackBar_CS_Ch6, &TrackBar_Prj_Master_Lev, &TrackBar_Glb_Master_Lev})
        t->OnChange = [this, t] { TrackBar_CS_Ch1Change(*t); };
    for (rt::TrackBar* t : {&TrackBar_ColorTRise, &TrackBar_ColorFactorFix, &TrackBar_ColorFactorCor, &TrackBar_ColorLimit,
                            &TrackBar_ColorShiftOn, &TrackBar_ColorShiftOff, &TrackBar_ColorShiftFilter})
        t->OnChange = [this, t] { TrackBar_ColorShiftOnChange(*t); };
    // The Safety page's trackbars store their own fields as they move (with a change of one
    // control storing only that control, nothing else would ever store them).
    for (rt::TrackBar* t : {&TrackBar_SafetyMinimumSpeed, &TrackBar_SafetyIncrementLimit, &TrackBar_SafetyPointIncrement,
                            &TrackBar_SafetyPointDecrement, &TrackBar_OverloadFactor, &TrackBar_OverloadLimit})
        t->OnChange = [this, t] { ReadCorrectionTrackBars(*t); };

    Image_ColorCurve.MouseDown = [this](int b, int s, float x, float y) { Image_ColorCurveMouseDown(b, s, x, y); };
    Image_ColorCurve.MouseMove = [this](int b, int s, float x, float y) { Image_ColorCurveMouseMove(b, s, x, y); };
    Image_ColorCurve.MouseUp = [this](int b, int s, float x, float y) { Image_ColorCurveMouseUp(b, s, x, y); };
    Image_HSV_Graph.MouseDown = [this](int b, int s, float x, float y) { Image_HSV_GraphMouseDown(b, s, x, y); };
    Image_HSV_Graph.MouseMove = [this](int b, int s, float x, float y) { Image_HSV_GraphMouseMove(b, s, x, y); };
    Image_HSV_Graph.MouseUp = [this](int b, int s, float x, float y) { Image_HSV_GraphMouseUp(b, s, x, y); };
    TrackBar_ColorCurveNumPoints.OnChange = [this] { TrackBar_ColorCurveNumPointsChange(); };
    TrackBar_HSV_NumOfPoints.OnChange = [this] { TrackBar_HSV_NumOfPointsChange(); };
    TrackBar_HSV_SatDamp.OnChange = [this] { TrackBar_HSV_SatDampChange(); };
    // The test colour belongs to no device, so its three bars share a handler that needs no sender
    // and stores nothing.
    for (rt::TrackBar* t : {&TrackBar_HSV_R, &TrackBar_HSV_G, &TrackBar_HSV_B}) t->OnChange = [this] { TrackBar_HSV_RChange(); };
}

// Stores the one field that belongs to the control passed in, then refreshes the captions. The
// chain of tests finds the control and applies its scale; UpdateCorrectionTrackBars applies the
// inverse scales, so a factor changed here must be changed there too.
void TForm1::ReadCorrectionTrackBars(rt::Control& s) {
    // Filling the controls raises the same change events as the user does. Without this return,
    // the coarse bar positions would be written back over the exact field values.
    if (CorrectionControlsUpdating) return;
    // Controls are told apart by address, so the sender must be the form's own member and not a
    // copy.
    const auto is = [&s](const rt::Control& c) { return &s == &c; };
    // This bar runs backwards: position 0 means level 1.0, and position 30 stores (100 - 30) *
    // 0.01 = 0.7.
    if (is(TrackBar_Glb_Master_Lev)) {
        // Program-wide: it needs no device.
        GlobalMasterLevel = (100 - TrackBar_Glb_Master_Lev.Position()) * 0.01;
        UpdateCorrectionLabels();
        return;
    }
    NetDevice* d = SelectedDevice;
    // Without a device there is no field to write, and the captions stay as they are.
    if (!d) return;
    ProjectorParameters& p = d->ProjectorParameters;
    // The two pages have separate colour choosers, so map and cor may be different blocks. Color
    // Mapping controls must write through map and Color Correction controls through cor.
    ColorBlock& map = p.colors[Block(ComboBox_ColorCurveSelectColor)];
    ColorBlock& cor = p.colors[Block(ComboBox_SelAdjColor)];
    // A chooser without a selection leaves the field alone, so a stored value that matches no item
    // is not replaced by -1.
    const auto item = [](const rt::ComboBox& c, int32_t& field) {
        if (c.ListIndex() >= 0) field = c.ListIndex();
    };
    // One signed field is built from two controls: the bar gives the magnitude and the box the
    // sign. Position 40 stores 1.0, or -1.0 with the box checked, which is why either control
    // stores the same field.
    const auto size = [](const rt::TrackBar& bar, const rt::CheckBox& invert) {
        const double v = bar.Position() * 0.025;
        return invert.Checked() ? -v : v;
    };
    // The order matters: a bar's place in this list is its index in mapping_source.
    const rt::TrackBar* weights[] = {&TrackBar_CS_Ch1, &TrackBar_CS_Ch2, &TrackBar_CS_Ch3,
                                     &TrackBar_CS_Ch4, &TrackBar_CS_Ch5, &TrackBar_CS_Ch6};

    // Geometry
    if (is(CheckBox_GeoCorEnable)) p.geo_correction_enabled = CheckBox_GeoCorEnable.Checked() ? 1 : 0;
    else if (is(TrackBar_GeoSizeX) || is(CheckBox_GeoInvertX)) p.geo_size_x = size(TrackBar_GeoSizeX, CheckBox_GeoInvertX);
    else if (is(TrackBar_GeoSizeY) || is(CheckBox_GeoInvertY)) p.geo_size_y = size(TrackBar_GeoSizeY, CheckBox_GeoInvertY);
    else if (is(TrackBar_GeoShiftX)) p.geo_shift_x = TrackBar_GeoShiftX.Position() * 0.01;
    else if (is(TrackBar_GeoShiftY)) p.geo_shift_y = TrackBar_GeoShiftY.Position() * 0.01;
    else if (is(CheckBox_SwapXY)) p.geo_swap_xy = CheckBox_SwapXY.Checked() ? 1 : 0;
    // Color Mapping
    else if (is(ComboBox_ColorCorMode)) item(ComboBox_ColorCorMode, p.color_correction_mode);
    else if (is(TrackBar_Prj_Master_Lev)) p.Master_Level = TrackBar_Prj_Master_Lev.Position() * 0.01;
    else if (is(ComboBox_color_mixing_mode)) item(ComboBox_color_mixing_mode, map.mixing_mode);
    // Color Correction
    else if (is(TrackBar_ColorTRise)) cor.t_rise = std::pow(TrackBar_ColorTRise.Position() / 300.0, 2);
    else if (is(TrackBar_ColorFactorFix)) cor.factor_fix = TrackBar_ColorFactorFix.Position() * 0.01;
    else if (is(TrackBar_ColorFactorCor)) cor.factor_cor = TrackBar_ColorFactorCor.Position() * 0.01;
    else if (is(TrackBar_ColorLimit)) cor.limit_cor = TrackBar_ColorLimit.Position() * 0.2;
    else if (is(TrackBar_ColorShiftOn)) cor.blankshift_on = TrackBar_ColorShiftOn.Position() * 20.0;
    else if (is(TrackBar_ColorShiftOff)) cor.blankshift_off = TrackBar_ColorShiftOff.Position() * 20.0;
    else if (is(TrackBar_ColorShiftFilter)) cor.shift_filter_fac = TrackBar_ColorShiftFilter.Position() * 0.1;
    // Safety
    else if (is(ComboBox_SafetyAction)) item(ComboBox_SafetyAction, p.safety_action);
    else if (is(TrackBar_SafetyMinimumSpeed)) p.safety_minimum_speed = TrackBar_SafetyMinimumSpeed.Position();
    else if (is(TrackBar_SafetyIncrementLimit)) p.safety_speed_increment_limit = TrackBar_SafetyIncrementLimit.Position();
    else if (is(TrackBar_SafetyPointIncrement)) p.safety_point_increment = TrackBar_SafetyPointIncrement.Position();
    else if (is(TrackBar_SafetyPointDecrement)) p.safety_point_decrement = TrackBar_SafetyPointDecrement.Position() * 0.005;
    else if (is(ComboBox_OverloadAction)) item(ComboBox_OverloadAction, p.overload_action);
    else if (is(TrackBar_OverloadFactor)) p.overload_factor = std::pow(TrackBar_OverloadFactor.Position() * 0.005, 2);
    else if (is(TrackBar_OverloadLimit)) p.overload_limit = TrackBar_OverloadLimit.Position();
    else {
        // Reached when none of the tests above matched. A sender that is not a weight bar either
        // stores nothing and only causes the captions to be refreshed.
        for (size_t k = 0; k < std::size(weights); ++k)
            if (is(*weights[k])) map.mapping_source[k] = weights[k]->Position() * 0.01;
    }
    UpdateCorrectionLabels();
}

// Fills the controls from the selected device's fields, the reverse of ReadCorrectionTrackBars.
// Call it after the device, a colour choice or the fields have changed; it changes no field
// itself.
void TForm1::UpdateCorrectionTrackBars() {
    // Must come before the first SetPosition, so that the change events raised below store
    // nothing.
    Updating updating(CorrectionControlsUpdating);
    // The inverse of the backwards scale: a level of 0.25 puts the bar at 75. It is set even when
    // no device is selected.
    TrackBar_Glb_Master_Lev.SetPosition(Truncated(100 - GlobalMasterLevel * 100));
    if (NetDevice* d = SelectedDevice) {
        const ProjectorParameters& p = d->ProjectorParameters;
        const ColorBlock& map = p.colors[Block(ComboBox_ColorCurveSelectColor)];
        const ColorBlock& cor = p.colors[Block(ComboBox_SelAdjColor)];

        CheckBox_GeoCorEnable.SetChecked(p.geo_correction_enabled != 0);
        // X before Y: with "Link" checked both bars end at the Y position.
        TrackBar_GeoSizeX.SetPosition(std::abs(Rounded(p.geo_size_x * 40)));
        // The sign goes to the box because the bar shows the magnitude only: -1.5 gives position
        // 60 with the box checked. A size of zero shows as not inverted.
        CheckBox_GeoInvertX.SetChecked(p.geo_size_x < 0);
        TrackBar_GeoSizeY.SetPosition(std::abs(Rounded(p.geo_size_y * 40)));
        CheckBox_GeoInvertY.SetChecked(p.geo_size_y < 0);
        TrackBar_GeoShiftX.SetPosition(Rounded(p.geo_shift_x * 100));
        TrackBar_GeoShiftY.SetPosition(Rounded(p.geo_shift_y * 100));
        CheckBox_SwapXY.SetChecked(p.geo_swap_xy == 1);

        // A mode outside the list clears the selection, but the field keeps its value.
        Show_Item(ComboBox_ColorCorMode, p.color_correction_mode);
        TrackBar_Prj_Master_Lev.SetPosition(Truncated(p.Master_Level * 100));
        Show_Item(ComboBox_color_mixing_mode, map.mixing_mode);
        rt::TrackBar* weights[] = {&TrackBar_CS_Ch1, &TrackBar_CS_Ch2, &TrackBar_CS_Ch3,
                                   &TrackBar_CS_Ch4, &TrackBar_CS_Ch5, &TrackBar_CS_Ch6};
        // Weights are fractions shown in hundredths, so 0.5 puts the bar at 50.
        for (size_t k = 0; k < std::size(weights); ++k) weights[k]->SetPosition(Truncated(map.mapping_source[k] * 100));

        // The bar is quadratic, which gives small values finer steps: position 150 stores (150 /
        // 300) squared = 0.25, and the root of 0.25 times 300 leads back to 150. A negative value
        // or NaN has no usable root and shows as 0.
        TrackBar_ColorTRise.SetPosition(cor.t_rise >= 0 ? Rounded(std::sqrt(cor.t_rise) * 300) : 0);
        TrackBar_ColorFactorFix.SetPosition(Rounded(cor.factor_fix * 100));
        TrackBar_ColorFactorCor.SetPosition(Rounded(cor.factor_cor * 100));
        TrackBar_ColorLimit.SetPosition(Rounded(cor.limit_cor * 5));
        TrackBar_ColorShiftOn.SetPosition(Truncated(cor.blankshift_on * 0.05));
        // One step is 20 microseconds, so a stored 130 gives 6.5 and shows at position 6. The
        // field stays 130 until the bar itself is moved.
        TrackBar_ColorShiftOff.SetPosition(Truncated(cor.blankshift_off * 0.05));
        TrackBar_ColorShiftFilter.SetPosition(Rounded(cor.shift_filter_fac * 10));

        Show_Item(ComboBox_SafetyAction, p.safety_action);
        TrackBar_SafetyMinimumSpeed.SetPosition(Rounded(p.safety_minimum_speed));
        TrackBar_SafetyIncrementLimit.SetPosition(Rounded(p.safety_speed_increment_limit));
        TrackBar_SafetyPointIncrement.SetPosition(Rounded(p.safety_point_increment));
        // One step is 0.005, so 0.25 shows at position 50.
        TrackBar_SafetyPointDecrement.SetPosition(Rounded(p.safety_point_decrement * 200));
        Show_Item(ComboBox_OverloadAction, p.overload_action);
        // Quadratic like the rise time, but with 200 steps to 1.0: 0.25 shows at position 100.
        TrackBar_OverloadFactor.SetPosition(p.overload_factor >= 0 ? Rounded(std::sqrt(p.overload_factor) * 200) : 0);
        TrackBar_OverloadLimit.SetPosition(Rounded(p.overload_limit));

        // The handlers of the two node bars see the raised flag and update their captions without
        // changing the number of nodes in the block.
        TrackBar_ColorCurveNumPoints.SetPosition(map.curve_points);
        TrackBar_HSV_NumOfPoints.SetPosition(map.HSV_points);
        TrackBar_HSV_SatDamp.SetPosition(Rounded(map.HSV_saturation_damping * 100));
    }
    // Called at the end because a filling does not reach the label refresh in
    // ReadCorrectionTrackBars.
    UpdateCorrectionLabels();
}

// Writes the captions from the fields and not from the bar positions, so they show values that lie
// between two bar steps or outside a bar's range.
void TForm1::UpdateCorrectionLabels() {
    // The master level belongs to no device, so its caption is written before the device test.
    Label_Glb_Master_Lev.SetCaption(Text("Master Brightness: %2.2f", GlobalMasterLevel.load()));
    NetDevice* d = SelectedDevice;
    if (!d) return;
    const ProjectorParameters& p = d->ProjectorParameters;
    const ColorBlock& map = p.colors[Block(ComboBox_ColorCurveSelectColor)];
    const ColorBlock& cor = p.colors[Block(ComboBox_SelAdjColor)];

    rt::Label* weights[] = {&Label_CS_Ch1, &Label_CS_Ch2, &Label_CS_Ch3, &Label_CS_Ch4, &Label_CS_Ch5, &Label_CS_Ch6};
    for (size_t k = 0; k < std::size(weights); ++k) {
        // The index counts from 0 and the captions from 1. The string is named so that the pointer
        // from c_str() stays valid during the call below.
        const std::string format = "Ch" + std::to_string(k + 1) + ": %2.2f";
        weights[k]->SetCaption(Text(format.c_str(), map.mapping_source[k]));
    }
    Label_Prj_Master_Lev.SetCaption(Text("Master Level: %2.2f", p.Master_Level));
    Label_ColorCurveNumPoints.SetCaption(Text("number of nodes: %d", map.curve_points));
    // Whole microseconds, the fraction dropped ("\xb5" is the micro sign).
    Label_ColorShiftOn.SetCaption(Text("shift on: %d\xb5s", Truncated(cor.blankshift_on)));
    // Truncated returns an int and so selects the Text overload that %d needs. The hex escape ends
    // before the s, which is not a hex digit; a letter from a to f in that place would be read as
    // part of the escape.
    Label_ColorShiftOff.SetCaption(Text("shift off: %d\xb5s", Truncated(cor.blankshift_off)));
    Label_ColorShiftFilter.SetCaption(Text("shift decay: %2.2f", cor.shift_filter_fac));
    Label_ColorTRise.SetCaption(Text("rise time: %5.4f", cor.t_rise));
    // The doubled percent sign prints one.
    Label_ColorLimit.SetCaption(Text("limit: %3.1f%%", cor.limit_cor));
    Label_ColorFactorFix.SetCaption(Text("original factor: %2.2f", cor.factor_fix));
    Label_ColorFactorCor.SetCaption(Text("correction factor: %2.2f", cor.factor_cor));
    // Shown without the sign, which the invert box already tells.
    Label_GeoSizeX.SetCaption(Text("size x: %2.2f", std::fabs(p.geo_size_x)));
    Label_GeoSizeY.SetCaption(Text("size y: %2.2f", std::fabs(p.geo_size_y)));
    Label_GeoPosX.SetCaption(Text("shift x: %2.2f", p.geo_shift_x));
    Label_GeoPosY.SetCaption(Text("shift y: %2.2f", p.geo_shift_y));
    Label_SafetyMinimumSpeed.SetCaption(Text("minimum speed: %4.0fsru/s", p.safety_minimum_speed));
    Label_SafetyIncrementLimit.SetCaption(Text("increment limit: %4.0f", p.safety_speed_increment_limit));
    Label_SafetyPointIncrement.SetCaption(Text("point increment: %3.0f", p.safety_point_increment));
    Label_SafetyPointDecrement.SetCaption(Text("point decrement: %1.2f", p.safety_point_decrement));
    Label_OverloadFactor.SetCaption(Text("overload factor: %5.4f", p.overload_factor));
    Label_OverloadLimit.SetCaption(Text("overload limit: %4.0fsru/s", p.overload_limit));
}

// Stores X first, then copies the position to the Y bar, whose own handler stores Y. That handler
// sets X in turn, so the exchange ends only because X already has that position and a repeated
// position raises no further change.
void TForm1::TrackBar_GeoSizeXChange() {
    ReadCorrectionTrackBars(TrackBar_GeoSizeX);
    // Only the position is linked. Each axis keeps its invert box, so position 60 can store 1.5
    // for X and -1.5 for Y.
    if (CheckBox_GeoLinkSize.Checked()) TrackBar_GeoSizeY.SetPosition(TrackBar_GeoSizeX.Position());
}

// The mirror image of the X handler. The link is also followed during a filling, when nothing is
// stored.
void TForm1::TrackBar_GeoSizeYChange() {
    ReadCorrectionTrackBars(TrackBar_GeoSizeY);
    if (CheckBox_GeoLinkSize.Checked()) TrackBar_GeoSizeX.SetPosition(TrackBar_GeoSizeY.Position());
}

// Serves all seven Color Correction bars; the sender decides which field is written.
void TForm1::TrackBar_ColorShiftOnChange(rt::Control& sender) { ReadCorrectionTrackBars(sender); }

// Serves the six weight bars and both master bars.
void TForm1::TrackBar_CS_Ch1Change(rt::Control& sender) { ReadCorrectionTrackBars(sender); }

void TForm1::ComboBox_ColorCorModeChange() {
    // Modes 1 and 2 have their sub-pages (in mode order); "disabled" leaves the page shown.
    const int mode = ComboBox_ColorCorMode.ListIndex();
    // Sub-pages count from 0, so mode 2 opens page 1. The switch does not look at the updating
    // flag, so a change raised during a filling turns the page as well.
    if (mode == 1 || mode == 2) PageControl_ColorCor.SetActivePageIndex(mode - 1);
    ReadCorrectionTrackBars(ComboBox_ColorCorMode);
}

void TForm1::ComboBox_ColorCurveSelectColorChange() {
    // A change raised while the controls are being filled must not start a second filling.
    if (CorrectionControlsUpdating) return;
    // Node numbers refer to the block shown before. If they were kept, the same-numbered node of
    // the new block would appear selected.
    SelectedCurveNode = -1;
    SelectedHsvNode = -1;
    // Brings the mixing mode, weights and node counts of the new block into the controls; the
    // graphs are redrawn separately below.
    UpdateCorrectionTrackBars();
    DrawColorCurve();
    DrawHSVCurve();
}

// Another colour only means other fields behind the same bars, so the controls are refilled and
// nothing is stored. The curve graphs follow the other chooser.
void TForm1::ComboBox_SelAdjColorChange() { UpdateCorrectionTrackBars(); }
