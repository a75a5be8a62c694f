// Scroll bars. Qt handles the mouse on the bar; a press gives the bar the focus, and each action
// (arrow, page, thumb) goes to the runtime, which moves the value and raises Change or Scroll;
// the bar then shows the model's value. A reversed bar (Min > Max) shows Min at the left or top,
// as the language does.
#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/Convert.h"
#include "platform/forms/Input.h"
#include "platform/forms/ScrollBar.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace qtfe {
namespace {

class ScrollBarView : public ControlView {
public:
    ScrollBarView(Binder& binder, rt::ScrollBar& bar)
        : ControlView(binder, bar), model_(bar), bar_(new QScrollBar(bar.IsVertical() ? Qt::Vertical : Qt::Horizontal)) {
        setWidget(bar_);
        // A click on the bar gives it the focus, so the arrow keys step it afterwards.
        focusOnPress(bar_);
        rt::Control* c = &bar;
        QObject::connect(bar_, &QAbstractSlider::actionTriggered, context(), [this, c](int action) {
            Binder& b = binder_;
            b.Input([&] { act(action); });
            // Inside this signal the slider position may still be overridden: show the model,
            // except under the user's held thumb.
            if (b.ViewOf(*c) == this && model_.OwnerForm().IsLoaded() && !bar_->isSliderDown())
                bar_->setSliderPosition(ToQt(model_.Value()));
        });
        QObject::connect(bar_, &QAbstractSlider::sliderReleased, context(),
                         [this] { binder_.Input([this] { rt::input::ScrollThumbRelease(model_); }); });
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Range:
        case rt::Prop::Value: {
            QSignalBlocker block(bar_);
            bar_->setRange(std::min(model_.Min(), model_.Max()), std::max(model_.Min(), model_.Max()));
            bar_->setSingleStep(model_.SmallChange());
            bar_->setPageStep(model_.LargeChange());
            // While the user holds the thumb it stays under the mouse, whatever code sets
            // meanwhile (the release puts the model where it was let go).
            if (!bar_->isSliderDown()) bar_->setValue(ToQt(model_.Value()));
            break;
        }
        case rt::Prop::Enabled:
            if (!model_.Enabled()) FadeWhenDisabled();
            ControlView::sync(prop);
            break;
        default: ControlView::sync(prop); break;
        }
    }

    bool mouseNative() const override { return true; }

private:
    // The style draws a disabled bar's groove and thumb as an enabled one's, only its arrows
    // fade: a bar the program switches off (a start slider its row does not use) would look
    // usable and then not move. Its thumb and groove fade into the colours around it.
    void FadeWhenDisabled() {
        QPalette pal = bar_->palette();
        const QColor around = pal.color(QPalette::Active, QPalette::Window);
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Light, QPalette::Midlight, QPalette::Base,
                                         QPalette::Window, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            pal.setColor(QPalette::Disabled, role, Blend(pal.color(QPalette::Active, role), around, 0.75));
        bar_->setPalette(pal);
    }

    // Model value <-> Qt value: a reversed range is mirrored.
    int ToQt(int v) const { return model_.Min() > model_.Max() ? model_.Min() + model_.Max() - v : v; }

    void act(int action) {
        switch (action) {
        // Qt's "add" moves right or down: towards Max in both orientations of the range.
        case QAbstractSlider::SliderSingleStepAdd: rt::input::ScrollLine(model_, +1); break;
        case QAbstractSlider::SliderSingleStepSub: rt::input::ScrollLine(model_, -1); break;
        case QAbstractSlider::SliderPageStepAdd: rt::input::ScrollPage(model_, +1); break;
        case QAbstractSlider::SliderPageStepSub: rt::input::ScrollPage(model_, -1); break;
        case QAbstractSlider::SliderMove: rt::input::ScrollThumb(model_, ToQt(bar_->sliderPosition())); break;
        case QAbstractSlider::SliderToMinimum:
        case QAbstractSlider::SliderToMaximum: rt::input::ScrollTo(model_, ToQt(bar_->sliderPosition())); break;
        default: break;
        }
    }

    rt::ScrollBar& model_;
    QScrollBar* bar_;
};

} // namespace

std::unique_ptr<ControlView> MakeScrollView(Binder& binder, rt::Control& control) {
    if (auto* b = dynamic_cast<rt::ScrollBar*>(&control)) return std::make_unique<ScrollBarView>(binder, *b);
    return nullptr;
}

} // namespace qtfe
