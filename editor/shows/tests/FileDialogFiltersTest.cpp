// The file dialogs whose filters and titles come from the language table: German as the
// system has always named them, English in the English session. Each dialog is cancelled.
#include "ShowTestSupport.h"

#include "editor/dmx/frmDMX.h"
#include "editor/playback/IldaExport.h"
#include "editor/shows/frmShowInfo.h"
#include "editor/shows/frmShowpartIcon.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs commands that open a file dialog against scripted answers and compares the texts they set
// with literals, once with Sprache 0 and once with 1. The fixture fills the language table and the
// show-part state before each test. The first test walks a table of commands and cancels each one;
// the second accepts the first file of the merge to reach its second dialog.
class FileDialogFilters : public showtest::ShowTest {
protected:
    void SetUp() override {
        showtest::ShowTest::SetUp();
        LoadShippedTexts();
        ResetShowparts();
        TrackShowparts.ReDim(-1, 47);
        EditorSpur = 0;
        // cmdBildLaden_Click takes entry 6 as the start folder of its dialog.
        StartPfad(6) = Ordner;
    }
    void TearDown() override {
        ResetShowparts();
        // Sprache is global and both tests leave it at 1, so it goes back to German for whatever
        // runs next.
        Sprache = 0;
        showtest::ShowTest::TearDown();
    }
};

TEST_F(FileDialogFilters, FiltersAndTitlesFollowTheSessionsLanguage) {
    struct Fall {
        const char* was;
        std::function<void()> oeffnen;
        // Several rows point to the same dialog, for example both sequencer rows to
        // frmSequenzer.dlgDatei.
        rt::CommonDialog* dialog;
        const char* deutsch;
        const char* englisch;
        const char* titelDeutsch = nullptr;  // the title, where the table gives it
        const char* titelEnglisch = nullptr;
    };
    const char* bilderDe = "Bilder (jpg, gif, bmp)|*.jpg;*.bmp;*.gif";
    const char* bilderEn = "Pictures (jpg, gif, bmp)|*.jpg;*.bmp;*.gif";
    const char* geraetDe = "*.ger(QD DMX Geraet)|*.ger";
    const char* geraetEn = "*.ger(QD DMX device)|*.ger";
    const Fall faelle[] = {
        {"the background picture", [] { frmHaupt.cmdBild_Click(); }, &frmHaupt.dlgDatei, bilderDe, bilderEn},
        {"a show part's icon", [] { frmShowpartIcon.cmdBildLaden_Click(); }, &frmShowpartIcon.dlgdatei, bilderDe,
         bilderEn},
        {"the show information's logo", [] { frmShowInfo.cmdLoadPicture_Click(); }, &frmShowInfo.dlgDatei, bilderDe,
         bilderEn},
        {"a DMX fixture added", [] { frmDMX.cmdAdDmxGeraet_Click(); }, &frmDMX.dlgDatei, geraetDe, geraetEn},
        {"a DMX fixture loaded into the editor", [] { frmDMX.DMXGeraetLaden_Click(); }, &frmDMX.dlgDatei, geraetDe,
         geraetEn},
        {"a show part saved",
         [] {
             int16_t bekannt = 0;
             frmSequenzer.Showpart_Speichern(bekannt, "");
         },
         &frmSequenzer.dlgDatei, "*.prt(QD-Showpart Datei)|*.prt", "*.prt(QD show part file)|*.prt"},
        {"two key lists merged", [] { frmSequenzer.mnuMergeTwoKeyOrdFiles_Click(); }, &frmSequenzer.dlgDatei,
         "*.ord(Keyboard Zuordnung)|*.ord", "*.ord(keyboard assignment)|*.ord",
         "Load Keyboard Zuordnung f\xFCr Show eins", "Load keyboard assignment for show one"},
        {"an ILDA export", [] { ildaexport::ExportDialogVorbereiten("Ilda File Export"); }, &frmHaupt.dlgDatei,
         "*.ild(ILDA Datei)|*.ild", "*.ild(ILDA file)|*.ild"},
    };
    for (const Fall& f : faelle) {
        for (int sprache : {0, 1}) {
            SCOPED_TRACE(testing::Message() << f.was << ", language " << sprache);
            Sprache = sprache;
            // Emptied so that a filter left on a shared dialog by an earlier row cannot pass for
            // this command's own.
            f.dialog->SetFilter("");
            // Starting afresh for each run makes the front entry of Shown() below the dialog of
            // this command in this language.
            rt::Dialogs::ResetResponder();
            // The answer has to be queued before the command runs, because the dialog is answered
            // while the command is still executing.
            rt::Dialogs::respond(rt::Answer::Cancel());
            f.oeffnen();
            EXPECT_EQ(f.dialog->Filter(), sprache == 0 ? f.deutsch : f.englisch);
            if (f.titelDeutsch) {
                // front() on an empty list is undefined, so this is an ASSERT; a failure ends the
                // whole test, not just this row.
                ASSERT_FALSE(rt::Dialogs::Shown().empty());
                EXPECT_EQ(rt::Dialogs::Shown().front().text, sprache == 0 ? f.titelDeutsch : f.titelEnglisch);
            }
        }
    }
    rt::Dialogs::ResetResponder();
}

// The second key list of the merge is asked for under its own title.
TEST_F(FileDialogFilters, TheMergesSecondKeyListIsNamedInTheSessionsLanguage) {
    // Only the first element names the pair type, and the second takes it from there. The escape
    // \xFC ends before "r", which is no hex digit, leaving a single byte for the umlaut.
    for (auto [sprache, titel] : {std::pair<int, const char*>{0, "Load Keyboard Zuordnung f\xFCr Show zwei"},
                                  {1, "Load keyboard assignment for show two"}}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        editortest::WriteFile(Ordner + "eins.ord", "A.qdb\r\n");
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::Answer::File(Ordner + "eins.ord"));
        // Answers are used in the order queued: the file goes to the first question, the cancel to
        // the second, which must carry this title.
        rt::Dialogs::respond(rt::Answer::Cancel(), titel);
        frmSequenzer.mnuMergeTwoKeyOrdFiles_Click();
        // A second question that is never asked leaves its answer unused and fails here.
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_TRUE(rt::Dialogs::Failures().empty());
    }
    rt::Dialogs::ResetResponder();
}

} // namespace
