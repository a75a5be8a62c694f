#include "platform/forms/CheckListBox.h"

#include "platform/forms/Internal.h"
#include "platform/forms/KeyCodes.h"

namespace rt {

CheckListBox::CheckListBox(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }

int CheckListBox::Add(std::string text) {
    Touch();
    rows_.push_back({std::move(text), false, true});
    Changed(Prop::Items);
    return static_cast<int>(rows_.size()) - 1;
}

void CheckListBox::Clear() {
    Touch();
    rows_.clear();
    index_ = -1;
    Changed(Prop::Items);
}

int CheckListBox::Count() const {
    Touch();
    return static_cast<int>(rows_.size());
}

std::string CheckListBox::Item(int row) const {
    Touch();
    return Valid(row) ? rows_[static_cast<std::size_t>(row)].text : std::string();
}

bool CheckListBox::Checked(int row) const {
    Touch();
    return Valid(row) && rows_[static_cast<std::size_t>(row)].checked;
}

void CheckListBox::SetChecked(int row, bool on) {
    Touch();
    if (!Valid(row)) return;
    rows_[static_cast<std::size_t>(row)].checked = on;
    Changed(Prop::Selection);
}

bool CheckListBox::ItemEnabled(int row) const {
    Touch();
    return Checkable(row);
}

void CheckListBox::SetItemEnabled(int row, bool on) {
    Touch();
    if (!Valid(row)) return;
    rows_[static_cast<std::size_t>(row)].enabled = on;
    Changed(Prop::Selection);
}

int CheckListBox::ItemIndex() const {
    Touch();
    return index_;
}

void CheckListBox::SetItemIndex(int row) {
    Touch();
    int v = Valid(row) ? row : -1;
    if (v == index_) return;
    index_ = v;
    Changed(Prop::ListIndex);
}

void CheckListBox::UserToggle(int row) {
    auto& r = rows_[static_cast<std::size_t>(row)];
    r.checked = !r.checked;
    Changed(Prop::Selection);
    Fire(OnClickCheck);
}

void CheckListBox::UserClickCheck(int row) {
    if (!Checkable(row)) return;
    // The press selects the row before the check toggles, so a check handler that acts on the
    // selected row finds the one clicked; OnClick here only when the selection changed.
    if (index_ != row) {
        index_ = row;
        Changed(Prop::ListIndex);
        Fire(OnClick);
        // The selection handler may have refilled the list or disabled the row.
        if (!Checkable(row)) return;
    }
    UserToggle(row);
    // The release raises OnClick as any click on a row does.
    UserClickRow(row);
}

void CheckListBox::UserClickRow(int row) {
    if (!Valid(row)) return;
    if (index_ != row) {
        index_ = row;
        Changed(Prop::ListIndex);
    }
    Fire(OnClick);
}

void CheckListBox::UserKeyDown(int keyCode, int) {
    if (keyCode == vbKeySpace) {
        if (Checkable(index_)) UserToggle(index_);
        return;
    }
    const int row = detail::NavigateTo(keyCode, index_, static_cast<int>(rows_.size()));
    if (row >= 0 && row != index_) UserClickRow(row);
}

void CheckListBox::Reset() {
    SetColorDefaults(vbWindowBackground, vbWindowText);
    Styled::Reset();
    rows_.clear();
    index_ = -1;
}

} // namespace rt
