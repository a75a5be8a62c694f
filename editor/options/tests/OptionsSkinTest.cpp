// The skin on the options window: each kind of control in its pair of colours, the controls
// left to others, and the output rows of the routing matrix in alternating colours.
#include "editor/core/EditorTestSupport.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "platform/diag/DebugLog.h"

#include <gtest/gtest.h>

namespace {

// Paints the options window with a known skin and reads the colours back from its controls. A test
// puts its skin into the global SkinnFarben, calls SkinnAktualisieren on the global formOptionen
// and then checks the controls. The fixture loads the window under the standard skin and puts that
// skin back afterwards, because both globals outlive a test. Whatever a test wants to see kept or
// overwritten has to be set before the repaint. Colours are packed with red in the low byte, so
// (1, 10, 100) becomes 1 + 2560 + 6553600 = 6556161.
constexpr int32_t OptSkinRgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Fourteen colours that differ from each other and from every design colour.
SkinnFarbenSatz UnterscheidbarerSkin() {
    SkinnFarbenSatz s;
    // Red numbers the colour fields from 1 to 14, and blue is 100 for a background and 200 for a
    // text colour. A wrong value in a failed check therefore names its source: a remainder of 7
    // when divided by 256 points to SkinnCheckHintergrund.
    s.SkinnFensterHintergrund = OptSkinRgb(1, 10, 100);
    s.SkinnFensterSchrift = OptSkinRgb(2, 20, 200);
    s.SkinnTextHintergrund = OptSkinRgb(3, 30, 100);
    s.SkinnTextSchrift = OptSkinRgb(4, 40, 200);
    s.SkinnLstHintergrund = OptSkinRgb(5, 50, 100);
    s.SkinnLstSchrift = OptSkinRgb(6, 60, 200);
    s.SkinnCheckHintergrund = OptSkinRgb(7, 70, 100);
    s.SkinnCheckSchrift = OptSkinRgb(8, 80, 200);
    s.SkinnOptHintergrund = OptSkinRgb(9, 90, 100);
    s.SkinnOptSchrift = OptSkinRgb(10, 100, 200);
    s.SkinnCmdSchliessenHintergrund = OptSkinRgb(11, 110, 100);
    s.SkinnCmdSchliessenSchrift = OptSkinRgb(12, 120, 200);
    s.SkinnCmdSonstigeHintergrund = OptSkinRgb(13, 130, 100);
    s.SkinnCmdSonstigeSchrift = OptSkinRgb(14, 140, 200);
    s.SkinnFrameBorderstyle = 1;
    s.SkinnCmdBuntAn = -1;
    return s;
}

class OptionsSkin : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The skin is set before the load, so the window is built under the standard colours and
        // not under those of an earlier test.
        SkinnFarben = StandardSkinn();
        formOptionen.Load();
    }
    void TearDown() override {
        // The reverse of SetUp: the window goes first, while the services of the base fixture
        // still stand, and the base is torn down last.
        formOptionen.Unload();
        SkinnFarben = StandardSkinn();
        EditorTest::TearDown();
    }
};

TEST_F(OptionsSkin, EachKindOfControlTakesItsPair) {
    SkinnFarben = UnterscheidbarerSkin();
    // An alias of the global and not a copy. The table below is filled from it after the repaint,
    // so the two checks at the end of the test are needed to show that the repaint did not alter
    // the skin it is compared with.
    const SkinnFarbenSatz& s = SkinnFarben;
    FormOptionen& f = formOptionen;
    formOptionen.SkinnAktualisieren();
    // Holds the control through the base type that offers both colours, so labels, boxes, lists
    // and buttons share one loop. The text in was only serves the failure message.
    struct Fall {
        const char* was;
        rt::Styled* control;
        int32_t back, fore;
    };
    // Besides ordinary members of each kind, the table holds the exceptions: a check box in window
    // colours, and options and a label in list colours. A rule that went by the type of control
    // alone would fail on those rows.
    const Fall faelle[] = {
        {"page frame", &f.RahmenOptionen(4), s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
        {"frame", &f.Frame16, s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
        {"the routing matrix's frame", &f.Zuordnung, s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
        {"label", &f.lblStartPfad(6), s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
        {"label with a code-page name", &f.lblAuflösungWellenform, s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
        {"matrix letter", &f.Label19(15), s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
        {"the check box in window colours", &f.checkTastaturLayout_Live, s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
        {"check box", &f.checkExportAlleFigurenFiles, s.SkinnCheckHintergrund, s.SkinnCheckSchrift},
        {"check box with a code-page name", &f.checkIgnoreGroeße, s.SkinnCheckHintergrund, s.SkinnCheckSchrift},
        {"routing box", &f.SpurgZuordnung(5), s.SkinnCheckHintergrund, s.SkinnCheckSchrift},
        {"routing box", &f.SpurPZuordnung(15), s.SkinnCheckHintergrund, s.SkinnCheckSchrift},
        {"count-down box", &f.checkCountDownAusgabe(9), s.SkinnCheckHintergrund, s.SkinnCheckSchrift},
        {"option", &f.optFarbwahlArt(1), s.SkinnOptHintergrund, s.SkinnOptSchrift},
        {"option", &f.optIntensitaet_Art(0), s.SkinnOptHintergrund, s.SkinnOptSchrift},
        {"the options in list colours", &f.optDMX_Steuert(2), s.SkinnLstHintergrund, s.SkinnLstSchrift},
        {"list", &f.LstZeit, s.SkinnLstHintergrund, s.SkinnLstSchrift},
        {"combo", &f.lstHardware(12), s.SkinnLstHintergrund, s.SkinnLstSchrift},
        {"folder list", &f.Dir1, s.SkinnLstHintergrund, s.SkinnLstSchrift},
        {"the element label in list colours", &f.lblSkinFarbwechselElement, s.SkinnLstHintergrund, s.SkinnLstSchrift},
        {"text box", &f.txtLage(4), s.SkinnTextHintergrund, s.SkinnTextSchrift},
        {"text box", &f.ShowName, s.SkinnTextHintergrund, s.SkinnTextSchrift},
        {"close button", &f.Command1, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift},
        {"close button", &f.cmdClose, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift},
        {"page button", &f.cmdOptionen(10), s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift},
        {"reset button", &f.cmdResetSkinn(1), s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift},
        {"button", &f.cmdSetFriendlyName(15), s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift},
        {"button", &f.Command3(0), s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift},
    };
    // Name and index go into the message because many rows are elements of control arrays, where
    // the name alone would not tell which one failed.
    for (const Fall& c : faelle) {
        EXPECT_EQ(c.control->BackColor(), c.back) << c.was << " " << c.control->Name() << "(" << c.control->Index() << ")";
        EXPECT_EQ(c.control->ForeColor(), c.fore) << c.was << " " << c.control->Name() << "(" << c.control->Index() << ")";
    }
    // The window itself and the picture boxes are checked outside the table, the picture boxes for
    // one colour each.
    EXPECT_EQ(f.BackColor(), s.SkinnFensterHintergrund);
    EXPECT_EQ(f.ForeColor(), s.SkinnFensterSchrift);
    EXPECT_EQ(f.picKennlinie(2).BackColor(), s.SkinnFensterHintergrund);
    EXPECT_EQ(f.picAudienceZone(1).ForeColor(), s.SkinnFensterSchrift);
    // The procedure only reads the skin.
    EXPECT_EQ(SkinnFarben.SkinnCmdBuntAn, -1);
    EXPECT_EQ(SkinnFarben.SkinnFensterHintergrund, OptSkinRgb(1, 10, 100));
}

TEST_F(OptionsSkin, ControlsLeftToOthersKeepTheirColours) {
    FormOptionen& f = formOptionen;
    rt::Styled* links[] = {&f.Text1, &f.List, &f.Command4, &f.Command5, &f.Check2, &f.Option1,
                           &f.Label29, &f.CloseDevicesIfOutputIsOFf, &f.txt_MLD_MaxDeviceCount,
                           &f.cmdDefineDefaultLiveShow, &f.cmdTestAudienceZohnen, &f.lblTimerAktiev,
                           &f.lblAktuellesIniFile};
    // The marks are colours found in no field of the test skin, so a control painted by mistake
    // cannot end up with the expected value by chance.
    for (rt::Styled* c : links) {
        c->SetBackColor(OptSkinRgb(33, 44, 55));
        c->SetForeColor(OptSkinRgb(66, 77, 88));
    }
    f.Picture1.SetBackColor(OptSkinRgb(33, 44, 55));
    // An element the table does not list keeps its colours too.
    rt::Label& ungenannt = f.Label18(2);
    ungenannt.SetBackColor(OptSkinRgb(33, 44, 55));
    SkinnFarben = UnterscheidbarerSkin();
    f.SkinnAktualisieren();
    for (rt::Styled* c : links) {
        EXPECT_EQ(c->BackColor(), OptSkinRgb(33, 44, 55)) << c->Name();
        EXPECT_EQ(c->ForeColor(), OptSkinRgb(66, 77, 88)) << c->Name();
    }
    EXPECT_EQ(f.Picture1.BackColor(), OptSkinRgb(33, 44, 55));
    EXPECT_EQ(ungenannt.BackColor(), OptSkinRgb(33, 44, 55));
    // Element 1 of the same control array is painted while element 2 is not. Membership is thus
    // decided per element, and the check also proves that the repaint really ran.
    EXPECT_EQ(f.Label18(1).BackColor(), SkinnFarben.SkinnFensterHintergrund);
}

TEST_F(OptionsSkin, ContrastRowsOfTheRoutingMatrix) {
    // The even rows take white minus half the packed text colour. For 220, 220, 220 that is
    // 16777215 - 7237230 = 9539985, which is 145, 145, 145. Halving the packed number lets an odd
    // channel spill 128 into the one below it: in 9, 3, 165 the odd blue makes green 255 - (1 +
    // 128) = 126.
    const struct {
        const char* fall;
        int32_t schrift, hintergrund, gerade;
    } faelle[] = {
        {"default skin", OptSkinRgb(220, 220, 220), OptSkinRgb(80, 80, 80), OptSkinRgb(145, 145, 145)},
        {"half rule gives the background: the quarter", OptSkinRgb(220, 220, 220), OptSkinRgb(145, 145, 145), OptSkinRgb(200, 200, 200)},
        {"the packed value mixes channels", OptSkinRgb(9, 3, 165), OptSkinRgb(80, 80, 80), OptSkinRgb(122, 126, 173)},
        {"black text", 0, OptSkinRgb(80, 80, 80), OptSkinRgb(255, 255, 255)},
    };
    FormOptionen& f = formOptionen;
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        // Starting again from the standard skin keeps the two fields changed by one case from
        // reaching the next.
        SkinnFarben = StandardSkinn();
        SkinnFarben.SkinnFensterSchrift = c.schrift;
        SkinnFarben.SkinnFensterHintergrund = c.hintergrund;
        // A device the opening marked red: the skin takes the mark away.
        f.lblSpurSeite(4).SetBackColor(255);
        f.SkinnAktualisieren();
        for (int i = 0; i <= 15; ++i) {
            // Odd rows carry the plain text colour and even rows the contrast colour, so row 0 is
            // a contrast row. The line of a row has to share the colour of its label.
            const int32_t zeile = i % 2 == 1 ? c.schrift : c.gerade;
            EXPECT_EQ(f.lblSpurSeite(i).ForeColor(), zeile) << i;
            EXPECT_EQ(f.lblSpurSeite(i).BackColor(), c.hintergrund) << i;
            EXPECT_EQ(f.Line1(i).BorderColor(), zeile) << i;
            EXPECT_EQ(f.Line1(i).BorderStyle(), 1) << i;
            EXPECT_EQ(f.Line1(i).BorderWidth(), 8) << i;
        }
    }
    // The check box that is set twice ends in the check-box colours.
    EXPECT_EQ(f.checkExportAlleFigurenFiles.BackColor(), SkinnFarben.SkinnCheckHintergrund);
}

TEST_F(OptionsSkin, TheColourTableIsDrawnLastAndTwiceGivesTheSame) {
    FormOptionen& f = formOptionen;
    f.picFarbauswahl.SetAutoRedraw(true);
    // Clearing the picture first means that the point read below can only have been drawn by the
    // repaint.
    f.picFarbauswahl.Cls();
    SkinnFarben = UnterscheidbarerSkin();
    f.SkinnAktualisieren();
    EXPECT_EQ(f.picFarbauswahl.Point(0.5, 1.5), OptSkinRgb(255, 212, 212));
    const int32_t zeile3 = f.lblSpurSeite(3).ForeColor(), linie6 = f.Line1(6).BorderColor();
    const int32_t knopf = f.cmdLoadSkinn.BackColor();
    f.SkinnAktualisieren();
    EXPECT_EQ(f.lblSpurSeite(3).ForeColor(), zeile3);
    EXPECT_EQ(f.Line1(6).BorderColor(), linie6);
    EXPECT_EQ(f.cmdLoadSkinn.BackColor(), knopf);
}

TEST_F(OptionsSkin, ARefusedWindowColourIsSkippedTheRestIsPainted) {
    std::vector<std::string> zeilen;
    // Keeps only the lines that begin with "Skin:", so other log output during the repaint does
    // not disturb the checks.
    diag::SetLogSink([&](const std::string& z) {
        if (z.rfind("Skin:", 0) == 0) zeilen.push_back(z);
    });
    // The colours are read before the repaint, since a refused colour must leave exactly these in
    // place.
    const int32_t vorher = formOptionen.BackColor(), rahmenVorher = formOptionen.Frame16.BackColor();
    SkinnFarben = UnterscheidbarerSkin();
    // This is 16777216, one more than white at 16777215, and so just outside the range of a packed
    // colour.
    SkinnFarben.SkinnFensterHintergrund = 0x01000000;
    formOptionen.SkinnAktualisieren();
    // The sink writes into zeilen by reference, so it is taken out before the vector goes out of
    // scope. It also comes before the ASSERT, which could leave the test early.
    diag::SetLogSink({});
    EXPECT_EQ(formOptionen.BackColor(), vorher);
    EXPECT_EQ(formOptionen.Frame16.BackColor(), rahmenVorher);
    // The refused background does not stop the text colour of the same frame, nor the controls
    // painted in other colours.
    EXPECT_EQ(formOptionen.Frame16.ForeColor(), SkinnFarben.SkinnFensterSchrift);
    EXPECT_EQ(formOptionen.cmdClose.BackColor(), SkinnFarben.SkinnCmdSchliessenHintergrund);
    // An ASSERT, because the next line reads the first element.
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(zeilen[0].rfind("Skin: formOptionen refused the colour", 0), 0u) << zeilen[0];
    // Each refusal has to give the refused number, 16777216 in decimal.
    for (const std::string& z : zeilen) EXPECT_NE(z.find(std::to_string(0x01000000)), std::string::npos) << z;
}

} // namespace
