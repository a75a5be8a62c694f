// Idle waits on the real clock sleep on the event sources' descriptors instead of polling.
#include "TestForms.h"

#include "platform/forms/EventLoop.h"
#include "platform/win/Clock.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A source fed through a pipe, as a socket or a serial port is fed by the kernel.
struct PipeSource : rt::EventSource {
    int ends[2] = {-1, -1};
    int polls = 0;
    std::string received;
    std::function<void()> onData;

    PipeSource() {
        EXPECT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        rt::AddEventSource(*this);
    }
    ~PipeSource() override {
        rt::RemoveEventSource(*this);
        close(ends[0]);
        close(ends[1]);
    }
    bool Poll() override {
        ++polls;
        char buffer[64];
        ssize_t n;
        const std::size_t before = received.size();
        while ((n = read(ends[0], buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<std::size_t>(n));
        if (received.size() == before) return false;
        if (onData) onData();
        return true;
    }
    bool Descriptors(std::vector<int>& fds) const override {
        fds.push_back(ends[0]);
        return true;
    }
    // Writes from another thread after `delay`, while the window thread waits.
    std::jthread WriteLater(std::chrono::milliseconds delay) {
        return std::jthread([this, delay] {
            std::this_thread::sleep_for(delay);
            EXPECT_EQ(write(ends[1], "x", 1), 1);
        });
    }
};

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
