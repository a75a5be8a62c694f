// The dialog service: the test responder, common dialogs, pop-up menus, End.
#include "TestForms.h"

#include "platform/testing/TempFolder.h"
#include "platform/vb/VbError.h"

using formstest::Log;

namespace {

using Dialogs = rt::FormsTest;

// Answers queued with respond() are used up first in, first out, one per dialog. The optional
// second argument is text the prompt must contain: "speichern" fits "Jetzt speichern?" and "Wert"
// fits "Wert eingeben". The third answer names no text, so it fits whatever prompt comes next.
TEST_F(Dialogs, ResponderAnswersInOrderAndRecordsWhatWasShown) {
    rt::App.SetTitle("KorvandaleV7");
    rt::Dialogs::respond(rt::vbYes, "speichern");
    rt::Dialogs::respond(rt::Answer::Text("42"), "Wert");
    rt::Dialogs::respond(rt::Answer::Cancel());
    EXPECT_EQ(rt::MsgBox("Jetzt speichern?", rt::vbYesNo + rt::vbQuestion), rt::vbYes);
    // The queued "42" comes back rather than the default "5": the responder's text stands for what
    // the user typed.
    EXPECT_EQ(rt::InputBox("Wert eingeben", "Titel", "5"), "42");
    EXPECT_EQ(rt::InputBox("Noch einmal"), ""); // Cancel gives the empty text
    // ASSERT rather than EXPECT, because the indexed reads below would run past the end of a
    // shorter list.
    ASSERT_EQ(rt::Dialogs::Shown().size(), 3u);
    EXPECT_EQ(rt::Dialogs::Shown()[0].title, "KorvandaleV7"); // no title: the application's
    EXPECT_EQ(rt::Dialogs::Shown()[0].answer, "button Yes");
    EXPECT_EQ(rt::Dialogs::Shown()[1].title, "Titel");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// A record is kept only when test mode and KeepHistory are both on. Whether a provider is set
// decides who answers, not what is kept. The 200 boxes per case would make a history growing in a
// running program plain to see.
TEST_F(Dialogs, ARunningProgramKeepsNoDialogHistoryWhileTestsKeepAll) {
    // A provider that answers every box and remembers what it was asked.
    struct Remembering : rt::DialogProvider {
        std::vector<std::pair<std::string, std::string>> asked;  // prompt, title
        int MsgBox(const rt::MsgBoxRequest& r) override {
            asked.emplace_back(r.prompt, r.title);
            return rt::vbRetry;
        }
        std::optional<std::string> InputBox(const rt::InputBoxRequest& r) override {
            asked.emplace_back(r.prompt, r.title);
            return "typed";
        }
        // This test opens message and input boxes only, so the remaining kinds just return an
        // empty result.
        std::optional<rt::FileDialogResult> FileDialog(const rt::FileDialogRequest&) override { return std::nullopt; }
        std::optional<std::int32_t> ColorDialog(const rt::ColorRequest&) override { return std::nullopt; }
        std::optional<rt::FontChoice> FontDialog(const rt::FontRequest&) override { return std::nullopt; }
        std::optional<rt::PrinterChoice> PrinterDialog(const rt::PrinterRequest&) override { return std::nullopt; }
        rt::Menu* PopupMenu(const rt::PopupRequest&) override { return nullptr; }
    };
    rt::App.SetTitle("KorvandaleV7");
    // kept counts the message boxes alone. The extra input box of the provider cases is added
    // where the size is checked.
    const struct {
        const char* what;
        bool testMode, history, provider;
        std::size_t kept;
    } cases[] = {
        {"test mode", true, true, false, 200},
        {"test mode with a provider", true, true, true, 200},
        {"test mode, history off", true, false, true, 0},
        {"a running program", false, true, false, 0},
        {"a running program with a front-end", false, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Remembering front;
        // Clears the records of the case before, so that Shown() counts this case's boxes from
        // zero.
        rt::Dialogs::ResetResponder();
        rt::Dialogs::SetProvider(c.provider ? &front : nullptr);
        rt::Dialogs::KeepHistory(c.history);
        rt::SetTestMode(c.testMode);
        int answers = 0;
        for (int i = 0; i < 200; ++i) {
            // In test mode without a provider every box needs a queued answer or it throws. Retry
            // is queued so that all five cases reach the same count of 200, whoever answers. With
            // a provider the queue stays empty, as the provider is asked instead.
            if (c.testMode && !c.provider) rt::Dialogs::respond(rt::vbRetry);
            // Outside tests and without a front-end: the default button, Retry.
            answers += rt::MsgBox("Box " + std::to_string(i), rt::vbRetryCancel, i % 2 ? "Titel" : "") == rt::vbRetry;
        }
        // Without a provider no text answer is queued, so the input box is left out and the
        // expected text stands in for it. That lets one check below serve every case.
        const std::string typed = c.provider ? rt::InputBox("Wert", "Eingabe", "5") : std::string("typed");
        // The global settings go back before the first check, because a failing ASSERT leaves the
        // test at once. The provider must be unset too: front is destroyed at the end of each pass
        // and the service would keep a dangling pointer.
        rt::SetTestMode(true);
        rt::Dialogs::KeepHistory(true);
        rt::Dialogs::SetProvider(nullptr);
        EXPECT_EQ(answers, 200);
        EXPECT_EQ(typed, "typed");
        // The front-end is asked with the prompts and titles as given, kept or not.
        if (c.provider) {
            // 200 message boxes and one input box make 201 entries, with the input box last at
            // index 200.
            ASSERT_EQ(front.asked.size(), 201u);
            EXPECT_EQ(front.asked[6].first, "Box 6");
            EXPECT_EQ(front.asked[6].second, "KorvandaleV7");
            EXPECT_EQ(front.asked[199].first, "Box 199");
            EXPECT_EQ(front.asked[199].second, "Titel");
            EXPECT_EQ(front.asked[200].first, "Wert");
            EXPECT_EQ(front.asked[200].second, "Eingabe");
        }
        const auto& shown = rt::Dialogs::Shown();
        // Test mode with a provider gives 200 + 1 = 201 records. Test mode alone gives 200, and
        // the three cases that keep nothing give 0 even where the input box was shown.
        ASSERT_EQ(shown.size(), c.kept + (c.kept && c.provider ? 1 : 0));
        if (c.kept) {
            // Box 0 still being the first record shows that the list is not cut to the latest
            // entries.
            EXPECT_EQ(shown.front().text, "Box 0");
            EXPECT_EQ(shown.front().title, "KorvandaleV7");
            EXPECT_EQ(shown[199].text, "Box 199");
            EXPECT_EQ(shown[199].title, "Titel");
            EXPECT_EQ(shown[199].answer, "button Retry");
        }
    }
    rt::Dialogs::ResetResponder();
}

// Button captions given by the caller change what the box displays, not what it returns: answers
// stay the standard codes.
TEST_F(Dialogs, OwnButtonCaptionsReachTheFrontEndAndTheRecord) {
    struct Captions : rt::MessageBoxOnlyProvider {
        std::vector<std::vector<std::string>> seen;
        // Notes the captions as they arrive and answers No, a button that is not the default of
        // the set, so the result must have come from here.
        int MsgBox(const rt::MsgBoxRequest& r) override {
            seen.push_back(r.buttonTexts);
            return rt::vbNo;
        }
    };
    const std::vector<std::string> texts = {"Speichern", "Nicht speichern", "Abbrechen"};
    // The captions have to reach the provider in both passes. Only the record depends on the
    // history setting.
    for (bool history : {true, false}) {
        SCOPED_TRACE(history);
        Captions front;
        rt::Dialogs::ResetResponder();
        rt::Dialogs::SetProvider(&front);
        rt::Dialogs::KeepHistory(history);
        EXPECT_EQ(rt::MsgBox("Vorher speichern?", rt::vbYesNoCancel, "", texts), rt::vbNo);
        EXPECT_EQ(rt::MsgBox("Ohne", rt::vbYesNoCancel), rt::vbNo);
        ASSERT_EQ(front.seen.size(), 2u);
        EXPECT_EQ(front.seen[0], texts);
        EXPECT_TRUE(front.seen[1].empty()) << "a plain box has the standard captions";
        // History is switched back on and the provider unset before the ASSERT, which could
        // otherwise leave the test with a pointer to the local front.
        rt::Dialogs::KeepHistory(true);
        rt::Dialogs::SetProvider(nullptr);
        ASSERT_EQ(rt::Dialogs::Shown().size(), history ? 2u : 0u);
        if (history) {
            EXPECT_EQ(rt::Dialogs::Shown()[0].buttonTexts, texts);
            EXPECT_TRUE(rt::Dialogs::Shown()[1].buttonTexts.empty());
        }
    }
    // The responder answers such a box like any other, by its codes.
    rt::Dialogs::ResetResponder();
    // The queued answer is the code vbCancel, not the caption "Abbrechen", and the expected text
    // is matched against the prompt.
    rt::Dialogs::respond(rt::vbCancel, "speichern?");
    EXPECT_EQ(rt::MsgBox("Vorher speichern?", rt::vbYesNoCancel, "", texts), rt::vbCancel);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// The default button: the one vbDefaultButton2 or 3 names, the set's first where the set has
// none there; icons and the other flags do not count. A running program without a front-end
// answers every box with it.
TEST_F(Dialogs, TheDefaultButtonIsTheOneTheFlagsNameOrTheSetsFirst) {
    // Two buttons and vbDefaultButton3 is the telling case: Yes/No has no third button, so the
    // answer is Yes, while Yes/No/Cancel with the same flag gives Cancel. The rows with an icon
    // flag show that its bits do not disturb the choice.
    const struct {
        int buttons, answer;
    } cases[] = {
        {rt::vbOKOnly, rt::vbOK},
        {rt::vbOKOnly | rt::vbDefaultButton2, rt::vbOK},
        {rt::vbOKCancel, rt::vbOK},
        {rt::vbOKCancel | rt::vbDefaultButton2 | rt::vbExclamation, rt::vbCancel},
        {rt::vbYesNo | rt::vbQuestion, rt::vbYes},
        {rt::vbYesNo | rt::vbDefaultButton2, rt::vbNo},
        {rt::vbYesNo | rt::vbDefaultButton3, rt::vbYes},
        {rt::vbYesNoCancel | rt::vbDefaultButton2, rt::vbNo},
        {rt::vbYesNoCancel | rt::vbDefaultButton3 | rt::vbCritical, rt::vbCancel},
        {rt::vbAbortRetryIgnore | rt::vbDefaultButton3, rt::vbIgnore},
        {rt::vbRetryCancel | rt::vbDefaultButton2, rt::vbCancel},
    };
    rt::Dialogs::SetProvider(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        // The function and the box itself are both checked against the table, so the two cannot
        // drift apart.
        EXPECT_EQ(rt::DefaultButton(c.buttons), c.answer);
        // Test mode is off for this one call. With it on, a box without a queued answer throws
        // instead of taking the default. It is switched on again before the result is checked.
        rt::SetTestMode(false);
        const int answer = rt::MsgBox("Datei l\xF6schen?", c.buttons);
        rt::SetTestMode(true);
        EXPECT_EQ(answer, c.answer);
    }
}

// A dialog that the queue cannot answer throws UnansweredDialog. Its text must hold the prompt
// that was shown as well as the reason, so that a failing test can be understood from the message
// alone.
TEST_F(Dialogs, DialogWithoutFittingAnswerFailsWithItsText) {
    struct Case {
        const char* what;
        std::function<void()> queue;
        std::string mustMention;
    };
    // One row per reason. In the third the button Yes would fit the box and only the expected
    // prompt differs, and in the fourth a text is queued for a box that takes buttons.
    const Case cases[] = {
        {"nothing queued", [] {}, "no answer was queued"},
        {"a button the box lacks", [] { rt::Dialogs::respond(rt::vbOK); }, "does not fit"},
        {"another prompt expected", [] { rt::Dialogs::respond(rt::vbYes, "Andere Frage"); }, "Andere Frage"},
        {"an answer of another kind", [] { rt::Dialogs::respond(rt::Answer::Text("x")); }, "does not fit"},
    };
    for (const Case& c : cases) {
        c.queue();
        try {
            rt::MsgBox("Datei loeschen?", rt::vbYesNo);
            // ADD_FAILURE notes the miss and lets the loop go on, where FAIL would return and skip
            // the remaining cases.
            ADD_FAILURE() << c.what << ": MsgBox returned";
        } catch (const rt::UnansweredDialog& e) {
            std::string text = e.what();
            EXPECT_NE(text.find("Datei loeschen?"), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find(c.mustMention), std::string::npos) << c.what << ": " << text;
        }
        // The failure is also recorded beside the exception, so it can still be found if the code
        // under test swallows the throw. The count is 1 in each pass because the reset below
        // empties the list.
        EXPECT_EQ(rt::Dialogs::Failures().size(), 1u) << c.what;
        rt::Dialogs::ResetResponder(); // the failure was expected here
    }
}

TEST_F(Dialogs, CancelInTheShortTrapEndsTheProgramAfterTheStopHooks) {
    int stops = 0;
    // The hook holds a reference to the local stops, so it has to be removed before the test
    // returns.
    const int hook = rt::AddStopHook([&] { ++stops; });
    // The expected text spells the short form exactly, with two blanks after the # and 11 for the
    // division by zero.
    rt::Dialogs::respond(rt::vbCancel, "Fehler #  11 in frmHaupt SetFrameTiming");
    rt::ErrorTrap trap("SetFrameTiming", "frmHaupt");
    trap.Short();
    EXPECT_THROW(trap.Run([] { vb::Raise(vb::ErrDivisionByZero); }), rt::ProgramEnded);
    EXPECT_EQ(stops, 1);
    rt::RemoveStopHook(hook);

    // The same trap is used again. Retry returns true without running the failed body a second
    // time, which is why steps stays at 1.
    rt::Dialogs::respond(rt::vbRetry);
    int steps = 0;
    EXPECT_TRUE(trap.Step([&] {
        ++steps;
        vb::Raise(vb::ErrOverflow);
    })); // Retry goes on with the next step
    EXPECT_EQ(steps, 1);
}

// A provider whose file dialog is steered from outside: the test sets file before a Show call and
// reads last afterwards to see what was asked. file starts empty, which stands for Cancel.
struct FakeProvider : rt::DialogProvider {
    rt::FileDialogRequest last;
    std::optional<rt::FileDialogResult> file;
    int MsgBox(const rt::MsgBoxRequest&) override { return rt::vbOK; }
    std::optional<std::string> InputBox(const rt::InputBoxRequest&) override { return std::nullopt; }
    std::optional<rt::FileDialogResult> FileDialog(const rt::FileDialogRequest& r) override {
        last = r;
        return file;
    }
    std::optional<std::int32_t> ColorDialog(const rt::ColorRequest&) override { return 0x123456; }
    std::optional<rt::FontChoice> FontDialog(const rt::FontRequest&) override { return std::nullopt; }
    std::optional<rt::PrinterChoice> PrinterDialog(const rt::PrinterRequest&) override { return std::nullopt; }
    rt::Menu* PopupMenu(const rt::PopupRequest&) override { return nullptr; }
};

// A form with two separate menus: mnuA and mnuB belong to mnuPopup, while mnuOtherItem hangs under
// mnuOther and serves as an item the pop-up must refuse. The click handlers write to log, so a
// test can read the order of events.
struct DialogForm : rt::Form {
    // The menus are built by their member initialisers before this body runs, so the handlers can
    // be attached here. They capture this and live as long as the form does.
    DialogForm() : Form("frmDlg") {
        mnuA.Click = [this] { log.push_back("mnuA_Click"); };
        mnuB.Click = [this] { log.push_back("mnuB_Click"); };
    }
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};
    rt::Menu mnuPopup{*this, "mnuPopup"};
    rt::Menu mnuA{*this, "mnuA"};
    rt::Menu mnuB{*this, "mnuB"};
    rt::Menu mnuOther{*this, "mnuOther"};
    rt::Menu mnuOtherItem{*this, "mnuOtherItem"};
    Log log;
    void Design() override {
        mnuPopup.SetVisible(false); // an invisible top menu used as a pop-up
        mnuA.SetParentMenu(mnuPopup);
        mnuB.SetParentMenu(mnuPopup);
        mnuOtherItem.SetParentMenu(mnuOther);
    }
};

TEST_F(Dialogs, CommonDialogHandsItsSettingsToTheProviderAndKeepsTheNameOnCancel) {
    FakeProvider provider;
    rt::Dialogs::SetProvider(&provider);
    DialogForm f;
    // The filter text is split at the bars into pairs of name and pattern: four parts make two
    // filters, the second being "Alle" with "*.*".
    f.dlgDatei.SetFilter("ILDA Datei|*.ild|Alle|*.*");
    f.dlgDatei.SetDialogTitle("Export");
    f.dlgDatei.SetInitDir("/shows");
    f.dlgDatei.SetFileName("alt.ild");
    f.dlgDatei.SetDefaultExt("ild");
    // CancelError is still off here, so the cancelled dialog returns quietly and "alt.ild" stays.
    f.dlgDatei.ShowSave(); // cancelled
    EXPECT_EQ(provider.last.kind, rt::FileDialogRequest::Kind::Save);
    EXPECT_EQ(provider.last.title, "Export");
    ASSERT_EQ(provider.last.filters.size(), 2u);
    EXPECT_EQ(provider.last.filters[1], (std::pair<std::string, std::string>("Alle", "*.*")));
    EXPECT_EQ(f.dlgDatei.FileName(), "alt.ild");

    // The name comes back without an ending, so "ild" is appended: "/shows/neu" becomes
    // "/shows/neu.ild". FileTitle is the part after the last slash of that completed name.
    provider.file = rt::FileDialogResult{"/shows/neu", 1};
    f.dlgDatei.ShowSave();
    EXPECT_EQ(f.dlgDatei.FileName(), "/shows/neu.ild"); // DefaultExt added
    EXPECT_EQ(f.dlgDatei.FileTitle(), "neu.ild");

    // With CancelError on, the same empty answer raises cdlCancel instead of returning quietly.
    provider.file.reset();
    f.dlgDatei.SetCancelError(true);
    try {
        f.dlgDatei.ShowOpen();
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), rt::cdlCancel);
    }
    // CancelError is still on, but the provider returns a colour, so no error is raised and the
    // value arrives unchanged.
    f.dlgDatei.ShowColor();
    EXPECT_EQ(f.dlgDatei.Color(), 0x123456);
}

TEST_F(Dialogs, ASaveDialogGivesANameTypedWithoutEndingTheOneEndingOfItsFilter) {
    struct Case {
        std::string filter, defaultExt;
        int filterIndex;
        std::optional<std::string> typed; // nullopt: Cancel
        std::string saved;
    };
    // The display name contains "*.qdb" as well. The ending is taken from the pattern after the
    // bar, not from the name.
    const std::string qdb = "*.qdb(QD-Binary Datei)|*.qdb";
    // The rows give an order of choice. A name whose ending fits the chosen pattern stays,
    // whatever its case. Otherwise DefaultExt is added, then the pattern's ending if it names
    // exactly one, and failing that the name stays as typed. "*.bmp;*.BMP" counts as one ending,
    // so "/b" becomes "/b.bmp", while "*.bmp;*.jpg" names two and leaves "/b" alone. FilterIndex
    // counts from 1.
    const Case cases[] = {
        {qdb, "", 1, "/figs/a", "/figs/a.qdb"},
        {qdb, "", 1, "/figs/a.QDB", "/figs/a.QDB"},
        {qdb, "", 1, "/figs/a.txt", "/figs/a.txt.qdb"},     // no ending of the file's type
        {qdb, "", 1, "/figs/Laser.Logo", "/figs/Laser.Logo.qdb"}, // a dot inside the name
        {"Bild|*.bmp;*.png", "bmp", 1, "/b.PNG", "/b.PNG"},  // another ending the type takes
        {"Alle|*.*", "txt", 1, "/b.x", "/b.x"},              // "*.*" takes any ending
        {"Alle|*.*", "txt", 1, "/b", "/b.txt"},
        {qdb, "", 1, "C:\\figs.d\\a", "C:\\figs.d\\a.qdb"}, // a dot in the folder is no ending
        {qdb, "", 1, std::nullopt, "vorher"},
        {"Bild|*.bmp;*.BMP|Alle|*.*", "", 1, "/b", "/b.bmp"},
        {"Bild|*.bmp;*.BMP|Alle|*.*", "", 2, "/b", "/b"},    // "*.*" names no ending
        {"Bild|*.bmp;*.jpg", "", 1, "/b", "/b"},             // two endings: none chosen
        {"Show|*.sh?", "", 1, "/b", "/b"},                   // a wildcard in the ending
        {"ILDA|*.ild", "txt", 1, "/b", "/b.txt"},            // DefaultExt comes first
        {"", "", 1, "/b", "/b"},
    };
    DialogForm f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter + " " + std::to_string(c.filterIndex) + " " + c.typed.value_or("<Cancel>"));
        // Set anew in each pass, so that the Cancel row can tell a kept name from one left over by
        // the row before.
        f.dlgDatei.SetFileName("vorher");
        f.dlgDatei.SetFilter(c.filter);
        f.dlgDatei.SetFilterIndex(c.filterIndex);
        f.dlgDatei.SetDefaultExt(c.defaultExt);
        rt::Dialogs::respond(c.typed ? rt::Answer::File(*c.typed) : rt::Answer::Cancel());
        f.dlgDatei.ShowSave();
        EXPECT_EQ(f.dlgDatei.FileName(), c.saved);
    }
    // An open dialog takes the name as it stands; a request without the control gets the ending too.
    f.dlgDatei.SetFilter(qdb);
    f.dlgDatei.SetDefaultExt("");
    rt::Dialogs::respond(rt::Answer::File("/figs/a"));
    f.dlgDatei.ShowOpen();
    EXPECT_EQ(f.dlgDatei.FileName(), "/figs/a");
    // Calls the service directly, past the control, to show that the ending is added there. The
    // result is dereferenced unchecked because a file answer, not Cancel, was queued.
    rt::FileDialogRequest request;
    request.kind = rt::FileDialogRequest::Kind::Save;
    request.filters = {{"Show", "*.zsh"}};
    rt::Dialogs::respond(rt::Answer::File("/x/show"));
    EXPECT_EQ(rt::detail::ShowFileDialog(request)->fileName, "/x/show.zsh");
}

// A save dialog asks before it replaces a file; No shows the dialog again. The toolkit's
// dialog asks about the name it returns itself, so the service asks only about a name its
// ending changed; the test responder's answers are always asked about.
TEST_F(Dialogs, ASaveDialogAsksBeforeItReplacesAFileAndNoGoesBackToTheDialog) {
    // Real files are needed, since the question depends on whether the target exists on disk.
    const testing_support::TempFolder temp("forms_replace");
    const std::string alt = temp.WriteFile("Alt.qdb", "x");
    temp.WriteFile("Laser.Logo.qdb", "x");
    const std::string neu = temp.Path("Neu.qdb");
    // This path itself does not exist. Adding ".qdb" turns it into the file written above, so the
    // question must come after the ending has been added.
    const std::string logo = temp.Path("Laser.Logo");
    DialogForm f;
    f.dlgDatei.SetFilter("*.qdb(QD-Binary Datei)|*.qdb");
    f.dlgDatei.SetDialogTitle("Speichern unter");

    struct Case {
        const char* what;
        std::vector<rt::Answer> answers; // to the dialogs and questions in turn
        std::string saved;               // FileName afterwards
        std::vector<std::string> shown;  // "file" or the question's file name
    };
    const auto Q = [](int b) { return rt::Answer::Button(b); };
    // In "No, then a new name" Alt.qdb exists, so the question follows. No reopens the dialog, and
    // Neu.qdb does not exist, so no second question comes: file, Alt.qdb, file.
    const Case cases[] = {
        {"a new file", {rt::Answer::File(neu)}, neu, {"file"}},
        {"Yes replaces", {rt::Answer::File(alt), Q(rt::vbYes)}, alt, {"file", "Alt.qdb"}},
        {"No, then a new name", {rt::Answer::File(alt), Q(rt::vbNo), rt::Answer::File(neu)}, neu,
         {"file", "Alt.qdb", "file"}},
        {"No, then Cancel", {rt::Answer::File(alt), Q(rt::vbNo), rt::Answer::Cancel()}, "vorher",
         {"file", "Alt.qdb", "file"}},
        {"the ending names the file", {rt::Answer::File(logo), Q(rt::vbYes)}, logo + ".qdb", {"file", "Laser.Logo.qdb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Dialogs::ResetResponder();
        f.dlgDatei.SetFileName("vorher");
        for (const rt::Answer& a : c.answers) rt::Dialogs::respond(a);
        f.dlgDatei.ShowSave();
        // An answer left in the queue means fewer dialogs came than the case foresees. The
        // description names what is still waiting.
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_EQ(f.dlgDatei.FileName(), c.saved);
        std::vector<std::string> shown;
        for (const rt::DialogRecord& d : rt::Dialogs::Shown()) {
            if (d.kind == rt::DialogRecord::Kind::File) {
                shown.push_back("file");
                continue;
            }
            EXPECT_EQ(d.title, "Speichern unter");
            // The low three bits hold the set of buttons. The mask takes away the icon and
            // default-button flags before the comparison.
            EXPECT_EQ(d.buttons & 7, rt::vbYesNo);
            EXPECT_EQ(d.buttons & rt::vbDefaultButton2, rt::vbDefaultButton2) << "No is the default";
            // The question starts with the bare file name followed by a blank, so cutting at the
            // first blank gives "Alt.qdb". The file names used here contain no blanks themselves.
            const std::size_t ende = d.text.find(' ');
            shown.push_back(d.text.substr(0, ende));
        }
        EXPECT_EQ(shown, c.shown);
    }
    // No goes back with the name as chosen.
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::Answer::File(alt));
    rt::Dialogs::respond(rt::vbNo);
    rt::Dialogs::respond(rt::Answer::Cancel());
    f.dlgDatei.ShowSave();
    ASSERT_EQ(rt::Dialogs::Shown().size(), 3u);
    // The third record is the reopened dialog. It offers the path just chosen, not the control's
    // FileName, which still holds the result of the last case.
    EXPECT_EQ(rt::Dialogs::Shown()[2].defaultText, alt);
    // An open dialog asks nothing.
    rt::Dialogs::respond(rt::Answer::File(alt));
    // No button is queued, so a question about the existing file would throw here.
    f.dlgDatei.ShowOpen();
    EXPECT_EQ(f.dlgDatei.FileName(), alt);

    // A provider's dialog has asked about the name it returns; only an ending added here asks.
    struct Toolkit : FakeProvider {
        std::vector<std::string> questions;
        // Notes the question and agrees, so that a save which does ask still goes through and can
        // be counted.
        int MsgBox(const rt::MsgBoxRequest& r) override {
            questions.push_back(r.prompt);
            return rt::vbYes;
        }
    } provider;
    rt::Dialogs::SetProvider(&provider);
    // alt already ends in ".qdb", so the service changes nothing and leaves the question to the
    // provider's own dialog.
    provider.file = rt::FileDialogResult{alt, 1};
    f.dlgDatei.ShowSave();
    EXPECT_TRUE(provider.last.flags & rt::cdlOFNOverwritePrompt) << "the toolkit is told to ask";
    EXPECT_EQ(f.dlgDatei.FileName(), alt);
    EXPECT_TRUE(provider.questions.empty());
    // The provider could only ask about "Laser.Logo". The added ending makes it an existing file
    // the user was not asked about, hence exactly one question.
    provider.file = rt::FileDialogResult{logo, 1};
    f.dlgDatei.ShowSave();
    EXPECT_EQ(f.dlgDatei.FileName(), logo + ".qdb");
    ASSERT_EQ(provider.questions.size(), 1u);
    // rfind with position 0 tests whether the text begins with the name.
    EXPECT_EQ(provider.questions[0].rfind("Laser.Logo.qdb", 0), 0u) << provider.questions[0];
    rt::Dialogs::SetProvider(nullptr);
}

TEST_F(Dialogs, PopupMenuRunsTheChosenItemsClickBeforeReturning) {
    DialogForm f;
    f.Show();
    // The expected text is matched against the menu's name, as a pop-up has no prompt.
    rt::Dialogs::respond(rt::Answer::Choose(f.mnuB), "mnuPopup");
    f.PopupMenu(f.mnuPopup);
    // Written right after the call returns: had the click been put off, its entry would come
    // second or be missing.
    f.log.push_back("after PopupMenu");
    // A cancelled pop-up runs no handler, so the log still has two entries after the second call.
    rt::Dialogs::respond(rt::Answer::Cancel());
    f.PopupMenu(f.mnuPopup);
    EXPECT_EQ(f.log, (Log{"mnuB_Click", "after PopupMenu"}));

    rt::Dialogs::respond(rt::Answer::Choose(f.mnuOtherItem));
    EXPECT_THROW(f.PopupMenu(f.mnuPopup), rt::UnansweredDialog); // not one of its items
    rt::Dialogs::ResetResponder();
    try {
        // An item without children cannot be popped up and raises error 5. Nothing is queued, so
        // the error must come before an answer is looked for, or UnansweredDialog would be thrown
        // instead.
        f.PopupMenu(f.mnuA); // no items
        FAIL();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
}

} // namespace
