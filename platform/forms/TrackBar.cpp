/*
 * Keeps a slider's position between Min and Max and raises OnChange when it moves. Code, dragging,
 * keys and range edits all end in MoveTo, which clamps, drops moves that change nothing, stores,
 * and then notifies. Callers can therefore pass positions beyond the range.
 */
#include "platform/forms/TrackBar.h"

#include "platform/forms/KeyCodes.h"

#include <algorithm>

namespace rt {

TrackBar::TrackBar(Form& owner, std::string name) : Control(owner, std::move(name)) { Reset(); }
TrackBar::TrackBar(const ElementKey& key) : Control(key) { Reset(); }

int TrackBar::Min() const {
    Touch();
    return p_.min;
}

void TrackBar::SetMin(int value) {
    Touch();
    p_.min = value;
    // Keeps Min at or below Max, which std::clamp in MoveTo requires: on 0..10, SetMin(20) gives
    // 20..20 and moves the position to 20.
    if (p_.max < value) p_.max = value;
    Changed(Prop::Range);
    // Passing the current position back in clamps it to the new range; OnChange fires only if that
    // moves it.
    MoveTo(p_.position);
}

int TrackBar::Max() const {
    Touch();
    return p_.max;
}

void TrackBar::SetMax(int value) {
    Touch();
    p_.max = value;
    // The mirror case: on 0..10, SetMax(-5) pulls Min down as well and gives -5..-5.
    if (p_.min > value) p_.min = value;
    Changed(Prop::Range);
    MoveTo(p_.position);
}

int TrackBar::Position() const {
    Touch();
    return p_.position;
}

void TrackBar::SetPosition(int value) {
    Touch();
    MoveTo(value);
}

void TrackBar::MoveTo(int value) {
    value = std::clamp(value, p_.min, p_.max);
    if (value == p_.position) return;
    p_.position = value;
    Changed(Prop::Value);
    Fire(OnChange);
}

bool TrackBar::Vertical() const {
    Touch();
    return p_.vertical;
}

void TrackBar::SetVertical(bool on) {
    Touch();
    p_.vertical = on;
    Changed(Prop::Style);
}

int TrackBar::Frequency() const {
    Touch();
    return p_.frequency;
}

void TrackBar::SetFrequency(int ticks) {
    Touch();
    // Zero and negative spacings are raised to 1 without an error.
    p_.frequency = std::max(1, ticks);
    Changed(Prop::Range);
}

int TrackBar::PageSize() const {
    Touch();
    return p_.pageSize;
}

void TrackBar::SetPageSize(int step) {
    Touch();
    p_.pageSize = std::max(1, step);
    Changed(Prop::Range);
}

void TrackBar::UserMove(int value) { MoveTo(value); }

void TrackBar::UserKeyDown(int keyCode, int) {
    // Down and Right move towards Max (a vertical bar has Min at the top).
    switch (keyCode) {
    case vbKeyRight:
    case vbKeyDown: MoveTo(p_.position + 1); break;
    case vbKeyLeft:
    case vbKeyUp: MoveTo(p_.position - 1); break;
    // Overshoot is left to MoveTo: from 9 with page size 2 and Max 10, the target 11 becomes 10.
    case vbKeyPageDown: MoveTo(p_.position + p_.pageSize); break;
    case vbKeyPageUp: MoveTo(p_.position - p_.pageSize); break;
    case vbKeyHome: MoveTo(p_.min); break;
    case vbKeyEnd: MoveTo(p_.max); break;
    default: break;
    }
}

void TrackBar::Reset() {
    Control::Reset();
    // Assigned directly rather than through MoveTo, so returning to the defaults raises no
    // OnChange here.
    p_ = Props{};
}

void TrackBar::CopyFrom(const Component& lowest) {
    Control::CopyFrom(lowest);
    // The source must be a TrackBar, since the cast is unchecked. The position arrives with its
    // range, so no clamp is needed.
    p_ = static_cast<const TrackBar&>(lowest).p_;
}

} // namespace rt
