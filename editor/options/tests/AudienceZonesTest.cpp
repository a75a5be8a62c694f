// The audience zones of the shown output: spanned with the mouse on their pictures, moved with
// the edge bars, clamped to the zone range; the soft border's label; the zone test.
#include "editor/options/tests/ProjectorPageTest.h"
#include "platform/forms/Constants.h"
#include "platform/vb/Numbers.h"

#define USER_DOES(action, ...) EXPECT_TRUE(rt::input::action(__VA_ARGS__)) << #action

namespace {

using optionentest::MessageBoxes;

class AudienceZones : public optionentest::ProjectorPage {
protected:
    // Corner 0 and corner 1 of a zone of output n as "(x0, y0) (x1, y1)".
    static std::string Ecken(const AudienceZoneTabelle& zone, long n) {
        return "(" + vb::CStr(zone(n, 0, 0)) + ", " + vb::CStr(zone(n, 0, 1)) + ") (" + vb::CStr(zone(n, 1, 0)) + ", " +
               vb::CStr(zone(n, 1, 1)) + ")";
    }
    // A zone's edge bars as its X1 X2 Y1 Y2: horizontal 2z, 2z + 1, vertical 2z + 1, 2z.
    static std::string Balken(int z) {
        FormOptionen& f = formOptionen;
        std::string s;
        for (int v : {f.scrZohneHorizontal(2 * z).Value(), f.scrZohneHorizontal(2 * z + 1).Value(),
                      f.scrZohneVertikal(2 * z + 1).Value(), f.scrZohneVertikal(2 * z).Value()})
            s += std::to_string(v) + " ";
        return s;
    }
    static std::string Balken() { return Balken(0) + Balken(1); }
    static std::string Werte() {
        std::string s;
        for (int i = 0; i <= 7; ++i) s += formOptionen.lblWerte(i).Caption() + " ";
        return s;
    }
};

constexpr long kE = 4;  // output E

TEST_F(AudienceZones, ADragSpansTheZoneWithCornerZeroAtTheSmallerValuesAndClampsPastThePicture) {
    struct Punkt {
        float x, y;
    };
    const struct {
        const char* name;
        int zone;
        Punkt press;
        std::vector<Punkt> moves;
        Punkt release;
        const char* ecken;
        const char* balken;  // zone's bars X1 X2 Y1 Y2
    } faelle[] = {
        {"up-left to down-right", 0, {-10000, 20000}, {{0, 0}}, {5000, -3000}, "(-10000, -3000) (5000, 20000)",
         "-10000 5000 -3000 20000 "},
        {"a click gives a zone without area", 1, {1234.5f, -77}, {}, {1234.5f, -77}, "(1234.5, -77) (1234.5, -77)",
         "1234 1234 -77 -77 "},
        {"past the right and the bottom edge", 0, {-100, 100}, {{40000, -50000}}, {50000, -90000},
         "(-100, -32768) (32767, 100)", "-100 32767 -32768 100 "},
        {"past the left and the top edge", 1, {100, -100}, {}, {-70000, 33000}, "(-32768, -100) (100, 32767)",
         "-32768 100 -100 32767 "},
    };
    FormOptionen& f = formOptionen;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ResetProjectorSettings();
        Choose(static_cast<int>(kE), 8);
        rt::PictureBox& bild = f.picAudienceZone(fall.zone);
        USER_DOES(MouseDown, bild, rt::vbLeftButton, 0, fall.press.x, fall.press.y);
        for (const Punkt& p : fall.moves) USER_DOES(MouseMove, bild, 0, p.x, p.y);
        USER_DOES(MouseUp, bild, rt::vbLeftButton, 0, fall.release.x, fall.release.y);
        const AudienceZoneTabelle& zone = fall.zone == 0 ? AudienceZone0 : AudienceZone1;
        const AudienceZoneTabelle& andere = fall.zone == 0 ? AudienceZone1 : AudienceZone0;
        EXPECT_EQ(Ecken(zone, kE), fall.ecken);
        EXPECT_EQ(Ecken(andere, kE), "(0, 0) (0, 0)");
        for (long o = 0; o <= 15; ++o) {
            if (o != kE) {
                EXPECT_EQ(Ecken(zone, o), "(0, 0) (0, 0)") << "output " << o;
            }
        }
        EXPECT_EQ(Balken(fall.zone), fall.balken);
        EXPECT_EQ(Balken(1 - fall.zone), "0 0 0 0 ");
        EXPECT_TRUE(MessageBoxes().empty());
    }
}

TEST_F(AudienceZones, TheDraggedZoneShowsAsAGreenBoxWithFlooredLabelsAndAPressOnlyRelabelsItsOwnZone) {
    AudienceZone0(kE, 0, 0) = -20000.7;
    AudienceZone0(kE, 0, 1) = -1000;
    AudienceZone0(kE, 1, 0) = 3000.2;
    AudienceZone0(kE, 1, 1) = 9000;
    Choose(static_cast<int>(kE), 8);
    EXPECT_EQ(Werte(), "-20001 3000 -1000 9000 0 0 0 0 ");
    rt::PictureBox& z0 = formOptionen.picAudienceZone(0);
    EXPECT_EQ(z0.Point(0, 0), 0x00FF00);
    EXPECT_EQ(z0.Point(-25000, 0), 0) << "left of the zone";
    EXPECT_EQ(z0.Point(0, 20000), 0) << "above the zone";

    // A press in zone 1 sets its corner 0 and labels 4 … 7 only; zone 0's picture stays.
    USER_DOES(MouseDown, formOptionen.picAudienceZone(1), rt::vbLeftButton, 0, 8000.5f, -12000.25f);
    EXPECT_EQ(Werte(), "-20001 3000 -1000 9000 8000 0 -12001 0 ");
    EXPECT_EQ(z0.Point(0, 0), 0x00FF00);
    // The move draws both zones from the tables.
    USER_DOES(MouseMove, formOptionen.picAudienceZone(1), 0, 16000, 0);
    EXPECT_EQ(formOptionen.picAudienceZone(1).Point(12000, -6000), 0x00FF00);
    EXPECT_EQ(formOptionen.picAudienceZone(1).Point(20000, -6000), 0);
    EXPECT_EQ(z0.Point(0, 0), 0x00FF00);

    // Other buttons and a refilling page do nothing.
    const std::string vorher = optionentest::SettingsSnapshot();
    USER_DOES(MouseDown, z0, rt::vbRightButton, 0, 100, 100);
    USER_DOES(MouseUp, z0, rt::vbRightButton, 0, 200, 200);
    OptionenRefreshAktiv = true;
    USER_DOES(MouseDown, z0, rt::vbLeftButton, 0, 100, 100);
    USER_DOES(MouseUp, z0, rt::vbLeftButton, 0, 200, 200);
    OptionenRefreshAktiv = false;
    EXPECT_EQ(optionentest::SettingsSnapshot(), vorher);
}

TEST_F(AudienceZones, TheEdgeBarsSwapACrossedPairOnReleaseButNotWhileDragged) {
    AudienceZone0(kE, 0, 0) = -1000;
    AudienceZone0(kE, 1, 0) = 1000;
    AudienceZone1(kE, 0, 1) = -4000;
    AudienceZone1(kE, 1, 1) = 4000;
    Choose(static_cast<int>(kE), 8);
    FormOptionen& f = formOptionen;
    ASSERT_EQ(Balken(), "-1000 1000 0 0 0 0 -4000 4000 ");

    // Dragging zone 0's left edge past its right one: stored as it stands, labels follow.
    USER_DOES(ScrollThumb, f.scrZohneHorizontal(0), 5000);
    EXPECT_EQ(AudienceZone0(kE, 0, 0), 5000);
    EXPECT_EQ(AudienceZone0(kE, 1, 0), 1000);
    EXPECT_EQ(Balken(), "5000 1000 0 0 0 0 -4000 4000 ");
    EXPECT_EQ(f.lblWerte(0).Caption(), "5000");
    // Released: the pair swaps, the bars jump, zone 1 is untouched.
    USER_DOES(ScrollThumbRelease, f.scrZohneHorizontal(0));
    EXPECT_EQ(Ecken(AudienceZone0, kE), "(1000, 0) (5000, 0)");
    EXPECT_EQ(Balken(), "1000 5000 0 0 0 0 -4000 4000 ");
    EXPECT_EQ(Ecken(AudienceZone1, kE), "(0, -4000) (0, 4000)");
    EXPECT_EQ(Werte(), "1000 5000 0 0 0 0 -4000 4000 ");

    // Zone 1's lower edge (bar 3, larger values at the top) dragged above its upper one.
    USER_DOES(ScrollTo, f.scrZohneVertikal(3), 6000);
    EXPECT_EQ(Ecken(AudienceZone1, kE), "(0, 4000) (0, 6000)");
    EXPECT_EQ(Balken(), "1000 5000 0 0 0 0 4000 6000 ");
    EXPECT_EQ(Ecken(AudienceZone0, kE), "(1000, 0) (5000, 0)");
}

TEST_F(AudienceZones, AnotherOutputsZonesSetTheBarsWithoutStoringAnything) {
    Choose(0, 8);
    AudienceZone0(1, 0, 0) = -30000;
    AudienceZone0(1, 1, 0) = -20000;
    AudienceZone1(1, 0, 1) = 100;
    AudienceZone1(1, 1, 1) = 32767;
    // Beyond the range (as a settings file may hold it): the check clamps before the bars are set,
    // and that is the only value that changes.
    AudienceZone1(1, 1, 0) = 32767;
    const std::string erwartet = optionentest::SettingsSnapshot();
    AudienceZone1(1, 1, 0) = 50000;
    Choose(1, 8);
    EXPECT_EQ(Balken(), "-30000 -20000 0 0 0 32767 100 32767 ");
    EXPECT_EQ(Werte(), "-30000 -20000 0 0 0 32767 100 32767 ");
    EXPECT_TRUE(optionentest::SettingsSnapshot() == erwartet);
}

TEST_F(AudienceZones, TheSoftBorderLabelRoundsHalvesToEvenAndUsesTheLocaleSeparator) {
    const struct {
        int wert;
        const char *punkt, *komma;
    } faelle[] = {{24, "0.1%", "0,1%"},     {40, "0.1%", "0,1%"},   {56, "0.2%", "0,2%"},
                  {1000, "3.1%", "3,1%"},   {16000, "50%", "50%"},  {8, "0%", "0%"}};
    Choose(static_cast<int>(kE), 8);
    FormOptionen& f = formOptionen;
    for (char trenner : {'.', ','}) {
        vb::SetDecimalSeparator(trenner);
        for (const auto& fall : faelle) {
            SCOPED_TRACE(fall.wert);
            USER_DOES(ScrollTo, f.scrÜbergangsbreite, fall.wert);
            EXPECT_EQ(UebergangsBreite(kE), fall.wert);
            EXPECT_EQ(f.lblSoftBorder.Caption(), trenner == '.' ? fall.punkt : fall.komma);
        }
        USER_DOES(ScrollTo, f.scrÜbergangsbreite, 500);
    }
    vb::SetDecimalSeparator('.');
    // Another output's border shows with its own label.
    UebergangsBreite(2) = 4000;
    Choose(2, 8);
    EXPECT_EQ(f.lblSoftBorder.Caption(), "12.5%");
    EXPECT_EQ(UebergangsBreite(kE), 500);
}

TEST_F(AudienceZones, TwoClicksOnTheZoneTestGiveEveryOutputItsBrightnessBack) {
    for (long o = 0; o <= 15; ++o) {
        AudienceHelligkeit0(o) = 0.01 * static_cast<double>(o) + 0.003;
        AudienceHelligkeit1(o) = 1 - 0.05 * static_cast<double>(o);
        BeamHelligkeit(o) = 0.5;
    }
    Choose(static_cast<int>(kE), 8);
    FormOptionen& f = formOptionen;
    USER_DOES(Click, f.cmdTestAudienceZohnen);
    EXPECT_TRUE(AudienceZoneTestAktiv);
    EXPECT_EQ(f.cmdTestAudienceZohnen.BackColor(), 0x0000FF);
    EXPECT_EQ(f.cmdTestAudienceZohnen.Value(), rt::vbUnchecked);
    for (long o = 0; o <= 15; ++o) {
        EXPECT_EQ(AudienceHelligkeit0(o), 0) << o;
        EXPECT_EQ(AudienceHelligkeit1(o), 0) << o;
        EXPECT_EQ(BeamHelligkeit(o), 0.5) << o;
    }
    // A zone brightness moved during the test gets the saved value back.
    USER_DOES(ScrollTo, f.scrLaserHelligkeit(0), 700);
    EXPECT_EQ(AudienceHelligkeit0(kE), 0.7);
    USER_DOES(Click, f.cmdTestAudienceZohnen);
    EXPECT_FALSE(AudienceZoneTestAktiv);
    EXPECT_EQ(f.cmdTestAudienceZohnen.BackColor(), rt::vbButtonFace);
    for (long o = 0; o <= 15; ++o) {
        EXPECT_EQ(AudienceHelligkeit0(o), 0.01 * static_cast<double>(o) + 0.003) << o;
        EXPECT_EQ(AudienceHelligkeit1(o), 1 - 0.05 * static_cast<double>(o)) << o;
    }
}

} // namespace
