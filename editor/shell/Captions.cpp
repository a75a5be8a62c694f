// The main window's captions in the current language, with the few controls of other
// windows that share its texts. Every row stands on its own: a failing row costs only its
// own caption.
#include "editor/core/Globals.h"
#include "editor/core/frmFortschritt.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"

#include "platform/forms/ErrorTrap.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Looks the text up in the language that Sprache names at the moment of the call. The table below
// therefore calls it only from inside the rows' text functions, so a lookup runs when its row is
// applied and not while the table is being built.
std::string T(int nummer) { return MessageTable(Sprache, nummer); }

// One caption assignment.
struct Zeile {
    // Receives the finished text. The setters hold their control by reference or reach it through
    // a global window, so a row owns no control and must not outlive the form it was built for.
    std::function<void(const std::string&)> setzen;
    // Evaluated anew each time the row is applied, which lets a caption depend on program state as
    // well as on the language.
    std::function<std::string()> text;
};

// The row for a caption that is exactly one table text. The control is captured by reference and
// the number by value, so the row stays usable after this function's parameters are gone.
template <class C>
Zeile Nr(C& c, int nummer) {
    return {[&c](const std::string& t) { c.SetCaption(t); }, [nummer] { return T(nummer); }};
}
// The row for a caption that one text number cannot give: joined texts, state-dependent texts or
// an empty one. The caller's function is moved into the row, so whatever it captures must still be
// valid when the row runs.
template <class C>
Zeile Fest(C& c, std::function<std::string()> text) {
    return {[&c](const std::string& t) { c.SetCaption(t); }, std::move(text)};
}

// Only collects the rows; no caption changes here. The position in the vector is the index
// BeschrifteButtons hands to its observer, so inserting or moving a row shifts the index of every
// later one.
std::vector<Zeile> Beschriftungstabelle(FrmHaupt& h) {
    std::vector<Zeile> z;
    // Generic because menus, buttons, frames and labels are different types; each use creates the
    // matching Nr row.
    auto nr = [&z](auto& c, int n) { z.push_back(Nr(c, n)); };
    // menus, each title before its entries
    nr(h.mnuFile, 95);
    nr(h.mnuOpenLasershow, 529);
    // Two table texts joined by a space make up this caption, so a translation has to read well in
    // that order.
    z.push_back(Fest(h.mnuLoadPlaylist, [] { return T(348) + " " + T(351); }));
    nr(h.mnuLoadLiveShow, 793);
    nr(h.mnuNew, 23);
    nr(h.mnuSave, 29);
    nr(h.mnuSaveAs, 299);
    nr(h.mnuSaveAll, 44);
    nr(h.mnuDelete, 94);
    nr(h.export_ilda, 47);
    nr(h.import_ilda, 46);
    nr(h.mnuImportAIfile, 804);
    nr(h.mnuEnd, 50);
    nr(h.mnuHintergrundbild, 524);
    nr(h.mnuLoadImage, 6);
    nr(h.mnuClearImage, 7);
    nr(h.mnuHintergrundbildAktievSchalten, 525);
    nr(h.mnuHintergrundUnsichtbar, 526);
    nr(h.mnuEditFramedaten, 527);
    nr(h.mnuEditHintergrundbild, 528);
    nr(h.mnuPointsVisible, 20);
    nr(h.mnuBlankingSichtbar, 530);
    nr(h.mnuRasterSichtbar, 794);
    nr(h.RasterAbNullSichtbar, 795);
    nr(h.mnuBearbeiten, 96);
    nr(h.mnuMarkieren, 1151);
    nr(h.mnuAllesMarkieren, 300);
    nr(h.mnuUnsichtbarePunkteMarkieren, 1152);
    nr(h.mnuSichtbarePunkteMarkieren, 1153);
    nr(h.mnuPunkteMitFarbeMarkieren, 1154);
    nr(h.mnu_m_n_PunkteSichtbarmarkieren, 1155);
    nr(h.mnuPunkte_n_bis_m_Markieren, 1156);
    nr(h.mnuLinienzugMarkieren, 1269);
    nr(h.mnuAusschneiden, 11);
    nr(h.mnuKopieren, 113);
    nr(h.mnuEinfuegen, 10);
    nr(h.mnuWellengenerator, 109);
    nr(h.mnuPfadTool, 110);
    nr(h.mnuStrechLine, 111);
    nr(h.mnuBitmapTrace, 770);
    nr(h.mnuRasterFarbe, 115);
    nr(h.mnuFarbeDurchschieben, 1072);
    nr(h.mnuHSVFarbrotation, 1658);
    nr(h.mnhFarbverlauf, 1073);
    nr(h.mnuUmfaerben, 753);
    nr(h.mnuZuordnung, 97);
    nr(h.mnuListeDrucken, 98);
    nr(h.mnuShowList, 99);
    nr(h.mnuPrint, 100);
    nr(h.mnuShow, 129);
    nr(h.mnuSetKey, 19);
    nr(h.mnuAlleFigurenZuordnen, 796);
    nr(h.mnuDMXZuordnungenLoeschen, 797);
    nr(h.mnuMidiZuordnungenLoeschen, 1074);
    nr(h.mnuTastenZuordnungenLoeschen, 798);
    nr(h.mnuFreieTastenZeigen, 531);
    nr(h.mnuFrames, 56);
    nr(h.mnuAddNewFrame, 17);
    nr(h.mnuFrameLoeschen, 5);
    nr(h.mnuFrameEinfuegen, 15);
    nr(h.mnuFramesKopieren, 377);
    nr(h.mnuFramesAusschneiden, 378);
    nr(h.mnuFrameReihenfolgeUmdrehen, 387);
    nr(h.mnuFramesEinfuegen, 379);
    nr(h.mnuFramesDazuAddieren, 388);
    nr(h.mnuFramesPerSecond, 18);
    nr(h.mnuMorph, 57);
    nr(h.mnuMorphAll, 58);
    nr(h.mnu_pps_TO_fps, 764);
    nr(h.mnuFenster, 112);
    nr(h.mnuOptionen, 130);
    nr(h.mnuOptTexte, 101);
    nr(h.mnuOptShow, 102);
    nr(h.mnuOptMidi_DMX_Printer, 104);
    nr(h.mnuOptSonstige, 105);
    nr(h.mnuOptAusgabeOptimierung, 106);
    nr(h.mnuOptHardware, 107);
    nr(h.mnuAusgabeKorektur, 2);
    nr(h.mnuFarbkorrektur, 534);
    nr(h.mnuResetFensterpositionen, 1157);
    nr(h.mnuAlteFunktionen, 923);
    nr(h.mnuLifeFenster, 799);
    nr(h.mnuTimeLine, 52);
    nr(h.mnuEffekts, 16);
    nr(h.mnuDMX, 51);
    nr(h.mnuAutomatik, 40);
    nr(h.mnuWiiMote, 532);
    nr(h.mnuBeatCounter, 533);
    nr(h.mnuFrameInfos, 1158);
    nr(h.mnuHinweis, 1272);
    nr(h.Colors, 118);
    nr(h.NewColorTable, 119);
    nr(h.SaveColorTable, 120);
    nr(h.LoadColortable, 121);
    nr(h.mnuPangolinFarbtabelleLaden, 535);
    nr(h.TextMenu, 122);
    nr(h.CreateNewText, 123);
    nr(h.EnableSMS, 124);
    nr(h.mnuTestbild, 308);
    nr(h.mnuTestbildAnzeigen, 309);
    nr(h.Info, 125);
    nr(h.mnuVersion, 126);
    nr(h.mnu_Impressumg, 536);
    nr(h.mnuHistory, 537);
    nr(h.mnuCredits, 538);
    nr(h.mnuHelp, 713);
    // command buttons
    nr(h.cmdSMS, 4);
    // Buttons often share the number of a menu entry: 6 names both this button and mnuLoadImage.
    // Changing such a text changes both places.
    nr(h.cmdBild, 6);
    nr(h.cmdBildLoeschen, 7);
    nr(h.cmdKreise, 20);
    nr(h.cmdLoadPalette, 22);
    nr(h.cmdNewFarbpalette, 24);
    nr(h.cmdPrint, 28);
    nr(h.cmdText, 30);
    nr(h.cmdSaveKeyList, 32);
    nr(h.cmdSavePalette, 33);
    nr(h.cmdImportIlda, 46);
    nr(h.cmdExportIlda, 47);
    nr(h.cmdRasterFarbe, 115);
    nr(h.cmdAlteFunktionen, 923);
    // check boxes drawn as buttons
    nr(h.cmdLoescheFrame, 5);
    nr(h.cmdBlack, 8);
    // The index in this control array does not follow the text numbers throughout: 0 to 3 take 10
    // to 13, but 4 takes 113, the text of mnuKopieren.
    nr(h.cmdDo(0), 10);
    nr(h.cmdDo(1), 11);
    nr(h.cmdDo(2), 12);
    nr(h.cmdDo(3), 13);
    nr(h.cmdDo(4), 113);
    nr(h.cmdInsertFrame, 15);
    nr(h.cmdEffekts, 16);
    nr(h.cmdFrameNeu, 17);
    nr(h.Command1, 18);
    nr(h.cmdKey, 19);
    nr(h.cmdNeu, 23);
    nr(h.cmdSave, 29);
    nr(h.Command2, 41);
    nr(h.cmdOpt(4), 44);
    nr(h.cmdDMX, 51);
    nr(h.Command4, 52);
    nr(h.cmdMorph, 57);
    nr(h.cmdAutoMorph, 58);
    nr(h.cmdReload, 59);
    // the simulation button says whether output goes to the beam view only
    z.push_back(Fest(h.cmdSimulation, [] { return ausgabe::SimulationsKnopf(); }));
    nr(h.FigurenOnTop, 63);
    nr(h.cmdSaveAs, 299);
    nr(h.cmdSelectAll, 300);
    nr(h.cmdLiveFenster, 799);
    nr(h.cmdUndo, 800);
    nr(h.cmdRedo, 801);
    // frames and labels
    nr(h.Frame3, 56);
    nr(h.Frame5, 114);
    nr(h.Frame1, 116);
    nr(h.Frame6, 117);
    nr(h.Label1, 43);
    nr(h.Label2, 64);
    // Controls whose design caption has no text number of the system's own: numbers of ours,
    // so that no German design caption is left in another language.
    nr(h.cmdTestbildSpeichern, 1960);
    nr(h.FrameSonstiges, 1961);
    nr(h.Frame7, 1962);
    nr(h.Frame9, 1963);
    nr(h.frmFarbe, 1964);
    nr(h.checkZeigeAktuellenFrameInFigureditor2, 1965);
    // The option buttons use consecutive numbers: index 0 gets 1747, 1 gets 1748 and 2 gets 1749.
    // These texts must stay adjacent in the table.
    for (int i = 0; i <= 2; ++i) nr(h.optFrameLauf(i), 1747 + i);
    // the laser buttons follow the output state and where it goes, in the current language
    const auto laser = [] { return ausgabe::Beschriftung(LaserAn); };
    // Each of the four rows gets its own copy of the function. It captures nothing and reads
    // LaserAn when the row runs, so start and stop buttons in both windows get the same wording
    // for the same output state.
    z.push_back(Fest(h.cmdPlay, laser));
    z.push_back(Fest(h.cmdStop, laser));
    z.push_back(Fest(frmLive.cmdPlay, laser));
    z.push_back(Fest(frmLive.cmdStop, laser));
    // the polygon tool shows its picture only
    z.push_back(Fest(h.cmdVieleck, [] { return std::string(); }));
    // other windows sharing the main window's texts
    const std::pair<int, int> seiten[] = {{0, 101}, {1, 102}, {3, 104}, {5, 107}, {6, 106}};
    for (const auto& paar : seiten) {
        // Plain copies for the lambdas to capture by value; a reference to the pair would dangle
        // once this function returns. The pair {3, 104} puts text 104 on both button 3 and frame
        // 3.
        const int seite = paar.first, nummer = paar.second;
        // The array element is looked up inside the setter, so a failure to reach it counts
        // against this row alone.
        z.push_back({[seite](const std::string& t) { formOptionen.cmdOptionen(seite).SetCaption(t); }, [nummer] { return T(nummer); }});
        z.push_back({[seite](const std::string& t) { formOptionen.RahmenOptionen(seite).SetCaption(t); }, [nummer] { return T(nummer); }});
    }
    // Pages 4 and 10 share text 105 and differ only in the suffix: T(105) followed by " 1" or "
    // 2".
    for (const auto& paar : {std::pair<int, const char*>{4, " 1"}, {10, " 2"}}) {
        const int seite = paar.first;
        const std::string z2 = paar.second;
        z.push_back({[seite](const std::string& t) { formOptionen.cmdOptionen(seite).SetCaption(t); }, [z2] { return T(105) + z2; }});
        z.push_back({[seite](const std::string& t) { formOptionen.RahmenOptionen(seite).SetCaption(t); }, [z2] { return T(105) + z2; }});
    }
    nr(formOptionen.Frame8, 523);
    nr(frmFortschritt.lblAbbruch, 263);
    // Here the target is the window itself, so the text goes to its title.
    z.push_back({[](const std::string& t) { frmTestbild.SetCaption(t); }, [] { return T(310); }});
    return z;
}

} // namespace

void FrmHaupt::BeschrifteButtons() {
    rt::ErrorTrap trap("BeschrifteButtons", "frmHaupt");
    trap.QuietOn({53}).Before([] { frmStartFenster.HideForMessage(); });
    // Built afresh on each call and kept alive through the loop, because the step below uses a
    // reference into it.
    const std::vector<Zeile> tabelle = Beschriftungstabelle(*this);
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        const Zeile& zeile = tabelle[i];
        // The observer, if set, gets the zero-based row index before the row is applied and within
        // the same step, so an error it raises also leaves this caption unset.
        const bool weiter = trap.Step([&] {
            if (BeschriftungsBeobachter) BeschriftungsBeobachter(static_cast<int>(i));
            // The text is fetched before the setter runs; if the lookup fails, the control keeps
            // its previous caption.
            zeile.setzen(zeile.text());
        });
        // A false result ends the whole method: the remaining rows and both tool tip steps below
        // are skipped.
        if (!weiter) return;
    }
    // The result is ignored, so the split button's tip is attempted whatever happens here.
    trap.Step([this] { WerkzeugTippsSetzen(); });
    // The split button shows its picture only; its name comes as a tool tip.
    trap.Step([this] { cmdSplit.SetToolTipText(MessageTable(Sprache, 1970)); });
}
