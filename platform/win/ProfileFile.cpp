#include "platform/win/ProfileFile.h"

#include "platform/vb/Paths.h"
#include "platform/vb/Strings.h"
#include "platform/win/AtomicFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace win {
namespace profile_parts {

// ---- text helpers ---------------------------------------------------------------------

using vb::TrimBlanks;

// The case folding ProfileNamesEqual compares with, as a table for hashing names.
const std::array<unsigned char, 256> kFold = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = static_cast<unsigned char>(vb::LowerChar(static_cast<char>(c)));
    return t;
}();

constexpr uint64_t kEveryByte = 0x0101010101010101u;

// Eight bytes below 0x80 with 'A' .. 'Z' made lower case, all at once (no byte carries into
// the next: each stays below 0x100). That is the whole folding below 0x80.
constexpr uint64_t LowerAsciiWord(uint64_t w) {
    const uint64_t atLeastA = w + (0x80 - 'A') * kEveryByte; // high bit where the byte is >= 'A'
    const uint64_t aboveZ = w + (0x80 - 'Z' - 1) * kEveryByte; // high bit where the byte is > 'Z'
    return w | ((atLeastA & ~aboveZ & (0x80 * kEveryByte)) >> 2);
}
static_assert(LowerAsciiWord(0x5B5A41403F7A617Au) == 0x5B7A61403F7A617Au);

uint32_t HashName(std::string_view s) {
    uint32_t h = 2166136261u;
    const auto step = [&h](uint64_t folded) {
        h ^= static_cast<uint32_t>(folded & 0xFF);
        h *= 16777619u;
    };
    // Eight bytes a load, folded without the table while they are all below 0x80 (a byte
    // above folds to a byte above, so names that compare equal take the same way): every name
    // of a file is hashed at each parse and each look-up, and a table look-up per byte, with
    // its pointer and loop checks in the checked builds, was a good part of both.
    const char* p = s.data();
    size_t n = s.size();
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t w = 0;
        std::memcpy(&w, p, 8);
        if ((w & (0x80 * kEveryByte)) == 0) {
            w = LowerAsciiWord(w);
            step(w);
            step(w >> 8);
            step(w >> 16);
            step(w >> 24);
            step(w >> 32);
            step(w >> 40);
            step(w >> 48);
            step(w >> 56);
        } else {
            for (int i = 0; i < 64; i += 8) step(kFold[static_cast<unsigned char>(w >> i)]);
        }
    }
    for (; n > 0; --n, ++p) step(kFold[static_cast<unsigned char>(*p)]);
    // The multiplications carry differences only upwards; the table takes the low bits.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

// A part of a line's text.
struct Span {
    uint32_t pos = 0, len = 0;
};

Span SpanOf(std::string_view text, std::string_view part) {
    if (part.empty()) return {}; // an empty trim result need not point into the text
    return {static_cast<uint32_t>(part.data() - text.data()), static_cast<uint32_t>(part.size())};
}

// (A span always lies in the text it was taken from; the look-ups go through this for every
// name they compare, so it takes the part without substr's call and check.)
std::string_view Part(std::string_view text, Span s) { return {text.data() + s.pos, s.len}; }

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Items by name, compared as ProfileNamesEqual does: an open-addressing table of item
// numbers that keeps the first of equal names. `nameOf(item)` gives an item's name.
class NameIndex {
public:
    template <class NameOf>
    long Find(std::string_view name, const NameOf& nameOf) const {
        if (slots_.empty()) return -1;
        const size_t mask = slots_.size() - 1;
        for (size_t i = HashName(name) & mask;; i = (i + 1) & mask) {
            const uint32_t v = slots_[i];
            if (v == 0) return -1;
            if (ProfileNamesEqual(nameOf(v - 1), name)) return static_cast<long>(v - 1);
        }
    }

    template <class NameOf>
    void Add(uint32_t item, const NameOf& nameOf) {
        if ((used_ + 1) * 2 > slots_.size()) Resize(slots_.empty() ? 8 : slots_.size() * 2, nameOf);
        Place(item, nameOf);
    }

    // Room for `count` items without growing on the way.
    template <class NameOf>
    void Reserve(size_t count, const NameOf& nameOf) {
        size_t size = slots_.empty() ? 8 : slots_.size();
        while (count * 2 > size) size *= 2;
        if (size > slots_.size()) Resize(size, nameOf);
    }

    template <class NameOf>
    void Rebuild(size_t count, const NameOf& nameOf) {
        size_t size = 8;
        while (size < count * 2) size *= 2;
        slots_.assign(count ? size : 0, 0);
        used_ = 0;
        for (size_t i = 0; i < count; ++i) Place(static_cast<uint32_t>(i), nameOf);
    }

private:
    template <class NameOf>
    void Place(uint32_t item, const NameOf& nameOf) {
        const std::string_view name = nameOf(item);
        const size_t mask = slots_.size() - 1;
        for (size_t i = HashName(name) & mask;; i = (i + 1) & mask) {
            const uint32_t v = slots_[i];
            if (v == 0) {
                slots_[i] = item + 1;
                ++used_;
                return;
            }
            if (ProfileNamesEqual(nameOf(v - 1), name)) return; // the first of equal names counts
        }
    }

    template <class NameOf>
    void Resize(size_t size, const NameOf& nameOf) {
        std::vector<uint32_t> old(size, 0);
        old.swap(slots_);
        used_ = 0;
        for (uint32_t v : old)
            if (v) Place(v - 1, nameOf);
    }

    std::vector<uint32_t> slots_; // item + 1, 0 for a free slot
    size_t used_ = 0;
};

} // namespace profile_parts
// (Named rather than anonymous: the document type below holds these parts.)
using namespace profile_parts;

// Texts kept at fixed addresses: appended into blocks that never move, so a view of a kept
// text stays valid as long as the store (a batch's queued names and values, the lines a
// document had written into it). A save queues and writes thousands of short texts; one block
// holds hundreds of them, where a string each was an allocation each.
struct ProfileTextStore {
    ProfileTextStore() = default;
    ProfileTextStore(const ProfileTextStore&) = delete;
    ProfileTextStore& operator=(const ProfileTextStore&) = delete;
    // A store moved from is empty: its place in the blocks went with them.
    ProfileTextStore(ProfileTextStore&& o) noexcept { *this = std::move(o); }
    ProfileTextStore& operator=(ProfileTextStore&& o) noexcept {
        if (this == &o) return *this;
        blocks_ = std::move(o.blocks_);
        o.blocks_.clear();
        used_ = std::exchange(o.used_, 0);
        next_ = std::exchange(o.next_, nullptr);
        room_ = std::exchange(o.room_, 0);
        nextBlock_ = std::exchange(o.nextBlock_, kFirstBlock);
        return *this;
    }

    // The parts one after the other, kept as one text.
    std::string_view Keep(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        const size_t n = a.size() + b.size() + c.size();
        if (n == 0) return {};
        if (room_ < n) NextBlock(n);
        char* const text = next_;
        // Mostly a single part (a queued name or value): one copy.
        if (!a.empty()) std::memcpy(text, a.data(), a.size());
        if (!b.empty()) std::memcpy(text + a.size(), b.data(), b.size());
        if (!c.empty()) std::memcpy(text + a.size() + b.size(), c.data(), c.size());
        next_ += n;
        room_ -= n;
        return {text, n};
    }
    // Room for texts of `n` bytes in all, in one block.
    void Reserve(size_t n) {
        if (room_ < n) NextBlock(n);
    }
    // Drops every text; the blocks stay for the next ones, taken again in order.
    void Clear() {
        used_ = 0;
        next_ = nullptr;
        room_ = 0;
    }

private:
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size = 0;
    };
    // The next kept block when it holds `n` bytes, else a new one in its place.
    void NextBlock(size_t n) {
        if (used_ == blocks_.size() || blocks_[used_].size < n) {
            // Blocks double from a small first one: a single write keeps a line or two, a
            // save's batch thousands.
            const size_t size = std::max(n, nextBlock_);
            nextBlock_ = std::min(nextBlock_ * 2, kLargestBlock);
            blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(used_), Block{std::make_unique_for_overwrite<char[]>(size), size});
        }
        next_ = blocks_[used_].data.get();
        room_ = blocks_[used_].size;
        ++used_;
    }

    static constexpr size_t kFirstBlock = 256;
    static constexpr size_t kLargestBlock = 16 * 1024;
    std::vector<Block> blocks_;
    size_t used_ = 0; // blocks holding texts, the last one being filled
    char* next_ = nullptr;
    size_t room_ = 0;
    size_t nextBlock_ = kFirstBlock;
};

namespace profile_parts {

// ---- the parsed file --------------------------------------------------------------------

enum class Eol : uint8_t { None, Lf, CrLf }; // "", "\n", "\r\n" (only the last line has none)

// A line's text lies in the file's bytes or, once written, in the document's added texts.
struct Line {
    std::string_view text;
    Eol eol;
};

struct Entry {
    uint32_t line; // in its section's lines
    Span key;      // trimmed, as spelled in the file
    Span value;    // trimmed and unquoted
};

// A section owns its lines, the header "[name]" first, so an edit moves only the lines of
// its own section.
struct Section {
    std::vector<Line> lines;
    Span name; // in lines[0]
    std::vector<Entry> entries;
    NameIndex keys;

    std::string_view Name() const { return Part(lines[0].text, name); }
    std::string_view KeyOf(const Entry& e) const { return Part(lines[e.line].text, e.key); }
    std::string_view ValueOf(const Entry& e) const { return Part(lines[e.line].text, e.value); }
    auto KeyNamer() const {
        return [this](uint32_t i) { return KeyOf(entries[i]); };
    }
    const Entry* Find(std::string_view key) const {
        const long i = keys.Find(key, KeyNamer());
        return i < 0 ? nullptr : &entries[static_cast<size_t>(i)];
    }
    // Room for `more` key lines added one by one.
    void Reserve(size_t more) {
        lines.reserve(lines.size() + more);
        entries.reserve(entries.size() + more);
        keys.Reserve(entries.size() + more, KeyNamer());
    }
};

} // namespace profile_parts

struct ProfileDocument {
    ProfileDocument() = default;
    ProfileDocument(const ProfileDocument&) = delete;
    ProfileDocument& operator=(const ProfileDocument&) = delete;
    ProfileDocument(ProfileDocument&&) = default;

    // A copy to edit: it shares the file's bytes (lines point into them). Only a parsed
    // document is copied, so there are no added texts to take along.
    ProfileDocument CopyForEdit() const {
        ProfileDocument d;
        d.bytes = bytes;
        d.preamble = preamble;
        d.sections = sections;
        d.index = index;
        return d;
    }
    // Keeps a written line's text (the parts one after the other) for the lines that point
    // into it.
    std::string_view Add(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        return added.Keep(a, b, c);
    }

    std::shared_ptr<const std::string> bytes; // the file as read
    ProfileTextStore added;                   // texts written since
    std::vector<Line> preamble; // lines before the first section
    std::vector<Section> sections;
    NameIndex index;

    auto SectionNamer() const {
        return [this](uint32_t i) { return sections[i].Name(); };
    }
    long FindIndex(std::string_view name) const { return index.Find(name, SectionNamer()); }
    const Section* Find(std::string_view name) const {
        const long i = FindIndex(name);
        return i < 0 ? nullptr : &sections[static_cast<size_t>(i)];
    }
    Line* LastLine() {
        if (!sections.empty()) return &sections.back().lines.back();
        return preamble.empty() ? nullptr : &preamble.back();
    }
};

namespace {

using Document = ProfileDocument;

// An entry for a key line (the text trimmed, not a comment, not a header), if it has '='.
bool EntryOf(std::string_view text, std::string_view trimmed, uint32_t line, Entry& e) {
    const size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) return false;
    e.line = line;
    e.key = SpanOf(text, TrimBlanks(trimmed.substr(0, eq)));
    e.value = SpanOf(text, Unquote(TrimBlanks(trimmed.substr(eq + 1))));
    return true;
}

std::shared_ptr<Document> Parse(std::string file) {
    auto doc = std::make_shared<Document>();
    doc->bytes = std::make_shared<const std::string>(std::move(file));
    const std::string_view bytes = *doc->bytes;
    // The lines and key lines of each part counted first, so every vector is allocated once
    // at its size.
    struct Count {
        uint32_t lines = 0, entries = 0;
    };
    std::vector<Count> counts(1); // the preamble, then each section
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t nl = bytes.find('\n', pos);
        const size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        const std::string_view t = TrimBlanks(bytes.substr(pos, end - pos));
        if (!t.empty() && t.front() == '[') counts.emplace_back();
        ++counts.back().lines;
        if (counts.size() > 1 && !t.empty() && t.front() != '[' && t.front() != ';' && t.find('=') != std::string_view::npos)
            ++counts.back().entries;
        pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    doc->preamble.reserve(counts[0].lines);
    doc->sections.resize(counts.size() - 1);
    for (size_t s = 0; s < doc->sections.size(); ++s) {
        doc->sections[s].lines.reserve(counts[s + 1].lines);
        doc->sections[s].entries.reserve(counts[s + 1].entries);
    }
    Section* current = nullptr;
    for (size_t pos = 0; pos < bytes.size();) {
        size_t nl = bytes.find('\n', pos);
        Line line;
        if (nl == std::string_view::npos) {
            line = {bytes.substr(pos), Eol::None};
            pos = bytes.size();
        } else {
            size_t end = nl;
            line.eol = Eol::Lf;
            if (end > pos && bytes[end - 1] == '\r') {
                --end;
                line.eol = Eol::CrLf;
            }
            line.text = bytes.substr(pos, end - pos);
            pos = nl + 1;
        }
        std::string_view t = TrimBlanks(line.text);
        if (!t.empty() && t.front() == '[') {
            current = current ? current + 1 : doc->sections.data();
            current->lines.push_back(line);
            const std::string_view text = line.text;
            t = TrimBlanks(text);
            t.remove_prefix(1);
            current->name = SpanOf(text, TrimBlanks(t.substr(0, t.find(']'))));
            continue;
        }
        if (!current) {
            doc->preamble.push_back(line);
            continue;
        }
        current->lines.push_back(line);
        const std::string_view text = line.text;
        if (t.empty() || t.front() == ';') continue;
        Entry e;
        if (EntryOf(text, t, static_cast<uint32_t>(current->lines.size() - 1), e)) current->entries.push_back(e);
    }
    for (Section& s : doc->sections) s.keys.Rebuild(s.entries.size(), s.KeyNamer());
    doc->index.Rebuild(doc->sections.size(), doc->SectionNamer());
    return doc;
}

const char* EolText(Eol eol) { return eol == Eol::CrLf ? "\r\n" : eol == Eol::Lf ? "\n" : ""; }

std::string Serialize(const Document& doc) {
    size_t size = 0;
    const auto measure = [&](const std::vector<Line>& lines) {
        for (const Line& l : lines) size += l.text.size() + 2;
    };
    measure(doc.preamble);
    for (const Section& s : doc.sections) measure(s.lines);
    std::string out;
    out.reserve(size);
    const auto append = [&](const std::vector<Line>& lines) {
        for (const Line& l : lines) {
            out += l.text;
            out += EolText(l.eol);
        }
    };
    append(doc.preamble);
    for (const Section& s : doc.sections) append(s.lines);
    return out;
}

// ---- loading with the cache -----------------------------------------------------------

struct Stamp {
    dev_t device;
    ino_t inode;
    off_t size;
    int64_t mtimeNs;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size,
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// A file whose time lies within the racy window may change again without its stamp changing,
// so its stamp alone never vouches for it: it is read again and its parse reused only when the
// bytes are the same (a file just written and then looked up key by key was parsed anew for
// every key).
struct CacheEntry {
    Stamp stamp;
    bool settled; // the stamp alone proves the file unchanged
    std::shared_ptr<const Document> doc; // holds the bytes it was parsed from
};

constexpr int64_t kRacyWindowNs = 2'000'000'000; // covers coarse file-system timestamps
constexpr size_t kCacheLimit = 64;

std::mutex cacheMutex;
std::unordered_map<std::string, CacheEntry> cache;
std::atomic<size_t> parseCount{0};
std::mutex writeMutex; // read-modify-write of one file at a time within the process

enum class LoadStatus { Ok, Missing, Error };

// Reads to the end, straight into `out` (sized for the expected length, grown when the file
// is longer).
bool ReadAll(int fd, std::string& out, size_t expected) {
    size_t used = 0;
    out.resize(expected + 1);
    for (;;) {
        if (used == out.size()) out.resize(out.size() * 2);
        const ssize_t n = read(fd, out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            out.resize(used);
            return true;
        }
        used += static_cast<size_t>(n);
    }
}

std::shared_ptr<const Document> Load(const std::string& path, LoadStatus& status) {
    status = LoadStatus::Error;
    if (path.empty()) {
        status = LoadStatus::Missing;
        return nullptr;
    }
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) status = LoadStatus::Missing;
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) return nullptr;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto it = cache.find(path);
        if (it != cache.end() && it->second.settled && it->second.stamp == StampOf(st)) {
            status = LoadStatus::Ok;
            return it->second.doc;
        }
    }
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) status = LoadStatus::Missing;
        return nullptr;
    }
    std::string bytes;
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadAll(fd, bytes, static_cast<size_t>(st.st_size));
    close(fd);
    if (!ok) return nullptr;
    std::shared_ptr<const Document> doc;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto it = cache.find(path);
        if (it != cache.end() && *it->second.doc->bytes == bytes) doc = it->second.doc;
    }
    if (!doc) {
        doc = Parse(std::move(bytes));
        parseCount.fetch_add(1);
    }
    status = LoadStatus::Ok;

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t nowNs = static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    const Stamp stamp = StampOf(st);
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        if (cache.size() >= kCacheLimit && cache.find(path) == cache.end()) cache.clear();
        cache[path] = {stamp, nowNs - stamp.mtimeNs >= kRacyWindowNs, doc};
    }
    return doc;
}

void Forget(const std::string& path) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    cache.erase(path);
}

std::string JoinNames(const std::vector<std::string>& names, size_t bufferSize) {
    if (bufferSize < 2) return {};
    std::string out;
    for (const auto& n : names) {
        out += n;
        out += '\0';
    }
    if (out.size() > bufferSize - 2) out.resize(bufferSize - 2);
    return out;
}

// Names once each, in the order of their first appearance, spelled as there.
std::vector<std::string> SectionNames(const Document* doc) {
    std::vector<std::string> names;
    if (!doc) return names;
    for (size_t i = 0; i < doc->sections.size(); ++i)
        if (doc->FindIndex(doc->sections[i].Name()) == static_cast<long>(i)) names.emplace_back(doc->sections[i].Name());
    return names;
}

std::vector<std::string> KeyNames(const Document* doc, std::string_view section) {
    std::vector<std::string> names;
    const Section* s = doc ? doc->Find(TrimBlanks(section)) : nullptr;
    if (!s) return names;
    for (size_t i = 0; i < s->entries.size(); ++i) {
        const std::string_view key = s->KeyOf(s->entries[i]);
        if (s->keys.Find(key, s->KeyNamer()) == static_cast<long>(i)) names.emplace_back(key);
    }
    return names;
}

const Section* SectionOf(const Document* doc, std::string_view section) {
    return doc ? doc->Find(TrimBlanks(section)) : nullptr;
}

// The file as read, or as the calling thread's open batch on it leaves it (defined below).
std::shared_ptr<const Document> LoadForRead(std::string_view file);

std::string ValueIn(const Section* s, std::string_view key, std::string_view defaultValue, size_t bufferSize) {
    if (bufferSize == 0) return {};
    const Entry* e = s ? s->Find(TrimBlanks(key)) : nullptr;
    std::string_view result;
    if (e) {
        result = s->ValueOf(*e);
    } else {
        while (!defaultValue.empty() && (defaultValue.back() == ' ' || defaultValue.back() == '\t'))
            defaultValue.remove_suffix(1);
        result = defaultValue;
    }
    if (result.size() > bufferSize - 1) result = result.substr(0, bufferSize - 1);
    return std::string(result);
}

std::string ValueOrDefault(const Document* doc, std::string_view section, std::string_view key,
                           std::string_view defaultValue, size_t bufferSize) {
    return ValueIn(SectionOf(doc, section), key, defaultValue, bufferSize);
}

int IntIn(const Section* s, std::string_view key, int defaultValue) {
    const Entry* e = s ? s->Find(TrimBlanks(key)) : nullptr;
    if (!e || e->value.len == 0) return defaultValue;
    std::string_view v = s->ValueOf(*e);
    bool negative = false;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    int64_t n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > static_cast<int64_t>(INT_MAX) + 1) break; // clamped below
    }
    if (negative) n = -n;
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

int IntOrDefault(const Document* doc, std::string_view section, std::string_view key, int defaultValue) {
    return IntIn(SectionOf(doc, section), key, defaultValue);
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find('\n') != std::string_view::npos || s.find('\r') != std::string_view::npos ||
           s.find('\0') != std::string_view::npos;
}

} // namespace

bool ProfileNamesEqual(std::string_view a, std::string_view b) {
    // Names are mostly looked up as they are spelled in the file: the same bytes first.
    return a.size() == b.size() && (a == b || vb::EqualNoCase(a, b));
}

ProfileReader::ProfileReader(std::string_view file) : doc_(LoadForRead(file)) {}
ProfileReader::~ProfileReader() = default;

std::string ProfileReader::String(std::string_view section, std::string_view key, std::string_view defaultValue,
                                  size_t bufferSize) const {
    return ValueOrDefault(doc_.get(), section, key, defaultValue, bufferSize);
}

int ProfileReader::Int(std::string_view section, std::string_view key, int defaultValue) const {
    return IntOrDefault(doc_.get(), section, key, defaultValue);
}

std::vector<std::string> ProfileReader::SectionNames() const { return win::SectionNames(doc_.get()); }

ProfileSectionReader ProfileReader::Section(std::string_view section) const {
    ProfileSectionReader r;
    r.section_ = SectionOf(doc_.get(), section);
    if (r.section_) r.doc_ = doc_;
    return r;
}

std::string ProfileSectionReader::String(std::string_view key, std::string_view defaultValue, size_t bufferSize) const {
    return ValueIn(section_, key, defaultValue, bufferSize);
}

int ProfileSectionReader::Int(std::string_view key, int defaultValue) const { return IntIn(section_, key, defaultValue); }

std::vector<std::string> ProfileReader::KeyNames(std::string_view section) const {
    return win::KeyNames(doc_.get(), section);
}

std::string GetPrivateProfileString(std::optional<std::string_view> section,
                                    std::optional<std::string_view> key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    std::string_view file) {
    if (bufferSize == 0) return {};
    auto doc = LoadForRead(file);
    if (!section) return JoinNames(SectionNames(doc.get()), bufferSize);
    if (!key) return JoinNames(KeyNames(doc.get(), *section), bufferSize);
    return ValueOrDefault(doc.get(), *section, *key, defaultValue, bufferSize);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view file) {
    return IntOrDefault(LoadForRead(file).get(), section, key, defaultValue);
}

std::vector<std::string> GetPrivateProfileSectionNames(std::string_view file) {
    return SectionNames(LoadForRead(file).get());
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section, std::string_view file) {
    return KeyNames(LoadForRead(file).get(), section);
}

// The arguments of one write, trimmed as the file stores them. The texts are the caller's for
// a single write and kept in the batch's store for a queued one.
struct WriteArgs {
    std::string_view section;
    std::optional<std::string_view> key, value;
    bool joined = false; // written by other code while the batch was open
    std::string_view given; // the section as the caller spelled it (before trimming)
};

namespace {

// Nullopt when the write is refused.

// A write to a section already checked (trimmed).
std::optional<WriteArgs> CheckKeyAndValue(std::string_view section, std::optional<std::string_view> key,
                                          std::optional<std::string_view> value) {
    if (key) {
        if (HasLineBreakOrNul(*key)) return std::nullopt;
        key = TrimBlanks(*key);
        if (key->find('=') != std::string_view::npos) return std::nullopt;
        if (!key->empty() && (key->front() == ';' || key->front() == '[')) return std::nullopt;
    }
    if (key && value && HasLineBreakOrNul(*value)) return std::nullopt;
    WriteArgs a{section, {}, {}, false, {}};
    if (key) a.key = *key;
    if (key && value) a.value = *value;
    return a;
}

std::optional<WriteArgs> CheckWrite(std::string_view section, std::optional<std::string_view> key,
                                    std::optional<std::string_view> value) {
    const std::string_view given = section;
    // A line break anywhere (at the ends too) is refused before the blanks are trimmed.
    if (HasLineBreakOrNul(section)) return std::nullopt;
    section = TrimBlanks(section);
    if (section.find(']') != std::string_view::npos) return std::nullopt;
    auto a = CheckKeyAndValue(section, key, value);
    if (a) a->given = given;
    return a;
}

// The entry of a key line "key=value" written by Apply (key trimmed and without '=').
Entry WrittenEntry(std::string_view t, size_t keyLength, uint32_t line) {
    return {line, {0, static_cast<uint32_t>(keyLength)}, SpanOf(t, Unquote(TrimBlanks(t.substr(keyLength + 1))))};
}

// The section the previous write of a run named, by the address of its name: a batch keeps the
// name of consecutive writes to one section once (see Queue), so a save's thousands of writes
// find their section once for each run of them. The texts of a run's writes stay as they are
// while it is applied; a write that adds or removes a section forgets the section kept.
class SectionHint {
public:
    long Find(const Document& doc, std::string_view section) {
        if (section.data() != name_ || section.size() != size_ || !name_) {
            index_ = doc.FindIndex(section);
            name_ = section.data();
            size_ = section.size();
        }
        return index_;
    }
    void Forget() { name_ = nullptr; }

private:
    const char* name_ = nullptr;
    size_t size_ = 0;
    long index_ = -1;
};

// Applies one checked write to the document; true when a line changed.
bool Apply(Document& doc, const WriteArgs& a, SectionHint& hint) {
    const long first = hint.Find(doc, a.section);
    if (!a.key) {
        // Every section of that name goes, so the name no longer reads anywhere.
        if (first < 0) return false;
        hint.Forget();
        std::vector<Section> kept;
        kept.reserve(doc.sections.size() - 1);
        for (size_t i = 0; i < doc.sections.size(); ++i)
            if (static_cast<long>(i) < first || (static_cast<long>(i) != first && !ProfileNamesEqual(doc.sections[i].Name(), a.section)))
                kept.push_back(std::move(doc.sections[i]));
        doc.sections.swap(kept);
        doc.index.Rebuild(doc.sections.size(), doc.SectionNamer());
        return true;
    }
    Section* s = first < 0 ? nullptr : &doc.sections[static_cast<size_t>(first)];
    const long found = s ? s->keys.Find(*a.key, s->KeyNamer()) : -1;
    if (!a.value) {
        if (found < 0) return false;
        // Every line of the key goes (the first section of the name only).
        for (size_t i = s->entries.size(); i-- > static_cast<size_t>(found);) {
            if (!ProfileNamesEqual(s->KeyOf(s->entries[i]), *a.key)) continue;
            const uint32_t line = s->entries[i].line;
            s->lines.erase(s->lines.begin() + line);
            s->entries.erase(s->entries.begin() + static_cast<ptrdiff_t>(i));
            for (size_t j = i; j < s->entries.size(); ++j) --s->entries[j].line;
        }
        s->keys.Rebuild(s->entries.size(), s->KeyNamer());
        return true;
    }
    if (found >= 0) {
        Entry& e = s->entries[static_cast<size_t>(found)];
        Line& line = s->lines[e.line];
        const std::string_view key = s->KeyOf(e);
        if (line.text.size() == key.size() + 1 + a.value->size() && line.text.compare(0, key.size(), key) == 0 &&
            line.text[key.size()] == '=' && line.text.compare(key.size() + 1, std::string::npos, *a.value) == 0)
            return false;
        line.text = doc.Add(key, "=", *a.value);
        e = WrittenEntry(line.text, e.key.len, e.line); // the key keeps its spelling
        return true;
    }
    const std::string_view text = doc.Add(*a.key, "=", *a.value);
    if (s) {
        // After the last key line of the section, before the blank lines and comments that follow it.
        const uint32_t after = s->entries.empty() ? 0 : s->entries.back().line;
        if (s->lines[after].eol == Eol::None) s->lines[after].eol = Eol::CrLf;
        s->lines.insert(s->lines.begin() + after + 1, Line{text, Eol::CrLf});
        s->entries.push_back(WrittenEntry(text, a.key->size(), after + 1));
        s->keys.Add(static_cast<uint32_t>(s->entries.size() - 1), s->KeyNamer());
        return true;
    }
    if (Line* last = doc.LastLine(); last && last->eol == Eol::None) last->eol = Eol::CrLf;
    Section added;
    added.lines.reserve(2);
    added.lines.push_back({doc.Add("[", a.section, "]"), Eol::CrLf});
    added.lines.push_back({text, Eol::CrLf});
    added.name = {1, static_cast<uint32_t>(a.section.size())};
    added.entries.push_back(WrittenEntry(text, a.key->size(), 1));
    added.keys.Add(0, added.KeyNamer());
    doc.sections.push_back(std::move(added));
    doc.index.Add(static_cast<uint32_t>(doc.sections.size() - 1), doc.SectionNamer());
    hint.Forget();
    return true;
}

// Whether Apply would change a line of the document (Apply answers true exactly then).
bool WriteChanges(const Document& doc, const WriteArgs& a, SectionHint& hint) {
    const long index = hint.Find(doc, a.section);
    const Section* s = index < 0 ? nullptr : &doc.sections[static_cast<size_t>(index)];
    if (!a.key) return s != nullptr;
    const Entry* e = s ? s->Find(*a.key) : nullptr;
    if (!a.value) return e != nullptr;
    if (!e) return true;
    const std::string_view text = s->lines[e->line].text;
    const std::string_view key = s->KeyOf(*e);
    return !(text.size() == key.size() + 1 + a.value->size() && text.compare(0, key.size(), key) == 0 &&
             text[key.size()] == '=' && text.compare(key.size() + 1, std::string::npos, *a.value) == 0);
}

// Reads the file once, applies the writes in order and replaces the file once when anything
// changed. The file as read is copied for editing only at the first write that changes it: a
// save mostly writes what the file holds already.
bool ApplyAll(std::string_view file, const std::vector<WriteArgs>& writes) {
    if (file.empty()) return false;
    const std::string path = vb::NativePath(file);
    std::lock_guard<std::mutex> lock(writeMutex);
    LoadStatus status;
    auto loaded = Load(path, status);
    if (status == LoadStatus::Error) return false;
    const Document none;
    const Document& read = loaded ? *loaded : none;
    size_t first = 0;
    SectionHint unchanged;
    while (first < writes.size() && !WriteChanges(read, writes[first], unchanged)) ++first;
    if (first == writes.size()) return true;
    Document doc = loaded ? loaded->CopyForEdit() : Document{};
    // The lines the writes may add, at most: "key=value" each, "[section]" for a new section.
    size_t texts = 0;
    for (size_t i = first; i < writes.size(); ++i)
        texts += writes[i].section.size() + 2 + (writes[i].key ? writes[i].key->size() + 1 : 0) +
                 (writes[i].value ? writes[i].value->size() : 0);
    doc.added.Reserve(texts);
    SectionHint hint;
    for (size_t i = first; i < writes.size();) {
        // A run of writes to one section (a batch keeps its name once for them): once its first
        // write has found or made the section, room for the keys the others may add is made at
        // once. A save adds hundreds of keys to a section the file lacks, and each growth of
        // its lines, entries and index was a copy of them.
        size_t end = i + 1;
        while (end < writes.size() && writes[end].section.data() == writes[i].section.data() &&
               writes[end].section.size() == writes[i].section.size())
            ++end;
        Apply(doc, writes[i], hint);
        if (end - i > 1 && writes[i].key) {
            const long s = hint.Find(doc, writes[i].section);
            if (s >= 0) doc.sections[static_cast<size_t>(s)].Reserve(end - i - 1);
        }
        for (++i; i < end; ++i) Apply(doc, writes[i], hint);
    }
    Forget(path);
    return WriteFileAtomically(path, Serialize(doc));
}

} // namespace

// ---- open batches ---------------------------------------------------------------------------

struct ProfileBatchAccess {
    static std::vector<WriteArgs>& Writes(ProfileBatch& b) { return b.writes_; }
    // Queues a write, its texts kept in the batch's store. `sameGiven`: its section was given
    // as the last queued write's was.
    static void Queue(ProfileBatch& b, const WriteArgs& w, bool joined, bool sameGiven = false) {
        // Consecutive writes mostly name the same section: its text is kept once.
        WriteArgs kept{{}, {}, {}, joined, {}};
        if (sameGiven) {
            kept.section = b.writes_.back().section;
            kept.given = b.writes_.back().given;
        } else {
            const bool sameSection = !b.writes_.empty() && b.writes_.back().section == w.section;
            kept.section = sameSection ? b.writes_.back().section : b.texts_->Keep(w.section);
            kept.given = b.texts_->Keep(w.given);
        }
        if (w.key) kept.key = b.texts_->Keep(*w.key);
        if (w.value) kept.value = b.texts_->Keep(*w.value);
        b.writes_.push_back(kept);
    }
    static std::shared_ptr<const Document> View(ProfileBatch& b);
};

namespace {

struct OpenBatch {
    ProfileBatch* batch;
    std::thread::id owner;
};
std::mutex openBatchesMutex;
std::unordered_map<std::string, OpenBatch> openBatches; // by native path

// The batch open on the file for the calling thread, if any.
ProfileBatch* OpenBatchFor(const std::string& path) {
    if (path.empty()) return nullptr;
    std::lock_guard<std::mutex> lock(openBatchesMutex);
    if (openBatches.empty()) return nullptr;
    auto it = openBatches.find(path);
    return it != openBatches.end() && it->second.owner == std::this_thread::get_id() ? it->second.batch : nullptr;
}

std::shared_ptr<const Document> LoadForRead(std::string_view file) {
    const std::string path = file.empty() ? std::string() : vb::NativePath(file);
    if (ProfileBatch* b = OpenBatchFor(path)) return ProfileBatchAccess::View(*b);
    LoadStatus status;
    return Load(path, status);
}

} // namespace

std::shared_ptr<const Document> ProfileBatchAccess::View(ProfileBatch& b) {
    LoadStatus status;
    auto base = Load(b.path_, status);
    if (b.writes_.empty()) return base;
    // Only the queue's new writes are applied, unless the file changed or a reader still holds
    // the view (a reader answers as at its making).
    if (!b.view_ || b.viewBase_ != base || b.view_.use_count() > 1 || b.viewApplied_ > b.writes_.size()) {
        b.view_ = std::make_shared<Document>(base ? base->CopyForEdit() : Document{});
        b.viewBase_ = base;
        b.viewApplied_ = 0;
    }
    SectionHint hint;
    for (; b.viewApplied_ < b.writes_.size(); ++b.viewApplied_) Apply(*b.view_, b.writes_[b.viewApplied_], hint);
    return b.view_;
}

std::string ProfileValueAsRead(std::string_view value) {
    for (;;) {
        const std::string_view read = Unquote(TrimBlanks(value));
        if (read.size() == value.size()) return std::string(read);
        value = read;
    }
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view file) {
    if (file.empty()) return false;
    auto args = CheckWrite(section, key, value);
    if (!args) return false;
    if (ProfileBatch* b = OpenBatchFor(vb::NativePath(file))) {
        ProfileBatchAccess::Queue(*b, *args, true);
        return true;
    }
    return ApplyAll(file, {*args});
}

namespace {

// A finished batch's room (its list of writes and its text blocks), kept for the thread's next
// batch: a save queues thousands of writes, and a fresh queue grown write by write was over a
// third of the network tool's settings save.
struct SpareBatchRoom {
    std::vector<WriteArgs> writes; // empty
    std::unique_ptr<ProfileTextStore> texts; // cleared
    ~SpareBatchRoom();
};
// Trivial, so it can be read until the thread ends, after the room itself is gone (a batch
// kept in a static lives longer than the main thread's thread-local objects).
thread_local bool spareBatchRoomGone = false;
thread_local SpareBatchRoom spareBatchRoom;
SpareBatchRoom::~SpareBatchRoom() { spareBatchRoomGone = true; }

} // namespace

ProfileBatch::ProfileBatch(std::string file) : file_(std::move(file)) {
    if (!spareBatchRoomGone) {
        writes_.swap(spareBatchRoom.writes);
        texts_ = std::move(spareBatchRoom.texts);
    }
    if (!texts_) texts_ = std::make_unique<ProfileTextStore>();
    if (!file_.empty()) path_ = vb::NativePath(file_);
    Open();
}

ProfileBatch::~ProfileBatch() {
    Close();
    // Other code's writes were reported done: they reach the file even when the batch's own do not.
    std::vector<WriteArgs> joined;
    for (const WriteArgs& w : writes_)
        if (w.joined) joined.push_back(w);
    if (!joined.empty()) ApplyAll(file_, joined);
    if (spareBatchRoomGone) return;
    writes_.clear();
    texts_->Clear();
    if (writes_.capacity() > spareBatchRoom.writes.capacity()) spareBatchRoom.writes.swap(writes_);
    if (!spareBatchRoom.texts) spareBatchRoom.texts = std::move(texts_);
}

void ProfileBatch::Open() {
    if (open_ || path_.empty()) return;
    std::lock_guard<std::mutex> lock(openBatchesMutex);
    open_ = openBatches.emplace(path_, OpenBatch{this, std::this_thread::get_id()}).second;
}

void ProfileBatch::Close() {
    view_.reset();
    viewBase_.reset();
    viewApplied_ = 0;
    if (!open_) return;
    std::lock_guard<std::mutex> lock(openBatchesMutex);
    openBatches.erase(path_);
    open_ = false;
}

bool ProfileBatch::Write(std::string_view section, std::optional<std::string_view> key,
                         std::optional<std::string_view> value) {
    // A save writes its keys section by section: a section given as the last queued write's
    // was (the same text) passed the checks then.
    const bool sameGiven = !section.empty() && !writes_.empty() && writes_.back().given == section;
    auto args = sameGiven ? CheckKeyAndValue(writes_.back().section, key, value) : CheckWrite(section, key, value);
    if (!args) return false;
    Open();
    ProfileBatchAccess::Queue(*this, *args, false, sameGiven);
    return true;
}

bool ProfileBatch::Commit() {
    Close();
    std::vector<WriteArgs> writes;
    writes.swap(writes_);
    bool ok = true;
    // Inside another batch on the file, the writes join its queue and its Commit writes them.
    if (ProfileBatch* outer = OpenBatchFor(path_)) {
        for (const WriteArgs& w : writes) ProfileBatchAccess::Queue(*outer, w, true);
    } else {
        ok = ApplyAll(file_, writes);
    }
    // The queue's texts are done with; the store and the list keep their room for the next
    // writes.
    texts_->Clear();
    writes.clear();
    if (writes_.empty()) writes_.swap(writes);
    return ok;
}

void ClearProfileCache() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    cache.clear();
}

size_t ProfileParseCount() { return parseCount.load(); }

} // namespace win
