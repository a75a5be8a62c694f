// Palette files (.qdp): the colour table as text, one value per line.
//
//   line 1                "Farbpalette fuer Vantrel_2"
//   lines 2 … 13108       red, green, blue of colour numbers 0 … 4368
//   lines 13109 … 26215   "RealPalette not used"
//
// Older files start with a line holding "Farbpalette" and no "2" and carry colour numbers
// 0 … 254. The loader reads into a copy of the table and takes it over at the end, so a
// load that the user cancels after an error (in reading, or in correcting the outputs from
// the table read), or of a file that ends early, leaves the table as it was.
#include "editor/canvas/ColourTable.h"
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/TextLines.h"
#include "editor/core/ShowData.h"
#include "editor/library/ColourTables.h"
#include "editor/library/IldaStandardPalette.h"
#include "editor/library/PaletteFiles.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* kKopfzeile = "Farbpalette fuer Vantrel_2";
constexpr const char* kFuellzeile = "RealPalette not used";
constexpr long kFuellzeilen = 13107;

std::string Text(int number) { return MessageTable(Sprache, number); }

bool Enthaelt(std::string_view s, const char* teil) { return s.find(teil) != std::string::npos; }

// The palette file's text (error 53 when it does not exist), read in one piece into `text`.
void TextLesen(int nr, const std::string& pfad, std::string& text) {
    vb::Open(nr, pfad, vb::OpenMode::Input);
    try {
        vb::FileOf(nr).InputAllInto(text);
    } catch (...) {
        vb::Close(nr);
        throw;
    }
    vb::Close(nr);
}

// The room a load reads into: the file's text and the copy of the table the values go into.
// It is kept from one load to the next (the table a load replaces becomes the next load's
// copy), since a palette is a few hundred KB of text and a 100 KB table, and fresh blocks of
// that size each load are pages to map and fill. A load started while another still runs
// (from a box's event loop) takes room of its own.
struct PalettenRaum {
    std::string text;
    vb::VBArray2<double> tabelle;
    bool belegt = false;
};

class PalettenRaumNehmen {
public:
    PalettenRaumNehmen() : raum_(Gemeinsam().belegt ? eigen_ : Gemeinsam()) { raum_.belegt = true; }
    ~PalettenRaumNehmen() {
        // The text of a file far beyond a palette's size is not kept.
        if (raum_.text.capacity() > (1u << 20)) std::string().swap(raum_.text);
        raum_.belegt = false;
    }
    PalettenRaumNehmen(const PalettenRaumNehmen&) = delete;
    PalettenRaumNehmen& operator=(const PalettenRaumNehmen&) = delete;
    PalettenRaum& operator*() { return raum_; }

private:
    static PalettenRaum& Gemeinsam() {
        static PalettenRaum raum;
        return raum;
    }
    PalettenRaum eigen_;
    PalettenRaum& raum_;
};

// `ziel` becomes a copy of the colour table, in its own block when the bounds are the same.
void TabelleKopieren(vb::VBArray2<double>& ziel) {
    const bool gleich = ziel.IsDimensioned() && Farbtabelle.IsDimensioned() &&
                        ziel.LBound(1) == Farbtabelle.LBound(1) && ziel.UBound(1) == Farbtabelle.UBound(1) &&
                        ziel.LBound(2) == Farbtabelle.LBound(2) && ziel.UBound(2) == Farbtabelle.UBound(2);
    if (gleich)
        std::copy(Farbtabelle.data(), Farbtabelle.data() + Farbtabelle.Count(), ziel.data());
    else
        ziel = Farbtabelle;
}

// A value line as CInt reads it ("" as 0): a plain whole number of up to four digits
// directly, anything else through CInt (false when CInt raises; it is then raised again where
// the loader reports it).
bool WertLesen(std::string_view wert, double& ziel) {
    std::size_t i = !wert.empty() && wert[0] == '-' ? 1 : 0;
    if (wert.size() > i && wert.size() - i <= 4) {
        int v = 0;
        std::size_t k = i;
        for (; k < wert.size() && wert[k] >= '0' && wert[k] <= '9'; ++k) v = v * 10 + (wert[k] - '0');
        if (k == wert.size()) {
            ziel = i ? -v : v;
            return true;
        }
    }
    if (wert.empty()) {
        ziel = 0;
        return true;
    }
    return false;
}

// The text CStr gives a value, for the whole numbers a palette holds without its detour.
void WertAnhaengen(std::string& text, double wert) {
    if (wert == std::trunc(wert) && std::fabs(wert) < 1e9) {
        char buf[16];
        const auto ende = std::to_chars(buf, buf + sizeof buf, static_cast<long>(wert)).ptr;
        text.append(buf, ende);
    } else {
        text += vb::CStr(wert);
    }
    text += "\r\n";
}

// The filler lines after the values, the same in every file.
const std::string& Fuellzeilen() {
    static const std::string fuellung = [] {
        std::string zeile(kFuellzeile);
        zeile += "\r\n";
        std::string f;
        f.reserve(zeile.size() * kFuellzeilen);
        for (long i = 0; i < kFuellzeilen; ++i) f += zeile;
        return f;
    }();
    return fuellung;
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
    PalettenRaumNehmen raum;
    std::string& text = (*raum).text;
    if (!trap.Step([&] { TextLesen(DateiNrFarbe, DateinameFarbpalette, text); })) return;
    TextLines zeilen(text);
    if (zeilen.AtEnd()) return zuKurz();

    const std::string_view erste = zeilen.Next();
    const bool neu = Enthaelt(erste, "Farbpalette") && Enthaelt(erste, "Vantrel_2");
    const bool alt = !neu && Enthaelt(erste, "Farbpalette") && !Enthaelt(erste, "2");
    if (!neu && !alt) {
        ProblemProtokollieren(DateinameFarbpalette, std::string(erste));
        cmdNewFarbpalette_Click();
        rt::DoEvents();
        return;
    }

    // The values in one pass over the lines, each plain number straight into the copy of the
    // table; the lines only CInt can read are kept in file order and read once the file has
    // proved to hold every value, so a file that ends early shows no box but its own, and the
    // boxes of refused values come in the same order as before. Lines past the last value are
    // never looked at.
    const long letzte = neu ? kFarbtabelleObergrenze : 254;
    vb::VBArray2<double>& tabelle = (*raum).tabelle;
    TabelleKopieren(tabelle);
    struct Andere {
        long nr, c;
        std::string_view wert;
    };
    std::vector<Andere> andere;
    for (long nr = 0; nr <= letzte; ++nr) {
        for (long c = 0; c <= 2; ++c) {
            if (zeilen.AtEnd()) return zuKurz();
            const std::string_view wert = zeilen.Next();
            if (!WertLesen(wert, tabelle(nr, c))) andere.push_back({nr, c, wert});
        }
    }
    // CInt's error reported, not raised: a damaged file can refuse thousands of values, and a
    // raised error is a thrown exception each; the boxes and answers are the same.
    for (const Andere& a : andere) {
        double& ziel = tabelle(a.nr, a.c);
        if (!trap.StepReported([&] {
                int16_t wert = 0;
                const int fehler = vb::CIntOrError(a.wert, wert);
                if (fehler == 0) ziel = wert;
                return fehler;
            }))
            return;
    }
    if (alt) {
        tabelle(255, 0) = 255;
        tabelle(255, 1) = 255;
        tabelle(255, 2) = 0;
    }
    // The table read is taken over; `tabelle` keeps the one it replaces.
    std::swap(Farbtabelle, tabelle);

    const bool genommen = trap.Step([] { Farbtabellen::PaletteAnsichtNeuZeichnen(); }) &&
                          trap.Step([] { Farbtabellen::AusgabenKorrigieren(); });
    if (!genommen) {
        // Cancelled after an error in showing or correcting the new table (a level beyond a
        // byte): the load is given up, so the table is the one before and the outputs are
        // corrected from it again, as they were before the load.
        std::swap(Farbtabelle, tabelle);
        trap.Step([] { Farbtabellen::PaletteAnsichtNeuZeichnen(); });
        trap.Step([] { Farbtabellen::AusgabenKorrigieren(); });
        return;
    }
    rt::DoEvents();
    trap.Step([] { Farbtabellen::IconsNeuZeichnen(); });
}

std::string PalettenDateiText(const vb::VBArray2<double>& Tabelle) {
    const std::string& fuellung = Fuellzeilen();
    std::string text(kKopfzeile);
    text += "\r\n";
    text.reserve(text.size() + 3 * (kFarbtabelleObergrenze + 1) * 5 + fuellung.size());
    for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
        for (long c = 0; c <= 2; ++c) WertAnhaengen(text, Tabelle(nr, c));
    text += fuellung;
    return text;
}

void FremdeFarbtabelleBilden(vb::VBArray2<double>& Tabelle) {
    for (long nr = Tabelle.LBound(1); nr <= Tabelle.UBound(1); ++nr)
        for (long c = 0; c <= 2; ++c) Tabelle(nr, c) = 0;
    StandardFarbwuerfelSchreiben(Tabelle);
    for (std::size_t i = 0; i < kIldaStandardPalette.size(); ++i) {
        const IldaFarbe& f = kIldaStandardPalette[i];
        const long nr = static_cast<long>(i);
        Tabelle(nr, 0) = f.r;
        Tabelle(nr, 1) = f.g;
        Tabelle(nr, 2) = f.b;
    }
}

void FrmHaupt::FarbpaletteSpeichern() {
    rt::ErrorTrap trap("FarbpaletteSpeichern", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAccessError([this] {
        return " 75. frmHaupt, Sub FarbpaletteSpeichern_ was unable to safe file: " + DateinameFarbpalette;
    });
    trap.Run([&] {
        try {
            DateiNrFarbe = vb::FreeFile();
            const std::string text = PalettenDateiText(Farbtabelle);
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
        Farbtabellen::LeinwandNeuZeichnen();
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
