#pragma once
// The set-up the output benchmarks share: the output side back to its start, neutral settings
// for every output, and figure 1 as a zig-zag of lit points.
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/OutputClock.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Simulation.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace benchstate {

// Show data, effects, projector settings, point lists, device table, frame sending and output
// switching as at a start; no simulated devices; short play captions.
inline void AusgabeZuruecksetzen() {
    ResetShowData();
    ResetEffectState();
    ResetProjectorSettings();
    ResetOutputPoints();
    ResetDevicePointBuffers();
    ResetDeviceTable();
    ResetFrameSending();
    ResetOutputSwitching();
    dac::sim::Reset();
    MessageTable.Set(Sprache, 61, "Aus");
    MessageTable.Set(Sprache, 62, "An");
}

// The standard colours, and for every output straight colour curves, the whole show size and
// `pps` points per second; `zentrierungAus` also switches its centring off.
inline void AusgabenNeutral(long pps, bool zentrierungAus = true) {
    frmHaupt.Standard_QDL_Palette_erstellen();
    for (long o = 0; o <= 15; ++o) {
        for (long k = 0; k <= 255; ++k) KennlinieR(o, k) = KennlinieG(o, k) = KennlinieB(o, k) = static_cast<uint8_t>(k);
        auto& g = Geometriekorrektur(o);
        g.ShowGroeseX = g.ShowGroeseY = 1;
        PPS(o) = pps;
        if (zentrierungAus) GoMitte(o) = false;
    }
}

// The shape of a zig-zag figure: point k (1 … punkte) at x = k * dx + x0, y = (k % zacken) *
// dy + y0, dark at every `dunkelJede`-th point, lit white otherwise.
struct Zickzack {
    int punkte, dx, x0, zacken, dy, y0, dunkelJede;
};

// Figure 1 as that zig-zag in one frame, with the given figure parameters set.
inline void ZickzackFigur(const Zickzack& z, std::initializer_list<std::pair<int, double>> parameter) {
    Figures.ReDimPreserve(Figures.LBound(), 1);
    Figure f = LeereFigur();
    f.Frames(0).Punkte.ReDim(0, z.punkte);
    for (int k = 1; k <= z.punkte; ++k)
        f.Frames(0).Punkte(k) = LaserPoint{static_cast<int16_t>(k * z.dx + z.x0), static_cast<int16_t>((k % z.zacken) * z.dy + z.y0),
                                           (k % z.dunkelJede == 0) ? 0 : 4095, 0};
    for (auto [k, v] : parameter) f.Params(k) = v;
    f.Params(190) = 654000;
    Figures(1) = std::move(f);
}

} // namespace benchstate
