// The colour-correction wizard on output C (the virtual device), its message boxes answered by
// the responder: the measured levels written per used colour, unused colours passed without a
// message, Cancel and the missing device, and the laser start only from output off.
#include "editor/options/tests/ProjectorPageTest.h"

#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/options/frmFarbkorektur.h"
#include "platform/forms/Constants.h"

#include <array>

#define USER_DOES(action, ...) EXPECT_TRUE(rt::input::action(__VA_ARGS__)) << #action

namespace {

constexpr long kC = 2;  // output C, on the virtual device

std::string Wiz(int n) { return MessageTable(Sprache, n); }

// Output C's levels of channel c: minimum, maximum, middle position, middle value.
std::array<int, 4> Stufen(int c) {
    ProAusgabeByte* const mn[] = {&R_Min_Farbkorrektur, &G_Min_Farbkorrektur, &B_Min_Farbkorrektur};
    ProAusgabeByte* const mx[] = {&R_Max_Farbkorrektur, &G_Max_Farbkorrektur, &B_Max_Farbkorrektur};
    ProAusgabeByte* const pos[] = {&R_Mid_Position, &G_Mid_Position, &B_Mid_Position};
    ProAusgabeByte* const mid[] = {&R_mid_Farbkorrektur, &G_mid_Farbkorrektur, &B_mid_Farbkorrektur};
    return {(*mn[c])(kC), (*mx[c])(kC), (*pos[c])(kC), (*mid[c])(kC)};
}

class ColourWizard : public optionentest::ProjectorPage {
protected:
    void SetUp() override {
        ProjectorPage::SetUp();
        frmHaupt.cmdPlay.SetCaption(Wiz(61));
        frmDMX.cmdPlay.SetCaption(Wiz(443));
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
        frmHaupt.tmrLaserausgabeStart.SetInterval(0);
        for (long t = 0; t <= 47; ++t) Tracks(t).Figur = 3;
        R_Min_Farbkorrektur(kC) = 20;
        G_Min_Farbkorrektur(kC) = 21;
        B_Min_Farbkorrektur(kC) = 22;
        R_Max_Farbkorrektur(kC) = 240;
        G_Max_Farbkorrektur(kC) = 241;
        B_Max_Farbkorrektur(kC) = 242;
    }
    void TearDown() override {
        frmFarbkorektur.Unload();
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
        ProjectorPage::TearDown();
    }
    // The wizard button; its first box answered with `Antwort` (Cancel: the closing box OK).
    void Starten(int Antwort) {
        Choose(static_cast<int>(kC), 8);
        rt::Dialogs::respond(Antwort, std::to_string(kC) + Wiz(253));
        if (Antwort == rt::vbCancel) rt::Dialogs::respond(rt::vbOK, Wiz(254));
        USER_DOES(Click, formOptionen.cmdFarbkoretkur);
    }
    // "Weiter" with the next box (253 of the next step, or 254 at the end) answered OK.
    void Weiter(const std::string& Box) {
        rt::Dialogs::respond(rt::vbOK, Box);
        USER_DOES(Click, frmFarbkorektur.cmdOk);
    }
};

TEST_F(ColourWizard, EachUsedColourIsMeasuredAndUnusedOnesPassWithoutAMessage) {
    const std::string frage = std::to_string(kC) + Wiz(253);
    const struct {
        const char* name;
        int ungenutzt;  // the colour box the user unticks
        // the sliders the user sets in the maximum step, then in each minimum step shown
        std::array<int, 3> maxima;
        std::array<int, 3> minima;
        std::array<int, 4> rot, gruen, blau;
        int letzterSchritt;
    } faelle[] = {
        // Red max 200 and min 31: middle 115.5 goes to the even 116.
        {"red and blue: the green step passes", 1, {200, 180, 250}, {31, 0, 10},
         {31, 200, 128, 116}, {0, 0, 128, 0}, {10, 250, 128, 130}, 5},
        {"red and green: written after the green minimum", 2, {200, 180, 250}, {31, 40, 0},
         {31, 200, 128, 116}, {40, 180, 128, 110}, {0, 0, 128, 0}, 4},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        R_Max_Farbkorrektur(kC) = 240;
        frmFarbkorektur.checkVerwendeFarbe(f.ungenutzt).SetValue(rt::vbUnchecked);
        Starten(rt::vbOK);
        ASSERT_TRUE(frmFarbkorektur.Visible());
        EXPECT_EQ(frmFarbkorektur.FarbkorrekturSchritt, 2);
        EXPECT_TRUE(frmFarbkorektur.cmdOk.Enabled());
        EXPECT_EQ(frmFarbkorektur.scrFarbe(0).Value(), 240) << "the maximum step starts at the stored upper level";
        EXPECT_EQ(Tracks(0).Figur, -1) << "every track is emptied";
        EXPECT_EQ(Tracks(47).Figur, -1);
        for (int c = 0; c <= 2; ++c)
            if (c != f.ungenutzt) frmFarbkorektur.scrFarbe(c).SetValue(f.maxima[c]);
        // While a step shows, the test figure is on in the sliders' colour.
        EXPECT_TRUE(FarbkorrekturTestAktiv);
        EXPECT_EQ(FarbkorrekturTestFarbe.R, f.maxima[0]);

        for (int c = 0; c <= 2; ++c) {
            if (c == f.ungenutzt) continue;
            Weiter(frage);
            EXPECT_TRUE(frmFarbkorektur.scrFarbe(c).Enabled());
            for (int k = 0; k <= 2; ++k)
                if (k != c) {
                    EXPECT_FALSE(frmFarbkorektur.scrFarbe(k).Enabled()) << k;
                }
            frmFarbkorektur.scrFarbe(c).SetValue(f.minima[c]);
            // The last used colour ends the wizard when its minimum is confirmed.
            const bool letzte = c == 2 || (c == 1 && f.ungenutzt == 2);
            if (letzte) break;
        }
        Weiter(Wiz(254));
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_FALSE(frmFarbkorektur.Visible());
        EXPECT_FALSE(FarbkorrekturTestAktiv);
        EXPECT_FALSE(FarbkorrekturBesetzt);
        EXPECT_EQ(frmFarbkorektur.FarbkorrekturSchritt, f.letzterSchritt);
        EXPECT_EQ(Stufen(0), f.rot);
        EXPECT_EQ(Stufen(1), f.gruen);
        EXPECT_EQ(Stufen(2), f.blau);
        // The page shows the result and the output is recomputed from it.
        EXPECT_EQ(formOptionen.scrMin(0).Value(), 31);
        EXPECT_EQ(formOptionen.scryWertStuetzpunkt(0).Value(), 116);
        EXPECT_EQ(formOptionen.scrMax(0).Value(), 200);
        EXPECT_DOUBLE_EQ(Steigung(kC, 0), (200.0 - 31) / 255);
        EXPECT_EQ(Steigung(kC, f.ungenutzt), 0) << "an unused colour counts as absent";
        frmFarbkorektur.checkVerwendeFarbe(f.ungenutzt).SetValue(rt::vbChecked);
    }
}

TEST_F(ColourWizard, CancelAtTheFirstBoxChangesNoLevelButRecomputesAndStops) {
    Steigung(kC, 0) = 7;
    Starten(rt::vbCancel);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    std::vector<std::string> boxen = optionentest::MessageBoxes();
    EXPECT_EQ(std::count(boxen.begin(), boxen.end(), Wiz(254)), 1);
    EXPECT_EQ(Stufen(0), (std::array<int, 4>{20, 240, 128, 128}));
    EXPECT_EQ(Stufen(2), (std::array<int, 4>{22, 242, 128, 128}));
    EXPECT_DOUBLE_EQ(Steigung(kC, 0), (240.0 - 20) / 255) << "recomputed from the kept levels";
    EXPECT_FALSE(frmFarbkorektur.Visible());
    EXPECT_FALSE(frmHaupt.tmrLaserausgabeStart.Enabled()) << "Cancel starts no laser";
    EXPECT_FALSE(FarbkorrekturTestAktiv);
}

TEST_F(ColourWizard, WithoutADeviceOrOutputItSaysSoAndClosesTouchingNothing) {
    const struct {
        const char* name;
        int ausgabe;  // -1: no output chosen
    } faelle[] = {{"output without a device", 5}, {"no output chosen", -1}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Choose(5, 8);
        if (f.ausgabe < 0) ChooseNone();
        const std::string vorher = optionentest::SettingsSnapshot();
        rt::Dialogs::respond(rt::vbOK, std::to_string(f.ausgabe) + Wiz(252));
        USER_DOES(Click, formOptionen.cmdFarbkoretkur);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_FALSE(frmFarbkorektur.Visible());
        EXPECT_EQ(Tracks(0).Figur, 3) << "no track is emptied";
        // The wizard's TTL box with no output chosen changes no table either.
        frmFarbkorektur.Show();
        frmFarbkorektur.checkTTL(0).SetValue(rt::vbChecked);
        frmFarbkorektur.checkTTL(0).SetValue(rt::vbUnchecked);
        if (f.ausgabe < 0) {
            EXPECT_EQ(optionentest::SettingsSnapshot(), vorher);
        } else {
            EXPECT_EQ(TTL_Gesetzt(5, 0), 0);
        }
        frmFarbkorektur.Unload();
    }
}

TEST_F(ColourWizard, TheLaserStartsOnlyFromOutputOff) {
    const struct {
        const char* name;
        int laser;  // caption text of the main window's play button
        bool gestartet;
    } faelle[] = {{"output off", 61, true}, {"output running", 62, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        frmHaupt.cmdPlay.SetCaption(Wiz(f.laser));
        frmDMX.cmdPlay.SetCaption(Wiz(443));
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
        frmHaupt.tmrLaserausgabeStart.SetInterval(0);
        Starten(rt::vbOK);
        EXPECT_EQ(frmHaupt.tmrLaserausgabeStart.Enabled(), f.gestartet);
        EXPECT_EQ(frmHaupt.tmrLaserausgabeStart.Interval(), f.gestartet ? 1000 : 0);
        EXPECT_EQ(frmDMX.cmdPlay.Caption(), Wiz(f.gestartet ? 444 : 443));
        // The TTL box of the wizard sets output C's flag at once.
        frmFarbkorektur.checkTTL(1).SetValue(rt::vbChecked);
        EXPECT_EQ(TTL_Gesetzt(kC, 1), 1);
        frmFarbkorektur.checkTTL(1).SetValue(rt::vbUnchecked);
        EXPECT_EQ(TTL_Gesetzt(kC, 1), 0);
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
        frmFarbkorektur.Unload();
    }
}

TEST_F(ColourWizard, TheCaptionsFollowTheLanguage) {
    frmFarbkorektur.Show();
    frmFarbkorektur.Beschrifte();
    EXPECT_EQ(frmFarbkorektur.cmdOk.Caption(), Wiz(297));
    EXPECT_EQ(frmFarbkorektur.optScanning(1).Caption(), Wiz(886));
    EXPECT_EQ(frmFarbkorektur.Caption(), Wiz(887));
    for (int n : {252, 253, 254, 259, 260, 261, 262, 297, 301, 881, 882, 883, 884, 885, 886, 887}) {
        EXPECT_FALSE(Wiz(n).empty()) << n;
        EXPECT_NE(Wiz(n).substr(0, 1), "#") << n << " is in the language table";
    }
}

} // namespace
