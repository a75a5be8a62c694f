#include "BenchFolder.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/win/ProfileFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

// The full load pass of a complete settings file (every key of the output sections, each read
// logged) and the full save pass that writes it back, in ms per pass.
namespace {

using bench::Folder;

// Data folders inside the benchmark's folder; the settings file and a debug log there.
void Einrichten(const Folder& folder) {
    for (const char* v : {"KORVANDALE_DATA_DIR", "KORVANDALE_DOCUMENTS_DIR", "KORVANDALE_TEMP_DIR",
                          "KORVANDALE_CONFIG_DIR", "KORVANDALE_RUNTIME_DIR"})
        setenv(v, folder.File(v).c_str(), 1);
    Modul_Global::ProgrammNamenSetzen();
    Modul_Global::PfadeSetzen();
    IniDatei = folder.File("KorvandaleV7.ini");
    OpenDebugLog();
    ResetDeviceTable();
    ResetProjectorSettings();
    for (long o = 0; o <= 15; ++o) HardwareBezeichnung(o) = "Ausgang " + std::to_string(o + 1);
    IniDateiVorhanden = true;
    // The device lists, as the device scan fills them before the load.
    frmHaupt.lstHardware_Befüllen();
}

void BM_SettingsFileLoad(benchmark::State& state) {
    Folder folder;
    Einrichten(folder);
    frmHaupt.INI_Speichern();
    for (auto _ : state) {
        frmHaupt.IniLaden();
        if (frmHaupt.IniVersion != 30) {
            state.SkipWithError("the file did not load");
            break;
        }
    }
    CloseDebugLog();
}
BENCHMARK(BM_SettingsFileLoad)->Unit(benchmark::kMillisecond);

void BM_SettingsFileSave(benchmark::State& state) {
    Folder folder;
    Einrichten(folder);
    for (auto _ : state) frmHaupt.INI_Speichern();
    CloseDebugLog();
}
BENCHMARK(BM_SettingsFileSave)->Unit(benchmark::kMillisecond);

} // namespace
