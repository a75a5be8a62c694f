#include "BenchFolder.h"

#include "platform/testing/FigureRecord.h"
#include "platform/vb/Files.h"
#include "platform/vb/Records.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// Reading binary records is how every figure, show and mapping file loads; these measure
// the Get path (file buffer, record visitor, block copies) in MB/s.
namespace {

using Figure = testing_support::RecordFigure;
using testing_support::MakeRecordFigure;

struct TempFile {
    explicit TempFile(const char* name) : path(folder.File(name)) {}
    bench::Folder folder;
    std::string path;
};

// A figure of 100 frames with 1000 nine-byte points each, read with one Get.
void BM_GetFigureRecord(benchmark::State& state) {
    TempFile file("vbrecords-figure-");
    {
        vb::File out;
        out.Open(file.path, vb::OpenMode::Binary);
        out.Put(MakeRecordFigure(100, 1000));
        out.Close();
    }
    const int64_t size = static_cast<int64_t>(std::filesystem::file_size(file.path));
    for (auto _ : state) {
        vb::File in;
        in.Open(file.path, vb::OpenMode::Binary, vb::OpenAccess::Read);
        Figure f;
        in.Get(f);
        benchmark::DoNotOptimize(f.Frames.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_GetFigureRecord)->Unit(benchmark::kMillisecond);

// The same record from memory (the network tool's form).
void BM_FromBytesFigure(benchmark::State& state) {
    const std::string bytes = vb::ToBytes(MakeRecordFigure(100, 1000));
    for (auto _ : state) {
        Figure f;
        vb::FromBytes(bytes, f);
        benchmark::DoNotOptimize(f.Frames.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_FromBytesFigure)->Unit(benchmark::kMillisecond);

// A Double array read as one block into existing bounds (Binary top level).
void BM_GetDoubleArray(benchmark::State& state) {
    TempFile file("vbrecords-doubles-");
    vb::VBArray<double> values(0, (1 << 20) - 1);
    {
        vb::File out;
        out.Open(file.path, vb::OpenMode::Binary);
        out.Put(values);
        out.Close();
    }
    for (auto _ : state) {
        vb::File in;
        in.Open(file.path, vb::OpenMode::Binary, vb::OpenAccess::Read);
        in.Get(values);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(values.Count() * sizeof(double)));
}
BENCHMARK(BM_GetDoubleArray)->Unit(benchmark::kMillisecond);

// Many small Gets of single values, as the old readers loop over a file.
void BM_GetSmallValues(benchmark::State& state) {
    TempFile file("vbrecords-small-");
    const int count = 1 << 18;
    {
        vb::File out;
        out.Open(file.path, vb::OpenMode::Binary);
        for (int i = 0; i < count; ++i) out.Put(int32_t(i));
        out.Close();
    }
    for (auto _ : state) {
        vb::File in;
        in.Open(file.path, vb::OpenMode::Binary, vb::OpenAccess::Read);
        int32_t v = 0, sum = 0;
        for (int i = 0; i < count; ++i) in.Get(v), sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * count * 4);
}
BENCHMARK(BM_GetSmallValues)->Unit(benchmark::kMillisecond);

} // namespace
