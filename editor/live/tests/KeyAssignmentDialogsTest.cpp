// The press-the-key prompt and the assignment list window.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/frmZuordnen_TasteDruecken.h"
#include "editor/live/frmZuordnung.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class KeyAssignmentDialogs : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        LoadShippedTexts();
    }
};

TEST_F(KeyAssignmentDialogs, ClosingThePromptAssignsNothingAndEndsBothModes) {
    // A gets a figure first, so the comparison below would also notice an assignment being cleared
    // and not only one being added.
    KeyFigur(65) = 3;
    const vb::VBArray<int16_t> vorher = KeyFigur;
    for (bool dmx : {false, true}) {
        SCOPED_TRACE(dmx ? "DMX macro" : "figure");
        (dmx ? DmxTasteZuordnen : TastenZuordnungAktiv) = true;
        // The modal Show does not return while the prompt is open, so the closing has to be
        // scheduled before the call and runs from inside it.
        harness.At(300, [] { rt::input::CloseForm(frmZuordnen_TasteDruecken); });
        frmZuordnen_TasteDruecken.Show(rt::vbModal);
        EXPECT_FALSE(frmZuordnen_TasteDruecken.IsLoaded());
        EXPECT_FALSE(TastenZuordnungAktiv);
        EXPECT_FALSE(DmxTasteZuordnen);
        // The whole table is compared, since a wrong assignment could land in the slot of another
        // key.
        for (long k = vorher.LBound(); k <= vorher.UBound(); ++k) ASSERT_EQ(KeyFigur(k), vorher(k)) << k;
    }
    EXPECT_EQ(keyListeGespeichert, 0);
}

TEST_F(KeyAssignmentDialogs, ThePromptPassesKeysToTheGlobalHandlerWhichAssignsOrRefuses) {
    EditorSpur = 0;
    // Figure 4 on the edited track is what the key is to play; the assignment takes it from there.
    Tracks(0).Figur = 4;
    TastenZuordnungAktiv = true;
    TasteLoesenIgnorieren = true;
    const std::string hinweis = MessageTable(Sprache, 785);
    harness.At(100, [&] {
        // The answer has to be in place before the key arrives, because the note is shown during
        // the key call. Press and release each show it, so each needs an answer of its own.
        rt::Dialogs::respond(rt::vbOK, hinweis);
        rt::input::KeyDown(frmZuordnen_TasteDruecken, 13);
        rt::Dialogs::respond(rt::vbOK, hinweis);
        rt::input::KeyUp(frmZuordnen_TasteDruecken, 13);
        EXPECT_TRUE(frmZuordnen_TasteDruecken.Visible()) << "a reserved key leaves the prompt open";
        // B is not reserved, so this press makes the assignment. That hides the prompt, which lets
        // the modal Show below return.
        rt::input::KeyDown(frmZuordnen_TasteDruecken, 66, 1);  // with Shift: not passed on
    });
    frmZuordnen_TasteDruecken.Show(rt::vbModal);
    EXPECT_EQ(frmZuordnen_TasteDruecken.Label1.Caption(), MessageTable(Sprache, 145));
    EXPECT_FALSE(frmZuordnen_TasteDruecken.Visible()) << "the dispatcher hid it";
    EXPECT_FALSE(TastenZuordnungAktiv);
    EXPECT_EQ(KeyFigur(66), 4) << "B's free slot now plays the edited figure";
    // The table is saved once, for B; the refused Enter before it saved nothing.
    EXPECT_EQ(keyListeGespeichert, 1);
    EXPECT_FALSE(TimelineSpielt) << "Enter was refused";
}

TEST_F(KeyAssignmentDialogs, TheListWindowSpeaksTheChosenLanguage) {
    for (uint8_t sprache : {uint8_t{0}, uint8_t{1}}) {
        // The language has to be set before the window is shown, since the captions are read right
        // after Show.
        Sprache = sprache;
        rt::ResetRuntime();
        frmZuordnung.Show();
        EXPECT_EQ(frmZuordnung.Command1.Caption(), MessageTable(sprache, 894));
        EXPECT_EQ(frmZuordnung.cmdNext.Caption(), MessageTable(sprache, 893));
        EXPECT_EQ(frmZuordnung.Caption(), frmHaupt.cmdKey.Caption());
        EXPECT_FALSE(frmZuordnung.cmdNext.Visible());
        EXPECT_FALSE(frmZuordnung.List1.Visible());
    }
    // The comparisons above would also hold if both languages returned the same or an empty text,
    // so one caption is pinned and the two are shown to differ.
    EXPECT_EQ(MessageTable(1, 894), "Close");
    EXPECT_NE(MessageTable(0, 894), MessageTable(1, 894));
    Sprache = 0;
}

TEST_F(KeyAssignmentDialogs, ACallerWaitingForNextPagesOnAndStopsOnAClickOrOk) {
    frmZuordnung.Show();
    // The wait below blocks its caller, so the click is scheduled first and arrives while the wait
    // is running.
    harness.At(500, [] { rt::input::Click(frmZuordnung.cmdNext); });
    const double start = harness.NowMs();
    EXPECT_TRUE(frmZuordnung.NaechsteSeiteAbwarten()) << "Next: the next page";
    // The elapsed time shows that the call really waited for the click and did not return at once.
    EXPECT_GE(harness.NowMs() - start, 500);
    EXPECT_TRUE(frmZuordnung.Visible());
    // A point on the form itself, away from the buttons, counts as a stop: the result is false and
    // the window is hidden.
    harness.At(700, [] { rt::input::ClickAt(frmZuordnung, 2000, 5000); });
    EXPECT_FALSE(frmZuordnung.NaechsteSeiteAbwarten()) << "a click on the page stops";
    EXPECT_FALSE(frmZuordnung.Visible());
    EXPECT_TRUE(frmZuordnung.IsLoaded()) << "only hidden";
    frmZuordnung.Show();
    // The list is made visible so that the last check can see OK hiding it again.
    frmZuordnung.List1.SetVisible(true);
    harness.At(300, [] { rt::input::Click(frmZuordnung.Command1); });
    EXPECT_FALSE(frmZuordnung.NaechsteSeiteAbwarten()) << "ok stops";
    EXPECT_FALSE(frmZuordnung.List1.Visible());
}

} // namespace
