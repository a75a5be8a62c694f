#pragma once
// What the sample folders ship, made by the program's own code: the glyphs of the three sign
// fonts (outlines of free fonts walked by the text tools' outline reader, the 3-D sets with a
// drop shadow behind each letter), test pictures and skins, each written by the writer the
// program uses for that kind of file. A file depends only on its name and the font files it is
// drawn from: every build writes the same bytes.
//
//   SampleContent::Write("build/bin", "Buchstaben_Normal/65.sgn")   // the letter A
#include <string>
#include <string_view>

namespace SampleContent {

// Writes `relative` (a folder of the programs' folder, "/", a file name) under `programFolder`:
// "<sign-font folder>/<code>.sgn", "TestBilder/<name>.bin", "QD_s_TestBilder/<name>.bin" or
// "Skinn_s/<name>.Skin". An empty result on success; otherwise what went wrong (a name this
// writer does not make, a font that is missing or stood in for, a file that could not be
// written).
std::string Write(const std::string& programFolder, std::string_view relative);

} // namespace SampleContent
