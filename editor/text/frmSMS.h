#pragma once
// The text-message window: messages from the GSM modem or from message files are listed in a
// grid, one row each (the newest last), masked by the word filter, and handed to the text
// window as morphing or running laser text when the text on the laser has played through.
#include "platform/forms/CommPort.h"
#include "platform/forms/Controls.h"

#include <array>
#include <cstdint>
#include <string>

class FrmSMS : public rt::Form {
public:
    FrmSMS();
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // The serial-port control of the GSM modem.
    rt::CommPort SMSComm;

    // ---- the two inputs (left top: one of the frames shows) ---------------------------------
    rt::Frame frameSMSfromGSM{*this, "frameSMSfromGSM"};
    rt::Frame frameComPort{*this, "frameComPort"};
    rt::ComboBox ComboPort{*this, "ComboPort"};
    rt::ComboBox ComboSpeed{*this, "ComboSpeed"};
    rt::CommandButton cmdInitCom{*this, "cmdInitCom"};
    rt::CommandButton cmdCancel{*this, "cmdCancel"};
    rt::CheckBox checkLogFile{*this, "checkLogFile"};
    rt::Frame frmSatus{*this, "frmSatus"};
    rt::ControlArray<rt::Label> lblstatus{*this, "lblstatus"};
    rt::Label lblSenden{*this, "lblSenden"};
    rt::TextBox txtSend{*this, "txtSend"};
    rt::Label lblEmpfangen{*this, "lblEmpfangen"};
    rt::TextBox txtEmpfangen{*this, "txtEmpfangen"};
    rt::CommandButton Command1{*this, "Command1"};
    rt::CheckBox optDelSMS{*this, "optDelSMS"};
    rt::CheckBox checkAntwortSMS{*this, "checkAntwortSMS"};
    rt::TextBox txtAntwort{*this, "txtAntwort"};
    rt::Frame frameSMSFromFile{*this, "frameSMSFromFile"};
    rt::DriveListBox lstDrive{*this, "lstDrive"};
    rt::DirListBox lstDir{*this, "lstDir"};
    rt::CommandButton cmdStart{*this, "cmdStart"};
    rt::CommandButton cmdStop{*this, "cmdStop"};
    rt::CheckBox checkLoeschen{*this, "checkLoeschen"};
    rt::TextBox textIntervall{*this, "textIntervall"};
    rt::Label Label3{*this, "Label3"};

    // ---- the messages ---------------------------------------------------------------------
    // Columns: row number, "From", "Time", "TEXT" (as filtered and confirmed), "Complet sms".
    rt::FlexGrid gridSMS{*this, "gridSMS"};
    rt::TextBox txtInhalt{*this, "txtInhalt"};
    rt::CommandButton cmdTextuebernehmen{*this, "cmdTextuebernehmen"};

    // ---- output to the laser --------------------------------------------------------------
    rt::Frame Frame1{*this, "Frame1"};
    // 0 "keine", 1 "MorphText", 2 "LaufText".
    rt::ControlArray<rt::OptionButton> optOutput{*this, "optOutput"};
    rt::CheckBox CheckAbfrageVorAusgabe{*this, "CheckAbfrageVorAusgabe"};
    rt::Frame Frame2{*this, "Frame2"};
    // 0 "NurLetzteSMS" (the newest message), 1 "Abwechselnd" (the last messages in turn).
    rt::ControlArray<rt::OptionButton> optAusgabeReihenfolge{*this, "optAusgabeReihenfolge"};
    rt::TextBox txtIntervall{*this, "txtIntervall"};
    rt::TextBox txtAnzahl{*this, "txtAnzahl"};
    rt::Label Label1{*this, "Label1"};
    rt::Label Label2{*this, "Label2"};

    // ---- input switch and word filter -----------------------------------------------------
    // 0 "SMS from File", 1 "SMS from TC35i".
    rt::ControlArray<rt::OptionButton> optSMSfromFile{*this, "optSMSfromFile"};
    rt::CheckBox checkWortfilter{*this, "checkWortfilter"};
    rt::ListBox lstWortFilter{*this, "lstWortFilter"};
    rt::CommandButton cmdAdd{*this, "cmdAdd"};
    rt::CommandButton cmdDelete{*this, "cmdDelete"};
    rt::CommandButton cmdSaver{*this, "cmdSaver"};
    rt::CommandButton cmdLoad{*this, "cmdLoad"};

    // ---- timers (all off when the window opens) -------------------------------------------
    rt::Timer tmrStatus{*this, "tmrStatus"};
    rt::Timer tmrLoescheTexte{*this, "tmrLoescheTexte"};
    rt::Timer tmrTimeOut{*this, "tmrTimeOut"};
    rt::Timer tmrSMSVerarbeiten{*this, "tmrSMSVerarbeiten"};
    rt::Timer tmrSMSWechselTimer{*this, "tmrSMSWechselTimer"};
    rt::Timer tmrSMSfromFile{*this, "tmrSMSfromFile"};

    // Pause in ms before the modem's receive handler reads the port.
    long EmpfangsWartezeit = 100;

    // ---- the modem link --------------------------------------------------------------------
    // Receive buffer of the running receive event, and the answer of the last one.
    std::string EmpfangenTemp;
    std::string LetzteAntwort;
    // True while the command sender waits; the receive handler and the time-out clear it.
    bool WarteAufAntwort = false;
    // Whether the wait under way ended with characters received (a time-out returns "").
    bool AntwortErhalten = false;
    // Commands under way (the sender from its write to its return): a poll tick then sends nothing.
    int BefehleUnterwegs = 0;
    // Pause in ms around each exchange: 0 until the first Okay, 400 while initialising, 100 after.
    long BefehlsWartezeit = 0;
    // The open modem log file (0: none).
    int SMSLogDateiNr = 0;
    std::string SMSSpeicherIndex;

    // Port and speed lists, built by the load.
    void PortUndSpeedListen();
    // Opens port `Port` and closes it again: true when opening raised no error.
    bool PortTest(int16_t Port);
    void cmdInitCom_Click();
    void cmdCancel_Click();
    // Writes `Befehl` and CR to the modem and waits for the answer (time-out in ms, 0: 60000).
    // A command that gets no answer within the time-out returns "".
    std::string SendText(const std::string& Befehl, int32_t TimeOut);
    void SMSComm_OnComm();
    void tmrTimeOut_Timer();
    void tmrLoescheTexte_Timer();
    // Log file closed, Okay enabled, port closed.
    void VerbindungSchliessen();
    // The text as shown or logged: the digits after "AT+CPIN=" each an asterisk.
    static std::string PINVerdeckt(const std::string& Text);

    // ---- initialisation and status poll ------------------------------------------------------
    void initSMS();
    void tmrStatus_Timer();
    // The registration answer on label 2 (captions of the poll when `Abfrage`); false when the
    // answer is fatal (the link is then closed and the poll stopped).
    bool RegistrierungAnzeigen(const std::string& Antwort, bool Abfrage);
    // The signal answer on label 3.
    void SignalAnzeigen(const std::string& Antwort);
    // ---- received messages ----------------------------------------------------------------
    // The new-message check on the receive buffer: a "+CMTI:" notice with a storage index of 1
    // to 255 shows label 5 and arms the delayed read.
    void NeueSMSPruefen(const std::string& Puffer);
    // The delayed read of the noticed index (2000 ms after the notice).
    void tmrSMSVerarbeiten_Timer();
    // Reads storage index `Index` into a new row, or with 0 the indices 1 to 100 up to the
    // first "ERROR"; then requests the newest row for the laser.
    void SMS_Verarbeiten(uint8_t Index);
    // "Read ALL SMS".
    void Command1_Click();
    // The sender (without its first character), the time stamp and the first line of the text
    // (character 0 as "@") of a read answer. A header without the empty name field or the CR
    // after the time stamp gives an empty sender and time, the text is then still the line
    // after the header.
    static std::string TrenneAbsender(const std::string& Antwort);
    static std::string TrenneZeit(const std::string& Antwort);
    static std::string TrenneSMSText(const std::string& Antwort);
    // The answer message to the sender of the current row / of row `Zeile`: only to a number
    // the modem gave as "+" and digits.
    void SendfrmSMS_AntwortSMS();
    void SendfrmSMS_AntwortSMS(int Zeile);
    // A new row from the read answer `Antwort` of storage index `Index`, deleted from the
    // storage and answered as the options say. Returns the row's number.
    int SMSZeileAusAntwort(int Index, const std::string& Antwort);

    // ---- messages from files ------------------------------------------------------------------
    void cmdStart_Click();
    void cmdStop_Click();
    void textIntervall_Change();
    void lstDrive_Change();
    // One polling tick: up to 100 "*.sms" files of the folder into rows, then removed.
    void tmrSMSfromFile_Timer();
    // Reads one message file into a new row; false (no row) when it cannot be opened.
    bool SMSFromTextFile_Verarbeiten(const std::string& Pfad);
    // The files of the running tick: entries 1 to `SMSDateiAnzahl`.
    std::array<std::string, 101> SMSDateien;
    long SMSDateiAnzahl = 0;
    // The row asked for by the last request as decimal text ("": by the order rule), the
    // row the last hand-over chose (the rotation's base) and the rotation ticks since the
    // last change.
    std::string AngefragteZeile;
    long AktuelleZeile = 0;
    long WechselZaehler = 0;

    // Captions of options, port frame, labels, filter and list buttons.
    void Beschrifte_Buttons();
    void optSMSfromFile_Click(int Index);
    void gridSMS_Click();
    void gridSMS_DblClick();
    void cmdTextuebernehmen_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdSaver_Click();
    void cmdLoad_Click();

    // The word filter on a new row's text: each entry masks its first occurrence (letter case
    // ignored) with as many "X"; unchanged while the filter is off.
    std::string Wortfilter(std::string Text);
    // The question before output on row `Zeile`: the operator may edit its TEXT cell (Cancel
    // empties it). Nothing while the question is switched off.
    void AbfrageVorAusgabe(int Zeile);
    // A filler's new row: appended after the last one, filtered, then the question before
    // output. Returns the row's number.
    int NeueSMSZeile(const std::string& Von, const std::string& Zeit, const std::string& Text,
                     const std::string& Komplett);

    // A request for the laser: notes the row (decimal text; "" chooses by the order rule) and
    // raises the pending flag. The frame advance delivers it when the text on the laser has
    // played through.
    void SMS_AnLaseruebergeben(const std::string& Zeile);
    // Cleared by the frame advance while a backward run plays during text-message output.
    bool AlleSMS_FramesDurchgespielt = false;
    // Stops output, puts the waiting message on the laser as text and arms the restart.
    void SMS_EndlichAnLaserÜbergeben();
    void optOutput_Click(int Index);
    void optAusgabeReihenfolge_Click(int Index);
    // Every 10 s: after the interval's minutes the next row of the order is requested.
    void tmrSMSWechselTimer_Timer();
};

extern FrmSMS frmSMS;

// Received messages are shown as laser text.
extern bool SMSAusgabeAktiv;
// A received message waits for the frame advance to hand it to the laser.
extern bool SMSUebergabeAnstehend;
// True while the text-message window has the text window build a message: the morphing text
// is then morphed without asking.
extern bool SMSTextErstellenAktiv;
