// Palette files (.qdp): the colour table as text, one value per line.
//
//   line 1                "Farbpalette fuer Vantrel_2"
//   lines 2 … 13108       red, green, blue of colour numbers 0 … 4368
//   lines 13109 … 26215   "RealPalette not used"
//
// Older files start with a line holding "Farbpalette" and no "2" and carry colour numbers
// 0 … 254. The loader reads into a copy of the table and takes it over at the end, so a
// load that the user cancels after an error, or of a file that ends early, leaves the table
// as it was.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/ColourTables.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kKopfzeile = "Farbpalette fuer Vantrel_2";
constexpr const char* kFuellzeile = "RealPalette not used";
constexpr long kFuellzeilen = 13107;

std::string Text(int number) { return MessageTable(Sprache, number); }

bool Enthaelt(const std::string& s, const char* teil) { return s.find(teil) != std::string::npos; }

// The palette file's lines (error 53 when it does not exist).
std::vector<std::string> ZeilenLesen(int nr, const std::string& pfad) {
    vb::Open(nr, pfad, vb::OpenMode::Input);
    std::vector<std::string> zeilen;
    try {
        while (!vb::Eof(nr)) zeilen.push_back(vb::FileOf(nr).LineInput());
    } catch (...) {
        vb::Close(nr);
        throw;
    }
    vb::Close(nr);
    return zeilen;
}

void ProblemProtokollieren(const std::string& name, const std::string& ersteZeile) {
    if (LogDateiNr == 0) return;
    const std::string sterne(65, '*');
    WriteLogLine(sterne);
    WriteLogLine(LogTimeStamp() + "  Problem: Farbpalette laden. Dateiname: " + name + "        ErsteZeile=" + ersteZeile);
    WriteLogLine(sterne);
}

} // namespace

void FrmHaupt::FarbpaletteLaden() {
    rt::ErrorTrap trap("FarbpaletteLaden", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .Before([] { frmStartFenster.HideForMessage(); })
        .OnAccessError([this] {
            return " 75. frmHaupt, Sub FarbpaletteLaden          Fehler bei Zugriff auf Datei: " +
                   DateinameFarbpalette;
        });

    if (!trap.Step([&] { DateiNrFarbe = vb::FreeFile(); })) return;
    if (DateinameFarbpalette.empty()) {
        cmdNewFarbpalette_Click();
        return;
    }
    // A file that ends before its last value (an empty one included) is reported once and
    // ends the load, whatever the answer: the table stays as it was, since a half-read file
    // is no palette and going on would read lines that are not there.
    auto zuKurz = [&] { trap.Step([] { vb::Raise(vb::ErrInputPastEnd); }); };
    std::vector<std::string> zeilen;
    if (!trap.Step([&] { zeilen = ZeilenLesen(DateiNrFarbe, DateinameFarbpalette); })) return;
    if (zeilen.empty()) return zuKurz();

    const std::string& erste = zeilen.front();
    const bool neu = Enthaelt(erste, "Farbpalette") && Enthaelt(erste, "Vantrel_2");
    const bool alt = !neu && Enthaelt(erste, "Farbpalette") && !Enthaelt(erste, "2");
    if (!neu && !alt) {
        ProblemProtokollieren(DateinameFarbpalette, erste);
        cmdNewFarbpalette_Click();
        rt::DoEvents();
        return;
    }

    const long letzte = neu ? kFarbtabelleObergrenze : 254;
    if (zeilen.size() < 1 + 3 * static_cast<std::size_t>(letzte + 1)) return zuKurz();

    vb::VBArray2<double> tabelle = Farbtabelle;
    std::size_t zeile = 1;
    for (long nr = 0; nr <= letzte; ++nr) {
        for (long c = 0; c <= 2; ++c) {
            const std::string& wert = zeilen[zeile++];
            if (!trap.Step([&] { tabelle(nr, c) = vb::CInt(wert.empty() ? std::string("0") : wert); })) return;
        }
    }
    if (alt) {
        tabelle(255, 0) = 255;
        tabelle(255, 1) = 255;
        tabelle(255, 2) = 0;
    }
    Farbtabelle = std::move(tabelle);

    trap.Step([] { Farbtabellen::PaletteAnsichtNeuZeichnen(); });
    trap.Step([] { Farbtabellen::AusgabenKorrigieren(); });
    rt::DoEvents();
    trap.Step([] { Farbtabellen::IconsNeuZeichnen(); });
}

void FrmHaupt::FarbpaletteSpeichern() {
    rt::ErrorTrap trap("FarbpaletteSpeichern", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAccessError([this] {
        return " 75. frmHaupt, Sub FarbpaletteSpeichern_ was unable to safe file: " + DateinameFarbpalette;
    });
    trap.Run([&] {
        try {
            DateiNrFarbe = vb::FreeFile();
            std::string text = std::string(kKopfzeile) + "\r\n";
            for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
                for (long c = 0; c <= 2; ++c) text += vb::CStr(Farbtabelle(nr, c)) + "\r\n";
            for (long i = 0; i < kFuellzeilen; ++i) text += std::string(kFuellzeile) + "\r\n";
            // Written beside the old file and renamed over it: a failed save keeps the old one.
            vb::OpenReplacing(DateiNrFarbe, DateinameFarbpalette, vb::OpenMode::Output);
            vb::FileOf(DateiNrFarbe).WriteText(text);
            vb::Close(DateiNrFarbe);
        } catch (const vb::VbError&) {
            vb::CloseAbandon(DateiNrFarbe);
            throw;
        }
    });
}

void FrmHaupt::cmdLoadPalette_Click() {
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter("QD-Palette (*.qdp)|*.qdp");
    dlgDatei.SetDialogTitle(Text(197));
    PicFigur_Sperren = true;
    dlgDatei.ShowOpen();
    if (!dlgDatei.FileName().empty()) {
        DateinameFarbpalette = dlgDatei.FileName();
        FarbpaletteLaden();
    }
    PicFigur_Sperren = false;
}

void FrmHaupt::cmdSavePalette_Click() {
    rt::ErrorTrap trap("cmdSavePalette_Click", "frmHaupt");
    trap.Short();
    trap.Step([&] {
        dlgDatei.SetFileName("");
        dlgDatei.SetFilter("*.qdp(QD Palette)|*.qdp");
        dlgDatei.SetDialogTitle(Text(45));
    });
    PicFigur_Sperren = true;
    trap.Step([&] { dlgDatei.ShowSave(); });
    if (dlgDatei.FileName().empty()) {
        PicFigur_Sperren = false;
        return;
    }
    // An existing file is replaced by the save itself (see FarbpaletteSpeichern).
    rt::DoEvents();
    DateinameFarbpalette = dlgDatei.FileName();
    trap.Step([&] { FarbpaletteSpeichern(); });
    PicFigur_Sperren = false;
}
