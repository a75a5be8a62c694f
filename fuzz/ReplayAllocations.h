#pragma once
// The part of the sanitizer's allocator interface the fuzz support uses, for builds without a
// sanitizer (ReplayAllocations.cpp serves it from operator new and delete).
#include <cstddef>

extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
