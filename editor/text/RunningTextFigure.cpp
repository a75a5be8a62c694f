#include "editor/text/RunningTextFigure.h"

LaufschriftFigurDaten LaufschriftFigur;

void LaufschriftFigurAnlegen() {
    LaufschriftFigur.Frames.ReDim(0, 0);
    LaufschriftFigur.Frames(0).Punkte.ReDim(0, 0);
    LaufschriftFigur.Params.ReDim(0, 400);
}

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool laufschriftFigurAnlegenAtStart = (LaufschriftFigurAnlegen(), true);
} // namespace
