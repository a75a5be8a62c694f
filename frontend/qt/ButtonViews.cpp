// Command buttons, check boxes and option buttons (plain, or graphical: push buttons).
#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/Convert.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Input.h"

#include <QCheckBox>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <type_traits>

namespace qtfe {
namespace {

// A push button as the language draws one: the caption wraps at word boundaries inside the
// button and is centred; a picture stands centred above it (alone: in the middle). A button
// too low for both, but wide enough, puts the picture whole beside a one-line caption rather
// than shrinking it away. Pressed or held down, both move one pixel down and right.
class CaptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString text = opt.text;
        const QIcon icon = opt.icon;
        opt.text.clear();
        opt.icon = QIcon();
        p.drawControl(QStyle::CE_PushButtonBevel, opt);
        QRect r = rect().adjusted(3, 3, -3, -3);
        if (isDown() || isChecked()) r.translate(1, 1);
        const int flags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        const QRect textBox = text.isEmpty() ? QRect() : fontMetrics().boundingRect(r, flags, text);
        constexpr int kAbstand = 3;  // between a picture and the caption beside it
        const int zeile = fontMetrics().horizontalAdvance(text);
        if (!icon.isNull() && !text.isEmpty() && r.height() - textBox.height() < iconSize().height() &&
            iconSize().width() + kAbstand + zeile <= r.width() && iconSize().height() <= r.height()) {
            const QPixmap pixmap = icon.pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
            const int left = r.left() + (r.width() - iconSize().width() - kAbstand - zeile) / 2;
            p.drawPixmap(left, r.top() + (r.height() - iconSize().height()) / 2, pixmap);
            p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
            const QRect rest(left + iconSize().width() + kAbstand, r.top(), zeile + 1, r.height());
            p.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
            return;
        }
        if (!icon.isNull()) {
            const QSize size = iconSize().boundedTo(QSize(r.width(), std::max(1, r.height() - textBox.height())));
            const int top = text.isEmpty() ? r.top() + (r.height() - size.height()) / 2 : r.top() + 1;
            const QPixmap pixmap = icon.pixmap(size, isEnabled() ? QIcon::Normal : QIcon::Disabled);
            p.drawPixmap(r.left() + (r.width() - size.width()) / 2, top, pixmap);
            r.setTop(top + size.height());
        }
        if (text.isEmpty()) return;
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(r, flags | (icon.isNull() ? Qt::AlignVCenter : Qt::AlignBottom), text);
    }
};

// A plain check box or option button whose caption does not fit on one line wraps at word
// boundaries when the control is tall enough for two lines or more, centred beside the box as
// the language draws it; otherwise the style draws it as usual (cut at the right edge).
template <class Base>
class WrappingToggle : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent* event) override {
        constexpr bool check = std::is_same_v<Base, QCheckBox>;
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        const QRect label =
            this->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, this);
        const QFontMetrics fm = this->fontMetrics();
        if (opt.text.isEmpty() || fm.horizontalAdvance(opt.text) <= label.width() || label.height() < 2 * fm.lineSpacing()) {
            Base::paintEvent(event);
            return;
        }
        const QString text = opt.text;
        opt.text.clear();
        QStylePainter p(this);
        p.drawControl(check ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, opt);
        const int flags = static_cast<int>(QStyle::visualAlignment(this->layoutDirection(), Qt::AlignLeft)) |
                          Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        p.drawItemText(label, flags, this->palette(), this->isEnabled(), text, QPalette::WindowText);
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = fm.boundingRect(label, flags, text).adjusted(-1, -1, 1, 1) & this->rect();
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
};

// Skinned buttons: the background as given; an enabled button's caption is made to stand out
// from it (light grey on dark grey reads as a disabled button), a disabled one's fades into it.
void SetButtonColors(QWidget* w, std::int32_t back, std::int32_t fore) {
    const QColor b = ToQColor(back), f = ToQColor(fore);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Button, b);
    pal.setColor(QPalette::Active, QPalette::ButtonText, ReadableOn(f, b));
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, ReadableOn(f, b));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, Blend(f, b, 0.55));
    w->setPalette(pal);
}

void SetPicture(QAbstractButton* b, const gfx::Image& picture) {
    if (picture.Empty()) {
        b->setIcon(QIcon());
        return;
    }
    b->setIcon(QIcon(QPixmap::fromImage(WrapImage(picture).copy())));
    b->setIconSize(QSize(picture.Width(), picture.Height()));
}

// Shared by the three kinds: the button shows itself pressed while the left button is held
// (the model decides whether that becomes a Click).
class ButtonBase : public ControlView {
public:
    ButtonBase(Binder& binder, rt::Control& control, QAbstractButton* button) : ControlView(binder, control), button_(button) {
        setWidget(button);
    }

    bool mouseEvent(QWidget* receiver, QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                button_->setDown(true);
            else if (event->type() == QEvent::MouseButtonRelease)
                button_->setDown(false);
        }
        routeMouse(receiver, event);
        return true;
    }

    // Alt+letter of the caption: the focus goes there and it is clicked.
    void mnemonic() override {
        if (rt::input::Focus(control_)) rt::input::Click(control_);
    }

protected:
    QAbstractButton* button_;
};

class CommandButtonView : public ButtonBase {
public:
    CommandButtonView(Binder& binder, rt::CommandButton& c) : ButtonBase(binder, c, new CaptionButton), cmd_(c) {
        static_cast<QPushButton*>(widget_.data())->setAutoDefault(false);
    }

    void sync(rt::Prop prop) override {
        auto* b = static_cast<QPushButton*>(widget_.data());
        switch (prop) {
        case rt::Prop::Caption: b->setText(ToQt(cmd_.Caption())); break;
        case rt::Prop::Style:
            b->setDefault(cmd_.Default());
            SetPicture(b, cmd_.Style() == rt::vbButtonGraphical ? cmd_.Picture() : gfx::Image{});
            break;
        case rt::Prop::Picture:
            SetPicture(b, cmd_.Style() == rt::vbButtonGraphical ? cmd_.Picture() : gfx::Image{});
            break;
        default: ControlView::sync(prop); break;
        }
    }

protected:
    void applyColors() override { SetButtonColors(widget_, cmd_.BackColor(), cmd_.ForeColor()); }

private:
    rt::CommandButton& cmd_;
};

// Check boxes and option buttons: plain, or graphical (a push button that stays down). What
// the two kinds share; each shows its own Value.
template <class Model>
class ToggleView : public ButtonBase {
public:
    ToggleView(Binder& binder, Model& c, bool graphical)
        : ButtonBase(binder, c, graphical ? static_cast<QAbstractButton*>(new CaptionButton) : NewPlainButton()),
          model_(c), graphical_(graphical) {
        button_->setCheckable(true);
        if (!graphical) {
            button_->setBackgroundRole(QPalette::Window); // the control's BackColor
            button_->setAutoFillBackground(true);
        }
    }

    bool needsRebuild(rt::Prop prop) const override {
        return prop == rt::Prop::Style && (model_.Style() == rt::vbButtonGraphical) != graphical_;
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Caption: button_->setText(ToQt(model_.Caption())); break;
        case rt::Prop::Value: {
            // The model changed; Qt must not report this as a click.
            QSignalBlocker block(button_);
            showValue();
            break;
        }
        case rt::Prop::Style:
            if (!graphical_)
                button_->setLayoutDirection(model_.Alignment() == rt::vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
            break;
        case rt::Prop::Picture:
            if (graphical_) SetPicture(button_, model_.Picture());
            break;
        default: ControlView::sync(prop); break;
        }
    }

protected:
    static QAbstractButton* NewPlainButton();
    virtual void showValue() = 0;

    void applyColors() override {
        if (graphical_)
            SetButtonColors(widget_, model_.BackColor(), model_.ForeColor());
        else
            setColors(QPalette::Window, QPalette::WindowText);
    }

    Model& model_;
    bool graphical_;
};

template <>
QAbstractButton* ToggleView<rt::CheckBox>::NewPlainButton() {
    auto* box = new WrappingToggle<QCheckBox>;
    box->setTristate(true);
    return box;
}

template <>
QAbstractButton* ToggleView<rt::OptionButton>::NewPlainButton() {
    auto* option = new WrappingToggle<QRadioButton>;
    // The model clears the group; Qt's own exclusivity would fight it.
    option->setAutoExclusive(false);
    return option;
}

class CheckBoxView : public ToggleView<rt::CheckBox> {
public:
    using ToggleView::ToggleView;

protected:
    void showValue() override {
        const int v = model_.Value();
        if (graphical_)
            button_->setChecked(v != rt::vbUnchecked);
        else
            static_cast<QCheckBox*>(button_)->setCheckState(v == rt::vbChecked   ? Qt::Checked
                                                             : v == rt::vbGrayed ? Qt::PartiallyChecked
                                                                                 : Qt::Unchecked);
    }
};

class OptionButtonView : public ToggleView<rt::OptionButton> {
public:
    using ToggleView::ToggleView;

protected:
    void showValue() override { button_->setChecked(model_.Value()); }
};

} // namespace

std::unique_ptr<ControlView> MakeButtonView(Binder& binder, rt::Control& control) {
    if (auto* b = dynamic_cast<rt::CommandButton*>(&control)) return std::make_unique<CommandButtonView>(binder, *b);
    if (auto* c = dynamic_cast<rt::CheckBox*>(&control))
        return std::make_unique<CheckBoxView>(binder, *c, c->Style() == rt::vbButtonGraphical);
    if (auto* o = dynamic_cast<rt::OptionButton*>(&control))
        return std::make_unique<OptionButtonView>(binder, *o, o->Style() == rt::vbButtonGraphical);
    return nullptr;
}

} // namespace qtfe
