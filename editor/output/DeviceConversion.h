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
