/*
 * Looks up the edited track's figure, then its frame's points, afresh on each call, and gives
 * nullptr at the first check that fails.
 */
#include "editor/canvas/EditedFrame.h"

Figure* BearbeiteteFigurOderNull() {
    const int16_t n = Tracks(EditorSpur).Figur;
    if (n == -1 || !Figures.IsDimensioned() || n < Figures.LBound() || n > Figures.UBound()) return nullptr;
    return &Figures(n);
}

vb::VBArray<LaserPoint>* BearbeiteterFrameOderNull() {
    Figure* figur = BearbeiteteFigurOderNull();
    if (!figur || !figur->Frames.IsDimensioned() || figur->Frames.Count() == 0) return nullptr;
    TrackState& spur = Tracks(EditorSpur);
    // Only too high a number is corrected; one below the first frame stays in the track and yields
    // nullptr.
    if (spur.Frame > figur->Frames.UBound()) spur.Frame = static_cast<int32_t>(figur->Frames.UBound());
    if (spur.Frame < figur->Frames.LBound()) return nullptr;
    auto& punkte = figur->Frames(spur.Frame).Punkte;
    return punkte.IsDimensioned() ? &punkte : nullptr;
}
