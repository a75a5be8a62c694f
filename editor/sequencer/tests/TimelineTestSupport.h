#pragma once
// The timeline tests' fixture: the editor fixture with the shipped texts, 57 lanes an output,
// the empty event list, the timeline window's view unset and a show that has its media and
// its waveform (so loading the window opens nothing unless a test clears SoundName).
#include "editor/core/EditorTestSupport.h"
#include "editor/live/TrackEvents.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmKurve.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/media/tests/ScriptedShowMedia.h"
#include "platform/forms/Input.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace timelinetest {

class TimelineTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        editortest::EditorTest::SetUp();
        LoadShippedTexts();
        StartCoreServices();
        SpurenProAusgabe = 57;
        ResetSequence();
        ResetView();
        SoundName = "show.mp3";
        // Its envelope counts as built (one column), so a redraw of the ruler reads no media.
        WavePeaks.ReDim(0, 1);
    }
    void TearDown() override {
        ShowMedienPlayer.Zuruecksetzen();
        ResetView();
        SpurenProAusgabe = 1;
        ResetSequence();
        editortest::EditorTest::TearDown();
    }
    // The timeline's data, the live track events, the undo counter and the recording state
    // back at their start values (for tests that edit, record or undo).
    static void BearbeitungZuruecksetzen() {
        ResetTimelineData();
        ResetLiveTrackEvents();
        UndoSequenzZaehler = 0;
        UndoSequenzRedoGrenze = 0;
        TimelineSpielt = false;
        TimelineAufnahmeAktiv = false;
        AufnahmeEvents.ReDim(0, 0);
    }
    static void ResetView() {
        frmSequenzer.ScaleXmin.reset();
        frmSequenzer.ScaleXmax.reset();
        frmSequenzer.ScaleYmin.reset();
        frmSequenzer.ScaleYmax.reset();
        frmSequenzer.SpurHoehe = 0;
        frmSequenzer.SequenzZoomStartX = frmSequenzer.SequenzZoomStartY = 0;
        frmSequenzer.ButtonBesetzt = {};
        AngezeigteAusgabe = 0;
        ResetMouse();
    }
    // The lane and ruler mouse's state (a form's variables outlive its unload).
    static void ResetMouse() {
        FrmSequenzer& f = frmSequenzer;
        f.PicSpurMouseIstDown = f.picTime_MouseIstDown = f.MarkierungAufheben = false;
        f.PicSpur_MausWait = 0;
        f.MausZaehler = 0;
        f.picTime_DruckZeit = 0;
        f.SequenzMarkierStartX = f.SequenzMarkierEndX = f.SequenzMarkierStartY = f.SequenzMarkierEndY = 0;
        f.VerschiebeStartX = f.VerschiebeStartY = f.VerschiebeEndX = f.VerschiebeEndY = 0;
        f.EffektStartX = f.EffektSpur = 0;
    }
    static std::string Text(int n) { return MessageTable(Sprache, n); }
    // Replaces the event list by (start, lane, type, key slot, value) from element 1 on and
    // works out the end times.
    static void EventsSetzen(const std::vector<std::tuple<double, int, int, int, int>>& ev) {
        Sequence.ReDim(0, static_cast<long>(ev.size()));
        for (std::size_t i = 0; i < ev.size(); ++i) {
            SequenceEvent& e = Sequence(static_cast<long>(i) + 1);
            e.StartZeit = std::get<0>(ev[i]);
            e.Spur = static_cast<int16_t>(std::get<1>(ev[i]));
            e.Art = static_cast<uint8_t>(std::get<2>(ev[i]));
            e.Taste = static_cast<int16_t>(std::get<3>(ev[i]));
            e.Wert = static_cast<int16_t>(std::get<4>(ev[i]));
        }
        frmSequenzer.Sequenz_EventOffTime_Ermitteln();
    }
    // Runs `aktion` once, in the first window-event pause within 400 ms in which the modal
    // curve editor is shown (the curve command waits there).
    void WennKurveOffen(std::function<void()> aktion) {
        auto getan = std::make_shared<bool>(false);
        for (int ms = 1; ms <= 400; ++ms)
            harness.At(ms, [=] {
                if (*getan || !frmKurve.IsShown()) return;
                *getan = true;
                aktion();
            });
    }
    // The curve editor, when the command opens it, is closed at once with "Okay".
    void KurveMitOkaySchliessen() {
        WennKurveOffen([] { rt::input::Click(frmKurve.cmdFertig); });
    }
    // The show's music on the scripted player: a minute of "show.wav", opened once.
    media::ScriptedPlayer& Medium() {
        media::ScriptedPlayer& player = editortest::ScriptedShowMedia();
        player.SetDurationSeconds(60);
        return player;
    }
    // A show of `laenge` ms with no events and no undo steps, the timeline shown over all of it;
    // gives the lane height.
    double ZeitleisteGezeigt(long laenge) {
        ShowLaenge = laenge;
        ResetTimelineData();
        ResetLiveTrackEvents();
        UndoSequenzZaehler = 0;
        UndoSequenzRedoGrenze = 0;
        Medium();
        frmSequenzer.Load();
        frmSequenzer.Show();
        frmSequenzer.mnuAnsichtReset_Click();
        return frmSequenzer.SpurHoehe;
    }
};

// Little-endian bytes built field by field, as the file layouts list them.
struct Bytes {
    std::string b;
    template <class T>
    Bytes& Le(T v) {
        char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        b.append(raw, sizeof(T));
        return *this;
    }
    Bytes& I32(int32_t v) { return Le(v); }
    Bytes& I16(int16_t v) { return Le(v); }
    Bytes& U8(uint8_t v) { return Le(v); }
    Bytes& F64(double v) { return Le(v); }
};

} // namespace timelinetest
