#pragma once
// PENDING() marks a procedure whose full behaviour is built later: the body does the
// least its callers need. The first call of each marked procedure leaves one line in the
// debug log, so a run shows which unfinished procedures it reached.
#include <atomic>
#include <string>
#include <vector>

namespace diag {

// Notes `procedure` once (per process, until ResetPending) in the debug log.
void NotePending(const char* procedure);

// The procedures noted so far, in order of first call (for tests).
std::vector<std::string> PendingNoted();
void ResetPending();

// The current round of noting (from 1); ResetPending starts a new one. Each marked place keeps
// the round it last noted, so reaching it again costs one comparison: no lock and no
// allocation, as marked procedures can sit on real-time paths.
extern std::atomic<unsigned> pendingRound;

} // namespace diag

#define PENDING()                                                                              \
    do {                                                                                       \
        static std::atomic<unsigned> pendingNotedIn_{0};                                       \
        const unsigned pendingRound_ = ::diag::pendingRound.load(std::memory_order_relaxed);   \
        if (pendingNotedIn_.exchange(pendingRound_, std::memory_order_relaxed) != pendingRound_) \
            ::diag::NotePending(__PRETTY_FUNCTION__);                                          \
    } while (0)
