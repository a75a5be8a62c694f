// The family point buffers and their sizing from frmHaupt.MaxPunktzahl.
#include "editor/output/DevicePointBuffers.h"

#include "editor/core/ShowData.h"
#include "editor/live/LiveKeys.h"
#include "editor/library/IldaGlobals.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <cstring>
#include <new>
#include <string>

// Holds the point buffers of the device families and sets how many records each can take. Groessen
// does the sizing: it shrinks the buffers of families that no output uses to one record, then
// grows those in use to the bound derived from MaxPunktzahl, and on request rebuilds the key
// tables as well. The counters are separate from the buffers, so resizing a buffer leaves its
// counter as it was. Before a frame is sent it can be thinned in place, and the index handed back
// then replaces the old last index.
GeraetePunktPuffer TivraPunkte(18);
GeraetePunktPuffer JmLaserPunkte(24);
GeraetePunktPuffer MLDriverPunkte(15);
GeraetePunktPuffer IDNPunkte(15);
GeraetePunktPuffer EzAudDacPunkte(16);
GeraetePunktPuffer HeliosPunkte(16);
GeraetePunktPuffer RiyaPunkte(8);
GeraetePunktPuffer ZellfornPunkte(20);

int32_t TivraPunktzahl = -1, JmLaserPunktzahl = -1, MLDriverPunktzahl = -1, EzAudDacPunktzahl = -1,
        RiyaPunktzahl = -1, ZellfornPunktzahl = -1, HeliosPunktzahl = -1, IDNPunktzahl = -1;

vb::VBArray<double> SimulationWerte(0, 0);
// One step of seven below 0, so that adding a point's seven values gives index 0 for the first
// point.
double SimulationPunktzahl = -7;

void GeraetePunktPuffer::ReDimPreserve(long letzter) {
    if (letzter < 0) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    // bytes_ holds exactly (letzter_ + 1) × satz_ bytes at all times: bound 3000 with 18-byte
    // records gives 54018. An equal byte count therefore means an unchanged bound.
    const std::size_t n = (static_cast<std::size_t>(letzter) + 1) * satz_;
    if (n == bytes_.size()) return;
    try {
        bytes_.resize(n);
        // Set only after resize has succeeded; if it throws, the old bound still matches the old
        // bytes.
        letzter_ = letzter;
        // Cut to one record: give the memory back.
        if (letzter == 0) bytes_.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        throw vb::VbError(vb::ErrOutOfMemory);
    } catch (const std::length_error&) {
        // A size beyond what a vector can ever hold is reported like exhausted memory, so callers
        // meet one error number for both.
        throw vb::VbError(vb::ErrOutOfMemory);
    }
}

std::span<uint8_t> GeraetePunktPuffer::Satz(long i) {
    if (i < 0 || i > UBound()) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    // The span points into bytes_; a later ReDimPreserve can move the storage and leave it
    // dangling.
    return {SatzUngeprueft(i), satz_};
}

std::span<const uint8_t> GeraetePunktPuffer::Satz(long i) const {
    if (i < 0 || i > UBound()) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    return {bytes_.data() + static_cast<std::size_t>(i) * satz_, satz_};
}

void PunktzahlenZuruecksetzen() {
    TivraPunktzahl = JmLaserPunktzahl = MLDriverPunktzahl = EzAudDacPunktzahl = RiyaPunktzahl = ZellfornPunktzahl =
        HeliosPunktzahl = IDNPunktzahl = -1;
}

long FrameAusduennen(GeraetePunktPuffer& Puffer, long letzter, long hoechstens) {
    // From here on hoechstens is at least 2, so the divisor m below is at least 1.
    if (hoechstens < 2 || letzter < 0 || letzter > Puffer.UBound() || letzter + 1 <= hoechstens) return letzter;
    const std::size_t satz = Puffer.SatzGroesse();
    const int64_t n = letzter, m = hoechstens - 1;
    // Record j takes record j × n / m: never before j, so copying forwards reads nothing
    // already overwritten.
    for (int64_t j = 1; j <= m; ++j) {
        // With letzter 9 and hoechstens 4, n is 9 and m is 3: records 1, 2, 3 take 3, 6, 9, and 3
        // is returned. The product is formed in 64 bits because long may have only 32.
        const int64_t von = j * n / m;
        // A record that stays in place is skipped, since memcpy must not be given overlapping
        // ranges.
        if (von != j) std::memcpy(Puffer.SatzUngeprueft(static_cast<long>(j)), Puffer.SatzUngeprueft(static_cast<long>(von)), satz);
    }
    return static_cast<long>(m);
}

long ZellfornFrameEinpassen(long letzter, int16_t Geraet) {
    if (Geraet < Devices.LBound() || Geraet > Devices.UBound()) return letzter;
    const double grenze = Devices(Geraet).MaxFrameSize;
    // Written as a negation so that a NaN limit also leaves the frame alone, as does one below 2.
    if (!(grenze >= 2) || letzter + 1 <= grenze) return letzter;
    static bool gemeldet = false;
    if (!gemeldet) {
        gemeldet = true;
        diag::Log("Network interface: a frame of " + std::to_string(letzter + 1) + " points is thinned to " +
                  std::to_string(static_cast<long>(grenze)) + ", the largest the device takes (logged once)");
    }
    return FrameAusduennen(ZellfornPunkte, letzter, static_cast<long>(grenze));
}

void ResetDevicePointBuffers() {
    for (GeraetePunktPuffer* p : {&TivraPunkte, &JmLaserPunkte, &MLDriverPunkte, &IDNPunkte, &EzAudDacPunkte,
                                  &HeliosPunkte, &RiyaPunkte, &ZellfornPunkte}) {
        p->ReDimPreserve(0);
        // Shrinking keeps record 0 with its old contents, so it has to be zeroed separately.
        std::fill_n(p->SatzUngeprueft(0), p->SatzGroesse(), uint8_t{0});
    }
    PunktzahlenZuruecksetzen();
    SimulationWerte.ReDim(0, 0);
    SimulationPunktzahl = -7;
    IldaExportWerte.ReDim(0, 0);
    IldaExportPunktzahl = -5;
    frmHaupt.MaxPunktzahl = 3000;
    frmHaupt.Xdata = frmHaupt.Ydata = frmHaupt.Rdata = frmHaupt.Gdata = frmHaupt.Bdata = frmHaupt.Idata = 0;
}

namespace Modul_Global {

int16_t LowWord(int32_t& Wert) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(Wert) & 0xFFFFu)); }

} // namespace Modul_Global

// ---- sizing ---------------------------------------------------------------------------------

namespace {

// The buffer of a device kind; nullptr for kinds without one (none, virtual, unknown).
GeraetePunktPuffer* PufferDerArt(int16_t kind) {
    switch (kind) {
    case DeviceKind::Tivra: return &TivraPunkte;
    case DeviceKind::JmLaser: return &JmLaserPunkte;
    case DeviceKind::MLDriver: return &MLDriverPunkte;
    case DeviceKind::EzAudDac: return &EzAudDacPunkte;
    case DeviceKind::Riya: return &RiyaPunkte;
    case DeviceKind::Zellforn: return &ZellfornPunkte;
    case DeviceKind::Helios: return &HeliosPunkte;
    case DeviceKind::Idn: return &IDNPunkte;
    default: return nullptr;
    }
}

// The last index of a kind's buffer for the bound `max`: the audio and Helios buffers hold
// 32 times more records. Rounded half to even; error 6 beyond a Long.
long LetzterIndex(int16_t kind, double max) {
    // For max 3000 this gives 3004 × 32 = 96128, where the other kinds get 3000.
    if (kind == DeviceKind::EzAudDac || kind == DeviceKind::Helios) return vb::CLng((max + 4) * 32);
    return vb::CLng(max);
}

bool VonAusgabeBenutzt(int16_t kind) {
    for (long o = 0; o <= 15; ++o) {
        const long d = OutputDevice(o);
        // An output whose device number lies outside the table counts as using no family.
        if (d >= Devices.LBound() && d <= Devices.UBound() && Devices(d).Kind == kind) return true;
    }
    return false;
}

// Both sizing procedures; with `schluessel` also the key tables.
void Groessen(FrmHaupt& f, const char* prozedur, bool schluessel) {
    // Each step runs through the trap, and one that answers false ends the procedure: buffers
    // already resized stay so, and Init is not cleared.
    rt::ErrorTrap trap(prozedur, "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).Before([] { frmStartFenster.HideForMessage(); });

    if (!trap.Step([] { rt::DoEvents(); })) return;
    // A family no output uses keeps one record; its contents are not read then.
    for (int16_t kind = DeviceKind::Tivra; kind <= DeviceKind::Idn; ++kind)
        if (!trap.Step([&] {
                // The pointer is used without a null check, so every kind from Tivra to Idn needs
                // its case in PufferDerArt.
                if (!VonAusgabeBenutzt(kind)) PufferDerArt(kind)->ReDimPreserve(0);
            }))
            return;
    for (long o = 0; o <= 15; ++o)
        if (!trap.Step([&] {
                const int16_t kind = Devices(OutputDevice(o)).Kind;
                // Outputs sharing a kind ask for the same bound, so the repeated call returns
                // early.
                if (GeraetePunktPuffer* p = PufferDerArt(kind)) p->ReDimPreserve(LetzterIndex(kind, f.MaxPunktzahl));
            }))
            return;
    if (!trap.Step([&] { IldaExportWerte.ReDimPreserve(0, vb::CLng((f.MaxPunktzahl + 4) * 10)); })) return;
    // MaxPunktzahl 3000 gives the last index 30040, room for 4291 points of seven values.
    if (!trap.Step([&] { SimulationWerte.ReDimPreserve(0, vb::CLng((f.MaxPunktzahl + 4) * 10)); })) return;

    if (schluessel) {
        long letzter = kKeyFigurObergrenze;
        if (!trap.Step([&] {
                // The table keeps its own upper bound, which the two live key tables below then
                // take over.
                letzter = KeyFigur.UBound();
                KeyFigur.ReDim(0, letzter);
            }))
            return;
        if (!trap.Step([&] { LiveKeys.Slots.ReDim(0, letzter); })) return;
        if (!trap.Step([&] { LiveKeysAlt.ReDim(0, letzter); })) return;
        // Every bank's space key plays nothing.
        for (long bank = 0; bank <= 12; ++bank)
            if (!trap.Step([&] { KeyFigur(bank * 250 + 32) = -1; })) return;
        if (!trap.Step([] { EintragsArt(-1) = 0; })) return;
    }
    f.Init = false;
}

} // namespace

void FrmHaupt::Dimensionieren() { Groessen(*this, "Dimensionieren", true); }

// Resizes the buffers but leaves the key tables and their assignments as they are.
void FrmHaupt::DimensionierenA() { Groessen(*this, "DimensionierenA", false); }
