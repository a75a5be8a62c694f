/*
 * Answers Qt's requests for its built-in dialog texts from the program's own, through a fixed
 * table keyed by the asking class and its exact source text. Refresh copies the program's texts
 * into an array indexed by dialog text number. A request then goes through translate, which finds
 * the table row, copies the matching array entry and fits its "&" marks to the source text. The
 * array is the state shared between threads, so both sides take the mutex to touch it. The table
 * is constant and is read without a lock.
 */
#include "frontend/qt/LanguageTranslator.h"

#include "frontend/qt/Convert.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace qtfe {
namespace {

// The toolkit's texts, by the class that asks for them, as its dialogs spell them.
constexpr ToolkitText kToolkitTexts[] = {
    // Standard buttons (button rows, message boxes inside the dialogs).
    {"QPlatformTheme", "OK", rt::DialogText::OK},
    {"QPlatformTheme", "Cancel", rt::DialogText::Cancel},
    {"QPlatformTheme", "&Yes", rt::DialogText::Yes},
    {"QPlatformTheme", "&No", rt::DialogText::No},
    {"QPlatformTheme", "Abort", rt::DialogText::Abort},
    {"QPlatformTheme", "Retry", rt::DialogText::Retry},
    {"QPlatformTheme", "Ignore", rt::DialogText::Ignore},
    {"QPlatformTheme", "Open", rt::DialogText::Open},
    {"QPlatformTheme", "Save", rt::DialogText::Save},
    // The file dialog.
    {"QFileDialog", "Look in:", rt::DialogText::LookIn},
    {"QFileDialog", "File &name:", rt::DialogText::FileName},
    {"QFileDialog", "Files of type:", rt::DialogText::FileType},
    {"QFileDialog", "Directory:", rt::DialogText::FolderLabel},
    {"QFileDialog", "&Open", rt::DialogText::Open},
    {"QFileDialog", "&Save", rt::DialogText::Save},
    {"QFileDialog", "&Choose", rt::DialogText::OK},
    {"QFileDialog", "Back", rt::DialogText::Back},
    {"QFileDialog", "Forward", rt::DialogText::Forward},
    {"QFileDialog", "Parent Directory", rt::DialogText::ParentFolder},
    {"QFileDialog", "Create New Folder", rt::DialogText::NewFolder},
    {"QFileDialog", "&New Folder", rt::DialogText::NewFolder},
    {"QFileDialog", "New Folder", rt::DialogText::NewFolder},
    {"QFileDialog", "List View", rt::DialogText::ListView},
    {"QFileDialog", "Detail View", rt::DialogText::DetailView},
    {"QFileDialog", "&Rename", rt::DialogText::Rename},
    {"QFileDialog", "&Delete", rt::DialogText::Delete},
    {"QFileDialog", "Delete", rt::DialogText::Delete}, // the delete question's title
    {"QFileDialog", "Show &hidden files", rt::DialogText::ShowHidden},
    {"QFileDialog", "Remove", rt::DialogText::RemovePlace},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", rt::DialogText::ReplaceQuestion},
    {"QFileDialog", "Are you sure you want to delete '%1'?", rt::DialogText::DeleteQuestion},
    {"QFileSystemModel", "Name", rt::DialogText::ColumnName},
    {"QFileSystemModel", "Size", rt::DialogText::Size},
    {"QFileSystemModel", "Type", rt::DialogText::ColumnType},
    {"QFileSystemModel", "Date Modified", rt::DialogText::ColumnDateModified},
    {"QAbstractFileIconProvider", "Folder", rt::DialogText::FolderType},
    // The colour dialog.
    {"QColorDialog", "Select Color", rt::DialogText::ColorTitle},
    {"QColorDialog", "Hu&e:", rt::DialogText::Hue},
    {"QColorDialog", "&Sat:", rt::DialogText::Saturation},
    {"QColorDialog", "&Val:", rt::DialogText::Brightness},
    {"QColorDialog", "&Red:", rt::DialogText::Red},
    {"QColorDialog", "&Green:", rt::DialogText::Green},
    {"QColorDialog", "Bl&ue:", rt::DialogText::Blue},
    {"QColorDialog", "&Basic colors", rt::DialogText::BasicColors},
    {"QColorDialog", "&Custom colors", rt::DialogText::CustomColors},
    {"QColorDialog", "&Add to Custom Colors", rt::DialogText::AddCustomColor},
    {"QColorDialog", "&Pick Screen Color", rt::DialogText::PickScreenColor},
    // The font dialog.
    {"QFontDialog", "Select Font", rt::DialogText::FontTitle},
    {"QFontDialog", "&Font", rt::DialogText::FontName},
    {"QFontDialog", "Font st&yle", rt::DialogText::FontStyle},
    {"QFontDialog", "&Size", rt::DialogText::Size},
    {"QFontDialog", "Effects", rt::DialogText::Effects},
    {"QFontDialog", "Stri&keout", rt::DialogText::Strikeout},
    {"QFontDialog", "&Underline", rt::DialogText::Underline},
    {"QFontDialog", "Sample", rt::DialogText::Sample},
    {"QFontDialog", "Wr&iting System", rt::DialogText::WritingSystem},
};

} // namespace

// The span points into a constant array with static lifetime, so callers may keep it.
std::span<const ToolkitText> ToolkitTexts() { return kToolkitTexts; }

// Both strings must match exactly, including case, "&" and punctuation: "QFileDialog" with "&Open"
// finds Open, while "QFileDialog" with "Open" finds nothing, although "QPlatformTheme" has that
// spelling.
std::optional<rt::DialogText> ToolkitDialogText(std::string_view context, std::string_view sourceText) {
    const auto it = std::find_if(std::begin(kToolkitTexts), std::end(kToolkitTexts), [&](const ToolkitText& t) {
        return t.context == context && t.source == sourceText;
    });
    if (it == std::end(kToolkitTexts)) return std::nullopt;
    return it->text;
}

// A source text with a mark returns the program's text unchanged, doubled "&&" included. Otherwise
// "&New" becomes "New" and "A && B" becomes "A & B". Placeholders such as %1 pass through
// untouched for the toolkit to fill in.
QString ToolkitAnswer(const QString& text, std::string_view sourceText) {
    if (sourceText.find('&') != std::string_view::npos) return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // Of a pair, the second "&" is appended and stepped over, so it isn't taken for a new
            // mark. The bounds check comes first, so a single "&" at the end is simply dropped.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain;
}

LanguageTranslator::LanguageTranslator() {
    // The texts are filled before installing, because Qt may call translate as soon as the
    // translator is installed.
    Refresh();
    QCoreApplication::installTranslator(this);
}

// Removal happens in this body, while texts_ and mutex_ still exist; members are destroyed only
// afterwards.
LanguageTranslator::~LanguageTranslator() { QCoreApplication::removeTranslator(this); }

void LanguageTranslator::Refresh() {
    std::array<QString, rt::kDialogTextCount> texts;
    // The array index is the enumerator's value, and translate indexes the same way, so the
    // enumerators must stay within 0 to kDialogTextCount - 1.
    for (int i = 0; i < rt::kDialogTextCount; ++i) texts[i] = ToQt(rt::Dialogs::Text(static_cast<rt::DialogText>(i)));
    // The lock is taken only after all texts are gathered, so a translate on another thread waits
    // just for the move and sees either the old set or the new one, not a mixture.
    const std::lock_guard<std::mutex> lock(mutex_);
    texts_ = std::move(texts);
}

// The disambiguation and the plural count are ignored: a given context and source text get the
// same answer whatever they are.
QString LanguageTranslator::translate(const char* context, const char* sourceText, const char*, int) const {
    // Checked before the lookup, since building a string_view from a null pointer is undefined.
    if (!context || !sourceText) return {};
    const std::optional<rt::DialogText> which = ToolkitDialogText(context, sourceText);
    if (!which) return {};
    QString text;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A copy is taken so that the text stays valid after unlocking, even if Refresh replaces
        // the array meanwhile.
        text = texts_[static_cast<std::size_t>(*which)];
    }
    // An empty entry becomes a null string, because Qt would accept an empty but non-null one as a
    // translation and show a blank label.
    if (text.isEmpty()) return {};
    return ToolkitAnswer(text, sourceText);
}

} // namespace qtfe
