// The start-up phases after the early phase whose work belongs to later parts of the
// program: each shows its steps on the splash window, writes its log lines and passes its
// milestones in the start-up's order; the work itself comes with those parts.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/live/KeyBanks.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shows/frmShowInfo.h"
#include "editor/shell/KeyNames.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/Pending.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <string>

// Phase 8 (the global show data) is in ShowDataCreation.cpp.


// Phase 9: the display names of the keys.
void FrmHaupt::TastenNamenVorbelegen() { StartSchritt(TastenNamenStandard); }


// Phase 11: the test pictures and fixed figures counted (the defaults before it are in
// StartDefaults.cpp).
void FrmHaupt::TestbilderZaehlen() {
    PENDING();
    Meilenstein("Testbilder suchen erledigt");
    Meilenstein("FixFiguren suchen erledigt");
}

// Phase 12: undo files of a crashed run rescued, the working folder emptied.
void FrmHaupt::UndoDateienRetten() {
    PENDING();
    if (!StartSchritt([&] { StartText("Checking old Undo files..."); })) return;
    Meilenstein("TempDirectory erstellen erledigt");
    StartSchritt(rt::DoEvents);
}

// Phases 9 and 13, the defaults, are in StartDefaults.cpp.

// Phase 14: DMX desk state, DMX routing map, device point buffers.
void FrmHaupt::DmxStartwerte() {
    PENDING();
    Meilenstein("frmdmx_Load erledigt");
    Meilenstein("DMX Map laden erledigt");
    Meilenstein("Dimensionieren geschafft");
}

// Phase 15: effect-window sliders, then the palette and frame scroll bars.
void FrmHaupt::StartReglerEinstellen() {
    PENDING();
    if (!StartSchritt([&] { StartText("Open DMX Window ..."); })) return;
    Meilenstein("Effektfenster SCR`s eingestellen geschafft");
}

// Phase 16: track labels, standard colour table, palette view, favourite colours.
void FrmHaupt::StartFarbtabellen() {
    PENDING();
    if (!StartSchritt([&] { StartText("Creating colortables ......"); })) return;
    Meilenstein("Palette_erstellen, Palette_Darstellen und Lieblingsfarben initialisieren geschafft");
}

// Phase 17: figure icon window, laser hardware, settings file, device choosers and binding.
void FrmHaupt::StartHardwareUndEinstellungen() {
    PENDING();
    if (!StartSchritt([&] { StartLogZeile("Init_Hardware ***aus Routiene frmHaupt: frm_Load Aufgerufen"); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([&] { StartText("Init DAC-Hardware ..."); })) return;
    if (!StartSchritt([&] { StartText("Init DAC-Hardware ... OK .... start to load ini file"); })) return;
    if (!StartSchritt([&] { StartLogZeile("Init_Hardware __________________________Ausgefuehrt"); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    Meilenstein("Init_Hardware geschafft");
    Meilenstein("IniLaden geschafft");
}

// Phase 18: effect start values of the tracks, the figure library, the working figure.
void FrmHaupt::StartBibliothek() {
    PENDING();
    Meilenstein("Vorzeichen TempIst usw  geschafft");
    if (!StartSchritt([&] { StartText("Create new colortable........."); })) return;
    if (StartDatei.empty() && !StartSchritt([&] { StartText("Change Directory in Figurelist...."); })) return;
    Meilenstein("lstDir_Gewechselt geschafft");
    Meilenstein("cmdNeu_Click und BildMalen geschafft");
}

// Phase 19: test pictures and fixed figures loaded into their slots.
void FrmHaupt::StartTestbilderLaden() {
    PENDING();
    Meilenstein("Testbilder und FixFiguren Laden geschafft");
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
    if (!StartSchritt([&] { infoDa = !vb::Dir(ProgrammDataPfad + "Standard.info").empty(); })) return;
    if (infoDa) {
        if (!StartSchritt([] { frmShowInfo.LadeShowInfo(ProgrammDataPfad, "Standard.info"); })) return;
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

// Phase 21: a pending start file is announced and opened later; otherwise the first-start
// questions and the start-function window. Until then the splash goes away here.
void FrmHaupt::StartDateiOderStartfenster() {
    PENDING();
    StartSchritt([] { frmStartFenster.HideForMessage(); });
}

// Phase 22: colour correction of every output, old figure files saved again, the
// automatic-load timer.
void FrmHaupt::StartAusgabenVorbereiten() { PENDING(); }

// Phase 23: remote-control socket, the end of the start-up, DMX window, update check.
void FrmHaupt::StartFernsteuerungUndDmx() {
    PENDING();
    StartSchritt([] { ProgrammStartLaeuft = false; });
}
