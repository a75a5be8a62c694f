/*
 * Measures writing, encoding and reading of one generated figure, each reported as bytes per
 * second. The write and read benchmarks go through a file in a bench folder, while the encoder
 * stays in memory, so comparing it with the write shows what the file system adds. All three start
 * from the same figure, and the read benchmark first writes its own file, so none depends on
 * another having run.
 */
#include "BenchFolder.h"

#include "editor/core/ShowData.h"
#include "editor/library/FigureFile.h"
#include "editor/shell/frmHaupt.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

// Saving and loading a large figure file (1000 frames of 500 points, about 4.5 MB) through
// the figure writer and the figure reader, in MB/s of file.
namespace {

using bench::Folder;

// Coordinates stay within int16_t: x runs from -15000 to 14940, y from -15000 to 14970. Colours
// wrap at 4096 and the last field cycles through 0 to 7.
Figure BigFigure() {
    Figure f = LeereFigur();
    f.Frames.ReDim(0, 999);
    for (long fr = 0; fr <= 999; ++fr) {
        auto& points = f.Frames(fr).Punkte;
        points.ReDim(0, 499);
        for (long i = 0; i <= 499; ++i)
            points(i) = LaserPoint{static_cast<int16_t>(i * 60 - 15000), static_cast<int16_t>(fr * 30 - 15000),
                                   static_cast<int32_t>((fr + i) % 4096), static_cast<uint8_t>(i % 8)};
    }
    for (long i = 0; i <= 400; ++i) f.Params(i) = i;
    return f;
}

void BM_FigureFileWrite(benchmark::State& state) {
    const Figure figure = BigFigure();
    Folder folder;
    const std::string path = folder.File("big.qdb");
    for (auto _ : state) FigurDatei::Schreiben(path, figure);
    // The size can be read only after the loop, once the file exists.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_FigureFileWrite)->Unit(benchmark::kMillisecond);

// The bytes alone, without the file system (the file write ends with a sync to disk).
void BM_FigureFileEncode(benchmark::State& state) {
    const Figure figure = BigFigure();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = FigurDatei::Version15(figure);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_FigureFileEncode)->Unit(benchmark::kMillisecond);

void BM_FigureFileRead(benchmark::State& state) {
    Folder folder;
    const std::string path = folder.File("big.qdb");
    // Written once outside the loop, so only loading is timed.
    FigurDatei::Schreiben(path, BigFigure());
    for (auto _ : state) {
        frmHaupt.Qdb_Laden("1", path);
        if (FigurLadenFehlgeschlagen) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the figure did not load");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
    ResetShowData();
}
BENCHMARK(BM_FigureFileRead)->Unit(benchmark::kMillisecond);

} // namespace
