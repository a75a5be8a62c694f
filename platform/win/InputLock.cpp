#include "platform/win/InputLock.h"

#include <mutex>

namespace win {

namespace {
InputLock* InstalledInputLock = nullptr;
std::mutex InputLockMutex;
} // namespace

InputLock& CurrentInputLock() {
    std::lock_guard<std::mutex> lock(InputLockMutex);
    if (InstalledInputLock) return *InstalledInputLock;
    // Never destroyed: forms torn down by statics at the program's exit still reach it.
    static NullInputLock* const none = new NullInputLock;
    return *none;
}

void SetInputLock(InputLock* lock) {
    InputLock* previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(InputLockMutex);
        previous = InstalledInputLock;
        InstalledInputLock = lock;
    }
    // A backend going away must not leave its window holding the input.
    if (previous && previous != lock && previous->LockedWindow() != 0) previous->Unlock();
}

} // namespace win
