// The automatic DMX and MIDI mappings of the live keys.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/frmLive.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture for the automatic key mappings: SetUp puts figures on a few key slots, a test runs a
// mapping through the window's own handler, and Zeile turns a stretch of the resulting table into
// text that is compared whole. A slot is bank * 250 + key code, so 2 * 250 + 90 = 590 is key 90 in
// bank 2.
class LiveKeyMapping : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        LoadShippedTexts();
        // Bank 0: "0", "A" and "Ü" carry figures, Enter (not a figure key) too; bank 2: "Z".
        for (long slot : {48L, 65L, 186L, 13L, 2L * 250 + 90}) KeyFigur(slot) = 1;
        // A leftover entry far behind the values the few keys need; it only vanishes if the
        // mapping clears the whole row first.
        Dmx2Tasten(0, 200) = 77;
        Midi2Tasten(1, 5) = 0;
    }
    // Both ends are included and the comma is left off after the last value: entries 4 to 7 of a
    // row read like "32,32,0,0".
    static std::string Zeile(const vb::VBArray2<uint8_t>& t, int bank, long von, long bis) {
        std::string s;
        for (long v = von; v <= bis; ++v) s += std::to_string(t(bank, v)) + (v < bis ? "," : "");
        return s;
    }
};

TEST_F(LiveKeyMapping, DmxGivesEachFigureKeyFiveValuesInKeyOrder) {
    frmLive.cmdMapAlleTasten2DMX_Click();
    EXPECT_EQ(Zeile(Dmx2Tasten, 0, 0, 5), "32,32,32,32,32,32");
    // Values 0 to 5 belong to the space key, then each figure key takes five: 48 on 6-10, 65 on
    // 11-15, 186 on 16-20. Key 13 has a figure but gets no values, and 21 is already free.
    EXPECT_EQ(Zeile(Dmx2Tasten, 0, 6, 21), "48,48,48,48,48,65,65,65,65,65,186,186,186,186,186,0");
    EXPECT_EQ(Dmx2Tasten(0, 200), 0) << "an older entry past the keys is cleared";
    EXPECT_EQ(Zeile(Dmx2Tasten, 1, 4, 7), "32,32,0,0") << "a bank without figures keeps only the space key";
    EXPECT_EQ(Zeile(Dmx2Tasten, 2, 6, 11), "90,90,90,90,90,0");
    EXPECT_EQ(keyListeGespeichert, 1);
}

TEST_F(LiveKeyMapping, MidiLaysTheKeysOnNotesFromTheAnswer) {
    struct Fall {
        const char* antwort;  // nullptr: Cancel
        int ersteNote;        // -1: table unchanged
        bool hinweis;
    };
    // Text that does not start with a number counts as 0 and still maps. Cancel and an empty
    // answer change nothing silently, while numbers outside 0 to 81 also bring up a message.
    const Fall faelle[] = {{"36", 36, false},
                           {"abc", 0, false},
                           {"APC Mini = 0    //   M-Audio Oxygen 49 = 36", 0, false},
                           {"81", 81, false},
                           {nullptr, -1, false},
                           {"", -1, false},
                           {"82", -1, true},
                           {"-1", -1, true},
                           {"70000", -1, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort ? f.antwort : "Cancel");
        // A successful mapping leaves no 0 behind, so zeroing all 13 banks first makes an
        // untouched table recognisable.
        for (int b = 0; b <= 12; ++b)
            for (long n = 0; n <= 127; ++n) Midi2Tasten(b, n) = 0;
        keyListeGespeichert = 0;
        rt::Dialogs::respond(f.antwort ? rt::Answer::Text(f.antwort) : rt::Answer::Cancel(), MessageTable(Sprache, 1053));
        if (f.hinweis) rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1877));
        frmLive.Command1_Click();
        if (f.ersteNote < 0) {
            EXPECT_EQ(Zeile(Midi2Tasten, 0, 0, 127), Zeile(Midi2Tasten, 5, 0, 127)) << "bank 0 untouched";
            EXPECT_EQ(Midi2Tasten(0, 36), 0);
            EXPECT_EQ(keyListeGespeichert, 0);
            continue;
        }
        const int n = f.ersteNote;
        EXPECT_EQ(Zeile(Midi2Tasten, 0, n, n + 2), "48,65,186");
        EXPECT_EQ(Midi2Tasten(2, n), 90);
        long nullen = 0, leer = 0;
        for (int b = 0; b <= 12; ++b)
            for (long v = 0; v <= 127; ++v) {
                nullen += Midi2Tasten(b, v) == 0;
                leer += Midi2Tasten(b, v) == 32;
            }
        EXPECT_EQ(nullen, 0) << "every other note plays the space key";
        // 13 banks of 128 notes are 1664 entries; the three figure keys of bank 0 and the one of
        // bank 2 leave 1660.
        EXPECT_EQ(leer, 13 * 128 - 4);
        EXPECT_EQ(keyListeGespeichert, 1);
    }
}

// The main window's "assign all figures" clears the tables on Yes and must map them again.
TEST_F(LiveKeyMapping, AssigningAllFiguresMapsDmxAndMidiAfterClearing) {
    for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s) KeyFigur(s) = 0;
    rt::Dialogs::respond(rt::vbYes, MessageTable(Sprache, 822));
    rt::Dialogs::respond(rt::vbYes, "Midi");
    rt::Dialogs::respond(rt::Answer::Text("10"), MessageTable(Sprache, 1053));
    frmHaupt.mnuAlleFigurenZuordnen_Click();
    // Entries 1 … 4 of the list lie on "0" … "3".
    EXPECT_EQ(Zeile(Dmx2Tasten, 0, 6, 26), "48,48,48,48,48,49,49,49,49,49,50,50,50,50,50,51,51,51,51,51,0");
    // The answer 10 puts "0" to "3" on notes 10 to 13; notes 9 and 14 on either side play the
    // space key.
    EXPECT_EQ(Zeile(Midi2Tasten, 0, 9, 14), "32,48,49,50,51,32");
}

} // namespace
