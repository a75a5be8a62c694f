// Writes the sample show the program offers on a first start: a few figures of our own as
// figure files, and a key list that puts them on the keys A, S, D and F of bank 0.
//
//   SampleShowWriter <folder>
#include "resources/sampleshow/SampleFigures.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    // An option such as --help gets the usage, not a file or folder of that name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: SampleShowWriter <folder>\n");
        return 2;
    }
    const std::string ordner = argv[1];
    std::filesystem::create_directories(ordner);

    struct Eintrag {
        const char* name;
        int taste;
        Figure figur;
    };
    const Eintrag eintraege[] = {
        {"Kreis.qdb", 'A', SampleFigures::Kreis()},
        {"Quadrat.qdb", 'S', SampleFigures::Quadrat()},
        {"Stern.qdb", 'D', SampleFigures::Stern()},
        {"Welle.qdb", 'F', SampleFigures::Welle()},
    };

    std::vector<std::pair<int, std::string>> belegung;
    for (const Eintrag& e : eintraege) {
        if (const std::string fehler = SampleFigures::Schreiben(ordner + "/" + e.name, e.figur); !fehler.empty()) {
            std::fprintf(stderr, "%s\n", fehler.c_str());
            return 1;
        }
        belegung.emplace_back(e.taste, e.name);
    }
    if (const std::string fehler = SampleFigures::TastenlisteSchreiben(ordner, belegung); !fehler.empty()) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    return 0;
}
