// The path tool's face: three pages over one another in the same area, each a frame with its
// picture(s) at the left and its buttons at the right. Ranges and start values are the
// window's design; captions come at load.
#include "editor/generators/frmPfad.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Placement.h"

namespace {

// Builds the path tool's window in code: it places the controls, links each to its parent frame
// and gives it its start state. The three page frames share one rectangle, so which page is seen
// depends on their visibility alone, and just the first starts visible. Page 3 sets the start
// values that the run in cmdErstellen_Click later reads from the same controls. Positions inside a
// frame count from that frame's own corner, not from the window's.
constexpr double kPfadRand = 120;
constexpr double kPfadSeiteBreite = 9240;
constexpr double kPfadSeiteHoehe = 7320;
constexpr double kPfadKnopfLinks = 6900;  // the buttons' column on pages 1 and 2
constexpr double kPfadKnopfBreite = 2160;
constexpr double kPfadZeile = 285;

// A black picture in the canvas scale that keeps its drawing.
void PfadLeinwand(rt::PictureBox& p) {
    p.SetBackColor(0);
    p.SetAutoRedraw(true);
    // The corners go left, top, right, bottom, so y grows upwards and the picture spans the whole
    // int16 range of the point coordinates.
    p.Scale(-32768, 32767, 32767, -32768);
}

} // namespace

void FrmPfad::Design() {
    SetCaption("Pfad Plugin");

    // ---- page 1 -------------------------------------------------------------------------------
    rt::PlaceControl(Frame1, nullptr, kPfadRand, kPfadRand, kPfadSeiteBreite, kPfadSeiteHoehe);
    Frame1.SetCaption("FramePfad");
    rt::PlaceControl(picPfad, &Frame1, 120, 300, 6660, 6660);
    PfadLeinwand(picPfad);
    rt::PlaceControl(Blank, &Frame1, kPfadKnopfLinks, 360, kPfadKnopfBreite, kPfadZeile);
    Blank.SetCaption("Ignore Blanking");
    rt::PlaceControl(cmdGet, &Frame1, kPfadKnopfLinks, 780, kPfadKnopfBreite, 435);
    cmdGet.SetCaption("Pfad aus Figur");
    rt::PlaceControl(cmdReset, &Frame1, kPfadKnopfLinks, 1320, kPfadKnopfBreite, 435);
    cmdReset.SetCaption("Reset");
    rt::PlaceControl(Command1, &Frame1, kPfadKnopfLinks, 6480, kPfadKnopfBreite, 480);
    Command1.SetCaption("Fertig");

    // ---- page 2 -------------------------------------------------------------------------------
    rt::PlaceControl(Frame2, nullptr, kPfadRand, kPfadRand, kPfadSeiteBreite, kPfadSeiteHoehe);
    // The umlauts are single-byte hex escapes. Such an escape swallows every hex digit after it,
    // so a following letter a to f would need the string split there.
    Frame2.SetCaption("Gl\xe4tten");
    Frame2.SetVisible(false);
    rt::PlaceControl(Label1, &Frame2, 120, 300, 3000, 255);
    Label1.SetCaption("X Values");
    rt::PlaceControl(picX, &Frame2, 120, 570, 6660, 1740);
    rt::PlaceControl(Label2, &Frame2, 120, 2400, 3000, 255);
    Label2.SetCaption("Y Values");
    rt::PlaceControl(picY, &Frame2, 120, 2670, 6660, 1740);
    for (rt::PictureBox* p : {&picX, &picY}) {
        p->SetBackColor(0xFFFFFF);
        // Blue sits in the high byte of a colour number: 0x800000 is 128 * 65536.
        p->SetForeColor(0x800000);  // dark blue curves on white
        p->SetAutoRedraw(true);
    }
    rt::PlaceControl(picXY, &Frame2, 120, 4500, 2700, 2700);
    picXY.SetBackColor(0xFFFFFF);
    picXY.SetAutoRedraw(true);
    rt::PlaceControl(Command2, &Frame2, kPfadKnopfLinks, 570, kPfadKnopfBreite, 435);
    Command2.SetCaption("Gl\xe4tten");
    rt::PlaceControl(cmdWenigerWerte, &Frame2, kPfadKnopfLinks, 1110, kPfadKnopfBreite, 435);
    cmdWenigerWerte.SetCaption("Wertezahl \xc4ndern");
    rt::PlaceControl(cmdfertig, &Frame2, kPfadKnopfLinks, 6480, kPfadKnopfBreite, 480);
    cmdfertig.SetCaption("Fertig");

    // ---- page 3 -------------------------------------------------------------------------------
    rt::PlaceControl(Frame3, nullptr, kPfadRand, kPfadRand, kPfadSeiteBreite, kPfadSeiteHoehe);
    Frame3.SetCaption("Optionen Einstellen");
    Frame3.SetVisible(false);

    rt::PlaceControl(FrameA, &Frame3, 120, 300, 4440, 900);
    FrameA.SetCaption("Quelle");
    // Add creates the array element and hands it to the placement, so it has to come before any
    // access by index. The run reads index 0 as "take the figure".
    rt::PlaceControl(Opt_Figur.Add(0), &FrameA, 120, 270, 4200, kPfadZeile);
    Opt_Figur(0).SetCaption("Gew\xe4hlte Figur aus Hauptfenster");
    rt::PlaceControl(Opt_Figur.Add(1), &FrameA, 120, 570, 4200, kPfadZeile);
    Opt_Figur(1).SetCaption("\"Schlange\"");
    Opt_Figur(1).SetValue(true);

    rt::PlaceControl(FrameD, &Frame3, 120, 1290, 4440, 5100);
    FrameD.SetCaption("Figur: Frame W\xe4hlen und  Marker Setzen");
    // Hidden to agree with the preselected option 1; this frame's caption belongs to the figure
    // source.
    FrameD.SetVisible(false);
    rt::PlaceControl(picFigur, &FrameD, 120, 270, 4200, 4200);
    PfadLeinwand(picFigur);
    rt::PlaceControl(scrFrame, &FrameD, 120, 4590, 4200, 255);
    scrFrame.SetMin(0);
    scrFrame.SetMax(0);

    const double rechts = 4740;
    // 9240 - 4740 - 120 = 4380, which leaves the same 120 margin at the right as page 1's picture
    // has at the left.
    const double breite = kPfadSeiteBreite - rechts - 120;
    struct Regler {
        rt::Frame& rahmen;
        const char* titel;
        rt::HScrollBar& bar;
        rt::TextBox& box;
    };
    Regler regler[] = {{FrameE, "Bild Abstand", scrAbstand, txtAbstand},
                       {FrameB, "Bild Widerholungen", scrRepeats, txtRepeats}};
    for (int k = 0; k < 2; ++k) {
        rt::PlaceControl(regler[k].rahmen, &Frame3, rechts, 300 + k * 900, breite, 780);
        regler[k].rahmen.SetCaption(regler[k].titel);
        // With breite 4380 the bar ends at 3180 and the box runs from 3300 to 4260, 120 short of
        // the frame's edge.
        rt::PlaceControl(regler[k].bar, &regler[k].rahmen, 120, 330, breite - 1320, 255);
        rt::PlaceControl(regler[k].box, &regler[k].rahmen, breite - 1080, 300, 960, 315);
    }
    // Both bars start at 1 because ErstellenVerweigert refuses smaller values. Their maximum does
    // not bound the product: 200 and 200 are each allowed, yet 40000 exceeds 32767 and the run is
    // refused.
    scrAbstand.SetMin(1);
    scrAbstand.SetMax(32767);
    scrAbstand.SetValue(1);
    scrAbstand.SetLargeChange(10);
    // Must match the bar's start value set above.
    txtAbstand.SetText("1");
    scrRepeats.SetMin(1);
    scrRepeats.SetMax(32767);
    scrRepeats.SetValue(1);
    scrRepeats.SetLargeChange(5);
    txtRepeats.SetText("1");

    struct Wahl {
        rt::Frame& rahmen;
        const char* titel;
        rt::ControlArray<rt::OptionButton>& optionen;
        const char* ja;
        const char* nein;
    };
    // The order in each row matters: the run tests index 0 of these arrays for fading, path colour
    // and blanked ends, so swapping the two captions would invert the choice.
    Wahl wahlen[] = {{FrameC, "Ausblenden", optAusblenden, "Ja", "Nein"},
                     {Frame5, "Farbe aus: ", optFarbe, "Pfad", "Hauptfenster"},
                     {Frame4, "Anfang-Ende Geblankt", optAnfangBlank, "Ja", "nein"}};
    for (int k = 0; k < 3; ++k) {
        Wahl& w = wahlen[k];
        rt::PlaceControl(w.rahmen, &Frame3, rechts, 2100 + k * 840, breite, 720);
        w.rahmen.SetCaption(w.titel);
        rt::PlaceControl(w.optionen.Add(0), &w.rahmen, 120, 330, breite / 2 - 180, kPfadZeile);
        w.optionen(0).SetCaption(w.ja);
        rt::PlaceControl(w.optionen.Add(1), &w.rahmen, breite / 2, 330, breite / 2 - 180, kPfadZeile);
        w.optionen(1).SetCaption(w.nein);
        // A run with untouched options therefore fades, takes the path's colours and blanks the
        // ends.
        w.optionen(0).SetValue(true);
    }

    // Two buttons with a gap of 120 fill the column: 2130 each, the second from 6990 to 9120.
    const double knopf = (breite - 120) / 2;
    rt::PlaceControl(cmdErstellen, &Frame3, rechts, 6480, knopf, 480);
    cmdErstellen.SetCaption("Erstellen");
    rt::PlaceControl(Command3, &Frame3, rechts + knopf + 120, 6480, knopf, 480);
    Command3.SetCaption("Abbruch");

    // Page plus a margin on both sides, with 240 and 480 on top: 9720 by 8040.
    Move(900, 600, kPfadSeiteBreite + 2 * kPfadRand + 240, kPfadSeiteHoehe + 2 * kPfadRand + 480);
}
