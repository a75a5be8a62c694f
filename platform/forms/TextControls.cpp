/*
 * Holds the state of a caption label and of an editable text box whose selection is a start and a
 * length counted in bytes of the text. Property setters check the value, store it and report it
 * with Changed. Typing, deleting and SetSelText all meet in ReplaceSelection, while SetText swaps
 * the whole text and the line methods build on it. Typed edits hold a guard on typing_ while
 * Change runs, and SetText reads that flag to place the caret. Text, caret and selection are
 * updated before Change fires, because its handler may write to the box again.
 */
#include "platform/forms/TextControls.h"

#include "platform/forms/Internal.h"
#include "platform/forms/KeyCodes.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace rt {

// ---- Label ------------------------------------------------------------------------------------

Label::Label(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
Label::Label(const ElementKey& key) : Styled(key) { Reset(); }

const std::string& Label::Caption() const {
    Touch();
    return p_.caption;
}

void Label::SetCaption(std::string caption) {
    Touch();
    // An equal caption stops here, so writing the same text repeatedly reports no change.
    if (p_.caption == caption) return;
    p_.caption = std::move(caption);
    Changed(Prop::Caption);
}

// Generates a getter and a setter for one field. The check is an expression over the setter's
// parameter v, and true accepts every value. Unlike SetCaption, these setters report a change even
// when the value is the same.
#define RT_LABEL_PROP(Type, Getter, Setter, field, check)   \
    Type Label::Getter() const {                            \
        Touch();                                            \
        return p_.field;                                    \
    }                                                       \
    void Label::Setter(Type v) {                            \
        Touch();                                            \
        if (!(check)) vb::Raise(vb::ErrInvalidPropertyValue); \
        p_.field = v;                                       \
        Changed(Prop::Style);                               \
    }
RT_LABEL_PROP(int, Alignment, SetAlignment, alignment, v >= 0 && v <= 2)
RT_LABEL_PROP(bool, AutoSize, SetAutoSize, autoSize, true)
RT_LABEL_PROP(int, BackStyle, SetBackStyle, backStyle, v == 0 || v == 1)
RT_LABEL_PROP(int, BorderStyle, SetBorderStyle, borderStyle, v == 0 || v == 1)
RT_LABEL_PROP(bool, WordWrap, SetWordWrap, wordWrap, true)
RT_LABEL_PROP(bool, UseMnemonic, SetUseMnemonic, useMnemonic, true)
#undef RT_LABEL_PROP

void Label::Reset() {
    SetColorDefaults(vbButtonFace, vbButtonText);
    Styled::Reset();
    p_ = Props{};
}

void Label::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    // The cast is unchecked: the source must be a Label.
    p_ = static_cast<const Label&>(lowest).p_;
}

// ---- TextBox ----------------------------------------------------------------------------------

TextBox::TextBox(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
TextBox::TextBox(const ElementKey& key) : Styled(key) { Reset(); }

const std::string& TextBox::Text() const {
    Touch();
    return p_.text;
}

void TextBox::SetText(std::string text) {
    Touch();
    // This also ends recursion: a Change handler that writes back the text already there stops
    // here instead of raising Change again.
    if (p_.text == text) return;
    // Written back from the Change the user's typing raised (a value mirrored through a
    // slider, say): the caret stays where the typing goes on.
    p_.selStart = detail::CaretAfterNewText(typing_, p_.text, p_.selStart + p_.selLength, text);
    // The old text must last until here, since the caret computation above reads it together with
    // the end of the old selection.
    p_.text = std::move(text);
    p_.selLength = 0;
    Changed(Prop::Text);
    Fire(Change);
}

long TextBox::SelStart() const {
    Touch();
    return p_.selStart;
}

void TextBox::SetSelStart(long start) {
    Touch();
    if (start < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    // A start of 9 in a five-byte text becomes 5. The selection collapses too, so callers set
    // SelStart first and SelLength after it.
    p_.selStart = std::min(start, static_cast<long>(p_.text.size()));
    p_.selLength = 0;
    Changed(Prop::Selection);
}

long TextBox::SelLength() const {
    Touch();
    return p_.selLength;
}

void TextBox::SetSelLength(long length) {
    Touch();
    if (length < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    // Clipped to what follows the start: in "hello" with start 3, a length of 10 becomes 2.
    p_.selLength = std::min(length, static_cast<long>(p_.text.size()) - p_.selStart);
    Changed(Prop::Selection);
}

std::string TextBox::SelText() const {
    Touch();
    // substr throws when the start lies past the end, so code that shortens the text must move
    // selStart with it.
    return p_.text.substr(static_cast<std::size_t>(p_.selStart), static_cast<std::size_t>(p_.selLength));
}

// Puts the new text in place of the selection and leaves the caret behind it: "abcdef" with start
// 2 and length 3, replaced by "X", becomes "abXf" with the caret at 3. With no selection it
// inserts.
void TextBox::ReplaceSelection(const std::string& with) {
    // The copy tells a real edit from a selection replaced by identical text, which moves the
    // caret but raises no Change.
    std::string before = p_.text;
    p_.text.replace(static_cast<std::size_t>(p_.selStart), static_cast<std::size_t>(p_.selLength), with);
    p_.selStart += static_cast<long>(with.size());
    p_.selLength = 0;
    if (p_.text != before) {
        Changed(Prop::Text);
        Fire(Change);
    } else {
        Changed(Prop::Selection);
    }
}

void TextBox::SetSelText(std::string text) {
    Touch();
    ReplaceSelection(text);
}

void TextBox::SelectAll() {
    p_.selStart = 0;
    p_.selLength = static_cast<long>(p_.text.size());
    Changed(Prop::Selection);
}

bool TextBox::UserType(char c) {
    if (p_.locked) return false;
    // Held until the function returns, so the Change fired inside ReplaceSelection still runs as
    // part of the user's edit.
    detail::UserEdit typing(typing_);
    // Other control characters (Escape, Ctrl+letter) type nothing.
    if (static_cast<unsigned char>(c) < 32 && c != 8 && c != '\r') return false;
    // Compared again after the handlers have run, so a Change handler that puts the old text back
    // makes the result false.
    const std::string before = p_.text;
    if (c == 8) { // backspace
        if (p_.selLength == 0) {
            if (p_.selStart == 0) return false;
            // Without a selection, the byte before the caret is selected and then removed: "abc"
            // with the caret at 2 becomes "ac" with the caret at 1.
            --p_.selStart;
            p_.selLength = 1;
        }
        ReplaceSelection("");
    } else if (c == '\r') {
        if (!p_.multiLine) return false;
        ReplaceSelection("\r\n");
    } else {
        // Selected text is not counted because the new character replaces it: with a limit of 5, a
        // five-byte text and 2 bytes selected, 3 remain and the character goes in.
        if (p_.maxLength > 0 && static_cast<long>(p_.text.size()) - p_.selLength >= p_.maxLength) return false;
        ReplaceSelection(std::string(1, c));
    }
    return p_.text != before;
}

bool TextBox::UserDelete() {
    if (p_.locked) return false;
    detail::UserEdit typing(typing_);
    if (p_.selLength == 0) {
        if (p_.selStart >= static_cast<long>(p_.text.size())) return false;
        // Delete selects the byte after the caret, so the shared replacement removes it and the
        // caret stays put.
        p_.selLength = 1;
    }
    ReplaceSelection("");
    return true;
}

void TextBox::UserKeyDown(int keyCode, int shift) {
    if (detail::IsSelectAllKey(keyCode, shift)) {
        SelectAll();
        return;
    }
    const long len = static_cast<long>(p_.text.size());
    long caret = p_.selStart;
    switch (keyCode) {
    // Left counts from the start of the selection and Right from its end: with start 1 and length
    // 2 in "abcdef", Left goes to 0 and Right to 4. Both drop the selection.
    case vbKeyLeft: caret = std::max(0L, p_.selStart - 1); break;
    case vbKeyRight: caret = std::min(len, p_.selStart + p_.selLength + 1); break;
    case vbKeyHome: caret = 0; break;
    case vbKeyEnd: caret = len; break;
    // Returns at once because the deletion has set and reported its own caret; going on would
    // overwrite it with the one read earlier.
    case vbKeyDelete: UserDelete(); return;
    default: return;
    }
    p_.selStart = caret;
    p_.selLength = 0;
    Changed(Prop::Selection);
}

// Like the label's macro, but each property also names the kind of change it reports.
#define RT_TEXT_PROP(Type, Getter, Setter, field, check, prop) \
    Type TextBox::Getter() const {                             \
        Touch();                                               \
        return p_.field;                                       \
    }                                                          \
    void TextBox::Setter(Type v) {                             \
        Touch();                                               \
        if (!(check)) vb::Raise(vb::ErrInvalidPropertyValue);  \
        p_.field = v;                                          \
        Changed(prop);                                         \
    }
RT_TEXT_PROP(long, MaxLength, SetMaxLength, maxLength, v >= 0, Prop::Other)
RT_TEXT_PROP(bool, MultiLine, SetMultiLine, multiLine, true, Prop::Style)
RT_TEXT_PROP(int, ScrollBars, SetScrollBars, scrollBars, v >= 0 && v <= 3, Prop::Style)
RT_TEXT_PROP(bool, Locked, SetLocked, locked, true, Prop::Style)
RT_TEXT_PROP(int, Alignment, SetAlignment, alignment, v >= 0 && v <= 2, Prop::Style)
RT_TEXT_PROP(int, BorderStyle, SetBorderStyle, borderStyle, v == 0 || v == 1, Prop::BorderStyle)
RT_TEXT_PROP(bool, HideSelection, SetHideSelection, hideSelection, true, Prop::Style)
#undef RT_TEXT_PROP

const std::string& TextBox::PasswordChar() const {
    Touch();
    return p_.passwordChar;
}

void TextBox::SetPasswordChar(std::string c) {
    Touch();
    // Only the first byte of a longer string is kept; no error is raised.
    if (c.size() > 1) c.resize(1);
    p_.passwordChar = std::move(c);
    Changed(Prop::Style);
}

void TextBox::WireArray(ArrayEvents& events, int index) {
    Control::WireArray(events, index);
    ForwardIndexed(Change, events.Change, index);
}

void TextBox::Reset() {
    SetColorDefaults(vbWindowBackground, vbWindowText);
    Styled::Reset();
    p_ = Props{};
}

void TextBox::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    p_ = static_cast<const TextBox&>(lowest).p_;
}

} // namespace rt

namespace rt {

// Splits at each CR LF: "a\r\nb\r\n" gives "a" and "b", and a lone CR LF gives one empty line.
std::vector<std::string> TextBox::Lines() const {
    std::vector<std::string> out;
    const std::string& t = Text();
    // Without this, the loop would return one empty line for an empty text.
    if (t.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = t.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(t.substr(start));
            break;
        }
        out.push_back(t.substr(start, end - start));
        start = end + 2;
        if (start == t.size()) break; // a closing CR LF starts no line
    }
    return out;
}

void TextBox::SetLines(const std::vector<std::string>& lines) {
    std::string t;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Separators go only between lines, so "a" and "b" become "a\r\nb" with no closing CR LF.
        if (i) t += "\r\n";
        t += lines[i];
    }
    SetText(std::move(t));
}

void TextBox::AddLine(const std::string& line) {
    std::string t = Text();
    // The first line added to an empty box gets no separator before it.
    if (!t.empty()) t += "\r\n";
    SetText(t + line);
}

} // namespace rt
