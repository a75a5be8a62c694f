#pragma once
// Menus. A menu item is a member of its form like a control; the design pass gives each
// sub-item its parent (mnuOpen.SetParentMenu(mnuFile)); items appear in declaration order, the
// elements of a menu control array together at the array's place in index order. Caption
// "-" makes a separator. A top-level item that is invisible serves as a pop-up menu
// (Form::PopupMenu).
//
// Choosing an item (rt::input::ChooseMenu, a shortcut key, a pop-up) raises Click of every
// enclosing menu first (opening it), then the item's Click. A user who opens the menus one by
// one (rt::input::OpenMenu, then ChooseOpenedItem) raises the same Clicks, each once.
#include "platform/forms/Control.h"

#include <functional>
#include <string>

namespace rt {

class Menu : public Component {
public:
    Menu(Form& owner, std::string name);
    explicit Menu(const ElementKey& key);
    const char* KindName() const noexcept override { return "Menu"; }

    const std::string& Caption() const;
    void SetCaption(std::string caption);
    bool Checked() const;
    void SetChecked(bool on);
    bool Enabled() const;
    void SetEnabled(bool on);
    bool Visible() const;
    void SetVisible(bool on);
    // A shortcut key: virtual-key code and Shift bits (0 key: none).
    int ShortcutKey() const;
    int ShortcutShift() const;
    void SetShortcut(int keyCode, int shift = 0);
    bool WindowList() const;
    void SetWindowList(bool on);

    // The enclosing menu (nullptr: on the menu bar). Design pass.
    Menu* ParentMenu() const noexcept { return m_.parent; }
    void SetParentMenu(Menu& parent);
    bool IsSeparator() const noexcept { return m_.caption == "-"; }
    bool HasItems() const;
    // Visible and enabled together with every enclosing menu (up to `popup`, a pop-up menu's
    // root whose own visibility does not matter).
    bool Choosable(const Menu* popup = nullptr) const;

    std::function<void()> Click;

    struct ArrayEvents {
        std::function<void(int Index)> Click;
    };
    void WireArray(ArrayEvents& events, int index);

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    friend class Form;
    struct Props {
        std::string caption;
        bool checked = false;
        bool enabled = true;
        bool visible = true;
        int shortcutKey = 0;
        int shortcutShift = 0;
        bool windowList = false;
        Menu* parent = nullptr;
    };
    Props m_;
};

} // namespace rt
