#include "platform/win/ProfileFile.h"

#include "platform/vb/Paths.h"
#include "platform/vb/Strings.h"
#include "platform/win/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace win {
namespace {

// ---- text helpers ---------------------------------------------------------------------

using vb::TrimBlanks;

// ---- the parsed file --------------------------------------------------------------------

struct Line {
    std::string text;
    std::string eol; // "\r\n", "\n" or "" (last line without a line end)
};

struct Entry {
    std::string key; // trimmed, as spelled in the file
    std::string value;
    size_t line;
};

struct Section {
    std::string name;
    size_t header; // line index of "[name]"
    size_t end;    // one past its last line
    std::vector<Entry> entries;
};

struct Document {
    std::vector<Line> lines;
    std::vector<Section> sections;
};

std::string Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::shared_ptr<Document> Parse(std::string_view bytes) {
    auto doc = std::make_shared<Document>();
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        Line line;
        if (nl == std::string_view::npos) {
            line.text = std::string(bytes.substr(pos));
            pos = bytes.size();
        } else {
            size_t end = nl;
            line.eol = "\n";
            if (end > pos && bytes[end - 1] == '\r') {
                --end;
                line.eol = "\r\n";
            }
            line.text = std::string(bytes.substr(pos, end - pos));
            pos = nl + 1;
        }
        doc->lines.push_back(std::move(line));
    }
    for (size_t i = 0; i < doc->lines.size(); ++i) {
        std::string_view t = TrimBlanks(doc->lines[i].text);
        if (!t.empty() && t.front() == '[') {
            if (!doc->sections.empty()) doc->sections.back().end = i;
            t.remove_prefix(1);
            size_t close = t.find(']');
            doc->sections.push_back({std::string(TrimBlanks(t.substr(0, close))), i, doc->lines.size(), {}});
            continue;
        }
        if (doc->sections.empty() || t.empty() || t.front() == ';') continue;
        size_t eq = t.find('=');
        if (eq == std::string_view::npos) continue;
        doc->sections.back().entries.push_back(
            {std::string(TrimBlanks(t.substr(0, eq))), Unquote(TrimBlanks(t.substr(eq + 1))), i});
    }
    return doc;
}

std::string Serialize(const std::vector<Line>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

const Section* FindSection(const Document& doc, std::string_view name) {
    for (const auto& s : doc.sections)
        if (ProfileNamesEqual(s.name, name)) return &s;
    return nullptr;
}

const Entry* FindEntry(const Section& s, std::string_view key) {
    for (const auto& e : s.entries)
        if (ProfileNamesEqual(e.key, key)) return &e;
    return nullptr;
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
    std::string bytes;
    std::shared_ptr<const Document> doc;
};

constexpr int64_t kRacyWindowNs = 2'000'000'000; // covers coarse file-system timestamps
constexpr size_t kCacheLimit = 64;

std::mutex cacheMutex;
std::unordered_map<std::string, CacheEntry> cache;
std::atomic<size_t> parseCount{0};
std::mutex writeMutex; // read-modify-write of one file at a time within the process

enum class LoadStatus { Ok, Missing, Error };

bool ReadAll(int fd, std::string& out) {
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<size_t>(n));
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
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadAll(fd, bytes);
    close(fd);
    if (!ok) return nullptr;
    std::shared_ptr<const Document> doc;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto it = cache.find(path);
        if (it != cache.end() && it->second.bytes == bytes) doc = it->second.doc;
    }
    if (!doc) {
        doc = Parse(bytes);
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
        cache[path] = {stamp, nowNs - stamp.mtimeNs >= kRacyWindowNs, std::move(bytes), doc};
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

std::vector<std::string> SectionNames(const Document* doc) {
    std::vector<std::string> names;
    if (!doc) return names;
    for (const auto& s : doc->sections) {
        bool seen = false;
        for (const auto& n : names) seen = seen || ProfileNamesEqual(n, s.name);
        if (!seen) names.push_back(s.name);
    }
    return names;
}

std::vector<std::string> KeyNames(const Document* doc, std::string_view section) {
    std::vector<std::string> names;
    const Section* s = doc ? FindSection(*doc, TrimBlanks(section)) : nullptr;
    if (!s) return names;
    for (const auto& e : s->entries) {
        bool seen = false;
        for (const auto& n : names) seen = seen || ProfileNamesEqual(n, e.key);
        if (!seen) names.push_back(e.key);
    }
    return names;
}

std::shared_ptr<const Document> LoadForRead(std::string_view file) {
    LoadStatus status;
    return Load(file.empty() ? std::string() : vb::NativePath(file), status);
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

bool ProfileNamesEqual(std::string_view a, std::string_view b) {
    return vb::EqualNoCase(a, b);
}

std::string GetPrivateProfileString(std::optional<std::string_view> section,
                                    std::optional<std::string_view> key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    std::string_view file) {
    if (bufferSize == 0) return {};
    auto doc = LoadForRead(file);
    if (!section) return JoinNames(SectionNames(doc.get()), bufferSize);
    if (!key) return JoinNames(KeyNames(doc.get(), *section), bufferSize);

    std::string result;
    const Section* s = doc ? FindSection(*doc, TrimBlanks(*section)) : nullptr;
    const Entry* e = s ? FindEntry(*s, TrimBlanks(*key)) : nullptr;
    if (e) {
        result = e->value;
    } else {
        while (!defaultValue.empty() && (defaultValue.back() == ' ' || defaultValue.back() == '\t'))
            defaultValue.remove_suffix(1);
        result = std::string(defaultValue);
    }
    if (result.size() > bufferSize - 1) result.resize(bufferSize - 1);
    return result;
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view file) {
    auto doc = LoadForRead(file);
    const Section* s = doc ? FindSection(*doc, TrimBlanks(section)) : nullptr;
    const Entry* e = s ? FindEntry(*s, TrimBlanks(key)) : nullptr;
    if (!e || e->value.empty()) return defaultValue;
    std::string_view v = e->value;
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

std::vector<std::string> GetPrivateProfileSectionNames(std::string_view file) {
    return SectionNames(LoadForRead(file).get());
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section, std::string_view file) {
    return KeyNames(LoadForRead(file).get(), section);
}

// The arguments of one write, trimmed as the file stores them.
struct WriteArgs {
    std::string section;
    std::optional<std::string> key, value;
};

namespace {

// Nullopt when the write is refused.

std::optional<WriteArgs> CheckWrite(std::string_view section, std::optional<std::string_view> key,
                                    std::optional<std::string_view> value) {
    // A line break anywhere (at the ends too) is refused before the blanks are trimmed.
    if (HasLineBreakOrNul(section)) return std::nullopt;
    section = TrimBlanks(section);
    if (section.find(']') != std::string_view::npos) return std::nullopt;
    if (key) {
        if (HasLineBreakOrNul(*key)) return std::nullopt;
        key = TrimBlanks(*key);
        if (key->find('=') != std::string_view::npos) return std::nullopt;
        if (!key->empty() && (key->front() == ';' || key->front() == '[')) return std::nullopt;
    }
    if (key && value && HasLineBreakOrNul(*value)) return std::nullopt;
    WriteArgs a{std::string(section), {}, {}};
    if (key) a.key = std::string(*key);
    if (key && value) a.value = std::string(*value);
    return a;
}

// Line edits that keep the parsed sections' line numbers true, so several writes can go to
// one document without parsing it again.
void InsertLine(Document& doc, size_t at, Line line, const Section* owner) {
    doc.lines.insert(doc.lines.begin() + static_cast<ptrdiff_t>(at), std::move(line));
    for (auto& s : doc.sections) {
        if (s.header >= at) {
            ++s.header;
            ++s.end;
            for (auto& e : s.entries) ++e.line;
        } else if (s.end > at || &s == owner) {
            ++s.end;
            for (auto& e : s.entries)
                if (e.line >= at) ++e.line;
        }
    }
}

void EraseLines(Document& doc, size_t from, size_t to) {
    const size_t n = to - from;
    doc.lines.erase(doc.lines.begin() + static_cast<ptrdiff_t>(from), doc.lines.begin() + static_cast<ptrdiff_t>(to));
    for (auto& s : doc.sections) {
        if (s.header >= to) s.header -= n;
        if (s.end >= to)
            s.end -= n;
        else if (s.end > from)
            s.end = from;
        std::erase_if(s.entries, [&](const Entry& e) { return e.line >= from && e.line < to; });
        for (auto& e : s.entries)
            if (e.line >= to) e.line -= n;
    }
}

// Applies one checked write to the document; true when a line changed.
bool Apply(Document& doc, const WriteArgs& a) {
    if (!a.key) {
        // Every section of that name goes, so the name no longer reads anywhere.
        bool changed = false;
        for (size_t i = doc.sections.size(); i-- > 0;) {
            if (!ProfileNamesEqual(doc.sections[i].name, a.section)) continue;
            const size_t from = doc.sections[i].header, to = doc.sections[i].end;
            doc.sections.erase(doc.sections.begin() + static_cast<ptrdiff_t>(i));
            EraseLines(doc, from, to);
            changed = true;
        }
        return changed;
    }
    Section* s = nullptr;
    for (auto& sec : doc.sections)
        if (ProfileNamesEqual(sec.name, a.section)) {
            s = &sec;
            break;
        }
    if (!a.value) {
        if (!s) return false;
        bool changed = false;
        for (size_t i = s->entries.size(); i-- > 0;) {
            if (!ProfileNamesEqual(s->entries[i].key, *a.key)) continue;
            const size_t line = s->entries[i].line;
            EraseLines(doc, line, line + 1);
            changed = true;
        }
        return changed;
    }
    Entry* e = nullptr;
    if (s)
        for (auto& entry : s->entries)
            if (ProfileNamesEqual(entry.key, *a.key)) {
                e = &entry;
                break;
            }
    const std::string newLine = (e ? e->key : *a.key) + "=" + *a.value;
    const std::string parsedValue = Unquote(TrimBlanks(std::string_view(*a.value)));
    if (e) {
        if (doc.lines[e->line].text == newLine) return false;
        doc.lines[e->line].text = newLine;
        e->value = parsedValue;
        return true;
    }
    if (s) {
        const size_t after = s->entries.empty() ? s->header : s->entries.back().line;
        if (doc.lines[after].eol.empty()) doc.lines[after].eol = "\r\n";
        InsertLine(doc, after + 1, Line{newLine, "\r\n"}, s);
        s->entries.push_back({*a.key, parsedValue, after + 1});
        return true;
    }
    if (!doc.lines.empty() && doc.lines.back().eol.empty()) doc.lines.back().eol = "\r\n";
    const size_t header = doc.lines.size();
    doc.lines.push_back({"[" + a.section + "]", "\r\n"});
    doc.lines.push_back({newLine, "\r\n"});
    doc.sections.push_back({a.section, header, header + 2, {{*a.key, parsedValue, header + 1}}});
    return true;
}

// Reads the file once, applies the writes in order and replaces the file once when anything
// changed.
bool ApplyAll(std::string_view file, const std::vector<WriteArgs>& writes) {
    if (file.empty()) return false;
    const std::string path = vb::NativePath(file);
    std::lock_guard<std::mutex> lock(writeMutex);
    LoadStatus status;
    auto loaded = Load(path, status);
    if (status == LoadStatus::Error) return false;
    Document doc = loaded ? *loaded : Document{};
    bool changed = false;
    for (const WriteArgs& w : writes) changed = Apply(doc, w) || changed;
    if (!changed) return true;
    Forget(path);
    return WriteFileAtomically(path, Serialize(doc.lines));
}

} // namespace

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view file) {
    if (file.empty()) return false;
    auto args = CheckWrite(section, key, value);
    if (!args) return false;
    return ApplyAll(file, {*args});
}

ProfileBatch::ProfileBatch(std::string file) : file_(std::move(file)) {}
ProfileBatch::~ProfileBatch() = default;

bool ProfileBatch::Write(std::string_view section, std::optional<std::string_view> key,
                         std::optional<std::string_view> value) {
    auto args = CheckWrite(section, key, value);
    if (!args) return false;
    writes_.push_back(std::move(*args));
    return true;
}

bool ProfileBatch::Commit() {
    const bool ok = ApplyAll(file_, writes_);
    writes_.clear();
    return ok;
}

void ClearProfileCache() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    cache.clear();
}

size_t ProfileParseCount() { return parseCount.load(); }

} // namespace win
