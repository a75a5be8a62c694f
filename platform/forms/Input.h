#pragma once
// User input: what the front-end reports and what tests script. Each function applies the
// language's rules at once (focus changes, the order MouseDown - MouseUp - Click, KeyPreview,
// selection rules) and returns false when the input could not arrive: the form is not shown,
// is disabled or lies behind a modal form, or the control (or a container) is hidden or
// disabled.
//
// Positions are in the receiving object's scale (a picture box with a user scale gets scaled
// values) or, with the Px functions, in pixels of its client area. While a mouse button is
// held, moves and the release go to the control that was pressed, wherever they happen.
#include "platform/forms/Constants.h"
#include "platform/forms/KeyCodes.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace rt {

class ComboBox;
class Control;
class DirListBox;
class FileListBox;
class FlexGrid;
class Form;
class ListBox;
class Menu;
class Object;
class ScrollBar;
class TrackBar;
class PageControl;
class TabSheet;
class CheckListBox;

// The mouse wheel has no event of its own in the language; the programs route it through
// their window hook. The handler receives every wheel input.
struct WheelEvent {
    Form* form = nullptr;
    Control* control = nullptr; // under the pointer (nullptr: the form)
    std::int64_t hWnd = 0;      // of the control, or of the form
    int delta = 0;              // 120 per notch, positive away from the user
    int shift = 0;
    int button = 0;             // mouse buttons held (vbLeftButton | ...)
    float x = 0, y = 0;         // in the target's scale
    int screenX = 0, screenY = 0; // the pointer in screen pixels (negative left of or above the main screen)
};
void SetWheelHandler(std::function<void(const WheelEvent&)> handler);

// Every press and release of a mouse button, before the runtime delivers it (the programs'
// thread mouse hook); the hook cannot stop the input.
struct MouseButtonEvent {
    Form* form = nullptr;
    Control* control = nullptr; // that receives it (nullptr: the form)
    std::int64_t hWnd = 0;      // of the control, or of the form for windowless controls
    int button = 0;             // vbLeftButton, vbRightButton or vbMiddleButton
    bool down = false;
    int screenX = 0, screenY = 0; // the pointer in screen pixels
};
void SetMouseButtonHook(std::function<void(const MouseButtonEvent&)> hook);

namespace input {

// ---- mouse (target: a form or a control) -------------------------------------------------
bool MouseDown(Object& target, int button, int shift, float x, float y);
bool MouseMove(Object& target, int shift, float x, float y); // Button: the held buttons
bool MouseUp(Object& target, int button, int shift, float x, float y);
bool MouseDownPx(Object& target, int button, int shift, int px, int py);
bool MouseMovePx(Object& target, int shift, int px, int py);
bool MouseUpPx(Object& target, int button, int shift, int px, int py);
// The window system holds no button before this press: forget buttons whose release went
// elsewhere (a pop-up menu or a blocked window took it), so the press starts a new capture.
void NoButtonsHeld();
// Press and release at the centre (or at x, y): MouseDown, MouseUp and Click as the kind
// does it (an option button raises Click before MouseUp; a check box toggles; buttons, check
// and option boxes react to the left button only).
bool Click(Object& target, int button = vbLeftButton, int shift = 0);
bool ClickAt(Object& target, float x, float y, int button = vbLeftButton, int shift = 0);
// The second press of a double click (in place of its MouseDown): DblClick; the release that
// follows raises MouseUp only. Buttons and check boxes take it as another press.
bool DblClick(Object& target, int button, int shift, float x, float y);
bool DblClickPx(Object& target, int button, int shift, int px, int py);
// A whole double click at the centre: MouseDown, MouseUp, Click, DblClick, MouseUp (buttons
// and check boxes: two clicks).
bool DoubleClick(Object& target, int button = vbLeftButton, int shift = 0);
// The mouse wheel over `target` (delta: 120 per notch); goes to the wheel handler.
bool Wheel(Object& target, int delta, int shift = 0);

// ---- lists --------------------------------------------------------------------------------
bool ClickItem(ListBox& list, int index, int shift = 0);
bool DoubleClickItem(ListBox& list, int index);
bool CheckItem(ListBox& list, int index); // the check box of an item (Style 1)
// Opens the list (DropDown, unless open already), picks the item, closes the list, Click.
bool SelectItem(ComboBox& combo, int index);
// The arrow of a combo box opens its list (DropDown); closing it picks nothing (no Click).
bool OpenList(ComboBox& combo);
bool CloseList(ComboBox& combo);
bool OpenFolder(DirListBox& dirs, int index); // double click on an entry
bool ClickItem(FileListBox& files, int index);
bool DoubleClickItem(FileListBox& files, int index);
bool ClickCell(FlexGrid& grid, int row, int col);

// ---- keyboard -----------------------------------------------------------------------------
// Typing into a text or combo box (focus goes there first): per character KeyPress, then the
// edit and Change.
bool TypeText(Control& box, std::string_view cp1252);
// Keys go to the focused control of `form` (the form itself when none). With KeyPreview the
// form's handler runs first; KeyCode or KeyAscii set to 0 stops the key there. Menu shortcuts,
// Tab, Enter (default button), Escape (cancel button) and the controls' own keys (arrows in
// lists and scroll bars, space on buttons) are applied as the language does.
// `repeat`: the window system repeats a key held down. The language raises KeyDown for every
// repeat as for a press; code that counts presses asks KeyDownIsRepeat.
bool KeyDown(Form& form, int keyCode, int shift = 0, bool repeat = false);
bool KeyPress(Form& form, int keyAscii);
// A key's release reaches a form that heard its KeyDown also when other input could not
// arrive there now (a modal form shown meanwhile, the form disabled or hidden).
bool KeyUp(Form& form, int keyCode, int shift = 0);
// KeyDown, KeyPress (for keys that type a character), KeyUp.
bool Key(Form& form, int keyCode, int shift = 0);
// True while the KeyDown being delivered is a held key's repeat; false for a press, outside
// KeyDown, and for any other input delivered meanwhile (a click a handler's DoEvents runs).
bool KeyDownIsRepeat();

// ---- focus, forms, menus, scroll bars -------------------------------------------------------
// Whether no modal display keeps input from `form`: none is displayed, `form` is the topmost
// modal one, or that one's own handlers showed `form`.
bool Reachable(const Form& form);
bool Focus(Control& control); // the user moves the focus there (Validate may refuse)
bool ActivateForm(Form& form);
// The close box: QueryUnload with UnloadMode 0, then Unload. True when the form unloaded.
bool CloseForm(Form& form);
bool ResizeForm(Form& form, double widthTwips, double heightTwips);
bool MoveForm(Form& form, double leftTwips, double topTwips);
bool SetWindowState(Form& form, int state);
// The whole choice of an item: Click of every enclosing menu (opening it), then the item's.
bool ChooseMenu(Menu& item);
// The same in steps, as a user opens the menus one by one: opening a menu on the bar or a
// sub-menu raises its Click alone; choosing an item of an open menu raises the item's alone.
bool OpenMenu(Menu& menu);
bool ChooseOpenedItem(Menu& item);
bool ScrollLine(ScrollBar& bar, int direction); // arrow: +1 towards Max, -1 towards Min
bool ScrollPage(ScrollBar& bar, int direction);
bool ScrollThumb(ScrollBar& bar, int value);    // dragging the thumb (Scroll)
bool ScrollThumbRelease(ScrollBar& bar);        // Change
bool ScrollTo(ScrollBar& bar, int value);       // thumb dragged there and released
bool MoveTrackBar(TrackBar& bar, int position);  // the thumb dragged there (OnChange)
bool SelectPage(PageControl& pages, TabSheet& sheet); // a click on the sheet's tab
bool ClickCheck(CheckListBox& list, int row);   // the check box of a row
bool ClickRow(CheckListBox& list, int row);     // the text of a row

// ---- drag and drop ------------------------------------------------------------------------
// A drag starts with Control::Drag(vbBeginDrag) or a press on a control with DragMode
// vbAutomatic. While it runs, MouseMove raises DragOver on what is under the pointer and
// MouseUp drops there (the source gets neither).
// The pointer moves over `target` during a drag: DragOver (enter, over, leave on the last).
bool DragOver(Object& target, float x, float y);
// The button is released over `target`: DragDrop with the dragged control.
bool Drop(Object& target, float x, float y);

} // namespace input
} // namespace rt
