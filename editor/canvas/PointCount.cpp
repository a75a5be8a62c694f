// The point count of a frame, as the output and the editor ask for it, and the resizing of
// the edited frame's point array that the drawing tools append through.
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/VbError.h"

#include <limits>

namespace {

constexpr long kMaxPunkte = std::numeric_limits<int16_t>::max();

// Text shown when a frame would grow past the points a count can hold.
constexpr int kTextZuVielePunkte = 1952;

} // namespace

// Called per track and pass by the output: every failure is a bounds check, never a caught
// error, and nothing allocates.
int16_t FrmHaupt::Funktion_Punktzahl(int16_t& FigurNr, int32_t& FrameNr) {
    const bool figurDa = FigurNr >= Figures.LBound() && FigurNr <= Figures.UBound();
    const vb::VBArray<FigureFrame>* frames = figurDa ? &Figures(FigurNr).Frames : nullptr;
    if (frames && !frames->IsDimensioned()) frames = nullptr;
    // A frame number beyond the last frame is pulled back in the caller's variable.
    if (frames && FrameNr > frames->UBound()) FrameNr = static_cast<int32_t>(frames->UBound());
    if (FigurNr == -1 || FrameNr == -1) return 0;
    if (!frames || FrameNr < frames->LBound() || FrameNr > frames->UBound()) return 0;
    const auto& punkte = (*frames)(FrameNr).Punkte;
    if (!punkte.IsDimensioned()) return 0;
    const long n = punkte.UBound();
    if (n <= 0) return 0;
    // A larger frame (from a file) is counted as full, never as empty.
    return static_cast<int16_t>(n > kMaxPunkte ? kMaxPunkte : n);
}

bool FrmHaupt::UboundChange(int32_t Count) {
    rt::ErrorTrap trap("UboundChange", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .OnAnswer([this](int a) { Antwortdbl = a; })
        .Before([] { frmStartFenster.HideForMessage(); });
    bool geaendert = false;
    trap.Run([&] {
        const TrackState& spur = Tracks(EditorSpur);
        auto& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
        const long neu = punkte.UBound() + static_cast<long>(Count);
        if (neu < 0) vb::Raise(vb::ErrSubscriptOutOfRange);
        if (Count > 0 && neu > kMaxPunkte) {
            frmStartFenster.HideForMessage();
            rt::MsgBox(MessageTable(Sprache, kTextZuVielePunkte), rt::vbOKOnly);
            return;
        }
        punkte.ReDimPreserve(punkte.LBound(), neu);
        geaendert = true;
    });
    return geaendert;
}
