#pragma once
// Which keys a window that hands its keys to the global key handler leaves to its focused
// control: what is typed into a box (characters, the caret and deleting keys, select all and
// the clipboard; the up and down arrows only in a multi-line box), Enter in any box that takes
// text, on a control that Enter clicks and on a check box drawn as a push button, and the
// space bar that presses a button. Such a key plays no live key on the selected lanes and
// starts nothing: Enter that confirms a box or lands on a button never also starts the
// timeline (and with it laser output).
namespace rt {
class Control;
}

bool TasteGehoertDemFokus(const rt::Control* Fokus, int KeyCode, int Shift);
