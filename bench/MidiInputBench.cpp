// 1,000 queued MIDI note messages through the monitor window's handler in Turbo (no log
// lines): one Message event drains them, each note dispatched on the one lane selected for
// recording, the next with velocity 0 as a release. Goal: under 100 µs per message.
#include "LiveBenchState.h"

#include "editor/live/InputRouting.h"
#include "editor/live/MidiMessages.h"
#include "editor/live/frmMidi.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/sequencer/TimelineFlags.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Harness.h"
#include "platform/midi/TestMidi.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMidiBenchNoten = 1000;

void BM_MidiNotenDurchDenHandler(benchmark::State& state) {
    rt::Harness harness;
    bench::LiveSpielGrundzustand();
    ResetInputRouting();
    ResetMidiMessages();
    MidiInZuordnung.TimelineKanal = 3;
    MidiInZuordnung.LiveKanal = 1;
    MidiInZuordnung.ProgrammKanal = 2;
    MidiInZuordnung.WieRecordspur = -1;
    // Recording is cleared on every lane first, whatever the start state left there, so that lane
    // 1 is the only one the notes can be recorded on.
    for (long i = RecordSpuren.LBound(); i <= RecordSpuren.UBound(); ++i) RecordSpuren(i) = false;
    RecordSpuren(1) = true;
    midi::TestBackend ports;
    ports.inputs = {"Keys"};
    midi::SetBackend(&ports);
    frmMidi.MIDIInput1.SetDeviceID(0);
    frmMidi.MIDIInput1.Action(1);
    frmMidi.MIDIInput1.Action(4);
    frmMidi.MIDIInput1.SetMessageEnabled(true);
    if (frmMidi.MIDIInput1.State() == 0) {
        state.SkipWithError("the input port did not open");
        return;
    }
    for (auto _ : state) {
        // Filling the queue is kept out of the time; only the draining by DoEvents below is
        // measured.
        state.PauseTiming();
        // Even n carry velocity 100 and odd n velocity 0: n = 0 presses note 0, n = 1 releases
        // note 1, and n = 128 starts again at note 0.
        for (int n = 0; n < kMidiBenchNoten; ++n)
            ports.Feed("Keys", {0x92, static_cast<uint8_t>(n % 128), static_cast<uint8_t>(n % 2 ? 0 : 100)});
        state.ResumeTiming();
        rt::DoEvents();
        // An empty queue alone could also mean that nothing arrived, so the last note number is
        // checked too: 999 % 128 = 103.
        if (frmMidi.MIDIInput1.MessageCount() != 0 || MidiData1 != (kMidiBenchNoten - 1) % 128) {
            state.SkipWithError("the notes did not go through the handler");
            break;
        }
        benchmark::DoNotOptimize(MidiMessage);
    }
    state.SetItemsProcessed(state.iterations() * kMidiBenchNoten);
    // The inverted rate is seconds per message: 3000 messages in 0.15 s are 20000 per second,
    // shown as 50 µs.
    state.counters["per_message"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMidiBenchNoten,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    frmMidi.MIDIInput1.Reset();
    // The backend is a local object, so the pointer to it is taken back before it goes out of
    // scope.
    midi::SetBackend(nullptr);
    TurboModus = false;
}
BENCHMARK(BM_MidiNotenDurchDenHandler)->Unit(benchmark::kMillisecond);

} // namespace
