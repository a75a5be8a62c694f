// The append rule every drawing tool writes its points through, and the rubber lines' colour.
#include "editor/canvas/DrawingTools.h"
#include "editor/core/Globals.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <limits>

namespace {

constexpr long kHoechstePunkte = std::numeric_limits<int16_t>::max();
constexpr int kTextRahmenVoll = 1952;

// True once this gesture has told the user that the frame is full.
bool voll_gemeldet = false;

} // namespace

void AnhaengenGesteBeginnen() { voll_gemeldet = false; }

bool PunkteAnhaengen(std::span<const LaserPoint> Punkte) {
    if (Punkte.empty()) return true;
    TrackState& spur = Tracks(EditorSpur);
    // Pulls a frame number beyond the last frame back, in the track's own entry.
    const long n = frmHaupt.Funktion_Punktzahl(spur.Figur, spur.Frame);
    auto& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
    // The count reports a frame from a file with more than 32767 points as 32767, so such a
    // frame is full here and never cut short by growing it.
    if (n + static_cast<long>(Punkte.size()) > kHoechstePunkte) {
        if (!voll_gemeldet) {
            voll_gemeldet = true;
            frmStartFenster.HideForMessage();
            rt::MsgBox(MessageTable(Sprache, kTextRahmenVoll), rt::vbOKOnly);
        }
        return false;
    }
    punkte.ReDimPreserve(n + static_cast<long>(Punkte.size()));
    long i = n;
    for (const LaserPoint& p : Punkte) punkte(++i) = p;
    return true;
}

bool PunkteAnhaengen(std::initializer_list<LaserPoint> Punkte) {
    return PunkteAnhaengen(std::span<const LaserPoint>(Punkte.begin(), Punkte.size()));
}

LaserPoint WerkzeugPunkt(float X, float Y, int32_t Farbe, uint8_t Status) {
    return LaserPoint{vb::CInt(X), vb::CInt(Y), Farbe, Status};
}

int32_t AktuelleFarbnummer() { return vb::CLng(frmHaupt.Farbe); }

int32_t Vorschaufarbe() {
    const long c = AktuelleFarbnummer();
    return gfx::RGB(vb::CInt(Farbtabelle(c, 0)), vb::CInt(Farbtabelle(c, 1)), vb::CInt(Farbtabelle(c, 2)));
}
