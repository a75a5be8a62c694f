// The ILDA reader on files built byte by byte: frame numbering, records of every format,
// palettes and colour tables, damaged files and cancelling.
#include "IldaTestSupport.h"

#include "editor/core/Modul_Global.h"
#include "editor/canvas/ColourTable.h"
#include "editor/library/ColourTables.h"
#include "editor/library/FigureSavedState.h"
#include "editor/library/IldaStandardPalette.h"
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/EffectState.h"
#include "platform/gfx/Color.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace ildatest;
using IldaReader = IldaTest;

// Frames of one format-1 point each, X = 100 + the frame's place in the file.
std::string Frames(const std::vector<int>& nummern, int gesamt) {
    std::string s;
    for (std::size_t i = 0; i < nummern.size(); ++i)
        s += Kopf(1, 1, nummern[i], gesamt) + Rec1(100 + static_cast<int>(i), 7, 128, 9);
    return s + Ende(1, gesamt);
}

TEST_F(IldaReader, FrameNumbering) {
    struct Row {
        const char* name;
        std::vector<int> nummern;
        int gesamt;
        std::vector<int> antworten;  // answers to texts 89 and 90, in order
        std::vector<int> xProFrame;  // X of point 1 of every frame read (0: an empty frame)
    };
    const std::vector<int> zehn{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> xZehn;
    for (int i = 0; i < 10; ++i) xZehn.push_back(100 + i);
    const Row rows[] = {
        {"numbered from 0", zehn, 10, {}, xZehn},
        {"numbered from 1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, {}, xZehn},
        {"all numbered 0 with total 0", std::vector<int>(10, 0), 0, {}, xZehn},
        {"beyond the total, Yes", {5}, 1, {rt::vbYes, rt::vbYes}, {0, 0, 0, 0, 0, 100}},
        {"beyond the total, No ends the reading", {5, 0}, 1, {rt::vbNo}, {}},
        {"Yes, then no more questions", {5, 6}, 1, {rt::vbYes, rt::vbNo}, {0, 0, 0, 0, 0, 100, 101}},
        {"a lower number drops the frames after it", {0, 1, 2, 3, 1}, 5, {}, {100, 104}},
        {"dropped frames come back empty", {0, 1, 2, 3, 1, 3}, 5, {}, {100, 104, 0, 105}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetShowData();
        rt::Dialogs::ResetResponder();
        for (std::size_t i = 0; i < row.antworten.size(); ++i)
            rt::Dialogs::respond(row.antworten[i], i == 0 ? T(89) : T(90));

        Lesen(Frames(row.nummern, row.gesamt));

        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Boxen().size(), row.antworten.size());
        const long frames = row.xProFrame.empty() ? 1 : static_cast<long>(row.xProFrame.size());
        ASSERT_EQ(Fig().Frames.UBound() + 1, frames);
        EXPECT_EQ(frmHaupt.scrFrame.Max(), frames - 1);
        for (long f = 0; f < static_cast<long>(row.xProFrame.size()); ++f) {
            const auto& pts = Fig().Frames(f).Punkte;
            if (row.xProFrame[f] == 0) {
                EXPECT_EQ(pts.UBound(), 0) << "frame " << f;
                continue;
            }
            ASSERT_EQ(pts.UBound(), 1) << "frame " << f;
            EXPECT_EQ(pts(1).X, row.xProFrame[f]) << "frame " << f;
            EXPECT_EQ(pts(1).Farbe, 9);
        }
        if (row.xProFrame.empty()) {
            EXPECT_EQ(Fig().Frames(0).Punkte.UBound(), 0);
        }
        EXPECT_FALSE(IldaLadenAktiv);
    }
}

TEST_F(IldaReader, FrameIndexBeyondTheScrollBarIsCappedWithAMessage) {
    rt::Dialogs::respond(rt::vbOK, T(1172));
    Lesen(Kopf(1, 1, 32768, 32769) + Rec1(1, 1, 128, 1) + Ende());
    EXPECT_EQ(Fig().Frames.UBound(), 32768);
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 32767);
}

TEST_F(IldaReader, TrueColourRecordsInBothByteOrders) {
    struct Row {
        const char* name;
        bool rgbOrder;
        std::string record;
        int x, y;
        int32_t farbe;
    };
    const Row rows[] = {
        // Bytes 10, 20, 30: standard order blue 16, green 32, red 48.
        {"format 5, B G R", false, Kopf(5, 1) + Rec5(100, -100, 0, 0x10, 0x20, 0x30), 100, -100,
         256 * (48 / 17) + 16 * (32 / 17) + 16 / 17},
        {"format 5, R G B", true, Kopf(5, 1) + Rec5(100, -100, 0, 0x10, 0x20, 0x30), 100, -100,
         256 * (16 / 17) + 16 * (32 / 17) + 48 / 17},
        {"format 5, red in the standard order", false, Kopf(5, 1) + Rec5(-32768, 32767, 0, 0, 0, 255), -32768, 32767,
         3840},
        {"format 5, the same bytes as R G B", true, Kopf(5, 1) + Rec5(256, -1, 0, 0, 0, 255), 256, -1, 15},
        {"format 5, blanked 192 is black", false, Kopf(5, 1) + Rec5(1, 2, 192, 255, 255, 255), 1, 2, 0},
        {"format 5, blanked 64 is black", false, Kopf(5, 1) + Rec5(1, 2, 64, 255, 255, 255), 1, 2, 0},
        {"format 4, blanked 192 is black", false, Kopf(4, 1) + Rec4(1, 2, 9, 192, 255, 255, 255), 1, 2, 0},
        {"format 4, blanked 64 is black", false, Kopf(4, 1) + Rec4(1, 2, 0, 64, 17, 34, 51), 1, 2, 0},
        {"format 4 carries Z", false, Kopf(4, 1) + Rec4(100, -100, 555, 0, 0x10, 0x20, 0x30), 100, -100,
         256 * (48 / 17) + 16 * (32 / 17) + 16 / 17},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetShowData();
        ResetIldaGlobals();
        if (row.rgbOrder) {
            rt::Dialogs::respond(rt::vbOK, T(825));
            formOptionen.RGB_Order_Click(0);
        }
        Lesen(row.record + Ende(5));
        ASSERT_EQ(Fig().Frames.UBound(), 0);
        ASSERT_EQ(Fig().Frames(0).Punkte.UBound(), 1);
        const LaserPoint& p = Fig().Frames(0).Punkte(1);
        EXPECT_EQ(p.X, row.x);
        EXPECT_EQ(p.Y, row.y);
        EXPECT_EQ(p.Farbe, row.farbe);
        EXPECT_EQ(p.Status, 0);
        EXPECT_TRUE(IldaEchtfarbenGeladen);
    }
    // The options' "B G R (standard)" puts the order back.
    rt::Dialogs::respond(rt::vbOK, T(825));
    formOptionen.RGB_Order_Click(1);
    EXPECT_EQ(IldaRotVersatz, 1);
    EXPECT_EQ(IldaBlauVersatz, -1);
}

TEST_F(IldaReader, IndexedRecordsBlankingAndEarlyFrameEnds) {
    // Format 1: 64 blanks, 192 blanks and ends the section; the record after it is not read,
    // and the next header is looked for behind it.
    rt::Dialogs::respond(rt::vbOK, T(88));
    Lesen(Kopf(1, 4, 0, 1) + Rec1(1, 1, 0, 5) + Rec1(2, 2, 64, 6) + Rec1(3, 3, 192, 7) + Rec1(4, 4, 0, 8) + Ende());
    const auto& pts = Fig().Frames(0).Punkte;
    ASSERT_EQ(pts.UBound(), 4);
    EXPECT_EQ(pts(1).Farbe, 5);
    EXPECT_EQ(pts(2).Farbe, -1);
    EXPECT_EQ(pts(3).Farbe, -1);
    EXPECT_EQ(pts(3).X, 3);
    EXPECT_EQ(pts(4).X, 0);  // not read: the section ended at record 3
    EXPECT_EQ(pts(4).Farbe, 0);
    EXPECT_FALSE(IldaEchtfarbenGeladen);

    // Format 0: 128 keeps the colour index and ends the frame; Z is dropped.
    ResetShowData();
    Lesen(Kopf(0, 2, 0, 2) + Rec0(-5, 6, 0, 0, 12) + Rec0(7, -8, 99, 128, 13) + Kopf(0, 1, 1, 2) +
          Rec0(9, 9, 0, 129, 14) + Ende());
    ASSERT_EQ(Fig().Frames.UBound(), 1);
    EXPECT_EQ(Fig().Frames(0).Punkte(1).X, -5);
    EXPECT_EQ(Fig().Frames(0).Punkte(2).Y, -8);
    EXPECT_EQ(Fig().Frames(0).Punkte(2).Farbe, 13);
    EXPECT_EQ(Fig().Frames(1).Punkte(1).Farbe, -1);  // above 128: the last point, blanked
}

// The frame information under the canvas after an import: a record the format marks as blanked
// is a blanked point in every format (indexed frames give them colour -1, true-colour ones 0).
TEST_F(IldaReader, TheFrameInfoCountsTheBlankedRecordsOfEveryFormat) {
    struct Row {
        int format;
        std::vector<int> status;  // of the records in turn; the last one ends the frame
        int sichtbar, dunkel;
    };
    const Row rows[] = {
        {0, {0, 64, 0, 64, 64, 0, 192}, 3, 4},  // above 128: the last point, blanked
        {1, {64, 0, 0, 0, 64, 129}, 3, 3},
        {4, {0, 64, 0, 0, 0, 192}, 4, 2},
        {5, {64, 64, 0, 64, 64, 128}, 2, 4},  // 128: the last point, lit
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("format " + std::to_string(r.format));
        const int n = static_cast<int>(r.status.size());
        std::string d = Kopf(r.format, n, 0, 1);
        for (int k = 0; k < n; ++k) {
            const int s = r.status[k], x = 1000 * k;
            // Index 0 of a lit record is the format's red: lit, not blanked.
            if (r.format == 0) d += Rec0(x, -x, 0, s, k == 0 ? 0 : k);
            if (r.format == 1) d += Rec1(x, -x, s, k);
            if (r.format == 4) d += Rec4(x, -x, 0, s, 16, 32, 48);
            if (r.format == 5) d += Rec5(x, -x, s, 16, 32, 48);
        }
        ResetShowData();
        Lesen(d + Ende(r.format, 1));
        ASSERT_EQ(Fig().Frames(0).Punkte.UBound(), n);
        const std::string info = frmHaupt.frmHauptInfo.Caption();
        const std::string erwartet = "\n   Visible Points: " + std::to_string(r.sichtbar) +
                                     "\n   Blanked Points: " + std::to_string(r.dunkel);
        ASSERT_GE(info.size(), erwartet.size());
        EXPECT_EQ(info.substr(info.size() - erwartet.size()), erwartet);
    }
    EXPECT_TRUE(Boxen().empty());
}

TEST_F(IldaReader, PaletteSectionBeforeFrames) {
    std::string palette = Kopf(2, 256);
    palette += std::string("\x0A\x00\x00", 3);  // entry 0 not black
    for (int i = 1; i <= 255; ++i) B(palette, i), B(palette, 255 - i), B(palette, i / 2);
    const double vorher255 = Farbtabelle(255, 1);
    rt::Dialogs::respond(rt::vbOK, T(92));

    Lesen(palette + Kopf(1, 1, 0, 1) + Rec1(3, 4, 128, 200) + Ende());

    EXPECT_EQ(Boxen().size(), 1u);
    EXPECT_EQ(Farbtabelle(0, 0), 10);
    EXPECT_EQ(Farbtabelle(200, 0), 200);
    EXPECT_EQ(Farbtabelle(200, 1), 55);
    EXPECT_EQ(Farbtabelle(200, 2), 100);
    EXPECT_EQ(Farbtabelle(255, 1), vorher255);  // the 256th entry is read and dropped
    EXPECT_EQ(Fig().Frames(0).Punkte(1).Farbe, 200);
    EXPECT_FALSE(IldaEchtfarbenGeladen);
}

TEST_F(IldaReader, ColourTableBeforeAnIndexedFrame) {
    Farbtabelle(7, 0) = 99;  // not the cube: the reading puts the cube back
    std::string s = Kopf3(4);
    for (int c : {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}) B(s, c);
    s += Kopf(1, 4, 0, 1) + Rec1(1, 1, 64, 3) + Rec1(2, 2, 0, 3) + Rec1(3, 3, 0, 3) + Rec1(4, 4, 128, 3) + Ende();

    Lesen(s);

    const auto& pts = Fig().Frames(0).Punkte;
    ASSERT_EQ(pts.UBound(), 4);
    EXPECT_EQ(pts(1).Farbe, 3840);  // the table's colours; indexes and blanking do not count
    EXPECT_EQ(pts(2).Farbe, 240);
    EXPECT_EQ(pts(3).Farbe, 15);
    EXPECT_EQ(pts(4).Farbe, 4095);
    EXPECT_EQ(pts(4).X, 4);
    EXPECT_EQ(Farbtabelle(7, 0), 0);
    EXPECT_TRUE(IldaEchtfarbenGeladen);
}

TEST_F(IldaReader, DamagedFilesKeepTheFramesReadAndSay88) {
    const std::string frame0 = Kopf(1, 2, 0, 3) + Rec1(11, 12, 0, 1) + Rec1(13, 14, 128, 2);
    struct Row {
        const char* name;
        std::string rest;
        long frames;  // frames in the figure afterwards
    };
    const Row rows[] = {
        {"empty file", "", 1},
        {"bad signature", Kopf(1, 1, 1, 3, "ILDB") + Rec1(0, 0, 128, 0), 1},
        {"unknown format 6", Kopf(6, 1, 1, 3) + Rec1(0, 0, 128, 0) + Ende(), 1},
        {"header cut short", Kopf(1, 1, 1, 3).substr(0, 20), 1},
        {"records cut short", Kopf(1, 3, 1, 3) + Rec1(21, 22, 0, 1) + Rec1(23, 24, 0, 1).substr(0, 3), 2},
        {"colour table beyond the end", Kopf3(0xFFFFFFF0u) + "\x01\x02\x03", 1},
        {"palette beyond the end", Kopf(2, 65535) + "\x01\x02\x03", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetShowData();
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::vbOK, T(88));
        const bool leer = std::string(row.name) == "empty file";

        Lesen(leer ? std::string() : frame0 + row.rest);

        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Boxen().size(), 1u);
        ASSERT_EQ(Fig().Frames.UBound() + 1, row.frames);
        if (!leer) {
            ASSERT_EQ(Fig().Frames(0).Punkte.UBound(), 2);
            EXPECT_EQ(Fig().Frames(0).Punkte(2).X, 13);
        }
        if (row.frames == 2) {  // the frame cut short keeps what was read, and no more
            ASSERT_EQ(Fig().Frames(1).Punkte.UBound(), 1);
            EXPECT_EQ(Fig().Frames(1).Punkte(1).X, 21);
        }
        EXPECT_FALSE(IldaLadenAktiv);
    }
}

// Frames whose counts announce more records than the file holds, each ending at its first
// record: the points held stay within what the file's bytes can carry.
TEST_F(IldaReader, CountsBeyondTheFileNeverGrowTheFigureBeyondItsBytes) {
    struct Row {
        const char* name;
        std::string bytes;
        long punkte;  // points held in all frames together afterwards
        bool defekt;
    };
    std::string viele;  // 3000 frames each announcing 65535 points
    for (int i = 0; i < 3000; ++i) viele += Kopf(1, 65535, i, 3000) + Rec1(i, 1, 128, 1);
    viele += Ende(1, 3000);
    // Counts that fit the bytes left one by one, but not together with the records the
    // earlier frames promised and did not use.
    const std::string zusammen = Kopf(1, 9, 0, 2) + Rec1(1, 1, 128, 1) + Kopf(1, 4, 1, 2) + Rec1(2, 2, 128, 1) +
                                 Rec1(3, 3, 0, 1) + Ende(1, 2);
    // A count that fits keeps its layout: the points after the last one stay zero.
    const std::string passend = Kopf(1, 3, 0, 2) + Rec1(5, 5, 128, 1) + Kopf(1, 3, 1, 2) + Rec1(6, 6, 0, 1) +
                                Rec1(7, 7, 0, 1) + Rec1(8, 8, 128, 1) + Ende(1, 2);
    const Row rows[] = {
        {"3000 frames of 65535", viele, static_cast<long>(viele.size() - 32) / 6 + 1, true},
        {"promised records count", zusammen, (9 + 1) + (1 + 1), true},
        {"a count that fits", passend, (3 + 1) + (3 + 1), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetShowData();
        rt::Dialogs::ResetResponder();
        if (row.defekt) rt::Dialogs::respond(rt::vbOK, T(88));

        Lesen(row.bytes);

        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        long punkte = 0;
        for (const FigureFrame& frame : Fig().Frames) punkte += frame.Punkte.UBound() + 1;
        EXPECT_LE(punkte, row.punkte);
        EXPECT_LE(punkte * 6, static_cast<long>(row.bytes.size()) + 6 * (Fig().Frames.UBound() + 1));
        if (!row.defekt) {
            EXPECT_EQ(punkte, row.punkte);
            EXPECT_EQ(Fig().Frames(0).Punkte(1).X, 5);
            EXPECT_EQ(Fig().Frames(0).Punkte(3).X, 0);
            EXPECT_EQ(Fig().Frames(1).Punkte(3).X, 8);
        }
    }
}

TEST_F(IldaReader, CancelFromTheProgressWindowKeepsTheFramesRead) {
    std::string s;
    for (int f = 0; f < 6; ++f) s += Kopf(1, 1, f, 6) + Rec1(f, f, 128, 1);
    s += Ende();
    // Between sections, once two frames are in: what a confirmed cancel question sets.
    bool aktivWaehrendDesLesens = false;
    std::function<void()> warten = [&] {
        if (Figures(0).Frames.UBound() >= 1) {
            aktivWaehrendDesLesens = IldaLadenAktiv;
            FortschrittAbgebrochen = true;
        } else {
            harness.AtDoEvents(1, warten);
        }
    };
    harness.AtDoEvents(1, warten);

    Lesen(s);

    EXPECT_TRUE(aktivWaehrendDesLesens);
    EXPECT_EQ(Fig().Frames.UBound(), 1);
    EXPECT_EQ(Fig().Frames(1).Punkte(1).X, 1);
    EXPECT_FALSE(IldaLadenAktiv);
}

TEST_F(IldaReader, ImportCommand) {
    // A cancelled dialog clears DateiAuswahlOk and changes nothing else: the working figure and
    // a library figure on the edited track both stay as they were, on the same track and frame.
    for (const int16_t bearbeitet : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(bearbeitet);
        ResetShowData();
        Figur({{{5, 5, 15, 0}}, {{6, 6, 15, 0}}});
        Figures.ReDimPreserve(Figures.LBound(), 1);
        Figures(1) = Figures(0);
        Figures(1).Frames(1).Punkte(1).X = 7;
        Tracks(EditorSpur).Figur = bearbeitet;
        Tracks(EditorSpur).Frame = 1;
        frmHaupt.scrFrame.SetMax(1);
        frmHaupt.scrFrame.SetValue(1);
        DateiAuswahlOk = true;
        rt::Dialogs::respond(rt::Answer::Cancel(), T(196));
        frmHaupt.cmdImportIlda.SetValue(true);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_FALSE(DateiAuswahlOk);
        EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
        EXPECT_EQ(Tracks(EditorSpur).Figur, bearbeitet);
        EXPECT_EQ(Tracks(EditorSpur).Frame, 1);
        EXPECT_EQ(frmHaupt.scrFrame.Max(), 1);
        for (long n = 0; n <= 1; ++n) {
            ASSERT_EQ(Figures(n).Frames.UBound(), 1) << n;
            EXPECT_EQ(Figures(n).Frames(0).Punkte(1).X, 5) << n;
            EXPECT_EQ(Figures(n).Frames(1).Punkte(1).X, n == 0 ? 6 : 7) << n;
        }
    }

    // A chosen file is read; a missing one ends without a message (the note on indexed colours
    // was read at an earlier import).
    IldaFarbtabellenHinweisGezeigt = true;
    editortest::WriteFile(Path("a.ild"), Frames({0, 1}, 2));
    DateiAuswahlOk = true;  // a caller sets it; a chosen file leaves it so
    rt::Dialogs::respond(rt::Answer::File(Path("a.ild")), T(196));
    frmHaupt.import_ilda.Click();
    EXPECT_TRUE(DateiAuswahlOk);
    EXPECT_EQ(frmHaupt.DateiNameIlda, Path("a.ild"));
    EXPECT_EQ(Fig().Frames.UBound(), 1);

    // The next file would replace that unsaved import: asked first, Don't save.
    rt::Dialogs::respond(rt::Answer::File(Path("missing.ild")), T(196));
    rt::Dialogs::respond(rt::vbNo, T(1412));
    frmHaupt.cmdImportIlda.SetValue(true);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(Fig().Frames.UBound(), 0);
    EXPECT_EQ(Boxen().size(), 1u) << "the question only";
    EXPECT_FALSE(IldaLadenAktiv);
}

// Indexed colours (formats 0 and 1) are numbers into the colour table, which every start puts
// back to the standard one: the import says so once a session, with what keeps them. Frames
// that bring their colours (true colour, or a colour-table section) say nothing.
TEST_F(IldaReader, AnImportOfIndexedColoursSaysOnceASessionWhatKeepsThem) {
    struct Fall {
        const char* was;
        std::string datei;
        bool hinweis;
    };
    const Fall faelle[] = {
        {"indexed, no palette", Kopf(1, 2) + Rec1(0, 0, 64, 0) + Rec1(100, 100, 128, 40) + Ende(), true},
        {"3-D indexed", Kopf(0, 1) + Rec0(10, 10, 0, 128, 24) + Ende(0), true},
        {"indexed with its own palette",
         Kopf(2, 2) + std::string("\0\0\0\xFF\x80\x00", 6) + Kopf(1, 1) + Rec1(5, 5, 128, 1) + Ende(), true},
        {"true colour", Kopf(5, 1) + Rec5(1, 2, 128, 0, 0, 255) + Ende(5), false},
        {"indexed after a colour table", Kopf3(1) + std::string("\xFF\x00\x00", 3) + Kopf(1, 1) + Rec1(5, 5, 128, 1) + Ende(), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        IldaFarbtabellenHinweisGezeigt = false;
        const size_t vorher = Boxen().size();
        editortest::WriteFile(Path("f.ild"), f.datei);
        for (int mal = 1; mal <= 2; ++mal) {
            // Over a working figure as saved: no question about it comes between.
            FigurStand::Merken(0);
            rt::Dialogs::respond(rt::Answer::File(Path("f.ild")), T(196));
            if (f.hinweis && mal == 1) rt::Dialogs::respond(rt::vbOK, T(1370));
            frmHaupt.cmdImportIlda.SetValue(true);
            EXPECT_TRUE(rt::Dialogs::AllAnswered()) << "import " << mal << ": " << rt::Dialogs::PendingDescription();
            EXPECT_GE(Fig().Frames(0).Punkte.UBound(), 1) << "read";
        }
        const std::vector<std::string> alle = Boxen();
        EXPECT_EQ(std::vector<std::string>(alle.begin() + static_cast<long>(vorher), alle.end()),
                  f.hinweis ? std::vector<std::string>{T(1370)} : std::vector<std::string>{})
            << "once, at the first import";
    }
}

// The working figure's icon shows the figure as it is: after New the emptied figure, after an
// import what was read, and nothing of the figure before either.
TEST_F(IldaReader, TheWorkingFiguresIconShowsWhatWasReadAndNothingOfTheFigureBefore) {
    // Figure 0 a diagonal, listed with its icon drawn.
    Figur({{{-20000, -20000, 15, 0}, {0, 0, 15, 0}, {20000, 20000, 15, 0}}});
    frmHaupt.lstFiguren.Clear();
    frmHaupt.lstFiguren.AddItem("***Figur 0***");
    frmIcons.PicIcons_Unload();
    frmIcons.picIcon_Erstellen(0);
    frmIcons.Refresch_Icon(0, 0);
    const gfx::Image vorher = frmIcons.picIcon(0).Image();
    // What the icon shows drawn anew from the figure as it is now.
    auto frisch = [] {
        frmIcons.Refresch_Icon(0, 0);
        return frmIcons.picIcon(0).Image();
    };

    frmHaupt.cmdNeu_Click();
    const gfx::Image nachNeu = frmIcons.picIcon(0).Image();
    EXPECT_FALSE(nachNeu == vorher) << "New left the dropped figure's icon";
    EXPECT_TRUE(nachNeu == frisch()) << "New left an icon other than the emptied figure's";

    // A file of a line across the top, in another colour.
    std::string datei = Kopf(1, 3);
    for (int x : {-25000, 0, 25000}) datei += Rec1(x, 25000, 0, 40);
    editortest::WriteFile(Path("oben.ild"), datei + Ende());
    IldaFarbtabellenHinweisGezeigt = true;  // read at an earlier import
    rt::Dialogs::respond(rt::Answer::File(Path("oben.ild")), T(196));
    frmHaupt.cmdImportIlda.SetValue(true);
    ASSERT_EQ(Fig().Frames(0).Punkte.UBound(), 3);
    const gfx::Image nachImport = frmIcons.picIcon(0).Image();
    EXPECT_FALSE(nachImport == nachNeu) << "the import left the empty figure's icon";
    EXPECT_FALSE(nachImport == vorher);
    EXPECT_TRUE(nachImport == frisch()) << "the icon does not show what was read";
}

TEST_F(IldaReader, AnUnreadableFileShowsTheAccessMessageAndEnds) {
    std::filesystem::create_directories(Path("ordner.ild"));
    rt::Dialogs::respond(rt::vbOK, " 75. frmHaupt, Sub IldaLaden");
    frmHaupt.DateiNameIlda = Path("ordner.ild");
    frmHaupt.IldaLaden();
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Fehler #  75 75. frmHaupt, Sub IldaLaden          Fehler bei Zugriff "
                                                "auf Datei: " +
                                                Path("ordner.ild")});
    EXPECT_FALSE(IldaLadenAktiv);
}

// An indexed file without a palette section keeps the colour table in force (on the standard
// table its indexes are dark blues, index 0 black); the foreign colour table that ships holds
// the ILDA format's default palette, and its menu entry shows the file in those colours on the
// canvas and in what the outputs send, index 0 red included.
TEST_F(IldaReader, AnIndexedFileWithoutAPaletteTakesTheIldaColoursFromTheForeignTable) {
    std::filesystem::copy_file(editortest::BuiltProgramFolder() + "/" + kFremdFarbtabelleDatei,
                               ProgramFolder() + "/" + kFremdFarbtabelleDatei);
    // 64 spokes, spoke i lit in colour index i after a blanked move to its inner end; frame 0
    // of format 1, frame 1 the same in format 0.
    constexpr double kPi = 3.14159265358979323846;
    auto winkel = [&](int i) { return 2 * kPi * i / 64; };
    auto ort = [&](int i, double r) {
        return std::pair<int, int>{static_cast<int>(std::lround(r * std::cos(winkel(i)))),
                                   static_cast<int>(std::lround(r * std::sin(winkel(i))))};
    };
    std::string datei;
    for (int format : {1, 0}) {
        datei += Kopf(format, 128, format == 1 ? 0 : 1, 2);
        for (int i = 0; i < 64; ++i) {
            const auto [xi, yi] = ort(i, 6000);
            const auto [xa, ya] = ort(i, 28000);
            const int ende = i == 63 ? 128 : 0;
            datei += format == 1 ? Rec1(xi, yi, 64, 0) + Rec1(xa, ya, ende, i)
                                 : Rec0(xi, yi, 0, 64, 0) + Rec0(xa, ya, 0, ende, i);
        }
    }
    datei += Ende(1, 2);
    editortest::WriteFile(Path("indexed.ild"), datei);

    FrmHaupt& h = frmHaupt;
    h.picFigur.Scale(-32768, 32767, 32767, -32768);
    h.KreiseAn = false;
    h.mnuBlankingSichtbar.SetChecked(false);
    IldaFarbtabellenHinweisGezeigt = true;  // read at an earlier import
    rt::Dialogs::respond(rt::Answer::File(Path("indexed.ild")), T(196));
    h.cmdImportIlda.SetValue(true);
    ASSERT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_EQ(Fig().Frames.UBound(), 1);
    for (long f = 0; f <= 1; ++f)
        for (int i = 0; i < 64; ++i) {
            ASSERT_EQ(Fig().Frames(f).Punkte(2 * i + 1).Farbe, -1) << f << " " << i;
            ASSERT_EQ(Fig().Frames(f).Punkte(2 * i + 2).Farbe, i == 0 ? 3840 : i) << f << " " << i;
        }

    // Whether pixels of colour c lie within two pixels of the middle of spoke i.
    auto speicheIn = [&](int i, int32_t c) {
        const auto [x, y] = ort(i, 17000);
        const gfx::Image& bild = h.picFigur.ScreenImage();
        const int px = h.picFigur.ToPixelX(x), py = h.picFigur.ToPixelY(y);
        for (int j = py - 2; j <= py + 2; ++j)
            for (int k = px - 2; k <= px + 2; ++k)
                if (bild.Contains(k, j) && gfx::FromPixel(bild.At(k, j)) == c) return true;
        return false;
    };
    auto ilda = [](int i) {
        const IldaFarbe& f = kIldaStandardPalette[static_cast<std::size_t>(i)];
        return gfx::RGB(f.r, f.g, f.b);
    };
    // The table in force: index 40 is the cube's (0, 34, 136); the lit index 0 is red, not a
    // blanked move.
    EXPECT_TRUE(speicheIn(40, gfx::RGB(0, 34, 136)));
    EXPECT_TRUE(speicheIn(0, ilda(0)));

    h.mnuPangolinFarbtabelleLaden.Click();
    for (long f = 0; f <= 1; ++f) {
        SCOPED_TRACE(f);
        Tracks(EditorSpur).Frame = f;
        if (f == 1) h.BildMalen(EditorSpur, false);
        for (int i = 0; i < 64; ++i) EXPECT_TRUE(speicheIn(i, ilda(i))) << "spoke " << i << " on the canvas";
    }
    for (int i = 1; i < 64; ++i) {
        const IldaFarbe& f = kIldaStandardPalette[static_cast<std::size_t>(i)];
        const double* zeile = AusgabeFarbtabelle.Zeile(0, i);
        EXPECT_EQ(std::vector<double>(zeile, zeile + 3), (std::vector<double>{double(f.r), double(f.g), double(f.b)}))
            << "colour index " << i << " on output A";
    }
    // Colour number 0, the blanked colour of every figure, stays dark on the lasers; the lit
    // index 0 goes out red.
    const double* schwarz = AusgabeFarbtabelle.Zeile(0, 0);
    EXPECT_EQ(std::vector<double>(schwarz, schwarz + 3), (std::vector<double>{0, 0, 0}));
    const double* rot = AusgabeFarbtabelle.Zeile(0, 3840);
    EXPECT_EQ(std::vector<double>(rot, rot + 3), (std::vector<double>{255, 0, 0}));

    // The reset command goes back to the standard table, on the canvas too.
    h.NewColorTable.Click();
    EXPECT_TRUE(speicheIn(40, gfx::RGB(0, 34, 136)));
    EXPECT_FALSE(speicheIn(40, ilda(40)));
}

// ILDA files carry no frame rate. An animation read plays as one: it gets 25 frames per second
// (parameter 400 = 50000 / 25) and its frame channel runs at full speed, whatever the working
// figure held before; the info line shows the rate. A single frame keeps what it had.
TEST_F(IldaReader, AnImportedAnimationPlaysAtTwentyFiveFramesPerSecond) {
    struct Row {
        const char* name;
        int format, frames;
        bool abbrechen;  // cancelled once two frames are in
        double p400, p33, p13;
    };
    const double vorher400 = 4000, vorher13 = 127;  // 12.5 frames per second
    const Row rows[] = {
        {"true colour, 50 frames", 5, 50, false, 2000, 0, 0},
        {"indexed, 2 frames", 1, 2, false, 2000, 0, 0},
        {"cancelled after two frames", 1, 6, true, 2000, 0, 0},
        {"a single frame keeps its own", 5, 1, false, vorher400, 1, vorher13},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ResetShowData();
        ResetEffectState();
        FrameTempo = 0;
        // The working figure as a user may leave it: frame channel absolute at its end.
        Figures(0).Params(400) = vorher400;
        Figures(0).Params(33) = 1;
        Figures(0).Params(13) = Figures(0).Params(153) = vorher13;
        std::string d;
        for (int f = 0; f < r.frames; ++f)
            d += Kopf(r.format, 2, f, r.frames) +
                 (r.format == 1 ? Rec1(f, 0, 0, 3) + Rec1(f, 100, 128, 3) : Rec5(f, 0, 0, 9, 9, 9) + Rec5(f, 100, 128, 9, 9, 9));
        d += Ende(r.format, r.frames);
        std::function<void()> warten = [&] {
            if (Figures(0).Frames.UBound() >= 1) FortschrittAbgebrochen = true;
            else harness.AtDoEvents(1, warten);
        };
        if (r.abbrechen) harness.AtDoEvents(1, warten);
        Lesen(d);
        FortschrittAbgebrochen = false;

        ASSERT_EQ(Tracks(EditorSpur).Figur, 0);
        ASSERT_EQ(Fig().Frames.UBound() + 1, r.abbrechen ? 2 : r.frames);
        EXPECT_EQ(Fig().Params(400), r.p400);
        EXPECT_EQ(Fig().Params(33), r.p33);
        EXPECT_EQ(Fig().Params(13), r.p13);
        EXPECT_EQ(Fig().Params(153), r.p13);
        if (r.abbrechen) continue;
        const std::string info = frmHaupt.frmHauptInfo.Caption();
        EXPECT_NE(info.find("Framerate:" + std::string(r.frames > 1 ? "25" : "12.5") + "\n"), std::string::npos)
            << info;

        // Played on the edited track as it is (the frame channel stood still when the working
        // figure was emptied): 40 ms passes step one frame each, round and round.
        if (r.frames < 2) continue;
        AnimationSpeed = 1;
        DurchlaufDauer = 40;
        frmHaupt.AktuellFrameBesetzt = false;
        std::vector<int> gezeigt;
        for (int k = 0; k < 3; ++k) {
            AktuelleSpur = EditorSpur;
            frmHaupt.AktuelleFramenummerEinstellen();
            gezeigt.push_back(Tracks(EditorSpur).Frame);
        }
        EXPECT_EQ(gezeigt, r.frames == 2 ? std::vector<int>({1, 0, 1}) : std::vector<int>({1, 2, 3}));
    }
    EXPECT_TRUE(Boxen().empty());
}

} // namespace
