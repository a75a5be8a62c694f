#pragma once
// Shared steps of the library scan, the list commands and the figure saving.
#include <cstdint>
#include <string>

namespace Bibliothek {

// The kind of library entry n (EintragsArt; 0 outside the table).
int16_t Art(long n);

// Saves the selected entry: a show part through the timeline, else the edited figure
// (DateinameBekannt as FigurSpeichern takes it); then the working figure's icon is selected.
void EintragSpeichern(int16_t DateinameBekannt);

// The DMX macro list with its four built-in entries, and the off macro built.
void MakroListeAnfangen();

// Reads the show folder anew after a command changed its files (a save, a delete, the
// reload): the show and its live keys stay. While output runs every track keeps what it
// plays, its figure or show part found again by the entry's name (an entry whose file went
// plays no more); the tracks that played entry `Gespeichert` play the entry named
// `GespeichertAls` when it is listed (the figure just saved as that file). Output holds no
// pass over the half-read tables meanwhile.
void NeuLesen(int16_t Gespeichert = -1, const std::string& GespeichertAls = "");

// While set, a change of the library's folder keeps the live show (its key table, name and
// folder) as a rebuild of the same folder does: a new timeline show takes its media's folder
// for the timeline and the figures, and leaves the live show as the user has it.
extern bool LiveShowBehalten;

// Whether output runs and a track plays library entry n (its figure or its show part).
bool SpieltGerade(long n);

// The pause a save or the reload would give the files before the library is read: none, as
// the files are in place when it is read (the windows stay greyed only as long as the work).
void VorDemLesenWarten(double Ms);

// The editor's choice after a save or a reload: with output off entry `Eintrag` is chosen as
// a click on its icon chooses it, onto the edited track. While output runs the edited track
// keeps what it plays and the icon window shows that entry.
void NachDemSpeichernWaehlen(int16_t Eintrag);

// Whether the figure list's click leaves the editor's displays alone: the turbo spares them
// while output plays or a batch command runs. With output off a click always shows what was
// chosen, whatever left the turbo on (show mode that never showed the black window, or one
// ended by the timeline's stop, keeps it set).
bool AnzeigenSparen();

// After the timeline's stop emptied every track while output stays off: the entry the figure
// list still selects goes back on the edited track (as a click on it would put it there), so
// that the canvas and its information show what the list names. With output on the tracks
// stay empty, as the stop leaves the live output.
void AuswahlNachStoppZeigen();

} // namespace Bibliothek
