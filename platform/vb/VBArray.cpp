#include "platform/vb/VBArray.h"

#include <cstdint>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vb::array_detail {

namespace {
// A figure's point lists and a file read whole are large blocks that one reading allocates
// and the next frees again. By default glibc hands such blocks back to the system when they
// are freed (mmap above 128 KB, a free heap top above 128 KB), so every reading faults all
// its pages in again and has the kernel clear them. Blocks up to 32 MB stay on the heap and
// up to 64 MB of free heap is kept; what is in use does not change.
[[maybe_unused]] const bool kHeapBehalten = [] {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    return true;
}();

// Above this many elements a ReDim is a fault, not a request (the language's own limit is
// the address space of a 32-bit process).
constexpr std::size_t kMaxElements = std::size_t{1} << 32;
} // namespace

std::size_t Extent(long lb, long ub) {
    if (lb < std::numeric_limits<int32_t>::min() || lb > std::numeric_limits<int32_t>::max() ||
        ub < std::numeric_limits<int32_t>::min() || ub > std::numeric_limits<int32_t>::max())
        Raise(ErrOverflow);
    if (ub < lb - 1) Raise(ErrSubscriptOutOfRange);
    return static_cast<std::size_t>(ub - lb + 1);
}

std::size_t Product(std::size_t a, std::size_t b) {
    if (a != 0 && b > kMaxElements / a) Raise(ErrOutOfMemory);
    return a * b;
}

void OutOfRange() { Raise(ErrSubscriptOutOfRange); }
void OutOfMemory() { Raise(ErrOutOfMemory); }

} // namespace vb::array_detail
