// The main window's button that saves the edited track's figure as a test picture.
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"

namespace {

// Unlocks the canvas however the command is left.
class CanvasSperre {
public:
    explicit CanvasSperre(bool& sperre) : sperre_(sperre) { sperre_ = true; }
    ~CanvasSperre() { sperre_ = false; }
    CanvasSperre(const CanvasSperre&) = delete;
    CanvasSperre& operator=(const CanvasSperre&) = delete;

private:
    bool& sperre_;
};

} // namespace

void FrmHaupt::cmdTestbildSpeichern_Click() {
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter(MessageTable(Sprache, 1657));
    dlgDatei.SetDialogTitle(MessageTable(Sprache, 42));
    CanvasSperre sperre(PicFigur_Sperren);
    dlgDatei.ShowSave();
    // An existing file is not deleted first: the writer replaces it only once the new file
    // is complete, so a failed save keeps the old picture.
    if (!dlgDatei.FileName().empty()) TestbildSpeichern(dlgDatei.FileName(), Tracks(EditorSpur).Figur);
}
