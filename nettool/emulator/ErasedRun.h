#pragma once
// Runs an operation of any result type through a runner that takes a plain void() function,
// and gives the result back. The harnesses drive every operation through one out-of-line
// runner this way: a helper thread and future instantiated per call site made the test files
// slow to compile.
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace emu {

template <class F, class Runner>
auto RunErased(F op, Runner&& run) -> decltype(op()) {
    using R = decltype(op());
    if constexpr (std::is_void_v<R>) {
        run(std::function<void()>(std::move(op)));
    } else {
        std::optional<R> result;
        run(std::function<void()>([&] { result.emplace(op()); }));
        return std::move(*result);
    }
}

} // namespace emu
