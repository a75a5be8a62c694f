#pragma once
// The window runtime's common ground: the objects it models (forms, controls, menus), the
// change notifications a front-end observes, ending the program, and the test mode.
//
// One thread (the window thread) touches forms. Everything here may run at static
// initialisation: the registries are function-local and never destroyed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace rt {

class Control;
class Form;

// Which property of an object changed (what a front-end must refresh).
enum class Prop : std::uint16_t {
    Caption,     // Caption of forms, buttons, labels, frames, menus
    Text,        // Text of text and combo boxes
    Value,       // Value of check/option buttons and scroll bars
    Geometry,    // Left, Top, Width, Height (also line end points)
    Visible,
    Enabled,
    BackColor,
    ForeColor,
    Font,
    BorderStyle,
    Style,       // appearance settings (Style, Alignment, BackStyle, Shape, MultiLine, ...)
    MousePointer,
    ToolTip,
    Picture,     // Picture of images and buttons, a form's Icon
    Items,       // list content (AddItem, RemoveItem, Clear, List)
    ListIndex,
    Selection,   // Selected of list items, SelStart/SelLength, check marks of items
    TopIndex,
    Range,       // Min, Max, SmallChange, LargeChange
    Checked,     // menus
    Shortcut,    // menus
    Path,        // drive, folder and file lists (Drive, Path, Pattern)
    Cells,       // grid cell texts and colours
    Layout,      // grid rows, columns, sizes, current cell
    Container,   // a control moved to another container
    ZOrder,
    Focus,       // on a form: its ActiveControl changed
    WindowState,
    Topmost,
    Modal,       // a form started or ended its modal display
    ListOpen,    // a combo box's list opened or closed
    Other,
};

// What the runtime models: forms, controls, menus, timers and dialog controls.
class Object {
public:
    virtual ~Object() = default;
    // The design name (control-array elements share the array's name; see Index).
    virtual const std::string& Name() const = 0;
    // The element's index in its control array; -1 outside arrays.
    virtual int Index() const { return -1; }
    // The form the object belongs to (a form: itself). Never loads the form.
    virtual Form& OwnerForm() const = 0;
};

// Change notifications for the front-end. One observer at a time. The runtime calls these
// after it changed its model; property setters from code notify, user input arrives through
// Input.h and is never echoed back as input.
class RuntimeObserver {
public:
    virtual ~RuntimeObserver() = default;
    // A form finished its design pass (its controls exist); Form_Load runs right after.
    virtual void FormLoaded(Form&) {}
    virtual void FormUnloaded(Form&) {}
    // Control-array elements loaded or unloaded at run time.
    virtual void ControlCreated(Control&) {}
    virtual void ControlDestroyed(Control&) {}
    virtual void PropertyChanged(Object&, Prop) {}
    // A form's or picture box's pixels may have changed (read them with ScreenImage()).
    virtual void CanvasChanged(Object&) {}
    // Menu items of a form were added or removed at run time.
    virtual void MenuChanged(Form&) {}
    // A drag began (source) or ended (nullptr).
    virtual void DragChanged(Control*) {}
    virtual void ScreenChanged() {} // Screen.MousePointer
    virtual void ClipboardChanged() {}
};

// Installs the observer (nullptr: none); returns the previous one. An observer removes itself
// before it dies.
RuntimeObserver* SetObserver(RuntimeObserver* observer);
RuntimeObserver* CurrentObserver();

// Called after every form's Form_Load (nullptr: none; the runtime's reset removes it). A
// program whose captions come from a language table relabels a window that was unloaded and
// loaded again here, since the load's design pass gave it its design captions back.
void SetFormLoadedHook(std::function<void(Form&)> hook);

// ---- ending the program ---------------------------------------------------------------------

// Thrown by End() in test mode.
class ProgramEnded : public std::exception {
public:
    const char* what() const noexcept override { return "the program ended (End)"; }
};

// Registers a function End() runs before the program ends (the output subsystem stops laser
// output and DMX on every open device). Returns an id for RemoveStopHook.
int AddStopHook(std::function<void()> hook);
void RemoveStopHook(int id);
// Runs the stop hooks in the order they were added, each on its own (a failing hook is
// logged): what End does first, and what a program's other ways out (std::terminate) do.
void RunStopHooks() noexcept;
// Makes std::terminate (an exception nothing caught, on any thread) run the stop hooks before
// the handler that was there, then abort. On the window thread they run on it; from any other
// thread they run beside the ending one, which may be a thread a hook joins or one that holds
// what a hook needs. Either way the stop gets at most `bound`: a stop that hangs must not keep
// the process alive. Only the first thread to end does the stop; a thread that ends meanwhile
// waits for the abort. Installs one handler per process; arming again takes the new bound.
void StopOnTerminate(std::chrono::milliseconds bound = std::chrono::seconds(5));

// The language's End: runs the stop hooks, closes the open files (a replacing file is dropped),
// then ends the process at once without unload events or saving. In test mode it throws ProgramEnded instead of ending the process.
[[noreturn]] void End();

// ---- test mode --------------------------------------------------------------------------------

// Thrown in test mode when a wait (a modal display, RunUntil, a dialog) can never end: no
// timer, scripted input or event source could change anything.
class Stalled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Test mode: End throws, unanswered dialogs fail, waits that can never end throw Stalled.
// Set by rt::Harness (Harness.h).
bool TestMode();
void SetTestMode(bool on);

} // namespace rt
