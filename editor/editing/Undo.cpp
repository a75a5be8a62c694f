// Undo and redo of the edited figure. Before an edit, WriteUndo saves the figure as the next
// numbered snapshot; Undo saves the present state, then steps the counter down twice and
// loads the snapshot between; Redo loads the snapshot two above the counter, unless an edit
// since the last undo ended the redo chain.
//
// A snapshot does not record which figure it came from: undo after switching to another
// figure loads the last snapshot into the figure edited now, and redo restores that figure.
#include "editor/editing/Undo.h"

#include "editor/editing/KnopfFreigabe.h"
#include "editor/editing/UndoStore.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Freigabe.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/FigureFile.h"
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <optional>

int32_t UndoFigurZaehler = 0;
int32_t UndoFigurRedoGrenze = 0;

std::string UndoOrdner() { return TempPfad + ProgrammOrdnerName + "Temp/"; }

std::string UndoFigurPfad(int32_t n) { return UndoOrdner() + "UndoFigur" + vb::CStr(int64_t{n}) + ".000"; }

namespace {

bool cmdUndoBesetzt = false;
// How many UndoEinSchritt are alive.
int einSchrittTiefe = 0;
bool cmdRedoBesetzt = false;
// What the figure writer reported for the snapshot being written.
std::optional<vb::VbError> schreibFehler;

rt::ErrorTrap KnopfTrap(const char* prozedur) {
    rt::ErrorTrap trap(prozedur, "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .OnAnswer([](int a) { frmHaupt.Antwortdbl = a; })
        .Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

// Loads snapshot n into the edited figure; false when nothing was loaded (the reader, or for
// a snapshot that is gone this box, has said why, and the figure is untouched).
bool SchnappschussLaden(rt::ErrorTrap& trap, int32_t n) {
    const std::string pfad = UndoFigurPfad(n);
    if (!Modul_Global::DateiExistiert(pfad)) {
        UndoStore::SchrittFehlt(1334, pfad);
        return false;
    }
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
bool UndoEinSchritt::Aktiv() { return einSchrittTiefe > 0; }

void UndoStandZuruecksetzen() {
    UndoFigurZaehler = 0;
    UndoFigurRedoGrenze = 0;
    schreibFehler.reset();
    UndoStore::Zuruecksetzen();
}

void UndoSchnappschussFehlgeschlagen(const vb::VbError& Fehler) { schreibFehler = Fehler; }

namespace {

// Snapshot file `pfad` of figure `figur`: -1, the edited figure through the figure writer;
// else that slot as the writer writes a snapshot, without selecting it (the working figure a
// command is about to fill while the track still shows the command's source) and without
// letting events run in the middle of the command.
void SchnappschussDatei(int16_t figur, const std::string& pfad) {
    if (figur < 0) {
        int16_t bekannt = -1;
        frmHaupt.FigurSpeichern(bekannt, pfad);
        return;
    }
    if (auto e = rt::Guard([&] {
            Figure& f = Figures(figur);
            FigurDatei::ZumSpeichernVorbereiten(f);
            FigurDatei::Schreiben(pfad, f, vb::FileKind::Scratch);
        }))
        schreibFehler = *e;
}

// Writes the next snapshot of figure `figur` (-1: the edited figure) when "Write Undofiles"
// is set; written, the counter names it. `neueBearbeitung`: an edit follows (not undo keeping
// the present state for redo), which ends the redo chain. A failure is told in the failure
// box (edits) or handed back in `fehler` (undo and the commands that ask instead).
Schnappschuss SchnappschussSchreiben(bool neueBearbeitung, std::optional<vb::VbError>* fehler = nullptr,
                                     int16_t figur = -1) {
    if (einSchrittTiefe > 0) return Schnappschuss::NichtVerlangt;
    FrmHaupt& h = frmHaupt;
    rt::ErrorTrap trap("WriteUndo", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    bool schreiben = false;
    // Ticked or grey: both write.
    if (!trap.Step([&] { schreiben = formOptionen.checkWriteUndos.Value() != rt::vbUnchecked; }))
        return Schnappschuss::NichtVerlangt;
    if (neueBearbeitung) {
        UndoFigurRedoGrenze = UndoFigurZaehler;
        if (!trap.Step([&] { h.cmdRedo.SetEnabled(false); })) return Schnappschuss::NichtVerlangt;
    }
    if (!schreiben) return Schnappschuss::NichtVerlangt;
    if (!trap.Step([&] { h.cmdUndo.SetEnabled(true); })) return Schnappschuss::NichtVerlangt;
    UndoFigurZaehler += 1;
    schreibFehler.reset();
    // The start-up creates the folder; one removed behind the program's back (a cleaner of
    // temporary files) comes back rather than failing every edit.
    if (auto e = rt::Guard([] {
            if (!TempPfad.empty()) Modul_Global::CheckPfad_MakePfad(UndoOrdner());
        }))
        schreibFehler = *e;
    else
        trap.Step([&] { SchnappschussDatei(figur, UndoFigurPfad(UndoFigurZaehler)); });
    if (schreibFehler) {
        // Not counted: undo goes back to the last one written. An older file of that number
        // stays whole; it lies above the redo limit an edit has set, or, when undo failed to
        // write it, still holds the present state for redo.
        UndoFigurZaehler -= 1;
        trap.Step([&] { h.cmdUndo.SetEnabled(UndoFigurZaehler > 0); });
        const vb::VbError e = *schreibFehler;
        schreibFehler.reset();
        if (fehler)
            *fehler = e;
        else
            UndoStore::SchreibFehlerMelden(e);
        return Schnappschuss::Fehlgeschlagen;
    }
    UndoStore::Geschrieben();
    UndoFigurRedoGrenze = neueBearbeitung ? UndoFigurZaehler : std::max(UndoFigurRedoGrenze, UndoFigurZaehler);
    return Schnappschuss::Geschrieben;
}

} // namespace

void FrmHaupt::WriteUndo() { SchnappschussSchreiben(true); }

Schnappschuss FigurSchnappschuss(int16_t Figur, std::optional<vb::VbError>& Fehler) {
    Fehler.reset();
    return SchnappschussSchreiben(true, &Fehler, Figur);
}

void FrmHaupt::cmdUndo_Click() {
    if (cmdUndoBesetzt) return;
    cmdUndoBesetzt = true;
    KnopfFreigabe ende(cmdUndo, cmdUndoBesetzt);
    auto trap = KnopfTrap("cmdUndo_Click");

    int32_t f0 = 0;
    if (!trap.Step([&] { f0 = Tracks(EditorSpur).Frame; })) return;
    if (UndoFigurZaehler > 0) {
        // The present state first, so that redo can come back to it. With "Write Undofiles"
        // off the counter still names the snapshot to load. A present state that cannot be
        // kept (a full disk) is not given up for an older one: the figure stays as it is.
        Schnappschuss gespeichert = Schnappschuss::NichtVerlangt;
        std::optional<vb::VbError> fehler;
        if (!trap.Step([&] { gespeichert = SchnappschussSchreiben(false, &fehler); })) return;
        if (gespeichert == Schnappschuss::Fehlgeschlagen) {
            UndoStore::UndoAbgelehnt(1332, 1333, *fehler);
            return;
        }
        if (!trap.Step([] { Modul_Global::Warte(200); })) return;
        if (gespeichert == Schnappschuss::Geschrieben) UndoFigurZaehler -= 1;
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
    if (UndoFigurZaehler + 2 <= UndoFigurRedoGrenze && Modul_Global::DateiExistiert(pfad)) {
        if (!SchnappschussLaden(trap, UndoFigurZaehler + 2)) return;
        if (!trap.Step([] { Modul_Global::Warte(200); })) return;
        UndoFigurZaehler += 1;
        if (!trap.Step([&] { cmdUndo.SetEnabled(true); })) return;
    } else if (!trap.Step([&] { cmdRedo.SetEnabled(false); })) {
        return;
    }
    NachDemLaden(trap, f0);
}
