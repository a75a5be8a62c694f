// Writes the sample show the program offers on a first start: a few figures of our own as
// figure files, and a key list that puts them on the keys A, S, D and F of bank 0.
//
//   SampleShowWriter <folder>
#include "resources/sampleshow/SampleFigures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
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

    // Key slots 0 … 3250 (bank × 250 + key code), one CR LF line each.
    std::vector<std::string> tasten(kKeyFigurObergrenze + 1, "####");
    for (const Eintrag& e : eintraege) {
        if (const std::string fehler = SampleFigures::Schreiben(ordner + "/" + e.name, e.figur); !fehler.empty()) {
            std::fprintf(stderr, "%s\n", fehler.c_str());
            return 1;
        }
        tasten[static_cast<std::size_t>(e.taste)] = e.name;
    }
    std::ofstream key(ordner + "/Key.ord", std::ios::binary);
    for (const std::string& t : tasten) key << t << "\r\n";
    return key ? 0 : 1;
}
