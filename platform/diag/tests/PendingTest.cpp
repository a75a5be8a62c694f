/*
 * Checks the once-only noting of marked procedures and the on/off state of the log. Each test
 * captures lines with its own sink and then puts the previous one back, as the sink and the record
 * of names are shared by the whole process.
 */
#include "platform/diag/DebugLog.h"
#include "platform/diag/Pending.h"
#include "platform/testing/CountAllocations.h"

#include <gtest/gtest.h>

namespace {
// Two functions, because each use of the macro has its own static mark.
void Unfinished() { PENDING(); }
void AlsoUnfinished() { PENDING(); }
} // namespace

TEST(Pending, NotesEachProcedureOnceInTheLog) {
    diag::ResetPending();
    std::vector<std::string> lines;
    auto old = diag::SetLogSink([&](const std::string& l) { lines.push_back(l); });
    Unfinished();
    Unfinished();
    AlsoUnfinished();
    diag::SetLogSink(old);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Unfinished"), std::string::npos);
    EXPECT_NE(lines[1].find("AlsoUnfinished"), std::string::npos);
    EXPECT_EQ(diag::PendingNoted().size(), 2u);
}

TEST(Pending, AReachedMarkCostsNoAllocationAndIsNotedAgainAfterAReset) {
    diag::ResetPending();
    std::vector<std::string> lines;
    lines.reserve(8);
    auto old = diag::SetLogSink([&](const std::string& l) { lines.push_back(l); });
    // The first call takes the slow path, which may allocate, so it comes before the count is
    // read.
    Unfinished();
    const long before = testing_support::allocations.load();
    for (int i = 0; i < 100; ++i) Unfinished();
    EXPECT_EQ(testing_support::allocations.load(), before);
    diag::ResetPending();
    Unfinished();
    diag::SetLogSink(old);
    // One line from each round, while the list below holds one name because the reset emptied it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(diag::PendingNoted().size(), 1u);
}

TEST(DebugLog, LoggingSaysWhetherASinkTakesTheLines) {
    std::vector<std::string> lines;
    auto old = diag::SetLogSink({});
    EXPECT_FALSE(diag::Logging());
    diag::Log("dropped");
    diag::SetLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(diag::Logging());
    diag::Log("kept");
    // An empty sink set after one counts as none.
    diag::SetLogSink(diag::LogSink{});
    EXPECT_FALSE(diag::Logging());
    diag::Log("dropped too");
    diag::SetLogSink(old);
    EXPECT_EQ(diag::Logging(), static_cast<bool>(old));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "kept");
}
