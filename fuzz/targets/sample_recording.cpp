// Sample recordings (.lsd) as the sampler player opens and reads them. The first bytes choose
// the reader's sample size and the positions read; the rest is the file. Whatever the bytes,
// the length follows the file's size (0 under 48 bytes), a read never takes a byte from past
// the end (what the file lacks comes back as filler samples), and a recording the project's
// writer wrote from what was read opens and reads back to the same samples.
#include "FuzzSupport.h"

#include "nettool/workshop/SampleRecording.h"

#include <cstring>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

constexpr size_t kMaxRead = 300;

// Reads `count` samples from `first` and checks each against the file's own bytes.
void CheckRead(SampleRecording& rec, const std::string& file, uint64_t first, size_t count, uint32_t bps) {
    std::vector<uint8_t> out(kMaxRead * kMaxSampleBytes + 1, 0xA5);
    const size_t got = rec.Read_Samples(first, count, bps, out.data());
    fuzz::Require(got <= count, "no more samples than asked for");
    if (got > 0)
        fuzz::Require(kSampleFileHeaderBytes + (first + got) * bps <= file.size(), "every sample read lies inside the file");
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = out.data() + i * bps;
        if (i < got)
            fuzz::Require(std::memcmp(s, file.data() + kSampleFileHeaderBytes + (first + i) * bps, bps) == 0,
                          "a sample read is the file's bytes at its place");
        else
            fuzz::Require(std::memcmp(s, kFillerSample.data(), bps) == 0, "a sample the file lacks is the filler");
    }
    fuzz::Require(out[count * bps] == 0xA5, "nothing is written past the samples asked for");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t choice = in.Byte();
    const uint8_t at = in.Byte();
    const uint8_t many = in.Byte();
    const std::string bytes(in.Rest());
    const std::string path = fuzz::ScratchPath("in.lsd");
    fuzz::WriteFile(path, bytes);

    SampleRecording rec;
    const auto result = rec.Open(path);
    if (result != SampleRecording::Open_Result::Ok) {
        fuzz::Require(!rec.Is_Open(), "a refused recording is left closed");
        fuzz::Require(result == SampleRecording::Open_Result::Unknown_Format, "a file that exists opens or is refused as unknown");
        return 0;
    }
    fuzz::Require(rec.File_Size() == bytes.size(), "the size is the file's");
    fuzz::Require(rec.Length_Ms() == Sample_File_Length_Ms(bytes.size(), rec.Bytes_Per_Sample()),
                  "the length follows the size in the file's own samples");
    if (bytes.size() < 48) fuzz::Require(rec.Length_Ms() == 0, "a file under 48 bytes has length 0");
    fuzz::Require(rec.Bytes_Per_Sample() == 6 || rec.Bytes_Per_Sample() == 9, "samples are 6 or 9 bytes");

    const uint32_t bps = (choice & 1) ? rec.Bytes_Per_Sample() : ((choice & 2) ? 9 : 6);
    const size_t count = 1 + many % kMaxRead;
    const uint64_t whole = bytes.size() > kSampleFileHeaderBytes ? (bytes.size() - kSampleFileHeaderBytes) / bps : 0;
    {
        fuzz::AllocationScope scope;
        for (uint64_t first : {uint64_t{0}, uint64_t{at}, whole > 0 ? whole - 1 : 0, whole, whole + at, uint64_t{1} << 40})
            CheckRead(rec, bytes, first, count, bps);
        fuzz::RequireProportional(scope, bytes.size(), 1u << 16, 0, "reading holds no more than the samples asked for");
    }
    // A byte position inside the header reads nothing from the file.
    std::vector<uint8_t> out(size_t{bps} * 2);
    fuzz::Require(rec.Read_Samples_At(at % kSampleFileHeaderBytes, 2, bps, out.data()) == 0, "the header is never read as samples");

    // The file's whole samples, written again by our writer, open and read back the same.
    const uint32_t own = rec.Bytes_Per_Sample();
    const uint64_t own_whole = bytes.size() > kSampleFileHeaderBytes ? (bytes.size() - kSampleFileHeaderBytes) / own : 0;
    const std::string samples = bytes.substr(kSampleFileHeaderBytes < bytes.size() ? kSampleFileHeaderBytes : bytes.size(), own_whole * own);
    rec.Close();
    const std::string again = fuzz::ScratchPath("again.lsd");
    {
        SampleRecordingWriter w;
        fuzz::Require(w.Create(again, Sample_Format_Of(own)), "the writer creates the file");
        fuzz::Require(w.Write(reinterpret_cast<const uint8_t*>(samples.data()), samples.size()), "the writer writes the samples");
        w.Close();
    }
    const std::string written = fuzz::ReadFile(again);
    const auto header = Sample_File_Header(Sample_Format_Of(own));
    fuzz::Require(written == std::string(header.begin(), header.end()) + samples, "the writer writes its header and the samples");
    SampleRecording back;
    fuzz::Require(back.Open(again) == SampleRecording::Open_Result::Ok, "a written recording opens");
    fuzz::Require(back.Version() == kSampleFileVersion && back.Bytes_Per_Sample() == own, "a written recording keeps its format");
    std::vector<uint8_t> all(samples.size() + own);
    fuzz::Require(back.Read_Samples(0, own_whole, own, all.data()) == own_whole, "every written sample reads back");
    fuzz::Require(std::memcmp(all.data(), samples.data(), samples.size()) == 0, "the samples read back the same");
    return 0;
}
