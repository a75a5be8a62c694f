#pragma once
// DriveListBox, DirListBox and FileListBox over the real file system. Paths are the system's
// strings (Windows-1252; backslashes accepted) and are converted for Linux calls.
//
// Drives: Linux has no drive letters. The drive list holds the roots of a drive table (by
// default one drive "/"); SetDriveTable maps letters ("c:") to folders for programs and tests
// that need them. Setting Drive to a text whose first character names no drive raises error
// 68 (device unavailable); any text starting with "/" names the "/" drive.
//
// DirListBox: List(-1) is the current folder, List(-2) its parent and so on up to the root;
// List(0) ... List(ListCount - 1) are its subfolders sorted ignoring case. Setting Path to a
// missing folder raises error 76; a different folder raises Change.
// FileListBox: Pattern holds one or more patterns separated by ';' matched ignoring case
// ("*.*" also matches names without a dot); Path raises PathChange, Pattern PatternChange.
#include "platform/forms/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {

struct DriveEntry {
    std::string name; // as listed and returned by Drive ("/" or "c:")
    std::string root; // the folder it stands for (the system's path)
};
// Replaces the drive table of every drive list (empty: back to the default "/").
void SetDriveTable(std::vector<DriveEntry> drives);
const std::vector<DriveEntry>& DriveTable();
// A path that starts with a drive letter of the table ("d:\Shows\A.shw") with the letter
// replaced by the drive's folder, for the file functions, which know no drive letters; any
// other path comes back unchanged (a letter the table lacks included).
std::string MapDriveLetter(const std::string& path);

class DriveListBox : public Styled {
public:
    DriveListBox(Form& owner, std::string name);
    explicit DriveListBox(const ElementKey& key);
    const char* KindName() const noexcept override { return "DriveListBox"; }
    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }
    bool CanFocus() const noexcept override { return true; }

    const std::string& Drive() const;
    void SetDrive(const std::string& drive); // Change when the drive changes; error 68
    std::string List(int index) const;
    int ListCount() const;
    int ListIndex() const;
    void SetListIndex(int index); // the drive follows (Change)
    // The folder the current drive stands for.
    std::string DriveRoot() const;

    std::function<void()> Change;
    struct ArrayEvents : Control::ArrayEvents {
        std::function<void(int Index)> Change;
    };
    void WireArray(ArrayEvents& events, int index);

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    int index_ = 0;
    std::string drive_;
};

class DirListBox : public Styled {
public:
    DirListBox(Form& owner, std::string name);
    explicit DirListBox(const ElementKey& key);
    const char* KindName() const noexcept override { return "DirListBox"; }
    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }
    bool CanFocus() const noexcept override { return true; }

    const std::string& Path() const;
    void SetPath(const std::string& path); // error 76 when missing; Change when different
    // Whether SetPath(path) would change Path(): false too when path names no folder.
    bool WouldChange(const std::string& path) const;
    std::string List(int index) const;     // see above; "" outside
    int ListCount() const;
    int ListIndex() const;                 // -1: the current folder
    void SetListIndex(int index);          // Click when it changes
    int TopIndex() const;
    void SetTopIndex(int index);
    void Refresh() override;               // reads the folder again

    std::function<void()> Change;
    struct ArrayEvents : Control::ArrayEvents {
        std::function<void(int Index)> Change;
    };
    void WireArray(ArrayEvents& events, int index);

    // A user's double click on entry `index` opens it (Path changes).
    void UserOpen(int index);
    const std::vector<std::string>& Entries() const noexcept { return subdirs_; }

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    void Read();
    std::string path_;
    std::vector<std::string> ancestors_; // current folder first, then up to the root
    std::vector<std::string> subdirs_;   // full paths
    int listIndex_ = -1;
    int topIndex_ = 0;
};

class FileListBox : public Styled {
public:
    FileListBox(Form& owner, std::string name);
    explicit FileListBox(const ElementKey& key);
    const char* KindName() const noexcept override { return "FileListBox"; }
    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }
    bool CanFocus() const noexcept override { return true; }

    const std::string& Path() const;
    void SetPath(const std::string& path); // error 76 when missing; PathChange when different
    const std::string& Pattern() const;
    void SetPattern(const std::string& pattern); // PatternChange when different
    // The selected file's name ("" when none). Setting a name with wildcards sets Pattern,
    // with a folder part sets Path, and selects the file when listed.
    std::string FileName() const;
    void SetFileName(const std::string& name);
    std::string List(int index) const;
    int ListCount() const;
    int ListIndex() const;
    void SetListIndex(int index); // Click when it changes
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int MultiSelect() const;
    void SetMultiSelect(int mode);
    bool Archive() const;
    void SetArchive(bool on);
    bool Hidden() const;
    void SetHidden(bool on);
    bool Normal() const;
    void SetNormal(bool on);
    bool ReadOnly() const;
    void SetReadOnly(bool on);
    bool System() const;
    void SetSystem(bool on);
    void Refresh() override;

    std::function<void()> PathChange, PatternChange;
    struct ArrayEvents : Control::ArrayEvents {
        std::function<void(int Index)> PathChange, PatternChange;
    };
    void WireArray(ArrayEvents& events, int index);

    const std::vector<std::string>& Entries() const noexcept { return files_; }

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    void Read();
    std::string path_;
    std::string pattern_ = "*.*";
    std::vector<std::string> files_;
    std::vector<bool> selected_;
    int listIndex_ = -1;
    int multiSelect_ = 0;
    bool archive_ = true, hidden_ = false, normal_ = true, readOnly_ = true, system_ = false;
};

} // namespace rt
