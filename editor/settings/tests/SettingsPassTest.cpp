// The load and save passes: value encodings, defaults without a file, the version offer, the
// load's error path, devices found by name, the routing matrix, and a save that replaces the
// file once (a failed one keeps it, a write made while it waits is kept).
#include "SettingsPassTestSupport.h"

#include "editor/options/ProjectorSettings.h"
#include "editor/settings/SettingsFile.h"
#include "platform/forms/Input.h"
#include "platform/win/AtomicFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using settingstest::SettingsPassTest;
namespace E = Einstellungsdatei;

// Adds a search of the settings file on disk, so a test can check what was really written and not
// only the values in memory.
class SettingsPasses : public SettingsPassTest {
protected:
    // A line has to match as a whole, but its section is ignored: "Version=300000" is found
    // wherever it stands. A key that occurs in several sections, such as "DeckenHoehe", is
    // therefore met by the first that fits.
    bool HatZeile(const std::string& Zeile) {
        for (const std::string& z : editortest::ReadLines(IniDatei))
            if (z == Zeile) return true;
        return false;
    }
};

TEST_F(SettingsPasses, ValuesAreStoredInTheFilesEncodings) {
    // Pairs one write call with the exact line it has to leave in the file.
    struct Fall {
        std::function<void()> schreiben;
        const char* zeile;
    };
    // Text and Long values are stored as they are; the others are multiplied by 10000 and rounded.
    // 1.23456 becomes 12345.6 and is stored as 12346. True counts as -1 and gives -10000, while a
    // checked box counts as 1 and gives 10000, so the two kinds of "on" differ in the file.
    const Fall faelle[] = {
        {[] { E::SchreibeText("A", "text", "Hallo Welt"); }, "text=Hallo Welt"},
        {[] { E::SchreibeLong("A", "long", 123456); }, "long=123456"},
        {[] { E::SchreibeZahl("A", "single", 1.23456); }, "single=12346"},
        {[] { E::SchreibeFlag("A", "wahr", true); }, "wahr=-10000"},
        {[] { E::SchreibeFlag("A", "falsch", false); }, "falsch=0"},
        {[] { E::SchreibeZahl("A", "haken", rt::vbChecked); }, "haken=10000"},
        {[] { E::SchreibeZahl("A", "version", 30); }, "version=300000"},
    };
    for (const Fall& f : faelle) {
        f.schreiben();
        EXPECT_TRUE(HatZeile(f.zeile)) << f.zeile;
    }
    // Beyond the Long range after scaling nothing is written.
    E::SchreibeZahl("A", "zuGross", 3e6);
    // 3e6 × 10000 is 3e10, far above the Long maximum of 2147483647. The key has to be absent
    // altogether, not present with a clipped value.
    EXPECT_EQ(editortest::ReadFile(IniDatei).find("zuGross"), std::string::npos);

    // Reading divides by 10000 again: 25000 is 2.5 and 35000 is 3.5. CInt rounds a half to the
    // even neighbour, which gives 2 and 4. Empty and unreadable values count as 0; the caller's
    // default applies just to a missing key.
    Datei("[A]\r\nleer=\r\nabc=abc\r\nhalb=25000\r\nhalb2=35000\r\n");
    EXPECT_EQ(E::LeseZahl("A", "leer", 5), 0) << "empty reads 0";
    EXPECT_EQ(E::LeseZahl("A", "abc", 5), 0) << "not a number reads 0";
    EXPECT_EQ(E::LeseZahl("A", "fehlt", 5), 5) << "missing: the default";
    EXPECT_EQ(E::LeseText("A", "fehlt", ""), INI_Schreiben_Lesen::kNoValue);
    EXPECT_EQ(vb::CInt(E::LeseZahl("A", "halb", 0)), 2) << "halves to even";
    EXPECT_EQ(vb::CInt(E::LeseZahl("A", "halb2", 0)), 4);
}

TEST_F(SettingsPasses, WithoutAFileEveryOutputHasItsDefaultsAndASaveWritesThem) {
    // Makes the load take the path of a first start, where no settings file exists yet.
    IniDateiVorhanden = false;
    ResetProjectorSettings();
    // For such a key the default is whatever the variable holds at the time, so the check for
    // False below means something only if False is set here first.
    for (long o = 0; o <= 15; ++o) GoMitte(o) = false;  // "the current value" keys keep it
    frmHaupt.IniLaden();
    EXPECT_TRUE(NeueMeldungen().empty()) << "a first start asks nothing";
    EXPECT_EQ(frmHaupt.MaxPunktzahl, 1000);
    for (long o = 0; o <= 15; ++o) {
        SCOPED_TRACE("output " + std::to_string(o));
        // Comparing the nine values as one list shows them all together when an output differs.
        EXPECT_EQ((std::vector<double>{NewPointColorCount(o), AdCornerPoints(o), OldPointColorCount(o), MaxStreckenLaenge(o),
                                       MaxStreckenLaengeGeblankt(o), MaxSoftColorAbstand(o), MaxTextAbstand(o),
                                       MinimumFrameStartPunkte(o), MinimumFrameEndPunkte(o)}),
                  (std::vector<double>{4, 6, 4, 800, 800, 500, 180, 7, 7}));
        EXPECT_EQ(PPS(o), 10000);
        EXPECT_FALSE(GoMitte(o));
        EXPECT_EQ(Blankshift(o, 1), -3);
        EXPECT_EQ(TTL_Gesetzt(o, 2), 0);
        EXPECT_EQ(UebergangsBreite(o), 2000);
        // 0.55 is stored as 5500 and divided again on reading, hence the comparison with float
        // tolerance.
        EXPECT_FLOAT_EQ(Geometriekorrektur(o).ShowGroeseX, 0.55f) << "through the single encoding";
        EXPECT_EQ(Geometriekorrektur(o).DeckenHoehe, 32767);
    }
    // The general save created the file; it is not outdated.
    EXPECT_TRUE(HatZeile("Version=300000"));
    EXPECT_TRUE(HatZeile("MaxPunktzahl=1000"));

    // The save of all settings adds the entries for each output. The largest 16-bit value, 32767,
    // still fits into a Long after scaling: 327670000.
    frmHaupt.INI_Speichern();
    EXPECT_TRUE(HatZeile("DeckenHoehe=327670000"));
    EXPECT_TRUE(HatZeile("TrapezLWAbstand=327670000"));
    // The open parenthesis without a partner is part of the key's name in the file format.
    // Changing it would cut off values already stored.
    EXPECT_TRUE(HatZeile("SpiegelnY(=0"));
    EXPECT_TRUE(HatZeile("PPS(15)=100000000"));
    EXPECT_TRUE(HatZeile("ShowGroeseY=5500"));
    EXPECT_TRUE(HatZeile("Device.DeviceName_15=No Device"));
    const std::string datei = editortest::ReadFile(IniDatei);
    // Sixteen sections are expected, one for each output, also for outputs without a device.
    for (long o = 0; o <= 15; ++o) EXPECT_NE(datei.find("[Geometriekorrektur(" + std::to_string(o) + ")]"), std::string::npos);
}

TEST_F(SettingsPasses, TheLoadTurnsStoredValuesIntoItsTables) {
    // The stored numbers are chosen to show the division by 10000: PPS(0)=300000 gives 30, while
    // PPS(1)=30 gives 0.003 and ends as 0. The slope 2550000 is 255 and the offset 10000 is 1. The
    // two 5000 entries give 0.5, once kept as a number and once taken as a Boolean.
    Datei("[IniVersion]\r\nVersion=300000\r\n"
          "[Optionen_Optimierung]\r\nPPS(0)=300000\r\nPPS(1)=30\r\nNoPointValue(4,3)=123450000\r\n"
          "Steigung2_1=2550000\r\nOffset2_1=0\r\nSteigung3_1=2550000\r\nOffset3_1=10000\r\n"
          "Intensitaet_gleich_HellsteFarbe(15)=0\r\n"
          "[Geometriekorrektur(2)]\r\nSpiegelnY=10000\r\nTrapezX=10000\r\nSpiegelnY(=10000\r\n"
          "[OptionenAusgabe]\r\nAudienceZone1(6,1,0)=5000\r\n"
          "[Optionen_Hardware]\r\nZuordnung_Spurseite_2_Logischespur(4,7)=5000\r\n");
    // Set before the load and given no key in the file, so it can tell "kept" from "reset to
    // False".
    SideRouting(0, 0) = true;
    formOptionen.HardwareNr = 15;  // the options window shows output 15
    frmHaupt.IniLaden();
    formOptionen.HardwareNr = 0;
    EXPECT_EQ(PPS(0), 30);
    EXPECT_EQ(PPS(1), 0);
    EXPECT_EQ(NoPointValue(4, 3), 12345) << "output 4's second park point, Y";
    // A channel counts as switched when its slope is 255 and its offset 0. Channel 1 of output 3
    // has the same slope but offset 1, so it fails the second condition.
    EXPECT_EQ(TTL_Gesetzt(2, 1), 1) << "slope 255 from 0: a switched channel";
    EXPECT_EQ(TTL_Gesetzt(3, 1), 0) << "with an offset it is not";
    EXPECT_EQ(TTL_Gesetzt(2, 0), 0);
    EXPECT_FALSE(IntensitaetGleichHellsteFarbe(15));
    EXPECT_TRUE(formOptionen.optIntensitaet_Art(1).Value()) << "the buttons show the shown output's choice";
    EXPECT_EQ(Geometriekorrektur(2).SpiegelnY, 1);
    EXPECT_EQ(Geometriekorrektur(2).TrapezX, 0) << "\"TrapezX\" without its parenthesis is another key";
    EXPECT_EQ(Geometriekorrektur(2).SpiegelnX, 0);
    EXPECT_EQ(AudienceZone1(6, 1, 0), 0.5);
    // The key names the side first and the output second, (4,7), while the table is indexed by
    // output and then side, (7,4). The check boxes follow the order of the key. Mixing up the two
    // orders would mirror the matrix.
    EXPECT_TRUE(SideRouting(7, 4)) << "0.5 reads as True";
    EXPECT_TRUE(SideRouting(0, 0)) << "a missing key keeps the element";
    EXPECT_EQ(formOptionen.SpurZuordnung(4)(7).Value(), rt::vbChecked);
}

TEST_F(SettingsPasses, PointCapacityAbove50000BecomesTenThousand) {
    // The limit itself is allowed: 50000 stays and 50001 falls back to 10000, not to 50000. The
    // value is stored unscaled, and an empty entry gives 0 instead of the default 1000.
    const std::pair<const char*, double> faelle[] = {{"50000", 50000}, {"50001", 10000}, {"", 0}, {"777", 777}};
    for (const auto& [wert, erwartet] : faelle) {
        Datei(std::string("[IniVersion]\r\nVersion=300000\r\n[MaxValues]\r\nMaxPunktzahl=") + wert + "\r\n");
        frmHaupt.IniLaden();
        EXPECT_EQ(frmHaupt.MaxPunktzahl, erwartet) << wert;
    }
}

TEST_F(SettingsPasses, AValueTooLargeForItsTypeReportsTheLastReadAndNoGoesOn) {
    // Two values do not fit after division: 3000000 gives 300 for NoPointStyle, and 400000000
    // gives 40000 for DeckenHoehe, whose maximum is 32767. A valid value follows each of them, to
    // show that the load picks up again right after the error.
    Datei("[IniVersion]\r\nVersion=300000\r\n"
          "[Optionen_Optimierung]\r\nNoPointStyle(0)=3000000\r\nPPS(1)=300000\r\n"
          "[Geometriekorrektur(5)]\r\nDeckenHoehe=400000000\r\nDrehung=20000\r\n");
    // Each failed value brings two boxes, first the report and then the question whether to go on.
    // The answers are queued beforehand because the load does not return until its boxes are
    // answered.
    rt::Dialogs::respond(rt::vbOK, "T779");
    rt::Dialogs::respond(rt::vbNo, "T576");
    rt::Dialogs::respond(rt::vbOK, "T779");
    rt::Dialogs::respond(rt::vbNo, "T576");
    frmHaupt.IniLaden();
    const auto meldungen = NeueMeldungen();
    ASSERT_EQ(meldungen.size(), 4u);
    // rfind with position 0 tests for a prefix: the report has to begin with the section and key
    // that were being read, whatever text follows.
    EXPECT_EQ(meldungen[0].rfind("T779IniGetSng: Header = Optionen_Optimierung      Ini Key = NoPointStyle(0)", 0), 0u)
        << meldungen[0];
    EXPECT_NE(meldungen[2].find("DeckenHoehe"), std::string::npos) << meldungen[2];
    EXPECT_EQ(NoPointStyle(0), 0) << "the value that did not fit is not taken";
    EXPECT_EQ(PPS(1), 30) << "No goes on with the next value";
    // Like NoPointStyle(0), the variable keeps what it held before the load, here its start value.
    EXPECT_EQ(Geometriekorrektur(5).DeckenHoehe, 32767);
    EXPECT_EQ(Geometriekorrektur(5).Drehung, 2);
}

TEST_F(SettingsPasses, YesAfterAnErrorPassesOverLaterErrorsAndTheSecondYesDeletesTheFileAndEnds) {
    // Two bad values in a row followed by a good one: the first raises the question, the second
    // has to pass unreported, and the third has to be loaded all the same.
    Datei("[IniVersion]\r\nVersion=300000\r\n"
          "[Optionen_Optimierung]\r\nNoPointStyle(0)=3000000\r\nNoPointStyle(1)=3000000\r\nPPS(1)=300000\r\n");
    rt::Dialogs::respond(rt::vbOK, "T779");
    rt::Dialogs::respond(rt::vbYes, "T576");
    // Yes to the first question brings up a second under the same text. No to that one keeps the
    // file and lets the load continue.
    rt::Dialogs::respond(rt::vbNo, "T576");
    frmHaupt.IniLaden();
    EXPECT_EQ(NeueMeldungen().size(), 3u) << "the second failure passes silently";
    EXPECT_EQ(PPS(1), 30);

    // The next load reports the first error again, so passing over errors lasts for one load and
    // not for the rest of the run.
    rt::Dialogs::respond(rt::vbOK, "T779");
    rt::Dialogs::respond(rt::vbYes, "T576");
    rt::Dialogs::respond(rt::vbYes, "T576");
    EXPECT_THROW(frmHaupt.IniLaden(), rt::ProgramEnded);
    EXPECT_FALSE(std::filesystem::exists(IniDatei));
}

// Each question of the load pass whose Yes leads to deleting the settings file has No as its
// default button: a Return meant for another window keeps the file.
TEST_F(SettingsPasses, TheLoadsQuestionsThatDeleteTheFileHaveNoAsDefault) {
    // This first load reaches both error questions, and the second load below reaches the version
    // offer. Together they show each question that is checked at the end.
    Datei("[IniVersion]\r\nVersion=300000\r\n[Optionen_Optimierung]\r\nNoPointStyle(0)=3000000\r\n");
    rt::Dialogs::respond(rt::vbOK, "T779");
    rt::Dialogs::respond(rt::vbYes, "T576");
    rt::Dialogs::respond(rt::vbNo, "T576");
    frmHaupt.IniLaden();
    Datei("[IniVersion]\r\nVersion=30\r\n");
    rt::Dialogs::respond(rt::vbNo, "T1193");
    rt::Dialogs::respond(rt::vbNo, "T1194");
    rt::Dialogs::respond(rt::vbOK, "T1195");
    frmHaupt.IniLaden();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    std::vector<std::string> fragen;
    for (const rt::DialogRecord& d : rt::Dialogs::Shown()) {
        // T1194 is left out on purpose: its Yes marks the file as current and does not delete it.
        if (d.text != "T576" && d.text != "T1193") continue;
        fragen.push_back(d.text);
        EXPECT_EQ(rt::DefaultButton(d.buttons), rt::vbNo) << d.text;
    }
    // Guards against an empty check. If a question were not shown, the loop above would pass
    // without having tested its default button.
    EXPECT_EQ(fragen, (std::vector<std::string>{"T576", "T576", "T1193"}));
    EXPECT_TRUE(std::filesystem::exists(IniDatei));
}

// ---- the version offer -----------------------------------------------------------------------

TEST_F(SettingsPasses, YesToTheOutdatedOfferDeletesTheFileAndStartsTheRestartProgramWithoutArguments) {
    const std::string merker = Root() + "/quenrik-args";
    const std::string starter = ProgramFolder() + "/Quenrik";
    {
        // Stands in for the program to be started and records how many arguments it got. It writes
        // to a temporary name and renames it, so the waiting loop below cannot find a half-written
        // file. The inner block closes the script before it is run.
        std::ofstream s(starter);
        s << "#!/bin/sh\necho $# > '" << merker << ".tmp' && mv '" << merker << ".tmp' '" << merker << "'\n";
    }
    // Without the execute permission the script could not be started.
    std::filesystem::permissions(starter, std::filesystem::perms::owner_all);
    // Output is off: the shutdown has none to stop.
    MessageTable.Set(Sprache, 61, "T61");
    MessageTable.Set(Sprache, 62, "T62");
    frmHaupt.cmdPlay.SetCaption("T61");
    // "30" is the version 0.003: outdated.
    Datei("[IniVersion]\r\nVersion=30\r\n[Optionen_Optimierung]\r\nPPS(0)=300000\r\n");
    rt::Dialogs::respond(rt::vbYes, "T1193");
    EXPECT_THROW(frmHaupt.IniLaden(), rt::ProgramEnded) << "unloading the main window ends the program";
    EXPECT_TRUE(frmHaupt.IniFileReset);
    EXPECT_FALSE(std::filesystem::exists(IniDatei)) << "nothing was saved at the shutdown";
    // The file holds 30 for this output. The start value shows that the load ended at the offer,
    // before it reached the later sections.
    EXPECT_EQ(PPS(0), 10000);
    // The started program runs on its own, so its result may come late. The loop waits up to 500 ×
    // 10 ms, about five seconds, and stops as soon as the file is there.
    for (int i = 0; i < 500 && !std::filesystem::exists(merker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(editortest::ReadFile(merker), "0\n") << "started without arguments";
}

TEST_F(SettingsPasses, NoThenYesMarksTheFileCurrentAndTheLoadGoesOn) {
    Datei("[IniVersion]\r\nVersion=30\r\n[Optionen_Optimierung]\r\nPPS(0)=300000\r\n");
    rt::Dialogs::respond(rt::vbNo, "T1193");
    rt::Dialogs::respond(rt::vbYes, "T1194");
    // Yes runs the window reset, whose own question (Cancel) keeps the program running.
    MessageTable.Set(Sprache, 1196, "T1196");
    // Message 1196 gets a text of its own above so that this answer can be matched to it. Any
    // other button than Cancel is not covered here.
    rt::Dialogs::respond(rt::vbCancel, "T1196");
    rt::Dialogs::respond(rt::vbOK, "T1195");
    frmHaupt.IniLaden();
    EXPECT_TRUE(HatZeile("Version=300000"));
    EXPECT_TRUE(formOptionen.Visible()) << "the options dialog is shown";
    // The value stands after the version in the file and is read after the offer: 30 instead of
    // the start value 10000 proves that the load continued.
    EXPECT_EQ(PPS(0), 30);
    EXPECT_FALSE(frmHaupt.IniFileReset);
}

TEST_F(SettingsPasses, AWrongPasswordAtTheOfferLeavesEveryLaterSettingAtItsStartValue) {
    // Devices are present and the file names one for output 0. If the load went on, the output
    // would get a device, by its name or by the default assignment, so a 0 below excludes both.
    Geraete(2);
    Datei("[Optionen]\r\nopener=" + OptionenPasswortDigest("geheim") +
          "\r\n[IniVersion]\r\nVersion=20\r\n[Optionen_Optimierung]\r\nPPS(0)=300000\r\n"
          "[Optionen_Hardware]\r\nDevice.DeviceName_0=dev1\r\n");
    rt::Dialogs::respond(rt::vbNo, "T1193");
    rt::Dialogs::respond(rt::vbNo, "T1194");
    rt::Dialogs::respond(rt::vbOK, "T1195");
    rt::Dialogs::respond(rt::Answer::Text("falsch"), "Enter password");
    rt::Dialogs::respond(rt::vbOK, "meep...");
    frmHaupt.IniLaden();
    EXPECT_EQ(PPS(0), 10000);
    EXPECT_EQ(OutputDevice(0), 0) << "the device assignment keeps its start value too";
    EXPECT_EQ(SpurenProAusgabe, 1);
    EXPECT_FALSE(formOptionen.Visible());
}

// Whatever the answer at the offer's password prompt, the user's file is loaded, or it stays
// byte for byte as it was through everything the run writes afterwards: a placement, a single
// key, "Save Settings" and the shutdown's placement and general save.
struct PasswortFall {
    // Also becomes the end of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* wie;
    bool klar;  // the file holds the password as typed (an older file), else its digest
    rt::Answer antwort;
    // Whether this answer lets the load through. It decides which boxes are expected and whether
    // the file may change.
    bool geladen;
};

// GoogleTest finds this through the parameter's namespace and prints the case by its name instead
// of its raw bytes.
void PrintTo(const PasswortFall& f, std::ostream* os) { *os << f.wie; }

class PasswordAtTheOffer : public SettingsPasses, public ::testing::WithParamInterface<PasswortFall> {
protected:
    void SetUp() override {
        SettingsPasses::SetUp();
        MessageTable.Set(Sprache, 61, "T61");
        MessageTable.Set(Sprache, 62, "T62");
        // The text of the box that a save shows while the settings file is protected.
        MessageTable.Set(Sprache, 1580, "T1580");
        frmHaupt.cmdPlay.SetCaption("T61");  // output is off
    }
    // Version=20 stands for 0.002 and triggers the offer. The other entries lie in sections that
    // the run writes later, such as the main window's position, so an unwanted write would show up
    // as a difference.
    static std::string Inhalt(const std::string& opener) {
        return "[Optionen]\r\nopener=" + opener +
               "\r\n[IniVersion]\r\nVersion=20\r\n[Optionen_Optimierung]\r\nPPS(0)=300000\r\n"
               "[Allgemein]\r\nSequenzStartTime=20000\r\n[Fensterposition]\r\nfrmHaupt.Left=7\r\n";
    }
    // Queues the answers in the order in which the boxes appear. A rejected password brings one
    // more box, so expecting it in the wrong case would leave an answer unused or a box
    // unanswered.
    static void Antworten(const rt::Answer& antwort, bool geladen) {
        rt::Dialogs::respond(rt::vbNo, "T1193");
        rt::Dialogs::respond(rt::vbNo, "T1194");
        rt::Dialogs::respond(rt::vbOK, "T1195");
        rt::Dialogs::respond(antwort, "Enter password");
        if (!geladen) rt::Dialogs::respond(rt::vbOK, "meep...");
    }
};

TEST_P(PasswordAtTheOffer, LoadsTheFileOrLeavesItAsItIsOnDisk) {
    const PasswortFall& f = GetParam();
    // Both forms of the stored password must accept and reject the same input, since older files
    // hold it as typed.
    const std::string inhalt = Inhalt(f.klar ? "geheim" : OptionenPasswortDigest("geheim"));
    Datei(inhalt);
    Antworten(f.antwort, f.geladen);
    frmHaupt.IniLaden();
    EXPECT_EQ(PPS(0), f.geladen ? 30 : 10000);
    formOptionen.Hide();

    // What a run writes: a window's placement, one key, the options' full save.
    formOptionen.Load();
    formOptionen.Unload();
    INI_Schreiben_Lesen::IniWriteString("FigurenOnTop", "figurenOnTop", "10000");
    // Only the protected case tells the user that nothing was saved. The earlier writes, of the
    // placement and the single key, are dropped without a box.
    if (!f.geladen) rt::Dialogs::respond(rt::vbOK, "T1580");
    frmHaupt.INI_Speichern();
    // Checks both directions at once: a protected file has to be identical, and a loaded one has
    // to have changed.
    EXPECT_EQ(editortest::ReadFile(IniDatei) == inhalt, !f.geladen);
    // The shutdown.
    frmHaupt.Show();
    // Unloading the main window ends the program, which the tests see as an exception. The file is
    // read again afterwards because the shutdown saves once more.
    EXPECT_THROW(frmHaupt.Unload(), rt::ProgramEnded);
    const std::string danach = editortest::ReadFile(IniDatei);
    if (f.geladen) {
        // The line breaks on both sides make sure that the whole line matches and not just part of
        // a longer one.
        EXPECT_NE(danach.find("\r\nVersion=300000\r\n"), std::string::npos) << "the loaded settings are saved";
        EXPECT_NE(danach.find("\r\nPPS(0)=300000\r\n"), std::string::npos);
    } else {
        EXPECT_EQ(danach, inhalt) << "nothing of the run reached the file";
    }
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// "Geheim" shows that case matters. Empty and cancelled are separate cases because a prompt can
// tell them apart, yet both have to count as a wrong password. The last argument names each test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Answers, PasswordAtTheOffer,
    ::testing::Values(PasswortFall{"wrong", false, rt::Answer::Text("falsch"), false},
                      PasswortFall{"otherCase", false, rt::Answer::Text("Geheim"), false},
                      PasswortFall{"empty", false, rt::Answer::Text(""), false},
                      PasswortFall{"cancelled", false, rt::Answer::Cancel(), false},
                      PasswortFall{"wrongAgainstAClearOne", true, rt::Answer::Text("falsch"), false},
                      PasswortFall{"right", false, rt::Answer::Text("geheim"), true},
                      PasswortFall{"rightAgainstAClearOne", true, rt::Answer::Text("geheim"), true}),
    [](const ::testing::TestParamInfo<PasswortFall>& i) { return std::string(i.param.wie); });

// After a wrong password an export still writes its own file, and an import that loads a file
// through makes the settings savable into the main file again.
TEST_F(PasswordAtTheOffer, AnExportStillWritesAndALoadThroughLiftsTheProtection) {
    const std::string inhalt = Inhalt("geheim");
    Datei(inhalt);
    Antworten(rt::Answer::Text("falsch"), false);
    frmHaupt.IniLaden();
    const std::string ausfuhr = Root() + "/export.Laser_ini";
    // While this names a file, saving and loading use it in place of the main settings file. It
    // has to be cleared after each use, or the next save would go to the export again.
    IniQuellDatei = ausfuhr;
    frmHaupt.INI_Speichern();
    IniQuellDatei.clear();
    EXPECT_NE(editortest::ReadFile(ausfuhr).find("\r\nVersion=300000\r\n"), std::string::npos);
    EXPECT_EQ(editortest::ReadFile(IniDatei), inhalt);

    // The export holds the start value 10000 for this output. Changing it to 40, stored as 400000,
    // proves that the import really read the file.
    win::WritePrivateProfileString("Optionen_Optimierung", "PPS(0)", "400000", ausfuhr);
    IniQuellDatei = ausfuhr;
    frmHaupt.IniLaden();
    IniQuellDatei.clear();
    EXPECT_EQ(PPS(0), 40);
    // The same call was kept from the main file before the import. Now it has to arrive there,
    // with the imported value.
    frmHaupt.INI_Speichern();
    EXPECT_NE(editortest::ReadFile(IniDatei).find("\r\nPPS(0)=400000\r\n"), std::string::npos);
}

// ---- devices ---------------------------------------------------------------------------------

TEST_F(SettingsPasses, WithoutStoredDevicesTheFoundOnesGoToTheOutputsInOrder) {
    struct Fall {
        int geraete;
        const char* datei;
        long gebunden;  // outputs 0 … gebunden-1 get entries 2 …
    };
    // Twenty devices for sixteen outputs leave four unassigned. In the last case the file does
    // hold entries, but they all say "No Device", which counts the same as no entries at all.
    const Fall faelle[] = {
        {3, "", 3},
        {20, "", 16},
        {3, "[Optionen_Hardware]\r\nDevice.DeviceName_0=No Device\r\nDevice.DeviceName_1=No Device\r\n", 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.geraete) + " devices");
        // The cases share one process, and missing keys keep what the tables hold, so assignments
        // and routing from the case before have to be removed.
        ResetDeviceTable();
        for (long o = 0; o <= 15; ++o) HardwareBezeichnung(o) = "Ausgang " + std::to_string(o + 1);
        SideRouting.Clear();
        Geraete(f.geraete);
        Datei(std::string("[IniVersion]\r\nVersion=300000\r\n") + f.datei);
        frmHaupt.IniLaden();
        EXPECT_TRUE(NeueMeldungen().empty());
        for (long o = 0; o <= 15; ++o) {
            // Devices start at entry 2 of the list, and 0 means no device: output 0 gets entry 2,
            // output 1 gets entry 3, and so on.
            EXPECT_EQ(OutputDevice(o), o < f.gebunden ? o + 2 : 0) << "output " << o;
            EXPECT_EQ(formOptionen.lstHardware(static_cast<int>(o)).ListIndex(), o < f.gebunden ? o + 2 : 0);
            // An output that received a device is routed to the side of its own number and to no
            // other; an output without one gets no side.
            for (long s = 0; s <= 15; ++s)
                EXPECT_EQ(SideRouting(o, s), s == o && o < f.gebunden) << "output " << o << " side " << s;
        }
    }
}

TEST_F(SettingsPasses, StoredDevicesAreFoundByTheirInternalNames) {
    Geraete(4, true);
    // Two entries with the same name make the choice visible: entries 3 and 4 both fit, and the
    // later one is expected.
    Devices(3).InternerName = Devices(3).Name = "dup";
    Devices(4).InternerName = Devices(4).Name = "dup";
    Devices(5).Familie = "Zellforn Netz";
    // The list was filled before the names were changed, so it is filled again.
    frmHaupt.lstHardware_Befüllen();
    // A value other than 0, so that "keeps the device" can be told from "has none" after the load.
    DmxAusgabeGeraet = 2;
    Datei("[IniVersion]\r\nVersion=300000\r\n[Optionen_Hardware]\r\nDevice.DeviceName_0=dup\r\n"
          "Device.DeviceName_4=weg\r\nDevice.DeviceName_6=dev0\r\n"
          "[Optionen_4_frmdmx]\r\nDMX_OutputDevice=No Device\r\nDMX_InputDevice=fort\r\n");
    rt::Dialogs::respond(rt::vbOK, "T1038");
    rt::Dialogs::respond(rt::vbOK, "T1041");
    frmHaupt.IniLaden();
    EXPECT_EQ(OutputDevice(0), 4) << "equal names: the later entry";
    EXPECT_EQ(OutputDevice(4), 0) << "a name not found leaves the output without a device";
    EXPECT_EQ(OutputDevice(6), 2);
    // The message counts outputs from 1, so output 4 appears as 5. The missing DMX input has a
    // message of its own.
    EXPECT_EQ(NeueMeldungen(), (std::vector<std::string>{"Ausgang 5 T1038 weg T1039", "T1041 fort T1039"}));
    EXPECT_EQ(DmxAusgabeGeraet, 2) << "\"No Device\" keeps the DMX device chosen before";
    EXPECT_EQ(DmxEingabeGeraet, 0);
    EXPECT_EQ(Devices(5).Familie, "Halcyte Netz");
    EXPECT_EQ(OutputDevice(1), 0) << "outputs are bound: no default assignment";
}

TEST_F(SettingsPasses, OnlyTheFirstFourCountDownOutputsAreKept) {
    Datei("[IniVersion]\r\nVersion=300000\r\n");
    frmHaupt.IniLaden();
    formOptionen.Show();
    formOptionen.cmdOptionen_Click(5);  // the hardware page
    // The clicks go through the real check boxes, so the flags change the way they do for a user.
    rt::input::Click(formOptionen.checkCountDownAusgabe(5));
    rt::input::Click(formOptionen.checkCountDownAusgabe(2));
    EXPECT_TRUE(CountDownAusgabe(5));
    frmHaupt.INI_Speichern();
    EXPECT_TRUE(HatZeile("CountDownAusgabe(2)=-10000"));
    // The save stores this flag for outputs 0 to 3 only. Output 5 can be switched on during a run,
    // but the setting is lost at the next start.
    EXPECT_EQ(editortest::ReadFile(IniDatei).find("CountDownAusgabe(5)"), std::string::npos);
    // A restart: every flag back at its start value, then the load.
    for (long o = 0; o <= 15; ++o) {
        // Flags and boxes are both set back, since either could otherwise carry the old choice
        // over and hide that the load restored nothing.
        CountDownAusgabe(o) = o == 0;
        formOptionen.checkCountDownAusgabe(static_cast<int>(o)).SetValue(o == 0 ? 1 : 0);
    }
    frmHaupt.IniLaden();
    EXPECT_TRUE(CountDownAusgabe(2));
    EXPECT_EQ(formOptionen.checkCountDownAusgabe(2).Value(), rt::vbChecked);
    EXPECT_FALSE(CountDownAusgabe(5));
    EXPECT_EQ(formOptionen.checkCountDownAusgabe(5).Value(), rt::vbUnchecked);
}

// ---- the routing matrix ------------------------------------------------------------------------

TEST_F(SettingsPasses, TheMatrixIsTheRoutingTable) {
    // Compares all 16 × 16 pairs. The boxes are indexed by side and then output, the table the
    // other way round, and any box value other than 0 counts as routed.
    auto tabelleGleichBoxen = [] {
        for (int s = 0; s <= 15; ++s)
            for (int o = 0; o <= 15; ++o)
                if (SideRouting(o, s) != (formOptionen.SpurZuordnung(s)(o).Value() != 0)) return false;
        return true;
    };
    formOptionen.Show();
    formOptionen.cmdOptionen_Click(5);  // the hardware page
    frmHaupt.Init = true;
    // The box itself does change while Init is set; just the table does not follow. That leaves
    // the two apart until the next rebuild.
    formOptionen.SpurZuordnung(7)(9).SetValue(rt::vbChecked);
    rt::input::Click(formOptionen.SpurAZuordnung(2));
    EXPECT_FALSE(SideRouting(9, 7)) << "nothing while Init is set";
    EXPECT_FALSE(SideRouting(2, 0));
    frmHaupt.Init = false;

    // Output 3, side B: element 3 × 16 + 1.
    rt::input::Click(formOptionen.SpurBZuordnung(3));
    EXPECT_TRUE(SideRouting(3, 1));
    EXPECT_TRUE(SideRouting(9, 7)) << "a click rebuilds the whole table";
    EXPECT_TRUE(tabelleGleichBoxen());
    // Grayed is the value 2, not 1, so a comparison with "checked" alone would miss it. Setting
    // the value in code rebuilds the table just as a click does.
    formOptionen.SpurjZuordnung(15).SetValue(rt::vbGrayed);
    EXPECT_TRUE(SideRouting(15, 9)) << "a greyed box routes";
    EXPECT_TRUE(tabelleGleichBoxen());
    EXPECT_EQ(formOptionen.SpurgZuordnung(0).Name(), "SpurgZuordnung");
}

// ---- the save pass -------------------------------------------------------------------------------

TEST_F(SettingsPasses, AFailedSaveKeepsTheOldFileByteForByteAndSaysSo) {
    // The comment line at the end would be lost if the file were rebuilt from its keys, so it
    // makes the byte comparison stricter.
    Datei("[Optionen_Optimierung]\r\nPPS(0)=50000\r\n; alt\r\n");
    const std::string vorher = editortest::ReadFile(IniDatei);
    // Differs from the stored 5, so a save that got through would change the file.
    PPS(0) = 20000;
    rt::Dialogs::respond(rt::vbOK, "T1953");
    {
        // The failure is placed at the step that replaces the old file. It applies inside this
        // block only.
        win::ScopedAtomicWriteFailure fehler(win::AtomicWriteStep::Rename);
        frmHaupt.INI_Speichern();
    }
    EXPECT_EQ(editortest::ReadFile(IniDatei), vorher);
    EXPECT_EQ(NeueMeldungen(), std::vector<std::string>{"T1953"});
}

// Code running in the save's pauses reads the values the save has queued, and its writes join the
// save, so the file is replaced once.
TEST_F(SettingsPasses, AWriteMadeWhileTheSaveWaitsIsKeptAndTheFileReplacedOnce) {
    Datei("[Fremd]\r\nWert=alt\r\n");
    const std::string vorher = editortest::ReadFile(IniDatei);
    std::string ppsWaehrend, dateiWaehrend;
    // Runs inside a pause of the save and changes a key the save itself does not own. The second
    // callback comes much later, when PPS(3) is already queued.
    harness.AtDoEvents(40, [] { INI_Schreiben_Lesen::IniWriteString("Fremd", "Wert", "neu"); });
    harness.AtDoEvents(900, [&] {
        INI_Schreiben_Lesen::IniWriteString("Fremd", "Zweiter", "auch");
        ppsWaehrend = INI_Schreiben_Lesen::IniGetString("Optionen_Optimierung", "PPS(3)", "-");
        // Read from disk at the same moment as the queued value above: the new PPS is visible to
        // callers while the file is still the old one.
        dateiWaehrend = editortest::ReadFile(IniDatei);
    });
    int ersetzt = 0;
    // Used here to count, not to fail: returning false lets each step go ahead, and each Rename
    // stands for one replacement of the file.
    win::SetAtomicWriteFailureHook([&](win::AtomicWriteStep s) {
        ersetzt += s == win::AtomicWriteStep::Rename;
        return false;
    });
    PPS(3) = 1234;
    frmHaupt.INI_Speichern();
    // The hook refers to a local variable, so it has to be removed before the test ends.
    win::SetAtomicWriteFailureHook({});
    EXPECT_EQ(ppsWaehrend, "12340000");
    EXPECT_EQ(dateiWaehrend, vorher);
    EXPECT_EQ(ersetzt, 1);
    EXPECT_TRUE(HatZeile("Wert=neu"));
    EXPECT_TRUE(HatZeile("Zweiter=auch"));
    EXPECT_TRUE(HatZeile("PPS(3)=12340000"));
    EXPECT_TRUE(HatZeile("Version=300000"));
}

// Cancel in the error box ends the save; what it wrote up to the error is kept, nothing after.
TEST_F(SettingsPasses, CancelInTheSavesErrorBoxKeepsWhatWasWritten) {
    Datei("[Fremd]\r\nWert=alt\r\n");
    std::vector<std::pair<std::string, std::string>> geschrieben; // as read at the error
    harness.AtDoEvents(60, [&] {
        // Takes down each section and key as it reads at this moment, just before the error is
        // raised, to compare with the file after the save.
        for (const std::string& a : win::GetPrivateProfileSectionNames(IniDatei))
            for (const std::string& k : win::GetPrivateProfileKeyNames(a, IniDatei))
                geschrieben.push_back({a + "/" + k, win::GetPrivateProfileString(a, k, "-", 500, IniDatei)});
        vb::Raise(5);
    });
    rt::Dialogs::respond(rt::vbCancel, "Fehler #");
    frmHaupt.INI_Speichern();
    // The entry written by the test itself already counts as one, so more than one is needed to
    // show that the save had got anywhere.
    ASSERT_GT(geschrieben.size(), 1u) << "the save had written before the error";
    for (const auto& [name, wert] : geschrieben) {
        // Splits the name at the first slash into section and key again. A value lost since then
        // reads as the default "-" and fails the comparison.
        const size_t t = name.find('/');
        EXPECT_EQ(win::GetPrivateProfileString(name.substr(0, t), name.substr(t + 1), "-", 500, IniDatei), wert)
            << name;
    }
    EXPECT_FALSE(HatZeile("Version=300000")) << "the steps after the error did not run";
    EXPECT_TRUE(HatZeile("Wert=alt"));
}

TEST_F(SettingsPasses, TheSaveStoresAClearLockAsItsDigest) {
    // Held as typed in memory, as it is after loading an older file.
    OptionenPasswort = "geheim";
    frmHaupt.INI_Speichern();
    const std::string gespeichert =
        win::GetPrivateProfileString("Optionen", "opener", "", 500, IniDatei);
    EXPECT_TRUE(IstOptionenPasswortDigest(gespeichert)) << gespeichert;
    // The digest alone is not enough: the password the user knows still has to open the lock after
    // the conversion.
    EXPECT_TRUE(OptionenPasswortStimmt("geheim", gespeichert));
}

} // namespace
