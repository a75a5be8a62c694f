#pragma once
// The three starter programs share this code: each shows a small window for its interval,
// starts one program from its own folder and ends. Nothing about a missing target is ever
// reported.
#include "platform/forms/Controls.h"

#include <functional>
#include <string>

namespace starters {

struct StarterProgram {
    const char* programName;  // our own file name
    const char* caption;      // window caption
    const char* label;        // Label1 caption
    int intervalMs;           // Timer1 interval
    const char* target;       // the program started, as the system names it ("\Zellforn.exe")
    int widthTwips;
    int heightTwips;
};

extern const StarterProgram kOberwick;
extern const StarterProgram kQuenrik;
extern const StarterProgram kPindrel;

// The program file the starter starts: the folder of its own program file followed by the
// target name, with the backslash as a folder separator and without ".exe" on Linux.
std::string TargetPath(const StarterProgram& starter, const std::string& ownFolder);

// Starts a program file without arguments; false when it could not be started.
using Launcher = std::function<bool(const std::string& path)>;

} // namespace starters

// The starter's window: a label, and a timer that starts the target once and ends the
// program. Configure() says which starter this is before the window loads.
class FrmStarter : public rt::Form {
public:
    FrmStarter();
    rt::Label Label1{*this, "Label1"};
    rt::Timer Timer1{*this, "Timer1"};

    void Configure(const starters::StarterProgram& starter, std::string ownFolder,
                   starters::Launcher launch);
    void Timer1_Timer();

protected:
    void Design() override;
    void Form_Load() override;

private:
    const starters::StarterProgram* starter_ = &starters::kOberwick;
    std::string ownFolder_;
    starters::Launcher launch_;
};

extern FrmStarter Form1;
