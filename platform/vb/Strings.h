#pragma once
// String functions with the language's rules: 1-based positions, Windows-1252 bytes (one
// byte per character), errors 5 for invalid arguments.
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// Text: case-insensitive in Windows-1252 (ä equals Ä). StrComp's text order also sorts an
// accented letter with its base letter, the accent breaking ties only.
enum class Compare { Binary, Text };

long Len(std::string_view s);
std::string Left(std::string_view s, long length);    // error 5 when length < 0
std::string Right(std::string_view s, long length);   // error 5 when length < 0
// Mid(s, start[, length]): start < 1 or length < -1 is error 5; -1 means to the end.
std::string Mid(std::string_view s, long start, long length = -1);
// The Mid statement: overwrites characters of `target` from `start` with `replacement`,
// never changing the length of `target`; start < 1 or > Len(target) is error 5.
void MidAssign(std::string& target, long start, std::string_view replacement, long length = -1);

// InStr: position of `find` in `s` from `start` (1-based), 0 when absent; an empty `find`
// gives `start` (0 when start > Len(s) + 1). start < 1 is error 5.
long InStr(std::string_view s, std::string_view find, Compare compare = Compare::Binary);
long InStr(long start, std::string_view s, std::string_view find, Compare compare = Compare::Binary);
// InStrRev: last position of `find` at or before `start` (-1: the end), 0 when absent.
long InStrRev(std::string_view s, std::string_view find, long start = -1,
              Compare compare = Compare::Binary);

std::string LTrim(std::string_view s);  // blanks (character 32) only, as the language does
std::string RTrim(std::string_view s);
std::string Trim(std::string_view s);
std::string UCase(std::string_view s);  // Windows-1252 letters incl. accented ones
std::string LCase(std::string_view s);

// The one case mapping of the suite, for every text that ignores case (names of settings,
// files, list items): one Windows-1252 character in lower / upper case. Letter pairs are
// A-Z, À-Þ (not ×) with à-þ (not ÷), Š Œ Ž Ÿ with š œ ž ÿ; ß and µ have no capital.
char LowerChar(char c);
char UpperChar(char c);
// Order and equality without regard to case (both texts through LowerChar; a shorter text
// that is the start of the other sorts first): <0, 0 or >0.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
// Without leading and trailing blanks and whitespace controls (space, tab, CR, LF, VT, FF),
// for settings and other machine-read text (Trim removes spaces only, as the language does).
std::string_view TrimBlanks(std::string_view s);

// Replace: from `start` (the result begins there), at most `count` times (-1: all).
std::string Replace(std::string_view s, std::string_view find, std::string_view with,
                    long start = 1, long count = -1, Compare compare = Compare::Binary);
// Split: an empty text gives no elements; limit -1 = no limit, 0 = no elements; an empty
// delimiter gives the whole text as one element. limit < -1 is error 5.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter = " ",
                               long limit = -1, Compare compare = Compare::Binary);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

std::string Chr(int code);        // 0 … 255, else error 5
int Asc(std::string_view s);      // first byte 0 … 255; error 5 on an empty text
std::string Space(long count);
std::string String(long count, char c);
std::string StrReverse(std::string_view s);
// -1, 0, 1 as the language's StrComp.
int StrComp(std::string_view a, std::string_view b, Compare compare = Compare::Binary);

// The Like operator's wildcard subset used for file patterns: "*" any run, "?" one
// character, "#" one digit, "[a-z]" and "[!…]" character lists ("[*]" a literal star, "-"
// first or last in a list is literal). A list without its "]" is error 93.
bool Like(std::string_view s, std::string_view pattern, Compare compare = Compare::Binary);

} // namespace vb
