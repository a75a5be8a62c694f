// The background picture under the canvas: loading and removing it, and the raster colouring,
// which gives the points of a frame the picture's colour under them or, for a frame without
// points, lays a raster of new coloured points over the marked rectangle into frame 0 of the
// working figure.
//
// Beyond the plain command: a line raster needs a grid value above 0 (its steps would never
// advance), every raster position is clamped to the coordinate range, a raster stops with a
// message when frame 0 of the working figure is full, and the edited track is left on the frame
// that was current when the command started.
#include "editor/editing/RasterColour.h"

#include "editor/canvas/CanvasView.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/generators/QDB_Import_Export.h"
#include "editor/generators/frmRasterSelect.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

bool RasterFarbeLaeuft = false;

namespace {

constexpr int kTextBildWaehlen = 194;
constexpr int kTextBilderFilter = 1741;
constexpr int kTextAlleFrames = 740;
constexpr int kTextGeblankteLassen = 67;
constexpr int kTextKeinStil = 814;
constexpr int kTextRasterOhneRasterwert = 1878;
constexpr int kTextRasterFrameVoll = 1880;
constexpr int32_t kRasterRot = 255, kRasterGruen = 65280;

enum class RasterAntwort { Keine, Ja, Nein };

// Raised when frame 0 of the working figure cannot take the next pair of points.
struct RasterFrameVoll {};

std::string RasterText(int nummer) { return MessageTable(Sprache, nummer); }

// The persistent image cleared to the canvas's back colour, the screen following it: nothing
// stays of a picture painted earlier.
void RasterLeinwandLeeren(FrmHaupt& h) {
    h.picFigur.SetAutoRedraw(true);
    h.picFigur.Cls();
    h.picFigur.SetAutoRedraw(false);
    h.picFigur.Cls();
}

// The canvas cleared and, with the picture shown, the picture painted into the persistent
// image over the whole coordinate range, where the pixel query reads it.
void RasterAbtastBildMalen(FrmHaupt& h) {
    RasterLeinwandLeeren(h);
    if (!h.Bild) return;
    h.picFigur.SetAutoRedraw(true);
    const gfx::Image& bild = h.imgFigur.Picture();
    if (!bild.Empty()) h.picFigur.PaintPicture(bild, -32768, 32767, 65534, -65534);
}

// A position rounded (halves to even) and clamped to the range of a point coordinate.
int16_t RasterKoordinate(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

int32_t RasterFarbNummer(int32_t rgb) {
    const auto u = static_cast<uint32_t>(rgb);
    return static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF));
}

// Two points at one position into frame 0 of the working figure, or none when they do not fit.
void RasterPaarAnhaengen(int16_t x, int16_t y, int32_t farbe1, int32_t farbe2, bool blank) {
    const auto& frames = Figures(0).Frames;
    if (frames.IsDimensioned() && frames.UBound() >= 0 && frames(0).Punkte.IsDimensioned() &&
        frames(0).Punkte.UBound() + 2 > QDB_Import_Export::kMaxPunkteProFrame)
        throw RasterFrameVoll{};
    QDB_Import_Export::PunktAnhaengen(x, y, farbe1, 0, blank, blank);
    QDB_Import_Export::PunktAnhaengen(x, y, farbe2, 0, blank, blank);
}

// Leaves the edited track on its starting frame and the raster flag down, however the command
// ends.
class RasterEnde {
public:
    explicit RasterEnde(int32_t frame) : frame_(frame) {}
    ~RasterEnde() {
        RasterFarbeLaeuft = false;
        rt::ResumeNext([this] { Tracks(EditorSpur).Frame = frame_; });
    }
    RasterEnde(const RasterEnde&) = delete;
    RasterEnde& operator=(const RasterEnde&) = delete;

private:
    int32_t frame_;
};

} // namespace

// ---- loading and removing the picture ------------------------------------------------------

void FrmHaupt::cmdBild_Click() {
    rt::ErrorTrap trap("Form_cmdBild_Click", "frmHaupt");
    trap.Middle(" wurde ausgeloest in Sub Form_cmdBild_Click von ").QuietOn({53}).CancelRetries().OnAnswer([this](int a) {
        Antwortdbl = a;
    });
    struct Entsperren {
        FrmHaupt& h;
        ~Entsperren() { h.PicFigur_Sperren = false; }
    } entsperren{*this};
    auto schritt = [&trap](auto&& f) { return trap.Step(f); };
    if (!schritt([&] {
            dlgDatei.SetFileName("");
            dlgDatei.SetFilter(RasterText(kTextBilderFilter));
            dlgDatei.SetDialogTitle(RasterText(kTextBildWaehlen));
        }))
        return;
    PicFigur_Sperren = true;
    if (!schritt([&] { dlgDatei.ShowOpen(); })) return;
    if (dlgDatei.FileName().empty()) {
        // The picture stays held for "Hintergrundbild sichtbar", but leaves the canvas.
        Bild = false;
        if (!schritt([&] { RasterLeinwandLeeren(*this); })) return;
        schritt([&] { BildMalen(EditorSpur, false); });
        return;
    }
    // A file that does not decode leaves the background, Bild and the menu's marks as they
    // were: OK after the error box goes on with the redraw alone.
    bool geladen = false;
    if (!schritt([&] {
            imgFigur.SetPicture(gfx::Image::Load(dlgDatei.FileName()));
            geladen = true;
        }))
        return;
    if (!geladen) {
        schritt([&] { BildMalen(EditorSpur, false); });
        return;
    }
    if (!schritt([&] {
            mnuHintergrundbildAktievSchalten.SetChecked(true);
            mnuHintergrundUnsichtbar.SetChecked(false);
            Bild = true;
        }))
        return;
    schritt([&] { BildMalen(EditorSpur, false); });
}

void FrmHaupt::cmdBildLoeschen_Click() {
    Bild = false;
    picFigur.Cls();
    picFigur.SetAutoRedraw(true);
    picFigur.Cls();
    picFigur.Refresh();
    imgFigur.SetPicture(picFigur.Image());
    picFigur.SetAutoRedraw(false);
    rt::DoEvents();
    BildMalen(EditorSpur, false);
}

// ---- raster colouring ----------------------------------------------------------------------

namespace {

class RasterFaerben {
public:
    RasterFaerben(FrmHaupt& h, rt::ErrorTrap& trap) : h_(h), trap_(trap) {}

    // Recolours points 2 … n of the current frame from the picture under them.
    void Umfaerben(int16_t n, RasterAntwort a740, RasterAntwort& a67) {
        if (a740 == RasterAntwort::Nein || (a740 == RasterAntwort::Ja && Tracks(EditorSpur).Frame == 0))
            Schritt([&] {
                frmStartFenster.HideForMessage();
                a67 = rt::MsgBox(RasterText(kTextGeblankteLassen), rt::vbYesNo) == rt::vbYes ? RasterAntwort::Ja
                                                                                             : RasterAntwort::Nein;
            });
        Schritt([&] { RasterAbtastBildMalen(h_); });
        for (long k = 2; k <= n; ++k)
            Schritt([&] {
                LaserPoint& p = Figures(Tracks(EditorSpur).Figur).Frames(Tracks(EditorSpur).Frame).Punkte(k);
                const int32_t c = RasterFarbNummer(h_.picFigur.Point(p.X, p.Y));
                if (p.Farbe != 0 || a67 == RasterAntwort::Nein) p.Farbe = c;
            });
        Schritt([&] { h_.BildMalen(EditorSpur, false); });
    }

    // Builds a raster into frame 0 of the working figure. False: the command ends here.
    bool Bauen() {
        Schritt([&] {
            RasterAbtastBildMalen(h_);
            RasterFarbeLaeuft = true;
        });
        Schritt([&] {
            if (h_.MarkierungStartX > h_.MarkierungZielX) std::swap(h_.MarkierungStartX, h_.MarkierungZielX);
            if (h_.MarkierungStartY > h_.MarkierungZielY) std::swap(h_.MarkierungStartY, h_.MarkierungZielY);
        });
        x0_ = h_.MarkierungStartX;
        x1_ = h_.MarkierungZielX;
        y0_ = h_.MarkierungStartY;
        y1_ = h_.MarkierungZielY;
        Schritt([&] {
            frmRasterSelect.Show(rt::vbModal);
            while (frmRasterSelect.Visible()) rt::DoEvents();
        });
        Schritt([&] { RasterAbtastBildMalen(h_); });
        bool weiter = true;
        try {
            if (frmRasterSelect.optRasterStyle(1).Value()) {
                Spirale();
            } else if (frmRasterSelect.optRasterStyle(0).Value()) {
                weiter = Linien();
            } else {
                Schritt([&] { rt::MsgBox(RasterText(kTextKeinStil), rt::vbOKOnly); });
            }
        } catch (const RasterFrameVoll&) {
            Schritt([&] { rt::MsgBox(RasterText(kTextRasterFrameVoll), rt::vbOKOnly); });
            voll_ = true;
        }
        if (!weiter) return false;
        Schritt([&] { h_.BildMalen(EditorSpur, false); });
        RasterFarbeLaeuft = false;
        return !voll_;
    }

private:
    template <class F>
    void Schritt(F&& f) {
        trap_.Step(f);
    }

    // One sample: its colour read, the pair (previous, sampled) appended, the red mark.
    void Abtasten(int16_t x, int16_t y, int32_t& vorige) {
        int32_t v = 0;
        Schritt([&] { v = h_.picFigur.Point(x, y); });
        Schritt([] { rt::DoEvents(); });
        Schritt([&] { RasterPaarAnhaengen(x, y, vorige, v, false); });
        Schritt([&] { h_.picFigur.PSet(x, y, kRasterRot); });
        Schritt([] { rt::DoEvents(); });
        vorige = v;
    }

    // Rows from the bottom edge up, each from left to right, closed by a blanked row end.
    bool Linien() {
        const float g = RasterWert;
        if (!(g > 0)) {
            Schritt([&] { rt::MsgBox(RasterText(kTextRasterOhneRasterwert), rt::vbOKOnly); });
            return true;
        }
        Schritt([&] { RasterAbtastBildMalen(h_); });
        const float schrittY = g * 50.0f, schrittX = g * 100.0f;
        for (float Y = static_cast<float>(y0_); Y <= static_cast<float>(y1_); Y += schrittY) {
            const int16_t y = RasterKoordinate(Y);
            float X = static_cast<float>(x0_);
            int32_t vorige = 0;
            Schritt([] { rt::DoEvents(); });
            Schritt([&] { RasterPaarAnhaengen(RasterKoordinate(X), y, 0, 0, true); });
            for (; X <= static_cast<float>(x1_); X += schrittX) {
                Abtasten(RasterKoordinate(X), y, vorige);
                if (!RasterFarbeLaeuft) return false;
            }
            const int16_t x = RasterKoordinate(X);
            Schritt([] { rt::DoEvents(); });
            Schritt([&] { RasterPaarAnhaengen(x, y, vorige, 0, true); });
            Schritt([&] { h_.picFigur.PSet(x, y, kRasterGruen); });
            Schritt([] { rt::DoEvents(); });
        }
        return true;
    }

    // Outward from the rectangle's centre, clockwise from the +Y axis, until the radius reaches
    // the mean of the half width and half height.
    void Spirale() {
        const double g = RasterWert;
        const double cx = std::nearbyint((static_cast<double>(x0_) + x1_) / 2);
        const double cy = std::nearbyint((static_cast<double>(y0_) + y1_) / 2);
        const double grenze = ((static_cast<double>(x1_) - x0_) / 2 + (static_cast<double>(y1_) - y0_) / 2) / 2;
        double r = 5;
        double a = 0;
        int32_t vorige = 0;
        Schritt([&] { RasterAbtastBildMalen(h_); });
        do {
            const double d = (g / 4 + 1) * 200;
            // Far out the step would round to 0 degrees and the radius stop growing: the
            // spiral would never end. At least one degree, and at least one unit outward.
            const double s = std::max(1.0, std::min(90.0, std::nearbyint(d / (2 * 3.1415 * r / 360))));
            a += s;
            if (a > 360) a -= 360;
            r = std::max(r + 1, std::nearbyint(r + (g / 4 + 1) * s / 2));
            const auto X = static_cast<float>(cx + r * std::sin(a * 0.017453292519943278));
            const auto Y = static_cast<float>(cy + r * std::cos(a * 0.017453292519943278));
            Abtasten(RasterKoordinate(X), RasterKoordinate(Y), vorige);
        } while (RasterFarbeLaeuft && r < grenze);
    }

    FrmHaupt& h_;
    rt::ErrorTrap& trap_;
    int32_t x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
    bool voll_ = false;
};

} // namespace

void FrmHaupt::cmdRasterFarbe_Click() {
    // One Undo gives back the edited figure as it was (or, where no undo step can be kept, its
    // unsaved changes are asked about first; cancelled, nothing changes).
    FigurErsetzen ersetzen(Tracks(EditorSpur).Figur, FigurErsetzen::Art::Bearbeiten);
    if (!ersetzen.Weiter()) return;
    rt::ErrorTrap trap("cmdRasterFarbe_Click", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    RasterEnde ende(Tracks(EditorSpur).Frame);
    RasterFaerben faerben(*this, trap);

    trap.Step([] {
        Modul_Global::Warte(300);
        rt::DoEvents();
    });
    int32_t erster = Tracks(EditorSpur).Frame, letzter = erster;
    RasterAntwort a740 = RasterAntwort::Keine, a67 = RasterAntwort::Keine;
    trap.Step([&] {
        const auto& frames = Figures(Tracks(EditorSpur).Figur).Frames;
        if (!frames.IsDimensioned() || frames.UBound() <= 0) return;
        frmStartFenster.HideForMessage();
        a740 = rt::MsgBox(RasterText(kTextAlleFrames), rt::vbYesNo) == rt::vbYes ? RasterAntwort::Ja : RasterAntwort::Nein;
        if (a740 == RasterAntwort::Ja) {
            erster = 0;
            letzter = static_cast<int32_t>(frames.UBound());
        }
    });
    for (int32_t frame = erster; frame <= letzter; ++frame) {
        int16_t n = 0;
        if (!trap.Step([&] {
                TrackState& spur = Tracks(EditorSpur);
                spur.Frame = frame;
                n = Funktion_Punktzahl(spur.Figur, spur.Frame);
            }))
            return;
        if (n == 0) {
            if (!faerben.Bauen()) return;
        } else {
            faerben.Umfaerben(n, a740, a67);
        }
    }
}
