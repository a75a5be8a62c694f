#include "platform/testing/media/VirtualPipelineClock.h"

#include "platform/media/GeneratedCode.h"
#include "platform/win/Clock.h"

#include <gst/check/gsttestclock.h>
#include <gst/gst.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace mediatest {

namespace {
// A pipeline that neither waits nor ends within this much real time is stuck: the sync gives
// up rather than hanging the test (the test's own checks then fail).
constexpr auto kStuck = std::chrono::seconds(10);
} // namespace

VirtualPipelineClock::VirtualPipelineClock() {
    // As the players start it (they may not have yet): a clock needs GStreamer running.
    std::string error;
    if (!media::StartGstreamer(&error)) throw std::runtime_error(error);
    clock_ = gst_test_clock_new();
    origin_ = win::CurrentClock().NowNs();
}

VirtualPipelineClock::~VirtualPipelineClock() { gst_object_unref(clock_); }

GstClock* VirtualPipelineClock::Clock() { return clock_; }

void VirtualPipelineClock::Sync(bool running, bool (*finished)(void*), void* context) {
    GstTestClock* test = GST_TEST_CLOCK(clock_);
    const std::int64_t now = win::CurrentClock().NowNs() - origin_;
    if (now > 0 && static_cast<GstClockTime>(now) > gst_clock_get_time(clock_))
        gst_test_clock_set_time(test, static_cast<GstClockTime>(now));
    if (!running) return;
    const auto giveUp = std::chrono::steady_clock::now() + kStuck;
    for (;;) {
        // Release every wait that is due; each release lets the pipeline go on to its next.
        while (GstClockID id = gst_test_clock_process_next_clock_id(test)) gst_clock_id_unref(id);
        // A wait for a later time: the pipeline has caught up with the clock.
        if (gst_test_clock_peek_next_pending_id(test, nullptr)) return;
        if (finished(context)) return;
        if (std::chrono::steady_clock::now() > giveUp) return;
        // The streaming thread is between two waits.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

} // namespace mediatest
