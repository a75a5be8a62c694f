// The start-up's creation of the global show data and its defaults: bounds and first values
// every window relies on, the key-name table with its settings section, and the MIDI reset.
#include "editor/canvas/CanvasView.h"
#include "editor/canvas/ColourTable.h"
#include "editor/canvas/PolygonPoints.h"
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxFixtures.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/effects/SimulationView.h"
#include "editor/import/Bezier.h"
#include "editor/library/FigureParameters.h"
#include "editor/library/IldaGlobals.h"
#include "editor/live/InputRouting.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmMIDIZuordnung.h"
#include "editor/media/MediaData.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/PlayLoopState.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/KeyNames.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowParts.h"
#include "editor/text/RunningTextLines.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/App.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/FileSystem.h"
#include "platform/win/ProfileFile.h"

#include <filesystem>
#include <string>

using vb::literals::operator""_cp;

namespace {

// Checks what the start-up steps of frmHaupt leave in the global show data. The globals outlive a
// single test, so SetUp fills many of them with wrong bounds and values first; a step that merely
// left them alone would then fail. The tests call GlobaleDatenAnlegen to create the arrays and,
// where they are about defaults, StartwerteSetzen, StartwerteNachProtokoll or StandardwerteSetzen
// after it, often spoiling values in between. The MIDI reset is called on its own, and a second
// fixture further down covers the key-name table and its way through the settings file.
class ShowDataStart : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ResetInputRouting();
        // Leftovers of an earlier run that the phase must replace.
        Tracks.ReDim(-1, 47);
        // The array has bounds -1 to 47 here and must come back as 0 to 48, so both the bounds and
        // this content have to be replaced.
        Tracks(3).Figur = 7;
        KeyFigur.ReDim(0, 10);
        OptionenPasswort = "x";
        DmxMakros.ReDim(0, 9);
        Sequence.ReDim(0, 5);
        AufnahmeEvents.ReDim(0, 2);
        PlaylistEntries.ReDim(-1, 3);
        DmxGeraete.ReDim(0, 4);
        KurvenUndoStapel.ReDim(0, 6);
        CountDownFiguren.ReDim(0, 3);
        // One flag in each of the two arrays; the test then looks at all 16 outputs, so resetting
        // just the first few would show.
        AusgabeGesendet(3) = true;
        AusgabeInaktiv(9) = true;
        WaveVorschub = 9;
        FadeInMax = 5;
        PlaylistTitelStart = true;
    }
};

TEST_F(ShowDataStart, PhaseEightCreatesTheShowDataWithItsFirstValues) {
    frmHaupt.GlobaleDatenAnlegen();

    ASSERT_EQ(Figures.LBound(), -1);
    ASSERT_EQ(Figures.UBound(), 0);
    // A new figure is not empty: it has frame 0 with point 0, both at their defaults, so code may
    // touch these elements without asking for the bounds.
    for (long f = -1; f <= 0; ++f) {
        ASSERT_EQ(Figures(f).Frames.UBound(), 0);
        EXPECT_EQ(Figures(f).Frames(0).Punkte.UBound(), 0);
        EXPECT_EQ(Figures(f).Frames(0).Punkte(0), LaserPoint{});
        ASSERT_EQ(Figures(f).Params.UBound(), 400);
        // Parameter 303 starts at 2, while its neighbour 302 stays 0, which would show a write
        // that is off by one.
        EXPECT_EQ(Figures(f).Params(303), 2.0);
        EXPECT_EQ(Figures(f).Params(302), 0.0);
    }

    ASSERT_EQ(Devices.LBound(), 0);
    ASSERT_EQ(Devices.UBound(), 1);
    EXPECT_EQ(Devices(0).InternerName, "No Device");
    EXPECT_EQ(Devices(1).InternerName, "Virtual Device");
    // Neither entry stands for an opened device, so both carry the handle -1.
    for (long d = 0; d <= 1; ++d) EXPECT_EQ(Devices(d).Handle, -1);
    EXPECT_TRUE(Devices(0).DmxIn && Devices(0).DmxOut);
    EXPECT_FALSE(Devices(1).DmxIn || Devices(1).DmxOut);

    ASSERT_EQ(KeyFigur.LBound(), 0);
    ASSERT_EQ(KeyFigur.UBound(), 3250);
    for (long k = 0; k <= 3250; ++k) {
        // The keys come in blocks of 250, and offset 32 in each starts at -1: 32, 282, 532 and so
        // on to 3032, 13 entries. The next would be 3282, beyond the array.
        const bool space = k % 250 == 32 && k <= 3032;
        ASSERT_EQ(KeyFigur(k), space ? -1 : 0) << k;
    }
    EXPECT_EQ(LiveKeys.Slots.LBound(), 0);
    // LiveKeys has a slot for each index of KeyFigur, so the two must be resized together.
    EXPECT_EQ(LiveKeys.Slots.UBound(), KeyFigur.UBound());

    ASSERT_EQ(DmxMakros.LBound(), 0);
    ASSERT_EQ(DmxMakros.UBound(), 3);
    // One more than the last macro index, 3.
    EXPECT_EQ(DmxMakroNr, 4);
    for (long m = 0; m <= 3; ++m) {
        ASSERT_EQ(DmxMakros(m).Schritte.UBound(), 0);
        const DmxSchritt& s = DmxMakros(m).Schritte(0);
        // Channels count from 1 to 512. -1 in value and set mark together with 255 in the flag is
        // the state of an untouched step, whereas 0 would be an ordinary value.
        for (long c = 1; c <= 512; ++c) {
            ASSERT_EQ(s.Wert(c), -1);
            ASSERT_EQ(s.Gesetzt(c), -1);
            ASSERT_EQ(s.Flag(c), 255);
        }
        EXPECT_EQ(DmxMakros(m).Einstellungen(3), 1);
        EXPECT_EQ(DmxMakros(m).Einstellungen(4), 0);
    }

    // Ends at 3000, unlike KeyFigur with its 3250, so an index valid for one need not be valid for
    // the other.
    EXPECT_EQ(KeyMakro.UBound(), 3000);
    EXPECT_EQ(DmxUeberblendDelta.LBound(1), 1);
    EXPECT_EQ(DmxUeberblendDelta.UBound(1), 512);
    EXPECT_EQ(DmxUeberblendDelta.LBound(2), 1);
    EXPECT_EQ(DmxUeberblendDelta.UBound(2), 512);
    EXPECT_EQ(DmxIn.LBound(), -600);
    EXPECT_EQ(DmxIn.UBound(), 600);
    EXPECT_EQ(DmxIstWerte.UBound(), 512);
    EXPECT_EQ(Showparts.LBound(), -1);
    EXPECT_EQ(Showparts.UBound(), 0);

    ASSERT_EQ(Tracks.LBound(), 0);
    ASSERT_EQ(Tracks.UBound(), 48);
    // Tracks start with figure 0, not with -1, and the 7 left in track 3 is gone.
    for (long t = 0; t <= 48; ++t) EXPECT_EQ(Tracks(t).Figur, 0);
    EXPECT_EQ(TrackShowparts.UBound(), 48);
    EXPECT_EQ(TrackEffects.LBound(1), -1);

    EXPECT_EQ(Farbtabelle.LBound(1), -1);
    EXPECT_EQ(Farbtabelle.UBound(1), 4368);
    // The output colour table has its bounds as constants, while Farbtabelle is dimensioned at run
    // time. Whoever changes one must change the other, or a colour index valid in one runs out of
    // the other.
    EXPECT_EQ(AusgabeFarbtabelleTabelle::kFarbUntergrenze, Farbtabelle.LBound(1));
    EXPECT_EQ(AusgabeFarbtabelleTabelle::kFarbObergrenze, Farbtabelle.UBound(1));
    EXPECT_EQ(AusgabeFarbtabelle(15, 4368, 2), 0.0);

    EXPECT_EQ(TastenNamen.UBound(), 300);
    EXPECT_EQ(OptionenPasswort, "GrindPebbleQuartzMoxie");
    // Colours are packed with red in the low byte, then green, then blue: 80 + 20480 + 5242880 =
    // 5263440, a grey.
    EXPECT_EQ(SkinnFarben.SkinnFensterHintergrund, 80 + 256 * 80 + 65536 * 80);
    EXPECT_EQ(SkinnFarben.SkinnCmdSchliessenSchrift, 9 + 256 * 3 + 65536 * 165);
    EXPECT_EQ(AnimationSpeed, 1.0);
    // The text window's limits are kept as text, so they are compared with strings, not numbers.
    EXPECT_EQ(LaufschriftTextfenster(0), "-8000");
    EXPECT_EQ(LaufschriftTextfenster(3), "3000");
    EXPECT_EQ(DefaultLiveShowPfad, UserDataPfad + "DefaultLiveShow/Default_Live_Show.live");
}

TEST_F(ShowDataStart, PhaseEightCreatesTheArraysOfTimelineMediaPlaylistDmxAndTools) {
    frmHaupt.GlobaleDatenAnlegen();

    for (long o = 0; o <= 15; ++o) {
        EXPECT_FALSE(AusgabeGesendet(o)) << o;
        EXPECT_FALSE(AusgabeInaktiv(o)) << o;
    }
    // Each row holds the bounds found and then the bounds wanted; the name tells in a failure
    // which array it was.
    struct Grenzen {
        const char* name;
        long lb, ub, soll_lb, soll_ub;
    };
    // The bounds are read while the table is built, so it has to stand after GlobaleDatenAnlegen.
    // PlaylistEntries is the exception among the small arrays: its one element has index -1 where
    // the others begin at 0.
    const Grenzen tabelle[] = {
        {"Sequence", Sequence.LBound(), Sequence.UBound(), 0, 0},
        {"AufnahmeEvents", AufnahmeEvents.LBound(), AufnahmeEvents.UBound(), 0, 0},
        {"EventZwischenablage", EventZwischenablage.LBound(), EventZwischenablage.UBound(), 0, 0},
        {"GeloeschteEvents", GeloeschteEvents.LBound(), GeloeschteEvents.UBound(), 0, 0},
        {"MarkierteEvents", MarkierteEvents.LBound(), MarkierteEvents.UBound(), 0, 0},
        {"Zeitraster", Zeitraster.LBound(), Zeitraster.UBound(), 0, 0},
        {"PlaylistEntries", PlaylistEntries.LBound(), PlaylistEntries.UBound(), -1, -1},
        {"PlaylistTauschEintrag", PlaylistTauschEintrag.LBound(), PlaylistTauschEintrag.UBound(), 0, 0},
        {"CountDownFiguren", CountDownFiguren.LBound(), CountDownFiguren.UBound(), 0, 47},
        {"WavePeaks", WavePeaks.LBound(), WavePeaks.UBound(), 0, 0},
        {"KurvenPunkte", KurvenPunkte.LBound(), KurvenPunkte.UBound(), 0, 0},
        {"KurvenUndoStapel", KurvenUndoStapel.LBound(), KurvenUndoStapel.UBound(), 0, 0},
        {"KurvenUndoStapel(0)", KurvenUndoStapel(0).Punkte.LBound(), KurvenUndoStapel(0).Punkte.UBound(), 0, 0},
        {"DmxGeraete", DmxGeraete.LBound(), DmxGeraete.UBound(), 0, 0},
        {"VieleckEcken", VieleckEcken.LBound(1), VieleckEcken.UBound(1), 0, 2020},
        {"VieleckEcken dim 2", VieleckEcken.LBound(2), VieleckEcken.UBound(2), 0, 2},
        {"LaufschriftZeilen lines", LaufschriftZeilen.Frames.LBound(), LaufschriftZeilen.Frames.UBound(), 0, 0},
        {"LaufschriftZeilen points", LaufschriftZeilen.Frames(0).Punkte.LBound(), LaufschriftZeilen.Frames(0).Punkte.UBound(), 0, 0},
        {"LaufschriftZeilen params", LaufschriftZeilen.Params.LBound(), LaufschriftZeilen.Params.UBound(), 0, 400},
    };
    for (const Grenzen& g : tabelle) {
        EXPECT_EQ(g.lb, g.soll_lb) << g.name;
        EXPECT_EQ(g.ub, g.soll_ub) << g.name;
    }
    // Belongs to the undo stack cut back to element 0 above: an index left over from a longer
    // stack would point past its end.
    EXPECT_EQ(KurvenUndoIndex, 0);
    EXPECT_EQ(WaveVorschub, 3);
    EXPECT_EQ(FadeInMax, 127);
    EXPECT_EQ(FadeOutMax, 127);
    EXPECT_EQ(FadeInMin, 0);
    EXPECT_EQ(FadeOutMin, 0);
    EXPECT_FALSE(PlaylistTitelStart);
    EXPECT_EQ(PlayListPfadPrefix, "");
}

TEST_F(ShowDataStart, TheButtonsDesignColoursAreSavedBeforeASkinPaintsThem) {
    // The window must be loaded first, since the colours to be saved are read from its buttons.
    rt::Load(frmHaupt);
    const auto knoepfe = frmHaupt.FarbKnoepfe();
    // Samples of the fixed order of FarbKnoepfe. ButtonFarben uses the same index, so moving a
    // button in one list alone would give it another one's colour.
    EXPECT_EQ(knoepfe[5], &frmHaupt.cmdPlay);
    EXPECT_EQ(knoepfe[16], &frmHaupt.cmdDo(1));
    EXPECT_EQ(knoepfe[21], &frmHaupt.cmdOpt(4));
    std::array<int32_t, 23> entwurf{};
    // Read before GlobaleDatenAnlegen, as an independent record of the design colours.
    for (std::size_t i = 0; i < 23; ++i) entwurf[i] = knoepfe[i]->BackColor();
    frmHaupt.GlobaleDatenAnlegen();
    for (rt::CheckBox* k : knoepfe) k->SetBackColor(0);  // a skin repaints them
    // The buttons are all 0 by now, so the comparison holds just when the colours were saved as
    // values before the painting.
    for (long i = 0; i <= 22; ++i) EXPECT_EQ(frmHaupt.ButtonFarben(i), entwurf[static_cast<std::size_t>(i)]) << i;
    EXPECT_NE(frmHaupt.ButtonFarben(3), frmHaupt.ButtonFarben(5));  // windows and output differ
}

TEST_F(ShowDataStart, TheMidiResetDropsAddedEntriesAndRestoresTheChannels) {
    // The first call creates the assignment, so that there is something to spoil; the second one
    // is the call under test.
    frmHaupt.MidiZuordnungDimensionieren();
    // Grows the list from two entries to six, which the reset must cut back to 0 to 1.
    MidiInZuordnung.Timeline.ReDimPreserve(0, 5);
    MidiInZuordnung.Timeline(0).Spur[7] = -1;
    MidiInZuordnung.TimelineKanal = 9;
    MidiInZuordnung.WieRecordspur = 0;
    MidiInZuordnung.Live[4].MessageNr = 176;

    frmHaupt.MidiZuordnungDimensionieren();

    ASSERT_EQ(MidiInZuordnung.Timeline.LBound(), 0);
    ASSERT_EQ(MidiInZuordnung.Timeline.UBound(), 1);
    EXPECT_EQ(MidiInZuordnung.Timeline(0).MessageNr, 144);
    EXPECT_EQ(MidiInZuordnung.Timeline(1).MessageNr, 128);
    // Track 0 alone is assigned, in both entries, with -1 for true as in the rest of the data; the
    // mark set on track 7 has to go.
    for (long e = 0; e <= 1; ++e)
        for (int t = 0; t < 48; ++t) EXPECT_EQ(MidiInZuordnung.Timeline(e).Spur[t], t == 0 ? -1 : 0) << e << " " << t;
    EXPECT_EQ(MidiInZuordnung.WieRecordspur, -1);
    // The three channels differ from one another, so an exchange between timeline, live and
    // program would be noticed.
    EXPECT_EQ(MidiInZuordnung.TimelineKanal, 3);
    EXPECT_EQ(MidiInZuordnung.LiveKanal, 1);
    EXPECT_EQ(MidiInZuordnung.ProgrammKanal, 2);
    for (const MidiLiveZuordnung& l : MidiInZuordnung.Live) {
        EXPECT_EQ(l.MessageNr, 0);
        EXPECT_EQ(l.Data4Select, 1);
    }
    // The reset also loads the assignment window and selects the first row of both lists, a side
    // effect callers have to reckon with.
    EXPECT_TRUE(frmMIDIZuordnung.IsLoaded());
    EXPECT_EQ(frmMIDIZuordnung.lstEffekt.ListIndex(), 0);
    EXPECT_EQ(frmMIDIZuordnung.lstZuordnungAuswahl.ListIndex(), 0);
}

// ---- defaults -----------------------------------------------------------------------------

TEST_F(ShowDataStart, DmxInputRoutesNineteenChannelsPerTrackOverTwelveTracks) {
    frmHaupt.GlobaleDatenAnlegen();
    frmHaupt.StartwerteSetzen();
    struct Case {
        long kanal;
        int spur;  // -1: no track
        int position;
    };
    // Channel c belongs to track (c - 1) / 19 at position (c - 1) mod 19 + 1. Channel 228 gives
    // 227 = 11 * 19 + 18, so track 11, position 19; 229 would be track 12 and gets none.
    const Case cases[] = {{1, 0, 1}, {19, 0, 19}, {20, 1, 1}, {228, 11, 19}, {229, -1, 1}, {512, -1, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kanal);
        const DmxInKanalZuordnung& k = DmxInZuordnung.Timeline(c.kanal);
        for (int t = 0; t < 48; ++t) EXPECT_EQ(k.Spur[t], t == c.spur ? -1 : 0) << t;
        // The position goes on counting past the last routed track: 511 = 26 * 19 + 17 gives
        // channel 512 position 18.
        EXPECT_EQ(k.Effektspur, c.position);
    }
    for (long n = 1; n <= 24; ++n) EXPECT_EQ(DmxInZuordnung.Live(n), n);
}

TEST_F(ShowDataStart, FirstDefaultBlockSetsLiveSlotsSimulationAndOutputs) {
    frmHaupt.GlobaleDatenAnlegen();
    // The first slot, the one of key 32 and the last, spoiled after their creation so that
    // StartwerteSetzen itself has to restore them.
    for (long k : {0L, 32L, 3250L}) {
        LiveKeys.Slots(k).fill(9);
        LiveKeys.Slots(k)[56] = 7;
    }
    SimProjektorX(8) = 0;
    IldaRotVersatz = -1;
    BezierKontrollpunkte = 3;
    GoMitte(15) = false;
    R_mid_Farbkorrektur(15) = 3;
    frmHaupt.StartwerteSetzen();

    for (long k : {0L, 32L, 3250L}) {
        const LiveKeySlot& s = LiveKeys.Slots(k);
        // Entries 0 and 48 are -1 and everything between them 0, so a loop running one too far at
        // either end fails here.
        EXPECT_EQ(s[0], -1);
        for (int i = 1; i <= 47; ++i) EXPECT_EQ(s[i], 0);
        EXPECT_EQ(s[48], -1);
        EXPECT_EQ(s[49], 0);
        EXPECT_EQ((std::array<int16_t, 6>{s[50], s[51], s[52], s[53], s[54], s[55]}),
                  (std::array<int16_t, 6>{1, 2, 11, 14, 17, 12}));
        EXPECT_EQ(s[56], 7);  // the BPM divider stays
    }
    // The projectors stand 3000 apart from -22500 on: number 8 is at -22500 + 24000 = 1500, number
    // 15 at 22500.
    EXPECT_EQ(SimProjektorX(0), -22500);
    EXPECT_EQ(SimProjektorX(8), 1500);
    EXPECT_EQ(SimProjektorX(15), 22500);
    EXPECT_EQ(SimRotation(0), 9);
    EXPECT_EQ(SimRotation(2), -1);
    EXPECT_TRUE(GoMitte(15));
    EXPECT_EQ(R_mid_Farbkorrektur(15), 128);
    // The figure scale spans the full range of a signed 16-bit coordinate.
    EXPECT_EQ(FigurScaleXmin, -32768);
    EXPECT_EQ(FigurScaleYmax, 32767);
    EXPECT_EQ(SpurenProAusgabe, 1);
    EXPECT_EQ(frmLive.AktuelleTaste, 32);
    EXPECT_EQ(frmSequenzer.SequenzStartTime, 1000);
    EXPECT_GT(frmSequenzer.ScaleXmin, frmSequenzer.ScaleXmax);  // no scale set yet
    EXPECT_EQ(IldaRotVersatz, 1);
    EXPECT_EQ(IldaBlauVersatz, -1);
    EXPECT_EQ(BezierKontrollpunkte, 4);
    EXPECT_EQ(BezierPunktzahl, 50);
}

TEST_F(ShowDataStart, StandardValuesRecreateTheFiguresDownToTheTestPictures) {
    frmHaupt.GlobaleDatenAnlegen();
    CountDownAusgabe(2) = true;
    // The drawing tools' state from an earlier run of the step.
    FrmHaupt& h = frmHaupt;
    h.FreihandDistanzwert = 5, h.FreihantPunktstyle = 2, h.NextPointTime = 9;
    h.Erwarte_2ten_Click = true, h.PolyLineErsterPunkt = false, h.PolyLineAltX = h.PolyLineAltY = 7;
    // All the drawing state above was set to other values first, so each expectation below shows a
    // real reset.
    frmHaupt.StartwerteNachProtokoll();
    EXPECT_EQ(SpurAnzahl, 12);
    EXPECT_EQ(h.FreihandDistanzwert, 300);
    EXPECT_EQ(h.FreihantPunktstyle, 0);
    EXPECT_EQ(h.NextPointTime, 0);
    EXPECT_FALSE(h.Erwarte_2ten_Click);
    EXPECT_TRUE(h.PolyLineErsterPunkt);
    EXPECT_EQ(h.PolyLineAltX, 0);
    EXPECT_EQ(h.PolyLineAltY, 0);
    // Matches the 12 tracks: indexes 0 to 11 get the perspective, index 12 is left at 0.
    EXPECT_EQ(SpurPerspektive(11), 640000);
    EXPECT_EQ(SpurPerspektive(12), 0);
    // An unused entry of the recent files is a single blank, not an empty string, so a test for
    // empty would not find it.
    EXPECT_EQ(ZuletztGeoeffneteDateien(9), " ");
    EXPECT_EQ((std::array<bool, 4>{CountDownAusgabe(0), CountDownAusgabe(1), CountDownAusgabe(2), CountDownAusgabe(3)}),
              (std::array<bool, 4>{true, false, false, false}));

    // Three test pictures and two fixed figures below the four special figures.
    FigurenUntergrenze = -9;
    Geometriekorrektur(4).ShowGroeseX = 2;
    // The lower bound of the figures must be set before this call, because the figures are created
    // anew from there up to 0.
    frmHaupt.StandardwerteSetzen();

    // What the parameter defaults give a figure.
    Figures.ReDimPreserve(-9, 1);
    // A scratch figure above the created ones. It gets its values from the same routine as the
    // program's, so the test needs no second list of 401 defaults.
    Figures(1) = LeereFigur();
    // Set before the defaults are applied, because the created figures start with this 2 as well.
    Figures(1).Params(303) = 2.0;
    Modul_Global::FigurParameterVorbelegen(1);
    const vb::VBArray<double> vorbelegt = Figures(1).Params;

    ASSERT_EQ(Figures.LBound(), -9);
    for (long f = -9; f <= 0; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(Figures(f).Frames.UBound(), 0);
        EXPECT_EQ(Figures(f).Frames(0).Punkte.UBound(), 0);
        ASSERT_EQ(Figures(f).Params.UBound(), 400);
        // Figures -3 to 0 get the parameter defaults. Those from -9 to -4 keep the bare state, 2
        // in parameter 303 and 0 elsewhere.
        const bool besonders = f >= -3;
        for (long p = 0; p <= 400; ++p) {
            const double erwartet = besonders ? vorbelegt(p) : (p == 303 ? 2.0 : 0.0);
            ASSERT_EQ(Figures(f).Params(p), erwartet) << p;
        }
    }
    EXPECT_EQ(Geometriekorrektur(4).ShowGroeseX, 0.55);
    EXPECT_EQ(Geometriekorrektur(4).DeckenHoehe, 32767);
    EXPECT_FALSE(RecordSpuren(0));
    EXPECT_TRUE(RecordSpuren(1));
    EXPECT_EQ(frmHaupt.scrFarbe3.Value(), 15);
}

TEST_F(ShowDataStart, StandardValuesCreateThePlayerZeroTheFirstEventsAndEnterTheProgramFolder) {
    frmHaupt.GlobaleDatenAnlegen();
    // Puts the player back first, so that Erstellt can report true just through the step under
    // test.
    ShowMedienPlayer.Zuruecksetzen();
    for (auto* ereignisse : {&Sequence, &AufnahmeEvents}) {
        SequenceEvent& e = (*ereignisse)(0);
        // Each field gets a value other than 0, so the fields that are reset can be told from the
        // one that is kept.
        e = SequenceEvent{12, 77, 3, 4, 5, 6};
    }
    // Moves away from the program folder; otherwise the change of folder could not be seen.
    std::filesystem::current_path(std::filesystem::temp_directory_path());

    frmHaupt.StandardwerteSetzen();
    const std::string ordner = vb::CurDir();

    EXPECT_TRUE(ShowMedienPlayer.Erstellt());
    // Compared as paths, so a doubled separator in one spelling does not count as a difference.
    EXPECT_EQ(std::filesystem::path(ordner), std::filesystem::path(rt::App.Path()));
    for (auto* ereignisse : {&Sequence, &AufnahmeEvents}) {
        const SequenceEvent& e = (*ereignisse)(0);
        EXPECT_EQ(e.StartZeit, 0);
        EXPECT_EQ(e.Spur, 0);
        EXPECT_EQ(e.Art, 0);
        EXPECT_EQ(e.Taste, 0);
        EXPECT_EQ(e.Wert, 0);
        EXPECT_EQ(e.EndZeit, 77) << "the end time is not touched";
    }
}

TEST_F(ShowDataStart, TheWebAddressComesFromTheSiteFileOrIsTheStandardOne) {
    frmHaupt.GlobaleDatenAnlegen();
    frmHaupt.StartwerteSetzen();
    // Without a site file the built-in address applies.
    EXPECT_EQ(HomepageAdresse, kHomepageAdresseStandard);
    editortest::WriteFile(ProgramFolder() + "/" + kSiteDatei, "[Identitaet]\r\nHomepageAdresse=https://laser.example/\r\n");
    // Profile files are cached. Without this the second StartwerteSetzen could answer from the
    // state before the file was written.
    win::ClearProfileCache();
    frmHaupt.StartwerteSetzen();
    EXPECT_EQ(HomepageAdresse, "https://laser.example/");
}

// ---- key names ------------------------------------------------------------------------------

class KeyNames : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
    }
    std::string Stored(long code) {
        win::ClearProfileCache();
        return win::GetPrivateProfileString(kTastenNamenSektion, "Value(" + std::to_string(code) + ")", "<none>", 500,
                                            IniDatei);
    }
};

TEST_F(KeyNames, TheDefaultsNameTheKeysOfTheTable) {
    TastenNamen.ReDim(0, 300);
    // Code 193 has no default name, so this entry shows whether the table is emptied before it is
    // filled.
    TastenNamen(193) = "leftover";
    frmHaupt.TastenNamenVorbelegen();
    int named = 0;
    for (long c = 0; c <= 300; ++c) named += TastenNamen(c).empty() ? 0 : 1;
    // 1 space + 10 digits + 26 letters + 11 punctuation keys.
    EXPECT_EQ(named, 48);
    struct Case {
        long code;
        std::string name;
    };
    // Besides named keys the cases hold the codes just outside the digits and letters, 47 and 91,
    // and unnamed gaps between the punctuation keys, which must stay empty.
    const Case cases[] = {{32, " "}, {48, "0"}, {57, "9"}, {65, "A"}, {90, "Z"}, {186, "Ü"_cp}, {190, ":"},
                          {192, "Ö"_cp}, {219, "ß"_cp}, {221, "´"_cp}, {222, "Ä"_cp}, {226, "<>"}, {193, ""},
                          {220, ""},  {225, ""},  {47, ""},  {91, ""}};
    for (const Case& c : cases) EXPECT_EQ(TastenNamen(c.code), c.name) << c.code;
}

TEST_F(KeyNames, ASettingsFileWithoutTheSectionKeepsTheDefaults) {
    // The same key stands under another section; a reader that ignored sections would bring back Q
    // for code 65.
    editortest::WriteFile(IniDatei, "[Andere]\r\nValue(65)=Q\r\n");
    win::ClearProfileCache();
    // Defaults first, then the file: reading lays stored names over the table and leaves entries
    // without a stored one as they are.
    TastenNamenStandard();
    TastenNamenLesen();
    EXPECT_EQ(TastenNamen(65), "A");
    EXPECT_EQ(TastenNamen(32), " ");
    EXPECT_EQ(TastenNamen(193), "");
}

TEST_F(KeyNames, SavedNamesComeBackAndAClearedNameReturnsFromTheFile) {
    TastenNamenStandard();
    // A trailing blank and enclosing quotes are what profile reading strips from a value, so these
    // names survive only if they are written in a protected form.
    TastenNamen(65) = "Alpha ";
    TastenNamen(66) = "\"B\"";
    TastenNamen(100) = "123";
    TastenNamenSchreiben();
    EXPECT_EQ(Stored(32), " ");
    EXPECT_EQ(Stored(67), "C");
    EXPECT_EQ(Stored(193), "<none>"); // an empty entry writes no key

    TastenNamen(67).clear(); // cleared by the user: not written, the stored name stays
    TastenNamenSchreiben();
    EXPECT_EQ(Stored(67), "C");

    TastenNamenStandard();
    // The defaults have just put C back, so it is cleared again; the C found below can then come
    // from nowhere but the file.
    TastenNamen(67).clear();
    TastenNamenLesen();
    EXPECT_EQ(TastenNamen(32), " ");
    EXPECT_EQ(TastenNamen(65), "Alpha ");
    EXPECT_EQ(TastenNamen(66), "\"B\"");
    EXPECT_EQ(TastenNamen(67), "C");
    EXPECT_EQ(TastenNamen(100), "123"); // text, never a number
}

TEST_F(KeyNames, StoredNamesOnlyReachEntriesUpTo300) {
    // Offers an index above the table, one below it and a text of 600 characters for entry 0.
    editortest::WriteFile(IniDatei, std::string("[") + kTastenNamenSektion +
                                        "]\r\nValue(301)=X\r\nValue(-1)=Y\r\nValue(0)=" + std::string(600, 'n') + "\r\n");
    win::ClearProfileCache();
    TastenNamenStandard();
    TastenNamenLesen();
    // The stray indexes must neither stretch the array nor stop the reading.
    EXPECT_EQ(TastenNamen.LBound(), 0);
    EXPECT_EQ(TastenNamen.UBound(), 300);
    EXPECT_FALSE(TastenNamen(0).empty());
    // Just the content is checked: no other character than n. The length is left open, since a
    // long value may be cut on reading.
    EXPECT_EQ(TastenNamen(0).find_first_not_of('n'), std::string::npos);
}

} // namespace
