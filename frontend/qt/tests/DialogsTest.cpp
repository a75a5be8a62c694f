// The runtime's dialogs as Qt dialogs, answered through the front-end's test hook.
#include "FrontEndTest.h"
#include "platform/forms/App.h"
#include "platform/forms/EndRequest.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/VbError.h"
#include "platform/testing/TempFolder.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

namespace qtfetest {
namespace {

using Dialogs = FrontEndTest;

// A form that holds a common dialog, as the program's windows do.
class Host : public rt::Form {
public:
    Host() : Form("frmHost") {}
    rt::CommonDialog cdl{*this, "cdl"};
};

TEST_F(Dialogs, AMessageBoxReturnsTheCodeOfTheButtonClicked) {
    struct Case {
        int buttons;
        QMessageBox::StandardButton click;
        int expected;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {rt::vbOKOnly, QMessageBox::Ok, rt::vbOK, QMessageBox::NoIcon},
        {rt::vbOKCancel | rt::vbExclamation, QMessageBox::Cancel, rt::vbCancel, QMessageBox::Warning},
        {rt::vbAbortRetryIgnore | rt::vbCritical, QMessageBox::Retry, rt::vbRetry, QMessageBox::Critical},
        {rt::vbAbortRetryIgnore, QMessageBox::Ignore, rt::vbIgnore, QMessageBox::NoIcon},
        {rt::vbYesNoCancel | rt::vbQuestion, QMessageBox::No, rt::vbNo, QMessageBox::Question},
        {rt::vbYesNo | rt::vbInformation, QMessageBox::Yes, rt::vbYes, QMessageBox::Information},
        {rt::vbRetryCancel, QMessageBox::Retry, rt::vbRetry, QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttonCount = 0;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box != nullptr);
            text = box->text();
            icon = box->icon();
            buttonCount = static_cast<int>(box->buttons().size());
            box->button(c.click)->click();
        });
        EXPECT_EQ(rt::MsgBox("Datei l\xF6schen?", c.buttons, "Titel"), c.expected) << c.buttons;
        EXPECT_EQ(text, QStringLiteral("Datei löschen?"));
        EXPECT_EQ(icon, c.icon) << c.buttons;
        EXPECT_EQ(buttonCount, c.buttons % 8 == 0 ? 1 : c.buttons % 8 == 4 || c.buttons % 8 == 5 || c.buttons % 8 == 1 ? 2 : 3)
            << c.buttons;
    }
}

// Return in a box answers the runtime's default button, which has the focus: a box that names
// its second or third button (the safe answer of a question that deletes files) is not
// answered Yes by a Return meant for the window behind it.
TEST_F(Dialogs, ReturnInAMessageBoxAnswersItsDefaultButton) {
    const int cases[] = {
        rt::vbYesNo,
        rt::vbYesNo | rt::vbDefaultButton2 | rt::vbQuestion,
        rt::vbYesNoCancel | rt::vbDefaultButton2,
        rt::vbYesNoCancel | rt::vbDefaultButton3,
        rt::vbOKCancel | rt::vbDefaultButton2,
        rt::vbAbortRetryIgnore | rt::vbDefaultButton3,
        rt::vbOKOnly | rt::vbDefaultButton2,
    };
    for (const int buttons : cases) {
        SCOPED_TRACE(buttons);
        QAbstractButton* focused = nullptr;
        QAbstractButton* byDefault = nullptr;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box != nullptr);
            byDefault = box->defaultButton();
            focused = qobject_cast<QAbstractButton*>(box->focusWidget());
            QTest::keyClick(box, Qt::Key_Return);
        });
        const int answer = rt::MsgBox("Datei l\xF6schen?", buttons, "Titel");
        EXPECT_EQ(answer, rt::DefaultButton(buttons));
        ASSERT_TRUE(byDefault != nullptr);
        EXPECT_EQ(focused, byDefault);
    }
}

// A short question in a box with a longer title: the box is as wide as the title needs (with room
// for the title bar's buttons), so the window manager does not cut the title off; a box wider
// than its title keeps its own width.
TEST_F(Dialogs, AMessageBoxIsWideEnoughForItsTitle) {
    for (const char* title : {"KorvandaleV7", "A much longer title of a message box than its text"}) {
        SCOPED_TRACE(title);
        int width = 0, titleWidth = 0;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box != nullptr);
            QFont bold = box->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            width = box->width();
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(rt::MsgBox("Morph?", rt::vbYesNo, title), rt::vbNo);
        EXPECT_GE(width, titleWidth + 100);
    }
}

TEST_F(Dialogs, AMessageBoxWithItsOwnCaptionsShowsThemAndStillAnswersByPosition) {
    // The captions in Windows-1252; each click answers the code of the set's button at its place.
    const std::vector<std::string> captions = {"Speichern", "Nicht speichern", "Schlie\xDF" "en"};
    const QStringList shown = {QStringLiteral("Speichern"), QStringLiteral("Nicht speichern"), QStringLiteral("Schließen")};
    const std::pair<QMessageBox::StandardButton, int> clicks[] = {
        {QMessageBox::Yes, rt::vbYes}, {QMessageBox::No, rt::vbNo}, {QMessageBox::Cancel, rt::vbCancel}};
    for (const auto& [click, expected] : clicks) {
        QStringList texts;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box != nullptr);
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                texts << (box->button(b) ? box->button(b)->text() : QString());
            box->button(click)->click();
        });
        EXPECT_EQ(rt::MsgBox("Vorher speichern?", rt::vbYesNoCancel, "Titel", captions), expected);
        EXPECT_EQ(texts, shown);
    }
    // Fewer captions than buttons: the rest keep their standard text.
    QString yes;
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box != nullptr);
        yes = box->button(QMessageBox::No)->text();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(rt::MsgBox("?", rt::vbYesNo, "", {"Ja bitte"}), rt::vbYes);
    EXPECT_FALSE(yes.isEmpty());
    EXPECT_NE(yes, QStringLiteral("Ja bitte"));
}

// A box that the handler asking the program to end still shows is seen first: the end waits
// while it is open (ending would close it at once).
TEST_F(Dialogs, AnEndAskedForWaitsForTheMessageBoxShownAfterIt) {
    EXPECT_FALSE(qtfe::TerminationDue());
    rt::App.Terminate();
    EXPECT_TRUE(qtfe::TerminationDue());
    bool due_while_open = true;
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        due_while_open = qtfe::TerminationDue();
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(rt::MsgBox("Data successfully written.", rt::vbOKOnly, "Success"), rt::vbOK);
    EXPECT_FALSE(due_while_open);
    EXPECT_TRUE(qtfe::TerminationDue());
}

// A window a box may be raised for.
class BoxOwner : public rt::Form {
public:
    BoxOwner() : Form("frmBoxOwner") {}

protected:
    void Design() override { Move(1500, 1500, 4800, 3600); }
};

// A box must come up where the user sees it. Over the window it belongs to when that is shown;
// a box owned by a minimised window is hidden with it by the window manager (also when the
// window's minimising is still on its way), and with no task bar nothing brings either up:
// such a box stands on its own, above all of the program's windows, and the window stays
// minimised.
TEST_F(Dialogs, AMessageBoxComesUpWhereTheUserSeesIt) {
    enum class Owner { Shown, MinimisedByTheProgram, MinimisedByTheUser };
    for (Owner owner : {Owner::Shown, Owner::MinimisedByTheProgram, Owner::MinimisedByTheUser}) {
        SCOPED_TRACE(static_cast<int>(owner));
        auto& f = Make<BoxOwner>();
        qtfe::FormWindow& window = ShowForm(f);
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        ASSERT_EQ(rt::Screen.ActiveForm(), &f);
        if (owner == Owner::MinimisedByTheProgram) f.SetWindowState(rt::vbMinimized);
        if (owner == Owner::MinimisedByTheUser) window.showMinimized();
        QCoreApplication::processEvents();
        const bool minimised = owner != Owner::Shown;
        ASSERT_EQ(f.WindowState(), minimised ? rt::vbMinimized : rt::vbNormal);
        QWidget* parent = &window;
        bool visible = false;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            parent = w->parentWidget();
            visible = w->isVisible() && !(w->windowState() & Qt::WindowMinimized);
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(rt::MsgBox("Figure file damaged", rt::vbOKOnly, "KorvandaleV7"), rt::vbOK);
        EXPECT_TRUE(visible);
        EXPECT_EQ(parent, minimised ? nullptr : &window);
        EXPECT_EQ(f.WindowState(), minimised ? rt::vbMinimized : rt::vbNormal);
        f.Unload();
    }
}

// An error no handler trapped ends the program. Before its box comes up every output is dark
// (the stop hooks ran) and nothing of the program runs any more (its timers stand), and the box
// stands in front of the main window, not of whichever window was active; an end asked for
// from outside while it stands closes it.
TEST_F(Dialogs, AnUntrappedErrorBlanksTheOutputsThenShowsItsBoxInFrontOfTheMainWindow) {
    const struct {
        const char* name;
        bool mainMinimised;
        bool endFromOutside;
    } cases[] = {{"main window shown", false, false},
                 {"main window minimised", true, false},
                 {"an end from outside", false, true}};
    RealTime realTime; // the program's timers run as in the program
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& main = Make<BoxOwner>();
        auto& other = Make<BoxOwner>();
        rt::Timer tmr{other, "tmrTick"};
        int ticks = 0;
        tmr.OnTimer = [&] { ++ticks; };
        qtfe::FormWindow& mainWindow = ShowForm(main);
        qtfe::FormWindow& otherWindow = ShowForm(other);
        QApplication::setActiveWindow(&otherWindow);
        QCoreApplication::processEvents();
        ASSERT_EQ(rt::Screen.ActiveForm(), &other);
        if (c.mainMinimised) main.SetWindowState(rt::vbMinimized);
        QCoreApplication::processEvents();
        tmr.SetInterval(10);
        tmr.SetEnabled(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; })) << "the timer runs before the error";
        int stops = 0;
        const int hook = rt::AddStopHook([&] { ++stops; });
        int stopsBeforeBox = -1, ticksWhileUp = -1;
        QWidget* parent = &mainWindow;
        QString text;
        bool clicked = false;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            stopsBeforeBox = stops;
            parent = w->parentWidget();
            auto* box = qobject_cast<QMessageBox*>(w);
            text = box ? box->text() : QString();
            const int before = ticks;
            QTest::qWait(100);
            ticksWhileUp = ticks - before;
            if (c.endFromOutside) {
                rt::RequestEnd();
            } else if (box) {
                clicked = true;
                box->button(QMessageBox::Ok)->click();
            }
        });
        EXPECT_THROW(qtfe::ReportUnhandledError(*frontEnd, main, "KorvandaleV7", vb::VbError(9, "Subscript out of range")),
                     rt::ProgramEnded);
        EXPECT_EQ(stopsBeforeBox, 1) << "the outputs stop before the box";
        EXPECT_EQ(ticksWhileUp, 0) << "nothing of the program runs while the box stands";
        EXPECT_EQ(parent, c.mainMinimised ? static_cast<QWidget*>(&otherWindow) : &mainWindow);
        EXPECT_TRUE(text.contains(QStringLiteral("'9'")) && text.contains(QStringLiteral("Subscript out of range")))
            << text.toStdString();
        EXPECT_EQ(clicked, !c.endFromOutside);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        rt::RemoveStopHook(hook);
        rt::RemoveEndRequest();
        frontEnd->pump().Start();
        frontEnd->dialogs().SetShowHook({});
        other.Unload();
        main.Unload();
    }
}

// A box minimised while it is up (on its own, or with its owner by the window manager) comes
// straight back: the program waits for its answer.
TEST_F(Dialogs, AMessageBoxMinimisedWhileUpComesBack) {
    auto& f = Make<BoxOwner>();
    ShowForm(f);
    bool back = false;
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        w->setWindowState(Qt::WindowMinimized);
        for (int turn = 0; turn < 10 && !back; ++turn) {
            QCoreApplication::processEvents();
            back = w->isVisible() && !(w->windowState() & Qt::WindowMinimized);
        }
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(rt::MsgBox("Data successfully written.", rt::vbOKOnly, "Success"), rt::vbOK);
    EXPECT_TRUE(back);
}

TEST_F(Dialogs, AnInputBoxReturnsTheTextOrEmptyOnCancel) {
    QString prompt;
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        auto* d = qobject_cast<QInputDialog*>(w);
        ASSERT_TRUE(d != nullptr);
        prompt = d->labelText();
        EXPECT_EQ(d->textValue(), QStringLiteral("Vorgabe"));
        d->setTextValue(QStringLiteral("Grüße"));
        d->accept();
    });
    // Lone CRs break lines as CR LF does, so a list of choices does not run off the screen.
    EXPECT_EQ(rt::InputBox("Name?\r1 = eins\r\r2 = zwei\r\n3", "", "Vorgabe"), "Gr\xFC\xDF" "e");
    EXPECT_EQ(prompt, QStringLiteral("Name?\n1 = eins\n\n2 = zwei\n3"));
    frontEnd->dialogs().SetShowHook([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(rt::InputBox("Name?"), "");
}

TEST_F(Dialogs, TheFileDialogTakesTheLanguagesFilterString) {
    EXPECT_EQ(qtfe::NameFilters({{"Text", "*.txt"}, {"Shows", "*.ild;*.ilda"}, {"All", "*.*"}}),
              (QStringList{"Text (*.txt)", "Shows (*.ild *.ilda)", "All (*.*)"}));
    // The patterns show once, also where the description names them already; brackets that
    // hold anything else (other patterns, other case, a list Qt would not read) keep them
    // behind, where the dialog reads them.
    const struct {
        const char* description;
        const char* patterns;
        const char* shown;
    } cases[] = {
        {"Playlist (*.pll)", "*.pll", "Playlist (*.pll)"},
        {"Wave generator (*.wel) ", "*.wel", "Wave generator (*.wel)"},
        {"Shows ( *.ild  *.ilda)", "*.ild;*.ilda", "Shows ( *.ild  *.ilda)"},
        {"Shows (*.ild; *.ilda)", "*.ild;*.ilda", "Shows (*.ild; *.ilda) (*.ild *.ilda)"},
        {"Shows (*.ILD)", "*.ild", "Shows (*.ILD) (*.ild)"},
        {"Pictures (jpg, gif, bmp)", "*.jpg;*.bmp;*.gif", "Pictures (jpg, gif, bmp) (*.jpg *.bmp *.gif)"},
        {"Shows (*.ild)", "*.ild;*.ilda", "Shows (*.ild) (*.ild *.ilda)"},
        {"*.qdb(QD binary file)", "*.qdb", "*.qdb(QD binary file) (*.qdb)"},
        {"(*.txt", "*.txt", "(*.txt (*.txt)"},
        {"", "*.*", " (*.*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtfe::NameFilters({{c.description, c.patterns}}).join(QLatin1Char('|')).toStdString(), c.shown)
            << c.description;

    namespace fs = std::filesystem;
    const testing_support::TempFolder temp("frontend_qt_dialogs");
    const fs::path& folder = temp.Dir();
    std::ofstream(folder / "show.ild") << "x";
    auto& host = Make<Host>();
    host.cdl.SetFilter("Text|*.txt|Shows|*.ild;*.ilda|All|*.*");
    host.cdl.SetFilterIndex(2);
    host.cdl.SetInitDir(folder.string());
    QStringList offered;
    QString selected;
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(d != nullptr);
        offered = d->nameFilters();
        selected = d->selectedNameFilter();
        d->selectNameFilter(offered.back());
        d->selectFile(QString::fromStdString((folder / "show.ild").string()));
        static_cast<QDialog*>(d)->accept();
    });
    host.cdl.ShowOpen();
    EXPECT_EQ(offered.size(), 3);
    EXPECT_EQ(selected, QStringLiteral("Shows (*.ild *.ilda)"));
    EXPECT_EQ(host.cdl.FileName(), (folder / "show.ild").string());
    EXPECT_EQ(host.cdl.FilterIndex(), 3);
}

// A filter whose description names its pattern, as the language texts of the playlist and
// the wave generator do: the dialog offers it with the pattern once and gives back its number.
TEST_F(Dialogs, AFilterThatNamesItsPatternsShowsThemOnce) {
    namespace fs = std::filesystem;
    const testing_support::TempFolder temp("frontend_qt_dialogs_named");
    const fs::path& folder = temp.Dir();
    std::ofstream(folder / "abend.pll") << "x";
    std::ofstream(folder / "abend.txt") << "x";
    auto& host = Make<Host>();
    host.cdl.SetFilter("Playlist (*.pll)|*.pll|Wave generator (*.wel)|*.wel");
    host.cdl.SetFilterIndex(1);
    host.cdl.SetInitDir(folder.string());
    QStringList offered;
    QString selected;
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(d != nullptr);
        offered = d->nameFilters();
        selected = d->selectedNameFilter();
        d->selectFile(QString::fromStdString((folder / "abend.pll").string()));
        static_cast<QDialog*>(d)->accept();
    });
    host.cdl.ShowOpen();
    EXPECT_EQ(offered.join(QLatin1Char('|')).toStdString(), "Playlist (*.pll)|Wave generator (*.wel)");
    EXPECT_EQ(selected.toStdString(), "Playlist (*.pll)");
    EXPECT_EQ(host.cdl.FileName(), (folder / "abend.pll").string());
    EXPECT_EQ(host.cdl.FilterIndex(), 1);
}

// A save over an existing file is asked about once: the toolkit's dialog asks about the name
// it returns, and the program asks only about a name the file type's ending changed (No there
// shows the dialog again).
TEST_F(Dialogs, ASaveOverAFileIsAskedAboutOnceAlsoWhereTheEndingNamesIt) {
    namespace fs = std::filesystem;
    const testing_support::TempFolder temp("frontend_qt_dialogs_replace");
    const fs::path& folder = temp.Dir();
    for (const char* name : {"Alt.qdb", "Laser.Logo.qdb"}) std::ofstream(folder / name) << "x";
    auto& host = Make<Host>();
    host.cdl.SetFilter("*.qdb(QD binary file)|*.qdb");
    host.cdl.SetInitDir(folder.string());
    struct Case {
        const char* typed;
        QMessageBox::StandardButton answer;  // to whichever question comes
        std::string saved;                    // "" : the file name as it was
        int toolkitQuestions, programQuestions, dialogs;
    };
    const Case cases[] = {
        {"Alt.qdb", QMessageBox::Yes, (folder / "Alt.qdb").string(), 1, 0, 1},
        {"Laser.Logo", QMessageBox::Yes, (folder / "Laser.Logo.qdb").string(), 0, 1, 1},
        {"Laser.Logo", QMessageBox::No, "", 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.answer == QMessageBox::Yes ? " Yes" : " No"));
        host.cdl.SetFileName("vorher");
        int toolkit = 0, program = 0, dialogs = 0;
        QString frage;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                ++program;
                frage = box->text();
                box->button(c.answer)->click();
                return;
            }
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(d != nullptr);
            if (++dialogs > 1) return d->reject();
            d->selectFile(QString::fromStdString((folder / c.typed).string()));
            // The toolkit's own question comes up inside accept.
            QTimer::singleShot(0, qApp, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++toolkit;
                    box->button(c.answer)->click();
                }
            });
            QMetaObject::invokeMethod(d, "accept");
            QCoreApplication::processEvents();
            if (d->isVisible()) d->reject();
        });
        host.cdl.ShowSave();
        EXPECT_EQ(host.cdl.FileName(), c.saved.empty() ? std::string("vorher") : c.saved);
        EXPECT_EQ(toolkit, c.toolkitQuestions);
        EXPECT_EQ(program, c.programQuestions);
        EXPECT_EQ(dialogs, c.dialogs);
        if (c.programQuestions) {
            EXPECT_TRUE(frage.startsWith(QStringLiteral("Laser.Logo.qdb"))) << frage.toStdString();
        }
    }
}

// A half-typed name with the completion list open: Return puts the list's first name into the
// box and keeps the dialog open (the user saw only the list close); the next Return opens that
// file. A name picked in the list with the arrows opens at once, as the toolkit does.
TEST_F(Dialogs, ReturnInTheNameCompletionTakesTheNameAndTheNextReturnOpens) {
    namespace fs = std::filesystem;
    const testing_support::TempFolder temp("frontend_qt_dialogs_completion");
    const fs::path& folder = temp.Dir();
    for (const char* name : {"Ring_Quadrat.ild", "Stern.ild"}) std::ofstream(folder / name) << "x";
    const auto warten = [](const std::function<bool()>& bis) {
        for (int i = 0; i < 250 && !bis(); ++i) QTest::qWait(20);
        return bis();
    };
    for (bool gepickt : {false, true}) {
        SCOPED_TRACE(gepickt ? "picked with the arrows" : "nothing picked");
        auto& host = Make<Host>();
        host.cdl.SetFilter("Shows|*.ild");
        host.cdl.SetInitDir(folder.string());
        QString nachErstemReturn;
        bool offenNachErstemReturn = false, listeOffen = false;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(d != nullptr);
            auto* line = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(line != nullptr && line->completer() != nullptr);
            QAbstractItemView* liste = line->completer()->popup();
            line->setFocus();
            // The folder's listing comes in the background; type once it is there.
            auto* modell = d->findChild<QFileSystemModel*>();
            warten([&] { return modell && modell->rowCount(modell->index(d->directory().absolutePath())) == 2; });
            QTest::keyClicks(line, QStringLiteral("Ring_Q"));
            listeOffen = warten([&] { return liste->isVisible(); });
            if (!listeOffen) return d->reject();
            if (gepickt) QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
            offenNachErstemReturn = d->isVisible();
            nachErstemReturn = line->text();
            if (d->isVisible()) QTest::keyClick(line, Qt::Key_Return);
        });
        host.cdl.ShowOpen();
        ASSERT_TRUE(listeOffen) << "the completion list came up";
        EXPECT_EQ(nachErstemReturn, QStringLiteral("Ring_Quadrat.ild"));
        EXPECT_EQ(offenNachErstemReturn, !gepickt) << "with nothing picked the first Return only completes";
        EXPECT_EQ(host.cdl.FileName(), (folder / "Ring_Quadrat.ild").string()) << "never the half-typed name";
    }
}

// A full path typed into the name box with the completion list open (it names the entries of
// the dialog's folder without their folder): one Return opens or saves what the box names, an
// existing file, a new name to save under (never the list's longer name) or a folder, which the
// dialog then shows. Only a half-typed name in an open dialog is completed first, in the form
// typed, and the next Return opens it.
TEST_F(Dialogs, OneReturnTakesAFullPathTypedIntoTheNameBox) {
    namespace fs = std::filesystem;
    const testing_support::TempFolder temp("frontend_qt_dialogs_full_path");
    const fs::path& folder = temp.Dir();
    for (const char* name : {"Ring_Quadrat.ild", "Stern.ild"}) std::ofstream(folder / name) << "x";
    fs::create_directory(folder / "Unter");
    const QString ordner = QString::fromStdString(folder.string());
    const auto warten = [](const std::function<bool()>& bis) {
        for (int i = 0; i < 250 && !bis(); ++i) QTest::qWait(20);
        return bis();
    };
    struct Fall {
        const char* was;
        bool speichern;
        const char* getippt;       // after the folder and a slash
        bool offenNachErstemReturn;
        const char* imKasten;      // after the first Return, when still open (after the folder)
        const char* gezeigterOrdner; // the folder the dialog shows then (after the folder)
        const char* datei;         // the answer after the next Return ("": cancelled)
        int fragen;                // the toolkit's questions about replacing a file
    };
    const Fall faelle[] = {
        {"open, an existing file", false, "Stern.ild", false, "", "", "Stern.ild", 0},
        {"open, a folder", false, "Unter", true, nullptr, "Unter", "", 0},
        {"open, a half-typed name", false, "Ring_Q", true, "Ring_Quadrat.ild", "", "Ring_Quadrat.ild", 0},
        {"save, an existing file", true, "Stern.ild", false, "", "", "Stern.ild", 1},
        {"save, a new name the list would lengthen", true, "Ring", false, "", "", "Ring.ild", 0},
        {"save, a folder", true, "Unter", true, nullptr, "Unter", "", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto& host = Make<Host>();
        host.cdl.SetFilter("Shows|*.ild");
        host.cdl.SetInitDir(folder.string());
        host.cdl.SetFileName("vorher");
        bool listeOffen = false, offen = false;
        int fragen = 0;
        QString kasten, gezeigt;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(d != nullptr);
            auto* line = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(line != nullptr && line->completer() != nullptr);
            QAbstractItemView* liste = line->completer()->popup();
            auto* modell = d->findChild<QFileSystemModel*>();
            warten([&] { return modell && modell->rowCount(modell->index(d->directory().absolutePath())) >= 2; });
            // The box keeps what is typed only while it has the focus (the dialog writes the
            // name of a file it selects into it otherwise).
            d->activateWindow();
            warten([&] { return QApplication::activeWindow() == d; });
            line->setFocus();
            line->clear();
            QTest::keyClicks(line, ordner + QLatin1Char('/') + QLatin1String(f.getippt));
            listeOffen = warten([&] { return liste->isVisible(); });
            if (!listeOffen) return d->reject();
            // The toolkit asks about replacing a file inside the Return: Yes.
            QTimer antworten;
            QObject::connect(&antworten, &QTimer::timeout, [&fragen] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++fragen;
                    box->button(QMessageBox::Yes)->click();
                }
            });
            antworten.start(20);
            QTest::keyClick(liste, Qt::Key_Return);
            offen = d->isVisible();
            kasten = line->text();
            gezeigt = QDir::cleanPath(d->directory().absolutePath());
            if (!d->isVisible()) return;
            if (*f.datei == '\0') return d->reject();
            QTest::keyClick(line, Qt::Key_Return);
            if (d->isVisible()) d->reject();
        });
        if (f.speichern)
            host.cdl.ShowSave();
        else
            host.cdl.ShowOpen();
        ASSERT_TRUE(listeOffen) << "the completion list came up";
        EXPECT_EQ(offen, f.offenNachErstemReturn);
        if (f.offenNachErstemReturn && f.imKasten) {
            EXPECT_EQ(kasten.toStdString(), (ordner + QLatin1Char('/') + QLatin1String(f.imKasten)).toStdString());
        }
        if (f.offenNachErstemReturn) {
            EXPECT_EQ(gezeigt.toStdString(), QDir::cleanPath(ordner + QLatin1Char('/') + QLatin1String(f.gezeigterOrdner)).toStdString());
        }
        EXPECT_EQ(host.cdl.FileName(), *f.datei ? (folder / f.datei).string() : std::string("vorher"));
        EXPECT_EQ(fragen, f.fragen);
    }
}

// The dialogs' own buttons and labels in the program's language: what the text source gives
// (Windows-1252) shows on them; without a source the toolkit's own captions stay.
TEST_F(Dialogs, StandardButtonsAndFileDialogLabelsShowTheProgramsLanguage) {
    const std::map<rt::DialogText, std::string> deutsch = {
        {rt::DialogText::OK, "In Ordnung"},  {rt::DialogText::Cancel, "Abbrechen"},
        {rt::DialogText::Yes, "&Ja"},        {rt::DialogText::No, "&Nein"},
        {rt::DialogText::Abort, "A&bbruch"}, {rt::DialogText::Retry, "&Wiederholen"},
        {rt::DialogText::Ignore, "&Ignorieren"}, {rt::DialogText::Open, "\xD6" "&ffnen"},
        {rt::DialogText::Save, "&Speichern"}, {rt::DialogText::FileName, "Dateiname:"},
        {rt::DialogText::FileType, "Dateityp:"}, {rt::DialogText::LookIn, "Suchen in:"}};
    const auto alsQt = [&](rt::DialogText t) { return qtfe::ToQt(deutsch.at(t)); };
    // The rest of the dialog texts: none (the toolkit's own).
    const auto quelle = [&](rt::DialogText t) {
        const auto it = deutsch.find(t);
        return it == deutsch.end() ? std::string() : it->second;
    };
    struct Satz {
        int buttons;
        std::vector<std::pair<QMessageBox::StandardButton, rt::DialogText>> knoepfe;
    };
    const Satz saetze[] = {
        {rt::vbOKOnly, {{QMessageBox::Ok, rt::DialogText::OK}}},
        {rt::vbOKCancel, {{QMessageBox::Ok, rt::DialogText::OK}, {QMessageBox::Cancel, rt::DialogText::Cancel}}},
        {rt::vbAbortRetryIgnore,
         {{QMessageBox::Abort, rt::DialogText::Abort}, {QMessageBox::Retry, rt::DialogText::Retry},
          {QMessageBox::Ignore, rt::DialogText::Ignore}}},
        {rt::vbYesNoCancel,
         {{QMessageBox::Yes, rt::DialogText::Yes}, {QMessageBox::No, rt::DialogText::No},
          {QMessageBox::Cancel, rt::DialogText::Cancel}}},
        {rt::vbYesNo, {{QMessageBox::Yes, rt::DialogText::Yes}, {QMessageBox::No, rt::DialogText::No}}},
        {rt::vbRetryCancel, {{QMessageBox::Retry, rt::DialogText::Retry}, {QMessageBox::Cancel, rt::DialogText::Cancel}}},
    };
    // Each box once with the source and once without it.
    std::map<QMessageBox::StandardButton, QString> eigene;
    for (bool mitQuelle : {true, false}) {
        SCOPED_TRACE(mitQuelle);
        if (mitQuelle)
            rt::Dialogs::SetTextSource(quelle);
        else
            rt::Dialogs::SetTextSource(nullptr);
        for (const Satz& satz : saetze) {
            SCOPED_TRACE(satz.buttons);
            std::map<QMessageBox::StandardButton, QString> gezeigt;
            frontEnd->dialogs().SetShowHook([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_TRUE(box != nullptr);
                for (const auto& [b, t] : satz.knoepfe)
                    if (box->button(b)) gezeigt[b] = box->button(b)->text();
                box->button(satz.knoepfe.front().first)->click();
            });
            rt::MsgBox("Frage", satz.buttons, "Titel");
            ASSERT_EQ(gezeigt.size(), satz.knoepfe.size());
            for (const auto& [b, t] : satz.knoepfe) {
                if (mitQuelle) {
                    EXPECT_EQ(gezeigt[b], alsQt(t)) << b;
                } else {
                    EXPECT_FALSE(gezeigt[b].isEmpty()) << b;
                    EXPECT_NE(gezeigt[b], alsQt(t)) << "the toolkit's own caption: " << b;
                }
            }
        }
        // A box's own caption still wins over the standard one.
        QString ja, nein;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box != nullptr);
            ja = box->button(QMessageBox::Yes)->text();
            nein = box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(rt::MsgBox("?", rt::vbYesNo, "", {"Ja bitte"}), rt::vbNo);
        EXPECT_EQ(ja, QStringLiteral("Ja bitte"));
        EXPECT_EQ(nein == alsQt(rt::DialogText::No), mitQuelle);
    }

    rt::Dialogs::SetTextSource(quelle);
    // The input box's two buttons.
    QString ok, abbrechen;
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        auto* d = qobject_cast<QInputDialog*>(w);
        ASSERT_TRUE(d != nullptr);
        ok = d->okButtonText();
        abbrechen = d->cancelButtonText();
        d->reject();
    });
    EXPECT_EQ(rt::InputBox("Name?"), "");
    EXPECT_EQ(ok, alsQt(rt::DialogText::OK));
    EXPECT_EQ(abbrechen, alsQt(rt::DialogText::Cancel));

    // The file dialogs: the accept button by kind, Cancel and the three labels.
    auto& host = Make<Host>();
    host.cdl.SetFilter("Text|*.txt");
    struct Art {
        const char* name;
        std::function<void()> zeigen;
        rt::DialogText annehmen;
    };
    const Art arten[] = {{"open", [&] { host.cdl.ShowOpen(); }, rt::DialogText::Open},
                         {"save", [&] { host.cdl.ShowSave(); }, rt::DialogText::Save}};
    for (const Art& art : arten) {
        SCOPED_TRACE(art.name);
        std::map<QFileDialog::DialogLabel, QString> beschriftet;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(d != nullptr);
            for (QFileDialog::DialogLabel l :
                 {QFileDialog::Accept, QFileDialog::Reject, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::LookIn})
                beschriftet[l] = d->labelText(l);
            static_cast<QDialog*>(d)->reject();
        });
        art.zeigen();
        EXPECT_EQ(beschriftet[QFileDialog::Accept], alsQt(art.annehmen));
        EXPECT_EQ(beschriftet[QFileDialog::Reject], alsQt(rt::DialogText::Cancel));
        EXPECT_EQ(beschriftet[QFileDialog::FileName], alsQt(rt::DialogText::FileName));
        EXPECT_EQ(beschriftet[QFileDialog::FileType], alsQt(rt::DialogText::FileType));
        EXPECT_EQ(beschriftet[QFileDialog::LookIn], alsQt(rt::DialogText::LookIn));
    }
    rt::Dialogs::SetTextSource(nullptr);
}

} // namespace
} // namespace qtfetest
