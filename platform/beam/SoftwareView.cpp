// The software backend: renders a flat scene into the largest square centred in an image of
// the client area's size and paints that image onto the form's surface at the top left of its
// client area; renders a perspective scene into an image of its camera's size and
// stretches that over the whole client area as it is at the time of drawing.
#include "platform/beam/Raster.h"
#include "platform/beam/View.h"
#include "platform/forms/Form.h"

#include <algorithm>

namespace beam {
namespace {

class SoftwareView : public View {
public:
    explicit SoftwareView(rt::Form& form) : form_(form), image_(form.ClientWidthPx(), form.ClientHeightPx()) {}

    void Draw(const Scene& scene) override {
        if (scene.camera) {
            const int w = scene.camera->width > 0 ? scene.camera->width : image_.Width();
            const int h = scene.camera->height > 0 ? scene.camera->height : image_.Height();
            if (target_.Width() != w || target_.Height() != h) target_ = gfx::Image(w, h);
            raster_.Render(scene, target_);
            if (!Visible() || target_.Empty()) return;
            form_.PaintPicture(target_, form_.ScaleLeft(), form_.ScaleTop(), form_.ScaleWidth(), form_.ScaleHeight());
            return;
        }
        // The client area as it is now (a device kept through a resize draws flat too).
        if (image_.Width() != form_.ClientWidthPx() || image_.Height() != form_.ClientHeightPx())
            image_ = gfx::Image(form_.ClientWidthPx(), form_.ClientHeightPx());
        // The cube in the centred square; the margins stay black as the image was made (only
        // the square, at the same place for one size, is ever written).
        const int seite = std::min(image_.Width(), image_.Height());
        if (quadrat_.Width() != seite) quadrat_ = gfx::Image(seite, seite);
        raster_.Render(scene, quadrat_);
        image_.CopyFrom(quadrat_, (image_.Width() - seite) / 2, (image_.Height() - seite) / 2);
        if (!Visible() || image_.Empty()) return;
        // The form's scale may be any user scale (inverted axes included): place the image
        // by its pixel extent in scale units, so it lands unmirrored at the top left.
        const double unitsPerPxX = form_.ScaleWidth() / form_.ClientWidthPx();
        const double unitsPerPxY = form_.ScaleHeight() / form_.ClientHeightPx();
        form_.PaintPicture(image_, form_.ScaleLeft(), form_.ScaleTop(), image_.Width() * unitsPerPxX,
                           image_.Height() * unitsPerPxY);
    }
    int Width() const override { return image_.Width(); }
    int Height() const override { return image_.Height(); }

private:
    bool Visible() const { return form_.IsLoaded() && form_.ClientWidthPx() > 0 && form_.ClientHeightPx() > 0; }

    rt::Form& form_;
    gfx::Image image_;
    gfx::Image quadrat_; // a flat scene's square
    gfx::Image target_;  // a perspective scene's render target
    Raster raster_;
};

} // namespace

std::unique_ptr<View> CreateSoftware(rt::Form& form) { return std::make_unique<SoftwareView>(form); }

} // namespace beam
