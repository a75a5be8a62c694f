// The software backend: renders into an image of the client area's size at creation and
// paints it onto the form's surface at the top left of its client area.
#include "platform/beam/Raster.h"
#include "platform/beam/View.h"
#include "platform/forms/Form.h"

namespace beam {
namespace {

class SoftwareView : public View {
public:
    explicit SoftwareView(rt::Form& form) : form_(form), image_(form.ClientWidthPx(), form.ClientHeightPx()) {}

    void Draw(const Scene& scene) override {
        raster_.Render(scene, image_);
        if (!form_.IsLoaded() || form_.ClientWidthPx() <= 0 || form_.ClientHeightPx() <= 0 || image_.Empty()) return;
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
    rt::Form& form_;
    gfx::Image image_;
    Raster raster_;
};

} // namespace

std::unique_ptr<View> CreateSoftware(rt::Form& form) { return std::make_unique<SoftwareView>(form); }

} // namespace beam
