/*
 * Shows a borderless window for a fixed delay, then launches one program and ends. Configure()
 * stores the entry, folder and launcher that Design() and the timer handler read later, so it
 * comes before the window loads. Form_Load() starts the delay, and the first tick launches the
 * target.
 */
#include "starters/Starter.h"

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
    // The strict size test keeps the subtraction from wrapping. "/Zellforn.exe" has 13 characters,
    // so 9 remain and "/opt/laser" gives "/opt/laser/Zellforn".
    if (name.size() > exe.size() && name.compare(name.size() - exe.size(), exe.size(), exe) == 0)
        name.erase(name.size() - exe.size());
    return ownFolder + name;
}

} // namespace starters

FrmStarter Form1;

FrmStarter::FrmStarter() : Form("Form1") { Timer1.OnTimer = [this] { Timer1_Timer(); }; }

void FrmStarter::Configure(const starters::StarterProgram& starter, std::string ownFolder,
                           starters::Launcher launch) {
    // Only the address is kept, so the entry must outlive the form.
    starter_ = &starter;
    ownFolder_ = std::move(ownFolder);
    launch_ = std::move(launch);
}

void FrmStarter::Design() {
    SetCaption(starter_->caption);
    SetBorderStyle(rt::vbBSNone);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetStartUpPosition(rt::vbStartUpWindowsDefault);
    Move(0, 0, starter_->widthTwips, starter_->heightTwips);
    Label1.SetCaption(starter_->label);
    Label1.SetFontName("MS Sans Serif");
    Label1.SetFontSize(24);
    Label1.Move(120, 120, starter_->widthTwips - 240, starter_->heightTwips - 240);
    Timer1.SetInterval(starter_->intervalMs);
    Timer1.SetEnabled(false);
}

void FrmStarter::Form_Load() { Timer1.SetEnabled(true); }

void FrmStarter::Timer1_Timer() {
    // From here on every failure is ignored: the starter ends either way.
    try {
        Timer1.SetEnabled(false);
        if (launch_) launch_(starters::TargetPath(*starter_, ownFolder_));
    } catch (...) {
    }
    // Ending throws rt::ProgramEnded, which the catch-all would swallow if this call stood inside
    // the try.
    rt::End();
}
