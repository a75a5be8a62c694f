// A simulated GSM modem for trying the text-message window without hardware: it prints the
// terminal to map as a serial port (COMPORT_DEVICE_<n>=<path> in the editor's environment)
// and answers the initialisation and the status poll until it is ended.
//
//   FakeGsmModem [--pin] [--search]
//     --pin     the SIM asks for its PIN (any 4 characters are accepted)
//     --search  the first registration answer is "searching", the later ones "home network"
#include "editor/text/FakeModem.h"
#include "platform/forms/EventLoop.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    rt::BindWindowThread();
    bool pin = false, suche = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pin") == 0)
            pin = true;
        else if (std::strcmp(argv[i], "--search") == 0)
            suche = true;
        else {
            std::fprintf(stderr, "usage: FakeGsmModem [--pin] [--search]\n");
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
        rt::SleepUntilNextEvent(1'000'000'000);
    }
}
