#pragma once
// Full screen and frame toggles of a window, through its window-style word and system menu.
// One full-screen state for the whole program: only one window can be in full screen.
#include "platform/forms/Form.h"

#include <cstdint>

namespace VollbildFenster_Modul {

// 0 at start, 2 while a window is in full screen, 1 after it was switched back.
extern uint8_t VollbildZustand;
// The window's rectangle (screen pixels: left, top, right, bottom) and style before full
// screen.
struct Rechteck {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
extern Rechteck VollbildRechteck;
extern int32_t VollbildStil;

// On: strips title bar and sizing frame, covers the screen from (0, 0) and removes the
// system menu's restore, move, size, minimise, maximise commands and separator (and close
// when closing is not allowed). Off: back to the stored rectangle and style, default system
// menu. Switching on while on, or off while off, does nothing.
void VollbildUmschalten(rt::Form& Fenster, bool Ein, bool SchliessenErlaubt);

// Back to the start state (tests).
void ResetVollbild();

} // namespace VollbildFenster_Modul

namespace Fenster_Borderstyle_Aendern {
// Toggles title bar, system menu, sizing frame, minimise and maximise box together.
void RahmenUmschalten(rt::Form& Fenster);
} // namespace Fenster_Borderstyle_Aendern
