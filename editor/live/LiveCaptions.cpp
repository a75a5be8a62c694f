// The live window's captions in the current language and its colours from the current skin.
#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/frmLive.h"
#include "editor/options/OptionsLock.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/KeyNames.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"

#include <string>
#include <utility>
#include <vector>

namespace {

std::string LiveBeschriftungsText(int nummer) { return MessageTable(Sprache, nummer); }

// One statement of the captioning: an error skips it and the next one runs.
template <class F>
void LiveBeschriftungsSchritt(F&& anweisung) {
    rt::ResumeNext(std::forward<F>(anweisung));
}

} // namespace

void FrmLive::Beschrifte() {
    const auto T = LiveBeschriftungsText;
    const auto S = [](auto&& anweisung) { LiveBeschriftungsSchritt(anweisung); };

    S([&] { SetCaption(T(935)); });
    S([&] { mnuDatei.SetCaption(T(936)); });
    S([&] { mnuNeueLiveShow.SetCaption(T(937)); });
    S([&] { mnuLiveShowLasen.SetCaption(T(938)); });
    S([&] { cmdLiveShowOeffnen.SetCaption(T(938)); });
    S([&] { mnuLiveShowspeichern.SetCaption(T(939)); });
    S([&] { cmdLiveShowSpeichern.SetCaption(T(939)); });
    S([&] { mnuDefineDefaultLiveShow.SetCaption(T(1867)); });
    S([&] { mnuLoadDefaultLiveShow.SetCaption(T(1868)); });
    S([&] { mnuKontroler.SetCaption(T(940)); });
    S([&] { mnuDMX.SetCaption(T(941)); });
    S([&] { mnuDMXZuordnung.SetCaption(T(942)); });
    S([&] { mnuMidi.SetCaption(T(943)); });
    S([&] { mnuMidiZuordnung.SetCaption(T(1034)); });
    S([&] { frmLiveShow.SetCaption(T(944)); });
    S([&] { frmTastenOptionen.SetCaption(T(945) + " \"" + TastenNamen(AktuelleTaste) + "\""); });
    S([&] { checkTasteLoesen.SetCaption(T(946)); });
    S([&] { checkSchalteUnbenutzeSpurenAb.SetCaption(T(947)); });
    S([&] { Frame1.SetCaption(T(948)); });
    S([&] { Label1(0).SetCaption(T(949)); });
    S([&] { Label1(1).SetCaption(T(950)); });
    S([&] { cmdMapAlleTasten2DMX.SetCaption(T(951)); });
    S([&] { cmdUebernehmen.SetCaption(T(952)); });
    S([&] { cmdUebernehmenMidi.SetCaption(T(952)); });
    S([&] { checkFensterImVordergrund.SetCaption(T(954)); });
    S([&] { Command1.SetCaption(T(1032)); });
    S([&] { Frame2.SetCaption(T(1033)); });
    S([&] { mnuZuordnung.SetCaption(T(1078)); });
    S([&] { mnuZuordnungLoeschen.SetCaption(T(1079)); });
    S([&] { mnuChangeKeyCodeZuordnung.SetCaption(T(1080)); });
    S([&] { mnuResetKeyCode2TastenCode.SetCaption(T(1200)); });
    S([&] { cmdAutomatikFenster.SetCaption(T(40)); });

    // The track list, 16 sides of three tracks. Its ticks are the current key's tracks and
    // each tick writes the whole list into the key: they are put back after the refill, or
    // the next tick would take every other track from the key.
    std::vector<bool> haken;
    S([&] {
        for (int i = 0; i < lstAusgabeAuf.ListCount(); ++i) haken.push_back(lstAusgabeAuf.Selected(i));
    });
    S([&] {
        if (lstAusgabeAuf.ListCount() > 0) lstAusgabeAuf.Clear();
    });
    for (int i = 1; i <= 16; ++i)
        for (int j = 0; j <= 2; ++j)
            S([&] {
                lstAusgabeAuf.AddItem(T(953) + ": " + std::to_string(3 * (i - 1) + j) + " " + T(1150) +
                                      static_cast<char>('A' + i - 1));
            });
    const bool warLaufend = OptionenRefreshLaeuft;
    OptionenRefreshLaeuft = true;
    for (int i = 0; i < static_cast<int>(haken.size()); ++i)
        S([&] {
            if (i < lstAusgabeAuf.ListCount()) lstAusgabeAuf.SetSelected(i, haken[static_cast<std::size_t>(i)]);
        });
    OptionenRefreshLaeuft = warLaufend;

    // The effect lists: lane positions 2 … 18 as the lane-name table stands, then 880.
    for (int n = 0; n <= 5; ++n) {
        S([&] { lstEffekt(n).Clear(); });
        for (long p = 2; p <= 18; ++p) S([&] { lstEffekt(n).AddItem(SpurNamen(p)); });
        S([&] { lstEffekt(n).AddItem(T(880)); });
    }
    // Each list shows the current key's choice; its change event writes the same value back.
    for (int n = 0; n <= 5; ++n)
        S([&] {
            lstEffekt(n).SetListIndex(
                LiveKeys.Slots(static_cast<long>(LiveBank) * 250 + AktuelleTaste)[static_cast<std::size_t>(50 + n)]);
        });

    // The lane names in the current language (the lists above took them as they stood).
    for (long p = 1; p <= 15; ++p) S([&] { SpurNamen(p) = T(static_cast<int>(166 + p)); });
    S([&] { SpurNamen(16) = T(169) + " 2 X"; });
    S([&] { SpurNamen(17) = T(169) + " 2 Y"; });
    S([&] { SpurNamen(18) = T(169) + " 2 Z"; });
    S([&] { SpurNamen(19) = T(182); });
}

void FrmLive::SkinnAktualisieren() {
    const SkinnFarbenSatz& s = SkinnFarben;
    const int32_t fensterHinten = s.SkinnFensterHintergrund, fensterSchrift = s.SkinnFensterSchrift;

    SetBackColor(fensterHinten);
    SetForeColor(fensterSchrift);
    for (rt::Frame* f :
         {&frmOptionen, &frmFTasten, &frmTastatur, &frmLiveShow, &frmTastenOptionen, &Frame1, &Frame2, &Frame3})
        SkinnPaarSetzen(*f, fensterHinten, fensterSchrift);
    for (rt::Label* l : {&Label1(0), &Label1(1), &lblDMXStartValue, &lblDMXEndValue, &lblMidiValue, &lblShowname,
                         &Label2, &Label3, &lblHSV})
        SkinnPaarSetzen(*l, fensterHinten, fensterSchrift);

    for (int k = 112; k <= 123; ++k) SkinnPaarSetzen(checkStrAltContr(k), s.SkinnCheckHintergrund, s.SkinnCheckSchrift);
    for (rt::CheckBox* c : {&checkFensterImVordergrund, &checkTasteLoesen, &checkSchalteUnbenutzeSpurenAb})
        SkinnPaarSetzen(*c, s.SkinnCheckHintergrund, s.SkinnCheckSchrift);

    // Each key is redrawn as soon as it has its colours: an empty key shows them.
    for (int k : LiveTastenCodes()) {
        SkinnPaarSetzen(PicTaste(k), s.SkinnLstHintergrund, s.SkinnLstSchrift);
        Refresh_picTaste(k);
    }
    for (int n = 0; n <= 5; ++n) SkinnPaarSetzen(lstEffekt(n), s.SkinnLstHintergrund, s.SkinnLstSchrift);

    for (int i = 0; i <= 9; ++i) SkinnPaarSetzen(optBPMTeiler(i), s.SkinnOptHintergrund, s.SkinnOptSchrift);
    SkinnPaarSetzen(txtBPMRate, s.SkinnTextHintergrund, s.SkinnTextSchrift);
    for (rt::CheckBox* c : {&cmdPlay, &cmdStop, &cmdAutomatikFenster})
        SkinnPaarSetzen(*c, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);

    // Coloured buttons: the track list white with black text, the mapping, load and save
    // buttons in their design colours with black text.
    const bool bunt = s.SkinnCmdBuntAn != 0;
    const int32_t schwarz = gfx::RGB(0, 0, 0);
    if (bunt)
        SkinnPaarSetzen(lstAusgabeAuf, gfx::RGB(255, 255, 255), schwarz);
    else
        SkinnPaarSetzen(lstAusgabeAuf, s.SkinnLstHintergrund, s.SkinnLstSchrift);
    const struct {
        rt::Styled* knopf;
        int farbe;
    } knoepfe[] = {{&cmdLiveShowSpeichern, 16}, {&cmdLiveShowOeffnen, 17}, {&cmdMapAlleTasten2DMX, 12},
                   {&cmdUebernehmen, 13},       {&Command1, 14},           {&cmdUebernehmenMidi, 15}};
    for (const auto& k : knoepfe) {
        if (bunt)
            SkinnPaarSetzen(*k.knopf, ButtonFarben[k.farbe], schwarz);
        else
            SkinnPaarSetzen(*k.knopf, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);
    }
}
