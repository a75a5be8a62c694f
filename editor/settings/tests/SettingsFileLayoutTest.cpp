// The settings file against bytes written out by hand from its layout: every key the full
// save writes (text, MIDI, DMX, optimisation, hardware, zone, geometry, window, effects and
// general sections), a non-default value in each, in the order the full save writes them. The load must turn those bytes into the values
// below, and a save of those values into an empty file must give the same bytes.
#include "SettingsPassTestSupport.h"

#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmEffekts.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveValues.h"
#include "editor/media/MediaData.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/live/frmMidi.h"
#include "platform/midi/TestMidi.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmZeichensatz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using settingstest::SettingsPassTest;

// The overloads build the index part of a key by the number of arguments: "(3)", "(3,1)" or
// "(3,1,0)". There is no blank after the comma, and a blank would make it another key.
std::string I(long a) { return "(" + std::to_string(a) + ")"; }
std::string I(long a, long b) { return "(" + std::to_string(a) + "," + std::to_string(b) + ")"; }
std::string I(long a, long b, long c) { return "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")"; }
// A single as the file stores it: the value times 10000.
std::string S(long zehntausendstel) { return std::to_string(zehntausendstel); }

// Start folder i of the hand-written file: a folder of this run under TMPDIR.
std::string StartOrdner(int i) {
    // The path depends only on the process number and i, so SetUp, Golden, the checks and TearDown
    // all get the same folder, while two runs at the same time do not share one.
    return (std::filesystem::temp_directory_path() /
            ("layout_start_" + std::to_string(::getpid()) + "_" + std::to_string(i)))
        .string();
}

// Output o takes side o+1, wrapping from 15 to 0, and also its own side when o is divisible by 3.
// Output 3 has sides 4 and 3, output 2 only side 3, output 15 sides 0 and 15. The output comes
// first here, but the file's key has the side first. The pattern is not symmetric, so swapped
// indices show up.
bool Routet(long o, long s) { return s == (o + 1) % 16 || (s == o && o % 3 == 0); }

// The file the full save writes for the fixture's values, line by line.
std::string Golden() {
    // The order of the calls below is the order of the bytes. A section stands where the save
    // first writes to it, and keys written to it later join it there, so some groups sit far from
    // the step that writes them. Moving a line or joining two loops changes the expected file.
    std::string f;
    auto abschnitt = [&](const std::string& name) { f += "[" + name + "]\r\n"; };
    auto zeile = [&](const std::string& k, const std::string& v) { f += k + "=" + v + "\r\n"; };

    // The 0 means that releases are not ignored, and the load test expects the menu entry for
    // releasing to be ticked.
    abschnitt("IgnoreNoteOfValue");
    zeile("IgnoreNoteOf", "0");
    abschnitt("Optionen_Text_SMS");
    // Text boxes are stored as their plain text, without the factor of 10000 that check boxes,
    // scroll bars and most numbers here get.
    const char* lage[] = {"81", "1", "2", "3", "4"};
    for (long i = 0; i <= 4; ++i) zeile("formOptionen.txtLage" + I(i) + ".Text", lage[i]);
    zeile("formOptionen.checkAbs(0).Value", "10000");
    zeile("formOptionen.checkAbs(1).Value", "0");
    zeile("formOptionen.txtMaxZeichenZahl.Text", "20");
    zeile("formOptionen.txtFramesProSekunde.Text", "41");
    zeile("formOptionen.txtPfadBuchstaben(0).Text", "D:\\N\\");
    // The folders come in the order 0, 2, 1, and that order is part of the layout.
    zeile("formOptionen.txtPfadBuchstaben(2).Text", "D:\\A\\");
    zeile("formOptionen.txtPfadBuchstaben(1).Text", "D:\\B\\");
    zeile("formOptionen.txtPfadTexte.Text", "D:\\T\\");
    // The font values come with the general save, into the same section. Font entry 3 is an
    // installed family: a sign font whose folder this machine lacks (D:\N\) would give way
    // to the closest installed font.
    zeile("SchriftartIndex", "30000");
    // The literal is split because a hex escape takes every hex digit that follows: "\xDFe" would
    // be read as one escape. The byte DF is the sharp s in the Windows code page. The other split
    // literals below have the same reason.
    zeile("SchriftartGroe\xDF" "e", "600000");
    zeile("SchriftartQualitaet", "30000");
    zeile("SchriftAbstand", "1000000");
    // A true Boolean is -1 and so is stored as -10000, whereas a ticked check box is 1 and is
    // stored as 10000.
    zeile("Merkerlaufschrift", "-10000");
    abschnitt("Optionen_Midi,Printer,Keyborad");
    zeile("formOptionen.txtOptionenMidi(0).Text", "171");
    zeile("formOptionen.txtOptionenMidi(1).Text", "51");
    zeile("formOptionen.txtOptionenMidi(2).Text", "MIDI In X");
    zeile("formOptionen.txtOptionenMidi(3).Text", "MIDI Out Y");
    // This is a section of its own, spelled differently from the one above. Making the two names
    // alike would merge them and lose a header line.
    abschnitt("Optionen_midi,Printer,Keyboard");
    zeile("formoptionen.CheckDMXThrou.Value", "10000");
    abschnitt("Optionen_DMX");
    zeile("formOptionen.txtOptionenDMX(0).Text", "200");
    zeile("formOptionen.checkIgnoreGroe\xDF" "e.Value", "0");
    zeile("formOptionen.txtDMXIntervall(0).Text", "30");
    zeile("formOptionen.txtDMXIntervall(1).Text", "4000");

    abschnitt("Optionen_Optimierung");
    // Most values carry the output number plus an offset of their own, so a value that lands at
    // the wrong output or under a neighbouring key is noticed.
    for (long o = 0; o <= 15; ++o) {
        zeile("NewPointColorCount" + I(o), S((o + 5) * 10000));
        zeile("AdCornerPoints" + I(o), S((o + 7) * 10000));
        zeile("OldPointColorCount" + I(o), S((o + 2) * 10000));
        zeile("MaxStreckenLaenge" + I(o), S((900 + o) * 10000));
        zeile("MaxStreckenLaengeGeblankt" + I(o), S((1000 + o) * 10000));
        zeile("MaxSoftColorAbstand" + I(o), S((400 + o) * 10000));
        zeile("MaxTextAbstand" + I(o), S((200 + o) * 10000));
        zeile("PPS" + I(o), S((20000 + 1000 * o) * 10000));
        zeile("GoMitte" + I(o), "0");
        zeile("MinimumFrameStartPunkte" + I(o), S((20 + o) * 10000));
        zeile("MinimumFrammeEndPunkte" + I(o), S((30 + o) * 10000));
        // For output 2 and k = 3 this gives 204, stored as 2040000. No two of the 64 values are
        // the same.
        for (long k = 0; k <= 3; ++k) zeile("NoPointValue" + I(o, k), S((100 * o + k + 1) * 10000));
        zeile("NoPointStyle" + I(o), S((1 + o % 2) * 10000));
    }
    const char* steigung[] = {"5000", "6250", "7500"};
    const char* offset[] = {"1000", "2000", "3000"};
    // The slopes and offsets need a second pass over the outputs, because they follow the whole
    // block above and are not mixed into it.
    for (long o = 0; o <= 15; ++o)
        for (long c = 0; c <= 2; ++c) {
            // These keys join output and colour with an underscore, as in Steigung3_1, and not
            // with I().
            const std::string oc = std::to_string(o) + "_" + std::to_string(c);
            // 6250 stands for 0.625.
            zeile("Steigung" + oc, steigung[c]);
            zeile("Offset" + oc, offset[c]);
            zeile("TTL_Gesetzt" + oc, "10000");
        }
    // Two separate loops: all sixteen intensity flags come before the first blank shift.
    for (long o = 0; o <= 15; ++o) zeile("Intensitaet_gleich_HellsteFarbe" + I(o), "0");
    for (long o = 0; o <= 15; ++o)
        for (long c = 0; c <= 2; ++c) zeile("Blankshift" + I(o, c), S((c + 1) * 10000));

    abschnitt("Optionen_Hardware");
    // This key has no .Value at its end, unlike the other check boxes.
    zeile("formOptionen.checkInitUlbor(1)", "10000");
    for (long o = 0; o <= 15; ++o) {
        zeile("HardwareBezeichnung" + I(o), "Laser " + std::string(1, static_cast<char>('A' + o)));
        // The names run backwards, dev14 for output 0 down to dev0 for output 14, so a load that
        // took devices by position instead of by name would fail. Output 15 covers the case
        // without a device.
        zeile("Device.DeviceName_" + std::to_string(o), o == 15 ? "No Device" : "dev" + std::to_string(14 - o));
    }
    zeile("CountDownAusgabe(0)", "0");
    // Only outputs 0 to 3 have this key. Output 0 is false, so that both values occur.
    for (long o = 1; o <= 3; ++o) zeile("CountDownAusgabe" + I(o), "-10000");
    // The routing flags follow [OptionenSonstige] in time, but land in their own section.
    for (long o = 0; o <= 15; ++o)
        for (long s = 0; s <= 15; ++s)
            zeile("Zuordnung_Spurseite_2_Logischespur" + I(s, o), Routet(o, s) ? "-10000" : "0");
    abschnitt("OptionenSonstige");
    zeile("DevicesSchlie\xDF" "enWennLaserAus", "-10000");

    abschnitt("OptionenAusgabe");
    for (long o = 0; o <= 15; ++o) {
        for (long a = 0; a <= 1; ++a)
            for (long b = 0; b <= 1; ++b) {
                // Output 2 with a = 1 and b = 0 gives 2101. The final 1 keeps the value of output
                // 0 from being zero, where it could not be told from its negative in the line for
                // zone 1.
                const long z = 1000 * o + 100 * a + 10 * b + 1;
                zeile("AudienceZone0" + I(o, a, b), S(z * 10000));
                zeile("AudienceZone1" + I(o, a, b), S(-z * 10000));
            }
        zeile("AudienceHelligkeit0" + I(o), "5000");
        zeile("AudienceHelligkeit1" + I(o), "2500");
        zeile("BeamHelligkeit" + I(o), "7500");
        // The byte DC is the capital U umlaut, and the literal is split because b is a hex digit
        // as well.
        zeile("\xDC" "bergangsBreite" + I(o), S((1500 + o) * 10000));
    }
    // Colour and grid, then (after the geometry, into the same section) the colour axis.
    abschnitt("Optionen_4_FrmHaupt");
    // The colour is scaled, 12340000 for 1234, while the grid below is a text box and stays a
    // plain 25.
    zeile("farbe", "12340000");
    zeile("txtRaster.Text", "25");
    zeile("OptFarbAchse(0).Value", "0");
    zeile("OptFarbAchse(1).Value", "-10000");
    zeile("OptFarbAchse(2).Value", "0");
    zeile("scrFarbe3.Value", "70000");
    // Each output has a section of its own, with its number in the section name and not in the
    // keys.
    for (long o = 0; o <= 15; ++o) {
        abschnitt("Geometriekorrektur(" + std::to_string(o) + ")");
        zeile("DeckenHoehe", S((1000 + o) * 10000));
        // S gets the stored figure itself here: output 0 has 15000, which is 1.5, and output 2 has
        // 35000, which is 3.5.
        zeile("Drehung", S(15000 + 10000 * o));
        zeile("GlobalGroesseX", "9000");
        zeile("GlobalGroesseY", "8000");
        zeile("ShowGroeseX", "6000");
        zeile("ShowGroeseY", "7000");
        zeile("SpiegelnX", "10000");
        // The open bracket at the end is part of the key, as in TrapezX( below; the X and Y
        // partners of these two have none.
        zeile("SpiegelnY(", "10000");
        zeile("SwapXY", "10000");
        zeile("TrapezLWAbstand", S((2000 + o) * 10000));
        zeile("TrapezX(", "5000");
        zeile("TrapezY", "-5000");
        // Output 0 gives 0.1 and output 15 gives 1.6.
        zeile("VerschiebenX", S(1000 * (o + 1)));
        zeile("VerschiebenY", "-2000");
    }
    abschnitt("Optionen_4_FrmEffekts");
    // Odd channels are absolute and even ones start automatically, so a mix-up of the two boxes
    // shows. Channel 13 has neither, and every third channel has the flip-flop, which cuts across
    // that pattern.
    for (long i = 0; i <= 16; ++i) {
        const std::string k = I(i);
        // The frame channel's absolute box never loads ticked.
        zeile("frmEffekts.checkAbsolute" + k + ".Value", i % 2 == 1 && i != 13 ? "10000" : "0");
        zeile("frmEffekts.checkAuto" + k + ".Value", i % 2 == 0 ? "10000" : "0");
        zeile("frmEffekts.scrEffektWert" + k + ".Value", S((i + 3) * 10000));
        // Limits the boxes take (the squeezes, centres and shifts within ±100 %); the frame
        // channel takes none, so its boxes show what the working figure holds.
        zeile("frmEffekts.txtEffektGrenzeMax" + k + ".Text", i == 13 ? "0" : std::to_string(80 + i));
        zeile("frmEffekts.txtEffektGrenzeMin" + k + ".Text", i == 13 ? "0" : std::to_string(i));
        zeile("frmEffekts.checkFlipFlop" + k + ".Value", i % 3 == 0 ? "10000" : "0");
    }
    zeile("frmEffekts.checkBegrenzung.Value", "0");
    zeile("frmEffekts.checkOptimireEchtzeit.Value", "0");
    abschnitt("Optionen_4_frmdmx");
    // Both DMX devices are stored by name; the load turns the names into places in the device
    // table.
    zeile("DMX_OutputDevice", "dev3");
    zeile("DMX_InputDevice", "dev4");
    zeile("frmDMX.scrdmxeffect(0).value", "50000");
    zeile("frmDMX.scrdmxeffect(1).value", "200000");
    // The box counts from one and the loaded offset from zero, so this 3 becomes 2.
    zeile("formoptionen.txtDMX_Offset.Text", "3");
    // Step 11: the other options around [DMX_Steuert] and the lock.
    abschnitt("Optionen_SonstigeSettings");
    for (long i = 0; i <= 9; ++i) zeile("formOptionen.OptLanguage" + I(i) + ".Value", i == 0 ? "-10000" : "0");
    zeile("formOptionen.optFarbwahlArt(0).Value", "-10000");
    zeile("formOptionen.optFarbwahlArt(1).Value", "0");
    abschnitt("StandardPfade");
    // The key has only the closing bracket, StartPfad0) and so on. The folders must exist when the
    // load runs, because it does not take a missing one.
    for (int i = 0; i <= 6; ++i) zeile("StartPfad" + std::to_string(i) + ")", StartOrdner(i));
    abschnitt("Farbkorrektur");
    const char* kanal[] = {"R", "G", "B"};
    // Minimum and maximum run from blue to red, the middles from red to blue. All levels stay
    // within a byte, the largest being 200+15+2 = 217, and the positions lie between 100 and 117,
    // where the load leaves them as they are.
    for (long o = 0; o <= 15; ++o) {
        // Asked for with a leading blank; the profile rules store the key trimmed.
        const auto k = [&](int c, const char* art) { return std::string(kanal[c]) + art + I(o); };
        for (int c = 2; c >= 0; --c) zeile(k(c, "_Min_Farbkorrektur"), S((o + c + 1) * 10000));
        for (int c = 2; c >= 0; --c) zeile(k(c, "_Max_Farbkorrektur"), S((200 + o + c) * 10000));
        for (int c = 0; c <= 2; ++c) zeile(k(c, "_Mid_Position"), S((100 + o + c) * 10000));
        for (int c = 0; c <= 2; ++c) zeile(k(c, "_mid_Farbkorrektur"), S((120 + o + c) * 10000));
    }
    abschnitt("Sonstiges");
    zeile("CheckAutoMonitorSchwarz", "0");
    zeile("CheckAutoMonitorStandBy", "0");
    zeile("CheckMausKeyboardAus", "10000");
    zeile("WriteUndoFiles", "0");
    zeile("PlayListPfadPrefix", "D:\\P\\");
    zeile("formOptionen.LstZeit.ListIndex", "30000");
    zeile("formOptionen.LstMin.ListIndex", "70000");
    // The general save's keys of the same section.
    zeile("check_Speedometer.Value", "10000");
    zeile("checkCountdownDisplay.Value", "10000");
    zeile("formoptionen.CheckFrameBufferKontrolle.Value", "10000");
    zeile("KreiseAn", "0");
    abschnitt("Optionen_Sonstiges_2");
    zeile("formoptionen.checkZeigeAktuellenFrameInFigureditor.Value", "0");
    abschnitt("DMX_Steuert");
    // 10000 is index 1 and selects the second of the DMX control options.
    zeile("IndexNummer", "10000");
    abschnitt("Hardware_AusgabeVerschiebung");
    // The names are in the order of the file, and e in the loop below counts through them. Output
    // 1 with e = 2, its OL_x, gives (8+2+1)*10 = 110; all 128 values differ.
    const char* ecke[] = {".UL_x", ".UL_y", ".OL_x", ".OL_y", ".UR_x", ".UR_y", ".OR_x", ".OR_y"};
    for (long o = 0; o <= 15; ++o)
        for (long e = 0; e <= 7; ++e) zeile("Verzerrungs_Verschiebung" + I(o) + ecke[e], S((o * 8 + e + 1) * 10 * 10000));
    abschnitt("OptionenSonstige2");
    zeile("CheckPlaySchnellstart.value", "0");
    abschnitt("Skinn");
    const char* skinn[] = {"FensterHintergrund", "TextHintergrund", "lstHintergrund", "CheckHintergrund",
                           "OptHintergrund", "cmdSchlie\xDF" "enHintergrund", "cmdSonstigeHintergrund",
                           "CmdSonstigeSchrift", "FensterSchrift", "TextSchrift", "lstSchrift", "CheckSchrift",
                           "OptSchrift", "cmdSchlie\xDF" "enSchrift"};
    // The colours are stored unscaled as 1000 to 1013, so each number tells which of the fourteen
    // names it belongs to.
    for (int i = 0; i < 14; ++i) zeile(std::string("Skinn.") + skinn[i] + ".RGBWert", std::to_string(1000 + i));
    zeile("Skinn.FrameBorderstyle", "1");
    // The value changes form on the way: it is 1 in the file, -1 after the load and 1 again after
    // the save.
    zeile("Skinn.CmdBuntAn", "1");
    abschnitt("WaveVorschub");
    zeile("WaveVorschub", "50000");
    abschnitt("StartFensterAuswahl");
    zeile("formOptionen.checkZeigeAuswahlStartfenster.Value", "0");
    zeile("formOptionen.check_LoadDefaultLive.Value", "0");
    zeile("formOptionen.check_LoadDefaultFigureneditor.Value", "0");
    abschnitt("Optionen Sonstige 2");
    zeile("formOptionen.checkPruefeFigurenPfadEnde.value", "0");
    zeile("LiveLayoutLikeTastatur", "0");
    zeile("DefaultLiveShow_Pfad_und_Dateiname", "D:\\L\\x.live");
    abschnitt("Optionen");
    zeile("opener", kKeinOptionenPasswort);
    abschnitt("OptionenFarbkorrektur");
    // The blank before the bracket is inside the key and therefore stays, unlike leading and
    // trailing blanks, which are trimmed.
    for (long o = 0; o <= 15; ++o) zeile("MaximalCYMPower " + I(o), S((700 - o) * 10000));
    abschnitt("Optionen Sonstige");
    zeile("MLD_MaxDeviceCount", "9");
    // The general save.
    abschnitt("IniVersion");
    zeile("Version", "300000");
    // The value is put together from the program's own constants, so a new program version needs
    // no change here. The key's spelling is part of the layout.
    zeile("Programm Vesion", "Programmversion: " + ProgrammVersion + "//" + SupportAdresse);
    abschnitt("Allgemein");
    zeile("SequenzStartTime", "15000000");
    zeile("EllipsenVorschub", "90000");
    abschnitt("LaufschriftTextfenster");
    const char* fenster[] = {"-7000", "-2000", "7000", "2000"};
    // The keys are the bare digits 0 to 3. The four values are text and are not scaled.
    for (int i = 0; i <= 3; ++i) zeile(std::to_string(i), fenster[i]);
    abschnitt("MaxValues");
    // This 20000 is the number itself, whereas the 90000 of EllipsenVorschub above stands for 9.
    // Whether a key is scaled has to be looked up for each one.
    zeile("MaxPunktzahl", "20000");
    // [Sonstiges] exists since step 11: the general save's keys join it there.
    abschnitt("Beschriftung_der_Taste_KeyCodeNr");
    // Just two key names are set, because SetUp empties the table and empty names are not written.
    zeile("Value(65)", "Ah");
    zeile("Value(200)", "Zweihundert");
    abschnitt("Optionen_frmSimulationsfenster");
    zeile("OpenGL_Simulation", "0");
    zeile("AusgabeVerschiebungX", "100000");
    zeile("AusgabeVerschiebungY", "-50000");
    zeile("Rotation(0)", "100000");
    zeile("Rotation(1)", "200000");
    zeile("Rotation(2)", "-300000");
    zeile("Sim_Beam", "0");
    zeile("Sim_Grafik", "-10000");
    zeile("OpenGl_Beam", "1000");
    // Asked for with a trailing blank; the profile rules store the key trimmed.
    zeile("OpenGL_Trans", "5000");
    zeile("OpenGl_Leinwand", "8000");
    zeile("OpenGl_Nebel", "3000");
    // Scaled as well: 100000000 stands for 10000.
    zeile("SimGroe\xDF" "e", "100000000");
    for (long o = 0; o <= 15; ++o) {
        zeile("ProjektorVerschiebungX" + I(o), S(o * 1000 * 10000));
        // The product is an integer, so output 0 gives a plain 0 without a minus sign; output 15
        // gives -1500 before scaling.
        zeile("ProjektorVerschiebungY" + I(o), S(-o * 100 * 10000));
    }
    return f;
}

// Both tests start from the state SetUp builds: an empty table of key names, start folders that
// exist and MIDI ports with the names from Golden. If a name or folder changes there, it has to
// change here too.
class SettingsFileLayout : public SettingsPassTest {
protected:
    void SetUp() override {
        SettingsPassTest::SetUp();
        // Only the file's key names: the general save writes every name that is not empty.
        TastenNamen.ReDim(0, 300);
        EditorSpur = 0;
        // This must happen before a test loads the file; otherwise the slots would keep their
        // earlier folders.
        for (int i = 0; i <= 6; ++i) std::filesystem::create_directories(StartOrdner(i));
        // The stored MIDI devices are present, so the dialog's OK keeps their names.
        midiPorts.inputs = {"MIDI In X"};
        midiPorts.outputs = {"MIDI Out Y"};
        // The backend is handed over as the address of a member, so TearDown has to take it out
        // again before the fixture is destroyed.
        midi::SetBackend(&midiPorts);
    }
    // The form's ports are reset while the test backend is still installed, and only then is the
    // backend removed. The base fixture goes last, the reverse of SetUp.
    void TearDown() override {
        frmMidi.MIDIInput1.Reset();
        frmMidi.MIDIOutput1.Reset();
        midi::SetBackend(nullptr);
        // remove deletes a directory only when it is empty, so a test must not leave files in
        // these folders.
        for (int i = 0; i <= 6; ++i) std::filesystem::remove(StartOrdner(i));
        SettingsPassTest::TearDown();
    }
    midi::TestBackend midiPorts;
};

TEST_F(SettingsFileLayout, TheLoadReadsEveryKeyOfTheHandWrittenFile) {
    // The device table has to be filled before the load, because the file holds device names that
    // are looked up in it.
    Geraete(16, true);
    Datei(Golden());
    frmHaupt.IniLaden();
    EXPECT_TRUE(NeueMeldungen().empty());

    EXPECT_EQ(frmHaupt.IniVersion, 30);
    EXPECT_EQ(frmHaupt.MaxPunktzahl, 20000);
    EXPECT_TRUE(DMXAktiv);
    // The two totals belong together: 16 outputs with 57 tracks each make 912.
    EXPECT_EQ(SpurenProAusgabe, 57);
    EXPECT_EQ(SpurAnzahl, 912);
    for (long o = 0; o <= 15; ++o) {
        SCOPED_TRACE("output " + std::to_string(o));
        EXPECT_EQ(NewPointColorCount(o), o + 5);
        EXPECT_EQ(MaxTextAbstand(o), 200 + o);
        EXPECT_EQ(PPS(o), 20000 + 1000 * o);
        EXPECT_FALSE(GoMitte(o));
        EXPECT_EQ(MinimumFrameEndPunkte(o), 30 + o);
        // The last of the four values, k = 3, is 100*o + 3 + 1.
        EXPECT_EQ(NoPointValue(o, 3), 100 * o + 4);
        EXPECT_EQ(NoPointStyle(o), 1 + o % 2);
        // Fractions are compared with a tolerance, since values such as 0.3 have no exact binary
        // form.
        EXPECT_NEAR(Steigung(o, 1), 0.625, 1e-6);
        EXPECT_NEAR(Offset(o, 2), 0.3, 1e-6);
        EXPECT_EQ(TTL_Gesetzt(o, 0), 1);
        EXPECT_FALSE(IntensitaetGleichHellsteFarbe(o));
        EXPECT_EQ(Blankshift(o, 2), 3);
        EXPECT_EQ(HardwareBezeichnung(o), "Laser " + std::string(1, static_cast<char>('A' + o)));
        // Found by internal name: output o has "dev<14-o>", entry 16-o; output 15 none.
        EXPECT_EQ(OutputDevice(o), o == 15 ? 0 : 16 - o);
        // All 256 pairs are checked, so a route too many is found as well as a missing one.
        for (long s = 0; s <= 15; ++s) EXPECT_EQ(SideRouting(o, s), Routet(o, s)) << "side " << s;
        // The indices a = 1 and b = 0 give 1000*o + 101, negated for zone 1. Swapped indices would
        // give 1000*o + 11.
        EXPECT_EQ(AudienceZone1(o, 1, 0), -(1000.0 * o + 101));
        EXPECT_NEAR(BeamHelligkeit(o), 0.75, 1e-6);
        EXPECT_EQ(UebergangsBreite(o), 1500 + o);
        const ProjektorGeometrie& g = Geometriekorrektur(o);
        EXPECT_EQ(g.DeckenHoehe, 1000 + o);
        EXPECT_EQ(g.SpiegelnY, 1);
        EXPECT_NEAR(g.TrapezX, 0.5, 1e-6);
        EXPECT_EQ(g.TrapezLWAbstand, 2000 + o);
        EXPECT_NEAR(g.VerschiebenX, 0.1 * (o + 1), 1e-6);
    }
    EXPECT_EQ((std::vector<bool>{CountDownAusgabe(0), CountDownAusgabe(1), CountDownAusgabe(2), CountDownAusgabe(3)}),
              (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(DevicesSchliessenWennLaserAus);
    // The name devN sits at entry N+2 of the table: dev3 is 5, dev4 is 6, and dev14 of output 0 is
    // 16.
    EXPECT_EQ(DmxAusgabeGeraet, 5);
    EXPECT_EQ(DmxEingabeGeraet, 6);
    EXPECT_EQ(formOptionen.comboDMXPort(0).Text(), "dev3");
    EXPECT_EQ(formOptionen.optIntensitaet_Art(1).Value(), true);
    EXPECT_EQ(formOptionen.lstHardware(0).ListIndex(), 16);
    // The matrix has the side first and the output second. Output 0 is routed to sides 0 and 1, so
    // row 1 is ticked and row 2 is not.
    EXPECT_EQ(formOptionen.SpurZuordnung(1)(0).Value(), rt::vbChecked);
    EXPECT_EQ(formOptionen.SpurZuordnung(2)(0).Value(), rt::vbUnchecked);
    EXPECT_EQ(formOptionen.lblZuordnungAusgabe(2).Caption(), "Laser C") << "the matrix row shows the output's name";

    // Text, printer, MIDI.
    EXPECT_FALSE(TasteLoesenIgnorieren);
    // The menu entry shows the opposite of the flag checked just before.
    EXPECT_TRUE(frmSequenzer.mnuTasteLoesen.Checked());
    EXPECT_EQ(formOptionen.txtLage(0).Text(), "81");
    EXPECT_EQ(formOptionen.checkAbs(0).Value(), rt::vbChecked);
    EXPECT_EQ(formOptionen.txtPfadBuchstaben(2).Text(), "D:\\A\\");
    EXPECT_EQ(formOptionen.txtPfadTexte.Text(), "D:\\T\\");
    EXPECT_EQ(SchriftartIndex, 3);
    EXPECT_EQ(frmZeichensatz.txtSize.Text(), "60");
    // This is the font quality, which reaches the window as the position of its scroll bar.
    EXPECT_EQ(frmZeichensatz.HScroll1.Value(), 3);
    EXPECT_EQ(frmZeichensatz.scrAbstand.Value(), 100);
    EXPECT_EQ(formOptionen.txtOptionenMidi(1).Text(), "51");
    EXPECT_EQ(MidiOutName, "MIDI Out Y");
    EXPECT_EQ(formOptionen.CheckDMXThrou.Value(), rt::vbChecked);
    // DMX.
    EXPECT_EQ(DmxKanalzahl, 200);
    EXPECT_EQ(frmDMX.scrMulti.Max(), 5);
    EXPECT_EQ(DmxEingangOffset, 2);
    EXPECT_EQ((std::vector<int32_t>{DmxAbfrageIntervall(0), DmxAbfrageIntervall(1)}), (std::vector<int32_t>{30, 4000}));
    EXPECT_EQ(formOptionen.checkIgnoreGroeße.Value(), rt::vbUnchecked);
    EXPECT_EQ(frmDMX.scrDMXEffect(1).Value(), 20);
    EXPECT_TRUE(formOptionen.optDMX_Steuert(1).Value());
    // Main and effects windows.
    EXPECT_EQ(frmHaupt.Farbe, 1234);
    EXPECT_EQ(frmHaupt.txtRaster.Text(), "25");
    EXPECT_TRUE(frmHaupt.OptFarbAchse(1).Value());
    EXPECT_EQ(frmHaupt.scrFarbe3.Value(), 7);
    EXPECT_EQ(frmEffekts.checkAbsolute(5).Value(), rt::vbChecked);
    EXPECT_EQ(Figures(0).Params(25), 1) << "absolute mode of channel 5 in the working figure";
    EXPECT_EQ(Figures(0).Params(124), 1) << "auto start of channel 4";
    // Channel 6 is stored as (6+3)*10000, and the 9 has to arrive in two places of the working
    // figure, here and in the line below.
    EXPECT_EQ(Figures(0).Params(146), 9) << "value of channel 6";
    EXPECT_EQ(Figures(0).Params(6), 9);
    EXPECT_EQ(frmEffekts.txtEffektGrenzeMax(5).Text(), "85");
    // Channel 0 has the limit text 80; the working figure holds it times 1.27, which is 101.6.
    EXPECT_DOUBLE_EQ(Figures(0).Params(240), 80 * 1.27) << "the size's limit in the working figure";
    // General block.
    EXPECT_EQ(frmSequenzer.SequenzStartTime, 1500);
    EXPECT_EQ(frmHaupt.EllipsenVorschub, 9);
    EXPECT_TRUE(Merkerlaufschrift);
    EXPECT_EQ(LaufschriftTextfenster(3), "2000");
    EXPECT_FALSE(frmHaupt.KreiseAn);
    EXPECT_EQ(TastenNamen(200), "Zweihundert");
    // The other options.
    EXPECT_TRUE(formOptionen.OptLanguage(0).Value());
    EXPECT_FALSE(formOptionen.OptLanguage(1).Value());
    EXPECT_TRUE(formOptionen.optFarbwahlArt(0).Value());
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(StartPfad(i), StartOrdner(i));
        EXPECT_EQ(formOptionen.lblStartPfad(i).Caption(), StartOrdner(i));
    }
    for (long o = 0; o <= 15; ++o) {
        SCOPED_TRACE("output " + std::to_string(o));
        // Green is c = 1, so its minimum is o+1+1. Blue is c = 2, which gives 202+o and 122+o
        // below.
        EXPECT_EQ(G_Min_Farbkorrektur(o), o + 2);
        EXPECT_EQ(B_Max_Farbkorrektur(o), 202 + o);
        EXPECT_EQ(R_Mid_Position(o), 100 + o);
        EXPECT_EQ(B_mid_Farbkorrektur(o), 122 + o);
        // OL_x is the third name in the list of corners, e = 2, and OR_y the last, e = 7.
        EXPECT_EQ(VerzerrungsVerschiebung(o).OL_x, (o * 8 + 3) * 10);
        EXPECT_EQ(VerzerrungsVerschiebung(o).OR_y, (o * 8 + 8) * 10);
        EXPECT_EQ(MaximalCYMPower(o), 700 - o);
    }
    EXPECT_EQ(formOptionen.checkAutoMonitorSchwarz.Value(), rt::vbUnchecked);
    EXPECT_EQ(formOptionen.checkMausKeyboardAus.Value(), rt::vbChecked);
    EXPECT_EQ(formOptionen.checkWriteUndos.Value(), rt::vbUnchecked);
    EXPECT_EQ(PlayListPfadPrefix, "D:\\P\\");
    EXPECT_EQ(formOptionen.LstZeit.ListIndex(), 3);
    EXPECT_EQ(formOptionen.lstMin.ListIndex(), 7);
    // One key sets two boxes, this one and its twin in the main window.
    EXPECT_EQ(formOptionen.checkZeigeAktuellenFrameInFigureditor.Value(), rt::vbUnchecked);
    EXPECT_EQ(frmHaupt.checkZeigeAktuellenFrameInFigureditor2.Value(), rt::vbUnchecked);
    EXPECT_EQ(formOptionen.checkPlaySchnellstart.Value(), rt::vbUnchecked);
    // The last of the fourteen colours, i = 13; a slip in their order would show here.
    EXPECT_EQ(SkinnFarben.SkinnCmdSchliessenSchrift, 1013);
    EXPECT_EQ(SkinnFarben.SkinnFrameBorderstyle, 1);
    EXPECT_EQ(SkinnFarben.SkinnCmdBuntAn, -1);
    EXPECT_EQ(WaveVorschub, 5);
    EXPECT_EQ(formOptionen.check_LoadDefaultLive.Value(), rt::vbUnchecked);
    EXPECT_EQ(formOptionen.checkPruefeFigurenPfadEnde.Value(), rt::vbUnchecked);
    EXPECT_FALSE(LiveLayoutLikeTastatur);
    EXPECT_EQ(DefaultLiveShowPfad, "D:\\L\\x.live");
    EXPECT_EQ(MLD_MaxDeviceCount, 9);
    EXPECT_EQ(SimGroesse, 10000);
    EXPECT_EQ(SimProjektorY(15), -1500);
}

// A round trip: what the load took from the file must come out of the save in the same bytes. This
// also reaches keys that the test above does not look at one by one.
TEST_F(SettingsFileLayout, ASaveOfTheLoadedValuesWritesTheHandWrittenBytes) {
    Geraete(16, true);
    Datei(Golden());
    frmHaupt.IniLaden();
    // The audio-DAC box is read by the device scan, not by the load; neither reads the
    // effects window's limit switch.
    formOptionen.checkInitUlbor(1).SetValue(rt::vbChecked);
    frmEffekts.checkBegrenzung.SetValue(rt::vbUnchecked);
    // The save has to start without a file, because the order of sections and keys is then decided
    // by its own writes and not by the lines already there.
    std::filesystem::remove(IniDatei);
    // Without this, cached content of the removed file could find its way into the new one.
    win::ClearProfileCache();
    frmHaupt.INI_Speichern();
    EXPECT_TRUE(NeueMeldungen().empty());
    const std::string geschrieben = editortest::ReadFile(IniDatei);
    // Line by line, for a readable difference.
    const auto a = vb::Split(geschrieben, "\r\n"), b = vb::Split(Golden(), "\r\n");
    // A different number of lines does not stop the test, so the loop can still name the place; it
    // runs only to the end of the shorter text.
    EXPECT_EQ(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) {
            // Only the first difference is reported, since one line too many or too few shifts all
            // that follow.
            ADD_FAILURE() << "first difference at line " << i << ": \"" << a[i] << "\" against \"" << b[i] << "\"";
            break;
        }
    // The final check covers the whole text. It compares inside EXPECT_TRUE, so a failure does not
    // print both files in full.
    EXPECT_TRUE(geschrieben == Golden()) << "the bytes differ";
}

} // namespace
