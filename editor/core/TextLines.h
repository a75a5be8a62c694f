#pragma once
// The lines of a text held in memory, as Line Input reads them from a file one by one: a line
// ends at CR LF, CR or LF, a last line without an end counts, and an empty rest has no line.
// Readers of long line files (palettes, key lists) read the file in one piece and take it
// apart here, which spares a file call and a copy for every line.
#include <cstddef>
#include <cstring>
#include <string_view>

class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}

    // True when no line is left (what Eof says after the last Line Input).
    bool AtEnd() const { return pos_ >= text_.size(); }

    // The next line without its end; only while !AtEnd().
    std::string_view Next() {
        const std::size_t start = pos_;
        // The next CR and LF are looked up once each and kept until passed, so a text that
        // has only one of them is not searched to its end for every line.
        if (cr_ == kUnknown || cr_ < start) cr_ = Find('\r', start);
        if (lf_ == kUnknown || lf_ < start) lf_ = Find('\n', start);
        const std::size_t end = cr_ < lf_ ? cr_ : lf_;
        // start <= end <= size: the line is cut without substr's bounds check.
        const std::string_view line(text_.data() + start, end - start);
        if (end == text_.size()) {
            pos_ = end;
            return line;
        }
        pos_ = end + 1;
        if (end == cr_ && lf_ == pos_) ++pos_;  // CR LF is one line end
        return line;
    }

private:
    std::size_t Find(char c, std::size_t from) const {
        const void* p = std::memchr(text_.data() + from, c, text_.size() - from);
        return p ? static_cast<std::size_t>(static_cast<const char*>(p) - text_.data()) : text_.size();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::size_t cr_ = kUnknown, lf_ = kUnknown;
};
