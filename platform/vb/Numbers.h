#pragma once
// Numbers with the language's rules: conversions round half to even and raise overflow
// (error 6), integer division and Mod round their operands first, text conversions follow
// the locale's decimal separator except where the language fixes the period.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// --- locale -----------------------------------------------------------------------------
// The decimal separator the number conversions use (',' or '.'); taken once from the
// process locale (LC_NUMERIC, LC_ALL, LANG) unless set.
char DecimalSeparator();
void SetDecimalSeparator(char separator);
// The grouping separator that goes with it ('.' when the decimal separator is ',' else ',').
char ThousandsSeparator();

// --- conversions (error 6 on overflow, error 13 on text that is not a number) -------------
int16_t CInt(double value);
int32_t CLng(double value);
uint8_t CByte(double value);
float CSng(double value);
int16_t CInt(std::string_view text);
int32_t CLng(std::string_view text);
uint8_t CByte(std::string_view text);
float CSng(std::string_view text);
// CInt of a text without raising: 0 with `value` set, or the number of the error CInt raises
// (6 or 13) with `value` left alone. For readers that report each refused value and go on: a
// raised error is a thrown exception, dear when a damaged file holds thousands of them.
int CIntOrError(std::string_view text, int16_t& value);
// The same for a number (6 or 0): a colour table read for drawing checks each value this way.
int CIntOrError(double number, int16_t& value);
// CDbl: the locale's decimal separator, its grouping separator between digits, blanks around,
// a leading sign, an exponent (E or D), or "&H…"/"&O…" (up to 16 bits a signed Integer, up to
// 32 bits a signed Long: "&HFFFF" is -1). Error 13 on anything else, error 6 beyond Double.
double CDbl(std::string_view text);
bool CBool(std::string_view text);    // "True"/"False" or a number

// Rounds half to even to `digits` decimals (the language's Round) on the exact binary value
// (Round(2.675, 2) is 2.67); error 5 when digits < 0.
double Round(double value, int digits = 0);

double Int(double value);  // floor
double Fix(double value);  // toward zero
int Sgn(double value);

// a \ b: both operands rounded to Long (half to even), then truncating division.
// Error 11 when b rounds to 0, error 6 when a result or operand leaves the Long range.
int32_t IntDiv(double a, double b);
// a Mod b: operands rounded as for IntDiv; the result has the sign of a. Error 11 on 0.
int32_t Mod(double a, double b);

// Val: reads the leading number of a text with the period as separator, skipping blanks,
// tabs and line feeds anywhere; accepts &H and &O prefixes (signed as in CDbl; a trailing "&"
// reads the value as a Long: "&HFFFF&" is 65535) and an exponent (E or D); 0 when none.
// Error 6 beyond the Double or Long range.
double Val(std::string_view text);
bool IsNumeric(std::string_view text);

// --- to text ----------------------------------------------------------------------------
// CStr: shortest text of the value with up to 15 (Double) or 7 (Single) significant digits,
// the locale's decimal separator, no leading blank, "E+nn"/"E-nn" outside the plain range.
std::string CStr(double value);
std::string CStr(float value);
std::string CStr(int64_t value);
inline std::string CStr(int32_t value) { return CStr(static_cast<int64_t>(value)); }
inline std::string CStr(int16_t value) { return CStr(static_cast<int64_t>(value)); }
inline std::string CStr(uint8_t value) { return CStr(static_cast<int64_t>(value)); }
inline std::string CStr(bool value) { return value ? "True" : "False"; }
// Str: like CStr but always with the period, and a leading blank for values >= 0.
std::string Str(double value);
std::string Str(float value);
std::string Str(int64_t value);
inline std::string Str(int32_t value) { return Str(static_cast<int64_t>(value)); }
inline std::string Str(int16_t value) { return Str(static_cast<int64_t>(value)); }

// Negative values as 32-bit two's complement ("FFFFFFFF"); error 6 outside the Long range.
// A number with a fraction is rounded as CLng rounds it (half to even: 3.5 -> "4",
// 4.5 -> "4") before it is converted.
std::string Hex(int64_t value);
std::string Oct(int64_t value);
std::string Hex(double value);
std::string Oct(double value);
// Every other integer type converts exactly (without this, an int would be ambiguous).
template <std::integral T>
std::string Hex(T value) { return Hex(static_cast<int64_t>(value)); }
template <std::integral T>
std::string Oct(T value) { return Oct(static_cast<int64_t>(value)); }

// Format with a numeric pattern: digits "0" (forced) and "#" (optional), one "." for the
// decimal separator (output in the locale's), "," for grouping, "%" for percent, literal
// text ("quoted", \x), "E+00"/"E-00" exponents, commas right of the digits dividing by 1000,
// and up to three sections separated by ";" (positive; negative; zero — an empty one uses the
// first; only the first writes a "-"). The value is taken to 15 significant digits, then
// rounded half away from zero, as the language's Format does. An empty pattern gives CStr;
// named: "General Number", "Fixed", "Standard", "Percent", "Scientific", "Yes/No",
// "True/False", "On/Off" (any case).
std::string Format(double value, std::string_view pattern);

} // namespace vb
