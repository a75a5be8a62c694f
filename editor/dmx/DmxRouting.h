#pragma once
// The DMX routing matrix and its map file, and the desk's working state the start-up resets.
//
// A map file ("DMX.map" in ProgrammDataPfad, or any ".map" file) is the matrix alone:
// 524,288 bytes, 512 × 512 int16 little-endian, the source running fastest: the value of
// DmxRouting(s, t) lies at byte offset ((t - 1) × 512 + (s - 1)) × 2.
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

inline constexpr long kDmxMapGroesse = 512L * 512L * 2L;
inline constexpr const char* kDmxMapName = "DMX.map";

// (source desk channel 1 … 512, output channel 1 … 512): -1 the source feeds the output.
extern vb::VBArray2<int16_t> DmxRouting;
// Above 0 while the desk sets its channel sliders by program.
extern int16_t DmxReglerSperre;
// The current step of the current macro.
extern int16_t AktuellerSchritt;
// A DMX output frame waits to be built and sent.
extern bool DmxSendenAnstehend;

// The one-to-one routing: -1 exactly where source = output.
void DmxRoutingIdentitaet();

namespace Modul_Global {
// Reads the matrix from Pfad ("" = the default map, and Pfad receives its path). A missing or
// empty file gives the one-to-one routing, which is then written as the default map. A file
// of any other size than a whole matrix is not read: a message names it, the matrix and the
// file stay as they are. Reports its own errors; never throws.
void DMXmap_Laden(std::string& Pfad);
// Writes the whole matrix to Pfad ("" = the default map, and Pfad receives its path): a new
// file renamed over the old one, so a failed write keeps the old map. Errors go to the caller.
void DMXmap_Speichern(std::string& Pfad);
} // namespace Modul_Global
