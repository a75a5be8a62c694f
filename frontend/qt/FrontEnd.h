#pragma once
// The Qt front-end as a whole, and how the programs start through it.
//
//   int main(int argc, char** argv) { return qtfe::RunProgram(argc, argv, "KorvandaleV7", frmMain); }
#include "platform/beam/View.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace rt {
class Form;
}

namespace win {
class InputLock;
}

namespace qtfe {

class Binder;
class EventPump;
class QtDialogs;

// The binder (windows for forms), the dialogs and the event pump, installed into the
// runtime while it lives. A QApplication must exist.
class FrontEnd {
public:
    FrontEnd();
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    Binder& binder() { return *binder_; }
    QtDialogs& dialogs() { return *dialogs_; }
    EventPump& pump() { return *pump_; }

private:
    std::unique_ptr<Binder> binder_;
    std::unique_ptr<QtDialogs> dialogs_;
    std::unique_ptr<EventPump> pump_;
    beam::Factory previousBeamFactory_;
    std::unique_ptr<win::InputLock> inputLock_;
};

// An error no handler trapped: every output blanks first (the stop hooks, as every way out
// runs them) and the program's timers and event sources stop, so nothing starts output again;
// then a box tells the user, in front of the main window, and the program ends (rt::End).
// An end asked for from outside (SIGTERM) closes the box. A further error meanwhile is logged.
void ReportUnhandledError(FrontEnd& frontEnd, rt::Form& mainForm, const char* programName, const std::exception& e);

// Whether a graphical display is there (X11, Wayland) or a Qt platform was chosen.
bool DisplayAvailable();

// Writes what `window` shows as a PNG file (folders are created). False on failure.
bool SaveScreenshot(QWidget* window, const std::string& path);

// Application.Terminate may end the loop now: it was asked for and no modal window or message
// box is open (one the asking handler shows after asking is seen and answered first).
bool TerminationDue();

// What a program adds to the common start.
struct ProgramHooks {
    // The program's own options for --help (lines ending in "\n"); the front-end's own follow.
    std::string usage;
    // The orderly exit when the program is ended from outside (logout, kill: SIGTERM, SIGHUP,
    // SIGINT); it runs on the window thread, also while a modal window waits. Empty: every
    // loaded form is unloaded as at a logout, last loaded first, and the loop ends.
    std::function<void()> endFromOutside;
    // The program is its main form: it ends when that form is no longer shown, and its end
    // (closing it, or an end from outside without a hook of its own) unloads that form alone.
    // Forms its code loaded on the side are left as they are: a tryout of one editor window
    // whose code touches the editor's main window loads that hidden, without the editor's
    // start-up, and unloading it would run the editor's whole end.
    bool endsWithMainForm = false;
};

// Whether the program's windows are gone: no form is shown any more (a program that ends
// with its main form: that form is not shown).
bool ProgramEndDue(const rt::Form& mainForm, const ProgramHooks& hooks);
// The forms the end unloads, in order: every loaded form, last loaded first (a program that
// ends with its main form: that form, when it is loaded).
std::vector<rt::Form*> FormsUnloadedAtEnd(rt::Form& mainForm, const ProgramHooks& hooks);

// The --help text: "usage: <program> [options]", the program's lines, the front-end's lines.
std::string UsageText(const char* programName, const ProgramHooks& hooks);

// Runs a program: with -h or --help prints UsageText and ends with 0 without a window. Else checks for a display (else a message and exit code 2), starts Qt and the
// front-end, shows `mainForm` and runs until ProgramEndDue (the forms of FormsUnloadedAtEnd
// are unloaded then). The arguments (without --smoke-test) become rt::Command(). With
// --smoke-test it closes modal windows and message boxes as they come up and ends with 0 once
// the main window has been shown and the loop has turned a few times.
int RunProgram(int argc, char** argv, const char* programName, rt::Form& mainForm, const ProgramHooks& hooks = {});

} // namespace qtfe
