#include "platform/forms/EndRequest.h"

#include "platform/forms/EventLoop.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace rt {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

std::atomic<bool> requested{false};
// Created once and kept: the handler may write to it at any moment.
int WakeFd() {
    static const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return fd;
}

void OnSignal(int) { RequestEnd(); }

class EndSource : public EventSource {
public:
    std::function<void()> exit;
    bool running = false;

    bool Poll() override {
        std::uint64_t n;
        (void)!::read(WakeFd(), &n, sizeof n);
        if (!requested.exchange(false) || running || !exit) return false;
        running = true;
        // Requests that come while the exit runs are the same request.
        struct Done {
            bool& running;
            ~Done() {
                running = false;
                requested.store(false);
            }
        } done{running};
        exit();
        return true;
    }
    bool Descriptors(std::vector<int>& fds) const override {
        if (WakeFd() >= 0) fds.push_back(WakeFd());
        return WakeFd() >= 0;
    }
};

EndSource& Source() {
    static auto* s = new EndSource; // never destroyed: a signal may come during exit
    return *s;
}

} // namespace

void RequestEnd() noexcept {
    requested.store(true);
    const std::uint64_t one = 1;
    if (WakeFd() >= 0) (void)!::write(WakeFd(), &one, sizeof one);
}

bool EndRequested() noexcept { return requested.load(); }

void InstallEndRequest(std::function<void()> orderlyExit) {
    (void)WakeFd(); // created before a handler can need it
    Source().exit = std::move(orderlyExit);
    AddEventSource(Source());
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
}

void RemoveEndRequest() {
    struct sigaction sa{};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
    RemoveEventSource(Source());
    Source().exit = nullptr;
    requested.store(false);
}

} // namespace rt
