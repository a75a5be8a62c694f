#include "resources/liveshow/DefaultLiveShow.h"

#include "resources/sampleshow/SampleFigures.h"

#include "editor/live/LiveKeys.h"
#include "editor/live/LiveShowFile.h"
#include "editor/text/SignFontFiles.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace DefaultLiveShow {
namespace {

using namespace SampleFigures;

// Choices of the six live effect sliders: entries of the live window's effect list.
enum Regler : int16_t {
    kGroesse = 0, kDrehung = 1, kStauchungX = 2, kStauchungY = 3, kVerschiebungX = 11, kVerschiebungY = 12,
    kDrehungX = 14, kDrehungY = 15, kIntensitaetRGB = 17
};
using Regler6 = std::array<int16_t, 6>;
constexpr Regler6 kFormRegler = {kGroesse, kDrehung, kVerschiebungX, kVerschiebungY, kDrehungX, kIntensitaetRGB};
constexpr Regler6 kWellenRegler = {kGroesse, kStauchungX, kStauchungY, kVerschiebungX, kVerschiebungY, kIntensitaetRGB};
constexpr Regler6 kSchriftRegler = {kGroesse, kDrehung, kVerschiebungX, kVerschiebungY, kDrehungY, kIntensitaetRGB};

// Sign-font glyphs of a word, read from the shipped font's files by the text tool's reader.
std::vector<Zeichensatzdateien::SignGlyph> Glyphen(const std::string& schrift, const std::string& wort) {
    std::vector<Zeichensatzdateien::SignGlyph> g;
    for (const char c : wort) g.push_back(Zeichensatzdateien::GlyphLesen(schrift, std::string(1, c)));
    return g;
}

// A word as the text tool lays out a sign font (glyph after glyph by its advance), scaled to
// fill most of the field and centred on its lit points; one frame per colour list, letter i in
// colour farben[frame][i % size]. Points are text corners, each stroke entered dark.
Figure Schrift(const std::vector<Zeichensatzdateien::SignGlyph>& glyphen, const std::vector<std::vector<int32_t>>& farben) {
    struct Roh {
        double x, y;
        bool hell;
        std::size_t buchstabe;
    };
    std::vector<Roh> roh;
    double stift = 0;
    for (std::size_t b = 0; b < glyphen.size(); ++b) {
        for (const auto& p : glyphen[b].Punkte) roh.push_back({stift + p.X, p.Y, p.Hell, b});
        stift += glyphen[b].Vorschub;
    }
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const Roh& r : roh)
        if (r.hell) {
            minX = std::min(minX, r.x);
            maxX = std::max(maxX, r.x);
            minY = std::min(minY, r.y);
            maxY = std::max(maxY, r.y);
        }
    if (maxX <= minX || maxY <= minY) throw std::runtime_error("the word has no lit strokes");
    const double k = std::min(48000 / (maxX - minX), 26000 / (maxY - minY));
    const double mx = (minX + maxX) / 2, my = (minY + maxY) / 2;
    constexpr uint8_t kTextEcke = 1 | 2 | 8;
    auto kanal = [](double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0))); };
    auto punkt = [&](const Roh& r, int32_t farbe) {
        return LaserPoint{kanal((r.x - mx) * k), kanal((r.y - my) * k), farbe, kTextEcke};
    };
    std::vector<FigureFrame> rahmen;
    for (const std::vector<int32_t>& liste : farben) {
        FigureFrame f;
        f.Punkte.ReDim(0, static_cast<long>(roh.size()));
        f.Punkte(0) = punkt(roh[0], 0);
        for (std::size_t i = 0; i < roh.size(); ++i)
            f.Punkte(static_cast<long>(i) + 1) = punkt(roh[i], roh[i].hell ? liste[roh[i].buchstabe % liste.size()] : 0);
        rahmen.push_back(f);
    }
    return Figur(rahmen);
}

// The figure with its frames run at `bilderProSekunde`: p400 holds 50000 / rate, and the frame
// channel (13) is in speed mode at 0, full speed (absolute, its value would choose the frame).
Figure MitBildrate(Figure f, double bilderProSekunde) {
    f.Params(400) = 50000 / bilderProSekunde;
    f.Params(33) = 0;
    f.Params(13) = f.Params(153) = 0;
    return f;
}

} // namespace

const std::vector<std::string>& Dateien() {
    static const std::vector<std::string> dateien = {"Kreis.qdb",        "Quadrat.qdb",      "Stern.qdb", "Welle.qdb",
                                                     "Schrift_LIVE.qdb", "Schrift_SHOW.qdb", "Key.ord",   kDatei};
    return dateien;
}

std::string Schreiben(const std::string& ordner, const std::string& schrift) {
    struct Eintrag {
        const char* name;
        int taste;
        Figure figur;
        Regler6 regler;
    };
    std::vector<Eintrag> eintraege;
    try {
        // "SHOW" runs its four colours through the letters, a frame a step.
        const std::vector<int32_t> lauf = {kRot, kGelb, kGruen, kBlau};
        std::vector<std::vector<int32_t>> laufFarben;
        for (std::size_t n = 0; n < lauf.size(); ++n) {
            std::vector<int32_t> f;
            for (std::size_t i = 0; i < lauf.size(); ++i) f.push_back(lauf[(i + n) % lauf.size()]);
            laufFarben.push_back(f);
        }
        eintraege = {
            {"Kreis.qdb", 'A', Kreis(), kFormRegler},
            {"Quadrat.qdb", 'S', Quadrat(), kFormRegler},
            // The star turns a fifth of a turn in its six frames, the wave runs a period in its eight.
            {"Stern.qdb", 'D', MitBildrate(Stern(), 12.5), kFormRegler},
            {"Welle.qdb", 'F', MitBildrate(Welle(), 16), kWellenRegler},
            {"Schrift_LIVE.qdb", 'Q', Schrift(Glyphen(schrift, "LIVE"), {{kMagenta}}), kSchriftRegler},
            {"Schrift_SHOW.qdb", 'W', MitBildrate(Schrift(Glyphen(schrift, "SHOW"), laufFarben), 4), kSchriftRegler},
        };
    } catch (const vb::VbError& e) {
        return schrift + ": " + e.Description();
    } catch (const std::exception& e) {
        return e.what();
    }

    std::error_code ec;
    std::filesystem::create_directories(ordner, ec);
    if (ec) return ordner + ": " + ec.message();

    // Every slot as in a new live show (plays on track 0, switches the others off, BPM divider
    // off); the figures' keys get their sliders.
    LiveShow show;
    show.Slots.ReDim(0, kKeyFigurObergrenze);
    for (LiveKeySlot& slot : show.Slots) {
        NeueLiveTasteWerte(slot);
        slot[56] = 0;
    }
    // The name is the save dialog's file name. No folder: the show was not made in the user's.
    show.Name = "Default_Live_Show";

    std::vector<std::pair<int, std::string>> belegung;
    for (const Eintrag& e : eintraege) {
        if (std::string fehler = SampleFigures::Schreiben(ordner + "/" + e.name, e.figur); !fehler.empty()) return fehler;
        belegung.emplace_back(e.taste, e.name);
        std::copy(e.regler.begin(), e.regler.end(), show.Slots(e.taste).begin() + 50);
    }
    if (std::string fehler = SampleFigures::TastenlisteSchreiben(ordner, belegung); !fehler.empty()) return fehler;
    // The live show last: a folder with it is complete.
    std::ofstream live(ordner + "/" + kDatei, std::ios::binary);
    live << LiveShowBytes(show);
    live.close();
    if (!live) return ordner + "/" + kDatei + ": not written";
    return {};
}

} // namespace DefaultLiveShow
