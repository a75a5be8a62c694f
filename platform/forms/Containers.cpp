#include "platform/forms/Containers.h"

#include "platform/forms/Internal.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>

namespace rt {

// ---- Frame ------------------------------------------------------------------------------------

Frame::Frame(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
Frame::Frame(const ElementKey& key) : Styled(key) { Reset(); }

const std::string& Frame::Caption() const {
    Touch();
    return caption_;
}

void Frame::SetCaption(std::string caption) {
    Touch();
    caption_ = std::move(caption);
    Changed(Prop::Caption);
}

int Frame::BorderStyle() const {
    Touch();
    return borderStyle_;
}

void Frame::SetBorderStyle(int style) {
    Touch();
    if (style != 0 && style != 1) vb::Raise(vb::ErrInvalidPropertyValue);
    borderStyle_ = style;
    Changed(Prop::BorderStyle);
}

void Frame::Reset() {
    SetColorDefaults(vbButtonFace, vbButtonText);
    Styled::Reset();
    caption_.clear();
    borderStyle_ = 1;
}

void Frame::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    const auto& from = static_cast<const Frame&>(lowest);
    caption_ = from.caption_;
    borderStyle_ = from.borderStyle_;
}

// ---- PictureBox -------------------------------------------------------------------------------

namespace {

// The drawing surface's defaults (base-class calls: no loading, no notifications).
void ResetSurface(gfx::Canvas& c) {
    c.gfx::Canvas::Scale();
    c.gfx::Canvas::SetAutoRedraw(false);
    c.SetFontTransparent(true);
    c.SetDrawFont(gfx::FontSpec{});
    c.SetDrawMode(vbCopyPen);
    c.SetDrawWidth(1);
    c.SetDrawStyle(vbSolid);
    c.SetFillStyle(vbFSTransparent);
    c.SetFillColor(vbBlack);
    c.gfx::Canvas::SetForeColor(vbButtonText);
    c.gfx::Canvas::SetPicture(gfx::Image{});
    c.gfx::Canvas::SetBackColor(vbButtonFace);
}

// A run-time Load copies the surface's settings, not what was drawn.
void CopySurface(gfx::Canvas& to, const gfx::Canvas& from) {
    if (from.ScaleMode() == vbUser)
        to.gfx::Canvas::Scale(from.ScaleLeft(), from.ScaleTop(), from.ScaleLeft() + from.ScaleWidth(),
                              from.ScaleTop() + from.ScaleHeight());
    else
        to.SetScaleMode(from.ScaleMode());
    to.gfx::Canvas::SetAutoRedraw(from.AutoRedraw());
    to.SetFontTransparent(from.FontTransparent());
    to.SetDrawFont(from.DrawFont());
    to.SetDrawMode(from.DrawMode());
    to.SetDrawWidth(from.DrawWidth());
    to.SetDrawStyle(from.DrawStyle());
    to.SetFillStyle(from.FillStyle());
    to.SetFillColor(from.FillColor());
    to.gfx::Canvas::SetForeColor(from.ForeColor());
    to.gfx::Canvas::SetBackColor(from.BackColor());
    to.gfx::Canvas::SetPicture(from.Picture());
}

} // namespace

PictureBox::PictureBox(Form& owner, std::string name) : Control(owner, std::move(name)) { Init(); }
PictureBox::PictureBox(const ElementKey& key) : Control(key) { Init(); }

void PictureBox::Init() {
    detail::ConnectCanvas(*this, *this);
    Reset();
}

int PictureBox::BorderStyle() const {
    Touch();
    return borderStyle_;
}

void PictureBox::SetBorderStyle(int style) {
    Touch();
    if (style != 0 && style != 1) vb::Raise(vb::ErrInvalidPropertyValue);
    if (borderStyle_ == style) return;
    borderStyle_ = style;
    Changed(Prop::BorderStyle);
    SizeChanged();
}

bool PictureBox::AutoSize() const {
    Touch();
    return autoSize_;
}

void PictureBox::SetAutoSize(bool on) {
    Touch();
    autoSize_ = on;
    if (on && !Picture().Empty()) SetPicture(Picture());
}

int PictureBox::Align() const {
    Touch();
    return align_;
}

void PictureBox::SetAlign(int align) {
    Touch();
    if (align < 0 || align > 4) vb::Raise(vb::ErrInvalidPropertyValue);
    align_ = align;
    Changed(Prop::Style);
}

int PictureBox::Appearance() const {
    Touch();
    return appearance_;
}

void PictureBox::SetAppearance(int appearance) {
    Touch();
    if (appearance != 0 && appearance != 1) vb::Raise(vb::ErrInvalidPropertyValue);
    appearance_ = appearance;
    Changed(Prop::Style);
}

void PictureBox::Cls() {
    Touch();
    gfx::Canvas::Cls();
}

void PictureBox::Scale(double x1, double y1, double x2, double y2) {
    Touch();
    gfx::Canvas::Scale(x1, y1, x2, y2);
}

void PictureBox::Scale() {
    Touch();
    gfx::Canvas::Scale();
}

double PictureBox::ScaleWidth() const {
    Touch();
    return gfx::Canvas::ScaleWidth();
}

double PictureBox::ScaleHeight() const {
    Touch();
    return gfx::Canvas::ScaleHeight();
}

double PictureBox::ScaleLeft() const {
    Touch();
    return gfx::Canvas::ScaleLeft();
}

double PictureBox::ScaleTop() const {
    Touch();
    return gfx::Canvas::ScaleTop();
}

std::int32_t PictureBox::BackColor() const {
    Touch();
    return gfx::Canvas::BackColor();
}

std::int32_t PictureBox::ForeColor() const {
    Touch();
    return gfx::Canvas::ForeColor();
}

void PictureBox::SetAutoRedraw(bool on) {
    Touch();
    gfx::Canvas::SetAutoRedraw(on);
}

void PictureBox::SetBackColor(std::int32_t c) {
    Touch();
    gfx::Canvas::SetBackColor(c);
    Changed(Prop::BackColor);
}

void PictureBox::SetForeColor(std::int32_t c) {
    Touch();
    gfx::Canvas::SetForeColor(c);
    Changed(Prop::ForeColor);
}

void PictureBox::SetPicture(const gfx::Image& picture) {
    Touch();
    if (autoSize_ && !picture.Empty()) {
        const int inset = ClientInsetPx();
        SetBoundsTwips({}, {}, (picture.Width() + 2 * inset) * 15.0, (picture.Height() + 2 * inset) * 15.0);
    }
    gfx::Canvas::SetPicture(picture);
    Changed(Prop::Picture);
}

void PictureBox::Refresh() {
    Touch();
    if (!AutoRedraw() && !inPaint_ && !Quiet()) {
        inPaint_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{inPaint_};
        Fire(Paint);
    }
    gfx::Canvas::Refresh();
}

void PictureBox::SizeChanged() {
    const Control::Rect r = BoundsTwips();
    const int inset = ClientInsetPx();
    int w = std::max(0, static_cast<int>(std::lround(r.width / 15.0)) - 2 * inset);
    int h = std::max(0, static_cast<int>(std::lround(r.height / 15.0)) - 2 * inset);
    if (w == PixelWidth() && h == PixelHeight()) return;
    SetPixelSize(w, h);
    Fire(Resize);
}

void PictureBox::WireArray(ArrayEvents& events, int index) {
    Control::WireArray(events, index);
    ForwardIndexed(Resize, events.Resize, index);
    ForwardIndexed(Paint, events.Paint, index);
}

void PictureBox::Reset() {
    borderStyle_ = 1;
    autoSize_ = false;
    align_ = 0;
    appearance_ = 1;
    Control::Reset();
    ResetSurface(*this);
}

void PictureBox::CopyFrom(const Component& lowest) {
    const auto& from = static_cast<const PictureBox&>(lowest);
    borderStyle_ = from.borderStyle_;
    autoSize_ = from.autoSize_;
    align_ = from.align_;
    appearance_ = from.appearance_;
    Control::CopyFrom(lowest);
    CopySurface(*this, from);
}

} // namespace rt
