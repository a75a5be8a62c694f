// The lane area's drawing: the full repaint, the repaint of one lane strip, the recording
// stroke and the highlight of a set event. Only the two repaints write into picSpur's
// persistent image; the stroke and the highlight lie on the screen layer above it.
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/Lanes.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/Sequence.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"

#include <cmath>

namespace {

constexpr int32_t kPressFarbeA = gfx::RGB(180, 10, 0);

// Leaves the flag the icon window waits on cleared and the persistent image off on every way
// out of a repaint, a cancelled error box included.
class ZeichnenAbschluss {
public:
    explicit ZeichnenAbschluss(rt::PictureBox& p) : p_(p) {}
    ~ZeichnenAbschluss() {
        TimelineZeichnet = false;
        // An exception leaving a destructor would end the program, so a failure here is swallowed.
        rt::ResumeNext([&] { p_.SetAutoRedraw(false); });
    }
    ZeichnenAbschluss(const ZeichnenAbschluss&) = delete;
    ZeichnenAbschluss& operator=(const ZeichnenAbschluss&) = delete;

private:
    // Held by reference, so the picture box must outlive this object.
    rt::PictureBox& p_;
};

// The icon count of the figure icon window: its loaded elements (none while it is not loaded).
int ZeitleisteIconZahl() { return frmIcons.IsLoaded() ? frmIcons.picIcon.Count() : 0; }

} // namespace

namespace {

// One event on picSpur in the colours of the event pass or the marked pass. SpurFarbwechsel
// alternates press colours per lane (event pass only).
struct SpurZeichner {
    rt::PictureBox& p;
    // Height of one lane in the picture's scale units; row r covers r * h to (r + 1) * h.
    float h;
    // Lanes per output, and the shown output counted from 0. Together they turn a lane number into
    // a row.
    int16_t SpurenProAusgabe, Ausgabe;
    int IconZahl;
    // A reference, so the alternation carries on from one event to the next. Both repaints reset
    // it to 1 before they draw.
    std::array<int16_t, 913>& Farbwechsel;
    double IconBreite;  // the icon's width in time units (half a lane's share of the height)

    // Draws one event in one of three forms, chosen by the lane's place in its block of 19: the
    // first lane gets an icon and a half-height block, the last a full-height block, and those
    // between a bar as high as the value.
    void Zeichnen(const SequenceEvent& e, long i, bool markiert) const {
        // The row counts from 0 within the shown output. With 38 lanes per output and output 1
        // shown, lane 40 gives 40 - 1 - 38 = 1, the second row.
        const double r = e.Spur - 1 - static_cast<double>(SpurenProAusgabe) * Ausgabe;
        const double base = r * h, top = base + h;
        const double t0 = e.StartZeit;
        double t1 = e.EndZeit;
        // Place in the block of 19: lanes 1, 20 and 39 give 1, lanes 19 and 38 give 0, and lane 40
        // gives 2.
        const long lage = e.Spur - 19L * static_cast<long>(std::floor(e.Spur / 19.0));
        if (lage == 1) {
            Icon(e, t0, top);
            // These two cases draw a line at the start time instead of a block, so the end time
            // plays no part. The first line has a fixed length of 127 units, the second spans the
            // lane.
            if (e.Taste == 32) {
                p.Line(t0, base, t0, base + 127, markiert ? gfx::RGB(255, 100, 100) : gfx::RGB(0, 0, 255));
            } else if (e.Art == 127) {
                p.Line(t0, base, t0, top, markiert ? gfx::RGB(255, 100, 0) : gfx::RGB(0, 0, 255));
            } else if (markiert) {
                p.Line(t0, base, t1, base + h / 2, gfx::RGB(255, 255, 0), gfx::Box::BF);
                p.Line(t0, base, t0, top, gfx::RGB(255, 100, 0));
            } else {
                int s = -1;
                // The array has elements 0 to 912. An event on another lane number keeps s at -1
                // and leaves the array alone.
                if (e.Spur >= 0 && e.Spur <= 912) {
                    // Flipping the stored sign gives neighbouring presses different shades, so
                    // that they can be told apart. The first press after a reset gets s = -1 and
                    // RGB(180, 10, 0), the second s = 1 and RGB(220, 50, 0).
                    s = -Farbwechsel[e.Spur];
                    Farbwechsel[e.Spur] = static_cast<int16_t>(s);
                }
                p.Line(t0, base, t1, base + h / 2, gfx::RGB(200 + 20 * s, 30 + 20 * s, 0), gfx::Box::BF);
                p.Line(t0, base, t0, top, gfx::RGB(100, 100, 100));
            }
            // Only events on the first lane of a block move the progress display; the other forms
            // return without it.
            Modul_Global::FortschrittAnzeigen(i, Sequence.UBound());
            return;
        }
        // An end time of 0 would stretch the bar back to time 0, so the bar is collapsed onto its
        // start instead.
        if (t1 == 0) t1 = t0;
        if (lage == 0) {
            // The marked case is tested first, so a marked event is drawn as a block here even
            // when its Taste is 32.
            if (markiert) {
                p.Line(t0, base, t1, top, gfx::RGB(100, 0, 0), gfx::Box::BF);
                p.Line(t0, base, t0, base + h / 2, gfx::RGB(0, 255, 255));
            } else if (e.Taste == 32) {
                p.Line(t0, base, t0, top, gfx::RGB(0, 0, 255));
            } else {
                p.Line(t0, base, t1, top, gfx::RGB(120, 0, 50), gfx::Box::BF);
                p.Line(t0, base, t0, base + h / 2, gfx::RGB(0, 0, 255));
            }
            return;
        }
        // The order matters: the background fills the lane, the value bar covers its lower part,
        // and the start line lies on top. The bar is not scaled to the lane height, so a value of
        // 64 reaches 64 units above the base.
        p.Line(t0, base, t1, top, markiert ? gfx::RGB(0, 0, 100) : gfx::RGB(100, 0, 100), gfx::Box::BF);
        p.Line(t0, base, t1, base + e.Wert, markiert ? gfx::RGB(100, 100, 0) : gfx::RGB(0, 100, 0), gfx::Box::BF);
        p.Line(t0, base, t0, base + e.Wert, markiert ? gfx::RGB(255, 255, 0) : gfx::RGB(0, 255, 0));
    }

    // The icon of the slot's library entry in the lane's upper half, upright; slots outside
    // the key table and entries without an icon draw none.
    void Icon(const SequenceEvent& e, double t0, double top) const {
        if (e.Taste < KeyFigur.LBound() || e.Taste > KeyFigur.UBound()) return;
        const int figur = KeyFigur(e.Taste);
        // The number must lie between 1 and the last index, and that element must exist, before
        // the control array is accessed.
        if (figur < 1 || figur > IconZahl - 1 || !frmIcons.picIcon.Exists(figur)) return;
        const gfx::Image& bild = frmIcons.picIcon(figur).Image();
        if (bild.Width() <= 0 || bild.Height() <= 0) return;
        // The y scale grows upwards, so the negative height hangs the icon from the lane's top
        // edge down to its middle.
        p.PaintPicture(bild, t0, top, IconBreite, -h / 2);
    }
};

// Both limits are exclusive: an event from 100 to 200 overlaps the range 150 to 300, but not the
// range 200 to 300.
bool UeberlapptBereich(const SequenceEvent& e, double von, double bis) { return e.StartZeit < bis && e.EndZeit > von; }

// Draws each marked event that Zeigen accepts in its marking colour, over the others; false
// when the error box ended the drawing.
template <class Zeigen>
bool MarkierteZeichnen(rt::ErrorTrap& trap, const SpurZeichner& z, Zeigen zeigen) {
    const long n = Sequence.UBound();
    for (long k = 1; k <= MarkierteEvents.UBound(); ++k) {
        const double idx = MarkierteEvents(k);
        // Marks are stored as doubles, so the range is checked before the cast. Marks that lie
        // past the end of the list are skipped.
        if (!(idx >= 1 && idx <= n)) continue;
        const long i = static_cast<long>(idx);
        const SequenceEvent& e = Sequence(i);
        if (!zeigen(e)) continue;
        if (!trap.Step([&] { z.Zeichnen(e, i, true); })) return false;
    }
    return true;
}

} // namespace

// Repaints the whole visible area in layers: events, marked events, lane lines, grid lines and the
// band below the lanes. A failed step ends the repaint at once, and the guard object then restores
// the drawing state.
void FrmSequenzer::TimeLineNeuZeinchen() {
    rt::ErrorTrap trap("TimeLineNeuZeichnen", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).Before([] { frmStartFenster.HideForMessage(); }).OnAnswer([this](int a) { Antwort = a; });
    // Without a left edge no view has been set yet, so there is no scale to draw in.
    if (!ScaleXmin) return;
    if (SpurHoehe == 0 && !trap.Step([&] { AusgabeNeuMalen(); })) return;
    // A view without width or height (edges shifted while unset) has nothing to show.
    if (ScaleXmax.value_or(0) == *ScaleXmin || ScaleYmin.value_or(0) == ScaleYmax.value_or(0)) return;
    rt::PictureBox& p = picSpur;
    // Created before the persistent image is switched on, so that each return below switches it
    // off again.
    ZeichnenAbschluss abschluss(p);
    if (!trap.Step([&] { p.Scale(*ScaleXmin, ScaleYmin.value_or(0), ScaleXmax.value_or(0), ScaleYmax.value_or(0)); })) return;
    // Must come before Cls, so that the clearing reaches the persistent image and not just the
    // screen.
    if (!trap.Step([&] { p.SetAutoRedraw(true); })) return;
    if (!trap.Step([&] { p.Cls(); })) return;
    SpurFarbwechsel.fill(1);
    TimelineZeichnet = true;
    const double links = p.ScaleLeft(), breite = p.ScaleWidth(), hoehe = p.ScaleHeight();
    // The last field gives the icon the same share of the width as half a lane has of the height.
    // With width 60000, height -1200 and lane height 120 it is 60000 / -1200 * -60 = 3000, which
    // is 5 percent of both. The test for 0 prevents a division by zero.
    const SpurZeichner z{p, SpurHoehe, SpurenProAusgabe, AngezeigteAusgabe, ZeitleisteIconZahl(), SpurFarbwechsel,
                         hoehe != 0 ? breite / hoehe * (-SpurHoehe / 2.0) : 0.0};
    const double xmin = *ScaleXmin, xmax = ScaleXmax.value_or(0);
    const long n = Sequence.UBound();
    for (long i = 1; i <= n; ++i) {
        const SequenceEvent& e = Sequence(i);
        if (!Lanes::IstSichtbar(e.Spur, AngezeigteAusgabe, SpurenProAusgabe)) continue;
        // One unit of tolerance keeps events on the edges: with xmin 1000 an event ending at 999
        // is still drawn, one ending at 998 is not.
        if (!(e.EndZeit + 1 >= xmin && e.StartZeit - 1 < xmax)) continue;
        if (!trap.Step([&] { z.Zeichnen(e, i, false); })) return;
    }
    // A second pass, so that marked events are not covered by unmarked ones drawn later.
    if (!MarkierteZeichnen(trap, z, [&](const SequenceEvent& e) {
            return Lanes::IstSichtbar(e.Spur, AngezeigteAusgabe, SpurenProAusgabe);
        }))
        return;
    TimelineZeichnet = false;
    if (!trap.Step([] { Modul_Global::FortschrittAnzeigen(1, 1); })) return;
    // Drawn after the events, whose filled blocks would otherwise cover the lane lines.
    for (int k = 1; k <= SpurenProAusgabe; ++k)
        if (!trap.Step([&] { p.Line(links, k * SpurHoehe, links + breite, k * SpurHoehe, gfx::RGB(0, 0, 0)); })) return;
    if (Zeitraster.UBound() > 0 && RasterAn)
        for (long g = 1; g <= Zeitraster.UBound(); ++g)
            if (!trap.Step([&] { p.Line(Zeitraster(g), p.ScaleTop(), Zeitraster(g), p.ScaleTop() + hoehe, gfx::RGB(80, 80, 80)); }))
                return;
    // Filled last, so that the grid lines do not show through the band from 0 to -100.
    trap.Step([&] { p.Line(links, 0, links + breite, -100, gfx::RGB(0, 0, 0), gfx::Box::BF); });
}

// Repaints one lane between two times in the existing scale. It clears just that strip, draws the
// events that overlap it and then restores the lines the strip shares with its surroundings.
void FrmSequenzer::TimeLineTeilweiseNeu(int16_t XSpurNummer, int32_t StartZeit, int32_t EndZeit) {
    rt::ErrorTrap trap("TimeLineTeilweiseNeu", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    SpurFarbwechsel.fill(1);
    if (!ScaleXmin) return;
    if (SpurHoehe == 0 && !trap.Step([&] { AusgabeNeuMalen(); })) return;
    // The row calculation takes a remainder by this number, so 0 must not get past here.
    if (SpurenProAusgabe < 1) return;
    rt::PictureBox& p = picSpur;
    ZeichnenAbschluss abschluss(p);
    if (!trap.Step([&] { p.SetAutoRedraw(true); })) return;
    // Row counted from 1: with 38 lanes per output, lane 40 gives 39 % 38 + 1 = 2, so the strip
    // lies between one and two lane heights.
    const long q = ((XSpurNummer - 1) % SpurenProAusgabe) + 1;
    if (!trap.Step([&] { p.Line(StartZeit, q * SpurHoehe, EndZeit, (q - 1) * SpurHoehe, p.BackColor(), gfx::Box::BF); }))
        return;
    TimelineZeichnet = true;
    const double links = p.ScaleLeft(), breite = p.ScaleWidth(), hoehe = p.ScaleHeight();
    const SpurZeichner z{p, SpurHoehe, SpurenProAusgabe, AngezeigteAusgabe, ZeitleisteIconZahl(), SpurFarbwechsel,
                         hoehe != 0 ? breite / hoehe * (-SpurHoehe / 2.0) : 0.0};
    const double xmin = *ScaleXmin, xmax = ScaleXmax.value_or(0);
    const long n = Sequence.UBound();
    for (long i = 1; i <= n; ++i) {
        const SequenceEvent& e = Sequence(i);
        if (!Lanes::IstSichtbar(e.Spur, AngezeigteAusgabe, SpurenProAusgabe)) continue;
        if (!UeberlapptBereich(e, StartZeit, EndZeit) || e.Spur != XSpurNummer) continue;
        if (!(xmin < e.StartZeit && e.StartZeit < xmax)) continue;
        if (!trap.Step([&] { z.Zeichnen(e, i, false); })) return;
    }
    if (!MarkierteZeichnen(trap, z, [&](const SequenceEvent& e) {
            return Lanes::IstSichtbar(e.Spur, AngezeigteAusgabe, SpurenProAusgabe) &&
                   UeberlapptBereich(e, StartZeit, EndZeit) && e.Spur == XSpurNummer;
        }))
        return;
    for (long k = q + 1; k >= q - 2; --k)
        if (!trap.Step([&] { p.Line(links, k * SpurHoehe, links + breite, k * SpurHoehe, gfx::RGB(0, 0, 0)); })) return;
    if (RasterAn)
        for (long g = 1; g <= Zeitraster.UBound(); ++g)
            if (!trap.Step([&] { p.Line(Zeitraster(g), p.ScaleTop(), Zeitraster(g), p.ScaleTop() + hoehe, gfx::RGB(80, 80, 80)); }))
                return;
    trap.Step([] { Modul_Global::FortschrittAnzeigen(1, 1); });
}

// Draws the newest recorded event as a quick stroke, without walking through Sequence. The
// persistent image is not switched on here.
void FrmSequenzer::SpurenAktualisieren() {
    rt::ErrorTrap trap("SpurenAktualisieren", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    if (SpurHoehe == 0 && !trap.Step([&] { AusgabeNeuMalen(); })) return;
    SequenceEvent e;
    if (!trap.Step([&] { e = AufnahmeEvents(AufnahmeEvents.UBound()); })) return;
    const double x = e.StartZeit - 1;
    const double base = (e.Spur - 1 - static_cast<double>(SpurenProAusgabe) * AngezeigteAusgabe) * SpurHoehe;
    // Both strokes start at the same base in the same colour, so the longer one shows. The
    // remainder keeps their length below 250: a value of 100 gives 100, and 600 also gives 100.
    if (!trap.Step([&] { picSpur.Line(x, base, x, base + (e.Taste % 250), kPressFarbeA, gfx::Box::BF); })) return;
    if (!trap.Step([&] { picSpur.Line(x, base, x, base + (e.Wert % 250), kPressFarbeA, gfx::Box::BF); })) return;
    trap.Step([&] { tmrZeitAktualisieren_Timer(); });
}

// Highlights one event by its index in Sequence, without adding it to MarkierteEvents.
void FrmSequenzer::MarkiereGesetztesEvent(double EventNummer) {
    rt::ErrorTrap trap("MarkiereGesetztesEvent", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    if (SpurHoehe == 0 && !trap.Step([&] { AusgabeNeuMalen(); })) return;
    SequenceEvent e;
    if (!trap.Step([&] {
            // Checked before the cast, since converting a double that does not fit into long is
            // undefined. The throw hands a bad number to the trap like any other subscript error.
            if (!(EventNummer >= Sequence.LBound() && EventNummer <= Sequence.UBound()))
                throw vb::VbError(vb::ErrSubscriptOutOfRange);
            e = Sequence(static_cast<long>(EventNummer));
        }))
        return;
    const double base = (e.Spur - 1 - static_cast<double>(SpurenProAusgabe) * AngezeigteAusgabe) * SpurHoehe;
    if (!trap.Step([&] { picSpur.Line(e.StartZeit, base, e.EndZeit, base + SpurHoehe, gfx::RGB(0, 255, 255), gfx::Box::BF); }))
        return;
    // Laid over the first box, so that the upper half stays cyan and the lower half turns yellow.
    trap.Step([&] { picSpur.Line(e.StartZeit, base, e.EndZeit, base + SpurHoehe / 2, gfx::RGB(255, 255, 0), gfx::Box::BF); });
}
