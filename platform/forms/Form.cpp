/*
 * Runs a form from loading to unloading and keeps its properties, frame geometry, components and
 * control arrays. Property access goes through EnsureLoaded, so merely reading a property can run
 * Form_Initialize, Design and Form_Load. Unloading asks Form_QueryUnload and Form_Unload, either
 * of which can cancel, before Teardown undoes the load. Show places the form, hands activation and
 * focus to the detail functions and, for a modal display, stays in RunModalLoop until the form is
 * hidden or unloaded. Event handlers can hide or unload the form themselves, so state_ and
 * visibility are tested again after events before work continues.
 */
#include "platform/forms/Form.h"

#include "platform/forms/App.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Internal.h"
#include "platform/forms/Menu.h"
#include "platform/forms/DefaultPlace.h"
#include "platform/vb/VbError.h"
#include "platform/win/InputLock.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace detail {

// Holds forms from construction to destruction, loaded or not. The list is not destroyed, so a
// form with static storage can still take itself out at exit.
std::vector<Form*>& AllFormsList() {
    static auto* list = new std::vector<Form*>;
    return *list;
}

// Holds forms from the end of their design until Teardown, in the order they were loaded.
std::vector<Form*>& LoadedFormsList() {
    static auto* list = new std::vector<Form*>;
    return *list;
}

} // namespace detail

const std::vector<Form*>& Forms() { return detail::LoadedFormsList(); }
const std::vector<Form*>& AllForms() { return detail::AllFormsList(); }

namespace {

// The headless frame model (the front-end reports real sizes through input::ResizeForm):
// borders of 3 (fixed) or 4 (sizable) pixels, a title bar of 23 pixels (tool windows 17),
// a menu bar of 20 pixels.
constexpr int kMenuBarPx = 20;

// Gives the border width and title bar height in pixels. A borderless form has neither, whatever
// `titleBar` says. The comparison for the 17-pixel bar relies on the tool window styles having the
// highest style values.
void FrameMetrics(int borderStyle, bool titleBar, int& border, int& caption) {
    switch (borderStyle) {
    case vbBSNone: border = 0; caption = 0; return;
    case vbSizable:
    case vbSizableToolWindow: border = 4; break;
    default: border = 3; break;
    }
    caption = !titleBar ? 0 : (borderStyle >= vbFixedToolWindow ? 17 : 23);
}

} // namespace

Form::Form(std::string name) : name_(std::move(name)) {
    detail::AllFormsList().push_back(this);
    p_.caption = name_;
    detail::ConnectCanvas(*this, *this);
    UpdateClientSize(false);
}

// A form destroyed while loaded is torn down without unload events, so no handler can cancel it.
Form::~Form() {
    announced_ = false; // at exit the observer may be gone already
    if (state_ != State::Unloaded) Teardown(false);
    auto& all = detail::AllFormsList();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// ---- registry -------------------------------------------------------------------------------

void Form::Register(Component& c) {
    // Components stay sorted by sequence number, then by index, so the elements of a control array
    // stand together. With (3,0), (3,2) and (5,0) present, (3,1) goes between the first two.
    auto key = [](const Component* x) { return std::make_pair(x->seq_, x->index_); };
    auto pos = std::upper_bound(components_.begin(), components_.end(), &c,
                                [&](const Component* a, const Component* b) { return key(a) < key(b); });
    components_.insert(pos, &c);
}

void Form::Unregister(Component& c) {
    auto it = std::find(components_.begin(), components_.end(), &c);
    if (it != components_.end()) components_.erase(it);
    // Both focus pointers are cleared here, so neither can outlive the component it points to.
    if (active_ == &c) active_ = nullptr;
    if (focusAside_ == &c) focusAside_ = nullptr;
}

void Form::Register(ControlArrayBase& a) { arrays_.push_back(&a); }

void Form::Unregister(ControlArrayBase& a) {
    arrays_.erase(std::remove(arrays_.begin(), arrays_.end(), &a), arrays_.end());
}

// Silent until Load sets announced_, so the settings made by Design are not reported one by one.
void Form::Changed(Prop p) {
    if (announced_) detail::Notify(*this, p);
}

// ---- life cycle -------------------------------------------------------------------------------

bool Form::IsLoaded() const noexcept { return state_ != State::Unloaded; }

bool Form::IsShown() const noexcept {
    return (state_ == State::Loaded || state_ == State::Loading) && p_.visible;
}

// Const getters load the form too, hence the cast. While the form is loading or unloading this
// does nothing, so Design can use the ordinary setters without starting a second load.
void Form::EnsureLoaded() const {
    if (state_ == State::Unloaded) const_cast<Form*>(this)->Load();
}

// Puts everything back to the defaults, so nothing set during an earlier load survives into the
// next one. The caption starts as the form's name until Design sets another.
void Form::ResetForLoad() {
    p_ = Props{};
    p_.caption = name_;
    active_ = nullptr;
    focusAside_ = nullptr;
    shownSinceLoad_ = false;
    modal_ = false;
    ResetDrawingState();
    // Counting by index keeps the loop valid if a call changes the component list, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) detail::Access::ResetComponent(*components_[i]);
    UpdateClientSize(false);
}

void Form::Load() {
    if (state_ != State::Unloaded) return;
    if (!initialized_) {
        // Set before the event, so a reference to the form inside Form_Initialize loads it without
        // raising the event again.
        initialized_ = true;
        Form_Initialize();
        if (state_ != State::Unloaded) return; // Initialize referenced the form
    }
    state_ = State::Loading;
    hwnd_ = detail::NextHandle();
    try {
        ResetForLoad();
        Design();
    } catch (...) {
        // A failing design leaves the form unloaded, so a later use can try again. Form_Initialize
        // is not repeated then, as initialized_ stays set.
        Teardown(false);
        throw;
    }
    state_ = State::Loaded;
    // Computed again because Design may have added menus, and a visible top-level menu costs the
    // client area the height of the menu bar.
    UpdateClientSize(false);
    detail::LoadedFormsList().push_back(this);
    for (std::size_t i = 0; i < components_.size(); ++i) detail::Access::ComponentLoaded(*components_[i]);
    // From here on changes are reported. This comes before FormLoaded and Form_Load, so the
    // observer first gets the finished design and then the changes Form_Load makes.
    announced_ = true;
    detail::ConnectCanvases(*this);
    if (auto* o = CurrentObserver()) o->FormLoaded(*this);
    Form_Load();
    // Form_Load may have unloaded the form again, in which case the hook must not run.
    if (state_ == State::Loaded) detail::RunFormLoadedHook(*this);
}

bool Form::Unload() { return UnloadWith(vbFormCode); }

// Returns whether the form is unloaded afterwards. An already unloaded form gives true; a cancel,
// or a call while the form is loading or unloading, gives false. If a handler unloads the form
// itself, the result is true and Teardown does not run a second time.
bool Form::UnloadWith(int unloadMode) {
    if (state_ != State::Loaded) return state_ == State::Unloaded;
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel != 0 || state_ != State::Loaded) return state_ == State::Unloaded;
    cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0 || state_ != State::Loaded) return state_ == State::Unloaded;
    Teardown(true);
    return true;
}

void Form::Teardown(bool events) {
    if (state_ == State::Unloaded) return;
    // Entered first, so a nested Unload is refused and property access from code called below does
    // not load the form again.
    state_ = State::Unloading;
    const bool wasVisible = p_.visible;
    // Cleared before other forms are activated, so their handlers find this form hidden; a modal
    // loop waiting on it ends by the same test.
    p_.visible = false;
    win::CurrentInputLock().WindowHidden(hwnd_);
    // The form itself gets no LostFocus or Form_Deactivate here. The next form gets its activation
    // events only if this one was visible and events are wanted.
    detail::Deactivated(*this, false, events && wasVisible);
    for (std::size_t i = 0; i < components_.size(); ++i) detail::Access::ComponentUnloading(*components_[i]);
    for (ControlArrayBase* a : arrays_) a->Clear();
    active_ = nullptr;
    focusAside_ = nullptr;
    auto& loaded = detail::LoadedFormsList();
    loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
    detail::FormGone(*this);
    hwnd_ = 0;
    if (announced_) {
        announced_ = false;
        if (auto* o = CurrentObserver()) o->FormUnloaded(*this);
    }
    // Set last: while the observer handles FormUnloaded the form is still Unloading, so a property
    // read there does not start a new load.
    state_ = State::Unloaded;
}

// Gives up if the unload is cancelled. Clearing initialized_ after Form_Terminate makes the next
// load raise Form_Initialize again; a form that was not initialized gets no Form_Terminate.
void Release(Form& form) {
    if (form.IsLoaded() && !form.Unload()) return;
    if (!form.initialized_) return;
    form.Form_Terminate();
    form.initialized_ = false;
}

void Form::Show(int modal, Form* owner) {
    EnsureLoaded();
    // Loading can end with the form unloaded again by its own Form_Load, and Show may also be
    // called while the form is still loading; either way there is nothing to display.
    if (state_ != State::Loaded) return;
    if (modal != vbModeless && modal != vbModal) vb::Raise(vb::ErrInvalidCall);
    if (modal == vbModal && p_.visible) vb::Raise(400, "", "Form already displayed; can't show modally");
    auto& stack = detail::ModalStack();
    // A modal form's own handlers may show modeless forms (a video window from a tool window);
    // any other code may not while a modal form is displayed.
    const Form* over = nullptr;
    // A form on the modal stack is exempt, so one that was hidden can be shown again before its
    // loop has ended. Modal displays are not checked, as they may nest.
    if (modal == vbModeless && !p_.visible && !stack.empty() && !detail::IsOnModalStack(*this)) {
        over = detail::ModalShowingModeless();
        if (!over) vb::Raise(401, "", "Can't show non-modal form when modal form is displayed");
    }
    if (!p_.visible) {
        // The start-up positions place the window of the design; a place code gave it since
        // (a placement restored in its load) is where the user left it.
        if (!shownSinceLoad_ && !p_.codePlaced) {
            double sw = Screen.Width(), sh = Screen.Height();
            // Centring on the owner falls back to the screen when no owner is given. On a screen
            // 15360 twips wide, a form of 4800 gets left = (15360 - 4800) / 2 = 5280.
            if (p_.startUpPosition == vbStartUpScreen || (p_.startUpPosition == vbStartUpOwner && !owner)) {
                p_.left = std::floor((sw - p_.width) / 2);
                p_.top = std::floor((sh - p_.height) / 2);
            } else if (p_.startUpPosition == vbStartUpOwner && owner) {
                // With an owner at left 3000 and 9000 wide, a form 4000 wide gets 3000 + (9000 -
                // 4000) / 2 = 5500.
                p_.left = owner->p_.left + std::floor((owner->p_.width - p_.width) / 2);
                p_.top = owner->p_.top + std::floor((owner->p_.height - p_.height) / 2);
            } else if (p_.startUpPosition == vbStartUpWindowsDefault && !p_.placed) {
                PlaceClearOfShownWindows();
            }
        }
        p_.visible = true;
        // Called with null as well, which removes an entry left from an earlier display.
        detail::ShownOverModal(*this, over);
        Changed(Prop::Visible);
        // The first display after a load raises Form_Resize even if no size changed. The flag is
        // set beforehand, so a Show from inside that handler does not raise it again.
        if (!shownSinceLoad_) {
            shownSinceLoad_ = true;
            FireResize();
        }
        if (state_ != State::Loaded || !p_.visible) return;
        detail::Activate(*this);
        // Activate has already raised GotFocus if a control held the focus. Otherwise the first
        // control in tab order gets it, and the form itself only when no control can take it.
        if (!active_) {
            if (Control* first = detail::FirstFocusable(*this))
                detail::MoveFocus(*this, first);
            else
                Form_GotFocus();
        }
        if (state_ != State::Loaded || !p_.visible) return;
        // Without AutoRedraw the content comes from Form_Paint, which Refresh raises.
        if (!AutoRedraw()) Refresh();
    } else {
        detail::Activate(*this);
    }
    // Tested once more, because the activation and focus handlers may have hidden the form, and
    // entering the modal display would then be pointless.
    if (modal == vbModal && state_ == State::Loaded && p_.visible) {
        modal_ = true;
        Changed(Prop::Modal);
        // Ends the modal state also when the loop leaves by an exception, such as Stalled in test
        // mode.
        struct End {
            Form& f;
            ~End() {
                f.modal_ = false;
                f.Changed(Prop::Modal);
            }
        } end{*this};
        detail::RunModalLoop(*this);
    }
}

// Positions set by Design do not count, because the form is still Loading then; those set in
// Form_Load or later do, and they switch off the start-up placement.
void Form::NotePlacedByCode() {
    if (state_ == State::Loaded) p_.codePlaced = true;
}

// Collects the bounds of the other visible forms that are not minimized and lets ClearPlace choose
// a rectangle within the screen. The size may differ from the one passed in, so the caller has to
// take over all four values.
Form::Rect Form::FirstPlace() {
    std::vector<PlaceRect> shown;
    for (const Form* f : detail::LoadedFormsList()) {
        if (f == this || !f->p_.visible || f->p_.windowState == vbMinimized) continue;
        const Rect r = f->ScreenBounds();
        shown.push_back({r.left, r.top, r.width, r.height});
    }
    const PlaceRect place =
        ClearPlace({p_.left, p_.top, p_.width, p_.height}, shown, {0, 0, Screen.Width(), Screen.Height()});
    return {place.left, place.top, place.width, place.height};
}

void Form::PlaceClearOfShownWindows() {
    const Rect place = FirstPlace();
    if (place.width < 0 || place.height < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    const bool moved = place.left != p_.left || place.top != p_.top;
    p_.left = place.left;
    p_.top = place.top;
    const bool sized = place.width != p_.width || place.height != p_.height;
    p_.width = place.width;
    p_.height = place.height;
    // No Form_Resize is raised here, since Show raises it for the first display right afterwards.
    if (sized) UpdateClientSize(false);
    if (moved || sized) Changed(Prop::Geometry);
}

// A maximized form reports the whole screen. A minimized one reports its stored normal bounds.
Form::Rect Form::ScreenBounds() const {
    EnsureLoaded();
    if (p_.windowState == vbMaximized) return {0, 0, Screen.Width(), Screen.Height()};
    return {p_.left, p_.top, p_.width, p_.height};
}

// Works back from outer and client size to the frame, at 15 twips per pixel. A window of 320 x 240
// pixels with a client area of 312 x 209 has a border of (320 - 312) / 2 = 4 and 240 - 209 - 4 =
// 27 pixels above the client area.
Form::Rect ScreenRectOf(const Control& control) {
    const Form& form = control.OwnerForm();
    const Form::Rect outer = form.ScreenBounds();
    // The frame is as wide on every side; the title and menu bars lie above the client area.
    const int outerW = static_cast<int>(std::lround(outer.width / 15.0));
    const int outerH = static_cast<int>(std::lround(outer.height / 15.0));
    const int border = std::max(0, (outerW - form.ClientWidthPx()) / 2);
    const int above = std::max(0, outerH - form.ClientHeightPx() - border);
    const Control::Rect b = control.BoundsTwips();
    int x = static_cast<int>(std::lround(b.left / 15.0)), y = static_cast<int>(std::lround(b.top / 15.0));
    // A contained control's position is relative to its container, so the container's client
    // origin is added.
    if (const Control* container = control.Container()) {
        int cx = 0, cy = 0;
        container->ClientOriginPx(cx, cy);
        x += cx;
        y += cy;
    }
    return {outer.left + (border + x) * 15.0, outer.top + (above + y) * 15.0, b.width, b.height};
}

void Form::Hide() {
    EnsureLoaded();
    if (!p_.visible) return;
    // Hidden before any event runs, so handlers see the final state and Deactivated does not
    // consider this form again.
    p_.visible = false;
    // A hidden window cannot be the way out of an input lock, so the lock ends with it.
    win::CurrentInputLock().WindowHidden(hwnd_);
    Changed(Prop::Visible);
    detail::Deactivated(*this, true, true);
}

// ---- properties -------------------------------------------------------------------------------

std::string Form::Caption() const {
    EnsureLoaded();
    return p_.caption;
}

// A caption that is empty, all spaces or still the form's name gives the application's title
// instead.
std::string Form::WindowTitle() const {
    const std::string caption = Caption();
    const bool blank = caption.find_first_not_of(' ') == std::string::npos;
    return blank || caption == name_ ? App.Title() : caption;
}

void Form::SetCaption(std::string caption) {
    EnsureLoaded();
    if (p_.caption == caption) return;
    p_.caption = std::move(caption);
    Changed(Prop::Caption);
    // Without a control box the title bar depends on the caption: going from empty to non-empty
    // takes its height off the client area, so Form_Resize can follow from a mere text change.
    if (UpdateClientSize(false)) {
        Changed(Prop::Geometry);
        FireResize();
    }
}

bool Form::Visible() const {
    EnsureLoaded();
    return p_.visible;
}

void Form::SetVisible(bool on) {
    if (on)
        Show();
    else
        Hide();
}

bool Form::Enabled() const {
    EnsureLoaded();
    return p_.enabled;
}

void Form::SetEnabled(bool on) {
    EnsureLoaded();
    if (p_.enabled == on) return;
    p_.enabled = on;
    Changed(Prop::Enabled);
}

// The stored position is kept while maximized and applies again once the form is back to normal.
double Form::Left() const {
    EnsureLoaded();
    return p_.windowState == vbMaximized ? 0 : p_.left;
}

void Form::SetLeft(double twips) {
    EnsureLoaded();
    if (p_.windowState != vbNormal) vb::Raise(384, "", "A form can't be moved or sized while minimized or maximized");
    // Noted even when the value stays the same: setting the current position again still counts as
    // placing the form. This flag also covers positions from Design and holds back the
    // Windows-default placement.
    p_.placed = true;
    NotePlacedByCode();
    if (p_.left == twips) return;
    p_.left = twips;
    Changed(Prop::Geometry);
}

double Form::Top() const {
    EnsureLoaded();
    return p_.windowState == vbMaximized ? 0 : p_.top;
}

void Form::SetTop(double twips) {
    EnsureLoaded();
    if (p_.windowState != vbNormal) vb::Raise(384, "", "A form can't be moved or sized while minimized or maximized");
    p_.placed = true;
    NotePlacedByCode();
    if (p_.top == twips) return;
    p_.top = twips;
    Changed(Prop::Geometry);
}

double Form::Width() const {
    EnsureLoaded();
    return p_.windowState == vbMaximized ? Screen.Width() : p_.width;
}

void Form::SetWidth(double twips) {
    EnsureLoaded();
    if (p_.windowState != vbNormal) vb::Raise(384, "", "A form can't be moved or sized while minimized or maximized");
    // Setting only a size does not mark the form as placed, so its start-up position still
    // applies.
    SetOuterSize(twips, p_.height, true);
}

double Form::Height() const {
    EnsureLoaded();
    return p_.windowState == vbMaximized ? Screen.Height() : p_.height;
}

void Form::SetHeight(double twips) {
    EnsureLoaded();
    if (p_.windowState != vbNormal) vb::Raise(384, "", "A form can't be moved or sized while minimized or maximized");
    SetOuterSize(p_.width, twips, true);
}

void Form::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height) {
    EnsureLoaded();
    if (p_.windowState != vbNormal) vb::Raise(384, "", "A form can't be moved or sized while minimized or maximized");
    // Tested before anything is stored, so a rejected Move leaves the position unchanged too.
    if ((width && *width < 0) || (height && *height < 0)) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.placed = true;
    NotePlacedByCode();
    bool moved = p_.left != left || (top && p_.top != *top);
    p_.left = left;
    if (top) p_.top = *top;
    if (moved) Changed(Prop::Geometry);
    // Omitted sizes keep their current values. Moving without a size change raises no Form_Resize.
    SetOuterSize(width.value_or(p_.width), height.value_or(p_.height), true);
}

void Form::SetOuterSize(double width, double height, bool raiseResize) {
    if (width < 0 || height < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    if (width == p_.width && height == p_.height) return;
    p_.width = width;
    p_.height = height;
    // The client size first: a view told of the new geometry shows the client area it has now.
    UpdateClientSize(false);
    Changed(Prop::Geometry);
    // Depends on the outer size alone: going from 4800 to 4801 twips still raises Form_Resize,
    // although both round to 320 pixels.
    if (raiseResize) FireResize();
}

// Derives the client area from the outer size and returns whether its pixel size changed. A
// sizable window of 4800 x 3600 twips is 320 x 240 pixels; less 4 on each side and a title bar of
// 23 that leaves 312 x 209, or 312 x 189 with a menu bar.
bool Form::UpdateClientSize(bool raiseResize) {
    int border = 0, caption = 0;
    FrameMetrics(p_.borderStyle, p_.controlBox || !p_.caption.empty(), border, caption);
    if (p_.style) {
        // A style set by code decides the frame.
        border = (*p_.style & kWsThickFrame) ? 4 : (*p_.style & kWsCaption) ? 3 : 0;
        caption = (*p_.style & kWsCaption) == kWsCaption ? 23 : 0;
    }
    double outerW = p_.width, outerH = p_.height;
    if (p_.windowState == vbMaximized) {
        outerW = Screen.Width() + 2 * border * 15.0; // the frame lies outside the screen
        outerH = Screen.Height() + 2 * border * 15.0;
    }
    int w = static_cast<int>(std::lround(outerW / 15.0)) - 2 * border;
    int h = static_cast<int>(std::lround(outerH / 15.0)) - 2 * border - caption - MenuBarHeightPx();
    // A window smaller than its own frame gets an empty client area rather than a negative one.
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == PixelWidth() && h == PixelHeight()) return false;
    SetPixelSize(w, h);
    if (raiseResize) FireResize();
    return true;
}

void Form::FireResize() {
    if (Quiet()) return;
    Form_Resize();
}

// One visible top-level menu is enough for a menu bar; submenu items do not count.
int Form::MenuBarHeightPx() const {
    for (const Component* c : components_)
        if (auto* m = dynamic_cast<const Menu*>(c); m && !m->ParentMenu() && m->m_.visible) return kMenuBarPx;
    return 0;
}

void Form::MenuLayoutChanged() {
    if (UpdateClientSize(false)) {
        Changed(Prop::Geometry);
        FireResize();
    }
    if (announced_)
        if (auto* o = CurrentObserver()) o->MenuChanged(*this);
}

int Form::WindowState() const {
    EnsureLoaded();
    return p_.windowState;
}

// Gives the stored bounds in any window state, unlike Left, Top, Width and Height, which answer
// for the screen while maximized.
Form::Rect Form::NormalBounds() const {
    EnsureLoaded();
    return {p_.left, p_.top, p_.width, p_.height};
}

void Form::SetNormalBounds(const Rect& r) {
    EnsureLoaded();
    // In the normal state this is an ordinary Move with its events. Otherwise only the bounds to
    // return to change, which Move would refuse with error 384, and no Form_Resize is raised.
    if (p_.windowState == vbNormal) {
        Move(r.left, r.top, r.width, r.height);
        return;
    }
    if (r.width < 0 || r.height < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.placed = true;
    NotePlacedByCode();
    p_.left = r.left;
    p_.top = r.top;
    p_.width = r.width;
    p_.height = r.height;
    UpdateClientSize(false);
    Changed(Prop::Geometry);
}

void Form::SetWindowState(int state) {
    EnsureLoaded();
    if (state < vbNormal || state > vbMaximized) vb::Raise(vb::ErrInvalidPropertyValue);
    if (p_.windowState == state) return;
    p_.windowState = state;
    // The new client size is in place before the observer and then Form_Resize learn of the new
    // state.
    UpdateClientSize(false);
    Changed(Prop::WindowState);
    FireResize();
}

int Form::BorderStyle() const {
    EnsureLoaded();
    return p_.borderStyle;
}

void Form::SetBorderStyle(int style) {
    EnsureLoaded();
    if (style < vbBSNone || style > vbSizableToolWindow) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.borderStyle = style;
    // Going from sizable to fixed single narrows the border from 4 to 3 pixels, so the client area
    // gains 2 pixels each way and Form_Resize follows. Setting the same style again is announced
    // but resizes nothing.
    const bool resized = UpdateClientSize(false);
    Changed(Prop::BorderStyle);
    if (resized) FireResize();
}

// Defines a getter and a setter for a plain flag. The setter announces the change even when the
// value stays the same.
#define RT_FORM_FLAG(Getter, Setter, field, prop)  \
    bool Form::Getter() const {                    \
        EnsureLoaded();                            \
        return p_.field;                           \
    }                                              \
    void Form::Setter(bool on) {                   \
        EnsureLoaded();                            \
        p_.field = on;                             \
        Changed(prop);                             \
    }
RT_FORM_FLAG(MinButton, SetMinButton, minButton, Prop::BorderStyle)
RT_FORM_FLAG(MaxButton, SetMaxButton, maxButton, Prop::BorderStyle)
RT_FORM_FLAG(ShowInTaskbar, SetShowInTaskbar, showInTaskbar, Prop::Style)
RT_FORM_FLAG(Moveable, SetMoveable, moveable, Prop::Style)
RT_FORM_FLAG(KeyPreview, SetKeyPreview, keyPreview, Prop::Other)
#undef RT_FORM_FLAG

bool Form::ControlBox() const {
    EnsureLoaded();
    return p_.controlBox;
}

void Form::SetControlBox(bool on) {
    EnsureLoaded();
    p_.controlBox = on;
    const bool resized = UpdateClientSize(false);
    Changed(Prop::BorderStyle);
    if (resized) FireResize();
}

int Form::StartUpPosition() const {
    EnsureLoaded();
    return p_.startUpPosition;
}

// Nothing is announced, because the value is first consulted when the form is shown for the first
// time after its load.
void Form::SetStartUpPosition(int position) {
    EnsureLoaded();
    if (position < vbStartUpManual || position > vbStartUpWindowsDefault) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.startUpPosition = position;
}

int Form::MousePointer() const {
    EnsureLoaded();
    return p_.mousePointer;
}

void Form::SetMousePointer(int pointer) {
    EnsureLoaded();
    if ((pointer < 0 || pointer > 15) && pointer != vbCustom) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.mousePointer = pointer;
    Changed(Prop::MousePointer);
}

const gfx::Image& Form::Icon() const {
    EnsureLoaded();
    return p_.icon;
}

void Form::SetIcon(const gfx::Image& icon) {
    EnsureLoaded();
    p_.icon = icon;
    Changed(Prop::Picture);
}

const std::string& Form::Tag() const {
    EnsureLoaded();
    return p_.tag;
}

void Form::SetTag(std::string tag) {
    EnsureLoaded();
    p_.tag = std::move(tag);
}

bool Form::Topmost() const {
    EnsureLoaded();
    return p_.topmost;
}

void Form::SetTopmost(bool on) {
    EnsureLoaded();
    if (p_.topmost == on) return;
    p_.topmost = on;
    Changed(Prop::Topmost);
}

std::vector<int> Form::DefaultSystemMenu() {
    return {kScRestore, kScMove, kScSize, kScMinimize, kScMaximize, kScSeparator, kScClose};
}

// A style set by code is returned as it stands; otherwise the bits follow from the border style
// and buttons. The minimize and maximize bits appear just for sizable and fixed single borders,
// even if the button flags are set on another style.
std::int32_t Form::WindowStyle() const {
    EnsureLoaded();
    if (p_.style) return *p_.style;
    std::int32_t s = 0;
    if (p_.borderStyle != vbBSNone) s |= kWsCaption;
    if (p_.controlBox && p_.borderStyle != vbBSNone) s |= kWsSysMenu;
    if (p_.borderStyle == vbSizable || p_.borderStyle == vbSizableToolWindow) s |= kWsThickFrame;
    if (p_.minButton && (p_.borderStyle == vbSizable || p_.borderStyle == vbFixedSingle)) s |= kWsMinimizeBox;
    if (p_.maxButton && (p_.borderStyle == vbSizable || p_.borderStyle == vbFixedSingle)) s |= kWsMaximizeBox;
    return s;
}

void Form::SetWindowStyle(std::int32_t style) {
    EnsureLoaded();
    if (p_.style == style) return;
    // From now on this value decides the frame, so a later SetBorderStyle no longer changes the
    // client size. The next load drops it again.
    p_.style = style;
    const bool resized = UpdateClientSize(false);
    Changed(Prop::BorderStyle);
    if (resized) FireResize();
}

const std::vector<int>& Form::SystemMenu() const {
    EnsureLoaded();
    return p_.systemMenu;
}

bool Form::SystemMenuHas(int command) const {
    EnsureLoaded();
    return std::find(p_.systemMenu.begin(), p_.systemMenu.end(), command) != p_.systemMenu.end();
}

// Returns false without an announcement if the command is not in the menu, for instance because it
// was deleted before.
bool Form::DeleteSystemMenuItem(int command) {
    EnsureLoaded();
    auto it = std::find(p_.systemMenu.begin(), p_.systemMenu.end(), command);
    if (it == p_.systemMenu.end()) return false;
    p_.systemMenu.erase(it);
    Changed(Prop::BorderStyle);
    return true;
}

void Form::ResetSystemMenu() {
    EnsureLoaded();
    if (p_.systemMenu == DefaultSystemMenu()) return;
    p_.systemMenu = DefaultSystemMenu();
    Changed(Prop::BorderStyle);
}

std::int64_t Form::hWnd() const {
    EnsureLoaded();
    return hwnd_;
}

Control* Form::ActiveControl() const {
    EnsureLoaded();
    return active_;
}

const std::vector<Component*>& Form::Controls() const {
    EnsureLoaded();
    return components_;
}

// A null parent gives the top-level menus. The items come in component order, and the call does
// not load the form.
std::vector<Menu*> Form::MenuItems(const Menu* parent) const {
    std::vector<Menu*> out;
    for (Component* c : components_)
        if (auto* m = dynamic_cast<Menu*>(c); m && m->ParentMenu() == parent) out.push_back(m);
    return out;
}

void Form::PlaceLast(Component& c) {
    // Taken out before its sequence number changes, because Register relies on a list sorted by
    // that number. Unregister also clears the form's active control if it was this component.
    Unregister(c);
    c.seq_ = detail::NextSeq();
    Register(c);
}

void Form::PlaceLast(ControlArrayBase& a) {
    // The elements share one new number, so they move to the end together and keep their order by
    // index.
    a.seq_ = detail::NextSeq();
    for (auto& [index, element] : a.elements_) {
        Unregister(*element);
        element->seq_ = a.seq_;
        Register(*element);
    }
}

void Form::SetFocus() {
    EnsureLoaded();
    if (!IsShown() || !p_.enabled) vb::Raise(vb::ErrInvalidCall);
    detail::Activate(*this);
}

void Form::ZOrder(int position) {
    EnsureLoaded();
    (void)position;
    Changed(Prop::ZOrder);
}

void Form::PopupMenu(Menu& menu, int flags, std::optional<double> x, std::optional<double> y, Menu* defaultItem) {
    EnsureLoaded();
    // A menu without items is an error rather than an empty popup.
    if (!menu.HasItems()) vb::Raise(vb::ErrInvalidCall, "", "Invalid procedure call or argument");
    PopupRequest request;
    request.form = this;
    request.menu = &menu;
    request.flags = flags;
    // Omitted coordinates default to the current drawing position.
    request.x = x.value_or(CurrentX());
    request.y = y.value_or(CurrentY());
    request.defaultItem = defaultItem;
    Menu* chosen = detail::ShowPopupMenu(request);
    // The choice is tested again before its handler runs; no choice, a separator or an item that
    // cannot be chosen from this menu does nothing.
    if (chosen && chosen->Choosable(&menu) && !chosen->IsSeparator() && chosen->Click) chosen->Click();
}

// ---- drawing surface ----------------------------------------------------------------------------

Prop detail::ToProp(gfx::CanvasProp p) noexcept {
    switch (p) {
    case gfx::CanvasProp::BackColor: return Prop::BackColor;
    case gfx::CanvasProp::ForeColor: return Prop::ForeColor;
    case gfx::CanvasProp::Picture: return Prop::Picture;
    }
    return Prop::Other;
}

void Form::CanvasPropertyChanged(gfx::CanvasProp p) { Changed(detail::ToProp(p)); }

void Form::Refresh() {
    BeforeCanvasUse(); // loaded before Paint can run
    // The flag stops recursion: a Refresh called from Form_Paint skips the event and goes straight
    // to the canvas. Done clears it even if the handler throws, as otherwise the form would not be
    // painted again.
    if (!AutoRedraw() && !inPaint_ && !Quiet()) {
        inPaint_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{inPaint_};
        Form_Paint();
    }
    gfx::Canvas::Refresh();
}

} // namespace rt
