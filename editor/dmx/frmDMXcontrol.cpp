/*
 * Draws DMX frames as bars on a black window whose placement outlives it. Loading restores the
 * position stored under one key and unloading saves it there, unless FensterpositionAktiv or
 * frmHaupt.IniFileReset, respectively, is set. The values are not kept, so a new frame redraws
 * everything.
 */
#include "editor/dmx/frmDMXcontrol.h"

#include "editor/core/Globals.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"

FrmDMXcontrol frmDMXcontrol;

namespace {
constexpr const char* kDmxMonitorPlatz = "frmdmxcontrol";
}

FrmDMXcontrol::FrmDMXcontrol() : Form("frmDMXcontrol") {}

void FrmDMXcontrol::Design() {
    SetCaption("DMX Controlle");
    Move(270, 450, 12735, 2115);
    SetShowInTaskbar(false);
    SetControlBox(true);
    // Black, so the green and red bars and captions stand out; the drawing stays when the
    // window is covered and shown again.
    SetBackColor(gfx::RGB(0, 0, 0));
    SetAutoRedraw(true);
}

void FrmDMXcontrol::Form_Load() {
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, kDmxMonitorPlatz);
    rt::DoEvents();
    rt::DoEvents();
}

void FrmDMXcontrol::Form_Unload(int&) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, kDmxMonitorPlatz);
}

void FrmDMXcontrol::RahmenZeichnen(const uint8_t* Werte, long Anzahl, int32_t Farbe) {
    Cls();
    SetForeColor(gfx::RGB(0, 255, 0));
    Print("                    DMX Out");
    SetForeColor(gfx::RGB(255, 0, 0));
    Print("                    DMX In");
    const double w = ScaleWidth(), h = ScaleHeight();
    // Werte must hold Anzahl bytes; with 0 just the captions appear. A value of 128 gives half the
    // height, 255 stops 1/256 below the top.
    for (long t = 1; t <= Anzahl; ++t)
        Line(w / 512 * t, h, w / 512 * (t + 1), h - h / 256 * Werte[t - 1], Farbe, gfx::Box::BF);
}
