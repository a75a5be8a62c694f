// The software backend: renders a flat scene straight onto the form's surface, into the
// largest square centred in its client area (the rest black); renders a perspective scene
// into an image of its camera's size and stretches that over the whole client area as it is
// at the time of drawing.
#include "platform/beam/Raster.h"
#include "platform/beam/View.h"
#include "platform/forms/Form.h"

#include <algorithm>

namespace beam {
namespace {

class SoftwareView : public View {
public:
    explicit SoftwareView(rt::Form& form) : form_(form), breite_(form.ClientWidthPx()), hoehe_(form.ClientHeightPx()) {}

    void Draw(const Scene& scene) override {
        if (scene.camera) {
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
        form_.DrawPixels(0, 0, breite_, hoehe_, [&](gfx::Image& flaeche) {
            flaeche.FillRect(0, 0, breite_, y, 0);
            flaeche.FillRect(0, y + seite, breite_, hoehe_, 0);
            flaeche.FillRect(0, y, x, y + seite, 0);
            flaeche.FillRect(x + seite, y, breite_, y + seite, 0);
            raster_.Render(scene, flaeche, x, y, seite, seite);
        });
    }
    int Width() const override { return breite_; }
    int Height() const override { return hoehe_; }

private:
    bool Visible() const { return form_.IsLoaded() && form_.ClientWidthPx() > 0 && form_.ClientHeightPx() > 0; }

    rt::Form& form_;
    int breite_, hoehe_; // the client area at the last flat frame (at first: when made)
    gfx::Image target_;  // a perspective scene's render target
    Raster raster_;
};

} // namespace

std::unique_ptr<View> CreateSoftware(rt::Form& form) { return std::make_unique<SoftwareView>(form); }

} // namespace beam
