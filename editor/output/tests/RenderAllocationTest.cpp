// The track rendering runs 16 times a pass: how much it allocates must not grow with the
// number of points, whatever the colour rules and effects do per point.
#include "OutputTestSupport.h"
#include "editor/output/tests/DeviceBufferTestSupport.h"

#include <gtest/gtest.h>

#include "platform/testing/CountAllocations.h"

using testing_support::allocations;

namespace {

class RenderAllocation : public outputtest::OutputTest {
protected:
    // Allocations of one pass over 16 sides whose tracks hold `punkte` points each.
    long EinDurchgang(long punkte) {
        for (long t = 0; t <= 47; ++t) {
            const int16_t nr = static_cast<int16_t>(t + 1);
            if (Figures.UBound() < nr) Figures.ReDimPreserve(Figures.LBound(), nr);
            Figure f = LeereFigur();
            f.Frames(0).Punkte.ReDim(0, punkte);
            for (long k = 1; k <= punkte; ++k)
                f.Frames(0).Punkte(k) = LaserPoint{static_cast<int16_t>(k * 7), static_cast<int16_t>(-k * 3),
                                                   static_cast<int32_t>(k * 37 % 4096), static_cast<uint8_t>(k % 16)};
            for (auto [k, v] : {std::pair{164, 1.0}, {180, 2.0}, {181, 1.0}, {182, 100.0}, {183, 500.0}, {398, 1.0}})
                f.Params(k) = v;
            Figures(nr) = std::move(f);
            Tracks(t).Figur = nr;
            Tracks(t).Frame = 0;
            TrackEffects(t, 0) = 127;
            for (int k : {1, 14, 15, 16}) TrackEffects(t, k) = 10;
            for (int k : {2, 3, 4, 5, 6}) TrackEffects(t, k) = 0.8;
            SpurPerspektive(t) = 654000;
        }
        const long start = allocations.load();
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        for (int16_t s = 0; s <= 15; ++s) frmHaupt.AusgabeRoutiene(s);
        return allocations.load() - start;
    }
};

TEST_F(RenderAllocation, AllocationsDoNotGrowWithThePoints) {
    frmHaupt.Standard_QDL_Palette_erstellen();
    for (long o = 0; o <= 15; ++o) {
        SideRouting(o, o) = true;
        SideRouting(o, (o + 1) % 16) = true;
    }
    Steigung(1, 2) = 0;              // mixing on one output
    MaximalCYMPower(2) = 500;        // mixed-colour limit on another
    IntensitaetGleichHellsteFarbe(3) = false;
    LiveShowHSVWinkel = 45;
    EinDurchgang(5);  // first use of everything
    const long wenige = EinDurchgang(10);
    const long viele = EinDurchgang(900);
    EXPECT_GT(OutputPointCount(0), 4 * 900);
    EXPECT_EQ(viele, wenige);
}

// The writers run for every output point: once the buffers are sized they allocate nothing,
// and a frame that outgrows MaxPunktzahl allocates only at the growth step.
class WriterAllocation : public devicetest::DeviceBufferTest {};

TEST_F(WriterAllocation, WritersAllocateNothingPerPoint) {
    const int16_t arten[] = {2, 3, 4, 5, 6, 7, 8, 9};
    for (long o = 0; o < 8; ++o) Binden(o, arten[o]);
    frmHaupt.MaxPunktzahl = 4000;
    frmHaupt.DimensionierenA();
    void (FrmHaupt::*writers[])() = {&FrmHaupt::Tivra_Feld,    &FrmHaupt::JmLaser_Feld,   &FrmHaupt::MLDriver_Feld,
                                     &FrmHaupt::EzAudDac_Feld, &FrmHaupt::Riya_Feld,      &FrmHaupt::Zellforn_Feld,
                                     &FrmHaupt::HeliosLaser_Dac_Feld, &FrmHaupt::IDN_Driver_Feld,
                                     &FrmHaupt::SIM_Feld,      &FrmHaupt::IldaShowExport_Feld};
    auto frame = [&](long punkte) {
        PunktzahlenZuruecksetzen();
        SimulationPunktzahl = -7;
        IldaExportPunktzahl = -5;
        const long start = allocations.load();
        for (long k = 0; k < punkte; ++k)
            for (auto w : writers) {
                Punkt(static_cast<double>(k * 13 % 65536), 300, k % 256, 1, 2, 255);
                (frmHaupt.*w)();
            }
        return allocations.load() - start;
    };
    EXPECT_EQ(frame(500), 0);
    EXPECT_EQ(frmHaupt.MaxPunktzahl, 4000);
    // 1200 points need the simulation buffer's growth (7 values per point): one step.
    EXPECT_GT(frame(1200), 0);
    EXPECT_EQ(frame(1200), 0);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

} // namespace
