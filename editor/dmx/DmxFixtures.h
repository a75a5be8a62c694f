#pragma once
// The DMX fixtures: one record per fixture, the list the desk shows.
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

struct DmxGeraet {
    int16_t StartAdresse = 0;  // DMX channel of channel row 1
    uint8_t Kanalzahl = 0;
    vb::VBArray2<int32_t> Icon;  // 54 × 54 pixels, (x, y) 0 … 53, 0x00BBGGRR
    std::string GeraeteName;
    uint8_t RotKanal = 0, GruenKanal = 0, BlauKanal = 0;  // channel rows; 0 = none
    uint8_t XKanalHigh = 0, XKanalLow = 0, YKanalHigh = 0, YKanalLow = 0;
    vb::VBArray<std::string> Beschriftung;  // rows 1 … 24
    vb::VBArray<int16_t> Ueberblenden;      // rows 1 … 24, -1 = takes part in crossfades
    vb::VBArray<int16_t> MasterWirkt;       // rows 1 … 24, -1 = the master scales it
};

// Element 0 is the fixture editor's working copy; 1 … n the list in display order.
extern vb::VBArray<DmxGeraet> DmxGeraete;

// The selected fixtures, elements 1 … 100: indices into DmxGeraete in the order chosen (one
// may stand twice); GeraeteAuswahlAnzahl of them are in use.
extern vb::VBArray<int16_t> GeraeteAuswahl;
extern int16_t GeraeteAuswahlAnzahl;

// Only the working copy, as phase 8 of the start-up creates it (tests).
void ResetDmxFixtures();
