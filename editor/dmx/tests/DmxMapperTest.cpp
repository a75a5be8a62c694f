// The DMX mapper on a simulated DMX device: its commands on the routing matrix and the list,
// opening it from the desk, the default map and map files.
#include "editor/dmx/tests/DmxFixture.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace dmxtest;

// Drives the DMX window through its controls and compares three views of one state: the global
// matrix DmxRouting, the entries in lstDMXMap, and the bytes in map files or on the simulated
// output. A cell is addressed source first, target second; -1 routes the pair and 0 does not. The
// tests mostly edit the matrix first, then move the mapper to a channel so that its list is filled
// from those edits, queue the dialog's answer, and only then click. The last test uses the shipped
// texts in place of the short ones set here.
constexpr const char* kFrage = "Target channel?";

class DmxMapper : public DmxPlayback {
protected:
    void SetUp() override {
        DmxPlayback::SetUp();
        // Text 1249 holds a colon of its own: the target is read after the last one.
        for (int sprache : {0, 1}) {
            // An entry then reads "Ch: 3 -> out: 12"; reading after the first colon would start at
            // source 3, not at target 12.
            MessageTable.Set(sprache, 1249, "Ch: ");
            MessageTable.Set(sprache, 1250, " -> out: ");
            MessageTable.Set(sprache, 582, kFrage);
            MessageTable.Set(sprache, 447, "simple view");
            MessageTable.Set(sprache, 1651, "Aktueller Kanal");
        }
        // The limit behind many expectations below: target 25 is refused, a source above 24 lists
        // nothing of its own, and a frame is 25 bytes long.
        DmxKanalzahl = 24;
        ProgrammDataPfad = Root() + "/pd/";
        StartPfad(6) = Root() + "/maps";
        std::filesystem::create_directories(ProgrammDataPfad);
        std::filesystem::create_directories(StartPfad(6));
        frmDMX.scrMulti.SetValue(0);
        frmDMX.Show();
        rt::input::SetWindowState(frmDMX, rt::vbNormal);
        // Channel numbers in these tests rest on 50 labels a bank: bank × 50 + label.
        ASSERT_EQ(frmDMX.lblNummer.Count(), 50);
    }
    static void Klick(rt::CheckBox& k) { k.SetValue(rt::vbChecked); }
    // The mapper on channel s, as the channel chooser opens it.
    static void Kanal(int s) {
        // Moves the bar to some other channel first, so that setting s is a change of value even
        // when the bar already stands at s. Tests that edit the matrix or the texts and reopen the
        // same channel rely on this to get a fresh list.
        frmDMX.scrKanal.SetValue(s == 1 ? 2 : 1);
        frmDMX.scrKanal.SetValue(s);
        ASSERT_EQ(frmDMX.AktuellerSchieberegler, s);
    }
    static std::vector<std::string> Liste() {
        std::vector<std::string> v;
        for (int i = 0; i < frmDMX.lstDMXMap.ListCount(); ++i) v.push_back(frmDMX.lstDMXMap.List(i));
        return v;
    }
    // Must match the texts from SetUp and the list's order, targets ascending. A test that changes
    // the texts has to compare with a literal entry instead.
    static std::vector<std::string> Eintraege(int s, std::vector<int> ziele) {
        std::vector<std::string> v;
        for (int t : ziele) v.push_back("Ch: " + std::to_string(s) + " -> out: " + std::to_string(t));
        return v;
    }
    using Matrix = std::vector<int16_t>;
    static Matrix Kopie() {
        Matrix m;
        // Covers all 512 × 512 cells, not just the channels in use, so a stray change anywhere
        // shows up. The source is the outer loop here, the reverse of the map file.
        for (long s = 1; s <= 512; ++s)
            for (long t = 1; t <= 512; ++t) m.push_back(DmxRouting(s, t));
        return m;
    }
    static int16_t& Zelle(Matrix& m, int s, int t) { return m[static_cast<std::size_t>((s - 1) * 512 + (t - 1))]; }
    // The bytes a map file holds for the matrix: output-major, source fastest, int16 LE.
    static std::string MapBytes() {
        std::string b;
        for (long t = 1; t <= 512; ++t)
            for (long s = 1; s <= 512; ++s) {
                // As unsigned, -1 is 0xFFFF and gives the bytes FF FF. Two bytes a cell make 512 ×
                // 512 × 2 = 524,288 bytes.
                const auto v = static_cast<uint16_t>(DmxRouting(s, t));
                b.push_back(static_cast<char>(v & 0xFF));
                b.push_back(static_cast<char>(v >> 8));
            }
        return b;
    }
    static std::string Lesen(const std::string& pfad) {
        std::ifstream f(pfad, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static std::vector<int> Ausgang() {
        Modul_Global::Send_DMX();
        // The frame as the device received it: start code, then channels 1 … DmxKanalzahl.
        const std::vector<uint8_t> out = dac::sim::State(Family::Tivra, 0).dmxOut[0];
        // 1 start code + 24 channels. Any other length gives an empty result, which callers catch
        // by its size; otherwise channel c lies at index c - 1.
        if (out.size() != 25) return {};
        return std::vector<int>(out.begin() + 1, out.end());
    }
};

TEST_F(DmxMapper, CommandsChangeTheMatrixAndRefillTheList) {
    // Gives back an action instead of queueing at once: the whole table is built before the first
    // case runs, and each answer may be queued only when its own case is due.
    auto hinzufuegen = [](rt::Answer a) {
        return [a] {
            rt::Dialogs::respond(a, kFrage);
            Klick(frmDMX.cmdHinzufuegen);
        };
    };
    auto text = [&](const char* t) { return hinzufuegen(rt::Answer::Text(t)); };
    auto loeschen = [](int eintrag) {
        return [eintrag] {
            frmDMX.lstDMXMap.SetListIndex(eintrag);
            Klick(frmDMX.cmdLoeschen);
        };
    };
    struct Fall {
        const char* name;
        int kanal;
        std::function<void()> vorher;  // routing set up before the mapper opens
        std::function<void()> aktion;
        // Targets the list shows afterwards, in order; those above 24 are not shown.
        std::vector<int> liste;
        std::vector<std::tuple<int, int, int16_t>> aenderungen;  // (s, t, value) against before
    };
    // Resetting 7 clears 7 → 3 and restores 7 → 7, but 7 → 40 stays, as it lies past the 24 in
    // use. Resetting 30 clears its targets up to 24 and sets none. Halves round to the even
    // number: 3.5 adds 4, 2.5 adds 2. "Reset all" works on sources and targets 1 … 24 only, so 30
    // → 5 and 26 → 2 survive and 25 → 25 stays off; that is why channel 30 still lists 5.
    const Fall faelle[] = {
        {"reset 7", 7, [] { DmxRouting(7, 3) = -1; DmxRouting(7, 7) = 0; DmxRouting(7, 40) = -1; },
         [] { Klick(frmDMX.cmdReset); }, {7}, {{7, 3, 0}, {7, 7, -1}}},
        {"reset above the channels in use", 30, [] { DmxRouting(30, 5) = -1; DmxRouting(30, 24) = -1; },
         [] { Klick(frmDMX.cmdReset); }, {}, {{30, 5, 0}, {30, 24, 0}}},
        {"add 3.5", 1, nullptr, text("3.5"), {1, 4}, {{1, 4, -1}}},
        {"add 2.5", 1, nullptr, text("2.5"), {1, 2}, {{1, 2, -1}}},
        {"add 24", 1, nullptr, text("24"), {1, 24}, {{1, 24, -1}}},
        {"add 0", 1, nullptr, text("0"), {1}, {}},
        {"add a word", 1, nullptr, text("abc"), {1}, {}},
        {"add nothing", 1, nullptr, text(""), {1}, {}},
        {"add cancelled", 1, nullptr, hinzufuegen(rt::Answer::Cancel()), {1}, {}},
        {"add past the channels in use", 1, nullptr, text("25"), {1}, {}},
        {"delete own target", 5, nullptr, loeschen(0), {}, {{5, 5, 0}}},
        {"delete the second", 3, [] { DmxRouting(3, 12) = -1; }, loeschen(1), {3}, {{3, 12, 0}}},
        {"delete without a selection", 3, nullptr, loeschen(-1), {3}, {}},
        {"reset all", 30,
         [] { DmxRouting(3, 9) = -1; DmxRouting(9, 9) = 0; DmxRouting(30, 5) = -1; DmxRouting(25, 25) = 0; DmxRouting(26, 2) = -1; },
         [] { Klick(frmDMX.cmdResetAlle); }, {5}, {{3, 9, 0}, {9, 9, -1}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DmxRoutingIdentitaet();
        if (f.vorher) f.vorher();
        Kanal(f.kanal);
        // Copied after the preparation, so the table's changes are those of the action alone.
        Matrix erwartet = Kopie();
        for (const auto& [s, t, w] : f.aenderungen) Zelle(erwartet, s, t) = w;
        f.aktion();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Liste(), Eintraege(f.kanal, f.liste));
        EXPECT_TRUE(Kopie() == erwartet) << "the matrix changed otherwise";
    }
}

TEST_F(DmxMapper, AddProposesTheCurrentChannelAndAnEntryWithoutAColonIsKept) {
    Kanal(6);
    // Cleared after the list was filled, so the add has something to do; with 6 → 6 still set, the
    // list check would pass without it.
    DmxRouting(6, 6) = 0;
    rt::Dialogs::respond(rt::Answer::Text("6"), kFrage);
    Klick(frmDMX.cmdHinzufuegen);
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(rt::Dialogs::Shown().back().defaultText, "6");
    EXPECT_EQ(Liste(), Eintraege(6, {6}));

    // Texts without a colon: nothing tells the target, delete leaves the routing alone.
    MessageTable.Set(Sprache, 1249, "Ch ");
    MessageTable.Set(Sprache, 1250, " to ");
    // Reopened to refill the list; the entry from before still has its colons.
    Kanal(6);
    ASSERT_EQ(Liste(), std::vector<std::string>{"Ch 6 to 6"});
    frmDMX.lstDMXMap.SetListIndex(0);
    Klick(frmDMX.cmdLoeschen);
    EXPECT_EQ(DmxRouting(6, 6), -1);
}

TEST_F(DmxMapper, OutputsFollowTheEditedRouting) {
    DmxSchritt& schritt = DmxMakros(AktuellesMakro).Schritte(AktuellerSchritt);
    for (long s = 1; s <= 24; ++s) schritt.Wert(s) = 0;
    schritt.Wert(3) = 50;
    schritt.Wert(4) = 120;
    schritt.Wert(5) = 200;
    schritt.Wert(9) = 7;
    // Channel 9's own value 7 must not reach output 9, which is to show only what 3 and 4 send.
    DmxRouting(9, 9) = 0;
    for (int s : {3, 4}) {
        Kanal(s);
        rt::Dialogs::respond(rt::Answer::Text("9"), kFrage);
        Klick(frmDMX.cmdHinzufuegen);
        EXPECT_EQ(Liste(), Eintraege(s, {s, 9}));
    }
    Kanal(5);
    frmDMX.lstDMXMap.SetListIndex(0);
    Klick(frmDMX.cmdLoeschen);
    ASSERT_TRUE(Liste().empty());
    std::vector<int> aus = Ausgang();
    ASSERT_EQ(aus.size(), 24u);
    // Channels 3 and 4 both feed output 9 and the larger value wins, 120 over 50. The last source
    // winning would give 120 as well; raising channel 3 to 230 below tells the two apart.
    EXPECT_EQ(aus[9 - 1], 120);
    EXPECT_EQ(aus[3 - 1], 50);
    EXPECT_EQ(aus[5 - 1], 0) << "channel 5 feeds nothing";
    for (int w : aus) EXPECT_NE(w, 200);
    schritt.Wert(3) = 230;
    aus = Ausgang();
    EXPECT_EQ(aus[9 - 1], 230);
}

TEST_F(DmxMapper, OpeningFromTheDeskAndFromTheButton) {
    // A double click on number label 3 of bank 2: channel 103, the view stays.
    frmDMX.scrMulti.SetValue(2);
    // A marker text: it survives only if opening from a label leaves the view button alone.
    frmDMX.cmdIntelligentDMX.SetCaption("fixture view");
    ASSERT_TRUE(rt::input::DblClick(frmDMX.lblNummer(3), rt::vbLeftButton, 0, 10, 10));
    EXPECT_EQ(frmDMX.AktuellerSchieberegler, 103);
    EXPECT_EQ(frmDMX.scrKanal.Value(), 103);
    EXPECT_EQ(frmDMX.lblKanal.Caption(), "Aktueller Kanal 103");
    EXPECT_TRUE(frmDMX.frmDMXmap.Visible());
    EXPECT_EQ(frmDMX.cmdIntelligentDMX.Caption(), "fixture view");
    EXPECT_TRUE(Liste().empty()) << "103 lies above the channels in use";

    // Labels past the matrix (bank 10 reaches 550) open nothing.
    frmDMX.frmDMXmap.SetVisible(false);
    frmDMX.scrMulti.SetValue(10);
    // 10 × 50 + 13 = 513, the first channel past the matrix.
    ASSERT_TRUE(rt::input::DblClick(frmDMX.lblNummer(13), rt::vbLeftButton, 0, 10, 10));
    EXPECT_EQ(frmDMX.AktuellerSchieberegler, 103);
    EXPECT_FALSE(frmDMX.frmDMXmap.Visible());

    // The mapper button from the fixture view: back to the simple view, mapper on the channel.
    frmDMX.AktuellerSchieberegler = 7;
    frmDMX.frameDMXscrS.SetVisible(false);
    frmDMX.frmIntelligentDMX.SetVisible(true);
    frmDMX.mnuIntelligentDMX.SetChecked(true);
    frmDMX.mnuEinfacheDMXRegler.SetChecked(false);
    Klick(frmDMX.cmdDMXMapper);
    EXPECT_EQ(frmDMX.cmdIntelligentDMX.Caption(), "simple view");
    EXPECT_FALSE(frmDMX.mnuIntelligentDMX.Checked());
    EXPECT_TRUE(frmDMX.mnuEinfacheDMXRegler.Checked());
    EXPECT_TRUE(frmDMX.frameDMXscrS.Visible());
    EXPECT_FALSE(frmDMX.frmIntelligentDMX.Visible());
    EXPECT_FALSE(frmDMX.frmAddDMXGeraet.Visible());
    EXPECT_TRUE(frmDMX.frmDMXmap.Visible());
    EXPECT_EQ(frmDMX.lblKanal.Caption(), "Aktueller Kanal 7");
    EXPECT_EQ(Liste(), Eintraege(7, {7}));
    EXPECT_EQ(frmDMX.cmdDMXMapper.Value(), rt::vbUnchecked);
}

// The channel caption in the session's language, from the shipped texts.
TEST_F(DmxMapper, TheChannelCaptionIsInTheSessionsLanguage) {
    // SetUp gave both languages the same German caption, with which the English case could not
    // pass.
    LoadShippedTexts();
    for (const auto& [sprache, soll] : {std::pair{0, "Aktueller Kanal 5"}, std::pair{1, "Current channel 5"}}) {
        Sprache = sprache;
        Kanal(5);
        EXPECT_EQ(frmDMX.lblKanal.Caption(), soll);
    }
}

TEST_F(DmxMapper, MapsAreSavedLoadedAndCancelledWithoutTouchingFiles) {
    const std::string standard = ProgrammDataPfad + "DMX.map";
    Kanal(2);
    rt::Dialogs::respond(rt::Answer::Text("11"), kFrage);
    Klick(frmDMX.cmdHinzufuegen);
    DmxRouting(400, 3) = -1;  // past the channels in use: kept in the file too
    Klick(frmDMX.cmdSchliessen);
    EXPECT_FALSE(frmDMX.frmDMXmap.Visible());
    const std::string bytes = Lesen(standard);
    EXPECT_EQ(bytes.size(), 524288u);
    EXPECT_TRUE(bytes == MapBytes());
    // By hand: DmxRouting(2, 11) at ((11 - 1) × 512 + (2 - 1)) × 2.
    EXPECT_EQ(static_cast<uint8_t>(bytes[(10 * 512 + 1) * 2]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[(10 * 512 + 1) * 2 + 1]), 0xFF);
    EXPECT_EQ(bytes[(1 * 512 + 2) * 2], 0) << "DmxRouting(3, 2) is not set";

    // Saved under a chosen name, changed, loaded back: the saved matrix returns.
    const std::string datei = StartPfad(6) + "/show.map";
    rt::Dialogs::respond(rt::Answer::File(datei));
    Klick(frmDMX.cmdSpeichernUnter);
    EXPECT_EQ(frmDMX.DMXDateiname, datei);
    const Matrix gespeichert = Kopie();
    ASSERT_EQ(Lesen(datei).size(), 524288u);
    // Takes 2 → 11 out again, so that loading has a difference to undo.
    Klick(frmDMX.cmdResetAlle);
    ASSERT_FALSE(Kopie() == gespeichert);
    rt::Dialogs::respond(rt::Answer::File(datei));
    Klick(frmDMX.cmdLaden);
    EXPECT_TRUE(Kopie() == gespeichert);
    EXPECT_EQ(Liste(), Eintraege(2, {2, 11}));
    const auto& dialog = rt::Dialogs::Shown().back();
    EXPECT_EQ(dialog.defaultText, ".map");

    // Cancelled: no file read, written or deleted.
    Klick(frmDMX.cmdResetAlle);
    const Matrix zurueckgesetzt = Kopie();
    rt::Dialogs::respond(rt::Answer::Cancel());
    Klick(frmDMX.cmdLaden);
    EXPECT_TRUE(Kopie() == zurueckgesetzt);
    rt::Dialogs::respond(rt::Answer::Cancel());
    Klick(frmDMX.cmdSpeichernUnter);
    // The default map's bytes serve here, since the matrix did not change between closing the
    // mapper and saving under the chosen name.
    EXPECT_TRUE(Lesen(datei) == bytes) << "the saved map is untouched";
    EXPECT_EQ(frmDMX.DMXDateiname, datei);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

} // namespace

namespace {

using namespace dmxtest;

// The shipped language files: every caption of the window in both languages, and entries of
// the mapper whose target follows their last colon in each of them.
TEST_F(DmxPlayback, TheShippedLanguageFilesHoldTheCaptionAndMapperTexts) {
    ASSERT_TRUE(Modul_Global::DateiExistiert(editortest::BuiltProgramFolder() + "/1_Language.bin"))
        << "build the language_files target";
    LoadShippedTexts();
    std::vector<int> texte = {582, 1245, 1246, 1247, 1249, 1250, 1251, 1253, 1651, 1653};
    // 77 numbers less 5, plus the ten above: 82 texts checked in each language.
    for (int n = 407; n <= 483; ++n)
        if (n != 438 && n != 444 && n != 448 && n != 468 && n != 469) texte.push_back(n);
    for (int lang : {0, 1}) {
        for (int n : texte) EXPECT_NE(MessageTable(lang, n), "") << "text " << n << " language " << lang;
        // Source and target differ on purpose: if only text 1249 held a colon, the number read
        // would be 7, not 19.
        const std::string eintrag = MessageTable(lang, 1249) + "7" + MessageTable(lang, 1250) + "19";
        const auto doppelpunkt = eintrag.rfind(':');
        ASSERT_NE(doppelpunkt, std::string::npos) << lang;
        EXPECT_EQ(vb::Val(eintrag.substr(doppelpunkt + 1)), 19) << eintrag;
    }
}

} // namespace
