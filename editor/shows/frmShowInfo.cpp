// The show information window: design, load and unload, captions, filling and applying the
// sheet, the page buttons, the four command buttons, the picture and the way to the
// options' hardware page; and the load procedure show loading and start-up use.
#include "editor/shows/frmShowInfo.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Bitmap2String.h"
#include "editor/shows/ShowInfo.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/VbError.h"

#include <array>

// The instance the header declares extern. It is built during static initialisation, so its
// constructor does no more than wire handlers; the elements of the control arrays come later, in
// Design.
FrmShowInfo frmShowInfo;

namespace {
// The error number a damaged sheet is reported with (the language's "invalid file format").
constexpr int kShowInfoUngueltig = 321;
// Text number for the message cmdStandardLaden_Click shows when there is no default sheet to load.
constexpr int kTextFehltStandard = 1003;
constexpr int kTitelBildWaehlen = 194;
constexpr int kShowInfoBilderFilter = 1741;
// Index handed to formOptionen.cmdOptionen_Click to turn the options window to its hardware page.
constexpr int kHardwareSeite = 5;
constexpr const char* kStandardDatei = Modul_Global::kStandardShowInfo;
constexpr const char* kAlteNotiz = "[INFO].txt";

// Green marks the apply button while changes wait in the window, yellow the button of the page on
// view.
const std::int32_t kGruen = gfx::RGB(0, 255, 0);
const std::int32_t kGelb = gfx::RGB(255, 255, 0);

// Does nothing while LogDateiNr is 0, so callers need not check whether a log is open.
void ShowInfoLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// The card-count entry for n cards: "1 Ausgabekarte", "2 Ausgabekarten" … in the current
// language (text 1694 for one card, 1695 for more).
constexpr int kKartenzahlen = 4;
// For n = 1 this gives "1 " plus text 1694, for n = 3 "3 " plus text 1695.
std::string KartenzahlEintrag(int n) { return std::to_string(n) + " " + MessageTable(Sprache, n == 1 ? 1694 : 1695); }
} // namespace

// The handlers capture this, so the window has to stay at the address where it was built. An
// array's handler serves its whole array and receives the index of the element that fired.
FrmShowInfo::FrmShowInfo() : Form("frmShowInfo") {
    optInfo.Click = [this](int i) { optInfo_Click(i); };
    cmdUebernehmen.Click = [this] { cmdUebernehmen_Click(); };
    cmdShowInfoLoeschen.Click = [this] { cmdShowInfoLoeschen_Click(); };
    cmdAlsStandardSpeichern.Click = [this] { cmdAlsStandardSpeichern_Click(); };
    cmdStandardLaden.Click = [this] { cmdStandardLaden_Click(); };
    cmdLoadPicture.Click = [this] { cmdLoadPicture_Click(); };
    cmdOeffeneHardwareOptionen.Click = [this] { cmdOeffeneHardwareOptionen_Click(); };
    // The user's changes that make the window differ from the sheet.
    for (rt::TextBox* t : {&txtShowname, &txtProgrammierer, &txtDatum, &txtProgrammVersion, &txtBezeichnung,
                           &txtGesamtlaenge, &txtInterpret, &txtWeitereInfos, &txtWeitereInfos_ProjektorPlazierung,
                           &txtVerwendeteDMXGeraete, &txtDMXSonstigeInfos, &txtSonstigeInfos})
        t->Change = [this] { Geaendert(); };
    // The index is dropped: it does not matter which element changed, one change is enough to
    // offer the apply button.
    txtEmpfScanspeed.Change = [this](int) { Geaendert(); };
    txtHardware_ProjektorRouting.Change = [this](int) { Geaendert(); };
    AuswahlKartenzahl.Change = [this] { Geaendert(); };
    checkProjektorFarben.Click = [this](int) { Geaendert(); };
    for (auto* spalte : {&SpurAZuordnung, &SpurBZuordnung, &SpurCZuordnung, &SpurDZuordnung})
        spalte->Click = [this](int) { Geaendert(); };
    OptShowtype.Click = [this](int) { Geaendert(); };
    OptProjektorSetup.Click = [this](int) { Geaendert(); };
}

// Creates the array elements with Add before anything indexes them; filling, captions and applying
// rely on exactly these index ranges. The German captions stand until Beschrifte replaces them
// with texts of the current language.
void FrmShowInfo::Design() {
    SetCaption("Show Info");
    SetBorderStyle(rt::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    Move(Left(), Top(), 11865, 9510);

    static const char* const seiten[] = {"Lasershow",       "Audio",     "Technik",      "Projektor Platzierung",
                                         "Ausgabe Routing", "DMX Setup", "Weitere Infos"};
    // Button and page share the index i. Buttons stack 600 units apart, so button 3 sits at 120 +
    // 3 * 600 = 1920. The page frames lie on top of each other at one place and start hidden;
    // optInfo_Click uncovers the chosen one.
    for (int i = 0; i <= 6; ++i) {
        rt::OptionButton& b = optInfo.Add(i);
        rt::PlaceControl(b, nullptr, 120, 120 + i * 600, 1695, 495);
        b.SetStyle(rt::vbButtonGraphical);
        b.SetCaption(seiten[i]);
        rt::Frame& f = frameInfo.Add(i);
        rt::PlaceControl(f, nullptr, 1920, 60, 9825, 8940);
        f.SetCaption(seiten[i]);
        f.SetVisible(false);
    }
    optInfo(0).SetValue(true);
    rt::PlaceControl(cmdUebernehmen, nullptr, 120, 4500, 1695, 615);
    cmdUebernehmen.SetStyle(rt::vbButtonGraphical);
    // The literal is split because a hex escape takes in as many hex digits as follow: in one
    // piece, the b and e of "bernehmen" would become part of the character code.
    cmdUebernehmen.SetCaption("\xDC" "bernehmen");
    cmdUebernehmen.SetEnabled(false);
    rt::PlaceControl(cmdShowInfoLoeschen, nullptr, 120, 5220, 1695, 615);
    cmdShowInfoLoeschen.SetCaption("Alle Werte L\xF6schen");
    rt::PlaceControl(cmdAlsStandardSpeichern, nullptr, 120, 5940, 1695, 615);
    cmdAlsStandardSpeichern.SetCaption("Als Standard speichern");
    rt::PlaceControl(cmdStandardLaden, nullptr, 120, 6660, 1695, 615);
    cmdStandardLaden.SetCaption("Standard laden");

    // Page 0: a column of fields beside the picture area.
    rt::Frame* s0 = &frameInfo(0);
    // One label and its text box, so a column of fields can be placed by a loop. The pointers
    // refer to members of the window, which own the controls.
    struct Feld {
        rt::Label* label;
        rt::TextBox* text;
        const char* caption;
    };
    const Feld felder0[] = {{&lblShowname, &txtShowname, "Showname"},
                            {&lblProgrammierer, &txtProgrammierer, "Programmierer Name"},
                            {&lblDatum, &txtDatum, "Datum"},
                            {&ProgrammVersion, &txtProgrammVersion, "ProgrammVersion"}};
    // Each field takes 660 units: the labels lie at 300, 960, 1620 and 2280. The last box ends at
    // 2280 + 255 + 315 = 2850, just above the show type buttons that begin at 3000.
    double y = 300;
    for (const Feld& f : felder0) {
        rt::PlaceControl(*f.label, s0, 120, y, 2040, 255);
        f.label->SetCaption(f.caption);
        rt::PlaceControl(*f.text, s0, 120, y + 255, 2040, 315);
        y += 660;
    }
    static const char* const typen[] = {"Beamshow", "Grafik Show", "Beam- Grafikshow"};
    for (int i = 0; i <= 2; ++i) {
        rt::OptionButton& o = OptShowtype.Add(i);
        rt::PlaceControl(o, s0, 120, 3000 + i * 360, 2040, 315);
        o.SetCaption(typen[i]);
    }
    rt::PlaceControl(AuswahlKartenzahl, s0, 120, 4200, 2040, 315);
    rt::PlaceControl(cmdLoadPicture, s0, 120, 4800, 2040, 495);
    cmdLoadPicture.SetCaption("Bild / Logo laden");
    rt::PlaceControl(picShowInfo, s0, 2220, 300, 7500, 7500);
    // With AutoRedraw the drawing is kept in a lasting bitmap, so a picture painted once survives
    // being covered or a change of page.
    picShowInfo.SetAutoRedraw(true);
    picShowInfo.SetBorderStyle(0);
    // Same rectangle as the picture area. This control holds the loaded picture as it came from
    // the file; cmdLoadPicture_Click then paints it into picShowInfo, which is what the sheet
    // takes.
    rt::PlaceControl(imgShowInfo, s0, 2220, 300, 7500, 7500);
    imgShowInfo.SetStretch(true);

    // Page 1: the music.
    rt::Frame* s1 = &frameInfo(1);
    const Feld felder1[] = {{&lblAudioFilename, &txtBezeichnung, "Bezeichnung (*.mp3 oder *.wav)"},
                            {&lblGesamtlaenge, &txtGesamtlaenge, "Gesamtl\xE4nge"},
                            {&lblInterpret, &txtInterpret, "Interpret"},
                            {&lblTitel, &txtTitel, "Titel"}};
    y = 300;
    for (const Feld& f : felder1) {
        rt::PlaceControl(*f.label, s1, 120, y, 9500, 255);
        f.label->SetCaption(f.caption);
        rt::PlaceControl(*f.text, s1, 120, y + 255, 9500, 315);
        y += 720;
    }
    rt::PlaceControl(lblWeitereInfos, s1, 120, y, 9500, 255);
    lblWeitereInfos.SetCaption("Weitere Infos (EAN, Schnittanleitung, ...)");
    // After the loop y is 300 + 4 * 720 = 3180, so the box is 5320 high. Its lower edge is y + 255
    // + 8500 - y = 8755 whatever y is, so another field above shrinks the box and does not push it
    // out of the page.
    rt::PlaceControl(txtWeitereInfos, s1, 120, y + 255, 9500, 8500 - y);
    txtWeitereInfos.SetMultiLine(true);

    // Page 2: four projector groups.
    rt::Frame* s2 = &frameInfo(2);
    rt::PlaceControl(lblFarben, s2, 120, 300, 9500, 255);
    lblFarben.SetCaption("Verwendete Farben");
    static const char* const gruppen[] = {"Hauptprojektor 1", "Hauptprojektor 2", "Satelittenp\xE4rchen 1",
                                          "Satelittenp\xE4rchen 2"};
    // Two by two: k % 2 gives the column and k / 2 the row. Group 3 lies at 120 + 4800 = 4920
    // across and 720 + 2400 = 3120 down.
    for (int k = 0; k <= 3; ++k) {
        rt::Frame& g = frmProjektorFarben.Add(k);
        rt::PlaceControl(g, s2, 120 + (k % 2) * 4800, 720 + (k / 2) * 2400, 4560, 2160);
        g.SetCaption(gruppen[k]);
        static const char* const rgb[] = {"R", "G", "B"};
        static const char* const bgr[] = {"B", "G", "R"};
        for (int i = 0; i <= 2; ++i) {
            // The flat index 3 * k + i is the link to Technik.Projektor[k].Farbe[i]: box 7 is
            // colour 1 of group 2. Filling and applying use the same formula.
            rt::CheckBox& c = checkProjektorFarben.Add(3 * k + i);
            rt::PlaceControl(c, &g, 120 + i * 900, 360, 795, 315);
            // Just the label differs between the groups, the sheet stores by position: Farbe[0]
            // means red in group 0 and blue in the others. Reordering these labels would change
            // the meaning of sheets already stored.
            c.SetCaption(k == 0 ? rgb[i] : bgr[i]);
        }
        rt::Label& l = lblScanspeed.Add(k);
        rt::PlaceControl(l, &g, 120, 900, 4300, 255);
        l.SetCaption("Empfohlene Scanspeed");
        rt::PlaceControl(txtEmpfScanspeed.Add(k), &g, 120, 1200, 4300, 315);
    }

    // Page 3: the arrangement.
    rt::Frame* s3 = &frameInfo(3);
    static const char* const anordnungen[] = {
        "1 Hauptprojektor", "1 Hauptprojektor + 2 Satelliten (gespiegelt)",
        "1 Hauptprojektor + 2 Satelliten (separat ansteuerbar)",
        "1 Hauptprojektor + 2 x 2 = 4 Satelliten (jeweils 2 gespiegelt)",
        "2 Hauptprojektoren (eigenst\xE4ndig) + 2 x 2 = 4 Satelliten (jeweils 2 gespiegelt)",
        "Sonstige Konfig (siehe Berschreibung)"};
    for (int i = 0; i <= 5; ++i) {
        rt::OptionButton& o = OptProjektorSetup.Add(i);
        rt::PlaceControl(o, s3, 120, 300 + i * 420, 9500, 375);
        o.SetCaption(anordnungen[i]);
    }
    rt::PlaceControl(lblSonstigeinfos_ProjektorPlazierung, s3, 120, 2940, 9500, 255);
    lblSonstigeinfos_ProjektorPlazierung.SetCaption("Sonstige Infos");
    rt::PlaceControl(txtWeitereInfos_ProjektorPlazierung, s3, 120, 3195, 9500, 5400);
    txtWeitereInfos_ProjektorPlazierung.SetMultiLine(true);

    // Page 4: the routing table.
    rt::Frame* s4 = &frameInfo(4);
    rt::PlaceControl(Label24, s4, 120, 240, 9500, 255);
    Label24.SetCaption(" Empfohlenes Ausgaberouting !");
    static const char* const spalten[] = {"A", "B", "C", "D"};
    for (int c = 0; c <= 3; ++c) {
        rt::Label& l = lblSpaltenKopf.Add(c);
        rt::PlaceControl(l, s4, 120 + c * 360, 540, 315, 255);
        l.SetCaption(spalten[c]);
    }
    // Sixteen rows, 330 units apart: row 15 lies at 800 + 15 * 330 = 5750 and ends at 6065, above
    // the button at 6180.
    for (int r = 0; r <= 15; ++r) {
        const double zy = 800 + r * 330;
        int c = 0;
        // The order of this list decides which column a box stands in. It has to agree with the
        // heads A to D above and with the column numbers in Zuordnung.
        for (auto* spalte : {&SpurAZuordnung, &SpurBZuordnung, &SpurCZuordnung, &SpurDZuordnung}) {
            rt::PlaceControl(spalte->Add(r), s4, 120 + c * 360, zy, 315, 315);
            ++c;
        }
        rt::Label& l = lblHardware2.Add(r);
        rt::PlaceControl(l, s4, 1620, zy, 3300, 315);
        l.SetCaption("==> ==>");
        rt::PlaceControl(txtHardware_ProjektorRouting.Add(r), s4, 5000, zy, 4620, 315);
    }
    SpurAZuordnung(0).SetValue(rt::vbChecked);
    txtHardware_ProjektorRouting(0).SetText("Hauptprojektor(en) ");
    rt::PlaceControl(cmdOeffeneHardwareOptionen, s4, 120, 6180, 3300, 435);
    cmdOeffeneHardwareOptionen.SetCaption("Gehe zu Hardwarerouting");
    rt::PlaceControl(lblWeitereInfosAusgabeRouting, s4, 120, 6720, 9500, 255);
    lblWeitereInfosAusgabeRouting.SetCaption("Weitere Infos");
    rt::PlaceControl(txtWeitereInfos_AusgabeRouting, s4, 120, 6975, 9500, 1700);
    txtWeitereInfos_AusgabeRouting.SetMultiLine(true);

    // Page 5: DMX.
    rt::Frame* s5 = &frameInfo(5);
    rt::PlaceControl(optDMXVerwendung.Add(0), s5, 120, 300, 4600, 315);
    optDMXVerwendung(0).SetCaption("DMX show nicht vorhanden");
    rt::PlaceControl(optDMXVerwendung.Add(1), s5, 4920, 300, 4600, 315);
    optDMXVerwendung(1).SetCaption("DMX Show vorhanden");
    optDMXVerwendung(0).SetValue(true);
    rt::PlaceControl(lblDMX_Verwendetegeraete, s5, 120, 780, 9500, 255);
    lblDMX_Verwendetegeraete.SetCaption("Verwendete DMX Ger\xE4te");
    rt::PlaceControl(txtVerwendeteDMXGeraete, s5, 120, 1035, 9500, 3300);
    txtVerwendeteDMXGeraete.SetMultiLine(true);
    rt::PlaceControl(lblWeitereDMXInfos, s5, 120, 4500, 9500, 255);
    lblWeitereDMXInfos.SetCaption("Weitere Informationen (z.B. Kanalbelegung)");
    rt::PlaceControl(txtDMXSonstigeInfos, s5, 120, 4755, 9500, 3900);
    txtDMXSonstigeInfos.SetMultiLine(true);

    // Page 6: notes.
    rt::Frame* s6 = &frameInfo(6);
    rt::PlaceControl(lblSonstigeInfos, s6, 120, 300, 9500, 255);
    lblSonstigeInfos.SetCaption("Sonstige Infos zur Show (Danksagungen usw :-)");
    rt::PlaceControl(txtSonstigeInfos, s6, 120, 555, 9500, 8100);
    txtSonstigeInfos.SetMultiLine(true);
}

// Captions come first, because they also fill the card-count list that is used further down. The
// apply button is reset last, after the steps that may fire change handlers.
void FrmShowInfo::Form_Load() {
    ShowInfoLog("frmShowInfo " + std::string(61, '*') + "frm_Load Aufgerufen");
    // A missing text keeps the designed caption; the load goes on.
    rt::ResumeNext([this] { Beschrifte(); });
    // While FensterpositionAktiv is set the load ends here, with the captions done but without
    // position, list choice, first page and reset of the apply button.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmShowInfo");
    // Entry 0 exists because Beschrifte has just filled the list through KartenzahlBeschriften.
    AuswahlKartenzahl.SetListIndex(0);
    SetScaleMode(gfx::vbPixels);
    // No procedure chooses a page before the window is shown: it opens on the first.
    optInfo_Click(0);
    // The designed values above fired the change handlers: the window holds no change yet.
    UebernehmenAus();
    ShowInfoLog("frmShowInfo  " + std::string(61, '-') + " frm_Load Ausgefuehrt");
}

void FrmShowInfo::Form_Unload(int& /*Cancel*/) {
    // After a reset of the ini file the position is not stored again.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmShowInfo");
}

// Can run again at any time, for example after a change of language: it sets captions and relabels
// the card-count list, but leaves the entered values alone.
void FrmShowInfo::Beschrifte() {
    auto T = [](int n) { return MessageTable(Sprache, n); };
    // A failing caption skips only itself.
    auto setze = [](auto&& schritt) { rt::ResumeNext(schritt); };
    setze([&] { SetCaption(T(956)); });
    for (int i = 0; i <= 6; ++i) {
        // Button and page frame take the same text, so page 3 shows text 960 in both places. They
        // are separate steps, so one can fail without the other.
        setze([&] { optInfo(i).SetCaption(T(957 + i)); });
        setze([&] { frameInfo(i).SetCaption(T(957 + i)); });
    }
    setze([&] { cmdUebernehmen.SetCaption(T(964)); });
    setze([&] { cmdShowInfoLoeschen.SetCaption(T(965)); });
    setze([&] { cmdAlsStandardSpeichern.SetCaption(T(966)); });
    setze([&] { cmdStandardLaden.SetCaption(T(967)); });
    setze([&] { lblShowname.SetCaption(T(968)); });
    setze([&] { lblProgrammierer.SetCaption(T(969)); });
    setze([&] { lblDatum.SetCaption(T(970)); });
    setze([&] { ProgrammVersion.SetCaption(T(971)); });
    for (int i = 0; i <= 2; ++i) setze([&] { OptShowtype(i).SetCaption(T(972 + i)); });
    setze([&] { KartenzahlBeschriften(); });
    setze([&] { cmdLoadPicture.SetCaption(T(975)); });
    setze([&] { lblSonstigeInfos.SetCaption(T(976)); });
    setze([&] { optDMXVerwendung(0).SetCaption(T(977)); });
    setze([&] { optDMXVerwendung(1).SetCaption(T(978)); });
    setze([&] { lblDMX_Verwendetegeraete.SetCaption(T(979)); });
    setze([&] { lblWeitereDMXInfos.SetCaption(T(980)); });
    setze([&] { Label24.SetCaption(T(981)); });
    for (int i = 0; i <= 5; ++i) setze([&] { OptProjektorSetup(i).SetCaption(T(982 + i)); });
    setze([&] { lblWeitereInfosAusgabeRouting.SetCaption(T(988)); });
    setze([&] { lblSonstigeinfos_ProjektorPlazierung.SetCaption(T(989)); });
    for (int k = 0; k <= 3; ++k) {
        setze([&] { frmProjektorFarben(k).SetCaption(T(990 + k)); });
        // Text 994 serves all four groups, unlike the group titles, which run from 990 to 993.
        setze([&] { lblScanspeed(k).SetCaption(T(994)); });
    }
    setze([&] { lblAudioFilename.SetCaption(T(995)); });
    setze([&] { lblGesamtlaenge.SetCaption(T(996)); });
    setze([&] { lblInterpret.SetCaption(T(997)); });
    setze([&] { lblTitel.SetCaption(T(998)); });
    setze([&] { lblWeitereInfos.SetCaption(T(999)); });
    setze([&] { lblFarben.SetCaption(T(1000)); });
    // A step of its own for each row: if the name of one output cannot be had, that row keeps its
    // designed arrows and the others are still labelled.
    for (int r = 0; r <= 15; ++r) setze([&] { lblHardware2(r).SetCaption("==>" + HardwareBezeichnung(r) + " ==>"); });
    setze([&] { cmdOeffeneHardwareOptionen.SetCaption(T(41) + " ==> " + T(107)); });
}

// The default branch takes column 3, and also any number outside the range, so callers have to
// keep c within 0 to 3. Row r must be 0 to 15, the rows Design adds.
rt::CheckBox& FrmShowInfo::Zuordnung(int r, int c) {
    switch (c) {
    case 0: return SpurAZuordnung(r);
    case 1: return SpurBZuordnung(r);
    case 2: return SpurCZuordnung(r);
    default: return SpurDZuordnung(r);
    }
}

// The enabled state of the apply button is the window's record of waiting changes;
// KartenzahlBeschriften reads it back. Calling this repeatedly does no harm.
void FrmShowInfo::Geaendert() {
    cmdUebernehmen.SetEnabled(true);
    cmdUebernehmen.SetBackColor(kGruen);
}

void FrmShowInfo::KartenzahlBeschriften() {
    // Relabelling is no change of the user's: the choice and the window's changed state stay.
    const bool geaendert = cmdUebernehmen.Enabled();
    // Remembered before the entries are rewritten; -1 means that nothing is chosen.
    const int gewaehlt = AuswahlKartenzahl.ListIndex();
    // Works for the first call and for later ones. With an empty list n = 1 is beyond ListCount 0
    // and is added; once four entries exist, n = 1 replaces entry 0, so the list does not grow
    // with each change of language.
    for (int n = 1; n <= kKartenzahlen; ++n) {
        if (n <= AuswahlKartenzahl.ListCount())
            AuswahlKartenzahl.SetList(n - 1, KartenzahlEintrag(n));
        else
            AuswahlKartenzahl.AddItem(KartenzahlEintrag(n));
    }
    // The text on show is set again so that it follows the new language. Without a choice there is
    // nothing to refresh.
    if (gewaehlt >= 0 && gewaehlt < AuswahlKartenzahl.ListCount()) AuswahlKartenzahl.SetText(AuswahlKartenzahl.List(gewaehlt));
    // Setting the text can fire the Change handler and turn the button green. That is undone just
    // when no change was waiting before, so real changes stay marked.
    if (!geaendert) UebernehmenAus();
}

void FrmShowInfo::UebernehmenAus() {
    cmdUebernehmen.SetEnabled(false);
    cmdUebernehmen.SetBackColor(rt::vbButtonFace);
}

// Empties the sheet in memory but not the controls; a caller that wants the empty sheet on view
// has to call AktualisiereFrmShowInfo afterwards.
void FrmShowInfo::ShowInfos_Clear() {
    ShowInfoLeeren(ShowInfos);
    UebernehmenAus();
}

// The counterpart of cmdUebernehmen_Click: a field added to the sheet needs a line in both, or it
// is shown and not taken back, or taken back without having been shown. Input not yet applied is
// overwritten.
void FrmShowInfo::AktualisiereFrmShowInfo() {
    const ShowInfo& s = ShowInfos;
    auto haken = [](rt::CheckBox& c, bool an) { c.SetValue(an ? rt::vbChecked : rt::vbUnchecked); };
    txtShowname.SetText(s.Lasershow.Showname);
    txtProgrammierer.SetText(s.Lasershow.Programmierer);
    txtDatum.SetText(s.Lasershow.Datum);
    txtProgrammVersion.SetText(s.Lasershow.Version);
    OptShowtype(0).SetValue(s.Lasershow.Beamshow);
    OptShowtype(1).SetValue(s.Lasershow.Grafikshow);
    OptShowtype(2).SetValue(s.Lasershow.BeamGrafikshow);
    // The low byte picks the entry; 0, or one beyond the four, selects none.
    const int karten = s.Lasershow.Kartenzahl & 0xFF;
    // A stored 3 selects index 2. A stored 0x0102 has the low byte 2 and selects index 1. A stored
    // 0 gives -1, which cmdUebernehmen_Click turns back into 0.
    AuswahlKartenzahl.SetListIndex(karten >= 1 && karten <= AuswahlKartenzahl.ListCount() ? karten - 1 : -1);
    // Without a stored picture the area has to be wiped; otherwise the former sheet's picture
    // would stay and the next apply would store it in this one.
    if (s.Lasershow.Bild.empty()) {
        picShowInfo.Cls();
    } else {
        // String2Bitmap works on a local copy, so the string in the sheet cannot be altered by the
        // drawing.
        std::string bild = s.Lasershow.Bild;
        Bitmap2String::String2Bitmap(bild, picShowInfo);
    }
    txtBezeichnung.SetText(s.Audio.Bezeichnung);
    txtGesamtlaenge.SetText(s.Audio.Gesamtlaenge);
    txtInterpret.SetText(s.Audio.Interpret);
    txtTitel.SetText(s.Audio.Titel);
    txtWeitereInfos.SetText(s.Audio.WeitereInfos);
    for (int k = 0; k <= 3; ++k) {
        for (int i = 0; i <= 2; ++i) haken(checkProjektorFarben(3 * k + i), s.Technik.Projektor[k].Farbe[i]);
        txtEmpfScanspeed(k).SetText(s.Technik.Projektor[k].Scanspeed);
    }
    // An arrangement beyond the six chooses none.
    if (s.Platzierung.Setup >= 0 && s.Platzierung.Setup <= 5) OptProjektorSetup(s.Platzierung.Setup).SetValue(true);
    txtWeitereInfos_ProjektorPlazierung.SetText(s.Platzierung.SonstigeInfos);
    for (int r = 0; r <= 15; ++r) {
        for (int c = 0; c <= 3; ++c) haken(Zuordnung(r, c), s.Routing.Zuordnung[r][c]);
        txtHardware_ProjektorRouting(r).SetText(s.Routing.ProjektorRouting[r]);
    }
    txtWeitereInfos_AusgabeRouting.SetText(s.Routing.WeitereInfos);
    // One flag drives both buttons, so exactly one of the two is set.
    optDMXVerwendung(0).SetValue(s.DMX.KeineDmxShow);
    optDMXVerwendung(1).SetValue(!s.DMX.KeineDmxShow);
    txtVerwendeteDMXGeraete.SetText(s.DMX.VerwendeteGeraete);
    txtDMXSonstigeInfos.SetText(s.DMX.SonstigeInfos);
    txtSonstigeInfos.SetText(s.Weitere.SonstigeInfos);
    // Has to stay last: the values set above fire the same change handlers as typing does and
    // would leave the button green with nothing to apply.
    UebernehmenAus();
}

// Writes straight into the global sheet, field by field. What is on view becomes the show
// information at once, before any question about saving.
void FrmShowInfo::cmdUebernehmen_Click() {
    ShowInfo& s = ShowInfos;
    // The picture is taken from the picture area, so the sheet gets it as painted there, not the
    // file that was loaded.
    s.Lasershow.Bild = Bitmap2String::Bitmap2String(picShowInfo);
    s.Lasershow.Showname = txtShowname.Text();
    s.Lasershow.Programmierer = txtProgrammierer.Text();
    s.Lasershow.Datum = txtDatum.Text();
    s.Lasershow.Version = txtProgrammVersion.Text();
    s.Lasershow.Beamshow = OptShowtype(0).Value();
    s.Lasershow.Grafikshow = OptShowtype(1).Value();
    s.Lasershow.BeamGrafikshow = OptShowtype(2).Value();
    // Entry "1" has index 0 and is stored as 1. With nothing chosen ListIndex is -1 and 0 is
    // stored, which the filling shows as no choice again.
    s.Lasershow.Kartenzahl = static_cast<int16_t>(AuswahlKartenzahl.ListIndex() + 1);
    s.Audio.Bezeichnung = txtBezeichnung.Text();
    s.Audio.Gesamtlaenge = txtGesamtlaenge.Text();
    s.Audio.Interpret = txtInterpret.Text();
    s.Audio.Titel = txtTitel.Text();
    s.Audio.WeitereInfos = txtWeitereInfos.Text();
    for (int k = 0; k <= 3; ++k) {
        for (int i = 0; i <= 2; ++i) s.Technik.Projektor[k].Farbe[i] = checkProjektorFarben(3 * k + i).Value() != 0;
        s.Technik.Projektor[k].Scanspeed = txtEmpfScanspeed(k).Text();
    }
    // Takes the first button that is set. If none is set, Setup keeps the value it had.
    for (int i = 0; i <= 5; ++i)
        if (OptProjektorSetup(i).Value()) {
            s.Platzierung.Setup = static_cast<int16_t>(i);
            break;
        }
    s.Platzierung.SonstigeInfos = txtWeitereInfos_ProjektorPlazierung.Text();
    for (int r = 0; r <= 15; ++r) {
        for (int c = 0; c <= 3; ++c) s.Routing.Zuordnung[r][c] = Zuordnung(r, c).Value() != 0;
        s.Routing.ProjektorRouting[r] = txtHardware_ProjektorRouting(r).Text();
    }
    s.Routing.WeitereInfos = txtWeitereInfos_AusgabeRouting.Text();
    s.DMX.KeineDmxShow = optDMXVerwendung(0).Value();
    s.DMX.VerwendeteGeraete = txtVerwendeteDMXGeraete.Text();
    s.DMX.SonstigeInfos = txtDMXSonstigeInfos.Text();
    s.Weitere.SonstigeInfos = txtSonstigeInfos.Text();
    // Reset before the question: the window now agrees with the sheet, whether or not the show is
    // then saved.
    UebernehmenAus();
    if (DontSaveShowInfo) return;
    // Answering no skips just the saving of the show; the applied values stay in ShowInfos.
    if (rt::MsgBox("Show mit Showinfos speichern?", rt::vbYesNo) == rt::vbYes) frmSequenzer.mnuShowSpeichern_Click();
}

// Also called directly by Form_Load and LadeShowInfo. It switches frames and colours but does not
// press the option button, so LadeShowInfo sets its value as well.
void FrmShowInfo::optInfo_Click(int Index) {
    for (int i = optInfo.LBound(); i <= optInfo.UBound(); ++i) {
        if (frameInfo.Exists(i)) frameInfo(i).SetVisible(false);
        if (optInfo.Exists(i)) optInfo(i).SetBackColor(rt::vbButtonFace);
    }
    // The loop above has hidden the pages first, so an Index without a page leaves none visible.
    if (frameInfo.Exists(Index)) frameInfo(Index).SetVisible(true);
    if (optInfo.Exists(Index)) optInfo(Index).SetBackColor(kGelb);
}

// Acts on the sheet at once, without the apply button. The order matters: the controls are filled
// from the sheet that has just been emptied.
void FrmShowInfo::cmdShowInfoLoeschen_Click() {
    ShowInfos_Clear();
    AktualisiereFrmShowInfo();
}

void FrmShowInfo::cmdAlsStandardSpeichern_Click() {
    // Applies the window first, so the default receives what is on view and not an older state of
    // the sheet. The flag holds back the question about saving the show and is cleared straight
    // after, so a normal apply asks again.
    DontSaveShowInfo = true;
    cmdUebernehmen_Click();
    DontSaveShowInfo = false;
    const std::string datei = ProgrammDataPfad + kStandardDatei;
    // Just an existing default is overwritten. If the file is missing, nothing is written, but the
    // window has already been applied to ShowInfos.
    if (!Modul_Global::DateiExistiert(datei)) {
        rt::MsgBox("Fehler # file " + datei + " not found");
        return;
    }
    // A failed write is reported; the old default stays (a new file renamed over it).
    try {
        ShowInfoSchreiben(datei, ShowInfos);
    } catch (const vb::VbError& e) {
        rt::MsgBox("Fehler # " + std::to_string(e.Number()) + " " + datei + "\r" + e.Description());
    }
}

// Goes through LadeShowInfo, so the current sheet is cleared and replaced at once, and an old note
// lying in the same folder is picked up too.
void FrmShowInfo::cmdStandardLaden_Click() {
    if (Modul_Global::DateiExistiert(ProgrammDataPfad + kStandardDatei))
        LadeShowInfo(ProgrammDataPfad, kStandardDatei);
    else
        rt::MsgBox(MessageTable(Sprache, kTextFehltStandard));
}

void FrmShowInfo::cmdLoadPicture_Click() {
    // Emptied first, so that an empty name after ShowOpen means the user cancelled; a name left
    // from an earlier choice would be loaded again.
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter(MessageTable(Sprache, kShowInfoBilderFilter));
    dlgDatei.SetDialogTitle(MessageTable(Sprache, kTitelBildWaehlen));
    dlgDatei.SetInitDir(StartPfad(6));
    dlgDatei.ShowOpen();
    const std::string datei = dlgDatei.FileName();
    if (datei.empty()) return;
    // A file that is no readable picture changes nothing.
    gfx::Image bild;
    if (!rt::ResumeNext([&] { bild = gfx::Image::Load(datei); })) return;
    // The picture is next painted over the full picture area without regard to its proportions:
    // one of 1000 by 250 pixels fills the same square as any other.
    imgShowInfo.SetPicture(bild);
    // The picture area's own scale: pixels of the window's scale, converted from the image
    // control's size.
    picShowInfo.PaintPicture(imgShowInfo.Picture(), 0, 0, picShowInfo.ScaleWidth(), picShowInfo.ScaleHeight());
    // No change handler is wired to the picture area, so the change is reported by hand. The sheet
    // receives the picture when the user applies.
    Geaendert();
}

void FrmShowInfo::cmdOeffeneHardwareOptionen_Click() {
    // The lock comes before everything else; if it is not opened, the options window is left
    // untouched.
    if (!OptionenSperreOeffnen()) return;
    // The page is chosen before the window is shown, so it opens there.
    formOptionen.cmdOptionen_Click(kHardwareSeite);
    formOptionen.Show();
}

// Runs as a chain of trapped steps, each returning false on failure, which ends the load. What
// earlier steps did stays: after a failed read the sheet is no longer the former one.
void FrmShowInfo::LadeShowInfo(const std::string& Pfad, const std::string& Datei) {
    rt::ErrorTrap trap("LadeShowInfo", "frmShowInfo");
    // Covers a file that disappears between the check for its existence and the read; a missing
    // file is an ordinary case here.
    trap.QuietOn({vb::ErrFileNotFound});
    if (!trap.Step([&] { SetCaption("ShowInfo: Datei " + Datei); })) return;
    // Comes before the check for the file, so a show without a sheet does not inherit the values
    // of the one loaded before.
    if (!trap.Step([&] { ShowInfos_Clear(); })) return;
    if (!trap.Step([&] { rt::DoEvents(); })) return;
    if (!trap.Step([&] {
            const std::string notiz = Pfad + kAlteNotiz;
            // This return leaves just the lambda, not LadeShowInfo: the step counts as done and
            // the sheet itself is still looked for. The return two lines below works the same way.
            if (!Modul_Global::DateiExistiert(notiz)) return;
            // The note is stored before the sheet is read, so it lasts just where no sheet
            // replaces it.
            ShowInfos.Weitere.SonstigeInfos = vb::ReadWholeFile(notiz);
            if (!frmSequenzer.mnuAutomatischZeigen.Checked()) return;
            AktualisiereFrmShowInfo();
            rt::DoEvents();
            // Turns to the notes page; the matching button is pressed separately after Show.
            optInfo_Click(6);
            Show();
            optInfo(6).SetValue(true);
            optInfo(6).SetFocus();
            rt::DoEvents();
        }))
        return;
    const std::string Datei_ = Pfad + Datei;
    // Ends the load without a message. A note read above stays in ShowInfos.
    if (!Modul_Global::DateiExistiert(Datei_)) return;
    // ShowInfoAusBytes answers with a reason, and an empty one means success. Raising the error
    // inside the step hands it to the trap, and the window is not filled from a sheet that failed.
    if (!trap.Step([&] {
            // Read whole and checked before anything changes: a damaged sheet costs nothing.
            const std::string grund = ShowInfoAusBytes(vb::ReadWholeFile(Datei_), ShowInfos);
            if (!grund.empty())
                vb::Raise(kShowInfoUngueltig, "LadeShowInfo", "Damaged show information file: " + Datei_ + " (" + grund + ")");
        }))
        return;
    // The menu setting for automatic display is asked for the note alone; a sheet that was read is
    // shown in any case. The result of this step is not needed, as nothing follows it.
    trap.Step([&] {
        AktualisiereFrmShowInfo();
        optInfo_Click(0);
        optInfo(0).SetValue(true);
        Show();
        SetFocus();
    });
}
