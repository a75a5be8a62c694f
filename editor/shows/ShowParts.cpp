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
    BearbeiteterShowpart = 0;
}
