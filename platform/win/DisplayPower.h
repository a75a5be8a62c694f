#pragma once
// The monitors' power (switched off while a show plays with screen blackout) and where the
// mouse pointer is on the screen. One interface, a backend per system: X11's display power
// management where the session has it, else a backend that does nothing.
#include <memory>
#include <optional>
#include <utility>

namespace win {

// The states the players ask for: back on, low power, off.
enum class MonitorPower { On = -1, LowPower = 1, Off = 2 };

class DisplayPower {
public:
    virtual ~DisplayPower() = default;
    // False when the display could not be switched (nothing to switch is no failure).
    virtual bool Set(MonitorPower state) = 0;
    // The pointer in screen pixels; nullopt when it cannot be read.
    virtual std::optional<std::pair<int, int>> Pointer() = 0;
};

// Does nothing: no display, or one without power management.
class NullDisplayPower final : public DisplayPower {
public:
    bool Set(MonitorPower) override { return true; }
    std::optional<std::pair<int, int>> Pointer() override { return std::nullopt; }
};

// The X11 backend, loaded at run time (libX11 and libXext); null when there is no X display
// or it has no display power management.
std::unique_ptr<DisplayPower> MakeX11DisplayPower();

// The backend in use: one installed by a test, else X11 when available, else the null one.
DisplayPower& CurrentDisplayPower();
// Installs `power` (the caller keeps it alive); nullptr goes back to the system's.
void SetDisplayPower(DisplayPower* power);

} // namespace win
