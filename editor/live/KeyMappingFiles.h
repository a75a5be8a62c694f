#pragma once
// The DMX-value and MIDI-note key mappings of the live show, written into the show folder
// beside the key list.
namespace Modul_Global {

// Writes DmxTasten (3328 bytes) to the lstDir folder as "DMX2Tasten.Mapping".
void DMX2Taste_speichern();
// Writes MidiTasten (1664 bytes) to the lstDir folder as "Midi2Tasten.Mapping".
void midi2Taste_speichern();

} // namespace Modul_Global
