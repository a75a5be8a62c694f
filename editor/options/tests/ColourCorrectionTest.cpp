// The colour correction of one output: slope and offset from the lower and upper levels, the
// output's curves rebuilt from them, and the colour page taking its sliders and TTL boxes over.
#include "editor/options/tests/ProjectorPageTest.h"
#include "platform/forms/Constants.h"
#include "platform/vb/Numbers.h"

#define USER_DOES(action, ...) EXPECT_TRUE(rt::input::action(__VA_ARGS__)) << #action

namespace {

class ColourCorrection : public optionentest::ProjectorPage {};

constexpr long kG = 6;  // output G

TEST_F(ColourCorrection, SlopeAndOffsetFollowTheLevelsAndTheCurveIsRebuilt) {
    const struct {
        const char* name;
        uint8_t min, max;
        bool ttl;
        double slope, offset;
        int level;       // an input level of the red curve …
        uint8_t sends;   // … and what the rebuilt curve sends for it
    } faelle[] = {
        {"full range", 0, 255, false, 1.0, 0, 200, 200},
        {"equal levels: no such colour", 100, 100, false, 0, 100, 200, 0},
        {"TTL", 0, 200, true, 255.0, 0, 1, 255},
        {"TTL without upper level: no such colour", 0, 0, true, 0, 0, 255, 0},
        {"lower and upper level", 30, 200, false, 170.0 / 255, 30, 0, 0},
        {"falling", 200, 50, false, -150.0 / 255, 200, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ResetProjectorSettings();
        ResetColourCurves();
        R_Min_Farbkorrektur(kG) = f.min;
        R_Max_Farbkorrektur(kG) = f.max;
        R_mid_Farbkorrektur(kG) = vb::CByte((f.min + f.max) / 2.0);  // as a settings file without it
        TTL_Gesetzt(kG, 0) = f.ttl ? 1 : 0;
        Steigung(kG, 0) = 7;
        Offset(kG, 0) = 7;
        formOptionen.FarbenKorrigieren(static_cast<int16_t>(kG));
        EXPECT_DOUBLE_EQ(Steigung(kG, 0), f.slope);
        EXPECT_DOUBLE_EQ(Offset(kG, 0), f.offset);
        EXPECT_EQ(KennlinieR(kG, f.level), f.sends);
        // Green and blue keep the full range; nothing else is rebuilt.
        EXPECT_DOUBLE_EQ(Steigung(kG, 1), 1.0);
        EXPECT_EQ(KennlinieG(kG, 200), 200);
        EXPECT_EQ(KennlinieR(kG - 1, 200), 0) << "output F untouched";
        EXPECT_FALSE(FarbkorrekturBesetzt);
    }
}

TEST_F(ColourCorrection, ACallWhileTheLockIsHeldIsDropped) {
    formOptionen.FarbenKorrigieren(static_cast<int16_t>(kG));
    ASSERT_EQ(KennlinieB(kG, 100), 100);
    B_Max_Farbkorrektur(kG) = 0;
    FarbkorrekturBesetzt = true;
    formOptionen.FarbenKorrigieren(static_cast<int16_t>(kG));
    FarbkorrekturBesetzt = false;
    EXPECT_DOUBLE_EQ(Steigung(kG, 2), 1.0);
    EXPECT_EQ(KennlinieB(kG, 100), 100);
    formOptionen.FarbenKorrigieren(static_cast<int16_t>(kG));
    EXPECT_DOUBLE_EQ(Steigung(kG, 2), 0);
    EXPECT_EQ(KennlinieB(kG, 100), 0);
}

TEST_F(ColourCorrection, TheColourPageTakesOverAllItsControlsAndTheCurvesFollow) {
    Choose(static_cast<int>(kG), 8);
    FormOptionen& f = formOptionen;
    const std::string vorher = optionentest::SettingsSnapshot();
    // Set while the lock is held (as a refresh or the reset does): nothing is taken over.
    FarbkorrekturBesetzt = true;
    f.scrMin(0).SetValue(20);
    f.scrMax(1).SetValue(180);
    f.scrxWertStuetzpunkt(2).SetValue(100);
    f.scryWertStuetzpunkt(2).SetValue(90);
    f.checkTTL(2).SetValue(rt::vbChecked);
    FarbkorrekturBesetzt = false;
    EXPECT_EQ(optionentest::SettingsSnapshot(), vorher);

    // A TTL click takes all three boxes and all twelve levels.
    USER_DOES(Click, f.checkTTL(1));
    EXPECT_EQ(TTL_Gesetzt(kG, 0), 0);
    EXPECT_EQ(TTL_Gesetzt(kG, 1), 1);
    EXPECT_EQ(TTL_Gesetzt(kG, 2), 1);
    EXPECT_EQ(R_Min_Farbkorrektur(kG), 20);
    EXPECT_EQ(G_Max_Farbkorrektur(kG), 180);
    EXPECT_EQ(B_Mid_Position(kG), 100);
    EXPECT_EQ(B_mid_Farbkorrektur(kG), 90);
    EXPECT_DOUBLE_EQ(Steigung(kG, 0), 235.0 / 255);
    EXPECT_DOUBLE_EQ(Offset(kG, 0), 20);
    EXPECT_DOUBLE_EQ(Steigung(kG, 1), 255.0);
    EXPECT_EQ(KennlinieG(kG, 1), 255);

    // Moving a slider recomputes at once: no upper level, no blue.
    USER_DOES(ScrollTo, f.scrMax(2), 0);
    EXPECT_EQ(B_Max_Farbkorrektur(kG), 0);
    EXPECT_DOUBLE_EQ(Steigung(kG, 2), 0);
    EXPECT_EQ(KennlinieB(kG, 255), 0);
    EXPECT_EQ(f.picKennlinie(2).Point(255, 0), 0xFF0000) << "the blue curve is drawn at 0 there";
    EXPECT_EQ(f.picKennlinie(2).Point(255, 255), 0);
    EXPECT_FALSE(FarbkorrekturBesetzt);
    EXPECT_TRUE(optionentest::MessageBoxes().empty());
}

TEST_F(ColourCorrection, WithNoOutputChosenThePageTouchesNoTable) {
    Choose(static_cast<int>(kG), 8);
    ChooseNone();
    const std::string vorher = optionentest::SettingsSnapshot();
    FormOptionen& f = formOptionen;
    USER_DOES(Click, f.checkTTL(0));
    USER_DOES(ScrollTo, f.scrMin(1), 50);
    USER_DOES(ScrollTo, f.scrxWertStuetzpunkt(2), 30);
    EXPECT_EQ(optionentest::SettingsSnapshot(), vorher);
    EXPECT_TRUE(optionentest::MessageBoxes().empty());
}

} // namespace
