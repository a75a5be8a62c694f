// The ILDA render of the loaded timeline show: the play loop's pass on a simulated clock of a
// fixed frame period, every output with a device converted into its own ILDA file instead of
// being sent. The pass steps are the play loop's own (PassSteps.h).
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/library/ColourTables.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/frmIcons.h"
#include "editor/media/CountDown.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/IldaExport.h"
#include "editor/playback/OutputClock.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/playback/PassSteps.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <string>

namespace {

// No figure on any track, no show part playing, every icon unmarked.
void RenderSpurenLeeren() {
    ildaexport::FigurenVonSpurenNehmen();
    for (long t = TrackShowparts.LBound(); t <= TrackShowparts.UBound(); ++t) TrackShowparts(t).Nr = -1;
    for (rt::PictureBox& icon : frmIcons.picIcon) icon.SetBorderStyle(1);
}

} // namespace

void FrmHaupt::Ilda_Export_Abspielen() {
    rt::ErrorTrap trap("Ilda_Export_Abspielen", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwortdbl = a; });
    bool vorbereitet = false;  // the captions say "running"
    // One statement group under the trap: OK goes on with the next group.
    auto S = [&](auto&& schritt) { return trap.ChainStep(schritt); };
    // Unlock and close. After error 53 or Cancel the end sequence's restores run too, so live
    // output is not left diverted into files nor the captions left at "running".
    auto ende = [&] {
        if (trap.ChainLeft() && vorbereitet) {
            rt::ResumeNext([] { ausgabe::Beschriften(61); });
            IldaShowExportAktiv = false;
        }
        PicFigur_Sperren = false;
        rt::ResumeNext([] { ildaexport::SlotsSchliessen(); });
    };

    std::string dateiname, basis;
    if (!S([&] {
            ildaexport::ExportDialogVorbereiten("Ilda Show Export");
            dateiname = ildaexport::ExportDateiFragen();
        }))
        return ende();
    if (dateiname.empty()) return ende();
    if (!S([&] {
            ildaexport::DateiLoeschen(dateiname);
            basis = ildaexport::BasisName(dateiname);
        }))
        return ende();
    auto datei = [&](long o) { return basis + std::to_string(o) + ".ild"; };

    // A question whose answer is no number goes to the trap; after OK it counts as out of range.
    bool gelesen = false;
    if (!S([&] {
            Antwortdbl = ildaexport::ZahlFragen(ildaexport::FormatFrage(), "5");
            gelesen = true;
        }))
        return ende();
    if (!gelesen || Antwortdbl < 1 || Antwortdbl > 6) return ende();
    const double antwort = Antwortdbl;

    if (antwort == 2 || antwort == 4) {
        if (!S([&] {
                ildaexport::PalettenAbschnitte([&] {
                    for (long o = 0; o <= 15; ++o) {
                        ildaexport::DateiLoeschen(datei(o));
                        IldaFarbPalettenHeaderSchreiben(datei(o));
                    }
                });
            }))
            return ende();
    }
    ildaexport::FormFlagsSetzen(static_cast<int>(antwort));

    double fps = 0;
    gelesen = false;
    if (!S([&] {
            fps = ildaexport::ZahlFragen(MessageTable(Sprache, 140), "30");
            gelesen = true;
        }))
        return ende();
    if (!gelesen || fps < 1 || fps > 200) return ende();
    const double T = 1000 / fps;
    // The frame header holds 16-bit counts: a longer render would fail on every frame.
    const double frames = std::floor(MedienEndeZeit / T + 1);
    if (frames > ildaexport::kMaxFrames) {
        rt::MsgBox(MessageTable(Sprache, 1897) + " " + vb::CStr(frames));
        return ende();
    }

    double t0 = 0;
    auto klickSeq = [](rt::CommandButton& b) { return [&b] { ildaexport::Klicken(b); }; };
    if (!S(klickSeq(frmSequenzer.cmdReset)) || !S([] { Modul_Global::Warte(100); })) return ende();
    if (!S([&] { ausgabe::Beschriften(62); })) return ende();
    vorbereitet = true;
    if (!S([&] {
            Simulation = false;
            // The export writes the file, not the beam view: the buttons say no simulation.
            ausgabe::ModusBeschriften();
            xtime.Halt();
            t0 = xtime.RunTime();
            IldaFrameNummer = -1;
            IldaFrameAnzahl = static_cast<long>(frames);
            LetzteDurchlaufZeit = DurchlaufZeit;
            AktuellFrameBesetzt = false;
            cmdNeu.SetFocus();
        }))
        return ende();
    if (!S([] { RenderSpurenLeeren(); })) return ende();
    if (!S([&] {
            ildaexport::Klicken(lstFiguren);
            rt::DoEvents();
        }))
        return ende();
    for (int16_t t = 0; t <= kLetzteSpur; ++t)
        if (!S([&] { ModusSetzen(t, Tracks(t).Figur); })) return ende();
    if (!S([&] {
            cmdPlay.SetEnabled(true);
            for (long o = 0; o <= 15; ++o) {
                RiyaNaechsterFrame(o) = 0;
                OutputPointCount(o) = 0;
            }
            IldaShowExportAktiv = true;
            LetzterSequenzIndex = 0;
            ShowZeit = -T;
        }))
        return ende();

    do {
        if (!S([] { rt::DoEvents(); })) return ende();
        IldaFrameNummer += 1;
        ShowZeit += T;
        if (ShowZeit > MedienEndeZeit) break;
        if (!S([] { durchlauf::TimelineEreignisse(ShowZeit); })) return ende();
        if (!S([] { durchlauf::ShowpartEreignisse(ShowZeit); })) return ende();
        if (!S([&] {
                DurchlaufZeit += T;
                DurchlaufDauer = DurchlaufZeit - LetzteDurchlaufZeit;
                VerzerrungsDelta_T = DurchlaufDauer / 20;
                LetzteDurchlaufZeit = DurchlaufZeit;
                SimulationPunktzahl = -7;
            }))
            return ende();
        if (CountDownLaeuft) {
            if (!S([] { durchlauf::CountDownSeiten(); })) return ende();
            for (long t = 0; t <= kLetzteSpur; ++t)
                if (!S([t] { durchlauf::CountDownSpur(t); })) return ende();
        }
        for (long t = 0; t <= kLetzteSpur; ++t)
            if (!S([t] { durchlauf::UhrSpur(t, "0"); })) return ende();
        for (long t = 0; t <= 45; t += 3)
            if (!S([t] { durchlauf::CountDownTextSpur(t, "0"); })) return ende();
        for (long t = 0; t <= kLetzteSpur; ++t)
            if (!S([t] { durchlauf::SpurAnimieren(t); })) return ende();
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        for (int16_t seite = 0; seite <= 15; ++seite)
            if (!S([seite] { durchlauf::SeiteRendern(seite); })) return ende();
        for (int16_t o = 0; o <= 15; ++o) {
            AktuellerAusgabeWeg = o;
            IldaExportPunktzahl = -5;
            if (ausgabe::Art(o) == 0) continue;
            if (!S([o] { ildaexport::AusgabeOptimieren(o); })) return ende();
            if (!S([&] { ildaexport::AusgabeAnhaengen(o, datei(o)); })) return ende();
        }
    } while (ausgabe::Laeuft());

    if (!S([] {
            ausgabe::Beschriften(61);
            rt::DoEvents();
        }))
        return ende();
    if (!S([&] {
            AktuellFrameBesetzt = false;
            RenderSpurenLeeren();
        }))
        return ende();
    if (!S([&] {
            Tracks(EditorSpur).Figur = 0;
            frmDMX.tmrStepTimer.SetEnabled(false);
            ildaexport::Klicken(lstFiguren);
            cmdPlay.SetEnabled(true);
        }))
        return ende();
    IldaShowExportAktiv = false;
    if (!S([] { Farbtabellen::PaletteAnsichtNeuZeichnen(); })) return ende();
    if (!S([&] { ildaexport::EndeMelden(t0); })) return ende();
    ende();
}
