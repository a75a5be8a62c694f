#include "editor/core/DebugLog.h"

#include "editor/core/Globals.h"
#include "editor/library/WriteErrors.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <atomic>
#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The log's own descriptor, appending: every line goes to the file as one write when it is
// logged, so a crash or a kill leaves all lines logged before it. The file number stays
// held for the log, as the program expects; nothing is written through it.
int LogFd = -1;

// The error of the first line the log could not write (0: none), and whether the user was
// told. Lines are logged from any thread.
std::atomic<int> schreibFehler{0};
std::atomic<bool> schreibFehlerGemeldet{false};

} // namespace

bool OpenDebugLog(const std::string& name, bool onlyUnclaimed) {
    CloseDebugLog();
    frmHaupt.xtime.Halt();
    LogZeitBasis = frmHaupt.xtime.RunTime();
    // The claim comes before the file is emptied: the lock is held as long as this
    // descriptor, so it lasts the run and ends with the process however that ends.
    const std::string native = vb::NativePath(TempPfad + name);
    int fd = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && onlyUnclaimed) {
        ::close(fd);
        return false;
    }
    const int nr = vb::FreeFile();
    try {
        vb::Open(nr, TempPfad + name, vb::OpenMode::Output);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        throw;
    }
    if (fd < 0) {
        vb::Close(nr);
        vb::Raise(vb::ErrDeviceIO);
    }
    LogFd = fd;
    LogDateiNr = nr;
    diag::SetLogSink([](const std::string& line) {
        // A diagnostic must never fail the code that raised it.
        if (LogDateiNr == 0) return;
        try {
            WriteTimedLogLine(line, 6);
        } catch (...) {
        }
    });
    return true;
}

void CloseDebugLog() {
    if (LogDateiNr == 0) return;
    diag::SetLogSink({});
    ::close(LogFd);
    LogFd = -1;
    vb::Close(LogDateiNr);
    LogDateiNr = 0;
}

std::string LogTimeStamp() {
    Stoppuhr.Halt();
    return vb::CStr(static_cast<int64_t>(std::floor(Stoppuhr.RunTime() - LogZeitBasis)));
}

void WriteLogLine(std::string_view text) {
    if (LogDateiNr == 0 || LogFd < 0) vb::Raise(vb::ErrBadFileNameOrNumber);
    std::string line(text);
    line += "\r\n";
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(LogFd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A log that cannot grow (a full temporary folder) drops the line: no caller fails
            // for it, the settings reader least of all. The first failure is kept to be told.
            int erwartet = 0;
            const int nr = n < 0 ? vb::fs_detail::ErrorNumber(errno, vb::ErrDeviceIO, TempPfad) : vb::ErrDiskFull;
            schreibFehler.compare_exchange_strong(erwartet, nr);
            return;
        }
        done += static_cast<size_t>(n);
    }
}

int DebugLogSchreibfehler() { return schreibFehler.load(); }

bool DebugLogFehlerMelden() {
    const int nr = schreibFehler.load();
    if (nr == 0 || schreibFehlerGemeldet.exchange(true)) return false;
    frmStartFenster.HideForMessage();
    rt::MsgBox(MessageTable(Sprache, 1330) + "\r\n" + TempPfad + "\r\n" + Bibliothek::SchreibFehlerGrund(vb::VbError(nr)) +
                   "\r\n\r\n" + MessageTable(Sprache, 1331),
               rt::vbExclamation);
    return true;
}

void DebugLogFehlerZuruecksetzen() {
    schreibFehler = 0;
    schreibFehlerGemeldet = false;
}

void WriteTimedLogLine(std::string_view text, int blanks) {
    std::string line = LogTimeStamp();
    line.append(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
    line += text;
    WriteLogLine(line);
}
