#include "frontend/qt/ControlView.h"

#include "frontend/qt/Binder.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/InputTimes.h"
#include "platform/forms/Input.h"

#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace qtfe {
namespace {

// A view's handling of some of its widget's own events, before the widget sees them. It lives
// with the widget, which Qt deletes after the view, and does nothing once the view is gone
// (`alive` is the view's object).
class WidgetHook : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    WidgetHook(QWidget* widget, QObject* alive, Handler handler)
        : QObject(widget), alive_(alive), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!alive_) return false;
        const Handler handler = handler_; // the handler may remove the view and this hook
        return handler(event);
    }

private:
    QPointer<QObject> alive_;
    Handler handler_;
};

// Set while the program shows a control (itself, or a container with it): the widgets that
// come on the screen then are new to the user. A control shown with its window, or anew
// because Qt made its window again, is covered by the window's own time on the screen.
int programmZeigt = 0;

} // namespace

ControlView::ControlView(Binder& binder, rt::Control& control)
    : binder_(binder), control_(control), form_(control.OwnerForm()) {}

ControlView::~ControlView() {
    if (!widget_) return;
    binder_.Unregister(widget_);
    // The widget may be delivering the event that removed the control.
    widget_->hide();
    widget_->deleteLater();
}

void ControlView::setWidget(QWidget* widget) {
    widget_ = widget;
    // Shown with its window, a container or by itself: it comes on the screen now.
    widget->installEventFilter(new WidgetHook(widget, context(), [this](QEvent* event) {
        if (event->type() == QEvent::Show && programmZeigt > 0) shownSince_ = ClockMs();
        if (event->type() == QEvent::Hide) shownSince_.reset();
        return false;
    }));
    // Keyboard focus follows the model's ActiveControl (Binder sets it).
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_InputMethodEnabled, false);
    widget->setAcceptDrops(false);
    binder_.Register(widget, control_.OwnerForm(), this);
}

void ControlView::focusOnPress(QWidget* widget) {
    QPointer<QObject> alive(context());
    widget->installEventFilter(new WidgetHook(widget, context(), [this, alive](QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        rt::Control& control = control_;
        binder_.Input([&control] { rt::input::Focus(control); });
        // The focus change may have removed the control (its LostFocus code unloaded the form).
        return !alive;
    }));
}

QRect ControlView::geometryPx() const {
    const rt::Control::Rect b = control_.BoundsTwips();
    return {Px(b.left), Px(b.top), Px(b.width), Px(b.height)};
}

void ControlView::syncAll() {
    using P = rt::Prop;
    for (P p : {P::Style, P::BorderStyle, P::Font, P::BackColor, P::Caption, P::Text, P::Value, P::Picture,
                P::Range, P::Items, P::ListIndex, P::Selection, P::TopIndex, P::Path, P::Layout, P::Cells,
                P::Enabled, P::ToolTip, P::MousePointer, P::Visible})
        sync(p);
}

void ControlView::sync(rt::Prop prop) {
    switch (prop) {
    case rt::Prop::Geometry: binder_.Place(*this); break;
    case rt::Prop::Visible:
        ++programmZeigt;
        widget_->setVisible(control_.Visible());
        --programmZeigt;
        break;
    case rt::Prop::Enabled: widget_->setEnabled(control_.Enabled()); break;
    case rt::Prop::ToolTip: widget_->setToolTip(ToQt(control_.ToolTipText())); break;
    case rt::Prop::MousePointer:
        if (auto c = CursorFor(control_.MousePointer()))
            widget_->setCursor(*c);
        else
            widget_->unsetCursor();
        break;
    case rt::Prop::Font:
        if (auto* s = dynamic_cast<rt::Styled*>(&control_)) widget_->setFont(ToQFont(s->Font()));
        break;
    case rt::Prop::BackColor:
    case rt::Prop::ForeColor: applyColors(); break;
    default: break;
    }
}

void ControlView::setColors(QPalette::ColorRole back, QPalette::ColorRole fore) {
    auto* s = dynamic_cast<rt::Styled*>(&control_);
    if (!s) return;
    QPalette pal = widget_->palette();
    pal.setColor(back, ToQColor(s->BackColor()));
    pal.setColor(fore, ToQColor(s->ForeColor()));
    widget_->setPalette(pal);
}

void ControlView::routeMouse(QWidget* receiver, QMouseEvent* event) {
    const QPoint p = receiver->mapTo(widget_, event->position().toPoint()) - clientOffset();
    binder_.RouteMouse(control_, event, p);
}

bool ControlView::mouseEvent(QWidget* receiver, QMouseEvent* event) {
    routeMouse(receiver, event);
    return true;
}

std::unique_ptr<ControlView> MakeView(Binder& binder, rt::Control& control) {
    using Factory = std::unique_ptr<ControlView> (*)(Binder&, rt::Control&);
    for (Factory f : {MakeButtonView, MakeTextView, MakeListView, MakeScrollView, MakeSurfaceView, MakeGridView, MakePageView})
        if (auto v = f(binder, control)) return v;
    return nullptr;
}

} // namespace qtfe
