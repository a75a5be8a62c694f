// The options window's design: the column of page buttons, the ten page frames and every
// control of the pages, with its design caption, place and range.
#include "editor/options/formOptionen.h"

#include "platform/forms/Placement.h"

namespace {

using rt::PlaceControl;

// Design captions go to captions, or to the text of a text box.
template <class C>
void SeitenEntwurf(C& c, rt::Control* in, double l, double t, double w, double h, const std::string& text = {}) {
    // Coordinates count from the container in; a null container is passed for the controls that
    // lie directly on the window. Later code converts pixels at 15 units each.
    PlaceControl(c, in, l, t, w, h);
    // An empty text means "leave the caption alone", so this helper cannot clear one. Controls
    // placed without a text get theirs elsewhere, many of them in BeschrifteOptionenButtons.
    if (text.empty()) return;
    // The setter is chosen at compile time by what the control type offers, caption first. A type
    // with neither setter still compiles, and its text is dropped without notice.
    if constexpr (requires { c.SetCaption(text); })
        c.SetCaption(text);
    else if constexpr (requires { c.SetText(text); })
        c.SetText(text);
}

// A row of a page: its label, slider and value label.
constexpr double kReglerAbstand = 420, kReglerNameBreite = 3000, kReglerBreite = 4800, kReglerWertBreite = 1000;

// Lays out one slider row from its left edge x and top y. With x = 240, y = 900 and the default
// width, the name starts at 240, the slider runs from 3300 to 8100 and the value label starts at
// 8160. The two labels sit 20 lower than the slider so that their text lines up with it.
void ReglerZeile(rt::Label& name, rt::ScrollBar& regler, rt::Label* wert, rt::Control* in, double x, double y,
                 const std::string& text, double reglerBreite = kReglerBreite) {
    SeitenEntwurf(name, in, x, y + 20, kReglerNameBreite, 255, text);
    SeitenEntwurf(regler, in, x + kReglerNameBreite + 60, y, reglerBreite, 255);
    // wert may be null for a row without a value label. Its place follows reglerBreite, so a
    // shorter slider pulls the value label in with it.
    if (wert) SeitenEntwurf(*wert, in, x + kReglerNameBreite + reglerBreite + 120, y + 20, kReglerWertBreite, 255);
}

} // namespace

// Creates the page buttons and the page frames, then places the buttons that belong to no page. It
// has to run before SeitenBefuellen, which looks the frames up by page number. There is no page 2,
// so page number and row in the column differ from page 3 on: page 3 sits in row 2, page 10 in row
// 9.
void FormOptionen::SeitenAnlegen() {
    // Pages 0, 1 and 3 to 10: a button each, and a frame beside the column; all hidden.
    const std::pair<int, const char*> seiten[] = {
        {0, "Texte"}, {1, "Show"}, {3, "Midi / DMX / Printer"}, {4, "Sonstige1"}, {5, "Hardware"},
        {6, "Optimierung"}, {7, "Ausgabe"}, {8, "Farbkorrektur"}, {9, "Reset Settings"}, {10, "Sonstige2"}};
    // Runs parallel to seiten and is indexed by row, not by page number: page 3 takes entry 2. A
    // new page needs an entry at the same position in both lists.
    const char* const rahmen[] = {"Optionen Texte", "Optionen Show", "Optionen Midi / DMX / Printer ",
                                  "Optionen Sonstige 1", "Optionen Hardware", "Optionen Optimierung",
                                  "Ausgabe Anpassung", "Optionen Farbkorrektur", "Reset Settings",
                                  "Optionen Sonstige 2"};
    int zeile = 0;
    for (const auto& [index, knopf] : seiten) {
        rt::CheckBox& b = cmdOptionen.Add(index);
        b.SetStyle(rt::vbButtonGraphical);
        // The last page button, row 9, starts at 120 + 9 * 480 = 4440 and ends at 4860, which
        // leaves it clear of the lower buttons that start at 5400. An eleventh would end at 5340,
        // still above them; a twelfth would overlap.
        SeitenEntwurf(b, nullptr, 120, 120 + zeile * 480, 1800, 420, knopf);
        rt::Frame& f = RahmenOptionen.Add(index);
        SeitenEntwurf(f, nullptr, 2040, 60, 15000, 10440, rahmen[zeile]);
        // The page frames share one rectangle, so no more than one should be visible at a time.
        // They start hidden, and showing one is left to the code that switches pages.
        f.SetVisible(false);
        ++zeile;
    }
    // beside the pages
    const std::pair<rt::CheckBox*, const char*> knoepfe[] = {
        {&cmdClose, "Save Settings"},       {&Command1, "Close Window"},
        {&cmdImportINI, "Import Settings"}, {&cmdExportINI, "Export Settings"},
        {&cmdOpenPath, "<< Open Path with Explorer"}};
    // The row counter starts again for the second block: five buttons at a pitch of 540, from 5400
    // down to 8040.
    zeile = 0;
    for (const auto& [k, text] : knoepfe) {
        k->SetStyle(rt::vbButtonGraphical);
        SeitenEntwurf(*k, nullptr, 120, 5400 + zeile * 540, 1800, 480, text);
        ++zeile;
    }
}

// Fills the frames made by SeitenAnlegen. Add(n) creates an array element here, while a plain (n)
// places one that must exist already. Label arrays such as Label1, Label9 and Label13 are spread
// over several pages, so a new label needs an index that no page has taken. The method is meant
// for one run per form; a second would, for one thing, put another entry into List.
void FormOptionen::SeitenBefuellen() {
    // Gives the page frame as the container, so positions on a page count from the frame's corner
    // and not from the window's.
    auto seite = [this](int i) -> rt::Control* { return &RahmenOptionen(i); };
    // The buttons of this window are check boxes drawn as buttons. knopf sets that style and hands
    // the same control back, so it can wrap the first argument of SeitenEntwurf.
    auto knopf = [](rt::CheckBox& b) -> rt::CheckBox& {
        b.SetStyle(rt::vbButtonGraphical);
        return b;
    };

    // ---- page 0: texts -------------------------------------------------------------------
    {
        rt::Control* p = seite(0);
        const char* const schriften[] = {"Normal", "3D Shaddow BankGothic", "3D Shaddow Arial"};
        SeitenEntwurf(Label3.Add(0), p, 240, 360, 4000, 255, "Pfade der Buchstaben");
        for (int i = 0; i <= 2; ++i) {
            // Label2 starts at 4 here because page 8 uses 0, 2 and 3 for its "Max" labels. The
            // path boxes beside these labels still count from 0.
            SeitenEntwurf(Label2.Add(4 + i), p, 240, 720 + i * 420, 2400, 255, schriften[i]);
            SeitenEntwurf(txtPfadBuchstaben(i), p, 2700, 700 + i * 420, 9000, 315);
        }
        // The literal is split before the "e" because a hex escape takes in as many hex digits as
        // follow: "\xDFe" would be read as one number too large for a character.
        SeitenEntwurf(Label5.Add(0), p, 240, 2160, 3000, 255, "Text Gr\xF6\xDF" "e");
        SeitenEntwurf(txtLage(0), p, 3300, 2140, 900, 315);
        SeitenEntwurf(Label6.Add(0), p, 240, 2580, 3000, 255, "Position X");
        SeitenEntwurf(txtLage(1), p, 3300, 2560, 900, 315);
        SeitenEntwurf(Label4.Add(0), p, 240, 3000, 3000, 255, "Position Y");
        SeitenEntwurf(txtLage(2), p, 3300, 2980, 900, 315);
        // Elements 3 and 4 form a second column beside 1 and 2, on the same X and Y rows, and
        // share the labels of those rows.
        SeitenEntwurf(txtLage(3), p, 4300, 2560, 900, 315);
        SeitenEntwurf(txtLage(4), p, 4300, 2980, 900, 315);
        // Placed without a text; the captions of both boxes come from messages 241 and 242 in
        // BeschrifteOptionenButtons.
        SeitenEntwurf(checkAbs(0), p, 5400, 2560, 2600, 255);
        SeitenEntwurf(checkAbs(1), p, 5400, 2980, 2600, 255);
        SeitenEntwurf(Label1.Add(1), p, 240, 3420, 3000, 255, "ms pro Frame");
        SeitenEntwurf(txtFramesProSekunde, p, 3300, 3400, 900, 315);
        SeitenEntwurf(Label7, p, 240, 3840, 3000, 255, "Zeichen pro Zeile");
        SeitenEntwurf(txtMaxZeichenZahl, p, 3300, 3820, 900, 315);
        SeitenEntwurf(Label8, p, 240, 4260, 8000, 255, "SMS Ordner");
    }

    // ---- page 1: show --------------------------------------------------------------------
    {
        rt::Control* p = seite(1);
        SeitenEntwurf(Label9.Add(4), p, 240, 380, 3000, 255, "Showname");
        SeitenEntwurf(ShowName, p, 3300, 360, 8000, 315);
        SeitenEntwurf(Label9.Add(5), p, 240, 800, 3000, 255, "Wave Datei");
        SeitenEntwurf(SoundName, p, 3300, 780, 8000, 315);
        SeitenEntwurf(Label9.Add(7), p, 240, 1220, 3000, 255, "Faktor Drehen / Schieben");
        SeitenEntwurf(FaktorDrehenSchieben, p, 3300, 1200, 1200, 315);
        SeitenEntwurf(Label9.Add(8), p, 240, 1640, 3000, 255, "Faktor Stauchen");
        SeitenEntwurf(FaktorStauchen, p, 3300, 1620, 1200, 315);
        SeitenEntwurf(knopf(cmdSaveOptionenShow), p, 240, 2200, 2400, 420, "Save");
        SeitenEntwurf(knopf(cmdNewAudio), p, 2800, 2200, 2400, 420, "Neue Audiodatei");
    }

    // ---- page 3: MIDI, DMX, printer --------------------------------------------------------
    {
        rt::Control* p = seite(3);
        // The controls of a group take the group's frame as container, so their positions start
        // again near 120 and move with the frame.
        SeitenEntwurf(Frame13, p, 120, 300, 7000, 2400, "Midi");
        SeitenEntwurf(Label28.Add(0), &Frame13, 120, 300, 3000, 255, "Midi In");
        SeitenEntwurf(Label28.Add(1), &Frame13, 120, 660, 3000, 255, "Midi Out");
        SeitenEntwurf(Label11.Add(2), &Frame13, 120, 1020, 6000, 255, "Midi Eingang Routing");
        SeitenEntwurf(knopf(Command2), &Frame13, 120, 1380, 3000, 420, "Midi Einstellungen");
        SeitenEntwurf(knopf(cmdMidiInputRouting), &Frame13, 3300, 1380, 3000, 420, "Midi Input Routing");
        SeitenEntwurf(Frame12, p, 7300, 300, 7000, 1400, "Drucker");
        SeitenEntwurf(Label11.Add(0), &Frame12, 120, 300, 6000, 255, "Druckbreite");
        SeitenEntwurf(Label11.Add(1), &Frame12, 120, 700, 6000, 255, "Druckh\xF6he");
        SeitenEntwurf(frameDMX, p, 120, 2900, 14200, 6800);
        SeitenEntwurf(Label13.Add(0), &frameDMX, 120, 240, 6000, 255, "DMX Kan\xE4le");
        SeitenEntwurf(frameDMXDevice, &frameDMX, 120, 600, 7000, 5800, "DMX Input");
        SeitenEntwurf(checkIgnoreGroeße, &frameDMXDevice, 120, 300, 6000, 255, "Ignoriere Kanal 2 (Gr\xF6\xDF" "e)");
        SeitenEntwurf(Label10.Add(1), &frameDMXDevice, 120, 660, 6000, 255, "DMX Eingang");
        // Port box 1 is the input and box 0, placed in Frame11 below, is the output. The same
        // holds for Label10, so the order on the page is the reverse of the index order.
        SeitenEntwurf(comboDMXPort(1), &frameDMXDevice, 120, 960, 5000, 315);
        SeitenEntwurf(Label18.Add(0), &frameDMXDevice, 120, 1380, 6000, 255, "Startkanal");
        SeitenEntwurf(Label18.Add(1), &frameDMXDevice, 120, 1740, 6000, 255, "Kanalzahl");
        SeitenEntwurf(Label14, &frameDMXDevice, 120, 2100, 6000, 255, "DMX steuert");
        // The third text uses the octal escape \366 because it ends after three digits. As a hex
        // escape, the same character would take in the two letters f that follow it.
        const char* const steuert[] = {"Timeline (wie schon bei Version 3.x)", "Live Fenster",
                                       "Automatisch (Wenn Live fenster ge\366ffnet)"};
        for (int i = 0; i <= 2; ++i)
            SeitenEntwurf(optDMX_Steuert.Add(i), &frameDMXDevice, 240, 2460 + i * 360, 5000, 255, steuert[i]);
        SeitenEntwurf(knopf(cmdDMXInputRouting), &frameDMXDevice, 120, 3600, 3000, 420, "DMX Input Routing");
        SeitenEntwurf(Frame11, &frameDMX, 7300, 600, 6700, 2000, "DMX Output");
        SeitenEntwurf(Label10.Add(0), &Frame11, 120, 300, 6000, 255, "DMX Ausgang");
        SeitenEntwurf(comboDMXPort(0), &Frame11, 120, 600, 5000, 315);
        SeitenEntwurf(CheckDMXThrou, &Frame11, 120, 1080, 6000, 255, "DMX Throu");
    }

    // ---- page 4: other settings 1 ------------------------------------------------------------
    {
        rt::Control* p = seite(4);
        // Each start folder's button with its folder below it across the frame's width, room
        // for two lines (a label wraps a long folder at its slashes), so a long folder shows
        // whole; the auto-load buttons beside the first two buttons.
        constexpr double kPfadZeile = 840, kPfadOben = 300, kPfadHoehe = 420;
        // The height follows the row count: 300 + 6 * 840 = 5340. One more folder button needs the
        // 6 raised as well, and pushes down what stands below the frame.
        SeitenEntwurf(Frame5, p, 120, 300, 7200, kPfadOben + 6 * kPfadZeile, "Pfade");
        const char* const pfade[] = {"Show Editor", "Show Editor", "Play List", "Ini Files", "Automatic Settings",
                                     "Wellengenerator Settings", "User Path"};
        // The row is counted apart from the index because slot 2 is left out of the frame: button
        // 3 lands in row 2 at 300 + 2 * 840 = 1980, and button 6 in row 5 at 4500.
        int reihe = 0;
        for (int i : {0, 1, 3, 4, 5, 6}) {
            const double y = kPfadOben + reihe++ * kPfadZeile;
            SeitenEntwurf(knopf(cmdstartpfad.Add(i)), &Frame5, 120, y, 3300, 375, pfade[i]);
            // The folder label starts 390 below its button's top and is 420 high, so it ends 30
            // short of the next button.
            SeitenEntwurf(lblStartPfad.Add(i), &Frame5, 120, y + 390, 6900, kPfadHoehe);
        }
        SeitenEntwurf(knopf(cmdAutoLoad), &Frame5, 3600, kPfadOben, 3400, 375, "Auto Load");
        SeitenEntwurf(knopf(cmdLoescheAutoloadDateiname), &Frame5, 3600, kPfadOben + kPfadZeile, 3400, 375,
                      "Auto Load l\xF6schen");
        // Slot 2 (play lists) has no button in the frame; its label stays hidden.
        SeitenEntwurf(lblStartPfad.Add(2), &Frame5, 120, kPfadOben, 6900, 255);
        // This label lies on the same spot as the first button of the frame, so showing it would
        // cover or clip that button.
        lblStartPfad(2).SetVisible(false);
        // The controls below the frame hang on its actual height: 300 + 5340 + 150 = 5790. The
        // folder list then ends at 5790 + 1650 + 2600 = 10040, inside the page's 10440. There is
        // room for less than half of another folder row.
        const double unter = 300 + Frame5.Height() + 150;
        SeitenEntwurf(knopf(cmdstartpfad.Add(2)), p, 120, unter, 3300, 375, pfade[2]);
        SeitenEntwurf(knopf(cmdShowSoftwarePaths), p, 3600, unter, 3300, 375, "Software Pfade");
        SeitenEntwurf(Label15, p, 120, unter + 550, 7000, 255, "Playlist Pfad Prefix");
        SeitenEntwurf(txtPlaylistPfadPrefix, p, 120, unter + 850, 7000, 315);
        SeitenEntwurf(Drive1, p, 120, unter + 1250, 3400, 315);
        SeitenEntwurf(Dir1, p, 120, unter + 1650, 7000, 2600);
        SeitenEntwurf(Frame6, p, 7500, 300, 7000, 1200, "Farbwahl");
        SeitenEntwurf(optFarbwahlArt.Add(0), &Frame6, 120, 300, 6000, 255, "Farbtabelle");
        SeitenEntwurf(optFarbwahlArt.Add(1), &Frame6, 120, 660, 6000, 255, "Farbauswahl");
        SeitenEntwurf(Frame9, p, 7500, 1650, 7000, 2700, "Monitor");
        // The position in this list sets the row and nothing else. The loop bound 6 must match the
        // number of entries.
        rt::CheckBox* monitor[] = {&check_Speedometer, &checkAutoMonitorSchwarz, &checkAutoMonitorStandBy,
                                   &checkMausKeyboardAus, &checkCountdownDisplay, &CheckFrameBufferKontrolle};
        for (int i = 0; i < 6; ++i) SeitenEntwurf(*monitor[i], &Frame9, 120, 300 + i * 380, 6700, 255);
        SeitenEntwurf(Frame10, p, 7500, 4500, 7000, 800, "Undo");
        SeitenEntwurf(checkWriteUndos, &Frame10, 120, 320, 6000, 255);
        SeitenEntwurf(FrameSprache, p, 7500, 5450, 7000, 1950, "Sprache");
        // The Chinese entry is spelt in Latin letters, as in the language chooser: our texts are
        // Latin-1, where the GB2312 bytes of its own name would show as stray accented letters.
        const char* const sprachen[] = {"Deutsch", "English", "Fran\xE7" "ais", "Nederlands", "Zhongwen",
                                        "---", "Italiano", "Espa\xF1" "ol", "Romana", "---"};
        // Five entries to a column: entry 6, "Italiano", lands in column 1, row 1, at 3520 and
        // 620. The index is the place in sprachen, so the "---" entries keep the languages behind
        // them at their index and must not be dropped.
        for (int i = 0; i <= 9; ++i)
            SeitenEntwurf(OptLanguage.Add(i), &FrameSprache, 120 + (i / 5) * 3400, 300 + (i % 5) * 320, 3200, 255,
                          sprachen[i]);
    }

    // ---- page 5: hardware --------------------------------------------------------------------
    {
        rt::Control* p = seite(5);
        SeitenEntwurf(Frame3, p, 60, 240, 14880, 7500, "Hardware");
        SeitenEntwurf(Label24, &Frame3, 120, 260, 6000, 255, "Ausgabepfad Routing");
        // The matrix exists before this method runs. It is moved into the hardware frame with its
        // size kept, and loses border and caption so that it looks like part of Frame3.
        Zuordnung.SetContainer(Frame3);
        Zuordnung.SetBorderStyle(0);
        // Set directly because SeitenEntwurf treats an empty text as no text.
        Zuordnung.SetCaption("");
        Zuordnung.Move(60, 480, Zuordnung.Width(), Zuordnung.Height());
        // The matrix's letters and row names are shown by Label19 and lblSpurSeite.
        for (int i = 0; i <= 15; ++i) {
            // The matrix's own header label serves as a template: Label19(i) takes over its place,
            // then the original is hidden so that the two don't overlap. Positions are read here,
            // so the matrix must have been laid out by now. The letters run from A for 0 to P for
            // 15.
            rt::Label& seiteKopf = lblZuordnungSeite(i);
            SeitenEntwurf(Label19.Add(i), &Zuordnung, seiteKopf.Left(), seiteKopf.Top(), seiteKopf.Width(), 255,
                    std::string(1, static_cast<char>('A' + i)));
            seiteKopf.SetVisible(false);
            rt::Label& name = lblZuordnungAusgabe(i);
            // Takes over the place of the matrix's row name in the same way. It has no text yet;
            // BeschrifteOptionenButtons fills in the device name followed by " =".
            SeitenEntwurf(lblSpurSeite(i), &Zuordnung, name.Left(), name.Top(), name.Width(), 255);
            name.SetVisible(false);
        }
        // Left edge of the button columns, taken from the matrix's width so that they move along
        // when it grows.
        const double rechts = Zuordnung.Left() + Zuordnung.Width() + 60;
        // Adds the top of Zuordnung to that of lstHardware(0), which treats the list's top as
        // counted inside Zuordnung. The result is the first row's top within Frame3.
        const double oben = Zuordnung.Top() + lstHardware(0).Top();
        for (int i = 0; i <= 15; ++i) {
            // The pitch of 360 is fixed here and not read from the matrix, so a different row
            // height there needs the same change in this line.
            const double y = oben + i * 360;
            SeitenEntwurf(knopf(cmdSetHardwareName(i)), &Frame3, rechts, y, 1500, 330);
            SeitenEntwurf(knopf(cmdSetFriendlyName(i)), &Frame3, rechts + 1560, y, 1500, 330);
            SeitenEntwurf(checkCountDownAusgabe(i), &Frame3, rechts + 3420, y + 30, 255, 255);
        }
        // Starts 360 left of the check boxes and is 960 wide, which puts its middle at 3540, close
        // to the boxes' middle at about 3547.
        SeitenEntwurf(lblCountDownAusgabe, &Frame3, rechts + 3060, oben - 330, 960, 255, "Countdown");
        SeitenEntwurf(checkInitUlbor(1), p, 120, 7900, 4000, 255);
        SeitenEntwurf(CloseDevicesIfOutputIsOFf, p, 120, 8300, 5000, 255);
        SeitenEntwurf(Label29, p, 5400, 7900, 3000, 255, "ML Driver Devices");
        SeitenEntwurf(txt_MLD_MaxDeviceCount, p, 8500, 7860, 800, 315, "6");
    }

    // ---- page 6: optimisation ------------------------------------------------------------------
    {
        rt::Control* p = seite(6);
        SeitenEntwurf(Label12.Add(0), p, 240, 380, 1500, 255, "Label12");
        SeitenEntwurf(ComboDeviceNr(0), p, 1800, 330, 4200, 315);
        SeitenEntwurf(knopf(cmdCopySettings.Add(1)), p, 6200, 300, 2600, 420, "Copy Settings");
        SeitenEntwurf(Label23.Add(2), p, 9400, 380, 5000, 255, "Optimierung");
        // The position in this list is the slider index k, shared with texte and bereich.
        // Label13(4) stands before Label13(3), so row 2 is named by element 4 and row 3 by element
        // 3; the captions pass follows the same assignment.
        rt::Label* namen[] = {&Label13.Add(1), &Label13.Add(2), &Label13.Add(4), &Label13.Add(3),
                              &Label23.Add(0), &Label23.Add(1), &Label22};
        const char* const texte[] = {"Punkte alte Farbe", "Punkte neue Farbe", "Max. Streckenl\xE4nge",
                                     "Eckpunkte", "Max. Strecke geblankt", "Max. Abstand Soft Color",
                                     "Max. Abstand Text"};
        // The columns are lower end, upper end, small step, large step and start value. The start
        // value stands last here but comes before the steps in SetScrollRange, hence the index
        // order 0, 1, 4, 2, 3 in the call.
        const int bereich[7][5] = {{0, 100, 1, 10, 4},         {0, 100, 1, 10, 4},   {100, 32767, 50, 500, 100},
                                   {0, 100, 1, 10, 6},         {100, 32767, 50, 500, 100},
                                   {100, 32767, 50, 500, 100}, {20, 32767, 10, 200, 100}};
        double y = 900;
        // y runs on through the whole page: the seven rows end at 900 + 7 * 420 = 3840, where the
        // points-per-second row goes. The later blocks continue from there, so inserting a row
        // moves what follows without further changes.
        for (int k = 0; k <= 6; ++k, y += kReglerAbstand) {
            rt::HScrollBar& s = scrOptimierung.Add(k);
            ReglerZeile(*namen[k], s, &lblOptionenOptimierung.Add(k), p, 240, y, texte[k]);
            rt::SetScrollRange(s, bereich[k][0], bereich[k][1], bereich[k][4], bereich[k][2], bereich[k][3]);
            lblOptionenOptimierung(k).SetCaption(std::to_string(bereich[k][4]));
        }
        ReglerZeile(Label17, scrPPS, &lblPPS, p, 240, y, "Punkte pro Sekunde");
        rt::SetScrollRange(scrPPS, 100, 30000, 5000, 50, 500);
        lblPPS.SetCaption("10000");
        y += kReglerAbstand;
        const char* const anfangEnde[] = {"Startpunkte", "Endpunkte"};
        for (int k = 0; k <= 1; ++k, y += kReglerAbstand) {
            rt::HScrollBar& s = scrMinimumAnfangEndePunkte.Add(k);
            ReglerZeile(Label21.Add(k), s, &lblMinimumAnfangEndePunkte.Add(k), p, 240, y, anfangEnde[k]);
            rt::SetScrollRange(s, 0, 100, 8, 1, 10);
            lblMinimumAnfangEndePunkte(k).SetCaption("8");
        }
        const char* const kanal[] = {"Blankshift Rot", "Blankshift Gr\xFCn", "Blankshift Blau"};
        for (int c = 0; c <= 2; ++c, y += kReglerAbstand) {
            rt::HScrollBar& s = scrBlankShift.Add(c);
            ReglerZeile(lblBlankShift.Add(c), s, &lblValueBlankShift.Add(c), p, 240, y, kanal[c]);
            // The shift can go both ways, 20 steps to either side, and starts at -4. The value
            // label is given the same number by hand in the next statement.
            rt::SetScrollRange(s, -20, 20, -4, 1, 1);
            lblValueBlankShift(c).SetCaption("-4");
        }
        SeitenEntwurf(checkOptionenOptimierung.Add(0), p, 240, y, 5000, 255, "Go X/Y Center every Frame");
        checkOptionenOptimierung(0).SetValue(rt::vbChecked);
        // y is 6360 by now, so this frame spans 6860 to 8560.
        SeitenEntwurf(frmNoPointStyle, p, 240, y + 500, 8600, 1700, "Dunkelbild");
        const char* const stil[] = {"Punkt", "Linie", "Kreis"};
        for (int i = 0; i <= 2; ++i) SeitenEntwurf(optNoPoint.Add(i), &frmNoPointStyle, 120, 300 + i * 400, 2000, 255, stil[i]);
        optNoPoint(0).SetValue(true);
        const char* const koordinate[] = {"X", "Y", "X2", "Y2"};
        // Two pairs side by side: k % 2 picks the column and k / 2 the row. X2 is k = 2 and lands
        // at 2400 and 780, straight below X.
        for (int k = 0; k <= 3; ++k) {
            const double x = 2400 + (k % 2) * 3000, yy = 300 + (k / 2) * 480;
            SeitenEntwurf(lblNoPoint.Add(k), &frmNoPointStyle, x, yy + 30, 500, 255, koordinate[k]);
            SeitenEntwurf(txtNoPoint.Add(k), &frmNoPointStyle, x + 560, yy, 1800, 315, "0");
        }
    }

    // ---- page 7: geometry -------------------------------------------------------------------
    {
        rt::Control* p = seite(7);
        SeitenEntwurf(Label12.Add(1), p, 240, 380, 1500, 255, "Label12");
        // The four device boxes are spread over three pages: 0 on page 6, 1 and 3 here for the
        // upper and the "Global" group, and 2 on page 8.
        SeitenEntwurf(ComboDeviceNr(1), p, 1800, 330, 4200, 315);
        SeitenEntwurf(knopf(Command3.Add(0)), p, 6200, 300, 1400, 420, "Reset");
        SeitenEntwurf(Frame8, p, 120, 840, 8900, 1700);
        SeitenEntwurf(checkLinkXY.Add(0), &Frame8, 120, 300, 3000, 255, "Link X/Y");
        struct Regler {
            int k;
            rt::Label* name;
            const char* text;
        };
        // Adds one row per entry and returns the y below the last one. An entry's k is the index
        // of both its slider and its value label, and the same k selects the unit in
        // GeometrieWert. The order of the entries affects the display alone.
        auto zeilen = [&](rt::Control* in, std::initializer_list<Regler> liste, double y) {
            for (const Regler& r : liste) {
                ReglerZeile(*r.name, scrOutput.Add(r.k), &lblWert.Add(r.k), in, 120, y, r.text, 4400);
                y += kReglerAbstand;
            }
            return y;
        };
        // Sliders 0 and 3 are the sizes X and Y of the upper group; the "Global" group has its own
        // pair, 8 and 9.
        zeilen(&Frame8, {{0, &Label9.Add(0), "Gr\xF6\xDF" "e X"}, {3, &Label13.Add(5), "Gr\xF6\xDF" "e Y"}}, 700);
        SeitenEntwurf(Frame7, p, 120, 2700, 8900, 7500, "Global");
        SeitenEntwurf(Label12.Add(3), &Frame7, 120, 350, 1500, 255, "Label12");
        SeitenEntwurf(ComboDeviceNr(3), &Frame7, 1700, 300, 4200, 315);
        SeitenEntwurf(knopf(Command3.Add(1)), &Frame7, 6100, 270, 1400, 420, "Reset");
        SeitenEntwurf(knopf(cmdCopySettings.Add(0)), &Frame7, 120, 760, 2600, 420, "Copy Settings");
        SeitenEntwurf(checkLinkXY.Add(1), &Frame7, 3000, 840, 3000, 255, "Link X/Y");
        // Eight rows from 1300 leave y at 1300 + 8 * 420 = 4660, where the ceiling-height row
        // follows. That slider is a control of its own, outside scrOutput.
        double y = zeilen(&Frame7,
                          {{8, &Label9.Add(1), "Gr\xF6\xDF" "e X"},
                           {9, &Label13.Add(6), "Gr\xF6\xDF" "e Y"},
                           {1, &Label10.Add(3), "Versch.X"},
                           {2, &Label11.Add(3), "Versch.Y"},
                           {4, &Label20, "Drehung"},
                           {5, &Label3.Add(3), "Trapez X"},
                           {6, &Label3.Add(2), "Trapez Y"},
                           {7, &Label4.Add(2), "Abstand Laser - Wand"}},
                          1300);
        ReglerZeile(lblDeckenHöhe, scrDeckenHoehe, &lblWertDeckenhöhe, &Frame7, 120, y, "Deckenh\xF6he", 4400);
        rt::SetScrollRange(scrDeckenHoehe, 0, 32767, 32767, 100, 1000);
        y += kReglerAbstand + 120;
        const char* const spiegel[] = {"X Spiegeln", "Y Spiegeln", "Swap X/Y"};
        for (int i = 0; i <= 2; ++i) SeitenEntwurf(checkInvert.Add(i), &Frame7, 120 + i * 2800, y, 2600, 255, spiegel[i]);
        // Ranges and design values: sizes 100 … 1000, shifts ±1000, angles ±9000 (x 50).
        const int bereich[10][5] = {{100, 1000, 1, 20, 750},    {-1000, 1000, 1, 20, 0},  {-1000, 1000, 1, 20, 0},
                                    {100, 1000, 1, 20, 750},    {-9000, 9000, 5, 125, 0}, {-9000, 9000, 5, 125, 0},
                                    {-9000, 9000, 5, 125, 0},   {200, 32767, 50, 500, 16000},
                                    {100, 1000, 1, 20, 1000},   {100, 1000, 1, 20, 1000}};
        // Needs scrOutput 0 to 9 to exist, so it has to follow both calls of zeilen: the upper
        // group adds 0 and 3, the "Global" group the other eight.
        for (int k = 0; k <= 9; ++k)
            rt::SetScrollRange(scrOutput(k), bereich[k][0], bereich[k][1], bereich[k][4], bereich[k][2], bereich[k][3]);
        SeitenEntwurf(Label25, p, 9300, 380, 5000, 255, "Verzerrung");
        SeitenEntwurf(PicAusgabeVerzerrung, p, 9300, 700, 5400, 5400);
        PicAusgabeVerzerrung.SetAutoRedraw(true);
        PicAusgabeVerzerrung.SetBackColor(0);
        // The corner offsets below the picture, arranged like the corners they show.
        SeitenEntwurf(lblOL, p, 9300, 6240, 2600, 480, "x:0\ny:0");
        SeitenEntwurf(lblOR, p, 12100, 6240, 2600, 480, "x:0\ny:0");
        SeitenEntwurf(lblUL, p, 9300, 6840, 2600, 480, "x:0\ny:0");
        SeitenEntwurf(lblUR, p, 12100, 6840, 2600, 480, "x:0\ny:0");
        // Alignment 1 sets the text to the right, so the offsets of the right-hand corners end at
        // 14700, exactly below the picture's right edge.
        lblOR.SetAlignment(1);
        lblUR.SetAlignment(1);
    }

    // ---- page 8: colour correction -------------------------------------------------------------
    {
        rt::Control* p = seite(8);
        SeitenEntwurf(Label12.Add(2), p, 240, 380, 1500, 255, "Label12");
        SeitenEntwurf(ComboDeviceNr(2), p, 1800, 330, 4200, 315);
        SeitenEntwurf(knopf(cmdFarbkoretkur), p, 6200, 300, 2600, 420, "Farbkorrektur");
        SeitenEntwurf(knopf(cmdResetFarbkorektur), p, 8900, 300, 2600, 420, "Reset");
        SeitenEntwurf(knopf(cmdCopySettings.Add(2)), p, 11600, 300, 2600, 420, "Copy Settings");
        // Red, green and blue from the left, in the frames 3, 1 and 2.
        const char* const farbe[] = {"Rot", "Gr\xFCn", "Blau"};
        // Both lists are indexed by colour. The label indices skip 1 because Label1(1) is on page
        // 0, and the frame indices skip 0 and 4, which the brightness zones below use.
        const int label[] = {0, 2, 3}, rahmen[] = {3, 1, 2};
        for (int c = 0; c <= 2; ++c) {
            rt::Frame& f = Frame1.Add(rahmen[c]);
            SeitenEntwurf(f, p, 60 + c * 4980, 840, 4920, 4900, farbe[c]);
            rt::VScrollBar& mn = scrMin.Add(c);
            SeitenEntwurf(mn, &f, 100, 300, 255, 3855);
            // The ends are swapped on purpose of direction: a vertical bar has its first value at
            // the top, so 255 comes first and moving the thumb up raises the value.
            rt::SetScrollRange(mn, 255, 0, 0, 1, 10);
            rt::VScrollBar& my = scryWertStuetzpunkt.Add(c);
            SeitenEntwurf(my, &f, 380, 300, 255, 3855);
            rt::SetScrollRange(my, 255, 0, 128, 5, 10);
            picKennlinie(c).SetContainer(f);
            // Move is given a place but no size, so the curve picture keeps its own. The sliders
            // around it are 3855 long, and the one to its right starts at 4560, so a bigger
            // picture needs all of them moved.
            picKennlinie(c).Move(660, 300);
            rt::VScrollBar& mx = scrMax.Add(c);
            SeitenEntwurf(mx, &f, 4560, 300, 255, 3855);
            rt::SetScrollRange(mx, 255, 0, 255, 1, 10);
            rt::HScrollBar& mp = scrxWertStuetzpunkt.Add(c);
            SeitenEntwurf(mp, &f, 660, 4200, 3855, 255);
            // Runs from 1 to 254, which keeps the support point's x strictly between the two ends
            // of the 0 to 255 scale.
            rt::SetScrollRange(mp, 1, 254, 128, 5, 10);
            SeitenEntwurf(Label1.Add(label[c]), &f, 100, 4520, 600, 255, "Min");
            SeitenEntwurf(Label2.Add(label[c]), &f, 4300, 4520, 600, 255, "Max");
            SeitenEntwurf(checkTTL.Add(c), &f, 1900, 4520, 1200, 255, "TTL");
        }
        SeitenEntwurf(Frame_Helligkeit, p, 60, 5880, 9200, 3900, "Helligkeit");
        for (int z = 0; z <= 1; ++z) {
            // Zone z uses frame 4 * z, that is 0 and 4, because 1 to 3 are the colour frames
            // above.
            rt::Frame& f = Frame1.Add(z * 4);
            SeitenEntwurf(f, &Frame_Helligkeit, 120 + z * 3420, 300, 3360, 3480, "Zone");
            rt::PictureBox& bild = picAudienceZone.Add(z);
            SeitenEntwurf(bild, &f, 120, 300, 2000, 2000);
            bild.SetAutoRedraw(true);
            bild.SetBackColor(0);
            for (int i = 0; i <= 1; ++i) {
                // Each zone owns two sliders per direction: zone 0 has 0 and 1, zone 1 has 2 and
                // 3. The value labels come in fours, so zone 1 has 4 to 7.
                rt::VScrollBar& v = scrZohneVertikal.Add(2 * z + i);
                SeitenEntwurf(v, &f, 2160 + i * 270, 300, 255, 2000);
                // The vertical range is turned round so that up is the larger value; the
                // horizontal one below rises from left to right.
                rt::SetScrollRange(v, 32767, -32768, 0, 100, 1000);
                rt::HScrollBar& h = scrZohneHorizontal.Add(2 * z + i);
                SeitenEntwurf(h, &f, 120, 2340 + i * 270, 2000, 255);
                rt::SetScrollRange(h, -32768, 32767, 0, 100, 1000);
            }
            for (int i = 0; i <= 3; ++i) SeitenEntwurf(lblWerte.Add(4 * z + i), &f, 120 + i * 800, 2940, 760, 255, "0");
            // Brightness slider 1 belongs to the beam, added after this loop, so the zones take 0
            // and 2.
            const int hell = z == 0 ? 0 : 2;
            rt::VScrollBar& s = scrLaserHelligkeit.Add(hell);
            SeitenEntwurf(s, &f, 2950, 300, 255, 2000);
            // The scale is tenths of a percent: 500 goes with the "50 %" on the label, and the
            // beam's 1000 with "100 %".
            rt::SetScrollRange(s, 1000, 0, 500, 1, 100);
            SeitenEntwurf(lblProzent.Add(hell), &f, 2700, 2400, 640, 255, "50 %");
        }
        SeitenEntwurf(Frame4, &Frame_Helligkeit, 6960, 300, 1000, 3480, "Beam");
        rt::VScrollBar& strahl = scrLaserHelligkeit.Add(1);
        SeitenEntwurf(strahl, &Frame4, 380, 300, 255, 2400);
        rt::SetScrollRange(strahl, 1000, 0, 1000, 1, 100);
        SeitenEntwurf(lblProzent.Add(1), &Frame4, 120, 2800, 800, 255, "100 %");
        SeitenEntwurf(Frame15, &Frame_Helligkeit, 8020, 300, 1100, 3480, "Soft-Border");
        SeitenEntwurf(scrÜbergangsbreite, &Frame15, 420, 300, 255, 2400);
        // Unlike the brightness sliders, this one has its low end at the top. The label's design
        // text agrees with SoftBorder(2000): 2000 / 16 = 125, and 125 / 20 = 6.25.
        rt::SetScrollRange(scrÜbergangsbreite, 0, 16000, 2000, 1, 1000);
        SeitenEntwurf(lblSoftBorder, &Frame15, 60, 2900, 980, 255, "6.25%");
        lblSoftBorder.SetAlignment(2);
        SeitenEntwurf(knopf(cmdTestAudienceZohnen), p, 9400, 5960, 2800, 420, "Test Zones");
        SeitenEntwurf(checkShowBlank, p, 9400, 6560, 3000, 255, "Zeige geblankte Linien");
        SeitenEntwurf(optIntensitaet_Art(0), p, 9400, 6960, 3000, 255);
        SeitenEntwurf(optIntensitaet_Art(1), p, 9400, 7320, 3000, 255);
        SeitenEntwurf(Frame18, p, 12500, 5880, 2400, 3900, "Max. Power");
        SeitenEntwurf(scrMaximalCYMPower, &Frame18, 1060, 300, 255, 2800);
        // 765 is at the top and 255, the lowest limit, at the bottom. MaximalPower shows these
        // ends as "100 %" and "33.3 %".
        rt::SetScrollRange(scrMaximalCYMPower, 765, 255, 765, 1, 20);
        SeitenEntwurf(lblMaximalPower, &Frame18, 300, 3250, 1800, 255, "100 %");
    }

    // ---- page 9: reset settings ---------------------------------------------------------------
    {
        rt::Control* p = seite(9);
        SeitenEntwurf(knopf(cmdPasswort), p, 240, 360, 4000, 420, "Set Options Password");
        SeitenEntwurf(knopf(cmdNewIni), p, 240, 900, 4000, 420, "New Ini File");
        SeitenEntwurf(knopf(cmdResetFensterpositionen), p, 240, 1440, 4000, 420, "Reset only Window Positions");
        SeitenEntwurf(knopf(cmdResetSkinn.Add(0)), p, 240, 1980, 4000, 420, "Reset Skin");
        SeitenEntwurf(lblAktuellesIniFile, p, 240, 2600, 14000, 255, "Filename of IniFile: ");
        SeitenEntwurf(Label16, p, 240, 3100, 5000, 255, "Automatisch abschalten um");
        SeitenEntwurf(LstZeit, p, 240, 3420, 1500, 2600);
        SeitenEntwurf(lstMin, p, 1800, 3420, 1500, 2600);
        SeitenEntwurf(lblTimerAktiev, p, 3500, 3420, 4000, 255, "Timer aktiv");
    }

    // ---- page 10: other settings 2 ----------------------------------------------------------
    {
        rt::Control* p = seite(10);
        // Position sets the row, and the loop bound 9 must match the list. The last box starts at
        // 360 + 8 * 380 = 3400, clear of the button at 3900.
        rt::CheckBox* boxen[] = {&checkZeigeAktuellenFrameInFigureditor, &checkFortschrittImVordergrund,
                                 &checkPlaySchnellstart,                 &checkExportAlleFigurenFiles,
                                 &checkZeigeAuswahlStartfenster,          &checkPruefeFigurenPfadEnde,
                                 &checkTastaturLayout_Live,              &check_LoadDefaultLive,
                                 &check_LoadDefaultFigureneditor};
        for (int i = 0; i < 9; ++i) SeitenEntwurf(*boxen[i], p, 240, 360 + i * 380, 7000, 255);
        // The loop places the boxes without a text. These three get a design caption here, which
        // the captions pass later replaces; the other six have none until that pass.
        checkPlaySchnellstart.SetCaption("Play Schnellstart");
        checkExportAlleFigurenFiles.SetCaption("Export alle Figuren Files");
        checkTastaturLayout_Live.SetCaption("Live Layout wie Tastatur");
        SeitenEntwurf(knopf(cmdDefineDefaultLiveShow), p, 240, 3900, 3600, 420, "Define Default Live Show");
        SeitenEntwurf(lblAuflösungWellenform, p, 240, 4520, 3600, 255, "Aufl\xF6sung Wellenform");
        SeitenEntwurf(scrAuflösungWellenform, p, 3900, 4520, 3000, 255);
        rt::SetScrollRange(scrAuflösungWellenform, 1, 10, 3, 1, 1);
        SeitenEntwurf(Frame, p, 240, 5000, 7000, 1200, "Farbreihenfolge");
        // Element 1 stands above element 0 and is the one preselected below, so display order and
        // index order are opposite.
        SeitenEntwurf(RGB_Order.Add(1), &Frame, 120, 300, 6000, 255, "B G R (standard)");
        SeitenEntwurf(RGB_Order.Add(0), &Frame, 120, 660, 6000, 255, "R G B");
        RGB_Order(1).SetValue(true);
        SeitenEntwurf(Frame16, p, 7500, 300, 7300, 9800, "Skin");
        SeitenEntwurf(knopf(cmdResetSkinn.Add(1)), &Frame16, 120, 300, 3400, 420, "Reset Skin");
        SeitenEntwurf(knopf(cmdUebernehmen), &Frame16, 3700, 300, 3400, 420, "Apply");
        SeitenEntwurf(knopf(cmdLoadSkinn), &Frame16, 120, 800, 3400, 420, "Load Skin");
        SeitenEntwurf(knopf(cmdSaveSkinn), &Frame16, 3700, 800, 3400, 420, "Save Skin");
        SeitenEntwurf(Check3, &Frame16, 120, 1360, 6800, 255, "Frames Visible");
        SeitenEntwurf(Check4, &Frame16, 120, 1720, 6800, 255, "Figure Editor Colored Buttons");
        SeitenEntwurf(lblSkinFarbwechselElement, &Frame16, 120, 2100, 6800, 255, "Edit:");
        // Picture1 is the container of the preview: the sample label, list, text box, buttons and
        // frame below are placed in its coordinates.
        SeitenEntwurf(Picture1, &Frame16, 120, 2500, 7000, 4800);
        // 37 by 12 cells of 12 pixels, without a border, so that every cell is whole.
        SeitenEntwurf(picFarbauswahl, &Frame16, 120, 7420, 37 * 12 * 15, 12 * 12 * 15);
        // At 15 units per pixel the field is 37 * 12 * 15 = 6660 wide and 12 * 12 * 15 = 2160
        // high. A border would take its width out of that area and cut into the outer cells.
        picFarbauswahl.SetBorderStyle(0);
        SeitenEntwurf(label26, &Picture1, 120, 120, 5000, 255, "Label");
        SeitenEntwurf(List, &Picture1, 120, 480, 3000, 1200);
        // A design entry that the captions pass clears and replaces with message 1133.
        List.AddItem("List");
        SeitenEntwurf(Text1, &Picture1, 3300, 480, 3000, 315, "Text");
        SeitenEntwurf(Check2, &Picture1, 120, 1900, 3000, 255, "Check");
        SeitenEntwurf(Option1, &Picture1, 3300, 1900, 3000, 255, "Option");
        SeitenEntwurf(knopf(Command5), &Picture1, 120, 2400, 3000, 420, "Close");
        SeitenEntwurf(knopf(Command4), &Picture1, 3300, 2400, 3000, 420, "Button");
        SeitenEntwurf(Frame17, &Picture1, 120, 3100, 6200, 1500, "Frame");
    }
}
