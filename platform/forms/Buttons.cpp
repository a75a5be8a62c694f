/*
 * Holds the state of the three button kinds and decides when a change raises Click. Setters store
 * the new value first, then report the change, and raise the event last, so a handler already sees
 * the finished state. Clicks by the user take their own path, UserClick, whose rules differ from
 * those for setting a value in code. Default and cancel buttons are kept unique by walking the
 * form's components, and option buttons by walking those in the same container.
 */
#include "platform/forms/Buttons.h"

#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"
#include "platform/vb/VbError.h"

#include <string_view>

namespace rt {

// ---- ButtonBase -------------------------------------------------------------------------------

const std::string& ButtonBase::Caption() const {
    Touch();
    return face_.caption;
}

void ButtonBase::SetCaption(std::string caption) {
    Touch();
    face_.caption = std::move(caption);
    Changed(Prop::Caption);
}

int ButtonBase::Style() const {
    Touch();
    return face_.style;
}

void ButtonBase::SetStyle(int style) {
    Touch();
    // Checked before anything is stored, so a refused value leaves the old style in place and
    // reports no change.
    if (style != vbButtonStandard && style != vbButtonGraphical) vb::Raise(vb::ErrInvalidPropertyValue);
    face_.style = style;
    Changed(Prop::Style);
}

int ButtonBase::Alignment() const {
    Touch();
    return face_.alignment;
}

void ButtonBase::SetAlignment(int alignment) {
    Touch();
    if (alignment != vbLeftJustify && alignment != vbRightJustify) vb::Raise(vb::ErrInvalidPropertyValue);
    face_.alignment = alignment;
    // Alignment has no property code of its own here; it is reported as a change of style.
    Changed(Prop::Style);
}

const gfx::Image& ButtonBase::Picture() const {
    Touch();
    return face_.picture;
}

void ButtonBase::SetPicture(const gfx::Image& picture) {
    Touch();
    face_.picture = picture;
    Changed(Prop::Picture);
}

void ButtonBase::Reset() {
    SetColorDefaults(vbButtonFace, vbButtonText);
    Styled::Reset();
    face_ = Props{};
}

void ButtonBase::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    // The cast is unchecked: the source must be a button, and the derived kinds in turn rely on it
    // being of their own kind.
    face_ = static_cast<const ButtonBase&>(lowest).face_;
}

// ---- CommandButton ----------------------------------------------------------------------------

CommandButton::CommandButton(Form& owner, std::string name) : ButtonBase(owner, std::move(name)) { Reset(); }
// A virtual call in a constructor reaches this class's own version, not that of a class derived
// from it. That is why each kind calls Reset in its own constructors.
CommandButton::CommandButton(const ElementKey& key) : ButtonBase(key) { Reset(); }

bool CommandButton::Default() const {
    Touch();
    return isDefault_;
}

void CommandButton::SetDefault(bool on) {
    Touch();
    if (on) {
        // The previous default button is cleared before this one is set, and it reports the change
        // too, since its state changes as well. Turning the flag off touches no other button.
        for (Component* c : OwnerForm().Components())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->isDefault_) {
                b->isDefault_ = false;
                b->Changed(Prop::Style);
            }
    }
    isDefault_ = on;
    Changed(Prop::Style);
}

bool CommandButton::Cancel() const {
    Touch();
    return isCancel_;
}

void CommandButton::SetCancel(bool on) {
    Touch();
    if (on) {
        for (Component* c : OwnerForm().Components())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->isCancel_ = false;
    }
    isCancel_ = on;
}

void CommandButton::SetValue(bool on) {
    Touch();
    // Nothing is stored: the value reads False at all times, so setting True twice raises Click
    // twice.
    if (on) Fire(Click);
}

void CommandButton::UserKeyDown(int keyCode, int) {
    if (keyCode == vbKeyReturn) UserClick(); // Enter clicks the focused button
}

void CommandButton::Reset() {
    ButtonBase::Reset();
    isDefault_ = isCancel_ = false;
    popup_ = nullptr;
}

Menu* CommandButton::PopupMenu() const {
    Touch();
    return popup_;
}

void CommandButton::SetPopupMenu(Menu* menu) {
    Touch();
    popup_ = menu;
}

// The menu is not copied either; the button keeps the one it has.
void CommandButton::CopyFrom(const Component& lowest) {
    ButtonBase::CopyFrom(lowest);
    isDefault_ = isCancel_ = false; // one of each per form
}

// ---- CheckBox ---------------------------------------------------------------------------------

CheckBox::CheckBox(Form& owner, std::string name) : ButtonBase(owner, std::move(name)) { Reset(); }
CheckBox::CheckBox(const ElementKey& key) : ButtonBase(key) { Reset(); }

int CheckBox::Value() const {
    Touch();
    return value_;
}

void CheckBox::SetValue(int value) {
    Touch();
    if (value < vbUnchecked || value > vbGrayed) vb::Raise(vb::ErrInvalidPropertyValue);
    // This ends the recursion when a Click handler sets the value itself. If a handler puts 1 back
    // to 0, Click is raised once more; setting 0 again then returns here.
    if (value_ == value) return;
    value_ = value;
    Changed(Prop::Value);
    Fire(Click);
}

void CheckBox::UserClick() {
    // Both checked and grey go to unchecked, so a user can never reach grey by clicking.
    value_ = value_ == vbUnchecked ? vbChecked : vbUnchecked;
    Changed(Prop::Value);
    Fire(Click);
}

void CheckBox::Reset() {
    ButtonBase::Reset();
    value_ = vbUnchecked;
}

void CheckBox::CopyFrom(const Component& lowest) {
    ButtonBase::CopyFrom(lowest);
    // Assigned directly, so taking over a value raises no Click.
    value_ = static_cast<const CheckBox&>(lowest).value_;
}

// ---- OptionButton -----------------------------------------------------------------------------

OptionButton::OptionButton(Form& owner, std::string name) : ButtonBase(owner, std::move(name)) { Reset(); }
OptionButton::OptionButton(const ElementKey& key) : ButtonBase(key) { Reset(); }

bool OptionButton::Value() const {
    Touch();
    return value_;
}

void OptionButton::SetValue(bool on) {
    Touch();
    if (value_ == on) return;
    value_ = on;
    // The others are cleared before Click is raised, so the handler finds one selected button in
    // the group. Setting False clears only this button and can leave the group with none selected.
    if (on) ClearGroup();
    Changed(Prop::Value);
    if (on) Fire(Click);
}

void OptionButton::UserClick() {
    // A click on the button that is already selected changes nothing in the group but still raises
    // Click, whereas setting True again in code does not.
    if (!value_) {
        value_ = true;
        ClearGroup();
        Changed(Prop::Value);
    }
    Fire(Click);
}

// The option buttons of one container form a group. The kind's name is looked at first: a
// form holds hundreds of controls, and a dynamic_cast that fails compares type names as text.
void OptionButton::ClearGroup() {
    const std::string_view kind = KindName();
    for (Component* c : OwnerForm().Components()) {
        // The names are compared as text, not by address. A class with another kind name is left
        // out of the group even if it derives from this one.
        if (std::string_view(c->KindName()) != kind) continue;
        auto* o = dynamic_cast<OptionButton*>(c);
        // With two frames of option buttons on one form, selecting in the first leaves the second
        // alone, because the containers differ.
        if (!o || o == this || !o->value_ || o->Container() != Container()) continue;
        o->value_ = false;
        o->Changed(Prop::Value);
    }
}

void OptionButton::Reset() {
    ButtonBase::Reset();
    value_ = false;
}

void OptionButton::CopyFrom(const Component& lowest) {
    ButtonBase::CopyFrom(lowest);
    value_ = false; // a loaded copy never steals the group's selection
}

} // namespace rt
