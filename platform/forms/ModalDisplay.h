#pragma once
// Modal displays: a modal form's own loop, a message or input box, a common dialog or a pop-up
// menu, each waiting for the user while the code that opened it is held. Work that must go on
// meanwhile (laser output) sees how many are open; an opening or closing one tells the idle
// waits (EventSourceChanged), so an event source that is due only behind a modal display is
// woken for it.
//
// User input held back: code whose DoEvents points must not take the user's keys and clicks (a
// pass of the play loop, which is not to be left half done behind a box the input opens)
// defers them for its scope; the front-end then leaves them queued for a later DoEvents. A
// modal display opened inside the scope takes its own input as usual.
namespace rt {

// Modal displays open now (nested ones each count).
int ModalDisplayDepth();

// One modal display open for the object's lifetime (the dialog service and the modal forms'
// loop hold one).
class ModalDisplay {
public:
    ModalDisplay();
    ~ModalDisplay();
    ModalDisplay(const ModalDisplay&) = delete;
    ModalDisplay& operator=(const ModalDisplay&) = delete;
};

// User input is deferred from construction to destruction (nests).
class DeferUserInput {
public:
    DeferUserInput();
    ~DeferUserInput();
    DeferUserInput(const DeferUserInput&) = delete;
    DeferUserInput& operator=(const DeferUserInput&) = delete;

private:
    int before_;
};

// Whether the front-end's pump leaves user input queued now: inside a DeferUserInput scope,
// with no modal display opened since the innermost one began.
bool UserInputDeferred();

} // namespace rt
