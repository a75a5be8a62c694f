// The assignment menu: library entries put on the live keys automatically, the key, DMX and
// MIDI assignments cleared, the key lists saved again, the free keys listed, and the
// keyboard sheet shown.
//
// The clears leave bank 12 (F12) of the DMX and MIDI tables alone. The automatic assignment
// fills every usable key of a bank (47 a bank) and stops after bank 12: 611 entries at most.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmZuordnung.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"

#include <string>

namespace {

// Highest key code the automatic assignment gives out in a bank; once it is taken, the next entry
// starts in the following bank.
constexpr int kLetzteTaste = 226;
constexpr int kLetzteBank = 12;

// Banks 0 … 11 of a key table cleared; bank 12 keeps its entries.
void TastenTabelleLeeren(vb::VBArray2<uint8_t>& tabelle) {
    // The bounds are asked for only once the table has dimensions. A table with fewer than 12
    // banks ends the loop at its own upper bound.
    if (!tabelle.IsDimensioned()) return;
    for (long b = tabelle.LBound(1); b <= std::min<long>(11, tabelle.UBound(1)); ++b)
        for (long v = tabelle.LBound(2); v <= tabelle.UBound(2); ++v) tabelle(b, v) = 0;
}

void KeyListenSpeichern() {
    // Saving is done by the button's own Click handler, so menu and button write the same lists;
    // with no handler attached nothing is saved.
    if (frmHaupt.cmdSaveKeyList.Click) frmHaupt.cmdSaveKeyList.Click();
}

bool KeyFigurBelegt() {
    // An entry of 0 means a free key, so one non-zero value in the table, whatever its bank, is
    // enough.
    for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s)
        if (KeyFigur(s) != 0) return true;
    return false;
}

void KeyFigurLeeren() {
    for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s) KeyFigur(s) = 0;
}

// frmZuordnung as a portrait sheet at the top of the screen.
void BlattZeigen() {
    frmZuordnung.SetTop(0);
    frmZuordnung.Show();
    frmZuordnung.Cls();
    frmZuordnung.SetHeight(frmZuordnung.Width() * 1.414);
}

} // namespace

void FrmHaupt::mnuAlleFigurenZuordnen_Click() {
    if (KeyFigurBelegt()) {
        // Asked when at least one key is taken, because the whole table is cleared next. Cancel is
        // the preselected button and leaves before anything has changed.
        Antwortdbl = rt::MsgBox(MessageTable(Sprache, 820), rt::vbOKCancel | rt::vbDefaultButton2);
        if (Antwortdbl == rt::vbCancel) return;
    }
    // Clearing first keeps old assignments from surviving behind the last entry when the list is
    // short.
    KeyFigurLeeren();
    int c = 0, b = 0;
    const long letzter = lstFiguren.ListCount() - 1;
    // Index 0 of the list is passed over, since 0 in KeyFigur stands for a free key.
    for (long k = 1; k <= letzter; ++k) {
        while (!Modul_Global::TasteZulaessig(static_cast<int16_t>(c))) ++c;
        // A slot is bank times 250 plus key code: code 65 in bank 1 gives 315.
        // mnuFreieTastenZeigen_Click takes it apart with the same 250.
        const long slot = long{b} * 250 + c;
        if (slot >= KeyFigur.LBound() && slot <= KeyFigur.UBound()) KeyFigur(slot) = static_cast<int16_t>(k);
        if (frmIcons.IsLoaded()) frmIcons.SetCaption(std::to_string(k) + " Figuren zugeordnet");
        // With 47 usable codes a bank, entry 47 takes code 226 of bank 0 and entry 48 the first
        // usable code of bank 1.
        if (c >= kLetzteTaste) {
            if (++b > kLetzteBank) {
                rt::MsgBox(MessageTable(Sprache, 821));
                frmLive.Show();
                return;
            }
            c = 0;
        }
        ++c;
    }
    if (rt::MsgBox(MessageTable(Sprache, 822), rt::vbYesNo | rt::vbDefaultButton2) == rt::vbYes) {
        TastenTabelleLeeren(Dmx2Tasten);
        frmLive.cmdMapAlleTasten2DMX_Click();
        rt::DoEvents();
    }
    if (rt::MsgBox("Create also automaticaly Midi Maping?", rt::vbYesNo | rt::vbDefaultButton2) == rt::vbYes) {
        TastenTabelleLeeren(Midi2Tasten);
        frmLive.Command1_Click();
        rt::DoEvents();
    }
    // Runs after both questions, whatever their answers, since the figure keys have changed in
    // either case.
    KeyListenSpeichern();
    frmLive.Show();
    frmLive.Refresh_Optionen(40, LiveBank);
    frmLive.Form_Resize();
}

void FrmHaupt::mnuDMXZuordnungenLoeschen_Click() {
    TastenTabelleLeeren(Dmx2Tasten);
    KeyListenSpeichern();
    frmLive.Refresh_Optionen(32, 0);
}

void FrmHaupt::mnuMidiZuordnungenLoeschen_Click() {
    TastenTabelleLeeren(Midi2Tasten);
    KeyListenSpeichern();
}

void FrmHaupt::mnuTastenZuordnungenLoeschen_Click() {
    KeyFigurLeeren();
    KeyListenSpeichern();
}

void FrmHaupt::mnuSaveKeyOrdFile_Click() {
    KeyListenSpeichern();
    rt::MsgBox("Key.ord file hafe been saved");
}

void FrmHaupt::mnuFreieTastenZeigen_Click() {
    BlattZeigen();
    auto& liste = frmZuordnung.List1;
    liste.SetVisible(true);
    liste.Clear();
    liste.Move(liste.Left(), liste.Top(), frmZuordnung.ScaleWidth() - liste.Left(), frmZuordnung.ScaleHeight() - liste.Top());
    long frei = 0;
    for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s) {
        // Slot 315 gives code 65 and bank 1.
        const auto c = static_cast<int16_t>(s % 250);
        const auto b = static_cast<int16_t>(s / 250);
        if (KeyFigur(s) != 0 || !Modul_Global::TasteZulaessig(c)) continue;
        if (s <= 250) {
            if (!TastenNamen(s).empty()) liste.AddItem(" Taste = " + TastenNamen(s) + " ist frei");
        } else if (!TastenNamen(c).empty()) {
            liste.AddItem(" Taste = " + TastenNamen(c) + " " + Modul_Global::FTastenAnhang(b) + " ist frei");
        }
        // Keys without a name are counted too, so the total can exceed the number of lines in the
        // list.
        ++frei;
    }
    frmZuordnung.Print(std::to_string(frei) + "Freie Kombinationen gefunden");
}

void FrmHaupt::mnuShow_Click() {
    BlattZeigen();
    frmZuordnung.SetAutoRedraw(true);
    Ausdrucken(frmZuordnung);
}
