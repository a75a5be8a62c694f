// Playing the playlist: Play, Stop, Next, Previous and the double click, and the start of one
// title through the timeline. The chaining after a show's end is the sequencer's playlist
// timer (Playlist_naechsterTitel); it comes back here through Titel_Abspielen.
#include "editor/playlist/frmPlayList.h"

#include "editor/core/MessageTexts.h"
#include "editor/core/Modul_Global.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowParts.h"
#include "editor/shows/frmShowInfo.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/FileLists.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

// Clears a playback button's busy flag however its handler is left.
class PlBesetzt {
public:
    explicit PlBesetzt(bool& flag) : flag_(flag) { flag_ = true; }
    ~PlBesetzt() { flag_ = false; }
    PlBesetzt(const PlBesetzt&) = delete;
    PlBesetzt& operator=(const PlBesetzt&) = delete;

private:
    bool& flag_;
};

bool PlIstTrenner(char c) { return c == '\\' || c == '/'; }

// A folder that names a drive ("d:\", "d:/") or, on this system, starts at the root: the
// prefix is not put in front of it.
bool PlAbsoluterOrdner(const std::string& ordner) {
    if (ordner.size() >= 3 && ordner[1] == ':' && PlIstTrenner(ordner[2])) return true;
    return !ordner.empty() && ordner[0] == '/';
}

bool PlLaufwerk(const std::string& ordner) { return ordner.size() >= 2 && ordner[1] == ':'; }

std::string PlKlein(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

namespace playlistpfad {

ShowOrt Zerlegen(const std::string& pfad) {
    ShowOrt ort;
    const std::size_t p = pfad.find_last_of("\\/");
    if (p == std::string::npos) {
        // A bare name lies in the prefix folder; its extension goes as with a folder part.
        ort.Name = pfad;
        if (ort.Name.size() >= 4 && PlKlein(ort.Name.substr(ort.Name.size() - 4)) == ".shw") ort.Name.resize(ort.Name.size() - 4);
        return ort;
    }
    ort.Ordner = pfad.substr(0, p + 1);
    ort.Name = pfad.substr(p + 1);
    ort.Name.resize(ort.Name.size() >= 4 ? ort.Name.size() - 4 : 0);
    return ort;
}

std::string Prefix(const std::string& prefix) {
    if (prefix.empty() || PlIstTrenner(prefix.back())) return prefix;
    // The separator the prefix writes already; a bare drive ("d:") or name takes its kind.
    const std::size_t p = prefix.find_last_of("\\/");
    if (p != std::string::npos) return prefix + prefix[p];
    return prefix + (prefix.find(':') != std::string::npos ? '\\' : '/');
}

std::size_t PrefixLaenge(const std::string& pfad, const std::string& prefix) {
    if (prefix.empty()) return 0;
    const std::string p = vb::LCase(pfad);
    for (const std::string& form : {prefix, rt::MapDriveLetter(prefix)}) {
        const std::string f = vb::LCase(form);
        if (f.size() > p.size()) continue;
        bool gleich = true;
        for (std::size_t i = 0; i < f.size() && gleich; ++i)
            gleich = f[i] == p[i] || (PlIstTrenner(f[i]) && PlIstTrenner(p[i]));
        if (gleich) return f.size();
    }
    return std::string::npos;
}

bool BrauchtPrefixFrage(const std::string& ordner, const std::string& prefix) {
    return !prefix.empty() && PlAbsoluterOrdner(ordner);
}

std::string MitPrefix(const std::string& prefix, const std::string& ordner) {
    std::string s = prefix + ordner;
    std::size_t doppelt = std::string::npos;
    for (const char* d : {"\\\\", "//"}) doppelt = std::min(doppelt, s.find(d));
    if (doppelt != std::string::npos) s.erase(doppelt, 1);
    return s;
}

int PrefixEntfernen(const std::string& prefix) {
    if (prefix.empty()) return 0;
    int geaendert = 0;
    for (long i = PlaylistEntries.LBound(); i <= PlaylistEntries.UBound(); ++i) {
        std::string& pfad = PlaylistEntries(i).ShowPfad;
        // Only a path below the prefix loses it: cut from further inside, the rest of the
        // path would name another folder.
        const std::size_t laenge = PrefixLaenge(pfad, prefix);
        if (laenge == std::string::npos || laenge == 0) continue;
        pfad.erase(0, laenge);
        ++geaendert;
    }
    return geaendert;
}

} // namespace playlistpfad

std::string FrmPlayList::TitelOrdner(const std::string& Gespeichert, const std::string& Prefix, bool& PrefixFrage) {
    PrefixFrage = playlistpfad::BrauchtPrefixFrage(Gespeichert, Prefix);
    // A folder from the root that names nothing but lies below the prefix was stored relative
    // to a prefix without its separator: it is read as relative.
    if (PrefixFrage && !PlLaufwerk(Gespeichert) && !Modul_Global::OrdnerExistiert(Gespeichert) &&
        Modul_Global::OrdnerExistiert(rt::MapDriveLetter(playlistpfad::MitPrefix(Prefix, Gespeichert))))
        PrefixFrage = false;
    // A path the question is about loads as stored; any other lies below the prefix. A drive
    // letter (of the entry or of the prefix) stands for the drive table's folder.
    return rt::MapDriveLetter(PrefixFrage ? Gespeichert : playlistpfad::MitPrefix(Prefix, Gespeichert));
}

void FrmPlayList::TitelKnoepfeFreigeben(bool an) {
    for (rt::Control* k : std::initializer_list<rt::Control*>{&cmdAnhalten, &cmdPlay, &cmdNext, &cmdPrev, &cmdUpdDown(0), &cmdLoeschen, &cmdAdd})
        k->SetEnabled(an);
}

void FrmPlayList::PlaylistLeerlauf() {
    cmdPlay.SetVisible(true);
    cmdAnhalten.SetVisible(false);
    frmSequenzer.mnuPlayListAbspielen.SetChecked(false);
}

void FrmPlayList::Titel_Abspielen(int16_t TitelNummer) {
    GestarteteTitel.push_back(TitelNummer);
    rt::ErrorTrap trap("Titel_Abspielen", "frmPlayList");
    trap.Middle(" wurde ausgeloest in Sub Titel_Abspielen, frmPlayList von ");
    if (!trap.Step([&] { TitelKnoepfeFreigeben(false); })) return;
    // The title replaces the show's events (and the library, from another folder): unsaved work
    // is offered for saving first, as every show load does, while the globals still name the
    // show it belongs to; asked once, also when the prefix question sends the title round
    // again. It comes before the running show is stopped, so that Cancel leaves output as it
    // was, unless a recording runs: its stop adds the recorded events, which count as well.
    // A running live set, which the title ends, is asked about before anything stops as well.
    std::optional<FrmSequenzer::UngesichertGeklaertKlammer> geklaert;
    const auto abbrechen = [&] {
        PlaylistTitelStart = false;
        trap.Step([&] {
            TitelKnoepfeFreigeben(true);
            PlaylistLeerlauf();
        });
        return false;
    };
    const auto klaeren = [&](const std::string& pfad) {
        if (geklaert) return true;
        const playlistpfad::ShowOrt ort = playlistpfad::Zerlegen(pfad);
        bool fragen = false;
        const std::string ordner = TitelOrdner(ort.Ordner, playlistpfad::Prefix(PlayListPfadPrefix), fragen);
        bool weiter = false;
        if (!trap.Step([&] { weiter = frmSequenzer.VorDemShowWechsel(ordner + ort.Name + ".shw", true, true); }))
            return false;
        if (!weiter) return abbrechen();
        geklaert.emplace(frmSequenzer);
        return true;
    };
    for (;;) {
        std::string pfad;
        if (!trap.Step([&] { pfad = PlaylistEntries(TitelNummer).ShowPfad; })) return;
        if (pfad.empty()) break;
        if (TimelineAufnahmeAktiv && !geklaert && frmHaupt.LiveSetLaeuft()) {
            bool weiter = false;
            if (!trap.Step([&] { weiter = frmHaupt.LiveSetFragen(FrmHaupt::Anlass::PlaylistTitel); })) return;
            if (!weiter) {
                abbrechen();
                return;
            }
            if (!trap.Step([] { frmHaupt.LiveSetBeenden(); })) return;
        }
        if (!TimelineAufnahmeAktiv && !klaeren(pfad)) return;
        if (!trap.Step([&] {
                frmSequenzer.Anhalten__Click();
                Modul_Global::Warte(1000);
            }))
            return;
        if (!klaeren(pfad)) return;
        const playlistpfad::ShowOrt ort = playlistpfad::Zerlegen(pfad);
        std::string name = ort.Name;
        // The prefix as a folder: typed without its closing separator it would be glued to
        // the entries' folders.
        const std::string prefix = playlistpfad::Prefix(PlayListPfadPrefix);
        if (!trap.Step([&] { PlaylistTitelStart = true; })) return;
        bool fragen = false;
        std::string ordner = TitelOrdner(ort.Ordner, prefix, fragen);
        if (fragen) {
            int antwort = rt::vbNo;
            if (!trap.Step([&] {
                    antwort = rt::MsgBox("A playlist path prefix is defined, but the showpath is also using a prefix. Should the "
                                         "show path prefix be removed automatically?",
                                         rt::vbYesNo);
                }))
                return;
            if (antwort == rt::vbYes) {
                int geaendert = 0;
                if (!trap.Step([&] { geaendert = playlistpfad::PrefixEntfernen(prefix); })) return;
                if (geaendert > 0 && !trap.Step([&] { rt::MsgBox(MessageTable(Sprache, 1184), rt::vbOKOnly); })) return;
                // Asked again only when this entry lost the prefix; a path that does not hold
                // it stays as it is and loads as stored (else Yes would ask for ever).
                if (PlaylistEntries(TitelNummer).ShowPfad != pfad) continue;
            }
        }
        if (!trap.Step([&] {
                ShowOrdner = ordner;
                ShowDateiName = name;
                Sequence.ReDim(0, 1);
                Sequence(0) = SequenceEvent{};
                Sequence(1) = SequenceEvent{};
            }))
            return;
        if (!trap.Step([&] { Modul_Global::ShowLaden(name, ordner); })) return;
        // The load shows the show's information sheet; while a playlist plays it would come up
        // over the playlist at every show and cover Stop. The timeline's Info menu shows it.
        if (!trap.Step([] {
                if (frmShowInfo.IsLoaded()) frmShowInfo.Unload();
            }))
            return;
        if (!PlaylistTitelStart) {
            trap.Step([&] {
                TitelKnoepfeFreigeben(true);
                PlaylistLeerlauf();
            });
            return;
        }
        if (!trap.Step([&] {
                frmSequenzer.Prev_Click();
                rt::DoEvents();
                frmSequenzer.cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0);
            }))
            return;
        if (checkKlickShowstart.Value() == rt::vbChecked) {
            int antwort = rt::vbOK;
            if (!trap.Step([&] { antwort = rt::MsgBox("Please klick OK to start next show, Cancel will stop playlist", rt::vbOKCancel); }))
                return;
            if (antwort == rt::vbCancel) {
                // The flag goes too: a later rewind by hand may arm the chaining again only
                // while a playlist plays, and it no longer does.
                PlaylistTitelStart = false;
                TitelKnoepfeFreigeben(true);
                cmdAnhalten_Click();
                return;
            }
        }
        if (!trap.Step([&] {
                frmSequenzer.PlayHQ_Click();
                PlaylistTitelStart = false;
            }))
            return;
        break;
    }
    trap.Step([&] { TitelKnoepfeFreigeben(true); });
}

void FrmPlayList::cmdPlay_Click() {
    if (cmdPlayBesetzt_) return;
    PlBesetzt besetzt(cmdPlayBesetzt_);
    if (!cmdPlay.Enabled()) return;
    rt::ErrorTrap trap("cmdPlay_Click", "frmPlayList");
    trap.Middle(" wurde ausgeloest in Sub cmdPlay_Click frmPlayList von ");
    if (!trap.Step([&] {
            frmSequenzer.mnuPlayListAbspielen.SetChecked(true);
            cmdPlay.SetVisible(false);
            cmdAnhalten.SetVisible(true);
        }))
        return;
    if (lstPlayList.ListIndex() < 0) {
        frmSequenzer.mnuPlayListAbspielen.SetChecked(false);
        return;
    }
    if (checkPlayOnlySelected.Value() == rt::vbChecked) {
        int gefunden = -1;
        for (int i = lstPlayList.ListIndex(); i < lstPlayList.ListCount(); ++i)
            if (lstPlayList.Selected(i)) {
                gefunden = i;
                break;
            }
        if (gefunden < 0) {
            PlaylistLeerlauf();
            return;
        }
        if (!trap.Step([&] { ZeileAuswaehlen(gefunden); })) return;
    }
    trap.Step([&] { Titel_Abspielen(static_cast<int16_t>(lstPlayList.ListIndex())); });
}

void FrmPlayList::cmdAnhalten_Click() {
    if (cmdAnhaltenBesetzt_) return;
    PlBesetzt besetzt(cmdAnhaltenBesetzt_);
    rt::ErrorTrap trap("cmdAnhalten_Click", "frmPlayList");
    trap.Middle(" wurde ausgeloest in Sub cmdAnhalten_Click frmPlayList von ");
    if (!trap.Step([&] { frmSequenzer.mnuPlayListAbspielen.SetChecked(false); })) return;
    if (!trap.Step([&] { frmSequenzer.Anhalten__Click(); })) return;
    if (!trap.Step([&] {
            cmdPlay.SetVisible(true);
            cmdAnhalten.SetVisible(false);
        }))
        return;
    trap.Step([&] {
        checkAutoNextShow.SetEnabled(true);
        checkKlickShowstart.SetEnabled(true);
        checkAutoLoop.SetEnabled(true);
    });
}

void FrmPlayList::cmdNext_Click() {
    if (cmdNextBesetzt_) return;
    PlBesetzt besetzt(cmdNextBesetzt_);
    if (!cmdNext.Enabled()) return;
    const int p = lstPlayList.ListIndex();
    if (p + 1 >= lstPlayList.ListCount()) return;
    ZeileAuswaehlen(p + 1);
    if (frmSequenzer.mnuPlayListAbspielen.Checked()) Titel_Abspielen(static_cast<int16_t>(lstPlayList.ListIndex()));
}

void FrmPlayList::cmdPrev_Click() {
    if (cmdPrevBesetzt_) return;
    PlBesetzt besetzt(cmdPrevBesetzt_);
    if (!cmdPrev.Enabled()) return;
    const int p = lstPlayList.ListIndex();
    if (p <= 0) return;
    ZeileAuswaehlen(p - 1);
    if (frmSequenzer.mnuPlayListAbspielen.Checked()) Titel_Abspielen(static_cast<int16_t>(lstPlayList.ListIndex()));
}

void FrmPlayList::lstPlayList_DblClick() {
    if (!cmdPlay.Enabled()) return;
    if (lstPlaylistUpdate) {
        DoppelklickWartet = true;
        return;
    }
    checkAutoNextShow.SetEnabled(false);
    checkKlickShowstart.SetEnabled(false);
    checkAutoLoop.SetEnabled(false);
    cmdPlay.SetVisible(false);
    cmdAnhalten.SetVisible(true);
    frmSequenzer.mnuPlayListAbspielen.SetChecked(true);
    Titel_Abspielen(static_cast<int16_t>(lstPlayList.ListIndex()));
}
