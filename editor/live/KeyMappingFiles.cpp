#include "editor/live/KeyMappingFiles.h"

#include "platform/diag/Pending.h"

namespace Modul_Global {

// The mapping tables come with the live show; until then there is nothing to write.
void DMX2Taste_speichern() { PENDING(); }
void midi2Taste_speichern() { PENDING(); }

} // namespace Modul_Global
