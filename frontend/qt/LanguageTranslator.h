#pragma once
// The toolkit's own texts in the program's language: inside its file, colour and font dialogs
// (column heads, tool buttons, context menus, labels, questions) and on its standard buttons.
// A translator installed into the application answers the toolkit's source texts from the
// dialog texts the program names (rt::Dialogs::Text); no translation files are involved.
//
// The texts are read on the window thread (Refresh, before each dialog is built) and kept for
// the toolkit's own threads (its file-system model asks for a folder's type from one), so a
// change of language shows at the next dialog.
#include "platform/forms/Dialogs.h"

#include <QString>
#include <QTranslator>

#include <array>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

namespace qtfe {

// One toolkit text the program answers: the class that asks for it, its source text as the
// toolkit spells it, and the dialog text that answers it.
struct ToolkitText {
    std::string_view context, source;
    rt::DialogText text;
};
// Every toolkit text the program answers.
std::span<const ToolkitText> ToolkitTexts();

// The dialog text that answers the toolkit's text `sourceText` of `context` (both as the
// toolkit asks for them), if any.
std::optional<rt::DialogText> ToolkitDialogText(std::string_view context, std::string_view sourceText);

// The program's text `text` as the answer to `sourceText`: where the toolkit's text has no
// mnemonic mark (a tool tip, a column head, a new folder's name) the text's "&" is dropped
// ("&&" stays one "&").
QString ToolkitAnswer(const QString& text, std::string_view sourceText);

class LanguageTranslator : public QTranslator {
public:
    // Installs itself into the application (which must exist); removed again on destruction.
    LanguageTranslator();
    ~LanguageTranslator() override;
    LanguageTranslator(const LanguageTranslator&) = delete;
    LanguageTranslator& operator=(const LanguageTranslator&) = delete;

    // Reads every dialog text anew (window thread).
    void Refresh();

    bool isEmpty() const override { return false; }
    // Null (the toolkit keeps its own text) for texts without a dialog text and where the
    // program gives none.
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;

private:
    mutable std::mutex mutex_;
    std::array<QString, rt::kDialogTextCount> texts_;
};

} // namespace qtfe
