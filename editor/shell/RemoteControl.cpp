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

using vb::literals::operator""_cp;

namespace {

std::vector<FernsteuerungsNetz> erlaubteAbsender;
// A remote command is being carried out (its procedures let events run).
bool befehlLaeuft = false;
int laufenderBefehl = 0;
// A refusal box is open.
bool meldungOffen = false;

struct Zuruecksetzen {
    bool& flag;
    ~Zuruecksetzen() { flag = false; }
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
        w.Close();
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

void FernsteuerungBeenden() { frmHaupt.Winsock_UDPFernsteuerung.Close(); }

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
    // The procedures let events run, so another datagram can come in while one is carried
    // out. It is dropped, except a switch-off during a frame: that one must get through, as
    // it is what ends a device's readiness wait.
    if (befehlLaeuft && !(befehl == 2 && laufenderBefehl == 3)) {
        diag::Log("Remote control: command " + std::to_string(befehl) + " dropped: command " +
                  std::to_string(laufenderBefehl) + " is still being carried out");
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
    const bool aussen = !befehlLaeuft;
    const int vorher = laufenderBefehl;
    befehlLaeuft = true;
    laufenderBefehl = befehl;
    struct Ende {
        bool aussen;
        int vorher;
        ~Ende() {
            laufenderBefehl = vorher;
            if (aussen) befehlLaeuft = false;
        }
    } ende{aussen, vorher};
    switch (befehl) {
    case 1: LaserAn_Einzelframe(); break;
    case 2: LaserAus_Einzelframe(); break;
    default: Abspielen_Einzelframe(spur, figur, frame, scans); break;
    }
}
