// The environment block of the debug log: with which version, paths and regional settings
// this start runs.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/effects/frmEffekts.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/App.h"

#include <string>
#include <utility>

namespace {

// Labels padded to 29 characters, each with its locale item (Windows LCTYPE numbers).
const std::pair<const char*, int32_t> kLocaleZeilen[] = {
    {"Gruppierung Links Vom Komma: ", 16},
    {"Zahlen Hinter dem Komma:     ", 17},
    {"F\xFChrende Nullen:             ", 18},
    {"Sprachen ID:                 ", 1},
    {"Lokalisierter Sprachname:    ", 2},
    {"Engl. Aequivalent:           ", 4097},
    {"Abgek\xFCrzt:                   ", 3},
    {"Sprache in Landessprache:    ", 4},
    {"Laendercode:                 ", 5},
    {"Laendername:                 ", 6},
    {"Laendername in Engl.:        ", 4098},
    {"Abgek\xFCrzt:                   ", 7},
    {"Land in Landessprache:       ", 8},
    {"Standard Sprach-ID:          ", 9},
    {"Standard Landes-ID:          ", 10},
    {"Standard Codeseite:          ", 11},
};

} // namespace

// Every action runs through StartSchritt, and a false result ends the block at once, leaving the
// lines written so far in the log.
void FrmHaupt::UmgebungProtokollieren() {
    // Wait until the window is no longer busy: at least one pause.
    if (!StartSchritt([&] {
            // Besetzt is tested after each wait, and the loop has no time limit of its own:
            // whatever set the flag has to clear it while Warte runs.
            do {
                Modul_Global::Warte(10);
            } while (Besetzt);
        }))
        return;
    Meilenstein("Messages laden erledigt");
    if (!StartSchritt([] { frmEffekts.SetWindowState(rt::vbMinimized); })) return;

    const std::string sterne(52, '*');
    std::string ordner = rt::App.Path();
    // Testing for empty first keeps back() off an empty string. "/opt/x" becomes "/opt/x/", a path
    // already ending in a slash stays as it is, and an empty one becomes "/".
    if (ordner.empty() || ordner.back() != '/') ordner += '/';
    // A line that cannot be written goes to the trap; the next one is tried.
    auto zeile = [&](const std::function<std::string()>& text) {
        // The text is built inside the step too, so an error while composing it is handled like a
        // failed write.
        return StartSchritt([&] { WriteLogLine(text()); });
    };
    // Writes n blank lines and stops at the first one that reports false, passing that on to the
    // caller.
    auto leer = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (!zeile([] { return std::string(); })) return false;
        return true;
    };
    if (!zeile([&] { return sterne; })) return;
    if (!zeile([&] { return StartZeitNummer() + "Alle Fenster geladen"; })) return;
    if (!zeile([&] { return sterne; })) return;
    if (!leer(4)) return;
    if (!zeile([] { return "Programmversion: " + ProgrammVersion + "//" + SupportAdresse; })) return;
    if (!leer(2)) return;
    if (!zeile([] { return "INI file Pfad      ==> " + IniDatei; })) return;
    if (!zeile([] { return "Temp File Pfad     ==> " + TempPfad; })) return;
    if (!zeile([] { return "Program Daten Pfad ==> " + ProgrammDataPfad; })) return;
    if (!zeile([&] { return "Anwendungs Ordner  ==> " + ordner; })) return;
    if (!leer(2)) return;
    // Padded to the width of the table's labels, so the values line up in one column.
    if (!zeile([] { return "Trennzeichen:                " + Dezimaltrennzeichen; })) return;
    // The init captures copy label and item into ordinary variables, since C++17 lambdas cannot
    // capture structured bindings directly. The first pass appends the value of locale item 16 to
    // its label.
    for (const auto& [label, item] : kLocaleZeilen)
        if (!zeile([&, l = label, i = item] { return std::string(l) + Modul_Global::LocaleInfoLesen(i); })) return;
    if (!leer(2)) return;
    // The last line, so its result decides nothing.
    zeile([&] {
        return StartZeitNummer() + std::string(19, ' ') +
               "frmHaupt *************************************************************frm_Load Aufgerufen";
    });
}
