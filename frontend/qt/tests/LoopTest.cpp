// The two event loops as one: DoEvents in a handler keeps the windows alive, the Qt loop
// drives the runtime's timers, and closing a window asks the model.
#include "FrontEndTest.h"

#include <QDialog>
#include <QTimer>

#include <algorithm>

namespace qtfetest {
namespace {

class LoopForm : public rt::Form {
public:
    LoopForm() : Form("frmLoop") {
        cmdPlay.Click = [this] {
            // A play loop: it runs until the stop button is clicked.
            playing = true;
            for (int i = 0; playing && i < 100000; ++i) rt::DoEvents();
            log.push_back(playing ? "play loop ran out" : "play loop stopped");
        };
        cmdStop.Click = [this] { playing = false; };
        tmr.OnTimer = [this] { ++ticks; };
    }
    rt::CommandButton cmdPlay{*this, "cmdPlay"};
    rt::CommandButton cmdStop{*this, "cmdStop"};
    rt::Timer tmr{*this, "tmr"};
    bool playing = false;
    int ticks = 0;
    int queryCancel = 0;
    Log log;

    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        log.push_back("QueryUnload " + std::to_string(UnloadMode));
        Cancel = queryCancel;
    }
    void Form_Unload(int&) override { log.push_back("Unload"); }

protected:
    void Design() override {
        Move(0, 0, 4000, 3000);
        cmdPlay.Move(120, 120, 1200, 420);
        cmdStop.Move(1440, 120, 1200, 420);
        tmr.SetInterval(50);
        tmr.SetEnabled(false);
    }
};

using Loop = FrontEndTest;

TEST_F(Loop, DoEventsInAHandlerProcessesQtInput) {
    auto& f = Make<LoopForm>();
    ShowForm(f);
    QWidget* stop = WidgetOf(f.cmdStop);
    // The stop click is Qt input that only DoEvents inside the play loop can deliver.
    QTimer::singleShot(0, stop, [stop] { QTest::mouseClick(stop, Qt::LeftButton); });
    QTest::mouseClick(WidgetOf(f.cmdPlay), Qt::LeftButton);
    EXPECT_EQ(f.log, (Log{"play loop stopped"}));
}

TEST_F(Loop, TheQtLoopDrivesRuntimeTimers) {
    auto& f = Make<LoopForm>();
    ShowForm(f);
    f.tmr.SetEnabled(true);
    harness.Clock().AdvanceMs(60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.ticks > 0; }, 2000));
    EXPECT_GT(frontEnd->pump().Ticks(), 0u);
}

TEST_F(Loop, RuntimeTimersRunWhileAMessageBoxIsOpen) {
    auto& f = Make<LoopForm>();
    ShowForm(f);
    f.tmr.SetEnabled(true);
    int ticksWhileOpen = 0;
    frontEnd->dialogs().SetShowHook([&](QWidget* box) {
        harness.Clock().AdvanceMs(60);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.ticks > 0; }, 2000));
        ticksWhileOpen = f.ticks;
        static_cast<QDialog*>(box)->accept();
    });
    rt::MsgBox("Weiter?");
    EXPECT_GT(ticksWhileOpen, 0);
}

TEST_F(Loop, ClosingAWindowAsksTheModel) {
    auto& f = Make<LoopForm>();
    qtfe::FormWindow* w = &ShowForm(f);
    f.queryCancel = 1;
    w->close();
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(w->isVisible());
    f.queryCancel = 0;
    w->close();
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(WindowOf(f), nullptr);
    EXPECT_EQ(f.log, (Log{"QueryUnload 0", "QueryUnload 0", "Unload"}));
}

// A program's end once its windows are closed. The tried window's unload touches a bystander
// (as a tryout's window reads the editor's main window), which loads hidden; a second window
// may still be open. A program that ends with its main form ends when that form closes and
// unloads nothing more: the bystander's own end (its QueryUnload) is never run.
class BystanderForm : public rt::Form {
public:
    BystanderForm() : Form("frmBystander") {}
    Log log;
    void Form_QueryUnload(int&, int) override { log.push_back("bystander's end"); }
};

class TriedForm : public rt::Form {
public:
    explicit TriedForm(BystanderForm& bystander) : Form("frmTried"), bystander_(bystander) {}
    void Form_Unload(int&) override { bystander_.Load(); }

private:
    BystanderForm& bystander_;
};

TEST_F(Loop, AProgramThatEndsWithItsMainFormUnloadsThatFormAlone) {
    struct Case {
        bool endsWithMainForm;
        bool otherWindowOpen;
        bool endDue;
        std::size_t unloadedAtEnd; // forms still loaded that the end unloads
    };
    const Case cases[] = {
        {false, false, true, 1},  // the bystander is unloaded: its end runs
        {false, true, false, 2},  // another window is open: no end yet
        {true, false, true, 0},
        {true, true, true, 0},    // the main form closed: the end is due all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.endsWithMainForm) + " " + std::to_string(c.otherWindowOpen));
        auto& bystander = Make<BystanderForm>();
        forms_.push_back(std::make_unique<TriedForm>(bystander));
        rt::Form* tried = forms_.back().get();
        auto& other = Make<LoopForm>();
        qtfe::ProgramHooks hooks;
        hooks.endsWithMainForm = c.endsWithMainForm;
        ShowForm(*tried);
        if (c.otherWindowOpen) ShowForm(other);
        EXPECT_FALSE(qtfe::ProgramEndDue(*tried, hooks));
        WindowOf(*tried)->close();
        ASSERT_FALSE(tried->IsLoaded());
        ASSERT_TRUE(bystander.IsLoaded());
        EXPECT_FALSE(bystander.IsShown());
        EXPECT_EQ(qtfe::ProgramEndDue(*tried, hooks), c.endDue);
        const std::vector<rt::Form*> unloaded = qtfe::FormsUnloadedAtEnd(*tried, hooks);
        EXPECT_EQ(unloaded.size(), c.unloadedAtEnd);
        EXPECT_EQ(std::count(unloaded.begin(), unloaded.end(), &bystander), c.endsWithMainForm ? 0 : 1);
        for (rt::Form* f : unloaded) f->Unload();
        EXPECT_EQ(bystander.log, c.endsWithMainForm ? Log{} : Log{"bystander's end"});
        bystander.Unload();
        other.Unload();
    }
}

} // namespace
} // namespace qtfetest
