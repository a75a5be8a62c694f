#include "editor/shows/ShowParts.h"

#include "platform/diag/Pending.h"

vb::VBArray<Showpart> Showparts;
int16_t BearbeiteterShowpart = 0;
vb::VBArray<int32_t> ShowpartPosition;
bool ShowLadenAktiv = false;
std::string ShowDateiName;

namespace {
struct Initialiser {
    Initialiser() {
        ResetShowparts();
    }
} initialiser;
} // namespace

Showpart LeererShowpart() {
    Showpart p;
    p.Events.ReDim(0, 0);
    return p;
}

void ResetShowparts() {
    Showparts.ReDim(-1, 0);
    Showparts(-1) = LeererShowpart();
    Showparts(0) = LeererShowpart();
    BearbeiteterShowpart = 0;
    ShowpartPosition.ReDim(-1, 48);
    ShowLadenAktiv = false;
    ShowDateiName.clear();
}

namespace Modul_Global {

// Editing show parts in the timeline comes with the show projects.
void ShowpartBearbeiten(const TrackShowpart& /*Spur*/) { PENDING(); }

} // namespace Modul_Global
