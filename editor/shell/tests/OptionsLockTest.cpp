// The options lock in front of the options submenu: no password, a digest, a legacy clear
// value that is rewritten at once, and the stored form itself.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

// Drives the options lock through the real menu handlers of the main window, with dialog answers
// queued before each click. The lock's state is the global OptionenPasswort, which a test sets to
// no password, a digest or clear text before it clicks. The click may then raise a prompt, compare
// the answer with that global and show the options form on one page. Results are read from the
// form, the dialog log, the global and the settings file. Form and global outlive a single test,
// so both are reset around each one.
class OptionsLock : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        OptionenPasswort = kKeinOptionenPasswort;
    }
    void TearDown() override {
        formOptionen.Unload();
        OptionenPasswort = kKeinOptionenPasswort;
        EditorTest::TearDown();
    }
    // Both halves are needed: a page number alone says nothing about whether the form is on
    // screen.
    static bool Offen(int seite) { return formOptionen.Visible() && formOptionen.SichtbareSeite() == seite; }
    // Reads the settings file, not the global, so a test can tell whether a change in memory was
    // also stored.
    static std::string Gespeichert() {
        return win::GetPrivateProfileString("Optionen", "opener", "<none>", 2000, IniDatei);
    }
    // Must run before the click, since the handler asks and takes its answer within the call.
    static void Antwort(const std::string& text) { rt::Dialogs::respond(rt::Answer::Text(text), "Enter password"); }
};

TEST_F(OptionsLock, WithoutAPasswordEveryOpenerOpensItsPageAtOnce) {
    const struct {
        void (FrmHaupt::*opener)();
        int seite;
    } faelle[] = {{&FrmHaupt::mnuOptTexte_Click, 0},         {&FrmHaupt::mnuOptShow_Click, 1},
                  {&FrmHaupt::mnuOptMidi_DMX_Printer_Click, 3}, {&FrmHaupt::mnuOptSonstige_Click, 4},
                  {&FrmHaupt::mnuOptAusgabeOptimierung_Click, 6}, {&FrmHaupt::mnuOptHardware_Click, 5},
                  {&FrmHaupt::mnuAusgabeKorektur_Click, 7},   {&FrmHaupt::mnuFarbkorrektur_Click, 8}};
    for (const auto& f : faelle) {
        // Without this, the page left open by the previous opener could satisfy the visibility
        // half of the check.
        formOptionen.Unload();
        (frmHaupt.*f.opener)();
        EXPECT_TRUE(Offen(f.seite)) << "page " << f.seite;
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty()) << "no prompt";
}

TEST_F(OptionsLock, DigestsAreSaltedTaggedAndMatchOnlyTheExactPassword) {
    const std::string a = OptionenPasswortDigest("Geheim"), b = OptionenPasswortDigest("Geheim");
    // Because of the salt, two digests can't be compared as strings; a password has to be checked
    // through OptionenPasswortStimmt, as below.
    EXPECT_NE(a, b) << "equal passwords store different texts";
    // A search from position 0 backwards can only match at the start, so this tests the prefix.
    EXPECT_EQ(a.rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_EQ(a.find("Geheim"), std::string::npos);
    EXPECT_TRUE(IstOptionenPasswortDigest(a));
    EXPECT_FALSE(IstOptionenPasswortDigest("Geheim"));
    EXPECT_TRUE(OptionenPasswortStimmt("Geheim", a));
    EXPECT_TRUE(OptionenPasswortStimmt("Geheim", b));
    for (const std::string& falsch : std::vector<std::string>{"geheim", "Geheim ", "Gehei", "", a})
        EXPECT_FALSE(OptionenPasswortStimmt(falsch, a)) << falsch;
    // Damaged digests are no digests: taken as clear text, never a long hash or a crash.
    for (const std::string& kaputt : std::vector<std::string>{"pbkdf2-sha256$999999999$00112233445566778899aabbccddeeff$00",
                                     "pbkdf2-sha256$1000$zz$00", "pbkdf2-sha256$", "pbkdf2-sha256$$$"}) {
        // The two checks belong together: once the tag is rejected as a digest, the comparison is
        // plain text, and each string equals itself.
        EXPECT_FALSE(IstOptionenPasswortDigest(kaputt)) << kaputt;
        EXPECT_TRUE(OptionenPasswortStimmt(kaputt, kaputt));
    }
}

TEST_F(OptionsLock, AOneLetterCaseChangeIsRefusedTheExactPasswordOpens) {
    OptionenPasswort = OptionenPasswortDigest("Geheim");
    Antwort("geheim");
    // A wrong answer raises a second box, which needs its own queued OK.
    rt::Dialogs::respond(rt::vbOK, "meep...");
    frmHaupt.mnuOptHardware_Click();
    EXPECT_FALSE(formOptionen.Visible());
    // A hidden form could still have changed its page, which the visibility check would miss.
    EXPECT_NE(formOptionen.SichtbareSeite(), 5) << "the hardware page was not switched to";
    // Cancel counts as wrong.
    rt::Dialogs::respond(rt::Answer::Cancel(), "Enter password");
    rt::Dialogs::respond(rt::vbOK, "meep...");
    frmHaupt.mnuOptTexte_Click();
    EXPECT_FALSE(formOptionen.Visible());
    Antwort("Geheim");
    frmHaupt.mnuOptHardware_Click();
    EXPECT_TRUE(Offen(5));
    const auto& shown = rt::Dialogs::Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().title, "Password");
}

TEST_F(OptionsLock, AnEmptyPasswordOpensOnAnEmptyAnswerOrCancel) {
    OptionenPasswort = OptionenPasswortDigest("");
    // Cancel gives an empty text, which matches this digest; against "Geheim" the same Cancel is
    // refused.
    rt::Dialogs::respond(rt::Answer::Cancel(), "Enter password");
    frmHaupt.mnuOptShow_Click();
    EXPECT_TRUE(Offen(1));
}

TEST_F(OptionsLock, ALegacyClearValueUnlocksAndIsRewrittenAsADigestAtOnce) {
    // File and global both start with the clear value, so the later comparison shows that both
    // were replaced.
    INI_Schreiben_Lesen::IniWriteString("Optionen", "opener", "Geheim");
    OptionenPasswort = "Geheim";
    // The stored text typed as it stands is not taken for a digest, and a wrong case is wrong.
    Antwort("GEHEIM");
    rt::Dialogs::respond(rt::vbOK, "meep...");
    frmHaupt.mnuOptSonstige_Click();
    EXPECT_FALSE(formOptionen.Visible());
    EXPECT_EQ(OptionenPasswort, "Geheim") << "a wrong answer rewrites nothing";

    Antwort("Geheim");
    frmHaupt.mnuOptSonstige_Click();
    EXPECT_TRUE(Offen(4));
    EXPECT_TRUE(IstOptionenPasswortDigest(OptionenPasswort));
    // Salting makes every digest differ, so equality means the same digest went to memory and
    // file.
    EXPECT_EQ(Gespeichert(), OptionenPasswort) << "the settings file no longer holds the clear value";
    EXPECT_TRUE(OptionenPasswortStimmt("Geheim", OptionenPasswort));

    // The digest text typed in does not open the lock.
    formOptionen.Unload();
    Antwort(OptionenPasswort);
    rt::Dialogs::respond(rt::vbOK, "meep...");
    frmHaupt.mnuOptSonstige_Click();
    EXPECT_FALSE(formOptionen.Visible());
}

} // namespace
