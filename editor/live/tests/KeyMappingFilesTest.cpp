// The DMX-value and MIDI-note key tables written into the show folder: every entry at value ×
// 13 + bank, the files replaced whole, a failed save keeping the old file.
#include "LiveTestSupport.h"

#include "editor/live/KeyMappingFiles.h"
#include "platform/forms/Dialogs.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/vb/Files.h"

#include <filesystem>
#include <functional>

namespace {

using namespace livetest;

class KeyMappingFiles : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        folder = Root() + "/show";
        std::filesystem::create_directories(folder);
        // The savers take no path; the folder list of the main window decides where they write.
        frmHaupt.lstDir.SetPath(folder);
    }
    std::string Datei(const char* name) const { return folder + "/" + name; }

    std::string folder;
};

struct MappingFall {
    const char* name;
    const char* datei;
    // Values times 13 banks: 256 * 13 = 3328 for DMX and 128 * 13 = 1664 for MIDI notes.
    std::size_t groesse;
    std::function<void()> speichern;
    vb::VBArray2<uint8_t>* tabelle;
};

const MappingFall kFaelle[] = {
    {"dmx", "DMX2Tasten.Mapping", 3328, [] { Modul_Global::DMX2Taste_speichern(); }, &Dmx2Tasten},
    {"midi", "Midi2Tasten.Mapping", 1664, [] { Modul_Global::midi2Taste_speichern(); }, &Midi2Tasten},
};

TEST_F(KeyMappingFiles, EntriesLandAtValueTimes13PlusBank) {
    // The offset is written out by hand and not computed, so a mistake in the formula cannot hide
    // in the expectation. Note 36 in bank 0 is 36 * 13 = 468, and note 2 in bank 3 is 2 * 13 + 3 =
    // 29.
    struct Eintrag {
        int datei;  // index into kFaelle
        long bank, wert;
        uint8_t taste;
        std::size_t offset;
    };
    // Built by hand from the layout: byte v × 13 + b; the last DMX entry ends the file.
    const Eintrag eintraege[] = {
        {0, 1, 0, 49, 1}, {0, 0, 1, 50, 13}, {0, 12, 255, 51, 3327},
        {1, 0, 36, 65, 468}, {1, 12, 127, 32, 1663}, {1, 3, 2, 70, 29},
    };
    // The empty tables have to be saved before the entries are filled in below.
    for (const MappingFall& f : kFaelle) {
        f.speichern();
        const std::string leer = editortest::ReadFile(Datei(f.datei));
        EXPECT_EQ(leer, std::string(f.groesse, '\0')) << f.name << ": a fresh table is all zero bytes";
    }
    // The table is indexed bank first, while in the file the bank runs fastest; swapping the two
    // would move nearly all the entries.
    for (const Eintrag& e : eintraege) (*kFaelle[e.datei].tabelle)(e.bank, e.wert) = e.taste;
    for (int i = 0; i < 2; ++i) {
        const MappingFall& f = kFaelle[i];
        f.speichern();
        const std::string erstes = editortest::ReadFile(Datei(f.datei));
        std::string erwartet(f.groesse, '\0');
        for (const Eintrag& e : eintraege)
            if (e.datei == i) erwartet[e.offset] = static_cast<char>(e.taste);
        EXPECT_EQ(erstes, erwartet) << f.name;
        f.speichern();
        // Equal contents also mean equal length, so the second save replaced the file and did not
        // append to it.
        EXPECT_EQ(editortest::ReadFile(Datei(f.datei)), erstes) << f.name << ": a second save writes the same bytes";
    }
    // FreeFile gives the lowest unused file number, so 1 means that no file is still open.
    EXPECT_EQ(vb::FreeFile(), 1) << "every file closed";
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(KeyMappingFiles, FailedSaveShowsTheBoxAndKeepsTheOldFile) {
    for (const MappingFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        // The old file has the full size but only bytes of value 7, so even a partly written new
        // table would show.
        const std::string alt(f.groesse, '\x07');
        editortest::WriteFile(Datei(f.datei), alt);
        (*f.tabelle)(2, 5) = 66;
        const std::string box = std::string(" wurde ausgeloest in Sub ") + (f.tabelle == &Dmx2Tasten ? "DMX2Taste_speichern" : "midi2Taste_speichern") + " Modul Global von ";
        {
            // The disk takes no more than a few bytes: the write or the close fails.
            testing_support::FileSizeLimit voll(100);
            // Without a working limit the save would succeed and the checks below would mean
            // nothing, so the test is skipped there.
            if (!voll.Ok()) GTEST_SKIP() << "no file size limit here";
            rt::Dialogs::respond(rt::vbOK, box);
            f.speichern();
        }
        ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
        // A find from the back that may only match at position 0 tests whether the text starts
        // with this prefix.
        EXPECT_EQ(rt::Dialogs::Shown().back().text.rfind("Fehler # ", 0), 0u);
        EXPECT_EQ(editortest::ReadFile(Datei(f.datei)), alt) << "the old file stays whole";
        EXPECT_EQ((*f.tabelle)(2, 5), 66) << "the table in memory is kept";
        EXPECT_EQ(vb::FreeFile(), 1);
        std::size_t dateien = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder)) dateien += e.is_regular_file();
        // The folder is shared by both passes, so the MIDI pass also finds the DMX file and
        // expects two.
        EXPECT_EQ(dateien, 1u + (f.tabelle == &Midi2Tasten)) << "no temporary file left behind";
        // Clears the box just shown, so the next pass can again expect exactly one.
        rt::Dialogs::ResetResponder();
    }
}

} // namespace
