#pragma once
// The DMX fixtures: one record per fixture, the list the desk shows, the selection, and the
// two files: a fixture file (".ger", one record) and the fixture list "DMX_Geraeteliste.gel"
// (int32 n, then records 0 … n).
#include "platform/vb/Records.h"
#include "platform/vb/VBArray.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr long kGeraetIconSeite = 54;  // the icon is 54 × 54 pixels, (x, y) 0 … 53
inline constexpr double kGeraeteSpalteHoehe = 39259;  // the fixture column's design height (twips)
inline constexpr long kGeraetZeilen = 24;     // channel rows 1 … 24

// The picture, stored x fastest: element (x, y) at 4 × (x + 54 × y); 0x00BBGGRR.
struct DmxGeraetIcon {
    std::array<int32_t, kGeraetIconSeite * kGeraetIconSeite> Punkte{};
    int32_t& operator()(long x, long y) { return Punkte[Stelle(x, y)]; }
    const int32_t& operator()(long x, long y) const { return Punkte[Stelle(x, y)]; }
    template <class A>
    void Fields(A& a) {
        a(Punkte);
    }

private:
    static std::size_t Stelle(long x, long y);  // error 9 outside 0 … 53
};

// One fixture, laid out as its file holds it: no descriptors, each string with a 2-byte length.
struct DmxGeraet {
    int16_t StartAdresse = 0;  // DMX channel of channel row 1
    uint8_t Kanalzahl = 0;
    DmxGeraetIcon Icon;
    std::string GeraeteName;
    uint8_t RotKanal = 0, GruenKanal = 0, BlauKanal = 0;  // channel rows; 0 = none
    uint8_t XKanalHigh = 0, XKanalLow = 0, YKanalHigh = 0, YKanalLow = 0;
    vb::VBFixedArray<std::string, 1, kGeraetZeilen> Beschriftung;  // empty: no slider
    vb::VBFixedArray<int16_t, 1, kGeraetZeilen> Ueberblenden;      // -1 = takes part in crossfades
    vb::VBFixedArray<int16_t, 1, kGeraetZeilen> MasterWirkt;       // -1 = the master scales it

    template <class A>
    void Fields(A& a) {
        a(StartAdresse)(Kanalzahl)(Icon)(GeraeteName)(RotKanal)(GruenKanal)(BlauKanal)(XKanalHigh)(XKanalLow)(
            YKanalHigh)(YKanalLow)(Beschriftung)(Ueberblenden)(MasterWirkt);
    }
};

// The size of the blank fixture, the least any fixture takes in a file.
inline const uint64_t kGeraetMindestBytes = vb::MinSize<DmxGeraet>();

// Element 0 is the fixture editor's working copy; 1 … n the list in display order.
extern vb::VBArray<DmxGeraet> DmxGeraete;

// The selected fixtures, elements 1 … 100: indices into DmxGeraete in the order chosen (one
// may stand twice); GeraeteAuswahlAnzahl of them are in use.
extern vb::VBArray<int16_t> GeraeteAuswahl;
extern int16_t GeraeteAuswahlAnzahl;
inline constexpr int16_t kGeraeteAuswahlMax = 100;
// -1 while the fixture control is refilled or its colour field or pad writes; 0 otherwise.
extern int16_t GeraeteAnzeigeAktiv;

// Selection entry k (1 … GeraeteAuswahlAnzahl) when it names an existing fixture, else null:
// deleting, clearing and loading the list leave the selection as it was.
DmxGeraet* GewaehlterGeraet(long k);

struct DmxSchritt;
// The step the fixture control edits: step AktuellerSchritt of macro AktuellesMakro; null
// while either does not exist.
DmxSchritt* GeraeteSchritt();

// ---- files -----------------------------------------------------------------------------------
std::string DmxGeraetBytes(const DmxGeraet& g);
// A fixture file: bytes missing at the end read as zeros and empty strings (an empty file is
// the blank fixture). A string whose length runs past the end is damage: error 62, `ziel`
// unchanged.
void DmxGeraetAusBytes(std::string_view bytes, DmxGeraet& ziel);

inline constexpr const char* kGeraetelisteName = "DMX_Geraeteliste.gel";
std::string DmxGeraetelisteBytes(const vb::VBArray<DmxGeraet>& liste);
// No bytes: the empty list (blank element 0). Otherwise n must be 0 or more and the bytes must
// hold n + 1 whole records (what follows them is ignored); else false and `ziel` unchanged.
bool DmxGeraetelisteAusBytes(std::string_view bytes, vb::VBArray<DmxGeraet>& ziel);

// Only the working copy, as phase 8 of the start-up creates it (tests).
void ResetDmxFixtures();
