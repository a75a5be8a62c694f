// The writing side of the ILDA show export: the palette section at the start of a path's
// file, and one frame per render pass appended from the export buffer IldaExportWerte.
//
// Every path file of an export starts empty: the frame writer opens it afresh, keeping only a
// palette section that IldaFarbPalettenHeaderSchreiben wrote for this export. Files are
// written beside the target and renamed over it when the export closes them, so an older
// export of that name is never mixed with the new frames.
#include "editor/core/ShowData.h"
#include "editor/import/Modul_HSV_Pango.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/IldaSections.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <set>
#include <string>

namespace {

constexpr int64_t kPalettenLaenge = 32 + 255 * 3;

// Files that hold a palette section written for the export running now.
std::set<std::string>& PalettenDateien() {
    static std::set<std::string> dateien;
    return dateien;
}

// The palette section this export wrote into the file, or "" when it has none.
std::string PalettenVorspann(const std::string& dateiname) {
    const std::string pfad = vb::ExistingPath(dateiname);
    if (PalettenDateien().erase(pfad) == 0) return {};
    vb::File datei;
    datei.Open(dateiname, vb::OpenMode::Binary, vb::OpenAccess::Read);
    if (datei.Lof() != kPalettenLaenge) return {};
    std::string bytes(static_cast<std::size_t>(kPalettenLaenge), '\0');
    datei.Get(bytes);
    datei.Close();
    return bytes;
}

// An export coordinate (0 … 65535 device units) kept inside 0 … 65534 in the buffer.
double Begrenzt(long index) {
    double& v = IldaExportWerte(index);
    if (v >= 65535) v = 65534;
    if (v <= 0) v = 0;
    return v;
}

void Koordinate(std::string& out, double v) {
    out.push_back(static_cast<char>(frmHaupt.IldaHighByte(v - 32767)));
    out.push_back(static_cast<char>(frmHaupt.IldaLowByte(v - 32767)));
}

// The index of a colour in the 6 × 6 × 6 cube of the old palette (39 … 254; black is 0).
uint8_t WuerfelIndex(uint8_t r, uint8_t g, uint8_t b) {
    const int index = 36 * (r / 51) + 6 * (g / 51) + b / 51 + 39;
    return static_cast<uint8_t>(index == 39 ? 0 : index);
}

// The index of a colour in the 64-colour standard palette; -1 for a colour too dark.
int16_t StandardIndex(uint8_t r, uint8_t g, uint8_t b) {
    double h = 0, s = 0, v = 0;
    Modul_HSV_Pango::Bestimme_HSV(r, g, b, h, s, v);
    return Modul_HSV_Pango::HSVnachPalettenIndex(h, s, v);
}

} // namespace

void FrmHaupt::IldaFarbPalettenHeaderSchreiben(const std::string& dateiname) {
    rt::ErrorTrap trap("IldaFarbPalettenHeaderSchreiben", "frmHaupt");
    trap.Short().OnAccessError([&] {
        return " 75. frmHaupt, Sub IldaFarbPalettenHeaderSchreiben          Fehler bei Zugriff auf Datei: " + dateiname;
    });
    trap.Run([&] {
        const std::string bytes = IldaAbschnitt::Palette();
        const int nr = vb::FreeFile();
        vb::OpenReplacing(nr, dateiname, vb::OpenMode::Binary);
        try {
            vb::Put(nr, int64_t{1}, bytes);
            vb::Close(nr);
        } catch (...) {
            vb::CloseAbandon(nr);
            throw;
        }
        PalettenDateien().insert(vb::ExistingPath(dateiname));
    });
}

void FrmHaupt::Ilda_RGBFrameHinzufuegen(const std::string& dateiname, int16_t hardware_nr) {
    rt::ErrorTrap trap("Ilda_RGBFrameHinzufuegen", "frmHaupt");
    trap.Short().OnAccessError([&] {
        return " 75. frmHaupt, Sub Ilda_RGBFrameHinzufuegen          Fehler bei Zugriff auf Datei: " + dateiname;
    });
    const long p = hardware_nr;
    trap.Run([&] {
        if (!IldaDateiOffen(p)) {
            const std::string vorspann = PalettenVorspann(dateiname);
            const int nr = vb::FreeFile();
            IldaDateiNr(p) = static_cast<int16_t>(nr);
            vb::OpenReplacing(nr, dateiname, vb::OpenMode::Binary);
            if (!vorspann.empty()) vb::Put(nr, int64_t{1}, vorspann);
            ShowExportSchreibPos(p) = vb::LOF(nr) + 1;
            IldaDateiOffen(p) = true;
        }
        rt::DoEvents();
        // One record per point but the last, which gives only its colour. A pass without a
        // record (an empty buffer, or one point) is written as one blanked record at the
        // centre: a section of 0 records is the end section to every reader, and the frames
        // after it would be lost.
        const long punkte = IldaExportPunktzahl < 0 ? 0 : IldaExportPunktzahl / 5;
        const bool leer = punkte == 0;
        const long n = leer ? 1 : punkte;
        auto wert = [&](long k, long i) -> uint8_t { return leer ? 0 : vb::CByte(IldaExportWerte(5 * k + i)); };
        rt::DoEvents();

        std::string out;
        if (!IldaOhneFarbtabelle && !IldaFormat5) {
            IldaAbschnitt::Kopf16Setzen(n);
            IldaAbschnitt::KopfAnhaengen(out, 16);
            for (long k = 0; k < n; ++k)
                for (long c = 2; c <= 4; ++c) out.push_back(static_cast<char>(wert(k, c)));
        }
        const uint8_t format = IldaFormat5 ? 5 : IldaFormat0 ? 0 : 1;
        IldaAbschnitt::Kopf32Setzen(format, n, IldaFrameNummer, IldaFrameAnzahl, vb::CByte(AktuellerAusgabeWeg));
        IldaAbschnitt::KopfAnhaengen(out, 32);
        for (long k = 0; k < n; ++k) {
            Koordinate(out, leer ? 32767 : Begrenzt(5 * k));
            Koordinate(out, leer ? 32767 : Begrenzt(5 * k + 1));
            // The record takes the colour of the next point.
            const uint8_t r = wert(k, 7);
            const uint8_t g = wert(k, 8);
            const uint8_t b = wert(k, 9);
            const int letzter = k == n - 1 ? 128 : 0;
            if (format == 5) {
                uint8_t farben[9] = {};  // record bytes 6 … 8 at their own numbers
                farben[7] = g;
                farben[7 + IldaRotVersatz] = r;
                farben[7 + IldaBlauVersatz] = b;
                const bool dunkel = r == 0 && g == 0 && b == 0;
                out.push_back(static_cast<char>(letzter + (dunkel ? 64 : 0)));
                for (int i = 6; i <= 8; ++i) out.push_back(static_cast<char>(farben[i]));
            } else {
                // Format 1: the old palette's cube, black as 0; format 0: the standard
                // palette, a colour too dark for it as 0. Both are written blanked.
                int index = 0;
                bool dunkel = leer;
                if (format == 1) {
                    index = leer ? 0 : WuerfelIndex(r, g, b);
                    dunkel = index == 0;
                } else {
                    index = leer ? -1 : StandardIndex(r, g, b);
                    dunkel = index < 0;
                    if (dunkel) index = 0;
                    out.append(2, '\0');  // Z = 0
                }
                out.push_back(static_cast<char>(letzter + (dunkel ? 64 : 0)));
                out.push_back(static_cast<char>(index));
            }
        }
        vb::Put(IldaDateiNr(p), ShowExportSchreibPos(p), out);
        ShowExportSchreibPos(p) += static_cast<int64_t>(out.size());
    });
}
