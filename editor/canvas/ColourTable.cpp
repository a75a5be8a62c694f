// The standard colour table (the 12-bit cube) and the built-in favourite colours.
#include "editor/canvas/ColourTable.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/options/formOptionen.h"
#include "editor/output/ColourCurves.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <array>

namespace {

// R, G, B of favourite swatches 0 … 19.
constexpr std::array<std::array<int, 3>, 20> kLieblingsfarben{{
    {0, 0, 0},       {255, 0, 0},     {255, 128, 0},   {255, 255, 0},   {128, 255, 0},
    {0, 255, 0},     {0, 255, 128},   {0, 255, 255},   {0, 128, 255},   {0, 0, 255},
    {128, 0, 255},   {255, 0, 255},   {255, 0, 128},   {255, 255, 255}, {128, 255, 255},
    {128, 128, 255}, {255, 128, 255}, {255, 128, 128}, {255, 255, 128}, {128, 255, 128},
}};

std::int32_t TabellenFarbe(long nr) {
    return gfx::RGB(vb::CInt(Farbtabelle(nr, 0)), vb::CInt(Farbtabelle(nr, 1)), vb::CInt(Farbtabelle(nr, 2)));
}
} // namespace

void StandardFarbwuerfelSchreiben(vb::VBArray2<double>& Tabelle) {
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b) {
                // r, g and b act as base-16 digits, so rows 0 … 4095 are each written once: 1, 2,
                // 3 gives 256 + 32 + 3 = 291, holding (17, 34, 51). Factor 17 takes step 15 to
                // exactly 255.
                const long nr = r * 256 + g * 16 + b;
                Tabelle(nr, 0) = r * 17;
                Tabelle(nr, 1) = g * 17;
                Tabelle(nr, 2) = b * 17;
            }
}

// The cube must be written first, because the corrections then rebuild each output's copy from
// Farbtabelle. Step's result is ignored, so the loop goes on to the next output whatever it
// returns.
void FrmHaupt::Standard_QDL_Palette_erstellen() {
    rt::ErrorTrap trap("Standard_QDL_Palette_erstellen", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    trap.Step([] { StandardFarbwuerfelSchreiben(); });
    const KennlinienSammlung sammlung;
    for (int16_t k = 0; k <= LetzteAusgabe; ++k) trap.Step([k] { formOptionen.FarbenKorrigieren(k); });
}

// Covers swatches 0 … 19; higher ones keep their tag and colour. Farbe serves as the working
// variable, so the current selection changes too.
void FrmHaupt::LieblingsfarbenResetBelegen() {
    rt::ErrorTrap trap("LieblingsfarbenResetBelegen", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    for (int i = 0; i < static_cast<int>(kLieblingsfarben.size()); ++i) {
        trap.Step([&] {
            const auto& c = kLieblingsfarben[static_cast<std::size_t>(i)];
            Farbe = Modul_Global::FarbNummerAusRGB(c[0], c[1], c[2]);
            Pic_Lieblingsfarbe(i).SetTag(vb::CStr(Farbe));
            // Taken from the table, not from c: 128 is no multiple of 17, so the standard cube
            // offers only 119 or 136 near it.
            Pic_Lieblingsfarbe(i).SetBackColor(TabellenFarbe(vb::CLng(Farbe)));
        });
    }
}
