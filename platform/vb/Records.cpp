#include "platform/vb/Records.h"

#include <cmath>
#include <limits>

namespace vb {

Currency Currency::FromDouble(double value) {
    double scaled = std::nearbyint(value * 10000.0);  // default rounding: half to even
    // The largest double below 2^63 keeps the cast defined.
    if (!(std::fabs(scaled) < 9.2233720368547748e18)) Raise(ErrOverflow);
    return Currency{static_cast<int64_t>(scaled)};
}

// --- writer ------------------------------------------------------------------------------

RecordWriter& RecordWriter::Fixed(std::string_view s, std::size_t n) {
    std::size_t k = std::min(s.size(), n);
    out_.append(s.data(), k);
    out_.append(n - k, ' ');
    return *this;
}

void RecordWriter::String(std::string_view s) {
    if (s.size() < 0xFFFF) {
        Plain(static_cast<uint16_t>(s.size()));
    } else {
        // Long strings: the 16-bit count saturates and a 32-bit count follows.
        if (s.size() > std::numeric_limits<uint32_t>::max()) Raise(ErrOverflow);
        Plain(static_cast<uint16_t>(0xFFFF));
        Plain(static_cast<uint32_t>(s.size()));
    }
    Bytes(s.data(), s.size());
}

void RecordWriter::Descriptor(uint16_t dims, const uint32_t* counts, const long* lbs) {
    Plain(dims);
    for (uint16_t d = 0; d < dims; ++d) {
        Plain(counts[d]);
        Plain(static_cast<int32_t>(lbs[d]));
    }
}

// --- reader ------------------------------------------------------------------------------

RecordReader::RecordReader(std::string_view bytes, ReadMode mode)
    : win_(reinterpret_cast<const unsigned char*>(bytes.data())),
      cur_(win_),
      end_(win_ + bytes.size()),
      size_(bytes.size()),
      mode_(mode) {}

RecordReader::RecordReader(Source& source, uint64_t start, uint64_t size, ReadMode mode)
    : winPos_(start), start_(start), size_(std::max(size, start)), source_(&source), mode_(mode) {}

void RecordReader::Damaged() const { Raise(ErrInputPastEnd); }

void RecordReader::ReadSlow(unsigned char* dst, std::size_t n) {
    while (n > 0) {
        std::size_t have = static_cast<std::size_t>(end_ - cur_);
        if (have == 0 && source_ && DataPosition() < size_) {
            uint64_t pos = DataPosition();
            std::string_view w = source_->Window(pos);
            uint64_t limit = size_ - pos;
            if (w.size() > limit) w = w.substr(0, static_cast<std::size_t>(limit));
            win_ = cur_ = reinterpret_cast<const unsigned char*>(w.data());
            end_ = win_ + w.size();
            winPos_ = pos;
            have = w.size();
        }
        if (have == 0) break;
        std::size_t k = std::min(have, n);
        std::memcpy(dst, cur_, k);
        cur_ += k;
        dst += k;
        n -= k;
    }
    if (n > 0) {
        if (mode_ == ReadMode::Strict) Damaged();
        std::memset(dst, 0, n);
        beyond_ += n;
        pastEnd_ = true;
    }
}

RecordReader& RecordReader::Fixed(std::string& s, std::size_t n) {
    s.assign(n, '\0');  // n comes from the program, not from the data
    Bytes(s.data(), n);
    return *this;
}

void RecordReader::String(std::string& s) {
    uint64_t n = Plain<uint16_t>();
    if (n == 0xFFFF) n = Plain<uint32_t>();
    // A count beyond the data is damage in either mode: never allocate for it.
    if (n > Remaining()) Damaged();
    s.resize(static_cast<std::size_t>(n));
    Bytes(s.data(), s.size());
}

bool RecordReader::Descriptor(uint16_t dims, uint32_t* counts, int32_t* lbs, uint64_t elementMin) {
    uint16_t found = Plain<uint16_t>();
    if (found == 0) return false;
    if (found != dims) Damaged();
    for (uint16_t d = 0; d < dims; ++d) {
        counts[d] = Plain<uint32_t>();
        lbs[d] = Plain<int32_t>();
        if (static_cast<int64_t>(lbs[d]) + counts[d] - 1 > std::numeric_limits<int32_t>::max()) Damaged();
    }
    // Every element takes at least one byte, so the smallest encoding of all of them must
    // fit in what is left; checked by division so the product cannot overflow.
    // An empty dimension anywhere makes the whole array empty, however large the others.
    for (uint16_t d = 0; d < dims; ++d)
        if (counts[d] == 0) return true;
    uint64_t left = Remaining();
    uint64_t total = std::max<uint64_t>(elementMin, 1);
    for (uint16_t d = 0; d < dims; ++d) {
        if (total > left / counts[d]) Damaged();
        total *= counts[d];
    }
    return true;
}

} // namespace vb
