#pragma once
// Counts every allocation of a test program, for tests of real-time paths that must not
// allocate. It replaces the global operator new and delete, so include it in exactly one
// source file of the program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_support {
// Allocations made by the program so far; compare two readings around the code under test.
inline std::atomic<long> allocations{0};
} // namespace testing_support

// The replacements pair malloc with free themselves; GCC, inlining them into a caller, sees
// only new on one side and free on the other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++testing_support::allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
