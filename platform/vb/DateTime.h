#pragma once
// The language's Date for the time of day: days since 30 December 1899, the fraction the
// time of day. `Now` and `Time` read it at whole seconds, as the language does.
//
// The reading follows a monotonic clock source. The window platform installs its clock
// (real or a test's virtual clock), so a time of day a test set with SetNow moves on with
// that clock; without SetNow the system's local time of day is used.
#include <cstdint>
#include <string>

namespace vb {

// Date and time of day now, whole seconds.
double Now();
// The time of day now (the fraction of Now), whole seconds.
double Time();
// From now on, Now() reads `date` at this moment and moves on with the clock source (tests).
void SetNow(double date);
// Back to the system's local time of day.
void ResetNow();
// The clock source in nanoseconds (monotonic); nullptr: the steady system clock.
void SetDateClock(int64_t (*nowNs)());

// The time part of a Date as "hh:mm:ss" (the standard string form of a time; a negative
// value counts as its absolute value, a value of a day or more keeps only its time part).
std::string TimeString(double date);
// The date part of a Date as "dd.mm.yyyy" (the short date the program's German locale writes;
// the time of day is dropped).
std::string DateString(double date);
// A Date of the given time of day on day 0.
double TimeSerial(int hour, int minute, int second);

} // namespace vb
