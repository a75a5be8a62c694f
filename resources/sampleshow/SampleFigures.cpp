/*
 * Builds small laser figures in code and writes them, with their key list, to a show folder.
 * Polygon or a formula gives a path, Rahmen turns it into a frame of points, and Figur joins the
 * frames with start parameters. Figur uses the global Figures array as scratch space, so its
 * previous bounds and slot 0 are lost.
 */
#include "resources/sampleshow/SampleFigures.h"

#include "editor/library/FigureFile.h"
#include "editor/library/FigureParameters.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace SampleFigures {

// Needs a non-empty path with coordinates that fit int16_t. The start is stored twice, dark and
// then lit, so 49 path points fill indices 0 to 49.
FigureFrame Rahmen(const Pfad& pfad, const std::function<int32_t(std::size_t)>& farbe) {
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

Pfad Polygon(int ecken, double radius, double innen, double drehung) {
    Pfad p;
    const int schritte = innen > 0 ? ecken * 2 : ecken;
    // The inclusive end closes the outline: a five-pointed star takes steps 0 to 10, and step 10
    // is even, so it lands on the outer radius again.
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
    // Works on a slot number, hence the detour through Figures(0).
    Modul_Global::FigurParameterVorbelegen(0);
    Figure f = Figures(0);
    f.Frames.ReDim(0, static_cast<long>(rahmen.size()) - 1);
    for (std::size_t i = 0; i < rahmen.size(); ++i) f.Frames(static_cast<long>(i)) = rahmen[i];
    return f;
}

Figure Kreis() {
    return Figur({Rahmen(Polygon(48, 16000, 0, 0), [](std::size_t i) { return i % 12 < 6 ? kRot : kBlau; })});
}

Figure Quadrat() {
    return Figur({Rahmen(Polygon(4, 20000, 0, std::numbers::pi / 4), [](std::size_t) { return kGruen; })});
}

Figure Stern() {
    std::vector<FigureFrame> stern;
    // Six turns of 12° make 72°, one point of the star, so the loop has no jump.
    for (int n = 0; n < 6; ++n)
        stern.push_back(Rahmen(Polygon(5, 18000, 7500, n * std::numbers::pi / 15), [](std::size_t) { return kGelb; }));
    return Figur(stern);
}

Figure Welle() {
    std::vector<FigureFrame> welle;
    for (int n = 0; n < 8; ++n) {
        Pfad p;
        for (int i = 0; i <= 40; ++i) {
            const double x = -20000 + 1000.0 * i;
            // Eight phase steps of π/4 complete one period, so the last frame leads back into the
            // first.
            p.emplace_back(x, 8000 * std::sin(x / 4000 + n * std::numbers::pi / 4));
        }
        welle.push_back(Rahmen(p, [](std::size_t) { return kTuerkis; }));
    }
    return Figur(welle);
}

std::string Schreiben(const std::string& datei, Figure figur) {
    try {
        FigurDatei::ZumSpeichernVorbereiten(figur);
        FigurDatei::Schreiben(datei, figur);
    } catch (const vb::VbError& e) {
        return datei + ": " + e.Description();
    }
    return {};
}

std::string TastenlisteSchreiben(const std::string& ordner, const std::vector<std::pair<int, std::string>>& belegung) {
    std::vector<std::string> tasten(kKeyFigurObergrenze + 1, "####");
    // Keys must lie within 0 … kKeyFigurObergrenze; for a repeated key the last entry wins.
    for (const auto& [taste, name] : belegung) tasten[static_cast<std::size_t>(taste)] = name;
    std::ofstream key(ordner + "/Key.ord", std::ios::binary);
    for (const std::string& t : tasten) key << t << "\r\n";
    // Closing flushes the buffer, so the check below also catches late write errors.
    key.close();
    if (!key) return ordner + "/Key.ord: not written";
    return {};
}

} // namespace SampleFigures
