#pragma once
// The main window. Declared once here; its members are defined in the folders of the
// subsystems that own them. Each group below names what it serves.
#include "editor/core/xTimer.h"
#include "platform/forms/Controls.h"

#include <string>

class FrmHaupt : public rt::Form {
public:
    FrmHaupt();

    // ---- start-up and settings files ----------------------------------------------------
    // The log text of the last settings value read (shown when loading the settings fails).
    std::string IniLadenErfolg;
    // True while the settings file is reset for a restart: windows do not save their placement.
    bool IniFileReset = false;
    // The window's own stopwatch, never started: the time line of the debug log and the tracks.
    xTimer xtime;

    // ---- start file ---------------------------------------------------------------------
    // A file named on the command line or handed over by a second instance; the timer opens it.
    std::string StartDatei;
    rt::Timer tmrStartDatei{*this, "tmrStartDatei"};

    // ---- figure library -----------------------------------------------------------------
    rt::ListBox lstFiguren{*this, "lstFiguren"};
    rt::DirListBox lstDir{*this, "lstDir"};

    // ---- file dialogs -------------------------------------------------------------------
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};

    // ---- recent files -------------------------------------------------------------------
    // Item 0 belongs to the design; items 1 and up are loaded at run time.
    rt::ControlArray<rt::Menu> mnuZuletztGeoeffnete{*this, "mnuZuletztGeoeffnete"};

protected:
    void Design() override;
};

extern FrmHaupt frmHaupt;
