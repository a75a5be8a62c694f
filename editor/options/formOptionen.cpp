/*
 * Gives the options window its event wiring and its design state, and defines several global
 * settings that the header offers to other code. The constructor ties control events to member
 * handlers; a few switches write straight into their global instead. Design creates members of the
 * control arrays and gives controls their first captions, values and sizes, calling helper passes
 * for pages, matrix and single fields in between. At run time an event reaches its handler through
 * the lambda stored here. The two glide-factor handlers share one function that converts the text
 * and deals with a failed conversion.
 */
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/output/ColourCurves.h"
#include "editor/shell/frmHaupt.h"
#include "editor/core/Modul_Global.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Numbers.h"

// Defined ahead of the globals below, so its constructor runs before any dynamic initialisation
// they need. The constructor may therefore name them inside handlers that run later, but must not
// read or write them itself.
FormOptionen formOptionen;

vb::VBArray<std::string> StartPfad(0, 10);

bool DevicesSchliessenWennLaserAus = false;
vb::VBFixedArray<bool, 0, 15> CountDownAusgabe;
vb::VBFixedArray<int32_t, 0, 1> DmxAbfrageIntervall;
namespace {
// The options boxes' design texts.
const bool dmxIntervalleGesetzt = [] {
    // Runs while the program's globals are initialised. Within one source file that follows the
    // order of definition, so this block has to stay below DmxAbfrageIntervall; above it, the
    // values could be written before the array is constructed.
    DmxAbfrageIntervall(0) = 20;
    DmxAbfrageIntervall(1) = 5000;
    return true;
}();
} // namespace
bool LiveLayoutLikeTastatur = true;
bool PlaySchnellstart = true;

// Handlers are set on a control array as a whole and receive the element's index, so members need
// no wiring of their own. The lambdas capture this, which ties them to the lifetime of the form.
FormOptionen::FormOptionen() : Form("formOptionen") {
    // devices and outputs
    lstHardware.Click = [](int Index) { frmHaupt.Hardware_Change(static_cast<uint8_t>(Index)); };
    lstHardware.Change = [this](int Index) { lstHardware_Change(Index); };
    // The event offers KeyCode by reference, but the handler takes it by value. It can look at the
    // key, yet a change it makes does not get back to the control; the same holds for
    // ComboDeviceNr.
    lstHardware.KeyDown = [this](int Index, int& KeyCode, int Shift) { lstHardware_KeyDown(Index, KeyCode, Shift); };
    cmdSetFriendlyName.Click = [this](int Index) { cmdSetFriendlyName_Click(Index); };
    cmdSetHardwareName.Click = [this](int Index) { cmdSetHardwareName_Click(Index); };
    ComboDeviceNr.Click = [this](int Index) { ComboDeviceNr_Click(Index); };
    ComboDeviceNr.KeyDown = [this](int Index, int& KeyCode, int Shift) { ComboDeviceNr_KeyDown(Index, KeyCode, Shift); };
    ComboDeviceNr.Change = [this](int Index) { ComboDeviceNr_Change(Index); };
    // the window
    cmdOptionen.Click = [this](int Index) { cmdOptionen_Click(Index); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    // The MIDI device button: the dialog modally; unchecking the button clicks it once more.
    Command2.Click = [this] {
        // The flag stays set while the modal dialog is open and while the button is put back, so a
        // click raised in that time returns at once. Clearing it before SetValue would let the
        // raised click open the dialog again.
        static bool midiKnopfLaeuft = false;
        if (midiKnopfLaeuft) return;
        midiKnopfLaeuft = true;
        MIDISetupForm.Show(rt::vbModal);
        Command2.SetValue(rt::vbUnchecked);
        midiKnopfLaeuft = false;
    };
    cmdUebernehmen.Click = [this] { cmdUebernehmen_Click(); };
    cmdPasswort.Click = [this] { cmdPasswort_Click(); };
    SkinSeiteVerdrahten();
    // Just the ticked state (1) counts here; a greyed box (2) switches the setting off. The
    // count-down boxes below differ: they test for non-zero, so a greyed one counts as on.
    CloseDevicesIfOutputIsOFf.Click = [this] { DevicesSchliessenWennLaserAus = CloseDevicesIfOutputIsOFf.Value() == 1; };
    // show page
    FaktorDrehenSchieben.Change = [this] { FaktorDrehenSchieben_Change(); };
    FaktorStauchen.Change = [this] { FaktorStauchen_Change(); };
    checkCountDownAusgabe.Click = [this](int Index) { CountDownAusgabe(Index) = checkCountDownAusgabe(Index).Value() != 0; };
    // All sixteen sides share one handler. The loop variable is not captured, so the handler
    // learns the output row but not which side was clicked.
    for (int s = 0; s <= 15; ++s) SpurZuordnung(s).Click = [this](int Index) { SpurZuordnung_Click(Index); };
    // projector settings of the shown output
    checkInvert.Click = [this](int Index) { checkInvert_Click(Index); };
    checkOptionenOptimierung.Click = [this](int Index) { checkOptionenOptimierung_Click(Index); };
    checkShowBlank.Click = [this] { checkShowBlank_Click(); };
    optNoPoint.Click = [this](int Index) { optNoPoint_Click(Index); };
    RGB_Order.Click = [this](int Index) { RGB_Order_Click(Index); };
    cmdFarbkoretkur.Click = [this] { cmdFarbkoretkur_Click(); };
    cmdResetFarbkorektur.Click = [this] { cmdResetFarbkorektur_Click(); };
    checkTTL.Click = [this](int Index) { checkTTL_Click(Index); };
    scrMin.Change = [this](int Index) { scrMin_Change(Index); };
    scrMax.Change = [this](int Index) { scrMax_Change(Index); };
    scrxWertStuetzpunkt.Change = [this](int Index) { scrxWertStuetzpunkt_Change(Index); };
    scryWertStuetzpunkt.Change = [this](int Index) { scryWertStuetzpunkt_Change(Index); };
    scrOutput.Change = [this](int Index) { scrOutput_Change(Index); };
    // In VB a scroll bar raises Scroll while its thumb is dragged and Change once the value has
    // settled. Bars wired to both can follow the drag; those with Change alone react at its end.
    scrOutput.Scroll = [this](int Index) { scrOutput_Scroll(Index); };
    scrDeckenHoehe.Change = [this] { scrDeckenHoehe_Change(); };
    scrLaserHelligkeit.Change = [this](int Index) { scrLaserHelligkeit_Change(Index); };
    scrLaserHelligkeit.Scroll = [this](int Index) { scrLaserHelligkeit_Scroll(Index); };
    scrMaximalCYMPower.Change = [this] { scrMaximalCYMPower_Change(); };
    scrPPS.Change = [this] { scrPPS_Change(); };
    scrBlankShift.Change = [this](int Index) { scrBlankShift_Change(Index); };
    scrMinimumAnfangEndePunkte.Change = [this](int Index) { scrMinimumAnfangEndePunkte_Change(Index); };
    scrOptimierung.Change = [this](int Index) { scrOptimierung_Change(Index); };
    // audience zones and the corner correction
    picAudienceZone.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        picAudienceZone_MouseDown(Index, Button, Shift, X, Y);
    };
    picAudienceZone.MouseMove = [this](int Index, int Button, int Shift, float X, float Y) {
        picAudienceZone_MouseMove(Index, Button, Shift, X, Y);
    };
    picAudienceZone.MouseUp = [this](int Index, int Button, int Shift, float X, float Y) {
        picAudienceZone_MouseUp(Index, Button, Shift, X, Y);
    };
    cmdTestAudienceZohnen.Click = [this] { cmdTestAudienceZohnen_Click(); };
    scrZohneHorizontal.Change = [this](int Index) { scrZohneHorizontal_Change(Index); };
    scrZohneHorizontal.Scroll = [this](int Index) { scrZohneHorizontal_Scroll(Index); };
    scrZohneVertikal.Change = [this](int Index) { scrZohneVertikal_Change(Index); };
    scrZohneVertikal.Scroll = [this](int Index) { scrZohneVertikal_Scroll(Index); };
    scrÜbergangsbreite.Change = [this] { scrÜbergangsbreite_Change(); };
    PicAusgabeVerzerrung.MouseDown = [this](int Button, int Shift, float X, float Y) {
        PicAusgabeVerzerrung_MouseDown(Button, Shift, X, Y);
    };
    PicAusgabeVerzerrung.MouseMove = [this](int Button, int Shift, float X, float Y) {
        PicAusgabeVerzerrung_MouseMove(Button, Shift, X, Y);
    };
    PicAusgabeVerzerrung.MouseUp = [this](int Button, int Shift, float X, float Y) {
        PicAusgabeVerzerrung_MouseUp(Button, Shift, X, Y);
    };
    SchalterVerdrahten();
    EinzelfelderVerdrahten();
    PfadBefehleVerbinden();
}

// Array members must be added before they are addressed by index, so each Add comes ahead of the
// first use of that element. Keep that order when moving lines.
void FormOptionen::Design() {
    checkZeigeAuswahlStartfenster.SetCaption("Show Selection Start Window");
    check_LoadDefaultFigureneditor.SetCaption("Lade Default Ordner in Figureneditor");
    check_LoadDefaultLive.SetCaption("Lade Default LiveShow");
    for (rt::CheckBox* c : {&checkZeigeAuswahlStartfenster, &check_LoadDefaultFigureneditor, &check_LoadDefaultLive})
        c->SetValue(1);
    for (int i = 0; i <= 15; ++i) lblSpurSeite.Add(i);
    SeitenAnlegen();
    // text page: the sign-font folders
    {
        for (int i = 0; i <= 2; ++i) txtPfadBuchstaben.Add(i).SetText(BuchstabenStandardOrdner(i));
        // One text for each of the five boxes made by the next loop; a further box needs a further
        // entry, or the loop reads past the end.
        const char* const lage[] = {"80", "0", "0", "0", "0"};
        for (int i = 0; i <= 4; ++i) txtLage.Add(i).SetText(lage[i]);
        checkAbs.Add(0).SetCaption("StauchX / Absolut");
        checkAbs.Add(1).SetCaption("StauchY / Absolut");
        txtFramesProSekunde.SetText("40");
        txtMaxZeichenZahl.SetText("18");
    }
    // show page (the page layout comes with the options pages)
    // The glide factors in the system's decimal notation (the handlers take either separator).
    FaktorDrehenSchieben.SetText(std::string("0") + vb::DecimalSeparator() + "03");
    // With a decimal comma the box shows 0,01, with a point 0.01.
    FaktorStauchen.SetText(std::string("0") + vb::DecimalSeparator() + "01");
    // The literal is split after \xFC because f and e are hex digits and would join the escape. In
    // w\xE4hrend further down no split is needed, as h is not one.
    checkPruefeFigurenPfadEnde.SetCaption("Pr\xFC" "fe Figurenpfadende auf Blankingpoint");
    checkPruefeFigurenPfadEnde.SetValue(rt::vbChecked);
    checkWriteUndos.SetCaption("Write Undofiles");
    checkWriteUndos.SetValue(rt::vbChecked);
    // monitor frame: the show-mode switches (their handlers come with the options pages)
    check_Speedometer.SetCaption("Speedometer an wenn Bidschirm dunkel");
    checkAutoMonitorSchwarz.SetCaption("Monitor Dunkel schalten");
    checkAutoMonitorStandBy.SetCaption("Monitor Standby");
    checkMausKeyboardAus.SetCaption("Maus + Keyboard abschalten w\xE4hrend show (Strg+Alt+Entf is working)");
    checkCountdownDisplay.SetCaption("Countdown an wenn Bildschirm dunkel");
    // This caption is looked up by language, unlike the fixed ones around it, so Sprache and the
    // message table must be ready when Design runs.
    CheckFrameBufferKontrolle.SetCaption(MessageTable(Sprache, 1979));
    checkFortschrittImVordergrund.SetCaption("Fortschrittsbalken im Vordergrund");
    // devices and outputs (the page layout comes with the options pages)
    for (int i = 0; i <= 15; ++i) {
        lstHardware.Add(i).SetStyle(rt::vbComboDropdown);
        cmdSetFriendlyName.Add(i).SetCaption("Set Devicename");
        cmdSetHardwareName.Add(i).SetCaption("Set Hardwarename");
    }
    // In VB this style allows choosing from the list but no typing, unlike the plain dropdown used
    // for the hardware lists.
    for (int i = 0; i <= 1; ++i) comboDMXPort.Add(i).SetStyle(rt::vbComboDropdownList);
    // Output and device choosers take typed text (type-ahead).
    for (int i = 0; i <= 3; ++i) ComboDeviceNr.Add(i).SetStyle(rt::vbComboDropdown);
    // Creates element 1 alone; like a VB control array, this one may have gaps, so do not assume
    // that it starts at 0.
    checkInitUlbor.Add(1).SetCaption("Try to Init7.1 Audio");
    CloseDevicesIfOutputIsOFf.SetCaption("Close DAC devices if laseroutput is off");
    for (int i = 0; i <= 15; ++i) checkCountDownAusgabe.Add(i).SetCaption("Countdown");
    optIntensitaet_Art.Add(0).SetCaption("Intensitaet = Hellste Farbe");
    optIntensitaet_Art.Add(1).SetCaption("Intensitaet = Graustufen");
    optIntensitaet_Art(0).SetValue(true);
    ZuordnungsMatrixAnlegen();
    // Has to follow the matrix, because the lines are laid into it.
    ZuordnungsLinienAnlegen();
    // One pixel per curve unit: 257 × 257 pixels for -1 … 256.
    for (int k = 0; k <= 2; ++k) {
        auto& bild = picKennlinie.Add(k);
        // Without a border the whole size is drawing area; a border would take pixels from the
        // curve's 257.
        bild.SetBorderStyle(0);
        // In VB this keeps the drawing in memory, so it is restored after the window was covered.
        bild.SetAutoRedraw(true);
        bild.SetBackColor(0);
        // At 15 twips to a pixel, 257 pixels are 3855 twips.
        bild.Move(0, 0, 257 * 15, 257 * 15);
    }
    SeitenBefuellen();
    EinstellungsSteuerelementeAnlegen();
    SchalterEntwurf();
    EinzelfelderEntwurf();
    // The size is in twips: 17220 by 11145 is 1148 by 743 pixels at 15 twips each.
    Move(0, 0, EntwurfsBreite, EntwurfsHoehe);
}

void FormOptionen::Form_Activate() { KennlinienNachholen(); }


namespace {

// The glide factor of a show-page box: its text with the system's decimal separator as a number.
void OptionenFaktorSetzen(rt::TextBox& Feld, double& Faktor, const char* Prozedur) {
    // The assignment sits inside the guarded call, so a conversion that fails leaves Faktor
    // untouched. On a system with a decimal comma, 0.03 is read as 0,03 and gives 0.03.
    const auto fehler = rt::Guard([&] { Faktor = vb::CDbl(Modul_Global::TrennzeichenCheck(Feld.Text())); });
    if (!fehler) return;
    // Puts the trapped error into the shared Err object, as a VB error handler would find it.
    rt::Err().Set(*fehler);
    // Retry leaves the factor as it was.
    const std::string n = vb::Str(fehler->Number());
    // Retry does not convert again; it just returns, and the next change of the text makes a new
    // attempt. Error 13 in the squeeze box reads, spacing aside, "Fehler # 13 No. 13 in
    // formOptionen, FaktorStauchen_Change".
    if (rt::MsgBox("Fehler # " + n + " No. " + n + " in formOptionen, " + Prozedur, rt::vbRetryCancel) == rt::vbCancel)
        rt::End();
}

} // namespace

// The factor lives in frmHaupt and is overwritten in place. The procedure name is passed as text
// for the error message, so it must be changed by hand if the method is renamed.
void FormOptionen::FaktorDrehenSchieben_Change() {
    OptionenFaktorSetzen(FaktorDrehenSchieben, frmHaupt.FaktorRotate_Absolut, "FaktorDrehenSchieben_Change");
}

void FormOptionen::FaktorStauchen_Change() {
    OptionenFaktorSetzen(FaktorStauchen, frmHaupt.FaktorStauch_Absolut, "FaktorStauchen_Change");
}
