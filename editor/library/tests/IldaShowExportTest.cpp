// The show-export writer: frames from the export buffer, per-path files and the palette.
#include "IldaTestSupport.h"

#include "platform/vb/Files.h"

#include <array>
#include <filesystem>

namespace {

using namespace ildatest;
using IldaShowExport = IldaTest;

// The export buffer of one pass: X, Y, R, G, B per point.
void Puffer(const std::vector<std::array<double, 5>>& punkte) {
    // Leaves ten spare elements behind the values: three points fill indices 0 to 14 and the upper
    // bound is 24.
    IldaExportWerte.ReDim(0, static_cast<long>(punkte.size()) * 5 + 9);
    for (std::size_t k = 0; k < punkte.size(); ++k)
        for (std::size_t i = 0; i < 5; ++i) IldaExportWerte(static_cast<long>(5 * k + i)) = punkte[k][i];
    // Holds the index of the last point's X, not a count of points: 10 for three points, 0 for a
    // single one.
    IldaExportPunktzahl = 5 * (static_cast<long>(punkte.size()) - 1);
}

// Closes every open slot, as the exports do at their end.
void SlotsSchliessen() {
    // Starts at -1 because the single-file test below exports through slot -1. Clearing the flag
    // with the close keeps a later pass from taking the slot for open.
    for (long p = -1; p <= 16; ++p)
        if (IldaDateiOffen(p)) {
            vb::Close(IldaDateiNr(p));
            IldaDateiOffen(p) = false;
        }
}

// The first X lies one above the writer's limit. The last point only lends its colour, so its own
// position appears in no expected record.
const std::vector<std::array<double, 5>> kDreiPunkte{
    {65535, 0, 255, 255, 255},
    {32767, 40000, 255, 0, 0},
    {-3, 100, 10, 10, 10},
};

// Record k takes its position from point k and its colour from point k + 1, so n points give n - 1
// records. Record 0 is therefore red and record 1 has 10, 10, 10.
TEST_F(IldaShowExport, ThreePointsGiveTwoRecordsWithTheNextPointsColour) {
    struct Row {
        const char* name;
        bool ohneTabelle, format5, format0, rgb;
        int format;
        std::string records;
    };
    // Record 0: X 65535 -> 32767, Y 0 -> -32767; record 1: X 32767 -> 0, Y 40000 -> 7233.
    const std::string xy0("\x7F\xFF\x80\x01", 4), xy1("\x00\x00\x1C\x41", 4);
    // The lengths are explicit because a zero byte would otherwise end the literal. The dark 10,
    // 10, 10 becomes a blanked last record (status C0, index 0) in the indexed formats, while
    // format 5 keeps its bytes under status 80.
    const Row rows[] = {
        {"format 1 with table", false, false, false, false, 1,
         xy0 + std::string("\x00\xDB", 2) + xy1 + std::string("\xC0\x00", 2)},
        {"format 1 without table", true, false, false, false, 1,
         xy0 + std::string("\x00\xDB", 2) + xy1 + std::string("\xC0\x00", 2)},
        {"format 5", true, true, false, false, 5, xy0 + std::string("\x00\x00\x00\xFF", 4) + xy1 + "\x80\x0A\x0A\x0A"},
        {"format 5 R G B", false, true, false, true, 5,
         xy0 + std::string("\x00\xFF\x00\x00", 4) + xy1 + "\x80\x0A\x0A\x0A"},
        {"format 0", true, false, true, false, 0,
         xy0 + std::string("\0\0\0\0", 4) + xy1 + std::string("\0\0\xC0\0", 4)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetIldaGlobals();
        IldaOhneFarbtabelle = row.ohneTabelle;
        IldaFormat5 = row.format5;
        IldaFormat0 = row.format0;
        // Swaps the outer colour bytes of format 5: red is written 00 00 FF by default and FF 00
        // 00 with these offsets.
        if (row.rgb) IldaRotVersatz = -1, IldaBlauVersatz = 1;
        IldaFrameNummer = 3;
        IldaFrameAnzahl = 10;
        AktuellerAusgabeWeg = 7;
        // Refilled for each row, since the writer changes the buffer when it limits a coordinate.
        Puffer(kDreiPunkte);

        frmHaupt.Ilda_RGBFrameHinzufuegen(Path("show7.ild"), 7);
        EXPECT_TRUE(IldaDateiOffen(7));
        // The writer leaves the slot open for further frames, so it has to be closed before the
        // file is read and before the next row reuses the name.
        SlotsSchliessen();

        const auto got = Abschnitte(editortest::ReadFile(Path("show7.ild")));
        // Format 5 carries its colours in the records, so it gets no table even where the switch
        // would allow one.
        const bool tabelle = !row.ohneTabelle && !row.format5;
        ASSERT_EQ(got.size(), tabelle ? 2u : 1u);  // no end section
        if (tabelle) {
            // Three bytes for each of two colours plus 4.
            EXPECT_EQ(got[0].laenge3, 10);
            EXPECT_EQ(got[0].records, std::string("\xFF\xFF\xFF\xFF\x00\x00", 6));  // each point's own colour
        }
        const Abschnitt& frame = got.back();
        EXPECT_EQ(frame.format, row.format);
        EXPECT_EQ(frame.anzahl, 2);
        EXPECT_EQ(frame.frame, 3);
        EXPECT_EQ(frame.gesamt, 10);
        EXPECT_EQ(frame.projektor, 7);
        EXPECT_EQ(frame.name, "VJ-Korvandale_V7");
        EXPECT_EQ(frame.records, row.records);
        // 65534 - 32767 is 32767, the largest signed 16-bit value; 65535 would be one too many.
        EXPECT_EQ(IldaExportWerte(0), 65534);  // the limit is kept in the buffer
        EXPECT_EQ(IldaExportWerte(1), 0);
    }
}

TEST_F(IldaShowExport, PathFilesStartEmptyAndFramesFollowThePalette) {
    editortest::WriteFile(Path("show0.ild"), std::string(5000, 'x'));
    editortest::WriteFile(Path("show1.ild"), std::string(5000, 'y'));
    frmHaupt.alte_paletteErstellen();
    frmHaupt.IldaFarbPalettenHeaderSchreiben(Path("show0.ild"));
    // A 32-byte header and 255 colours of 3 bytes; none of the 5000 old bytes remain.
    EXPECT_EQ(editortest::ReadFile(Path("show0.ild")).size(), 797u);

    IldaOhneFarbtabelle = true;
    // The paths alternate within each pass, so each slot has to keep its own file and write
    // position between calls.
    for (long pass = 0; pass < 2; ++pass) {
        IldaFrameNummer = pass;
        IldaFrameAnzahl = 2;
        for (int16_t p = 0; p <= 1; ++p) {
            AktuellerAusgabeWeg = p;
            Puffer(kDreiPunkte);
            frmHaupt.Ilda_RGBFrameHinzufuegen(Path("show" + std::to_string(p) + ".ild"), p);
        }
    }
    // The position counts from 1: 797 palette bytes and two frames of 44 make 885 bytes, and the
    // next one is 886.
    EXPECT_EQ(ShowExportSchreibPos(0), 798 + 2 * (32 + 2 * 6));
    SlotsSchliessen();

    const std::string d0 = editortest::ReadFile(Path("show0.ild"));
    const auto got0 = Abschnitte(d0);
    ASSERT_EQ(got0.size(), 3u);
    EXPECT_EQ(got0[0].format, 2);
    EXPECT_EQ(got0[0].anzahl, 255);
    EXPECT_EQ(d0.substr(797, 4), "ILDA");
    EXPECT_EQ(got0[2].frame, 1);

    // No palette was written here, so the first frame itself has to drop the old contents.
    // Left-over bytes would make the parser throw for want of a signature.
    const auto got1 = Abschnitte(editortest::ReadFile(Path("show1.ild")));
    ASSERT_EQ(got1.size(), 2u);  // the old bytes are gone
    EXPECT_EQ(got1[0].projektor, 1);
    EXPECT_EQ(got1[1].frame, 1);
}

TEST_F(IldaShowExport, OnePointOrNoneGivesOneBlankedRecordAndLaterFramesSurvive) {
    // A section of 0 records would end the file for every reader: a pass without a record is
    // one blanked record at the centre (X and Y 0), black in the colour table.
    IldaOhneFarbtabelle = false;
    IldaFrameNummer = 0;
    IldaFrameAnzahl = 3;
    Puffer({{100, 100, 255, 0, 0}});
    frmHaupt.Ilda_RGBFrameHinzufuegen(Path("single.ild"), -1);
    // The value Puffer's formula gives for no points at all: 5 * (0 - 1).
    IldaExportPunktzahl = -5;
    IldaFrameNummer = 1;
    frmHaupt.Ilda_RGBFrameHinzufuegen(Path("single.ild"), -1);
    Puffer(kDreiPunkte);
    IldaFrameNummer = 2;
    frmHaupt.Ilda_RGBFrameHinzufuegen(Path("single.ild"), -1);
    SlotsSchliessen();
    const std::string datei = editortest::ReadFile(Path("single.ild"));
    const auto got = Abschnitte(datei);
    ASSERT_EQ(got.size(), 6u);
    // Sections alternate between table and frame, so 0 and 2 are the tables of the two passes
    // without a record of their own.
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].format, 3);
        EXPECT_EQ(got[i].laenge3, 7);
        EXPECT_EQ(got[i].records, std::string(3, '\0'));
        EXPECT_EQ(got[i + 1].anzahl, 1);
        // Status 192 is 128 for the last point plus 64 for blanked.
        EXPECT_EQ(got[i + 1].records, Rec1(0, 0, 192, 0));
    }

    // The file has no end section, and the reader must still deliver all three frames without a
    // message.
    Lesen(datei);
    EXPECT_EQ(Boxen().size(), 0u);
    ASSERT_EQ(Fig().Frames.UBound(), 2);
    EXPECT_EQ(Fig().Frames(1).Punkte(1), (LaserPoint{0, 0, 0, 0}));
    // Points read back count from 1, so the bound is the number of records: 2 for three buffered
    // points.
    EXPECT_EQ(Fig().Frames(2).Punkte.UBound(), static_cast<long>(kDreiPunkte.size()) - 1);
}

TEST_F(IldaShowExport, AnUnwritablePathFileShowsTheAccessMessage) {
    // A folder under the file's name makes opening it fail with error 75.
    std::filesystem::create_directories(Path("ordner.ild"));
    rt::Dialogs::respond(rt::vbOK, " 75. frmHaupt, Sub IldaFarbPalettenHeaderSchreiben");
    frmHaupt.IldaFarbPalettenHeaderSchreiben(Path("ordner.ild"));
    Puffer(kDreiPunkte);
    rt::Dialogs::respond(rt::vbOK, " 75. frmHaupt, Sub Ilda_RGBFrameHinzufuegen");
    frmHaupt.Ilda_RGBFrameHinzufuegen(Path("ordner.ild"), 0);
    EXPECT_EQ(Boxen(), (std::vector<std::string>{
                           "Fehler #  75 75. frmHaupt, Sub IldaFarbPalettenHeaderSchreiben          Fehler bei Zugriff "
                           "auf Datei: " +
                               Path("ordner.ild"),
                           "Fehler #  75 75. frmHaupt, Sub Ilda_RGBFrameHinzufuegen          Fehler bei Zugriff auf "
                           "Datei: " +
                               Path("ordner.ild"),
                       }));
    // A failed open must not mark the slot as open, or the closing loop would close a file number
    // that was never opened.
    EXPECT_FALSE(IldaDateiOffen(0));
    SlotsSchliessen();
}

} // namespace
