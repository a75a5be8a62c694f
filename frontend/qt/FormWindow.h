#pragma once
// A form as a Qt top-level window: its client area shows the form's drawing surface and
// holds the controls' widgets; the menu bar is built from the form's menus. The runtime's
// geometry is authoritative: the client area has the model's client size; what the user or
// the window manager changes goes back through rt::input (ResizeForm, MoveForm, ...).
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"

#include <QWidget>

#include <cstdint>

#include <unordered_map>

class QAction;
class QMenu;
class QMenuBar;

namespace rt {
class Menu;
}

namespace qtfe {

class Binder;

class FormWindow : public QWidget {
public:
    FormWindow(Binder& binder, rt::Form& form);
    ~FormWindow() override;

    rt::Form& form() const { return form_; }
    // The client area (parent of the controls' widgets).
    QWidget* client() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }
    // The menu item's action (nullptr: not on the menu bar).
    QAction* actionOf(const rt::Menu& menu) const;

    void syncAll();
    void sync(rt::Prop prop);
    void canvasChanged();
    void syncMenu(const rt::Menu& menu);
    // Builds the menu bar again (deferred while a menu is open).
    void menusChanged();
    // The form was unloaded: forget the model and go away.
    void detach();

    // Whether the user can see the window: the window system mapped and exposed it, and Qt has
    // drawn it since. Until then input for it goes nowhere.
    bool onScreen() const { return onScreen_; }
    // Since when (ClockMs) it is on the screen, drawn.
    std::int64_t onScreenSinceMs() const { return onScreenSince_; }
    // The window system exposed the window or took it off the screen (unmapped, minimised). A
    // part uncovered again (a dialog closed over it) changes nothing.
    void exposureChanged(bool exposed);
    // Qt paints the window or one of its widgets.
    void painted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyFlags();
    void applyGeometry();
    void applyVisible();
    void applyState();
    void layoutChildren();
    int menuBarHeight() const;
    void rebuildMenus();
    void fillMenu(QMenu* menu, const rt::Menu& parent);
    QAction* addItem(QMenu* into, rt::Menu& item);
    void keepOnScreen();
    // Makes the form the runtime's active one once Qt has delivered its activation events, when
    // its window is still the active one and the form can take input.
    void followActivation();

    Binder& binder_;
    rt::Form& form_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::unordered_map<const rt::Menu*, QAction*> actions_;
    bool applying_ = false;
    bool detached_ = false;
    bool shownOnce_ = false;
    bool menusPending_ = false;
    bool exposed_ = false;
    bool onScreen_ = false;
    std::int64_t onScreenSince_ = 0;
};

// Brings a window (a form's, a dialog) to the front and activates it; platforms without a
// window stack have nothing to raise.
void RaiseWindow(QWidget* w);

// A pop-up menu of `root`'s items (their Click is the caller's business); `chosen` maps the
// actions back to the items.
QMenu* BuildPopupMenu(rt::Form& form, rt::Menu& root, std::unordered_map<QAction*, rt::Menu*>& chosen,
                      QWidget* parent);

} // namespace qtfe
