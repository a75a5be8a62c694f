/*
 * Turns two stored performance counter readings into milliseconds: their difference is divided by
 * the frequency, and the calibrated cost of one read is taken off.
 */
#include "editor/core/xTimer.h"

#include "platform/win/Clock.h"

xTimer::xTimer() : Frequenz(win::QueryPerformanceFrequency()) {}

// Overwrites both stored readings, so it belongs before Start; called during a measurement it
// would lose the starting point.
void xTimer::Calibrieren() {
    StartZaehler = win::QueryPerformanceCounter();
    StopZaehler = win::QueryPerformanceCounter();
    Kalibrierung = (ZaehlerUmrechnen(StopZaehler) - ZaehlerUmrechnen(StartZaehler)) /
                   ZaehlerUmrechnen(Frequenz) * 1000.0;
}

void xTimer::Halt() { StopZaehler = win::QueryPerformanceCounter(); }

void xTimer::Start() { StartZaehler = win::QueryPerformanceCounter(); }

double xTimer::RunTime() const {
    return (ZaehlerUmrechnen(StopZaehler) - ZaehlerUmrechnen(StartZaehler)) / ZaehlerUmrechnen(Frequenz) *
               1000.0 -
           Kalibrierung;
}

double xTimer::ZaehlerUmrechnen(int64_t zaehler) {
    // Both halves unsigned, so the value keeps growing when the low word passes 2^31.
    const auto bits = static_cast<uint64_t>(zaehler);
    // 2^31 stays 2147483648 here; as a signed half it would turn negative.
    const auto low = static_cast<uint32_t>(bits & 0xFFFFFFFFu);
    const auto high = static_cast<uint32_t>(bits >> 32);
    return static_cast<double>(low) + static_cast<double>(high) * 4294967296.0;
}
