// Undo and redo of the edited figure. Before an edit, WriteUndo saves the figure as the next
// numbered snapshot; Undo saves the present state, then steps the counter down twice and
// loads the snapshot between; Redo loads the snapshot two above the counter.
//
// A snapshot does not record which figure it came from: undo after switching to another
// figure loads the last snapshot into the figure edited now, and redo restores that figure.
#include "editor/editing/Undo.h"

#include "editor/editing/KnopfFreigabe.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Freigabe.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>

int32_t UndoFigurZaehler = 0;

std::string UndoOrdner() { return TempPfad + ProgrammOrdnerName + "Temp/"; }

std::string UndoFigurPfad(int32_t n) { return UndoOrdner() + "UndoFigur" + vb::CStr(int64_t{n}) + ".000"; }

namespace {

bool cmdUndoBesetzt = false;
// How many UndoEinSchritt are alive.
int einSchrittTiefe = 0;
bool cmdRedoBesetzt = false;

rt::ErrorTrap KnopfTrap(const char* prozedur) {
    rt::ErrorTrap trap(prozedur, "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .OnAnswer([](int a) { frmHaupt.Antwortdbl = a; })
        .Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

// Loads snapshot n into the edited figure; false when the reader loaded nothing (it has
// said why, and the figure is untouched).
bool SchnappschussLaden(rt::ErrorTrap& trap, int32_t n) {
    if (!trap.Step([&] { frmHaupt.Qdb_Laden(vb::CStr(int64_t{Tracks(EditorSpur).Figur}), UndoFigurPfad(n)); }))
        FigurLadenFehlgeschlagen = true;
    if (!FigurLadenFehlgeschlagen) return true;
    FigurLadenFehlgeschlagen = false;
    return false;
}

// The common end of undo and redo: selection cleared, the figure selected in the icon
// window, the frame kept where the restored figure has it, the frame bar set.
void NachDemLaden(rt::ErrorTrap& trap, int32_t f0) {
    if (!trap.Step([] { Modul_Global::MarkierungAufheben(); })) return;
    if (!trap.Step([] {
            int16_t figur = Tracks(EditorSpur).Figur;
            frmIcons.picIcon_Pseudo_Click(figur);
        }))
        return;
    if (!trap.Step([&] {
            TrackState& spur = Tracks(EditorSpur);
            spur.Frame = static_cast<int32_t>(std::min<long>(f0, Figures(spur.Figur).Frames.UBound()));
        }))
        return;
    trap.Step([] {
        rt::HScrollBar& balken = frmHaupt.scrFrame;
        const TrackState& spur = Tracks(EditorSpur);
        const int wert = static_cast<int>(std::clamp<int32_t>(spur.Frame, 0, 32767));
        // A restored figure longer than the bar shows first widens it.
        if (wert > balken.Max())
            balken.SetMax(static_cast<int>(std::min<long>(Figures(spur.Figur).Frames.UBound(), 32767)));
        balken.SetValue(wert);
        balken.Refresh();
    });
}

} // namespace

UndoEinSchritt::UndoEinSchritt() { ++einSchrittTiefe; }
UndoEinSchritt::~UndoEinSchritt() { --einSchrittTiefe; }

void FrmHaupt::WriteUndo() {
    if (einSchrittTiefe > 0) return;
    rt::ErrorTrap trap("WriteUndo", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    bool schreiben = false;
    // Ticked or grey: both write.
    if (!trap.Step([&] { schreiben = formOptionen.checkWriteUndos.Value() != rt::vbUnchecked; })) return;
    if (!schreiben) return;
    if (!trap.Step([&] { cmdUndo.SetEnabled(true); })) return;
    UndoFigurZaehler += 1;
    trap.Step([&] {
        // The start-up creates the folder; one removed behind the program's back (a cleaner
        // of temporary files) comes back rather than failing every edit.
        if (!TempPfad.empty()) Modul_Global::CheckPfad_MakePfad(UndoOrdner());
        int16_t bekannt = -1;
        FigurSpeichern(bekannt, UndoFigurPfad(UndoFigurZaehler));
    });
}

void FrmHaupt::cmdUndo_Click() {
    if (cmdUndoBesetzt) return;
    cmdUndoBesetzt = true;
    KnopfFreigabe ende(cmdUndo, cmdUndoBesetzt);
    auto trap = KnopfTrap("cmdUndo_Click");

    int32_t f0 = 0;
    if (!trap.Step([&] { f0 = Tracks(EditorSpur).Frame; })) return;
    if (UndoFigurZaehler > 0) {
        // The present state first, so that redo can come back to it.
        if (!trap.Step([&] { WriteUndo(); })) return;
        if (!trap.Step([] { Modul_Global::Warte(200); })) return;
        UndoFigurZaehler -= 1;
        if (!SchnappschussLaden(trap, UndoFigurZaehler)) return;
        UndoFigurZaehler -= 1;
        if (UndoFigurZaehler < 1 && !trap.Step([&] { cmdUndo.SetEnabled(false); })) return;
        if (!trap.Step([&] { cmdRedo.SetEnabled(true); })) return;
    } else if (!trap.Step([&] { cmdUndo.SetEnabled(false); })) {
        return;
    }
    NachDemLaden(trap, f0);
}

void FrmHaupt::cmdRedo_Click() {
    if (cmdRedoBesetzt) return;
    cmdRedoBesetzt = true;
    KnopfFreigabe ende(cmdRedo, cmdRedoBesetzt);
    auto trap = KnopfTrap("cmdRedo_Click");

    int32_t f0 = 0;
    if (!trap.Step([&] { f0 = Tracks(EditorSpur).Frame; })) return;
    const std::string pfad = UndoFigurPfad(UndoFigurZaehler + 2);
    if (Modul_Global::DateiExistiert(pfad)) {
        if (!SchnappschussLaden(trap, UndoFigurZaehler + 2)) return;
        if (!trap.Step([] { Modul_Global::Warte(200); })) return;
        UndoFigurZaehler += 1;
        if (!trap.Step([&] { cmdUndo.SetEnabled(true); })) return;
    } else if (!trap.Step([&] { cmdRedo.SetEnabled(false); })) {
        return;
    }
    NachDemLaden(trap, f0);
}
