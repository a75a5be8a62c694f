// Timers, DoEvents and scripted input on the virtual clock.
#include "TestForms.h"

#include "platform/forms/EndRequest.h"
#include "platform/win/Clock.h"

#include <csignal>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using formstest::Log;

namespace {

struct TimerForm : rt::Form {
    TimerForm() : Form("frmTimers") {
        tmr.OnTimer = [this] {
            ++fired;
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            if (oneShot) tmr.SetEnabled(false);
            if (spinMs > 0) Spin(spinMs);
            --depth;
        };
        cmd.Click = [this] { Spin(120); };
    }
    rt::Timer tmr{*this, "tmr"};
    rt::CommandButton cmd{*this, "cmd"};
    int fired = 0, depth = 0, maxDepth = 0;
    bool oneShot = false;
    double spinMs = 0;
    int interval = 50;

    // A busy wait that keeps the windows alive, as the ported Warte does.
    static void Spin(double ms) {
        const double start = win::CurrentClock().NowMs();
        while (win::CurrentClock().NowMs() - start < ms) rt::DoEvents();
    }
    void Design() override { tmr.SetInterval(interval); }
};

using EventLoop = rt::FormsTest;

TEST_F(EventLoop, SpinWaitPumpingDoEventsRunsTimersThatFallDueInside) {
    TimerForm f;
    f.Show();
    TimerForm::Spin(120);
    EXPECT_EQ(f.fired, 2);
    // Also from inside a handler: the play loop of a Click handler.
    f.fired = 0;
    ASSERT_TRUE(rt::input::Click(f.cmd));
    EXPECT_EQ(f.fired, 2);
}

TEST_F(EventLoop, TimerDisabledInItsOwnHandlerFiresOnce) {
    TimerForm f;
    f.oneShot = true;
    f.Load();
    harness.RunFor(500);
    EXPECT_EQ(f.fired, 1);
    EXPECT_FALSE(f.tmr.Enabled());
}

TEST_F(EventLoop, TimerIsNotReenteredWhileItsHandlerRuns) {
    TimerForm f;
    f.spinMs = 200; // the handler itself pumps events for four intervals
    f.Load();
    harness.RunFor(260);
    EXPECT_EQ(f.maxDepth, 1);
    EXPECT_EQ(f.fired, 2); // at 50 ms, and again once its first run ended at 250 ms
}

TEST_F(EventLoop, RearmingStartsTheCountdownAfresh) {
    struct Case {
        const char* what;
        std::function<void(rt::Timer&)> rearm;
    };
    const Case cases[] = {
        {"disable and enable", [](rt::Timer& t) { t.SetEnabled(false); t.SetEnabled(true); }},
        {"the same interval again", [](rt::Timer& t) { t.SetInterval(100); }},
    };
    for (const Case& c : cases) {
        TimerForm f;
        f.interval = 100;
        f.Load();
        harness.At(80, [&] { c.rearm(f.tmr); });
        harness.RunFor(170);
        EXPECT_EQ(f.fired, 0) << c.what;
        harness.RunFor(20);
        EXPECT_EQ(f.fired, 1) << c.what;
        f.Unload();
    }
}

TEST_F(EventLoop, IntervalZeroNeverFiresAndAWaitForNothingFails) {
    TimerForm f;
    f.interval = 0;
    f.Load();
    EXPECT_TRUE(f.tmr.Enabled());
    harness.RunFor(1000);
    EXPECT_EQ(f.fired, 0);
    try {
        harness.RunUntil([&] { return f.fired > 0; }, 5000);
        FAIL() << "RunUntil returned";
    } catch (const rt::Stalled& e) {
        EXPECT_NE(std::string(e.what()).find("nothing can ever happen"), std::string::npos);
    }
}

TEST_F(EventLoop, RunUntilGivesUpAfterItsTime) {
    TimerForm f;
    f.Load();
    const double start = harness.NowMs();
    EXPECT_FALSE(harness.RunUntil([&] { return f.fired > 100; }, 1000));
    EXPECT_NEAR(harness.NowMs() - start, 1000, 1);
    EXPECT_EQ(f.fired, 20);
    EXPECT_TRUE(harness.RunUntil([&] { return f.fired == 25; }, 1000));
}

TEST_F(EventLoop, ScriptedInputArrivesAtItsTimeOrDoEventsCount) {
    Log log;
    harness.At(100, [&] { log.push_back("at 100 ms"); });
    harness.AtDoEvents(3, [&] { log.push_back("third DoEvents"); });
    for (int i = 0; i < 3; ++i) {
        log.push_back("DoEvents " + std::to_string(i + 1));
        rt::DoEvents();
    }
    EXPECT_TRUE(harness.RunUntil([&] { return log.size() == 5; }, 200));
    EXPECT_EQ(log, (Log{"DoEvents 1", "DoEvents 2", "DoEvents 3", "third DoEvents", "at 100 ms"}));
    EXPECT_GE(harness.NowMs(), 1100); // the clock starts at 1 s
}

TEST_F(EventLoop, WorkPostedFromAnotherThreadRunsOnTheWindowThread) {
    std::atomic<bool> done{false};
    std::thread::id ranOn;
    std::thread worker([&] { rt::PostToWindowThread([&] { ranOn = std::this_thread::get_id(); done = true; }); });
    worker.join();
    rt::DoEvents();
    EXPECT_TRUE(done);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A program's order, in a process of its own: nothing has reset the runtime, and a worker (the
// web remote's server, say) makes its synchronised call before the main thread has asked the
// runtime anything. The work still runs on the main thread, and the worker waits for it.
TEST(WindowThread, AWorkerThatCallsFirstStillHasItsWorkRunOnTheMainThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, not a fork of this one
    EXPECT_EXIT(
        {
            const std::thread::id main = std::this_thread::get_id();
            std::atomic<bool> done{false};
            std::thread::id ranOn;
            bool workerSawItself = true;
            std::thread worker([&] {
                workerSawItself = rt::OnWindowThread();
                rt::SynchronizeWithWindowThread([&] { ranOn = std::this_thread::get_id(); });
                done = true;
            });
            // Bounded in real time: a worker that ran its work itself is done at once.
            for (int i = 0; i < 10000 && !done; ++i) {
                rt::DoEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (!done) {
                std::fprintf(stderr, "the synchronised call never returned\n");
                std::_Exit(3);
            }
            worker.join();
            std::fprintf(stderr, "worker took itself for the window thread: %d; ran on main: %d\n",
                         workerSawItself, ranOn == main);
            std::_Exit(!workerSawItself && ranOn == main ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ran on main: 1");
}

struct FakeSource : rt::EventSource {
    std::int64_t dueNs;
    int delivered = 0;
    explicit FakeSource(std::int64_t due) : dueNs(due) {}
    bool Poll() override {
        if (delivered || win::CurrentClock().NowNs() < dueNs) return false;
        ++delivered;
        return true;
    }
    std::optional<std::int64_t> NextDueNs() override {
        return delivered ? std::nullopt : std::optional<std::int64_t>(dueNs);
    }
};

// A wait until a moment never blocks the virtual clock: it lets the clock pass to the
// deadline, or to what comes first, and leaves that to the next DoEvents.
TEST_F(EventLoop, WaitUntilLetsTheVirtualClockPassToTheDeadlineOrToWhatComesFirst) {
    struct Fall {
        const char* name;
        double zielMs;       // the deadline, from now
        double timerMs;      // an armed timer's interval (0: none)
        double skriptMs;     // scripted input (-1: none)
        bool gepostet;       // work posted from another thread waits
        double endeMs;       // where the clock stands afterwards, from now
    };
    const Fall faelle[] = {
        {"nothing comes", 40, 0, -1, false, 40},
        {"a timer comes first", 40, 25, -1, false, 25},
        {"the deadline comes before the timer", 10, 25, -1, false, 10},
        {"scripted input comes first", 40, 0, 15, false, 15},
        {"posted work is there already", 40, 0, -1, true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TimerForm form;
        form.interval = static_cast<int>(f.timerMs);
        form.Show();
        form.tmr.SetEnabled(f.timerMs > 0);
        bool skript = false, gepostet = false;
        if (f.skriptMs >= 0) harness.At(f.skriptMs, [&] { skript = true; });
        if (f.gepostet) rt::PostToWindowThread([&] { gepostet = true; });
        const std::int64_t t0 = harness.Clock().Peek();
        rt::WaitUntil(t0 + static_cast<std::int64_t>(f.zielMs * 1e6));
        const double vergangen = static_cast<double>(harness.Clock().Peek() - t0) / 1e6;
        EXPECT_NEAR(vergangen, f.endeMs, 0.1);
        EXPECT_EQ(form.fired, 0) << "nothing is delivered by the wait itself";
        EXPECT_FALSE(skript);
        EXPECT_FALSE(gepostet);
        rt::DoEvents();
        EXPECT_EQ(form.fired, f.timerMs > 0 && f.endeMs == f.timerMs ? 1 : 0);
        EXPECT_EQ(skript, f.skriptMs >= 0);
        EXPECT_EQ(gepostet, f.gepostet);
        form.Unload();
    }
}

TEST_F(EventLoop, EventSourcesArePolledAndTheirDueTimeEndsWaits) {
    FakeSource source(harness.Clock().Peek() + 250'000'000);
    rt::AddEventSource(source);
    EXPECT_TRUE(harness.RunUntil([&] { return source.delivered == 1; }, 1000));
    EXPECT_GE(harness.Clock().Peek(), source.dueNs);
    EXPECT_LT(harness.Clock().Peek(), source.dueNs + 1'000'000);
    rt::RemoveEventSource(source);
}

} // namespace

namespace {

// SIGTERM while a modal window waits: the signal only wakes the loop; the orderly exit runs
// on the window thread inside the modal loop, once, and the modal display ends through it.
TEST_F(EventLoop, SigtermWhileAModalWindowWaitsRunsTheOrderlyExitOnTheWindowThread) {
    struct ModalForm : rt::Form {
        ModalForm() : Form("frmFrage") {}
    } frage;
    struct Seen {
        int runs = 0;
        bool modal = false, windowThread = false;
    } seen;
    rt::InstallEndRequest([&] {
        ++seen.runs;
        seen.modal = frage.IsModal() && frage.IsShown();
        seen.windowThread = rt::OnWindowThread();
        rt::RequestEnd(); // a second signal while the exit runs starts nothing again
        frage.Unload();
    });
    struct Removed {
        ~Removed() { rt::RemoveEndRequest(); }
    } removed;
    // From another thread, as the desktop sends it.
    std::thread outside([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ::kill(::getpid(), SIGTERM);
    });
    frage.Show(rt::vbModal);
    outside.join();
    EXPECT_EQ(seen.runs, 1);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.windowThread);
    EXPECT_FALSE(frage.IsLoaded());
    rt::DoEvents();
    EXPECT_EQ(seen.runs, 1);
}

} // namespace
