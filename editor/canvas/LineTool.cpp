// The line tool: a straight line by a drag, or by a click at the start and a click at the end
// (Erwarte_2ten_Click waits for the second). In frame editing a line is four points: dark and
// lit at the start, lit and dark at the end. In background editing it is painted into the
// background picture instead (the mouse frame copies the canvas into it afterwards).
#include "editor/canvas/DrawingTools.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

void FrmHaupt::picFigur_Down_optLinie(int&, int&, float& X, float& Y, bool Hintergrund) {
    // While waiting for the second click the start stays where the first click put it.
    if (!Hintergrund) {
        if (Erwarte_2ten_Click) return;
        if (!PunkteAnhaengen({WerkzeugPunkt(X, Y, 0, 3), WerkzeugPunkt(X, Y, AktuelleFarbnummer(), 3)})) return;
    }
    MarkierungStartX = vb::CLng(X);
    MarkierungStartY = vb::CLng(Y);
}

void FrmHaupt::picFigur_Move_optLinie(int& Button, int&, float& X, float& Y, bool Hintergrund) {
    if (Button != rt::vbLeftButton && !Erwarte_2ten_Click) return;
    BildMalen(EditorSpur, false);
    if (Hintergrund) rt::DoEvents();
    // The rubber line, in the canvas's drawing mode and width.
    picFigur.Line(MarkierungStartX, MarkierungStartY, X, Y, Vorschaufarbe());
}

void FrmHaupt::picFigur_Up_optLinie(int& Button, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) {
        // A click without movement paints a line of length 0 and never waits.
        if (Button == rt::vbLeftButton || Erwarte_2ten_Click)
            picFigur.Line(MarkierungStartX, MarkierungStartY, X, Y, Vorschaufarbe());
        return;
    }
    // Unmoved: on the stored start once rounded as the points are. (Without a grid value the
    // pointer is unsnapped and carries fractions, so it would never equal the whole-number start
    // and no line could be drawn by two clicks.)
    const bool unbewegt = vb::CLng(X) == MarkierungStartX && vb::CLng(Y) == MarkierungStartY;
    if (unbewegt && !Erwarte_2ten_Click) {
        Erwarte_2ten_Click = true;
    } else {
        // The end pair; a full frame refuses it (the user is told) and the line ends all the same.
        PunkteAnhaengen({WerkzeugPunkt(X, Y, AktuelleFarbnummer(), 3), WerkzeugPunkt(X, Y, 0, 3)});
        Erwarte_2ten_Click = false;
    }
    // The frame's last point becomes a corner, whoever wrote it.
    TrackState& spur = Tracks(EditorSpur);
    const int16_t n = Funktion_Punktzahl(spur.Figur, spur.Frame);
    if (n >= 1) Figures(spur.Figur).Frames(spur.Frame).Punkte(n).Status = 3;
}
