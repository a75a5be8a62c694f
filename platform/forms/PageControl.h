#pragma once
// PageControl and TabSheet. A sheet is created with its page control and fills its client
// area (below the tab row); the controls of a page have the sheet as container, and a sheet
// may hold another page control. Only the active sheet is Visible.
//  - setting ActivePage from code switches pages and raises the new sheet's OnShow, but
//    neither OnChanging nor OnChange;
//  - a user's choice of a tab raises OnChanging (which may refuse), then the sheet's OnShow,
//    then OnChange;
//  - TabVisible hides a sheet's tab; hiding the active sheet's tab activates the next sheet
//    with a visible tab (without OnChange).
#include "platform/forms/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {

class PageControl;

class TabSheet : public Styled {
public:
    TabSheet(Form& owner, std::string name, PageControl& pages);
    const char* KindName() const noexcept override { return "TabSheet"; }
    bool IsContainer() const noexcept override { return true; }

    PageControl& Pages() const noexcept { return pages_; }
    const std::string& Caption() const;
    void SetCaption(std::string caption);
    bool TabVisible() const;
    void SetTabVisible(bool on);
    int PageIndex() const;

    std::function<void()> OnShow;

protected:
    void Reset() override;

private:
    friend class PageControl;
    PageControl& pages_;
    std::string caption_;
    bool tabVisible_ = true;
};

class PageControl : public Styled {
public:
    PageControl(Form& owner, std::string name);
    const char* KindName() const noexcept override { return "PageControl"; }
    bool CanFocus() const noexcept override { return true; }
    bool IsContainer() const noexcept override { return true; }
    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }

    int PageCount() const noexcept { return static_cast<int>(sheets_.size()); }
    TabSheet& Page(int index) const { return *sheets_.at(static_cast<std::size_t>(index)); }
    TabSheet* ActivePage() const;
    void SetActivePage(TabSheet& sheet);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    std::function<void(bool& AllowChange)> OnChanging;
    std::function<void()> OnChange;

    // The user chose the tab of `sheet` (ignored for a hidden tab or the active page).
    void UserSelectPage(TabSheet& sheet);
    // Height of the tab row in twips (the sheets fill the rest).
    static constexpr double kTabRowTwips = 24 * 15;

protected:
    void Reset() override;
    void SizeChanged() override;
    void OnFormLoaded() override;

private:
    friend class TabSheet;
    void Add(TabSheet& sheet);
    void Activate(TabSheet* sheet);
    void Fit(TabSheet& sheet);
    void TabVisibilityChanged(TabSheet& sheet);
    std::vector<TabSheet*> sheets_;
    TabSheet* active_ = nullptr;
};

} // namespace rt
