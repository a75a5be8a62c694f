#pragma once
// The clock a GStreamer pipeline runs on, when it is not the system's: tests give the player a
// clock that follows the program's (virtual) clock, so playing is as fast and as exact as the
// test's own time (platform/testing/media/VirtualPipelineClock.h).
struct _GstClock;

namespace media {

class PipelineClock {
public:
    virtual ~PipelineClock() = default;
    // The clock the pipeline uses (the player takes its own reference).
    virtual ::_GstClock* Clock() = 0;
    // Brings the clock up to the program's clock. With `running`, waits of the pipeline that
    // fall due are released, and it returns once the pipeline waits for a later time, or
    // `finished()` says no wait will come (the end of the stream, an error).
    virtual void Sync(bool running, bool (*finished)(void* context), void* context) = 0;
};

} // namespace media
