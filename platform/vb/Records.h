#pragma once
// Binary records with the language's Get/Put layout: little-endian, fields in declaration
// order without alignment gaps.
//
//   Integer int16 (2)  Long int32 (4)  Single float (4)  Double (8)  Byte uint8 (1)
//   Boolean 2 bytes: True -1, False 0 (any non-zero reads as True)
//   Currency int64 = value × 10000
//   other integers of 1 to 4 bytes (our own formats) with their size; an enum as its
//   underlying type (declare the language's Enum as `enum X : int32_t`); 8-byte integers
//   (`long`) are refused at compile time, so a Long held in a `long` cannot grow to 8 bytes
//   String in a record: uint16 byte count + bytes; 65535 bytes or more: FF FF + uint32 count
//   FixedString<N>: N bytes
//   VBArray in a record: uint16 dimension count (0 = not dimensioned), per dimension uint32
//     element count and int32 lower bound, then the elements; VBArray2 writes its two
//     dimensions in declaration order (first index, then second), then the elements
//     column-major (first index fastest)
//   VBFixedArray / std::array: the elements only
//
// At the top level of a Put/Get (TopLevel) the file mode matters: in a Binary file a
// string is its bytes only (Get reads Len(current value) bytes) and a dynamic array is its
// elements only (Get fills the existing bounds); in a Random file both carry their count
// or descriptor as inside a record. An array's elements always follow the in-record rules.
//
// A record type describes itself once, for reading, writing and sizing:
//   struct LaserPoint {
//       int16_t X = 0, Y = 0; int32_t Farbe = 0; uint8_t Status = 0;
//       template <class A> void Fields(A& a) { a(X)(Y)(Farbe)(Status); }
//   };
// a.Fixed(text, n) inside Fields stores a std::string member as n blank-padded bytes.
//
// Reading is safe on hostile data in both modes: a descriptor with an unexpected number of
// dimensions, or a count whose smallest encoding exceeds the bytes left, raises error 62
// before anything is allocated. Scalars past the end read as zeros and set PastEnd()
// (ReadMode::Language, what Get does) or raise error 62 (ReadMode::Strict).
#include "platform/vb/VBArray.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace vb {

static_assert(std::endian::native == std::endian::little,
              "records are copied as little-endian memory");

// The language's Currency: a fixed-point value with four decimals.
struct Currency {
    int64_t raw = 0;  // value × 10000
    static Currency FromDouble(double value);  // rounds half to even; error 6 out of range
    double ToDouble() const { return static_cast<double>(raw) / 10000.0; }
    bool operator==(const Currency&) const = default;
};

// A fixed-length string (String * N). It starts as N zero characters; an assignment pads
// with blanks or cuts to N, as the language does.
template <std::size_t N>
class FixedString {
public:
    FixedString() { chars_.fill('\0'); }
    FixedString(std::string_view s) { Assign(s); }
    FixedString(const std::string& s) { Assign(s); }
    FixedString(const char* s) { Assign(s); }
    FixedString& operator=(std::string_view s) {
        Assign(s);
        return *this;
    }
    FixedString& operator=(const std::string& s) { return *this = std::string_view(s); }
    FixedString& operator=(const char* s) { return *this = std::string_view(s); }

    void Assign(std::string_view s) {
        std::size_t n = std::min(s.size(), N);
        std::copy_n(s.data(), n, chars_.data());
        std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(n), chars_.end(), ' ');
    }
    std::string str() const { return std::string(chars_.data(), N); }
    std::string_view view() const { return std::string_view(chars_.data(), N); }
    operator std::string() const { return str(); }
    char* data() noexcept { return chars_.data(); }
    const char* data() const noexcept { return chars_.data(); }
    static constexpr std::size_t size() noexcept { return N; }
    bool operator==(const FixedString&) const = default;

private:
    std::array<char, N> chars_;
};

enum class ReadMode {
    Language,  // past the end: zeros, PastEnd() set (the language's Get)
    Strict,    // past the end: error 62 (our own format readers)
};

// Which top-level rules a Put/Get follows.
enum class Layout { Binary, Random };

class RecordWriter;
class RecordReader;
class RecordSizer;

namespace rec_detail {
template <class T> struct ArrayTraits { static constexpr int kind = 0; };
template <class T> struct ArrayTraits<VBArray<T>> { static constexpr int kind = 1; using E = T; };
template <class T> struct ArrayTraits<VBArray2<T>> { static constexpr int kind = 2; using E = T; };
template <class T, long LB, long UB> struct ArrayTraits<VBFixedArray<T, LB, UB>> {
    static constexpr int kind = 3;
    using E = T;
    static constexpr std::size_t N = VBFixedArray<T, LB, UB>::N;
};
template <class T, std::size_t M> struct ArrayTraits<std::array<T, M>> {
    static constexpr int kind = 3;
    using E = T;
    static constexpr std::size_t N = M;
};
template <class T> struct IsFixedString : std::false_type {};
template <std::size_t N> struct IsFixedString<FixedString<N>> : std::true_type {};

// Numbers stored as their own bytes (no conversion). 8-byte integers are left out on
// purpose: `long` is 8 bytes here, and a Long stored from it would silently take 8 bytes
// instead of 4 (use int32_t for Long, Currency for the language's 8-byte type).
template <class T>
constexpr bool kPlain = ((std::is_integral_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, bool> &&
                         !std::is_same_v<T, char> && sizeof(T) <= 4) ||
                        std::is_same_v<T, float> || std::is_same_v<T, double>;
template <class T>
constexpr bool kScalar = kPlain<T> || std::is_same_v<T, bool> || std::is_same_v<T, Currency>;
// Element types whose array can be copied as one block.
template <class T>
constexpr bool kBlock = kPlain<T> || std::is_same_v<T, Currency>;
} // namespace rec_detail

// A type with `template <class A> void Fields(A&)`.
template <class T>
concept Record = requires(T& t, RecordWriter& w) { t.Fields(w); };

// Whether every field of a record is a plain number, so that an array of it is written in
// one pass into room sized once, not field by field onto the end of the bytes (a figure file
// holds hundreds of thousands of points). A record type opts in with
//   template <> inline constexpr bool vb::kPackedFields<LaserPoint> = true;
// and then fails to compile if a field is anything else.
template <class T>
inline constexpr bool kPackedFields = false;

// Writes the fields of a kPackedFields record into room made for them.
class PackedWriter {
public:
    explicit PackedWriter(char* at) noexcept : at_(at) {}
    template <class T>
    PackedWriter& operator()(const T& v) noexcept {
        static_assert(rec_detail::kPlain<T>, "a packed record holds plain numbers only");
        std::memcpy(at_, &v, sizeof(T));
        at_ += sizeof(T);
        return *this;
    }

private:
    char* at_;
};

// Smallest number of bytes the in-record encoding of T can take (used to check counts).
template <class T>
uint64_t MinSize();

// Sums MinSize over a record's fields.
class RecordSizer {
public:
    template <class T>
    RecordSizer& operator()(const T&) {
        total += MinSize<T>();
        return *this;
    }
    RecordSizer& Fixed(const std::string&, std::size_t n) {
        total += n;
        return *this;
    }
    uint64_t total = 0;
};

template <class T>
uint64_t MinSize() {
    using namespace rec_detail;
    if constexpr (std::is_same_v<T, bool>) return 2;
    else if constexpr (kScalar<T>) return sizeof(T);
    else if constexpr (std::is_same_v<T, std::string>) return 2;
    else if constexpr (IsFixedString<T>::value) return T::size();
    else if constexpr (ArrayTraits<T>::kind == 1 || ArrayTraits<T>::kind == 2) return 2;
    else if constexpr (ArrayTraits<T>::kind == 3) return ArrayTraits<T>::N * MinSize<typename ArrayTraits<T>::E>();
    else if constexpr (Record<T>) {
        static const uint64_t size = [] {
            T probe{};
            RecordSizer sizer;
            probe.Fields(sizer);
            return sizer.total;
        }();
        return size;
    } else {
        static_assert(sizeof(T) == 0, "type has no record layout (records need a Fields member; a Long is int32_t, not long)");
        return 0;
    }
}

// Appends the record layout of values to a byte string.
class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}

    // A field (in-record rules).
    template <class T>
    RecordWriter& operator()(const T& v) {
        Field(v);
        return *this;
    }
    // A string stored as exactly n bytes, blank-padded or cut.
    RecordWriter& Fixed(std::string_view s, std::size_t n);

    // A whole Put: top-level rules of the file's layout.
    template <class T>
    void TopLevel(const T& v, Layout layout) {
        using Tr = rec_detail::ArrayTraits<T>;
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            // std::string, and literals such as Put #1, , "ILDA"
            std::string_view s = v;
            if (layout == Layout::Binary) Bytes(s.data(), s.size());
            else String(s);
        } else if constexpr (Tr::kind == 1 || Tr::kind == 2) {
            if (layout == Layout::Binary) Elements(v.data(), v.Count());
            else Field(v);
        } else {
            Field(v);
        }
    }

    void Bytes(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), n); }
    std::string& Out() noexcept { return out_; }

private:
    template <class T>
    void Plain(const T& v) {
        Bytes(&v, sizeof(T));
    }
    void String(std::string_view s);
    void Descriptor(uint16_t dims, const uint32_t* counts, const long* lbs);

    template <class T>
    void Elements(const T* p, std::size_t n) {
        if constexpr (rec_detail::kBlock<T>) {
            if (n) Bytes(p, n * sizeof(T));
        } else if constexpr (kPackedFields<T>) {
            const std::size_t at = out_.size(), size = static_cast<std::size_t>(MinSize<T>());
            out_.resize(at + n * size);
            PackedWriter w(out_.data() + at);
            // Fields is shared with the reader and therefore not const; the writer only reads.
            for (std::size_t i = 0; i < n; ++i) const_cast<T&>(p[i]).Fields(w);
        } else {
            for (std::size_t i = 0; i < n; ++i) Field(p[i]);
        }
    }

    template <class T>
    void Field(const T& v) {
        using namespace rec_detail;
        using Tr = ArrayTraits<T>;
        if constexpr (std::is_same_v<T, bool>) Plain<int16_t>(v ? -1 : 0);
        else if constexpr (std::is_same_v<T, Currency>) Plain(v.raw);
        else if constexpr (kPlain<T>) Plain(v);
        else if constexpr (std::is_same_v<T, std::string>) String(v);
        else if constexpr (IsFixedString<T>::value) Bytes(v.data(), T::size());
        else if constexpr (Tr::kind == 1) {
            if (!v.IsDimensioned()) return Descriptor(0, nullptr, nullptr);
            uint32_t count = static_cast<uint32_t>(v.Count());
            long lb = v.LBound();
            Descriptor(1, &count, &lb);
            Elements(v.data(), v.Count());
        } else if constexpr (Tr::kind == 2) {
            if (!v.IsDimensioned()) return Descriptor(0, nullptr, nullptr);
            uint32_t counts[2] = {static_cast<uint32_t>(v.Count(1)), static_cast<uint32_t>(v.Count(2))};
            long lbs[2] = {v.LBound(1), v.LBound(2)};
            Descriptor(2, counts, lbs);
            Elements(v.data(), v.Count());
        } else if constexpr (Tr::kind == 3) {
            Elements(v.data(), Tr::N);
        } else if constexpr (Record<T>) {
            // Fields is shared with the reader and therefore not const; the writer only reads.
            const_cast<T&>(v).Fields(*this);
        } else {
            static_assert(sizeof(T) == 0, "type has no record layout (records need a Fields member; a Long is int32_t, not long)");
        }
    }

    std::string& out_;
};

// Reads the record layout from bytes in memory or from a file (through Source).
class RecordReader {
public:
    RecordReader(std::string_view bytes, ReadMode mode);  // the bytes must outlive the reader
    RecordReader(std::string&&, ReadMode) = delete;       // a temporary would dangle
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    template <class T>
    RecordReader& operator()(T& v) {
        Field(v);
        return *this;
    }
    RecordReader& Fixed(std::string& s, std::size_t n);

    // A whole Get: top-level rules of the file's layout.
    template <class T>
    void TopLevel(T& v, Layout layout) {
        using Tr = rec_detail::ArrayTraits<T>;
        if constexpr (std::is_same_v<T, std::string>) {
            if (layout == Layout::Binary) Bytes(v.data(), v.size());
            else Field(v);
        } else if constexpr (Tr::kind == 1 || Tr::kind == 2) {
            if (layout == Layout::Binary) Elements(v.data(), v.Count());
            else Field(v);
        } else {
            Field(v);
        }
    }

    // n raw bytes (past the end: zeros in Language mode, error 62 in Strict mode).
    void Bytes(void* dst, std::size_t n) {
        if (static_cast<std::size_t>(end_ - cur_) >= n) {
            if (n) std::memcpy(dst, cur_, n);
            cur_ += n;
        } else {
            ReadSlow(static_cast<unsigned char*>(dst), n);
        }
    }

    ReadMode Mode() const noexcept { return mode_; }
    bool PastEnd() const noexcept { return pastEnd_; }
    // Bytes consumed, counting the zeros supplied past the end.
    uint64_t Position() const noexcept { return DataPosition() - start_ + beyond_; }
    // Bytes of data left after the current position.
    uint64_t Remaining() const noexcept { return size_ - DataPosition(); }

    // Further bytes for a reader that does not hold all of its data (a file).
    class Source {
    public:
        virtual ~Source() = default;
        // Bytes available from absolute position pos (empty at the end).
        virtual std::string_view Window(uint64_t pos) = 0;
    };

protected:
    // Reads the absolute range [start, size) of the source.
    RecordReader(Source& source, uint64_t start, uint64_t size, ReadMode mode);

private:
    uint64_t DataPosition() const noexcept { return winPos_ + static_cast<uint64_t>(cur_ - win_); }
    void ReadSlow(unsigned char* dst, std::size_t n);
    [[noreturn]] void Damaged() const;
    void String(std::string& s);
    // Reads a descriptor of `dims` dimensions into counts/lbs after checking that
    // product(counts) × elementMin bytes remain; returns false for "not dimensioned".
    bool Descriptor(uint16_t dims, uint32_t* counts, int32_t* lbs, uint64_t elementMin);

    template <class T>
    T Plain() {
        T v;
        Bytes(&v, sizeof(T));
        return v;
    }

    template <class T>
    void Elements(T* p, std::size_t n) {
        if constexpr (rec_detail::kBlock<T>) {
            if (n) Bytes(p, n * sizeof(T));
        } else {
            for (std::size_t i = 0; i < n; ++i) Field(p[i]);
        }
    }

    template <class T>
    void Field(T& v) {
        using namespace rec_detail;
        using Tr = ArrayTraits<T>;
        if constexpr (std::is_same_v<T, bool>) v = Plain<int16_t>() != 0;
        else if constexpr (std::is_same_v<T, Currency>) v.raw = Plain<int64_t>();
        else if constexpr (kPlain<T>) v = Plain<T>();
        else if constexpr (std::is_same_v<T, std::string>) String(v);
        else if constexpr (IsFixedString<T>::value) Bytes(v.data(), T::size());
        else if constexpr (Tr::kind == 1) {
            uint32_t count;
            int32_t lb;
            if (!Descriptor(1, &count, &lb, MinSize<typename Tr::E>())) return v.Erase();
            v.ReDim(lb, static_cast<long>(lb) + static_cast<long>(count) - 1);
            Elements(v.data(), v.Count());
        } else if constexpr (Tr::kind == 2) {
            uint32_t counts[2];
            int32_t lbs[2];
            if (!Descriptor(2, counts, lbs, MinSize<typename Tr::E>())) return v.Erase();
            v.ReDim(lbs[0], static_cast<long>(lbs[0]) + counts[0] - 1, lbs[1],
                    static_cast<long>(lbs[1]) + counts[1] - 1);
            Elements(v.data(), v.Count());
        } else if constexpr (Tr::kind == 3) {
            Elements(v.data(), Tr::N);
        } else if constexpr (Record<T>) {
            v.Fields(*this);
        } else {
            static_assert(sizeof(T) == 0, "type has no record layout (records need a Fields member; a Long is int32_t, not long)");
        }
    }

    const unsigned char* win_ = nullptr;  // current window
    const unsigned char* cur_ = nullptr;
    const unsigned char* end_ = nullptr;
    uint64_t winPos_ = 0;  // absolute position of win_
    uint64_t start_ = 0;   // absolute position where reading began
    uint64_t size_ = 0;    // absolute end of the data
    uint64_t beyond_ = 0;  // zero bytes supplied past the end
    Source* source_ = nullptr;
    ReadMode mode_;
    bool pastEnd_ = false;
};

// The in-record bytes of a value (for memory buffers and tests).
template <class T>
std::string ToBytes(const T& value) {
    std::string out;
    RecordWriter writer(out);
    writer(value);
    return out;
}

// Reads a value from in-record bytes; returns the bytes consumed.
template <class T>
uint64_t FromBytes(std::string_view bytes, T& value, ReadMode mode = ReadMode::Strict) {
    RecordReader reader(bytes, mode);
    reader(value);
    return reader.Position();
}

} // namespace vb
