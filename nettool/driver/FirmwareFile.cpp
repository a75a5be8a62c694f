#include "nettool/driver/FirmwareFile.h"

#include "platform/diag/Pending.h"

namespace zellforn {

uint32_t Read_Firmware_File(const std::string&, std::vector<uint8_t>&) {
    PENDING();
    return 0; // no container reader yet: every file counts as unreadable
}

} // namespace zellforn
