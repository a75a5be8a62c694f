#pragma once
// Sets a busy flag back to False however a scope is left (return, error trap, exception).
class Freigabe {
public:
    explicit Freigabe(bool& flag) : flag_(flag) {}
    ~Freigabe() { flag_ = false; }
    Freigabe(const Freigabe&) = delete;
    Freigabe& operator=(const Freigabe&) = delete;

private:
    bool& flag_;
};
