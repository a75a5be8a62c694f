#pragma once
// CommandButton, CheckBox and OptionButton with the language's event rules:
//  - setting a CheckBox's Value raises Click when the value changes (also to 2, grey). The
//    ported code uses graphical check boxes as push buttons whose Click sets Value back to 0,
//    which raises Click once more (a busy flag in the handler swallows it);
//  - setting an OptionButton's Value to True raises Click when it was False and clears the
//    other option buttons of the same container (form, frame or picture box) without events;
//  - setting a CommandButton's Value to True raises Click.
#include "platform/forms/Control.h"
#include "platform/gfx/Image.h"

#include <string>

namespace rt {

// What the three buttons share: the button colours, Caption, Style and Picture, and the
// Alignment that CheckBox and OptionButton publish. A kind's Reset() and CopyFrom() call
// this class's first.
class ButtonBase : public Styled {
public:
    const std::string& Caption() const;
    void SetCaption(std::string caption);
    int Style() const;
    void SetStyle(int style); // vbButtonStandard, vbButtonGraphical
    const gfx::Image& Picture() const;
    void SetPicture(const gfx::Image& picture);

protected:
    using Styled::Styled;
    int Alignment() const;
    void SetAlignment(int alignment); // vbLeftJustify, vbRightJustify
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    struct Props {
        std::string caption;
        int style = vbButtonStandard;
        int alignment = vbLeftJustify;
        gfx::Image picture;
    };
    Props face_;
};

class CommandButton : public ButtonBase {
public:
    CommandButton(Form& owner, std::string name);
    explicit CommandButton(const ElementKey& key);
    const char* KindName() const noexcept override { return "CommandButton"; }
    bool CanFocus() const noexcept override { return true; }

    bool Default() const;
    void SetDefault(bool on); // Enter clicks it (only one default button per form)
    bool Cancel() const;
    void SetCancel(bool on);  // Escape clicks it
    bool Value() const { Touch(); return false; }
    void SetValue(bool on); // True raises Click
    // A pop-up menu (an invisible top-level menu of the form) that a right click on the
    // button opens; code sets and clears it while the program runs.
    Menu* PopupMenu() const;
    void SetPopupMenu(Menu* menu);
    Menu* ContextMenu() const noexcept override { return popup_; }

    ReleaseClick ClickOnRelease(int button) const noexcept override {
        return button == vbLeftButton ? ReleaseClick::AfterMouseUp : ReleaseClick::None;
    }
    bool ClicksOnSpace() const noexcept override { return true; }
    bool TakesEnter() const noexcept override { return true; }
    bool TakesDoubleClick() const noexcept override { return false; }
    void UserKeyDown(int keyCode, int shift) override;

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    bool isDefault_ = false, isCancel_ = false;
    Menu* popup_ = nullptr;
};

class CheckBox : public ButtonBase {
public:
    CheckBox(Form& owner, std::string name);
    explicit CheckBox(const ElementKey& key);
    const char* KindName() const noexcept override { return "CheckBox"; }
    bool CanFocus() const noexcept override { return true; }

    int Value() const;
    void SetValue(int value); // 0, 1, 2 (else error 380); Click when it changes
    // The same as a flag: setting it from code raises Click when it changes.
    bool Checked() const { return Value() == vbChecked; }
    void SetChecked(bool on) { SetValue(on ? vbChecked : vbUnchecked); }
    using ButtonBase::Alignment;
    using ButtonBase::SetAlignment;

    ReleaseClick ClickOnRelease(int button) const noexcept override {
        return button == vbLeftButton ? ReleaseClick::AfterMouseUp : ReleaseClick::None;
    }
    bool ClicksOnSpace() const noexcept override { return true; }
    bool TakesDoubleClick() const noexcept override { return false; }
    // A user's click: 0 -> 1, 1 or 2 -> 0, then Click.
    void UserClick() override;

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    int value_ = vbUnchecked;
};

class OptionButton : public ButtonBase {
public:
    OptionButton(Form& owner, std::string name);
    explicit OptionButton(const ElementKey& key);
    const char* KindName() const noexcept override { return "OptionButton"; }
    bool CanFocus() const noexcept override { return true; }

    bool Value() const;
    // True: raises Click when it was False and clears the group; False: no event.
    void SetValue(bool on);
    using ButtonBase::Alignment;
    using ButtonBase::SetAlignment;

    // A left click selects it before MouseUp (clearing the group) and raises Click.
    ReleaseClick ClickOnRelease(int button) const noexcept override {
        return button == vbLeftButton ? ReleaseClick::BeforeMouseUp : ReleaseClick::None;
    }
    bool ClicksOnSpace() const noexcept override { return true; }
    void UserClick() override;

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    void ClearGroup();
    bool value_ = false;
};

} // namespace rt
