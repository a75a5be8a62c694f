#pragma once
// The runtime's dialogs as Qt dialogs: message boxes with the language's button sets and
// return codes, input boxes, file dialogs with the language's filter strings, colour, font,
// printer and folder choosers, pop-up menus at the pointer. Their texts, the toolkit's own
// inside its dialogs included, are the program's (rt::Dialogs::Text) where it gives them.
#include "frontend/qt/LanguageTranslator.h"
#include "platform/forms/Dialogs.h"

#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QDialog;
class QString;
class QWidget;

namespace qtfe {

class Binder;

class QtDialogs : public rt::DialogProvider {
public:
    // Installs itself as the runtime's dialog provider.
    explicit QtDialogs(Binder& binder);
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    // For tests: called with every dialog (or pop-up menu) once it is up; it may answer it
    // (click a button, set a text and accept). Empty: no hook.
    void SetShowHook(std::function<void(QWidget*)> hook) { hook_ = std::move(hook); }

    int MsgBox(const rt::MsgBoxRequest& request) override;
    std::optional<std::string> InputBox(const rt::InputBoxRequest& request) override;
    std::optional<rt::FileDialogResult> FileDialog(const rt::FileDialogRequest& request) override;
    std::optional<std::int32_t> ColorDialog(const rt::ColorRequest& request) override;
    std::optional<rt::FontChoice> FontDialog(const rt::FontRequest& request) override;
    std::optional<rt::PrinterChoice> PrinterDialog(const rt::PrinterRequest& request) override;
    rt::Menu* PopupMenu(const rt::PopupRequest& request) override;

    // A critical box with OK in front of `owner`'s window while the user sees that window
    // (else in front of the window the user works in, else on its own above all others).
    // `closeWhen` (checked while it stands) closes it without an answer.
    void ErrorBox(const QString& title, const QString& text, const rt::Form& owner,
                  const std::function<bool()>& closeWhen = {});

private:
    QWidget* Parent() const;
    int Exec(QDialog& dialog);

    Binder& binder_;
    std::function<void(QWidget*)> hook_;
    LanguageTranslator translator_; // read anew before each dialog is built
};

// Qt name filters of the language's (description, patterns) pairs: "Text (*.txt)".
QStringList NameFilters(const std::vector<std::pair<std::string, std::string>>& filters);

} // namespace qtfe
