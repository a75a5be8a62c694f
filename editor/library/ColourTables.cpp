// The colour table commands: reset to the standard table and the favourite colours, the old
// cyclic palette of two ILDA export choices, and the foreign colour table.
#include "editor/library/ColourTables.h"

#include "editor/canvas/ColourTable.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/output/ColourCurves.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/App.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"

#include <array>
#include <string>

namespace {
constexpr int kLieblingsfarben = 24;

// Writes one row of Farbtabelle, with red, green and blue in columns 0, 1 and 2. The corrected
// output tables do not follow by themselves, so whoever changes rows calls AusgabenKorrigieren
// afterwards.
void Setzen(long nr, double r, double g, double b) {
    Farbtabelle(nr, 0) = r;
    Farbtabelle(nr, 1) = g;
    Farbtabelle(nr, 2) = b;
}
} // namespace

namespace Farbtabellen {

void PaletteAnsichtNeuZeichnen() {
    // The index runs from LBound to UBound and Exists is asked first, so a gap in the control
    // array is skipped and not indexed.
    for (int i = frmHaupt.OptFarbAchse.LBound(); i <= frmHaupt.OptFarbAchse.UBound(); ++i)
        if (frmHaupt.OptFarbAchse.Exists(i) && frmHaupt.OptFarbAchse(i).Value())
            frmHaupt.Palette_Darstellen(static_cast<uint8_t>(i), static_cast<uint8_t>(frmHaupt.scrFarbe3.Value()));
}

void AusgabenKorrigieren() {
    // Lives until the last output is done, so it spans all the FarbenKorrigieren calls and not
    // just one of them.
    const KennlinienSammlung sammlung;
    for (int16_t k = 0; k <= LetzteAusgabe; ++k) formOptionen.FarbenKorrigieren(k);
}

void IconsNeuZeichnen() {
    const int anzahl = frmHaupt.lstFiguren.ListCount();
    for (int i = 0; i < anzahl; ++i) frmIcons.Refresch_Icon(i, 0);
}

void LeinwandNeuZeichnen() { frmHaupt.BildMalen(EditorSpur, false); }

} // namespace Farbtabellen

// The new table has to stand before anything drawn or computed from it: palette view, output
// tables, icons and canvas all follow it. FarbenAuf_QD_FarbenAendern also calls this after
// renumbering its points.
void FrmHaupt::cmdNewFarbpalette_Click() {
    rt::ErrorTrap trap("cmdNewFarbpalette_Click", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    // Kept from before the first step and put back near the end, so the selected colour number
    // survives whatever the steps between do to Farbe.
    double gemerkt = Farbe;
    trap.Step([&] { Standard_QDL_Palette_erstellen(); });
    trap.Step([] { Farbtabellen::PaletteAnsichtNeuZeichnen(); });
    for (int i = 0; i < kLieblingsfarben; ++i)
        trap.Step([&] {
            Pic_Lieblingsfarbe(i).SetBackColor(0);
            Pic_Lieblingsfarbe(i).SetTag("0");
        });
    trap.Step([&] { LieblingsfarbenResetBelegen(); });
    // Saved in a second loop after LieblingsfarbenResetBelegen, so the INI file gets the tags as
    // they stand then and not the zeros of the loop above.
    for (int i = 0; i < kLieblingsfarben; ++i)
        trap.Step([&] {
            INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "frmhaupt.Pic_Lieblingsfarbe(" + std::to_string(i) + ").tag",
                                                vb::CSng(Pic_Lieblingsfarbe(i).Tag()));
        });
    trap.Step([] { Farbtabellen::AusgabenKorrigieren(); });
    trap.Step([] { Farbtabellen::IconsNeuZeichnen(); });
    trap.Step([&] {
        Farbe = gemerkt;
        FarbNummerMarkieren(Farbe);
    });
    trap.Step([] { Farbtabellen::LeinwandNeuZeichnen(); });
}

void FrmHaupt::alte_paletteErstellen() {
    rt::ErrorTrap trap("alte_paletteErstellen", "frmHaupt");
    trap.Short(" in frmHaupt alte_PaletteErstellen");
    // Red, green, blue, yellow, magenta, cyan, white, seven times over from colour 1 on.
    static constexpr std::array<std::array<double, 3>, 7> kSieben{{
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    }};
    trap.Step([] {
        for (long nr = 1; nr <= 49; ++nr) {
            // Colour 1 gives index 0 (red), 7 gives 6 (white) and 8 gives red again.
            const auto& c = kSieben[static_cast<std::size_t>((nr - 1) % 7)];
            Setzen(nr, c[0], c[1], c[2]);
        }
    });
    trap.Step([] { Setzen(0, 0, 0, 0); });
    // The 6 × 6 × 6 cube from colour 39 on replaces the cycle there (red slowest).
    trap.Step([] {
        // Six steps of 51 per channel make 216 colours, numbers 39 to 254: 39 is black, 40 is (0,
        // 0, 51), 45 is (0, 51, 0), 75 is (51, 0, 0) and 254 is white. This must run after the
        // cycle, which also writes 39 to 49; of the cycle only 1 to 38 remain.
        long nr = 39;
        for (int r = 0; r <= 255; r += 51)
            for (int g = 0; g <= 255; g += 51)
                for (int b = 0; b <= 255; b += 51) Setzen(nr++, r, g, b);
    });
    trap.Step([] { Farbtabellen::AusgabenKorrigieren(); });
}

void FrmHaupt::mnuPangolinFarbtabelleLaden_Click() {
    Modul_Global::FremdFarbtabelleInKraft();
    Farbtabellen::LeinwandNeuZeichnen();
}

namespace Modul_Global {

void FremdFarbtabelleLaden() {
    const std::string gemerkt = frmHaupt.DateinameFarbpalette;
    std::string ordner = rt::App.Path();
    if (ordner.empty() || (ordner.back() != '/' && ordner.back() != '\\')) ordner += '/';
    // FarbpaletteLaden takes no argument, so the file name is passed through this member and the
    // user's own name is put back afterwards.
    frmHaupt.DateinameFarbpalette = ordner + kFremdFarbtabelleDatei;
    frmHaupt.FarbpaletteLaden();
    frmHaupt.DateinameFarbpalette = gemerkt;
}

void FremdFarbtabelleInKraft() {
    FremdFarbtabelleLaden();
    // Must come before AusgabenKorrigieren, or the outputs' corrected tables would still be built
    // from the lit colour 0.
    for (long c = 0; c <= 2; ++c) Farbtabelle(0, c) = 0;
    Farbtabellen::AusgabenKorrigieren();
}

} // namespace Modul_Global
