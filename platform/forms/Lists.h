#pragma once
// ListBox and ComboBox with the language's rules:
//  - setting ListIndex raises Click when it changes (a list box also when it changes to -1;
//    a combo box only for an item); setting the same index raises nothing;
//  - AddItem(text[, index]) inserts; with Sorted and no index the item goes to its place in
//    case-insensitive order; NewIndex tells where. RemoveItem of the selected item leaves
//    ListIndex -1 without an event; Clear raises nothing;
//  - a list box with Style 1 shows check boxes: Selected(i) is the check mark and changing
//    it raises ItemCheck;
//  - a combo box's Text raises Change when it differs; a drop-down list (Style 2) only takes
//    texts of its items (error 383 otherwise);
//  - a combo box raises DropDown when its list opens (a click on the arrow, Alt+Down, F4);
//    closing it without a pick (Escape, a click elsewhere) raises nothing;
//  - a list box's height snaps to whole entries (IntegralHeight, on by default), so no entry
//    is shown cut off; Height reads the snapped value.
#include "platform/forms/Control.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The items of a list or combo box.
class ListItems {
public:
    struct Item {
        std::string text;
        std::int32_t data = 0;
        bool selected = false;
    };
    int Count() const noexcept { return static_cast<int>(items_.size()); }
    // Where AddItem puts `text` (index -1: at the end, or in sorted order); error 5 when
    // index is outside 0..Count.
    int Insert(std::string text, int index, bool sorted);
    void Remove(int index); // error 5 when outside
    void Clear() noexcept { items_.clear(); }
    Item& At(int i) { return items_[static_cast<std::size_t>(i)]; }
    const Item& At(int i) const { return items_[static_cast<std::size_t>(i)]; }
    bool Valid(int i) const noexcept { return i >= 0 && i < Count(); }
    // The first item equal to `text` ignoring case, or -1.
    int FindExact(std::string_view text) const;

private:
    std::vector<Item> items_;
};

class ListBox : public Styled {
public:
    ListBox(Form& owner, std::string name);
    explicit ListBox(const ElementKey& key);
    const char* KindName() const noexcept override { return "ListBox"; }
    bool CanFocus() const noexcept override { return true; }

    void AddItem(std::string text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    std::string List(int index) const;        // "" outside the list
    void SetList(int index, std::string text); // error 381 outside the list
    int ListCount() const;
    int ListIndex() const;
    void SetListIndex(int index); // -1 ... ListCount-1, else error 380
    std::int32_t ItemData(int index) const;   // error 381 outside
    void SetItemData(int index, std::int32_t data);
    bool Selected(int index) const;           // error 381 outside
    void SetSelected(int index, bool on);
    int SelCount() const;
    int TopIndex() const;
    void SetTopIndex(int index);
    int NewIndex() const;
    std::string Text() const; // the selected item's text
    void SetText(const std::string& text); // selects the item with that text
    bool Sorted() const;
    void SetSorted(bool on);       // design pass
    int MultiSelect() const;
    void SetMultiSelect(int mode); // design pass: 0 none, 1 simple, 2 extended
    int Style() const;
    void SetStyle(int style);      // design pass: 0 standard, 1 check boxes
    int Columns() const;
    void SetColumns(int columns);
    bool IntegralHeight() const;
    void SetIntegralHeight(bool on); // design pass
    // The height of one entry in pixels (the font's line height).
    int ItemHeightPx() const;

    std::function<void(int Item)> ItemCheck;
    std::function<void()> Scroll;
    struct ArrayEvents : Control::ArrayEvents {
        std::function<void(int Index, int Item)> ItemCheck;
        std::function<void(int Index)> Scroll;
    };
    void WireArray(ArrayEvents& events, int index);

    // ---- user input (used by Input) -------------------------------------------------------
    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }
    void UserKeyDown(int keyCode, int shift) override; // arrows, pages, Home, End move the selection
    // A click on item `index` with Shift bits: selects per MultiSelect, then Click.
    void UserClickItem(int index, int shift);
    // A click on the check box of item `index` (Style 1): toggles it, ItemCheck, Click.
    void UserCheckItem(int index);
    const ListItems& Items() const noexcept { return items_; }

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;
    double FitHeightTwips(double twips) override;
    void MetricsChanged() override;

private:
    void Check(int index) const; // error 381 outside
    void SetIndexQuiet(int index);
    double requestedHeight_ = 0; // twips, before snapping
    struct Props {
        int listIndex = -1;
        int topIndex = 0;
        int newIndex = -1;
        bool sorted = false;
        int multiSelect = 0;
        int style = 0;
        int columns = 0;
        bool integralHeight = true;
        int anchor = -1; // extended selection anchor
    };
    Props p_;
    ListItems items_;
};

class ComboBox : public Styled {
public:
    ComboBox(Form& owner, std::string name);
    explicit ComboBox(const ElementKey& key);
    const char* KindName() const noexcept override { return "ComboBox"; }
    bool CanFocus() const noexcept override { return true; }

    void AddItem(std::string text, int index = -1);
    void RemoveItem(int index);
    void Clear(); // items and (drop-down combos) the text, without events
    std::string List(int index) const;
    void SetList(int index, std::string text);
    int ListCount() const;
    int ListIndex() const;
    // Shows the item's text; Click when the index changes to an item.
    void SetListIndex(int index);
    std::int32_t ItemData(int index) const;
    void SetItemData(int index, std::int32_t data);
    int NewIndex() const;
    int TopIndex() const;
    void SetTopIndex(int index);
    const std::string& Text() const;
    // The caret goes to the start, except while the box's own Change for typed text runs:
    // then it keeps its distance from the end.
    void SetText(std::string text);
    long SelStart() const;
    void SetSelStart(long start);
    long SelLength() const;
    void SetSelLength(long length);
    std::string SelText() const;
    bool Sorted() const;
    void SetSorted(bool on);
    int Style() const;
    void SetStyle(int style); // design pass: vbComboDropdown, vbComboSimple, vbComboDropdownList
    bool Locked() const;
    void SetLocked(bool on);
    // The grey hint an empty edit part shows (a cue banner). Never part of Text: an empty box
    // reads as empty.
    const std::string& Placeholder() const;
    void SetPlaceholder(std::string text);

    std::function<void()> Change, Scroll, DropDown;
    // Raised only by the user's choice or typing (after Click or Change), never from code.
    std::function<void()> OnChange;
    struct ArrayEvents : Control::ArrayEvents {
        std::function<void(int Index)> Change, Scroll, DropDown;
    };
    void WireArray(ArrayEvents& events, int index);

    // ---- user input (used by Input) -------------------------------------------------------
    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }
    // Up/down arrows pick the neighbour item; Alt+Down, Alt+Up and F4 open or close the list;
    // Ctrl+A selects the whole text of the edit part.
    void UserKeyDown(int keyCode, int shift) override;
    void UserKeyPress(int keyAscii) override { UserType(static_cast<char>(keyAscii)); }
    bool UserEscape() override; // closes an open list
    bool TakesEnter() const noexcept override { return p_.listOpen; }
    // The list opens (DropDown) or closes (nothing fires); a simple combo has no list to open.
    void UserOpenList();
    void UserCloseList();
    bool ListOpen() const noexcept { return p_.listOpen; }
    bool TakesText() const noexcept override { return p_.style != vbComboDropdownList; }
    // Picks item `index` from the list: the text follows, then Click.
    void UserSelectItem(int index);
    // One typed character (not for drop-down lists). True when the text changed.
    bool UserType(char c);
    const ListItems& Items() const noexcept { return items_; }

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    void Check(int index) const;
    struct Props {
        std::string text;
        int listIndex = -1;
        int topIndex = 0;
        int newIndex = -1;
        bool sorted = false;
        int style = vbComboDropdown;
        bool locked = false;
        bool listOpen = false;
        long selStart = 0, selLength = 0;
        std::string placeholder;
    };
    Props p_;
    ListItems items_;
    bool typing_ = false; // the user's edit is raising Change
};

} // namespace rt
