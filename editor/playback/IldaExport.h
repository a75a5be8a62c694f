#pragma once
// What the show render and the figure export into ILDA files share: the format question and
// its flags, the base-name rule, the file deletion, the palette sections, the progress mark
// and the closing of the export slots.
#include <cstdint>
#include <optional>
#include <string>

namespace ildaexport {

// Asks a number by an input box without title (prompt, default). An answer that is no number
// (the box's Cancel gives "") raises error 13 for the caller's trap.
double ZahlFragen(const std::string& frage, const std::string& vorgabe);
// The format question's prompt: texts 745 … 750, 1097, 751, two CRs between.
std::string FormatFrage();
// The main window's file dialog set for an ILDA file: no name, the ILDA filter, `titel`.
void ExportDialogVorbereiten(const char* titel);
// The canvas locked, the save dialog shown; the chosen name ("" on Cancel).
std::string ExportDateiFragen();
// The form flags from format answer a (1 … 6).
void FormFlagsSetzen(int a);
// The chosen name cut before its first ".ild" in any letter case (the whole name without).
std::string BasisName(const std::string& dateiname);
// Deletes the file when it exists; messages are processed after a deletion.
void DateiLoeschen(const std::string& dateiname);
// The old palette built and shown, the palette section written at the start of each file
// (`schreiben` is called per file), the user's colour table back, 100 ms wait.
template <class F>
void PalettenAbschnitte(F&& schreiben);
void AltePaletteAnfang();
void AltePaletteEnde();
// The render's red mark on the timeline's waveform strip at ShowZeit.
void Fortschrittsmarke();
// Every open export slot -1 … 16 closed (its file takes its place beside older files).
void SlotsSchliessen();
// Output o's points optimised for the file (a minimum count when it drew nothing or the colour
// test runs), then, while output runs and the export is on, its frame appended to `datei`
// after the progress mark. Two statement groups: each under the caller's trap.
void AusgabeOptimieren(int16_t o);
void AusgabeAnhaengen(int16_t o, const std::string& datei);
// No figure on any track.
void FigurenVonSpurenNehmen();
// "Export finished after n S", counted from t0 on the output clock.
void EndeMelden(double t0);
// A control's Click when it has one.
template <class C>
void Klicken(C& c) {
    if (c.Click) c.Click();
}
// The largest frame count a frame header holds.
inline constexpr double kMaxFrames = 65535;

template <class F>
void PalettenAbschnitte(F&& schreiben) {
    AltePaletteAnfang();
    schreiben();
    AltePaletteEnde();
}

} // namespace ildaexport
