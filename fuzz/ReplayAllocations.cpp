// The allocation measure of the fuzz support without a sanitizer: the two hooks it installs
// through the sanitizer's interface are called from the program's operator new and delete.
// Only C++ allocations are counted here (the sanitizer counts malloc too), which can only make
// the proportionality check kinder, never fail it wrongly.
#include "ReplayAllocations.h"

#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

void (*g_malloc_hook)(const volatile void*, size_t) = nullptr;
void (*g_free_hook)(const volatile void*) = nullptr;

void* Counted(void* p) {
    if (p && g_malloc_hook) g_malloc_hook(p, malloc_usable_size(p));
    return p;
}

void* New(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return Counted(p);
}

void* NewAligned(std::size_t n, std::align_val_t a) {
    const std::size_t align = static_cast<std::size_t>(a);
    void* p = std::aligned_alloc(align, ((n ? n : 1) + align - 1) / align * align);
    if (!p) throw std::bad_alloc();
    return Counted(p);
}

void Delete(void* p) noexcept {
    if (!p) return;
    if (g_free_hook) g_free_hook(p);
    std::free(p);
}

} // namespace

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*)) {
    g_malloc_hook = malloc_hook;
    g_free_hook = free_hook;
    return 1;
}

extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p) {
    return malloc_usable_size(const_cast<void*>(p));
}

void* operator new(std::size_t n) { return New(n); }
void* operator new[](std::size_t n) { return New(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return New(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) { return NewAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return NewAligned(n, a); }
void operator delete(void* p) noexcept { Delete(p); }
void operator delete[](void* p) noexcept { Delete(p); }
void operator delete(void* p, std::size_t) noexcept { Delete(p); }
void operator delete[](void* p, std::size_t) noexcept { Delete(p); }
void operator delete(void* p, std::align_val_t) noexcept { Delete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Delete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Delete(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Delete(p); }
