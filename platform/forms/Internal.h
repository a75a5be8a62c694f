#pragma once
// Internals shared by the runtime's source files (not for window code).
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::detail {

// ---- registries (never destroyed: safe at static initialisation and exit) -----------------
std::vector<Form*>& AllFormsList();
std::vector<Form*>& LoadedFormsList();
std::int64_t NextHandle();
std::uint32_t NextSeq();

// ---- activation, modal displays -------------------------------------------------------------
Form* ActiveForm();
// Makes `form` the active form: Deactivate on the previous one, Activate on it.
void Activate(Form& form);
// `form` was hidden (Deactivate is raised) or is being unloaded (it is not): the most recently
// active form still shown becomes active.
void Deactivated(Form& form, bool hidden, bool raiseEvents);
std::vector<Form*>& ModalStack();
void RunModalLoop(Form& form);
void RunFormLoadedHook(Form& form);
double ModalLimitMs();
void SetModalLimitMs(double ms);
// False when a modal form is displayed and `form` is neither the topmost modal one nor a
// form that one showed.
bool ReachableByInput(const Form& form);
// Marks the user input being delivered as `form`'s for the scope's life (nests; nullptr: no
// form's); a modal form's own input may show modeless forms (below).
// `repeat`: the input is the window system's repeat of a held key (KeyDownIsRepeat); every
// other input delivered meanwhile is none.
class InputScope {
public:
    explicit InputScope(Form* form, bool repeat = false);
    explicit InputScope(Form& form, bool repeat = false) : InputScope(&form, repeat) {}
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    Form* before_;
    bool repeatBefore_;
};
bool KeyRepeatDelivered();
// Sets whether the input being delivered is a key's repeat; returns what it was.
bool ExchangeKeyRepeat(bool repeat);
// The modal form that may show a modeless form while it is displayed: the topmost one, when
// its own input (or that of a form it showed) is being handled. nullptr: none may.
Form* ModalShowingModeless();
// `form` was shown by `modal`'s input handling (nullptr: by none); it takes input while that
// modal form is the topmost one, until it is hidden or unloaded.
void ShownOverModal(const Form& form, const Form* modal);
bool IsOnModalStack(const Form& form);

void ResetFocusState();

// ---- text boxes ------------------------------------------------------------------------------
// Ctrl+A selects a box's whole text (with Shift too; not with Alt, which AltGr reports).
inline bool IsSelectAllKey(int keyCode, int shift) {
    return keyCode == vbKeyA && (shift & (vbCtrlMask | vbAltMask)) == vbCtrlMask;
}
// Marks a box's own edit while the Change it raises runs (nests).
class UserEdit {
public:
    explicit UserEdit(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~UserEdit() { flag_ = before_; }
    UserEdit(const UserEdit&) = delete;
    UserEdit& operator=(const UserEdit&) = delete;

private:
    bool& flag_;
    bool before_;
};
// The caret of a box whose text code replaces (`before`, its selection ending at `selEnd`, by
// `after`): the start, except while the box's own Change for typed text runs (`typing`): then
// it keeps its distance from the end, so typing goes on where it was.
inline long CaretAfterNewText(bool typing, const std::string& before, long selEnd, const std::string& after) {
    if (!typing) return 0;
    const long length = static_cast<long>(after.size());
    return std::clamp(length - (static_cast<long>(before.size()) - selEnd), 0L, length);
}

// ---- focus -------------------------------------------------------------------------------
// Moves the focus of `form` to `target` (nullptr: none): Validate on the old control (when
// the new one causes validation), LostFocus, GotFocus. False when Validate refused.
bool MoveFocus(Form& form, Control* target);
// The first control in tab order that can take the focus.
Control* FirstFocusable(Form& form);
Control* NextFocusable(Form& form, Control* from, bool backwards);

// ---- objects going away ----------------------------------------------------------------------
// Forgets every runtime reference to the control (focus, capture, drag, pointer). `forGood`
// false: the control (or a container of the focused one) was disabled or hidden; the focus it
// lost comes back with ControlBack.
void ControlGone(Control& control, bool forGood = true);
// The control was enabled or shown again: the control that lost the focus through it takes it
// back (without GotFocus, as it lost it without LostFocus) when it can take it and the form's
// focus went nowhere else meanwhile.
void ControlBack(Control& control);
void FormGone(Form& form);

// ---- event loop ----------------------------------------------------------------------------
void ArmTimer(Timer& timer, std::int64_t dueNs);
void DisarmTimer(Timer& timer);
void TimerDestroyed(Timer& timer);
// Waits until something may happen or `deadlineNs` (virtual clock: jumps there). With
// stallWhenIdle it throws Stalled in test mode when nothing but the deadline can ever happen
// (`what` names the waiter).
void WaitForWork(std::optional<std::int64_t> deadlineNs, std::string_view what, bool stallWhenIdle);
void ResetEventLoop();
void ScheduleAt(std::int64_t dueNs, std::function<void()> action);
void ScheduleAtCount(std::uint64_t count, std::function<void()> action);

// ---- input state ----------------------------------------------------------------------------
void ResetInput();
Control* DragSource();
void EndDrag(bool drop);
void BeginDrag(Control& source);

// ---- helpers ---------------------------------------------------------------------------------
// Comparison ignoring case: the language services' one.
using vb::CompareNoCase;
using vb::EqualNoCase;
// "*" and "?" wildcards ignoring case; "*.*" also matches names without a dot.
bool WildcardMatch(std::string_view name, std::string_view pattern);

// The row a list's navigation key (arrows, pages, Home, End) moves to from `current` (-1:
// none) among `count` rows, or -1 for other keys.
int NavigateTo(int keyCode, int current, int count);
// The language's Str of a whole number (a leading blank for non-negative values).
std::string StrOfNumber(long long n);

void Notify(Object& object, Prop prop);

// (Re)connects a drawing surface to the observer. Connecting again re-arms the surface's
// one-shot change call, which a change before the form was announced has used up.
void ConnectCanvas(gfx::Canvas& canvas, Object& owner);
// Connects every surface of a loaded form (after its announcement, and for a new observer).
void ConnectCanvases(Form& form);

// Access to private parts of forms and controls.
struct Access {
    static Control::Props& Props(Control& c) { return c.c_; }
    static bool Quiet(const Component& c) { return c.Quiet(); }
    static bool Live(const Form& f) { return f.state_ == Form::State::Loaded; }
    static bool Announced(const Form& f) { return f.announced_; }
    static Control*& Active(Form& f) { return f.active_; }
    static Control*& FocusAside(Form& f) { return f.focusAside_; }
    static void Teardown(Form& f, bool notify) { f.Teardown(notify); }
    static bool UnloadWith(Form& f, int mode) { return f.UnloadWith(mode); }
    static void SetOuterSize(Form& f, double w, double h) { f.SetOuterSize(w, h, true); }
    static void ResetComponent(Component& c) { c.Reset(); }
    static void CopyComponent(Component& c, const Component& from) { c.CopyFrom(from); }
    static void ComponentLoaded(Component& c) { c.OnFormLoaded(); }
    static void ComponentUnloading(Component& c) { c.OnFormUnloading(); }
    static bool& TimerRunning(Timer& t) { return t.running_; }
    static int& TimerSlot(Timer& t) { return t.slot_; }
    static std::int64_t& TimerDue(Timer& t) { return t.dueNs_; }
    static std::uint64_t& TimerPass(Timer& t) { return t.firedPass_; }
    static int TimerInterval(const Timer& t) { return t.interval_; }
};

} // namespace rt::detail
