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
        last_ = start;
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

    // After Next(): passes over the lines that follow and are the same line with the same end
    // as the one just read, at most `most` of them, and returns how many. Found by comparing
    // stretches of the text with the stretch one line earlier (a text repeating the line is
    // the same text shifted by it), so a run of thousands costs a few comparisons.
    std::size_t SkipRepeats(std::size_t most) {
        const std::size_t len = pos_ - last_;  // the line and its end; 0 or no end: no copies
        if (most == 0 || len == 0 || pos_ > text_.size() || (text_[pos_ - 1] != '\r' && text_[pos_ - 1] != '\n'))
            return 0;
        auto copies = [&](std::size_t k) {  // k copies follow the line
            return k <= (text_.size() - pos_) / len &&
                   std::memcmp(text_.data() + last_ + len, text_.data() + last_, k * len) == 0;
        };
        std::size_t good = 0, bad = 1;
        while (bad <= most && copies(bad)) {
            good = bad;
            bad *= 2;
        }
        if (bad > most + 1) bad = most + 1;
        while (bad - good > 1) {
            const std::size_t mid = good + (bad - good) / 2;
            if (copies(mid)) good = mid;
            else bad = mid;
        }
        // A line ended by CR alone: its last copy ends with CR LF when LF follows, and is
        // another line end, so it is left to Next().
        std::size_t after = pos_ + good * len;
        if (good > 0 && text_[pos_ - 1] == '\r' && after < text_.size() && text_[after] == '\n') {
            --good;
            after -= len;
        }
        pos_ = after;
        last_ = pos_ - len;
        return good;
    }

private:
    std::size_t Find(char c, std::size_t from) const {
        const void* p = std::memchr(text_.data() + from, c, text_.size() - from);
        return p ? static_cast<std::size_t>(static_cast<const char*>(p) - text_.data()) : text_.size();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t last_ = 0;  // where the line Next() returned last starts
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::size_t cr_ = kUnknown, lf_ = kUnknown;
};
