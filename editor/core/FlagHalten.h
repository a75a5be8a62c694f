#pragma once
// Sets a re-entry or busy flag for the rest of a scope and clears it however the scope is left.
class FlagHalten {
public:
    explicit FlagHalten(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagHalten() { flag_ = false; }
    FlagHalten(const FlagHalten&) = delete;
    FlagHalten& operator=(const FlagHalten&) = delete;

private:
    bool& flag_;
};
