#include "BenchFolder.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/shell/KeyNames.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/win/ProfileFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The full load pass of a complete settings file (every key of the output sections, each read
// logged) and the full save pass that writes it back, in ms per pass; and the start-up load:
// the file a program that has run for a while leaves (options, general settings, the keys the
// windows write themselves), read with everything that loading sets off (goal: under 200 ms).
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
    // The device lists, as the device scan fills them before the load; with the loader's flag
    // set, so that choosing each list's first entry does not close and reopen the devices once
    // per output (1.6 s of waiting per set-up, none of it measured).
    frmHaupt.Init = true;
    frmHaupt.lstHardware_Befüllen();
    frmHaupt.Init = false;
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

// The keys the windows write the moment the user changes them.
void FensterSchluesselSchreiben() {
    for (int n = 0; n <= 23; ++n)
        INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "frmhaupt.Pic_Lieblingsfarbe(" + std::to_string(n) + ").tag",
                                            static_cast<float>(100 * n + 15));
    for (int n = 0; n <= 9; ++n)
        INI_Schreiben_Lesen::IniWriteString("LastFiles", "LastFile(" + std::to_string(n) + ")",
                                            "C:\\Shows\\Show" + std::to_string(n) + ".lsh");
    INI_Schreiben_Lesen::IniWriteString("AutoFileLoad", "DMX input Routing", "xx");
    INI_Schreiben_Lesen::IniWriteString("AutoFileLoad", "Midi input Routing", "xx");
    INI_Schreiben_Lesen::IniWriteSingle("FigurenOnTop", "figurenOnTop", 1);
    INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "DMXMaster", 0.8f);
}

void BM_SettingsStartupLoad(benchmark::State& state) {
    Folder folder;
    Einrichten(folder);
    TastenNamenStandard();
    frmHaupt.INI_Speichern();
    FensterSchluesselSchreiben();
    for (auto _ : state) {
        frmHaupt.IniLaden();
        if (frmHaupt.IniVersion != 30) {
            state.SkipWithError("the file did not load");
            break;
        }
    }
    state.counters["goal_ms"] = 200;
    CloseDebugLog();
}
BENCHMARK(BM_SettingsStartupLoad)->Unit(benchmark::kMillisecond);

// A first start: no file; the load reads every default and its general save creates the file.
void BM_SettingsFirstStartLoad(benchmark::State& state) {
    Folder folder;
    Einrichten(folder);
    IniDateiVorhanden = false;
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(IniDatei.c_str());
        win::ClearProfileCache();
        state.ResumeTiming();
        frmHaupt.IniLaden();
    }
    state.counters["goal_ms"] = 200;
    CloseDebugLog();
}
BENCHMARK(BM_SettingsFirstStartLoad)->Unit(benchmark::kMillisecond);

} // namespace
