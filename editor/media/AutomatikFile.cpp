// Beat-automation settings files (.aut): 39 lines, "Version 01", then per channel its start
// button's caption, sensitivity and minimum, then damping and query interval.
#include "editor/media/frmAutomatik.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Paths.h"
#include "platform/vb/VbError.h"
#include "platform/win/AtomicFile.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kAutZeilen = 39;

// A line's leading number (blanks ignored), to the nearest whole number; a line that is no
// number counts as 0, below every slider's range.
void AutBalken(rt::ScrollBar& bar, const std::string& zeile) {
    double wert = 0;
    rt::ResumeNext([&] { wert = vb::Val(zeile); });
    if (!std::isfinite(wert) || std::fabs(wert) > 1e9) return;
    const int n = static_cast<int>(std::nearbyint(wert));
    // Checked here so that a refused value costs no raised error; the slider keeps its value.
    if (n >= std::min(bar.Min(), bar.Max()) && n <= std::max(bar.Min(), bar.Max())) rt::ResumeNext([&] { bar.SetValue(n); });
}

std::string AutZahl(int n) { return vb::CStr(static_cast<std::int32_t>(n)); }

std::string AutFilter() { return MessageTable(Sprache, 850); }

} // namespace

std::string FrmAutomatik::AutomatikDateiText() {
    std::string text = "Version 01\r\n";
    auto zeile = [&text](const std::string& s) { text += s + "\r\n"; };
    for (int i = 0; i < kKanaele; ++i) {
        zeile(cmdRandom(i).Caption());
        zeile(AutZahl(scrEmpfindlichkeit(i).Value()));
        zeile(AutZahl(scrMinimum(i).Value()));
    }
    zeile(AutZahl(scrDaempfung.Value()));
    zeile(AutZahl(scrIntervall(0).Value()));
    return text;
}

void FrmAutomatik::AutomaticSettings_Laden(const std::string& Datei) {
    std::string pfad = Datei;
    if (pfad.empty()) {
        rt::ResumeNext([&] {
            dlgDatei.SetFileName("");
            dlgDatei.SetInitDir(StartPfad(4));
            dlgDatei.SetFilter(AutFilter());
            dlgDatei.SetDialogTitle(MessageTable(Sprache, 194));
            dlgDatei.ShowOpen();
            pfad = dlgDatei.FileName();
        });
        if (pfad.empty()) return;
    }
    rt::ResumeNext([&] { StartPfad(4) = Modul_Global::OrdnerVonPfad(pfad); });
    // Lines 2 to 39 as far as the file has them; a missing or unreadable file has none. Line 1
    // is skipped whatever it holds.
    std::vector<std::string> zeilen;
    rt::ResumeNext([&] {
        vb::File datei;
        datei.Open(pfad, vb::OpenMode::Input);
        while (static_cast<int>(zeilen.size()) < kAutZeilen && !datei.Eof()) zeilen.push_back(datei.LineInput());
    });
    // Line n (1-based); nothing past the end: the remaining controls keep their values.
    auto zeile = [&zeilen](int n) -> std::optional<std::string> {
        if (n > static_cast<int>(zeilen.size())) return std::nullopt;
        return zeilen[static_cast<std::size_t>(n - 1)];
    };
    for (int i = 0; i < kKanaele; ++i) {
        // A caption starts or stops no timer: "Stop" arms the channel.
        if (auto z = zeile(2 + 3 * i)) rt::ResumeNext([&] { cmdRandom(i).SetCaption(*z); });
        if (auto z = zeile(3 + 3 * i)) AutBalken(scrEmpfindlichkeit(i), *z);
        if (auto z = zeile(4 + 3 * i)) AutBalken(scrMinimum(i), *z);
    }
    if (auto z = zeile(38)) AutBalken(scrDaempfung, *z);
    if (auto z = zeile(39)) AutBalken(scrIntervall(0), *z);
}

void FrmAutomatik::cmdLaden_Click() { AutomaticSettings_Laden(""); }

void FrmAutomatik::cmdSpeichern_Click() {
    dlgDatei.SetFileName("");
    std::string pfad;
    for (;;) {
        dlgDatei.SetInitDir(StartPfad(4));
        dlgDatei.SetFilter(AutFilter());
        dlgDatei.SetDialogTitle(MessageTable(Sprache, 194));
        dlgDatei.ShowSave();
        pfad = dlgDatei.FileName();
        if (pfad.empty()) return;
        if (Modul_Global::PfadPruefen(pfad) == pfad) break;
        // The dialog offers the refused name again.
        rt::MsgBox(MessageTable(Sprache, 813), rt::vbOKOnly);
    }
    StartPfad(4) = Modul_Global::OrdnerVonPfad(pfad);
    // A new file is renamed over the old one (never deleted first): a failed save keeps the
    // old file and names the file it could not write.
    const std::string text = AutomatikDateiText();
    rt::ErrorTrap trap("cmdSpeichern_Click", "Automatik");
    trap.Run([&] {
        if (!win::WriteFileAtomically(vb::NativePath(pfad), text))
            vb::Raise(vb::ErrPathFileAccess, "cmdSpeichern_Click", pfad);
    });
    rt::DoEvents();
}
