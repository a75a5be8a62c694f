// Building and changing the playlist: adding shows, deleting, moving, marking, searching and
// the two path repairs of the Edit menu. Every command keeps list line i and element i together.
#include "editor/playlist/frmPlayList.h"

#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/core/ProgressWindow.h"
#include "editor/editing/KnopfFreigabe.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/playlist/PlaylistFile.h"
#include "editor/sequencer/frmSequenzer.h"
#include "platform/vb/Strings.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kPlPrefixFehlt =
    "A playList prefix ist defined in options, but the path of this show dont contain the Pprefix! This happens, "
    "if you add a show to Playlist, outside the defined prefix path. Please copy the show into your showfolder, "
    "wich is named in the prefix!";
constexpr const char* kPlShowFilter = "Laser Show (*.shw)|*.shw";

// A command that resets its button and clears its busy flag first, then does its work: false
// while the flag is set (the click that unticking raises lands here too).
bool PlKnopfZuerstFreigeben(rt::CheckBox& knopf, bool& besetzt) {
    if (besetzt) return false;
    besetzt = true;
    rt::ResumeNext([&] { knopf.SetValue(rt::vbUnchecked); });
    besetzt = false;
    return true;
}

// The element count's 16-bit limit as a message (own text).
constexpr int kPlVollText = 1891;

} // namespace

bool FrmPlayList::AddShow2Playlist(std::string& Pfad) {
    // The prefix counts only at the start of the path: cutting it from the front of a path
    // that holds it further on would store a wrong path. It is a whole folder: typed without
    // its closing separator it would leave one at the front of every stored path (which then
    // reads as a path from the root) and take in folders whose names merely begin like it.
    const std::string prefix = playlistpfad::Prefix(PlayListPfadPrefix);
    // The file dialog and the folder scan give system paths, so a prefix on a drive letter
    // is also matched by the drive's folder.
    if (!prefix.empty()) {
        const std::size_t laenge = playlistpfad::PrefixLaenge(Pfad, prefix);
        if (laenge == std::string::npos) {
            rt::MsgBox(kPlPrefixFehlt, rt::vbOKOnly);
            return false;
        }
        Pfad.erase(0, laenge);
    }
    const long n = PlaylistEntries.UBound();
    if (n >= kPlaylistLetzterIndex) {
        rt::MsgBox(MessageTable(Sprache, kPlVollText), rt::vbOKOnly);
        return false;
    }
    PlaylistEntry e;
    e.ShowPfad = Pfad;
    const auto trenner = Pfad.find_last_of("\\/");
    e.ShowDatei = trenner == std::string::npos ? Pfad : Pfad.substr(trenner + 1);
    for (int o = 0; o <= 15; ++o) {
        for (int s = 0; s <= 15; ++s)
            e.Zuordnung[static_cast<std::size_t>(o * 16 + s)] =
                formOptionen.SpurZuordnung(s)(o).Value() != rt::vbUnchecked ? -1 : 0;
        e.PPS[static_cast<std::size_t>(o)] = PPS(o);
    }
    // The element first: a line never shows without its entry.
    const std::string zeile = e.ShowDatei;
    PlaylistEntries.ReDimPreserve(-1, n + 1);
    PlaylistEntries(n + 1) = std::move(e);
    lstPlayList.AddItem(zeile, static_cast<int>(n + 1));
    return true;
}

void FrmPlayList::SuchergebnisMarkieren(int16_t Index) { MarkeSetzen(Index, true); }

void FrmPlayList::cmdAdd_Click() {
    if (!PlKnopfZuerstFreigeben(cmdAdd, cmdAddBesetzt_)) return;
    rt::ErrorTrap trap("cmdAdd_Click", "frmPlayList");
    std::string pfad;
    if (!trap.Step([&] {
            dlgDatei.SetFileName("");
            dlgDatei.SetFilter(kPlShowFilter);
            dlgDatei.SetDialogTitle(MessageTable(Sprache, 193));
            dlgDatei.SetInitDir(PlayListPfadPrefix);
            dlgDatei.ShowOpen();
            pfad = dlgDatei.FileName();
        }))
        return;
    if (pfad.empty()) return;
    bool hinzu = false;
    if (!trap.Step([&] { hinzu = AddShow2Playlist(pfad); })) return;
    // A refused show changes nothing, the current line included.
    if (hinzu) trap.Step([&] { ZeileAuswaehlen(lstPlayList.ListCount() - 1); });
}

void FrmPlayList::cmdLoeschen_Click() {
    if (!PlKnopfZuerstFreigeben(cmdLoeschen, cmdLoeschenBesetzt_)) return;
    if (lstPlayList.ListIndex() < 0) return;
    rt::ErrorTrap trap("cmdLoeschen_Click", "frmPlayList");
    for (int i = lstPlayList.ListCount() - 1; i >= 0; --i) {
        if (!lstPlayList.Selected(i)) continue;
        if (!trap.Step([&] {
                const long n = PlaylistEntries.UBound();
                for (long k = i; k < n; ++k) PlaylistEntries(k) = std::move(PlaylistEntries(k + 1));
                PlaylistEntries.ReDimPreserve(-1, n - 1);
                lstPlayList.RemoveItem(i);
            }))
            return;
    }
}

void FrmPlayList::cmdNeu_Click() {
    // The playlist is emptied first, even while the button is busy.
    PlaylistEntries.ReDim(-1, -1);
    if (cmdNeuBesetzt_) return;
    cmdNeuBesetzt_ = true;
    KnopfFreigabe freigabe(cmdNeu, cmdNeuBesetzt_);
    rt::ErrorTrap trap("cmdNeu_Click", "frmPlayList");
    if (!trap.Step([&] { lstPlayList.Clear(); })) return;
    if (!trap.Step([&] { frmSequenzer.mnuPlayListAbspielen.SetChecked(false); })) return;
    if (!trap.Step([&] {
            cmdPlay.SetVisible(true);
            cmdAnhalten.SetVisible(false);
        }))
        return;
    trap.Step([&] {
        if (frmSequenzer.Anhalten_.Click) frmSequenzer.Anhalten_.Click();
    });
}

void FrmPlayList::cmdAlleWaehlen_Click() {
    if (cmdAlleWaehlenBesetzt_) return;
    cmdAlleWaehlenBesetzt_ = true;
    KnopfFreigabe freigabe(cmdAlleWaehlen, cmdAlleWaehlenBesetzt_);
    const int n = lstPlayList.ListCount();
    if (n == 0) return;
    const bool markieren = !lstPlayList.Selected(0);
    for (int i = 0; i < n; ++i) MarkeSetzen(i, markieren);
}

void FrmPlayList::cmdUpdDown_Click(int Index) {
    if (!PlKnopfZuerstFreigeben(cmdUpdDown(Index), cmdUpdDownBesetzt_)) return;
    if (Verschieben_) return;
    const int c = lstPlayList.ListIndex();
    if (c < 0) return;
    if (Index == 1 && c >= lstPlayList.ListCount() - 1) return;
    if (Index == 0 && c == 0) return;
    Verschieben_ = true;
    rt::ErrorTrap trap("cmdUpdDown_Click", "frmPlayList");
    // Cancel in the error box also ends the move.
    struct PlVerschiebenEnde {
        bool& flag;
        ~PlVerschiebenEnde() { flag = false; }
    } ende{Verschieben_};
    const int ziel = Index == 0 ? c - 1 : c + 1;
    if (!trap.Step([&] { Modul_Global::DissableForms(); })) return;
    if (!trap.Step([&] {
            PlaylistTauschEintrag(0) = std::move(PlaylistEntries(ziel));
            PlaylistEntries(ziel) = std::move(PlaylistEntries(c));
            PlaylistEntries(c) = std::move(PlaylistTauschEintrag(0));
            PlaylistTauschEintrag(0) = PlaylistEntry{};
        }))
        return;
    if (!trap.Step([&] { ListeNeuAufbauen(); })) return;
    if (!trap.Step([&] { ZeileAuswaehlen(ziel); })) return;
    trap.Step([&] { Modul_Global::EnableForms(); });
}

void FrmPlayList::cmdSuche_Click() {
    if (!PlKnopfZuerstFreigeben(cmdSuche, cmdSucheBesetzt_)) return;
    rt::ErrorTrap trap("cmdSuche_Click", "frmPlayList");
    trap.Middle(" wurde ausgeloest in Sub cmdSuche_Click frmPlayList:  ");
    for (int i = 0; i < lstPlayList.ListCount(); ++i)
        if (!trap.Step([&] { MarkeSetzen(i, false); })) return;
    const std::string text = txtSuche.Text();
    for (long i = 0; i <= PlaylistEntries.UBound(); ++i) {
        if (!trap.Step([&] {
                const PlaylistEntry& e = PlaylistEntries(i);
                if (vb::InStr(e.Info, text, vb::Compare::Text) > 0 || vb::InStr(e.ShowPfad, text, vb::Compare::Text) > 0 ||
                    vb::InStr(e.ShowDatei, text, vb::Compare::Text) > 0)
                    SuchergebnisMarkieren(static_cast<int16_t>(i));
            }))
            return;
    }
}

void FrmPlayList::cmdUebernehmen_Click() {
    if (!PlKnopfZuerstFreigeben(cmdUebernehmen, cmdUebernehmenBesetzt_)) return;
    Mappingaendern();
}

void FrmPlayList::mnuPfadaendern_Click() {
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter(kPlShowFilter);
    dlgDatei.SetDialogTitle(MessageTable(Sprache, 193));
    dlgDatei.SetInitDir(StartPfad(0));
    dlgDatei.ShowOpen();
    const std::string pfad = dlgDatei.FileName();
    if (pfad.empty()) return;
    const long nr = lstPlayList.ListIndex();
    if (rt::MsgBox("Old path:" + PlaylistEntries(nr).ShowPfad + "    New path: " + pfad, rt::vbOKCancel) == rt::vbCancel)
        return;
    PlaylistEntries(nr).ShowPfad = pfad;
}

void FrmPlayList::mnuSuchenUndErsetzen_Click() {
    const std::string alt = rt::InputBox("What text should be replaced? (example: c:\\)  ");
    if (alt.empty()) return;
    const std::string neu = rt::InputBox("What Text should be inserted?");
    for (long i = PlaylistEntries.LBound(); i <= PlaylistEntries.UBound(); ++i) {
        std::string& pfad = PlaylistEntries(i).ShowPfad;
        const long pos = vb::InStr(pfad, alt, vb::Compare::Text);
        if (pos > 0) pfad.replace(static_cast<std::size_t>(pos - 1), alt.size(), neu);
    }
}
