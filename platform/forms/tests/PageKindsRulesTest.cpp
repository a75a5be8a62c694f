// Code against user for the page-style kinds (track bar, page control, check list, combo box
// change, check box flag, edit exit, memo lines): one table of action -> events -> state.
#include "TestForms.h"

#include "platform/forms/App.h"
#include "platform/forms/EventLoop.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

using formstest::Log;

namespace {

class PagesForm : public rt::Form {
public:
    PagesForm() : Form("frmPages") {
        trk.OnChange = [this] { log.push_back("trk_Change " + std::to_string(trk.Position())); };
        cbo.OnChange = [this] { log.push_back("cbo_OnChange " + cbo.Text()); };
        cbo.Click = [this] { log.push_back("cbo_Click " + cbo.Text()); };
        chk.Click = [this] { log.push_back("chk_Click " + std::to_string(chk.Checked())); };
        clb.OnClickCheck = [this] { log.push_back("clb_ClickCheck " + std::to_string(clb.ItemIndex())); };
        clb.OnClick = [this] { log.push_back("clb_Click " + std::to_string(clb.ItemIndex())); };
        pages.OnChanging = [this](bool& allow) {
            log.push_back("pages_Changing");
            allow = allowChange;
        };
        pages.OnChange = [this] { log.push_back("pages_Change " + std::to_string(pages.ActivePageIndex())); };
        tabA.OnShow = [this] { log.push_back("tabA_Show"); };
        tabB.OnShow = [this] { log.push_back("tabB_Show"); };
        tabC.OnShow = [this] { log.push_back("tabC_Show"); };
        edt.OnExit = [this] { log.push_back("edt_Exit"); };
        memo.Change = [this] { log.push_back("memo_Change"); };
    }
    rt::TrackBar trk{*this, "trk"};
    rt::ComboBox cbo{*this, "cbo"};
    rt::CheckBox chk{*this, "chk"};
    rt::CheckListBox clb{*this, "clb"};
    rt::PageControl pages{*this, "pages"};
    rt::TabSheet tabA{*this, "tabA", pages};
    rt::TabSheet tabB{*this, "tabB", pages};
    rt::TabSheet tabC{*this, "tabC", pages};
    rt::PageControl inner{*this, "inner"};
    rt::TabSheet innerA{*this, "innerA", inner};
    rt::TabSheet innerB{*this, "innerB", inner};
    rt::CommandButton onB{*this, "onB"};
    rt::TextBox edt{*this, "edt"};
    rt::TextBox memo{*this, "memo"};
    rt::Panel panel{*this, "panel"};
    Log log;
    bool allowChange = true;

protected:
    void Design() override {
        trk.SetMax(100);
        trk.SetVertical(true);
        cbo.SetStyle(rt::vbComboDropdownList);
        for (const char* s : {"one", "two", "three"}) cbo.AddItem(s);
        clb.Add("dev 1");
        clb.Add("dev 2");
        clb.SetItemEnabled(1, false);
        clb.Add("dev 3");
        pages.Move(0, 3000, 6000, 3000);
        tabA.SetCaption("A");
        tabB.SetCaption("B");
        tabC.SetCaption("C");
        inner.SetContainer(tabB);
        inner.Move(0, 0, 4000, 2000);
        onB.SetContainer(innerB);
        edt.Move(0, 0, 1000, 300);
        memo.SetMultiLine(true);
        panel.SetContainer(tabC);
        panel.SetAlign(rt::Panel::Align::Client);
    }
};

using PageKinds = rt::FormsTest;

TEST_F(PageKinds, CodeAndUserRaiseWhatEachKindPromises) {
    PagesForm f;
    f.Show();
    struct Case {
        const char* what;
        std::function<void()> act;
        Log log;
        std::function<bool()> state;
    };
    const Case cases[] = {
        // Track bar: OnChange from code and from the user, only on a change; clamped.
        {"trackbar code", [&] { f.trk.SetPosition(40); }, {"trk_Change 40"}, [&] { return f.trk.Position() == 40; }},
        {"trackbar same", [&] { f.trk.SetPosition(40); }, {}, [&] { return f.trk.Position() == 40; }},
        {"trackbar clamp", [&] { f.trk.SetPosition(500); }, {"trk_Change 100"}, [&] { return f.trk.Position() == 100; }},
        {"trackbar range", [&] { f.trk.SetMax(50); }, {"trk_Change 50"}, [&] { return f.trk.Position() == 50; }},
        {"trackbar user", [&] { rt::input::MoveTrackBar(f.trk, 7); }, {"trk_Change 7"}, [&] { return f.trk.Position() == 7; }},
        // Combo box: OnChange only from the user; Click from both.
        {"combo code", [&] { f.cbo.SetListIndex(1); }, {"cbo_Click two"}, [&] { return f.cbo.ListIndex() == 1; }},
        {"combo user", [&] { rt::input::SelectItem(f.cbo, 2); }, {"cbo_Click three", "cbo_OnChange three"},
         [&] { return f.cbo.ListIndex() == 2; }},
        // Check box: Click also from code.
        {"checkbox code", [&] { f.chk.SetChecked(true); }, {"chk_Click 1"}, [&] { return f.chk.Checked(); }},
        {"checkbox user", [&] { rt::input::Click(f.chk); }, {"chk_Click 0"}, [&] { return !f.chk.Checked(); }},
        // Check list: nothing from code; the user's check selects the row first (Click when the
        // selection changes), so ClickCheck sees the clicked row selected, then Click on release.
        {"checklist code", [&] { f.clb.SetChecked(0, true); f.clb.SetItemIndex(0); }, {},
         [&] { return f.clb.Checked(0) && f.clb.ItemIndex() == 0; }},
        {"checklist user", [&] { rt::input::ClickCheck(f.clb, 0); }, {"clb_ClickCheck 0", "clb_Click 0"},
         [&] { return !f.clb.Checked(0); }},
        {"checklist user, another row", [&] { rt::input::ClickCheck(f.clb, 2); },
         {"clb_Click 2", "clb_ClickCheck 2", "clb_Click 2"}, [&] { return f.clb.Checked(2) && f.clb.ItemIndex() == 2; }},
        {"checklist disabled row", [&] { rt::input::ClickCheck(f.clb, 1); }, {},
         [&] { return !f.clb.Checked(1) && f.clb.ItemIndex() == 2; }},
        {"checklist row text", [&] { rt::input::ClickRow(f.clb, 1); }, {"clb_Click 1"}, [&] { return f.clb.ItemIndex() == 1 && !f.clb.Checked(1); }},
        // With the focus, Space toggles the selected row as a click on its box does (not a
        // disabled one); the arrows move the selection.
        {"checklist space on a disabled row", [&] { rt::input::Focus(f.clb); rt::input::Key(f, rt::vbKeySpace); }, {},
         [&] { return !f.clb.Checked(1); }},
        {"checklist arrow", [&] { rt::input::Key(f, rt::vbKeyDown); }, {"clb_Click 2"}, [&] { return f.clb.ItemIndex() == 2; }},
        {"checklist space", [&] { rt::input::Key(f, rt::vbKeySpace); }, {"clb_ClickCheck 2"},
         [&] { return !f.clb.Checked(2) && f.clb.ItemIndex() == 2; }},
        {"checklist space again", [&] { rt::input::Key(f, rt::vbKeySpace); }, {"clb_ClickCheck 2"}, [&] { return f.clb.Checked(2); }},
        {"checklist home", [&] { rt::input::Key(f, rt::vbKeyHome); }, {"clb_Click 0"}, [&] { return f.clb.ItemIndex() == 0; }},
        // Page control: code shows the page (OnShow) without OnChanging/OnChange.
        {"pages code", [&] { f.pages.SetActivePage(f.tabC); }, {"tabC_Show"},
         [&] { return f.pages.ActivePage() == &f.tabC && f.tabC.Visible() && !f.tabA.Visible(); }},
        {"pages user", [&] { rt::input::SelectPage(f.pages, f.tabB); }, {"pages_Changing", "tabB_Show", "pages_Change 1"},
         [&] { return f.pages.ActivePageIndex() == 1; }},
        {"pages refused", [&] { f.allowChange = false; rt::input::SelectPage(f.pages, f.tabA); f.allowChange = true; },
         {"pages_Changing"}, [&] { return f.pages.ActivePageIndex() == 1; }},
        {"hidden tab not choosable", [&] { f.tabA.SetTabVisible(false); rt::input::SelectPage(f.pages, f.tabA); }, {},
         [&] { return f.pages.ActivePageIndex() == 1; }},
        {"hiding the active tab moves on", [&] { f.tabB.SetTabVisible(false); }, {"tabC_Show"},
         [&] { return f.pages.ActivePage() == &f.tabC; }},
        // Edit: OnExit when the focus moves to another control of the form.
        {"edit exit", [&] { rt::input::Focus(f.edt); rt::input::Focus(f.memo); }, {"edt_Exit"}, [&] { return true; }},
        // Memo: replacing all lines is one change.
        {"memo lines", [&] { f.memo.SetLines({"a", "b", "c"}); }, {"memo_Change"},
         [&] { return f.memo.Text() == "a\r\nb\r\nc" && f.memo.Lines().size() == 3; }},
    };
    for (const Case& c : cases) {
        f.log.clear();
        c.act();
        EXPECT_EQ(f.log, c.log) << c.what;
        EXPECT_TRUE(c.state()) << c.what;
    }
}

// The selection a check click makes runs the list's Click first: when that disables or removes
// the clicked row, the check stays as it is and ClickCheck is not raised.
TEST_F(PageKinds, ACheckClickWhoseSelectionDisablesOrRemovesTheRowTogglesNothing) {
    PagesForm f;
    f.Show();
    f.clb.OnClick = [&] {
        f.log.push_back("clb_Click " + std::to_string(f.clb.ItemIndex()));
        f.clb.SetItemEnabled(2, false);
    };
    EXPECT_TRUE(rt::input::ClickCheck(f.clb, 2));
    EXPECT_EQ(f.log, (Log{"clb_Click 2"}));
    EXPECT_FALSE(f.clb.Checked(2));

    f.log.clear();
    f.clb.OnClick = [&] {
        f.log.push_back("clb_Click " + std::to_string(f.clb.ItemIndex()));
        f.clb.Clear();
    };
    EXPECT_TRUE(rt::input::ClickCheck(f.clb, 0));
    EXPECT_EQ(f.log, (Log{"clb_Click 0"}));
    EXPECT_EQ(f.clb.Count(), 0);
}

TEST_F(PageKinds, NestedPagesHideTheirControlsAndPanelsFillTheirPage) {
    PagesForm f;
    f.Show();
    // The button sits on the inner page control's second page, on the outer's second page.
    EXPECT_FALSE(f.onB.ShownAndEnabled());
    f.pages.SetActivePage(f.tabB);
    EXPECT_FALSE(f.onB.ShownAndEnabled()); // inner page A is active
    f.inner.SetActivePage(f.innerB);
    EXPECT_TRUE(f.onB.ShownAndEnabled());
    EXPECT_TRUE(rt::input::Click(f.onB));
    f.pages.SetActivePage(f.tabA);
    EXPECT_FALSE(rt::input::Click(f.onB)) << "a control on a hidden page takes no input";
    auto page = f.tabC.BoundsTwips();
    auto panel = f.panel.BoundsTwips();
    EXPECT_EQ(panel.width, page.width);
    EXPECT_EQ(panel.height, page.height);
    EXPECT_GT(page.height, 0);
}

TEST_F(PageKinds, WorkerThreadsCallIntoTheWindowThreadAndWaitForIt) {
    PagesForm f;
    f.Show();
    bool ranOnWindowThread = false;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        rt::SynchronizeWithWindowThread([&] {
            ranOnWindowThread = rt::OnWindowThread();
            f.trk.SetPosition(3);
        });
        EXPECT_THROW(rt::SynchronizeWithWindowThread([] { throw std::runtime_error("x"); }), std::runtime_error);
        done = true;
    });
    // The window thread keeps pumping until the worker's two calls have run.
    while (!done) rt::DoEvents();
    worker.join();
    EXPECT_TRUE(ranOnWindowThread);
    EXPECT_EQ(f.trk.Position(), 3);

    EXPECT_FALSE(rt::App.Terminated());
    rt::App.Terminate();
    EXPECT_TRUE(rt::App.Terminated());
}

} // namespace
