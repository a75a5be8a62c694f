#include "editor/import/ImportAI_File.h"

#include "platform/diag/Pending.h"

namespace ImportAI_File {

void AIDateiImportieren(const std::string& /*Dateiname*/) { PENDING(); }

} // namespace ImportAI_File
