// The colour table commands.
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// Reset command. Until the palette view, favourite colours and output corrections exist it
// does only what its callers rely on: the standard 12-bit cube in colour numbers 0 … 4095
// (number r × 256 + g × 16 + b, channel value n × 17); numbers above keep their values.
void FrmHaupt::cmdNewFarbpalette_Click() {
    PENDING();
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b) {
                const long nr = r * 256 + g * 16 + b;
                Farbtabelle(nr, 0) = r * 17;
                Farbtabelle(nr, 1) = g * 17;
                Farbtabelle(nr, 2) = b * 17;
            }
}
