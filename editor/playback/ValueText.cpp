/*
 * Turns a double into fixed-decimal text: std::to_chars supplies the digits, they are rounded as
 * decimal characters, and the text is written only once its length is known to fit.
 */
#include "editor/playback/ValueText.h"

#include "platform/vb/Numbers.h"

#include <charconv>
#include <cmath>

std::size_t FestkommaText(double value, int decimals, char* out, std::size_t size) {
    if (!std::isfinite(value) || decimals < 0 || decimals > 6) return 0;
    // The significant digits of |value| and where the decimal point falls among them.
    char digits[24];
    int count = 0;
    int pointPos = 0;
    if (value != 0) {
        char buf[40];
        // One digit before the point and 14 after make the 15 digits; 12.345 has exponent 1, so
        // pointPos becomes 2.
        const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
        const char* p = buf;
        for (; p < res.ptr && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits[count++] = *p;
        int exponent = 0;
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
        pointPos = exponent + 1;
    }
    // Round half away from zero at the last decimal shown.
    const int keep = pointPos + decimals;
    // For 1.005 with 2 decimals keep is 3 and digits[3] is '5', so it rounds up to 1.01. A
    // negative keep leaves no digits.
    if (keep < count) {
        const bool up = keep >= 0 && digits[keep] >= '5';
        count = keep < 0 ? 0 : keep;
        if (up) {
            int k = count - 1;
            while (k >= 0 && digits[k] == '9') --k;
            // Every kept digit was 9, so the carry adds a place: 9.996 with 2 decimals becomes
            // 10.00.
            if (k < 0) {
                digits[0] = '1';
                count = 1;
                ++pointPos;
            } else {
                ++digits[k];
                count = k + 1;
            }
        }
        if (count == 0) pointPos = 0;
    }
    auto digitAt = [&](int i) { return i >= 0 && i < count ? digits[i] : '0'; };

    const int intDigits = pointPos > 0 ? pointPos : 1;  // "0" forces one integer digit
    const std::size_t length = (value < 0 ? 1u : 0u) + intDigits + 1 + decimals;
    if (length > size) return 0;
    std::size_t n = 0;
    if (value < 0) out[n++] = '-';
    if (pointPos > 0)
        for (int i = 0; i < pointPos; ++i) out[n++] = digitAt(i);
    else
        out[n++] = '0';
    out[n++] = vb::DecimalSeparator();
    for (int i = 0; i < decimals; ++i) out[n++] = digitAt(pointPos + i);
    return n;
}
