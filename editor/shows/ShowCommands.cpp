// The timeline window's commands on the show as a whole: load, save, save as, new show, clear
// the timeline, the save button, the recent files and the show information menu.
#include "editor/core/FlagHalten.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/LibraryScan.h"
#include "editor/live/frmLive.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowParts.h"
#include "editor/shows/frmShowInfo.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Strings.h"

#include <optional>

namespace {

// The frame clipboard emptied to one empty frame; its paste entries follow.
void ShowFrameZwischenablageLeeren() {
    FrameZwischenablage.ReDim(0, 0);
    FrameZwischenablage(0).Punkte.ReDim(0, 0);
    frmHaupt.mnuFramesDazuAddieren.SetEnabled(false);
    frmHaupt.mnuFramesEinfuegen.SetEnabled(false);
}

// "Show.opt" of the show folder is left over from old versions; a save removes it.
void ShowOptEntfernen() {
    if (Modul_Global::DateiExistiert(ShowOrdner + "Show.opt")) vb::Kill(ShowOrdner + "Show.opt");
}

// The name prompt of the save commands: asks until the name holds no umlaut or ß; "" when
// the user cancels or leaves it empty.
std::string ShowNameErfragen(FrmSequenzer& f, bool ImmerFragen) {
    for (;;) {
        if (ImmerFragen || ShowDateiName == kShowNichtVergeben || ShowDateiName.empty())
            ShowDateiName = rt::InputBox(MessageTable(Sprache, 258), "", "");
        if (Modul_Global::PfadPruefen(ShowDateiName) == ShowDateiName) return ShowDateiName;
        rt::MsgBox(MessageTable(Sprache, 1002), rt::vbOKOnly);
        ShowDateiName.clear();
        f.mnuShowname.SetCaption("");
        ImmerFragen = true;
    }
}

bool EndetMitGenau(const std::string& s, const std::string& ende) {
    return s.size() >= ende.size() && s.compare(s.size() - ende.size(), ende.size(), ende) == 0;
}

} // namespace

bool FrmSequenzer::VorDemShowWechsel(const std::string& Datei, bool Events, bool Playlist) {
    if (UngesichertGeklaert) return true;
    const bool neueShow = Datei.empty();
    // A load switches the library to the show's folder; a new show's folder is chosen later.
    const std::string ordner = neueShow ? std::string() : Modul_Global::OrdnerVonPfad(Datei);
    const bool figuren = neueShow || (!ordner.empty() && frmHaupt.lstDir.WouldChange(ordner));
    using Anlass = FrmHaupt::Anlass;
    const Anlass anlass = Playlist ? Anlass::PlaylistTitel : neueShow ? Anlass::NeueShow : Anlass::ShowLaden;
    // The other show ends a live set (its library, live keys, the rewind's switch-off): asked
    // first, switched off only when the unsaved work let the command go on as well.
    const bool liveSet = frmHaupt.LiveSetLaeuft();
    if (liveSet && !frmHaupt.LiveSetFragen(anlass)) return false;
    if (!frmHaupt.UngesichertesSichern(anlass, figuren, Events)) return false;
    if (liveSet) frmHaupt.LiveSetBeenden();
    return true;
}

void FrmSequenzer::mnuShowLaden_Click() {
    rt::ErrorTrap trap("mnushowLaden_Click", "formSequenzer");
    trap.Short(" in Sub mnushowLaden_Click in formSequenzer").OnAnswer([this](int a) { Antwort = a; });
    ShowLadenMenueAktiv = true;
    std::string Datei;
    trap.Step([&] {
        if (!Dateiname_oeffnen.empty()) {
            Datei = Dateiname_oeffnen;
            return;
        }
        dlgDatei.SetInitDir(StartPfad(0));
        dlgDatei.SetFileName("");
        dlgDatei.SetFilter("Laser Show (*.shw)|*.shw");
        dlgDatei.SetDialogTitle(MessageTable(Sprache, 193));
        dlgDatei.ShowOpen();
        Datei = dlgDatei.FileName();
    });
    if (Datei.empty()) {
        ShowLadenMenueAktiv = false;
        return;
    }
    if (!VorDemShowWechsel(Datei)) {
        ShowLadenMenueAktiv = false;
        return;
    }
    UngesichertGeklaertKlammer geklaert(*this);
    trap.Step([&] { ShowFrameZwischenablageLeeren(); });
    trap.Step([&] {
        // The folder up to the last "\" or "/", the name without its ".shw".
        const std::string Ordner = Modul_Global::OrdnerVonPfad(Datei);
        if (Ordner.empty()) return;
        ShowOrdner = Ordner;
        const std::string Name = Datei.substr(Ordner.size());
        ShowDateiName = Name.size() >= 4 ? Name.substr(0, Name.size() - 4) : std::string();
    });
    trap.Step([&] { StartPfad(0) = ShowOrdner; });
    trap.Step([&] { Modul_Global::ZuletztGeoeffneteEintragen(ShowOrdner + ShowDateiName + ".shw"); });
    trap.Step([&] { SequenceLeeren(); });
    trap.Step([&] { ShowMedienPlayer.DS_Stop(); });
    // A load already running lies below this call on the stack: it cannot end while this
    // command waits for it, so the command only waits for the load it started itself.
    const bool LiefSchon = ShowLadenAktiv;
    trap.Step([&] { Modul_Global::ShowLaden(ShowDateiName, ShowOrdner); });
    if (!LiefSchon)
        trap.Step([&] {
            while (ShowLadenAktiv) Modul_Global::Warte(100);
        });
    trap.Step([&] { Sequenz_EventOffTime_Ermitteln(); });
    trap.Step([&] { Prev_Click(); });
    ShowLadenMenueAktiv = false;
    trap.Step([&] { cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0); });
    // A hidden window (a load from the main window's menu) cannot take the focus.
    trap.Step([&] {
        if (Visible()) SetFocus();
    });
    trap.Step([&] {
        if (!mnuAutomatischZeigen.Checked()) {
            frmShowInfo.Unload();
            return;
        }
        if (frmPlayList.checkPlayOhneMessages.Value() == rt::vbChecked) return;
        // The loaded show's sheet: a show without one got a cleared sheet, which the window
        // was not filled with; showing it unfilled would offer the previous show's values
        // (and apply them to this show).
        frmShowInfo.AktualisiereFrmShowInfo();
        frmShowInfo.Show();
        for (int i = frmShowInfo.optInfo.LBound(); i <= frmShowInfo.optInfo.UBound(); ++i) {
            if (!frmShowInfo.optInfo.Exists(i) || !frmShowInfo.optInfo(i).Value()) continue;
            frmShowInfo.optInfo_Click(i);
            frmShowInfo.optInfo(i).SetFocus();
        }
    });
}

void FrmSequenzer::mnuShowSpeichern_Click() {
    rt::ErrorTrap trap("mnuShowspeichern_Click", "formSequenzer");
    trap.Short(" in sub mnuShowspeichern_Click in formSequenzer").OnAnswer([this](int a) { Antwort = a; });
    trap.Step([&] {
        if (ShowNameErfragen(*this, false).empty()) {
            mnuShowname.SetCaption("");
            return;
        }
        formOptionen.ShowName.SetText(ShowDateiName);
        ShowOptEntfernen();
        Modul_Global::ShowSpeichern(ShowOrdner, ShowDateiName);
    });
}

void FrmSequenzer::mnuShowSpeichernUnter_Click() {
    rt::ErrorTrap trap("mnushowspeichernUnter_Click", "formSequenzer");
    trap.Short(" in sub mnushowspeichernUnter_Click in formSequenzer").OnAnswer([this](int a) { Antwort = a; });
    trap.Step([&] {
        if (ShowNameErfragen(*this, true).empty()) {
            mnuShowname.SetCaption("");
            return;
        }
        formOptionen.ShowName.SetText(ShowDateiName);
        frmHaupt.DateinameFarbpalette = ShowOrdner + ShowDateiName + ".qdp";
        SequenzName = ShowOrdner + ShowDateiName + ".seq";
        ShowOptEntfernen();
        Modul_Global::ShowSpeichern(ShowOrdner, ShowDateiName);
    });
}

void FrmSequenzer::mnuNeueShow_Click() {
    // While a show part is made from the timeline, the show's events wait beside it.
    if (!VorDemShowWechsel("", !mnuShowpartErzeugen.Enabled())) return;
    UngesichertGeklaertKlammer geklaert(*this);
    SequenceLeeren();
    ShowDateiName.clear();
    ::SoundName.clear();
    WavePeaks.ReDim(0, 0);
    mnuShowname.SetCaption("");
    Sequence.ReDim(0, 0);
    ShowMedienPlayer.DS_Stop();
    {
        // The media's folder becomes the library's; the live show is no part of the timeline
        // show and stays, name and keys' settings with it.
        FlagHalten liveShow(Bibliothek::LiveShowBehalten);
        formOptionen.ShowErstellen();
    }
    cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0);
    rt::DoEvents();
    Modul_Global::Warte(50);
    // While a show part is made from the timeline the new show is not saved.
    if (!mnuShowpartErzeugen.Enabled()) mnuShowSpeichern_Click();
}

void FrmSequenzer::mnuLoescheSequenz_Click() {
    // The cleared events stay one undo step away.
    if (Sequence.IsDimensioned() && Sequence.UBound() >= 1) WriteUndo();
    Sequence.ReDim(0, 0);
    ShowMedienPlayer.DS_Stop();
    cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0);
    rt::DoEvents();
}

void FrmSequenzer::cmdShowSpeichern_Click() {
    if (ButtonBesetzt[2]) return;
    ButtonBesetzt[2] = true;
    mnuShowSpeichern_Click();
    cmdShowSpeichern.SetValue(rt::vbUnchecked);
    ButtonBesetzt[2] = false;
}

void FrmSequenzer::mnuZuletztGeoeffnete_Click(int Index) {
    const std::string f = ZuletztGeoeffneteDateien(Index);
    // A show asks about unsaved work before anything changes; its load then asks no more.
    const bool show = vb::Right(f, 3) == "shw";
    if (show && !VorDemShowWechsel(f)) return;
    std::optional<UngesichertGeklaertKlammer> geklaert;
    if (show) geklaert.emplace(*this);
    ShowFrameZwischenablageLeeren();
    Dateiname_oeffnen = f;
    if (show) {
        Erfolg = true;
        if (mnuShowLaden.Click) mnuShowLaden.Click();
        if (!Erfolg) Modul_Global::ZuletztGeoeffneteEntfernen(Index);
    } else if (vb::Right(f, 3) == "pll") {
        if (frmPlayList.cmdLaden.Click) frmPlayList.cmdLaden.Click();
        rt::DoEvents();
        frmPlayList.Show();
    } else if (EndetMitGenau(f, "live")) {
        frmLive.Show();
        // Kept out by the folder question, the file is still fine and keeps its entry.
        if (!frmLive.LiveShowladen(f) && !frmLive.LiveShowOrdnerBehalten)
            Modul_Global::ZuletztGeoeffneteEntfernen(Index);
    }
    Dateiname_oeffnen.clear();
}

void FrmSequenzer::mnuZeigen_Click() {
    frmShowInfo.Show();
    Modul_Global::Warte(500);
    frmShowInfo.AktualisiereFrmShowInfo();
}

void FrmSequenzer::mnuAutomatischZeigen_Click() {
    mnuAutomatischZeigen.SetChecked(!mnuAutomatischZeigen.Checked());
    INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "mnuAutomatischZeigen.Checked",
                                        mnuAutomatischZeigen.Checked() ? -1.0f : 0.0f, IniDatei);
}
