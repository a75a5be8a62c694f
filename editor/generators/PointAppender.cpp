// The point appender (QDB_Import_Export.PunktAnhaengen).
#include "editor/generators/QDB_Import_Export.h"

#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "platform/vb/VBArray.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace QDB_Import_Export {

std::string PunktAnhaengen(int16_t x, int16_t y, int32_t Farbe, int16_t Frame, const bool& Flag1, const bool& Flag2) {
    if (Frame < 0) return "";
    Figure& figur = Figures(0);
    // Checked before anything grows, so a refused point leaves the figure as it was.
    const long letzter = figur.Frames.UBound();
    if (Frame <= letzter && figur.Frames(Frame).Punkte.UBound() >= kMaxPunkteProFrame)
        throw vb::VbError(vb::ErrOverflow);
    for (long i = letzter + 1; i <= Frame; ++i) {
        figur.Frames.ReDimPreserve(i);
        figur.Frames(i).Punkte.ReDim(0, 0);
    }
    vb::VBArray<LaserPoint>& punkte = figur.Frames(Frame).Punkte;
    const long neu = punkte.UBound() + 1;
    punkte.ReDimPreserve(neu);

    // The colour's bytes, low byte first, as LongZerlegen splits them (without a byte array
    // per point: the generators append hundreds of thousands).
    const auto rgb = static_cast<uint32_t>(Farbe);
    LaserPoint& p = punkte(neu);
    p.X = x;
    p.Y = y;
    p.Farbe = static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    p.Status = 0;
    if (Flag1) p.Status += 1;
    if (Flag2) p.Status += 2;

    // Written into one buffer: the text is built for every point and read by nobody.
    char text[80];
    char* at = text;
    auto put = [&at, &text](std::string_view s) {
        at = std::copy_n(s.begin(), std::min<std::size_t>(s.size(), static_cast<std::size_t>(text + sizeof text - at)), at);
    };
    auto number = [&at, &text](long n) { at = std::to_chars(at, text + sizeof text, n).ptr; };
    put("Framezahl= ");
    number(figur.Frames.UBound() + 1);
    put(" Punktzahl im  Frame");
    number(Frame);
    put("= ");
    number(neu);
    return std::string(text, at);
}

} // namespace QDB_Import_Export
