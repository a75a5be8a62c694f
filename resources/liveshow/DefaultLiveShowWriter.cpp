// Writes the default live show the program ships into a folder.
//
//   DefaultLiveShowWriter <folder> <sign-font folder>
#include "resources/liveshow/DefaultLiveShow.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // An option such as --help gets the usage, not a file or folder of that name.
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
        std::fprintf(stderr, "usage: DefaultLiveShowWriter <folder> <sign-font folder>\n");
        return 2;
    }
    if (const std::string fehler = DefaultLiveShow::Schreiben(argv[1], argv[2]); !fehler.empty()) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    return 0;
}
