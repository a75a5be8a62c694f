#pragma once
// The colour table commands' shared steps and the foreign colour table.
#include <string>

// The foreign colour table file in the program folder.
inline constexpr const char* kFremdFarbtabelleDatei = "Pangolin_Farbtabelle.qdp";

namespace Modul_Global {
// Loads the foreign colour table into Farbtabelle, keeping frmHaupt.DateinameFarbpalette.
void FremdFarbtabelleLaden();
// The same for a table that stays in force (the menu entry, an imported show): its colour 0,
// the ILDA red that the colour ring shows, becomes black again, because colour 0 is the
// blanked colour of every figure and lit it would light their blanked moves on the lasers.
void FremdFarbtabelleInKraft();
} // namespace Modul_Global

namespace Farbtabellen {
// Redraws the palette view on the checked axis (nothing when no axis is checked).
void PaletteAnsichtNeuZeichnen();
// Rebuilds the corrected colour tables of outputs 0 … 15 after Farbtabelle changed.
void AusgabenKorrigieren();
// Redraws the icon of every entry of the figure list.
void IconsNeuZeichnen();
// Redraws the edited figure on the canvas, whose colours come from the table: the commands
// that put another table in place end with it.
void LeinwandNeuZeichnen();
} // namespace Farbtabellen
