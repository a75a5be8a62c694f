// The SD Card page: both file lists, copies in either direction, delete and format, all on
// the window thread through the storage requests of the selected interface.
#include "nettool/app/Form1.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/driver/SdTransfer.h"
#include "nettool/driver/TickSource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

using namespace zellforn;
namespace fs = std::filesystem;

namespace {

// One file of the local folder as the page lists it. Its position in LocalFiles is also its row in
// CheckListBox_SD_Local, and the handlers go from a checked row to its file by that number alone.
struct Local_File {
    std::string name;
    uint64_t size = 0;
};
// File-scope state shared by the handlers below. Each vector is refilled together with its list
// box, in the same order. Sorting or shortening one without the other would make a check mark copy
// or delete a different file.
std::vector<Local_File> LocalFiles;
std::vector<Remote_File> RemoteFiles;
// Sum of the sizes of the checked local rows: recounted by Totals after a click or an invert, set
// to zero by a refresh. The copy to the card divides by it to show its percentage.
uint64_t LocalSelectedBytes = 0;
uint64_t RemoteSelectedBytes = 0;

// Sort key that lets both lists ignore case. The cast to unsigned char matters because
// std::toupper is undefined for a negative char, which a name with bytes above 127 can hold.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Text of one list row: 1536 bytes give "name   (1.500kB)". A name too long for the buffer is cut
// and loses its size figure; nothing is written past the end.
std::string Row(const std::string& name, uint64_t size) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%s   (%5.3fkB)", name.c_str(), static_cast<double>(size) / 1024.0);
    return buf;
}

// The values go straight through C variable arguments, so each must match its conversion exactly:
// cast a 64-bit count to int before %d, and pass c_str() instead of a std::string. Text beyond 511
// characters is cut.
std::string Format(const char* format, auto... values) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, values...);
    return buf;
}

// The local folder with a separator between it and a name.
std::string Local_Path(const std::string& folder, const std::string& name) {
    // The path operator adds a separator where the folder lacks one, but an absolute name would
    // replace the folder altogether. Callers therefore pass a bare file name: one from the
    // directory walk, or one that passed Plain_File_Name.
    return (fs::path(folder) / name).string();
}

double Seconds_Since(uint32_t start) { return static_cast<double>(Driver_Now_Ms() - start) / 1000.0; }

// The copy's error box, with a line for each file that failed (the first ten) and why.
void Copy_Failed_Box(const std::vector<std::string>& reasons) {
    // With 13 reasons the box lists ten and ends with "... and 3 more"; with exactly ten there is
    // no closing line.
    constexpr size_t kShown = 10;
    std::string text = "Failed to copy some files. Check for selected entries in file list and retry.";
    if (!reasons.empty()) text += "\r\n";
    for (size_t i = 0; i < reasons.size() && i < kShown; ++i) text += "\r\n" + reasons[i];
    if (reasons.size() > kShown) text += "\r\n... and " + std::to_string(reasons.size() - kShown) + " more";
    rt::MsgBox(text, rt::vbOKOnly, "Error");
}

// The status of a copy: what arrived whole, and when some did not, how much of those had gone
// over before they broke off (a broken-off file is not kept, so it is no copied kilobyte).
std::string Copy_Status(int copied, int selected, uint64_t copied_bytes, double seconds, std::optional<int> failures,
                        int failed_files, uint64_t failed_bytes, const char* moved) {
    // Example: 3 of 4 files with 2097152 bytes in 4.0 s read "3 out of 4 selected file(s)
    // successfully copied. 2048kB within 4.0s = 512kB/s". Below 0.011 s the rate is given as 0,
    // which also keeps a zero time out of the division.
    const double kb = static_cast<double>(copied_bytes) / 1024.0;
    std::string text = Format("%d out of %d selected file(s) successfully copied. %1.0fkB within %1.1fs = %1.0fkB/s",
                              copied, selected, kb, seconds, seconds >= 0.011 ? kb / seconds : 0.0);
    // The copy from the card passes nullopt and gets no count. A count of zero is still a value
    // and prints "(cnt=0)".
    if (failures) text += Format(" (cnt=%d)", *failures);
    if (failed_files > 0)
        text += Format(". %d file(s) failed after %1.0fkB %s.", failed_files, static_cast<double>(failed_bytes) / 1024.0, moved);
    return text;
}

} // namespace

void TForm1::TabSheet_SD_CardShow() {
    // The page starts from the program's current folder; a folder the user chose stays the
    // page's folder when the page is shown again (a look at another page must not send the
    // next copy somewhere else).
    Label_SD_LocalPath.SetCaption(SdLocalFolder.empty() ? fs::current_path().string() : SdLocalFolder);
    // The folder caption must be set before this call, since the local refresh reads the folder
    // from it. The remote refresh comes second, so its message is the one left in the status line
    // when an interface answers.
    Button_SD_LocalRefreshClick();
    Button_SD_RemoteRefreshClick();
}

void TForm1::Button_SD_LocalPathClick() {
    FolderDialog_SD.SetFileName(Label_SD_LocalPath.Caption());
    FolderDialog_SD.ShowFolder();
    const std::string chosen = FolderDialog_SD.FileName();
    // An empty result leaves folder, caption and list as they were.
    if (chosen.empty()) return;
    // Stored before the comparison below: confirming the folder already shown also makes it the
    // chosen one, so the next showing of the page keeps it and does not fall back to the current
    // folder.
    SdLocalFolder = chosen;
    if (chosen == Label_SD_LocalPath.Caption()) return;
    Label_SD_LocalPath.SetCaption(chosen);
    Button_SD_LocalRefreshClick();
}

// Rebuilds LocalFiles and the list box together from the folder in the caption. The new rows
// replace the old check marks, which is why the byte total is reset as well.
void TForm1::Button_SD_LocalRefreshClick() {
    LocalFiles.clear();
    std::error_code ec;
    // With an error code the walk throws nothing: a folder that cannot be opened gives an empty
    // list, and an error half way ends the loop with the files found so far.
    for (fs::directory_iterator it(Label_SD_LocalPath.Caption(), ec), end; !ec && it != end; it.increment(ec)) {
        // The limit counts regular files and applies before the sort, so in a very full folder the
        // directory's own order decides which files are listed.
        if (LocalFiles.size() >= kLocalListMax) break;
        std::error_code e2;
        // A separate error code, so that one entry whose type cannot be read is skipped without
        // ending the walk through ec.
        if (!it->is_regular_file(e2)) continue;
        LocalFiles.push_back({it->path().filename().string(), it->file_size(e2)});
    }
    std::sort(LocalFiles.begin(), LocalFiles.end(), [](const Local_File& a, const Local_File& b) { return Upper(a.name) < Upper(b.name); });
    CheckListBox_SD_Local.Clear();
    for (const Local_File& f : LocalFiles) {
        const int row = CheckListBox_SD_Local.Add(Row(f.name, f.size));
        // A name that Local_Name_Selectable refuses keeps its row, so rows and indices still
        // match, but the row is disabled and the invert button passes over it.
        CheckListBox_SD_Local.SetItemEnabled(row, Local_Name_Selectable(f.name));
    }
    LocalSelectedBytes = 0;
    Label_SD_Status.SetCaption("Local file list updated.");
}

void TForm1::Button_SD_RemoteRefreshClick() {
    const int32_t slot = Get_Device_Index(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()));
    // List, box and total are emptied before the slot is tested. With no interface, no row of an
    // earlier card stays behind to be checked, copied or deleted.
    RemoteFiles.clear();
    CheckListBox_SD_Remote.Clear();
    RemoteSelectedBytes = 0;
    if (slot == kNoDevice) {
        // The card's figures of an interface that is gone would be stale.
        Label_SD_RemoteInfo.SetForeColor(0x0000FF);
        Label_SD_RemoteInfo.SetCaption("The interface does not answer.");
        return;
    }
    const uint8_t generation = NetDevices[static_cast<size_t>(slot)].storage_generation;
    List_Remote_Directory(slot, generation, RemoteFiles, "");
    // Sorted before the rows are added, so a row number is an index into RemoteFiles. The stable
    // sort leaves paths that differ only in case in the order the listing delivered them.
    std::stable_sort(RemoteFiles.begin(), RemoteFiles.end(),
                     [](const Remote_File& a, const Remote_File& b) { return Upper(a.path) < Upper(b.path); });
    // The row drops the first character of the path: "/show.ild" appears as "show.ild". An empty
    // path would make substr throw, so each entry needs at least that one character.
    for (const Remote_File& f : RemoteFiles) CheckListBox_SD_Remote.Add(Row(f.path.substr(1), f.size));
    Sd_Card_Figures figures;
    // The figures are used under Storage_Ok alone. On another result the label explains why in
    // red, while the files already listed stay in the box.
    const int r = Sd_Card_Info(slot, figures);
    if (r == Storage_Ok) {
        Label_SD_RemoteInfo.SetForeColor(0x80000008); // the window text colour
        Label_SD_RemoteInfo.SetCaption(Format("%d file(s), %dMB out of %dMB available", static_cast<int>(RemoteFiles.size()),
                                              static_cast<int>(Sd_Megabytes(figures.free_clusters, figures.sectors_per_cluster)),
                                              static_cast<int>(Sd_Megabytes(figures.total_clusters, figures.sectors_per_cluster))));
    } else if (r == kStorageNoCard) {
        Label_SD_RemoteInfo.SetForeColor(0x0000FF);
        Label_SD_RemoteInfo.SetCaption("No SD card detected!");
    } else {
        Label_SD_RemoteInfo.SetForeColor(0x0000FF);
        Label_SD_RemoteInfo.SetCaption(Format("SD card information not available (error %d).", r));
    }
    Label_SD_Status.SetCaption("Remote file list updated.");
}

// Sends the checked rows one after another; a failure is noted and the loop goes on. Rows that
// arrived are unchecked and the local list is not rebuilt, so the marks left afterwards are the
// files to retry.
void TForm1::Button_SDcopyToClick() {
    const int32_t slot = Get_Device_Index(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()));
    if (slot == kNoDevice) return;
    // Read once before the loop, so every file of this run is sent under the same value.
    const uint8_t generation = NetDevices[static_cast<size_t>(slot)].storage_generation;
    Panel_SD.SetAlign(rt::Panel::Align::Client);
    Panel_SD.SetVisible(true);
    // The panel is painted now because the copying runs to its end inside this handler.
    Panel_SD.Refresh();
    const uint32_t start = Driver_Now_Ms();
    uint32_t last_text = start;
    int copied = 0, selected = 0, failures = 0;
    uint64_t copied_bytes = 0, failed_bytes = 0, sent = 0;
    std::vector<std::string> reasons;
    const std::string folder = Label_SD_LocalPath.Caption();
    // The second limit keeps the index inside LocalFiles even if the box should hold more rows.
    for (int row = 0; row < CheckListBox_SD_Local.Count() && row < static_cast<int>(LocalFiles.size()); ++row) {
        if (!CheckListBox_SD_Local.Checked(row)) continue;
        const Local_File& f = LocalFiles[static_cast<size_t>(row)];
        ++selected;
        // sent runs on over all files, so the difference to this mark is what the current file
        // moved. If it stood at 5000 and the file breaks off at 6200, 1200 go to failed_bytes.
        const uint64_t sent_before = sent;
        auto progress = [&](uint32_t n) {
            sent += n;
            // Repaints the percentage at most about four times a second, so that a fast run of
            // small blocks is not slowed by drawing.
            if (Driver_Now_Ms() - last_text >= 251) {
                last_text = Driver_Now_Ms();
                // 512000 of 2048000 selected bytes show as 25.0%. A total of zero, as when just
                // empty files are checked, shows 100 and avoids the division.
                const double percent = LocalSelectedBytes ? static_cast<double>(sent) * 100.0 / static_cast<double>(LocalSelectedBytes) : 100.0;
                Panel_SD.SetCaption(Format("SD card operation in progress. Please wait... %5.1f%%", percent));
                Panel_SD.Refresh();
            }
        };
        Copy_Failure failure;
        // The size is handed on as 32 bits. Without this test the cast below would turn 5 GiB into
        // 1 GiB; here the file is refused before a byte is sent and counted with the failures.
        if (f.size > UINT32_MAX) {
            failure.reason = "too large for the card";
        } else if (Copy_File_To_Card(slot, generation, Local_Path(folder, f.name), "/" + f.name, static_cast<uint32_t>(f.size),
                                     progress, failures, &failure)) {
            CheckListBox_SD_Local.SetChecked(row, false);
            ++copied;
            copied_bytes += f.size;
            continue;
        }
        failed_bytes += sent - sent_before;
        reasons.push_back(f.name + ": " + failure.reason);
    }
    Panel_SD.SetVisible(false);
    // Taken before the refresh, so the time for listing the card does not lower the reported rate.
    const double seconds = Seconds_Since(start);
    // The refresh writes its own status text, so the result of the copy has to be set after it.
    Button_SD_RemoteRefreshClick();
    if (selected == 0) {
        Label_SD_Status.SetCaption("No files selected.");
        return;
    }
    Label_SD_Status.SetCaption(Copy_Status(copied, selected, copied_bytes, seconds, failures, selected - copied,
                                           failed_bytes, "sent"));
    if (copied < selected) Copy_Failed_Box(reasons);
}

void TForm1::Button_SDcopyFromClick() {
    const int32_t slot = Get_Device_Index(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()));
    if (slot == kNoDevice) return;
    const uint8_t generation = NetDevices[static_cast<size_t>(slot)].storage_generation;
    Panel_SD.SetAlign(rt::Panel::Align::Client);
    Panel_SD.SetVisible(true);
    Panel_SD.Refresh();
    const uint32_t start = Driver_Now_Ms();
    int copied = 0, selected = 0;
    // read_bytes runs through all the copies, while copied_bytes grows by the file size on
    // success. Their difference is reported as the failed part: 5000 read and 4200 copied leave
    // 800.
    uint64_t read_bytes = 0, copied_bytes = 0;
    std::vector<std::string> reasons;
    const std::string folder = Label_SD_LocalPath.Caption();
    for (int row = 0; row < CheckListBox_SD_Remote.Count() && row < static_cast<int>(RemoteFiles.size()); ++row) {
        if (!CheckListBox_SD_Remote.Checked(row)) continue;
        const Remote_File& f = RemoteFiles[static_cast<size_t>(row)];
        // Counted before the name is checked, so a refused name appears among the failed files in
        // the status and the error box.
        ++selected;
        // The card's name becomes a local path only as a plain file name.
        if (!Plain_File_Name(f.name)) {
            reasons.push_back(f.path.substr(1) + ": the card's name is no plain file name; no local file was made");
            continue;
        }
        Copy_Failure failure;
        if (Copy_File_From_Card(slot, generation, f.path, Local_Path(folder, f.name), f.size, read_bytes, &failure)) {
            CheckListBox_SD_Remote.SetChecked(row, false);
            ++copied;
            copied_bytes += f.size;
        } else {
            reasons.push_back(f.name + ": " + failure.reason);
        }
    }
    Panel_SD.SetVisible(false);
    const double seconds = Seconds_Since(start);
    // Shows the files just made. The remote list is left alone, so failed rows keep their check
    // marks for another try.
    Button_SD_LocalRefreshClick();
    if (selected == 0) {
        Label_SD_Status.SetCaption("No files selected.");
        return;
    }
    // A copy that broke off leaves no local file: what it read is no copied kilobyte.
    Label_SD_Status.SetCaption(Copy_Status(copied, selected, copied_bytes, seconds, std::nullopt, selected - copied,
                                           read_bytes - copied_bytes, "read"));
    if (copied < selected) Copy_Failed_Box(reasons);
}

void TForm1::Button30Click() {
    // The slot is fixed before the question: the answer applies to the interface that was selected
    // when the button was pressed. Without one the question still appears, and a Yes then ends
    // with nothing done.
    const int32_t slot = Get_Device_Index(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()));
    if (rt::MsgBox("Do you really want to delete the selected files from the remote SD card?",
                   rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton2, "Delete Files") != rt::vbYes)
        return;
    if (slot == kNoDevice) return;
    int deleted = 0, checked = 0;
    for (int row = 0; row < CheckListBox_SD_Remote.Count() && row < static_cast<int>(RemoteFiles.size()); ++row) {
        if (!CheckListBox_SD_Remote.Checked(row)) continue;
        ++checked;
        // A file that cannot be deleted does not stop the rest; it is just missing from the first
        // number of the status.
        if (Sd_Delete(slot, RemoteFiles[static_cast<size_t>(row)].path) == Storage_Ok) ++deleted;
    }
    Button_SD_RemoteRefreshClick();
    Label_SD_Status.SetCaption(Format("%d out of %d selected file(s) successfully deleted.", deleted, checked));
}

void TForm1::Button_SD_FormatClick() {
    const int32_t slot = Get_Device_Index(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()));
    if (rt::MsgBox("Do you really want to format the remote SD card? This will delete all data on it!",
                   rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton2, "Format SD Card") != rt::vbYes)
        return;
    if (slot == kNoDevice) return;
    Panel_SD.SetAlign(rt::Panel::Align::Client);
    Panel_SD.SetVisible(true);
    Panel_SD.Refresh();
    const uint32_t start = Driver_Now_Ms();
    // The clock is read directly before and after this call, so the seconds shown cover the
    // formatting and not the new listing.
    const int r = Sd_Format(slot);
    const double seconds = Seconds_Since(start);
    Button_SD_RemoteRefreshClick();
    Panel_SD.SetVisible(false);
    Label_SD_Status.SetCaption(r != 0 ? "Formatting of SD card failed with error code: " + std::to_string(r)
                                      : Format("SD card successfully formatted within %1.1f seconds.", seconds));
}

namespace {
// Recounts from zero on each call, so the total cannot drift from the check marks. Rows of 1024
// and 2048 bytes checked in a list of five give "2 out of 5 files(s) selected (3kB)".
void Totals(rt::CheckListBox& list, const std::function<uint64_t(int)>& size, uint64_t& total, rt::Label& status) {
    total = 0;
    int checked = 0;
    for (int row = 0; row < list.Count(); ++row)
        if (list.Checked(row)) {
            ++checked;
            total += size(row);
        }
    status.SetCaption(checked == 0 ? "No files selected."
                                   : Format("%d out of %d files(s) selected (%1.0fkB)", checked, list.Count(),
                                            static_cast<double>(total) / 1024.0));
}
} // namespace

void TForm1::CheckListBox_SD_LocalClickCheck() {
    // A row without an entry in the vector counts as zero bytes, which keeps the lookup in range.
    Totals(CheckListBox_SD_Local, [](int row) { return row < static_cast<int>(LocalFiles.size()) ? LocalFiles[static_cast<size_t>(row)].size : 0; },
           LocalSelectedBytes, Label_SD_Status);
}

void TForm1::CheckListBox_SD_RemoteClickCheck() {
    Totals(CheckListBox_SD_Remote, [](int row) { return row < static_cast<int>(RemoteFiles.size()) ? uint64_t(RemoteFiles[static_cast<size_t>(row)].size) : 0; },
           RemoteSelectedBytes, Label_SD_Status);
}

// Setting the check marks from code raises no check event: the totals (which the copy's
// progress is measured against) and the status are brought up to date here.
void TForm1::Button_SD_LocalInvertClick() {
    for (int row = 0; row < CheckListBox_SD_Local.Count(); ++row)
        if (CheckListBox_SD_Local.ItemEnabled(row)) CheckListBox_SD_Local.SetChecked(row, !CheckListBox_SD_Local.Checked(row));
    CheckListBox_SD_LocalClickCheck();
}

// Same procedure for the card's list, ending in the remote recount so that total and status follow
// the new marks.
void TForm1::Button_SD_RemoteInvertClick() {
    for (int row = 0; row < CheckListBox_SD_Remote.Count(); ++row)
        if (CheckListBox_SD_Remote.ItemEnabled(row)) CheckListBox_SD_Remote.SetChecked(row, !CheckListBox_SD_Remote.Checked(row));
    CheckListBox_SD_RemoteClickCheck();
}
