// The playlist window as a whole: load and unload with its placement, the captions, the option
// boxes and their settings, the memo and "Disable Messages" of the selected entry, "Midi Info"
// and closing.
#include "editor/playlist/frmPlayList.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/MessageTexts.h"
#include "editor/output/DeviceTable.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"

#include <string>

namespace {

// Smallest size the window keeps, in twips: the list, its commands and the routing frame fit.
constexpr double kPlMindestBreite = 18765, kPlMindestHoehe = 10080;
constexpr const char* kPlSonstiges = "Sonstiges";

void PlFensterLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// A box's state as the settings file stores it: the value times 10000.
void PlKastenSchreiben(const char* schluessel, const rt::CheckBox& kasten) {
    INI_Schreiben_Lesen::IniWriteSingle(kPlSonstiges, schluessel, static_cast<float>(kasten.Value()));
}

// The entry the window edits: the selected line's, element -1 with none. A line beyond the
// entries (a list out of step with the playlist) has none, rather than writing past the end.
PlaylistEntry* PlGewaehlterEintrag(const rt::ListBox& liste) {
    const long nr = liste.ListIndex();
    if (nr < -1 || nr > PlaylistEntries.UBound()) return nullptr;
    return &PlaylistEntries(nr);
}

} // namespace

// ---- load and unload ---------------------------------------------------------------------------

void FrmPlayList::Form_Load() {
    PlFensterLog("frmPlaylist " + std::string(61, '*') + "frm_Load Aufgerufen");
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    Beschrifte();
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmPlayList");
    SkinnAktualisieren();
    // A minimised or maximised window has no size of its own to enlarge.
    if (WindowState() == rt::vbNormal) {
        if (Height() < kPlMindestHoehe) SetHeight(kPlMindestHoehe);
        if (Width() < kPlMindestBreite) SetWidth(kPlMindestBreite);
    }
    PlFensterLog("frmPlaylist  " + std::string(61, '-') + " frm_Load Ausgefuehrt");
}

void FrmPlayList::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmPlayList");
}

// ---- captions ----------------------------------------------------------------------------------

void FrmPlayList::Beschrifte() {
    auto T = [](int n) { return MessageTable(Sprache, n); };
    cmdNeu.SetCaption(T(344));
    cmdSpeichern.SetCaption(T(345));
    cmdLaden.SetCaption(T(346));
    cmdSchliessen.SetCaption(T(347));
    SetCaption(T(909));
    cmdPlaylisteFromFolder.SetCaption(T(910));
    frameAutoPlaylist.SetCaption(T(911));
    frameShowRouting.SetCaption(T(912));
    checkPlayOhneMessages.SetCaption(T(913));
    cmdMidiInfo.SetCaption(T(914));
    Label24.SetCaption(T(916));
    Label1.SetCaption(T(917));
    checkAutoLoop.SetCaption(T(919));
    checkAutoNextShow.SetCaption(T(920));
    cmdPPSUebernehmen.SetCaption(T(1215));
    cmdUebernehmen.SetCaption(T(1216));
    cmdSuche.SetCaption(T(1217));
    checkKlickShowstart.SetCaption(T(1218));
    checkPlayOnlySelected.SetCaption(T(1219));
    cmdAlleShowsInPlayliste.SetCaption(T(1220));
    cmdAbbrechen.SetCaption(T(1221));
    mnuPfadaendern.SetCaption(T(1242));
    mnuSuchenUndErsetzen.SetCaption(T(1243));
    mnuEdit.SetCaption(T(1244));
    for (int i = 0; i <= 15; ++i) AusgabeZeileBeschriften(i);
    txtPrefix.SetText("Prefix:  " + PlayListPfadPrefix);
}

void FrmPlayList::AusgabeZeileBeschriften(int Ausgang) {
    if (Ausgang < 0 || Ausgang > 15) return;
    std::string name;
    if (HardwareBezeichnung.IsDimensioned() && Ausgang <= HardwareBezeichnung.UBound()) name = HardwareBezeichnung(Ausgang);
    if (name.empty()) name = MessageTable(Sprache, 1063) + " " + std::to_string(Ausgang + 1);
    std::string geraet;
    if (OutputDevice.IsDimensioned() && Ausgang <= OutputDevice.UBound()) {
        const int16_t d = OutputDevice(Ausgang);
        if (Devices.IsDimensioned() && d >= Devices.LBound() && d <= Devices.UBound()) geraet = Devices(d).Name;
    }
    const std::string text = geraet.empty() ? name : name + " = " + geraet;
    lblHardware(Ausgang).SetCaption(text);
    lblHardware(Ausgang).SetToolTipText(text);
}

void FrmPlayList::Form_Activate() {
    for (int i = 0; i <= 15; ++i) AusgabeZeileBeschriften(i);
}

// ---- the option boxes, the memo and "Disable Messages" ----------------------------------------

void FrmPlayList::checkAutoLoop_Click() { PlKastenSchreiben("CheckAutoLoop", checkAutoLoop); }

void FrmPlayList::checkAutoNextShow_Click() {
    PlKastenSchreiben("CheckAutoNextShow", checkAutoNextShow);
    // Looping only means something while the next show follows by itself.
    checkAutoLoop.SetEnabled(checkAutoNextShow.Value() == rt::vbChecked);
}

void FrmPlayList::checkKlickShowstart_Click() { PlKastenSchreiben("checkKlickShowstart", checkKlickShowstart); }

void FrmPlayList::checkPlayOhneMessages_Click() {
    if (PlaylistEntry* e = PlGewaehlterEintrag(lstPlayList))
        e->KeineMeldungen = checkPlayOhneMessages.Value() == rt::vbChecked ? 100 : 0;
}

void FrmPlayList::txtPlaylistInfo_Change() {
    if (PlaylistEntry* e = PlGewaehlterEintrag(lstPlayList)) e->Info = txtPlaylistInfo.Text();
}

// ---- "Midi Info" and closing -------------------------------------------------------------------

void FrmPlayList::cmdMidiInfo_Click() {
    if (cmdMidiInfoBesetzt_) return;
    cmdMidiInfoBesetzt_ = true;
    const std::string zeilen = MessageTable(Sprache, 568) + "\r\n" + "c1 = Stop, MidiData1 = 36\r\n" +
                               "d1 = Prev, MidiData1 = 38\r\n" + "e1 = Next, MidiData1 = 40\r\n" +
                               "f1 = Play, MidiData1 = 41\r\n" +
                               " >fis1 = Play ShowNumber, MidiData1 > 41 = Shownr (MidiData1 - 41) ";
    rt::MsgBox(zeilen, rt::vbOKOnly, "MIDI Info");
    cmdMidiInfo.SetValue(rt::vbUnchecked);
    cmdMidiInfoBesetzt_ = false;
}

void FrmPlayList::cmdSchliessen_Click() {
    if (cmdSchliessenBesetzt_) return;
    cmdSchliessenBesetzt_ = true;
    // Hidden, not unloaded: the playlist, its playback and the output settings stay.
    Hide();
    cmdSchliessen.SetValue(rt::vbUnchecked);
    cmdSchliessenBesetzt_ = false;
}
