#pragma once
// A beam view draws Scenes into a window's client area as it is at the time of drawing. Each
// view is one rendering context: only the newest view of a window is meant to be drawn with,
// and destroying a view releases its context.
//
// Backends: the software backend draws into the form's own surface (always available, used
// by tests and wherever no OpenGL exists); a front-end may install a factory that makes
// hardware views (OpenGL over the client area). A factory returns nullptr when it cannot
// make a context on that window; the caller reports it.
#include "platform/beam/Scene.h"

#include <functional>
#include <memory>

namespace rt {
class Form;
}

namespace beam {

class View {
public:
    virtual ~View() = default;
    // Clears to black, draws the scene and shows it.
    virtual void Draw(const Scene& scene) = 0;
    // Width and height in pixels of the client area it draws into: as it was when the view
    // was made, or at its last draw (a view follows the client area it is drawn on).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // How often per second the screen it shows on is refreshed: drawing more often shows
    // nothing more.
    virtual double RefreshRate() const { return 60; }
};

using Factory = std::function<std::unique_ptr<View>(rt::Form& form)>;

// Installs the factory Create uses (empty: the software backend); returns the previous one.
Factory SetFactory(Factory factory);
// A view on `form`'s client area from the installed factory; nullptr when none can be made.
std::unique_ptr<View> Create(rt::Form& form);
// The software backend on `form`'s surface.
std::unique_ptr<View> CreateSoftware(rt::Form& form);

} // namespace beam
