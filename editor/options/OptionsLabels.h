#pragma once
// Value texts of the options pages' labels, shared by the refresh and the change handlers so
// that a label reads the same whether its slider moved or the page was refilled.
#include <string>

namespace optionen_labels {

// A number as the labels show it: shortest decimal form, the system's decimal separator.
std::string Zahl(double v);
// The value label of geometry slider k (0 … 9) at slider value v: sizes v / 10 and shifts
// v / 20 with "%", rotation and keystone the angle they store (v / 50) with "°", the
// laser-to-wall distance v alone.
std::string GeometrieWert(int k, int v);
// The power limit v (255 … 765) in percent of 765, one decimal: "65.4 %".
std::string MaximalPower(int v);
// The soft-border width v (0 … 16000) in percent: v / 16 to a whole number (halves to even),
// then / 20: "3.1%".
std::string SoftBorder(int v);

} // namespace optionen_labels
