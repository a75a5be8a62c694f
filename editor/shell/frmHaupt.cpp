/*
 * Connects the main window's controls to their handlers and gives them their starting state. The
 * constructor assigns the callbacks and, at its end, wraps the Click of the tool buttons. Design
 * creates the control-array elements, sets ranges, timers, captions and colours, and finally calls
 * GesichtEntwerfen for the layout. FarbKnoepfe lists the coloured buttons in the order that the
 * colour table in Design follows, and it can be called only once the elements of cmdDo and cmdOpt
 * exist.
 */
#include "editor/shell/frmHaupt.h"

#include "editor/core/Globals.h"
#include "editor/generators/frmPfad.h"
#include "editor/sequencer/frmSequenzer.h"
#include "platform/diag/Pending.h"

#include <string>

// A global object, so its constructor runs before main, when globals of other source files may not
// be constructed yet. Work that needs such globals, for example texts looked up by Sprache,
// therefore belongs in Design and not in the constructor.
FrmHaupt frmHaupt;

// A button and its menu twin, such as cmdMorph and mnuMorph, call the same method, so a change
// there reaches both. The callbacks hold this, so the window object must stay where it is. The
// Click of a tool button has to be assigned before the loop at the end, which wraps whatever it
// finds.
FrmHaupt::FrmHaupt() : Form("frmHaupt") {
    // figure files
    cmdSaveKeyList.Click = [this] { cmdSaveKeyList_Click(); };
    // ILDA and palettes
    cmdImportIlda.Click = [this] { cmdImportIlda_Click(); };
    import_ilda.Click = [this] { cmdImportIlda_Click(); };
    cmdExportIlda.Click = [this] { cmdExportIlda_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdNeu.Click = [this] { cmdNeu_Click(); };
    cmdMorph.Click = [this] { cmdMorph_Click(); };
    cmdAutoMorph.Click = [this] { cmdAutoMorph_Click(); };
    mnuMorph.Click = [this] { cmdMorph_Click(); };
    mnuMorphAll.Click = [this] { cmdAutoMorph_Click(); };
    cmdSplit.Click = [this] { cmdSplit_Click(); };
    cmdLoadPalette.Click = [this] { cmdLoadPalette_Click(); };
    LoadColortable.Click = [this] { cmdLoadPalette_Click(); };
    cmdSavePalette.Click = [this] { cmdSavePalette_Click(); };
    SaveColorTable.Click = [this] { cmdSavePalette_Click(); };
    cmdNewFarbpalette.Click = [this] { cmdNewFarbpalette_Click(); };
    NewColorTable.Click = [this] { cmdNewFarbpalette_Click(); };
    mnuPangolinFarbtabelleLaden.Click = [this] { mnuPangolinFarbtabelleLaden_Click(); };
    // A control array passes the index of the element clicked, here 0 to 2 as added in Design.
    OptFarbAchse.Click = [this](int Index) { OptFarbAchse_Click(Index); };
    // window services
    tmrStartDatei.OnTimer = [this] { tmrStartDatei_Timer(); };
    // Design leaves this timer and tmrStartDatei disabled, so neither callback comes until some
    // code arms its timer.
    tmrFileAutoload.OnTimer = [this] { tmrFileAutoload_Timer(); };
    // figure icons and test pictures
    lstFiguren.Click = [this] { lstFiguren_Click(); };
    cmdTestbildSpeichern.Click = [this] { cmdTestbildSpeichern_Click(); };
    // device scan and output assignment
    ComboDeviceNr.Click = [this] { ComboDeviceNr_Click(); };
    // frame advance
    scrFrame.Change = [this] { scrFrame_Change(); };
    txtRaster.Change = [this] { txtRaster_Change(); };
    // The polygon button is the one entry of Werkzeugknoepfe that keeps this Click unwrapped.
    cmdVieleck.Click = [this] { cmdVieleck_Click(); };
    cmdVieleck.MouseDown = [this](int Button, int Shift, float X, float Y) { cmdVieleck_MouseDown(Button, Shift, X, Y); };
    txtRaster.GotFocus = [this] { txtRaster_GotFocus(); };
    // The character comes by reference, so the handler can change it or, as in Visual Basic,
    // swallow it by setting it to 0.
    txtRaster.KeyPress = [this](int& KeyAscii) { txtRaster_KeyPress(KeyAscii); };
    ComboRaster.Click = [this] { ComboRaster_Click(); };
    RasterAbNullSichtbar.Click = [this] { RasterAbNullSichtbar_Click(); };
    scrFrame.GotFocus = [this] { scrFrame_GotFocus(); };
    scrFrame.LostFocus = [this] { scrFrame_LostFocus(); };
    scrHelligkeit.Change = [this] { scrHelligkeit_Change(); };
    tmrDMX_IN.OnTimer = [this] { tmrDMX_IN_Timer(); };
    // figure library: folder scan, list commands, saving and reload
    lstDir.Change = [this] { lstDir_Change(); };
    lstDrive.Change = [this] { lstDrive_Change(); };
    lstFiguren.MouseDown = [this](int b, int s, float x, float y) { lstFiguren_MouseDown(b, s, x, y); };
    cmdSaveAs.Click = [this] { cmdSaveAs_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdReload.Click = [this] { cmdReload_Click(); };
    FigurenOnTop.Click = [this] { FigurenOnTop_Click(); };
    checkTurbo.Click = [this] { checkTurbo_Click(); };
    // output switching
    cmdPlay.Click = [this] { cmdPlay_Click(); };
    cmdStop.Click = [this] { cmdStop_Click(); };
    cmdSimulation.Click = [this] { cmdSimulation_Click(); };
    tmrLaserausgabeStart.OnTimer = [this] { tmrLaserausgabeStart_Timer(); };
    // the window's face: tool buttons and the menu items whose handlers exist
    optPunkt.Click = [this] { optPunkt_Click(); };
    optPunkt.MouseDown = [this](int b, int s, float x, float y) { optPunkt_MouseDown(b, s, x, y); };
    optLinie.Click = [this] { optLinie_Click(); };
    optPolyLine.Click = [this] { optPolyLine_Click(); };
    optRechteck.Click = [this] { optRechteck_Click(); };
    optElipse.Click = [this] { optElipse_Click(); };
    optElipse.MouseDown = [this](int b, int s, float x, float y) { optElipse_MouseDown(b, s, x, y); };
    // optBezier and optFreihand1 get only a MouseDown here: WerkzeugGedrueckt does the check and
    // the snapshot on the press and selects the tool itself. A Click with the same work would
    // write a second snapshot.
    optBezier.MouseDown = [this](int b, int s, float x, float y) { optBezier_MouseDown(b, s, x, y); };
    optFreihand1.MouseDown = [this](int b, int s, float x, float y) { optFreihand1_MouseDown(b, s, x, y); };
    optText.Click = [this] { optText_Click(); };
    optText.MouseDown = [this](int b, int s, float x, float y) { optText_MouseDown(b, s, x, y); };
    optDrehen.Click = [this] { optDrehen_Click(); };
    optTeilen.Click = [this] { optTeilen_Click(); };
    // This tool works on MouseUp because it needs the button number, which Click does not deliver:
    // right opens the settings, left writes the undo snapshot.
    OptPunkteZoom.MouseUp = [this](int b, int s, float x, float y) { OptPunkteZoom_MouseUp(b, s, x, y); };
    optHand.MouseDown = [this](int b, int s, float x, float y) { optHand_MouseDown(b, s, x, y); };
    optPipette.Click = [this] { optPipette_Click(); };
    opt_Farbe.MouseUp = [this](int b, int s, float x, float y) { opt_Farbe_MouseUp(b, s, x, y); };
    optRadier.MouseUp = [this](int b, int s, float x, float y) { optRadier_MouseUp(b, s, x, y); };
    optStatus.MouseUp = [this](int b, int s, float x, float y) { optStatus_MouseUp(b, s, x, y); };
    optLupe.MouseUp = [this](int b, int s, float x, float y) { optLupe_MouseUp(b, s, x, y); };
    optFrameLauf.Click = [this](int Index) { optFrameLauf_Click(Index); };
    // Also raised when a menu item selects the option from code; the handler returns at once while
    // such a change of mode is running.
    optHintergrundbildAendern.Click = [this](int Index) { optHintergrundbildAendern_Click(Index); };
    cmdEffekts.Click = [this] { cmdEffekts_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    // Goes through the callback of Command4 and not straight to the method, so the menu item runs
    // whatever is assigned there at the time of the click, and nothing when it is empty.
    mnuTimeLine.Click = [this] { if (Command4.Click) Command4.Click(); };
    // One handler serves several edit commands, told apart by index: mnuAusschneiden passes 1,
    // mnuKopieren 4 and mnuEinfuegen 0, while the tools opt_Farbe and optRadier call it with 2 and
    // 100. Renumbering an element means changing all these callers.
    cmdDo.Click = [this](int Index) { cmdDo_Click(Index); };
    cmdText.Click = [this] { cmdText_Click(); };
    // the window and switch buttons, the optimiser command and Save All
    cmdOpt.Click = [this](int Index) { cmdOpt_Click(Index); };
    cmdDMX.Click = [this] { cmdDMX_Click(); };
    cmdSMS.Click = [this] { cmdSMS_Click(); };
    cmdLiveFenster.Click = [this] { cmdLiveFenster_Click(); };
    cmdBlack.Click = [this] { cmdBlack_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command2.MouseUp = [this](int b, int s, float x, float y) { Command2_MouseUp(b, s, x, y); };
    checkZeigeAktuellenFrameInFigureditor2.Click = [this] { checkZeigeAktuellenFrameInFigureditor2_Click(); };
    CheckFrameRepeat.Click = [this] { CheckFrameRepeat_Click(); };
    cmdKey.Click = [this] { cmdKey_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    mnuStrechLine.Click = [this] { mnuStrechLine_Click(); };
    // Runs the text command directly, without the font preselection that optText_MouseDown does
    // before the same call.
    CreateNewText.Click = [this] { cmdText_Click(); };
    mnuAusschneiden.Click = [this] { cmdDo_Click(1); };
    mnuKopieren.Click = [this] { cmdDo_Click(4); };
    mnuEinfuegen.Click = [this] { cmdDo_Click(0); };
    mnuNew.Click = [this] { cmdNeu_Click(); };
    mnuWellengenerator.Click = [this] { mnuWellengenerator_Click(); };
    // "Pfad Tool" shows the path tool, loading it first when it is not loaded.
    mnuPfadTool.Click = [] { frmPfad.Show(); };
    // edit model core: selection, undo and redo, the frame commands and their menu entries
    cmdSelectAll.Click = [this] { cmdSelectAll_Click(); };
    // The menu item marks everything by calling AllesMarkieren itself, whereas the button goes
    // through cmdSelectAll_Click; a change made only in the button's handler does not reach the
    // menu.
    mnuAllesMarkieren.Click = [this] { AllesMarkieren(); };
    mnuUnsichtbarePunkteMarkieren.Click = [this] { mnuUnsichtbarePunkteMarkieren_Click(); };
    mnuSichtbarePunkteMarkieren.Click = [this] { mnuSichtbarePunkteMarkieren_Click(); };
    mnuPunkteMitFarbeMarkieren.Click = [this] { mnuPunkteMitFarbeMarkieren_Click(); };
    mnu_m_n_PunkteSichtbarmarkieren.Click = [this] { mnu_m_n_PunkteSichtbarmarkieren_Click(); };
    mnuPunkte_n_bis_m_Markieren.Click = [this] { mnuPunkte_n_bis_m_Markieren_Click(); };
    mnuLinienzugMarkieren.Click = [this] { mnuLinienzugMarkieren_Click(); };
    mnuSpiegeln_X_Achse.Click = [this] { mnuSpiegeln_X_Achse_Click(); };
    mnuSpiegeln_Y_Achse.Click = [this] { mnuSpiegeln_Y_Achse_Click(); };
    // Copying and cutting share one method; the argument is true for cutting and false for
    // copying.
    mnuFramesKopieren.Click = [this] { FramesBereichFragen(false); };
    mnuFramesAusschneiden.Click = [this] { FramesBereichFragen(true); };
    mnuFrameReihenfolgeUmdrehen.Click = [this] { mnuFrameReihenfolgeUmdrehen_Click(); };
    mnuFramesEinfuegen.Click = [this] { mnuFramesEinfuegen_Click(); };
    mnuFramesDazuAddieren.Click = [this] { mnuFramesDazuAddieren_Click(); };
    mnuAlleFigurenZuordnen.Click = [this] { mnuAlleFigurenZuordnen_Click(); };
    mnuDMXZuordnungenLoeschen.Click = [this] { mnuDMXZuordnungenLoeschen_Click(); };
    mnuMidiZuordnungenLoeschen.Click = [this] { mnuMidiZuordnungenLoeschen_Click(); };
    mnuTastenZuordnungenLoeschen.Click = [this] { mnuTastenZuordnungenLoeschen_Click(); };
    mnuSaveKeyOrdFile.Click = [this] { mnuSaveKeyOrdFile_Click(); };
    mnuFreieTastenZeigen.Click = [this] { mnuFreieTastenZeigen_Click(); };
    mnuShow.Click = [this] { mnuShow_Click(); };
    cmdUndo.Click = [this] { cmdUndo_Click(); };
    cmdRedo.Click = [this] { cmdRedo_Click(); };
    cmdFrameNeu.Click = [this] { cmdFrameNeu_Click(); };
    // Connected besides Click because only MouseUp tells which button was released. A left click
    // raises both events, so work placed in both handlers would be done twice.
    cmdFrameNeu.MouseUp = [this](int b, int s, float x, float y) { cmdFrameNeu_MouseUp(b, s, x, y); };
    cmdInsertFrame.MouseUp = [this](int b, int s, float x, float y) { cmdInsertFrame_MouseUp(b, s, x, y); };
    cmdInsertFrame.Click = [this] { cmdInsertFrame_Click(); };
    cmdLoescheFrame.Click = [this] { cmdLoescheFrame_Click(); };
    // The key code comes by reference, so the handler can change the key before the control acts
    // on it.
    cmdLoescheFrame.KeyDown = [this](int& k, int s) { cmdLoescheFrame_KeyDown(k, s); };
    mnuAddNewFrame.Click = [this] { cmdFrameNeu_Click(); };
    // Calls InsertFrame itself, not cmdInsertFrame_Click, so anything the button's handler does
    // beyond that call is not part of the menu item.
    mnuFrameEinfuegen.Click = [this] { InsertFrame(); };
    mnuFrameLoeschen.Click = [this] { cmdLoescheFrame_Click(); };
    mnuEnd.Click = [this] { mnuEnd_Click(); };
    // background picture, raster colouring, frame timing
    cmdBild.Click = [this] { cmdBild_Click(); };
    mnuLoadImage.Click = [this] { cmdBild_Click(); };
    cmdBildLoeschen.Click = [this] { cmdBildLoeschen_Click(); };
    mnuClearImage.Click = [this] { cmdBildLoeschen_Click(); };
    cmdRasterFarbe.Click = [this] { cmdRasterFarbe_Click(); };
    mnuRasterFarbe.Click = [this] { cmdRasterFarbe_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command1.MouseUp = [this](int b, int s, float x, float y) { Command1_MouseUp(b, s, x, y); };
    mnuFramesPerSecond.Click = [this] { Command1_Click(); };
    mnu_pps_TO_fps.Click = [this] { FigurTimingUmrechnen(); };
    // the options submenu, each item behind the options lock
    mnuOptTexte.Click = [this] { mnuOptTexte_Click(); };
    mnuOptShow.Click = [this] { mnuOptShow_Click(); };
    mnuOptMidi_DMX_Printer.Click = [this] { mnuOptMidi_DMX_Printer_Click(); };
    mnuOptSonstige.Click = [this] { mnuOptSonstige_Click(); };
    mnuOptAusgabeOptimierung.Click = [this] { mnuOptAusgabeOptimierung_Click(); };
    mnuOptHardware.Click = [this] { mnuOptHardware_Click(); };
    mnuAusgabeKorektur.Click = [this] { mnuAusgabeKorektur_Click(); };
    mnuFarbkorrektur.Click = [this] { mnuFarbkorrektur_Click(); };
    // the figure canvas
    picFigur.MouseDown = [this](int b, int s, float x, float y) { picFigur_MouseDown(b, s, x, y); };
    picFigur.MouseMove = [this](int b, int s, float x, float y) { picFigur_MouseMove(b, s, x, y); };
    picFigur.MouseUp = [this](int b, int s, float x, float y) { picFigur_MouseUp(b, s, x, y); };
    picPalette.MouseDown = [this](int b, int s, float x, float y) { picPalette_MouseDown(b, s, x, y); };
    picPalette.MouseUp = [this](int b, int s, float x, float y) { picPalette_MouseUp(b, s, x, y); };
    scrFarbe3.Change = [this] { scrFarbe3_Change(); };
    mnhFarbverlauf.Click = [this] { mnhFarbverlauf_Click(); };
    picFarbwahl.MouseDown = [this](int b, int s, float x, float y) { picFarbwahl_MouseDown(b, s, x, y); };
    picFarbwahl.MouseMove = [this](int b, int s, float x, float y) { picFarbwahl_MouseMove(b, s, x, y); };
    picFarbwahl.MouseUp = [this](int b, int s, float x, float y) { picFarbwahl_MouseUp(b, s, x, y); };
    Pic_Lieblingsfarbe.Click = [this](int i) { Pic_Lieblingsfarbe_Click(i); };
    // The index names the colour box on which something was dropped, q is the control that was
    // dragged, and x and y are the place of the drop.
    Pic_Lieblingsfarbe.DragDrop = [this](int i, rt::Control& q, float x, float y) { Pic_Lieblingsfarbe_DragDrop(i, q, x, y); };
    // the rest of the menu bar, the recent files and the logos
    MenueleisteVerbinden();
    // Choosing another tool takes the polygon button's selection without an event of its own,
    // so each tool's Click first gives it back its picture alone.
    for (rt::OptionButton* knopf : Werkzeugknoepfe()) {
        // The wrapper stands for choosing another tool, so the polygon button itself is left out.
        if (knopf == &cmdVieleck) continue;
        // The callback assigned so far is moved into the new one while the lambda is built, before
        // the assignment stores it. A Click assigned after this loop would replace the wrapper and
        // lose the call of VieleckBeschriften, and a second run of the loop would wrap the
        // wrapper. Buttons with mouse handlers only, such as optBezier, have an empty callback;
        // the test skips it, but their picture call still runs.
        knopf->Click = [this, eigener = std::move(knopf->Click)] {
            VieleckBeschriften();
            if (eigener) eigener();
        };
    }
}

// The order matters in places: elements of a control array must be added before they are
// addressed, and GesichtEntwerfen comes last, when the controls it lays out exist.
void FrmHaupt::Design() {
    // Timers are created disabled and armed by code.
    tmrStartDatei.SetEnabled(false);
    // The interval is given in milliseconds, so the timer fires 4 seconds after it is enabled.
    // Being set already here, it leaves the code that arms the timer nothing to do but enable it.
    tmrStartDatei.SetInterval(4000);
    tmrFileAutoload.SetEnabled(false);
    tmrFileAutoload.SetInterval(1500);
    // Item 0 of the recent-file menu; its parent menu comes with the menu bar.
    mnuZuletztGeoeffnete.Add(0);
    // ILDA and palettes: the palette view starts on the red axis with all 16 slices.
    for (int i = 0; i <= 2; ++i) OptFarbAchse.Add(i);
    OptFarbAchse(0).SetValue(true);
    // The bar counts from 0, so 15 is the last of the sixteen slices.
    scrFarbe3.SetMax(15);
    scrFarbe3.SetValue(15);
    // The indexes 0 to 23 make 24 boxes; they are the numbers passed to the Click and DragDrop
    // callbacks.
    for (int i = 0; i <= 23; ++i) Pic_Lieblingsfarbe.Add(i).SetTag("0");
    txtFarbNr.Add(1);
    // As a child of the palette the marker is placed relative to the palette's corner and is
    // hidden along with it. The same holds below for picSelect2 inside picFarbwahl. Both stay
    // invisible until code shows them.
    picSelect.SetContainer(picPalette);
    picSelect.SetVisible(false);
    picSelect.SetBackColor(0x808080);
    picSelect2.SetContainer(picFarbwahl);
    picSelect2.SetVisible(false);
    picSelect2.SetBackColor(0x808080);
    // Brightness 1000 at the top down to 0.
    scrHelligkeit.SetMin(1000);
    scrHelligkeit.SetMax(0);
    // An arrow click moves the value by 10 and a click in the track by 100, so crossing the range
    // from 1000 to 0 takes 100 or 10 clicks.
    scrHelligkeit.SetSmallChange(10);
    scrHelligkeit.SetLargeChange(100);
    scrHelligkeit.SetValue(1000);
    // window services
    FigurenOnTop.SetCaption("Figuren alwasy on top");
    checkTurbo.SetCaption("\"Turbo\"");
    // Every key typed in the window reaches the global key handler, whichever control has
    // the focus.
    SetKeyPreview(true);
    // start-up
    SetCaption("KorvandaleV7");
    // Sizes are in twips: at 15 twips per pixel the window measures 800 by 600 pixels. The corner
    // 0, 0 does not last, since vbStartUpScreen centres the window on the screen.
    Move(0, 0, 12000, 9000);
    SetStartUpPosition(rt::vbStartUpScreen);
    cmdPlay.SetStyle(rt::vbButtonGraphical);
    // The places given here and in the next lines are set before GesichtEntwerfen runs, so a place
    // that method sets for the same control wins.
    cmdPlay.Move(120, 120, 1500, 495);
    ComboRaster.Move(1740, 120, 1200, 315);
    FigurenOnTop.Move(3120, 120, 2700, 315);
    checkTurbo.Move(5940, 120, 1080, 315);
    mnu_link_Forum.SetCaption("Forum");
    mnuWiiMote.SetCaption("Wii Mote Steuerung");
    // device scan and output assignment: the play button is a push-button check box; the
    // track selector lists track t as its side's letter (side t \ 3) and the number.
    cmdPlay.SetCaption(MessageTable(Sprache, 61));
    // output switching: the stop button shows while output runs; the laser-start timer is
    // a 50 ms one-shot armed by code.
    cmdStop.SetStyle(rt::vbButtonGraphical);
    cmdStop.SetCaption(MessageTable(Sprache, 61));
    cmdStop.SetVisible(false);
    tmrLaserausgabeStart.SetInterval(50);
    tmrLaserausgabeStart.SetEnabled(false);
    ComboDeviceNr.SetStyle(rt::vbComboDropdownList);
    // Track t becomes entry t, so an entry's position in the list equals its track number. Three
    // tracks share a letter: 0 gives "A 0", 2 gives "A 2", 3 gives "B 3", and 47 gives "P 47",
    // since 47 / 3 is 15.
    for (int t = 0; t <= 47; ++t) ComboDeviceNr.AddItem(std::string(1, static_cast<char>('A' + t / 3)) + " " + std::to_string(t));
    // ---- tool-bar buttons: design colours by group (windows, output, frames, clipboard, files)
    for (int i : {0, 1, 4, 100}) cmdDo.Add(i);
    // FarbKnoepfe takes the addresses of cmdOpt(4) and of cmdDo 0, 1 and 4, so these elements must
    // exist before it is called below.
    for (int i = 0; i <= 4; ++i) cmdOpt.Add(i);
    // The values follow the Visual Basic colour order with blue in the high byte: 0xF0E0C8 is blue
    // F0, green E0 and red C8, a light blue, and 0xC8C8F0 is a light red.
    constexpr int32_t kFenster = 0xF0E0C8, kAusgabe = 0xC8C8F0, kFrames = 0xC8F0F0, kAblage = 0xD8F0D0, kDateien = 0xE8E8E8;
    // Entry i belongs to button i of FarbKnoepfe, so both lists must change together. Entry 5,
    // kAusgabe, colours cmdPlay; entry 8, kDateien, colours cmdReload; entry 22, kAblage, colours
    // cmdSelectAll.
    const int32_t farben[23] = {kFenster, kFenster, kFenster, kFenster, kFenster, kAusgabe, kAusgabe, kAusgabe,
                                kDateien, kFenster, kFrames,  kFrames,  kFrames,  kFrames,  kFrames,  kFrames,
                                kAblage,  kAblage,  kAblage,  kDateien, kDateien, kDateien, kAblage};
    const auto knoepfe = FarbKnoepfe();
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
        // cmdPlay already got this style at the start-up settings above, so here it only receives
        // its colour.
        if (knoepfe[i] != &cmdPlay) knoepfe[i]->SetStyle(rt::vbButtonGraphical);
        knoepfe[i]->SetBackColor(farben[i]);
    }
    // the window's face: places, frames, design captions, menu tree
    GesichtEntwerfen();
}

// Returns pointers to the window's own controls, which the caller must not delete. The length 23
// stands in the type, here and in the header, and again in the colour table of Design. Raising it
// without adding a button would leave a null pointer at the end, which the loop in Design would
// dereference.
std::array<rt::CheckBox*, 23> FrmHaupt::FarbKnoepfe() {
    return {&cmdLiveFenster, &Command4,  &cmdEffekts,      &cmdDMX,         &Command2,  &cmdPlay,    &cmdSimulation, &cmdBlack,
            &cmdReload,      &cmdKey,    &cmdFrameNeu,     &cmdLoescheFrame, &cmdInsertFrame, &cmdMorph, &cmdAutoMorph,
            &Command1,       &cmdDo(1),  &cmdDo(4),        &cmdDo(0),       &cmdSave,   &cmdSaveAs,  &cmdOpt(4),     &cmdSelectAll};
}
