// The software backend: renders a flat scene straight onto the form's surface, into the
// largest square centred in its client area (the rest black), and when nothing else drew on
// the surface since its last frame clears and shows anew only what that frame and this one
// lit; renders a perspective scene into an image of its camera's size and stretches that over
// the whole client area as it is at the time of drawing.
#include "platform/beam/Raster.h"
#include "platform/beam/View.h"
#include "platform/forms/Form.h"

#include <algorithm>
#include <cstdint>

namespace beam {
namespace {

class SoftwareView : public View {
public:
    explicit SoftwareView(rt::Form& form) : form_(form), breite_(form.ClientWidthPx()), hoehe_(form.ClientHeightPx()) {}

    void Draw(const Scene& scene) override {
        if (scene.camera) {
            letztes_.da = false;
            const int w = scene.camera->width > 0 ? scene.camera->width : breite_;
            const int h = scene.camera->height > 0 ? scene.camera->height : hoehe_;
            if (target_.Width() != w || target_.Height() != h) target_ = gfx::Image(w, h);
            raster_.Render(scene, target_);
            if (!Visible() || target_.Empty()) return;
            form_.PaintPicture(target_, form_.ScaleLeft(), form_.ScaleTop(), form_.ScaleWidth(), form_.ScaleHeight());
            return;
        }
        // The client area as it is now (a device kept through a resize draws flat too).
        breite_ = form_.ClientWidthPx();
        hoehe_ = form_.ClientHeightPx();
        if (!Visible()) return;
        // The cube in the centred square, drawn in place on the form's surface (no copy of the
        // frame is painted); the margins black.
        const int seite = std::min(breite_, hoehe_), x = (breite_ - seite) / 2, y = (hoehe_ - seite) / 2;
        // Nothing drawn on the surface since the last frame (the surface's revision is the one
        // it left): the margins are still black, and so is the square but for what that frame
        // lit, so neither is written again.
        const bool wieVerlassen = letztes_.da && form_.Revision() == letztes_.revision;
        form_.DrawPixels([&](gfx::Image& flaeche) {
            const bool unveraendert = wieVerlassen && &flaeche == letztes_.flaeche && flaeche.Width() == letztes_.breite &&
                                      flaeche.Height() == letztes_.hoehe && breite_ == letztes_.breite && hoehe_ == letztes_.hoehe;
            letztes_.flaeche = &flaeche;
            letztes_.breite = flaeche.Width();
            letztes_.hoehe = flaeche.Height();
            // The surface's revision with this frame on it (whatever draws next changes it).
            letztes_.revision = form_.Revision();
            if (!unveraendert) {
                flaeche.FillRect(0, 0, breite_, y, 0);
                flaeche.FillRect(0, y + seite, breite_, hoehe_, 0);
                flaeche.FillRect(0, y, x, y + seite, 0);
                flaeche.FillRect(x + seite, y, breite_, y + seite, 0);
                raster_.Render(scene, flaeche, x, y, seite, seite);
                return gfx::Canvas::PixelArea{0, 0, breite_, hoehe_};
            }
            const PixelRect vorher = letztes_.lit;
            raster_.Render(scene, flaeche, x, y, seite, seite, vorher);
            // What changed: what the last frame lit (now cleared) and what this one lit.
            PixelRect r = raster_.Lit();
            if (r.Empty())
                r = vorher;
            else if (!vorher.Empty())
                r = {std::min(r.x0, vorher.x0), std::min(r.y0, vorher.y0), std::max(r.x1, vorher.x1), std::max(r.y1, vorher.y1)};
            if (r.Empty()) return gfx::Canvas::PixelArea{};
            return gfx::Canvas::PixelArea{x + r.x0, y + r.y0, x + r.x1, y + r.y1};
        });
        // Only a surface of the client's size is left as described (one being resized is not).
        letztes_.da = letztes_.breite == breite_ && letztes_.hoehe == hoehe_;
        letztes_.lit = raster_.Lit();
    }
    int Width() const override { return breite_; }
    int Height() const override { return hoehe_; }

private:
    bool Visible() const { return form_.IsLoaded() && form_.ClientWidthPx() > 0 && form_.ClientHeightPx() > 0; }

    rt::Form& form_;
    int breite_, hoehe_; // the client area at the last flat frame (at first: when made)
    gfx::Image target_;  // a perspective scene's render target
    Raster raster_;
    // What the last flat frame left on the surface: the layer it drew on at its size, the
    // surface's revision after it, and where in the square it may have lit pixels.
    struct Verlassen {
        bool da = false;
        const gfx::Image* flaeche = nullptr;
        int breite = 0, hoehe = 0;
        std::uint64_t revision = 0;
        PixelRect lit;
    } letztes_;
};

} // namespace

std::unique_ptr<View> CreateSoftware(rt::Form& form) { return std::make_unique<SoftwareView>(form); }

} // namespace beam
