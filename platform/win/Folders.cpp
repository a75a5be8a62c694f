/*
 * Works out the suite's folders from overrides, XDG variables and the password database, and looks
 * up environment variables. Paths stay native UTF-8 inside the helpers and are converted to
 * Windows-1252 on the way out. The data, config and documents lookups just compute a path, while
 * the temp and runtime ones also create folders and, unless overridden, check that they are
 * private. Folders used in place of a refused path are remembered in a mutex-guarded map, so
 * repeated calls agree.
 */
#include "platform/win/Folders.h"

#include "platform/vb/Cp1252.h"
#include "platform/vb/Paths.h"
#include "platform/vb/VbError.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace win {
namespace {

// Native (UTF-8) value of a variable, only when set and non-empty.
std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

// XDG variables count only when absolute.
std::optional<std::string> AbsoluteEnv(const char* name) {
    auto v = Env(name);
    if (!v || v->front() != '/') return std::nullopt;
    return v;
}

std::string StripTrailingSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string NativeHome() {
    if (auto home = AbsoluteEnv("HOME")) return StripTrailingSlashes(*home);
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // pw_dir points into buf, so the path is copied into the result before buf goes away.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return StripTrailingSlashes(found->pw_dir);
    return "/";
}

std::string Join(const std::string& folder, std::string_view name) {
    return (folder == "/" ? std::string() : folder) + "/" + std::string(name);
}

std::string NativeConfigHome() {
    if (auto c = AbsoluteEnv("XDG_CONFIG_HOME")) return StripTrailingSlashes(*c);
    return Join(NativeHome(), ".config");
}

std::string ToVb(const std::string& native) { return vb::VbPath(StripTrailingSlashes(native)); }

// Walks the path from the top: for "/a/b" it makes "/a" with 0777 and then "/a/b" with leafMode,
// both reduced by the umask. A folder that exists already keeps its mode.
bool MakeFolders(const std::string& native, mode_t leafMode) {
    if (native.empty()) return false;
    struct stat st{};
    if (stat(native.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t pos = 0;
    for (;;) {
        pos = native.find('/', pos + 1);
        const bool leaf = pos == std::string::npos;
        const std::string part = leaf ? native : native.substr(0, pos);
        // A doubled slash yields a part ending in '/', which is skipped: "/a//b" makes "/a" and
        // then "/a//b". EEXIST is accepted because upper folders may be there already.
        if (!part.empty() && part.back() != '/' && mkdir(part.c_str(), leaf ? leafMode : 0777) != 0 &&
            errno != EEXIST)
            return false;
        if (leaf) break;
    }
    // EEXIST also comes from a plain file of that name, so the result is confirmed here.
    return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A real folder (no link), ours, that nobody else may enter.
bool IsPrivateFolder(const std::string& path) {
    struct stat st{};
    // lstat does not follow links, so a link to a folder fails S_ISDIR. The 07777 mask includes
    // setuid, setgid and sticky: mode 02700 is refused too.
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 07777) == 0700;
}

std::mutex fallbackMutex;
std::map<std::string, std::string> fallbacks; // refused path -> mkdtemp folder used instead

// `base`/`name` created 0700, or a fresh mkdtemp folder in `base` when that path is not
// safe. Nothing when `base` cannot hold folders.
std::optional<std::string> PrivateFolderIn(const std::string& base, const std::string& name) {
    const std::string path = Join(base, name);
    if (mkdir(path.c_str(), 0700) == 0) {
        // The umask may have taken owner bits away, or a setgid parent added its bit; chmod sets
        // exactly the 0700 that IsPrivateFolder requires.
        if (chmod(path.c_str(), 0700) == 0 && IsPrivateFolder(path)) return path;
    } else if (errno != EEXIST) {
        return std::nullopt;
    } else if (IsPrivateFolder(path)) {
        return path;
    }
    // Held from lookup to creation, so threads refused the same path end up with one shared
    // folder.
    std::lock_guard<std::mutex> lock(fallbackMutex);
    auto it = fallbacks.find(path);
    if (it != fallbacks.end() && IsPrivateFolder(it->second)) return it->second;
    // mkdtemp replaces the six X's in place and creates the folder with mode 0700.
    std::string tmpl = path + "-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr || !IsPrivateFolder(tmpl)) return std::nullopt;
    fallbacks[path] = tmpl;
    return tmpl;
}

// An overriding folder, created when missing; "" when the variable is unset.
std::string Override(const char* variable, const char* caller) {
    auto v = Env(variable);
    if (!v) return {};
    std::string p = StripTrailingSlashes(*v);
    if (!MakeFolders(p, 0700))
        vb::Raise(vb::ErrPathFileAccess, caller, "Cannot create the folder " + vb::VbPath(p));
    return p;
}

std::optional<std::string> RuntimeCandidate() {
    auto runtime = AbsoluteEnv("XDG_RUNTIME_DIR");
    if (!runtime) return std::nullopt;
    return PrivateFolderIn(StripTrailingSlashes(*runtime), std::string(kSuiteFolderName));
}

std::string NativeTemp() {
    std::string p = Override("KORVANDALE_TEMP_DIR", "TempFolder");
    if (!p.empty()) return p;
    if (auto r = RuntimeCandidate()) return *r;
    const std::string base = StripTrailingSlashes(AbsoluteEnv("TMPDIR").value_or("/tmp"));
    // The user id keeps users who share /tmp from colliding on one name.
    const std::string name = std::string(kSuiteFolderName) + "-" + std::to_string(geteuid());
    if (auto t = PrivateFolderIn(base, name)) return *t;
    vb::Raise(vb::ErrPathFileAccess, "TempFolder", "No private temporary folder can be made in " + vb::VbPath(base));
}

// The value of `key` in a user-dirs.dirs file: KEY="$HOME/..." or KEY="/abs/path".
std::optional<std::string> UserDir(const std::string& file, std::string_view key) {
    std::ifstream in(file);
    std::string line;
    std::optional<std::string> found;
    while (std::getline(in, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') continue;
        std::string_view rest(line);
        rest.remove_prefix(i);
        // The '=' must follow directly, so a longer name that merely starts with the key does not
        // match.
        if (rest.substr(0, key.size()) != key || rest.substr(key.size(), 1) != "=") continue;
        rest.remove_prefix(key.size() + 1);
        std::string value;
        if (!rest.empty() && rest.front() == '"') {
            for (size_t k = 1; k < rest.size() && rest[k] != '"'; ++k) {
                // A backslash keeps the next character as it is, so an escaped quote does not end
                // the value.
                if (rest[k] == '\\' && k + 1 < rest.size()) ++k;
                value += rest[k];
            }
        } else {
            value = std::string(rest.substr(0, rest.find_first_of(" \t\r")));
        }
        // $HOME counts only as a whole component: "$HOME/Docs" expands, while "$HOMEX/Docs"
        // matches neither branch and leaves an earlier find in place.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
            found = NativeHome() + value.substr(5);
        else if (!value.empty() && value.front() == '/')
            found = value;
        // The last valid line wins, as a shell sourcing the file would have it.
    }
    if (found) *found = StripTrailingSlashes(*found);
    return found;
}

} // namespace

std::string Environ(std::string_view name) {
    // A NUL would cut the name short in getenv and find a different variable; '=' cannot occur in
    // a name.
    if (name.empty() || name.find('=') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return {};
    const std::string native = vb::Cp1252ToUtf8(name);
    if (const char* v = std::getenv(native.c_str())) return vb::Utf8ToCp1252(v);
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        // The length check comes first so that the index lies within the entry. For "Path" the
        // entry "PATH=/bin" passes, as its byte 4 is '='.
        if (entry.size() <= native.size() || entry[native.size()] != '=') continue;
        bool same = true;
        for (size_t i = 0; i < native.size() && same; ++i) {
            // Only ASCII letters fold; other UTF-8 bytes must match exactly.
            auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
            same = lower(entry[i]) == lower(native[i]);
        }
        if (same) return vb::Utf8ToCp1252(entry.substr(native.size() + 1));
    }
    return {};
}

std::string HomeFolder() { return ToVb(NativeHome()); }

std::string DataFolder() {
    if (auto o = Env("KORVANDALE_DATA_DIR")) return ToVb(*o);
    if (auto d = AbsoluteEnv("XDG_DATA_HOME")) return ToVb(Join(StripTrailingSlashes(*d), kSuiteFolderName));
    return ToVb(Join(Join(NativeHome(), ".local/share"), kSuiteFolderName));
}

std::string ProgramDataFolder() { return DataFolder(); }

std::string ConfigFolder() {
    if (auto o = Env("KORVANDALE_CONFIG_DIR")) return ToVb(*o);
    return ToVb(Join(NativeConfigHome(), kSuiteFolderName));
}

std::string DocumentsFolder() {
    if (auto o = Env("KORVANDALE_DOCUMENTS_DIR")) return ToVb(*o);
    if (auto d = UserDir(Join(NativeConfigHome(), "user-dirs.dirs"), "XDG_DOCUMENTS_DIR")) return ToVb(*d);
    return ToVb(Join(NativeHome(), "Documents"));
}

std::string TempFolder() { return ToVb(NativeTemp()); }

std::string RuntimeFolder() {
    std::string p = Override("KORVANDALE_RUNTIME_DIR", "RuntimeFolder");
    if (!p.empty()) return ToVb(p);
    if (auto r = RuntimeCandidate()) return ToVb(*r);
    return TempFolder();
}

bool EnsureFolder(std::string_view vbPath) {
    // A NUL would end the path early in the C calls, and a shorter path would be created.
    if (vbPath.find('\0') != std::string_view::npos) return false;
    return MakeFolders(StripTrailingSlashes(vb::NativePath(vbPath)), 0777);
}

} // namespace win
