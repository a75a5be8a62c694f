// The simulation view's settings section: the keys in their order with the stored encodings
// (singles times 10000, flags -1 / 0, the renderer 1 / 0, two keys spelled oddly), and a read
// that restores every value, keeps the current ones where a key is missing, and keeps a
// damaged size inside what the window can show.
#include "editor/core/EditorTestSupport.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/shell/frmHaupt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The simulation values are globals that outlive a test, so both ends of the fixture put them
// back. SimOpenGL is set by hand beside SimulationStandardwerte, and the tests that need it on
// switch it on themselves.
class SimulationSettings : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        SimulationStandardwerte();
        SimOpenGL = false;
    }
    void TearDown() override {
        SimulationStandardwerte();
        SimOpenGL = false;
        EditorTest::TearDown();
    }
    // The lines of the section, as the file holds them (Windows-1252).
    std::vector<std::string> Abschnitt() const {
        std::vector<std::string> zeilen;
        bool drin = false;
        for (const std::string& z : editortest::ReadLines(IniDatei)) {
            if (!z.empty() && z[0] == '[') {
                // Assigned on each header line, not just set to true, so the next section's header
                // ends the collecting. The header has to match exactly, including case.
                drin = z == "[Optionen_frmSimulationsfenster]";
                continue;
            }
            if (drin && !z.empty()) zeilen.push_back(z);
        }
        return zeilen;
    }
};

// The whole list is compared, so a missing, extra or reordered key fails as surely as a wrong
// value. Values not set here, such as Rotation(1) and Rotation(2), are the defaults 3 and -1.
TEST_F(SimulationSettings, SaveWritesEveryKeyInOrderWithItsEncoding) {
    SimOpenGL = true;
    SimVerschiebungX = 3;
    SimVerschiebungY = -2;
    SimRotation(0) = 9.5;
    SimBeam = true;
    SimGrafik = false;
    SimBeamTransparenz = 0.06;
    SimTransparenz = 0.45;
    SimLeinwand = 1;
    SimNebel = 0.4;
    SimGroesse = 12345;
    SimProjektorY(15) = -700;
    frmHaupt.SaveSimSettings();
    // The size key is split into two literals because a hex escape takes every hex digit that
    // follows: without the break, the "e" would become part of \xDF.
    std::vector<std::string> erwartet = {
        "OpenGL_Simulation=10000", "AusgabeVerschiebungX=30000", "AusgabeVerschiebungY=-20000",
        "Rotation(0)=95000",       "Rotation(1)=30000",          "Rotation(2)=-10000",
        "Sim_Beam=-10000",         "Sim_Grafik=0",               "OpenGl_Beam=600",
        // The key is given with its trailing blank; the profile rules store names trimmed.
        "OpenGL_Trans=4500",      "OpenGl_Leinwand=10000",      "OpenGl_Nebel=4000",
        "SimGroe\xDF" "e=123450000"};
    // The default X positions are 3000 apart and symmetric about zero: n = 0 gives -22500, stored
    // as -225000000, and n = 15 gives 22500. Y is 0 by default, so only projector 15, set to -700
    // above, differs.
    for (int n = 0; n <= 15; ++n) {
        erwartet.push_back("ProjektorVerschiebungX(" + std::to_string(n) + ")=" + std::to_string(((n - 8) * 3000 + 1500) * 10000));
        erwartet.push_back("ProjektorVerschiebungY(" + std::to_string(n) + ")=" + (n == 15 ? "-7000000" : "0"));
    }
    EXPECT_EQ(Abschnitt(), erwartet);
    // Saving again over the same file must replace the value where it stands: the key is still the
    // first line of the section.
    SimOpenGL = false;
    frmHaupt.SaveSimSettings();
    EXPECT_EQ(Abschnitt().front(), "OpenGL_Simulation=0");
}

TEST_F(SimulationSettings, ReadingRestoresEveryValue) {
    SimOpenGL = true;
    SimVerschiebungX = -40;
    SimVerschiebungY = 12;
    SimRotation(0) = -170;
    SimRotation(1) = 45;
    SimRotation(2) = 180;
    SimBeam = false;
    SimGrafik = true;
    SimBeamTransparenz = 0.33;
    SimTransparenz = 0.01;
    SimLeinwand = 0.5;
    SimNebel = 0.99;
    SimGroesse = 321;
    for (long n = 0; n <= 15; ++n) {
        SimProjektorX(n) = 100.0 * n - 555;
        SimProjektorY(n) = -7.0 * n;
    }
    frmHaupt.SaveSimSettings();
    // Puts different values in place before the read, so that the checks below can't pass on what
    // was left in memory. SimOpenGL and SimBeam get the opposite of what was saved.
    SimulationStandardwerte();
    SimOpenGL = false;
    SimBeam = true;
    frmHaupt.SimSettingsLaden();
    EXPECT_TRUE(SimOpenGL);
    EXPECT_EQ(SimVerschiebungX, -40);
    EXPECT_EQ(SimVerschiebungY, 12);
    EXPECT_EQ(SimRotation(0), -170);
    EXPECT_EQ(SimRotation(1), 45);
    EXPECT_EQ(SimRotation(2), 180);
    EXPECT_FALSE(SimBeam);
    EXPECT_TRUE(SimGrafik);
    // Fractions are compared with a tolerance because they pass through a scaled number and a
    // floating-point value; the whole numbers around them must come back exactly.
    EXPECT_NEAR(SimBeamTransparenz, 0.33, 1e-6);
    EXPECT_NEAR(SimTransparenz, 0.01, 1e-6);
    EXPECT_NEAR(SimLeinwand, 0.5, 1e-6);
    EXPECT_NEAR(SimNebel, 0.99, 1e-6);
    EXPECT_EQ(SimGroesse, 321);
    for (long n = 0; n <= 15; ++n) {
        EXPECT_EQ(SimProjektorX(n), 100.0 * n - 555);
        EXPECT_EQ(SimProjektorY(n), -7.0 * n);
    }
    EXPECT_EQ(frmSimulationsfenster.WindowState(), rt::vbMinimized) << "the read loads the window minimised";
}

TEST_F(SimulationSettings, TheSheetAlphaIsFoundWithOrWithoutTheBlankInTheFile) {
    // Covers a blank before the equals sign, none, and leading blanks with different capitals.
    // Each gives 1234 / 10000 = 0.1234.
    for (const char* zeile : {"OpenGL_Trans =1234", "OpenGL_Trans=1234", "  openGL_trans   =  1234"}) {
        SCOPED_TRACE(zeile);
        editortest::WriteFile(IniDatei, std::string("[Optionen_frmSimulationsfenster]\r\n") + zeile + "\r\n");
        // The file was written directly, not through the profile functions, so their cache must be
        // dropped or the read could return the previous round's value.
        win::ClearProfileCache();
        SimTransparenz = 0.4;
        frmHaupt.SimSettingsLaden();
        EXPECT_NEAR(SimTransparenz, 0.1234, 1e-6);
    }
}

// Sim_Beam=0 stands under another section, so SimBeam staying true shows that keys are looked up
// by section and not just by name.
TEST_F(SimulationSettings, AFileWithoutTheSectionKeepsTheCurrentValues) {
    editortest::WriteFile(IniDatei, "[Andere]\r\nSim_Beam=0\r\n");
    SimOpenGL = true;
    frmHaupt.SimSettingsLaden();
    EXPECT_TRUE(SimOpenGL);
    EXPECT_EQ(SimRotation(0), 9);
    EXPECT_EQ(SimRotation(1), 3);
    EXPECT_EQ(SimRotation(2), -1);
    EXPECT_TRUE(SimBeam);
    EXPECT_EQ(SimGroesse, 15000);
    EXPECT_EQ(SimProjektorX(0), -22500);
}

TEST_F(SimulationSettings, FlagsAreTrueForAnyNonZeroNumberAndTheSizeIsAWholeNumberTheWindowCanShow) {
    struct Fall {
        const char* wert;
        bool flag;
        double groesse;
    };
    // The size is divided by 10000, rounded, then held between 1 and 32766: 123456 gives 12.3456
    // and so 12, 155000 gives 15.5 and so 16, 999999999 gives about 100000 and is cut to 32766,
    // and 0 or a negative number ends at 1. The flag looks at the stored number itself, so 1 is
    // true although it scales to 0.0001.
    for (const Fall f : {Fall{"1", true, 1}, Fall{"0", false, 1}, Fall{"123456", true, 12}, Fall{"-10000", true, 1},
                         Fall{"999999999", true, 32766}, Fall{"-5", true, 1}, Fall{"155000", true, 16}}) {
        SCOPED_TRACE(f.wert);
        editortest::WriteFile(IniDatei, std::string("[Optionen_frmSimulationsfenster]\r\nSim_Grafik=") + f.wert +
                                            "\r\nSimGroe\xDF" "e=" + f.wert + "\r\n");
        win::ClearProfileCache();
        frmHaupt.SimSettingsLaden();
        EXPECT_EQ(SimGrafik, f.flag);
        EXPECT_EQ(SimGroesse, f.groesse);
    }
}

} // namespace
