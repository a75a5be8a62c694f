// The GSM modem link of the text-message window: the port and speed lists, Okay and Cancel,
// the command sender that writes one command and waits for its answer, the receive handler
// that collects it, the time-out, the clearing of the boxes and the modem log file.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmSMS.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Files.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <string>

namespace {

constexpr int kTextPortZu = 571, kTextLeererBefehl = 616, kTextTimeOut = 709, kTextKeineAusgabe = 1008;
constexpr std::int32_t kLinkGruen = 0x00FF00;  // RGB(0, 255, 0)
constexpr const char* kLogDateiName = "SMS_Logfile.txt";
constexpr const char* kLogSendeKopf = "PC ==> GSM Modem:  ";

std::string LinkText(int n) { return MessageTable(Sprache, n); }

// Closes the link's log file if one is open.
void SmsLogSchliessen(int& nr) {
    if (nr == 0) return;
    vb::Close(nr);
    nr = 0;
}

} // namespace

std::string FrmSMS::PINVerdeckt(const std::string& Text) {
    static const std::string kPinBefehl = "AT+CPIN=";
    std::string out = Text;
    for (std::size_t p = out.find(kPinBefehl); p != std::string::npos; p = out.find(kPinBefehl, p)) {
        p += kPinBefehl.size();
        while (p < out.size() && out[p] != '\r' && out[p] != '\n') out[p++] = '*';
    }
    return out;
}

// ---- port and speed lists ---------------------------------------------------------------------

bool FrmSMS::PortTest(int16_t Port) {
    bool offen = rt::ResumeNext([&] {
        SMSComm.SetCommPort(Port);
        SMSComm.SetPortOpen(true);
    });
    rt::ResumeNext([&] { SMSComm.SetPortOpen(false); });
    return offen;
}

void FrmSMS::PortUndSpeedListen() {
    ComboPort.Clear();
    ComboPort.AddItem("Kein Comport verfuegbar");
    ComboPort.SetListIndex(0);
    ComboSpeed.Clear();
    for (const char* speed : {"4800", "9600", "19200", "38400", "57600", "115200"}) ComboSpeed.AddItem(speed);
    ComboSpeed.SetListIndex(2);
    if (SMSComm.PortOpen()) {
        // A link that is up stays up (the window loaded again while its port was open): trying
        // the ports through the open control would close it and drop what the modem sends. Its
        // port and speed are listed as chosen, and Okay stays off as long as the link is up.
        ComboPort.SetList(0, "Comport Waehlen");
        ComboPort.AddItem("COM" + std::to_string(SMSComm.CommPortNumber()));
        ComboPort.SetListIndex(1);
        const std::string speed = SMSComm.Settings().substr(0, SMSComm.Settings().find(','));
        for (int i = 0; i < ComboSpeed.ListCount(); ++i)
            if (ComboSpeed.List(i) == speed) ComboSpeed.SetListIndex(i);
        cmdInitCom.SetEnabled(false);
        return;
    }
    for (int16_t n = 1; n <= 16; ++n) {
        if (!PortTest(n)) continue;
        ComboPort.AddItem("COM" + std::to_string(n));
        ComboPort.SetList(0, "Comport Waehlen");
    }
}

// ---- Okay, Cancel, closing ----------------------------------------------------------------------

void FrmSMS::VerbindungSchliessen() {
    SmsLogSchliessen(SMSLogDateiNr);
    cmdInitCom.SetEnabled(true);
    if (SMSComm.PortOpen()) rt::ResumeNext([&] { SMSComm.SetPortOpen(false); });
}

void FrmSMS::cmdInitCom_Click() {
    cmdInitCom.SetEnabled(false);
    // A log still open from an earlier link is closed before a new one is begun.
    SmsLogSchliessen(SMSLogDateiNr);
    if (checkLogFile.Value() == rt::vbChecked) {
        // A log that cannot be created must not stop the link: it comes up without one.
        const int nr = vb::FreeFile();
        const bool angelegt = rt::ResumeNext([&] {
            vb::Open(nr, ProgrammDataPfad + kLogDateiName, vb::OpenMode::Output);
            vb::Print(nr, {std::string("Logfile SMS to Laser!")});
            vb::Print(nr, {vb::DateString(vb::Now())});
            vb::Print(nr, {vb::TimeString(vb::Time())});
        });
        if (angelegt) {
            SMSLogDateiNr = nr;
        } else {
            vb::Close(nr);
            SMSLogDateiNr = 0;
        }
    }

    rt::ErrorTrap trap("cmdInitCom_Click", "frmSMS");
    trap.QuietOn({vb::ErrFileNotFound});
    const std::string eintrag = ComboPort.ListIndex() >= 0 ? ComboPort.List(ComboPort.ListIndex()) : std::string();
    const double Port = vb::Val(vb::Mid(eintrag, 4));
    if (Port == 0) {
        VerbindungSchliessen();
        return;
    }
    const std::string speed = ComboSpeed.ListIndex() >= 0 ? ComboSpeed.List(ComboSpeed.ListIndex()) : std::string();
    if (!trap.Step([&] {
            if (Port < 1 || Port > 16) vb::Raise(380);
            SMSComm.SetCommPort(static_cast<int>(Port));
        }))
        return;
    if (!trap.Step([&] {
            SMSComm.SetSettings(speed + ",N,8,1");
            SMSComm.SetInputLen(1);
            SMSComm.SetRThreshold(2);
            SMSComm.SetSThreshold(0);
            if (!SMSComm.PortOpen()) SMSComm.SetInBufferSize(1024);
        }))
        return;
    if (!trap.Step([&] {
            if (!SMSComm.PortOpen()) SMSComm.SetPortOpen(true);
        }))
        return;
    BefehlsWartezeit = 400;
    initSMS();
    BefehlsWartezeit = 100;
    if (optOutput(0).Value()) rt::MsgBox(LinkText(kTextKeineAusgabe));
}

void FrmSMS::cmdCancel_Click() {
    if (SMSComm.PortOpen()) rt::ResumeNext([&] { SMSComm.SetPortOpen(false); });
    // The log closes with the link, also when its box was cleared after Okay.
    SmsLogSchliessen(SMSLogDateiNr);
    tmrStatus.SetEnabled(false);
    cmdInitCom.SetEnabled(true);
    for (int i = 0; i <= 9; ++i) lblstatus(i).SetVisible(false);
    // Stopped output starts again (its play loop runs inside this click); running output stays.
    if (ausgabe::Aus()) frmHaupt.LaserAnAus();
}

// ---- the command sender --------------------------------------------------------------------------

std::string FrmSMS::SendText(const std::string& Befehl, int32_t TimeOut) {
    if (TimeOut == 0) TimeOut = 60000;
    tmrLoescheTexte.SetEnabled(false);
    if (!SMSComm.PortOpen()) {
        if (rt::MsgBox(LinkText(kTextPortZu), rt::vbOKCancel) == rt::vbCancel) rt::End();
        return {};
    }
    if (Befehl.empty()) {
        rt::MsgBox(LinkText(kTextLeererBefehl));
        return {};
    }
    rt::ErrorTrap trap("SendText", "frmSMS");
    trap.QuietOn({vb::ErrFileNotFound});
    std::string antwort;
    // Counted for the whole exchange, also when it is left by an exception (the program ends).
    struct Unterwegs {
        int& n;
        explicit Unterwegs(int& zaehler) : n(zaehler) { ++n; }
        ~Unterwegs() { --n; }
    } unterwegs(BefehleUnterwegs);
    trap.Run([&] {
        tmrTimeOut.SetInterval(TimeOut);
        tmrTimeOut.SetEnabled(true);
        lblSenden.SetBackColor(kLinkGruen);
        txtEmpfangen.SetText("");
        txtSend.SetText(PINVerdeckt(Befehl));
        AntwortErhalten = false;
        // Set before writing: a peer in this process may answer within the write.
        WarteAufAntwort = true;
        SMSComm.Output(Befehl + "\r");
        rt::DoEvents();
        rt::DoEvents();
        while (WarteAufAntwort) {
            rt::DoEvents();
            rt::SleepUntilNextEvent(1'000'000);
        }
        tmrTimeOut.SetEnabled(false);
        // An unanswered command gets the empty answer, never the previous exchange's.
        antwort = AntwortErhalten ? LetzteAntwort : std::string();
        if (SMSLogDateiNr != 0) {
            vb::Print(SMSLogDateiNr, {kLogSendeKopf + PINVerdeckt(Befehl)});
            vb::Print(SMSLogDateiNr, {lblEmpfangen.Caption() + ":  " + PINVerdeckt(antwort)});
        }
        Modul_Global::Warte(static_cast<double>(BefehlsWartezeit));
        lblSenden.SetBackColor(rt::vbButtonFace);
    });
    WarteAufAntwort = false;
    tmrTimeOut.SetEnabled(false);
    return antwort;
}

// ---- the receive handler ---------------------------------------------------------------------------

void FrmSMS::SMSComm_OnComm() {
    const bool pollAn = tmrStatus.Enabled();
    tmrStatus.SetEnabled(false);
    rt::ErrorTrap trap("BufferLesen (von SMS)", "frmSMS");
    trap.QuietOn({vb::ErrFileNotFound});
    const bool durch = trap.Run([&] {
        lblEmpfangen.SetBackColor(kLinkGruen);
        Modul_Global::Warte(static_cast<double>(BefehlsWartezeit));
        if (SMSComm.InBufferCount() > 0) {
            EmpfangenTemp.clear();
            Modul_Global::Warte(static_cast<double>(EmpfangsWartezeit));
            do {
                rt::DoEvents();
                EmpfangenTemp += SMSComm.Input();
            } while (EmpfangenTemp.find("OK") == std::string::npos && EmpfangenTemp.find("ERROR") == std::string::npos &&
                     SMSComm.InBufferCount() > 0);
            rt::DoEvents();
            rt::DoEvents();
            Modul_Global::Warte(static_cast<double>(EmpfangsWartezeit));
            while (SMSComm.InBufferCount() > 0) {
                rt::DoEvents();
                EmpfangenTemp += SMSComm.Input();
            }
            txtEmpfangen.SetText(PINVerdeckt(EmpfangenTemp));
            NeueSMSPruefen(EmpfangenTemp);
            rt::DoEvents();
            Modul_Global::Warte(static_cast<double>(BefehlsWartezeit));
            AntwortErhalten = true;
        }
        LetzteAntwort = EmpfangenTemp;
        lblEmpfangen.SetBackColor(rt::vbButtonFace);
        tmrLoescheTexte.SetEnabled(true);
    });
    tmrStatus.SetEnabled(pollAn);
    if (durch) WarteAufAntwort = false;
}

void FrmSMS::tmrTimeOut_Timer() {
    rt::DoEvents();
    rt::DoEvents();
    tmrTimeOut.SetEnabled(false);
    rt::MsgBox(LinkText(kTextTimeOut));
    WarteAufAntwort = false;
}

void FrmSMS::tmrLoescheTexte_Timer() {
    tmrLoescheTexte.SetEnabled(false);
    txtSend.SetText("");
    txtEmpfangen.SetText("");
}
