#include "frontend/qt/QtDialogs.h"

#include "frontend/qt/Binder.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/FormWindow.h"
#include "platform/forms/App.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Menu.h"
#include "platform/vb/Paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace qtfe {
namespace {

// Prompts break lines at CR LF, and at a lone CR too (several questions put CRs alone
// between their choices).
QString Lines(const std::string& cp1252) {
    QString s = ToQt(cp1252);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The language's button sets in order, with the Qt button for each answer.
std::vector<std::pair<int, QMessageBox::StandardButton>> ButtonSet(int buttons) {
    using B = QMessageBox;
    switch (buttons & 7) {
    case rt::vbOKCancel: return {{rt::vbOK, B::Ok}, {rt::vbCancel, B::Cancel}};
    case rt::vbAbortRetryIgnore: return {{rt::vbAbort, B::Abort}, {rt::vbRetry, B::Retry}, {rt::vbIgnore, B::Ignore}};
    case rt::vbYesNoCancel: return {{rt::vbYes, B::Yes}, {rt::vbNo, B::No}, {rt::vbCancel, B::Cancel}};
    case rt::vbYesNo: return {{rt::vbYes, B::Yes}, {rt::vbNo, B::No}};
    case rt::vbRetryCancel: return {{rt::vbRetry, B::Retry}, {rt::vbCancel, B::Cancel}};
    default: return {{rt::vbOK, B::Ok}};
    }
}

// A dialog text of the program's language; empty: the toolkit's own caption stays.
void SetIfGiven(const std::function<void(const QString&)>& set, rt::DialogText which) {
    const std::string text = rt::Dialogs::Text(which);
    if (!text.empty()) set(ToQt(text));
}

// The OK and Cancel buttons of a dialog's button rows (the print, colour and font dialogs).
void LabelButtonRows(QDialog& dialog) {
    for (QDialogButtonBox* row : dialog.findChildren<QDialogButtonBox*>()) {
        for (auto [button, which] : {std::pair{QDialogButtonBox::Ok, rt::DialogText::OK},
                                     std::pair{QDialogButtonBox::Cancel, rt::DialogText::Cancel}})
            if (QPushButton* b = row->button(button)) SetIfGiven([b](const QString& t) { b->setText(t); }, which);
    }
}

QMessageBox::Icon IconOf(int buttons) {
    switch (buttons & 0x70) {
    case rt::vbCritical: return QMessageBox::Critical;
    case rt::vbQuestion: return QMessageBox::Question;
    case rt::vbExclamation: return QMessageBox::Warning;
    case rt::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Return in the file dialog's name completion, with no name of the list picked. What the box
// holds is the answer when it names a file or folder that exists (typed in full, in any form: the
// list names the entries of the dialog's folder without their folder) and, in a save dialog, the
// name to save under whatever the list offers: Qt takes it with this one Return. Only a half-typed
// name in an open dialog is completed first: Qt would take the dialog's answer from it (a file
// that does not exist) and close it, and the user, who saw only the list go, presses Return again
// into the window below. Then the list's first name goes into the box, in the form typed, and
// only the list closes; the next Return opens the file.
class CompletionReturn : public QObject {
public:
    CompletionReturn(QFileDialog* dialog, QLineEdit* line, QCompleter* completer)
        : QObject(completer), dialog_(dialog), line_(line), completer_(completer) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        QAbstractItemView* popup = completer_->popup();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !popup || !popup->isVisible()) return false;
        if (popup->currentIndex().isValid() || completer_->completionCount() == 0) return false; // a name picked
        if (dialog_->acceptMode() == QFileDialog::AcceptSave) return false;
        const QString typed = line_->text();
        const QDir folder = dialog_->directory();
        if (typed.isEmpty() || QFileInfo::exists(folder.absoluteFilePath(typed))) return false;
        completer_->setCurrentRow(0);
        QString name = completer_->currentCompletion();
        if (name.isEmpty()) return false;
        if (QDir::isAbsolutePath(typed) && !QDir::isAbsolutePath(name)) name = folder.absoluteFilePath(name);
        if (QDir::cleanPath(folder.absoluteFilePath(name)) == QDir::cleanPath(folder.absoluteFilePath(typed))) return false;
        popup->hide();
        line_->setText(name);
        return true;
    }

private:
    QFileDialog* dialog_;
    QLineEdit* line_;
    QCompleter* completer_;
};

} // namespace

QStringList NameFilters(const std::vector<std::pair<std::string, std::string>>& filters) {
    QStringList out;
    for (const auto& [description, patterns] : filters) {
        const QString d = ToQt(description).trimmed();
        QString p = ToQt(patterns);
        p.replace(QLatin1Char(';'), QLatin1Char(' '));
        p = p.simplified();
        // A description that already ends with exactly these patterns in brackets, as
        // "Playlist (*.pll)" does, shows them once: Qt reads the patterns from the last
        // brackets, blank-separated, so only an exact match can stand for them.
        const qsizetype auf = d.lastIndexOf(QLatin1Char('('));
        if (d.endsWith(QLatin1Char(')')) && auf >= 0 && d.mid(auf + 1, d.size() - auf - 2).simplified() == p) {
            out << d;
            continue;
        }
        out << QStringLiteral("%1 (%2)").arg(d, p);
    }
    return out;
}

namespace {

// A message box sizes itself to its text and buttons, so a short question ("Morph the text?")
// gave a box too narrow for its title, which the window manager then cut off. A strut in the
// box's own layout keeps it wide enough for the title and the title bar's buttons.
void WideEnoughForTitle(QMessageBox& box) {
    QFont font = box.font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 140;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.sizeHint().width() >= needed) return;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

QtDialogs::QtDialogs(Binder& binder) : binder_(binder) { rt::Dialogs::SetProvider(this); }

QtDialogs::~QtDialogs() {
    if (rt::Dialogs::Provider() == this) rt::Dialogs::SetProvider(nullptr);
}

namespace {

// Whether a dialog may stand on `w`: a window the user sees. The window manager hides a dialog
// together with its minimised owner (also one minimised a moment later, the model's request
// still on its way), and with no task bar nothing brings either back.
bool SeenWindow(const QWidget* w) {
    if (!w || !w->isVisible() || (w->windowState() & Qt::WindowMinimized)) return false;
    const auto* form = dynamic_cast<const FormWindow*>(w);
    return !form || form->form().WindowState() != rt::vbMinimized;
}

// A dialog minimised while it is up (by the user, or with its owner) comes straight back, its
// owner with it: the program waits for its answer and nothing else would show it again.
class KeepDialogUp : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange) return false;
        auto* dialog = static_cast<QWidget*>(watched);
        if (!(dialog->windowState() & Qt::WindowMinimized)) return false;
        QTimer::singleShot(0, dialog, [dialog] {
            if (!dialog->isVisible() || !(dialog->windowState() & Qt::WindowMinimized)) return;
            dialog->showNormal();
            RaiseWindow(dialog);
        });
        return false;
    }
};

} // namespace

QWidget* QtDialogs::Parent() const {
    rt::Form* f = binder_.TopModal();
    if (!f) f = rt::Screen.ActiveForm();
    if (f)
        if (FormWindow* w = binder_.WindowOf(*f); SeenWindow(w)) return w;
    // Without an owner the user sees, a dialog stands on its own, above all of the program's
    // windows and hidden with none of them.
    QWidget* active = QApplication::activeWindow();
    return SeenWindow(active) ? active : nullptr;
}

void QtDialogs::ErrorBox(const QString& title, const QString& text, const rt::Form& owner,
                         const std::function<bool()>& closeWhen) {
    translator_.Refresh();
    FormWindow* main = binder_.WindowOf(owner);
    QWidget* parent = SeenWindow(main) ? main : Parent();
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    // With no window of the program's to stand on, nothing may cover it.
    if (!parent) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (const std::string ok = rt::Dialogs::ButtonText(rt::vbOK); !ok.empty()) box.button(QMessageBox::Ok)->setText(ToQt(ok));
    WideEnoughForTitle(box);
    QTimer watch;
    if (closeWhen) {
        QObject::connect(&watch, &QTimer::timeout, &box, [&box, &closeWhen] {
            if (closeWhen()) box.reject();
        });
        watch.start(100);
    }
    QTimer::singleShot(0, &box, [&box] { RaiseWindow(&box); });
    Exec(box);
}

int QtDialogs::Exec(QDialog& dialog) {
    if (hook_) {
        auto hook = hook_;
        QTimer::singleShot(0, &dialog, [hook, &dialog] { hook(&dialog); });
    }
    KeepDialogUp keepUp;
    dialog.installEventFilter(&keepUp);
    return dialog.exec();
}

int QtDialogs::MsgBox(const rt::MsgBoxRequest& request) {
    translator_.Refresh();
    QMessageBox box(Parent());
    box.setWindowTitle(ToQt(request.title));
    box.setText(Lines(request.prompt));
    box.setIcon(IconOf(request.buttons));
    const auto set = ButtonSet(request.buttons);
    for (std::size_t i = 0; i < set.size(); ++i) {
        QPushButton* pushButton = box.addButton(set[i].second);
        // The box's own caption, else the standard one in the program's language.
        std::string caption = i < request.buttonTexts.size() ? request.buttonTexts[i] : std::string();
        if (caption.empty()) caption = rt::Dialogs::ButtonText(set[i].first);
        if (!caption.empty()) pushButton->setText(ToQt(caption));
    }
    // Return answers the runtime's default; that button has the focus as the box comes up.
    const int defaultAnswer = rt::DefaultButton(request.buttons);
    QMessageBox::StandardButton def = set.front().second;
    for (const auto& [code, button] : set)
        if (code == defaultAnswer) def = button;
    box.setDefaultButton(def);
    for (const auto& [code, button] : set)
        if (code == rt::vbCancel || set.size() == 1) box.setEscapeButton(button);
    WideEnoughForTitle(box);
    Exec(box);
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const auto& [code, button] : set)
        if (button == clicked) return code;
    // Closed without a button: Cancel where there is one, else the default.
    for (const auto& [code, button] : set)
        if (code == rt::vbCancel) return code;
    return defaultAnswer;
}

std::optional<std::string> QtDialogs::InputBox(const rt::InputBoxRequest& request) {
    translator_.Refresh();
    QInputDialog dialog(Parent());
    dialog.setWindowTitle(ToQt(request.title));
    dialog.setLabelText(Lines(request.prompt));
    dialog.setTextValue(ToQt(request.defaultText));
    dialog.setTextEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    SetIfGiven([&dialog](const QString& t) { dialog.setOkButtonText(t); }, rt::DialogText::OK);
    SetIfGiven([&dialog](const QString& t) { dialog.setCancelButtonText(t); }, rt::DialogText::Cancel);
    if (Exec(dialog) != QDialog::Accepted) return std::nullopt;
    return FromQt(dialog.textValue());
}

std::optional<rt::FileDialogResult> QtDialogs::FileDialog(const rt::FileDialogRequest& request) {
    translator_.Refresh();
    using Kind = rt::FileDialogRequest::Kind;
    QFileDialog dialog(Parent(), ToQt(request.title), QString::fromStdString(vb::NativePath(request.initDir)));
    const QStringList filters = NameFilters(request.filters);
    switch (request.kind) {
    case Kind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.flags & rt::cdlOFNFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        break;
    case Kind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & rt::cdlOFNOverwritePrompt));
        break;
    case Kind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (!filters.isEmpty() && request.kind != Kind::Folder) {
        dialog.setNameFilters(filters);
        const int i = request.filterIndex - 1;
        if (i >= 0 && i < filters.size()) dialog.selectNameFilter(filters[i]);
    }
    // A name typed without ending gets the default extension or the chosen filter's one ending
    // in the dialog already, so its overwrite question names the file really written.
    const auto suffix = [&request](int filterIndex) {
        const std::string ending = rt::SaveEnding(request, filterIndex);
        return ToQt(ending.empty() ? ending : ending.substr(1));
    };
    if (request.kind == Kind::Save) {
        dialog.setDefaultSuffix(suffix(request.filterIndex));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters, suffix](const QString& f) {
            dialog.setDefaultSuffix(suffix(static_cast<int>(filters.indexOf(f)) + 1));
        });
    } else if (!request.defaultExt.empty()) {
        dialog.setDefaultSuffix(ToQt(request.defaultExt));
    }
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(vb::NativePath(request.fileName)));
    const auto label = [&dialog](QFileDialog::DialogLabel l) { return [&dialog, l](const QString& t) { dialog.setLabelText(l, t); }; };
    const rt::DialogText accept = request.kind == Kind::Save     ? rt::DialogText::Save
                                  : request.kind == Kind::Folder ? rt::DialogText::OK
                                                                 : rt::DialogText::Open;
    SetIfGiven(label(QFileDialog::Accept), accept);
    SetIfGiven(label(QFileDialog::Reject), rt::DialogText::Cancel);
    SetIfGiven(label(QFileDialog::FileName), request.kind == Kind::Folder ? rt::DialogText::FolderLabel : rt::DialogText::FileName);
    SetIfGiven(label(QFileDialog::FileType), rt::DialogText::FileType);
    SetIfGiven(label(QFileDialog::LookIn), rt::DialogText::LookIn);
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); name && name->completer() && name->completer()->popup())
        name->completer()->popup()->installEventFilter(new CompletionReturn(&dialog, name, name->completer()));
    if (Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    rt::FileDialogResult result;
    result.fileName = vb::VbPath(dialog.selectedFiles().front().toStdString());
    const int chosen = filters.indexOf(dialog.selectedNameFilter());
    result.filterIndex = chosen >= 0 ? chosen + 1 : request.filterIndex;
    return result;
}

std::optional<std::int32_t> QtDialogs::ColorDialog(const rt::ColorRequest& request) {
    translator_.Refresh();
    QColorDialog dialog(ToQColor(request.color), Parent());
    LabelButtonRows(dialog);
    if (Exec(dialog) != QDialog::Accepted) return std::nullopt;
    return FromQColor(dialog.selectedColor());
}

std::optional<rt::FontChoice> QtDialogs::FontDialog(const rt::FontRequest& request) {
    translator_.Refresh();
    const gfx::FontSpec& fontSpec = request.initial.font;
    QFont initial(ToQt(fontSpec.name));
    initial.setPointSizeF(fontSpec.size > 0 ? fontSpec.size : 8.25);
    initial.setBold(fontSpec.bold);
    initial.setItalic(fontSpec.italic);
    initial.setUnderline(fontSpec.underline);
    initial.setStrikeOut(fontSpec.strikethrough);
    QFontDialog dialog(initial, Parent());
    LabelButtonRows(dialog);
    if (Exec(dialog) != QDialog::Accepted) return std::nullopt;
    const QFont f = dialog.selectedFont();
    rt::FontChoice choice = request.initial;
    choice.font.name = FromQt(f.family());
    if (f.pointSizeF() > 0) choice.font.size = f.pointSizeF();
    if (request.maxSize > 0) choice.font.size = std::min(choice.font.size, request.maxSize);
    if (request.minSize > 0) choice.font.size = std::max(choice.font.size, request.minSize);
    choice.font.bold = f.bold();
    choice.font.italic = f.italic();
    choice.font.underline = f.underline();
    choice.font.strikethrough = f.strikeOut();
    return choice;
}

std::optional<rt::PrinterChoice> QtDialogs::PrinterDialog(const rt::PrinterRequest& request) {
    translator_.Refresh();
    // Printing goes to PDF files: the dialog asks for what the windows' code reads back. Its
    // texts are the program's, the toolkit's English where it gives none.
    const auto text = [](rt::DialogText which, const char* fallback) {
        const std::string t = rt::Dialogs::Text(which);
        return t.empty() ? QString::fromLatin1(fallback) : ToQt(t);
    };
    QDialog dialog(Parent());
    dialog.setWindowTitle(text(rt::DialogText::PrintTitle, "Print"));
    auto* form = new QFormLayout(&dialog);
    auto* copies = new QSpinBox(&dialog);
    copies->setRange(1, 999);
    copies->setValue(std::max(1, request.initial.copies));
    auto* from = new QSpinBox(&dialog);
    from->setRange(0, 9999);
    from->setValue(request.initial.fromPage);
    auto* to = new QSpinBox(&dialog);
    to->setRange(0, 9999);
    to->setValue(request.initial.toPage);
    auto* orientation = new QComboBox(&dialog);
    orientation->addItems({text(rt::DialogText::Portrait, "Portrait"), text(rt::DialogText::Landscape, "Landscape")});
    orientation->setCurrentIndex(request.initial.orientation == 2 ? 1 : 0);
    form->addRow(text(rt::DialogText::Copies, "Copies"), copies);
    form->addRow(text(rt::DialogText::FromPage, "From page"), from);
    form->addRow(text(rt::DialogText::ToPage, "To page"), to);
    form->addRow(text(rt::DialogText::Orientation, "Orientation"), orientation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    LabelButtonRows(dialog);
    if (Exec(dialog) != QDialog::Accepted) return std::nullopt;
    return rt::PrinterChoice{copies->value(), from->value(), to->value(), orientation->currentIndex() == 1 ? 2 : 1};
}

rt::Menu* QtDialogs::PopupMenu(const rt::PopupRequest& request) {
    if (!request.form || !request.menu) return nullptr;
    std::unordered_map<QAction*, rt::Menu*> items;
    std::unique_ptr<QMenu> menu(BuildPopupMenu(*request.form, *request.menu, items, binder_.WindowOf(*request.form)));
    for (auto& [action, item] : items)
        if (item == request.defaultItem) menu->setDefaultAction(action);
    if (hook_) {
        auto hook = hook_;
        QMenu* m = menu.get();
        QTimer::singleShot(0, m, [hook, m] { hook(m); });
    }
    QAction* chosen = menu->exec(QCursor::pos());
    auto it = chosen ? items.find(chosen) : items.end();
    return it == items.end() ? nullptr : it->second;
}

} // namespace qtfe
