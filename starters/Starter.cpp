#include "starters/Starter.h"

#include "platform/win/Clock.h"

namespace starters {

const StarterProgram kOberwick{"Oberwick", "Start Testprogramm", "Start Halcyte Rurezeded", 5000,
                            "\\Zellforn.exe", 6735, 1200};
const StarterProgram kQuenrik{"Quenrik", "Quenrik", "Quenrik", 8000, "\\KorvandaleV7.exe", 4560, 1875};
const StarterProgram kPindrel{"Pindrel", "Start MiniTivra Testprogramm", "Start MiniTivra Testprogramm",
                           5000, "\\minitivra.exe", 4560, 1875};

std::string TargetPath(const StarterProgram& starter, const std::string& ownFolder) {
    std::string name = starter.target;
    for (char& c : name)
        if (c == '\\') c = '/';
    const std::string exe = ".exe";
    if (name.size() > exe.size() && name.compare(name.size() - exe.size(), exe.size(), exe) == 0)
        name.erase(name.size() - exe.size());
    return ownFolder + name;
}

int RunStarter(const StarterProgram& starter, const std::string& ownFolder, const Launcher& launch) {
    // The timer is enabled on load and fires once after its interval, even when the
    // program that started us has long ended.
    auto& clock = win::CurrentClock();
    const int64_t due = clock.NowNs() + static_cast<int64_t>(starter.intervalMs) * 1'000'000;
    for (int64_t now = clock.NowNs(); now < due; now = clock.NowNs()) clock.WaitNs(due - now);
    // From here on every failure is ignored: the starter ends either way.
    try {
        if (launch) launch(TargetPath(starter, ownFolder));
    } catch (...) {
    }
    return 0;
}

} // namespace starters
