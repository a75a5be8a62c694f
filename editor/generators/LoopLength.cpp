// The loop length (KleisterGemeinsamerVielfacher.KGVBerechnen): prime factorisation over the
// primes up to 1000.
#include "editor/generators/KleisterGemeinsamerVielfacher.h"

#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <vector>

namespace KleisterGemeinsamerVielfacher {

double KGVBerechnen(vb::VBArray<double>& Werte) {
    // The prime list is built on every call, the events running after each candidate.
    std::vector<int> primzahlen{2};
    for (int n = 3; n <= 1000; ++n) {
        bool teilbar = false;
        for (int p : primzahlen)
            if (n % p == 0) {
                teilbar = true;
                break;
            }
        if (!teilbar) primzahlen.push_back(n);
        rt::DoEvents();
    }

    std::vector<int> hoechste(primzahlen.size(), 0);
    if (Werte.IsDimensioned() && Werte.Count() > 0) {
        for (long i = Werte.LBound(); i <= Werte.UBound(); ++i) {
            // 0 is divisible by every prime: it would be divided for ever.
            if (vb::CLng(Werte(i)) == 0) continue;
            for (std::size_t k = 0; k < primzahlen.size(); ++k) {
                int aktuell = 0;
                while (vb::Mod(Werte(i), primzahlen[k]) == 0) {
                    Werte(i) = Werte(i) / primzahlen[k];
                    ++aktuell;
                    rt::DoEvents();
                }
                if (hoechste[k] < aktuell) hoechste[k] = aktuell;
            }
        }
    }

    double ergebnis = 1;
    for (std::size_t k = 0; k < primzahlen.size(); ++k) ergebnis = std::pow(primzahlen[k], hoechste[k]) * ergebnis;
    return ergebnis;
}

} // namespace KleisterGemeinsamerVielfacher
