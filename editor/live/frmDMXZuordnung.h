#pragma once
// The DMX input routing window: per internal DMX input channel the lane position and the
// tracks it triggers, per live function its channel; save, load and reset of the routing
// and the file loaded at start-up.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>

class FrmDMXZuordnung : public rt::Form {
public:
    FrmDMXZuordnung();

    rt::Frame Frame1{*this, "Frame1"};            // timeline routing of one channel
    rt::ControlArray<rt::Label> Label1{*this, "Label1"};   // "DMX Kanal" headings 0, 1
    rt::ControlArray<rt::Label> Label3{*this, "Label3"};   // "Effekt Zuordnung" headings 0, 1
    rt::Label Label4{*this, "Label4"};
    rt::ComboBox lstDMXKanal{*this, "lstDMXKanal"};        // entries "1" … DmxKanalzahl
    rt::ControlArray<rt::OptionButton> optEffektspur{*this, "optEffektspur"};  // option k: position k + 1
    rt::ListBox lstAusgabeAuf{*this, "lstAusgabeAuf"};     // 48 tracks, multi-select
    rt::Label Label5{*this, "Label5"};                     // the channel-offset note
    rt::Frame Frame2{*this, "Frame2"};            // live functions
    rt::ControlArray<rt::ComboBox> lstLiveDMXKanal{*this, "lstLiveDMXKanal"};  // function k + 1
    rt::ControlArray<rt::Label> lblBezeichnung{*this, "lblBezeichnung"};
    rt::CommandButton cmdSpeichern{*this, "cmdSpeichern"};
    rt::CommandButton cmdLaden{*this, "cmdLaden"};
    rt::CommandButton cmdDMXZuordnungResett{*this, "cmdDMXZuordnungResett"};
    rt::Label lblGeladeneDatei{*this, "lblGeladeneDatei"};
    rt::CommonDialog dlgdatei{*this, "dlgdatei"};

    // Set while Refresh_frmdmxZuordnung fills the controls: the storing handlers do nothing.
    bool RefreshAktiv = false;

    // Writes the routing record to `Dateiname` (a new file renamed over the old one). False
    // after a message naming the file when it could not be written.
    bool DMXInZuordnungSpeichern(const std::string& Dateiname);
    // Reads the routing record from `Dateiname` (loading the window first) and shows the
    // channel selected in the channel combo. A file that cannot be read or is no whole routing
    // is reported with its name and leaves the record as it was: false.
    bool DMXInZuordnungLaden(const std::string& Dateiname);
    void Refresh_frmdmxZuordnung(long DMXKanalNr);
    // Captions of labels, frames, the output list and the buttons; fills SpurNamen 1 … 19.
    void Beschriften();

    void lstDMXKanal_Click();
    void optEffektspur_Click(int Index);
    void lstAusgabeAuf_Click();
    void lstLiveDMXKanal_Click(int Index);
    void cmdSpeichern_Click();
    void cmdLaden_Click();
    void cmdDMXZuordnungResett_Click();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    long AngezeigterKanal() const;
    void AutoladenFragen(const std::string& Pfad);
};

extern FrmDMXZuordnung frmDMXZuordnung;

// Shared by both routing windows: SpurNamen 1 … 19 from the message table, and entry t of the
// track list (text 953, ":", t, " Seite:", the side letter).
void RoutingSpurNamenFuellen();
std::string RoutingAusgabeEintrag(int Spur);
