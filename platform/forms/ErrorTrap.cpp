/*
 * Turns an error raised in a trapped body into a message box and a decision on how the procedure
 * goes on. The setters only store wording and callbacks and return the trap, so they can be
 * chained before it runs. Run and the step functions catch the error and pass it to Handle, which
 * records it in the shared Err object, lets quiet errors go without a box, asks the user about the
 * others and returns an Outcome. The calling loop turns that into repeat, go on or leave.
 */
#include "platform/forms/ErrorTrap.h"

#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Internal.h"
#include "platform/forms/Runtime.h"

#include <algorithm>

namespace rt {

void ErrObject::Clear() {
    number_ = 0;
    source_.clear();
    description_.clear();
}

void ErrObject::Set(const vb::VbError& e) {
    number_ = e.Number();
    source_ = e.Source();
    description_ = e.Description();
}

ErrObject& Err() {
    static auto* err = new ErrObject;
    return *err;
}

ErrorTrap::ErrorTrap(std::string procedure, std::string window)
    : procedure_(std::move(procedure)), window_(std::move(window)) {}

// Numbers add up over several calls; a later call does not replace the earlier ones.
ErrorTrap& ErrorTrap::QuietOn(std::initializer_list<int> numbers) {
    quiet_.insert(quiet_.end(), numbers.begin(), numbers.end());
    return *this;
}

ErrorTrap& ErrorTrap::Middle(std::string text) {
    middle_ = std::move(text);
    return *this;
}

ErrorTrap& ErrorTrap::Suffix(std::function<std::string()> suffix) {
    suffix_ = std::move(suffix);
    return *this;
}

ErrorTrap& ErrorTrap::Short(std::string text) {
    short_ = true;
    shortText_ = std::move(text);
    return *this;
}

ErrorTrap& ErrorTrap::Before(std::function<void()> action) {
    before_ = std::move(action);
    return *this;
}

ErrorTrap& ErrorTrap::CancelRetries() {
    cancelRetries_ = true;
    return *this;
}

ErrorTrap& ErrorTrap::OnAnswer(std::function<void(int)> store) {
    onAnswer_ = std::move(store);
    return *this;
}

ErrorTrap& ErrorTrap::OnAccessError(std::function<std::string()> text) {
    accessText_ = std::move(text);
    return *this;
}

bool ErrorTrap::OwnAccessBox(const vb::VbError& e) const {
    return accessText_ && e.Number() == vb::ErrPathFileAccess;
}

std::string ErrorTrap::Message(const vb::VbError& e) const {
    std::string text = "Fehler # " + detail::StrOfNumber(e.Number());
    // The access box ends here: it gets neither the suffix nor the current step.
    if (OwnAccessBox(e)) return text + accessText_();
    // Made once at its size: a damaged file can make a box for every value it holds.
    text.reserve(text.size() + 96 + procedure_.size() + window_.size() + shortText_.size() +
                 (middle_ ? middle_->size() : 0) + e.Source().size() + e.Description().size() + step_.size());
    if (short_) {
        if (shortText_.empty()) text.append(" in ").append(window_).append(" ").append(procedure_);
        else text += shortText_;
    } else {
        if (middle_) text += *middle_;
        else text.append(" wurde ausgeloest in Sub ").append(procedure_).append(" ").append(window_).append(" von ");
        text += e.Source().empty() ? App.Title() : e.Source();
        text += '\r';
        text += e.Description();
    }
    if (suffix_) text += suffix_();
    if (!step_.empty()) text.append("    Aktueller Vorgang: ").append(step_);
    return text;
}

ErrorTrap::Outcome ErrorTrap::Handle(const vb::VbError& e) {
    Err().Set(e);
    if (diag::Logging())
        diag::Log("error " + std::to_string(e.Number()) + " in " + window_ + " " + procedure_ + ": " + e.Description());
    // The procedure's own access box outranks the quiet list: with OnAccessError set, error 75
    // shows its box even if QuietOn names 75.
    const bool own = OwnAccessBox(e);
    if (!own && std::find(quiet_.begin(), quiet_.end(), e.Number()) != quiet_.end()) return Outcome::Quiet;
    if (before_) before_();
    const int answer = MsgBox(Message(e), own ? vbOKOnly : short_ ? vbRetryCancel : vbOKCancel);
    answer_ = answer;
    if (onAnswer_) onAnswer_(answer);
    if (own) return Outcome::Leave;
    if (short_) {
        if (answer == vbCancel) End();
        // Retry does not repeat the body: Step goes on with the next step, while Run returns
        // false.
        return Outcome::Continue;
    }
    // CancelRetries matters only here, in the long form; the access box and the short form have
    // returned already.
    if (answer == vbCancel) return cancelRetries_ ? Outcome::Retry : Outcome::Leave;
    return Outcome::Continue;
}

} // namespace rt
