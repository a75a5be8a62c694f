/*
 * Builds one sample file on request: a sign-font glyph, a test picture or a skin. Write splits the
 * relative path into folder and name, looks them up in three tables and runs the matching writer,
 * which returns an empty string or a message. A glyph goes from font outline to closed contours to
 * dark and lit strokes, gets a shadow if its font has one, and is cleaned before it is saved. A
 * picture is collected point by point and handed over through globals. Calls therefore overwrite
 * shared state: Figures and Farbtabelle for pictures, UmrissPunkte and SchriftartQualitaet for
 * glyphs.
 */
#include "resources/samplecontent/SampleContent.h"

#include "editor/canvas/ColourTable.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/SkinFile.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/TTF_mdGlyphOutline.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/GlyphOutline.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace SampleContent {
namespace {

namespace Z = Zeichensatzdateien;

// ---- sign fonts ------------------------------------------------------------------------------

// How a sign font is drawn from its source font.
struct Schriftbild {
    // Compared with the folder part of the path in Write. It must stay unique in the table,
    // because a later match there replaces an earlier one.
    const char* ordner;
    const char* familie;
    // Appears only in the message about a missing font, so it must name the package that brings
    // familie.
    const char* paket;
    bool schatten;       // a drop shadow behind every letter
    double breite;       // horizontal stretch
    bool kapitaelchen;   // small letters as smaller capitals
};
const Schriftbild kSchriftbilder[] = {
    {"Buchstaben_Normal", "DejaVu Sans", "fonts-dejavu-core", false, 1.0, false},
    {"Buchstaben_3DShaddow_Arial", "Liberation Sans", "fonts-liberation2", true, 1.0, false},
    {"Buchstaben_3DShaddow_BankGothic", "DejaVu Sans", "fonts-dejavu-core", true, 1.15, true},
};

// The outline is read at 300 points (400 pixels an em); an em becomes 9000 glyph units, the
// baseline lies at 2800, so descenders, accents and the shadow all stay within 0 … 12000.
constexpr double kEinheitProPixel = 22.5;
constexpr double kGrundlinie = 2800;
constexpr double kGlyphGrenze = 12000;
// The shadow lies this far right and down; its strokes are tested for the letter in front of
// them in pieces of this length.
constexpr double kSchattenX = 600, kSchattenY = -600;
constexpr double kSchattenStueck = 150;
// Scales around the baseline, not around the glyph's middle, so small capitals stand on the same
// line as large ones.
constexpr double kKapitaelchen = 0.8;
// A blank's advance in glyph units (the editor's advance adds the gap of 1000 to the width).
constexpr double kLeerzeichenVorschub = 2900;
// Taken off again where the blank is drawn: at stretch 1 its closing point lies at 2900 - 1000 =
// 1900, at stretch 1.15 at 3335 - 1000 = 2335.
constexpr double kVorschubZugabe = 1000;
// Points every curve piece adds (the text window's quality).
constexpr int16_t kKurvenQualitaet = 2;

using Punkt = std::pair<double, double>;
using Kontur = std::vector<Punkt>;  // closed: its last point is its first

// A stroke is stored by its end: hell tells whether the way from the preceding point to p is lit.
// A dark point is thus a move to p.
struct StrichPunkt {
    Punkt p;
    bool hell;
};

bool FamilieVorhanden(const Schriftbild& s, std::string& fehler) {
    gfx::FontSpec gesucht;
    gesucht.name = s.familie;
    gesucht.size = 300;
    const gfx::Font::FaceFile f = gfx::Font::Locate(gesucht);
    if (f.found && !f.standIn && vb::LCase(f.family) == vb::LCase(s.familie)) return true;
    fehler = std::string("the font \"") + s.familie + "\" is not installed (Debian package " + s.paket +
             ", installed by scripts/setup)";
    return false;
}

// The contours of one character in glyph units, its left edge at X 0.
std::vector<Kontur> Umriss(const Schriftbild& s, unsigned char code, double groesse, std::string& fehler) {
    // Two kinds of empty result leave here: with fehler set the outline could not be read, with
    // fehler unset the character has none. The caller has to test fehler first to tell them apart.
    const gfx::OutlineFace face{s.familie, 300, 96};
    const gfx::Mat2 matrix = TTF_mdGlyphOutline::EinheitsMatrix();
    gfx::GlyphMetrics metrik;
    gfx::GlyphSource& quelle = gfx::Glyphs();
    std::vector<Kontur> konturen;
    // The first call, without a buffer, only asks for the size in bytes; the second fills a buffer
    // of that many 32-bit words.
    const int32_t bytes = quelle.GlyphOutline(face, code, gfx::kOutlineNative, metrik, 0, nullptr, matrix);
    if (bytes <= 0) return konturen;
    vb::VBArray<int32_t> puffer;
    puffer.ReDim(0, bytes / 4 - 1);
    if (quelle.GlyphOutline(face, code, gfx::kOutlineNative, metrik, static_cast<uint32_t>(bytes / 4) * 4, &puffer(0),
                            matrix) <= 0) {
        fehler = "the outline of character " + std::to_string(code) + " could not be read";
        return konturen;
    }
    // The text tools' reader: contour starts, line points, curves flattened by the quality.
    SchriftartQualitaet = kKurvenQualitaet;
    // The loop below starts at 1, so entry 0 is a placeholder. Assigning also drops the points of
    // the character read before.
    UmrissPunkte.assign(1, UmrissPunkt{});
    TTF_mdGlyphOutline::PolygoneAuslesen(puffer, 100, 300);
    for (std::size_t i = 1; i < UmrissPunkte.size(); ++i) {
        const UmrissPunkt& u = UmrissPunkte[i];
        // Takes off the origin 100, 300 given to the reader and turns Y upwards. At full size and
        // stretch 1, the point 140, 20 becomes 40 * 22.5 = 900 and 2800 + 280 * 22.5 = 9100. At
        // size 0.8 and stretch 1.15 it becomes 828 and 7840.
        const Punkt p{(u.X - 100) * kEinheitProPixel * s.breite * groesse,
                      kGrundlinie + (300 - u.Y) * kEinheitProPixel * groesse};
        if (u.Art == kUmrissStart) konturen.emplace_back();
        // A point ahead of the first contour start belongs to no contour and is dropped.
        if (konturen.empty()) continue;
        // A point equal to its predecessor would make a stroke without length.
        if (konturen.back().empty() || konturen.back().back() != p) konturen.back().push_back(p);
    }
    // Has to come before the closing step: a contour of two points would gain a third there and
    // slip through, though it encloses nothing.
    std::erase_if(konturen, [](const Kontur& k) { return k.size() < 3; });
    for (Kontur& k : konturen)
        if (k.front() != k.back()) k.push_back(k.front());
    double links = 0;
    // Without this flag the minimum would start from 0, and a letter whose leftmost point lies at
    // 450 would keep that gap instead of moving to X 0.
    bool erster = true;
    for (const Kontur& k : konturen)
        for (const Punkt& p : k) {
            links = erster ? p.first : std::min(links, p.first);
            erster = false;
        }
    for (Kontur& k : konturen)
        for (Punkt& p : k) p.first -= links;
    return konturen;
}

// Even-odd rule over all contours.
bool Innen(const std::vector<Kontur>& konturen, const Punkt& p) {
    // Counts the edges that a ray from p to the right crosses; each crossing flips the answer. In
    // the hole of an O the ray meets the inner and the outer contour, two flips, so the hole
    // counts as outside and a shadow stays visible in it. Needs closed contours, since no edge
    // from last to first point is added.
    bool innen = false;
    for (const Kontur& k : konturen)
        for (std::size_t i = 1; i < k.size(); ++i) {
            const auto [x1, y1] = k[i - 1];
            const auto [x2, y2] = k[i];
            // Skips edges that do not cross the ray's height. The one-sided comparison counts a
            // corner shared by a rising and a further rising edge once, and it drops level edges,
            // so y2 - y1 below is not zero.
            if ((y1 > p.second) == (y2 > p.second)) continue;
            const double x = x1 + (p.second - y1) * (x2 - x1) / (y2 - y1);
            if (x > p.first) innen = !innen;
        }
    return innen;
}

Punkt Zwischen(const Punkt& a, const Punkt& b, double t) {
    return {a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
}

// The shadow: every contour moved right and down, lit only where the letter does not cover it.
std::vector<StrichPunkt> Schatten(const std::vector<Kontur>& buchstabe) {
    std::vector<StrichPunkt> striche;
    for (const Kontur& k : buchstabe) {
        Kontur s = k;
        for (Punkt& p : s) p = {p.first + kSchattenX, p.second + kSchattenY};
        // Each contour is entered dark, so no lit line joins it to the strokes before it.
        striche.push_back({s.front(), false});
        for (std::size_t i = 1; i < s.size(); ++i) {
            const Punkt& a = s[i - 1];
            const Punkt& b = s[i];
            const double laenge = std::hypot(b.first - a.first, b.second - a.second);
            // At least one piece, so the divisions by n hold for a very short edge too. An edge of
            // 400 units gives ceil(2.67) = 3 pieces, tested at their middles t = 1/6, 1/2 and 5/6.
            const int n = std::max(1, static_cast<int>(std::ceil(laenge / kSchattenStueck)));
            std::vector<bool> sichtbar(static_cast<std::size_t>(n));
            for (int j = 0; j < n; ++j)
                sichtbar[static_cast<std::size_t>(j)] = !Innen(buchstabe, Zwischen(a, b, (j + 0.5) / n));
            // Neighbouring pieces of equal visibility become one stroke; a point is set only where
            // visibility changes and at the edge's end. Visible, visible, covered gives a lit
            // stroke to the letter's edge, between 1/2 and 5/6, and then a dark one to b.
            for (int j = 0; j < n; ++j) {
                const bool jetzt = sichtbar[static_cast<std::size_t>(j)];
                if (j == n - 1) {
                    // The last piece ends exactly on b, so rounding in t cannot open a gap to the
                    // next edge.
                    striche.push_back({b, jetzt});
                } else if (jetzt != sichtbar[static_cast<std::size_t>(j) + 1]) {
                    // Where between the two pieces' middles the letter's edge lies.
                    double t0 = (j + 0.5) / n, t1 = (j + 1.5) / n;
                    // Halving keeps the change between t0 and t1: a middle that looks like piece j
                    // moves t0 up, any other moves t1 down. The span starts at 150 units or less,
                    // so 24 halvings bring it far below one glyph unit.
                    for (int k = 0; k < 24; ++k) {
                        const double t = (t0 + t1) / 2;
                        (!Innen(buchstabe, Zwischen(a, b, t)) == jetzt ? t0 : t1) = t;
                    }
                    striche.push_back({Zwischen(a, b, (t0 + t1) / 2), jetzt});
                }
            }
        }
    }
    return striche;
}

// The strokes as the glyph editor would have recorded them: whole numbers within the glyph
// square, one dark move between two lit runs, no lit point on its predecessor.
std::vector<StrichPunkt> Bereinigt(const std::vector<StrichPunkt>& roh) {
    // Expects strokes in drawing order. Trailing dark moves are cut at the end, such as those left
    // by a shadow stretch behind the letter; the result can be empty.
    std::vector<StrichPunkt> aus;
    for (StrichPunkt s : roh) {
        // Rounding comes before the comparisons below, since points such as 1200.2 and 1200.4 only
        // coincide once both are 1200.
        s.p = {std::clamp(std::nearbyint(s.p.first), 0.0, kGlyphGrenze),
               std::clamp(std::nearbyint(s.p.second), 0.0, kGlyphGrenze)};
        // Of several dark moves in a row only the last target counts, so it overwrites the one
        // before. This also shortens the covered parts of a shadow to a single move.
        if (!aus.empty() && !s.hell && !aus.back().hell) {
            aus.back() = s;
            continue;
        }
        if (!aus.empty() && s.hell && aus.back().p == s.p) continue;
        aus.push_back(s);
    }
    while (!aus.empty() && !aus.back().hell) aus.pop_back();
    return aus;
}

std::string GlyphSchreiben(const Schriftbild& s, unsigned char code, const std::string& datei) {
    // The font is checked even for the blank, which needs no outline, so a missing font gives the
    // same message for every character of the folder that uses it.
    std::string fehler;
    if (!FamilieVorhanden(s, fehler)) return fehler;
    Z::GlyphEntwurf entwurf;
    if (code == ' ') {
        // Only dark points: the blank's width, the closing point at its right edge.
        entwurf.PunktHinzufuegen(0, Z::kSchlusspunktY, false, 0);
        entwurf.PunktHinzufuegen(kLeerzeichenVorschub * s.breite - kVorschubZugabe, Z::kSchlusspunktY, false, 0);
    } else {
        unsigned char quelle = code;
        double groesse = 1;
        if (s.kapitaelchen) {
            const std::string gross = vb::UCase(std::string(1, static_cast<char>(code)));
            // Characters that have no capital, such as digits, keep their code and full size. For
            // 'a' (97) the outline of 'A' (65) is read at size 0.8, yet the file stays that of
            // code 97.
            if (gross.size() == 1 && static_cast<unsigned char>(gross[0]) != code) {
                quelle = static_cast<unsigned char>(gross[0]);
                groesse = kKapitaelchen;
            }
        }
        const std::vector<Kontur> buchstabe = Umriss(s, quelle, groesse, fehler);
        if (!fehler.empty()) return fehler;
        if (buchstabe.empty()) return "character " + std::to_string(code) + " has no outline in " + s.familie;
        std::vector<StrichPunkt> roh;
        for (const Kontur& k : buchstabe) {
            // Contours are closed, so moving dark to the first point and drawing lit through the
            // rest brings the beam back to the start.
            roh.push_back({k.front(), false});
            for (std::size_t i = 1; i < k.size(); ++i) roh.push_back({k[i], true});
        }
        if (s.schatten) {
            // Computed from the untouched contours, because the cover test needs the whole letter,
            // and appended after it so that the letter is drawn first.
            const std::vector<StrichPunkt> schatten = Schatten(buchstabe);
            roh.insert(roh.end(), schatten.begin(), schatten.end());
        }
        for (const StrichPunkt& p : Bereinigt(roh)) entwurf.PunktHinzufuegen(p.p.first, p.p.second, p.hell, 0);
    }
    // The glyph editor's writer: the closing point, the advance, the points.
    if (auto e = rt::Guard([&] { Z::GlyphSpeichern(datei, entwurf, 0); }))
        return datei + ": " + e->Description();
    return {};
}

// ---- test pictures ---------------------------------------------------------------------------

int32_t Farbe(int r, int g, int b) { return static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(r, g, b)); }

const int32_t kWeiss = Farbe(255, 255, 255), kRot = Farbe(255, 0, 0), kGruen = Farbe(0, 255, 0),
              kBlau = Farbe(0, 0, 255), kGelb = Farbe(255, 255, 0), kTuerkis = Farbe(0, 255, 255),
              kViolett = Farbe(255, 0, 255);

// A picture as a scanner draws it: lines cut into short steps, a corner held for one point, a
// dark move before every stroke.
class Bild {
public:
    void Dunkel(double x, double y) {
        // Two dark points in the same place: the beam arrives with the first and rests with the
        // second before it is lit. The position also becomes the start of the next Linie.
        Setze(x, y, 0);
        Setze(x, y, 0);
    }
    void Linie(double x, double y, int32_t farbe) {
        // A copy, because Setze moves letzter_ with every step while the steps are measured from
        // the line's start.
        const auto [x0, y0] = letzter_;
        // Steps are at most kSchritt long. A line of 48000 takes 32 steps and, with the repeated
        // end point, 33 points; a line without length still gets one step.
        const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(x - x0, y - y0) / kSchritt)));
        for (int i = 1; i <= n; ++i) Setze(x0 + (x - x0) * i / n, y0 + (y - y0) * i / n, farbe);
        Setze(x, y, farbe);
    }
    void Zug(std::initializer_list<Punkt> ecken, int32_t farbe) {
        // The first corner is read without a check, so the list must hold at least one; further
        // corners are joined by lit lines.
        auto it = ecken.begin();
        Dunkel(it->first, it->second);
        for (++it; it != ecken.end(); ++it) Linie(it->first, it->second, farbe);
    }
    // fx and fy are the cycles across and up in one pass, phase shifts only the horizontal one.
    // With 1 and 1 it is an ellipse, with other whole numbers a Lissajous figure. Whole numbers
    // are needed for the last point to meet the first.
    void Ellipse(double cx, double cy, double rx, double ry, int32_t farbe, double fx = 1, double fy = 1,
                 double phase = 0) {
        constexpr int n = 96;
        auto punkt = [&](int i) {
            const double w = 2 * std::numbers::pi * i / n;
            return Punkt{cx + rx * std::cos(fx * w + phase), cy + ry * std::sin(fy * w)};
        };
        const Punkt start = punkt(0);
        Dunkel(start.first, start.second);
        // Runs to n inclusive to close the curve: 96 lit points after the two dark ones. No point
        // is held, as the curve has no corners.
        for (int i = 1; i <= n; ++i) {
            const Punkt p = punkt(i);
            Setze(p.first, p.second, farbe);
        }
    }
    const std::vector<LaserPoint>& Punkte() const { return punkte_; }

private:
    static constexpr double kSchritt = 1500;
    // Stores rounded 16-bit coordinates but keeps the exact position in letzter_, so rounding does
    // not add up along a line. Coordinates must fit -32768 to 32767; the largest used here is
    // 30000.
    void Setze(double x, double y, int32_t farbe) {
        letzter_ = {x, y};
        punkte_.push_back(LaserPoint{static_cast<int16_t>(std::nearbyint(x)), static_cast<int16_t>(std::nearbyint(y)),
                                     farbe, 0});
    }
    std::vector<LaserPoint> punkte_;
    Punkt letzter_{0, 0};
};

Bild Raster() {
    Bild b;
    constexpr double r = 24000, d = 8000;
    for (int i = 0; i <= 6; ++i) {
        // Every other line runs the opposite way, so the dark move to the next one is 8000 long
        // instead of crossing the whole grid. The first goes up at X -24000, the second down at
        // -16000.
        const double x = -r + d * i, y = i % 2 ? r : -r;
        b.Zug({{x, y}, {x, -y}}, kGruen);
    }
    for (int i = 0; i <= 6; ++i) {
        const double y = r - d * i, x = i % 2 ? r : -r;
        b.Zug({{x, y}, {-x, y}}, kGruen);
    }
    return b;
}

Bild Kreis() {
    Bild b;
    b.Ellipse(0, 0, 24000, 24000, kWeiss);
    return b;
}

Bild Fadenkreuz() {
    Bild b;
    b.Zug({{-28000, 0}, {28000, 0}}, kRot);
    b.Zug({{0, 28000}, {0, -28000}}, kRot);
    b.Ellipse(0, 0, 6000, 6000, kRot);
    return b;
}

Bild Farbbalken() {
    Bild b;
    const int32_t farben[] = {kRot, kGelb, kGruen, kTuerkis, kBlau, kViolett, kWeiss};
    constexpr double breite = 5000, abstand = 8000, hoehe = 20000;
    for (int i = 0; i < 7; ++i) {
        // Centres the seven bars on 0: the first has its middle at -24000 and runs from -26500 to
        // -21500, leaving a gap of 3000 to the next.
        const double x = -3 * abstand + i * abstand - breite / 2;
        b.Zug({{x, -hoehe}, {x, hoehe}, {x + breite, hoehe}, {x + breite, -hoehe}, {x, -hoehe}}, farben[i]);
    }
    return b;
}

// Our scanner test pattern: the frame, the circle inside it, its diagonals, a square in the
// middle and a small cross at the centre, each in a colour of its own.
Bild Testmuster() {
    Bild b;
    constexpr double r = 30000, m = 10000, c = 2000;
    b.Zug({{-r, -r}, {-r, r}, {r, r}, {r, -r}, {-r, -r}}, kWeiss);
    b.Ellipse(0, 0, r, r, kTuerkis);
    b.Zug({{-r, -r}, {r, r}}, kGruen);
    b.Zug({{-r, r}, {r, -r}}, kGruen);
    b.Zug({{-m, -m}, {-m, m}, {m, m}, {m, -m}, {-m, -m}}, kRot);
    b.Zug({{-c, 0}, {c, 0}}, kGelb);
    b.Zug({{0, -c}, {0, c}}, kGelb);
    return b;
}

Bild Lissajous() {
    Bild b;
    // Three cycles across against two up, and a quarter-cycle shift, so the curve starts at the
    // centre.
    b.Ellipse(0, 0, 24000, 24000, kGelb, 3, 2, std::numbers::pi / 2);
    return b;
}

Bild Stern() {
    Bild b;
    constexpr double r = 26000;
    auto ecke = [](int i) {
        // Starts at the top and goes on by two fifths of a turn, 144 degrees, per corner. Joining
        // the corners in this order crosses the middle and gives a five-pointed star in one closed
        // stroke.
        const double w = std::numbers::pi / 2 + 4 * std::numbers::pi * i / 5;
        return Punkt{r * std::cos(w), r * std::sin(w)};
    };
    b.Zug({ecke(0), ecke(1), ecke(2), ecke(3), ecke(4), ecke(0)}, kViolett);
    return b;
}

struct BildEintrag {
    const char* ordner;
    const char* name;
    Bild (*zeichnen)();
};
const BildEintrag kBilder[] = {
    {"TestBilder", "Raster.bin", Raster},
    {"TestBilder", "Kreis.bin", Kreis},
    {"TestBilder", "Fadenkreuz.bin", Fadenkreuz},
    {"TestBilder", "Farbbalken.bin", Farbbalken},
    {"TestBilder", "Testmuster.bin", Testmuster},
    {"QD_s_TestBilder", "Lissajous.bin", Lissajous},
    {"QD_s_TestBilder", "Stern.bin", Stern},
};

std::string BildSchreiben(const BildEintrag& e, const std::string& datei) {
    // The writer reads frame 0 of a figure and the colours of the standard table.
    Farbtabelle.ReDim(-1, kFarbtabelleObergrenze, 0, 2);
    // Colour numbers are looked up in this global table, so it has to be filled before the picture
    // is saved.
    StandardFarbwuerfelSchreiben();
    const Bild bild = e.zeichnen();
    const std::vector<LaserPoint>& punkte = bild.Punkte();
    Figures.ReDim(0, 0);
    Figures(0) = LeereFigur();
    auto& ziel = Figures(0).Frames(0).Punkte;
    // Both bounds are inclusive, hence size - 1 for the last index.
    ziel.ReDim(0, static_cast<long>(punkte.size()) - 1);
    for (std::size_t i = 0; i < punkte.size(); ++i) ziel(static_cast<long>(i)) = punkte[i];
    frmHaupt.TestbildSpeichern(datei, 0);
    std::error_code ec;
    // The saved file is judged by its length, 8 bytes a point. If it does not exist, file_size
    // returns the largest possible number, which also fails the comparison.
    if (std::filesystem::file_size(datei, ec) != 8 * punkte.size()) return datei + ": not written";
    return {};
}

// ---- skins -----------------------------------------------------------------------------------

// A skin from four colour pairs (background, writing): window, text and list boxes, the Close
// button, the other buttons; check and option boxes take the window's.
struct SkinPaar {
    int32_t hintergrund, schrift;
};
SkinnFarbenSatz SkinAus(SkinPaar fenster, SkinPaar text, SkinPaar schliessen, SkinPaar sonstige) {
    SkinnFarbenSatz s;
    s.SkinnFensterHintergrund = s.SkinnCheckHintergrund = s.SkinnOptHintergrund = fenster.hintergrund;
    s.SkinnFensterSchrift = s.SkinnCheckSchrift = s.SkinnOptSchrift = fenster.schrift;
    s.SkinnTextHintergrund = s.SkinnLstHintergrund = text.hintergrund;
    s.SkinnTextSchrift = s.SkinnLstSchrift = text.schrift;
    s.SkinnCmdSchliessenHintergrund = schliessen.hintergrund;
    s.SkinnCmdSchliessenSchrift = schliessen.schrift;
    s.SkinnCmdSonstigeHintergrund = sonstige.hintergrund;
    s.SkinnCmdSonstigeSchrift = sonstige.schrift;
    s.SkinnFrameBorderstyle = 1;
    s.SkinnCmdBuntAn = 0;
    return s;
}

SkinnFarbenSatz Hellgrau() {
    // The pairs follow SkinAus's parameters: window, text and lists, Close button, other buttons.
    // All share one type, so a swapped order would still compile.
    return SkinAus({gfx::RGB(212, 208, 200), gfx::RGB(0, 0, 0)}, {gfx::RGB(255, 255, 255), gfx::RGB(0, 0, 0)},
                   {gfx::RGB(219, 210, 211), gfx::RGB(9, 3, 165)}, {gfx::RGB(232, 232, 232), gfx::RGB(0, 0, 0)});
}

SkinnFarbenSatz Nachtblau() {
    return SkinAus({gfx::RGB(20, 24, 48), gfx::RGB(170, 190, 255)}, {gfx::RGB(10, 12, 30), gfx::RGB(200, 210, 255)},
                   {gfx::RGB(120, 20, 20), gfx::RGB(255, 220, 220)}, {gfx::RGB(35, 40, 80), gfx::RGB(200, 210, 255)});
}

struct SkinEintrag {
    const char* name;
    SkinnFarbenSatz (*farben)();
};
const SkinEintrag kSkins[] = {
    {"Dunkelgrau.Skin", StandardSkinn},
    {"Hellgrau.Skin", Hellgrau},
    {"Nachtblau.Skin", Nachtblau},
};

std::string SkinSchreiben(const SkinEintrag& e, const std::string& datei) {
    const std::string bytes = SkinDateiBytes(e.farben());
    // Guard turns an error raised while writing into a value; an empty one means success.
    auto error = rt::Guard([&] {
        vb::File file;
        file.OpenReplacing(datei, vb::OpenMode::Binary);
        file.WriteText(bytes);
        file.Close();
    });
    return error ? datei + ": " + error->Description() : std::string();
}

// "65.sgn" → 65; -1 for any other name.
int GlyphCode(std::string_view name) {
    constexpr std::string_view endung = ".sgn";
    // Allows one to three characters before the ending, so the number stays at 999 or below and
    // cannot overflow.
    if (name.size() <= endung.size() || !name.ends_with(endung) || name.size() > endung.size() + 3) return -1;
    int code = 0;
    for (char c : name.substr(0, name.size() - endung.size())) {
        if (c < '0' || c > '9') return -1;
        // "65" gives 6, then 6 * 10 + 5 = 65.
        code = code * 10 + (c - '0');
    }
    // No leading zeros: the program reads "65.sgn", never "065.sgn".
    if (name[0] == '0' || code > 255) return -1;
    return code;
}

} // namespace

std::string Write(const std::string& programFolder, std::string_view relative) {
    // Exactly one slash is accepted: a bare name and a deeper path are both refused.
    const std::size_t slash = relative.find('/');
    if (slash == std::string_view::npos || relative.find('/', slash + 1) != std::string_view::npos)
        return std::string(relative) + ": not a file of a sample folder";
    const std::string_view ordner = relative.substr(0, slash), name = relative.substr(slash + 1);
    const std::string ziel = programFolder + "/" + std::string(ordner);
    const std::string datei = ziel + "/" + std::string(name);

    // The writer is chosen before anything is created, so an unknown name leaves no folder behind.
    // The lambdas hold references to table entries, which live as long as the program, and to
    // datei, which outlives the call at the end.
    std::function<std::string()> schreiben;
    for (const Schriftbild& s : kSchriftbilder)
        if (ordner == s.ordner) {
            const int code = GlyphCode(name);
            // The -1 that GlyphCode returns for a foreign name is below 32 and is refused here as
            // well.
            if (code < 32 || code == 127) return std::string(relative) + ": not a glyph file of a printable character";
            schreiben = [&s, code, &datei] { return GlyphSchreiben(s, static_cast<unsigned char>(code), datei); };
        }
    for (const BildEintrag& b : kBilder)
        if (ordner == b.ordner && name == b.name) schreiben = [&b, &datei] { return BildSchreiben(b, datei); };
    for (const SkinEintrag& s : kSkins)
        if (ordner == "Skinn_s" && name == s.name) schreiben = [&s, &datei] { return SkinSchreiben(s, datei); };
    if (!schreiben) return std::string(relative) + ": not a sample file this writer makes";

    std::error_code ec;
    std::filesystem::create_directories(ziel, ec);
    // The files hold whole numbers only, written as on a system with the decimal point.
    const char separator = vb::DecimalSeparator();
    // The separator is a setting of the whole process, so it is changed only for this call.
    vb::SetDecimalSeparator('.');
    struct Zurueck {
        char s;
        ~Zurueck() { vb::SetDecimalSeparator(s); }
    } zurueck{separator};
    // The result is complete before zurueck is destroyed, so the whole file is written with the
    // point. The destructor restores the former separator even when an exception leaves the
    // function.
    return schreiben();
}

} // namespace SampleContent
