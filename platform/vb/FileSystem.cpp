#include "platform/vb/FileSystem.h"
#include "platform/vb/Strings.h"

#include "platform/vb/Cp1252.h"
#include "platform/vb/Files.h"
#include "platform/vb/Paths.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace vb {

namespace stdfs = std::filesystem;

namespace {

bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

bool Exists(const std::string& native) {
    struct stat st;
    return ::lstat(native.c_str(), &st) == 0;
}

bool StatFollow(const std::string& native, struct stat& st) { return ::stat(native.c_str(), &st) == 0; }

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Splits a native path into folder ("" for the current one) and last component.
void SplitPath(const std::string& native, std::string& folder, std::string& name) {
    std::size_t slash = native.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = native;
    } else {
        folder = native.substr(0, slash == 0 ? 1 : slash);
        name = native.substr(slash + 1);
    }
}

// The names of a folder (without "." and ".."), in byte order; empty when unreadable.
// Calls `take(name)` for every entry of `folder` but "." and "..", in the order the file system
// gives them. The entries are read in blocks into a buffer on the stack: a folder looked into
// for one name (a file asked for in another letter case, or missing) costs no allocation.
template <class Take>
void ForEachEntry(const std::string& folder, Take&& take) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    alignas(8) char block[8192];
    for (;;) {
        const ssize_t got = ::getdents64(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const dirent64*>(block + at);
            at += e->d_reclen;
            const std::string_view n(e->d_name);
            if (n != "." && n != "..") take(n);
        }
    }
    ::close(fd);
}

std::vector<std::string> ReadFolder(const std::string& folder) {
    std::vector<std::string> names;
    ForEachEntry(folder, [&](std::string_view n) { names.emplace_back(n); });
    std::sort(names.begin(), names.end());
    return names;
}

// Whether the name on disk `n` (UTF-8) folds to `key` (Windows-1252, upper case). A name of
// ASCII characters alone is its own Windows-1252 form and folds letter by letter, without
// building either string: a folder looked into for a new file is read through in full.
bool FoldsTo(std::string_view n, const std::string& key) {
    bool ascii = true;
    for (const char c : n) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) return UCase(VbPath(n)) == key;
    if (n.size() != key.size()) return false;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const char c = n[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c) != key[i]) return false;
    }
    return true;
}

// An existing entry of `folder` named `name` in any letter case ("" when none); of several,
// the first in byte order.
std::string FindEntry(const std::string& folder, const std::string& name) {
    const std::string key = UCase(VbPath(name));
    std::string found;
    bool any = false;
    ForEachEntry(folder, [&](std::string_view n) {
        if (any && n >= found) return;
        if (!FoldsTo(n, key)) return;
        found = n;
        any = true;
    });
    return found;
}

bool IsFolder(const std::string& native) {
    struct stat st;
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct Entry {
    std::string native;  // name on disk
    std::string vb;      // Windows-1252 name
    std::string key;     // folded, for sorting
    bool directory;
};

// Entries of `folder` matching the name pattern with the attribute filter of Dir.
std::vector<Entry> Matches(const std::string& folder, const std::string& namePattern, int attributes) {
    std::vector<Entry> out;
    bool wild = HasWildcards(namePattern);
    std::vector<std::string> candidates;
    if (wild) {
        candidates = ReadFolder(folder);
    } else {
        std::string exact = Exists(Join(folder, NativePath(namePattern))) ? NativePath(namePattern)
                                                                        : FindEntry(folder, NativePath(namePattern));
        if (!exact.empty()) candidates.push_back(exact);
    }
    for (std::string& n : candidates) {
        std::string vbName = VbPath(n);
        if (wild && !MatchFilePattern(vbName, namePattern)) continue;
        struct stat st;
        bool isDir = StatFollow(Join(folder, n), st) && S_ISDIR(st.st_mode);
        if (isDir && !(attributes & vbDirectory)) continue;
        if (wild && n[0] == '.' && !(attributes & vbHidden)) continue;
        out.push_back(Entry{n, vbName, UCase(vbName), isDir});
    }
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.native < b.native;
    });
    return out;
}

struct DirState {
    std::mutex mutex;
    std::vector<std::string> names;
    std::size_t next = 0;
    bool active = false;
};

DirState& TheDir() {
    static DirState state;
    return state;
}

[[noreturn]] void RaiseErrno(int err, int missing, const std::string& native) {
    Raise(fs_detail::ErrorNumber(err, missing, native));
}

// Splits a Dir/Kill pattern into its resolved folder and its name pattern (Windows-1252).
void SplitPattern(std::string_view pattern, std::string& folder, std::string& namePattern) {
    std::string native = NativePath(pattern);
    std::string nativeName;
    SplitPath(native, folder, nativeName);
    if (!folder.empty()) folder = ResolveCaseInsensitive(folder);
    namePattern = VbPath(nativeName);
    if (namePattern.empty()) namePattern.push_back('*');  // a bare folder lists all of it
}

} // namespace

bool MatchFilePattern(std::string_view name, std::string_view pattern) {
    // "x.*" also matches "x" (no extension), as on Windows.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        MatchFilePattern(name, pattern.substr(0, pattern.size() - 2)))
        return true;
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || UpperChar(pattern[p]) == UpperChar(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string ResolveCaseInsensitive(const std::string& native) {
    if (native.empty() || Exists(native)) return native;
    // Mostly a new file in a folder that exists as named: only its own name is looked up,
    // rather than every folder above it tried one by one.
    if (native.back() != '/') {
        std::string folder, name;
        SplitPath(native, folder, name);
        if (!folder.empty() && name != "." && name != ".." && IsFolder(folder)) {
            const std::string found = FindEntry(folder, name);
            return found.empty() ? native : Join(folder, found);
        }
    }
    bool absolute = native[0] == '/';
    bool trailing = native.back() == '/';
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < native.size()) {
        std::size_t j = native.find('/', i);
        if (j == std::string::npos) j = native.size();
        if (j > i) parts.push_back(native.substr(i, j - i));
        i = j + 1;
    }
    std::string cur = absolute ? "/" : "";
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        std::string next = Join(cur, part);
        if (part == "." || part == ".." || Exists(next)) {
            cur = next;
            continue;
        }
        std::string found = FindEntry(cur, part);
        if (found.empty()) {
            // Nothing further can exist: keep the rest as given.
            for (; k < parts.size(); ++k) cur = Join(cur, parts[k]);
            break;
        }
        cur = Join(cur, found);
    }
    if (trailing && !cur.empty() && cur.back() != '/') cur += '/';
    return cur;
}

std::string ExistingPath(std::string_view vbPath) { return ResolveCaseInsensitive(NativePath(vbPath)); }

namespace fs_detail {
int ErrorNumber(int err, int missing, const std::string& native) {
    switch (err) {
    case ENOENT: {
        std::string folder, name;
        SplitPath(native, folder, name);
        struct stat st;
        if (folder.empty() || (StatFollow(folder, st) && S_ISDIR(st.st_mode))) return missing;
        return ErrPathNotFound;
    }
    case ENOTDIR: return ErrPathNotFound;
    case EEXIST: return ErrFileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrDiskFull;  // the medium takes no more of this file
    case EMFILE:
    case ENFILE: return ErrTooManyFiles;
    case ENAMETOOLONG: return ErrBadFileNameOrNumber;
    case EXDEV: return 74;  // rename across disks
    case EIO: return ErrDeviceIO;
    default: return ErrPathFileAccess;  // EACCES, EPERM, EISDIR, EROFS, EBUSY …
    }
}
} // namespace fs_detail

std::string Dir(std::string_view pattern, int attributes) {
    std::string folder, namePattern;
    SplitPattern(pattern, folder, namePattern);
    std::vector<Entry> found = Matches(folder, namePattern, attributes);
    DirState& st = TheDir();
    std::lock_guard lock(st.mutex);
    st.names.clear();
    for (Entry& e : found) st.names.push_back(std::move(e.vb));
    st.next = 0;
    st.active = true;
    if (st.names.empty()) {
        st.active = false;
        return {};
    }
    return st.names[st.next++];
}

std::string Dir() {
    DirState& st = TheDir();
    std::lock_guard lock(st.mutex);
    if (!st.active) Raise(ErrInvalidCall);
    if (st.next >= st.names.size()) {
        st.active = false;
        st.names.clear();
        return {};
    }
    return st.names[st.next++];
}

void Kill(std::string_view pattern) {
    std::string folder, namePattern;
    SplitPattern(pattern, folder, namePattern);
    std::vector<Entry> found = Matches(folder, namePattern, vbNormal);
    if (found.empty()) Raise(ErrFileNotFound);
    for (const Entry& e : found) {
        std::string path = Join(folder, e.native);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) RaiseErrno(errno, ErrFileNotFound, path);
        // Read-only and open files cannot be deleted on the system the data comes from.
        if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) Raise(ErrPathFileAccess);
        if (files_detail::IsOpenNative(path)) Raise(ErrPathFileAccess);
        if (::unlink(path.c_str()) != 0) RaiseErrno(errno, ErrFileNotFound, path);
    }
}

void FileCopy(std::string_view source, std::string_view destination) {
    std::string from = ExistingPath(source);
    std::string to = ExistingPath(destination);
    struct stat st;
    if (!StatFollow(from, st) || S_ISDIR(st.st_mode)) Raise(ErrFileNotFound);
    struct stat dst;
    if (StatFollow(to, dst)) {
        if (S_ISDIR(dst.st_mode)) Raise(ErrPathFileAccess);
        if (dst.st_dev == st.st_dev && dst.st_ino == st.st_ino) Raise(ErrPermissionDenied);
    }
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) RaiseErrno(errno, ErrFileNotFound, from);
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        int err = errno;
        ::close(in);
        RaiseErrno(err, ErrPathNotFound, to);
    }
    std::vector<char> buffer(1 << 16);
    int err = 0;
    for (;;) {
        ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            done += put;
        }
        if (err) break;
    }
    // The copy keeps the source's modification time, as on the system the data comes from.
    timespec times[2] = {st.st_atim, st.st_mtim};
    if (!err) ::futimens(out, times);
    ::close(in);
    if (::close(out) != 0 && !err) err = errno;
    if (err) RaiseErrno(err, ErrPathNotFound, to);
}

void Name(std::string_view oldPath, std::string_view newPath) {
    std::string from = ExistingPath(oldPath);
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) Raise(ErrFileNotFound);
    if (files_detail::IsOpenNative(from)) Raise(ErrPathFileAccess);
    std::string askedFolder, askedName;
    SplitPath(NativePath(newPath), askedFolder, askedName);
    std::string folder = askedFolder.empty() ? askedFolder : ResolveCaseInsensitive(askedFolder);
    std::string to = Join(folder, askedName);
    // A target in any letter case exists; only the same file (a change of case) may be renamed.
    std::string existing = Exists(to) ? askedName : FindEntry(folder, askedName);
    struct stat dst;
    if (!existing.empty() && ::lstat(Join(folder, existing).c_str(), &dst) == 0 &&
        !(dst.st_dev == st.st_dev && dst.st_ino == st.st_ino))
        Raise(ErrFileAlreadyExists);
    if (::rename(from.c_str(), to.c_str()) != 0) RaiseErrno(errno, ErrPathNotFound, to);
}

void MkDir(std::string_view path) {
    std::string native = ExistingPath(path);
    if (Exists(native)) Raise(ErrPathFileAccess);
    if (::mkdir(native.c_str(), 0777) != 0) RaiseErrno(errno, ErrPathNotFound, native);
}

void RmDir(std::string_view path) {
    std::string native = ExistingPath(path);
    struct stat st;
    if (::lstat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) Raise(ErrPathNotFound);
    if (::rmdir(native.c_str()) != 0) {
        int err = errno;
        if (err == ENOTEMPTY || err == EEXIST) Raise(ErrPathFileAccess);
        RaiseErrno(err, ErrPathNotFound, native);
    }
}

int64_t FileLen(std::string_view path) {
    std::string native = ExistingPath(path);
    struct stat st;
    if (!StatFollow(native, st)) Raise(ErrFileNotFound);
    return S_ISDIR(st.st_mode) ? 0 : static_cast<int64_t>(st.st_size);
}

int GetAttr(std::string_view path) {
    std::string native = ExistingPath(path);
    struct stat st;
    if (!StatFollow(native, st)) Raise(ErrFileNotFound);
    int attr = vbNormal;
    if (S_ISDIR(st.st_mode)) attr |= vbDirectory;
    if (!(st.st_mode & S_IWUSR)) attr |= vbReadOnly;
    std::string folder, name;
    SplitPath(native, folder, name);
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= vbHidden;
    return attr;
}

void SetAttr(std::string_view path, int attributes) {
    std::string native = ExistingPath(path);
    struct stat st;
    if (!StatFollow(native, st)) Raise(ErrFileNotFound);
    mode_t mode = st.st_mode & 07777;
    if (attributes & vbReadOnly) mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else mode |= S_IWUSR;
    if (::chmod(native.c_str(), mode) != 0) RaiseErrno(errno, ErrFileNotFound, native);
}

std::time_t FileDateTime(std::string_view path) {
    std::string native = ExistingPath(path);
    struct stat st;
    if (!StatFollow(native, st)) Raise(ErrFileNotFound);
    return st.st_mtime;
}

std::string CurDir() {
    std::error_code ec;
    stdfs::path p = stdfs::current_path(ec);
    if (ec) Raise(ErrPathNotFound);
    return VbPath(p.string());
}

void ChDir(std::string_view path) {
    std::string native = ExistingPath(path);
    struct stat st;
    if (!StatFollow(native, st) || !S_ISDIR(st.st_mode)) Raise(ErrPathNotFound);
    if (::chdir(native.c_str()) != 0) RaiseErrno(errno, ErrPathNotFound, native);
}

} // namespace vb
