#include "editor/playlist/frmPlayList.h"

#include "editor/sequencer/frmSequenzer.h"
#include "platform/diag/Pending.h"

FrmPlayList frmPlayList;

FrmPlayList::FrmPlayList() : Form("frmPlayList") {
    cmdLaden.Click = [this] { cmdLaden_Click(); };
    cmdPlay.Click = [this] { cmdPlay_Click(); };
    cmdAnhalten.Click = [this] { cmdAnhalten_Click(); };
    cmdSpeichern.Click = [this] { cmdSpeichern_Click(); };
}

void FrmPlayList::Design() {
    for (int i = 0; i <= 15; ++i) lblHardware.Add(i);
    Label24.SetCaption("Ausgabepfad Routing");
    // Titles carry selection marks of their own ("Play only Selected"), apart from the current one.
    lstPlayList.SetMultiSelect(1);
    // Both chaining switches ticked and enabled; Stop hidden until a playlist plays.
    checkAutoNextShow.SetValue(rt::vbChecked);
    checkAutoLoop.SetValue(rt::vbChecked);
    checkKlickShowstart.SetCaption("Wait before start next show");
    cmdAnhalten.SetVisible(false);
}

void FrmPlayList::Beschrifte() { PENDING(); }

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmPlayList::SkinnAktualisieren() {
    PENDING();
    Load();
}

// The playlist file and its playback come with the playlist window.
void FrmPlayList::cmdLaden_Click() { PENDING(); }
void FrmPlayList::cmdPlay_Click() { PENDING(); }

// The stop of playlist playing comes with the playlist window: until then it shows Play
// again, unticks the menu and enables the chaining switches.
void FrmPlayList::cmdAnhalten_Click() {
    PENDING();
    cmdPlay.SetVisible(true);
    cmdAnhalten.SetVisible(false);
    frmSequenzer.mnuPlayListAbspielen.SetChecked(false);
    checkAutoNextShow.SetEnabled(true);
    checkAutoLoop.SetEnabled(true);
}
void FrmPlayList::cmdSpeichern_Click() { PENDING(); }
// Loading and starting a title comes with the playlist window; until then it is noted.
void FrmPlayList::Titel_Abspielen(int16_t Nr) {
    PENDING();
    GestarteteTitel.push_back(Nr);
}
