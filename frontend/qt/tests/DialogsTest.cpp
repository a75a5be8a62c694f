// The runtime's dialogs as Qt dialogs, answered through the front-end's test hook.
#include "FrontEndTest.h"
#include "platform/forms/App.h"
#include "platform/testing/TempFolder.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace qtfetest {
namespace {

using Dialogs = FrontEndTest;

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
    class Host : public rt::Form {
    public:
        Host() : Form("frmHost") {}
        rt::CommonDialog cdl{*this, "cdl"};
    };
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
    class Host : public rt::Form {
    public:
        Host() : Form("frmHost") {}
        rt::CommonDialog cdl{*this, "cdl"};
    };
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

} // namespace
} // namespace qtfetest
