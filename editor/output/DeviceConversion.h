#pragma once
// The corner correction of an output: a bilinear blend of the four corner offsets in
// VerzerrungsVerschiebung. The device conversion adds it to every point; the options
// window draws its corner editor with it.
#include <cstdint>

namespace Modul_Global {
// The offsets in device units of the point (x, y) (0 … 65535) of output `Ausgabe` (0 … 15),
// rounded half to even. A point at a corner moves by that corner's offset.
int32_t VerzerrungX(double& x, double& y, int16_t& Ausgabe);
int32_t VerzerrungY(double& x, double& y, int16_t& Ausgabe);
} // namespace Modul_Global

#include <cstddef>

// One emitted point on its way to the device conversion: the values the path optimiser
// would otherwise put into frmHaupt.Xdata … Idata.
struct GeraetePunkt {
    double X, Y, R, G, B, I;
};

// Converts and writes `anzahl` points of output AktuellerAusgabeWeg in order, with the same
// effect as one frmHaupt.DeviceAuswahl per point with the point in Xdata … Idata: the same
// bytes, counters, blanking cycle, messages and traps, and the work variables end holding
// what the last call leaves in them. A whole frame runs in locals with the settings read
// once; a point that needs a message, a trap or a larger buffer goes the point-by-point way.
void DeviceAuswahlBlock(const GeraetePunkt* punkte, std::size_t anzahl);
