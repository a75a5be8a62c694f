/*
 * Turns user gestures such as presses, moves, releases, keys, list picks and drags into events and
 * state changes of forms and controls. A typical entry point opens an InputScope on the form,
 * checks that the target accepts input, moves the focus as a press would, raises the events and
 * lets the control act. What must last between gestures (capture, held buttons, drag, pointer,
 * keys down) sits in one InputState reached through S(). Handlers can disable, hide or unload what
 * is being worked on, so acceptance is asked again after they run, and ControlGone and FormGone
 * clear the pointers to what goes away.
 */
#include "platform/forms/Input.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/FileLists.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Internal.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TrackBar.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace rt {
namespace {

// A press while it moves the focus: its LostFocus, Deactivate, Activate or GotFocus code may let
// events in (DoEvents), and the release of this very press may come then, before the press is
// recorded. That release is held and follows the press's MouseDown, so the click still counts.
struct FocusingPress {
    Object* target = nullptr; // nullptr once the pressed object is gone
    int button = 0;
    bool holding = false;     // the focus is being moved now
    bool released = false;    // a release came meanwhile, with its shift state and place:
    int shift = 0;
    float x = 0, y = 0;
    FocusingPress* outer = nullptr; // a press under way further out (nested DoEvents)
};

// The pointers here own nothing. A new pointer field needs a matching line in both ControlGone and
// FormGone, or it would outlast the object it names.
struct InputState {
    Object* capture = nullptr; // receives moves and the release while buttons are held
    // A bit mask of button values: left (1) and right (2) together give 3.
    int held = 0;
    Control* dragSource = nullptr;
    Object* dragOver = nullptr;
    Object* pointer = nullptr; // what the pointer was last over, and where (its scale)
    float pointerX = 0, pointerY = 0;
    Control* spaceDown = nullptr; // a button pressed with the space bar
    std::unordered_map<int, Form*> keysDown; // keys whose KeyDown a form heard, until their KeyUp
    // Holds the character code to drop, or -1 when the next KeyPress is to be delivered.
    int swallowPress = -1;        // KeyPress a KeyDown already handled (Enter, Escape)
    bool afterDblClick = false;   // the release after a double click raises no Click
    FocusingPress* press = nullptr; // the innermost press under way
    std::function<void(const WheelEvent&)> wheel;
    std::function<void(const MouseButtonEvent&)> buttonHook;
};

// Allocated once and never freed, so the state stays usable while other static objects are
// destroyed at exit.
InputState& S() {
    static auto* s = new InputState;
    return *s;
}

using detail::Access;

bool Live(const Form& f) { return Access::Live(f); }

// Does nothing for an empty slot or a quiet component. Arguments are forwarded as they come, so a
// handler whose signature takes a reference can change the caller's key code, which KeyDown and
// KeyPress test for 0 afterwards.
template <class Slot, class... A>
void Raise(const Component& c, const Slot& slot, A&&... args) {
    if (slot && !Access::Quiet(c)) slot(std::forward<A>(args)...);
}

// Liveness is tested first, so a form that is gone is not asked anything further.
bool FormAccepts(Form& f) {
    return Live(f) && f.IsShown() && f.Enabled() && detail::ReachableByInput(f);
}

// A control needs its form to accept input as well as being shown and enabled itself. An object
// that is neither a form nor a control is refused.
bool Accepts(Object& o) {
    if (auto* f = dynamic_cast<Form*>(&o)) return FormAccepts(*f);
    if (auto* c = dynamic_cast<Control*>(&o)) return FormAccepts(c->OwnerForm()) && c->ShownAndEnabled();
    return false;
}

// The walk starts at x itself, so a control counts as within itself. This is what lets one call on
// a container cover its nested children.
bool Within(const Control* x, const Control* c) {
    for (; x; x = x->Container())
        if (x == c) return true;
    return false;
}

// A null pointer or a form gives false, since neither converts to a control.
bool ObjectWithin(const Object* x, const Control& c) {
    auto* xc = dynamic_cast<const Control*>(x);
    return xc && Within(xc, &c);
}

// ---- coordinates ------------------------------------------------------------------------------

// Pixels of the object's client area <-> its scale.
float FromPx(Object& o, double px, bool vertical) {
    // An object with its own drawing surface has its own scale; any other control is measured in
    // its container's units. There one pixel is 15 twips, so pixel 4 is 60 in a container that
    // measures in twips.
    if (auto* cv = dynamic_cast<gfx::Canvas*>(&o))
        return static_cast<float>(vertical ? cv->FromPixelY(px) : cv->FromPixelX(px));
    auto& c = static_cast<Control&>(o);
    double upp = c.ToContainerUnits(15, vertical, true);
    return static_cast<float>(px * upp);
}

double ToPx(Object& o, double v, bool vertical) {
    if (auto* cv = dynamic_cast<gfx::Canvas*>(&o)) {
        // The scale is sampled at pixels 0 and 1 and taken as linear. If those read 100 and 115, a
        // value of 130 is pixel 2. A scale with no extent gives 0 instead of dividing by zero.
        double o0 = vertical ? cv->FromPixelY(0) : cv->FromPixelX(0);
        double o1 = vertical ? cv->FromPixelY(1) : cv->FromPixelX(1);
        return o1 == o0 ? 0 : (v - o0) / (o1 - o0);
    }
    auto& c = static_cast<Control&>(o);
    double upp = c.ToContainerUnits(15, vertical, true);
    return upp == 0 ? 0 : v / upp;
}

// A canvas reports its drawing area in pixels, while other controls use their outer bounds at 15
// twips to the pixel.
void SizePx(Object& o, double& w, double& h) {
    if (auto* cv = dynamic_cast<gfx::Canvas*>(&o)) {
        w = cv->PixelWidth();
        h = cv->PixelHeight();
        return;
    }
    auto b = static_cast<Control&>(o).BoundsTwips();
    w = b.width / 15.0;
    h = b.height / 15.0;
}

// The object's client origin in screen pixels.
void OriginPx(Object& o, double& x, double& y) {
    // The side border is half of what the window is wider than its client area, and what remains
    // of the height lies above the client area. An outer size of 320 by 240 pixels with a client
    // area of 312 by 210 gives a border of 4 and a top offset of 240 - 210 - 4 = 26.
    Form& f = o.OwnerForm();
    double border = (std::round(f.Width() / 15.0) - f.ClientWidthPx()) / 2;
    x = f.Left() / 15.0 + border;
    y = f.Top() / 15.0 + std::round(f.Height() / 15.0) - f.ClientHeightPx() - border;
    if (auto* c = dynamic_cast<Control*>(&o)) {
        int cx = 0, cy = 0;
        c->ClientOriginPx(cx, cy);
        x += cx;
        y += cy;
    }
}

// (x, y) in `from`'s scale expressed in `to`'s scale.
void Convert(Object& from, float x, float y, Object& to, float& tx, float& ty) {
    // Goes through screen pixels, as the two scales may share neither unit nor origin. Pixel 5 of
    // an object at screen x 100 is pixel 25 of one at 80.
    double fx = 0, fy = 0, ox = 0, oy = 0;
    OriginPx(from, fx, fy);
    OriginPx(to, ox, oy);
    tx = FromPx(to, ToPx(from, x, false) + fx - ox, false);
    ty = FromPx(to, ToPx(from, y, true) + fy - oy, true);
}

// The right and bottom edges are outside: a width of 20 pixels takes in 0 up to, but not
// including, 20.
bool InsidePx(Object& o, float x, float y) {
    double w = 0, h = 0;
    SizePx(o, w, h);
    double px = ToPx(o, x, false), py = ToPx(o, y, true);
    return px >= 0 && py >= 0 && px < w && py < h;
}

// (x, y) in the object's scale as a screen pixel.
void ScreenPx(Object& o, float x, float y, int& sx, int& sy) {
    double ox = 0, oy = 0;
    OriginPx(o, ox, oy);
    // Floor after adding one half rounds the same way on both sides of zero, so windows left of or
    // above the screen origin do not shift: -0.5 becomes 0.
    sx = static_cast<int>(std::floor(ox + ToPx(o, x, false) + 0.5));
    sy = static_cast<int>(std::floor(oy + ToPx(o, y, true) + 0.5));
}

// The window handle input on `o` arrives at: a windowless control's is its form's.
std::int64_t WindowOf(Object& o, Control*& control) {
    // Also fills in the caller's control pointer, which ends up null when the input is on a form.
    control = dynamic_cast<Control*>(&o);
    return control && control->IsWindowed() ? control->hWnd() : o.OwnerForm().hWnd();
}

void ButtonHook(Object& o, int button, bool down, float x, float y) {
    if (!S().buttonHook) return;
    MouseButtonEvent e;
    e.form = &o.OwnerForm();
    e.hWnd = WindowOf(o, e.control);
    e.button = button;
    e.down = down;
    ScreenPx(o, x, y, e.screenX, e.screenY);
    // The copy also keeps the callable alive while it runs.
    auto hook = S().buttonHook; // the hook may replace itself
    hook(e);
}

// ---- raising the events of forms and controls ------------------------------------------------

void FireMouse(Object& o, int which, int button, int shift, float x, float y) {
    // `which` is 0 for down, 1 for move and 2 for up. Forms are called through their handler
    // methods, controls through Raise, which skips quiet ones.
    if (auto* f = dynamic_cast<Form*>(&o)) {
        if (which == 0) f->Form_MouseDown(button, shift, x, y);
        if (which == 1) f->Form_MouseMove(button, shift, x, y);
        if (which == 2) f->Form_MouseUp(button, shift, x, y);
    } else if (auto* c = dynamic_cast<Control*>(&o)) {
        if (which == 0) Raise(*c, c->MouseDown, button, shift, x, y);
        if (which == 1) Raise(*c, c->MouseMove, button, shift, x, y);
        if (which == 2) Raise(*c, c->MouseUp, button, shift, x, y);
    }
}

void FireClick(Object& o) {
    if (auto* f = dynamic_cast<Form*>(&o))
        f->Form_Click();
    else if (auto* c = dynamic_cast<Control*>(&o))
        Raise(*c, c->Click);
}

void FireDblClick(Object& o) {
    if (auto* f = dynamic_cast<Form*>(&o))
        f->Form_DblClick();
    else if (auto* c = dynamic_cast<Control*>(&o))
        Raise(*c, c->DblClick);
}

void FireDragOver(Object& o, Control& source, float x, float y, int state) {
    if (auto* f = dynamic_cast<Form*>(&o))
        f->Form_DragOver(source, x, y, state);
    else if (auto* c = dynamic_cast<Control*>(&o))
        Raise(*c, c->DragOver, source, x, y, state);
}

void FireDragDrop(Object& o, Control& source, float x, float y) {
    if (auto* f = dynamic_cast<Form*>(&o))
        f->Form_DragDrop(source, x, y);
    else if (auto* c = dynamic_cast<Control*>(&o))
        Raise(*c, c->DragDrop, source, x, y);
}

// Activates the form and gives the control the focus as a press on it does. False when
// Validate of the control losing the focus refused.
bool PressFocus(Object& target) {
    // Activation runs form code that may unload the form, hence the Live test before the focus is
    // touched; that case also returns false. A control that cannot take the focus leaves it where
    // it is and still counts as success.
    Form& f = target.OwnerForm();
    if (detail::ActiveForm() != &f) detail::Activate(f);
    if (!Live(f)) return false;
    auto* c = dynamic_cast<Control*>(&target);
    if (c && c->CanFocus()) return detail::MoveFocus(f, c);
    return true;
}

// The coordinates are in the scale of `o`. EndDrag later drops at this place and Wheel reports it.
void SetPointer(Object& o, float x, float y) {
    auto& s = S();
    s.pointer = &o;
    s.pointerX = x;
    s.pointerY = y;
}

// Where the mouse event for `target` at (x, y) goes: the capturing object (converted).
Object& Route(Object& target, float x, float y, float& rx, float& ry) {
    auto& s = S();
    rx = x;
    ry = y;
    if (s.capture && s.capture != &target) {
        Convert(target, x, y, *s.capture, rx, ry);
        return *s.capture;
    }
    return target;
}

void CentreOf(Object& o, float& x, float& y) {
    double w = 0, h = 0;
    SizePx(o, w, h);
    // Rounded down to a whole pixel: 25 pixels wide gives 12.
    x = FromPx(o, std::floor(w / 2), false);
    y = FromPx(o, std::floor(h / 2), true);
}

} // namespace

void SetWheelHandler(std::function<void(const WheelEvent&)> handler) { S().wheel = std::move(handler); }
void SetMouseButtonHook(std::function<void(const MouseButtonEvent&)> hook) { S().buttonHook = std::move(hook); }

namespace detail {

Control* DragSource() { return S().dragSource; }

// With no object recorded under the drag, the first DragOver reports vbEnter.
void BeginDrag(Control& source) {
    auto& s = S();
    s.dragSource = &source;
    s.dragOver = nullptr;
    if (auto* o = CurrentObserver()) o->DragChanged(&source);
}

// All drag state is cleared before the drop handler runs, so that code finds no drag in progress
// and may begin a new one. The drop goes to the object last recorded by SetPointer, if it still
// accepts input; with `drop` false nothing is dropped.
void EndDrag(bool drop) {
    auto& s = S();
    Control* source = s.dragSource;
    if (!source) return;
    s.dragSource = nullptr;
    s.dragOver = nullptr;
    s.capture = nullptr;
    s.held = 0;
    if (auto* o = CurrentObserver()) o->DragChanged(nullptr);
    if (drop && s.pointer && Accepts(*s.pointer)) FireDragDrop(*s.pointer, *source, s.pointerX, s.pointerY);
}

// Clears what the input state holds on the control or on anything inside it. If it is gone for
// good, a focus set aside within it is forgotten too; otherwise a focus inside it is set aside for
// ControlBack to restore.
void ControlGone(Control& control, bool forGood) {
    auto& s = S();
    Form& f = control.OwnerForm();
    Control*& active = Access::Active(f);
    Control*& aside = Access::FocusAside(f);
    if (forGood && aside && Within(aside, &control)) aside = nullptr;
    if (active && Within(active, &control)) {
        // Must be saved before `active` is cleared, since both are references into the form.
        if (!forGood) aside = active;
        active = nullptr;
        if (Access::Announced(f)) Notify(f, Prop::Focus);
    }
    // The buttons belong to the capture, so both go together; otherwise a later move would report
    // buttons that nothing has captured.
    if (ObjectWithin(s.capture, control)) {
        s.capture = nullptr;
        s.held = 0;
    }
    if (s.dragSource && Within(s.dragSource, &control)) {
        s.dragSource = nullptr;
        s.dragOver = nullptr;
        if (auto* o = CurrentObserver()) o->DragChanged(nullptr);
    }
    if (ObjectWithin(s.dragOver, control)) s.dragOver = nullptr;
    if (ObjectWithin(s.pointer, control)) s.pointer = nullptr;
    if (s.spaceDown && Within(s.spaceDown, &control)) s.spaceDown = nullptr;
    // Presses can nest, so the whole chain is searched. A null target tells the waiting MouseDown
    // that its object is gone.
    for (FocusingPress* p = s.press; p; p = p->outer)
        if (ObjectWithin(p->target, control)) p->target = nullptr;
}

// Gives back the focus that ControlGone set aside, once the control holding it is usable again. It
// sets the active control directly instead of going through MoveFocus.
void ControlBack(Control& control) {
    Form& f = control.OwnerForm();
    Control*& aside = Access::FocusAside(f);
    if (!aside || !Within(aside, &control)) return;
    Control*& active = Access::Active(f);
    // Another control took the focus meanwhile and keeps it, so the remembered one is dropped.
    if (active) {
        aside = nullptr;
        return;
    }
    // Something else may still hide or disable it, such as an outer container; it stays set aside
    // for a later call.
    if (!aside->CanFocus() || !aside->ShownAndEnabled()) return;
    active = aside;
    aside = nullptr;
    if (Access::Announced(f)) Notify(f, Prop::Focus);
}

// Does for a whole form what ControlGone does for one control.
void FormGone(Form& form) {
    auto& s = S();
    auto on = [&](Object* o) { return o && &o->OwnerForm() == &form; };
    if (on(s.capture)) {
        s.capture = nullptr;
        s.held = 0;
    }
    if (on(s.dragSource)) {
        s.dragSource = nullptr;
        if (auto* o = CurrentObserver()) o->DragChanged(nullptr);
    }
    if (on(s.dragOver)) s.dragOver = nullptr;
    if (on(s.pointer)) s.pointer = nullptr;
    if (on(s.spaceDown)) s.spaceDown = nullptr;
    for (FocusingPress* p = s.press; p; p = p->outer)
        if (on(p->target)) p->target = nullptr;
    // Without this a later KeyUp would find a form that is no longer there.
    std::erase_if(s.keysDown, [&](const auto& k) { return k.second == &form; });
}

// The wheel handler and the button hook go too, and must be installed again afterwards.
void ResetInput() { S() = InputState{}; }

} // namespace detail

namespace input {

// ---- mouse ------------------------------------------------------------------------------------

namespace {

// The press once the focus is where it goes: a drag begins, or the button is held and MouseDown
// fires.
bool Pressed(Object& target, int button, int shift, float x, float y) {
    auto& s = S();
    auto* c = dynamic_cast<Control*>(&target);
    // An automatic drag replaces the ordinary press: no button is marked as held, nothing is
    // captured and no MouseDown is raised.
    if (c && button == vbLeftButton && Access::Props(*c).dragMode == vbAutomatic) {
        SetPointer(target, x, y);
        detail::BeginDrag(*c);
        return true;
    }
    s.held |= button;
    // The first button pressed decides the capture; a second one pressed while it is held does not
    // move it.
    if (!s.capture) s.capture = &target;
    SetPointer(target, x, y);
    FireMouse(target, 0, button, shift, x, y);
    return true;
}

} // namespace

// Runs the button hook, then the focus change, then the press itself. False means the press was
// not taken: the target refused input, the focus could not move, or focus code removed the target.
bool MouseDown(Object& target, int button, int shift, float x, float y) {
    detail::InputScope scope(target.OwnerForm());
    auto& s = S();
    if (!Accepts(target)) return false;
    ButtonHook(target, button, true, x, y);
    // The hook is outside code and may have closed or disabled the target.
    if (!Accepts(target)) return false;
    // A press during a drag ends it as a drop here instead of starting a new press.
    if (s.dragSource) return Drop(target, x, y);
    // Lives on this call's stack and is linked into the chain, so that a MouseUp arriving from
    // nested event handling can find it.
    FocusingPress press{&target, button, true};
    press.outer = s.press;
    s.press = &press;
    // Unlinks the press on each way out, including an exception; otherwise the chain would point
    // into a stack frame that has ended.
    struct Pop {
        FocusingPress& p;
        ~Pop() { S().press = p.outer; }
    } pop{press};
    // The focus code may also remove what was pressed: then nothing more is asked of it.
    const bool focused = PressFocus(target) && press.target && Accepts(target);
    // From here on a release is delivered at once and no longer held back.
    press.holding = false;
    if (!focused) return false;
    const bool pressed = Pressed(target, button, shift, x, y);
    // The held release, unless the MouseDown code removed what was pressed.
    if (press.released && press.target) MouseUp(target, button, press.shift, press.x, press.y);
    return pressed;
}

bool MouseMove(Object& target, int shift, float x, float y) {
    // The scope belongs to the form that will get the event, which is the capturing object's while
    // a button is held.
    detail::InputScope scope((S().capture ? *S().capture : target).OwnerForm());
    auto& s = S();
    if (s.dragSource) return DragOver(target, x, y);
    // With a capture the object under the pointer need not accept input, since the event does not
    // go to it.
    if (!s.capture && !Accepts(target)) return false;
    float rx = 0, ry = 0;
    Object& dest = Route(target, x, y, rx, ry);
    // Records the object really under the pointer, not the capturing one, so that a later wheel
    // event or drop finds the right place.
    SetPointer(target, x, y);
    FireMouse(dest, 1, s.held, shift, rx, ry);
    return true;
}

// Ends a press. In order: hold the release back, finish a drag, or deliver MouseUp with the click
// and pop-up menu that belong to it.
bool MouseUp(Object& target, int button, int shift, float x, float y) {
    detail::InputScope scope((S().capture ? *S().capture : target).OwnerForm());
    auto& s = S();
    // Example: pressing a button makes another control's LostFocus code call DoEvents, and the
    // release arrives there. It is only noted here; MouseDown then raises its own event and calls
    // MouseUp again with the noted place. Only the first release of the same button on the same
    // object is kept.
    if (FocusingPress* p = s.press; p && p->holding && p->target == &target && p->button == button && !p->released) {
        p->released = true;
        p->shift = shift;
        p->x = x;
        p->y = y;
        return true;
    }
    if (s.dragSource) { // releasing the button drops what is dragged (the source sees no MouseUp)
        ButtonHook(target, button, false, x, y);
        s.held &= ~button;
        if (s.held == 0) s.capture = nullptr;
        return Drop(target, x, y);
    }
    if (!s.capture && !Accepts(target)) return false;
    float rx = 0, ry = 0;
    Object& dest = Route(target, x, y, rx, ry);
    ButtonHook(dest, button, false, rx, ry);
    // Must be worked out before the button is cleared from `held`. A release without its press, or
    // one after a double click, clicks nothing.
    const bool pressed = s.capture == &dest && (s.held & button) && !s.afterDblClick;
    s.held &= ~button;
    // The capture lasts until the last button is up: with 3 held, releasing the left leaves 2 and
    // keeps it, and releasing the right then ends it.
    if (s.held == 0) {
        s.capture = nullptr;
        s.afterDblClick = false;
    }
    SetPointer(target, x, y);
    // A release over the pressed object clicks it, as its kind does.
    auto* control = dynamic_cast<Control*>(&dest);
    using RC = Control::ReleaseClick;
    RC click = RC::None;
    // Sliding off the object before letting go cancels the click. A form always clicks after its
    // MouseUp; a control chooses through ClickOnRelease.
    if (pressed && InsidePx(dest, rx, ry)) click = control ? control->ClickOnRelease(button) : RC::AfterMouseUp;
    if (click == RC::BeforeMouseUp) control->UserClick();
    // The click may have closed or disabled the object. The release was still used, hence true.
    if (!Accepts(dest)) return true;
    FireMouse(dest, 2, button, shift, rx, ry);
    if (click == RC::AfterMouseUp && Accepts(dest)) {
        if (control)
            control->UserClick();
        else
            FireClick(dest);
    }
    // A right-button release over the pressed control opens its pop-up menu.
    if (button == vbRightButton && pressed && control && InsidePx(dest, rx, ry) && Accepts(dest))
        if (Menu* menu = control->ContextMenu(); menu && menu->HasItems()) control->OwnerForm().PopupMenu(*menu);
    return true;
}

// Forgets held buttons and the capture without raising MouseUp or Click.
void NoButtonsHeld() {
    auto& s = S();
    if (s.dragSource) return; // a drag ends with its own release or cancel
    s.capture = nullptr;
    s.held = 0;
    s.afterDblClick = false;
}

// Pixels are counted from the corner of the target's client area and converted to its scale.
// MouseMovePx, MouseUpPx and DblClickPx work the same way.
bool MouseDownPx(Object& target, int button, int shift, int px, int py) {
    detail::InputScope scope(target.OwnerForm());
    return MouseDown(target, button, shift, FromPx(target, px, false), FromPx(target, py, true));
}

bool MouseMovePx(Object& target, int shift, int px, int py) {
    detail::InputScope scope(target.OwnerForm());
    return MouseMove(target, shift, FromPx(target, px, false), FromPx(target, py, true));
}

bool MouseUpPx(Object& target, int button, int shift, int px, int py) {
    detail::InputScope scope(target.OwnerForm());
    return MouseUp(target, button, shift, FromPx(target, px, false), FromPx(target, py, true));
}

// True once the press was taken, whatever becomes of the release.
bool ClickAt(Object& target, float x, float y, int button, int shift) {
    detail::InputScope scope(target.OwnerForm());
    if (!MouseDown(target, button, shift, x, y)) return false;
    MouseUp(target, button, shift, x, y);
    return true;
}

bool Click(Object& target, int button, int shift) {
    detail::InputScope scope(target.OwnerForm());
    if (!Accepts(target)) return false;
    float x = 0, y = 0;
    CentreOf(target, x, y);
    return ClickAt(target, x, y, button, shift);
}

// Stands for the second press of a double click only: the caller sends a full click before it and
// a MouseUp after it. The focus is not moved here, as that first click has done it.
bool DblClick(Object& target, int button, int shift, float x, float y) {
    detail::InputScope scope(target.OwnerForm());
    auto& s = S();
    if (!Accepts(target)) return false;
    auto* control = dynamic_cast<Control*>(&target);
    // Such a control sees two ordinary presses, so a quick second press clicks it again.
    if (control && !control->TakesDoubleClick()) return MouseDown(target, button, shift, x, y);
    s.held |= button;
    if (!s.capture) s.capture = &target;
    s.afterDblClick = true; // the release that follows clicks nothing
    SetPointer(target, x, y);
    FireDblClick(target);
    return true;
}

bool DblClickPx(Object& target, int button, int shift, int px, int py) {
    detail::InputScope scope(target.OwnerForm());
    return DblClick(target, button, shift, FromPx(target, px, false), FromPx(target, py, true));
}

// The order is a full click, DblClick, then a MouseUp that clicks nothing. If the first click's
// code made the target refuse input the rest is dropped, yet the result is true because that click
// happened.
bool DoubleClick(Object& target, int button, int shift) {
    detail::InputScope scope(target.OwnerForm());
    if (!Click(target, button, shift)) return false;
    float x = 0, y = 0;
    CentreOf(target, x, y);
    if (!DblClick(target, button, shift, x, y)) return true;
    MouseUp(target, button, shift, x, y);
    return true;
}

// Leaves the focus alone, and returns true even when no wheel handler is installed.
bool Wheel(Object& target, int delta, int shift) {
    detail::InputScope scope(target.OwnerForm());
    if (!Accepts(target)) return false;
    WheelEvent e;
    e.form = &target.OwnerForm();
    e.hWnd = WindowOf(target, e.control);
    e.delta = delta;
    e.shift = shift;
    e.button = S().held;
    CentreOf(target, e.x, e.y);
    // The last known pointer place is used only if it was on this same object; otherwise the
    // centre stands in.
    if (S().pointer == &target) {
        e.x = S().pointerX;
        e.y = S().pointerY;
    }
    ScreenPx(target, e.x, e.y, e.screenX, e.screenY);
    if (S().wheel) S().wheel(e);
    return true;
}

// ---- lists ------------------------------------------------------------------------------------

namespace {
// A point on item `index` of a list (13-pixel rows from the top item).
void ItemPoint(Control& list, int index, int top, float& x, float& y) {
    // The point is 4 pixels in and about mid-row: item 5 with item 3 on top gives y = 2 * 13 + 6 =
    // 32.
    x = FromPx(list, 4, false);
    y = FromPx(list, (index - top) * 13 + 6, true);
}
} // namespace

// Raises the mouse events directly, with no capture, and lets the list select in between. If
// MouseDown code makes the list unusable, the selection is skipped and the result is still true.
bool ClickItem(ListBox& list, int index, int shift) {
    detail::InputScope scope(list.OwnerForm());
    if (!Accepts(list) || index < 0 || index >= list.ListCount()) return false;
    if (!PressFocus(list) || !Accepts(list)) return false;
    float x = 0, y = 0;
    ItemPoint(list, index, list.TopIndex(), x, y);
    Raise(list, list.MouseDown, vbLeftButton, shift, x, y);
    if (!Accepts(list)) return true;
    list.UserClickItem(index, shift);
    if (Accepts(list)) Raise(list, list.MouseUp, vbLeftButton, shift, x, y);
    return true;
}

bool DoubleClickItem(ListBox& list, int index) {
    detail::InputScope scope(list.OwnerForm());
    if (!ClickItem(list, index)) return false;
    if (Accepts(list)) Raise(list, list.DblClick);
    return true;
}

// Moves the focus and ticks the item without raising mouse events here; lists of another style are
// refused.
bool CheckItem(ListBox& list, int index) {
    detail::InputScope scope(list.OwnerForm());
    if (!Accepts(list) || list.Style() != vbListBoxCheckbox || index < 0 || index >= list.ListCount()) return false;
    if (!PressFocus(list) || !Accepts(list)) return false;
    list.UserCheckItem(index);
    return true;
}

bool SelectItem(ComboBox& combo, int index) {
    detail::InputScope scope(combo.OwnerForm());
    if (!Accepts(combo) || index < 0 || index >= combo.ListCount()) return false;
    if (!PressFocus(combo) || !Accepts(combo)) return false;
    // The whole gesture opens the list first unless it is open already.
    combo.UserOpenList();
    if (!Accepts(combo)) return true;
    // Closed before the choice is made, so code that runs on the selection finds the list closed.
    combo.UserCloseList();
    combo.UserSelectItem(index);
    return true;
}

bool OpenList(ComboBox& combo) {
    detail::InputScope scope(combo.OwnerForm());
    // A simple combo box shows its list permanently, so there is nothing to open.
    if (!Accepts(combo) || combo.Style() == vbComboSimple) return false;
    if (!PressFocus(combo) || !Accepts(combo)) return false;
    combo.UserOpenList();
    return true;
}

// Needs only an open list, not a form that accepts input, so a list can be closed even after its
// form was disabled.
bool CloseList(ComboBox& combo) {
    detail::InputScope scope(combo.OwnerForm());
    if (!combo.ListOpen()) return false;
    combo.UserCloseList();
    return true;
}

// The index is not checked here but handed on to UserOpen as it is.
bool OpenFolder(DirListBox& dirs, int index) {
    detail::InputScope scope(dirs.OwnerForm());
    if (!Accepts(dirs)) return false;
    if (!PressFocus(dirs) || !Accepts(dirs)) return false;
    dirs.UserOpen(index);
    return true;
}

bool ClickItem(FileListBox& files, int index) {
    detail::InputScope scope(files.OwnerForm());
    if (!Accepts(files) || index < 0 || index >= files.ListCount()) return false;
    if (!PressFocus(files) || !Accepts(files)) return false;
    // Clicking the selected file changes no index, so Click is raised directly.
    if (files.ListIndex() == index)
        Raise(files, files.Click);
    else
        files.SetListIndex(index);
    return true;
}

bool DoubleClickItem(FileListBox& files, int index) {
    detail::InputScope scope(files.OwnerForm());
    if (!ClickItem(files, index)) return false;
    if (Accepts(files)) Raise(files, files.DblClick);
    return true;
}

bool ClickCell(FlexGrid& grid, int row, int col) {
    detail::InputScope scope(grid.OwnerForm());
    if (!Accepts(grid) || row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return false;
    if (!PressFocus(grid) || !Accepts(grid)) return false;
    grid.UserClickCell(row, col);
    return true;
}

// ---- keyboard ---------------------------------------------------------------------------------

namespace {

// The shift state must match exactly: Ctrl+Shift+S does not choose an item set to Ctrl+S. The
// first match in component order wins.
Menu* ShortcutMenu(Form& f, int keyCode, int shift) {
    for (Component* c : f.Components())
        if (auto* m = dynamic_cast<Menu*>(c); m && m->ShortcutKey() == keyCode && m->ShortcutShift() == shift) return m;
    return nullptr;
}

// Returns the first matching button that is shown and enabled, so a disabled default button is
// passed over.
CommandButton* FindButton(Form& f, bool cancel) {
    for (Component* c : f.Components()) {
        auto* b = dynamic_cast<CommandButton*>(c);
        if (b && (cancel ? b->Cancel() : b->Default()) && b->ShownAndEnabled()) return b;
    }
    return nullptr;
}

// The form's own keys and the focused control's after KeyDown. True when the key was used
// up (no KeyPress follows).
bool DefaultKeyDown(Form& f, Control* c, int code, int shift) {
    switch (code) {
    case vbKeyTab:
        // Reached when KeyDown left Tab to the form. The key is used up even if there is nowhere
        // to go.
        if (Control* next = detail::NextFocusable(f, c, (shift & vbShiftMask) != 0)) detail::MoveFocus(f, next);
        return true;
    case vbKeyReturn:
        // Such a control gets Enter itself, through UserKeyDown below, and the default button is
        // not clicked.
        if (c && c->TakesEnter()) break;
        // Enter and Escape click the default and cancel buttons; the focus stays.
        if (CommandButton* b = FindButton(f, false)) {
            b->UserClick();
            return true;
        }
        return false;
    case vbKeyEscape:
        // The control has first claim on Escape; the cancel button is clicked only if it declines.
        if (c && c->UserEscape()) return true;
        if (CommandButton* b = FindButton(f, true)) {
            b->UserClick();
            return true;
        }
        return false;
    case vbKeySpace:
        if (c && c->ClicksOnSpace()) {
            S().spaceDown = c; // clicks when the key comes up
            // Using up the key also keeps the space character from arriving as a KeyPress.
            return true;
        }
        break;
    default: break;
    }
    if (!c) return false;
    c->UserKeyDown(code, shift);
    // A text control that takes Enter still needs the KeyPress that follows; for others the key
    // ends here.
    return code == vbKeyReturn && c->TakesEnter() && !c->TakesText();
}

// An active control that is hidden or disabled counts as no focus, so its keys fall to the form.
Control* FocusedControl(Form& f) {
    Control* c = Access::Active(f);
    return c && c->ShownAndEnabled() ? c : nullptr;
}

} // namespace

bool KeyDownIsRepeat() { return detail::KeyRepeatDelivered(); }

// A key passes through menu shortcuts, Tab, the previewing form, the focused control and finally
// DefaultKeyDown. A step that uses it up also marks the matching KeyPress to be dropped.
bool KeyDown(Form& form, int keyCode, int shift, bool repeat) {
    detail::InputScope scope(form.OwnerForm(), repeat);
    auto& s = S();
    if (!FormAccepts(form)) return false;
    // Recorded before activation and the handlers, since the matching KeyUp may arrive while their
    // code runs.
    s.keysDown[keyCode] = &form;
    if (detail::ActiveForm() != &form) detail::Activate(form);
    s.swallowPress = -1;
    if (Menu* m = ShortcutMenu(form, keyCode, shift)) {
        ChooseMenu(*m);
        // Set after the menu's code has run, because keys handled during it reset this field. The
        // key is used up even when ChooseMenu refuses the item.
        s.swallowPress = KeyAsciiFor(keyCode, shift);
        return true;
    }
    // Tab moves the focus before anyone sees the key, as the window system's dialog keys do;
    // only when no other control can take the focus does it reach KeyDown.
    if (keyCode == vbKeyTab && (shift & (vbCtrlMask | vbAltMask)) == 0) {
        Control* from = FocusedControl(form);
        Control* next = detail::NextFocusable(form, from, (shift & vbShiftMask) != 0);
        if (next && next != from) {
            detail::MoveFocus(form, next);
            s.swallowPress = KeyAsciiFor(keyCode, shift);
            return true;
        }
    }
    int code = keyCode;
    const bool preview = form.KeyPreview();
    if (preview) {
        form.Form_KeyDown(code, shift);
        // A handler that sets the code to 0 cancels the key; the same test follows the control's
        // handler.
        if (code == 0 || !FormAccepts(form)) return true;
    }
    // Looked up only now, as the form's preview code may have moved the focus.
    Control* c = FocusedControl(form);
    if (c) {
        // With no focused control the form hears the key even without KeyPreview, but not a second
        // time if it previewed it.
        Raise(*c, c->KeyDown, code, shift);
    } else if (!preview) {
        form.Form_KeyDown(code, shift);
    }
    if (code == 0 || !FormAccepts(form)) return true;
    // The focus is read afresh, so the default action goes to the control that has it after the
    // handlers.
    if (DefaultKeyDown(form, FocusedControl(form), code, shift)) s.swallowPress = KeyAsciiFor(code, shift);
    return true;
}

bool KeyPress(Form& form, int keyAscii) {
    detail::InputScope scope(form.OwnerForm());
    auto& s = S();
    if (!FormAccepts(form)) return false;
    // Only the very character marked by KeyDown is dropped. After Enter clicked a default button,
    // the 13 that follows stops here; a different character clears the mark and goes through.
    if (s.swallowPress >= 0 && s.swallowPress == keyAscii) {
        s.swallowPress = -1;
        return true;
    }
    s.swallowPress = -1;
    int ascii = keyAscii;
    const bool preview = form.KeyPreview();
    if (preview) {
        form.Form_KeyPress(ascii);
        if (ascii == 0 || !FormAccepts(form)) return true;
    }
    Control* c = FocusedControl(form);
    if (c) {
        Raise(*c, c->KeyPress, ascii);
    } else if (!preview) {
        form.Form_KeyPress(ascii);
    }
    if (ascii == 0 || !FormAccepts(form)) return true;
    // The control gets the code as the handlers left it, so a handler can replace the character
    // typed.
    if ((c = FocusedControl(form))) c->UserKeyPress(ascii);
    return true;
}

bool KeyUp(Form& form, int keyCode, int shift) {
    detail::InputScope scope(form.OwnerForm());
    auto& s = S();
    // A form that heard the key go down hears it come up, whatever keeps other input from it
    // now (a box that came up meanwhile, a job that disabled it, the window hidden): a key held
    // for a live figure must not stay down for it.
    const auto down = s.keysDown.find(keyCode);
    // Worked out before the entry is erased, since erasing invalidates `down`.
    const bool itsKey = down != s.keysDown.end() && down->second == &form;
    // If another form heard the key go down and this one accepts no input, the entry stays for the
    // form it belongs to.
    if (down != s.keysDown.end() && (itsKey || FormAccepts(form))) s.keysDown.erase(down);
    // Asked again after the preview handler, which may have unloaded the form.
    const auto hears = [&] { return FormAccepts(form) || (itsKey && Live(form)); };
    if (!hears()) return false;
    int code = keyCode;
    const bool preview = form.KeyPreview();
    if (preview) {
        form.Form_KeyUp(code, shift);
        if (code == 0 || !hears()) return true;
    }
    Control* c = FocusedControl(form);
    if (c) {
        Raise(*c, c->KeyUp, code, shift);
    } else if (!preview) {
        form.Form_KeyUp(code, shift);
    }
    // Clicks only if the control that took the space bar going down still has the focus. The mark
    // is cleared first, so code run by the click does not find it set.
    if (code == vbKeySpace && c && s.spaceDown == c && FormAccepts(form) && c->ShownAndEnabled()) {
        s.spaceDown = nullptr;
        c->UserClick();
    }
    return true;
}

bool Key(Form& form, int keyCode, int shift) {
    detail::InputScope scope(form.OwnerForm());
    if (!KeyDown(form, keyCode, shift)) return false;
    // A key without a character, such as F5, gives KeyDown and KeyUp alone.
    if (int ascii = KeyAsciiFor(keyCode, shift); ascii != 0) KeyPress(form, ascii);
    KeyUp(form, keyCode, shift);
    return true;
}

// Sends only KeyPress, without KeyDown or KeyUp. Characters go to whichever control has the focus
// at that moment, so code that moves it sends the rest elsewhere. Typing stops with false once the
// form refuses input.
bool TypeText(Control& box, std::string_view text) {
    detail::InputScope scope(box.OwnerForm());
    if (!box.TakesText() || !Accepts(box)) return false;
    if (!PressFocus(box) || !Accepts(box)) return false;
    Form& f = box.OwnerForm();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Through unsigned char a byte such as 0xE4 becomes 228 and not a negative code.
        unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue; // CR LF: one Enter
        // So "a\r\nb" types a, Enter, b: the CR is skipped above and the LF becomes 13 here.
        if (ch == '\n') ch = '\r';
        if (!KeyPress(f, ch)) return false;
    }
    return true;
}

// ---- focus, forms, menus, scroll bars ---------------------------------------------------------

bool Reachable(const Form& form) { return detail::ReachableByInput(form); }

bool Focus(Control& control) {
    detail::InputScope scope(control.OwnerForm());
    if (!Accepts(control) || !control.CanFocus()) return false;
    return PressFocus(control);
}

bool ActivateForm(Form& form) {
    detail::InputScope scope(form.OwnerForm());
    if (!FormAccepts(form)) return false;
    detail::Activate(form);
    return true;
}

// The result is that of the unload, which is told that the user closed the window from its control
// menu.
bool CloseForm(Form& form) {
    detail::InputScope scope(form.OwnerForm());
    // A system menu without its close command leaves nothing to close the window with.
    if (!FormAccepts(form) || !form.ControlBox() || !form.SystemMenuHas(kScClose)) return false;
    return Access::UnloadWith(form, vbFormControlMenu);
}

// Asks only for a live, shown window in its normal state, so it also works on a form that is
// disabled or out of reach of input. MoveForm has the same conditions, and SetWindowState drops
// the one on the state.
bool ResizeForm(Form& form, double widthTwips, double heightTwips) {
    detail::InputScope scope(form.OwnerForm());
    if (!Live(form) || !form.IsShown()) return false;
    if (form.WindowState() != vbNormal) return false;
    Access::SetOuterSize(form, widthTwips, heightTwips);
    return true;
}

bool MoveForm(Form& form, double leftTwips, double topTwips) {
    detail::InputScope scope(form.OwnerForm());
    if (!Live(form) || !form.IsShown() || form.WindowState() != vbNormal) return false;
    form.Move(leftTwips, topTwips);
    return true;
}

bool SetWindowState(Form& form, int state) {
    detail::InputScope scope(form.OwnerForm());
    if (!Live(form) || !form.IsShown()) return false;
    form.SetWindowState(state);
    return true;
}

// Chooses an item as if the menus above it were opened on the way, from the outermost inwards.
bool ChooseMenu(Menu& item) {
    detail::InputScope scope(item.OwnerForm());
    Form& f = item.OwnerForm();
    if (!FormAccepts(f) || !item.Choosable() || item.IsSeparator()) return false;
    // Opening each enclosing menu raises its Click first.
    std::vector<Menu*> chain;
    // Each parent goes in front, so an item in a submenu of File yields File, the submenu, the
    // item.
    for (Menu* m = &item; m; m = m->ParentMenu()) chain.insert(chain.begin(), m);
    for (Menu* m : chain) {
        // Click code of an outer menu may disable the next one or unload the form. The gesture
        // then ends early but has taken place, so the result is true.
        if (!Live(f) || !m->Choosable()) return true;
        Raise(*m, m->Click);
    }
    return true;
}

// Raises the Click of this one menu. With ChooseOpenedItem it serves callers that open menus step
// by step, where ChooseMenu would raise the parents' Click again.
bool OpenMenu(Menu& menu) {
    detail::InputScope scope(menu.OwnerForm());
    Form& f = menu.OwnerForm();
    if (!FormAccepts(f) || !menu.Choosable() || menu.IsSeparator()) return false;
    Raise(menu, menu.Click);
    return true;
}

bool ChooseOpenedItem(Menu& item) {
    detail::InputScope scope(item.OwnerForm());
    Form& f = item.OwnerForm();
    if (!FormAccepts(f) || !item.Choosable() || item.IsSeparator()) return false;
    Raise(item, item.Click);
    return true;
}

bool MoveTrackBar(TrackBar& bar, int position) {
    detail::InputScope scope(bar.OwnerForm());
    if (!Accepts(bar) || !PressFocus(bar) || !Accepts(bar)) return false;
    bar.UserMove(position);
    return true;
}

bool SelectPage(PageControl& pages, TabSheet& sheet) {
    detail::InputScope scope(pages.OwnerForm());
    // The sheet must belong to this very control and have a visible tab.
    if (&sheet.Pages() != &pages || !Accepts(pages) || !sheet.TabVisible()) return false;
    if (!PressFocus(pages) || !Accepts(pages)) return false;
    pages.UserSelectPage(sheet);
    return true;
}

// Acts on the check box of a row, where ClickRow acts on the row itself.
bool ClickCheck(CheckListBox& list, int row) {
    detail::InputScope scope(list.OwnerForm());
    if (!Accepts(list) || row < 0 || row >= list.Count()) return false;
    if (!PressFocus(list) || !Accepts(list)) return false;
    list.UserClickCheck(row);
    return true;
}

bool ClickRow(CheckListBox& list, int row) {
    detail::InputScope scope(list.OwnerForm());
    if (!Accepts(list) || row < 0 || row >= list.Count()) return false;
    if (!PressFocus(list) || !Accepts(list)) return false;
    list.UserClickRow(row);
    return true;
}

bool ScrollLine(ScrollBar& bar, int direction) {
    detail::InputScope scope(bar.OwnerForm());
    if (!Accepts(bar) || !PressFocus(bar) || !Accepts(bar)) return false;
    // Only the sign of the direction counts, and 0 steps forward. ScrollPage differs just in the
    // last argument.
    bar.UserStep(direction >= 0 ? 1 : -1, false);
    return true;
}

bool ScrollPage(ScrollBar& bar, int direction) {
    detail::InputScope scope(bar.OwnerForm());
    if (!Accepts(bar) || !PressFocus(bar) || !Accepts(bar)) return false;
    bar.UserStep(direction >= 0 ? 1 : -1, true);
    return true;
}

// May be called repeatedly while the thumb is dragged; ScrollThumbRelease then ends the tracking.
// The value is passed on without a range check here.
bool ScrollThumb(ScrollBar& bar, int value) {
    detail::InputScope scope(bar.OwnerForm());
    if (!Accepts(bar) || !PressFocus(bar) || !Accepts(bar)) return false;
    bar.UserTrack(value);
    return true;
}

bool ScrollThumbRelease(ScrollBar& bar) {
    detail::InputScope scope(bar.OwnerForm());
    if (!Accepts(bar)) return false;
    bar.UserTrackEnd();
    return true;
}

// Also false if code run by the thumb movement made the bar refuse the release.
bool ScrollTo(ScrollBar& bar, int value) {
    detail::InputScope scope(bar.OwnerForm());
    if (!ScrollThumb(bar, value)) return false;
    return ScrollThumbRelease(bar);
}

// ---- drag and drop ----------------------------------------------------------------------------

bool DragOver(Object& target, float x, float y) {
    detail::InputScope scope(target.OwnerForm());
    auto& s = S();
    Control* source = s.dragSource;
    if (!source || !Accepts(target)) return false;
    // The object being left hears of it first, in its own scale. Moving from A to B raises vbLeave
    // on A, then vbEnter on B, and the next move over B raises vbOver.
    if (s.dragOver && s.dragOver != &target && Accepts(*s.dragOver)) {
        float lx = 0, ly = 0;
        Convert(target, x, y, *s.dragOver, lx, ly);
        FireDragOver(*s.dragOver, *source, lx, ly, vbLeave);
        // The vbLeave code may have ended the drag or begun another, so this one must not go on.
        if (s.dragSource != source) return true;
    }
    // Has to be read before `dragOver` is updated, or it would never come out as vbEnter.
    const int state = s.dragOver == &target ? vbOver : vbEnter;
    s.dragOver = &target;
    SetPointer(target, x, y);
    FireDragOver(target, *source, x, y, state);
    return true;
}

bool Drop(Object& target, float x, float y) {
    detail::InputScope scope(target.OwnerForm());
    if (!S().dragSource || !Accepts(target)) return false;
    // Must come before EndDrag, which drops at the recorded pointer place.
    SetPointer(target, x, y);
    detail::EndDrag(true);
    return true;
}

} // namespace input
} // namespace rt
