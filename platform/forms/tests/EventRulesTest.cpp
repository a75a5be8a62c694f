// Which events a property set from code or a user's action raises, in which order.
#include "TestForms.h"
#include "platform/testing/ErrorOf.h"

#include "platform/testing/TempFolder.h"
#include "platform/vb/VbError.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

using formstest::Log;

namespace {

using testing_support::ErrorOf;

// The handlers of this form append to one shared log, so a test can compare the order of events
// across several controls. Tests clear the log just before the action they check, which drops
// whatever the set-up raised. The KeyPress handler is the exception: it logs nothing and shows
// only through the Change events it prevents.
class RulesForm : public rt::Form {
public:
    RulesForm() : Form("frmRules") {
        cmdPlay.Click = [this] { cmdPlay_Click(); };
        cmdPlay.MouseDown = [this](int, int, float, float) { log.push_back("cmdPlay_MouseDown"); };
        cmdPlay.MouseUp = [this](int, int, float, float) { log.push_back("cmdPlay_MouseUp"); };
        opt.Click = [this](int Index) { log.push_back("opt_Click " + std::to_string(Index)); };
        opt.MouseDown = [this](int Index, int, int, float, float) { log.push_back("opt_MouseDown " + std::to_string(Index)); };
        opt.MouseUp = [this](int Index, int, int, float, float) { log.push_back("opt_MouseUp " + std::to_string(Index)); };
        optFra.Click = [this](int Index) { log.push_back("optFra_Click " + std::to_string(Index)); };
        // The index is read when the event arrives, so an entry such as "lst_Click 2" also proves
        // that ListIndex had already moved before Click was raised.
        lst.Click = [this] { log.push_back("lst_Click " + std::to_string(lst.ListIndex())); };
        lst.ItemCheck = [this](int Item) { log.push_back("lst_ItemCheck " + std::to_string(Item)); };
        cbo.Click = [this] { log.push_back("cbo_Click " + cbo.Text()); };
        cbo.Change = [this] { log.push_back("cbo_Change " + cbo.Text()); };
        scr.Change = [this] { log.push_back("scr_Change " + std::to_string(scr.Value())); };
        scr.Scroll = [this] { log.push_back("scr_Scroll " + std::to_string(scr.Value())); };
        // Logs before it rewrites, so the outer change stands ahead of the nested one: "abc", then
        // "ABC". The nested call ends the recursion because "ABC" no longer equals "abc".
        txt.Change = [this] {
            log.push_back("txt_Change " + txt.Text());
            if (txt.Text() == "abc") txt.SetText("ABC"); // the handler rewrites its own text
        };
        // KeyAscii is passed by reference, and setting it to 0 drops the character before it
        // reaches the text, so no Change follows for an "x".
        txt.KeyPress = [this](int& KeyAscii) {
            if (KeyAscii == 'x') KeyAscii = 0; // swallowed
        };
    }
    rt::CheckBox cmdPlay{*this, "cmdPlay"};
    rt::ControlArray<rt::OptionButton> opt{*this, "opt"};
    rt::Frame fra{*this, "fra"};
    rt::ControlArray<rt::OptionButton> optFra{*this, "optFra"};
    rt::ListBox lst{*this, "lst"};
    rt::ComboBox cbo{*this, "cbo"};
    rt::HScrollBar scr{*this, "scr"};
    rt::TextBox txt{*this, "txt"};
    Log log;
    bool busy = false;

    // The push-button idiom: a graphical check box whose Click unticks it again.
    void cmdPlay_Click() {
        // Logged ahead of the busy check on purpose: the re-entered call leaves "cmdPlay_Click 0"
        // in the log even though it does nothing else.
        log.push_back("cmdPlay_Click " + std::to_string(cmdPlay.Value()));
        if (busy) return;
        busy = true;
        log.push_back("work");
        // Changing the value raises Click again before SetValue returns. The flag must still be
        // set here; if it were cleared first, the nested call would log "work" a second time.
        cmdPlay.SetValue(rt::vbUnchecked);
        busy = false;
    }

protected:
    // After this the option buttons read "100" on the form and "10" in the frame, the state from
    // which the steps of the exclusivity test count.
    void Design() override {
        cmdPlay.SetStyle(rt::vbButtonGraphical);
        for (int i = 0; i < 3; ++i) opt.Add(i).Move(120, 600 + i * 300.0, 1500, 255);
        opt(0).SetValue(true); // design time: no Click
        fra.Move(2000, 0, 2000, 2000);
        for (int i = 0; i < 2; ++i) {
            // The container is set before any button of this array is selected. Buttons exclude
            // each other within one container, so optFra(0) could not be true alongside opt(0) if
            // both still sat on the form.
            optFra.Add(i).SetContainer(fra);
            optFra(i).Move(120, 240 + i * 300.0, 1500, 255);
        }
        optFra(0).SetValue(true);
    }
};

using EventRules = rt::FormsTest;

TEST_F(EventRules, CheckBoxPushButtonReentersClickOnceAndTheBusyFlagSwallowsIt) {
    RulesForm f;
    f.Show();
    ASSERT_TRUE(rt::input::Click(f.cmdPlay));
    // One user click gives two Click events: the tick sets the value to 1, and the handler's own
    // untick raises the nested one with 0. For a check box Click comes after MouseUp, unlike the
    // option buttons below.
    EXPECT_EQ(f.log, (Log{"cmdPlay_MouseDown", "cmdPlay_MouseUp", "cmdPlay_Click 1", "work", "cmdPlay_Click 0"}));
    EXPECT_EQ(f.cmdPlay.Value(), rt::vbUnchecked);

    struct Case {
        int value;
        Log log;
    };
    const Case fromCode[] = {
        {rt::vbUnchecked, {}}, // unchanged: no Click
        {rt::vbChecked, {"cmdPlay_Click 1", "work", "cmdPlay_Click 0"}},
        {rt::vbGrayed, {"cmdPlay_Click 2", "work", "cmdPlay_Click 0"}},
    };
    // No reset is needed between the cases, because the handler puts the box back to unchecked
    // each time. Every case therefore starts from 0.
    for (const Case& c : fromCode) {
        f.log.clear();
        f.cmdPlay.SetValue(c.value);
        EXPECT_EQ(f.log, c.log) << "Value = " << c.value;
    }
    // The values run from 0 to 2, so 3 is the first one refused, with error 380 (invalid property
    // value).
    EXPECT_EQ(ErrorOf([&] { f.cmdPlay.SetValue(3); }), 380);
}

TEST_F(EventRules, OptionButtonsAreExclusivePerContainer) {
    RulesForm f;
    f.Show();
    // Writes both groups as digits, the three buttons on the form before the bar and the two in
    // the frame after it. "001|01" means opt(2) and optFra(1) are selected.
    auto values = [&] {
        std::string s;
        for (auto& o : f.opt) s += o.Value() ? '1' : '0';
        s += '|';
        for (auto& o : f.optFra) s += o.Value() ? '1' : '0';
        return s;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        Log log;
        std::string values;
    };
    // Each step starts from the state the previous one left, so the order matters. The last step
    // shows that code may leave a group with nothing selected: unticking opt(2) gives "000" and no
    // other button takes over.
    const Step steps[] = {
        {"code selects 1", [&] { f.opt(1).SetValue(true); }, {"opt_Click 1"}, "010|10"},
        {"again: no event", [&] { f.opt(1).SetValue(true); }, {}, "010|10"},
        {"the frame's group", [&] { f.optFra(1).SetValue(true); }, {"optFra_Click 1"}, "010|01"},
        {"user click: Click before MouseUp", [&] { rt::input::Click(f.opt(2)); },
         {"opt_MouseDown 2", "opt_Click 2", "opt_MouseUp 2"}, "001|01"},
        {"right click does not select", [&] { rt::input::Click(f.opt(0), rt::vbRightButton); },
         {"opt_MouseDown 0", "opt_MouseUp 0"}, "001|01"},
        {"False from code: no event", [&] { f.opt(2).SetValue(false); }, {}, "000|01"},
    };
    for (const Step& s : steps) {
        f.log.clear();
        s.act();
        EXPECT_EQ(f.log, s.log) << s.what;
        EXPECT_EQ(values(), s.values) << s.what;
    }
}

TEST_F(EventRules, ListBoxSelectionRules) {
    RulesForm f;
    f.lst.SetSorted(true);
    for (const char* t : {"delta", "Alpha", "charlie", "bravo"}) f.lst.AddItem(t);
    EXPECT_EQ(f.lst.List(0) + "," + f.lst.List(1) + "," + f.lst.List(2) + "," + f.lst.List(3),
              "Alpha,bravo,charlie,delta"); // sorted ignoring case
    // NewIndex is the place where the last added item ended up after sorting, not the order of
    // adding: "bravo" came fourth but landed at index 1.
    EXPECT_EQ(f.lst.NewIndex(), 1);
    struct Step {
        const char* what;
        std::function<void()> act;
        Log log;
        int listIndex;
    };
    // The steps share one list. Index 2 is "charlie"; inserting "aaa" in front moves the selection
    // to 3 without an event, since the same item stays selected. "CHARLIE" then finds it at 3
    // whatever the case, and removing it drops the selection to -1, again silently.
    const Step steps[] = {
        {"select 2", [&] { f.lst.SetListIndex(2); }, {"lst_Click 2"}, 2},
        {"same index", [&] { f.lst.SetListIndex(2); }, {}, 2},
        {"insert before it", [&] { f.lst.AddItem("aaa", 0); }, {}, 3},
        {"to -1", [&] { f.lst.SetListIndex(-1); }, {"lst_Click -1"}, -1},
        {"Text selects", [&] { f.lst.SetText("CHARLIE"); }, {"lst_Click 3"}, 3},
        {"remove the selected item", [&] { f.lst.RemoveItem(3); }, {}, -1},
        {"Selected(i) = True", [&] { f.lst.SetSelected(1, true); }, {"lst_Click 1"}, 1},
        {"Clear", [&] { f.lst.Clear(); }, {}, -1},
    };
    for (const Step& s : steps) {
        f.log.clear();
        s.act();
        EXPECT_EQ(f.log, s.log) << s.what;
        EXPECT_EQ(f.lst.ListIndex(), s.listIndex) << s.what;
    }
    // The list is empty after the Clear step, so index 0 is already out of range. The error number
    // depends on the member: 380 for the ListIndex property, 5 for the RemoveItem method, 381 for
    // an indexed property.
    EXPECT_EQ(ErrorOf([&] { f.lst.SetListIndex(0); }), 380); // empty list
    EXPECT_EQ(ErrorOf([&] { f.lst.RemoveItem(0); }), 5);
    EXPECT_EQ(ErrorOf([&] { (void)f.lst.ItemData(0); }), 381);
}

TEST_F(EventRules, CheckBoxListRaisesItemCheckAndExtendedSelectionFollowsShift) {
    RulesForm f;
    f.Show();
    f.lst.SetStyle(rt::vbListBoxCheckbox);
    for (const char* t : {"A", "B", "C"}) f.lst.AddItem(t);
    // In the check box style, ticking from code raises ItemCheck alone. The user's tick further
    // down raises ItemCheck and then Click as well.
    f.lst.SetSelected(1, true);
    f.lst.SetSelected(1, true); // unchanged
    EXPECT_EQ(f.log, (Log{"lst_ItemCheck 1"}));
    f.log.clear();
    ASSERT_TRUE(rt::input::CheckItem(f.lst, 2));
    EXPECT_EQ(f.log, (Log{"lst_ItemCheck 2", "lst_Click 2"}));
    EXPECT_TRUE(f.lst.Selected(2));

    f.lst.SetStyle(rt::vbListBoxStandard);
    f.lst.SetMultiSelect(rt::vbMultiSelectExtended);
    f.lst.Clear();
    for (const char* t : {"A", "B", "C", "D"}) f.lst.AddItem(t);
    // The plain click selects item 1 and sets the anchor, giving "0100". Shift extends from there
    // to item 3, giving "0111", and Ctrl adds item 0 without dropping the others, giving "1111".
    rt::input::ClickItem(f.lst, 1);
    rt::input::ClickItem(f.lst, 3, rt::vbShiftMask);
    rt::input::ClickItem(f.lst, 0, rt::vbCtrlMask);
    std::string sel;
    for (int i = 0; i < 4; ++i) sel += f.lst.Selected(i) ? '1' : '0';
    EXPECT_EQ(sel, "1111");
    EXPECT_EQ(f.lst.SelCount(), 4);
}

TEST_F(EventRules, ComboBoxTextAndListIndexRules) {
    RulesForm f;
    for (const char* t : {"one", "two"}) f.cbo.AddItem(t);
    struct Step {
        const char* what;
        std::function<void()> act;
        Log log;
        int listIndex;
        std::string text;
    };
    // Selecting by index raises Click, while setting the text raises Change, even when the text
    // matches an item and ListIndex follows it to 0. Going to -1 empties the text without either
    // event. The steps build on one another.
    const Step steps[] = {
        {"select", [&] { f.cbo.SetListIndex(1); }, {"cbo_Click two"}, 1, "two"},
        {"same", [&] { f.cbo.SetListIndex(1); }, {}, 1, "two"},
        {"typed text", [&] { f.cbo.SetText("free"); }, {"cbo_Change free"}, -1, "free"},
        {"same text", [&] { f.cbo.SetText("free"); }, {}, -1, "free"},
        {"text of an item", [&] { f.cbo.SetText("one"); }, {"cbo_Change one"}, 0, "one"},
        {"to -1", [&] { f.cbo.SetListIndex(-1); }, {}, -1, ""},
    };
    for (const Step& s : steps) {
        f.log.clear();
        s.act();
        EXPECT_EQ(f.log, s.log) << s.what;
        EXPECT_EQ(f.cbo.ListIndex(), s.listIndex) << s.what;
        EXPECT_EQ(f.cbo.Text(), s.text) << s.what;
    }
    // In this style the text can only be that of an item, so "nine" is refused with error 383.
    // "TWO" matches regardless of case, takes the item's own spelling, and counts as a selection:
    // Click, not Change.
    f.cbo.SetStyle(rt::vbComboDropdownList);
    EXPECT_EQ(ErrorOf([&] { f.cbo.SetText("nine"); }), 383);
    f.log.clear();
    f.cbo.SetText("TWO");
    EXPECT_EQ(f.log, (Log{"cbo_Click two"}));
}

TEST_F(EventRules, ScrollBarValueRangeAndChangeRules) {
    struct Case {
        const char* what;
        // min may be greater than max; the bar then runs in reverse, and a step towards Max lowers
        // the value, as from 10 to 9 in the 200 to 1 range.
        int min, max, start;
        std::function<void(rt::ScrollBar&)> act;
        int value;
        int changes;
        // The expected error number, with 0 for an action that raises none. A refused value leaves
        // the old one in place and raises no Change.
        int error;
    };
    const Case cases[] = {
        {"set a new value", 0, 100, 50, [](rt::ScrollBar& s) { s.SetValue(60); }, 60, 1, 0},
        {"set the same value", 0, 100, 50, [](rt::ScrollBar& s) { s.SetValue(50); }, 50, 0, 0},
        {"above the range", 0, 100, 50, [](rt::ScrollBar& s) { s.SetValue(101); }, 50, 0, 380},
        {"reversed range accepts", 200, 1, 10, [](rt::ScrollBar& s) { s.SetValue(150); }, 150, 1, 0},
        {"reversed range refuses 0", 200, 1, 10, [](rt::ScrollBar& s) { s.SetValue(0); }, 10, 0, 380},
        {"Max below the value clamps", 0, 100, 50, [](rt::ScrollBar& s) { s.SetMax(20); }, 20, 1, 0},
        {"Min above Max clamps into the reversed range", 0, 100, 50, [](rt::ScrollBar& s) { s.SetMin(300); }, 100, 1, 0},
        {"a new Min that keeps the value", 0, 100, 50, [](rt::ScrollBar& s) { s.SetMin(30); }, 50, 0, 0},
        {"Max outside 16 bits", 0, 100, 50, [](rt::ScrollBar& s) { s.SetMax(40000); }, 50, 0, 380},
        {"arrow towards Max", 0, 100, 50, [](rt::ScrollBar& s) { rt::input::ScrollLine(s, +1); }, 51, 1, 0},
        {"arrow towards Max, reversed", 200, 1, 10, [](rt::ScrollBar& s) { rt::input::ScrollLine(s, +1); }, 9, 1, 0},
        {"page stops at Min", 0, 100, 3, [](rt::ScrollBar& s) { rt::input::ScrollPage(s, -1); }, 0, 1, 0},
        {"thumb drag: Change on release", 0, 100, 50,
         [](rt::ScrollBar& s) {
             rt::input::ScrollThumb(s, 55);
             rt::input::ScrollThumb(s, 70);
             rt::input::ScrollThumbRelease(s);
         },
         70, 1, 0},
        {"thumb let go where it was, though code set the value meanwhile", 0, 100, 50,
         [](rt::ScrollBar& s) {
             // The drag stands at 70 when code sets 20, which is the first Change. The release
             // still applies the thumb's position, so the value returns to 70 with a second
             // Change.
             rt::input::ScrollThumb(s, 70);
             s.SetValue(20);
             rt::input::ScrollThumbRelease(s);
         },
         70, 2, 0},
        {"a page as a tenth of a long range", 0, 100, 50,
         [](rt::ScrollBar& s) {
             // The page count is set while Max is still 100, yet the step follows the later range:
             // a tenth of 2000 is 200, and 50 + 200 = 250. The LargeChange of 10 set in the loop
             // would have given 60.
             s.SetLargeChangePages(10);
             s.SetMax(2000);
             rt::input::ScrollPage(s, +1);
         },
         250, 1, 0},
        {"a page of a short range is at least one", 0, 100, 3,
         [](rt::ScrollBar& s) {
             // A tenth of the range 0 to 4 is 0.4, which is raised to 1 so that a page always
             // moves the bar: 3 + 1 = 4.
             s.SetLargeChangePages(10);
             s.SetMax(4);
             rt::input::ScrollPage(s, +1);
         },
         4, 1, 0},
    };
    for (const Case& c : cases) {
        RulesForm f;
        // The range goes in before the start value, because a value outside the current range is
        // refused: 10 has to fit between 200 and 1. Changes caused by this set-up are removed when
        // the log is cleared.
        f.scr.SetMin(c.min);
        f.scr.SetMax(c.max);
        f.scr.SetValue(c.start);
        f.scr.SetLargeChange(10);
        f.Show();
        f.log.clear();
        EXPECT_EQ(ErrorOf([&] { c.act(f.scr); }), c.error) << c.what;
        EXPECT_EQ(f.scr.Value(), c.value) << c.what;
        // Counts only entries that begin with "scr_Change". A drag may also log scr_Scroll, which
        // the case table does not judge.
        EXPECT_EQ(std::count_if(f.log.begin(), f.log.end(), [](const std::string& e) { return e.rfind("scr_Change", 0) == 0; }),
                  c.changes)
            << c.what;
    }
}

TEST_F(EventRules, TextChangeRaisesPerChangeAndNestsInsideItsHandler) {
    RulesForm f;
    f.Show();
    f.txt.SetText("x");
    // Setting the text it already has raises nothing, so the log holds a single entry for "x".
    f.txt.SetText("x");
    f.txt.SetText("abc");
    EXPECT_EQ(f.log, (Log{"txt_Change x", "txt_Change abc", "txt_Change ABC"}));
    EXPECT_EQ(f.txt.Text(), "ABC");
    // Emptying the text is a change too, so the log is cleared after it and not before.
    f.txt.SetText("");
    f.log.clear();
    // The "x" is swallowed in KeyPress and causes no Change. The backspace removes the "i",
    // leaving "h" with the caret behind it at position 1.
    ASSERT_TRUE(rt::input::TypeText(f.txt, "hxi\b"));
    EXPECT_EQ(f.log, (Log{"txt_Change h", "txt_Change hi", "txt_Change h"}));
    EXPECT_EQ(f.txt.SelStart(), 1);
}

// Narrows the shared helper to what these tests need. Each file gets the content "x", because the
// lists are checked by name only.
class TempFolder : public testing_support::TempFolder {
public:
    TempFolder() : testing_support::TempFolder("forms") {}
    const std::string& path() const { return String(); }
    void Dir(const std::string& name) const { MakeDir(name); }
    void File(const std::string& name) const { WriteFile(name, "x"); }
};

// The handlers only log and do not pass a new drive or path on to the next control. The lists stay
// independent, and a test sees just the events of the control it touched.
struct FileForm : rt::Form {
    FileForm() : Form("frmFiles") {
        dir.Change = [this] { log.push_back("dir_Change"); };
        fil.PathChange = [this] { log.push_back("fil_PathChange"); };
        fil.PatternChange = [this] { log.push_back("fil_PatternChange"); };
        drv.Change = [this] { log.push_back("drv_Change " + drv.Drive()); };
    }
    rt::DriveListBox drv{*this, "drv"};
    rt::DirListBox dir{*this, "dir"};
    rt::FileListBox fil{*this, "fil"};
    Log log;
};

TEST_F(EventRules, FolderAndFileListsFollowTheFileSystem) {
    TempFolder tmp;
    tmp.Dir("b");
    tmp.Dir("A/deeper");
    tmp.Dir(".hidden");
    tmp.File("x.txt");
    tmp.File("Y.TXT");
    tmp.File("z.dat");
    FileForm f;
    f.dir.SetPath(tmp.path());
    f.dir.SetPath(tmp.path() + "/"); // the same folder
    EXPECT_EQ(f.log, (Log{"dir_Change"}));
    // Negative indices climb the tree: -1 is the current folder and -2 its parent. Subfolders
    // count from 0.
    EXPECT_EQ(f.dir.List(-1), tmp.path());
    EXPECT_EQ(f.dir.List(-2), std::filesystem::path(tmp.path()).parent_path().string());
    // Only direct subfolders are listed, without the one whose name starts with a dot, so "A" and
    // "b" remain.
    ASSERT_EQ(f.dir.ListCount(), 2);
    EXPECT_EQ(f.dir.List(0), tmp.path() + "/A");
    EXPECT_EQ(f.dir.List(1), tmp.path() + "/b");
    EXPECT_EQ(ErrorOf([&] { f.dir.SetPath(tmp.path() + "/missing"); }), 76);
    f.log.clear();
    // The part "deeper\.." cancels itself out, leaving the folder A below the temporary one.
    f.dir.SetPath("A\\deeper\\.."); // relative, with backslashes
    EXPECT_EQ(f.dir.Path(), tmp.path() + "/A");
    EXPECT_EQ(f.log, (Log{"dir_Change"}));

    f.log.clear();
    f.fil.SetPath(tmp.path());
    f.fil.SetPattern("*.txt");
    EXPECT_EQ(f.log, (Log{"fil_PathChange", "fil_PatternChange"}));
    ASSERT_EQ(f.fil.ListCount(), 2);
    // "x.txt" before "Y.TXT" shows that names are sorted without regard to case; by character code
    // the capital would come first. The pattern "*.txt" ignores case as well.
    EXPECT_EQ(f.fil.List(0), "x.txt");
    EXPECT_EQ(f.fil.List(1), "Y.TXT");
    // A semicolon separates several patterns, and the blank after it does not count. Together they
    // match all three files.
    f.fil.SetPattern("*.dat; *.TXT");
    EXPECT_EQ(f.fil.ListCount(), 3);
    f.fil.SetFileName("z.dat");
    EXPECT_EQ(f.fil.FileName(), "z.dat");
}

TEST_F(EventRules, DriveListMapsDriveNamesToFolders) {
    TempFolder tmp;
    tmp.Dir("shows");
    // The drive table is shared by the whole process, not owned by the form. It is set before the
    // form exists and emptied at the end, so that later tests find the default again.
    rt::SetDriveTable({{"/", "/"}, {"d:", tmp.path()}});
    FileForm f;
    EXPECT_EQ(f.drv.ListCount(), 2);
    f.drv.SetDrive("/home");           // the drive it already shows
    f.drv.SetDrive("D:\\shows");      // the first character names the drive
    EXPECT_EQ(f.log, (Log{"drv_Change d:"}));
    // The root is the folder of the drive alone; the "shows" part of the string given to SetDrive
    // plays no role.
    EXPECT_EQ(f.drv.DriveRoot(), tmp.path());
    EXPECT_EQ(ErrorOf([&] { f.drv.SetDrive("q:"); }), 68);
    f.dir.SetPath("d:\\shows");
    EXPECT_EQ(f.dir.Path(), tmp.path() + "/shows");
    rt::SetDriveTable({});
}

// For the file functions, which know no drive letters: a letter of the table becomes its
// folder, whatever separator follows and whatever case the letter has; a letter the table
// lacks, the "/" drive and paths without a letter stay as they are.
TEST(DriveLetters, MapThroughTheDriveTable) {
    // The folders differ in their ending to check the join. "/media/e/" loses its trailing slash
    // before "\x" is appended, and "/" shrinks to nothing, so "r:\x" becomes "\x". Only "d:Set1",
    // which brings no separator, gets a slash inserted. Backslashes in the rest are kept.
    rt::SetDriveTable({{"/", "/"}, {"d:", "/srv/shows"}, {"e:", "/media/e/"}, {"r:", "/"}});
    const std::pair<std::string, std::string> faelle[] = {
        {"d:\\Set1\\A.shw", "/srv/shows\\Set1\\A.shw"},
        {"D:/Set1/A.shw", "/srv/shows/Set1/A.shw"},
        {"d:", "/srv/shows"},
        {"d:Set1", "/srv/shows/Set1"},
        {"e:\\x", "/media/e\\x"},
        {"r:\\x", "\\x"},
        {"q:\\x", "q:\\x"},
        {"/home/x", "/home/x"},
        {"Set1\\A.shw", "Set1\\A.shw"},
        {"", ""},
    };
    for (const auto& [pfad, erwartet] : faelle) EXPECT_EQ(rt::MapDriveLetter(pfad), erwartet) << pfad;
    rt::SetDriveTable({});
    EXPECT_EQ(rt::MapDriveLetter("d:\\x"), "d:\\x") << "the default table has no letters";
}

} // namespace

namespace {

// Both cell handlers log the grid's current cell at the moment of the event, so the entries show
// that LeaveCell still sees the old cell and EnterCell already the new one.
struct GridForm : rt::Form {
    GridForm() : Form("frmFramedaten") {
        Grid.EnterCell = [this] { log.push_back("EnterCell " + std::to_string(Grid.Row()) + "," + std::to_string(Grid.Col())); };
        Grid.LeaveCell = [this] { log.push_back("LeaveCell " + std::to_string(Grid.Row()) + "," + std::to_string(Grid.Col())); };
        Grid.Click = [this] { log.push_back("Click"); };
    }
    rt::FlexGrid Grid{*this, "Grid"};
    Log log;
    void Design() override {
        Grid.SetCols(5);
        Grid.SetRows(3);
        Grid.SetTextMatrix(0, 1, "X");
    }
};

TEST_F(EventRules, GridMovesItsCurrentCellAndGrowsWithoutLosingTexts) {
    GridForm f;
    f.Show();
    f.Grid.SetRow(2);
    f.Grid.SetRow(2); // not moved: no events
    EXPECT_EQ(f.log, (Log{"LeaveCell 1,1", "EnterCell 2,1"}));
    f.Grid.SetText("2.1");
    f.Grid.SetCellBackColor(rt::vbGreen);
    f.Grid.SetRows(10);
    EXPECT_EQ(f.Grid.TextMatrix(2, 1), "2.1");
    EXPECT_EQ(f.Grid.TextMatrix(0, 1), "X");
    EXPECT_EQ(f.Grid.CellAt(2, 1).back, rt::vbGreen);
    // Tabs split the text into columns, so "b" lands in column 1. Inserting at row 1 pushes the
    // old row 2 down to row 3, together with its text.
    f.Grid.AddItem("a\tb\tc", 1);
    EXPECT_EQ(f.Grid.TextMatrix(1, 1), "b");
    EXPECT_EQ(f.Grid.TextMatrix(3, 1), "2.1");
    // The grid now has 11 rows and 5 columns, so 11 and 5 are the first indices outside it. Row
    // and column have error numbers of their own, and a text outside the grid gives 381.
    EXPECT_EQ(ErrorOf([&] { f.Grid.SetRow(11); }), 30009);
    EXPECT_EQ(ErrorOf([&] { f.Grid.SetCol(5); }), 30010);
    EXPECT_EQ(ErrorOf([&] { (void)f.Grid.TextMatrix(0, 5); }), 381);
    f.log.clear();
    ASSERT_TRUE(rt::input::ClickCell(f.Grid, 4, 3));
    // The current cell stayed at 2,1 when the insertion moved its text to row 3, and the refused
    // moves did not shift it either. A click moves the cell first and raises Click last.
    EXPECT_EQ(f.log, (Log{"LeaveCell 2,1", "EnterCell 4,3", "Click"}));
}

// A switch column and the headers' text colour are layout: they outlive a growing grid and
// its Clear, a column outside the grid is error 381, and the headers start in button text.
TEST_F(EventRules, GridSwitchColumnsAndHeaderColourOutliveGrowthAndClear) {
    GridForm f;
    f.Show();
    EXPECT_EQ(f.Grid.ForeColorFixed(), rt::vbButtonText);
    f.Grid.SetColCheckBox(2, true);
    f.Grid.SetForeColorFixed(rt::vbBlue);
    f.Grid.SetCols(6);
    f.Grid.SetRows(12);
    f.Grid.Clear();
    EXPECT_TRUE(f.Grid.ColCheckBox(2));
    EXPECT_FALSE(f.Grid.ColCheckBox(1));
    // Column 5 came into being with SetCols(6) and starts without check boxes; it does not take
    // over the setting of column 2.
    EXPECT_FALSE(f.Grid.ColCheckBox(5));
    EXPECT_EQ(f.Grid.ForeColorFixed(), rt::vbBlue);
    EXPECT_EQ(ErrorOf([&] { f.Grid.SetColCheckBox(6, true); }), 381);
    EXPECT_EQ(ErrorOf([&] { (void)f.Grid.ColCheckBox(-1); }), 381);
}

} // namespace
