#pragma once
// The language error an action raises, for tests: ErrorOf([&] { ... }) is its number, or 0
// when the action raises none.
#include "platform/vb/VbError.h"

#include <utility>

namespace testing_support {

template <class F>
int ErrorOf(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const vb::VbError& e) {
        return e.Number();
    }
    return 0;
}

} // namespace testing_support
