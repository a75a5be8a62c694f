#pragma once
// Layout code of the windows' designs: a control put into its container (the form itself when
// there is none) at a place in twips, and a scroll bar's range and steps in one call.
#include "platform/forms/Control.h"
#include "platform/forms/ScrollBar.h"

namespace rt {

inline void PlaceControl(Control& c, Control* container, double left, double top, double width, double height) {
    if (container)
        c.SetContainer(*container);
    else
        c.SetContainerToForm();
    c.Move(left, top, width, height);
}

inline void SetScrollRange(ScrollBar& s, int min, int max, int value, int smallChange, int largeChange) {
    s.SetMin(min);
    s.SetMax(max);
    s.SetValue(value);
    s.SetSmallChange(smallChange);
    s.SetLargeChange(largeChange);
}

} // namespace rt
