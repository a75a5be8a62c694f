// The steps both ILDA exports of the playback engine share.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/ColourTables.h"
#include "editor/library/IldaGlobals.h"
#include "editor/media/MediaData.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/IldaExport.h"
#include "editor/playback/OutputClock.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace ildaexport {

// Asks for the file name, format and numbers of an ILDA export, prepares the files and appends the
// outputs' frames to them. A caller sets up the dialog, takes the chosen name, deletes the old
// file and derives the base name, then writes palettes between AltePaletteAnfang and
// AltePaletteEnde. In each pass an output is optimised before it is appended. The steps share
// globals such as ShowZeit and the slot tables.
double ZahlFragen(const std::string& frage, const std::string& vorgabe) {
    const std::string antwort = rt::InputBox(frage, "", vorgabe);
    if (!vb::IsNumeric(antwort)) vb::Raise(vb::ErrTypeMismatch);
    return vb::CDbl(antwort);
}

std::string FormatFrage() {
    std::string frage;
    for (int n : {745, 746, 747, 748, 749, 750, 1097, 751}) {
        if (!frage.empty()) frage += "\r\r";
        frage += MessageTable(Sprache, n);
    }
    return frage;
}

void ExportDialogVorbereiten(const char* titel) {
    frmHaupt.dlgDatei.SetFileName("");
    frmHaupt.dlgDatei.SetFilter(MessageTable(Sprache, 1742));
    frmHaupt.dlgDatei.SetDialogTitle(titel);
}

std::string ExportDateiFragen() {
    // The lock outlasts this call, on Cancel too, so the caller must clear PicFigur_Sperren on its
    // way out.
    frmHaupt.PicFigur_Sperren = true;
    frmHaupt.dlgDatei.ShowSave();
    return frmHaupt.dlgDatei.FileName();
}

// Sets all three flags on each call, so nothing remains from an earlier export: 2 clears them all,
// 3 sets only IldaOhneFarbtabelle, 5 sets IldaFormat5 as well.
void FormFlagsSetzen(int a) {
    IldaOhneFarbtabelle = !(a == 1 || a == 2);
    IldaFormat5 = a == 5;
    IldaFormat0 = a == 6;
}

// Lowering single bytes keeps the length, so the position found in klein also fits dateiname:
// "Show.ILD.ild" gives "Show".
std::string BasisName(const std::string& dateiname) {
    std::string klein = dateiname;
    std::transform(klein.begin(), klein.end(), klein.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto stelle = klein.find(".ild");
    return stelle == std::string::npos ? dateiname : dateiname.substr(0, stelle);
}

void DateiLoeschen(const std::string& dateiname) {
    std::error_code fehler;
    // With the error code passed in, a failed check counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(vb::ExistingPath(dateiname), fehler)) return;
    vb::Kill(dateiname);
    rt::DoEvents();
}

void AltePaletteAnfang() {
    frmHaupt.alte_paletteErstellen();
    Farbtabellen::PaletteAnsichtNeuZeichnen();
}

void AltePaletteEnde() {
    frmHaupt.FarbpaletteLaden();
    Modul_Global::Warte(100);
}

void Fortschrittsmarke() {
    frmSequenzer.picTime.Line(ShowZeit, WaveMin, ShowZeit, WaveMax, 255);
}

void AusgabeOptimieren(int16_t o) {
    int16_t weg = o;
    if (OutputPointCount(o) == 0 || FarbkorrekturTestAktiv) frmHaupt.SetzeMindestPunktzahl(weg);
    // Reloaded so that the second call gets o whatever the first did with its argument.
    weg = o;
    frmHaupt.optimiceAusgabe(weg);
}

void AusgabeAnhaengen(int16_t o, const std::string& datei) {
    // Tested for each output, so a stop in mid-pass adds no further frame.
    if (!ausgabe::Laeuft() || !IldaShowExportAktiv) return;
    Fortschrittsmarke();
    frmHaupt.Ilda_RGBFrameHinzufuegen(datei, o);
}

void FigurenVonSpurenNehmen() {
    for (long t = 0; t <= Tracks.UBound(); ++t) Tracks(t).Figur = -1;
}

void EndeMelden(double t0) {
    frmHaupt.xtime.Halt();
    // Milliseconds are rounded down to whole seconds: 12900 gives 12.
    rt::MsgBox(MessageTable(Sprache, 78) + std::to_string(static_cast<long long>(std::floor((frmHaupt.xtime.RunTime() - t0) / 1000))) +
               " S");
}

void SlotsSchliessen() {
    for (long slot = -1; slot <= 16; ++slot) {
        if (!IldaDateiOffen(slot)) continue;
        // Marked closed first: a close that fails must not leave the slot open for the next
        // export.
        IldaDateiOffen(slot) = false;
        vb::Close(IldaDateiNr(slot));
    }
}

} // namespace ildaexport
