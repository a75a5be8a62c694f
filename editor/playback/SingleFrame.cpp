// Single-frame playback for the remote control: output on, one frame of one figure on one
// track a counted number of times (each Tivra or network frame followed by a blank
// one-point frame), output off. A reduced twin of the play loop: no frame advance, no
// device groups, and a readiness wait per device that ends when output is switched off.
#include "editor/shows/ShowParts.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/effects/frmBlack.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/frmIcons.h"
#include "editor/media/CountDown.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/OutputClock.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Counts the calls of the three single-frame procedures. They let events run, and a remote
// command that arrives meanwhile is carried out in between: a frame that sees the count move
// knows its rendered points and device buffers were used by that command, and renders its
// pass again instead of sending them.
uint64_t einzelframeAufrufe = 0;

// Records 0 … letzter of a family buffer.
std::span<const uint8_t> Frame(const GeraetePunktPuffer& puffer, long letzter) {
    // letzter is an index, so 0 gives one record; the cut to the buffer's own size keeps the span
    // inside it.
    const auto bytes = puffer.Bytes();
    std::size_t laenge = static_cast<std::size_t>(letzter + 1) * puffer.SatzGroesse();
    return bytes.first(std::min(laenge, bytes.size()));
}

// Asks `bereit` until the device reports ready, waiting 500 ms after each refusal. False
// when output was switched off meanwhile: the frame is then not sent.
template <class B>
bool WarteBisBereit(B&& bereit) {
    // The tries have no limit: a device that never reports ready holds the caller here until
    // output goes off. One that is ready at the first question returns at once, without a look at
    // the output state.
    for (;;) {
        if (bereit()) return true;
        Modul_Global::Warte(500);
        if (!ausgabe::Laeuft()) return false;
    }
}

void Bereitmarke(int16_t geraet) {
    if (frmBlack.picKontrolle.Visible()) frmBlack.MarkiereStatus(geraet, true);
}

// Sends the frame of output o (kinds 2, 7 and 3 only), unless another single-frame call
// (stand: the count when this pass began) ran during the readiness wait.
void Senden(long o, uint64_t stand) {
    const int16_t art = ausgabe::Art(o);
    const int16_t dev = OutputDevice(o);
    if (art != DeviceKind::Tivra && art != DeviceKind::Zellforn && art != DeviceKind::JmLaser) return;
    const int32_t handle = Devices(dev).Handle;
    const int32_t pps = PPS(o);
    Farbverzoegerung(art, o);
    if (!ausgabe::Laeuft()) return;
    switch (art) {
    case DeviceKind::Tivra: {
        if (!WarteBisBereit([&] {
                int32_t warte = 0, fertig = 0;
                frmHaupt.Result = dac::tivra::Tivra_WaitForBuffer(handle, 0, warte, fertig);
                return fertig == 1;
            }))
            return;
        // A call carried out during the wait has reused the shared buffer. Leaving here drops the
        // frame; the step wrapper in Abspielen_Einzelframe sees the same moved count and repeats
        // the pass.
        if (einzelframeAufrufe != stand) return;
        Bereitmarke(dev);
        // Output is asked again because a device that was ready at once returned without that
        // check. TivraPunktzahl is the index of the last point, so 0 still means one point and
        // only a negative value means nothing to send.
        if (!ausgabe::Laeuft() || TivraPunktzahl < 0) return;
        frmHaupt.Result = dac::tivra::Tivra_SendFrame(handle, Frame(TivraPunkte, TivraPunktzahl), TivraPunktzahl + 1, pps, 0, 0);
        rt::DoEvents();
        // The blank frame reuses record 0 of the same buffer: last index 0, all bytes zeroed, sent
        // with a count of 1.
        TivraPunktzahl = 0;
        const auto satz = TivraPunkte.Satz(0);
        std::fill(satz.begin(), satz.end(), uint8_t{0});
        frmHaupt.Result = dac::tivra::Tivra_SendFrame(handle, Frame(TivraPunkte, 0), 1, pps, 0, 0);
        break;
    }
    case DeviceKind::Zellforn: {
        // The network library has no TTL call: the request is dropped.
        frmHaupt.TtlWunsch(o) = 0;
        if (!WarteBisBereit([&] {
                int32_t belegt = 0, fertig = 0;
                frmHaupt.Result = dac::zf::ZF_Get_Buffer_Status(handle, 0, &belegt, &fertig);
                return fertig == 1;
            }))
            return;
        if (einzelframeAufrufe != stand) return;
        Bereitmarke(dev);
        if (!ausgabe::Laeuft() || ZellfornPunktzahl < 0) return;
        const long m = ZellfornFrameEinpassen(ZellfornPunktzahl, dev);
        frmHaupt.Result = dac::zf::ZF_Send_Frame(handle, Frame(ZellfornPunkte, m), m + 1, pps);
        rt::DoEvents();
        ZellfornPunktzahl = 0;
        const auto satz = ZellfornPunkte.Satz(0);
        std::fill(satz.begin(), satz.end(), uint8_t{0});
        frmHaupt.Result = dac::zf::ZF_Send_Frame(handle, Frame(ZellfornPunkte, 0), 1, pps);
        break;
    }
    case DeviceKind::JmLaser: {
        // TTL is written only when the wish differs from the value last written. The wish then
        // falls back to 0 and has to be set again before the next frame: a wish of 3 set once
        // gives 3, then 0.
        if (frmHaupt.TtlWunsch(o) != frmHaupt.TtlGesendet(o)) {
            frmHaupt.Result = dac::jmlaser::EasyLaseWriteTTL(handle, frmHaupt.TtlWunsch(o));
            frmHaupt.TtlGesendet(o) = frmHaupt.TtlWunsch(o);
        }
        frmHaupt.TtlWunsch(o) = 0;
        if (!WarteBisBereit([&] {
                frmHaupt.Result = dac::jmlaser::jmLaserIsDeviceReady(handle);
                return frmHaupt.Result == 1;
            }))
            return;
        if (einzelframeAufrufe != stand) return;
        Bereitmarke(dev);
        if (!ausgabe::Laeuft() || JmLaserPunktzahl < 0) return;
        frmHaupt.Result = dac::jmlaser::jmLaserWriteFrame(handle, Frame(JmLaserPunkte, JmLaserPunktzahl), JmLaserPunktzahl, pps, 1);
        break;
    }
    default: break;
    }
}

} // namespace

// Switches output on for single frames in one trapped block. Without a real device, or with
// Simulation already on, it hands over to the simulation instead of starting devices.
void FrmHaupt::LaserAn_Einzelframe() {
    ++einzelframeAufrufe;
    rt::ErrorTrap trap("LaserAn_Einzelframe", "frmHaupt");
    trap.OnAnswer([this](int a) { Antwortdbl = a; });
    const bool ok = trap.Run([&] {
        Modul_Global::DissableForms();
        for (long t = 0; t <= 15; ++t) {
            Tracks(t).Figur = -1;
            Tracks(t).Frame = 0;
        }
        xtime.Halt();
        // All these times start from one reading, so the first pass measures from here and not
        // from an earlier run.
        AusgabeStartZeit = DurchlaufZeit = LetzteDurchlaufZeit = xtime.RunTime();
        DurchlaufDauer = 0;
        bool echt = false;
        for (long o = 0; o <= 15 && !Simulation; ++o) {
            const int16_t art = ausgabe::Art(o);
            if (art != DeviceKind::NoDevice && art != DeviceKind::Virtual) echt = true;
            if (echt) break;
        }
        // The return below leaves only the lambda and counts as success, so the EnableForms after
        // the block does not run; the forms have to be enabled here.
        if (!echt) {
            rt::DoEvents();
            Modul_Global::EnableForms();
            rt::DoEvents();
            ausgabe::InDieSimulation();
            return;
        }
        // A pass of Abspielen_Einzelframe ends before rendering while EditierenAktiv is set, so it
        // must be off before frames are played.
        EditierenAktiv = false;
        cmdPlay.SetEnabled(false);
        LaserAn = true;
        AktuellFrameBesetzt = false;
        ausgabe::Beschriften(62);
        int16_t f = std::max<int16_t>(Tracks(EditorSpur).Figur, 0);
        ausgabe::SpurenLeeren();
        ausgabe::IconWaehlen(f);
        if (lstFiguren.Click) lstFiguren.Click();
        rt::DoEvents();
        DeviceAusgabe_Starten();
        bool figur = false;
        for (long t = 0; t <= std::min<long>(Tracks.UBound(), kLetzteSpur); ++t) {
            ModusSetzen(static_cast<int16_t>(t), Tracks(t).Figur);
            if (Tracks(t).Figur >= 0) figur = true;
        }
        if (!figur) {
            picFigur.SetCurrentX(-32768);
            picFigur.SetCurrentY(110);
            picFigur.SetForeColor(0xFFFFFF);
            picFigur.Print(MessageTable(Sprache, 93));
            Modul_Global::Warte(500);
        }
        cmdPlay.SetEnabled(true);
        Modul_Global::EnableForms();
        rt::DoEvents();
        Modul_Global::Warte(50);
        rt::DoEvents();
    });
    // An error can leave the block between DissableForms and its EnableForms; without this the
    // forms would stay disabled.
    if (!ok) Modul_Global::EnableForms();
}

// Plays one frame ScannCount times, then one pass without a figure. The arguments are references
// and serve as loop state: after a full run the caller finds FigurNummer at -1 and FrameNummer at
// 0. FigurNummer -1 on entry gives a single pass without a figure.
void FrmHaupt::Abspielen_Einzelframe(int16_t& SpurNummer, int16_t& FigurNummer, int32_t& FrameNummer,
                                     uint8_t& ScannCount) {
    ++einzelframeAufrufe;
    if (SpurNummer < 0 || SpurNummer > kLetzteSpur || SpurNummer > Tracks.UBound() ||
        (FigurNummer != -1 && (FigurNummer < Figures.LBound() || FigurNummer > Figures.UBound()))) {
        diag::Log("Abspielen_Einzelframe: track " + std::to_string(SpurNummer) + " or figure " +
                  std::to_string(FigurNummer) + " does not exist; nothing is played");
        return;
    }

    rt::ErrorTrap trap("Abspielen", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwortdbl = a; });
    bool raus = false;
    // A single-frame call ran in between (see einzelframeAufrufe): this pass starts over.
    bool nochmal = false;
    uint64_t stand = 0;
    // Runs one step and tells whether the pass may go on. Once raus (give up) or nochmal (start
    // over) is set, later steps are skipped, so the caller only has to return on false. An error
    // the trap lets pass counts as a finished step.
    auto S = [&](auto&& schritt) -> bool {
        if (raus || nochmal) return false;
        auto fehler = rt::Guard(schritt);
        if (fehler) {
            rt::Err().Set(*fehler);
            if (fehler->Number() != vb::ErrFileNotFound && AktuellerAusgabeWeg == 4) {
                diag::Log("Abspielen_Einzelframe: Fehler # " + std::to_string(fehler->Number()) + " auf Ausgabe E: " +
                          fehler->Description());
            } else if (!trap.Step([&] { throw *fehler; })) {
                raus = true;
                return false;
            }
        }
        if (einzelframeAufrufe != stand) {
            nochmal = true;
            return false;
        }
        return true;
    };

    // One pass: render every track once and send; false when it ended early.
    auto Durchlauf = [&]() -> bool {
        if (!S([] { rt::DoEvents(); })) return false;
        // The difference is taken before the old reading is overwritten: 1040 after 1000 gives
        // DurchlaufDauer 40 and VerzerrungsDelta_T 2.
        if (!S([&] {
                xtime.Halt();
                DurchlaufZeit = xtime.RunTime();
                DurchlaufDauer = DurchlaufZeit - LetzteDurchlaufZeit;
                VerzerrungsDelta_T = DurchlaufDauer / 20;
                LetzteDurchlaufZeit = DurchlaufZeit;
                SimulationPunktzahl = -7;
            }))
            return false;
        // While editing, the pass renders and sends nothing but returns true, so it still counts
        // towards ScannCount.
        if (EditierenAktiv) return true;
        if (!S([&] {
                for (long t = 0; t <= Tracks.UBound(); ++t) Tracks(t).Figur = -1;
                Tracks(SpurNummer).Figur = FigurNummer;
                ModusSetzen(SpurNummer, FigurNummer);
                // Set after ModusSetzen, which can put the track on the figure's first or last
                // frame: with frames 0 to 9 running backwards it leaves 9, and a wanted frame 5
                // set earlier would be lost. Negative frame numbers become 0.
                Tracks(SpurNummer).Frame = std::max<int32_t>(FrameNummer, 0);
            }))
            return false;
        for (long t = 0; t <= kLetzteSpur; ++t) {
            if (!S([&] {
                    AktuelleSpur = static_cast<int16_t>(t);
                    VerzerrungsValuesBerechnen(static_cast<int16_t>(t));
                }))
                return false;
        }
        // Cleared before rendering, so that a count of 0 in the send loop means this pass gave the
        // output no points and SetzeMindestPunktzahl is called for it.
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        for (int16_t seite = 0; seite <= 15; ++seite) {
            if (!S([&] {
                    AktuelleSpurseitenNummer = seite;
                    AusgabeRoutiene(seite);
                }))
                return false;
        }
        for (int16_t o = 0; o <= 15; ++o) {
            if (!S([&] {
                    AktuellerAusgabeWeg = o;
                    PunktzahlenZuruecksetzen();
                    if (ausgabe::Art(o) == DeviceKind::NoDevice) return;
                    LeerDurchlaeufe(o) = 0;
                    rt::DoEvents();
                    // Returning ends only this step; S then sees the moved count and repeats the
                    // pass.
                    if (einzelframeAufrufe != stand) return;
                    int16_t ausgabe = o;
                    if (OutputPointCount(o) == 0) SetzeMindestPunktzahl(ausgabe);
                    optimiceAusgabe(ausgabe);
                    if (Simulation) return;
                    Senden(o, stand);
                }))
                return false;
        }
        if (Simulation) {
            bool geschlossen = false;
            if (!S([&] { ausgabe::SimulationsbildZeichnen(geschlossen); })) return false;
            // Closing ends playback through raus: nochmal stays false, so the outer loop returns
            // and does not repeat the pass.
            if (geschlossen) raus = true;
        }
        return !raus;
    };

    int k = 0;
    for (;;) {
        // Taken anew for each pass, so it includes calls that ran during the last one; with the
        // old value a repeated pass would start over for ever. A repeat does not raise k.
        stand = einzelframeAufrufe;
        nochmal = false;
        if (!Durchlauf()) {
            if (nochmal) continue;
            return;
        }
        ++k;
        if (FigurNummer == -1) return;
        // Comes after the -1 test, so one more pass runs with no figure. With ScannCount 3, passes
        // 1 to 3 play the figure, k = 3 sets -1, and the loop returns after the fourth. ScannCount
        // 0 acts like 1.
        if (k >= ScannCount) {
            FigurNummer = -1;
            FrameNummer = 0;
        }
    }
}

// Switches output off in trapped steps. A step the trap gives up on makes the later ones skip,
// until abgebrochen is reset ahead of stopping the devices.
void FrmHaupt::LaserAus_Einzelframe() {
    ++einzelframeAufrufe;
    rt::ErrorTrap trap("LaserAus_Einzelframe", "frmHaupt");
    trap.OnAnswer([this](int a) { Antwortdbl = a; });
    bool abgebrochen = false;
    auto S = [&](auto&& schritt) {
        if (abgebrochen) return false;
        if (trap.Step(schritt)) return true;
        abgebrochen = true;
        return false;
    };
    S([] {
        for (long t = SpurStrahlSchalter.LBound(); t <= SpurStrahlSchalter.UBound(); ++t)
            if (ausgabe::InGrenzen(Tracks, t)) SpurStrahlSchalter(t) = 0;
    });
    S([] {
        rt::DoEvents();
        LaserAn = false;
    });
    S([&] {
        xtime.Halt();
        AusgabeStartZeit = xtime.RunTime();
        // Dark, where the user put it (see switching off).
        if (Simulation) SimulationsbildLoeschen();
    });
    CountDownLaeuft = false;
    S([] { ausgabe::Beschriften(61); });
    int16_t f = 0;
    S([&] {
        // Read before the devices stop, used afterwards to choose the icon; an empty track (-1) or
        // an EditorSpur outside the table gives 0.
        if (EditorSpur >= Tracks.LBound() && EditorSpur <= Tracks.UBound()) f = std::max<int16_t>(Tracks(EditorSpur).Figur, 0);
        for (long o = 0; o <= 15; ++o) TtlWunsch(o) = 0;
        rt::DoEvents();
        rt::DoEvents();
        AktuellFrameBesetzt = false;
    });
    // The devices are stopped whatever failed before: no beam may stay on.
    abgebrochen = false;
    for (long o = 0; o <= 15; ++o) {
        if (!S([o] { ausgabe::GeraetStoppen(o); })) break;
        rt::DoEvents();
    }
    S([&] {
        for (rt::PictureBox& icon : frmIcons.picIcon) icon.SetBorderStyle(1);
        ausgabe::IconWaehlen(f);
    });
    S([] { frmDMX.tmrStepTimer.SetEnabled(false); });
    S([&] {
        if (lstFiguren.Click) lstFiguren.Click();
        cmdPlay.SetEnabled(true);
    });
    // Run outside S, so a step given up on earlier cannot keep the forms from being enabled.
    rt::ResumeNext([] { rt::DoEvents(); });
    rt::ResumeNext([] { Modul_Global::EnableForms(); });
    TurboModus = false;
}
