#pragma once
// The binder: a Qt top-level window for every loaded form and a widget for every control,
// kept in step with the runtime through its change notifications. User input on those
// widgets goes to the runtime only through rt::input, which applies the language's rules and
// decides what fires; the widgets then show what the model became.
#include "frontend/qt/InputTimes.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QTimer;
class QWidget;

namespace rt {
class Menu;
}

namespace qtfe {

class ControlView;
class FormWindow;

class Binder : public QObject, public rt::RuntimeObserver {
public:
    // Installs itself as the runtime's observer and binds the forms already loaded.
    Binder();
    ~Binder() override;

    FormWindow* WindowOf(const rt::Form& form) const;
    ControlView* ViewOf(const rt::Control& control) const;
    QWidget* WidgetOf(const rt::Control& control) const;
    // The widget of the bound control whose window handle is `hWnd` (nullptr: none).
    QWidget* WidgetOfHandle(std::int64_t hWnd) const;

    // Applies deferred list and grid updates now (also done by every DoEvents and the next
    // turn of the Qt loop).
    void Flush();
    // Called (from the Qt loop) after a form was hidden or unloaded.
    void SetFormsChangedHandler(std::function<void()> handler) { formsChanged_ = std::move(handler); }
    // What happens to an error that escapes an event handler (default: logged).
    void SetErrorHandler(std::function<void(const std::exception&)> handler) { onError_ = std::move(handler); }
    // The form shown modally on top (input to other forms is refused), or nullptr.
    rt::Form* TopModal() const { return modal_.empty() ? nullptr : modal_.back(); }

    // ---- for windows and views ------------------------------------------------------------
    // Runs user input that reaches the runtime; errors escaping it go to the error handler
    // (Qt's loop must not see exceptions).
    void Input(const std::function<void()>& action);
    // The widget holding `control` (its container's, or the form's client area) and the
    // offset of that container's client area.
    QWidget* HostFor(const rt::Control& control, QPoint& offset) const;
    // Moves the view's widget into its container at its place and stacking position.
    void Place(ControlView& view);
    // Places again the controls held by `container` (its client offset changed).
    void PlaceChildren(const rt::Control& container);
    // Stacks the controls of a container: windowless kinds below windowed ones, each by ZOrder.
    void Restack(rt::Form& form, const rt::Control* container);
    // Sends a mouse event to the runtime as `target`'s, at `clientPx` of its client area.
    void RouteMouse(rt::Object& target, QMouseEvent* event, QPoint clientPx);
    // Marks a view for deferred work.
    void Defer(ControlView& view);
    // Widgets whose events belong to a form (and a control's view, or nullptr: the form).
    void Register(QWidget* widget, rt::Form& form, ControlView* view);
    void Unregister(QWidget* widget);
    // Whether input may reach `form` now (no other form is modal).
    bool Reachable(const rt::Form& form) const;
    // Whether the input being handled was made while the user could see `form`'s window: it is
    // on the screen, drawn (FormWindow::onScreen), and was so for SeenAfterMs when the input
    // was made (by the event's time stamp; an event without one: when it came). A person needs
    // that long to see a window and aim at what it shows: a click meant for what was there
    // before (the start chooser, the desktop) must not land on a button that appeared under
    // the pointer a moment ago, however late the program reads the click. A window that stays
    // on the screen keeps its time (a dialog closed over it, a part uncovered): a click there
    // acts at once.
    bool OnScreen(const rt::Form& form) const;
    // Both: the input being handled goes to `form`. Releases are not asked: a key's or a
    // button's release follows its press wherever the press went.
    bool TakesInput(const rt::Form& form) const;
    // Whether the view's control came on the screen (shown with a page, a container or by
    // itself) less than the aim time before the input being handled was made.
    bool JustAppeared(const ControlView* view) const;
    // Whether the events' time stamps tell when they happened (the window system's do; default:
    // on X11). Otherwise an event's time is unknown and only the window's state counts.
    void SetEventStampsTrusted(bool trusted) { stampsTrusted_ = trusted; }
    // How long a window is on the screen before the user can have seen it (default kSeenAfterMs).
    void SetSeenAfterMs(int ms) { seenAfterMs_ = ms; }
    static constexpr int kSeenAfterMs = 500;

    // ---- rt::RuntimeObserver ---------------------------------------------------------------
    void FormLoaded(rt::Form& form) override;
    void FormUnloaded(rt::Form& form) override;
    void ControlCreated(rt::Control& control) override;
    void ControlDestroyed(rt::Control& control) override;
    void PropertyChanged(rt::Object& object, rt::Prop prop) override;
    void CanvasChanged(rt::Object& object) override;
    void MenuChanged(rt::Form& form) override;
    void DragChanged(rt::Control* source) override;
    void ScreenChanged() override;
    void ClipboardChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Target {
        rt::Form* form = nullptr;
        ControlView* view = nullptr; // nullptr: the form itself
    };
    // The form and control a widget belongs to (walking up to its window).
    Target Find(QWidget* widget) const;
    void Bind(rt::Form& form);
    void CreateView(rt::Control& control);
    void DropView(const rt::Control& control);
    void Rebuild(rt::Control& control);
    void ScheduleFlush();
    void NotifyFormsChanged();
    bool MouseEvent(QWidget* receiver, QMouseEvent* event, const Target& t);
    bool DragMouse(QMouseEvent* event);
    bool WheelEvent(QWidget* receiver, QEvent* event, const Target& t);
    bool KeyEvent(QEvent* event, const Target& t);
    bool KeyRelease(QKeyEvent* event, rt::Form& form);
    // When the event was made (ClockMs), as far as the window system tells.
    std::optional<std::int64_t> InputMadeAt(const QEvent* event);
    // The form a key that came to `form`'s window belongs to.
    rt::Form& KeyTarget(rt::Form& form) const;
    void NoteRelease(const QKeyEvent* event, int vk);
    void Report(const std::exception& e);
    void UpdateOverrideCursor();

    std::unordered_map<const rt::Form*, QPointer<FormWindow>> windows_;
    std::unordered_map<const rt::Control*, std::unique_ptr<ControlView>> views_;
    std::unordered_map<const QWidget*, Target> targets_;
    std::unordered_set<ControlView*> dirty_;
    std::vector<rt::Form*> modal_;
    rt::Control* dragSource_ = nullptr;
    bool flushScheduled_ = false;
    bool formsChangedScheduled_ = false;
    bool forwarding_ = false;      // an event the binder passes on to Qt itself
    bool clipboardSyncing_ = false;
    int screenPointer_ = 0; // Screen.MousePointer
    int overrides_ = 0;     // override cursors the binder set
    // The last pointer position the runtime heard of (so a wheel input carries it).
    rt::Object* lastMoveTarget_ = nullptr;
    QPoint lastMovePx_;
    // The keys (virtual-key codes) whose press reached a form and that are still down, with the
    // form and how deep in input handlers the press came (inputDepth_), and the key and time of
    // the last release (a press at that time is the key's repeat).
    struct HeldKey {
        rt::Form* form = nullptr;
        int depth = 0;
    };
    std::unordered_map<int, HeldKey> keysDown_;
    // Keys pressed in a form and let go in a dialog: the form hears their release once the
    // dialog has closed and the handlers that ran since the press have returned (the one that
    // opened the dialog goes on as it would without the key), or before its next key or click,
    // so neither a Ctrl let go in a file dialog nor a live key stays held.
    std::unordered_map<int, HeldKey> releasedElsewhere_;
    QTimer* lateReleases_ = nullptr;
    // All of them (before the next key or click), or those that may come now.
    void DeliverLateReleases(bool whenFree = false);
    int inputDepth_ = 0; // Input calls under way
    // The mouse buttons whose press reached the windows (their release follows), and those
    // whose press was held back (their release goes nowhere, and a double click that follows
    // is a first press).
    int buttonsDelivered_ = 0;
    int buttonsHeldBack_ = 0;
    // When the key that a shortcut comes from was made (the shortcut event tells no time).
    std::optional<std::int64_t> shortcutKeyAtMs_;
    // A key's release that waits a moment for a press of the same time stamp: the window system
    // repeats a held key as such a pair, and Qt marks it a repeat only when it has read both.
    struct PendingRelease {
        int vk = 0;
        rt::Form* to = nullptr;
        int shift = 0;
        unsigned long long stamp = 0;
    };
    std::optional<PendingRelease> pendingRelease_;
    QTimer* releaseWait_ = nullptr;
    void DeliverPendingRelease();
    void DeliverRelease(int vk, rt::Form& to, int shift);
    int lastReleaseVk_ = 0;
    unsigned long long lastReleaseTime_ = 0;
    std::function<void()> formsChanged_;
    std::function<void(const std::exception&)> onError_;
    rt::RuntimeObserver* previous_ = nullptr;
    // When the input being handled happened (ClockMs; nullopt: unknown), and what tells it.
    std::optional<std::int64_t> inputAtMs_;
    InputTimes inputTimes_;
    bool stampsTrusted_ = false;
    int seenAfterMs_ = kSeenAfterMs;
    friend class FormWindow;
};

} // namespace qtfe
