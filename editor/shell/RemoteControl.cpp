// The remote-control datagrams: 1 output on, 2 output off, 3 one frame of a figure
// (track, figure, big-endian frame number, scan count). Every field is checked before
// anything is called; a refused datagram changes nothing.
#include "editor/shell/RemoteControl.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/io/UdpSocket.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/VbError.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <deque>

using vb::literals::operator""_cp;

namespace {

std::vector<FernsteuerungsNetz> erlaubteAbsender;

// An accepted command, its fields checked.
struct Befehl {
    uint8_t nummer = 0;
    int16_t spur = 0, figur = 0;
    int32_t frame = 0;
    uint8_t scans = 0;
};
// The single-frame procedures let events run, so a datagram can arrive while a command is
// being carried out; it is carried out right there, in between. Each such command nests one
// level deeper on the window thread's stack, so a flood of datagrams would grow it without
// bound: beyond kHoechsteTiefe levels commands wait in this queue (oldest first) and run as
// soon as a level is free. A full queue drops and logs, as a full socket buffer would.
constexpr int kHoechsteTiefe = 4;
constexpr std::size_t kHoechsteWartende = 16;
std::deque<Befehl> wartende;
int tiefe = 0;
// A refusal box is open.
bool meldungOffen = false;

struct Zuruecksetzen {
    bool& flag;
    ~Zuruecksetzen() { flag = false; }
};
struct Zurueck {
    int& tiefe;
    ~Zurueck() { --tiefe; }
};

std::string HexText(uint8_t b) {
    char s[4];
    std::snprintf(s, sizeof s, "%X", b);
    return s;
}

// Logs the refusal; shows it only while output is off and no other refusal box is open: a
// box inside the play loop would hold a standing beam.
void Ablehnen(const std::string& grund) {
    const std::string text = MessageTable(Sprache, 1192) + " : UDP Fernsteuerung: " + grund;
    diag::Log(text);
    if (meldungOffen || !ausgabe::Aus()) return;
    meldungOffen = true;
    Zuruecksetzen frei{meldungOffen};
    rt::MsgBox(text);
}

} // namespace

std::vector<FernsteuerungsNetz> FernsteuerungsAbsenderLesen(const std::string& Text) {
    std::vector<FernsteuerungsNetz> liste;
    std::string eintrag;
    auto nimm = [&] {
        if (eintrag.empty()) return;
        std::string adresse = eintrag;
        int bits = 32;
        const auto strich = eintrag.find('/');
        bool gut = true;
        if (strich != std::string::npos) {
            adresse = eintrag.substr(0, strich);
            const std::string b = eintrag.substr(strich + 1);
            gut = !b.empty() && b.size() <= 2 && b.find_first_not_of("0123456789") == std::string::npos;
            if (gut) bits = std::atoi(b.c_str());
            gut = gut && bits <= 32;
        }
        FernsteuerungsNetz n;
        if (gut && io::ParseIpv4(adresse, n.adresse)) {
            n.maske = bits == 0 ? 0 : htonl(0xFFFFFFFFu << (32 - bits));
            n.adresse &= n.maske;
            liste.push_back(n);
        } else {
            diag::Log("Remote control: sender entry '" + eintrag + "' is no address or network; skipped");
        }
        eintrag.clear();
    };
    for (char c : Text) {
        if (c == ',' || c == ' ' || c == ';' || c == '\t') nimm();
        else eintrag += c;
    }
    nimm();
    return liste;
}

bool FernsteuerungsAbsenderErlaubt(const std::vector<FernsteuerungsNetz>& Liste, uint32_t Adresse) {
    for (const auto& n : Liste)
        if ((Adresse & n.maske) == n.adresse) return true;
    return false;
}

bool FernsteuerungStarten() {
    using namespace INI_Schreiben_Lesen;
    rt::Winsock& w = frmHaupt.Winsock_UDPFernsteuerung;
    w.DataArrival = [](int32_t n) { frmHaupt.Winsock_UDPFernsteuerung_DataArrival(n); };
    std::string adresse, port;
    try {
        adresse = IniGetString("Fernsteuerung", "Adresse", "127.0.0.1", IniDatei);
        port = IniGetString("Fernsteuerung", "Port", std::to_string(kFernsteuerungPort), IniDatei);
        erlaubteAbsender = FernsteuerungsAbsenderLesen(IniGetString("Fernsteuerung", "Absender", "127.0.0.0/8", IniDatei));
    } catch (const vb::VbError& e) {
        diag::Log("Remote control: the settings could not be read (" + e.Description() + "); remote control is off");
        return false;
    }
    int nummer = -1;
    if (!port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos)
        nummer = std::atoi(port.c_str());
    if (nummer < 1 || nummer > 65535) {
        diag::Log("Remote control: port '" + port + "' is not a port; remote control is off");
        return false;
    }
    uint32_t a = 0;
    if (!io::ParseIpv4(adresse, a)) {
        diag::Log("Remote control: address '" + adresse + "' is not an IPv4 address; remote control is off");
        return false;
    }
    try {
        FernsteuerungBeenden();
        w.SetLocalPort(nummer);
        w.SetProtocol(rt::sckUDPProtocol);
        w.Bind(nummer, adresse);
    } catch (const vb::VbError& e) {
        diag::Log("Remote control: binding " + adresse + ":" + std::to_string(nummer) + " failed with " +
                  std::to_string(e.Number()) + " (" + e.Description() + "); remote control is off");
        return false;
    }
    return true;
}

void FernsteuerungBeenden() {
    frmHaupt.Winsock_UDPFernsteuerung.Close();
    wartende.clear();
}

void FrmHaupt::Winsock_UDPFernsteuerung_DataArrival(int32_t bytesTotal) {
    (void)bytesTotal;
    std::vector<uint8_t> d;
    Winsock_UDPFernsteuerung.GetData(d);
    const uint32_t absender = Winsock_UDPFernsteuerung.RemoteAddress();
    if (!FernsteuerungsAbsenderErlaubt(erlaubteAbsender, absender)) {
        diag::Log("Remote control: datagram from " + Winsock_UDPFernsteuerung.RemoteHostIP() +
                  " ignored (not an allowed sender)");
        return;
    }
    if (d.empty()) {
        Ablehnen("leeres Datagramm empfangen");
        return;
    }
    const uint8_t befehl = d[0];
    if (befehl < 1 || befehl > 3) {
        Ablehnen("erstes Byte war Hex: " + HexText(befehl));
        return;
    }
    int16_t spur = 0, figur = 0;
    int32_t frame = 0;
    uint8_t scans = 0;
    if (befehl == 3) {
        if (d.size() < 8) {
            Ablehnen("Frameauswahl: weniger als 8 Bytes empfangen");
            return;
        }
        const uint32_t nummer = (uint32_t{d[3]} << 24) | (uint32_t{d[4]} << 16) | (uint32_t{d[5]} << 8) | d[6];
        spur = d[1];
        figur = d[2];
        scans = d[7];
        if (figur > lstFiguren.ListCount() - 1) {
            Ablehnen("Figurnummer zu hoch: " + std::to_string(figur));
            return;
        }
        if (scans == 0) {
            Ablehnen("bitte Scancount (byte 8) > 0 wählen!"_cp);
            return;
        }
        if (spur > 47) {
            Ablehnen("Spurnummer zu hoch: " + std::to_string(spur));
            return;
        }
        if (nummer > 0x7FFFFFFFu) {
            Ablehnen("Framenummer zu hoch: " + std::to_string(nummer));
            return;
        }
        frame = static_cast<int32_t>(nummer);
    }
    if (wartende.size() >= kHoechsteWartende) {
        diag::Log("Remote control: command " + std::to_string(befehl) + " dropped: " +
                  std::to_string(kHoechsteWartende) + " commands are already waiting");
        return;
    }
    wartende.push_back({befehl, spur, figur, frame, scans});
    // In arrival order; commands that arrive meanwhile join the queue.
    while (tiefe < kHoechsteTiefe && !wartende.empty()) {
        Befehl b = wartende.front();
        wartende.pop_front();
        ++tiefe;
        Zurueck ende{tiefe};
        switch (b.nummer) {
        case 1: LaserAn_Einzelframe(); break;
        case 2: LaserAus_Einzelframe(); break;
        default: Abspielen_Einzelframe(b.spur, b.figur, b.frame, b.scans); break;
        }
    }
}
