/*
 * Turns the state of a game controller into figure changes and effect values for two tracks. Each
 * timer tick reads the controller, smooths and quantises the axes, looks up the pressed buttons in
 * a table and then carries out pending figure steps. Until calibration is finished the tick only
 * widens the axis limits; the button that ends calibration turns those limits into a gain and an
 * offset, and from then on every tick also sends six axis values. Bereit links the ticks: it lets
 * a held button act once and must be false before a figure change goes out.
 */
#include "editor/live/frmWiiMote.h"

#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/live/TrackEvents.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

FrmWiiMote frmWiiMote;

namespace {

// The window position is loaded and saved under this same name.
constexpr const char* kWiiMotePlatz = "frmWiiMote";
// Lamp indices run from 0 to 12 and are shared by Image1, the position list in Design and the
// button table, so a new lamp needs an entry in each.
constexpr int kWiiLampen = 13;
constexpr int kWiiKreuzOben = 0, kWiiKreuzUnten = 1, kWiiKreuzLinks = 2, kWiiKreuzRechts = 3, kWiiA = 4,
              kWiiMinus = 5, kWiiPlus = 6, kWiiHome = 7, kWiiEins = 8, kWiiZwei = 9, kWiiB = 10, kWiiC = 11,
              kWiiZ = 12;
// Lanes used for the figure events of track 0 and track 3, both when a figure is started and when
// the track is emptied.
constexpr int16_t kWiiBahnSpur0 = 1, kWiiBahnSpur3 = 58;
// Step in raw axis units to which positions are quantised, so that small jitter does not show up
// as movement.
constexpr double kWiiRaster = 300;

// One row of the button table: the exact button value, the lamps it lights, and what it does
// while the window is ready (a step of track 0 and/or 3, or emptying them).
struct WiiZeile {
    uint32_t Knoepfe;
    int Lampe1, Lampe2;  // -1 none
    int Schritt0, Schritt3;
    bool Leeren0, Leeren3;
    bool SetztBereit;  // Z or C alone: ready again
};
// Combined buttons are the sum of their bits: 2049 is 2048 (Z) plus 1 (up), 4128 is 4096 (C) plus
// 32 (B). Z redirects the action to track 3, C applies it to both tracks. Rows without a step or
// an emptying only light their lamps.
constexpr WiiZeile kWiiTabelle[] = {
    {1, kWiiKreuzOben, -1, -5, 0, false, false, false},
    {2, kWiiKreuzUnten, -1, 5, 0, false, false, false},
    {4, kWiiKreuzLinks, -1, -1, 0, false, false, false},
    {8, kWiiKreuzRechts, -1, 1, 0, false, false, false},
    {16, kWiiA, -1, 0, 0, false, false, false},
    {32, kWiiB, -1, 0, 0, true, false, false},
    {64, kWiiMinus, -1, 0, 0, false, false, false},
    {128, kWiiPlus, -1, 0, 0, false, false, false},
    {256, kWiiHome, -1, 0, 0, false, false, false},
    {512, kWiiEins, -1, 0, 0, false, false, false},
    {1024, kWiiZwei, -1, 0, 0, false, false, false},
    {2048, kWiiZ, -1, 0, 0, false, false, true},
    {2049, kWiiKreuzOben, kWiiZ, 0, -5, false, false, false},
    {2050, kWiiKreuzUnten, kWiiZ, 0, 5, false, false, false},
    // With Z or C held the controller reports left and right swapped.
    {2052, kWiiKreuzRechts, kWiiZ, 0, 1, false, false, false},
    {2056, kWiiKreuzLinks, kWiiZ, 0, -1, false, false, false},
    {2080, kWiiB, kWiiZ, 0, 0, false, true, false},
    {2304, kWiiHome, kWiiZ, 0, 0, false, false, false},
    {4096, kWiiC, -1, 0, 0, false, false, true},
    {4097, kWiiC, kWiiKreuzOben, -5, -5, false, false, false},
    {4098, kWiiC, kWiiKreuzUnten, 5, 5, false, false, false},
    {4100, kWiiC, kWiiKreuzRechts, 1, 1, false, false, false},
    {4104, kWiiC, kWiiKreuzLinks, -1, -1, false, false, false},
    {4128, kWiiC, kWiiB, 0, 0, true, true, false},
};

// The controller value of a calibrated position: a 16-bit integer; a position far beyond
// the calibrated span is held at the integer's limits rather than wrapping.
int16_t WiiWert(double v) {
    const double f = std::floor(v);
    // The negated comparison also catches NaN, which would fail a plain "less than" test and reach
    // the cast, where its conversion is undefined.
    if (!(f >= std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
    if (f > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(f);
}

// Our lamp pictures: a round lamp, lit green or dark, on the frame's background.
gfx::Image WiiLampenBild(bool an, int32_t hintergrund) {
    constexpr int d = 16;
    gfx::Image bild(d, d, gfx::ToPixel(hintergrund));
    const gfx::Pixel rand = gfx::ToPixel(gfx::RGB(40, 40, 40));
    const gfx::Pixel innen = gfx::ToPixel(an ? gfx::RGB(40, 230, 60) : gfx::RGB(90, 90, 90));
    // The centre lies between the pixels at 7.5. Pixels up to a distance of 6 get the fill, those
    // up to 7.8 the rim, and the corners keep the background.
    const double m = (d - 1) / 2.0;
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            const double r = std::hypot(x - m, y - m);
            if (r <= m - 1.5) bild.Set(x, y, innen);
            else if (r <= m + 0.3) bild.Set(x, y, rand);
        }
    return bild;
}

} // namespace

// The limits become zero here, not the starting values of 120 and 100; those are set when the form
// loads uncalibrated.
void ResetWiiMote() {
    FrmWiiMote& f = frmWiiMote;
    f.Joy = joystick::Record{};
    f.Position = {};
    f.Maximum = {};
    f.Minimum = {};
    f.Steigung = {};
    f.Offset = {};
    f.Kalibriert = false;
    f.Bereit = false;
    f.AktuelleFigur0 = f.ZielFigur0 = f.AktuelleFigur3 = f.ZielFigur3 = 0;
}

FrmWiiMote::FrmWiiMote() : Form("frmWiiMote") {
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    cmdOffsetErledigt.Click = [this] { cmdOffsetErledigt_Click(); };
}

void FrmWiiMote::Design() {
    SetCaption("WiiMote via Virtual PPJoy Joystik input");
    SetBorderStyle(rt::vbFixedDialog);
    SetStartUpPosition(rt::vbStartUpScreen);
    SetWidth(6720);
    SetHeight(6600);

    rt::PlaceControl(Label1, nullptr, 240, 120, 6000, 375);
    Label1.SetCaption("TEST YOUR JOYSTICK :-)");
    Label1.SetFontSize(12);
    Label1.SetFontBold(true);
    rt::PlaceControl(Label2, nullptr, 240, 600, 3000, 255);
    Label2.SetCaption("Joystick - Test:");

    rt::PlaceControl(Frame1, nullptr, 240, 960, 6120, 2880);
    Frame1.SetCaption(" Buttons ");
    imgOn.SetVisible(false);
    imgOff.SetVisible(false);
    imgOn.SetPicture(WiiLampenBild(true, Frame1.BackColor()));
    imgOff.SetPicture(WiiLampenBild(false, Frame1.BackColor()));

    // The cross on the left, the other buttons in three rows to its right.
    struct Platz {
        double x, y;
        const char* name;
    };
    const Platz plaetze[kWiiLampen] = {
        {900, 360, ""},     {900, 1380, ""},    {390, 870, ""},     {1410, 870, ""},  {2400, 360, "A"},
        {3480, 360, "-"},   {4560, 360, "+"},   {3480, 870, "home"}, {4560, 870, "1"}, {4560, 1380, "2"},
        {2400, 870, "B"},   {2400, 1380, "C"},  {3480, 1380, "Z"},
    };
    for (int i = 0; i < kWiiLampen; ++i) {
        rt::ImageControl& lampe = Image1.Add(i);
        rt::PlaceControl(lampe, &Frame1, plaetze[i].x, plaetze[i].y, 240, 240);
        // The four cross lamps have no name, so lblTaste holds only the indices 4 to 12; asking it
        // for 0 to 3 would not find a label.
        if (*plaetze[i].name) {
            rt::Label& name = lblTaste.Add(i);
            rt::PlaceControl(name, &Frame1, plaetze[i].x + 330, plaetze[i].y, 660, 255);
            name.SetCaption(plaetze[i].name);
        }
    }
    for (int s = 0; s <= 1; ++s) {
        const double x = 240 + s * 3000;
        rt::PlaceControl(lblX.Add(s), &Frame1, x, 1920, 2700, 255);
        rt::PlaceControl(lblY.Add(s), &Frame1, x, 2200, 2700, 255);
        rt::PlaceControl(lblSteigung.Add(s), &Frame1, x, 2480, 2700, 255);
        lblX(s).SetCaption("X-Achse:");
        lblY(s).SetCaption("Y-Achse:");
    }

    rt::PlaceControl(Text1, nullptr, 240, 4020, 975, 315);
    Text1.SetText("10");
    rt::PlaceControl(lblOffsetWarning, nullptr, 240, 4440, 6120, 855);
    lblOffsetWarning.SetWordWrap(true);
    lblOffsetWarning.SetCaption(
        "Please press Button A and MOVE every Joystik and Wiicontrol in every orientation !! After doing this, "
        "leave the Joystick in middle position an pres the button below");
    rt::PlaceControl(cmdOffsetErledigt, nullptr, 240, 5400, 6120, 495);
    cmdOffsetErledigt.SetCaption("Every Orientation hase been used");

    Timer1.SetInterval(10);
    Timer1.SetEnabled(true);
}

void FrmWiiMote::Form_Load() {
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, kWiiMotePlatz);
    // The joystick node needs no capture: it is opened by the first poll.
    for (int i = 0; i < kWiiLampen; ++i) Image1(i).SetPicture(imgOff.Picture());
    // Calibration outlives the window, so reopening it after calibrating goes straight to normal
    // use and leaves the limits alone.
    if (Kalibriert) {
        lblOffsetWarning.SetVisible(false);
        cmdOffsetErledigt.SetVisible(false);
        return;
    }
    lblOffsetWarning.SetVisible(true);
    cmdOffsetErledigt.SetVisible(true);
    // Limits only ever widen from these seeds, so the span is at least 20 and the later division
    // 127 / span stays finite. Loading again before calibration is finished starts the measurement
    // over.
    Maximum.fill(120);
    Minimum.fill(100);
}

void FrmWiiMote::Form_Unload(int&) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, kWiiMotePlatz);
}

// Only switches lamps on and skips -1. They go dark again in the timer, once the button value
// matches no row of the table.
void FrmWiiMote::Lampen(std::initializer_list<int> an) {
    for (int i : an)
        if (i >= 0) Image1(i).SetPicture(imgOn.Picture());
}

// Only records the wish: the target may lie outside the library, for example 2 - 5 = -3, and is
// brought into range by FigurWechseln.
void FrmWiiMote::Schrittweite(int Spur, int Schritte) {
    int16_t& aktuell = Spur == 0 ? AktuelleFigur0 : AktuelleFigur3;
    int16_t& ziel = Spur == 0 ? ZielFigur0 : ZielFigur3;
    aktuell = Tracks(Spur).Figur;
    ziel = static_cast<int16_t>(aktuell + Schritte);
}

// Setting both numbers to the same value cancels any pending step, because FigurWechseln does
// nothing when they are equal.
void FrmWiiMote::SpurLeeren(int Spur) {
    (Spur == 0 ? AktuelleFigur0 : AktuelleFigur3) = -1;
    (Spur == 0 ? ZielFigur0 : ZielFigur3) = -1;
    Modul_Global::PC_Keyboard_Message(kArtTasteLosgelassen, 0, 1, Spur == 0 ? kWiiBahnSpur0 : kWiiBahnSpur3, true);
}

// Carries out a pending step once. It waits while Bereit is set, which the timer clears in the
// same tick that records the step; afterwards both numbers agree and later ticks return at once.
void FrmWiiMote::FigurWechseln(int16_t& Aktuell, int16_t& Ziel, int16_t Bahn) {
    if (Aktuell == Ziel || Bereit) return;
    const int n = frmHaupt.lstFiguren.ListCount();
    // Without a library figure no target can ever reach 1 … N-1: the step is dropped.
    if (n <= 1) {
        Ziel = Aktuell;
        return;
    }
    // Wraps the target into 1 to n-1. With n = 10, a target of 12 becomes 12 + 1 - 10 = 3 and a
    // target of -4 becomes -4 + 10 - 1 = 5. Larger overshoots take several passes.
    for (;;) {
        rt::DoEvents();
        if (Ziel > n - 1)
            Ziel = static_cast<int16_t>(Ziel + 1 - n);
        else if (Ziel < 1)
            Ziel = static_cast<int16_t>(Ziel + n - 1);
        else
            break;
    }
    Aktuell = Ziel;
    // Figures are started through the key they are assigned to, so the first key holding the
    // target is looked up. If no key holds it, nothing is sent and the step still counts as done.
    for (long s = 1; s <= KeyFigur.UBound(); ++s) {
        if (KeyFigur(s) != Ziel) continue;
        Modul_Global::PC_Keyboard_Message(kArtTasteGedrueckt, static_cast<int16_t>(s), 1, Bahn, true);
        return;
    }
}

void FrmWiiMote::Timer1_Timer() {
    double n = vb::Val(Text1.Text());
    // -1 would divide by zero: counted as no smoothing.
    if (n == -1) n = 0;
    joystick::Read(1, Joy);

    for (int a = 0; a < joystick::kAxes; ++a) {
        const double roh = Joy.axes[static_cast<std::size_t>(a)];
        double& p = Position[static_cast<std::size_t>(a)];
        // With n = 10 the old position weighs ten parts and the new reading one: from 0, a reading
        // of 6600 gives 600. During calibration the raw reading is used, so that short extremes
        // reach the limits undamped.
        p = Kalibriert ? (p * n + roh) / (n + 1) : roh;
        // The twist axes round (halves to even), the others truncate downwards.
        const bool drehung = a == joystick::Z || a == joystick::V;
        // A twist reading of 450 is 1.5 steps and becomes 600, and 750 is 2.5 steps and also
        // becomes 600. On the other axes 599 becomes 300 and -1 becomes -300.
        p = (drehung ? std::nearbyint(p / kWiiRaster) : std::floor(p / kWiiRaster)) * kWiiRaster;
    }
    lblX(0).SetCaption("X-Achse1: " + vb::CStr(Position[joystick::X]));
    lblY(0).SetCaption("Y-Achse1: " + vb::CStr(Position[joystick::Y]));
    lblSteigung(0).SetCaption("Drehung1 = " + vb::CStr(Position[joystick::Z]));
    lblX(1).SetCaption("X-Achse1: " + vb::CStr(Position[joystick::R]));
    lblY(1).SetCaption("Y-Achse1: " + vb::CStr(Position[joystick::U]));
    lblSteigung(1).SetCaption("Drehung2 = " + vb::CStr(Position[joystick::V]));

    const WiiZeile* zeile = nullptr;
    // The whole button value must match. A combination without a row, such as A with B (48), is
    // handled like no button at all: lamps off and ready again.
    for (const WiiZeile& z : kWiiTabelle)
        if (z.Knoepfe == Joy.buttons) zeile = &z;
    if (!zeile) {
        for (int i = 0; i < kWiiLampen; ++i) Image1(i).SetPicture(imgOff.Picture());
        Bereit = true;
    } else {
        Lampen({zeile->Lampe1, zeile->Lampe2});
        const bool handelt = zeile->Schritt0 || zeile->Schritt3 || zeile->Leeren0 || zeile->Leeren3;
        // Releasing the cross while Z or C stays held leaves that button alone, which arms the
        // next step without letting go of it.
        if (zeile->SetztBereit) {
            Bereit = true;
        } else if (handelt && Bereit) {
            if (zeile->Schritt0) Schrittweite(0, zeile->Schritt0);
            if (zeile->Schritt3) Schrittweite(3, zeile->Schritt3);
            if (zeile->Leeren0) SpurLeeren(0);
            if (zeile->Leeren3) SpurLeeren(3);
            // Stops a held button from repeating on the next tick and at the same time releases
            // the step just recorded for FigurWechseln below.
            Bereit = false;
        }
    }

    FigurWechseln(AktuelleFigur0, ZielFigur0, kWiiBahnSpur0);
    FigurWechseln(AktuelleFigur3, ZielFigur3, kWiiBahnSpur3);

    if (!Kalibriert) {
        GrenzwerteErmitteln();
        return;
    }
    struct Kanal {
        int achse;
        int16_t bahn;
    };
    constexpr Kanal kanaele[] = {{joystick::X, 13}, {joystick::Y, 14}, {joystick::Z, 3},
                                 {joystick::R, 70}, {joystick::U, 71}, {joystick::V, 60}};
    // Sent on every calibrated tick, whether or not the axis has moved.
    for (const Kanal& k : kanaele) {
        const auto a = static_cast<std::size_t>(k.achse);
        Modul_Global::PC_Keyboard_Message(kArtWert, 1, WiiWert(Steigung[a] * Position[a] + Offset[a]), k.bahn, true);
    }
}

void FrmWiiMote::GrenzwerteErmitteln() {
    for (std::size_t a = 0; a < Position.size(); ++a) {
        if (Position[a] > Maximum[a]) Maximum[a] = Position[a];
        if (Position[a] < Minimum[a]) Minimum[a] = Position[a];
    }
}

// Expects every axis to have been moved to its ends and the controls to be at rest now, since the
// twist axes take their current position as the middle.
void FrmWiiMote::cmdOffsetErledigt_Click() {
    Kalibriert = true;
    lblOffsetWarning.SetVisible(false);
    cmdOffsetErledigt.SetVisible(false);
    for (int a : {joystick::X, joystick::R, joystick::Y, joystick::U}) {
        const auto i = static_cast<std::size_t>(a);
        // Maps the measured span to 0 to 127. With limits of -300 and 37800 the gain is 1/300 and
        // the offset 1, giving 0 at the lower end and 127 at the upper.
        Steigung[i] = 127 / (Maximum[i] - Minimum[i]);
        Offset[i] = -Minimum[i] * Steigung[i];
    }
    // The twist axes: the span centred on the rest position.
    for (int a : {joystick::Z, joystick::V}) {
        const auto i = static_cast<std::size_t>(a);
        // With limits of 0 and 38100 and a rest position of 21000, the span moves to 1950 to
        // 40050, so rest gives 63.5, which is sent as 63.
        const double haelfte = (Maximum[i] - Minimum[i]) / 2;
        Minimum[i] = Position[i] - haelfte;
        Maximum[i] = Position[i] + haelfte;
        Steigung[i] = 127 / (Maximum[i] - Minimum[i]);
        Offset[i] = -Minimum[i] * Steigung[i];
    }
}
