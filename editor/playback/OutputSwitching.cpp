// Switching laser output on and off: the Play, Stop and Simulation buttons, the toggle
// LaserAnAus with its switch-on path (which runs the play loop inside the call) and its
// switch-off path, the device start step and the switch-on for a running timeline show.
#include "platform/vb/Numbers.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/shows/ShowParts.h"
#include "editor/playback/OutputSwitching.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/frmIcons.h"
#include "editor/live/frmLive.h"
#include "editor/media/CountDown.h"
#include "editor/media/clsDShowControl.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/OutputClock.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/EzAudDac.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/MLDriver.h"
#include "platform/dac/Riya.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>

namespace ausgabe {

namespace {
constexpr int kTextSimulationAus = 1402, kTextSimulationAn = 1403;
constexpr int kTextSimulationKnopf = 60, kTextSimulationLaeuft = 1278;

// Whether the Play caption reads text n; an empty text (a language file without it) is no
// caption of the running state.
bool PlayZeigt(int n) {
    const std::string& t = MessageTable(Sprache, n);
    return !t.empty() && frmHaupt.cmdPlay.Caption() == t;
}
} // namespace

std::string Beschriftung(bool An) {
    if (frmHaupt.Simulation) {
        const std::string& t = MessageTable(Sprache, An ? kTextSimulationAn : kTextSimulationAus);
        if (!t.empty()) return t;
    }
    return MessageTable(Sprache, An ? 62 : 61);
}

void Beschriften(int Text) {
    const std::string t = Text == 61 || Text == 62 ? Beschriftung(Text == 62) : MessageTable(Sprache, Text);
    frmHaupt.cmdPlay.SetCaption(t);
    frmHaupt.cmdStop.SetCaption(t);
    frmLive.cmdPlay.SetCaption(t);
    frmLive.cmdStop.SetCaption(t);
}

std::string SimulationsKnopf() {
    return MessageTable(Sprache, frmHaupt.Simulation ? kTextSimulationLaeuft : kTextSimulationKnopf);
}

void ModusBeschriften() {
    if (Laeuft())
        Beschriften(62);
    else if (Aus())
        Beschriften(61);
    frmHaupt.cmdSimulation.SetCaption(SimulationsKnopf());
}

// Where texts 61 and 62 are alike (before the language files are read) both hold, as before.
bool Laeuft() {
    return frmHaupt.cmdPlay.Caption() == MessageTable(Sprache, 62) || PlayZeigt(kTextSimulationAn);
}
bool Aus() { return frmHaupt.cmdPlay.Caption() == MessageTable(Sprache, 61) || PlayZeigt(kTextSimulationAus); }

void DmxIntervallSetzen() {
    const long i = Aus() ? 0 : 1;
    // The options keep the value at 10 or more; a timer takes at most 65535.
    frmHaupt.tmrDMX_IN.SetInterval(std::clamp<int32_t>(DmxAbfrageIntervall(i), 10, 65535));
}

int16_t Art(long o) {
    const long dev = OutputDevice(o);
    if (dev < Devices.LBound() || dev > Devices.UBound()) return DeviceKind::NoDevice;
    return Devices(dev).Kind;
}

void GeraetStoppen(long o) {
    const int16_t art = Art(o);
    if (art == DeviceKind::NoDevice || art == DeviceKind::Virtual) return;
    const int32_t handle = Devices(OutputDevice(o)).Handle;
    switch (art) {
    case DeviceKind::EzAudDac: frmHaupt.Result = dac::ezauddac::EzAudDacStop(handle); break;
    case DeviceKind::Helios: frmHaupt.Result = dac::helios::EzAudDacStop(handle); break;
    case DeviceKind::Tivra: frmHaupt.Result = dac::tivra::Tivra_StopFrame(handle); break;
    case DeviceKind::Zellforn: frmHaupt.Result = dac::zf::ZF_Stop_Frame(handle); break;
    case DeviceKind::JmLaser: frmHaupt.Result = dac::jmlaser::jmLaserStopOutput(handle); break;
    case DeviceKind::Riya:
        frmHaupt.Result = dac::riya::RiStopShow(static_cast<uint8_t>(handle & 0xFF));
        Modul_Global::Warte(100);
        break;
    case DeviceKind::MLDriver: frmHaupt.Antwortdbl = dac::mldriver::MLHaltShow(MLTreiberNr, handle); break;
    case DeviceKind::Idn: frmHaupt.Antwortdbl = dac::idn::MLHaltShow(IDNTreiberNr, handle); break;
    default: break;
    }
}

} // namespace ausgabe

namespace {

// Clears a flag when the scope ends, however it ends.
struct FlagLoeschen {
    bool& flag;
    ~FlagLoeschen() { flag = false; }
};

// The figure of the edited track, negative taken as 0.
int16_t EditierteFigur() {
    if (EditorSpur < Tracks.LBound() || EditorSpur > Tracks.UBound()) return 0;
    return std::max<int16_t>(Tracks(EditorSpur).Figur, 0);
}

// Selects entry `eintrag` of the DMX macro list when the desk has filled it that far.
void DmxMakro(int eintrag) {
    if (frmDMX.lstDMXMakro.ListCount() > eintrag) frmDMX.lstDMXMakro.SetListIndex(eintrag);
}

// Whether some output is bound to a real device (a kind other than 0 and 1).
bool EchtesGeraet() {
    for (long o = 0; o <= 15; ++o) {
        const int16_t art = ausgabe::Art(o);
        if (art != DeviceKind::NoDevice && art != DeviceKind::Virtual) return true;
    }
    return false;
}

void IconRahmen() {
    for (rt::PictureBox& icon : frmIcons.picIcon) icon.SetBorderStyle(1);
}

void FigurenlisteKlick() {
    if (frmHaupt.lstFiguren.Click) frmHaupt.lstFiguren.Click();
}

} // namespace

// ---- the buttons -----------------------------------------------------------------------------

void FrmHaupt::cmdPlay_Click() {
    if (cmdPlayBesetzt) return;
    cmdPlayBesetzt = true;
    FlagLoeschen frei{cmdPlayBesetzt};
    cmdStop.SetVisible(true);
    frmLive.cmdStop.SetVisible(true);
    LaserAnAus();
    cmdPlay.SetValue(rt::vbUnchecked);
    rt::DoEvents();
}

void FrmHaupt::cmdStop_Click() {
    if (cmdStopBesetzt) return;
    cmdStopBesetzt = true;
    {
        FlagLoeschen frei{cmdStopBesetzt};
        LaserAnAus();
        cmdStop.SetValue(rt::vbUnchecked);
        rt::DoEvents();
    }
    cmdStop.SetVisible(false);
    frmLive.cmdStop.SetVisible(false);
}

void FrmHaupt::cmdSimulation_Click() {
    if (cmdSimulationBesetzt) return;
    cmdSimulationBesetzt = true;
    FlagLoeschen frei{cmdSimulationBesetzt};
    rt::ErrorTrap trap("cmdSimulation_Click", "frmHaupt");
    trap.Short();
    if (!trap.Step([&] {
            if (!ausgabe::Aus()) {
                LaserAnAus();
                rt::DoEvents();
            }
        }))
        return;
    if (!trap.Step([&] {
            if (Simulation) {
                frmSimulationsfenster.Show();
                frmSimulationsfenster.SetWindowState(rt::vbNormal);
                frmSimulationsfenster.SetFocus();
            } else {
                SimulationInitialisieren();
            }
        }))
        return;
    if (!trap.Step([&] {
            if (ausgabe::Aus()) tmrLaserausgabeStart.SetEnabled(true);
        }))
        return;
    trap.Step([&] { cmdSimulation.SetValue(rt::vbUnchecked); });
}

void ausgabe::InDieSimulation() {
    FrmHaupt& h = frmHaupt;
    const bool aufDemSchirm = h.Simulation && frmSimulationsfenster.IsLoaded() && frmSimulationsfenster.Visible() &&
                              frmSimulationsfenster.WindowState() != rt::vbMinimized;
    if (!aufDemSchirm) {
        h.cmdSimulation_Click();
        return;
    }
    if (Aus()) h.tmrLaserausgabeStart.SetEnabled(true);
}

void FrmHaupt::tmrLaserausgabeStart_Timer() {
    tmrLaserausgabeStart.SetEnabled(false);
    LaserausgabeAnschalten();
}

// ---- the toggle ------------------------------------------------------------------------------

void FrmHaupt::LaserAnAus() {
    LaserAnAusLaeuft = true;
    // Cleared on every exit, also through the error trap, so that no later stop waits for a
    // switch that has ended.
    FlagLoeschen frei{LaserAnAusLaeuft};

    rt::ErrorTrap trap("LaserAnAus", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwortdbl = a; });
    // Each statement group runs under the trap: OK goes on with the next, Cancel and error
    // 53 re-enable the windows and leave.
    auto S = [&](auto&& schritt) {
        const bool schonVerlassen = trap.ChainLeft();
        if (trap.ChainStep(schritt)) return true;
        if (!schonVerlassen) Modul_Global::EnableForms();
        return false;
    };

    if (!S([] {
            rt::DoEvents();
            Modul_Global::DissableForms();
        }))
        return;
    if (!S([] { ausgabe::DmxIntervallSetzen(); })) return;

    if (!ausgabe::Aus()) {
        // ---- switch-off path ----
        if (!S([] { DmxMakro(2); })) return;
        if (!S([] {
                for (long t = SpurStrahlSchalter.LBound(); t <= SpurStrahlSchalter.UBound(); ++t)
                    if (ausgabe::InGrenzen(Tracks, t)) SpurStrahlSchalter(t) = 0;
            }))
            return;
        if (!S([&] {
                cmdStop.SetVisible(false);
                rt::DoEvents();
            }))
            return;
        if (!S([&] {
                LaserAn = false;
                xtime.Halt();
                AusgabeStartZeit = xtime.RunTime();
            }))
            return;
        // The simulation window stays where it is, dark: hidden and shown again at the next
        // start it would come up over the windows the user works in.
        if (!S([&] {
                if (Simulation) SimulationsbildLoeschen();
            }))
            return;
        CountDownLaeuft = false;
        // From here on the play loop sends nothing more and ends at its next caption test.
        if (!S([] { ausgabe::Beschriften(61); })) return;
        // Output off ends the turbo, unless the "Turbo" box asks for it (as show mode ticks it
        // while its black window stands): the box and the flag then still agree.
        if (checkTurbo.Value() == rt::vbUnchecked) TurboModus = false;
        int16_t f = EditierteFigur();
        if (!S([&] {
                for (long o = 0; o <= 15; ++o) TtlWunsch(o) = 0;
                rt::DoEvents();
            }))
            return;
        if (!S([&] {
                IconRahmen();
                rt::DoEvents();
                AktuellFrameBesetzt = false;
            }))
            return;
        for (long o = 0; o <= 15; ++o) {
            if (!S([o] { ausgabe::GeraetStoppen(o); })) return;
            rt::DoEvents();
        }
        if (!S([&] {
                IconRahmen();
                ausgabe::IconWaehlen(f);
            }))
            return;
        if (!S([] { frmDMX.tmrStepTimer.SetEnabled(false); })) return;
        if (!S([] { FigurenlisteKlick(); })) return;
        if (!S([&] {
                cmdPlay.SetEnabled(true);
                rt::DoEvents();
            }))
            return;
        if (!S([] {
                if (DevicesSchliessenWennLaserAus) Modul_Global::CloseDACDevices(false);
            }))
            return;
        S([] { Modul_Global::EnableForms(); });
        return;
    }

    // ---- switch-on path ----
    if (!S([] { Modul_Global::OpenDACDevices(); })) return;
    if (!S([] { DmxMakro(1); })) return;
    if (!S([&] { cmdStop.SetVisible(true); })) return;
    if (!S([&] {
            xtime.Halt();
            AusgabeStartZeit = xtime.RunTime();
            DurchlaufZeit = AusgabeStartZeit;
            LetzteDurchlaufZeit = DurchlaufZeit;
            DurchlaufDauer = 0;
        }))
        return;
    if (Simulation || !EchtesGeraet()) {
        // No real device: the simulation button switches to the simulation window and arms
        // the laser-start timer.
        S([&] {
            rt::DoEvents();
            Modul_Global::EnableForms();
            rt::DoEvents();
            ausgabe::InDieSimulation();
        });
        return;
    }
    if (!S([&] {
            EditierenAktiv = false;
            cmdPlay.SetEnabled(false);
            LaserAn = true;
            AktuellFrameBesetzt = false;
        }))
        return;
    if (!S([] { ausgabe::Beschriften(62); })) return;
    int16_t f = EditierteFigur();
    if (!S([] { ausgabe::SpurenLeeren(); })) return;
    if (!S([&] {
            ausgabe::IconWaehlen(f);
            FigurenlisteKlick();
            rt::DoEvents();
        }))
        return;
    if (!S([&] { DeviceAusgabe_Starten(); })) return;
    bool figur = false;
    for (long t = 0; t <= Tracks.UBound(); ++t) {
        if (!S([&] {
                if (t > kLetzteSpur) return;  // the effect tables end at the last track
                ModusSetzen(static_cast<int16_t>(t), Tracks(t).Figur);
                if (Tracks(t).Figur >= 0) figur = true;
            }))
            return;
    }
    if (!figur) {
        if (!S([&] {
                picFigur.SetCurrentX(-32768);
                picFigur.SetCurrentY(110);
                picFigur.SetForeColor(0xFFFFFF);
                rt::DoEvents();
                picFigur.Print(MessageTable(Sprache, 93));
                Modul_Global::Warte(500);
            }))
            return;
    }
    if (!S([&] {
            cmdPlay.SetEnabled(true);
            Modul_Global::EnableForms();
            rt::DoEvents();
            Modul_Global::Warte(50);
        }))
        return;
    LaserAnAusLaeuft = false;
    Abspielen();
    rt::DoEvents();
}

void FrmHaupt::DeviceAusgabe_Starten() {
    Modul_Global::OpenDACDevices();
    rt::DoEvents();
    LaserAn = true;
    Modul_Global::Warte(50);
    for (AktuellerAusgabeWeg = 0; AktuellerAusgabeWeg <= 15; ++AktuellerAusgabeWeg) {
        const long o = AktuellerAusgabeWeg;
        const int16_t art = ausgabe::Art(o);
        if (art != DeviceKind::MLDriver && art != DeviceKind::Idn && art != DeviceKind::JmLaser) continue;
        const int32_t handle = Devices(OutputDevice(o)).Handle;
        switch (art) {
        case DeviceKind::MLDriver:
            Antwortdbl = dac::mldriver::MLInitShow(MLTreiberNr, handle);
            rt::DoEvents();
            break;
        case DeviceKind::Idn:
            Antwortdbl = dac::idn::MLInitShow(IDNTreiberNr, handle);
            rt::DoEvents();
            break;
        case DeviceKind::JmLaser: Result = dac::jmlaser::jmLaserStartOutput(handle); break;
        default: break;
        }
    }
}

void FrmHaupt::LaserausgabeAnschalten() {
    rt::ErrorTrap trap("LaserausgabeAnschalten", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwortdbl = a; });
    const bool gestartet = trap.Run([&] {
        rt::DoEvents();
        Modul_Global::Warte(100);
        EditierenAktiv = false;
        if (!Simulation && !EchtesGeraet()) SimulationInitialisieren();
        ausgabe::DmxIntervallSetzen();
        DeviceAusgabe_Starten();
        rt::DoEvents();
        ausgabe::Beschriften(62);
        MedienEndeZeit = ShowMedienPlayer.DS_GetDuration() * 1000;
        rt::DoEvents();
    });
    if (gestartet) {
        Abspielen();
    } else if (!ausgabe::Aus()) {
        // A start that failed half-way must not leave the devices started and the captions
        // showing output on with no loop running.
        LaserAnAus();
    }
}

void ausgabe::SpurenLeeren() {
    for (long t = 0; t <= Tracks.UBound(); ++t) {
        Tracks(t).Figur = -1;
        if (InGrenzen(TrackShowparts, t)) TrackShowparts(t) = {-1, 0};
        if (InGrenzen(ShowpartPosition, t)) ShowpartPosition(t) = 0;
    }
}

void ausgabe::IconWaehlen(int16_t& f) {
    if (f >= frmHaupt.lstFiguren.ListCount()) return;
    frmIcons.picIcon_Pseudo_Click(f);
}

void ausgabe::SimulationsbildZeichnen(bool& geschlossen) {
    if (!frmSimulationsfenster.Visible()) {
        Beschriften(61);
        geschlossen = true;
        return;
    }
    if (!frmSimulationsfenster.BeamerShow)
        frmSimulationsfenster.SetCaption("Simulation, Punktzahl = " + vb::CStr(SimulationPunktzahl / 7));
    // A pass sooner than the screen's next refresh would draw a frame nobody sees.
    if (SimulationsbildFaellig()) {
        if (SimOpenGL)
            OpenGL::BildZeichnen();
        else
            DirX8::BildZeichnen();
    }
    rt::DoEvents();
}
