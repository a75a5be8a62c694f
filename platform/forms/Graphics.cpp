/*
 * Holds the state of three drawn controls and reports each change to it. Property accessors call
 * Touch before they read or write; setters with a limited range then check the value, store it,
 * and finish with Changed and the Prop it falls under. Reset and CopyFrom stay off that path: they
 * run the Control version first, then overwrite the state with no Changed call of their own.
 * Nothing here paints.
 */
#include "platform/forms/Graphics.h"

#include "platform/vb/VbError.h"

namespace rt {

// ---- ImageControl -----------------------------------------------------------------------------

ImageControl::ImageControl(Form& owner, std::string name) : Control(owner, std::move(name)) { Reset(); }
// The body runs once the Control part is built, so this Reset is ImageControl's own; a Reset
// called inside Control's constructor could not reach it.
ImageControl::ImageControl(const ElementKey& key) : Control(key) { Reset(); }

const gfx::Image& ImageControl::Picture() const {
    Touch();
    return p_.picture;
}

// The picture is stored first, the control is sized from it, and Changed comes last, after both
// steps. An empty picture is stored too but leaves the size alone.
void ImageControl::SetPicture(const gfx::Image& picture) {
    Touch();
    p_.picture = picture;
    // Stretch and BorderStyle are consulted here, while their setters only store the value. Set
    // them before the picture if the size has to reflect them.
    if (!p_.stretch && !picture.Empty()) {
        // A pixel counts as 15 twips and a border adds 60 to each dimension: a 32 x 20 pixel
        // picture gives 480 x 300 twips without a border and 540 x 360 with one.
        const double border = p_.borderStyle == 1 ? 2 * 2 * 15.0 : 0;
        SetBoundsTwips({}, {}, picture.Width() * 15.0 + border, picture.Height() * 15.0 + border);
    }
    Changed(Prop::Picture);
}

bool ImageControl::Stretch() const {
    Touch();
    return p_.stretch;
}

void ImageControl::SetStretch(bool on) {
    Touch();
    p_.stretch = on;
    Changed(Prop::Style);
}

int ImageControl::BorderStyle() const {
    Touch();
    return p_.borderStyle;
}

void ImageControl::SetBorderStyle(int style) {
    Touch();
    if (style != 0 && style != 1) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.borderStyle = style;
    Changed(Prop::BorderStyle);
}

int ImageControl::Appearance() const {
    Touch();
    return p_.appearance;
}

void ImageControl::SetAppearance(int appearance) {
    Touch();
    if (appearance != 0 && appearance != 1) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.appearance = appearance;
    Changed(Prop::Style);
}

void ImageControl::Reset() {
    Control::Reset();
    // A fresh Props brings back the initialisers in the header, so a field added there is reset
    // without a change here. The picture is dropped as well.
    p_ = Props{};
}

void ImageControl::CopyFrom(const Component& lowest) {
    Control::CopyFrom(lowest);
    // The cast is not checked at run time: `lowest` must really be an ImageControl.
    p_ = static_cast<const ImageControl&>(lowest).p_;
}

// ---- Shape ------------------------------------------------------------------------------------

Shape::Shape(Form& owner, std::string name) : Control(owner, std::move(name)) { Reset(); }
Shape::Shape(const ElementKey& key) : Control(key) { Reset(); }

// Generates one getter and setter pair. `check` is pasted as text into the setter, so it has to
// call the new value `v`; passing true accepts every value.
#define RT_SHAPE_PROP(Type, Getter, Setter, field, check, prop) \
    Type Shape::Getter() const {                                \
        Touch();                                                \
        return p_.field;                                        \
    }                                                           \
    void Shape::Setter(Type v) {                                \
        Touch();                                                \
        if (!(check)) vb::Raise(vb::ErrInvalidPropertyValue);   \
        p_.field = v;                                           \
        Changed(prop);                                          \
    }
// Ranges include both ends: FillStyle 7 passes, 8 raises the error. Several properties share a
// Prop (border colour goes out as ForeColor, border width as BorderStyle, fill colour as Style),
// so the Prop alone does not tell which value changed.
RT_SHAPE_PROP(int, ShapeKind, SetShapeKind, shape, v >= 0 && v <= 5, Prop::Style)
RT_SHAPE_PROP(std::int32_t, BackColor, SetBackColor, backColor, true, Prop::BackColor)
RT_SHAPE_PROP(int, BackStyle, SetBackStyle, backStyle, v == 0 || v == 1, Prop::Style)
RT_SHAPE_PROP(std::int32_t, BorderColor, SetBorderColor, borderColor, true, Prop::ForeColor)
RT_SHAPE_PROP(int, BorderStyle, SetBorderStyle, borderStyle, v >= 0 && v <= 6, Prop::BorderStyle)
RT_SHAPE_PROP(int, BorderWidth, SetBorderWidth, borderWidth, v >= 1 && v <= 8192, Prop::BorderStyle)
RT_SHAPE_PROP(std::int32_t, FillColor, SetFillColor, fillColor, true, Prop::Style)
RT_SHAPE_PROP(int, FillStyle, SetFillStyle, fillStyle, v >= 0 && v <= 7, Prop::Style)
RT_SHAPE_PROP(int, DrawMode, SetDrawMode, drawMode, v >= 1 && v <= 16, Prop::Style)
#undef RT_SHAPE_PROP

void Shape::Reset() {
    Control::Reset();
    p_ = Props{};
}

void Shape::CopyFrom(const Component& lowest) {
    Control::CopyFrom(lowest);
    p_ = static_cast<const Shape&>(lowest).p_;
}

// ---- LineControl ------------------------------------------------------------------------------

LineControl::LineControl(Form& owner, std::string name) : Control(owner, std::move(name)) { Reset(); }
LineControl::LineControl(const ElementKey& key) : Control(key) { Reset(); }

// The second argument selects the axis: false for the x ends, true for the y ends. Getter and
// setter must pass the same flags, or a value would not read back as it was set.
double LineControl::X1() const {
    Touch();
    return ToContainerUnits(ends_.x1, false, false);
}
// Changes one coordinate and leaves the other three, so moving a whole line takes four setter
// calls, each with its own Changed.
void LineControl::SetX1(double v) {
    Touch();
    ends_.x1 = FromContainerUnits(v, false, false);
    Changed(Prop::Geometry);
}
double LineControl::Y1() const {
    Touch();
    return ToContainerUnits(ends_.y1, true, false);
}
void LineControl::SetY1(double v) {
    Touch();
    ends_.y1 = FromContainerUnits(v, true, false);
    Changed(Prop::Geometry);
}
double LineControl::X2() const {
    Touch();
    return ToContainerUnits(ends_.x2, false, false);
}
void LineControl::SetX2(double v) {
    Touch();
    ends_.x2 = FromContainerUnits(v, false, false);
    Changed(Prop::Geometry);
}
double LineControl::Y2() const {
    Touch();
    return ToContainerUnits(ends_.y2, true, false);
}
void LineControl::SetY2(double v) {
    Touch();
    ends_.y2 = FromContainerUnits(v, true, false);
    Changed(Prop::Geometry);
}

// Unlike the Shape macro, `field` is the full member name rather than a member of p_, and each
// change is reported as Prop::Style, colours included.
#define RT_LINE_PROP(Type, Getter, Setter, field, check)      \
    Type LineControl::Getter() const {                        \
        Touch();                                              \
        return field;                                         \
    }                                                         \
    void LineControl::Setter(Type v) {                        \
        Touch();                                              \
        if (!(check)) vb::Raise(vb::ErrInvalidPropertyValue); \
        field = v;                                            \
        Changed(Prop::Style);                                 \
    }
RT_LINE_PROP(std::int32_t, BorderColor, SetBorderColor, borderColor_, true)
RT_LINE_PROP(int, BorderStyle, SetBorderStyle, borderStyle_, v >= 0 && v <= 6)
RT_LINE_PROP(int, BorderWidth, SetBorderWidth, borderWidth_, v >= 1 && v <= 8192)
RT_LINE_PROP(int, DrawMode, SetDrawMode, drawMode_, v >= 1 && v <= 16)
#undef RT_LINE_PROP

void LineControl::Reset() {
    Control::Reset();
    // These values repeat the member initialisers in the class, because the fields do not sit in
    // one struct. A new field has to be added here and in CopyFrom too.
    ends_ = Ends{};
    borderColor_ = vbWindowText;
    borderStyle_ = 1;
    borderWidth_ = 1;
    drawMode_ = vbCopyPen;
}

void LineControl::CopyFrom(const Component& lowest) {
    Control::CopyFrom(lowest);
    const auto& from = static_cast<const LineControl&>(lowest);
    ends_ = from.ends_;
    borderColor_ = from.borderColor_;
    borderStyle_ = from.borderStyle_;
    borderWidth_ = from.borderWidth_;
    drawMode_ = from.drawMode_;
}

} // namespace rt
