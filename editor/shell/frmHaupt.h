#pragma once
// The main window. Declared once here; its members are defined in the folders of the
// subsystems that own them. Each group below names what it serves.
#include "editor/core/xTimer.h"
#include "platform/forms/Controls.h"

#include <cstdint>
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

    // ---- device output ------------------------------------------------------------------
    // Output goes to the beam simulation window instead of the devices.
    bool Simulation = false;
    // The last driver result of the device start-ups.
    int32_t Result = 0;
    // The family start-ups of the device scan, in the scan's order (editor/output/): each
    // appends one Devices entry per device its driver library reports.
    void Init_Realizzer();
    void Init_Zellforn();
    void Init_Tivra();
    void init_Jmlaser();
    void Init_IDN_Drivers();
    void Init_Riya();
    void Init_MLDrivers();
    void Init_HeliosLaser_Device();
    void Init_EZAudioDevice();

    // ---- figure files (editor/library/) --------------------------------------------------
    // The library scan's position in DateiListe; the figure reader uses it without a path.
    double u = 0;
    // "Speichern Key Zuordnung": writes Key.ord (and the DMX and MIDI key mappings).
    rt::CommandButton cmdSaveKeyList{*this, "cmdSaveKeyList"};
    // Reads figure file Pfad_und_Dateiname into Figures(FigurNummer); "" for the number: the
    // last figure-list entry, "" for the path: the scan's current file in the lstDir folder.
    // Sets FigurLadenFehlgeschlagen when nothing was loaded, FigurenNeuSpeichern for an old file.
    void Qdb_Laden(std::string FigurNummer, std::string Pfad_und_Dateiname);
    // The parameter set of the mouse-cross test picture.
    void Spezialfigur_ModusEinstellen(int16_t figur_nr);
    void cmdSaveKeyList_Click();
    // Reads a key list into KeyFigur (a step of the library scan); true when a line named a
    // file under its old spelling with umlauts, so the list must be written again.
    bool KeyListeLesen(const std::string& Datei);
    // Conversions of the edited track's figure for figures taken over from other programs.
    void JedenZweitenFrameVerwerfen();
    void FarbenAuf_QD_FarbenAendern();
    void BlankingAbständeVergrössern();
    void NormalisiereRGB_Punkt(int16_t max_helligkeit);
    void SetzeMinimumRGBWert_Punkt(int16_t min_helligkeit);
    void NormalisiereRGB_Frame(int16_t max_helligkeit);
    // The colour table's reset command.
    void cmdNewFarbpalette_Click();
    // Stores an undo snapshot of the edited figure (editor/editing/).
    void WriteUndo();

protected:
    void Design() override;
};

extern FrmHaupt frmHaupt;
