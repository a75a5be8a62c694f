// The palette view of the figure editor: only what the colour table commands call so far.
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// Redraws the palette view on an axis up to a slice, then the favourite swatches.
void FrmHaupt::Palette_Darstellen(uint8_t, uint8_t) { PENDING(); }

// Redraws the view on the first checked axis; writes that axis into Index.
void FrmHaupt::OptFarbAchse_Click(int& Index) {
    for (int i = OptFarbAchse.LBound(); i <= OptFarbAchse.UBound(); ++i) {
        if (OptFarbAchse.Exists(i) && OptFarbAchse(i).Value()) {
            Index = i;
            Palette_Darstellen(static_cast<uint8_t>(i), static_cast<uint8_t>(scrFarbe3.Value()));
            return;
        }
    }
}

// Selects a colour number and shows the slice that holds it.
void FrmHaupt::FarbNummerMarkieren(double FarbNummer) {
    PENDING();
    Farbe = FarbNummer;
}

// Paints the colour-choice picture in the grid Raster.
void FrmHaupt::PicFarbwahl_Ausmalen(double) { PENDING(); }
