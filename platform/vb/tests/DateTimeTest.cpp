// The time of day: whole seconds, following the clock source from a time a test set, and the
// standard string form of a time.
#include "platform/vb/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int64_t fakeNs = 0;
int64_t FakeClock() { return fakeNs; }

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNs = 5'000'000'000;
        vb::SetDateClock(&FakeClock);
    }
    void TearDown() override {
        vb::ResetNow();
        vb::SetDateClock(nullptr);
    }
};

TEST_F(DateTimeTest, SetTimeMovesOnWithTheClockInWholeSeconds) {
    vb::SetNow(45000 + vb::TimeSerial(23, 59, 58));
    EXPECT_EQ(vb::TimeString(vb::Time()), "23:59:58");
    fakeNs += 999'000'000;  // 0.999 s later: still the same second
    EXPECT_EQ(vb::TimeString(vb::Time()), "23:59:58");
    fakeNs += 1'000'000;
    EXPECT_EQ(vb::TimeString(vb::Time()), "23:59:59");
    fakeNs += 1'000'000'000;  // past midnight: the next day, time 0
    EXPECT_DOUBLE_EQ(std::floor(vb::Now()), 45001);
    EXPECT_EQ(vb::TimeString(vb::Time()), "00:00:00");
    EXPECT_LT(vb::Time(), 1e-9);
}

TEST_F(DateTimeTest, TimeStrings) {
    const struct {
        double date;
        const char* text;
    } faelle[] = {
        {0, "00:00:00"},
        {vb::TimeSerial(0, 0, 5), "00:00:05"},
        {vb::TimeSerial(12, 34, 56), "12:34:56"},
        {3 + vb::TimeSerial(1, 2, 3), "01:02:03"},           // the day is dropped
        {-vb::TimeSerial(0, 1, 0), "00:01:00"},              // a negative span reads as its size
        {vb::TimeSerial(0, 0, 59) + 0.4 / 86400, "00:00:59"}, // rounded to the second
    };
    for (const auto& f : faelle) EXPECT_EQ(vb::TimeString(f.date), f.text) << f.date;
}

TEST_F(DateTimeTest, DateStrings) {
    const struct {
        double date;
        const char* text;
    } faelle[] = {
        {0, "30.12.1899"},
        {1 + vb::TimeSerial(23, 59, 59), "31.12.1899"},  // the time of day is dropped
        {60, "28.02.1900"},
        {45000, "15.03.2023"},
        {45351.5, "29.02.2024"},
    };
    for (const auto& f : faelle) EXPECT_EQ(vb::DateString(f.date), f.text) << f.date;
}

TEST_F(DateTimeTest, WithoutASetTimeTheSystemTimeOfDayIsRead) {
    const double n = vb::Now();
    EXPECT_GT(n, 40000);  // after the year 2009
    EXPECT_GE(vb::Time(), 0);
    EXPECT_LT(vb::Time(), 1);
}

} // namespace
