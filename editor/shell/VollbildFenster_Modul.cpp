/*
 * Switches a window to full screen and back by changing its style word, position and system menu.
 * The way in saves rectangle and style in variables shared by the whole program, and the way out
 * reads them, so both calls must get the same window. VollbildZustand decides whether a call has
 * anything to do. The frame toggle at the end keeps no state and only flips style bits.
 */
#include "editor/shell/VollbildFenster_Modul.h"

#include "platform/forms/App.h"
#include "platform/vb/Numbers.h"

namespace VollbildFenster_Modul {

uint8_t VollbildZustand = 0;
Rechteck VollbildRechteck;
int32_t VollbildStil = 0;

namespace {
// Title bar (0x00C00000) and sizing frame (0x00040000) cleared.
constexpr int32_t kOhneRahmen = static_cast<int32_t>(0xFF3BFFFFu);
} // namespace

void VollbildUmschalten(rt::Form& Fenster, bool Ein, bool SchliessenErlaubt) {
    // States 0 and 1 both count as off. A second "on" ends here and so cannot overwrite the saved
    // rectangle with the full-screen one.
    if ((VollbildZustand == 2) == Ein) return;
    const double tx = rt::Screen.TwipsPerPixelX(), ty = rt::Screen.TwipsPerPixelY();
    // Placing a window changes its normal rectangle; a minimised or maximised one is made
    // normal first so the placement shows.
    const auto normal = [&] {
        if (Fenster.WindowState() != rt::vbNormal) Fenster.SetWindowState(rt::vbNormal);
    };
    if (Ein) {
        VollbildZustand = 2;
        // Read before the window is moved, in twips, and kept in pixels: at 15 twips per pixel a
        // left edge of 1500 is stored as 100.
        const rt::Form::Rect r = Fenster.NormalBounds();
        VollbildRechteck.Left = vb::CLng(r.left / tx);
        VollbildRechteck.Top = vb::CLng(r.top / ty);
        VollbildRechteck.Right = VollbildRechteck.Left + vb::CLng(r.width / tx);
        VollbildRechteck.Bottom = VollbildRechteck.Top + vb::CLng(r.height / ty);
        VollbildStil = Fenster.WindowStyle();
        Fenster.SetWindowStyle(VollbildStil & kOhneRahmen);
        const int32_t breite = vb::CLng(rt::Screen.Width()) / vb::CLng(tx);
        const int32_t hoehe = vb::CLng(rt::Screen.Height()) / vb::CLng(ty);
        normal();
        Fenster.Move(0, 0, breite * tx, hoehe * ty);
        for (int befehl : {rt::kScRestore, rt::kScMove, rt::kScSize, rt::kScMinimize, rt::kScMaximize, rt::kScSeparator})
            Fenster.DeleteSystemMenuItem(befehl);
        if (!SchliessenErlaubt) Fenster.DeleteSystemMenuItem(rt::kScClose);
    } else {
        VollbildZustand = 1;
        normal();
        Fenster.Move(VollbildRechteck.Left * tx, VollbildRechteck.Top * ty,
                     (VollbildRechteck.Right - VollbildRechteck.Left) * tx,
                     (VollbildRechteck.Bottom - VollbildRechteck.Top) * ty);
        Fenster.SetWindowStyle(VollbildStil);
        Fenster.ResetSystemMenu();
    }
}

void ResetVollbild() {
    VollbildZustand = 0;
    VollbildRechteck = {};
    VollbildStil = 0;
}

} // namespace VollbildFenster_Modul

void Fenster_Borderstyle_Aendern::RahmenUmschalten(rt::Form& Fenster) {
    // The exclusive-or flips each bit by itself, so a window that has only some of these parts
    // ends up with exactly the others, and a second call restores the first style.
    Fenster.SetWindowStyle(Fenster.WindowStyle() ^ 0x00CF0000);
}
