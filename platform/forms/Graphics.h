/*
 * Declares three controls that have no window of their own and report their kind under the
 * language's name. They share one pattern: a constructor for a named control and one for an
 * ElementKey, properties as getter and setter pairs, and private state that Reset returns to its
 * defaults and CopyFrom takes over from a control of the same class. ImageControl and Shape keep
 * that state in a Props struct, LineControl in separate members.
 */
#pragma once
// The windowless graphic controls: Image (ImageControl), Shape and Line (LineControl). The
// C++ names differ from the language's where they would clash with drawing methods of the
// form (Line) or with gfx::Image.
#include "platform/forms/Control.h"
#include "platform/gfx/Image.h"

#include <string>

namespace rt {

class ImageControl : public Control {
public:
    ImageControl(Form& owner, std::string name);
    explicit ImageControl(const ElementKey& key);
    const char* KindName() const noexcept override { return "Image"; }
    bool IsWindowed() const noexcept override { return false; }

    // Returns a reference to the stored picture, so a later SetPicture or Reset changes what the
    // caller sees. Copy it to keep the old one.
    const gfx::Image& Picture() const;
    // Without Stretch the control takes the picture's size.
    void SetPicture(const gfx::Image& picture);
    bool Stretch() const;
    void SetStretch(bool on);
    int BorderStyle() const;
    void SetBorderStyle(int style);
    int Appearance() const;
    void SetAppearance(int appearance);

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    // Reset and CopyFrom replace this as a whole, so a new member needs an initialiser here and
    // must be copyable.
    struct Props {
        gfx::Image picture;
        bool stretch = false;
        int borderStyle = 0;
        int appearance = 1;
    };
    Props p_;
};

// One class covers the kinds 0 to 5. The kind is a plain value, so changing it keeps the colours,
// border and fill already set.
class Shape : public Control {
public:
    Shape(Form& owner, std::string name);
    explicit Shape(const ElementKey& key);
    const char* KindName() const noexcept override { return "Shape"; }
    bool IsWindowed() const noexcept override { return false; }

    int ShapeKind() const; // the language's Shape property
    void SetShapeKind(int shape); // vbShapeRectangle ... vbShapeRoundedSquare
    std::int32_t BackColor() const;
    void SetBackColor(std::int32_t c);
    int BackStyle() const;
    void SetBackStyle(int style);
    std::int32_t BorderColor() const;
    void SetBorderColor(std::int32_t c);
    int BorderStyle() const;
    void SetBorderStyle(int style); // 0 transparent ... 6 inside solid
    int BorderWidth() const;
    // The upper limit is 8192; a value outside the range raises the invalid-property error.
    void SetBorderWidth(int width); // >= 1
    std::int32_t FillColor() const;
    void SetFillColor(std::int32_t c);
    int FillStyle() const;
    void SetFillStyle(int style);
    int DrawMode() const;
    void SetDrawMode(int mode);

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    struct Props {
        int shape = vbShapeRectangle;
        std::int32_t backColor = vbWindowBackground;
        int backStyle = vbTransparent;
        std::int32_t borderColor = vbWindowText;
        int borderStyle = 1;
        int borderWidth = 1;
        std::int32_t fillColor = vbBlack;
        int fillStyle = vbFSTransparent;
        int drawMode = vbCopyPen;
    };
    Props p_;
};

// Described by two end points instead of a rectangle. Nothing sorts them, so x2 may be smaller
// than x1, and code that needs a bounding box has to take the minimum and maximum itself.
class LineControl : public Control {
public:
    LineControl(Form& owner, std::string name);
    explicit LineControl(const ElementKey& key);
    const char* KindName() const noexcept override { return "Line"; }
    bool IsWindowed() const noexcept override { return false; }

    // End points in the container's units (stored in twips).
    double X1() const;
    void SetX1(double v);
    double Y1() const;
    void SetY1(double v);
    double X2() const;
    void SetX2(double v);
    double Y2() const;
    void SetY2(double v);
    std::int32_t BorderColor() const;
    void SetBorderColor(std::int32_t c);
    int BorderStyle() const;
    void SetBorderStyle(int style);
    int BorderWidth() const;
    void SetBorderWidth(int width);
    int DrawMode() const;
    void SetDrawMode(int mode);

    // Twips relative to the container's client area (front-end).
    struct Ends {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    // Hands out a copy and, unlike X1 to Y2, neither calls Touch nor converts units.
    Ends EndsTwips() const noexcept { return ends_; }

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    // Reset repeats the defaults of these members; keep both places alike.
    Ends ends_;
    std::int32_t borderColor_ = vbWindowText;
    int borderStyle_ = 1;
    int borderWidth_ = 1;
    int drawMode_ = vbCopyPen;
};

} // namespace rt
