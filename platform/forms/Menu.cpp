/*
 * Holds a menu item's state in one Props record and reports changes through Changed. Caption,
 * Checked, Enabled and Visible report only a real change. The menu tree exists solely as pointers
 * from an item to its enclosing menu, so checks walk upward and finding children means scanning
 * the form's components.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"
#include "platform/vb/VbError.h"

namespace rt {

Menu::Menu(Form& owner, std::string name) : Component(owner, std::move(name)) { Reset(); }
Menu::Menu(const ElementKey& key) : Component(key) { Reset(); }

const std::string& Menu::Caption() const {
    Touch();
    return m_.caption;
}

void Menu::SetCaption(std::string caption) {
    Touch();
    if (m_.caption == caption) return;
    m_.caption = std::move(caption);
    Changed(Prop::Caption);
}

bool Menu::Checked() const {
    Touch();
    return m_.checked;
}

void Menu::SetChecked(bool on) {
    Touch();
    if (m_.checked == on) return;
    m_.checked = on;
    Changed(Prop::Checked);
}

bool Menu::Enabled() const {
    Touch();
    return m_.enabled;
}

void Menu::SetEnabled(bool on) {
    Touch();
    if (m_.enabled == on) return;
    m_.enabled = on;
    Changed(Prop::Enabled);
}

bool Menu::Visible() const {
    Touch();
    return m_.visible;
}

void Menu::SetVisible(bool on) {
    Touch();
    if (m_.visible == on) return;
    m_.visible = on;
    Changed(Prop::Visible);
    if (!m_.parent) OwnerForm().MenuLayoutChanged(); // the menu bar may appear or vanish
}

int Menu::ShortcutKey() const {
    Touch();
    return m_.shortcutKey;
}

int Menu::ShortcutShift() const {
    Touch();
    return m_.shortcutShift;
}

void Menu::SetShortcut(int keyCode, int shift) {
    Touch();
    // Checked before either field is written, so a code such as 256 leaves the old shortcut in
    // place; 0 passes and means no key.
    if (keyCode < 0 || keyCode > 255) vb::Raise(vb::ErrInvalidPropertyValue);
    m_.shortcutKey = keyCode;
    m_.shortcutShift = shift;
    Changed(Prop::Shortcut);
}

bool Menu::WindowList() const {
    Touch();
    return m_.windowList;
}

void Menu::SetWindowList(bool on) {
    Touch();
    m_.windowList = on;
}

void Menu::SetParentMenu(Menu& parent) {
    Touch();
    if (&parent.OwnerForm() != &OwnerForm()) vb::Raise(vb::ErrInvalidPropertyValue);
    // Walks from the new parent to the top and refuses a loop: with Open under File, putting File
    // under Open meets File on the second step. A loop would keep the upward walks from ending.
    for (const Menu* m = &parent; m; m = m->m_.parent)
        if (m == this) vb::Raise(vb::ErrInvalidPropertyValue);
    m_.parent = &parent;
    OwnerForm().MenuLayoutChanged();
}

bool Menu::HasItems() const {
    Touch();
    for (const Component* c : OwnerForm().Components())
        if (auto* m = dynamic_cast<const Menu*>(c); m && m->m_.parent == this) return true;
    return false;
}

bool Menu::Choosable(const Menu* popup) const {
    Touch();
    // Stops before testing popup itself, so a hidden pop-up root does not block its items.
    for (const Menu* m = this; m && m != popup; m = m->m_.parent)
        if (!m->m_.visible || !m->m_.enabled) return false;
    return true;
}

void Menu::WireArray(ArrayEvents& events, int index) { ForwardIndexed(Click, events.Click, index); }

void Menu::Reset() {
    Component::Reset();
    m_ = Props{};
}

void Menu::CopyFrom(const Component& lowest) {
    Component::CopyFrom(lowest);
    m_ = static_cast<const Menu&>(lowest).m_;
    // A new array element inherits the caption, shortcut and parent but starts without a check
    // mark.
    m_.checked = false;
}

} // namespace rt
