#pragma once
// The text of a palette file (.qdp), as the save command writes it, for a colour table of
// colour numbers 0 … 4368 (channels 0 … 2); see PaletteFiles.cpp for the layout.
#include "platform/vb/VBArray.h"

#include <string>

std::string PalettenDateiText(const vb::VBArray2<double>& Tabelle);

// The foreign colour table as it ships: the standard colours with the ILDA format's default
// palette as colour numbers 0 … 63, into `Tabelle` (dimensioned -1 … 4368 × 0 … 2).
void FremdeFarbtabelleBilden(vb::VBArray2<double>& Tabelle);
