// The timeline's undo history: snapshots of the whole event list as numbered event files in
// the undo folder. The counter is the newest snapshot an edit wrote; undo saves the present
// state above it first, so that redo can return to it.
//
// Only a snapshot written whole counts: one that failed (a full or unwritable temporary
// folder) leaves the counter where it was, so no older file of that number is ever taken for
// it. An undo whose present state cannot be saved first loads nothing: the list would be lost,
// with nothing to redo. What the user is told is the figure undo's (UndoStore.h).
#include "editor/core/Modul_Global.h"
#include "editor/editing/Undo.h"
#include "editor/editing/UndoStore.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/FileSystem.h"

#include <algorithm>
#include <optional>

namespace {

// Texts of the refused undo and of a snapshot that is gone.
constexpr int kUndoNichtMoeglich = 1421;
constexpr int kZeitleisteBleibt = 1422;
constexpr int kSchrittFehlt = 1423;

bool UndoDateiDa(long n) { return !vb::Dir(UndoSequenzDatei(n)).empty(); }

// The present list as snapshot UndoSequenzZaehler + 1, counted once it is written; the error
// of one that could not be written.
std::optional<vb::VbError> SchnappschussSchreiben() {
    const long n = UndoSequenzZaehler + 1;
    auto fehler = rt::Guard([n] {
        // The start-up creates the folder; one removed behind the program's back comes back.
        if (!TempPfad.empty()) Modul_Global::CheckPfad_MakePfad(UndoOrdner());
        SequenzDateiSchreiben(UndoSequenzDatei(n), vb::FileKind::Scratch);
    });
    if (fehler) return fehler;
    UndoSequenzZaehler = n;
    UndoStore::Geschrieben();
    return std::nullopt;
}

} // namespace

void FrmSequenzer::WriteUndo() {
    SequenceUndoDateien undoDateien;
    rt::ErrorTrap trap("WriteUndo", "frmSequenzer");
    trap.Short(" in sub WriteUndo in formSequenzer");
    const std::optional<vb::VbError> fehler = SchnappschussSchreiben();
    // An edit starts a new branch: the steps a redo would have returned to are gone. Their
    // files only take room; one that cannot be deleted is passed over by the limit.
    UndoSequenzRedoGrenze = UndoSequenzZaehler;
    for (long k = UndoSequenzZaehler + 1; UndoDateiDa(k); ++k)
        if (rt::Guard([k] { vb::Kill(UndoSequenzDatei(k)); })) break;
    if (!trap.Step([this] { cmdDo(3).SetEnabled(UndoSequenzZaehler > 0); })) return;
    if (!trap.Step([this] { cmdDo(9).SetEnabled(false); })) return;
    // The edit goes on without its step; the box says so once for a run of failures.
    if (fehler) UndoStore::SchreibFehlerMelden(*fehler);
}

void FrmSequenzer::Undo() {
    SequenceUndoDateien undoDateien;
    rt::ErrorTrap trap("Undo", "frmSequenzer");
    trap.Short(" in sub UNDO in formSequenzer");
    if (UndoSequenzZaehler <= 0) {
        trap.Step([this] { cmdDo(3).SetEnabled(false); });
        return;
    }
    // The present state above the counter (the redo steps above stay). Not kept, it is not
    // given up for an older one: the list, the marking and the history stay as they are.
    if (const std::optional<vb::VbError> fehler = SchnappschussSchreiben()) {
        UndoStore::UndoAbgelehnt(kUndoNichtMoeglich, kZeitleisteBleibt, *fehler);
        return;
    }
    UndoSequenzRedoGrenze = std::max(UndoSequenzRedoGrenze, UndoSequenzZaehler);
    if (!trap.Step([] { Modul_Global::Warte(100); })) return;
    UndoSequenzZaehler -= 1;
    const std::string pfad = UndoSequenzDatei(UndoSequenzZaehler);
    if (!UndoDateiDa(UndoSequenzZaehler)) {
        // Gone (a cleaner of temporary files): said, naming it. The present state is the
        // snapshot above, so redo goes on from here.
        UndoStore::SchrittFehlt(kSchrittFehlt, pfad);
        return;
    }
    if (!trap.Step([this] { MarkierungZuruecksetzen(true); })) return;
    // A damaged one is told by the reader and leaves the list as it was.
    bool geladen = false;
    if (!trap.Step([&] { geladen = LoadSequenz(pfad); }) || !geladen) return;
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
    const long n = UndoSequenzZaehler + 2;
    if (n <= UndoSequenzRedoGrenze && UndoDateiDa(n)) {
        if (!trap.Step([this] { MarkierungZuruecksetzen(true); })) return;
        bool geladen = false;
        if (!trap.Step([&] { geladen = LoadSequenz(UndoSequenzDatei(n)); }) || !geladen) return;
        UndoSequenzZaehler += 1;
        trap.Step([this] { cmdDo(3).SetEnabled(true); });
    } else {
        trap.Step([this] { cmdDo(9).SetEnabled(false); });
    }
}
