// The effects window's figure-wide switches, image copies, captions, skin and life cycle.
#include "EffectsWindowTestSupport.h"

#include "editor/core/Modul_Global.h"
#include "editor/library/frmIcons.h"
#include "editor/options/OptionsLock.h"
#include "platform/forms/Graphics.h"

namespace {

using effectstest::EffectsWindowTest;
using EffectSwitches = EffectsWindowTest;

// ---- image copies ---------------------------------------------------------------------------

TEST_F(EffectSwitches, ImageCopyBoxesClampThroughTheirNestedChangeAndStoreTheFinalValue) {
    // The field box is both the index of the text box and the number of the figure parameter
    // behind it, so one number serves both checks in the loop.
    struct Fall {
        int box;
        const char* getippt;
        const char* text;
        double gespeichert;
    };
    // Each key raises its own change, so the result depends on the steps. "12" in box 180: "1"
    // fits, "12" is above 6, and only the last digit "2" stays. "99" in box 181: the first 9
    // becomes 6 and is left selected, the second 9 replaces it and becomes 6 again. Box 182 stops
    // at 1000 and box 183 at -32767. "12abc" keeps its text, and only the leading number 12 is
    // stored.
    const Fall faelle[] = {
        {180, "12", "2", 2},       {181, "9", "6", 6},          {180, "0", "1", 1},   {181, "99", "6", 6},
        {182, "5000", "1000", 1000}, {182, "12abc", "12abc", 12}, {182, "0", "1", 1},   {183, "-40000", "-32767", -32767},
        {184, "40000", "32767", 32767},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.box) + " \"" + f.getippt + "\"");
        Tippen(frmEffekts.txtBildKopien(f.box), f.getippt);
        EXPECT_EQ(frmEffekts.txtBildKopien(f.box).Text(), f.text);
        EXPECT_EQ(P(1, f.box), f.gespeichert);
    }
    // A rewritten text stays selected, so the next key replaces it.
    rt::TextBox& x = frmEffekts.txtBildKopien(180);
    // The second key makes the handler rewrite "12" to "2", so the selection must cover exactly
    // that one character.
    Tippen(x, "12");
    EXPECT_EQ(x.SelStart(), 0);
    EXPECT_EQ(x.SelLength(), 1);
}

// The IconClick flag must hold back both ways into the figure, the change handler and the handler
// for leaving the box.
TEST_F(EffectSwitches, ImageCopiesStoreNothingWhileAFigureIconClickIsHandled) {
    // The 4 is a valid value that differs from the typed 3, so a store by either handler would
    // show.
    P(1, 181) = 4;
    frmIcons.IconClick = true;
    Tippen(frmEffekts.txtBildKopien(181), "3");
    // The leave handler is called directly while the flag is still set, so its own check is
    // covered and not just that of the typing.
    frmEffekts.txtBildKopien_LostFocus(181);
    frmIcons.IconClick = false;
    EXPECT_EQ(P(1, 181), 4);
}

TEST_F(EffectSwitches, LeavingAnImageCopyBoxClampsWithoutTheLastDigitRule) {
    frmIcons.IconClick = true;  // the typing itself stores nothing
    // The text 75 tells the two rules apart: keeping the last digit would give 5, clamping to the
    // upper limit gives 6.
    frmEffekts.txtBildKopien(180).SetText("75");
    frmEffekts.txtBildKopien(183).SetText("-99999");
    // The flag has to be down again before the two calls below, because it also keeps the leave
    // handler from storing.
    frmIcons.IconClick = false;
    frmEffekts.txtBildKopien_LostFocus(180);
    frmEffekts.txtBildKopien_LostFocus(183);
    EXPECT_EQ(frmEffekts.txtBildKopien(180).Text(), "6");
    EXPECT_EQ(P(1, 180), 6);
    EXPECT_EQ(frmEffekts.txtBildKopien(183).Text(), "-32767");
    EXPECT_EQ(P(1, 183), -32767);
}

TEST_F(EffectSwitches, ImageCopyResetStoresTheDefaultsThroughEachBoxesHandler) {
    // All seven values are first moved away from their defaults, so that a parameter the reset
    // leaves out shows up in the final comparison.
    Tippen(frmEffekts.txtBildKopien(180), "3");
    Tippen(frmEffekts.txtBildKopien(181), "4");
    Tippen(frmEffekts.txtBildKopien(182), "50");
    Tippen(frmEffekts.txtBildKopien(183), "700");
    Tippen(frmEffekts.txtBildKopien(184), "-800");
    rt::input::Click(frmEffekts.checkSpiegeln(185));
    rt::input::Click(frmEffekts.checkSpiegeln(186));
    EXPECT_EQ(P(1, 186), 1);
    ASSERT_TRUE(rt::input::Click(frmEffekts.cmdResetBildkopie));
    // Entry i belongs to parameter 180 + i: one copy each for 180 and 181, 100 for 182, and 0 for
    // 183 and 184 and for the two mirror boxes 185 and 186.
    const double erwartet[7] = {1, 1, 100, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(P(1, 180 + i), erwartet[i]) << 180 + i;
    EXPECT_EQ(frmEffekts.cmdResetBildkopie.Value(), rt::vbUnchecked);
}

// ---- switches -------------------------------------------------------------------------------------

TEST_F(EffectSwitches, SwitchesStoreTheirParameterAndTheBeamMaskReachesTheTrack) {
    // Each switch is one bit of the mask, with the index as bit number: switches 0 and 3 give 1 +
    // 8 = 9. The mask must arrive in the figure and in the running value of the edited track.
    rt::input::Click(frmEffekts.StrahlSchalter(0));
    rt::input::Click(frmEffekts.StrahlSchalter(3));
    EXPECT_EQ(P(1, 168), 9);
    EXPECT_EQ(SpurStrahlSchalter(kSpur), 9);

    // The figure holds twenty times the slider position, 100 * 20 = 2000, while the text box shows
    // the position itself.
    frmEffekts.scrPerspektive.SetValue(100);
    EXPECT_EQ(P(1, 190), 2000);
    EXPECT_EQ(frmEffekts.txtPerspektive.Text(), "100");
    EXPECT_EQ(SpurPerspektive(kSpur), 2000);

    // The index of the chosen option button is itself the stored value.
    rt::input::Click(frmEffekts.optDunkleHaelfte(3));
    EXPECT_EQ(P(1, 167), 3);
    rt::input::Click(frmEffekts.checkBegrenzung);
    EXPECT_EQ(P(1, 164), 1);
    rt::input::Click(frmEffekts.checkSoftColor);
    EXPECT_EQ(P(1, 397), 1);
    rt::input::Click(frmEffekts.checkOptimireEchtzeit);
    EXPECT_EQ(P(1, 398), 1);
    rt::input::Click(frmEffekts.checkSpiegeln(185));
    EXPECT_EQ(P(1, 185), 1);
    // Track 0's figure took none of it.
    for (int i : {164, 167, 168, 185, 190, 397, 398}) EXPECT_EQ(P(2, i), 0) << i;
}

TEST_F(EffectSwitches, HideMinimisesTheWindowAndUnticksItself) {
    ASSERT_TRUE(rt::input::Click(frmEffekts.cmdHide));
    EXPECT_EQ(frmEffekts.WindowState(), rt::vbMinimized);
    // The button keeps a checked state like a tick box, so the handler has to take it back or it
    // would stay pressed in.
    EXPECT_EQ(frmEffekts.cmdHide.Value(), rt::vbUnchecked);
}

// ---- captions, skin, load -------------------------------------------------------------------

// The shipped texts: every caption of the window has wording in both languages, and the
// second-rotation labels join text 169 with their axis.
TEST_F(EffectSwitches, CaptionsComeFromTheShippedTextsInBothLanguages) {
    const std::string folder = editortest::BuiltProgramFolder();
    ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
    rt::App.SetPath(folder);
    // The texts are loaded once, after the program path is set. The loop then only changes Sprache
    // and has the captions written again.
    Modul_Global::LoadMessages();
    for (int16_t sprache : {0, 1}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        Modul_Global::BeschrifteAlles();
        // T reads Sprache when it is called, so it yields the texts of the language under test.
        const auto T = [](int n) { return MessageTable(Sprache, n); };
        EXPECT_EQ(frmEffekts.lblBeschriftung(15).Caption(), T(169) + "2X");
        EXPECT_EQ(frmEffekts.lblBeschriftung(0).Caption(), T(169) + "2Y");
        EXPECT_EQ(frmEffekts.lblBeschriftung(16).Caption(), T(169) + "2Z");
        EXPECT_EQ(frmEffekts.lblBeschriftung(1).Caption(), T(168));
        EXPECT_EQ(frmEffekts.lblBeschriftung(14).Caption(), T(181));
        EXPECT_EQ(frmEffekts.cmdResetAuto(7).Caption(), T(327));
        EXPECT_EQ(frmEffekts.cmdResetBildkopie.Caption(), T(327));
        EXPECT_EQ(frmEffekts.optDunkleHaelfte(3).Caption(), T(322));
        EXPECT_EQ(frmEffekts.Caption(), T(1241));
        // No caption the user sees is empty: only the narrow boxes under a column heading
        // (direction, flip-flop, beam switches) have none.
        std::string leer;
        // The names of offending controls are gathered in one string, so a single failure lists
        // every one of them with its index.
        for (rt::Component* c : frmEffekts.Controls()) {
            // The "x" stands for controls that are neither label nor button. They have no caption
            // to check and must not count as empty.
            std::string text = "x";
            if (auto* l = dynamic_cast<rt::Label*>(c)) text = l->Caption();
            if (auto* b = dynamic_cast<rt::ButtonBase*>(c)) text = b->Caption();
            const std::string& n = c->Name();
            if (n == "checkVorzeichenPos" || n == "checkFlipFlop" || n == "StrahlSchalter") continue;
            if (text.empty()) leer += " " + n + "(" + std::to_string(c->Index()) + ")";
        }
        EXPECT_EQ(leer, "");
    }
    // Without this check, a table holding the same text in both languages would pass everything
    // above.
    EXPECT_NE(MessageTable(0, 1241), MessageTable(1, 1241));
}

TEST_F(EffectSwitches, SkinPaintsEveryGroupButShapeZeroKeepsItsColours) {
    const int32_t hinten0 = frmEffekts.Shape(0).BackColor(), rand0 = frmEffekts.Shape(0).BorderColor();
    SkinnFarbenSatz s;
    int32_t farbe = 0x010101;
    // Each of the fourteen colours gets its own value, 0x040302 for the first and 0x070503 for the
    // second. A control painted from the wrong field therefore fails its comparison.
    for (int32_t* f : {&s.SkinnFensterHintergrund, &s.SkinnFensterSchrift, &s.SkinnTextHintergrund, &s.SkinnTextSchrift,
                       &s.SkinnLstHintergrund, &s.SkinnLstSchrift, &s.SkinnCheckHintergrund, &s.SkinnCheckSchrift,
                       &s.SkinnOptHintergrund, &s.SkinnOptSchrift, &s.SkinnCmdSchliessenHintergrund,
                       &s.SkinnCmdSchliessenSchrift, &s.SkinnCmdSonstigeHintergrund, &s.SkinnCmdSonstigeSchrift})
        *f = (farbe += 0x030201);
    s.SkinnFrameBorderstyle = 0;
    SkinnFarben = s;
    frmEffekts.SkinnAktualisieren();

    EXPECT_EQ(frmEffekts.Shape(0).BackColor(), hinten0);
    EXPECT_EQ(frmEffekts.Shape(0).BorderColor(), rand0);
    // Shape 0 is exempt only in its colours; its border style is expected to be the skin's.
    EXPECT_EQ(frmEffekts.Shape(0).BorderStyle(), 0);
    EXPECT_EQ(frmEffekts.Shape(7).BackColor(), s.SkinnFensterHintergrund);
    EXPECT_EQ(frmEffekts.Shape(18).BorderColor(), s.SkinnFensterSchrift);
    EXPECT_EQ(frmEffekts.BackColor(), s.SkinnFensterHintergrund);
    EXPECT_EQ(frmEffekts.lblBeschriftung(0).ForeColor(), s.SkinnFensterSchrift);
    // The direction boxes are tick boxes but take the window background, unlike the flip-flop
    // boxes and beam switches below, which take the tick box colours.
    EXPECT_EQ(frmEffekts.checkVorzeichenPos(4).BackColor(), s.SkinnFensterHintergrund);
    EXPECT_EQ(frmEffekts.txtValue(16).BackColor(), s.SkinnTextHintergrund);
    EXPECT_EQ(frmEffekts.txtPerspektive.ForeColor(), s.SkinnTextSchrift);
    EXPECT_EQ(frmEffekts.checkFlipFlop(3).BackColor(), s.SkinnCheckHintergrund);
    EXPECT_EQ(frmEffekts.StrahlSchalter(7).ForeColor(), s.SkinnCheckSchrift);
    EXPECT_EQ(frmEffekts.optDunkleHaelfte(4).BackColor(), s.SkinnOptHintergrund);
    EXPECT_EQ(frmEffekts.cmdHide.BackColor(), s.SkinnCmdSchliessenHintergrund);
    EXPECT_EQ(frmEffekts.cmdHide.ForeColor(), s.SkinnCmdSchliessenSchrift);
    EXPECT_EQ(frmEffekts.cmdResetAuto(12).BackColor(), s.SkinnCmdSonstigeHintergrund);
    EXPECT_EQ(frmEffekts.cmdResetAll.ForeColor(), s.SkinnCmdSonstigeSchrift);
    EXPECT_EQ(frmEffekts.frameBildKopien.BorderStyle(), 0);
    EXPECT_EQ(frmEffekts.Frame2.BackColor(), s.SkinnFensterHintergrund);
}

TEST_F(EffectSwitches, LoadLogsItselfAndStoresTheHandleUnlessPlacementsAreBeingRestored) {
    StartCoreServices();
    // The fixture has already shown the window, so it is unloaded first to make Load run its
    // start-up again.
    frmEffekts.Unload();
    FensterpositionAktiv = true;
    // With the handle at 0, a store during the restoring of placements would be visible.
    EffektsFensterHandle = 0;
    frmEffekts.Load();
    FensterpositionAktiv = false;
    EXPECT_EQ(EffektsFensterHandle, 0);
    frmEffekts.Unload();
    frmEffekts.Load();
    EXPECT_EQ(EffektsFensterHandle, frmEffekts.hWnd());
    std::vector<std::string> zeilen;
    // The digits at the start of a log line are cut off, so the comparison does not depend on
    // them. A line containing "frm_Load" has a character that is no digit, so substr gets a valid
    // position.
    for (const std::string& z : DebugLogLines())
        if (z.find("frm_Load") != std::string::npos) zeilen.push_back(z.substr(z.find_first_not_of("0123456789")));
    // The whole list is compared, spacing included: the two Loads above are expected to leave one
    // pair of lines, one for the start and one for the end.
    EXPECT_EQ(zeilen, (std::vector<std::string>{
                          std::string(19, ' ') + "frmEffekts " + std::string(61, '*') + "frm_Load Aufgerufen",
                          std::string(19, ' ') + "frmEffekts  " + std::string(61, '-') + " frm_Load Ausgefuehrt"}));
}

} // namespace
