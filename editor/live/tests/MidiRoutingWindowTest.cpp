// The MIDI input routing window: the file through save and load with the version rule, the
// assignment list, the text boxes' rule, the enable rule and the placement.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/live/InputRouting.h"
#include "editor/live/frmMIDIZuordnung.h"

#include <gtest/gtest.h>

namespace {

// Exercises the routing window on real files: each test opens the window, works its controls or
// file buttons, and compares the global MidiInZuordnung, the saved bytes and the start-up entry in
// the settings file. Message boxes and file dialogs take their answers from a queue, so a test
// queues them, in the order they will appear, before the click that raises them. The window and
// the record are shared globals, and SetUp leaves the record with two assignments, the count from
// which the tests work out their list positions and file sizes.
class MidiRoutingWindow : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        StartCoreServices();
        std::filesystem::create_directories(DocumentsDir());
        ResetInputRouting();
        // Gives the two message numbers short known texts, so that the queued answers can
        // recognise their boxes by "T1236" and "T876".
        MessageTable.Set(Sprache, 1236, "T1236 version");
        MessageTable.Set(Sprache, 876, "T876 autoload");
        frmHaupt.MidiZuordnungDimensionieren();
    }
    void TearDown() override {
        // The window is a global that outlives the test, so it is unloaded before the record it
        // shows is reset.
        if (frmMIDIZuordnung.IsLoaded()) frmMIDIZuordnung.Unload();
        ResetInputRouting();
        LiveTest::TearDown();
    }
    static FrmMIDIZuordnung& Fenster() {
        frmMIDIZuordnung.Show();
        return frmMIDIZuordnung;
    }
    static std::string AutoLoad() {
        // The fallback "(none)" tells a missing entry apart from "xx", which a reset writes.
        return INI_Schreiben_Lesen::IniGetString("AutoFileLoad", "Midi input Routing", "(none)", IniQuellDatei);
    }
    std::string Datei(const std::string& name) const { return DocumentsDir() + "/" + name; }
    static std::vector<std::string> Zuordnungen() {
        std::vector<std::string> out;
        for (int i = 0; i < frmMIDIZuordnung.lstZuordnungAuswahl.ListCount(); ++i)
            out.push_back(frmMIDIZuordnung.lstZuordnungAuswahl.List(i));
        return out;
    }
};

TEST_F(MidiRoutingWindow, SaveAddLoadAndResetThroughTheWindow) {
    FrmMIDIZuordnung& f = Fenster();
    const std::string standard = Datei("standard.MidiInMap");
    rt::Dialogs::respond(rt::Answer::File(standard), "Midi in Routing");
    rt::Dialogs::respond(rt::vbYes, "T876");
    f.cmdSpeichern_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    const std::string bytes = editortest::ReadFile(standard);
    // 11 bytes of header, 102 for each assignment and 101 after them: 11 + 2 * 102 + 101 = 316.
    // The offsets checked below follow from this: the second assignment starts at 113 and the part
    // after the assignments at 215.
    ASSERT_EQ(bytes.size(), 316u);
    EXPECT_EQ(bytes.substr(0, 17), std::string("\xCF\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00\x90\x00\x00\x00\xFF\xFF", 17));
    EXPECT_EQ(bytes.substr(113, 6), std::string("\x80\x00\x00\x00\xFF\xFF", 6));
    EXPECT_EQ(bytes.substr(215, 3), std::string("\xFF\xFF\x03", 3));
    EXPECT_EQ(bytes.substr(314, 2), std::string("\x01\x02", 2));
    EXPECT_EQ(AutoLoad(), standard);

    for (int i = 0; i < 3; ++i) f.Command1_Click();
    // The two assignments of the start become five, and the newly added one is selected, index 4.
    EXPECT_EQ(f.lstZuordnungAuswahl.ListIndex(), 4);
    const std::string fuenf = Datei("five.MidiInMap");
    rt::Dialogs::respond(rt::Answer::File(fuenf), "Midi in Routing");
    rt::Dialogs::respond(rt::vbNo, "T876");
    f.cmdSpeichern_Click();
    // Three more assignments at 102 bytes each: 316 + 306 = 622.
    EXPECT_EQ(editortest::ReadFile(fuenf).size(), 622u);
    EXPECT_EQ(AutoLoad(), standard) << "No keeps the start-up entry";

    // Reset: two assignments again; Yes names no start-up file.
    rt::Dialogs::respond(rt::vbYes, "T876");
    f.cmdMidiZuordnungResett_Click();
    EXPECT_EQ(Zuordnungen(), (std::vector<std::string>{"Zuordnung 0", "Zuordnung 1"}));
    EXPECT_EQ(AutoLoad(), "xx");

    rt::Dialogs::respond(rt::Answer::File(fuenf), "Midi in Routing");
    rt::Dialogs::respond(rt::vbNo, "T876");
    f.cmdLaden_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Zuordnungen(), (std::vector<std::string>{"Zuordnung 0", "Zuordnung 1", "Zuordnung 2", "Zuordnung 3",
                                                       "Zuordnung 4"}));
    EXPECT_EQ(f.lstZuordnungAuswahl.ListIndex(), 0);

    // A cancelled dialog changes nothing.
    rt::Dialogs::respond(rt::Answer::Cancel(), "Midi in Routing");
    // No answer is queued for the start-up question, because a cancelled file dialog must end the
    // action before it is asked.
    f.cmdLaden_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(MidiInZuordnung.Timeline.UBound(), 4);
}

TEST_F(MidiRoutingWindow, VersionRuleAndDamagedFiles) {
    FrmMIDIZuordnung& f = Fenster();
    MidiInZuordnung.Version = 207;
    const std::string voll = MidiRoutingBytes(MidiInZuordnung);
    const std::string alt = Datei("old.MidiInMap");
    // Keeps the header and both assignments, 215 bytes, and drops the 101 after them. Such a file
    // is reported as older but still loads, and LiveKanal is 1 afterwards.
    editortest::WriteFile(alt, voll.substr(0, 11 + 2 * 102));
    rt::Dialogs::respond(rt::vbOK, "is a older one");
    EXPECT_TRUE(f.MidiZuordnungLaden(alt));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(MidiInZuordnung.LiveKanal, 1);

    const std::string null = Datei("zero.MidiInMap");
    // Replaces just the first byte, which holds the version, and leaves the length complete.
    // Version 0 brings its own message and not the one about an older file.
    editortest::WriteFile(null, std::string(1, '\0') + voll.substr(1));
    rt::Dialogs::respond(rt::vbOK, "T1236");
    EXPECT_TRUE(f.MidiZuordnungLaden(null));
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << "one message only";
    EXPECT_EQ(MidiInZuordnung.Version, 0);

    // Damaged: a message naming the file, the record kept, no start-up question.
    MidiInZuordnung.Timeline(1).Effektspur = 7;
    // The changed Effektspur makes the record differ from the file, so a loader that overwrote any
    // of it before noticing the damage would show up in the comparison.
    const std::string vorher = MidiRoutingBytes(MidiInZuordnung);
    const std::string kaputt = Datei("cut.MidiInMap");
    // 100 bytes end inside the first assignment, which would need 11 + 102 = 113.
    editortest::WriteFile(kaputt, voll.substr(0, 100));
    rt::Dialogs::respond(rt::Answer::File(kaputt), "Midi in Routing");
    rt::Dialogs::respond(rt::vbOK, kaputt);
    f.cmdLaden_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(MidiRoutingBytes(MidiInZuordnung), vorher);
    EXPECT_EQ(f.lblGeladeneDatei.Caption(), "");
}

TEST_F(MidiRoutingWindow, ControlsStoreAndTheEnableRule) {
    // Set before the window opens, because in record lane mode the assignment controls are
    // disabled.
    MidiInZuordnung.WieRecordspur = 0;
    FrmMIDIZuordnung& f = Fenster();
    f.optFunktion(0).SetValue(true);
    f.lstZuordnungAuswahl.SetListIndex(1);
    f.optEffektspur(19).SetValue(true);
    EXPECT_EQ(MidiInZuordnung.Timeline(1).Effektspur, 19);
    // The field holds one byte, so text that is not a number from 0 to 255 leaves the stored 128
    // as it was.
    for (const char* falsch : {"300", "-1", "abc", ""}) {
        f.Text1.SetText(falsch);
        EXPECT_EQ(MidiInZuordnung.Timeline(1).MessageNr, 128) << falsch;
    }
    f.Text1.SetText("176");
    EXPECT_EQ(MidiInZuordnung.Timeline(1).MessageNr, 176);
    f.lstEffekt.SetListIndex(21);
    f.Text4.SetText("300");
    EXPECT_EQ(MidiInZuordnung.Live[21].MessageNr, 0);
    f.Text4.SetText("185");
    EXPECT_EQ(MidiInZuordnung.Live[21].MessageNr, 185);
    EXPECT_EQ(f.lstEffekt.ListCount(), 24);
    EXPECT_EQ(f.lstEffekt.List(20), "BPM");

    EXPECT_TRUE(f.Text1.Enabled());
    f.checkMidiWieRecordSpur.SetValue(rt::vbChecked);
    EXPECT_EQ(MidiInZuordnung.WieRecordspur, -1);
    // Choosing an assignment applies the enable rule again, and so does the change of width below.
    f.lstZuordnungAuswahl_Click();
    EXPECT_FALSE(f.Text1.Enabled());
    EXPECT_FALSE(f.optEffektspur(3).Enabled());
    EXPECT_FALSE(f.lstAusgabeAuf.Enabled());
    f.Move(f.Left(), f.Top(), f.Width() + 300, f.Height());
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_FALSE(f.OptData2Value(1).Enabled());
}

// Opened again, the window lists every assignment the table holds, however the table grew
// while the window was closed, and an edit of a new assignment lands in that assignment.
TEST_F(MidiRoutingWindow, ReopenedTheWindowListsEveryAssignmentAndEditsTheChosenOne) {
    const std::string vier = Datei("four.MidiInMap");
    struct Fall {
        const char* wie;
        void (*wachsen)(const std::string&);  // grows the table to entries 0 … 3
    };
    const Fall faelle[] = {
        {"added in the window, which was closed then",
         [](const std::string&) {
             Fenster().Command1_Click();
             frmMIDIZuordnung.Command1_Click();
             frmMIDIZuordnung.Unload();
         }},
        {"loaded while the window was closed",
         [](const std::string& datei) {
             MidiInZuordnung.Timeline.ReDimPreserve(0, 3);
             MidiInZuordnung.Timeline(3).MessageNr = 176;
             ASSERT_TRUE(frmMIDIZuordnung.MidiZuordnungSpeichern(datei));
             // Shrinks the table to two entries again after saving, so that the four checked later
             // can have come from the file alone.
             frmHaupt.MidiZuordnungDimensionieren();
             frmMIDIZuordnung.Unload();
             ASSERT_TRUE(frmMIDIZuordnung.MidiZuordnungLaden(datei));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        frmHaupt.MidiZuordnungDimensionieren();
        MidiInZuordnung.WieRecordspur = 0;
        fall.wachsen(vier);
        // An assertion that fails inside one of the lambdas ends just that lambda, so the size is
        // checked here before the window is used.
        ASSERT_EQ(MidiInZuordnung.Timeline.UBound(), 3);
        FrmMIDIZuordnung& f = Fenster();
        EXPECT_EQ(Zuordnungen(), (std::vector<std::string>{"Zuordnung 0", "Zuordnung 1", "Zuordnung 2", "Zuordnung 3"}));

        // Adds a fifth assignment and selects it. The edits below must reach entry 4, which needs
        // list positions and table indexes to agree after reopening.
        f.Command1_Click();
        EXPECT_EQ(f.lstZuordnungAuswahl.List(f.lstZuordnungAuswahl.ListIndex()), "Zuordnung 4");
        f.Text1.SetText("144");
        f.Text2.SetText("60");
        ASSERT_EQ(MidiInZuordnung.Timeline.UBound(), 4);
        EXPECT_EQ(MidiInZuordnung.Timeline(4).MessageNr, 144);
        EXPECT_EQ(MidiInZuordnung.Timeline(4).SelectValue, 60);
        EXPECT_EQ(MidiInZuordnung.Timeline(2).SelectValue, 0) << "the entry the list's third item once pointed at";
        // Closes the window so that the next case also starts from a closed one.
        f.Unload();
    }
}

TEST_F(MidiRoutingWindow, PlacementComesBackDespiteTheTwoSpellings) {
    FrmMIDIZuordnung& f = Fenster();
    f.Move(1800, 900);
    // Unloading stores the position, and the next Show has to read it back.
    f.Unload();
    Fenster();
    EXPECT_EQ(frmMIDIZuordnung.Left(), 1800);
    EXPECT_EQ(frmMIDIZuordnung.Top(), 900);
}

} // namespace
