// The event-curve editor's window: design, load and unload, captions, the mouse on the curve
// picture, the buttons, the interval and the drawing of the curve.
#include "editor/sequencer/frmKurve.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/sequencer/CurveRaster.h"
#include "editor/sequencer/KurvenUndo.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/settings/SettingsFile.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <limits>
#include <string>

// Edits the curve held in the global array KurvenPunkte, whose points start at index 1, so that
// UBound is their number and 0 means an empty curve. Mouse strokes append points in drawing order;
// RefreshPicKurve sorts them by time and redraws once the button is released. The raster,
// smoothing and delete buttons save an undo state, change the array and redraw from it.
// KurveVorbereiten must have set the picture's scale before that, since mouse positions are taken
// directly as time and value.
FrmKurve frmKurve;

namespace {

void KurveLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// An interval as the input box or the settings give it: rounded to a 16-bit integer; a value
// that is no number or does not fit 16 bits reads as 0 (the caller then keeps the old one).
long KurveIntervallLesen(double v) {
    // The range is tested before the conversion, so a huge number never reaches CLng. 32767.5
    // itself passes here; should it round up to 32768, the integer check below still turns it into
    // 0.
    if (!std::isfinite(v) || v < -32768.5 || v > 32767.5) return 0;
    const int32_t r = vb::CLng(v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) return 0;
    return r;
}

std::string KurveIntervallText(long i) { return "Timeraster Intervall = " + std::to_string(i); }

} // namespace

FrmKurve::FrmKurve() : Form("frmKurve") {
    picKurve.MouseDown = [this](int b, int s, float x, float y) { picKurve_MouseDown(b, s, x, y); };
    picKurve.MouseMove = [this](int b, int s, float x, float y) { picKurve_MouseMove(b, s, x, y); };
    picKurve.MouseUp = [this](int b, int s, float x, float y) { picKurve_MouseUp(b, s, x, y); };
    cmdLinearRaster.Click = [this] { cmdLinearRaster_Click(); };
    cmdWerteRasterLinear.Click = [this] { cmdWerteRasterLinear_Click(); };
    cmdTimeLinearisierung.Click = [this] { cmdTimeLinearisierung_Click(); };
    cmeWerteRaster.Click = [this] { cmeWerteRaster_Click(); };
    cmdRundung.Click = [this] { cmdRundung_Click(); };
    cmdLoeschen.Click = [this] { cmdLoeschen_Click(); };
    cmdUndo.Click = [this] { cmdUndo_Click(); };
    cmdRedo.Click = [this] { cmdRedo_Click(); };
    cmdFertig.Click = [this] { cmdFertig_Click(); };
    lblIntervall.Click = [this] { lblIntervall_Click(); };
    // These three buttons run ZeitRaster, so a right click on them asks for its interval. The two
    // value raster buttons are left out, because kurve::WerteRaster takes no interval.
    for (rt::CommandButton* b : {&cmdRundung, &cmdLinearRaster, &cmdTimeLinearisierung})
        b->MouseDown = [this](int Button, int, float, float) { IntervallTaste_MouseDown(Button); };
}

void FrmKurve::Design() {
    SetCaption("Kurve Erstellen");
    SetBorderStyle(rt::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    Move(Left(), Top(), 15255, 7620);
    rt::PlaceControl(picKurve, nullptr, 120, 120, 14895, 5295);
    picKurve.SetAutoRedraw(true);
    picKurve.SetBackColor(gfx::RGB(255, 255, 255));
    picKurve.SetForeColor(gfx::RGB(0, 0, 0));
    rt::PlaceControl(cmdFertig, nullptr, 120, 5580, 2295, 1335);
    cmdFertig.SetStyle(rt::vbButtonGraphical);
    cmdFertig.SetBackColor(0x00C0FFFF);
    cmdFertig.SetCaption("Okay");
    rt::PlaceControl(cmdRundung, nullptr, 2520, 5580, 1695, 615);
    cmdRundung.SetCaption("Rundung");
    rt::PlaceControl(cmdLoeschen, nullptr, 2520, 6300, 1695, 615);
    cmdLoeschen.SetCaption("Delete all Events");
    rt::PlaceControl(Frame1, nullptr, 4320, 5460, 3975, 1455);
    Frame1.SetCaption("Raster linear");
    rt::PlaceControl(cmdWerteRasterLinear, &Frame1, 120, 240, 3735, 555);
    cmdWerteRasterLinear.SetCaption("Linear Werte Raster zwischen Min. und Max. Werten");
    rt::PlaceControl(cmdLinearRaster, &Frame1, 120, 840, 3735, 555);
    cmdLinearRaster.SetCaption("Linear Zeit Raster zwischen Min. und Max. Werten");
    rt::PlaceControl(Frame2, nullptr, 8400, 5460, 2895, 1455);
    Frame2.SetCaption("RasterOriginalValues");
    rt::PlaceControl(cmeWerteRaster, &Frame2, 120, 240, 2655, 555);
    cmeWerteRaster.SetCaption("Linear Werte Raster");
    rt::PlaceControl(cmdTimeLinearisierung, &Frame2, 120, 840, 2655, 555);
    cmdTimeLinearisierung.SetCaption("Linear zeit raster");
    rt::PlaceControl(lblIntervall, nullptr, 11400, 5580, 3615, 375);
    lblIntervall.SetCaption(KurveIntervallText(Intervall));
    rt::PlaceControl(cmdUndo, nullptr, 12720, 6300, 1095, 615);
    cmdUndo.SetCaption("Undo");
    cmdUndo.SetEnabled(false);
    rt::PlaceControl(cmdRedo, nullptr, 13920, 6300, 1095, 615);
    cmdRedo.SetCaption("Redo");
    cmdRedo.SetEnabled(false);
}

void FrmKurve::Form_Load() {
    KurveLog("frmKurve " + std::string(61, '*') + "frm_Load Aufgerufen");
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmKurve");
    // A missing text keeps the designed captions; the load goes on.
    rt::ResumeNext([this] { Beschrifte(); });
    // A stored 70000 does not fit 16 bits and reads as 0, so it ends up as 10, not as the default
    // 100; a stored 250 stays 250.
    const long gelesen = KurveIntervallLesen(Einstellungsdatei::LeseZahl("Sonstige", "frmKurve.Intervall", 100));
    // A hand-edited value below 10 (or none that fits) would stall or flood the time raster.
    Intervall = gelesen < 10 ? 10 : gelesen;
    lblIntervall.SetCaption(KurveIntervallText(Intervall));
    KurveLog("frmKurve  " + std::string(61, '-') + " frm_Load Ausgefuehrt");
}

void FrmKurve::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmKurve");
}

void FrmKurve::Beschrifte() {
    // Form_Load runs this method as one guarded step: a text that throws ends it, and the captions
    // after that point keep their designed wording.
    SetCaption(MessageTable(Sprache, 1206));
    cmdFertig.SetCaption(MessageTable(Sprache, 1207));
    cmdRundung.SetCaption(MessageTable(Sprache, 1208));
    Frame1.SetCaption(MessageTable(Sprache, 1209));
    cmdLinearRaster.SetCaption(MessageTable(Sprache, 1210));
    cmdWerteRasterLinear.SetCaption(MessageTable(Sprache, 1211));
    Frame2.SetCaption(MessageTable(Sprache, 1212));
    cmeWerteRaster.SetCaption(MessageTable(Sprache, 1213));
    cmdTimeLinearisierung.SetCaption(MessageTable(Sprache, 1214));
}

// ---- the curve -------------------------------------------------------------------------------

void FrmKurve::KurfeSort(int32_t lb, int32_t ub) {
    while (lb < ub) {
        // The cast makes the sum a double, so two large times cannot overflow and a half is kept:
        // 11 and 20 give 15.5.
        const double pivot = (static_cast<double>(KurvenPunkte(lb).Zeit) + KurvenPunkte(ub).Zeit) / 2;
        int32_t i = lb, j = ub;
        // Times 30, 10, 20 have the pivot 25: 30 and 20 are swapped, then i stops at 3 and j at 2,
        // which leaves 20, 10 on the left and 30 on the right. The scans need no bounds check,
        // because the pivot lies between the two outer times and swapped points stop the later
        // scans.
        for (;;) {
            while (KurvenPunkte(i).Zeit < pivot) ++i;
            while (KurvenPunkte(j).Zeit > pivot) --j;
            if (i > j) break;
            std::swap(KurvenPunkte(i), KurvenPunkte(j));
            ++i;
            --j;
            if (i > j) break;
        }
        // The smaller side recursively, the larger one in the loop: the depth stays small.
        if (j - lb < ub - i) {
            if (lb < j) KurfeSort(lb, j);
            lb = i;
        } else {
            if (i < ub) KurfeSort(i, ub);
            ub = j;
        }
    }
}

namespace {

// The raster's preview: the curve as a black polyline and the last point's value carried one
// interval to the right; the refresh after the raster replaces it.
void KurveVorschau(FrmKurve& f) {
    rt::PictureBox& p = f.picKurve;
    p.Cls();
    const long n = KurvenPunkte.UBound();
    for (long i = 2; i <= n; ++i)
        p.Line(KurvenPunkte(i - 1).Zeit, KurvenPunkte(i - 1).Wert, KurvenPunkte(i).Zeit, KurvenPunkte(i).Wert, gfx::RGB(0, 0, 0));
    // Needs at least one point; both callers have already returned when there are fewer than two.
    const KurvenPunkt& z = KurvenPunkte(n);
    p.Line(z.Zeit, z.Wert, static_cast<double>(z.Zeit) + f.Intervall, z.Wert, p.ForeColor());
}

} // namespace

void FrmKurve::ZeitRaster() {
    // A raster fills the gap between two neighbours, so an empty curve or a single point is left
    // as it is, without a redraw.
    if (KurvenPunkte.UBound() <= 1) return;
    KurveVorschau(*this);
    // An interval below 1 would never advance.
    kurve::ZeitRaster(KurvenPunkte, Intervall < 1 ? 1 : Intervall, KurvenPuffer);
    RefreshPicKurve();
}

void FrmKurve::WerteRaster() {
    if (KurvenPunkte.UBound() <= 1) return;
    KurveVorschau(*this);
    kurve::WerteRaster(KurvenPunkte, KurvenPuffer);
    RefreshPicKurve();
}

// Does not redraw; both button handlers that call it run a raster straight afterwards.
void FrmKurve::Wendepunkte() { kurve::Wendepunkte(KurvenPunkte); }

void FrmKurve::RefreshPicKurve() {
    // Index 0 holds no point and stays out of the sort.
    if (KurvenPunkte.UBound() > 0) KurfeSort(1, static_cast<int32_t>(KurvenPunkte.UBound()));
    picKurve.Cls();
    rt::DoEvents();
    const int32_t vorne = picKurve.ForeColor();
    // With a solid one-pixel pen each stroke paints its whole pixel column (red, then the fore
    // colour up to the value), so of the points that share a column only the last one shows:
    // the others are not drawn. A rastered curve has dozens of points per column.
    const bool deckend =
        picKurve.DrawWidth() == 1 && picKurve.DrawMode() == gfx::vbCopyPen && picKurve.DrawStyle() == gfx::vbSolid;
    // Counted after DoEvents, since a mouse event handled there can append points.
    const long n = KurvenPunkte.UBound();
    for (long i = 1; i <= n; ++i) {
        const KurvenPunkt& k = KurvenPunkte(i);
        // Points at 100, 101 and 102 ms that fall into one pixel column leave only the stroke for
        // 102. The test i < n comes first, so the last point is drawn and i + 1 stays inside the
        // array.
        if (deckend && i < n && picKurve.ToPixelX(KurvenPunkte(i + 1).Zeit) == picKurve.ToPixelX(k.Zeit)) continue;
        // For a value of 40 the column ends up in the fore colour from 0 to 40 and red from there
        // to 127.
        picKurve.Line(k.Zeit, 0, k.Zeit, 127, gfx::RGB(255, 0, 0));
        picKurve.Line(k.Zeit, 0, k.Zeit, k.Wert, vorne);
    }
    // Drawn last, or the strokes would cover the scale lines.
    KurveScala();
}

void FrmKurve::KurveScala() {
    // The lines lie at 16, 32 … 112; the even ones (32, 64, 96) are black, the others grey.
    for (int k = 1; k <= 7; ++k)
        picKurve.Line(KurveXmin, 16 * k, KurveXmax, 16 * k, k % 2 == 0 ? gfx::RGB(0, 0, 0) : gfx::RGB(150, 150, 150));
}

void FrmKurve::KurveVorbereiten() {
    picKurve.Cls();
    // The extra unit on the right keeps the scale from having no width when KurveXmin equals
    // KurveXmax.
    picKurve.Scale(KurveXmin, 127, KurveXmax + 1, 0);
    picKurve.SetAutoRedraw(true);
}

void FrmKurve::ModalZeigen() { Show(rt::vbModal); }

void FrmKurve::SetfrmKurveIntervall() {
    const std::string antwort = rt::InputBox(MessageTable(Sprache, 586), "", std::to_string(Intervall));
    // Val reads the number at the start of the text: "50 ms" gives 50, while "abc" gives 0 and
    // leaves the interval as it was.
    long neu = KurveIntervallLesen(vb::Val(antwort));
    if (neu == 0) return;
    if (neu < 10) neu = 10;
    Intervall = neu;
    Einstellungsdatei::SchreibeZahl("Sonstige", "frmKurve.Intervall", static_cast<double>(Intervall));
    lblIntervall.SetCaption(KurveIntervallText(Intervall));
}

void FrmKurve::buttons_Aus() {
    // RefreshPicKurve lets events through, so a click on one of these buttons could otherwise
    // start an operation inside the running one.
    cmdRundung.SetEnabled(false);
    cmdLinearRaster.SetEnabled(false);
    cmdTimeLinearisierung.SetEnabled(false);
}

void FrmKurve::Buttons_An() {
    cmdRundung.SetEnabled(true);
    cmdLinearRaster.SetEnabled(true);
    cmdTimeLinearisierung.SetEnabled(true);
}

// ---- the mouse -------------------------------------------------------------------------------

void FrmKurve::PunktSetzen(int Button, float X, float Y) {
    // The right button snaps the value and then goes on as the left one. The limits below come
    // after the snap, so a value snapped to 128 is stored as 127.
    if (Button == rt::vbRightButton) {
        Y = kurve::RasterWert(Y);
        Button = rt::vbLeftButton;
    }
    // Moving with no button held ends here, so hovering sets no points.
    if (Button != rt::vbLeftButton) return;
    if (Y < 0) Y = 0;
    if (Y > 127) Y = 127;
    picKurve.Line(X, 0, X, 127, gfx::RGB(255, 0, 0));
    picKurve.Line(X, 0, X, Y, picKurve.ForeColor());
    // The point goes to the end whatever its time is; the curve is in order again only after the
    // sort on MouseUp.
    const long n = KurvenPunkte.UBound() + 1;
    KurvenPunkte.ReDimPreserve(0, n);
    KurvenPunkte(n) = KurvenPunkt{vb::CLng(X), static_cast<int16_t>(vb::CLng(Y))};
}

void FrmKurve::picKurve_MouseDown(int Button, int /*Shift*/, float X, float Y) {
    // Saved once per press and not in MouseMove, so that a whole stroke counts as one undo state.
    Modul_Global::KurveUndoSpeichern();
    PunktSetzen(Button, X, Y);
}

void FrmKurve::picKurve_MouseMove(int Button, int /*Shift*/, float X, float Y) { PunktSetzen(Button, X, Y); }

void FrmKurve::picKurve_MouseUp(int, int, float, float) { RefreshPicKurve(); }

// ---- the buttons -----------------------------------------------------------------------------

void FrmKurve::cmdLinearRaster_Click() {
    buttons_Aus();
    Modul_Global::KurveUndoSpeichern();
    // Reduces the curve to its turning points first, so the raster follows straight lines between
    // them. cmdTimeLinearisierung leaves this out and resamples between the points as they are.
    Wendepunkte();
    ZeitRaster();
    Buttons_An();
}

void FrmKurve::cmdWerteRasterLinear_Click() {
    buttons_Aus();
    Modul_Global::KurveUndoSpeichern();
    Wendepunkte();
    WerteRaster();
    Buttons_An();
}

void FrmKurve::cmdTimeLinearisierung_Click() {
    buttons_Aus();
    Modul_Global::KurveUndoSpeichern();
    ZeitRaster();
    Buttons_An();
}

void FrmKurve::cmeWerteRaster_Click() {
    Modul_Global::KurveUndoSpeichern();
    WerteRaster();
}

void FrmKurve::cmdRundung_Click() {
    buttons_Aus();
    Modul_Global::KurveUndoSpeichern();
    ZeitRaster();
    // ZeitRaster does nothing with fewer than two points, and then there is nothing to smooth
    // either.
    if (KurvenPunkte.UBound() > 1) {
        kurve::Glaetten(KurvenPunkte);
        RefreshPicKurve();
    }
    Buttons_An();
}

void FrmKurve::cmdLoeschen_Click() {
    buttons_Aus();
    Modul_Global::KurveUndoSpeichern();
    KurvenPunkte.ReDim(0, 0);
    RefreshPicKurve();
    Buttons_An();
}

void FrmKurve::cmdUndo_Click() {
    Modul_Global::KurveUndoSpeichern();
    // The first step back meets the curve saved just above; the second reaches the state before
    // it.
    Modul_Global::KurveUndo();
    Modul_Global::KurveUndo();
}

void FrmKurve::cmdRedo_Click() { Modul_Global::KurveRedo(); }

void FrmKurve::cmdFertig_Click() {
    // Leaves one empty undo entry at index 0, so the next session does not step back into this
    // curve. KurvenPunkte is not touched, because the caller reads the result from it.
    KurvenUndoStapel.ReDim(0, 0);
    KurvenUndoStapel(0).Punkte.ReDim(0, 0);
    KurvenUndoIndex = 0;
    rt::Unload(*this);
}

void FrmKurve::lblIntervall_Click() { SetfrmKurveIntervall(); }

void FrmKurve::IntervallTaste_MouseDown(int Button) {
    if (Button == rt::vbRightButton) SetfrmKurveIntervall();
}
