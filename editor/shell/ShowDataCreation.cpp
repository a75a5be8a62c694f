// Phase 8 of the start-up: every global array of the show data with its first bounds and
// the built-in values that follow directly. Later phases re-create some of them with other
// bounds (figures after the test-picture count, tracks and effect tables in the settings
// load, the device point buffers in the DMX phase).
#include "editor/canvas/CanvasView.h"
#include "editor/canvas/ColourTable.h"
#include "editor/canvas/PointSelection.h"
#include "editor/options/formOptionen.h"
#include "editor/text/frmZeichensatz.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/live/InputRouting.h"
#include "editor/live/LiveKeys.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "editor/live/LiveValues.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmMIDIZuordnung.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/canvas/PolygonPoints.h"
#include "editor/dmx/DmxFixtures.h"
#include "editor/media/MediaData.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/PlayLoopState.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/shows/Sequence.h"
#include "editor/text/RunningTextLines.h"

namespace {

// The creation steps, each one statement of the start-up's error trap.
void EffektTabellenErstellen() {
    // Tracks -1 … 48 here; the settings load re-creates them with the track bounds.
    for (auto* t : {&TrackEffects, &EffektStartWerte, &EffektFaktoren, &EffektMax, &EffektMin, &EffektFlipFlop})
        t->ReDim(-1, kLetzteSpur + 1, 0, EffektKanal::Obergrenze);
    // Same bounds as the six tables above, so one pair of track and channel indices is valid in
    // all seven.
    EffektFlags.ReDim(-1, kLetzteSpur + 1, 0, EffektKanal::Obergrenze);
}

// Leaves two blank figures, -1 and 0. FigurenNeuAnlegen builds the array again in a later phase,
// so anything put into a figure before then is lost.
void FigurenErstellen() {
    // The bound must be set before the ReDim and the loop, which both read it.
    FigurenUntergrenze = -1;
    Figures.ReDim(FigurenUntergrenze, 0);
    for (long f = FigurenUntergrenze; f <= 0; ++f) {
        Figures(f) = LeereFigur();
        // Must follow the assignment above, which replaces the whole figure and with it any
        // parameter set earlier.
        Figures(f).Params(303) = 2.0;
    }
}

// Slots takes its upper bound from KeyFigur, so an index up to that bound fits both arrays. The
// slots only get their size here; LiveKeySlotsStandard gives them their values in a later phase.
void KeySlotsErstellen() {
    KeyFigur.ReDim(0, kKeyFigurObergrenze);
    LiveKeys.Slots.ReDim(0, KeyFigur.UBound());
    // Thirteen banks of 250 entries, each marked at its offset 32: 32, 282, 532 and so on up to 12
    // * 250 + 32 = 3032. kKeyFigurObergrenze must therefore not fall below 3032.
    for (long bank = 0; bank <= 12; ++bank) KeyFigur(bank * 250 + 32) = -1;
}

} // namespace

// The timeline entries are sized before the window is loaded and its lines are selected. The
// defaults are written last, so they overrule whatever those steps leave in the same fields.
void FrmHaupt::MidiZuordnungDimensionieren() {
    MidiInZuordnung.Timeline.ReDim(0, 1);
    // Selecting the first lines loads the routing window when it is not loaded yet.
    rt::Load(frmMIDIZuordnung);
    if (frmMIDIZuordnung.lstEffekt.ListCount() > 0) frmMIDIZuordnung.lstEffekt.SetListIndex(0);
    if (frmMIDIZuordnung.lstZuordnungAuswahl.ListCount() > 0) frmMIDIZuordnung.lstZuordnungAuswahl.SetListIndex(0);
    MidiInZuordnung.Timeline(0).MessageNr = 144;
    MidiInZuordnung.Timeline(1).MessageNr = 128;
    for (long e = 0; e <= 1; ++e) MidiInZuordnung.Timeline(e).Spur[0] = -1;
    MidiInZuordnung.WieRecordspur = -1;
    MidiInZuordnung.TimelineKanal = 3;
    // Replaces the whole entry, so no field keeps an older value. The four numbers follow the
    // field order of MidiLiveZuordnung; reordering its fields would shift them without an error.
    for (MidiLiveZuordnung& l : MidiInZuordnung.Live) l = MidiLiveZuordnung{0, 1, 0, 0};
    MidiInZuordnung.LiveKanal = 1;
    MidiInZuordnung.ProgrammKanal = 2;
}

// Each step runs through StartSchritt, and a false result leaves the method at once; the arrays of
// the later steps then stay as they were, without the bounds given here.
void FrmHaupt::GlobaleDatenAnlegen() {
    if (!StartSchritt([] {
            AusgabeInaktiv.Clear();
            AusgabeGesendet.Clear();
        }))
        return;
    if (!StartSchritt([&] { MidiZuordnungDimensionieren(); })) return;
    if (!StartSchritt([] {
            WavePeaks.ReDim(0, 0);
            WaveVorschub = 3;
        }))
        return;
    if (!StartSchritt([] { TastenNamen.ReDim(0, 300); })) return;
    if (!StartSchritt([] { RecordSpuren.ReDim(0, kLetzteTimelineSpur); })) return;
    if (!StartSchritt(EffektTabellenErstellen)) return;
    // SpurFramePosition starts at -1, as the effect tables do; the other four arrays here have no
    // element for track -1.
    if (!StartSchritt([] {
            Tracks.ReDim(0, 48);
            TrackShowparts.ReDim(0, 48);
            SpurFramePosition.ReDim(-1, 48);
            SpurPerspektive.ReDim(0, 48);
            SpurStrahlSchalter.ReDim(0, 48);
        }))
        return;
    // PlaylistEntries gets one element, with index -1. Its upper bound is then -1, so a loop from
    // 0 to that bound does not run at all.
    if (!StartSchritt([] {
            PlaylistEntries.ReDim(-1, -1);
            PlaylistTauschEintrag.ReDim(0, 0);
            MarkierteEvents.ReDim(0, 0);
            Zeitraster.ReDim(0, 0);
            CountDownFiguren.ReDim(0, 47);
        }))
        return;
    // The outer array needs its element 0 before the Punkte of that element can be sized.
    if (!StartSchritt([] {
            FrameZwischenablage.ReDim(0, 0);
            FrameZwischenablage(0).Punkte.ReDim(0, 0);
            EintragsArt.ReDim(-1, 0);
        }))
        return;
    if (!StartSchritt(FigurenErstellen)) return;
    if (!StartSchritt(CreateDeviceTable)) return;
    if (!StartSchritt([] { Showparts.ReDim(-1, 0); })) return;
    if (!StartSchritt(LaufschriftZeilenAnlegen)) return;
    // The same nesting as in the frame clipboard: first the undo stack, then the points of its
    // entry 0. KurvenUndoIndex points at that one entry.
    if (!StartSchritt([] {
            KurvenPunkte.ReDim(0, 0);
            KurvenUndoStapel.ReDim(0, 0);
            KurvenUndoStapel(0).Punkte.ReDim(0, 0);
            KurvenUndoIndex = 0;
        }))
        return;
    // The list holds addresses, so the loop resizes the four event arrays themselves and not
    // copies. Each starts with a single element 0.
    if (!StartSchritt([] {
            for (auto* ereignisse : {&Sequence, &AufnahmeEvents, &EventZwischenablage, &GeloeschteEvents})
                ereignisse->ReDim(0, 0);
        }))
        return;
    if (!StartSchritt(KeySlotsErstellen)) return;
    if (!StartSchritt(DmxMakrosAnlegen)) return;
    if (!StartSchritt([] { DmxGeraete.ReDim(0, 0); })) return;
    if (!StartSchritt(DmxTabellenAnlegen)) return;
    // This list counts from 1; index 0 is outside its bounds.
    if (!StartSchritt([] { DateiListe.ReDim(1, 1); })) return;
    if (!StartSchritt([] {
            for (long n = 0; n <= kLetzterAusgabeWeg; ++n) MaximalCYMPower(n) = 765;
            Steigung.ReDim(0, kLetzterAusgabeWeg, 0, 2);
            Offset.ReDim(0, kLetzterAusgabeWeg, 0, 2);
            TTL_Gesetzt.ReDim(0, kLetzterAusgabeWeg, 0, 2);
        }))
        return;
    if (!StartSchritt(VieleckEckenAnlegen)) return;
    if (!StartSchritt([] { Farbtabelle.ReDim(-1, kFarbtabelleObergrenze, 0, 2); })) return;
    // The per-output copies span exactly the colour range of Farbtabelle (a fixed table).
    if (!StartSchritt([] { AusgabeFarbtabelle.Clear(); })) return;
    if (!StartSchritt([] {
            MarkiertePunkte.ReDim(0, 0);
            LaufschriftTextfenster(0) = "-8000";
            LaufschriftTextfenster(1) = "-3000";
            LaufschriftTextfenster(2) = "8000";
            LaufschriftTextfenster(3) = "3000";
            frmLive.MetronomCount = 4;
            AnimationSpeed = 1.0;
            // The three parts are joined as they stand, so they must bring their own separators,
            // and UserDataPfad must be set before this phase.
            DefaultLiveShowPfad = UserDataPfad + Modul_Global::kDefaultLiveShowOrdner + Modul_Global::kDefaultLiveShowDatei;
            PlaySchnellstart = true;
            Masterhelligkeit = 255;
            LiveLayoutLikeTastatur = true;
            PunkteZoomX = true;
            PunkteZoomY = true;
            FadeInMax = FadeOutMax = 127;
            FadeInMin = FadeOutMin = 0;
            PlaylistTitelStart = false;
            PlayListPfadPrefix.clear();
            SequenzDateiByte = 0;
            frmSequenzer.Verschiebeweite = 100;
            OptionenPasswort = kKeinOptionenPasswort;
            // SkinnAktualisieren takes its colours from here, so this has to come before the
            // window is first painted with a skin.
            SkinnFarben = StandardSkinn();
        }))
        return;
    // Records the buttons' own colours, so it must run before SkinnAktualisieren first paints
    // them; afterwards it would record skin colours as design colours. The index is the button's
    // position in FarbKnoepfe, which SkinnAktualisieren relies on. As the last step, its result
    // needs no check.
    StartSchritt([&] {
        const auto knoepfe = FarbKnoepfe();
        for (std::size_t i = 0; i < knoepfe.size(); ++i) ButtonFarben(static_cast<long>(i)) = knoepfe[i]->BackColor();
    });
}
