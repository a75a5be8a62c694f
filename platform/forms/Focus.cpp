// Activation of forms, modal displays and the keyboard focus.
#include "platform/forms/EventLoop.h"
#include "platform/forms/Internal.h"
#include "platform/forms/ModalDisplay.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <string>
#include <utility>

namespace rt::detail {
namespace {

// The focus record shared by the functions below. It holds bare pointers and owns no form, so
// Deactivated has to take a form out of the history before that form goes away.
struct FocusState {
    Form* active = nullptr;
    std::vector<Form*> history; // most recently active last
    std::vector<Form*> modal;
    double modalLimitMs = 600'000;
    Form* input = nullptr; // whose user input is being delivered
    bool keyRepeat = false; // that input is a held key's repeat
    // Modeless forms shown by a modal form's own input handling, and that modal form.
    std::vector<std::pair<const Form*, const Form*>> shownOver;
};

// Allocated once and not destroyed, so a form torn down during program exit can still reach it.
FocusState& S() {
    static auto* s = new FocusState;
    return *s;
}

bool Live(const Form& f) { return Access::Live(f); }

const Form* ShownOver(const Form& f) {
    for (const auto& [form, modal] : S().shownOver)
        if (form == &f) return modal;
    return nullptr;
}

// Drops the entries that name the form on either side, as the modeless form shown or as the modal
// form that showed it.
void ForgetShownOver(const Form& f) {
    auto& v = S().shownOver;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& e) { return e.first == &f || e.second == &f; }), v.end());
}

template <class Slot, class... A>
void Raise(const Component& c, const Slot& slot, A&&... args) {
    if (slot && !Access::Quiet(c)) slot(std::forward<A>(args)...);
}

} // namespace

Form* ActiveForm() { return S().active; }
bool KeyRepeatDelivered() { return S().keyRepeat; }
bool ExchangeKeyRepeat(bool repeat) { return std::exchange(S().keyRepeat, repeat); }

// The new active form is recorded before any event runs, so a handler that asks ActiveForm already
// sees it. The old form gets LostFocus and Form_Deactivate, then the new one Form_Activate and
// GotFocus.
void Activate(Form& form) {
    auto& s = S();
    if (s.active == &form) return;
    Form* old = s.active;
    s.active = &form;
    s.history.erase(std::remove(s.history.begin(), s.history.end(), &form), s.history.end());
    s.history.push_back(&form);
    if (old && Live(*old)) {
        if (Control* c = Access::Active(*old)) Raise(*c, c->LostFocus);
        old->Form_Deactivate();
    }
    // A handler of the old form may have activated another form or unloaded this one. The
    // remaining events would then reach a form that is no longer active, so they are dropped; the
    // check is repeated after Form_Activate.
    if (s.active != &form || !Live(form)) return;
    form.Form_Activate();
    if (s.active != &form || !Live(form)) return;
    if (Control* c = Access::Active(form)) Raise(*c, c->GotFocus);
}

// With `hidden` set, the form itself still gets LostFocus and Form_Deactivate; Teardown passes
// false, so a form being unloaded does not. Without `raiseEvents` the next form becomes active
// silently.
void Deactivated(Form& form, bool hidden, bool raiseEvents) {
    auto& s = S();
    ForgetShownOver(form);
    s.history.erase(std::remove(s.history.begin(), s.history.end(), &form), s.history.end());
    if (s.active != &form) return;
    s.active = nullptr;
    if (hidden && raiseEvents && Live(form)) {
        if (Control* c = Access::Active(form)) Raise(*c, c->LostFocus);
        form.Form_Deactivate();
    }
    // The most recently active form still shown takes over.
    for (auto it = s.history.rbegin(); it != s.history.rend(); ++it) {
        Form* next = *it;
        if (next->IsShown()) {
            if (raiseEvents) {
                // Activate reorders the history and so invalidates the iterator; the loop has to
                // end right after this call.
                Activate(*next);
            } else {
                s.active = next;
            }
            return;
        }
    }
}

std::vector<Form*>& ModalStack() { return S().modal; }

double ModalLimitMs() { return S().modalLimitMs; }
void SetModalLimitMs(double ms) { S().modalLimitMs = ms; }

// While modal forms are displayed, input reaches the topmost one and the modeless forms it showed.
// If modal A showed B and then opens modal C, B is out of reach until C is gone.
bool ReachableByInput(const Form& form) {
    auto& m = S().modal;
    return m.empty() || m.back() == &form || ShownOver(form) == m.back();
}

bool IsOnModalStack(const Form& form) {
    auto& m = S().modal;
    return std::find(m.begin(), m.end(), &form) != m.end();
}

// Scopes nest: the constructor keeps the previous form and repeat flag, and the destructor puts
// them back, also when a handler throws.
InputScope::InputScope(Form* form, bool repeat) : before_(S().input), repeatBefore_(S().keyRepeat) {
    S().input = form;
    S().keyRepeat = repeat;
}
InputScope::~InputScope() {
    S().input = before_;
    S().keyRepeat = repeatBefore_;
}

// Null means either that no modal form is displayed or that the current input does not belong to
// the topmost one, so Show tests the stack for emptiness itself.
Form* ModalShowingModeless() {
    auto& s = S();
    if (s.modal.empty() || !s.input) return nullptr;
    Form* top = s.modal.back();
    return s.input == top || ShownOver(*s.input) == top ? top : nullptr;
}

void ShownOverModal(const Form& form, const Form* modal) {
    ForgetShownOver(form);
    if (modal) S().shownOver.emplace_back(&form, modal);
}

void RunModalLoop(Form& form) {
    auto& stack = S().modal;
    stack.push_back(&form);
    // What the modal display's own loop delivers is new input, not the input that showed it.
    InputScope noInput(nullptr);
    // Restores the stack on a normal end and on an exception. The form is looked up rather than
    // popped from the back, because the stack may have been changed or cleared meanwhile.
    struct Pop {
        Form* f;
        ~Pop() {
            auto& st = S().modal;
            auto it = std::find(st.begin(), st.end(), f);
            if (it != st.end()) st.erase(it);
            ForgetShownOver(*f); // the forms it showed are ordinary modeless ones now
        }
    } pop{&form};
    ModalDisplay open;
    auto shown = [&] { return Live(form) && form.IsShown(); };
    std::optional<std::int64_t> limit;
    // The limit exists in test mode only. Milliseconds become nanoseconds: the default 600,000 ms
    // gives 6e11 ns.
    if (TestMode()) limit = win::CurrentClock().NowNs() + static_cast<std::int64_t>(S().modalLimitMs * 1e6);
    const std::string what = "the modal form " + form.Name();
    while (shown()) {
        DoEvents();
        // An event may just have hidden or unloaded the form; without this check the loop would go
        // on to wait although its display is over.
        if (!shown()) break;
        if (limit && win::CurrentClock().NowNs() >= *limit)
            throw Stalled(what + " is still displayed after " + std::to_string(static_cast<long long>(S().modalLimitMs)) +
                          " virtual ms: nothing hid or unloaded it");
        WaitForWork(limit, what, true);
    }
}

// ---- focus ----------------------------------------------------------------------------------

bool MoveFocus(Form& form, Control* target) {
    // A reference to the form's own slot, so a focus change made by a handler further down is
    // visible here.
    Control*& active = Access::Active(form);
    Control* old = active;
    if (old == target) return true;
    // Validation comes before any change, so a cancel leaves the focus where it was. The target's
    // causesValidation decides whether the old control's Validate runs; clearing the focus (null
    // target) skips it.
    if (old && target && Access::Props(*target).causesValidation && old->Validate && !Access::Quiet(*old)) {
        bool cancel = false;
        old->Validate(cancel);
        if (cancel) return false;
    }
    active = target;
    if (target) Access::FocusAside(form) = nullptr; // the focus went elsewhere
    if (old) Raise(*old, old->LostFocus);
    if (old && target) Raise(*old, old->OnExit);
    // Skipped when LostFocus or OnExit has already moved the focus on, since the target no longer
    // has it.
    if (target && active == target) Raise(*target, target->GotFocus);
    if (Access::Announced(form)) Notify(form, Prop::Focus);
    return true;
}

namespace {
std::vector<Control*> TabOrder(Form& form) {
    std::vector<Control*> order;
    for (Component* c : form.Components()) {
        auto* control = dynamic_cast<Control*>(c);
        if (control && control->CanFocus() && Access::Props(*control).tabStop && control->ShownAndEnabled())
            order.push_back(control);
    }
    // The sort is stable, so controls with equal tab indexes keep their order in the form's
    // component list.
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) {
        return Access::Props(*a).tabIndex < Access::Props(*b).tabIndex;
    });
    return order;
}
} // namespace

Control* FirstFocusable(Form& form) {
    auto order = TabOrder(form);
    return order.empty() ? nullptr : order.front();
}

Control* NextFocusable(Form& form, Control* from, bool backwards) {
    auto order = TabOrder(form);
    if (order.empty()) return nullptr;
    auto it = std::find(order.begin(), order.end(), from);
    if (it == order.end()) return backwards ? order.back() : order.front();
    std::size_t i = static_cast<std::size_t>(it - order.begin());
    std::size_t n = order.size();
    // Wraps at both ends. With three controls, going back from index 0 gives (0 + 3 - 1) % 3 = 2;
    // adding n first keeps the unsigned index from dropping below zero.
    return order[backwards ? (i + n - 1) % n : (i + 1) % n];
}

void ResetFocusState() {
    auto& s = S();
    s.active = nullptr;
    s.history.clear();
    s.modal.clear();
    s.modalLimitMs = 600'000;
    s.input = nullptr;
    s.shownOver.clear();
}

} // namespace rt::detail
