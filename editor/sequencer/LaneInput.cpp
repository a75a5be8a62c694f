// Input on the timeline window besides the lane tools: library entries dropped on the lanes,
// the fade tools' value ranges, the fader strip and the lane selection on the labels.
#include "editor/canvas/CanvasView.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/live/TrackEvents.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/LaneOverlay.h"
#include "editor/sequencer/Lanes.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

using namespace laneoverlay;

// A fade-range answer as a 16-bit integer (rounded half to even); nothing for an empty answer,
// one that is no number, or one beyond 16 bits.
std::optional<int16_t> FadeAntwort(const std::string& antwort) {
    if (antwort.empty() || !vb::IsNumeric(antwort)) return std::nullopt;
    try {
        return vb::CInt(antwort);
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

// Asks for a fade's maximum and minimum; an answer that is no number ends the input there.
void FadeBereichAbfragen(const std::string& name, const std::string& titel, int16_t& Max, int16_t& Min) {
    const std::optional<int16_t> max = FadeAntwort(rt::InputBox(name + " MaximumValue 127-0", titel, std::to_string(Max)));
    if (!max) return;
    Max = *max >= 128 ? int16_t{127} : *max;
    const std::optional<int16_t> min = FadeAntwort(rt::InputBox(name + " MinimumValue 0-127", titel, std::to_string(Min)));
    if (!min) return;
    Min = *min < 0 ? int16_t{0} : *min;
}

// The timeline lane under height Y of the shown output.
int32_t LaneUnterY(const FrmSequenzer& f, float Y) {
    return AnzeigeIndex(f, Y) + static_cast<int32_t>(SpurenProAusgabe) * AngezeigteAusgabe;
}

} // namespace

void FrmSequenzer::picSpur_DragDrop(rt::Control& Source, float X, float Y) {
    rt::ErrorTrap trap("picSpur_DragDrop", "frmSequenzer");
    trap.Short(" in sub picSpur_DragDrop in formSequenzer").OnAnswer([this](int a) { Antwort = a; });
    if (!trap.Step([&] {
            if (RasterAn) X = static_cast<float>(TimeRaster(vb::CLng(X)));
        }))
        return;
    if (!trap.Step([&] {
            if (SpurHoehe == 0) AusgabeNeuMalen();
        }))
        return;
    int32_t Spur = 0;
    if (!trap.Step([&] { Spur = LaneUnterY(*this, Y); })) return;
    // Only figure key lanes of the shown output take a drop (below its lowest lane lie the
    // lanes of the output before, which are not drawn).
    const int32_t ersteSpur = static_cast<int32_t>(SpurenProAusgabe) * AngezeigteAusgabe + 1;
    if (Spur < ersteSpur || Spur > kLetzteTimelineSpur || Spur - 19 * ((Spur - 1) / 19) != kSpurPositionFigur) return;
    const double Eintrag = vb::Val(Source.Tag());
    long Slot = -1;
    for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s)
        if (s >= 0 && KeyFigur(s) == Eintrag) {
            Slot = s;
            break;
        }
    if (Slot < 0) {
        trap.Step([&] { Antwort = rt::MsgBox(MessageTable(Sprache, 187), rt::vbOKOnly); });
        return;
    }
    if (!trap.Step([&] {
            const long n = AufnahmeEvents.UBound() + 1;
            AufnahmeEvents.ReDimPreserve(AufnahmeEvents.LBound(), n);
            SequenceEvent e;
            e.StartZeit = X;
            e.Spur = static_cast<int16_t>(Spur);
            e.Art = static_cast<uint8_t>(kArtTasteGedrueckt);
            e.Taste = static_cast<int16_t>(Slot);
            e.Wert = 1;
            AufnahmeEvents(n) = e;
        }))
        return;
    if (!trap.Step([&] { Modul_Global::SpurEventAusfuehren(Spur, kArtTasteGedrueckt, static_cast<int32_t>(Slot), 1); })) return;
    TimelineAufnahmeAktiv = true;
    // The stop merges the recording into the event list after an undo snapshot.
    if (!trap.Step([this] { Anhalten__Click(); })) return;
    trap.Step([this] { TimeLineNeuZeinchen(); });
}

void FrmSequenzer::picSpur_DragOver(rt::Control& /*Source*/, float X, float Y, int /*State*/) {
    if (RasterAn) X = static_cast<float>(TimeRaster(vb::CLng(X)));
    if (!TimelineSpielt) {
        picSpur.Cls();
        Cursorlinie(*this, X);
        Linealcursor(*this, X);
        if (optHand.Value()) {
            const double W = ScaleXmax.value_or(0) - ScaleXmin.value_or(0);
            Picklinie(*this, X - 0.005 * W, X + 0.005 * W, Y);
        }
    }
    MausZeitBeschriften(X);
}

void FrmSequenzer::optFadeIn_MouseUp(int Button, int, float, float) {
    if (Button == rt::vbRightButton) FadeBereichAbfragen("FadeIn", "Fade In Values", FadeInMax, FadeInMin);
}

void FrmSequenzer::optFadeOut_MouseUp(int Button, int, float, float) {
    if (Button == rt::vbRightButton) FadeBereichAbfragen("FadeOut", "Fade Out Values", FadeOutMax, FadeOutMin);
}

void FrmSequenzer::picFade_MouseDown(int Button, int Shift, float X, float Y) { picFade_MouseMove(Button, Shift, X, Y); }

void FrmSequenzer::picFade_MouseMove(int Button, int /*Shift*/, float /*X*/, float Y) {
    rt::ErrorTrap trap("PicFade_MouseMove", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    if (Y > 127) Y = 127;
    if (Y < 0) Y = 0;
    if (Button == rt::vbRightButton) {
        Y = static_cast<float>((vb::CLng(Y + 127.0 / 16) / vb::CLng(127.0 / 8)) * (128 / 8));
        Button = rt::vbLeftButton;
    }
    if (Button == rt::vbLeftButton) {
        double v = vb::CLng(Y);
        if (v > 127) v = 127;
        if (v < 0) v = 0;
        FadeWert = static_cast<int16_t>(v);
        if (!trap.Step([&] {
                picFade.Cls();
                picFade.SetDrawWidth(2);
                picFade.Line(0, v, 10, v, gfx::RGB(255, 0, 0));
                picFade.SetDrawWidth(1);
            }))
            return;
        if (!trap.Step([&] { Modul_Global::PC_Keyboard_Message(kArtWert, 1, static_cast<int16_t>(v), 0, false); })) return;
    }
    if (Button == 0 && optHand.Value()) MausRadModus = 1;
}

void FrmSequenzer::picBeschriftung_MouseDown(int Button, int Shift, float X, float Y) {
    if (Button != rt::vbLeftButton) return;
    SequenzZoomStartX = X;
    SequenzZoomStartY = Y;
    if (SpurHoehe == 0) AusgabeNeuMalen();
    if (SpurHoehe == 0) return;
    const int32_t Spur = static_cast<int32_t>(std::floor(Y / SpurHoehe)) + 1 + static_cast<int32_t>(SpurenProAusgabe) * AngezeigteAusgabe;
    // Ctrl alone (2) adds the lane to the selection.
    if (Shift != 2)
        for (long k = RecordSpuren.LBound(); k <= RecordSpuren.UBound(); ++k) RecordSpuren(k) = false;
    // A click below the lowest or above the highest lane selects nothing.
    if (Spur >= RecordSpuren.LBound() && Spur <= RecordSpuren.UBound()) RecordSpuren(Spur) = true;
    BeschriftungNeuZeichen();
}
