#include "editor/shows/ShowParts.h"

vb::VBArray<Showpart> Showparts;
int16_t BearbeiteterShowpart = 0;

namespace {
struct Initialiser {
    Initialiser() { ResetShowparts(); }
} initialiser;
} // namespace

void ResetShowparts() {
    Showparts.ReDim(-1, 0);
    for (long n = -1; n <= 0; ++n) Showparts(n).Events.ReDim(0, 0);
    BearbeiteterShowpart = 0;
}
