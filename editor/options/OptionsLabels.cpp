/*
 * Turns slider values into label texts by dividing each by its slider's scale; the two percentages
 * with limited decimals are rounded to whole steps before the last division.
 */
#include "editor/options/OptionsLabels.h"

#include "platform/vb/Numbers.h"

namespace optionen_labels {

std::string Zahl(double v) { return vb::CStr(v); }

std::string GeometrieWert(int k, int v) {
    switch (k) {
    case 1:
    case 2: return Zahl(v / 20.0) + "%";
    case 4:
    case 5:
    case 6: return Zahl(v / 50.0) + "\xB0";
    case 7: return Zahl(v);
    default: return Zahl(v / 10.0) + "%";
    }
}

std::string MaximalPower(int v) { return Zahl(vb::CInt(v / 765.0 * 1000) / 10.0) + " %"; }

// 1000 / 16 = 62.5 rounds to 62, giving "3.1%".
std::string SoftBorder(int v) { return Zahl(vb::CInt(v / 16.0) / 20.0) + "%"; }

} // namespace optionen_labels
