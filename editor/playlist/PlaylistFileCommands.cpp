// "Laden" and "Speichern" of the playlist window: the file, the recent-files list and the
// conversion of older files.
#include "editor/playlist/frmPlayList.h"

#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/core/Modul_Global.h"
#include "editor/editing/KnopfFreigabe.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/PlaylistFile.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/vb/Files.h"
#include "platform/vb/Paths.h"
#include "platform/win/AtomicFile.h"

#include <utility>

void FrmPlayList::cmdLaden_Click() {
    if (cmdLadenBesetzt_) return;
    cmdLadenBesetzt_ = true;
    KnopfFreigabe freigabe(cmdLaden, cmdLadenBesetzt_);
    rt::ErrorTrap trap("cmdLaden_Click", "frmPlayList");

    std::string datei;
    if (!trap.Step([&] {
            if (!frmSequenzer.Dateiname_oeffnen.empty()) {
                datei = frmSequenzer.Dateiname_oeffnen;
                return;
            }
            dlgDatei.SetInitDir(StartPfad(2));
            dlgDatei.SetFileName("");
            dlgDatei.SetFilter(MessageTable(Sprache, 1655));
            dlgDatei.SetDialogTitle(MessageTable(Sprache, 921));
            dlgDatei.ShowOpen();
            datei = dlgDatei.FileName();
        }))
        return;
    if (datei.empty()) return;
    if (!trap.Step([&] { Modul_Global::ZuletztGeoeffneteEintragen(datei); })) return;
    if (!trap.Step([&] { StartPfad(2) = Modul_Global::OrdnerVonPfad(datei); })) return;
    if (!Modul_Global::DateiExistiert(datei)) {
        rt::MsgBox(MessageTable(Sprache, 936) + datei + MessageTable(Sprache, 1035), rt::vbOKOnly);
        return;
    }

    // The file is read whole and checked before anything of the current playlist changes: a
    // damaged file leaves the playlist as it was.
    vb::FileBytes bytes;
    if (!trap.Run([&] { bytes = vb::ReadFileBytes(datei); })) return;
    vb::VBArray<PlaylistEntry> neu;
    const PlaylistLesen ergebnis = PlaylistAusBytes(bytes.View(), neu, SideRouting, PPS);
    if (ergebnis == PlaylistLesen::Unbrauchbar) {
        rt::MsgBox(MessageTable(Sprache, 612), rt::vbOKOnly);
        return;
    }
    if (ergebnis == PlaylistLesen::Aktuell || ergebnis == PlaylistLesen::Umgewandelt) PlaylistEntries = std::move(neu);
    if (ergebnis == PlaylistLesen::Aktuell) rt::DoEvents();
    if (ergebnis == PlaylistLesen::Umgewandelt) {
        // The user stores the converted playlist in the current form.
        if (!trap.Step([&] { frmStartFenster.HideForMessage(); })) return;
        rt::MsgBox(MessageTable(Sprache, 1036), rt::vbOKOnly);
        if (!trap.Step([&] { cmdSpeichern_Click(); })) return;
        rt::DoEvents();
    }
    if (!trap.Step([&] { ListeNeuAufbauen(); })) return;
    trap.Step([&] { lstPlayList_Click(); });
}

void FrmPlayList::cmdSpeichern_Click() {
    if (cmdSpeichernBesetzt_) return;
    cmdSpeichernBesetzt_ = true;
    KnopfFreigabe freigabe(cmdSpeichern, cmdSpeichernBesetzt_);
    rt::ErrorTrap trap("cmdSpeichern_Click", "frmPlayList");

    // A name the path check would change (umlauts, "ß") cannot be used: the dialog opens
    // again with the chosen name; cancelling it ends the save.
    std::string datei;
    bool erstes = true;
    for (;;) {
        if (!trap.Step([&] {
                dlgDatei.SetInitDir(StartPfad(2));
                dlgDatei.SetFileName(erstes ? std::string() : datei);
                dlgDatei.SetFilter(MessageTable(Sprache, 1655));
                dlgDatei.SetDialogTitle(MessageTable(Sprache, 922));
                // Cancel must be told from choosing the name the dialog was opened with.
                dlgDatei.SetCancelError(true);
                auto fehler = rt::Guard([&] { dlgDatei.ShowSave(); });
                dlgDatei.SetCancelError(false);
                if (fehler && fehler->Number() != rt::cdlCancel) throw *fehler;
                datei = fehler ? std::string() : dlgDatei.FileName();
            }))
            return;
        if (datei.empty()) return;
        erstes = false;
        std::string geprueft;
        if (!trap.Step([&] { geprueft = Modul_Global::PfadPruefen(datei); })) return;
        if (geprueft == datei) break;
        rt::MsgBox(MessageTable(Sprache, 813), rt::vbOKOnly);
    }
    if (!trap.Step([&] { StartPfad(2) = Modul_Global::OrdnerVonPfad(datei); })) return;
    // A new file is renamed over the old one: a failed save keeps the old file.
    const std::string text = PlaylistDateiBytes(PlaylistEntries);
    if (!trap.Run([&] {
            if (!win::WriteFileAtomically(vb::NativePath(datei), text)) throw vb::VbError(vb::ErrPathFileAccess);
        }))
        return;
    trap.Step([&] { Modul_Global::ZuletztGeoeffneteEintragen(datei); });
}
