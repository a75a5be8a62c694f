#include "platform/vb/VBArray.h"

#include <cstdint>
#include <limits>

namespace vb::array_detail {

namespace {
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
