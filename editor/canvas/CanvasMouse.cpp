// The mouse frame of the figure canvas. The tools have no procedures of their own: each is a
// branch of these three handlers, chosen by the selected tool button and the mouse button
// (the first matching row of a table below). Around the branches: snap and clamp, the lock,
// the missing figure, re-entry through DoEvents, the editing mode and the error traps.
#include "editor/canvas/CanvasMouse.h"

#include "editor/canvas/CanvasView.h"
#include "editor/canvas/DrawingTools.h"
#include "editor/core/ShowData.h"
#include "editor/editing/RasterColour.h"
#include "editor/library/frmIcons.h"
#include "editor/playback/OutputClock.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <span>

int32_t MausKreuzX = 0;
int32_t MausKreuzY = 0;
bool MausKreuzNeu = false;

float LeinwandRasten(float v) {
    if (RasterFarbeLaeuft) return v;
    const float g = RasterWert * 100.0f;
    // No grid value yet: a step of 0 would divide by zero, so the pointer stays unsnapped.
    if (!(g > 0.0f) || !std::isfinite(g)) return v;
    const double gd = g;
    return static_cast<float>(std::floor(std::floor(gd / 2 + v) / gd) * gd);
}

float LeinwandKlemmen(float v) {
    if (v > 32767.0f) return 32767.0f;
    if (v < -32768.0f) return -32768.0f;
    return v;
}

namespace {

enum class LeinwandTaste { Gewaehlt, Links, Rechts, Irgendeine, NichtNull, Keine };

struct LeinwandZeile {
    const char* name;
    rt::OptionButton FrmHaupt::*knopf;
    LeinwandTaste taste;
    void (FrmHaupt::*zweig)(int&, int&, float&, float&, bool);
};

bool LeinwandTastePasst(LeinwandTaste t, int Button) {
    switch (t) {
    case LeinwandTaste::Gewaehlt: return true;
    case LeinwandTaste::Links: return Button == 1;
    case LeinwandTaste::Rechts: return Button == 2;
    case LeinwandTaste::Irgendeine: return Button > 0;
    case LeinwandTaste::NichtNull: return Button != 0;
    case LeinwandTaste::Keine: return Button == 0;
    }
    return false;
}

#define LW_ZEILE(knopf, taste, zweig) {#zweig, &FrmHaupt::knopf, LeinwandTaste::taste, &FrmHaupt::zweig}

// Presses. The point tool's background branch is empty, so it has no row there.
const LeinwandZeile kLeinwandDruckRahmen[] = {
    LW_ZEILE(optTeilen, Gewaehlt, picFigur_Down_optTeilen),
    LW_ZEILE(optBezier, Gewaehlt, picFigur_Down_optBezier),
    LW_ZEILE(cmdVieleck, Links, picFigur_Down_cmdVieleck),
    LW_ZEILE(optElipse, Links, picFigur_Down_optElipse),
    LW_ZEILE(optRechteck, Links, picFigur_Down_optRechteck),
    LW_ZEILE(optLupe, Links, picFigur_Down_optLupe),
    LW_ZEILE(OptPunkteZoom, Links, picFigur_Down_OptPunkteZoom),
    LW_ZEILE(optPunkt, Links, picFigur_Down_optPunkt),
    LW_ZEILE(optPolyLine, Links, picFigur_Down_optPolyLine),
    LW_ZEILE(optText, Gewaehlt, picFigur_Down_optText),
    LW_ZEILE(optFreihand1, Irgendeine, picFigur_Down_optFreihand1),
    LW_ZEILE(optLinie, Links, picFigur_Down_optLinie),
    LW_ZEILE(optStatus, Links, picFigur_Down_optStatus),
    LW_ZEILE(optRadier, Links, picFigur_Down_optRadier),
    LW_ZEILE(opt_Farbe, Irgendeine, picFigur_Down_opt_Farbe),
    LW_ZEILE(optPipette, Links, picFigur_Down_optPipette),
    LW_ZEILE(optHand, Rechts, picFigur_Down_optHand),
    LW_ZEILE(optHand, Links, picFigur_Down_optHand),
    LW_ZEILE(optDrehen, Links, picFigur_Down_optDrehen),
};
const LeinwandZeile kLeinwandDruckHintergrund[] = {
    LW_ZEILE(cmdVieleck, Links, picFigur_Down_cmdVieleck),
    LW_ZEILE(optElipse, Links, picFigur_Down_optElipse),
    LW_ZEILE(optRechteck, Links, picFigur_Down_optRechteck),
    LW_ZEILE(optPolyLine, Links, picFigur_Down_optPolyLine),
    LW_ZEILE(optLinie, Links, picFigur_Down_optLinie),
    LW_ZEILE(optRadier, Links, picFigur_Down_optRadier),
    LW_ZEILE(opt_Farbe, Links, picFigur_Down_opt_Farbe),
    LW_ZEILE(optHand, Rechts, picFigur_Down_optHand),
    LW_ZEILE(optHand, Links, picFigur_Down_optHand),
    LW_ZEILE(optDrehen, Links, picFigur_Down_optDrehen),
};

// Moves. The rectangle, magnifier and point-zoom tools share one rubber band.
const LeinwandZeile kLeinwandZugRahmen[] = {
    LW_ZEILE(optTeilen, Gewaehlt, picFigur_Move_optTeilen),
    LW_ZEILE(optBezier, Gewaehlt, picFigur_Move_optBezier),
    LW_ZEILE(cmdVieleck, Links, picFigur_Move_cmdVieleck),
    LW_ZEILE(optElipse, Links, picFigur_Move_optElipse),
    LW_ZEILE(optRechteck, Links, picFigur_Move_Gummiband),
    LW_ZEILE(optLupe, Links, picFigur_Move_Gummiband),
    LW_ZEILE(OptPunkteZoom, Links, picFigur_Move_Gummiband),
    LW_ZEILE(optPunkt, Links, picFigur_Move_optPunkt),
    LW_ZEILE(optText, Links, picFigur_Move_optText),
    LW_ZEILE(optPolyLine, NichtNull, picFigur_Move_optPolyLine),
    LW_ZEILE(optFreihand1, Irgendeine, picFigur_Move_optFreihand1),
    LW_ZEILE(optLinie, Gewaehlt, picFigur_Move_optLinie),
    LW_ZEILE(optRadier, Links, picFigur_Move_optRadier),
    LW_ZEILE(optStatus, Links, picFigur_Move_optStatus),
    LW_ZEILE(opt_Farbe, Irgendeine, picFigur_Move_opt_Farbe),
    LW_ZEILE(optHand, Rechts, picFigur_Move_optHand),
    LW_ZEILE(optHand, Links, picFigur_Move_optHand),
    LW_ZEILE(optDrehen, Links, picFigur_Move_optDrehen),
    LW_ZEILE(optLupe, Keine, picFigur_Move_optLupe),
    LW_ZEILE(OptPunkteZoom, Keine, picFigur_Move_OptPunkteZoom),
};
const LeinwandZeile kLeinwandZugHintergrund[] = {
    LW_ZEILE(cmdVieleck, Links, picFigur_Move_cmdVieleck),
    LW_ZEILE(optElipse, Links, picFigur_Move_optElipse),
    LW_ZEILE(optRechteck, Links, picFigur_Move_Gummiband),
    LW_ZEILE(optPolyLine, NichtNull, picFigur_Move_optPolyLine),
    LW_ZEILE(optLinie, Gewaehlt, picFigur_Move_optLinie),
    LW_ZEILE(optRadier, Links, picFigur_Move_optRadier),
    LW_ZEILE(opt_Farbe, Links, picFigur_Move_opt_Farbe),
    LW_ZEILE(optHand, Rechts, picFigur_Move_optHand),
    LW_ZEILE(optHand, Links, picFigur_Move_optHand),
    LW_ZEILE(optDrehen, Links, picFigur_Move_optDrehen),
};

// Releases. The point-type, paint-colour and pipette tools have none in frame editing.
const LeinwandZeile kLeinwandLoslassenRahmen[] = {
    LW_ZEILE(optTeilen, Gewaehlt, picFigur_Up_optTeilen),
    LW_ZEILE(optBezier, Gewaehlt, picFigur_Up_optBezier),
    LW_ZEILE(cmdVieleck, Links, picFigur_Up_cmdVieleck),
    LW_ZEILE(optPolyLine, Gewaehlt, picFigur_Up_optPolyLine),
    LW_ZEILE(optFreihand1, Irgendeine, picFigur_Up_optFreihand1),
    LW_ZEILE(optLinie, Gewaehlt, picFigur_Up_optLinie),
    LW_ZEILE(optElipse, Gewaehlt, picFigur_Up_optElipse),
    LW_ZEILE(optLupe, Links, picFigur_Up_optLupe),
    LW_ZEILE(OptPunkteZoom, Links, picFigur_Up_OptPunkteZoom),
    LW_ZEILE(optRechteck, Links, picFigur_Up_optRechteck),
    LW_ZEILE(optPunkt, Gewaehlt, picFigur_Up_optPunkt),
    LW_ZEILE(optText, Gewaehlt, picFigur_Up_optText),
    LW_ZEILE(optRadier, Gewaehlt, picFigur_Up_optRadier),
    LW_ZEILE(optHand, Rechts, picFigur_Up_optHand),
    LW_ZEILE(optHand, Links, picFigur_Up_optHand),
    LW_ZEILE(optDrehen, Links, picFigur_Up_optDrehen),
};
const LeinwandZeile kLeinwandLoslassenHintergrund[] = {
    LW_ZEILE(cmdVieleck, Links, picFigur_Up_cmdVieleck),
    LW_ZEILE(optElipse, Links, picFigur_Up_optElipse),
    LW_ZEILE(optRechteck, Links, picFigur_Up_optRechteck),
    LW_ZEILE(optPolyLine, NichtNull, picFigur_Up_optPolyLine),
    LW_ZEILE(optLinie, Gewaehlt, picFigur_Up_optLinie),
    LW_ZEILE(optRadier, Links, picFigur_Up_optRadier),
    LW_ZEILE(opt_Farbe, Links, picFigur_Up_opt_Farbe),
    LW_ZEILE(optHand, Rechts, picFigur_Up_optHand),
    LW_ZEILE(optHand, Links, picFigur_Up_optHand),
    LW_ZEILE(optDrehen, Links, picFigur_Up_optDrehen),
};

#undef LW_ZEILE

// Runs the first row whose tool is selected and whose button test holds.
void LeinwandZweigWaehlen(FrmHaupt& h, std::span<const LeinwandZeile> tabelle, int& Button, int& Shift, float& X,
                          float& Y, bool hintergrund) {
    for (const LeinwandZeile& z : tabelle) {
        if (!LeinwandTastePasst(z.taste, Button) || !(h.*z.knopf).Value()) continue;
        if (h.LeinwandZweigBeobachter) h.LeinwandZweigBeobachter(z.name, Button, X, Y);
        (h.*z.zweig)(Button, Shift, X, Y, hintergrund);
        return;
    }
}

void LeinwandRastenUndKlemmen(float& X, float& Y) {
    X = LeinwandKlemmen(LeinwandRasten(X));
    Y = LeinwandKlemmen(LeinwandRasten(Y));
}

void MausKreuzVeroeffentlichen(float X, float Y) {
    MausKreuzX = vb::CLng(X);
    MausKreuzY = vb::CLng(Y);
    MausKreuzNeu = true;
}

} // namespace

void FrmHaupt::picFigur_MouseDown(int Button, int Shift, float X, float Y) {
    rt::ErrorTrap trap("picFigur_MouseDown", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound});
    // Each step is one statement: OK in the box goes on with the next one. An overflow stops
    // a running raster-colour scan and redraws, without a box.
    auto schritt = [&](auto&& anweisung) -> bool {
        auto fehler = rt::Guard(anweisung);
        if (!fehler) return true;
        if (fehler->Number() == vb::ErrOverflow) {
            RasterFarbeLaeuft = false;
            rt::ResumeNext([&] { BildMalen(EditorSpur, false); });
            return false;
        }
        return trap.Step([&] { throw *fehler; });
    };
    // A library scan leaves every track without a figure (and with output off nothing puts
    // one back): a press would draw nothing, silently. The working figure, which every scan
    // keeps, goes on the edited track as the figure list's first entry puts it there. A show
    // part on the track, or output running, keeps the track as it is.
    if (!schritt([&] {
            if (Tracks(EditorSpur).Figur == -1 && TrackShowparts(EditorSpur).Nr < 0 && PicFigur_MausZaehler <= 0 &&
                !PicFigur_Sperren && !ausgabe::Laeuft() && lstFiguren.ListCount() > 0) {
                if (lstFiguren.ListIndex() != 0)
                    lstFiguren.SetListIndex(0);
                else
                    lstFiguren_Click();
            }
        }))
        return;
    bool frei = true;
    if (!schritt([&] { frei = Tracks(EditorSpur).Figur >= 0 && PicFigur_MausZaehler <= 0 && !PicFigur_Sperren; }))
        return;
    if (!frei) return;
    // A gesture begins: a full frame is reported again, once.
    AnhaengenGesteBeginnen();
    if (!schritt([&] { EditierenAktiv = true; })) return;
    if (!schritt([&] { if (Button > 0) ++PicFigur_MausZaehler; })) return;
    if (!schritt([&] { LeinwandRastenUndKlemmen(X, Y); })) return;
    if (!schritt([&] { if (optHintergrundbildAendern(1).Value()) picFigur.SetDrawWidth(2); })) return;
    if (optHintergrundbildAendern(0).Value()) {
        if (!schritt([&] { LeinwandZweigWaehlen(*this, kLeinwandDruckRahmen, Button, Shift, X, Y, false); })) return;
    } else if (optHintergrundbildAendern(1).Value()) {
        if (!schritt([&] { HintergrundNachPicFigur(); })) return;
        if (!schritt([&] { LeinwandZweigWaehlen(*this, kLeinwandDruckHintergrund, Button, Shift, X, Y, true); }))
            return;
        if (!schritt([&] { PicFigurNachHintergrund(); })) return;
        if (!schritt([] { rt::DoEvents(); })) return;
    }
    schritt([&] { if (Button > 0) --PicFigur_MausZaehler; });
}

void FrmHaupt::picFigur_MouseMove(int Button, int Shift, float X, float Y) {
    rt::ErrorTrap trap("picFigur_MouseMove", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).Before([] { frmStartFenster.HideForMessage(); });
    if (PicFigur_Sperren) return;
    // The raw position, before any snap: the same place again costs nothing.
    if (X == AltPicFigurX && Y == AltPicFigurY) return;
    AltPicFigurX = X;
    AltPicFigurY = Y;
    // The polygon's overlap is asked at its release and lasts until the pointer moves again.
    ueberlappZahl = 0;
    bool frei = true;
    if (!trap.Step([&] {
            const int16_t figur = Tracks(EditorSpur).Figur;
            frei = (figur >= 0 || figur == -4) && PicFigur_MausZaehler < 1;
        }))
        return;
    if (!frei) return;
    if (!trap.Step([&] {
            if (Button < 1 || MausKreuzAktiv) {
                PicFigur_MausZaehler = 0;
                EditierenAktiv = false;
            } else {
                ++PicFigur_MausZaehler;
                EditierenAktiv = true;
            }
        }))
        return;
    if (!trap.Step([&] { LeinwandRastenUndKlemmen(X, Y); })) return;
    if (!trap.Step([&] { if (MausKreuzAktiv) MausKreuzVeroeffentlichen(X, Y); })) return;
    // Unlike press and release, the background is not put onto the canvas here: the branches
    // that paint into it do that themselves.
    if (optHintergrundbildAendern(0).Value()) {
        if (!trap.Step([&] { LeinwandZweigWaehlen(*this, kLeinwandZugRahmen, Button, Shift, X, Y, false); })) return;
    } else if (optHintergrundbildAendern(1).Value()) {
        if (!trap.Step([&] { LeinwandZweigWaehlen(*this, kLeinwandZugHintergrund, Button, Shift, X, Y, true); }))
            return;
    }
    if (!trap.Step([&] { if (MausKreuzAktiv) MausKreuzVeroeffentlichen(X, Y); })) return;
    trap.Step([&] { if (Button >= 1) --PicFigur_MausZaehler; });
}

void FrmHaupt::picFigur_MouseUp(int Button, int Shift, float X, float Y) {
    rt::ErrorTrap trap("picFigur_MouseUp", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound});
    // Cancel in the box, and a missing file, end the release after the figure's icon is
    // drawn again; the common end is skipped.
    auto schritt = [&](auto&& anweisung) -> bool {
        if (trap.Step(anweisung)) return true;
        rt::ResumeNext([&] { frmIcons.Refresch_Icon(Tracks(EditorSpur).Figur, 0); });
        return false;
    };
    bool frei = false;
    if (!schritt([&] { frei = Tracks(EditorSpur).Figur >= 0 && !PicFigur_Sperren; })) return;
    if (!frei) return;
    // The gesture ends with this release, however the release ends.
    struct GesteEnde {
        ~GesteEnde() { AnhaengenGesteBeginnen(); }
    } gesteEnde;
    if (!schritt([&] { LeinwandRastenUndKlemmen(X, Y); })) return;
    LeinwandLoslassenBeendet = false;
    if (optHintergrundbildAendern(0).Value()) {
        if (!schritt([&] { LeinwandZweigWaehlen(*this, kLeinwandLoslassenRahmen, Button, Shift, X, Y, false); }))
            return;
        // A branch that ended the release at once leaves the canvas as it is.
        if (LeinwandLoslassenBeendet) {
            LeinwandLoslassenBeendet = false;
            return;
        }
    } else if (optHintergrundbildAendern(1).Value()) {
        if (!schritt([&] { HintergrundNachPicFigur(); })) return;
        if (!schritt([&] { LeinwandZweigWaehlen(*this, kLeinwandLoslassenHintergrund, Button, Shift, X, Y, true); }))
            return;
        if (!schritt([&] { PicFigurNachHintergrund(); })) return;
    }
    // The common end of every release.
    if (!schritt([&] { PicFigur_MausZaehler = 0; })) return;
    if (!schritt([&] { picFigur.SetDrawWidth(1); })) return;
    if (!schritt([&] { BildMalen(EditorSpur, false); })) return;
    if (!schritt([&] { EditierenAktiv = false; })) return;
    schritt([&] { frmIcons.Refresch_Icon(Tracks(EditorSpur).Figur, 0); });
}
