#pragma once
// The text-message window. Only the members other subsystems use so far.
#include "platform/forms/CommPort.h"
#include "platform/forms/Controls.h"

class FrmSMS : public rt::Form {
public:
    FrmSMS();

    // The serial-port control of the GSM modem.
    rt::CommPort SMSComm;

    // Captions of options, port frame, labels, filter and list buttons.
    void Beschrifte_Buttons();
    // Cleared by the frame advance while a backward run plays during text-message output.
    bool AlleSMS_FramesDurchgespielt = false;
    // Stops output, puts the waiting message on the laser as text and arms the restart.
    void SMS_EndlichAnLaserÜbergeben();
};

extern FrmSMS frmSMS;

// Received messages are shown as laser text.
extern bool SMSAusgabeAktiv;
// A received message waits for the frame advance to hand it to the laser.
extern bool SMSUebergabeAnstehend;
// True while the text-message window has the text window build a message: the morphing text
// is then morphed without asking.
extern bool SMSTextErstellenAktiv;
