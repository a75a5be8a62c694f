// A simulated GSM modem for trying the text-message window without hardware: it prints the
// terminal to map as a serial port (COMPORT_DEVICE_<n>=<path> in the editor's environment)
// and answers the initialisation and the status poll until it is ended.
//
//   FakeGsmModem [--pin] [--search] [--inbox] [--notice SECONDS]
//     --pin     the SIM asks for its PIN (any 4 characters are accepted)
//     --search  the first registration answer is "searching", the later ones "home network"
//     --inbox   three messages wait in a storage of 10 places ("Read ALL SMS" reads them)
//     --notice  every SECONDS a new message arrives and is announced
#include "editor/text/FakeModem.h"
#include "platform/forms/EventLoop.h"
#include "platform/win/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    rt::BindWindowThread();
    bool pin = false, suche = false, eingang = false;
    double abstandMs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pin") == 0)
            pin = true;
        else if (std::strcmp(argv[i], "--search") == 0)
            suche = true;
        else if (std::strcmp(argv[i], "--inbox") == 0)
            eingang = true;
        else if (std::strcmp(argv[i], "--notice") == 0 && i + 1 < argc && std::atof(argv[i + 1]) > 0)
            abstandMs = std::atof(argv[++i]) * 1000;
        else {
            std::fprintf(stderr, "usage: FakeGsmModem [--pin] [--search] [--inbox] [--notice SECONDS]\n");
            return 2;
        }
    }
    modemsim::FakeModem modem;
    if (modem.TerminalPath().empty()) {
        std::fprintf(stderr, "FakeGsmModem: no pseudo-terminal could be opened\n");
        return 1;
    }
    modem.Answer("AT+CGMI", {"MODEMCO", "OK"});
    modem.Answer("AT+CGMM", {"MC77 (simulated)", "OK"});
    modem.Answer("AT+CGMR", {"REVISION 01.00", "OK"});
    modem.Answer("AT+CGSN", {"000000000000000", "OK"});
    if (pin) modem.Answer("AT+CPIN?", {"+CPIN: SIM PIN", "OK"});
    modem.Answer("AT+CPIN?", {"+CPIN: READY", "OK"});
    modem.Answer("AT+CPIN=", {"OK"});
    if (suche) modem.Answer("AT+CREG?", {"+CREG: 0,2", "OK"});
    modem.Answer("AT+CREG?", {"+CREG: 0,1", "OK"});
    modem.Answer("AT+CSQ", {"+CSQ: 17,99", "OK"});
    modem.Answer("AT+COPS?", {"+COPS: 0,0,\"SIMULATED NET\"", "OK"});
    modem.Answer("AT+CSCS=?", {"+CSCS: (\"GSM\",\"IRA\",\"UCS2\")", "OK"});
    modem.SetStoreSlots(10);
    if (eingang) {
        modem.Store(1, {"+4917012345", "25/12/18,09:01:12+04", "Happy birthday, Laser!"});
        modem.Store(2, {"+4915198765", "25/12/18,09:03:40+04", "Hello from row 7"});
        modem.Store(3, {"+4916055555", "25/12/18,09:05:02+04", "Two lines:\r\nonly the first shows"});
    }
    int naechsterIndex = 4;
    double naechsteNotiz = win::CurrentClock().NowMs() + abstandMs;
    std::printf("%s\n", modem.TerminalPath().c_str());
    std::fflush(stdout);
    std::size_t gezeigt = 0;
    for (;;) {
        rt::DoEvents();
        // What the program sent, for the operator watching (a PIN is not printed).
        for (; gezeigt < modem.Commands().size(); ++gezeigt) {
            const std::string& c = modem.Commands()[gezeigt].command;
            std::fprintf(stderr, "<- %s\n", c.rfind("AT+CPIN=", 0) == 0 ? "AT+CPIN=****" : c.c_str());
        }
        if (abstandMs > 0 && win::CurrentClock().NowMs() >= naechsteNotiz && naechsterIndex <= 10) {
            const int i = naechsterIndex++;
            modem.Store(i, {"+491600000" + std::to_string(i), "25/12/18,09:10:00+04", "Message number " + std::to_string(i)});
            modem.Send(modemsim::FakeModem::Notice(i));
            std::fprintf(stderr, "-> notice for index %d\n", i);
            naechsteNotiz += abstandMs;
        }
        rt::SleepUntilNextEvent(abstandMs > 0 ? 200'000'000 : 1'000'000'000);
    }
}
