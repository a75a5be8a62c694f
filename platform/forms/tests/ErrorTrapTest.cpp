// Error traps: the box texts of every variant, quiet exits, per-step continuation.
#include "TestForms.h"

#include "platform/vb/VbError.h"

#include <new>

namespace {

using ErrorTraps = rt::FormsTest;

// Message() builds the text of a box without showing it, so the wording can be checked with no
// answer queued.
TEST_F(ErrorTraps, MessageTextsOfEveryVariant) {
    rt::App.SetTitle("KorvandaleV7");
    struct Case {
        const char* what;
        std::function<void(rt::ErrorTrap&)> setup;
        vb::VbError error;
        std::string text;
    };
    // The long form is number, middle part, source, a carriage return, description, then suffix or
    // current step. Without a source the application's title stands in, and the short form drops
    // source and description. The string with \xF6 is split in two because the f that follows is a
    // hex digit and would be read as part of the escape.
    const Case cases[] = {
        {"long, with a suffix", [](rt::ErrorTrap& t) { t.Suffix([] { return std::string(" Spur war=3"); }); },
         vb::VbError(6, "Laser", "Overflow"), "Fehler #  6 wurde ausgeloest in Sub ModusSetzen frmHaupt von Laser\rOverflow Spur war=3"},
        {"the procedure's own wording",
         [](rt::ErrorTrap& t) { t.Middle(" wurde ausgeloest in Sub Refresch Icon Testbild von "); },
         vb::VbError(9, "Laser", "Subscript out of range"),
         "Fehler #  9 wurde ausgeloest in Sub Refresch Icon Testbild von Laser\rSubscript out of range"},
        {"the current step", [](rt::ErrorTrap& t) { t.SetStep("Datei \xF6" "ffnen:C:\\a.live"); },
         vb::VbError(53, "Laser", "File not found"),
         "Fehler #  53 wurde ausgeloest in Sub ModusSetzen frmHaupt von Laser\rFile not found    Aktueller Vorgang: Datei "
         "\xF6" "ffnen:C:\\a.live"},
        {"no source: the application", [](rt::ErrorTrap&) {}, vb::VbError(75),
         "Fehler #  75 wurde ausgeloest in Sub ModusSetzen frmHaupt von KorvandaleV7\rPath/File access error"},
        {"short", [](rt::ErrorTrap& t) { t.Short(); }, vb::VbError(11), "Fehler #  11 in frmHaupt ModusSetzen"},
        {"the procedure's own access-error text",
         [](rt::ErrorTrap& t) {
             // Both texts are set, but for error 75 the own text replaces everything after the
             // number, so " Spur war=3" does not appear. Error 76 in a later row keeps the long
             // form.
             t.Suffix([] { return std::string(" Spur war=3"); }).OnAccessError([] {
                 return std::string(" 75. eigener Text");
             });
         },
         vb::VbError(75, "Laser", "Path/File access error"), "Fehler #  75 75. eigener Text"},
        {"other errors beside an own access-error text",
         [](rt::ErrorTrap& t) { t.OnAccessError([] { return std::string(" 75. eigener Text"); }); },
         vb::VbError(76, "Laser", "Path not found"),
         "Fehler #  76 wurde ausgeloest in Sub ModusSetzen frmHaupt von Laser\rPath not found"},
        {"short, own text and suffix",
         [](rt::ErrorTrap& t) {
             // An own short text takes the place of form and procedure, and the suffix is joined
             // without a blank: "Nr_" and "4 Err = 6" give "Nr_4 Err = 6".
             t.Short(" in frmHaupt Hardware_Change. Device Nr_").Suffix([] { return std::string("4 Err = 6"); });
         },
         vb::VbError(6), "Fehler #  6 in frmHaupt Hardware_Change. Device Nr_4 Err = 6"},
    };
    for (const Case& c : cases) {
        // Each case gets a new trap, because the settings stay with the object.
        rt::ErrorTrap trap("ModusSetzen", "frmHaupt");
        c.setup(trap);
        EXPECT_EQ(trap.Message(c.error), c.text) << c.what;
    }
}

// A quiet number makes Run return false without a box, yet Err still holds the number, so the
// caller can find out why the procedure ended. A body that raises nothing returns true.
TEST_F(ErrorTraps, QuietNumbersEndTheProcedureWithoutABox) {
    rt::ErrorTrap trap("Qdb_Laden", "frmHaupt");
    trap.QuietOn({53, 76});
    EXPECT_FALSE(trap.Run([] { vb::Raise(vb::ErrFileNotFound); }));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(rt::Err().Number(), 53);
    EXPECT_TRUE(trap.Run([] {}));
}

TEST_F(ErrorTraps, StepsGoOnAfterOkAndLeaveAfterCancel) {
    std::vector<int> done, answers;
    rt::ErrorTrap trap("IldaSpeichern", "frmHaupt");
    trap.OnAnswer([&](int a) { answers.push_back(a); });
    // The expected numbers tie each answer to its error: 6 for the overflow in step 1, 7 for the
    // bad_alloc in step 2.
    rt::Dialogs::respond(rt::vbOK, "Fehler #  6");
    rt::Dialogs::respond(rt::vbCancel, "Fehler #  7");
    // Step 0 succeeds. Step 1 fails, OK is answered and Step returns true, so the loop goes on.
    // Step 2 fails, Cancel returns false and the loop breaks, so step 3 does not run.
    for (int i = 0; i < 4; ++i) {
        bool goOn = trap.Step([&] {
            done.push_back(i);
            if (i == 1) vb::Raise(vb::ErrOverflow);
            if (i == 2) throw std::bad_alloc(); // reported as error 7
        });
        if (!goOn) break;
    }
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(answers, (std::vector<int>{rt::vbOK, rt::vbCancel}));
    // Answer() gives the latest answer, here the Cancel that ended the loop.
    EXPECT_EQ(trap.Answer(), rt::vbCancel);
}

TEST_F(ErrorTraps, CancelCanRetryTheStepAndCleanUpRunsBeforeTheBox) {
    std::vector<std::string> log;
    rt::ErrorTrap trap("picFigur_MouseDown", "frmHaupt");
    // CancelRetries changes the meaning of Cancel from leaving to running the same step again.
    // Before registers the clean-up that is to run once an error has happened.
    trap.CancelRetries().Before([&] { log.push_back("hide splash"); });
    rt::Dialogs::respond(rt::vbCancel);
    int attempts = 0;
    EXPECT_TRUE(trap.Step([&] {
        log.push_back("attempt");
        // Fails on the first attempt only. A second failure would open another box, for which no
        // answer is queued.
        if (++attempts == 1) throw std::out_of_range("index"); // reported as error 9
    }));
    // The clean-up stands between the two attempts and appears once, as the second attempt
    // succeeds.
    EXPECT_EQ(log, (std::vector<std::string>{"attempt", "hide splash", "attempt"}));
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    // The blank after the 9 keeps a longer number such as 91 from passing.
    EXPECT_EQ(rt::Dialogs::Shown()[0].text.rfind("Fehler #  9 ", 0), 0u);
}

// With an own access-error text, error 75 leaves the procedure even though OK is answered, whereas
// OK in an ordinary box goes on with the next step.
TEST_F(ErrorTraps, AnOwnAccessErrorBoxEndsTheProcedureInEveryForm) {
    for (bool shortForm : {false, true}) {
        SCOPED_TRACE(shortForm ? "short" : "long");
        rt::Dialogs::ResetResponder();
        std::vector<std::string> log;
        std::vector<int> answers;
        std::string datei = "a.qdp";
        rt::ErrorTrap trap("FarbpaletteLaden", "frmHaupt");
        if (shortForm) trap.Short();
        // Clean-up and answer callbacks are set as well, to show that the own box still runs both.
        trap.QuietOn({53})
            .Before([&] { log.push_back("hide splash"); })
            .OnAnswer([&](int a) { answers.push_back(a); })
            .OnAccessError([&] { return " 75. frmHaupt, Sub FarbpaletteLaden: " + datei; });
        datei = "b.qdp";  // the text is made when the error happens
        rt::Dialogs::respond(rt::vbOK, "Fehler #  75 75. frmHaupt, Sub FarbpaletteLaden: b.qdp");
        int steps = 0;
        // False although the answer is OK, and the body is not tried again.
        EXPECT_FALSE(trap.Step([&] {
            ++steps;
            vb::Raise(vb::ErrPathFileAccess);
        }));
        EXPECT_EQ(steps, 1);
        ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
        // Nothing is left to choose, so the box has a single button.
        EXPECT_EQ(rt::Dialogs::Shown()[0].buttons, rt::vbOKOnly);
        EXPECT_EQ(log, std::vector<std::string>{"hide splash"});
        EXPECT_EQ(answers, std::vector<int>{rt::vbOK});
        EXPECT_EQ(rt::Err().Number(), 75);
        // Run ends the same way; a quiet number stays quiet.
        rt::Dialogs::respond(rt::vbOK, "Fehler #  75 ");
        // Error 75 adds a second box and the quiet 53 adds none, so the count below is 2.
        EXPECT_FALSE(trap.Run([] { vb::Raise(vb::ErrPathFileAccess); }));
        EXPECT_FALSE(trap.Run([] { vb::Raise(vb::ErrFileNotFound); }));
        EXPECT_EQ(rt::Dialogs::Shown().size(), 2u);
    }
}

// A step that returns its error's number meets the trap as the same error raised would: the
// same boxes, answers, Err, attempts and result, in every form of the trap.
TEST_F(ErrorTraps, AReportedErrorIsHandledAsTheSameErrorRaised) {
    // number is raised or returned by the first attempt alone. answers must hold exactly one entry
    // per expected box, and is empty for the quiet case.
    struct Case {
        const char* what;
        std::function<void(rt::ErrorTrap&)> setup;
        std::vector<int> answers; // the boxes' answers, in order
        int number;               // the error of the first attempt; later attempts succeed
    };
    const auto access = [](rt::ErrorTrap& t) { t.OnAccessError([] { return std::string(" 75. eigener Text"); }); };
    const Case cases[] = {
        {"long form, OK goes on", [](rt::ErrorTrap&) {}, {rt::vbOK}, vb::ErrTypeMismatch},
        {"long form, Cancel leaves", [](rt::ErrorTrap&) {}, {rt::vbCancel}, vb::ErrOverflow},
        {"short form, Retry goes on", [](rt::ErrorTrap& t) { t.Short(); }, {rt::vbRetry}, vb::ErrOverflow},
        {"Cancel retries the step", [](rt::ErrorTrap& t) { t.CancelRetries(); }, {rt::vbCancel}, vb::ErrTypeMismatch},
        {"a quiet number leaves without a box", [](rt::ErrorTrap& t) { t.QuietOn({53}); }, {}, vb::ErrFileNotFound},
        {"the own access box leaves", access, {rt::vbOK}, vb::ErrPathFileAccess},
    };
    // What one run leaves behind, copied out because the next run resets the responder and clears
    // Err.
    struct Seen {
        bool result;
        int attempts;
        std::vector<std::string> boxes;
        std::vector<int> answers;
        int err;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs the case once in either way. Records, queue and Err are cleared first, so both runs
        // start from the same state and differ in nothing but how the error is delivered.
        const auto run = [&](bool reported) {
            rt::Dialogs::ResetResponder();
            for (int a : c.answers) rt::Dialogs::respond(a);
            rt::Err().Clear();
            // The braces set attempts to 0, which the counting below relies on. seen is declared
            // before the trap whose callback refers to it, so it outlives the trap.
            Seen seen{};
            rt::ErrorTrap trap("FarbpaletteLaden", "frmHaupt");
            c.setup(trap);
            trap.OnAnswer([&](int a) { seen.answers.push_back(a); });
            // For StepReported the body returns the error's number, with 0 meaning success. The
            // counter makes the second attempt succeed, which matters where Cancel retries.
            seen.result = reported ? trap.StepReported([&] { return ++seen.attempts == 1 ? c.number : 0; })
                                   : trap.Step([&] {
                                         if (++seen.attempts == 1) vb::Raise(c.number);
                                     });
            // Text and button flags are joined into one string, so a single comparison covers
            // both.
            for (const rt::DialogRecord& d : rt::Dialogs::Shown()) seen.boxes.push_back(d.text + " " + std::to_string(d.buttons));
            seen.err = rt::Err().Number();
            return seen;
        };
        const Seen raised = run(false), reported = run(true);
        EXPECT_EQ(reported.result, raised.result);
        EXPECT_EQ(reported.attempts, raised.attempts);
        EXPECT_EQ(reported.boxes, raised.boxes);
        EXPECT_EQ(reported.answers, raised.answers);
        EXPECT_EQ(reported.err, raised.err);
        // Equality alone would also hold if both runs went wrong alike, so the number and the
        // count of boxes are checked against the table too.
        EXPECT_EQ(raised.err, c.number);
        EXPECT_EQ(raised.boxes.size(), c.answers.size());
    }
    // What the body raises is handled as well (bad_alloc as error 7).
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::vbOK, "Fehler #  7 ");
    rt::ErrorTrap trap("x", "y");
    // The return type is written out because a body that only throws would be deduced as void,
    // while StepReported needs a number.
    EXPECT_TRUE(trap.StepReported([]() -> int { throw std::bad_alloc(); }));
    EXPECT_EQ(rt::Err().Number(), 7);
    // A returned 0 is no error and shows no box, so the count stays at 1.
    EXPECT_TRUE(trap.StepReported([] { return 0; }));
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
}

TEST_F(ErrorTraps, OtherExceptionsPassThroughAndResumeNextSkipsAStatement) {
    rt::ErrorTrap trap("x", "y");
    // bad_alloc and out_of_range are turned into error numbers, but a plain runtime_error is not:
    // it leaves Run unchanged.
    EXPECT_THROW(trap.Run([] { throw std::runtime_error("not ours"); }), std::runtime_error);
    // ProgramEnded must get through every trap on its way out, or ending the program would be
    // taken for an error of the procedure.
    EXPECT_THROW(trap.Run([] { throw rt::ProgramEnded(); }), rt::ProgramEnded);
    int after = 0;
    // The error is swallowed and reported as false. Number and source remain readable in Err
    // afterwards.
    EXPECT_FALSE(rt::ResumeNext([] { vb::Raise(vb::ErrPathNotFound, "src"); }));
    ++after;
    EXPECT_EQ(after, 1);
    EXPECT_EQ(rt::Err().Number(), 76);
    EXPECT_EQ(rt::Err().Source(), "src");
}

} // namespace

namespace {

// A chain: a quiet error leaves it, every later chain step is skipped, and the clean-up can
// tell; a plain Step still runs after it.
TEST_F(ErrorTraps, AChainStepThatLeavesSkipsEveryLaterChainStep) {
    // The trap remembers that its chain was left. That state lives in the object, so steps of one
    // chain must share one trap.
    rt::ErrorTrap trap("x", "y");
    trap.QuietOn({vb::ErrFileNotFound});
    std::vector<int> ran;
    EXPECT_TRUE(trap.ChainStep([&] { ran.push_back(1); }));
    EXPECT_FALSE(trap.ChainLeft());
    EXPECT_FALSE(trap.ChainStep([&] {
        ran.push_back(2);
        vb::Raise(vb::ErrFileNotFound);
    }));
    EXPECT_TRUE(trap.ChainLeft());
    // Returns false without calling the body, which is why 3 is missing from ran.
    EXPECT_FALSE(trap.ChainStep([&] { ran.push_back(3); }));
    // Step does not look at the chain's state, so clean-up code can still run under the same trap.
    EXPECT_TRUE(trap.Step([&] { ran.push_back(4); }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(rt::Dialogs::Shown().empty()) << "a quiet error shows no box";
}

} // namespace
