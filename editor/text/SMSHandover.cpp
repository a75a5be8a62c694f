// The hand-over of a waiting text message to the laser; built with the text-message window.
#include "editor/text/frmSMS.h"

#include "platform/diag/Pending.h"

bool SMSAusgabeAktiv = false;
bool SMSUebergabeAnstehend = false;
bool SMSTextErstellenAktiv = false;

void FrmSMS::SMS_EndlichAnLaserÜbergeben() { PENDING(); }
