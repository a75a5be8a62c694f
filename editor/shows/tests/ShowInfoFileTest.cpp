// The show information file against bytes built field by field from its layout table: the
// cleared sheet, both string counts, a sheet with every field set, the first form and its
// conversion, cut and lying files, and the window's loader with its messages.
#include "ShowTestSupport.h"

#include "editor/shows/frmShowInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using timelinetest::Bytes;

// A string field: a 16-bit count below 65535 bytes, else FF FF and a 32-bit count.
Bytes& Str(Bytes& b, const std::string& s) {
    if (s.size() < 65535) b.Le(static_cast<uint16_t>(s.size()));
    else b.Le(static_cast<uint16_t>(0xFFFF)).Le(static_cast<uint32_t>(s.size()));
    b.b += s;
    return b;
}
Bytes& Flag(Bytes& b, bool v) { return b.I16(v ? -1 : 0); }

// Every field given a value of its own, so a field written in the wrong place shows.
ShowInfo VollesBlatt() {
    ShowInfo i;
    i.Lasershow = {"Nacht", "Lea", "1.2.2026", "7.1", false, true, true, 3, std::string("\x01\x02\x00\x03", 4)};
    i.Audio = {"song.wav", "3:10", "Band", "Titel", "Schnitt bei 2:00"};
    for (int p = 0; p < 4; ++p) {
        i.Technik.Projektor[p].Farbe = {p == 1, p == 0, p >= 2};
        i.Technik.Projektor[p].Scanspeed = std::to_string(20 + p) + "k";
    }
    i.Platzierung = {4, "Satelliten links"};
    for (int r = 0; r < 16; ++r) {
        i.Routing.Zuordnung[r][r % 4] = true;
        i.Routing.ProjektorRouting[r] = "P" + std::to_string(r);
    }
    i.Routing.WeitereInfos = "Routing-Notiz";
    i.DMX = {true, "Nebel", "Kanal 1"};
    i.Weitere.SonstigeInfos = "Danke";
    return i;
}

// The record's bytes built from the layout table, for the current form (16 routing rows) or
// the first form (4 rows, no heading).
std::string AusTabelle(const ShowInfo& i, int Zeilen) {
    Bytes b;
    if (Zeilen == 16) b.b = "Showinfo Version 2";
    const auto& l = i.Lasershow;
    for (const std::string* s : {&l.Showname, &l.Programmierer, &l.Datum, &l.Version}) Str(b, *s);
    Flag(b, l.Beamshow);
    Flag(b, l.Grafikshow);
    Flag(b, l.BeamGrafikshow);
    b.I16(l.Kartenzahl);
    Str(b, l.Bild);
    const auto& a = i.Audio;
    for (const std::string* s : {&a.Bezeichnung, &a.Gesamtlaenge, &a.Interpret, &a.Titel, &a.WeitereInfos}) Str(b, *s);
    for (const auto& p : i.Technik.Projektor) {
        for (bool f : p.Farbe) Flag(b, f);
        Str(b, p.Scanspeed);
    }
    b.I16(i.Platzierung.Setup);
    Str(b, i.Platzierung.SonstigeInfos);
    for (int r = 0; r < Zeilen; ++r)
        for (int c = 0; c < 4; ++c) Flag(b, i.Routing.Zuordnung[r][c]);
    for (int r = 0; r < Zeilen; ++r) Str(b, i.Routing.ProjektorRouting[r]);
    Str(b, i.Routing.WeitereInfos);
    Flag(b, i.DMX.KeineDmxShow);
    Str(b, i.DMX.VerwendeteGeraete);
    Str(b, i.DMX.SonstigeInfos);
    Str(b, i.Weitere.SonstigeInfos);
    return b.b;
}

std::string Hex(const std::string& s) {
    static const char* z = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += z[c >> 4];
        out += z[c & 15];
        out += ' ';
    }
    return out;
}

bool Gleich(const ShowInfo& a, const ShowInfo& b) { return ShowInfoBytes(a) == ShowInfoBytes(b); }

TEST(ShowInfoFile, ClearedSheetHasTheLayoutsBytes) {
    ShowInfo i = VollesBlatt();
    ShowInfoLeeren(i);
    const std::string bytes = ShowInfoBytes(i);
    // The heading, four empty strings, Beamshow True, the two other types False, one card,
    // the empty picture; then only empty strings, False flags and Setup 0.
    const std::string anfang = std::string("Showinfo Version 2") + std::string(8, '\0') + "\xFF\xFF" +
                               std::string(4, '\0') + std::string("\x01\x00", 2) + std::string(2, '\0');
    EXPECT_EQ(Hex(bytes.substr(0, anfang.size())), Hex(anfang));
    EXPECT_EQ(bytes.size(), 18u + 35 * 2 + 82 * 2) << "35 empty strings and 82 int16";
    EXPECT_EQ(bytes.find_first_not_of('\0', anfang.size()), std::string::npos);
    EXPECT_EQ(bytes, AusTabelle(i, 16));
}

TEST(ShowInfoFile, EveryFieldInItsPlaceAndBack) {
    const ShowInfo i = VollesBlatt();
    const std::string bytes = ShowInfoBytes(i);
    EXPECT_EQ(Hex(bytes), Hex(AusTabelle(i, 16)));
    ShowInfo gelesen;
    ASSERT_EQ(ShowInfoAusBytes(bytes + "behind the record", gelesen), "") << "bytes behind the record are ignored";
    EXPECT_TRUE(Gleich(gelesen, i));
    // Group 1's first flag is its blue: FF FF 00 00 00 00 at group 1 reads as blue only.
    EXPECT_TRUE(gelesen.Technik.Projektor[1].Farbe[0]);
}

TEST(ShowInfoFile, StringCountsChangeFormAt65535Bytes) {
    struct Fall {
        std::size_t laenge;
        std::string kopf;
    };
    const Fall faelle[] = {{1'000'010, std::string("\xFF\xFF\x4A\x42\x0F\x00", 6)},
                           {65535, std::string("\xFF\xFF\xFF\xFF\x00\x00", 6)},
                           {65534, std::string("\xFE\xFF", 2)}};
    for (const Fall& f : faelle) {
        ShowInfo i;
        ShowInfoLeeren(i);
        i.Lasershow.Bild.assign(f.laenge, 'x');
        const std::string bytes = ShowInfoBytes(i);
        // Bild follows the heading, four empty strings and four int16.
        const std::size_t at = 18 + 8 + 8;
        EXPECT_EQ(Hex(bytes.substr(at, f.kopf.size())), Hex(f.kopf)) << f.laenge;
        EXPECT_EQ(bytes.size(), 18u + 35 * 2 + 82 * 2 + f.laenge + f.kopf.size() - 2) << f.laenge;
        ShowInfo gelesen;
        ASSERT_EQ(ShowInfoAusBytes(bytes, gelesen), "") << f.laenge;
        EXPECT_EQ(gelesen.Lasershow.Bild.size(), f.laenge);
    }
}

// The first form: no heading, routing of rows 0 to 3 only. The flags of rows 0 to 3 come
// over, rows 4 to 15 and all routing texts come out empty, everything else as it was.
TEST(ShowInfoFile, FirstFormIsConverted) {
    const ShowInfo voll = VollesBlatt();
    const std::string alt = AusTabelle(voll, 4);
    EXPECT_EQ(AusTabelle(ShowInfo{}, 4).size(), 23u * 2 + 34 * 2) << "23 strings and 34 int16";
    ShowInfo gelesen = voll;  // every routing row set beforehand
    for (auto& zeile : gelesen.Routing.Zuordnung) zeile = {true, true, true, true};
    ASSERT_EQ(ShowInfoAusBytes(alt, gelesen), "");
    ShowInfo erwartet = voll;
    for (int r = 4; r < 16; ++r) erwartet.Routing.Zuordnung[r] = {};
    erwartet.Routing.ProjektorRouting = {};
    erwartet.Routing.WeitereInfos.clear();
    EXPECT_TRUE(Gleich(gelesen, erwartet));
    EXPECT_TRUE(gelesen.Routing.Zuordnung[3][3]);
    EXPECT_FALSE(gelesen.Routing.Zuordnung[4][0]);
    EXPECT_EQ(gelesen.Weitere.SonstigeInfos, "Danke");
}

// Every cut of either form, and a count claiming more than the file holds, is refused and
// changes nothing.
TEST(ShowInfoFile, CutAndLyingFilesAreRefused) {
    const ShowInfo voll = VollesBlatt();
    ShowInfo vorher;
    ShowInfoLeeren(vorher);
    vorher.Weitere.SonstigeInfos = "unberuehrt";
    for (const std::string& ganz : {AusTabelle(voll, 16), AusTabelle(voll, 4)}) {
        for (std::size_t n = 0; n < ganz.size(); ++n) {
            ShowInfo i = vorher;
            EXPECT_NE(ShowInfoAusBytes(ganz.substr(0, n), i), "") << n;
            EXPECT_TRUE(Gleich(i, vorher)) << n;
        }
    }
    // A 32-bit count of 2 GiB in a 40-byte file.
    std::string luegt = std::string("Showinfo Version 2") + std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6) + std::string(16, 'a');
    ShowInfo i = vorher;
    EXPECT_NE(ShowInfoAusBytes(luegt, i), "");
    EXPECT_TRUE(Gleich(i, vorher));
}

using ShowInfoLoader = showtest::ShowTest;

// The loader clears first, takes an old "[INFO].txt" as the notes, and a sheet replaces all.
TEST_F(ShowInfoLoader, ReadsTheSheetOverTheOldNote) {
    ShowInfos = VollesBlatt();
    editortest::WriteFile(Ordner + "[INFO].txt", "alte Notiz\r\nzweite Zeile");
    frmShowInfo.LadeShowInfo(Ordner, "Party.info");
    ShowInfo erwartet;
    ShowInfoLeeren(erwartet);
    erwartet.Weitere.SonstigeInfos = "alte Notiz\r\nzweite Zeile";
    EXPECT_TRUE(Gleich(ShowInfos, erwartet)) << "no sheet: cleared, with the note";
    EXPECT_EQ(frmShowInfo.Caption(), "ShowInfo: Datei Party.info");

    editortest::WriteFile(Ordner + "Party.info", ShowInfoBytes(VollesBlatt()));
    frmShowInfo.LadeShowInfo(Ordner, "Party.info");
    EXPECT_TRUE(Gleich(ShowInfos, VollesBlatt()));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// A damaged sheet is named in the message; the sheet stays as cleared.
TEST_F(ShowInfoLoader, DamagedSheetIsReportedAndLeavesTheClearedSheet) {
    ShowInfos = VollesBlatt();
    const std::string ganz = ShowInfoBytes(VollesBlatt());
    editortest::WriteFile(Ordner + "Party.info", ganz.substr(0, ganz.size() - 3));
    rt::Dialogs::respond(rt::vbOK, Ordner + "Party.info");
    frmShowInfo.LadeShowInfo(Ordner, "Party.info");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ShowInfo leer;
    ShowInfoLeeren(leer);
    EXPECT_TRUE(Gleich(ShowInfos, leer));
}

} // namespace
