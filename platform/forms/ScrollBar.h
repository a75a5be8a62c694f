#pragma once
// HScrollBar and VScrollBar. Min may exceed Max (a reversed bar); all values lie in
// -32768 ... 32767 (else error 380). Setting Value outside [min(Min,Max), max(Min,Max)] raises
// error 380; setting it (or a Min/Max that moves it) raises Change only when it changes. A
// user dragging the thumb raises Scroll per position and Change on release; the release puts
// the value where the thumb was let go, also when code set it meanwhile (as the system's bars
// do: a timer that shows a running position cannot take the thumb from the user's hand).
#include "platform/forms/Control.h"

#include <functional>
#include <string>

namespace rt {

class ScrollBar : public Control {
public:
    const char* KindName() const noexcept override { return vertical_ ? "VScrollBar" : "HScrollBar"; }
    bool CanFocus() const noexcept override { return true; }
    bool IsVertical() const noexcept { return vertical_; }

    int Value() const;
    void SetValue(int value);
    int Min() const;
    void SetMin(int value);
    int Max() const;
    void SetMax(int value);
    int SmallChange() const;
    void SetSmallChange(int value); // 1 ... 32767
    int LargeChange() const;
    void SetLargeChange(int value);
    // Not a property of the language: LargeChange follows the range, |Max - Min| / `pages`
    // rounded (at least 1), whenever Min or Max changes, so a click into the track moves the
    // same share of a long range as of a short one. 0 switches it off; SetLargeChange too.
    void SetLargeChangePages(int pages);
    // The user holds the thumb.
    bool Tracking() const noexcept { return tracking_; }

    std::function<void()> Change, Scroll;
    struct ArrayEvents : Control::ArrayEvents {
        std::function<void(int Index)> Change, Scroll;
    };
    void WireArray(ArrayEvents& events, int index);

    // ---- user input (used by Input) -------------------------------------------------------
    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }
    // Arrows step, PageUp/PageDown page, Home/End go to Min/Max.
    void UserKeyDown(int keyCode, int shift) override;
    // Arrow (`pages` false) or page steps towards Max (direction +1) or Min (-1): Change.
    void UserStep(int direction, bool pages);
    // Thumb dragged to `value` (clamped): Value follows, Scroll.
    void UserTrack(int value);
    // Thumb released: Change when the value differs from where the drag began.
    void UserTrackEnd();

protected:
    ScrollBar(Form& owner, std::string name, bool vertical);
    ScrollBar(const ElementKey& key, bool vertical);
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    void ClampAfterRangeChange();
    void PageFromRange();
    struct Props {
        int value = 0, min = 0, max = 32767, smallChange = 1, largeChange = 1, largeChangePages = 0;
    };
    Props p_;
    bool vertical_;
    bool tracking_ = false;
    int trackStart_ = 0, trackValue_ = 0;
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Form& owner, std::string name) : ScrollBar(owner, std::move(name), false) {}
    explicit HScrollBar(const ElementKey& key) : ScrollBar(key, false) {}
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar(Form& owner, std::string name) : ScrollBar(owner, std::move(name), true) {}
    explicit VScrollBar(const ElementKey& key) : ScrollBar(key, true) {}
};

} // namespace rt
