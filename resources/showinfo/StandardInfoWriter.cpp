// Writes the default show information sheet the program ships: a cleared sheet in the current
// form, as "Alle Werte Löschen" leaves it. The same bytes on every build.
//
//   StandardInfoWriter <file>
#include "editor/shows/ShowInfo.h"

#include "platform/vb/VbError.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // An option such as --help gets the usage, not a file of that name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: StandardInfoWriter <file>\n");
        return 2;
    }
    ShowInfo blatt;
    ShowInfoLeeren(blatt);
    try {
        ShowInfoSchreiben(argv[1], blatt);
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.Description().c_str());
        return 1;
    }
    return 0;
}
