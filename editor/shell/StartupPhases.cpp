// The start-up phases after the early phase whose work belongs to later parts of the
// program: each shows its steps on the splash window, writes its log lines and passes its
// milestones in the start-up's order; the work itself comes with those parts.
#include "editor/canvas/ColourTable.h"
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/effects/frmEffekts.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/library/frmIcons.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/frmMidi.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/EffectState.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shows/frmShowInfo.h"
#include "editor/shell/KeyNames.h"
#include "editor/shell/RemoteControl.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/Pending.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Phase 8 (the global show data) is in ShowDataCreation.cpp.


// Phase 9: the display names of the keys.
void FrmHaupt::TastenNamenVorbelegen() { StartSchritt(TastenNamenStandard); }


// Phase 11: the test pictures and fixed figures counted (the defaults before it are in
// StartDefaults.cpp). They take the figure numbers below the mouse cross (-4).
void FrmHaupt::TestbilderZaehlen() {
    double untergrenze = -4;
    auto zaehlen = [&](const std::string& muster) {
        for (std::string name = vb::Dir(muster); !name.empty(); name = vb::Dir()) untergrenze -= 1;
    };
    if (!StartSchritt([&] { zaehlen(ProgrammDataPfad + "TestBilder/*.bin"); })) return;
    Meilenstein("Testbilder suchen erledigt");
    if (!StartSchritt([&] { zaehlen(UserDataPfad + "FixFiguren/*.qdb"); })) return;
    Meilenstein("FixFiguren suchen erledigt");
    if (!StartSchritt([&] { FigurenUntergrenze = static_cast<long>(untergrenze); })) return;
    StartSchritt(rt::DoEvents);
}

namespace {

// The working folder of the undo snapshots, without its final separator.
std::string UndoOrdnerOhneTrenner() { return TempPfad + ProgrammOrdnerName + "Temp"; }

// A folder that cannot be emptied or removed is reported by the start-up's error box and the
// start-up goes on; the access error it raises would otherwise read as an unwritable debug
// log, which ends the start-up.
void OrdnerSchritt(const std::function<void()>& Anweisung, const std::string& Was) {
    if (auto fehler = rt::Guard(Anweisung); fehler) {
        if (fehler->Number() != vb::ErrPathFileAccess) throw *fehler;
        throw vb::VbError(vb::ErrPermissionDenied, "frmHaupt", Was + ": " + fehler->Description());
    }
}

} // namespace

// Phase 12: undo files of a crashed run rescued, the working folder emptied. Snapshots left
// there come from a run that did not end in order; copied with the endings of figure and
// event-list files, the user can open them.
void FrmHaupt::UndoDateienRetten() {
    const std::string ordner = UndoOrdnerOhneTrenner();
    const std::string rettung = UserDataPfad + "UndoFiles_Restore/";
    UndoDateienGerettet = false;
    if (!StartSchritt([&] { StartText("Checking old Undo files..."); })) return;
    if (!StartSchritt([] { Modul_Global::Warte(50); })) return;
    bool vorhanden = false;
    if (!StartSchritt([&] { vorhanden = Modul_Global::OrdnerExistiert(ordner); })) return;
    if (vorhanden) {
        if (!StartSchritt([] { frmStartFenster.HideForMessage(); })) return;
        if (!StartSchritt(rt::DoEvents)) return;
        // The rescue is not asked for: it always runs.
        if (!StartSchritt([&] {
                if (!Modul_Global::OrdnerExistiert(rettung)) vb::MkDir(rettung);
            }))
            return;
        auto retten = [&](const std::string& muster, const std::string& endung) {
            std::vector<std::string> namen;
            if (!StartSchritt([&] {
                    for (std::string n = vb::Dir(ordner + "/" + muster); !n.empty(); n = vb::Dir()) namen.push_back(n);
                }))
                return false;
            for (const std::string& n : namen)
                if (!StartSchritt([&] {
                        OrdnerSchritt([&] { vb::FileCopy(ordner + "/" + n, rettung + n.substr(0, n.size() - 3) + endung); },
                                      MessageTable(Sprache, 1315) + " " + n);
                    }))
                    return false;
            return true;
        };
        if (!retten("UndoFigur*.*", "qdb")) return;
        if (!retten("UndoSequenz*.*", "seq")) return;
        if (!StartSchritt([&] { UndoDateienGerettet = true; })) return;
        if (!StartSchritt([] {
                frmStartFenster.Show();
                Modul_Global::FensterImVordergrund(frmStartFenster.hWnd(), true);
            }))
            return;
        // Emptied and removed; a sub-folder is not listed, so the removal then fails and the
        // folder stays in use with what it holds.
        std::vector<std::string> dateien;
        if (!StartSchritt([&] {
                for (std::string n = vb::Dir(ordner + "/*.*"); !n.empty(); n = vb::Dir()) dateien.push_back(n);
            }))
            return;
        for (const std::string& n : dateien)
            if (!StartSchritt([&] {
                    OrdnerSchritt([&] { vb::Kill(ordner + "/" + n); }, MessageTable(Sprache, 1316) + " " + n);
                }))
                return;
        if (!StartSchritt([&] { OrdnerSchritt([&] { vb::RmDir(ordner); }, MessageTable(Sprache, 1317) + " " + ordner); }))
            return;
    }
    // A folder that could not be removed stays in use as it is.
    if (!StartSchritt([&] {
            if (!Modul_Global::OrdnerExistiert(ordner)) vb::MkDir(ordner);
        }))
        return;
    Meilenstein("TempDirectory erstellen erledigt");
    StartSchritt(rt::DoEvents);
}

// Phases 9 and 13, the defaults, are in StartDefaults.cpp.

// Phase 14: DMX desk state, DMX routing map, colour-correction defaults, device point
// buffers and a few working values.
void FrmHaupt::DmxStartwerte() {
    Meilenstein("frmdmx_Load erledigt");
    if (!StartSchritt([] {
            for (long o = 0; o <= 15; ++o) UebergangsBreite(o) = 2000;
        }))
        return;
    if (!StartSchritt(DmxRoutingIdentitaet)) return;
    if (!StartSchritt([] {
            for (long a = 1; a <= kDmxKanaele; ++a) {
                for (long b = 1; b <= kDmxKanaele; ++b) DmxUeberblendDelta(a, b) = 0;
                DmxIstWerte(a) = 0;
                DmxOut(a) = 0;
            }
        }))
        return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([] {
            std::string standard;
            Modul_Global::DMXmap_Laden(standard);
        }))
        return;
    Meilenstein("DMX Map laden erledigt");
    if (!StartSchritt([] {
            for (long o = 0; o <= LetzteAusgabe; ++o)
                for (long c = 0; c <= 2; ++c) {
                    Steigung(o, c) = 1.0;
                    Offset(o, c) = 0.0;
                }
        }))
        return;
    if (!StartSchritt([&] { MaxPunktzahl = 3000; })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([] {
            DmxMakroNr = 0;
            DmxReglerSperre = 0;
            AktuellerSchritt = 0;
            DmxSendenAnstehend = false;
            DmxKanalzahl = 50;
        }))
        return;
    if (!StartSchritt([&] { Dimensionieren(); })) return;
    Meilenstein("Dimensionieren geschafft");
    if (!StartSchritt([&] {
            ZellBreite = 170.0 / 7.0;
            ZeilenHoehe = 50;
            TurboModus = false;
            Eckzahl = 6;
            ColourTable = -1;
        }))
        return;
    StartSchritt([] {
        for (long c = 0; c <= 2; ++c) Farbtabelle(-1, c) = 0;
    });
}

// Phase 15: effect-window sliders, then the palette and frame scroll bars.
namespace {

// The range and start of one effect slider; each property is set in the table's order, since
// setting Min or Max moves the value into the range and raises Change.
struct EffektRegler {
    int Min, Max, Value;
    bool MaxZuerst;
};

EffektRegler ReglerVonKanal(int k) {
    if (k == 0) return {127, 0, 127, false};
    if (k == 2 || k == 3) return {127, 0, 0, true};
    if (k >= 4 && k <= 6) return {127, 0, 127, true};
    if (k == 13) return {0, 127, 0, false};
    return {-180, 180, 0, false};
}

} // namespace

void FrmHaupt::StartReglerEinstellen() {
    if (!StartSchritt([&] { scrFarbe3.SetValue(scrFarbe3.Max()); })) return;
    for (auto* regler : {&frmEffekts.scrEffektWert, &frmEffekts.scrStartEffektWert})
        for (int k = 0; k <= 16; ++k) {
            const EffektRegler r = ReglerVonKanal(k);
            auto min = [&] { (*regler)(k).SetMin(r.Min); };
            auto max = [&] { (*regler)(k).SetMax(r.Max); };
            if (!StartSchritt(r.MaxZuerst ? std::function<void()>(max) : std::function<void()>(min))) return;
            if (!StartSchritt(r.MaxZuerst ? std::function<void()>(min) : std::function<void()>(max))) return;
            if (!StartSchritt([&] { (*regler)(k).SetValue(r.Value); })) return;
            if (!StartSchritt([&] { (*regler)(k).SetLargeChange(10); })) return;
        }
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartText("Open DMX Window ..."); })) return;
    Meilenstein("Effektfenster SCR`s eingestellen geschafft");
    if (!StartSchritt([&] { scrFrame.SetMin(0); })) return;
    if (!StartSchritt([&] { scrFrame.SetMax(0); })) return;
    StartSchritt([&] { scrFrame.SetValue(0); });
}

// Phase 16: track labels, standard colour table, palette view, favourite colours.
void FrmHaupt::StartFarbtabellen() {
    // The selector lists the 48 tracks once, in track order.
    if (!StartSchritt([&] { ComboDeviceNr.Clear(); })) return;
    for (int t = 0; t <= 47; ++t)
        if (!StartSchritt([&] { ComboDeviceNr.AddItem(std::string(1, static_cast<char>('A' + t / 3)) + " " + std::to_string(t)); }))
            return;
    // Raises the selector's Click: track 0 becomes the edited track.
    if (!StartSchritt([&] { ComboDeviceNr.SetListIndex(0); })) return;
    if (!StartSchritt([&] { StartText("Creating colortables ......"); })) return;
    if (!StartSchritt([&] { Standard_QDL_Palette_erstellen(); })) return;
    if (!StartSchritt([&] { Palette_Darstellen(0, 0); })) return;
    // The swatches the settings held are replaced: 0 … 19 by the defaults, the rest black.
    for (int n = 0; n < Pic_Lieblingsfarbe.Count(); ++n)
        if (!StartSchritt([&] {
                Pic_Lieblingsfarbe(n).SetBackColor(0);
                Pic_Lieblingsfarbe(n).SetTag("0");
            }))
            return;
    if (!StartSchritt([&] { LieblingsfarbenResetBelegen(); })) return;
    Meilenstein("Palette_erstellen, Palette_Darstellen und Lieblingsfarben initialisieren geschafft");
    StartSchritt(rt::DoEvents);
}

// Phase 17: figure icon window, laser hardware, settings file, device choosers and binding.
void FrmHaupt::StartHardwareUndEinstellungen() {
    if (!StartSchritt([] { frmIcons.Show(); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartLogZeile("Init_Hardware ***aus Routiene frmHaupt: frm_Load Aufgerufen"); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartText("Init DAC-Hardware ..."); })) return;
    if (!StartSchritt([&] { Init_Hardware(); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartText("Init DAC-Hardware ... OK .... start to load ini file"); })) return;
    if (!StartSchritt([&] { StartLogZeile("Init_Hardware __________________________Ausgefuehrt"); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    Meilenstein("Init_Hardware geschafft");
    // The sample show is the library's first folder while it exists; a folder the settings
    // name replaces it.
    if (!StartSchritt([] {
            if (Modul_Global::OrdnerExistiert(UserDataPfad + Modul_Global::kBeispielShowOrdner)) StartPfad(1) = UserDataPfad + Modul_Global::kBeispielShowOrdner;
        }))
        return;
    if (!StartSchritt([&] { IniLaden(); })) return;
    for (int c = formOptionen.ComboDeviceNr.LBound(); c <= formOptionen.ComboDeviceNr.UBound(); ++c) {
        if (!formOptionen.ComboDeviceNr.Exists(c)) continue;
        if (!StartSchritt([&] { formOptionen.ComboDeviceNr(c).Clear(); })) return;
        for (long j = 0; j <= 15; ++j)
            if (!StartSchritt([&] {
                    formOptionen.ComboDeviceNr(c).AddItem(HardwareBezeichnung(j) + ":" + Devices(OutputDevice(j)).Name);
                }))
                return;
    }
    if (!StartSchritt(rt::DoEvents)) return;
    // A system without bound outputs: the devices go to the outputs in order (A the virtual
    // device), bound from the highest down. Only the 16 outputs A to P exist to bind.
    bool gebunden = false;
    if (!StartSchritt([&] {
            for (int o = 0; o <= 15; ++o)
                if (formOptionen.lstHardware(o).ListIndex() > 0) gebunden = true;
        }))
        return;
    if (!gebunden) {
        long hoechstes = 0;
        if (!StartSchritt([&] { hoechstes = std::min<long>(Devices.UBound(), 16); })) return;
        for (long k = hoechstes; k >= 1; --k)
            if (!StartSchritt([&] { formOptionen.lstHardware(static_cast<int>(k - 1)).SetListIndex(static_cast<int>(k)); }))
                return;
    }
    if (!StartSchritt([] { formOptionen.ComboDeviceNr(0).SetListIndex(0); })) return;
    // The language is known: a temporary folder that took no log line is told now, once.
    if (!StartSchritt([] { DebugLogFehlerMelden(); })) return;
    Meilenstein("IniLaden geschafft");
}

namespace {

// The forced load of the library from the folder the folder list shows.
void BibliothekLadenErzwingen() {
    bool ShowBeibehalten = false;
    frmHaupt.lstDir_Gewechselt(ShowBeibehalten);
}

} // namespace

// Phase 18: effect start values of the tracks, the figure library, the working figure.
void FrmHaupt::StartBibliothek() {
    if (!StartSchritt([&] {
            frmEffekts.txtValue(1).SetText("0");
            FaktorRotate_Absolut = 0.03;
            FaktorStauch_Absolut = 0.01;
        }))
        return;
    if (!StartSchritt([] {
            const long letzteSpur = vb::CInt(SpurAnzahl / 19.0) - 1;
            for (long t = 0; t <= letzteSpur; ++t) EffektStartwerteSetzen(t);
        }))
        return;
    Meilenstein("Vorzeichen TempIst usw  geschafft");
    if (!StartSchritt([] {
            for (long k = 0; k <= KeyFigur.UBound(); ++k) KeyFigur(k) = 0;
            for (long k = 1; k <= DateiListe.UBound(); ++k) DateiListe(k).clear();
        }))
        return;
    if (!StartSchritt([] { frmMidi.Show(); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartText("Create new colortable........."); })) return;
    if (!StartSchritt([&] { PicFarbwahl_Ausmalen(0); })) return;
    if (!StartSchritt([&] { cmdNewFarbpalette_Click(); })) return;
    if (StartDatei.empty()) {
        if (!StartSchritt(rt::DoEvents)) return;
        if (!StartSchritt([&] { StartText("Change Directory in Figurelist...."); })) return;
        // A start folder that has gone is no error: the library comes from the user's folder.
        if (!StartSchritt([&] {
                lstDir.SetPath(Modul_Global::OrdnerExistiert(StartPfad(1)) ? StartPfad(1) : UserDataPfad);
            }))
            return;
    }
    if (!StartSchritt([&] { Init = false; })) return;
    bool laden = false;
    if (!StartSchritt([&] { laden = lstDir.Path() != AlterLstDirPfad; })) return;
    if (laden) {
        if (!StartSchritt(rt::DoEvents)) return;
        if (!StartSchritt([&] { StartText("Change Directory in Figurelist...."); })) return;
        if (!StartSchritt([&] { AlterLstDirPfad.clear(); })) return;
        if (!StartSchritt([] { frmIcons.PicIcons_Unload(); })) return;
        if (!StartSchritt([] { frmIcons.picIcon_Erstellen(1); })) return;
        if (!StartSchritt(BibliothekLadenErzwingen)) return;
    } else {
        const int eintraege = lstFiguren.ListCount();
        for (int e = 0; e < eintraege; ++e)
            if (!StartSchritt([&] { frmIcons.Refresch_Icon(e, 0); })) return;
    }
    Meilenstein("lstDir_Gewechselt geschafft");
    if (!StartSchritt([&] { cmdNeu_Click(); })) return;
    if (!StartSchritt([&] { BildMalen(EditorSpur, false); })) return;
    Meilenstein("cmdNeu_Click und BildMalen geschafft");
    // The rotate command of the marked points, as the editor's button 3 runs it.
    StartSchritt([&] {
        if (cmdDo.Click) cmdDo.Click(3);
    });
}

// Phase 19: test pictures and fixed figures loaded into the slots below the mouse cross.
void FrmHaupt::StartTestbilderLaden() {
    double n = -4;
    // Slot m sits directly below slot m - 1 in the test-picture window.
    auto platzieren = [&](int m) {
        if (!StartSchritt([&] { frmTestbild.frame_Rahmen.SetHeight(m * frmTestbild.picTestbild(m - 1).Height()); })) return false;
        if (!StartSchritt(rt::DoEvents)) return false;
        if (!StartSchritt([&] {
                rt::Load(frmTestbild.lblTestbild, m);
                rt::Load(frmTestbild.picTestbild, m);
            }))
            return false;
        if (!StartSchritt([&] {
                const rt::PictureBox& davor = frmTestbild.picTestbild(m - 1);
                frmTestbild.picTestbild(m).SetTop(davor.Top() + davor.Height());
            }))
            return false;
        return StartSchritt([&] {
            frmTestbild.lblTestbild(m).SetTop(frmTestbild.picTestbild(m).Top());
            frmTestbild.lblTestbild(m).SetVisible(true);
            frmTestbild.picTestbild(m).SetVisible(true);
        });
    };

    std::vector<std::string> testbilder, fixFiguren;
    if (!StartSchritt([&] {
            for (std::string d = vb::Dir(ProgrammDataPfad + "TestBilder/*.bin"); !d.empty(); d = vb::Dir()) testbilder.push_back(d);
        }))
        return;
    for (const std::string& datei : testbilder) {
        n -= 1;
        const int m = static_cast<int>(-n);
        if (&datei == &testbilder.front()) {
            if (!StartSchritt(rt::DoEvents)) return;
            if (!StartSchritt([&] { StartText("Loading test pictures ......."); })) return;
        }
        if (!platzieren(m)) return;
        if (!StartSchritt([&] { frmTestbild.lblTestbild(m).SetCaption(vb::CStr(n) + datei); })) return;
        if (!StartSchritt([&] { TestbildLaden(ProgrammDataPfad + "TestBilder/" + datei, static_cast<int16_t>(n)); })) return;
    }
    if (!StartSchritt([&] {
            for (std::string d = vb::Dir(UserDataPfad + "FixFiguren/*.qdb"); !d.empty(); d = vb::Dir()) fixFiguren.push_back(d);
        }))
        return;
    for (const std::string& datei : fixFiguren) {
        n -= 1;
        const int m = static_cast<int>(-n);
        if (!platzieren(m)) return;
        if (!StartSchritt([&] { frmTestbild.lblTestbild(m).SetCaption(datei); })) return;
        if (!StartSchritt([&] { Qdb_Laden(vb::CStr(n), UserDataPfad + "FixFiguren/" + datei); })) return;
        // A fixed figure that does not load is left out with a log line, the first one too:
        // ending the program here would block every start until the file is removed.
        if (FigurLadenFehlgeschlagen) {
            FigurLadenFehlgeschlagen = false;
            if (!StartSchritt([&] { StartLogZeile("FixFigur nicht geladen: " + datei); })) return;
            continue;
        }
        if (!StartSchritt([&] { frmTestbild.Refresch_IconTestbild(static_cast<int32_t>(n)); })) return;
    }
    // Every caption's top edge at the vertical middle of its picture, the built-in ones too.
    for (int m = frmTestbild.picTestbild.LBound(); m <= frmTestbild.picTestbild.UBound(); ++m) {
        if (!frmTestbild.picTestbild.Exists(m)) continue;
        if (!StartSchritt([&] {
                const rt::PictureBox& bild = frmTestbild.picTestbild(m);
                frmTestbild.lblTestbild(m).SetTop(bild.Top() + bild.Height() / 2);
            }))
            return;
    }
    Meilenstein("Testbilder und FixFiguren Laden geschafft");
    if (!StartSchritt([] { DmxMakroNr = 0; })) return;
    StartSchritt(rt::DoEvents);
}

// Phase 20: captions of all windows, sequencer settings, the closing lines of the start-up,
// show information, the F-key label, the main window's placement and the skins.
void FrmHaupt::StartBeschriftenUndPlatzieren() {
    if (!StartSchritt([&] { StartText("Labeling buttons......."); })) return;
    if (!StartSchritt(Modul_Global::BeschrifteAlles)) return;
    Meilenstein("Beschrifte Buttons aller Fenster geschafft");
    if (!StartSchritt([] { frmSequenzer.tmrZeitAktualisieren.SetEnabled(false); })) return;
    for (int i = 0; i < formOptionen.lblSpurSeite.Count(); ++i)
        if (!StartSchritt([i] { formOptionen.lblSpurSeite(i).SetCaption(HardwareBezeichnung(i) + " ="); })) return;
    Meilenstein("frmSequenzereinstellungen  erledigt");
    if (!StartSchritt([] { frmSequenzer.Speed = 1; })) return;
    if (!StartSchritt([] { frmSequenzer.optDeviceNr_Click(0); })) return;
    if (!StartSchritt([] { frmSequenzer.BeschrifteSequenzerButtons(); })) return;
    const std::string sterne(67, '*');
    if (!StartSchritt([&] {
            StartLogZeile("frmHaupt  ------------------------------------------------------------- frm_Load Ausgefuehrt");
        }))
        return;
    for (int i = 0; i < 3; ++i)
        if (!StartSchritt([] { WriteLogLine(""); })) return;
    if (!StartSchritt([&] { WriteLogLine(sterne); })) return;
    if (!StartSchritt([&] { StartLogZeile("Programm Lauuft"); })) return;
    if (!StartSchritt([&] { WriteLogLine(sterne); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([] { SimulationsfensterVerbergen = false; })) return;
    if (!StartSchritt([] { frmSimulationsfenster.Unload(); })) return;
    if (!StartSchritt([&] { DateiNr = static_cast<int16_t>(vb::FreeFile()); })) return;
    // The default show information, when the program-data folder holds it.
    bool infoDa = false;
    if (!StartSchritt([&] { infoDa = !vb::Dir(ProgrammDataPfad + Modul_Global::kStandardShowInfo).empty(); })) return;
    if (infoDa) {
        if (!StartSchritt([] { frmShowInfo.LadeShowInfo(ProgrammDataPfad, Modul_Global::kStandardShowInfo); })) return;
        if (!StartSchritt(rt::DoEvents)) return;
        if (!StartSchritt([] { frmShowInfo.Unload(); })) return;
    }
    // The F-key bank: red for bank 0, towards blue for the higher banks.
    if (!StartSchritt([] {
            frmSequenzer.lblFTaste.SetCaption("F-" + vb::CStr(FTastenBank));
            frmSequenzer.lblFTaste.SetBackColor(
                gfx::RGB(255 - 21 * FTastenBank, 10 * FTastenBank, 21 * FTastenBank));
        }))
        return;
    // A placement being saved or restored ends the load here.
    if (FensterpositionAktiv) {
        StartAbgebrochen = true;
        return;
    }
    if (!StartSchritt([&] { Fensterposition_Setzen::FensterpositionLaden(*this, "frmHaupt"); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartText("Ready ....."); })) return;
    if (!StartSchritt([&] { dlgDatei.SetInitDir(StartPfad(6)); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartText("Looking for new Software version....."); })) return;
    StartSchritt(Modul_Global::SkinnAlleAktualisieren);
}

// Phase 21: a pending start file is announced on the splash and opened by its timer a few
// seconds later; otherwise the first-start questions and the start-function window.
void FrmHaupt::StartDateiOderStartfenster() {
    // From here a handed-over file is opened as it comes.
    StartDateiAbwarten = false;
    if (StartDatei.empty()) {
        ErsterStartUndStartfenster();
        return;
    }
    if (!StartSchritt([] {
            frmStartFenster.Show();
            Modul_Global::FensterImVordergrund(frmStartFenster.hWnd(), true);
        }))
        return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartText("Loading file: " + StartDatei); })) return;
    StartSchritt([&] { tmrStartDatei.SetEnabled(true); });
}

// Phase 22: colour correction of every output, old figure files saved again, the mouse-cross
// figure's defaults, the automatic-load timer (or the notice of rescued undo files).
void FrmHaupt::StartAusgabenVorbereiten() {
    for (int16_t n = LetzteAusgabe; n >= 0; --n) {
        if (!StartSchritt([n] { formOptionen.FarbenKorrigieren(n); })) return;
        if (!StartSchritt(rt::DoEvents)) return;
    }
    if (FigurenNeuSpeichern) {
        if (!StartSchritt([] { FigurenNeuSpeichern = false; })) return;
        if (!StartSchritt([&] { cmdOpt_Click(4); })) return;
    }
    if (!StartSchritt([&] { Spezialfigur_ModusEinstellen(-4); })) return;
    if (!StartSchritt([&] { TempStr = INI_Schreiben_Lesen::IniGetString("AutoFileLoad", "Show_Playlist_LiveShow", "xx", IniQuellDatei); }))
        return;
    if (TempStr != "xx") {
        StartSchritt([&] { tmrFileAutoload.SetEnabled(true); });
    } else if (UndoDateienGerettet) {
        GeretteteUndoDateienMelden();
    }
}

// Phase 23: remote-control socket, the end of the start-up, DMX window, update check.
void FrmHaupt::StartFernsteuerungUndDmx() {
    if (!StartSchritt([&] {
            WebBrowser2.SetVisible(false);
            imgOffline.SetVisible(false);
        }))
        return;
    // The remote-control socket (UDP, port 10101 on the configured address); a port in use or
    // a bad setting is logged and passed over.
    if (!StartSchritt([] { FernsteuerungStarten(); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([] { ProgrammStartLaeuft = false; })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([] {
            frmDMX.Show();
            frmDMX.SetWindowState(rt::vbMinimized);
        }))
        return;
    if (!StartSchritt([] {
            frmDMX.lblFTaste.SetBackColor(gfx::RGB(255 - 21 * FTastenBank, 10 * FTastenBank, 21 * FTastenBank));
            frmDMX.lblFTaste.SetCaption("F-" + vb::CStr(FTastenBank));
        }))
        return;
    // The laser-off macro; its click handler runs it.
    if (!StartSchritt([] {
            if (frmDMX.lstDMXMakro.ListCount() > 2) frmDMX.lstDMXMakro.SetListIndex(2);
        }))
        return;
    // The update check returns at once: nothing is fetched.
    if (!StartSchritt([&] { Update_Check(); })) return;
    // A temporary folder that filled up during the start-up.
    StartSchritt([] { DebugLogFehlerMelden(); });
}
