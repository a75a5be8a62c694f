// The fixture file (".ger") against bytes laid out by hand, its reader on short and damaged
// files, and the fixture list file "DMX_Geraeteliste.gel" through the list's buttons.
#include "editor/dmx/tests/DmxGeraeteFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace dmxtest;

void Put16(std::string& b, std::size_t at, int16_t v) { std::memcpy(&b[at], &v, 2); }
void Put32(std::string& b, std::size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }

TEST(DmxGeraetDatei, TheBlankFixtureIs11820ZeroBytes) {
    EXPECT_EQ(kGeraetMindestBytes, 11820u);
    EXPECT_EQ(DmxGeraetBytes(DmxGeraet{}), std::string(11820, '\0'));
}

// Every field at its offset: a four-letter name and a six-letter label on row 1 give 11,830
// bytes, the name at 11667, the seven channel bytes at 11673, the label at 11680.
TEST(DmxGeraetDatei, EveryFieldLiesAtItsOffset) {
    DmxGeraet g;
    g.StartAdresse = 0x0201;
    g.Kanalzahl = 9;
    g.Icon(1, 2) = 0x00ABCDEF;
    g.Icon(53, 53) = -1;
    g.GeraeteName = "Spot";
    g.RotKanal = 1, g.GruenKanal = 2, g.BlauKanal = 3, g.XKanalHigh = 4, g.XKanalLow = 5, g.YKanalHigh = 6,
    g.YKanalLow = 7;
    g.Beschriftung(1) = "Dimmer";
    g.Ueberblenden(1) = -1;
    g.MasterWirkt(24) = -1;

    std::string e(11830, '\0');
    Put16(e, 0, 0x0201);
    e[2] = 9;
    Put32(e, 3 + 4 * (1 + 54 * 2), 0x00ABCDEF);
    Put32(e, 3 + 4 * (53 + 54 * 53), -1);
    Put16(e, 11667, 4);
    e.replace(11669, 4, "Spot");
    for (int k = 0; k < 7; ++k) e[11673 + k] = static_cast<char>(k + 1);
    Put16(e, 11680, 6);
    e.replace(11682, 6, "Dimmer");
    // 23 empty labels (2 bytes each) end at 11734; crossfade rows, then master rows.
    Put16(e, 11734, -1);
    Put16(e, 11734 + 48 + 46, -1);

    const std::string bytes = DmxGeraetBytes(g);
    ASSERT_EQ(bytes.size(), 11830u);
    EXPECT_EQ(bytes, e);
    DmxGeraet gelesen;
    DmxGeraetAusBytes(e, gelesen);
    EXPECT_EQ(DmxGeraetBytes(gelesen), e);
    EXPECT_EQ(gelesen.GeraeteName, "Spot");
    EXPECT_EQ(gelesen.Icon(53, 53), -1);
    EXPECT_EQ(gelesen.MasterWirkt(24), -1);
}

TEST(DmxGeraetDatei, AnUmlautTakesOneByteAndReadsBack) {
    DmxGeraet g;
    g.GeraeteName = "Ger\xE4t";
    const std::string bytes = DmxGeraetBytes(g);
    ASSERT_EQ(bytes.size(), 11825u);
    EXPECT_EQ(bytes.substr(11667, 7), std::string("\x05\x00Ger\xE4t", 7));
    DmxGeraet gelesen;
    DmxGeraetAusBytes(bytes, gelesen);
    EXPECT_EQ(gelesen.GeraeteName, "Ger\xE4t");
}

// A short file reads its missing bytes as zeros; one that ends inside a string is damaged and
// changes nothing.
TEST(DmxGeraetDatei, AShortFileReadsZerosAStringCutShortIsDamage) {
    DmxGeraet voll;
    voll.StartAdresse = 300;
    voll.Icon(0, 0) = 0x112233;
    voll.GeraeteName = "Wash";
    voll.RotKanal = 2;
    voll.Beschriftung(1) = "Rot";
    voll.MasterWirkt(24) = -1;
    const std::string bytes = DmxGeraetBytes(voll);
    struct Fall {
        std::size_t laenge;
        bool beschaedigt;
        int16_t start;
        int32_t pixel;
        std::string name;
        uint8_t rot;
        int16_t master24;
    };
    const Fall faelle[] = {
        {0, false, 0, 0, "", 0, 0},
        {3, false, 300, 0, "", 0, 0},
        {11667, false, 300, 0x112233, "", 0, 0},
        {11671, true, 0, 0, "", 0, 0},            // the name's length, half its text
        {11684, true, 0, 0, "", 0, 0},             // the first label's length, part of its text
        {bytes.size() - 1, false, 300, 0x112233, "Wash", 2, 255},  // the last value's low byte
        {bytes.size(), false, 300, 0x112233, "Wash", 2, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.laenge);
        DmxGeraet ziel;
        ziel.GeraeteName = "vorher";
        bool beschaedigt = false;
        try {
            DmxGeraetAusBytes(std::string_view(bytes).substr(0, f.laenge), ziel);
        } catch (const vb::VbError& e) {
            beschaedigt = true;
            EXPECT_EQ(e.Number(), vb::ErrInputPastEnd);
        }
        EXPECT_EQ(beschaedigt, f.beschaedigt);
        if (f.beschaedigt) {
            EXPECT_EQ(ziel.GeraeteName, "vorher");
            continue;
        }
        EXPECT_EQ(ziel.StartAdresse, f.start);
        EXPECT_EQ(ziel.Icon(0, 0), f.pixel);
        EXPECT_EQ(ziel.GeraeteName, f.name);
        EXPECT_EQ(ziel.RotKanal, f.rot);
        EXPECT_EQ(ziel.MasterWirkt(24), f.master24);
    }
}

// A list file is taken only whole: every cut short of its last record is refused and leaves
// the list as it was; the whole file and any longer one give the same list.
TEST(DmxGeraetelistenDatei, OnlyAWholeListFileIsTaken) {
    vb::VBArray<DmxGeraet> liste(0, 2);
    liste(1).GeraeteName = "Eins";
    liste(2).Beschriftung(24) = "Letzte";
    liste(2).MasterWirkt(24) = -1;
    const std::string bytes = DmxGeraetelisteBytes(liste);
    vb::VBArray<DmxGeraet> vorher(0, 0);
    vorher(0).GeraeteName = "vorher";
    for (std::size_t laenge = 1; laenge < bytes.size(); laenge += 97) {
        vb::VBArray<DmxGeraet> ziel = vorher;
        EXPECT_FALSE(DmxGeraetelisteAusBytes(std::string_view(bytes).substr(0, laenge), ziel)) << laenge;
        EXPECT_EQ(ziel.UBound(), 0);
        EXPECT_EQ(ziel(0).GeraeteName, "vorher");
    }
    for (const std::string& ganz : {bytes, bytes + std::string(50, '\xFF')}) {
        vb::VBArray<DmxGeraet> ziel = vorher;
        ASSERT_TRUE(DmxGeraetelisteAusBytes(ganz, ziel));
        ASSERT_EQ(ziel.UBound(), 2);
        EXPECT_EQ(DmxGeraetelisteBytes(ziel), bytes);
    }
}

// ---- through the window ---------------------------------------------------------------------------

class DmxGeraeteDateien : public DmxGeraeteFenster {
protected:
    std::string ListenPfad() const { return ProgrammDataPfad + "DMX_Geraeteliste.gel"; }
    static std::string ListenBytes(int32_t n, const std::vector<DmxGeraet>& records) {
        std::string b(4, '\0');
        std::memcpy(&b[0], &n, 4);
        for (const DmxGeraet& g : records) b += DmxGeraetBytes(g);
        return b;
    }
    static std::vector<std::string> Namen() {
        std::vector<std::string> v;
        for (long i = 0; i <= DmxGeraete.UBound(); ++i) v.push_back(DmxGeraete(i).GeraeteName);
        return v;
    }
};

TEST_F(DmxGeraeteDateien, LoadingAFixtureFileGrowsTheListAMissingFileIsBlankADamagedOneChangesNothing) {
    DmxGeraet g = Geraet("Scan", 7, 2);
    Schreiben(Datei("scan.ger"), DmxGeraetBytes(g));
    EXPECT_TRUE(frmDMX.DMXGeraet_Laden(Datei("scan.ger"), 2));
    ASSERT_EQ(DmxGeraete.UBound(), 2);
    EXPECT_EQ(DmxGeraetBytes(DmxGeraete(2)), DmxGeraetBytes(g));

    DmxGeraete(1).GeraeteName = "alt";
    EXPECT_TRUE(frmDMX.DMXGeraet_Laden(Datei("fehlt.ger"), 1));
    EXPECT_EQ(DmxGeraetBytes(DmxGeraete(1)), DmxGeraetBytes(DmxGeraet{}));

    Schreiben(Datei("kaputt.ger"), DmxGeraetBytes(g).substr(0, 11670));
    rt::Dialogs::respond(rt::vbOK, Text(1862));
    EXPECT_FALSE(frmDMX.DMXGeraet_Laden(Datei("kaputt.ger"), 3));
    EXPECT_NE(LetzteMeldung().find("kaputt.ger"), std::string::npos);
    EXPECT_EQ(DmxGeraete.UBound(), 2);
    EXPECT_EQ(DmxGeraete(2).GeraeteName, "Scan");
}

// Three fixtures: n = 3 and four records, the working copy first; read back, the list shows
// three entries and the working copy returns; bytes after the records are ignored.
TEST_F(DmxGeraeteDateien, AListOfThreeIsNThreeAndFourRecordsAndReadsBack) {
    Liste({Geraet("A", 1, 1), Geraet("Bb", 11, 2), Geraet("C\xE4", 21)});
    DmxGeraete(0).GeraeteName = "Arbeitskopie";
    Knopf(frmDMX.cmdGeraetelisteSpeichern);
    const std::string erwartet = ListenBytes(3, {DmxGeraete(0), DmxGeraete(1), DmxGeraete(2), DmxGeraete(3)});
    const std::string datei = Lesen(ListenPfad());
    EXPECT_EQ(datei.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
    // The count, four blank sizes, then the names' and the labels' bytes.
    EXPECT_EQ(datei.size(), 4 + 4 * 11820u + (12 + 1 + 2 + 2) + (2 + 2 + 2));
    EXPECT_EQ(datei, erwartet);

    Knopf(frmDMX.cmdClearGeraeteliste);
    EXPECT_EQ(Namen(), std::vector<std::string>({""}));
    EXPECT_TRUE(Angezeigt().empty());

    Schreiben(ListenPfad(), erwartet + "trailing bytes");
    Knopf(frmDMX.cmdGeraetelisteLaden);
    EXPECT_EQ(Namen(), std::vector<std::string>({"Arbeitskopie", "A", "Bb", "C\xE4"}));
    EXPECT_EQ(Angezeigt(), std::vector<std::string>({"A", "Bb", "C\xE4"}));
}

TEST_F(DmxGeraeteDateien, AMissingOrEmptyListFileGivesAnEmptyListAndKeepsTheSelection) {
    for (bool leer : {false, true}) {
        SCOPED_TRACE(leer);
        Liste({Geraet("A", 1), Geraet("B", 2)});
        DmxGeraete(0).GeraeteName = "Arbeitskopie";
        GeraeteAuswahl(1) = 2;
        std::filesystem::remove(ListenPfad());
        if (leer) Schreiben(ListenPfad(), "");
        Knopf(frmDMX.cmdGeraetelisteLaden);
        EXPECT_EQ(Namen(), std::vector<std::string>({""}));
        EXPECT_TRUE(Angezeigt().empty());
        EXPECT_EQ(Auswahl(), std::vector<int>({2}));
    }
}

// A list file that does not hold the records its count promises is refused by name; list and
// display stay as they were.
TEST_F(DmxGeraeteDateien, AListFileWithoutItsRecordsIsRefusedAndTheListStays) {
    const DmxGeraet eins = Geraet("Eins", 1);
    std::string kurzerName = ListenBytes(1, {DmxGeraet{}, eins});
    kurzerName.resize(kurzerName.size() - 60);  // the second record ends inside its name
    const struct {
        const char* was;
        std::string bytes;
    } faelle[] = {
        {"n = 1000 in a short file", ListenBytes(1000, {DmxGeraet{}, eins})},
        {"negative n", ListenBytes(-1, {DmxGeraet{}})},
        {"n = 0 without its record", ListenBytes(0, {})},
        {"three bytes", std::string("\x01\x00\x00", 3)},
        {"a record cut inside a string", kurzerName},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Liste({Geraet("A", 1), Geraet("B", 2)});
        Schreiben(ListenPfad(), f.bytes);
        rt::Dialogs::respond(rt::vbOK, Text(1864));
        Knopf(frmDMX.cmdGeraetelisteLaden);
        EXPECT_NE(LetzteMeldung().find(ListenPfad()), std::string::npos);
        EXPECT_EQ(Namen(), std::vector<std::string>({"", "A", "B"}));
        EXPECT_EQ(Angezeigt(), std::vector<std::string>({"A", "B"}));
    }
}

TEST_F(DmxGeraeteDateien, AListThatCannotBeWrittenIsToldByName) {
    std::filesystem::create_directories(ListenPfad());  // a folder where the file would go
    rt::Dialogs::respond(rt::vbOK, Text(1863));
    Knopf(frmDMX.cmdGeraetelisteSpeichern);
    EXPECT_NE(LetzteMeldung().find("DMX_Geraeteliste.gel"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(ListenPfad()));
}

} // namespace
