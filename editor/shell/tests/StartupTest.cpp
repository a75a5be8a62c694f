// The editor's start-up: command line, first start and language, the debug log's blocks,
// the order of the phases, the start-up's error trap, the splash and language windows, and a
// second start handing its file to the running instance.
#include "editor/canvas/CanvasView.h"
#include "editor/core/DebugLog.h"
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/effects/frmEffekts.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/frmLive.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/OutputClock.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/Startup.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmAuswahlStartfunktion.h"
#include "editor/shell/frmHaupt.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/frmSprachauswahl.h"
#include "editor/live/KeyHandlers.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/ShowInfo.h"
#include "editor/shows/frmShowInfo.h"
#include "platform/dac/Simulation.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EndRequest.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/FileLists.h"
#include "platform/forms/Input.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Paths.h"
#include "platform/vb/VbError.h"
#include "platform/win/SingleInstance.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Records the splash window's step texts.
class SplashRecorder : public rt::RuntimeObserver {
public:
    explicit SplashRecorder(std::vector<std::string>& out) : out_(out) { previous_ = rt::SetObserver(this); }
    ~SplashRecorder() override { rt::SetObserver(previous_); }
    void PropertyChanged(rt::Object& o, rt::Prop p) override {
        if (p == rt::Prop::Caption && &o == &frmStartFenster.lblInfo) out_.push_back("S " + frmStartFenster.lblInfo.Caption());
        if (p == rt::Prop::Caption && &o == &frmHaupt && onMainCaption) onMainCaption(frmHaupt.Caption());
    }
    std::function<void(const std::string&)> onMainCaption;

private:
    std::vector<std::string>& out_;
    rt::RuntimeObserver* previous_ = nullptr;
};

// Another instance of the program: it listens for hand-overs and takes them as the running
// program does, delivered by the event loop. `starting`: it is itself still in its start-up,
// before its start-file step; else done with it.
class RunningInstance : public rt::EventSource {
public:
    explicit RunningInstance(bool starting = false) {
        auto r = win::InstanceListener::Listen(ProgrammName, [this, starting](uint32_t kind, const std::string& text) {
            ++received;
            // This process plays both copies: the flag is the running one's while it takes the file.
            const bool own = StartDateiAbwarten;
            StartDateiAbwarten = starting;
            const bool taken = Modul_Global::StartDateiEmpfangen(static_cast<int32_t>(kind), text);
            StartDateiAbwarten = own;
            return taken;
        });
        listener_ = std::move(r.listener);
        if (listener_) rt::AddEventSource(*this);
    }
    ~RunningInstance() override { Stop(); }
    bool Listening() const { return listener_ != nullptr; }
    void Stop() {
        if (!listener_) return;
        rt::RemoveEventSource(*this);
        listener_.reset();
    }
    bool Poll() override { return listener_ && listener_->Poll(); }
    bool Descriptors(std::vector<int>& fds) const override {
        if (listener_) listener_->Descriptors(fds);
        return true;
    }
    int received = 0;

private:
    std::unique_ptr<win::InstanceListener> listener_;
};

class Startup : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartAblaufBeimLaden = true;
        ResetShowData();
        // Every driver library present, no device found.
        dac::sim::Reset();
        ResetDeviceTable();
        // The window's own variables outlive a test.
        frmHaupt.StartDatei.clear();
        frmHaupt.Besetzt = false;
        frmHaupt.UndoDateienGerettet = false;
        // The start-function window and its first-start questions only where a test asks.
        formOptionen.checkZeigeAuswahlStartfenster.SetValue(0);
        frmHaupt.StartBeobachter = nullptr;
        Sprache = 1;
        SimOpenGL = false;
        env.Set("LC_ALL", "de_DE.UTF-8");
        rt::SetCommand("");
        for (const char* f : {"0_Language.bin", "1_Language.bin"})
            fs::copy_file(editortest::BuiltProgramFolder() + "/" + f, ProgramFolder() + "/" + f);
    }
    void TearDown() override {
        frmHaupt.StartBeobachter = nullptr;
        UnregisterOutputStopHook();
        dac::sim::Reset();
        ResetDeviceTable();
        EditorTest::TearDown();
    }

    // The data folders and the default settings file, as the start-up will name them.
    std::string DefaultIni() {
        Modul_Global::ProgrammNamenSetzen();
        Modul_Global::PfadeSetzen();
        return IniStandardPfad + rt::App.EXEName() + ".ini";
    }
    // A settings file of an earlier run: version, language and sample-file version recorded.
    std::string WriteSettings(const std::string& extra = "") {
        const std::string ini = DefaultIni();
        editortest::WriteFile(ini, "[IniVersion]\r\nVersion=300000\r\n[Programmverison]\r\nProgrammVersionString=" +
                                       ProgrammVersion + "\r\n" + extra);
        win::ClearProfileCache();
        return ini;
    }
    // The language window's answer: at its first appearance, `action` runs in it.
    void WhenLanguageWindowShown(std::function<void()> action) {
        harness.AtDoEvents(1, [this, action] {
            if (frmSprachauswahl.IsLoaded() && frmSprachauswahl.IsModal()) {
                action();
                return;
            }
            WhenLanguageWindowShown(action);
        });
    }
    // Removes the undo snapshots a start-up without its shutdown leaves behind.
    void OhneAbsturz() {
        std::error_code ec;
        if (!TempPfad.empty()) fs::remove_all(TempPfad + ProgrammOrdnerName + "Temp", ec);
    }
    std::string Setting(const std::string& section, const std::string& key) {
        win::ClearProfileCache();
        return win::GetPrivateProfileString(section, key, "<none>", 500, IniDatei);
    }
};

// ---- command line ---------------------------------------------------------------------------

TEST(CommandLine, QuotesGoAndOnlyTheExactEndingsMakeASettingsFile) {
    struct Case {
        std::string command, startDatei, iniDatei;
    };
    const Case cases[] = {
        {"\"/x y/a.Laser_ini\"", "", "/x y/a.Laser_ini"},
        {"/x y/a.laser_ini", "", "/x y/a.laser_ini"},
        {"/x/a.LASER_INI", "/x/a.LASER_INI", ""},
        {"/x/a.Laser_Ini", "/x/a.Laser_Ini", ""},
        {"\"/x/Par\"ty.shw\"", "/x/Party.shw", ""},
        {"/x/a.Laser_ini.shw", "/x/a.Laser_ini.shw", ""},
        {".Laser_ini", "", ".Laser_ini"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Befehlszeile b = BefehlszeileAuswerten(c.command);
        EXPECT_EQ(b.StartDatei, c.startDatei);
        EXPECT_EQ(b.IniDatei, c.iniDatei);
    }
}

TEST_F(Startup, ASettingsFileOnTheCommandLineIsUsedAndNotOpened) {
    const std::string defaultIni = WriteSettings();
    const std::string own = DocumentsDir() + "/mein Projekt/a.Laser_ini";
    editortest::WriteFile(own, "[IniVersion]\r\nVersion=300000\r\n");
    rt::SetCommand("\"" + own + "\"");
    frmHaupt.Load();
    EXPECT_EQ(IniDatei, own);
    EXPECT_EQ(frmHaupt.StartDatei, "");

    // Capital letters in the ending: the start file stays, the default settings file is used.
    OhneAbsturz(); // the start-up before ended without its shutdown: no rescue
    rt::ResetRuntime();
    ResetCoreGlobals();
    dac::sim::Reset();
    ResetDeviceTable();
    SetDataFolderOverrides();
    rt::SetCommand("\"" + DocumentsDir() + "/b.LASER_INI\"");
    frmHaupt.Load();
    EXPECT_EQ(IniDatei, defaultIni);
    EXPECT_EQ(frmHaupt.StartDatei, DocumentsDir() + "/b.LASER_INI");
}

TEST_F(Startup, AMissingSettingsFileOnTheCommandLineReadsAsDefaults) {
    const std::string missing = DocumentsDir() + "/fehlt/weg.Laser_ini";
    rt::SetCommand(missing);
    // No such file: a first start, and the choice goes nowhere since the folder is missing.
    WhenLanguageWindowShown([] { rt::input::Click(frmSprachauswahl.Command1); });
    frmHaupt.Load();
    EXPECT_EQ(IniDatei, missing);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(Sprache, 1);
    EXPECT_FALSE(ProgrammStartLaeuft); // the start-up ran to its end
}

// ---- first start and language ---------------------------------------------------------------

TEST_F(Startup, FirstStartAsksForTheLanguageAndStoresTheChoice) {
    std::vector<std::string> visible;
    std::string okCaption;
    WhenLanguageWindowShown([&] {
        EXPECT_FALSE(frmStartFenster.Visible()); // the splash makes way for the question
        for (int i = 0; i <= 9; ++i)
            if (frmSprachauswahl.OptLanguage(i).Visible()) visible.push_back(frmSprachauswahl.OptLanguage(i).Caption());
        rt::input::Click(frmSprachauswahl.OptLanguage(0));
        okCaption = frmSprachauswahl.Command1.Caption();
        rt::input::Click(frmSprachauswahl.Command1);
    });
    frmHaupt.Load();

    // Only the languages with texts of their own, each under its own name.
    EXPECT_EQ(visible, (std::vector<std::string>{MessageTable(0, 1), MessageTable(1, 1)}));
    EXPECT_EQ(visible[0], "Deutsch");
    EXPECT_EQ(okCaption, MessageTable(0, 278));
    EXPECT_NE(MessageTable(0, 278), MessageTable(1, 278));
    EXPECT_EQ(Setting("Optionen_SonstigeSettings", "formOptionen.OptLanguage(0).Value"), "-10000");
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(Setting("Optionen_SonstigeSettings", "formOptionen.OptLanguage(" + std::to_string(i) + ").Value"), "0")
            << i;
    EXPECT_EQ(Setting("Optionen_frmSimulationsfenster", "OpenGL_Simulation"), "10000");
    EXPECT_EQ(Sprache, 0);
    EXPECT_EQ(HardwareBezeichnung(0), MessageTable(0, 1063) + " 1");
    EXPECT_EQ(HardwareBezeichnung(15), MessageTable(0, 1063) + " 16");
    EXPECT_TRUE(IniDateiVorhanden == false);
    EXPECT_FALSE(frmStartFenster.Visible());
    EXPECT_FALSE(frmSprachauswahl.IsLoaded()); // it lives only for its question
}

TEST_F(Startup, TheStoredLanguageOptionDecidesAndNoneMeansEnglish) {
    struct Case {
        std::string stored;
        int sprache;
    };
    // Two options stored (a file this program never writes): the start-up takes the lowest,
    // then the settings load sets the options in rising order, and each one's click chooses
    // its language, so the highest is the one the program runs in.
    const Case cases[] = {
        {"formOptionen.OptLanguage(6).Value=-10000\r\nformOptionen.OptLanguage(3).Value=-10000\r\n", 6},
        {"formOptionen.OptLanguage(1).Value=0\r\n", 1},
        {"formOptionen.OptLanguage(0).Value=-10000\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        rt::ResetRuntime();
        ResetCoreGlobals();
        dac::sim::Reset();
        ResetDeviceTable();
        SetDataFolderOverrides();
        WriteSettings("[Optionen_SonstigeSettings]\r\n" + c.stored);
        OhneAbsturz(); // the start-up before ended without its shutdown: no rescue
        frmHaupt.Load(); // a settings file exists: no language window
        EXPECT_TRUE(IniDateiVorhanden);
        EXPECT_EQ(Sprache, c.sprache);
        EXPECT_EQ(HardwareBezeichnung(3), MessageTable(Sprache, 1063) + " 4");
        EXPECT_FALSE(frmSprachauswahl.IsLoaded());
    }
}

TEST_F(Startup, EarlyPhaseSetsItsValues) {
    WriteSettings();
    editortest::WriteFile(ProgramFolder() + "/Verirrt.qdb", "x");
    rt::Dialogs::respond(rt::vbOK);
    frmHaupt.Load();
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_EQ(rt::Dialogs::Shown()[0].text, MessageTable(1, 595)); // figure files in the program folder
    EXPECT_TRUE(WindowProgAktiv);
    EXPECT_EQ(HauptFensterHandle, frmHaupt.hWnd());
    EXPECT_NE(MausHookHandle, 0);
    EXPECT_EQ(frmHaupt.Caption(), ProgrammName);
    EXPECT_FALSE(frmHaupt.mnu_link_Forum.Visible());
    EXPECT_FALSE(frmHaupt.mnuWiiMote.Visible());
    EXPECT_FALSE(frmHaupt.mnuWiiMote.Enabled());
    EXPECT_EQ(frmHaupt.cmdPlay.Caption(), MessageTable(Sprache, 61));
    // The sample show is the library's first folder; every other dialog starts in the user's.
    for (long i = 0; i <= 10; ++i)
        EXPECT_EQ(StartPfad(i), i == 1 ? UserDataPfad + Modul_Global::kBeispielShowOrdner : UserDataPfad);
    std::vector<std::string> raster;
    for (int i = 0; i < frmHaupt.ComboRaster.ListCount(); ++i) raster.push_back(frmHaupt.ComboRaster.List(i));
    EXPECT_EQ(raster, (std::vector<std::string>{"0.01", "0.1", "1", "5", "10", "20", "25", "50", "75", "100", "250"}));
    // Both grid boxes name the grid in force from the start.
    EXPECT_FALSE(frmHaupt.txtRaster.Text().empty());
    EXPECT_EQ(frmHaupt.ComboRaster.Text(), frmHaupt.txtRaster.Text());
    EXPECT_FLOAT_EQ(static_cast<float>(vb::Val(frmHaupt.ComboRaster.Text())), RasterWert);
    EXPECT_FALSE(UpdateCheckErlaubt);
    EXPECT_TRUE(IniDateiVorhanden);
    EXPECT_EQ(frmHaupt.IniVersion, 30);
    EXPECT_EQ(Dezimaltrennzeichen, ".");
    EXPECT_FALSE(SimulationsfensterVerbergen); // cleared again by the captioning phase
    EXPECT_FALSE(ProgrammStartLaeuft);
}

// The library is loaded at start-up from its start folder: on a first folder, the sample show.
TEST_F(Startup, TheLibraryListsTheSampleShowsFigures) {
    fs::copy(editortest::BuiltProgramFolder() + "/" + Modul_Global::kBeispielShowOrdner,
             ProgramFolder() + "/" + Modul_Global::kBeispielShowOrdner, fs::copy_options::recursive);
    WriteSettings();
    frmHaupt.Load();
    EXPECT_EQ(frmHaupt.lstDir.Path() + "/", UserDataPfad + Modul_Global::kBeispielShowOrdner);
    EXPECT_EQ(frmHaupt.AlterLstDirPfad, frmHaupt.lstDir.Path());
    std::vector<std::string> eintraege;
    for (int i = 0; i < frmHaupt.lstFiguren.ListCount(); ++i) eintraege.push_back(frmHaupt.lstFiguren.List(i));
    EXPECT_EQ(eintraege, (std::vector<std::string>{"***Figur 0***", "Kreis.qdb", "Quadrat.qdb", "Stern.qdb", "Welle.qdb"}));
    ASSERT_GE(Figures.UBound(), 4);
    for (long f = 1; f <= 4; ++f) EXPECT_GT(Figures(f).Frames(0).Punkte.UBound(), 1) << f;
}

// ---- the first output of a fresh start ------------------------------------------------------

namespace {

// A first start with one simulated USB interface, the language answered; the start-up binds
// output A to the interface. Then Start laser, with library entry `eintrag` chosen (-1: none),
// and Stop 300 ms later: every box shown meanwhile, and the frames the interface received.
struct ErsterStart {
    std::vector<std::string> boxen;
    int64_t bilder = 0;
    bool lief = false;
};

} // namespace

class FirstOutput : public Startup {
protected:
    // The first start up to the main window, with the interface found and bound to output A.
    void Hochfahren() {
        BisZumHauptfenster();
        rt::input::ClickItem(frmHaupt.lstFiguren, 1);
    }
    void BisZumHauptfenster() {
        dac::sim::FamilyConfig usb;
        usb.devices.resize(1);
        dac::sim::Configure(dac::Family::Tivra, usb);
        fs::copy(editortest::BuiltProgramFolder() + "/" + Modul_Global::kBeispielShowOrdner,
                 ProgramFolder() + "/" + Modul_Global::kBeispielShowOrdner, fs::copy_options::recursive);
        WhenLanguageWindowShown([] { rt::input::Click(frmSprachauswahl.Command1); });
        frmHaupt.Load();
        frmHaupt.Show();
    }
    ErsterStart StartLaser(int eintrag) {
        BisZumHauptfenster();
        ErsterStart e;
        EXPECT_GE(OutputDevice(0), 2) << "the start-up binds output A to the interface";
        EXPECT_FALSE(frmLive.IsLoaded() && frmLive.Visible());
        EXPECT_FALSE(frmSequenzer.IsLoaded() && frmSequenzer.Visible());
        if (eintrag >= 0) rt::input::ClickItem(frmHaupt.lstFiguren, eintrag);
        const std::size_t vorher = rt::Dialogs::Shown().size();
        harness.At(300, [&] {
            e.lief = frmHaupt.cmdPlay.Caption() == MessageTable(Sprache, 62);
            rt::input::Click(frmHaupt.cmdStop);
        });
        rt::input::Click(frmHaupt.cmdPlay);
        for (std::size_t i = vorher; i < rt::Dialogs::Shown().size(); ++i) e.boxen.push_back(rt::Dialogs::Shown()[i].text);
        e.bilder = dac::sim::State(dac::Family::Tivra, 0).framesWritten;
        OhneAbsturz();
        return e;
    }
};

TEST_F(FirstOutput, StartLaserWithAFigureChosenShowsNoBox) {
    const ErsterStart e = StartLaser(1);  // "Kreis.qdb"
    EXPECT_EQ(e.boxen, std::vector<std::string>{});
    EXPECT_TRUE(e.lief);
    EXPECT_GT(e.bilder, 0);
    EXPECT_EQ(Tracks(EditorSpur).Figur, 1) << "the edited track keeps the chosen figure";
}

// A fresh first start answered Yes twice finds the shipped default live show in place: the
// chooser's "Figure Editor" loads it without a box and the library shows its figures, "LIVE
// Show" shows the live window with its keys, and a key pressed with output on plays its figure
// on the interface.
TEST_F(FirstOutput, TheFirstStartsDefaultLiveShowLoadsWithoutABoxAndAKeyPlaysOnTheInterface) {
    dac::sim::FamilyConfig usb;
    usb.devices.resize(1);
    dac::sim::Configure(dac::Family::Tivra, usb);
    for (const char* ordner : {Modul_Global::kBeispielShowOrdner, Modul_Global::kDefaultLiveShowOrdner})
        fs::copy(editortest::BuiltProgramFolder() + "/" + ordner, ProgramFolder() + "/" + ordner, fs::copy_options::recursive);
    WhenLanguageWindowShown([] { rt::input::Click(frmSprachauswahl.Command1); });
    frmAuswahlStartfunktion.Unload();
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
    rt::Dialogs::respond(rt::vbYes, MessageTable(1, 1280).substr(0, 10));
    rt::Dialogs::respond(rt::vbYes, MessageTable(1, 1238).substr(0, 10));
    frmHaupt.Load();
    ASSERT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    ASSERT_TRUE(frmAuswahlStartfunktion.Visible());
    ASSERT_EQ(formOptionen.check_LoadDefaultFigureneditor.Value(), rt::vbChecked);
    const std::string ordner = UserDataPfad + Modul_Global::kDefaultLiveShowOrdner;
    EXPECT_EQ(DefaultLiveShowPfad, ordner + Modul_Global::kDefaultLiveShowDatei);
    const std::size_t fragen = rt::Dialogs::Shown().size();

    ASSERT_TRUE(rt::input::Click(frmAuswahlStartfunktion.OptFunktion(0)));
    EXPECT_EQ(rt::Dialogs::Shown().size(), fragen) << "no box";
    EXPECT_EQ(frmHaupt.lstDir.Path() + "/", ordner);
    EXPECT_FALSE(LiveKeys.Name.empty());
    std::set<std::string> figuren, eintraege;
    for (const auto& e : fs::directory_iterator(ordner))
        if (e.path().extension() == ".qdb") figuren.insert(e.path().filename().string());
    for (int i = 1; i < frmHaupt.lstFiguren.ListCount(); ++i) eintraege.insert(frmHaupt.lstFiguren.List(i));
    EXPECT_FALSE(figuren.empty());
    EXPECT_EQ(eintraege, figuren) << "the library shows the live show's figures";

    ASSERT_TRUE(rt::input::Click(frmAuswahlStartfunktion.OptFunktion(1)));
    EXPECT_EQ(rt::Dialogs::Shown().size(), fragen) << "no box";
    ASSERT_TRUE(frmLive.Visible());
    // A key of bank 0 with a figure of several frames: they run on the interface.
    long taste = -1;
    for (long k = 0; k < 250 && taste < 0; ++k)
        if (KeyFigur(k) >= 1 && Figures(KeyFigur(k)).Frames.UBound() > 0) taste = k;
    ASSERT_GE(taste, 0) << "a key of bank 0 carries an animated figure";
    ASSERT_TRUE(frmLive.PicTaste.Exists(static_cast<int>(taste)));
    {
        // Beside its background and label the key shows the figure's colours.
        const gfx::Image& bild = frmLive.PicTaste(static_cast<int>(taste)).Image();
        std::set<gfx::Pixel> farben;
        for (int y = 0; y < bild.Height(); ++y)
            for (int x = 0; x < bild.Width(); ++x) farben.insert(bild.At(x, y));
        EXPECT_GE(farben.size(), 3u) << "the key shows its figure";
    }

    frmLive.KeyDown(static_cast<int16_t>(taste));
    frmLive.KeyUp(static_cast<int16_t>(taste));
    EXPECT_EQ(Tracks(0).Figur, KeyFigur(taste));
    dac::sim::SetKeepFrames(1000);
    bool lief = false;
    harness.At(300, [&] {
        lief = LaserAn;
        rt::input::Click(frmLive.cmdStop);
    });
    rt::input::Click(frmLive.cmdPlay);
    EXPECT_TRUE(lief);
    EXPECT_EQ(rt::Dialogs::Shown().size(), fragen) << "no box";
    const dac::sim::DeviceState geraet = dac::sim::State(dac::Family::Tivra, 0);
    EXPECT_GT(geraet.framesWritten, 0);
    int hell = 0;
    std::set<std::vector<uint8_t>> bilder;
    for (const dac::sim::Frame& f : geraet.frames) {
        for (int32_t p = 0; p < f.points; ++p) hell += f.bytes[static_cast<std::size_t>(p) * 18 + 15] != 0;
        if (f.points > 0) bilder.insert(f.bytes);
    }
    EXPECT_GT(hell, 0) << "the figure's lit points reached the interface";
    EXPECT_GE(bilder.size(), 2u) << "the figure's frames ran";
    OhneAbsturz();
}

// A configured default live show that was moved away is still reported: the copy at the
// start-up fills only the default place.
TEST_F(Startup, AMovedAwayDefaultLiveShowIsStillReported) {
    fs::copy(editortest::BuiltProgramFolder() + "/" + Modul_Global::kDefaultLiveShowOrdner,
             ProgramFolder() + "/" + Modul_Global::kDefaultLiveShowOrdner, fs::copy_options::recursive);
    const std::string verschoben = Root() + "/shows/Party.live";
    WriteSettings("[Optionen Sonstige 2]\r\nDefaultLiveShow_Pfad_und_Dateiname=" + verschoben +
                  "\r\n[StartFensterAuswahl]\r\nformOptionen.check_LoadDefaultLive.Value=10000\r\n");
    frmHaupt.Load();
    ASSERT_EQ(DefaultLiveShowPfad, verschoben);
    EXPECT_TRUE(fs::exists(UserDataPfad + Modul_Global::kDefaultLiveShowOrdner + Modul_Global::kDefaultLiveShowDatei));
    EXPECT_FALSE(fs::exists(verschoben));
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1521));
    frmAuswahlStartfunktion.Show();
    ASSERT_TRUE(rt::input::Click(frmAuswahlStartfunktion.OptFunktion(1)));
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_TRUE(LiveKeys.Name.empty()) << "nothing loaded";
    OhneAbsturz();
}

TEST_F(FirstOutput, StartLaserWithNothingChosenShowsNoBox) {
    const ErsterStart e = StartLaser(-1);
    EXPECT_EQ(e.boxen, std::vector<std::string>{});
    EXPECT_TRUE(e.lief);
    EXPECT_GT(e.bilder, 0) << "the dark frame of an empty output";
}

// ---- debug log ------------------------------------------------------------------------------

TEST_F(Startup, TheLogOpensWithItsBlockAndTimeNumberZero) {
    WriteSettings();
    // A stopwatch that stands still while the log is opened: every number is 0.
    frmHaupt.StartBeobachter = [this](int phase, const std::string&) {
        if (phase == 5) harness.Clock().SetStep(0);
        if (phase == 6) harness.Clock().SetStep(10'000);
    };
    frmHaupt.Load();
    const std::string stars(52, '*');
    const std::string expected = stars + "\r\n0" + std::string(19, ' ') + "Programm Gestartet\r\n" + stars + "\r\n" +
                                 "\r\n\r\n\r\n\r\n\r\n\r\n";
    CloseDebugLog();
    const std::string log = editortest::ReadFile(TempPfad + kDebugLogName);
    EXPECT_EQ(log.substr(0, expected.size()), expected);
    // Later timed lines count the milliseconds since the log opened, negated.
    EXPECT_NE(log.find("Programm Lauuft"), std::string::npos);
}

TEST_F(Startup, EnvironmentBlockLineByLine) {
    StartCoreServices();
    Dezimaltrennzeichen = ",";
    ProgrammVersion = "Korvandale 7 Test";
    SupportAdresse = "hilfe@example.invalid";
    // The stopwatch stands still from the block on, 1234.5 ms after the log was opened.
    frmHaupt.StartBeobachter = [this](int, const std::string& milestone) {
        if (milestone != "Messages laden erledigt") return;
        harness.Clock().SetStep(0);
        xTimer t;
        t.Halt();
        const double now = t.RunTime();
        harness.Clock().AdvanceMs(LogZeitBasis + 1234.5 - now);
    };
    frmHaupt.UmgebungProtokollieren();
    EXPECT_EQ(frmHaupt.Errorcheckpoint, "Messages laden erledigt");
    EXPECT_EQ(frmEffekts.WindowState(), rt::vbMinimized);

    const std::string n = "-1235";
    const std::string crlf = "\r\n";
    const std::string stars(52, '*');
    std::string expected = stars + crlf + n + "Alle Fenster geladen" + crlf + stars + crlf + crlf + crlf + crlf + crlf +
                           "Programmversion: Korvandale 7 Test//hilfe@example.invalid" + crlf + crlf + crlf +
                           "INI file Pfad      ==> " + IniDatei + crlf + "Temp File Pfad     ==> " + TempPfad + crlf +
                           "Program Daten Pfad ==> " + ProgrammDataPfad + crlf + "Anwendungs Ordner  ==> " +
                           ProgramFolder() + "/" + crlf + crlf + crlf + "Trennzeichen:                ," + crlf;
    const char* const locale[][2] = {
        {"Gruppierung Links Vom Komma: ", "3;0"},      {"Zahlen Hinter dem Komma:     ", "2"},
        {"F\xFChrende Nullen:             ", "1"},     {"Sprachen ID:                 ", "0407"},
        {"Lokalisierter Sprachname:    ", "Deutsch"},  {"Engl. Aequivalent:           ", "German"},
        {"Abgek\xFCrzt:                   ", "DEU"},   {"Sprache in Landessprache:    ", "Deutsch"},
        {"Laendercode:                 ", "49"},       {"Laendername:                 ", "Deutschland"},
        {"Laendername in Engl.:        ", "Germany"},  {"Abgek\xFCrzt:                   ", "DEU"},
        {"Land in Landessprache:       ", "Deutschland"}, {"Standard Sprach-ID:          ", "0407"},
        {"Standard Landes-ID:          ", "49"},       {"Standard Codeseite:          ", "850"},
    };
    for (const auto& row : locale) {
        EXPECT_EQ(std::string(row[0]).size(), 29u) << row[0];
        expected += std::string(row[0]) + row[1] + crlf;
    }
    expected += crlf + crlf + n + std::string(19, ' ') +
                "frmHaupt *************************************************************frm_Load Aufgerufen" + crlf;

    CloseDebugLog();
    const std::string log = editortest::ReadFile(TempPfad + kDebugLogName);
    const auto at = log.find(stars + crlf + n + "Alle");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.substr(at), expected);
}

TEST_F(Startup, TheEnvironmentBlockWaitsWhileTheWindowIsBusy) {
    StartCoreServices();
    double start = harness.NowMs();
    frmHaupt.UmgebungProtokollieren();
    const double idle = harness.NowMs() - start;
    EXPECT_GE(idle, 10);
    EXPECT_LT(idle, 20); // one pause

    frmHaupt.Besetzt = true;
    harness.At(35, [] { frmHaupt.Besetzt = false; });
    start = harness.NowMs();
    frmHaupt.UmgebungProtokollieren();
    const double busy = harness.NowMs() - start;
    EXPECT_GE(busy, 40);
    EXPECT_LT(busy, 50);
}

// ---- order of the phases --------------------------------------------------------------------

TEST_F(Startup, PhasesRunInOrderWithTheirStepTextsAndMilestones) {
    WriteSettings();
    std::vector<std::string> seen;
    SplashRecorder recorder(seen);
    frmHaupt.StartBeobachter = [&](int phase, const std::string& milestone) {
        seen.push_back(phase ? "P" + std::to_string(phase) : "M " + milestone);
    };
    frmHaupt.Load();
    const std::vector<std::string> expected = {
        "P1", "P2", "P3", "S Setting paths...", "P4", "P5", "P6", "S Loading Language file....",
        // A second start hands over (phase 10) before the language is asked (phase 7).
        "M Pfade ermitteln erledigt", "P10", "P7", "S Copy new Testfiles and Signs", "S Initialice memory......",
        "P8", "P9", "S Setting Values .........", "M Messages laden erledigt", "P11",
        "M Testbilder suchen erledigt", "M FixFiguren suchen erledigt", "P12", "S Checking old Undo files...",
        "M TempDirectory erstellen erledigt", "P13", "S Setting standard values  ...", "P14",
        "M frmdmx_Load erledigt", "M DMX Map laden erledigt", "M Dimensionieren geschafft", "P15",
        "S Open DMX Window ...", "M Effektfenster SCR`s eingestellen geschafft", "P16", "S Creating colortables ......",
        "M Palette_erstellen, Palette_Darstellen und Lieblingsfarben initialisieren geschafft", "P17",
        "S Init DAC-Hardware ...", "S Init Realizzer Devices", "S Init Zellforn   (network laser interfaces)",
        "S Init Tivra Devices", "S Init Device Tivra DLL", "S Init JM Laser Devices", "S Init IDN_Driver Devices",
        "S Init Riya Devices", "S Init ML_Driver Devices", "S Init HeliosLaser DAC", "S Init Hardware OK",
        "S Init DAC-Hardware ... OK .... start to load ini file", "M Init_Hardware geschafft",
        "M IniLaden geschafft", "P18", "M Vorzeichen TempIst usw  geschafft", "S Create new colortable.........",
        "S Change Directory in Figurelist....", "M lstDir_Gewechselt geschafft",
        "M cmdNeu_Click und BildMalen geschafft", "P19", "M Testbilder und FixFiguren Laden geschafft", "P20",
        "S Labeling buttons.......", "M Beschrifte Buttons aller Fenster geschafft",
        "M frmSequenzereinstellungen  erledigt", "S Ready .....", "S Looking for new Software version.....", "P21",
        "P22", "P23",
    };
    EXPECT_EQ(seen, expected) << [&] {
        std::string all;
        for (const auto& x : seen) all += x + " | ";
        return all;
    }();

    // The log lines of the phases, in order.
    const auto lines = DebugLogLines();
    std::vector<std::string> marks;
    for (const std::string& l : lines)
        for (const char* m : {"Programm Gestartet", "Alle Fenster geladen", "frmHaupt ***", "Init_Hardware ***aus",
                              "Init_Hardware ____", "frmHaupt  ---", "Programm Lauuft"})
            if (l.find(m) != std::string::npos) marks.push_back(m);
    EXPECT_EQ(marks, (std::vector<std::string>{"Programm Gestartet", "Alle Fenster geladen", "frmHaupt ***",
                                               "Init_Hardware ***aus", "Init_Hardware ____", "frmHaupt  ---",
                                               "Programm Lauuft"}));
    for (const std::string& l : lines) {
        if (l.find("Programm Lauuft") == std::string::npos && l.find("Programm Gestartet") == std::string::npos) continue;
        const long number = std::stol(l.substr(0, l.find(' ')));
        EXPECT_LE(number, 0) << l; // milliseconds since the log opened, negated
        EXPECT_EQ(l.substr(l.find(' '), 19), std::string(19, ' ')) << l;
    }
}

// ---- the start-up's error trap --------------------------------------------------------------

TEST_F(Startup, TrapPassesOverMissingThingsAsksOnOthersAndStopsOnCancel) {
    struct Case {
        int error;
        int answer;       // -1: no box expected
        bool runsToEnd;
    };
    const Case cases[] = {
        {10048, -1, true}, {76, -1, true}, {53, -1, true}, {5, rt::vbOK, true}, {5, rt::vbCancel, false},
        {9, rt::vbCancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.error) + " answer " + std::to_string(c.answer));
        rt::ResetRuntime();
        ResetCoreGlobals();
        dac::sim::Reset();
        ResetDeviceTable();
        SetDataFolderOverrides();
        WriteSettings();
        std::vector<int> phases;
        frmHaupt.StartBeobachter = [&](int phase, const std::string&) {
            if (phase) phases.push_back(phase);
            if (phase == 12) vb::Raise(c.error, "Test", "eingeschleust");
        };
        if (c.answer >= 0)
            rt::Dialogs::respond(c.answer, "Fehler # " + std::to_string(c.error) +
                                               " wurde ausgeloest in Sub Form_Load frmHaupt von Test\reingeschleust "
                                               "Errorcheckpoint=FixFiguren suchen erledigt");
        OhneAbsturz(); // the start-up before ended without its shutdown: no rescue
        frmHaupt.Load();
        EXPECT_EQ(rt::Dialogs::Shown().size(), c.answer >= 0 ? 1u : 0u);
        EXPECT_EQ(ProgrammStartLaeuft, !c.runsToEnd);
        EXPECT_EQ(phases.back(), c.runsToEnd ? 23 : 12);
        // Partly set up or not, the window stays.
        EXPECT_TRUE(frmHaupt.IsLoaded());
        EXPECT_EQ(frmHaupt.Caption(), ProgrammName);
        if (c.answer >= 0) {
            EXPECT_FALSE(frmStartFenster.Visible());
        }
    }
}

TEST_F(Startup, AnUnwritableLogEndsTheStartUpAfterItsBox) {
    WriteSettings();
    fs::create_directories(TempPfad + kDebugLogName); // a folder where the log should be
    rt::Dialogs::respond(rt::vbOK, "Fehler # 75   75. frmHaupt, Sub Form_Load        Fehler beim Zugriff auf Datei:  "
                                   "Software_BugsucheAndTiming.txt ");
    frmHaupt.Load();
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_EQ(rt::Dialogs::Shown()[0].buttons & 7, rt::vbOKOnly);
    EXPECT_EQ(LogDateiNr, 0);
    EXPECT_EQ(frmHaupt.cmdPlay.Caption(), ""); // the texts were never loaded
    EXPECT_TRUE(ProgrammStartLaeuft);
    EXPECT_FALSE(frmStartFenster.Visible());
}

// A temporary folder on a full file system, where the debug log cannot grow: the start-up
// reads the intact settings file whole and asks nothing about it, one box in the session's
// language tells of the folder, and the settings file keeps the user's values.
TEST_F(Startup, ALogThatCannotGrowLoadsTheSettingsWholeAndIsToldInOneBox) {
    LoadShippedTexts();
    const std::string voll = MessageTable(0, 1330);
    WriteSettings("[Optionen_SonstigeSettings]\r\nformOptionen.OptLanguage(0).Value=-10000\r\n"
                  "[Optionen_Hardware]\r\nHardwareBezeichnung(0)=Buehne links\r\n"
                  "[Optionen_Optimierung]\r\nPPS(3)=250000\r\n");
    fs::create_directories(TempPfad);
    // Either log name the start may take writes into a device that is always full.
    for (const char* name : {kDebugLogName, kZweitstartLogName}) fs::create_symlink("/dev/full", TempPfad + name);
    rt::Dialogs::respond(rt::vbOK, voll);
    frmHaupt.Load();
    std::string gezeigt;
    for (const rt::DialogRecord& d : rt::Dialogs::Shown()) gezeigt += "[" + d.text + "] ";
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u) << gezeigt;
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(frmHaupt.StartAbgebrochen);
    EXPECT_FALSE(ProgrammStartLaeuft) << "the start-up ran to its end";
    EXPECT_EQ(Sprache, 0);
    EXPECT_NE(gezeigt.find(MessageTable(0, 1302)), std::string::npos) << gezeigt;
    EXPECT_EQ(HardwareBezeichnung(0), "Buehne links");
    EXPECT_EQ(PPS(3), 25);
    EXPECT_EQ(DebugLogSchreibfehler(), vb::ErrDiskFull);
    // What the start-up saves of its own goes into the file beside the user's values.
    EXPECT_EQ(Setting("Optionen_Hardware", "HardwareBezeichnung(0)"), "Buehne links");
    EXPECT_EQ(Setting("Optionen_Optimierung", "PPS(3)"), "250000");
    OhneAbsturz();
}

TEST_F(Startup, WhileTheProgramClosesLoadingTheWindowDoesNothing) {
    ProgrammWirdBeendet = true;
    frmHaupt.Load();
    EXPECT_TRUE(frmHaupt.IsLoaded());
    EXPECT_FALSE(frmStartFenster.IsLoaded());
    EXPECT_EQ(HauptFensterHandle, 0);
    EXPECT_FALSE(ProgrammStartLaeuft);
    EXPECT_EQ(LogDateiNr, 0);
    EXPECT_EQ(IniDatei, "");
}

// ---- splash and language windows ------------------------------------------------------------

TEST_F(Startup, AClickAnywhereOnTheSplashHidesIt) {
    rt::Object* targets[] = {&frmStartFenster.imgBelmora, &frmStartFenster.lblInfo, &frmStartFenster};
    for (rt::Object* target : targets) {
        SCOPED_TRACE(target->Name());
        frmStartFenster.Show();
        Modul_Global::FensterImVordergrund(frmStartFenster.hWnd(), true);
        ASSERT_TRUE(frmStartFenster.Visible());
        rt::input::MouseDown(*target, rt::vbLeftButton, 0, 10, 10);
        EXPECT_FALSE(frmStartFenster.Visible());
        EXPECT_FALSE(frmStartFenster.Topmost());
    }
}

TEST_F(Startup, SplashDesign) {
    EXPECT_EQ(frmStartFenster.BorderStyle(), rt::vbBSNone);
    EXPECT_FALSE(frmStartFenster.ShowInTaskbar());
    EXPECT_EQ(frmStartFenster.Width(), 6000);
    EXPECT_EQ(frmStartFenster.Height(), 6525);
    EXPECT_EQ(frmStartFenster.lblInfo.Caption(), "Starting Software ...");
    EXPECT_EQ(frmStartFenster.lblInfo.ForeColor(), gfx::RGB(255, 212, 9));
    EXPECT_TRUE(frmStartFenster.lblInfo.Font().bold);
    const gfx::Image& bild = frmStartFenster.imgBelmora.Picture();
    ASSERT_EQ(bild.Width(), 400);
    ASSERT_EQ(bild.Height(), 400);
    int farbig = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) farbig += bild.At(x, y) != 0;
    EXPECT_GT(farbig, 2000); // figures drawn, not an empty picture
}

TEST_F(Startup, TheLanguageWindowFollowsTheClickedOption) {
    Modul_Global::LoadMessages();
    frmSprachauswahl.Load();
    EXPECT_EQ(frmSprachauswahl.Caption(), "Select Language");
    EXPECT_TRUE(frmSprachauswahl.OptLanguage(1).Value());
    EXPECT_EQ(frmSprachauswahl.Command1.Caption(), "OK");
    EXPECT_LT(frmSprachauswahl.Command1.Top(), 3 * 360 + 240); // under the two offered languages
    frmSprachauswahl.Show();
    for (int i : {0, 1}) {
        ASSERT_TRUE(rt::input::Click(frmSprachauswahl.OptLanguage(i)));
        EXPECT_EQ(Sprache, i);
        EXPECT_EQ(frmSprachauswahl.Command1.Caption(), MessageTable(i, 278));
    }
    // The close box keeps the choice, as OK does.
    EXPECT_FALSE(rt::input::CloseForm(frmSprachauswahl));
    EXPECT_TRUE(frmSprachauswahl.IsLoaded());
    EXPECT_FALSE(frmSprachauswahl.Visible());
    EXPECT_TRUE(frmSprachauswahl.OptLanguage(1).Value());
}

// ---- figure and track data ------------------------------------------------------------------

TEST(ShowDataShapes, TracksAndTheirShowPartsShareTheirBoundsAndEveryFigureItsFirstFrame) {
    ResetShowData();
    EXPECT_EQ(Tracks.LBound(), 0);
    EXPECT_EQ(Tracks.UBound(), 48);
    EXPECT_EQ(TrackShowparts.LBound(), Tracks.LBound());
    EXPECT_EQ(TrackShowparts.UBound(), Tracks.UBound());
    for (long t = 0; t <= 48; ++t) {
        EXPECT_EQ(TrackShowparts(t).Nr, 0);
        EXPECT_EQ(TrackShowparts(t).Start, 0);
    }
    // A track with figure -1 still names an element: one frame without drawn points.
    ASSERT_EQ(Figures.LBound(), -1);
    for (long f = -1; f <= 0; ++f) {
        EXPECT_EQ(Figures(f).Frames.UBound(), 0);
        EXPECT_EQ(Figures(f).Frames(0).Punkte.UBound(), 0);
        EXPECT_EQ(Figures(f).Params.UBound(), 400);
        EXPECT_EQ(Figures(f).Params(303), 2.0);
    }
}

// ---- second start ---------------------------------------------------------------------------

TEST_F(Startup, ASecondStartHandsItsFileToTheRunningInstanceAndEnds) {
    const std::string ini = WriteSettings("[Optionen_SonstigeSettings]\r\nformOptionen.OptLanguage(1).Value=-10000\r\n");
    const std::string before = editortest::ReadFile(ini);
    const std::string show = DocumentsDir() + "/Party.shw";
    editortest::WriteFile(show, "show");
    // The running instance's log.
    editortest::WriteFile(TempPfad + kDebugLogName, "laufende Instanz\r\n");
    RunningInstance running;
    ASSERT_TRUE(running.Listening());

    rt::SetCommand("\"" + show + "\"");
    EXPECT_THROW(frmHaupt.Load(), rt::ProgramEnded);
    EXPECT_EQ(running.received, 1);
    EXPECT_EQ(frmHaupt.StartDatei, show);
    EXPECT_EQ(frmHaupt.tmrStartDatei.Interval(), 1000);
    EXPECT_TRUE(frmHaupt.tmrStartDatei.Enabled());
    EXPECT_EQ(frmHaupt.Caption(), "Laser Software Loader");
    EXPECT_EQ(rt::Dialogs::Shown().size(), 0u);
    CloseDebugLog();
    EXPECT_EQ(editortest::ReadFile(ini), before); // no setting written
    EXPECT_EQ(editortest::ReadFile(TempPfad + kDebugLogName), "laufende Instanz\r\n");
    EXPECT_NE(editortest::ReadFile(TempPfad + kZweitstartLogName).find("Programm Gestartet"), std::string::npos);
}

// Two copies started at the same moment: neither listens for a second start yet when both
// open their logs, and the one that comes second must not empty and write into the first's.
TEST_F(Startup, AStartBesideAnotherStartingCopyWritesItsOwnLog) {
    WriteSettings();
    const std::string other = vb::NativePath(TempPfad + kDebugLogName);
    editortest::WriteFile(TempPfad + kDebugLogName, "andere Kopie\r\n");
    const int claim = ::open(other.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(claim, 0);
    ASSERT_EQ(::flock(claim, LOCK_EX | LOCK_NB), 0);
    frmHaupt.Load();
    CloseDebugLog();
    ::close(claim);
    EXPECT_EQ(editortest::ReadFile(TempPfad + kDebugLogName), "andere Kopie\r\n");
    EXPECT_NE(editortest::ReadFile(TempPfad + kZweitstartLogName).find("frm_Load Aufgerufen"), std::string::npos);
    // Once nobody holds it, a start writes the log under its own name again.
    OpenDebugLog();
    WriteLogLine("neu");
    CloseDebugLog();
    EXPECT_EQ(editortest::ReadFile(TempPfad + kDebugLogName), "neu\r\n");
}

// Two copies started at once on a first start: the one that comes second finds the other
// listening already and hands its file over before asking anything, in the language of the
// running copy's settings where they name one (`settings`: nullptr for none).
class SecondStartAtOnce : public Startup {
protected:
    void HandsOverBeforeAskingTheLanguage(const char* settings, int language) {
        if (settings)
            WriteSettings(settings);
        else
            DefaultIni();
        Sprache = 1;
        bool asked = false;
        WhenLanguageWindowShown([&] {
            asked = true;
            rt::input::Click(frmSprachauswahl.Command1);
        });
        RunningInstance running;
        ASSERT_TRUE(running.Listening());
        const std::string show = DocumentsDir() + "/Party.shw";
        editortest::WriteFile(show, "show");
        rt::SetCommand("\"" + show + "\"");
        EXPECT_THROW(frmHaupt.Load(), rt::ProgramEnded);
        EXPECT_FALSE(asked) << "the language window came up";
        EXPECT_EQ(running.received, 1);
        EXPECT_EQ(frmHaupt.StartDatei, show);
        EXPECT_EQ(Sprache, language);
        EXPECT_EQ(rt::Dialogs::Shown().size(), 0u);
    }
};

TEST_F(SecondStartAtOnce, OnAFirstStartItHandsOverBeforeAskingTheLanguage) { HandsOverBeforeAskingTheLanguage(nullptr, 1); }

TEST_F(SecondStartAtOnce, ItTakesTheLanguageTheSettingsNameForItsBoxes) {
    HandsOverBeforeAskingTheLanguage("[Optionen_SonstigeSettings]\r\nformOptionen.OptLanguage(0).Value=-10000\r\n", 0);
}

// The first copy listens from its start on: a file a second start hands over while the first
// still asks its language is opened by the first's start-up at its start-file step, as its
// own command line's would be (the timer does not fire into the half-done start-up).
TEST_F(Startup, AFileHandedOverWhileThisCopyStillStartsOpensAtItsStartFileStep) {
    const std::string show = DocumentsDir() + "/Party.shw";
    editortest::WriteFile(show, "show");
    win::HandOver sent = win::HandOver::NoInstance;
    bool armedEarly = true;
    std::vector<std::string> splash;
    SplashRecorder recorder(splash);
    WhenLanguageWindowShown([&] {
        sent = win::SendToRunningInstance(ProgrammName, 1, show, 5000, [] { rt::DoEvents(); });
        armedEarly = frmHaupt.tmrStartDatei.Enabled();
        rt::input::Click(frmSprachauswahl.Command1);
    });
    frmHaupt.Load();
    EXPECT_EQ(sent, win::HandOver::Accepted);
    EXPECT_FALSE(armedEarly);
    EXPECT_EQ(frmHaupt.StartDatei, show);
    EXPECT_TRUE(frmHaupt.tmrStartDatei.Enabled());
    EXPECT_EQ(frmHaupt.tmrStartDatei.Interval(), 4000);
    EXPECT_NE(std::find(splash.begin(), splash.end(), "S Loading file: " + show), splash.end());
    EXPECT_FALSE(frmAuswahlStartfunktion.Visible()) << "the file, not the chooser";
    frmHaupt.tmrStartDatei.SetEnabled(false);
    CloseDebugLog();
    OhneAbsturz();
}

TEST_F(Startup, ASecondStartWithASettingsFileOnlySaysSo) {
    WriteSettings();
    RunningInstance running;
    ASSERT_TRUE(running.Listening());
    const std::string own = DocumentsDir() + "/a.laser_ini";
    const std::string settings = "[IniVersion]\r\nVersion=300000\r\n[Programmverison]\r\nProgrammVersionString=" +
                                 ProgrammVersion + "\r\n";
    editortest::WriteFile(own, settings);
    rt::SetCommand(own);
    rt::Dialogs::respond(rt::vbOK);
    EXPECT_THROW(frmHaupt.Load(), rt::ProgramEnded);
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_EQ(rt::Dialogs::Shown()[0].text, MessageTable(Sprache, 1042));
    EXPECT_EQ(running.received, 0);
    EXPECT_FALSE(frmHaupt.tmrStartDatei.Enabled());
    EXPECT_EQ(editortest::ReadFile(own), settings); // the running instance's settings untouched
}

TEST_F(Startup, AnInstanceGoneBeforeTheSendGivesTwoBoxes) {
    WriteSettings();
    std::vector<std::string> ignored;
    SplashRecorder recorder(ignored);
    auto running = std::make_unique<RunningInstance>();
    ASSERT_TRUE(running->Listening());
    // The running instance ends right when this start renames its window to hand over.
    recorder.onMainCaption = [&](const std::string& caption) {
        if (caption == "Laser Software Loader") running->Stop();
    };
    rt::SetCommand(DocumentsDir() + "/x.shw");
    rt::Dialogs::respond(rt::vbOK);
    rt::Dialogs::respond(rt::vbOK);
    EXPECT_THROW(frmHaupt.Load(), rt::ProgramEnded);
    const auto& shown = rt::Dialogs::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, MessageTable(Sprache, 1044) + "\r\n");
    EXPECT_EQ(shown[1].text, ProgrammVersion + "  " + MessageTable(Sprache, 597));
    EXPECT_EQ(running->received, 0);
}

TEST_F(Startup, APathTooLongToHandOverIsRefusedNotCut) {
    WriteSettings();
    RunningInstance running;
    const std::string path = "/" + std::string(win::kHandOverMaxBytes + 10, 'a');
    rt::SetCommand(path);
    rt::Dialogs::respond(rt::vbOK);
    EXPECT_THROW(frmHaupt.Load(), rt::ProgramEnded);
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_EQ(rt::Dialogs::Shown()[0].text, MessageTable(Sprache, 1950));
    EXPECT_EQ(running.received, 0);
}

} // namespace

// ---- the end of the start-up --------------------------------------------------------------------

TEST_F(Startup, AFirstStartAnsweredYesTwiceStoresBothAndOpensTheChooser) {
    WhenLanguageWindowShown([] { rt::input::Click(frmSprachauswahl.Command1); });
    frmAuswahlStartfunktion.Unload();
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
    rt::Dialogs::respond(rt::vbYes, MessageTable(1, 1280).substr(0, 10));
    rt::Dialogs::respond(rt::vbYes);
    frmHaupt.Load();
    EXPECT_FALSE(ProgrammStartLaeuft);
    EXPECT_EQ(Setting("StartFensterAuswahl", "formOptionen.check_LoadDefaultFigureneditor.Value"), "10000");
    EXPECT_EQ(Setting("StartFensterAuswahl", "formOptionen.check_LoadDefaultLive.Value"), "10000");
    EXPECT_EQ(frmHaupt.WindowState(), rt::vbMinimized);
    EXPECT_TRUE(frmAuswahlStartfunktion.Visible());
    EXPECT_FALSE(frmHaupt.tmrStartDatei.Enabled());
    // The options open on the hardware page, in front of the chooser.
    EXPECT_TRUE(formOptionen.Visible());
    for (int seite : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(formOptionen.RahmenOptionen(seite).Visible(), seite == 5) << seite;
    EXPECT_TRUE(formOptionen.cmdOptionen(5).FontBold());
}

// A blind Enter during the first start: on the language window it confirms the choice (the
// window has a default button), and neither it nor an Enter that reaches the global key
// handler meanwhile starts the timeline show; once the start-up has ended, Enter does.
TEST_F(Startup, EnterDuringTheFirstStartConfirmsTheLanguageAndStartsNoShow) {
    bool gesperrt = false, nochOffen = false;
    WhenLanguageWindowShown([&] {
        gesperrt = TastenWaehrendStartGesperrt;
        Modul_Global::TasteGedrueckt(13, 0);
        nochOffen = frmSprachauswahl.Visible();
        rt::input::Key(frmSprachauswahl, rt::vbKeyReturn);
    });
    frmAuswahlStartfunktion.Unload();
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
    rt::Dialogs::respond(rt::vbYes, MessageTable(1, 1280).substr(0, 10));
    rt::Dialogs::respond(rt::vbYes);
    frmHaupt.Load();
    EXPECT_TRUE(gesperrt);
    EXPECT_TRUE(nochOffen) << "the key handler's Enter neither closed the window";
    EXPECT_FALSE(TimelineSpielt) << "nor started the show";
    EXPECT_FALSE(frmSprachauswahl.IsLoaded()) << "Return pressed OK";
    EXPECT_EQ(Sprache, 1);
    EXPECT_FALSE(TastenWaehrendStartGesperrt);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// However the start-up ends, the keys are free again afterwards.
TEST_F(Startup, AStartUpEndedEarlyLeavesTheKeysFree) {
    WhenLanguageWindowShown([] {
        EXPECT_TRUE(TastenWaehrendStartGesperrt);
        frmHaupt.StartAbgebrochen = true;
        rt::input::Click(frmSprachauswahl.Command1);
    });
    frmHaupt.Load();
    EXPECT_FALSE(TastenWaehrendStartGesperrt);
}

// A later start does not open the options by itself.
TEST_F(Startup, AStartWithASettingsFileLeavesTheOptionsClosed) {
    WriteSettings();
    frmAuswahlStartfunktion.Unload();
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
    frmHaupt.Load();
    EXPECT_TRUE(frmAuswahlStartfunktion.Visible());
    EXPECT_FALSE(formOptionen.Visible());
}

// A new figure runs no effect: on a first start, and after a start with the effects section an
// earlier version saved (the window before it showed any figure: every "Abs.o.Speed" and
// "AutoStart" box off, the size's "Max" at 79), the working figure has the channels in
// absolute mode with AutoStart, the size's limits are 0 … 100 %, and playing it for a second
// moves no value: the size stays full, the colours at full intensity.
void NeueFigurOhneLaufendenEffekt() {
    const auto& p = Figures(0).Params;
    for (int k = 0; k <= 16; ++k) {
        EXPECT_EQ(p(120 + k), 1) << "AutoStart of channel " << k;
        if (k > 12) continue;
        EXPECT_EQ(p(20 + k), 1) << "Abs.o.Speed of channel " << k;
        EXPECT_EQ(frmEffekts.checkAbsolute(k).Value(), rt::vbChecked) << k;
    }
    EXPECT_EQ(p(33), 0) << "the frames play";
    EXPECT_EQ(frmEffekts.txtEffektGrenzeMax(0).Text(), "100");
    EXPECT_EQ(frmEffekts.txtEffektGrenzeMin(0).Text(), "0");
    EXPECT_EQ(frmEffekts.checkBegrenzung.Value(), rt::vbChecked);
    EXPECT_EQ(p(164), 1) << "points on the edge stay lit";

    const int16_t spur = EditorSpur;
    frmHaupt.ModusSetzen(spur, Tracks(spur).Figur);
    DurchlaufDauer = 20;
    frmHaupt.VerzerrungsValuesBerechnen(spur);
    std::vector<double> ruhe;
    for (int k = 0; k <= 16; ++k) ruhe.push_back(TrackEffects(spur, k));
    EXPECT_EQ(ruhe[0], 127) << "full size";
    for (int k : {2, 3, 4, 5, 6}) EXPECT_EQ(ruhe[k], 1) << k;
    for (int durchlauf = 0; durchlauf < 50; ++durchlauf) {
        frmHaupt.VerzerrungsValuesBerechnen(spur);
        for (int k = 0; k <= 16; ++k) ASSERT_EQ(TrackEffects(spur, k), ruhe[k]) << "channel " << k << ", pass " << durchlauf;
    }
}

TEST_F(Startup, ANewFigureRunsNoEffectAfterAFirstStart) {
    WhenLanguageWindowShown([] { rt::input::Click(frmSprachauswahl.Command1); });
    frmHaupt.Load();
    NeueFigurOhneLaufendenEffekt();
}

TEST_F(Startup, ANewFigureRunsNoEffectAfterTheEffectsSectionAnEarlierVersionSaved) {
    std::string leer = "[Optionen_4_FrmEffekts]\r\n";
    for (int i = 0; i <= 16; ++i) {
        const std::string k = "(" + std::to_string(i) + ")";
        leer += "frmEffekts.checkAbsolute" + k + ".Value=0\r\nfrmEffekts.checkAuto" + k + ".Value=0\r\n";
        leer += "frmEffekts.scrEffektWert" + k + ".Value=" + (i == 0 || (i >= 4 && i <= 6) ? "1270000" : "0") + "\r\n";
        leer += "frmEffekts.txtEffektGrenzeMax" + k + ".Text=" + (i == 0 ? "79" : "100") + "\r\n";
    }
    WriteSettings(leer);
    frmHaupt.Load();
    NeueFigurOhneLaufendenEffekt();
}

// A colour correction saved for output A (red's middle value 0, green's 255) is in force from
// the start: the output's curves bend through the saved middle points, and the colour page,
// opened from the start chooser (which gives the main window back, and its resize rebuilds
// the colour table of every output), draws those curves, not straight lines.
TEST_F(Startup, TheStoredColourCorrectionIsInForceAndDrawnFromTheStart) {
    WriteSettings("[Farbkorrektur]\r\n R_mid_Farbkorrektur(0)=0\r\n G_mid_Farbkorrektur(0)=2550000\r\n");
    frmAuswahlStartfunktion.Unload();
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
    frmHaupt.Show();
    const auto gebogen = [] {
        EXPECT_EQ(KennlinieR(0, 64), 0) << "red stays dark up to its middle point";
        EXPECT_GT(KennlinieR(0, 200), 0);
        EXPECT_GT(KennlinieG(0, 64), 128) << "green rises early";
        EXPECT_EQ(KennlinieB(0, 64), 64) << "blue straight";
    };
    gebogen();
    ASSERT_TRUE(rt::input::Click(frmAuswahlStartfunktion.OptFunktion(6)));
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdOptionen(8)));
    ASSERT_EQ(formOptionen.HardwareNr, 0);
    gebogen();
    const vb::VBArray2<uint8_t>* kurven[] = {&KennlinieR, &KennlinieG, &KennlinieB};
    const int32_t farben[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int c = 0; c <= 2; ++c)
        for (int x : {32, 64, 128, 200}) {
            const int y = (*kurven[c])(0, x);
            EXPECT_EQ(formOptionen.picKennlinie(c).Point(x, y), farben[c]) << "channel " << c << " at " << x;
            if (y != x) {
                EXPECT_NE(formOptionen.picKennlinie(c).Point(x, x), farben[c]) << "channel " << c << " at " << x;
            }
        }
}

// The main window opens where it was closed, also though its design centres it: start after
// start it keeps its place. The chooser minimised it for the start; closing the chooser with
// its close box brings it back there.
TEST_F(Startup, TheMainWindowOpensWhereItWasClosedAndTheChoosersCloseBoxGivesItBack) {
    const std::string platz = "[Fensterposition]\r\nfrmHaupt.WPM.showCmd=10000\r\n"
                              "frmHaupt.WPM.rcNormalPosition.Left=1500000\r\nfrmHaupt.WPM.rcNormalPosition.Top=2000000\r\n"
                              "frmHaupt.WPM.rcNormalPosition.Right=14500000\r\nfrmHaupt.WPM.rcNormalPosition.Bottom=8910000\r\n";
    WriteSettings(platz);
    frmAuswahlStartfunktion.Unload();
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
    // As the program starts it: showing the main window loads it, and its load is the start-up.
    frmHaupt.Show();
    ASSERT_TRUE(frmAuswahlStartfunktion.Visible());
    EXPECT_EQ(frmHaupt.WindowState(), rt::vbMinimized);
    ASSERT_TRUE(rt::input::CloseForm(frmAuswahlStartfunktion));
    EXPECT_EQ(frmHaupt.WindowState(), rt::vbNormal);
    EXPECT_EQ(frmHaupt.Left(), 150 * 15);
    EXPECT_EQ(frmHaupt.Top(), 200 * 15);
    EXPECT_EQ(frmHaupt.Width(), 1300 * 15);
    // What the close stores is what it read, so the next start opens there too.
    Fensterposition_Setzen::FensterpositionSpeichern(frmHaupt, "frmHaupt");
    EXPECT_EQ(Setting("Fensterposition", "frmHaupt.WPM.rcNormalPosition.Left"), "1500000");
    EXPECT_EQ(Setting("Fensterposition", "frmHaupt.WPM.rcNormalPosition.Top"), "2000000");
    EXPECT_EQ(Setting("Fensterposition", "frmHaupt.WPM.showCmd"), "10000");
}

// The build's default show sheet: a start copies it into the program-data folder and reads it,
// so the sheet holds the cleared values (a Beamshow for one card) before any show is loaded,
// and the window is not left open.
TEST_F(Startup, TheShippedDefaultShowSheetIsCopiedAndRead) {
    fs::copy_file(editortest::BuiltProgramFolder() + "/" + Modul_Global::kStandardShowInfo,
                  ProgramFolder() + "/" + Modul_Global::kStandardShowInfo);
    ResetShowInfos();
    WriteSettings();
    frmHaupt.Load();
    EXPECT_TRUE(fs::exists(ProgrammDataPfad + Modul_Global::kStandardShowInfo));
    EXPECT_TRUE(ShowInfos.Lasershow.Beamshow);
    EXPECT_EQ(ShowInfos.Lasershow.Kartenzahl, 1);
    EXPECT_FALSE(frmShowInfo.IsLoaded());
}

// Drive letters from the drive file: the drive table, and so every drive list, holds them
// beside "/"; entries that name no letter or no absolute folder are left out.
TEST_F(Startup, DriveLettersComeFromTheDriveFile) {
    const std::string datei = Root() + "/laufwerke.ini";
    editortest::WriteFile(datei, "[Drives]\r\nD=" + Root() + "/shows/\r\nx=relativ\r\nlang=/tmp\r\nc=/\r\n");
    env.Set("KORVANDALE_DRIVES", datei);
    struct Zurueck {
        ~Zurueck() { rt::SetDriveTable({}); }
    } zurueck;
    WriteSettings();
    frmHaupt.Load();
    std::vector<std::pair<std::string, std::string>> tabelle;
    for (const rt::DriveEntry& d : rt::DriveTable()) tabelle.emplace_back(d.name, d.root);
    EXPECT_EQ(tabelle, (std::vector<std::pair<std::string, std::string>>{{"/", "/"}, {"c:", "/"}, {"d:", Root() + "/shows"}}));
    std::vector<std::string> liste;
    for (int i = 0; i < frmHaupt.lstDrive.ListCount(); ++i) liste.push_back(frmHaupt.lstDrive.List(i));
    EXPECT_EQ(liste, (std::vector<std::string>{"/", "c:", "d:"}));
}

TEST_F(Startup, AShowOnTheCommandLineIsAnnouncedAndOpenedFourSecondsLater) {
    WriteSettings();
    const std::string show = DocumentsDir() + "/Shows/Party.shw";
    editortest::WriteFile(show, "show");
    rt::SetCommand("\"" + show + "\"");
    frmAuswahlStartfunktion.Unload();
    std::string geladen;
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
    frmSequenzer.mnuShowLaden.Click = [&] { geladen = frmSequenzer.Dateiname_oeffnen; };
    frmHaupt.Load();
    EXPECT_FALSE(ProgrammStartLaeuft);
    EXPECT_EQ(frmStartFenster.lblInfo.Caption(), "Loading file: " + show);
    EXPECT_TRUE(frmStartFenster.Visible());
    EXPECT_FALSE(frmAuswahlStartfunktion.IsLoaded() && frmAuswahlStartfunktion.Visible());
    EXPECT_TRUE(frmHaupt.tmrStartDatei.Enabled());
    harness.RunFor(4010);
    frmSequenzer.mnuShowLaden.Click = [] { frmSequenzer.mnuShowLaden_Click(); };
    EXPECT_EQ(geladen, show);
    EXPECT_EQ(frmHaupt.StartDatei, "");
    EXPECT_FALSE(frmStartFenster.Visible());
}

// ---- every text a first start meets exists -------------------------------------------------

namespace {

// "1280 (language 1), 1238 (language 0)": the texts read empty since the table was loaded.
std::string MissingTexts() {
    std::string list;
    for (const auto& [language, number] : MessageTable.Missing())
        list += (list.empty() ? "" : ", ") + std::to_string(number) + " (language " + std::to_string(language) + ")";
    return list;
}

// The text numbers the editor's code names as literals: MessageTable(x, n), and n passed to a
// one-line wrapper of the file (`std::string T(int n) { return MessageTable(Sprache, n); }`).
std::set<int> TextNumbersInTheCode() {
    // Under ctest the source folder is named; run by hand, this file's own place tells it.
    const char* root = std::getenv("SUITE_SOURCE_DIR");
    const fs::path editor = root ? fs::path(root) / "editor" : fs::path(__FILE__).parent_path().parent_path().parent_path();
    const std::regex direct(R"((^|[^\w.])MessageTable\(\s*([^,()]+?)\s*,\s*(\d+)\s*\))");
    const std::regex wrapper(R"(std::string\s+(\w+)\s*\(\s*int\s+\w+\s*\)\s*\{\s*return\s+MessageTable\(\s*Sprache)");
    std::set<int> numbers;
    for (const auto& entry : fs::recursive_directory_iterator(editor)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || p.extension() != ".cpp" || p.string().find("/tests/") != std::string::npos) continue;
        const std::string text = editortest::ReadFile(p.string());
        for (std::sregex_iterator it(text.begin(), text.end(), direct), end; it != end; ++it)
            if ((*it)[2] != "9") numbers.insert(std::stoi((*it)[3])); // language 9 is the table's size
        for (std::sregex_iterator it(text.begin(), text.end(), wrapper), end; it != end; ++it) {
            const std::regex call("\\b" + (*it)[1].str() + R"(\(\s*(\d+)\s*\))");
            for (std::sregex_iterator c(text.begin(), text.end(), call); c != end; ++c) numbers.insert(std::stoi((*c)[1]));
        }
    }
    return numbers;
}

} // namespace

TEST_F(Startup, EveryTextNumberTheCodeNamesExistsInGermanAndEnglish) {
    Modul_Global::LoadMessages();
    const std::set<int> numbers = TextNumbersInTheCode();
    ASSERT_GT(numbers.size(), 50u) << "the scan found too few numbers: is SUITE_SOURCE_DIR right?";
    for (int n : {61, 1280, 1238, 818, 819, 93, 1010}) EXPECT_TRUE(numbers.count(n)) << n << " not found by the scan";
    std::string missing;
    for (int n : numbers)
        for (int language : {0, 1})
            if (MessageTable.Peek(language, n).empty())
                missing += " " + std::to_string(n) + (language == 0 ? "(de)" : "(en)");
    EXPECT_EQ(missing, "") << "texts without wording in resources/lang/texts.tsv";
}

TEST_F(Startup, ATableLoadedFromFilesNotesEachEmptyTextOnceInTheLog) {
    StartCoreServices();
    Modul_Global::LoadMessages();
    MessageTable.Entry(1, 61).clear();
    for (int i = 0; i < 3; ++i) (void)MessageTable(1, 61);
    (void)MessageTable(9, 61); // the last language is empty by design
    EXPECT_EQ(MissingTexts(), "61 (language 1)");
    const auto lines = DebugLogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MessageTable: Text 61 fehlt in Sprache 1"), 1);
}

// A first start in each language: the language window, both questions, the captions of every
// window the start-up labels and the start-function window; no text may be missing.
class FirstStartTexts : public Startup, public ::testing::WithParamInterface<int> {};

TEST_P(FirstStartTexts, MeetNoMissingText) {
    const int language = GetParam();
    WhenLanguageWindowShown([language] {
        rt::input::Click(frmSprachauswahl.OptLanguage(language));
        rt::input::Click(frmSprachauswahl.Command1);
    });
    frmAuswahlStartfunktion.Unload();
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
    rt::Dialogs::respond(rt::vbYes);
    rt::Dialogs::respond(rt::vbNo);
    frmHaupt.Load();
    ASSERT_EQ(Sprache, language);
    ASSERT_TRUE(frmAuswahlStartfunktion.Visible());
    // Once more, as a change of language in the options does.
    Modul_Global::BeschrifteAlles();
    for (int i : {0, 1, 2, 3, 4, 6}) EXPECT_NE(frmAuswahlStartfunktion.OptFunktion(i).Caption(), "") << i;
    ASSERT_EQ(rt::Dialogs::Shown().size(), 2u);
    for (const rt::DialogRecord& box : rt::Dialogs::Shown()) EXPECT_NE(box.text, "");
    EXPECT_EQ(MissingTexts(), "");
    OhneAbsturz();
}

INSTANTIATE_TEST_SUITE_P(GermanAndEnglish, FirstStartTexts, ::testing::Values(0, 1));

// ---- ended from outside ------------------------------------------------------------------------

namespace {

// The program's orderly exit on a logout or kill, installed as the program installs it.
struct EndFromOutside {
    EndFromOutside() { rt::InstallEndRequest([] { frmHaupt.EndeVonAussen(); }); }
    ~EndFromOutside() {
        rt::RemoveEndRequest();
        frmHaupt.IniFileReset = false;
    }
};

bool LogEndsWith(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& z) {
        return z.size() >= text.size() && z.compare(z.size() - text.size(), text.size(), text) == 0;
    });
}

} // namespace

TEST_F(Startup, SigtermWhileTheLanguageWindowWaitsEndsInOrderWithoutWritingSettings) {
    const std::string ini = DefaultIni();
    EndFromOutside installed;
    std::string before = "<not read>";
    WhenLanguageWindowShown([&] {
        before = fs::exists(ini) ? editortest::ReadFile(ini) : "<none>";
        ::raise(SIGTERM);
    });
    EXPECT_THROW(frmHaupt.Load(), rt::ProgramEnded);
    // The exit routine ran to its end and wrote nothing of this start's incomplete settings:
    // no language, no placement, no general settings.
    EXPECT_TRUE(LogEndsWith(editortest::ReadLines(TempPfad + kDebugLogName), "Programm regulaur beendet"));
    EXPECT_EQ(fs::exists(ini) ? editortest::ReadFile(ini) : "<none>", before);
    EXPECT_EQ(before.find("OptLanguage"), std::string::npos);
    OhneAbsturz();
}

TEST_F(Startup, SigtermAfterTheStartUpClosesTheMainWindowAndSavesAsClosingDoes) {
    WriteSettings();
    frmHaupt.Load();
    ASSERT_FALSE(ProgrammStartLaeuft);
    EndFromOutside installed;
    ::raise(SIGTERM);
    EXPECT_THROW(rt::DoEvents(), rt::ProgramEnded);
    EXPECT_TRUE(ProgrammWirdBeendet);
    EXPECT_TRUE(AllgemeineEinstellungenGespeichert);
    EXPECT_NE(editortest::ReadFile(IniDatei).find("frmHaupt.WPM.showCmd="), std::string::npos);
    EXPECT_TRUE(LogEndsWith(editortest::ReadLines(TempPfad + kDebugLogName), "Programm regulaur beendet"));
}

// ---- every way out blanks and closes the devices -----------------------------------------

namespace {

enum class Ausweg { Abbrechen, Sigterm, Sigint, Sighup };

std::string AuswegName(const ::testing::TestParamInfo<Ausweg>& i) {
    switch (i.param) {
    case Ausweg::Abbrechen: return "CancelInAnErrorBox";
    case Ausweg::Sigterm: return "Sigterm";
    case Ausweg::Sigint: return "Sigint";
    case Ausweg::Sighup: return "Sighup";
    }
    return "?";
}

// What the interface holds: open, frames flowing, and how often it was stopped and closed.
struct Geraetestand {
    bool offen, laeuft;
    int stops, schliessungen;
    int64_t bilder;
};
Geraetestand Stand() {
    const auto st = dac::sim::State(dac::Family::Tivra, 0);
    return {st.open, st.outputRunning, st.stopCount, st.closeCount, st.framesWritten};
}

} // namespace

class WaysOut : public FirstOutput, public ::testing::WithParamInterface<Ausweg> {};

// Output runs to the interface after a plain start-up; then the program ends: a Cancel in an
// error box that ends it, or a signal, which the window thread takes at its next window
// events and answers with the orderly exit. Either way the interface was stopped and is
// closed, once, before the program went.
TEST_P(WaysOut, OutputRunningTheInterfaceIsBlankedAndClosedOnce) {
    Hochfahren();
    EndFromOutside installed;
    Geraetestand vorher{};
    harness.At(300, [&] {
        vorher = Stand();
        switch (GetParam()) {
        case Ausweg::Abbrechen: {
            rt::Dialogs::respond(rt::vbCancel, "Fehler #  5 in Probe Laufzeit");
            rt::ErrorTrap trap("Laufzeit", "Probe");
            trap.Short();
            trap.Run([] { vb::Raise(vb::ErrInvalidCall); });
            break;
        }
        case Ausweg::Sigterm: ::raise(SIGTERM); break;
        case Ausweg::Sigint: ::raise(SIGINT); break;
        case Ausweg::Sighup: ::raise(SIGHUP); break;
        }
    });
    EXPECT_THROW(rt::input::Click(frmHaupt.cmdPlay), rt::ProgramEnded);
    ASSERT_TRUE(vorher.offen) << "output ran to the interface";
    ASSERT_TRUE(vorher.laeuft);
    ASSERT_GT(vorher.bilder, 0);
    const Geraetestand danach = Stand();
    EXPECT_FALSE(danach.offen);
    EXPECT_FALSE(danach.laeuft);
    EXPECT_GT(danach.stops, vorher.stops);
    EXPECT_EQ(danach.schliessungen, vorher.schliessungen + 1) << "closed exactly once";
    EXPECT_EQ(Devices(OutputDevice(0)).Handle, -1);
    if (GetParam() != Ausweg::Abbrechen) {
        EXPECT_TRUE(LogEndsWith(editortest::ReadLines(TempPfad + kDebugLogName), "Programm regulaur beendet"));
    }
    OhneAbsturz();
}

INSTANTIATE_TEST_SUITE_P(EveryWay, WaysOut,
                         ::testing::Values(Ausweg::Abbrechen, Ausweg::Sigterm, Ausweg::Sigint, Ausweg::Sighup),
                         AuswegName);

// std::terminate (an exception nothing caught on the window thread) while output runs: the
// stop runs on the ending thread before the program aborts. The child process reports what
// the interface holds from a stop hook of its own, which runs after the output's.
TEST_F(FirstOutput, TerminateBlanksAndClosesTheInterfaceBeforeTheProgramAborts) {
    Hochfahren();
    const int schliessungen = Stand().schliessungen;
    EXPECT_EXIT(
        {
            harness.At(300, [schliessungen] {
                rt::AddStopHook([schliessungen] {
                    const Geraetestand s = Stand();
                    std::fprintf(stderr, "Geraet offen=%d laeuft=%d gestoppt=%d neu-geschlossen=%d\n", s.offen,
                                 s.laeuft, s.stops > 0, s.schliessungen - schliessungen);
                });
                std::terminate();
            });
            rt::input::Click(frmHaupt.cmdPlay);
        },
        ::testing::KilledBySignal(SIGABRT), "Geraet offen=0 laeuft=0 gestoppt=1 neu-geschlossen=1");
    OhneAbsturz();
}
