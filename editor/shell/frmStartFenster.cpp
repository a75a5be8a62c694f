/*
 * Shows a borderless black window with a picture above one line of text. Design lays out the two
 * controls and takes the picture from ProduktBild, which draws it anew at each call, so no image
 * file is needed. Clicks on the picture, the label or the bare form all end in HideForMessage,
 * which other code can also call directly.
 */
#include "editor/shell/frmStartFenster.h"

#include "editor/core/Modul_Global.h"
#include "platform/gfx/Canvas.h"

#include <cmath>
#include <numbers>

FrmStartFenster frmStartFenster;

FrmStartFenster::FrmStartFenster() : Form("frmStartFenster") {
    // The controls cover nearly the whole form and need handlers of their own; Form_MouseDown is
    // left with the narrow strips around the label, such as the 120 twips to its left.
    imgBelmora.MouseDown = [this](int, int, float, float) { HideForMessage(); };
    lblInfo.MouseDown = [this](int, int, float, float) { HideForMessage(); };
}

void FrmStartFenster::Design() {
    SetBorderStyle(rt::vbBSNone);
    SetShowInTaskbar(false);
    SetStartUpPosition(rt::vbStartUpOwner);
    SetBackColor(gfx::RGB(0, 0, 0));
    Move(0, 0, 6000, 6525);

    imgBelmora.Move(0, 0, 6000, 6000);
    imgBelmora.SetStretch(true);
    imgBelmora.SetPicture(ProduktBild());

    lblInfo.Move(120, 6000, 5775, 495);
    lblInfo.SetCaption("Starting Software ...");
    lblInfo.SetBackColor(gfx::RGB(0, 0, 0));
    lblInfo.SetForeColor(gfx::RGB(255, 212, 9));
    lblInfo.SetFontName("MS Sans Serif");
    lblInfo.SetFontSize(9.75);
    lblInfo.SetFontBold(true);
}

void FrmStartFenster::Form_MouseDown(int, int, float, float) { HideForMessage(); }

void FrmStartFenster::HideForMessage() {
    Modul_Global::FensterImVordergrund(hWnd(), false);
    SetVisible(false);
}

gfx::Image ProduktBild() {
    constexpr int kSeite = 400;
    gfx::Canvas bild(kSeite, kSeite);
    bild.SetAutoRedraw(true);
    bild.SetScaleMode(gfx::vbPixels);
    bild.SetBackColor(gfx::RGB(0, 0, 0));
    bild.Cls();
    const double pi = std::numbers::pi;

    // A fan of beams from the bottom edge, as a projector throws them into haze.
    const std::int32_t faecher[] = {gfx::RGB(0, 90, 255), gfx::RGB(0, 200, 255), gfx::RGB(0, 255, 120)};
    // Thirteen beams run from 36 to 144 degrees; i = 6 gives 90 degrees and ends at (200, 32). The
    // sine is subtracted because y grows downwards.
    for (int i = 0; i <= 12; ++i) {
        const double w = pi * (0.2 + 0.6 * i / 12.0);
        bild.Line(200, 392, 200 + 360 * std::cos(w), 392 - 360 * std::sin(w), faecher[i % 3]);
    }
    // A Lissajous figure and a ring: what a scanner draws on a screen.
    bild.SetDrawWidth(2);
    double x0 = 0, y0 = 0;
    // k = 0 only stores the start point (320, 150); k = 720 comes back to it and closes the curve.
    for (int k = 0; k <= 720; ++k) {
        const double t = 2 * pi * k / 720.0;
        const double x = 200 + 120 * std::sin(3 * t + pi / 2);
        const double y = 150 + 100 * std::sin(2 * t);
        if (k > 0) bild.Line(x0, y0, x, y, gfx::RGB(0, 255, 0));
        x0 = x;
        y0 = y;
    }
    bild.Circle(200, 150, 130, gfx::RGB(255, 30, 30));
    bild.SetDrawWidth(1);

    bild.SetFontName("DejaVu Sans");
    bild.SetFontSize(20);
    bild.SetFontBold(true);
    bild.SetFontTransparent(true);
    const std::string name = "Korvandale 7";
    bild.SetForeColor(gfx::RGB(255, 212, 9));
    bild.SetCurrentX((kSeite - bild.TextWidth(name)) / 2);
    bild.SetCurrentY(300);
    bild.Print(name);
    return bild.Image();
}
