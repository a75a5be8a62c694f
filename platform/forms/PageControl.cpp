/*
 * Keeps an ordered list of sheets with at most one active, and moves the shown state between them.
 * Each sheet adds itself to its page control when constructed, so construction order is tab order.
 * Page choices from code, from the user and from a hidden tab all meet in Activate, which hides
 * the old sheet, then sizes and shows the new one.
 */
#include "platform/forms/PageControl.h"

#include <algorithm>

namespace rt {

// ---- TabSheet ---------------------------------------------------------------------------------

TabSheet::TabSheet(Form& owner, std::string name, PageControl& pages) : Styled(owner, std::move(name)), pages_(pages) {
    pages_.Add(*this);
    Reset();
}

const std::string& TabSheet::Caption() const {
    Touch();
    return caption_;
}

void TabSheet::SetCaption(std::string caption) {
    Touch();
    caption_ = std::move(caption);
    Changed(Prop::Caption);
    pages_.Changed(Prop::Items);
}

bool TabSheet::TabVisible() const {
    Touch();
    return tabVisible_;
}

void TabSheet::SetTabVisible(bool on) {
    Touch();
    if (tabVisible_ == on) return;
    tabVisible_ = on;
    pages_.TabVisibilityChanged(*this);
}

int TabSheet::PageIndex() const {
    auto& v = pages_.sheets_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void TabSheet::Reset() {
    Styled::Reset();
    caption_.clear();
    tabVisible_ = true;
    AttachToContainer(&pages_);
    // A newly built sheet is not active yet, so it starts hidden, even the first one; OnFormLoaded
    // shows that one if no page was chosen by then.
    SetShownQuiet(pages_.active_ == this);
    pages_.Fit(*this);
}

// ---- PageControl ------------------------------------------------------------------------------

PageControl::PageControl(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }

void PageControl::Add(TabSheet& sheet) { sheets_.push_back(&sheet); }

TabSheet* PageControl::ActivePage() const {
    Touch();
    return active_;
}

int PageControl::ActivePageIndex() const {
    Touch();
    return active_ ? active_->PageIndex() : -1;
}

void PageControl::SetActivePage(TabSheet& sheet) {
    Touch();
    if (&sheet.pages_ != this) return;
    Activate(&sheet);
}

void PageControl::SetActivePageIndex(int index) {
    Touch();
    // An index outside the list, such as -1, leaves no page active instead of raising an error.
    if (index < 0 || index >= PageCount()) Activate(nullptr);
    else Activate(sheets_[static_cast<std::size_t>(index)]);
}

void PageControl::Activate(TabSheet* sheet) {
    if (sheet == active_) return;
    TabSheet* old = active_;
    // Set before any notification or event, so an OnShow handler that reads ActivePage already
    // gets the new sheet.
    active_ = sheet;
    if (old) old->SetShownQuiet(false);
    Changed(Prop::ListIndex);
    if (sheet) {
        Fit(*sheet);
        sheet->SetShownQuiet(true);
        Fire(sheet->OnShow);
    }
}

void PageControl::UserSelectPage(TabSheet& sheet) {
    if (&sheet.pages_ != this || &sheet == active_ || !sheet.tabVisible_) return;
    bool allow = true;
    Fire(OnChanging, allow);
    if (!allow) return;
    Activate(&sheet);
    Fire(OnChange);
}

void PageControl::TabVisibilityChanged(TabSheet& sheet) {
    Changed(Prop::Items);
    if (&sheet != active_ || sheet.tabVisible_) return;
    // The next sheet with a visible tab, wrapping round; none: the hidden one stays active.
    int n = PageCount(), at = sheet.PageIndex();
    // Starts one past the hidden sheet and never returns to it: with 3 sheets and at = 2, it tries
    // 0, then 1.
    for (int k = 1; k < n; ++k) {
        TabSheet* s = sheets_[static_cast<std::size_t>((at + k) % n)];
        if (s->tabVisible_) {
            Activate(s);
            return;
        }
    }
}

void PageControl::Fit(TabSheet& sheet) {
    Rect r = BoundsTwips();
    // Leaves a 30 twip margin on each side below the tab row: a control 3000 high gives 3000 - 360
    // - 60 = 2580, starting at 390. A control too small for this gets a size of 0, not a negative
    // one.
    double h = std::max(0.0, r.height - kTabRowTwips - 4 * 15);
    sheet.SetBoundsTwips(2 * 15, kTabRowTwips + 2 * 15, std::max(0.0, r.width - 4 * 15), h);
}

void PageControl::SizeChanged() {
    for (TabSheet* s : sheets_) Fit(*s);
}

void PageControl::OnFormLoaded() {
    Styled::OnFormLoaded();
    if (!active_ && !sheets_.empty()) Activate(sheets_.front());
}

void PageControl::Reset() {
    Styled::Reset();
    // Hides the old page before the first sheet takes over, as two could otherwise stay shown.
    // Activate is not used, so no OnShow fires here.
    if (active_) active_->SetShownQuiet(false);
    active_ = nullptr;
    // The first sheet is the design-time active page; sheets fit when the control is sized.
    if (!sheets_.empty()) {
        active_ = sheets_.front();
        active_->SetShownQuiet(true);
    }
}

} // namespace rt
