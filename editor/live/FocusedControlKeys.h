#pragma once
// Which keys a window that hands its keys to the global key handler leaves to its focused
// control: what is typed into a box (characters, the caret and deleting keys, select all and
// the clipboard; Enter and the up and down arrows only in a multi-line box) and the space bar
// that presses a button. Such a key plays no live key on the selected lanes and starts nothing.
namespace rt {
class Control;
}

bool TasteGehoertDemFokus(const rt::Control* Fokus, int KeyCode, int Shift);
