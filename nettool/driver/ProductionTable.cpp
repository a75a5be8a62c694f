#include "nettool/driver/ProductionTable.h"

namespace zellforn {

std::array<AutoProgramEntry, kProductionEntries> AutoProgramTable;

void Clear_Production_Table() {
    for (AutoProgramEntry& e : AutoProgramTable) e = AutoProgramEntry{};
}

} // namespace zellforn
