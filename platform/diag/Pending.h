#pragma once
// PENDING() marks a procedure whose full behaviour is built later: the body does the
// least its callers need. The first call of each marked procedure leaves one line in the
// debug log, so a run shows which unfinished procedures it reached.
#include <string>
#include <vector>

namespace diag {

// Notes `procedure` once (per process, until ResetPending) in the debug log.
void NotePending(const char* procedure);

// The procedures noted so far, in order of first call (for tests).
std::vector<std::string> PendingNoted();
void ResetPending();

} // namespace diag

#define PENDING() ::diag::NotePending(__PRETTY_FUNCTION__)
