// The point appender (QDB_Import_Export.PunktAnhaengen).
#include "editor/generators/QDB_Import_Export.h"

#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/core/ZerlegeIn_Bytes.h"
#include "platform/vb/VBArray.h"
#include "platform/vb/VbError.h"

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

    vb::VBArray<uint8_t> bytes(0, 3);
    ZerlegeIn_Bytes::LongZerlegen(Farbe, bytes);
    LaserPoint& p = punkte(neu);
    p.X = x;
    p.Y = y;
    p.Farbe = static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(bytes(0), bytes(1), bytes(2)));
    p.Status = 0;
    if (Flag1) p.Status += 1;
    if (Flag2) p.Status += 2;

    return "Framezahl= " + std::to_string(figur.Frames.UBound() + 1) + " Punktzahl im  Frame" + std::to_string(Frame) +
           "= " + std::to_string(neu);
}

} // namespace QDB_Import_Export
