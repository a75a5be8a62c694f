#include "BenchFolder.h"

#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
#include "editor/shell/frmHaupt.h"
#include "platform/testing/WholeFiles.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

// From the start of the program to the end of its first ILDA import: the windows the import
// loads on first use (the main window, the progress window, the options) and the import of a
// small file (one frame of 100 points, format 5).
//
// BM_FirstImportInProcess does it once in this process (run it alone: a later run finds the
// windows loaded). BM_ProcessStartToFirstImport starts this program anew for every iteration
// with only BM_FirstImportInProcess selected and waits for its end: the time from process
// start (loading, the static windows' construction) to the first import done.
namespace {

// One format-5 frame of 100 points and the end section, laid out by hand so that making it
// loads no window.
std::string KleineIldaDatei() {
    std::string d;
    auto kopf = [&](int format, int anzahl, int gesamt) {
        d += "ILDA";
        d.append(3, '\0');
        d.push_back(static_cast<char>(format));
        d += "BENCHMRKBENCHMRK";
        for (int v : {anzahl, 0, gesamt}) {
            d.push_back(static_cast<char>(v >> 8));
            d.push_back(static_cast<char>(v & 0xFF));
        }
        d.append(2, '\0');
    };
    kopf(5, 100, 1);
    for (int i = 0; i < 100; ++i) {
        const int x = i * 300 - 15000, y = 15000 - i * 300;
        for (int v : {x, y}) {
            d.push_back(static_cast<char>((v >> 8) & 0xFF));
            d.push_back(static_cast<char>(v & 0xFF));
        }
        d.push_back(static_cast<char>(i == 99 ? 128 : 0));
        d.push_back(static_cast<char>(i * 2));
        d.push_back(static_cast<char>(255 - i));
        d.push_back(static_cast<char>(i));
    }
    kopf(5, 0, 1);
    return d;
}

// Points the program's data folders into `root` (nothing of the user's is read or written).
void DatenOrdner(const std::string& root) {
    for (const char* name : {"DATA", "DOCUMENTS", "TEMP", "CONFIG", "RUNTIME"})
        ::setenv((std::string("KORVANDALE_") + name + "_DIR").c_str(), (root + "/" + name).c_str(), 1);
}

void BM_FirstImportInProcess(benchmark::State& state) {
    bench::Folder folder;
    DatenOrdner(folder.File("daten"));
    const std::string pfad = folder.File("klein.ild");
    testing_support::WriteFile(pfad, KleineIldaDatei());
    for (auto _ : state) {
        frmHaupt.DateiNameIlda = pfad;
        frmHaupt.IldaLaden();
    }
    if (Figures(Tracks(EditorSpur).Figur).Frames(0).Punkte.UBound() != 100)
        state.SkipWithError("the file did not read");
}
// Registered first: run in a fresh process, it is the first thing the program does.
BENCHMARK(BM_FirstImportInProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProcessStartToFirstImport(benchmark::State& state) {
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
    if (n <= 0) {
        state.SkipWithError("cannot find the program");
        return;
    }
    self.resize(static_cast<std::size_t>(n));
    std::string filter = "--benchmark_filter=^BM_FirstImportInProcess$";
    char* argv[] = {self.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the started program failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_ProcessStartToFirstImport)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
