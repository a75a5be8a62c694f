// Received text messages over a pseudo-terminal whose other end is the simulated modem, on the
// virtual clock: the notice and the delayed read, "Read ALL SMS", the answer parsers, deleting
// and answering, and what a grid click or a command's wait during a read may not change.
#include "editor/core/EditorTestSupport.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/FakeModem.h"
#include "editor/text/frmSMS.h"
#include "editor/text/tests/SmsTestWindow.h"
#include "platform/forms/CommPort.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using modemsim::FakeModem;
using Strings = std::vector<std::string>;

// Colours are stored as blue, green, red from the high byte down, so this value is full green plus
// full red, which is yellow.
constexpr std::int32_t kGelb = 0x00FFFF;

// A read answer of a stored message, byte by byte as the modem lays it out.
const std::string kBeispielAntwort =
    "AT+CMGR=3\r"
    "\r\n+CMGR: \"REC UNREAD\",\"+4912345\",,\"05/11/23,14:05:31+04\"\r\n"
    "Hello\r\n"
    "\r\nOK\r\n";

// The window's port is opened on a pseudo-terminal, with FakeModem answering at the other end. A
// test stores messages in the modem or schedules notices, then triggers a read by a notice, by
// Command1_Click or by SMS_Verarbeiten. It checks the grid rows, the commands the modem received
// with their times, and the dialogs shown. Times are virtual, so waits of several seconds can be
// compared within a few milliseconds.
class SMSReadTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        harness.Clock().SetStep(100'000);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // terminal.
        ASSERT_FALSE(modem.TerminalPath().empty());
        const std::string link = Root() + "/modem-tty";
        // The link gives port 3 a path inside the test's own folder, whatever name the terminal
        // was given.
        std::filesystem::create_symlink(modem.TerminalPath(), link);
        rt::SetCommPortDevice(3, link);
        // Lets the modem work on what the port has just sent, so its answer can arrive while the
        // window is still waiting for it.
        rt::SetCommOutputHook([this](rt::CommPort& port) { modem.Settle(port); });
        frmHaupt.cmdPlay.SetCaption(T(62));
        SMSUebergabeAnstehend = false;
        frmSMS.Load();
        // The link as the initialisation leaves it, without its 22 s of exchanges.
        rt::CommPort& port = frmSMS.SMSComm;
        port.SetCommPort(3);
        port.SetSettings("19200,N,8,1");
        // One character per read and an event from two characters on: the notice tests depend on
        // incoming bytes raising the port's event by themselves.
        port.SetInputLen(1);
        port.SetRThreshold(2);
        port.SetPortOpen(true);
        // The timing sums of the tests count on 100 ms for a command's wait.
        frmSMS.BefehlsWartezeit = 100;
        frmSMS.CheckAbfrageVorAusgabe.SetValue(rt::vbUnchecked);
        // A text that no read writes, so a row number found here later comes from the test's own
        // read.
        frmSMS.AngefragteZeile = "unberuehrt";
    }
    void TearDown() override {
        smstest::SmsFensterSchliessen();
        SMSUebergabeAnstehend = false;
        EditorTest::TearDown();
    }

    static std::string T(int n) { return MessageTable(Sprache, n); }
    // Four columns leave out the complete message, for tests that do not spell out the raw answer.
    static Strings Zeile(int r, int spalten = 5) {
        Strings out;
        for (int c = 0; c < spalten; ++c) out.push_back(frmSMS.gridSMS.TextMatrix(r, c));
        return out;
    }
    // The commands after the first `ab` ones.
    Strings BefehleAb(std::size_t ab) const {
        const Strings alle = modem.CommandTexts();
        return ab >= alle.size() ? Strings{} : Strings(alle.begin() + static_cast<std::ptrdiff_t>(ab), alle.end());
    }
    // Gives the time of the first match when a command was sent more than once, and -1 when it was
    // never sent, which no time check here would accept.
    double ZeitVon(const std::string& befehl) const {
        for (const auto& r : modem.Commands())
            if (r.command == befehl) return r.atMs;
        return -1;
    }
    // Works back from the timer's due time: due at 2510 ms means started at 510 ms. It holds only
    // while the timer waits for its first tick, so call it as soon as the timer is seen enabled.
    static double ArmiertUm() { return static_cast<double>(frmSMS.tmrSMSVerarbeiten.DueNs()) / 1e6 - 2000; }

    FakeModem modem;
};

TEST_F(SMSReadTest, ParsersFollowTheLayoutAndSurviveOthers) {
    // The simulated modem lays out its read answer exactly as written out by hand.
    modem.Store(3, {"+4912345", "05/11/23,14:05:31+04", "Hello"});
    // Ties the simulated modem to the handwritten answer; without it the parsers might only be
    // tested against the modem's own idea of the layout.
    ASSERT_EQ(modem.ReadReply(3), kBeispielAntwort);
    EXPECT_EQ(modem.ReadReply(4), "AT+CMGR=4\r\r\nOK\r\n");

    const std::string kopf = "AT+CMGR=1\r\r\n+CMGR: \"REC READ\",";
    struct Fall {
        const char* name;
        std::string antwort;
        const char* von;
        const char* zeit;
        std::string text;
    };
    // The sender comes out without its first character, "+" in an international number and the
    // first digit in a national one. Sender and time hang on the empty name field between the two
    // commas: with a name filled in both are empty, and the ",," inside a text must not be
    // mistaken for it. The text is the first line after the header. An explicit length of 6 keeps
    // the zero byte in the string, which is "@" in the GSM alphabet.
    const Fall faelle[] = {
        {"example", kBeispielAntwort, "4912345", "05/11/23,14:05:31+04", "Hello"},
        {"at sign as character 0", kopf + "\"+4912345\",,\"t\"\r\n" + std::string("a\0b.de", 6) + "\r\n\r\nOK\r\n",
         "4912345", "t", "a@b.de"},
        {"two lines", kopf + "\"+4912345\",,\"t\"\r\nLine one\r\nLine two\r\n\r\nOK\r\n", "4912345", "t", "Line one"},
        {"national number", kopf + "\"4912345\",,\"t\"\r\nHi\r\n\r\nOK\r\n", "912345", "t", "Hi"},
        {"name filled in", kopf + "\"+4912345\",\"Anna\",\"05/11/23,14:05:31+04\"\r\nHello\r\n\r\nOK\r\n", "", "", "Hello"},
        {"name filled, commas in the text", kopf + "\"+49\",\"Anna\",\"t\"\r\nHi,, you\r\n\r\nOK\r\n", "", "", "Hi,, you"},
        {"empty time stamp", kopf + "\"+4912345\",,\"\"\r\nHello\r\n\r\nOK\r\n", "4912345", "", "Hello"},
        {"cut in the number", kopf + "\"+49", "", "", ""},
        {"cut in the time stamp", kopf + "\"+4912345\",,\"05/11/23,14", "4912345", "", ""},
        {"cut in the text", kopf + "\"+4912345\",,\"t\"\r\nHel", "4912345", "t", "Hel"},
        {"no header", "AT+CMGR=1\r\r\nOK\r\n", "", "", ""},
        {"nothing", "", "", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The parsers are static and need only the answer. On a cut answer they return what is
        // complete: a number or time without its closing quote is empty, while a text without its
        // line end is kept as far as it goes.
        EXPECT_EQ(FrmSMS::TrenneAbsender(f.antwort), f.von);
        EXPECT_EQ(FrmSMS::TrenneZeit(f.antwort), f.zeit);
        EXPECT_EQ(FrmSMS::TrenneSMSText(f.antwort), f.text);
    }
}

TEST_F(SMSReadTest, NoticeIndexIsTakenOnlyFrom1To255) {
    struct Fall {
        std::string puffer;
        const char* index;  // "" ignored
    };
    // An ordinary answer with a comma of its own; the index must be looked for behind the notice,
    // not behind the first comma in the buffer.
    const std::string ok = FakeModem::Framed("AT+CSQ", {"+CSQ: 15,99", "OK"});
    // Of two notices in one buffer the first counts. The index must be digits up to the line end
    // and lie within 1 to 255; a comma on the next line does not belong to the notice, and a
    // number too long for an integer is ignored, not cut down to the limit.
    const Fall faelle[] = {
        {FakeModem::Notice(3), "3"},
        {ok + "+CMTI: \"SM\",12\r\n", "12"},
        {FakeModem::Notice(255), "255"},
        {"+CMTI: \"SM\",7\r\n+CMTI: \"SM\",8\r\n", "7"},
        {FakeModem::Notice(0), ""},
        {FakeModem::Notice(256), ""},
        {"+CMTI: \"SM\",-1\r\n", ""},
        {"+CMTI: \"SM\",1a\r\n", ""},
        {"+CMTI: \"SM\",\r\n", ""},
        {"+CMTI: \"SM\"\r\n,3\r\n", ""},
        {"+CMTI: \"SM\",99999999999999999999\r\n", ""},
        {ok, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.puffer);
        // Timer, label and index are put back before each case, so an ignored notice shows as
        // nothing changed, with "vorher" still in place.
        frmSMS.tmrSMSVerarbeiten.SetEnabled(false);
        frmSMS.lblstatus(5).SetVisible(false);
        frmSMS.SMSSpeicherIndex = "vorher";
        frmSMS.NeueSMSPruefen(f.puffer);
        const bool gelesen = *f.index != '\0';
        EXPECT_EQ(frmSMS.tmrSMSVerarbeiten.Enabled(), gelesen);
        EXPECT_EQ(frmSMS.lblstatus(5).Visible(), gelesen);
        EXPECT_EQ(frmSMS.SMSSpeicherIndex, gelesen ? f.index : "vorher");
        if (gelesen) {
            EXPECT_EQ(frmSMS.lblstatus(5).Caption(), "Receiving SMS");
            EXPECT_EQ(frmSMS.lblstatus(5).BackColor(), kGelb);
        }
    }
}

TEST_F(SMSReadTest, NoticeAtTheEndOfAnAnswerIsRead2000MsLater) {
    modem.Store(3, {"+4912345", "05/11/23,14:05:31+04", "Hello"});
    const std::string antwort = kBeispielAntwort;
    // A minute is longer than this test runs, so the status poll sends no command of its own, yet
    // its enabled state can be checked after the read.
    frmSMS.tmrStatus.SetInterval(60000);
    frmSMS.tmrStatus.SetEnabled(true);
    // The notice follows the answer directly, so it arrives as part of the bytes that the command
    // itself collects.
    modem.Answer("AT+CSQ", {"+CSQ: 15,99", "OK", "+CMTI: \"SM\",3"});
    frmSMS.SendText("AT+CSQ", 0);
    EXPECT_TRUE(frmSMS.lblstatus(5).Visible());
    EXPECT_EQ(frmSMS.lblstatus(5).Caption(), "Receiving SMS");
    EXPECT_EQ(frmSMS.lblstatus(5).BackColor(), kGelb);
    ASSERT_TRUE(frmSMS.tmrSMSVerarbeiten.Enabled());
    const double armiert = ArmiertUm();
    // The read hides the label as its last visible step, which makes it the sign that the row is
    // complete.
    ASSERT_TRUE(harness.RunUntil([] { return !frmSMS.lblstatus(5).Visible(); }, 10000));
    const double fertig = harness.NowMs();
    // Skips the AT+CSQ sent by the test; the delayed read first sends a plain AT and then asks for
    // the message.
    EXPECT_EQ(BefehleAb(1), (Strings{"AT", "AT+CMGR=3"}));
    EXPECT_NEAR(ZeitVon("AT") - armiert, 2000, 10);
    // The read waits 1000 ms before each of its two reads of the port, a command 100 ms.
    EXPECT_NEAR(fertig - ZeitVon("AT+CMGR=3"), 100 + 1000 + 1000 + 100 + 100, 50);
    // The read's longer waits must not stay behind, or each later command would be slowed down as
    // well.
    EXPECT_EQ(frmSMS.EmpfangsWartezeit, 100);
    EXPECT_EQ(Zeile(1), (Strings{"1", "4912345", "05/11/23,14:05:31+04", "Hello", antwort}));
    EXPECT_EQ(frmSMS.AngefragteZeile, "1");
    EXPECT_TRUE(SMSUebergabeAnstehend);
    EXPECT_TRUE(frmSMS.tmrStatus.Enabled()) << "the poll as it was";
    EXPECT_FALSE(frmSMS.tmrSMSVerarbeiten.Enabled());
    EXPECT_TRUE(modem.Stored(3)) << "kept without optDelSMS";
}

TEST_F(SMSReadTest, OfTwoNoticesOnlyTheSecondIsReadTimedFromTheFirst) {
    modem.Store(3, {"+4933333", "t3", "drei"});
    modem.Store(12, {"+4912121", "t12", "zwoelf"});
    const double jetzt = harness.NowMs();
    // The notice for 3 starts the 2000 ms; the one for 12 comes 1000 ms later, changes the index
    // and leaves the timer running. So the read falls about 2010 ms after this point and fetches
    // 12.
    modem.SendAt(jetzt + 10, FakeModem::Notice(3), &frmSMS.SMSComm);
    modem.SendAt(jetzt + 1010, FakeModem::Notice(12), &frmSMS.SMSComm);
    ASSERT_TRUE(harness.RunUntil([] { return frmSMS.tmrSMSVerarbeiten.Enabled(); }, 1000));
    const double armiert = ArmiertUm();
    ASSERT_TRUE(harness.RunUntil([] { return frmSMS.gridSMS.Rows() == 2 && !frmSMS.lblstatus(5).Visible(); }, 10000));
    EXPECT_EQ(modem.CommandTexts(), (Strings{"AT", "AT+CMGR=12"}));
    EXPECT_NEAR(ZeitVon("AT") - armiert, 2000, 10);
    EXPECT_EQ(Zeile(1)[3], "zwoelf");
    // Had the second notice started the delay anew, another read would fall within these 3
    // seconds.
    harness.RunFor(3000);
    EXPECT_EQ(modem.CommandTexts().size(), 2u) << "read once";
}

TEST_F(SMSReadTest, ClosingTheWindowEndsTheLinkSoNoNoticeLoadsItAgain) {
    modem.Store(3, {"+4912345", "t", "Hello"});
    // Message 61 is the other caption of the output button, where SetUp sets 62 for running
    // output.
    frmHaupt.cmdPlay.SetCaption(T(61));
    frmSMS.Unload();
    EXPECT_FALSE(frmSMS.SMSComm.PortOpen());
    // No port object is passed, because the window's port is closed and the notice has to reach
    // the terminal without it.
    modem.SendAt(harness.NowMs() + 10, FakeModem::Notice(3), nullptr);
    harness.RunFor(6000);
    EXPECT_FALSE(frmSMS.IsLoaded()) << "nothing came back through a port left open";
    EXPECT_TRUE(modem.CommandTexts().empty());
    EXPECT_TRUE(modem.Stored(3)) << "the message waits on the modem for the next link";
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(SMSReadTest, ALoadWhileTheLinkIsUpKeepsItAndTheNoticeIsRead) {
    // As when the window is loaded again while its port is open: the load's port list must
    // not try the ports through the open control, which would close the link.
    modem.Store(3, {"+4912345", "t", "Hello"});
    // Calls the load handler directly while SetUp's port is open.
    frmSMS.Form_Load();
    EXPECT_TRUE(frmSMS.SMSComm.PortOpen());
    EXPECT_EQ(frmSMS.SMSComm.CommPortNumber(), 3);
    // With the link up the list holds only its prompt line and the port in use.
    ASSERT_EQ(frmSMS.ComboPort.ListCount(), 2);
    EXPECT_EQ(frmSMS.ComboPort.List(0), "Comport Waehlen");
    EXPECT_EQ(frmSMS.ComboPort.Text(), "COM3");
    EXPECT_EQ(frmSMS.ComboSpeed.Text(), "19200");
    EXPECT_FALSE(frmSMS.cmdInitCom.Enabled()) << "the link is up";
    modem.SendAt(harness.NowMs() + 10, FakeModem::Notice(3), &frmSMS.SMSComm);
    ASSERT_TRUE(harness.RunUntil([] { return frmSMS.gridSMS.Rows() == 2 && !frmSMS.lblstatus(5).Visible(); }, 10000));
    EXPECT_EQ(modem.CommandTexts(), (Strings{"AT", "AT+CMGR=3"}));
    EXPECT_EQ(Zeile(1)[3], "Hello");
}

TEST_F(SMSReadTest, DelayedReadDueInACommandsWaitWaitsForItsNextTick) {
    modem.Store(3, {"+4912345", "t", "Hello"});
    // The modem leaves this command unanswered, so it waits out its full 5 seconds and ends in the
    // message queued below.
    modem.Silent("AT+CSQ");
    rt::Dialogs::respond(rt::vbOK, T(709));
    const double jetzt = harness.NowMs();
    modem.SendAt(jetzt + 10, FakeModem::Notice(3), &frmSMS.SMSComm);
    ASSERT_TRUE(harness.RunUntil([] { return frmSMS.tmrSMSVerarbeiten.Enabled(); }, 1000));
    const double armiert = ArmiertUm();
    // A command that waits 5 s from 700 ms after the notice: the ticks at 2 s and 4 s fall in it.
    harness.At(700, [] { frmSMS.SendText("AT+CSQ", 5000); });
    ASSERT_TRUE(harness.RunUntil([] { return frmSMS.gridSMS.Rows() == 2; }, 10000));
    EXPECT_EQ(modem.CommandTexts(), (Strings{"AT+CSQ", "AT", "AT+CMGR=3"}));
    EXPECT_NEAR(ZeitVon("AT") - armiert, 6000, 10);
}

TEST_F(SMSReadTest, ReadAllStopsAtErrorDeletesAsChosenAndRequestsTheNewestRow) {
    struct Fall {
        const char* name;
        bool loeschen;
        int plaetze;  // 0: no index answers ERROR
        Strings befehle;
        int zeilen;
    };
    // Lists the read commands for indexes 1 to bis, as they are sent when nothing is deleted.
    auto lesen = [](int bis) {
        Strings out;
        for (int i = 1; i <= bis; ++i) out.push_back("AT+CMGR=" + std::to_string(i));
        return out;
    };
    // With five slots index 6 answers ERROR and ends the run, hence six reads. The empty slots 3
    // and 4 answer without a message: they give no row, cause no delete and do not stop the run.
    // When ERROR never comes, the run ends after index 100.
    const Fall faelle[] = {
        {"kept", false, 5, lesen(6), 3},
        {"deleted", true, 5,
         {"AT+CMGR=1", "AT+CMGD=1", "AT+CMGR=2", "AT+CMGD=2", "AT+CMGR=3", "AT+CMGR=4", "AT+CMGR=5", "AT+CMGD=5",
          "AT+CMGR=6"},
         3},
        {"no end of storage", false, 0, lesen(100), 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Back to the heading alone, so each case numbers its rows from 1.
        frmSMS.gridSMS.SetRows(1);
        modem.ClearCommands();
        modem.SetStoreSlots(f.plaetze);
        // Stored again for each case, since the deleting one empties the slots.
        for (int i : {1, 2, 5}) modem.Store(i, {"+49" + std::to_string(i), "t" + std::to_string(i), "m" + std::to_string(i)});
        frmSMS.optDelSMS.SetValue(f.loeschen ? rt::vbChecked : rt::vbUnchecked);
        frmSMS.AngefragteZeile.clear();
        frmSMS.Command1_Click();
        EXPECT_EQ(modem.CommandTexts(), f.befehle);
        ASSERT_EQ(frmSMS.gridSMS.Rows(), f.zeilen + 1);
        const Strings erwartet[] = {{"1", "491", "t1", "m1"}, {"2", "492", "t2", "m2"}, {"3", "495", "t5", "m5"}};
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(Zeile(r, 4), erwartet[r - 1]) << r;
        EXPECT_EQ(frmSMS.AngefragteZeile, "3");
        for (int i : {1, 2, 5}) EXPECT_EQ(modem.Stored(i), !f.loeschen) << i;
    }
    // Kept messages come again as new rows.
    frmSMS.optDelSMS.SetValue(rt::vbUnchecked);
    modem.SetStoreSlots(5);
    frmSMS.Command1_Click();
    frmSMS.Command1_Click();
    // The heading, three rows from the last case above and three from each of the two runs: kept
    // messages are not recognised as already read.
    EXPECT_EQ(frmSMS.gridSMS.Rows(), 1 + 3 + 3 + 3);
    EXPECT_EQ(frmSMS.AngefragteZeile, "9");
    EXPECT_EQ(Zeile(9)[1], "495");
}

TEST_F(SMSReadTest, AnswerGoesOnlyAfterThePromptAndOnlyToAnInternationalNumber) {
    struct Fall {
        const char* name;
        const char* absender;
        bool prompt;
        Strings befehle;  // after the read
        bool meldung;
    };
    const std::string text = frmSMS.txtAntwort.Text();
    // An answer is sent only if the sender is "+" followed by at least one digit and nothing else;
    // otherwise no AT+CMGS goes out. Without the modem's prompt the text is held back too, and no
    // message appears. The character 0x1A is Ctrl-Z, which ends the text of AT+CMGS.
    const Fall faelle[] = {
        {"prompt", "+4912345", true, {"AT+CMGS=\"+4912345\"", text, "\x1A"}, true},
        {"no prompt", "+4912345", false, {"AT+CMGS=\"+4912345\""}, false},
        {"no plus", "4912345", true, {}, false},
        {"not only digits", "+49123\"; AT+CPIN=0000", true, {}, false},
        {"letters", "+49ABC", true, {}, false},
        {"empty", "+", true, {}, false},
    };
    frmSMS.checkAntwortSMS.SetValue(rt::vbChecked);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clears the dialogs of the case before, so that Shown() below counts this case alone.
        rt::Dialogs::ResetResponder();
        modem.ClearCommands();
        modem.SetSendPrompt(f.prompt);
        modem.Store(1, {f.absender, "t", "Hi"});
        if (f.meldung) rt::Dialogs::respond(rt::vbOK, T(615));
        frmSMS.SMS_Verarbeiten(1);
        Strings erwartet{"AT+CMGR=1"};
        erwartet.insert(erwartet.end(), f.befehle.begin(), f.befehle.end());
        EXPECT_EQ(modem.CommandTexts(), erwartet);
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_EQ(rt::Dialogs::Shown().size(), f.meldung ? 1u : 0u);
        if (f.meldung) {
            ASSERT_EQ(modem.SentMessages().size(), 1u);
            EXPECT_EQ(modem.SentMessages()[0].number, "+4912345");
            EXPECT_EQ(modem.SentMessages()[0].text, text);
        }
    }
}

TEST_F(SMSReadTest, AClickDuringTheReadsWaitsMovesNoCellAndNoNumber) {
    frmSMS.optDelSMS.SetValue(rt::vbChecked);
    frmSMS.checkAntwortSMS.SetValue(rt::vbChecked);
    modem.Store(1, {"+4911111", "t1", "eins"});
    // The first read gives row 1 real contents, including a number that a stray click could pick
    // up.
    rt::Dialogs::respond(rt::vbOK, T(615));
    frmSMS.SMS_Verarbeiten(1);
    const Strings ersteZeile = Zeile(1);
    // The operator clicks row 1's time cell while each command of the next read waits.
    auto klick = [] {
        frmSMS.gridSMS.SetRowSel(1);
        frmSMS.gridSMS.SetColSel(2);
        frmSMS.gridSMS_Click();
    };
    // Each command passes through txtSend, so its change event is a point in the middle of the
    // read. The prefix covers reading, deleting and answering, so the click falls into all three.
    frmSMS.txtSend.Change = [&] {
        if (frmSMS.txtSend.Text().rfind("AT+CMG", 0) == 0) klick();
    };
    modem.Store(2, {"+4922222", "t2", "zwei"});
    modem.ClearCommands();
    rt::Dialogs::respond(rt::vbOK, T(615));
    frmSMS.SMS_Verarbeiten(2);
    // If the row filler used the grid's current cell, the click would send the second message into
    // row 1.
    EXPECT_EQ(Zeile(1), ersteZeile);
    EXPECT_EQ(Zeile(2, 4), (Strings{"2", "4922222", "t2", "zwei"}));
    // The answer must go to the sender of message 2, not to the number in the clicked row.
    EXPECT_EQ(BefehleAb(0), (Strings{"AT+CMGR=2", "AT+CMGD=2", "AT+CMGS=\"+4922222\"", frmSMS.txtAntwort.Text(), "\x1A"}));
}

TEST_F(SMSReadTest, TheRowFillerRunsTheWordFilterAndTheQuestion) {
    frmSMS.lstWortFilter.Clear();
    // The filter replaces each letter of a hit with X and minds capitals: "bad" becomes "XXX" and
    // "BAD" stays.
    frmSMS.lstWortFilter.AddItem("bad");
    frmSMS.checkWortfilter.SetValue(rt::vbChecked);
    modem.Store(1, {"+491", "t", "bad and BAD"});
    frmSMS.SMS_Verarbeiten(1);
    EXPECT_EQ(Zeile(1)[3], "XXX and BAD");
    EXPECT_EQ(Zeile(1)[4], "AT+CMGR=1\r\r\n+CMGR: \"REC UNREAD\",\"+491\",,\"t\"\r\nbad and BAD\r\n\r\nOK\r\n")
        << "the complete message unfiltered";
    frmSMS.CheckAbfrageVorAusgabe.SetValue(rt::vbChecked);
    // Cancelling the question empties the text but still leaves the row with its sender.
    rt::Dialogs::respond(rt::Answer::Cancel(), T(592));
    frmSMS.SMS_Verarbeiten(1);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(Zeile(2)[3], "");
    EXPECT_EQ(Zeile(2)[1], "491");
}

} // namespace
