// A new show from a music or video file, another media file for the current show, and the
// show page's save button.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/FileLists.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kMedienFilter = 831;
constexpr int kMedienTitel = 192;
constexpr int kMedienNichtImShowordner = 787;

bool MedienTrenner(char c) { return c == '\\' || c == '/'; }

// Where the folder part of a path ends (just after its last separator; 0 when none).
size_t MedienOrdnerLaenge(const std::string& Pfad) {
    for (size_t i = Pfad.size(); i > 0; --i)
        if (MedienTrenner(Pfad[i - 1])) return i;
    return 0;
}

int16_t MedienPixel(double twips) {
    return static_cast<int16_t>(std::clamp(std::round(twips / 15.0), 0.0, 32767.0));
}

// The show's player opens the file, its picture inside the video window; the show's length is
// the file's (0 when the player gave none).
void MedienOeffnenFuerShow(const std::string& Pfad) {
    rt::PictureBox& Ziel = frmVideoFenster.picTarget;
    ShowMedienPlayer.DS_OpenFile(Pfad, 0, 0, MedienPixel(Ziel.ScaleWidth()), MedienPixel(Ziel.ScaleHeight()),
                                 Ziel.hWnd());
    ShowLaenge = ShowMedienPlayer.DS_GetDuration() * 1000;
}

// The drive of the main window's list that holds the folder: the table entry with the longest
// root the folder begins with, else the one named by its first two characters.
int MedienLaufwerkIndex(const std::string& Ordner) {
    const std::vector<rt::DriveEntry>& tabelle = rt::DriveTable();
    int bester = -1;
    size_t laenge = 0;
    for (size_t i = 0; i < tabelle.size(); ++i) {
        const std::string& wurzel = tabelle[i].root;
        if (wurzel.empty() || Ordner.compare(0, wurzel.size(), wurzel) != 0) continue;
        if (bester < 0 || wurzel.size() > laenge) {
            bester = static_cast<int>(i);
            laenge = wurzel.size();
        }
    }
    if (bester >= 0) return bester;
    const std::string laufwerk = vb::LCase(vb::Left(Ordner, 2));
    for (size_t i = 0; i < tabelle.size(); ++i)
        if (vb::LCase(tabelle[i].name) == laufwerk) return static_cast<int>(i);
    return -1;
}

// Holds ShowLadenAktiv for the rest of the show creation, on every way out.
struct ShowErstellenKlammer {
    ShowErstellenKlammer() { ShowLadenAktiv = true; }
    ~ShowErstellenKlammer() { ShowLadenAktiv = false; }
};

} // namespace

void FormOptionen::ShowErstellen() {
    rt::ErrorTrap trap("ShowErstellen", "formOptionen");
    trap.Short(" in formOptionen, ShowErstellen");

    std::string datei;
    trap.Step([&] {
        dlgDatei.SetFileName("");
        dlgDatei.SetInitDir(StartPfad(0));
        dlgDatei.SetFilter(MessageTable(Sprache, kMedienFilter));
        dlgDatei.SetDialogTitle(MessageTable(Sprache, kMedienTitel));
        dlgDatei.ShowOpen();
        datei = dlgDatei.FileName();
    });
    trap.Step([&] {
        // A cancelled dialog counts as no file as well.
        if (Modul_Global::DateiExistiert(datei)) return;
        datei.clear();
        rt::MsgBox("Please select a Audio or Videofile", rt::vbOKOnly);
    });

    if (datei.empty()) {
        // A show without media; folder, name and the library stay.
        trap.Step([] { ::SoundName = kKeineMedienDatei; });
        trap.Step([] { SoundTyp = "mp3"; });
        trap.Step([] { WavePeaks.ReDim(0, 0); });
        trap.Step([] { frmVideoFenster.Unload(); });
        trap.Step([] {
            std::string ordner = rt::App.Path();
            if (!ordner.empty() && !MedienTrenner(ordner.back())) ordner += '/';
            MedienOeffnenFuerShow(ordner + kKeineMedienDatei);
        });
        ShowAusIldaWeiter = false;
        return;
    }

    ShowErstellenKlammer klammer;
    trap.Step([&] { ShowOrdner = datei.substr(0, MedienOrdnerLaenge(datei)); });
    trap.Step([&] { ::SoundName = datei.substr(ShowOrdner.size()); });
    trap.Step([] { WavePeaks.ReDim(0, 0); });
    trap.Step([&] { SoundName.SetText(::SoundName); });
    trap.Step([] {
        // Only these two spellings count as a wave file.
        const std::string ende = vb::Right(::SoundName, 3);
        SoundTyp = ende == "wav" || ende == "WAV" ? "wav" : "mp3";
    });
    trap.Step([] {
        // Audio (the name holds mp3 or wav in any case) needs no picture.
        const std::string klein = vb::LCase(::SoundName);
        if (vb::InStr(klein, "mp3") > 0 || vb::InStr(klein, "wav") > 0) frmVideoFenster.Unload();
        else frmVideoFenster.Show();
    });
    trap.Step([] { MedienOeffnenFuerShow(ShowOrdner + ::SoundName); });
    trap.Step([&] { ShowName.SetText(kShowNichtVergeben); });
    trap.Step([] { rt::DoEvents(); });
    trap.Step([] {
        // The drive follows without reading its root: the folder's own library load comes next.
        const int laufwerk = MedienLaufwerkIndex(ShowOrdner);
        if (laufwerk < 0) return;
        frmHaupt.lstDriveChange = true;
        const bool ok = rt::ResumeNext([&] { frmHaupt.lstDrive.SetListIndex(laufwerk); });
        frmHaupt.lstDriveChange = false;
        if (!ok) throw vb::VbError(rt::Err().Number());
    });
    // The main window loads the library of the new show folder; ShowLadenAktiv keeps the show.
    trap.Step([] { frmHaupt.lstDir.SetPath(ShowOrdner); });
    trap.Step([] { frmHaupt.lstDir.Refresh(); });
}

void FormOptionen::cmdNewAudio_Click() {
    if (newAudioBesetzt_) return;
    newAudioBesetzt_ = true;
    rt::ErrorTrap trap("cmdNewAudio_Click", "formOptionen");
    trap.Run([&] {
        tmrSongwählenBlink.SetEnabled(false);
        cmdNewAudio.SetBackColor(rt::vbButtonFace);
        dlgDatei.SetFileName("");
        dlgDatei.SetInitDir(ShowOrdner);
        dlgDatei.SetFilter(MessageTable(Sprache, kMedienFilter));
        dlgDatei.SetDialogTitle(MessageTable(Sprache, kMedienTitel));
        dlgDatei.ShowOpen();
        const std::string datei = dlgDatei.FileName();
        if (datei.empty()) {
            MedienDateiFehlt = false;
            ShowNeuLaden = false;
            return;
        }
        ShowNeuLaden = true;
        // A show's media lies in its show folder (exact text; an empty folder holds every file).
        if (vb::InStr(datei, ShowOrdner) == 0) {
            rt::MsgBox(MessageTable(Sprache, kMedienNichtImShowordner), rt::vbOKOnly);
            return;
        }
        // The box's full path becomes the media line; the reload keeps its file name only.
        SoundName.SetText(datei);
        frmSequenzer.mnuShowSpeichern_Click();
        std::string name = ShowName.Text();
        Modul_Global::ShowLaden(name, ShowOrdner);
        Hide();
    });
    rt::ResumeNext([&] { cmdNewAudio.SetValue(rt::vbUnchecked); });
    newAudioBesetzt_ = false;
}

void FormOptionen::cmdSaveOptionenShow_Click() {
    if (saveShowBesetzt_) return;
    saveShowBesetzt_ = true;
    rt::ErrorTrap trap("cmdSaveOptionenShow_Click", "formOptionen");
    trap.Short(" in formOptionen, cmdSaveOptionenShow_click");
    trap.Step([] { frmSequenzer.mnuShowSpeichern_Click(); });
    trap.Step([&] { Hide(); });
    trap.Step([&] { cmdSaveOptionenShow.SetValue(rt::vbUnchecked); });
    saveShowBesetzt_ = false;
}
