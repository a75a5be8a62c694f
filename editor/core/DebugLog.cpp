#include "editor/core/DebugLog.h"

#include "editor/core/Globals.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <cmath>

void OpenDebugLog(const std::string& name) {
    CloseDebugLog();
    frmHaupt.xtime.Halt();
    LogZeitBasis = frmHaupt.xtime.RunTime();
    const int nr = vb::FreeFile();
    vb::Open(nr, TempPfad + name, vb::OpenMode::Output);
    LogDateiNr = nr;
    diag::SetLogSink([](const std::string& line) {
        // A diagnostic must never fail the code that raised it.
        if (LogDateiNr == 0) return;
        try {
            WriteTimedLogLine(line, 6);
        } catch (...) {
        }
    });
}

void CloseDebugLog() {
    if (LogDateiNr == 0) return;
    diag::SetLogSink({});
    vb::Close(LogDateiNr);
    LogDateiNr = 0;
}

std::string LogTimeStamp() {
    Stoppuhr.Halt();
    return vb::CStr(static_cast<int64_t>(std::floor(Stoppuhr.RunTime() - LogZeitBasis)));
}

void WriteLogLine(std::string_view text) { vb::Print(LogDateiNr, {text}); }

void WriteTimedLogLine(std::string_view text, int blanks) {
    std::string line = LogTimeStamp();
    line.append(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
    line += text;
    WriteLogLine(line);
}
