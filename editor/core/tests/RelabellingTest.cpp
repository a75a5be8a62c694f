// Relabelling every window after a change of language.
#include "editor/media/frmCountDownFiguren.h"
#include "editor/dmx/frmDMX.h"
#include "editor/core/EditorTestSupport.h"
#include "editor/core/frmFortschritt.h"
#include "editor/generators/frmPfad.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Dialogs.h"
#include "editor/effects/frmEffekts.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/generators/frmLineStrech.h"
#include "editor/generators/frmSinus.h"
#include "editor/import/frmBezierSettings.h"
#include "editor/import/frmBitmapTrace.h"
#include "editor/import/frmFarbenDurchschieben.h"
#include "editor/import/frmFreihand_Settings.h"
#include "editor/import/frmKompatibilitaet.h"
#include "editor/import/frmStatusChange.h"
#include "editor/import/frmUmfaerben.h"
#include "editor/library/frmIcons.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/frmDMXZuordnung.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmMIDIZuordnung.h"
#include "editor/media/frmAutomatik.h"
#include "editor/media/frmBeatCounter.h"
#include "editor/sequencer/frmKurve.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/frmShowInfo.h"
#include "editor/shows/frmShowpartIcon.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Form.h"

#include <algorithm>

namespace {

using namespace Modul_Global;

// The texts the relabelling sets itself.
const int kTexte[] = {111, 620, 621, 622, 623, 624, 625, 626, 627, 628, 629, 630, 631, 632, 633,
                      634, 640, 641, 642, 643, 730, 731, 732, 851, 888, 889, 890, 891, 892, 896, 899, 900, 901, 902, 1223,
                      1241, 1252,
                      // the simulation window's own captions then give its size label this one
                      833,
                      // the colour chase and recolouring windows' own captions
                      470, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 763, 773, 1072, 1075, 1076, 1077,
                      // the curve editor's own captions
                      1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214,
                      // the DMX window's own captions
                      407, 454, 1251, 1253,
                      // the show information window's own captions
                      41, 107, 956, 960, 987,
                      // the playlist window's own captions
                      347, 909, 1244};

class Relabelling : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        for (int n : kTexte) {
            MessageTable.Set(0, n, "de" + std::to_string(n));
            MessageTable.Set(1, n, "en" + std::to_string(n));
        }
    }
    static std::vector<std::string> LoadOrder() {
        std::vector<std::string> names;
        for (const rt::Form* form : rt::Forms()) names.push_back(form->Name());
        return names;
    }
    // The captioning procedures reached so far ("Class::Procedure"), in order.
    static std::vector<std::string> PendingCaptioning() {
        std::vector<std::string> found;
        for (const std::string& p : diag::PendingNoted()) {
            const auto end = p.find('(');
            const auto start = p.rfind(' ', end) + 1;
            const std::string name = p.substr(start, end - start);
            if (name.find("Beschrift") != std::string::npos) found.push_back(name);
        }
        return found;
    }
    // What the relabelling set itself, in one language ("de" or "en"); "" where unset.
    static std::vector<std::string> OwnCaptions() {
        return {frmTestbild.mnuFigurZuordnen.Caption(), frmTestbild.mnuMenue.Caption(),
                frmFreihand_Settings.Label1.Caption(),  frmFreihand_Settings.Frame1.Caption(),
                frmFreihand_Settings.OptPunktTyp(2).Caption(), frmFreihand_Settings.Caption(),
                frmStatusChange.Frame1.Caption(),       frmStatusChange.OptPunktTyp(0).Caption(),
                frmStatusChange.OptPunktTyp(7).Caption(), frmStatusChange.Caption(),
                frmStatusChange.Label1.Caption(),       frmBeatCounter.cmdPlaySong.Caption(),
                frmBeatCounter.cmdStopSong.Caption(),   frmBeatCounter.Label1.Caption(),
                frmBeatCounter.Caption(),               frmSimulationsfenster.Label1.Caption(),
                frmShowpartIcon.cmdOkay.Caption(),      frmShowpartIcon.cmdBildLaden.Caption(),
                frmShowpartIcon.Caption()};
    }
    static std::vector<std::string> Expected(const std::string& language) {
        std::vector<std::string> texts;
        for (int n : {641, 891, 620, 621, 624, 888, 625, 626, 633, 896, 1223, 730, 731, 732, 851, 833, 900, 902, 901})
            texts.push_back(language + std::to_string(n));
        return texts;
    }
};

TEST_F(Relabelling, EveryWindowInOrderCreatedHiddenInTheCurrentLanguage) {
    ASSERT_TRUE(rt::Forms().empty());
    Sprache = 0;
    BeschrifteAlles();
    EXPECT_EQ(LoadOrder(),
              (std::vector<std::string>{
                  // The live window's skin redraws its keys, which read the main window's figure list.
                  "frmLive", "frmHaupt", "frmCountDownFiguren", "frmKompatibilitaet", "frmPlayList",
                  "frmFarbenDurchschieben", "frmSMS", "frmTestbild", "frmIcons", "frmMIDIZuordnung", "frmFarbkorektur",
                  "frmDMXZuordnung", "frmBezierSettings",
                  // The main window's captions reach the options and progress windows; the options
                  // window's own captions reach the laser-text window.
                  "formOptionen", "frmZeichensatz", "frmFortschritt", "frmDMX", "frmBitmapTrace", "frmSequenzer",
                  "frmVideoFenster", "frmSinus", "frmEffekts", "frmAutomatik", "frmPfad", "frmLineStrech", "frmUmfaerben",
                  "frmShowInfo", "frmFreihand_Settings", "frmStatusChange", "frmKurve", "frmBeatCounter",
                  "frmSimulationsfenster", "frmShowpartIcon"}));
    for (const rt::Form* form : rt::Forms()) EXPECT_FALSE(form->Visible()) << form->Name();
    // Every window's captioning procedure is built: none is left to note.
    EXPECT_EQ(PendingCaptioning(), std::vector<std::string>{});
    EXPECT_EQ(frmPlayList.Caption(), "de909");  // the playlist window by its own procedure
    EXPECT_EQ(frmPlayList.mnuEdit.Caption(), "de1244");
    // The show information window by its own procedure.
    EXPECT_EQ(frmShowInfo.Caption(), "de956");
    EXPECT_EQ(frmShowInfo.optInfo(3).Caption(), "de960");
    EXPECT_EQ(frmShowInfo.OptProjektorSetup(5).Caption(), "de987");
    EXPECT_EQ(frmShowInfo.cmdOeffeneHardwareOptionen.Caption(), "de41 ==> de107");
    // The colour chase and recolouring windows by their own procedures.
    EXPECT_EQ(frmFarbenDurchschieben.Caption(), "de1072");
    EXPECT_EQ(frmFarbenDurchschieben.cmdAusfuehren.Caption(), "de773");
    EXPECT_EQ(frmUmfaerben.Caption(), "de753");
    EXPECT_EQ(frmUmfaerben.Frame2.Caption(), "de763");
    EXPECT_EQ(OwnCaptions(), Expected("de"));
    EXPECT_EQ(frmEffekts.Caption(), "de1241");  // the effects window by its own procedure
    EXPECT_EQ(frmSinus.Caption(), "de899");     // the wave generator by its own procedure
    EXPECT_EQ(frmPfad.Caption(), "de1252");     // the path tool by its own procedure
    EXPECT_EQ(frmLineStrech.Caption(), "de111");  // the line-stretch tool by its own procedure
    EXPECT_EQ(frmKurve.Caption(), "de1206");       // the curve editor by its own procedure
    EXPECT_EQ(frmKurve.cmdTimeLinearisierung.Caption(), "de1214");
    // The DMX window by its own procedure: menus first, the apply button last.
    EXPECT_EQ(frmDMX.lblXY.Caption(), "de1251");
    EXPECT_EQ(frmDMX.mnuDatei.Caption(), "de407");
    EXPECT_EQ(frmDMX.frmDMXmap.Caption(), "de454");
    EXPECT_EQ(frmDMX.cmdUebernehmen.Caption(), "de1253");

    Sprache = 1;
    BeschrifteAlles();
    EXPECT_EQ(OwnCaptions(), Expected("en"));
    EXPECT_EQ(frmEffekts.Caption(), "en1241");
    EXPECT_EQ(frmSinus.Caption(), "en899");
    EXPECT_EQ(frmPfad.Caption(), "en1252");
    EXPECT_EQ(frmFarbenDurchschieben.optAlleFrames.Caption(), "en1077");
    EXPECT_EQ(frmUmfaerben.OptAlleFarben(1).Caption(), "en757");
    EXPECT_EQ(frmLineStrech.Caption(), "en111");
    EXPECT_EQ(frmKurve.Caption(), "en1206");
    EXPECT_EQ(frmKurve.Frame1.Caption(), "en1209");
    EXPECT_EQ(frmKurve.cmeWerteRaster.Caption(), "en1213");
    EXPECT_EQ(frmKurve.cmdUndo.Caption(), "Undo");  // fixed captions stay
    EXPECT_EQ(frmDMX.mnuDatei.Caption(), "en407");
    EXPECT_EQ(frmDMX.cmdUebernehmen.Caption(), "en1253");
    EXPECT_EQ(frmPlayList.Caption(), "en909");
    EXPECT_EQ(frmPlayList.cmdSchliessen.Caption(), "en347");
    // The icon window's menu, by its own captioning procedure.
    const std::vector<std::pair<const rt::Menu*, std::string>> iconMenue = {
        {&frmIcons.mnuMenue, "en891"},          {&frmIcons.mnuFigurLoeschen, "en640"},
        {&frmIcons.mnuFigurZuordnen, "en641"},  {&frmIcons.mnuZuordnungenLoeschen, "en642"},
        {&frmIcons.mnuVerknuepfung_DMX_Figur, "en643"}, {&frmIcons.mnuSelectIconFrame, "en892"},
        {&frmIcons.mnuEditShowpartIcon, "en890"}, {&frmIcons.mnueditShowpart, "en889"},
        {&frmIcons.mnuAddFramesToFigure, "Add frames to selected Figure"}, {&frmIcons.mnuTrenner, "-"}};
    for (const auto& [menue, text] : iconMenue) EXPECT_EQ(menue->Caption(), text) << menue->Name();
}

TEST_F(Relabelling, ACallWhileItRunsReturnsAtOnce) {
    bool reloaded = true;
    // Windows whose load processes events are loaded first, so the first DoEvents below is
    // the relabelling's own, at its end.
    frmTestbild.Load();
    frmIcons.Load();
    formOptionen.Load();
    frmFortschritt.Load();
    frmEffekts.Load();
    frmSequenzer.Load();
    frmSimulationsfenster.Load();
    frmSinus.Load();
    frmPfad.Load();
    frmDMXZuordnung.Load();
    frmMIDIZuordnung.Load();
    frmAutomatik.Load();
    frmBitmapTrace.Load();
    frmUmfaerben.Load();
    frmStatusChange.Load();
    frmLive.Load();
    frmLineStrech.Load();
    frmCountDownFiguren.Load();
    frmBeatCounter.Load();
    frmDMX.Load();  // restores its placement, which processes events
    frmKurve.Load();
    frmShowInfo.Load();
    frmShowpartIcon.Load();
    frmSMS.Load();        // restore their placements too
    frmFarbkorektur.Load();
    frmZeichensatz.Load();
    frmBezierSettings.Load();
    frmFreihand_Settings.Load();
    frmKompatibilitaet.Load();
    harness.AtDoEvents(1, [&] {
        frmShowpartIcon.Unload();
        BeschrifteAlles();
        reloaded = frmShowpartIcon.IsLoaded();
    });
    BeschrifteAlles();
    EXPECT_FALSE(reloaded);
    EXPECT_FALSE(frmShowpartIcon.IsLoaded());
    BeschrifteAlles(); // finished: runs again
    EXPECT_TRUE(frmShowpartIcon.IsLoaded());
}

TEST_F(Relabelling, AFailingStepIsSkippedAndTheRestRun) {
    // Texts above 700 are missing: every step that needs one fails there.
    MessageTable.ReDim(9, 700);
    for (int n : kTexte)
        if (n <= 700) MessageTable.Set(Sprache, n, "en" + std::to_string(n));
    // The curve settings window's load sets its captions and the slider's caption under its
    // own trap: a box for each, OK.
    rt::Dialogs::respond(rt::vbOK, "Sub Form_Load frmBezierSettings");
    rt::Dialogs::respond(rt::vbOK, "Sub Form_Load frmBezierSettings");
    // The main window's captions need texts above 700 too: its box, answered with Cancel.
    rt::Dialogs::respond(rt::vbCancel, "Sub BeschrifteButtons frmHaupt");
    // The timeline's load labels its video window (a text above 700): its box, OK.
    rt::Dialogs::respond(rt::vbOK, "Sub Form_Load frmSequenzer");
    // The recolouring window's load sets its captions under its own trap: its box, OK.
    rt::Dialogs::respond(rt::vbOK, "Sub Form_Load frmUmfaerben");
    BeschrifteAlles();
    EXPECT_EQ(frmTestbild.mnuFigurZuordnen.Caption(), "en641");
    EXPECT_EQ(frmTestbild.mnuMenue.Caption(), "");
    EXPECT_EQ(frmFreihand_Settings.OptPunktTyp(2).Caption(), "en624");
    EXPECT_EQ(frmFreihand_Settings.Caption(), "Freihand Settings"); // as designed
    EXPECT_EQ(frmStatusChange.OptPunktTyp(7).Caption(), "en633");
    EXPECT_EQ(frmStatusChange.Label1.Caption(), "Welche Optimierungsmethoden sollen verwendet werden ??"); // as designed
    EXPECT_EQ(frmBeatCounter.cmdPlaySong.Caption(), "");
    // After the failing step; the window's own captions (texts above 700) skip theirs.
    EXPECT_EQ(frmSimulationsfenster.Label1.Caption(), "en634");
    EXPECT_EQ(frmShowpartIcon.cmdOkay.Caption(), "OK");  // as designed
    // The steps after the failing ones ran too: the curve editor loaded, its captions (texts
    // above 700) as designed, its load went on past them.
    EXPECT_EQ(frmKurve.Caption(), "Kurve Erstellen");
    EXPECT_EQ(frmKurve.lblIntervall.Caption(), "Timeraster Intervall = " + std::to_string(frmKurve.Intervall));
}

} // namespace

namespace {

// A window the user closes is unloaded; opened again, its load's design pass would give it its
// German design captions back: it comes back in the current language instead, from its own
// captioning as the relabelling runs it, for a window captioned by its own procedure and for
// one captioned by the relabelling's own step.
TEST_F(Relabelling, AWindowClosedAndOpenedAgainKeepsTheCurrentLanguage) {
    Sprache = 1;
    BeschrifteAlles();
    ASSERT_EQ(frmStatusChange.OptPunktTyp(7).Caption(), "en633");
    ASSERT_EQ(frmBeatCounter.Caption(), "en851");
    for (rt::Form* fenster : {static_cast<rt::Form*>(&frmStatusChange), static_cast<rt::Form*>(&frmBeatCounter),
                              static_cast<rt::Form*>(&frmKurve)}) {
        SCOPED_TRACE(fenster->Name());
        ASSERT_TRUE(fenster->Unload());
        fenster->Show();
        harness.RunFor(50);
    }
    EXPECT_EQ(frmStatusChange.OptPunktTyp(7).Caption(), "en633");
    EXPECT_EQ(frmStatusChange.Caption(), "en896");
    EXPECT_EQ(frmStatusChange.Label1.Caption(), "en1223");
    EXPECT_EQ(frmBeatCounter.Caption(), "en851");
    EXPECT_EQ(frmBeatCounter.cmdPlaySong.Caption(), "en730");
    EXPECT_EQ(frmKurve.Caption(), "en1206");
    EXPECT_EQ(frmKurve.cmdUndo.Caption(), "Undo");  // fixed captions stay
}

} // namespace
