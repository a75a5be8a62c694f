#pragma once
// Stand-ins for the eight laser-DAC driver libraries the editor calls. The real libraries
// are Windows DLLs; here each is a namespace of functions with the same names, argument
// orders and answers, served by simulated devices (Simulation.h) so that the editor finds,
// opens and drives "devices" on Linux and tests see every byte that reaches one.
//
// Families and headers (the number is the editor's device kind):
//   2 Tivra.h     dac::tivra      USB interfaces            18 bytes per point
//   3 JmLaser.h   dac::jmlaser    JM laser devices          24 bytes per point
//   4 MLDriver.h  dac::mldriver   driver plug-ins           15 bytes per point
//   5 EzAudDac.h  dac::ezauddac   audio-card DACs           16 bytes per point
//   6 Riya.h      dac::riya       Riya DACs                  8 bytes per point
//   7 Zellforn.h  dac::zf         network interfaces        20 bytes per point
//   8 EzAudDac.h  dac::helios     Helios DACs               16 bytes per point
//   9 MLDriver.h  dac::idn        ILDA Digital Network      15 bytes per point
//
// Library missing: every call into a missing library raises vb::VbError 53, as calling into
// a DLL that cannot be loaded does; a missing entry point raises 453. The caller's error
// trap handles them exactly as it handled the DLL's errors. A call never reaches a device
// in either case and is not logged.
//
// Buffers: where the original passed the address of a buffer and a size or count, the
// stand-in takes a span and the size. A size or count that would reach past the span
// raises vb::VbError 5 (invalid call) before anything is read or written: the original
// would have corrupted memory there. Answers are written only inside the span and never
// beyond the size passed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dac {

enum class Family : int16_t {
    Tivra = 2,
    JmLaser = 3,
    MLDriver = 4,
    EzAudDac = 5,
    Riya = 6,
    Zellforn = 7,
    Helios = 8,
    Idn = 9,
};

inline constexpr std::array<Family, 8> kFamilies{Family::Tivra,    Family::JmLaser, Family::MLDriver,
                                                 Family::EzAudDac, Family::Riya,    Family::Zellforn,
                                                 Family::Helios,   Family::Idn};

// The file name of the family's library ("Tivra.dll", "jmlaser.dll", ...).
std::string_view LibraryName(Family family);
// The family's section name in the simulation settings file ("Tivra", "JMLaser", ...).
std::string_view FamilyKey(Family family);
// Bytes per point record in the family's frames.
size_t PointSize(Family family);

// Whether the family's library can be loaded.
bool LibraryPresent(Family family);
// The load step: raises vb error 53 ("File not found: <library>") when the library is
// missing; does nothing otherwise.
void LoadLibrary(Family family);

// When the device a family's frame calls address as `device` (the handle the Tivra, JM and
// network calls take; the device or card number of the other families, the low byte for
// Riya) can take its next frame: a reading of win::CurrentClock(), now or earlier when it can
// take one now. nullopt when its driver cannot tell (not open, never ready, a driver that only
// answers "ready" or "busy"): the caller asks again a little later. This is no call of the
// libraries: it is not logged, and a missing library answers nullopt. Never throws.
std::optional<int64_t> ReadyAtNs(Family family, int32_t device) noexcept;

// Safety hook for the program's end (register it with the window runtime's stop hooks):
// stops laser output on every open device and sends an all-zero DMX frame wherever DMX
// was sent, so that no beam or light is left standing. Never throws.
void StopAllOutput() noexcept;

} // namespace dac
