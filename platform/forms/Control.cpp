/*
 * Implements the state and behaviour shared by the members of a form: loading on access, geometry,
 * visibility, focus, dragging, colours and fonts. Public accessors go through Touch, so the form
 * is loaded before state is used, and visible changes are passed on by Changed. Positions and
 * sizes are stored in twips relative to the container and converted to its scale on the way in and
 * out; the geometry setters meet in SetBoundsTwips. Reset and CopyFrom chain down to the base
 * class, and the control level then calls SizeChanged so that derived kinds can follow the new
 * size.
 */
#include "platform/forms/Control.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Internal.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace rt {

// ---- Component --------------------------------------------------------------------------------

Component::Component(Form& owner, std::string name) : form_(owner), name_(std::move(name)) {
    seq_ = detail::NextSeq();
    // Only the Component part exists at this point, so Register must not rely on the derived kind
    // or call its virtual methods.
    owner.Register(*this);
}

// Elements are registered by their array once their index and order are known.
Component::Component(const ElementKey& key)
    : form_(key.form()), name_(key.array().Name()), array_(&key.array()), index_(key.index()) {}

Component::~Component() { form_.Unregister(*this); }

Form& Component::Parent() const {
    Touch();
    return form_;
}

const std::string& Component::Tag() const {
    Touch();
    return tag_;
}

void Component::SetTag(std::string tag) {
    Touch();
    tag_ = std::move(tag);
}

// Must run before a property is read or written: loading resets the components and runs the design
// pass, so a value stored earlier would be lost.
void Component::Touch() const { form_.EnsureLoaded(); }

bool Component::Quiet() const { return form_.Quiet(); }

void Component::Changed(Prop p) {
    // State is stored either way; only the notice is held back until the form is announced.
    if (form_.Announced()) detail::Notify(*this, p);
}

void Component::Reset() { tag_.clear(); }

void Component::CopyFrom(const Component& lowest) { tag_ = lowest.tag_; }

// ---- Control ----------------------------------------------------------------------------------

Control::Control(Form& owner, std::string name) : Component(owner, std::move(name)) {}
Control::Control(const ElementKey& key) : Component(key) {}

// Held controls are detached, not destroyed: with a null container they belong directly to the
// form and keep their stored twips. This control is still in the form's list here, since the base
// destructor unregisters it later.
Control::~Control() {
    // Nothing may keep pointing here: controls it held, focus, capture, drag.
    for (Component* c : OwnerForm().Components())
        if (auto* child = dynamic_cast<Control*>(c); child && child->c_.container == this) child->c_.container = nullptr;
    detail::ControlGone(*this);
}

namespace {

// A linear scale along one axis: a pixel p lies at origin + p * perPx.
struct Units {
    double origin;
    double perPx; // container units per pixel (signed)
};

// Finds the scale by sampling pixels 0 and 1. A vertical scale running from 100 down to 0 over 200
// pixels gives origin 100 and perPx -0.5. Without a canvas, or with a scale that is not finite or
// has no extent, it falls back to 15 twips per pixel, which also keeps the divisions by perPx
// valid.
Units UnitsOf(const gfx::Canvas* canvas, bool vertical) {
    if (!canvas) return {0, 15};
    double o = vertical ? canvas->FromPixelY(0) : canvas->FromPixelX(0);
    double one = vertical ? canvas->FromPixelY(1) : canvas->FromPixelX(1);
    double per = one - o;
    if (!std::isfinite(o) || !std::isfinite(per) || per == 0) return {0, 15};
    return {o, per};
}

// The surface whose scale the control's geometry uses: its picture box, or the form (frames
// have no scale: twips).
const gfx::Canvas* UnitCanvas(const Control& c) {
    if (Control* container = c.Container(); container) return dynamic_cast<const gfx::Canvas*>(container);
    return &c.OwnerForm();
}

} // namespace

// With origin 100 and perPx -0.5, 300 twips are 20 pixels: position 90, or extent 10. An extent
// ignores the origin and the direction of the scale.
double Control::ToContainerUnits(double twips, bool vertical, bool size) const {
    Units u = UnitsOf(UnitCanvas(*this), vertical);
    if (size) return std::abs(twips / 15.0 * u.perPx);
    return u.origin + twips / 15.0 * u.perPx;
}

// The inverse of ToContainerUnits: position 90 on that scale gives (90 - 100) / -0.5 = 20 pixels,
// or 300 twips.
double Control::FromContainerUnits(double units, bool vertical, bool size) const {
    Units u = UnitsOf(UnitCanvas(*this), vertical);
    if (size) return std::abs(units / u.perPx) * 15.0;
    return (units - u.origin) / u.perPx * 15.0;
}

// Adds up the offsets of the whole container chain, rounding at each level. A bordered picture box
// at 300 twips in a frame at 150 twips gives 20 + 2 + 10 = 32 pixels.
void Control::ClientOriginPx(int& x, int& y) const {
    x = static_cast<int>(std::lround(c_.left / 15.0)) + ClientInsetPx();
    y = static_cast<int>(std::lround(c_.top / 15.0)) + ClientInsetPx();
    if (c_.container) {
        int cx = 0, cy = 0;
        c_.container->ClientOriginPx(cx, cy);
        x += cx;
        y += cy;
    }
}

double Control::Left() const {
    Touch();
    return ToContainerUnits(c_.left, false, false);
}
void Control::SetLeft(double v) {
    Touch();
    // An empty optional keeps the stored value, so only the left edge changes. Negative positions
    // are allowed.
    SetBoundsTwips(FromContainerUnits(v, false, false), {}, {}, {});
}
double Control::Top() const {
    Touch();
    return ToContainerUnits(c_.top, true, false);
}
void Control::SetTop(double v) {
    Touch();
    SetBoundsTwips({}, FromContainerUnits(v, true, false), {}, {});
}
double Control::Width() const {
    Touch();
    return ToContainerUnits(c_.width, false, true);
}
void Control::SetWidth(double v) {
    Touch();
    // Checked before the conversion, which takes the absolute value and would hide the sign.
    if (v < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    SetBoundsTwips({}, {}, FromContainerUnits(v, false, true), {});
}
double Control::Height() const {
    Touch();
    return ToContainerUnits(c_.height, true, true);
}
void Control::SetHeight(double v) {
    Touch();
    if (v < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    SetBoundsTwips({}, {}, {}, FromContainerUnits(v, true, true));
}

void Control::Move(double left, std::optional<double> top, std::optional<double> width,
                   std::optional<double> height) {
    Touch();
    // Both extents are checked before anything is stored, so a rejected call leaves the geometry
    // untouched. The single SetBoundsTwips call below then announces the whole move once.
    if ((width && *width < 0) || (height && *height < 0)) vb::Raise(vb::ErrInvalidPropertyValue);
    std::optional<double> t, w, h;
    if (top) t = FromContainerUnits(*top, true, false);
    if (width) w = FromContainerUnits(*width, false, true);
    if (height) h = FromContainerUnits(*height, true, true);
    SetBoundsTwips(FromContainerUnits(left, false, false), t, w, h);
}

void Control::SetBoundsTwips(std::optional<double> left, std::optional<double> top,
                             std::optional<double> width, std::optional<double> height) {
    Props before = c_;
    if (left) c_.left = *left;
    if (top) c_.top = *top;
    if (width) c_.width = *width;
    // The kind may adjust the height, so the comparison below uses the stored result and not the
    // request.
    if (height) c_.height = FitHeightTwips(*height);
    bool sized = before.width != c_.width || before.height != c_.height;
    bool moved = before.left != c_.left || before.top != c_.top;
    // Runs before the notice, so the observer finds a picture box's surface already resized. A
    // Resize handler raised from here may set the bounds again, which re-enters this method.
    if (sized) SizeChanged();
    if (sized || moved) Changed(Prop::Geometry);
}

// Passes through FitHeightTwips again; nothing is announced if the fitted height comes out the
// same.
void Control::RefitHeight(double requestedTwips) { SetBoundsTwips({}, {}, {}, requestedTwips); }

bool Control::Visible() const {
    Touch();
    return c_.visible;
}

void Control::SetVisible(bool on) {
    Touch();
    if (c_.visible == on) return;
    // Stored before the runtime is told, so ControlBack and ControlGone see the new state. Held
    // controls keep their own flag; ShownAndEnabled takes the container's into account.
    c_.visible = on;
    if (on)
        detail::ControlBack(*this);
    else
        detail::ControlGone(*this, false); // a hidden control loses focus and capture
    Changed(Prop::Visible);
}

bool Control::ShowHint() const {
    Touch();
    return c_.showHint;
}

void Control::SetShowHint(bool on) {
    Touch();
    c_.showHint = on;
    Changed(Prop::ToolTip);
}

// SetVisible without Touch, so it can be used while the form is being designed. The notice still
// depends on the form being announced.
void Control::SetShownQuiet(bool on) {
    if (c_.visible == on) return;
    c_.visible = on;
    if (on)
        detail::ControlBack(*this);
    else
        detail::ControlGone(*this, false);
    Changed(Prop::Visible);
}

bool Control::Enabled() const {
    Touch();
    return c_.enabled;
}

void Control::SetEnabled(bool on) {
    Touch();
    if (c_.enabled == on) return;
    c_.enabled = on;
    // Disabling takes the same route as hiding: the control gives up focus and capture.
    if (on)
        detail::ControlBack(*this);
    else
        detail::ControlGone(*this, false);
    Changed(Prop::Enabled);
}

int Control::MousePointer() const {
    Touch();
    return c_.mousePointer;
}
void Control::SetMousePointer(int pointer) {
    Touch();
    if ((pointer < 0 || pointer > 15) && pointer != vbCustom) vb::Raise(vb::ErrInvalidPropertyValue);
    c_.mousePointer = pointer;
    Changed(Prop::MousePointer);
}
const std::string& Control::ToolTipText() const {
    Touch();
    return c_.toolTip;
}
void Control::SetToolTipText(std::string text) {
    Touch();
    c_.toolTip = std::move(text);
    Changed(Prop::ToolTip);
}
int Control::TabIndex() const {
    Touch();
    return c_.tabIndex;
}
void Control::SetTabIndex(int index) {
    Touch();
    if (index < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    c_.tabIndex = index;
}
bool Control::TabStop() const {
    Touch();
    return c_.tabStop;
}
void Control::SetTabStop(bool on) {
    Touch();
    c_.tabStop = on;
}
bool Control::CausesValidation() const {
    Touch();
    return c_.causesValidation;
}
void Control::SetCausesValidation(bool on) {
    Touch();
    c_.causesValidation = on;
}
int Control::DragMode() const {
    Touch();
    return c_.dragMode;
}
void Control::SetDragMode(int mode) {
    Touch();
    if (mode != vbManual && mode != vbAutomatic) vb::Raise(vb::ErrInvalidPropertyValue);
    c_.dragMode = mode;
}

// Does not load the form, so unit conversion and other internal code can call it at any stage.
Control* Control::Container() const { return c_.container; }

void Control::SetContainer(Control& container) {
    Touch();
    if (&container.OwnerForm() != &OwnerForm() || !container.IsContainer()) vb::Raise(vb::ErrInvalidPropertyValue);
    // Walks up from the new container. A cycle would make ClientOriginPx recurse without end and
    // ShownAndEnabled loop forever.
    for (Control* c = &container; c; c = c->c_.container)
        if (c == this) vb::Raise(vb::ErrInvalidPropertyValue); // not inside itself
    // The stored twips are kept and now count from the new container's client origin, so the
    // control moves on screen with its parent.
    c_.container = &container;
    Changed(Prop::Container);
}

void Control::SetContainerToForm() {
    Touch();
    c_.container = nullptr;
    Changed(Prop::Container);
}

// An enabled button in a disabled frame gives false. The form's own state is not part of this;
// SetFocus checks it separately.
bool Control::ShownAndEnabled() const {
    for (const Control* c = this; c; c = c->c_.container)
        if (!c->c_.visible || !c->c_.enabled) return false;
    return true;
}

void Control::SetFocus() {
    Touch();
    Form& f = OwnerForm();
    if (!f.IsShown() || !f.Enabled() || !CanFocus() || !ShownAndEnabled())
        vb::Raise(vb::ErrInvalidCall, "", "Invalid procedure call or argument");
    // The owning form is made active before the focus moves within it.
    if (detail::ActiveForm() != &f) detail::Activate(f);
    detail::MoveFocus(f, this);
}

namespace {
// Shared by the controls of all forms. Controls that were never reordered stay at 0, between the
// two ranges: two calls to the front and one to the back give 1, 2 and -1.
int nextFront = 1, nextBack = -1;
}

void Control::ZOrder(int position) {
    Touch();
    // Any position other than vbSendToBack brings the control to the front.
    c_.z = position == vbSendToBack ? nextBack-- : nextFront++;
    Changed(Prop::ZOrder);
}

void Control::Refresh() { Touch(); }

void Control::Drag(int action) {
    Touch();
    switch (action) {
    case vbBeginDrag: detail::BeginDrag(*this); break;
    case vbEndDrag:
        // Ending or cancelling is ignored unless this control is the one being dragged.
        if (detail::DragSource() == this) detail::EndDrag(true);
        break;
    case vbDragCancel:
        if (detail::DragSource() == this) detail::EndDrag(false);
        break;
    default: vb::Raise(vb::ErrInvalidCall);
    }
}

std::int64_t Control::hWnd() const {
    // The handle is assigned when the form loads, so loading has to come first.
    Touch();
    return hwnd_;
}

// Each slot refers to the array's slot and tests it when the event is raised. Handlers may
// therefore be assigned to the array after wiring, but the events object must outlive the
// elements' use of it. OnExit has no array counterpart and is not forwarded.
void Control::WireArray(ArrayEvents& e, int i) {
    ForwardIndexed(Click, e.Click, i);
    ForwardIndexed(DblClick, e.DblClick, i);
    ForwardIndexed(MouseDown, e.MouseDown, i);
    ForwardIndexed(MouseMove, e.MouseMove, i);
    ForwardIndexed(MouseUp, e.MouseUp, i);
    ForwardIndexed(KeyDown, e.KeyDown, i);
    ForwardIndexed(KeyUp, e.KeyUp, i);
    ForwardIndexed(KeyPress, e.KeyPress, i);
    ForwardIndexed(GotFocus, e.GotFocus, i);
    ForwardIndexed(LostFocus, e.LostFocus, i);
    ForwardIndexed(DragDrop, e.DragDrop, i);
    ForwardIndexed(DragOver, e.DragOver, i);
    ForwardIndexed(Validate, e.Validate, i);
}

void Control::Reset() {
    Component::Reset();
    // Also clears the container, stacking position and visibility. The window handle is kept
    // outside Props and survives.
    c_ = Props{};
    // Called unconditionally, unlike in SetBoundsTwips, so a derived surface matches the default
    // size even on first construction.
    SizeChanged();
}

void Control::CopyFrom(const Component& lowest) {
    Component::CopyFrom(lowest);
    // The cast is unchecked: the source must be of the same kind, as elements of one array are.
    const auto& from = static_cast<const Control&>(lowest);
    c_ = from.c_;
    SizeChanged();
}

// Each load gives a windowed control a new handle; windowless kinds keep 0.
void Control::OnFormLoaded() { hwnd_ = IsWindowed() ? detail::NextHandle() : 0; }

void Control::OnFormUnloading() {
    // Releases what the runtime holds on this control while its handle is still set.
    detail::ControlGone(*this);
    hwnd_ = 0;
}

// ---- Styled -----------------------------------------------------------------------------------

Styled::Styled(Form& owner, std::string name) : Control(owner, std::move(name)) {}
Styled::Styled(const ElementKey& key) : Control(key) {}

std::int32_t Styled::BackColor() const {
    Touch();
    return s_.back;
}
void Styled::SetBackColor(std::int32_t color) {
    Touch();
    s_.back = color;
    Changed(Prop::BackColor);
}
std::int32_t Styled::ForeColor() const {
    Touch();
    return s_.fore;
}
void Styled::SetForeColor(std::int32_t color) {
    Touch();
    s_.fore = color;
    Changed(Prop::ForeColor);
}
const std::string& Styled::FontName() const {
    Touch();
    return s_.font.name;
}
void Styled::SetFontName(std::string name) {
    Touch();
    s_.font.name = std::move(name);
    // The notice goes out before MetricsChanged, so any size change the kind makes in response is
    // announced after the font.
    Changed(Prop::Font);
    MetricsChanged();
}
double Styled::FontSize() const {
    Touch();
    return s_.font.size;
}
void Styled::SetFontSize(double points) {
    Touch();
    // Written as a negated range so that NaN, which fails every comparison, is rejected along with
    // 0 and 2048.
    if (!(points > 0 && points < 2048)) vb::Raise(vb::ErrInvalidPropertyValue);
    s_.font.size = points;
    Changed(Prop::Font);
    MetricsChanged();
}
bool Styled::FontBold() const {
    Touch();
    return s_.font.bold;
}
void Styled::SetFontBold(bool on) {
    Touch();
    s_.font.bold = on;
    Changed(Prop::Font);
    MetricsChanged();
}
bool Styled::FontItalic() const {
    Touch();
    return s_.font.italic;
}
void Styled::SetFontItalic(bool on) {
    Touch();
    s_.font.italic = on;
    Changed(Prop::Font);
    MetricsChanged();
}
bool Styled::FontUnderline() const {
    Touch();
    return s_.font.underline;
}
void Styled::SetFontUnderline(bool on) {
    Touch();
    s_.font.underline = on;
    Changed(Prop::Font);
    MetricsChanged();
}
bool Styled::FontStrikethru() const {
    Touch();
    return s_.font.strikethrough;
}
void Styled::SetFontStrikethru(bool on) {
    Touch();
    s_.font.strikethrough = on;
    Changed(Prop::Font);
    MetricsChanged();
}
const gfx::FontSpec& Styled::Font() const {
    Touch();
    return s_.font;
}
void Styled::SetFont(const gfx::FontSpec& font) {
    Touch();
    if (!(font.size > 0 && font.size < 2048)) vb::Raise(vb::ErrInvalidPropertyValue);
    // Replaces all font attributes at once, with one notice instead of one per attribute.
    s_.font = font;
    Changed(Prop::Font);
    MetricsChanged();
}
int Styled::Appearance() const {
    Touch();
    return s_.appearance;
}
void Styled::SetAppearance(int appearance) {
    Touch();
    if (appearance != 0 && appearance != 1) vb::Raise(vb::ErrInvalidPropertyValue);
    s_.appearance = appearance;
    Changed(Prop::Style);
    MetricsChanged();
}

void Styled::Reset() {
    // SizeChanged runs inside this call, while the previous font and appearance are still in
    // place; the defaults arrive on the next line.
    Control::Reset();
    s_ = defaults_;
}

void Styled::CopyFrom(const Component& lowest) {
    Control::CopyFrom(lowest);
    // Only the live style is copied; the defaults stay those set by this control's own Reset.
    s_ = static_cast<const Styled&>(lowest).s_;
}

} // namespace rt
