#include "editor/text/RunningTextLines.h"

LaufschriftZeilenDaten LaufschriftZeilen;

void LaufschriftZeilenAnlegen() {
    LaufschriftZeilen.Frames.ReDim(0, 0);
    LaufschriftZeilen.Frames(0).Punkte.ReDim(0, 0);
    LaufschriftZeilen.Params.ReDim(0, 400);
}

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool laufschriftZeilenAnlegenAtStart = (LaufschriftZeilenAnlegen(), true);
} // namespace
