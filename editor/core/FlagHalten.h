#pragma once
// Sets a re-entry or busy flag for the rest of a scope and gives it back its earlier state
// however the scope is left. A holder nested in another one (a handler run by the events an
// outer holder lets through) so leaves the flag set until the outer holder ends.
class FlagHalten {
public:
    explicit FlagHalten(bool& flag) : flag_(flag), vorher_(flag) { flag_ = true; }
    ~FlagHalten() { flag_ = vorher_; }
    FlagHalten(const FlagHalten&) = delete;
    FlagHalten& operator=(const FlagHalten&) = delete;

private:
    bool& flag_;
    const bool vorher_;
};

// Clears a flag for the rest of a scope and gives it back its earlier state however the scope
// is left: a step inside a busy job that is no part of what the flag guards (the name asked
// for by a save, while nothing is written yet).
class FlagAussetzen {
public:
    explicit FlagAussetzen(bool& flag) : flag_(flag), vorher_(flag) { flag_ = false; }
    ~FlagAussetzen() { flag_ = vorher_; }
    FlagAussetzen(const FlagAussetzen&) = delete;
    FlagAussetzen& operator=(const FlagAussetzen&) = delete;

private:
    bool& flag_;
    const bool vorher_;
};
