// The freehand tool: a stroke drawn with a button held becomes points of the edited frame. The
// left button samples the stroke by distance, the right button by time; FreihandDistanzwert
// gives both (tens of canvas units, or ms). Frame editing only.
#include "editor/canvas/DrawingTools.h"
#include "editor/core/ShowData.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/vb/Numbers.h"

#include <cmath>

namespace {

struct FreihandStatus {
    uint8_t sichtbar, dunkel;
};

// Status of the visible and of the dark points by FreihantPunktstyle: 0 corner points, 1
// points the output may interpolate between, 2 points it must not; any other value as 0.
FreihandStatus FreihandStatusNachStil(uint8_t stil) {
    switch (stil) {
    case 1: return {0, 0};
    case 2: return {4, 0};
    default: return {3, 3};
    }
}

} // namespace

void FrmHaupt::picFigur_Down_optFreihand1(int&, int&, float& X, float& Y, bool) {
    const FreihandStatus s = FreihandStatusNachStil(FreihantPunktstyle);
    if (!PunkteAnhaengen({WerkzeugPunkt(X, Y, 0, s.dunkel), WerkzeugPunkt(X, Y, AktuelleFarbnummer(), s.sichtbar)}))
        return;
    MarkierungStartX = vb::CLng(X);
    MarkierungStartY = vb::CLng(Y);
    xtime.Halt();
    NextPointTime = xtime.RunTime() + FreihandDistanzwert;
    BildMalen(EditorSpur, false);
}

void FrmHaupt::picFigur_Move_optFreihand1(int& Button, int&, float& X, float& Y, bool) {
    // Moves also pass the mouse frame for the mouse-cross figure (no figure to draw into);
    // a stroke needs a press, which that figure never gets.
    if (Tracks(EditorSpur).Figur < 0) return;
    const FreihandStatus s = FreihandStatusNachStil(FreihantPunktstyle);
    if (Button == rt::vbRightButton) {
        // By time: a point at the first move after NextPointTime, none while the mouse rests.
        xtime.Halt();
        if (!(xtime.RunTime() > NextPointTime)) return;
        if (!PunkteAnhaengen({WerkzeugPunkt(X, Y, AktuelleFarbnummer(), s.sichtbar)})) return;
        MarkierungStartX = vb::CLng(X);
        MarkierungStartY = vb::CLng(Y);
        xtime.Halt();
        NextPointTime = xtime.RunTime() + FreihandDistanzwert;
        BildMalen(EditorSpur, false);
    } else if (Button == rt::vbLeftButton) {
        // By distance from the frame's last point.
        TrackState& spur = Tracks(EditorSpur);
        const int16_t n = Funktion_Punktzahl(spur.Figur, spur.Frame);
        const LaserPoint letzter = Figures(spur.Figur).Frames(spur.Frame).Punkte(n);
        const double dx = static_cast<double>(X) - letzter.X, dy = static_cast<double>(Y) - letzter.Y;
        Strecke = vb::CLng(std::sqrt(dx * dx + dy * dy));
        if (!(Strecke > 10 * FreihandDistanzwert)) return;
        if (!PunkteAnhaengen({WerkzeugPunkt(X, Y, AktuelleFarbnummer(), s.sichtbar)})) return;
        MarkierungStartX = vb::CLng(X);
        MarkierungStartY = vb::CLng(Y);
        BildMalen(EditorSpur, false);
    }
    // Both buttons, or the middle one: nothing between press and release.
}

void FrmHaupt::picFigur_Up_optFreihand1(int&, int&, float& X, float& Y, bool) {
    const FreihandStatus s = FreihandStatusNachStil(FreihantPunktstyle);
    if (!PunkteAnhaengen({WerkzeugPunkt(X, Y, AktuelleFarbnummer(), s.sichtbar), WerkzeugPunkt(X, Y, 0, s.dunkel)}))
        return;
    MarkierungStartX = vb::CLng(X);
    MarkierungStartY = vb::CLng(Y);
    BildMalen(EditorSpur, false);
    // The next choice of a tool first checks how the path ends.
    EndpunktcheckFaellig = true;
}
