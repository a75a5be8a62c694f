#include "nettool/driver/DebugTrace.h"

#include "platform/diag/Pending.h"

namespace zellforn {

int Trace_Setup() {
    PENDING();
    return 1; // no trace configured
}

void Trace_Event(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, const void*, size_t) { PENDING(); }

} // namespace zellforn
