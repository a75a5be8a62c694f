#include "editor/editing/FigureReplacement.h"

#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/editing/UndoStore.h"
#include "editor/library/FigureSavedState.h"
#include "editor/library/WriteErrors.h"
#include "editor/library/frmIcons.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <string>

namespace {

// How many FigurErsetzen are alive.
int tiefe = 0;

constexpr int kTextUngesichert = 1360, kTextKeinUndo = 1414, kTextUndoAus = 1417;

std::string T(int n) { return MessageTable(Sprache, n); }

// Only the working figure and the library figures are told apart as saved or changed.
bool Vorhanden(int16_t n) { return Figures.IsDimensioned() && n >= 0 && n >= Figures.LBound() && n <= Figures.UBound(); }

// Save, Don't save or Cancel for figure n; `grund` says why no undo step can be kept (empty
// where one is kept).
int Fragen(int16_t n, const std::string& grund) {
    std::string was = T(kTextUngesichert) + "\r\n    " + frmHaupt.FigurEintragName(n);
    if (!grund.empty()) was += "\r\n\r\n" + T(kTextKeinUndo) + "\r\n" + grund;
    return frmHaupt.UngesichertFragen(was, FrmHaupt::Anlass::FigurErsetzen);
}

// The entry `name` (the working figure for entry 0) back on the edited track at `frame`,
// where a save that read the library anew has put another one there or moved it.
void WiederZeigen(int16_t eintrag, const std::string& name, int32_t frame) {
    FrmHaupt& h = frmHaupt;
    int16_t ziel = -1;
    if (eintrag == 0) {
        ziel = 0;
    } else {
        for (int i = 1; i < h.lstFiguren.ListCount(); ++i)
            if (h.lstFiguren.List(i) == name) {
                ziel = static_cast<int16_t>(i);
                break;
            }
    }
    if (ziel < 0 || !Vorhanden(ziel)) return;
    if (Tracks(EditorSpur).Figur != ziel || h.lstFiguren.ListIndex() != ziel) frmIcons.picIcon_Pseudo_Click(ziel);
    if (Tracks(EditorSpur).Figur != ziel) return;
    const long letzter = Figures(ziel).Frames.IsDimensioned() ? Figures(ziel).Frames.UBound() : 0;
    Tracks(EditorSpur).Frame = static_cast<int32_t>(std::clamp<long>(frame, 0, letzter));
    if (Tracks(EditorSpur).Frame <= h.scrFrame.Max()) h.scrFrame.SetValue(static_cast<int>(Tracks(EditorSpur).Frame));
}

// Saves figure n as the quit question does, without putting it on a track; true when its file
// now holds it. Then the track shows again what it showed.
bool Sichern(int16_t n) {
    const int16_t gezeigt = Tracks(EditorSpur).Figur;
    const int32_t frame = Tracks(EditorSpur).Frame;
    const std::string name = gezeigt >= 1 ? frmHaupt.FigurEintragName(gezeigt) : "";
    const bool gesichert = frmHaupt.FigurSichern(n);
    if (gezeigt >= 0) WiederZeigen(gezeigt, name, frame);
    return gesichert;
}

// True: go on (not asked, Don't save, or saved).
bool Gefragt(int16_t n, const std::string& grund) {
    const int antwort = Fragen(n, grund);
    if (antwort == rt::vbCancel) return false;
    if (antwort == rt::vbYes) return Sichern(n);
    return true;
}

// Whether a question may come at all: not during the start-up or the program's end, nor
// where the caller has asked about all unsaved work for the whole command.
bool FragenErlaubt() { return !ProgrammStartLaeuft && !ProgrammWirdBeendet && !frmSequenzer.UngesichertGeklaert; }

} // namespace

FigurErsetzen::Lebt::Lebt() { ++tiefe; }
FigurErsetzen::Lebt::~Lebt() { --tiefe; }
int FigurErsetzen::Lebt::Tiefe() const { return tiefe; }

FigurErsetzen::FigurErsetzen(int16_t Figur, Art art) {
    if (lebt_.Tiefe() > 1 || UndoEinSchritt::Aktiv()) return;
    const bool ungesichert = FragenErlaubt() && Vorhanden(Figur) && FigurStand::Geaendert(Figur);
    if (art == Art::Ersetzen) {
        if (ungesichert && !Gefragt(Figur, "")) {
            weiter_ = false;
            return;
        }
        // The figure may have been saved, and the library read anew, meanwhile: a slot that
        // is gone has nothing left to keep.
        if (!Vorhanden(Figur)) return;
        std::optional<vb::VbError> fehler;
        if (FigurSchnappschuss(Figur, fehler) == Schnappschuss::Fehlgeschlagen) UndoStore::SchreibFehlerMelden(*fehler);
        einSchritt_.emplace();
        return;
    }
    if (!Vorhanden(Figur)) return;
    std::optional<vb::VbError> fehler;
    const Schnappschuss s = FigurSchnappschuss(Figur, fehler);
    if (s == Schnappschuss::Geschrieben || !ungesichert) {
        if (s == Schnappschuss::Fehlgeschlagen) UndoStore::SchreibFehlerMelden(*fehler);
        einSchritt_.emplace();
        return;
    }
    const std::string grund = fehler ? Bibliothek::SchreibFehlerGrund(*fehler) : T(kTextUndoAus);
    if (!Gefragt(Figur, grund)) {
        weiter_ = false;
        return;
    }
    einSchritt_.emplace();
}
