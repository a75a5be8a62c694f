/*
 * Passes log lines to one replaceable sink shared by the process; an atomic flag lets callers skip
 * the lock when none is set.
 */
#include "platform/diag/DebugLog.h"

#include <atomic>
#include <mutex>

namespace diag {
namespace {
std::mutex sinkMutex;
std::atomic<bool> sinkSet{false};
LogSink& sinkRef() {
    static LogSink sink;
    return sink;
}
} // namespace

LogSink SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    LogSink old = std::move(sinkRef());
    sinkRef() = std::move(sink);
    sinkSet = static_cast<bool>(sinkRef());
    return old;
}

bool Logging() { return sinkSet.load(std::memory_order_relaxed); }

void Log(const std::string& line) {
    if (!Logging()) return;
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex);
        // Copied so that the call runs outside the lock: a sink may itself log or replace the sink
        // without a deadlock.
        sink = sinkRef();
    }
    if (sink) sink(line);
}

} // namespace diag
