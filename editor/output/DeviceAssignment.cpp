// The start-up device scan, the device lists of the options window, the binding of a device
// to an output, and the figure editor's track selector.
#include "editor/canvas/PointSelection.h"
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <string>
#include <vector>

using Modul_Global::Warte;

namespace {

constexpr const char* kSternchen = "****************************************************";  // 52

// A log step: the text between two lines of asterisks.
void LogSchritt(const std::string& text) {
    // With LogDateiNr at 0 the whole step is dropped, so the lines of asterisks never stand
    // without their text.
    if (LogDateiNr == 0) return;
    WriteLogLine(kSternchen);
    WriteTimedLogLine(text, 19);
    WriteLogLine(kSternchen);
}

std::string Text(int number) { return MessageTable(Sprache, number); }

} // namespace

// ---- the start-up device scan ---------------------------------------------------------------

void FrmHaupt::Init_Hardware() {
    // Every statement of the scan runs as a step of this trap: after an error that the user
    // chooses to pass over, the scan goes on with the next step.
    rt::ErrorTrap trap("Init_Hardware", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    // Caption, log entry and routine are three separate steps, so a failing caption or log write
    // does not keep the family's routine from being called.
    auto familie = [&](const std::string& caption, const std::string& log, void (FrmHaupt::*routine)()) {
        trap.Step([&] { frmStartFenster.lblInfo.SetCaption(caption); });
        trap.Step([&] { LogSchritt(log); });
        trap.Step([&] { (this->*routine)(); });
    };
    // Lets waiting window events run between the families; without it the start window could not
    // repaint its new caption during the scan.
    auto pumpen = [&] { trap.Step([] { rt::DoEvents(); }); };

    pumpen();
    familie("Init Realizzer Devices", "Init Realizzer Devices", &FrmHaupt::Init_Realizzer);
    const std::string zellforn = "Init Zellforn   (network laser interfaces)";
    familie(zellforn, zellforn, &FrmHaupt::Init_Zellforn);
    pumpen();
    familie("Init Tivra Devices", "Init Tivra", &FrmHaupt::Init_Tivra);
    pumpen();
    familie("Init JM Laser Devices", "Init JMlaserDll", &FrmHaupt::init_Jmlaser);
    pumpen();
    familie("Init IDN_Driver Devices", "Init IDN_Driver", &FrmHaupt::Init_IDN_Drivers);
    pumpen();
    // Written out instead of using familie because the wait and the event pass belong between the
    // caption and the log entry.
    trap.Step([] { frmStartFenster.lblInfo.SetCaption("Init Riya Devices"); });
    trap.Step([] { Warte(100); });
    pumpen();
    trap.Step([] { LogSchritt("Init Riya"); });
    trap.Step([&] { Init_Riya(); });
    pumpen();
    familie("Init ML_Driver Devices", "Init ML_Driver", &FrmHaupt::Init_MLDrivers);
    pumpen();
    // Must come before the audio step below, which reads this check box. The box's present value
    // is the default, so a missing setting leaves it as it is.
    trap.Step([] {
        rt::CheckBox& box = formOptionen.checkInitUlbor(1);
        const float wert = INI_Schreiben_Lesen::IniGetSingle("Optionen_Hardware", "formOptionen.checkInitUlbor(1)",
                                                              static_cast<float>(box.Value()));
        box.SetValue(vb::CInt(wert));
    });
    pumpen();
    familie("Init HeliosLaser DAC", "Init HeliosLaserDAC", &FrmHaupt::Init_HeliosLaser_Device);
    trap.Step([&] {
        // Only the value 1 starts the audio family. The steps inside familie are trapped on their
        // own; the outer step covers reading the box.
        if (formOptionen.checkInitUlbor(1).Value() == 1) familie("Init Audio DAC", "Init ezAudDAC", &FrmHaupt::Init_EZAudioDevice);
    });
    trap.Step([] { frmStartFenster.lblInfo.SetCaption("Init Hardware OK"); });
    // Comes last so that the lists show the device table as all the family routines left it.
    trap.Step([&] { lstHardware_Befüllen(); });
}

// ---- the options window's device lists --------------------------------------------------------

void FrmHaupt::lstHardware_Befüllen() {
    // Emptied first, since this procedure only appends: a second call would otherwise list every
    // device twice.
    for (int o = 0; o <= 15; ++o) formOptionen.lstHardware(o).Clear();
    formOptionen.comboDMXPort(0).Clear();
    formOptionen.comboDMXPort(1).Clear();
    // The hardware lists take every entry in table order, while the DMX lists skip entries. A
    // position in a DMX list is therefore no device number: if only devices 0 and 4 have DmxOut,
    // device 4 stands at position 1.
    for (long i = Devices.LBound(); i <= Devices.UBound(); ++i) {
        const DeviceEntry& e = Devices(i);
        for (int o = 0; o <= 15; ++o) formOptionen.lstHardware(o).AddItem(e.Name);
        if (e.DmxOut) formOptionen.comboDMXPort(0).AddItem(e.Name);
        if (e.DmxIn) formOptionen.comboDMXPort(1).AddItem(e.Name);
    }
    // Selecting from code raises each list's Click: every output is bound once to entry 0.
    formOptionen.comboDMXPort(0).SetListIndex(0);
    formOptionen.comboDMXPort(1).SetListIndex(0);
    for (int o = 0; o <= 15; ++o) formOptionen.lstHardware(o).SetListIndex(0);
}

// ---- binding a device to an output ------------------------------------------------------------

void FrmHaupt::Hardware_Change(uint8_t HardwareNummer) {
    if (Init) return;
    long i = 0;  // the loop counter the error box reports
    rt::ErrorTrap trap("Hardware_Change", "frmHaupt");
    // The suffix reads i when the error occurs, so the loops below must share this one counter.
    // With i at 3 and error 9 it gives "3 Err = 9".
    trap.Short(" in frmHaupt Hardware_Change. Device Nr_")
        .Suffix([&] { return vb::CStr(i) + " Err = " + vb::CStr(rt::Err().Number()); })
        .Before([] { frmStartFenster.HideForMessage(); });
    const int o = HardwareNummer;

    // The name chosen binds its device; with equal names the later entry wins.
    for (i = Devices.LBound(); i <= Devices.UBound(); ++i) {
        // A return inside the step leaves only the lambda, so this flag carries the empty
        // selection out. The procedure then ends before any device is closed. A name that matches
        // no entry keeps the old binding.
        bool leer = false;
        trap.Step([&] {
            const std::string& gewaehlt = formOptionen.lstHardware(o).Text();
            if (gewaehlt.empty()) leer = true;
            else if (gewaehlt == Devices(i).Name) OutputDevice(o) = static_cast<int16_t>(i);
        });
        if (leer) return;
    }
    // The playlist's row names the output and the device now bound to it.
    trap.Step([&] { frmPlayList.AusgabeZeileBeschriften(o); });

    // Outputs per device; "No Device" and the virtual device may be shared freely.
    std::vector<int> benutzt;
    // One counter per device number, index 0 included. If the sizing fails, the vector stays empty
    // and the warning loop has nothing to visit.
    trap.Step([&] { benutzt.assign(static_cast<std::size_t>(Devices.UBound() + 1), 0); });
    for (i = 0; i <= 15; ++i)
        trap.Step([&] {
            // Outputs 0, 1 and 5 all bound to device 2 bring benutzt[2] to 3, which gives one
            // warning for the device, not one per output.
            const int16_t d = OutputDevice(i);
            if (d > 0 && Devices(d).Name != "Virtual Device") ++benutzt.at(static_cast<std::size_t>(d));
        });
    for (i = 0; i < static_cast<long>(benutzt.size()); ++i) {
        if (benutzt[static_cast<std::size_t>(i)] < 2) continue;
        trap.Step([&] {
            frmStartFenster.HideForMessage();
            // 0, also the default, means warn; answering No below stores -1. The setting is read
            // again for each shared device, and the return skips only this device's messages.
            if (INI_Schreiben_Lesen::IniGetSingle("Merfachbelegung_Warnung", "NochmalAnzeigen", 0) != 0) return;
            rt::MsgBox("Device:  " + Devices(i).Name + " " + Text(1235), rt::vbOKOnly);
            rt::MsgBox(Text(1233), rt::vbOKOnly);
            if (rt::MsgBox(Text(1234), rt::vbYesNo) == rt::vbNo)
                INI_Schreiben_Lesen::IniWriteSingle("Merfachbelegung_Warnung", "NochmalAnzeigen", -1);
        });
    }

    // The play loop stays away from the devices while they are closed and reopened.
    trap.Step([] { EditierenAktiv = true; });
    // The order matters: flag set, wait, close, reopen, flag cleared. As each is a step of its
    // own, passing over a failed close or open still reaches the line that clears EditierenAktiv.
    trap.Step([] { Warte(100); });
    trap.Step([] { Modul_Global::CloseDACDevices(true); });
    // The DAC devices stay closed only when the output is off and DevicesSchliessenWennLaserAus is
    // set; the DMX devices are reopened in either case.
    trap.Step([&] {
        const bool ausgabeAus = ausgabe::Aus();
        if (!(ausgabeAus && DevicesSchliessenWennLaserAus)) Modul_Global::OpenDACDevices();
    });
    trap.Step([] { Modul_Global::OpenDMXDevices(); });
    trap.Step([] { EditierenAktiv = false; });

    // Covers all 16 outputs, not just the changed one; a failing device lookup costs only that
    // output's button its update.
    for (i = 0; i <= 15; ++i)
        trap.Step([&] { formOptionen.cmdSetFriendlyName(static_cast<int>(i)).SetEnabled(Devices(OutputDevice(i)).NameSetzbar); });

    // The output selectors show every output's device.
    int gemerkt = -1;
    // Read before Clear, which loses the selection. If reading fails, -1 remains, meaning nothing
    // selected.
    trap.Step([&] { gemerkt = formOptionen.ComboDeviceNr(0).ListIndex(); });
    for (int k = 0; k <= 3; ++k) {
        trap.Step([&] { formOptionen.ComboDeviceNr(k).Clear(); });
        for (i = 0; i <= 15; ++i)
            trap.Step([&] {
                formOptionen.ComboDeviceNr(k).AddItem(HardwareBezeichnung(i) + ":" + Devices(OutputDevice(i)).Name);
            });
    }
    // The remembered position still means the same output, because the list was refilled in output
    // order 0 … 15.
    trap.Step([&] { formOptionen.ComboDeviceNr(0).SetListIndex(gemerkt); });

    trap.Step([&] { DimensionierenA(); });
    trap.Step([] { rt::DoEvents(); });
}

// ---- the figure editor's track selector -------------------------------------------------------

void FrmHaupt::ComboDeviceNr_Click() {
    // Every failing statement is skipped.
    if (Init) return;
    // Keeps a Click raised during the next two statements from running this handler again. Both
    // are wrapped, so an error in them cannot leave Init set.
    Init = true;
    rt::ResumeNext([&] { EditorSpur = static_cast<uint8_t>(ComboDeviceNr.ListIndex()); });
    // The highest frame index of the track's figure becomes the scroll limit; if the lookup fails,
    // the old limit stays.
    rt::ResumeNext([&] { scrFrame.SetMax(static_cast<int>(Figures(Tracks(EditorSpur).Figur).Frames.UBound())); });
    Init = false;
    // A negative figure number becomes 0 before the loop below hands it to ModusSetzen. Only the
    // selected track is corrected.
    rt::ResumeNext([&] {
        if (Tracks(EditorSpur).Figur < 0) Tracks(EditorSpur).Figur = 0;
    });
    rt::ResumeNext([&] { Tracks(EditorSpur).Frame = 0; });
    rt::ResumeNext([] { Modul_Global::MarkierungAufheben(); });
    // Goes through all 48 tracks, not just the selected one, handing each its own figure again and
    // calling BesetztAbwarten before the next.
    for (int16_t t = 0; t <= 47; ++t) {
        rt::ResumeNext([&] { ModusSetzen(t, Tracks(t).Figur); });
        BesetztAbwarten();
    }
    // Drawn last, once the track is back at frame 0, the marking is lifted and the modes are set.
    rt::ResumeNext([&] { BildMalen(EditorSpur, false); });
}
