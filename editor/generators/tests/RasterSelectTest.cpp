// The raster style chooser: its face, its captions, its load and unload, and the choice that
// outlives a hiding.
#include "GeneratorsTestSupport.h"

#include "editor/core/Globals.h"
#include "editor/generators/frmRasterSelect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the one global frmRasterSelect through load, clicks, hiding and unload, and reads its state
// back from the controls, the debug log and the ini file. The tests steer it through globals:
// Sprache picks the caption language, FensterpositionAktiv cuts the load short and IniFileReset
// suppresses the placement on unload. TearDown clears the last two before it unloads the form, so
// that neither reaches the next test.
class RasterSelect : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        Sprache = 0;
    }
    void TearDown() override {
        FensterpositionAktiv = false;
        frmHaupt.IniFileReset = false;
        if (frmRasterSelect.IsLoaded()) frmRasterSelect.Unload();
        EditorTest::TearDown();
    }
    // Collects every chosen index instead of the first, so that no choice and a double choice both
    // show up in a comparison.
    static std::vector<int> Gewaehlt() {
        std::vector<int> v;
        for (int i = 0; i <= 2; ++i)
            if (frmRasterSelect.optRasterStyle(i).Value()) v.push_back(i);
        return v;
    }
};

TEST_F(RasterSelect, LoadLogsCaptionsAndShowsTheDesignedFace) {
    FrmRasterSelect& w = frmRasterSelect;
    w.Show();
    EXPECT_EQ(w.ScaleWidth(), 4350);
    EXPECT_EQ(w.ScaleHeight(), 2670);
    EXPECT_EQ(w.BorderStyle(), rt::vbFixedSingle);
    EXPECT_FALSE(w.ControlBox());
    EXPECT_EQ(w.cmdOK.Style(), rt::vbButtonGraphical);
    EXPECT_EQ(w.cmdOK.BackColor(), 0x00C0FFFF);
    EXPECT_EQ(Gewaehlt(), std::vector<int>{}) << "nothing selected at first";
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(w.optRasterStyle(i).Caption(), MessageTable(Sprache, 905 + i)) << i;
    EXPECT_NE(MessageTable(0, 906), MessageTable(1, 906)) << "German and English differ";
    int gefunden = 0;
    // Only the end of a line is compared, so whatever the log puts in front does not matter. The
    // entry and exit lines differ in their fill characters and blanks.
    for (const std::string& z : DebugLogLines()) {
        if (z.ends_with("frmRasterSelect " + std::string(61, '*') + "frm_Load Aufgerufen")) ++gefunden;
        if (z.ends_with("frmRasterSelect  " + std::string(61, '-') + " frm_Load Ausgefuehrt")) ++gefunden;
    }
    EXPECT_EQ(gefunden, 2);

    // While placements are restored the load ends before the captions.
    w.Unload();
    // Set between Unload and Load because the flag is read during the load; the design captions
    // then stay.
    FensterpositionAktiv = true;
    w.Load();
    EXPECT_EQ(w.optRasterStyle(0).Caption(), "Linie");
    EXPECT_EQ(w.optRasterStyle(2).Caption(), "");
}

TEST_F(RasterSelect, OkHidesAndTheChoiceStays) {
    FrmRasterSelect& w = frmRasterSelect;
    w.Show();
    ASSERT_TRUE(rt::input::Click(w.optRasterStyle(1)));
    ASSERT_TRUE(rt::input::Click(w.cmdOK));
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(w.IsLoaded());
    w.Show();
    EXPECT_EQ(Gewaehlt(), std::vector<int>{1});
    ASSERT_TRUE(rt::input::Click(w.optRasterStyle(0)));
    EXPECT_EQ(Gewaehlt(), std::vector<int>{0}) << "one group";
}

TEST_F(RasterSelect, UnloadWritesThePlacementUnlessTheSettingsWereReset) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        // Each pass has its own ini file, so a placement written in one cannot be found in the
        // other.
        IniQuellDatei = Root() + (reset ? "/reset.ini" : "/kept.ini");
        frmHaupt.IniFileReset = reset;
        frmRasterSelect.Load();
        frmRasterSelect.Unload();
        // The existence test comes first because the reset pass may leave no file to read.
        const bool written = std::filesystem::exists(IniQuellDatei) &&
                             editortest::ReadFile(IniQuellDatei).find("frmRasterSelect.WPM.showCmd") != std::string::npos;
        EXPECT_EQ(written, !reset);
    }
}

} // namespace
