#pragma once
// Private-profile settings files ("INI" files): sections in square brackets, one
// "key=value" per line, Windows-1252 bytes with CR LF line ends. The rules follow the
// Windows private-profile functions so ported code behaves as it did there:
//
//  Reading
//  - A missing file, section or key gives the default (trailing blanks of the default are
//    dropped, as Windows does). An unreadable file reads as missing.
//  - Section and key names match case-insensitively with Windows-1252 case folding
//    (A-Z, À-Þ except ×, Š Œ Ž Ÿ); ß has no capital and matches only itself.
//  - Blanks and tabs around names and values are ignored; a value enclosed in matching
//    double or single quotes loses them.
//  - The result is cut to bufferSize - 1 characters; its size() is the count the Windows
//    function returns.
//  - Lines starting with ';' are comments; lines inside a section without '=' and lines
//    before the first section are ignored. When a section or a key occurs twice, the first
//    one counts.
//
//  Writing
//  - A missing file is created; a missing folder is an error (false).
//  - An existing key keeps its spelling and its place; only its value changes.
//  - A new key goes after the last key line of its section (before blank lines and
//    comments that follow it); a new section is appended at the end of the file as
//    "[Section]" followed by the key line, without a blank line before it (files written
//    only through these functions have none).
//  - No value deletes the key; no key deletes every section of that name with all its lines
//    (comments inside included). Everything else stays byte for byte, line ends included.
//  - Names and values are stored byte-exact. Text that would break the file's structure is
//    refused (false, nothing written): line breaks or NUL in any argument, '=' in a key or a
//    key starting with ';' or '[', ']' in a section name.
//  - A write replaces the file atomically (see AtomicFile.h): when it fails, the old file
//    stays whole and the result is false. A write that changes nothing leaves the file alone.
//
// File names are Windows-1252 paths (backslashes allowed) and go through vb::NativePath;
// a relative name is relative to the working folder. An empty file name reads as missing
// and cannot be written.
//
// Parsed files are cached by path, device, inode, size and modification time. A file
// modified less than two seconds before it was read is not cached, since a change within
// the same timestamp tick could not be told apart.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// One value; section or key nullopt gives the enumeration forms instead (each name followed
// by a NUL character, as the Windows buffer holds them; a list that does not fit is cut to
// bufferSize - 2 characters):
//  - section nullopt: the names of all sections;
//  - key nullopt: the names of all keys of the section.
std::string GetPrivateProfileString(std::optional<std::string_view> section,
                                    std::optional<std::string_view> key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    std::string_view file);

// A value as reading it back from a file gives it, again and again: blanks around it and
// enclosing quotes dropped until none are left. A value cut to a buffer's size can end in
// blanks or quotes that the next read would drop; taking it in this form lets what is saved
// load the same.
std::string ProfileValueAsRead(std::string_view value);

// The value as a whole number: leading sign and decimal digits, anything after them ignored
// ("12ab" is 12, "ab" is 0); a missing key or an empty value gives the default. Values out
// of range are clamped.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view file);

// The enumerations as lists (duplicates named once, first spelling kept).
std::vector<std::string> GetPrivateProfileSectionNames(std::string_view file);
std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section, std::string_view file);

// Many look-ups in one file: the file is read (or taken from the cache) once, when the
// reader is made, and each look-up answers as the function of the same name would have at
// that moment. Sections and keys are found through an index, so a look-up costs the same in
// a file of any length.
struct ProfileDocument;
namespace profile_parts {
struct Section;
}
class ProfileSectionReader;
class ProfileReader {
public:
    explicit ProfileReader(std::string_view file);
    ~ProfileReader();
    ProfileReader(const ProfileReader&) = default;
    ProfileReader& operator=(const ProfileReader&) = default;
    // GetPrivateProfileString for one value.
    std::string String(std::string_view section, std::string_view key, std::string_view defaultValue,
                       size_t bufferSize) const;
    // GetPrivateProfileInt.
    int Int(std::string_view section, std::string_view key, int defaultValue) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;
    // The look-ups of one section, which is found once for them (a reader of many keys of a
    // section names it again for every key otherwise).
    ProfileSectionReader Section(std::string_view section) const;

private:
    std::shared_ptr<const ProfileDocument> doc_;
};

// Look-ups in one section of a reader's file, each answering as the reader's String and Int
// would with that section's name. It holds the file as the reader read it, so it answers the
// same after the reader is gone and whatever is written to the file meanwhile.
class ProfileSectionReader {
public:
    std::string String(std::string_view key, std::string_view defaultValue, size_t bufferSize) const;
    int Int(std::string_view key, int defaultValue) const;

private:
    friend class ProfileReader;
    std::shared_ptr<const ProfileDocument> doc_;
    const profile_parts::Section* section_ = nullptr; // in doc_; nullptr when the file has none of that name
};

// Sets, adds or deletes (value nullopt) a key; key nullopt deletes the section.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view file);

// Many writes to one file as one: each Write is checked and queued as WritePrivateProfileString
// would take it, and Commit reads the file once, applies them in order and replaces the file
// once, atomically. The result equals the single writes one after the other; a failed Commit
// leaves the old file whole. Queued writes are dropped by Commit (either way) and by the
// destructor.
//
// While a batch is open on a file (from its making, or its first Write after a Commit, until
// its Commit or destruction), the thread that made it sees the file through it:
//  - reads of the file (the functions above and ProfileReader) answer as the file would
//    after the queued writes;
//  - WritePrivateProfileString to the file joins the queue (after the writes queued so far)
//    instead of replacing the file, so the Commit replaces it once for everyone. Those writes
//    were reported done to their callers: a batch destroyed without a Commit still writes
//    them (and only them) to the file;
//  - a second batch made on the file meanwhile is not open itself; its Commit joins the first
//    batch's queue.
// Only one thread uses a batch: the window thread (the settings saves run there). Other threads
// keep reading and writing the file itself; their writes survive, as the Commit applies the
// queue to the file as it is then. The file is matched by its native path as written (no
// links resolved).
struct WriteArgs;
struct ProfileBatchAccess;
struct ProfileTextStore;
class ProfileBatch {
public:
    explicit ProfileBatch(std::string file);
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
    // False (nothing queued) for text the single write refuses.
    bool Write(std::string_view section, std::optional<std::string_view> key,
               std::optional<std::string_view> value);
    // False when the file could not be read or replaced, or has no name.
    bool Commit();

private:
    friend struct ProfileBatchAccess;
    void Open();
    void Close();

    std::string file_;
    std::string path_; // native, the key the open batches are found by
    std::vector<WriteArgs> writes_;
    std::unique_ptr<ProfileTextStore> texts_; // the queued writes' names and values
    bool open_ = false;
    // The file as the queue leaves it, for reads: built from `viewBase_` with the first
    // `viewApplied_` writes.
    std::shared_ptr<ProfileDocument> view_;
    std::shared_ptr<const ProfileDocument> viewBase_;
    size_t viewApplied_ = 0;
};

// Windows-1252 case-insensitive comparison of names, as the lookups use it.
bool ProfileNamesEqual(std::string_view a, std::string_view b);

// Cache control and statistics (tests, or after editing a file behind our back).
void ClearProfileCache();
size_t ProfileParseCount(); // files parsed since start

} // namespace win
