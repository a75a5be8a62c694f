#include "platform/diag/DebugLog.h"

#include <mutex>

namespace diag {
namespace {
std::mutex sinkMutex;
LogSink& sinkRef() {
    static LogSink sink;
    return sink;
}
} // namespace

LogSink SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    LogSink old = std::move(sinkRef());
    sinkRef() = std::move(sink);
    return old;
}

void Log(const std::string& line) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex);
        sink = sinkRef();
    }
    if (sink) sink(line);
}

} // namespace diag
