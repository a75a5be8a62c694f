#pragma once
// Where platform code leaves diagnostic lines. The programs route these into their own
// debug log; by default they are dropped, so library code never writes to stdout.
#include <functional>
#include <string>

namespace diag {

using LogSink = std::function<void(const std::string& line)>;

// Installs the receiver of log lines (an empty function drops them). Returns the previous one.
LogSink SetLogSink(LogSink sink);

// Hands one line to the current sink.
void Log(const std::string& line);

// Whether a sink is installed: a caller that builds a line only to log it (once per refused
// value of a damaged file, say) asks first.
bool Logging();

} // namespace diag
