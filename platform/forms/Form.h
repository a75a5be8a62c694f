#pragma once
// A window. Each window of the programs is a class derived from Form with one global
// instance; its controls are members constructed with the form and their name:
//
//   class FrmHaupt : public rt::Form {
//   public:
//       FrmHaupt() : Form("frmHaupt") { cmdOk.Click = [this] { cmdOk_Click(); }; }
//       rt::CommandButton cmdOk{*this, "cmdOk"};
//       void cmdOk_Click();
//   protected:
//       void Design() override;      // design-time properties, at every load
//       void Form_Load() override;
//   };
//   extern FrmHaupt frmHaupt;
//
// Life cycle as in the language: the first reference to a control or property loads the
// form (Form_Initialize once, then the design pass with events suppressed, then Form_Load);
// Show makes it visible (the first time: Resize, then Activate, Paint); Show(vbModal) runs a
// nested event loop until the form is hidden or unloaded; Unload asks Form_QueryUnload and
// Form_Unload (either may cancel), then returns every control to its not-loaded state. The
// form's own member variables keep their values.
//
// Geometry is in twips: Left/Top/Width/Height of the whole window; ScaleWidth/ScaleHeight
// (the drawing surface) of its client area.
#include "platform/forms/Control.h"
#include "platform/forms/Runtime.h"
#include "platform/gfx/Canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class ControlArrayBase;
class Menu;

class Form : public gfx::Canvas, public Object {
public:
    explicit Form(std::string name);
    ~Form() override;

    const std::string& Name() const override { return name_; }
    Form& OwnerForm() const override { return const_cast<Form&>(*this); }

    // ---- life cycle --------------------------------------------------------------------------
    bool IsLoaded() const noexcept; // never loads
    void Load();                    // the Load statement
    // vbModeless or vbModal. Error 400 when showing a visible form modally, 401 when showing a
    // modeless form while a modal one is displayed.
    void Show(int modal = vbModeless, Form* owner = nullptr);
    void Hide();
    // The Unload statement (UnloadMode vbFormCode). False when QueryUnload or Unload cancelled.
    bool Unload();
    // Unloading as the desktop session ends (UnloadMode vbAppWindows): a logout or kill.
    bool UnloadForSessionEnd() { return UnloadWith(vbAppWindows); }

    // ---- properties (each loads the form) -------------------------------------------------
    std::string Caption() const;
    void SetCaption(std::string caption);
    // What the window's title bar and the task bar show: the caption, or the program's title
    // (App.Title) while the caption is empty or still the form's internal name, which is
    // what a form whose design gives no caption starts with.
    std::string WindowTitle() const;
    bool Visible() const; // the surface's pixels: ScreenImage()
    void SetVisible(bool on);
    bool Enabled() const;
    void SetEnabled(bool on);
    double Left() const;
    void SetLeft(double twips);
    double Top() const;
    void SetTop(double twips);
    double Width() const;
    void SetWidth(double twips);   // error 384 while minimised or maximised
    double Height() const;
    void SetHeight(double twips);
    void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
              std::optional<double> height = {});
    int WindowState() const;
    void SetWindowState(int state); // vbNormal, vbMinimized, vbMaximized
    // The normal (restored) rectangle in twips whatever the window state: where the window
    // returns when it is restored (the system's window placement).
    struct Rect {
        double left = 0, top = 0, width = 0, height = 0;
    };
    Rect NormalBounds() const;
    // The outer rectangle on the screen as it shows now: the whole screen while maximised.
    Rect ScreenBounds() const;
    // Sets the normal rectangle in any window state, as the system's window placement does: in
    // the normal state it is Move; otherwise the window takes the place when it is restored
    // (no error 384, no Resize now).
    void SetNormalBounds(const Rect& r);
    int BorderStyle() const;
    void SetBorderStyle(int style);
    bool ControlBox() const;
    void SetControlBox(bool on);
    bool MinButton() const;
    void SetMinButton(bool on);
    bool MaxButton() const;
    void SetMaxButton(bool on);
    bool ShowInTaskbar() const;
    void SetShowInTaskbar(bool on);
    bool Moveable() const;
    void SetMoveable(bool on);
    int StartUpPosition() const;
    void SetStartUpPosition(int position);
    bool KeyPreview() const;
    void SetKeyPreview(bool on);
    int MousePointer() const;
    void SetMousePointer(int pointer);
    const gfx::Image& Icon() const;
    void SetIcon(const gfx::Image& icon);
    const std::string& Tag() const;
    void SetTag(std::string tag);
    // Always on top (the system's topmost window flag).
    bool Topmost() const;
    void SetTopmost(bool on);
    // The system's window-style word: the frame bits below. Until code sets it, it follows
    // BorderStyle, ControlBox, MinButton and MaxButton; once set, it decides the frame (title
    // bar, sizing frame, boxes) until the form unloads.
    std::int32_t WindowStyle() const;
    void SetWindowStyle(std::int32_t style);
    // The system menu: the commands it holds, in order (kScSeparator for its separator).
    // DeleteSystemMenuItem removes a command (false when absent); ResetSystemMenu brings back
    // the default menu. Without kScClose the user cannot close the window.
    const std::vector<int>& SystemMenu() const;
    bool DeleteSystemMenuItem(int command);
    void ResetSystemMenu();
    bool SystemMenuHas(int command) const;
    // A unique non-zero id while loaded; a new one after every load.
    std::int64_t hWnd() const;
    // The control with the keyboard focus (nullptr: none).
    Control* ActiveControl() const;
    // The language's Controls collection: every control, menu, timer and dialog control.
    const std::vector<Component*>& Controls() const;

    void SetFocus();
    void ZOrder(int position = vbBringToFront);
    // Shows `menu`'s items at (x, y) (default: the pointer) and runs the chosen item's Click
    // before returning. Error 5 when the menu has no items.
    void PopupMenu(Menu& menu, int flags = 0, std::optional<double> x = {}, std::optional<double> y = {},
                   Menu* defaultItem = nullptr);

    // The drawing surface's methods and properties (gfx::Canvas) load the form first.
    void Refresh() override; // raises Paint when AutoRedraw is off

    // ---- events (public: other code calls them as procedures) ----------------------------
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_Paint() {}
    virtual void Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}
    virtual void Form_Unload(int& /*Cancel*/) {}
    virtual void Form_Terminate() {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}
    virtual void Form_KeyPress(int& /*KeyAscii*/) {}
    virtual void Form_KeyUp(int& /*KeyCode*/, int /*Shift*/) {}
    virtual void Form_MouseDown(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {}
    virtual void Form_MouseMove(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {}
    virtual void Form_MouseUp(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {}
    virtual void Form_DragDrop(Control& /*Source*/, float /*X*/, float /*Y*/) {}
    virtual void Form_DragOver(Control& /*Source*/, float /*X*/, float /*Y*/, int /*State*/) {}
    virtual void Form_GotFocus() {}
    virtual void Form_LostFocus() {}

    // ---- front-end and runtime (never load the form) --------------------------------------
    // Controls, menus, timers and dialog controls in design order (array elements at their
    // array's place, by index).
    const std::vector<Component*>& Components() const noexcept { return components_; }
    // Menu items under `parent` (nullptr: the menu bar) in order.
    std::vector<Menu*> MenuItems(const Menu* parent = nullptr) const;
    // Design pass: moves a component (or a control array with its elements) behind every
    // other in the design order. A form whose menu items are declared in several groups of
    // its class lists its menu tree through this, so the items appear in menu order.
    void PlaceLast(Component& c);
    void PlaceLast(ControlArrayBase& a);
    bool IsModal() const noexcept { return modal_; }
    bool IsShown() const noexcept; // loaded and visible
    // Made visible at least once since it was loaded (a window loaded and unloaded unseen has
    // never had a place on the screen).
    bool ShownSinceLoad() const noexcept { return shownSinceLoad_; }
    // The client area's size in pixels.
    int ClientWidthPx() const noexcept { return PixelWidth(); }
    int ClientHeightPx() const noexcept { return PixelHeight(); }
    // Height of the menu bar in pixels (0 without visible top-level menus).
    int MenuBarHeightPx() const;

protected:
    // Design-time properties: captions, geometry, styles, containers, array elements.
    // Runs at every load before Form_Load, with events suppressed.
    virtual void Design() {}
    // Where the window first appears when it names no place of its own (StartUpPosition
    // "Windows default" and no position given since the load): its outer rectangle. The
    // system's way: its own size, clear of the windows shown (DefaultPlace.h).
    virtual Rect FirstPlace();

    // Using the surface references the form: it loads; colour and picture changes reach the observer.
    void BeforeCanvasUse() const override { EnsureLoaded(); }
    void CanvasPropertyChanged(gfx::CanvasProp p) override;

private:
    friend struct detail::Access;
    friend class Component;
    friend class ControlArrayBase;
    friend class Menu;
    friend void Release(Form& form);

    enum class State { Unloaded, Loading, Loaded, Unloading };
    struct Props {
        std::string caption;
        double left = 0, top = 0, width = 4800, height = 3600; // twips
        bool visible = false;
        bool enabled = true;
        int windowState = vbNormal;
        int borderStyle = vbSizable;
        bool controlBox = true, minButton = true, maxButton = true;
        bool showInTaskbar = true, moveable = true;
        int startUpPosition = vbStartUpWindowsDefault;
        bool placed = false; // a position was given since the load (design, code, placement)
        bool codePlaced = false; // code gave a position after the design (a restored placement)
        bool keyPreview = false;
        int mousePointer = vbDefault;
        gfx::Image icon;
        std::string tag;
        bool topmost = false;
        double normalWidth = 0, normalHeight = 0; // size before maximising
        std::optional<std::int32_t> style;        // set by code: overrides the derived style
        std::vector<int> systemMenu = DefaultSystemMenu();
    };
    static std::vector<int> DefaultSystemMenu();

    void EnsureLoaded() const;
    void Register(Component& c);
    void Unregister(Component& c);
    void Register(ControlArrayBase& a);
    void Unregister(ControlArrayBase& a);
    void ResetForLoad();
    // Unloads without events (the runtime reset, End in tests, destruction).
    void Teardown(bool notify);
    bool UnloadWith(int unloadMode);
    bool UpdateClientSize(bool raiseResize); // true when the client size changed
    void SetOuterSize(double width, double height, bool raiseResize);
    void FireResize();
    // The system's default place at the first show: FirstPlace's rectangle.
    void PlaceClearOfShownWindows();
    // A place given after the design keeps the window off its centring start-up position.
    void NotePlacedByCode();
    void MenuLayoutChanged();
    bool Quiet() const noexcept { return state_ == State::Loading; }
    bool Announced() const noexcept { return announced_; }
    void Changed(Prop p);

    std::string name_;
    State state_ = State::Unloaded;
    bool initialized_ = false;
    bool announced_ = false;
    bool shownSinceLoad_ = false;
    bool modal_ = false;
    bool inPaint_ = false;
    Props p_;
    std::int64_t hwnd_ = 0;
    Control* active_ = nullptr;
    // The control that lost the focus by being disabled or hidden (itself or a container): it
    // takes it back when it can again, unless the focus went elsewhere meanwhile.
    Control* focusAside_ = nullptr;
    std::vector<Component*> components_;
    std::vector<ControlArrayBase*> arrays_;
};

// Window-style bits and system-menu commands (the system's standard values).
constexpr std::int32_t kWsCaption = 0x00C00000;
constexpr std::int32_t kWsSysMenu = 0x00080000;
constexpr std::int32_t kWsThickFrame = 0x00040000;
constexpr std::int32_t kWsMinimizeBox = 0x00020000;
constexpr std::int32_t kWsMaximizeBox = 0x00010000;
constexpr int kScSize = 0xF000;
constexpr int kScMove = 0xF010;
constexpr int kScMinimize = 0xF020;
constexpr int kScMaximize = 0xF030;
constexpr int kScClose = 0xF060;
constexpr int kScRestore = 0xF120;
constexpr int kScSeparator = 0;

namespace detail {
// The observer's property for a surface's property change.
Prop ToProp(gfx::CanvasProp p) noexcept;
} // namespace detail

// Loaded forms in load order (the language's Forms collection).
const std::vector<Form*>& Forms();
// A control's outer rectangle on the screen, in twips (its form as ScreenBounds shows it).
Form::Rect ScreenRectOf(const Control& control);
// Every form instance, loaded or not.
const std::vector<Form*>& AllForms();

// The Load and Unload statements.
inline void Load(Form& form) { form.Load(); }
inline void Unload(Form& form) { form.Unload(); }
// `Set frm = Nothing`: unloads the form (with its events), runs Form_Terminate, and makes
// the next reference initialise it again.
void Release(Form& form);

} // namespace rt
