// Idle waits on the real clock sleep on the event sources' descriptors instead of polling.
#include "TestForms.h"

#include "platform/forms/EventLoop.h"
#include "platform/forms/TestPipeSource.h"
#include "platform/win/Clock.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

using rt::PipeSource;

// A form whose timer (when it has an interval) marks that the wait ran until it.
struct WaitForm : rt::Form {
    WaitForm() : Form("frmWait") {
        tmr.OnTimer = [this] {
            timerFired = true;
            Hide();
        };
    }
    rt::Timer tmr{*this, "tmr"};
    int interval = 0;
    bool timerFired = false;
    void Design() override { tmr.SetInterval(interval); }
};

// Real time for one test. The modal limit only guards against a wait nobody ends.
class RealClockWait : public rt::FormsTest {
protected:
    RealClockWait() {
        win::SetClock(&real);
        harness.SetModalLimitMs(20'000);
    }
    ~RealClockWait() override { win::SetClock(&harness.Clock()); }
    win::RealClock real;
};

TEST_F(RealClockWait, WritingASourcesPipeEndsAModalWaitBeforeTheNextTimer) {
    WaitForm f;
    f.interval = 10'000; // a failure guard: the wait would otherwise sleep until it
    PipeSource source;
    source.onData = [&] { f.Hide(); };
    auto writer = source.WriteLater(20ms);
    f.Show(rt::vbModal);
    EXPECT_EQ(source.received, "x");
    EXPECT_FALSE(f.timerFired);
}

TEST_F(RealClockWait, AnIdleDescriptorSourceIsNotPolledWhileTheLoopWaits) {
    WaitForm f; // no timer runs: only the source can end the wait
    PipeSource source;
    source.onData = [&] { f.Hide(); };
    auto writer = source.WriteLater(100ms);
    f.Show(rt::vbModal);
    EXPECT_EQ(source.received, "x");
    EXPECT_LE(source.polls, 3); // the DoEvents before the wait and the one after the write
}

} // namespace
