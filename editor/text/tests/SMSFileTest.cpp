// Text messages from files in a temporary folder on the virtual clock: the field rules of a
// message file, keeping as "._ms" or deleting, a tick's batch of files and its one request,
// files that cannot be read, the interval box, Start and Stop.
#include "editor/core/EditorTestSupport.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmSMS.h"
#include "editor/text/tests/SmsTestWindow.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FileLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Each test works on a new folder under Root() that the window's folder list points at. It writes
// message files there with Datei, then either calls tmrSMSfromFile_Timer() itself or starts
// polling and lets the harness run the virtual clock. The outcome is read in three places: the
// rows of gridSMS, the names left in the folder, and the global SMSUebergabeAnstehend, which a
// tick sets when it asks for output. Window and flag outlive a single tick, so row counts add up
// within a test and the flag has to be cleared between ticks.
class SMSFileTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        // Output runs: a request only waits for the frame advance.
        frmHaupt.cmdPlay.SetCaption(T(62));
        // The flag is a global, so one left set would look like a request from the first tick.
        SMSUebergabeAnstehend = false;
        frmSMS.Load();
        // With the question off a tick runs through without a dialog;
        // StopChosenAtATicksQuestionKeepsPollingOff turns it on for itself.
        frmSMS.CheckAbfrageVorAusgabe.SetValue(rt::vbUnchecked);
        ordner = Root() + "/sms-eingang";
        fs::create_directories(ordner);
        frmSMS.lstDir.SetPath(ordner);
    }
    void TearDown() override {
        smstest::SmsFensterSchliessen();
        SMSUebergabeAnstehend = false;
        EditorTest::TearDown();
    }
    static std::string T(int n) { return MessageTable(Sprache, n); }
    void Datei(const std::string& name, const std::string& bytes) const { editortest::WriteFile(ordner + "/" + name, bytes); }
    // Sorted because a directory iterator gives no fixed order. The order is by byte, so capitals
    // come first: "A._ms" stands before "b._ms".
    Strings Namen() const {
        Strings out;
        for (const auto& e : fs::directory_iterator(ordner)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Columns 0 to 4 are row number, sender, time, text and complete message. Row 0 is the
    // heading, so a grid without messages has Rows() == 1 and the first message is row 1.
    static Strings Zeile(int r) {
        Strings out;
        for (int c = 0; c <= 4; ++c) out.push_back(frmSMS.gridSMS.TextMatrix(r, c));
        return out;
    }
    // Takes the request and clears it in one step, so the next call reports only what later ticks
    // asked for.
    static void Anfragen(bool& angefragt) {
        angefragt = SMSUebergabeAnstehend;
        SMSUebergabeAnstehend = false;
    }

    std::string ordner;
};

TEST_F(SMSFileTest, FieldsOfAMessageFileMakeTheRow) {
    struct Fall {
        const char* name;
        std::string bytes;
        Strings zeile;  // From, Time, TEXT, complete message
    };
    // The complete message is built from the first three fields; the fourth goes to the text
    // column alone. That is why "x" shows up here only in the last entry.
    const Strings anna{"Anna", "12:30", "Hello", "SMS From File: Anna 12:30 x"};
    // Missing fields count as empty but keep their separating blanks: two fields leave one blank
    // at the end, an empty file leaves three after the colon. An unclosed quote makes the rest of
    // the file one field, comma included. The literal before "e" is split because "\xDFe" would be
    // read as one longer hex escape.
    const Fall faelle[] = {
        {"one line", "Anna,12:30,x,Hello\r\n", anna},
        {"four lines", "Anna\r\n12:30\r\nx\r\nHello\r\n", anna},
        {"LF lines, blanks around", "  Anna  \n12:30\nx\nHello", anna},
        {"quoted fourth field", "Anna,12:30,x,\"Hello, you, all\"\r\n", {"Anna", "12:30", "Hello, you, all", "SMS From File: Anna 12:30 x"}},
        {"two fields", "Anna,12:30\r\n", {"Anna", "12:30", "", "SMS From File: Anna 12:30 "}},
        {"empty file", "", {"", "", "", "SMS From File:   "}},
        {"unclosed quote", "\"Anna,12:30", {"Anna,12:30", "", "", "SMS From File: Anna,12:30  "}},
        {"single-byte text", "Ren\xE9,9:00,x,Gr\xFC\xDF" "e", {"Ren\xE9", "9:00", "Gr\xFC\xDF" "e", "SMS From File: Ren\xE9 9:00 x"}},
    };
    int r = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Datei("m.sms", f.bytes);
        frmSMS.tmrSMSfromFile_Timer();
        // The grid is not cleared between cases, so case r lands in row r and Rows() is r plus the
        // heading.
        ASSERT_EQ(frmSMS.gridSMS.Rows(), ++r + 1);
        Strings erwartet{std::to_string(r)};
        erwartet.insert(erwartet.end(), f.zeile.begin(), f.zeile.end());
        EXPECT_EQ(Zeile(r), erwartet);
        // Removes the kept copy so that the next case starts with an empty folder.
        fs::remove(ordner + "/m._ms");
    }
}

TEST_F(SMSFileTest, ReadFilesAreKeptAsUnderscoreMsOrDeletedAndNotReadAgain) {
    for (bool loeschen : {false, true}) {
        SCOPED_TRACE(loeschen);
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        frmSMS.checkLoeschen.SetValue(loeschen ? rt::vbChecked : rt::vbUnchecked);
        Datei("news.sms", "Anna,12:30,x,Hello");
        // An older kept copy is overwritten.
        if (!loeschen) Datei("news._ms", "alt");
        // The second pass begins with the row of the first still in the grid, so the count is
        // compared with this value and not with a constant.
        const int vorher = frmSMS.gridSMS.Rows();
        bool angefragt = false;
        frmSMS.tmrSMSfromFile_Timer();
        Anfragen(angefragt);
        EXPECT_TRUE(angefragt);
        EXPECT_EQ(Namen(), loeschen ? Strings{} : Strings{"news._ms"});
        if (!loeschen) {
            EXPECT_EQ(editortest::ReadFile(ordner + "/news._ms"), "Anna,12:30,x,Hello");
        }
        // In the keeping pass "news._ms" is still in the folder here; its ending must shield it
        // from a second read.
        frmSMS.tmrSMSfromFile_Timer();
        Anfragen(angefragt);
        EXPECT_FALSE(angefragt) << "nothing read, nothing requested";
        EXPECT_EQ(frmSMS.gridSMS.Rows(), vorher + 1);
    }
}

TEST_F(SMSFileTest, ATickReadsInListingOrderAndRequestsOnceWithTheEmptyRowText) {
    // Starts as true so that the false below can only come from the flag.
    bool angefragt = true;
    frmSMS.tmrSMSfromFile_Timer();
    Anfragen(angefragt);
    EXPECT_FALSE(angefragt) << "an empty folder requests nothing";
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 1);

    // Written out of order, so rows A, B, C show that the listing is sorted. "b.SMS" must match in
    // spite of its capitals, and "d.txt" must stay untouched.
    Datei("c.sms", "C,3,x,drei");
    Datei("A.sms", "A,1,x,eins");
    Datei("b.SMS", "B,2,x,zwei");
    Datei("d.txt", "D,4,x,vier");
    // Stands for a row requested earlier. The batch has to replace it with the empty text, not
    // with the number of one of its rows.
    frmSMS.AngefragteZeile = "7";
    frmSMS.tmrSMSfromFile_Timer();
    ASSERT_EQ(frmSMS.gridSMS.Rows(), 4);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Zeile(r)[1], Strings({"A", "B", "C"})[static_cast<std::size_t>(r - 1)]);
    EXPECT_TRUE(SMSUebergabeAnstehend);
    EXPECT_EQ(frmSMS.AngefragteZeile, "");
    EXPECT_EQ(Namen(), (Strings{"A._ms", "b._ms", "c._ms", "d.txt"}));
    EXPECT_EQ(frmSMS.SMSDateiAnzahl, 3);
}

TEST_F(SMSFileTest, AHundredFilesATickAndANameWithWildcardsDeletesOnlyItself) {
    frmSMS.checkLoeschen.SetValue(rt::vbChecked);
    // 99 numbered files, then "m?.sms" as the hundredth; five more wait for the next tick,
    // and "m?" as a pattern would match each of them.
    for (int i = 0; i < 99; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "m%03d.sms", i);
        Datei(name, std::string(name) + ",t,x,text");
    }
    Datei("m?.sms", "m?,t,x,text");
    // '?' sorts after the digits and before the letters, so these five come behind "m?.sms" and
    // fall outside the first hundred.
    const Strings spaeter{"ma", "mb", "mc", "md", "mz"};
    for (const std::string& s : spaeter) Datei(s + ".sms", s + ",t,x,text");
    frmSMS.tmrSMSfromFile_Timer();
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 101);
    EXPECT_EQ(Zeile(100)[1], "m?");
    // Had the delete treated "m?.sms" as a pattern, these files would be gone without ever having
    // been read.
    EXPECT_EQ(Namen(), (Strings{"ma.sms", "mb.sms", "mc.sms", "md.sms", "mz.sms"}));
    frmSMS.tmrSMSfromFile_Timer();
    ASSERT_EQ(frmSMS.gridSMS.Rows(), 106);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Zeile(101 + k)[1], spaeter[static_cast<std::size_t>(k)]);
    EXPECT_TRUE(Namen().empty());
}

TEST_F(SMSFileTest, AFileThatCannotBeOpenedStaysAndAddsNoRow) {
    // A name in the folder whose file is gone (a link to nothing): listed, not readable.
    fs::create_symlink(ordner + "/fehlt", ordner + "/a.sms");
    bool angefragt = true;
    frmSMS.tmrSMSfromFile_Timer();
    Anfragen(angefragt);
    EXPECT_FALSE(angefragt);
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 1);
    // fs::exists follows a link and would report false for one without a target, so the link
    // itself is tested.
    EXPECT_TRUE(fs::is_symlink(ordner + "/a.sms"));
    Datei("b.sms", "B,2,x,zwei");
    // "a.sms" is listed before "b.sms"; a file that fails to open must not hold up those behind
    // it.
    frmSMS.tmrSMSfromFile_Timer();
    Anfragen(angefragt);
    EXPECT_TRUE(angefragt);
    ASSERT_EQ(frmSMS.gridSMS.Rows(), 2);
    EXPECT_EQ(Zeile(1)[1], "B");
    // Its writer finishes: the next tick reads it.
    Datei("fehlt", "A,1,x,eins");
    frmSMS.tmrSMSfromFile_Timer();
    ASSERT_EQ(frmSMS.gridSMS.Rows(), 3);
    EXPECT_EQ(Zeile(2)[1], "A");
}

TEST_F(SMSFileTest, IntervalBoxCountsInTensOfSecondsWithinTheTimersRange) {
    struct Fall {
        const char* text;
        int ms;
    };
    // The number in the box times 10000 gives milliseconds, rounded and held within 0 to 65535:
    // "7" would be 70000 and becomes 65535, "0.00016" is 1.6 and becomes 2. Only the leading
    // number counts, so "3 Minuten" is 30000 and "abc" is 0.
    const Fall faelle[] = {{"1", 10000},   {"2", 20000},     {"0.5", 5000},     {"0", 0},      {"6.5535", 65535},
                           {"7", 65535},   {"1e999", 65535}, {"-1", 0},         {"-1e999", 0}, {"abc", 0},
                           {"3 Minuten", 30000}, {"0.00004", 0}, {"0.00016", 2}};
    for (const Fall& f : faelle) {
        frmSMS.textIntervall.SetText(f.text);
        EXPECT_EQ(frmSMS.tmrSMSfromFile.Interval(), f.ms) << f.text;
    }
}

TEST_F(SMSFileTest, StartTicksAtOnceThenByTheIntervalAndStopEndsPolling) {
    // Without this choice Start shows a note and does not poll, see
    // StartUnderKeineOnlyShowsItsNote.
    frmSMS.optOutput(1).SetValue(true);
    frmSMS.textIntervall.SetText("2");
    Datei("a.sms", "A,1,x,eins");
    frmSMS.cmdStart_Click();
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 2) << "Start's own tick";
    EXPECT_FALSE(frmSMS.cmdStart.Enabled());
    EXPECT_TRUE(frmSMS.cmdStop.Enabled());
    EXPECT_TRUE(frmSMS.tmrSMSfromFile.Enabled());
    Datei("b.sms", "B,2,x,zwei");
    // "2" means 20000 ms: nothing may happen by 19900, and the tick must have come by 20100.
    harness.RunFor(19900);
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 2);
    harness.RunFor(200);
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 3);
    // Interval "0": no tick after Start's own.
    frmSMS.cmdStop_Click();
    EXPECT_TRUE(frmSMS.cmdStart.Enabled());
    EXPECT_FALSE(frmSMS.cmdStop.Enabled());
    EXPECT_FALSE(frmSMS.tmrSMSfromFile.Enabled());
    frmSMS.textIntervall.SetText("0");
    frmSMS.cmdStart_Click();
    // Written after Start's own tick, so only a timer tick could read it, and an interval of 0
    // must not give one.
    Datei("c.sms", "C,3,x,drei");
    harness.RunFor(120000);
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 3);
    EXPECT_TRUE(fs::exists(ordner + "/c.sms"));
}

TEST_F(SMSFileTest, StopChosenAtATicksQuestionKeepsPollingOff) {
    frmSMS.optOutput(1).SetValue(true);
    frmSMS.cmdStart_Click();
    ASSERT_TRUE(frmSMS.tmrSMSfromFile.Enabled());
    // The next tick asks before output; the operator presses Stop while the question waits.
    struct StopBeiFrage : rt::MessageBoxOnlyProvider {
        int fragen = 0;
        int MsgBox(const rt::MsgBoxRequest&) override { return rt::vbOK; }
        std::optional<std::string> InputBox(const rt::InputBoxRequest&) override {
            ++fragen;
            frmSMS.cmdStop_Click();
            return std::string("ok");
        }
    } provider;
    rt::Dialogs::SetProvider(&provider);
    // Takes the provider out again even when an ASSERT leaves the test early. Declared after
    // provider, it is destroyed first, so the dialogs never hold a pointer to a dead object.
    struct Ohne {
        ~Ohne() { rt::Dialogs::SetProvider(nullptr); }
    } ohne;
    frmSMS.CheckAbfrageVorAusgabe.SetValue(rt::vbChecked);
    Datei("a.sms", "A,1,x,eins");
    harness.RunFor(10100);
    EXPECT_EQ(provider.fragen, 1);
    ASSERT_EQ(frmSMS.gridSMS.Rows(), 2);
    EXPECT_EQ(Zeile(1)[3], "ok");
    // The tick goes on after the question and finishes its row, but it must not switch the timer
    // back on.
    EXPECT_FALSE(frmSMS.tmrSMSfromFile.Enabled());
    EXPECT_TRUE(frmSMS.cmdStart.Enabled());
    Datei("b.sms", "B,2,x,zwei");
    harness.RunFor(30000);
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 2);
    EXPECT_TRUE(fs::exists(ordner + "/b.sms"));
}

TEST_F(SMSFileTest, ADriveChangeMovesTheFolderList) {
    rt::SetDriveTable({{"c:", "/"}, {"t:", ordner}});
    struct Zurueck {
        ~Zurueck() { rt::SetDriveTable({}); }
    } zurueck;
    // Moves the list away from the test folder first, so that only the drive change can bring it
    // back.
    frmSMS.lstDir.SetPath("/");
    frmSMS.lstDrive.SetDrive("t:");
    EXPECT_EQ(frmSMS.lstDir.Path(), ordner);
    // The folder polled is the one the list shows.
    Datei("a.sms", "A,1,x,eins");
    frmSMS.tmrSMSfromFile_Timer();
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 2);
}

TEST_F(SMSFileTest, StartUnderKeineOnlyShowsItsNote) {
    Datei("a.sms", "A,1,x,eins");
    // Queues the answer for the expected note; AllAnswered() below then proves that the note
    // really appeared.
    rt::Dialogs::respond(rt::vbOK, T(1008));
    frmSMS.cmdStart_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_TRUE(frmSMS.cmdStart.Enabled());
    EXPECT_FALSE(frmSMS.cmdStop.Enabled());
    EXPECT_FALSE(frmSMS.tmrSMSfromFile.Enabled());
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 1);
    EXPECT_TRUE(fs::exists(ordner + "/a.sms"));
}

TEST_F(SMSFileTest, StopSwitchesStoppedOutputOn) {
    EXPECT_TRUE(smstest::SchaltetAusgabeEin(harness, [] { frmSMS.cmdStop_Click(); }));
    EXPECT_FALSE(frmSMS.tmrSMSfromFile.Enabled());
    // Running output stays as it is.
    frmHaupt.cmdPlay.SetCaption(T(62));
    // With the running caption set, Stop must not act on the output button a second time.
    frmSMS.cmdStop_Click();
    EXPECT_EQ(frmHaupt.cmdPlay.Caption(), T(62));
}

} // namespace
