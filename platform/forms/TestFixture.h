#pragma once
// GoogleTest fixture for tests that drive windows (header only: include it from test programs).
// Each test starts with a fresh runtime on a virtual clock and ends by checking that every
// queued dialog answer was used and no dialog failure was swallowed.
#include "platform/forms/Harness.h"

#include <gtest/gtest.h>

namespace rt {

class FormsTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(harness.Problems(), ""); }
    Harness harness;
};

} // namespace rt
