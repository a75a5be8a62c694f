// The options' other sections on real files: the colour-correction levels with their computed
// defaults, the kept middle position, the colour-choice style, start folders, the skin's
// switch, the colour power limit and the playlist prefix.
#include "SettingsPassTestSupport.h"

#include "editor/core/Globals.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/ColourCurves.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/shell/frmHaupt.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using settingstest::SettingsPassTest;

// A section's text alone is not a whole file here: Laden puts this header in front of it. The
// version is stored times 10000, so 300000 stands for 30.
constexpr const char* kKopf = "[IniVersion]\r\nVersion=300000\r\n";

// Output 0's levels of one channel: minimum, maximum, middle position, middle value.
using Stufen = std::array<int, 4>;
// The three helpers read the globals at the moment of the call and keep the order of Stufen, so
// one comparison covers all four levels of a channel.
Stufen Rot0() { return {R_Min_Farbkorrektur(0), R_Max_Farbkorrektur(0), R_Mid_Position(0), R_mid_Farbkorrektur(0)}; }
Stufen Gruen0() { return {G_Min_Farbkorrektur(0), G_Max_Farbkorrektur(0), G_Mid_Position(0), G_mid_Farbkorrektur(0)}; }
Stufen Blau0() { return {B_Min_Farbkorrektur(0), B_Max_Farbkorrektur(0), B_Mid_Position(0), B_mid_Farbkorrektur(0)}; }

// Rows of one test share this fixture's globals. Nothing is reset between two calls of Laden, so a
// row also shows what a load does with the values the row before it left.
class OtherOptionsSettings : public SettingsPassTest {
protected:
    void SetUp() override {
        SettingsPassTest::SetUp();
        // The reset has to come before the 77s, since in the other order it could wipe them.
        ResetProjectorSettings();
        // Levels that no file gives, so that every row shows what its load wrote.
        for (ProAusgabeByte* t : {&R_Min_Farbkorrektur, &G_Min_Farbkorrektur, &B_Min_Farbkorrektur, &R_Max_Farbkorrektur,
                                  &G_Max_Farbkorrektur, &B_Max_Farbkorrektur, &R_Mid_Position, &G_Mid_Position,
                                  &B_Mid_Position, &R_mid_Farbkorrektur, &G_mid_Farbkorrektur, &B_mid_Farbkorrektur})
            (*t)(0) = 77;
        // It exists, so that a missing key's default could not pass for a kept slot.
        UserDataPfad = Root() + "/userdata/";
        std::filesystem::create_directories(UserDataPfad);
        // All eleven slots start with the same folder. The start-folder row gives slot 4 a
        // different one, so a slot that is kept can be told from a slot that is refilled.
        for (long i = 0; i <= 10; ++i) StartPfad(i) = UserDataPfad;
    }

    void Laden(const std::string& Inhalt) {
        Datei(kKopf + Inhalt);
        frmHaupt.IniLaden();
    }
};

// Levels are stored times 10000, so 2000000 is 200. A missing middle value is the mean of minimum
// and maximum, with halves rounded to even: (50+200)/2 is 125, 253/2 = 126.5 gives 126 and 255/2 =
// 127.5 gives 128. A missing middle position is 128 whatever the other levels are.
TEST_F(OtherOptionsSettings, ColourCorrectionLevelsAndTheirDefaults) {
    const struct {
        const char* name;
        std::string inhalt;
        Stufen rot, gruen, blau;
    } faelle[] = {
        {"only red max 200 and min 50", "[Farbkorrektur]\r\nR_Max_Farbkorrektur(0)=2000000\r\nR_Min_Farbkorrektur(0)=500000\r\n",
         {50, 200, 128, 125}, {0, 255, 128, 128}, {0, 255, 128, 128}},
        {"253 and 0: the mean 126.5 goes to even", "[Farbkorrektur]\r\nG_Max_Farbkorrektur(0)=2530000\r\n",
         {0, 255, 128, 128}, {0, 253, 128, 126}, {0, 255, 128, 128}},
        {"stored middles and positions", "[Farbkorrektur]\r\nB_Mid_Position(0)=900000\r\nB_mid_Farbkorrektur(0)=400000\r\n",
         {0, 255, 128, 128}, {0, 255, 128, 128}, {0, 255, 90, 40}},
        {"middle positions 0 and 255 kept one step inside",
         "[Farbkorrektur]\r\nR_Mid_Position(0)=0\r\nG_Mid_Position(0)=2550000\r\nB_Mid_Position(0)=10000\r\n",
         {0, 255, 1, 128}, {0, 255, 254, 128}, {0, 255, 1, 128}},
    };
    // The order of the rows matters for the defaults: the first leaves red at 50 to 200, and the
    // second expects 0 to 255 again without naming red.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Laden(f.inhalt);
        EXPECT_TRUE(NeueMeldungen().empty());
        EXPECT_EQ(Rot0(), f.rot);
        EXPECT_EQ(Gruen0(), f.gruen);
        EXPECT_EQ(Blau0(), f.blau);
    }
}

// A middle at input 0 or 255 would leave one side of the curve without width. The load moves it to
// 1 or 254, and the curves computed from it are checked here.
TEST_F(OtherOptionsSettings, AMiddlePositionStoredAtAnEndStillGivesThreeWholeCurves) {
    Laden("[Farbkorrektur]\r\nR_Mid_Position(0)=0\r\nR_mid_Farbkorrektur(0)=1000000\r\n"
          "G_Mid_Position(0)=2550000\r\nG_mid_Farbkorrektur(0)=2000000\r\n");
    // The curves are reset after the load and before FarbenKorrigieren, so that the values read
    // below come from that one calculation.
    ResetColourCurves();
    FarbkorrekturBesetzt = false;
    formOptionen.FarbenKorrigieren(0);
    // Every curve reaches its upper level at full input and its middle at the kept position.
    EXPECT_EQ(KennlinieR(0, 255), 255);
    // Red's stored position 0 became 1, and its middle value 1000000 is 100.
    EXPECT_EQ(KennlinieR(0, 1), 100);
    EXPECT_EQ(KennlinieG(0, 254), 200);
    EXPECT_EQ(KennlinieG(0, 255), 255);
    // Blue has no key in this file, so its curve is built from the defaults alone.
    EXPECT_EQ(KennlinieB(0, 255), 255);
}

TEST_F(OtherOptionsSettings, SingleValuesOnLoad) {
    const std::string ordner = Root() + "/shows";
    std::filesystem::create_directories(ordner);
    // Each row runs vorher, then the load, then pruefen. An empty vorher means that the row needs
    // no preparation.
    struct Fall {
        const char* name;
        std::string inhalt;
        std::function<void()> vorher;
        std::function<void()> pruefen;
    };
    // The lone closing bracket in StartPfad1) belongs to the key name. Option values are stored as
    // -10000 for chosen and 0 for not chosen.
    const std::vector<Fall> faelle = {
        {"palette view chosen",
         "[Optionen_SonstigeSettings]\r\nformOptionen.optFarbwahlArt(0).Value=-10000\r\nformOptionen.optFarbwahlArt(1).Value=0\r\n",
         nullptr,
         [] {
             EXPECT_TRUE(frmHaupt.frmColor.Visible());
             EXPECT_FALSE(frmHaupt.frmFarbkreisColor.Visible());
             for (int i = 0; i <= 2; ++i) EXPECT_TRUE(frmHaupt.OptFarbAchse(i).Visible()) << i;
         }},
        {"picker chosen",
         "[Optionen_SonstigeSettings]\r\nformOptionen.optFarbwahlArt(0).Value=0\r\nformOptionen.optFarbwahlArt(1).Value=-10000\r\n",
         nullptr,
         [] {
             // The row before left the opposite view on screen, so this load has to hide what that
             // one showed.
             EXPECT_FALSE(frmHaupt.frmColor.Visible());
             EXPECT_TRUE(frmHaupt.frmFarbkreisColor.Visible());
             for (int i = 0; i <= 2; ++i) EXPECT_FALSE(frmHaupt.OptFarbAchse(i).Visible()) << i;
         }},
        {"start folders: an existing one taken, a deleted one leaves the slot",
         "[StandardPfade]\r\nStartPfad1)=" + ordner + "\r\nStartPfad3)=" + Root() + "/weg\r\n",
         [ordner] { StartPfad(4) = ordner; },
         [this, ordner] {
             // The file has no key for slot 4, and vorher gave it a folder other than
             // UserDataPfad, so a default written by the load would show.
             EXPECT_EQ(StartPfad(4), ordner) << "a missing key keeps the slot's earlier folder";
             EXPECT_EQ(StartPfad(1), ordner);
             EXPECT_EQ(formOptionen.lblStartPfad(1).Caption(), ordner);
             // The folder /weg is never created, so the slot stays at the value from SetUp, and
             // the label follows the slot rather than the file.
             EXPECT_EQ(StartPfad(3), UserDataPfad);
             EXPECT_EQ(formOptionen.lblStartPfad(3).Caption(), UserDataPfad);
         }},
        {"coloured buttons 5 read as on", "[Skinn]\r\nSkinn.CmdBuntAn=5\r\n", [] { SkinnFarben.SkinnCmdBuntAn = 0; },
         [] { EXPECT_EQ(SkinnFarben.SkinnCmdBuntAn, -1); }},
        {"no colour power key keeps 765", "[OptionenFarbkorrektur]\r\nMaximalCYMPower (1)=5000000\r\n",
         [] { MaximalCYMPower(0) = 765; },
         [] {
             // Only index 1 is in the file, stored times 10000; index 0 keeps what vorher set.
             EXPECT_EQ(MaximalCYMPower(0), 765);
             EXPECT_EQ(MaximalCYMPower(1), 500);
         }},
        {"the settings routine's no-value answer becomes empty", "[Sonstiges]\r\nPlayListPfadPrefix=<no value>\r\n",
         [] { PlayListPfadPrefix = "X:\\"; }, [] { EXPECT_EQ(PlayListPfadPrefix, ""); }},
        {"a prefix kept as stored", "[Sonstiges]\r\nPlayListPfadPrefix=D:\\Shows\\\r\n", nullptr,
         [] { EXPECT_EQ(PlayListPfadPrefix, "D:\\Shows\\"); }},
        {"language", "[Optionen_SonstigeSettings]\r\nformOptionen.OptLanguage(1).Value=0\r\nformOptionen.OptLanguage(7).Value=-10000\r\n",
         nullptr,
         [] {
             EXPECT_TRUE(formOptionen.OptLanguage(7).Value());
             EXPECT_FALSE(formOptionen.OptLanguage(1).Value());
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Calling an empty std::function throws std::bad_function_call, hence the test before the
        // call.
        if (f.vorher) f.vorher();
        Laden(f.inhalt);
        EXPECT_TRUE(NeueMeldungen().empty());
        f.pruefen();
    }
}

TEST_F(OtherOptionsSettings, ColouredButtonsAreSavedAsOne) {
    Laden("[Skinn]\r\nSkinn.CmdBuntAn=5\r\n");
    // With the old file gone, the 1 read below can only come from the save and not from the loaded
    // 5.
    std::filesystem::remove(IniDatei);
    // The cache is cleared after the removal, so that no content of the removed file is served or
    // written back.
    win::ClearProfileCache();
    frmHaupt.INI_Speichern();
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Skinn", "Skinn.CmdBuntAn", "", IniDatei), "1");
}

TEST_F(OtherOptionsSettings, AColourLevelBeyondAByteGoesToTheLoadsErrorPath) {
    // The answers are registered before the load because the dialogs come up while it runs.
    rt::Dialogs::respond(rt::vbOK, "T779");
    rt::Dialogs::respond(rt::vbNo, "T576");
    Laden("[Farbkorrektur]\r\nR_Max_Farbkorrektur(0)=2560000\r\n");
    const std::vector<std::string> meldungen = NeueMeldungen();
    // This one is an ASSERT because the next line indexes the list.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_NE(meldungen[0].find("R_Max_Farbkorrektur(0)"), std::string::npos) << meldungen[0];
    // 2560000 is 256, one more than a byte holds; 77 is the mark from SetUp.
    EXPECT_EQ(R_Max_Farbkorrektur(0), 77) << "the level keeps its value";
}

} // namespace
