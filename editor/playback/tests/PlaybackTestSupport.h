#pragma once
// Shared pieces of the playback tests: the fixture with fresh show data, effect state and
// live flags, and figures built with the parameters a test names.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/effects/frmEffekts.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"

#include <map>

namespace playbacktest {

class PlaybackTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        editortest::EditorTest::SetUp();
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        editortest::EditorTest::TearDown();
    }
    static void ResetAll() {
        ResetShowData();
        ResetEffectState();
        ResetLiveTrackEvents();
        frmHaupt.Antwortdbl = 0;
    }

    // Figure `nr` (1 … ) of `frames` frames with the given parameters, the others 0.
    static Figure& Figur(int16_t nr, int frames, const std::map<int, double>& params = {}) {
        if (Figures.UBound() < nr) Figures.ReDimPreserve(Figures.LBound(), nr);
        Figure f = LeereFigur();
        f.Frames.ReDim(0, frames - 1);
        for (int i = 0; i < frames; ++i) f.Frames(i).Punkte.ReDim(0, 0);
        for (const auto& [k, v] : params) f.Params(k) = v;
        Figures(nr) = std::move(f);
        return Figures(nr);
    }
};

} // namespace playbacktest
