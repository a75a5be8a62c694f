// DMX macro files: the record form against bytes built from its layout, the old text form,
// damaged and foreign files, and the off macro.
#include "LibraryTestSupport.h"

#include "editor/dmx/DmxMacroFile.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace librarytest;

// Checks how DMX macros are read from and written to files, and that a refused file leaves the
// stored macro as it was. HandFile and TextFile build the two file forms independently of the
// program's own writer. The base fixture sets up entries 0 to 3 (working, laser on, laser off and
// off macro), so an appended file lands at index 4; DmxMacroSave adds a scanned folder with two
// macros. Loading goes through frmHaupt.DMXLaden and saving through frmDMX's commands, with dialog
// answers queued before the call that asks for them.
void Put16(std::string& b, int v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// Writes the low byte first. Negative values come out in two's complement, so -5 becomes FB FF FF
// FF.
void Put32(std::string& b, int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A record-form file by hand: n steps, step i channel c value (i * 7 + c) % 256, Gesetzt
// alternating -1 / 0, Flag c odd 255 else 0; setting e = e * 1000 - 7.
std::string HandFile(int n) {
    std::string b;
    // The header takes 15 bytes: version at offset 0, last step index at 1, number of dimensions
    // at 5, step count at 7 and lower bound at 11. The damaged-file tests overwrite fields at
    // these offsets.
    b.push_back(3);
    Put32(b, n - 1);
    Put16(b, 1);
    Put32(b, n);
    Put32(b, 0);
    // A step is stored array by array, not channel by channel: 1024 bytes of values, 1024 of
    // Gesetzt and 512 of flags, 2560 in all.
    for (int i = 0; i < n; ++i) {
        for (int c = 1; c <= 512; ++c) Put16(b, (i * 7 + c) % 256);
        for (int c = 1; c <= 512; ++c) Put16(b, c % 2 ? -1 : 0);
        for (int c = 1; c <= 512; ++c) b.push_back(static_cast<char>(c % 2 ? 255 : 0));
    }
    // Each of the 401 settings has its own value, so a read shifted by one entry shows up; the
    // first one is negative and tests the sign.
    for (int e = 0; e <= 400; ++e) Put32(b, e * 1000 - 7);
    return b;
}

class DmxMacroFile : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        DmxMakrosAnlegen();
        // The list must have as many entries as there are macros, because a list index is also the
        // macro's index.
        frmDMX.lstDMXMakro.Clear();
        for (const char* t : {"0", "1", "2", "3"}) frmDMX.lstDMXMakro.AddItem(t);
        AktuellesMakro = 0;
    }
    void TearDown() override {
        frmDMX.lstDMXMakro.Clear();
        // Puts fresh macros back, so the global array does not carry one test's data into the
        // next.
        DmxMakrosAnlegen();
        LibraryTest::TearDown();
    }
    // Appends a list entry and loads the file into it, as the folder scan does.
    void Anhaengen(const std::string& name, const std::string& inhalt) {
        // The entry is added before loading. With 0 as the last argument the macro goes to the
        // appended entry, which the tests then find at index 4.
        editortest::WriteFile(Path(name), inhalt);
        frmDMX.lstDMXMakro.AddItem(name);
        frmHaupt.DMXLaden(ShowFolder, name, 0);
    }
};

TEST_F(DmxMacroFile, RecordFormMatchesTheLayoutBothWays) {
    // One empty step: 4179 bytes with the array header 01 00, 01 00 00 00, 00 00 00 00.
    const std::string eins = DmxMakroBytes(LeeresDmxMakro());
    // 15 bytes of header, 2560 for the one step and 1604 for the settings.
    ASSERT_EQ(eins.size(), 4179u);
    // The explicit lengths are needed because the literals contain zero bytes, at which a plain
    // conversion would stop.
    EXPECT_EQ(eins.substr(5, 10), std::string("\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00", 10));
    EXPECT_EQ(eins.substr(0, 5), std::string("\x03\x00\x00\x00\x00", 5));

    // The hand-built file is read into an appended entry, and written back byte for byte.
    const std::string hand = HandFile(3);
    ASSERT_EQ(hand.size(), 1619u + 2560u * 3u);
    Anhaengen("Hand.dmx", hand);
    ASSERT_EQ(DmxMakros.UBound(), 4);
    EXPECT_EQ(AktuellesMakro, 4);
    const DmxMacro& m = DmxMakros(4);
    ASSERT_EQ(m.Schritte.UBound(), 2);
    // 14 + 512 is 526, which leaves 14 after the modulo.
    EXPECT_EQ(m.Schritte(2).Wert(512), (2 * 7 + 512) % 256);
    EXPECT_EQ(m.Schritte(1).Gesetzt(1), -1);
    EXPECT_EQ(m.Schritte(1).Gesetzt(2), 0);
    EXPECT_EQ(m.Schritte(0).Flag(3), 255);
    EXPECT_EQ(m.Schritte(0).Flag(4), 0);
    for (int e = 0; e <= 400; ++e) ASSERT_EQ(m.Einstellungen(e), e * 1000 - 7) << e;
    // Writing must reproduce the input exactly, so no field may be lost or normalised on the way
    // through.
    EXPECT_EQ(DmxMakroBytes(m), hand);
}

TEST_F(DmxMacroFile, DamagedRecordFilesAreRefusedAndKeepTheMacro) {
    const std::string gut = HandFile(2);
    // Overwrites a field in place, so the file keeps its length and just that field is wrong.
    auto mitKopf = [&](std::size_t at, std::string feld) {
        std::string b = gut;
        b.replace(at, feld.size(), feld);
        return b;
    };
    std::string n0, n40000, zwei, unten1, negativ;
    Put32(n0, 0);
    Put32(n40000, 40000);
    Put16(zwei, 2);
    Put32(unten1, 1);
    Put32(negativ, -5);
    // Each case breaks one thing: the length, the step count, the number of dimensions or the
    // lower bound. The last one is well formed but claims more data than the file holds.
    const std::vector<std::string> faelle = {
        std::string("\x03\x01", 2),       // cut inside the header
        gut.substr(0, gut.size() - 1),    // one byte short of the settings
        mitKopf(7, n0), mitKopf(7, n40000), mitKopf(7, negativ),
        mitKopf(5, zwei), mitKopf(11, unten1),
        mitKopf(7, std::string("\x03\x00\x00\x00", 4)),  // three steps claimed, two present
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(i);
        // A fresh macro with a marker value for each case; the marker survives only if the refused
        // file wrote nothing into it.
        DmxMakros(1) = LeeresDmxMakro();
        DmxMakros(1).Einstellungen(1) = 4242;
        editortest::WriteFile(Path("LaserAn.dmx"), faelle[i]);
        // The answer is tied to a box naming the file, so AllAnswered below also proves that the
        // box appeared.
        rt::Dialogs::respond(rt::vbOK, "LaserAn.dmx");
        frmHaupt.DMXLaden(ShowFolder, "LaserAn.dmx", 1);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(DmxMakros(1).Einstellungen(1), 4242);
        EXPECT_EQ(DmxMakros(1).Schritte.UBound(), 0);
    }
    // Another version byte stores nothing, silently; an appended entry gets an empty macro.
    DmxMakros(2).Einstellungen(1) = 77;
    editortest::WriteFile(Path("V4.dmx"), mitKopf(0, "\x04"));
    frmHaupt.DMXLaden(ShowFolder, "V4.dmx", 2);
    EXPECT_EQ(DmxMakros(2).Einstellungen(1), 77);
    // A single byte that is no known version. The entry was already appended, so it still needs a
    // macro behind it.
    Anhaengen("Fremd.dmx", "x");
    ASSERT_EQ(DmxMakros.UBound(), 4);
    EXPECT_EQ(DmxMakros(4).Schritte.UBound(), 0);
    // In an empty macro a channel holds -1 rather than 0, and setting 3, the sub-steps, is 1.
    EXPECT_EQ(DmxMakros(4).Schritte(0).Wert(1), -1);
    EXPECT_EQ(DmxMakros(4).Einstellungen(3), 1);
}

// An old text file: header, L, interval, 512 (L + 1) values, sub-steps, tick, 8 more lines.
std::string TextFile(const std::string& kopf, int letzter, const std::string& zwischen, const std::string& sub,
                     const std::string& tick, int wert = 9) {
    // letzter is the last step's index, so 0 still writes one step. The parameter wert lands in
    // channel 2 of each step; the other channels get i + c % 3.
    std::string t = kopf + "\r\n" + std::to_string(letzter) + "\r\n" + zwischen + "\r\n";
    for (int i = 0; i <= letzter; ++i)
        for (int c = 1; c <= 512; ++c) t += std::to_string(c == 2 ? wert : i + c % 3) + "\r\n";
    t += sub + "\r\n" + tick + "\r\n";
    for (int i = 0; i < 8; ++i) t += "0\r\n";
    return t;
}

TEST_F(DmxMacroFile, OldTextFormReadsTicksSubStepsAndRepeatsTheLastLine) {
    DmxMakros(1).Einstellungen(7) = 555;  // a setting the text form does not hold stays
    editortest::WriteFile(Path("T1.dmx"), TextFile("Ulbor DMX 1", 1, "250", "0", "2"));
    frmHaupt.DMXLaden(ShowFolder, "T1.dmx", 1);
    const DmxMacro& a = DmxMakros(1);
    ASSERT_EQ(a.Schritte.UBound(), 1);
    EXPECT_EQ(a.Einstellungen(1), 250);
    EXPECT_EQ(a.Einstellungen(3), 1);     // sub-steps 0 count as 1
    EXPECT_EQ(a.Einstellungen(4), 2000);  // version 1: seconds
    EXPECT_EQ(a.Einstellungen(7), 555);
    EXPECT_EQ(a.Schritte(1).Wert(4), 1 + 4 % 3);
    // The text form holds values alone, so the loader itself marks the channels as set and gives
    // them flag 255.
    EXPECT_EQ(a.Schritte(1).Gesetzt(4), -1);
    EXPECT_EQ(a.Schritte(1).Flag(4), 255);
    EXPECT_EQ(AktuellesMakro, 1);

    // The header begins with another word here and is read all the same; its last digit selects
    // the version. The value 300 checks that channel values are not cut to a byte.
    editortest::WriteFile(Path("T2.dmx"), TextFile("Vantr2", 0, "2.5", "4", "2", 300));
    frmHaupt.DMXLaden(ShowFolder, "T2.dmx", 2);
    EXPECT_EQ(DmxMakros(2).Einstellungen(4), 2);  // version 2: milliseconds
    EXPECT_EQ(DmxMakros(2).Einstellungen(3), 4);
    EXPECT_EQ(DmxMakros(2).Einstellungen(1), 2);  // 2.5 rounds to the even 2
    EXPECT_EQ(DmxMakros(2).Schritte(0).Wert(2), 300);

    // Cut after channel 3 of step 0: every further line repeats "7".
    std::string cut = "Ulbor2\r\n0\r\n100\r\n5\r\n6\r\n7";
    Anhaengen("Cut.dmx", cut);
    const DmxMacro& c = DmxMakros(4);
    EXPECT_EQ(c.Schritte(0).Wert(3), 7);
    EXPECT_EQ(c.Schritte(0).Wert(512), 7);
    // Sub-steps and tick fall past the end too and take the repeated 7. In version 2 the tick is
    // not multiplied, so it stays 7.
    EXPECT_EQ(c.Einstellungen(3), 7);
    EXPECT_EQ(c.Einstellungen(4), 7);
}

TEST_F(DmxMacroFile, OldTextFormRefusesBadVersionsCountsAndNumbers) {
    struct Fall {
        std::string text;
        bool meldung;
    };
    // The header word has six characters and its line end two, so offset 8 is the digit of L,
    // which the replacement turns into -1.
    const std::vector<Fall> faelle = {
        {TextFile("Ulbor3", 0, "1", "1", "1"), false},        // text version 3: nothing, silently
        {TextFile("Ulbor1", 0, "1", "1", "1").replace(8, 1, "-1"), true},   // L below 0
        {"Ulbor1\r\n40000\r\n1\r\n", true},                  // L beyond the step range
        {TextFile("Vantr1", 0, "1", "1", "1", 70000), true},  // a value beyond 16 bits
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(i);
        DmxMakros(1) = LeeresDmxMakro();
        DmxMakros(1).Einstellungen(1) = 4242;
        editortest::WriteFile(Path("Alt.dmx"), faelle[i].text);
        // An answer is queued just where a box is due, because an unused one would make
        // AllAnswered fail.
        if (faelle[i].meldung) rt::Dialogs::respond(rt::vbOK, "Alt.dmx");
        frmHaupt.DMXLaden(ShowFolder, "Alt.dmx", 1);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(DmxMakros(1).Einstellungen(1), 4242);
        // Channel 1 still holds the -1 of an empty macro, so no step data was taken over before
        // the refusal.
        EXPECT_EQ(DmxMakros(1).Schritte(0).Wert(1), -1);
    }
}

// A refused file is named with what is wrong with it, in the session's language.
TEST_F(DmxMacroFile, ARefusedFileIsNamedWithItsReasonInTheSessionsLanguage) {
    // The expected wording is looked up in MessageTable for both languages, so the real texts must
    // be loaded.
    LoadShippedTexts();
    std::string kopf = HandFile(1);
    // Offset 5 is the low byte of the number of dimensions.
    kopf[5] = 2;  // two dimensions
    struct Fall {
        std::string inhalt;
        int grund;
    };
    const Fall faelle[] = {
        {std::string("\x03\x01", 2), 1308},
        {kopf, 1309},
        {TextFile("Vantr1", 0, "1", "1", "1", 70000), 1310},
        {TextFile("Ulbor1", 0, "1", "1", "1").replace(8, 1, "-1"), 1311},
    };
    // Sprache is global, so the value found here is put back after the loop.
    const uint8_t sprache = Sprache;
    for (uint8_t sp : {uint8_t{0}, uint8_t{1}})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::to_string(sp) + " " + std::to_string(f.grund));
            Sprache = sp;
            // Clears the dialogs of the previous case, so that exactly one box can be expected
            // below.
            rt::Dialogs::ResetResponder();
            editortest::WriteFile(Path("Kaputt.dmx"), f.inhalt);
            // The reason follows the file name in brackets. The closing bracket is left out, so
            // text may follow the reason.
            rt::Dialogs::respond(rt::vbOK, "Kaputt.dmx (" + MessageTable(sp, f.grund));
            frmHaupt.DMXLaden(ShowFolder, "Kaputt.dmx", 1);
            EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
            ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
            // A result of 0 from rfind with position 0 means that the message starts with this
            // text.
            EXPECT_EQ(rt::Dialogs::Shown().back().text.rfind(MessageTable(sp, 1307) + " ", 0), 0u);
        }
    Sprache = sprache;
}

TEST_F(DmxMacroFile, OffMacroSetsEveryChannelToZeroAndKeepsItsSettings) {
    // Starts with five steps, so the check below shows that the off macro is cut down to one.
    DmxMakros(3).Schritte.ReDim(0, 4);
    DmxMakros(3).Einstellungen(1) = 99;
    frmDMX.DMXMakroAus_Erstellen();
    EXPECT_EQ(AktuellesMakro, 3);
    ASSERT_EQ(DmxMakros(3).Schritte.UBound(), 0);
    for (long c : {1L, 256L, 512L}) {
        // Here 0 is a real value, unlike the -1 that an empty macro holds.
        EXPECT_EQ(DmxMakros(3).Schritte(0).Wert(c), 0);
        EXPECT_EQ(DmxMakros(3).Schritte(0).Gesetzt(c), 0);
        EXPECT_EQ(DmxMakros(3).Schritte(0).Flag(c), 0);
    }
    EXPECT_EQ(DmxMakros(3).Einstellungen(1), 99);
}

// Saving through the window's commands on a scanned show folder with A.dmx and B.dmx.
class DmxMacroSave : public DmxMacroFile {
protected:
    void SetUp() override {
        DmxMacroFile::SetUp();
        StartCoreServices();
        for (const char* n : {"A.dmx", "B.dmx"}) {
            DmxMacro m = LeeresDmxMakro();
            // Setting 9 holds the file's first letter, so a macro read again from disk can be told
            // from one changed in memory.
            m.Einstellungen(9) = n[0];
            editortest::WriteFile(Path(n), DmxMakroBytes(m));
        }
        // Setting the path starts the folder scan, which appends A.dmx as entry 4 and B.dmx as
        // entry 5 to the four fixed ones.
        frmHaupt.lstDir.SetPath(ShowFolder);
        ASSERT_EQ(frmDMX.lstDMXMakro.ListCount(), 6);
        // Drops whatever the set-up has shown, so the tests can count dialogs from zero.
        rt::Dialogs::ResetResponder();
    }
    // Selecting the list entry also makes it the current macro, as the first save test confirms.
    void Waehle(int i) { frmDMX.lstDMXMakro.SetListIndex(i); }
    // Reads the setting back from the file, not from memory. It gives -1 for a file that does not
    // parse, a value that none of the tests expects.
    static int32_t GespeicherteEinstellung(const std::string& pfad, int e) {
        DmxMacro m;
        std::string grund;
        if (DmxMakroAusBytes(editortest::ReadFile(pfad), m, grund) != DmxLeseErgebnis::Gelesen) return -1;
        return m.Einstellungen(e);
    }
};

TEST_F(DmxMacroSave, SaveWritesAFolderMacroSilentlyAndSaveAsReloads) {
    Waehle(5);
    EXPECT_EQ(AktuellesMakro, 5);
    DmxMakros(5).Einstellungen(9) = 123;
    DmxMakros(4).Einstellungen(9) = 77;  // unsaved, and kept: "Speichern" does not reload
    frmDMX.cmdSave_Click();
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(GespeicherteEinstellung(Path("B.dmx"), 9), 123);
    EXPECT_EQ(DmxMakros(4).Einstellungen(9), 77);
    EXPECT_EQ(frmDMX.lstDMXMakro.ListIndex(), 5);

    // "Speichern als" asks, writes and reloads the folder: C.dmx is listed, A is read again.
    rt::Dialogs::respond(rt::Answer::File(Path("C.dmx")), MessageTable(Sprache, 198));
    frmDMX.cmdSaveAs_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(GespeicherteEinstellung(Path("C.dmx"), 9), 123);
    ASSERT_EQ(frmDMX.lstDMXMakro.ListCount(), 7);
    EXPECT_EQ(frmDMX.lstDMXMakro.List(6), "C.dmx");
    // The 77 that was never saved is gone, replaced by the letter from A.dmx: the reload discards
    // unsaved changes in the folder's other macros.
    EXPECT_EQ(DmxMakros(4).Einstellungen(9), 'A');
    // The selection stays on B.dmx, although the macro was just written under the new name.
    EXPECT_EQ(AktuellesMakro, 5);
}

TEST_F(DmxMacroSave, OffMacroIsNeverSavedAndTheWorkingMacroAsksAndReloads) {
    Waehle(3);
    frmDMX.cmdSave_Click();
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    // Two files are the A.dmx and B.dmx from the set-up, so nothing was added.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ShowFolder), {}), 2);

    Waehle(0);
    DmxMakros(0).Einstellungen(9) = 5;
    // The working macro belongs to no file, so plain saving has to ask for a name.
    rt::Dialogs::respond(rt::Answer::File(Path("W.dmx")));
    frmDMX.cmdSave_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(GespeicherteEinstellung(Path("W.dmx"), 9), 5);
    ASSERT_EQ(frmDMX.lstDMXMakro.ListCount(), 7);  // reloaded: W.dmx listed
    EXPECT_EQ(DmxMakros(0).Einstellungen(9), 5);    // the working macro survives the scan
}

TEST_F(DmxMacroSave, AnUmlautNameAsksAgainAndNothingIsWrittenUntilAccepted) {
    Waehle(0);
    // The byte E4 is an a-umlaut in the Windows code page. The three answers follow the expected
    // order: the name is given, the message rejects it, and the dialog that opens again is
    // cancelled.
    rt::Dialogs::respond(rt::Answer::File(Path("M\xE4rz.dmx")));
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 813));
    rt::Dialogs::respond(rt::Answer::Cancel());
    frmDMX.cmdSaveAs_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ShowFolder), {}), 2);
}

// The laser-on and laser-off macros propose their own file; Cancel there saves nothing (the
// proposed name stays in the dialog), in Save and in Save As.
TEST_F(DmxMacroSave, CancelOnTheLaserOnOrOffMacroSavesNothing) {
    // The folder must exist, because is_empty at the end raises an error on a missing path.
    std::filesystem::create_directories(UserDataPfad + "FixFiguren");
    for (int makro : {1, 2}) {
        SCOPED_TRACE(makro);
        Waehle(makro);
        DmxMakros(makro).Einstellungen(9) = 9;
        rt::Dialogs::respond(rt::Answer::Cancel());
        frmDMX.cmdSave_Click();
        rt::Dialogs::respond(rt::Answer::Cancel());
        frmDMX.cmdSaveAs_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        // The count runs on over both macros: two dialogs after the first, four after the second.
        EXPECT_EQ(rt::Dialogs::Shown().size(), 2u * makro) << "nothing but the two dialogs";
    }
    EXPECT_TRUE(std::filesystem::is_empty(UserDataPfad + "FixFiguren"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ShowFolder), {}), 2);
}

TEST_F(DmxMacroSave, AFixFigurenMacroIsSavedIntoTheShowFolder) {
    const std::string fix = UserDataPfad + "FixFiguren/";
    std::filesystem::create_directories(fix);
    editortest::WriteFile(fix + "Z.dmx", DmxMakroBytes(LeeresDmxMakro()));
    // The show folder has not changed, so the remembered path is cleared to have the folder read
    // again.
    frmHaupt.AlterLstDirPfad.clear();
    bool beibehalten = true;
    frmHaupt.lstDir_Gewechselt(beibehalten);
    // The macro from FixFiguren takes index 4, ahead of those from the show folder, where A.dmx
    // stood before.
    ASSERT_EQ(frmDMX.lstDMXMakro.List(4), "Z.dmx");
    Waehle(4);
    frmDMX.cmdSave_Click();
    EXPECT_TRUE(std::filesystem::exists(Path("Z.dmx")));
}

TEST_F(DmxMacroSave, SaveAllAsksOnceForLaserOffAndLeavesLaserOnUnsaved) {
    std::filesystem::create_directories(UserDataPfad + "FixFiguren");
    Waehle(5);
    // Both folder macros are changed in memory although just one is selected, so the checks below
    // show that all folder macros are written.
    DmxMakros(4).Einstellungen(9) = 41;
    DmxMakros(5).Einstellungen(9) = 42;
    const std::string aus = UserDataPfad + "FixFiguren/LaserAus.dmx";
    rt::Dialogs::respond(rt::Answer::File(aus));
    // Ticking this option starts the saving, so the answer for the laser-off file has to be queued
    // before it.
    frmDMX.cmdOpt(4).SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_EQ(GespeicherteEinstellung(Path("A.dmx"), 9), 41);
    EXPECT_EQ(GespeicherteEinstellung(Path("B.dmx"), 9), 42);
    EXPECT_TRUE(std::filesystem::exists(aus));
    EXPECT_FALSE(std::filesystem::exists(UserDataPfad + "FixFiguren/LaserAn.dmx"));
    // Saving everything must leave the user's selection where it was.
    EXPECT_EQ(frmDMX.lstDMXMakro.ListIndex(), 5);
    EXPECT_FALSE(frmDMX.DMXAutosave);
}

} // namespace
