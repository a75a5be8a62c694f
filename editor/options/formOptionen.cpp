#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/output/ColourCurves.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

FormOptionen formOptionen;

vb::VBArray<std::string> StartPfad(0, 10);

bool DevicesSchliessenWennLaserAus = false;
vb::VBFixedArray<bool, 0, 3> CountDownAusgabe;
vb::VBFixedArray<int32_t, 0, 1> DmxAbfrageIntervall;
namespace {
// The options boxes' design texts.
const bool dmxIntervalleGesetzt = [] {
    DmxAbfrageIntervall(0) = 20;
    DmxAbfrageIntervall(1) = 5000;
    return true;
}();
} // namespace
bool LiveLayoutLikeTastatur = true;
bool PlaySchnellstart = true;

FormOptionen::FormOptionen() : Form("formOptionen") {
    // devices and outputs
    lstHardware.Click = [](int Index) { frmHaupt.Hardware_Change(static_cast<uint8_t>(Index)); };
    lstHardware.Change = [](int Index) { frmHaupt.Hardware_Change(static_cast<uint8_t>(Index)); };
    CloseDevicesIfOutputIsOFf.Click = [this] { DevicesSchliessenWennLaserAus = CloseDevicesIfOutputIsOFf.Value() == 1; };
}

void FormOptionen::Design() {
    checkZeigeAuswahlStartfenster.SetCaption("Show Selection Start Window");
    check_LoadDefaultFigureneditor.SetCaption("Lade Default Ordner in Figureneditor");
    check_LoadDefaultLive.SetCaption("Lade Default LiveShow");
    for (rt::CheckBox* c : {&checkZeigeAuswahlStartfenster, &check_LoadDefaultFigureneditor, &check_LoadDefaultLive})
        c->SetValue(1);
    for (int i = 0; i <= 15; ++i) lblSpurSeite.Add(i);
    // pages: a button and a frame each; the path-end check is on at design
    for (int i = 0; i <= 10; ++i) {
        cmdOptionen.Add(i);
        RahmenOptionen.Add(i);
    }
    // text page: the sign-font folders
    {
        const char* const buchstaben[] = {"Buchstaben_Normal\\", "Buchstaben_3DShaddow_BankGothic\\",
                                          "Buchstaben_3DShaddow_Arial\\"};
        for (int i = 0; i <= 2; ++i) txtPfadBuchstaben.Add(i).SetText(ProgrammDataPfad + buchstaben[i]);
        const char* const lage[] = {"80", "0", "0", "0", "0"};
        for (int i = 0; i <= 4; ++i) txtLage.Add(i).SetText(lage[i]);
        checkAbs.Add(0).SetCaption("StauchX / Absolut");
        checkAbs.Add(1).SetCaption("StauchY / Absolut");
        txtFramesProSekunde.SetText("40");
        txtMaxZeichenZahl.SetText("18");
    }
    checkPruefeFigurenPfadEnde.SetCaption("Pr\xFC" "fe Figurenpfadende auf Blankingpoint");
    checkPruefeFigurenPfadEnde.SetValue(rt::vbChecked);
    checkWriteUndos.SetCaption("Write Undofiles");
    checkWriteUndos.SetValue(rt::vbChecked);
    checkFortschrittImVordergrund.SetCaption("Fortschrittsbalken im Vordergrund");
    // devices and outputs (the page layout comes with the options pages)
    for (int i = 0; i <= 15; ++i) {
        lstHardware.Add(i).SetStyle(rt::vbComboDropdownList);
        cmdSetFriendlyName.Add(i).SetCaption("Set Devicename");
    }
    for (int i = 0; i <= 1; ++i) comboDMXPort.Add(i).SetStyle(rt::vbComboDropdownList);
    for (int i = 0; i <= 3; ++i) ComboDeviceNr.Add(i).SetStyle(rt::vbComboDropdownList);
    checkInitUlbor.Add(1).SetCaption("Try to Init7.1 Audio");
    CloseDevicesIfOutputIsOFf.SetCaption("Close DAC devices if laseroutput is off");
    // One pixel per curve unit: 257 × 257 pixels for -1 … 256.
    for (int k = 0; k <= 2; ++k) {
        auto& bild = picKennlinie.Add(k);
        bild.SetBorderStyle(0);
        bild.SetAutoRedraw(true);
        bild.SetBackColor(0);
        bild.Move(0, 0, 257 * 15, 257 * 15);
    }
}

void FormOptionen::Form_Load() {
    for (int k = 0; k <= 2; ++k) picKennlinie(k).Scale(-1, 256, 256, -1);
}

void FormOptionen::Form_Activate() { KennlinienNachholen(); }

void FormOptionen::BeschrifteOptionenButtons() { PENDING(); }

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FormOptionen::SkinnAktualisieren() {
    PENDING();
    Load();
}

void FormOptionen::cmdOptionen_Click(int Index) {
    PENDING();
    if (Index < 0 || Index > 11) return;
    GewaehlteSeite = Index;
}
