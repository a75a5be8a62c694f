// User input: keys with KeyPreview, mouse in the control's scale with capture, drag and drop
// between forms, menus, focus and validation, modal blocking.
#include "TestForms.h"

#include "platform/vb/VbError.h"

#include <algorithm>
#include <functional>

using formstest::Log;
using formstest::LoggingForm;

namespace {

class KeyForm : public LoggingForm {
public:
    KeyForm() : LoggingForm("frmKeys") {
        txt.KeyDown = [this](int& KeyCode, int) { log.push_back("txt_KeyDown " + std::to_string(KeyCode)); };
        txt.KeyPress = [this](int& KeyAscii) { log.push_back("txt_KeyPress " + std::to_string(KeyAscii)); };
        txt.KeyUp = [this](int& KeyCode, int) { log.push_back("txt_KeyUp " + std::to_string(KeyCode)); };
        txt.Validate = [this](bool& Cancel) { Cancel = txt.Text().empty(); };
        txt.LostFocus = [this] { log.push_back("txt_LostFocus"); };
        txt2.GotFocus = [this] { log.push_back("txt2_GotFocus"); };
        cmdOk.Click = [this] { log.push_back("cmdOk_Click"); };
        cmdCancel.Click = [this] { log.push_back("cmdCancel_Click"); };
        mnuFile.Click = [this] { log.push_back("mnuFile_Click"); };
        mnuSave.Click = [this] { log.push_back("mnuSave_Click"); };
        mnuGone.Click = [this] { log.push_back("mnuGone_Click"); };
    }
    rt::TextBox txt{*this, "txt"};
    rt::TextBox txt2{*this, "txt2"};
    rt::CommandButton cmdOk{*this, "cmdOk"};
    rt::CommandButton cmdCancel{*this, "cmdCancel"};
    rt::Menu mnuFile{*this, "mnuFile"};
    rt::Menu mnuSave{*this, "mnuSave"};
    rt::Menu mnuSep{*this, "mnuSep"};
    rt::Menu mnuGone{*this, "mnuGone"};

    void Design() override {
        SetKeyPreview(true);
        txt.SetText("x");
        cmdOk.SetDefault(true);
        cmdCancel.SetCancel(true);
        mnuFile.SetCaption("&Datei");
        mnuSave.SetParentMenu(mnuFile);
        mnuSave.SetCaption("&Speichern");
        mnuSave.SetShortcut(rt::vbKeyS, rt::vbCtrlMask);
        mnuSep.SetParentMenu(mnuFile);
        mnuSep.SetCaption("-");
        mnuGone.SetParentMenu(mnuFile);
        mnuGone.SetEnabled(false);
    }
};

using Input = rt::FormsTest;

TEST_F(Input, KeyPreviewDeliversToTheFormFirstAndKeyCodeZeroStopsThere) {
    struct Case {
        const char* what;
        bool preview;
        int swallow;
        int key, shift;
        Log log;
        std::string text;
    };
    const Case cases[] = {
        {"a letter", true, -1, rt::vbKeyA, 0,
         {"Form_KeyDown 65 0", "txt_KeyDown 65", "Form_KeyPress 97", "txt_KeyPress 97", "Form_KeyUp 65", "txt_KeyUp 65"},
         "ax"},
        {"swallowed by the form", true, rt::vbKeyA, rt::vbKeyA, 0,
         {"Form_KeyDown 65 0", "Form_KeyPress 97", "txt_KeyPress 97", "Form_KeyUp 65", "txt_KeyUp 65"}, "ax"},
        {"no character: no KeyPress", true, -1, rt::vbKeyF5, 0,
         {"Form_KeyDown 116 0", "txt_KeyDown 116", "Form_KeyUp 116", "txt_KeyUp 116"}, "x"},
        {"without preview", false, -1, rt::vbKeyB, rt::vbShiftMask, {"txt_KeyDown 66", "txt_KeyPress 66", "txt_KeyUp 66"},
         "Bx"},
    };
    for (const Case& c : cases) {
        KeyForm f;
        f.Show();
        f.SetKeyPreview(c.preview);
        f.swallowKey = c.swallow;
        f.txt.SetSelStart(0);
        f.log.clear();
        ASSERT_TRUE(rt::input::Key(f, c.key, c.shift)) << c.what;
        EXPECT_EQ(f.log, c.log) << c.what;
        EXPECT_EQ(f.txt.Text(), c.text) << c.what;
    }
}

// A held key's repeats reach KeyDown like presses and are marked as repeats; a click or a
// scripted event that the repeat's handler lets run is no repeat, nor is anything afterwards.
TEST_F(Input, AHeldKeysRepeatsReachKeyDownMarkedAsRepeats) {
    KeyForm f;
    f.Show();
    f.SetKeyPreview(false);
    f.cmdOk.Click = [&] { f.log.push_back(std::string("cmdOk_Click repeat=") + (rt::input::KeyDownIsRepeat() ? "1" : "0")); };
    f.txt.KeyDown = [&](int& KeyCode, int) {
        f.log.push_back("txt_KeyDown " + std::to_string(KeyCode) + " repeat=" + (rt::input::KeyDownIsRepeat() ? "1" : "0"));
        if (KeyCode != rt::vbKeyB) return;
        // While its handler runs, another input and a DoEvents each see no repeat.
        rt::input::Click(f.cmdOk);
        harness.AtDoEvents(1, [&] { f.log.push_back(std::string("scripted repeat=") + (rt::input::KeyDownIsRepeat() ? "1" : "0")); });
        rt::DoEvents();
        f.log.push_back(std::string("after repeat=") + (rt::input::KeyDownIsRepeat() ? "1" : "0"));
    };
    f.txt.SetFocus();
    f.log.clear();
    rt::input::KeyDown(f, rt::vbKeyA);
    rt::input::KeyDown(f, rt::vbKeyA, 0, true);
    rt::input::KeyDown(f, rt::vbKeyB, 0, true);
    EXPECT_EQ(f.log, (Log{"txt_KeyDown 65 repeat=0", "txt_KeyDown 65 repeat=1", "txt_KeyDown 66 repeat=1", "txt_LostFocus",
                          "cmdOk_Click repeat=0", "scripted repeat=0", "after repeat=1"}));
    EXPECT_FALSE(rt::input::KeyDownIsRepeat()) << "no KeyDown is being delivered";
}

TEST_F(Input, KeysGiveTheGermanLayoutsCharacters) {
    struct Case {
        int key, shift, ascii;
    };
    const Case cases[] = {
        {rt::vbKeyA, 0, 'a'},          {rt::vbKeyA, rt::vbShiftMask, 'A'}, {rt::vbKeyC, rt::vbCtrlMask, 3},
        {rt::vbKey7, rt::vbShiftMask, '/'}, {rt::vbKeyOemUe, 0, 0xFC},    {rt::vbKeyOemAe, rt::vbShiftMask, 0xC4},
        {rt::vbKeyOemSz, 0, 0xDF},     {rt::vbKeyOemSz, rt::vbShiftMask, '?'}, {rt::vbKeyOemLess, 0, '<'},
        {rt::vbKeyQ, rt::vbCtrlMask | rt::vbAltMask, '@'}, {rt::vbKeyNumpad5, 0, '5'}, {rt::vbKeyDecimal, 0, ','},
        {rt::vbKeyReturn, 0, 13},      {rt::vbKeyF1, 0, 0},                {rt::vbKeyOemCircumflex, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::KeyAsciiFor(c.key, c.shift), c.ascii) << c.key << "/" << c.shift;
}

TEST_F(Input, EnterEscapeAndTabUseTheFormsButtonsAndTabOrder) {
    KeyForm f;
    f.Show();
    f.SetKeyPreview(false);
    f.log.clear();
    rt::input::Key(f, rt::vbKeyReturn);
    rt::input::Key(f, rt::vbKeyEscape);
    EXPECT_EQ(f.log, (Log{"txt_KeyDown 13", "cmdOk_Click", "txt_KeyUp 13", "txt_KeyDown 27", "cmdCancel_Click",
                          "txt_KeyUp 27"}));
    f.txt.SetFocus();
    f.log.clear();
    rt::input::Key(f, rt::vbKeyTab);
    EXPECT_EQ(f.ActiveControl(), &f.txt2);
    EXPECT_EQ(f.log, (Log{"txt_LostFocus", "txt2_GotFocus"})); // Tab itself reaches no KeyDown
}

TEST_F(Input, ValidateKeepsTheFocus) {
    KeyForm f;
    f.Show();
    ASSERT_EQ(f.ActiveControl(), &f.txt);
    f.txt.SetText("");
    f.log.clear();
    EXPECT_FALSE(rt::input::Focus(f.txt2));
    EXPECT_EQ(f.ActiveControl(), &f.txt);
    EXPECT_TRUE(f.log.empty());
    rt::input::TypeText(f.txt, "ok");
    EXPECT_TRUE(rt::input::Focus(f.txt2));
    EXPECT_EQ(f.ActiveControl(), &f.txt2);
}

TEST_F(Input, MenusOpenTheirParentsAndShortcutsBypassKeyDown) {
    KeyForm f;
    f.Show();
    f.log.clear();
    EXPECT_TRUE(rt::input::ChooseMenu(f.mnuSave));
    EXPECT_FALSE(rt::input::ChooseMenu(f.mnuGone)); // disabled
    EXPECT_FALSE(rt::input::ChooseMenu(f.mnuSep));  // a separator
    EXPECT_EQ(f.log, (Log{"mnuFile_Click", "mnuSave_Click"}));
    f.log.clear();
    rt::input::Key(f, rt::vbKeyS, rt::vbCtrlMask);
    EXPECT_EQ(f.log, (Log{"mnuFile_Click", "mnuSave_Click", "Form_KeyUp 83", "txt_KeyUp 83"}));
    EXPECT_EQ(f.MenuBarHeightPx(), 20);
}

struct CanvasForm : LoggingForm {
    CanvasForm() : LoggingForm("frmCanvas") {
        auto rec = [this](const char* what) {
            return [this, what](int Button, int, float X, float Y) {
                log.push_back(std::string(what) + " " + std::to_string(Button) + " " + std::to_string(static_cast<int>(X)) +
                              " " + std::to_string(static_cast<int>(Y)));
            };
        };
        pic.MouseDown = rec("down");
        pic.MouseMove = rec("move");
        pic.MouseUp = rec("up");
        pic.Click = [this] { log.push_back("click"); };
    }
    rt::PictureBox pic{*this, "pic"};
    rt::Label lbl{*this, "lbl"};
    void Design() override {
        SetBorderStyle(rt::vbBSNone);
        Move(0, 0, 6000, 6000);
        pic.SetBorderStyle(0);
        pic.Move(0, 0, 3000, 3000); // 200 x 200 pixels
        pic.Scale(-32768, 32767, 32767, -32768);
        lbl.Move(4500, 0, 1500, 1500);
    }
};

TEST_F(Input, MouseArrivesInThePictureScaleAndStaysCapturedWhileHeld) {
    CanvasForm f;
    f.Show();
    f.log.clear();
    rt::input::MouseDownPx(f.pic, rt::vbLeftButton, 0, 0, 0);
    rt::input::MouseMovePx(f.lbl, 0, 10, 10); // over another control: still the picture's
    rt::input::MouseUpPx(f.lbl, rt::vbLeftButton, 0, 10, 10);
    ASSERT_EQ(f.log.size(), 3u);
    EXPECT_EQ(f.log[0], "down 1 -32768 32767");
    // The label lies 300 pixels right of the picture's origin: beyond the right of its scale
    // (200 pixels = 65535 units).
    EXPECT_EQ(f.log[1], "move 1 68811 29490");
    EXPECT_EQ(f.log[2], "up 1 68811 29490"); // released outside: no Click
    f.log.clear();
    ASSERT_TRUE(rt::input::ClickAt(f.pic, 0, 0, rt::vbRightButton));
    EXPECT_EQ(f.log, (Log{"down 2 0 0", "up 2 0 0", "click"}));
    f.log.clear();
    rt::input::MouseMove(f.pic, 0, 100, -100); // nothing held
    EXPECT_EQ(f.log, (Log{"move 0 100 -100"}));
}

struct IconForm : rt::Form {
    IconForm() : Form("frmIcons") {
        picIcon.MouseDown = [this](int Index, int, int, float, float) { picIcon(Index).Drag(rt::vbBeginDrag); };
    }
    rt::ControlArray<rt::PictureBox> picIcon{*this, "picIcon"};
    void Design() override {
        for (int i = 1; i <= 3; ++i) {
            picIcon.Add(i).Move(0, (i - 1) * 1000.0, 900, 900);
            picIcon(i).SetTag(std::to_string(i));
        }
    }
};

struct KeysForm : LoggingForm {
    KeysForm() : LoggingForm("frmLive") {
        PicTaste.DragOver = [this](int Index, rt::Control& Source, float, float, int State) {
            log.push_back("DragOver " + std::to_string(Index) + " " + Source.Tag() + " " + std::to_string(State));
        };
        PicTaste.DragDrop = [this](int Index, rt::Control& Source, float X, float Y) {
            log.push_back("DragDrop " + std::to_string(Index) + " " + Source.Tag() + " " + std::to_string(static_cast<int>(X)) +
                          " " + std::to_string(static_cast<int>(Y)));
        };
    }
    rt::ControlArray<rt::PictureBox> PicTaste{*this, "PicTaste"};
    void Design() override {
        PicTaste.Add(65).Move(0, 0, 900, 900);
        PicTaste.Add(66).Move(1000, 0, 900, 900);
    }
};

TEST_F(Input, DragFromOneFormDropsOnAnotherWhichReadsSourceTag) {
    IconForm icons;
    KeysForm keys;
    icons.Show();
    keys.Show();
    ASSERT_TRUE(rt::input::MouseDown(icons.picIcon(3), rt::vbLeftButton, 0, 10, 10));
    keys.log.clear();
    rt::input::DragOver(keys.PicTaste(66), 5, 5);
    rt::input::DragOver(keys.PicTaste(65), 5, 5);
    rt::input::DragOver(keys.PicTaste(65), 6, 6);
    ASSERT_TRUE(rt::input::MouseUp(keys.PicTaste(65), rt::vbLeftButton, 0, 100, 200)); // the release drops
    EXPECT_EQ(keys.log, (Log{"DragOver 66 3 0", "DragOver 66 3 1", "DragOver 65 3 0", "DragOver 65 3 2", "DragDrop 65 3 100 200"}));
    EXPECT_FALSE(rt::input::Drop(keys.PicTaste(65), 0, 0)); // the drag is over

    // A drag the code ends with vbEndDrag drops where the pointer is: here the form itself.
    keys.log.clear();
    rt::input::MouseDown(icons.picIcon(1), rt::vbLeftButton, 0, 0, 0);
    rt::input::MouseMove(keys, 0, 500, 500);
    icons.picIcon(1).Drag(rt::vbEndDrag);
    EXPECT_EQ(keys.log, (Log{"Form_DragDrop 1"}));
}

TEST_F(Input, ModalFormBlocksInputToTheOthers) {
    struct Dialog : rt::Form {
        Dialog() : Form("frmDialog") { cmdOk.Click = [this] { Hide(); }; }
        rt::CommandButton cmdOk{*this, "cmdOk"};
    } dlg;
    KeyForm owner;
    owner.Show();
    bool ownerReached = true, dialogReached = false;
    harness.At(10, [&] {
        ownerReached = rt::input::Click(owner.cmdOk);
        dialogReached = rt::input::Click(dlg.cmdOk);
    });
    dlg.Show(rt::vbModal);
    EXPECT_FALSE(ownerReached);
    EXPECT_TRUE(dialogReached);
    EXPECT_FALSE(dlg.Visible());
    EXPECT_TRUE(rt::input::Click(owner.cmdOk)); // reachable again
}

// A key held while something keeps other input from its form (a modal form shown meanwhile,
// a job that disabled the form, the form hidden) still comes up there: a key that plays a live
// figure while it is held must not stay down. Nothing else gets through: neither a key the
// form never heard go down nor a second release of the same key.
TEST_F(Input, AHeldKeyComesUpForTheFormThatHeardItGoDown) {
    struct Box : rt::Form {
        Box() : Form("frmBox") {}
        rt::CommandButton cmdOk{*this, "cmdOk"};
    } box;
    struct Case {
        const char* what;
        // Puts the obstacle up, runs `check` while it stands, takes it away.
        std::function<void(KeyForm&, const std::function<void()>&)> between;
    };
    const Case cases[] = {
        {"behind a modal form",
         [&](KeyForm&, const std::function<void()>& check) {
             harness.At(10, [&] {
                 check();
                 box.Hide();
             });
             box.Show(rt::vbModal);
         }},
        {"disabled",
         [](KeyForm& f, const std::function<void()>& check) {
             f.SetEnabled(false);
             check();
             f.SetEnabled(true);
         }},
        {"hidden",
         [](KeyForm& f, const std::function<void()>& check) {
             f.Hide();
             check();
             f.Show();
         }},
    };
    for (const Case& c : cases) {
        KeyForm f;
        f.Show();
        ASSERT_TRUE(rt::input::KeyDown(f, rt::vbKeyF5)) << c.what;
        f.log.clear();
        bool held = false, neverDown = true, again = true;
        c.between(f, [&] {
            held = rt::input::KeyUp(f, rt::vbKeyF5);
            neverDown = rt::input::KeyUp(f, rt::vbKeyF6);
            again = rt::input::KeyUp(f, rt::vbKeyF5);
        });
        EXPECT_TRUE(held) << c.what;
        EXPECT_FALSE(neverDown) << c.what;
        EXPECT_FALSE(again) << c.what;
        Log ups;
        std::copy_if(f.log.begin(), f.log.end(), std::back_inserter(ups), [](const std::string& e) { return e.find("KeyUp") != std::string::npos; });
        EXPECT_EQ(ups, (Log{"Form_KeyUp 116", "txt_KeyUp 116"})) << c.what;
        // Back to normal: a release without its press reaches the form as the language has it.
        f.log.clear();
        EXPECT_TRUE(rt::input::KeyUp(f, rt::vbKeyF6)) << c.what;
        f.Hide();
    }
}

// A modal form's own handlers may show modeless forms, which then take input beside it; any
// other code showing one while the modal form is displayed gets error 401.
TEST_F(Input, AModalFormsHandlersShowModelessFormsThatTakeInputBesideIt) {
    struct Tool : rt::Form {
        Tool() : Form("frmTool") {
            cmdShow.Click = [this] { extra->Show(); };
            cmdHideThenShow.Click = [this] {
                Hide(); // a dialog that hides itself and then opens its neighbour
                extra->Show();
            };
        }
        rt::CommandButton cmdShow{*this, "cmdShow"};
        rt::CommandButton cmdHideThenShow{*this, "cmdHideThenShow"};
        rt::Form* extra = nullptr;
    };
    struct Viewer : formstest::LoggingForm {
        Viewer() : LoggingForm("frmViewer") {
            cmdOk.Click = [this] { log.push_back("cmdOk_Click"); };
            cmdMore.Click = [this] { more->Show(); };
        }
        rt::CommandButton cmdOk{*this, "cmdOk"};
        rt::CommandButton cmdMore{*this, "cmdMore"};
        rt::Form* more = nullptr;
    };
    struct Case {
        const char* what;
        bool hideFirst;
    };
    for (const Case c : {Case{"shown from its click", false}, Case{"shown after it hid itself", true}}) {
        SCOPED_TRACE(c.what);
        KeyForm owner;
        Viewer viewer;
        formstest::LoggingForm third("frmThird");
        owner.Show();
        Tool tool;
        tool.extra = &viewer;
        viewer.more = &third;
        bool shown = false, viewerReached = false, ownerReached = true, thirdShown = false;
        harness.At(10, [&] {
            shown = rt::input::Click(c.hideFirst ? tool.cmdHideThenShow : tool.cmdShow);
            viewerReached = rt::input::Click(viewer.cmdOk);
            ownerReached = rt::input::Click(owner.cmdOk);
            // A form shown by that form's input counts as the modal form's too.
            thirdShown = rt::input::Click(viewer.cmdMore) && third.Visible();
            if (tool.Visible()) tool.Hide();
        });
        tool.Show(rt::vbModal);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(viewer.Visible());
        EXPECT_TRUE(viewerReached);
        EXPECT_NE(std::find(viewer.log.begin(), viewer.log.end(), "cmdOk_Click"), viewer.log.end());
        EXPECT_TRUE(thirdShown);
        EXPECT_FALSE(ownerReached) << "the other forms stay blocked";
        EXPECT_EQ(harness.Problems(), "");
        // Once the modal display ended, every form is an ordinary one again.
        EXPECT_TRUE(rt::input::Click(owner.cmdOk));
        EXPECT_TRUE(rt::input::Click(viewer.cmdOk));
    }
    // Code that is not the modal form's input still gets 401, even while that form's click
    // ran a moment before.
    KeyForm owner;
    formstest::LoggingForm other("frmOther");
    owner.Show();
    Tool tool;
    tool.extra = &owner; // shown already: no error
    int error = 0;
    harness.At(10, [&] {
        rt::input::Click(tool.cmdShow);
        try {
            other.Show();
        } catch (const vb::VbError& e) {
            error = e.Number();
        }
        tool.Hide();
    });
    tool.Show(rt::vbModal);
    EXPECT_EQ(error, 401);
    EXPECT_FALSE(other.Visible());
}

// Ctrl+A selects the whole text of a box (not with Alt, which AltGr reports); what is typed
// next replaces it.
TEST_F(Input, CtrlASelectsTheWholeTextAndTypingReplacesIt) {
    struct BoxForm : rt::Form {
        BoxForm() : Form("frmBoxes") {}
        rt::TextBox txt{*this, "txt"};
        rt::TextBox memo{*this, "memo"};
        rt::ComboBox cbo{*this, "cbo"};
        rt::ComboBox lst{*this, "lst"};
        void Design() override {
            txt.SetText("100");
            memo.SetMultiLine(true);
            memo.SetText("one\r\ntwo");
            cbo.SetText("Port 1");
            lst.SetStyle(rt::vbComboDropdownList);
            lst.AddItem("first");
            lst.AddItem("second");
            lst.SetListIndex(1);
        }
    };
    struct Case {
        const char* what;
        rt::Control* (*box)(BoxForm&);
        int shift;
        long selLength; // after the key
        std::string typed, text;
    };
    const Case cases[] = {
        {"a text box", [](BoxForm& f) -> rt::Control* { return &f.txt; }, rt::vbCtrlMask, 3, "2000", "2000"},
        {"with Shift too", [](BoxForm& f) -> rt::Control* { return &f.txt; }, rt::vbCtrlMask | rt::vbShiftMask, 3, "7", "7"},
        {"AltGr is no Ctrl+A", [](BoxForm& f) -> rt::Control* { return &f.txt; }, rt::vbCtrlMask | rt::vbAltMask, 0, "", "100"},
        {"a multi-line box", [](BoxForm& f) -> rt::Control* { return &f.memo; }, rt::vbCtrlMask, 8, "x", "x"},
        {"a combo box's edit part", [](BoxForm& f) -> rt::Control* { return &f.cbo; }, rt::vbCtrlMask, 6, "Port 2", "Port 2"},
        {"a drop-down list has no text to select", [](BoxForm& f) -> rt::Control* { return &f.lst; }, rt::vbCtrlMask, 0, "", "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxForm f;
        f.Show();
        rt::Control& box = *c.box(f);
        ASSERT_TRUE(rt::input::Focus(box));
        f.txt.SetSelStart(1); // the caret somewhere inside
        f.cbo.SetSelStart(2);
        ASSERT_TRUE(rt::input::Key(f, rt::vbKeyA, c.shift));
        auto* t = dynamic_cast<rt::TextBox*>(&box);
        auto* cb = dynamic_cast<rt::ComboBox*>(&box);
        if (c.selLength > 0) {
            EXPECT_EQ(t ? t->SelStart() : cb->SelStart(), 0);
            EXPECT_EQ(t ? t->SelLength() : cb->SelLength(), c.selLength);
        }
        if (!c.typed.empty()) rt::input::TypeText(box, c.typed);
        EXPECT_EQ(t ? t->Text() : cb->Text(), c.text);
    }
}

// A box whose Change writes the value back in its own form (through a slider that tidies it)
// keeps the caret where the user types; code that sets the text puts it at the start.
TEST_F(Input, TextWrittenBackFromTheTypedChangeKeepsTheCaret) {
    struct MirrorForm : rt::Form {
        MirrorForm() : Form("frmMirror") {
            txt.Change = [this] {
                const std::string& t = txt.Text();
                if (!t.empty() && t.find_first_not_of("-0123456789") == std::string::npos && t != "-") {
                    const int v = std::stoi(t);
                    if (v >= bar.Min() && v <= bar.Max()) bar.SetValue(v);
                }
            };
            bar.Change = [this] { txt.SetText(std::to_string(bar.Value())); };
            cbo.Change = [this] {
                if (cbo.Text() == "07") cbo.SetText("7");
            };
        }
        rt::TextBox txt{*this, "txt"};
        rt::HScrollBar bar{*this, "bar"};
        rt::ComboBox cbo{*this, "cbo"};
        void Design() override {
            bar.SetMin(-180);
            bar.SetMax(2000);
            bar.SetValue(0);
            txt.SetText("0");
        }
    };
    struct Case {
        const char* what;
        std::string start;
        long caret;
        std::string typed, text;
        long selStart;
    };
    const Case cases[] = {
        {"after a lone zero", "0", 1, "90", "90", 2},
        {"after a lone zero, three digits", "0", 1, "125", "125", 3},
        {"in front of the digits", "50", 0, "1", "150", 1},
        {"a minus sign in front of a zero", "0", 0, "-9", "-90", 2},
        {"out of range: the text stays as typed", "100", 3, "00", "10000", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MirrorForm f;
        f.Show();
        f.txt.SetText(c.start);
        ASSERT_TRUE(rt::input::Focus(f.txt));
        f.txt.SetSelStart(c.caret);
        rt::input::TypeText(f.txt, c.typed);
        EXPECT_EQ(f.txt.Text(), c.text);
        EXPECT_EQ(f.txt.SelStart(), c.selStart);
    }
    MirrorForm f;
    f.Show();
    f.txt.SetText("12");
    f.txt.SetSelStart(2);
    f.bar.SetValue(7); // from code: the caret goes to the start, as ever
    EXPECT_EQ(f.txt.Text(), "7");
    EXPECT_EQ(f.txt.SelStart(), 0);
    f.txt.SetSelStart(1);
    f.txt.SetText("7"); // the text it holds: caret and selection stay
    EXPECT_EQ(f.txt.SelStart(), 1);
    // A combo box's edit part alike.
    ASSERT_TRUE(rt::input::Focus(f.cbo));
    rt::input::TypeText(f.cbo, "07");
    EXPECT_EQ(f.cbo.Text(), "7");
    EXPECT_EQ(f.cbo.SelStart(), 1);
}

TEST_F(Input, CloseBoxAsksQueryUnloadWithModeZero) {
    KeyForm f;
    f.Show();
    f.queryCancel = 1;
    f.log.clear();
    EXPECT_FALSE(rt::input::CloseForm(f));
    EXPECT_TRUE(f.IsLoaded());
    f.queryCancel = 0;
    EXPECT_TRUE(rt::input::CloseForm(f));
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(f.log, (Log{"QueryUnload 0", "QueryUnload 0", "Unload"}));
    EXPECT_FALSE(rt::input::Click(f.cmdOk)); // an unloaded form takes no input
}

struct NavForm : rt::Form {
    NavForm() : Form("frmNav") {
        lst.Click = [this] { log.push_back("lst_Click " + std::to_string(lst.ListIndex())); };
        scr.Change = [this] { log.push_back("scr_Change " + std::to_string(scr.Value())); };
        chk.Click = [this] { log.push_back("chk_Click " + std::to_string(chk.Value())); };
        pic.MouseDown = [this](int, int, float, float) { log.push_back("pic_MouseDown"); };
        pic.MouseUp = [this](int, int, float, float) { log.push_back("pic_MouseUp"); };
        pic.Click = [this] { log.push_back("pic_Click"); };
        pic.DblClick = [this] { log.push_back("pic_DblClick"); };
    }
    rt::ListBox lst{*this, "lst"};
    rt::HScrollBar scr{*this, "scr"};
    rt::CheckBox chk{*this, "chk"};
    rt::PictureBox pic{*this, "pic"};
    Log log;
    void Design() override {
        for (const char* t : {"a", "b", "c"}) lst.AddItem(t);
        scr.SetMax(10);
    }
};

TEST_F(Input, ControlsHandleTheirOwnKeysAndDoubleClicks) {
    NavForm f;
    f.Show();
    struct Step {
        rt::Control* focus;
        int key;
        std::string logged;
    };
    const Step steps[] = {
        {&f.lst, rt::vbKeyDown, "lst_Click 0"}, {&f.lst, rt::vbKeyDown, "lst_Click 1"}, {&f.lst, rt::vbKeyEnd, "lst_Click 2"},
        {&f.scr, rt::vbKeyRight, "scr_Change 1"}, {&f.scr, rt::vbKeyEnd, "scr_Change 10"},
        {&f.chk, rt::vbKeySpace, "chk_Click 1"},
    };
    for (const Step& st : steps) {
        ASSERT_TRUE(rt::input::Focus(*st.focus));
        f.log.clear();
        rt::input::Key(f, st.key);
        EXPECT_EQ(f.log, (Log{st.logged})) << st.logged;
    }
    f.log.clear();
    ASSERT_TRUE(rt::input::DoubleClick(f.pic));
    EXPECT_EQ(f.log, (Log{"pic_MouseDown", "pic_MouseUp", "pic_Click", "pic_DblClick", "pic_MouseUp"}));
}

TEST_F(Input, WheelGoesToTheHandlerWithTheTargetsHandle) {
    CanvasForm f;
    f.Show();
    rt::WheelEvent seen;
    rt::SetWheelHandler([&](const rt::WheelEvent& e) { seen = e; });
    EXPECT_TRUE(rt::input::Wheel(f.pic, -240, rt::vbShiftMask));
    EXPECT_EQ(seen.form, &f);
    EXPECT_EQ(seen.control, &f.pic);
    EXPECT_EQ(seen.hWnd, f.pic.hWnd());
    EXPECT_EQ(seen.delta / 120, -2);
    EXPECT_EQ(seen.shift, rt::vbShiftMask);
}

} // namespace

namespace {

// The window the user leaves, whose code lets events in as the focus goes (a LostFocus or
// Deactivate that calls DoEvents), and the one clicked, whose Activate or GotFocus may do so.
struct LeftForm : rt::Form {
    LeftForm() : Form("frmLeft") {
        cmd.LostFocus = [this] { LetIn("LostFocus"); };
    }
    rt::CommandButton cmd{*this, "cmd"};
    std::string letInOn;
    void LetIn(const char* event) {
        if (letInOn == event) rt::DoEvents();
    }
    void Form_Deactivate() override { LetIn("Deactivate"); }
};

struct ClickedForm : LeftForm {
    ClickedForm() {
        cmd.LostFocus = nullptr;
        cmd.GotFocus = [this] { LetIn("GotFocus"); };
        cmd.MouseDown = [this](int, int, float, float) { log.push_back("MouseDown"); };
        cmd.MouseUp = [this](int, int, float, float) { log.push_back("MouseUp"); };
        cmd.Click = [this] { log.push_back("Click"); };
        cmd.MouseMove = [this](int Button, int, float, float) { log.push_back("MouseMove " + std::to_string(Button)); };
    }
    Log log;
    void Form_Deactivate() override {}
    void Form_Activate() override { LetIn("Activate"); }
};

} // namespace

// A press on a window other than the active one moves the focus first; code run by that move
// may let events in, and the press's own release, already queued (a quick click), came then:
// before the press was recorded, so the click was lost and the button stayed captured. The
// release now follows the MouseDown wherever the events are let in.
TEST_F(Input, AClickOnAnotherWindowCountsWhenTheFocusMoveLetsItsReleaseIn) {
    struct Case {
        const char* letIn;
        bool onLeft; // the code runs in the window left, else in the one clicked
    };
    const Case cases[] = {
        {"LostFocus", true}, {"Deactivate", true}, {"Activate", false}, {"GotFocus", false}};
    for (const Case& c : cases) {
        LeftForm left;
        ClickedForm clicked;
        clicked.Show();
        left.Show();
        ASSERT_TRUE(rt::input::Focus(left.cmd)) << c.letIn;
        (c.onLeft ? left.letInOn : clicked.letInOn) = c.letIn;
        bool releaseArrived = false;
        harness.AtDoEvents(1, [&] { releaseArrived = rt::input::MouseUp(clicked.cmd, rt::vbLeftButton, 0, 10, 10); });
        EXPECT_TRUE(rt::input::MouseDown(clicked.cmd, rt::vbLeftButton, 0, 10, 10)) << c.letIn;
        EXPECT_TRUE(releaseArrived) << c.letIn;
        EXPECT_EQ(clicked.log, (Log{"MouseDown", "MouseUp", "Click"})) << c.letIn;
        EXPECT_EQ(rt::Screen.ActiveForm(), &clicked) << c.letIn;
        // No button is left held: the pointer moves on with none.
        clicked.log.clear();
        rt::input::MouseMove(clicked.cmd, 0, 20, 20);
        EXPECT_EQ(clicked.log, Log{"MouseMove 0"}) << c.letIn;
    }
}
