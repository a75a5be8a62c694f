#include "editor/core/ProgressWindow.h"

#include "platform/diag/Pending.h"

namespace Modul_Global {

// The progress window comes later; a job runs the same without it.
void FortschrittAnzeigen(double, double, const std::string&) { PENDING(); }

} // namespace Modul_Global
