// A tryout program shows one window of the editor without the editor around it.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/Startup.h"
#include "platform/forms/App.h"

void TryoutVorbereiten() {
    Modul_Global::ProgrammNamenSetzen();
    Modul_Global::PfadeSetzen();
    Modul_Global::LoadMessages();
    // The settings file the start-up would choose for a program of this name: never the
    // editor's own, which a tryout must neither read as its settings nor write.
    IniDatei = IniStandardPfad + rt::App.EXEName() + ".ini";
    StartAblaufBeimLaden = false;
}
