#pragma once
// CheckListBox: a list whose rows carry a check box, each row checked and enabled on its own.
//  - Checked, ItemEnabled and ItemIndex set from code raise nothing;
//  - a user's click on a row's check box (an enabled row) first selects the row (OnClick when
//    the selection changes), then toggles it and raises OnClickCheck, then OnClick on release;
//    a click on a row's text selects it (OnClick);
//  - with the focus, Space toggles the selected row's check box (an enabled row) and raises
//    OnClickCheck; the arrows, page keys, Home and End move the selection (OnClick).
// Color is the list's background (BackColor).
#include "platform/forms/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {

class CheckListBox : public Styled {
public:
    CheckListBox(Form& owner, std::string name);
    const char* KindName() const noexcept override { return "CheckListBox"; }
    bool CanFocus() const noexcept override { return true; }
    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }
    void UserKeyDown(int keyCode, int shift) override;

    int Add(std::string text); // returns the row
    void Clear();
    int Count() const;
    std::string Item(int row) const; // "" outside
    bool Checked(int row) const;     // false outside
    void SetChecked(int row, bool on);
    bool ItemEnabled(int row) const;
    void SetItemEnabled(int row, bool on);
    int ItemIndex() const;
    void SetItemIndex(int row); // -1 .. Count-1
    std::int32_t Color() const { return BackColor(); }
    void SetColor(std::int32_t color) { SetBackColor(color); }

    std::function<void()> OnClickCheck, OnClick;

    void UserClickCheck(int row);
    void UserClickRow(int row);

    struct Row {
        std::string text;
        bool checked = false;
        bool enabled = true;
    };
    const std::vector<Row>& Rows() const noexcept { return rows_; }

protected:
    void Reset() override;

private:
    bool Valid(int row) const noexcept { return row >= 0 && row < static_cast<int>(rows_.size()); }
    // A row the user can tick: it exists and is enabled.
    bool Checkable(int row) const noexcept { return Valid(row) && rows_[static_cast<std::size_t>(row)].enabled; }
    // The user's toggle of a checkable row's box: OnClickCheck.
    void UserToggle(int row);
    std::vector<Row> rows_;
    int index_ = -1;
};

} // namespace rt
