// Filling the effects window from a figure: what it shows, that no figure changes (but a
// perspective below its threshold), the busy flag, and the 2 s hold of the live display.
#include "PlaybackTestSupport.h"

#include "editor/effects/frmEffekts.h"
#include "platform/forms/Dialogs.h"

namespace {

constexpr uint8_t kSpur = 5;

class EffectsWindowSync : public playbacktest::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        Figur(1, 3);
        Figur(2, 3);
        EditorSpur = kSpur;
        Tracks(kSpur).Figur = 1;
        Tracks(0).Figur = 2;
        frmEffekts.Load();
        frmHaupt.Besetzt = true;
        for (auto* regler : {&frmEffekts.scrEffektWert, &frmEffekts.scrStartEffektWert})
            for (int k = 0; k <= 16; ++k) {
                const bool umgekehrt = k == 0 || (k >= 2 && k <= 6);
                (*regler)(k).SetMin(umgekehrt ? 127 : k == 13 ? 0 : -180);
                (*regler)(k).SetMax(umgekehrt ? 0 : k == 13 ? 127 : 180);
            }
        frmHaupt.Besetzt = false;
    }
    static double& P(int16_t f, int i) { return Figures(f).Params(i); }
    static std::vector<double> Parameter(int16_t f) {
        std::vector<double> v;
        for (int i = 0; i <= 400; ++i) v.push_back(P(f, i));
        return v;
    }
};

TEST_F(EffectsWindowSync, FromAnotherFigureChangesNoParameterOfEitherFigureButALowPerspective) {
    // Track 0's figure differs from the edited one in every switch a refresh passes through.
    for (auto [i, v] : std::initializer_list<std::pair<int, double>>{
             {397, 1}, {398, 1}, {167, 3}, {164, 1}, {168, 5}, {185, 1}, {180, 4}, {120 + 3, 1}, {20 + 3, 1},
             {40 + 1, 1}, {280 + 2, 1}, {60 + 1, 90}, {140 + 1, -30}, {240 + 1, 270}, {395, 1}, {396, 2}, {190, 1000}})
        P(2, i) = v;
    P(1, 190) = 1020;
    const std::vector<double> editiert = Parameter(1);
    std::vector<double> spur0 = Parameter(2);

    frmHaupt.Effektsfenster_Aktualisieren(0, 2);

    EXPECT_EQ(Parameter(1), editiert);
    spur0[190] = 654000;  // 1000 / 20 = 50 is "not set": the far default replaces it
    EXPECT_EQ(Parameter(2), spur0);
    EXPECT_EQ(frmEffekts.scrPerspektive.Value(), 32700);
    EXPECT_EQ(frmEffekts.txtPerspektive.Text(), "32700");
    EXPECT_FALSE(frmHaupt.Besetzt);
    // The window shows figure 2.
    EXPECT_EQ(frmEffekts.checkSoftColor.Value(), 1);
    EXPECT_TRUE(frmEffekts.optDunkleHaelfte(3).Value());
    EXPECT_EQ(frmEffekts.scrStartEffektWert(1).Value(), 90);
    EXPECT_EQ(frmEffekts.scrEffektWert(1).Value(), -30);
    EXPECT_EQ(frmEffekts.txtEffektGrenzeMax(1).Text(), "270");
    EXPECT_EQ(frmEffekts.checkFlipFlop(2).Value(), 1);
    EXPECT_EQ(frmEffekts.txtBildKopien(180).Text(), "4");
    EXPECT_EQ(frmHaupt.CheckFrameRepeat.Value(), 0);
    EXPECT_TRUE(frmHaupt.optFrameLauf(2).Value());
    // AutoStart with absolute mode: the start slider is off, the direction box follows AutoStart.
    EXPECT_FALSE(frmEffekts.scrStartEffektWert(3).Enabled());
    EXPECT_TRUE(frmEffekts.checkVorzeichenPos(3).Enabled());
    EXPECT_TRUE(frmEffekts.checkVorzeichenPos(1).Value());

    // The edited figure's own perspective of 1020 stays and shows as 51.
    rt::Err().Clear();
    frmHaupt.Effektsfenster_Aktualisieren(kSpur, 1);
    EXPECT_EQ(rt::Err().Number(), 0) << rt::Err().Description();  // it ran to its end
    EXPECT_EQ(P(1, 190), 1020);
    EXPECT_EQ(frmEffekts.scrPerspektive.Value(), 51);
    EXPECT_EQ(frmEffekts.txtPerspektive.Text(), "51");
    EXPECT_TRUE(frmEffekts.optDunkleHaelfte(0).Value());
}

TEST_F(EffectsWindowSync, ShowsLimitsAndValuesOnTheirDisplayScales) {
    P(2, 240 + 0) = 127;   // size limit: percent
    P(2, 260 + 0) = 0;
    P(2, 240 + 1) = 360;   // rotation: degrees
    P(2, 260 + 2) = -1;    // squeeze: × 100
    P(2, 260 + 4) = -1;    // intensity: (v + 1) × 50
    P(2, 240 + 4) = 1;
    P(2, 2) = 0.8;         // squeeze factor 1 - 1.6 / 127: 98.7 %
    P(2, 0) = 127;
    P(2, 13) = 127;
    P(2, 5) = 63.5;        // intensity: / 1.27
    P(2, 7) = 0;           // the centres and shifts show the edited track's figure
    P(1, 7) = 127;
    P(1, 12) = -127;
    P(2, 168) = 5;
    frmHaupt.Effektsfenster_Aktualisieren(0, 2);

    EXPECT_EQ(frmEffekts.txtEffektGrenzeMax(0).Text(), "100");
    EXPECT_EQ(frmEffekts.txtEffektGrenzeMin(0).Text(), "0");
    EXPECT_EQ(frmEffekts.txtEffektGrenzeMax(1).Text(), "360");
    EXPECT_EQ(frmEffekts.txtEffektGrenzeMin(2).Text(), "-100");
    EXPECT_EQ(frmEffekts.txtEffektGrenzeMin(4).Text(), "0");
    EXPECT_EQ(frmEffekts.txtEffektGrenzeMax(4).Text(), "100");
    EXPECT_EQ(frmEffekts.txtValue(2).Text(), "99");
    EXPECT_EQ(frmEffekts.txtValue(0).Text(), "100");
    EXPECT_EQ(frmEffekts.txtValue(13).Text(), "0");
    EXPECT_EQ(frmEffekts.txtValue(5).Text(), "50");
    EXPECT_EQ(frmEffekts.txtValue(7).Text(), "90");
    EXPECT_EQ(frmEffekts.txtValue(12).Text(), "-90");
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(frmEffekts.StrahlSchalter(i).Value(), i == 0 || i == 2 ? 1 : 0) << i;
}

TEST_F(EffectsWindowSync, NoFigureChangesNothingAndDoesNotWaitForTheBusyFlag) {
    frmEffekts.txtValue(3).SetText("stays");
    frmHaupt.Besetzt = true;
    frmHaupt.Effektsfenster_Aktualisieren(0, -1);
    EXPECT_TRUE(frmHaupt.Besetzt);
    EXPECT_EQ(frmEffekts.txtValue(3).Text(), "stays");
    frmHaupt.Besetzt = false;
}

TEST_F(EffectsWindowSync, ReleasesTheBusyFlagOnEveryWayOut) {
    // A holder below that does not let go while we wait: the wait ends after its bound and
    // the refresh runs; the flag stays with that holder until it ends.
    frmHaupt.Besetzt = true;
    P(2, 180) = 2;
    frmHaupt.Effektsfenster_Aktualisieren(0, 2);
    EXPECT_TRUE(frmHaupt.Besetzt);
    EXPECT_EQ(frmEffekts.txtBildKopien(180).Text(), "2");
    frmHaupt.Besetzt = false;  // the holder below ends

    // A figure number beyond the library (error 9) ends silently.
    frmHaupt.Effektsfenster_Aktualisieren(0, 99);
    EXPECT_FALSE(frmHaupt.Besetzt);

    // A start value outside its slider's range (380) ends at that control: the later ones
    // keep their values.
    P(2, 60 + 4) = 500;
    P(2, 140 + 0) = 10;
    frmEffekts.scrEffektWert(0).SetValue(127);
    frmHaupt.Effektsfenster_Aktualisieren(0, 2);
    EXPECT_FALSE(frmHaupt.Besetzt);
    EXPECT_EQ(frmEffekts.scrEffektWert(0).Value(), 127);
}

// A message box of the refresh runs its own event loop: a timer it delivers may put a figure
// on a track, whose loader takes the busy flag and gives it up again. The refresh still holds
// the flag after that, so the controls it sets next write nothing into the edited figure.
TEST_F(EffectsWindowSync, ALoaderRunDuringTheRefreshLeavesTheFlagHeldSoNothingWritesBack) {
    struct Kasten : rt::MessageBoxOnlyProvider {
        int MsgBox(const rt::MsgBoxRequest& r) override {
            texte.push_back(r.prompt);
            frmHaupt.ModusSetzen(kSpur, 1);
            besetztDanach = frmHaupt.Besetzt;
            return rt::vbOK;
        }
        std::vector<std::string> texte;
        bool besetztDanach = false;
    } kasten;
    // Figure 2 differs from the edited figure 1 in every slider and box the refresh sets after
    // its failing first statement (an absolute mode beyond 16 bits: overflow, OK goes on).
    P(2, 20 + 0) = 1e6;
    for (int k = 1; k <= 16; ++k) {
        P(2, 120 + k) = 1;
        P(2, 60 + k) = k == 13 ? 7 : 90;
        P(2, 140 + k) = k == 13 ? 9 : 100;
        P(2, 240 + k) = 0.5;
        P(2, 280 + k) = 1;
        P(2, 40 + k) = 1;
    }
    P(2, 164) = 1;
    P(2, 168) = 255;
    P(2, 190) = 20 * 400;
    const std::vector<double> editiert = Parameter(1);

    rt::DialogProvider* vorher = rt::Dialogs::Provider();
    rt::Dialogs::SetProvider(&kasten);
    frmHaupt.Effektsfenster_Aktualisieren(0, 2);
    rt::Dialogs::SetProvider(vorher);

    ASSERT_EQ(kasten.texte.size(), 1u);
    EXPECT_NE(kasten.texte[0].find("Sub Effektsfenster_Aktualisieren"), std::string::npos) << kasten.texte[0];
    EXPECT_TRUE(kasten.besetztDanach);
    EXPECT_FALSE(frmHaupt.Besetzt);
    // The window went on to show figure 2 …
    EXPECT_EQ(frmEffekts.scrEffektWert(1).Value(), 100);
    EXPECT_EQ(frmEffekts.scrPerspektive.Value(), 400);
    // … and the edited figure kept every parameter.
    EXPECT_EQ(Parameter(1), editiert);
}

TEST_F(EffectsWindowSync, LiveDisplayLeavesTheValueBoxesAloneForTwoSecondsAfterARefresh) {
    TrackEffects(0, 1) = 12.5;
    frmHaupt.Effektsfenster_Aktualisieren(0, 2);
    EXPECT_EQ(frmEffekts.txtValue(1).Text(), "0");
    harness.RunFor(1990);
    frmHaupt.VerzerrungsValuesBerechnen(0);
    EXPECT_EQ(frmEffekts.txtValue(1).Text(), "0");
    harness.RunFor(20);
    frmHaupt.VerzerrungsValuesBerechnen(0);
    EXPECT_EQ(frmEffekts.txtValue(1).Text(), "12.50");
}

} // namespace
