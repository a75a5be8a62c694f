#pragma once
// The point buffers of the eight device families, the simulation buffer and their point
// counters. Each family buffer is the contiguous bytes of its point records in the layout
// its driver library reads (Bytes() is handed to the driver); the writers
// (frmHaupt.Tivra_Feld … SIM_Feld) append, the senders read and reset the counters, and
// frmHaupt.Dimensionieren / DimensionierenA size them from frmHaupt.MaxPunktzahl.
#include "platform/vb/VBArray.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Records 0 … UBound() of one family's fixed-size point layout.
class GeraetePunktPuffer {
public:
    // One zero record, as the buffers exist from the program's start.
    explicit GeraetePunktPuffer(std::size_t satzGroesse) : bytes_(satzGroesse), satz_(satzGroesse), letzter_(0) {}

    std::size_t SatzGroesse() const noexcept { return satz_; }
    long UBound() const noexcept { return letzter_; }
    // Records 0 … letzter, keeping the records both sizes share; new records are zero.
    // Error 9 below 0, error 7 when memory runs out. Growing reuses spare capacity, so a
    // bound raised in small steps does not copy the buffer every time.
    void ReDimPreserve(long letzter);
    // Record i; error 9 outside 0 … UBound().
    std::span<uint8_t> Satz(long i);
    std::span<const uint8_t> Satz(long i) const;
    // Record i without a check (the writers check once per point).
    uint8_t* SatzUngeprueft(long i) noexcept { return bytes_.data() + static_cast<std::size_t>(i) * satz_; }
    // Every record from the first byte on, as the driver call receives the buffer.
    std::span<const uint8_t> Bytes() const noexcept { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    std::size_t satz_;
    long letzter_;  // kept beside the bytes: the writers read it per point
};

// Kind 2, 18 bytes: X, Y as 16 bits; R, G, B, (two channels 0), I each in both bytes of a
// 16-bit channel; a ninth channel 0.
extern GeraetePunktPuffer TivraPunkte;
// Kind 3, 24 bytes: X, Y signed 32 bits ((x - 32767) × 65535); R, G, B, I × 256 as 16 bits;
// four 16-bit zeros.
extern GeraetePunktPuffer JmLaserPunkte;
// Kinds 4 and 9, 15 bytes: X, Y as 12 bits in two bytes each, R, G, B at 6 … 8, I at 12.
extern GeraetePunktPuffer MLDriverPunkte;
extern GeraetePunktPuffer IDNPunkte;
// Kinds 5 and 8, 16 bytes: eight signed 16-bit values X', Y' (centred), R, G, B, I
// ((v - 127.5) × 255), two zeros. Sized 32 times larger than the others.
extern GeraetePunktPuffer EzAudDacPunkte;
extern GeraetePunktPuffer HeliosPunkte;
// Kind 6, 8 bytes: X, Y as 12 bits in two bytes each, then R, G, B, I.
extern GeraetePunktPuffer RiyaPunkte;
// Kind 7, 20 bytes: X, Y as 16 bits; R, G, B, I each in both bytes of a 16-bit channel.
extern GeraetePunktPuffer ZellfornPunkte;

// Index of the last point written into each family buffer; -1 = none of this output yet.
extern int32_t TivraPunktzahl, JmLaserPunktzahl, MLDriverPunktzahl, EzAudDacPunktzahl, RiyaPunktzahl,
    ZellfornPunktzahl, HeliosPunktzahl, IDNPunktzahl;

// The beam simulation's points: X, Y, R, G, B and the projector position X, Y of the point's
// output, seven values per point; SimulationPunktzahl is the index of the last point's first
// value (-7 = empty).
extern vb::VBArray<double> SimulationWerte;
extern double SimulationPunktzahl;

// Sets the eight family counters to -1 (the senders do so before each output).
void PunktzahlenZuruecksetzen();

// Thins records 0 … letzter of a family buffer, in place, to at most `hoechstens` records
// spread evenly over the frame (the first and the last kept), so a frame too large for its
// device loses detail everywhere rather than its end. Answers the new last index; a frame
// that fits, or a bound below 2, is left as it is.
long FrameAusduennen(GeraetePunktPuffer& Puffer, long letzter, long hoechstens);
// The network interfaces' frame before it is sent: thinned to the largest frame of the
// device's table entry (the driver's limit), logged once per run. Answers the last index.
long ZellfornFrameEinpassen(long letzter, int16_t Geraet);

// Every buffer with one zero record, counters empty, the simulation and ILDA export buffers
// with one value, MaxPunktzahl back to its start value (tests).
void ResetDevicePointBuffers();

namespace Modul_Global {
// The low 16 bits of Wert as a signed 16-bit number (65280 gives the bits FF00, -256).
int16_t LowWord(int32_t& Wert);
} // namespace Modul_Global
