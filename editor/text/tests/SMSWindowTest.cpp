// The text-message window: its load, captions and input switch, the grid, the word filter and
// its list file, the question before output, the choice of the row to put on the laser, the
// output kind and order, and the rotation tick on the virtual clock.
#include "editor/core/EditorTestSupport.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmSMS.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Drives the text-message window through its own controls and handlers and checks the result in
// the grid, the word list, the timers and a few globals. A message enters through NeueSMSZeile,
// which filters its text, may ask about it and returns the row number. Output then takes two
// steps: SMS_AnLaseruebergeben records the wanted row and raises SMSUebergabeAnstehend, and a
// later delivery call picks the row and stores it in AktuelleZeile. Dialog answers have to be
// queued before the click that opens the dialog. SetUp loads a fresh window for each test, with
// the output flags down.
class SMSWindowTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        // Each text becomes its own number, so a test can recognise a dialog by "M588" or "M1856"
        // whatever the language. They are set before the window loads.
        for (int n : {588, 589, 592, 1856}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
        // Laser output is off: the Play button shows text 61.
        MessageTable.Set(Sprache, 61, "Laser aus (Test)");
        MessageTable.Set(Sprache, 62, "Laser an (Test)");
        frmHaupt.cmdPlay.SetCaption("Laser aus (Test)");
        // These flags are globals outside the window, so a value left by one test would reach the
        // next. They are cleared here and again in TearDown.
        SMSAusgabeAktiv = SMSUebergabeAnstehend = false;
        frmSMS.Load();
    }
    void TearDown() override {
        // A test may already have closed the window itself, so unloading is conditional. It comes
        // before the base TearDown, while the services started in SetUp are still there.
        if (frmSMS.IsLoaded()) frmSMS.Unload();
        SMSAusgabeAktiv = SMSUebergabeAnstehend = false;
        EditorTest::TearDown();
    }
    // `n` messages without the question; row k's text is "Text k".
    static void Zeilen(int n) {
        // With the question left on, every added row would open a dialog that needs a queued
        // answer. The setting stays off after the helper returns.
        frmSMS.CheckAbfrageVorAusgabe.SetValue(rt::vbUnchecked);
        // Counting starts at 1 because row 0 is the header. Row k holds "Text k" only if the grid
        // had no messages before the call.
        for (int k = 1; k <= n; ++k)
            frmSMS.NeueSMSZeile("+49" + std::to_string(k), "12:0" + std::to_string(k), "Text " + std::to_string(k),
                                "whole " + std::to_string(k));
    }
    // Replaces the list directly in the control, without the file or the add dialog. The overload
    // without arguments reads the list back in order.
    static void Woerter(const std::vector<std::string>& woerter) {
        frmSMS.lstWortFilter.Clear();
        for (const std::string& w : woerter) frmSMS.lstWortFilter.AddItem(w);
    }
    static std::vector<std::string> Woerter() {
        std::vector<std::string> out;
        for (int i = 0; i < frmSMS.lstWortFilter.ListCount(); ++i) out.push_back(frmSMS.lstWortFilter.List(i));
        return out;
    }
    // The path is built from ProgrammDataPfad at each call, so it follows a change of that global.
    // A test that changes the folder must fetch the path first if it still needs the old one.
    static std::string ListenDatei() { return ProgrammDataPfad + "Wortfilter.lst"; }
};

TEST_F(SMSWindowTest, LoadStartsWithAnEmptyGridAndEverythingOff) {
    const rt::FlexGrid& g = frmSMS.gridSMS;
    // One row means the header alone, so the first message gets row 1 and row numbers equal
    // message numbers.
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 5);
    const std::vector<std::string> kopf{"", "From", "Time", "TEXT", "Complet sms"};
    const std::vector<double> breite{300, 1000, 1000, 5000, 1500};
    for (int c = 0; c <= 4; ++c) {
        EXPECT_EQ(g.TextMatrix(0, c), kopf[c]);
        EXPECT_EQ(g.ColWidth(c), breite[c]);
    }
    // The intervals are checked while the timers are off: Load prepares them, and later code only
    // has to enable them.
    const std::vector<std::pair<rt::Timer*, int>> uhren = {
        {&frmSMS.tmrStatus, 5000},          {&frmSMS.tmrLoescheTexte, 3000},   {&frmSMS.tmrTimeOut, 30000},
        {&frmSMS.tmrSMSVerarbeiten, 2000}, {&frmSMS.tmrSMSWechselTimer, 10000}, {&frmSMS.tmrSMSfromFile, 10000}};
    for (const auto& [uhr, ms] : uhren) {
        EXPECT_FALSE(uhr->Enabled()) << uhr->Name();
        EXPECT_EQ(uhr->Interval(), ms) << uhr->Name();
    }
    EXPECT_TRUE(frmSMS.optOutput(0).Value());
    EXPECT_TRUE(frmSMS.optAusgabeReihenfolge(0).Value());
    EXPECT_FALSE(frmSMS.txtIntervall.Enabled());
    EXPECT_FALSE(frmSMS.Label2.Enabled());
    EXPECT_TRUE(frmSMS.optSMSfromFile(1).Value());
    EXPECT_TRUE(frmSMS.frameSMSfromGSM.Visible());
    EXPECT_FALSE(frmSMS.frameSMSFromFile.Visible());
    // "Load" in this message means the cmdLoad button. The window's own Load has already run in
    // SetUp and left the list empty.
    EXPECT_EQ(frmSMS.lstWortFilter.ListCount(), 0) << "the list file is read only by Load";
    for (int i = 0; i <= 9; ++i) EXPECT_FALSE(frmSMS.lblstatus(i).Visible());
    EXPECT_EQ(frmSMS.EmpfangsWartezeit, 100);
    const std::vector<std::string> log = DebugLogLines();
    // Matches the end of a log line and demands at least one character before it, so a line that
    // consists of the text alone does not count.
    auto enthalten = [&](const std::string& text) {
        for (const std::string& z : log)
            if (z.size() > text.size() && z.compare(z.size() - text.size(), text.size(), text) == 0) return true;
        return false;
    };
    EXPECT_TRUE(enthalten("frmSMS" + std::string(61, '*') + "frm_Load Aufgerufen"));
    EXPECT_TRUE(enthalten("frmSMS  " + std::string(61, '-') + " frm_Load Ausgefuehrt"));
}

TEST_F(SMSWindowTest, CaptionsComeFromTheShippedTextsInBothLanguages) {
    LoadShippedTexts();
    FrmSMS& f = frmSMS;
    // Each entry reads its caption through a function instead of storing it, because the captions
    // are compared again after every language change.
    const std::vector<std::pair<int, std::function<std::string()>>> felder = {
        {683, [&] { return f.cmdCancel.Caption(); }},
        {677, [&] { return f.frmSatus.Caption(); }},
        {678, [&] { return f.frameComPort.Caption(); }},
        {679, [&] { return f.Frame1.Caption(); }},
        {680, [&] { return f.lblSenden.Caption(); }},
        {681, [&] { return f.lblEmpfangen.Caption(); }},
        {682, [&] { return f.cmdInitCom.Caption(); }},
        {684, [&] { return f.Command1.Caption(); }},
        {685, [&] { return f.checkLogFile.Caption(); }},
        {686, [&] { return f.optDelSMS.Caption(); }},
        {687, [&] { return f.checkAntwortSMS.Caption(); }},
        {688, [&] { return f.txtAntwort.Text(); }},
        {689, [&] { return f.optOutput(0).Caption(); }},
        {690, [&] { return f.optOutput(1).Caption(); }},
        {691, [&] { return f.optOutput(2).Caption(); }},
        {692, [&] { return f.CheckAbfrageVorAusgabe.Caption(); }},
        {693, [&] { return f.optAusgabeReihenfolge(0).Caption(); }},
        {694, [&] { return f.optAusgabeReihenfolge(1).Caption(); }},
        {695, [&] { return f.Label1.Caption(); }},
        {696, [&] { return f.Label2.Caption(); }},
        {697, [&] { return f.checkWortfilter.Caption(); }},
        {698, [&] { return f.cmdAdd.Caption(); }},
        {699, [&] { return f.cmdDelete.Caption(); }},
        {700, [&] { return f.cmdSaver.Caption(); }},
        {701, [&] { return f.cmdLoad.Caption(); }},
        {702, [&] { return f.cmdTextuebernehmen.Caption(); }},
        {897, [&] { return f.optSMSfromFile(0).Caption(); }},
        {898, [&] { return f.optSMSfromFile(1).Caption(); }},
    };
    // Sprache is set before Beschrifte_Buttons, and the second pass shows that a repeated call
    // overwrites the captions of the first. std::to_string promotes the uint8_t to int, so the
    // trace prints 1 or 0 as digits.
    for (uint8_t sprache : {1, 0}) {
        Sprache = sprache;
        f.Beschrifte_Buttons();
        for (const auto& [nummer, feld] : felder) {
            SCOPED_TRACE(std::to_string(sprache) + " " + std::to_string(nummer));
            // Without this check, a missing text and an empty caption would compare equal and the
            // row would pass.
            EXPECT_FALSE(MessageTable(Sprache, nummer).empty());
            EXPECT_EQ(feld(), MessageTable(Sprache, nummer));
        }
    }
    // Built-in texts stay.
    EXPECT_EQ(f.Caption(), "SMS");
    EXPECT_EQ(f.frameSMSFromFile.Caption(), "SMS from File");
    EXPECT_EQ(f.cmdStart.Caption(), "Start");
    EXPECT_EQ(f.Label3.Caption(), "Input intervall in Minutes");
}

TEST_F(SMSWindowTest, InputSwitchShowsOneFrameAndFileMessagesGetNoAnswer) {
    // The answer box is ticked first, so that its clearing by the file option can be seen.
    frmSMS.checkAntwortSMS.SetValue(rt::vbChecked);
    frmSMS.optSMSfromFile(0).SetValue(true);
    EXPECT_TRUE(frmSMS.frameSMSFromFile.Visible());
    EXPECT_FALSE(frmSMS.frameSMSfromGSM.Visible());
    EXPECT_EQ(frmSMS.checkAntwortSMS.Value(), rt::vbUnchecked);
    frmSMS.optSMSfromFile(1).SetValue(true);
    EXPECT_FALSE(frmSMS.frameSMSFromFile.Visible());
    EXPECT_TRUE(frmSMS.frameSMSfromGSM.Visible());
    // Going back to GSM input does not restore the tick; the user has to set it again.
    EXPECT_EQ(frmSMS.checkAntwortSMS.Value(), rt::vbUnchecked);
}

TEST_F(SMSWindowTest, WordFilterMasksTheFirstOccurrenceOfEachEntry) {
    struct Fall {
        const char* text;
        std::vector<std::string> woerter;
        bool an;
        const char* erwartet;
    };
    // In "class" the entry "ass" starts at the third letter and its three letters become X, giving
    // "clXXX". For "abcabc", "b" first gives "aXcabc"; "abc" then matches only at the fourth
    // letter, giving "aXcXXX". The literal is split after \xFC because the following "be" would
    // otherwise be read as more hex digits.
    const std::vector<Fall> faelle = {
        {"class", {"ass"}, true, "clXXX"},
        {"HALLO welt", {"Hallo"}, true, "XXXXX welt"},
        {"bad and BAD", {"bad"}, true, "XXX and BAD"},
        {"bad and BAD", {"bad"}, false, "bad and BAD"},
        {"text", {""}, true, "text"},
        {"text", {}, true, "text"},
        // The next entry works on the text as masked so far.
        {"abcabc", {"b", "abc"}, true, "aXcXXX"},
        // Windows-1252 letters compare without case too.
        {"\xC4rger \xFC" "ber", {"\xE4RGER"}, true, "XXXXX \xFC" "ber"},
        {"short", {"longer than it"}, true, "short"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        Woerter(f.woerter);
        frmSMS.checkWortfilter.SetValue(f.an ? rt::vbChecked : rt::vbUnchecked);
        EXPECT_EQ(frmSMS.Wortfilter(f.text), f.erwartet);
    }
    // A filler's row: the TEXT cell filtered, the complete message as it came.
    Woerter({"ass"});
    frmSMS.checkWortfilter.SetValue(rt::vbChecked);
    frmSMS.CheckAbfrageVorAusgabe.SetValue(rt::vbUnchecked);
    // The loop above called Wortfilter alone and added no rows, so this message gets row 1. That
    // number also appears as text in column 0.
    EXPECT_EQ(frmSMS.NeueSMSZeile("Anna", "12:30", "class", "the class"), 1);
    const std::vector<std::string> zeile{"1", "Anna", "12:30", "clXXX", "the class"};
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(frmSMS.gridSMS.TextMatrix(1, c), zeile[c]);
}

TEST_F(SMSWindowTest, WordListFile) {
    // The path is fetched now because ProgrammDataPfad is changed further down.
    const std::string datei = ListenDatei();
    // A missing file changes nothing and says nothing.
    Woerter({"x"});
    frmSMS.cmdLoad_Click();
    EXPECT_EQ(Woerter(), std::vector<std::string>{"x"});

    struct Fall {
        const char* bytes;
        std::vector<std::string> eintraege;
    };
    // An empty line in the middle is kept as an entry, while the final line end adds none: "a",
    // "", "b" are three entries, not four. A last line without an end still counts. Each case
    // starts with the previous list in place, so the empty file also proves that loading clears
    // it.
    for (const Fall& f : {Fall{"a\r\n\r\nb\r\n", {"a", "", "b"}}, Fall{"ohne Ende", {"ohne Ende"}}, Fall{"", {}}}) {
        SCOPED_TRACE(f.bytes);
        editortest::WriteFile(datei, f.bytes);
        frmSMS.cmdLoad_Click();
        EXPECT_EQ(Woerter(), f.eintraege);
    }
    // Saving writes every entry as a line; an empty list gives an empty file.
    Woerter({"eins", "", "Zwei"});
    frmSMS.cmdSaver_Click();
    EXPECT_EQ(editortest::ReadFile(datei), "eins\r\n\r\nZwei\r\n");
    Woerter({});
    frmSMS.cmdSaver_Click();
    // file_size throws if the file is missing, so its existence is asserted first. The file still
    // held three lines from the save before, so size 0 means it was truncated.
    ASSERT_TRUE(std::filesystem::exists(datei));
    EXPECT_EQ(std::filesystem::file_size(datei), 0u);

    // A folder that cannot take the file: our message, the list stays.
    ProgrammDataPfad = Root() + "/fehlt/";
    Woerter({"bleibt"});
    // The answer is queued before the click because the dialog opens inside the handler.
    // AllAnswered afterwards shows that the message really came up and used it.
    rt::Dialogs::respond(rt::vbOK, "M1856");
    frmSMS.cmdSaver_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Woerter(), std::vector<std::string>{"bleibt"});
}

TEST_F(SMSWindowTest, AddAndDeleteWords) {
    Woerter({"zeta"});
    struct Fall {
        rt::Answer antwort;
        std::vector<std::string> danach;
    };
    // Empty input and Cancel have the same effect: the list stays as it was, and no blank entry is
    // added.
    const std::vector<Fall> faelle = {
        {rt::Answer::Text("alpha"), {"zeta", "alpha"}},  // appended, not sorted
        {rt::Answer::Text(""), {"zeta", "alpha"}},
        {rt::Answer::Cancel(), {"zeta", "alpha"}},
    };
    for (const Fall& f : faelle) {
        rt::Dialogs::respond(f.antwort, "M588");
        frmSMS.cmdAdd_Click();
        EXPECT_EQ(Woerter(), f.danach);
    }
    EXPECT_EQ(rt::Dialogs::Shown().back().title, "M589");
    // Delete without a chosen entry removes nothing; with one, that one.
    frmSMS.lstWortFilter.SetListIndex(-1);
    frmSMS.cmdDelete_Click();
    EXPECT_EQ(Woerter(), (std::vector<std::string>{"zeta", "alpha"}));
    // Index 0 is "zeta", the older entry, so "alpha" must be the one left.
    frmSMS.lstWortFilter.SetListIndex(0);
    frmSMS.cmdDelete_Click();
    EXPECT_EQ(Woerter(), std::vector<std::string>{"alpha"});
}

TEST_F(SMSWindowTest, QuestionBeforeOutputEditsTheNewRow) {
    Woerter({"ass"});
    struct Fall {
        bool frage;
        std::optional<rt::Answer> antwort;
        const char* text;
    };
    // The answer is taken as typed: "first class" keeps its "ass" because the filter ran before
    // the question. Cancel leaves the row in the grid with an empty text cell. The filter box is
    // not ticked here, so "clXXX" relies on the filter being on after Load.
    const std::vector<Fall> faelle = {
        {true, rt::Answer::Text("first class"), "first class"},
        {true, rt::Answer::Cancel(), ""},
        {false, std::nullopt, "clXXX"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        frmSMS.CheckAbfrageVorAusgabe.SetValue(f.frage ? rt::vbChecked : rt::vbUnchecked);
        // Shown keeps growing over the cases, so the count before the call is needed to tell
        // whether this message asked.
        const std::size_t vorher = rt::Dialogs::Shown().size();
        if (f.antwort) rt::Dialogs::respond(*f.antwort, "M592");
        const int n = frmSMS.NeueSMSZeile("Anna", "12:30", "class", "class");
        EXPECT_EQ(frmSMS.gridSMS.TextMatrix(n, 3), f.text);
        if (f.frage) {
            // This must be an assertion that stops the test, because back() on an empty list is
            // undefined.
            ASSERT_EQ(rt::Dialogs::Shown().size(), vorher + 1);
            EXPECT_EQ(rt::Dialogs::Shown().back().defaultText, "clXXX") << "asked after the filter";
            EXPECT_EQ(frmSMS.gridSMS.Row(), n);
            EXPECT_EQ(frmSMS.gridSMS.Col(), 3);
        } else {
            EXPECT_EQ(rt::Dialogs::Shown().size(), vorher);
        }
    }
}

TEST_F(SMSWindowTest, GridClickShowsTheCellAndTextApplyWritesItBack) {
    Zeilen(3);
    // The click makes row 2, column 3 the current cell. The apply button and the double-click
    // below both work on that current cell.
    frmSMS.gridSMS.UserClickCell(2, 3);
    EXPECT_EQ(frmSMS.txtInhalt.Text(), "Text 2");
    frmSMS.txtInhalt.SetText("corrected");
    frmSMS.cmdTextuebernehmen_Click();
    EXPECT_EQ(frmSMS.gridSMS.TextMatrix(2, 3), "corrected");
    // A double-click requests the current row.
    frmSMS.gridSMS_DblClick();
    EXPECT_TRUE(SMSUebergabeAnstehend);
    EXPECT_EQ(frmSMS.AngefragteZeile, "2");
}

TEST_F(SMSWindowTest, RowChoiceByRequestAndOrder) {
    struct Fall {
        const char* name;
        int zeilen;
        bool abwechselnd;
        const char* anzahl;
        long start;
        std::vector<std::string> anfragen;
        std::vector<long> gewaehlt;  // AktuelleZeile after each delivery
        bool uhrDanach;
    };
    // In turn with 10 rows and count 5, start 8 goes to 9 and 10, then back to 10 - 5 + 1 = 6,
    // then 7. With 3 rows the same sum gives -1, and the choice restarts at 1. Count 0 gives 3 - 0
    // + 1 = 4, a row that does not exist, and the rotation stays off. The request "3.6" is rounded
    // to row 4.
    const std::vector<Fall> faelle = {
        {"newest only", 4, false, "5", 0, {"", ""}, {4, 4}, false},
        {"a named row", 4, false, "5", 0, {"2", "3.6"}, {2, 4}, false},
        {"in turn: up to the newest, back by the count", 10, true, "5", 8, {"", "", "", ""}, {9, 10, 6, 7}, true},
        {"fewer rows than the count restart at 1", 3, true, "5", 3, {""}, {1}, true},
        {"count 0 at the newest finds no row", 3, true, "0", 3, {""}, {4}, false},
        {"row 0 is ignored", 3, true, "5", 2, {"0"}, {0}, true},
        {"empty grid", 0, false, "5", 0, {""}, {0}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Reloading empties the grid and resets the options, so row numbers start at 1 again in
        // each case.
        frmSMS.Unload();
        frmSMS.Load();
        Zeilen(f.zeilen);
        frmSMS.optAusgabeReihenfolge(f.abwechselnd ? 1 : 0).SetValue(true);
        frmSMS.txtAnzahl.SetText(f.anzahl);
        // Set after the rows and options, so that nothing done during preparation can change the
        // starting row.
        frmSMS.AktuelleZeile = f.start;
        // The rotation runs; a delivery that finds no row leaves it off.
        frmSMS.tmrSMSWechselTimer.SetEnabled(true);
        std::vector<long> gewaehlt;
        for (const std::string& a : f.anfragen) {
            frmSMS.SMS_AnLaseruebergeben(a);
            EXPECT_TRUE(SMSUebergabeAnstehend);
            frmSMS.SMS_EndlichAnLaserÜbergeben();
            gewaehlt.push_back(frmSMS.AktuelleZeile);
        }
        EXPECT_EQ(gewaehlt, f.gewaehlt);
        EXPECT_EQ(frmSMS.tmrSMSWechselTimer.Enabled(), f.uhrDanach);
        // Output kind "keine": nothing reaches the laser, the cells keep their colours.
        for (int r = 1; r < frmSMS.gridSMS.Rows(); ++r) EXPECT_EQ(frmSMS.gridSMS.CellAt(r, 3).back, 0);
        // "Text1" has no blank, unlike the rows' "Text 1", so the box still holds its earlier
        // content and no delivery wrote to it.
        EXPECT_EQ(frmSMS.txtInhalt.Text(), "Text1");
    }
}

TEST_F(SMSWindowTest, OutputKindAndOrderSwitchTheFlagsAndTimers) {
    // MorphText with an empty grid: output on through the laser-start timer, no request.
    frmSMS.optOutput(1).SetValue(true);
    EXPECT_TRUE(SMSAusgabeAktiv);
    EXPECT_TRUE(frmHaupt.tmrLaserausgabeStart.Enabled());
    EXPECT_FALSE(frmSMS.tmrSMSWechselTimer.Enabled());
    EXPECT_FALSE(SMSUebergabeAnstehend);
    // Switched off by hand so that the laser start stays pending no longer, and a later check sees
    // only what its own step does.
    frmHaupt.tmrLaserausgabeStart.SetEnabled(false);

    // In turn: the boxes open and the rotation runs while output is chosen.
    frmSMS.optAusgabeReihenfolge(1).SetValue(true);
    for (rt::Control* c : std::initializer_list<rt::Control*>{&frmSMS.txtIntervall, &frmSMS.txtAnzahl, &frmSMS.Label1,
                                                              &frmSMS.Label2})
        EXPECT_TRUE(c->Enabled()) << c->Name();
    EXPECT_TRUE(frmSMS.tmrSMSWechselTimer.Enabled());

    // LaufText with rows requests the newest.
    Zeilen(3);
    // With rows present, choosing a kind also raises a request, here for row 3. It names the
    // newest row even though the order is set to in turn.
    frmSMS.optOutput(2).SetValue(true);
    EXPECT_TRUE(SMSUebergabeAnstehend);
    EXPECT_EQ(frmSMS.AngefragteZeile, "3");
    EXPECT_TRUE(frmSMS.tmrSMSWechselTimer.Enabled());
    frmHaupt.tmrLaserausgabeStart.SetEnabled(false);

    // "keine" ends it all; so does the order NurLetzteSMS for the rotation.
    frmSMS.optOutput(0).SetValue(true);
    EXPECT_FALSE(SMSAusgabeAktiv);
    EXPECT_FALSE(frmHaupt.tmrLaserausgabeStart.Enabled());
    EXPECT_FALSE(frmSMS.tmrSMSWechselTimer.Enabled());
    frmSMS.optAusgabeReihenfolge(0).SetValue(true);
    EXPECT_FALSE(frmSMS.txtAnzahl.Enabled());
    // Selects the in-turn order again, this time with "keine" chosen, to show that the rotation
    // needs both settings.
    frmSMS.optAusgabeReihenfolge(1).SetValue(true);
    EXPECT_FALSE(frmSMS.tmrSMSWechselTimer.Enabled()) << "no rotation without output";

    // Closing selects "keine" also when another kind was chosen.
    frmSMS.optOutput(1).SetValue(true);
    frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
    frmSMS.Unload();
    EXPECT_FALSE(SMSAusgabeAktiv);
    EXPECT_FALSE(frmHaupt.tmrLaserausgabeStart.Enabled());
}

TEST_F(SMSWindowTest, RotationTickRequestsAfterTheIntervalsMinutes) {
    struct Fall {
        const char* intervall;
        std::vector<int> anfragen;  // the ticks (10 s each) that request a change
    };
    // Half a minute is three ticks, yet the first request comes at tick 4 and the next at 7: the
    // first comes one tick after the interval, later ones a full interval apart. One minute is six
    // ticks, so the first request is at 7. Text that is no number acts like 0 and requests at
    // every tick.
    for (const Fall& f : {Fall{"0", {1, 2, 3, 4, 5, 6, 7}}, Fall{"0.5", {4, 7}}, Fall{"x", {1, 2, 3, 4, 5, 6, 7}},
                          Fall{"1", {7}}}) {
        SCOPED_TRACE(f.intervall);
        frmSMS.txtIntervall.SetText(f.intervall);
        // A count left over from the previous case would shift the first request.
        frmSMS.WechselZaehler = 0;
        // A row is preset so that the empty string checked at the end must have been written by
        // the rotation.
        frmSMS.AngefragteZeile = "5";
        frmSMS.tmrSMSWechselTimer.SetEnabled(true);
        std::vector<int> anfragen;
        for (int tick = 1; tick <= 7; ++tick) {
            // Lowered before each tick, so a raised flag belongs to this tick and not to an
            // earlier one.
            SMSUebergabeAnstehend = false;
            // 10000 ms is exactly the timer's interval, so each pass of the loop runs one tick.
            harness.RunFor(10000);
            if (SMSUebergabeAnstehend) anfragen.push_back(tick);
        }
        frmSMS.tmrSMSWechselTimer.SetEnabled(false);
        EXPECT_EQ(anfragen, f.anfragen);
        EXPECT_EQ(frmSMS.AngefragteZeile, "") << "the rotation asks by the order rule";
    }
}

} // namespace
