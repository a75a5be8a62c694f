// The assignment menu: automatic key assignment, the clears, saving and the free-key list.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/KeyBanks.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmZuordnung.h"
#include "editor/shell/KeyNames.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The fixture gives messages 820 to 822 the texts "M820" to "M822" in the current language, so a
// scripted answer shows which box it was meant for. The tests then click the real menu entries and
// read the global tables back. KeyFigur is a flat table: slot = bank * 250 + key code, so key 65
// in bank 2 is slot 565.
class KeyAssignmentMenu : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        for (int n : {820, 821, 822}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
        TastenNamenStandard();
    }
    // Entries 1 … n in the figure list.
    static void Eintraege(int n) {
        // The loop starts at 0, so n = 50 adds 51 items. The assignment begins with entry 1; item
        // 0 is not expected on any key.
        frmHaupt.lstFiguren.Clear();
        for (int e = 0; e <= n; ++e) frmHaupt.lstFiguren.AddItem("Eintrag " + std::to_string(e));
    }
    // Zeroes the whole table, not just the usable keys. Tests that skip this start with other
    // contents, such as the -1 that CancelKeepsTheAssignments finds in slot 32, and then get
    // question M820 first.
    static void TabelleLeeren() {
        for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s) KeyFigur(s) = 0;
    }
    // Scans the 250 codes of one bank in ascending order, so position k in the result is the key
    // that entry k + 1 takes in bank 0.
    static std::vector<int> Tasten() {
        std::vector<int> t;
        for (int c = 0; c < 250; ++c)
            if (Modul_Global::TasteZulaessig(static_cast<int16_t>(c))) t.push_back(c);
        return t;
    }
};

TEST_F(KeyAssignmentMenu, EntriesFillTheUsableKeysBankByBank) {
    const auto tasten = Tasten();
    ASSERT_EQ(tasten.size(), 47u);
    EXPECT_EQ(tasten.front(), 48);
    EXPECT_EQ(tasten.back(), 226);
    TabelleLeeren();
    Eintraege(50);
    // An all-zero table asks no first question.
    rt::Dialogs::respond(rt::vbNo, "M822");
    rt::Dialogs::respond(rt::vbNo, "Create also automaticaly Midi Maping?");
    frmHaupt.mnuAlleFigurenZuordnen.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    for (std::size_t k = 0; k < tasten.size(); ++k) EXPECT_EQ(KeyFigur(tasten[k]), static_cast<int>(k) + 1) << tasten[k];
    // Bank 0 takes entries 1 to 47, so entry 48 goes to the first usable key of bank 1: 250 + 48 =
    // 298. Entry 50 lands on 300 and slot 301 stays empty.
    EXPECT_EQ(KeyFigur(298), 48);
    EXPECT_EQ(KeyFigur(299), 49);
    EXPECT_EQ(KeyFigur(300), 50);
    EXPECT_EQ(KeyFigur(301), 0);
    EXPECT_EQ(KeyFigur(32), 0) << "the table was cleared first";
    EXPECT_EQ(keyListeGespeichert, 1);
    EXPECT_TRUE(frmLive.Visible());
}

TEST_F(KeyAssignmentMenu, MoreEntriesThanKeysStopAfterBankTwelveUnsaved) {
    TabelleLeeren();
    // Banks 0 to 12 with 47 keys each give 13 * 47 = 611 slots. Entry 611 still gets the very last
    // one, key 226 of bank 12, but a completely full table already counts as the overflow case.
    Eintraege(611);
    rt::Dialogs::respond(rt::vbOK, "M821");
    frmHaupt.mnuAlleFigurenZuordnen.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << "no DMX or MIDI question";
    EXPECT_EQ(KeyFigur(12 * 250 + 226), 611);
    EXPECT_EQ(keyListeGespeichert, 0);
    EXPECT_TRUE(frmLive.Visible());

    // One fewer fits: saved.
    frmLive.Hide();
    TabelleLeeren();
    Eintraege(610);
    rt::Dialogs::respond(rt::vbNo, "M822");
    rt::Dialogs::respond(rt::vbNo, "Midi");
    frmHaupt.mnuAlleFigurenZuordnen.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(KeyFigur(12 * 250 + 222), 610);
    EXPECT_EQ(keyListeGespeichert, 1);
}

TEST_F(KeyAssignmentMenu, CancelKeepsTheAssignments) {
    // The table is deliberately not emptied here, because question M820 comes only when
    // assignments exist.
    Eintraege(3);
    KeyFigur(65) = 2;
    rt::Dialogs::respond(rt::vbCancel, "M820");
    frmHaupt.mnuAlleFigurenZuordnen.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(KeyFigur(65), 2);
    EXPECT_EQ(KeyFigur(32), -1);
    EXPECT_EQ(frmHaupt.Antwortdbl, rt::vbCancel);
    EXPECT_EQ(keyListeGespeichert, 0);
}

TEST_F(KeyAssignmentMenu, ClearsKeepBankTwelveAndSave) {
    // The DMX and MIDI clears stop at bank 11, hence values on both sides of that border. The key
    // clear further down has no such exception and empties bank 12 too.
    Dmx2Tasten(0, 10) = 65;
    Dmx2Tasten(11, 255) = 66;
    Dmx2Tasten(12, 10) = 67;
    Midi2Tasten(3, 60) = 70;
    Midi2Tasten(12, 60) = 71;
    KeyFigur(12 * 250 + 90) = 4;
    frmHaupt.mnuDMXZuordnungenLoeschen.Click();
    EXPECT_EQ(Dmx2Tasten(0, 10), 0);
    EXPECT_EQ(Dmx2Tasten(11, 255), 0);
    EXPECT_EQ(Dmx2Tasten(12, 10), 67);
    EXPECT_EQ(Midi2Tasten(3, 60), 70);
    frmHaupt.mnuMidiZuordnungenLoeschen.Click();
    EXPECT_EQ(Midi2Tasten(3, 60), 0);
    EXPECT_EQ(Midi2Tasten(12, 60), 71);
    frmHaupt.mnuTastenZuordnungenLoeschen.Click();
    EXPECT_EQ(KeyFigur(12 * 250 + 90), 0);
    EXPECT_EQ(KeyFigur(32), 0);
    // Each of the three clears saves once by itself and without a box; the explicit save below
    // makes it four and confirms with a message.
    EXPECT_EQ(keyListeGespeichert, 3);
    rt::Dialogs::respond(rt::vbOK, "Key.ord file hafe been saved");
    frmHaupt.mnuSaveKeyOrdFile.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(keyListeGespeichert, 4);
}

TEST_F(KeyAssignmentMenu, FreeKeysListEveryUsableEmptySlot) {
    TabelleLeeren();
    KeyFigur(250 + 65) = -1;  // -1 is not free
    KeyFigur(2 * 250 + 66) = 3;
    frmHaupt.mnuFreieTastenZeigen.Click();
    const auto& liste = frmZuordnung.List1;
    EXPECT_TRUE(frmZuordnung.Visible());
    EXPECT_TRUE(liste.Visible());
    // All 611 usable slots minus the two filled above. The bank appears as a suffix, so slot 250 +
    // 65 would read "A +F1" and slot 2 * 250 + 66 "B +F2"; bank 0 has no suffix.
    EXPECT_EQ(liste.ListCount(), 611 - 2);
    std::vector<std::string> zeilen;
    for (int i = 0; i < liste.ListCount(); ++i) zeilen.push_back(liste.List(i));
    auto hat = [&](const std::string& z) { return std::find(zeilen.begin(), zeilen.end(), z) != zeilen.end(); };
    EXPECT_EQ(zeilen.front(), " Taste = 0 ist frei");
    EXPECT_TRUE(hat(" Taste = A ist frei"));
    EXPECT_TRUE(hat(" Taste = A +F2 ist frei"));
    EXPECT_FALSE(hat(" Taste = A +F1 ist frei"));
    EXPECT_FALSE(hat(" Taste = B +F2 ist frei"));
    EXPECT_FALSE(hat(" Taste =   ist frei")) << "the space key is no trigger key";
    EXPECT_NEAR(frmZuordnung.Height(), frmZuordnung.Width() * 1.414, 1);
}

} // namespace
