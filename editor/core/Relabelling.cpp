// Relabelling every window after a change of language.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/frmEffekts.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/generators/frmLineStrech.h"
#include "editor/generators/frmPfad.h"
#include "editor/generators/frmSinus.h"
#include "editor/import/frmBezierSettings.h"
#include "editor/import/frmBitmapTrace.h"
#include "editor/import/frmFarbenDurchschieben.h"
#include "editor/import/frmFreihand_Settings.h"
#include "editor/import/frmKompatibilitaet.h"
#include "editor/import/frmStatusChange.h"
#include "editor/import/frmUmfaerben.h"
#include "editor/library/frmIcons.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/frmDMXZuordnung.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmMIDIZuordnung.h"
#include "editor/media/frmAutomatik.h"
#include "editor/media/frmBeatCounter.h"
#include "editor/media/frmCountDownFiguren.h"
#include "editor/options/formOptionen.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmKurve.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/frmShowInfo.h"
#include "editor/shows/frmShowpartIcon.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"

namespace Modul_Global {
namespace {

// Looks the text up in the current Sprache at the moment of the call, so the same step gives the
// new captions after a change of language.
std::string T(int nummer) { return MessageTable(Sprache, nummer); }

// One relabelling step: the window to load, or to recognise once it has loaded, and the function
// that sets its captions. A plain function pointer takes only lambdas without captures, so the
// steps name the global windows directly.
struct Schritt {
    rt::Form* fenster;
    void (*beschriften)();
};

// In the order the windows are relabelled; a window may appear more than once.
const Schritt kSchritte[] = {
    {&frmLive, [] { frmLive.Beschrifte(); }},
    {&frmCountDownFiguren, [] { frmCountDownFiguren.Beschriftung(); }},
    {&frmKompatibilitaet, [] { frmKompatibilitaet.Beschrifte(); }},
    {&frmPlayList, [] { frmPlayList.Beschrifte(); }},
    {&frmFarbenDurchschieben, [] { frmFarbenDurchschieben.BeschrifteFenster(); }},
    {&frmSMS, [] { frmSMS.Beschrifte_Buttons(); }},
    {&frmTestbild,
     [] {
         frmTestbild.mnuFigurZuordnen.SetCaption(T(641));
         frmTestbild.mnuMenue.SetCaption(T(891));
     }},
    {&frmIcons, [] { frmIcons.Beschrifte(); }},
    {&frmMIDIZuordnung, [] { frmMIDIZuordnung.Beschrifte(); }},
    {&frmFarbkorektur, [] { frmFarbkorektur.Beschrifte(); }},
    {&frmDMXZuordnung, [] { frmDMXZuordnung.Beschriften(); }},
    {&frmBezierSettings, [] { frmBezierSettings.BeschrifteButtons(); }},
    {&frmHaupt, [] { frmHaupt.BeschrifteButtons(); }},
    {&frmDMX, [] { frmDMX.BeschrifteDMX(); }},
    {&frmBitmapTrace, [] { frmBitmapTrace.Beschriften(); }},
    {&frmSequenzer, [] { frmSequenzer.BeschrifteSequenzerButtons(); }},
    {&formOptionen, [] { formOptionen.BeschrifteOptionenButtons(); }},
    {&frmSinus, [] { frmSinus.BeschrifteSinusButtons(); }},
    {&frmEffekts, [] { frmEffekts.Beschrifte_EffektsFenster(); }},
    {&frmZeichensatz, [] { frmZeichensatz.Zeichensatz_Beschriften(); }},
    {&frmKompatibilitaet, [] { frmKompatibilitaet.frmKompatibilitaet_BeschrifteButtons(); }},
    {&frmAutomatik, [] { frmAutomatik.BeschrifteButtons(); }},
    {&frmPfad, [] { frmPfad.BeschrifteButtons(); }},
    {&frmLineStrech, [] { frmLineStrech.BeschrifteButtons(); }},
    {&frmUmfaerben, [] { frmUmfaerben.BeschrifteButtons(); }},
    {&frmShowInfo, [] { frmShowInfo.Beschrifte(); }},
    {&frmFreihand_Settings,
     [] {
         frmFreihand_Settings.Label1.SetCaption(T(620));
         frmFreihand_Settings.Frame1.SetCaption(T(621));
         // Takes messages 622, 623 and 624 for the options 0, 1 and 2; 625 already belongs to the
         // next window's frame, so the loop cannot simply be extended for another option.
         for (int i = 0; i <= 2; ++i) frmFreihand_Settings.OptPunktTyp(i).SetCaption(T(622 + i));
         frmFreihand_Settings.SetCaption(T(888));
     }},
    {&frmStatusChange,
     [] {
         frmStatusChange.Frame1.SetCaption(T(625));
         // Options 0 to 7 take messages 626 to 633, so these texts must stay in the order of the
         // options; 634 is the simulation window's label.
         for (int i = 0; i <= 7; ++i) frmStatusChange.OptPunktTyp(i).SetCaption(T(626 + i));
         frmStatusChange.SetCaption(T(896));
         frmStatusChange.Label1.SetCaption(T(1223));
     }},
    {&frmKurve, [] { frmKurve.Beschrifte(); }},
    {&frmBeatCounter,
     [] {
         frmBeatCounter.cmdPlaySong.SetCaption(T(730));
         frmBeatCounter.cmdStopSong.SetCaption(T(731));
         frmBeatCounter.Label1.SetCaption(T(732));
         frmBeatCounter.SetCaption(T(851));
     }},
    {&frmSimulationsfenster, [] { frmSimulationsfenster.Label1.SetCaption(T(634)); }},
    {&frmShowpartIcon,
     [] {
         // The message numbers do not follow the order of the lines: 900 and 902 are the buttons,
         // 901 is the window's title.
         frmShowpartIcon.cmdOkay.SetCaption(T(900));
         frmShowpartIcon.cmdBildLaden.SetCaption(T(902));
         frmShowpartIcon.SetCaption(T(901));
     }},
    {&frmSimulationsfenster, [] { frmSimulationsfenster.BeschrifteButtons(); }},
};

// True for the whole of a relabelling pass. It turns a nested BeschrifteAlles into a no-op and
// keeps NachDemLaden quiet while the pass itself loads windows, which would otherwise be labelled
// twice.
bool BeschriftungLaeuft = false;

// A window closed by the user is unloaded; its next load gives it its design captions again,
// so it gets its captions in the current language as the relabelling gave them.
void NachDemLaden(rt::Form& fenster) {
    // During a pass the window gets its captions from BeschrifteAlles right after its Load, so
    // nothing is left to do here. A load while FensterpositionAktiv is set is passed over as well.
    if (BeschriftungLaeuft || FensterpositionAktiv) return;
    // There is no break after a match: frmKompatibilitaet and frmSimulationsfenster have two steps
    // each, and both have to run. A window without a step is left as it was loaded.
    for (const Schritt& s : kSchritte)
        if (s.fenster == &fenster) rt::ResumeNext([&] { s.beschriften(); });
}

} // namespace

void BeschrifteAlles() {
    if (BeschriftungLaeuft) return;
    BeschriftungLaeuft = true;
    // Cleared also when something beyond a step's error (the end of the program) leaves.
    struct Ende {
        ~Ende() { BeschriftungLaeuft = false; }
    } ende;
    // Each step has its own error guard: a window whose Load fails skips its captions, and the
    // pass goes on with the next step.
    for (const Schritt& s : kSchritte) {
        // A window not loaded yet is loaded, not shown, so that its captions can be set.
        rt::ResumeNext([&] {
            s.fenster->Load();
            s.beschriften();
        });
    }
    // Installed after the loop of the first pass; from then on a window that is loaded again gets
    // its captions through NachDemLaden. Later passes set the same hook again, which changes
    // nothing.
    rt::SetFormLoadedHook(NachDemLaden);
    rt::ResumeNext([] { rt::DoEvents(); });
}

} // namespace Modul_Global
