// The GSM modem's initialisation by AT commands (identity, SIM PIN, registration, signal,
// operator, text mode, storage, character set, new-message notices) and the status poll of
// registration and signal, shown in the status labels of the frame "GSM Status".
#include "editor/core/Globals.h"
#include "editor/text/frmSMS.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <string>

namespace {

constexpr int kTextIdentitaet = 72, kTextPinFrage = 590, kTextPinAbfrageFehler = 591, kTextKeinModem = 617,
              kTextPinFalsch = 618, kTextPuk = 619, kTextNichtEingebucht = 704, kTextAbgelehnt = 705,
              kTextTextmodus = 706, kTextStatusUnbekannt = 707, kTextHeimatnetz = 708;
constexpr std::int32_t kInitGruen = 0x00FF00, kInitGelb = 0x00FFFF, kInitRot = 0x0000FF;

std::string InitText(int n) { return MessageTable(Sprache, n); }

bool Enthaelt(const std::string& text, const char* teil) { return text.find(teil) != std::string::npos; }

// `text` without its first `vorne` and last `hinten` characters; a too short answer gives "".
std::string OhneRaender(const std::string& text, std::size_t vorne, std::size_t hinten) {
    if (text.size() < vorne + hinten) return {};
    return text.substr(vorne, text.size() - vorne - hinten);
}

// From character `start` (counted from 1) on; "" when the text is shorter.
std::string AbZeichen(const std::string& text, std::size_t start) {
    return text.size() >= start ? text.substr(start - 1) : std::string();
}

} // namespace

bool FrmSMS::RegistrierungAnzeigen(const std::string& Antwort, bool Abfrage) {
    rt::Label& l = lblstatus(2);
    auto behalten = [&](const std::string& text, std::int32_t farbe, int intervall) {
        l.SetCaption(text);
        if (farbe != kInitRot) l.SetBackColor(farbe);
        l.SetVisible(true);
        tmrStatus.SetInterval(intervall);
        tmrStatus.SetEnabled(true);
    };
    auto fatal = [&](int text) {
        // Unsaved work stays: the message, then the link closes and the poll stops.
        rt::MsgBox(InitText(text));
        tmrStatus.SetEnabled(false);
        VerbindungSchliessen();
        return false;
    };
    if (Enthaelt(Antwort, "CREG: 0,0")) return fatal(kTextNichtEingebucht);
    if (Enthaelt(Antwort, "CREG: 0,1"))
        behalten(Abfrage ? InitText(kTextHeimatnetz) : "Eingebucht im Heimatnetz", kInitGruen, 60000);
    else if (Enthaelt(Antwort, "CREG: 0,2"))
        behalten("Netzsuche", kInitRot, 5000);
    else if (Enthaelt(Antwort, "CREG: 0,3"))
        return fatal(kTextAbgelehnt);
    else if (Enthaelt(Antwort, "CREG: 0,4"))
        behalten(Abfrage ? InitText(kTextStatusUnbekannt) : "Einbuchugsstatus unbekannt", kInitRot, 60000);
    else if (Enthaelt(Antwort, "CREG: 0,5"))
        behalten("Eingebucht im Fremdnetz", kInitGelb, 60000);
    return true;
}

void FrmSMS::SignalAnzeigen(const std::string& Antwort) {
    const std::string wert = Antwort.size() >= 16 ? Antwort.substr(15, 2) : std::string();
    rt::Label& l = lblstatus(3);
    if (wert == "99") {
        l.SetCaption("No Signal");
        l.SetBackColor(kInitRot);
        return;
    }
    l.SetCaption("Signal = " + wert + "  (0 - 31)");
    const double v = vb::Val(wert);
    l.SetBackColor(v <= 2 || v >= 50 ? kInitGelb : kInitGruen);
}

void FrmSMS::initSMS() {
    rt::ErrorTrap trap("initSMS", "frmSMS");
    trap.QuietOn({vb::ErrFileNotFound});
    trap.Run([&] {
        // 1: the modem must answer.
        if (!Enthaelt(SendText("AT", 2000), "OK")) {
            rt::MsgBox(InitText(kTextKeinModem));
            VerbindungSchliessen();
            return;
        }
        // 2 to 5: the identity, each part without the echo (7) and the closing "OK" line (4).
        std::string identitaet;
        const char* const teile[] = {"AT+CGMI", "AT+CGMM", "AT+CGMR", "AT+CGSN"};
        for (int i = 0; i < 4; ++i) {
            const std::string teil = OhneRaender(SendText(teile[i], 0), 7, 4);
            if (i == 0) {
                lblstatus(0).SetCaption(AbZeichen(teil, 4));
                lblstatus(0).SetBackColor(kInitGruen);
                lblstatus(0).SetVisible(true);
            }
            identitaet += teil;
        }
        // 6: the operator confirms the modem.
        if (rt::MsgBox(InitText(kTextIdentitaet) + identitaet, rt::vbOKCancel) == rt::vbCancel) {
            VerbindungSchliessen();
            return;
        }
        // 7, 8: the SIM.
        for (;;) {
            const std::string status = SendText("AT+CPIN?", 0);
            if (Enthaelt(status, "ERROR")) {
                rt::MsgBox(InitText(kTextPinAbfrageFehler));
                VerbindungSchliessen();
                return;
            }
            if (Enthaelt(status, "READY")) break;
            if (Enthaelt(status, "SIM PIN")) {
                // Masked entry: the PIN is a secret and lives only in this command.
                std::string pin = rt::PasswordBox(InitText(kTextPinFrage), InitText(kTextPinFrage));
                if (pin.empty() || pin.size() != 4) {
                    VerbindungSchliessen();
                    return;
                }
                const std::string antwort = SendText("AT+CPIN=" + pin, 0);
                pin.assign(pin.size(), '\0');
                if (Enthaelt(antwort, "ERROR")) {
                    rt::MsgBox(InitText(kTextPinFalsch));
                    continue;
                }
                break;
            }
            if (Enthaelt(status, "SIM PUK")) {
                rt::MsgBox(InitText(kTextPuk));
                tmrStatus.SetEnabled(false);
                VerbindungSchliessen();
                return;
            }
            break;
        }
        lblstatus(1).SetCaption("PIN OK");
        lblstatus(1).SetBackColor(kInitGruen);
        lblstatus(1).SetVisible(true);
        // 9, 10: registration.
        SendText("AT+CREG=0", 0);
        const std::string registrierung = SendText("AT+CREG?", 0);
        lblstatus(2).SetBackColor(kInitRot);
        if (!RegistrierungAnzeigen(registrierung, false)) return;
        // 11: signal.
        const std::string signal = SendText("AT+CSQ", 0);
        lblstatus(3).SetVisible(true);
        SignalAnzeigen(signal);
        // 12: operator.
        lblstatus(4).SetCaption(AbZeichen(SendText("AT+COPS?", 0), 18));
        lblstatus(4).SetBackColor(kInitGruen);
        lblstatus(4).SetVisible(true);
        // 13: text mode is required.
        if (!Enthaelt(SendText("AT+CMGF=1", 0), "OK")) {
            rt::MsgBox(InitText(kTextTextmodus));
            tmrStatus.SetEnabled(false);
            VerbindungSchliessen();
            return;
        }
        // 14 to 18: storage, character set, notices (answers not tested).
        SendText("AT+CPMS=\"MT\",\"MT\",\"MT\"", 0);
        SendText("AT+CPMS=\"SM\",\"SM\",\"SM\"", 0);
        if (Enthaelt(SendText("AT+CSCS=?", 0), "GSM")) SendText("AT+CSCS=\"GSM\"", 0);
        SendText("AT+CNMI=1,1,0,2,1", 0);
    });
}

void FrmSMS::tmrStatus_Timer() {
    // A tick during a command sends nothing: its answer would be taken by that command.
    if (WarteAufAntwort || BefehleUnterwegs > 0) return;
    const std::string registrierung = SendText("AT+CREG?", 0);
    lblstatus(2).SetBackColor(kInitRot);
    if (!RegistrierungAnzeigen(registrierung, true)) return;
    const std::string signal = SendText("AT+CSQ", 0);
    lblstatus(3).SetVisible(true);
    SignalAnzeigen(signal);
}
