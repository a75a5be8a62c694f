/*
 * Keeps a scroll bar's position inside a range that may run either way, and turns property writes,
 * keys and thumb drags into stored values and events. Each move stores the value, reports it with
 * Changed and only then fires the event, so a handler reads the new state. Range edits store the
 * bound, recompute the page step, then pull the value inside. A drag spans several UserTrack calls
 * and one UserTrackEnd, which share tracking_, trackStart_ and trackValue_.
 */
#include "platform/forms/ScrollBar.h"

#include "platform/forms/KeyCodes.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rt {
namespace {
void CheckRange(int v) {
    if (v < -32768 || v > 32767) vb::Raise(vb::ErrInvalidPropertyValue);
}
} // namespace

ScrollBar::ScrollBar(Form& owner, std::string name, bool vertical) : Control(owner, std::move(name)), vertical_(vertical) {
    Reset();
}

ScrollBar::ScrollBar(const ElementKey& key, bool vertical) : Control(key), vertical_(vertical) { Reset(); }

int ScrollBar::Value() const {
    Touch();
    return p_.value;
}

void ScrollBar::SetValue(int value) {
    Touch();
    // The bounds are sorted first because Min may exceed Max: with Min 100 and Max 0, values 0 to
    // 100 are still accepted.
    if (value < std::min(p_.min, p_.max) || value > std::max(p_.min, p_.max)) vb::Raise(vb::ErrInvalidPropertyValue);
    if (value == p_.value) return;
    p_.value = value;
    Changed(Prop::Value);
    Fire(Change);
}

int ScrollBar::Min() const {
    Touch();
    return p_.min;
}

void ScrollBar::SetMin(int value) {
    Touch();
    CheckRange(value);
    p_.min = value;
    // Recomputed before the report below, so one Range change covers both the new bound and the
    // new page step.
    PageFromRange();
    Changed(Prop::Range);
    ClampAfterRangeChange();
}

int ScrollBar::Max() const {
    Touch();
    return p_.max;
}

void ScrollBar::SetMax(int value) {
    Touch();
    CheckRange(value);
    p_.max = value;
    PageFromRange();
    Changed(Prop::Range);
    ClampAfterRangeChange();
}

// Moves the value to the nearest bound when a range edit left it outside: at value 80 in 0..100,
// SetMax(50) gives 50 and one Change. A value still inside raises nothing.
void ScrollBar::ClampAfterRangeChange() {
    int v = std::clamp(p_.value, std::min(p_.min, p_.max), std::max(p_.min, p_.max));
    if (v == p_.value) return;
    p_.value = v;
    Changed(Prop::Value);
    Fire(Change);
}

int ScrollBar::SmallChange() const {
    Touch();
    return p_.smallChange;
}

void ScrollBar::SetSmallChange(int value) {
    Touch();
    if (value < 1 || value > 32767) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.smallChange = value;
    Changed(Prop::Range);
}

int ScrollBar::LargeChange() const {
    Touch();
    return p_.largeChange;
}

void ScrollBar::SetLargeChange(int value) {
    Touch();
    if (value < 1 || value > 32767) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.largeChange = value;
    // Ends the link to the range; otherwise the next SetMin or SetMax would overwrite the step
    // just given.
    p_.largeChangePages = 0;
    Changed(Prop::Range);
}

void ScrollBar::SetLargeChangePages(int pages) {
    Touch();
    p_.largeChangePages = std::max(pages, 0);
    PageFromRange();
    Changed(Prop::Range);
}

void ScrollBar::PageFromRange() {
    if (p_.largeChangePages <= 0) return;
    // Ten pages over 0..32767 give 3276.7, stored as 3277. An empty range gives 0, which the clamp
    // below lifts to 1.
    const double share = std::abs(static_cast<double>(p_.max) - p_.min) / p_.largeChangePages;
    p_.largeChange = static_cast<int>(std::clamp(std::nearbyint(share), 1.0, 32767.0));
}

void ScrollBar::UserStep(int direction, bool pages) {
    int step = pages ? p_.largeChange : p_.smallChange;
    // Towards Max: up in value for a normal bar, down for a reversed one.
    int sign = p_.max >= p_.min ? 1 : -1;
    // The sign turns "towards Max" into a value direction: with Min 100, Max 0, value 50 and step
    // 5, direction 1 gives 45. The clamp then stops an overshoot at the bound.
    long target = static_cast<long>(p_.value) + static_cast<long>(direction) * sign * step;
    int v = static_cast<int>(std::clamp<long>(target, std::min(p_.min, p_.max), std::max(p_.min, p_.max)));
    if (v == p_.value) return;
    p_.value = v;
    Changed(Prop::Value);
    Fire(Change);
}

void ScrollBar::UserKeyDown(int keyCode, int) {
    switch (keyCode) {
    case vbKeyUp:
    case vbKeyLeft: UserStep(-1, false); break;
    case vbKeyDown:
    case vbKeyRight: UserStep(1, false); break;
    case vbKeyPageUp: UserStep(-1, true); break;
    case vbKeyPageDown: UserStep(1, true); break;
    case vbKeyHome:
    case vbKeyEnd: {
        int v = keyCode == vbKeyHome ? p_.min : p_.max;
        if (v == p_.value) break;
        p_.value = v;
        Changed(Prop::Value);
        Fire(Change);
        break;
    }
    default: break;
    }
}

void ScrollBar::UserTrack(int value) {
    if (!tracking_) {
        tracking_ = true;
        // Only the first call of a drag records this, so the release can compare with the value
        // before the whole drag.
        trackStart_ = p_.value;
    }
    int v = std::clamp(value, std::min(p_.min, p_.max), std::max(p_.min, p_.max));
    // Kept apart from p_.value, which code may overwrite before the thumb is released.
    trackValue_ = v;
    if (v != p_.value) {
        p_.value = v;
        Changed(Prop::Value);
    }
    Fire(Scroll);
}

void ScrollBar::UserTrackEnd() {
    if (!tracking_) return;
    // Cleared before any event, so a Change handler already sees Tracking() as false.
    tracking_ = false;
    // Where the thumb was let go, within the range as it is now.
    const int v = std::clamp(trackValue_, std::min(p_.min, p_.max), std::max(p_.min, p_.max));
    // Dragged from 10 to 40 and then set to 12 by code, the value returns to 40 with a Change. If
    // it is still 40, the second branch fires because 40 differs from 10; dragged back to 10,
    // neither does.
    if (v != p_.value) {
        p_.value = v;
        Changed(Prop::Value);
        Fire(Change);
    } else if (p_.value != trackStart_) {
        Fire(Change);
    }
}

void ScrollBar::WireArray(ArrayEvents& events, int index) {
    Control::WireArray(events, index);
    ForwardIndexed(Change, events.Change, index);
    ForwardIndexed(Scroll, events.Scroll, index);
}

void ScrollBar::Reset() {
    Control::Reset();
    p_ = Props{};
    // A drag in progress is dropped, so a later UserTrackEnd does nothing until UserTrack starts a
    // new one.
    tracking_ = false;
}

void ScrollBar::CopyFrom(const Component& lowest) {
    Control::CopyFrom(lowest);
    // The cast is unchecked, so the source must be a ScrollBar. Only properties are copied; drag
    // state and orientation stay this bar's own.
    p_ = static_cast<const ScrollBar&>(lowest).p_;
}

} // namespace rt
