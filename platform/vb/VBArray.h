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
// bool specialisation cannot hand out bool&).
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>

namespace vb {

namespace array_detail {
// Validates a dimension and returns its element count; error 9 when ub < lb - 1, error 6
// when a bound leaves the Long range, error 7 when the block would be absurdly large.
std::size_t Extent(long lb, long ub);
// Element count of two dimensions together (error 7 on overflow).
std::size_t Product(std::size_t a, std::size_t b);
[[noreturn]] void OutOfRange();
[[noreturn]] void OutOfMemory();

template <class T>
std::unique_ptr<T[]> Allocate(std::size_t n) {
    if (n == 0) return nullptr;
    try {
        return std::make_unique<T[]>(n);  // value-initialised: 0, False, "" …
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
}
} // namespace array_detail

// One-dimensional dynamic array (Dim a() As T; ReDim a(lb To ub)).
template <class T>
class VBArray {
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
        auto block = array_detail::Allocate<T>(n);
        data_ = std::move(block);
        size_ = n;
        lb_ = lb;
        dimensioned_ = true;
    }

    // Elements keep their index; elements outside the new bounds are dropped, new ones are
    // value-initialised. On an array never dimensioned it acts like ReDim.
    void ReDimPreserve(long ub) { ReDimPreserve(dimensioned_ ? lb_ : 0, ub); }
    void ReDimPreserve(long lb, long ub) {
        std::size_t n = array_detail::Extent(lb, ub);
        auto block = array_detail::Allocate<T>(n);
        if (dimensioned_) {
            long from = std::max(lb, lb_);
            long to = std::min(ub, UBoundUnchecked());
            for (long i = from; i <= to; ++i)
                block[static_cast<std::size_t>(i - lb)] = std::move(data_[static_cast<std::size_t>(i - lb_)]);
        }
        data_ = std::move(block);
        size_ = n;
        lb_ = lb;
        dimensioned_ = true;
    }

    // Erase: a dynamic array loses its elements and becomes not dimensioned.
    void Erase() {
        data_.reset();
        size_ = 0;
        lb_ = 0;
        dimensioned_ = false;
    }

    bool IsDimensioned() const noexcept { return dimensioned_; }
    std::size_t Count() const noexcept { return size_; }

    long LBound() const {
        if (!dimensioned_) array_detail::OutOfRange();
        return lb_;
    }
    long UBound() const {
        if (!dimensioned_) array_detail::OutOfRange();
        return UBoundUnchecked();
    }

    T& operator()(long i) { return data_[Offset(i)]; }
    const T& operator()(long i) const { return data_[Offset(i)]; }
    T& operator[](long i) { return data_[Offset(i)]; }
    const T& operator[](long i) const { return data_[Offset(i)]; }

    T* begin() noexcept { return data_.get(); }
    T* end() noexcept { return data_.get() + size_; }
    const T* begin() const noexcept { return data_.get(); }
    const T* end() const noexcept { return data_.get() + size_; }
    T* data() noexcept { return data_.get(); }
    const T* data() const noexcept { return data_.get(); }

    // Sets every element to its default value (the language's Erase of a fixed array).
    void Clear() { std::fill(begin(), end(), T{}); }

    void Swap(VBArray& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(lb_, o.lb_);
        std::swap(dimensioned_, o.dimensioned_);
    }

private:
    long UBoundUnchecked() const noexcept { return lb_ + static_cast<long>(size_) - 1; }
    std::size_t Offset(long i) const {
        // Unsigned compare covers both i < lb and i > ub.
        std::size_t k = static_cast<std::size_t>(i) - static_cast<std::size_t>(lb_);
        if (k >= size_) array_detail::OutOfRange();
        return k;
    }
    void CopyFrom(const VBArray& o) {
        auto block = array_detail::Allocate<T>(o.size_);
        std::copy(o.begin(), o.end(), block.get());
        data_ = std::move(block);
        size_ = o.size_;
        lb_ = o.lb_;
        dimensioned_ = o.dimensioned_;
    }

    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
    long lb_ = 0;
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
        auto block = array_detail::Allocate<T>(array_detail::Product(n1, n2));
        data_ = std::move(block);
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
        auto block = array_detail::Allocate<T>(o.Count());
        std::copy(o.begin(), o.end(), block.get());
        data_ = std::move(block);
        n1_ = o.n1_;
        n2_ = o.n2_;
        lb1_ = o.lb1_;
        lb2_ = o.lb2_;
        dimensioned_ = o.dimensioned_;
    }

    std::unique_ptr<T[]> data_;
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
    std::unique_ptr<T[]> data_;  // on the heap: large fixed tables would not fit a stack frame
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
