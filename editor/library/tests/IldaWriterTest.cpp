// The ILDA figure export: the six choices, records, byte splits and the round trip through
// the reader.
#include "IldaTestSupport.h"

#include "editor/options/formOptionen.h"
#include "platform/vb/VbError.h"

#include <filesystem>

namespace {

using namespace ildatest;
using IldaWriter = IldaTest;

const std::string kKennung = "VJ-Korvandale_V7";

// Exports the edited figure to out.ild with the given answer to the choice question (and Yes
// to replacing the file of an earlier export).
std::string Exportieren(const std::string& pfad, const std::string& antwort) {
    editortest::SaveDialogAnswer(pfad, T(195));
    rt::Dialogs::respond(antwort.empty() ? rt::Answer::Cancel() : rt::Answer::Text(antwort), T(745));
    frmHaupt.cmdExportIlda.SetValue(true);
    return std::filesystem::exists(pfad) ? editortest::ReadFile(pfad) : std::string("<none>");
}

// Two frames of 3 and 2 points, with black, red, white and green.
void ZweiFrames() {
    Figur({{{-1, 256, 0, 0}, {-32768, 32767, 3840, 0}, {100, -100, 4095, 0}}, {{1, 2, 240, 0}, {3, 4, 0, 0}}});
}

TEST_F(IldaWriter, SixChoicesGiveTheirSectionsAndSizes) {
    struct Row {
        const char* antwort;
        bool palette, tabellen;
        int format, ende;
        std::size_t groesse;  // 2 frames of 3 and 2 points
    };
    const std::size_t punkte = 5, frames = 2;
    const Row rows[] = {
        {"1", false, true, 1, 1, 32 * frames + 6 * punkte + 32 + frames * 16 + 3 * punkte},
        {"2", true, true, 1, 1, 797 + 32 * frames + 6 * punkte + 32 + frames * 16 + 3 * punkte},
        {"3", false, false, 1, 1, 32 * frames + 6 * punkte + 32},
        {"4", true, false, 1, 1, 797 + 32 * frames + 6 * punkte + 32},
        {"5", false, false, 5, 5, 32 * frames + 8 * punkte + 32},
        {"6", false, false, 0, 1, 32 * frames + 8 * punkte + 32},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("choice ") + row.antwort);
        ZweiFrames();
        const std::string d = Exportieren(Path("out.ild"), row.antwort);
        ASSERT_EQ(d.size(), row.groesse);

        std::vector<Abschnitt> erwartet;
        if (row.palette) erwartet.push_back({2, 255, 0, 0, 0, kKennung, 0, {}});
        for (long k = 0; k < 2; ++k) {
            const long n = k == 0 ? 3 : 2;
            if (row.tabellen) erwartet.push_back({3, n, 0, 0, 0, "", 3 * n + 4, {}});
            erwartet.push_back({row.format, n, k, 2, 0, kKennung, 0, {}});
        }
        erwartet.push_back({row.ende, 0, 0, 2, 0, kKennung, 0, {}});
        const auto got = Abschnitte(d);
        ASSERT_EQ(got.size(), erwartet.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("section " + std::to_string(i));
            EXPECT_EQ(got[i].format, erwartet[i].format);
            EXPECT_EQ(got[i].anzahl, erwartet[i].anzahl);
            EXPECT_EQ(got[i].frame, erwartet[i].frame);
            EXPECT_EQ(got[i].gesamt, erwartet[i].gesamt);
            EXPECT_EQ(got[i].projektor, 0);
            EXPECT_EQ(got[i].name, erwartet[i].name);
            EXPECT_EQ(got[i].laenge3, erwartet[i].laenge3);
        }
        if (row.palette) {
            // The old palette: 1 … 7 the seven colours, 39 black, 254 white.
            const std::string& p = got[0].records;
            EXPECT_EQ(p.substr(3, 21), std::string("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\0\xFF\0\xFF\0\xFF\xFF\xFF\xFF\xFF", 21));
            EXPECT_EQ(p.substr(39 * 3, 3), std::string(3, '\0'));
            EXPECT_EQ(p.substr(254 * 3, 3), std::string(3, '\xFF'));
            // The export leaves the standard table behind.
            EXPECT_EQ(Farbtabelle(40, 2), 8 * 17);
        }
        if (row.tabellen) {
            // Each point's own colour: black, red, white.
            EXPECT_EQ(got[row.palette ? 1 : 0].records, std::string("\0\0\0\xFF\0\0\xFF\xFF\xFF", 9));
        }
    }
}

TEST_F(IldaWriter, RecordsStatusAndColourBytes) {
    ZweiFrames();
    struct Row {
        const char* antwort;
        bool rgb;
        std::string frame0;  // the records of frame 0
    };
    const std::string xy0("\xFF\xFF\x01\x00", 4), xy1("\x80\x00\x7F\xFF", 4), xy2("\x00\x64\xFF\x9C", 4);
    const Row rows[] = {
        {"3", false, xy0 + std::string("\x40\x00", 2) + xy1 + std::string("\x00\xFE", 2) + xy2 + "\x80\xFE"},
        {"6", false, xy0 + std::string("\0\0\x40\0", 4) + xy1 + std::string("\0\0\0\xFE", 4) + xy2 + std::string("\0\0\x80\xFE", 4)},
        {"5", false, xy0 + std::string("\x40\0\0\0", 4) + xy1 + std::string("\0\0\0\xFF", 4) + xy2 + "\x80\xFF\xFF\xFF"},
        {"5", true, xy0 + std::string("\x40\0\0\0", 4) + xy1 + std::string("\0\xFF\0\0", 4) + xy2 + "\x80\xFF\xFF\xFF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("choice ") + row.antwort + (row.rgb ? " R G B" : ""));
        ResetIldaGlobals();
        if (row.rgb) {
            rt::Dialogs::respond(rt::vbOK, T(825));
            formOptionen.RGB_Order_Click(0);
        }
        const auto got = Abschnitte(Exportieren(Path("out.ild"), row.antwort));
        EXPECT_EQ(got.at(0).records, row.frame0);
        // The last record of frame 1 is black: blanked and last.
        const std::string& r1 = got.at(1).records;
        EXPECT_EQ(Byte(r1, r1.size() - (row.antwort[0] == '3' ? 2 : row.antwort[0] == '6' ? 2 : 4)), 192);
    }
}

TEST_F(IldaWriter, EdgeCasesOfTheFigureAndTheAnswer) {
    // One frame of one black point: frame 0 of 1, status 192.
    Figur({{{5, 5, 0, 0}}});
    auto got = Abschnitte(Exportieren(Path("one.ild"), "5"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].gesamt, 1);
    EXPECT_EQ(got[1].gesamt, 1);
    EXPECT_EQ(Byte(got[0].records, 4), 192);

    // A frame without points: one blanked point, never a count of 0 (that is the end section),
    // with choice 1 after a table of one black colour.
    Figur({{}});
    got = Abschnitte(Exportieren(Path("empty.ild"), "1"));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].format, 3);
    EXPECT_EQ(got[0].laenge3, 7);
    EXPECT_EQ(got[0].records, std::string(3, '\0'));
    EXPECT_EQ(got[1].anzahl, 1);
    EXPECT_EQ(got[1].records, Rec1(0, 0, 192, 0));

    // 7 and 0 write nothing: the file is there and empty.
    ZweiFrames();
    EXPECT_EQ(Exportieren(Path("seven.ild"), "7"), "");
    EXPECT_EQ(Exportieren(Path("zero.ild"), "0"), "");

    // Cancelling the question (an empty answer) keeps an older file as it was.
    editortest::WriteFile(Path("old.ild"), "old bytes");
    EXPECT_EQ(Exportieren(Path("old.ild"), ""), "old bytes");
    // … and an export replaces it without old bytes left behind.
    EXPECT_EQ(Exportieren(Path("old.ild"), "3").size(), 32 * 2 + 6 * 5 + 32u);
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
}

TEST_F(IldaWriter, ACountBeyondItsFieldIsReportedAndLeavesNoPartialSection) {
    // 21844 points: the 3n + 4 length of the colour table does not fit 16 bits.
    std::vector<LaserPoint> viele(21844, LaserPoint{1, 1, 15, 0});
    Figur({viele, {{1, 1, 15, 0}}});
    rt::Dialogs::respond(rt::Answer::File(Path("big.ild")), T(195));
    rt::Dialogs::respond(rt::Answer::Text("1"), T(745));
    rt::Dialogs::respond(rt::vbOK, "IldaSpeichern");  // OK: on with the next frame
    frmHaupt.cmdExportIlda.SetValue(true);
    const auto got = Abschnitte(editortest::ReadFile(Path("big.ild")));
    ASSERT_EQ(got.size(), 3u);  // the second frame's table and frame, and the end section
    EXPECT_EQ(got[1].frame, 1);
    EXPECT_EQ(frmHaupt.Antwortdbl, rt::vbOK);
}

TEST_F(IldaWriter, ByteSplits) {
    struct Row {
        const char* name;
        double v;
        int (*f)(double);
        int erwartet;  // -1: overflow error
    };
    const Row rows[] = {
        {"HighByte(65535)", 65535, [](double v) { return int{frmHaupt.HighByte(v)}; }, 255},
        {"LowByte(65535)", 65535, [](double v) { return int{frmHaupt.LowByte(v)}; }, 255},
        {"HighByte(-1)", -1, [](double v) { return int{frmHaupt.HighByte(v)}; }, 0},
        {"HighByte(255.5)", 255.5, [](double v) { return int{frmHaupt.HighByte(v)}; }, 1},
        {"LowByte(255.5)", 255.5, [](double v) { return int{frmHaupt.LowByte(v)}; }, 0},
        {"LowByte(-256)", -256, [](double v) { return int{frmHaupt.LowByte(v)}; }, 0},
        {"HighByte(65536)", 65536, [](double v) { return int{frmHaupt.HighByte(v)}; }, -1},
        {"HighByte(-256)", -256, [](double v) { return int{frmHaupt.HighByte(v)}; }, -1},
        {"LowByte(-1)", -1, [](double v) { return int{frmHaupt.LowByte(v)}; }, -1},
        {"High12Bit(65535)", 65535, [](double v) { return frmHaupt.High12Bit(v); }, 15},
        {"Low12Bit(65535)", 65535, [](double v) { return frmHaupt.Low12Bit(v); }, 255},
        {"High12Bit(4095)", 4095, [](double v) { return frmHaupt.High12Bit(v); }, 0},
        {"Low12Bit(4095)", 4095, [](double v) { return frmHaupt.Low12Bit(v); }, 255},
        {"High15Bit(65535)", 65535, [](double v) { return frmHaupt.High15Bit(v); }, 127},
        {"Low15Bit(65535)", 65535, [](double v) { return frmHaupt.Low15Bit(v); }, 255},
        {"IldaHighByte(-32768)", -32768, [](double v) { return int{frmHaupt.IldaHighByte(v)}; }, 128},
        {"IldaLowByte(-32768)", -32768, [](double v) { return int{frmHaupt.IldaLowByte(v)}; }, 0},
        {"IldaHighByte(-1)", -1, [](double v) { return int{frmHaupt.IldaHighByte(v)}; }, 255},
        {"IldaLowByte(-1)", -1, [](double v) { return int{frmHaupt.IldaLowByte(v)}; }, 255},
        {"IldaHighByte(70000)", 70000, [](double v) { return int{frmHaupt.IldaHighByte(v)}; }, 0x11},
        {"IldaLowByte(2.5)", 2.5, [](double v) { return int{frmHaupt.IldaLowByte(v)}; }, 2},
        {"IldaHighByte(3e9)", 3e9, [](double v) { return int{frmHaupt.IldaHighByte(v)}; }, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.erwartet < 0) {
            try {
                row.f(row.v);
                ADD_FAILURE() << "no error";
            } catch (const vb::VbError& e) {
                EXPECT_EQ(e.Number(), vb::ErrOverflow);
            }
        } else {
            EXPECT_EQ(row.f(row.v), row.erwartet);
        }
    }
}

TEST_F(IldaWriter, WrittenFilesReadBackWithTheSamePoints) {
    // Colours of the cube survive choices 1, 2 and 5; the indexed choices keep only lit or
    // blanked (index 254, or -1 for black).
    struct Row {
        const char* antwort;
        bool farbenGenau;
    };
    const Row rows[] = {{"1", true}, {"2", true}, {"3", false}, {"4", false}, {"5", true}, {"6", false}};
    const std::vector<std::vector<LaserPoint>> figur{
        {{-1, 256, 0, 0}, {-32768, 32767, 3840, 0}, {100, -100, 4095, 0}, {7, 8, 1911, 0}},
        {{0, 0, 1911, 0}},
        {{1, 2, 240, 0}, {3, 4, 15, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("choice ") + row.antwort);
        ResetShowData();
        frmHaupt.Standard_QDL_Palette_erstellen();
        Figur(figur);
        // A file per choice: the dialog's question about replacing one is no box of the export.
        const std::string datei = Path(std::string("rt") + row.antwort + ".ild");
        Exportieren(datei, row.antwort);
        Figures(0) = LeereFigur();

        Lesen(editortest::ReadFile(datei));

        EXPECT_EQ(Boxen().size(), 0u);
        ASSERT_EQ(Fig().Frames.UBound() + 1, static_cast<long>(figur.size()));
        for (std::size_t f = 0; f < figur.size(); ++f) {
            const auto& pts = Fig().Frames(static_cast<long>(f)).Punkte;
            ASSERT_EQ(pts.UBound(), static_cast<long>(figur[f].size())) << "frame " << f;
            for (std::size_t i = 0; i < figur[f].size(); ++i) {
                const LaserPoint& soll = figur[f][i];
                const LaserPoint& ist = pts(static_cast<long>(i) + 1);
                EXPECT_EQ(ist.X, soll.X);
                EXPECT_EQ(ist.Y, soll.Y);
                const int32_t farbe = row.farbenGenau ? soll.Farbe : soll.Farbe == 0 ? -1 : 254;
                EXPECT_EQ(ist.Farbe, farbe) << "frame " << f << " point " << i + 1;
            }
        }
    }
}

// A 32-byte header as the program writes it (its identifier in the name fields).
std::string KopfVJ(int format, int anzahl, int frame, int gesamt) {
    return Kopf(format, anzahl, frame, gesamt).replace(8, 16, kKennung);
}

TEST_F(IldaWriter, AnEmptyMiddleFrameIsOneBlankedPointAndLaterFramesSurvive) {
    // Frames: a red and a black point; none; one white point.
    const std::vector<std::vector<LaserPoint>> figur{{{10, 20, 3840, 0}, {30, 40, 0, 0}}, {}, {{-5, -6, 4095, 0}}};
    // The whole file of each choice from the layout tables: the empty frame is a record at
    // (0, 0), blanked and last (status 192), black.
    struct Row {
        const char* antwort;
        std::string datei;
        int32_t leereFarbe;  // the colour the stand-in point reads back with
    };
    const std::string t0 = Kopf3(2) + std::string("\xFF\0\0\0\0\0", 6), t1 = Kopf3(1) + std::string(3, '\0'),
                      t2 = Kopf3(1) + std::string(3, '\xFF');
    const std::string frames1[] = {KopfVJ(1, 2, 0, 3) + Rec1(10, 20, 0, 254) + Rec1(30, 40, 192, 0),
                                   KopfVJ(1, 1, 1, 3) + Rec1(0, 0, 192, 0), KopfVJ(1, 1, 2, 3) + Rec1(-5, -6, 128, 254)};
    const Row rows[] = {
        {"1", t0 + frames1[0] + t1 + frames1[1] + t2 + frames1[2] + KopfVJ(1, 0, 0, 3), 0},
        {"3", frames1[0] + frames1[1] + frames1[2] + KopfVJ(1, 0, 0, 3), -1},
        {"5",
         KopfVJ(5, 2, 0, 3) + Rec5(10, 20, 0, 0, 0, 255) + Rec5(30, 40, 192, 0, 0, 0) + KopfVJ(5, 1, 1, 3) +
             Rec5(0, 0, 192, 0, 0, 0) + KopfVJ(5, 1, 2, 3) + Rec5(-5, -6, 128, 255, 255, 255) + KopfVJ(5, 0, 0, 3),
         0},
        {"6",
         KopfVJ(0, 2, 0, 3) + Rec0(10, 20, 0, 0, 254) + Rec0(30, 40, 0, 192, 0) + KopfVJ(0, 1, 1, 3) +
             Rec0(0, 0, 0, 192, 0) + KopfVJ(0, 1, 2, 3) + Rec0(-5, -6, 0, 128, 254) + KopfVJ(1, 0, 0, 3),
         -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("choice ") + row.antwort);
        ResetShowData();
        frmHaupt.Standard_QDL_Palette_erstellen();
        Figur(figur);
        const std::string datei = Path(std::string("mitte") + row.antwort + ".ild");
        EXPECT_EQ(Exportieren(datei, row.antwort), row.datei);

        Figures(0) = LeereFigur();
        Lesen(editortest::ReadFile(datei));
        EXPECT_EQ(Boxen().size(), 0u);
        ASSERT_EQ(Fig().Frames.UBound(), 2);  // the third frame is not lost
        const auto& leer = Fig().Frames(1).Punkte;
        ASSERT_EQ(leer.UBound(), 1);
        EXPECT_EQ(leer(1), (LaserPoint{0, 0, row.leereFarbe, 0}));
        const auto& letzter = Fig().Frames(2).Punkte;
        ASSERT_EQ(letzter.UBound(), 1);
        EXPECT_EQ(letzter(1).X, -5);
        EXPECT_EQ(letzter(1).Y, -6);
    }
}

TEST_F(IldaWriter, AnUnwritableTargetShowsTheAccessMessageAndWritesNothing) {
    ZweiFrames();
    std::filesystem::create_directories(Path("ordner.ild"));
    frmHaupt.Antwortdbl = 0;
    rt::Dialogs::respond(rt::Answer::File(Path("ordner.ild")), T(195));
    rt::Dialogs::respond(rt::vbOK, " 75. frmHaupt, Sub IldaSpeichern");
    frmHaupt.cmdExportIlda.SetValue(true);
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Fehler #  75 75. frmHaupt, Sub IldaSpeichern          Fehler bei "
                                                "Zugriff auf Datei: " +
                                                Path("ordner.ild")});
    EXPECT_EQ(frmHaupt.Antwortdbl, rt::vbOK);  // the box's answer is stored
    EXPECT_TRUE(std::filesystem::is_directory(Path("ordner.ild")));
    EXPECT_EQ(vb::FreeFile(), 1);
}

} // namespace
