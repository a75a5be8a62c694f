// The timeline window's transport timers (position display, black screen, playlist chaining)
// and its playlist menu.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/effects/frmBlack.h"
#include "editor/live/frmLive.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <string>

namespace {

// Whole seconds (halves to even) as "m" "min. " "s" "sec.".
std::string TransportMinSek(double ms) {
    // Rounding comes before the split, so seconds stay within 0 to 59 for a positive time: 89500
    // ms gives 89.5, rounds to 90 and reads "1min. 30sec.", and 90500 ms also rounds to 90.
    const long t = vb::CLng(ms / 1000);
    return std::to_string(t / 60) + "min. " + std::to_string(t % 60) + "sec.";
}

} // namespace

// For callers without a position at hand, such as the start and the stop. The player is asked only
// while the timeline plays; otherwise the 0 goes unused, because the overload then writes the bare
// title. The stop therefore has to clear TimelineSpielt before it calls this.
void LasershowStartModul::LiveFensterZeitleisteZeigen() {
    if (!frmLive.IsLoaded()) return;
    LiveFensterZeitleisteZeigen(TimelineSpielt ? ShowMedienPlayer.DS_GetPosition() * 1000 : 0);
}

// The timer passes the position it has already read, so window title and timeline caption show the
// same second within one tick.
void LasershowStartModul::LiveFensterZeitleisteZeigen(double PositionMs) {
    if (!frmLive.IsLoaded()) return;
    std::string titel = MessageTable(Sprache, 935);
    if (TimelineSpielt)
        titel += " - " + MessageTable(Sprache, 1400) + ": " + TransportMinSek(PositionMs) + " / " +
                 TransportMinSek(ShowMedienPlayer.DS_GetDuration() * 1000);
    // The text changes at most once per displayed second, so ticks within the same second leave
    // the title bar alone.
    if (frmLive.Caption() != titel) frmLive.SetCaption(titel);
}

// One tick reads the player's position once into p, in milliseconds, and the later steps draw and
// print from that value. The reading step must stay first, and a step whose trap returns false
// ends the tick for the steps after it.
void FrmSequenzer::tmrZeitAktualisieren_Timer() {
    rt::ErrorTrap trap("tmrZeitAktualisieren_Timer", "frmSequenzer");
    trap.QuietOn({vb::ErrObjectNotSet})
        .Short(" in sub tmrZeitaktualisieren_Timer in  formSequenzer")
        .Before([] { frmStartFenster.HideForMessage(); })
        .OnAnswer([this](int a) { Antwort = a; });
    double p = 0;
    const auto schritte = {
        +[](double& p) { p = ShowMedienPlayer.DS_GetPosition() * 1000; },
        +[](double&) { frmSequenzer.picTime.Cls(); },
        +[](double& p) {
            // Show mode's turbo spares the drawing; the caption keeps the clock, the same
            // second as the live window's (a frozen "Position" would say the show stands).
            FrmSequenzer& f = frmSequenzer;
            if (!TurboModus) f.picTime.Line(p, WaveMin, p, WaveMax, 16711680);
            f.SetCaption(MessageTable(Sprache, 306) + MessageTable(Sprache, 903) + " = " +
                         std::to_string(Sequence.IsDimensioned() ? Sequence.UBound() : -1) +
                         "            Position = " + TransportMinSek(p) + "           Still To Play = " +
                         TransportMinSek(ShowLaenge - p));
        },
        +[](double& p) {
            // While recording, the lane picture keeps the strokes of the recorded presses.
            if (TimelineAufnahmeAktiv) return;
            FrmSequenzer& f = frmSequenzer;
            f.picSpur.Cls();
            // With no vertical limits set, both ends fall back to 0 and the position line has no
            // height.
            f.picSpur.Line(p, f.ScaleYmin.value_or(0), p, f.ScaleYmax.value_or(0), 16711680);
        },
        +[](double& p) { LasershowStartModul::LiveFensterZeitleisteZeigen(p); },
        +[](double& p) {
            // The return leaves only this step. The stop empties both labels again, so they hold
            // text only from ticks of a running show.
            if (!frmBlack.Visible() || !frmBlack.frameCountDown.Visible()) return;
            frmBlack.lblPosition.SetCaption("Position: " + TransportMinSek(p));
            frmBlack.lblRest.SetCaption("Still To Play: " + TransportMinSek(ShowLaenge - p));
        },
    };
    for (auto schritt : schritte)
        if (!trap.Step([&] { schritt(p); })) return;
}

void FrmSequenzer::tmrBlack_Timer() {
    // One shot per arming: PlayHQ enables the timer halfway through its start delay, and it is off
    // again before DoEvents can let another tick in.
    tmrBlack.SetEnabled(false);
    Modul_Global::MonitorDunkelSchalten(true);
    rt::DoEvents();
}

void FrmSequenzer::tmrPlaylist_Timer() {
    // Switched off before the call, because Prev_Click can arm this timer again; doing it
    // afterwards would cancel an arming made while the next title is being chosen.
    tmrPlaylist.SetEnabled(false);
    Playlist_naechsterTitel();
    rt::DoEvents();
}

// ---- the playlist menu -----------------------------------------------------------------------

namespace {

// The playlist window shows Play (nothing plays) or Stop, and the menu's tick agrees.
void PlaylistSpieltAnzeigen(bool spielt) {
    frmPlayList.cmdPlay.SetVisible(!spielt);
    frmPlayList.cmdAnhalten.SetVisible(spielt);
    // The tick is more than display: Playlist_naechsterTitel reads it to decide whether to go on,
    // so passing false here also ends the chaining.
    frmSequenzer.mnuPlayListAbspielen.SetChecked(spielt);
}

// The first entry from `ab` on with a selection mark; -1 when none.
int PlaylistMarkeAb(int ab) {
    const rt::ListBox& l = frmPlayList.lstPlayList;
    // A list without a current entry passes -1, which is raised to 0 and searches from the top.
    for (int i = std::max(ab, 0); i < l.ListCount(); ++i)
        if (l.Selected(i)) return i;
    return -1;
}

void PlaylistTitelSpielen(int i) {
    // The list's current entry is the playlist's only record of where it stands;
    // Playlist_naechsterTitel counts on from it, so it must be set for each title.
    frmPlayList.lstPlayList.SetListIndex(i);
    frmPlayList.Titel_Abspielen(static_cast<int16_t>(i));
}

} // namespace

void FrmSequenzer::mnuPlayListOeffnen_Click() { frmPlayList.Show(rt::vbModeless); }

void FrmSequenzer::mnuPlayListLaden_Click() {
    frmPlayList.cmdLaden_Click();
    rt::DoEvents();
    frmPlayList.Show(rt::vbModeless);
}

void FrmSequenzer::mnuPlayListSpeichern_Click() { frmPlayList.cmdSpeichern_Click(); }

void FrmSequenzer::mnuPlayListAbspielen_Click() {
    // The tick flips first, so the code below reads the wanted state: ticked means start, unticked
    // means stop.
    mnuPlayListAbspielen.SetChecked(!mnuPlayListAbspielen.Checked());
    if (!mnuPlayListAbspielen.Checked()) {
        frmPlayList.cmdPlay.SetVisible(true);
        frmPlayList.cmdAnhalten.SetVisible(false);
        frmPlayList.cmdAnhalten_Click();
        return;
    }
    PlaylistSpieltAnzeigen(true);
    if (frmPlayList.lstPlayList.ListIndex() < 0) {
        PlaylistSpieltAnzeigen(false);
        return;
    }
    if (frmPlayList.checkPlayOnlySelected.Value() == rt::vbChecked) {
        // The search includes the current entry and does not wrap: with entry 2 current and marks
        // on 1 and 4, title 4 plays; with a mark on 1 alone, nothing starts and the buttons go
        // back to Play.
        const int i = PlaylistMarkeAb(frmPlayList.lstPlayList.ListIndex());
        if (i < 0) {
            PlaylistSpieltAnzeigen(false);
            return;
        }
        frmPlayList.lstPlayList.SetListIndex(i);
    }
    frmPlayList.Titel_Abspielen(static_cast<int16_t>(frmPlayList.lstPlayList.ListIndex()));
}

void FrmSequenzer::Playlist_naechsterTitel() {
    if (!frmPlayList.checkAutoLoop.Enabled()) frmPlayList.cmdAnhalten_Click();
    if (frmPlayList.checkAutoNextShow.Value() != rt::vbChecked) {
        PlaylistSpieltAnzeigen(false);
        return;
    }
    if (!mnuPlayListAbspielen.Checked()) return;
    rt::DoEvents();
    // Read after DoEvents, so a selection or list change still waiting in the queue counts.
    const int p = frmPlayList.lstPlayList.ListIndex();
    const int n = frmPlayList.lstPlayList.ListCount();
    const bool nurMarkierte = frmPlayList.checkPlayOnlySelected.Value() == rt::vbChecked;
    const bool schleife = frmPlayList.checkAutoLoop.Value() == rt::vbChecked;
    // With 5 entries and p = 4 this is skipped and only the loop below can go on; with no current
    // entry p is -1 and entry 0 comes next.
    if (p + 1 < n) {
        frmPlayList.lstPlayList.SetListIndex(p + 1);
        const int i = nurMarkierte ? PlaylistMarkeAb(p + 1) : p + 1;
        if (i >= 0) {
            PlaylistTitelSpielen(i);
            return;
        }
    }
    // The count check keeps an empty list from reaching the jump to entry 0.
    if (!schleife || n <= 0) {
        PlaylistSpieltAnzeigen(false);
        return;
    }
    frmPlayList.lstPlayList.SetListIndex(0);
    // The second search covers the whole list, including the title just played: with 5 entries, p
    // = 3 and a mark on 1 alone, the search from 4 finds nothing and this one returns 1. A single
    // marked title thus repeats.
    const int i = nurMarkierte ? PlaylistMarkeAb(0) : 0;
    if (i < 0) {
        PlaylistSpieltAnzeigen(false);
        return;
    }
    PlaylistTitelSpielen(i);
}
