// Display power: the backend in use can be replaced and restored, and without an X display
// there is no X11 backend (the null one switches nothing and knows no pointer).
#include "platform/win/DisplayPower.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Recorder final : public win::DisplayPower {
public:
    std::vector<win::MonitorPower> steps;
    bool Set(win::MonitorPower state) override {
        steps.push_back(state);
        return true;
    }
    std::optional<std::pair<int, int>> Pointer() override { return std::make_pair(3, 4); }
};

TEST(DisplayPower, AnInstalledBackendTakesTheCallsUntilRemoved) {
    Recorder recorder;
    win::SetDisplayPower(&recorder);
    win::CurrentDisplayPower().Set(win::MonitorPower::Off);
    win::CurrentDisplayPower().Set(win::MonitorPower::On);
    EXPECT_EQ(recorder.steps, (std::vector<win::MonitorPower>{win::MonitorPower::Off, win::MonitorPower::On}));
    EXPECT_EQ(win::CurrentDisplayPower().Pointer(), std::make_pair(3, 4));
    win::SetDisplayPower(nullptr);
    EXPECT_NE(&win::CurrentDisplayPower(), static_cast<win::DisplayPower*>(&recorder));
}

TEST(DisplayPower, WithoutADisplayThereIsNoX11BackendAndTheNullOneDoesNothing) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    EXPECT_EQ(win::MakeX11DisplayPower(), nullptr);
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    win::NullDisplayPower none;
    EXPECT_TRUE(none.Set(win::MonitorPower::Off));
    EXPECT_EQ(none.Pointer(), std::nullopt);
}

} // namespace
