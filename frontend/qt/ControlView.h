#pragma once
// A control's Qt widget, kept in step with the control. Each kind has its view; the binder
// creates them, places them in their container and forwards the runtime's notifications.
#include "platform/forms/Control.h"
#include "platform/forms/Runtime.h"

#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QMouseEvent;

namespace qtfe {

class Binder;

class ControlView {
public:
    ControlView(Binder& binder, rt::Control& control);
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    rt::Control& control() const { return control_; }
    // The control's form, kept apart: when a form unloads, its control-array elements are
    // gone before the binder hears of it.
    rt::Form& form() const { return form_; }
    QWidget* widget() const { return widget_; }

    // The client area's offset inside the widget (a picture box's border): contained
    // controls and mouse positions are relative to it.
    virtual QPoint clientOffset() const { return {}; }
    // The widget's rectangle in pixels of the container's client area.
    virtual QRect geometryPx() const;

    // Model -> widget: every property (after creation) or one that changed.
    void syncAll();
    virtual void sync(rt::Prop prop);
    // A change that needs another kind of widget: the binder makes the view again.
    virtual bool needsRebuild(rt::Prop) const { return false; }
    virtual void canvasChanged() {}
    // Deferred work (list and grid contents), run when the binder flushes.
    virtual void flush() {}

    // Widget -> model. A mouse event on the widget or one of its children; true when it was
    // used up (Qt does not see it). The default sends it to the runtime as the control's
    // mouse event.
    virtual bool mouseEvent(QWidget* receiver, QMouseEvent* event);
    // True when Qt should also see this mouse event after the runtime got it (caret placement).
    virtual bool mouseAlsoNative(const QMouseEvent*) const { return false; }
    // The control has no mouse events in the language (combo boxes, scroll bars): Qt handles
    // the mouse alone.
    virtual bool mouseNative() const { return false; }
    // The widget scrolls itself with the wheel (besides the runtime's wheel routing).
    virtual bool wheelNative() const { return false; }
    // Alt+mnemonic of the widget's caption was pressed.
    virtual void mnemonic() {}

    // Since when (ClockMs) the widget is on the screen in its window, where the program showed
    // it (or a container with it) while the window stood; nullopt while it is hidden, and for
    // a widget that came with its window (the window's own time covers it).
    std::optional<std::int64_t> shownSinceMs() const { return shownSince_; }

protected:
    // Installs the widget (the binder owns placement; Qt focus is the runtime's business).
    void setWidget(QWidget* widget);
    // For a widget that handles the mouse itself (mouseNative): a press on it first gives the
    // control the focus, as a click on any control that can take it does, also where the press
    // changes no value (a thumb held still, a bar at its only value).
    void focusOnPress(QWidget* widget);
    virtual void applyColors() {}
    // The context of the view's signal connections (they end with the view, not the widget,
    // which Qt deletes later).
    QObject* context() const { return context_.get(); }
    // The standard colour roles of a styled control.
    void setColors(QPalette::ColorRole back, QPalette::ColorRole fore);
    // The mouse event as the runtime's event, in pixels of the client area.
    void routeMouse(QWidget* receiver, QMouseEvent* event);

    Binder& binder_;
    rt::Control& control_;
    rt::Form& form_;
    QPointer<QWidget> widget_;
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();

private:
    std::optional<std::int64_t> shownSince_;
};

// The view for a control's kind.
std::unique_ptr<ControlView> MakeView(Binder& binder, rt::Control& control);

// Family factories (nullptr: not of the family).
std::unique_ptr<ControlView> MakeButtonView(Binder& binder, rt::Control& control);
std::unique_ptr<ControlView> MakeTextView(Binder& binder, rt::Control& control);
std::unique_ptr<ControlView> MakeListView(Binder& binder, rt::Control& control);
std::unique_ptr<ControlView> MakeScrollView(Binder& binder, rt::Control& control);
std::unique_ptr<ControlView> MakeSurfaceView(Binder& binder, rt::Control& control);
std::unique_ptr<ControlView> MakeGridView(Binder& binder, rt::Control& control);
std::unique_ptr<ControlView> MakePageView(Binder& binder, rt::Control& control);

} // namespace qtfe
