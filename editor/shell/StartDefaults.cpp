// The start-up's built-in values of tools, windows, inputs, outputs and figures. Most are
// working defaults: the settings load later replaces those the settings file holds.
#include "editor/canvas/CanvasView.h"
#include "editor/canvas/ColourTable.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/effects/SimulationView.h"
#include "editor/library/FigureParameters.h"
#include "editor/live/InputRouting.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveValues.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/import/Bezier.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/formOptionen.h"
#include "editor/text/frmZeichensatz.h"
#include "editor/live/frmLive.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/playback/EffectState.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/StartDefaults.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/win/ProfileFile.h"
#include "platform/forms/App.h"
#include "editor/media/MediaData.h"
#include "editor/shows/Sequence.h"
#include "platform/vb/FileSystem.h"

#include <memory>

// Runs over the bounds the array really has, so a changed slot count needs no change here.
// KeySlotsErstellen must have sized the array before.
void LiveKeySlotsStandard() {
    for (long k = LiveKeys.Slots.LBound(); k <= LiveKeys.Slots.UBound(); ++k) NeueLiveTasteWerte(LiveKeys.Slots(k));
}

// Two ranges are in play: GoMitte is set up to the fixed bound kLetzterAusgabeWeg, the other
// values only up to LetzteAusgabe. Outputs beyond LetzteAusgabe keep what they had.
void AusgabenStandardwerte() {
    for (long n = 0; n <= kLetzterAusgabeWeg; ++n) GoMitte(n) = true;
    for (long n = 0; n <= LetzteAusgabe; ++n) {
        IntensitaetGleichHellsteFarbe(n) = true;
        // The addresses let one loop write the same start value into six separate arrays.
        for (ProAusgabeByte* mitte : {&R_Mid_Position, &R_mid_Farbkorrektur, &G_Mid_Position, &G_mid_Farbkorrektur,
                                      &B_Mid_Position, &B_mid_Farbkorrektur})
            (*mitte)(n) = 128;
    }
}

// Discards the figures made in phase 8 and builds them down to the present FigurenUntergrenze.
// With a bound of -3, for example, there are four blank figures, -3 to 0.
void FigurenNeuAnlegen() {
    Figures.ReDim(FigurenUntergrenze, 0);
    for (long f = FigurenUntergrenze; f <= 0; ++f) {
        Figures(f) = LeereFigur();
        // Set after the blank figure is copied in, as the copy would overwrite it.
        Figures(f).Params(303) = 2.0;
    }
    // The check keeps the index inside the array: with a bound of -1 only 0 and -1 are prepared,
    // and -2 and -3 are passed over. Figures below -3 do not get this call.
    for (long f : {0L, -1L, -2L, -3L})
        if (f >= FigurenUntergrenze) Modul_Global::FigurParameterVorbelegen(f);
}

// Phase 9, first block: tool, window, DMX-input, live-show, simulation, per-output defaults.
void FrmHaupt::StartwerteSetzen() {
    // A slash is added only to a path that has text and lacks one. An empty path stays empty,
    // since a lone slash would point at the root folder. If the file or the key is missing, the
    // standard address is used.
    if (!StartSchritt([] {
            std::string ordner = rt::App.Path();
            if (!ordner.empty() && ordner.back() != '/') ordner += '/';
            HomepageAdresse = win::GetPrivateProfileString("Identitaet", "HomepageAdresse", kHomepageAdresseStandard,
                                                           500, ordner + kSiteDatei);
        }))
        return;
    // Waiting events are handled here, so event handlers can run while part of the defaults is
    // still unset.
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartText("Setting Values ........."); })) return;
    if (!StartSchritt(DmxInZuordnungStandard)) return;
    if (!StartSchritt([&] {
            IldaRotVersatz = 1;  // "B G R (standard)"
            IldaBlauVersatz = -1;
            EinzelbeamPunktzahl = 3;
            // The same number as the entry that KeySlotsErstellen sets to -1 in its first bank, 0
            // * 250 + 32.
            frmLive.AktuelleTaste = 32;
        }))
        return;
    // Needs the slots from GlobaleDatenAnlegen, whose bounds it walks.
    if (!StartSchritt(LiveKeySlotsStandard)) return;
    if (!StartSchritt([] {
            // Cleared only if it already has bounds; this step does not create the array.
            if (Dmx2Tasten.IsDimensioned()) Dmx2Tasten.Clear();
            LiveKeys.Name.clear();
            LiveKeys.Ordner.clear();
        }))
        return;
    if (!StartSchritt([] {
            GanzeLeinwandZeigen();
            MausRadModus = 0;
            BezierKontrollpunkte = 4;
            BezierPunktzahl = 50;
            BezierTangente = false;
            BezierAnLetztenPunkt = false;
        }))
        return;
    if (!StartSchritt(SimulationStandardwerte)) return;
    // The statements share one step: if AusgabenStandardwerte throws, the two switches after it
    // are not set.
    if (!StartSchritt([&] {
            SchriftartQualitaet = 1;
            SpurenProAusgabe = 1;
            AusgabenStandardwerte();
            TasteLoesenIgnorieren = true;
            KreiseAn = true;
        }))
        return;
    if (!StartSchritt([] {
            frmSequenzer.SequenzStartTime = 1000;
            // Both ranges start with the minimum above the maximum, 1 to 0, so neither describes a
            // real span until other values are set.
            frmSequenzer.ScaleXmin = 1;
            frmSequenzer.ScaleXmax = 0;
            frmSequenzer.ScaleYmin = 1;
            frmSequenzer.ScaleYmax = 0;
            SimOpenGL = false;
            frmZeichensatz.ScrollSpeed = -30;
        }))
        return;
}

// Phase 9, after the environment block.
void FrmHaupt::StartwerteNachProtokoll() {
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] {
            IniQuellDatei.clear();
            // Matches the loop over tracks 0 to 11 in the perspective step below.
            SpurAnzahl = 12;
            FreihandDistanzwert = 300;
            PolyLineErsterPunkt = true;
            FreihantPunktstyle = 0;
            NextPointTime = 0;
            Erwarte_2ten_Click = false;
            PolyLineAltX = PolyLineAltY = 0;
        }))
        return;
    if (!StartSchritt([] {
            // The loop writes up to index 11, so the array must reach that far. The 0 to 48 from
            // phase 8 already does, and the resize is then skipped.
            if (SpurPerspektive.UBound() < 11) SpurPerspektive.ReDimPreserve(0, 48);
            // Gives 640000 to the first twelve tracks; tracks 12 to 48 keep their values.
            for (long t = 0; t <= 11; ++t) SpurPerspektive(t) = 32000.0 * 20;
        }))
        return;
    if (!StartSchritt([] {
            ZuletztGeoeffneteDateien.ReDim(0, 9);
            // Each of the ten entries becomes a single blank, not an empty string, so a test for
            // emptiness does not recognise an unused entry. A blank matches none of the endings
            // mnuZuletztGeoeffnete_Click looks for.
            for (long n = 0; n <= 9; ++n) ZuletztGeoeffneteDateien(n).assign(1, ' ');
        }))
        return;
    if (!StartSchritt([] {
            AudienceZone0.Clear();
            AudienceZone1.Clear();
            for (long n = 0; n <= LetzteAusgabe; ++n) {
                BeamHelligkeit(n) = 1;
                AudienceHelligkeit0(n) = 1;
                AudienceHelligkeit1(n) = 1;
            }
        }))
        return;
    if (!StartSchritt([] {
            // Of the four switches 0 to 3, only the first starts on.
            CountDownAusgabe(0) = true;
            for (long s = 1; s <= 3; ++s) CountDownAusgabe(s) = false;
        }))
        return;
    StartSchritt([] {
        // An existing array is kept and only its rows up to LetzteAusgabe are zeroed; a missing
        // one is first created with the full fixed bound.
        if (!Blankshift.IsDimensioned()) Blankshift.ReDim(0, kLetzterAusgabeWeg, 0, 2);
        for (long n = 0; n <= LetzteAusgabe; ++n)
            for (long c = 0; c <= 2; ++c) Blankshift(n, c) = 0;
    });
}

// Phase 11: the defaults before the count.
void FrmHaupt::StartwerteVorTestbildern() {
    // The only step of this phase, so its result decides nothing here.
    StartSchritt([&] {
        EllipsenVorschub = 15;
        TimelineZeichnet = false;
        SchriftartGroesse = "50";
    });
}

// Phase 13: palette slice, per-output defaults, lanes, geometry, the figures re-created
// down to the test pictures' bound.
void FrmHaupt::StandardwerteSetzen() {
    if (!StartSchritt([&] { StartText("Setting standard values  ..."); })) return;
    if (!StartSchritt([] { ShowMedienPlayer.Erstellen(); })) return;
    if (!StartSchritt([&] {
            // The maximum comes first so that the value 15 lies inside the bar's range when it is
            // set.
            scrFarbe3.SetMax(15);
            scrFarbe3.SetValue(15);
        }))
        return;
    if (!StartSchritt([] { DmxMaster = 1; })) return;
    if (!StartSchritt([] {
            for (long n = 0; n <= LetzteAusgabe; ++n) ZeigeGeblankteLinien(n) = false;
            TastenMerker = 0;
        }))
        return;
    // Relative paths of the later phases mean the program's own folder.
    if (!StartSchritt([] { vb::ChDir(rt::App.Path()); })) return;
    if (!StartSchritt([] {
            // Guards the write to index 1 below, which needs an upper bound of at least 1.
            if (RecordSpuren.UBound() < 1) RecordSpuren.ReDim(0, kLetzteTimelineSpur);
            // Has to come before the next line, or it would wipe the lane switched on there.
            RecordSpuren.Clear();
            RecordSpuren(1) = true;  // the figure lane of track 0
            TimelineAufnahmeAktiv = false;
        }))
        return;
    if (!StartSchritt([] {
            // Assigning a freshly made value resets the whole record of each output, not just
            // single fields.
            for (long n = 0; n <= LetzteAusgabe; ++n) Geometriekorrektur(n) = ProjektorGeometrie{};
        }))
        return;
    // Reads FigurenUntergrenze at this moment, so a lower bound must be set before this step to
    // take effect.
    if (!StartSchritt(FigurenNeuAnlegen)) return;
    if (!StartSchritt([] {
            SequenceEreignisNullSetzen(Sequence);
            SequenceEreignisNullSetzen(AufnahmeEvents);
        }))
        return;
    StartSchritt(rt::DoEvents);
}
