// The icon window's reactions to mouse and keys: the hover note and animation, dragging
// icons onto drop targets, the key handlers and the right-click menu.
#include "editor/core/Globals.h"
#include "editor/core/Freigabe.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/KeyHandlers.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Bitmap2String.h"
#include "editor/shows/ShowParts.h"
#include "editor/shows/frmShowpartIcon.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <string>

namespace {

// " Key = " before the key's name in the hover note (text 1693 without its blanks).
std::string IconTasteText() { return " " + MessageTable(Sprache, 1693) + " "; }

// Key slots run on through the banks: a slot up to 250 is a key of the base bank, a higher one is
// split into bank and key by this number.
constexpr long kTastenProBank = 250;
constexpr int32_t kRot = gfx::RGB(255, 0, 0);
// Indices into a figure's Params: the first two steer the hover animation, the third is the tick
// toggled from the menu, and the last holds the frame drawn when Refresch_Icon is asked for frame
// 0.
constexpr int kFrameZeitParameter = 400, kFrameLaufParameter = 396, kDmxVerknuepfung = 394, kIconFrame = 304;

// The kind of library entry n: 0 figure, 1 show part, -1 no entry.
int Art(long n) { return n >= EintragsArt.LBound() && n <= EintragsArt.UBound() ? EintragsArt(n) : -1; }

// An error box with OK whose text is "Fehler # " and the handler's fixed text.
void FehlerBox(const char* text) { rt::MsgBox(std::string("Fehler # ") + text); }

// Runs a hover step; an error shows the handler's box and the handler goes on.
template <class F>
bool MitBox(const char* text, F&& schritt) {
    // Guard hands the error back instead of letting it leave the step. The handlers here ignore
    // the result, so the steps after a failed one still run.
    if (auto fehler = rt::Guard(std::forward<F>(schritt))) {
        rt::Err().Set(*fehler);
        FehlerBox(text);
        return false;
    }
    return true;
}

} // namespace

// Each flag stops one timer; false leaves that timer as it is and never starts it. Callers that
// leave out PopupAus let tmrPopup run on, so a note already showing is still hidden in time.
void FrmIcons::HoverStoppen(bool PopupAn, bool FrameChangeAn, bool FrameChange, bool PopupAus, bool AllOff) {
    if (PopupAn) tmrPopupAn.SetEnabled(false);
    if (FrameChangeAn) tmrFrameChangeAn.SetEnabled(false);
    if (FrameChange) tmrFrameChange.SetEnabled(false);
    if (PopupAus) tmrPopup.SetEnabled(false);
    if (AllOff) tmrAllOff.SetEnabled(false);
}

// ---- hover ----------------------------------------------------------------------------------

void FrmIcons::picIcon_MouseMove(int Index, int Button, int /*Shift*/, float X, float Y) {
    // The DoEvents below can deliver the next mouse move while this one is still at work; the busy
    // flag drops it.
    if (IconMausBesetzt || IconEingabeGesperrt) return;
    IconMausBesetzt = true;
    Freigabe frei(IconMausBesetzt);
    const char* const text = "Fehler in sub PicIcon_MouseMove im Fenster frmIcons";

    // The timers get no index, so tmrFrameChangeAn, tmrFrameChange and tmrPopupAn read the icon
    // under the mouse from here.
    MausIcon = Index;
    MitBox(text, [&] {
        // Each move that gets this far starts the countdown anew, so tmrAllOff_Timer clears up
        // after 5 seconds without one.
        tmrAllOff.SetEnabled(false);
        tmrAllOff.SetInterval(5000);
        rt::DoEvents();
        tmrAllOff.SetEnabled(true);
    });
    MitBox(text, [&] {
        // Only the icon that took the press can be dragged. Button is a mask of the buttons held,
        // hence the bit test.
        if (Index != GedruecktesIcon || !(Button & rt::vbLeftButton)) return;
        const int art = Art(Index);
        double schwelle = 0;
        if (art == 0) schwelle = kZiehSchwelleFigur;
        else if (art == 1) schwelle = kZiehSchwelleShowpart;
        else return;
        // Passing the threshold on one axis is enough. Figures and show parts need separate
        // thresholds because their icons are drawn in different scales. Clearing GedruecktesIcon
        // keeps the next move from starting a second drag, and GezogenesIcon tells MouseUp which
        // drag to end.
        if (std::fabs(X - DragX) > schwelle || std::fabs(Y - DragY) > schwelle) {
            GedruecktesIcon = -1;
            GezogenesIcon = Index;
            picIcon(Index).Drag(rt::vbBeginDrag);
        }
    });
    // Only moving from one icon onto another schedules the note and the animation.
    MitBox(text, [&] {
        // With -1, at first or after the background, the icon entered is only remembered. Going
        // from 3 to 4 redraws figure 3 and starts the timers for 4; going from the background to 4
        // does neither.
        if (LetztesIcon == -1 || LetztesIcon == Index) return;
        tmrPopupAn.SetEnabled(false);
        tmrFrameChange.SetEnabled(false);
        // Frame 0 stands for the figure's own icon frame, so the icon left behind does not keep
        // the last animation frame.
        if (Art(LetztesIcon) == 0) Refresch_Icon(LetztesIcon, 0);
        tmrPopupAn.SetEnabled(true);
        if (Art(Index) == 0) tmrFrameChangeAn.SetEnabled(true);
    });
    // Set after the steps, because the comparison above needs the previous icon. A return inside a
    // step leaves only that step, so these lines are still reached.
    PopupIcon = Index;
    LetztesIcon = Index;
}

// The next icon entered then counts as the first one and starts no note or animation.
void FrmIcons::Hintergrund_MouseMove() { LetztesIcon = -1; }

// A one-shot delay before the animation. While frmIcons_Besetzt is set the timer stays enabled and
// tries again at its next tick.
void FrmIcons::tmrFrameChangeAn_Timer() {
    if (frmIcons_Besetzt) return;
    // Only an error of the busy test is reported; later ones are passed over.
    rt::ResumeNext([&] {
        tmrFrameChangeAn.SetEnabled(false);
        if (MausIcon < Figures.LBound() || MausIcon > Figures.UBound()) return;
        // A figure whose only frame is frame 0 has nothing to animate.
        if (Figures(MausIcon).Frames.UBound() >= 1) tmrFrameChange.SetEnabled(true);
    });
}

// One animation tick: it moves IconFrameNumm on, wraps it and draws the rounded frame. The
// fraction is kept between ticks, so steps below one frame add up.
void FrmIcons::tmrFrameChange_Timer() {
    if (frmIcons_Besetzt) return;
    auto fehler = rt::Guard([&] {
        if (MausIcon > Figures.UBound() || MausIcon < Figures.LBound()) return;
        const Figure& f = Figures(MausIcon);
        // Frames per tick: a parameter of 25 gives 0.5, so the picture changes about every second
        // tick.
        const double schritt = f.Params(kFrameZeitParameter) / 50;
        const double L = static_cast<double>(f.Frames.UBound());
        const double modus = f.Params(kFrameLaufParameter);
        // A step that is no number would never wrap: the animation stops.
        if (!std::isfinite(schritt)) {
            tmrFrameChange.SetEnabled(false);
            return;
        }
        // Modes 0 and 2 run forwards and mode 1 backwards; with another value the position stays
        // and the same frame is drawn again.
        if (modus == 0 || modus == 2) {
            IconFrameNumm += schritt;
            // With L = 0 the loop below would subtract nothing and never end, so the animation
            // stops here.
            if (IconFrameNumm > L && L == 0) {
                tmrFrameChange.SetEnabled(false);
                return;
            }
            // A huge step wraps in one go rather than in billions of passes.
            if (IconFrameNumm > L * 1000) IconFrameNumm = L + std::fmod(IconFrameNumm - L, L);
            // Brings the position back to above 0 and at most L. With L = 10, 11 becomes 1, so
            // whole steps pass over frame 0. After the shortcut above, one pass is enough: 10025
            // becomes 15 there and 5 here.
            while (IconFrameNumm > L) {
                IconFrameNumm -= L;
                rt::DoEvents();
            }
        } else if (modus == 1) {
            IconFrameNumm -= schritt;
            if (IconFrameNumm < 1 && L == 0) {
                tmrFrameChange.SetEnabled(false);
                return;
            }
            // The same shortcut backwards: with L = 10, -10025 becomes 1 - 6 = -5, and the loop
            // lifts it to 5.
            if (IconFrameNumm < -L * 1000) IconFrameNumm = 1 - std::fmod(1 - IconFrameNumm, L);
            // Keeps the position at 1 or above: with L = 10, 0 becomes 10. A fraction may end
            // above L, as 0.8 becomes 10.8 and rounds to 11; FigurIconZeichnen then limits it to
            // the last frame.
            while (IconFrameNumm < 1) {
                IconFrameNumm += L;
                rt::DoEvents();
            }
        }
        // A position that rounds to 0 draws the figure's icon frame, not frame 0 as such.
        Refresch_Icon(MausIcon, vb::CLng(IconFrameNumm));
    });
    if (!fehler) return;
    rt::Err().Set(*fehler);
    FehlerBox("Fehler in tmrFramechange fenster frmIcons");
    // Without this the timer would fail and show the box again at each tick. tmrAllOff is left
    // running and still resets the icon.
    HoverStoppen(true, true, true, true, false);
}

void FrmIcons::tmrPopupAn_Timer() {
    if (frmIcons_Besetzt) return;
    auto fehler = rt::Guard([&] {
        Popup.Cls();
        long slot = -1;
        // The lowest slot wins when an entry lies on several keys.
        for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s)
            if (KeyFigur(s) == MausIcon) {
                slot = s;
                break;
            }
        Popup.Print(frmHaupt.lstFiguren.List(MausIcon));
        // Slot 0 and "not found" (-1) both leave the note with the entry's name alone.
        if (slot > 0) {
            if (slot <= kTastenProBank) {
                Popup.Print(IconTasteText() + TastenNamen(slot));
            } else {
                // Slot 260 gives bank 260 / 250 = 1 and key 260 - 250 = 10, followed by the suffix
                // for bank 1.
                const long bank = slot / kTastenProBank;
                Popup.Print(IconTasteText() + TastenNamen(slot - kTastenProBank * bank) +
                            Modul_Global::FTastenAnhang(static_cast<int16_t>(bank)));
            }
        }
        if (picIcon.Exists(MausIcon)) {
            const rt::PictureBox& icon = picIcon(MausIcon);
            // The column is MausIcon % 5. In columns 3 and 4 the note moves left by half its
            // width, so it reaches less far to the right.
            Popup.SetLeft(MausIcon % 5 < 3 ? icon.Left() : icon.Left() - Popup.Width() / 2);
            Popup.SetTop(icon.Top());
        }
        Popup.SetVisible(true);
        // The note stays for 1.5 seconds until tmrPopup_Timer hides it. tmrPopupAn is switched off
        // last, as it is meant to fire once per icon change.
        tmrPopup.SetInterval(1500);
        tmrPopup.SetEnabled(true);
        tmrPopupAn.SetEnabled(false);
    });
    if (!fehler) return;
    rt::Err().Set(*fehler);
    FehlerBox("fehler im modul tmrPopupAn_Timer Fenster frmIcons");
    HoverStoppen(true, true, true, true, false);
}

void FrmIcons::tmrPopup_Timer() {
    if (frmIcons_Besetzt) return;
    MitBox("Fehler in trmPopup_Timer Fenster frmIcons", [&] {
        Popup.SetVisible(false);
        tmrPopup.SetEnabled(false);
    });
}

// Separate steps, so a failure in one does not keep the next from running. The animation is
// stopped before the icon is redrawn, or a later tick would draw over it. Refresch_Icon ignores a
// LetztesIcon of -1.
void FrmIcons::tmrAllOff_Timer() {
    if (frmIcons_Besetzt) return;
    const char* const text = "Fehler in tmrAllOff_Timer fenster frmIcons";
    MitBox(text, [&] { HoverStoppen(true, true, true, false, true); });
    MitBox(text, [&] { Popup.SetVisible(false); });
    MitBox(text, [&] { Refresch_Icon(LetztesIcon, 0); });
}

// tmrPopup and tmrAllOff keep running, so an open note and a half-run animation are still cleared
// after the focus has gone.
void FrmIcons::Form_LostFocus() { HoverStoppen(true, true, true, false, false); }

void FrmIcons::Popup_Click() {
    int16_t eintrag = static_cast<int16_t>(PopupIcon);
    picIcon_Pseudo_Click(eintrag);
}

// ---- buttons --------------------------------------------------------------------------------

void FrmIcons::picIcon_MouseDown(int Index, int Button, int /*Shift*/, float X, float Y) {
    if (IconEingabeGesperrt) return;
    // Errors of this handler are passed over.
    rt::ResumeNext([&] {
        rt::DoEvents();
        // A press ends the hover effects, and the icon last hovered goes back to its icon frame.
        HoverStoppen(true, true, true, false, true);
        Refresch_Icon(LetztesIcon, 0);
        rt::DoEvents();
        SetFocus();
    });
    // A block of its own, so an error while stopping the hover does not lose the press itself.
    rt::ResumeNext([&] {
        if (Button == rt::vbLeftButton) {
            // Drop targets read the library entry from the dragged control's Tag.
            picIcon(Index).SetTag(vb::CStr(static_cast<int32_t>(Index)));
            // The press is only noted here: MouseMove measures the drag distance from DragX and
            // DragY, and the selection follows in MouseUp.
            GedruecktesIcon = Index;
            DragX = X;
            DragY = Y;
        } else if (Button == rt::vbRightButton) {
            // The menu commands get no index; MenueAuswahl and mnuAddFramesToFigure_Click take the
            // entry from here.
            GedruecktesIcon = Index;
            rt::DoEvents();
            const bool figur = Art(Index) == 0, showpart = Art(Index) == 1;
            for (rt::Menu* m : {&mnuFigurLoeschen, &mnuFigurZuordnen, &mnuZuordnungenLoeschen})
                m->SetVisible(figur || showpart);
            for (rt::Menu* m : {&mnuVerknuepfung_DMX_Figur, &mnuSelectIconFrame, &mnuAddFramesToFigure})
                m->SetVisible(figur);
            mnuTrenner.SetVisible(true);
            mnuEditShowpartIcon.SetVisible(showpart);
            mnueditShowpart.SetVisible(showpart);
            // The tick must match the figure before the menu opens, because the command only
            // inverts it.
            if (figur) mnuVerknuepfung_DMX_Figur.SetChecked(Figures(Index).Params(kDmxVerknuepfung) != 0);
            PopupMenu(mnuMenue);
        }
    });
}

void FrmIcons::picIcon_MouseUp(int Index, int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
    int16_t eintrag = static_cast<int16_t>(Index);
    picIcon_Pseudo_Click(eintrag);
    if (IconEingabeGesperrt) return;
    rt::DoEvents();
    // The number is copied and cleared before the drag ends, so the same drag is not ended twice.
    // The icon may be gone by now, hence the test.
    if (GezogenesIcon != -1) {
        const int gezogen = GezogenesIcon;
        GezogenesIcon = -1;
        if (picIcon.Exists(gezogen)) picIcon(gezogen).Drag(rt::vbEndDrag);
    }
    if (!picIcon.Exists(Index)) return;
    rt::PictureBox& icon = picIcon(Index);
    // With AutoRedraw off the red box goes onto the overlay and leaves the stored picture
    // untouched, so Cls can remove it later.
    icon.SetAutoRedraw(false);
    icon.Line(32757, -32768, -32758, 32767, kRot, gfx::Box::B);
}

void FrmIcons::picIcon_DblClick(int /*Index*/) {
    if (IconEingabeGesperrt) return;
    Hintergrund_DblClick();
}

void FrmIcons::Hintergrund_DblClick() {
    rt::CheckBox& oben = frmHaupt.FigurenOnTop;
    // Setting the value runs the box's own command.
    oben.SetValue(oben.Value() == rt::vbChecked ? rt::vbUnchecked : rt::vbChecked);
}

void FrmIcons::Form_DblClick() {
    FigurenFensterHandle = hWnd();
    if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked) Modul_Global::FensterImVordergrund(hWnd(), true);
}

// ---- keys -----------------------------------------------------------------------------------

void FrmIcons::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    Modul_Global::TasteGedrueckt(static_cast<int16_t>(KeyCode), 0);
}

void FrmIcons::Form_KeyUp(int& KeyCode, int /*Shift*/) {
    Modul_Global::TasteLosgelassen(static_cast<int16_t>(KeyCode), 0);
}

void FrmIcons::picIcon_KeyUp(int /*Index*/, int& KeyCode, int /*Shift*/) {
    if (IconEingabeGesperrt) return;
    Modul_Global::TasteLosgelassen(static_cast<int16_t>(KeyCode), 0);
}

// ---- menu -----------------------------------------------------------------------------------

void FrmIcons::MenueAuswahl() {
    // While the flag is set, picIcon_Pseudo_Click does not run the list's Click for an entry that
    // is already selected. The commands call this first, so that the list selection is the icon
    // that was right-clicked.
    IconMenueAktiv = true;
    int16_t eintrag = static_cast<int16_t>(GedruecktesIcon);
    picIcon_Pseudo_Click(eintrag);
    IconMenueAktiv = false;
    rt::DoEvents();
}

void FrmIcons::mnuFigurLoeschen_Click() {
    MenueAuswahl();
    // Makes the hover timers return at once while the list's handler works and events are let
    // through.
    frmIcons_Besetzt = true;
    Freigabe frei(frmIcons_Besetzt);
    HoverStoppen(true, true, true, true, false);
    frmHaupt.lstFiguren_MouseDown(rt::vbRightButton, 0, 0, 0);
    rt::DoEvents();
}

void FrmIcons::mnuFigurZuordnen_Click() {
    MenueAuswahl();
    frmHaupt.cmdKey_Click();
}

void FrmIcons::mnuZuordnungenLoeschen_Click() {
    // Must come first: ListIndex is read right after it and has to be the pressed icon.
    MenueAuswahl();
    const int gewaehlt = frmHaupt.lstFiguren.ListIndex();
    // An entry can lie on several keys, so the search does not stop at the first: entry 7 on slots
    // 12 and 260 clears both.
    for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s)
        if (KeyFigur(s) == gewaehlt) KeyFigur(s) = 0;
    frmHaupt.cmdSaveKeyList_Click();
}

void FrmIcons::mnuVerknuepfung_DMX_Figur_Click() {
    MenueAuswahl();
    mnuVerknuepfung_DMX_Figur.SetChecked(!mnuVerknuepfung_DMX_Figur.Checked());
    // The value goes to the figure on the editor track. Without a valid figure only the menu tick
    // changes, and the next right-click on a figure sets that anew.
    const int16_t figur = Tracks(EditorSpur).Figur;
    if (figur < Figures.LBound() || figur > Figures.UBound()) return;
    Figures(figur).Params(kDmxVerknuepfung) = mnuVerknuepfung_DMX_Figur.Checked() ? 1.0 : 0.0;
}

// Stores the frame the editor track stands at; from then on Refresch_Icon with frame 0 draws that
// one. The icon is not redrawn here.
void FrmIcons::mnuSelectIconFrame_Click() {
    // Errors are passed over (no figure on the track).
    rt::ResumeNext([] {
        const TrackState& spur = Tracks(EditorSpur);
        Figures(spur.Figur).Params(kIconFrame) = spur.Frame;
    });
}

// The source is the icon pressed and the target the figure on the editor track. MenueAuswahl is
// not called, as it would select the source; the target is selected at the end instead.
void FrmIcons::mnuAddFramesToFigure_Click() {
    const int32_t quelle = GedruecktesIcon;
    const int16_t ziel = Tracks(EditorSpur).Figur;
    if (quelle < Figures.LBound() || quelle > Figures.UBound() || ziel < Figures.LBound() || ziel > Figures.UBound())
        return;
    // The count is taken once: appending a figure to itself doubles it.
    const long letzter = Figures(quelle).Frames.UBound();
    for (long i = 0; i <= letzter; ++i) {
        // A copy, not a reference: when source and target are the same figure, enlarging the array
        // may move its frames. A source of 3 frames and a target of 5 give 8.
        FigureFrame kopie = Figures(quelle).Frames(i);
        vb::VBArray<FigureFrame>& frames = Figures(ziel).Frames;
        frames.ReDimPreserve(0, frames.UBound() + 1);
        frames(frames.UBound()) = std::move(kopie);
    }
    int16_t eintrag = ziel;
    picIcon_Pseudo_Click(eintrag);
}

void FrmIcons::mnueditShowpart_Click() {
    MenueAuswahl();
    // Copied, so the later calls work on the same values even if the track's entry changes
    // meanwhile.
    const TrackShowpart spur = TrackShowparts(EditorSpur);
    BearbeiteterShowpart = spur.Nr;
    frmSequenzer.mnuShowpartUebernehmen.SetEnabled(true);
    Modul_Global::ShowpartBearbeiten(spur);
    mnueditShowpart.SetEnabled(false);
    mnuEditShowpartIcon.SetEnabled(false);
}

void FrmIcons::mnuEditShowpartIcon_Click() {
    MenueAuswahl();
    rt::DoEvents();
    rt::DoEvents();
    rt::PictureBox& bild = frmShowpartIcon.picShowpartIcon;
    // Cleared first, so a show part without a picture opens an empty drawing rather than the
    // previous one.
    bild.Cls();
    const long nr = TrackShowparts(EditorSpur).Nr;
    if (nr >= Showparts.LBound() && nr <= Showparts.UBound() && !Showparts(nr).Icon.empty()) {
        std::string text = Showparts(nr).Icon;
        Bitmap2String::String2Bitmap(text, bild);
    }
    // Modal: the call returns only when the window has been closed.
    frmShowpartIcon.Show(rt::vbModal);
    rt::DoEvents();
}
