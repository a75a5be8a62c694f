#pragma once
// Shared steps of the library scan, the list commands and the figure saving.
#include <cstdint>

namespace Bibliothek {

// The kind of library entry n (EintragsArt; 0 outside the table).
int16_t Art(long n);

// Saves the selected entry: a show part through the timeline, else the edited figure
// (DateinameBekannt as FigurSpeichern takes it); then the working figure's icon is selected.
void EintragSpeichern(int16_t DateinameBekannt);

// The DMX macro list with its four built-in entries, and the off macro built.
void MakroListeAnfangen();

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
