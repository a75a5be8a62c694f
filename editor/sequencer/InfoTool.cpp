// The info tool: the lane area as an audition surface. Events under the pointer are executed
// through the track-event dispatcher as the play loop would, figures shown in the preview;
// with mnuLaserAutomatik the press switches laser and DMX output on and the release off.
#include "editor/core/Globals.h"
#include "editor/dmx/frmDMX.h"
#include "editor/live/TrackEvents.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/LaneOverlay.h"
#include "editor/sequencer/Lanes.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Sequence.h"
#include "platform/forms/Constants.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <string>

namespace {

using namespace laneoverlay;

std::string InfoText(int n) { return MessageTable(Sprache, n); }

// The marked event k, if the mark still points into the list.
const SequenceEvent* InfoMarkiertesEvent(long k) {
    if (k < 1 || k > MarkierteEvents.UBound()) return nullptr;
    const double i = MarkierteEvents(k);
    if (!(i >= Sequence.LBound() && i <= Sequence.UBound())) return nullptr;
    return &Sequence(static_cast<long>(i));
}

void InfoAusfuehren(const SequenceEvent& e) { Modul_Global::SpurEventAusfuehren(e.Spur, e.Art, e.Taste, e.Wert); }

// After a release event the preview and its text are cleared.
void InfoVorschauLeeren(FrmSequenzer& f) {
    f.PicPreview.Cls();
    f.txtInfo.SetText("");
}

// The pick window around the pointer becomes the marking (a marking made only to pick).
void InfoPicken(FrmSequenzer& f, float X, float Y) {
    const float W = Sichtbreite(f);
    f.MarkierungAufheben = true;
    f.SequenzMarkierStartX = X - 0.002f * W;
    f.SequenzMarkierEndX = X + 0.002f * W;
    f.SequenzMarkierStartY = Y;
    f.SequenzMarkierEndY = Y - 1;
    double unten = Y - 1, oben = Y;
    f.EventsMarkieren(f.SequenzMarkierStartX, unten, f.SequenzMarkierEndX, oben);
}

// The marked events one by one with the preview on for each; the bound is read every round
// since window events in between may change the marking.
void InfoMarkierteBeimDruck(FrmSequenzer& f) {
    for (long i = 1; i <= MarkierteEvents.UBound(); ++i) {
        VorschauAktiv = true;
        int art = 0;
        if (const SequenceEvent* e = InfoMarkiertesEvent(i)) {
            InfoAusfuehren(*e);
            if (const SequenceEvent* nach = InfoMarkiertesEvent(i)) art = nach->Art;
        }
        if (art == kArtTasteLosgelassen) InfoVorschauLeeren(f);
        rt::DoEvents();
        VorschauAktiv = false;
    }
}

void InfoMarkierteBeimZiehen(FrmSequenzer& f) {
    VorschauAktiv = true;
    for (long i = 1; i <= MarkierteEvents.UBound(); ++i) {
        rt::DoEvents();
        if (const SequenceEvent* e = InfoMarkiertesEvent(i)) InfoAusfuehren(*e);
        rt::DoEvents();
        const SequenceEvent* nach = InfoMarkiertesEvent(i);
        if (nach && nach->Art == kArtTasteLosgelassen) InfoVorschauLeeren(f);
    }
    VorschauAktiv = false;
}

// Every event of every lane whose start lies strictly inside the pick window at X.
void InfoZurZeit(FrmSequenzer& f, float X) {
    const float W = Sichtbreite(f);
    for (long i = 1; i <= Sequence.UBound(); ++i) {
        f.SequenzMarkierStartX = X - 0.002f * W;
        f.SequenzMarkierEndX = X + 0.002f * W;
        const SequenceEvent e = Sequence(i);
        if (f.SequenzMarkierStartX < e.StartZeit && e.StartZeit < f.SequenzMarkierEndX) {
            InfoAusfuehren(e);
            rt::DoEvents();
        } else if (e.StartZeit > f.SequenzMarkierEndX) {
            break;  // the list is sorted by start
        }
    }
}

} // namespace

void FrmSequenzer::InfoWerkzeugDruck(int Button, int /*Shift*/, float X, float Y) {
    bool laserStarten = false;
    if (Button > 0) {
        if (mnuLaserAutomatik.Checked() && ausgabe::Aus()) {
            if (frmDMX.cmdPlay.Caption() == InfoText(443)) {
                frmDMX.cmdPlay.SetCaption(InfoText(444));
                rt::DoEvents();
                frmDMX.StepTimerEinstellen();
            }
            laserStarten = true;
        }
        InfoVorschauLeeren(*this);
    }
    if (Button == rt::vbLeftButton) {
        if (MarkierteEvents.UBound() == 0) InfoPicken(*this, X, Y);
        if (MarkierteEvents.UBound() > 0) InfoMarkierteBeimDruck(*this);
        MarkierungZuruecksetzen(true);
        Picklinie(*this, SequenzMarkierStartX, SequenzMarkierEndX, Y);
    } else if (Button == rt::vbRightButton) {
        InfoZurZeit(*this, X);
        picSpur.Line(X, ScaleYmin.value_or(0), X - 200, ScaleYmax.value_or(0), gfx::RGB(255, 0, 0));
    }
    if (PicSpur_MausWait < 3) Cursorlinie(*this, X);
    Linealcursor(*this, X);
    // The laser start is armed once the press has played its events: armed first, it could
    // fall due in the pauses of the playing, and output would then run inside this press (the
    // preview still on) until the release, the moves and the next press dropped meanwhile.
    if (laserStarten) {
        frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
        InfoLaserstartGestellt = true;
    }
}

void FrmSequenzer::InfoWerkzeugZiehen(int Button, int /*Shift*/, float X, float Y) {
    picSpur.Cls();
    InfoVorschauLeeren(*this);
    if (Button == rt::vbLeftButton) {
        const double Hv = ScaleYmin.value_or(0) - ScaleYmax.value_or(0);
        picSpur.Line(X, Y - 0.03 * Hv, X, Y + 0.03 * Hv, gfx::RGB(0, 255, 0));
        if (MarkierteEvents.UBound() == 0) InfoPicken(*this, X, Y);
        if (MarkierteEvents.UBound() > 0) InfoMarkierteBeimZiehen(*this);
        MarkierteEvents.ReDim(0, 0);
    } else if (Button == rt::vbRightButton) {
        picSpur.Line(X, ScaleYmin.value_or(0), X, ScaleYmax.value_or(0), gfx::RGB(0, 255, 0));
        InfoZurZeit(*this, X);
    }
    const int32_t n = vb::CLng(X / 1000.0f);
    txtInfo.SetText(txtInfo.Text() + "\r\n" + std::to_string(n / 60) + "min. " + std::to_string(n % 60) + "sec." + std::string(14, ' ') +
                    "= " + vb::CStr(X) + " ms");
    const int32_t Spur = AnzeigeIndex(*this, Y) + static_cast<int32_t>(SpurenProAusgabe) * AngezeigteAusgabe;
    txtInfo.SetText(txtInfo.Text() + "\r\nSpur" + std::to_string(Spur));
}

void FrmSequenzer::InfoWerkzeugLoslassen(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
    // A release before the armed laser start fired takes the start back: a short click never
    // leaves output switched on after the button is up.
    if (InfoLaserstartGestellt && frmHaupt.tmrLaserausgabeStart.Enabled()) frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
    InfoLaserstartGestellt = false;
    if (!mnuLaserAutomatik.Checked()) return;
    frmDMX.cmdPlay.SetCaption(InfoText(443));
    if (ausgabe::Laeuft()) frmHaupt.LaserAnAus();
    if (frmDMX.cmdPlay.Caption() == InfoText(444)) frmDMX.cmdPlay_Click();
    frmDMX.cmdPlay.SetCaption(InfoText(443));
}
