// The wave generator's face: the eight oscillator frames in two columns of four, under the
// left column the buttons, the speed note and the global settings, under the right one the
// preview. Ranges, steps and start values are the window's design; captions come at load.
#include "editor/generators/frmSinus.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Placement.h"

namespace {

// Builds the whole window in one pass, with later positions computed from earlier ones. The loop
// creates the elements of the control arrays with Add(i) as it places them, so one index i
// addresses the bars, boxes, labels, shape options and channel boxes of the same oscillator.
// Everything below the oscillators hangs from "unten", the lower end of the four stacked frames,
// and the preview's height and the window's size follow from it too. Changing a height at the top
// therefore moves the rest along, while offsets inside the frames are fixed numbers that have to
// be kept in step by hand.
constexpr double kWaveRand = 120;
constexpr double kWaveSpaltenBreite = 5520;
constexpr double kWaveOszHoehe = 1800;
constexpr double kWaveZeile = 285;     // a bar, box or label
constexpr double kWaveZeilenAbstand = 300;
constexpr double kWaveGlobalHoehe = 3180;  // the frame of global settings

} // namespace

void FrmSinus::Design() {
    SetCaption("Wellengenerator");
    const double breite = 2 * kWaveSpaltenBreite + 3 * kWaveRand;

    // ---- the oscillators --------------------------------------------------------------------
    for (int i = 0; i <= 7; ++i) {
        rt::Frame& f = frmOszillator.Add(i);
        // Whole-number division picks the column and the remainder picks the row. For i = 5 that
        // is column 1, row 1: links = 120 + 5640 = 5760 and oben = 120 + 1860 = 1980.
        const double links = kWaveRand + (i / 4) * (kWaveSpaltenBreite + kWaveRand);
        const double oben = kWaveRand + (i % 4) * (kWaveOszHoehe + 60);
        rt::PlaceControl(f, nullptr, links, oben, kWaveSpaltenBreite, kWaveOszHoehe);
        f.SetCaption("Welle " + std::to_string(i + 1));

        // Four rows: bar, box, label.
        struct Reihe {
            rt::HScrollBar& bar;
            rt::TextBox& box;
            rt::Label& label;
        };
        // The rows hold references to elements that Add creates right here. The range calls below
        // address the same elements by index, so they have to come after this table.
        Reihe reihen[] = {{scrWellenLaenge.Add(i), txtWellenLaenge.Add(i), Label1.Add(i)},
                          {scrSchwingungszeit.Add(i), txtschwingungszeit.Add(i), Label3.Add(i)},
                          {scrAmplitude.Add(i), txtamplitude.Add(i), Label5.Add(i)},
                          {scrPhase.Add(i), txtPhase.Add(i), Label6.Add(i)}};
        for (int r = 0; r < 4; ++r) {
            const double t = 270 + r * kWaveZeilenAbstand;
            // The bar is 240 high and the box 285, so the box starts 15 higher to stay centred on
            // it. The four rows begin at 270, 570, 870 and 1170.
            rt::PlaceControl(reihen[r].bar, &f, 120, t, 1920, kWaveZeile - 45);
            rt::PlaceControl(reihen[r].box, &f, 2100, t - 15, 720, kWaveZeile);
            rt::PlaceControl(reihen[r].label, &f, 2880, t, 1500, kWaveZeile);
        }
        // This bar starts at 100 while its box starts at "1", a ratio of 100 to 1. In the three
        // rows below, bar and box start with the same number.
        rt::SetScrollRange(scrWellenLaenge(i), 1, 5000, 100, 10, 100);
        txtWellenLaenge(i).SetText("1");
        rt::SetScrollRange(scrSchwingungszeit(i), 10, 20000, 1000, 1, 100);
        txtschwingungszeit(i).SetText("1000");
        rt::SetScrollRange(scrAmplitude(i), 1, 32767, 5000, 1, 1000);
        txtamplitude(i).SetText("5000");
        rt::SetScrollRange(scrPhase(i), -180, 180, 0, 1, 10);
        txtPhase(i).SetText("0");

        // The shape row.
        const double formZeile = 270 + 4 * kWaveZeilenAbstand + 60;
        rt::PlaceControl(optArtSin.Add(i), &f, 120, formZeile, 1020, kWaveZeile);
        rt::PlaceControl(optArtDreieck.Add(i), &f, 1170, formZeile, 1080, kWaveZeile);
        rt::PlaceControl(optArtRechteck.Add(i), &f, 2280, formZeile, 1080, kWaveZeile);
        rt::PlaceControl(rueckwaerts.Add(i), &f, 3390, formZeile, 1050, kWaveZeile);
        optArtSin(i).SetValue(true);

        // "Zuordnung" at the frame's right edge.
        rt::Frame& z = frmZuordnung.Add(i);
        rt::PlaceControl(z, &f, 4410, 150, 1020, 1560);
        z.SetCaption("Zuordnung");
        // These are check boxes despite their opt names, so one oscillator can be assigned to
        // several channels at once.
        rt::CheckBox* kanaele[] = {&optX.Add(i), &optY.Add(i), &optR.Add(i), &optGruen.Add(i), &optB.Add(i)};
        for (int k = 0; k < 5; ++k) rt::PlaceControl(*kanaele[k], &z, 90, 240 + k * 255, 900, 255);
    }

    // ---- buttons and the speed note under the left column ---------------------------------
    const double unten = kWaveRand + 4 * (kWaveOszHoehe + 60);
    // Three columns with two gaps of 90 fill the column exactly: (5520 - 180) / 3 = 1780.
    const double knopfBreite = (kWaveSpaltenBreite - 2 * 90) / 3;
    rt::PlaceControl(cmdBerechne, nullptr, kWaveRand, unten, knopfBreite, 405);
    rt::PlaceControl(cmdUebernehmen, nullptr, kWaveRand + knopfBreite + 90, unten, knopfBreite, 405);
    // The box is 285 high in a row of 405, so an offset of 60 leaves the same space above and
    // below.
    rt::PlaceControl(Anzeige, nullptr, kWaveRand + 2 * (knopfBreite + 90), unten + 60, knopfBreite, kWaveZeile);
    Anzeige.SetValue(rt::vbChecked);
    rt::PlaceControl(cmdreset, nullptr, kWaveRand, unten + 465, knopfBreite, 405);
    rt::PlaceControl(cmdLaden, nullptr, kWaveRand + knopfBreite + 90, unten + 465, knopfBreite, 405);
    rt::PlaceControl(cmdSpeichern, nullptr, kWaveRand + 2 * (knopfBreite + 90), unten + 465, knopfBreite, 405);
    rt::PlaceControl(Label7, nullptr, kWaveRand, unten + 960, kWaveSpaltenBreite, 450);
    Label7.SetWordWrap(true);

    // ---- global settings --------------------------------------------------------------------
    const double globalOben = unten + 1440;
    rt::PlaceControl(frmGlobal, nullptr, kWaveRand, globalOben, kWaveSpaltenBreite, kWaveGlobalHoehe);
    frmGlobal.SetCaption("Globale Einstellung");
    struct GlobalReihe {
        rt::Label& label;
        rt::HScrollBar& bar;
        // Null for a row without a text box; the loop below then widens the bar instead.
        rt::TextBox* box;
    };
    // The elements have to exist before the table below binds references to them.
    scrOffset.Add(0);
    scrOffset.Add(1);
    Label9.Add(0);
    Label9.Add(1);
    GlobalReihe reihen[] = {{Label2, scrPunktDichte, &txtPunktDichte}, {Label4, scrfps, &txtfps},
                            {Label10, scrVon, &txtMin},                {Label11, scrBis, &txtMax},
                            {Label9(0), scrOffset(0), nullptr},        {Label9(1), scrOffset(1), nullptr}};
    for (int r = 0; r < 6; ++r) {
        const double t = 270 + r * kWaveZeilenAbstand;
        rt::PlaceControl(reihen[r].label, &frmGlobal, 120, t, 1860, kWaveZeile);
        // Both variants end at the same right edge: 2040 + 3360 without a box, 4620 + 780 with
        // one, 5400 each time.
        const double barBreite = reihen[r].box ? 2520 : 3360;
        rt::PlaceControl(reihen[r].bar, &frmGlobal, 2040, t, barBreite, kWaveZeile - 45);
        if (reihen[r].box) rt::PlaceControl(*reihen[r].box, &frmGlobal, 4620, t - 15, 780, kWaveZeile);
    }
    rt::SetScrollRange(scrPunktDichte, 2, 2000, 60, 1, 20);
    txtPunktDichte.SetText("60");
    rt::SetScrollRange(scrfps, 1, 500, 40, 1, 10);
    txtfps.SetText("40");
    // The minimum lies above the maximum, so this bar runs backwards from 10000 down to 100. It
    // starts at its first end, and the box shows that as -100, a hundredth with the sign turned.
    rt::SetScrollRange(scrVon, 10000, 100, 10000, 100, 500);
    txtMin.SetText("-100");
    rt::SetScrollRange(scrBis, 100, 10000, 10000, 100, 500);
    txtMax.SetText("100");
    for (int i = 0; i <= 1; ++i) rt::SetScrollRange(scrOffset(i), -32767, 32767, 0, 100, 1000);

    const double boxOben = 270 + 6 * kWaveZeilenAbstand + 60;
    rt::PlaceControl(optX_Ort, &frmGlobal, 120, boxOben, 2580, kWaveZeile);
    rt::PlaceControl(optY_Ort, &frmGlobal, 2760, boxOben, 2580, kWaveZeile);
    rt::PlaceControl(NormalisiereFarbe, &frmGlobal, 120, boxOben + kWaveZeilenAbstand, 2580, kWaveZeile);
    rt::PlaceControl(Shutter, &frmGlobal, 2760, boxOben + kWaveZeilenAbstand, 2580, kWaveZeile);
    rt::PlaceControl(Label8, &frmGlobal, 120, boxOben + 2 * kWaveZeilenAbstand + 30, 1860, kWaveZeile);
    rt::PlaceControl(picfarbe, &frmGlobal, 2040, boxOben + 2 * kWaveZeilenAbstand, 900, kWaveZeile);
    picfarbe.SetBackColor(0);

    // ---- the preview under the right column -------------------------------------------------
    const double rechts = 2 * kWaveRand + kWaveSpaltenBreite;
    // The height is measured from unten to the lower edge of the global frame, 9000 + 3180 - 7560
    // = 4620, so both columns end on the same line.
    rt::PlaceControl(picSinus, nullptr, rechts, unten, kWaveSpaltenBreite, globalOben + kWaveGlobalHoehe - unten);
    picSinus.SetBackColor(0);
    // Keeps what is drawn in a stored image, so it survives the window being covered and
    // repainted.
    picSinus.SetAutoRedraw(true);
    // The warning lies inside the preview and moves with it; it stays hidden until it is switched
    // on.
    rt::PlaceControl(lblWarnung, &picSinus, 120, 120, 3000, kWaveZeile);
    lblWarnung.SetCaption(frmSinus_Texte::kFramewarnung);
    lblWarnung.SetForeColor(0x0000FF);
    lblWarnung.SetBackStyle(rt::vbTransparent);
    lblWarnung.SetVisible(false);
    dlgDatei.SetFilter(frmSinus_Texte::Filter());

    // Move sets the outer size, so 240 in width and 480 in height are added for the border and the
    // title bar.
    Move(600, 300, breite + 240, globalOben + kWaveGlobalHoehe + kWaveRand + 480);
}
