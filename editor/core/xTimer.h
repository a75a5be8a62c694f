#pragma once
// The stopwatch class: millisecond readings from the performance counter of the current
// clock (win::CurrentClock, virtual in tests). A reading is Halt() followed at once by
// RunTime(); an instance that is never started reads the counter's time since its zero point.
#include <cstdint>

class xTimer {
public:
    xTimer();  // reads the counter frequency

    // Reads the counter twice back to back and keeps the cost of one read.
    void Calibrieren();
    void Halt();   // counter -> StopZaehler
    void Start();  // counter -> StartZaehler
    // (StopZaehler - StartZaehler) / Frequenz * 1000 - Kalibrierung; reads no counter.
    double RunTime() const;

    // A counter value as a double from its unsigned low and high 32-bit halves.
    static double ZaehlerUmrechnen(int64_t zaehler);

private:
    double Kalibrierung = 0;
    int64_t StartZaehler = 0;
    int64_t StopZaehler = 0;
    int64_t Frequenz = 0;
};
