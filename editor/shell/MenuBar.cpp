// The main window's menu bar: the items whose handlers no other group wires, most of them
// forwards to a button or another window, and the few small commands of their own.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/import/ImportAI_File.h"
#include "editor/import/frmBitmapTrace.h"
#include "editor/import/frmFarbenDurchschieben.h"
#include "editor/import/frmHSVRotation.h"
#include "editor/import/frmKompatibilitaet.h"
#include "editor/import/frmUmfaerben.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmWiiMote.h"
#include "editor/media/frmAutomatik.h"
#include "editor/media/frmBeatCounter.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"

#include <functional>

namespace {
// Raises a control's event as a click would (an unwired event does nothing).
void MenueAusloesen(const std::function<void()>& ereignis) {
    if (ereignis) ereignis();
}
} // namespace

void FrmHaupt::MenueleisteVerbinden() {
    // File menu
    mnuOpenLasershow.Click = [this] { mnuOpenLasershow_Click(); };
    mnuLoadPlaylist.Click = [this] { mnuLoadPlaylist_Click(); };
    mnuLoadLiveShow.Click = [this] { mnuLoadLiveShow_Click(); };
    mnuSave.Click = [this] { MenueAusloesen(cmdSave.Click); };
    mnuSaveAs.Click = [this] { mnuSaveAs_Click(); };
    mnuSaveAll.Click = [this] { cmdOpt_Click(4); };
    mnuDelete.Click = [this] { mnuDelete_Click(); };
    export_ilda.Click = [this] { export_ilda_Click(); };
    mnuImportAIfile.Click = [this] { mnuImportAIfile_Click(); };
    mnuZuletztGeoeffnete.Click = [this](int Index) { mnuZuletztGeoeffnete_Click(Index); };
    // View menu
    mnuHintergrundbildAktievSchalten.Click = [this] { mnuHintergrundbildAktievSchalten_Click(); };
    mnuHintergrundUnsichtbar.Click = [this] { mnuHintergrundUnsichtbar_Click(); };
    mnuEditFramedaten.Click = [this] { mnuEditFramedaten_Click(); };
    mnuEditHintergrundbild.Click = [this] { mnuEditHintergrundbild_Click(); };
    mnuPointsVisible.Click = [this] { mnuPointsVisible_Click(); };
    mnuBlankingSichtbar.Click = [this] { mnuBlankingSichtbar_Click(); };
    mnuRasterSichtbar.Click = [this] { mnuRasterSichtbar_Click(); };
    // Edit menu
    mnuBitmapTrace.Click = [this] { mnuBitmapTrace_Click(); };
    mnuFarbeDurchschieben.Click = [this] { mnuFarbeDurchschieben_Click(); };
    mnuUmfaerben.Click = [this] { mnuUmfaerben_Click(); };
    mnuHSVFarbrotation.Click = [this] { mnuHSVFarbrotation_Click(); };
    // Assignment menu
    mnuListeDrucken.Click = [this] { mnuListeDrucken_Click(); };
    mnuShowList.Click = [] { frmLive.Show(); };
    mnuPrint.Click = [this] { cmdPrint_Click(); };
    mnuSetKey.Click = [this] { cmdKey_Click(); };
    // Window menu
    mnuResetFensterpositionen.Click = [] { MenueAusloesen(formOptionen.cmdResetFensterpositionen.Click); };
    mnuAlteFunktionen.Click = [] { frmKompatibilitaet.Show(); };
    // The buttons of the same names do what their menu entries do (a click on either toggles
    // the points or opens the special functions).
    cmdKreise.Click = [this] { mnuPointsVisible_Click(); };
    cmdAlteFunktionen.Click = [] { frmKompatibilitaet.Show(); };
    mnuLifeFenster.Click = [] { frmLive.Show(); };
    mnuEffekts.Click = [this] { cmdEffekts_Click(); };
    mnuDMX.Click = [this] { cmdDMX_Click(); };
    mnuAutomatik.Click = [this] { mnuAutomatik_Click(); };
    mnuWiiMote.Click = [this] { mnuWiiMote_Click(); };
    mnuBeatCounter.Click = [] { frmBeatCounter.Show(rt::vbModal); };
    mnuFrameInfos.Click = [this] { mnuFrameInfos_Click(); };
    // Text and test-picture menus
    EnableSMS.Click = [this] { cmdSMS_Click(); };
    mnuTestbildAnzeigen.Click = [this] { mnuTestbildAnzeigen_Click(); };
    // Info menu, "Hilfe" and the logos
    mnuVersion.Click = [this] { mnuVersion_Click(); };
    mnu_Impressumg.Click = [this] { mnu_Impressumg_Click(); };
    mnuHistory.Click = [this] { mnuHistory_Click(); };
    mnuCredits.Click = [this] { mnuCredits_Click(); };
    mnuUpdateHomepage.Click = [this] { mnuUpdateHomepage_Click(); };
    mnu_link.Click = [this] { mnu_link_Click(); };
    mnu_link_Forum.Click = [this] { mnu_link_Forum_Click(); };
    mnuHelp.Click = [this] { mnuHelp_Click(); };
    imgVantrel.Click = [this] { imgVantrel_Click(); };
    imgBelmora.Click = [this] { imgBelmora_Click(); };
    imgMarvento_QD.Click = [this] { imgMarvento_QD_Click(); };
    imgOffline.Click = [this] { imgOffline_Click(); };
}

void FrmHaupt::mnuOpenLasershow_Click() {
    MenueAusloesen(Command4.Click);
    rt::DoEvents();
    MenueAusloesen(frmSequenzer.mnuShowLaden.Click);
}

void FrmHaupt::mnuLoadPlaylist_Click() {
    MenueAusloesen(frmPlayList.cmdLaden.Click);
    rt::DoEvents();
    frmPlayList.Show();
}

void FrmHaupt::mnuLoadLiveShow_Click() {
    frmLive.Show();
    MenueAusloesen(frmLive.cmdLiveShowOeffnen.Click);
}

void FrmHaupt::mnuSaveAs_Click() {
    // Not known: the save dialog asks for the file.
    int16_t DateinameBekannt = 0;
    FigurSpeichern(DateinameBekannt, "");
}

void FrmHaupt::mnuDelete_Click() {
    // The right-click deletion of the selected library entry.
    if (lstFiguren.MouseDown) lstFiguren.MouseDown(2, 0, 0, 0);
}

void FrmHaupt::mnuImportAIfile_Click() {
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter("Adobe Ilustrator (*.ai)|*.ai");
    dlgDatei.SetDialogTitle("Select *.ai file");
    // The canvas ignores the mouse while the dialog is up.
    PicFigur_Sperren = true;
    dlgDatei.ShowOpen();
    if (!dlgDatei.FileName().empty()) {
        ImportAI_File::AIDateiImportieren(dlgDatei.FileName());
        PicFigur_Sperren = false;
        BildMalen(EditorSpur, false);
        scrFrame.Refresh();
    } else {
        PicFigur_Sperren = false;
    }
}

void FrmHaupt::mnuBitmapTrace_Click() {
    Modul_Global::FensterImVordergrund(FigurenFensterHandle, false);
    frmBitmapTrace.Show();
}

namespace {
// The colour tools work on a library figure: on the working figure 0 they refuse with 1043.
bool FarbwerkzeugErlaubt() {
    if (Tracks(EditorSpur).Figur != 0) return true;
    rt::MsgBox(MessageTable(Sprache, 1043));
    return false;
}
} // namespace

void FrmHaupt::mnuFarbeDurchschieben_Click() {
    if (FarbwerkzeugErlaubt()) frmFarbenDurchschieben.Show();
}

void FrmHaupt::mnuHSVFarbrotation_Click() {
    if (!FarbwerkzeugErlaubt()) return;
    frmHSVRotation.Show();
    frmHSVRotation.FormRefresh();
}

void FrmHaupt::mnuUmfaerben_Click() {
    // A fresh window each time: the modal display starts from its design values.
    frmUmfaerben.Unload();
    rt::DoEvents();
    frmUmfaerben.Show(rt::vbModal);
}


void FrmHaupt::mnuAutomatik_Click() {
    frmAutomatik.Show();
    for (int i = 2; i <= 11; ++i) {
        frmAutomatik.cmdRandom(i).SetEnabled(true);
        frmAutomatik.cmdBPM_Detektor(i).SetEnabled(true);
        frmAutomatik.scrBPM(i).SetEnabled(true);
    }
}

void FrmHaupt::mnuWiiMote_Click() { frmWiiMote.Show(); }
