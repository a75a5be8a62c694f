// The design values of the option controls the settings sections restore (text, MIDI and
// DMX pages); their pages place them.
#include "editor/options/formOptionen.h"

#include "platform/forms/Constants.h"

void FormOptionen::EinstellungsSteuerelementeAnlegen() {
    txtPfadTexte.SetText("C:\\");
    const char* const midi[] = {"170", "50", "", ""};
    for (int i = 0; i <= 3; ++i) txtOptionenMidi.Add(i).SetText(midi[i]);
    CheckDMXThrou.SetCaption("DMX Throu");
    const char* const steuert[] = {"Timeline (wie schon bei Version 3.x)", "Live Fenster",
                                   ("Automatisch (Wenn Live fenster ge\xF6" "ffnet)")};
    for (int i = 0; i <= 2; ++i) {
        rt::OptionButton& o = optDMX_Steuert.Add(i);
        o.SetContainer(FrameDMX_Steuert);
        o.SetCaption(steuert[i]);
    }
    optDMX_Steuert(2).SetValue(true);
    txtOptionenDMX.Add(0).SetText("150");
    txtDMX_Offset.SetText("1");
    checkIgnoreGroeße.SetCaption("Ignoriere Kanal 2 (Gr\xF6\xDF" "e)");
    checkIgnoreGroeße.SetValue(rt::vbChecked);
    txtDMXIntervall.Add(0).SetText("20");
    txtDMXIntervall.Add(1).SetText("5000");
}
