#pragma once
// Sign fonts: hand-drawn single-stroke fonts, one folder per font and one small text file per
// character (<folder>\<Windows-1252 code>.sgn). Line 1 is the advance, then three lines per
// point: X, Y (glyph units 0 … 12000, Y up) and the colour flag (16777215 lit, 0 dark), every
// line ended by CR LF, numbers in the print form with the locale's decimal separator.
// The text builders read one file per character each time they build a text; the glyph
// editor's save writes one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sign-font folder in use (0 Normal, 1 3D Shaddow BankGothic, 2 3D Shaddow Arial): the
// folder field formOptionen.txtPfadBuchstaben of this number is read at every read and write.
extern uint8_t BuchstabenOrdnerIndex;

namespace Zeichensatzdateien {

inline constexpr int32_t kFarbeHell = 16777215;  // the colour flag of a lit point
inline constexpr double kSchlusspunktY = 4500;   // where the beam waits dark after a glyph

struct GlyphPunkt {
    double X = 0;
    double Y = 0;
    bool Hell = false;
    bool operator==(const GlyphPunkt&) const = default;
};
struct SignGlyph {
    double Vorschub = 0;  // line 1: the advance (without the letter spacing)
    std::vector<GlyphPunkt> Punkte;
};

// A font list entry names a sign font when it contains "@@ QD Font" (letter case counts).
bool IstZeichensatzEintrag(std::string_view Eintrag);
// The folder number of a sign-font entry: "Normal" 0, else "Arial" 2, else 1.
uint8_t OrdnerNummerVonEintrag(std::string_view Eintrag);
// The folder field of BuchstabenOrdnerIndex as it reads now.
std::string BuchstabenOrdner();

// The file of a character in a folder: the folder, "\" unless it ends with one, the decimal
// code, ".sgn". A character without a Windows-1252 code (an empty text, a code point outside
// the code page) has none.
std::string GlyphDateiName(std::string_view Ordner, unsigned char Code);
std::optional<std::string> GlyphDateiName(std::string_view Ordner, std::string_view Zeichen);
std::optional<std::string> GlyphDateiNameUnicode(std::string_view Ordner, char32_t Zeichen);

// Reads a glyph file's text: per line the first comma becomes a point and the leading number
// counts (blanks and tabs ignored, no number: 0); a flag above 0 is lit. Points follow to the
// end of the text, at least one. Error 62 when the text ends inside a point (a file of only
// its advance line, a blank line after the last point); error 6 for a number beyond Double.
SignGlyph GlyphTextLesen(std::string_view Text);
// The file of `Zeichen` in the folder in use: error 53 when it (or its folder) is missing or
// the character has no code, the reading errors above otherwise.
SignGlyph GlyphLesen(std::string_view Zeichen);
SignGlyph GlyphLesen(std::string_view Ordner, std::string_view Zeichen);

// The glyph editor's snapping of a coordinate to the help grid step (the grid value × 100):
// Int(Int(Wert + Raster / 2) / Raster) × Raster. A step of 0 or less leaves the value.
double AufRaster(double Wert, double Raster);

// The glyph being drawn: its points in drawing order and the largest and smallest X recorded
// (0 and 12000 when a glyph starts).
struct GlyphEntwurf {
    std::vector<GlyphPunkt> Punkte;
    double ZeichenMaxX = 0;
    double ZeichenMinX = 12000;
    // A click: snapped to the grid, counted for the largest and smallest X, appended.
    void PunktHinzufuegen(double X, double Y, bool Hell, double Raster);
};

// A glyph file's text: the advance, then X, Y and the colour flag of every point, each number
// in the print form with the current decimal separator (" 1500 " CR LF).
std::string GlyphText(const SignGlyph& Glyph);
// Saving: appends the closing dark point at (ZeichenMaxX, 4500) as a right-button click, then
// writes the advance ZeichenMaxX - ZeichenMinX + 1000 and the points as the whole file, replacing an old one only once it is complete. Errors of the file
// (76 folder missing, 75 no access) reach the caller with the old file unchanged.
void GlyphSpeichern(std::string_view Datei, GlyphEntwurf& Entwurf, double Raster);

} // namespace Zeichensatzdateien
