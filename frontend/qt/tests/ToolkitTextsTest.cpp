// The toolkit's own texts inside its dialogs (the file, colour and font dialogs) and the print
// dialog's labels come from the program's dialog texts; where the program gives none, the
// toolkit's own stay.
#include "FrontEndTest.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/LanguageTranslator.h"
#include "platform/testing/TempFolder.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace qtfetest {
namespace {

using T = rt::DialogText;

// What a German session's table gives (Windows-1252), for the texts these tests look at.
const std::map<T, std::string>& Deutsch() {
    // Built on the first call and kept, so the returned reference stays valid. Some literals are
    // split, as in "\xDF" "e", because a hex escape takes in all hex digits that follow: unsplit,
    // the "e" would become part of the character's number. "\xE4rts" needs no split, since "r" is
    // no hex digit.
    static const std::map<T, std::string> texte = {
        {T::OK, "OK"},
        {T::Cancel, "Abbrechen"},
        {T::No, "&Nein"},
        {T::ColumnName, "Name"},
        {T::Size, "&Gr\xF6\xDF" "e"},
        {T::ColumnType, "Typ"},
        {T::ColumnDateModified, "\xC4nderungsdatum"},
        {T::FolderType, "Ordner"},
        {T::Back, "Zur\xFC" "ck"},
        {T::Forward, "Vorw\xE4rts"},
        {T::ParentFolder, "\xDC" "bergeordneter Ordner"},
        {T::NewFolder, "&Neuer Ordner"},
        {T::ListView, "Listenansicht"},
        {T::DetailView, "Detailansicht"},
        {T::Rename, "&Umbenennen"},
        {T::Delete, "&L\xF6schen"},
        {T::ShowHidden, "&Versteckte Dateien anzeigen"},
        {T::ReplaceQuestion, "%1 ist schon vorhanden. Ersetzen?"},
        {T::FolderLabel, "Ordner:"},
        {T::ColorTitle, "Farbe ausw\xE4hlen"},
        {T::Hue, "Farbt&on:"},
        {T::Saturation, "&S\xE4ttigung:"},
        {T::Brightness, "He&lligkeit:"},
        {T::Red, "&Rot:"},
        {T::Green, "&Gr\xFCn:"},
        {T::Blue, "&Blau:"},
        {T::BasicColors, "Gr&undfarben"},
        {T::CustomColors, "&Eigene Farben"},
        {T::AddCustomColor, "Zu eigenen Farben hinzu&f\xFCgen"},
        {T::PickScreenColor, "Farbe vom Bildschirm &w\xE4hlen"},
        {T::FontTitle, "Schriftart ausw\xE4hlen"},
        {T::FontName, "&Schriftart"},
        {T::FontStyle, "Schrifts&til"},
        {T::Effects, "Effekte"},
        {T::Strikeout, "&Durchgestrichen"},
        {T::Underline, "&Unterstrichen"},
        {T::Sample, "Beispiel"},
        {T::WritingSystem, "Schriftsyste&m"},
        {T::PrintTitle, "Drucken"},
        {T::Copies, "Kopien"},
        {T::FromPage, "Von Seite"},
        {T::ToPage, "Bis Seite"},
        {T::Orientation, "Ausrichtung"},
        {T::Portrait, "Hochformat"},
        {T::Landscape, "Querformat"},
    };
    return texte;
}

// A text the table lacks comes back as an empty string, which means that the program gives none.
// Retry and RemovePlace are such cases, and the first test relies on their absence.
std::string DeutscherText(T t) {
    const auto it = Deutsch().find(t);
    return it == Deutsch().end() ? std::string() : it->second;
}

// A form to own the common dialog, which takes its parent and its name when it is constructed.
class Host : public rt::Form {
public:
    Host() : Form("frmHost") {}
    rt::CommonDialog cdl{*this, "cdl"};
};

class ToolkitTexts : public FrontEndTest {
protected:
    // The text source is static and outlives the fixture, so it is cleared here; otherwise the
    // German texts would carry over into the next test. This also runs when an assertion has ended
    // the test early.
    ~ToolkitTexts() override { rt::Dialogs::SetTextSource(nullptr); }
};

// How the translator answers what the toolkit asks (context, source), in a German session.
TEST_F(ToolkitTexts, TheToolkitsSourceTextsAreAnsweredFromTheProgramsTexts) {
    rt::Dialogs::SetTextSource(DeutscherText);
    // The hook has to be in place before the first dialog opens: it rejects the dialog at once, so
    // that the modal call returns without a user.
    frontEnd->dialogs().SetShowHook([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    rt::InputBox("?"); // a dialog reads the texts anew
    // One question of the toolkit. `text` is the dialog text the lookup must find, with nullopt
    // for a source it doesn't know; `answer` is what the toolkit finally shows. The two are
    // separate because a known source can still end up with the toolkit's own words, as "Retry"
    // does.
    struct Fall {
        const char* context;
        const char* source;
        std::optional<T> text;
        QString answer;
    };
    // The source decides about the mnemonic: T::Size is "&Größe" in the program's texts, and
    // "&Size" gets it as it is while "Size" gets "Größe". Context and spelling must both match, so
    // "Size" is known for QFileSystemModel but not for QFontDialog, and "size" is not known at
    // all.
    const Fall faelle[] = {
        {"QFileSystemModel", "Size", T::Size, QStringLiteral("Größe")},    // a column head: no mnemonic
        {"QFontDialog", "&Size", T::Size, QStringLiteral("&Größe")},       // a label keeps it
        {"QFileSystemModel", "Date Modified", T::ColumnDateModified, QStringLiteral("Änderungsdatum")},
        {"QAbstractFileIconProvider", "Folder", T::FolderType, QStringLiteral("Ordner")},
        {"QFileDialog", "Create New Folder", T::NewFolder, QStringLiteral("Neuer Ordner")}, // a tool tip
        {"QFileDialog", "&New Folder", T::NewFolder, QStringLiteral("&Neuer Ordner")},      // a menu entry
        {"QFileDialog", "New Folder", T::NewFolder, QStringLiteral("Neuer Ordner")},        // the folder's name
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?", T::ReplaceQuestion,
         QStringLiteral("%1 ist schon vorhanden. Ersetzen?")},
        {"QFileDialog", "Directory:", T::FolderLabel, QStringLiteral("Ordner:")},
        {"QFileDialog", "Delete", T::Delete, QStringLiteral("Löschen")},                     // a box's title
        {"QFileDialog", "&Choose", T::OK, QStringLiteral("OK")},
        {"QPlatformTheme", "Cancel", T::Cancel, QStringLiteral("Abbrechen")},
        {"QPlatformTheme", "&No", T::No, QStringLiteral("&Nein")},
        {"QColorDialog", "Hu&e:", T::Hue, QStringLiteral("Farbt&on:")},
        {"QColorDialog", "Select Color", T::ColorTitle, QStringLiteral("Farbe auswählen")},
        {"QFontDialog", "Wr&iting System", T::WritingSystem, QStringLiteral("Schriftsyste&m")},
        // Known, but the program gives no text: the toolkit's own.
        {"QFileDialog", "Remove", T::RemovePlace, QStringLiteral("Remove")},
        {"QPlatformTheme", "Retry", T::Retry, QStringLiteral("Retry")},
        // Not answered at all: another class, another spelling, a text the program leaves alone.
        {"QFontDialog", "Size", std::nullopt, QStringLiteral("Size")},
        {"QFileSystemModel", "size", std::nullopt, QStringLiteral("size")},
        {"QFileDialog", "Sidebar", std::nullopt, QStringLiteral("Sidebar")},
        {"QLineEdit", "&Copy", std::nullopt, QStringLiteral("&Copy")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.context) + " " + f.source);
        // The lookup is checked by itself first, then the whole way through the installed
        // translator. QCoreApplication::translate hands back the source when no translator
        // answers, which is why the unanswered rows expect their own source text.
        EXPECT_EQ(qtfe::ToolkitDialogText(f.context, f.source), f.text);
        EXPECT_EQ(QCoreApplication::translate(f.context, f.source), f.answer);
    }
    // Marks: "&&" is a plain "&" once the marks are dropped.
    EXPECT_EQ(qtfe::ToolkitAnswer(QStringLiteral("Laden && &Speichern"), "Open"), QStringLiteral("Laden & Speichern"));
    // With a mark in the source the answer passes through untouched, so "&&" stays doubled and the
    // toolkit itself will show it as one "&".
    EXPECT_EQ(qtfe::ToolkitAnswer(QStringLiteral("Laden && &Speichern"), "&Open"), QStringLiteral("Laden && &Speichern"));
    // Each toolkit text is answered once, by one dialog text.
    QSet<QString> gesehen;
    // Context and source are joined into one key, since the same source may stand under several
    // contexts: "Size" alone would not tell two entries apart. A repeated key would leave it open
    // which dialog text answers.
    for (const qtfe::ToolkitText& t : qtfe::ToolkitTexts()) {
        const QString key = QString::fromUtf8(t.context.data(), t.context.size()) + QLatin1Char('|') +
                            QString::fromUtf8(t.source.data(), t.source.size());
        EXPECT_FALSE(gesehen.contains(key)) << key.toStdString();
        gesehen.insert(key);
    }
    // A change of language shows at the next dialog.
    rt::Dialogs::SetTextSource([](T t) { return t == T::Size ? std::string("&Size (en)") : std::string(); });
    // Opening a dialog is what makes the new source take effect; the reject hook set at the start
    // still closes it.
    rt::InputBox("?");
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Size"), QStringLiteral("Size (en)"));
    // The new source gives nothing for this text, so the earlier "Farbt&on:" must be gone too, and
    // not linger from the previous language.
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Hu&e:"), QStringLiteral("Hu&e:"));
}

// Records every text the toolkit asks for, from any of its threads (it answers none: the
// program's translator, asked after it, still does).
class Recorder : public QTranslator {
public:
    // Qt asks the translator installed last before the others, so this one sees a text before the
    // program's translator can answer it.
    Recorder() { QCoreApplication::installTranslator(this); }
    ~Recorder() override { QCoreApplication::removeTranslator(this); }
    // By default a QTranslator without a loaded file reports itself as empty; this one has no file
    // but still wants to be asked.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (!context || !source) return {};
        // The lock guards the set against the toolkit's other threads. The null string returned
        // afterwards tells Qt to go on to the next translator.
        const std::lock_guard<std::mutex> lock(mutex_);
        asked_.insert(QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(source));
        return {};
    }
    // The key must have the form translate() stores, "context|source", for example
    // "QFileDialog|&New Folder".
    bool Asked(const QString& key) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return asked_.contains(key);
    }

private:
    // Mutable, because translate() is const in the base class and yet has to lock and record.
    mutable std::mutex mutex_;
    mutable QSet<QString> asked_;
};

// Runs `act` once the next modal window or pop-up menu is up (posted now, it runs inside that
// window's own loop).
void WhenUp(std::function<void(QWidget*)> act) {
    // Call this before the step that opens the window: that step blocks in a loop of its own until
    // the window closes, and a call placed after it would come too late to close anything.
    QTimer::singleShot(0, qApp, [act] {
        // The pop-up is looked for first. A context menu opens over a file dialog that is still
        // the active modal window, so the other order would hand the dialog to `act` instead of
        // the menu. With neither up, `act` gets null.
        QWidget* w = QApplication::activePopupWidget();
        if (!w) w = QApplication::activeModalWidget();
        act(w);
    });
}

// The table names the toolkit's texts as its dialogs really ask for them: each one is asked
// while the dialogs are used (tool buttons, both views, the context menus, the questions).
TEST_F(ToolkitTexts, EveryTextTheProgramAnswersIsOneTheToolkitsDialogsAskFor) {
    namespace fs = std::filesystem;
    const testing_support::TempFolder temp("frontend_qt_toolkit_texts");
    const fs::path& folder = temp.Dir();
    fs::create_directories(folder / "Shows");
    std::ofstream(folder / "a.ild") << "x";
    // Installed before the first dialog opens, so that texts asked while a dialog is being built
    // are recorded as well.
    Recorder recorder;
    auto& host = Make<Host>();
    host.cdl.SetInitDir(folder.string());
    host.cdl.SetFilter("Shows|*.ild");

    // Open: detail view, the side bar's menu, a new folder, the delete question (No).
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(d != nullptr);
        // The detail view is chosen so that the tree with its columns is the view in use; the
        // steps below find the file and its row there.
        d->setViewMode(QFileDialog::Detail);
        auto* tree = d->findChild<QTreeView*>();
        ASSERT_TRUE(tree != nullptr);
        // The heads are asked for directly from the model, so that the recording doesn't depend on
        // the header having been painted.
        for (int c = 0; c < 4; ++c) tree->model()->headerData(c, Qt::Horizontal);
        auto* sidebar = d->findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_TRUE(sidebar != nullptr);
        const QModelIndex first = sidebar->model()->index(0, 0);
        ASSERT_TRUE(first.isValid());
        // Queued before the event is sent, because the menu holds sendEvent until it is closed.
        WhenUp([](QWidget* menu) { if (menu) menu->close(); });
        const QPoint at = sidebar->visualRect(first).center();
        // The event takes the position twice, in the viewport's coordinates to find the entry and
        // in the screen's to place the menu. It goes to the viewport because that is the widget
        // that receives such events in an item view.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, sidebar->viewport()->mapToGlobal(at));
        QApplication::sendEvent(sidebar->viewport(), &menuEvent);
        // The file is selected once the toolkit has listed it.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // The model fills in the background, so the wait keeps the event loop running, for up
            // to five seconds, and the root and its rows are read anew in each pass.
            const QModelIndex root = tree->rootIndex();
            for (int r = 0; r < tree->model()->rowCount(root); ++r)
                if (tree->model()->index(r, 0, root).data().toString() == QStringLiteral("a.ild")) return true;
            return false;
        }, 5000));
        d->selectFile(QString::fromStdString((folder / "a.ild").string()));
        // The file's context menu (it enables the entries the file allows), closed again.
        QModelIndex file;
        // The row is looked up again after the wait, as the menu has to open on the file itself;
        // its rectangle gives the point to click.
        for (int r = 0; r < tree->model()->rowCount(tree->rootIndex()); ++r) {
            const QModelIndex i = tree->model()->index(r, 0, tree->rootIndex());
            if (i.data().toString() == QStringLiteral("a.ild")) file = i;
        }
        ASSERT_TRUE(file.isValid());
        WhenUp([](QWidget* menu) { if (menu) menu->close(); });
        const QPoint onFile = tree->visualRect(file).center();
        QContextMenuEvent fileMenu(QContextMenuEvent::Mouse, onFile, tree->viewport()->mapToGlobal(onFile));
        QApplication::sendEvent(tree->viewport(), &fileMenu);
        // The comparison with the English "&Delete" works because this test sets no text source,
        // which leaves the toolkit's own words on its actions.
        for (QAction* a : d->findChildren<QAction*>()) {
            if (a->text() == QStringLiteral("&Delete")) {
                // Triggering the action blocks in the question, so the answer is queued first. The
                // cast makes sure that a click goes to a message box and not to some other window.
                WhenUp([](QWidget* box) {
                    if (auto* b = qobject_cast<QMessageBox*>(box)) b->button(QMessageBox::No)->click();
                });
                a->trigger();
            }
        }
        // Run after the delete step. Triggering the entry also makes the toolkit ask for the plain
        // "New Folder", its name for the folder it creates, which is a table entry separate from
        // the menu's "&New Folder".
        for (QAction* a : d->findChildren<QAction*>())
            if (a->text() == QStringLiteral("&New Folder")) a->trigger();
        d->reject();
    });
    host.cdl.ShowOpen();
    // The next step needs this file as well: the replace question comes up only for a name that
    // already exists.
    EXPECT_TRUE(fs::exists(folder / "a.ild")) << "the delete question was answered No";

    // Save over a file: the replace question (No).
    host.cdl.SetFlags(rt::cdlOFNOverwritePrompt);
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(d != nullptr);
        d->selectFile(QString::fromStdString((folder / "a.ild").string()));
        WhenUp([](QWidget* box) {
            if (auto* b = qobject_cast<QMessageBox*>(box)) b->button(QMessageBox::No)->click();
        });
        // accept() is protected in QFileDialog, hence the call by name. It runs at once in this
        // thread and returns when the queued No has closed the question; the file dialog stays
        // open after a No, so it is rejected separately.
        QMetaObject::invokeMethod(d, "accept");
        d->reject();
    });
    host.cdl.ShowSave();

    // The folder chooser, the colour and font dialogs, message boxes with every button.
    const auto reject = [](QWidget* w) { static_cast<QDialog*>(w)->reject(); };
    frontEnd->dialogs().SetShowHook(reject);
    rt::FileDialogRequest folderRequest;
    folderRequest.kind = rt::FileDialogRequest::Kind::Folder;
    folderRequest.initDir = folder.string();
    frontEnd->dialogs().FileDialog(folderRequest);
    frontEnd->dialogs().ColorDialog({});
    frontEnd->dialogs().FontDialog({});
    // Together the three sets bring up OK, Cancel, Abort, Retry, Ignore, Yes and No, so the texts
    // of all these buttons are asked for.
    for (int buttons : {rt::vbOKCancel, rt::vbAbortRetryIgnore, rt::vbYesNoCancel}) {
        frontEnd->dialogs().SetShowHook([](QWidget* w) { static_cast<QMessageBox*>(w)->reject(); });
        rt::MsgBox("?", buttons);
    }

    // The check runs one way. A table entry whose context or spelling no dialog used fails here
    // and names its key; a text the toolkit asked for that the table lacks goes unnoticed.
    for (const qtfe::ToolkitText& t : qtfe::ToolkitTexts()) {
        const QString key = QString::fromUtf8(t.context.data(), t.context.size()) + QLatin1Char('|') +
                            QString::fromUtf8(t.source.data(), t.source.size());
        EXPECT_TRUE(recorder.Asked(key)) << key.toStdString();
    }
}

// Gathers the texts from the whole tree below `root`, since findChildren also goes through nested
// widgets. Tool tips are taken along because tool buttons may show just an icon, and combo boxes
// give all their entries, not just the current one. Mnemonic marks stay in, so a caller must look
// for "&Delete" and not "Delete".
QStringList Texts(QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>()) out << l->text();
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) out << b->text() << b->toolTip();
    for (QGroupBox* g : root->findChildren<QGroupBox*>()) out << g->title();
    for (QAction* a : root->findChildren<QAction*>()) out << a->text();
    for (QComboBox* c : root->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// A German session: what the toolkit's dialogs and the print dialog show inside; without the
// program's texts the toolkit's English stays.
TEST_F(ToolkitTexts, TheDialogsShowTheProgramsLanguageInside) {
    namespace fs = std::filesystem;
    const testing_support::TempFolder temp("frontend_qt_toolkit_german");
    const fs::path& folder = temp.Dir();
    fs::create_directories(folder / "Shows");
    auto& host = Make<Host>();
    host.cdl.SetInitDir(folder.string());
    host.cdl.SetFilter("Shows|*.ild");
    // German comes first, so the second pass also shows that clearing the source brings the
    // English back after German has been in use.
    for (bool deutsch : {true, false}) {
        SCOPED_TRACE(deutsch);
        // The explicit std::function gives both branches of the conditional a common type; a bare
        // function and nullptr would make a function pointer.
        rt::Dialogs::SetTextSource(deutsch ? std::function<std::string(T)>(DeutscherText) : nullptr);
        // Expected texts are UTF-8 here while the program's table is Windows-1252, so a match also
        // proves the conversion between the two.
        const auto de = [&](const char* german, const char* english) {
            return deutsch ? QString::fromUtf8(german) : QString::fromUtf8(english);
        };

        // The file dialog: column heads, a folder's type, tool tips, context menu entries.
        QStringList heads, shown;
        QString folderType;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(d != nullptr);
            d->setViewMode(QFileDialog::Detail);
            auto* tree = d->findChild<QTreeView*>();
            ASSERT_TRUE(tree != nullptr);
            // Columns 0 to 3 are name, size, type and date, the order in which the expected heads
            // are listed below.
            for (int c = 0; c < 4; ++c) heads << tree->model()->headerData(c, Qt::Horizontal).toString();
            // The folder's row, once the toolkit has looked at it.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                // The row may appear before its type is known, so the wait goes on until column 2
                // has a text, not just until "Shows" is listed.
                const QAbstractItemModel* m = tree->model();
                const QModelIndex root = tree->rootIndex();
                for (int r = 0; r < m->rowCount(root); ++r)
                    if (m->index(r, 0, root).data().toString() == QStringLiteral("Shows"))
                        folderType = m->index(r, 2, root).data().toString();
                return !folderType.isEmpty();
            }, 5000));
            // Read while the dialog is still open; the checks after ShowOpen work on these copies
            // and don't touch its widgets.
            shown = Texts(d);
            d->reject();
        });
        host.cdl.ShowOpen();
        EXPECT_EQ(heads, (QStringList{de("Name", "Name"), de("Größe", "Size"), de("Typ", "Type"),
                                      de("Änderungsdatum", "Date Modified")}));
        EXPECT_EQ(folderType, de("Ordner", "Folder"));
        // T::NewFolder is expected twice, as the tool tip "Neuer Ordner" and as the menu entry
        // "&Neuer Ordner", because the toolkit asks for it once without a mark and once with one.
        for (const QString& t : {de("Zurück", "Back"), de("Vorwärts", "Forward"), de("Übergeordneter Ordner", "Parent Directory"),
                                 de("Neuer Ordner", "Create New Folder"), de("Listenansicht", "List View"),
                                 de("Detailansicht", "Detail View"), de("&Umbenennen", "&Rename"), de("&Löschen", "&Delete"),
                                 de("&Versteckte Dateien anzeigen", "Show &hidden files"), de("&Neuer Ordner", "&New Folder")})
            EXPECT_TRUE(shown.contains(t)) << t.toStdString();

        // The folder chooser's label.
        QString label;
        frontEnd->dialogs().SetShowHook([&](QWidget* w) {
            // The label is read before reject(), as long as the dialog is surely there.
            label = qobject_cast<QFileDialog*>(w)->labelText(QFileDialog::FileName);
            static_cast<QDialog*>(w)->reject();
        });
        rt::FileDialogRequest folderRequest;
        folderRequest.kind = rt::FileDialogRequest::Kind::Folder;
        folderRequest.initDir = folder.string();
        frontEnd->dialogs().FileDialog(folderRequest);
        EXPECT_EQ(label, de("Ordner:", "Directory:"));

        // The colour and the font dialog, and the print dialog.
        struct Dialog {
            // `name` marks a failure's trace, `show` opens the dialog and returns once the hook
            // has rejected it, and `title` and `texts` are what it must have displayed.
            const char* name;
            std::function<void()> show;
            QString title;
            QStringList texts;
        };
        // Built anew in each pass, because de() fixes the expected language at the moment the
        // entries are made. Labels are given with their marks, "&Größe" here against "Größe" in
        // the column head, since they are compared whole.
        const Dialog dialoge[] = {
            {"colour", [&] { frontEnd->dialogs().ColorDialog({}); }, de("Farbe auswählen", "Select Color"),
             {de("Farbt&on:", "Hu&e:"), de("&Sättigung:", "&Sat:"), de("He&lligkeit:", "&Val:"), de("&Rot:", "&Red:"),
              de("&Grün:", "&Green:"), de("&Blau:", "Bl&ue:"), de("Gr&undfarben", "&Basic colors"),
              de("&Eigene Farben", "&Custom colors"), de("Zu eigenen Farben hinzu&fügen", "&Add to Custom Colors"),
              de("Farbe vom Bildschirm &wählen", "&Pick Screen Color")}},
            {"font", [&] { frontEnd->dialogs().FontDialog({}); }, de("Schriftart auswählen", "Select Font"),
             {de("&Schriftart", "&Font"), de("Schrifts&til", "Font st&yle"), de("&Größe", "&Size"), de("Effekte", "Effects"),
              de("&Durchgestrichen", "Stri&keout"), de("&Unterstrichen", "&Underline"), de("Beispiel", "Sample"),
              de("Schriftsyste&m", "Wr&iting System")}},
            {"print", [&] { frontEnd->dialogs().PrinterDialog({}); }, de("Drucken", "Print"),
             {de("Kopien", "Copies"), de("Von Seite", "From page"), de("Bis Seite", "To page"),
              de("Ausrichtung", "Orientation"), de("Hochformat", "Portrait"), de("Querformat", "Landscape")}},
        };
        for (const Dialog& dialog : dialoge) {
            SCOPED_TRACE(dialog.name);
            QString title;
            QStringList texts;
            // The hook is replaced before show() is called, so it fills this round's `title` and
            // `texts`, which are fresh for each dialog; leftovers from the dialog before can't
            // satisfy the checks.
            frontEnd->dialogs().SetShowHook([&](QWidget* w) {
                title = w->windowTitle();
                texts = Texts(w);
                static_cast<QDialog*>(w)->reject();
            });
            dialog.show();
            EXPECT_EQ(title, dialog.title);
            for (const QString& t : dialog.texts) EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        }
    }
}

} // namespace
} // namespace qtfetest
