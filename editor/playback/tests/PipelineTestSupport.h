#pragma once
// Fixture of the tests that run one output pass end to end (frame advance, track rendering,
// send stage): neutral output settings on all 16 outputs and a white two-point figure.
#include "editor/canvas/ColourTable.h"
#include "editor/live/LiveValues.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/tests/DeviceBufferTestSupport.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"

#include <map>

namespace pipelinetest {

// All 16 outputs without geometry, dark points, centre return, dwell, interpolation, blank
// shift or TTL, and with straight colour curves.
inline void NeutraleAusgaben() {
    for (long o = 0; o <= 15; ++o) {
        auto& g = Geometriekorrektur(o);
        g.ShowGroeseX = g.ShowGroeseY = 1;
        MinimumFrameStartPunkte(o) = MinimumFrameEndPunkte(o) = 0;
        GoMitte(o) = false;
        OldPointColorCount(o) = NewPointColorCount(o) = -1;
        AdCornerPoints(o) = 0;
        MaxStreckenLaenge(o) = MaxStreckenLaengeGeblankt(o) = MaxSoftColorAbstand(o) = MaxTextAbstand(o) = 40000;
        Blankshift(o, 0) = Blankshift(o, 1) = Blankshift(o, 2) = 0;
        frmHaupt.TtlWunsch(o) = frmHaupt.TtlGesendet(o) = 0;
        for (long k = 0; k <= 255; ++k)
            KennlinieR(o, k) = KennlinieG(o, k) = KennlinieB(o, k) = static_cast<uint8_t>(k);
    }
}

class PipelineTest : public devicetest::DeviceBufferTest {
protected:
    void SetUp() override {
        DeviceBufferTest::SetUp();
        ResetEffectState();
        ResetAusgabeFarbtabelle();
        ResetColourCurves();
        ResetLiveValues();
        ResetFrameSending();
        frmHaupt.Standard_QDL_Palette_erstellen();
        NeutraleAusgaben();
        for (long t = Tracks.LBound(); t <= Tracks.UBound(); ++t) Tracks(t).Figur = -1;
        MessageTable.Set(Sprache, 62, "An");
        frmHaupt.cmdPlay.SetCaption("An");
    }
    void TearDown() override {
        ResetFrameSending();
        DeviceBufferTest::TearDown();
    }
    // Track 0 shows a white figure of two points, routed to output 0, its effect channels
    // loaded from the figure: every channel in absolute mode at its neutral set value (size
    // 127, squeeze 0, colours 127, everything else 0), restarted on load.
    static void Figur() {
        if (Figures.UBound() < 1) Figures.ReDimPreserve(Figures.LBound(), 1);
        Figure f = LeereFigur();
        f.Frames(0).Punkte.ReDim(0, 2);
        f.Frames(0).Punkte(1) = LaserPoint{1000, 2000, 4095, 0};
        f.Frames(0).Punkte(2) = LaserPoint{-3000, 500, 4095, 0};
        for (auto [k, v] : std::map<int, double>{{164, 1}, {180, 1}, {181, 1}, {182, 100}, {398, 1}, {400, 2000}})
            f.Params(k) = v;
        for (int k = 0; k <= EffektKanal::Letzter; ++k) {
            if (k == EffektKanal::Frame) continue;
            const double neutral = k == EffektKanal::Groesse || (k >= EffektKanal::Rot && k <= EffektKanal::Blau) ? 127 : 0;
            f.Params(k) = f.Params(140 + k) = neutral;  // set value and last set value
            f.Params(20 + k) = 1;                        // absolute mode
            f.Params(120 + k) = 1;                       // restart on load
        }
        Figures(1) = std::move(f);
        Tracks(0).Figur = 1;
        frmHaupt.ModusSetzen(0, 1);
        SpurFramePosition(0) = 0;
        SideRouting(0, 0) = true;
    }
    // One pass of the output stage for track 0: frame advance, rendering, send stage.
    static void Durchlauf() {
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        AktuelleSpur = 0;
        DurchlaufDauer = 20;
        frmHaupt.AktuelleFramenummerEinstellen();
        frmHaupt.AusgabeRoutiene(0);
        frmHaupt.FramesSenden();
    }
};

} // namespace pipelinetest
