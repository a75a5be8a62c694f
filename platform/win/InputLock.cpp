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
    // Never destroyed: a window torn down by another static's destructor at exit still asks
    // for the lock (a destroyed one would be called through its abstract base).
    static NullInputLock& none = *new NullInputLock;
    return none;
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
