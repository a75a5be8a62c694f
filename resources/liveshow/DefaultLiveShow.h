#pragma once
// The default live show the program ships: a show folder of figures of our own (shapes, and
// two words drawn from the shipped sign font), its key list putting them on keys of bank 0,
// and the live show that plays each on the track a new live show names, with effect sliders
// chosen for the figure. Every build writes the same bytes.
//
//   DefaultLiveShow::Schreiben("build/bin/DefaultLiveShow", "build/bin/Buchstaben_Normal")
#include <string>
#include <vector>

namespace DefaultLiveShow {

inline constexpr const char* kDatei = "Default_Live_Show.live";

// The folder's files, in the order they are written (the live show last).
const std::vector<std::string>& Dateien();

// Writes the folder, drawing the words from the glyph files of the sign font in `schrift`.
// "" on success, otherwise what went wrong (a glyph missing or damaged, a file not written).
std::string Schreiben(const std::string& ordner, const std::string& schrift);

} // namespace DefaultLiveShow
