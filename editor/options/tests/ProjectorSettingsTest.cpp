// The projector settings of one output as the user changes them on the geometry, optimisation
// and colour pages: what each control stores, what its label shows, which outputs' empty-pass
// counts start again, and what the guards keep from being written.
#include "editor/options/frmFarbkorektur.h"
#include "editor/options/tests/ProjectorPageTest.h"
#include "platform/forms/Constants.h"
#include "platform/vb/Numbers.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

// A user input that must reach its control (a hidden or disabled one refuses it).
#define USER_DOES(action, ...) EXPECT_TRUE(rt::input::action(__VA_ARGS__)) << #action

namespace {

using optionentest::MessageBoxes;
using optionentest::SettingsSnapshot;

class ProjectorSettings : public optionentest::ProjectorPage {
protected:
    // Default stream format keeps six significant digits and drops trailing zeros, so 0.75 + 0.05
    // reads "0.8" whatever its last binary digits are. Flags and whole numbers pass through double
    // too and read "1", "0" or "25000".
    static std::string Text(double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    }
    // Binary mode keeps the carriage returns, which the search for a section and its key below
    // depends on. A file that cannot be opened gives an empty text, so a search for a key simply
    // finds nothing.
    std::string IniText() const {
        std::ifstream in(IniDatei, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

constexpr long kD = 3;  // the output the table works on

// One expected result. It holds a function instead of a text because the table is built before any
// input happens; the value has to be read after the row's action.
struct Pruefung {
    const char* what;
    std::function<std::string()> shown;
    std::string expected;
};

// One row of the table: prepare the settings, show the output on the given page (6 optimisation, 7
// geometry, 8 colour), act, then run the checks.
struct Fall {
    const char* name;
    int seite;
    std::function<void()> vorher;  // settings of output D before it is chosen
    std::function<void()> tun;     // what the user does
    std::vector<Pruefung> pruefungen;
    // True expects the count at 0 after the action, false expects the 30 that Choose put there.
    bool zaehlerZurueck;           // D's empty-pass count starts again
};

// Geometry changes, the path distance and the dark picture's shape restart the count of output D.
// Rate, centring, blank shift, frame minimums, power limit and brightness leave it running.
TEST_F(ProjectorSettings, EachControlStoresItsScaledValueShowsItsLabelAndResetsTheCountWhereItShould) {
    FormOptionen& f = formOptionen;
    // Taken once, before the rows run, and read by their lambdas after each reset, so
    // ResetProjectorSettings has to write the settings in place and not move them to new storage.
    auto& g = Geometriekorrektur(kD);
    // A link passes on the step, not the value: X going from 750 to 800 takes Y from 700 to 750,
    // while Y at 980 would need 1030 and stays. A blank shift lifts one frame minimum to at least
    // its size: +9 lifts the end from 8 to 9, -12 lifts the start from 8 to 12. The rule holds the
    // other way round as well, so a start minimum moved to 2 returns to 6 when a shift of -6 is
    // stored. Dragging the thumb to 333 changes the label to 33 % but stores nothing.
    const std::vector<Fall> faelle = {
        {"linked show size pulls its partner", 7,
         [&] { g.ShowGroeseX = 0.75; g.ShowGroeseY = 0.7; },
         [&] { f.checkLinkXY(0).SetValue(rt::vbChecked); USER_DOES(ScrollTo, f.scrOutput(0), 800); },
         {{"scrOutput(3)", [&] { return std::to_string(f.scrOutput(3).Value()); }, "750"},
          {"ShowGroeseX", [&] { return Text(g.ShowGroeseX); }, "0.8"},
          {"ShowGroeseY", [&] { return Text(g.ShowGroeseY); }, "0.75"},
          {"lblWert(0)", [&] { return f.lblWert(0).Caption(); }, "80%"},
          {"lblWert(3)", [&] { return f.lblWert(3).Caption(); }, "75%"}},
         true},
        {"a partner that would leave its range stays", 7,
         [&] { g.ShowGroeseX = 0.75; g.ShowGroeseY = 0.98; },
         [&] { f.checkLinkXY(0).SetValue(rt::vbChecked); USER_DOES(ScrollTo, f.scrOutput(0), 800); },
         {{"scrOutput(3)", [&] { return std::to_string(f.scrOutput(3).Value()); }, "980"},
          {"ShowGroeseX", [&] { return Text(g.ShowGroeseX); }, "0.8"},
          {"ShowGroeseY", [&] { return Text(g.ShowGroeseY); }, "0.98"}},
         true},
        {"linked global size, moved from Y", 7,
         [&] { g.GlobalGroesseX = 0.5; g.GlobalGroesseY = 0.6; },
         [&] { f.checkLinkXY(1).SetValue(rt::vbChecked); USER_DOES(ScrollTo, f.scrOutput(9), 650); },
         {{"scrOutput(8)", [&] { return std::to_string(f.scrOutput(8).Value()); }, "550"},
          {"GlobalGroesseX", [&] { return Text(g.GlobalGroesseX); }, "0.55"},
          {"GlobalGroesseY", [&] { return Text(g.GlobalGroesseY); }, "0.65"}},
         true},
        {"without the link only the moved size changes", 7,
         [&] { g.ShowGroeseX = 0.75; g.ShowGroeseY = 0.7; },
         [&] { f.checkLinkXY(0).SetValue(rt::vbUnchecked); USER_DOES(ScrollTo, f.scrOutput(0), 800); },
         {{"scrOutput(3)", [&] { return std::to_string(f.scrOutput(3).Value()); }, "700"},
          {"ShowGroeseY", [&] { return Text(g.ShowGroeseY); }, "0.7"}},
         true},
        {"rotation at its end", 7, [] {}, [&] { USER_DOES(ScrollTo, f.scrOutput(4), 9000); },
         {{"Drehung", [&] { return Text(g.Drehung); }, "180"},
          {"lblWert(4)", [&] { return f.lblWert(4).Caption(); }, "180\xB0"}},
         true},
        {"shift and keystone", 7, [] {},
         [&] { USER_DOES(ScrollTo, f.scrOutput(1), 500); USER_DOES(ScrollTo, f.scrOutput(6), -125); },
         {{"VerschiebenX", [&] { return Text(g.VerschiebenX); }, "0.5"},
          {"lblWert(1)", [&] { return f.lblWert(1).Caption(); }, "25%"},
          {"TrapezY", [&] { return Text(g.TrapezY); }, "-2.5"},
          {"lblWert(6)", [&] { return f.lblWert(6).Caption(); }, "-2.5\xB0"}},
         true},
        {"laser-to-wall distance", 7, [] {}, [&] { USER_DOES(ScrollTo, f.scrOutput(7), 20000); },
         {{"TrapezLWAbstand", [&] { return Text(g.TrapezLWAbstand); }, "20000"},
          {"lblWert(7)", [&] { return f.lblWert(7).Caption(); }, "20000"}},
         true},
        {"ceiling", 7, [] {}, [&] { USER_DOES(ScrollTo, f.scrDeckenHoehe, 5000); },
         {{"DeckenHoehe", [&] { return Text(g.DeckenHoehe); }, "5000"},
          {"lblWertDeckenhoehe", [&] { return f.lblWertDeckenhöhe.Caption(); }, "5000"}},
         true},
        {"mirror Y", 7, [] {}, [&] { USER_DOES(Click, f.checkInvert(1)); },
         {{"SpiegelnY", [&] { return Text(g.SpiegelnY); }, "1"},
          {"SpiegelnX", [&] { return Text(g.SpiegelnX); }, "0"}},
         true},
        {"points per second at the warning's edge", 6, [] {}, [&] { USER_DOES(ScrollTo, f.scrPPS, 12500); },
         {{"PPS", [] { return Text(PPS(kD)); }, "25000"}, {"lblPPS", [&] { return f.lblPPS.Caption(); }, "25000"}},
         false},
        {"path optimiser distance", 6, [] {}, [&] { USER_DOES(ScrollTo, f.scrOptimierung(2), 1000); },
         {{"MaxStreckenLaenge", [] { return Text(MaxStreckenLaenge(kD)); }, "1000"},
          {"lblOptionenOptimierung(2)", [&] { return f.lblOptionenOptimierung(2).Caption(); }, "1000"},
          {"MaxTextAbstand", [] { return Text(MaxTextAbstand(kD)); }, "180"}},
         true},
        {"centre every frame off", 6, [] {}, [&] { USER_DOES(Click, f.checkOptionenOptimierung(0)); },
         {{"GoMitte", [] { return Text(GoMitte(kD)); }, "0"}},
         false},
        {"positive blank shift raises the end minimum", 6,
         [] { MinimumFrameStartPunkte(kD) = 8; MinimumFrameEndPunkte(kD) = 8; },
         [&] { USER_DOES(ScrollTo, f.scrBlankShift(1), 9); },
         {{"Blankshift(1)", [] { return Text(Blankshift(kD, 1)); }, "9"},
          {"lblValueBlankShift(1)", [&] { return f.lblValueBlankShift(1).Caption(); }, "9"},
          {"end minimum", [] { return Text(MinimumFrameEndPunkte(kD)); }, "9"},
          {"scrMinimumAnfangEndePunkte(1)", [&] { return std::to_string(f.scrMinimumAnfangEndePunkte(1).Value()); }, "9"},
          {"lblMinimumAnfangEndePunkte(1)", [&] { return f.lblMinimumAnfangEndePunkte(1).Caption(); }, "9"},
          {"start minimum", [] { return Text(MinimumFrameStartPunkte(kD)); }, "8"}},
         false},
        {"negative blank shift raises the start minimum", 6,
         [] { MinimumFrameStartPunkte(kD) = 8; MinimumFrameEndPunkte(kD) = 8; },
         [&] { USER_DOES(ScrollTo, f.scrBlankShift(0), -12); },
         {{"start minimum", [] { return Text(MinimumFrameStartPunkte(kD)); }, "12"},
          {"lblMinimumAnfangEndePunkte(0)", [&] { return f.lblMinimumAnfangEndePunkte(0).Caption(); }, "12"},
          {"end minimum", [] { return Text(MinimumFrameEndPunkte(kD)); }, "8"}},
         false},
        {"blank shift 0 raises nothing", 6,
         [] { MinimumFrameStartPunkte(kD) = 8; MinimumFrameEndPunkte(kD) = 8; },
         [&] { USER_DOES(ScrollTo, f.scrBlankShift(2), 0); },
         {{"Blankshift(2)", [] { return Text(Blankshift(kD, 2)); }, "0"},
          {"scrMinimumAnfangEndePunkte(0)", [&] { return std::to_string(f.scrMinimumAnfangEndePunkte(0).Value()); }, "8"},
          {"scrMinimumAnfangEndePunkte(1)", [&] { return std::to_string(f.scrMinimumAnfangEndePunkte(1).Value()); }, "8"}},
         false},
        {"a start minimum below a stored negative shift goes back up", 6,
         [] { MinimumFrameStartPunkte(kD) = 8; Blankshift(kD, 2) = -6; },
         [&] { USER_DOES(ScrollTo, f.scrMinimumAnfangEndePunkte(0), 2); },
         {{"start minimum", [] { return Text(MinimumFrameStartPunkte(kD)); }, "6"},
          {"scrMinimumAnfangEndePunkte(0)", [&] { return std::to_string(f.scrMinimumAnfangEndePunkte(0).Value()); }, "6"}},
         false},
        {"power limit 500", 8, [] {}, [&] { USER_DOES(ScrollTo, f.scrMaximalCYMPower, 500); },
         {{"MaximalCYMPower", [] { return Text(MaximalCYMPower(kD)); }, "500"},
          {"lblMaximalPower", [&] { return f.lblMaximalPower.Caption(); }, "65.4 %"}},
         false},
        {"power limit 255", 8, [] {}, [&] { USER_DOES(ScrollTo, f.scrMaximalCYMPower, 255); },
         {{"lblMaximalPower", [&] { return f.lblMaximalPower.Caption(); }, "33.3 %"}}, false},
        {"power limit back at 765", 8, [] { MaximalCYMPower(kD) = 600; },
         [&] { USER_DOES(ScrollTo, f.scrMaximalCYMPower, 765); },
         {{"MaximalCYMPower", [] { return Text(MaximalCYMPower(kD)); }, "765"},
          {"lblMaximalPower", [&] { return f.lblMaximalPower.Caption(); }, "100 %"}},
         false},
        {"beam brightness", 8, [] {}, [&] { USER_DOES(ScrollTo, f.scrLaserHelligkeit(1), 255); },
         {{"BeamHelligkeit", [] { return Text(BeamHelligkeit(kD)); }, "0.255"},
          {"lblProzent(1)", [&] { return f.lblProzent(1).Caption(); }, "25.5 %"},
          {"AudienceHelligkeit0", [] { return Text(AudienceHelligkeit0(kD)); }, "1"}},
         false},
        {"zone 2 brightness while dragged: labels only, whole percent", 8, [] {},
         [&] { USER_DOES(ScrollThumb, f.scrLaserHelligkeit(2), 333); },
         {{"AudienceHelligkeit1", [] { return Text(AudienceHelligkeit1(kD)); }, "1"},
          {"lblProzent(2)", [&] { return f.lblProzent(2).Caption(); }, "33 %"}},
         false},
        {"dark picture: line", 6, [] {}, [&] { USER_DOES(Click, f.optNoPoint(1)); },
         {{"NoPointStyle", [] { return Text(NoPointStyle(kD)); }, "1"},
          {"lblNoPoint(3)", [&] { return f.lblNoPoint(3).Caption(); }, "Y2"},
          {"txtNoPoint(3) visible", [&] { return Text(f.txtNoPoint(3).Visible()); }, "1"}},
         true},
        {"dark picture: circle", 6, [] {}, [&] { USER_DOES(Click, f.optNoPoint(2)); },
         {{"NoPointStyle", [] { return Text(NoPointStyle(kD)); }, "2"},
          {"lblNoPoint(2)", [&] { return f.lblNoPoint(2).Caption(); }, "R"},
          {"lblNoPoint(3) visible", [&] { return Text(f.lblNoPoint(3).Visible()); }, "0"},
          {"txtNoPoint(3) visible", [&] { return Text(f.txtNoPoint(3).Visible()); }, "0"}},
         true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The order matters: reset, then the row's own settings, then the choice. Settings written
        // after the choice would not be on the sliders, and a linked move would start from the
        // wrong partner position.
        ResetProjectorSettings();
        fall.vorher();
        Choose(static_cast<int>(kD), fall.seite);
        // Cuts the snapshot after its first newline, which leaves the line of output A. It is
        // taken after the choice and before the action, so it measures the action alone.
        const std::string andereVorher = [] {
            std::string s = SettingsSnapshot();
            return s.substr(0, s.find('\n', 0) + 1);  // output A, which nothing here may touch
        }();
        fall.tun();
        for (const Pruefung& p : fall.pruefungen) EXPECT_EQ(p.shown(), p.expected) << p.what;
        EXPECT_EQ(LeerDurchlaeufe(kD), fall.zaehlerZurueck ? 0 : 30);
        // Output D was checked just above; the other fifteen counts must still hold 30, which
        // shows that a restart reaches no neighbour.
        for (long o = 0; o <= 15; ++o) {
            if (o != kD) {
                EXPECT_EQ(LeerDurchlaeufe(o), 30) << "output " << o;
            }
        }
        const std::string s = SettingsSnapshot();
        EXPECT_EQ(s.substr(0, s.find('\n', 0) + 1), andereVorher) << "output A unchanged";
        EXPECT_TRUE(MessageBoxes().empty());
        // The links are cleared so that a later row starts with independent sizes; rows about
        // linking set the box themselves.
        f.checkLinkXY(0).SetValue(rt::vbUnchecked);
        f.checkLinkXY(1).SetValue(rt::vbUnchecked);
    }
}

// The slider holds half the rate, so 12500 is exactly 25000 and passes silently, as the table
// above checks, while 12501 gives 25002 and is the first position that asks.
TEST_F(ProjectorSettings, AboveTwentyFiveThousandPointsItWarnsUntilAnsweredNo) {
    const std::string warnung = MessageTable(Sprache, 792);
    // The empty check comes first because the next line reads the first character.
    ASSERT_FALSE(warnung.empty());
    ASSERT_NE(warnung[0], '#') << "text 792 is in the language table";
    Choose(1);
    // Yes: stored, nothing written, and the next change asks again.
    rt::Dialogs::respond(rt::vbYes, warnung);
    USER_DOES(ScrollTo, formOptionen.scrPPS, 12501);
    EXPECT_EQ(PPS(1), 25002);
    EXPECT_EQ(formOptionen.lblPPS.Caption(), "25002");
    // A queued answer counts as used when its box has appeared, so this line proves that the
    // warning was shown, not just that nothing else was.
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // Answering Yes must leave no trace in the file, or the next change would not ask again.
    EXPECT_EQ(IniText().find("DAC_Angezeigt"), std::string::npos);
    // No: written at once, and never asked again.
    rt::Dialogs::respond(rt::vbNo, warnung);
    USER_DOES(ScrollTo, formOptionen.scrPPS, 13000);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // The file is read while the form is still open, which shows that the answer is written at
    // once and not when the window closes.
    EXPECT_NE(IniText().find("[PPS_Warnung]\r\nDAC_Angezeigt=-10000"), std::string::npos) << IniText();
    // No answer is queued for this change. The rate of 30000 is above the limit, yet the total of
    // two boxes below shows that it was stored without a question.
    USER_DOES(ScrollTo, formOptionen.scrPPS, 15000);
    EXPECT_EQ(PPS(1), 30000);
    EXPECT_EQ(MessageBoxes().size(), 2u);
}

// The question stands between the click and the setting: Cancel takes the tick back out and stores
// nothing, OK stores it for the shown output alone but restarts the counts of all sixteen.
TEST_F(ProjectorSettings, BlankedLinesNeedAnOkAndRestartEveryOutput) {
    const std::string frage = MessageTable(Sprache, 251);
    ASSERT_NE(frage.substr(0, 1), "#") << "text 251 is in the language table";
    Choose(4, 8);
    rt::Dialogs::respond(rt::vbCancel, frage);
    USER_DOES(Click, formOptionen.checkShowBlank);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(formOptionen.checkShowBlank.Value(), rt::vbUnchecked);
    EXPECT_FALSE(ZeigeGeblankteLinien(4));

    // Armed again after the cancelled click, so the zeros below belong to the confirmed one.
    for (long o = 0; o <= 15; ++o) LeerDurchlaeufe(o) = 30;
    rt::Dialogs::respond(rt::vbOK, frage);
    USER_DOES(Click, formOptionen.checkShowBlank);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(formOptionen.checkShowBlank.Value(), rt::vbChecked);
    EXPECT_TRUE(ZeigeGeblankteLinien(4));
    for (long o = 0; o <= 15; ++o) EXPECT_EQ(LeerDurchlaeufe(o), 0) << "output " << o;
    // The comparison with o == 4 checks both sides at once: the flag is set for output 4 and for
    // no other.
    for (long o = 0; o <= 15; ++o) EXPECT_EQ(ZeigeGeblankteLinien(o), o == 4) << "output " << o;

    // No answer is queued here, and the count of two boxes below confirms that only setting the
    // tick asks.
    USER_DOES(Click, formOptionen.checkShowBlank);
    EXPECT_FALSE(ZeigeGeblankteLinien(4)) << "clearing asks nothing";
    EXPECT_EQ(MessageBoxes().size(), 2u);
}

TEST_F(ProjectorSettings, TheColourResetStraightensTheCurvesOfTheShownOutputAndSaysSoOnce) {
    const std::string fertig = MessageTable(Sprache, 254);
    ASSERT_NE(fertig.substr(0, 1), "#") << "text 254 is in the language table";
    // Outputs 5 and 6 get the same distorted correction. Only 5 is shown when the button is
    // pressed, so 6 serves as the control that must keep its values.
    for (long o : {5L, 6L}) {
        R_Min_Farbkorrektur(o) = 30;
        G_Max_Farbkorrektur(o) = 200;
        B_Mid_Position(o) = 90;
        R_mid_Farbkorrektur(o) = 60;
        for (long c = 0; c <= 2; ++c) {
            Steigung(o, c) = 0.5;
            Offset(o, c) = 12;
        }
    }
    Choose(5, 8);
    rt::Dialogs::respond(rt::vbOK, fertig);
    USER_DOES(Click, formOptionen.cmdResetFarbkorektur);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(MessageBoxes().size(), 1u);
    FormOptionen& f = formOptionen;
    // The straight curve runs from 0 through the support point (128, 128) to 255, which goes with
    // slope 1 and offset 0. The distorted start had slope 0.5 and offset 12, so each of these
    // values had to be set back.
    for (int c = 0; c <= 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(f.scrMin(c).Value(), 0);
        EXPECT_EQ(f.scrxWertStuetzpunkt(c).Value(), 128);
        EXPECT_EQ(f.scryWertStuetzpunkt(c).Value(), 128);
        EXPECT_EQ(f.scrMax(c).Value(), 255);
        EXPECT_EQ(Steigung(5, c), 1.0);
        EXPECT_EQ(Offset(5, c), 0.0);
        EXPECT_EQ(Steigung(6, c), 0.5) << "another output keeps its correction";
    }
    EXPECT_EQ(R_Min_Farbkorrektur(5), 0);
    EXPECT_EQ(G_Max_Farbkorrektur(5), 255);
    EXPECT_EQ(B_Mid_Position(5), 128);
    EXPECT_EQ(R_mid_Farbkorrektur(5), 128);
    EXPECT_EQ(R_Min_Farbkorrektur(6), 30);
    // The button is a control with a value, and the handler has to release it again so that it
    // does not stay pressed.
    EXPECT_EQ(f.cmdResetFarbkorektur.Value(), rt::vbUnchecked);
    EXPECT_FALSE(FarbkorrekturBesetzt);

    // The wizard button starts the wizard at its first step; output 5 has no device, so it
    // says so and closes.
    rt::Dialogs::respond(rt::vbOK, "5" + MessageTable(Sprache, 252));
    USER_DOES(Click, f.cmdFarbkoretkur);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(frmFarbkorektur.Visible());
    // The step is still 1 after closing: the missing device stops the wizard before it moves on.
    EXPECT_EQ(frmFarbkorektur.FarbkorrekturSchritt, 1);
    EXPECT_EQ(f.cmdFarbkoretkur.Value(), rt::vbUnchecked);
}

// What the user can do on the three pages, each as one step on its page.
struct Eingabe {
    const char* name;
    int seite;
    bool beideSperren;  // held by the refresh and by a moving partner size alike
    std::function<void()> tun;
};

// Built on the first call and kept for later ones. The lambdas outlive that call, which works
// because f names the global form and not a local object. A new control on these pages belongs in
// this list; the tests that walk it then cover the control without further changes.
const std::vector<Eingabe>& AlleEingaben() {
    FormOptionen& f = formOptionen;
    static const std::vector<Eingabe> eingaben = {
        {"scrOutput(0)", 7, true, [&] { USER_DOES(ScrollTo, f.scrOutput(0), 420); }},
        {"scrOutput(4)", 7, true, [&] { USER_DOES(ScrollTo, f.scrOutput(4), 300); }},
        {"scrOutput(7)", 7, true, [&] { USER_DOES(ScrollTo, f.scrOutput(7), 1000); }},
        {"scrDeckenHoehe", 7, true, [&] { USER_DOES(ScrollTo, f.scrDeckenHoehe, 1234); }},
        {"checkInvert(2)", 7, true, [&] { USER_DOES(Click, f.checkInvert(2)); }},
        {"corner drag", 7, false, [&] {
             USER_DOES(MouseDown, f.PicAusgabeVerzerrung, rt::vbLeftButton, 0, 60000, 60000);
             USER_DOES(MouseMove, f.PicAusgabeVerzerrung, 0, 50000, 50000);
             USER_DOES(MouseUp, f.PicAusgabeVerzerrung, rt::vbLeftButton, 0, 50000, 50000);
         }},
        {"scrPPS", 6, true, [&] { USER_DOES(ScrollTo, f.scrPPS, 14000); }},
        {"scrOptimierung(5)", 6, true, [&] { USER_DOES(ScrollTo, f.scrOptimierung(5), 900); }},
        {"scrBlankShift(0)", 6, true, [&] { USER_DOES(ScrollTo, f.scrBlankShift(0), 15); }},
        {"scrMinimumAnfangEndePunkte(1)", 6, true, [&] { USER_DOES(ScrollTo, f.scrMinimumAnfangEndePunkte(1), 50); }},
        {"checkOptionenOptimierung(0)", 6, true, [&] { USER_DOES(Click, f.checkOptionenOptimierung(0)); }},
        {"optNoPoint(2)", 6, false, [&] { USER_DOES(Click, f.optNoPoint(2)); }},
        {"checkShowBlank", 8, true, [&] { USER_DOES(Click, f.checkShowBlank); }},
        {"scrLaserHelligkeit(0)", 8, true, [&] { USER_DOES(ScrollTo, f.scrLaserHelligkeit(0), 100); }},
        {"scrMaximalCYMPower", 8, false, [&] { USER_DOES(ScrollTo, f.scrMaximalCYMPower, 300); }},
        {"cmdResetFarbkorektur", 8, true, [&] { USER_DOES(Click, f.cmdResetFarbkorektur); }},
        {"scrUebergangsbreite", 8, false, [&] { USER_DOES(ScrollTo, f.scrÜbergangsbreite, 7000); }},
        {"scrZohneHorizontal(1)", 8, false, [&] { USER_DOES(ScrollTo, f.scrZohneHorizontal(1), 3000); }},
        {"scrZohneVertikal(2) by the arrow", 8, false, [&] { USER_DOES(ScrollLine, f.scrZohneVertikal(2), 1); }},
        {"zone drag", 8, false, [&] {
             USER_DOES(MouseDown, f.picAudienceZone(0), rt::vbLeftButton, 0, -5000, -5000);
             USER_DOES(MouseMove, f.picAudienceZone(0), 0, 6000, 7000);
             USER_DOES(MouseUp, f.picAudienceZone(0), rt::vbLeftButton, 0, 6000, 7000);
         }},
    };
    return eingaben;
}

// The page is opened before each input, since neighbouring entries can lie on different pages and
// a control on a closed page would refuse the action.
void Eingeben(const Eingabe& e) {
    formOptionen.cmdOptionen_Click(e.seite);
    e.tun();
}

// A guarded input still moves its control and may update a label; what it must not do is store,
// restart a count or open a box. Three inputs would otherwise ask or report something: scrPPS at
// 14000 means 28000 points, above the warning limit, and checkShowBlank and cmdResetFarbkorektur
// each have a box of their own.
TEST_F(ProjectorSettings, GuardedHandlersStoreNothingButTheCeilingStillRelabels) {
    FormOptionen& f = formOptionen;
    Choose(2, 7);
    // Pointers to the two flags let the same loop run under each guard alone, so neither can hide
    // a handler that ignores the other.
    const struct {
        const char* guard;
        bool* flag;
    } guards[] = {{"OptionenRefreshAktiv", &OptionenRefreshAktiv}, {"ScrOutputBesetzt", &frmHaupt.ScrOutputBesetzt}};
    for (const auto& guard : guards) {
        SCOPED_TRACE(guard.guard);
        const std::string vorher = SettingsSnapshot();
        *guard.flag = true;
        // Entries without beideSperren are left out, because they are not held by both guards and
        // could store a value in one of the rounds.
        for (const Eingabe& e : AlleEingaben())
            if (e.beideSperren) Eingeben(e);
        *guard.flag = false;
        EXPECT_EQ(SettingsSnapshot(), vorher);
        EXPECT_EQ(f.lblWertDeckenhöhe.Caption(), "1234");
        // The slider was moved to 420, hence 42%, although the stored size is unchanged as the
        // snapshot shows.
        EXPECT_EQ(f.lblWert(0).Caption(), "42%") << "the geometry labels follow too";
        for (long o = 0; o <= 15; ++o) EXPECT_EQ(LeerDurchlaeufe(o), 30);
        EXPECT_TRUE(MessageBoxes().empty());
        // The controls now stand where the inputs left them, away from the stored settings.
        // Loading output 2 again gives the second guard the same start: the sliders really move,
        // the labels must be written anew, and the counts are back at 30.
        Choose(2, 7);
    }
    // The power limit and the soft border are held by the refresh only.
    f.cmdOptionen_Click(8);
    // With only the partner guard held, 400 is stored. Under the refresh guard the same slider
    // moves to 500 and the setting stays at 400, which separates the two cases with one control.
    frmHaupt.ScrOutputBesetzt = true;
    USER_DOES(ScrollTo, f.scrMaximalCYMPower, 400);
    frmHaupt.ScrOutputBesetzt = false;
    EXPECT_EQ(MaximalCYMPower(2), 400);
    OptionenRefreshAktiv = true;
    USER_DOES(ScrollTo, f.scrMaximalCYMPower, 500);
    USER_DOES(ScrollTo, f.scrÜbergangsbreite, 9000);
    OptionenRefreshAktiv = false;
    EXPECT_EQ(MaximalCYMPower(2), 400);
    // Nothing in this test stored a border width, so 2000 is the default from the reset, and the
    // move to 9000 left it alone.
    EXPECT_EQ(UebergangsBreite(2), 2000);
}

// Every input of the list runs here, including those the guards do not share, because without an
// output there is no row of settings to write to.
TEST_F(ProjectorSettings, WithNoOutputChosenNoInputWritesASettingAndOnlyTheVerticalZoneDragComplains) {
    // A real choice comes first: it arms the counts and makes HardwareNr 2, so the -1 checked
    // below comes from emptying the choosers and not from a form that never had an output.
    Choose(2, 8);
    ChooseNone();
    ASSERT_EQ(formOptionen.HardwareNr, -1);
    const std::string vorher = SettingsSnapshot();
    for (const Eingabe& e : AlleEingaben()) {
        SCOPED_TRACE(e.name);
        Eingeben(e);
        // Checked after each input, so a failure names the entry that opened the box. The rate
        // warning, the question about blanked lines and the reset's closing message must all stay
        // away without an output.
        EXPECT_TRUE(MessageBoxes().empty());
    }
    EXPECT_EQ(SettingsSnapshot(), vorher);
    for (long o = 0; o <= 15; ++o) EXPECT_EQ(LeerDurchlaeufe(o), 30);
    // The list moves the vertical zone slider by its arrow, which stays silent. Dragging the thumb
    // of such a slider takes another path that does report the missing output, so it is tested
    // apart with its answer queued beforehand.
    rt::Dialogs::respond(rt::vbOK, "Please select OutputPath");
    USER_DOES(ScrollThumb, formOptionen.scrZohneVertikal(0), 1000);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // The same snapshot from before the loop is used again: the complaint does not excuse a write.
    EXPECT_EQ(SettingsSnapshot(), vorher);
}

} // namespace
