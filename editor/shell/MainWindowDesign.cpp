// The main window's face: where its controls sit, which frame holds them, their captions
// before the first captioning, and the menu tree in its order. The canvas fills the left
// middle, the button frames stand to its left, the right-hand frame follows its right edge
// and the frame information lies below the button frames.
#include "editor/shell/frmHaupt.h"

#include "editor/shell/Bilder.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Placement.h"

#include <initializer_list>
#include <string>

namespace {

// Positions and sizes are twips, 15 to a pixel at 96 dpi. A row is 30 higher than the button in
// it, which leaves the gap between rows.
constexpr double kZeile = 360;    // one row of buttons
constexpr double kKnopfH = 330;   // a button's height
constexpr double kOben = 240;     // first row below a frame's caption

// Buttons in rows of `spalten` inside a frame `breite` wide, from row `ab` on.
void Reihen(rt::Frame& f, double breite, std::initializer_list<rt::Control*> knoepfe, int spalten, double ab = kOben) {
    // The frame keeps a margin of 60 on either side and 60 between columns. In a frame 3300 wide
    // two columns give (3300 - 120 - 60) / 2 = 1560 per button, one column gives 3180. The width
    // passed in must match the frame's real width, since f is not asked for it.
    const double w = (breite - 120 - (spalten - 1) * 60) / spalten;
    int i = 0;
    for (rt::Control* k : knoepfe) {
        // Buttons fill a row from left to right before the next begins: index 8 in two columns
        // gives row 4, column 0, so with the default first row it starts at x 60 and y 240 + 4 *
        // 360 = 1680.
        const int zeile = i / spalten, spalte = i % spalten;
        rt::PlaceControl(*k, &f, 60 + spalte * (w + 60), ab + zeile * kZeile, w, kKnopfH);
        ++i;
    }
}

} // namespace

void FrmHaupt::GesichtEntwerfen() {
    Move(0, 0, 19560, 10200);
    SetCaption("KorvandaleV7");

    // ---- left: two columns of button frames ---------------------------------------------
    constexpr double kSpalteA = 120, kSpalteB = 3540, kBreite = 3300;
    // The left columns are stacked by hand with 60 between frames: this one ends at 60 + 2460 =
    // 2520 and Frame3 starts at 2580. A change in one height means moving the frames below it as
    // well.
    rt::PlaceControl(Frame1, nullptr, kSpalteA, 60, kBreite, 2460);
    Frame1.SetCaption("Datei");
    // Graphical style turns a check box into a button that stays pressed while its value is set.
    // Undo, Redo and Stop are styled here but placed further down, in Frame2 and in the right-hand
    // frame.
    for (rt::CheckBox* k : {&cmdNeu, &cmdUndo, &cmdRedo, &cmdStop}) k->SetStyle(rt::vbButtonGraphical);
    Reihen(Frame1, kBreite, {&cmdNeu, &cmdSave, &cmdSaveAs, &cmdOpt(4), &cmdImportIlda, &cmdExportIlda, &cmdReload,
                             &cmdKey, &cmdPrint}, 2);
    // The nine buttons above take rows 0 to 4, so the wide one goes into row 5 at 2040 and ends at
    // 2370, inside the frame's 2460. One more button still fits beside cmdPrint; an eleventh would
    // land on this row.
    Reihen(Frame1, kBreite, {&cmdSaveKeyList}, 1, kOben + 5 * kZeile);
    cmdNeu.SetCaption("NEU");
    cmdSave.SetCaption("Speichern");
    cmdSaveAs.SetCaption("Speichern unter");
    cmdOpt(4).SetCaption("Alle speichern");
    // The frame operations of the optimiser command are run from the special-functions
    // window; their buttons here are entry points for code only.
    const char* optimierer[4] = {"Strecke", "Farbe", "Ecken", "Reinigen"};
    for (int i = 0; i <= 3; ++i) {
        rt::CheckBox& k = cmdOpt(i);
        k.SetStyle(rt::vbButtonGraphical);
        k.SetCaption(optimierer[i]);
        k.SetVisible(false);
    }
    cmdImportIlda.SetCaption("Ilda Import");
    cmdExportIlda.SetCaption("Ilda Export");
    cmdReload.SetCaption("Neu laden");
    cmdSaveKeyList.SetCaption("Speichern Key Zuordnung");
    cmdKey.SetCaption("Taste zuordnen");
    cmdPrint.SetCaption("Drucken");

    rt::PlaceControl(Frame3, nullptr, kSpalteA, 2580, kBreite, 2100);
    Frame3.SetCaption("Frame");
    // Six buttons in two columns end at 240 + 2 * 360 + 330 = 1290, which frees the space from row
    // 3 down for the run mode options and the frame bar.
    Reihen(Frame3, kBreite, {&cmdFrameNeu, &cmdLoescheFrame, &cmdInsertFrame, &Command1, &cmdMorph, &cmdAutoMorph}, 2);
    cmdFrameNeu.SetCaption("Neuer Frame");
    cmdLoescheFrame.SetCaption("Frame l\xF6schen");
    cmdInsertFrame.SetCaption("Frame einf\xFCgen");
    Command1.SetCaption("Frames/s");
    cmdMorph.SetCaption("Morph");
    cmdAutoMorph.SetCaption("Alle morphen");
    // The second literal is split because a hex escape takes in every hex digit that follows:
    // unsplit, the c of "ck" would be read as part of the escape. Escapes followed by a letter
    // beyond f, as in "l\xF6schen", need no split.
    const char* lauf[3] = {"Vor", ("Zur\xFC" "ck"), "Hin/Her"};
    for (int i = 0; i <= 2; ++i) {
        rt::OptionButton& o = optFrameLauf.Add(i);
        rt::PlaceControl(o, &Frame3, 60 + i * 1060, kOben + 3 * kZeile + 20, 1030, 300);
        o.SetCaption(lauf[i]);
    }
    optFrameLauf(0).SetValue(true);
    // Ticked: the frames repeat (parameter 395 = 0). It has no caption of its own and sits
    // left of the frame bar, which leaves room for the split button at its right.
    rt::PlaceControl(CheckFrameRepeat, &Frame3, 60, kOben + 4 * kZeile + 40, 300, 300);
    CheckFrameRepeat.SetCaption("");
    // The bar runs from 420 to 2820 and the split button starts at 2880; both are reckoned from
    // kBreite, so the gap of 60 stays when it changes.
    rt::PlaceControl(scrFrame, &Frame3, 420, kOben + 4 * kZeile + 60, kBreite - 900, 255);
    // A click into the track moves a tenth of the figure: ten clicks cross a long import.
    scrFrame.SetLargeChangePages(10);
    cmdSplit.SetStyle(rt::vbButtonGraphical);
    cmdSplit.SetCaption("");
    cmdSplit.SetPicture(Bilder::WerkzeugSymbol(Bilder::Werkzeug::Teilen));
    rt::PlaceControl(cmdSplit, &Frame3, kBreite - 420, kOben + 4 * kZeile + 15, 360, kKnopfH);

    rt::PlaceControl(FrameSonstiges, nullptr, kSpalteA, 4740, kBreite, 2100);
    FrameSonstiges.SetCaption("Sonstiges");
    Reihen(FrameSonstiges, kBreite, {&cmdText, &cmdSMS, &cmdBild, &cmdBildLoeschen, &cmdKreise, &cmdRasterFarbe}, 2);
    Reihen(FrameSonstiges, kBreite, {&cmdTestbildSpeichern, &FigurenOnTop}, 1, kOben + 3 * kZeile);
    cmdText.SetCaption("Text");
    cmdSMS.SetCaption("SMS");
    cmdBild.SetCaption("Bild laden");
    cmdBildLoeschen.SetCaption("Bild entfernen");
    cmdKreise.SetCaption("Punkte An");
    cmdRasterFarbe.SetCaption("Raster Farbe");
    cmdTestbildSpeichern.SetCaption("Als Testbild speichern");

    rt::PlaceControl(Frame7, nullptr, kSpalteA, 6900, kBreite, 1440);
    Frame7.SetCaption("Farbtabelle");
    Reihen(Frame7, kBreite, {&cmdLoadPalette, &cmdSavePalette, &cmdNewFarbpalette}, 1);
    cmdLoadPalette.SetCaption("Farbtabelle laden");
    cmdSavePalette.SetCaption("Farbtabelle speichern");
    cmdNewFarbpalette.SetCaption("Standard Farbtabelle");

    rt::PlaceControl(Frame5, nullptr, kSpalteB, 60, kBreite, 3960);
    Frame5.SetCaption("Markierten Bereich");
    // The drawing tools: icons, three to a row; their names come as tool tips.
    int n = 0;
    // The running number n chooses both icon and place, so the order of Werkzeugknoepfe() has to
    // match the order of the values in Bilder::Werkzeug. A tool inserted in one but not the other
    // shifts the icons of the tools behind it.
    for (rt::OptionButton* knopf : Werkzeugknoepfe()) {
        knopf->SetStyle(rt::vbButtonGraphical);
        knopf->SetCaption("");
        knopf->SetPicture(Bilder::WerkzeugSymbol(static_cast<Bilder::Werkzeug>(n)));
        // Tool 4 goes to column 1 of row 1, at x 1120 and y 600. The clipboard buttons below start
        // at 2460, which leaves rows 0 to 5, or 18 tools.
        rt::PlaceControl(*knopf, &Frame5, 60 + (n % 3) * 1060, kOben + (n / 3) * kZeile, 1020, kKnopfH);
        ++n;
    }
    optHand.SetValue(true);
    // Elements 2, 3 and 100 are created when missing and must exist before the styles and captions
    // below reach for them. Elements 0, 1 and 4 are taken as already there.
    for (int i : {2, 3, 100})
        if (!cmdDo.Exists(i)) cmdDo.Add(i);
    for (int i : {0, 1, 2, 3, 4}) cmdDo(i).SetStyle(rt::vbButtonGraphical);
    Reihen(Frame5, kBreite, {&cmdDo(0), &cmdDo(1), &cmdDo(4), &cmdSelectAll}, 2, kOben + 6 * kZeile + 60);
    // Indexed by the element number of cmdDo, not by the place on the screen: "Kopieren" is entry
    // 4 and sits third.
    const char* ablage[5] = {"Einf\xFCgen", "Ausschneiden", "Farbe \xC4ndern", "drehen", "Kopieren"};
    for (int i = 0; i <= 4; ++i) cmdDo(i).SetCaption(ablage[i]);
    // Colour change, rotate caption and erase are entry points for code only.
    cmdDo(100).SetCaption("cmd Do  (100)");
    for (int i : {2, 3, 100}) cmdDo(i).SetVisible(false);
    cmdSelectAll.SetCaption("Alles");

    rt::PlaceControl(Frame4, nullptr, kSpalteB, 4080, kBreite, 1440);
    Frame4.SetCaption("");
    // Three rows 400 apart, at 240, 640 and 1040, with a left column at 60 and a right one at
    // 1200; the third row ends at 1340 of 1440.
    rt::PlaceControl(Label1, &Frame4, 60, kOben, 1100, 285);
    Label1.SetCaption("Raster");
    rt::PlaceControl(txtRaster, &Frame4, 1200, kOben, 600, 285);
    txtRaster.SetText("0");
    rt::PlaceControl(ComboRaster, &Frame4, 1860, kOben, 900, 315);
    rt::PlaceControl(Label2, &Frame4, 60, kOben + 400, 1100, 285);
    Label2.SetCaption("Spur");
    rt::PlaceControl(ComboDeviceNr, &Frame4, 1200, kOben + 400, 1560, 315);
    rt::PlaceControl(checkZeigeAktuellenFrameInFigureditor2, &Frame4, 60, kOben + 800, 1100, 300);
    checkZeigeAktuellenFrameInFigureditor2.SetCaption("Anim.");
    rt::PlaceControl(Label, &Frame4, 1200, kOben + 800, 1560, 285);
    Label.SetCaption("");

    rt::PlaceControl(Frame9, nullptr, kSpalteB, 5580, kBreite, 960);
    Frame9.SetCaption("Bearbeiten");
    const char* ziel[2] = {"Edit Framedate", "Edit Background"};
    for (int i = 0; i <= 1; ++i) {
        rt::OptionButton& o = optHintergrundbildAendern.Add(i);
        rt::PlaceControl(o, &Frame9, 60, kOben + i * 320, kBreite - 120, 300);
        o.SetCaption(ziel[i]);
    }
    optHintergrundbildAendern(0).SetValue(true);

    rt::PlaceControl(frmFarbe, nullptr, kSpalteB, 6600, kBreite, 1320);
    frmFarbe.SetCaption("Lieblingsfarben");
    // One row, 120 twips apart so neighbours overlap; with the defaults it runs from black
    // through the hues to white, then the four swatches without default.
    static constexpr int kLieblingsReihe[24] = {0, 12, 1, 2, 17, 3, 18, 19, 4, 5, 6, 14,
                                               7, 8, 9, 15, 16, 11, 10, 13, 20, 21, 22, 23};
    // k is the place in the row, the table gives the swatch put there: place 1 at x 180 shows
    // swatch 12. The table holds each index from 0 to 23 once; a repeated one would move its
    // swatch twice and leave another without a place. At 135 wide and 120 apart neighbours share
    // 15, and the last ends at 2955.
    for (int k = 0; k <= 23; ++k) rt::PlaceControl(Pic_Lieblingsfarbe(kLieblingsReihe[k]), &frmFarbe, 60 + k * 120, kOben, 135, 255);

    rt::PlaceControl(Frame2, nullptr, kSpalteB, 7980, kBreite, 600);
    Frame2.SetCaption("");
    // Starts at 150 instead of 240 because the frame has no caption to clear; the row ends at 480
    // of 600. Placing the buttons here is what puts them into Frame2.
    Reihen(Frame2, kBreite, {&cmdUndo, &cmdRedo}, 2, 150);
    cmdUndo.SetCaption("Undo");
    cmdRedo.SetCaption("Redo");

    // ---- the canvas and its background picture -------------------------------------------
    rt::PlaceControl(picFigur, nullptr, 6960, 120, 8400, 8400);
    picFigur.SetBackColor(rt::vbBlack);
    // Drawing coordinates cover the signed 16-bit range, with y growing upwards: the top left
    // corner is (-32768, 32767), the bottom right (32767, -32768), and (0, 0) falls in the middle.
    // What is drawn on the canvas is measured in these units, about 7.8 to a twip.
    picFigur.Scale(-32768, 32767, 32767, -32768);
    // Same rectangle as picFigur, so the background picture lines up with the canvas; stretching
    // fits a picture of another size into it. A change of the canvas size has to be made in both
    // lines.
    rt::PlaceControl(imgFigur, nullptr, 6960, 120, 8400, 8400);
    imgFigur.SetVisible(false);
    imgFigur.SetStretch(true);
    // This strip below the canvas is shared: the offline picture, the browser and the logos start
    // at the same 8580. The first two are hidden here so that they do not cover the logos.
    rt::PlaceControl(imgOffline, nullptr, 6960, 8580, 8400, 1200);
    imgOffline.SetVisible(false);
    rt::PlaceControl(WebBrowser2, nullptr, 6960, 8580, 8400, 1200);
    WebBrowser2.SetVisible(false);
    // The logos below the canvas, drawn by the program; each opens the product's web site.
    {
        constexpr double kLogoBreite = 2760, kLogoHoehe = 1080;
        rt::ImageControl* logos[] = {&imgVantrel, &imgBelmora, &imgMarvento_QD};
        for (int i = 0; i < 3; ++i) {
            // Three logos of 2760 with two gaps of 60 make 8400, exactly the canvas width; they
            // start at 6960, 9780 and 12600.
            rt::PlaceControl(*logos[i], nullptr, 6960 + i * (kLogoBreite + 60), 8580, kLogoBreite, kLogoHoehe);
            logos[i]->SetStretch(true);
            // The first logo uses picture 1, the other two share picture 2. The size is turned
            // from twips into pixels, 15 to one: 2760 by 1080 becomes 184 by 72.
            logos[i]->SetPicture(Bilder::Logo(i == 0 ? 1 : 2, static_cast<int>(kLogoBreite / 15), static_cast<int>(kLogoHoehe / 15)));
        }
    }

    // ---- right: follows the canvas's right edge ------------------------------------------
    constexpr double kRechts = 3600;
    // Starts 120 beyond the canvas's right edge, at 15480. The controls placed in this section
    // have this frame, or a frame inside it, as parent, so their positions count from its corner
    // and they move along with it.
    rt::PlaceControl(FrameVerschieberahmen, nullptr, 6960 + 8400 + 120, 60, kRechts, 8460);
    FrameVerschieberahmen.SetCaption("");
    // The moving frame and the picker frames draw no border of their own.
    for (rt::Frame* f : {&FrameVerschieberahmen, &frmColor, &frmFarbkreisColor, &frmFarbe, &Frame2}) f->SetBorderStyle(0);
    rt::PlaceControl(lstDrive, &FrameVerschieberahmen, 120, kOben, kRechts - 240, 315);
    rt::PlaceControl(lstDir, &FrameVerschieberahmen, 120, 600, kRechts - 240, 1500);
    rt::PlaceControl(lstFiguren, &FrameVerschieberahmen, 120, 2160, kRechts - 240, 1980);
    rt::PlaceControl(cmdPlay, &FrameVerschieberahmen, 120, 4200, 1620, 495);
    // The stop button lies exactly over Play, as in the live window: shown while output runs,
    // it is the one button a user sees there (both carry the running caption).
    rt::PlaceControl(cmdStop, &FrameVerschieberahmen, 120, 4200, 1620, 495);
    // Copies Play's caption as it stands now; a later change of that caption has to be made on
    // both buttons.
    cmdStop.SetCaption(cmdPlay.Caption());
    rt::PlaceControl(cmdSimulation, &FrameVerschieberahmen, 120, 4740, 1620, kKnopfH);
    rt::PlaceControl(cmdBlack, &FrameVerschieberahmen, 1860, 4740, 1620, kKnopfH);
    cmdSimulation.SetCaption("Simulation");
    cmdBlack.SetCaption("Schwarz");
    rt::PlaceControl(Frame6, &FrameVerschieberahmen, 120, 5130, kRechts - 240, 1380);
    Frame6.SetCaption("Fenster");
    // Passes this frame's own width of 3360, not kBreite, so a button comes to (3360 - 120 - 60) /
    // 2 = 1590. Three rows end at 1290 of 1380.
    Reihen(Frame6, kRechts - 240, {&cmdLiveFenster, &Command4, &cmdEffekts, &cmdDMX, &Command2, &cmdAlteFunktionen}, 2);
    cmdLiveFenster.SetCaption("Live");
    Command4.SetCaption("Sequenzer");
    cmdEffekts.SetCaption("Effekte");
    cmdDMX.SetCaption("DMX");
    Command2.SetCaption("Optionen");
    cmdAlteFunktionen.SetCaption("Spezial");
    Command3.SetCaption("InfieldCheck_TestButton");
    Command3.SetVisible(false);
    rt::PlaceControl(frmColor, &FrameVerschieberahmen, 120, 6570, 1680, 1800);
    frmColor.SetCaption("");
    rt::PlaceControl(picPalette, &frmColor, 60, 120, 1260, 1260);
    rt::PlaceControl(scrFarbe3, &frmColor, 1360, 120, 255, 1260);
    const char* achse[3] = {"R", "G", "B"};
    for (int i = 0; i <= 2; ++i) {
        rt::PlaceControl(OptFarbAchse(i), &frmColor, 60 + i * 520, 1440, 500, 285);
        OptFarbAchse(i).SetCaption(achse[i]);
    }
    rt::PlaceControl(frmFarbkreisColor, &FrameVerschieberahmen, 1860, 6570, 1620, 1800);
    frmFarbkreisColor.SetCaption("");
    rt::PlaceControl(picFarbwahl, &frmFarbkreisColor, 60, 120, 1200, 1260);
    rt::PlaceControl(scrHelligkeit, &frmFarbkreisColor, 1300, 120, 255, 1260);
    if (!txtFarbNr.Exists(1)) txtFarbNr.Add(1);
    rt::PlaceControl(txtFarbNr(1), &frmFarbkreisColor, 60, 1440, 1200, 285);
    txtFarbNr(1).SetText("1");

    // ---- bottom left: the frame information, seven lines below the button columns -----------
    rt::PlaceControl(frmHauptInfo, nullptr, 120, 8640, 6720, 1500);
    frmHauptInfo.SetCaption("");

    MenuesOrdnen();
}

// Builds the menu tree from one table. Each entry is hung under its parent, captioned and put
// last, so the order of the lines is the order on the screen and moving a line moves the entry.
// Parents stand before their children in the table; keep that when adding entries.
void FrmHaupt::MenuesOrdnen() {
    struct Eintrag {
        rt::Menu* item;
        // nullptr stands for an entry of the menu bar itself.
        rt::Menu* parent;
        const char* caption;  // nullptr: the caption its own group gives it
    };
    // A caption of "-" is a separator line, and & marks the letter that opens the entry from the
    // keyboard. Separators still need a menu object of their own, as an item is placed by its
    // address.
    const Eintrag baum[] = {
        {&mnuFile, nullptr, "&Datei"},
        {&mnuOpenLasershow, &mnuFile, "Lasershow Laden"},
        {&mnuLoadPlaylist, &mnuFile, "Playliste laden"},
        {&mnuLoadLiveShow, &mnuFile, "Live Show laden"},
        {&mnuooo, &mnuFile, "-"},
        {&mnuNew, &mnuFile, "&Neu"},
        {&mnuSave, &mnuFile, "&Speichern"},
        {&mnuSaveAs, &mnuFile, "Speichern Unter"},
        {&mnuSaveAll, &mnuFile, "Alle Speichern"},
        {&mnuDelete, &mnuFile, "L\xF6schen"},
        {&export_ilda, &mnuFile, "&Export Ilda File"},
        {&import_ilda, &mnuFile, "&Import Ilda File"},
        {&mnuImportAIfile, &mnuFile, "Import *.ai file "},
        {&mnuEnd, &mnuFile, "Beenden"},
        {&mnuiop, &mnuFile, "-"},
        {&mnuHintergrundbild, nullptr, "Ansicht"},
        {&mnuLoadImage, &mnuHintergrundbild, "&Bild laden"},
        {&mnuClearImage, &mnuHintergrundbild, "Hintergrundbild entfernen"},
        {&mnuhhh, &mnuHintergrundbild, "-"},
        {&mnuHintergrundbildAktievSchalten, &mnuHintergrundbild, "Hintergrundbild sichtbar"},
        {&mnuHintergrundUnsichtbar, &mnuHintergrundbild, "Hintergrundbild unsichtbar"},
        {&mnuEditFramedaten, &mnuHintergrundbild, "Edit Framedaten"},
        {&mnuEditHintergrundbild, &mnuHintergrundbild, "Edit Hintergrundbild"},
        {&aoeklsdjf, &mnuHintergrundbild, "-"},
        {&mnuPointsVisible, &mnuHintergrundbild, "Punkte Sichtbar"},
        {&mnuBlankingSichtbar, &mnuHintergrundbild, "Blanking Sichtbar"},
        {&mnuRasterSichtbar, &mnuHintergrundbild, "Raster > 5 Sichtbar"},
        {&RasterAbNullSichtbar, &mnuHintergrundbild, "Raster > 0 Sichtbar"},
        {&mnuBearbeiten, nullptr, "&Bearbeiten"},
        {&mnuMarkieren, &mnuBearbeiten, "Markieren"},
        {&mnuAllesMarkieren, &mnuMarkieren, "Alles markieren"},
        {&mnuUnsichtbarePunkteMarkieren, &mnuMarkieren, "Unsichtbare Punkte markieren"},
        {&mnuSichtbarePunkteMarkieren, &mnuMarkieren, "Sichtbare Punkte Markieren"},
        {&mnuPunkteMitFarbeMarkieren, &mnuMarkieren, "Punkte mit gesetzter Farbe markieren"},
        {&mnu_m_n_PunkteSichtbarmarkieren, &mnuMarkieren, "Alle n Punkte Anzahl m markieren"},
        {&mnuPunkte_n_bis_m_Markieren, &mnuMarkieren, "Punkte n bis m markieren"},
        {&mnuLinienzugMarkieren, &mnuMarkieren, "Ganzen Linienzug von markiertem Punkt markieren"},
        {&mnuAusschneiden, &mnuBearbeiten, "Ausschneiden"},
        {&mnuKopieren, &mnuBearbeiten, "Kopieren"},
        {&mnuEinfuegen, &mnuBearbeiten, "Einfuegen"},
        {&mnuSpiegeln, &mnuBearbeiten, "Mirror selected points"},
        {&mnuSpiegeln_X_Achse, &mnuSpiegeln, "Reflect at X-axis"},
        {&mnuSpiegeln_Y_Achse, &mnuSpiegeln, "Reflect at Y-axis"},
        {&ppp12, &mnuBearbeiten, "-"},
        {&mnuWellengenerator, &mnuBearbeiten, "WellenGenerator"},
        {&mnuPfadTool, &mnuBearbeiten, "Pfad Tool"},
        {&mnuStrechLine, &mnuBearbeiten, "Strech Linie"},
        {&mnuBitmapTrace, &mnuBearbeiten, "BitmapTrace"},
        {&mnuRasterFarbe, &mnuBearbeiten, "Raster Farbe"},
        {&mnuFarbeDurchschieben, &mnuBearbeiten, "Farbe durchschieben"},
        {&mnhFarbverlauf, &mnuBearbeiten, "Farbverlauf Einf\xFCgen"},
        {&mnuUmfaerben, &mnuBearbeiten, "PunkteUmfaerben Spezial"},
        {&mnuHSVFarbrotation, &mnuBearbeiten, "HSV Farbrotation anwenden"},
        {&mnuZuordnung, nullptr, "&Figuren Zuordnung"},
        {&mnuListeDrucken, &mnuZuordnung, "&Liste drucken"},
        {&mnuShowList, &mnuZuordnung, "Liste&Zeigen"},
        {&mnuPrint, &mnuZuordnung, "Keybord &Drucken"},
        {&mnuShow, &mnuZuordnung, "Key&bord Zeigen"},
        {&mnuSetKey, &mnuZuordnung, "Figur zuordnen"},
        {&mnuAlleFigurenZuordnen, &mnuZuordnung, "Alle Figuren automatisch zuordnen"},
        {&mnuDMXZuordnungenLoeschen, &mnuZuordnung, "Alle DMX-Zuordnungen l\xF6schen"},
        {&mnuMidiZuordnungenLoeschen, &mnuZuordnung, "Alle Midi-Zuordnungen l\xF6schen"},
        {&mnuTastenZuordnungenLoeschen, &mnuZuordnung, "Alle Tastenzuordnungen l\xF6schen"},
        {&hhhj, &mnuZuordnung, "-"},
        {&mnuSaveKeyOrdFile, &mnuZuordnung, "Save again the Key.ord file"},
        {&ggg, &mnuZuordnung, "-"},
        {&mnuFreieTastenZeigen, &mnuZuordnung, "Freie Tasten Zeigen"},
        {&mnuFrames, nullptr, "&Frames"},
        {&mnuAddNewFrame, &mnuFrames, "Neuer Frame "},
        {&mnuFrameLoeschen, &mnuFrames, "Frame loeschen"},
        {&mnuFrameEinfuegen, &mnuFrames, "Frame einfuegen"},
        {&kkk, &mnuFrames, "-"},
        {&mnuFramesKopieren, &mnuFrames, "Frames A => B in Zwischenablage kopieren"},
        {&mnuFramesAusschneiden, &mnuFrames, "Frames A => B In Zwischenablage kopieren und ausschneiden"},
        {&mnuFrameReihenfolgeUmdrehen, &mnuFrames, "Framereihenfolge in Zwischenablage umdrehen"},
        {&mnuFramesEinfuegen, &mnuFrames, "Frames A => B Aus Zwischenablage einfuegen"},
        {&mnuFramesDazuAddieren, &mnuFrames, "Frames A=> B ab aktuellem Frame dazu addieren"},
        {&jjj, &mnuFrames, "-"},
        {&mnuFramesPerSecond, &mnuFrames, "Frames pro Sekunde"},
        {&mnuMorph, &mnuFrames, "Morph A=>B"},
        {&mnuMorphAll, &mnuFrames, "Alle Morphen"},
        {&mnuisow, &mnuFrames, "-"},
        {&mnu_pps_TO_fps, &mnuFrames, "Convert PPS Files to FPS Files "},
        {&mnuFenster, nullptr, "Fenster"},
        {&mnuOptionen, &mnuFenster, "&Optionen"},
        {&mnuOptTexte, &mnuOptionen, "Texte"},
        {&mnuOptShow, &mnuOptionen, "Show"},
        {&mnuOptMidi_DMX_Printer, &mnuOptionen, "Midi/DMX/Printer"},
        {&mnuOptSonstige, &mnuOptionen, "Sonstige"},
        {&mnuOptAusgabeOptimierung, &mnuOptionen, "Ausgabe Optimierung"},
        {&mnuOptHardware, &mnuOptionen, "Hardware"},
        {&mnuAusgabeKorektur, &mnuOptionen, "GeometrieKorektur"},
        {&mnuFarbkorrektur, &mnuOptionen, "Farbkorrektur"},
        {&mnuTrennstrich, &mnuOptionen, " - "},
        {&mnuResetFensterpositionen, &mnuOptionen, "Reset Windows Positions"},
        {&mnuAlteFunktionen, &mnuFenster, "Spezial Funktionen"},
        {&mnuLifeFenster, &mnuFenster, "Live Fenster"},
        {&mnuTimeLine, &mnuFenster, "TimeLine/Sequenzer"},
        {&mnuEffekts, &mnuFenster, "Effekte"},
        {&mnuDMX, &mnuFenster, "DMX"},
        {&mnuAutomatik, &mnuFenster, "Automatik"},
        {&mnuWiiMote, &mnuFenster, nullptr},
        {&mnuBeatCounter, &mnuFenster, "Beatcounter"},
        {&mnuFrameInfos, &mnuFenster, "Frame Infos"},
        {&asdf, &mnuFenster, "-"},
        {&mnuHinweis, &mnuFenster, "Andere Fenster siehe ==> Men\xFC Bearbeiten"},
        {&Colors, nullptr, "&Farben"},
        {&NewColorTable, &Colors, "&Reset Farbtabelle"},
        {&SaveColorTable, &Colors, "&Farbtabelle speichern"},
        {&LoadColortable, &Colors, "&Farbtabelle laden"},
        {&www, &Colors, "-"},
        {&mnuPangolinFarbtabelleLaden, &Colors, "Pangolin Farbtabelle laden"},
        {&TextMenu, nullptr, "&Text / SMS"},
        {&CreateNewText, &TextMenu, "Neuer Text / Neues Zeichen"},
        {&EnableSMS, &TextMenu, "SMS Empfang einschalten"},
        {&mnuTestbild, nullptr, "Testbild"},
        {&mnuTestbildAnzeigen, &mnuTestbild, "Anzeigen"},
        {&Info, nullptr, "&Info"},
        {&mnuVersion, &Info, "Version"},
        {&mnu_Impressumg, &Info, "Impressum"},
        {&mnuHistory, &Info, "History"},
        {&mnuCredits, &Info, "Credits"},
        {&mnuoskdl, &Info, "-"},
        {&mnuUpdateHomepage, &Info, "Update Homepage"},
        {&mnusldk, &Info, "-"},
        {&mnu_link, &Info, nullptr},
        {&mnu_link_Forum, &Info, nullptr},
        {&mnuHelp, nullptr, "Hilfe"},
    };
    for (const Eintrag& e : baum) {
        if (e.parent) e.item->SetParentMenu(*e.parent);
        if (e.caption) e.item->SetCaption(e.caption);
        PlaceLast(*e.item);
        // The recent files close the file menu, behind its last separator.
        if (e.item == &mnuiop) {
            // Done right after mnuiop, the last line of the file menu in the table. A file entry
            // listed behind mnuiop would end up after the recent files, since it would be put last
            // once they are in place.
            for (auto& m : mnuZuletztGeoeffnete) m.SetParentMenu(mnuFile);
            PlaceLast(mnuZuletztGeoeffnete);
        }
    }
    // The maker's address; "Hilfe" and the forum page are settings of their own.
    mnu_link.SetCaption("example.invalid");
}
