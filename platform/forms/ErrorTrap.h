#pragma once
// Per-procedure error traps. A procedure with a trap runs its body under it:
//
//   rt::ErrorTrap trap("cmdPlay_Click", "frmHaupt");
//   trap.QuietOn({53}).OnAnswer([this](int a) { Antwortdbl = a; });
//   trap.Run([&] { ... });                 // an error shows the box, then the procedure ends
//
// C++ cannot resume at the next statement, so where going on after an error matters the
// procedure runs each step under the trap:
//
//   for (int i = 0; i < n; ++i)
//       if (!trap.Step([&] { ... step i ... })) break;  // OK: next step; Cancel: leave
//
// The long form shows "Fehler # " & Str(number) & " wurde ausgeloest in Sub " & procedure &
// " " & window & " von " & source & vbCr & description [& suffix] [& "    Aktueller Vorgang: "
// & step] with OK and Cancel. The short form shows "Fehler # " & Str(number) & " in " & window &
// " " & procedure [& suffix] with Retry and Cancel, and Cancel ends the program (rt::End).
// With OnAccessError, error 75 instead shows "Fehler # " & Str(number) & <the procedure's own
// text> with OK alone and ends the procedure.
// Errors caught: vb::VbError, std::bad_alloc (as 7) and std::out_of_range (as 9); anything
// else (ProgramEnded, test failures) passes through.
#include "platform/vb/VbError.h"

#include <functional>
#include <initializer_list>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// The language's Err object: the last error a trap or ResumeNext caught.
class ErrObject {
public:
    int Number() const noexcept { return number_; }
    const std::string& Source() const noexcept { return source_; }
    const std::string& Description() const noexcept { return description_; }
    void Clear();
    void Set(const vb::VbError& e);

private:
    int number_ = 0;
    std::string source_, description_;
};
ErrObject& Err();

// Runs `body`; the error it raised, if any (the mapped standard exceptions included).
template <class F>
std::optional<vb::VbError> Guard(F&& body) {
    try {
        body();
        return std::nullopt;
    } catch (const vb::VbError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return vb::VbError(vb::ErrOutOfMemory);
    } catch (const std::out_of_range&) {
        return vb::VbError(vb::ErrSubscriptOutOfRange);
    }
}

// On Error Resume Next for one statement: true when it ran without error (Err keeps the error).
template <class F>
bool ResumeNext(F&& statement) {
    auto error = Guard(std::forward<F>(statement));
    if (!error) return true;
    Err().Set(*error);
    return false;
}

class ErrorTrap {
public:
    ErrorTrap(std::string procedure, std::string window);

    // ---- variants (set before running) ---------------------------------------------------
    // These error numbers end the procedure quietly (no box).
    ErrorTrap& QuietOn(std::initializer_list<int> numbers);
    // Replaces " wurde ausgeloest in Sub <procedure> <window> von " (the procedure's own wording).
    ErrorTrap& Middle(std::string text);
    // Text appended after the description, computed when the error happens (" Spur war=" & n).
    ErrorTrap& Suffix(std::function<std::string()> suffix);
    // The short form (Retry/Cancel, Cancel ends the program); `text` replaces
    // " in <window> <procedure>".
    ErrorTrap& Short(std::string text = {});
    // Runs before the box (hiding the splash window, ...).
    ErrorTrap& Before(std::function<void()> action);
    // Cancel runs the failing step again instead of leaving.
    ErrorTrap& CancelRetries();
    // Receives the box's answer (the ported code stores it).
    ErrorTrap& OnAnswer(std::function<void(int)> store);
    // Error 75 (path/file access) shows the procedure's own box, whose text after the number
    // `text` gives when the error happens; then the procedure ends (Run and Step: false).
    ErrorTrap& OnAccessError(std::function<std::string()> text);
    // The current step, reported after "    Aktueller Vorgang: " ("" for none).
    void SetStep(std::string step) { step_ = std::move(step); }
    const std::string& StepText() const noexcept { return step_; }

    // Runs the whole body; true when it ended without error.
    template <class F>
    bool Run(F&& body) {
        for (;;) {
            auto error = Guard(body);
            if (!error) return true;
            if (Handle(*error) != Outcome::Retry) return false;
        }
    }
    // Runs one step; true: go on with the next step (no error, or OK/Retry answered);
    // false: leave the procedure (Cancel, or a quiet error).
    template <class F>
    bool Step(F&& body) {
        for (;;) {
            auto error = Guard(body);
            if (!error) return true;
            switch (Handle(*error)) {
            case Outcome::Continue: return true;
            case Outcome::Retry: continue;
            default: return false;
            }
        }
    }

    // Step of a procedure whose steps form one chain: once a step has left (Cancel or a quiet
    // error), every later chain step is skipped and returns false. ChainLeft() tells the
    // clean-up which way the chain ended.
    template <class F>
    bool ChainStep(F&& body) {
        if (chainLeft_) return false;
        if (Step(std::forward<F>(body))) return true;
        chainLeft_ = true;
        return false;
    }
    bool ChainLeft() const noexcept { return chainLeft_; }

    // Step for a body that returns the number of the error it met (0: none) instead of
    // raising it: the same box, answer and result as Step for that error raised. For loops
    // over values a reader refuses one by one: a raised error is a thrown exception, and a
    // damaged file can hold thousands of refused values. A Retry runs the body again.
    template <class F>
    bool StepReported(F&& body) {
        for (;;) {
            int number = 0;
            auto error = Guard([&] { number = body(); });
            if (!error && number == 0) return true;
            switch (Handle(error ? *error : vb::VbError(number))) {
            case Outcome::Continue: return true;
            case Outcome::Retry: continue;
            default: return false;
            }
        }
    }

    // The last box's answer (0 before any).
    int Answer() const noexcept { return answer_; }
    // The text the box shows for `e`.
    std::string Message(const vb::VbError& e) const;

private:
    bool chainLeft_ = false;
    enum class Outcome { Quiet, Continue, Leave, Retry };
    Outcome Handle(const vb::VbError& e);
    bool OwnAccessBox(const vb::VbError& e) const;

    std::string procedure_, window_;
    std::vector<int> quiet_;
    std::optional<std::string> middle_;
    std::function<std::string()> suffix_;
    bool short_ = false;
    std::string shortText_;
    std::function<void()> before_;
    bool cancelRetries_ = false;
    std::function<void(int)> onAnswer_;
    std::function<std::string()> accessText_;
    std::string step_;
    int answer_ = 0;
};

} // namespace rt
