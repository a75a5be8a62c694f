#pragma once
// A pipeline clock for tests: GStreamer's test clock, moved to the program's clock (the
// tests' virtual clock) whenever the player looks at it, with every wait that falls due
// released. A pipeline on it plays exactly as fast as the test lets virtual time pass.
//
//   media::MediaPlayer player({true, true, std::make_shared<mediatest::VirtualPipelineClock>()});
#include "platform/media/PipelineClock.h"

#include <cstdint>

namespace mediatest {

class VirtualPipelineClock final : public media::PipelineClock {
public:
    VirtualPipelineClock();
    ~VirtualPipelineClock() override;
    VirtualPipelineClock(const VirtualPipelineClock&) = delete;
    VirtualPipelineClock& operator=(const VirtualPipelineClock&) = delete;

    ::_GstClock* Clock() override;
    void Sync(bool running, bool (*finished)(void* context), void* context) override;

private:
    ::_GstClock* clock_;
    std::int64_t origin_; // the program's clock when this clock read 0
};

} // namespace mediatest
