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
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kLiveFilter = "*.live (LiveShow)|*.live";
// The error number a damaged live-show file is reported with (the language's "invalid file
// format").
constexpr int kUngueltigesDateiformat = 321;
// "The default live show was not found", followed by its path.
constexpr int kTextKeineDefaultLiveShow = 1521;

std::string T(int n) { return MessageTable(Sprache, n); }

// Why a live-show file could not be read, in the session's language.
std::string LeseFehlerGrund(const vb::VbError& e) {
    switch (e.Number()) {
    case vb::ErrFileNotFound:
    case vb::ErrPathNotFound: return T(1463);
    case kUngueltigesDateiformat: return T(1464);
    case vb::ErrPathFileAccess:
    case vb::ErrPermissionDenied: return T(1465);
    case vb::ErrDeviceIO: return T(1305);
    default: return T(1306) + " " + std::to_string(e.Number()) + ": " + e.Description();
    }
}

// The one box of a file that did not load: which file, why, and that nothing changed.
void NichtGeladenMelden(const std::string& Datei, const vb::VbError& e) {
    diag::Log("Live show not loaded: " + Datei + ": " + std::to_string(e.Number()) + " " + e.Description());
    rt::MsgBox(T(1462) + "\r\n" + Datei + "\r\n" + LeseFehlerGrund(e) + "\r\n\r\n" + T(1466), rt::vbExclamation);
}

constexpr long kLiveTastenJeBank = 250;
// At most this many keys are named in the box about keys without figures; the rest are counted.
constexpr std::size_t kFehlendeTastenGezeigt = 24;

// A key slot as the live window labels it: the key's name and its bank's suffix ("A+F2").
std::string TastenBeschriftung(long Slot) {
    const long code = Slot % kLiveTastenJeBank;
    const auto bank = static_cast<int16_t>(Slot / kLiveTastenJeBank);
    std::string name;
    if (TastenNamen.IsDimensioned() && code >= TastenNamen.LBound() && code <= TastenNamen.UBound())
        name = vb::Trim(TastenNamen(code));
    if (name.empty()) name = T(1385) + " " + std::to_string(code);
    return name + Modul_Global::FTastenAnhang(bank);
}

// The slots a key list names an entry for (neither "####" nor empty); none when it cannot be read.
std::vector<long> BenannteSlots(const std::string& Liste) {
    std::vector<long> slots;
    std::string text;
    if (rt::Guard([&] { text = vb::ReadWholeFile(Liste); })) return slots;
    long slot = 0;
    for (std::size_t anfang = 0; anfang < text.size() && slot <= kKeyFigurObergrenze; ++slot) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) ende = text.size();
        std::string_view zeile(text.data() + anfang, ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        if (!zeile.empty() && zeile != "####") slots.push_back(slot);
        anfang = ende + 1;
    }
    return slots;
}

// After a load: a key whose figure the key list names but which plays nothing in the folder
// the show was read from is said, with that folder, so a show saved away from its figures
// does not come up silent. The key list is the folder's own, or else the one of the show's own
// folder (where it was made, or the show folder it was saved away from).
void FehlendeFigurenMelden(const std::string& Ordner, const std::string& ShowOrdner) {
    std::string liste = Ordner + "Key.ord";
    bool fremd = false;
    if (!Modul_Global::DateiExistiert(liste)) {
        // Without a key list of its own folder or of the show's, no key can be named.
        if (ShowOrdner.empty() || ShowOrdner == Ordner) return;
        liste = ShowOrdner + "Key.ord";
        if (!Modul_Global::DateiExistiert(liste)) return;
        fremd = true;
    }
    std::vector<long> fehlend;
    for (long s : BenannteSlots(liste))
        if (KeyFigur.IsDimensioned() && s >= KeyFigur.LBound() && s <= KeyFigur.UBound() && KeyFigur(s) == 0)
            fehlend.push_back(s);
    if (fehlend.empty()) return;
    std::string tasten;
    for (std::size_t i = 0; i < fehlend.size() && i < kFehlendeTastenGezeigt; ++i)
        tasten += (i == 0 ? "" : ", ") + TastenBeschriftung(fehlend[i]);
    if (fehlend.size() > kFehlendeTastenGezeigt)
        tasten += " ... " + std::to_string(fehlend.size() - kFehlendeTastenGezeigt) + " " + T(1384);
    std::string text = T(1380) + "\r\n" + tasten + "\r\n\r\n" + T(1381) + "\r\n" + Ordner;
    if (fremd) text += "\r\n\r\n" + T(1382) + "\r\n" + ShowOrdner + "\r\n\r\n" + T(1383);
    diag::Log("Live show keys without figures in " + Ordner + ": " + std::to_string(fehlend.size()));
    rt::MsgBox(text, rt::vbExclamation);
}

// A live show is called after its file: the file name without its folder and ".live".
std::string NameVonDatei(const std::string& Pfad) {
    const std::size_t trenner = Pfad.find_last_of("\\/");
    std::string name = trenner == std::string::npos ? Pfad : Pfad.substr(trenner + 1);
    if (name.size() > 5 && vb::LCase(name.substr(name.size() - 5)) == ".live") name.resize(name.size() - 5);
    return name;
}

} // namespace

bool FrmLive::LiveShowladen(const std::string& Dateiname) {
    LiveShowOrdnerBehalten = false;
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
        rt::MsgBox(T(1239), rt::vbOKOnly);
        return false;
    }

    // The file is read and checked before anything changes, so a damaged one costs nothing.
    LiveShow neu;
    if (auto lesefehler = rt::Guard([&] {
            const int64_t laenge = vb::FileLen(datei);
            if (laenge < 0 || static_cast<uint64_t>(laenge) > kLiveShowMaxBytes)
                vb::Raise(kUngueltigesDateiformat, "LiveShowladen", "the file is larger than any live show");
            const std::string grund = LiveShowAusBytes(vb::ReadWholeFile(datei), neu);
            if (!grund.empty()) vb::Raise(kUngueltigesDateiformat, "LiveShowladen", "damaged live show: " + grund);
        })) {
        NichtGeladenMelden(datei, *lesefehler);
        return false;
    }
    // Whatever name the file carries (a copy keeps the name of the show it was copied from),
    // the show is the file's: the name box shows it, and the next save proposes it.
    neu.Name = NameVonDatei(datei);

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
    // folder stays and so does the live show: nothing was loaded.
    if (frmHaupt.lstDir.WouldChange(LiveShowPfad)) {
        LiveShowPfad = pfadVorher;
        LiveShowOrdnerBehalten = true;
        return false;
    }

    LiveKeys = std::move(neu);

    trap.SetStep("Refresh_optionen und Form Resize");
    if (!schritt([&] { Refresh_Optionen(32, LiveBank); })) return false;
    if (!schritt([&] { Form_Resize(); })) return false;
    if (!schritt([&] {
            if (IsLoaded() && Visible()) PicTaste_SetFocus(32);
        }))
        return false;
    if (!fehler) FehlendeFigurenMelden(LiveShowPfad, LiveKeys.Ordner);
    return !fehler;
}

bool FrmLive::DefaultLiveShowLaden() {
    if (!Modul_Global::DateiExistiert(DefaultLiveShowPfad)) {
        rt::MsgBox(MessageTable(Sprache, kTextKeineDefaultLiveShow) + " " + DefaultLiveShowPfad, rt::vbOKOnly);
        return false;
    }
    return LiveShowladen(DefaultLiveShowPfad);
}

bool FrmLive::LiveShowSpeichern(const std::string& Dateiname) {
    rt::ErrorTrap trap("LiveShowSpeichern", "frmLive");
    trap.Middle(" wurde ausgeloest in Sub LiveShowSpeichern frmLive von ");
    bool geschrieben = false;
    if (!trap.Step([&] {
            const std::string bytes = LiveShowBytes(LiveKeys);
            vb::File f;
            f.OpenReplacing(Dateiname, vb::OpenMode::Binary);
            f.Put(bytes);
            f.Close();
            geschrieben = true;
        }))
        return geschrieben;
    if (!trap.Step([&] { Modul_Global::ZuletztGeoeffneteEintragen(Dateiname); })) return geschrieben;
    if (!trap.Step([&] { frmSequenzer.mnuShowname.SetCaption(ShowOrdner + ShowDateiName); })) return geschrieben;
    trap.Step([&] { PicTaste_SetFocus(32); });
    return geschrieben;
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
        // Only a file that loaded is listed among the recent files.
        bool geladen = false;
        weiter = trap.Step([&] { geladen = LiveShowladen(pfad); });
        if (weiter && geladen) weiter = trap.Step([&] { Modul_Global::ZuletztGeoeffneteEintragen(pfad); });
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
        // The proposed name stays in the dialog's FileName on Cancel (a bare name, which would
        // be written beside the program): Cancel is told apart by its error.
        dlgDatei.SetCancelError(true);
        const auto abbruch = rt::Guard([&] { dlgDatei.ShowSave(); });
        dlgDatei.SetCancelError(false);
        if (abbruch) {
            if (abbruch->Number() == rt::cdlCancel) return;
            throw *abbruch;
        }
        const std::string pfad = dlgDatei.FileName();
        if (pfad.empty()) return;
        const bool ausserhalb = vb::InStr(1, pfad, showOrdner) == 0;
        if (ausserhalb && rt::MsgBox(T(1240), rt::vbYesNo) != rt::vbYes) return;
        // The show is called after the file it is saved as (the name goes into the file), so
        // the next save proposes that file. The new file replaces the old one only once it is
        // complete; a save that fails keeps the name the show had.
        rt::DoEvents();
        const std::string nameVorher = LiveKeys.Name;
        const std::string ordnerVorher = LiveKeys.Ordner;
        LiveKeys.Name = NameVonDatei(pfad);
        // Saved away from its figures, a show without a folder of its own keeps the show folder,
        // so that loading it later can tell which keys' figures it does not find.
        if (ausserhalb && LiveKeys.Ordner.empty() && !showOrdner.empty())
            LiveKeys.Ordner = showOrdner.back() == '/' || showOrdner.back() == '\\' ? showOrdner : showOrdner + "/";
        if (!LiveShowSpeichern(pfad)) {
            LiveKeys.Name = nameVorher;
            LiveKeys.Ordner = ordnerVorher;
        }
        LiveShowNameZeigen();
        PicTaste_SetFocus(32);
    });
    cmdLiveShowSpeichern.SetValue(rt::vbUnchecked);
    cmdLiveShowSpeichernBesetzt = false;
}
