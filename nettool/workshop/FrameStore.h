#pragma once
// The show player's per-projector frame store and its frame record coding. Only what the
// ILDA reader needs is declared here so far: coding a frame and appending it in memory.
#include "nettool/driver/NetDevice.h"

#include <cstddef>
#include <cstdint>

namespace zellforn {

inline constexpr int kProjectors = 16;
inline constexpr size_t kFrameRecordBytes = 50000;

// Codes `count` points into a frame record (point count, scan rate 0, flagged fields) of at
// most `capacity` bytes: 0, or 1 when the room ran out (the record then holds the points
// that fitted).
int Encode_Frame_Record(const NetPoint* points, uint32_t count, uint8_t* out, size_t capacity, size_t& length);

// Appends a coded record to projector `projector`'s store as its next frame, held in
// memory, time 0.
void Append_Memory_Frame(int projector, const uint8_t* record, size_t length);

} // namespace zellforn
