// std::terminate with the stop armed, each case in a process of its own: the stop hooks run
// once, on the window thread when that is the one ending and beside it otherwise, before the
// handler that was there; a stop that hangs (a hook joining the very thread that ends, a hook
// that ends in terminate itself) still lets the process abort.
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

enum class Ending { WindowThread, Worker };
enum class Hook {
    Reports,          // says where it runs
    Hangs,            // never returns
    JoinsTheEnder,    // joins the worker that ends (it waits inside terminate)
    TerminatesAgain,  // an exception escapes a noexcept step of the stop
};

struct Case {
    const char* name;
    Ending ending;
    Hook hook;
    const char* stderrPattern;
};

std::thread* ender = nullptr;
std::atomic<std::thread::id> enderId{};
std::atomic<int> stops{0};

[[noreturn]] void PreviousHandler() {
    std::fprintf(stderr, "previous handler after %d stop(s)\n", stops.load());
    std::abort();
}

void Throws() { throw std::runtime_error("inside the stop"); }
void (*volatile step)() = Throws;
void NoexceptStep() noexcept { step(); }

void RunHook(Hook hook) {
    ++stops;
    switch (hook) {
    case Hook::Reports:
        std::fprintf(stderr, "stop on window thread=%d on ending thread=%d\n", rt::OnWindowThread() ? 1 : 0,
                     enderId.load() == std::this_thread::get_id() ? 1 : 0);
        break;
    case Hook::Hangs: {
        std::promise<void> never;
        never.get_future().wait();
        break;
    }
    case Hook::JoinsTheEnder:
        ender->join();
        break;
    case Hook::TerminatesAgain:
        NoexceptStep();
        break;
    }
}

class TerminateStop : public ::testing::TestWithParam<Case> {};

TEST_P(TerminateStop, RunsTheHooksOnceAndAbortsThroughThePreviousHandler) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process with no threads of the parent's
    const Case c = GetParam();
    EXPECT_EXIT(
        {
            rt::BindWindowThread();
            std::set_terminate(PreviousHandler);
            // A short bound: the hanging cases end after it.
            rt::StopOnTerminate(std::chrono::milliseconds(200));
            rt::AddStopHook([hook = c.hook] { RunHook(hook); });
            if (c.ending == Ending::WindowThread) {
                enderId = std::this_thread::get_id();
                std::terminate();
            }
            // An exception escaping a worker.
            static std::thread worker;
            ender = &worker;
            worker = std::thread([] {
                enderId = std::this_thread::get_id();
                throw std::runtime_error("a worker's crash");
            });
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        },
        ::testing::KilledBySignal(SIGABRT), c.stderrPattern);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, TerminateStop,
    ::testing::Values(
        Case{"OnTheWindowThread", Ending::WindowThread, Hook::Reports,
             "stop on window thread=1 on ending thread=1\n.*previous handler after 1 stop"},
        Case{"OnAWorker", Ending::Worker, Hook::Reports,
             "stop on window thread=0 on ending thread=0\n.*previous handler after 1 stop"},
        Case{"AHookThatHangsOnTheWindowThread", Ending::WindowThread, Hook::Hangs, "the stop did not end in time"},
        Case{"AHookThatHangsBesideAWorker", Ending::Worker, Hook::Hangs,
             "the stop did not end in time\n.*previous handler after 1 stop"},
        Case{"AHookThatJoinsTheEndingWorker", Ending::Worker, Hook::JoinsTheEnder,
             "the stop did not end in time\n.*previous handler after 1 stop"},
        Case{"AHookThatTerminatesOnTheWindowThread", Ending::WindowThread, Hook::TerminatesAgain,
             "previous handler after 1 stop"},
        Case{"AHookThatTerminatesBesideAWorker", Ending::Worker, Hook::TerminatesAgain,
             "the stop did not end in time\n.*previous handler after 1 stop"}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
