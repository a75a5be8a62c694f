#pragma once
// The mouse wheel's meaning in the program, and the middle-button handlers of the main
// window. The window services route wheel and middle-button input here.
#include <cstdint>

namespace MausRad_Modul {

// The window message a wheel turn arrived with: the receiving (subclassed) window and the
// message's values in the system's layout.
struct Nachricht {
    int64_t hWnd = 0;
    int32_t uMsg = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
};

// A wheel turn of `Stufen` notches (positive away from the user) with the key flags and the
// pointer's screen position; acts by the window in `Msg` (canvas zoom, timeline, icon list).
void MausRadAuswerten(int32_t& Stufen, int32_t& Tasten, int32_t& X, int32_t& Y, Nachricht& Msg);

// Middle button pressed and released over the main window (screen position): they do
// nothing but count their calls, so the hook's routing can be seen.
void MittelTasteGedrueckt(int32_t& X, int32_t& Y);
void MittelTasteLosgelassen(int32_t& X, int32_t& Y);
extern int32_t MittelTasteGedruecktAufrufe;
extern int32_t MittelTasteLosgelassenAufrufe;

} // namespace MausRad_Modul
