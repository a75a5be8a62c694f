// The figure file: version-15 writing, the reader's version grammar, old layouts and their
// upgrades, slots, and damaged files.
#include "LibraryTestSupport.h"

#include "editor/library/FigureFile.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/VbError.h"

#include <filesystem>
#include <set>

namespace {

using namespace librarytest;
using FigureFile = LibraryTest;

// Both flags are globals that loads report through. The table-driven tests clear them before each
// row, so a value seen afterwards comes from that row's load and not from the row before it.
void ClearFlags() {
    FigurLadenFehlgeschlagen = false;
    FigurenNeuSpeichern = false;
}

// All figures in memory, to show that a failed load touched none of them.
std::string AllFigures() {
    // The bounds go in front of the figure bytes, so a load that only grew or shrank the table
    // changes the string even when the old figures are intact.
    std::string s = std::to_string(Figures.LBound()) + ".." + std::to_string(Figures.UBound()) + ":";
    for (const Figure& f : Figures) s += Bytes(f);
    return s;
}

// Compares the writer with QdbDatei, the test support's own builder of the format, byte for byte.
// Version15 is checked in memory first, then Schreiben through a real file, so a difference
// between the two narrows down to the file handling.
TEST_F(FigureFile, Version15LayoutAndSize) {
    // One frame, one point: exactly the layout and the 3258 bytes of the format.
    TestFigur one{{{LaserPoint{-2, 300, 4095, 9}}}, {}};
    // Gives negative, fractional and whole values, p0 = -3, p1 = -2.5, p6 = 0, so a shifted or
    // truncated parameter shows up.
    for (int i = 0; i <= 400; ++i) one.params[i] = i * 0.5 - 3;
    const std::string expected = QdbDatei({15, 15, 15}, 15, one);
    ASSERT_EQ(expected.size(), 3258u);
    EXPECT_EQ(FigurDatei::Version15(FigurAus(one)), expected);
    FigurDatei::Schreiben(Path("one.qdb"), FigurAus(one));
    EXPECT_EQ(editortest::ReadFile(Path("one.qdb")), expected);

    // The size formula 3235 + 14 × frames + 9 × points for other shapes, every point its own.
    for (const std::vector<int>& shape : {std::vector<int>{1, 5, 2}, std::vector<int>{100, 1}, std::vector<int>{7}}) {
        // The shape 1, 5, 2 has 3 frames and 8 points: 3235 + 14 × 3 + 9 × 8 = 3349 bytes. The
        // shape 100, 1 gives 3235 + 28 + 909 = 4172.
        TestFigur t;
        std::size_t points = 0;
        for (int n : shape) {
            std::vector<LaserPoint> frame;
            // points runs on across frames while k restarts in each one, so points swapped between
            // frames are noticed. From the seventeenth point on, points × 4099 exceeds 16 bits (16
            // × 4099 = 65584), which a colour cut to two bytes would not survive.
            for (int k = 0; k < n; ++k, ++points)
                frame.push_back(LaserPoint{static_cast<int16_t>(points * 7 - 300), static_cast<int16_t>(-k),
                                           static_cast<int32_t>(points * 4099), static_cast<uint8_t>(k % 256)});
            t.frames.push_back(frame);
        }
        const std::string bytes = FigurDatei::Version15(FigurAus(t));
        EXPECT_EQ(bytes.size(), 3235 + 14 * shape.size() + 9 * points);
        EXPECT_EQ(bytes, QdbDatei({15, 15, 15}, 15, t));
    }
}

// Loads a file, prepares it for saving and writes it again, then compares the two files byte by
// byte. Loading has to leave the figure as it was; the permitted differences come from
// ZumSpeichernVorbereiten and from the leading bytes the writer puts in.
TEST_F(FigureFile, ReadThenWriteReproducesTheFileExceptTheRewrittenFields) {
    TestFigur t = Muster(3, 4);
    for (int i = 0; i <= 400; ++i) t.params[i] = i * 1.25 + 0.5;  // p0..16 differ from p140..156
    // The middle 99 is a value the writer does not produce: the reader skips it, and the written
    // file has 15 there.
    const std::string original = QdbDatei({15, 99, 15}, 15, t);
    editortest::WriteFile(Path("a.qdb"), original);

    frmHaupt.Qdb_Laden("1", Path("a.qdb"));
    ASSERT_FALSE(FigurLadenFehlgeschlagen);
    EXPECT_FALSE(FigurenNeuSpeichern);
    EXPECT_EQ(Bytes(Figures(1)), Bytes(FigurAus(t)));  // read unchanged: no conversion, no upgrade

    FigurDatei::ZumSpeichernVorbereiten(Figures(1));
    FigurDatei::Schreiben(Path("b.qdb"), Figures(1));
    const std::string written = editortest::ReadFile(Path("b.qdb"));
    ASSERT_EQ(written.size(), original.size());

    // Only the second leading byte and parameters 0 … 16 and 355 may differ.
    const std::size_t params = original.size() - 401 * 8;
    std::set<std::size_t> allowed{1};
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 355})
        for (std::size_t b = 0; b < 8; ++b) allowed.insert(params + 8 * static_cast<std::size_t>(i) + b);
    // Equal bytes are passed over, so allowed lists where a difference may occur, not where it
    // must. The checks after the loop establish that those fields really hold the new values.
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (original[i] == written[i]) continue;
        EXPECT_TRUE(allowed.count(i)) << "byte " << i;
    }
    EXPECT_EQ(written[1], 15);
    auto param = [&](int i) {
        double v;
        // Copied rather than read through a double pointer, because the offset need not be a
        // multiple of 8; here it is 177.
        std::memcpy(&v, written.data() + params + 8 * static_cast<std::size_t>(i), 8);
        return v;
    };
    // Saving copies p140 … p156 down to p0 … p16. In this figure p0 was 0.5 and p140 was 175.5, so
    // the file must hold 175.5 at p0.
    for (int i = 0; i <= 16; ++i) EXPECT_EQ(param(i), t.params[140 + i]) << i;
    EXPECT_EQ(param(355), 0.0);
}

// Runs each sequence of leading bytes through a full load. A first byte of 1 to 12 is the version
// itself. After 13 comes another version byte; after 14 or 15 comes a byte that is ignored and
// then a version byte. In these rows a higher version byte continues the chain, while an equal or
// lower one ends it.
TEST_F(FigureFile, VersionGrammar) {
    enum Outcome { Loads, NoFigure, NewVersion, Damaged };
    struct Row {
        std::vector<uint8_t> lead;
        int layout;  // layout of the body after the leading bytes (0: no body)
        Outcome outcome;
        int version;  // when it loads
        bool neuSpeichern;
    };
    // Example: 14, 0, 15, 3, 15 reads 14, skips 0, reads 15, skips 3 and ends at 15, so Laenge is
    // 5. The save-again flag follows the first byte, not the final version: 13, 15, 0, 15 loads as
    // version 15 and sets it, while 14, 200, 13 loads as version 13 and does not.
    const Row rows[] = {
        {{}, 0, NoFigure, 0, false},
        {{0}, 15, NoFigure, 0, false},
        {{1}, 1, Loads, 1, true},
        {{5}, 5, Loads, 5, true},
        {{12}, 12, Loads, 12, true},
        {{13, 13}, 13, Loads, 13, true},
        {{13, 12}, 12, Loads, 12, true},
        {{13, 15, 0, 15}, 15, Loads, 15, true},
        {{14, 0, 14}, 14, Loads, 14, false},
        {{14, 200, 13}, 13, Loads, 13, false},
        {{14, 0, 15, 3, 15}, 15, Loads, 15, false},
        {{15, 15, 15}, 15, Loads, 15, false},
        {{15, 77, 15}, 15, Loads, 15, false},
        {{15, 0, 14}, 14, Loads, 14, false},
        {{16}, 15, NewVersion, 0, false},
        {{255}, 15, NewVersion, 0, false},
        {{15, 15, 16}, 15, NewVersion, 0, false},
        {{14, 0, 16}, 15, NewVersion, 0, false},
        // Refused files never ask for the library to be saved again (Save All would write
        // over them), whatever their first byte says.
        {{13, 16}, 15, NewVersion, 0, false},
        {{13, 0}, 15, Damaged, 0, false},
        {{12}, 0, Damaged, 0, false},
        {{5}, 0, Damaged, 0, false},
        {{15}, 0, Damaged, 0, false},
    };
    TestFigur t = Muster(2, 3);
    // The versions up to 3 take the Status of their points from p398; the value 1 makes it 3.
    t.params[398] = 1;
    for (const Row& row : rows) {
        std::string trace = "lead";
        for (uint8_t b : row.lead) trace += " " + std::to_string(b);
        SCOPED_TRACE(trace);
        // Puts the figure table back to its starting size, so that slot 1 is created by this row's
        // load and is not left over from an earlier row.
        ResetShowData();
        ClearFlags();
        const std::string file = row.layout ? QdbDatei(row.lead, row.layout, t) : std::string(row.lead.begin(), row.lead.end());
        editortest::WriteFile(Path("g.qdb"), file);
        if (row.outcome == Loads) {
            const FigurDatei::Kopf kopf = FigurDatei::VersionLesen(file);
            EXPECT_EQ(kopf.Version, row.version);
            EXPECT_EQ(kopf.Laenge, row.lead.size());
        }
        // The answer has to be queued before the load, since the dialog is answered while
        // Qdb_Laden is still running.
        if (row.outcome == NewVersion) rt::Dialogs::respond(rt::vbOK, "This is a new Figurefile Version");
        if (row.outcome == Damaged) rt::Dialogs::respond(rt::vbOK, "Damaged figure file");
        // Shown() keeps the dialogs of earlier rows too, so only the growth since this point
        // belongs to the present row.
        const std::size_t shown = rt::Dialogs::Shown().size();
        const std::string before = AllFigures();

        frmHaupt.Qdb_Laden("1", Path("g.qdb"));

        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        // An empty file or a leading 0 counts as no figure: the load fails without a message. A
        // version that is too new or a damaged body shows exactly one.
        EXPECT_EQ(rt::Dialogs::Shown().size() - shown, row.outcome == Loads || row.outcome == NoFigure ? 0u : 1u);
        EXPECT_EQ(FigurLadenFehlgeschlagen, row.outcome != Loads);
        EXPECT_EQ(FigurenNeuSpeichern, row.neuSpeichern);
        if (row.outcome != Loads) {
            EXPECT_EQ(AllFigures(), before);
            continue;
        }
        ASSERT_EQ(Figures.UBound(), 1);
        const Figure& f = Figures(1);
        ASSERT_EQ(f.Frames.UBound(), 1);
        for (long fr = 0; fr <= 1; ++fr)
            for (long i = 0; i <= 2; ++i) {
                const LaserPoint& want = t.frames[fr][i];
                const LaserPoint& got = f.Frames(fr).Punkte(i);
                EXPECT_EQ(got.X, want.X);
                EXPECT_EQ(got.Y, want.Y);
                EXPECT_EQ(got.Farbe, want.Farbe);
                EXPECT_EQ(got.Status, row.version <= 3 ? 3 : want.Status);  // p398 = 1
            }
    }
}

// Each row writes a file in an old layout, loads it and checks only the parameters listed in out.
// Several rows for old versions also depend on later upgrade steps: version 1 with rate 0 ends
// with p33 = 1, just as version 11 with two frames and no rate does.
TEST_F(FigureFile, OldVersionsAreUpgraded) {
    struct Row {
        const char* name;
        int version;
        int frames;
        std::map<int, double> in;
        std::map<int, double> out;
        int status = -1;    // expected Status of every point (-1: as in the file)
        int colour = -1;    // colour of every point in the file and expected Farbe (-1: pattern)
    };
    // Version 1 holds a rate in p400: 1000 / 25 = 40, times 50 gives 2000. For 16 the quotient
    // 62.5 rounds to the even 62, hence 3100. Versions 2 to 4 only multiply by 50, and from 5 on
    // the value stays. In the version 10 row p120 = 0 lets p0 overwrite p140 (3), while p121 = 1
    // lets p141 overwrite p1 (8); the results also land in p60 and p61.
    const Row rows[] = {
        {"v1 frame rate 25", 1, 2, {{400, 25}}, {{400, 2000}}},
        {"v1 frame rate 16 (62.5 rounds to 62)", 1, 2, {{400, 16}}, {{400, 3100}}},
        {"v1 frame rate 0", 1, 2, {{400, 0}}, {{400, 0}, {33, 1}}},
        {"v2 frame time 25", 2, 2, {{400, 25}}, {{400, 1250}}},
        {"v2 frame time 1000 fits only in 32 bits", 2, 2, {{400, 1000}}, {{400, 50000}}},
        {"v1 single frame", 1, 1, {{400, 25}, {13, 5}, {33, 5}, {153, 5}}, {{400, 0}, {13, 0}, {33, 0}, {153, 0}}},
        {"v2 colour byte 255", 2, 2, {}, {}, 2, 255},
        {"v3 p398 0 gives Status 2", 3, 2, {{398, 0}}, {}, 2, 4000},
        {"v3 p398 1 gives Status 3", 3, 2, {{398, 1}}, {}, 3},
        {"v4 frame time times 50", 4, 2, {{400, 20}}, {{400, 1000}}},
        {"v5 frame time kept", 5, 2, {{400, 20}}, {{400, 20}}},
        {"v6 old copies", 6, 2, {{165, 1}, {166, 7}, {184, 9}},
         {{180, 2}, {181, 1}, {182, 50}, {183, 14}, {184, 0}, {185, 1}, {186, 0}}},
        {"v6 plain", 6, 2, {{183, 4}, {185, 1}}, {{180, 1}, {181, 1}, {182, 100}, {183, 0}, {185, 0}}},
        {"v7 channels 14-16", 7, 2, {{14, 5}, {154, 3}, {134, 0}, {190, 2}},
         {{14, 0}, {154, 0}, {134, 1}, {190, 654000}, {74, 0}}},
        {"v8 limits", 8, 2, {{240, 7}, {281, 5}},
         {{240, 100}, {260, 0}, {280, 1}, {241, 360}, {261, 0}, {281, 0}, {242, 1}, {262, -1}, {282, 1},
          {253, 1}, {256, 360}, {276, 0}, {296, 0}, {20, 1}}},
        {"v9 clamps channel 0", 9, 2, {{240, 150}, {260, -5}, {242, 7}}, {{240, 100}, {260, 0}, {20, 1}, {242, 7}}},
        {"v10 reconciles values", 10, 2, {{120, 0}, {0, 3}, {140, 9}, {121, 1}, {1, 4}, {141, 8}},
         {{140, 3}, {0, 3}, {1, 8}, {141, 8}, {60, 3}, {61, 8}, {20, 0}}},
        {"v11 single frame", 11, 1, {{400, 30}, {13, 5}, {33, 5}, {153, 5}}, {{400, 0}, {13, 0}, {33, 0}, {153, 0}}},
        {"v11 two frames without rate", 11, 2, {{400, 0}, {13, 5}, {33, 5}}, {{33, 1}, {13, 5}}},
        {"v11 two frames with rate", 11, 2, {{400, 30}, {13, 5}, {33, 5}, {153, 5}},
         {{400, 30}, {13, 0}, {33, 0}, {153, 0}}},
        {"v12 unchanged", 12, 1, {{400, 30}, {33, 5}, {240, 700}}, {{400, 30}, {33, 5}, {240, 700}}},
        {"v13 unchanged", 13, 1, {{400, 30}, {33, 5}}, {{400, 30}, {33, 5}}},
        {"v14 unchanged", 14, 1, {{400, 30}, {33, 5}}, {{400, 30}, {33, 5}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetShowData();
        ClearFlags();
        TestFigur t = Muster(row.frames, 3);
        if (row.colour >= 0)
            for (auto& frame : t.frames)
                for (LaserPoint& p : frame) p.Farbe = row.colour;
        // The layouts of versions 1 and 2 keep the colour in a single byte. The pattern is cut to
        // that range first, so that the comparison after loading uses values the file can hold.
        if (row.version <= 2)
            for (auto& frame : t.frames)
                for (LaserPoint& p : frame) p.Farbe &= 0xFF;
        // Replaces the whole parameter set of the pattern, so a row's result depends only on the
        // indices it names.
        t.params = row.in;
        editortest::WriteFile(Path("old.qdb"), QdbDatei(Leading(row.version), row.version, t));

        frmHaupt.Qdb_Laden("1", Path("old.qdb"));

        ASSERT_FALSE(FigurLadenFehlgeschlagen);
        EXPECT_EQ(FigurenNeuSpeichern, row.version <= 13);
        const Figure& f = Figures(1);
        for (const auto& [i, v] : row.out) EXPECT_EQ(f.Params(i), v) << "p" << i;
        ASSERT_EQ(f.Frames.UBound(), row.frames - 1);
        for (long fr = 0; fr < row.frames; ++fr)
            for (long i = 0; i <= 2; ++i) {
                const LaserPoint& p = f.Frames(fr).Punkte(i);
                EXPECT_EQ(p.X, t.frames[fr][i].X);
                EXPECT_EQ(p.Farbe, t.frames[fr][i].Farbe);
                // A status given in the row wins. Otherwise versions up to 3 yield 2, because p398
                // is not 1 in those rows, and later versions keep the Status stored with the
                // point.
                EXPECT_EQ(p.Status, row.status >= 0 ? row.status : row.version <= 3 ? 2 : t.frames[fr][i].Status);
            }
    }
}

// 50,000,000 × 50 is 2,500,000,000, above the 32-bit limit of 2,147,483,647, so the upgrade raises
// error 6. OK carries on with the unmultiplied value and the load succeeds; Cancel gives the load
// up and no slot is added.
TEST_F(FigureFile, OverflowOfTheOldFrameTimeAsksAndOkKeepsTheValue) {
    TestFigur t = Muster(2, 2);
    t.params[400] = 50'000'000;  // times 50 leaves 32 bits
    editortest::WriteFile(Path("big.qdb"), QdbDatei({4}, 4, t));

    rt::Dialogs::respond(rt::vbOK, "wurde ausgeloest in Sub Qdb_Laden (neues Datenfomrat) frmHaupt von");
    frmHaupt.Qdb_Laden("1", Path("big.qdb"));
    EXPECT_FALSE(FigurLadenFehlgeschlagen);
    EXPECT_EQ(Figures(1).Params(400), 50'000'000);
    EXPECT_NE(rt::Dialogs::Shown().back().text.find("Fehler #  6"), std::string::npos);

    ResetShowData();
    rt::Dialogs::respond(rt::vbCancel, "Qdb_Laden");
    frmHaupt.Qdb_Laden("1", Path("big.qdb"));
    EXPECT_TRUE(FigurLadenFehlgeschlagen);
    EXPECT_EQ(Figures.UBound(), 0);
}

// The slot arrives as text. These steps build on each other: the first load leaves the table at -1
// … 2, the second extends it to 3, and the last must leave all of that alone.
TEST_F(FigureFile, TargetSlots) {
    const TestFigur t = Muster(1, 2);
    editortest::WriteFile(Path("x.qdb"), QdbDatei({15, 15, 15}, 15, t));
    editortest::WriteFile(Path("y.qdb"), QdbDatei({15, 15, 15}, 15, Muster(2, 1)));

    // Two beyond the end: one empty slot in between.
    frmHaupt.Qdb_Laden("2", Path("x.qdb"));
    ASSERT_EQ(Figures.UBound(), 2);
    EXPECT_EQ(Figures.LBound(), -1);
    EXPECT_EQ(Bytes(Figures(1)), Bytes(LeereFigur()));
    EXPECT_EQ(Bytes(Figures(2)), Bytes(FigurAus(t)));

    // No number: the last entry of the figure list; no path: the scan's current file. (Opening
    // the folder scans it; the list is then laid out by hand.)
    frmHaupt.lstDir.SetPath(ShowFolder);
    frmHaupt.lstFiguren.Clear();
    frmHaupt.lstFiguren.AddItem("***Figur 0***");
    frmHaupt.lstFiguren.AddItem("x.qdb");
    frmHaupt.lstFiguren.AddItem("y.qdb");
    // The list now has indices 0 … 3, so its last entry selects slot 3. No z.qdb exists on disk:
    // the load can succeed only if the file name comes from DateiListe(u), here y.qdb, and not
    // from the list entry.
    frmHaupt.lstFiguren.AddItem("z.qdb");
    DateiListe.ReDim(1, 2);
    DateiListe(1) = "x.qdb";
    DateiListe(2) = "y.qdb";
    frmHaupt.u = 2;
    frmHaupt.Qdb_Laden("", "");
    EXPECT_FALSE(FigurLadenFehlgeschlagen);
    ASSERT_EQ(Figures.UBound(), 3);
    EXPECT_EQ(Bytes(Figures(3)), Bytes(FigurAus(Muster(2, 1))));

    // A slot below the table: error 9, nothing changes.
    const std::string before = AllFigures();
    // The table starts at -1, so -7 lies below it and cannot be reached by growing the upper end
    // as slot 2 was.
    rt::Dialogs::respond(rt::vbOK, "Fehler #  9");
    frmHaupt.Qdb_Laden("-7", Path("x.qdb"));
    EXPECT_TRUE(FigurLadenFehlgeschlagen);
    EXPECT_EQ(AllFigures(), before);
}

TEST_F(FigureFile, MissingAndInaccessibleFiles) {
    // Missing: no message.
    frmHaupt.Qdb_Laden("1", Path("missing.qdb"));
    EXPECT_TRUE(FigurLadenFehlgeschlagen);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());

    // A folder in place of the file cannot be read: the access message names the file.
    ClearFlags();
    // A directory with the file's name passes as existing but cannot be opened for reading, which
    // separates this case from the silent one above.
    std::filesystem::create_directories(Path("folder.qdb"));
    // The byte FC is ü in the Windows code page. The escape ends there because the following t is
    // not a hexadecimal digit.
    rt::Dialogs::respond(rt::vbOK, " 75. frmHaupt, Sub QDB_Laden:  Ist die Datei evtl. Schreibgesch\xFCtzt?");
    frmHaupt.Qdb_Laden("1", Path("folder.qdb"));
    EXPECT_TRUE(FigurLadenFehlgeschlagen);
    EXPECT_NE(rt::Dialogs::Shown().back().text.find("Fehler bei Zugriff auf Datei: " + Path("folder.qdb")),
              std::string::npos);
    EXPECT_EQ(Figures.UBound(), 0);
}

// Feeds the reader every truncation at a multiple of 7 bytes and a set of single-field changes to
// a valid file. Each must give one damaged-file message, set the failure flag, leave the table
// untouched and close the file.
TEST_F(FigureFile, DamagedFilesFailCleanly) {
    TestFigur t = Muster(2, 3);
    for (int i = 0; i <= 400; ++i) t.params[i] = i;
    const std::string valid = QdbDatei({15, 15, 15}, 15, t);
    // Three leading bytes are followed by the 32-bit last frame index and one 32-bit last point
    // index per frame: 3 + 4 × 3 = 15 for two frames. An array header takes 10 bytes: dimensions
    // (2), element count (4), lower bound (4).
    const std::size_t framesHeader = 3 + 4 * 3;
    const std::size_t firstFrameHeader = framesHeader + 10;
    const std::size_t paramsHeader = valid.size() - 401 * 8 - 10;
    // Works on a copy of the valid file, so each case differs from it in one field only.
    auto patch32 = [&](std::size_t at, uint32_t v) {
        std::string s = valid;
        std::memcpy(s.data() + at, &v, 4);
        return s;
    };
    auto patch16 = [&](std::size_t at, uint16_t v) {
        std::string s = valid;
        std::memcpy(s.data() + at, &v, 2);
        return s;
    };

    struct Case {
        std::string name, bytes;
    };
    std::vector<Case> cases;
    // Starts at 7 and not at 0, because an empty file counts as no figure and shows no message.
    for (std::size_t cut = 7; cut < valid.size(); cut += 7)
        cases.push_back({"cut at " + std::to_string(cut), valid.substr(0, cut)});
    // The fields at offsets 3 and 7 hold last indices, not counts: two frames are stored as 1 and
    // three points as 2, so 2 and 3 already claim one more than exists. Read as signed, 0xFFFFFFFF
    // is -1 and 0x80000000 the lowest 32-bit value.
    const std::pair<const char*, std::string> patches[] = {
        {"frame count huge", patch32(3, 0x7FFFFFFF)},
        {"frame count negative", patch32(3, 0xFFFFFFFF)},
        {"frame count one more", patch32(3, 2)},
        {"point count huge", patch32(7, 0x7FFFFFFF)},
        {"point count negative", patch32(7, 0x80000000)},
        {"point count one more", patch32(7, 3)},
        {"frames header count huge", patch32(framesHeader + 2, 0xFFFFFFFF)},
        {"frames header count 0", patch32(framesHeader + 2, 0)},
        {"frames header two dimensions", patch16(framesHeader, 2)},
        {"frames header not dimensioned", patch16(framesHeader, 0)},
        {"frames header lower bound 1", patch32(framesHeader + 6, 1)},
        {"frames header lower bound -1", patch32(framesHeader + 6, 0xFFFFFFFF)},
        {"points header count huge", patch32(firstFrameHeader + 2, 0xFFFFFFFF)},
        {"points header count 0", patch32(firstFrameHeader + 2, 0)},
        {"parameters 400", patch32(paramsHeader + 2, 400)},
        {"parameters 402", patch32(paramsHeader + 2, 402)},
        {"parameters huge", patch32(paramsHeader + 2, 0xFFFFFFFF)},
    };
    for (const auto& [name, bytes] : patches) cases.push_back({name, bytes});

    // Taken once before the loop: since no case may change the table, later cases also reveal
    // damage that builds up.
    const std::string before = AllFigures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFlags();
        editortest::WriteFile(Path("bad.qdb"), c.bytes);
        rt::Dialogs::respond(rt::vbOK, "Damaged figure file");
        frmHaupt.Qdb_Laden("1", Path("bad.qdb"));
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_TRUE(FigurLadenFehlgeschlagen);
        EXPECT_EQ(AllFigures(), before);
        // FreeFile returns the lowest file number not in use, so 1 means that no file is still
        // open.
        EXPECT_EQ(vb::FreeFile(), 1);  // the file was closed
    }
    // Cancel ends the same way.
    ClearFlags();
    rt::Dialogs::respond(rt::vbCancel, "Damaged figure file");
    // bad.qdb still holds the last case of the loop, the one with the huge parameter count.
    frmHaupt.Qdb_Laden("1", Path("bad.qdb"));
    EXPECT_TRUE(FigurLadenFehlgeschlagen);
    EXPECT_EQ(AllFigures(), before);
}

TEST_F(FigureFile, FailedSaveKeepsThePreviousFile) {
    const std::string old = QdbDatei({15, 15, 15}, 15, Muster(1, 1));
    editortest::WriteFile(Path("keep.qdb"), old);
    Figure broken = FigurAus(Muster(1, 1));
    // Drops p400, leaving 400 parameters where the format needs 401, so the save must fail with a
    // subscript error.
    broken.Params.ReDim(0, 399);
    try {
        FigurDatei::Schreiben(Path("keep.qdb"), broken);
        ADD_FAILURE() << "a figure without 401 parameters was saved";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), vb::ErrSubscriptOutOfRange);
    }
    EXPECT_EQ(editortest::ReadFile(Path("keep.qdb")), old);
    // Only keep.qdb may be in the folder: a failed save must not leave a partly written or
    // temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ShowFolder), std::filesystem::directory_iterator()), 1);

    // A good save replaces it.
    FigurDatei::Schreiben(Path("keep.qdb"), FigurAus(Muster(2, 2)));
    EXPECT_EQ(editortest::ReadFile(Path("keep.qdb")), QdbDatei({15, 15, 15}, 15, Muster(2, 2)));
}

} // namespace
