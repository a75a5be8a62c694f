#pragma once
// The UDP remote control: other programs switch output on and off and have single frames of
// library figures played by sending small datagrams to frmHaupt.Winsock_UDPFernsteuerung.
//
// Settings (main settings file, section "Fernsteuerung"):
//   "Adresse"  the local address the socket binds (default 127.0.0.1: this machine only);
//   "Port"     the local port (default 10101);
//   "Absender" the senders obeyed: addresses or networks (a.b.c.d or a.b.c.d/n) separated by
//              commas or blanks (default 127.0.0.0/8, this machine only). Datagrams from any
//              other sender are ignored and logged.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kFernsteuerungPort = 10101;

// Binds the remote-control socket as the settings say and wires its arrivals. The start-up
// calls it once; a port in use or a bad address leaves the program without remote control:
// logged, no message, False.
bool FernsteuerungStarten();
// Closes the socket again and forgets commands still waiting (shutdown, tests).
void FernsteuerungBeenden();

// The allow-list of senders, parsed from the setting's text; entries that are no address or
// network are logged and skipped.
struct FernsteuerungsNetz {
    uint32_t adresse = 0; // network order
    uint32_t maske = 0;   // network order
};
std::vector<FernsteuerungsNetz> FernsteuerungsAbsenderLesen(const std::string& Text);
bool FernsteuerungsAbsenderErlaubt(const std::vector<FernsteuerungsNetz>& Liste, uint32_t Adresse);
