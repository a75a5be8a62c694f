#pragma once
// The fixture of the output pipeline tests: fresh show data, effect state, output settings,
// colour tables, curves and point lists, and figures built from points a test names.
#include "editor/canvas/ColourTable.h"
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/live/LiveValues.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"

#include <map>
#include <vector>

namespace outputtest {

class OutputTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        editortest::EditorTest::SetUp();
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        editortest::EditorTest::TearDown();
    }
    static void ResetAll() {
        ResetShowData();
        ResetEffectState();
        ResetProjectorSettings();
        ResetAusgabeFarbtabelle();
        ResetColourCurves();
        ResetOutputPoints();
        ResetLiveValues();
        frmHaupt.TtlWunsch.Clear();
        frmHaupt.Antwortdbl = 0;
    }

    // Writes one colour of Farbtabelle.
    static void Farbe(long nr, double r, double g, double b) {
        Farbtabelle(nr, 0) = r;
        Farbtabelle(nr, 1) = g;
        Farbtabelle(nr, 2) = b;
    }
    static std::vector<int> Zeile(long o, long nr) {
        return {static_cast<int>(AusgabeFarbtabelle(o, nr, 0)), static_cast<int>(AusgabeFarbtabelle(o, nr, 1)),
                static_cast<int>(AusgabeFarbtabelle(o, nr, 2))};
    }
};

} // namespace outputtest
