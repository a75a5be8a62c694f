#pragma once
// Frame and PictureBox: controls that hold other controls (SetContainer). A picture box is
// also a drawing surface (gfx::Canvas): picFigur.Line(...), picFigur.ScaleWidth(). Its pixel
// size follows the control's size (twips / 15, less a 2-pixel border with BorderStyle 1), and
// mouse positions arrive in its scale.
#include "platform/forms/Control.h"
#include "platform/gfx/Canvas.h"

#include <functional>
#include <string>

namespace rt {

class Frame : public Styled {
public:
    Frame(Form& owner, std::string name);
    explicit Frame(const ElementKey& key);
    const char* KindName() const noexcept override { return "Frame"; }
    bool IsContainer() const noexcept override { return true; }

    const std::string& Caption() const;
    void SetCaption(std::string caption);
    int BorderStyle() const;
    void SetBorderStyle(int style); // 0 none, 1 single

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    std::string caption_;
    int borderStyle_ = 1;
};

class PictureBox : public Control, public gfx::Canvas {
public:
    PictureBox(Form& owner, std::string name);
    explicit PictureBox(const ElementKey& key);
    const char* KindName() const noexcept override { return "PictureBox"; }
    bool CanFocus() const noexcept override { return true; }
    bool IsContainer() const noexcept override { return true; }

    using Control::Visible; // the surface's Visible() is ScreenImage()
    int BorderStyle() const;
    void SetBorderStyle(int style); // 0 none, 1 fixed single
    bool AutoSize() const;
    void SetAutoSize(bool on);       // sizes the control to its Picture
    int Align() const;
    void SetAlign(int align);
    int Appearance() const;
    void SetAppearance(int appearance);

    // The drawing surface's methods and properties (gfx::Canvas) load the form first.
    void SetPicture(const gfx::Image& picture) override; // sizes the control with AutoSize
    void Refresh() override; // raises Paint when AutoRedraw is off

    std::function<void()> Resize, Paint;
    struct ArrayEvents : Control::ArrayEvents {
        std::function<void(int Index)> Resize, Paint;
    };
    void WireArray(ArrayEvents& events, int index);

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;
    void SizeChanged() override;
    int ClientInsetPx() const noexcept override { return borderStyle_ == 1 ? 2 : 0; }
    // Using the surface references the form: it loads; colour and picture changes reach the observer.
    void BeforeCanvasUse() const override { Touch(); }
    void CanvasPropertyChanged(gfx::CanvasProp p) override;

private:
    void Init();
    int borderStyle_ = 1;
    bool autoSize_ = false;
    int align_ = 0;
    int appearance_ = 1;
    bool inPaint_ = false;
};

} // namespace rt
