#include "editor/canvas/PointSelection.h"

#include "platform/diag/Pending.h"

namespace Modul_Global {

void MarkierungAufheben() { PENDING(); }

} // namespace Modul_Global
