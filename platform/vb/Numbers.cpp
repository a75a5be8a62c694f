/*
 * Converts between doubles, fixed-width integers and text under one language's rules for rounding,
 * overflow and separators. Text input is copied into a cleaned form with a period as radix and
 * handed to from_chars; CDbl, CIntOrError, CBool and IsNumeric share the strict locale parser,
 * while Val has its own lenient one. Output starts from a short decimal digit string with a point
 * position, which plain text and pattern formatting lay out in their own ways. Format picks a
 * pattern section, turns it into tokens, then fills the tokens with digits. The only shared
 * mutable state is the atomic decimal separator, set on first use; the grouping separator is
 * derived from it.
 */
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include "platform/vb/VbError.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <langinfo.h>
#include <limits>
#include <locale.h>

namespace vb {
namespace {

// --- locale -----------------------------------------------------------------------------

std::atomic<char> g_separator{0};

// The radix of the environment's numeric locale, read without touching the global locale
// (the front-end and other threads rely on it staying as it is).
char environmentSeparator() {
    // Builds a private locale object for the numeric category alone, so setlocale is not needed.
    // It must be released with freelocale on the path that got one; if creation fails, the period
    // is used.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    // Only a comma or a period can come out, because ThousandsSeparator and the parser assume one
    // of the two; any other radix counts as a period. The character is copied before freelocale,
    // since the string may belong to the locale.
    char c = (radix != nullptr && radix[0] == ',') ? ',' : '.';
    freelocale(loc);
    return c;
}

// --- helpers ----------------------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Returns -1 for a non-digit. Octal input uses it too, so readRadix also compares the result with
// its base.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Ties go to the even neighbour: 2.5 has floor 2, which is even, and stays 2; 3.5 has floor 3 and
// becomes 4. For -2.5 the floor is -3 and fmod gives -1, so the test is for "not zero" rather than
// "equals 1", and the result is -2.
double roundHalfEven(double x) {
    double r = std::floor(x);
    double diff = x - r;  // exact: the fraction of a double is representable
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return r;
}

// The range is checked after rounding, so values just outside a bound can still fit: for CInt,
// -32768.5 rounds to -32768 and passes, while 32767.5 rounds to 32768 and raises. NaN is refused
// first because it would pass both comparisons.
double toRangedInteger(double value, double lo, double hi) {
    if (!std::isfinite(value)) Raise(ErrOverflow);
    double r = roundHalfEven(value);
    if (r < lo || r > hi) Raise(ErrOverflow);
    return r;
}

// Outcome of the internal parsers, which do not raise by themselves. Callers map it to an error
// number, an exception or a plain false.
enum class Parse { Ok, NotNumber, Overflow };

// Converts a cleaned "[-]digits[.digits][e[-]digits]" text; `magnitude` (integer digits plus
// exponent) tells an overflow from an underflow, which gives 0.
Parse convertClean(const std::string& clean, long magnitude, double& out) {
    // from_chars ignores the locale and takes no leading '+', which is why callers write a period
    // and drop plus signs while building the text.
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), out);
    // from_chars reports too large and too small with the same code, so the estimated magnitude
    // decides: "1E400" gives 1 + 400 and is an overflow, "1E-400" gives 1 - 400 and becomes 0.
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) return Parse::Overflow;
        out = 0.0;
        return Parse::Ok;
    }
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) return Parse::NotNumber;
    if (std::isinf(out)) return Parse::Overflow;
    return Parse::Ok;
}

// Reads &H / &O digits from s[i]; `i` points after the prefix letter. Values that fit 16 bits
// are signed Integers, up to 32 bits signed Longs, as the language reads such literals; with
// `allowSuffix` a trailing '&' (the Long type suffix) skips the Integer step.
Parse readRadix(std::string_view s, size_t& i, int shift, double& out, bool allowSuffix) {
    // A 64-bit accumulator leaves room to recognise values beyond 32 bits before they are
    // narrowed.
    uint64_t v = 0;
    bool any = false;
    bool tooBig = false;
    int base = 1 << shift;
    for (; i < s.size(); ++i) {
        int d = hexValue(s[i]);
        if (d < 0 || d >= base) break;
        any = true;
        // Tested before the shift, while the high bits are still there. The flag stays set, so
        // digits shifted out later cannot make a long number look small again.
        if (v >> (64 - shift - 4)) tooBig = true;  // keep going to consume the digits
        v = (v << shift) | static_cast<uint64_t>(d);
    }
    bool asLong = false;
    if (allowSuffix && i < s.size() && s[i] == '&') { asLong = true; ++i; }
    // No digit at all is reported as 0 with Ok. Val returns that 0; parseLocale still refuses such
    // text, because `i` has not reached its end.
    if (!any) { out = 0; return Parse::Ok; }
    if (tooBig || v > 0xFFFFFFFFull) return Parse::Overflow;
    // The casts reinterpret the bit pattern: &H8000 becomes -32768 and &HFFFF becomes -1, but
    // &H10000 no longer fits 16 bits and is 65536. With the suffix, &HFFFF& takes the other branch
    // and stays 65535.
    if (v <= 0xFFFF && !asLong) out = static_cast<int16_t>(static_cast<uint16_t>(v));
    else out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return Parse::Ok;
}

// The language's text-to-number rules with the locale's separators (CDbl, IsNumeric).
Parse parseLocale(std::string_view s, double& out) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    // After trimming, the whole text must be consumed. Blanks inside it, such as between sign and
    // digits, make it not a number.
    s = s.substr(b, e - b);
    if (s.empty()) return Parse::NotNumber;

    if (s.size() >= 2 && s[0] == '&') {
        char p = s[1];
        int shift = (p == 'H' || p == 'h') ? 4 : (p == 'O' || p == 'o') ? 3 : 0;
        if (shift == 0) return Parse::NotNumber;
        size_t i = 2;
        if (i >= s.size()) return Parse::NotNumber;
        // Leftover characters after the radix digits turn Ok into NotNumber, but an Overflow
        // result is passed on even when more text follows.
        Parse r = readRadix(s, i, shift, out, false);
        return (r == Parse::Ok && i != s.size()) ? Parse::NotNumber : r;
    }

    const char dec = DecimalSeparator();
    const char group = ThousandsSeparator();
    std::string clean;
    clean.reserve(s.size() + 2);
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-') clean.push_back('-');
        ++i;
    }
    // `digits` counts every mantissa digit and only proves that there is one. `intDigits` counts
    // integer digits from the first nonzero one and feeds the magnitude: "00123" gives 5 and 3.
    long intDigits = 0, digits = 0;
    bool leading = true;  // leading zeros do not count for the magnitude
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (isDigit(c)) {
            clean.push_back(c);
            ++digits;
            if (!(leading && c == '0')) { leading = false; ++intDigits; }
        } else if (c == group && digits > 0 && i + 1 < s.size() && isDigit(s[i + 1])) {
            // A grouping separator is dropped when a digit stands on both sides. Group sizes are
            // not checked, so with a comma as separator "12,34" reads as 1234, while "1,,2" stops
            // here and is refused.
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == dec) {
        clean.push_back('.');
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            clean.push_back(s[i]);
            ++digits;
        }
    }
    // Catches a lone sign or a lone separator, for which from_chars would have nothing to read.
    if (digits == 0) return Parse::NotNumber;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        clean.push_back('e');
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negative = s[i] == '-';
            if (negative) clean.push_back('-');
            ++i;
        }
        size_t start = i;
        for (; i < s.size() && isDigit(s[i]); ++i) {
            clean.push_back(s[i]);
            // The cap keeps `exponent` from overflowing on endless digits. It is used only for the
            // magnitude estimate; the cleaned text still receives each digit.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (i == start) return Parse::NotNumber;
        if (negative) exponent = -exponent;
    }
    if (i != s.size()) return Parse::NotNumber;
    return convertClean(clean, intDigits + exponent, out);
}

// Decimal digits of |value| rounded to `significant` digits: value = 0.d1d2… × 10^pointPos.
// Trailing zeros are dropped; zero gives no digits.
struct Decimal {
    // Holds no terminator; only the first `count` characters are valid. Callers ask for at most 15
    // digits.
    char digits[20];
    int count = 0;
    int pointPos = 0;
};

// Lets to_chars do the rounding in scientific form, then collects the digits and skips the point.
// 1234.5 with 15 digits prints as 1.23450000000000e+03, giving digits 12345 and pointPos 4, that
// is 0.12345 × 10^4. The sign is dropped here, so callers must write it themselves.
Decimal toDecimal(double value, int significant) {
    Decimal d;
    value = std::fabs(value);
    if (value == 0.0) return d;
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    const char* p = buf;
    const char* end = res.ptr;
    for (; p < end && *p != 'e'; ++p)
        if (isDigit(*p)) d.digits[d.count++] = *p;
    int exponent = 0;
    // from_chars accepts '-' but not '+', so a plus sign after the 'e' has to be stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    d.pointPos = exponent + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// Pads with zeros to `minDigits` but never cuts: with 2, an exponent of 5 is written 05 and 100
// stays 100.
void appendExponent(std::string& out, int exponent, int minDigits, bool alwaysSign) {
    if (exponent < 0) out.push_back('-');
    else if (alwaysSign) out.push_back('+');
    char buf[12];
    auto res = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
    for (long n = res.ptr - buf; n < minDigits; ++n) out.push_back('0');
    out.append(buf, res.ptr);
}

// CStr/Str text of a value: `significant` digits, plain between 1E-4 and 10^significant.
std::string numberText(double value, int significant, char separator, bool leadingZero) {
    if (std::isnan(value)) return "-1" + std::string(1, separator) + "#IND";
    if (std::isinf(value)) return std::string(value < 0 ? "-" : "") + "1" + separator + "#INF";
    std::string out;
    if (value == 0.0) return "0";
    if (value < 0) out.push_back('-');
    Decimal d = toDecimal(value, significant);
    // The point position belongs to the form 0.d1d2…, so the exponent for d1.d2… is one less.
    int exponent = d.pointPos - 1;
    if (exponent >= significant || exponent < -4) {
        out.push_back(d.digits[0]);
        if (d.count > 1) {
            out.push_back(separator);
            out.append(d.digits + 1, d.count - 1);
        }
        out.push_back('E');
        appendExponent(out, exponent, 2, true);
    } else if (d.pointPos > 0) {
        // Trailing zeros were dropped from the digits, so integer places beyond them are filled
        // again: 1200 is held as digits 12 with pointPos 4.
        for (int k = 0; k < d.pointPos; ++k) out.push_back(k < d.count ? d.digits[k] : '0');
        if (d.count > d.pointPos) {
            out.push_back(separator);
            out.append(d.digits + d.pointPos, d.count - d.pointPos);
        }
    } else {
        // Here pointPos is 0 or negative and gives the zeros after the separator: 0.00012 has
        // digits 12 and pointPos -3, so three zeros precede them. Str leaves out the leading zero
        // and writes .00012.
        if (leadingZero) out.push_back('0');
        out.push_back(separator);
        out.append(static_cast<size_t>(-d.pointPos), '0');
        out.append(d.digits, d.count);
    }
    return out;
}

// Negative values are shown through their 32-bit pattern. Digits come out lowest first and are
// reversed: 26 fills the buffer with A, 1 and yields "1A". The do-while makes 0 give one digit; 32
// bits need at most 11 octal digits, which fit the buffer.
std::string radixText(int64_t value, int shift) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Raise(ErrOverflow);
    uint32_t v = static_cast<uint32_t>(static_cast<int32_t>(value));
    char buf[16];
    int n = 0;
    const unsigned mask = (1u << shift) - 1;
    do {
        buf[n++] = "0123456789ABCDEF"[v & mask];
        v >>= shift;
    } while (v != 0);
    std::string out;
    while (n > 0) out.push_back(buf[--n]);
    return out;
}

// --- Format -----------------------------------------------------------------------------

enum class Tok : uint8_t { Zero, Hash, Point, Literal, Exponent };

// `text` points into the pattern, so the pattern must outlive its tokens. Format keeps both alive
// until formatSection has returned.
struct FmtToken {
    Tok kind;
    bool intPart;     // digit placeholder or literal before the decimal point / exponent
    bool expPart;     // after the exponent letter
    std::string_view text;  // literal text
};

// One parsed pattern section: the tokens in output order plus the totals formatSection needs
// before it can write the first digit.
struct FmtSection {
    FmtToken tokens[64];
    int count = 0;
    bool overflowed = false;
    bool grouping = false;
    int thousandsScale = 0;  // commas right of the last integer placeholder: / 1000 each
    int percent = 0;
    int intPlaceholders = 0;
    int fracPlaceholders = 0;
    bool scientific = false;
    bool expAlwaysSign = false;
    int expZeros = 0;
    std::string_view expLetter;

    void add(Tok kind, bool intPart, bool expPart, std::string_view text = {}) {
        if (kind == Tok::Literal && count > 0) {  // adjacent literal characters form one token
            FmtToken& last = tokens[count - 1];
            // Merging needs text that is contiguous in the pattern, since one view must cover both
            // pieces. A quote or backslash in between therefore starts a new token.
            if (last.kind == Tok::Literal && last.intPart == intPart && last.expPart == expPart &&
                last.text.data() + last.text.size() == text.data()) {
                last.text = std::string_view(last.text.data(), last.text.size() + text.size());
                return;
            }
        }
        // A section with more than 64 tokens is only flagged here; Format raises the error after
        // parsing.
        if (count == 64) { overflowed = true; return; }
        tokens[count++] = FmtToken{kind, intPart, expPart, text};
    }
};

// A comma's meaning depends on what follows, so commas are held in `pendingCommas`. In "#,##0" a
// later integer placeholder turns them into grouping; in "0,," nothing follows, so they become a
// scale of 2, a division by 1,000,000.
void parseSection(std::string_view f, FmtSection& sec) {
    bool afterPoint = false;
    int pendingCommas = 0;
    bool anyDigit = false;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        bool intPart = !afterPoint && !sec.scientific;
        if (c == '"') {
            size_t close = f.find('"', i + 1);
            if (close == std::string_view::npos) close = f.size();
            sec.add(Tok::Literal, intPart, sec.scientific, f.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\') {
            if (i + 1 < f.size()) {
                sec.add(Tok::Literal, intPart, sec.scientific, f.substr(i + 1, 1));
                ++i;
            }
        } else if (c == '0' || c == '#') {
            Tok kind = c == '0' ? Tok::Zero : Tok::Hash;
            if (sec.scientific) {
                // After the exponent letter only '0' matters, as the minimum exponent width; '#'
                // is accepted and has no effect.
                if (c == '0') ++sec.expZeros;
                continue;
            }
            sec.add(kind, intPart, false);
            anyDigit = true;
            if (intPart) {
                ++sec.intPlaceholders;
                if (pendingCommas > 0) { sec.grouping = true; pendingCommas = 0; }
            } else {
                ++sec.fracPlaceholders;
            }
        } else if (c == '.' && !afterPoint && !sec.scientific) {
            sec.thousandsScale += pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
            sec.add(Tok::Point, false, false);
        } else if (c == ',' && intPart) {
            // Commas before the first placeholder are dropped. Those after the point or the
            // exponent do not reach this branch and are literal text.
            if (anyDigit) ++pendingCommas;
        } else if (c == '%') {
            ++sec.percent;
            // The percent sign is also kept as a literal so that it shows up at its place in the
            // output; each one multiplies the value by 100.
            sec.add(Tok::Literal, intPart, sec.scientific, f.substr(i, 1));
        } else if ((c == 'E' || c == 'e') && anyDigit && !sec.scientific && i + 1 < f.size() &&
                   (f[i + 1] == '+' || f[i + 1] == '-')) {
            if (!afterPoint) sec.thousandsScale += pendingCommas;
            pendingCommas = 0;
            sec.scientific = true;
            sec.expAlwaysSign = f[i + 1] == '+';
            sec.expLetter = f.substr(i, 1);
            sec.add(Tok::Exponent, false, true);
            ++i;
        } else {
            sec.add(Tok::Literal, intPart, sec.scientific, f.substr(i, 1));
        }
    }
    if (!afterPoint && !sec.scientific) sec.thousandsScale += pendingCommas;
}

// Rounds the digits half away from zero so that `keep` digits remain (keep may be <= 0).
void roundDigits(Decimal& d, int keep) {
    if (keep >= d.count) return;
    if (keep < 0) { d.count = 0; d.pointPos = 0; return; }
    // With keep at 0 this looks at the first digit, so 0.6 without decimals can still round up to
    // 1.
    bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int k = keep - 1;
        while (k >= 0 && d.digits[k] == '9') --k;
        // The carry ran through nothing but nines: 9.96 kept to two digits becomes a single 1 with
        // pointPos raised from 1 to 2, which is 10.
        if (k < 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.pointPos;
        } else {
            ++d.digits[k];
            d.count = k + 1;
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    // Zero has one form, no digits and pointPos 0, so that a value rounded away has no integer
    // digits left.
    if (d.count == 0) d.pointPos = 0;
}

char digitAt(const Decimal& d, int index) {  // index 0 = first digit of d
    return (index >= 0 && index < d.count) ? d.digits[index] : '0';
}

std::string formatSection(double value, const FmtSection& sec, bool minus) {
    Decimal d = toDecimal(value, 15);
    // Scaling moves only the point, so no binary rounding error comes in: 0.125 with one percent
    // sign goes from pointPos 0 to 2 and reads 12.5. Zero is left out to keep its pointPos at 0.
    if (d.count > 0) d.pointPos += 2 * sec.percent - 3 * sec.thousandsScale;

    int exponent = 0;
    if (sec.scientific) {
        int intPh = sec.intPlaceholders > 0 ? sec.intPlaceholders : 0;
        if (d.count > 0) {
            // Rounding comes before the exponent is taken because a carry can change it. With
            // "0.00E+00", 9.999 rounds to digit 1 with pointPos 2, so the exponent is 1 and the
            // text 1.00E+01.
            roundDigits(d, intPh + sec.fracPlaceholders);
            if (d.count > 0) {
                exponent = d.pointPos - intPh;
                d.pointPos = intPh;
            }
        }
    } else {
        // Digits left of the point plus the decimal places give the number to keep; for small
        // values this may be zero or negative, which roundDigits handles.
        roundDigits(d, d.pointPos + sec.fracPlaceholders);
    }

    // Integer digits: all of them, but a zero integer part has none ('0' placeholders add it).
    int intDigits = d.pointPos > 0 ? d.pointPos : 0;
    int zeroPad = 0;  // '0' placeholders left of the digits that produce a forced zero
    {
        int seen = 0;
        for (int k = sec.count - 1; k >= 0; --k) {
            const FmtToken& t = sec.tokens[k];
            if (!t.intPart || (t.kind != Tok::Zero && t.kind != Tok::Hash)) continue;
            // Walks the placeholders from the right; the leftmost '0' beyond the real digits sets
            // the padding. For 5 with "000", intDigits is 1 and zeroPad ends at 2, giving 005. A
            // '#' to the right of such a '0' is filled as well.
            if (seen >= intDigits && t.kind == Tok::Zero) zeroPad = seen + 1 - intDigits;
            ++seen;
        }
    }
    const int total = intDigits + zeroPad;  // emitted integer digits
    const char sep = DecimalSeparator();
    const char group = ThousandsSeparator();

    // Fractional digits after rounding, without trailing zeros ('#' shows no trailing zero).
    const int fracSignificant = d.count - d.pointPos;

    std::string out;
    out.reserve(32);
    if (minus) out.push_back('-');
    int emitted = 0;
    int placeholderIndex = 0;  // integer placeholders seen from the left
    int fracIndex = 0;
    auto emitInt = [&](char c) {
        out.push_back(c);
        ++emitted;
        // Grouping counts from the digits still to come, which is why `total` must be known
        // beforehand: with 7 digits a separator follows the first and the fourth.
        if (sec.grouping && emitted < total && (total - emitted) % 3 == 0) out.push_back(group);
    };
    for (int k = 0; k < sec.count; ++k) {
        const FmtToken& t = sec.tokens[k];
        switch (t.kind) {
        case Tok::Literal:
            out.append(t.text);
            break;
        case Tok::Point:
            // Without integer placeholders the integer digits still show (".00" → "12.50").
            if (sec.intPlaceholders == 0)
                for (int j = 0; j < intDigits; ++j) out.push_back(digitAt(d, j));
            out.push_back(sep);
            break;
        case Tok::Exponent:
            out.append(sec.expLetter);
            if (exponent < 0) out.push_back('-');
            else if (sec.expAlwaysSign) out.push_back('+');
            {
                char buf[12];
                auto res = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
                int n = static_cast<int>(res.ptr - buf);
                if (exponent == 0 && sec.expZeros == 0) break;
                for (; n < sec.expZeros; ++n) out.push_back('0');
                out.append(buf, res.ptr);
            }
            break;
        case Tok::Zero:
        case Tok::Hash:
            if (t.intPart) {
                // The placeholders take the digits from the right; the first one also takes
                // every digit that has no placeholder of its own.
                int fromRight = sec.intPlaceholders - 1 - placeholderIndex;
                // For 1234567 with "#,##0" there are 4 placeholders and 7 digits: the first takes
                // indexes 0 to 3, the others one each. For 5 the first three get a negative `last`
                // and write nothing.
                int first = placeholderIndex == 0 ? 0 : total - fromRight - 1;
                int last = total - fromRight - 1;  // index into the emitted digits
                for (int j = first < 0 ? 0 : first; j <= last; ++j) {
                    int digitIndex = j - zeroPad;
                    emitInt(digitIndex < 0 ? '0' : digitAt(d, digitIndex));
                }
                ++placeholderIndex;
            } else {
                // A '#' writes only while significant decimals remain, a '0' in any case: 0.5 with
                // "0.0##" gives 0.5 and with "0.00" gives 0.50.
                if (fracIndex < fracSignificant || t.kind == Tok::Zero)
                    out.push_back(digitAt(d, d.pointPos + fracIndex));
                ++fracIndex;
            }
            break;
        }
    }
    return out;
}

// Splits at ';' outside quotes and escapes; returns the number of sections (max 4).
int splitSections(std::string_view pattern, std::string_view (&out)[4]) {
    int n = 0;
    size_t start = 0;
    // Runs one step past the end so that the last section, which has no ';' after it, is stored
    // too.
    for (size_t i = 0; i <= pattern.size(); ++i) {
        if (i < pattern.size() && pattern[i] == '"') {
            size_t close = pattern.find('"', i + 1);
            i = close == std::string_view::npos ? pattern.size() - 1 : close;
            continue;
        }
        if (i < pattern.size() && pattern[i] == '\\') { ++i; continue; }
        if (i == pattern.size() || pattern[i] == ';') {
            if (n < 4) out[n++] = pattern.substr(start, std::min(i, pattern.size()) - start);
            start = i + 1;
        }
    }
    return n;
}

} // namespace

// --- locale -------------------------------------------------------------------------------

char DecimalSeparator() {
    // The static initialiser runs once even with several threads calling, and the exchange writes
    // only while the value is still 0.
    static const bool initialised = [] {
        char expected = 0;
        g_separator.compare_exchange_strong(expected, environmentSeparator());
        return true;
    }();
    (void)initialised;
    return g_separator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator) {
    if (separator != ',' && separator != '.') Raise(ErrInvalidCall);
    DecimalSeparator();  // so that a later first use does not overwrite it
    g_separator.store(separator, std::memory_order_relaxed);
}

char ThousandsSeparator() { return DecimalSeparator() == ',' ? '.' : ','; }

// --- conversions --------------------------------------------------------------------------

int16_t CInt(double value) { return static_cast<int16_t>(toRangedInteger(value, -32768.0, 32767.0)); }
int32_t CLng(double value) {
    return static_cast<int32_t>(toRangedInteger(value, -2147483648.0, 2147483647.0));
}
uint8_t CByte(double value) { return static_cast<uint8_t>(toRangedInteger(value, 0.0, 255.0)); }
float CSng(double value) {
    if (std::isnan(value)) Raise(ErrOverflow);
    float f = static_cast<float>(value);
    // Both an infinite input and a finite one too large for a float arrive here as infinity, so
    // one test covers them.
    if (std::isinf(f)) Raise(ErrOverflow);
    return f;
}

// `value` is written only on success, and 0 means success; CInt relies on that to decide whether
// to raise.
int CIntOrError(std::string_view text, int16_t& value) {
    double v = 0;
    switch (parseLocale(text, v)) {
    case Parse::Ok: break;
    case Parse::Overflow: return ErrOverflow;
    case Parse::NotNumber: return ErrTypeMismatch;
    }
    return CIntOrError(v, value);
}

int CIntOrError(double number, int16_t& value) {
    if (!std::isfinite(number)) return ErrOverflow;
    const double r = roundHalfEven(number);
    if (r < -32768.0 || r > 32767.0) return ErrOverflow;
    value = static_cast<int16_t>(r);
    return 0;
}

int16_t CInt(std::string_view text) {
    int16_t value = 0;
    if (const int error = CIntOrError(text, value)) Raise(error);
    return value;
}
int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }
uint8_t CByte(std::string_view text) { return CByte(CDbl(text)); }
float CSng(std::string_view text) { return CSng(CDbl(text)); }

double CDbl(std::string_view text) {
    double v = 0;
    switch (parseLocale(text, v)) {
    case Parse::Ok: return v;
    case Parse::Overflow: Raise(ErrOverflow);
    case Parse::NotNumber: break;
    }
    Raise(ErrTypeMismatch);
}

bool CBool(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);
    if (EqualNoCase(t, "true")) return true;
    if (EqualNoCase(t, "false")) return false;
    // Reached for anything but the two words, so "0" is false, other numbers are true and other
    // text raises a type mismatch.
    return CDbl(text) != 0.0;
}

bool IsNumeric(std::string_view text) {
    double v = 0;
    // Text beyond the Double range, such as "1E999", counts as not numeric too.
    return parseLocale(text, v) == Parse::Ok;
}

double Round(double value, int digits) {
    if (digits < 0) Raise(ErrInvalidCall);
    // From this magnitude on a double has no fraction bits, and none has more than 1074 decimal
    // places, so there is nothing to round. The limits also keep the text within the buffer: 16
    // integer digits, sign, point and 1100 decimals at most.
    if (!std::isfinite(value) || std::fabs(value) >= 4503599627370496.0 || digits > 1100) return value;
    // Exact decimal expansion, rounded half to even on it (to_chars is exact).
    char buf[1200];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, digits);
    double out = value;
    std::from_chars(buf, res.ptr, out);
    return out;
}

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }
int Sgn(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

int32_t IntDiv(double a, double b) {
    int32_t x = CLng(a), y = CLng(b);
    if (y == 0) Raise(ErrDivisionByZero);
    if (x == std::numeric_limits<int32_t>::min() && y == -1) Raise(ErrOverflow);
    return x / y;
}

int32_t Mod(double a, double b) {
    int32_t x = CLng(a), y = CLng(b);
    if (y == 0) Raise(ErrDivisionByZero);
    if (y == -1) return 0;  // also avoids the INT_MIN % -1 trap
    return x % y;           // C++ keeps the dividend's sign, as the language does
}

// Unlike CDbl it stops at the first character that does not fit and keeps what it has: "12abc"
// gives 12, "1 234" gives 1234 and "abc" gives 0.
double Val(std::string_view text) {
    // Blanks, tabs and line feeds are not part of the text at all for Val.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);

    double out = 0;
    size_t i = 0;
    if (s.size() >= 2 && s[0] == '&') {
        char p = s[1];
        int shift = (p == 'H' || p == 'h') ? 4 : (p == 'O' || p == 'o') ? 3 : 0;
        if (shift == 0) return 0;
        i = 2;
        if (readRadix(s, i, shift, out, true) == Parse::Overflow) Raise(ErrOverflow);
        return out;
    }
    std::string clean;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') clean.push_back('-');
        ++i;
    }
    long digits = 0, intDigits = 0;
    bool leading = true;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        clean.push_back(s[i]);
        ++digits;
        if (!(leading && s[i] == '0')) { leading = false; ++intDigits; }
    }
    if (i < s.size() && s[i] == '.') {
        clean.push_back('.');
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            clean.push_back(s[i]);
            ++digits;
        }
    }
    if (digits == 0) return 0;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // Looks ahead with a separate index and writes the 'e' only once a digit is found, so
        // "12E" and "12E+" still give 12.
        size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
        if (j < s.size() && isDigit(s[j])) {
            clean.push_back('e');
            if (negative) clean.push_back('-');
            for (; j < s.size() && isDigit(s[j]); ++j) {
                clean.push_back(s[j]);
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
            }
            if (negative) exponent = -exponent;
        }
    }
    // Only overflow needs a check, because the cleaned text holds at least one digit and a
    // complete exponent.
    if (convertClean(clean, intDigits + exponent, out) == Parse::Overflow) Raise(ErrOverflow);
    return out;
}

// --- to text ------------------------------------------------------------------------------

std::string CStr(double value) { return numberText(value, 15, DecimalSeparator(), true); }
std::string CStr(float value) { return numberText(value, 7, DecimalSeparator(), true); }
std::string CStr(int64_t value) { return std::to_string(value); }

std::string Str(double value) {
    // The fixed period keeps this text independent of the locale and readable by Val: 0.5 gives "
    // .5" and -0.5 gives "-.5".
    std::string t = numberText(value, 15, '.', false);
    return value < 0 ? t : " " + t;
}
std::string Str(float value) {
    std::string t = numberText(value, 7, '.', false);
    return value < 0 ? t : " " + t;
}
std::string Str(int64_t value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

std::string Hex(int64_t value) { return radixText(value, 4); }
std::string Oct(int64_t value) { return radixText(value, 3); }
std::string Hex(double value) { return radixText(CLng(value), 4); }
std::string Oct(double value) { return radixText(CLng(value), 3); }

std::string Format(double value, std::string_view pattern) {
    // Infinities and NaN must leave here, since toDecimal can only work with digits.
    if (pattern.empty() || !std::isfinite(value)) return CStr(value);
    if (EqualNoCase(pattern, "General Number")) return CStr(value);
    if (EqualNoCase(pattern, "Fixed")) pattern = "0.00";
    else if (EqualNoCase(pattern, "Standard")) pattern = "#,##0.00";
    else if (EqualNoCase(pattern, "Percent")) pattern = "0.00%";
    else if (EqualNoCase(pattern, "Scientific")) pattern = "0.00E+00";
    else if (EqualNoCase(pattern, "Yes/No")) return value != 0 ? "Yes" : "No";
    else if (EqualNoCase(pattern, "True/False")) return value != 0 ? "True" : "False";
    else if (EqualNoCase(pattern, "On/Off")) return value != 0 ? "On" : "Off";

    std::string_view sections[4];
    int n = splitSections(pattern, sections);
    // An empty section falls back to the first; the first section alone writes the sign.
    std::string_view chosen = sections[0];
    bool minus = value < 0;
    // The section is chosen by the unrounded value. With "#,##0.00;(#,##0.00)" and a period as
    // separator, -1234.5 takes the second section, which shows the sign itself, and gives
    // (1,234.50).
    if (value < 0 && n >= 2 && !sections[1].empty()) {
        chosen = sections[1];
        minus = false;
    } else if (value == 0 && n >= 3 && !sections[2].empty()) {
        chosen = sections[2];
    }
    FmtSection sec;
    parseSection(chosen, sec);
    if (sec.overflowed) Raise(ErrInvalidCall);
    return formatSection(value, sec, minus);
}

} // namespace vb
