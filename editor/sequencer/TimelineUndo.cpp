// The timeline's undo history: snapshots of the whole event list as numbered event files in
// the undo folder. The counter is the newest snapshot an edit wrote; undo saves the present
// state above it first, so that redo can return to it.
#include "editor/core/Modul_Global.h"
#include "editor/editing/Undo.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/FileSystem.h"

namespace {

bool UndoDateiDa(long n) { return !vb::Dir(UndoSequenzDatei(n)).empty(); }

// The present list as snapshot UndoSequenzZaehler + 1.
void SchnappschussSchreiben(rt::ErrorTrap& trap) {
    if (!trap.Step([] { frmSequenzer.cmdDo(3).SetEnabled(true); })) return;
    UndoSequenzZaehler += 1;
    trap.Step([] {
        // The start-up creates the folder; one removed behind the program's back comes back.
        if (!TempPfad.empty()) Modul_Global::CheckPfad_MakePfad(UndoOrdner());
        frmSequenzer.SaveSequenz(UndoSequenzDatei(UndoSequenzZaehler));
    });
}

} // namespace

void FrmSequenzer::WriteUndo() {
    SequenceUndoDateien undoDateien;
    rt::ErrorTrap trap("WriteUndo", "frmSequenzer");
    trap.Short(" in sub WriteUndo in formSequenzer");
    SchnappschussSchreiben(trap);
    // An edit starts a new branch: the steps a redo would have returned to are gone.
    trap.Step([] {
        for (long k = UndoSequenzZaehler + 1; UndoDateiDa(k); ++k) vb::Kill(UndoSequenzDatei(k));
    });
    trap.Step([this] { cmdDo(9).SetEnabled(false); });
}

void FrmSequenzer::Undo() {
    SequenceUndoDateien undoDateien;
    rt::ErrorTrap trap("Undo", "frmSequenzer");
    trap.Short(" in sub UNDO in formSequenzer");
    if (UndoSequenzZaehler <= 0) {
        trap.Step([this] { cmdDo(3).SetEnabled(false); });
        return;
    }
    trap.Step([this] { MarkierungZuruecksetzen(true); });
    // The present state above the counter (the redo steps above stay).
    SchnappschussSchreiben(trap);
    trap.Step([] { Modul_Global::Warte(100); });
    UndoSequenzZaehler -= 1;
    trap.Step([this] { LoadSequenz(UndoSequenzDatei(UndoSequenzZaehler)); });
    UndoSequenzZaehler -= 1;
    if (UndoSequenzZaehler < 1) trap.Step([this] { cmdDo(3).SetEnabled(false); });
    trap.Step([this] { cmdDo(9).SetEnabled(true); });
}

void FrmSequenzer::Redo() {
    SequenceUndoDateien undoDateien;
    rt::ErrorTrap trap("Redo", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).Middle(" wurde ausgeloest in Sub Redo von frmSequenzer ").OnAnswer([this](int a) {
        Antwort = a;
    });
    const std::string p = UndoSequenzDatei(UndoSequenzZaehler + 2);
    if (UndoDateiDa(UndoSequenzZaehler + 2)) {
        if (!trap.Step([this] { MarkierungZuruecksetzen(true); })) return;
        if (!trap.Step([&] { LoadSequenz(p); })) return;
        UndoSequenzZaehler += 1;
        trap.Step([this] { cmdDo(3).SetEnabled(true); });
    } else {
        trap.Step([this] { cmdDo(9).SetEnabled(false); });
    }
}
