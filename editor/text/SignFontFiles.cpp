/*
 * Turns glyph files into point lists and drawn glyphs back into files. Reading picks the folder
 * through BuchstabenOrdnerIndex, builds the file name from the character code and parses the bytes
 * line by line. Writing starts from a GlyphEntwurf that has collected snapped points, adds the
 * closing point and prints the same line order that the parser expects. Nothing is cached here, so
 * a changed folder field takes effect at the next read.
 */
#include "editor/text/SignFontFiles.h"

#include "editor/core/Modul_Global.h"
#include "editor/core/TextLines.h"
#include "editor/options/formOptionen.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <cmath>

uint8_t BuchstabenOrdnerIndex = 0;

namespace Zeichensatzdateien {

namespace {

// A number as Print # writes it: Str's form with the locale's separator, one blank after.
void AppendPrinted(std::string& out, double value) {
    std::string s = vb::Str(value);
    const char separator = vb::DecimalSeparator();
    for (char& c : s)
        if (c == '.') c = separator;
    out += s;
    out += " \r\n";
}

// The leading number of one line, its first decimal comma read as a point.
double LeadingNumber(std::string_view line) {
    // "1,5" and "1.5" both give 1.5, so a file stays readable under a locale other than the one it
    // was written in.
    std::string text(line);
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
    return vb::Val(text);
}

std::string_view NextLine(TextLines& lines) {
    if (lines.AtEnd()) vb::Raise(vb::ErrInputPastEnd);
    return lines.Next();
}

} // namespace

bool IstZeichensatzEintrag(std::string_view Eintrag) { return Eintrag.find("@@ QD Font") != std::string_view::npos; }

uint8_t OrdnerNummerVonEintrag(std::string_view Eintrag) {
    if (Eintrag.find("Normal") != std::string_view::npos) return 0;
    if (Eintrag.find("Arial") != std::string_view::npos) return 2;
    return 1;
}

std::string BuchstabenOrdner() { return formOptionen.txtPfadBuchstaben(BuchstabenOrdnerIndex).Text(); }

std::string GlyphDateiName(std::string_view Ordner, unsigned char Code) {
    std::string name(Ordner);
    if (name.empty() || name.back() != '\\') name += '\\';
    return name + std::to_string(Code) + ".sgn";
}

std::optional<std::string> GlyphDateiName(std::string_view Ordner, std::string_view Zeichen) {
    if (Zeichen.empty()) return std::nullopt;
    // The cast keeps codes above 127 positive: byte 0xC4 gives "196.sgn", not "-60.sgn". Further
    // bytes of the text are ignored.
    return GlyphDateiName(Ordner, static_cast<unsigned char>(Zeichen.front()));
}

std::optional<std::string> GlyphDateiNameUnicode(std::string_view Ordner, char32_t Zeichen) {
    const int code = vb::CodePointToCp1252(Zeichen);
    if (code < 0) return std::nullopt;
    return GlyphDateiName(Ordner, static_cast<unsigned char>(code));
}

SignGlyph GlyphTextLesen(std::string_view Text) {
    TextLines lines(Text);
    SignGlyph glyph;
    glyph.Vorschub = LeadingNumber(NextLine(lines));
    // The body runs before the end is tested, so a text of only the advance line raises in
    // NextLine instead of giving a glyph without points.
    do {
        GlyphPunkt p;
        p.X = LeadingNumber(NextLine(lines));
        p.Y = LeadingNumber(NextLine(lines));
        p.Hell = LeadingNumber(NextLine(lines)) > 0;
        glyph.Punkte.push_back(p);
    } while (!lines.AtEnd());
    return glyph;
}

SignGlyph GlyphLesen(std::string_view Zeichen) { return GlyphLesen(BuchstabenOrdner(), Zeichen); }

SignGlyph GlyphLesen(std::string_view Ordner, std::string_view Zeichen) {
    const std::optional<std::string> name = GlyphDateiName(Ordner, Zeichen);
    if (!name) vb::Raise(vb::ErrFileNotFound);
    const vb::FileBytes bytes = vb::ReadFileBytes(*name);
    return GlyphTextLesen(bytes.View());
}

double AufRaster(double Wert, double Raster) {
    // Written as a negation so that a NaN step also returns the value and never reaches the
    // division.
    if (!(Raster > 0)) return Wert;
    // Halves go up: with step 500, 1250 becomes 1500 / 500 = 3, so 1500, while 1240 becomes 1490 /
    // 500 = 2.98, so 1000.
    return vb::Int(vb::Int(Wert + Raster / 2) / Raster) * Raster;
}

void GlyphEntwurf::PunktHinzufuegen(double X, double Y, bool Hell, double Raster) {
    X = AufRaster(X, Raster);
    Y = AufRaster(Y, Raster);
    // Compared after snapping, so the extremes match stored points; dark points count too.
    if (X > ZeichenMaxX) ZeichenMaxX = X;
    if (X < ZeichenMinX) ZeichenMinX = X;
    Punkte.push_back({X, Y, Hell});
}

std::string GlyphText(const SignGlyph& Glyph) {
    std::string out;
    AppendPrinted(out, Glyph.Vorschub);
    for (const GlyphPunkt& p : Glyph.Punkte) {
        AppendPrinted(out, p.X);
        AppendPrinted(out, p.Y);
        AppendPrinted(out, p.Hell ? kFarbeHell : 0);
    }
    return out;
}

void GlyphSpeichern(std::string_view Datei, GlyphEntwurf& Entwurf, double Raster) {
    // Must come before the advance is computed, as it can move the extremes: an empty draft (0 and
    // 12000) gets a point at X 0, both become 0 and the advance is 1000. The point stays in
    // Entwurf after the call.
    Entwurf.PunktHinzufuegen(Entwurf.ZeichenMaxX, kSchlusspunktY, false, Raster);
    SignGlyph glyph;
    glyph.Vorschub = Entwurf.ZeichenMaxX - Entwurf.ZeichenMinX + 1000;
    glyph.Punkte = Entwurf.Punkte;
    vb::File file;
    file.OpenReplacing(Datei, vb::OpenMode::Output);
    file.WriteText(GlyphText(glyph));
    file.Close();
}

} // namespace Zeichensatzdateien
