// Writes the files of the sample folders the build ships (sign-font glyphs, test pictures,
// skins), each named relative to the programs' folder.
//
//   SampleContentWriter <programs' folder> Buchstaben_Normal/65.sgn TestBilder/Kreis.bin ...
#include "resources/samplecontent/SampleContent.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // An option such as --help gets the usage, not a folder of that name.
    if (argc < 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: SampleContentWriter <folder> <sample file>...\n");
        return 2;
    }
    const std::string folder = argv[1];
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string error = SampleContent::Write(folder, argv[i]);
        if (error.empty()) continue;
        std::fprintf(stderr, "SampleContentWriter: %s\n", error.c_str());
        ++failed;
    }
    return failed == 0 ? 0 : 1;
}
