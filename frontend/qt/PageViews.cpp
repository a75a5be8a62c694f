// Track bars, page controls with their sheets, check lists and panels. Qt handles the mouse
// on them (a press on a track bar gives it the focus); each user action goes to the runtime
// (rt::input), which raises the events, and the widget then shows what the model became.
#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/Convert.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/Input.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TrackBar.h"

#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QWidget>

#include <vector>

namespace qtfe {
namespace {

// ---- TrackBar ---------------------------------------------------------------------------------

class TrackBarView : public ControlView {
public:
    TrackBarView(Binder& binder, rt::TrackBar& bar) : ControlView(binder, bar), model_(bar), slider_(new QSlider) {
        setWidget(slider_);
        focusOnPress(slider_);
        slider_->setTickPosition(QSlider::TicksBothSides);
        // While show() writes to the slider its signals are blocked, so this handler sees moves
        // made on the slider itself and not the model's own changes coming back.
        QObject::connect(slider_, &QSlider::valueChanged, context(), [this](int v) {
            binder_.Input([&] { rt::input::MoveTrackBar(model_, v); });
            // The events raised by Input may have set another position or unloaded the form. The
            // slider therefore takes the model's position again, which need not be v, and only
            // while the form is loaded.
            if (model_.OwnerForm().IsLoaded()) show();
        });
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Style:
            // Min at the top of a vertical bar (Qt puts it at the bottom unless inverted).
            slider_->setOrientation(model_.Vertical() ? Qt::Vertical : Qt::Horizontal);
            slider_->setInvertedAppearance(model_.Vertical());
            // Wheel and keys must turn round together with the picture, or Page Up would move the
            // handle of a vertical bar downwards.
            slider_->setInvertedControls(model_.Vertical());
            break;
        case rt::Prop::Range:
        case rt::Prop::Value: show(); break;
        default: ControlView::sync(prop); break;
        }
    }
    bool mouseNative() const override { return true; }

private:
    void show() {
        // setRange can clamp the old value and setValue can change it; either would emit
        // valueChanged and come back as a user move.
        QSignalBlocker block(slider_);
        // The range goes in before the value because QSlider clamps a value to its current range:
        // going from 0..10 to 0..100 with position 50, the other order would leave the slider at
        // 10.
        slider_->setRange(model_.Min(), model_.Max());
        slider_->setTickInterval(model_.Frequency());
        // Ticks only where they stay apart (a 0..4095 bar would turn into a solid band).
        slider_->setTickPosition((model_.Max() - model_.Min()) / model_.Frequency() <= 100 ? QSlider::TicksBothSides : QSlider::NoTicks);
        slider_->setPageStep(model_.PageSize());
        slider_->setValue(model_.Position());
    }
    rt::TrackBar& model_;
    QSlider* slider_;
};

// ---- PageControl and TabSheet ------------------------------------------------------------------

class PagesWidget : public QWidget {
public:
    explicit PagesWidget(rt::PageControl& pages) : pages_(pages) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The tab row's height in pixels, at 15 twips each, less one, so that the frame's upper
        // edge falls on the last pixel row of the tab bar.
        const int top = static_cast<int>(rt::PageControl::kTabRowTwips / 15) - 1;
        p.setPen(palette().color(QPalette::Mid));
        // drawRect's outline reaches one pixel past the given width and height. With a height of
        // 200 and top at 20 the rectangle is 179 high and its lower edge lies on row 199, the last
        // one.
        p.drawRect(0, top, width() - 1, height() - top - 1);
    }

private:
    rt::PageControl& pages_;
};

// Shows the visible pages as tabs and keeps shown_ in step with them, so a tab index can be turned
// back into its sheet. The sheets' own surfaces are separate views (FilledView); this one draws
// the tab row and the frame.
class PageControlView : public ControlView {
public:
    PageControlView(Binder& binder, rt::PageControl& pages)
        : ControlView(binder, pages), model_(pages), box_(new PagesWidget(pages)), tabs_(new QTabBar(box_)) {
        setWidget(box_);
        tabs_->setDrawBase(false);
        tabs_->setExpanding(false);
        tabs_->setFocusPolicy(Qt::NoFocus);
        // tabBarClicked comes from the mouse and not from setCurrentIndex, so showCurrent() cannot
        // set off a page selection here.
        QObject::connect(tabs_, &QTabBar::tabBarClicked, context(), [this](int tab) {
            // Qt reports -1 for a click beside the tabs.
            if (tab < 0 || tab >= static_cast<int>(shown_.size())) return;
            rt::TabSheet* sheet = shown_[static_cast<std::size_t>(tab)];
            binder_.Input([&] { rt::input::SelectPage(model_, *sheet); });
            if (model_.OwnerForm().IsLoaded()) showCurrent();
        });
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Items:
        case rt::Prop::Caption: rebuild(); break;
        case rt::Prop::ListIndex: showCurrent(); break;
        case rt::Prop::Geometry:
            ControlView::sync(prop);
            // Follows the base class's handling because it reads the box's width.
            tabs_->setGeometry(0, 0, box_->width(), static_cast<int>(rt::PageControl::kTabRowTwips / 15));
            break;
        default: ControlView::sync(prop); break;
        }
    }
    bool mouseNative() const override { return true; }

private:
    void rebuild() {
        // Removing and adding tabs changes the current one, which is no choice of the user's;
        // showCurrent() picks the right tab at the end.
        QSignalBlocker block(tabs_);
        while (tabs_->count() > 0) tabs_->removeTab(0);
        shown_.clear();
        for (int i = 0; i < model_.PageCount(); ++i) {
            rt::TabSheet& s = model_.Page(i);
            // Hidden sheets get no tab, so tab and page numbers can differ: with pages A, B
            // (hidden) and C, tab 1 is C, which is page 2.
            if (!s.TabVisible()) continue;
            shown_.push_back(&s);
            tabs_->addTab(ToQt(s.Caption()));
        }
        tabs_->setGeometry(0, 0, box_->width(), static_cast<int>(rt::PageControl::kTabRowTwips / 15));
        showCurrent();
    }
    void showCurrent() {
        QSignalBlocker block(tabs_);
        // When the active page is null or has no tab, nothing below matches and the tab bar keeps
        // the tab it has.
        rt::TabSheet* active = model_.ActivePage();
        for (std::size_t i = 0; i < shown_.size(); ++i)
            if (shown_[i] == active) tabs_->setCurrentIndex(static_cast<int>(i));
    }
    rt::PageControl& model_;
    // Must stay declared before tabs_: members are initialised in this order, and the tab bar is
    // created with box_ as its parent, which also deletes it.
    PagesWidget* box_;
    QTabBar* tabs_;
    // The sheet behind each tab, in tab order, not owned. Changed only in rebuild(), together with
    // the tabs.
    std::vector<rt::TabSheet*> shown_;
};

// Paints straight from the control at each paint event and stores no colours or text of its own. A
// sheet gets the plain background; a panel also gets a bevel and its centred caption.
class FilledWidget : public QWidget {
public:
    explicit FilledWidget(rt::Styled& control) : control_(control) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!control_.OwnerForm().IsLoaded()) return;
        QPainter p(this);
        p.fillRect(rect(), ToQColor(control_.BackColor()));
        if (auto* panel = dynamic_cast<rt::Panel*>(&control_)) {
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
            // The dark edges come after the light ones, so the two corners they share end up dark.
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
            p.setPen(ToQColor(panel->ForeColor()));
            p.setFont(ToQFont(panel->Font()));
            p.drawText(rect(), Qt::AlignCenter, ToQt(panel->Caption()));
        }
    }

private:
    rt::Styled& control_;
};

class FilledView : public ControlView {
public:
    FilledView(Binder& binder, rt::Styled& control) : ControlView(binder, control) {
        setWidget(new FilledWidget(control));
    }
    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Caption:
        case rt::Prop::BackColor:
        case rt::Prop::ForeColor:
        // A repaint is enough, since paintEvent reads the current colours, font and caption from
        // the control.
        case rt::Prop::Font: widget_->update(); break;
        default: ControlView::sync(prop); break;
        }
    }
};

// ---- CheckListBox -------------------------------------------------------------------------------

class CheckListView : public ControlView {
public:
    CheckListView(Binder& binder, rt::CheckListBox& list)
        : ControlView(binder, list), model_(list), list_(new QListWidget) {
        setWidget(list_);
        QObject::connect(list_, &QListWidget::itemChanged, context(), [this](QListWidgetItem* item) {
            // Taken before Input, because the events may refill the list and delete the item.
            const int row = list_->row(item);
            // A click on a check box emits itemChanged first and itemClicked afterwards; the row
            // is noted here so that the second signal does not select it again through ClickRow.
            checked_ = row;
            binder_.Input([&] { rt::input::ClickCheck(model_, row); });
            // Qt has already toggled the box by itself; fill() puts back whatever state the model
            // settled on.
            if (model_.OwnerForm().IsLoaded()) fill();
        });
        QObject::connect(list_, &QListWidget::itemClicked, context(), [this](QListWidgetItem* item) {
            const int row = list_->row(item);
            // A click on the check box already selected the row (ClickCheck).
            if (checked_ == row) {
                checked_ = -1;
                return;
            }
            binder_.Input([&] { rt::input::ClickRow(model_, row); });
            if (model_.OwnerForm().IsLoaded()) fill();
        });
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Items:
        case rt::Prop::Selection:
        case rt::Prop::ListIndex: fill(); break;
        default: ControlView::sync(prop); break;
        }
    }
    bool mouseNative() const override { return true; }
    bool wheelNative() const override { return true; }

protected:
    void applyColors() override {
        setColors(QPalette::Base, QPalette::Text);
        // A row that cannot be checked reads as such: its text fades into the list's colour
        // (the list's own colours would otherwise hold for disabled rows too).
        QPalette pal = list_->palette();
        // The blend reads the list's active text and base colours, so it has to follow setColors.
        pal.setColor(QPalette::Disabled, QPalette::Text,
                     Blend(pal.color(QPalette::Active, QPalette::Text), pal.color(QPalette::Active, QPalette::Base), 0.55));
        list_->setPalette(pal);
    }

private:
    void fill() {
        // Setting texts, flags and check states emits itemChanged, which would otherwise arrive as
        // clicks on check boxes.
        QSignalBlocker block(list_);
        // Rows are added or removed only at the end until the counts agree, then every item is
        // rewritten in place. Existing items are thus reused instead of clearing the list.
        const auto& rows = model_.Rows();
        while (list_->count() > static_cast<int>(rows.size())) delete list_->takeItem(list_->count() - 1);
        while (list_->count() < static_cast<int>(rows.size())) list_->addItem(QString());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QListWidgetItem* item = list_->item(static_cast<int>(i));
            item->setText(ToQt(rows[i].text));
            Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
            // Without this flag Qt lets the user neither check nor select the row, and draws it in
            // the disabled text colour set by applyColors().
            if (rows[i].enabled) flags |= Qt::ItemIsEnabled;
            item->setFlags(flags);
            item->setCheckState(rows[i].checked ? Qt::Checked : Qt::Unchecked);
        }
        // Comes last because the row must exist by now; an index of -1 leaves no row current.
        list_->setCurrentRow(model_.ItemIndex());
    }
    rt::CheckListBox& model_;
    QListWidget* list_;
    // The row whose check box has just changed and whose itemClicked is still expected, or -1.
    int checked_ = -1;
};

} // namespace

// Picks the view by the control's runtime type; sheets and panels share FilledView. Null means
// that the control is none of the kinds handled here.
std::unique_ptr<ControlView> MakePageView(Binder& binder, rt::Control& control) {
    if (auto* t = dynamic_cast<rt::TrackBar*>(&control)) return std::make_unique<TrackBarView>(binder, *t);
    if (auto* p = dynamic_cast<rt::PageControl*>(&control)) return std::make_unique<PageControlView>(binder, *p);
    if (auto* s = dynamic_cast<rt::TabSheet*>(&control)) return std::make_unique<FilledView>(binder, *s);
    if (auto* p = dynamic_cast<rt::Panel*>(&control)) return std::make_unique<FilledView>(binder, *p);
    if (auto* c = dynamic_cast<rt::CheckListBox*>(&control)) return std::make_unique<CheckListView>(binder, *c);
    return nullptr;
}

} // namespace qtfe
