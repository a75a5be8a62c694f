// The live-show file commands of the live window: open, load, save, and the recent-files
// list they keep.
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveShowFile.h"
#include "editor/live/frmLive.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

constexpr const char* kLiveFilter = "*.live (LiveShow)|*.live";
// The error number a damaged live-show file is reported with (the language's "invalid file
// format").
constexpr int kUngueltigesDateiformat = 321;
// "The default live show was not found", followed by its path.
constexpr int kTextKeineDefaultLiveShow = 1521;

} // namespace

bool FrmLive::LiveShowladen(const std::string& Dateiname) {
    rt::ErrorTrap trap("LiveShowLaden", "frmLive");
    trap.Middle(" wurde ausgeloest in Sub LiveShowLaden frmLive von ");
    bool fehler = false;
    // Every step under the trap: OK goes on, Cancel leaves; either way an error fails the load.
    auto schritt = [&](auto&& body) {
        bool durch = false;
        const bool weiter = trap.Step([&] {
            body();
            durch = true;
        });
        if (!durch) fehler = true;
        return weiter;
    };

    std::string datei = Dateiname;
    const std::string pfadVorher = LiveShowPfad;
    // The folder of this file; it becomes the live show's folder only once the file was read
    // and its folder is shown: a file that fails leaves the folder of the last load.
    std::string ordnerNeu = LiveShowPfad;
    trap.SetStep("Pfad und Dateiname trennen:" + Dateiname);
    if (!schritt([&] {
            const std::string ordner = Modul_Global::OrdnerVonPfad(Dateiname);
            if (!ordner.empty()) ordnerNeu = ordner;
            else datei = LiveShowPfad + Dateiname;
        }))
        return false;
    if (ordnerNeu.empty()) {
        rt::MsgBox(MessageTable(Sprache, 1239), rt::vbOKOnly);
        return false;
    }

    // The file is read and checked before anything changes, so a damaged one costs nothing.
    LiveShow neu;
    bool gelesen = false;
    trap.SetStep("Datei \xF6" "ffnen:" + datei);
    if (!schritt([&] {
            const int64_t laenge = vb::FileLen(datei);
            if (laenge < 0 || static_cast<uint64_t>(laenge) > kLiveShowMaxBytes)
                vb::Raise(kUngueltigesDateiformat, "LiveShowladen", "the file is larger than any live show");
            const std::string grund = LiveShowAusBytes(vb::ReadWholeFile(datei), neu);
            if (!grund.empty()) vb::Raise(kUngueltigesDateiformat, "LiveShowladen", "damaged live show: " + grund);
            gelesen = true;
        }))
        return false;
    if (!gelesen) return false;

    trap.SetStep("Wechseln in Verzeichniss:" + datei);
    LiveShowPfad = ordnerNeu;
    if (!schritt([&] {
            // The drive list follows the folder list on its own (the folder's change selects it).
            frmHaupt.lstDir.SetPath(LiveShowPfad);
            rt::DoEvents();
        })) {
        LiveShowPfad = pfadVorher;
        return false;
    }
    // The folder change asks about unsaved figures and events first; kept there, the old
    // folder stays and so does the live show: nothing was loaded, and nothing failed.
    if (frmHaupt.lstDir.WouldChange(LiveShowPfad)) {
        LiveShowPfad = pfadVorher;
        return true;
    }

    LiveKeys = std::move(neu);

    trap.SetStep("Refresh_optionen und Form Resize");
    if (!schritt([&] { Refresh_Optionen(32, LiveBank); })) return false;
    if (!schritt([&] { Form_Resize(); })) return false;
    if (!schritt([&] {
            if (IsLoaded() && Visible()) PicTaste_SetFocus(32);
        }))
        return false;
    return !fehler;
}

bool FrmLive::DefaultLiveShowLaden() {
    if (!Modul_Global::DateiExistiert(DefaultLiveShowPfad)) {
        rt::MsgBox(MessageTable(Sprache, kTextKeineDefaultLiveShow) + " " + DefaultLiveShowPfad, rt::vbOKOnly);
        return false;
    }
    return LiveShowladen(DefaultLiveShowPfad);
}

void FrmLive::LiveShowSpeichern(const std::string& Dateiname) {
    rt::ErrorTrap trap("LiveShowSpeichern", "frmLive");
    trap.Middle(" wurde ausgeloest in Sub LiveShowSpeichern frmLive von ");
    if (!trap.Step([&] {
            const std::string bytes = LiveShowBytes(LiveKeys);
            vb::File f;
            f.OpenReplacing(Dateiname, vb::OpenMode::Binary);
            f.Put(bytes);
            f.Close();
        }))
        return;
    if (!trap.Step([&] { Modul_Global::ZuletztGeoeffneteEintragen(Dateiname); })) return;
    if (!trap.Step([&] { frmSequenzer.mnuShowname.SetCaption(ShowOrdner + ShowDateiName); })) return;
    trap.Step([&] { PicTaste_SetFocus(32); });
}

void FrmLive::cmdLiveShowOeffnen_Click() {
    if (cmdLiveShowOeffnenBesetzt) return;
    cmdLiveShowOeffnenBesetzt = true;
    rt::ErrorTrap trap("cmdLiveShow\xD6" "ffnen", "frmLive");
    trap.Middle(" wurde ausgeloest in Sub cmdLiveShow\xD6" "ffnen frmLive von ");
    std::string pfad;
    bool weiter = trap.Step([&] {
        dlgDatei.SetFileName("");
        dlgDatei.SetFilter(kLiveFilter);
        dlgDatei.SetDialogTitle("Open Live Show");
        dlgDatei.ShowOpen();
        pfad = dlgDatei.FileName();
    });
    if (weiter && !pfad.empty()) {
        weiter = trap.Step([&] { Modul_Global::ZuletztGeoeffneteEintragen(pfad); });
        if (weiter) weiter = trap.Step([&] { LiveShowladen(pfad); });
        if (weiter) trap.Step([&] { PicTaste_SetFocus(32); });
    }
    cmdLiveShowOeffnen.SetValue(rt::vbUnchecked);
    cmdLiveShowOeffnenBesetzt = false;
}

void FrmLive::cmdLiveShowSpeichern_Click() {
    if (cmdLiveShowSpeichernBesetzt) return;
    cmdLiveShowSpeichernBesetzt = true;
    rt::ErrorTrap trap("cmdLiveShowSpeichern", "frmLive");
    trap.Middle(" wurde ausgeloest in Sub cmdLiveShowSpeichern frmLive von ");
    trap.Run([&] {
        const std::string showOrdner = frmHaupt.lstDir.Path();
        dlgDatei.SetInitDir(showOrdner);
        dlgDatei.SetFileName(LiveKeys.Name + ".live");
        dlgDatei.SetFilter(kLiveFilter);
        dlgDatei.SetDialogTitle("Save Live Show");
        dlgDatei.ShowSave();
        const std::string pfad = dlgDatei.FileName();
        if (pfad.empty()) return;
        if (vb::InStr(1, pfad, showOrdner) == 0 &&
            rt::MsgBox(MessageTable(Sprache, 1240), rt::vbYesNo) != rt::vbYes)
            return;
        // The new file replaces the old one only once it is complete.
        rt::DoEvents();
        LiveShowSpeichern(pfad);
        PicTaste_SetFocus(32);
    });
    cmdLiveShowSpeichern.SetValue(rt::vbUnchecked);
    cmdLiveShowSpeichernBesetzt = false;
}
