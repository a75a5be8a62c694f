/*
 * Reads the current Date and turns Dates into text. Now() takes the system's local time or, after
 * SetNow, the anchored Date plus the time the clock source has run since; Time() is cut from Now()
 * and so follows the same choice. The anchor variables are not atomic, so SetNow and ResetNow must
 * not run while another thread calls Now().
 */
#include "platform/vb/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace vb {

namespace {

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<int64_t (*)()> clockSource{&SteadyNs};
// A time of day set by a test: the Date at anchorNs on the clock source.
bool anchored = false;
double anchorDate = 0;
int64_t anchorNs = 0;

// Days from 1 March 0000 style civil date to the day number (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The term with 153 gives the days before the month, counted from March: 0 for March, 31 for
    // April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

double SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm lt{};
    localtime_r(&t, &lt);
    const int64_t tag = DaysFromCivil(lt.tm_year + 1900, static_cast<unsigned>(lt.tm_mon + 1),
                                      static_cast<unsigned>(lt.tm_mday)) -
                        DaysFromCivil(1899, 12, 30);
    return static_cast<double>(tag) + (lt.tm_hour * 3600.0 + lt.tm_min * 60.0 + lt.tm_sec) / 86400.0;
}

// The small addition keeps a product that lands just under a whole second from dropping to the
// second before.
double WholeSeconds(double date) { return std::floor(date * 86400.0 + 1e-6) / 86400.0; }

} // namespace

// Install the source before SetNow: an existing anchor keeps the old source's reading, and the
// difference to a new source would mean nothing.
void SetDateClock(int64_t (*nowNs)()) { clockSource.store(nowNs ? nowNs : &SteadyNs); }

void SetNow(double date) {
    anchorNs = clockSource.load()();
    anchorDate = date;
    anchored = true;
}

void ResetNow() { anchored = false; }

double Now() {
    if (!anchored) return SystemNow();
    const int64_t ns = clockSource.load()() - anchorNs;
    return WholeSeconds(anchorDate + static_cast<double>(ns) / 86'400'000'000'000.0);
}

double Time() {
    const double n = Now();
    // Whole seconds over 86400, so a time compares equal to the same TimeSerial.
    const double s = std::round((n - std::floor(n)) * 86400.0);
    // A fraction that rounds up to a full day counts as midnight, so the result stays below 1.
    return (s >= 86400 ? 0 : s) / 86400.0;
}

double TimeSerial(int hour, int minute, int second) { return (hour * 3600.0 + minute * 60.0 + second) / 86400.0; }

std::string TimeString(double date) {
    double a = std::fabs(date);
    a -= std::floor(a);
    // For -1.25 the fraction is 0.25, which is 21600 seconds or "06:00:00". The remainder turns a
    // value rounded up to 86400 into "00:00:00".
    int s = static_cast<int>(std::lround(a * 86400.0)) % 86400;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return buf;
}

std::string DateString(double date) {
    using namespace std::chrono;
    // floor goes to the earlier day for negative values too: 2.75 gives 01.01.1900 and -0.25 gives
    // 29.12.1899.
    const sys_days tag = sys_days(year(1899) / December / 30) + days(static_cast<long>(std::floor(date)));
    const year_month_day ymd(tag);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u.%02u.%04d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    return buf;
}

} // namespace vb
