#pragma once
// The base classes of everything a form holds.
//
//   Component  a named member of a form (controls, menus, timers, dialog controls); may be an
//              element of a control array. Any property access loads the form first, as the
//              language loads a form when one of its controls is referenced.
//   Control    a visible control: geometry in its container's units, Visible, Enabled, focus,
//              drag and drop, and the events common to visible controls.
//   Styled     a control with BackColor, ForeColor and a font (picture boxes take these from
//              their drawing surface instead).
//
// Events are std::function members named as the language's events; a form wires them in its
// constructor (cmdOk.Click = [this]{ cmdOk_Click(); };). Elements of a control array raise
// the array's slots, which take the element's Index first.
//
// A new kind of control is one class: derive from Control or Styled; give it the two
// constructors (owner and name; ElementKey) that end with Reset(), KindName(), properties
// that start with Touch() and end with Changed() / Fire(), Reset() and CopyFrom() for its own
// state, an ArrayEvents struct plus WireArray() when it has events of its own, and the
// user-input hooks below (ClickOnRelease, UserClick, UserKeyDown, ...) where it reacts to
// the mouse or keys in its own way.
#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/gfx/Font.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace rt {

class ControlArrayBase;
class Menu;
class Form;
namespace detail {
struct Access;
}

// Proof that a control-array element is being created by its array (only the array can make
// one); kinds take it in their element constructor.
class ElementKey {
public:
    Form& form() const noexcept { return form_; }
    ControlArrayBase& array() const noexcept { return array_; }
    int index() const noexcept { return index_; }

private:
    friend class ControlArrayBase;
    ElementKey(Form& form, ControlArrayBase& array, int index) : form_(form), array_(array), index_(index) {}
    Form& form_;
    ControlArrayBase& array_;
    int index_;
};

// Makes `own` call `indexed` with `index` first (how an array element raises its array's events).
template <class... A>
void ForwardIndexed(std::function<void(A...)>& own, const std::function<void(int, A...)>& indexed, int index) {
    own = [&indexed, index](A... a) {
        if (indexed) indexed(index, std::forward<A>(a)...);
    };
}

class Component : public Object {
public:
    Component(Form& owner, std::string name);
    explicit Component(const ElementKey& key);
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const override { return name_; }
    int Index() const override { return index_; }
    Form& OwnerForm() const override { return form_; }
    Form& Parent() const; // the language's Parent (loads the form)
    ControlArrayBase* Array() const noexcept { return array_; }
    const std::string& Tag() const;
    void SetTag(std::string tag);
    // The language's name of the kind ("CommandButton").
    virtual const char* KindName() const noexcept = 0;

protected:
    // Loads the owning form when it is not loaded (call at the start of every property).
    void Touch() const;
    // Events are suppressed (the form's design pass).
    bool Quiet() const;
    // Raises an event slot unless events are suppressed.
    template <class Slot, class... A>
    void Fire(const Slot& slot, A&&... args) const {
        if (slot && !Quiet()) slot(std::forward<A>(args)...);
    }
    // Tells the observer (not during the design pass).
    void Changed(Prop p);

    // Back to the kind's defaults (before every design pass).
    virtual void Reset();
    // A run-time Load of an array element copies the lowest element's properties.
    virtual void CopyFrom(const Component& lowest);
    // The form finished its design pass / is being unloaded.
    virtual void OnFormLoaded() {}
    virtual void OnFormUnloading() {}

private:
    friend struct detail::Access;
    friend class ControlArrayBase;
    friend class Form;

    Form& form_;
    std::string name_;
    ControlArrayBase* array_ = nullptr;
    int index_ = -1;
    bool designElement_ = false; // an array element the design pass created
    std::uint32_t seq_ = 0;      // declaration order; array elements share their array's
    std::string tag_;
};

class Control : public Component {
public:
    Control(Form& owner, std::string name);
    explicit Control(const ElementKey& key);
    ~Control() override;

    // Geometry in the container's units: twips, or the container's scale when the container
    // (form or picture box) has another ScaleMode. Negative sizes raise error 380.
    double Left() const;
    void SetLeft(double v);
    double Top() const;
    void SetTop(double v);
    double Width() const;
    void SetWidth(double v);
    double Height() const;
    void SetHeight(double v);
    void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
              std::optional<double> height = {});
    // The same in twips relative to the container's client origin (front-end, input).
    void SetBoundsTwips(std::optional<double> left, std::optional<double> top,
                        std::optional<double> width, std::optional<double> height);

    bool Visible() const;
    void SetVisible(bool on);
    bool Enabled() const;
    void SetEnabled(bool on);
    int MousePointer() const;
    void SetMousePointer(int pointer);
    const std::string& ToolTipText() const;
    void SetToolTipText(std::string text);
    int TabIndex() const;
    void SetTabIndex(int index);
    bool TabStop() const;
    void SetTabStop(bool on);
    bool CausesValidation() const;
    void SetCausesValidation(bool on);
    int DragMode() const;
    void SetDragMode(int mode);
    // The Frame or PictureBox holding this control; nullptr: the form itself.
    Control* Container() const;
    void SetContainer(Control& container); // a Frame or PictureBox of the same form
    void SetContainerToForm();

    // Error 5 when the form is hidden, the control cannot take the focus, or it (or a
    // container) is hidden or disabled.
    void SetFocus();
    void ZOrder(int position = vbBringToFront);
    virtual void Refresh();
    // vbBeginDrag starts a drag of this control; vbEndDrag drops it on the object under the
    // pointer; vbDragCancel ends it without a drop.
    void Drag(int action = vbBeginDrag);
    // A unique id per loaded window (0 for windowless kinds such as labels).
    std::int64_t hWnd() const;

    // ---- events common to visible controls -------------------------------------------------
    std::function<void()> Click, DblClick;
    std::function<void(int Button, int Shift, float X, float Y)> MouseDown, MouseMove, MouseUp;
    std::function<void(int& KeyCode, int Shift)> KeyDown, KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void()> GotFocus, LostFocus;
    std::function<void(Control& Source, float X, float Y)> DragDrop;
    std::function<void(Control& Source, float X, float Y, int State)> DragOver;
    std::function<void(bool& Cancel)> Validate;
    // The focus moved from this control to another of its form (not raised when the form
    // itself loses the activation, unlike LostFocus).
    std::function<void()> OnExit;

    // Hint texts: the tool tip, shown only while ShowHint is on.
    const std::string& Hint() const { return ToolTipText(); }
    void SetHint(std::string text) { SetToolTipText(std::move(text)); }
    bool ShowHint() const;
    void SetShowHint(bool on);

    struct ArrayEvents {
        std::function<void(int Index)> Click, DblClick;
        std::function<void(int Index, int Button, int Shift, float X, float Y)> MouseDown, MouseMove, MouseUp;
        std::function<void(int Index, int& KeyCode, int Shift)> KeyDown, KeyUp;
        std::function<void(int Index, int& KeyAscii)> KeyPress;
        std::function<void(int Index)> GotFocus, LostFocus;
        std::function<void(int Index, Control& Source, float X, float Y)> DragDrop;
        std::function<void(int Index, Control& Source, float X, float Y, int State)> DragOver;
        std::function<void(int Index, bool& Cancel)> Validate;
    };
    // Connects this element's slots to its array's (used by ControlArray).
    void WireArray(ArrayEvents& events, int index);

    // ---- how the kind takes user input (called by Input) ----------------------------------
    enum class ReleaseClick { None, AfterMouseUp, BeforeMouseUp };
    // What releasing `button` over the pressed control raises besides MouseUp (default:
    // Click after MouseUp, for any button).
    virtual ReleaseClick ClickOnRelease(int /*button*/) const noexcept { return ReleaseClick::AfterMouseUp; }
    // The pop-up menu a right-button release over the control opens after MouseUp (none: nullptr).
    virtual Menu* ContextMenu() const noexcept { return nullptr; }
    // A user's click (a check box toggles first, an option button selects itself).
    virtual void UserClick() { Fire(Click); }
    // Keys the control handles itself after its KeyDown / KeyPress events let them through.
    virtual void UserKeyDown(int /*keyCode*/, int /*shift*/) {}
    virtual void UserKeyPress(int /*keyAscii*/) {}
    // Space clicks it (on key up); Enter goes to it rather than to the default button; typed
    // text goes into it (input::TypeText).
    virtual bool ClicksOnSpace() const noexcept { return false; }
    virtual bool TakesEnter() const noexcept { return false; }
    virtual bool TakesText() const noexcept { return false; }
    // Kinds without DblClick (buttons, check boxes) take a double click's second press as
    // another press.
    virtual bool TakesDoubleClick() const noexcept { return true; }
    // Escape used by the control itself (an open drop-down list closes) before the form's
    // cancel button sees it.
    virtual bool UserEscape() { return false; }

    // ---- front-end and runtime -------------------------------------------------------------
    struct Rect {
        double left = 0, top = 0, width = 0, height = 0;
    };
    // Twips, relative to the container's client area (never loads the form).
    Rect BoundsTwips() const noexcept { return {c_.left, c_.top, c_.width, c_.height}; }
    // Whether the kind takes the keyboard focus.
    virtual bool CanFocus() const noexcept { return false; }
    // Frames and picture boxes hold other controls.
    virtual bool IsContainer() const noexcept { return false; }
    // Windowed kinds have an hWnd (labels, images, shapes and lines do not).
    virtual bool IsWindowed() const noexcept { return true; }
    // Visible/enabled including every container (what input needs).
    bool ShownAndEnabled() const;
    int ZPosition() const noexcept { return c_.z; }
    // Twips (relative to the container's client origin) <-> the container's units; `size`
    // converts an extent (no origin, never negative).
    double ToContainerUnits(double twips, bool vertical, bool size) const;
    double FromContainerUnits(double units, bool vertical, bool size) const;
    // The client area's origin inside the form's client area, in pixels.
    void ClientOriginPx(int& x, int& y) const;

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;
    void OnFormLoaded() override;
    void OnFormUnloading() override;
    // The control's size in twips changed (picture boxes resize their surface).
    virtual void SizeChanged() {}
    // The height the kind takes when `twips` is asked for (list boxes snap to whole entries).
    virtual double FitHeightTwips(double twips) { return twips; }
    // Fits the current height again (after what FitHeightTwips depends on changed).
    void RefitHeight(double requestedTwips);
    // The offset of the client area inside the control in pixels (picture box borders).
    virtual int ClientInsetPx() const noexcept { return 0; }
    // For kinds that own their children's placement (page controls and their sheets): the
    // container and visibility without loading the form.
    void AttachToContainer(Control* container) noexcept { c_.container = container; }
    void SetShownQuiet(bool on);

private:
    friend struct detail::Access;
    friend class ControlArrayBase;
    friend class Form;

    struct Props {
        double left = 0, top = 0, width = 1215, height = 495; // twips
        bool visible = true;
        bool enabled = true;
        int mousePointer = vbDefault;
        std::string toolTip;
        int tabIndex = 0;
        bool tabStop = true;
        bool causesValidation = true;
        int dragMode = vbManual;
        Control* container = nullptr;
        int z = 0;
        bool showHint = true;
    };
    Props c_;
    std::int64_t hwnd_ = 0;
};

// A control with colours and a font of its own.
class Styled : public Control {
public:
    Styled(Form& owner, std::string name);
    explicit Styled(const ElementKey& key);

    std::int32_t BackColor() const;
    void SetBackColor(std::int32_t color);
    std::int32_t ForeColor() const;
    void SetForeColor(std::int32_t color);
    const std::string& FontName() const;
    void SetFontName(std::string name);
    double FontSize() const;
    void SetFontSize(double points); // > 0 and < 2048, else error 380
    bool FontBold() const;
    void SetFontBold(bool on);
    bool FontItalic() const;
    void SetFontItalic(bool on);
    bool FontUnderline() const;
    void SetFontUnderline(bool on);
    bool FontStrikethru() const;
    void SetFontStrikethru(bool on);
    const gfx::FontSpec& Font() const;
    void SetFont(const gfx::FontSpec& font);
    int Appearance() const; // 0 flat, 1 3D
    void SetAppearance(int appearance);

protected:
    // The kind's default colours (its Reset() sets them before calling Styled::Reset()).
    void SetColorDefaults(std::int32_t back, std::int32_t fore) noexcept {
        defaults_.back = back;
        defaults_.fore = fore;
    }
    // After a font property or Appearance changed (sizes that depend on them follow).
    virtual void MetricsChanged() {}
    // The font and appearance as they are (never loads the form: for use while designing).
    const gfx::FontSpec& CurrentFont() const noexcept { return s_.font; }
    int CurrentAppearance() const noexcept { return s_.appearance; }
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    struct StyleProps {
        std::int32_t back = vbButtonFace;
        std::int32_t fore = vbButtonText;
        gfx::FontSpec font;
        int appearance = 1;
    };
    StyleProps s_;
    StyleProps defaults_;
};

} // namespace rt
