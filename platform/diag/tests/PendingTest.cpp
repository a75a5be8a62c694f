#include "platform/diag/DebugLog.h"
#include "platform/diag/Pending.h"

#include <gtest/gtest.h>

namespace {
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
