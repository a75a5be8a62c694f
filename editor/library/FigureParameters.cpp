#include "editor/library/FigureParameters.h"

#include "editor/core/ShowData.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"

namespace Modul_Global {

void FigurParameterVorbelegen(long Figur) {
    vb::VBArray<double>& p = Figures(Figur).Params;
    // Channel values; 14 … 16 keep theirs.
    p(0) = 127;
    for (long i = 1; i <= 3; ++i) p(i) = 0;
    for (long i = 4; i <= 6; ++i) p(i) = 127;
    for (long i = 7; i <= 13; ++i) p(i) = 0;
    // One image, unshifted and unmirrored, at 100 %.
    p(180) = 1;
    p(181) = 1;
    p(182) = 100;
    for (long i = 183; i <= 186; ++i) p(i) = 0;
    // Kept values.
    p(140) = 127;
    for (long i = 141; i <= 143; ++i) p(i) = 0;
    for (long i = 144; i <= 146; ++i) p(i) = 127;
    for (long i = 147; i <= 156; ++i) p(i) = 0;
    // AutoStart for every channel, Abs.o.Speed for channels 0 … 13.
    for (long i = 120; i <= 136; ++i) p(i) = 1;
    for (long i = 0; i <= 13; ++i) {
        p(120 + i) = 1;
        p(20 + i) = 1;
    }
    // Limits and FlipFlop: the squeezes, centres, shifts and colours bounce, the rotations
    // wrap (FlipFlop of channel 0 keeps its value).
    for (int k = 0; k <= EffektKanal::Letzter; ++k) {
        p(240 + k) = EffektKanal::StandardGrenzen(k).Max;
        p(260 + k) = EffektKanal::StandardGrenzen(k).Min;
        if (k != EffektKanal::Groesse) p(280 + k) = k == 1 || k >= 14 ? 0 : 1;
    }
    p(164) = 1;
    p(398) = 1;
    p(397) = 0;
}

} // namespace Modul_Global

void FrmHaupt::Spezialfigur_ModusEinstellen(int16_t figur_nr) {
    vb::VBArray<double>& p = Figures(figur_nr).Params;
    p(0) = 127;
    for (long i = 1; i <= 3; ++i) p(i) = 0;
    for (long i = 4; i <= 6; ++i) p(i) = 110;
    for (long i = 7; i <= 13; ++i) p(i) = 0;
    for (long i = 20; i <= 32; ++i) p(i) = 1;
    p(33) = 0;
    for (long i = 120; i <= 132; ++i) p(i) = 1;
    p(133) = 0;
    p(140) = 127;
    for (long i = 141; i <= 143; ++i) p(i) = 0;
    for (long i = 144; i <= 146; ++i) p(i) = 110;
    for (long i = 147; i <= 153; ++i) p(i) = 0;
    p(160) = 0;
    p(161) = 1000;
    p(162) = 15000;
    p(163) = 10;
    for (long i = 164; i <= 166; ++i) p(i) = 0;
    p(182) = 100;
    p(398) = 1;
}
