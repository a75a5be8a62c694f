// The icon window itself: its design, loading and unloading, the icon layout, scrolling and
// the menu captions.
#include "editor/library/frmIcons.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/frmShowpartIcon.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

// Wires the window's events, sets up its design, and builds or removes the grid of icons that the
// figure library is shown in. Icon 0 belongs to the design and sets the size; picIcon_Erstellen
// places the others relative to it, and PicIcons_Unload takes them away again. All icons sit in
// frmPicContainer, which slides behind the clipping frame frmRahmen: scrPosition's value alone
// decides its offset, and the wheel changes that value rather than the container. Loading
// publishes the window handle and hooks the window procedure, and unloading undoes the hook.
FrmIcons frmIcons;
int64_t MausradIconFenster = 0;
bool IconMenueAktiv = false;

namespace {

constexpr double kFensterBreite = 3750;
// The scroll bar and the clipping frame end this much above the window's bottom edge.
constexpr double kUntererRand = 420;
// The container's Top is -Value × this.
constexpr double kTwipsProSchritt = 5;

// Writes nothing while LogDateiNr is 0.
void LogEntry(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// Looks the text up in the language set at the moment of the call, so captions change only when
// Beschrifte runs again.
std::string T(int nummer) { return MessageTable(Sprache, nummer); }

} // namespace

// The handlers only forward to methods and capture this, so the object must stay where it was
// built.
FrmIcons::FrmIcons() : Form("frmIcons") {
    scrPosition.Change = [this] { scrPosition_Change(); };
    // Scroll shares the handler of Change so that the icons follow the thumb while it is being
    // dragged.
    scrPosition.Scroll = [this] { scrPosition_Change(); };
    picIcon.MouseDown = [this](int i, int b, int s, float x, float y) { picIcon_MouseDown(i, b, s, x, y); };
    picIcon.MouseMove = [this](int i, int b, int s, float x, float y) { picIcon_MouseMove(i, b, s, x, y); };
    picIcon.MouseUp = [this](int i, int b, int s, float x, float y) { picIcon_MouseUp(i, b, s, x, y); };
    picIcon.DblClick = [this](int i) { picIcon_DblClick(i); };
    picIcon.KeyUp = [this](int i, int& k, int s) { picIcon_KeyUp(i, k, s); };
    frmPicContainer.MouseMove = [this](int, int, float, float) { Hintergrund_MouseMove(); };
    // The container is only as high as its rows of icons; below them the mouse meets frmRahmen, so
    // both frames need the same background handlers.
    frmRahmen.MouseMove = [this](int, int, float, float) { Hintergrund_MouseMove(); };
    frmPicContainer.DblClick = [this] { Hintergrund_DblClick(); };
    frmRahmen.DblClick = [this] { Hintergrund_DblClick(); };
    Popup.Click = [this] { Popup_Click(); };
    tmrFrameChangeAn.OnTimer = [this] { tmrFrameChangeAn_Timer(); };
    tmrFrameChange.OnTimer = [this] { tmrFrameChange_Timer(); };
    tmrPopupAn.OnTimer = [this] { tmrPopupAn_Timer(); };
    tmrPopup.OnTimer = [this] { tmrPopup_Timer(); };
    tmrAllOff.OnTimer = [this] { tmrAllOff_Timer(); };
    mnuFigurLoeschen.Click = [this] { mnuFigurLoeschen_Click(); };
    mnuFigurZuordnen.Click = [this] { mnuFigurZuordnen_Click(); };
    mnuZuordnungenLoeschen.Click = [this] { mnuZuordnungenLoeschen_Click(); };
    mnuVerknuepfung_DMX_Figur.Click = [this] { mnuVerknuepfung_DMX_Figur_Click(); };
    mnuSelectIconFrame.Click = [this] { mnuSelectIconFrame_Click(); };
    mnuAddFramesToFigure.Click = [this] { mnuAddFramesToFigure_Click(); };
    mnueditShowpart.Click = [this] { mnueditShowpart_Click(); };
    mnuEditShowpartIcon.Click = [this] { mnuEditShowpartIcon_Click(); };
}

void FrmIcons::Design() {
    SetCaption("Figuren");
    Move(13560, 390, 3615, 10350);
    SetBorderStyle(rt::vbSizableToolWindow);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetBackColor(gfx::vbBlack);
    // Lets Form_KeyDown and Form_KeyUp see keys while an icon has the focus.
    SetKeyPreview(true);

    scrPosition.Move(3240, 0, 375, 10215);
    scrPosition.SetMax(32000);
    scrPosition.SetSmallChange(500);
    // With 5 twips per step, a large change moves the icons 1500 twips, the small change of 500
    // moves them 2500. MausRadScrollen uses the large change per notch.
    scrPosition.SetLargeChange(300);

    frmRahmen.SetCaption("");
    frmRahmen.SetBorderStyle(0);
    frmRahmen.SetBackColor(gfx::vbBlack);
    frmRahmen.Move(0, 0, 3255, 9975);

    frmPicContainer.SetContainer(frmRahmen);
    frmPicContainer.SetCaption("");
    frmPicContainer.SetBorderStyle(0);
    frmPicContainer.SetBackColor(gfx::vbBlack);
    frmPicContainer.SetForeColor(gfx::RGB(128, 128, 128));
    frmPicContainer.Move(0, 0, 3255, 651);

    rt::PictureBox& icon0 = picIcon.Add(0);
    icon0.SetContainer(frmPicContainer);
    icon0.Move(0, 0, 615, 615);
    icon0.SetBackColor(gfx::vbBlack);
    icon0.SetForeColor(gfx::RGB(224, 224, 224));

    Popup.SetContainer(frmPicContainer);
    Popup.Move(0, 0, 1575, 495);
    Popup.SetBorderStyle(0);
    Popup.SetBackColor(gfx::RGB(255, 255, 0));
    Popup.SetAutoRedraw(true);
    Popup.SetAutoSize(true);
    Popup.SetVisible(false);

    struct Zeitgeber {
        rt::Timer& timer;
        int interval;
    };
    // Zeitgeber holds a reference, so the loop sets the form's own timers although the list
    // entries are copies. Intervals are in milliseconds.
    for (const Zeitgeber& z : {Zeitgeber{tmrFrameChangeAn, 100}, Zeitgeber{tmrFrameChange, 100},
                               Zeitgeber{tmrPopupAn, 3000}, Zeitgeber{tmrPopup, 3000}, Zeitgeber{tmrAllOff, 5000}}) {
        z.timer.SetEnabled(false);
        z.timer.SetInterval(z.interval);
    }

    mnuMenue.SetVisible(false);
    for (rt::Menu* m : {&mnuFigurLoeschen, &mnuFigurZuordnen, &mnuZuordnungenLoeschen, &mnuVerknuepfung_DMX_Figur,
                        &mnuSelectIconFrame, &mnuAddFramesToFigure, &mnuTrenner, &mnuEditShowpartIcon,
                        &mnueditShowpart})
        m->SetParentMenu(mnuMenue);
    // These two captions are fixed here because Beschrifte does not set them; "-" makes the entry
    // a separator line.
    mnuAddFramesToFigure.SetCaption("Add frames to selected Figure");
    mnuTrenner.SetCaption("-");
}

void FrmIcons::Form_Load() {
    // While FensterpositionAktiv is set, nothing below happens: no stored position, no handles, no
    // hook and no captions.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmIcons");
    LogEntry("frmIcons *************************************************************frm_Load Aufgerufen");
    rt::DoEvents();
    FigurenFensterHandle = hWnd();
    MausradIconFenster = hWnd();
    if (WindowProgAktiv) Modul_Global::Init_WindowProg(hWnd(), "frmicons");
    if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked) Modul_Global::FensterImVordergrund(hWnd(), true);
    LogEntry("frmIcons  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    rt::DoEvents();
    Beschrifte();
}

// Saves the position unless IniFileReset is set, so that a reset is not followed by the old
// position being written back.
void FrmIcons::Form_Unload(int& /*Cancel*/) {
    if (WindowProgAktiv) Modul_Global::Terminate_WindowProg(hWnd(), "frmIcons");
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmIcons");
}

void FrmIcons::Form_Resize() {
    // A minimised or maximised window has no width of its own to force.
    if (WindowState() != rt::vbNormal) return;
    // Only the height is left to the user. The comparison avoids setting a width that is already
    // right, which could raise another resize.
    if (Width() != kFensterBreite) SetWidth(kFensterBreite);
    const double hoehe = Height() - kUntererRand;
    // A window of 420 twips or less leaves no room, so bar and frame keep their last height. At
    // 10350 they become 9930 high.
    if (hoehe <= 0) return;
    scrPosition.SetHeight(hoehe);
    frmRahmen.SetHeight(hoehe);
}

void FrmIcons::Beschrifte() {
    mnuMenue.SetCaption(T(891));
    mnuFigurLoeschen.SetCaption(T(640));
    mnuFigurZuordnen.SetCaption(T(641));
    mnuZuordnungenLoeschen.SetCaption(T(642));
    mnuVerknuepfung_DMX_Figur.SetCaption(T(643));
    mnuSelectIconFrame.SetCaption(T(892));
    mnuEditShowpartIcon.SetCaption(T(890));
    mnueditShowpart.SetCaption(T(889));
}

// Moves the icons up as the value grows: value 500 puts the container's Top at -2500.
void FrmIcons::scrPosition_Change() { frmPicContainer.SetTop(vb::Int(-scrPosition.Value() * kTwipsProSchritt)); }

void FrmIcons::MausRadScrollen(int32_t Stufen) {
    // The 64-bit product cannot overflow, whatever number of notches comes in.
    const int64_t neu = static_cast<int64_t>(scrPosition.Value()) - static_cast<int64_t>(scrPosition.LargeChange()) * Stufen;
    // A step that would pass an end is dropped, not shortened: at 31900 with a maximum of 32000,
    // one notch towards the user gives 32200 and the bar stays at 31900.
    if (neu < scrPosition.Min() || neu > scrPosition.Max()) return;
    scrPosition.SetValue(static_cast<int>(neu));
}

// Each step runs in the trap and a failed one ends the method, leaving the icons created so far.
// An IconZahl of 0 sets only the sizes and the one-row container.
void FrmIcons::picIcon_Erstellen(int32_t IconZahl) {
    rt::ErrorTrap trap("picIcon_Erstellen", "frmIcons");
    trap.Short(" in formIcons").Before([] { frmStartFenster.HideForMessage(); });

    double seite = 0;
    // The icon size follows the clipping frame: five icons to a row.
    if (!trap.Step([&] {
            rt::PictureBox& icon0 = picIcon(0);
            seite = frmRahmen.Width() / 5;
            icon0.SetHeight(seite);
            // Taken from the height as the control reports it, so the icon stays square even if
            // the control adjusted the value.
            icon0.SetWidth(icon0.Height());
            icon0.Move(0, 0);
        }))
        return;
    // The show-part icon editor draws at the icons' size.
    if (!trap.Step([&] {
            const double breite = picIcon(0).Width(), hoehe = picIcon(0).Height();
            frmShowpartIcon.imgShowpartIcon.SetWidth(breite);
            frmShowpartIcon.imgShowpartIcon.SetHeight(hoehe);
            frmShowpartIcon.picShowpartIcon.SetWidth(breite);
            frmShowpartIcon.picShowpartIcon.SetHeight(hoehe);
            // Scale equal to size makes one drawing unit one twip.
            frmShowpartIcon.picShowpartIcon.SetScaleWidth(breite);
            frmShowpartIcon.picShowpartIcon.SetScaleHeight(hoehe);
        }))
        return;
    // Starts again with a single row; the loop adds height as rows are begun. The bar's value is
    // not touched here, PicIcons_Unload resets it.
    if (!trap.Step([&] { frmPicContainer.Move(0, 0, picIcon(0).Width() * 5, picIcon(0).Height()); })) return;

    int spalte = 0, zeile = 0;
    for (int32_t k = 1; k <= IconZahl; ++k) {
        if (!trap.Step([&] {
                // Counting starts at column 0, which icon 0 occupies, so icon k lands in row k /
                // 5, column k % 5. Icon 4 ends the first row; icon 5 wraps to column 0 of row 1,
                // and with icons of 651 the container grows to 1302.
                ++spalte;
                if (spalte > 4) {
                    spalte = 0;
                    ++zeile;
                    frmPicContainer.SetHeight(picIcon(0).Height() * (zeile + 1));
                }
                while (TimelineZeichnet) Modul_Global::Warte(50);
                // Creates array element k, so the number must be free; PicIcons_Unload releases
                // the old ones.
                rt::Load(picIcon, k);
                rt::PictureBox& icon = picIcon(k);
                const rt::PictureBox& icon0 = picIcon(0);
                icon.SetAutoRedraw(true);
                // The border marks an icon as not selected.
                icon.SetBorderStyle(1);
                icon.Move(icon0.Left() + spalte * icon0.Width(), icon0.Top() + zeile * icon0.Height());
                icon.SetVisible(true);
                icon.Refresh();
            }))
            return;
    }
    rt::DoEvents();
}

void FrmIcons::PicIcons_Unload() {
    while (TimelineZeichnet) Modul_Global::Warte(50);
    // Read once before the loop, since unloading elements can lower the upper bound. Gaps in the
    // numbering are skipped, and element 0 stays as the base for the next picIcon_Erstellen.
    const int letztes = picIcon.UBound();
    for (int k = 1; k <= letztes; ++k)
        if (picIcon.Exists(k)) rt::Unload(picIcon, k);
    rt::DoEvents();
    Refresch_Icon(0, 0);
    scrPosition.SetValue(0);
}
