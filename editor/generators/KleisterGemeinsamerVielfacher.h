#pragma once
// The loop length of the wave generator: the least common multiple of whole numbers.
#include "platform/vb/VBArray.h"

namespace KleisterGemeinsamerVielfacher {

// The least common multiple of the elements' prime factors up to 997 (larger prime factors
// drop out). The elements are divided in place: afterwards each holds its factors above 997
// (1 when it has none), with its sign. Pending window events run once per prime candidate
// and once per division. A zero element contributes nothing and stays 0.
double KGVBerechnen(vb::VBArray<double>& Werte);

} // namespace KleisterGemeinsamerVielfacher
