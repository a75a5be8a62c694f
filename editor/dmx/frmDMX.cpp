/*
 * Connects the DMX window's controls to their handlers and moves DMX macros between files and
 * memory. The table DmxMakros and the list lstDMXMakro run in parallel, so a row number is also a
 * table position, and AktuellesMakro holds the position being worked on. Saving goes through
 * DMXSpeichern, which picks the file name by position, writes the macro and may then have the
 * library read again. Loading starts in DMXLaden, which tries the text format and hands anything
 * else to NeueDMX_Version_Laden; both get their table position from DmxLadeZiel. DMXAutosave, set
 * around a plain save, holds back the re-reading for positions other than 0.
 */
#include "editor/dmx/frmDMX.h"

#include "editor/core/Globals.h"
#include "editor/dmx/DmxMacroFile.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/core/Modul_Global.h"
#include "editor/library/LibraryScan.h"
#include "editor/library/frmIcons.h"
#include "editor/dmx/DmxDeskButton.h"
#include "editor/dmx/DmxRouting.h"
#include "platform/gfx/Color.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/live/FocusedControlKeys.h"
#include "editor/live/KeyHandlers.h"

#include <string>
#include <utility>

FrmDMX frmDMX;

// The handlers capture this, so they stay valid just as long as the form remains at its address;
// the global frmDMX satisfies that.
FrmDMX::FrmDMX() : Form("frmDMX") {
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdSaveAs.Click = [this] { cmdSaveAs_Click(); };
    cmdReload.Click = [this] { cmdReload_Click(); };
    // A control array has one handler that receives the index of the button; index 4 saves the
    // whole list and other indices do nothing here.
    cmdOpt.Click = [this](int i) {
        if (i == 4) AlleSpeichern();
    };
    // Menu entries call the same methods as their buttons, so both ways pass through the same
    // Befehl call and its lock flag.
    mnuSpeichern.Click = [this] { cmdSave_Click(); };
    mnuSpeichernAls.Click = [this] { cmdSaveAs_Click(); };
    mnuAlleSpeichern.Click = [this] { AlleSpeichern(); };
    lstDMXMakro.Click = [this] { lstDMXMakro_Click(); };
    cmdPlay.Click = [this] { cmdPlay_Click(); };
    cmdDMCcontrol.Click = [this] { cmdDMCcontrol_Click(); };
    cmdStepTimer.Click = [this] { cmdStepTimer_Click(); };
    mnuSekundenProSchritt.Click = [this] { cmdStepTimer_Click(); };
    tmrStepTimer.OnTimer = [this] { tmrStepTimer_Timer(); };
    tmrDmxUeberblendTimer.OnTimer = [this] { tmrDmxUeberblendTimer_Timer(); };
    scrStep.Change = [this] { scrStep_Change(); };
    scrStep.Scroll = [this] { scrStep_Scroll(); };
    optFrameLauf.Click = [this](int i) { optFrameLauf_Click(i); };
    CheckFrameRepeat.Click = [this] { CheckFrameRepeat_Click(); };
    scrDMXEffect.Change = [this](int i) { scrDMXEffect_Change(i); };
    txtDMXEffect.KeyUp = [this](int i, int&, int) { txtDMXEffect_KeyUp(i); };
    // The desk.
    scrDMX.Change = [this](int i) { scrDMX_Change(i); };
    // Scroll arrives while the thumb is dragged and Change when the value is set, so using one
    // handler for both keeps the channel following the drag.
    scrDMX.Scroll = [this](int i) { scrDMX_Change(i); };
    scrMulti.Change = [this] { scrMulti_Change(); };
    scrMaster.Change = [this] { scrMaster_Change(); };
    scrMaster.Scroll = [this] { scrMaster_Change(); };
    lblValue.Click = [this](int i) { lblValue_Click(i); };
    lblNummer.MouseDown = [this](int i, int button, int, float, float) { lblNummer_MouseDown(i, button); };
    cmdNeu.Click = [this] { cmdNeu_Click(); };
    cmdAddStep.Click = [this] { cmdAddStep_Click(); };
    cmdInsertFrame.Click = [this] { cmdInsertFrame_Click(); };
    cmdLoescheFrame.Click = [this] { cmdLoescheFrame_Click(); };
    cmdDo.Click = [this](int i) { cmdDo_Click(i); };
    cmdHide.Click = [this] { cmdHide_Click(); };
    cmdIntelligentDMX.Click = [this] { cmdIntelligentDMX_Click(); };
    cmdDMXMapper.Click = [this] { cmdDMXMapper_Click(); };
    mnuNeuesMakroErstellen.Click = [this] { cmdNeu_Click(); };
    // The menu only minimises: the close button's topmost step is not part of it.
    mnuFensterSchliessen.Click = [this] { SetWindowState(rt::vbMinimized); };
    // The three edit entries pass the cmdDo index of their button: 1, 4 and 0. Renumbering those
    // buttons means changing these calls too.
    mnuAusschneiden.Click = [this] { cmdDo_Click(1); };
    mnuKopieren.Click = [this] { cmdDo_Click(4); };
    mnuEinfuegen.Click = [this] { cmdDo_Click(0); };
    mnuNeuerSchritt.Click = [this] { cmdAddStep_Click(); };
    mnuSchrittLoeschen.Click = [this] { cmdLoescheFrame_Click(); };
    mnuSchrittEinfuegen.Click = [this] { cmdInsertFrame_Click(); };
    mnuEinfacheDMXRegler.Click = [this] { cmdIntelligentDMX_Click(); };
    mnuIntelligentDMX.Click = [this] { cmdIntelligentDMX_Click(); };
    cmdSaveKeyList.Click = [this] { cmdSaveKeyList_Click(); };
    cmdKey.Click = [this] { cmdKey_Click(); };
    mnuZuordnen.Click = [this] { mnuZuordnen_Click(); };
    mnuZuordnungLoeschen.Click = [this] { mnuZuordnungLoeschen_Click(); };
    mnuAlleLoeschen.Click = [this] { mnuAlleLoeschen_Click(); };
    mnuZuordnungListeAnzeigen.Click = [this] { mnuZuordnungListeAnzeigen_Click(); };
    lstDMXMakro.MouseDown = [this](int button, int, float, float) { lstDMXMakro_MouseDown(button); };
    DMXComm.OnComm = [this] { DMXComm_OnComm(); };
    // The mapper.
    lblNummer.DblClick = [this](int i) { lblNummer_DblClick(i); };
    scrKanal.Change = [this] { scrKanal_Change(); };
    cmdHinzufuegen.Click = [this] { cmdHinzufuegen_Click(); };
    cmdLoeschen.Click = [this] { cmdLoeschen_Click(); };
    cmdReset.Click = [this] { cmdReset_Click(); };
    cmdResetAlle.Click = [this] { cmdResetAlle_Click(); };
    cmdLaden.Click = [this] { cmdLaden_Click(); };
    cmdSpeichernUnter.Click = [this] { cmdSpeichernUnter_Click(); };
    cmdSchliessen.Click = [this] { cmdSchliessen_Click(); };
    // The fixture list, the fixture control and the fixture editor.
    cmdAdDmxGeraet.Click = [this] { cmdAdDmxGeraet_Click(); };
    cmdClearGeraeteliste.Click = [this] { cmdClearGeraeteliste_Click(); };
    cmdGeraetelisteLaden.Click = [this] { cmdGeraetelisteLaden_Click(); };
    cmdGeraetelisteSpeichern.Click = [this] { cmdGeraetelisteSpeichern_Click(); };
    cmdDMXGeraetBearbeiten.Click = [this] { cmdDMXGeraetBearbeiten_Click(); };
    DMXGeraetIcon.MouseDown = [this](int i, int button, int shift, float, float) {
        DMXGeraetIcon_MouseDown(i, button, shift);
    };
    scrFrameScroll.Change = [this] { scrFrameScroll_Change(); };
    scrFrameScroll.Scroll = [this] { scrFrameScroll_Change(); };
    lblBeschriftung.MouseDown = [this](int i, int button, int, float, float) { lblBeschriftung_MouseDown(i, button); };
    scrIntelligentDMXWert.Change = [this](int i) { scrIntelligentDMXWert_Change(i); };
    // Press and move share a handler that gets the button state, so a single click already picks a
    // point and a drag goes on picking.
    picRGB.MouseDown = [this](int button, int, float x, float y) { picRGB_MouseDown(button, x, y); };
    picRGB.MouseMove = [this](int button, int, float x, float y) { picRGB_MouseDown(button, x, y); };
    picXY.MouseDown = [this](int button, int, float x, float y) { picXY_MouseMove(button, x, y); };
    picXY.MouseMove = [this](int button, int, float x, float y) { picXY_MouseMove(button, x, y); };
    txtDmxXYRaster.Change = [this] { txtDmxXYRaster_Change(); };
    cmdUebernehmen.Click = [this] { cmdUebernehmen_Click(); };
    gridDMXBeschriftung.Click = [this] { gridDMXBeschriftung_Click(); };
    txtBeschriftung.Change = [this] { txtBeschriftung_Change(); };
    // This box applies the fixture data at each change of its text, whereas the boxes in the loop
    // below wait until the focus leaves them.
    txtBlauKanal.Change = [this] { cmdUebernehmen_Click(); };
    for (rt::TextBox* box : {&txtGeraeteName, &txtStartAdresse, &txtKanalZahl, &txtRotKanal, &txtGruenKanal,
                             &txtXKanalHigh, &txtXKanalLow, &txtYKanalHigh, &txtYKanalLow})
        box->LostFocus = [this] { cmdUebernehmen_Click(); };
    cmdIconWaehlen.Click = [this] { cmdIconWaehlen_Click(); };
    DMXGeraetLaden.Click = [this] { DMXGeraetLaden_Click(); };
    cmdDMXGeraetSpeichern.Click = [this] { cmdDMXGeraetSpeichern_Click(); };
    cmdVerwenden.Click = [this] { cmdVerwenden_Click(); };
    cmdDMXGeraetBearbeiten_Schliessen.Click = [this] { cmdDMXGeraetBearbeiten_Schliessen_Click(); };
}

// Key preview: every key reaches the global key handler first, as from any other window, but
// what is typed into a box and the space bar on a button stay that control's.
void FrmDMX::Form_KeyDown(int& KeyCode, int Shift) {
    if (TasteGehoertDemFokus(ActiveControl(), KeyCode, Shift)) return;
    Modul_Global::TasteGedrueckt(static_cast<int16_t>(KeyCode), 0);
}

// The release goes through the same test as the press, so while the focus stays put, a key the
// control kept on the way down is not reported as released to the global handler.
void FrmDMX::Form_KeyUp(int& KeyCode, int Shift) {
    if (TasteGehoertDemFokus(ActiveControl(), KeyCode, Shift)) return;
    Modul_Global::TasteLosgelassen(static_cast<int16_t>(KeyCode), 0);
}

// While IniFileReset is set the position is not stored, so closing the window does not write an
// entry back after a reset.
void FrmDMX::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmdmx");
}

void FrmDMX::DMXComm_OnComm() {
    rt::ErrorTrap trap("DMXComm_OnComm", "frmDMX");
    trap.Short(" in form DMX, DMXComm_OnComm");
    trap.Step([&] {
        // Input is read at least once and then until the buffer is empty, so data that arrives
        // during the reading is fetched in the same event.
        std::string empfangen;
        do {
            empfangen += DMXComm.Input();
        } while (DMXComm.InBufferCount() > 0);
    });
}

// The port probe: true when the port opened.
bool FrmHaupt::PortTest(int16_t Port) {
    // Set as the last statement of the guarded block, so an error in choosing or opening the port
    // leaves it false.
    bool offen = false;
    rt::ResumeNext([&] {
        frmDMX.DMXComm.SetCommPort(Port);
        frmDMX.DMXComm.SetPortOpen(true);
        offen = true;
    });
    // Closing has its own guard and runs after a failed opening too; its error does not alter the
    // result. The probe leaves the port closed, so a caller that wants output has to open it
    // again.
    rt::ResumeNext([] { frmDMX.DMXComm.SetPortOpen(false); });
    return offen;
}

namespace {

std::string DmxText(int n) { return MessageTable(Sprache, n); }

} // namespace

// Saves the macro at AktuellesMakro. NameBekannt -1 means the listed name may be used, which
// applies from position 4 up; other values lead to the dialog. It is a reference and is set to 0
// when the name is refused, so callers pass a fresh variable for each save.
void FrmDMX::DMXSpeichern(int16_t& NameBekannt) {
    rt::ErrorTrap trap("DMXSpeichern", "frmDMX");
    trap.Middle(" wurde ausgeloest in Sub DMXSpeichern frmDMX von ").Before([] { frmStartFenster.HideForMessage(); });
    // The position is copied because events run further down could change AktuellesMakro before
    // the row is selected again.
    const int16_t m = AktuellesMakro;
    if (!DmxMakros.IsDimensioned() || m < 0 || m > DmxMakros.UBound()) return;
    std::string name;
    for (;;) {
        bool ende = false;
        if (!trap.Step([&] {
                // The name comes from the selected row but the data from position m, so the
                // selection and AktuellesMakro must agree before a save; otherwise one macro lands
                // in the file of another.
                if (NameBekannt == -1 && m > 3) {
                    name = frmHaupt.lstDir.Path() + "\\" + lstDMXMakro.List(lstDMXMakro.ListIndex());
                    return;
                }
                // The all-off macro is built in code by DMXMakroAus_Erstellen and has no file, so
                // a save of position 3 ends here without a message.
                if (m == 3) {
                    ende = true;
                    return;
                }
                // Positions 1 and 2 reach the dialog even with NameBekannt at -1, because the
                // direct route above needs m > 3.
                if (m == 1 || m == 2) {
                    dlgDatei.SetFileName(UserDataPfad + (m == 1 ? "FixFiguren\\LaserAn.dmx" : "FixFiguren\\LaserAus.dmx"));
                } else {
                    dlgDatei.SetInitDir(frmHaupt.lstDir.Path());
                    dlgDatei.SetFileName("");
                }
                dlgDatei.SetFilter(DmxText(1653));
                dlgDatei.SetDialogTitle(DmxText(198));
                // The laser-on and laser-off macros propose their file: that name stays in the
                // dialog on Cancel, so Cancel is told apart by its error and saves nothing.
                dlgDatei.SetCancelError(true);
                const auto abbruch = rt::Guard([&] { dlgDatei.ShowSave(); });
                dlgDatei.SetCancelError(false);
                if (abbruch) {
                    // Errors other than Cancel are passed on to the trap, which ends the save
                    // instead of treating them as a choice of the user.
                    if (abbruch->Number() != rt::cdlCancel) throw *abbruch;
                    ende = true;
                    return;
                }
                name = dlgDatei.FileName();
            }))
            return;
        if (ende || name.empty()) return;
        // A name that comes back altered from PfadPruefen is refused. With NameBekannt now 0 the
        // next round opens the dialog, even for a listed macro; without that the same listed name
        // would be tried and refused forever.
        const std::string geprueft = Modul_Global::PfadPruefen(name);
        if (geprueft == name) break;
        frmStartFenster.HideForMessage();
        rt::MsgBox(DmxText(813));
        NameBekannt = 0;
    }
    // Written beside the old file and renamed over it: a failed save keeps the old file.
    const std::string bytes = DmxMakroBytes(DmxMakros(m));
    // The bytes were built before pending events run, so an edit made by one of them cannot end up
    // half inside the file.
    rt::DoEvents();
    const auto fehler = rt::Guard([&] {
        const int nr = vb::FreeFile();
        try {
            vb::OpenReplacing(nr, name, vb::OpenMode::Binary);
            vb::FileOf(nr).WriteText(bytes);
            vb::Close(nr);
        } catch (const vb::VbError&) {
            // The file number is released before the error travels on to the outer guard, which
            // shows the message with the error number and the path.
            vb::CloseAbandon(nr);
            throw;
        }
    });
    if (fehler) {
        frmStartFenster.HideForMessage();
        rt::MsgBox("Fehler # " + vb::CStr(static_cast<double>(fehler->Number())) +
                       " 75. frmDMX,  sub DMXSpeichern         Fehler bei Zugriff auf Datei: " + name,
                   rt::vbOKOnly);
        return;
    }
    // The rebuild would replace the figures' unsaved changes by their files: asked first;
    // kept, nothing is read now and the new file is listed at the next reload.
    if ((m == 0 || !DMXAutosave) && frmHaupt.VorDemNeuLesen()) {
        // Reached after Save As, or for position 0 in any case. A plain save of position 5, for
        // example, has DMXAutosave set and skips the rebuild.
        if (!trap.Step([] { Bibliothek::NeuLesen(); })) return;
    }
    rt::DoEvents();
    // The rebuild can shorten the list, so m is checked again. If the row is still selected, its
    // click handler is called directly to refresh the display; otherwise the row is selected.
    if (m < lstDMXMakro.ListCount()) {
        if (lstDMXMakro.ListIndex() == m) lstDMXMakro_Click();
        else lstDMXMakro.SetListIndex(m);
    }
}

void FrmDMX::cmdSave_Click() {
    dmxdesk::Befehl(cmdSaveGesperrt_, cmdSave, [this] {
        // Set for the length of the save so that DMXSpeichern does not rebuild the library, and
        // cleared again for the next Save As.
        DMXAutosave = true;
        int16_t bekannt = -1;
        DMXSpeichern(bekannt);
        DMXAutosave = false;
    });
}

void FrmDMX::cmdSaveAs_Click() {
    dmxdesk::Befehl(cmdSaveAsGesperrt_, cmdSaveAs, [this] {
        int16_t bekannt = 0;
        DMXSpeichern(bekannt);
    });
}

void FrmDMX::cmdReload_Click() {
    dmxdesk::Befehl(cmdReloadGesperrt_, cmdReload, [] { frmHaupt.cmdReload_Click(); });
}

// Position 1 is not saved, 3 never; 2 asks with its preset; 4 and up are written as listed.
void FrmDMX::AlleSpeichern() {
    dmxdesk::Befehl(cmdOptGesperrt_, cmdOpt(4), [this] {
        // Without this flag each saved file could trigger a rebuild of the list that the loop is
        // walking through.
        DMXAutosave = true;
        const int vorher = lstDMXMakro.ListIndex();
        // With six rows, row 2 opens the dialog, row 3 is selected but returns unsaved, and rows 4
        // and 5 are written under their listed names.
        for (int i = 2; i < lstDMXMakro.ListCount(); ++i) {
            lstDMXMakro.SetListIndex(i);
            // The loop does not set AktuellesMakro itself; it relies on the click handler to make
            // the row current before DMXSpeichern reads it.
            lstDMXMakro_Click();
            int16_t bekannt = -1;
            DMXSpeichern(bekannt);
        }
        // The earlier selection returns only if there was one and its row still exists.
        if (vorher >= 0 && vorher < lstDMXMakro.ListCount()) {
            lstDMXMakro.SetListIndex(vorher);
            lstDMXMakro_Click();
        }
        DMXAutosave = false;
    });
}

// Position 3: one step that puts every channel at 0 at once, unscaled. Its settings stay.
void FrmDMX::DMXMakroAus_Erstellen() {
    // The table is created first when it is missing or ends before position 3. The reference m is
    // taken afterwards, since a reference into the old table would no longer be valid.
    if (!DmxMakros.IsDimensioned() || DmxMakros.UBound() < 3) DmxMakrosAnlegen();
    AktuellesMakro = 3;
    DmxMacro& m = DmxMakros(3);
    // Earlier steps are dropped and a single step 0 remains. Channels count from 1 to kDmxKanaele,
    // not from 0.
    m.Schritte.ReDim(0, 0);
    for (long c = 1; c <= kDmxKanaele; ++c) {
        m.Schritte(0).Wert(c) = 0;
        m.Schritte(0).Gesetzt(c) = 0;
        m.Schritte(0).Flag(c) = 0;
    }
}


namespace {

// The macro a load writes: Nr 1 … overwrites that position; 0 the last list entry, which the
// caller added first, and the table grows or shrinks to end there. -1 when there is none.
long DmxLadeZiel(int16_t Nr) {
    if (!DmxMakros.IsDimensioned()) DmxMakrosAnlegen();
    long ziel = Nr;
    if (Nr == 0) {
        // Example: with seven rows the target is 6 and the table becomes 0 to 6, so row and
        // position match again. Calling this before the row is added would overwrite the previous
        // macro.
        ziel = frmDMX.lstDMXMakro.ListCount() - 1;
        if (ziel < 0) return -1;
        if (ziel != DmxMakros.UBound()) DmxMakros.ReDimPreserve(0, ziel);
        // An entry whose file is not read still gets a macro of its own.
        DmxMakros(ziel) = LeeresDmxMakro();
    } else if (ziel > DmxMakros.UBound()) {
        return -1;
    }
    // Choosing a target also makes it the current macro, so a load moves AktuellesMakro even if
    // the file then turns out to be damaged.
    AktuellesMakro = static_cast<int16_t>(ziel);
    return ziel;
}

void DmxDateiBeschaedigt(const std::string& pfad, const std::string& grund) {
    frmStartFenster.HideForMessage();
    rt::MsgBox(MessageTable(Sprache, 1307) + " " + pfad + " (" + grund + ")", rt::vbOKOnly);
}

} // namespace

// Loads one macro file into position Nr, or into the last list row when Nr is 0. The text is
// parsed into a local macro and moved into the table only after a full success, so a damaged file
// leaves an existing macro's contents as they were.
void FrmHaupt::DMXLaden(const std::string& Pfad, const std::string& Name, int16_t Nr) {
    // A backslash is added only if Pfad does not already end in a separator; the empty test
    // protects back(), which must not be called on an empty string.
    const std::string pfad = Pfad + (!Pfad.empty() && (Pfad.back() == '\\' || Pfad.back() == '/') ? "" : "\\") + Name;
    std::string text;
    const auto fehler = rt::Guard([&] { text = vb::ReadWholeFile(pfad); });
    if (fehler) {
        if (fehler->Number() == vb::ErrFileNotFound) {
            // A missing file is passed over without a message, but a newly listed row still gets
            // its empty macro so that the table keeps step with the list.
            if (Nr == 0) DmxLadeZiel(0);
            return;
        }
        frmStartFenster.HideForMessage();
        rt::MsgBox("Fehler # " + vb::CStr(static_cast<double>(fehler->Number())) +
                       " 75. frmHaupt, Sub DMXLaden          Fehler bei Zugriff auf Filename(u): " + Name +
                       "    Dateipfad=" + Pfad + "   Dateiname=" + Name,
                   rt::vbOKOnly);
        if (Nr == 0) DmxLadeZiel(0);
        return;
    }
    DmxMacro gelesen;
    const long alt = Nr != 0 && DmxMakros.IsDimensioned() && Nr <= DmxMakros.UBound() ? Nr : -1;
    // Reading starts from the settings of the macro being replaced, so whatever the text reader
    // does not set keeps its old value. A new row has no predecessor and starts from the defaults.
    if (alt >= 0) gelesen.Einstellungen = DmxMakros(alt).Einstellungen;
    std::string grund;
    const DmxTextErgebnis r = DmxTextMakroLesen(text, gelesen, grund);
    if (r == DmxTextErgebnis::KeinTextFormat) {
        // This method reads the file again and finds the target itself, so no target is chosen
        // before this point.
        NeueDMX_Version_Laden(pfad, Nr);
        rt::DoEvents();
        return;
    }
    // Called before the result is examined: even after a failed read, a new row has its empty
    // macro.
    const long ziel = DmxLadeZiel(Nr);
    if (r == DmxTextErgebnis::Gelesen) {
        if (ziel >= 0) DmxMakros(ziel) = std::move(gelesen);
        return;
    }
    // Only these two results are reported as damage; other unsuccessful ones end without a
    // message.
    if (r == DmxTextErgebnis::UngueltigeAnzahl || r == DmxTextErgebnis::ZahlZuGross) DmxDateiBeschaedigt(pfad, grund);
}

// Loads the binary format. Unlike the text route it begins with a fresh macro, so no settings of
// the replaced one are carried over.
void FrmHaupt::NeueDMX_Version_Laden(const std::string& PfadUndName, int16_t Nr) {
    std::string bytes;
    const auto fehler = rt::Guard([&] { bytes = vb::ReadWholeFile(PfadUndName); });
    if (fehler) {
        if (Nr == 0) DmxLadeZiel(0);
        if (fehler->Number() == vb::ErrFileNotFound) return;
        rt::MsgBox(PfadUndName + "  Err=" + vb::CStr(static_cast<double>(fehler->Number())), rt::vbOKOnly);
        return;
    }
    DmxMacro gelesen;
    std::string grund;
    const DmxLeseErgebnis r = DmxMakroAusBytes(bytes, gelesen, grund);
    // A file of another version is skipped silently. For an existing position neither the macro
    // nor AktuellesMakro changes; a new row gets its empty macro.
    if (r == DmxLeseErgebnis::AndereVersion) {
        if (Nr == 0) DmxLadeZiel(0);
        return;
    }
    const long ziel = DmxLadeZiel(Nr);
    if (r == DmxLeseErgebnis::Beschaedigt) {
        DmxDateiBeschaedigt(PfadUndName, grund);
        return;
    }
    // A target of -1, for instance an Nr beyond the end of the table, discards what was read.
    if (ziel >= 0) DmxMakros(ziel) = std::move(gelesen);
}
