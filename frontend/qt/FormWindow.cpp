#include "frontend/qt/FormWindow.h"

#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/InputTimes.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/Keys.h"
#include "platform/forms/App.h"
#include "platform/forms/Input.h"
#include "platform/forms/Menu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace qtfe {
namespace {

// The client area: paints the form's drawing surface.
class FormClient : public QWidget {
public:
    FormClient(rt::Form& form, QWidget* parent) : QWidget(parent), form_(form) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }

    // Asks for a repaint of what changed on the surface (a frame drawn into a part of it
    // shows that part anew, not the whole window).
    void showChanges() {
        const gfx::Canvas& surface = form_;
        const gfx::Canvas::PixelArea a = surface.TakeChanged();
        if (!a.Empty()) update(QRect(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const gfx::Canvas& surface = form_;
        const gfx::Image& image = surface.ScreenImage();
        // Changed since the repaint was asked for (and so told no one: the surface tells once
        // until it is read): shown by the next one.
        showChanges();
        // The surface where it reaches, the back colour only beyond it (a whole client area
        // filled first and then covered costs a frame's worth of pixels each paint).
        const QRect bild(0, 0, image.Width(), image.Height());
        const QRegion rest = QRegion(event->rect()) - bild;
        for (const QRect& r : rest) p.fillRect(r, ToQColor(surface.BackColor()));
        const QRect teil = event->rect() & bild;
        if (!teil.isEmpty()) p.drawImage(teil.topLeft(), WrapImage(image), teil);
    }

private:
    rt::Form& form_;
};

QString MenuText(const rt::Menu& m) {
    QString text = ToQt(m.Caption());
    QString key = ShortcutText(m.ShortcutKey(), m.ShortcutShift());
    return key.isEmpty() ? text : text + QLatin1Char('\t') + key;
}

void ApplyItem(QAction* a, const rt::Menu& m) {
    if (!m.IsSeparator()) {
        a->setText(MenuText(m));
        a->setCheckable(m.Checked());
        a->setChecked(m.Checked());
        a->setEnabled(m.Enabled());
    }
    a->setVisible(m.Visible());
}

void FillPopup(rt::Form& form, QMenu* into, const rt::Menu& parent, std::unordered_map<QAction*, rt::Menu*>& chosen) {
    for (rt::Menu* item : form.MenuItems(&parent)) {
        QAction* a = nullptr;
        if (item->IsSeparator()) {
            a = into->addSeparator();
        } else if (item->HasItems()) {
            QMenu* sub = into->addMenu(QString());
            FillPopup(form, sub, *item, chosen);
            a = sub->menuAction();
        } else {
            a = into->addAction(QString());
            chosen[a] = item;
        }
        ApplyItem(a, *item);
    }
}

} // namespace

void RaiseWindow(QWidget* w) {
    static const bool stacked = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                QGuiApplication::platformName() != QLatin1String("minimal");
    if (stacked) w->raise();
    w->activateWindow();
}

QMenu* BuildPopupMenu(rt::Form& form, rt::Menu& root, std::unordered_map<QAction*, rt::Menu*>& chosen, QWidget* parent) {
    auto* menu = new QMenu(parent);
    FillPopup(form, menu, root, chosen);
    return menu;
}

FormWindow::FormWindow(Binder& binder, rt::Form& form) : QWidget(nullptr), binder_(binder), form_(form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    client_ = new FormClient(form, this);
    binder_.Register(this, form, nullptr);
    binder_.Register(client_, form, nullptr);
}

FormWindow::~FormWindow() {
    // A detached window may outlive the binder (deleted later by Qt).
    if (detached_) return;
    binder_.Unregister(this);
    binder_.Unregister(client_);
}

QAction* FormWindow::actionOf(const rt::Menu& menu) const {
    auto it = actions_.find(&menu);
    return it == actions_.end() ? nullptr : it->second;
}

void FormWindow::syncAll() {
    setWindowTitle(ToQt(form_.WindowTitle()));
    applyFlags();
    rebuildMenus();
    sync(rt::Prop::BackColor);
    sync(rt::Prop::Picture);
    sync(rt::Prop::MousePointer);
    setEnabled(form_.Enabled());
    applyGeometry();
    applyVisible();
    sync(rt::Prop::Focus);
}

void FormWindow::sync(rt::Prop prop) {
    if (detached_) return;
    switch (prop) {
    case rt::Prop::Caption: setWindowTitle(ToQt(form_.WindowTitle())); break;
    case rt::Prop::Geometry: applyGeometry(); break;
    case rt::Prop::Visible: applyVisible(); break;
    case rt::Prop::Enabled:
        setEnabled(form_.Enabled());
        // Disabling the window took the keyboard focus from its control (Qt clears it): after
        // the busy phase it goes back to the control the model still has focused, as after a
        // dialog, so a Return then goes where the user sees the focus.
        if (form_.Enabled()) sync(rt::Prop::Focus);
        // The window system made the window active while it was disabled (a job had locked
        // it), which the form could not take then: it is the active form now, as the user
        // sees it, not the window the job began in.
        if (form_.Enabled() && isActiveWindow()) followActivation();
        break;
    case rt::Prop::BackColor: {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ToQColor(static_cast<const gfx::Canvas&>(form_).BackColor()));
        setPalette(pal);
        client_->update();
        break;
    }
    case rt::Prop::Picture:
        if (!form_.Icon().Empty()) setWindowIcon(QPixmap::fromImage(WrapImage(form_.Icon()).copy()));
        client_->update();
        break;
    case rt::Prop::MousePointer:
        if (auto c = CursorFor(form_.MousePointer()))
            client_->setCursor(*c);
        else
            client_->unsetCursor();
        break;
    case rt::Prop::BorderStyle:
    case rt::Prop::Topmost:
        applyFlags();
        applyGeometry();
        break;
    case rt::Prop::WindowState: applyState(); break;
    case rt::Prop::ZOrder:
        if (isVisible()) RaiseWindow(this);
        break;
    case rt::Prop::Modal:
        if (form_.IsModal() && isVisible()) RaiseWindow(this);
        break;
    case rt::Prop::Focus: {
        // The keyboard's reason, so the style shows its focus indication (a Tab, SetFocus
        // or a click alike: the model decided the focus moved).
        rt::Control* active = form_.ActiveControl();
        QWidget* w = active ? binder_.WidgetOf(*active) : nullptr;
        if (w)
            w->setFocus(Qt::TabFocusReason);
        else
            setFocus(Qt::TabFocusReason);
        break;
    }
    default: break;
    }
}

void FormWindow::canvasChanged() {
    if (!detached_) static_cast<FormClient*>(client_)->showChanges();
}

void FormWindow::detach() {
    binder_.Unregister(this);
    binder_.Unregister(client_);
    detached_ = true;
    hide();
}

void FormWindow::exposureChanged(bool exposed) {
    // A part uncovered again changes nothing: the window was on the screen all along.
    if (exposed == exposed_) return;
    exposed_ = exposed;
    if (!exposed) {
        onScreen_ = false;
        return;
    }
    // Qt draws an exposed window at once, before the loop turns again; one with nothing to
    // paint is on the screen by then all the same.
    QTimer::singleShot(0, this, [this] { painted(); });
}

void FormWindow::painted() {
    if (!exposed_ || onScreen_ || detached_) return;
    onScreen_ = true;
    onScreenSince_ = ClockMs();
}

// ---- flags, geometry, state ---------------------------------------------------------------------

void FormWindow::applyFlags() {
    const int style = form_.BorderStyle();
    // The window-style word decides title bar and boxes (code may change it, full screen
    // does); the system menu decides whether there is a close button.
    const std::int32_t ws = form_.WindowStyle();
    Qt::WindowFlags f = Qt::Window;
    if (style == rt::vbFixedDialog) f = Qt::Dialog;
    if (style == rt::vbFixedToolWindow || style == rt::vbSizableToolWindow) f = Qt::Tool;
    if (style == rt::vbBSNone || (ws & rt::kWsCaption) != rt::kWsCaption) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (form_.ControlBox() && (ws & rt::kWsSysMenu)) {
            f |= Qt::WindowSystemMenuHint;
            if (form_.SystemMenuHas(rt::kScClose)) f |= Qt::WindowCloseButtonHint;
            if (ws & rt::kWsMinimizeBox) f |= Qt::WindowMinimizeButtonHint;
            if (ws & rt::kWsMaximizeBox) f |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (form_.Topmost()) f |= Qt::WindowStaysOnTopHint;
    if (f == windowFlags()) return;
    const bool visible = isVisible();
    setWindowFlags(f); // hides the window
    if (visible) show();
}

int FormWindow::menuBarHeight() const {
    return menuBar_ && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
}

void FormWindow::layoutChildren() {
    const int mb = menuBarHeight();
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), mb);
    client_->setGeometry(0, mb, form_.ClientWidthPx(), form_.ClientHeightPx());
}

void FormWindow::applyGeometry() {
    if (detached_) return;
    applying_ = true;
    const int w = form_.ClientWidthPx();
    const int h = form_.ClientHeightPx() + menuBarHeight();
    // A window first shown minimised is created at its normal size: restored later, the window
    // manager's report of the size it had would otherwise reach the model after our resize.
    const bool minimisedBeforeShow = form_.WindowState() == rt::vbMinimized && !isVisible();
    if (form_.WindowState() == rt::vbNormal || minimisedBeforeShow) {
        const int style = form_.BorderStyle();
        const bool fixed = style == rt::vbFixedSingle || style == rt::vbFixedDialog || style == rt::vbFixedToolWindow;
        if (fixed) {
            setFixedSize(w, h);
        } else {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(w, h);
        }
        move(Px(form_.Left()), Px(form_.Top()));
    }
    layoutChildren();
    applying_ = false;
}

void FormWindow::keepOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(QPoint(x() + width() / 2, y() + 10));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    // The frame is not known before the first show: allow for a title bar.
    const int fw = width(), fh = height() + 32;
    int nx = std::max(avail.left(), std::min(x(), avail.right() + 1 - fw));
    int ny = std::max(avail.top(), std::min(y(), avail.bottom() + 1 - fh));
    if (nx == x() && ny == y()) return;
    move(nx, ny);
    binder_.Input([&] { rt::input::MoveForm(form_, nx * 15.0, ny * 15.0); });
}

void FormWindow::applyVisible() {
    if (detached_) return;
    if (!form_.Visible()) {
        hide();
        return;
    }
    if (!shownOnce_) {
        shownOnce_ = true;
        applyGeometry();
        keepOnScreen();
    }
    applyState();
    // Raising a minimised window would ask the window manager to restore it.
    if (form_.WindowState() != rt::vbMinimized) RaiseWindow(this);
}

void FormWindow::applyState() {
    if (detached_ || !form_.Visible()) return;
    applying_ = true;
    switch (form_.WindowState()) {
    case rt::vbMinimized:
        // Shown a moment ago and not yet mapped by the window manager (a form shown and then
        // minimised at once): its pending map and activation would restore it after the
        // iconify request, so it is withdrawn and mapped again as iconic.
        if (isVisible() && !(windowState() & Qt::WindowMinimized) && windowHandle() && !windowHandle()->isExposed()) {
            hide();
            setWindowState(Qt::WindowMinimized);
            show();
        } else {
            showMinimized();
        }
        break;
    case rt::vbMaximized:
        // A fixed border keeps the user from sizing the window, not the program from
        // maximising it: the fixed size of the normal state would hold it at that size.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showMaximized();
        break;
    default:
        if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
            showNormal();
        else
            show();
        applyGeometry();
        break;
    }
    applying_ = false;
}

// ---- what the user does to the window ------------------------------------------------------

void FormWindow::closeEvent(QCloseEvent* event) {
    // The model decides: QueryUnload and Unload may cancel; an unload detaches the window.
    event->ignore();
    if (detached_ || !binder_.Reachable(form_)) return;
    binder_.Input([&] { rt::input::CloseForm(form_); });
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (detached_ || applying_ || !isVisible() || form_.WindowState() != rt::vbNormal) return;
    if (x() == Px(form_.Left()) && y() == Px(form_.Top())) return;
    const double left = x() * 15.0, top = y() * 15.0;
    binder_.Input([&] { rt::input::MoveForm(form_, left, top); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!detached_ && !applying_ && isVisible() && form_.WindowState() == rt::vbNormal) {
        const int cw = width(), ch = height() - menuBarHeight();
        if (cw != form_.ClientWidthPx() || ch != form_.ClientHeightPx()) {
            // The model's frame around the client area stays as it is.
            const double dw = Px(form_.Width()) - form_.ClientWidthPx();
            const double dh = Px(form_.Height()) - form_.ClientHeightPx();
            binder_.Input([&] { rt::input::ResizeForm(form_, (cw + dw) * 15.0, (ch + dh) * 15.0); });
        }
    }
    if (!detached_) layoutChildren();
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (detached_) return;
    if (event->type() == QEvent::WindowStateChange && !applying_ && isVisible()) {
        const Qt::WindowStates s = windowState();
        const int state = (s & Qt::WindowMinimized) ? rt::vbMinimized : (s & Qt::WindowMaximized) ? rt::vbMaximized : rt::vbNormal;
        if (state != form_.WindowState()) binder_.Input([&] { rt::input::SetWindowState(form_, state); });
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        followActivation();
    }
}

void FormWindow::followActivation() {
    // Qt is still handing its activation events to the windows it listed before this one:
    // the form's Activate code may unload forms and let events run, which deletes windows
    // of that list. It runs once Qt is done.
    QTimer::singleShot(0, this, [this] {
        if (detached_ || !isActiveWindow()) return;
        if (rt::Screen.ActiveForm() != &form_ && binder_.Reachable(form_))
            binder_.Input([&] { rt::input::ActivateForm(form_); });
    });
}

// ---- menus --------------------------------------------------------------------------------------

void FormWindow::menusChanged() {
    if (menusPending_ || detached_) return;
    menusPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Never rebuild a menu while it is open: try again when it closed.
        if (QApplication::activePopupWidget()) {
            QTimer::singleShot(50, this, [this] {
                menusPending_ = false;
                menusChanged();
            });
            return;
        }
        menusPending_ = false;
        if (!detached_) rebuildMenus();
    });
}

QAction* FormWindow::addItem(QMenu* into, rt::Menu& item) {
    QAction* a = nullptr;
    if (item.IsSeparator()) {
        a = into->addSeparator();
    } else if (item.HasItems()) {
        QMenu* sub = into->addMenu(QString());
        fillMenu(sub, item);
        a = sub->menuAction();
        // Each menu raises its Click as it opens; the user opened the enclosing ones already.
        rt::Menu* m = &item;
        connect(sub, &QMenu::aboutToShow, this, [this, m] { binder_.Input([m] { rt::input::OpenMenu(*m); }); });
    } else {
        a = into->addAction(QString());
        rt::Menu* m = &item;
        connect(a, &QAction::triggered, this, [this, m] { binder_.Input([m] { rt::input::ChooseOpenedItem(*m); }); });
    }
    actions_[&item] = a;
    ApplyItem(a, item);
    return a;
}

void FormWindow::fillMenu(QMenu* menu, const rt::Menu& parent) {
    for (rt::Menu* item : form_.MenuItems(&parent)) addItem(menu, *item);
}

void FormWindow::rebuildMenus() {
    actions_.clear();
    std::vector<rt::Menu*> tops;
    for (rt::Menu* m : form_.MenuItems(nullptr))
        if (m->Visible()) tops.push_back(m);
    if (menuBar_) {
        menuBar_->hide();
        menuBar_->deleteLater();
        menuBar_ = nullptr;
    }
    if (!tops.empty()) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false); // the client area's size depends on it
        menuBar_->setFocusPolicy(Qt::NoFocus);
        for (rt::Menu* top : tops) {
            if (top->HasItems()) {
                QMenu* menu = menuBar_->addMenu(QString());
                fillMenu(menu, *top);
                actions_[top] = menu->menuAction();
                ApplyItem(menu->menuAction(), *top);
                // Opening a menu of the menu bar raises its Click (windows update their items there).
                connect(menu, &QMenu::aboutToShow, this, [this, top] { binder_.Input([top] { rt::input::OpenMenu(*top); }); });
            } else {
                QAction* a = menuBar_->addAction(QString());
                actions_[top] = a;
                ApplyItem(a, *top);
                connect(a, &QAction::triggered, this, [this, top] { binder_.Input([top] { rt::input::ChooseMenu(*top); }); });
            }
        }
        menuBar_->show();
    }
    applyGeometry();
}

void FormWindow::syncMenu(const rt::Menu& menu) {
    if (detached_) return;
    if (QAction* a = actionOf(menu)) ApplyItem(a, menu);
}

} // namespace qtfe
