#pragma once
// Splitting numbers into bytes.
#include "platform/vb/VBArray.h"

#include <cstdint>

namespace ZerlegeIn_Bytes {

// Elements 0 … 3 of `Bytes` get the bytes of `Wert`, least significant first (error 9 when
// the array lacks one of them); other elements stay.
void LongZerlegen(int32_t Wert, vb::VBArray<uint8_t>& Bytes);

} // namespace ZerlegeIn_Bytes
