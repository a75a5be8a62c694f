#include "platform/forms/Buttons.h"

#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"
#include "platform/vb/VbError.h"

namespace rt {

// ---- CommandButton ----------------------------------------------------------------------------

CommandButton::CommandButton(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
CommandButton::CommandButton(const ElementKey& key) : Styled(key) { Reset(); }

const std::string& CommandButton::Caption() const {
    Touch();
    return p_.caption;
}

void CommandButton::SetCaption(std::string caption) {
    Touch();
    p_.caption = std::move(caption);
    Changed(Prop::Caption);
}

bool CommandButton::Default() const {
    Touch();
    return p_.isDefault;
}

void CommandButton::SetDefault(bool on) {
    Touch();
    if (on) {
        for (Component* c : OwnerForm().Components())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->p_.isDefault) {
                b->p_.isDefault = false;
                b->Changed(Prop::Style);
            }
    }
    p_.isDefault = on;
    Changed(Prop::Style);
}

bool CommandButton::Cancel() const {
    Touch();
    return p_.isCancel;
}

void CommandButton::SetCancel(bool on) {
    Touch();
    if (on) {
        for (Component* c : OwnerForm().Components())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->p_.isCancel = false;
    }
    p_.isCancel = on;
}

int CommandButton::Style() const {
    Touch();
    return p_.style;
}

void CommandButton::SetStyle(int style) {
    Touch();
    if (style != vbButtonStandard && style != vbButtonGraphical) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.style = style;
    Changed(Prop::Style);
}

const gfx::Image& CommandButton::Picture() const {
    Touch();
    return p_.picture;
}

void CommandButton::SetPicture(const gfx::Image& picture) {
    Touch();
    p_.picture = picture;
    Changed(Prop::Picture);
}

void CommandButton::SetValue(bool on) {
    Touch();
    if (on) Fire(Click);
}

void CommandButton::UserKeyDown(int keyCode, int) {
    if (keyCode == vbKeyReturn) UserClick(); // Enter clicks the focused button
}

void CommandButton::Reset() {
    SetColorDefaults(vbButtonFace, vbButtonText);
    Styled::Reset();
    p_ = Props{};
}

void CommandButton::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    p_ = static_cast<const CommandButton&>(lowest).p_;
    p_.isDefault = p_.isCancel = false; // one of each per form
}

// ---- CheckBox ---------------------------------------------------------------------------------

CheckBox::CheckBox(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
CheckBox::CheckBox(const ElementKey& key) : Styled(key) { Reset(); }

const std::string& CheckBox::Caption() const {
    Touch();
    return p_.caption;
}

void CheckBox::SetCaption(std::string caption) {
    Touch();
    p_.caption = std::move(caption);
    Changed(Prop::Caption);
}

int CheckBox::Value() const {
    Touch();
    return p_.value;
}

void CheckBox::SetValue(int value) {
    Touch();
    if (value < vbUnchecked || value > vbGrayed) vb::Raise(vb::ErrInvalidPropertyValue);
    if (p_.value == value) return;
    p_.value = value;
    Changed(Prop::Value);
    Fire(Click);
}

void CheckBox::UserClick() {
    p_.value = p_.value == vbUnchecked ? vbChecked : vbUnchecked;
    Changed(Prop::Value);
    Fire(Click);
}

int CheckBox::Style() const {
    Touch();
    return p_.style;
}

void CheckBox::SetStyle(int style) {
    Touch();
    if (style != vbButtonStandard && style != vbButtonGraphical) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.style = style;
    Changed(Prop::Style);
}

int CheckBox::Alignment() const {
    Touch();
    return p_.alignment;
}

void CheckBox::SetAlignment(int alignment) {
    Touch();
    if (alignment != vbLeftJustify && alignment != vbRightJustify) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.alignment = alignment;
    Changed(Prop::Style);
}

const gfx::Image& CheckBox::Picture() const {
    Touch();
    return p_.picture;
}

void CheckBox::SetPicture(const gfx::Image& picture) {
    Touch();
    p_.picture = picture;
    Changed(Prop::Picture);
}

void CheckBox::Reset() {
    SetColorDefaults(vbButtonFace, vbButtonText);
    Styled::Reset();
    p_ = Props{};
}

void CheckBox::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    p_ = static_cast<const CheckBox&>(lowest).p_;
}

// ---- OptionButton -----------------------------------------------------------------------------

OptionButton::OptionButton(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
OptionButton::OptionButton(const ElementKey& key) : Styled(key) { Reset(); }

const std::string& OptionButton::Caption() const {
    Touch();
    return p_.caption;
}

void OptionButton::SetCaption(std::string caption) {
    Touch();
    p_.caption = std::move(caption);
    Changed(Prop::Caption);
}

bool OptionButton::Value() const {
    Touch();
    return p_.value;
}

void OptionButton::SetValue(bool on) {
    Touch();
    if (p_.value == on) return;
    p_.value = on;
    if (on) ClearGroup();
    Changed(Prop::Value);
    if (on) Fire(Click);
}

void OptionButton::UserClick() {
    if (!p_.value) {
        p_.value = true;
        ClearGroup();
        Changed(Prop::Value);
    }
    Fire(Click);
}

// The option buttons of one container form a group.
void OptionButton::ClearGroup() {
    for (Component* c : OwnerForm().Components()) {
        auto* o = dynamic_cast<OptionButton*>(c);
        if (!o || o == this || !o->p_.value || o->Container() != Container()) continue;
        o->p_.value = false;
        o->Changed(Prop::Value);
    }
}

int OptionButton::Style() const {
    Touch();
    return p_.style;
}

void OptionButton::SetStyle(int style) {
    Touch();
    if (style != vbButtonStandard && style != vbButtonGraphical) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.style = style;
    Changed(Prop::Style);
}

int OptionButton::Alignment() const {
    Touch();
    return p_.alignment;
}

void OptionButton::SetAlignment(int alignment) {
    Touch();
    if (alignment != vbLeftJustify && alignment != vbRightJustify) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.alignment = alignment;
    Changed(Prop::Style);
}

const gfx::Image& OptionButton::Picture() const {
    Touch();
    return p_.picture;
}

void OptionButton::SetPicture(const gfx::Image& picture) {
    Touch();
    p_.picture = picture;
    Changed(Prop::Picture);
}

void OptionButton::Reset() {
    SetColorDefaults(vbButtonFace, vbButtonText);
    Styled::Reset();
    p_ = Props{};
}

void OptionButton::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    p_ = static_cast<const OptionButton&>(lowest).p_;
    p_.value = false; // a loaded copy never steals the group's selection
}

} // namespace rt
