/*
 * Builds the state in which the DMX window tests start and puts the shared globals back
 * afterwards. Setup fills the message texts, opens one simulated device, then loads the macro list
 * and the macro array in matching order. Tests shape a macro, select it, start output through the
 * button and judge the result by the device's write count. Because the form, macros and device
 * table are globals, teardown has to undo what setup changed.
 */
#pragma once
// The DMX window fixture: a simulated DMX device on output 2, identity routing, macros 0 … 3
// and two file macros "A.dmx", "B.dmx" in the list, output stopped.
#include "editor/core/DebugLog.h"
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/dmx/tests/DmxTestState.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxOutput.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/dmx/frmDMXcontrol.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dmxtest {

using dac::Family;

constexpr const char* kGestoppt = "DMX stopped";
constexpr const char* kLaeuft = "DMX running";

class DmxPlayback : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Both languages get the same texts, so caption comparisons hold under either one.
        for (int sprache : {0, 1}) {
            MessageTable.Set(sprache, 443, kGestoppt);
            MessageTable.Set(sprache, 444, kLaeuft);
            MessageTable.Set(sprache, 583, "Seconds per step:");
        }
        dac::sim::Reset();
        dac::sim::FamilyConfig t;
        t.devices = {dac::sim::DeviceConfig{}};
        dac::sim::Configure(Family::Tivra, t);
        dmxtest::DmxGrundzustand();
        DmxReglerSperre = 0;
        DmxKanalzahl = 4;
        FTastenBank = 0;
        Devices.ReDimPreserve(0, 2);
        Devices(2).Kind = DeviceKind::Tivra;
        // Opening comes after Configure, which supplies the simulated device; slot 2 must match
        // DmxAusgabeGeraet below.
        Devices(2).Handle = dac::tivra::Tivra_OpenDevice(1, 0);
        DmxAusgabeGeraet = 2;
        // The fixed positions 0 … 3 and two file macros.
        frmDMX.lstDMXMakro.Clear();
        for (const char* e : {"*0*", "*on*", "*off*", "*all off*", "A.dmx", "B.dmx"}) frmDMX.lstDMXMakro.AddItem(e);
        DmxMakros.ReDimPreserve(0, 5);
        // Entries 4 and 5 back the two file rows, so every list index has a macro.
        for (long p = 4; p <= 5; ++p) DmxMakros(p) = DmxMakros(0);
        frmDMX.DMXMakroAus_Erstellen();
        AktuellesMakro = 0;
        frmDMX.cmdPlay.SetCaption(kGestoppt);
    }
    void TearDown() override {
        DmxAusgabeGeraet = 0;
        DmxKanalzahl = 50;
        DmxMaster = 1;
        FTastenBank = 0;
        ResetDeviceTable();
        dac::sim::Reset();
        EditorTest::TearDown();
    }

    // Macro p with `schritte` steps; channel 1 of step i holds werte[i] (or 10 × i).
    static DmxMacro& Makro(long p, long schritte, std::vector<int> werte = {}) {
        // Missing values fall back per step: three steps with werte {7} give 7, 10, 20.
        DmxMacro& m = DmxMakros(p);
        m.Schritte.ReDim(0, schritte - 1);
        for (long i = 0; i < schritte; ++i) {
            m.Schritte(i) = LeererDmxSchritt();
            m.Schritte(i).Wert(1) = static_cast<int16_t>(i < static_cast<long>(werte.size()) ? werte[i] : 10 * i);
        }
        return m;
    }
    static void Waehle(int p) {
        // If p is already selected, the click handler is called directly, so it runs even though
        // the index does not change.
        if (frmDMX.lstDMXMakro.ListIndex() == p)
            frmDMX.lstDMXMakro_Click();
        else
            frmDMX.lstDMXMakro.SetListIndex(p);
    }
    // A running count: tests read it before and after an action and compare.
    static int Schreibzugriffe() { return dac::sim::State(Family::Tivra, 0).dmxWrites; }
    // Starts output with the button as the user does.
    static void Starten() {
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_EQ(frmDMX.cmdPlay.Caption(), kGestoppt);
        frmDMX.cmdPlay.SetValue(rt::vbChecked);
    }
};

} // namespace dmxtest
