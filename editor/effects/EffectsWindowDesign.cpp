// The effects window's face: a table of 17 channel rows under their column headings, and
// below it the frames of the figure-wide switches, the image copies and the two buttons.
// Captions are set when the window loads (Beschrifte_EffektsFenster); the few set here are
// what the window is laid out with.
#include "editor/effects/frmEffekts.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Placement.h"
#include "platform/gfx/Color.h"

namespace {

constexpr double kZeilenHoehe = 330;  // one channel row
constexpr double kErsteZeile = 600;   // the top of row 0
constexpr double kFeldHoehe = 285;    // boxes and sliders inside a row

// Columns of a channel row: left edge and width.
struct Spalte {
    double links, breite;
};
constexpr Spalte kSpalteBeschriftung{240, 1560};
constexpr Spalte kSpalteAuto{1860, 720};
constexpr Spalte kSpalteVorzeichen{2880, 255};
constexpr Spalte kSpalteWert{3420, 2400};
constexpr Spalte kSpalteReset{5880, 780};
constexpr Spalte kSpalteStart{6720, 2100};
constexpr Spalte kSpalteWertText{8880, 780};
constexpr Spalte kSpalteAbsolut{9720, 1140};
constexpr Spalte kSpalteMin{10920, 720};
constexpr Spalte kSpalteMax{11700, 720};
constexpr Spalte kSpalteFlipFlop{12600, 255};
constexpr double kTabellenBreite = 13080;

// Where the caption label of channel k sits (its index is not the channel).
int LabelVonKanal(int k) {
    if (k <= 13) return k + 1;
    if (k == 14) return 15;
    if (k == 15) return 0;
    return 16;
}

void Knopf(rt::CheckBox& k) { k.SetStyle(rt::vbButtonGraphical); }

} // namespace

void FrmEffekts::Design() {
    SetCaption("Effekte");
    Move(600, 600, kTabellenBreite + 360, 10140);

    // Decoration first, so that every control stands above it: a box around each row, one
    // around the headings and one (in colours of its own) around the whole table.
    for (int i = 0; i <= 18; ++i) Shape.Add(i);
    const double tabelleUnten = kErsteZeile + 17 * kZeilenHoehe;
    rt::PlaceControl(Shape(0), nullptr, 120, 60, kTabellenBreite, tabelleUnten);
    Shape(0).SetBorderColor(gfx::RGB(255, 128, 0));
    Shape(0).SetBorderWidth(2);
    for (int k = 0; k <= 16; ++k) rt::PlaceControl(Shape(k + 1), nullptr, 180, kErsteZeile + k * kZeilenHoehe - 15, kTabellenBreite - 120, kZeilenHoehe);
    rt::PlaceControl(Shape(18), nullptr, 180, 105, kTabellenBreite - 120, kErsteZeile - 150);

    // ---- column headings ------------------------------------------------------------------
    constexpr double kKopf = 330, kKopfHoehe = 240;
    rt::PlaceControl(lblAuto, nullptr, kSpalteAuto.links, kKopf, kSpalteAuto.breite, kKopfHoehe);
    rt::PlaceControl(Label, nullptr, kSpalteAuto.links + kSpalteAuto.breite, kKopf, kSpalteWert.links - kSpalteAuto.links - kSpalteAuto.breite, kKopfHoehe);
    Label7.Add(0);
    Label7.Add(1);
    rt::PlaceControl(Label7(1), nullptr, kSpalteWert.links, kKopf, kSpalteWert.breite, kKopfHoehe);
    rt::PlaceControl(Label7(0), nullptr, kSpalteStart.links, kKopf, kSpalteStart.breite, kKopfHoehe);
    rt::PlaceControl(Label9, nullptr, kSpalteWertText.links, kKopf, kSpalteWertText.breite, kKopfHoehe);
    rt::PlaceControl(lblAbsolute, nullptr, kSpalteAbsolut.links, kKopf, kSpalteAbsolut.breite, kKopfHoehe);
    rt::PlaceControl(Label5, nullptr, kSpalteMin.links, 120, kSpalteMax.links + kSpalteMax.breite - kSpalteMin.links, kKopfHoehe);
    rt::PlaceControl(Label3, nullptr, kSpalteMin.links, kKopf, kSpalteMin.breite, kKopfHoehe);
    rt::PlaceControl(Label4, nullptr, kSpalteMax.links, kKopf, kSpalteMax.breite, kKopfHoehe);
    rt::PlaceControl(Label10, nullptr, kSpalteFlipFlop.links - 300, kKopf, kTabellenBreite - kSpalteFlipFlop.links + 300, kKopfHoehe);
    for (rt::Label* l : {&Label5, &Label3, &Label4, &Label10, &Label9}) l->SetAlignment(rt::vbCenter);
    for (rt::Label* l : {&lblAuto, &Label, &Label7(0), &Label7(1), &Label9, &lblAbsolute, &Label5, &Label3, &Label4, &Label10})
        l->SetBackStyle(rt::vbTransparent);

    // ---- the channel rows -------------------------------------------------------------------
    for (int i = 0; i <= 16; ++i) lblBeschriftung.Add(i);
    for (int k = 0; k <= 16; ++k) {
        const double oben = kErsteZeile + k * kZeilenHoehe;
        auto setze = [&](rt::Control& c, Spalte s) { rt::PlaceControl(c, nullptr, s.links, oben, s.breite, kFeldHoehe); };
        rt::Label& l = lblBeschriftung(LabelVonKanal(k));
        setze(l, kSpalteBeschriftung);
        l.SetBackStyle(rt::vbTransparent);
        setze(checkAuto.Add(k), kSpalteAuto);
        setze(checkVorzeichenPos.Add(k), kSpalteVorzeichen);
        rt::HScrollBar& wert = scrEffektWert.Add(k);
        setze(wert, kSpalteWert);
        rt::CheckBox& reset = cmdResetAuto.Add(k);
        setze(reset, kSpalteReset);
        Knopf(reset);
        rt::HScrollBar& start = scrStartEffektWert.Add(k);
        setze(start, kSpalteStart);
        // The start-up gives both sliders their channel's range.
        wert.SetLargeChange(10);
        start.SetLargeChange(10);
        setze(txtValue.Add(k), kSpalteWertText);
        setze(checkAbsolute.Add(k), kSpalteAbsolut);
        setze(txtEffektGrenzeMin.Add(k), kSpalteMin);
        setze(txtEffektGrenzeMax.Add(k), kSpalteMax);
        setze(checkFlipFlop.Add(k), kSpalteFlipFlop);
    }
    // The frame channel has no start value, direction, limits or bounce.
    for (rt::Control* c : std::initializer_list<rt::Control*>{&scrStartEffektWert(13), &checkVorzeichenPos(13), &checkFlipFlop(13),
                                                              &txtEffektGrenzeMin(13), &txtEffektGrenzeMax(13)})
        c->SetVisible(false);
    tmrValueBlock.SetInterval(2000);
    tmrValueBlock.SetEnabled(false);

    // ---- below the table ----------------------------------------------------------------------
    const double unten = tabelleUnten + 180;
    constexpr double kRahmenHoehe = 2760;

    rt::PlaceControl(Frame, nullptr, 120, unten, 3960, kRahmenHoehe);
    rt::PlaceControl(checkBegrenzung, &Frame, 120, 240, 3720, 300);
    rt::PlaceControl(checkSoftColor, &Frame, 120, 600, 3720, 300);
    rt::PlaceControl(checkOptimireEchtzeit, &Frame, 120, 960, 3720, 300);
    rt::PlaceControl(Label2, &Frame, 120, 1440, 3720, 240);
    rt::PlaceControl(scrPerspektive, &Frame, 120, 1740, 2640, 285);
    rt::PlaceControl(txtPerspektive, &Frame, 2880, 1740, 960, 285);
    checkBegrenzung.SetCaption("Begrenzung Sichtbar");
    checkSoftColor.SetCaption("Verwende Soft Color");
    checkOptimireEchtzeit.SetCaption("Ecken Echtzeit Optimieren");
    Label2.SetCaption("Perspektive");
    // 51 is the lowest perspective a refresh shows (50 and below stand for "not set"): with a
    // higher minimum a figure stored with 1020 … 1999 would end the refresh at this slider.
    scrPerspektive.SetMin(51);
    scrPerspektive.SetMax(32767);
    scrPerspektive.SetSmallChange(50);
    scrPerspektive.SetLargeChange(1000);
    scrPerspektive.SetValue(32700);

    rt::PlaceControl(Frame2, nullptr, 4200, unten, 2040, kRahmenHoehe);
    rt::PlaceControl(Label11, &Frame2, 120, 240, 1800, 240);
    Label11.SetCaption("Dunkle H\xE4lfte");
    const char* haelften[5] = {"Keine", "Oben", "Unten", "Links", "Rechts"};
    for (int i = 0; i <= 4; ++i) {
        rt::OptionButton& o = optDunkleHaelfte.Add(i);
        rt::PlaceControl(o, &Frame2, 120, 600 + i * 330, 1800, 285);
        o.SetCaption(haelften[i]);
    }
    optDunkleHaelfte(0).SetValue(true);

    rt::PlaceControl(Frame3, nullptr, 6360, unten, 3000, 960);
    rt::PlaceControl(Label8, &Frame3, 120, 240, 2760, 240);
    Label8.SetCaption("Strahlschalter");
    for (int i = 0; i <= 7; ++i) rt::PlaceControl(StrahlSchalter.Add(i), &Frame3, 120 + i * 345, 570, 255, 255);

    rt::PlaceControl(cmdResetAll, nullptr, 6360, unten + 1140, 3000, 420);
    Knopf(cmdResetAll);
    rt::PlaceControl(cmdHide, nullptr, 6360, unten + 1800, 3000, 420);
    Knopf(cmdHide);
    cmdHide.SetCaption("Fenster minimieren");

    rt::PlaceControl(frameBildKopien, nullptr, 9480, unten, kTabellenBreite + 120 - 9480, kRahmenHoehe);
    const double breite = kTabellenBreite + 120 - 9480;
    rt::PlaceControl(Label6, &frameBildKopien, 120, 240, breite - 240, 240);
    Label6.SetCaption("Bildkopien");
    const char* felder[5] = {"Bildzahl X Achse", "Bildzahl Y Achse", "Gr\366\337e 1% - 1000%", "Verschiebung X ", "Verschiebung Y "};
    const char* start[5] = {"1", "1", "100", "0", "0"};
    for (int i = 0; i <= 4; ++i) {
        rt::Label& l = Label1.Add(i);
        rt::PlaceControl(l, &frameBildKopien, 120, 570 + i * 300, breite - 1200, 255);
        l.SetCaption(felder[i]);
        rt::TextBox& t = txtBildKopien.Add(180 + i);
        rt::PlaceControl(t, &frameBildKopien, breite - 1020, 555 + i * 300, 900, 270);
        t.SetText(start[i]);
    }
    // The mirror boxes on rows of their own, the Reset beside the second.
    rt::PlaceControl(checkSpiegeln.Add(185), &frameBildKopien, 120, 2070, breite - 240, 285);
    rt::PlaceControl(checkSpiegeln.Add(186), &frameBildKopien, 120, 2385, breite - 1260, 285);
    checkSpiegeln(185).SetCaption("Spiegeln X Achse");
    checkSpiegeln(186).SetCaption("Spiegeln Y Achse");
    rt::PlaceControl(cmdResetBildkopie, &frameBildKopien, breite - 1020, 2355, 900, 330);
    Knopf(cmdResetBildkopie);
    cmdResetBildkopie.SetCaption("Reset");
}
