// Picture boxes (painted from the runtime's surface), frames, images, shapes and lines.
#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/Convert.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Graphics.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qtfe {
namespace {

// The sunken 3-D border of picture boxes and images (two pixels), or a flat black line.
void DrawBorder(QPainter& p, const QRect& r, bool threeD) {
    // QPainter's drawRect with a one-pixel pen covers one pixel more than the given size each way,
    // so the rectangle is shrunk: a 10 by 10 area is drawn as 9 by 9 and touches pixels 0 to 9.
    if (!threeD) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // One ring, one pixel wide. QRect's right() and bottom() are the last pixels inside it, so
    // nothing is drawn outside. The second colour goes on last and takes the top right and bottom
    // left corners.
    auto edge = [&](QRect x, std::int32_t topLeft, std::int32_t bottomRight) {
        p.setPen(ToQColor(topLeft));
        p.drawLine(x.left(), x.top(), x.right(), x.top());
        p.drawLine(x.left(), x.top(), x.left(), x.bottom());
        p.setPen(ToQColor(bottomRight));
        p.drawLine(x.left(), x.bottom(), x.right(), x.bottom());
        p.drawLine(x.right(), x.top(), x.right(), x.bottom());
    };
    // The second ring lies one pixel further in, so both together fill the two pixels the paint
    // methods keep free as their inset.
    edge(r, rt::vbButtonShadow, rt::vb3DHighlight);
    edge(r.adjusted(1, 1, -1, -1), rt::vb3DDKShadow, rt::vb3DLight);
}

// ---- PictureBox -------------------------------------------------------------------------------

class PictureWidget : public QWidget {
public:
    // Qt does not erase an opaque widget before paintEvent, so what an earlier paint left would
    // stay wherever the new one draws nothing.
    explicit PictureWidget(rt::PictureBox& pic) : pic_(pic) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!pic_.OwnerForm().IsLoaded()) return;
        QPainter p(this);
        const gfx::Canvas& surface = pic_;
        // PictureBoxView::clientOffset works out the same inset; change both together, or the
        // children and the drawn surface no longer share an origin.
        const int inset = pic_.BorderStyle() == 1 ? 2 : 0;
        if (inset) DrawBorder(p, rect(), pic_.Appearance() == 1);
        const QRect client = rect().adjusted(inset, inset, -inset, -inset);
        const gfx::Image& image = surface.ScreenImage();
        // The back colour is needed only where the surface is too small: a client area of 96 by 46
        // with an image of 96 by 40 would otherwise keep six stale rows.
        if (image.Width() < client.width() || image.Height() < client.height())
            p.fillRect(client, ToQColor(surface.BackColor()));
        // Drawn over the fill at its own size, never scaled, so one surface pixel is one widget
        // pixel.
        p.drawImage(client.topLeft(), WrapImage(image));
    }

private:
    rt::PictureBox& pic_;
};

class PictureBoxView : public ControlView {
public:
    PictureBoxView(Binder& binder, rt::PictureBox& pic) : ControlView(binder, pic), pic_(pic) {
        setWidget(new PictureWidget(pic));
    }

    // The distance from the widget's corner to the client area. BorderStyle is read only while the
    // form is loaded; before that the offset is zero.
    QPoint clientOffset() const override {
        const int inset = pic_.OwnerForm().IsLoaded() && pic_.BorderStyle() == 1 ? 2 : 0;
        return {inset, inset};
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        // Switching the border moves the client area by two pixels, so the children have to be
        // placed again; a repaint alone would leave them where they were.
        case rt::Prop::BorderStyle:
            widget_->update();
            binder_.PlaceChildren(pic_);
            break;
        case rt::Prop::BackColor:
        case rt::Prop::Picture:
        case rt::Prop::Style: widget_->update(); break;
        case rt::Prop::Geometry:
            ControlView::sync(prop);
            widget_->update();
            break;
        default: ControlView::sync(prop); break;
        }
    }

    // update() only schedules a paint and Qt merges pending ones, so a run of drawing calls does
    // not cost a paint each.
    void canvasChanged() override { widget_->update(); }

private:
    rt::PictureBox& pic_;
};

// ---- Frame ------------------------------------------------------------------------------------

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(rt::Frame& frame) : frame_(frame) { setAutoFillBackground(false); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!frame_.OwnerForm().IsLoaded()) return;
        QPainter p(this);
        const QColor back = ToQColor(frame_.BackColor());
        // Filled before the border is tested, so a frame without a border still covers its area
        // with its back colour.
        p.fillRect(rect(), back);
        if (frame_.BorderStyle() != 1) return; // no border, no caption
        const QFontMetrics fm(font());
        // The top line of the box runs through the middle of the caption: with a font height of 16
        // the box starts at 8 and the caption spans 0 to 16.
        const int top = fm.height() / 2;
        const QRect box(0, top, width(), height() - top);
        // An etched line, as the system's group boxes.
        p.setPen(ToQColor(rt::vbButtonShadow));
        // The dark rectangle and the light one are a pixel apart, which gives the groove. In a box
        // 100 wide the dark one covers columns 0 to 98 and the light one 1 to 99, so both stay
        // inside.
        p.drawRect(box.adjusted(0, 0, -2, -2));
        p.setPen(ToQColor(rt::vb3DHighlight));
        p.drawRect(box.adjusted(1, 1, -1, -1));
        const QString caption = ToQt(frame_.Caption());
        if (caption.isEmpty()) return;
        // The caption starts 8 pixels in and has 4 pixels more than its text. The limit of width
        // less 10 stops it 2 pixels before the right edge: at width 100 it ends at 98 at the
        // latest.
        const QRect text(8, 0, std::min(width() - 10, fm.horizontalAdvance(caption) + 4), fm.height());
        // Clears the etched line behind the caption, so it must come after both rectangles and
        // before the text.
        p.fillRect(text, back);
        p.setFont(font());
        p.setPen(ToQColor(isEnabled() ? frame_.ForeColor() : rt::vbGrayText));
        p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    }

private:
    rt::Frame& frame_;
};

class FrameView : public ControlView {
public:
    FrameView(Binder& binder, rt::Frame& frame) : ControlView(binder, frame) { setWidget(new FrameWidget(frame)); }

    // The widget reads these properties from the model whenever it paints, so a repaint is all
    // they need; nothing is copied here.
    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Caption:
        case rt::Prop::BorderStyle:
        case rt::Prop::BackColor:
        case rt::Prop::ForeColor: widget_->update(); break;
        default: ControlView::sync(prop); break;
        }
    }
};

// ---- Image ------------------------------------------------------------------------------------

class ImageWidget : public QWidget {
public:
    // Nothing fills the background here, so whatever lies behind the control shows around the
    // picture and through its transparent parts.
    explicit ImageWidget(rt::ImageControl& image) : image_(image) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!image_.OwnerForm().IsLoaded()) return;
        QPainter p(this);
        const int inset = image_.BorderStyle() == 1 ? 2 : 0;
        if (inset) DrawBorder(p, rect(), image_.Appearance() == 1);
        const gfx::Image& picture = image_.Picture();
        // Tested after the border is drawn, so an image control without a picture still shows its
        // border.
        if (picture.Empty()) return;
        const QRect client = rect().adjusted(inset, inset, -inset, -inset);
        // Stretching fills the whole client area whatever the picture's proportions; otherwise it
        // keeps its own size and the widget's edges cut off the rest.
        if (image_.Stretch())
            p.drawImage(client, WrapImage(picture));
        else
            p.drawImage(client.topLeft(), WrapImage(picture));
    }

private:
    rt::ImageControl& image_;
};

class ImageView : public ControlView {
public:
    ImageView(Binder& binder, rt::ImageControl& image) : ControlView(binder, image) { setWidget(new ImageWidget(image)); }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Picture:
        case rt::Prop::Style:
        case rt::Prop::BorderStyle: widget_->update(); break;
        default: ControlView::sync(prop); break;
        }
    }
};

// ---- Shape and Line ---------------------------------------------------------------------------

Qt::PenStyle PenStyle(int borderStyle) {
    // Style 0 gives no line at all; values without a case, 1 among them, give a solid one.
    switch (borderStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle FillPattern(int fillStyle) {
    // Values without a case give NoBrush, which ShapeWidget takes as no fill. The hatch patterns
    // paint only their lines, so what was painted before shows between them.
    switch (fillStyle) {
    case rt::vbFSSolid: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

class ShapeWidget : public QWidget {
public:
    // The mouse passes through to the widget below, so a shape lying over something does not take
    // its clicks.
    explicit ShapeWidget(rt::Shape& shape) : shape_(shape) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!shape_.OwnerForm().IsLoaded()) return;
        QPainter p(this);
        const int pen = shape_.BorderStyle() == 0 ? 0 : shape_.BorderWidth();
        // A pen straddles its path, so the outline moves in by half its width, and one pixel more
        // at the right and bottom. With width 100 and pen 3 the path runs from 1.5 to 97.5.
        QRectF r = QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0 - 1, -pen / 2.0 - 1);
        const int kind = shape_.ShapeKind();
        const bool square = kind == rt::vbShapeSquare || kind == rt::vbShapeCircle || kind == rt::vbShapeRoundedSquare;
        // Squares and circles take the largest square that fits, centred: in an area of 100 by 60
        // the side is 60, with 20 free at the left and right.
        if (square) {
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        QPainterPath path;
        // The same path serves for the fills and the outline, so they cannot drift apart. Rounded
        // corners have a radius of a sixth of the shorter side, 10 for a side of 60; a kind not
        // named here is a plain rectangle.
        if (kind == rt::vbShapeOval || kind == rt::vbShapeCircle)
            path.addEllipse(r);
        else if (kind == rt::vbShapeRoundedRectangle || kind == rt::vbShapeRoundedSquare)
            path.addRoundedRect(r, std::min(r.width(), r.height()) / 6, std::min(r.width(), r.height()) / 6);
        else
            path.addRect(r);
        // The order matters: the back colour first, the pattern over it, the outline last, so the
        // fills do not cover the inner half of the pen.
        if (shape_.BackStyle() == rt::vbOpaque) p.fillPath(path, ToQColor(shape_.BackColor()));
        if (Qt::BrushStyle b = FillPattern(shape_.FillStyle()); b != Qt::NoBrush)
            p.fillPath(path, QBrush(ToQColor(shape_.FillColor()), b));
        // Without this test a width of 0 would still draw, since Qt takes such a pen as a
        // one-pixel line.
        if (pen > 0) {
            p.setPen(QPen(ToQColor(shape_.BorderColor()), pen, PenStyle(shape_.BorderStyle())));
            p.drawPath(path);
        }
    }

private:
    rt::Shape& shape_;
};

class ShapeView : public ControlView {
public:
    ShapeView(Binder& binder, rt::Shape& shape) : ControlView(binder, shape) { setWidget(new ShapeWidget(shape)); }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Style:
        case rt::Prop::BorderStyle:
        case rt::Prop::BackColor:
        case rt::Prop::ForeColor: widget_->update(); break;
        default: ControlView::sync(prop); break;
        }
    }
};

class LineWidget : public QWidget {
public:
    explicit LineWidget(rt::LineControl& line) : line_(line) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    // Set by LineView::geometryPx and relative to the rectangle it returns, so they hold only
    // while the widget stands at that rectangle.
    QPoint from, to; // in the widget

protected:
    void paintEvent(QPaintEvent*) override {
        if (!line_.OwnerForm().IsLoaded() || line_.BorderStyle() == 0) return;
        QPainter p(this);
        p.setPen(QPen(ToQColor(line_.BorderColor()), line_.BorderWidth(), PenStyle(line_.BorderStyle())));
        p.drawLine(from, to);
    }

private:
    rt::LineControl& line_;
};

class LineView : public ControlView {
public:
    LineView(Binder& binder, rt::LineControl& line) : ControlView(binder, line), line_(line), widget2_(new LineWidget(line)) {
        setWidget(widget2_);
    }

    // The rectangle around both ends, widened by the pen.
    QRect geometryPx() const override {
        const rt::LineControl::Ends e = line_.EndsTwips();
        const QPoint a(Px(e.x1), Px(e.y1)), b(Px(e.x2), Px(e.y2));
        // Half of a thick pen lies outside the line through its ends, and a level line would have
        // hardly any height; the full pen width on every side leaves room for both.
        const int pad = line_.OwnerForm().IsLoaded() ? line_.BorderWidth() : 1;
        QRect r = QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad);
        // Also hands the ends to the widget, although the method is const. Ends (10,20) and
        // (50,40) with a pad of 1 put the corner at (9,19), so the line runs from (1,1) to
        // (41,21).
        widget2_->from = a - r.topLeft();
        widget2_->to = b - r.topLeft();
        return r;
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Style:
        case rt::Prop::BorderStyle:
            // The pen width is part of the rectangle, so a change of style places the widget again
            // before it repaints.
            binder_.Place(*this);
            widget_->update();
            break;
        case rt::Prop::Geometry:
            ControlView::sync(prop);
            // A line can flip to the other diagonal of the same rectangle. The widget then keeps
            // its size and Qt sees no reason to paint, so it is asked for here.
            widget_->update();
            break;
        default: ControlView::sync(prop); break;
        }
    }

private:
    rt::LineControl& line_;
    LineWidget* widget2_;
};

} // namespace

// Tries each kind in turn and returns null for a control that is none of them, so the caller must
// test the result.
std::unique_ptr<ControlView> MakeSurfaceView(Binder& binder, rt::Control& control) {
    if (auto* p = dynamic_cast<rt::PictureBox*>(&control)) return std::make_unique<PictureBoxView>(binder, *p);
    if (auto* f = dynamic_cast<rt::Frame*>(&control)) return std::make_unique<FrameView>(binder, *f);
    if (auto* i = dynamic_cast<rt::ImageControl*>(&control)) return std::make_unique<ImageView>(binder, *i);
    if (auto* s = dynamic_cast<rt::Shape*>(&control)) return std::make_unique<ShapeView>(binder, *s);
    if (auto* l = dynamic_cast<rt::LineControl*>(&control)) return std::make_unique<LineView>(binder, *l);
    return nullptr;
}

} // namespace qtfe
