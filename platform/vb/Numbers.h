#pragma once
// Numbers with the language's rules: conversions round half to even and raise overflow
// (error 6), integer division and Mod round their operands first, text conversions follow
// the locale's decimal separator except where the language fixes the period.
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
double CDbl(std::string_view text);   // locale separator; blanks around are allowed
bool CBool(std::string_view text);    // "True"/"False" or a number

// Rounds half to even to `digits` decimals (the language's Round).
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
// tabs and line feeds anywhere; accepts &H and &O prefixes and an exponent; 0 when none.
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

std::string Hex(int64_t value);  // negative values as 32-bit two's complement ("FFFFFFFF")
std::string Oct(int64_t value);

// Format with a numeric pattern: digits "0" (forced) and "#" (optional), one "." for the
// decimal separator (output in the locale's), "," for grouping, "%" for percent, literal
// text, and up to three sections separated by ";" (positive; negative; zero). An empty
// pattern gives CStr. Rounds half away from zero, as the language's Format does.
std::string Format(double value, std::string_view pattern);

} // namespace vb
