// Binary records (the Get/Put layout) read from hostile bytes in both read modes: nothing is
// allocated beyond what the bytes can hold, and what was read writes bytes that read back
// and write the same bytes again.
#include "FuzzSupport.h"

#include "editor/core/ShowData.h"
#include "platform/vb/Records.h"
#include "platform/vb/VbError.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// Every kind of field the layout knows.
struct Sample {
    int16_t a = 0;
    int32_t b = 0;
    float c = 0;
    double d = 0;
    uint8_t e = 0;
    bool f = false;
    vb::Currency g;
    std::string h;
    vb::FixedString<5> i;
    vb::VBArray<int16_t> j;
    vb::VBArray2<double> k;
    vb::VBArray<std::string> l;
    std::array<int32_t, 3> m{};
    vb::VBArray<FigureFrame> n;
    template <class A>
    void Fields(A& x) {
        x(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n);
    }
};

template <class T>
void Check(std::string_view bytes, vb::ReadMode mode) {
    T value{};
    {
        fuzz::AllocationScope scope;
        try {
            const uint64_t used = vb::FromBytes(bytes, value, mode);
            fuzz::Require(used <= bytes.size() || mode == vb::ReadMode::Language, "a strict read stays inside the bytes");
        } catch (const vb::VbError& e) {
            // 62 for damaged data; a lower bound that puts an empty array's end below the
            // 32-bit range comes out as an overflow (6) of the array itself.
            fuzz::Require(e.Number() == vb::ErrInputPastEnd || e.Number() == vb::ErrOverflow,
                          "a damaged record is refused with error 62 (or 6)");
            return;
        }
        fuzz::RequireProportional(scope, bytes.size(), 64 * 1024, 64, "a record's memory stays proportional to its bytes");
    }
    const std::string once = vb::ToBytes(value);
    T again{};
    fuzz::Require(vb::FromBytes(once, again, vb::ReadMode::Strict) == once.size(), "written record bytes read back whole");
    fuzz::Require(vb::ToBytes(again) == once, "a record read and written writes the same bytes again");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t choice = in.Byte();
    const vb::ReadMode mode = (choice & 1) ? vb::ReadMode::Language : vb::ReadMode::Strict;
    switch ((choice >> 1) % 3) {
    case 0: Check<Sample>(in.Rest(), mode); break;
    case 1: Check<Figure>(in.Rest(), mode); break;
    default: Check<vb::VBArray<vb::VBArray2<int16_t>>>(in.Rest(), mode); break;
    }
    return 0;
}
