#pragma once
// TrackBar: a slider over Min..Max. Unlike a scroll bar it raises OnChange whenever Position
// changes, from code as well as from the user (the ported handlers rely on it to fill their
// controls). A vertical bar shows Min at the top.
#include "platform/forms/Control.h"

#include <functional>
#include <string>

namespace rt {

class TrackBar : public Control {
public:
    TrackBar(Form& owner, std::string name);
    explicit TrackBar(const ElementKey& key);
    const char* KindName() const noexcept override { return "TrackBar"; }
    bool CanFocus() const noexcept override { return true; }

    int Min() const;
    void SetMin(int value); // Position follows into the range (OnChange when it moves)
    int Max() const;
    void SetMax(int value);
    int Position() const;
    void SetPosition(int value); // clamped into Min..Max; OnChange when it changes
    bool Vertical() const;
    void SetVertical(bool on);
    int Frequency() const; // tick spacing
    void SetFrequency(int ticks);
    int PageSize() const;
    void SetPageSize(int step);

    std::function<void()> OnChange;

    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }
    // The user dragged the thumb (or stepped it) to `value`.
    void UserMove(int value);
    void UserKeyDown(int keyCode, int shift) override;

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    void MoveTo(int value);
    struct Props {
        int min = 0, max = 10, position = 0, frequency = 1, pageSize = 2;
        bool vertical = false;
    };
    Props p_;
};

} // namespace rt
