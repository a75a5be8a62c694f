// The pause between the play loop's passes. The loop's own order of work stays as it is; only
// the time between two passes is spent asleep instead of in passes that find every device
// busy: the devices' readiness paces the loop, as the frames they show take their time.
#include "editor/core/Globals.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/playback/PassSteps.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Dac.h"
#include "platform/forms/EventLoop.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::int64_t kNachfrageNs = 1'000'000;  // a driver that tells no time is asked this often

// The earliest moment a device of an output that takes part can take a frame, and whether
// some device can only be asked.
struct Bereitschaft {
    std::optional<std::int64_t> frueheste;
    bool nachfragen = false;
};

Bereitschaft GeraeteBereitschaft(std::int64_t jetzt) {
    Bereitschaft b;
    auto kandidat = [&](std::int64_t t) {
        if (!b.frueheste || t < *b.frueheste) b.frueheste = t;
    };
    for (long o = 0; o <= 15; ++o) {
        if (AusgabeInaktiv(o)) continue;
        const int16_t art = ausgabe::Art(o);
        if (art < DeviceKind::Tivra || art > DeviceKind::Idn) continue;  // none, virtual, unknown
        const int32_t handle = Devices(OutputDevice(o)).Handle;
        if (art == DeviceKind::Riya) {
            // Riya frames go by the send stage's time table, not by the device.
            frmHaupt.xtime.Halt();
            const double restMs = RiyaNaechsterFrame(o) - frmHaupt.xtime.RunTime();
            kandidat(jetzt + static_cast<std::int64_t>(std::clamp(restMs, 0.0, 1e6) * 1e6));
            continue;
        }
        if (const auto t = dac::ReadyAtNs(static_cast<dac::Family>(art), handle))
            kandidat(*t);
        else
            b.nachfragen = true;
    }
    return b;
}

} // namespace

std::int64_t durchlauf::NaechsterDurchlaufNs(std::int64_t beginnNs, std::int64_t vorlaufNs, std::int64_t jetztNs) {
    std::int64_t ziel = beginnNs + kReferenzDurchlaufNs;
    // In simulation mode and while editing no device takes frames: the reference pass.
    if (!frmHaupt.Simulation && !EditierenAktiv) {
        const Bereitschaft b = GeraeteBereitschaft(jetztNs);
        if (b.frueheste) {
            // The next pass starts half a pass's work before a device's time: its frame is
            // ready about when the device is, and never sent before (the send stage comes last).
            if (*b.frueheste - vorlaufNs <= jetztNs) return jetztNs;
            ziel = std::min(*b.frueheste - vorlaufNs, beginnNs + kLaengsteGeraetepauseNs);
        }
        if (b.nachfragen) ziel = std::min(ziel, jetztNs + kNachfrageNs);
    }
    return ziel;
}

void durchlauf::AufDenNaechstenDurchlaufWarten(const std::int64_t& beginnNs) {
    win::Clock& uhr = win::CurrentClock();
    const std::int64_t vorlauf = std::clamp<std::int64_t>((uhr.NowNs() - beginnNs) / 2, 0, kReferenzDurchlaufNs / 4);
    for (;;) {
        if (!ausgabe::Laeuft()) return;
        const std::int64_t jetzt = uhr.NowNs();
        // Read again at every wake-up: passes run behind a box meanwhile move it on.
        const std::int64_t ziel = NaechsterDurchlaufNs(beginnNs, vorlauf, jetzt);
        if (jetzt >= ziel) return;
        rt::WaitUntil(ziel);
        // Woken before the time by something the next pass's window events deliver. What
        // the front-end handled while the wait slept (a click, a repaint) wakes nothing more:
        // a Stop has changed the caption, which ends the wait above.
        if (uhr.NowNs() < ziel && rt::WorkWaiting()) return;
    }
}
