// The general save and the sections the load reads around it: the general block, the main,
// effects and DMX windows, the DMX options, the key-release switch, the text and MIDI options.
// Each row is a real settings file loaded by the whole load pass.
#include "SettingsPassTestSupport.h"

#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/dmx/DmxOutput.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/effects/frmBlack.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmEffekts.h"
#include "editor/library/FigureParameters.h"
#include "editor/library/frmIcons.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/live/InputRouting.h"
#include "editor/live/LiveValues.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/live/frmMidi.h"
#include "platform/midi/TestMidi.h"
#include "editor/live/frmDMXZuordnung.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/EffectState.h"
#include "editor/sequencer/frmKurve.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/KeyNames.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"
#include "platform/diag/Pending.h"
#include "platform/forms/App.h"
#include "platform/forms/EventLoop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using settingstest::SettingsPassTest;

// Laden puts this block in front of each case's text. It ends with a line break so that the text
// can start directly with a section header. The general save is expected to write the same Version
// line.
constexpr const char* kKopf = "[IniVersion]\r\nVersion=300000\r\n";

// One stored file and what the load must make of it.
struct Fall {
    // Shown by SCOPED_TRACE, so a failed check names the row it came from.
    const char* name;
    std::string inhalt;
    // May be null when a row needs no preparation; FaelleLaden tests it before the call. pruefen
    // is called without such a test and must be set, as calling an empty std::function throws.
    std::function<void()> vorher;
    std::function<void()> pruefen;
};

// Builds on the shared settings fixture: a test writes a file, runs the load or save on the real
// windows and globals, then looks at those globals or at the lines of the file. The globals
// outlive a test, so what a test relies on has to be set in SetUp, in a row's vorher or in the
// test itself.
class GeneralSettings : public SettingsPassTest {
protected:
    void SetUp() override {
        SettingsPassTest::SetUp();
        // Gives messages 191 and 863 the recognisable texts "T191" and "T863", from which the show
        // start row expects its menu caption to be built.
        for (int n : {191, 863}) MessageTable.Set(Sprache, n, "T" + std::to_string(n));
        TastenNamenStandard();
        frmHaupt.Standard_QDL_Palette_erstellen();
    }
    void TearDown() override {
        // These globals would otherwise carry the device, channel count and master of one test
        // into the next. They are put back before the base fixture is torn down.
        DmxAusgabeGeraet = 0;
        DmxKanalzahl = 50;
        DmxMaster = 1;
        SettingsPassTest::TearDown();
    }

    // Loads a file of the current version holding `Inhalt`.
    void Laden(const std::string& Inhalt) {
        // The file has to be in place before IniLaden runs, because the load takes its values from
        // it.
        Datei(kKopf + Inhalt);
        frmHaupt.IniLaden();
    }

    // The file's keys in order, each as "[section]key".
    static std::vector<std::string> Schluessel() {
        // The current section is remembered with its brackets and put before each key, so
        // "KreiseAn=10000" below "[Sonstiges]" becomes "[Sonstiges]KreiseAn". The key ends at the
        // first equals sign, and a line without one is skipped.
        std::vector<std::string> alle;
        std::string abschnitt;
        for (const std::string& z : editortest::ReadLines(IniDatei)) {
            if (!z.empty() && z[0] == '[') abschnitt = z;
            else if (const auto gleich = z.find('='); gleich != std::string::npos) alle.push_back(abschnitt + z.substr(0, gleich));
        }
        return alle;
    }

    // Compares whole lines and ignores the section, so a key that occurs in several sections is
    // matched wherever it stands.
    bool HatZeile(const std::string& Zeile) {
        for (const std::string& z : editortest::ReadLines(IniDatei))
            if (z == Zeile) return true;
        return false;
    }

    void FaelleLaden(const std::vector<Fall>& Faelle) {
        // All rows run in order within one fixture, and nothing is reset between them. A row that
        // must prove a change therefore sets a different starting value in its vorher. A failed
        // ASSERT inside a row leaves only that row's lambda, and the loop goes on.
        for (const Fall& f : Faelle) {
            SCOPED_TRACE(f.name);
            if (f.vorher) f.vorher();
            Laden(f.inhalt);
            f.pruefen();
        }
    }
};

// ---- the general save ---------------------------------------------------------------------------

TEST_F(GeneralSettings, TheGeneralSaveWritesItsKeysInOrderSkipsEmptyNamesAndSetsItsFlagLast) {
    // Key 200 already has a stored text before the save; together with the emptied name below it
    // shows that an empty name is skipped and does not erase what the file holds.
    Datei("[Beschriftung_der_Taste_KeyCodeNr]\r\nValue(200)=Alt\r\n");
    SimTransparenz = 0.4;
    TastenNamen(200) = "";
    TastenNamen(201) = "Neu";
    // Starts as true so that the check fails in two cases: when the flag stays set during the
    // save, and when the posted call does not run at all before the save returns.
    bool waehrendDessen = true;
    rt::PostToWindowThread([&] { waehrendDessen = AllgemeineEinstellungenGespeichert; });
    frmHaupt.Speichere_AllgemeineEinstellungen();
    EXPECT_FALSE(waehrendDessen) << "the flag is cleared while the save runs";
    EXPECT_TRUE(AllgemeineEinstellungenGespeichert);

    // Holds the keys in file order, without the key names and the simulation section, which the
    // loop below sorts out because their number is not fixed here. The literal with \xDF is split
    // before the "e" because a hex escape takes in all hex digits that follow it.
    const std::vector<std::string> erwartet = {
        "[IniVersion]Version", "[IniVersion]Programm Vesion", "[Allgemein]SequenzStartTime", "[Allgemein]EllipsenVorschub",
        "[Optionen_Text_SMS]SchriftartIndex", "[Optionen_Text_SMS]SchriftartGroe\xDF" "e",
        "[Optionen_Text_SMS]SchriftartQualitaet", "[Optionen_Text_SMS]SchriftAbstand", "[Optionen_Text_SMS]Merkerlaufschrift",
        "[LaufschriftTextfenster]0", "[LaufschriftTextfenster]1", "[LaufschriftTextfenster]2", "[LaufschriftTextfenster]3",
        "[MaxValues]MaxPunktzahl", "[Sonstiges]check_Speedometer.Value", "[Sonstiges]checkCountdownDisplay.Value",
        "[Sonstiges]formoptionen.CheckFrameBufferKontrolle.Value", "[Sonstiges]KreiseAn"};
    std::vector<std::string> geschrieben;
    std::vector<std::string> namen;
    std::string ersterSimSchluessel;
    // Splits the file's keys three ways: key names are collected to be counted, of the simulation
    // section only the first key is kept, and the rest must match the expected list in content and
    // order.
    for (const std::string& s : Schluessel()) {
        if (s.rfind("[Beschriftung_der_Taste_KeyCodeNr]", 0) == 0) namen.push_back(s);
        else if (s.rfind("[Optionen_frmSimulationsfenster]", 0) == 0) {
            if (ersterSimSchluessel.empty()) ersterSimSchluessel = s;
        } else geschrieben.push_back(s);
    }
    EXPECT_EQ(geschrieben, erwartet);
    EXPECT_EQ(ersterSimSchluessel, "[Optionen_frmSimulationsfenster]OpenGL_Simulation") << "the simulation section follows";
    // Numbers are stored multiplied by 10000, so the transparency 0.4 set above appears as 4000.
    EXPECT_TRUE(HatZeile("OpenGL_Trans=4000")) << "the key asked for as \"OpenGL_Trans \" (profile keys are trimmed)";
    EXPECT_TRUE(HatZeile("Version=300000"));
    EXPECT_TRUE(HatZeile("Programm Vesion=Programmversion: " + ProgrammVersion + "//" + SupportAdresse));
    EXPECT_TRUE(HatZeile("Value(200)=Alt")) << "an emptied name keeps its stored text";
    EXPECT_TRUE(HatZeile("Value(201)=Neu"));
    long mitNamen = 0;
    // Counts the names in memory after the save. Key 200 is empty and is not counted, yet its old
    // line is still in the file, hence the one extra entry in the comparison.
    for (long k = 0; k <= 300; ++k) mitNamen += !TastenNamen(k).empty();
    EXPECT_EQ(static_cast<long>(namen.size()), mitNamen + 1) << "every name, and the older one";
}

TEST_F(GeneralSettings, AFailingStepAsksRetryOrCancelAndCancelEndsWithTheFileUntouched) {
    struct Antwort {
        int knopf;
        bool endet;
    };
    // Both answers meet the same failure: Retry must carry on to the end of the save, Cancel must
    // end the program.
    for (const Antwort a : {Antwort{rt::vbRetry, false}, Antwort{rt::vbCancel, true}}) {
        SCOPED_TRACE(a.knopf);
        std::filesystem::remove(IniDatei);
        // The file was removed behind the back of the profile functions, so their cache has to go
        // as well; otherwise lines of the previous round could still be served.
        win::ClearProfileCache();
        // Serves as a marker for the simulation section, which follows the key names. Finding 0.4
        // as 4000 after Retry proves that the save went past the failing step.
        SimNebel = 0.4;
        // The key names cannot be walked: error 9 in that step.
        TastenNamen.Erase();
        // The answer has to be registered before the save starts, because the error box comes up
        // in the middle of it.
        rt::Dialogs::respond(a.knopf, "Fehler #  9 in frmHaupt Speichere_AllgemeineEinstellungen");
        if (a.endet) {
            EXPECT_THROW(frmHaupt.Speichere_AllgemeineEinstellungen(), rt::ProgramEnded);
            EXPECT_FALSE(std::filesystem::exists(IniDatei)) << "nothing of the save reaches the file";
            // The save clears the flag while it runs and sets it last, so an ended save leaves it
            // false.
            EXPECT_FALSE(AllgemeineEinstellungenGespeichert);
        } else {
            frmHaupt.Speichere_AllgemeineEinstellungen();
            EXPECT_TRUE(HatZeile("OpenGl_Nebel=4000")) << "Retry goes on with the simulation section";
            EXPECT_TRUE(AllgemeineEinstellungenGespeichert);
        }
        EXPECT_EQ(NeueMeldungen().size(), 1u);
        // Erase removed the whole table, so the names are rebuilt for the next round and for
        // whatever runs after it.
        TastenNamenStandard();
    }
}

TEST_F(GeneralSettings, AFirstStartCreatesTheFileInTheGeneralBlockBeforeItsLaterStepsRead) {
    // Together with the file that is not written here, this makes the load behave as on a first
    // start. IniLaden is called directly below because the fixture's Laden would create the file.
    IniDateiVorhanden = false;
    // Notes, at every pause of the load, the last value read when the file first appears.
    std::string gelesenAlsDieDateiKam;
    bool beobachten = true;
    // Posts itself again on each run, so it gets a turn whenever the load lets messages through.
    // It notes IniLadenErfolg only once, at the first turn on which the file exists, and the text
    // tells how far reading had come by then.
    std::function<void()> beobachter = [&] {
        if (!beobachten) return;
        if (gelesenAlsDieDateiKam.empty() && std::filesystem::exists(IniDatei)) gelesenAlsDieDateiKam = frmHaupt.IniLadenErfolg;
        rt::PostToWindowThread(beobachter);
    };
    rt::PostToWindowThread(beobachter);
    frmHaupt.IniLaden();
    // Ends the chain in a fixed order: the flag stops further posting, then DoEvents runs the call
    // still waiting. That call refers to locals of this test and must not run after they are gone.
    beobachten = false;
    rt::DoEvents();
    // Step 11 ends with the figure editor's box of [Optionen_Sonstiges_2].
    EXPECT_NE(gelesenAlsDieDateiKam.find("Header = Optionen_Sonstiges_2"), std::string::npos)
        << "the file comes after step 11: " << gelesenAlsDieDateiKam;
    EXPECT_TRUE(HatZeile("Version=300000"));
    // Step 13 reads the file the save created: the figure window's key is not in it.
    const std::vector<std::string> log = DebugLogLines();
    // The log must show a read of the FigurenOnTop section, which proves that the load went on
    // reading after the file was created.
    bool ontopGelesen = false;
    for (const std::string& z : log) ontopGelesen |= z.find("Header = FigurenOnTop") != std::string::npos;
    EXPECT_TRUE(ontopGelesen);
}

// ---- the general block ----------------------------------------------------------------------------

TEST_F(GeneralSettings, TheGeneralBlockRestoresItsTargets) {
    // The built-in routing maps 3 to 3, which the routing rows use to tell an untouched table from
    // a loaded one. The figure window is loaded and its handle published because the on-top rows
    // check that real window.
    DmxInZuordnungStandard();
    frmIcons.Load();
    FigurenFensterHandle = frmIcons.hWnd();
    const std::string routing = Root() + "/routing.dmi";
    const std::string caption = "unver\xE4ndert";
    auto labelAlt = [caption] { frmDMXZuordnung.lblGeladeneDatei.SetCaption(caption); };
    // Shared check for the two rows whose routing cannot be loaded: both the label and the table
    // must be as they were before.
    auto nichtsGeladen = [caption] {
        EXPECT_EQ(frmDMXZuordnung.lblGeladeneDatei.Caption(), caption);
        EXPECT_EQ(DmxInZuordnung.Live(3), 3) << "the built-in routing stays";
    };
    // Stored numbers are the value times 10000. 69999 is 6.9999, just under the lower limit of 7,
    // and falls back to 15, while 70000 is exactly 7 and is kept. A show start of 1000000 is 100
    // ms and is raised to 250; 20000000 is 2000 ms and is kept.
    const std::vector<Fall> faelle = {
        {"ellipse step just below 7", "[Allgemein]\r\nEllipsenVorschub=69999\r\n", [] { frmHaupt.EllipsenVorschub = 0; },
         [] { EXPECT_EQ(frmHaupt.EllipsenVorschub, 15); }},
        {"ellipse step 7", "[Allgemein]\r\nEllipsenVorschub=70000\r\n", [] { frmHaupt.EllipsenVorschub = 0; },
         [] { EXPECT_EQ(frmHaupt.EllipsenVorschub, 7); }},
        {"no ellipse step", "", [] { frmHaupt.EllipsenVorschub = 0; }, [] { EXPECT_EQ(frmHaupt.EllipsenVorschub, 15); }},
        {"show start 100 ms", "[Allgemein]\r\nSequenzStartTime=1000000\r\n", nullptr,
         [] { EXPECT_EQ(frmSequenzer.SequenzStartTime, 250); }},
        {"show start 2000 ms", "[Allgemein]\r\nSequenzStartTime=20000000\r\n", nullptr,
         [] {
             EXPECT_EQ(frmSequenzer.SequenzStartTime, 2000);
             // The caption joins the two message texts and shows the 2000 ms as seconds.
             EXPECT_EQ(frmSequenzer.mnuShowStart.Caption(), "T191T863 = 2s");
         }},
        {"recent files: an empty key dropped, missing ones free",
         "[LastFiles]\r\nLastFile(0)=\r\nLastFile(1)=C:\\shows\\a.lsh\r\n",
         [] {
             // A single blank marks a free entry of the list, so the row starts with an empty
             // list.
             for (long n = 0; n <= 9; ++n) ZuletztGeoeffneteDateien(n) = " ";
         },
         [] {
             // LastFile(0) is present but empty and is dropped, so the path stored under index 1
             // moves up to entry 0.
             EXPECT_EQ(ZuletztGeoeffneteDateien(0), "C:\\shows\\a.lsh");
             for (long n = 1; n <= 9; ++n) EXPECT_EQ(ZuletztGeoeffneteDateien(n), " ") << n;
             EXPECT_EQ(frmHaupt.mnuZuletztGeoeffnete(0).Caption(), "a.lsh") << "the menu is rebuilt";
         }},
        {"recent files: missing keys free the earlier entries", "[LastFiles]\r\nLastFile(0)=C:\\shows\\b.lsh\r\n",
         [] {
             // Fills all ten entries with other paths, so blanks found afterwards can only come
             // from the load.
             for (long n = 0; n <= 9; ++n) ZuletztGeoeffneteDateien(n) = "C:\\alt" + std::to_string(n) + ".lsh";
         },
         [] {
             EXPECT_EQ(ZuletztGeoeffneteDateien(0), "C:\\shows\\b.lsh");
             for (long n = 1; n <= 9; ++n) EXPECT_EQ(ZuletztGeoeffneteDateien(n), " ") << n;
         }},
        {"routing \"xx\"", "[AutoFileLoad]\r\nDMX input Routing=xx\r\n", labelAlt, nichtsGeladen},
        {"routing file gone", "[AutoFileLoad]\r\nDMX input Routing=" + Root() + "/weg.dmi\r\n", labelAlt, nichtsGeladen},
        {"routing file there", "[AutoFileLoad]\r\nDMX input Routing=" + routing + "\r\n",
         [&] {
             labelAlt();
             // 77 is saved to the routing file and the table is then reset, so the 77 checked
             // below can only have been read back from that file.
             DmxInZuordnung.Live(3) = 77;
             ASSERT_TRUE(frmDMXZuordnung.DMXInZuordnungSpeichern(routing));
             DmxInZuordnungStandard();
         },
         [&] {
             EXPECT_EQ(frmDMXZuordnung.lblGeladeneDatei.Caption(), "Name of input Routing file:  " + routing);
             EXPECT_EQ(DmxInZuordnung.Live(3), 77);
         }},
        {"speedometer ticked", "[Sonstiges]\r\ncheck_Speedometer.Value=10000\r\n", [] { frmBlack.frmspeed.SetVisible(false); },
         [] { EXPECT_TRUE(frmBlack.frmspeed.Visible()); }},
        {"speedometer unticked", "[Sonstiges]\r\ncheck_Speedometer.Value=0\r\n", [] { frmBlack.frmspeed.SetVisible(true); },
         [] { EXPECT_FALSE(frmBlack.frmspeed.Visible()); }},
        {"figures not on top", "[FigurenOnTop]\r\nfigurenOnTop=0\r\n", [] { frmIcons.SetTopmost(true); },
         [] {
             EXPECT_FALSE(frmIcons.Topmost());
             EXPECT_EQ(frmHaupt.FigurenOnTop.Value(), rt::vbUnchecked);
         }},
        {"figures on top", "[FigurenOnTop]\r\nfigurenOnTop=10000\r\n", [] { frmIcons.SetTopmost(false); },
         [] { EXPECT_TRUE(frmIcons.Topmost()); }},
        {"no circles", "[Sonstiges]\r\nKreiseAn=0\r\n", [] { frmHaupt.mnuPointsVisible.SetChecked(true); },
         [] {
             EXPECT_FALSE(frmHaupt.KreiseAn);
             EXPECT_FALSE(frmHaupt.mnuPointsVisible.Checked());
         }},
        {"curve interval missing", "", [] { frmKurve.Intervall = 100; }, [] { EXPECT_EQ(frmKurve.Intervall, 50); }},
        {"hint hidden", "[Verstecke_LiveFensterMessage]\r\nNochmalAnzeigen=-10000\r\n", nullptr,
         [] { EXPECT_TRUE(LiveFensterMeldungVerstecken); }},
    };
    FaelleLaden(faelle);
    // None of the rows may raise a message, not even those with a missing routing file.
    EXPECT_TRUE(NeueMeldungen().empty());
}

// ---- main, simulation and effects windows -------------------------------------------------------

TEST_F(GeneralSettings, TheWindowSectionsRestoreTheirControlsAndFigures) {
    const std::vector<Fall> faelle = {
        {"colour 1234", "[Optionen_4_FrmHaupt]\r\nfarbe=12340000\r\n", nullptr,
         [] {
             // 12340000 divided by 10000 is colour 1234. The check below cuts off the last seven
             // characters of the box, the length of " = 1234".
             EXPECT_EQ(frmHaupt.Farbe, 1234);
             const std::string anzeige = frmHaupt.txtFarbNr(1).Text();
             EXPECT_EQ(anzeige.substr(anzeige.size() - 7), " = 1234") << "shown as selected";
         }},
        {"no grid", "", [] { frmHaupt.txtRaster.SetText("1"); }, [] { EXPECT_EQ(frmHaupt.txtRaster.Text(), "50"); }},
        {"no slice", "", [] { frmHaupt.scrFarbe3.SetValue(3); }, [] { EXPECT_EQ(frmHaupt.scrFarbe3.Value(), 15); }},
        {"frame channel stored absolute", "[Optionen_4_FrmEffekts]\r\nfrmEffekts.checkAbsolute(13).Value=10000\r\n",
         [] {
             // Parameter 33 is the absolute mode of channel 13, as these parameters start at 20.
             // It and the flags of the three tracks start at 1 so that clearing them can be seen.
             Figures(0).Params(33) = 1;
             for (long t = 0; t <= 2; ++t) EffektFlags(t, 13) = 1;
         },
         [] {
             EXPECT_EQ(frmEffekts.checkAbsolute(13).Value(), rt::vbUnchecked);
             EXPECT_EQ(Figures(0).Params(33), 0);
             for (long t = 0; t <= 2; ++t) EXPECT_EQ(EffektFlags(t, 13), 0) << "track " << t;
         }},
    };
    FaelleLaden(faelle);
    EXPECT_TRUE(NeueMeldungen().empty());
}

// The effects section holds the working figure's effects, which the next start gives the new
// figure: not those of another figure the window shows when the options are saved (they would
// run in every new figure), and read back as saved. A section of the blank window (every
// "Abs.o.Speed" and "AutoStart" box off, as earlier versions saved it) reads as none.
TEST_F(GeneralSettings, TheEffectsSectionCarriesTheWorkingFiguresEffects) {
    // The test needs a second figure, so the array is enlarged while its existing figures are
    // kept. Figure 2 starts empty and figure 0 gets the defaults of a new figure, which makes the
    // two easy to tell apart.
    Figures.ReDimPreserve(Figures.LBound(), 2);
    Figures(2) = LeereFigur();
    Modul_Global::FigurParameterVorbelegen(0);
    Figures(0).Params(20) = 0;    // the user runs the size as a speed in the working figure
    Figures(0).Params(140) = 40;  // at this speed
    // The limit is stored on a scale where 127 is 100 percent, so 127 * 0.9 must appear as the
    // text 90.
    Figures(0).Params(240) = 127 * 0.9;
    Figures(2).Params(141) = 50;  // another figure, rotating
    // Puts figure 2 under edit and shows it in the effects window, the situation in which a save
    // taken from the window would store the wrong figure.
    Tracks(0).Figur = 2;
    EditorSpur = 0;
    frmHaupt.Effektsfenster_Aktualisieren(0, 2);
    // Makes sure the window really shows figure 2: its box for channel 1 is off, while the working
    // figure's is on. Only then does the stored 10000 for that box prove where the save took it
    // from.
    ASSERT_EQ(frmEffekts.checkAbsolute(1).Value(), rt::vbUnchecked);
    frmHaupt.INI_Speichern();
    for (const char* zeile : {"frmEffekts.checkAbsolute(0).Value=0", "frmEffekts.checkAbsolute(1).Value=10000",
                              "frmEffekts.checkAuto(1).Value=10000", "frmEffekts.scrEffektWert(0).Value=400000",
                              "frmEffekts.scrEffektWert(1).Value=0", "frmEffekts.txtEffektGrenzeMax(0).Text=90",
                              "frmEffekts.txtEffektGrenzeMin(2).Text=-100", "frmEffekts.checkBegrenzung.Value=10000"})
        EXPECT_TRUE(HatZeile(zeile)) << zeile;

    // Read back at the next start into a working figure with the new figure's defaults.
    Tracks(0).Figur = 0;
    // The saved text is kept before the figure gets its defaults again. The defaults have absolute
    // mode 1 and value 127 for channel 0, so the 0 and 40 checked below must come from the file.
    const std::string gespeichert = editortest::ReadFile(IniDatei);
    Modul_Global::FigurParameterVorbelegen(0);
    Datei(gespeichert);
    frmHaupt.IniLaden();
    EXPECT_EQ(Figures(0).Params(20), 0);
    EXPECT_EQ(Figures(0).Params(21), 1);
    EXPECT_EQ(Figures(0).Params(140), 40);
    // The limit went through the text 90 and back, 90 percent of 127 being 114.3, so it is
    // compared with a small tolerance.
    EXPECT_NEAR(Figures(0).Params(240), 127 * 0.9, 1e-9);

    // Every box off but AutoStart of channel `auto5` ticked when asked.
    const auto abschnitt = [](bool auto5) {
        // Writes all 17 channels, since the blank window is recognised only when the boxes of the
        // whole range are stored as 0. The sliders are stored as 100000, which is 10, to show
        // whether the section was used.
        std::string a = "[Optionen_4_FrmEffekts]\r\n";
        for (int i = 0; i <= 16; ++i) {
            const std::string k = "(" + std::to_string(i) + ")";
            a += "frmEffekts.checkAbsolute" + k + ".Value=0\r\nfrmEffekts.checkAuto" + k + ".Value=" +
                 (auto5 && i == 5 ? "10000" : "0") + "\r\nfrmEffekts.scrEffektWert" + k + ".Value=100000\r\n";
        }
        return a;
    };
    Modul_Global::FigurParameterVorbelegen(0);
    // With all boxes off the section counts as missing, so the figure keeps its default 127
    // instead of taking the stored 10.
    Laden(abschnitt(false));
    EXPECT_EQ(Figures(0).Params(20), 1);
    EXPECT_EQ(Figures(0).Params(120), 1);
    EXPECT_EQ(Figures(0).Params(140), 127) << "nor its sliders";
    EXPECT_EQ(Figures(0).Params(33), 0) << "the frame channel's box is cleared as ever";
    // One box ticked by hand and the section is the user's.
    Laden(abschnitt(true));
    EXPECT_EQ(Figures(0).Params(20), 0);
    // Parameter 125 is the auto start of channel 5, as these parameters start at 120. This one
    // tick makes the whole section valid, so the stored 0 and 10 of channel 0 are now taken too.
    EXPECT_EQ(Figures(0).Params(125), 1);
    EXPECT_EQ(Figures(0).Params(140), 10);
    EXPECT_TRUE(NeueMeldungen().empty());
}

// The effects section on its own: at start-up the track selector has just put the edited track
// on figure 0, so here track 0 edits figure 2 to tell the two apart.
TEST_F(GeneralSettings, PictureCopiesAndCornerOptimisationGoToTheEditedFigure) {
    Figures.ReDimPreserve(Figures.LBound(), 2);
    for (long f = 1; f <= 2; ++f) Figures(f) = LeereFigur();
    Tracks(0).Figur = 2;
    EditorSpur = 0;
    struct EckenFall {
        const char* inhalt;
        double erwartet;
    };
    for (const EckenFall& f : {EckenFall{"frmEffekts.checkOptimireEchtzeit.Value=0\r\n", 0}, EckenFall{"", 1}}) {
        SCOPED_TRACE(f.inhalt);
        // 7 is none of the start values 1, 100 and 0, so it shows both that figure 2 was
        // overwritten and that figure 0 was left alone.
        for (long p = 180; p <= 186; ++p) Figures(0).Params(p) = Figures(2).Params(p) = 7;
        // Starts from the opposite of the expected value, so the check cannot pass on a parameter
        // that was not written. With an expected 1 it begins at 0.
        Figures(2).Params(398) = 1 - f.erwartet;
        Datei(std::string("[Optionen_4_FrmEffekts]\r\n") + f.inhalt);
        Einstellungsdatei::EffektfensterEinstellungenLaden();
        std::vector<double> kopien;
        for (long p = 180; p <= 186; ++p) kopien.push_back(Figures(2).Params(p));
        EXPECT_EQ(kopien, (std::vector<double>{1, 1, 100, 0, 0, 0, 0}));
        EXPECT_EQ(Figures(0).Params(180), 7) << "the working figure keeps its own";
        EXPECT_EQ(Figures(2).Params(398), f.erwartet);
        EXPECT_EQ(frmEffekts.checkOptimireEchtzeit.Value(), f.erwartet);
    }
}

TEST_F(GeneralSettings, TheStoredColourAxisIsTheOneDrawn) {
    // The top layer's cells (slice 15) as the palette shows them.
    auto zellen = [] {
        // Collects one point for each of the 16 by 16 cells, giving 256 colours that can be
        // compared as a whole.
        std::vector<int32_t> z;
        for (int a = 0; a <= 15; ++a)
            for (int b = 0; b <= 15; ++b) z.push_back(frmHaupt.picPalette.Point(a + 5.5, b + 5.5));
        return z;
    };
    auto bild = [&zellen](int achse) {
        frmHaupt.Palette_Darstellen(static_cast<uint8_t>(achse), 15);
        return zellen();
    };
    // The two axes must give different pictures, or the comparison at the end could not tell which
    // one was drawn.
    const auto achse0 = bild(0), achse1 = bild(1);
    ASSERT_NE(achse0, achse1);
    frmHaupt.OptFarbAchse(0).SetValue(true);
    // A set flag is stored as -10000, the Basic value True of -1 times 10000. Both keys are given,
    // so the load has to clear axis 0 as well as set axis 1.
    Laden("[Optionen_4_FrmHaupt]\r\nOptFarbAchse(0).Value=0\r\nOptFarbAchse(1).Value=-10000\r\n");
    EXPECT_TRUE(frmHaupt.OptFarbAchse(1).Value());
    EXPECT_FALSE(frmHaupt.OptFarbAchse(0).Value());
    EXPECT_EQ(zellen(), achse1);
}

// ---- DMX ------------------------------------------------------------------------------------------

class DmxSettings : public GeneralSettings {
protected:
    // Adds a simulated Tivra device with DMX output to the general fixture, so tests can count the
    // frames that reach its library. The DMX tables, macros and routing are set up first, and
    // macro and step are put back to 0, because the load may send the current step.
    void SetUp() override {
        GeneralSettings::SetUp();
        dac::sim::FamilyConfig t;
        t.devices = {dac::sim::DeviceConfig{}};
        dac::sim::Configure(dac::Family::Tivra, t);
        DmxTabellenAnlegen();
        DmxMakrosAnlegen();
        DmxRoutingIdentitaet();
        AktuellesMakro = 0;
        AktuellerSchritt = 0;
        const long d = AddDevice(DeviceKind::Tivra, 0, "tivra");
        Devices(d).Handle = dac::tivra::Tivra_OpenDevice(1, 0);
        // Marks the device as able to send DMX; it becomes the output device only with the
        // assignment of DmxAusgabeGeraet at the end of SetUp.
        Devices(d).DmxOut = true;
        // Chosen after the lists fill: filling them chooses their first entry, "No Device".
        frmHaupt.lstHardware_Befüllen();
        DmxAusgabeGeraet = static_cast<int16_t>(d);
    }
    // The DMX frames handed to the stand-in's library.
    static long Sendungen() {
        // Counts over the whole call log, so callers take the number before an action and compare
        // it with the number after it.
        long n = 0;
        for (const std::string& name : dac::sim::CallNames(dac::Family::Tivra)) n += name == "Tivra_SendDmx";
        return n;
    }
};

TEST_F(DmxSettings, TheDmxKeysSetTheWindowAndTheOptions) {
    // Filled by zaehlen just before a row's load and compared in the same row's check, which makes
    // the expected counts relative to that row.
    long vorher = 0;
    auto zaehlen = [&vorher] { vorher = Sendungen(); };
    // The step the bar's handler sends again goes out with the crossfade timer.
    auto sendungenNachUeberblendung = [this] {
        // A send may still be waiting on the timer, so the loop runs until the timer has stopped,
        // with a limit of 1000. Counting earlier could miss the frame.
        if (frmDMX.tmrDmxUeberblendTimer.Enabled()) {
            EXPECT_TRUE(harness.RunUntil([] { return !frmDMX.tmrDmxUeberblendTimer.Enabled(); }, 1000));
        }
        return Sendungen();
    };
    // The expected bar limits all fit the channel count divided by 50 without remainder, plus 1:
    // 150 gives 4, 512 gives 11, 49 gives 1 and 9999 gives 200.
    const std::vector<Fall> faelle = {
        {"no keys", "", zaehlen,
         [&] {
             EXPECT_EQ(DmxMaster, 1);
             EXPECT_EQ(frmDMX.scrMaster.Value(), 100);
             EXPECT_EQ(DmxKanalzahl, 150);
             EXPECT_EQ(frmDMX.scrMulti.Max(), 4);
             EXPECT_EQ(DmxEingangOffset, 0);
             EXPECT_EQ(DmxAbfrageIntervall(0), 20);
             EXPECT_EQ(DmxAbfrageIntervall(1), 5000);
             EXPECT_TRUE(formOptionen.optDMX_Steuert(2).Value());
             EXPECT_EQ(sendungenNachUeberblendung(), vorher) << "an unchanged master sends nothing";
         }},
        {"512 channels", "[Optionen_DMX]\r\nformOptionen.txtOptionenDMX(0).Text=512\r\n", nullptr,
         [] { EXPECT_EQ(frmDMX.scrMulti.Max(), 11); }},
        {"49 channels", "[Optionen_DMX]\r\nformOptionen.txtOptionenDMX(0).Text=49\r\n", nullptr,
         [] { EXPECT_EQ(frmDMX.scrMulti.Max(), 1); }},
        // The start channel box corrects a stored value below 1 to 1 as it is loaded.
        {"offset 0", "[Optionen_4_frmdmx]\r\nformoptionen.txtDMX_Offset.Text=0\r\n", nullptr,
         [] {
             // The box counts start channels from 1 and the offset from 0, so the corrected text
             // "1" belongs to offset 0.
             EXPECT_EQ(DmxEingangOffset, 0);
             EXPECT_EQ(formOptionen.txtDMX_Offset.Text(), "1");
         }},
        {"empty offset", "[Optionen_4_frmdmx]\r\nformoptionen.txtDMX_Offset.Text=\r\n", nullptr,
         [] {
             EXPECT_EQ(DmxEingangOffset, 0);
             EXPECT_EQ(formOptionen.txtDMX_Offset.Text(), "1");
         }},
        {"half master", "[Allgemein]\r\nDMXMaster=5000\r\n", zaehlen,
         [&] {
             // 5000 stands for 0.5, which the bar shows as 50. Moving the bar runs its handler,
             // and exactly one more frame is expected.
             EXPECT_EQ(frmDMX.scrMaster.Value(), 50);
             EXPECT_DOUBLE_EQ(DmxMaster, 0.5);
             EXPECT_EQ(sendungenNachUeberblendung(), vorher + 1) << "the bar's handler sends the step once";
         }},
        // Taken as stored; the frame sent still holds the start code and 512 channels.
        {"a count beyond the frame", "[Optionen_DMX]\r\nformOptionen.txtOptionenDMX(0).Text=9999\r\n", nullptr,
         [] {
             EXPECT_EQ(DmxKanalzahl, 9999);
             EXPECT_EQ(frmDMX.scrMulti.Max(), 200);
         }},
        {"a master change with that count", "[Allgemein]\r\nDMXMaster=2500\r\n", zaehlen,
         [&] {
             EXPECT_EQ(sendungenNachUeberblendung(), vorher + 1);
             const std::vector<std::string> aufrufe = dac::sim::CallTexts(dac::Family::Tivra);
             // Taking the last element of an empty list is undefined, so the test stops here when
             // no call was logged.
             ASSERT_FALSE(aufrufe.empty());
             const std::string& letzter = aufrufe.back();
             // The last argument of the call is its length, 513: one start code and 512 channels,
             // even though the count is set far higher. The six characters cut off are those of ",
             // 513)".
             EXPECT_EQ(letzter.substr(letzter.size() - 6), ", 513)") << letzter;
         }},
    };
    FaelleLaden(faelle);
    EXPECT_TRUE(NeueMeldungen().empty());
}

TEST_F(GeneralSettings, AnInputTargetBeyondTheOptionsGoesToTheLoadsErrorPath) {
    // Both answers are queued before the load, because its error path shows two boxes one after
    // the other: the first is confirmed, the second declined.
    rt::Dialogs::respond(rt::vbOK, "T779");
    rt::Dialogs::respond(rt::vbNo, "T576");
    // 30000 stands for index 3, which lies beyond the input options.
    Laden("[DMX_Steuert]\r\nIndexNummer=30000\r\n");
    const auto meldungen = NeueMeldungen();
    ASSERT_EQ(meldungen.size(), 2u);
    // The first message must name the key being read, so that a user can find the entry that
    // failed.
    EXPECT_NE(meldungen[0].find("IndexNummer"), std::string::npos) << meldungen[0];
}

TEST_F(GeneralSettings, AFullSaveRoundTripsEveryDmxKey) {
    // The values differ from those the load gives without keys, such as 150 channels, intervals of
    // 20 and 5000 and option 2. A key that is not saved or not read therefore shows up below.
    formOptionen.txtOptionenDMX(0).SetText("300");
    formOptionen.txtDMX_Offset.SetText("12");
    formOptionen.checkIgnoreGroeße.SetValue(rt::vbUnchecked);
    formOptionen.txtDMXIntervall(0).SetText("40");
    formOptionen.txtDMXIntervall(1).SetText("1000");
    formOptionen.optDMX_Steuert(0).SetValue(true);
    frmDMX.scrDMXEffect(0).SetValue(25);
    frmDMX.scrDMXEffect(1).SetValue(300);
    frmHaupt.INI_Speichern();
    EXPECT_TRUE(NeueMeldungen().empty());

    // Removes the saved values from the windows before reading back: the options window is
    // unloaded, the two effect bars are moved elsewhere and the profile cache is dropped. What the
    // checks find must then come from the file.
    formOptionen.Unload();
    frmDMX.scrDMXEffect(0).SetValue(1);
    frmDMX.scrDMXEffect(1).SetValue(10);
    win::ClearProfileCache();
    // Only the three DMX sections are read here, without the rest of the load pass.
    Einstellungsdatei::DmxSteuertLaden();
    Einstellungsdatei::DmxFensterEinstellungenLaden();
    Einstellungsdatei::DmxOptionenLaden();
    EXPECT_EQ(formOptionen.txtOptionenDMX(0).Text(), "300");
    EXPECT_EQ(DmxKanalzahl, 300);
    // The box holds start channel 12, which is offset 11 counted from 0.
    EXPECT_EQ(DmxEingangOffset, 11);
    EXPECT_EQ(formOptionen.checkIgnoreGroeße.Value(), rt::vbUnchecked);
    EXPECT_EQ(DmxAbfrageIntervall(0), 40);
    EXPECT_EQ(DmxAbfrageIntervall(1), 1000);
    EXPECT_TRUE(formOptionen.optDMX_Steuert(0).Value());
    EXPECT_EQ(frmDMX.scrDMXEffect(0).Value(), 25);
    EXPECT_EQ(frmDMX.scrDMXEffect(1).Value(), 300);
}

// ---- key releases, text and MIDI --------------------------------------------------------------------

TEST_F(GeneralSettings, TheKeyReleaseSwitchIsStoredAsItsInverseTick) {
    // Any value other than 0 switches the option on: both 10000 and -10000 must be read as true.
    const std::pair<const char*, bool> faelle[] = {{"0", false}, {"10000", true}, {"-10000", true}};
    for (const auto& [wert, ignoriert] : faelle) {
        SCOPED_TRACE(wert);
        // Starts from the opposite state, so each case has to change the switch.
        TasteLoesenIgnorieren = !ignoriert;
        Laden(std::string("[IgnoreNoteOfValue]\r\nIgnoreNoteOf=") + wert + "\r\n");
        EXPECT_EQ(TasteLoesenIgnorieren, ignoriert);
        // The menu entry says that releases are used, while the switch says that they are ignored,
        // so the tick must be the inverse.
        EXPECT_EQ(frmSequenzer.mnuTasteLoesen.Checked(), !ignoriert) << "\"uses key releases\"";
    }
    for (const bool ignoriert : {true, false}) {
        TasteLoesenIgnorieren = ignoriert;
        frmHaupt.INI_Speichern();
        // The save writes a set switch as 10000, not as the -10000 that the load accepts too.
        EXPECT_TRUE(HatZeile(ignoriert ? "IgnoreNoteOf=10000" : "IgnoreNoteOf=0"));
    }
}

TEST_F(GeneralSettings, TheFontIndexDefaultsToArialsEntry) {
    // schluessel is the text placed below the section header; an empty one means that the index is
    // not stored and the default applies.
    struct FontFall {
        std::vector<std::string> schriften;
        const char* schluessel;
        int16_t erwartet;
    };
    // The list holds the three sign fonts first: "Arial" comes at 3.
    const FontFall faelle[] = {
        {{"Arial", "Courier"}, "", 3},
        {{"Arial", "Courier"}, "SchriftartIndex=40000\r\n", 4},
        {{"Courier", "Times"}, "", 7},
    };
    for (const FontFall& f : faelle) {
        SCOPED_TRACE(f.schluessel);
        rt::Screen.SetFonts(f.schriften);
        // The text window loads with the new font list first: its load selects the stored
        // index, and 7 lies beyond a list of five (the load's error box).
        frmZeichensatz.Unload();
        frmZeichensatz.Load();
        // 7 is neither Arial's position nor the stored index. In the last case, with no Arial in
        // the list and no key, it must survive, while 40000 selects entry 4.
        SchriftartIndex = 7;
        Laden(std::string("[Optionen_Text_SMS]\r\n") + f.schluessel);
        EXPECT_EQ(SchriftartIndex, f.erwartet);
    }
}

TEST_F(GeneralSettings, MidiNamesComeOnlyFromTheFirstSectionAndTheDialogIsConfirmed) {
    // The backend is a local object to which the program only holds a pointer, so it has to be
    // detached again before the test ends.
    midi::TestBackend ports;
    // "Falsch" exists as a real port, so reading the name from the wrong section would show up as
    // a selected port and not merely as an unknown name.
    ports.inputs = {"Falsch", "vorher"};
    ports.outputs = {"Synth", "Pad Out"};
    midi::SetBackend(&ports);
    MidiInName = MidiOutName = "vorher";
    // The two section names differ only in the spelling of the last word. The input name stands
    // under "Keyboard" and must be ignored, the tick in that same section must be taken, and the
    // output name is read from "Keyborad".
    Laden("[Optionen_midi,Printer,Keyboard]\r\nformOptionen.txtOptionenMidi(2).Text=Falsch\r\n"
          "formoptionen.CheckDMXThrou.Value=10000\r\n"
          "[Optionen_Midi,Printer,Keyborad]\r\nformOptionen.txtOptionenMidi(3).Text=Pad Out\r\n");
    EXPECT_EQ(MidiInName, "vorher") << "not read from the second section";
    EXPECT_EQ(MidiOutName, "Pad Out");
    EXPECT_EQ(formOptionen.CheckDMXThrou.Value(), rt::vbChecked);
    EXPECT_TRUE(MIDISetupForm.IsLoaded());
    EXPECT_FALSE(MIDISetupForm.Visible()) << "its OK closed it";
    // The OK took the preselected entries and opened both ports.
    EXPECT_EQ(formOptionen.txtOptionenMidi(2).Text(), "vorher = Port 2");
    EXPECT_EQ(formOptionen.txtOptionenMidi(3).Text(), "Pad Out = Port 2");
    // The log is compared as a whole, so each port must be opened exactly once, the input before
    // the output.
    EXPECT_EQ(ports.log, (std::vector<std::string>{"open in vorher", "open out Pad Out"}));
    // The order matters: both MIDI controls are reset while the test backend still exists, and
    // only then is the backend detached. Otherwise the windows, which outlive this test, could
    // reach for an object that is gone.
    frmMidi.MIDIInput1.Reset();
    frmMidi.MIDIOutput1.Reset();
    midi::SetBackend(nullptr);
}

} // namespace
