// Writes the sample show the program offers on a first start: a few figures of our own as
// figure files, and a key list that puts them on the keys A, S, D and F of bank 0.
//
//   SampleShowWriter <folder>
#include "editor/core/ShowData.h"
#include "editor/library/FigureFile.h"
#include "editor/library/FigureParameters.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int32_t kRot = 0xF00, kGruen = 0x0F0, kBlau = 0x00F, kGelb = 0xFF0, kTuerkis = 0x0FF;

// One frame from a closed path: a dark point at the start, then the path in its colour.
FigureFrame Rahmen(const std::vector<std::pair<double, double>>& pfad, const std::function<int32_t(std::size_t)>& farbe) {
    FigureFrame f;
    f.Punkte.ReDim(0, static_cast<long>(pfad.size()));
    auto punkt = [](double x, double y, int32_t c, uint8_t status) {
        return LaserPoint{static_cast<int16_t>(std::lround(x)), static_cast<int16_t>(std::lround(y)), c, status};
    };
    f.Punkte(0) = punkt(pfad[0].first, pfad[0].second, 0, 1);
    for (std::size_t i = 0; i < pfad.size(); ++i)
        f.Punkte(static_cast<long>(i) + 1) = punkt(pfad[i].first, pfad[i].second, farbe(i), 0);
    return f;
}

std::vector<std::pair<double, double>> Polygon(int ecken, double radius, double innen, double drehung) {
    std::vector<std::pair<double, double>> p;
    const int schritte = innen > 0 ? ecken * 2 : ecken;
    for (int i = 0; i <= schritte; ++i) {
        const double r = (innen > 0 && i % 2) ? innen : radius;
        const double w = drehung + 2 * std::numbers::pi * i / schritte;
        p.emplace_back(r * std::cos(w), r * std::sin(w));
    }
    return p;
}

Figure Figur(std::vector<FigureFrame> rahmen) {
    Figures.ReDim(0, 0);
    Figures(0) = LeereFigur();
    Modul_Global::FigurParameterVorbelegen(0);
    Figure f = Figures(0);
    f.Frames.ReDim(0, static_cast<long>(rahmen.size()) - 1);
    for (std::size_t i = 0; i < rahmen.size(); ++i) f.Frames(static_cast<long>(i)) = rahmen[i];
    return f;
}

} // namespace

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
    std::vector<FigureFrame> welle;
    for (int n = 0; n < 8; ++n) {
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i <= 40; ++i) {
            const double x = -20000 + 1000.0 * i;
            p.emplace_back(x, 8000 * std::sin(x / 4000 + n * std::numbers::pi / 4));
        }
        welle.push_back(Rahmen(p, [](std::size_t) { return kTuerkis; }));
    }
    std::vector<FigureFrame> stern;
    for (int n = 0; n < 6; ++n)
        stern.push_back(Rahmen(Polygon(5, 18000, 7500, n * std::numbers::pi / 15), [](std::size_t) { return kGelb; }));
    const Eintrag eintraege[] = {
        {"Kreis.qdb", 'A', Figur({Rahmen(Polygon(48, 16000, 0, 0), [](std::size_t i) { return i % 12 < 6 ? kRot : kBlau; })})},
        {"Quadrat.qdb", 'S', Figur({Rahmen(Polygon(4, 20000, 0, std::numbers::pi / 4), [](std::size_t) { return kGruen; })})},
        {"Stern.qdb", 'D', Figur(stern)},
        {"Welle.qdb", 'F', Figur(welle)},
    };

    // Key slots 0 … 3250 (bank × 250 + key code), one CR LF line each.
    std::vector<std::string> tasten(kKeyFigurObergrenze + 1, "####");
    for (const Eintrag& e : eintraege) {
        Figure f = e.figur;
        FigurDatei::ZumSpeichernVorbereiten(f);
        FigurDatei::Schreiben(ordner + "/" + e.name, f);
        tasten[static_cast<std::size_t>(e.taste)] = e.name;
    }
    std::ofstream key(ordner + "/Key.ord", std::ios::binary);
    for (const std::string& t : tasten) key << t << "\r\n";
    return key ? 0 : 1;
}
