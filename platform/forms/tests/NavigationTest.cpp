// Moving around a form with the keyboard and opening lists and menus: Tab order, the grid's
// current cell, a combo box's list, menus opened one by one, list boxes of whole entries.
#include "TestForms.h"

#include <algorithm>
#include <functional>
#include <cmath>

using formstest::Log;
using formstest::LoggingForm;

namespace {

// Each handler appends one line to the log, so a test checks which events came, and in what order,
// by comparing the whole log. Not every control is wired to every event: cmdOk and cmdCancel log
// Click but not GotFocus, so tabbing onto them leaves no line.
class NavForm : public LoggingForm {
public:
    NavForm() : LoggingForm("frmNavigate") {
        txt.KeyDown = [this](int& KeyCode, int) { log.push_back("txt_KeyDown " + std::to_string(KeyCode)); };
        // Builds a GotFocus handler for one name. It keeps the bare pointer, which is fine for the
        // string literals passed below but would dangle for a temporary string.
        auto focus = [this](const char* name) {
            return [this, name] { log.push_back(std::string(name) + "_GotFocus"); };
        };
        txt.GotFocus = focus("txt");
        cmd.GotFocus = focus("cmd");
        chk.GotFocus = focus("chk");
        opt.GotFocus = focus("opt");
        lst.GotFocus = focus("lst");
        grd.GotFocus = focus("grd");
        cbo.GotFocus = focus("cbo");
        // The first pair spells out the type and the braced ones after it convert to it. The slots
        // are taken by address so that the loop assigns the grid's own handlers, and each handler
        // owns a copy of its name.
        for (auto [slot, name] : {std::pair{&grd.LeaveCell, "LeaveCell"}, {&grd.EnterCell, "EnterCell"},
                                  {&grd.RowColChange, "RowColChange"}, {&grd.SelChange, "SelChange"}})
            *slot = [this, name = std::string(name)] { log.push_back(name); };
        cbo.DropDown = [this] { log.push_back("cbo_DropDown"); };
        // The text is read when the event comes, so a line such as "cbo_Click one" also shows that
        // the new entry is already in place by the time Click is raised.
        cbo.Click = [this] { log.push_back("cbo_Click " + cbo.Text()); };
        cmdCancel.Click = [this] { log.push_back("cmdCancel_Click"); };
        cmdOk.Click = [this] { log.push_back("cmdOk_Click"); };
        for (auto [menu, name] : {std::pair{&mnuFile, "mnuFile"}, {&mnuRecent, "mnuRecent"}, {&mnuRecent1, "mnuRecent1"}})
            menu->Click = [this, name = std::string(name)] { log.push_back(name + "_Click"); };
    }
    rt::TextBox txt{*this, "txt"};
    rt::CommandButton cmd{*this, "cmd"};
    rt::CheckBox chk{*this, "chk"};
    rt::OptionButton opt{*this, "opt"};
    rt::ListBox lst{*this, "lst"};
    rt::FlexGrid grd{*this, "grd"};
    rt::ComboBox cbo{*this, "cbo"};
    rt::CommandButton cmdOk{*this, "cmdOk"};
    rt::CommandButton cmdCancel{*this, "cmdCancel"};
    rt::Menu mnuFile{*this, "mnuFile"};
    rt::Menu mnuRecent{*this, "mnuRecent"};
    rt::Menu mnuRecent1{*this, "mnuRecent1"};

    void Design() override {
        // Tab order differs from the declaration order.
        grd.SetTabIndex(0);
        txt.SetTabIndex(1);
        lst.SetTabIndex(2);
        chk.SetTabIndex(3);
        opt.SetTabIndex(4);
        cmd.SetTabIndex(5);
        cbo.SetTabIndex(6);
        cmdOk.SetTabIndex(7);
        cmdCancel.SetTabIndex(8);
        // The combo box test relies on these two: Enter or Escape that leaks out of an open list
        // would show up as cmdOk_Click or cmdCancel_Click in the log.
        cmdOk.SetDefault(true);
        cmdCancel.SetCancel(true);
        // 10 x 5 cells, one fixed row and column; 4 scrollable rows and 2 columns fit.
        grd.SetRows(10);
        grd.SetCols(5);
        // Three columns of 975 and five rows of 240, with 30 on either side, give 2985 by 1260
        // twips. One row and one column are fixed, which leaves the 4 and 2 that scroll. The page
        // steps and scroll positions expected in the grid test depend on this size.
        grd.Move(0, 0, 2 * 30 + 975 * 3, 2 * 30 + 240 * 5);
        cbo.SetStyle(rt::vbComboDropdownList);
        for (const char* s : {"one", "two", "three"}) cbo.AddItem(s);
        mnuFile.SetCaption("&File");
        // The parents make a chain three deep, mnuFile, mnuRecent, mnuRecent1, so choosing the
        // last one has to pass through two menus that raise Click themselves.
        mnuRecent.SetParentMenu(mnuFile);
        mnuRecent.SetCaption("&Recent");
        mnuRecent1.SetParentMenu(mnuRecent);
        mnuRecent1.SetCaption("&1 show.lsx");
    }
};

using Navigation = rt::FormsTest;

TEST_F(Navigation, TabFollowsTabIndexAndNeverReachesKeyDownWhileAnotherControlCanTakeIt) {
    NavForm f;
    f.Show();
    ASSERT_EQ(f.ActiveControl(), &f.grd); // TabIndex 0 takes the focus first
    f.chk.SetEnabled(false);              // skipped, as is a control without TabStop
    f.cmd.SetTabStop(false);
    f.txt.SetFocus();
    // Drops the text box's own GotFocus, so that the first line left is the one from the first
    // Tab.
    f.log.clear();
    // Starting at index 1 the walk goes 2, 4, 6, 7, 8, then wraps to 0 and back to 1. Index 3 is
    // missing because it is disabled and 5 because it has no TabStop.
    const char* forwards[] = {"lst", "opt", "cbo", "cmdOk", "cmdCancel", "grd", "txt"};
    for (const char* expected : forwards) {
        rt::input::Key(f, rt::vbKeyTab);
        ASSERT_NE(f.ActiveControl(), nullptr);
        EXPECT_EQ(f.ActiveControl()->Name(), expected);
    }
    rt::input::Key(f, rt::vbKeyTab, rt::vbShiftMask); // backwards from the text box
    EXPECT_EQ(f.ActiveControl(), &f.grd);
    for (const std::string& line : f.log) EXPECT_EQ(line.find("KeyDown"), std::string::npos) << line;
    // Shows that the log was recording during the walk; an empty log would pass the loop above
    // without proving anything.
    EXPECT_EQ(f.log.front(), "lst_GotFocus");

    // With no other control to go to, the text box's KeyDown sees Tab.
    for (rt::Control* c : std::initializer_list<rt::Control*>{&f.cmd, &f.opt, &f.lst, &f.grd, &f.cbo, &f.cmdOk, &f.cmdCancel})
        c->SetVisible(false);
    // The grid had the focus after Shift+Tab and has just been hidden, so the text box must be
    // given the focus again. The check box can stay visible, since it is still disabled.
    f.txt.SetFocus();
    f.log.clear();
    rt::input::Key(f, rt::vbKeyTab);
    EXPECT_EQ(f.log, (Log{"txt_KeyDown 9"}));
    EXPECT_EQ(f.ActiveControl(), &f.txt);
}

// One form serves the whole table, so each step starts from the cell and scroll position the step
// before it left. Inserting or reordering steps changes what the later ones must expect.
TEST_F(Navigation, GridKeysMoveTheCurrentCellKeepItInViewAndRaiseTheCellEvents) {
    struct Step {
        int key, shift;
        int row, col, topRow, leftCol;
        bool moves;
    };
    const int C = rt::vbCtrlMask;
    // The view scrolls just far enough to show the new cell. Page Down from row 2 goes to 2 + 4 =
    // 6, and top row 3 shows rows 3 to 6. The next would reach 10 and stops at 9 with top row 6.
    // Page Up then goes to 9 - 4 = 5, above the view, so row 5 becomes the top.
    const Step steps[] = {
        {rt::vbKeyUp, 0, 1, 1, 1, 1, false},       // the fixed row is not a place to go
        {rt::vbKeyLeft, 0, 1, 1, 1, 1, false},
        {rt::vbKeyDown, 0, 2, 1, 1, 1, true},
        {rt::vbKeyRight, 0, 2, 2, 1, 1, true},
        {rt::vbKeyRight, 0, 2, 3, 1, 2, true},     // scrolls one column
        {rt::vbKeyEnd, 0, 2, 4, 1, 3, true},
        {rt::vbKeyRight, 0, 2, 4, 1, 3, false},
        {rt::vbKeyHome, 0, 2, 1, 1, 1, true},
        {rt::vbKeyPageDown, 0, 6, 1, 3, 1, true},  // a page is the 4 rows shown
        {rt::vbKeyPageDown, 0, 9, 1, 6, 1, true},  // stops at the last row
        {rt::vbKeyDown, 0, 9, 1, 6, 1, false},
        {rt::vbKeyPageUp, 0, 5, 1, 5, 1, true},
        {rt::vbKeyEnd, C, 9, 4, 6, 3, true},
        {rt::vbKeyHome, C, 1, 1, 1, 1, true},
        {rt::vbKeyA, 0, 1, 1, 1, 1, false},
    };
    NavForm f;
    f.Show();
    ASSERT_TRUE(rt::input::Focus(f.grd));
    int i = 0;
    for (const Step& st : steps) {
        f.log.clear();
        rt::input::Key(f, st.key, st.shift);
        const std::string at = "step " + std::to_string(i++);
        EXPECT_EQ(f.grd.Row(), st.row) << at;
        EXPECT_EQ(f.grd.Col(), st.col) << at;
        // The selection's end moves along with the current cell, so plain keys leave no range
        // selected.
        EXPECT_EQ(f.grd.RowSel(), st.row) << at;
        EXPECT_EQ(f.grd.TopRow(), st.topRow) << at;
        EXPECT_EQ(f.grd.LeftCol(), st.leftCol) << at;
        // A move raises all four events once, in this order. A key that cannot move the cell
        // raises none, not even LeaveCell.
        EXPECT_EQ(f.log, st.moves ? (Log{"LeaveCell", "EnterCell", "RowColChange", "SelChange"}) : Log{}) << at;
    }
}

TEST_F(Navigation, ComboListOpensWithDropDownAndEscapePicksNothing) {
    struct Case {
        const char* what;
        std::function<void(NavForm&)> act;
        Log log;
        int listIndex;
        bool open;
    };
    // Returns an action to run later on the form of the case, because no form exists yet while the
    // table is built.
    auto key = [](int k, int shift = 0) { return [k, shift](NavForm& f) { rt::input::Key(f, k, shift); }; };
    // Joins several actions into one that runs them in order on the same form. The list is
    // captured by copy because the argument is gone by the time the case runs.
    auto seq = [](std::vector<std::function<void(NavForm&)>> steps) {
        return [steps](NavForm& f) {
            for (auto& s : steps) s(f);
        };
    };
    auto open = [](NavForm& f) { EXPECT_TRUE(rt::input::OpenList(f.cbo)); };
    // An index of -1 means nothing is picked. In the F4 case the arrow moves from -1 to 0 and
    // raises Click at once, so Enter merely closes the list and adds no line. SelectItem on a
    // closed list opens it first, which is why cbo_DropDown comes before the click.
    const Case cases[] = {
        {"the arrow opens the list", open, {"cbo_DropDown"}, -1, true},
        {"Escape closes it: no pick, no cancel button", seq({open, key(rt::vbKeyEscape)}), {"cbo_DropDown"}, -1, false},
        {"Alt+Down opens, Alt+Up closes", seq({key(rt::vbKeyDown, rt::vbAltMask), key(rt::vbKeyUp, rt::vbAltMask)}),
         {"cbo_DropDown"}, -1, false},
        {"F4 opens, an arrow picks, Enter closes without the default button",
         seq({key(rt::vbKeyF4), key(rt::vbKeyDown), key(rt::vbKeyReturn)}), {"cbo_DropDown", "cbo_Click one"}, 0, false},
        {"a pick in the open list", seq({open, [](NavForm& f) { rt::input::SelectItem(f.cbo, 2); }}),
         {"cbo_DropDown", "cbo_Click three"}, 2, false},
        {"the whole gesture on a closed list", [](NavForm& f) { rt::input::SelectItem(f.cbo, 1); },
         {"cbo_DropDown", "cbo_Click two"}, 1, false},
        {"closed, Escape is the cancel button's", key(rt::vbKeyEscape), {"cmdCancel_Click"}, -1, false},
        {"a closed list closes without a sound", [](NavForm& f) { EXPECT_FALSE(rt::input::CloseList(f.cbo)); }, {}, -1,
         false},
    };
    for (const Case& c : cases) {
        // A fresh form for each case, so a pick or an open list from one case cannot reach the
        // next.
        NavForm f;
        f.Show();
        ASSERT_TRUE(rt::input::Focus(f.cbo)) << c.what;
        f.log.clear();
        c.act(f);
        EXPECT_EQ(f.log, c.log) << c.what;
        EXPECT_EQ(f.cbo.ListIndex(), c.listIndex) << c.what;
        EXPECT_EQ(f.cbo.ListOpen(), c.open) << c.what;
    }
    // A simple combo shows its list always: nothing to open.
    NavForm f;
    f.cbo.SetStyle(rt::vbComboSimple);
    f.Show();
    f.log.clear();
    EXPECT_FALSE(rt::input::OpenList(f.cbo));
    EXPECT_TRUE(f.log.empty());
}

TEST_F(Navigation, MenusOpenedOneByOneRaiseEachClickOnce) {
    NavForm f;
    f.Show();
    f.log.clear();
    EXPECT_TRUE(rt::input::OpenMenu(f.mnuFile));
    // Opening a submenu raises its own Click but does not repeat that of the menu above it, which
    // is already open.
    EXPECT_TRUE(rt::input::OpenMenu(f.mnuRecent));
    EXPECT_TRUE(rt::input::ChooseOpenedItem(f.mnuRecent1));
    EXPECT_EQ(f.log, (Log{"mnuFile_Click", "mnuRecent_Click", "mnuRecent1_Click"}));
    // The whole choice at once gives the same sequence.
    f.log.clear();
    EXPECT_TRUE(rt::input::ChooseMenu(f.mnuRecent1));
    EXPECT_EQ(f.log, (Log{"mnuFile_Click", "mnuRecent_Click", "mnuRecent1_Click"}));
    f.mnuRecent.SetEnabled(false);
    f.log.clear();
    // Below a disabled menu the item is refused as a whole: the result is false and not even the
    // parents' clicks are raised.
    EXPECT_FALSE(rt::input::ChooseOpenedItem(f.mnuRecent1));
    EXPECT_TRUE(f.log.empty());
}

TEST_F(Navigation, ListBoxHeightSnapsToWholeEntries) {
    NavForm f;
    // Before its form loads a list box fits nothing (that would resolve the font before main
    // for every static form); the load fits the height it has, which this design keeps.
    const int vorher = static_cast<int>(std::lround(f.lst.BoundsTwips().height / 15.0));
    f.Show();
    const int item = f.lst.ItemHeightPx();
    // The sums below need an entry this tall. Half an entry plus the 2 pixels a flat border frees
    // must stay under one whole entry, or the flat box would fit 8 entries instead of 7. It also
    // rules out dividing by zero.
    ASSERT_GT(item, 5);
    // Heights are in twips, 15 to a pixel; rounding keeps a small fraction from costing a whole
    // pixel.
    auto px = [&] { return static_cast<int>(std::lround(f.lst.Height() / 15.0)); };
    // Takes off 4 border pixels, rounds down to whole entries but at least one, and adds the
    // border back. With 13-pixel entries a height of 100 gives 96 / 13 = 7 entries, so 95 pixels.
    EXPECT_EQ(px(), std::max(1, (vorher - 4) / item) * item + 4);
    f.lst.SetHeight((7.5 * item + 4) * 15); // 7.5 entries and the 3D border
    EXPECT_EQ(px(), 7 * item + 4);
    // With 13-pixel entries this asks for 42 pixels; 38 remain inside the border, so 2 entries fit
    // and the box becomes 30 high.
    f.lst.Move(0, 0, 1500, (3 * item + 4) * 15 - 15); // a pixel short of 3 entries
    EXPECT_EQ(px(), 2 * item + 4);
    f.lst.SetHeight(0);
    EXPECT_EQ(px(), item + 4); // never less than one entry
    // A larger font snaps again from the height asked for.
    f.lst.SetHeight((7.5 * item + 4) * 15);
    f.lst.SetFontSize(f.lst.FontSize() * 2);
    const int big = f.lst.ItemHeightPx();
    EXPECT_GT(big, item);
    // The half entry still counts here. With entries of 13 growing to 26, 97 / 26 gives 3 entries
    // and 82 pixels.
    EXPECT_EQ(px(), ((7 * item + item / 2) / big) * big + 4);
    f.lst.SetFontSize(f.lst.FontSize() / 2);
    // Getting 7 entries back proves that the requested height is kept apart from the snapped one.
    // Snapping again from those 82 pixels would give 78 / 13 = 6.
    EXPECT_EQ(px(), 7 * item + 4);
    // A flat list box has a 1-pixel border.
    f.lst.SetAppearance(0);
    // The border now takes 2 pixels in all instead of 4, and the entry count is worked out again
    // from the height asked for.
    EXPECT_EQ(px(), 7 * item + 2);
    f.lst.SetAppearance(1);
    // Without IntegralHeight the height stays as asked.
    f.lst.SetIntegralHeight(false);
    f.lst.SetHeight((7.5 * item + 4) * 15);
    // Compared in twips rather than through px(), since the height asked for need not be a whole
    // number of pixels: 13-pixel entries give 1522.5 twips.
    EXPECT_NEAR(f.lst.Height(), (7.5 * item + 4) * 15, 1e-9);
}

} // namespace

namespace {

// The check box lies in a frame, so it can lose the focus through its container while its own
// Visible stays untouched. The three controls that can be focused log GotFocus, so a focus that
// returns with an event would be noticed.
struct AsideForm : formstest::LoggingForm {
    AsideForm() : LoggingForm("frmAside") {
        for (auto [c, name] : {std::pair<rt::Control*, const char*>{&cmd, "cmd"}, {&txt, "txt"}, {&chk, "chk"}})
            c->GotFocus = [this, name = std::string(name)] { log.push_back(name + "_GotFocus"); };
    }
    rt::CommandButton cmd{*this, "cmd"};
    rt::TextBox txt{*this, "txt"};
    rt::Frame fra{*this, "fra"};
    rt::CheckBox chk{*this, "chk"};
    void Design() override { chk.SetContainer(fra); }
};

} // namespace

// A control that loses the focus because code disabled or hid it (or the frame it lies in) gets
// it back when it is enabled or shown again, silently as it lost it, unless the focus went
// elsewhere meanwhile.
TEST_F(Navigation, AFocusLostByDisablingOrHidingComesBackWithTheControl) {
    // One way to lose the focus and get it back. The test calls fokus for the control to focus,
    // weg to take the focus away, dazwischen for what happens in between, zurueck to undo the
    // loss, and danach for the control that must be active at the end. All take the form as an
    // argument because each case builds its own.
    struct Fall {
        const char* was;
        std::function<rt::Control&(AsideForm&)> fokus;
        std::function<void(AsideForm&)> weg, dazwischen, zurueck;
        std::function<rt::Control*(AsideForm&)> danach;
    };
    const auto nichts = [](AsideForm&) {};
    // The return type is spelled out because a lambda would otherwise return the button by value
    // instead of a reference to the one on the form.
    const auto knopf = [](AsideForm& f) -> rt::Control& { return f.cmd; };
    const Fall faelle[] = {
        {"disabled and enabled", knopf, [](AsideForm& f) { f.cmd.SetEnabled(false); }, nichts,
         [](AsideForm& f) { f.cmd.SetEnabled(true); }, [](AsideForm& f) -> rt::Control* { return &f.cmd; }},
        {"hidden and shown", knopf, [](AsideForm& f) { f.cmd.SetVisible(false); }, nichts,
         [](AsideForm& f) { f.cmd.SetVisible(true); }, [](AsideForm& f) -> rt::Control* { return &f.cmd; }},
        {"its frame hidden and shown", [](AsideForm& f) -> rt::Control& { return f.chk; },
         [](AsideForm& f) { f.fra.SetVisible(false); }, nichts, [](AsideForm& f) { f.fra.SetVisible(true); },
         [](AsideForm& f) -> rt::Control* { return &f.chk; }},
        {"another control enabled meanwhile", knopf, [](AsideForm& f) { f.cmd.SetEnabled(false); },
         [](AsideForm& f) {
             // The text box did not have the focus when it was disabled, so enabling it must
             // neither give it the focus nor cancel the button's claim to it.
             f.txt.SetEnabled(false);
             f.txt.SetEnabled(true);
             EXPECT_EQ(f.ActiveControl(), nullptr);
         },
         [](AsideForm& f) { f.cmd.SetEnabled(true); }, [](AsideForm& f) -> rt::Control* { return &f.cmd; }},
        {"the user focused another control meanwhile", knopf, [](AsideForm& f) { f.cmd.SetEnabled(false); },
         [](AsideForm& f) { EXPECT_TRUE(rt::input::Focus(f.txt)); }, [](AsideForm& f) { f.cmd.SetEnabled(true); },
         [](AsideForm& f) -> rt::Control* { return &f.txt; }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        AsideForm f;
        f.Show();
        fall.fokus(f).SetFocus();
        fall.weg(f);
        // The focus does not pass to a neighbour: until something takes it or the control comes
        // back, the form has no active control.
        EXPECT_EQ(f.ActiveControl(), nullptr);
        fall.dazwischen(f);
        // Cleared after the middle step, because focusing the text box there may log a GotFocus of
        // its own that says nothing about the return.
        f.log.clear();
        fall.zurueck(f);
        EXPECT_EQ(f.ActiveControl(), fall.danach(f));
        EXPECT_EQ(f.log, Log{}) << "no GotFocus: it never left on the screen";
        rt::Unload(f);
    }
}
