// The GSM modem link and its initialisation over a pseudo-terminal whose other end is the
// simulated modem, on the virtual clock: the commands the modem receives and when, the status
// labels, the PIN dialogue with its masking, the failures that close the link, the silent
// modem, the port list, the log file and Cancel.
#include "editor/core/EditorTestSupport.h"
#include "editor/playback/OutputClock.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/FakeModem.h"
#include "editor/text/frmSMS.h"
#include "editor/text/tests/SmsTestWindow.h"
#include "platform/forms/CommPort.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using modemsim::FakeModem;
using Lines = std::vector<std::string>;

// Colours as the forms hold them: red in the low byte, then green, then blue. So 0x0000FF is red
// and 0x00FFFF is red plus green, which shows as yellow.
constexpr std::int32_t kGruen = 0x00FF00, kGelb = 0x00FFFF, kRot = 0x0000FF;

// The commands of one undisturbed initialisation, compared as a whole and in this order. Two
// entries have a special part: the character set choice drops out when the modem does not list
// GSM, and the last entry is taken with back() as the sign that the sequence ran to its end. A
// command added to the initialisation has to be entered here at its place.
const std::vector<std::string> kInitBefehle = {
    "AT",        "AT+CGMI",   "AT+CGMM",
    "AT+CGMR",   "AT+CGSN",   "AT+CPIN?",
    "AT+CREG=0", "AT+CREG?",  "AT+CSQ",
    "AT+COPS?",  "AT+CMGF=1", "AT+CPMS=\"MT\",\"MT\",\"MT\"",
    "AT+CPMS=\"SM\",\"SM\",\"SM\"", "AT+CSCS=?", "AT+CSCS=\"GSM\"",
    "AT+CNMI=1,1,0,2,1"};

// Joins the SMS window to a simulated modem through a real terminal, so the port code runs
// unchanged while the clock is virtual. Each test queues the dialogue answers and the modem's
// answers first and then presses Okay, because the click returns only after the link is up or has
// failed.
class ModemLinkTest : public editortest::EditorTest {
protected:
    // The order matters: the texts must be loaded before T() is used, and COM3 must be mapped
    // before the window loads, since Okay() picks it from the list without refilling that list.
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        // An initialisation spins through some 22 s of pauses: coarser clock steps keep it quick
        // while every pause still ends within a fraction of a millisecond of its length.
        harness.Clock().SetStep(100'000);
        // Without a terminal the link below would point nowhere and each later failure would
        // mislead, so the test stops here.
        ASSERT_FALSE(modem.TerminalPath().empty());
        // The port's node lives in the test's own folder: a link to the terminal.
        link = Root() + "/modem-tty";
        std::filesystem::create_symlink(modem.TerminalPath(), link);
        // Gives the number 3 to the link, so the window offers it as COM3.
        rt::SetCommPortDevice(3, link);
        rt::SetCommOutputHook([this](rt::CommPort& port) { modem.Settle(port); });
        // Laser output runs: Cancel leaves it alone unless a test stops it.
        frmHaupt.cmdPlay.SetCaption(T(62));
        Glueckliches_Modem();
        frmSMS.Load();
        // Both text boxes report each change to one list. This catches a text that stood in a box
        // only briefly, which a look at the box after the click would miss.
        frmSMS.txtSend.Change = [] { gezeigt.push_back(frmSMS.txtSend.Text()); };
        frmSMS.txtEmpfangen.Change = [] { gezeigt.push_back(frmSMS.txtEmpfangen.Text()); };
        // The list is static and outlives a test, and loading may already have written to the
        // boxes, so recording starts empty here.
        gezeigt.clear();
    }
    // The window goes first, while the modem and the services it uses still exist.
    void TearDown() override {
        smstest::SmsFensterSchliessen();
        EditorTest::TearDown();
    }

    // Message n in the current language. Expected texts come from the same table as the program's,
    // so the tests name a message by its number and hold in whichever language is set.
    static std::string T(int n) { return MessageTable(Sprache, n); }

    // Answers that let the initialisation run through. Answers given for the same command are used
    // up in turn and the last one stays in force: AT+CSQ is entered once here, yet a second AT+CSQ
    // after the initialisation gets the same answer. A test that wants another answer must call
    // Replace, as Answer would queue it behind this one.
    void Glueckliches_Modem() {
        modem.Answer("AT+CGMI", {"MODEMCO", "OK"});
        modem.Answer("AT+CGMM", {"MC77", "OK"});
        modem.Answer("AT+CGMR", {"REVISION 02.06", "OK"});
        modem.Answer("AT+CGSN", {"359876500000017", "OK"});
        modem.Answer("AT+CPIN?", {"+CPIN: READY", "OK"});
        modem.Answer("AT+CREG?", {"+CREG: 0,1", "OK"});
        modem.Answer("AT+CSQ", {"+CSQ: 15,99", "OK"});
        modem.Answer("AT+COPS?", {"+COPS: 0,0,\"NETZ\"", "OK"});
        modem.Answer("AT+CSCS=?", {"+CSCS: (\"GSM\",\"IRA\")", "OK"});
    }

    // Chooses COM3 at `speed` and presses Okay with the identity box and the output note
    // answered OK (plus what `vorher` queues for the PIN and the failures).
    void Okay(const std::string& speed = "19200") {
        // The choice is made by text, and a text the list does not hold leaves the selection as it
        // was without any error.
        SelectPort("COM3");
        for (int i = 0; i < frmSMS.ComboSpeed.ListCount(); ++i)
            if (frmSMS.ComboSpeed.List(i) == speed) frmSMS.ComboSpeed.SetListIndex(i);
        // Runs the whole initialisation before it returns, letting virtual time pass inside.
        // Whatever it will ask must be queued by now.
        frmSMS.cmdInitCom_Click();
    }
    static void SelectPort(const std::string& text) {
        for (int i = 0; i < frmSMS.ComboPort.ListCount(); ++i)
            if (frmSMS.ComboPort.List(i) == text) frmSMS.ComboPort.SetListIndex(i);
    }
    // Queues OK for the box with the modem's identity. It comes before the PIN is asked for, so
    // tests queue this answer ahead of the PIN answers.
    static void IdentitaetOk() { rt::Dialogs::respond(rt::vbOK, T(72)); }
    // Queues OK for the note that closes an attempt. It also appears when the link fails, so the
    // failure tests queue it last as well.
    static void KeineAusgabeOk() { rt::Dialogs::respond(rt::vbOK, T(1008)); }
    // Reads the log from disk. Tests that need its last exchange close the link first, because
    // closing the link closes the file.
    static std::string Log() { return editortest::ReadFile(ProgrammDataPfad + "SMS_Logfile.txt"); }
    // Both halves count: the port is closed and the Okay button can be pressed for another
    // attempt.
    static bool LinkGeschlossen() { return !frmSMS.SMSComm.PortOpen() && frmSMS.cmdInitCom.Enabled(); }

    FakeModem modem;
    // Path of the symbolic link to the modem's terminal. A test may map a second port number to
    // it.
    std::string link;
    // Texts shown in the send and receive boxes, oldest first. It is static so that the handlers
    // set in SetUp can reach it without a capture.
    static inline std::vector<std::string> gezeigt;
};

// ---- the modem's side, checked against bytes written out by hand ---------------------------------

TEST_F(ModemLinkTest, FakeModemFramesEchoAndLinesAsTheModemDoes) {
    // The expected bytes are spelled out, since many other tests build their expectation with
    // Framed and would not notice a mistake in it.
    struct Case {
        const char* command;
        Lines lines;
        const char* bytes;
    };
    const Case cases[] = {
        {"AT+CSQ", {"+CSQ: 15,99", "OK"}, "AT+CSQ\r\r\n+CSQ: 15,99\r\n\r\nOK\r\n"},
        {"AT", {"OK"}, "AT\r\r\nOK\r\n"},
        {"AT+CPIN=1234", {"ERROR"}, "AT+CPIN=1234\r\r\nERROR\r\n"},
        {"AT+COPS?", {"+COPS: 0,0,\"NETZ\"", "OK"}, "AT+COPS?\r\r\n+COPS: 0,0,\"NETZ\"\r\n\r\nOK\r\n"},
    };
    // The layout is the echoed command with a CR, then each line between its own CR LF pairs. So
    // AT with the line OK gives "AT\r" followed by "\r\nOK\r\n".
    for (const Case& c : cases) EXPECT_EQ(FakeModem::Framed(c.command, c.lines), c.bytes) << c.command;
    // The signal value sits at characters 16 and 17 of that layout, the operator from 18 on.
    const std::string csq = FakeModem::Framed("AT+CSQ", {"+CSQ: 15,99", "OK"});
    // Counted from 0: 6 characters of echo, 3 for CR CR LF and 6 for "+CSQ: " make 15, so the
    // value starts at index 15.
    EXPECT_EQ(csq.substr(15, 2), "15");
}

// ---- the port control ------------------------------------------------------------------------------

TEST_F(ModemLinkTest, PortListShowsTheMappedPortsAndOkayOpensTheChosenOneAt8N1) {
    // A second number on the same terminal. The list must be read again to show it.
    rt::SetCommPortDevice(12, link);
    frmSMS.PortUndSpeedListen();
    std::vector<std::string> eintraege;
    for (int i = 0; i < frmSMS.ComboPort.ListCount(); ++i) eintraege.push_back(frmSMS.ComboPort.List(i));
    // The ports stand in numeric order, COM3 before COM12, behind a prompt that is selected at
    // first.
    EXPECT_EQ(eintraege, (std::vector<std::string>{"Comport Waehlen", "COM3", "COM12"}));
    EXPECT_EQ(frmSMS.ComboPort.ListIndex(), 0);
    EXPECT_EQ(frmSMS.ComboSpeed.ListCount(), 6);
    EXPECT_EQ(frmSMS.ComboSpeed.Text(), "19200");

    // COM12 at 9600: port 12, the settings read back from the terminal.
    modem.SetAllSilent(true);
    // The first AT gets no answer, which brings two messages, the time-out and then the failed
    // link, before the closing note.
    rt::Dialogs::respond(rt::vbOK, T(709));
    rt::Dialogs::respond(rt::vbOK, T(617));
    KeineAusgabeOk();
    std::string gelesen;
    // The attempt ends with the port closed, so the terminal's settings are read in the time-out
    // tick, while the port is still open. The window's own handler then runs as usual.
    frmSMS.tmrTimeOut.OnTimer = [&] {
        gelesen = frmSMS.SMSComm.TerminalSettings();
        frmSMS.tmrTimeOut_Timer();
    };
    SelectPort("COM12");
    frmSMS.ComboSpeed.SetListIndex(1);
    frmSMS.cmdInitCom_Click();
    // The window outlives this test, and the handler above refers to a local variable, so the
    // plain handler has to be put back.
    frmSMS.tmrTimeOut.OnTimer = [] { frmSMS.tmrTimeOut_Timer(); };
    EXPECT_EQ(frmSMS.SMSComm.CommPortNumber(), 12);
    EXPECT_EQ(gelesen, "9600,N,8,1");
    EXPECT_EQ(frmSMS.SMSComm.Settings(), "9600,N,8,1");
    // One character for each read and an event from two waiting characters on: the window depends
    // on this pair, and the receive test below shows how the two work together.
    EXPECT_EQ(frmSMS.SMSComm.InputLen(), 1);
    EXPECT_EQ(frmSMS.SMSComm.RThreshold(), 2);
    EXPECT_EQ(frmSMS.SMSComm.InBufferSize(), 1024);
}

TEST_F(ModemLinkTest, WithoutPortsOkayClosesAtOnceLeavingTheThreeHeaderLines) {
    rt::SetCommPortDevice(3, "");
    frmSMS.PortUndSpeedListen();
    ASSERT_EQ(frmSMS.ComboPort.ListCount(), 1);
    EXPECT_EQ(frmSMS.ComboPort.List(0), "Kein Comport verfuegbar");
    frmSMS.cmdInitCom_Click();
    EXPECT_TRUE(modem.Commands().empty());
    EXPECT_TRUE(LinkGeschlossen());
    const std::string log = Log();
    // A search backwards from position 0 can match only at the start, so this means "begins with".
    EXPECT_EQ(log.rfind("Logfile SMS to Laser!\r\n", 0), 0u) << log;
    int zeilen = 0;
    // Counts line ends; the step of 2 goes past the CR LF just found.
    for (std::size_t p = log.find("\r\n"); p != std::string::npos; p = log.find("\r\n", p + 2)) ++zeilen;
    EXPECT_EQ(zeilen, 3) << log;
}

TEST_F(ModemLinkTest, SettingsAreCheckedAndSentBytesArriveUnchanged) {
    rt::CommPort& port = frmSMS.SMSComm;
    // Each entry breaks one thing: missing fields, a speed that is not a standard one, the parity
    // letter, the data bits, the stop bits, a speed that is no number, and nothing at all.
    for (const char* schlecht : {"19200", "19201,N,8,1", "9600,X,8,1", "9600,N,9,1", "9600,N,8,3", "a,N,8,1", ""}) {
        EXPECT_THROW(port.SetSettings(schlecht), vb::VbError) << schlecht;
    }
    EXPECT_THROW(port.Output("x"), vb::VbError) << "sending on a closed port";
    // With the hook gone, sending no longer lets the modem work by itself, so the bytes wait until
    // the Settle call below.
    rt::SetCommOutputHook(nullptr);
    port.SetCommPort(3);
    // A pseudo-terminal always holds 8 data bits without parity; speed and stop bits it keeps.
    port.SetSettings("38400,N,8,2");
    // The settings were made on the closed port and must reach the terminal on opening. The next
    // change is made while it is open and must take effect at once.
    port.SetPortOpen(true);
    EXPECT_EQ(port.TerminalSettings(), "38400,N,8,2");
    port.SetSettings("115200,N,8,1");
    EXPECT_EQ(port.TerminalSettings(), "115200,N,8,1");
    EXPECT_THROW(port.SetInBufferSize(2048), vb::VbError) << "not while open";
    // A byte above 127 shows that nothing is converted on the way. The CR ends the command and is
    // not part of the text the modem notes.
    port.Output("AT\xE4\r");
    modem.Settle(port);
    ASSERT_EQ(modem.CommandTexts(), (std::vector<std::string>{"AT\xE4"}));
}

// Works through six characters. A alone raises nothing; B raises the first event, which reads A,
// lets C, D and E arrive, and reads B. The three left raise the second event, which reads C and D.
// E waits until F makes two again.
TEST_F(ModemLinkTest, ReceiveEventHonoursThresholdAndInputLenAndIsNotReentered) {
    rt::CommPort& port = frmSMS.SMSComm;
    port.SetCommPort(3);
    port.SetPortOpen(true);
    port.SetInputLen(1);
    port.SetRThreshold(2);
    int aufrufe = 0, tiefe = 0, tiefste = 0;
    std::string gelesen;
    port.OnComm = [&] {
        ++aufrufe;
        // The greatest nesting depth seen. It would reach 2 if an event came in while the handler
        // was still running.
        tiefste = std::max(tiefste, ++tiefe);
        // Reads one character, lets events run (more arrives meanwhile), reads one more.
        gelesen += port.Input();
        // Sent in the first event only, otherwise each event would cause the next one.
        if (aufrufe == 1) modem.Send("CDE", &port);
        // Three characters are waiting here, more than the threshold, so these two passes are
        // where a nested event would show.
        rt::DoEvents();
        rt::DoEvents();
        gelesen += port.Input();
        --tiefe;
    };
    modem.Send("A", &port);
    harness.RunFor(5);
    EXPECT_EQ(aufrufe, 0) << "one character is below the threshold";
    modem.Send("B", &port);
    harness.RunFor(5);
    EXPECT_EQ(tiefste, 1) << "not re-entered from the handler's own DoEvents";
    EXPECT_EQ(gelesen, "ABCD") << "each read takes InputLen characters; what came meanwhile raises the next event";
    EXPECT_EQ(aufrufe, 2) << "the rest \"E\" alone is below the threshold";
    modem.Send("F", &port);
    harness.RunFor(5);
    EXPECT_EQ(aufrufe, 3);
    EXPECT_EQ(gelesen, "ABCDEF");
    // Puts the window's own handler back, since the one above refers to local variables.
    port.OnComm = [] { frmSMS.SMSComm_OnComm(); };
}

// ---- the initialisation ---------------------------------------------------------------------------

TEST_F(ModemLinkTest, HappyPathSendsTheSequenceAt1400MsStepsAndFillsTheLabels) {
    IdentitaetOk();
    KeineAusgabeOk();
    Okay();
    // An ASSERT, because the spacing check and the boxes below make sense only for the complete
    // sequence.
    ASSERT_EQ(modem.CommandTexts(), kInitBefehle);
    const auto& r = modem.Commands();
    // Compares each command with the one before it. The pause may not be shorter than 1400 ms; the
    // 20 ms above it leave room for the coarse clock steps.
    for (std::size_t i = 1; i < r.size(); ++i) {
        const double abstand = r[i].atMs - r[i - 1].atMs;
        EXPECT_GE(abstand, 1400.0) << r[i].command;
        EXPECT_LT(abstand, 1420.0) << r[i].command;
    }
    // The identity box: text 72 directly followed by the four parts, each with its line ends.
    const auto& boxen = rt::Dialogs::Shown();
    ASSERT_GE(boxen.size(), 2u);
    // Each part is the answer without the echoed command at the front and without the closing
    // "OK\r\n". The CR CR LF after the echo stays, which is why each part begins with it.
    EXPECT_EQ(boxen[0].text, T(72) + "\r\r\nMODEMCO\r\n\r\n" + "\r\r\nMC77\r\n\r\n" + "\r\r\nREVISION 02.06\r\n\r\n" +
                                 "\r\r\n359876500000017\r\n\r\n");
    EXPECT_EQ(boxen[1].text, T(1008));
    struct Label {
        int index;
        std::string caption;
        std::int32_t farbe;
    };
    // The labels cut their answers differently. Label 0 starts after the CR CR LF. Label 4 starts
    // at character 18, since 8 of echo, 3 of line ends and 6 for "+COPS:" make 17; this leaves the
    // leading blank, and the cut runs to the end with the OK.
    const Label labels[] = {{0, "MODEMCO\r\n\r\n", kGruen},
                            {1, "PIN OK", kGruen},
                            {2, "Eingebucht im Heimatnetz", kGruen},
                            {3, "Signal = 15  (0 - 31)", kGruen},
                            {4, " 0,0,\"NETZ\"\r\n\r\nOK\r\n", kGruen}};
    for (const Label& l : labels) {
        EXPECT_TRUE(frmSMS.lblstatus(l.index).Visible()) << l.index;
        EXPECT_EQ(frmSMS.lblstatus(l.index).Caption(), l.caption) << l.index;
        EXPECT_EQ(frmSMS.lblstatus(l.index).BackColor(), l.farbe) << l.index;
    }
    for (int i = 5; i <= 9; ++i) EXPECT_FALSE(frmSMS.lblstatus(i).Visible()) << i;
    EXPECT_TRUE(frmSMS.tmrStatus.Enabled());
    EXPECT_EQ(frmSMS.tmrStatus.Interval(), 60000);
    EXPECT_FALSE(frmSMS.cmdInitCom.Enabled());
    EXPECT_TRUE(frmSMS.SMSComm.PortOpen());
    // The initialisation leaves the short waiting time behind, which explains the 500 ms measured
    // below against the 1400 ms above.
    EXPECT_EQ(frmSMS.BefehlsWartezeit, 100);

    // Afterwards an exchange takes 500 ms.
    modem.ClearCommands();
    const double start = harness.NowMs();
    EXPECT_EQ(frmSMS.SendText("AT+CSQ", 0), FakeModem::Framed("AT+CSQ", {"+CSQ: 15,99", "OK"}));
    const double dauer = harness.NowMs() - start;
    EXPECT_GE(dauer, 500.0);
    EXPECT_LT(dauer, 520.0);
}

// The character set is chosen only if the modem's list names GSM. With IRA and UCS2 alone the
// sequence skips that one command and goes on with AT+CNMI.
TEST_F(ModemLinkTest, WithoutGsmInTheCharacterSetsNoCharacterSetIsChosen) {
    modem.Replace("AT+CSCS=?", {"+CSCS: (\"IRA\",\"UCS2\")", "OK"});
    IdentitaetOk();
    KeineAusgabeOk();
    Okay();
    std::vector<std::string> ohne = kInitBefehle;
    ohne.erase(std::find(ohne.begin(), ohne.end(), "AT+CSCS=\"GSM\""));
    EXPECT_EQ(modem.CommandTexts(), ohne);
}

// Calls the two display methods directly with finished answers, without a modem exchange. A true
// result means the link may go on.
TEST_F(ModemLinkTest, RegistrationAndSignalTables) {
    struct Case {
        const char* creg;
        const char* caption;
        std::int32_t farbe;
        int intervall;
    };
    // A modem still searching is asked again after 5 s, the other states after 60 s. The states 0
    // and 3 are not here because they close the link.
    const Case reg[] = {
        {"+CREG: 0,1", "Eingebucht im Heimatnetz", kGruen, 60000},
        {"+CREG: 0,2", "Netzsuche", kRot, 5000},
        {"+CREG: 0,4", "Einbuchugsstatus unbekannt", kRot, 60000},
        {"+CREG: 0,5", "Eingebucht im Fremdnetz", kGelb, 60000},
    };
    for (const Case& c : reg) {
        SCOPED_TRACE(c.creg);
        // Starting values that differ from the expected ones, so that a call which changes nothing
        // cannot pass. The interval 1234 occurs nowhere in the table.
        frmSMS.tmrStatus.SetEnabled(false);
        frmSMS.tmrStatus.SetInterval(1234);
        frmSMS.lblstatus(2).SetBackColor(kRot);
        ASSERT_TRUE(frmSMS.RegistrierungAnzeigen(FakeModem::Framed("AT+CREG?", {c.creg, "OK"}), false));
        EXPECT_EQ(frmSMS.lblstatus(2).Caption(), c.caption);
        EXPECT_EQ(frmSMS.lblstatus(2).BackColor(), c.farbe);
        EXPECT_TRUE(frmSMS.lblstatus(2).Visible());
        EXPECT_TRUE(frmSMS.tmrStatus.Enabled());
        EXPECT_EQ(frmSMS.tmrStatus.Interval(), c.intervall);
    }
    // The poll's own captions for 0,1 and 0,4.
    ASSERT_TRUE(frmSMS.RegistrierungAnzeigen(FakeModem::Framed("AT+CREG?", {"+CREG: 0,1", "OK"}), true));
    EXPECT_EQ(frmSMS.lblstatus(2).Caption(), T(708));
    ASSERT_TRUE(frmSMS.RegistrierungAnzeigen(FakeModem::Framed("AT+CREG?", {"+CREG: 0,4", "OK"}), true));
    EXPECT_EQ(frmSMS.lblstatus(2).Caption(), T(707));
    // None of them: the label stays red and as visible as it was, the poll as it was.
    frmSMS.lblstatus(2).SetVisible(false);
    frmSMS.lblstatus(2).SetCaption("vorher");
    frmSMS.lblstatus(2).SetBackColor(kRot);
    frmSMS.tmrStatus.SetEnabled(false);
    frmSMS.tmrStatus.SetInterval(1234);
    // An answer without a known state still returns true: it is no reason to close the link.
    ASSERT_TRUE(frmSMS.RegistrierungAnzeigen(FakeModem::Framed("AT+CREG?", {"ERROR"}), false));
    EXPECT_EQ(frmSMS.lblstatus(2).Caption(), "vorher");
    EXPECT_FALSE(frmSMS.lblstatus(2).Visible());
    EXPECT_FALSE(frmSMS.tmrStatus.Enabled());
    EXPECT_EQ(frmSMS.tmrStatus.Interval(), 1234);

    struct Signal {
        const char* csq;
        const char* caption;
        std::int32_t farbe;
    };
    // Two characters are always cut out, so a value of one digit brings its comma along: "2,0"
    // shows as "2,". The rows put 0 and 2 at yellow, 7 to 31 at green and 99 at red.
    const Signal sig[] = {{"+CSQ: 15,99", "Signal = 15  (0 - 31)", kGruen},
                          {"+CSQ: 2,0", "Signal = 2,  (0 - 31)", kGelb},
                          {"+CSQ: 7,0", "Signal = 7,  (0 - 31)", kGruen},
                          {"+CSQ: 0,0", "Signal = 0,  (0 - 31)", kGelb},
                          {"+CSQ: 31,0", "Signal = 31  (0 - 31)", kGruen},
                          {"+CSQ: 99,99", "No Signal", kRot}};
    for (const Signal& s : sig) {
        frmSMS.SignalAnzeigen(FakeModem::Framed("AT+CSQ", {s.csq, "OK"}));
        EXPECT_EQ(frmSMS.lblstatus(3).Caption(), s.caption) << s.csq;
        EXPECT_EQ(frmSMS.lblstatus(3).BackColor(), s.farbe) << s.csq;
    }
    // A too short answer cuts to the empty text, no error box.
    frmSMS.SignalAnzeigen("AT+CSQ\r");
    // The text has 7 characters and the value would start at the 16th, so nothing stands between
    // the two fixed parts of the caption.
    EXPECT_EQ(frmSMS.lblstatus(3).Caption(), "Signal =   (0 - 31)");
}

TEST_F(ModemLinkTest, SearchingModemIsPolledEvery5sUntilItRegisters) {
    // Replace drops the good answer and sets the first one, Answer puts the second behind it. The
    // initialisation uses up "0,2", so the first poll meets "0,1".
    modem.Replace("AT+CREG?", {"+CREG: 0,2", "OK"});
    modem.Answer("AT+CREG?", {"+CREG: 0,1", "OK"});
    IdentitaetOk();
    KeineAusgabeOk();
    Okay();
    EXPECT_EQ(frmSMS.lblstatus(2).Caption(), "Netzsuche");
    EXPECT_EQ(frmSMS.lblstatus(2).BackColor(), kRot);
    EXPECT_EQ(frmSMS.tmrStatus.Interval(), 5000);
    modem.ClearCommands();
    // Idle waits with a terminal open pass in real millisecond steps: jump to the tick.
    harness.Clock().AdvanceMs(5000);
    // One tick sends two commands, so the wait is for both; the labels are complete only after
    // that.
    harness.RunUntil([&] { return modem.Commands().size() >= 2; }, 5000);
    EXPECT_EQ(modem.CommandTexts(), (std::vector<std::string>{"AT+CREG?", "AT+CSQ"}));
    EXPECT_EQ(frmSMS.lblstatus(2).Caption(), T(708));
    EXPECT_EQ(frmSMS.lblstatus(2).BackColor(), kGruen);
    // Once registered, the poll falls back from 5 s to the usual 60 s.
    EXPECT_EQ(frmSMS.tmrStatus.Interval(), 60000);
    EXPECT_TRUE(frmSMS.tmrStatus.Enabled());
}

TEST_F(ModemLinkTest, PollTickDuringACommandsWaitSendsNothing) {
    // After "0,2" the poll runs every 5 s; a modem silent on AT+CSQ holds that command in its
    // 60 s wait, and no AT+CREG? goes out meanwhile.
    modem.Replace("AT+CREG?", {"+CREG: 0,2", "OK"});
    // The stored answer is removed first, then the command is marked as one the modem does not
    // react to.
    modem.Forget("AT+CSQ");
    modem.Silent("AT+CSQ");
    IdentitaetOk();
    // A time-out on this command shows its message and the initialisation goes on, unlike the
    // silence after the first AT, which ends the link.
    rt::Dialogs::respond(rt::vbOK, T(709));
    KeineAusgabeOk();
    // Jump most of the 60 s in one step once the command waits (the ticks fall due there).
    harness.At(12000, [&] { harness.Clock().AdvanceMs(58000); });
    // AT+CSQ is the ninth command and goes out about 8 × 1.4 = 11.2 s after the first. At 12 s it
    // is waiting, and the jump of 58 s ends shortly before its 60 s are over, with many 5 s ticks
    // fallen due.
    Okay();
    const auto befehle = modem.CommandTexts();
    const auto csq = std::find(befehle.begin(), befehle.end(), "AT+CSQ");
    // Both checks must come before the comparison, which reads the element after the found one.
    ASSERT_NE(csq, befehle.end());
    ASSERT_NE(csq + 1, befehle.end());
    EXPECT_EQ(*(csq + 1), "AT+COPS?") << "the next command after the time-out, no poll command in between";
}

TEST_F(ModemLinkTest, PinDialogue) {
    // One run from Okay to Cancel. The expected PIN commands are unmasked, because the modem must
    // receive the real digits; only boxes and log show stars.
    struct Case {
        const char* name;
        std::vector<Lines> cpin;            // successive answers to AT+CPIN?
        std::vector<rt::Answer> eingaben;   // the PIN box's answers
        Lines pinAntwort;                   // answer to AT+CPIN=1234
        std::vector<int> meldungen;         // message texts shown between PIN and the end
        bool verbunden;                     // the link is up afterwards
        std::vector<std::string> pinBefehle;
    };
    // A plain OK counts as ready. An entry that does not have four digits, or a cancelled box,
    // ends the link without sending a PIN, so no attempt on the card is used up. After a refused
    // PIN the state is asked again, which uses the second answer to AT+CPIN?.
    const Case cases[] = {
        {"ready", {{"+CPIN: READY", "OK"}}, {}, {"OK"}, {}, true, {}},
        {"OK only", {{"OK"}}, {}, {"OK"}, {}, true, {}},
        {"PIN accepted", {{"+CPIN: SIM PIN", "OK"}}, {rt::Answer::Text("1234")}, {"OK"}, {}, true, {"AT+CPIN=1234"}},
        {"wrong PIN then ready",
         {{"+CPIN: SIM PIN", "OK"}, {"+CPIN: READY", "OK"}},
         {rt::Answer::Text("1234")},
         {"+CME ERROR: 16"},
         {618},
         true,
         {"AT+CPIN=1234"}},
        {"three digits", {{"+CPIN: SIM PIN", "OK"}}, {rt::Answer::Text("123")}, {"OK"}, {}, false, {}},
        {"five digits", {{"+CPIN: SIM PIN", "OK"}}, {rt::Answer::Text("12345")}, {"OK"}, {}, false, {}},
        {"cancelled", {{"+CPIN: SIM PIN", "OK"}}, {rt::Answer::Cancel()}, {"OK"}, {}, false, {}},
        {"query refused", {{"ERROR"}}, {}, {"OK"}, {591}, false, {}},
        {"PUK", {{"+CPIN: SIM PUK", "OK"}}, {}, {"OK"}, {619}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Okay needs a closed link, so one left open is closed before the case begins.
        if (frmSMS.SMSComm.PortOpen()) frmSMS.cmdCancel_Click();
        frmSMS.tmrStatus.SetEnabled(false);
        rt::Dialogs::ResetResponder();
        modem.ClearCommands();
        modem.ClearAnswers();
        Glueckliches_Modem();
        // The first answer replaces the READY of the good set, and the loop puts any further ones
        // behind it.
        modem.Replace("AT+CPIN?", c.cpin.front());
        for (std::size_t k = 1; k < c.cpin.size(); ++k) modem.Answer("AT+CPIN?", c.cpin[k]);
        modem.Answer("AT+CPIN=1234", c.pinAntwort);
        IdentitaetOk();
        for (const rt::Answer& a : c.eingaben) rt::Dialogs::respond(a, T(590));
        for (int m : c.meldungen) rt::Dialogs::respond(rt::vbOK, T(m));
        KeineAusgabeOk();
        // Only texts of this case may count in the search for the PIN below.
        gezeigt.clear();
        // Ending the program shows up as an exception, so this proves that a failed PIN closes the
        // link and nothing more.
        EXPECT_NO_THROW(Okay()) << "the program keeps running";
        // No queued answer may be left over. This checks that each expected box really came, the
        // closing note of the failed cases included.
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        std::vector<std::string> pin;
        // The equals sign keeps the query AT+CPIN? out.
        for (const std::string& b : modem.CommandTexts())
            if (b.rfind("AT+CPIN=", 0) == 0) pin.push_back(b);
        EXPECT_EQ(pin, c.pinBefehle);
        EXPECT_EQ(frmSMS.SMSComm.PortOpen(), c.verbunden);
        EXPECT_EQ(frmSMS.cmdInitCom.Enabled(), !c.verbunden);
        if (c.verbunden) {
            EXPECT_EQ(frmSMS.lblstatus(1).Caption(), "PIN OK");
            EXPECT_EQ(modem.CommandTexts().back(), "AT+CNMI=1,1,0,2,1");
        } else {
            EXPECT_FALSE(frmSMS.tmrStatus.Enabled());
            EXPECT_EQ(modem.CommandTexts().back(), "AT+CPIN?") << "nothing after the SIM state";
        }
        // The PIN never shows in the clear, in the boxes or the log; its masked form does.
        bool maskiert = false;
        // Searching for the bare digits works because no other answer in the table contains 1234.
        // Keep it so when changing the identity texts.
        for (const std::string& g : gezeigt) {
            EXPECT_EQ(g.find("1234"), std::string::npos) << g;
            maskiert = maskiert || g.find("AT+CPIN=****") != std::string::npos;
        }
        // The masked command must be seen exactly when a PIN was sent, so hiding the whole command
        // would fail too.
        EXPECT_EQ(maskiert, !c.pinBefehle.empty());
        // Closes the log so that the file read next is complete.
        frmSMS.cmdCancel_Click();
        const std::string log = Log();
        EXPECT_EQ(log.find("1234"), std::string::npos);
        if (!c.pinBefehle.empty()) {
            // The PIN passes twice, once in the command and once in the modem's echo, and both log
            // lines must be masked.
            EXPECT_NE(log.find("PC ==> GSM Modem:  AT+CPIN=****\r\n"), std::string::npos) << log;
            EXPECT_NE(log.find(frmSMS.lblEmpfangen.Caption() + ":  AT+CPIN=****\r\r\n"), std::string::npos) << log;
        }
        // A fresh table for the next case.
        modem.ClearAnswers();
        Glueckliches_Modem();
    }
}

// Each answer here ends the attempt at the command it belongs to. No Cancel is needed between the
// cases, as the failure itself has to leave the window ready for the next Okay.
TEST_F(ModemLinkTest, FatalAnswersCloseTheLinkAndStopThePollButTheProgramRuns) {
    struct Case {
        const char* name;
        const char* befehl;
        Lines antwort;
        int meldung;
    };
    const Case cases[] = {
        {"not registered", "AT+CREG?", {"+CREG: 0,0", "OK"}, 704},
        {"registration denied", "AT+CREG?", {"+CREG: 0,3", "OK"}, 705},
        {"text mode refused", "AT+CMGF=1", {"ERROR"}, 706},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Dialogs::ResetResponder();
        modem.ClearCommands();
        modem.ClearAnswers();
        Glueckliches_Modem();
        modem.Replace(c.befehl, c.antwort);
        IdentitaetOk();
        rt::Dialogs::respond(rt::vbOK, T(c.meldung));
        KeineAusgabeOk();
        EXPECT_NO_THROW(Okay());
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_TRUE(LinkGeschlossen());
        EXPECT_FALSE(frmSMS.tmrStatus.Enabled());
        // Nothing may follow the refused command.
        EXPECT_EQ(modem.CommandTexts().back(), c.befehl);
        modem.ClearAnswers();
        Glueckliches_Modem();
    }
}

// The same refusal as during the initialisation, but it arrives later from the poll. It has to
// close the link from inside a timer tick without ending the program.
TEST_F(ModemLinkTest, PollTickAnsweredNotRegisteredClosesTheLink) {
    IdentitaetOk();
    KeineAusgabeOk();
    Okay();
    ASSERT_TRUE(frmSMS.tmrStatus.Enabled());
    // Set only after the link is up, so the initialisation still saw a registered modem.
    modem.Replace("AT+CREG?", {"+CREG: 0,0", "OK"});
    rt::Dialogs::respond(rt::vbOK, T(704));
    harness.Clock().AdvanceMs(60000);
    EXPECT_NO_THROW(harness.RunUntil([] { return !frmSMS.SMSComm.PortOpen(); }, 5000));
    EXPECT_TRUE(LinkGeschlossen());
    EXPECT_FALSE(frmSMS.tmrStatus.Enabled());
}

// ---- a silent modem, the log, Cancel ---------------------------------------------------------------

TEST_F(ModemLinkTest, SilentModemTimesOutAfter2sEvenAfterAnEarlierOk) {
    // The second round starts with an OK left from an earlier exchange. It must not be taken for
    // the answer to the new AT, or the silence would go unnoticed.
    for (bool vorherOk : {false, true}) {
        SCOPED_TRACE(vorherOk);
        rt::Dialogs::ResetResponder();
        frmSMS.LetzteAntwort = vorherOk ? FakeModem::Framed("AT", {"OK"}) : std::string();
        modem.ClearCommands();
        modem.SetAllSilent(true);
        rt::Dialogs::respond(rt::vbOK, T(709));
        rt::Dialogs::respond(rt::vbOK, T(617));
        KeineAusgabeOk();
        double gesendet = 0, zeitAus = 0;
        // Notes when the time-out fires and then lets the window handle it. It refers to variables
        // of this round, so the plain handler is put back after the click.
        frmSMS.tmrTimeOut.OnTimer = [&] {
            zeitAus = harness.NowMs();
            frmSMS.tmrTimeOut_Timer();
        };
        Okay();
        frmSMS.tmrTimeOut.OnTimer = [] { frmSMS.tmrTimeOut_Timer(); };
        // Stops here if the list is not exactly one AT, since its first entry is read next.
        ASSERT_EQ(modem.CommandTexts(), (std::vector<std::string>{"AT"}));
        gesendet = modem.Commands()[0].atMs;
        // The time-out is armed just before the write, the modem notes the command after it.
        EXPECT_GE(zeitAus - gesendet, 1999.0);
        EXPECT_LT(zeitAus - gesendet, 2010.0);
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_TRUE(LinkGeschlossen());
        // Number 0 means that no log file is open.
        EXPECT_EQ(frmSMS.SMSLogDateiNr, 0);
        // The log was closed: its exchange is complete on disk.
        EXPECT_NE(Log().find("PC ==> GSM Modem:  AT\r\n" + frmSMS.lblEmpfangen.Caption() + ":  \r\n"), std::string::npos);
    }
}

TEST_F(ModemLinkTest, LogHoldsEveryExchangeExactly) {
    IdentitaetOk();
    KeineAusgabeOk();
    Okay();
    frmSMS.cmdCancel_Click();
    const std::string log = Log();
    std::string erwartet;
    const std::string kopf = frmSMS.lblEmpfangen.Caption() + ":  ";
    EXPECT_EQ(kopf, T(681) + ":  ");
    // An exchange is the sent command on its own line, then the heading with the raw answer
    // including the echo, then one more line end. As the answer already ends with CR LF, an empty
    // line follows it.
    erwartet += "PC ==> GSM Modem:  AT+CSQ\r\n" + kopf + "AT+CSQ\r\r\n+CSQ: 15,99\r\n\r\nOK\r\n\r\n";
    erwartet += "PC ==> GSM Modem:  AT+COPS?\r\n" + kopf + "AT+COPS?\r\r\n+COPS: 0,0,\"NETZ\"\r\n\r\nOK\r\n\r\n";
    EXPECT_NE(log.find(erwartet), std::string::npos) << log;
    // The first exchange marks the end of the header, and the line ends before it are counted.
    const std::size_t kopfEnde = log.find("PC ==> ");
    ASSERT_NE(kopfEnde, std::string::npos);
    EXPECT_EQ(log.rfind("Logfile SMS to Laser!\r\n", 0), 0u);
    int zeilen = 0;
    for (std::size_t p = log.find("\r\n"); p < kopfEnde; p = log.find("\r\n", p + 2)) ++zeilen;
    EXPECT_EQ(zeilen, 3);
    int befehle = 0;
    // One exchange for each command: none may be missing and none may be logged twice.
    for (std::size_t p = log.find("PC ==> GSM Modem:  "); p != std::string::npos; p = log.find("PC ==> GSM Modem:  ", p + 1))
        ++befehle;
    EXPECT_EQ(befehle, static_cast<int>(kInitBefehle.size()));
}

TEST_F(ModemLinkTest, ClosingTheWindowClosesTheLinkAndItsLogAndReopeningLeaksNoHandle) {
    // Counts the open handles of the process. Reading the folder opens one itself, but that is in
    // both counts and cancels out.
    const auto offeneDateien = [] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    const std::size_t vorher = offeneDateien();
    for (int runde = 1; runde <= 3; ++runde) {
        SCOPED_TRACE(runde);
        // The first round uses the window loaded in SetUp; the later ones load it again after
        // Unload.
        if (!frmSMS.IsLoaded()) frmSMS.Load();
        IdentitaetOk();
        KeineAusgabeOk();
        Okay();
        ASSERT_TRUE(frmSMS.SMSComm.PortOpen());
        ASSERT_NE(frmSMS.SMSLogDateiNr, 0);
        ASSERT_TRUE(frmSMS.tmrStatus.Enabled());
        // Closed while output is stopped, so closing switches nothing on or off.
        frmHaupt.cmdPlay.SetCaption(T(61));
        modem.ClearCommands();
        frmSMS.Unload();
        frmHaupt.cmdPlay.SetCaption(T(62));
        EXPECT_FALSE(frmSMS.SMSComm.PortOpen());
        EXPECT_EQ(frmSMS.SMSLogDateiNr, 0);
        // The log is complete on disk: its last exchange is the last command of the initialisation.
        EXPECT_NE(Log().find("PC ==> GSM Modem:  " + kInitBefehle.back() + "\r\n"), std::string::npos);
        // Long enough for two polls at 60 s. The short run after it gives ticks that fell due the
        // chance to send.
        harness.Clock().AdvanceMs(130000);
        harness.RunFor(20);
        EXPECT_TRUE(modem.Commands().empty()) << "no poll tick after closing";
        EXPECT_FALSE(frmSMS.IsLoaded());
    }
    // Three rounds, so a handle left open by port or log would show up as a difference.
    EXPECT_EQ(offeneDateien(), vorher);

    // Cancel closes the log of the link also when its box was cleared after Okay.
    frmSMS.Load();
    IdentitaetOk();
    KeineAusgabeOk();
    Okay();
    ASSERT_NE(frmSMS.SMSLogDateiNr, 0);
    // The box decides whether a log is opened, not whether an open one gets closed. Going by the
    // box here would leave the file open.
    frmSMS.checkLogFile.SetValue(rt::vbUnchecked);
    frmSMS.cmdCancel_Click();
    EXPECT_EQ(frmSMS.SMSLogDateiNr, 0);
    EXPECT_TRUE(LinkGeschlossen());
}

TEST_F(ModemLinkTest, CancelStopsThePollHidesTheLabelsAndLeavesRunningOutput) {
    IdentitaetOk();
    KeineAusgabeOk();
    Okay();
    ASSERT_TRUE(frmSMS.tmrStatus.Enabled());
    frmSMS.cmdCancel_Click();
    EXPECT_TRUE(LinkGeschlossen());
    EXPECT_FALSE(frmSMS.tmrStatus.Enabled());
    // All ten labels, including those the initialisation did not show.
    for (int i = 0; i <= 9; ++i) EXPECT_FALSE(frmSMS.lblstatus(i).Visible()) << i;
    EXPECT_EQ(frmHaupt.cmdPlay.Caption(), T(62)) << "running output stays";
    modem.ClearCommands();
    harness.Clock().AdvanceMs(130000);
    harness.RunFor(20);
    EXPECT_TRUE(modem.Commands().empty()) << "no poll tick after Cancel";
}

// The log is an extra: whether it is wanted, switched off or impossible to create, the same
// commands go out and the link comes up.
TEST_F(ModemLinkTest, LogFileChoiceAndALogThatCannotBeCreated) {
    struct Case {
        const char* name;
        bool angehakt;    // checkLogFile
        bool blockiert;   // a folder stands where the log file goes
        bool logDa;       // a log file with the exchanges exists afterwards
    };
    const Case cases[] = {{"log on", true, false, true}, {"log off", false, false, false}, {"log blocked", true, true, false}};
    const std::string pfad = ProgrammDataPfad + "SMS_Logfile.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a file as well as a folder, since a blocked case leaves a folder at this path.
        std::filesystem::remove_all(pfad);
        if (c.blockiert) std::filesystem::create_directories(pfad);
        rt::Dialogs::ResetResponder();
        modem.ClearCommands();
        frmSMS.checkLogFile.SetValue(c.angehakt ? rt::vbChecked : rt::vbUnchecked);
        IdentitaetOk();
        KeineAusgabeOk();
        Okay();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_TRUE(frmSMS.SMSComm.PortOpen()) << "the link comes up";
        EXPECT_EQ(modem.CommandTexts(), kInitBefehle);
        // The number stays 0 when the file could not be opened, just as when no log was wanted.
        EXPECT_EQ(frmSMS.SMSLogDateiNr != 0, c.logDa);
        frmSMS.cmdCancel_Click();
        // Asks for a regular file, because in the blocked case something does exist at the path,
        // namely the folder.
        EXPECT_EQ(std::filesystem::is_regular_file(pfad), c.logDa);
        if (c.logDa) {
            EXPECT_NE(Log().find("PC ==> GSM Modem:  AT+CNMI=1,1,0,2,1\r\n"), std::string::npos);
        }
        std::filesystem::remove_all(pfad);
    }
    // The window is shared with other tests, so the box goes back to checked.
    frmSMS.checkLogFile.SetValue(rt::vbChecked);
}

TEST_F(ModemLinkTest, AnswersAreCollectedWholeWhateverTheyHold) {
    // Sets up the port by hand with the values Okay would use, so that single exchanges can be
    // tried without the initialisation and its boxes.
    frmSMS.SMSComm.SetCommPort(3);
    frmSMS.SMSComm.SetSettings("19200,N,8,1");
    frmSMS.SMSComm.SetInputLen(1);
    frmSMS.SMSComm.SetRThreshold(2);
    frmSMS.SMSComm.SetPortOpen(true);
    frmSMS.BefehlsWartezeit = 100;
    struct Case {
        const char* befehl;
        Lines antwort;
    };
    // "OK" inside a message ends the first read early; the rest comes with the second read.
    const Case cases[] = {
        {"AT+CMGR=1", {"+CMGR: \"REC UNREAD\",\"+4912345\",,\"05/11/23,14:05:31+04\"", "OK then, see you", "OK"}},
        {"AT+CMGF=1", {"ERROR"}},
        {"AT+CPMS?", {"+CPMS: \"SM\",3,20", "+CME ERROR: 10"}},
    };
    for (const Case& c : cases) {
        modem.Replace(c.befehl, c.antwort);
        const std::string erwartet = FakeModem::Framed(c.befehl, c.antwort);
        // The returned text, the stored last answer and the receive box must agree to the byte,
        // also when the answer ends with an error instead of OK.
        EXPECT_EQ(frmSMS.SendText(c.befehl, 0), erwartet) << c.befehl;
        EXPECT_EQ(frmSMS.LetzteAntwort, erwartet) << c.befehl;
        EXPECT_EQ(frmSMS.txtEmpfangen.Text(), erwartet) << c.befehl;
        EXPECT_EQ(frmSMS.txtSend.Text(), c.befehl);
    }
    // The boxes are cleared 3000 ms after the last receive event.
    harness.Clock().AdvanceMs(3000);
    harness.RunFor(10);
    EXPECT_EQ(frmSMS.txtSend.Text(), "");
    EXPECT_EQ(frmSMS.txtEmpfangen.Text(), "");
    // The timer switches itself off after clearing, so it does not go on emptying the boxes.
    EXPECT_FALSE(frmSMS.tmrLoescheTexte.Enabled());
}

TEST_F(ModemLinkTest, CancelSwitchesStoppedOutputOn) {
    // Output stopped: Cancel switches it on, whose play loop would run inside the click. The
    // first event pass inside the switch proves it was entered and leaves before the devices.
    EXPECT_TRUE(smstest::SchaltetAusgabeEin(harness, [] { frmSMS.cmdCancel_Click(); }));
    // The switch was left part-way, so this checks that its running flag did not stay set.
    EXPECT_FALSE(LaserAnAusLaeuft);
    EXPECT_TRUE(frmSMS.cmdInitCom.Enabled()) << "the link was closed before";
}

// On a closed port the message leaves a choice: OK gives back an empty answer, Cancel ends the
// program, which arrives here as an exception.
TEST_F(ModemLinkTest, CommandOnAClosedPortOrEmptyCommand) {
    rt::Dialogs::respond(rt::vbOK, T(571));
    EXPECT_EQ(frmSMS.SendText("AT", 0), "");
    rt::Dialogs::respond(rt::vbCancel, T(571));
    EXPECT_THROW(frmSMS.SendText("AT", 0), rt::ProgramEnded);
    frmSMS.SMSComm.SetCommPort(3);
    frmSMS.SMSComm.SetPortOpen(true);
    rt::Dialogs::respond(rt::vbOK, T(616));
    EXPECT_EQ(frmSMS.SendText("", 0), "");
    // An empty command is turned away before the time-out is armed; a running timer would later
    // report a modem that was never asked.
    EXPECT_FALSE(frmSMS.tmrTimeOut.Enabled());
    EXPECT_TRUE(modem.Commands().empty());
}

TEST_F(ModemLinkTest, PinMaskCoversEveryPlaceThePinStands) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The digits after the equals sign become stars and the line ends stay. The query and a
    // command without digits pass unchanged, and the last row shows that a second PIN in the same
    // text is covered as well.
    const Case cases[] = {{"AT+CPIN=1234", "AT+CPIN=****"},
                          {"AT+CPIN=1234\r\r\nOK\r\n", "AT+CPIN=****\r\r\nOK\r\n"},
                          {"AT+CPIN?", "AT+CPIN?"},
                          {"AT+CPIN=", "AT+CPIN="},
                          {"AT+CPIN=0000\r\nAT+CPIN=4321\r", "AT+CPIN=****\r\nAT+CPIN=****\r"}};
    for (const Case& c : cases) EXPECT_EQ(FrmSMS::PINVerdeckt(c.in), c.out) << c.in;
}

} // namespace
