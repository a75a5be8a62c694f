#pragma once
// The language's file functions over the Linux file system. Every path argument is a
// Windows-1252 string that may use backslashes; names coming back are Windows-1252.
//
// Paths written on Windows differ in letter case from the real files: when a path does not
// exist exactly, each component is looked up without regard to case (Windows-1252 letter
// rules), so "C:\Shows\FOO.QDB"-style names keep working. Only missing paths pay for it.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace vb {

// Attribute bits of Dir, GetAttr and SetAttr.
enum FileAttribute : int {
    vbNormal = 0,
    vbReadOnly = 1,   // no write permission for the owner
    vbHidden = 2,     // name starts with '.'
    vbSystem = 4,     // never reported
    vbVolume = 8,     // ignored
    vbDirectory = 16,
    vbArchive = 32,   // never reported
};

// Dir(pattern, attributes): the first name matching the pattern's last component ('*' any
// run, '?' one character, "x.*" also matches "x"; without regard to case), "" when none.
// Names come in case-insensitive sorted order; "." and ".." are never listed. Folders are
// listed only with vbDirectory (which lists files too), names starting with '.' only with
// vbHidden unless named exactly. A pattern ending in a separator lists the whole folder.
std::string Dir(std::string_view pattern, int attributes = vbNormal);
// The next name of the last listing, "" at its end; error 5 when no listing is running.
std::string Dir();

void Kill(std::string_view pattern);  // files only; error 53 when nothing matches, 75 read-only or open
void FileCopy(std::string_view source, std::string_view destination);  // 53 missing source
void Name(std::string_view oldPath, std::string_view newPath);         // 53 missing, 58 target exists
void MkDir(std::string_view path);    // 75 exists, 76 parent missing
void RmDir(std::string_view path);    // 75 not empty, 76 missing
int64_t FileLen(std::string_view path);   // 53 missing; a folder has length 0
int GetAttr(std::string_view path);       // FileAttribute bits; 53 missing
void SetAttr(std::string_view path, int attributes);  // only vbReadOnly has an effect
std::time_t FileDateTime(std::string_view path);      // last modification; 53 missing
std::string CurDir();
void ChDir(std::string_view path);  // 76 missing

// A native path (UTF-8, '/') with each component that does not exist exactly replaced by
// an existing entry of the same name in another letter case (the first in byte order when
// several fit). Components after the first one that cannot be found stay as given.
std::string ResolveCaseInsensitive(const std::string& nativePath);
// NativePath followed by ResolveCaseInsensitive: the path to hand to Linux.
std::string ExistingPath(std::string_view vbPath);

// Dir's wildcard match of one name (both Windows-1252), without regard to case.
bool MatchFilePattern(std::string_view name, std::string_view pattern);

namespace fs_detail {
// The language's error number for a failed system call (errno). `missing` is raised for
// ENOENT when the parent folder exists, 76 when it does not.
int ErrorNumber(int err, int missing, const std::string& nativePath);
} // namespace fs_detail

} // namespace vb
