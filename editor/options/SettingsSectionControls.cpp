// The design values of the option controls the settings sections restore (text, MIDI and
// DMX pages); their pages place them.
#include "editor/options/formOptionen.h"

#include "platform/forms/Constants.h"

void FormOptionen::EinstellungsSteuerelementeAnlegen() {
    txtPfadTexte.SetText("C:\\");
    const char* const midi[] = {"170", "50", "", ""};
    for (int i = 0; i <= 3; ++i) txtOptionenMidi.Add(i).SetText(midi[i]);
    // DMX input drives the live window when it is open (the pages made the three options).
    optDMX_Steuert(2).SetValue(true);
    txtOptionenDMX.Add(0).SetText("150");
    txtDMX_Offset.SetText("1");
    checkIgnoreGroeße.SetValue(rt::vbChecked);
    txtDMXIntervall.Add(0).SetText("20");
    txtDMXIntervall.Add(1).SetText("5000");
    // Design state of the other options (a missing key leaves them so).
    OptLanguage(1).SetValue(true);
    optFarbwahlArt(1).SetValue(true);
    for (rt::CheckBox* c : {&checkAutoMonitorSchwarz, &checkAutoMonitorStandBy, &checkWriteUndos,
                            &checkZeigeAktuellenFrameInFigureditor, &checkPlaySchnellstart,
                            &checkZeigeAuswahlStartfenster, &check_LoadDefaultLive,
                            &check_LoadDefaultFigureneditor, &checkPruefeFigurenPfadEnde})
        c->SetValue(rt::vbChecked);
    checkMausKeyboardAus.SetValue(rt::vbUnchecked);
}
