#pragma once
// An event source fed through a pipe, as a socket or a serial port is fed by the kernel, for
// tests of the event loop and of the front-end's wake-ups (header only, include it from test
// programs).
#include "platform/forms/EventLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace rt {

struct PipeSource : EventSource {
    int ends[2] = {-1, -1};
    int polls = 0;
    std::string received;
    std::function<void()> onData;

    PipeSource() {
        EXPECT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        AddEventSource(*this);
    }
    ~PipeSource() override {
        RemoveEventSource(*this);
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

} // namespace rt
