// The Qt loop sleeps until the runtime has something to do: a timer falls due or a source's
// descriptor turns readable. It wakes neither on a fixed tick nor to poll idle sources.
#include "FrontEndTest.h"

#include "platform/forms/EventLoop.h"
#include "platform/forms/TestPipeSource.h"
#include "platform/win/Clock.h"

#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace qtfetest {
namespace {

class WakeForm : public rt::Form {
public:
    WakeForm() : Form("frmWake") {
        tmr.OnTimer = [this] {
            ++fired;
            tmr.SetEnabled(false);
        };
    }
    rt::Timer tmr{*this, "tmr"};
    int fired = 0;

protected:
    void Design() override {
        tmr.SetInterval(100);
        tmr.SetEnabled(false);
    }
};

using rt::PipeSource;

using Wake = FrontEndTest;

TEST_F(Wake, ARuntimeTimerWakesTheQtLoopWhenItIsDue) {
    RealTime realTime;
    auto& f = Make<WakeForm>();
    f.Load();
    const std::uint64_t before = frontEnd->pump().Ticks();
    f.tmr.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.fired > 0; }, 5000));
    EXPECT_LE(frontEnd->pump().Ticks() - before, 3u); // a fixed tick would have run ~20 times
}

TEST_F(Wake, WritingASourcesPipeRunsItsPollFromTheQtLoop) {
    PipeSource source;
    QTest::qWait(50); // idle: nothing should poll the source meanwhile
    ASSERT_EQ(write(source.ends[1], "x", 1), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.received == "x"; }, 5000));
    EXPECT_LE(source.polls, 2);
}

} // namespace
} // namespace qtfetest
