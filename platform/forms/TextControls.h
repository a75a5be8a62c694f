#pragma once
// Label and TextBox. Setting a Label's Caption raises nothing; setting a TextBox's Text raises
// Change when the text differs (also from inside the Change handler itself, which nests).
#include "platform/forms/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {

class Label : public Styled {
public:
    Label(Form& owner, std::string name);
    explicit Label(const ElementKey& key);
    const char* KindName() const noexcept override { return "Label"; }
    bool IsWindowed() const noexcept override { return false; }

    const std::string& Caption() const;
    void SetCaption(std::string caption); // raises nothing
    int Alignment() const;
    void SetAlignment(int alignment);
    bool AutoSize() const;
    void SetAutoSize(bool on);
    int BackStyle() const;
    void SetBackStyle(int style); // vbTransparent, vbOpaque
    int BorderStyle() const;
    void SetBorderStyle(int style);
    bool WordWrap() const;
    void SetWordWrap(bool on);
    bool UseMnemonic() const;
    void SetUseMnemonic(bool on);

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    struct Props {
        std::string caption;
        int alignment = vbLeftJustify;
        bool autoSize = false;
        int backStyle = vbOpaque;
        int borderStyle = 0;
        bool wordWrap = false;
        bool useMnemonic = true;
    };
    Props p_;
};

class TextBox : public Styled {
public:
    TextBox(Form& owner, std::string name);
    explicit TextBox(const ElementKey& key);
    const char* KindName() const noexcept override { return "TextBox"; }
    bool CanFocus() const noexcept override { return true; }

    const std::string& Text() const;
    // Raises Change when the text differs; the caret goes to the start, except while the
    // box's own Change for typed text runs: then it keeps its distance from the end.
    void SetText(std::string text);
    long SelStart() const;
    void SetSelStart(long start);   // < 0: error 380; beyond the end: the end
    long SelLength() const;
    void SetSelLength(long length); // < 0: error 380; clipped to the text
    std::string SelText() const;
    void SetSelText(std::string text); // replaces the selection (Change)
    long MaxLength() const;
    void SetMaxLength(long length); // 0: no limit; limits typing only
    bool MultiLine() const;
    void SetMultiLine(bool on);
    int ScrollBars() const;
    void SetScrollBars(int bars);
    bool Locked() const;
    void SetLocked(bool on);
    const std::string& PasswordChar() const;
    void SetPasswordChar(std::string c);
    int Alignment() const;
    void SetAlignment(int alignment);
    int BorderStyle() const;
    void SetBorderStyle(int style);
    bool HideSelection() const;
    void SetHideSelection(bool on);

    // A memo's lines (CR LF apart). Replacing them sets the whole text in one step: one
    // Change, however many lines.
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    void AddLine(const std::string& line); // appends (one Change)

    std::function<void()> Change;
    struct ArrayEvents : Control::ArrayEvents {
        std::function<void(int Index)> Change;
    };
    void WireArray(ArrayEvents& events, int index);

    // Typed characters (backspace 8, Enter 13 in multi-line boxes) edit the text; arrows,
    // Home, End and Delete move the caret or delete; Ctrl+A selects the whole text.
    void UserKeyPress(int keyAscii) override { UserType(static_cast<char>(keyAscii)); }
    void UserKeyDown(int keyCode, int shift) override;
    bool TakesEnter() const noexcept override { return p_.multiLine; }
    bool TakesText() const noexcept override { return true; }
    // One typed character; true when the text changed.
    bool UserType(char c);

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    void ReplaceSelection(const std::string& with);
    bool UserDelete();
    void SelectAll();
    bool typing_ = false; // the user's edit is raising Change
    struct Props {
        std::string text;
        long selStart = 0, selLength = 0;
        long maxLength = 0;
        bool multiLine = false;
        int scrollBars = vbSBNone;
        bool locked = false;
        std::string passwordChar;
        int alignment = vbLeftJustify;
        int borderStyle = 1;
        bool hideSelection = true;
    };
    Props p_;
};

} // namespace rt
