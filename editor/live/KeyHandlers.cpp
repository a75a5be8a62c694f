#include "editor/live/KeyHandlers.h"

#include "platform/diag/Pending.h"

namespace Modul_Global {

// Playing keys comes with the live keyboard.
void TasteGedrueckt(int16_t /*KeyCode*/, int16_t /*Shift*/) { PENDING(); }
void TasteLosgelassen(int16_t /*KeyCode*/, int16_t /*Shift*/) { PENDING(); }

} // namespace Modul_Global
