// The orderly exit: the last step of every regular end of the program. Every step runs with
// errors ignored, so a missing library, a silent device or a locked file never stops it.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/effects/frmEffekts.h"
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/text/frmSMS.h"
#include "platform/dac/EzAudDac.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/MLDriver.h"
#include "platform/dac/Riya.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/Controls.h"
#include "platform/vb/FileSystem.h"

#include <vector>

namespace Modul_Global {

namespace {

constexpr int kLogBlanks = 19;

template <class F>
void Ignored(F&& statement) {
    rt::ResumeNext(std::forward<F>(statement));
}

void Log(const std::string& text) {
    Ignored([&] { WriteLogLine(text); });
}
void LogEntry(const std::string& text) {
    Ignored([&] { WriteTimedLogLine(text, kLogBlanks); });
}
void Events() {
    Ignored([] { rt::DoEvents(); });
}
void Wait(double ms) {
    Ignored([&] { Warte(ms); });
}

// Deletes the plain files of folder F (hidden files and sub-folders stay), then removes F,
// which fails quietly while anything is left in it.
void OrdnerLeeren(const std::string& F) {
    if (!OrdnerExistiert(F)) return;
    std::vector<std::string> namen;
    Ignored([&] {
        for (std::string name = vb::Dir(F + "/*.*"); !name.empty(); name = vb::Dir()) namen.push_back(name);
    });
    for (const std::string& name : namen) Ignored([&] { vb::Kill(F + "/" + name); });
    Ignored([&] { vb::RmDir(F + "/"); });
}

// One driver library's shutdown: an entry, the call, a 200 ms wait, a second entry.
void Bibliothek(const char* vorher, void (*schliessen)(), bool eventsDanach, const char* nachher) {
    LogEntry(vorher);
    Events();
    Ignored(schliessen);
    Wait(200);
    if (eventsDanach) Events();
    LogEntry(nachher);
}

} // namespace

void ProgrammBeenden() {
    // 1. The closing lines of the debug log.
    const std::string sterne(52, '*');
    Log("");
    Log("");
    Log(sterne);
    LogEntry("Programm Beenden aktiviert");
    Log(sterne);
    Log("");
    Log("");

    // 2. The update client's socket is never opened in this system (the update check is
    //    switched off), so there is nothing to close.
    // 3., 4. The closing notice on the start window.
    Events();
    Ignored([] { frmStartFenster.Show(); });
    Events();
    Ignored([] { frmStartFenster.lblInfo.SetCaption("Thank you for using \n" + ProgrammVersion); });

    // 5., 6. The figure icon window; its placement is not written back after a settings reset.
    if (!frmHaupt.IniFileReset)
        Ignored([] { Fensterposition_Setzen::FensterpositionSpeichern(frmIcons, "frmIcons"); });
    Events();
    Ignored([] { frmIcons.Unload(); });
    Events();
    Events();

    // 7. Stop and close every open device, in table order.
    const long letzter = Devices.IsDimensioned() ? Devices.UBound() : -1;
    for (long i = 0; i <= letzter; ++i) {
        DeviceEntry& e = Devices(i);
        const int32_t h = e.Handle;
        if (e.Kind == DeviceKind::Tivra && h >= 0) {
            Ignored([h] { dac::tivra::Tivra_StopFrame(h); });
            Wait(500);
            Ignored([h] { dac::tivra::Tivra_CloseDevice(h); });
            e.Handle = -1;
            Wait(500);
        } else if (e.Kind == DeviceKind::Zellforn && h >= 0) {
            Ignored([h] { dac::zf::ZF_Stop_Frame(h); });
            Wait(50);
            Ignored([h] { dac::zf::ZF_Close_Device(h); });
            e.Handle = -1;
            Wait(50);
        } else if (e.Kind == DeviceKind::JmLaser && h >= 0) {
            Ignored([h] { dac::jmlaser::jmLaserCloseDevice(h); });
            e.Handle = -1;
        } else if (e.Kind == DeviceKind::Riya) {
            Ignored([h] { dac::riya::RiStopShow(static_cast<uint8_t>(h & 0xFF)); });
        }
    }
    Events();

    // 9., 10. The driver libraries that answered at start-up.
    if (MLDriverAktiv)
        Bibliothek("ML_driver.mld Schlie\xDF" "en", [] { dac::mldriver::MLHalt(); }, false,
                   "ML_driver.mld geschlossen");
    if (IDNDllGeladen)
        Bibliothek("IDN_driver.mld Schlie\xDF" "en", [] { dac::idn::MLHalt(); }, false, "IDN_driver.mld geschlossen");
    if (EzAudDacAktiv)
        Bibliothek("EzAudDac.dll Schlie\xDF" "en", [] { dac::ezauddac::EzAudDacClose(); }, true,
                   "EzAudDac.dll geschlossen");
    if (HeliosDllGeladen)
        Bibliothek("HeliosLaserDac.dll Schlie\xDF" "en", [] { dac::helios::EzAudDacClose(); }, true,
                   "HeliosLaserDac.dll geschlossen");
    if (JmLaserDllGeladen)
        Bibliothek("JMlaser.dll Schlie\xDF" "en", [] { dac::jmlaser::jmLaserCloseDll(); }, true,
                   "jmlaser.dll geschlossen");
    if (RiyaAktiv) Ignored([] { dac::riya::RiCloseDevices(); });
    // The program's last stop (rt::End's hook) leaves the closed libraries alone.
    DacBibliothekenGeschlossen = true;

    // 11. The GSM modem's serial port (only a loaded window can hold it open).
    Ignored([] {
        if (frmSMS.IsLoaded() && frmSMS.SMSComm.PortOpen()) frmSMS.SMSComm.SetPortOpen(false);
    });

    // 12., 13. The scratch folder (undo files) and the undo-restore folder.
    Log("");
    LogEntry("TempOrdner l\xF6schen");
    OrdnerLeeren(TempPfad + ProgrammOrdnerName + "Temp");
    Log("");
    LogEntry("Restore Ordner l\xF6schen");
    OrdnerLeeren(UserDataPfad + "UndoFiles_Restore");

    // 14. The remaining windows whose unload events must run.
    Ignored([] { frmStartFenster.Unload(); });
    Events();
    Ignored([] { frmEffekts.Unload(); });
    Events();
    Ignored([] { formOptionen.Unload(); });
    Events();
    Ignored([] { frmSequenzer.Unload(); });
    Events();

    // 15. The last log line.
    for (int i = 0; i < 6; ++i) Log("");
    LogEntry("Programm regulaur beendet");
    Ignored([] { CloseDebugLog(); });

    // 16. End at once: no further unload events run.
    Wait(100);
    Events();
    rt::End();
}

} // namespace Modul_Global
