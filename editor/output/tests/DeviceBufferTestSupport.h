#pragma once
// Fixture of the device buffer, writer, dark picture and device assignment tests: the device
// table fixture plus fresh point buffers, show data, live keys, output settings, simulation
// view and ILDA export state.
#include "editor/core/ShowData.h"
#include "editor/effects/SimulationView.h"
#include "editor/library/IldaGlobals.h"
#include "editor/live/LiveKeys.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTestSupport.h"
#include "editor/output/OutputPoints.h"

namespace devicetest {

class DeviceBufferTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        DeviceTest::TearDown();
    }
    static void ResetAll() {
        ResetShowData();
        ResetLiveKeys();
        ResetIldaGlobals();
        ResetDevicePointBuffers();
        ResetProjectorSettings();
        ResetOutputPoints();
        ResetSimulationView();
        FarbkorrekturTestAktiv = false;
        FarbkorrekturTestFarbe = {};
        DevicesSchliessenWennLaserAus = false;
        EditierenAktiv = false;
        frmHaupt.Init = false;
        frmHaupt.Besetzt = false;
        frmHaupt.EllipsenVorschub = 15;
    }

    // Binds output `o` to a new device of `kind` and returns its index.
    static long Binden(long o, int16_t kind, const std::string& name = "") {
        const long d = AddDevice(kind, 1, name.empty() ? "Geraet " + std::to_string(Devices.UBound() + 1) : name);
        OutputDevice(o) = static_cast<int16_t>(d);
        return d;
    }

    static void Punkt(double x, double y, double r, double g, double b, double i) {
        frmHaupt.Xdata = x;
        frmHaupt.Ydata = y;
        frmHaupt.Rdata = r;
        frmHaupt.Gdata = g;
        frmHaupt.Bdata = b;
        frmHaupt.Idata = i;
    }
};

} // namespace devicetest
