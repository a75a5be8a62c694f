// The main window's load event: the whole start-up of the editor, its error trap, and its
// early phase (command line, splash, folders, settings file, debug log, texts, language).
#include "editor/canvas/CanvasMouse.h"
#include "editor/canvas/CanvasView.h"
#include "editor/editing/RasterColour.h"
#include "editor/import/frmFramedaten.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/core/DebugLog.h"
#include "editor/core/Freigabe.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmSprachauswahl.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/FileLists.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Numbers.h"
#include "platform/win/DriveLetters.h"
#include "platform/win/SingleInstance.h"

#include <cmath>
#include <utility>
#include <vector>

bool ProgrammWirdBeendet = false;
bool ProgrammStartLaeuft = false;
bool TastenWaehrendStartGesperrt = false;
bool SimulationsfensterVerbergen = false;
bool IniDateiVorhanden = false;
bool UpdateCheckErlaubt = false;
bool StartAblaufBeimLaden = true;
bool EndpunktcheckFaellig = false;
bool StatusAbbruch = false;
bool AllgemeineEinstellungenGespeichert = false;
bool StartDateiAbwarten = false;

void ResetStartupGlobals() {
    ProgrammWirdBeendet = false;
    ProgrammStartLaeuft = false;
    TastenWaehrendStartGesperrt = false;
    SimulationsfensterVerbergen = false;
    IniDateiVorhanden = false;
    UpdateCheckErlaubt = false;
    LaserAn = false;
    EndpunktcheckFaellig = false;
    StatusAbbruch = false;
    AllgemeineEinstellungenGespeichert = false;
    StartDateiAbwarten = false;
    MausKreuzAktiv = false;
    MausKreuzNeu = false;
    MausKreuzX = 0;
    MausKreuzY = 0;
    // the canvas's view and grid flags
    RasterWert = 0;
    RasterFarbeLaeuft = false;
    EventSucheAktiv = false;
    VorschauAktiv = false;
    FramedatenPunkt = -1;
}

Befehlszeile BefehlszeileAuswerten(const std::string& Command) {
    Befehlszeile b;
    for (char c : Command)
        if (c != '"') b.StartDatei += c;
    const std::string& s = b.StartDatei;
    const std::string ende = s.size() > 10 ? s.substr(s.size() - 10) : s;
    if (ende == kIniEndung || ende == kIniEndungKlein) {
        b.IniDatei = std::move(b.StartDatei);
        b.StartDatei.clear();
    }
    return b;
}

namespace {

// Errors the start-up passes over without a word: the remote-control port is taken, a path
// or a file is missing.
constexpr int kAdresseBelegt = 10048;

constexpr const char* kSprachSchluessel = "formOptionen.OptLanguage(";

std::string Text(int nummer) { return MessageTable(Sprache, nummer); }

std::string SprachSchluessel(int i) { return kSprachSchluessel + std::to_string(i) + ").Value"; }

void SplashAnzeigen() {
    frmStartFenster.Show();
    Modul_Global::FensterImVordergrund(frmStartFenster.hWnd(), true);
}

} // namespace

// ---- the trap and the log lines ------------------------------------------------------------

bool FrmHaupt::StartSchritt(const std::function<void()>& Anweisung) {
    if (StartAbgebrochen) return false;
    const auto fehler = rt::Guard(Anweisung);
    if (!fehler) return true;
    const int nr = fehler->Number();
    rt::Err().Set(*fehler);
    diag::Log("error " + std::to_string(nr) + " in frmHaupt Form_Load: " + fehler->Description());
    if (nr == kAdresseBelegt || nr == vb::ErrPathNotFound || nr == vb::ErrFileNotFound) return true;

    frmStartFenster.HideForMessage();
    if (nr == vb::ErrPathFileAccess) {
        rt::MsgBox("Fehler # " + std::to_string(nr) +
                       "   75. frmHaupt, Sub Form_Load        Fehler beim Zugriff auf Datei:  "
                       "Software_BugsucheAndTiming.txt ",
                   rt::vbOKOnly);
        StartAbgebrochen = true;
        return false;
    }
    const std::string quelle = fehler->Source().empty() ? rt::App.Title() : fehler->Source();
    Antwortdbl = rt::MsgBox("Fehler # " + std::to_string(nr) + " wurde ausgeloest in Sub Form_Load frmHaupt von " +
                                quelle + "\r" + fehler->Description() + " Errorcheckpoint=" + Errorcheckpoint,
                            rt::vbOKCancel);
    if (Antwortdbl == rt::vbCancel) {
        StartAbgebrochen = true;
        return false;
    }
    return true;
}

void FrmHaupt::Meilenstein(const std::string& Text) {
    Errorcheckpoint = Text;
    if (StartBeobachter) StartBeobachter(0, Text);
}

std::string FrmHaupt::StartZeitNummer() {
    xtime.Halt();
    return vb::CStr(static_cast<int64_t>(std::floor(LogZeitBasis - xtime.RunTime())));
}

void FrmHaupt::StartLogZeile(const std::string& Text) { WriteLogLine(StartZeitNummer() + std::string(19, ' ') + Text); }

void FrmHaupt::StartText(const std::string& Text) { frmStartFenster.lblInfo.SetCaption(Text); }

// ---- the load event ------------------------------------------------------------------------

namespace {

// Phase 1: flags, handle, an empty message table, the command line, menu entries, identity.
void Eingang(FrmHaupt& f) {
    // Before any device or driver can be opened: every way out of the program blanks and
    // closes the devices.
    ArmOutputSafetyStop();
    if (!f.StartSchritt([] { WindowProgAktiv = true; })) return;
    if (!f.StartSchritt([&] { HauptFensterHandle = f.hWnd(); })) return;
    if (!f.StartSchritt([] { MessageTable.ReDim(MessageTexts::kLastLanguage, MessageTexts::kLastNumber); })) return;
    if (!f.StartSchritt([] { ProgrammStartLaeuft = true; })) return;
    // The quotes only: a settings file is told apart in phase 4.
    if (!f.StartSchritt([&] {
            f.StartDatei.clear();
            for (char c : rt::Command())
                if (c != '"') f.StartDatei += c;
        }))
        return;
    if (!f.StartSchritt([] { SimulationsfensterVerbergen = true; })) return;
    if (!f.StartSchritt([&] {
            f.mnu_link_Forum.SetVisible(false);
            f.mnuWiiMote.SetEnabled(false);
            f.mnuWiiMote.SetVisible(false);
        }))
        return;
    f.StartSchritt([] { Modul_Global::ProgrammNamenSetzen(); });
}

// Phase 2: the splash window, then the main window's caption.
void SplashZeigen(FrmHaupt& f) {
    if (!f.StartSchritt([] {
            frmStartFenster.SetBackColor(gfx::RGB(255, 255, 255));
            frmStartFenster.lblInfo.SetBackColor(gfx::RGB(255, 255, 255));
            frmStartFenster.lblInfo.SetForeColor(gfx::RGB(150, 150, 150));
            frmStartFenster.imgBelmora.SetVisible(true);
        }))
        return;
    if (!f.StartSchritt(SplashAnzeigen)) return;
    if (!f.StartSchritt([&] { f.SetCaption(ProgrammName); })) return;
    f.StartSchritt(rt::DoEvents);
}

// Phase 3: data folders and the file dialogs' start folders.
void Pfade(FrmHaupt& f) {
    if (!f.StartSchritt([&] { f.StartText("Setting paths..."); })) return;
    if (!f.StartSchritt(Modul_Global::PfadeSetzen)) return;
    // Drive letters of paths written on Windows (playlists, settings) stand for the folders
    // the user named; the drive lists show them beside "/".
    if (!f.StartSchritt([] {
            const std::vector<win::DriveLetter> laufwerke = win::ConfiguredDriveLetters();
            if (laufwerke.empty()) return;
            std::vector<rt::DriveEntry> tabelle{{"/", "/"}};
            for (const win::DriveLetter& l : laufwerke) tabelle.push_back({l.name, l.folder});
            rt::SetDriveTable(std::move(tabelle));
        }))
        return;
    if (!f.StartSchritt([] {
            for (long i = 0; i <= 10; ++i) StartPfad(i) = UserDataPfad;
        }))
        return;
    f.StartSchritt(rt::DoEvents);
}

// Phase 4: a command-line file ending in ".Laser_ini" or ".laser_ini" is the settings file.
void EinstellungsDatei(FrmHaupt& f) {
    f.StartSchritt([&] {
        const Befehlszeile b = BefehlszeileAuswerten(f.StartDatei);
        f.IniDateiAusBefehlszeile = !b.IniDatei.empty();
        if (f.IniDateiAusBefehlszeile) {
            IniDatei = b.IniDatei;
            f.StartDatei.clear();
        } else {
            IniDatei = IniStandardPfad + rt::App.EXEName() + ".ini";
        }
    });
}

// Phase 5: the debug log, open for the whole run. This start claims to be the running
// instance first, before anything is asked: a copy started at the same moment then finds it
// and hands over instead of asking too. A start while another instance runs writes a log of
// its own, so the running instance's log stays whole; so does one whose log another holds.
void DebugLogOeffnen(FrmHaupt& f) {
    if (!f.StartSchritt([] {
            const bool zweitstart = !Modul_Global::EinzigeInstanzStarten();
            if (zweitstart || !OpenDebugLog(kDebugLogName, true)) OpenDebugLog(kZweitstartLogName);
        }))
        return;
    const std::string sterne(52, '*');
    if (!f.StartSchritt([&] { WriteLogLine(sterne); })) return;
    if (!f.StartSchritt([&] { f.StartLogZeile("Programm Gestartet"); })) return;
    if (!f.StartSchritt([&] { WriteLogLine(sterne); })) return;
    for (int i = 0; i < 6; ++i)
        if (!f.StartSchritt([] { WriteLogLine(""); })) return;
    f.StartSchritt(rt::DoEvents);
}

// Phase 6: wheel routing and the middle-button hook, the texts, the play button.
void TexteLaden(FrmHaupt& f) {
    if (!f.StartSchritt([&] { f.StartText("Loading Language file...."); })) return;
    if (!f.StartSchritt([] { Modul_Global::Init_WindowProg(HauptFensterHandle, "frmhaupt"); })) return;
    if (!f.StartSchritt([] {
            if (WindowProgAktiv) Modul_Global::MausHookInstallieren();
        }))
        return;
    if (!f.StartSchritt(Modul_Global::LoadMessages)) return;
    // The language is not known yet: the first language's text until the captioning phase.
    if (!f.StartSchritt([&] { f.cmdPlay.SetCaption(MessageTable(0, 61)); })) return;
    if (!f.StartSchritt(rt::DoEvents)) return;
    if (!f.StartSchritt([] { Sprache = 1; })) return;
    f.Meilenstein("Pfade ermitteln erledigt");
}

// Phase 7: settings version, the first start's language window, the language, output
// names, figure files in the program folder, grid sizes, sample files, decimal separator.
void Sprachwahl(FrmHaupt& f) {
    using namespace INI_Schreiben_Lesen;
    if (!f.StartSchritt([&] {
            f.IniVersion = static_cast<int16_t>(vb::CInt(IniGetSingle("IniVersion", "Version", 0, IniQuellDatei)));
        }))
        return;
    if (!f.StartSchritt([&] {
            if (f.IniVersion < 30)
                IniDateiVorhanden = Modul_Global::DateiExistiert(IniQuellDatei.empty() ? IniDatei : IniQuellDatei);
            else
                IniDateiVorhanden = true;
        }))
        return;
    if (!f.StartSchritt([] { UpdateCheckErlaubt = false; })) return;

    if (!IniDateiVorhanden) {
        if (!f.StartSchritt([] { frmStartFenster.HideForMessage(); })) return;
        if (!f.StartSchritt(rt::DoEvents)) return;
        if (!f.StartSchritt([] { frmSprachauswahl.Show(rt::vbModal); })) return;
        for (int i = 0; i <= frmSprachauswahl.OptLanguage.UBound(); ++i)
            if (!f.StartSchritt([i] {
                    IniWriteSingle("Optionen_SonstigeSettings", SprachSchluessel(i),
                                   frmSprachauswahl.OptLanguage(i).Value() ? -1.0f : 0.0f, IniQuellDatei);
                }))
                return;
        // It exists only for its modal display.
        if (!f.StartSchritt([] { frmSprachauswahl.Unload(); })) return;
        if (!f.StartSchritt([] { SimOpenGL = true; })) return;
        if (!f.StartSchritt([] { frmSimulationsfenster.cmdreset_Click(); })) return;
        if (!f.StartSchritt([] { Modul_Global::Warte(200); })) return;
        if (!f.StartSchritt([] {
                IniWriteSingle("Optionen_frmSimulationsfenster", "OpenGL_Simulation", (SimOpenGL ? -1.0f : 0.0f) * -1.0f,
                               IniQuellDatei);
            }))
            return;
    }

    if (!f.StartSchritt([&] { f.tempbool = SpracheAusEinstellungenLesen(); })) return;
    if (!f.StartSchritt([] {
            for (long n = 0; n <= 15; ++n) HardwareBezeichnung(n) = Text(1063) + " " + std::to_string(n + 1);
        }))
        return;
    if (!f.StartSchritt([&] {
            if (vb::Dir(rt::App.Path() + "/*.qdb", vb::vbNormal).empty()) return;
            Modul_Global::FensterImVordergrund(frmStartFenster.hWnd(), false);
            frmStartFenster.Hide();
            rt::DoEvents();
            rt::MsgBox(Text(595), rt::vbOKOnly);
            SplashAnzeigen();
            rt::DoEvents();
        }))
        return;
    if (!f.StartSchritt([&] {
            f.ComboRaster.Clear();
            for (const char* r : {"0.01", "0.1", "1", "5", "10", "20", "25", "50", "75", "100", "250"})
                f.ComboRaster.AddItem(r);
        }))
        return;
    if (!f.StartSchritt(Modul_Global::NeueTestdateienKopieren)) return;
    if (!f.StartSchritt([] { Dezimaltrennzeichen = Modul_Global::LocaleInfoLesen(14); })) return;
    if (!f.StartSchritt(Modul_Global::CheckTrennzeichenFunktion)) return;
    if (!f.StartSchritt(rt::DoEvents)) return;
    if (!f.StartSchritt(rt::DoEvents)) return;
    f.StartSchritt([&] { f.StartText("Initialice memory......"); });
}

} // namespace

bool SpracheAusEinstellungenLesen() {
    for (int i = 0; i <= 9; ++i) {
        if (INI_Schreiben_Lesen::IniGetSingle("Optionen_SonstigeSettings", SprachSchluessel(i), 0, IniQuellDatei) != 0) {
            Sprache = static_cast<uint8_t>(i);
            return true;
        }
    }
    return false;
}

void FrmHaupt::Form_Load() {
    if (ProgrammWirdBeendet || !StartAblaufBeimLaden) return;
    TastenWaehrendStartGesperrt = true;
    Freigabe tastenFrei(TastenWaehrendStartGesperrt);
    StartDateiAbwarten = true;
    Freigabe startDateiFrei(StartDateiAbwarten);
    StartAbgebrochen = false;
    Errorcheckpoint.clear();
    IniDateiAusBefehlszeile = false;

    using Phase = std::function<void()>;
    FrmHaupt& f = *this;
    const std::pair<int, Phase> phasen[] = {
        {1, [&] { Eingang(f); }},
        {2, [&] { SplashZeigen(f); }},
        {3, [&] { Pfade(f); }},
        {4, [&] { EinstellungsDatei(f); }},
        {5, [&] { DebugLogOeffnen(f); }},
        {6, [&] { TexteLaden(f); }},
        // A second start hands over before it asks anything (the language on a first start).
        {10, [&] { ZweiteInstanzUebergeben(); }},
        {7, [&] { Sprachwahl(f); }},
        {8, [&] { GlobaleDatenAnlegen(); }},
        {9,
         [&] {
             StartwerteSetzen();
             TastenNamenVorbelegen();
             UmgebungProtokollieren();
             StartwerteNachProtokoll();
         }},
        {11,
         [&] {
             StartwerteVorTestbildern();
             TestbilderZaehlen();
         }},
        {12, [&] { UndoDateienRetten(); }},
        {13, [&] { StandardwerteSetzen(); }},
        {14, [&] { DmxStartwerte(); }},
        {15, [&] { StartReglerEinstellen(); }},
        {16, [&] { StartFarbtabellen(); }},
        {17, [&] { StartHardwareUndEinstellungen(); }},
        {18, [&] { StartBibliothek(); }},
        {19, [&] { StartTestbilderLaden(); }},
        {20, [&] { StartBeschriftenUndPlatzieren(); }},
        {21, [&] { StartDateiOderStartfenster(); }},
        {22, [&] { StartAusgabenVorbereiten(); }},
        {23, [&] { StartFernsteuerungUndDmx(); }},
    };
    for (const auto& [nr, phase] : phasen) {
        if (StartAbgebrochen) return;
        if (StartBeobachter && !StartSchritt([&, n = nr] { StartBeobachter(n, ""); })) return;
        phase();
    }
}
