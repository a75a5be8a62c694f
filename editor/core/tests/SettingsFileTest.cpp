// The settings-file routines: scaled singles, defaults, limits, the debug-log line per read.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/vb/VbError.h"
#include "platform/win/ProfileFile.h"

#include <filesystem>
#include <optional>
#include <regex>

namespace {

using namespace INI_Schreiben_Lesen;

// Checks the settings-file routines from three sides: the text that lands in the file, the value
// read back, and the line each read leaves in the debug log. Stored asks the profile file
// directly, so a fault in writing cannot be hidden by a matching one in reading. The reads depend
// on the log that the core services open, and they also keep their log text in the main window.
// Later tests take that log away or stop it from growing to see which readers still deliver.
class SettingsFile : public editortest::EditorTest {
protected:
    // The services must run before any read: without an open debug log IniGetString throws.
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
    }
    // The text stored under the key, nullopt when there is none.
    static std::optional<std::string> Stored(const std::string& section, const std::string& key) {
        // The control character serves as a default no test stores, so a key with an empty value
        // still counts as present. The limit of 2000 lets the 600-character value through uncut.
        const std::string v = win::GetPrivateProfileString(section, key, "\x01", 2000, IniDatei);
        return v == "\x01" ? std::nullopt : std::optional<std::string>(v);
    }
};

TEST_F(SettingsFile, EdgeCasesOfTheRoutines) {
    struct Case {
        const char* what;
        std::function<void()> write;  // nothing to write when empty
        std::function<void()> readAndCheck;
    };
    const std::string longValue(600, 'x');
    const Case cases[] = {
        {"0.03125 stores 312 (half to even) and reads 0.0312",
         [] { IniWriteSingle("Werte", "a", 0.03125f); },
         [] {
             // Singles are stored times 10000. Here that is 312.5, halfway between two whole
             // numbers, and the even one is below.
             EXPECT_EQ(Stored("Werte", "a"), "312");
             EXPECT_FLOAT_EQ(IniGetSingle("Werte", "a", 9.0f), 0.0312f);
         }},
        {"0.09375 stores 938",
         [] { IniWriteSingle("Werte", "b", 0.09375f); },
         [] {
             // 937.5 is a tie as well, but its even neighbour is above. Plain rounding down or up
             // of halves would fail one of these two cases.
             EXPECT_EQ(Stored("Werte", "b"), "938");
             EXPECT_FLOAT_EQ(IniGetSingle("Werte", "b", 9.0f), 0.0938f);
         }},
        {"negative singles", [] { IniWriteSingle("Werte", "c", -0.25f); },
         [] {
             EXPECT_EQ(Stored("Werte", "c"), "-2500");
             EXPECT_FLOAT_EQ(IniGetSingle("Werte", "c", 0), -0.25f);
         }},
        {"300000 is beyond the scaled range and writes nothing",
         [] { IniWriteSingle("Werte", "d", 300000.0f); },
         [] {
             // Scaled, this would be 3,000,000,000, more than the 2,147,483,647 a 32-bit Long can
             // hold.
             EXPECT_EQ(Stored("Werte", "d"), std::nullopt);
             // The default takes the same path through the scaling: 0.123456 becomes 1235 and
             // comes back as 0.1235.
             EXPECT_FLOAT_EQ(IniGetSingle("Werte", "d", 0.123456f), 0.1235f);  // default, to 4 places
         }},
        {"longs round-trip, a missing key gives the default",
         [] { IniWriteLong("Werte", "e", -123456); },
         [] {
             EXPECT_EQ(Stored("Werte", "e"), "-123456");
             EXPECT_EQ(IniGetLong("Werte", "e", 7), -123456);
             EXPECT_EQ(IniGetLong("Werte", "fehlt", 7), 7);
         }},
        {"letters read as 0",
         [] { IniWriteString("Werte", "f", "abc"); },
         [] {
             // The key exists, so the default 7 is not used. Only a missing key brings the
             // default, not an unreadable number.
             EXPECT_EQ(IniGetLong("Werte", "f", 7), 0);
             EXPECT_FLOAT_EQ(IniGetSingle("Werte", "f", 7.0f), 0.0f);
         }},
        {"a missing key with an empty default reads \"<no value>\"", {},
         [] {
             // A caller that passes an empty default must expect this marker text, not an empty
             // string.
             EXPECT_EQ(IniGetString("Werte", "fehlt", ""), "<no value>");
             EXPECT_EQ(IniGetString("Werte", "fehlt", "Vorgabe"), "Vorgabe");
         }},
        {"a value of 600 characters reads as 499",
         [&] { IniWriteString("Werte", "g", longValue); },
         [&] {
             // The file holds the full text; the cut to 499 characters happens on reading.
             EXPECT_EQ(Stored("Werte", "g"), longValue);
             EXPECT_EQ(IniGetString("Werte", "g", ""), std::string(499, 'x'));
         }},
        {"deleting a section keeps the others",
         [] {
             IniWriteString("Weg", "k", "1");
             IniWriteString("Bleibt", "k", "2");
             IniDeleteSection("weg");  // names match without regard to case
         },
         [] {
             EXPECT_EQ(Stored("Weg", "k"), std::nullopt);
             EXPECT_EQ(IniGetString("Bleibt", "k", ""), "2");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calling an empty std::function would throw, hence the test. The cases share one file and
        // stay independent because each writes its own keys.
        if (c.write) c.write();
        c.readAndCheck();
    }
}

TEST_F(SettingsFile, EveryReadLogsOneTimedLineAndKeepsItInTheMainWindow) {
    IniWriteString("Abschnitt", "gleich", "x");
    IniWriteString("Abschnitt", "anders", "y");
    // Starting the services may already have processed events, so only differences are compared.
    const auto before = rt::DoEventsCount();
    IniGetString("Abschnitt", "fehlt", "");
    // Each read lets waiting events run, so other code can be entered in the middle of it: twice
    // here, three times for IniGetSng below.
    EXPECT_EQ(rt::DoEventsCount() - before, 2u);
    EXPECT_EQ(frmHaupt.IniLadenErfolg,
              "inirealget: Header = Abschnitt      Ini Key = fehlt      Value = Default =<no value>");
    IniGetString("Abschnitt", "anders", "x");
    const auto beforeSng = rt::DoEventsCount();
    IniGetSng("Abschnitt", "gleich", "x");  // equal to the default: logged as if missing
    EXPECT_EQ(rt::DoEventsCount() - beforeSng, 3u);
    // The number reader's line carries the name IniGetSng, with the default 42 as text.
    IniGetLong("Abschnitt", "fehlt", 42);

    const auto lines = DebugLogLines();
    // Also keeps the index below from wrapping, as lines.size() - 4 is unsigned.
    ASSERT_GE(lines.size(), 4u);
    const std::string expected[] = {
        "inirealget: Header = Abschnitt      Ini Key = fehlt      Value = Default =<no value>",
        "inirealget: Header = Abschnitt      Ini Key = anders      Value = y",
        "IniGetSng: Header = Abschnitt      Ini Key = gleich      Value = Default =x",
        "IniGetSng: Header = Abschnitt      Ini Key = fehlt      Value = Default =42",
    };
    // A line is a number, six spaces and the text. The number changes from run to run, so only the
    // text is compared.
    const std::regex stamp("^[0-9]+ {6}(.*)$");
    for (size_t i = 0; i < 4; ++i) {
        std::smatch m;
        // Takes the last four lines, since the log may hold earlier ones from the start of the
        // services.
        const std::string& line = lines[lines.size() - 4 + i];
        ASSERT_TRUE(std::regex_match(line, m, stamp)) << line;
        EXPECT_EQ(m[1], expected[i]);
    }
}

TEST_F(SettingsFile, TheOptionsPasswordNeverReachesTheLog) {
    const std::string secret = "Geheim-7731";
    IniWriteString("Optionen", "opener", secret);
    // Section and key are spelled differently from the write. Lookup ignores case, so hiding must
    // do so too, while the caller still gets the real value.
    EXPECT_EQ(IniGetString("OPTIONEN", "Opener", ""), secret);
    EXPECT_EQ(frmHaupt.IniLadenErfolg,
              "inirealget: Header = OPTIONEN      Ini Key = Opener      Value = " + std::string(kHiddenValue));
    // The second reader has a log line of its own and must hide the value there as well.
    EXPECT_EQ(IniGetSng("Optionen", "opener", ""), secret);
    EXPECT_EQ(frmHaupt.IniLadenErfolg.find(secret), std::string::npos);
    // Other keys of the section are logged as usual.
    IniWriteString("Optionen", "sprache", "1");
    IniGetString("Optionen", "sprache", "");

    CloseDebugLog();
    const std::string log = editortest::ReadFile(TempPfad + kDebugLogName);
    // Searches the whole file, so a line logged by the write or by either read would be found.
    EXPECT_EQ(log.find(secret), std::string::npos);
    EXPECT_NE(log.find("Ini Key = opener      Value = <hidden>"), std::string::npos);
    EXPECT_NE(log.find("Ini Key = sprache      Value = 1"), std::string::npos);
}

// The log is for reading after a crash or a kill: each line is in the file once it is logged,
// not when the log closes.
TEST_F(SettingsFile, EachLoggedLineIsInTheFileBeforeTheLogCloses) {
    IniGetString("Abschnitt", "fehlt", "");
    // The 3 is the number of spaces set between the time and the text, as the check on the file's
    // end shows.
    WriteTimedLogLine("zuletzt", 3);
    const std::string onDisk = editortest::ReadFile(TempPfad + kDebugLogName);
    EXPECT_NE(onDisk.find("Ini Key = fehlt      Value = Default =<no value>\r\n"), std::string::npos) << onDisk;
    EXPECT_TRUE(onDisk.ends_with("   zuletzt\r\n")) << onDisk;
    CloseDebugLog();
    EXPECT_EQ(editortest::ReadFile(TempPfad + kDebugLogName), onDisk) << "closing the log adds nothing";
}

// A log the temporary folder takes no more of (no room at all, or room for part of a line)
// fails no caller: each read gives the stored value and keeps its log text, a log line goes
// nowhere without an error. The first failure is told once, in the session's language.
TEST_F(SettingsFile, ALogThatCannotGrowFailsNoReaderAndIsToldOnce) {
    LoadShippedTexts();
    Sprache = 0;
    // Both values are written before the limit applies, so only the log runs out of room.
    IniWriteString("Optionen_Hardware", "HardwareBezeichnung(0)", "Buehne links");
    IniWriteLong("MaxValues", "MaxPunktzahl", 4000);
    // With 0 bytes left not even the start of a line fits; with 10 the line breaks off partway.
    for (const std::uintmax_t room : {0u, 10u}) {
        SCOPED_TRACE(room);
        const std::uintmax_t size = std::filesystem::file_size(TempPfad + kDebugLogName);
        // The limit lasts until the end of this pass, so the next pass measures the file and sets
        // its own.
        testing_support::FileSizeLimit full(size + room);
        if (!full.Ok()) GTEST_SKIP() << "no file size limit here";
        std::string text;
        EXPECT_NO_THROW(text = IniGetString("Optionen_Hardware", "HardwareBezeichnung(0)", ""));
        EXPECT_EQ(text, "Buehne links");
        EXPECT_EQ(frmHaupt.IniLadenErfolg,
                  "inirealget: Header = Optionen_Hardware      Ini Key = HardwareBezeichnung(0)      Value = Buehne links");
        EXPECT_EQ(IniGetLong("MaxValues", "MaxPunktzahl", 1000), 4000);
        EXPECT_NO_THROW(WriteTimedLogLine("weiter", 6));
        EXPECT_LE(std::filesystem::file_size(TempPfad + kDebugLogName), size + room);
    }
    // The failure is kept for later instead of being thrown at the reader that met it.
    EXPECT_EQ(DebugLogSchreibfehler(), vb::ErrDiskFull);

    rt::Dialogs::respond(rt::vbOK, MessageTable(0, 1330));
    // Returns true when it showed the box. The second call returns false and shows nothing, which
    // the single box counted below confirms.
    EXPECT_TRUE(DebugLogFehlerMelden());
    EXPECT_FALSE(DebugLogFehlerMelden()) << "once per run";
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    const std::string box = rt::Dialogs::Shown()[0].text;
    // The message has to name the folder as well as carry both table texts.
    for (const std::string& teil : {TempPfad, MessageTable(0, 1302), MessageTable(0, 1331)})
        EXPECT_NE(box.find(teil), std::string::npos) << teil << " in " << box;
    // Room again: the log takes its lines.
    WriteTimedLogLine("wieder Platz", 6);
    // An earlier failure does not switch logging off for good.
    EXPECT_TRUE(editortest::ReadFile(TempPfad + kDebugLogName).ends_with("wieder Platz\r\n"));
}

TEST_F(SettingsFile, ReadsFailWithoutAnOpenDebugLogExceptTheNumberReaders) {
    IniWriteLong("Werte", "n", 5);
    CloseDebugLog();
    EXPECT_THROW(IniGetString("Werte", "n", ""), vb::VbError);
    // The number reader swallows the error and gives 0, neither the stored 5 nor the default 9, so
    // a caller cannot tell this from a stored 0.
    EXPECT_EQ(IniGetLong("Werte", "n", 9), 0);
}

} // namespace
