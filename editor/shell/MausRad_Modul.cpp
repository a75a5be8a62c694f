#include "editor/shell/MausRad_Modul.h"

#include "platform/diag/Pending.h"

namespace MausRad_Modul {

void MausRadAuswerten(int32_t& /*Stufen*/, int32_t& /*Tasten*/, int32_t& /*X*/, int32_t& /*Y*/, Nachricht& /*Msg*/) {
    PENDING();
}

void MittelTasteGedrueckt(int32_t& /*X*/, int32_t& /*Y*/) { PENDING(); }

void MittelTasteLosgelassen(int32_t& /*X*/, int32_t& /*Y*/) { PENDING(); }

} // namespace MausRad_Modul
