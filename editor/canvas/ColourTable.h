#pragma once
// The per-output copies of the colour table (Farbtabelle in editor/core/ShowData.h): each
// output's colours with its missing channels moved into those its laser has. Every change
// of Farbtabelle ends by rebuilding the copies of outputs 0 … LetzteAusgabe.
#include "editor/core/ShowData.h"
#include "platform/vb/VBArray.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The highest output index (outputs A … P).
inline constexpr int16_t LetzteAusgabe = 15;

// Output 0 … 15 × colour number -1 … 4368 × channel 0 … 2, whole levels 0 … 255. Allocated
// once; an index outside the bounds raises error 9.
class AusgabeFarbtabelleTabelle {
public:
    static constexpr long kFarbUntergrenze = -1;
    static constexpr long kFarbObergrenze = kFarbtabelleObergrenze;
    static constexpr std::size_t kFarben = static_cast<std::size_t>(kFarbObergrenze - kFarbUntergrenze + 1);

    AusgabeFarbtabelleTabelle();
    double& operator()(long ausgabe, long farbe, long kanal) {
        ++aenderungen_;
        return werte_[Offset(ausgabe, farbe, kanal)];
    }
    double operator()(long ausgabe, long farbe, long kanal) const { return werte_[Offset(ausgabe, farbe, kanal)]; }
    // The three channels of one colour of one output, without bounds checks (callers check
    // the colour number against the bounds above): to read (the players), and to write from
    // there on (the corrections).
    const double* Zeile(long ausgabe, long farbe) const {
        return &werte_[(static_cast<std::size_t>(ausgabe) * kFarben + static_cast<std::size_t>(farbe - kFarbUntergrenze)) * 3];
    }
    double* ZeileZumSchreiben(long ausgabe, long farbe) {
        ++aenderungen_;
        return &werte_[(static_cast<std::size_t>(ausgabe) * kFarben + static_cast<std::size_t>(farbe - kFarbUntergrenze)) * 3];
    }
    void Clear();
    // Counts the ways to write taken (element, row to write, Clear): while it stands still
    // no value changed, so a state put back need not be compared (the fuzz targets).
    unsigned long long Aenderungen() const { return aenderungen_; }

private:
    static std::size_t Offset(long ausgabe, long farbe, long kanal);
    vb::HeapBlock<double> werte_;  // zero pages until first written
    unsigned long long aenderungen_ = 0;
};
extern AusgabeFarbtabelleTabelle AusgabeFarbtabelle;

// All copies back to 0 (tests).
void ResetAusgabeFarbtabelle();

// Colours 0 … 4095 of a colour table (Farbtabelle unless another is given) as the 12-bit
// cube: number r*256 + g*16 + b is (r*17, g*17, b*17). The table must be dimensioned to hold
// them.
void StandardFarbwuerfelSchreiben(vb::VBArray2<double>& Tabelle = Farbtabelle);
