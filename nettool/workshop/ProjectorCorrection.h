#pragma once
// The projector correction of the sampled-signal stream: each block of samples is corrected
// on the host just before the device's I/O thread sends it. In this order: geometry (with
// the playing sample show's own size and swap), colour mapping or HSV transformation of red,
// green and blue, then per channel the blank shift, the master levels and the
// characteristic curve. With the default parameters (and built tables) nothing changes.
//
// A sample's first six bytes are X/Y (12 bits each, centre 2048: byte 0 X low, byte 1 Y low,
// byte 2 X high nibble | Y high nibble << 4), red, green, blue. Bytes past the sixth (the
// 9-byte layout's extra channels) pass unchanged; shorter samples are left alone.
//
// Only Red, Green and Blue blocks take part. The rise time feeds the blank shift's brightness
// filter; the fall time and the fixed/correction factors and limit have no effect here.
#include "nettool/workshop/ProjectorParameters.h"

#include <cstdint>

namespace zellforn {

struct NetDevice;

// Corrects `count` samples (taken as 10 microseconds apart) of `bytes_per_sample` bytes in place. `master_level` is the
// program-wide level; `show_playing` says whether the sample-show player plays, which brings
// the show's geometry in. The blank shift treats the block as a cycle. Allocates nothing for
// blocks up to 4096 samples.
void Apply_Projector_Correction(uint8_t* samples, uint32_t count, uint32_t bytes_per_sample,
                                const ProjectorParameters& parameters, double master_level, bool show_playing);

// Whether the sample show's geometry applies: while the player plays, and while it holds a
// paused picture (the pause loop repeats the show's own samples).
bool Sample_Show_Geometry_Applies();
// The I/O thread's hook: the device's own parameters and the global master level.
void Projector_Correction_Hook(NetDevice& device, uint8_t* samples, uint32_t count, uint32_t bytes_per_sample);
// Installs the hook in the driver (start-up).
void Install_Projector_Correction();

} // namespace zellforn
