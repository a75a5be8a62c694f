#include "editor/shell/Fensterposition_Setzen.h"

#include "platform/diag/Pending.h"

namespace Fensterposition_Setzen {

void FensterpositionSpeichern(rt::Form& /*Fenster*/, const std::string& /*Name*/) { PENDING(); }

void FensterpositionLaden(rt::Form& /*Fenster*/, const std::string& /*Name*/) { PENDING(); }

} // namespace Fensterposition_Setzen
