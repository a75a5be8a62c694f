#pragma once
// The language's arrays: any lower bound (negative too), ReDim / ReDim Preserve / Erase,
// LBound / UBound, and error 9 for an index outside the bounds or a query on an array that
// was never dimensioned.
//
// Deviation kept on purpose: ReDim with ub = lb - 1 is allowed and gives an empty,
// dimensioned array (Count() 0), so ported loops "For i = 0 To UBound(a)" need no special
// case for "no elements".
//
// Storage is a plain heap block of value-initialised elements (not std::vector, whose
// bool specialisation cannot hand out bool&). Elements that are trivially copyable live in
// blocks from malloc/calloc: a type whose default value is all zero bytes (numbers, and
// records that say so through kZeroBytesAreDefault) is allocated with calloc, so a large
// block comes as fresh zero pages nobody has to write; and a reader that sets the elements
// itself can ask for a block it fills (ReDimWritten, ReDimPreserveWritten). An array of
// exactly one element of a small record that opts in (kOneElementInPlace) holds it inside
// the array object, without a block.
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace vb {

// Whether a block of zero bytes holds value-initialised Ts. True for numbers; a record type
// opts in with a specialisation whose value is ZeroBytesAreDefault<T>(), which checks it
// at compile time:
//   template <> inline constexpr bool vb::kZeroBytesAreDefault<LaserPoint> = vb::ZeroBytesAreDefault<LaserPoint>();
template <class T>
inline constexpr bool kZeroBytesAreDefault = std::is_arithmetic_v<T>;

template <class T>
consteval bool ZeroBytesAreDefault() {
    static_assert(std::is_trivially_copyable_v<T>, "only a trivially copyable type is a block of bytes");
    return T{} == std::bit_cast<T>(std::array<unsigned char, sizeof(T)>{});
}

// Whether an array of exactly one T keeps that element inside the array object rather than
// in a heap block of its own. For small records that programs keep by the thousand in
// one-element arrays (a frame of a figure that holds only its point 0): such an array then
// costs no allocation, no free and no block header. A record type opts in with
//   template <> inline constexpr bool vb::kOneElementInPlace<LaserPoint> = true;
// Everything an array does stays the same, except that a pointer to the one element does
// not follow the array when the array itself is moved or swapped.
template <class T>
inline constexpr bool kOneElementInPlace = false;

namespace array_detail {
// Validates a dimension and returns its element count; error 9 when ub < lb - 1, error 6
// when a bound leaves the Long range, error 7 when the block would be absurdly large.
std::size_t Extent(long lb, long ub);
// Element count of two dimensions together (error 7 on overflow).
std::size_t Product(std::size_t a, std::size_t b);
[[noreturn]] void OutOfRange();
[[noreturn]] void OutOfMemory();

// Element types kept in blocks of raw memory: the bytes of a trivially copyable type are its
// value, so malloc's memory holds such elements as soon as they are written.
template <class T>
inline constexpr bool kRaw = std::is_trivially_copyable_v<T>;

template <class T>
struct Release {
    void operator()(T* p) const noexcept {
        if constexpr (kRaw<T>) std::free(p);
        else delete[] p;
    }
};
template <class T>
using Block = std::unique_ptr<T[], Release<T>>;

// n elements whose values the caller writes before anything reads them.
template <class T>
Block<T> AllocateUninitialised(std::size_t n) {
    static_assert(kRaw<T>);
    if (n == 0) return nullptr;
    void* p = std::malloc(n * sizeof(T));  // n <= 2^32 (Extent), so this does not overflow
    if (!p) OutOfMemory();
    return Block<T>(static_cast<T*>(p));
}

// n value-initialised elements (0, False, "" …).
template <class T>
Block<T> Allocate(std::size_t n) {
    if (n == 0) return nullptr;
    if constexpr (kRaw<T> && kZeroBytesAreDefault<T>) {
        void* p = std::calloc(n, sizeof(T));
        if (!p) OutOfMemory();
        return Block<T>(static_cast<T*>(p));
    } else if constexpr (kRaw<T>) {
        Block<T> block = AllocateUninitialised<T>(n);
        std::uninitialized_value_construct_n(block.get(), n);
        return block;
    } else {
        try {
            return Block<T>(new T[n]());
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        }
    }
}

// Sets n elements back to their value-initialised state where they are: a ReDim to as many
// elements as the array holds reuses its block (a table reset for every show loaded would
// otherwise come as fresh memory each time).
template <class T>
void ClearInPlace(T* p, std::size_t n) {
    if constexpr (kRaw<T> && kZeroBytesAreDefault<T>) std::memset(static_cast<void*>(p), 0, n * sizeof(T));
    else std::fill(p, p + n, T{});
}

// A block for a copy: every element is assigned next.
template <class T>
Block<T> AllocateForCopy(std::size_t n) {
    if constexpr (kRaw<T>) return AllocateUninitialised<T>(n);
    else return Allocate<T>(n);
}
} // namespace array_detail

// A heap block of n value-initialised elements as the arrays hold them: a large table of a
// zero-default type comes from calloc, so pages nobody writes cost nothing.
template <class T>
using HeapBlock = array_detail::Block<T>;
template <class T>
HeapBlock<T> AllocateBlock(std::size_t n) {
    return array_detail::Allocate<T>(n);
}

// One-dimensional dynamic array (Dim a() As T; ReDim a(lb To ub)).
template <class T>
class VBArray {
    static constexpr bool kInPlace = kOneElementInPlace<T>;

public:
    using value_type = T;

    VBArray() = default;                       // Dim a(): not dimensioned
    explicit VBArray(long ub) { ReDim(0, ub); }  // Dim a(ub)
    VBArray(long lb, long ub) { ReDim(lb, ub); }  // Dim a(lb To ub)

    VBArray(const VBArray& o) { CopyFrom(o); }
    VBArray& operator=(const VBArray& o) {
        if (this != &o) CopyFrom(o);
        return *this;
    }
    VBArray(VBArray&& o) noexcept { Swap(o); }
    VBArray& operator=(VBArray&& o) noexcept {
        if (this != &o) {
            VBArray tmp;
            tmp.Swap(o);
            Swap(tmp);
        }
        return *this;
    }

    void ReDim(long ub) { ReDim(0, ub); }
    void ReDim(long lb, long ub) {
        std::size_t n = array_detail::Extent(lb, ub);
        if (dimensioned_ && n == size_ && n > 0) {
            // The same number of elements again: cleared where they are.
            array_detail::ClearInPlace(Elements(), n);
            lb_ = static_cast<int32_t>(lb);
            return;
        }
        if constexpr (kInPlace)
            if (n == 1) return AdoptOne(T{}, lb);
        Adopt(array_detail::Allocate<T>(n), n, lb);
    }

    // Elements keep their index; elements outside the new bounds are dropped, new ones are
    // value-initialised. On an array never dimensioned it acts like ReDim.
    // Growing at the same lower bound keeps spare room: a list that grows one element at a
    // time (points appended to a frame) is copied O(log n) times, not once per element.
    void ReDimPreserve(long ub) { ReDimPreserve(dimensioned_ ? Lb() : 0, ub); }
    void ReDimPreserve(long lb, long ub) {
        std::size_t n = array_detail::Extent(lb, ub);
        if constexpr (kInPlace)
            if (n == 1) {
                // The element at lb, if the array holds one there, else a new one.
                T kept{};
                if (dimensioned_ && lb >= Lb() && lb <= UBoundUnchecked()) kept = Elements()[lb - Lb()];
                return AdoptOne(kept, lb);
            }
        if (dimensioned_ && lb == Lb() && n > size_) {
            if (n <= Capacity()) {
                std::fill(Elements() + size_, Elements() + n, T{});
                size_ = n;
                return;
            }
            const std::size_t room = std::max(n, size_ + size_ / 2);
            auto block = array_detail::Allocate<T>(room);
            KeepInto(block.get(), lb, ub);
            Adopt(std::move(block), n, lb);
            room_.capacity = room;
            return;
        }
        auto block = array_detail::Allocate<T>(n);
        KeepInto(block.get(), lb, ub);
        Adopt(std::move(block), n, lb);
    }

    // ReDim and ReDim Preserve for a caller that writes the elements itself, for element
    // types kept in raw blocks: `write(T* at)` gets the new block at element `from` (lb …
    // ub + 1), writes elements from there on and returns how many it wrote; every element
    // it did not write and ReDim Preserve did not keep is then value-initialised, so the
    // array ends exactly as ReDim / ReDim Preserve followed by those writes. When `write`
    // throws, the array is as it was.
    template <class Write>
    void ReDimWritten(long lb, long ub, long from, Write&& write) {
        Written(false, lb, ub, from, write);
    }
    template <class Write>
    void ReDimPreserveWritten(long lb, long ub, long from, Write&& write) {
        Written(dimensioned_, lb, ub, from, write);
    }

    // Erase: a dynamic array loses its elements and becomes not dimensioned.
    void Erase() {
        data_.reset();
        size_ = 0;
        room_.capacity = 0;
        lb_ = 0;
        dimensioned_ = false;
    }

    bool IsDimensioned() const noexcept { return dimensioned_; }
    std::size_t Count() const noexcept { return size_; }

    long LBound() const {
        if (!dimensioned_) array_detail::OutOfRange();
        return Lb();
    }
    long UBound() const {
        if (!dimensioned_) array_detail::OutOfRange();
        return UBoundUnchecked();
    }

    T& operator()(long i) { return Elements()[Offset(i)]; }
    const T& operator()(long i) const { return Elements()[Offset(i)]; }
    T& operator[](long i) { return Elements()[Offset(i)]; }
    const T& operator[](long i) const { return Elements()[Offset(i)]; }

    T* begin() noexcept { return Elements(); }
    T* end() noexcept { return Elements() + size_; }
    const T* begin() const noexcept { return Elements(); }
    const T* end() const noexcept { return Elements() + size_; }
    T* data() noexcept { return Elements(); }
    const T* data() const noexcept { return Elements(); }

    // Sets every element to its default value (the language's Erase of a fixed array).
    void Clear() { std::fill(begin(), end(), T{}); }

    void Swap(VBArray& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(room_, o.room_);
        std::swap(lb_, o.lb_);
        std::swap(dimensioned_, o.dimensioned_);
    }

private:
    // The elements: the block, or the one kept in place.
    T* Elements() noexcept {
        if constexpr (kInPlace) return data_ ? data_.get() : &room_.one;
        else return data_.get();
    }
    const T* Elements() const noexcept {
        if constexpr (kInPlace) return data_ ? data_.get() : &room_.one;
        else return data_.get();
    }
    // Elements the storage holds: the block's room, or the one kept in place.
    std::size_t Capacity() const noexcept {
        if constexpr (kInPlace) return data_ ? room_.capacity : size_;
        else return room_.capacity;
    }
    long Lb() const noexcept { return lb_; }
    long UBoundUnchecked() const noexcept { return Lb() + static_cast<long>(size_) - 1; }
    // The elements that keep their index under new bounds lb … ub, moved into `block`.
    void KeepInto(T* block, long lb, long ub) {
        if (!dimensioned_) return;
        const long from = std::max(lb, Lb());
        const long to = std::min(ub, UBoundUnchecked());
        for (long i = from; i <= to; ++i)
            block[static_cast<std::size_t>(i - lb)] = std::move(Elements()[static_cast<std::size_t>(i - Lb())]);
    }
    // The one element kept in place (`value` is a copy: it may be the array's own element).
    void AdoptOne(T value, long lb) noexcept {
        static_assert(kInPlace && array_detail::kRaw<T> && sizeof(T) <= 16,
                      "only a small record of plain bytes is kept in place");
        data_.reset();
        room_.one = value;
        size_ = 1;
        lb_ = static_cast<int32_t>(lb);
        dimensioned_ = true;
    }
    void Adopt(array_detail::Block<T> block, std::size_t n, long lb) noexcept {
        data_ = std::move(block);
        size_ = n;
        room_.capacity = n;
        lb_ = static_cast<int32_t>(lb);
        dimensioned_ = true;
    }
    template <class Write>
    void Written(bool keep, long lb, long ub, long from, Write& write) {
        static_assert(array_detail::kRaw<T>, "only elements kept in raw blocks can be written in place");
        const std::size_t n = array_detail::Extent(lb, ub);
        if (from < lb || from > ub + 1) array_detail::OutOfRange();
        // One element of an in-place type is written beside the array and kept in place.
        const bool inPlace = kInPlace && n == 1;
        [[maybe_unused]] std::conditional_t<kInPlace, T, NoElement> one{};
        array_detail::Block<T> block;
        T* b = nullptr;
        if constexpr (kInPlace) {
            if (inPlace) b = &one;
        }
        if (!inPlace) {
            block = array_detail::AllocateUninitialised<T>(n);
            b = block.get();
        }
        // Kept elements lie at [kept0, kept1) of the new block.
        std::size_t kept0 = 0, kept1 = 0;
        if (keep) {
            const long k0 = std::max(lb, Lb()), k1 = std::min(ub, UBoundUnchecked()) + 1;
            if (k0 < k1) {
                kept0 = static_cast<std::size_t>(k0 - lb);
                kept1 = static_cast<std::size_t>(k1 - lb);
                std::memcpy(static_cast<void*>(b + kept0), Elements() + (k0 - Lb()), (kept1 - kept0) * sizeof(T));
            }
        }
        const std::size_t w0 = static_cast<std::size_t>(from - lb);
        const std::size_t w1 = w0 + std::min<std::size_t>(static_cast<std::size_t>(write(b + w0)), n - w0);
        // Value-initialise [a, e) less the kept elements.
        auto fill = [&](std::size_t a, std::size_t e) {
            auto gap = [&](std::size_t x, std::size_t y) {
                if (x < y) std::uninitialized_value_construct(b + x, b + y);
            };
            gap(a, std::min(e, kept0));
            gap(std::max(a, kept1), e);
        };
        fill(0, w0);  // before the written elements
        fill(w1, n);  // after them
        if constexpr (kInPlace)
            if (inPlace) return AdoptOne(one, lb);
        Adopt(std::move(block), n, lb);
    }
    std::size_t Offset(long i) const {
        // Unsigned compare covers both i < lb and i > ub.
        std::size_t k = static_cast<std::size_t>(i) - static_cast<std::size_t>(Lb());
        if (k >= size_) array_detail::OutOfRange();
        return k;
    }
    void CopyFrom(const VBArray& o) {
        if constexpr (kInPlace)
            if (o.size_ == 1) return AdoptOne(o.Elements()[0], o.Lb());
        auto block = array_detail::AllocateForCopy<T>(o.size_);
        std::copy(o.begin(), o.end(), block.get());
        data_ = std::move(block);
        size_ = o.size_;
        room_.capacity = o.size_;
        lb_ = o.lb_;
        dimensioned_ = o.dimensioned_;
    }

    // The block's room in elements (those past size_ are unused); for an in-place type it
    // shares its bytes with the one element, kept there while the array has no block.
    struct BlockRoom {
        std::size_t capacity = 0;
    };
    union RoomOrOne {
        RoomOrOne() noexcept : capacity(0) {}
        std::size_t capacity;
        T one;  // of a trivially copyable type: the union copies as plain bytes
    };
    struct NoElement {};

    array_detail::Block<T> data_;
    std::size_t size_ = 0;
    std::conditional_t<kInPlace, RoomOrOne, BlockRoom> room_;
    int32_t lb_ = 0;  // a bound lies in the Long range (Extent)
    bool dimensioned_ = false;
};

// Two-dimensional dynamic array a(i, j). Elements lie column-major as in the language
// (the first index varies fastest), which is the order Get/Put read and write them.
template <class T>
class VBArray2 {
public:
    using value_type = T;

    VBArray2() = default;
    VBArray2(long ub1, long ub2) { ReDim(0, ub1, 0, ub2); }
    VBArray2(long lb1, long ub1, long lb2, long ub2) { ReDim(lb1, ub1, lb2, ub2); }

    VBArray2(const VBArray2& o) { CopyFrom(o); }
    VBArray2& operator=(const VBArray2& o) {
        if (this != &o) CopyFrom(o);
        return *this;
    }
    VBArray2(VBArray2&& o) noexcept { Swap(o); }
    VBArray2& operator=(VBArray2&& o) noexcept {
        if (this != &o) {
            VBArray2 tmp;
            tmp.Swap(o);
            Swap(tmp);
        }
        return *this;
    }

    void ReDim(long ub1, long ub2) { ReDim(0, ub1, 0, ub2); }
    void ReDim(long lb1, long ub1, long lb2, long ub2) {
        std::size_t n1 = array_detail::Extent(lb1, ub1);
        std::size_t n2 = array_detail::Extent(lb2, ub2);
        const std::size_t n = array_detail::Product(n1, n2);
        if (dimensioned_ && n == n1_ * n2_ && n > 0) {
            // The same number of elements again: cleared where they are.
            array_detail::ClearInPlace(data_.get(), n);
        } else {
            data_ = array_detail::Allocate<T>(n);
        }
        n1_ = n1;
        n2_ = n2;
        lb1_ = lb1;
        lb2_ = lb2;
        dimensioned_ = true;
    }

    // Only the upper bound of the last dimension may change (error 9 otherwise); on an
    // array never dimensioned it acts like ReDim.
    void ReDimPreserve(long ub1, long ub2) { ReDimPreserve(0, ub1, 0, ub2); }
    void ReDimPreserve(long lb1, long ub1, long lb2, long ub2) {
        if (!dimensioned_) return ReDim(lb1, ub1, lb2, ub2);
        std::size_t n1 = array_detail::Extent(lb1, ub1);
        std::size_t n2 = array_detail::Extent(lb2, ub2);
        if (lb1 != lb1_ || n1 != n1_ || lb2 != lb2_) array_detail::OutOfRange();
        std::size_t n = array_detail::Product(n1, n2);
        auto block = array_detail::Allocate<T>(n);
        // Column-major: the columns that stay are one prefix of the block.
        std::size_t keep = std::min(n, n1_ * n2_);
        std::move(data_.get(), data_.get() + keep, block.get());
        data_ = std::move(block);
        n2_ = n2;
    }

    void Erase() {
        data_.reset();
        n1_ = n2_ = 0;
        lb1_ = lb2_ = 0;
        dimensioned_ = false;
    }

    bool IsDimensioned() const noexcept { return dimensioned_; }
    std::size_t Count() const noexcept { return n1_ * n2_; }
    // Element count of dimension 1 or 2 (0 when not dimensioned).
    std::size_t Count(int dimension) const {
        if (dimension == 1) return n1_;
        if (dimension == 2) return n2_;
        array_detail::OutOfRange();
    }

    long LBound(int dimension = 1) const {
        Check(dimension);
        return dimension == 1 ? lb1_ : lb2_;
    }
    long UBound(int dimension = 1) const {
        Check(dimension);
        return dimension == 1 ? lb1_ + static_cast<long>(n1_) - 1 : lb2_ + static_cast<long>(n2_) - 1;
    }

    T& operator()(long i, long j) { return data_[Offset(i, j)]; }
    const T& operator()(long i, long j) const { return data_[Offset(i, j)]; }

    T* begin() noexcept { return data_.get(); }
    T* end() noexcept { return data_.get() + Count(); }
    const T* begin() const noexcept { return data_.get(); }
    const T* end() const noexcept { return data_.get() + Count(); }
    T* data() noexcept { return data_.get(); }
    const T* data() const noexcept { return data_.get(); }

    void Clear() { std::fill(begin(), end(), T{}); }

    void Swap(VBArray2& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(n1_, o.n1_);
        std::swap(n2_, o.n2_);
        std::swap(lb1_, o.lb1_);
        std::swap(lb2_, o.lb2_);
        std::swap(dimensioned_, o.dimensioned_);
    }

private:
    void Check(int dimension) const {
        if (!dimensioned_ || dimension < 1 || dimension > 2) array_detail::OutOfRange();
    }
    std::size_t Offset(long i, long j) const {
        std::size_t a = static_cast<std::size_t>(i) - static_cast<std::size_t>(lb1_);
        std::size_t b = static_cast<std::size_t>(j) - static_cast<std::size_t>(lb2_);
        if (a >= n1_ || b >= n2_) array_detail::OutOfRange();
        return a + b * n1_;
    }
    void CopyFrom(const VBArray2& o) {
        auto block = array_detail::AllocateForCopy<T>(o.Count());
        std::copy(o.begin(), o.end(), block.get());
        data_ = std::move(block);
        n1_ = o.n1_;
        n2_ = o.n2_;
        lb1_ = o.lb1_;
        lb2_ = o.lb2_;
        dimensioned_ = o.dimensioned_;
    }

    array_detail::Block<T> data_;
    std::size_t n1_ = 0, n2_ = 0;
    long lb1_ = 0, lb2_ = 0;
    bool dimensioned_ = false;
};

// A fixed-size array (Dim a(LB To UB) inside a record or at module level): always
// dimensioned, written into records without a descriptor.
template <class T, long LB, long UB>
class VBFixedArray {
    static_assert(UB >= LB, "a fixed array has at least one element");

public:
    using value_type = T;
    static constexpr std::size_t N = static_cast<std::size_t>(UB - LB + 1);

    VBFixedArray() : data_(array_detail::Allocate<T>(N)) {}
    VBFixedArray(const VBFixedArray& o) : VBFixedArray() { std::copy(o.begin(), o.end(), begin()); }
    VBFixedArray& operator=(const VBFixedArray& o) {
        std::copy(o.begin(), o.end(), begin());
        return *this;
    }

    static constexpr long LBound() noexcept { return LB; }
    static constexpr long UBound() noexcept { return UB; }
    static constexpr bool IsDimensioned() noexcept { return true; }
    static constexpr std::size_t Count() noexcept { return N; }

    T& operator()(long i) { return data_[Offset(i)]; }
    const T& operator()(long i) const { return data_[Offset(i)]; }
    T& operator[](long i) { return data_[Offset(i)]; }
    const T& operator[](long i) const { return data_[Offset(i)]; }

    T* begin() noexcept { return data_.get(); }
    T* end() noexcept { return data_.get() + N; }
    const T* begin() const noexcept { return data_.get(); }
    const T* end() const noexcept { return data_.get() + N; }
    T* data() noexcept { return data_.get(); }
    const T* data() const noexcept { return data_.get(); }

    void Clear() { std::fill(begin(), end(), T{}); }  // Erase of a fixed array

private:
    static std::size_t Offset(long i) {
        std::size_t k = static_cast<std::size_t>(i) - static_cast<std::size_t>(LB);
        if (k >= N) array_detail::OutOfRange();
        return k;
    }
    array_detail::Block<T> data_;  // on the heap: large fixed tables would not fit a stack frame
};

// Free forms as the language writes them: LBound(a), UBound(a), UBound(a, 2), Erase a.
template <class A>
long LBound(const A& a) {
    return a.LBound();
}
template <class A>
long UBound(const A& a) {
    return a.UBound();
}
template <class T>
long LBound(const VBArray2<T>& a, int dimension) {
    return a.LBound(dimension);
}
template <class T>
long UBound(const VBArray2<T>& a, int dimension) {
    return a.UBound(dimension);
}
template <class T>
void Erase(VBArray<T>& a) {
    a.Erase();
}
template <class T>
void Erase(VBArray2<T>& a) {
    a.Erase();
}

} // namespace vb
