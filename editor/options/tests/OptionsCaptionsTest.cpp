// The options window's captioning pass: texts by number in the current language, the composed
// texts, controls it leaves alone, and assignments that fail on their own.
#include "editor/core/EditorTestSupport.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/text/frmZeichensatz.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture for the captioning pass. A test fills the message table, sets Sprache, runs
// BeschrifteOptionenButtons and then compares what the controls show with the rows of Sample.
// Sprache, the message table, the output names and the windows are globals, so whatever a test
// changes there outlasts its body.
class OptionsCaptions : public editortest::EditorTest {
protected:
    // The language is remembered after the base set-up and the core services have run, so TearDown
    // restores the value they left.
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        ResetDeviceTable();
        sprache_ = Sprache;
    }
    // The pass also captions controls of frmPlayList and frmZeichensatz, so those two windows are
    // unloaded along with the options window. The device table is reset here as well, because
    // tests rename outputs and shrink the list of names.
    void TearDown() override {
        formOptionen.Unload();
        frmPlayList.Unload();
        frmZeichensatz.Unload();
        Sprache = sprache_;
        ResetDeviceTable();
        EditorTest::TearDown();
    }
    // Every number the pass may use gets "<language>:<number>" in languages 0 and 1.
    static void MarkedTexts() {
        // The range must enclose every number used in Sample, at present 204 to 1867. The language
        // in each text shows up a caption taken from the wrong table.
        for (long l = 0; l <= 1; ++l)
            for (long n = 200; n <= 2000; ++n) MessageTable.Set(l, n, std::to_string(l) + ":" + std::to_string(n));
    }
    // Reads Sprache at the moment of the call: number 832 gives "0:832" in language 0 and "1:832"
    // in language 1.
    static std::string Marked(int n) { return std::to_string(Sprache) + ":" + std::to_string(n); }

    using Get = std::function<std::string()>;
    // The caption is a getter, not a stored string, so it reads the control when the row is
    // checked, after the pass has run.
    struct Row {
        const char* what;
        Get caption;
        std::string expected;  // "#n" for text n as it stands
    };
    // The getters refer to the global form through f, so they stay usable after this function
    // returns.
    static std::vector<Row> Sample() {
        FormOptionen& f = formOptionen;
        return {
            {"title", [&f] { return f.Caption(); }, "#832"},
            {"cmdClose", [&f] { return f.cmdClose.Caption(); }, "#206"},
            {"cmdOptionen(9)", [&f] { return f.cmdOptionen(9).Caption(); }, "#1104"},
            {"RahmenOptionen(9)", [&f] { return f.RahmenOptionen(9).Caption(); }, "#1104"},
            {"Label1(1)", [&f] { return f.Label1(1).Caption(); }, "#246"},
            {"Frame12", [&f] { return f.Frame12.Caption(); }, "#1065"},
            {"optDMX_Steuert(2)", [&f] { return f.optDMX_Steuert(2).Caption(); }, "#811"},
            {"cmdstartpfad(6)", [&f] { return f.cmdstartpfad(6).Caption(); }, "#1013"},
            {"cmdSetHardwareName(15)", [&f] { return f.cmdSetHardwareName(15).Caption(); }, "#1146"},
            {"cmdSetFriendlyName(0)", [&f] { return f.cmdSetFriendlyName(0).Caption(); }, "#1147"},
            {"Label13(4)", [&f] { return f.Label13(4).Caption(); }, "#210"},
            {"Label13(3)", [&f] { return f.Label13(3).Caption(); }, "#211"},
            {"Label12(3)", [&f] { return f.Label12(3).Caption(); }, "#492"},
            {"checkLinkXY(1)", [&f] { return f.checkLinkXY(1).Caption(); }, "#358"},
            {"Label3(2)", [&f] { return f.Label3(2).Caption(); }, "#512"},
            {"Frame1(3)", [&f] { return f.Frame1(3).Caption(); }, "#275"},
            {"Frame1(0)", [&f] { return f.Frame1(0).Caption(); }, "#520+1"},
            {"Frame1(4)", [&f] { return f.Frame1(4).Caption(); }, "#520+2"},
            {"lblAufloesungWellenform", [&f] { return f.lblAuflösungWellenform.Caption(); }, "#1127"},
            {"RGB_Order(0)", [&f] { return f.RGB_Order(0).Caption(); }, "#1130"},
            {"Text1", [&f] { return f.Text1.Text(); }, "#1134"},
            {"List(0)", [&f] { return f.List.List(0); }, "#1133"},
            {"cmdOpenPath", [&f] { return f.cmdOpenPath.Caption(); }, "#1722"},
            {"CloseDevicesIfOutputIsOFf", [&f] { return f.CloseDevicesIfOutputIsOFf.Caption(); }, "#1724"},
            {"cmdDefineDefaultLiveShow", [&f] { return f.cmdDefineDefaultLiveShow.Caption(); }, "#1867"},
            {"frmPlayList.Label24", [] { return frmPlayList.Label24.Caption(); }, "#204"},
            {"frmZeichensatz.Label14", [] { return frmZeichensatz.Label14.Caption(); }, "#247"},
            // outside the table: the design captions stay in every language
            {"cmdOptionen(0)", [&f] { return f.cmdOptionen(0).Caption(); }, "Texte"},
            {"Label2(4)", [&f] { return f.Label2(4).Caption(); }, "Normal"},
            {"checkTTL(1)", [&f] { return f.checkTTL(1).Caption(); }, "TTL"},
            {"lblNoPoint(3)", [&f] { return f.lblNoPoint(3).Caption(); }, "Y2"},
            {"cmdPasswort", [&f] { return f.cmdPasswort.Caption(); }, "Set Options Password"},
            {"Label1(0)", [&f] { return f.Label1(0).Caption(); }, "Min"},
        };
    }
    // Turns a row's expectation into the full caption, with the text lookup passed in. "#520+1"
    // gives n = 520 and the suffix "1", so with Marked in language 0 the result is "0:5201". A
    // string without a leading # is returned unchanged.
    static std::string Expected(const std::string& e, const std::function<std::string(int)>& text) {
        if (e.empty() || e[0] != '#') return e;
        const auto plus = e.find('+');
        const int n = std::stoi(e.substr(1, plus == std::string::npos ? std::string::npos : plus - 1));
        return text(n) + (plus == std::string::npos ? "" : e.substr(plus + 1));
    }

private:
    uint8_t sprache_ = 0;
};

TEST_F(OptionsCaptions, EachControlShowsItsTextInTheCurrentLanguageOthersKeepTheirDesignCaptions) {
    MarkedTexts();
    // Going back to language 0 shows that a pass also replaces captions set by an earlier one.
    for (const uint8_t sprache : {uint8_t{0}, uint8_t{1}, uint8_t{0}}) {
        Sprache = sprache;
        formOptionen.BeschrifteOptionenButtons();
        for (const Row& r : Sample())
            EXPECT_EQ(r.caption(), Expected(r.expected, Marked)) << r.what << ", language " << int(sprache);
        // The pass fills the list itself, so an entry merely added each time would make the count
        // grow to 3.
        EXPECT_EQ(formOptionen.List.ListCount(), 1) << "one preview entry after every pass";
    }
    EXPECT_FALSE(frmPlayList.Visible()) << "created hidden";
    EXPECT_FALSE(frmZeichensatz.Visible());
}

TEST_F(OptionsCaptions, OutputRowsShowTheirNamesAndAnEmptyTextEmptiesItsCaption) {
    MarkedTexts();
    // The umlaut is one byte, FC. The escape ends before the h because h is not a hex digit.
    HardwareBezeichnung(2) = "B\xFChne";
    HardwareBezeichnung(5) = "";
    // Must follow MarkedTexts, which would otherwise overwrite the empty text.
    MessageTable.Set(Sprache, 206, "");
    formOptionen.BeschrifteOptionenButtons();
    EXPECT_EQ(formOptionen.lblSpurSeite(2).Caption(), "B\xFChne =");
    EXPECT_EQ(formOptionen.lblSpurSeite(5).Caption(), " =");
    EXPECT_EQ(formOptionen.lblSpurSeite(0).Caption(), HardwareBezeichnung(0) + " =");
    EXPECT_EQ(formOptionen.cmdClose.Caption(), "") << "the design caption does not come back";
}

TEST_F(OptionsCaptions, AFailingAssignmentSkipsOnlyItself) {
    MarkedTexts();
    formOptionen.BeschrifteOptionenButtons();
    // The marker separates a row the second pass skipped from one it wrote; without it, rows 8 to
    // 15 would still show names from the first pass.
    for (int i = 0; i <= 15; ++i) formOptionen.lblSpurSeite(i).SetCaption("alt");
    // Names for outputs 0 … 7 only: the rows 8 … 15 fail, each alone.
    HardwareBezeichnung.ReDim(0, 7);
    for (long i = 0; i <= 7; ++i) HardwareBezeichnung(i) = "N" + std::to_string(i);
    // Changed after the first pass, so the new wording can reach Frame3 and Frame17 only through
    // the second.
    MessageTable.Set(Sprache, 203, "neu 203");
    MessageTable.Set(Sprache, 1139, "neu 1139");
    formOptionen.BeschrifteOptionenButtons();
    for (int i = 0; i <= 15; ++i)
        EXPECT_EQ(formOptionen.lblSpurSeite(i).Caption(), i <= 7 ? "N" + std::to_string(i) + " =" : "alt") << i;
    EXPECT_EQ(formOptionen.Frame3.Caption(), "neu 203") << "an assignment after the failing ones";
    EXPECT_EQ(formOptionen.Frame17.Caption(), "neu 1139");
}

TEST_F(OptionsCaptions, TheShippedTablesHoldAGermanAndAnEnglishTextForEveryCaption) {
    LoadShippedTexts();
    std::map<std::string, std::string> deutsch;
    for (const uint8_t sprache : {uint8_t{0}, uint8_t{1}}) {
        Sprache = sprache;
        formOptionen.BeschrifteOptionenButtons();
        for (const Row& r : Sample()) {
            const std::string c = r.caption();
            // The expected text comes from the same table as the caption, so an empty entry would
            // match itself; the next check catches that.
            EXPECT_EQ(c, Expected(r.expected, [](int n) { return MessageTable(Sprache, n); })) << r.what;
            EXPECT_FALSE(c.empty()) << r.what << ", language " << int(sprache);
            // The next round overwrites the same controls, so the German captions are copied here
            // for the comparison below.
            if (sprache == 0) deutsch[r.what] = c;
        }
    }
    // The two languages differ where the texts are words.
    EXPECT_NE(deutsch["cmdClose"], formOptionen.cmdClose.Caption());
    // After the loop the controls still show language 1. The map keys must match the names in
    // Sample exactly, since an unknown key yields an empty string and the comparison would pass
    // without testing anything.
    EXPECT_NE(deutsch["Frame1(0)"], formOptionen.Frame1(0).Caption());
}

} // namespace
