// The start-up's middle phases one by one: undo rescue and test-picture count, the DMX map
// and buffer sizing, the effect sliders, track labels and favourites, the device binding,
// the library start, the test-picture files and the slots of the test-picture window.
#include "editor/canvas/ColourTable.h"
#include "editor/core/DebugLog.h"
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/effects/frmEffekts.h"
#include "editor/library/FigureFile.h"
#include "editor/library/frmIcons.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/frmMidi.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/EffectState.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/StartDefaults.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Simulation.h"
#include "platform/forms/Dialogs.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dac::Family;

// Each test starts from reset show data, effect state, device table and simulated output devices,
// calls one phase directly on the global frmHaupt, and then reads globals, form controls, files
// and message boxes. Nothing runs the phases before it, so a test must itself set up whatever its
// phase needs, such as loading a form or sizing the figure array. Errorcheckpoint holds the text
// of the last step reached, so comparing it shows that a phase ran to its end.
class StartupPhases : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        ResetShowData();
        ResetEffectState();
        DmxTabellenAnlegen();
        dac::sim::Reset();
        ResetDeviceTable();
        // frmHaupt outlives a single test, so the fields that a phase sets or reads are put back
        // by hand. Left alone, an aborted start or a rescue from one test would carry over into
        // the next.
        frmHaupt.StartAbgebrochen = false;
        frmHaupt.UndoDateienGerettet = false;
        frmHaupt.StartDatei.clear();
        frmHaupt.AlterLstDirPfad.clear();
    }
    // Runs opposite to SetUp: the output hook goes first, then the simulation and the device table
    // are reset, and the base class closes last.
    void TearDown() override {
        UnregisterOutputStopHook();
        dac::sim::Reset();
        ResetDeviceTable();
        EditorTest::TearDown();
    }
    // The folder name is the program folder's name with Temp attached directly, no separator
    // between them. The base paths are joined the same way throughout, so they must bring their
    // own trailing separator.
    std::string UndoOrdner() const { return TempPfad + ProgrammOrdnerName + "Temp"; }
    std::string Rettung() const { return UserDataPfad + "UndoFiles_Restore"; }
    // A missing folder gives an empty set instead of an exception from the iterator, so callers
    // that care whether the folder exists must check that separately. The set also makes the
    // comparison independent of the order in which the file system lists the names.
    static std::set<std::string> Namen(const std::string& ordner) {
        std::set<std::string> out;
        if (!fs::exists(ordner)) return out;
        for (const auto& e : fs::directory_iterator(ordner)) out.insert(e.path().filename().string());
        return out;
    }
    // A test-picture record as the file layout gives it.
    static std::string Datensatz(int16_t x, int16_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t i) {
        // Eight bytes: x and y as 16-bit numbers with the low byte first, then red, green, blue
        // and intensity. 2048 is 0x0800 and becomes 00 08; -1 becomes FF FF. The cast to unsigned
        // keeps the sign out of the shift.
        std::string s;
        for (int16_t v : {x, y}) {
            s += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
            s += static_cast<char>(static_cast<uint16_t>(v) >> 8);
        }
        for (uint8_t c : {r, g, b, i}) s += static_cast<char>(c);
        return s;
    }
    // Gives colour number 4095 the value 255 in all three channels, so that a point of that colour
    // is expected in a file as three bytes of 255.
    static void Weiss() {
        for (long c = 0; c <= 2; ++c) Farbtabelle(4095, c) = 255;
    }
    static std::vector<std::string> Boxen() {
        std::vector<std::string> out;
        for (const auto& d : rt::Dialogs::Shown()) out.push_back(d.text);
        return out;
    }
};

// ---- phases 11 and 12: counting, rescue, working folder ------------------------------------

TEST_F(StartupPhases, UndoSnapshotsAreRescuedAndTheWorkingFolderRenewed) {
    // ordner, dateien and unterordner describe the working folder before the call; gerettet and
    // flag are the expected rescue names and the expected UndoDateienGerettet.
    struct Fall {
        const char* name;
        bool ordner;
        std::vector<std::string> dateien;
        bool unterordner;
        std::set<std::string> gerettet;
        bool flag;
    };
    // The prefix decides the new ending: UndoFigur… becomes .qdb, UndoSequenz… becomes .seq, and
    // x.txt is not rescued. An existing but empty working folder still sets the flag and creates
    // the rescue folder; only a missing one leaves both undone.
    const Fall faelle[] = {
        {"crash", true, {"UndoFigur12.000", "UndoSequenz5.000", "x.txt"}, false, {"UndoFigur12.qdb", "UndoSequenz5.seq"}, true},
        {"empty", true, {}, false, {}, true},
        {"sub-folder", true, {"UndoFigur1.000"}, true, {"UndoFigur1.qdb"}, true},
        {"first start", false, {}, false, {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one set of folders and one form, so both folders and the flag are
        // cleared first. Otherwise the last case, which expects false and no rescue folder, would
        // see what the cases before it left.
        fs::remove_all(UndoOrdner());
        fs::remove_all(Rettung());
        frmHaupt.UndoDateienGerettet = false;
        rt::Dialogs::ResetResponder();
        if (f.ordner) fs::create_directories(UndoOrdner());
        // The content repeats the file's own name, so the check below can tell which snapshot
        // ended up under which rescue name.
        for (const std::string& d : f.dateien) editortest::WriteFile(UndoOrdner() + "/" + d, "Inhalt " + d);
        if (f.unterordner) {
            fs::create_directories(UndoOrdner() + "/alt");
            // The answer has to be queued before the call, because the box appears while the phase
            // is running.
            rt::Dialogs::respond(rt::vbOK, "Fehler # 70 wurde ausgeloest in Sub Form_Load frmHaupt");
        }
        frmHaupt.UndoDateienRetten();
        EXPECT_EQ(frmHaupt.UndoDateienGerettet, f.flag);
        EXPECT_EQ(Namen(Rettung()), f.gerettet);
        // The rescue folder appears exactly when a working folder was there, even if it held
        // nothing to rescue.
        EXPECT_EQ(fs::exists(Rettung()), f.ordner);
        for (const std::string& g : f.gerettet) {
            // Both endings have three letters, so cutting three and adding 000 gives the source
            // name: UndoFigur12.qdb came from UndoFigur12.000.
            const std::string quelle = g.substr(0, g.size() - 3) + "000";
            EXPECT_EQ(editortest::ReadFile(Rettung() + "/" + g), "Inhalt " + quelle);
        }
        // Whatever the case, a working folder must exist afterwards, also on a first start where
        // there was none. The listing below relies on it.
        ASSERT_TRUE(fs::is_directory(UndoOrdner()));
        // The removal fails over a sub-folder: it is reported, and the folder stays in use.
        EXPECT_EQ(Namen(UndoOrdner()), f.unterordner ? std::set<std::string>{"alt"} : std::set<std::string>{});
        EXPECT_EQ(rt::Dialogs::Shown().size(), f.unterordner ? 1u : 0u);
        EXPECT_FALSE(frmHaupt.StartAbgebrochen);
        EXPECT_EQ(frmHaupt.Errorcheckpoint, "TempDirectory erstellen erledigt");
    }
}

// ---- phase 14: DMX map and buffer sizing -----------------------------------------------------

TEST_F(StartupPhases, AMissingDmxMapIsWrittenAsTheOneToOneRouting) {
    const std::string map = ProgrammDataPfad + "DMX.map";
    // With a map already present the phase would read it instead of writing one, and the test
    // would check the wrong branch.
    ASSERT_FALSE(fs::exists(map));
    frmHaupt.DmxStartwerte();
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    const std::string bytes = editortest::ReadFile(map);
    // 512 sources × 512 outputs × 2 bytes = 524288. This is an ASSERT because the loop below
    // indexes up to the last byte.
    ASSERT_EQ(bytes.size(), 524288u);
    // (s, t) lies at ((t - 1) × 512 + (s - 1)) × 2: -1 on the diagonal, 0 elsewhere.
    for (long t : {1L, 2L, 300L, 512L})
        for (long s : {1L, 3L, 300L, 512L}) {
            // For s = 3, t = 1 this gives byte 4; for s = t = 2 it gives (512 + 1) × 2 = 1026. A
            // 16-bit -1 is FF in both bytes, so one expected character serves for the pair.
            const std::size_t at = static_cast<std::size_t>(((t - 1) * 512 + (s - 1)) * 2);
            const char erwartet = s == t ? '\xFF' : '\0';
            EXPECT_EQ(bytes[at], erwartet) << s << "," << t;
            EXPECT_EQ(bytes[at + 1], erwartet) << s << "," << t;
            EXPECT_EQ(DmxRouting(s, t), s == t ? -1 : 0);
        }
    // The rest of the phase's values.
    EXPECT_EQ(frmHaupt.MaxPunktzahl, 3000);
    EXPECT_EQ(DmxKanalzahl, 50);
    // The colour table has a row for number -1 as well, and it must be black.
    for (long c = 0; c <= 2; ++c) EXPECT_EQ(Farbtabelle(-1, c), 0);
    for (long o = 0; o <= 15; ++o) {
        EXPECT_EQ(UebergangsBreite(o), 2000);
        EXPECT_EQ(Steigung(o, 1), 1.0);
        EXPECT_EQ(Offset(o, 2), 0.0);
    }
    // The key table is made of 13 banks of 250 entries. Entry 32 of each bank (32, 282, … 3032)
    // starts at -1, while its neighbour 33 starts at 0.
    for (long bank = 0; bank <= 12; ++bank) EXPECT_EQ(KeyFigur(bank * 250 + 32), -1);
    EXPECT_EQ(KeyFigur(33), 0);
    // 170 / 7 is about 24.29; a whole-number division would give 24 and fail here.
    EXPECT_DOUBLE_EQ(frmHaupt.ZellBreite, 170.0 / 7.0);
    EXPECT_EQ(frmHaupt.Errorcheckpoint, "Dimensionieren geschafft");
}

// The file is not merged with the one-to-one routing but takes its place: diagonal cells that are
// 0 in the file must read 0 afterwards.
TEST_F(StartupPhases, APresentDmxMapReplacesTheIdentity) {
    std::string bytes(524288, '\0');
    // Source 1 feeds output 5, built from the file layout.
    const std::size_t at = ((5 - 1) * 512 + (1 - 1)) * 2;
    // The offset is (4 × 512 + 0) × 2 = 4096, and both bytes at FF make the 16-bit value -1.
    bytes[at] = bytes[at + 1] = '\xFF';
    editortest::WriteFile(ProgrammDataPfad + "DMX.map", bytes);
    frmHaupt.DmxStartwerte();
    EXPECT_EQ(DmxRouting(1, 5), -1);
    EXPECT_EQ(DmxRouting(1, 1), 0);
    EXPECT_EQ(DmxRouting(5, 5), 0);
    // Reading a valid map must not write it back changed.
    EXPECT_EQ(editortest::ReadFile(ProgrammDataPfad + "DMX.map"), bytes);

    // A map written and read back gives the same matrix.
    DmxRouting(3, 1) = -1;
    std::string pfad = Root() + "/eigen.map";
    Modul_Global::DMXmap_Speichern(pfad);
    // Source 3 of output 1 lies at ((1 - 1) × 512 + (3 - 1)) × 2 = 4.
    EXPECT_EQ(editortest::ReadFile(pfad)[4], '\xFF');
    // Overwrites the matrix between saving and loading, so the values checked below can only come
    // from the file. Cell (2, 2) is -1 at this point and must return to 0.
    DmxRoutingIdentitaet();
    Modul_Global::DMXmap_Laden(pfad);
    EXPECT_EQ(DmxRouting(3, 1), -1);
    EXPECT_EQ(DmxRouting(1, 5), -1);
    EXPECT_EQ(DmxRouting(2, 2), 0);
}

// The box names the file and its size in the session's language.
TEST_F(StartupPhases, ADmxMapOfAnotherSizeIsNamedAndLeftAlone) {
    // The expected box is put together from MessageTable, so the texts have to be loaded first.
    LoadShippedTexts();
    // The language is a global that the loop switches; it is put back at the end.
    const uint8_t sprache = Sprache;
    for (uint8_t s : {uint8_t{0}, uint8_t{1}})
        for (std::size_t groesse : {1000u, 524289u}) {
            SCOPED_TRACE(std::to_string(s) + " " + std::to_string(groesse));
            Sprache = s;
            rt::Dialogs::ResetResponder();
            // Neither size is 524288: 1000 is far too short and 524289 is one byte too long, so a
            // longer file must be refused too and not just cut off. The filler 01 would show up as
            // 257 in any cell read from it.
            const std::string bytes(groesse, '\x01');
            editortest::WriteFile(ProgrammDataPfad + "DMX.map", bytes);
            rt::Dialogs::respond(rt::vbOK, MessageTable(s, 1312) + " " + ProgrammDataPfad + "DMX.map (" +
                                               std::to_string(groesse) + " " + MessageTable(s, 1313) + " 524288)");
            frmHaupt.DmxStartwerte();
            EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
            // After the refusal the one-to-one routing is in force: -1 on the diagonal, 0 beside
            // it, and no 257 from the file.
            EXPECT_EQ(DmxRouting(7, 7), -1);
            EXPECT_EQ(DmxRouting(1, 2), 0);
            EXPECT_EQ(editortest::ReadFile(ProgrammDataPfad + "DMX.map"), bytes);
        }
    Sprache = sprache;
}

// ---- phase 15: effect sliders ----------------------------------------------------------------

TEST_F(StartupPhases, EffectSlidersGetTheirRangesInTheTablesOrder) {
    // Loaded before the handlers are swapped, so events raised while the form loads are not
    // recorded.
    frmEffekts.Load();
    std::vector<std::string> ereignisse;
    auto alt1 = frmEffekts.scrEffektWert.Change, alt2 = frmEffekts.scrStartEffektWert.Change;
    // The recorders replace the form's own handlers and do not pass the event on; the list
    // therefore shows only the changes made by the phase, in their order.
    frmEffekts.scrEffektWert.Change = [&](int i) { ereignisse.push_back("E" + std::to_string(i)); };
    frmEffekts.scrStartEffektWert.Change = [&](int i) { ereignisse.push_back("S" + std::to_string(i)); };
    frmHaupt.StartReglerEinstellen();
    // The recorders refer to the local list, so they must be gone before this test ends; the form
    // lives on.
    frmEffekts.scrEffektWert.Change = alt1;
    frmEffekts.scrStartEffektWert.Change = alt2;

    // Only the value moves that the order lets pass: Min first pulls channel 0 to 127,
    // Max first keeps channels 2 and 3 at 0, and channels 4 … 6 are set to 127 by hand.
    EXPECT_EQ(ereignisse, (std::vector<std::string>{"E0", "E4", "E5", "E6", "S0", "S4", "S5", "S6"}));
    for (auto* regler : {&frmEffekts.scrEffektWert, &frmEffekts.scrStartEffektWert}) {
        struct Soll {
            int k, min, max, value;
        };
        // A Min above Max is a reversed slider: channels 0, 2, 3, 4 and 6 run from 127 down to 0.
        // Channels 1, 12 and 16 span -180 … 180 and rest in the middle at 0.
        for (const Soll& s : {Soll{0, 127, 0, 127}, Soll{1, -180, 180, 0}, Soll{2, 127, 0, 0}, Soll{3, 127, 0, 0},
                              Soll{4, 127, 0, 127}, Soll{6, 127, 0, 127}, Soll{12, -180, 180, 0}, Soll{13, 0, 127, 0},
                              Soll{16, -180, 180, 0}}) {
            SCOPED_TRACE(s.k);
            EXPECT_EQ((*regler)(s.k).Min(), s.min);
            EXPECT_EQ((*regler)(s.k).Max(), s.max);
            EXPECT_EQ((*regler)(s.k).Value(), s.value);
            EXPECT_EQ((*regler)(s.k).LargeChange(), 10);
        }
    }
    EXPECT_EQ(frmHaupt.scrFarbe3.Value(), frmHaupt.scrFarbe3.Max());
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 0);
    EXPECT_EQ(frmHaupt.Errorcheckpoint, "Effektfenster SCR`s eingestellen geschafft");
}

// ---- phase 16: track labels, colour table, favourites ---------------------------------------

TEST_F(StartupPhases, TrackSelectorListsTheFortyEightTracksAndFavouritesReset) {
    frmHaupt.Load();
    // Tag, colour and track are set to values other than the expected ones, so that the reset
    // below is really seen to happen.
    frmHaupt.Pic_Lieblingsfarbe(21).SetTag("777");
    frmHaupt.Pic_Lieblingsfarbe(21).SetBackColor(0x00FF00);
    EditorSpur = 5;
    frmHaupt.StartFarbtabellen();
    ASSERT_EQ(frmHaupt.ComboDeviceNr.ListCount(), 48);
    // Three tracks share a letter: track 3 is the first of B, and 47 / 3 = 15 gives the sixteenth
    // letter, P.
    EXPECT_EQ(frmHaupt.ComboDeviceNr.List(0), "A 0");
    EXPECT_EQ(frmHaupt.ComboDeviceNr.List(3), "B 3");
    EXPECT_EQ(frmHaupt.ComboDeviceNr.List(47), "P 47");
    EXPECT_EQ(frmHaupt.ComboDeviceNr.Text(), "A 0");
    EXPECT_EQ(EditorSpur, 0);
    for (int n = 20; n <= 23; ++n) {
        EXPECT_EQ(frmHaupt.Pic_Lieblingsfarbe(n).Tag(), "0");
        EXPECT_EQ(frmHaupt.Pic_Lieblingsfarbe(n).BackColor(), 0);
    }
    // Field 19 lies just below the range 20 … 23 and must not be reset with it.
    EXPECT_NE(frmHaupt.Pic_Lieblingsfarbe(19).Tag(), "0");
    EXPECT_EQ(Farbtabelle(4095, 0), 255);
    // A colour number holds one hex digit per channel, and a digit is worth 17: 256 is 0x100, so
    // red is 1 × 17; 4095 is 0xFFF, so red is 15 × 17 = 255. Number 1 is the lowest digit, blue.
    EXPECT_EQ(Farbtabelle(256, 0), 17);
    EXPECT_EQ(Farbtabelle(1, 2), 17);
}

// ---- phase 17: device binding ----------------------------------------------------------------

// The settings load gives the devices found to outputs A, B, … in order (each fed by its own
// side); only when it bound nothing (no device beside the virtual one) does the start-up bind
// A to the virtual device.
TEST_F(StartupPhases, OutputsWithoutDevicesAreBoundByTheLoadElseATakesTheVirtualDevice) {
    struct Fall {
        int geraete;
        std::vector<int> klicks;  // outputs whose device list was clicked, in order
        int erstes;               // the device entry of output A
        int gebunden;             // outputs 0 … gebunden-1 hold entries erstes, erstes + 1, …
    };
    // Entry 0 of the device table means no device, entry 1 is the virtual one, and devices found
    // start at 2. Two devices therefore give A = 2, B = 3 and the rest 0. With 17 the sixteen
    // outputs take entries 2 … 17, and the last device, entry 18, stays unbound.
    const Fall faelle[] = {
        {0, {0}, 1, 1},
        {2, {0, 1}, 2, 2},
        {17, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 2, 16},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.geraete);
        // Runtime, simulation, device table and settings are all reset per case; bindings left
        // from the case before would count as already loaded.
        rt::ResetRuntime();
        dac::sim::Reset();
        ResetDeviceTable();
        ResetProjectorSettings();
        frmHaupt.StartAbgebrochen = false;
        dac::sim::FamilyConfig usb;
        usb.devices.resize(static_cast<std::size_t>(f.geraete));
        dac::sim::Configure(Family::Tivra, std::move(usb));
        // The binding's clicks: the ones that choose a device (the scan first selects
        // "No Device" in every list).
        std::vector<int> klicks;
        auto alt = formOptionen.lstHardware.Click;
        // Unlike the slider recorders, this one calls the original handler, because the clicks
        // have to do the real binding whose result is checked below.
        formOptionen.lstHardware.Click = [&](int i) {
            if (formOptionen.lstHardware(i).ListIndex() > 0) klicks.push_back(i);
            alt(i);
        };
        frmHaupt.StartHardwareUndEinstellungen();
        // The wrapper refers to this case's local variables, so it must be taken out before they
        // go out of scope.
        formOptionen.lstHardware.Click = alt;
        EXPECT_EQ(klicks, f.klicks);
        EXPECT_TRUE(rt::Dialogs::Shown().empty());
        EXPECT_EQ(Devices.UBound(), 1 + f.geraete);
        for (int o = 0; o <= 15; ++o) EXPECT_EQ(OutputDevice(o), o < f.gebunden ? o + f.erstes : 0) << o;
        // Output B gets its own side only along with a device: true for 2 and 17 devices, false
        // when just the virtual one exists.
        EXPECT_EQ(SideRouting(1, 1), f.geraete >= 2) << "the load routes side B to output B with its device";
        EXPECT_TRUE(frmIcons.Visible());
        EXPECT_EQ(frmHaupt.Errorcheckpoint, "IniLaden geschafft");
        // Each output chooser names every output's hardware and device.
        ASSERT_EQ(formOptionen.ComboDeviceNr(1).ListCount(), 16);
        EXPECT_EQ(formOptionen.ComboDeviceNr(1).List(0), HardwareBezeichnung(0) + ":" + Devices(f.erstes).Name);
        // The last output is looked up through OutputDevice because it has a device only in the
        // 17-device case; otherwise the entry carries the name of device 0.
        EXPECT_EQ(formOptionen.ComboDeviceNr(3).List(15), HardwareBezeichnung(15) + ":" + Devices(OutputDevice(15)).Name);
    }
}


// ---- test-picture files -----------------------------------------------------------------------

TEST_F(StartupPhases, TestPictureWriterAndReaderFollowTheRecordLayout) {
    Weiss();
    struct Fall {
        int16_t x, y;
        std::string bytes;  // from the record layout
        int16_t zurueckX, zurueckY;
    };
    // The expected bytes fit 2048 + x / 16.5 and 2048 - y / 16.5: 16500 gives 2048 + 1000 = 3048,
    // and -16500 in y gives 3048 as well, since y is flipped. Reading fits (v - 2048) × 16 + 1,
    // with the sign turned for y: 3048 gives 16001 and -16001. The round trip is therefore not
    // exact, and the picture comes back slightly smaller.
    const Fall faelle[] = {
        {0, 0, Datensatz(2048, 2048, 255, 255, 255, 255), 1, -1},
        {16500, -16500, Datensatz(3048, 3048, 255, 255, 255, 255), 16001, -16001},
        {-32768, 32767, Datensatz(62, 62, 255, 255, 255, 255), -31775, 31775},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.x);
        const std::string datei = Root() + "/bild.bin";
        Figures(0).Frames(0).Punkte(0) = LaserPoint{f.x, f.y, 4095, 0};
        frmHaupt.TestbildSpeichern(datei, 0);
        EXPECT_EQ(editortest::ReadFile(datei), f.bytes);
        // Read into figure -1 instead of 0, so the point that was written cannot pass for the one
        // that was read.
        frmHaupt.TestbildLaden(datei, -1);
        const auto& p = Figures(-1).Frames(0).Punkte;
        ASSERT_EQ(p.UBound(), 0);
        // The last field was 0 when written and is 4 after reading: the file does not store it,
        // the reader sets it.
        EXPECT_EQ(p(0), (LaserPoint{f.zurueckX, f.zurueckY, 4095, 4}));
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());

    // A file that cannot be written is reported; the program goes on and nothing is left.
    const std::string unmoeglich = Root() + "/fehlt/bild.bin";
    // The parent folder does not exist, so the file cannot be opened; the writer must not create
    // that folder either.
    rt::Dialogs::respond(rt::vbOK, "TestbildSpeichern");
    frmHaupt.TestbildSpeichern(unmoeglich, 0);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_FALSE(fs::exists(Root() + "/fehlt"));
}

TEST_F(StartupPhases, TestPictureReaderTakesWholeRecordsAndRefusesCoordinatesOutOfRange) {
    const std::string datei = Root() + "/bild.bin";
    // 25 bytes: three points, the partial record is none. Colours become 12-bit numbers.
    editortest::WriteFile(datei, Datensatz(0, 4095, 255, 0, 0, 255) + Datensatz(2048, 2048, 0, 17, 34, 34) +
                                     Datensatz(4095, 0, 16, 16, 16, 16) + "x");
    frmHaupt.TestbildLaden(datei, -6);  // below the array: it grows downwards
    EXPECT_EQ(Figures.LBound(), -6);
    const auto& p = Figures(-6).Frames(0).Punkte;
    // 25 / 8 is 3 whole records with one byte over, so the upper bound is 2.
    ASSERT_EQ(p.UBound(), 2);
    // x = 0 gives (0 - 2048) × 16 + 1 = -32767; y = 4095 gives -(2047 × 16 + 1) = -32753. Red 255
    // is digit 15, hence 0xF00.
    EXPECT_EQ(p(0), (LaserPoint{-32767, -32753, 0xF00, 4}));
    // 0, 17 and 34 divided by 17 are the digits 0, 1 and 2, hence 0x012.
    EXPECT_EQ(p(1), (LaserPoint{1, -1, 0x012, 4}));
    // 16 is still below 17 and gives digit 0, so the division cuts off and the point is black.
    EXPECT_EQ(p(2), (LaserPoint{32753, 32767, 0, 4}));
    EXPECT_EQ(Figures(-5).Frames(0).Punkte.UBound(), 0);  // the new figures between are empty

    // An empty file leaves one dark point.
    editortest::WriteFile(datei, "");
    frmHaupt.TestbildLaden(datei, -6);
    // Fetched again through Figures, because loading replaces the content of the figure. The three
    // points from before must be gone.
    ASSERT_EQ(Figures(-6).Frames(0).Punkte.UBound(), 0);
    EXPECT_EQ(Figures(-6).Frames(0).Punkte(0), LaserPoint{});

    // A coordinate outside 0 … 4095: the box, nothing of the file loaded, the file kept.
    for (const std::string& schlecht : {Datensatz(4096, 0, 1, 1, 1, 1), Datensatz(100, -1, 1, 1, 1, 1)}) {
        rt::Dialogs::ResetResponder();
        // A valid record stands before the bad one, so a reader that stored points as it went
        // would leave a white point behind. 4096 is one above the range and -1 one below it.
        const std::string inhalt = Datensatz(2048, 2048, 255, 255, 255, 255) + schlecht;
        editortest::WriteFile(datei, inhalt);
        rt::Dialogs::respond(rt::vbOK, "Fehler # 6 in frmHaupt TestbildLaden");
        frmHaupt.TestbildLaden(datei, -6);
        ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
        EXPECT_EQ(rt::Dialogs::Shown()[0].title, datei + "will be deleted");
        // Still the single dark point that the empty file left.
        EXPECT_EQ(Figures(-6).Frames(0).Punkte(0), LaserPoint{});
        EXPECT_EQ(editortest::ReadFile(datei), inhalt);
    }
}

// ---- phase 19: the slots of the test-picture window ------------------------------------------

TEST_F(StartupPhases, TestPicturesAndFixedFiguresTakeTheSlotsBelowTheMouseCross) {
    fs::create_directories(ProgrammDataPfad + "TestBilder");
    fs::create_directories(UserDataPfad + "FixFiguren");
    editortest::WriteFile(ProgrammDataPfad + "TestBilder/A.bin", Datensatz(2048, 2048, 255, 255, 255, 255));
    editortest::WriteFile(ProgrammDataPfad + "TestBilder/B.bin",
                          Datensatz(0, 0, 255, 0, 0, 255) + Datensatz(100, 100, 0, 255, 0, 255));
    // The first fixed figure holds no figure: it is skipped, the next one loads.
    editortest::WriteFile(UserDataPfad + "FixFiguren/C.qdb", std::string(40, '\0'));
    Figure d = LeereFigur();
    d.Frames(0).Punkte(0) = LaserPoint{500, 600, 4095, 0};
    FigurDatei::Schreiben(UserDataPfad + "FixFiguren/D.qdb", d);

    // The order matters: counting the files sets the lower bound, the figure array is then created
    // with it, and only after that, with the window loaded, can the files go into their slots.
    // Four files below slot -4 give -8.
    frmHaupt.TestbilderZaehlen();
    EXPECT_EQ(FigurenUntergrenze, -8);
    FigurenNeuAnlegen();
    frmTestbild.Load();
    frmHaupt.StartTestbilderLaden();

    // Test pictures show their slot number in front of the file name, fixed figures the name
    // alone.
    EXPECT_EQ(frmTestbild.lblTestbild(5).Caption(), "-5A.bin");
    EXPECT_EQ(frmTestbild.lblTestbild(6).Caption(), "-6B.bin");
    // The skipped file still uses up its slot and caption; D.qdb does not move up into it.
    EXPECT_EQ(frmTestbild.lblTestbild(7).Caption(), "C.qdb");
    EXPECT_EQ(frmTestbild.lblTestbild(8).Caption(), "D.qdb");
    EXPECT_EQ(Figures(-5).Frames(0).Punkte.UBound(), 0);
    EXPECT_EQ(Figures(-6).Frames(0).Punkte.UBound(), 1);
    EXPECT_EQ(Figures(-8).Frames(0).Punkte(0).X, 500);
    // One fixed figure that did not load must not leave the failure flag set for later code.
    EXPECT_FALSE(FigurLadenFehlgeschlagen);
    // Each slot directly below the one before; every caption's top at its picture's middle.
    for (int m = 5; m <= 8; ++m) {
        SCOPED_TRACE(m);
        const auto& bild = frmTestbild.picTestbild(m);
        const auto& davor = frmTestbild.picTestbild(m - 1);
        EXPECT_EQ(bild.Top(), davor.Top() + davor.Height());
        EXPECT_TRUE(bild.Visible());
        EXPECT_TRUE(frmTestbild.lblTestbild(m).Visible());
    }
    for (int m : {2, 4, 5, 6, 7, 8})
        EXPECT_EQ(frmTestbild.lblTestbild(m).Top(), frmTestbild.picTestbild(m).Top() + frmTestbild.picTestbild(m).Height() / 2)
            << m;
    // The lowest slot is 8, so the frame has to be eight pictures high.
    EXPECT_EQ(frmTestbild.frame_Rahmen.Height(), 8 * frmTestbild.picTestbild(7).Height());
    EXPECT_EQ(frmHaupt.Errorcheckpoint, "Testbilder und FixFiguren Laden geschafft");
    // No box is checked for the skipped file here; the log line is what names it.
    const auto zeilen = DebugLogLines();
    EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(),
                            [](const std::string& z) { return z.find("FixFigur nicht geladen: C.qdb") != std::string::npos; }));
}

// ---- phase 18: effect start values and the library's folder ----------------------------------

TEST_F(StartupPhases, TheLibraryStartsInItsStartFolderOrElseInTheUsersFolder) {
    SpurAnzahl = 912;
    // Seeds the entry in front of track 0, to show further down that the loop over the tracks does
    // not touch it.
    TrackEffects(-1, 2) = 7;
    const std::string start = UserDataPfad + "Beispielshow";
    fs::create_directories(start);
    struct Fall {
        std::string startPfad, erwartet;
    };
    // The second folder is never created, so the library has to fall back to the user's folder.
    for (const Fall& f : {Fall{start, start}, Fall{Root() + "/weg", UserDataPfad}}) {
        SCOPED_TRACE(f.startPfad);
        rt::ResetRuntime();
        frmHaupt.StartAbgebrochen = false;
        // Set anew in each case, so the 0 expected afterwards shows that starting the library
        // clears the key assignments.
        KeyFigur(65) = 3;
        StartPfad(1) = f.startPfad;
        frmHaupt.StartBibliothek();
        std::string pfad = frmHaupt.lstDir.Path();
        std::string soll = f.erwartet;
        // One path may end in a separator and the other not; it is cut from both so that the same
        // folder compares equal.
        for (std::string* p : {&pfad, &soll})
            if (p->back() == '/') p->pop_back();
        EXPECT_EQ(pfad, soll);
        EXPECT_EQ(KeyFigur(65), 0);
        EXPECT_EQ(frmMidi.WindowState(), rt::vbMinimized);
        EXPECT_EQ(frmHaupt.Errorcheckpoint, "cmdNeu_Click und BildMalen geschafft");
    }
    // Tracks 0 and 47 are the two ends of the 48 tracks.
    for (long t : {0L, 47L}) {
        EXPECT_EQ(TrackEffects(t, 2), 1.0);
        // Full colour, as the intensity sliders stand: a figure that restarts no channel
        // (no AutoStart) must not play at (0.1 + 1) / 2 = 55 %.
        for (int k : {4, 5, 6}) EXPECT_EQ(TrackEffects(t, k), 1.0) << k;
        EXPECT_EQ(EffektFaktoren(t, 13), 1.0);
        EXPECT_EQ(EffektFaktoren(t, 9), 0.005);
    }
    EXPECT_EQ(TrackEffects(-1, 2), 7);  // track -1 keeps its values
    for (int n = 20; n <= 23; ++n) EXPECT_EQ(frmHaupt.Pic_Lieblingsfarbe(n).Tag(), "0");
}


// The sample show a first start offers: every key-list line names a figure file that loads.
TEST_F(StartupPhases, TheSampleShowsFiguresLoadAndItsKeyListNamesThem) {
    // Reads the sample show from the built program's folder, not from the test's own data. File
    // names are attached directly, so the folder name has to end in a separator.
    const std::string ordner = editortest::BuiltProgramFolder() + "/" + Modul_Global::kBeispielShowOrdner;
    const auto zeilen = editortest::ReadLines(ordner + "Key.ord");
    // A line's position is its key index, from 0 to kKeyFigurObergrenze, so a missing line would
    // shift the assignments after it. The character 'A' is index 65.
    ASSERT_EQ(zeilen.size(), static_cast<std::size_t>(kKeyFigurObergrenze + 1));
    std::vector<std::string> genannt;
    for (const std::string& z : zeilen)
        if (z != "####") genannt.push_back(z);
    EXPECT_EQ(genannt.size(), 4u);
    EXPECT_EQ(zeilen['A'], "Kreis.qdb");
    for (const std::string& name : genannt) {
        SCOPED_TRACE(name);
        // The figures all go into slot 0, one replacing the other, so the flag must be checked
        // after each load: a failed one could leave the figure before it in place.
        frmHaupt.Qdb_Laden("0", ordner + name);
        EXPECT_FALSE(FigurLadenFehlgeschlagen);
        // An upper bound above 3 means at least five points, which an empty figure with its single
        // point cannot reach.
        EXPECT_GT(Figures(0).Frames(0).Punkte.UBound(), 3);
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

} // namespace
