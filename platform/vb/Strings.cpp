/*
 * Implements string functions with 1-based positions over single-byte Windows-1252 text,
 * byte-exact or case-blind where a Compare argument is taken. Three 256-entry tables built at
 * compile time give lower case, upper case and sort weight. The helper fold applies the lower-case
 * table, and findFrom is the shared search under InStr, Replace and Split. Like checks its whole
 * pattern before matching, because its list scanner reads ahead without bounds tests. The
 * functions keep no state between calls, so they need no order.
 */
#include "platform/vb/Strings.h"

#include "platform/vb/VbError.h"

#include <array>
#include <cstdint>

namespace vb {
namespace {

using Table = std::array<unsigned char, 256>;

// Windows-1252 case pairs outside A-Z: À-Þ (not ×) with à-þ (not ÷), Š/š, Œ/œ, Ž/ž, Ÿ/ÿ.
// ß and µ have no capital in the code page and stay as they are.
constexpr Table makeLower() {
    Table t{};
    // Starting from the identity leaves digits, signs and unpaired letters unchanged.
    for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) t[c] = static_cast<unsigned char>(c + 32);
    // These pairs do not lie 32 apart: the first three differ by 16, the last by 96.
    t[0x8A] = 0x9A;
    t[0x8C] = 0x9C;
    t[0x8E] = 0x9E;
    t[0x9F] = 0xFF;
    return t;
}

// Inverts makeLower: lower[0x9F] is 0xFF, so t[0xFF] becomes 0x9F. A byte that is nobody's lower
// case keeps itself.
constexpr Table makeUpper() {
    Table lower = makeLower();
    Table t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
    for (int c = 0; c < 256; ++c)
        if (lower[c] != c) t[lower[c]] = static_cast<unsigned char>(c);
    return t;
}

// Primary weight of text comparison: accented letters sort with their base letter (the
// accent and case only break ties), as the platform's text order does.
constexpr Table makeBase() {
    Table t = makeLower();
    // The first character of a group is the weight that the others receive.
    const char* groups[] = {"a\xE0\xE1\xE2\xE3\xE4\xE5\xE6", "c\xE7", "d\xF0", "e\xE8\xE9\xEA\xEB",
                            "i\xEC\xED\xEE\xEF", "n\xF1", "o\xF2\xF3\xF4\xF5\xF6\xF8\x9C",
                            "s\x9A\xDF", "u\xF9\xFA\xFB\xFC", "y\xFD\xFF", "z\x9E", "f\x83"};
    Table lower = makeLower();
    for (const char* g : groups) {
        unsigned char base = static_cast<unsigned char>(g[0]);
        for (const char* p = g + 1; *p; ++p) {
            unsigned char c = static_cast<unsigned char>(*p);
            // Scanning all bytes catches both cases: 0xC4 and 0xE4 both have the lower case 0xE4,
            // so both get the weight of 'a'.
            for (int k = 0; k < 256; ++k)
                if (lower[k] == c) t[k] = base;
        }
    }
    return t;
}

constexpr Table kLower = makeLower();
constexpr Table kUpper = makeUpper();
constexpr Table kBase = makeBase();

// Going through unsigned char keeps bytes from 0x80 up above ASCII instead of negative. Text mode
// removes case but not accents, so a search for "e" does not find an accented e.
unsigned char fold(char c, Compare compare) {
    unsigned char u = static_cast<unsigned char>(c);
    return compare == Compare::Text ? kLower[u] : u;
}

// The caller must ensure pos + find.size() <= s.size(); there is no bounds test here.
bool matchAt(std::string_view s, size_t pos, std::string_view find, Compare compare) {
    for (size_t k = 0; k < find.size(); ++k)
        if (fold(s[pos + k], compare) != fold(find[k], compare)) return false;
    return true;
}

// 0-based position of `find` in s at or after `from`, or npos.
size_t findFrom(std::string_view s, std::string_view find, size_t from, Compare compare) {
    if (compare == Compare::Binary) return s.find(find, from);
    if (find.size() > s.size()) return std::string_view::npos;
    for (size_t p = from; p + find.size() <= s.size(); ++p)
        if (matchAt(s, p, find, compare)) return p;
    return std::string_view::npos;
}

std::string mapBytes(std::string_view s, const Table& table) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

// string_view::compare promises just the sign of its result, so StrComp narrows it to -1, 0 or 1.
int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

} // namespace

long Len(std::string_view s) { return static_cast<long>(s.size()); }

std::string Left(std::string_view s, long length) {
    if (length < 0) Raise(ErrInvalidCall);
    // substr cuts the count to what is there, so a length beyond the text returns all of it.
    return std::string(s.substr(0, static_cast<size_t>(length)));
}

std::string Right(std::string_view s, long length) {
    if (length < 0) Raise(ErrInvalidCall);
    // Limited before the subtraction below, which would otherwise wrap: for "abc" and length 5, n
    // is 3 and the copy starts at 0.
    size_t n = static_cast<size_t>(length) < s.size() ? static_cast<size_t>(length) : s.size();
    return std::string(s.substr(s.size() - n));
}

std::string Mid(std::string_view s, long start, long length) {
    // A length of -1 means the rest of the text.
    if (start < 1 || length < -1) Raise(ErrInvalidCall);
    size_t from = static_cast<size_t>(start - 1);
    if (from >= s.size()) return {};
    return std::string(s.substr(from, length < 0 ? std::string_view::npos : static_cast<size_t>(length)));
}

// Overwrites in place and never changes the target's length: n is the smallest of the replacement,
// the given length and the room left. With target "abcde", start 4 and replacement "XYZ", the room
// is 2 and the result is "abcXY". An empty target raises the error, since no start lies inside it.
void MidAssign(std::string& target, long start, std::string_view replacement, long length) {
    if (start < 1 || length < -1 || static_cast<size_t>(start) > target.size()) Raise(ErrInvalidCall);
    size_t from = static_cast<size_t>(start - 1);
    size_t n = replacement.size();
    if (length >= 0 && static_cast<size_t>(length) < n) n = static_cast<size_t>(length);
    if (n > target.size() - from) n = target.size() - from;
    target.replace(from, n, replacement.substr(0, n));
}

long InStr(std::string_view s, std::string_view find, Compare compare) { return InStr(1, s, find, compare); }

long InStr(long start, std::string_view s, std::string_view find, Compare compare) {
    if (start < 1) Raise(ErrInvalidCall);
    size_t from = static_cast<size_t>(start - 1);
    if (from > s.size()) return 0;
    if (find.empty()) return start;
    // The position found counts from the beginning of s, not from start: searching "abcabc" for
    // "bc" from 3 gives p = 4 and returns 5. That leaves 0 free to mean not found.
    size_t p = findFrom(s, find, from, compare);
    return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}

// Here start is the last character a match may cover, not where it begins; -1 stands for the end
// of the text.
long InStrRev(std::string_view s, std::string_view find, long start, Compare compare) {
    if (start == 0 || start < -1) Raise(ErrInvalidCall);
    if (start == -1) start = Len(s);
    if (start > Len(s)) return 0;
    if (find.empty()) return start;
    if (find.size() > static_cast<size_t>(start)) return 0;
    // The check above keeps this unsigned subtraction from wrapping. The condition decrements
    // before the body runs, so p goes from start - find.size() down to 0. For "bc" in "abcabc"
    // with start 5, it tries 3, 2 and 1 and returns 2.
    for (size_t p = static_cast<size_t>(start) - find.size() + 1; p-- > 0;)
        if (matchAt(s, p, find, compare)) return static_cast<long>(p + 1);
    return 0;
}

// Only the space character is removed; TrimBlanks also takes tabs and line ends.
std::string LTrim(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
    size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    // Must precede the length calculation, which has no meaning when no other character exists.
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::string UCase(std::string_view s) { return mapBytes(s, kUpper); }
std::string LCase(std::string_view s) { return mapBytes(s, kLower); }

char LowerChar(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }
char UpperChar(char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); }

// Orders by lower-case byte value without the sort weights, so an accented e (0xE9) comes after
// "z" here but before it in StrComp's text mode. If one text begins the other, the shorter comes
// first.
int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = kLower[static_cast<unsigned char>(a[i])];
        const unsigned char y = kLower[static_cast<unsigned char>(b[i])];
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// The result is a view into the caller's characters and is valid only as long as they are.
std::string_view TrimBlanks(std::string_view s) {
    // Every blank is at most ' ': a text with other bytes at both ends (most names, lines and
    // values of a settings file, each trimmed on every read) is taken whole without a search.
    if (!s.empty() && static_cast<unsigned char>(s.front()) > ' ' && static_cast<unsigned char>(s.back()) > ' ') return s;
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    // Control bytes outside kBlanks, such as a zero byte, also reach this search but are kept.
    const size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with, long start,
                    long count, Compare compare) {
    if (start < 1 || count < -1) Raise(ErrInvalidCall);
    size_t from = static_cast<size_t>(start - 1);
    if (from >= s.size()) return {};
    // Text before start is missing from the result: replacing "b" by "X" in "abcabc" from 3 gives
    // "caXc".
    s = s.substr(from);
    // An empty find would match at pos without advancing, and an unlimited count would then never
    // finish.
    if (find.empty() || count == 0) return std::string(s);
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    long done = 0;
    while (count < 0 || done < count) {
        size_t p = findFrom(s, find, pos, compare);
        if (p == std::string_view::npos) break;
        out.append(s.substr(pos, p - pos));
        out.append(with);
        // Continues behind the match in the source, so inserted text is not searched again;
        // replacing "a" by "aa" therefore ends.
        pos = p + find.size();
        ++done;
    }
    out.append(s.substr(pos));
    return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter, long limit, Compare compare) {
    if (limit < -1) Raise(ErrInvalidCall);
    std::vector<std::string> parts;
    // An empty text gives no parts at all, not one empty part.
    if (s.empty() || limit == 0) return parts;
    if (delimiter.empty()) {
        parts.emplace_back(s);
        return parts;
    }
    size_t pos = 0;
    // Cutting stops one short of the limit so that the last part takes the rest: "a,b,c" with
    // limit 2 gives "a" and "b,c".
    while (limit < 0 || static_cast<long>(parts.size()) < limit - 1) {
        size_t p = findFrom(s, delimiter, pos, compare);
        if (p == std::string_view::npos) break;
        parts.emplace_back(s.substr(pos, p - pos));
        pos = p + delimiter.size();
    }
    // Runs even when nothing is left, so "a," gives "a" and an empty part.
    parts.emplace_back(s.substr(pos));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(delimiter);
        out.append(parts[i]);
    }
    return out;
}

std::string Chr(int code) {
    if (code < 0 || code > 255) Raise(ErrInvalidCall);
    return std::string(1, static_cast<char>(code));
}

int Asc(std::string_view s) {
    if (s.empty()) Raise(ErrInvalidCall);
    // Without the cast, bytes from 0x80 up could come out negative; 0xE4 must give 228.
    return static_cast<unsigned char>(s[0]);
}

std::string Space(long count) {
    // A negative count would become a huge size in the cast below.
    if (count < 0) Raise(ErrInvalidCall);
    return std::string(static_cast<size_t>(count), ' ');
}

std::string String(long count, char c) {
    if (count < 0) Raise(ErrInvalidCall);
    return std::string(static_cast<size_t>(count), c);
}

std::string StrReverse(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

int StrComp(std::string_view a, std::string_view b, Compare compare) {
    if (compare == Compare::Binary) return sign(a.compare(b));
    // Base letters first, then the accent (the lower-case byte); case never counts.
    int tie = 0;
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // A difference in weight decides at once, whatever tie holds by then.
        if (kBase[x] != kBase[y]) return kBase[x] < kBase[y] ? -1 : 1;
        // Just the first accent difference is remembered.
        if (tie == 0 && kLower[x] != kLower[y]) tie = kLower[x] < kLower[y] ? -1 : 1;
    }
    // Length outranks the accent: an accented "e" against "ea" sets tie to 1, yet the shorter text
    // sorts first and the result is -1.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return tie;
}

namespace {

// Matches one character against the list starting after '[' at pattern[i] (the pattern was
// checked to close every list); returns the index after ']' and sets `matched`.
size_t matchList(std::string_view pattern, size_t i, unsigned char c, Compare compare, bool& matched) {
    bool negate = pattern[i] == '!';
    if (negate) ++i;
    bool found = false;
    for (; pattern[i] != ']'; ++i) {
        unsigned char lo = fold(pattern[i], compare);
        unsigned char hi = lo;
        // Reading two ahead stays inside the pattern: if neither this character nor the next is
        // ']', the closing one lies at i + 2 or later.
        if (pattern[i + 1] == '-' && pattern[i + 2] != ']') {  // a '-' before ']' is literal
            hi = fold(pattern[i + 2], compare);
            // Together with the loop's own step this passes the whole range, so "a-f" is taken as
            // one item.
            i += 2;
        }
        if (c >= lo && c <= hi) found = true;
    }
    matched = found != negate;
    return i + 1;
}

// Matches the single-character token at pattern[pi] against s[si]; returns the next token
// index, or npos when it does not match.
size_t matchToken(std::string_view s, size_t si, std::string_view pattern, size_t pi, Compare compare) {
    // Like handles '*' itself, so it does not arrive here. A ']' outside a list is an ordinary
    // character.
    char p = pattern[pi];
    unsigned char c = fold(s[si], compare);
    if (p == '?') return pi + 1;
    if (p == '#') return (s[si] >= '0' && s[si] <= '9') ? pi + 1 : std::string_view::npos;
    if (p == '[') {
        bool matched = false;
        size_t next = matchList(pattern, pi + 1, c, compare, matched);
        return matched ? next : std::string_view::npos;
    }
    return fold(p, compare) == c ? pi + 1 : std::string_view::npos;
}

} // namespace

bool Like(std::string_view s, std::string_view pattern, Compare compare) {
    // Every list must close; the list scanner relies on it. "[!" and "[a-" need their ']'
    // after the characters that cannot end the list.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '[') continue;
        size_t j = i + 1;
        if (j < pattern.size() && pattern[j] == '!') ++j;
        size_t close = pattern.find(']', j);
        if (close == std::string_view::npos) Raise(93, "", "Invalid pattern string");
        // Jumps over the list, so a '[' inside it is not taken for the start of another.
        i = close;
    }
    // Greedy match with one backtrack point per '*': every other token takes one character.
    size_t si = 0, pi = 0;
    // npos means that no '*' has been seen, so a mismatch is final.
    size_t starPi = std::string_view::npos, starSi = 0;
    while (si < s.size()) {
        if (pi < pattern.size() && pattern[pi] == '*') {
            // The '*' first takes nothing; starSi marks where the text after it is tried.
            starPi = ++pi;
            starSi = si;
            continue;
        }
        if (pi < pattern.size()) {
            size_t next = matchToken(s, si, pattern, pi, compare);
            if (next != std::string_view::npos) {
                pi = next;
                ++si;
                continue;
            }
        }
        if (starPi == std::string_view::npos) return false;
        pi = starPi;
        // The latest '*' takes one more character and matching restarts behind it. For "aab" and
        // "*ab", the first try fails at the second "a"; starSi becomes 1 and "ab" then matches.
        si = ++starSi;
    }
    while (pi < pattern.size() && pattern[pi] == '*') ++pi;
    // With the text used up, only trailing '*' may remain: "ab" does not match "abc", but an empty
    // text matches "*".
    return pi == pattern.size();
}

} // namespace vb
