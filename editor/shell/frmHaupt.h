#pragma once
// The main window. Declared once here; its members are defined in the folders of the
// subsystems that own them. Each group below names what it serves.
#include "editor/core/xTimer.h"
#include "platform/forms/Controls.h"
#include "platform/vb/VBArray.h"
#include "platform/vb/Cp1252Literal.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using vb::literals::operator""_cp;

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

    // ---- track effect values and their animation (editor/playback/) ------------------------
    // Busy flag of the effect loaders and the effects-window synchronisation; while it is set
    // the effects window's change handlers write nothing back.
    bool Besetzt = false;
    // Waits while Besetzt is set, letting events run, for at most 801 event passes: its
    // holder may sit lower on the same call stack, where it cannot finish while we wait.
    // False when the flag was still set at the end (logged).
    bool BesetztAbwarten();
    // Held while the options window moves the partner of a linked size slider: the options'
    // projector-setting handlers store nothing meanwhile.
    bool ScrOutputBesetzt = false;
    // The pass duration / 20 ms (1.0 at a 20 ms pass); the play loop sets it.
    double VerzerrungsDelta_T = 0;
    // Glide factors per 20 ms of gliding channels (rotation and centre; squeeze, centre and
    // shift); the options window sets them from its text boxes.
    static constexpr double kFaktorRotateStandard = 0.03;
    static constexpr double kFaktorStauchStandard = 0.01;
    double FaktorRotate_Absolut = kFaktorRotateStandard;
    double FaktorStauch_Absolut = kFaktorStauchStandard;
    // Loads the effect channels of figure FigurNummer (-1: none) onto track SpurM (0 … 47):
    // set values, limits and flip-flop switches, restarts of AutoStart channels, frame-run
    // mode, perspective, beam mask, beat timing and the coupled DMX macro.
    void ModusSetzen(int16_t SpurM, int16_t FigurNummer);
    // The light variant while effects are edited: running channels keep running.
    void ChangeEffektModusSetzen(int16_t SpurM, int16_t FigurNummer);
    // Positions the track on the figure's frame channel and, inside a live key's trigger,
    // sets the figure's beat frame time (parameter 355) from the live tempo.
    void SetFrameTiming(int16_t FigurNummer, int16_t SpurN);
    // Moves every effect channel of the track by one pass; for track 0 also shows the values
    // in the effects window. Allocates nothing.
    void VerzerrungsValuesBerechnen(int16_t SpurNummer_AA);
    // One channel each of the squeeze, intensity and centre/shift families.
    void Stauchung(int16_t Spur, int Kanal, double Faktor);
    void Intensitaet(int16_t Spur, int Kanal, double Faktor);
    void verschiebung(int16_t Spur, int Kanal, double Faktor);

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
    // Stores an undo snapshot of the edited figure (editor/editing/).
    void WriteUndo();

    // ---- ILDA and palettes ----------------------------------------------------------------
    // ILDA import and export, palette files and the colour table (editor/library/); the
    // palette view, favourite swatches and figure redraw belong to the canvas (editor/canvas/),
    // the new-figure command to the editing commands (editor/editing/).
    rt::CommandButton cmdImportIlda{*this, "cmdImportIlda"};
    rt::Menu import_ilda{*this, "import_ilda"};  // "&Import Ilda File"
    rt::CommandButton cmdExportIlda{*this, "cmdExportIlda"};
    rt::CheckBox cmdNeu{*this, "cmdNeu"};
    rt::CommandButton cmdLoadPalette{*this, "cmdLoadPalette"};
    rt::CommandButton cmdSavePalette{*this, "cmdSavePalette"};
    rt::CommandButton cmdNewFarbpalette{*this, "cmdNewFarbpalette"};
    rt::Menu LoadColortable{*this, "LoadColortable"};
    rt::Menu SaveColorTable{*this, "SaveColorTable"};
    rt::Menu NewColorTable{*this, "NewColorTable"};
    rt::Menu mnuPangolinFarbtabelleLaden{*this, "mnuPangolinFarbtabelleLaden"};
    // The editor's frame scroll bar: Max is the last frame the user can reach.
    rt::HScrollBar scrFrame{*this, "scrFrame"};
    // The palette view: the slice axis (0 red, 1 green, 2 blue), the last slice drawn, and
    // the 24 favourite swatches (colour number as text in the tag).
    rt::ControlArray<rt::OptionButton> OptFarbAchse{*this, "OptFarbAchse"};
    rt::VScrollBar scrFarbe3{*this, "scrFarbe3"};
    rt::ControlArray<rt::PictureBox> Pic_Lieblingsfarbe{*this, "Pic_Lieblingsfarbe"};

    // The ILDA file last chosen for import or export.
    std::string DateiNameIlda;
    // The user's last input-box answer and its number (also the last error box's answer).
    std::string AntwortStr;
    double Antwortdbl = 0;
    // While True the canvas ignores the mouse (long jobs and file dialogs set it).
    bool PicFigur_Sperren = false;
    // The selected colour number of the editor.
    double Farbe = 0;
    // Makes colour number `FarbNummer` the drawing colour; a negative number selects and marks
    // the palette cell under (x, y) in the palette's user scale.
    void FarbeSelektieren(int32_t FarbNummer, std::optional<double> x = {}, std::optional<double> y = {});
    // The palette file the loader reads and the saver writes; "" = the standard table.
    std::string DateinameFarbpalette;
    int DateiNrFarbe = 0;

    // ILDA import: clears the editor, asks for a file and reads it with IldaLaden.
    void cmdImportIlda_Click();
    // Reads DateiNameIlda into the figure of the edited track (and palettes into Farbtabelle).
    void IldaLaden();
    // ILDA export: asks for a file name and writes it with IldaSpeichern.
    void cmdExportIlda_Click();
    // Writes the edited track's figure to DateiNameIlda in the form the user picks (1 … 6).
    void IldaSpeichern();
    // Show export: the palette section at the start of a path's file, and one frame of the
    // export buffer appended to the file of slot hardware_nr (-1 … 16).
    void IldaFarbPalettenHeaderSchreiben(const std::string& dateiname);
    void Ilda_RGBFrameHinzufuegen(const std::string& dateiname, int16_t hardware_nr);
    // IldaHeader(9 … 24) = the 16 characters of the program identifier (name and company).
    void IldaByte_9_bis_24();
    // Byte splits of file and device formats (arguments rounded half to even first).
    uint8_t IldaHighByte(double v);  // bits 8 … 15 of the 32-bit form (error 6 beyond Long)
    uint8_t IldaLowByte(double v);   // bits 0 … 7 of the 32-bit form
    uint8_t HighByte(double v);      // v \ 256 as a byte (error 6 outside 0 … 255)
    uint8_t LowByte(double v);       // v Mod 256 as a byte (error 6 outside 0 … 255)
    int32_t High12Bit(double v);     // (v \ 16) \ 256
    int32_t Low12Bit(double v);      // (v \ 16) Mod 256
    int32_t High15Bit(double v);     // (v \ 2) \ 256
    int32_t Low15Bit(double v);      // (v \ 2) Mod 256

    // Palette files (.qdp) and the colour table.
    void FarbpaletteLaden();
    void FarbpaletteSpeichern();
    void cmdLoadPalette_Click();
    void cmdSavePalette_Click();
    // The colour table's reset command: standard table and favourite colours.
    void cmdNewFarbpalette_Click();
    // The old cyclic palette in colour numbers 0 … 254 (two ILDA export choices).
    void alte_paletteErstellen();
    void mnuPangolinFarbtabelleLaden_Click();

    // Canvas services (editor/canvas/).
    void Standard_QDL_Palette_erstellen();
    void Palette_Darstellen(uint8_t RGBAchse, uint8_t Helligkeit);
    void OptFarbAchse_Click(int& Index);
    // Moves the slider to the colour's slice, marks its cell and selects it; a swatch passes its
    // tag text ("" does nothing).
    void FarbNummerMarkieren(double FarbNummer);
    void FarbNummerMarkieren(const std::string& SelectedColor);
    // The palette view's helpers: the checked axis (0 when none), the cell marker, the display
    // of the selected colour in txtFarbNr(1).
    int FarbAchse();
    void PaletteZelleMarkieren(long u, long v, long s, long nr);
    void FarbAnzeigeSetzen();
    void scrFarbe3_Change();
    void picPalette_MouseDown(int Button, int Shift, float X, float Y);
    void picPalette_MouseUp(int Button, int Shift, float X, float Y);
    // The palette click's drag token, and its ready flag the release waits for.
    rt::PictureBox picSelect{*this, "picSelect"};
    bool PaletteKlickFertig = false;
    // A release that arrives while the press still runs waits here for the press's end.
    bool PaletteDruckLaeuft = false, PaletteLoslassenWartet = false;
    float PaletteLoslassenX = 0, PaletteLoslassenY = 0;
    void PaletteLoslassenBeenden(float X, float Y);
    // The favourite swatches: a click selects, a drop stores the selected colour.
    void Pic_Lieblingsfarbe_Click(int Index);
    void Pic_Lieblingsfarbe_DragDrop(int Index, rt::Control& Source, float X, float Y);
    // The colour gradient: the menu command, and the insertion into one frame (the distance a
    // number as text).
    void mnhFarbverlauf_Click();
    void Farbverlauf(int16_t& FigurNr, int32_t& FrameNr, const std::string& Abstand);
    void LieblingsfarbenResetBelegen();
    void BildMalen(uint8_t SpurNr, bool PunkteHinSchreiben);
    // The editor's "NEW" command (editor/editing/NewFigure.cpp): the working figure on the
    // edited track, cut to one frame without points.
    void cmdNeu_Click();
    // The Bezier tool's step counter; New abandons a half-entered curve.
    int16_t BezierCounter = 0;
    // The Bezier tool's start point, control points and end point (editor/canvas/BezierTool.cpp);
    // they keep their values between gestures and curves.
    float BezierX0 = 0, BezierY0 = 0, BezierX1 = 0, BezierY1 = 0;
    float BezierX2 = 0, BezierY2 = 0, BezierX3 = 0, BezierY3 = 0;
    // The press point of the rectangle, ellipse, magnifier, point-zoom and text tools, and the
    // canvas's drawing mode while a tool changes it (editor/canvas/).
    int16_t StartX = 0, Starty = 0;
    int32_t AltMode = 0;
    // The curve of the Bezier tool's four points into BezierX/BezierY, and its blue handles.
    void BezierKurveBerechnen();
    void BezierGriffeZeichnen();

    // ---- output pipeline: routed colour tables, colour curves, track rendering --------------
    // (editor/output/; the point count of a frame belongs to the canvas, editor/canvas/)
    // The beam-switch (TTL) word each output requests in this pass; the send stage sends it
    // and clears it.
    vb::VBFixedArray<int32_t, 0, 15> TtlWunsch;
    // Parameters 398 (corner and colour-change points) and 397 (soft colour) of the track
    // being rendered.
    bool OptimiceEckpunkte = false;
    bool Softcolor = false;
    // Rebuilds output HardwareNummer's routed colour table and colour curves, lets pending
    // events run and plots the curves in the options window.
    void Laserfarbpalette_Erstellen(int16_t HardwareNummer);
    // The output's copy of Farbtabelle with each missing channel's level moved into the others.
    void FarbMapping_undUmleitung(int16_t DeviceNr_AA);
    // The output's three colour curves from its slopes, offsets and middle support points.
    void Laserkorrektur_SplinesErstellen(int16_t DeviceNr_ABC);
    // Renders the three tracks of side SpurSeiteOUT (0 … 15) onto every output it feeds.
    void AusgabeRoutiene(int16_t SpurSeiteOUT);
    // The number of points of frame FrameNr of figure FigurNr (0 for none); a frame beyond
    // the figure's last is lowered to the last in FrameNr.
    int16_t Funktion_Punktzahl(int16_t& FigurNr, int32_t& FrameNr);

    // ---- window services ----------------------------------------------------------------
    // "Figuren alwasy on top": ticked keeps the figure icon window topmost.
    rt::CheckBox FigurenOnTop{*this, "FigurenOnTop"};
    // The serial-port probe: opens and closes port `Port` on the DMX window's serial control.
    bool PortTest(int16_t Port);
    // Sets the captions, menu texts and tool tips in the current language.
    void BeschrifteButtons();
    // The start-file timer: disables itself and opens StartDatei by its extension.
    void tmrStartDatei_Timer();

    // ==== start-up (editor/shell/) ===================================================
    // The load event is the whole start-up: 23 phases in a fixed order, each statement under
    // the start-up's error trap (StartupSequence.cpp; phases of later subsystems in
    // StartupPhases.cpp).
    void Form_Load() override;
    // The settings file's version ("IniVersion"), 0 when none is stored.
    int16_t IniVersion = 0;
    // Besetzt (the window is busy) is declared with the effect loaders above.
    // Scratch values of the start-up.
    bool tempbool = false;
    std::string TempStr;
    // The text of the last finished start-up step; the start-up's error box shows it.
    std::string Errorcheckpoint;
    // The command line named a settings file (it became IniDatei, not the start file).
    bool IniDateiAusBefehlszeile = false;
    // The start-up ends after the current statement: its error trap was answered with Cancel
    // or the log cannot be written, or a phase ends it early. The window stays as far as set up.
    bool StartAbgebrochen = false;
    // The play button (a graphical check box); its caption shows the output state.
    rt::CheckBox cmdPlay{*this, "cmdPlay"};
    // The grid sizes of the canvas.
    rt::ComboBox ComboRaster{*this, "ComboRaster"};
    // Menu entries the start-up hides (their place in the menu bar comes with the menu bar).
    rt::Menu mnu_link_Forum{*this, "mnu_link_Forum"};
    rt::Menu mnuWiiMote{*this, "mnuWiiMote"};

    // Runs one statement of the start-up under its error trap. False: the start-up ends now
    // (the box was answered with Cancel, or the debug log cannot be written).
    bool StartSchritt(const std::function<void()>& Anweisung);
    // Sets the milestone Errorcheckpoint.
    void Meilenstein(const std::string& Text);
    // The time number of the start-up's log lines: whole part of LogZeitBasis minus a new
    // reading of xtime (0 or negative).
    std::string StartZeitNummer();
    // The number, 19 blanks and the text, as one debug-log line.
    void StartLogZeile(const std::string& Text);
    // The label of the splash window shows a step.
    void StartText(const std::string& Text);
    // For tests: told when each phase begins (inside the trap, so what it throws counts as a
    // failing statement of that phase) and after each milestone (phase 0).
    std::function<void(int Phase, const std::string& Meilenstein)> StartBeobachter;

    // The phases after the early phase, in their order.
    void GlobaleDatenAnlegen();          // 8: the global show data
    void StartwerteSetzen();             // 9: window and global defaults (first block)
    void TastenNamenVorbelegen();        // 9: the key-name table
    void UmgebungProtokollieren();       // 9: the environment block of the debug log
    void StartwerteNachProtokoll();      // 9: the defaults after the environment block
    void ZweiteInstanzUebergeben();      // 10: a second start hands its file over and ends
    void StartwerteVorTestbildern();     // 11: the defaults before the test-picture count
    void TestbilderZaehlen();            // 11: test pictures and fixed figures counted
    void UndoDateienRetten();            // 12: undo files of a crashed run, temporary folder
    void StandardwerteSetzen();          // 13: media player, per-output defaults, figures
    void DmxStartwerte();                // 14: DMX desk, DMX map, device point buffers
    void StartReglerEinstellen();        // 15: effect-window, palette and frame scroll bars
    void StartFarbtabellen();            // 16: track labels, colour tables, favourites
    void StartHardwareUndEinstellungen();// 17: DACs and the settings file
    void StartBibliothek();              // 18: effect start values, library, working figure
    void StartTestbilderLaden();         // 19: test pictures and fixed figures loaded
    void StartBeschriftenUndPlatzieren();// 20: captions, show information, placements, skins
    void StartDateiOderStartfenster();   // 21: the start file, or the start-function window
    void StartAusgabenVorbereiten();     // 22: colour correction, old files, auto-load timer
    void StartFernsteuerungUndDmx();     // 23: remote control, DMX window, update check

    // ==== start-up phases 11 to 19: undo rescue, DMX, sliders, hardware, library ==============
    // (editor/shell/StartupPhases.cpp; the test-picture files in editor/library/)
    // Undo files of a crashed run were rescued; a later phase tells the user and clears it.
    bool UndoDateienGerettet = false;
    // Cell width and row height of the figure printouts, the polygon tool's corner count and
    // the ILDA writer's colour-table choice (-1 none).
    double ZellBreite = 0;
    double ZeilenHoehe = 0;
    // The key sheets' cell height and row gap, and one segment's sheet coordinates.
    double ZellHoehe = 0;
    double Abstand = 0;
    double XPrint1 = 0, YPrint1 = 0, XPrint2 = 0, YPrint2 = 0;
    int16_t Eckzahl = 6;
    int16_t ColourTable = -1;
    // Loads test-picture file Dateiname into frame 0 of figure FigurNr (editor/library/).
    void TestbildLaden(const std::string& Dateiname, int16_t FigurNr);
    // The settings load (editor/settings/).
    void IniLaden();
    // The full settings save of the options dialog, in twelve steps with a progress window; the
    // file is replaced once at the end (editor/settings/).
    void INI_Speichern();
    // Paints the colour-choice picture with the grid Raster (editor/canvas/).
    void PicFarbwahl_Ausmalen(double Raster);
    // ==== end of start-up phases 11 to 19 ===================================================

    // ==== figure icons and test pictures ====================================================
    // Members the icon window and the test-picture window use; each names its folder.
    // The save button of the edited track's figure as a test picture (editor/library/).
    rt::CommandButton cmdTestbildSpeichern{*this, "cmdTestbildSpeichern"};
    void cmdTestbildSpeichern_Click();
    // The figure list's selection command: puts the selected entry on the edited track
    // (editor/library/).
    void lstFiguren_Click();
    // Shows the figure's effect settings for the track in the effects window (editor/playback/).
    void Effektsfenster_Aktualisieren(int16_t SpurM, int16_t FigurNummer);
    // Key-assignment mode: the next key pressed gets the edited track's figure (editor/editing/).
    void cmdKey_Click();
    // Writes frame 0 of a figure as a test-picture file (editor/library/).
    void TestbildSpeichern(const std::string& Dateiname, int16_t FigurNr);
    // ========================================================================================
    // ==== device point buffers, dark pictures, device scan and output assignment ==========
    // (editor/output/; EllipsenVorschub is the canvas's ellipse-tool setting)
    // The last index of the device point buffers; the writers raise it when a frame outgrows
    // it, and the general-settings save keeps the raised value.
    double MaxPunktzahl = 3000;
    // One converted point on its way to a writer: device coordinates 0 … 65535, red, green,
    // blue and intensity 0 … 255 (intensity 0 = dark).
    double Xdata = 0, Ydata = 0, Rdata = 0, Gdata = 0, Bdata = 0, Idata = 0;
    // Set while the settings loader restores the output bindings and while the track
    // selector reads its choice: Hardware_Change and the track selector then do nothing.
    bool Init = false;
    // The ellipse tool's step setting (7 … 40); the dark circle takes its angle step from it.
    double EllipsenVorschub = 15;
    // cmdPlay (declared with the start-up above): laser output is on exactly while its
    // caption is text 62 (text 61: off; in simulation mode 1403 and 1402, see ausgabe::Laeuft).
    // The figure editor's track selector: "A 0", "A 1", "A 2", "B 3" … "P 47".
    rt::ComboBox ComboDeviceNr{*this, "ComboDeviceNr"};

    // Sizes the point buffers for the current binding and clears the key tables.
    void Dimensionieren();
    // The same sizing, key tables untouched (after a binding change and on growth).
    void DimensionierenA();
    // The writers: each appends the point in Xdata … Idata to its buffer in the layout its
    // driver reads. No allocation unless the frame outgrows MaxPunktzahl.
    void Tivra_Feld();
    void JmLaser_Feld();
    void MLDriver_Feld();
    void EzAudDac_Feld();
    void Riya_Feld();
    void Zellforn_Feld();
    void HeliosLaser_Dac_Feld();
    void IDN_Driver_Feld();
    void IldaShowExport_Feld();
    void SIM_Feld();
    // The dark picture of an empty output (or the colour wizard's test picture on the output
    // under test), appended to OutputPoints of output LogAusgabeSpurNr (0 … 15).
    void SetzeMindestPunktzahl(int16_t& LogAusgabeSpurNr);
    // The start-up device scan: every family's start-up in order, then the device lists.
    void Init_Hardware();
    // Refills the options window's device and DMX lists from Devices and selects entry 0 of
    // each, which binds every output to "No Device".
    void lstHardware_Befüllen();
    // Binds the device chosen in output HardwareNummer's list, warns about a device used by
    // several outputs, reopens the devices and resizes the buffers.
    void Hardware_Change(uint8_t HardwareNummer);
    void ComboDeviceNr_Click();
    // ==== end of device point buffers, dark pictures, device scan and output assignment ===

    // ==== path optimiser, device conversion, frame advance and frame sending ==============
    // (conversion and optimiser: editor/output/; frame advance and sending: editor/playback/)
    // Colour cycle 1, 2, 3 of visibly shown blanked points; kept from point to point.
    int16_t BlankCounter = 0;
    // Corrects the point in Xdata … Idata for output AktuellerAusgabeWeg (swap, corners,
    // mirror, clamp, zones, brightness, colour curves) and hands it to its one writer.
    void DeviceAuswahl();
    // Closes, projects, interpolates and dwells output HardwareWegNr's point list and sends
    // every emitted point through DeviceAuswahl. The caller sets AktuellerAusgabeWeg.
    void optimiceAusgabe(int16_t& HardwareWegNr_fürOptimierungsparameter);
    // Re-entry guard of AktuelleFramenummerEinstellen.
    bool AktuellFrameBesetzt = false;
    // Moves track AktuelleSpur's frame position by the pass time and its frame-run mode,
    // hands a waiting text message over, and lets the frame scroll bar follow.
    void AktuelleFramenummerEinstellen();
    // The frame scroll bar (declared with the palette above).
    void scrFrame_Change();
    void scrFrame_GotFocus();
    void scrFrame_LostFocus();
    // The palette brightness scroll bar, the last colour pick on the palette and the pick.
    rt::VScrollBar scrHelligkeit{*this, "scrHelligkeit"};
    double PicFarbwahl_X = 0, PicFarbwahl_y = 0;
    void scrHelligkeit_Change();
    void Farbwahl(int Button, int Shift, double X, double Y);  // editor/canvas/
    // The colour-choice picture's mouse and its drag token.
    void picFarbwahl_MouseDown(int Button, int Shift, float X, float Y);
    void picFarbwahl_MouseMove(int Button, int Shift, float X, float Y);
    void picFarbwahl_MouseUp(int Button, int Shift, float X, float Y);
    rt::PictureBox picSelect2{*this, "picSelect2"};
    // The DMX-input poll timer.
    rt::Timer tmrDMX_IN{*this, "tmrDMX_IN"};
    void tmrDMX_IN_Timer();
    // The beam-switch word last sent to each output's device.
    vb::VBFixedArray<int32_t, 0, 15> TtlGesendet;
    // The send stage of a pass: idle rule, conversion of every output (outputs sharing a
    // device into one frame), colour delay, TTL and one frame per ready device.
    void FramesSenden();
    // ==== end of path optimiser, device conversion, frame advance and frame sending =======

    // ==== global show data and start-up defaults (editor/shell/) ===========================
    // The MIDI input routing back to its defaults: two timeline entries (note on and note
    // off on track 0), routing like the record lanes, channels 3, 1 and 2.
    void MidiZuordnungDimensionieren();
    // The drawing tools' state, set by the start-up's defaults (editor/canvas/ draws with it).
    // Visible points of a point-tool dot.
    int16_t EinzelbeamPunktzahl = 3;
    bool KreiseAn = true;
    // Freehand: the left button's sampling distance in tens of canvas units, and the right
    // button's sampling time in ms; the point style 0 … 2 (never stored); the stopwatch time
    // after which the right button takes its next point; the last sampled distance.
    double FreihandDistanzwert = 300;
    uint8_t FreihantPunktstyle = 0;
    double NextPointTime = 0;
    int32_t Strecke = 0;
    // Line: waiting for the second click of a click-click line (survives a change of tool).
    bool Erwarte_2ten_Click = false;
    // Polyline: set when the tool is chosen, so that its next release begins a new train (in
    // background editing: only records its place); the last background click.
    bool PolyLineErsterPunkt = true;
    double PolyLineAltX = 0, PolyLineAltY = 0;
    // The tool-bar buttons (check boxes drawn as buttons) with their own design colours, and
    // those colours saved by the start-up for the skin's colourful-buttons choice, in the
    // order of kButtonFarbenReihenfolge.
    rt::CheckBox cmdLiveFenster{*this, "cmdLiveFenster"};
    rt::CheckBox Command4{*this, "Command4"};
    rt::CheckBox cmdEffekts{*this, "cmdEffekts"};
    // Shows the effects window with the settings of the figure on track 0.
    void cmdEffekts_Click();
    bool cmdEffektsBesetzt = false;
    // The timeline button (and its menu item): shows the timeline window, opening the silent
    // media first when the show has none.
    void Command4_Click();
    bool Command4Besetzt = false;
    rt::CheckBox cmdDMX{*this, "cmdDMX"};
    rt::CheckBox Command2{*this, "Command2"};
    rt::CheckBox cmdSimulation{*this, "cmdSimulation"};
    rt::CheckBox cmdBlack{*this, "cmdBlack"};
    // "Turbo": while ticked, TurboModus is set and many windows skip their refreshes during
    // playback (the DMX desk its channel sliders; edits still go out); show mode ticks and
    // unticks it.
    rt::CheckBox checkTurbo{*this, "checkTurbo"};
    void checkTurbo_Click();
    rt::CheckBox cmdReload{*this, "cmdReload"};
    rt::CheckBox cmdKey{*this, "cmdKey"};
    rt::CheckBox cmdFrameNeu{*this, "cmdFrameNeu"};
    rt::CheckBox cmdLoescheFrame{*this, "cmdLoescheFrame"};
    rt::CheckBox cmdInsertFrame{*this, "cmdInsertFrame"};
    rt::CheckBox cmdMorph{*this, "cmdMorph"};
    rt::CheckBox cmdAutoMorph{*this, "cmdAutoMorph"};
    // Splits the edited figure at the current frame (an icon button in the "Frame" box;
    // editor/editing/FigureSplit.cpp).
    rt::CommandButton cmdSplit{*this, "cmdSplit"};
    void cmdSplit_Click();
    // Morphing (editor/editing/Morphing.cpp): N in-between frames after frame A that blend
    // it into frame B (B = A or A + 1) of the edited figure; the single and all-pairs
    // commands; AutoMorph morphs every pair with 20 frames without a word.
    void Morph(int32_t StartFrameNr, int32_t EndFrameNr, int32_t MorphStepps);
    void cmdMorph_Click();
    void cmdAutoMorph_Click();
    void AutoMorph();
    rt::CheckBox Command1{*this, "Command1"};
    // ==== background picture, raster colouring and frame timing (editor/editing/) ========
    // The figure's frames-per-second question; a right click freezes or releases the frame
    // clock of the playback.
    void Command1_Click();
    void Command1_MouseUp(int Button, int Shift, float X, float Y);
    // Turns the edited figure's point-rate timing into a fixed frame rate over the show's
    // length; the result is the working figure.
    void FigurTimingUmrechnen();
    // Loads and removes the background picture; colours the frames' points from it, or lays a
    // raster of new points over the marked rectangle into an empty frame.
    void cmdBild_Click();
    void cmdBildLoeschen_Click();
    void cmdRasterFarbe_Click();
    // ==== end of background picture, raster colouring and frame timing ===================
    rt::ControlArray<rt::CheckBox> cmdDo{*this, "cmdDo"};
    rt::CheckBox cmdSave{*this, "cmdSave"};
    rt::CheckBox cmdSaveAs{*this, "cmdSaveAs"};
    rt::ControlArray<rt::CheckBox> cmdOpt{*this, "cmdOpt"};
    rt::CheckBox cmdSelectAll{*this, "cmdSelectAll"};
    vb::VBFixedArray<int32_t, 0, 22> ButtonFarben;
    // The 23 buttons in the order of ButtonFarben.
    std::array<rt::CheckBox*, 23> FarbKnoepfe();
    // ==== end of global show data and start-up defaults ===================================

    // ==== figure library: folder scan, list commands, saving and reload (editor/library/) =====
    // The drive list beside lstDir; True while the scan itself selects its drive.
    rt::DriveListBox lstDrive{*this, "lstDrive"};
    bool lstDriveChange = false;
    // The frame clipboard's paste commands; a new show empties the clipboard and disables them.
    rt::Menu mnuFramesDazuAddieren{*this, "mnuFramesDazuAddieren"};
    rt::Menu mnuFramesEinfuegen{*this, "mnuFramesEinfuegen"};
    // The folder being scanned (ending in a separator), the folder of the previous scan (a
    // different one is a new show) and lstDir's path after the last complete scan ("" forces
    // the next scan).
    std::string Verzeichnis;
    std::string AltesVerzeichnis;
    std::string AlterLstDirPfad;
    // Saven: a figure is being written (the scan then leaves the device buffers alone);
    // Optimierung: a batch save runs, the saves rebuild no library.
    bool Saven = false;
    bool Optimierung = false;
    // The file name of the last save and its file number.
    std::string Dateiname;
    int DateiNr = 0;
    // The frame-time spread of the edited track; a list click starts it anew.
    double MaxDeltaT = 0;
    // Rebuilds the library from lstDir's folder; True keeps the loaded show and live keys.
    // Sets the caller's flag to False.
    void lstDir_Gewechselt(bool& ShowBeibehalten);
    void lstDir_Change();
    void lstDrive_Change();
    // Before the library is read again from lstDir's folder: its figures' unsaved changes
    // (but OhneFigur's), and the show events' when the scan starts a new show, are offered
    // for saving. False: the user kept them, and the caller reads nothing.
    bool VorDemNeuLesen(int16_t OhneFigur = -1);
    // Sort DateiListe 1 … UBound by code units (capitals before small letters).
    void Sortieren();
    void dmxSortieren();
    // The right button on the list deletes the selected entry's file after asking.
    void lstFiguren_MouseDown(int Button, int Shift, float X, float Y);
    void cmdSaveAs_Click();
    // Writes the edited track's figure (or figure `Figur`, leaving every track as it is) as a
    // version-15 file: (-1, path) to that path, (-1, "") over its own file, (0, "") through
    // the save dialog. Rebuilds the library when a file was added or the working figure
    // saved, unless Optimierung. False when the user cancelled the save dialog (nothing was
    // written).
    bool FigurSpeichern(int16_t& DateinameBekannt, std::string Pfad_und_Dateiname,
                        std::optional<int16_t> Figur = std::nullopt);
    void cmdSave_Click();
    // "Reload / Reset": resets the effect animation of tracks 0 … 11 and rescans the folder.
    void cmdReload_Click();
    // Loads DMX macro file Name from folder Pfad as macro list entry Nr (0 appends) (editor/dmx/).
    void DMXLaden(const std::string& Pfad, const std::string& Name, int16_t Nr);
    // Loads a macro file of the record form (version 3) as entry Nr, as DMXLaden does.
    void NeueDMX_Version_Laden(const std::string& PfadUndName, int16_t Nr);
    // The editor's frame bar follows the edited track's figure (editor/editing/).
    void FrameBalkenAktualisieren();
    // The frame clipboard (editor/editing/FrameClipboard.cpp): frames FrameBereichA …
    // FrameBereichB of the edited figure into it, out of the figure, and back at the
    // current frame, inserted or added point by point.
    // The polygon tool (editor/canvas/PolygonTool.cpp): centre and drag point of the polygon
    // in canvas units, and how many corners the outline runs on past the closing one.
    double EckStartX = 0, EckStartY = 0, EckZielX = 0, EckZielY = 0;
    double ueberlappZahl = 0;
    // Fills VieleckEcken (at most 2020 corners; a fractional overlap is cut to a whole one).
    void VieleckKoordinaten();
    // The right button on the chosen polygon button asks for the corner count.
    void cmdVieleck_MouseDown(int Button, int Shift, float X, float Y);
    // Choosing the polygon tool: path-end check, snapshot, the corner count as caption.
    void cmdVieleck_Click();
    // The polygon button's caption: the corner count while it is the chosen tool, else empty.
    void VieleckBeschriften();
    // The grid value box, its presets and the "grid from 0" entry (editor/canvas/GridTools.cpp).
    void txtRaster_Change();
    void txtRaster_GotFocus();
    void txtRaster_KeyPress(int& KeyAscii);
    void ComboRaster_Click();
    void RasterAbNullSichtbar_Click();
    // The optimisers of the edited frame (editor/editing/FigureOptimiser.cpp).
    void Back_To_Point1();
    void OptimiceStrecke();
    void OptimiceFarbe();
    void optimiceEcken();
    // The clean-up of the edited frame (editor/editing/FigureCleanup.cpp): repeats and points
    // inside straight runs go, the rest get the corner and colour-change hints. It uses the
    // frame clipboard as scratch. The two variants have no caller.
    void ReinigeFigur();
    void ReinigeFigur_MittelGut();
    void ReinigeFigur_alt();
    // The maximum step the path optimiser takes instead of the settings; 0: the settings.
    int16_t ManualOptAbstand = 0;
    void FramesKopieren();
    void FramesLoeschen();
    void Frames_Einfuegen();
    void FramesDazuAddieren();
    // True when the clipboard holds something.
    static bool ZwischenablageBelegt();
    // The paste controls (cmdDo(0), mnuFramesEinfuegen, mnuFramesDazuAddieren) follow the
    // clipboard: enabled when it holds something.
    void EinfuegenFreigeben();
    // Applies the "always on top" choice of the icon window and stores it (window services).
    void FigurenOnTop_Click();
    // The optimiser command (editor/editing/OptimiserCommand.cpp): indices 0 … 3 run the path,
    // colour and corner optimisers or the clean-up on the current frame or every frame, 4 is
    // Save All. A second start while it runs returns at once.
    void cmdOpt_Click(int Index);
    bool cmdOptBesetzt = false;
    // ==== end of figure library ==============================================================
    // ==== output switching, play loop and single frames (editor/playback/) ================
    // Output is on exactly while cmdPlay shows text 62 (1403 in simulation mode). Play and
    // Stop switch through LaserAnAus, whose switch-on runs the play loop Abspielen inside the
    // call.
    rt::CheckBox cmdStop{*this, "cmdStop"};
    // The figure canvas (drawn by editor/canvas/); switching on prints text 93 on it when no
    // track has a figure.
    rt::PictureBox picFigur{*this, "picFigur"};
    // 50 ms one-shot: switches output on for a timeline show, a count-down or the simulation.
    rt::Timer tmrLaserausgabeStart{*this, "tmrLaserausgabeStart"};
    // A button's handler is running: a second click returns at once.
    bool cmdPlayBesetzt = false, cmdStopBesetzt = false, cmdSimulationBesetzt = false;
    // The side the rendering works on, and the speedometer's running mean pass time.
    int16_t AktuelleSpurseitenNummer = 0;
    double DurchlaufMittel = 0;
    void cmdPlay_Click();
    void cmdStop_Click();
    void cmdSimulation_Click();
    void tmrLaserausgabeStart_Timer();
    // The toggle: switches on (and plays until switched off) or off.
    void LaserAnAus();
    // Plays the timeline show into ILDA files (the timeline's export command).
    void Ilda_Export_Abspielen();
    // Opens the devices and starts the show of the families that need a start call.
    void DeviceAusgabe_Starten();
    // Switch-on for a show the sequencer started: tracks and pass clock stay as they are.
    void LaserausgabeAnschalten();
    // The play loop: passes until the Play caption no longer says output is on (or loop end,
    // media end, simulation window closed).
    void Abspielen();
    // Output on for single frames; one frame ScannCount times; output off (remote control).
    void LaserAn_Einzelframe();
    void Abspielen_Einzelframe(int16_t& SpurNummer, int16_t& FigurNummer, int32_t& FrameNummer, uint8_t& ScannCount);
    void LaserAus_Einzelframe();
    // Simulation mode on, the simulation window shown (editor/effects/).
    void SimulationInitialisieren();
    // The simulation view's section "Optionen_frmSimulationsfenster": written to
    // IniQuellDatei, and read with the current values as defaults (editor/settings/).
    void SaveSimSettings();
    void SimSettingsLaden();
    // ==== end of output switching, play loop and single frames ==========================
    // ==== the window's face: controls, menu bar, captions, skin, tool buttons, shutdown ===
    // (editor/shell/; the canvas services named below are in editor/canvas/)
    // The figure canvas on the left with its background picture, the line of frame
    // information below the window's controls, and the labels in front of the grid value
    // and the track selector.
    rt::ImageControl imgFigur{*this, "imgFigur"};
    rt::ImageControl imgOffline{*this, "imgOffline"};
    rt::Label frmHauptInfo{*this, "frmHauptInfo"};
    rt::Label Label{*this, "Label"};
    rt::Label Label1{*this, "Label1"};
    rt::Label Label2{*this, "Label2"};
    // The button frames: files, marked area and tools, figure frames, windows, and the
    // other groups the skin paints.
    rt::Frame Frame1{*this, "Frame1"};
    rt::Frame Frame2{*this, "Frame2"};
    rt::Frame Frame3{*this, "Frame3"};
    rt::Frame Frame4{*this, "Frame4"};
    rt::Frame Frame5{*this, "Frame5"};
    rt::Frame Frame6{*this, "Frame6"};
    rt::Frame Frame7{*this, "Frame7"};
    rt::Frame Frame9{*this, "Frame9"};
    rt::Frame FrameSonstiges{*this, "FrameSonstiges"};
    // The right-hand frame that follows the canvas: drive, folder and figure lists, play,
    // simulation and window buttons, palette and colour pickers.
    rt::Frame FrameVerschieberahmen{*this, "FrameVerschieberahmen"};
    rt::Frame frmColor{*this, "frmColor"};
    rt::Frame frmFarbkreisColor{*this, "frmFarbkreisColor"};
    rt::Frame frmFarbe{*this, "frmFarbe"};
    rt::PictureBox picPalette{*this, "picPalette"};
    rt::PictureBox picFarbwahl{*this, "picFarbwahl"};
    rt::ControlArray<rt::TextBox> txtFarbNr{*this, "txtFarbNr"};
    rt::TextBox txtRaster{*this, "txtRaster"};
    // "Anim.": the canvas shows the frame the output plays.
    rt::CheckBox checkZeigeAktuellenFrameInFigureditor2{*this, "checkZeigeAktuellenFrameInFigureditor2"};
    // Buttons the captions name that no other group declares.
    rt::CommandButton cmdSMS{*this, "cmdSMS"};
    rt::CommandButton cmdBild{*this, "cmdBild"};
    rt::CommandButton cmdBildLoeschen{*this, "cmdBildLoeschen"};
    rt::CommandButton cmdKreise{*this, "cmdKreise"};
    rt::CommandButton cmdPrint{*this, "cmdPrint"};
    rt::CommandButton cmdText{*this, "cmdText"};
    rt::CommandButton cmdRasterFarbe{*this, "cmdRasterFarbe"};
    rt::CommandButton cmdAlteFunktionen{*this, "cmdAlteFunktionen"};
    rt::CheckBox cmdUndo{*this, "cmdUndo"};
    rt::CheckBox cmdRedo{*this, "cmdRedo"};
    // The drawing tools (frame "Markierten Bereich"): exactly one is selected.
    rt::OptionButton optHand{*this, "optHand"};
    rt::OptionButton optPunkt{*this, "optPunkt"};
    rt::OptionButton optLinie{*this, "optLinie"};
    rt::OptionButton optPolyLine{*this, "optPolyLine"};
    rt::OptionButton optRechteck{*this, "optRechteck"};
    rt::OptionButton optElipse{*this, "optElipse"};
    rt::OptionButton cmdVieleck{*this, "cmdVieleck"};
    rt::OptionButton optBezier{*this, "optBezier"};
    rt::OptionButton optFreihand1{*this, "optFreihand1"};
    rt::OptionButton optText{*this, "optText"};
    rt::OptionButton optDrehen{*this, "optDrehen"};
    rt::OptionButton optTeilen{*this, "optTeilen"};
    rt::OptionButton OptPunkteZoom{*this, "OptPunkteZoom"};
    rt::OptionButton optPipette{*this, "optPipette"};
    rt::OptionButton opt_Farbe{*this, "opt_Farbe"};
    rt::OptionButton optRadier{*this, "optRadier"};
    rt::OptionButton optStatus{*this, "optStatus"};
    rt::OptionButton optLupe{*this, "optLupe"};
    // Frame-run mode of the edited figure (0 … 2, frame "Frame") and what the editor edits
    // (0 the frame data, 1 the background picture).
    rt::ControlArray<rt::OptionButton> optFrameLauf{*this, "optFrameLauf"};
    // Whether the edited figure's frames repeat at the ends (ticked) or the run stops there
    // (parameter 395 = 1 - its value). The effects-window refresh sets it.
    rt::CheckBox CheckFrameRepeat{*this, "CheckFrameRepeat"};
    rt::ControlArray<rt::OptionButton> optHintergrundbildAendern{*this, "optHintergrundbildAendern"};

    // The menu bar. Items declared in other groups are put in their place by MenuesOrdnen.
    rt::Menu mnuFile{*this, "mnuFile"};
    rt::Menu mnuOpenLasershow{*this, "mnuOpenLasershow"};
    rt::Menu mnuLoadPlaylist{*this, "mnuLoadPlaylist"};
    rt::Menu mnuLoadLiveShow{*this, "mnuLoadLiveShow"};
    rt::Menu mnuooo{*this, "mnuooo"};
    rt::Menu mnuNew{*this, "mnuNew"};
    rt::Menu mnuSave{*this, "mnuSave"};
    rt::Menu mnuSaveAs{*this, "mnuSaveAs"};
    rt::Menu mnuSaveAll{*this, "mnuSaveAll"};
    rt::Menu mnuDelete{*this, "mnuDelete"};
    rt::Menu export_ilda{*this, "export_ilda"};
    rt::Menu mnuImportAIfile{*this, "mnuImportAIfile"};
    rt::Menu mnuEnd{*this, "mnuEnd"};
    rt::Menu mnuiop{*this, "mnuiop"};
    rt::Menu mnuHintergrundbild{*this, "mnuHintergrundbild"};
    rt::Menu mnuLoadImage{*this, "mnuLoadImage"};
    rt::Menu mnuClearImage{*this, "mnuClearImage"};
    rt::Menu mnuhhh{*this, "mnuhhh"};
    rt::Menu mnuHintergrundbildAktievSchalten{*this, "mnuHintergrundbildAktievSchalten"};
    rt::Menu mnuHintergrundUnsichtbar{*this, "mnuHintergrundUnsichtbar"};
    rt::Menu mnuEditFramedaten{*this, "mnuEditFramedaten"};
    rt::Menu mnuEditHintergrundbild{*this, "mnuEditHintergrundbild"};
    rt::Menu aoeklsdjf{*this, "aöklsdjf"_cp};
    rt::Menu mnuPointsVisible{*this, "mnuPointsVisible"};
    rt::Menu mnuBlankingSichtbar{*this, "mnuBlankingSichtbar"};
    rt::Menu mnuRasterSichtbar{*this, "mnuRasterSichtbar"};
    rt::Menu RasterAbNullSichtbar{*this, "RasterAbNullSichtbar"};
    rt::Menu mnuBearbeiten{*this, "mnuBearbeiten"};
    rt::Menu mnuMarkieren{*this, "mnuMarkieren"};
    rt::Menu mnuAllesMarkieren{*this, "mnuAllesMarkieren"};
    rt::Menu mnuUnsichtbarePunkteMarkieren{*this, "mnuUnsichtbarePunkteMarkieren"};
    rt::Menu mnuSichtbarePunkteMarkieren{*this, "mnuSichtbarePunkteMarkieren"};
    rt::Menu mnuPunkteMitFarbeMarkieren{*this, "mnuPunkteMitFarbeMarkieren"};
    rt::Menu mnu_m_n_PunkteSichtbarmarkieren{*this, "mnu_m_n_PunkteSichtbarmarkieren"};
    rt::Menu mnuPunkte_n_bis_m_Markieren{*this, "mnuPunkte_n_bis_m_Markieren"};
    rt::Menu mnuLinienzugMarkieren{*this, "mnuLinienzugMarkieren"};
    rt::Menu mnuAusschneiden{*this, "mnuAusschneiden"};
    rt::Menu mnuKopieren{*this, "mnuKopieren"};
    rt::Menu mnuEinfuegen{*this, "mnuEinfuegen"};
    rt::Menu mnuSpiegeln{*this, "mnuSpiegeln"};
    rt::Menu mnuSpiegeln_X_Achse{*this, "mnuSpiegeln_X_Achse"};
    rt::Menu mnuSpiegeln_Y_Achse{*this, "mnuSpiegeln_Y_Achse"};
    rt::Menu ppp12{*this, "ppp12"};
    rt::Menu mnuWellengenerator{*this, "mnuWellengenerator"};
    // Shows the wave generator on a new working figure with the current colour as its base.
    void mnuWellengenerator_Click();
    // "Strech Linie": shows the line-stretch tool.
    void mnuStrechLine_Click();
    rt::Menu mnuPfadTool{*this, "mnuPfadTool"};
    rt::Menu mnuStrechLine{*this, "mnuStrechLine"};
    rt::Menu mnuBitmapTrace{*this, "mnuBitmapTrace"};
    rt::Menu mnuRasterFarbe{*this, "mnuRasterFarbe"};
    rt::Menu mnuFarbeDurchschieben{*this, "mnuFarbeDurchschieben"};
    rt::Menu mnhFarbverlauf{*this, "mnhFarbverlauf"};
    rt::Menu mnuUmfaerben{*this, "mnuUmfärben"_cp};
    rt::Menu mnuHSVFarbrotation{*this, "mnuHSVFarbrotation"};
    rt::Menu mnuZuordnung{*this, "mnuZuordnung"};
    rt::Menu mnuListeDrucken{*this, "mnuListeDrucken"};
    rt::Menu mnuShowList{*this, "mnuShowList"};
    rt::Menu mnuPrint{*this, "mnuPrint"};
    rt::Menu mnuShow{*this, "mnuShow"};
    rt::Menu mnuSetKey{*this, "mnuSetKey"};
    rt::Menu mnuAlleFigurenZuordnen{*this, "mnuAlleFigurenZuordnen"};
    rt::Menu mnuDMXZuordnungenLoeschen{*this, "mnuDMXZuordnungenLöschen"_cp};
    rt::Menu mnuMidiZuordnungenLoeschen{*this, "mnuMidiZuordnungenLoeschen"};
    rt::Menu mnuTastenZuordnungenLoeschen{*this, "mnuTastenZuordnungenLöschen"_cp};
    rt::Menu hhhj{*this, "hhhj"};
    rt::Menu mnuSaveKeyOrdFile{*this, "mnuSaveKeyOrdFile"};
    rt::Menu ggg{*this, "ggg"};
    rt::Menu mnuFreieTastenZeigen{*this, "mnuFreieTastenZeigen"};
    rt::Menu mnuFrames{*this, "mnuFrames"};
    rt::Menu mnuAddNewFrame{*this, "mnuAddNewFrame"};
    rt::Menu mnuFrameLoeschen{*this, "mnuFrameLoeschen"};
    rt::Menu mnuFrameEinfuegen{*this, "mnuFrameEinfuegen"};
    rt::Menu kkk{*this, "kkk"};
    rt::Menu mnuFramesKopieren{*this, "mnuFramesKopieren"};
    rt::Menu mnuFramesAusschneiden{*this, "mnuFramesAusschneiden"};
    rt::Menu mnuFrameReihenfolgeUmdrehen{*this, "mnuFrameReihenfolgeUmdrehen"};
    rt::Menu jjj{*this, "jjj"};
    rt::Menu mnuFramesPerSecond{*this, "mnuFramesPerSecond"};
    rt::Menu mnuMorph{*this, "mnuMorph"};
    rt::Menu mnuMorphAll{*this, "mnuMorphAll"};
    rt::Menu mnuisow{*this, "mnuisow"};
    rt::Menu mnu_pps_TO_fps{*this, "mnu_pps_TO_fps"};
    rt::Menu mnuFenster{*this, "mnuFenster"};
    rt::Menu mnuOptionen{*this, "mnuOptionen"};
    rt::Menu mnuOptTexte{*this, "mnuOptTexte"};
    rt::Menu mnuOptShow{*this, "mnuOptShow"};
    rt::Menu mnuOptMidi_DMX_Printer{*this, "mnuOptMidi_DMX_Printer"};
    rt::Menu mnuOptSonstige{*this, "mnuOptSonstige"};
    rt::Menu mnuOptAusgabeOptimierung{*this, "mnuOptAusgabeOptimierung"};
    rt::Menu mnuOptHardware{*this, "mnuOptHardware"};
    rt::Menu mnuAusgabeKorektur{*this, "mnuAusgabeKorektur"};
    rt::Menu mnuFarbkorrektur{*this, "mnuFarbkorrektur"};
    rt::Menu mnuTrennstrich{*this, "mnuTrennstrich"};
    rt::Menu mnuResetFensterpositionen{*this, "mnuResetFensterpositionen"};
    rt::Menu mnuAlteFunktionen{*this, "mnuAlteFunktionen"};
    rt::Menu mnuLifeFenster{*this, "mnuLifeFenster"};
    rt::Menu mnuTimeLine{*this, "mnuTimeLine"};
    rt::Menu mnuEffekts{*this, "mnuEffekts"};
    rt::Menu mnuDMX{*this, "mnuDMX"};
    rt::Menu mnuAutomatik{*this, "mnuAutomatik"};
    rt::Menu mnuBeatCounter{*this, "mnuBeatcounter"};
    rt::Menu mnuFrameInfos{*this, "mnuFrameInfos"};
    rt::Menu asdf{*this, "asdf"};
    rt::Menu mnuHinweis{*this, "mnuHinweis"};
    rt::Menu Colors{*this, "Colors"};
    rt::Menu www{*this, "www"};
    rt::Menu TextMenu{*this, "Text"};  // the menu named "Text"
    rt::Menu CreateNewText{*this, "CreateNewText"};
    rt::Menu EnableSMS{*this, "EnableSMS"};
    rt::Menu mnuTestbild{*this, "mnuTestbild"};
    rt::Menu mnuTestbildAnzeigen{*this, "mnuTestbildAnzeigen"};
    rt::Menu Info{*this, "Info"};
    rt::Menu mnuVersion{*this, "mnuVersion"};
    rt::Menu mnu_Impressumg{*this, "mnu_Impressumg"};
    rt::Menu mnuHistory{*this, "mnuHistory"};
    rt::Menu mnuCredits{*this, "mnuCredits"};
    rt::Menu mnuoskdl{*this, "mnuoskdl"};
    rt::Menu mnuUpdateHomepage{*this, "mnuUpdateHomepage"};
    rt::Menu mnusldk{*this, "mnusldk"};
    rt::Menu mnu_link{*this, "mnu_link"};
    rt::Menu mnuHelp{*this, "mnuHelp"};
    // The logo pictures: each opens the product's web site.
    rt::ImageControl imgVantrel{*this, "imgVantrel"};
    rt::ImageControl imgBelmora{*this, "imgBelmora"};
    rt::ImageControl imgMarvento_QD{*this, "imgMarvento_QD"};

    // The menu bar's handlers (MenuBar.cpp, ViewSwitches.cpp, RecentFilesMenu.cpp, InfoMenu.cpp).
    void MenueleisteVerbinden();  // wires every item without a handler of its own group
    void mnuOpenLasershow_Click();
    void mnuLoadPlaylist_Click();
    void mnuLoadLiveShow_Click();
    void mnuSaveAs_Click();
    void mnuDelete_Click();
    void mnuImportAIfile_Click();
    void mnuBitmapTrace_Click();
    void mnuFarbeDurchschieben_Click();
    void mnuUmfaerben_Click();
    void mnuHSVFarbrotation_Click();
    void mnuListeDrucken_Click();
    void mnuAutomatik_Click();
    void mnuWiiMote_Click();
    // The view switches.
    void mnuPointsVisible_Click();
    void mnuBlankingSichtbar_Click();
    void mnuRasterSichtbar_Click();
    void mnuHintergrundbildAktievSchalten_Click();
    void mnuHintergrundUnsichtbar_Click();
    void mnuEditFramedaten_Click();
    void mnuEditHintergrundbild_Click();
    // "Edit Framedate" / "Edit Background": the same as the two menu items above.
    void optHintergrundbildAendern_Click(int Index);
    void mnuFrameInfos_Click();
    void mnuTestbildAnzeigen_Click();
    // The recent files: opens entry Index by its ending, or takes it off the list.
    void mnuZuletztGeoeffnete_Click(int Index);
    // The Info menu, "Hilfe" and the logos.
    void mnuVersion_Click();
    void mnu_Impressumg_Click();
    void mnuHistory_Click();
    void mnuCredits_Click();
    void mnuUpdateHomepage_Click();
    void mnu_link_Click();
    void mnu_link_Forum_Click();
    void mnuHelp_Click();
    void imgVantrel_Click();
    void imgBelmora_Click();
    void imgMarvento_QD_Click();
    void imgOffline_Click();
    // Buttons the menu forwards to: the DMX and message windows (editor/editing/WindowButtons.cpp)
    // and those whose own commands come later.
    void cmdDMX_Click();
    void cmdSMS_Click();
    void cmdPrint_Click();
    void export_ilda_Click();
    // Every frame of a figure through output A's pipeline into one ILDA file. With
    // ExportAlleFigurenFiles: the entry on track 0 into AutoExportPfad, format IldaTyp.
    void ExportFigure2Ilda_optimized(std::string& AutoExportPfad, int16_t IldaTyp);
    // The list sheet: every assigned key slot as a cell with its figure, page after page.
    void ListeDrucken(gfx::Canvas& Ausgabe);

    // Design of the face (called at the end of Design): geometry, containers, design
    // captions and the menu tree in its order.
    void GesichtEntwerfen();
    void MenuesOrdnen();
    // For tests: told before each caption row is set (what it throws counts as that row's error).
    std::function<void(int Zeile)> BeschriftungsBeobachter;

    // The skin on the window's own controls.
    void SkinnAktualisieren();
    // Repaints the colour-choice picture (editor/canvas/).

    // Tool buttons. The ellipse step is EllipsenVorschub (with the device group above); the
    // single-beam count is EinzelbeamPunktzahl (with the start-up defaults below).
    uint8_t StatusChangeType = 0;
    bool FarbeAuto = false;
    // The guarded undo snapshot: false when the path-end check refused (nothing more to do).
    bool GesicherterSchnappschuss();
    // The press of a tool button whose handler runs on MouseDown (Bezier, freehand): the
    // guarded snapshot, and a left press chooses the tool.
    bool WerkzeugGedrueckt(rt::OptionButton& Knopf, int Button);
    // The path-end check: clears EndpunktcheckFaellig; may append a dark copy of a visible
    // last point when the options ask for it (editor/canvas/). Always true.
    bool PolyLineEndpunktcheck();
    void optPunkt_Click();
    void optPunkt_MouseDown(int Button, int Shift, float X, float Y);
    void optLinie_Click();
    void optPolyLine_Click();
    void optRechteck_Click();
    void optElipse_Click();
    void optElipse_MouseDown(int Button, int Shift, float X, float Y);
    void optBezier_MouseDown(int Button, int Shift, float X, float Y);
    void optFreihand1_MouseDown(int Button, int Shift, float X, float Y);
    void optText_Click();
    void optText_MouseDown(int Button, int Shift, float X, float Y);
    void optDrehen_Click();
    void optTeilen_Click();
    void OptPunkteZoom_MouseUp(int Button, int Shift, float X, float Y);
    void optHand_MouseDown(int Button, int Shift, float X, float Y);
    void optPipette_Click();
    void opt_Farbe_MouseUp(int Button, int Shift, float X, float Y);
    void optRadier_MouseUp(int Button, int Shift, float X, float Y);
    void optStatus_MouseUp(int Button, int Shift, float X, float Y);
    void optLupe_MouseUp(int Button, int Shift, float X, float Y);
    void optFrameLauf_Click(int Index);
    // The tool buttons in the order of their icons (Bilder::Werkzeug), and their tool tips in
    // the current language (texts 1960 on; BeschrifteButtons sets them).
    std::vector<rt::OptionButton*> Werkzeugknoepfe();
    void WerkzeugTippsSetzen();
    // Services of other groups the tool buttons call (editor/canvas/, editor/editing/).
    void FarbPipettenfunktion();
    // The marked-point commands (editor/editing/MarkedPointCommands.cpp): 0 paste, 1 cut,
    // 2 colour, 3 rotate caption toggle, 4 copy, 100 erase.
    void cmdDo_Click(int Index);
    // True while the right button draws: the colour change recolours blanked points too.
    bool AlsoBlank = false;
    void cmdText_Click();

    // Laser output off (editor/playback/): the play captions go back to text 61 (1402 in
    // simulation mode).

    // Shutdown: once it starts, the program ends, in this order. The user's own close (the
    // close box, Alt+F4, the menu's "Beenden") first asks about unsaved work and may be
    // cancelled there; the program's own closes (the automatic switch-off, a restart) do not ask.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void ProgrammendeVorbereiten();
    void mnuEnd_Click();
    // Unsaved figures, then unsaved show events: each kind asks once, Save / Don't save /
    // Cancel, Save running the program's own save command with its own dialogs. False: the
    // user cancelled, or a save did not write what it should, and the program goes on.
    bool UngesichertesSichern();
    // The same question before another command replaces work: what it is about to do (the
    // question's last line and title), whether it drops the figures' and the show events'
    // changes, and a figure whose changes go anyway (its file is being deleted). False: the
    // command does nothing.
    // FigurErsetzen: a command puts new content into a figure with unsaved changes.
    enum class Anlass { Beenden, ShowLaden, NeueShow, Ordnerwechsel, NeuLesen, PlaylistTitel, FigurErsetzen };
    bool UngesichertesSichern(Anlass anlass, bool Figuren, bool Events, int16_t OhneFigur = -1);
    // The question itself: `was` (what is unsaved), then the last line and the title for
    // `anlass`; Save, Don't save or Cancel (vbYes, vbNo, vbCancel).
    int UngesichertFragen(const std::string& was, Anlass anlass);
    // The name the figure list shows for figure n (the working figure's where it has none).
    std::string FigurEintragName(int16_t n);
    // Saves figure n as the save button does (over its own file; the working figure through
    // the save dialog), leaving every track as it is; true when its file now holds it.
    bool FigurSichern(int16_t n);
    // A live set runs: laser output is on and no timeline show of its own drives it (output
    // switched on by hand, or a show started under it).
    bool LiveSetLaeuft();
    // Before a command ends the running live set (another show, its figures and live keys take
    // its place): Switch output off or Cancel. True when no set runs or the user agreed; the
    // command then switches output off (LiveSetBeenden) once nothing else holds it back.
    bool LiveSetFragen(Anlass anlass);
    // Output off as the Stop button does it: the captions never say it runs while the new
    // show's library has taken the figures it sent.
    void LiveSetBeenden();
    // Ended from outside (logout, kill): after the start-up as if the window was closed
    // (settings and placement saved); while the start-up runs (language window, first-start
    // questions) through the exit routine alone, writing no settings: they are not complete.
    void EndeVonAussen();
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;
    // The general settings save (settings, a later part): sets AllgemeineEinstellungenGespeichert.
    void Speichere_AllgemeineEinstellungen();
    // The file number phase 20 takes.
    // ==== end of the window's face ========================================================

    // ==== remote control, options openers and update check (editor/shell/) =================
    // Kept together at the end of the class so the window's layout code stays apart.
    // The UDP remote-control socket; FernsteuerungStarten (RemoteControl.h) binds it and
    // wires its arrivals to the handler below.
    rt::Winsock Winsock_UDPFernsteuerung{*this, "Winsock_UDPFernsteuerung"};
    void Winsock_UDPFernsteuerung_DataArrival(int32_t bytesTotal);
    // The update check is switched off: returns at once.
    void Update_Check();
    // The options submenu: each passes the options lock, then opens its options page.
    void mnuOptTexte_Click();
    void mnuOptShow_Click();
    void mnuOptMidi_DMX_Printer_Click();
    void mnuOptSonstige_Click();
    void mnuOptAusgabeOptimierung_Click();
    void mnuOptHardware_Click();
    void mnuAusgabeKorektur_Click();
    void mnuFarbkorrektur_Click();
    // ==== end of remote control, options openers and update check ==========================
    // ==== end of the start-up: first start, start file, automatic load, layout =============
    // (editor/shell/StartEnd.cpp, StartFileTimers.cpp, MainWindowLayout.cpp)
    // The automatic-load timer: disables itself and loads the file the options name.
    rt::Timer tmrFileAutoload{*this, "tmrFileAutoload"};
    void tmrFileAutoload_Timer();
    // Phase 21 without a start file: the first-start questions and the start-function window.
    void ErsterStartUndStartfenster();
    // Tells the user about undo files rescued from a crashed run, then shows the
    // start-function window.
    void GeretteteUndoDateienMelden();
    // The notice text from texts 818 and 819, naming Ordner in place of the placeholder.
    static std::string UndoHinweisText(const std::string& Text818, const std::string& Text819,
                                       const std::string& Ordner);
    // The folder part of Pfad without its final separator; "" when Pfad has none.
    static std::string OrdnerVon(const std::string& Pfad);
    // The area below the canvas where a web page could be shown (stays hidden) and its
    // offline picture (imgOffline, with the canvas above).
    rt::PictureBox WebBrowser2{*this, "WebBrowser2"};
    // The canvas follows the window's size; the right-hand frame follows the canvas.
    void Form_Resize() override;
    // True while the resize event runs: the size it enforces raises no second pass.
    bool GroesseWirdAngepasst = false;

    // ==== edit model core: point selection, undo and redo, frame commands ===================
    // (selection and point-array resizing: editor/canvas/; undo and frame commands:
    // editor/editing/)
    // The marking rectangle in canvas units: the corner where the drag began (also the centre
    // of a rotation) and the other corner. Either corner may be the smaller.
    int32_t MarkierungStartX = 0, MarkierungStartY = 0;
    int32_t MarkierungZielX = 0, MarkierungZielY = 0;
    // Marks the points of the edited frame strictly inside the rectangle; Shift 0 or 1
    // replaces the selection, any other value adds to it.
    void PunkteMarkieren(int Shift);
    // The pick square around a pointer position into the marking rectangle: half its side is
    // the view's width plus height over 100, so it covers the same share of the visible canvas
    // at any zoom; the corners are rounded halves to even (editor/canvas/MarkingTool.cpp).
    void FangquadratSetzen(double X, double Y);
    // The marking rectangle's outline in red on the canvas.
    void FangquadratZeigen();
    // Set by the hand tool's right press when it marked the points under the pointer itself:
    // the release clears that temporary selection again.
    bool AuswahlAufheben = false;
    // The rotation tool's drag moved since its press (a click turns nothing).
    bool DrehungGezogen = false;
    // Moves the marked points by the drag vector; rotates them about the start corner by the
    // drag's direction. Both redraw.
    void MarkiertePunkteVerschieben();
    void MarkiertePunkteDrehen();
    // "Select all Points", and its steps without button and busy flag (the Edit menu's entry).
    void cmdSelectAll_Click();
    void AllesMarkieren();
    // The figure and frame the marking belongs to, set when a marking command closes.
    int16_t MarkierFigurNr = 0;
    int32_t MarkierFrameNr = 0;
    // The Edit menu's rule-based marking (appending to the marking) and the mirrors, and the
    // Frames menu's clipboard commands (editor/shell/EditMenuCommands.cpp).
    void mnuUnsichtbarePunkteMarkieren_Click();
    void mnuSichtbarePunkteMarkieren_Click();
    void mnuPunkteMitFarbeMarkieren_Click();
    void mnu_m_n_PunkteSichtbarmarkieren_Click();
    void mnuPunkte_n_bis_m_Markieren_Click();
    void mnuLinienzugMarkieren_Click();
    void mnuSpiegeln_X_Achse_Click();
    void mnuSpiegeln_Y_Achse_Click();
    // Copy (false) or cut (true) of the frames A => B the user names into the clipboard.
    void FramesBereichFragen(bool ausschneiden);
    void mnuFrameReihenfolgeUmdrehen_Click();
    void mnuFramesEinfuegen_Click();
    void mnuFramesDazuAddieren_Click();
    // The assignment menu (editor/shell/KeyAssignmentMenu.cpp).
    void mnuAlleFigurenZuordnen_Click();
    void mnuDMXZuordnungenLoeschen_Click();
    void mnuMidiZuordnungenLoeschen_Click();
    void mnuTastenZuordnungenLoeschen_Click();
    void mnuSaveKeyOrdFile_Click();
    void mnuFreieTastenZeigen_Click();
    void mnuShow_Click();
    // Draws the keyboard assignment sheet: the printer's, or the preview on frmZuordnung.
    void Ausdrucken(gfx::Canvas& Ausgabe);
    // Grows (or shrinks) the edited frame's point array by Count, new points all zero.
    // False when nothing changed: a frame never grows past 32767 points (the user is told).
    bool UboundChange(int32_t Count);
    // Undo and redo of the edited figure through numbered snapshot files.
    void cmdUndo_Click();
    void cmdRedo_Click();
    // The frame commands. InsertFrame is false when it inserted nothing.
    void cmdFrameNeu_Click();
    void cmdFrameNeu_MouseUp(int Button, int Shift, float X, float Y);
    bool InsertFrame();
    void cmdInsertFrame_MouseUp(int Button, int Shift, float X, float Y);
    void cmdInsertFrame_Click();
    void cmdLoescheFrame_Click();
    void cmdLoescheFrame_KeyDown(int& KeyCode, int Shift);
    // ==== end of edit model core ============================================================

    // ==== figure canvas: redraw, mouse frame, background picture (editor/canvas/) ============
    // The background picture (held by imgFigur) is shown behind the figure.
    bool Bild = false;
    // Re-entry counter of the canvas's mouse handlers: above 0, presses and moves do nothing.
    int16_t PicFigur_MausZaehler = 0;
    // The raw position of the last mouse move that passed the lock: a repeat does nothing.
    float AltPicFigurX = 0, AltPicFigurY = 0;
    // The mouse frame every drawing tool runs in: snap, clamp, guards, editing mode, the
    // first matching tool branch, the common end of a release, the error traps.
    void picFigur_MouseDown(int Button, int Shift, float X, float Y);
    void picFigur_MouseMove(int Button, int Shift, float X, float Y);
    void picFigur_MouseUp(int Button, int Shift, float X, float Y);
    // Around a background edit: the background alone into the canvas's persistent image, and
    // that image back into imgFigur (then the normal redraw).
    void HintergrundNachPicFigur();
    void PicFigurNachHintergrund();
    // For tests and benchmarks: told the name of each tool branch the mouse frame runs, with
    // the button and the snapped and clamped position, inside the branch (what it throws
    // counts as the branch's error).
    std::function<void(const char* Zweig, int Button, float X, float Y)> LeinwandZweigBeobachter;
    // Set by a release branch that ends the release at once: the common end (redraw, icon) is
    // skipped for this release.
    bool LeinwandLoslassenBeendet = false;
    // The tool branches, one per tool and handler (Hintergrund: background editing); each
    // gets the frame's arguments by reference, snapped and clamped.
    using LeinwandZweig = void(int& Button, int& Shift, float& X, float& Y, bool Hintergrund);
    LeinwandZweig picFigur_Down_optTeilen, picFigur_Down_optBezier, picFigur_Down_cmdVieleck,
        picFigur_Down_optElipse, picFigur_Down_optRechteck, picFigur_Down_optLupe, picFigur_Down_OptPunkteZoom,
        picFigur_Down_optPunkt, picFigur_Down_optPolyLine, picFigur_Down_optText, picFigur_Down_optFreihand1,
        picFigur_Down_optLinie, picFigur_Down_optStatus, picFigur_Down_optRadier, picFigur_Down_opt_Farbe,
        picFigur_Down_optPipette, picFigur_Down_optHand, picFigur_Down_optDrehen;
    // (the rectangle, magnifier and point-zoom tools share one rubber band while dragging)
    LeinwandZweig picFigur_Move_optTeilen, picFigur_Move_optBezier, picFigur_Move_cmdVieleck,
        picFigur_Move_optElipse, picFigur_Move_Gummiband, picFigur_Move_optPunkt, picFigur_Move_optText,
        picFigur_Move_optPolyLine, picFigur_Move_optFreihand1, picFigur_Move_optLinie, picFigur_Move_optRadier,
        picFigur_Move_optStatus, picFigur_Move_opt_Farbe, picFigur_Move_optHand, picFigur_Move_optDrehen,
        picFigur_Move_optLupe, picFigur_Move_OptPunkteZoom;
    LeinwandZweig picFigur_Up_optTeilen, picFigur_Up_optBezier, picFigur_Up_cmdVieleck, picFigur_Up_optPolyLine,
        picFigur_Up_optFreihand1, picFigur_Up_optLinie, picFigur_Up_optElipse, picFigur_Up_optLupe,
        picFigur_Up_OptPunkteZoom, picFigur_Up_optRechteck, picFigur_Up_optPunkt, picFigur_Up_optText,
        picFigur_Up_optRadier, picFigur_Up_optHand, picFigur_Up_optDrehen, picFigur_Up_opt_Farbe;
    // ==== end of figure canvas ===============================================================

    // ==== the window and switch buttons (editor/editing/WindowButtons.cpp) ===================
    // cmdKey, cmdText and FigurenOnTop are declared with their groups above. Each guarded
    // handler returns at once while its flag is set, which also turns away the Click that
    // unticking its button raises.
    void cmdLiveFenster_Click();
    void cmdBlack_Click();
    void Command2_Click();
    // The options window opens on the release: the right button at its output page.
    void Command2_MouseUp(int Button, int Shift, float X, float Y);
    void checkZeigeAktuellenFrameInFigureditor2_Click();
    void CheckFrameRepeat_Click();
    bool cmdDMXBesetzt = false, cmdLiveFensterBesetzt = false, cmdBlackBesetzt = false;
    bool Command2Besetzt = false, cmdKeyBesetzt = false;
    // "InfieldCheck_TestButton": clips the edited frame to a rectangle the user types in; a
    // developer's test button, kept out of sight.
    rt::CommandButton Command3{*this, "Command3"};
    void Command3_Click();
    // Activate redraws the canvas; keys go to the global key handlers with a shift state of 0.
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    // ==== end of the window and switch buttons ==============================================

protected:
    void Design() override;
};

extern FrmHaupt frmHaupt;
