// A fresh start on a machine with only the fonts scripts/setup installs (no "Arial"): the font
// index of the text tools defaults to the family that stands in for it, the text window
// selects it, and a typed text and the play loop's clock build from it without a box, while
// the sign-font folders hold no glyphs.
#include "SettingsPassTestSupport.h"

#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/PassSteps.h"
#include "editor/shell/KeyNames.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/frmZeichensatz.h"
#include "editor/text/tests/TextBuildLibrary.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Font.h"
#include "platform/testing/SetupFonts.h"
#include "platform/vb/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kKopf = "[IniVersion]\r\nVersion=300000\r\n";

class SetupFontsSettings : public settingstest::SettingsPassTest {
protected:
    void SetUp() override {
        SettingsPassTest::SetUp();
        if (fonts_.Unsupported()) GTEST_SKIP() << fonts_.Problem();
        ASSERT_EQ(fonts_.Problem(), "");
        ASSERT_TRUE(gfx::Font::UseConfiguration(fonts_.ConfigFile()));
        gewechselt_ = true;
        rt::Screen.SetFonts(gfx::Font::InstalledFamilies());
        for (int n : {337, 338, 339, 1224}) MessageTable.Set(Sprache, n, "T" + std::to_string(n));
        TastenNamenStandard();
        frmHaupt.Standard_QDL_Palette_erstellen();
        // The text window lists the fonts of this machine.
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        SchriftartIndex = 0;
    }
    void TearDown() override {
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        SchriftartIndex = 0;
        SchriftartGroesse = "50";
        if (gewechselt_) {
            gfx::Font::UseConfiguration("");
            rt::Screen.SetFonts(gfx::Font::InstalledFamilies());
        }
        SettingsPassTest::TearDown();
    }
    void Laden(const std::string& Inhalt) {
        Datei(kKopf + Inhalt);
        frmHaupt.IniLaden();
    }
    // The working figure and the figure-list entry a text build writes to.
    static void LeereBibliothek() {
        editortest::LeereBibliothekFuerText();
        formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
        frmHaupt.Farbe = 4095;
    }
    // A text typed in the text window and built (not morphed). A box for a missing glyph would
    // stay unanswered and fail the test with its text.
    static void TextBauen(const std::string& text) {
        frmZeichensatz.optLaufschrift(1).SetValue(true);
        frmZeichensatz.txtEingabe.SetText(text);
        rt::Dialogs::respond(rt::vbNo, "T337");
        frmZeichensatz.cmdErstellen_Click();
        ASSERT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    }
    static long LeuchtPunkte(long figur, long frame) {
        long n = 0;
        const auto& p = Figures(figur).Frames(frame).Punkte;
        for (long i = p.LBound(); i <= p.UBound(); ++i) n += p(i).Farbe != 0;
        return n;
    }

    testing_support::SetupFonts fonts_;
    bool gewechselt_ = false;
};

TEST_F(SetupFontsSettings, WithoutArialTheFontIndexTakesItsMetricStandInAndTheWindowSelectsIt) {
    const std::vector<std::string> familien = gfx::Font::InstalledFamilies();
    ASSERT_EQ(std::count(familien.begin(), familien.end(), "Arial"), 0) << "the setup fonts have no Arial";
    EXPECT_EQ(gfx::Font::ClosestFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(gfx::Font::ClosestFamily("DejaVu Serif"), "DejaVu Serif") << "an installed family is itself";

    struct Fall {
        const char* schluessel;
        const char* gewaehlt;  // the entry the index and the window's selection name
    };
    for (const Fall& f : {Fall{"", "Liberation Sans"}, Fall{"SchriftartIndex=30000\r\n", nullptr}}) {
        SCOPED_TRACE(f.schluessel);
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        SchriftartIndex = 0;
        Laden(std::string("[Optionen_Text_SMS]\r\n") + f.schluessel);
        if (f.gewaehlt) {
            EXPECT_EQ(frmZeichensatz.List1.List(SchriftartIndex), f.gewaehlt);
        } else {
            EXPECT_EQ(SchriftartIndex, 3) << "a stored index wins";
        }
        // The window, loaded by the read before the index was known, shows the index read.
        EXPECT_EQ(frmZeichensatz.List1.ListIndex(), SchriftartIndex);
    }
}

// A stored index keeps its font only where this machine has that font. Entry 0 is a sign font
// (a settings file of an older install holds 0) whose folder here holds no glyphs, as does an
// index beyond the list: both take the closest installed font, as a fresh start does, and a
// typed text then builds without a box per character. A sign font with its glyphs keeps its index.
TEST_F(SetupFontsSettings, AStoredIndexOfAFontThisMachineLacksTakesTheClosestInstalledFont) {
    if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
    frmZeichensatz.Show();
    frmZeichensatz.Hide();
    const rt::ListBox& liste = frmZeichensatz.List1;
    ASSERT_TRUE(Zeichensatzdateien::IstZeichensatzEintrag(liste.List(0)));
    ASSERT_FALSE(Zeichensatzdateien::IstZeichensatzEintrag(liste.List(3)));
    const std::string zeichensatz = liste.List(0);
    const std::string familie3 = liste.List(3);
    // The sign font's folder and the glyphs it gets where it has them.
    const std::string ordner = formOptionen.txtPfadBuchstaben(Zeichensatzdateien::OrdnerNummerVonEintrag(zeichensatz)).Text();
    const std::string glyphen = "Hal";

    struct Fall {
        const char* name;
        std::string schluessel;
        bool glyphen;          // the sign font's folder holds its glyphs
        const char* gewaehlt;  // nullptr: entry 0, the sign font
        const char* sonst;     // or this entry
    };
    const Fall faelle[] = {
        {"entry 0, a sign font without glyphs", "SchriftartIndex=0\r\n", false, "Liberation Sans", nullptr},
        {"an index beyond the list", "SchriftartIndex=99990000\r\n", false, "Liberation Sans", nullptr},
        {"an installed family", "SchriftartIndex=30000\r\n", false, nullptr, "3"},
        {"entry 0 with its glyphs", "SchriftartIndex=0\r\n", true, nullptr, "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        SchriftartIndex = 0;
        if (f.glyphen) {
            for (unsigned char c : glyphen)
                editortest::WriteFile(vb::NativePath(Zeichensatzdateien::GlyphDateiName(ordner, c)),
                                      "100 \r\n0 \r\n0 \r\n1 \r\n100 \r\n100 \r\n1 \r\n");
        }
        Laden("[Optionen_Text_SMS]\r\n" + f.schluessel);
        if (f.gewaehlt)
            EXPECT_EQ(frmZeichensatz.List1.List(SchriftartIndex), f.gewaehlt);
        else
            EXPECT_EQ(SchriftartIndex, std::stoi(f.sonst));
        EXPECT_EQ(frmZeichensatz.List1.ListIndex(), SchriftartIndex);
    }
    EXPECT_EQ(frmZeichensatz.List1.List(3), familie3);

    // The stored 0 on this machine: the text builds from the stand-in font, no box asks.
    for (unsigned char c : glyphen) std::filesystem::remove(vb::NativePath(Zeichensatzdateien::GlyphDateiName(ordner, c)));
    if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
    SchriftartIndex = 0;
    Laden("[Optionen_Text_SMS]\r\nSchriftartIndex=0\r\n");
    LeereBibliothek();
    TextBauen("Hallo");
    EXPECT_GT(LeuchtPunkte(0, 0), 20);
}

TEST_F(SetupFontsSettings, AFreshStartBuildsTypedTextAndTheClockWithoutABox) {
    // No settings yet; the sign-font folders in the program-data folder are empty. A box for a
    // missing glyph would stay unanswered and fail the test with its text.
    Laden("");
    ASSERT_EQ(frmZeichensatz.List1.Text(), "Liberation Sans");

    LeereBibliothek();

    // The play loop's clock on track 4.
    Tracks(4).Figur = -2;
    Tracks(4).Frame = 0;
    durchlauf::UhrSpur(4, "-15000");
    EXPECT_GT(LeuchtPunkte(-2, 0), 20);

    // A typed text from the text window.
    TextBauen("Hallo 12:00");
    EXPECT_GT(LeuchtPunkte(0, 0), 50);
}

} // namespace
