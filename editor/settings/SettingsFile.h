#pragma once
// The settings file's passes and sections. frmHaupt.IniLaden reads every section in a fixed
// order, frmHaupt.INI_Speichern writes them back; each section has a reader and a writer
// here. All of them use IniQuellDatei (empty: IniDatei).
//
// Values keep the file's encodings: singles as the value times 10000 (half to even), flags
// -1 / 0 through the same encoding. A value too large for its target raises error 6 (the
// language's conversions), which the load pass's trap reports.
//
// A full save pass collects its writes in a private-profile batch and replaces the file once,
// atomically, at its end: the old file stays byte for byte when the save fails. While it
// runs, the window thread sees the file through the batch: reads (the load's readers, the
// settings routines) answer with the queued values, and writes other code makes while the
// pass waits (its window-message pauses) join the batch. Other threads' writes go to the file
// and are kept, since the batch is applied to the file as it is when the pass ends. An early
// end (Cancel in the error box) still commits what was queued.
#include <string>

// DMX features are available; every load pass sets it, nothing clears it.
extern bool DMXAktiv;

namespace Einstellungsdatei {

// ---- values ---------------------------------------------------------------------------------
// Reads through the settings routines (debug-log line, window messages), the current value as
// default.
double LeseZahl(const std::string& Abschnitt, const std::string& Schluessel, double Aktuell);
bool LeseFlag(const std::string& Abschnitt, const std::string& Schluessel, bool Aktuell);
std::string LeseText(const std::string& Abschnitt, const std::string& Schluessel, const std::string& Aktuell);
// Writers: into the running save pass, or straight to the file. A single beyond the Long
// range after scaling is not written (as the settings routine does).
void SchreibeZahl(const std::string& Abschnitt, const std::string& Schluessel, double Wert);
void SchreibeFlag(const std::string& Abschnitt, const std::string& Schluessel, bool Wert);
void SchreibeText(const std::string& Abschnitt, const std::string& Schluessel, const std::string& Wert);
// A 32-bit integer as decimal text (rounded half to even; nothing written beyond the range).
void SchreibeLong(const std::string& Abschnitt, const std::string& Schluessel, double Wert);

// True while a full save pass (or a general save) collects writes.
bool SpeicherlaufOffen();

// ---- sections of this folder ------------------------------------------------------------------
// "Optionen_Optimierung": the per-output optimisation and colour-correction line values.
void OptimierungLaden();
void OptimierungSpeichern();
// "Optionen_Hardware", "OptionenSonstige", the DMX devices of "Optionen_4_frmdmx": routing,
// count-down outputs, output names and devices; then the routing check boxes.
void HardwareLaden();
// Step 7's part: the check box, names and devices, count-down outputs, [OptionenSonstige],
// the routing flags.
void HardwareSpeichern();
// Step 10's part: the DMX devices' internal names.
void DmxGeraeteSpeichern();
// "OptionenAusgabe": audience zones, brightness, transition width.
void AusgabeZonenLaden();
void AusgabeZonenSpeichern();
// "Geometriekorrektur(<o>)" for every output.
void GeometrieLaden();
void GeometrieSpeichern();

// ---- text, printer and MIDI ------------------------------------------------------------------
// [IgnoreNoteOfValue]: the key-release switch and the sequencer's menu tick.
void TasteLoesenLaden();
void TasteLoesenSpeichern();
// [Optionen_Text_SMS]: the text page's boxes and folders, then the font values; the font
// index defaults to "Arial"'s entry in the text window's font list, or on a system without it
// to the entry of its closest installed family, and the text window selects the index read.
void TextSmsOptionenLaden();
// Boxes, check boxes and folders (the font values go with the general save).
void TextSmsOptionenSpeichern();
// Printer measures and MIDI device names from [Optionen_Midi,Printer,Keyborad], the DMX
// pass-through from [Optionen_midi,Printer,Keyboard]; the MIDI dialog is shown and confirmed.
void MidiOptionenLaden();
void MidiOptionenSpeichern();

// ---- window settings ----------------------------------------------------------------------
// [Optionen_4_FrmHaupt]: colour and grid, then track 0 selected for editing.
void HauptfensterEinstellungenLaden();
void HauptfensterEinstellungenSpeichern();  // colour and grid
// The colour axis and the palette slice (after the simulation section).
void FarbachseLaden();
void FarbachseSpeichern();                  // the colour axis after the geometry
// [Optionen_4_FrmEffekts]: the effects window's channels into figure 0 and the edited figure.
void EffektfensterEinstellungenLaden();
void EffektfensterEinstellungenSpeichern();

// ---- general block ------------------------------------------------------------------------
// The block of the load pass the general save keeps, steps 1 … 16 (with the options' keys in
// between); a first start's general save runs at its step 12.
void AllgemeineEinstellungenLaden();

// ---- DMX ----------------------------------------------------------------------------------
// [DMX_Steuert] "IndexNummer": what DMX input drives.
void DmxSteuertLaden();
void DmxSteuertSpeichern();
// The DMX window (master, crossfade bars), then the DMX options (count, offset, intervals).
void DmxFensterEinstellungenLaden();
void DmxOptionenLaden();
void DmxOptionenSpeichern();               // [Optionen_DMX]
void DmxFensterEinstellungenSpeichern();   // the DMX window's sliders and offset

// ---- other options (built with the options' other sections) -------------------------------
void SprachEinstellungLaden();             // [Optionen_SonstigeSettings]
void MonitorSchalterLaden();               // general block step 3
void FarbwahlArtLaden();                   // step 5
void StartPfadeLaden();                    // step 7
void FarbkorrekturLaden();                 // step 9 [Farbkorrektur]
void PlayListPfadPrefixLaden();            // step 11, before [DMX_Steuert]
void AbschaltzeitLaden();                  // step 11, after it: switch-off time, [Optionen_Sonstiges_2]
void AusgabeVerschiebungUndSkinnLaden();   // step 14
void MaxDeviceCountLaden();                // step 16, with [OptionenFarbkorrektur]
// Step 11 in three parts around [DMX_Steuert] and the lock: language … [Optionen_Sonstiges_2];
// the prefix … [Optionen Sonstige 2]; [OptionenFarbkorrektur] and [Optionen Sonstige].
void SonstigeOptionenSpeichern();
void SonstigeOptionenNachDmxSpeichern();
void FarbkorrekturSpeichern();

} // namespace Einstellungsdatei
