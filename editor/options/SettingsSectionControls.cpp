// The design values of the option controls the settings sections restore (text, MIDI and
// DMX pages), placed on their pages beside the labels that name them.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Placement.h"

#include <algorithm>

namespace {
// The sign fonts ship in the program data; the folders in this system's spelling.
const char* const kBuchstabenOrdnerNamen[] = {"Buchstaben_Normal/", "Buchstaben_3DShaddow_BankGothic/",
                                              "Buchstaben_3DShaddow_Arial/"};
} // namespace

std::string FormOptionen::BuchstabenStandardOrdner(int Index) {
    return ProgrammDataPfad + kBuchstabenOrdnerNamen[std::clamp(Index, 0, 2)];
}

// The texts belong to the user.
std::string FormOptionen::TexteStandardOrdner() { return UserDataPfad; }

void FormOptionen::EinstellungsSteuerelementeAnlegen() {
    txtPfadTexte.SetText(TexteStandardOrdner());
    rt::PlaceControl(txtPfadTexte, &RahmenOptionen(0), 240, 4560, 9000, 315);
    const char* const midi[] = {"170", "50", "", ""};
    for (int i = 0; i <= 3; ++i) txtOptionenMidi.Add(i).SetText(midi[i]);
    // Print width and height in the printer frame; the MIDI ports' names in the MIDI frame.
    for (int i = 0; i <= 1; ++i) {
        rt::PlaceControl(txtOptionenMidi(i), &Frame12, 5000, 280 + i * 400, 1500, 315);
        rt::PlaceControl(txtOptionenMidi(2 + i), &Frame13, 1800, 280 + i * 360, 5000, 315);
    }
    // DMX input drives the live window when it is open (the pages made the three options).
    optDMX_Steuert(2).SetValue(true);
    txtOptionenDMX.Add(0).SetText("150");
    rt::PlaceControl(txtOptionenDMX(0), &frameDMX, 3300, 220, 1200, 315);
    txtDMX_Offset.SetText("1");
    rt::PlaceControl(txtDMX_Offset, &frameDMXDevice, 5000, 1360, 1200, 315);
    checkIgnoreGroeße.SetValue(rt::vbChecked);
    txtDMXIntervall.Add(0).SetText("20");
    txtDMXIntervall.Add(1).SetText("5000");
    const char* const intervall[] = {"Abfrage Intervall in ms wenn Laserausgabe gestoppt",
                                     "Abfrage Intervall in ms wenn Laserausgabe aktiev"};
    for (int i = 0; i <= 1; ++i) {
        rt::Label& name = Label18.Add(2 + i);
        name.SetCaption(intervall[i]);
        rt::PlaceControl(name, &frameDMXDevice, 120, 4260 + i * 420, 4800, 255);
        rt::PlaceControl(txtDMXIntervall(i), &frameDMXDevice, 5000, 4240 + i * 420, 1200, 315);
    }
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
