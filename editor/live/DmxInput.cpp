// The DMX input poll; built with the key map and DMX input.
#include "editor/live/DmxInput.h"

#include "platform/diag/Pending.h"

namespace Modul_Global {

void Get_DMX() { PENDING(); }

} // namespace Modul_Global
