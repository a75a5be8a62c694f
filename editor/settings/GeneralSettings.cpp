// The general settings: what the program keeps without the options dialog. The general save
// writes them at every ordinary shutdown, at the end of the full save and on the first start;
// the load pass reads them back in its general block, together with the keys their own
// windows write the moment the user changes them (favourites, recent files, menu ticks …).
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/effects/frmBlack.h"
#include "editor/live/frmDMXZuordnung.h"
#include "editor/live/frmMIDIZuordnung.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmKurve.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/KeyNames.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Numbers.h"

#include <functional>
#include <vector>

using namespace Einstellungsdatei;

namespace {

constexpr const char* kAllgemein = "Allgemein";
constexpr const char* kSonstiges = "Sonstiges";
constexpr const char* kTextSms = "Optionen_Text_SMS";
constexpr const char* kLaufschrift = "LaufschriftTextfenster";
constexpr const char* kAutoFileLoad = "AutoFileLoad";
// "SchriftartGroeße" as the file spells it (Windows-1252).
constexpr const char* kSchriftartGroesse = "SchriftartGroe\xDF" "e";
// The stored marker for "no routing file".
constexpr const char* kKeineRoutingDatei = "xx";
// The show-start delay is never shorter.
constexpr int32_t kKleinsteStartzeit = 250;

int16_t AllgemeinGerundet(double Wert) { return vb::CInt(Wert); }

// The general save's own queue when no full save is open: the file is replaced once. The
// program ending meanwhile (Cancel in the error box) drops it, leaving the file as it was.
class AllgemeinerSpeicherlauf {
public:
    AllgemeinerSpeicherlauf() : eigen_(!SpeicherlaufOffen()) {
        if (eigen_) SpeicherlaufBeginnen();
    }
    ~AllgemeinerSpeicherlauf() {
        if (eigen_) SpeicherlaufVerwerfen();
    }
    void Abschliessen() {
        if (eigen_) SpeicherlaufAbschliessen();
        eigen_ = false;
    }

private:
    bool eigen_;
};

// ---- the general block's own keys --------------------------------------------------------------

void LieblingsfarbenLaden() {
    for (int n = 0; n <= 23; ++n)
        Anweisung([n] {
            rt::PictureBox& feld = frmHaupt.Pic_Lieblingsfarbe(n);
            const double gelesen =
                LeseZahl(kAllgemein, "frmhaupt.Pic_Lieblingsfarbe" + Index(n) + ".tag", vb::Val(feld.Tag()));
            feld.SetTag(vb::CStr(static_cast<float>(gelesen)));
            // A number outside the colour table raises error 9 here: the swatch keeps its colour.
            const int32_t c = vb::CLng(vb::Val(feld.Tag()));
            feld.SetBackColor(gfx::RGB(vb::CInt(Farbtabelle(c, 0)), vb::CInt(Farbtabelle(c, 1)), vb::CInt(Farbtabelle(c, 2))));
        });
}

void ShowStartLaden() {
    Anweisung([] {
        frmSequenzer.SequenzStartTime = vb::CLng(LeseZahl(kAllgemein, "SequenzStartTime", frmSequenzer.SequenzStartTime));
        if (frmSequenzer.SequenzStartTime < kKleinsteStartzeit) frmSequenzer.SequenzStartTime = kKleinsteStartzeit;
    });
    Anweisung([] {
        frmSequenzer.mnuShowStart.SetCaption(MessageTable(Sprache, 191) + MessageTable(Sprache, 863) + " = " +
                                             vb::CStr(frmSequenzer.SequenzStartTime / 1000.0) + "s");
    });
    Anweisung([] {
        rt::Menu& m = frmSequenzer.mnuLaserAutomatik;
        m.SetChecked(LeseFlag(kAllgemein, "frmsequenzer.mnuLaserAutomatik.Checked", m.Checked()));
    });
}

// A check box restored from its single value (rounded; a value it cannot take raises error 380).
void KastenLaden(rt::CheckBox& Kasten, const char* Abschnitt, const std::string& Schluessel) {
    Anweisung([&] { Kasten.SetValue(AllgemeinGerundet(LeseZahl(Abschnitt, Schluessel, Kasten.Value()))); });
}

void SchalterLaden() {
    KastenLaden(frmPlayList.checkAutoLoop, kSonstiges, "CheckAutoLoop");
    KastenLaden(frmPlayList.checkAutoNextShow, kSonstiges, "CheckAutoNextShow");
    KastenLaden(frmPlayList.checkKlickShowstart, kSonstiges, "checkKlickShowstart");
    Anweisung([] { Merkerlaufschrift = LeseFlag(kTextSms, "Merkerlaufschrift", Merkerlaufschrift); });
    Anweisung([] {
        frmHaupt.EllipsenVorschub = LeseZahl(kAllgemein, "EllipsenVorschub", frmHaupt.EllipsenVorschub);
        if (frmHaupt.EllipsenVorschub < 7) frmHaupt.EllipsenVorschub = 15;
    });
    // The curve editor reads the same key again when it loads, with its own default.
    Anweisung([] { frmKurve.Intervall = AllgemeinGerundet(LeseZahl("Sonstige", "frmKurve.Intervall", 50)); });
    Anweisung([] {
        rt::Menu& m = frmSequenzer.mnuAutomatischZeigen;
        m.SetChecked(LeseFlag(kAllgemein, "mnuAutomatischZeigen.Checked", m.Checked()));
    });
    KastenLaden(formOptionen.check_Speedometer, kSonstiges, "check_Speedometer.Value");
    Anweisung([] { frmBlack.frmspeed.SetVisible(formOptionen.check_Speedometer.Value() == rt::vbChecked); });
    KastenLaden(formOptionen.checkCountdownDisplay, kSonstiges, "checkCountdownDisplay.Value");
    Anweisung([] { frmBlack.frameCountDown.SetVisible(formOptionen.checkCountdownDisplay.Value() == rt::vbChecked); });
    KastenLaden(formOptionen.CheckFrameBufferKontrolle, kSonstiges, "formoptionen.CheckFrameBufferKontrolle.Value");
    Anweisung([] {
        frmHaupt.KreiseAn = LeseFlag(kSonstiges, "KreiseAn", frmHaupt.KreiseAn);
        frmHaupt.mnuPointsVisible.SetChecked(frmHaupt.KreiseAn);
    });
}

void LaufschriftFensterLaden() {
    for (int i = 0; i <= 3; ++i)
        Anweisung([i] {
            LaufschriftTextfenster(i) = LeseText(kLaufschrift, std::to_string(i), LaufschriftTextfenster(i));
            frmZeichensatz.txtFenster(i).SetText(LaufschriftTextfenster(i));
        });
}

// Present keys fill the slots from 0 up; an empty value is dropped and the later ones move
// up; a missing key takes a slot as free (" "). Slots past the last one read keep theirs.
// The settings routine trims a default's blanks, so a missing key is told by the routine's
// "<no value>" answer. The menus are rebuilt after every key; as their rebuild moves entries
// into free slots, the load fills its own copy of the table and hands the whole copy over
// each time, so slots it has not reached yet are not shifted under it.
void LetzteDateienLaden() {
    std::vector<std::string> liste;
    Anweisung([&liste] {
        for (long n = 0; n <= 9; ++n) liste.push_back(ZuletztGeoeffneteDateien(n));
    });
    if (liste.size() != 10) return;
    long platz = -1;
    for (int n = 0; n <= 9; ++n)
        Anweisung([&liste, &platz, n] {
            std::string gelesen = LeseText("LastFiles", "LastFile" + Index(n), "");
            if (gelesen == INI_Schreiben_Lesen::kNoValue) gelesen = " ";
            if (!gelesen.empty()) liste[static_cast<size_t>(++platz)] = gelesen;
            for (long i = 0; i <= 9; ++i) ZuletztGeoeffneteDateien(i) = liste[static_cast<size_t>(i)];
            Modul_Global::ZuletztGeoeffneteAktualisieren();
        });
}

// A stored routing file that still exists is loaded and named in its window's label.
void RoutingDateiLaden(const char* Schluessel, const std::function<void(const std::string&)>& Laden) {
    Anweisung([&] {
        const std::string datei = LeseText(kAutoFileLoad, Schluessel, kKeineRoutingDatei);
        if (datei == kKeineRoutingDatei) return;
        if (vb::Dir(datei).empty()) return;
        Laden(datei);
    });
}

void TastenUndRoutingLaden() {
    Anweisung([] { TastenNamenLesen(IniQuellDatei); });
    Anweisung([] {
        frmHaupt.EinzelbeamPunktzahl =
            AllgemeinGerundet(LeseZahl("Einzelstrahl_Punktzhal", "EinzelbeamPunktzahl", frmHaupt.EinzelbeamPunktzahl));
    });
    RoutingDateiLaden("DMX input Routing", [](const std::string& datei) {
        frmDMXZuordnung.DMXInZuordnungLaden(datei);
        frmDMXZuordnung.lblGeladeneDatei.SetCaption("Name of input Routing file:  " + datei);
    });
    RoutingDateiLaden("Midi input Routing", [](const std::string& datei) {
        frmMIDIZuordnung.MidiZuordnungLaden(datei);
        frmMIDIZuordnung.lblGeladeneDatei.SetCaption("Name of input Routing file:  " + datei);
    });
}

// The box's own click handler comes with the window services, so the window state is set here.
void FigurenOnTopLaden() {
    Anweisung([] {
        rt::CheckBox& kasten = frmHaupt.FigurenOnTop;
        kasten.SetValue(AllgemeinGerundet(LeseZahl("FigurenOnTop", "figurenOnTop", kasten.Value())));
        Modul_Global::FensterImVordergrund(FigurenFensterHandle, kasten.Value() != 0);
    });
}

} // namespace

namespace Einstellungsdatei {

void AllgemeineEinstellungenLaden() {
    LieblingsfarbenLaden();                 // 1
    ShowStartLaden();                       // 2
    Anweisung(MonitorSchalterLaden);        // 3
    SchalterLaden();                        // 4
    Anweisung(FarbwahlArtLaden);            // 5
    LaufschriftFensterLaden();              // 6
    Anweisung(StartPfadeLaden);             // 7
    LetzteDateienLaden();                   // 8
    Anweisung(FarbkorrekturLaden);          // 9
    TastenUndRoutingLaden();                // 10
    Anweisung(PlayListPfadPrefixLaden);     // 11
    DmxSteuertLaden();
    Anweisung(AbschaltzeitLaden);
    // 12: a first start creates the file here; the steps after it read it.
    Anweisung([] {
        if (!IniDateiVorhanden) frmHaupt.Speichere_AllgemeineEinstellungen();
    });
    FigurenOnTopLaden();                    // 13
    Anweisung(AusgabeVerschiebungUndSkinnLaden);  // 14
    Anweisung([] {                          // 15
        LiveFensterMeldungVerstecken = LeseFlag("Verstecke_LiveFensterMessage", "NochmalAnzeigen", false);
    });
    Anweisung(MaxDeviceCountLaden);         // 16
}

} // namespace Einstellungsdatei

void FrmHaupt::Speichere_AllgemeineEinstellungen() {
    AllgemeineEinstellungenGespeichert = false;
    rt::ErrorTrap trap("Speichere_AllgemeineEinstellungen", "frmHaupt");
    trap.Short().Before([] {
        frmStartFenster.HideForMessage();
        Modul_Global::FensterImVordergrund(frmStartFenster.hWnd(), false);
    });
    AllgemeinerSpeicherlauf lauf;
    const std::vector<std::function<void()>> schritte = {
        rt::DoEvents,
        [] { SchreibeZahl("IniVersion", "Version", 30); },
        [] { SchreibeText("IniVersion", "Programm Vesion", "Programmversion: " + ProgrammVersion + "//" + SupportAdresse); },
        [] { SchreibeZahl(kAllgemein, "SequenzStartTime", frmSequenzer.SequenzStartTime); },
        [this] { SchreibeZahl(kAllgemein, "EllipsenVorschub", EllipsenVorschub); },
        [] { SchreibeZahl(kTextSms, "SchriftartIndex", SchriftartIndex); },
        [] { SchreibeZahl(kTextSms, kSchriftartGroesse, vb::Val(SchriftartGroesse)); },
        [] { SchreibeZahl(kTextSms, "SchriftartQualitaet", SchriftartQualitaet); },
        [] { SchreibeZahl(kTextSms, "SchriftAbstand", SchriftAbstand); },
        [] { SchreibeFlag(kTextSms, "Merkerlaufschrift", Merkerlaufschrift); },
        [] {
            for (int i = 0; i <= 3; ++i) SchreibeText(kLaufschrift, std::to_string(i), LaufschriftTextfenster(i));
        },
        [this] { SchreibeLong("MaxValues", "MaxPunktzahl", MaxPunktzahl); },
        [] { SchreibeZahl(kSonstiges, "check_Speedometer.Value", formOptionen.check_Speedometer.Value()); },
        [] { SchreibeZahl(kSonstiges, "checkCountdownDisplay.Value", formOptionen.checkCountdownDisplay.Value()); },
        [] {
            SchreibeZahl(kSonstiges, "formoptionen.CheckFrameBufferKontrolle.Value",
                         formOptionen.CheckFrameBufferKontrolle.Value());
        },
        [this] { SchreibeFlag(kSonstiges, "KreiseAn", KreiseAn); },
        // Empty names are not written: a name emptied since keeps its stored text.
        [] { TastenNamenSchreiben(IniQuellDatei); },
        [this] { SaveSimSettings(); },
    };
    // Retry goes on with the next statement; Cancel ends the program (the queue is dropped).
    for (const auto& schritt : schritte) trap.Step(schritt);
    lauf.Abschliessen();
    // The shutdown and the full save wait for this flag.
    AllgemeineEinstellungenGespeichert = true;
}
