#pragma once
// The DMX macros the DMX window plays: a list of steps, each holding a value and two
// switches per channel 1 … 512, and 401 settings. Declared once here.
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <map>
#include <string>

inline constexpr long kDmxKanaele = 512;

// One step: laid out as stored in a macro file (values, switches, flags; no gaps).
struct DmxSchritt {
    vb::VBFixedArray<int16_t, 1, kDmxKanaele> Wert;     // 0 … 255; -1 channel not used
    vb::VBFixedArray<int16_t, 1, kDmxKanaele> Gesetzt;  // -1 crossfades into the step
    vb::VBFixedArray<uint8_t, 1, kDmxKanaele> Flag;     // 255 scaled by the master level
};

// A step that drives no channel: values -1, crossfading, scaled by the master level.
DmxSchritt LeererDmxSchritt();

struct DmxMacro {
    vb::VBArray<DmxSchritt> Schritte;              // at least step 0
    vb::VBFixedArray<int32_t, 0, 400> Einstellungen;  // 1 interval, 2 run mode, 3 sub-steps, 4 tick
};

// The step clipboard: empty until the first copy (one step) or insert (one empty step).
extern vb::VBArray<DmxSchritt> DmxSchrittAblage;

// By position in the macro list: 0 working, 1 laser on, 2 laser off, 3 off macro, then files.
extern vb::VBArray<DmxMacro> DmxMakros;
// The position of the current macro in the macro list (loaders and savers leave it at the
// position they wrote).
extern int16_t AktuellesMakro;
// The DMX master level 0 … 1 that scales flagged channels (settings key "DMXMaster").
extern double DmxMaster;
// Loop counter of the macro creation at start-up (4 afterwards until the DMX phase).
extern int16_t DmxMakroNr;

// Per key slot 0 … 3000 (bank × 250 + key code): the macro the key starts, 0 none.
extern vb::VBArray<int16_t> KeyMakro;
// Where KeyMakro came from: the show folder whose key list DMX.ord the library scan read
// into it (also when the folder had none), without a trailing separator; empty while the
// table belongs to no folder. And, by slot, the lines of that list that named no entry of
// the macro list then (a macro missing for the moment): a save writes them back as they
// stood, so a key outlives the absence of its macro.
struct KeyMakroHerkunft {
    std::string Ordner;
    std::map<long, std::string> Unbekannt;
};
extern KeyMakroHerkunft KeyMakroGelesen;
// A folder path as KeyMakroGelesen names it: without trailing separators, except a root.
std::string KeyListenOrdner(std::string Pfad);
// The DMX output frame 0 … 512 (element 0 the start code, sent as 0) and the current value
// of each output channel 1 … 512, where a crossfade starts and an unreached channel stays.
extern vb::VBArray<uint8_t> DmxOut;
extern vb::VBArray<uint8_t> DmxIstWerte;
// The crossfade increment per tick of each routed pair (source 1 … 512, output 1 … 512):
// fractions, so a slow fade keeps its exact slope.
extern vb::VBArray2<double> DmxUeberblendDelta;
// Crossfade ticks still to run; above 0 while a crossfade runs.
extern double DmxUeberblendRest;
// The DMX input frame, -600 … 600.
extern vb::VBArray<uint8_t> DmxIn;

// The DMX tables above with their start-up bounds, all zero.
void DmxTabellenAnlegen();

// Macros 0 … 3 as the start-up creates them: one empty step, 1 crossfade sub-step, the
// other settings 0.
void DmxMakrosAnlegen();
