// The web remote's hold on the window, driven as a user would drive its controls.
#include "nettool/app/WebRemoteWindow.h"

#include "nettool/app/Form1.h"
#include "nettool/workshop/WorkerThreads.h"

#include <memory>

namespace zellforn {

namespace {

class Form1_Remote final : public Web_Remote_Window {
public:
    explicit Form1_Remote(TForm1& form) : f_(form) {}
    std::vector<std::string> Show_Names() override { return ShowNames; }
    void Select_Show(int index) override {
        rt::ComboBox& chooser = f_.ComboBox_ADC_Path;
        chooser.SetListIndex(index);
        if (chooser.OnChange) chooser.OnChange();
    }
    void Click_Play() override { Click(f_.Button_Sampleplayer_Play); }
    void Click_Stop() override { Click(f_.Button_Sampleplayer_Stop); }
    int Volume_Position() override { return f_.TrackBar_DAC_Player_Volume.Position(); }
    void Set_Volume_Position(int position) override { f_.TrackBar_DAC_Player_Volume.SetPosition(position); }
    int Show_Position() override { return f_.TrackBar_DAC_Player_Position.Position(); }
    void Set_Show_Position(int position) override { f_.TrackBar_DAC_Player_Position.SetPosition(position); }

private:
    // The button's click action, whether or not the button is enabled just now: the handler
    // decides what the player's state allows.
    static void Click(rt::CommandButton& button) {
        if (button.Click) button.Click();
    }
    TForm1& f_;
};

Form1_Remote Remote(Form1);
uint32_t BindAddress = 0;
// The running server. Never destroyed by the program: the remote runs until the tool ends,
// and the end must not wait for a request that waits for the window thread.
TTivraHttpThread* Server = nullptr;

} // namespace

std::unique_ptr<Web_Remote_Window> Make_Web_Remote_Window(TForm1& form) { return std::make_unique<Form1_Remote>(form); }

void Set_Web_Remote_Bind_Address(uint32_t address) { BindAddress = address; }

void Start_Web_Remote(uint16_t port) {
    Stop_Web_Remote();
    Web_Remote_Options options;
    options.address = BindAddress;
    options.port = port;
    Server = new TTivraHttpThread(Remote, options);
}

void Stop_Web_Remote() {
    delete Server;
    Server = nullptr;
}

TTivraHttpThread* Web_Remote_Server() { return Server; }

} // namespace zellforn
