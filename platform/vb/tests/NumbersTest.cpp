/*
 * Checks the VB-style number functions: conversions from numbers and text, arithmetic, and
 * conversion back to text. Tests mostly walk a table of inputs, each paired with an expected value
 * or with the error number that ErrorOf gets from running the call in a lambda: 5 for a bad
 * argument, 6 for overflow, 11 for division by zero, 13 for text that is no number. The decimal
 * separator is state shared by the whole process, and parsing and formatting read it at call time.
 * A test must therefore set it before a case whose text depends on it, and the fixture restores
 * it.
 */
#include "VbTestSupport.h"

#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using vbtest::ErrorOf;

// Every test states its separator and puts the process one back afterwards.
class Numbers : public ::testing::Test {
protected:
    // GoogleTest runs TearDown even when a test body stops early at a fatal failure, so a
    // separator set in one test cannot leak into the next.
    void SetUp() override { saved_ = vb::DecimalSeparator(); }
    void TearDown() override { vb::SetDecimalSeparator(saved_); }
    char saved_ = '.';
};

// Comparisons with NaN are false, so a range check that only asks "too small or too large" lets it
// pass. The tables therefore list NaN explicitly and expect error 6.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// --- conversions ----------------------------------------------------------------------------

struct IntCase {
    double value;
    long expected;  // ignored when error != 0
    int error;
};

// The range is checked on the rounded value. 32766.5 goes to the even 32766 and fits, 32767.5 goes
// to 32768 and overflows. At the lower end -32768.5 goes to -32768 and is still valid, while
// -32769.5 becomes -32770 and raises 6.
TEST_F(Numbers, CIntRoundsHalfToEvenAndOverflowsAfterRounding) {
    const IntCase cases[] = {
        {0.5, 0, 0},      {1.5, 2, 0},       {2.5, 2, 0},       {3.5, 4, 0},       {-0.5, 0, 0},
        {-1.5, -2, 0},    {-2.5, -2, 0},     {2.4999, 2, 0},    {2.5001, 3, 0},    {32767.4, 32767, 0},
        {32767.5, 0, 6},  {32766.5, 32766, 0}, {-32768.5, -32768, 0}, {-32769.5, 0, 6}, {40000, 0, 6},
        {kNaN, 0, 6},     {kInf, 0, 6},      {-kInf, 0, 6},
    };
    for (const IntCase& c : cases) {
        // Names the input in a failure message, since the rows share the same assertion lines.
        SCOPED_TRACE(c.value);
        if (c.error) {
            EXPECT_EQ(ErrorOf([&] { vb::CInt(c.value); }), c.error);
        } else {
            EXPECT_EQ(vb::CInt(c.value), c.expected);
        }
    }
}

TEST_F(Numbers, CLngAndCByteRanges) {
    // Same rule at the Long limits: 2147483647.4 rounds down into range, 2147483647.5 becomes
    // 2147483648 and raises 6, and -2147483648.5 goes to the even -2147483648. A double holds
    // these halves exactly, so the ties are real ones.
    const IntCase lng[] = {
        {2147483646.5, 2147483646, 0}, {2147483647.4, 2147483647, 0}, {2147483647.5, 0, 6},
        {-2147483648.5, -2147483648L, 0}, {-2147483649.0, 0, 6}, {-2.5, -2, 0}, {kNaN, 0, 6},
    };
    for (const IntCase& c : lng) {
        SCOPED_TRACE(c.value);
        if (c.error) EXPECT_EQ(ErrorOf([&] { vb::CLng(c.value); }), c.error);
        else EXPECT_EQ(vb::CLng(c.value), c.expected);
    }
    // Byte has no negative values, yet -0.5 is accepted because it rounds to 0 first; -0.6 rounds
    // to -1 and overflows. At the top 255.4 gives 255, while 255.5 becomes 256.
    const IntCase byte[] = {
        {254.5, 254, 0}, {255.4, 255, 0}, {255.5, 0, 6}, {-0.5, 0, 0}, {-0.6, 0, 6}, {0.5, 0, 0}, {1.5, 2, 0},
    };
    for (const IntCase& c : byte) {
        SCOPED_TRACE(c.value);
        if (c.error) EXPECT_EQ(ErrorOf([&] { vb::CByte(c.value); }), c.error);
        else EXPECT_EQ(vb::CByte(c.value), c.expected);
    }
}

// Narrowing gives the nearest float, and 3.4e38 still lies below the largest one. Larger
// magnitudes and NaN must raise 6 rather than come back as an infinity or a NaN.
TEST_F(Numbers, CSngOverflowAndPrecision) {
    EXPECT_EQ(vb::CSng(0.1), 0.1f);
    EXPECT_EQ(vb::CSng(3.4e38), 3.4e38f);
    EXPECT_EQ(ErrorOf([] { vb::CSng(1e39); }), 6);
    EXPECT_EQ(ErrorOf([] { vb::CSng(-1e39); }), 6);
    EXPECT_EQ(ErrorOf([] { vb::CSng(kNaN); }), 6);
}

TEST_F(Numbers, TextConversionsUseTheLocaleSeparator) {
    // With a comma as decimal separator the period groups digits, so "1.000.000" is a million, and
    // " 3,5 " loses its blanks, reads as 3.5 and rounds to 4.
    vb::SetDecimalSeparator(',');
    EXPECT_EQ(vb::CInt("2,5"), 2);
    EXPECT_EQ(vb::CInt(" 3,5 "), 4);
    EXPECT_EQ(vb::CLng("1.000.000"), 1000000);
    EXPECT_EQ(vb::CByte("255,4"), 255);
    EXPECT_FLOAT_EQ(vb::CSng("0,25"), 0.25f);
    // Two kinds of failure stay apart: text that reads as a number but does not fit raises 6, text
    // that is no number, the empty string included, raises 13.
    EXPECT_EQ(ErrorOf([] { vb::CInt("32767,5"); }), 6);
    EXPECT_EQ(ErrorOf([] { vb::CByte("-1"); }), 6);
    EXPECT_EQ(ErrorOf([] { vb::CInt("abc"); }), 13);
    EXPECT_EQ(ErrorOf([] { vb::CLng(""); }), 13);
    vb::SetDecimalSeparator('.');
    EXPECT_EQ(vb::CInt("2.5"), 2);
    EXPECT_EQ(vb::CInt("2,5"), 25);  // the comma groups in a '.' locale
}

// The form that reports instead of raising gives what CDbl then CInt give: the same value, or
// the same error with the caller's value left alone.
TEST_F(Numbers, CIntOrErrorAgreesWithCIntOfCDbl) {
    // Each text is read under both separators, so one entry covers two cases: "32767,4" is 32767.4
    // and fits with the comma, but is 327674 and overflows with the period.
    const char* const texts[] = {
        "12",      " -7 ",   "2,5",     "3.5",    "32767,4", "32767.5", "-32768,5", "-32769", "40000",
        "abc",     "",       "-",       "1e400",  "1e-400",  "&H7FFF",  "&HFFFF",   "&H10000", "1D2",
        "1.000,5", "+3",     "0,5e1",   "12ab",   "	9",
    };
    for (const char separator : {',', '.'}) {
        vb::SetDecimalSeparator(separator);
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " with " + separator);
            int16_t expected = 0;
            const int error = ErrorOf([&] { expected = vb::CInt(vb::CDbl(text)); });
            // A marker that no text in the list converts to, so finding it afterwards proves that
            // a failed conversion did not write to the output.
            int16_t value = 12345;
            EXPECT_EQ(vb::CIntOrError(text, value), error);
            EXPECT_EQ(value, error ? 12345 : expected);
            EXPECT_EQ(ErrorOf([&] { vb::CInt(text); }), error);
        }
    }
}

struct DblCase {
    const char* text;
    double expected;
};

// Hex text takes its sign from its width: &hFFFF fills 16 bits and is -1, &H10000 needs more and
// is 65536, &HFFFFFFFF fills 32 bits and is -1. A magnitude too small for a double, as in
// "1e-400", gives 0 without an error.
TEST_F(Numbers, CDblAcceptsTheLanguagesNumberForms) {
    vb::SetDecimalSeparator(',');
    const DblCase comma[] = {
        {"1,5", 1.5},     {" 1.234,5 ", 1234.5}, {"1,5E3", 1500}, {"-1,5e-1", -0.15}, {"+3", 3},
        {",5", 0.5},      {"5,", 5},             {"1.5", 15},     {"&HFF", 255},      {"&hFFFF", -1},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1},  {"&O17", 15},    {"\t7\t", 7},       {"1e-400", 0},
    };
    for (const DblCase& c : comma) EXPECT_DOUBLE_EQ(vb::CDbl(c.text), c.expected) << c.text;
    vb::SetDecimalSeparator('.');
    const DblCase period[] = {{"1.5", 1.5}, {"1,000.25", 1000.25}, {"-2.5E+2", -250}, {"0.1", 0.1}};
    for (const DblCase& c : period) EXPECT_DOUBLE_EQ(vb::CDbl(c.text), c.expected) << c.text;

    vb::SetDecimalSeparator(',');
    // IsNumeric must refuse exactly the texts here on which CDbl raises 13. ".5" is among them
    // because the period only groups under the comma setting, whereas ",5" is accepted.
    for (const char* bad : {"", "  ", "abc", "1,5x", "1e", "1E+", "&H", "&HG", "&X1", ",", "-", "--1",
                            "1 2", ".5", "1,,5", "&HFF 1"}) {
        EXPECT_EQ(ErrorOf([&] { vb::CDbl(bad); }), 13) << bad;
        EXPECT_FALSE(vb::IsNumeric(bad)) << bad;
    }
    // Well-formed numbers that are too large raise 6, not 13. &H100000000 needs 33 bits, one more
    // than a Long has.
    EXPECT_EQ(ErrorOf([] { vb::CDbl("1e400"); }), 6);
    EXPECT_EQ(ErrorOf([] { vb::CDbl("&H100000000"); }), 6);
    EXPECT_TRUE(vb::IsNumeric(" -1.234,5 "));
    EXPECT_TRUE(vb::IsNumeric("&HFF"));
}

// The words True and False match in any letter case; other text has to be a number, and non-zero
// means True. "0.5" giving True shows that the value is not rounded to an integer first, which
// would make it 0.
TEST_F(Numbers, CBool) {
    vb::SetDecimalSeparator('.');
    EXPECT_TRUE(vb::CBool("True"));
    EXPECT_TRUE(vb::CBool(" TRUE "));
    EXPECT_FALSE(vb::CBool("false"));
    EXPECT_TRUE(vb::CBool("-1"));
    EXPECT_TRUE(vb::CBool("0.5"));
    EXPECT_FALSE(vb::CBool("0"));
    EXPECT_EQ(ErrorOf([] { vb::CBool("yes"); }), 13);
}

// --- arithmetic -----------------------------------------------------------------------------

TEST_F(Numbers, RoundIsHalfToEvenOnTheBinaryValue) {
    // Ties are judged on the stored double. 0.125 is exact, so it is a true tie and goes to the
    // even 0.12. 2.675 is stored slightly below its decimal form, so it is no tie and gives 2.67.
    // Format deliberately differs on both values.
    const struct { double value; int digits; double expected; } cases[] = {
        {2.5, 0, 2},       {3.5, 0, 4},        {-2.5, 0, -2},   {0.5, 0, 0},      {2.6, 0, 3},
        {0.125, 2, 0.12},  {0.375, 2, 0.38},   {2.675, 2, 2.67}, {1.2345, 3, 1.234}, {-1.005, 2, -1},
        {123.456, 1, 123.5}, {1e20, 2, 1e20},  {7, 5, 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::Round(c.value, c.digits), c.expected) << c.value << " " << c.digits;
    EXPECT_EQ(ErrorOf([] { vb::Round(1.5, -1); }), 5);
}

TEST_F(Numbers, IntFloorsFixTruncatesSgn) {
    // Int and Fix differ only for negative fractions: -2.7 gives -3 and -2, -0.2 gives -1 and 0.
    const struct { double value, intv, fix; int sgn; } cases[] = {
        {2.7, 2, 2, 1}, {-2.7, -3, -2, -1}, {-2.0, -2, -2, -1}, {0.0, 0, 0, 0}, {-0.2, -1, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::Int(c.value), c.intv) << c.value;
        EXPECT_EQ(vb::Fix(c.value), c.fix) << c.value;
        EXPECT_EQ(vb::Sgn(c.value), c.sgn) << c.value;
    }
}

TEST_F(Numbers, IntegerDivisionAndModRoundTheirOperands) {
    // Operands are rounded half to even before dividing: 5.5 and 2 become 6 and 2, giving 3
    // remainder 0; 7 and 2.5 become 7 and 2, giving 3 remainder 1. The quotient is cut toward zero
    // and the remainder takes the sign of the dividend, so -7 and 2 give -3 and -1.
    const struct { double a, b; int div, mod; } cases[] = {
        {7, 2, 3, 1},    {-7, 2, -3, -1},  {7, -2, -3, 1},   {-7, -2, 3, -1}, {7, 3, 2, 1},
        {-7, 3, -2, -1}, {7, -3, -2, 1},   {2.5, 1, 2, 0},   {3.5, 1, 4, 0},  {5.5, 2, 3, 0},
        {7, 2.5, 3, 1},  {-2147483648.0, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " , " << c.b);
        // The quotient would be 2147483648, one above the Long range, so IntDiv raises 6 and the
        // div column is not used. Mod must still return 0.
        if (c.a == -2147483648.0) {
            EXPECT_EQ(ErrorOf([&] { vb::IntDiv(c.a, c.b); }), 6);
        } else {
            EXPECT_EQ(vb::IntDiv(c.a, c.b), c.div);
        }
        EXPECT_EQ(vb::Mod(c.a, c.b), c.mod);
    }
    // The divisor is tested after rounding: 0.4 and the tie 0.5 both become 0 and raise 11.
    EXPECT_EQ(ErrorOf([] { vb::IntDiv(1, 0.4); }), 11);
    EXPECT_EQ(ErrorOf([] { vb::Mod(1, 0.5); }), 11);
    EXPECT_EQ(ErrorOf([] { vb::Mod(1, 0); }), 11);
    // An operand outside the Long range overflows even though the quotient, 1.5e9, would fit.
    EXPECT_EQ(ErrorOf([] { vb::IntDiv(3e9, 2); }), 6);
}

TEST_F(Numbers, ValReadsTheLeadingNumberWithThePeriod) {
    vb::SetDecimalSeparator(',');  // Val ignores the locale
    // Val skips blanks, tabs and line breaks even between digits and stops at the first character
    // that cannot continue the number, returning 0 if nothing was read. An exponent without digits
    // is dropped, so "3e+" is 3. A trailing & makes the hex value a Long: &HFFFF is -1, &HFFFF& is
    // 65535.
    const DblCase cases[] = {
        {"1 2 3", 123},     {" \t\n-1.5", -1.5}, {"12abc", 12},       {"1,5", 1},       {"1.5.6", 1.5},
        {"&HFF", 255},      {"&HFFFF", -1},     {"&H7FFF", 32767},    {"&H8000", -32768}, {"&H10000", 65536},
        {"&HFFFFFFFF", -1}, {"&HFFFF&", 65535}, {"&H FF", 255},       {"&O17", 15},     {"&o177777", -1},
        {"&H", 0},          {"&X5", 0},         {"1e3", 1000},        {"1.5D2", 150},   {"2E-1x", 0.2},
        {"1e", 1},          {"3e+", 3},         {"-.5", -0.5},        {".5", 0.5},      {"", 0},
        {"abc", 0},         {"+3", 3},          {"--3", 0},           {"-", 0},         {"1\r2", 1},
        {"0.1", 0.1},
    };
    for (const DblCase& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << c.text;
    EXPECT_EQ(ErrorOf([] { vb::Val("1e400"); }), 6);
    EXPECT_EQ(ErrorOf([] { vb::Val("&H100000000"); }), 6);
}

// --- to text --------------------------------------------------------------------------------

struct TextCase {
    double value;
    const char* expected;
};

TEST_F(Numbers, CStrShortestFifteenDigits) {
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0,3. The notation is
    // chosen after rounding, so 999999999999999.9 becomes 1E+15. Negative zero loses its sign.
    const TextCase cases[] = {
        {0.1, "0,1"},        {3, "3"},           {-2.5, "-2,5"},          {0, "0"},
        {1.0 / 3, "0,333333333333333"},          {0.1 + 0.2, "0,3"},      {123456789012345, "123456789012345"},
        {1e15, "1E+15"},     {-2e20, "-2E+20"},  {1.5e-5, "1,5E-05"},     {0.0001, "0,0001"},
        {0.00012345, "0,00012345"},              {1e100, "1E+100"},       {999999999999999.9, "1E+15"},
        {-0.0, "0"},
    };
    vb::SetDecimalSeparator(',');
    for (const TextCase& c : cases) EXPECT_EQ(vb::CStr(c.value), c.expected) << c.value;
    vb::SetDecimalSeparator('.');
    EXPECT_EQ(vb::CStr(0.1), "0.1");
    EXPECT_EQ(vb::CStr(1.5e-5), "1.5E-05");
    // A float gets seven digits. Widened to double first, 0.1f would show the digits of its binary
    // error.
    EXPECT_EQ(vb::CStr(0.1f), "0.1");
    EXPECT_EQ(vb::CStr(1.0f / 3), "0.3333333");
    EXPECT_EQ(vb::CStr(12345678.0f), "1.234568E+07");
    EXPECT_EQ(vb::CStr(int64_t{-42}), "-42");
    EXPECT_EQ(vb::CStr(int16_t{7}), "7");
    EXPECT_EQ(vb::CStr(true), "True");
}

TEST_F(Numbers, StrHasThePeriodAndALeadingBlank) {
    vb::SetDecimalSeparator(',');
    // The blank stands where a minus would go. Unlike CStr, Str drops the zero before the period
    // and ignores the comma set above.
    const TextCase cases[] = {
        {5, " 5"}, {-5, "-5"}, {0.5, " .5"}, {-0.5, "-.5"}, {0, " 0"}, {1.25, " 1.25"}, {1e15, " 1E+15"},
        {-1.5e-5, "-1.5E-05"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(vb::Str(c.value), c.expected) << c.value;
    EXPECT_EQ(vb::Str(0.1f), " .1");
    EXPECT_EQ(vb::Str(int64_t{12}), " 12");
    EXPECT_EQ(vb::Str(int32_t{-12}), "-12");
}

TEST_F(Numbers, HexAndOctUseLongTwosComplement) {
    EXPECT_EQ(vb::Hex(255), "FF");
    EXPECT_EQ(vb::Hex(0), "0");
    EXPECT_EQ(vb::Hex(-1), "FFFFFFFF");
    EXPECT_EQ(vb::Hex(-2147483648LL), "80000000");
    EXPECT_EQ(vb::Oct(8), "10");
    EXPECT_EQ(vb::Oct(-1), "37777777777");
    // The value would fit in 32 unsigned bits, but the argument has to be in the signed Long
    // range, so it raises 6 instead of giving FFFFFFFF.
    EXPECT_EQ(ErrorOf([] { vb::Hex(4294967295LL); }), 6);
}

// A number with a fraction is rounded as CLng does before it is converted.
TEST_F(Numbers, HexAndOctRoundFractionsHalfToEven) {
    struct Case {
        double value;
        const char* hex;
        const char* oct;
        int error;
    } cases[] = {
        {3.5, "4", "4", 0},
        {4.5, "4", "4", 0},
        {2.5, "2", "2", 0},
        {6.7, "7", "7", 0},
        {15.9, "10", "20", 0},
        {-1, "FFFFFFFF", "37777777777", 0},
        {-0.5, "0", "0", 0},
        {-1.5, "FFFFFFFE", "37777777776", 0},
        {2147483647.4, "7FFFFFFF", "17777777777", 0},
        {2147483647.5, "", "", 6},
        {-2147483648.5, "80000000", "20000000000", 0},
        {-2147483649.0, "", "", 6},
        {1e300, "", "", 6},
    };
    // Hex and Oct must agree on which values overflow, so both are checked in each row. 15.9
    // rounds to 16, hence "10" and "20".
    for (const Case& c : cases) {
        if (c.error) {
            EXPECT_EQ(ErrorOf([&] { vb::Hex(c.value); }), c.error) << c.value;
            EXPECT_EQ(ErrorOf([&] { vb::Oct(c.value); }), c.error) << c.value;
        } else {
            EXPECT_EQ(vb::Hex(c.value), c.hex) << c.value;
            EXPECT_EQ(vb::Oct(c.value), c.oct) << c.value;
        }
    }
    EXPECT_EQ(ErrorOf([] { vb::Hex(std::nan("")); }), 6);
    EXPECT_EQ(vb::Hex(3.5f), "4"); // a Single goes the same way
    EXPECT_EQ(vb::Hex(uint8_t{200}), "C8");
}

struct FormatCase {
    double value;
    const char* pattern;
    const char* period;  // with '.' as decimal separator
    const char* comma;   // with ','
};

TEST_F(Numbers, FormatRoundsHalfAwayFromZero) {
    // Patterns always use the period for decimals and the comma for groups; only the output
    // follows the setting. Sections separated by semicolons serve positive, negative and zero
    // values, and an empty negative section falls back to the first with a minus. A trailing comma
    // divides by 1000: 1234567 with "#,##0," is 1234.567, shown as 1,235. Ties go away from zero
    // on the decimal digits, so 2.675 gives 2.68 where Round gives 2.67.
    const FormatCase cases[] = {
        {2.5, "0", "3", "3"},
        {-2.5, "0", "-3", "-3"},
        {0.125, "0.00", "0.13", "0,13"},
        {2.675, "0.00", "2.68", "2,68"},
        {-0.4, "0", "-0", "-0"},
        {1234.5, "#,##0.0", "1,234.5", "1.234,5"},
        {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89"},
        {0.5, "#.##", ".5", ",5"},
        {1, "#.##", "1.", "1,"},
        {5, "000", "005", "005"},
        {12345, "00", "12345", "12345"},
        {3.14159, "0.000", "3.142", "3,142"},
        {0, "#", "", ""},
        {0, "0.00", "0.00", "0,00"},
        {12, "####", "12", "12"},
        {0.256, "0.0%", "25.6%", "25,6%"},
        {1.5, "0.0#", "1.5", "1,5"},
        {1.555, "0.0#", "1.56", "1,56"},
        {999.96, "0.0", "1000.0", "1000,0"},
        {0.04, "0.0", "0.0", "0,0"},
        {0.05, "0.0", "0.1", "0,1"},
        {5, "0;(0);zero", "5", "5"},
        {-5, "0;(0);zero", "(5)", "(5)"},
        {0, "0;(0);zero", "zero", "zero"},
        {-5, "0;;zero", "-5", "-5"},
        {1234, "(000) 0", "(123) 4", "(123) 4"},
        {12, "\"Nr. \"0", "Nr. 12", "Nr. 12"},
        {7, "\\#0", "#7", "#7"},
        {1234567, "#,##0,", "1,235", "1.235"},
        {1234.5, "0.00E+00", "1.23E+03", "1,23E+03"},
        {0.00012, "0.0E-00", "1.2E-04", "1,2E-04"},
        {3.7, "", "3.7", "3,7"},
        {1234.5, ".00", "1234.50", "1234,50"},
        {1234.5, "Standard", "1,234.50", "1.234,50"},
        {1234.5, "fixed", "1234.50", "1234,50"},
        {0.1234, "Percent", "12.34%", "12,34%"},
        {1234.5, "General Number", "1234.5", "1234,5"},
        {-3, "Yes/No", "Yes", "Yes"},
    };
    for (const FormatCase& c : cases) {
        vb::SetDecimalSeparator('.');
        EXPECT_EQ(vb::Format(c.value, c.pattern), c.period) << c.value << " \"" << c.pattern << "\"";
        vb::SetDecimalSeparator(',');
        EXPECT_EQ(vb::Format(c.value, c.pattern), c.comma) << c.value << " \"" << c.pattern << "\"";
    }
}

// The thousands separator is not set on its own: it is whichever of period and comma is not the
// decimal one. Another character raises 5 and leaves the previous setting in place.
TEST_F(Numbers, SeparatorSetting) {
    vb::SetDecimalSeparator(',');
    EXPECT_EQ(vb::DecimalSeparator(), ',');
    EXPECT_EQ(vb::ThousandsSeparator(), '.');
    vb::SetDecimalSeparator('.');
    EXPECT_EQ(vb::ThousandsSeparator(), ',');
    EXPECT_EQ(ErrorOf([] { vb::SetDecimalSeparator(';'); }), 5);
    EXPECT_EQ(vb::DecimalSeparator(), '.');
}

} // namespace
