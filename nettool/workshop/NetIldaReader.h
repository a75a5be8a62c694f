#pragma once
// The network tool's ILDA reader: formats 0, 1, 2, 3 and 5 into an animation slot (at most
// 32 frames) or a projector's frame store. Files are outside input: every count is checked
// against the 50,000-byte work buffer and the file's end; a frame that does not fit stops
// the reading with a message, frames read before stay, and a cut file ends like its end.
#include "nettool/workshop/AnimationSlots.h"

#include <cstdint>
#include <string>

namespace zellforn {

inline constexpr size_t kIldaWorkBuffer = 50000;

// Reads an unsigned big-endian number of `width` bytes (1, 2 or 4) and moves the cursor on.
int Read_Big_Endian(const uint8_t*& cursor, uint32_t& value, int width);

// With `slot`: fills its frames and frame count. Without: appends every frame to the frame
// store of `projector`. The load mode chooses the palette (0 the 256 colours, 1 the 64
// colours, any other all black). Messages go to `say`. Always 0.
int Read_Ilda_File(int projector, const std::string& path, AnimationSlot* slot, int load_mode, const WorkshopMessage& say);

} // namespace zellforn
