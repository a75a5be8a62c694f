#pragma once
// Before a command puts new content into a figure (a new figure into the working figure, or
// its result in place of the edited one), what the figure held stays within the user's reach:
// one Undo brings it back, or the user is asked first.
//
//   kind        asks Save / Don't save / Cancel, when the figure has unsaved changes
//   Ersetzen    always (a figure from outside takes its place: New, imports, generators)
//   Bearbeiten  only when no undo step can be kept for it (Write Undofiles off, a full disk)
//
// Both take one snapshot of the figure first, when Write Undofiles is on, and hold back the
// snapshots the command's own steps would write (New's among them), so that one Undo gives
// back the figure as it was before the command. Cancel, or a save that did not happen,
// changes nothing and the command does nothing. After a save, which may read the library anew,
// the edited track shows the entry it showed before (found by its name), so a command reads
// its source as the user chose it.
//
// While one lives (or another command holds its steps' snapshots back), a second (a
// command's New) asks nothing and takes no snapshot: the outer one stands for the whole
// command. Nor does one ask during the start-up or the program's end, or where the caller has
// settled the unsaved work already (a new show being made from an ILDA file).
#include "editor/editing/Undo.h"

#include <cstdint>
#include <optional>

class FigurErsetzen {
public:
    enum class Art { Ersetzen, Bearbeiten };

    FigurErsetzen(int16_t Figur, Art art);
    FigurErsetzen(const FigurErsetzen&) = delete;
    FigurErsetzen& operator=(const FigurErsetzen&) = delete;

    // False: the user cancelled (or a save did not happen); the command must do nothing.
    bool Weiter() const { return weiter_; }

private:
    // Counts the live ones; a member, so that a question that ends the program (or a test)
    // by an exception leaves the count right.
    struct Lebt {
        Lebt();
        ~Lebt();
        Lebt(const Lebt&) = delete;
        Lebt& operator=(const Lebt&) = delete;
        int Tiefe() const;
    };
    Lebt lebt_;
    bool weiter_ = true;
    std::optional<UndoEinSchritt> einSchritt_;
};
