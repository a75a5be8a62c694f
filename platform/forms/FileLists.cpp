/*
 * Implements the drive, folder and file list controls on top of the Linux file system. A shared
 * drive table maps drive names to root folders, and paths given to a control are resolved through
 * it and checked before they are stored. The folder and file lists keep a snapshot that Read takes
 * from disk, so changes on disk show only after a new Read. Setters check first, then store, mark
 * the property as changed and fire their event last, so a handler sees the new state and a refused
 * value leaves the old one.
 */
#include "platform/forms/FileLists.h"

#include "platform/forms/Internal.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rt {
namespace {

// Allocated once and never destroyed, so the table stays usable while other static objects are
// torn down. All the controls look drives up here by index.
std::vector<DriveEntry>& Drives() {
    static auto* drives = new std::vector<DriveEntry>{{"/", "/"}};
    return *drives;
}

// The drive whose name `text` starts with: "/..." is the "/" drive; "c", "c:", "C:\x" the
// drive named "c:". -1 when none.
int FindDrive(const std::string& text) {
    const auto& drives = Drives();
    // Only first characters are compared, without regard to case, and the first match in table
    // order wins. Two drives with the same first letter would therefore hide the second.
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const std::string& name = drives[i].name;
        if (name.empty() || text.empty()) continue;
        if (name == "/" ? text[0] == '/'
                        : vb::LowerChar(name[0]) == vb::LowerChar(text[0]))
            return static_cast<int>(i);
    }
    return -1;
}

// A system path (drive letters mapped, backslashes allowed, relative to `base`) as an
// absolute Linux path without "." and "..".
fs::path Resolve(const std::string& vbPath, const std::string& base) {
    std::string p = vbPath;
    // With a drive "c:" rooted at "/data", "C:/x" becomes "/data//x" and the normalisation below
    // makes it "/data/x". "C:x" gives the same result, because a drive has no current folder of
    // its own here.
    if (p.size() >= 2 && p[1] == ':') {
        int d = FindDrive(p);
        if (d < 0) vb::Raise(vb::ErrDeviceUnavailable, "", "Device unavailable");
        p = Drives()[static_cast<std::size_t>(d)].root + "/" + p.substr(2);
    }
    fs::path native(vb::NativePath(p));
    if (native.is_relative()) native = fs::path(vb::NativePath(base)) / native;
    // This works on the text alone: ".." removes the name before it even if that name is a
    // symbolic link, and the path need not exist.
    return native.lexically_normal();
}

// The system's form of a Linux folder path: no trailing separator except for the root.
std::string VbFolder(const fs::path& native) {
    // SetPath compares folders as strings, so "/a/" and "/a" must come out the same.
    std::string s = native.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return vb::VbPath(s);
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder + name : folder + "/" + name;
}

bool SortNoCase(const std::string& a, const std::string& b) { return detail::CompareNoCase(a, b) < 0; }

std::string CurrentFolder() {
    // The error_code form does not throw when the working folder has been deleted or cannot be
    // read; the root stands in for it then.
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string("/") : VbFolder(cwd);
}

// The folder `vbPath` names (error 76 when it is none).
std::string CheckedFolder(const std::string& vbPath, const std::string& base) {
    // Must come before Resolve, which would turn an empty path into the base folder and so accept
    // it.
    if (vbPath.empty()) vb::Raise(vb::ErrPathNotFound, "", "Path not found");
    fs::path native = Resolve(vbPath, base);
    std::error_code ec;
    // With an error_code, a missing or inaccessible path gives false instead of a C++ exception,
    // so the caller sees error 76. An unknown drive letter has already raised its own error in
    // Resolve.
    if (!fs::is_directory(native, ec)) vb::Raise(vb::ErrPathNotFound, "", "Path not found");
    return VbFolder(native);
}

} // namespace

void SetDriveTable(std::vector<DriveEntry> drives) {
    // An empty table is replaced by the single "/" drive, so index 0 stays valid.
    if (drives.empty()) drives = {{"/", "/"}};
    Drives() = std::move(drives);
}

const std::vector<DriveEntry>& DriveTable() { return Drives(); }

std::string MapDriveLetter(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return path;
    const int d = FindDrive(path);
    // Unlike Resolve, this hands a path with an unknown drive back unchanged instead of raising an
    // error.
    if (d < 0) return path;
    const DriveEntry& drive = Drives()[static_cast<std::size_t>(d)];
    if (drive.name == "/") return path;
    std::string root = drive.root;
    std::string rest = path.substr(2);
    // Exactly one separator must end up between root and rest. With root "/data/", "C:/x" loses
    // the root's slash and gives "/data/x"; with root "/data", "C:x" gains one and gives the same.
    // A bare "C:" yields the root as it stands.
    const bool restSeparated = !rest.empty() && (rest[0] == '/' || rest[0] == '\\');
    while (restSeparated && !root.empty() && (root.back() == '/' || root.back() == '\\')) root.pop_back();
    if (!restSeparated && !rest.empty() && !root.empty() && root.back() != '/' && root.back() != '\\') root += '/';
    return root + rest;
}

// ---- DriveListBox -----------------------------------------------------------------------------

DriveListBox::DriveListBox(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
DriveListBox::DriveListBox(const ElementKey& key) : Styled(key) { Reset(); }

const std::string& DriveListBox::Drive() const {
    Touch();
    return drive_;
}

void DriveListBox::SetDrive(const std::string& drive) {
    Touch();
    int i = FindDrive(drive);
    if (i < 0) vb::Raise(vb::ErrDeviceUnavailable, "", "Device unavailable");
    // Goes through SetListIndex so that the name, the notification and the Change event are
    // handled in one place.
    SetListIndex(i);
}

std::string DriveListBox::List(int index) const {
    Touch();
    const auto& d = Drives();
    return index >= 0 && index < static_cast<int>(d.size()) ? d[static_cast<std::size_t>(index)].name : std::string();
}

int DriveListBox::ListCount() const {
    Touch();
    return static_cast<int>(Drives().size());
}

int DriveListBox::ListIndex() const {
    Touch();
    return index_;
}

void DriveListBox::SetListIndex(int index) {
    Touch();
    if (index < 0 || index >= static_cast<int>(Drives().size())) vb::Raise(vb::ErrInvalidPropertyValue);
    // The name is compared as well because SetDriveTable may have put another drive at the same
    // index; then the stored name is renewed and Change fires.
    if (index == index_ && drive_ == Drives()[static_cast<std::size_t>(index)].name) return;
    index_ = index;
    drive_ = Drives()[static_cast<std::size_t>(index)].name;
    Changed(Prop::Path);
    Fire(Change);
}

std::string DriveListBox::DriveRoot() const {
    Touch();
    const auto& d = Drives();
    // The index may lie beyond a table that was replaced by a shorter one, hence the fallback to
    // "/".
    return index_ >= 0 && index_ < static_cast<int>(d.size()) ? d[static_cast<std::size_t>(index_)].root : "/";
}

void DriveListBox::WireArray(ArrayEvents& events, int index) {
    Control::WireArray(events, index);
    ForwardIndexed(Change, events.Change, index);
}

void DriveListBox::Reset() {
    SetColorDefaults(vbWindowBackground, vbWindowText);
    Styled::Reset();
    // FindDrive gives -1 when no drive covers the current folder; the first entry is taken then.
    // No Change event fires here.
    index_ = std::max(0, FindDrive(CurrentFolder()));
    drive_ = Drives().empty() ? std::string() : Drives()[static_cast<std::size_t>(index_)].name;
}

void DriveListBox::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    // The cast is unchecked: the caller must pass a DriveListBox.
    const auto& from = static_cast<const DriveListBox&>(lowest);
    index_ = from.index_;
    drive_ = from.drive_;
}

// ---- DirListBox -------------------------------------------------------------------------------

DirListBox::DirListBox(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
DirListBox::DirListBox(const ElementKey& key) : Styled(key) { Reset(); }

// Rebuilds both halves of the list from path_. For "/home/u" the ancestors are "/home/u", "/home"
// and "/", nearest first, and the subfolders are kept as full paths, not bare names.
void DirListBox::Read() {
    ancestors_.clear();
    subdirs_.clear();
    fs::path native(vb::NativePath(path_));
    for (fs::path p = native;; p = p.parent_path()) {
        ancestors_.push_back(VbFolder(p));
        // The root is its own parent, which ends the climb; without this test the loop would not
        // stop.
        if (p == p.parent_path() || p.empty()) break;
    }
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error on the way keeps what was
    // read so far.
    for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so that one entry that cannot be examined is skipped without
        // ending the loop through ec.
        std::error_code e2;
        if (!it->is_directory(e2)) continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue; // hidden folders are not listed
        subdirs_.push_back(Join(path_, vb::VbPath(name)));
    }
    std::sort(subdirs_.begin(), subdirs_.end(), SortNoCase);
    // Old indexes mean nothing in the new list. The value -1 also stands for the folder itself,
    // the first ancestor.
    listIndex_ = -1;
    topIndex_ = 0;
}

const std::string& DirListBox::Path() const {
    Touch();
    return path_;
}

void DirListBox::SetPath(const std::string& path) {
    Touch();
    // Raises before anything is stored; a relative path counts from the folder shown now.
    std::string folder = CheckedFolder(path, path_);
    if (folder == path_) return;
    path_ = folder;
    Read();
    Changed(Prop::Path);
    Fire(Change);
}

bool DirListBox::WouldChange(const std::string& path) const {
    Touch();
    // Makes the same check as SetPath without storing or firing; a path SetPath would refuse
    // counts as no change.
    try {
        return CheckedFolder(path, path_) != path_;
    } catch (const vb::VbError&) {
        return false;
    }
}

std::string DirListBox::List(int index) const {
    Touch();
    if (index >= 0)
        return index < static_cast<int>(subdirs_.size()) ? subdirs_[static_cast<std::size_t>(index)] : std::string();
    // Negative indexes climb: -1 is ancestor 0, the folder itself, -2 its parent, and so on. Past
    // the root the result is empty.
    std::size_t up = static_cast<std::size_t>(-index - 1);
    return up < ancestors_.size() ? ancestors_[up] : std::string();
}

int DirListBox::ListCount() const {
    Touch();
    return static_cast<int>(subdirs_.size());
}

int DirListBox::ListIndex() const {
    Touch();
    return listIndex_;
}

void DirListBox::SetListIndex(int index) {
    Touch();
    // With three ancestors and two subfolders, -3 to 1 is allowed.
    if (index < -static_cast<int>(ancestors_.size()) || index >= static_cast<int>(subdirs_.size()))
        vb::Raise(vb::ErrInvalidPropertyValue);
    if (index == listIndex_) return;
    listIndex_ = index;
    Changed(Prop::ListIndex);
    Fire(Click);
}

int DirListBox::TopIndex() const {
    Touch();
    return topIndex_;
}

void DirListBox::SetTopIndex(int index) {
    Touch();
    if (index < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    topIndex_ = index;
    Changed(Prop::TopIndex);
}

void DirListBox::Refresh() {
    // Reading again drops the selection and the scroll position, but fires neither Click nor
    // Change.
    Touch();
    Read();
    Changed(Prop::Items);
}

void DirListBox::UserOpen(int index) {
    // An index outside the list gives an empty text and is ignored, while a folder deleted since
    // the last Read makes SetPath raise error 76.
    std::string target = List(index);
    if (!target.empty()) SetPath(target);
}

void DirListBox::WireArray(ArrayEvents& events, int index) {
    Control::WireArray(events, index);
    ForwardIndexed(Change, events.Change, index);
}

void DirListBox::Reset() {
    SetColorDefaults(vbWindowBackground, vbWindowText);
    Styled::Reset();
    path_ = CurrentFolder();
    Read();
}

void DirListBox::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    path_ = static_cast<const DirListBox&>(lowest).path_;
    // The entries are read from disk rather than copied, so the new control starts without a
    // selection.
    Read();
}

// ---- FileListBox ------------------------------------------------------------------------------

FileListBox::FileListBox(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
FileListBox::FileListBox(const ElementKey& key) : Styled(key) { Reset(); }

void FileListBox::Read() {
    files_.clear();
    std::vector<std::string> patterns;
    std::string part;
    // The added ";" closes the last part, so it needs no code after the loop. " *.mid ; *.wav"
    // gives "*.mid" and "*.wav"; an empty pattern gives no parts and so lists no file.
    for (char c : pattern_ + ";") {
        if (c == ';') {
            while (!part.empty() && part.front() == ' ') part.erase(part.begin());
            while (!part.empty() && part.back() == ' ') part.pop_back();
            if (!part.empty()) patterns.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(vb::NativePath(path_)), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        std::string name = vb::VbPath(it->path().filename().string());
        if (!hidden_ && !name.empty() && name[0] == '.') continue;
        // Either flag is enough to list files; only with both off does the list stay empty.
        if (!normal_ && !archive_) continue;
        bool match = false;
        for (const std::string& p : patterns) match = match || detail::WildcardMatch(name, p);
        if (match) files_.push_back(name);
    }
    std::sort(files_.begin(), files_.end(), SortNoCase);
    // selected_ runs parallel to files_, so it must be sized anew whenever the files are; Selected
    // and SetSelected check their index against files_ alone.
    selected_.assign(files_.size(), false);
    listIndex_ = -1;
}

const std::string& FileListBox::Path() const {
    Touch();
    return path_;
}

void FileListBox::SetPath(const std::string& path) {
    Touch();
    std::string folder = CheckedFolder(path, path_);
    if (folder == path_) return;
    path_ = folder;
    Read();
    Changed(Prop::Path);
    Fire(PathChange);
}

const std::string& FileListBox::Pattern() const {
    Touch();
    return pattern_;
}

void FileListBox::SetPattern(const std::string& pattern) {
    Touch();
    if (pattern == pattern_) return;
    pattern_ = pattern;
    Read();
    Changed(Prop::Path);
    Fire(PatternChange);
}

std::string FileListBox::FileName() const {
    Touch();
    return listIndex_ >= 0 && listIndex_ < static_cast<int>(files_.size()) ? files_[static_cast<std::size_t>(listIndex_)]
                                                                           : std::string();
}

void FileListBox::SetFileName(const std::string& name) {
    Touch();
    std::size_t slash = name.find_last_of("/\\");
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    if (slash != std::string::npos) SetPath(slash == 0 ? name.substr(0, 1) : name.substr(0, slash));
    if (file.find_first_of("*?") != std::string::npos) {
        SetPattern(file);
        return;
    }
    // If no file has this name, the selection stays as it is and no error is raised.
    for (std::size_t i = 0; i < files_.size(); ++i)
        if (detail::EqualNoCase(files_[i], file)) {
            SetListIndex(static_cast<int>(i));
            return;
        }
}

std::string FileListBox::List(int index) const {
    Touch();
    return index >= 0 && index < static_cast<int>(files_.size()) ? files_[static_cast<std::size_t>(index)] : std::string();
}

int FileListBox::ListCount() const {
    Touch();
    return static_cast<int>(files_.size());
}

int FileListBox::ListIndex() const {
    Touch();
    return listIndex_;
}

void FileListBox::SetListIndex(int index) {
    Touch();
    // -1 is allowed here and means that no file is selected.
    if (index < -1 || index >= static_cast<int>(files_.size())) vb::Raise(vb::ErrInvalidPropertyValue);
    if (index == listIndex_) return;
    listIndex_ = index;
    // In single selection the marks follow the index, and -1 clears them all. In the other modes
    // the marks are left alone.
    if (multiSelect_ == 0)
        for (std::size_t i = 0; i < selected_.size(); ++i) selected_[i] = static_cast<int>(i) == index;
    Changed(Prop::ListIndex);
    Fire(Click);
}

bool FileListBox::Selected(int index) const {
    Touch();
    if (index < 0 || index >= static_cast<int>(files_.size())) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    return selected_[static_cast<std::size_t>(index)];
}

void FileListBox::SetSelected(int index, bool on) {
    Touch();
    if (index < 0 || index >= static_cast<int>(files_.size())) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    // Single selection goes through SetListIndex, which may fire Click. Switching off a row that
    // is not the selected one does nothing.
    if (multiSelect_ == 0) {
        if (on)
            SetListIndex(index);
        else if (index == listIndex_)
            SetListIndex(-1);
        return;
    }
    // Marking a row in the multiple modes leaves ListIndex alone and fires no Click.
    selected_[static_cast<std::size_t>(index)] = on;
    Changed(Prop::Selection);
}

// Generates the getter and setter of one attribute flag. A setter that changes its flag reads the
// folder again, which clears the selection, and fires no event.
#define RT_FILE_FLAG(Getter, Setter, field)  \
    bool FileListBox::Getter() const {       \
        Touch();                             \
        return field;                        \
    }                                        \
    void FileListBox::Setter(bool on) {      \
        Touch();                             \
        if (field == on) return;             \
        field = on;                          \
        Read();                              \
        Changed(Prop::Items);                \
    }
RT_FILE_FLAG(Archive, SetArchive, archive_)
RT_FILE_FLAG(Hidden, SetHidden, hidden_)
RT_FILE_FLAG(Normal, SetNormal, normal_)
RT_FILE_FLAG(ReadOnly, SetReadOnly, readOnly_)
RT_FILE_FLAG(System, SetSystem, system_)
#undef RT_FILE_FLAG

int FileListBox::MultiSelect() const {
    Touch();
    return multiSelect_;
}

void FileListBox::SetMultiSelect(int mode) {
    Touch();
    // 0 is single selection; 1 and 2 are treated alike in this class.
    if (mode < 0 || mode > 2) vb::Raise(vb::ErrInvalidPropertyValue);
    multiSelect_ = mode;
}

void FileListBox::Refresh() {
    Touch();
    Read();
    Changed(Prop::Items);
}

void FileListBox::WireArray(ArrayEvents& events, int index) {
    Control::WireArray(events, index);
    ForwardIndexed(PathChange, events.PathChange, index);
    ForwardIndexed(PatternChange, events.PatternChange, index);
}

void FileListBox::Reset() {
    SetColorDefaults(vbWindowBackground, vbWindowText);
    Styled::Reset();
    // Path, pattern and flags must all be set before Read, which builds the list from them.
    path_ = CurrentFolder();
    pattern_ = "*.*";
    multiSelect_ = 0;
    archive_ = normal_ = readOnly_ = true;
    hidden_ = system_ = false;
    Read();
}

void FileListBox::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    const auto& from = static_cast<const FileListBox&>(lowest);
    path_ = from.path_;
    pattern_ = from.pattern_;
    multiSelect_ = from.multiSelect_;
    archive_ = from.archive_;
    hidden_ = from.hidden_;
    normal_ = from.normal_;
    readOnly_ = from.readOnly_;
    system_ = from.system_;
    // Comes last, once the copied path, pattern and flags are in place; the selection is not taken
    // over.
    Read();
}

} // namespace rt
