#include "frontend/qt/Binder.h"

#include "frontend/qt/ControlView.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/Keys.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/forms/Input.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextControls.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace qtfe {

Binder::Binder() {
    previous_ = rt::SetObserver(this);
    qApp->installEventFilter(this);
    stampsTrusted_ = QGuiApplication::platformName() == QLatin1String("xcb");
    // The area windows may use (without panels): where maximised forms and centred ones go.
    if (QScreen* s = QGuiApplication::primaryScreen())
        rt::Screen.SetSizePx(s->availableGeometry().width(), s->availableGeometry().height());
    // What other programs put on the clipboard is what the windows' code reads.
    auto fromSystem = [this] {
        if (clipboardSyncing_) return;
        clipboardSyncing_ = true;
        rt::Clipboard.SetText(FromQt(QGuiApplication::clipboard()->text()));
        clipboardSyncing_ = false;
    };
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, fromSystem);
    if (!QGuiApplication::clipboard()->text().isEmpty()) fromSystem();
    lateReleases_ = new QTimer(this);
    lateReleases_->setInterval(20);
    connect(lateReleases_, &QTimer::timeout, this, [this] { DeliverLateReleases(true); });
    releaseWait_ = new QTimer(this);
    releaseWait_->setSingleShot(true);
    releaseWait_->setInterval(20);
    connect(releaseWait_, &QTimer::timeout, this, [this] { DeliverPendingRelease(); });
    for (rt::Form* f : rt::Forms()) Bind(*f);
}

Binder::~Binder() {
    qApp->removeEventFilter(this);
    if (rt::CurrentObserver() == this) rt::SetObserver(previous_ == this ? nullptr : previous_);
    while (overrides_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --overrides_;
    }
    dirty_.clear();
    views_.clear();
    for (auto& [form, window] : windows_) delete window.data();
    windows_.clear();
}

FormWindow* Binder::WindowOf(const rt::Form& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.data();
}

QWidget* Binder::WidgetOfHandle(std::int64_t hWnd) const {
    if (hWnd == 0) return nullptr;
    for (const auto& [control, view] : views_)
        if (view && control->hWnd() == hWnd) return view->widget();
    return nullptr;
}

ControlView* Binder::ViewOf(const rt::Control& control) const {
    auto it = views_.find(&control);
    return it == views_.end() ? nullptr : it->second.get();
}

QWidget* Binder::WidgetOf(const rt::Control& control) const {
    ControlView* v = ViewOf(control);
    return v ? v->widget() : nullptr;
}

void Binder::Register(QWidget* widget, rt::Form& form, ControlView* view) { targets_[widget] = Target{&form, view}; }

void Binder::Unregister(QWidget* widget) { targets_.erase(widget); }

bool Binder::Reachable(const rt::Form& form) const { return rt::input::Reachable(form); }

bool Binder::OnScreen(const rt::Form& form) const {
    FormWindow* w = WindowOf(form);
    if (!w || !w->isVisible() || !w->onScreen()) return false;
    return !inputAtMs_ || *inputAtMs_ >= w->onScreenSinceMs() + seenAfterMs_;
}

bool Binder::TakesInput(const rt::Form& form) const { return Reachable(form) && OnScreen(form); }

bool Binder::JustAppeared(const ControlView* view) const {
    if (!view || !inputAtMs_) return false;
    const std::optional<std::int64_t> since = view->shownSinceMs();
    return since && *inputAtMs_ < *since + seenAfterMs_;
}

std::optional<std::int64_t> Binder::InputMadeAt(const QEvent* event) {
    if (!stampsTrusted_) return std::nullopt;
    const std::int64_t now = ClockMs();
    auto* ie = dynamic_cast<const QInputEvent*>(event);
    // An event the window system did not stamp (one Qt made itself) was made when it came.
    const std::optional<std::int64_t> at = ie ? inputTimes_.HappenedAt(ie->timestamp(), now) : std::nullopt;
    return at ? *at : now;
}

void Binder::Input(const std::function<void()>& action) {
    ++inputDepth_;
    try {
        action();
    } catch (const std::exception& e) {
        Report(e);
    } catch (...) {
        Report(std::runtime_error("an unknown error escaped an event handler"));
    }
    --inputDepth_;
    if (!releasedElsewhere_.empty()) DeliverLateReleases(true);
}

void Binder::Report(const std::exception& e) {
    if (onError_)
        onError_(e);
    else
        diag::Log(std::string("Unhandled error in an event handler: ") + e.what());
}

// ---- forms and controls ---------------------------------------------------------------------

void Binder::Bind(rt::Form& form) {
    if (WindowOf(form)) return;
    auto* window = new FormWindow(*this, form);
    windows_[&form] = window;
    std::vector<rt::Control*> controls;
    for (rt::Component* c : form.Components())
        if (auto* control = dynamic_cast<rt::Control*>(c)) controls.push_back(control);
    for (rt::Control* c : controls) CreateView(*c);
    // Containers first, so their widgets exist when the contained ones are placed.
    for (rt::Control* c : controls)
        if (ControlView* v = ViewOf(*c)) Place(*v);
    Restack(form, nullptr);
    for (rt::Control* c : controls)
        if (c->IsContainer()) Restack(form, c);
    for (rt::Control* c : controls)
        if (ControlView* v = ViewOf(*c)) v->syncAll();
    window->syncAll();
}

void Binder::CreateView(rt::Control& control) {
    if (ViewOf(control)) return;
    if (auto view = MakeView(*this, control)) views_[&control] = std::move(view);
}

void Binder::DropView(const rt::Control& control) {
    auto it = views_.find(&control);
    if (it == views_.end()) return;
    ControlView* view = it->second.get();
    dirty_.erase(view);
    QWidget* gone = view->widget();
    // Controls it held (the runtime moved them to its container) must not go with its widget.
    std::vector<ControlView*> orphans;
    for (auto& [c, v] : views_)
        if (v.get() != view && v->widget() && gone && gone->isAncestorOf(v->widget())) orphans.push_back(v.get());
    for (ControlView* o : orphans) Place(*o);
    if (lastMoveTarget_ == &control) lastMoveTarget_ = nullptr;
    views_.erase(it);
}

void Binder::Rebuild(rt::Control& control) {
    DropView(control);
    CreateView(control);
    if (ControlView* v = ViewOf(control)) {
        Place(*v);
        Restack(control.OwnerForm(), control.Container());
        v->syncAll();
    }
}

QWidget* Binder::HostFor(const rt::Control& control, QPoint& offset) const {
    offset = {};
    if (const rt::Control* container = control.Container()) {
        if (ControlView* v = ViewOf(*container); v && v->widget()) {
            offset = v->clientOffset();
            return v->widget();
        }
    }
    FormWindow* w = WindowOf(control.OwnerForm());
    return w ? w->client() : nullptr;
}

void Binder::Place(ControlView& view) {
    QWidget* w = view.widget();
    if (!w) return;
    QPoint offset;
    QWidget* host = HostFor(view.control(), offset);
    if (!host) return;
    if (w->parentWidget() != host) {
        const bool visible = !w->isHidden();
        w->setParent(host); // hides it
        w->setVisible(visible);
    }
    w->setGeometry(view.geometryPx().translated(offset));
}

void Binder::PlaceChildren(const rt::Control& container) {
    for (auto& [c, v] : views_)
        if (c->Container() == &container) Place(*v);
}

void Binder::Restack(rt::Form& form, const rt::Control* container) {
    std::vector<ControlView*> children;
    for (rt::Component* c : form.Components()) {
        auto* control = dynamic_cast<rt::Control*>(c);
        if (!control || control->Container() != container) continue;
        if (ControlView* v = ViewOf(*control); v && v->widget()) children.push_back(v);
    }
    // Windowless controls lie below windowed ones; each layer by ZOrder, then design order.
    std::stable_sort(children.begin(), children.end(), [](ControlView* a, ControlView* b) {
        const bool wa = a->control().IsWindowed(), wb = b->control().IsWindowed();
        if (wa != wb) return !wa;
        return a->control().ZPosition() < b->control().ZPosition();
    });
    for (ControlView* v : children) v->widget()->raise();
}

void Binder::Defer(ControlView& view) {
    dirty_.insert(&view);
    ScheduleFlush();
}

void Binder::ScheduleFlush() {
    if (flushScheduled_) return;
    flushScheduled_ = true;
    QTimer::singleShot(0, this, [this] { Flush(); });
}

void Binder::Flush() {
    flushScheduled_ = false;
    while (!dirty_.empty()) {
        ControlView* v = *dirty_.begin();
        dirty_.erase(dirty_.begin());
        v->flush();
    }
}

void Binder::NotifyFormsChanged() {
    if (formsChangedScheduled_ || !formsChanged_) return;
    formsChangedScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        formsChangedScheduled_ = false;
        if (formsChanged_) formsChanged_();
    });
}

// ---- runtime notifications ----------------------------------------------------------------------

void Binder::FormLoaded(rt::Form& form) { Bind(form); }

void Binder::FormUnloaded(rt::Form& form) {
    // Only forget: reading a property now would load the form again, and the form's
    // control-array elements are already gone.
    for (auto it = views_.begin(); it != views_.end();) {
        if (&it->second->form() == &form) {
            if (lastMoveTarget_ == it->first) lastMoveTarget_ = nullptr;
            dirty_.erase(it->second.get());
            it = views_.erase(it);
        } else {
            ++it;
        }
    }
    if (lastMoveTarget_ == &form || (lastMoveTarget_ && &lastMoveTarget_->OwnerForm() == &form)) lastMoveTarget_ = nullptr;
    modal_.erase(std::remove(modal_.begin(), modal_.end(), &form), modal_.end());
    std::erase_if(keysDown_, [&](const auto& k) { return k.second.form == &form; });
    std::erase_if(releasedElsewhere_, [&](const auto& k) { return k.second.form == &form; });
    if (pendingRelease_ && pendingRelease_->to == &form) pendingRelease_.reset();
    auto it = windows_.find(&form);
    if (it != windows_.end()) {
        if (FormWindow* w = it->second.data()) {
            w->detach();
            w->deleteLater();
        }
        windows_.erase(it);
    }
    NotifyFormsChanged();
}

void Binder::ControlCreated(rt::Control& control) {
    CreateView(control);
    if (ControlView* v = ViewOf(control)) {
        Place(*v);
        Restack(control.OwnerForm(), control.Container());
        v->syncAll();
    }
}

void Binder::ControlDestroyed(rt::Control& control) { DropView(control); }

void Binder::PropertyChanged(rt::Object& object, rt::Prop prop) {
    if (auto* form = dynamic_cast<rt::Form*>(&object)) {
        if (!form->IsLoaded()) return;
        if (prop == rt::Prop::Modal) {
            modal_.erase(std::remove(modal_.begin(), modal_.end(), form), modal_.end());
            if (form->IsModal()) modal_.push_back(form);
        }
        if (FormWindow* w = WindowOf(*form)) w->sync(prop);
        if (prop == rt::Prop::Visible && !form->IsShown()) NotifyFormsChanged();
        return;
    }
    if (auto* menu = dynamic_cast<rt::Menu*>(&object)) {
        if (FormWindow* w = WindowOf(menu->OwnerForm())) w->syncMenu(*menu);
        return;
    }
    auto* control = dynamic_cast<rt::Control*>(&object);
    if (!control || !control->OwnerForm().IsLoaded()) return;
    ControlView* v = ViewOf(*control);
    if (!v) return;
    if (v->needsRebuild(prop)) {
        Rebuild(*control);
        return;
    }
    switch (prop) {
    case rt::Prop::Container:
        Place(*v);
        Restack(control->OwnerForm(), control->Container());
        break;
    case rt::Prop::ZOrder: Restack(control->OwnerForm(), control->Container()); break;
    default: v->sync(prop); break;
    }
}

void Binder::CanvasChanged(rt::Object& object) {
    if (auto* form = dynamic_cast<rt::Form*>(&object)) {
        if (FormWindow* w = WindowOf(*form)) w->canvasChanged();
    } else if (auto* control = dynamic_cast<rt::Control*>(&object)) {
        if (ControlView* v = ViewOf(*control)) v->canvasChanged();
    }
}

void Binder::MenuChanged(rt::Form& form) {
    if (FormWindow* w = WindowOf(form)) w->menusChanged();
}

void Binder::UpdateOverrideCursor() {
    while (overrides_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --overrides_;
    }
    if (dragSource_) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
        ++overrides_;
    } else if (auto c = CursorFor(screenPointer_)) {
        QGuiApplication::setOverrideCursor(*c);
        ++overrides_;
    }
}

void Binder::DragChanged(rt::Control* source) {
    dragSource_ = source;
    UpdateOverrideCursor();
}

void Binder::ScreenChanged() {
    const int pointer = rt::Screen.MousePointer();
    if (pointer == screenPointer_) return;
    screenPointer_ = pointer;
    UpdateOverrideCursor();
}

void Binder::ClipboardChanged() {
    if (clipboardSyncing_) return;
    clipboardSyncing_ = true;
    QClipboard* cb = QGuiApplication::clipboard();
    if (rt::Clipboard.GetFormat(rt::vbCFText))
        cb->setText(ToQt(rt::Clipboard.GetText()));
    else if (rt::Clipboard.GetFormat(rt::vbCFBitmap))
        cb->setImage(WrapImage(rt::Clipboard.GetData()).copy());
    else
        cb->clear();
    clipboardSyncing_ = false;
}

// ---- user input -------------------------------------------------------------------------------

Binder::Target Binder::Find(QWidget* widget) const {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QMenuBar*>(w)) return {}; // menus are Qt's own
        auto it = targets_.find(w);
        if (it != targets_.end()) return it->second;
        if (w->isWindow()) break; // pop-ups of combo boxes and menus
    }
    return {};
}

void Binder::RouteMouse(rt::Object& target, QMouseEvent* event, QPoint px) {
    const int shift = ShiftBits(event->modifiers());
    const int button = ButtonBits(event->button());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A first press: the release of an earlier press may have gone to a pop-up menu.
        if (event->buttons() == event->button()) rt::input::NoButtonsHeld();
        if (button) Input([&] { rt::input::MouseDownPx(target, button, shift, px.x(), px.y()); });
        break;
    case QEvent::MouseButtonRelease:
        if (button) Input([&] { rt::input::MouseUpPx(target, button, shift, px.x(), px.y()); });
        break;
    case QEvent::MouseButtonDblClick:
        if (button) Input([&] { rt::input::DblClickPx(target, button, shift, px.x(), px.y()); });
        break;
    case QEvent::MouseMove: Input([&] { rt::input::MouseMovePx(target, shift, px.x(), px.y()); }); break;
    default: return;
    }
    lastMoveTarget_ = &target;
    lastMovePx_ = px;
}

bool Binder::DragMouse(QMouseEvent* event) {
    // During a drag the pointer's object gets DragOver and the drop, in whichever window.
    const QPoint global = event->globalPosition().toPoint();
    QWidget* under = QApplication::widgetAt(global);
    Target t = under ? Find(under) : Target{};
    if (!t.form || !TakesInput(*t.form)) {
        if (event->type() == QEvent::MouseButtonRelease && dragSource_) {
            rt::Control* source = dragSource_;
            Input([source] { source->Drag(rt::vbDragCancel); });
        }
        return true;
    }
    rt::Object* target = t.form;
    QPoint px;
    if (t.view && t.view->widget()) {
        target = &t.view->control();
        px = t.view->widget()->mapFromGlobal(global) - t.view->clientOffset();
    } else if (FormWindow* w = WindowOf(*t.form)) {
        px = w->client()->mapFromGlobal(global);
    }
    const int shift = ShiftBits(event->modifiers());
    if (event->type() == QEvent::MouseMove)
        Input([&] { rt::input::MouseMovePx(*target, shift, px.x(), px.y()); });
    else if (event->type() == QEvent::MouseButtonRelease)
        Input([&] { rt::input::MouseUpPx(*target, ButtonBits(event->button()), shift, px.x(), px.y()); });
    return true;
}

bool Binder::MouseEvent(QWidget* receiver, QMouseEvent* event, const Target& t) {
    if (dragSource_ && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease))
        return DragMouse(event);
    const int button = static_cast<int>(event->button());
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        // A release follows its press: to the windows when the press went there (a box the
        // press brought up does not keep it), nowhere when the press was held back.
        const bool delivered = (buttonsDelivered_ & button) != 0;
        buttonsDelivered_ &= ~button;
        if (!delivered) return true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A first press: the release of an earlier one may have gone to a pop-up menu.
        if (event->buttons() == event->button()) buttonsDelivered_ = 0;
        // A control that came on the screen a moment before the press was made (a wizard's
        // next page where the user clicked twice) takes no press either: it was meant for what
        // was there before.
        if (!TakesInput(*t.form) || JustAppeared(t.view)) {
            buttonsHeldBack_ |= button;
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick && (buttonsHeldBack_ & button)) {
            // The first click of the pair went nowhere: this one is a click of its own.
            QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                              event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
            press.setTimestamp(event->timestamp());
            if (!MouseEvent(receiver, &press, t)) {
                forwarding_ = true;
                QCoreApplication::sendEvent(receiver, &press);
                forwarding_ = false;
            }
            return true;
        }
        buttonsHeldBack_ &= ~button;
        buttonsDelivered_ |= button;
        break;
    default:
        if (!TakesInput(*t.form)) return true;
        break;
    }
    if (event->type() == QEvent::MouseButtonPress) DeliverLateReleases(); // Ctrl+click reads it
    if (!t.view) {
        FormWindow* w = WindowOf(*t.form);
        if (!w) return false;
        RouteMouse(*t.form, event, w->client()->mapFromGlobal(receiver->mapToGlobal(event->position().toPoint())));
        return true;
    }
    ControlView* view = t.view;
    if (view->mouseNative()) return false;
    const rt::Control* control = &view->control();
    const bool alsoNative = view->mouseAlsoNative(event);
    const bool used = view->mouseEvent(receiver, event);
    // The view is gone when the event unloaded its control.
    if (used && alsoNative && ViewOf(*control) == view) {
        // Qt places the caret and selects; the view reads the selection back.
        forwarding_ = true;
        QCoreApplication::sendEvent(receiver, event);
        forwarding_ = false;
    }
    return used;
}

bool Binder::WheelEvent(QWidget* receiver, QEvent* event, const Target& t) {
    auto* we = static_cast<QWheelEvent*>(event);
    if (!TakesInput(*t.form)) return true;
    const int delta = we->angleDelta().y();
    rt::Object* target = t.form;
    QPoint px;
    const QPoint global = we->globalPosition().toPoint();
    bool mouseEvents = true;
    const bool wheelNative = t.view && t.view->wheelNative();
    if (t.view && t.view->widget()) {
        target = &t.view->control();
        px = t.view->widget()->mapFromGlobal(global) - t.view->clientOffset();
        mouseEvents = !t.view->mouseNative();
    } else if (FormWindow* w = WindowOf(*t.form)) {
        px = w->client()->mapFromGlobal(global);
    }
    if (delta != 0) {
        const int shift = ShiftBits(we->modifiers());
        Input([&] {
            // The wheel input carries the pointer position the runtime last heard of.
            if (mouseEvents && (lastMoveTarget_ != target || lastMovePx_ != px)) {
                rt::input::MouseMovePx(*target, shift, px.x(), px.y());
                lastMoveTarget_ = target;
                lastMovePx_ = px;
            }
            rt::input::Wheel(*target, delta, shift);
        });
    }
    if (wheelNative && target != t.form && ViewOf(*static_cast<rt::Control*>(target)) == t.view) {
        forwarding_ = true;
        QCoreApplication::sendEvent(receiver, event);
        forwarding_ = false;
    }
    return true;
}

namespace {

// The shift bit a modifier key stands for itself (Qt reports the state before the key).
int OwnModifier(int vk) {
    return vk == rt::vbKeyShift ? rt::vbShiftMask : vk == rt::vbKeyControl ? rt::vbCtrlMask : vk == rt::vbKeyMenu ? rt::vbAltMask : 0;
}

// Copy, cut and paste in text and combo boxes (the runtime's boxes only type characters).
void ClipboardKeys(rt::Form& form, int vk, int shift) {
    const bool copy = (vk == rt::vbKeyC && shift == rt::vbCtrlMask) || (vk == rt::vbKeyInsert && shift == rt::vbCtrlMask);
    const bool cut = (vk == rt::vbKeyX && shift == rt::vbCtrlMask) || (vk == rt::vbKeyDelete && shift == rt::vbShiftMask);
    const bool paste = (vk == rt::vbKeyV && shift == rt::vbCtrlMask) || (vk == rt::vbKeyInsert && shift == rt::vbShiftMask);
    if (!copy && !cut && !paste) return;
    rt::Control* c = form.ActiveControl();
    auto* box = dynamic_cast<rt::TextBox*>(c);
    auto* combo = dynamic_cast<rt::ComboBox*>(c);
    if (!box && !combo) return;
    if (copy || cut) {
        std::string sel = box ? box->SelText() : combo->SelText();
        const bool hidden = box && !box->PasswordChar().empty();
        if (sel.empty() || hidden) return;
        rt::Clipboard.SetText(sel);
        if (cut && !(box ? box->Locked() : combo->Locked())) rt::input::TypeText(*c, "\b");
        return;
    }
    std::string text = rt::Clipboard.GetText();
    if (box && !box->MultiLine()) text = text.substr(0, text.find_first_of("\r\n"));
    if (!text.empty()) rt::input::TypeText(*c, text);
}

} // namespace

rt::Form& Binder::KeyTarget(rt::Form& form) const {
    // The window system goes on sending the keys to a window that had the focus when it was
    // hidden (a progress window that took it during a job) until the user clicks another: they
    // belong to the active window the user sees.
    if (form.IsShown()) return form;
    rt::Form* active = rt::Screen.ActiveForm();
    return active && active->IsShown() ? *active : form;
}

void Binder::NoteRelease(const QKeyEvent* event, int vk) {
    lastReleaseVk_ = vk;
    lastReleaseTime_ = event->timestamp();
}

void Binder::DeliverLateReleases(bool whenFree) {
    // Not while a dialog (or a menu) is open, nor inside a handler that ran since the press
    // (the one that opened the dialog goes on after it as it would without the key).
    const bool dialogOpen = QApplication::activeModalWidget() || QApplication::activePopupWidget();
    std::vector<std::pair<int, rt::Form*>> due;
    for (auto it = releasedElsewhere_.begin(); it != releasedElsewhere_.end();) {
        if (!whenFree || (!dialogOpen && inputDepth_ <= it->second.depth)) {
            due.emplace_back(it->first, it->second.form);
            it = releasedElsewhere_.erase(it);
        } else {
            ++it;
        }
    }
    if (releasedElsewhere_.empty())
        lateReleases_->stop();
    else if (!lateReleases_->isActive())
        lateReleases_->start();
    for (const auto& [vk, form] : due) {
        const int shift = ShiftBits(QGuiApplication::queryKeyboardModifiers());
        Input([&] { rt::input::KeyUp(*form, vk, shift); });
    }
}

bool Binder::KeyEvent(QEvent* event, const Target& t) {
    rt::Form& form = KeyTarget(*t.form);
    if (event->type() == QEvent::KeyRelease) return KeyRelease(static_cast<QKeyEvent*>(event), form);
    if (!TakesInput(form)) return true;
    if (event->type() == QEvent::InputMethod) {
        const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
        const std::string text = FromQt(commit);
        Input([&] {
            for (char ch : text) rt::input::KeyPress(form, static_cast<unsigned char>(ch));
        });
        return true;
    }
    DeliverLateReleases();
    auto* ke = static_cast<QKeyEvent*>(event);
    const int vk = VirtualKey(ke->key(), ke->modifiers(), ke->text());
    int shift = ShiftBits(ke->modifiers());
    // A modifier key counts itself while down (Qt reports the state before the key).
    const int own = OwnModifier(vk);
    shift |= own;
    bool wiederholt = false;
    if (vk) {
        // The repeats of a key held since it closed a dialog are no presses of the window's:
        // a Return that confirmed a file dialog must not go on as a Return in the window below.
        // A repeat is also a press that comes with the time of the key's release just before
        // (the window system's repeats come as such pairs; Qt misses one when its press is late).
        wiederholt = ke->isAutoRepeat() || (vk == lastReleaseVk_ && ke->timestamp() != 0 && ke->timestamp() == lastReleaseTime_);
        if (wiederholt && !keysDown_.count(vk)) return true;
        if (wiederholt)
            keysDown_[vk].form = &form;
        else
            keysDown_[vk] = HeldKey{&form, inputDepth_};
    }
    const int ascii = KeyAscii(vk, ke->modifiers(), ke->text());
    Input([&] {
        // The window keeps KeyDown for a repeat, as the language does; it is marked as one.
        if (vk) rt::input::KeyDown(form, vk, shift, wiederholt);
        if (ascii) rt::input::KeyPress(form, ascii);
        if (vk && form.IsLoaded()) ClipboardKeys(form, vk, shift);
    });
    return true;
}

bool Binder::KeyRelease(QKeyEvent* ke, rt::Form& form) {
    const int vk = VirtualKey(ke->key(), ke->modifiers(), ke->text());
    const int own = OwnModifier(vk);
    const int shift = ShiftBits(ke->modifiers()) & ~own;
    NoteRelease(ke, vk);
    // Held keys repeat KeyDown and KeyPress; KeyUp comes once, at the end. A key whose press
    // went to no form (a dialog that the press closed) is not released here.
    if (ke->isAutoRepeat() || !vk) return true;
    auto down = keysDown_.find(vk);
    if (down == keysDown_.end()) return true;
    // The window the keys go to now hears it, as the focus moved there with the key held; one
    // that input cannot reach yet (not yet seen, behind a box) leaves it to the form that heard
    // the press, which always does.
    rt::Form& to = TakesInput(form) ? form : *down->second.form;
    if (stampsTrusted_ && ke->timestamp() != 0) {
        // Maybe the first half of a held key's repeat: the press of its time decides.
        pendingRelease_ = PendingRelease{vk, &to, shift, ke->timestamp()};
        releaseWait_->start();
        return true;
    }
    DeliverRelease(vk, to, shift);
    return true;
}

void Binder::DeliverRelease(int vk, rt::Form& to, int shift) {
    keysDown_.erase(vk);
    releasedElsewhere_.erase(vk);
    Input([&] { rt::input::KeyUp(to, vk, shift); });
}

void Binder::DeliverPendingRelease() {
    releaseWait_->stop();
    if (!pendingRelease_) return;
    const PendingRelease p = *pendingRelease_;
    pendingRelease_.reset();
    DeliverRelease(p.vk, *p.to, p.shift);
}

bool Binder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
        // Qt has taken the new state before the window hears of it.
        auto* handle = static_cast<QWindow*>(watched);
        for (auto& [form, window] : windows_) {
            if (!window || window->windowHandle() != handle) continue;
            window->exposureChanged(handle->isExposed());
            break;
        }
        return false;
    }
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        // The first paint after an exposure shows the window to the user.
        if (auto* w = dynamic_cast<FormWindow*>(static_cast<QWidget*>(watched)->window()); w && !w->onScreen()) w->painted();
        return false;
    }
    if (forwarding_ || !watched->isWidgetType()) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Qt asks before a key becomes a shortcut: the key's time is the shortcut's.
        shortcutKeyAtMs_ = InputMadeAt(event);
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::ContextMenu: break;
    default: return false;
    }
    if (pendingRelease_) {
        // A press of the waiting release's key and time is the key's repeat: it is still held.
        // Anything else comes after the release.
        auto* ke = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        if (ke && ke->timestamp() == pendingRelease_->stamp && VirtualKey(ke->key(), ke->modifiers(), ke->text()) == pendingRelease_->vk) {
            pendingRelease_.reset();
            releaseWait_->stop();
        } else {
            DeliverPendingRelease();
        }
    }
    inputAtMs_ = event->type() == QEvent::Shortcut ? shortcutKeyAtMs_ : InputMadeAt(event);
    auto* widget = static_cast<QWidget*>(watched);
    const Target t = Find(widget);
    if (!t.form) {
        // A key let go in a dialog or pop-up is no longer down for the windows.
        if (event->type() == QEvent::KeyRelease) {
            auto* ke = static_cast<QKeyEvent*>(event);
            const int vk = VirtualKey(ke->key(), ke->modifiers(), ke->text());
            NoteRelease(ke, vk);
            if (!ke->isAutoRepeat()) {
                if (auto it = keysDown_.find(vk); it != keysDown_.end()) {
                    releasedElsewhere_[vk] = it->second;
                    keysDown_.erase(it);
                    DeliverLateReleases(true);
                }
            }
        }
        // A drag released over another program's window or a pop-up.
        if (dragSource_ && event->type() == QEvent::MouseButtonRelease) return DragMouse(static_cast<QMouseEvent*>(event));
        return false;
    }
    switch (event->type()) {
    case QEvent::Wheel: return WheelEvent(widget, event, t);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod: return KeyEvent(event, t);
    case QEvent::Shortcut:
        // A caption's Alt+letter: the model decides what it does.
        if (t.view && TakesInput(*t.form)) {
            ControlView* v = t.view;
            Input([v] { v->mnemonic(); });
        }
        return true;
    case QEvent::ContextMenu: return true; // right clicks reach the windows as MouseDown/MouseUp
    default: return MouseEvent(widget, static_cast<QMouseEvent*>(event), t);
    }
}

} // namespace qtfe
