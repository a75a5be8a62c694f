#include "nettool/workshop/FrameStore.h"

#include "platform/diag/Pending.h"

namespace zellforn {

int Encode_Frame_Record(const NetPoint*, uint32_t, uint8_t*, size_t, size_t& length) {
    PENDING();
    length = 0;
    return 1;
}

void Append_Memory_Frame(int, const uint8_t*, size_t) { PENDING(); }

} // namespace zellforn
