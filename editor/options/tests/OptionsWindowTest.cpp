// The options window as the user meets it: the page switch, what a load builds, the two
// closing commands and the options password.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/effects/frmBlack.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

namespace {

// Drives the options window through its buttons, handlers, loads and unloads, and reads the
// outcome from the controls, the program's globals and the settings file. The tests share one
// global window, so the fixture brings the flags, the password and the design size back to known
// values around each test. Flags and sizes that steer a load must be set before Load, and answers
// to dialogs must be queued before the command that opens them. A last, separate test checks the
// contrast colour rule without a window. The page list leaves out 2, for which there is neither a
// frame nor a button.
constexpr int kPages[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10};

// Its helpers return page numbers in the order of kPages, so a test can compare the whole state of
// the page switch with a list and also notices a second page left visible or bold.
class OptionsWindow : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        ResetDeviceTable();
        // Output off: the stop of the timeline leaves it off.
        MessageTable.Set(Sprache, 61, "Laser starten");
        MessageTable.Set(Sprache, 62, "Laser stoppen");
        frmHaupt.cmdPlay.SetCaption("Laser starten");
        // The value for no password at all. It differs from a digest, including the digest of an
        // empty password, so tests can tell the two states apart.
        OptionenPasswort = kKeinOptionenPasswort;
        StartDialogAktiv = false;
        FensterpositionAktiv = false;
        // Cleared here because unloading the window skips saving its placement while this is set,
        // and one test leaves it to the next SetUp to clear it.
        frmHaupt.IniFileReset = false;
    }
    void TearDown() override {
        // Unloading comes before the design size is put back, so the window of the finished test
        // is gone when the values for the next load are written.
        formOptionen.Unload();
        // The same size is the least one a load accepts, so a window of these dimensions is not
        // resized by the default load.
        formOptionen.EntwurfsBreite = 17220;
        formOptionen.EntwurfsHoehe = 11145;
        OptionenPasswort = kKeinOptionenPasswort;
        StartDialogAktiv = false;
        FensterpositionAktiv = false;
        EditorTest::TearDown();
    }
    static std::vector<int> VisiblePages() {
        std::vector<int> out;
        for (int p : kPages)
            if (formOptionen.RahmenOptionen(p).Visible()) out.push_back(p);
        return out;
    }
    static std::vector<int> BoldButtons() {
        std::vector<int> out;
        for (int p : kPages)
            if (formOptionen.cmdOptionen(p).FontBold()) out.push_back(p);
        return out;
    }
    // The page buttons hold a checked state, so a click would leave one pressed unless the handler
    // sets it back.
    static bool AllButtonsUp() {
        for (int p : kPages)
            if (formOptionen.cmdOptionen(p).Value() != rt::vbUnchecked) return false;
        return true;
    }
    static std::string Opener() { return win::GetPrivateProfileString("Optionen", "opener", "<none>", 2000, IniDatei); }
};

TEST_F(OptionsWindow, EachPageButtonShowsItsPageAloneMarkedBoldWithEveryButtonUp) {
    formOptionen.Show();
    // Twice round, so every page is also left for another and chosen while shown already.
    for (int runde = 0; runde < 2; ++runde)
        for (int p : kPages) {
            SCOPED_TRACE(p);
            ASSERT_TRUE(rt::input::Click(formOptionen.cmdOptionen(p)));
            // Comparing with a list of one page checks two things at once: the chosen page is
            // shown and the page before it is hidden.
            EXPECT_EQ(VisiblePages(), std::vector<int>{p});
            EXPECT_EQ(BoldButtons(), std::vector<int>{p});
            EXPECT_TRUE(AllButtonsUp());
            EXPECT_EQ(formOptionen.cmdClose.Visible(), p != 1) << "page 1 has a save button of its own";
        }
    // The handler is called directly here, twice for the same page, so that choosing the open page
    // again is seen to neither hide it nor take the bold mark away.
    formOptionen.cmdOptionen_Click(7);
    formOptionen.cmdOptionen_Click(7);
    EXPECT_EQ(VisiblePages(), std::vector<int>{7});
    EXPECT_EQ(BoldButtons(), std::vector<int>{7});
    // No frame 2: the request changes nothing.
    formOptionen.cmdOptionen_Click(2);
    EXPECT_EQ(VisiblePages(), std::vector<int>{7});
    EXPECT_EQ(BoldButtons(), std::vector<int>{7});
    EXPECT_FALSE(formOptionen.cmdOptionen.Exists(2));
    // "Apply" of the skin colours ends on page 10, redrawn.
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdOptionen(10)));
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdUebernehmen));
    EXPECT_EQ(VisiblePages(), std::vector<int>{10});
    EXPECT_EQ(BoldButtons(), std::vector<int>{10});
    EXPECT_EQ(formOptionen.cmdUebernehmen.Value(), rt::vbUnchecked);
}

TEST_F(OptionsWindow, AFreshLoadShowsPage6UnmarkedAndFillsTheShutdownLists) {
    formOptionen.Load();
    EXPECT_EQ(VisiblePages(), std::vector<int>{6});
    EXPECT_TRUE(BoldButtons().empty());
    EXPECT_FALSE(formOptionen.Visible()) << "loading does not show the window";
    EXPECT_EQ(OptionenFensterHandle, formOptionen.hWnd());
    // "Never" takes index 0 and the 24 hours follow, so an hour stands at its own number plus one:
    // 23 is at index 24. The minutes have no such first entry, and there index and number agree.
    ASSERT_EQ(formOptionen.LstZeit.ListCount(), 25);
    EXPECT_EQ(formOptionen.LstZeit.List(0), "Never");
    EXPECT_EQ(formOptionen.LstZeit.List(1), "0");
    EXPECT_EQ(formOptionen.LstZeit.List(24), "23");
    EXPECT_EQ(formOptionen.LstZeit.ListIndex(), 0);
    ASSERT_EQ(formOptionen.lstMin.ListCount(), 60);
    EXPECT_EQ(formOptionen.lstMin.List(59), "59");
    EXPECT_EQ(formOptionen.lstMin.ListIndex(), 0);
    // Elements 1 to 15 are compared with element 0 and not with a fixed number, so the design
    // width may change without touching this test.
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(formOptionen.lstHardware(i).Width(), formOptionen.lstHardware(0).Width());
    // The load is in the debug log, begun and done.
    int zeilen = 0;
    // Each comparison adds 0 or 1, so 2 means one opening and one closing line. The two texts
    // differ in their stars, dashes and spaces, which keeps one line from counting as both.
    for (const std::string& z : DebugLogLines()) {
        zeilen += z.find("frmOptionen " + std::string(61, '*') + "frm_Load Aufgerufen") != std::string::npos;
        zeilen += z.find("frmOptionen  " + std::string(61, '-') + " frm_Load Ausgefuehrt") != std::string::npos;
    }
    EXPECT_EQ(zeilen, 2);
}

// Fields a load creates sit on their pages: one left on the window itself shows at its top
// left over the page buttons, whichever page is open.
TEST_F(OptionsWindow, EveryFieldALoadCreatesLiesOnAPage) {
    formOptionen.Load();
    std::vector<std::string> aufDemFenster;
    // The cast gives null for controls that are not text boxes. A text box without a container
    // lies directly on the window, and its name and index are collected so that a failure lists
    // all the offenders.
    for (rt::Component* c : formOptionen.Controls()) {
        auto* feld = dynamic_cast<rt::TextBox*>(c);
        if (feld && !feld->Container()) aufDemFenster.push_back(feld->Name() + "(" + std::to_string(feld->Index()) + ")");
    }
    EXPECT_EQ(aufDemFenster, std::vector<std::string>{});
    // The two poll intervals carry their own captions.
    formOptionen.Label18(2).SetCaption("");
    MessageTable.Set(Sprache, 1889, "while stopped");
    formOptionen.BeschrifteOptionenButtons();
    EXPECT_EQ(formOptionen.Label18(2).Caption(), "while stopped");
}

// The design values as this system writes them: folders with slashes in the program's and the
// user's data folders, no Windows drive; the show page's factors with the system's separator.
TEST_F(OptionsWindow, TheTextAndShowPagesStartWithThisSystemsFoldersAndNumbers) {
    for (const char trenner : {'.', ','}) {
        SCOPED_TRACE(trenner);
        // The system's separator, as the start-up finds it.
        vb::SetDecimalSeparator(trenner);
        Dezimaltrennzeichen = std::string(1, trenner);
        formOptionen.Load();
        EXPECT_EQ(formOptionen.FaktorDrehenSchieben.Text(), std::string("0") + trenner + "03");
        EXPECT_EQ(formOptionen.FaktorStauchen.Text(), std::string("0") + trenner + "01");
        // The factors they stand for.
        frmHaupt.FaktorRotate_Absolut = 0;
        frmHaupt.FaktorStauch_Absolut = 0;
        formOptionen.FaktorDrehenSchieben_Change();
        formOptionen.FaktorStauchen_Change();
        EXPECT_DOUBLE_EQ(frmHaupt.FaktorRotate_Absolut, 0.03);
        EXPECT_DOUBLE_EQ(frmHaupt.FaktorStauch_Absolut, 0.01);
        const std::string ordner[] = {"Buchstaben_Normal/", "Buchstaben_3DShaddow_BankGothic/",
                                      "Buchstaben_3DShaddow_Arial/"};
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(formOptionen.txtPfadBuchstaben(i).Text(), ProgrammDataPfad + ordner[i]);
        EXPECT_EQ(formOptionen.txtPfadTexte.Text(), UserDataPfad);
        // With an empty user folder the comparison above would match an empty field and prove
        // nothing.
        ASSERT_FALSE(UserDataPfad.empty());
        for (rt::Component* c : formOptionen.Controls()) {
            auto* feld = dynamic_cast<rt::TextBox*>(c);
            // Only text boxes directly on page 0 are examined. A field inside a frame on that page
            // has another container and is passed over.
            if (!feld || feld->Container() != &formOptionen.RahmenOptionen(0)) continue;
            EXPECT_EQ(feld->Text().find('\\'), std::string::npos) << feld->Name() << ": " << feld->Text();
            EXPECT_NE(feld->Text().rfind("C:", 0), 0u) << feld->Name() << ": " << feld->Text();
        }
        // Unloading lets the next round build the fields again under the other separator.
        formOptionen.Unload();
    }
}

// A start folder shows whole: each label spans the frame, a long folder fits one line of it and
// a longer one a second, and nothing in the frame covers another control.
TEST_F(OptionsWindow, EveryStartFolderShowsALongFolderWholeBelowItsButton) {
    const std::string lang = "/home/beleuchtung/Dokumente/Korvandale_V7/Shows/Sommerfest_Stadtpark_2024/";
    formOptionen.Load();
    rt::Frame& rahmen = formOptionen.Frame5;
    for (int i : {0, 1, 3, 4, 5, 6}) {
        SCOPED_TRACE(i);
        rt::Label& l = formOptionen.lblStartPfad(i);
        // The positions compared below are relative to the container, so they mean something only
        // if the label lies in this frame.
        ASSERT_EQ(l.Container(), &rahmen);
        EXPECT_TRUE(l.Visible());
        const gfx::Font& schrift = gfx::Font::Get(l.Font());
        // The factor 15 brings the font's measure into the unit of the control sizes.
        EXPECT_LE(schrift.TextWidth(lang) * 15.0, l.Width()) << "the folder is cut";
        EXPECT_GE(l.Height(), 2 * schrift.LineHeight() * 15.0) << "a longer one wraps onto a second line";
        EXPECT_LE(l.Left() + l.Width(), rahmen.Width());
        EXPECT_LE(l.Top() + l.Height(), rahmen.Height());
        rt::CheckBox& b = formOptionen.cmdstartpfad(i);
        EXPECT_GE(l.Top(), b.Top() + b.Height()) << "below its button";
        // Together with the check before it, this holds the gap at 0 or more and below 120 units,
        // so a label cannot drift towards the next button.
        EXPECT_LT(l.Top() - (b.Top() + b.Height()), 120) << "right below its button";
    }
    std::vector<rt::Control*> imRahmen;
    for (rt::Component* c : formOptionen.Controls()) {
        auto* s = dynamic_cast<rt::Control*>(c);
        if (s && s->Container() == &rahmen && s->Visible()) imRahmen.push_back(s);
    }
    // Guards the pair loop: with too few controls found, it would pass without having compared
    // much.
    ASSERT_GE(imRahmen.size(), 14u);
    for (size_t a = 0; a < imRahmen.size(); ++a)
        for (size_t b = a + 1; b < imRahmen.size(); ++b) {
            const rt::Control& x = *imRahmen[a];
            const rt::Control& y = *imRahmen[b];
            // Two rectangles are apart if one ends where the other begins, or earlier, on at least
            // one axis. Touching edges count as apart: a button from 100 to 400 and a label
            // starting at 400 do not cover each other.
            const bool getrennt = x.Left() + x.Width() <= y.Left() || y.Left() + y.Width() <= x.Left() ||
                                  x.Top() + x.Height() <= y.Top() || y.Top() + y.Height() <= x.Top();
            EXPECT_TRUE(getrennt) << x.Name() << "(" << x.Index() << ") covers " << y.Name() << "(" << y.Index() << ")";
        }
}

TEST_F(OptionsWindow, ALoadGrowsASmallWindowToTheLeastSizeAndKeepsALargerSide) {
    // Each side is raised on its own: 17000 x 12000 becomes 17220 x 12000, where the width is
    // below 17220 and the height already above 11145. The last case sits exactly on the limit and
    // stays as it is.
    const struct {
        double w, h, expectW, expectH;
    } faelle[] = {{17000, 12000, 17220, 12000}, {18000, 11000, 18000, 11145}, {16000, 10000, 17220, 11145},
                  {17220, 11145, 17220, 11145}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.w << " x " << f.h);
        formOptionen.EntwurfsBreite = f.w;
        formOptionen.EntwurfsHoehe = f.h;
        formOptionen.Load();
        EXPECT_EQ(formOptionen.Width(), f.expectW);
        EXPECT_EQ(formOptionen.Height(), f.expectH);
        formOptionen.Unload();
    }
}

TEST_F(OptionsWindow, ALoadDuringAPlacementRestoreOnlyCaptions) {
    MessageTable.Set(Sprache, 206, "Alles sichern");
    // While this flag is set, a load only writes the captions. The width of 17000 below proves it,
    // since an ordinary load would have raised it to 17220.
    FensterpositionAktiv = true;
    formOptionen.EntwurfsBreite = 17000;
    formOptionen.Load();
    EXPECT_EQ(formOptionen.cmdClose.Caption(), "Alles sichern");
    EXPECT_EQ(formOptionen.Width(), 17000);
    EXPECT_EQ(formOptionen.LstZeit.ListCount(), 0);
    EXPECT_EQ(formOptionen.lstMin.ListCount(), 0);
    EXPECT_TRUE(VisiblePages().empty());
}

TEST_F(OptionsWindow, CloseWindowWritesNothingSaveSettingsWritesTheFileAndLeavesShowMode) {
    // Puts an entry into the settings file first, so there is real content to compare with after
    // the window is closed.
    INI_Schreiben_Lesen::IniWriteString("Vorher", "Wert", "1");
    const std::string vorher = editortest::ReadFile(IniDatei);
    formOptionen.Show();
    // Page 5 is chosen only here. The last page check relies on it surviving both closings and the
    // second Show.
    formOptionen.cmdOptionen_Click(5);
    OptionenPasswort = OptionenPasswortDigest("geheim");  // a value in memory the save must store

    ASSERT_TRUE(rt::input::Click(formOptionen.Command1));
    EXPECT_FALSE(formOptionen.Visible());
    EXPECT_EQ(editortest::ReadFile(IniDatei), vorher) << "Close Window writes nothing";
    EXPECT_EQ(formOptionen.Command1.Value(), rt::vbUnchecked);

    formOptionen.Show();
    // The black window stands for show mode, which saving has to end.
    frmBlack.Show();
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdClose));
    EXPECT_FALSE(formOptionen.Visible());
    EXPECT_FALSE(frmBlack.Visible()) << "show mode ended";
    // The digest was only placed in memory, not entered through the password button, so finding it
    // in the file shows that saving writes the current values.
    EXPECT_EQ(Opener(), OptionenPasswort) << "the whole settings file was written";
    EXPECT_NE(editortest::ReadFile(IniDatei), vorher);
    EXPECT_TRUE(formOptionen.Command1.Enabled());
    EXPECT_EQ(formOptionen.cmdClose.Value(), rt::vbUnchecked);
    EXPECT_TRUE(frmHaupt.Enabled()) << "the main windows are enabled again";
    EXPECT_EQ(VisiblePages(), std::vector<int>{5}) << "the page stays while hidden";
    // Neither closing command may ask the user anything.
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(OptionsWindow, BothClosingCommandsRestoreTheMainWindowOnlyAfterStartDialogs) {
    // Pairs each closing command, held as a pointer to a member function, with both states of the
    // start dialog flag. Only with the flag set does the minimized main window come back to normal
    // size; without it, it must stay minimized.
    const struct {
        void (FormOptionen::*command)();
        bool startDialog;
        int state;
    } faelle[] = {{&FormOptionen::Command1_Click, true, rt::vbNormal},
                  {&FormOptionen::cmdClose_Click, true, rt::vbNormal},
                  {&FormOptionen::Command1_Click, false, rt::vbMinimized},
                  {&FormOptionen::cmdClose_Click, false, rt::vbMinimized}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.startDialog);
        frmHaupt.Show();
        // Minimized anew in each round, because a round before it may have restored the window.
        frmHaupt.SetWindowState(rt::vbMinimized);
        StartDialogAktiv = f.startDialog;
        formOptionen.Show();
        (formOptionen.*f.command)();
        EXPECT_EQ(frmHaupt.WindowState(), f.state);
        EXPECT_FALSE(formOptionen.Visible());
    }
}

TEST_F(OptionsWindow, UnloadingSavesThePlacementUnlessTheSettingsAreBeingReset) {
    // The order matters: the reset case runs first, while no placement has been written. After the
    // other case the window's name would already be in the file and the check for its absence
    // would fail.
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        frmHaupt.IniFileReset = reset;
        formOptionen.Load();
        formOptionen.Unload();
        const std::string datei = editortest::ReadFile(IniDatei);
        EXPECT_EQ(datei.find("formOptionen") != std::string::npos, !reset);
    }
}

TEST_F(OptionsWindow, SetOptionsPasswordStoresADigestAndTheLockThenAsks) {
    formOptionen.Show();
    formOptionen.cmdOptionen_Click(9);
    // Cancel at the warning: nothing changes.
    rt::Dialogs::respond(rt::vbCancel, "If you set a pasword, yo will need it to open the options windows");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdPasswort));
    EXPECT_EQ(OptionenPasswort, kKeinOptionenPasswort);
    EXPECT_EQ(Opener(), "<none>");
    EXPECT_EQ(formOptionen.cmdPasswort.Value(), rt::vbUnchecked);

    // OK, then an empty entry: an empty password, stored as a digest at once.
    const struct {
        // Cancelling the entry is expected to act like an empty entry and still set a password.
        // Only cancelling the warning before it leaves everything as it was.
        rt::Answer antwort;
        std::string passwort;
    } faelle[] = {{rt::Answer::Text(""), ""}, {rt::Answer::Cancel(), ""}, {rt::Answer::Text("Licht"), "Licht"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.passwort);
        rt::Dialogs::respond(rt::vbOK, "If you set a pasword");
        rt::Dialogs::respond(f.antwort, "Please enter your new password");
        ASSERT_TRUE(rt::input::Click(formOptionen.cmdPasswort));
        // Three sides of one result: the global holds a digest and not the typed text, the
        // settings file holds the same digest, and the typed text is accepted against it.
        EXPECT_TRUE(IstOptionenPasswortDigest(OptionenPasswort));
        EXPECT_EQ(Opener(), OptionenPasswort);
        EXPECT_TRUE(OptionenPasswortStimmt(f.passwort, OptionenPasswort));
    }
    const auto& shown = rt::Dialogs::Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, "Password");

    // An opener now asks; with the empty password an empty answer opens.
    rt::Dialogs::respond(rt::vbOK, "If you set a pasword");
    rt::Dialogs::respond(rt::Answer::Text(""), "Please enter your new password");
    formOptionen.cmdPasswort_Click();
    // Hidden first, so that the window being visible afterwards is the work of the menu command.
    formOptionen.Hide();
    rt::Dialogs::respond(rt::Answer::Text(""), "Enter password");
    frmHaupt.mnuOptHardware_Click();
    EXPECT_TRUE(formOptionen.Visible());
    EXPECT_EQ(formOptionen.SichtbareSeite(), 5);
    // Shows that the password question was really asked: had the window opened without it, the
    // queued answer would be left over.
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

} // namespace

namespace {

// The same packing as a plain sum, red lowest, so white is 16777215.
constexpr int32_t SkinRgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

TEST(SkinContrastColour, HalfTheTextColourFromWhiteOrAQuarterWhereThatIsTheBackground) {
    struct Fall {
        int32_t schrift, hintergrund, erwartet;
    };
    // The half is subtracted before rounding: 10814217 / 2 = 5407108.5, and 16777215 - 5407108.5 =
    // 11370106.5 goes to the even 11370106. Rounding the half first would give 11370107. In the
    // last row the half gives 16777215 - 1 = 16777214, which is the background; the quarter gives
    // 16777214.5, which rounds to the same number, so the text colour 2 remains.
    const Fall faelle[] = {
        {SkinRgb(220, 220, 220), SkinRgb(80, 80, 80), SkinRgb(145, 145, 145)},     // the built-in skin
        {SkinRgb(220, 220, 220), SkinRgb(145, 145, 145), SkinRgb(200, 200, 200)},  // half gives the background
        {SkinRgb(9, 3, 165), SkinRgb(80, 80, 80), SkinRgb(122, 126, 173)},         // x.5 rounds to even
        {0, SkinRgb(80, 80, 80), SkinRgb(255, 255, 255)},                          // black text, white rows
        {0, SkinRgb(255, 255, 255), 0},                                            // both rules hit: the text colour
        {2, 16777214, 2},
    };
    for (const Fall& f : faelle) {
        // Only the two window colours are changed, since the expected values depend on nothing
        // else in the skin.
        SkinnFarbenSatz s = StandardSkinn();
        s.SkinnFensterSchrift = f.schrift;
        s.SkinnFensterHintergrund = f.hintergrund;
        EXPECT_EQ(SkinnKontrastFarbe(s), f.erwartet) << f.schrift << " on " << f.hintergrund;
    }
}

} // namespace
