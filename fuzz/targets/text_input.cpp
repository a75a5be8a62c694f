// Text files read the language's ways (Line Input, Input #, Input()). Reading always ends
// within the file's length in steps, holds memory in proportion to it, and lines printed
// back read as the same lines and print the same bytes again.
#include "FuzzSupport.h"

#include "platform/vb/Files.h"
#include "platform/vb/VbError.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& path) {
    vb::File f;
    f.Open(path, vb::OpenMode::Input);
    std::vector<std::string> lines;
    while (!f.Eof()) lines.push_back(f.LineInput());
    f.Close();
    return lines;
}

std::string Printed(const std::vector<std::string>& lines, const std::string& path) {
    vb::File f;
    f.Open(path, vb::OpenMode::Output);
    for (const std::string& l : lines) f.Print({l});
    f.Close();
    return fuzz::ReadFile(path);
}

// Input # fields of one kind until the end; every field moves on.
template <class T>
void Fields(const std::string& path, size_t size) {
    vb::File f;
    f.Open(path, vb::OpenMode::Input);
    size_t steps = 0;
    while (!f.Eof()) {
        fuzz::Require(++steps <= size + 1, "every Input # field moves on through the file");
        T value{};
        try {
            f.InputField(value);
        } catch (const vb::VbError& e) {
            fuzz::Require(e.Number() == vb::ErrInputPastEnd || e.Number() == vb::ErrOverflow ||
                              e.Number() == vb::ErrTypeMismatch,
                          "a bad field is error 62, 6 or 13");
            break;
        }
    }
    f.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t choice = in.Byte();
    const std::string path = fuzz::ScratchPath("in.txt");
    fuzz::WriteFile(path, in.Rest());
    const size_t n = in.Rest().size();

    fuzz::AllocationScope scope;
    switch (choice % 5) {
    case 0: Fields<std::string>(path, n); break;
    case 1: Fields<double>(path, n); break;
    case 2: Fields<int16_t>(path, n); break;
    case 3: Fields<bool>(path, n); break;
    default: {
        const std::vector<std::string> lines = Lines(path);
        fuzz::RequireProportional(scope, n, 256 * 1024, 64, "a text file's memory stays proportional to its size");
        const std::string once = Printed(lines, fuzz::ScratchPath("once.txt"));
        fuzz::Require(Lines(fuzz::ScratchPath("once.txt")) == lines, "printed lines read back as the same lines");
        fuzz::Require(Printed(Lines(fuzz::ScratchPath("once.txt")), fuzz::ScratchPath("twice.txt")) == once,
                      "lines read and printed print the same bytes again");
        return 0;
    }
    }
    fuzz::RequireProportional(scope, n, 256 * 1024, 64, "a text file's memory stays proportional to its size");
    return 0;
}
