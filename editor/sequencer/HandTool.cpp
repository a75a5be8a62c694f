// The hand tool in the lane area. The left button works the time ruler too (stop, seek, loop)
// and marks the events in the dragged rectangle; the right button moves the marked events, or
// the one under the pointer, to the release point's time and lane, or copies them with Ctrl
// alone held.
#include "editor/sequencer/LaneOverlay.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "platform/forms/Constants.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// With nothing marked, the event under the pointer is marked, to be unmarked after the move.
void HandPicken(FrmSequenzer& f, float X, float Y) {
    const float W = laneoverlay::Sichtbreite(f);
    f.MarkierungAufheben = true;
    f.SequenzMarkierStartX = X - 0.005f * W;
    f.SequenzMarkierEndX = X + 0.005f * W;
    f.SequenzMarkierEndY = Y;
    double unten = f.SequenzMarkierStartY - 1, oben = f.SequenzMarkierEndY + 1;
    f.EventsMarkieren(f.SequenzMarkierStartX, unten, f.SequenzMarkierEndX, oben);
}

} // namespace

void FrmSequenzer::HandMarkierDruck(int Button, int Shift, float X, float Y) {
    picTime_MouseDown(Button, Shift, X, 0);
    SequenzZoomStartX = SequenzZoomStartY = 0;
    VerschiebeStartY = VerschiebeStartX = 0;
    SequenzMarkierStartX = SequenzMarkierEndX = X;
    SequenzMarkierStartY = SequenzMarkierEndY = Y;
    rt::DoEvents();
}

void FrmSequenzer::HandVerschiebeDruck(float X, float Y) {
    // Marks that point at no event of the list (a shorter show was loaded) mark nothing: the
    // event under the pointer is picked instead.
    if (MarkierteEvents.UBound() > 0 && !laneoverlay::MarkierteEventsDa()) {
        MarkierungZuruecksetzen(true);
        Markierungsanzeige(false);
    }
    if (MarkierteEvents.UBound() == 0) {
        SequenzMarkierStartY = Y;
        picSpur.Cls();
        HandPicken(*this, X, Y);
        laneoverlay::Picklinie(*this, SequenzMarkierStartX, SequenzMarkierEndX, Y);
    }
    VerschiebeStartX = VerschiebeEndX = X;
    VerschiebeStartY = VerschiebeEndY = Y;
}

void FrmSequenzer::HandZiehen(int Button, int Shift, float X, float Y) {
    picSpur.Cls();
    laneoverlay::Cursorlinie(*this, X);
    if (Button == rt::vbRightButton) {
        // The press height stays the rectangle's lower edge while the pick follows the pointer.
        if (MarkierteEvents.UBound() == 0) HandPicken(*this, X, Y);
        if (MarkierteEvents.UBound() > 0) laneoverlay::Verschiebelinie(*this, X, Y);
        return;
    }
    if (MausZaehler < 2) {
        SequenzMarkierStartX = X;
        SequenzMarkierStartY = Y;
    } else {
        MausZaehler = 2;
        laneoverlay::Rahmen(*this, SequenzMarkierStartX, SequenzMarkierStartY, X, Y);
    }
    picTime_MouseMove(rt::vbLeftButton, Shift, X, 0);
}

void FrmSequenzer::HandVerschiebeLoslassen(int Shift, float X, float Y) {
    VerschiebeEndX = X;
    VerschiebeEndY = Y;
    // A release below the lowest lane (a view shifted down) lands on the lowest lane of the
    // shown output, not on the output before, whose lanes are not drawn.
    const double Zeile = std::max(std::floor(static_cast<float>(VerschiebeEndY) / SpurHoehe) + 1.0, 1.0);
    const double Ziel = Zeile + static_cast<double>(SpurenProAusgabe) * AngezeigteAusgabe;
    const int16_t ZielSpur = vb::CInt(Ziel);
    WriteUndo();
    CopyEvents();
    // A paste that would leave the timeline's lanes is refused; the events then stay where
    // they are rather than being deleted first and lost.
    const bool passt = EinfuegenPasst(ZielSpur);
    if (Shift != rt::vbCtrlMask && passt) DelEvents();
    PastEvents(vb::CLng(VerschiebeEndX - VerschiebeStartX), ZielSpur);
    if (MarkierungAufheben) {
        MarkierungZuruecksetzen(true);
        Markierungsanzeige(false);
        MarkierungAufheben = false;
    }
    TimeLineNeuZeinchen();
}

void FrmSequenzer::HandMarkierLoslassen(int Button, int Shift, float X, float Y) {
    picTime_MouseUp(Button, Shift, X, 0);
    SequenzMarkierEndX = X;
    SequenzMarkierEndY = Y;
    if (SequenzMarkierEndX < SequenzMarkierStartX) std::swap(SequenzMarkierStartX, SequenzMarkierEndX);
    if (SequenzMarkierEndY < SequenzMarkierStartY) std::swap(SequenzMarkierStartY, SequenzMarkierEndY);
    EventsMarkieren(SequenzMarkierStartX, SequenzMarkierStartY, SequenzMarkierEndX, SequenzMarkierEndY, std::to_string(Shift));
    TimeLineNeuZeinchen();
}
