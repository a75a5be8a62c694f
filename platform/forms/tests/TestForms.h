#pragma once
// Small windows shaped like the ported ones, recording their events in order.
#include "platform/forms/Controls.h"
#include "platform/forms/Input.h"
#include "platform/forms/TestFixture.h"

#include <string>
#include <vector>

namespace formstest {

using Log = std::vector<std::string>;

// A form that logs its own events.
class LoggingForm : public rt::Form {
public:
    explicit LoggingForm(std::string name) : Form(std::move(name)) {}
    Log log;
    int queryCancel = 0;  // what Form_QueryUnload sets Cancel to
    int unloadCancel = 0; // what Form_Unload sets Cancel to
    int counter = 0;      // a form-level variable: survives unloads

    void Form_Initialize() override { log.push_back("Initialize"); }
    void Form_Load() override { log.push_back("Load"); }
    void Form_Activate() override { log.push_back("Activate"); }
    void Form_Deactivate() override { log.push_back("Deactivate"); }
    void Form_Resize() override { log.push_back("Resize"); }
    void Form_Paint() override { log.push_back("Paint"); }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        log.push_back("QueryUnload " + std::to_string(UnloadMode));
        Cancel = queryCancel;
    }
    void Form_Unload(int& Cancel) override {
        log.push_back("Unload");
        Cancel = unloadCancel;
    }
    void Form_KeyDown(int& KeyCode, int Shift) override {
        log.push_back("Form_KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
        if (KeyCode == swallowKey) KeyCode = 0;
    }
    void Form_KeyPress(int& KeyAscii) override { log.push_back("Form_KeyPress " + std::to_string(KeyAscii)); }
    void Form_KeyUp(int& KeyCode, int) override { log.push_back("Form_KeyUp " + std::to_string(KeyCode)); }
    void Form_Click() override { log.push_back("Form_Click"); }
    void Form_DragDrop(rt::Control& Source, float, float) override { log.push_back("Form_DragDrop " + Source.Tag()); }
    int swallowKey = -1;
};

} // namespace formstest
