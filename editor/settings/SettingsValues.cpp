// Reading and writing single settings values in the file's encodings, and the write queue of
// the full save pass.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/win/ProfileFile.h"

#include <memory>

namespace Einstellungsdatei {
namespace {

// The open save pass: its file and its queued writes.
struct Speicherlauf {
    std::string Datei;
    std::unique_ptr<win::ProfileBatch> Batch;
};
Speicherlauf& Lauf() {
    static Speicherlauf lauf;
    return lauf;
}

const std::string& ZielDatei() { return IniQuellDatei.empty() ? IniDatei : IniQuellDatei; }

void Schreibe(const std::string& Abschnitt, const std::string& Schluessel, const std::string& Wert) {
    Speicherlauf& lauf = Lauf();
    if (lauf.Batch && lauf.Datei == ZielDatei()) {
        lauf.Batch->Write(Abschnitt, Schluessel, Wert);
        // As every settings write does: pending window messages run.
        rt::DoEvents();
    } else {
        INI_Schreiben_Lesen::IniWrite(Abschnitt, Schluessel, Wert, IniQuellDatei);
    }
}

} // namespace

double LeseZahl(const std::string& Abschnitt, const std::string& Schluessel, double Aktuell) {
    return INI_Schreiben_Lesen::IniGetSingle(Abschnitt, Schluessel, static_cast<float>(Aktuell), IniQuellDatei);
}

bool LeseFlag(const std::string& Abschnitt, const std::string& Schluessel, bool Aktuell) {
    return LeseZahl(Abschnitt, Schluessel, Aktuell ? -1.0 : 0.0) != 0;
}

std::string LeseText(const std::string& Abschnitt, const std::string& Schluessel, const std::string& Aktuell) {
    return INI_Schreiben_Lesen::IniGetString(Abschnitt, Schluessel, Aktuell, IniQuellDatei);
}

void SchreibeZahl(const std::string& Abschnitt, const std::string& Schluessel, double Wert) {
    // The single's value times 10000 as a whole number; nothing is written beyond the Long range.
    // The product is taken exactly (a single times 10000 fits a double), so 32767 is stored as
    // 327670000 and not as the nearest single of it.
    std::string text;
    if (!rt::ResumeNext([&] { text = vb::CStr(vb::CLng(static_cast<double>(static_cast<float>(Wert)) * 10000.0)); })) return;
    Schreibe(Abschnitt, Schluessel, text);
}

void SchreibeFlag(const std::string& Abschnitt, const std::string& Schluessel, bool Wert) {
    SchreibeZahl(Abschnitt, Schluessel, Wert ? -1 : 0);
}

void SchreibeText(const std::string& Abschnitt, const std::string& Schluessel, const std::string& Wert) {
    Schreibe(Abschnitt, Schluessel, Wert);
}

void SchreibeLong(const std::string& Abschnitt, const std::string& Schluessel, double Wert) {
    std::string text;
    if (!rt::ResumeNext([&] { text = vb::CStr(vb::CLng(Wert)); })) return;
    Schreibe(Abschnitt, Schluessel, text);
}

bool SpeicherlaufOffen() { return Lauf().Batch != nullptr; }

void SpeicherlaufBeginnen() {
    // A protected main file gets no queue: every write goes to the settings routines, which
    // hold it back.
    if (INI_Schreiben_Lesen::SchreibenGesperrt(ZielDatei())) return;
    Lauf().Datei = ZielDatei();
    Lauf().Batch = std::make_unique<win::ProfileBatch>(Lauf().Datei);
}

bool SpeicherlaufAbschliessen() {
    Speicherlauf& lauf = Lauf();
    if (!lauf.Batch) return true;
    const bool ok = lauf.Batch->Commit();
    lauf.Batch.reset();
    lauf.Datei.clear();
    return ok;
}

void SpeicherlaufVerwerfen() {
    Lauf().Batch.reset();
    Lauf().Datei.clear();
}

} // namespace Einstellungsdatei
