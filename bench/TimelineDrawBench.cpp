// The timeline's lane drawing: a full repaint of 10,000 events over the 57 lanes of the shown
// output (figure presses with icons, values, DMX macros, some marked) and the repaint of one
// lane strip after a delete, in ms.
#include "editor/media/MediaData.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shell/Startup.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Harness.h"
#include "platform/gfx/Color.h"

#include <benchmark/benchmark.h>

namespace {

constexpr long kEreignisse = 10000;
constexpr int kIcons = 20;

// 10,000 events 20 ms apart on the 57 lanes of output A: every lane position gets its share
// (figure presses and releases, values, DMX macros); every 50th is marked.
void ZehntausendEreignisse() {
    Sequence.ReDim(0, kEreignisse);
    for (long i = 1; i <= kEreignisse; ++i) {
        SequenceEvent& e = Sequence(i);
        e.StartZeit = 20.0 * static_cast<double>(i);
        e.EndZeit = e.StartZeit + 400;
        e.Spur = static_cast<int16_t>(1 + (i * 7) % 57);
        e.Art = i % 5 == 0 ? 127 : 143;
        e.Taste = static_cast<int16_t>(i % 60);
        e.Wert = static_cast<int16_t>(i % 128);
    }
    MarkierteEvents.ReDim(0, kEreignisse / 50);
    for (long k = 1; k <= kEreignisse / 50; ++k) MarkierteEvents(k) = static_cast<double>(k * 50);
    ShowLaenge = 20.0 * kEreignisse + 1000;
}

// Library entries 1 … kIcons - 1 with icons of their own colour; slots 0 … 59 point at them.
void IconsAnlegen() {
    for (int k = 1; k < kIcons; ++k) {
        if (!frmIcons.picIcon.Exists(k)) rt::Load(frmIcons.picIcon, k);
        rt::PictureBox& icon = frmIcons.picIcon(k);
        icon.SetAutoRedraw(true);
        icon.SetBackColor(gfx::RGB(10 * k, 255 - 10 * k, 80));
        icon.Cls();
    }
    for (int s = 0; s < 60; ++s) KeyFigur(s) = static_cast<int16_t>(s % kIcons);
}

struct Zeitleiste {
    rt::Harness harness;
    Zeitleiste() {
        StartAblaufBeimLaden = false;
        ResetShowData();
        SoundName = "bench.mp3";  // the window's load opens no media
        WavePeaks.ReDim(0, 1);  // its envelope counts as built: redraws build nothing
        SpurenProAusgabe = 57;
        AngezeigteAusgabe = 0;
        ZehntausendEreignisse();
        IconsAnlegen();
        frmSequenzer.Load();
        frmSequenzer.mnuAnsichtReset_Click();
    }
    ~Zeitleiste() {
        MarkierteEvents.ReDim(0, 0);
        ResetSequence();
        SpurenProAusgabe = 1;
    }
};

void BM_TimelineFullRepaint(benchmark::State& state) {
    Zeitleiste z;
    for (auto _ : state) frmSequenzer.TimeLineNeuZeinchen();
    state.counters["events"] = static_cast<double>(kEreignisse);
}
BENCHMARK(BM_TimelineFullRepaint)->Unit(benchmark::kMillisecond);

// One lane over the whole show, as after a delete across it.
void BM_TimelineStripRepaint(benchmark::State& state) {
    Zeitleiste z;
    frmSequenzer.TimeLineNeuZeinchen();
    for (auto _ : state) frmSequenzer.TimeLineTeilweiseNeu(1, 0, static_cast<int32_t>(ShowLaenge));
}
BENCHMARK(BM_TimelineStripRepaint)->Unit(benchmark::kMillisecond);

} // namespace
