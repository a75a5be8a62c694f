#pragma once
// Keyboard and pointer locked to one window while a show runs in the dark. Not a system-wide
// block: the locked window still gets input (its own ways out of show mode must work), every
// other window of the session gets none. One interface, a backend per front-end: none (does
// nothing), a recording one for tests, the Qt front-end's grab.
#include <cstdint>
#include <vector>

namespace win {

class InputLock {
public:
    virtual ~InputLock() = default;
    // Sends all keyboard and pointer input to the window `hWnd` (a form's handle); a lock held
    // for another window moves. False when the input could not be locked.
    virtual bool Lock(std::int64_t hWnd) = 0;
    // Ends the lock (nothing when none is held).
    virtual void Unlock() = 0;
    // The window that holds the lock, 0 for none.
    virtual std::int64_t LockedWindow() const = 0;
    // The window `hWnd` was hidden or closed: a lock it holds ends with it.
    void WindowHidden(std::int64_t hWnd) {
        if (hWnd != 0 && LockedWindow() == hWnd) Unlock();
    }
};

// Locks nothing (no front-end, or one without grabs); remembers the window it was asked for.
class NullInputLock final : public InputLock {
public:
    bool Lock(std::int64_t hWnd) override {
        window_ = hWnd;
        return true;
    }
    void Unlock() override { window_ = 0; }
    std::int64_t LockedWindow() const override { return window_; }

private:
    std::int64_t window_ = 0;
};

// For tests: every call in order (a window handle for a lock, 0 for an unlock).
class RecordingInputLock final : public InputLock {
public:
    std::vector<std::int64_t> calls;
    bool Lock(std::int64_t hWnd) override {
        calls.push_back(hWnd);
        window_ = hWnd;
        return true;
    }
    void Unlock() override {
        calls.push_back(0);
        window_ = 0;
    }
    std::int64_t LockedWindow() const override { return window_; }

private:
    std::int64_t window_ = 0;
};

// The backend in use: one installed (front-end or test), else the null one.
InputLock& CurrentInputLock();
// Installs `lock` (the caller keeps it alive); nullptr goes back to the null one. A lock held
// by the backend being replaced is ended first.
void SetInputLock(InputLock* lock);

} // namespace win
