// Test-picture files (".bin"): a sequence of 8-byte point records, no header. Each record is
// X', Y' (int16, 0 … 4095, Y' pointing down), R, G, B and the intensity (the brightest
// channel; ignored on reading). Only frame 0 is stored, the parameters are not. Writing
// divides by 16.5 and reading multiplies by 16, so a picture saved and loaded again comes
// back smaller by 16 / 16.5 and the origin as (1, -1); the files in use rely on this.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/FigureParameters.h"
#include "editor/library/frmTestbild.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kRecord = 8;
constexpr double kMitte = 32767.0 / 16.0;  // 2047.9375
constexpr int kGroessterWert = 4095;

int16_t Lese16(const std::string& b, std::size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(b[at])) |
                                static_cast<uint16_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}

void Schreibe16(std::string& b, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    b += static_cast<char>(u & 0xFF);
    b += static_cast<char>(u >> 8);
}

} // namespace

void FrmHaupt::TestbildLaden(const std::string& Dateiname, int16_t FigurNr) {
    rt::ErrorTrap trap("TestbildLaden", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); }).OnAccessError([&] {
        return " 75. frmHaupt, Sub TestbildLaden          Fehler bei Zugriff auf Datei: " + Dateiname;
    });

    std::string bytes;
    if (!trap.Step([&] { bytes = vb::ReadWholeFile(Dateiname); })) return;

    // Every record is checked before anything changes: a file with a coordinate out of range
    // loads nothing (and is not deleted, whatever the box's title announces).
    const std::size_t anzahl = bytes.size() / kRecord;  // a partial record at the end is no point
    std::vector<LaserPoint> punkte;
    punkte.reserve(anzahl);
    for (std::size_t n = 0; n < anzahl; ++n) {
        const std::size_t at = n * kRecord;
        const int16_t x = Lese16(bytes, at), y = Lese16(bytes, at + 2);
        if (x < 0 || x > kGroessterWert || y < 0 || y > kGroessterWert) {
            frmStartFenster.HideForMessage();
            Antwortdbl = rt::MsgBox("Fehler # " + vb::CStr(int64_t{vb::ErrOverflow}) + " in frmHaupt TestbildLaden",
                                    rt::vbOKCancel, Dateiname + "will be deleted");
            return;
        }
        LaserPoint p;
        p.X = vb::CInt((x - kMitte) * 16);
        p.Y = vb::CInt((y - kMitte) * -16);
        p.Farbe = static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(static_cast<uint8_t>(bytes[at + 4]),
                                                                      static_cast<uint8_t>(bytes[at + 5]),
                                                                      static_cast<uint8_t>(bytes[at + 6])));
        p.Status = 4;  // no segment interpolation
        punkte.push_back(p);
    }

    if (!trap.Step([&] {
            if (FigurNr < Figures.LBound()) {
                const long alteUntergrenze = Figures.LBound();
                Figures.ReDimPreserve(FigurNr, Figures.UBound());
                for (long f = FigurNr; f < alteUntergrenze; ++f) Figures(f) = LeereFigur();
            }
            Figure& figur = Figures(FigurNr);
            if (!figur.Frames.IsDimensioned()) figur = LeereFigur();
            auto& ziel = figur.Frames(0).Punkte;
            // A frame always has point 0: an empty file leaves one dark point at the origin.
            if (punkte.empty()) {
                ziel.ReDim(0, 0);
                ziel(0) = LaserPoint{};
                return;
            }
            ziel.ReDim(0, static_cast<long>(punkte.size()) - 1);
            for (std::size_t i = 0; i < punkte.size(); ++i) ziel(static_cast<long>(i)) = punkte[i];
        }))
        return;
    if (!trap.Step([&] { Modul_Global::FigurParameterVorbelegen(FigurNr); })) return;
    trap.Step([&] { frmTestbild.Refresch_IconTestbild(FigurNr); });
}

void FrmHaupt::TestbildSpeichern(const std::string& Dateiname, int16_t FigurNr) {
    rt::ErrorTrap trap("TestbildSpeichern", "frmHaupt");
    trap.Before([] { frmStartFenster.HideForMessage(); }).OnAccessError([&] {
        return " 75. frmHaupt, Sub TestbildSpeichern was unable to safe file: " + Dateiname;
    });
    trap.Run([&] {
        std::string bytes;
        const auto& punkte = Figures(FigurNr).Frames(0).Punkte;
        for (long i = punkte.LBound(); i <= punkte.UBound(); ++i) {
            const LaserPoint& p = punkte(i);
            const uint8_t r = vb::CByte(Farbtabelle(p.Farbe, 0));
            const uint8_t g = vb::CByte(Farbtabelle(p.Farbe, 1));
            const uint8_t b = vb::CByte(Farbtabelle(p.Farbe, 2));
            Schreibe16(bytes, vb::CInt(p.X / 16.5 + kMitte));
            Schreibe16(bytes, vb::CInt(p.Y / -16.5 + kMitte));
            bytes += static_cast<char>(r);
            bytes += static_cast<char>(g);
            bytes += static_cast<char>(b);
            bytes += static_cast<char>(std::max({r, g, b}));
        }
        // A new file renamed over the old one: no stale records of a longer picture remain,
        // and a failed save keeps the old file.
        const int nr = vb::FreeFile();
        try {
            vb::OpenReplacing(nr, Dateiname, vb::OpenMode::Binary);
            vb::FileOf(nr).WriteText(bytes);
            vb::Close(nr);
        } catch (const vb::VbError&) {
            vb::CloseAbandon(nr);
            throw;
        }
    });
}
