// Writes the foreign colour table that ships beside the programs: a palette file whose colour
// numbers 0 … 63 hold the ILDA format's default palette and whose other numbers hold the
// standard colours, in the text the program's palette save writes.
//
//   ForeignColourTableWriter <file>
#include "editor/core/ShowData.h"
#include "editor/library/PaletteFiles.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    // An option such as --help gets the usage, not a file of that name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: ForeignColourTableWriter <file>\n");
        return 2;
    }
    vb::VBArray2<double> tabelle;
    tabelle.ReDim(-1, kFarbtabelleObergrenze, 0, 2);
    FremdeFarbtabelleBilden(tabelle);
    const std::string text = PalettenDateiText(tabelle);
    const std::string ziel = argv[1];
    const std::string neu = ziel + ".new";
    {
        std::ofstream out(neu, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write\n", neu.c_str());
            return 1;
        }
    }
    if (std::rename(neu.c_str(), ziel.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot replace\n", ziel.c_str());
        return 1;
    }
    return 0;
}
