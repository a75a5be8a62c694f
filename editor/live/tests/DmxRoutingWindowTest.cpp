// The DMX input routing window: what its controls store, the refresh, save, load and reset
// with the start-up file, and its captions.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/InputRouting.h"
#include "editor/live/frmDMXZuordnung.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

namespace {

// Drives the routing window through its controls and checks the global record DmxInZuordnung, the
// files in the documents folder and the start-up entry in the settings. SetUp gives each test the
// standard routing and 512 channels before the window is loaded.
class DmxRoutingWindow : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        StartCoreServices();
        std::filesystem::create_directories(DocumentsDir());
        ResetInputRouting();
        DmxInZuordnungStandard();
        DmxKanalzahl = 512;
    }
    void TearDown() override {
        // Not every test has to leave the window loaded. Unloading it makes the next test build it
        // anew from its own channel count.
        if (frmDMXZuordnung.IsLoaded()) frmDMXZuordnung.Unload();
        ResetInputRouting();
        LiveTest::TearDown();
    }
    static FrmDMXZuordnung& Fenster() {
        frmDMXZuordnung.Show();
        return frmDMXZuordnung;
    }
    // The default "(none)" tells a missing entry from the "xx" that a reset stores.
    static std::string AutoLoad() {
        return INI_Schreiben_Lesen::IniGetString("AutoFileLoad", "DMX input Routing", "(none)", IniQuellDatei);
    }
    std::string Datei(const std::string& name) const { return DocumentsDir() + "/" + name; }
};

// List and option indexes start at 0 while channels and positions start at 1, so index 4 means
// channel 5 and option 19 means position 20. Track numbers start at 0 in both the list and the
// record.
TEST_F(DmxRoutingWindow, ControlsStoreIntoTheShownChannel) {
    FrmDMXZuordnung& f = Fenster();
    ASSERT_EQ(f.lstDMXKanal.ListCount(), 512);
    EXPECT_EQ(f.lstDMXKanal.ListIndex(), 0);
    EXPECT_TRUE(f.optEffektspur(0).Value());

    f.lstDMXKanal.SetListIndex(4);  // channel 5: position 5 on track 0
    EXPECT_TRUE(f.optEffektspur(4).Value());
    EXPECT_TRUE(f.lstAusgabeAuf.Selected(0));
    EXPECT_FALSE(f.lstAusgabeAuf.Selected(1));

    f.optEffektspur(19).SetValue(true);
    EXPECT_EQ(DmxInZuordnung.Timeline(5).Effektspur, 20) << "option 19 stores position 20";
    f.lstAusgabeAuf.UserClickItem(20, 0);
    // A click adds the track with the flag -1 and keeps track 0, since a channel can go to several
    // tracks.
    EXPECT_EQ(DmxInZuordnung.Timeline(5).Spur[20], -1);
    EXPECT_EQ(DmxInZuordnung.Timeline(5).Spur[0], -1);
    EXPECT_EQ(DmxInZuordnung.Timeline(4).Spur[20], 0) << "only the shown channel";

    // Showing another channel and back selects the stored option; the refresh stores nothing.
    f.lstDMXKanal.SetListIndex(0);
    // Selecting an option in code could itself run the store handler, so the record is compared
    // after switching away as well as after coming back.
    EXPECT_TRUE(f.optEffektspur(0).Value());
    EXPECT_EQ(DmxInZuordnung.Timeline(5).Effektspur, 20);
    f.lstDMXKanal.SetListIndex(4);
    EXPECT_TRUE(f.optEffektspur(19).Value());
    EXPECT_TRUE(f.lstAusgabeAuf.Selected(20));

    // Live function 3 on channel 10; a typed channel that is no entry gives 0.
    f.lstLiveDMXKanal(2).SetListIndex(9);
    EXPECT_EQ(DmxInZuordnung.Live(3), 10);
    ASSERT_TRUE(rt::input::Focus(f.lstLiveDMXKanal(2)));
    // The old text is selected first, so that the typed digits replace it instead of being added
    // to it. 999 lies above the 512 listed channels.
    f.lstLiveDMXKanal(2).SetSelStart(0);
    f.lstLiveDMXKanal(2).SetSelLength(10);
    ASSERT_TRUE(rt::input::TypeText(f.lstLiveDMXKanal(2), "999"));
    EXPECT_EQ(DmxInZuordnung.Live(3), 0);
    // A typed channel text that is no entry in the channel combo shows nothing new.
    ASSERT_TRUE(rt::input::Focus(f.lstDMXKanal));
    f.lstDMXKanal.SetSelStart(0);
    f.lstDMXKanal.SetSelLength(10);
    ASSERT_TRUE(rt::input::TypeText(f.lstDMXKanal, "abc"));
    // The window still shows channel 5, and its record is unchanged.
    EXPECT_TRUE(f.optEffektspur(19).Value());
    EXPECT_EQ(DmxInZuordnung.Timeline(5).Effektspur, 20);
}

TEST_F(DmxRoutingWindow, SixteenChannelsListAndRefreshSixteenFunctions) {
    // The count has to be set before the window is loaded, because the combos are filled from it.
    DmxKanalzahl = 16;
    DmxInZuordnung.Live(16) = 3;
    FrmDMXZuordnung& f = Fenster();
    EXPECT_EQ(f.lstDMXKanal.ListCount(), 16);
    EXPECT_EQ(f.lstDMXKanal.List(15), "16");
    EXPECT_EQ(f.lstLiveDMXKanal(23).ListCount(), 16);
    // Function 16 was put on channel 3, which is index 2. Function 15 keeps its standard channel
    // 15, which is index 14.
    EXPECT_EQ(f.lstLiveDMXKanal(15).ListIndex(), 2);
    EXPECT_EQ(f.lstLiveDMXKanal(14).ListIndex(), 14);
    // Function 17 is above the channel count: its combo is left alone by the refresh.
    f.lstLiveDMXKanal(16).SetListIndex(5);
    EXPECT_EQ(DmxInZuordnung.Live(17), 6);
    // Changes the record without the combo knowing. A refresh that reached function 17 would move
    // it to index 0, so index 5 proves that it was left alone.
    DmxInZuordnung.Live(17) = 1;
    f.Refresh_frmdmxZuordnung(1);
    EXPECT_EQ(f.lstLiveDMXKanal(16).ListIndex(), 5);
}

// The steps build on one another: the saved file is loaded again after the reset, and the start-up
// entry goes from missing to the file name and then to "xx".
TEST_F(DmxRoutingWindow, SaveLoadAndResetWithTheStartUpFile) {
    FrmDMXZuordnung& f = Fenster();
    const std::string datei = Datei("routing.DmxInMap");
    editortest::WriteFile(datei, "old content that is replaced");
    // A mark on a single track, used to follow the record through saving, resetting and loading.
    DmxInZuordnung.Timeline(7).Spur[30] = -1;

    // Cancelled dialogs change nothing.
    rt::Dialogs::respond(rt::Answer::Cancel());
    f.cmdSpeichern_Click();
    rt::Dialogs::respond(rt::Answer::Cancel());
    f.cmdLaden_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(AutoLoad(), "(none)");

    editortest::SaveDialogAnswer(datei);
    // Answers the question whether this file is to be loaded at start-up.
    rt::Dialogs::respond(rt::vbYes);
    f.cmdSpeichern_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(editortest::ReadFile(datei), DmxInRoutingBytes(DmxInZuordnung));
    EXPECT_EQ(AutoLoad(), datei);
    EXPECT_EQ(f.lblGeladeneDatei.Caption(), "Name of input Routing file:  " + datei);

    // Reset: channel 7 loses nothing of tracks 12 … 47; Yes names no start-up file.
    rt::Dialogs::respond(rt::vbYes);
    f.cmdDMXZuordnungResett_Click();
    EXPECT_EQ(AutoLoad(), "xx");
    EXPECT_EQ(f.lblGeladeneDatei.Caption(), "");
    EXPECT_EQ(DmxInZuordnung.Timeline(7).Spur[30], -1);
    // Cleared by hand because the reset leaves this track alone; after loading, -1 can then only
    // come from the file.
    DmxInZuordnung.Timeline(7).Spur[30] = 0;

    // Load with No keeps the start-up entry.
    rt::Dialogs::respond(rt::Answer::File(datei));
    rt::Dialogs::respond(rt::vbNo);
    f.cmdLaden_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(DmxInZuordnung.Timeline(7).Spur[30], -1);
    EXPECT_EQ(AutoLoad(), "xx");

    // A damaged file: a message naming it, the record kept, no start-up question.
    const std::string kaputt = Datei("cut.DmxInMap");
    editortest::WriteFile(kaputt, DmxInRoutingBytes(DmxInZuordnung).substr(0, 20000));
    // Changed after the cut file was written, so the record to be kept is not the one the file was
    // made from.
    DmxInZuordnung.Timeline(9).Effektspur = 13;
    const std::string vorher = DmxInRoutingBytes(DmxInZuordnung);
    rt::Dialogs::respond(rt::Answer::File(kaputt));
    // This is the last queued answer: the message must contain the file's name, and no start-up
    // question may follow.
    rt::Dialogs::respond(rt::vbOK, kaputt);
    f.cmdLaden_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(DmxInRoutingBytes(DmxInZuordnung), vorher);
    // The caption still names the last file that was loaded in full.
    EXPECT_EQ(f.lblGeladeneDatei.Caption(), "Name of input Routing file:  " + datei);
}

TEST_F(DmxRoutingWindow, LoadingBeforeTheWindowLoadsItAndThePlacementComesBack) {
    const std::string datei = Datei("start.DmxInMap");
    DmxInZuordnung.Timeline(1).Effektspur = 20;
    editortest::WriteFile(datei, DmxInRoutingBytes(DmxInZuordnung));
    // Puts channel 1 back to its standard, so position 20 can only come from the file.
    DmxInZuordnungStandard();
    ASSERT_FALSE(frmDMXZuordnung.IsLoaded());
    EXPECT_TRUE(frmDMXZuordnung.DMXInZuordnungLaden(datei));
    EXPECT_TRUE(frmDMXZuordnung.IsLoaded());
    // Loading the file also refreshes the controls: channel 1 is shown with option 19, which is
    // position 20.
    EXPECT_TRUE(frmDMXZuordnung.optEffektspur(19).Value());

    frmDMXZuordnung.Show();
    // Unloading stores this placement and the next Show restores it.
    frmDMXZuordnung.Move(1500, 1200);
    frmDMXZuordnung.Unload();
    frmDMXZuordnung.Show();
    EXPECT_EQ(frmDMXZuordnung.Left(), 1500);
    EXPECT_EQ(frmDMXZuordnung.Top(), 1200);
}

TEST_F(DmxRoutingWindow, CaptionsFollowTheLanguage) {
    const std::string folder = editortest::BuiltProgramFolder();
    ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
    // The program path points to the built texts only while they are read, then goes back to the
    // test's own folder.
    rt::App.SetPath(folder);
    Modul_Global::LoadMessages();
    rt::App.SetPath(ProgramFolder());
    FrmDMXZuordnung& f = Fenster();
    for (uint8_t sprache : {uint8_t{0}, uint8_t{1}}) {
        Sprache = sprache;
        f.Beschriften();
        SCOPED_TRACE(int{sprache});
        const std::string spur = MessageTable(Sprache, 953);
        // An empty text would let the comparisons below pass without showing that any text had
        // been loaded.
        ASSERT_FALSE(spur.empty());
        ASSERT_EQ(f.lstAusgabeAuf.ListCount(), 48);
        // Both letters fit three tracks to a side: 5 / 3 = 1 is B and 47 / 3 = 15 is P.
        EXPECT_EQ(f.lstAusgabeAuf.List(5), spur + ":5 Seite:B");
        EXPECT_EQ(f.lstAusgabeAuf.List(47), spur + ":47 Seite:P");
        EXPECT_EQ(f.lblBezeichnung(18).Caption(), "F1 - F12");
        EXPECT_EQ(f.optEffektspur(19).Caption(), MessageTable(Sprache, 880));
        EXPECT_EQ(f.lblBezeichnung(19).Caption(), MessageTable(Sprache, 880));
        EXPECT_EQ(f.lblBezeichnung(20).Caption(), "BPM");
        EXPECT_EQ(f.lblBezeichnung(21).Caption(), MessageTable(Sprache, 1258));
        EXPECT_EQ(f.lblBezeichnung(22).Caption(), MessageTable(Sprache, 1271));
        EXPECT_EQ(f.lblBezeichnung(23).Caption(), MessageTable(Sprache, 1273));
        EXPECT_EQ(SpurNamen(1), MessageTable(Sprache, 167));
        EXPECT_EQ(SpurNamen(17), MessageTable(Sprache, 169) + " 2 Y");
        // The options count from 0 and the names from 1, so option 16 carries name 17.
        EXPECT_EQ(f.optEffektspur(16).Caption(), SpurNamen(17));
        EXPECT_EQ(f.Caption(), MessageTable(Sprache, 865));
    }
    // If both languages had the same text, the loop above could not show that the captions follow
    // the switch.
    EXPECT_NE(MessageTable(0, 865), MessageTable(1, 865));
}

} // namespace
