#pragma once
// Sets a flag for the rest of a scope and gives it back its earlier state however the scope is
// left.
class FlagImScope {
public:
    FlagImScope(bool& flag, bool wert) : flag_(flag), vorher_(flag) { flag_ = wert; }
    ~FlagImScope() { flag_ = vorher_; }
    FlagImScope(const FlagImScope&) = delete;
    FlagImScope& operator=(const FlagImScope&) = delete;

private:
    bool& flag_;
    const bool vorher_;
};

// Sets a re-entry or busy flag for the rest of a scope. A holder nested in another one (a
// handler run by the events an outer holder lets through) so leaves the flag set until the
// outer holder ends.
class FlagHalten : public FlagImScope {
public:
    explicit FlagHalten(bool& flag) : FlagImScope(flag, true) {}
};

// Clears a flag for the rest of a scope: a step inside a busy job that is no part of what the
// flag guards (the name asked for by a save, while nothing is written yet).
class FlagAussetzen : public FlagImScope {
public:
    explicit FlagAussetzen(bool& flag) : FlagImScope(flag, false) {}
};
