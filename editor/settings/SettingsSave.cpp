// The full save pass of the options dialog: every options section in twelve steps, with the
// progress window. The writes (with those of any handler running in its pauses) are collected
// and the file replaced once at the end, so a failed save leaves the old file as it was.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/options/OptionsLock.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

#include <functional>
#include <vector>

using namespace Einstellungsdatei;

namespace {

// The general save finishes before it returns; a flag that never comes must not hang the
// options dialog, so the wait ends after this many seconds.
constexpr int kAllgemeinSekundenHoechstens = 30;

// The lock in its stored form: a clear value of an older file becomes its digest now.
void SchlossSpeichern() {
    if (OptionenPasswort != kKeinOptionenPasswort && !IstOptionenPasswortDigest(OptionenPasswort))
        OptionenPasswort = OptionenPasswortDigest(OptionenPasswort);
    SchreibeText("Optionen", "opener", OptionenPasswort);
}

struct Speicherschritt {
    int Nr;
    std::vector<std::function<void()>> Teile;
};

} // namespace

void FrmHaupt::INI_Speichern() {
    const std::vector<Speicherschritt> schritte = {
        {1, {TasteLoesenSpeichern}},
        {2, {TextSmsOptionenSpeichern}},
        {4, {MidiOptionenSpeichern}},
        {5, {DmxOptionenSpeichern}},
        {6, {OptimierungSpeichern}},
        {7, {HardwareSpeichern, AusgabeZonenSpeichern}},
        {8, {HauptfensterEinstellungenSpeichern, GeometrieSpeichern, FarbachseSpeichern}},
        // The effects window's section, which the load reads, in the step the pass left free.
        {9, {EffektfensterEinstellungenSpeichern}},
        {10, {DmxGeraeteSpeichern, DmxFensterEinstellungenSpeichern}},
        {11,
         {SonstigeOptionenSpeichern, DmxSteuertSpeichern, SonstigeOptionenNachDmxSpeichern, SchlossSpeichern,
          FarbkorrekturSpeichern}},
        {12, {[this] {
             AllgemeineEinstellungenGespeichert = false;
             Speichere_AllgemeineEinstellungen();
             for (int s = 0; !AllgemeineEinstellungenGespeichert && s < kAllgemeinSekundenHoechstens; ++s)
                 Modul_Global::Warte(1000);
         }}},
    };

    // The settings were not loaded at start-up: writing what the program holds would put its
    // start-up values over the user's file, so the file stays as it is and the user is told.
    if (INI_Schreiben_Lesen::SchreibenGesperrt(IniQuellDatei)) {
        rt::MsgBox(MessageTable(Sprache, 1580), rt::vbOKOnly | rt::vbExclamation);
        return;
    }
    SpeicherlaufBeginnen();
    rt::ErrorTrap trap("INI_Speichern", "frmHaupt");
    // Error 53 ends the pass without a message; what was written so far is kept.
    trap.QuietOn({vb::ErrFileNotFound});
    bool weiter = true;
    for (const Speicherschritt& s : schritte) {
        // Step 12 shows itself once the general save has finished.
        if (s.Nr < 12 && !trap.Step([&] { Modul_Global::FortschrittAnzeigen(s.Nr, 12); })) break;
        for (const auto& teil : s.Teile)
            if (!(weiter = trap.Step(teil))) break;
        if (!weiter) break;
        if (!trap.Step(rt::DoEvents)) break;
    }
    // Step 12 of 12 closes the progress window, also after an early end.
    rt::ResumeNext([] { Modul_Global::FortschrittAnzeigen(12, 12); });
    if (!SpeicherlaufAbschliessen())
        rt::MsgBox(MessageTable(Sprache, 1953), rt::vbOKOnly | rt::vbExclamation);
}
