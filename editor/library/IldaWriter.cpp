// ILDA export of the edited figure: frmHaupt.cmdExportIlda_Click and frmHaupt.IldaSpeichern.
//
// The file is written afresh into a temporary file beside the target and renamed over it at
// the end, so an export that fails never destroys an older file of that name. A section is
// built whole before it is written: a section that fails (a count beyond its header field)
// leaves no partial bytes in the file.
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/library/ColourTables.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/IldaSections.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <optional>
#include <string>

namespace {

std::string Text(int number) { return MessageTable(Sprache, number); }

// The question of the six export choices, one text after the other with two CRs between.
std::string WahlFrage() {
    std::string frage;
    for (int n : {745, 746, 747, 748, 749, 750, 1097, 751}) {
        if (!frage.empty()) frage += "\r\r";
        frage += Text(n);
    }
    return frage;
}

// What a choice writes.
struct Wahl {
    bool palette = false;        // palette section at the start
    bool tabelle = false;        // 24-bit colour table before each frame
    uint8_t format = 1;          // frame format
    uint8_t endeFormat = 1;      // format byte of the end section
};
std::optional<Wahl> WahlAus(double antwort) {
    if (antwort == 1) return Wahl{false, true, 1, 1};
    if (antwort == 2) return Wahl{true, true, 1, 1};
    if (antwort == 3) return Wahl{false, false, 1, 1};
    if (antwort == 4) return Wahl{true, false, 1, 1};
    if (antwort == 5) return Wahl{false, false, 5, 5};
    if (antwort == 6) return Wahl{false, false, 0, 1};
    return std::nullopt;
}

void Koordinate(std::string& out, int16_t v) {
    // The high and low byte of the signed 16-bit form (IldaHighByte and IldaLowByte of v).
    out.push_back(static_cast<char>(static_cast<uint16_t>(v) >> 8));
    out.push_back(static_cast<char>(static_cast<uint16_t>(v) & 0xFF));
}

// The colour table (choices 1 and 2) and the frame section of one frame.
//
// A frame without points is written as one blanked point at the origin: a section of 0
// records is the end section to every reader, so all later frames would be lost.
void FrameBauen(std::string& out, const FigureFrame& frame, long k, long gesamt, const Wahl& wahl) {
    const bool leer = frame.Punkte.UBound() < 1;
    const long n = leer ? 1 : frame.Punkte.UBound();
    const LaserPoint dunklerPunkt{};
    auto punkt = [&](long j) -> const LaserPoint& { return leer ? dunklerPunkt : frame.Punkte(j); };
    // Colour bytes 0 … 255 of a point; the blanked stand-in is black whatever entry 0 holds.
    auto farbe = [&](const LaserPoint& p, long c) { return leer ? 0.0 : Farbtabelle(p.Farbe, c); };
    if (wahl.tabelle) {
        IldaAbschnitt::Kopf16Setzen(n);
        IldaAbschnitt::KopfAnhaengen(out, 16);
        for (long j = 1; j <= n; ++j)
            for (long c = 0; c <= 2; ++c) out.push_back(static_cast<char>(vb::CByte(farbe(punkt(j), c))));
    }
    IldaAbschnitt::Kopf32Setzen(wahl.format, n, k, gesamt, 0);
    IldaAbschnitt::KopfAnhaengen(out, 32);
    for (long j = 1; j <= n; ++j) {
        const LaserPoint& p = punkt(j);
        const double r = farbe(p, 0), g = farbe(p, 1), b = farbe(p, 2);
        const bool dunkel = r == 0 && g == 0 && b == 0;
        const auto status = static_cast<char>((dunkel ? 64 : 0) + (j == n ? 128 : 0));
        Koordinate(out, p.X);
        Koordinate(out, p.Y);
        if (wahl.format == 5) {
            uint8_t farben[9] = {};  // record bytes 6 … 8 at their own numbers
            farben[7] = vb::CByte(g);
            farben[7 + IldaBlauVersatz] = vb::CByte(b);
            farben[7 + IldaRotVersatz] = vb::CByte(r);
            out.push_back(status);
            for (int i = 6; i <= 8; ++i) out.push_back(static_cast<char>(farben[i]));
        } else {
            if (wahl.format == 0) out.append(2, '\0');  // Z = 0
            out.push_back(status);
            out.push_back(static_cast<char>(dunkel ? 0 : 254));
        }
    }
}

} // namespace

void FrmHaupt::cmdExportIlda_Click() {
    rt::ErrorTrap trap("cmdExportIlda_Click", "frmHaupt");
    trap.Step([&] {
        dlgDatei.SetFileName("");
        dlgDatei.SetFilter("*.ild(Ilda)|*.ild");
        dlgDatei.SetDialogTitle(Text(195));
    });
    PicFigur_Sperren = true;
    trap.Step([&] {
        dlgDatei.ShowSave();
        if (dlgDatei.FileName().empty()) return;
        // An older file of that name is replaced when the export closes its file.
        rt::DoEvents();
        DateiNameIlda = dlgDatei.FileName();
        IldaSpeichern();
    });
    PicFigur_Sperren = false;
}

void FrmHaupt::IldaSpeichern() {
    rt::ErrorTrap trap("IldaSpeichern", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .OnAnswer([this](int a) { Antwortdbl = a; })
        .OnAccessError([this] {
            return " 75. frmHaupt, Sub IldaSpeichern          Fehler bei Zugriff auf Datei: " + DateiNameIlda;
        });
    int nr = 0;
    bool offen = false;
    // A failed export keeps an older file: the new one is dropped.
    auto aufgeben = [&] {
        if (offen) vb::CloseAbandon(nr);
        Modul_Global::FortschrittAnzeigen(1, 1, "");
    };
    auto schliessen = [&] {
        vb::Close(nr);
        offen = false;
    };

    if (!trap.Step([&] {
            nr = vb::FreeFile();
            vb::OpenReplacing(nr, DateiNameIlda, vb::OpenMode::Binary);
            offen = true;
        }))
        return aufgeben();
    FortschrittAbbruchMoeglich = true;
    FortschrittAbgebrochen = false;

    // An answer that is not a number (also the input box's Cancel) writes nothing.
    AntwortStr = rt::InputBox(WahlFrage(), "", "5");
    if (!vb::IsNumeric(AntwortStr)) return aufgeben();
    Antwortdbl = vb::CDbl(AntwortStr);
    const std::optional<Wahl> wahl = WahlAus(Antwortdbl);

    if (wahl) {
        if (wahl->palette &&
            !trap.Step([&] {
                alte_paletteErstellen();
                Farbtabellen::PaletteAnsichtNeuZeichnen();
                rt::DoEvents();
                vb::Put(nr, IldaAbschnitt::Palette());
                cmdNewFarbpalette_Click();
                rt::DoEvents();
            }))
            return aufgeben();

        std::string puffer;
        const long frames = Figures(Tracks(EditorSpur).Figur).Frames.UBound() + 1;
        for (long k = 0; k < frames; ++k) {
            Modul_Global::FortschrittAnzeigen(k, frames - 1, "");
            if (FortschrittAbgebrochen) {
                // Cancelled: what was written stays, without an end section.
                Modul_Global::FortschrittAnzeigen(1, 1);
                schliessen();
                return;
            }
            if (!trap.Step([&] {
                    puffer.clear();
                    FrameBauen(puffer, Figures(Tracks(EditorSpur).Figur).Frames(k), k, frames, *wahl);
                    vb::Put(nr, puffer);
                }))
                return aufgeben();
        }
        if (!trap.Step([&] {
                std::string ende;
                IldaAbschnitt::Kopf32Setzen(wahl->endeFormat, 0, 0, frames, 0);
                IldaAbschnitt::KopfAnhaengen(ende, 32);
                vb::Put(nr, ende);
            }))
            return aufgeben();
    }
    if (!trap.Step([&] { schliessen(); })) return aufgeben();
    Modul_Global::FortschrittAnzeigen(1, 1, "");
    Modul_Global::FortschrittAnzeigen(1, 1, "");
}
