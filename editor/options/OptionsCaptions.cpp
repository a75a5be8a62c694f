// The options window's texts in the current language, and one label each on the playlist
// and laser-text windows. Every assignment stands alone: one that fails keeps its control's
// text and the pass goes on.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/output/DeviceTable.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/ErrorTrap.h"

#include <functional>
#include <vector>

namespace {

// Reads Sprache at the moment of the call. The calls sit inside the stored entries, so the
// language is the one current when the pass runs, not when the list is built.
std::string Beschriftungstext(int nummer) { return MessageTable(Sprache, nummer); }

using Zuweisung = std::function<void()>;

// Wraps one caption change for a control that is a plain member. The number is copied, but the
// control is held by reference, so an entry must not outlive its form.
template <class C>
Zuweisung OptionenNummer(C& c, int nummer) {
    return [&c, nummer] { c.SetCaption(Beschriftungstext(nummer)); };
}

// Returns the pass as a list of entries in the order they run; building it sets no text. nr serves
// single controls and el the elements of control arrays; entries that need a suffix, a text box or
// another window are pushed by hand.
std::vector<Zuweisung> OptionenBeschriftung(FormOptionen& f) {
    std::vector<Zuweisung> z;
    auto nr = [&z](auto& c, int n) { z.push_back(OptionenNummer(c, n)); };
    // An element of an array, looked up when the pass runs (a missing one fails alone).
    auto el = [&z](auto& feld, int i, int n) {
        // The lookup feld(i) sits inside the entry so that its error is raised under ResumeNext.
        // Done while the list is being built, it would end the building and no control would get
        // its text.
        z.push_back([&feld, i, n] { feld(i).SetCaption(Beschriftungstext(n)); });
    };

    // window, outside the pages
    z.push_back([&f] { f.SetCaption(Beschriftungstext(832)); });
    // Go by the design captions, not the names: cmdClose is "Save Settings" and Command1 is "Close
    // Window".
    nr(f.cmdClose, 206);
    nr(f.Command1, 207);
    nr(f.cmdExportINI, 507);
    nr(f.cmdImportINI, 508);
    // Captions the design has in one language only.
    nr(f.cmdOpenPath, 1722);
    nr(f.Label29, 1723);
    nr(f.CloseDevicesIfOutputIsOFf, 1724);
    nr(f.cmdDefineDefaultLiveShow, 1867);
    // Pages 7, 8 and 9 get their button and frame retitled here; the pass leaves the captions of
    // the other pages' buttons and frames as they are.
    el(f.cmdOptionen, 7, 516);
    el(f.cmdOptionen, 8, 499);
    el(f.cmdOptionen, 9, 1104);
    el(f.RahmenOptionen, 7, 517);
    el(f.RahmenOptionen, 8, 518);
    el(f.RahmenOptionen, 9, 1104);

    // page 0
    el(f.Label3, 0, 240);
    el(f.checkAbs, 0, 241);
    el(f.checkAbs, 1, 242);
    el(f.Label5, 0, 243);
    el(f.Label6, 0, 244);
    el(f.Label4, 0, 245);
    el(f.Label1, 1, 246);
    nr(f.Label7, 248);
    nr(f.Label8, 249);

    // page 1
    el(f.Label9, 4, 233);
    el(f.Label9, 5, 234);
    el(f.Label9, 7, 237);
    el(f.Label9, 8, 238);
    nr(f.cmdSaveOptionenShow, 239);
    nr(f.cmdNewAudio, 311);

    // page 3
    el(f.Label11, 2, 227);
    nr(f.Command2, 232);
    nr(f.cmdMidiInputRouting, 1012);
    nr(f.Frame12, 1065);
    el(f.Label11, 0, 225);
    el(f.Label11, 1, 226);
    el(f.Label13, 0, 228);
    nr(f.checkIgnoreGroeße, 230);
    el(f.Label10, 1, 486);
    el(f.Label18, 0, 487);
    el(f.Label18, 1, 488);
    // The page fill adds Label18 elements 0 and 1. Should 2 and 3 not exist, these two entries
    // fail alone and Label14 still gets its text.
    el(f.Label18, 2, 1889);
    el(f.Label18, 3, 1890);
    nr(f.Label14, 510);
    el(f.optDMX_Steuert, 0, 809);
    el(f.optDMX_Steuert, 1, 810);
    el(f.optDMX_Steuert, 2, 811);
    nr(f.cmdDMXInputRouting, 812);
    nr(f.Frame11, 1064);
    el(f.Label10, 0, 485);
    nr(f.CheckDMXThrou, 1071);

    // page 4
    el(f.cmdstartpfad, 2, 911);
    nr(f.cmdShowSoftwarePaths, 1057);
    nr(f.Label15, 1145);
    nr(f.Frame6, 496);
    nr(f.FrameSprache, 1866);
    el(f.optFarbwahlArt, 0, 497);
    el(f.optFarbwahlArt, 1, 498);
    nr(f.Frame5, 500);
    el(f.cmdstartpfad, 0, 501);
    el(f.cmdstartpfad, 1, 502);
    el(f.cmdstartpfad, 3, 504);
    el(f.cmdstartpfad, 4, 505);
    el(f.cmdstartpfad, 5, 506);
    nr(f.cmdAutoLoad, 806);
    nr(f.cmdLoescheAutoloadDateiname, 807);
    el(f.cmdstartpfad, 6, 1013);
    nr(f.Frame9, 1058);
    nr(f.check_Speedometer, 484);
    nr(f.checkAutoMonitorSchwarz, 918);
    nr(f.checkAutoMonitorStandBy, 1059);
    nr(f.checkMausKeyboardAus, 1070);
    nr(f.checkCountdownDisplay, 1099);
    nr(f.CheckFrameBufferKontrolle, 1100);
    nr(f.Frame10, 1060);
    nr(f.checkWriteUndos, 1061);

    // page 5: the rename buttons, the routing frame and the output rows
    el(f.checkInitUlbor, 1, 1001);
    for (int i = 0; i <= 15; ++i) {
        el(f.cmdSetHardwareName, i, 1146);
        el(f.cmdSetFriendlyName, i, 1147);
    }
    nr(f.Frame3, 203);
    nr(f.Label24, 204);
    nr(f.lblCountDownAusgabe, 515);
    // i is captured by value because the loop is over when the entry runs. The name is asked for
    // at that time too, so each pass shows the current one.
    for (int i = 0; i <= 15; ++i)
        z.push_back([&f, i] { f.lblSpurSeite(i).SetCaption(HardwareBezeichnung(i) + " ="); });

    // page 6
    el(f.Label13, 1, 208);
    el(f.Label13, 2, 209);
    // Element 4 comes before 3 as in the layout, where Label13(4) names slider row 2 and
    // Label13(3) names row 3.
    el(f.Label13, 4, 210);
    el(f.Label13, 3, 211);
    el(f.Label23, 0, 212);
    el(f.Label23, 1, 213);
    nr(f.Label22, 214);
    el(f.checkOptionenOptimierung, 0, 215);
    nr(f.Label17, 216);
    el(f.Label21, 0, 217);
    el(f.Label21, 1, 218);
    el(f.lblBlankShift, 0, 489);
    el(f.lblBlankShift, 1, 490);
    el(f.lblBlankShift, 2, 491);
    // The four Label12 elements, on pages 6, 7 and 8, share text 492, which replaces their design
    // caption "Label12".
    el(f.Label12, 0, 492);
    el(f.Label23, 2, 514);
    el(f.cmdCopySettings, 1, 1062);
    nr(f.frmNoPointStyle, 353);
    el(f.optNoPoint, 0, 354);
    el(f.optNoPoint, 1, 355);
    el(f.optNoPoint, 2, 356);

    // page 7
    el(f.Label12, 1, 492);
    el(f.Command3, 0, 842);
    nr(f.Label25, 1109);
    el(f.checkLinkXY, 0, 358);
    el(f.Label9, 0, 365);
    el(f.Label13, 5, 366);
    nr(f.Frame7, 1069);
    el(f.checkLinkXY, 1, 358);
    el(f.checkInvert, 0, 359);
    el(f.checkInvert, 1, 360);
    el(f.checkInvert, 2, 361);
    el(f.Label10, 3, 362);
    el(f.Label11, 3, 363);
    nr(f.Label20, 364);
    el(f.Label9, 1, 365);
    el(f.Label13, 6, 366);
    el(f.Label12, 3, 492);
    el(f.Label3, 3, 511);
    el(f.Label3, 2, 512);
    el(f.Label4, 2, 513);
    el(f.Command3, 1, 842);
    el(f.cmdCopySettings, 0, 1067);
    nr(f.lblDeckenHöhe, 1068);

    // page 8
    nr(f.cmdFarbkoretkur, 219);
    nr(f.cmdResetFarbkorektur, 220);
    nr(f.checkShowBlank, 221);
    // Frames 3, 1 and 2 are red, green and blue from left to right, so 275 goes to red.
    el(f.Frame1, 3, 275);
    el(f.Frame1, 1, 276);
    el(f.Frame1, 2, 277);
    el(f.optIntensitaet_Art, 0, 295);
    el(f.optIntensitaet_Art, 1, 296);
    el(f.Label12, 2, 492);
    el(f.cmdCopySettings, 2, 1066);
    nr(f.Frame_Helligkeit, 519);
    // Frames 0 and 4 are the two zones and share text 520; the digit tells them apart. The text
    // "Zone" would give "Zone1" and "Zone2".
    z.push_back([&f] { f.Frame1(0).SetCaption(Beschriftungstext(520) + "1"); });
    z.push_back([&f] { f.Frame1(4).SetCaption(Beschriftungstext(520) + "2"); });
    nr(f.Frame4, 521);
    nr(f.Frame15, 1103);

    // page 9
    nr(f.cmdNewIni, 509);
    nr(f.cmdResetFensterpositionen, 1105);
    el(f.cmdResetSkinn, 0, 1106);
    nr(f.Label16, 1107);
    nr(f.lblTimerAktiev, 1108);

    // page 10
    nr(f.checkZeigeAktuellenFrameInFigureditor, 1124);
    nr(f.checkFortschrittImVordergrund, 1125);
    nr(f.checkPlaySchnellstart, 1126);
    nr(f.lblAuflösungWellenform, 1127);
    nr(f.checkExportAlleFigurenFiles, 1131);
    nr(f.checkZeigeAuswahlStartfenster, 1144);
    nr(f.checkPruefeFigurenPfadEnde, 1257);
    nr(f.checkTastaturLayout_Live, 1262);
    nr(f.check_LoadDefaultLive, 1287);
    nr(f.check_LoadDefaultFigureneditor, 1288);
    nr(f.Frame, 1128);
    el(f.RGB_Order, 1, 1129);
    el(f.RGB_Order, 0, 1130);
    nr(f.Frame16, 1123);
    el(f.cmdResetSkinn, 1, 1106);
    nr(f.cmdUebernehmen, 1140);
    nr(f.Check3, 1141);
    nr(f.Check4, 1142);
    nr(f.lblSkinFarbwechselElement, 1143);
    nr(f.cmdLoadSkinn, 1201);
    nr(f.cmdSaveSkinn, 1202);
    nr(f.label26, 1132);
    // The preview list holds exactly its one sample entry after every pass.
    z.push_back([&f] { f.List.Clear(); });
    // Has to stay behind the Clear entry: entries run in the order pushed, and without the
    // clearing each pass would add one more line.
    z.push_back([&f] { f.List.AddItem(Beschriftungstext(1133)); });
    // Text1 is a text box, so it needs SetText; nr would call SetCaption.
    z.push_back([&f] { f.Text1.SetText(Beschriftungstext(1134)); });
    nr(f.Check2, 1135);
    nr(f.Option1, 1136);
    nr(f.Command5, 1137);
    nr(f.Command4, 1138);
    nr(f.Frame17, 1139);

    // other windows (created hidden when they do not exist yet)
    z.push_back([] { frmPlayList.Label24.SetCaption(Beschriftungstext(204)); });
    z.push_back([] { frmZeichensatz.Label14.SetCaption(Beschriftungstext(247)); });
    return z;
}

} // namespace

// Builds a fresh list on each call and runs each entry under its own ResumeNext. Call it after the
// pages are filled, since several controls get their first text here.
void FormOptionen::BeschrifteOptionenButtons() {
    for (const Zuweisung& zuweisung : OptionenBeschriftung(*this)) rt::ResumeNext(zuweisung);
}
