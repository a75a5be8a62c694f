#pragma once
// The figures of our own that the shipped show folders hold (the sample show, the default live
// show), drawn point by point and written with the program's figure writer. A figure depends
// only on its drawing: every build writes the same bytes.
#include "editor/core/ShowData.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace SampleFigures {

// Colour numbers: 256 × red + 16 × green + blue, each 0 … 15.
inline constexpr int32_t kRot = 0xF00, kGruen = 0x0F0, kBlau = 0x00F, kGelb = 0xFF0, kTuerkis = 0x0FF,
                         kMagenta = 0xF0F, kWeiss = 0xFFF, kOrange = 0xF80;

using Pfad = std::vector<std::pair<double, double>>;

// One frame from a path: a dark point at its start, then the path in its colour.
FigureFrame Rahmen(const Pfad& pfad, const std::function<int32_t(std::size_t)>& farbe);
// A closed polygon of `ecken` corners on `radius` (a star when `innen` > 0: every second
// corner on `innen`), turned by `drehung` radians; the first corner is repeated at the end.
Pfad Polygon(int ecken, double radius, double innen, double drehung);
// A figure with the editor's start parameters and these frames.
Figure Figur(std::vector<FigureFrame> rahmen);

// The shapes both show folders use.
Figure Kreis();    // red and blue arcs, one frame
Figure Quadrat();  // green, one frame
Figure Stern();    // yellow, turning in six frames
Figure Welle();    // turquoise, running in eight frames

// Writes the figure as a figure file (error text on failure, "" on success).
std::string Schreiben(const std::string& datei, Figure figur);
// Writes the key list Key.ord into `ordner`: one CR LF line per key slot 0 … 3250 (bank × 250
// + key code), the file name a slot plays (by slot in `belegung`) or "####" for none. Error
// text on failure, "" on success.
std::string TastenlisteSchreiben(const std::string& ordner, const std::vector<std::pair<int, std::string>>& belegung);

} // namespace SampleFigures
