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

} // namespace Bibliothek
