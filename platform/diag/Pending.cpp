/*
 * Records the names of marked procedures in order of first call and logs each new name once, until
 * a reset empties the record and starts a new round.
 */
#include "platform/diag/Pending.h"

#include "platform/diag/DebugLog.h"

#include <mutex>
#include <set>

namespace diag {

std::atomic<unsigned> pendingRound{1};

namespace {
std::mutex pendingMutex;
std::set<std::string> seen;
std::vector<std::string> order;
} // namespace

void NotePending(const char* procedure) {
    std::string name(procedure ? procedure : "?");
    {
        std::lock_guard<std::mutex> lock(pendingMutex);
        if (!seen.insert(name).second) return;
        order.push_back(name);
    }
    // Logged after the lock is released, so a sink that reaches a marked procedure itself does not
    // deadlock.
    Log("PENDING: " + name);
}

std::vector<std::string> PendingNoted() {
    std::lock_guard<std::mutex> lock(pendingMutex);
    return order;
}

void ResetPending() {
    std::lock_guard<std::mutex> lock(pendingMutex);
    seen.clear();
    order.clear();
    pendingRound.fetch_add(1, std::memory_order_relaxed);
}

} // namespace diag
