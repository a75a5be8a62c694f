#pragma once
// What the window tests share: the window and its driver run against an emulated network of
// interfaces, each call into the window made on the network's thread as the program makes it.
#include "nettool/app/Form1.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "platform/forms/App.h"
#include "platform/forms/TestFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zellforn_test {

class NetworkWindowTest : public rt::FormsTest {
protected:
    // A network of these interfaces, started.
    void Start_Network(std::vector<emu::EmulatorConfig> configs) {
        net_ = std::make_unique<emu::EmulatedNetwork>(std::move(configs), 0);
        ASSERT_TRUE(net_->Start());
    }
    template <class F>
    void Run(F op) {
        net_->Run([&] {
            op();
            return 0;
        });
    }
    // The window's start-up with these command-line arguments.
    void Load_Window(TForm1& f, std::vector<std::string> args = {}) {
        rt::SetCommandArgs(std::move(args));
        Run([&] { f.Load(); });
    }
    // The user picks the device list's entry `index`.
    void Select_Device(TForm1& f, int index) {
        Run([&] {
            f.ComboBox_SelectDevice.SetListIndex(index);
            f.ComboBox_SelectDeviceChange();
        });
    }

    std::unique_ptr<emu::EmulatedNetwork> net_;
};

} // namespace zellforn_test
