/*
 * Implements two controls that hold others: a captioned frame, and a picture box that is also a
 * drawing canvas. Accessors load the form through Touch; setters then check, store and announce
 * the value. The picture box derives its canvas's pixel size from the control's twips in
 * SizeChanged, which geometry, border, reset and copy changes all reach. AutoSize goes the other
 * way, turning a picture's pixels into twips.
 */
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
    // Must come before Styled::Reset, which copies these defaults into the live colours.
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
    // The outer size stays the same, but the inset switches between 0 and 2 pixels a side, so the
    // surface size must be worked out again.
    SizeChanged();
}

bool PictureBox::AutoSize() const {
    Touch();
    return autoSize_;
}

void PictureBox::SetAutoSize(bool on) {
    Touch();
    autoSize_ = on;
    // Assigning the current picture again runs the sizing in SetPicture. Turning AutoSize off
    // leaves the size as it is.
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

void PictureBox::CanvasPropertyChanged(gfx::CanvasProp p) { Changed(detail::ToProp(p)); }

void PictureBox::SetPicture(const gfx::Image& picture) {
    BeforeCanvasUse(); // AutoSize is read after the design pass
    if (autoSize_ && !picture.Empty()) {
        const int inset = ClientInsetPx();
        // The border is added on both sides: a bordered 100 by 50 picture needs 104 by 54 pixels,
        // or 1560 by 810 twips; SizeChanged takes the 4 off again.
        SetBoundsTwips({}, {}, (picture.Width() + 2 * inset) * 15.0, (picture.Height() + 2 * inset) * 15.0);
    }
    gfx::Canvas::SetPicture(picture);
}

void PictureBox::Refresh() {
    BeforeCanvasUse(); // loaded before Paint can run
    if (!AutoRedraw() && !inPaint_ && !Quiet()) {
        // A Paint handler that calls Refresh skips this block instead of recursing. The destructor
        // of done clears the flag even if the handler throws.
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
    // Clamped because the border can exceed the control: 15 twips is 1 pixel, less 4 gives -3, so
    // 0.
    int w = std::max(0, static_cast<int>(std::lround(r.width / 15.0)) - 2 * inset);
    int h = std::max(0, static_cast<int>(std::lround(r.height / 15.0)) - 2 * inset);
    // Changes too small to alter the pixel size raise no Resize: 1215 and 1218 twips both round to
    // 81 pixels.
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
    // Set before Control::Reset, which calls SizeChanged and so reads the border through
    // ClientInsetPx.
    borderStyle_ = 1;
    autoSize_ = false;
    align_ = 0;
    appearance_ = 1;
    Control::Reset();
    ResetDrawingState();
}

void PictureBox::CopyFrom(const Component& lowest) {
    const auto& from = static_cast<const PictureBox&>(lowest);
    // Copied before Control::CopyFrom, whose SizeChanged call needs the new border.
    borderStyle_ = from.borderStyle_;
    autoSize_ = from.autoSize_;
    align_ = from.align_;
    appearance_ = from.appearance_;
    Control::CopyFrom(lowest);
    CopyDrawingState(from);
}

} // namespace rt
