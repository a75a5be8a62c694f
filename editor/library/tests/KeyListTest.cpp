// The key list Key.ord: writing from KeyFigur and reading back.
#include "LibraryTestSupport.h"

#include "platform/forms/Dialogs.h"

#include <filesystem>

namespace {

using namespace librarytest;

class KeyList : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        frmHaupt.lstDir.SetPath(ShowFolder);  // scans the (empty) folder
        frmHaupt.lstFiguren.Clear();
        for (const char* entry : {"***Figur 0***", "Alpha.qdb", "Beta.prt", "Groesse.qdb", "Same.qdb", "Same.qdb"})
            frmHaupt.lstFiguren.AddItem(entry);
    }
    std::string KeyOrd() const { return Path("Key.ord"); }
};

TEST_F(KeyList, EmptyTableWritesOnlyNoAssignment) {
    frmHaupt.cmdSaveKeyList.SetValue(true);  // the button runs the command
    std::string expected;
    for (int i = 0; i < 3251; ++i) expected += "####\r\n";
    EXPECT_EQ(editortest::ReadFile(KeyOrd()), expected);  // space keys (-1) included
    // Then the DMX and MIDI key mappings are written beside it.
    EXPECT_EQ(editortest::ReadFile(Path("DMX2Tasten.Mapping")), std::string(3328, '\0'));
    EXPECT_EQ(editortest::ReadFile(Path("Midi2Tasten.Mapping")), std::string(1664, '\0'));
}

TEST_F(KeyList, LinesNameEntriesAndTestPictures) {
    struct Slot {
        long slot;
        int16_t value;
        const char* line;
    };
    const Slot slots[] = {
        {65, 1, "Alpha.qdb"},   {316, 2, "Beta.prt"},  {67, -2, "Time"}, {68, -4, "Mouse Pointer"},
        {69, -3, "CountDown"},  {70, 9, "####"},       {71, -9, "####"}, {32, -1, "####"}, {3250, 3, "Groesse.qdb"},
        // runs of one name, one of them ending the list
        {100, 2, "Beta.prt"},   {101, 2, "Beta.prt"},  {102, 2, "Beta.prt"}, {3249, 3, "Groesse.qdb"},
    };
    for (const Slot& s : slots) KeyFigur(s.slot) = s.value;
    frmHaupt.cmdSaveKeyList_Click();
    const auto lines = editortest::ReadLines(KeyOrd());
    ASSERT_EQ(lines.size(), 3251u);
    for (const Slot& s : slots) EXPECT_EQ(lines[static_cast<std::size_t>(s.slot)], s.line) << "slot " << s.slot;

    // Reading the list back gives the same assignments ("####" reads as 0).
    KeyFigur.Clear();
    EXPECT_FALSE(frmHaupt.KeyListeLesen(KeyOrd()));
    for (const Slot& s : slots) {
        const bool named = std::string(s.line) != "####";
        EXPECT_EQ(KeyFigur(s.slot), named ? s.value : 0) << "slot " << s.slot;
    }
}

TEST_F(KeyList, ReaderMatchesNamesAndRespellsUmlauts) {
    // Three lines only; the rest of the slots get nothing.
    editortest::WriteFile(KeyOrd(), "Same.qdb\r\nGr\xF6sse.qdb\r\nUnknown.qdb\r\n");
    const long danach[] = {3, 5, 3250};  // past the end: the first, one inside, the last
    for (long z : danach) KeyFigur(z) = 7;
    EXPECT_TRUE(frmHaupt.KeyListeLesen(KeyOrd()));  // the umlaut line must be written again
    EXPECT_EQ(KeyFigur(0), 4);                       // the first of two equal entries
    EXPECT_EQ(KeyFigur(1), 3);                       // matched under its new spelling
    EXPECT_EQ(KeyFigur(2), 0);
    for (long z : danach) EXPECT_EQ(KeyFigur(z), 0) << "slot " << z;
    EXPECT_EQ(vb::FreeFile(), 1);

    // A test-picture caption: the highest label of that caption wins.
    frmTestbild.lblTestbild(4).SetCaption("Time");
    editortest::WriteFile(KeyOrd(), "Time\r\n");
    EXPECT_FALSE(frmHaupt.KeyListeLesen(KeyOrd()));
    EXPECT_EQ(KeyFigur(0), -4);
}

TEST_F(KeyList, AccessErrorEndsTheCommand) {
    std::filesystem::create_directories(KeyOrd());  // a folder where the list belongs
    rt::Dialogs::respond(rt::vbOK, " 75. frmHaupt, Sub cmdSaveKeylist_Click was unable to safe file: " + ShowFolder +
                                       "\\Key.ord");
    frmHaupt.cmdSaveKeyList_Click();
    EXPECT_TRUE(std::filesystem::is_directory(KeyOrd()));
    EXPECT_FALSE(std::filesystem::exists(Path("DMX2Tasten.Mapping")));
    EXPECT_FALSE(std::filesystem::exists(Path("Midi2Tasten.Mapping")));
    EXPECT_EQ(vb::FreeFile(), 1);
}

} // namespace
