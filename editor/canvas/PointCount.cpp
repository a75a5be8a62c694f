// The point count of a frame, as the output and the editor ask for it.
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

#include <limits>

int16_t FrmHaupt::Funktion_Punktzahl(int16_t& FigurNr, int32_t& FrameNr) {
    PENDING();
    if (FigurNr == -1 || FrameNr == -1) return 0;
    if (FigurNr < Figures.LBound() || FigurNr > Figures.UBound()) return 0;
    const auto& frames = Figures(FigurNr).Frames;
    if (!frames.IsDimensioned()) return 0;
    if (FrameNr > frames.UBound()) FrameNr = frames.UBound();
    if (FrameNr < frames.LBound()) return 0;
    const auto& punkte = frames(FrameNr).Punkte;
    if (!punkte.IsDimensioned()) return 0;
    const long n = punkte.UBound();
    // A count beyond the 16-bit range cannot be returned: nothing is shown.
    return n > std::numeric_limits<int16_t>::max() ? 0 : static_cast<int16_t>(n);
}
