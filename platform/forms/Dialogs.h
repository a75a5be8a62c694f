#pragma once
// Dialogs: MsgBox, InputBox, the common dialogs and pop-up menus go through one service. The
// front-end installs a DialogProvider that shows real dialogs; tests queue the answers:
//
//   rt::Dialogs::respond(rt::vbRetry, "Fehler #");   // next box: Retry; its text must contain ...
//   rt::Dialogs::respond(rt::Answer::Text("42"));     // next input box
//   rt::Dialogs::respond(rt::Answer::File("/tmp/a.ild"));
//   EXPECT_TRUE(rt::Dialogs::AllAnswered());
//
// In test mode a dialog that arrives with no answer queued (or with an answer of the wrong
// kind, or a prompt that does not match) throws rt::UnansweredDialog carrying its text, and
// the failure is also kept in Failures() in case something caught it.
#include "platform/forms/Constants.h"
#include "platform/gfx/Font.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class Form;
class Menu;

struct MsgBoxRequest {
    std::string prompt; // Windows-1252
    std::string title;  // the application's title when the caller gave none
    int buttons = vbOKOnly; // button set + icon + default button + modality
    // Captions for the set's buttons in their order (Windows-1252); none: the standard ones.
    std::vector<std::string> buttonTexts{};
};

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
    bool masked = false; // a password entry
};

struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    std::string title;
    std::string initDir;
    std::string fileName;
    std::vector<std::pair<std::string, std::string>> filters; // (description, patterns)
    int filterIndex = 1; // 1-based
    std::string defaultExt;
    int flags = 0;
};
struct FileDialogResult {
    std::string fileName;
    int filterIndex = 1;
};

struct ColorRequest {
    std::int32_t color = 0;
    int flags = 0;
};

struct FontChoice {
    gfx::FontSpec font;
    std::int32_t color = 0;
};
struct FontRequest {
    FontChoice initial;
    int flags = 0;
    double minSize = 0, maxSize = 0;
};

struct PrinterChoice {
    int copies = 1;
    int fromPage = 0, toPage = 0;
    int orientation = 1; // 1 portrait, 2 landscape
};
struct PrinterRequest {
    PrinterChoice initial;
    int flags = 0;
};

struct PopupRequest {
    Form* form = nullptr;
    Menu* menu = nullptr;
    int flags = 0;
    double x = 0, y = 0; // in the form's scale
    Menu* defaultItem = nullptr;
};

// What the front-end implements (Qt dialogs). Cancel is nullopt / nullptr.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual int MsgBox(const MsgBoxRequest& request) = 0;
    virtual std::optional<std::string> InputBox(const InputBoxRequest& request) = 0;
    // A save request with cdlOFNOverwritePrompt: the dialog asks before it returns a file
    // that exists (the name it returns; the service asks about any ending it adds).
    virtual std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::int32_t> ColorDialog(const ColorRequest& request) = 0;
    virtual std::optional<FontChoice> FontDialog(const FontRequest& request) = 0;
    virtual std::optional<PrinterChoice> PrinterDialog(const PrinterRequest& request) = 0;
    // The chosen item (one of menu's items or their items), nullptr: none.
    virtual Menu* PopupMenu(const PopupRequest& request) = 0;
};

// A provider that answers message boxes only and cancels every other dialog (tests and
// tools that drive code which may ask).
class MessageBoxOnlyProvider : public DialogProvider {
public:
    std::optional<std::string> InputBox(const InputBoxRequest&) override { return std::nullopt; }
    std::optional<FileDialogResult> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::int32_t> ColorDialog(const ColorRequest&) override { return std::nullopt; }
    std::optional<FontChoice> FontDialog(const FontRequest&) override { return std::nullopt; }
    std::optional<PrinterChoice> PrinterDialog(const PrinterRequest&) override { return std::nullopt; }
    Menu* PopupMenu(const PopupRequest&) override { return nullptr; }
};

// A queued answer for the test responder.
class Answer {
public:
    enum class Kind { Button, Text, Cancel, File, Color, Font, Printer, MenuItem };
    static Answer Button(int button) { Answer a(Kind::Button); a.button_ = button; return a; }
    static Answer Text(std::string text) { Answer a(Kind::Text); a.text_ = std::move(text); return a; }
    // Cancel of an input box (""), a common dialog or a pop-up menu (nothing chosen).
    static Answer Cancel() { return Answer(Kind::Cancel); }
    static Answer File(std::string fileName, int filterIndex = 0) {
        Answer a(Kind::File);
        a.text_ = std::move(fileName);
        a.button_ = filterIndex;
        return a;
    }
    static Answer Color(std::int32_t color) { Answer a(Kind::Color); a.color_ = color; return a; }
    static Answer Font(FontChoice font) { Answer a(Kind::Font); a.font_ = std::move(font); return a; }
    static Answer Printer(PrinterChoice choice) { Answer a(Kind::Printer); a.printer_ = choice; return a; }
    static Answer Choose(Menu& item) { Answer a(Kind::MenuItem); a.menu_ = &item; return a; }

    Kind kind() const noexcept { return kind_; }
    int button() const noexcept { return button_; }
    const std::string& text() const noexcept { return text_; }
    std::int32_t color() const noexcept { return color_; }
    const FontChoice& font() const noexcept { return font_; }
    const PrinterChoice& printer() const noexcept { return printer_; }
    Menu* menu() const noexcept { return menu_; }
    std::string Describe() const;

private:
    explicit Answer(Kind k) : kind_(k) {}
    Kind kind_;
    int button_ = 0;
    std::string text_;
    std::int32_t color_ = 0;
    FontChoice font_;
    PrinterChoice printer_;
    Menu* menu_ = nullptr;
};

// A dialog in test mode that found no fitting answer.
class UnansweredDialog : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One dialog as it was shown (the history tests read; kept in test mode only).
struct DialogRecord {
    enum class Kind { MsgBox, InputBox, File, Color, Font, Printer, Popup };
    Kind kind;
    std::string text;  // prompt, title of a file dialog, or the pop-up menu's name
    std::string title;
    int buttons = 0;
    std::string answer; // as Answer::Describe
    std::string defaultText; // an input box's default answer, a file dialog's proposed file name
    std::vector<std::string> buttonTexts{}; // a message box's own button captions
};

// The texts of the dialogs' own parts: the standard buttons of message and input boxes, the
// buttons and labels of the file dialogs, and what the toolkit's file, colour and font dialogs
// and the print dialog show inside. A mnemonic mark ("&") counts where the part takes one.
enum class DialogText {
    OK, Cancel, Yes, No, Abort, Retry, Ignore, Open, Save, FileName, FileType, LookIn,
    // The file dialog: column heads (Size also labels the font dialog's size list), the type of
    // a folder, the tool buttons, the context menus, its questions ("%1" is the file's name)
    // and the folder chooser's label.
    ColumnName, Size, ColumnType, ColumnDateModified, FolderType, Back, Forward, ParentFolder,
    NewFolder, ListView, DetailView, Rename, Delete, ShowHidden, RemovePlace, ReplaceQuestion,
    DeleteQuestion, FolderLabel,
    // The colour dialog.
    ColorTitle, Hue, Saturation, Brightness, Red, Green, Blue, BasicColors, CustomColors,
    AddCustomColor, PickScreenColor,
    // The font dialog.
    FontTitle, FontName, FontStyle, Effects, Strikeout, Underline, Sample, WritingSystem,
    // The print dialog.
    PrintTitle, Copies, FromPage, ToPage, Orientation, Portrait, Landscape,
};
// How many there are (Landscape stays the last).
inline constexpr int kDialogTextCount = static_cast<int>(DialogText::Landscape) + 1;

class Dialogs {
public:
    // The front-end's provider (nullptr: none). Without provider and outside test mode every
    // dialog takes its default: MsgBox the default button, the others Cancel.
    static void SetProvider(DialogProvider* provider);
    static DialogProvider* Provider();

    // ---- captions in the program's language ------------------------------------------------
    // The program names where the dialogs' own texts come from (its language table), read each
    // time a dialog is shown, so a change of language shows at the next dialog. Without a
    // source, or where it gives an empty text, the front-end keeps its toolkit's caption.
    static void SetTextSource(std::function<std::string(DialogText)> source);
    // The text in Windows-1252, "" when there is none.
    static std::string Text(DialogText which);
    // The caption of a message box's standard button (vbOK … vbNo), "" when there is none.
    static std::string ButtonText(int button);

    // ---- test responder -------------------------------------------------------------------
    // Queues the answer to the next dialog; `expect` (if not empty) must be contained in its
    // prompt (a MsgBox's or InputBox's prompt, a file dialog's title, a pop-up menu's name).
    static void respond(Answer answer, std::string expect = {});
    static void respond(int button, std::string expect = {}) { respond(Answer::Button(button), std::move(expect)); }
    static std::size_t Pending();
    static bool AllAnswered() { return Pending() == 0; }
    // Texts of the queued answers nobody asked for.
    static std::string PendingDescription();
    static const std::vector<DialogRecord>& Shown();
    static const std::vector<std::string>& Failures();
    static void ResetResponder(); // clears answers, history and failures
    // Whether test mode keeps the history (on by default; rt::Harness puts it back on). A
    // running program keeps none. A harness that answers every dialog through its own provider
    // and never reads Shown() may switch it off.
    static void KeepHistory(bool keep);
};

// The language's MsgBox (title "": the application's title). Returns vbOK ... vbNo.
// `buttonTexts`: captions of its own for the set's buttons, in the set's order ("Save",
// "Don't save", "Cancel" for vbYesNoCancel); the answer is still vbYes ... vbCancel.
int MsgBox(std::string_view prompt, int buttons = vbOKOnly, std::string_view title = {},
           std::vector<std::string> buttonTexts = {});
// The button a box with these flags answers when the user only confirms it (Return) or when
// nobody can be asked: the one vbDefaultButton2 or 3 names, the set's first where the set has
// no such button. A box whose Yes or OK deletes or overwrites the user's files names the safe
// answer.
int DefaultButton(int buttons);
// The language's InputBox: the entered text, "" on Cancel.
std::string InputBox(std::string_view prompt, std::string_view title = {}, std::string_view defaultText = {});
// A masked entry (password), same rules.
std::string PasswordBox(std::string_view prompt, std::string_view title = {}, std::string_view defaultText = {});

// The ending a save dialog gives a name typed without one, as desktop save dialogs do: the
// default extension when set ("qdb", ".qdb"), else the one ending the chosen filter names
// ("*.qdb" or "*.qdb;*.QDB": ".qdb"; "*.*", "*" or two different endings: none). "" when none.
std::string SaveEnding(const FileDialogRequest& request, int filterIndex);
// `typed` with SaveEnding appended unless its file part already ends in it or in another
// ending the chosen filter takes (one of its "*.x", or any ending where a pattern takes many):
// "a" and "Laser.Logo" become "a.qdb" and "Laser.Logo.qdb", "a.QDB" stays.
std::string WithSaveEnding(const std::string& typed, const FileDialogRequest& request, int filterIndex);

namespace detail {
// The service behind the common dialog control and PopupMenu. Every save dialog passes here,
// so a name typed without an ending gets it here (WithSaveEnding). A save request with
// cdlOFNOverwritePrompt asks (Yes/No, text DialogText::ReplaceQuestion) before it returns a
// file that exists, and No shows the dialog again: a provider's dialog asks itself about the
// name it returns, so here only a name the ending changed is asked about, and in test mode
// every answer the responder gave (queue vbYes or vbNo after the file).
std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request);
std::optional<std::int32_t> ShowColorDialog(const ColorRequest& request);
std::optional<FontChoice> ShowFontDialog(const FontRequest& request);
std::optional<PrinterChoice> ShowPrinterDialog(const PrinterRequest& request);
Menu* ShowPopupMenu(const PopupRequest& request);
} // namespace detail

} // namespace rt
