/*
 * Shows the message, input, file, colour, font and printer dialogs and pop-up menus, taking each
 * result from a queue of prepared answers or from the front-end's provider. A call builds a
 * DialogRecord, lets Take try the queue, otherwise asks the provider inside a ModalDisplay, and
 * last hands the outcome to Record. With neither source a message box gives its default button and
 * the others count as cancelled. An answer that does not fit, or a missing one in test mode
 * without a provider, ends in Fail, which throws. Queue, provider, history and failures live in
 * one state shared by the whole program.
 */
#include "platform/forms/Dialogs.h"

#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ModalDisplay.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/FileSystem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <filesystem>

namespace rt {
namespace {

// A prepared answer and a piece of text the dialog must contain; an empty `expect` accepts any
// dialog.
struct Queued {
    Answer answer;
    std::string expect;
};

struct DialogState {
    // Borrowed: nothing here deletes it, so whoever sets it must keep it alive until it is
    // replaced or set to null.
    DialogProvider* provider = nullptr;
    std::deque<Queued> answers;
    std::vector<DialogRecord> shown;
    std::vector<std::string> failures;
    bool historyKept = true;
    std::function<std::string(DialogText)> textSource;
};

DialogState& S() {
    // Allocated once and never deleted, so the state can still be used while static objects are
    // destroyed at exit.
    static auto* s = new DialogState;
    return *s;
}

const char* KindText(DialogRecord::Kind k) {
    switch (k) {
    case DialogRecord::Kind::MsgBox: return "message box";
    case DialogRecord::Kind::InputBox: return "input box";
    case DialogRecord::Kind::File: return "file dialog";
    case DialogRecord::Kind::Color: return "colour dialog";
    case DialogRecord::Kind::Font: return "font dialog";
    case DialogRecord::Kind::Printer: return "printer dialog";
    case DialogRecord::Kind::Popup: return "pop-up menu";
    }
    return "dialog";
}

std::string Show(const DialogRecord& r) {
    std::string s = std::string(KindText(r.kind)) + " \"" + r.text + "\"";
    if (!r.title.empty()) s += " (title \"" + r.title + "\")";
    if (r.kind == DialogRecord::Kind::MsgBox) s += " buttons " + std::to_string(r.buttons);
    return s;
}

// The history is for tests alone: a running program keeps none, so a show that answers a box
// now and then for days, or a damaged file that raises a box for each of its values, does not
// grow it; a test harness that answers every dialog itself may switch it off.
bool KeepingShown() { return TestMode() && S().historyKept; }

// Moves the record away when it is kept, so callers do this as their last use of it.
void KeepShown(DialogRecord&& record) {
    if (KeepingShown()) S().shown.push_back(std::move(record));
}

[[noreturn]] void Fail(DialogRecord& record, const std::string& why) {
    // Built first, because KeepShown below may move the record's texts away.
    std::string message = "Unanswered " + Show(record) + ": " + why;
    record.answer = "(failed)";
    KeepShown(std::move(record));
    // Stored as well as thrown, so the failure can still be found when code in between catches the
    // exception.
    S().failures.push_back(message);
    diag::Log(message);
    throw UnansweredDialog(message);
}

// The queued answer for this dialog, or nullopt when none is queued (then the provider or
// the default decides).
std::optional<Answer> Take(DialogRecord& record) {
    auto& q = S().answers;
    if (q.empty()) {
        // Only test mode without a provider treats an empty queue as an error; otherwise the
        // caller goes on to the provider or its default.
        if (TestMode() && !S().provider) Fail(record, "no answer was queued (rt::Dialogs::respond)");
        return std::nullopt;
    }
    // The answer leaves the queue before it is checked, so one that does not match is used up and
    // is not offered to the next dialog.
    Queued next = std::move(q.front());
    q.pop_front();
    // A case-sensitive search in the record's text alone: the prompt of a message or input box,
    // the title of a file dialog, the name of a pop-up menu.
    if (!next.expect.empty() && record.text.find(next.expect) == std::string::npos)
        Fail(record, "the queued answer expected a text containing \"" + next.expect + "\"");
    return next.answer;
}

// `answer` makes the answer's text, only when the dialog is kept.
template <class F>
void Record(DialogRecord& record, F&& answer) {
    if (!KeepingShown()) return;
    record.answer = answer();
    KeepShown(std::move(record));
}

// The buttons of a box in their order, without a block of their own (a damaged file can
// bring thousands of boxes).
struct ButtonList {
    std::array<int, 3> buttons;
    std::size_t count;
    const int* begin() const noexcept { return buttons.data(); }
    const int* end() const noexcept { return buttons.data() + count; }
    std::size_t size() const noexcept { return count; }
    int operator[](std::size_t i) const noexcept { return buttons[i]; }
};

ButtonList ButtonSet(int buttons) {
    // The low three bits choose the set and the icon and default flags above them are masked off:
    // vbYesNo + vbExclamation is 4 + 48 = 52, and 52 & 7 = 4. Values without a case of their own
    // get a lone OK.
    switch (buttons & 7) {
    case vbOKCancel: return {{vbOK, vbCancel, 0}, 2};
    case vbAbortRetryIgnore: return {{vbAbort, vbRetry, vbIgnore}, 3};
    case vbYesNoCancel: return {{vbYes, vbNo, vbCancel}, 3};
    case vbYesNo: return {{vbYes, vbNo, 0}, 2};
    case vbRetryCancel: return {{vbRetry, vbCancel, 0}, 2};
    default: return {{vbOK, 0, 0}, 1};
    }
}

const char* ButtonName(int b) {
    switch (b) {
    case vbOK: return "OK";
    case vbCancel: return "Cancel";
    case vbAbort: return "Abort";
    case vbRetry: return "Retry";
    case vbIgnore: return "Ignore";
    case vbYes: return "Yes";
    case vbNo: return "No";
    default: return "?";
    }
}

std::string TitleOr(std::string_view title) { return title.empty() ? App.Title() : std::string(title); }

[[noreturn]] void WrongKind(DialogRecord& record, const Answer& a) {
    Fail(record, "the queued answer " + a.Describe() + " does not fit");
}

} // namespace

std::string Answer::Describe() const {
    switch (kind_) {
    case Kind::Button: return std::string("button ") + ButtonName(button_);
    case Kind::Text: return "text \"" + text_ + "\"";
    case Kind::Cancel: return "Cancel";
    case Kind::File: return "file \"" + text_ + "\"";
    case Kind::Color: return "colour " + std::to_string(color_);
    case Kind::Font: return "font \"" + font_.font.name + "\"";
    case Kind::Printer: return "printer settings";
    // Reads the name from the menu itself, so a menu named in a queued answer must still exist
    // when the answer is described.
    case Kind::MenuItem: return "menu item " + (menu_ ? menu_->Name() : std::string("?"));
    }
    return "?";
}

void Dialogs::SetProvider(DialogProvider* provider) { S().provider = provider; }
DialogProvider* Dialogs::Provider() { return S().provider; }

void Dialogs::SetTextSource(std::function<std::string(DialogText)> source) { S().textSource = std::move(source); }

// Empty when no source is set, which leaves the wording to the caller, as ReplaceRefused does with
// its own question.
std::string Dialogs::Text(DialogText which) { return S().textSource ? S().textSource(which) : std::string(); }

std::string Dialogs::ButtonText(int button) {
    switch (button) {
    case vbOK: return Text(DialogText::OK);
    case vbCancel: return Text(DialogText::Cancel);
    case vbAbort: return Text(DialogText::Abort);
    case vbRetry: return Text(DialogText::Retry);
    case vbIgnore: return Text(DialogText::Ignore);
    case vbYes: return Text(DialogText::Yes);
    case vbNo: return Text(DialogText::No);
    default: return {};
    }
}

// Answers are used in the order they are queued, one for each dialog. A save that asks about
// replacing a file takes a second one for that question.
void Dialogs::respond(Answer answer, std::string expect) {
    S().answers.push_back({std::move(answer), std::move(expect)});
}

std::size_t Dialogs::Pending() { return S().answers.size(); }

std::string Dialogs::PendingDescription() {
    std::string out;
    for (const Queued& q : S().answers) {
        if (!out.empty()) out += "; ";
        out += q.answer.Describe();
        if (!q.expect.empty()) out += " for \"" + q.expect + "\"";
    }
    return out;
}

const std::vector<DialogRecord>& Dialogs::Shown() { return S().shown; }
const std::vector<std::string>& Dialogs::Failures() { return S().failures; }

void Dialogs::KeepHistory(bool keep) { S().historyKept = keep; }

// Clears what a test has queued and collected, but leaves the provider, the text source and the
// history switch as they are.
void Dialogs::ResetResponder() {
    S().answers.clear();
    S().shown.clear();
    S().failures.clear();
}

int DefaultButton(int buttons) {
    const ButtonList set = ButtonSet(buttons);
    // Bits 8 and 9 hold the default's position counted from 0: vbDefaultButton2 is 256, which
    // gives 1. A position past the end falls back to the first button, so vbDefaultButton3 on a
    // Yes/No box gives Yes.
    const std::size_t def = static_cast<std::size_t>((buttons >> 8) & 3);
    return set[def < set.size() ? def : 0];
}

int MsgBox(std::string_view prompt, int buttons, std::string_view title, std::vector<std::string> buttonTexts) {
    DialogRecord record{DialogRecord::Kind::MsgBox, std::string(prompt), TitleOr(title), buttons, {}, {}, std::move(buttonTexts)};
    const ButtonList set = ButtonSet(buttons);
    int result = 0;
    if (auto a = Take(record)) {
        if (a->kind() != Answer::Kind::Button) WrongKind(record, *a);
        // The queued button must be one the box really has: Cancel for a Yes/No box is refused.
        bool fits = false;
        for (int b : set) fits = fits || b == a->button();
        if (!fits) WrongKind(record, *a);
        result = a->button();
    } else if (auto* p = S().provider) {
        // Lives until the end of this block, so it spans just the provider's call.
        ModalDisplay open;
        // Without a history the record's texts go to the provider as they are, uncopied.
        result = KeepingShown() ? p->MsgBox({record.text, record.title, buttons, record.buttonTexts})
                                : p->MsgBox({std::move(record.text), std::move(record.title), buttons,
                                             std::move(record.buttonTexts)});
    } else {
        result = DefaultButton(buttons);
        diag::Log("MsgBox without a front-end: " + record.text);
    }
    // Does nothing when no history is kept, so texts moved to the provider above are not read
    // again here.
    Record(record, [&] { return std::string("button ") + ButtonName(result); });
    return result;
}

namespace {
std::string InputImpl(std::string_view prompt, std::string_view title, std::string_view defaultText, bool masked) {
    DialogRecord record{DialogRecord::Kind::InputBox, std::string(prompt), TitleOr(title), 0, {}, std::string(defaultText)};
    // Stays empty for Cancel, so the history can tell it from an empty text; the caller gets an
    // empty string for both.
    std::optional<std::string> result;
    if (auto a = Take(record)) {
        if (a->kind() == Answer::Kind::Text)
            result = a->text();
        else if (a->kind() != Answer::Kind::Cancel)
            WrongKind(record, *a);
    } else if (auto* p = S().provider) {
        ModalDisplay open;
        result = p->InputBox({record.text, record.title, std::string(defaultText), masked});
    }
    Record(record, [&] { return result ? "text \"" + *result + "\"" : std::string("Cancel"); });
    return result.value_or(std::string());
}
} // namespace

std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    return InputImpl(prompt, title, defaultText, false);
}

std::string PasswordBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    return InputImpl(prompt, title, defaultText, true);
}

// The ending a saved name should get, dot included. A default extension wins, with or without its
// own dot; otherwise all patterns of the chosen filter must agree on one. "*.jpg; *.JPG" gives
// ".jpg", while "*.jpg;*.png" and "*.*" give an empty string.
std::string SaveEnding(const FileDialogRequest& request, int filterIndex) {
    if (!request.defaultExt.empty())
        return request.defaultExt.front() == '.' ? request.defaultExt : "." + request.defaultExt;
    // filterIndex counts from 1; 0 or a number past the list means no filter is chosen.
    if (filterIndex < 1 || filterIndex > static_cast<int>(request.filters.size())) return {};
    const std::string& patterns = request.filters[static_cast<std::size_t>(filterIndex - 1)].second;
    std::string ending;
    std::size_t start = 0;
    // A list that ends in ";" brings one last pass with start equal to the size; its pattern is
    // empty and skipped, and start then passes the end.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string pattern = patterns.substr(start, end - start);
        while (!pattern.empty() && pattern.front() == ' ') pattern.erase(0, 1);
        while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
        start = end + 1;
        if (pattern.empty()) continue;
        // Only "*.<ending>" names an ending; wildcards inside it name many.
        if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 ||
            pattern.find_first_of("*?", 2) != std::string::npos)
            return {};
        // Drops the star and keeps the dot: "*.tar.gz" becomes ".tar.gz".
        const std::string candidate = pattern.substr(1);
        if (ending.empty())
            ending = candidate;
        else if (!std::equal(ending.begin(), ending.end(), candidate.begin(), candidate.end(), [](char a, char b) {
                     // The casts are needed because std::tolower is undefined for negative values,
                     // which a plain char can hold for bytes above 127.
                     return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                 }))
            return {};
    }
    return ending;
}

namespace {
bool EndsWithNoCase(std::string_view name, std::string_view ending) {
    // The length test must come first, or the iterator below would point before the start of the
    // name.
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                      });
}

// Whether a file name (no folder) already carries an ending the chosen file type accepts:
// one of its "*.<ending>" patterns, or any ending where a pattern takes many ("*.*").
bool HasAcceptedEnding(std::string_view name, const FileDialogRequest& request, int filterIndex) {
    const bool dotted = name.find('.') != std::string_view::npos;
    // Without a valid filter there is no pattern to compare with, so any dot in the name counts as
    // an ending.
    if (filterIndex < 1 || filterIndex > static_cast<int>(request.filters.size())) return dotted;
    const std::string& patterns = request.filters[static_cast<std::size_t>(filterIndex - 1)].second;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string_view pattern(patterns.data() + start, end - start);
        start = end + 1;
        while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
        while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
        if (pattern.empty()) continue;
        const bool oneEnding = pattern.size() >= 3 && pattern.compare(0, 2, "*.") == 0 &&
                               pattern.find_first_of("*?", 2) == std::string_view::npos;
        // One accepting pattern is enough: "a.png" under "*.jpg;*.png" fails the first and passes
        // the second.
        if (oneEnding ? EndsWithNoCase(name, pattern.substr(1)) : dotted) return true;
    }
    return false;
}
} // namespace

// Adds the ending SaveEnding finds, unless the name already has an accepted one. With the filter
// "*.txt", "notes" becomes "notes.txt", "notes.TXT" stays, and "Laser.Logo" becomes
// "Laser.Logo.txt".
std::string WithSaveEnding(const std::string& typed, const FileDialogRequest& request, int filterIndex) {
    // Only the part after the last slash of either kind is examined, so the dot in "v1.2/plan"
    // does not pass for an ending.
    const std::size_t slash = typed.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (nameStart >= typed.size()) return typed; // a folder, not a name
    const std::string ending = SaveEnding(request, filterIndex);
    if (ending.empty()) return typed;
    // A dot inside the name ("Laser.Logo") is no ending of the file's type: the name still
    // gets one, or the file would not be the kind the dialog saves.
    const std::string_view name = std::string_view(typed).substr(nameStart);
    if (EndsWithNoCase(name, ending) || HasAcceptedEnding(name, request, filterIndex)) return typed;
    return typed + ending;
}

namespace {
// Asks before a save replaces an existing file, as desktop save dialogs do. True when the
// answer was No (the name is not taken); a name that is no file, or Yes, gives false.
bool ReplaceRefused(const std::string& fileName, const std::string& title) {
    // With an error code the check does not throw for a path that cannot be examined; such a path
    // counts as no file and no question is asked.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(vb::ExistingPath(fileName), ec)) return false;
    std::string question = Dialogs::Text(DialogText::ReplaceQuestion);
    if (question.empty()) question = "%1 already exists. Do you want to replace it?";
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t mark = question.find("%1");
    // Only the first mark is replaced; a question without one is shown unchanged.
    if (mark != std::string::npos) question.replace(mark, 2, name);
    // Goes through MsgBox, so the queue, the provider or the default answers it. The default is
    // the second button, No, and anything but Yes refuses the name.
    return MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, title) != vbYes;
}
} // namespace

namespace detail {

// Shows the dialog, and for a save shows it again each time the user declines to replace the
// chosen file. Every round builds its own record and takes its own answer, and Cancel in any round
// ends the loop with no result.
std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& original) {
    // A copy, since a declined replacement changes the file name and filter for the next round.
    FileDialogRequest request = original;
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    for (;;) {
        DialogRecord record{DialogRecord::Kind::File, request.title, {}, 0, {}, request.fileName};
        std::optional<FileDialogResult> result;
        bool fromProvider = false;
        if (auto a = Take(record)) {
            // In a file answer button() carries the filter index; 0 or less keeps the filter of
            // the request.
            if (a->kind() == Answer::Kind::File)
                result = FileDialogResult{a->text(), a->button() > 0 ? a->button() : request.filterIndex};
            else if (a->kind() != Answer::Kind::Cancel)
                WrongKind(record, *a);
        } else if (auto* p = S().provider) {
            ModalDisplay open;
            result = p->FileDialog(request);
            fromProvider = true;
        }
        std::string chosen;
        if (result && save) {
            // The name as the dialog returned it, kept to see below whether adding the ending
            // changed it.
            chosen = result->fileName;
            result->fileName = WithSaveEnding(result->fileName, request, result->filterIndex);
        }
        // Recorded before the replace question, so the history lists the file dialog ahead of the
        // message box it leads to, with the ending already added.
        Record(record, [&] { return result ? "file \"" + result->fileName + "\"" : std::string("Cancel"); });
        if (!result || !save || !(request.flags & cdlOFNOverwritePrompt)) return result;
        // The toolkit's dialog has asked about the name it returned; a name the ending changed,
        // and the test responder's answer, are asked about here.
        if (fromProvider && result->fileName == chosen) return result;
        // If the provider returned "plan" and the ending made it "plan.txt", its dialog never
        // asked about that second name, so the question is put here.
        if (!ReplaceRefused(result->fileName, request.title)) return result;
        // No: back to the dialog, with the name as chosen.
        request.fileName = result->fileName;
        // The filter goes along with the name because the ending added in the next round can
        // depend on it.
        request.filterIndex = result->filterIndex;
    }
}

// No value means Cancel, here and in the font and printer dialogs below, so colour 0 remains a
// real choice.
std::optional<std::int32_t> ShowColorDialog(const ColorRequest& request) {
    // The fixed word "Color" is the text that a queued answer's `expect` is compared with.
    DialogRecord record{DialogRecord::Kind::Color, "Color", {}, 0, {}, {}};
    std::optional<std::int32_t> result;
    if (auto a = Take(record)) {
        if (a->kind() == Answer::Kind::Color)
            result = a->color();
        else if (a->kind() != Answer::Kind::Cancel)
            WrongKind(record, *a);
    } else if (auto* p = S().provider) {
        ModalDisplay open;
        result = p->ColorDialog(request);
    }
    Record(record, [&] { return result ? "colour " + std::to_string(*result) : std::string("Cancel"); });
    return result;
}

std::optional<FontChoice> ShowFontDialog(const FontRequest& request) {
    DialogRecord record{DialogRecord::Kind::Font, "Font", {}, 0, {}, {}};
    std::optional<FontChoice> result;
    if (auto a = Take(record)) {
        if (a->kind() == Answer::Kind::Font)
            result = a->font();
        else if (a->kind() != Answer::Kind::Cancel)
            WrongKind(record, *a);
    } else if (auto* p = S().provider) {
        ModalDisplay open;
        result = p->FontDialog(request);
    }
    Record(record, [&] { return result ? "font \"" + result->font.name + "\"" : std::string("Cancel"); });
    return result;
}

std::optional<PrinterChoice> ShowPrinterDialog(const PrinterRequest& request) {
    DialogRecord record{DialogRecord::Kind::Printer, "Printer", {}, 0, {}, {}};
    std::optional<PrinterChoice> result;
    if (auto a = Take(record)) {
        if (a->kind() == Answer::Kind::Printer)
            result = a->printer();
        else if (a->kind() != Answer::Kind::Cancel)
            WrongKind(record, *a);
    } else if (auto* p = S().provider) {
        ModalDisplay open;
        result = p->PrinterDialog(request);
    }
    // The history notes only that settings were chosen, not which ones.
    Record(record, [&] { return std::string(result ? "printer settings" : "Cancel"); });
    return result;
}

// Returns the chosen item, or null for Cancel. A queued item is checked against the menu being
// shown; the provider's choice is taken as it comes.
Menu* ShowPopupMenu(const PopupRequest& request) {
    DialogRecord record{DialogRecord::Kind::Popup, request.menu ? request.menu->Name() : std::string(), {}, 0, {}, {}};
    Menu* chosen = nullptr;
    if (auto a = Take(record)) {
        if (a->kind() == Answer::Kind::MenuItem) {
            chosen = a->menu();
            bool inside = false;
            // Climbs from the item's parent, so items of submenus at any depth belong, while a
            // null choice or the pop-up menu itself does not.
            for (const Menu* m = chosen ? chosen->ParentMenu() : nullptr; m; m = m->ParentMenu())
                inside = inside || m == request.menu;
            if (!inside) Fail(record, a->Describe() + " is not an item of this pop-up menu");
            if (!chosen->Choosable(request.menu) || chosen->IsSeparator())
                Fail(record, a->Describe() + " is hidden, disabled or a separator");
        } else if (a->kind() != Answer::Kind::Cancel) {
            WrongKind(record, *a);
        }
    } else if (auto* p = S().provider) {
        ModalDisplay open;
        chosen = p->PopupMenu(request);
    }
    Record(record, [&] {
        // An item of a menu array is recorded with its index, as in "mnuFile(2)"; a negative index
        // adds nothing.
        return chosen ? "menu item " + chosen->Name() + (chosen->Index() >= 0 ? "(" + std::to_string(chosen->Index()) + ")" : "")
                      : std::string("Cancel");
    });
    return chosen;
}

} // namespace detail
} // namespace rt
