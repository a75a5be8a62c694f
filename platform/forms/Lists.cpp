/*
 * Keeps the items, selection and scroll state of the list box and combo box, and turns calls from
 * code and user input into state changes and events. Both controls hold their entries in a
 * ListItems and their properties in p_, whose index fields refer to positions in that item vector
 * and so have to follow insertions and removals. A typical change validates its argument, updates
 * p_ and items_, reports through Changed what kind of property moved, and then fires the event, so
 * a handler reads the new state. The User methods are the input side: keys pass through the shared
 * NavigateTo, and the chosen item is applied by UserClickItem or UserSelectItem, which raise Click
 * even where the setters would stay silent.
 */
#include "platform/forms/Lists.h"

#include "platform/forms/Internal.h"
#include "platform/forms/KeyCodes.h"
#include "platform/gfx/Font.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>

namespace rt {

// ---- ListItems --------------------------------------------------------------------------------

int ListItems::Insert(std::string text, int index, bool sorted) {
    // An index equal to Count is valid and appends. An explicit index wins over `sorted`, which
    // matters just for -1.
    if (index < -1 || index > Count()) vb::Raise(vb::ErrInvalidCall, "", "Invalid procedure call or argument");
    int pos = index;
    if (pos < 0) {
        pos = Count();
        // The binary search presumes the existing items are already in case-insensitive order.
        // With "Anna", "bert" in the list, a new "ANNA" goes to position 1, behind its equal.
        if (sorted) {
            // After every item that does not sort after it (equal texts keep their order).
            auto it = std::upper_bound(items_.begin(), items_.end(), text, [](const std::string& t, const Item& i) {
                return detail::CompareNoCase(t, i.text) < 0;
            });
            pos = static_cast<int>(it - items_.begin());
        }
    }
    // The selected flag and data live inside the item, so they move along with it when later
    // entries shift; plain indexes held by the controls do not.
    items_.insert(items_.begin() + pos, Item{std::move(text), 0, false});
    return pos;
}

void ListItems::Remove(int index) {
    // Raised before the erase, so a bad index leaves the list as it was.
    if (!Valid(index)) vb::Raise(vb::ErrInvalidCall, "", "Invalid procedure call or argument");
    items_.erase(items_.begin() + index);
}

// Linear scan from the front, so of several texts differing just in case the lowest index wins.
int ListItems::FindExact(std::string_view text) const {
    for (int i = 0; i < Count(); ++i)
        if (detail::EqualNoCase(items_[static_cast<std::size_t>(i)].text, text)) return i;
    return -1;
}

namespace {
// Shared by both Check methods; being noreturn, it lets callers use the item right after the
// check.
[[noreturn]] void BadIndex() { vb::Raise(vb::ErrInvalidPropertyArrayIndex, "", "Invalid property array index"); }
} // namespace

// ---- ListBox ----------------------------------------------------------------------------------

ListBox::ListBox(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
// The virtual Reset called from a constructor resolves to this class's version; an override in a
// further derived class would not run here.
ListBox::ListBox(const ElementKey& key) : Styled(key) { Reset(); }

void ListBox::Check(int index) const {
    if (!items_.Valid(index)) BadIndex();
}

void ListBox::AddItem(std::string text, int index) {
    Touch();
    int pos = items_.Insert(std::move(text), index, p_.sorted);
    p_.newIndex = pos;
    // With nothing selected listIndex is -1 and pos is at least 0, so it stays -1. Otherwise, with
    // item 2 selected, an insertion at 1 or 2 makes it 3 and one at 3 leaves it.
    if (p_.listIndex >= pos) ++p_.listIndex; // the selection stays on its item
    if (p_.anchor >= pos) ++p_.anchor;
    Changed(Prop::Items);
}

void ListBox::RemoveItem(int index) {
    Touch();
    // Raises for a bad index before the selection fields are adjusted; the tests below rely on the
    // item being gone already.
    items_.Remove(index);
    if (p_.listIndex == index)
        p_.listIndex = -1;
    else if (p_.listIndex > index)
        --p_.listIndex;
    if (p_.anchor >= items_.Count()) p_.anchor = -1;
    p_.newIndex = -1;
    // Keeps the first visible row inside the shortened list: with 5 items and topIndex 4, removing
    // one gives 3. The inner max yields 0 for an emptied list, where Count - 1 would be -1.
    p_.topIndex = std::min(p_.topIndex, std::max(0, items_.Count() - 1));
    Changed(Prop::Items);
}

void ListBox::Clear() {
    Touch();
    items_.Clear();
    p_.listIndex = -1;
    p_.newIndex = -1;
    p_.topIndex = 0;
    p_.anchor = -1;
    Changed(Prop::Items);
}

std::string ListBox::List(int index) const {
    Touch();
    return items_.Valid(index) ? items_.At(index).text : std::string();
}

void ListBox::SetList(int index, std::string text) {
    Touch();
    Check(index);
    items_.At(index).text = std::move(text);
    Changed(Prop::Items);
}

int ListBox::ListCount() const {
    Touch();
    return items_.Count();
}

int ListBox::ListIndex() const {
    Touch();
    return p_.listIndex;
}

// Moves the selection without raising Click and without a range check, which is left to the
// callers. In a plain single-select list the selected flags mirror the index, so Selected and
// SelCount agree with ListIndex; -1 matches no item and clears them. With check boxes or multiple
// selection the flags carry their own meaning and are left alone.
void ListBox::SetIndexQuiet(int index) {
    p_.listIndex = index;
    if (p_.multiSelect == 0 && p_.style == 0)
        for (int i = 0; i < items_.Count(); ++i) items_.At(i).selected = i == index;
    Changed(Prop::ListIndex);
}

void ListBox::SetListIndex(int index) {
    Touch();
    if (index < -1 || index >= items_.Count()) vb::Raise(vb::ErrInvalidPropertyValue);
    // Stops a handler that sets the same index again from raising Click endlessly.
    if (index == p_.listIndex) return;
    SetIndexQuiet(index);
    Fire(Click);
}

std::int32_t ListBox::ItemData(int index) const {
    Touch();
    Check(index);
    return items_.At(index).data;
}

void ListBox::SetItemData(int index, std::int32_t data) {
    Touch();
    Check(index);
    items_.At(index).data = data;
}

bool ListBox::Selected(int index) const {
    Touch();
    Check(index);
    return items_.At(index).selected;
}

void ListBox::SetSelected(int index, bool on) {
    Touch();
    Check(index);
    if (p_.style == 1) { // check boxes: Selected is the check mark
        if (items_.At(index).selected == on) return;
        items_.At(index).selected = on;
        Changed(Prop::Selection);
        Fire(ItemCheck, index);
        return;
    }
    // Single selection has one source of truth, listIndex, so this goes through SetListIndex and
    // its Click. Switching off an item that is not the selected one does nothing.
    if (p_.multiSelect == 0) {
        if (on)
            SetListIndex(index);
        else if (p_.listIndex == index)
            SetListIndex(-1);
        return;
    }
    if (items_.At(index).selected == on) return;
    items_.At(index).selected = on;
    // ListIndex follows the item whose flag changed, also when it was just deselected.
    p_.listIndex = index;
    Changed(Prop::Selection);
    Fire(Click);
}

// Counts the flags, so with Style 1 the result is the number of check marks, not of highlighted
// rows.
int ListBox::SelCount() const {
    Touch();
    int n = 0;
    for (int i = 0; i < items_.Count(); ++i) n += items_.At(i).selected ? 1 : 0;
    return n;
}

int ListBox::TopIndex() const {
    Touch();
    return p_.topIndex;
}

void ListBox::SetTopIndex(int index) {
    Touch();
    // 0 is accepted even for an empty list, where it would otherwise fail the upper bound.
    if (index < 0 || (index >= items_.Count() && index != 0)) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.topIndex = index;
    Changed(Prop::TopIndex);
    Fire(Scroll);
}

int ListBox::NewIndex() const {
    Touch();
    return p_.newIndex;
}

std::string ListBox::Text() const {
    Touch();
    return items_.Valid(p_.listIndex) ? items_.At(p_.listIndex).text : std::string();
}

// A text that matches no item gives -1, which deselects and raises Click if something was selected
// before.
void ListBox::SetText(const std::string& text) {
    Touch();
    SetListIndex(items_.FindExact(text));
}

// Defines a getter and a validating setter for an int field of Props. `check` is an expression
// over the setter's parameter v; when it is false the error is raised before the field is touched.
#define RT_LIST_PROP(Getter, Setter, field, check, prop)       \
    int ListBox::Getter() const {                              \
        Touch();                                               \
        return p_.field;                                       \
    }                                                          \
    void ListBox::Setter(int v) {                              \
        Touch();                                               \
        if (!(check)) vb::Raise(vb::ErrInvalidPropertyValue);  \
        p_.field = v;                                          \
        Changed(prop);                                         \
    }
RT_LIST_PROP(MultiSelect, SetMultiSelect, multiSelect, v >= 0 && v <= 2, Prop::Style)
RT_LIST_PROP(Style, SetStyle, style, v == 0 || v == 1, Prop::Style)
RT_LIST_PROP(Columns, SetColumns, columns, v >= 0, Prop::Style)
#undef RT_LIST_PROP

bool ListBox::IntegralHeight() const {
    Touch();
    return p_.integralHeight;
}

void ListBox::SetIntegralHeight(bool on) {
    Touch();
    if (p_.integralHeight == on) return;
    p_.integralHeight = on;
    // Starts from the height that was asked for, not the snapped one, so earlier rounding does not
    // add up.
    RefitHeight(requestedHeight_);
}

// The lower bound of 1 matters because FitHeightTwips divides by this value.
int ListBox::ItemHeightPx() const { return std::max(1, gfx::Font::Get(CurrentFont()).LineHeight()); }

// Converts at 15 twips per pixel. With a 3D border and 13-pixel entries, 1500 twips are 100
// pixels; (100 - 4) / 13 gives 7 entries, so the result is 7 * 13 + 4 = 95 pixels or 1425 twips.
// The request is stored before the early return, so switching IntegralHeight on later still has a
// height to snap.
double ListBox::FitHeightTwips(double twips) {
    requestedHeight_ = twips;
    if (!p_.integralHeight) return twips;
    // The border (2 pixels a side in 3D, 1 flat) plus as many whole entries as fit, at least one.
    const int border = CurrentAppearance() == 1 ? 2 : 1;
    const int item = ItemHeightPx();
    const int px = static_cast<int>(std::lround(twips / 15.0));
    const int entries = std::max(1, (px - 2 * border) / item);
    return (entries * item + 2 * border) * 15.0;
}

// Another line height changes how many entries fit, so the fit is redone from the original
// request.
void ListBox::MetricsChanged() { RefitHeight(requestedHeight_); }

bool ListBox::Sorted() const {
    Touch();
    return p_.sorted;
}

// Sets the flag for later insertions; items already in the list are not reordered.
void ListBox::SetSorted(bool on) {
    Touch();
    p_.sorted = on;
}

// Unlike SetListIndex, raises Click even when the clicked item is already the current one. With
// check boxes a click here moves the highlight and leaves the marks to UserCheckItem.
void ListBox::UserClickItem(int index, int shift) {
    if (!items_.Valid(index)) return;
    if (p_.style == 1 || p_.multiSelect == 0) {
        SetIndexQuiet(index);
    } else if (p_.multiSelect == 1) {
        items_.At(index).selected = !items_.At(index).selected;
        p_.listIndex = index;
        Changed(Prop::Selection);
    } else { // extended: plain click selects one, Ctrl toggles, Shift selects a range
        // Shift is tested first, so Shift+Ctrl selects a range. The anchor stays put here, and
        // further Shift clicks pivot around it: a plain click on 2, then Shift on 5 selects 2 to
        // 5, then Shift on 0 selects 0 to 2. Without an anchor the range is the clicked item
        // alone.
        if (shift & 1) {
            int from = p_.anchor >= 0 ? p_.anchor : index;
            int lo = std::min(from, index), hi = std::max(from, index);
            for (int i = 0; i < items_.Count(); ++i) items_.At(i).selected = i >= lo && i <= hi;
        } else if (shift & 2) {
            items_.At(index).selected = !items_.At(index).selected;
            p_.anchor = index;
        } else {
            for (int i = 0; i < items_.Count(); ++i) items_.At(i).selected = i == index;
            p_.anchor = index;
        }
        p_.listIndex = index;
        Changed(Prop::Selection);
    }
    Fire(Click);
}

namespace detail {
// Returns the target index for a navigation key, or -1 for other keys and for an empty list. Used
// by both controls.
int NavigateTo(int keyCode, int current, int count) {
    int step = 0;
    switch (keyCode) {
    case vbKeyUp:
    case vbKeyLeft: step = -1; break;
    case vbKeyDown:
    case vbKeyRight: step = 1; break;
    case vbKeyPageUp: step = -10; break;
    case vbKeyPageDown: step = 10; break;
    case vbKeyHome: return count > 0 ? 0 : -1;
    case vbKeyEnd: return count - 1;
    default: return -1;
    }
    // Has to come before the clamp, whose upper bound would be -1, below its lower bound. With no
    // current item a step in either direction lands on 0; from item 3 of 8, Page Down aims at 13
    // and is clamped to 7.
    if (count <= 0) return -1;
    return std::clamp(current < 0 ? 0 : current + step, 0, count - 1);
}
} // namespace detail

// Passes no Shift bits, so in extended mode a key selects a single item and moves the anchor
// there. At either end the clamped target equals the current index and nothing is raised.
void ListBox::UserKeyDown(int keyCode, int) {
    int i = detail::NavigateTo(keyCode, p_.listIndex, items_.Count());
    if (i >= 0 && i != p_.listIndex) UserClickItem(i, 0);
}

void ListBox::UserCheckItem(int index) {
    if (!items_.Valid(index) || p_.style != 1) return;
    items_.At(index).selected = !items_.At(index).selected;
    Changed(Prop::Selection);
    Fire(ItemCheck, index);
    // Runs after ItemCheck, so that handler still reads the previous ListIndex, while Click sees
    // the new one. With Style 1 SetIndexQuiet leaves the flags alone, so the mark just toggled
    // survives.
    if (p_.listIndex != index) SetIndexQuiet(index);
    Fire(Click);
}

// The base class wires the events common to controls first. An array's ItemCheck handler receives
// the element's index and then the item.
void ListBox::WireArray(ArrayEvents& events, int index) {
    Control::WireArray(events, index);
    ForwardIndexed(ItemCheck, events.ItemCheck, index);
    ForwardIndexed(Scroll, events.Scroll, index);
}

void ListBox::Reset() {
    SetColorDefaults(vbWindowBackground, vbWindowText);
    Styled::Reset();
    // Has to precede the refit below, which reads integralHeight from here.
    p_ = Props{};
    items_.Clear();
    // Fitting asks for the font. A form that is not loaded fits nothing yet: its load resets
    // every control again before anything reads them, and the static forms are built before
    // main, where resolving the font (fontconfig's start-up) would delay every program start.
    if (OwnerForm().IsLoaded()) RefitHeight(BoundsTwips().height);
}

void ListBox::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    // Unchecked cast: the caller must pass a ListBox. The ItemCheck and Scroll handlers are not
    // copied here.
    const auto& from = static_cast<const ListBox&>(lowest);
    p_ = from.p_;
    items_ = from.items_;
    requestedHeight_ = from.requestedHeight_;
}

// ---- ComboBox ---------------------------------------------------------------------------------

ComboBox::ComboBox(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
ComboBox::ComboBox(const ElementKey& key) : Styled(key) { Reset(); }

void ComboBox::Check(int index) const {
    if (!items_.Valid(index)) BadIndex();
}

void ComboBox::AddItem(std::string text, int index) {
    Touch();
    int pos = items_.Insert(std::move(text), index, p_.sorted);
    p_.newIndex = pos;
    if (p_.listIndex >= pos) ++p_.listIndex;
    Changed(Prop::Items);
}

void ComboBox::RemoveItem(int index) {
    Touch();
    items_.Remove(index);
    if (p_.listIndex == index) {
        p_.listIndex = -1;
        // A drop-down list shows the text of one of its items, so the text goes with the item. The
        // other styles keep what stands in the edit part.
        if (p_.style == vbComboDropdownList) {
            p_.text.clear();
            Changed(Prop::Text);
        }
    } else if (p_.listIndex > index) {
        --p_.listIndex;
    }
    p_.newIndex = -1;
    Changed(Prop::Items);
}

void ComboBox::Clear() {
    Touch();
    items_.Clear();
    p_.listIndex = -1;
    p_.newIndex = -1;
    p_.topIndex = 0;
    p_.text.clear();
    p_.selStart = p_.selLength = 0;
    Changed(Prop::Items);
    Changed(Prop::Text);
}

std::string ComboBox::List(int index) const {
    Touch();
    return items_.Valid(index) ? items_.At(index).text : std::string();
}

void ComboBox::SetList(int index, std::string text) {
    Touch();
    Check(index);
    items_.At(index).text = std::move(text);
    Changed(Prop::Items);
}

int ComboBox::ListCount() const {
    Touch();
    return items_.Count();
}

int ComboBox::ListIndex() const {
    Touch();
    return p_.listIndex;
}

// Copies the item's text into the box and selects it whole; -1 empties the text without a Click.
// Change is not raised in either case. Setting -1 when the index is already -1 returns early, so
// text typed by the user stays.
void ComboBox::SetListIndex(int index) {
    Touch();
    if (index < -1 || index >= items_.Count()) vb::Raise(vb::ErrInvalidPropertyValue);
    if (index == p_.listIndex) return;
    p_.listIndex = index;
    p_.text = index >= 0 ? items_.At(index).text : std::string();
    p_.selStart = 0;
    p_.selLength = static_cast<long>(p_.text.size());
    Changed(Prop::ListIndex);
    Changed(Prop::Text);
    if (index >= 0) Fire(Click);
}

std::int32_t ComboBox::ItemData(int index) const {
    Touch();
    Check(index);
    return items_.At(index).data;
}

void ComboBox::SetItemData(int index, std::int32_t data) {
    Touch();
    Check(index);
    items_.At(index).data = data;
}

int ComboBox::NewIndex() const {
    Touch();
    return p_.newIndex;
}

int ComboBox::TopIndex() const {
    Touch();
    return p_.topIndex;
}

void ComboBox::SetTopIndex(int index) {
    Touch();
    if (index < 0 || (index >= items_.Count() && index != 0)) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.topIndex = index;
    Changed(Prop::TopIndex);
}

const std::string& ComboBox::Text() const {
    Touch();
    return p_.text;
}

void ComboBox::SetText(std::string text) {
    Touch();
    int match = items_.FindExact(text);
    // The text is taken from the item, so with an entry "Bert" setting "BERT" shows "Bert". The
    // event is Click from SetListIndex, not Change.
    if (p_.style == vbComboDropdownList) {
        if (match < 0) vb::Raise(383, "", "'Text' property is read-only");
        SetListIndex(match);
        return;
    }
    if (p_.text == text) return;
    // Needs the old text and the old end of the selection, so it must run before p_.text is
    // replaced.
    p_.selStart = detail::CaretAfterNewText(typing_, p_.text, p_.selStart + p_.selLength, text);
    p_.text = std::move(text);
    // Follows the new text, or becomes -1 when no item matches, without raising Click.
    p_.listIndex = match;
    p_.selLength = 0;
    Changed(Prop::Text);
    Fire(Change);
}

long ComboBox::SelStart() const {
    Touch();
    return p_.selStart;
}

void ComboBox::SetSelStart(long start) {
    Touch();
    if (start < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    // Positions past the end are pulled back to it, and moving the start collapses the selection.
    p_.selStart = std::min(start, static_cast<long>(p_.text.size()));
    p_.selLength = 0;
    Changed(Prop::Selection);
}

long ComboBox::SelLength() const {
    Touch();
    return p_.selLength;
}

void ComboBox::SetSelLength(long length) {
    Touch();
    if (length < 0) vb::Raise(vb::ErrInvalidPropertyValue);
    // Limited to what follows the start: in "Hallo" with start 3, a length of 9 becomes 2.
    p_.selLength = std::min(length, static_cast<long>(p_.text.size()) - p_.selStart);
    Changed(Prop::Selection);
}

std::string ComboBox::SelText() const {
    Touch();
    return p_.text.substr(static_cast<std::size_t>(p_.selStart), static_cast<std::size_t>(p_.selLength));
}

bool ComboBox::Sorted() const {
    Touch();
    return p_.sorted;
}

void ComboBox::SetSorted(bool on) {
    Touch();
    p_.sorted = on;
}

int ComboBox::Style() const {
    Touch();
    return p_.style;
}

void ComboBox::SetStyle(int style) {
    Touch();
    // The range test relies on the style constants being ordered, with vbComboDropdown lowest and
    // vbComboDropdownList highest.
    if (style < vbComboDropdown || style > vbComboDropdownList) vb::Raise(vb::ErrInvalidPropertyValue);
    p_.style = style;
    Changed(Prop::Style);
}

bool ComboBox::Locked() const {
    Touch();
    return p_.locked;
}

void ComboBox::SetLocked(bool on) {
    Touch();
    p_.locked = on;
    Changed(Prop::Style);
}

const std::string& ComboBox::Placeholder() const {
    Touch();
    return p_.placeholder;
}

void ComboBox::SetPlaceholder(std::string text) {
    Touch();
    if (p_.placeholder == text) return;
    p_.placeholder = std::move(text);
    Changed(Prop::Style);
}

// Raises Click and OnChange even when the same item is picked again, but not Change. An open list
// stays open, so arrow keys can walk through it.
void ComboBox::UserSelectItem(int index) {
    if (!items_.Valid(index)) return;
    p_.listIndex = index;
    p_.text = items_.At(index).text;
    p_.selStart = 0;
    p_.selLength = static_cast<long>(p_.text.size());
    Changed(Prop::ListIndex);
    Changed(Prop::Text);
    Fire(Click);
    Fire(OnChange);
}

void ComboBox::UserOpenList() {
    if (p_.listOpen || p_.style == vbComboSimple) return;
    // Set before DropDown fires, so the handler finds ListOpen true, and a second open request
    // during it returns early.
    p_.listOpen = true;
    Changed(Prop::ListOpen);
    Fire(DropDown);
}

void ComboBox::UserCloseList() {
    if (!p_.listOpen) return;
    p_.listOpen = false;
    Changed(Prop::ListOpen);
}

// True tells the caller that the key was used to close the list.
bool ComboBox::UserEscape() {
    if (!p_.listOpen) return false;
    UserCloseList();
    return true;
}

void ComboBox::UserKeyDown(int keyCode, int shift) {
    if (detail::IsSelectAllKey(keyCode, shift)) {
        if (p_.style == vbComboDropdownList) return;
        p_.selStart = 0;
        p_.selLength = static_cast<long>(p_.text.size());
        Changed(Prop::Selection);
        return;
    }
    const bool alt = (shift & vbAltMask) != 0;
    // Must be handled before NavigateTo, which ignores Shift bits and would take Alt+Down for a
    // step to the next item.
    if (keyCode == vbKeyF4 || (alt && (keyCode == vbKeyDown || keyCode == vbKeyUp))) {
        if (p_.listOpen)
            UserCloseList();
        else
            UserOpenList();
        return;
    }
    if (keyCode == vbKeyReturn) {
        UserCloseList(); // Enter keeps the item the arrows picked
        return;
    }
    // NavigateTo treats Left and Right as steps, which would replace the text while the user moves
    // the caret.
    if (keyCode == vbKeyLeft || keyCode == vbKeyRight) return; // caret keys in the edit part
    int i = detail::NavigateTo(keyCode, p_.listIndex, items_.Count());
    if (i >= 0 && i != p_.listIndex) UserSelectItem(i);
}

bool ComboBox::UserType(char c) {
    if (p_.style == vbComboDropdownList || p_.locked) return false;
    // The cast matters where char is signed: Ü is 220 in Windows-1252 and would read as -36,
    // failing the test as a control character.
    if (static_cast<unsigned char>(c) < 32 && c != 8 && c != '\r') return false; // Escape, Ctrl+letter
    // Lives until this method returns, so it spans Change and OnChange; a SetText made by those
    // handlers passes typing_ on to the caret placement.
    detail::UserEdit typing(typing_);
    std::string before = p_.text;
    auto start = static_cast<std::size_t>(p_.selStart), length = static_cast<std::size_t>(p_.selLength);
    if (c == 8) {
        // Backspace without a selection widens it to the character before the caret, so the erase
        // below serves both cases. At the start of the text there is nothing to delete.
        if (length == 0) {
            if (start == 0) return false;
            --start;
            length = 1;
        }
        p_.text.erase(start, length);
        p_.selStart = static_cast<long>(start);
    } else if (c == '\r') {
        return false;
    } else {
        // Inserts when length is 0 and overwrites the selection otherwise: in "Hallo" with start 1
        // and length 2, typing e gives "Helo" with the caret at 2.
        p_.text.replace(start, length, 1, c);
        p_.selStart = static_cast<long>(start + 1);
    }
    p_.selLength = 0;
    // Typing a character over an identical selected one leaves the text equal, so no Change is
    // raised.
    if (p_.text == before) return false;
    // Typing an item's full text links the box to that item, ignoring case; other text gives -1.
    // Click is not raised for this.
    p_.listIndex = items_.FindExact(p_.text);
    Changed(Prop::Text);
    Fire(Change);
    Fire(OnChange);
    return true;
}

void ComboBox::WireArray(ArrayEvents& events, int index) {
    Control::WireArray(events, index);
    ForwardIndexed(Change, events.Change, index);
    ForwardIndexed(Scroll, events.Scroll, index);
    ForwardIndexed(DropDown, events.DropDown, index);
}

void ComboBox::Reset() {
    SetColorDefaults(vbWindowBackground, vbWindowText);
    Styled::Reset();
    p_ = Props{};
    items_.Clear();
}

void ComboBox::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    const auto& from = static_cast<const ComboBox&>(lowest);
    p_ = from.p_;
    // The copy starts with its list closed, even if the source's list is open at that moment.
    p_.listOpen = false;
    items_ = from.items_;
}

} // namespace rt
