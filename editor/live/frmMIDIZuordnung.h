#pragma once
// The MIDI input routing window: three pages chosen by optFunktion (Timeline, Live Window,
// and a hidden Programm page) that edit MidiInZuordnung; save, load and reset of the routing
// and the file loaded at start-up.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>

class FrmMIDIZuordnung : public rt::Form {
public:
    FrmMIDIZuordnung();

    rt::ControlArray<rt::OptionButton> optFunktion{*this, "optFunktion"};  // 0 Timeline, 1 Live, 2 Programm
    rt::ControlArray<rt::Frame> Frame1{*this, "Frame1"};                   // the three pages
    rt::Label lblGeladeneDatei{*this, "lblGeladeneDatei"};
    // Live page.
    rt::Label Label3{*this, "Label3"};
    rt::ComboBox lstMidiKanal_Live{*this, "lstMidiKanal_Live"};
    rt::ListBox lstEffekt{*this, "lstEffekt"};  // the 24 live functions
    rt::Frame fraMessageLive{*this, "fraMessageLive"};
    rt::TextBox Text4{*this, "Text4"};
    rt::Frame fraDataLive{*this, "fraDataLive"};
    rt::ControlArray<rt::OptionButton> optData4SelectLive{*this, "optData4SelectLive"};
    rt::Label lblValueLive{*this, "lblValueLive"};
    rt::TextBox Text3{*this, "Text3"};
    rt::Frame fraUseLive{*this, "fraUseLive"};
    rt::ControlArray<rt::OptionButton> OptData2ValueLive{*this, "OptData2ValueLive"};
    rt::CommandButton Command3{*this, "Command3"};
    // Timeline page.
    rt::Label Label1{*this, "Label1"};
    rt::ComboBox lstMidiKanal_Timeline{*this, "lstMidiKanal_Timeline"};
    rt::CheckBox checkMidiWieRecordSpur{*this, "checkMidiWieRecordSpur"};
    rt::CommandButton cmdMidiMonitor{*this, "cmdMidiMonitor"};
    rt::CommandButton Command1{*this, "Command1"};
    rt::ListBox lstZuordnungAuswahl{*this, "lstZuordnungAuswahl"};
    rt::Frame fraMessage{*this, "fraMessage"};
    rt::TextBox Text1{*this, "Text1"};
    rt::Frame fraData{*this, "fraData"};
    rt::ControlArray<rt::OptionButton> optData4Select{*this, "optData4Select"};
    rt::Label lblValue{*this, "lblValue"};
    rt::TextBox Text2{*this, "Text2"};
    rt::Frame fraUse{*this, "fraUse"};
    rt::ControlArray<rt::OptionButton> OptData2Value{*this, "OptData2Value"};
    rt::ControlArray<rt::OptionButton> optEffektspur{*this, "optEffektspur"};  // option i: Effektspur i
    rt::ListBox lstAusgabeAuf{*this, "lstAusgabeAuf"};
    rt::Label Label4{*this, "Label4"};
    // Programm page (never shown).
    rt::Label Label5{*this, "Label5"};
    rt::ComboBox lstMidiKanal_ProgFunktionen{*this, "lstMidiKanal_ProgFunktionen"};
    // All pages.
    rt::CommandButton cmdSpeichern{*this, "cmdSpeichern"};
    rt::CommandButton cmdLaden{*this, "cmdLaden"};
    rt::CommandButton cmdMidiZuordnungResett{*this, "cmdMidiZuordnungResett"};
    rt::CommonDialog dlgdatei{*this, "dlgdatei"};

    // Set while RefreshLive or RefreshTimeline fill the controls: the storing handlers do nothing.
    bool RefreshBesetzt = false;

    // Writes the record with Version 207 (a new file renamed over the old one). False after a
    // message naming the file when it could not be written.
    bool MidiZuordnungSpeichern(const std::string& Dateiname);
    // Reads the record, applies the version rule and rebuilds the assignment selector. A file
    // that cannot be read or is no whole routing is reported with its name and leaves the
    // record as it was: false.
    bool MidiZuordnungLaden(const std::string& Dateiname);
    void RefreshLive(int EffektNummer);
    void RefreshTimeline(int ZuordnungsNummer);
    // Captions; refills the MIDI channel lists, the effect list and the track list.
    void Beschrifte();

    void optFunktion_Click(int Index);
    void lstEffekt_Click();
    void lstZuordnungAuswahl_Click();
    void lstMidiKanal_Live_Click();
    void lstMidiKanal_Timeline_Click();
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void optData4SelectLive_Click(int Index);
    void OptData2ValueLive_Click(int Index);
    void optData4Select_Click(int Index);
    void OptData2Value_Click(int Index);
    void optEffektspur_Click(int Index);
    void lstAusgabeAuf_Click();
    void checkMidiWieRecordSpur_Click();
    void MidiMonitorZeigen();
    void Command1_Click();
    void cmdSpeichern_Click();
    void cmdLaden_Click();
    void cmdMidiZuordnungResett_Click();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void ZuordnungSteuerungFreigeben();
    void ZuordnungsListeNeu();
    void AutoladenFragen(const std::string& Pfad, const std::string& Wert);
};

extern FrmMIDIZuordnung frmMIDIZuordnung;
