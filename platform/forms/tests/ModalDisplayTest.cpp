// Modal displays as work behind them sees them: how many are open (a box of the front-end, a
// modal form), user input deferred and a display opened inside that takes its own, and a
// source that waits for its due time alone.
#include "TestForms.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/ModalDisplay.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// A front-end whose boxes note what they saw while open.
struct SeeingProvider : rt::MessageBoxOnlyProvider {
    std::vector<int> depths;
    std::vector<bool> deferred;
    int MsgBox(const rt::MsgBoxRequest&) override {
        depths.push_back(rt::ModalDisplayDepth());
        deferred.push_back(rt::UserInputDeferred());
        return rt::vbOK;
    }
};

struct ModalForm : rt::Form {
    ModalForm() : Form("frmModal") {
        tmr.OnTimer = [this] {
            seenDepth = rt::ModalDisplayDepth();
            seenDeferred = rt::UserInputDeferred();
            Hide();
        };
    }
    rt::Timer tmr{*this, "tmr"};
    int seenDepth = -1;
    bool seenDeferred = true;
    void Design() override { tmr.SetInterval(10); }
};

// Due at one time, then done; counts its polls.
struct DueOnce : rt::EventSource {
    std::optional<std::int64_t> due;
    int polls = 0, delivered = 0;
    bool Poll() override {
        ++polls;
        if (!due || *due > win::CurrentClock().NowNs()) return false;
        due.reset();
        ++delivered;
        return true;
    }
    std::optional<std::int64_t> NextDueNs() override { return due; }
    bool Descriptors(std::vector<int>&) const override { return true; }
};

using ModalDisplays = rt::FormsTest;

TEST_F(ModalDisplays, BoxesOfTheFrontEndAndModalFormsCountWhileTheyAreOpen) {
    SeeingProvider provider;
    rt::Dialogs::SetProvider(&provider);
    EXPECT_EQ(rt::ModalDisplayDepth(), 0);
    rt::MsgBox("one");
    ModalForm form;
    form.tmr.OnTimer = [&] {
        form.seenDepth = rt::ModalDisplayDepth();
        rt::MsgBox("inside the modal form");
        form.Hide();
    };
    form.Show(rt::vbModal);
    rt::Dialogs::SetProvider(nullptr);
    EXPECT_EQ(provider.depths, (std::vector<int>{1, 2})) << "a box over a modal form counts both";
    EXPECT_EQ(form.seenDepth, 1);
    EXPECT_EQ(rt::ModalDisplayDepth(), 0);
    // An answer the test queued is no display: nobody waits on it.
    rt::Dialogs::respond(rt::vbOK);
    rt::MsgBox("answered at once");
    EXPECT_EQ(provider.depths.size(), 2u);
}

TEST_F(ModalDisplays, DeferredInputIsTakenByADisplayOpenedInsideTheScope) {
    SeeingProvider provider;
    rt::Dialogs::SetProvider(&provider);
    ModalForm form;
    {
        rt::DeferUserInput outer;
        EXPECT_TRUE(rt::UserInputDeferred());
        rt::MsgBox("a box of the deferring code");
        form.Show(rt::vbModal);
        EXPECT_TRUE(rt::UserInputDeferred()) << "deferred again once the displays closed";
        {
            rt::DeferUserInput inner;
            EXPECT_TRUE(rt::UserInputDeferred());
        }
        EXPECT_TRUE(rt::UserInputDeferred()) << "an inner scope's end leaves the outer one";
    }
    EXPECT_FALSE(rt::UserInputDeferred());
    rt::Dialogs::SetProvider(nullptr);
    EXPECT_EQ(provider.deferred, std::vector<bool>{false});
    EXPECT_FALSE(form.seenDeferred);
}

// A source with nothing to wait on now is not polled every millisecond: a second of waiting
// passes in a few steps, and its due time still wakes the wait.
TEST_F(ModalDisplays, ASourceWithoutDescriptorsWaitsForItsDueTimeAlone) {
    DueOnce source;
    rt::AddEventSource(source);
    harness.RunFor(1000);
    EXPECT_LT(source.polls, 5) << "idle, never polled as a source that cannot be waited on";
    source.polls = 0;
    source.due = win::CurrentClock().NowNs() + 300'000'000;
    const double start = harness.NowMs();
    ASSERT_TRUE(harness.RunUntil([&] { return source.delivered == 1; }, 1000));
    EXPECT_NEAR(harness.NowMs() - start, 300, 1);
    EXPECT_LT(source.polls, 5);
    rt::RemoveEventSource(source);
}

} // namespace
