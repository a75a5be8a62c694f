#pragma once
// The figure icon window: every entry of the figure library as a small picture, five to a
// row in list order (icon k = library entry k). Clicking or selecting an entry from anywhere
// goes through picIcon_Pseudo_Click, which keeps list, icons and caption in step.
//
// An icon has two layers: its picture, drawn with AutoRedraw on by Refresch_Icon, and an
// overlay drawn with AutoRedraw off (the red selection box); Cls with AutoRedraw off clears
// the overlay only. The selected icon is the one without a border.
#include "editor/core/FlagHalten.h"
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>

// This window's handle as the window the mouse wheel scrolls (window subclassing); its
// load event also stores it in FigurenFensterHandle (window services).
extern int64_t MausradIconFenster;
// True while a menu command of the icon window selects its entry: a selection of the entry
// already selected does not run the list's command again.
extern bool IconMenueAktiv;

class FrmIcons : public rt::Form {
public:
    FrmIcons();

    // ---- controls ---------------------------------------------------------------------------
    rt::VScrollBar scrPosition{*this, "scrPosition"};
    // The clipping area; its width fixes the icon size (a fifth of it).
    rt::Frame frmRahmen{*this, "frmRahmen"};
    // Holds all icons; scrolled by moving its Top.
    rt::Frame frmPicContainer{*this, "frmPicContainer"};
    // Element 0 belongs to the design; 1 … n are created per library entry.
    rt::ControlArray<rt::PictureBox> picIcon{*this, "picIcon"};
    // The hover note.
    rt::PictureBox Popup{*this, "Popup"};
    // Hover timers, created off.
    rt::Timer tmrFrameChangeAn{*this, "tmrFrameChangeAn"};
    rt::Timer tmrFrameChange{*this, "tmrFrameChange"};
    rt::Timer tmrPopupAn{*this, "tmrPopupAn"};
    rt::Timer tmrPopup{*this, "tmrPopup"};
    rt::Timer tmrAllOff{*this, "tmrAllOff"};
    // The right-click menu (invisible top item) and its items.
    rt::Menu mnuMenue{*this, "mnuMenue"};
    rt::Menu mnuFigurLoeschen{*this, "mnuFigurLoeschen"};
    rt::Menu mnuFigurZuordnen{*this, "mnuFigurZuordnen"};
    rt::Menu mnuZuordnungenLoeschen{*this, "mnuZuordnungenLoeschen"};
    rt::Menu mnuVerknuepfung_DMX_Figur{*this, "mnuVerknuepfung_DMX_Figur"};
    rt::Menu mnuSelectIconFrame{*this, "mnuSelectIconFrame"};
    rt::Menu mnuAddFramesToFigure{*this, "mnuAddFramesToFigure"};
    rt::Menu mnuTrenner{*this, "mnuTrenner"};
    rt::Menu mnuEditShowpartIcon{*this, "mnuEditShowpartIcon"};
    rt::Menu mnueditShowpart{*this, "mnueditShowpart"};

    // ---- public variables -------------------------------------------------------------------
    // True while picIcon_Pseudo_Click runs (the effects window ignores its text events then).
    bool IconClick = false;
    // The hover animation's running frame counter, shared by all icons.
    double IconFrameNumm = 0;
    // True while the menu's delete command runs: the hover timers do nothing.
    bool frmIcons_Besetzt = false;
    // Where the left button last went down on an icon, in the icon's scale.
    double DragX = 0, DragY = 0;

    // ---- procedures -------------------------------------------------------------------------
    // Selects library entry Index (negative: only ends the hover state): runs the list's
    // selection, frames the icon and writes the caption.
    void picIcon_Pseudo_Click(int16_t& Index);
    // Redraws the icon of library entry Figur showing frame Frame (0: the icon frame).
    // Entries without an icon are ignored.
    void Refresch_Icon(int32_t Figur, int32_t Frame);
    // While one lives no icon is drawn: a command that selects a figure it is about to change
    // draws its icon once, at its end.
    class OhneIconZeichnen {
    public:
        explicit OhneIconZeichnen(FrmIcons& f) : halten_(f.IconZeichnenBesetzt) {}

    private:
        FlagHalten halten_;
    };
    // Creates and lays out icons 1 … IconZahl after icon 0.
    void picIcon_Erstellen(int32_t IconZahl);
    // Removes icons 1 … n, redraws icon 0 and scrolls to the top.
    void PicIcons_Unload();
    void scrPosition_Change();
    // Menu captions in the current language.
    void Beschrifte();
    // The wheel over this window: `Stufen` notches (positive away from the user) move the
    // bar by LargeChange each, only when the new value stays within Min … Max.
    void MausRadScrollen(int32_t Stufen);
    // The caption after selecting library entry Index (whose list text is `Text`).
    static std::string Fenstertitel(int16_t Index, const std::string& Text);

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;

    // ---- hover, drag, keys and menu -----------------------------------------------------
    // The icon under the mouse, the icon whose note is shown, the icon the button went down
    // on (-1 none) and the icon being dragged (-1 none).
    int32_t MausIcon = 0;
    int32_t PopupIcon = 0;
    int32_t GedruecktesIcon = -1;
    int32_t GezogenesIcon = -1;
    // True while a mouse move is handled (it lets pending events run).
    bool IconMausBesetzt = false;
    // A figure icon starts dragging beyond this distance from the press (in icon units), a
    // show-part icon beyond kZiehSchwelleShowpart (twips).
    static constexpr double kZiehSchwelleFigur = 20000, kZiehSchwelleShowpart = 2;
    void picIcon_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void picIcon_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void picIcon_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void picIcon_DblClick(int Index);
    void picIcon_KeyUp(int Index, int& KeyCode, int Shift);
    // Mouse moves over the background: the next icon is entered from nowhere.
    void Hintergrund_MouseMove();
    // Double click on the background: "always on top" toggled.
    void Hintergrund_DblClick();
    void Popup_Click();
    void tmrFrameChangeAn_Timer();
    void tmrFrameChange_Timer();
    void tmrPopupAn_Timer();
    void tmrPopup_Timer();
    void tmrAllOff_Timer();
    void mnuFigurLoeschen_Click();
    void mnuFigurZuordnen_Click();
    void mnuZuordnungenLoeschen_Click();
    void mnuVerknuepfung_DMX_Figur_Click();
    void mnuSelectIconFrame_Click();
    void mnuAddFramesToFigure_Click();
    void mnueditShowpart_Click();
    void mnuEditShowpartIcon_Click();
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_DblClick() override;
    void Form_LostFocus() override;

    // The drawing scale of a figure icon: X -32768 … 32767, Y upwards.
    static constexpr double kLinks = -32768, kRechts = 32767, kOben = 32767, kUnten = -32768;

protected:
    void Design() override;

private:
    // Re-entry guard of Refresch_Icon.
    bool IconZeichnenBesetzt = false;
    // The icon last under the mouse or last selected; -1 over the background.
    int32_t LetztesIcon = 0;
    // The selection a menu command starts with.
    void MenueAuswahl();
    // Stops the hover timers named.
    void HoverStoppen(bool PopupAn, bool FrameChangeAn, bool FrameChange, bool Popup, bool AllOff);
};

extern FrmIcons frmIcons;
