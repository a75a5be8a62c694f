// The message table from the language files: cutting, trimming, fallback, the missing-key
// stop, and the files our build writes.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Runtime.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

using Messages = editortest::EditorTest;

std::string Key(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// A language file with an entry for every number except `omit`: the given lines as they
// stand ("NNNN" included), "NNNN  <prefix><n>" for the others.
std::string LanguageFile(const std::string& prefix, const std::map<int, std::string>& lines = {},
                         const std::set<int>& omit = {}) {
    std::string content;
    for (int n = 0; n <= 2000; ++n) {
        if (omit.count(n)) continue;
        auto it = lines.find(n);
        content += it != lines.end() ? it->second : Key(n) + "  " + prefix + std::to_string(n);
        content += "\r\n";
    }
    return content;
}

TEST_F(Messages, FilesAreCutAtTheNextKeyTrimmedAndFallBackToEnglish) {
    const std::string folder = ProgramFolder() + "/";
    editortest::WriteFile(folder + "0_Language.bin", "");  // German without texts: no fallback
    editortest::WriteFile(folder + "1_Language.bin",
                          LanguageFile("E", {
                                                {5, "0005     Wort  "},
                                                {6, "0006  Wort"},
                                                {998, "0998  Vor der 0999 steht"},
                                                {2000, "2000  Ende\r\nund mehr"},
                                            }));
    editortest::WriteFile(folder + "3_Language.bin", "");
    editortest::WriteFile(folder + "4_Language.bin", LanguageFile("V", {{6, "0006  "}}));
    editortest::WriteFile(folder + "9_Language.bin", LanguageFile("N"));
    // Languages 2, 5, 6, 7, 8 have no file at all.

    Modul_Global::LoadMessages();

    EXPECT_EQ(MessageTable(1, 0), "E0");
    EXPECT_EQ(MessageTable(1, 5), "Wort  ");  // leading blanks dropped, trailing kept
    EXPECT_EQ(MessageTable(1, 6), "Wort");
    EXPECT_EQ(MessageTable(1, 998), "Vor de");  // ends two characters before "0999"
    EXPECT_EQ(MessageTable(1, 999), "teht\r\n0999  E999");
    EXPECT_EQ(MessageTable(1, 2000), "Ende\r\nund mehr\r\n");
    for (int n : {0, 5, 2000}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(MessageTable(0, n), "");  // no fallback for German
        for (int lang : {2, 3, 5, 8}) EXPECT_EQ(MessageTable(lang, n), MessageTable(1, n)) << lang;
        EXPECT_EQ(MessageTable(9, n), "");  // always empty
    }
    EXPECT_EQ(MessageTable(4, 5), "V5");
    EXPECT_EQ(MessageTable(4, 6), "Wort");  // an empty text of its own takes language 1's
}

TEST_F(Messages, AMissingKeyShowsFourBoxesAndEndsTheProgram) {
    Modul_Global::ProgrammNamenSetzen();
    const std::string path = ProgramFolder() + "/1_Language.bin";
    editortest::WriteFile(path, LanguageFile("E", {}, {777}));
    rt::Dialogs::respond(rt::vbOK, "Error in Sub LoadMessages, position of instr was = 0, please ask " +
                                       std::string(kSupportAdresseStandard) + " how to fix this. ");
    rt::Dialogs::respond(rt::vbOK, "MessageNumber was: 0777");
    rt::Dialogs::respond(rt::vbOK, "Filename was: " + path);
    rt::Dialogs::respond(rt::vbOK, "AlleMessages_EinerSprache_String was: 0776  E776\r\n0778  E778");
    EXPECT_THROW(Modul_Global::LoadMessages(), rt::ProgramEnded);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 4u);
}

TEST_F(Messages, TheShippedLanguageFilesHoldEveryTextTheCoreServicesUse) {
    const std::string folder = editortest::BuiltProgramFolder();
    ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
    rt::App.SetPath(folder);
    Modul_Global::LoadMessages();

    const int used[] = {42,   45,   61,   62,   79,   85,   86,   88,   89,   90,   91,   92,   195,  196,  197,
                        310,  367,  368,  369,  370,  371,  372,  373,  374,  375,  376,  403,  567,  580,  620,
                        621,  622,  623,  624,  625,  626,  627,  628,  629,  630,  631,  632,  633,  634,  640,
                        641,  642,  643,  730,  731,  732,  745,  746,  747,  748,  749,  750,  751,  770,  771,
                        772,  773,  774,  775,  776,  777,  778,  779,  813,  825,  851,  852,  853,  854,  855,
                        856,  857,  858,  859,  860,  861,  862,  888,  889,  890,  891,  892,  896,  900,  901,
                        902,  1004, 1011, 1044, 1051, 1097, 1129, 1130, 1172, 1177, 1191, 1223, 1248, 1261};
    for (int n : used) {
        for (int lang : {0, 1}) EXPECT_NE(MessageTable(lang, n), "") << "text " << n << " language " << lang;
        EXPECT_EQ(MessageTable(2, n), MessageTable(1, n)) << n;
    }
    for (int lang : {0, 1}) EXPECT_NE(MessageTable(lang, 61), MessageTable(lang, 62));  // idle and running captions
}

// The dialogs' own buttons and labels come from the shipped texts in the language chosen when
// a dialog shows: every one present in German and English, told apart from each other, and
// none for the last language, which keeps the toolkit's own captions.
TEST_F(Messages, TheDialogsOwnButtonsAndLabelsFollowTheCurrentLanguage) {
    const std::string folder = editortest::BuiltProgramFolder();
    ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
    rt::App.SetPath(folder);
    Modul_Global::LoadMessages();
    const rt::DialogText alle[] = {rt::DialogText::OK,     rt::DialogText::Cancel, rt::DialogText::Yes,
                                   rt::DialogText::No,     rt::DialogText::Abort,  rt::DialogText::Retry,
                                   rt::DialogText::Ignore, rt::DialogText::Open,   rt::DialogText::Save,
                                   rt::DialogText::FileName, rt::DialogText::FileType, rt::DialogText::LookIn};
    std::map<int, std::set<std::string>> jeSprache;
    for (int lang : {0, 1}) {
        Sprache = static_cast<uint8_t>(lang);
        for (rt::DialogText t : alle) {
            const std::string text = rt::Dialogs::Text(t);
            EXPECT_NE(text, "") << "language " << lang << " text " << static_cast<int>(t);
            jeSprache[lang].insert(text);
        }
        EXPECT_EQ(rt::Dialogs::ButtonText(rt::vbYes), rt::Dialogs::Text(rt::DialogText::Yes));
        EXPECT_EQ(rt::Dialogs::ButtonText(rt::vbIgnore), rt::Dialogs::Text(rt::DialogText::Ignore));
    }
    // Abort and Cancel may read alike in German; every other text is a caption of its own.
    EXPECT_GE(jeSprache[0].size(), std::size(alle) - 1);
    EXPECT_EQ(jeSprache[1].size(), std::size(alle));
    for (rt::DialogText t : {rt::DialogText::Yes, rt::DialogText::No, rt::DialogText::Cancel, rt::DialogText::Open}) {
        Sprache = 0;
        const std::string deutsch = rt::Dialogs::Text(t);
        Sprache = 1;
        EXPECT_NE(rt::Dialogs::Text(t), deutsch) << "read when asked, in the language then";
    }
    Sprache = 9;
    EXPECT_EQ(rt::Dialogs::Text(rt::DialogText::Yes), "");
    EXPECT_EQ(rt::Dialogs::ButtonText(rt::vbOK), "");
    Sprache = 1;
}

} // namespace
