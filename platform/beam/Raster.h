#pragma once
// The software rasteriser behind the software beam view: what a fixed-function pipeline does
// with a Scene (Scene.h names the two ways). Vertices are transformed to clip space, clipped
// to the depth range (flat: -1 <= z <= 1; perspective: between the near and far planes),
// divided and mapped to the image (x -1..1 left to right, y -1..1 bottom to top, pixel centres
// at half-integers), and every fragment is blended additively, each channel saturating at 255.
// Triangles follow the top-left fill rule (no seams, no doubled pixels along shared edges);
// lines are aliased, a width w line covers w pixels across its minor axis, and a line whose
// ends meet is a w x w dot. Colour, alpha and
// depth are planes over the screen (the simulation's primitives have one colour each).
#include "platform/beam/Scene.h"
#include "platform/gfx/Image.h"

#include <vector>

namespace beam {

class Raster {
public:
    // Clears `target` to black and draws the scene into it (a perspective scene fills the
    // whole target: stretching it to a view is the caller's part).
    void Render(const Scene& scene, gfx::Image& target);
    // The line width in force (set by the last flat frame's picture lines; 1 at first).
    float LineWidth() const noexcept { return lineWidth_; }

private:
    struct H {
        float x, y, z, w, r, g, b, a; // clip space
    };
    struct P {
        float x, y, z, r, g, b, a; // window x, y in pixels (y down), z the depth
    };
    H Transform(const Vertex& v) const;
    P ToWindow(const H& h) const;
    static H Lerp(const H& s, const H& e, float t);
    // Signed distances to the near and far planes (inside: both >= 0).
    float NearDist(const H& h) const noexcept { return h.z + nearW_ * h.w; }
    static float FarDist(const H& h) noexcept { return h.w - h.z; }
    void ClippedTriangle(const H& a, const H& b, const H& c);
    void ClippedLine(const H& a, const H& b, int width);
    template <bool Depth>
    void Triangle(const P& a, const P& b, const P& c);
    template <bool Depth>
    void Line(const P& a, const P& b, int width);
    void Blend(int x, int y, float r, float g, float b, float a);

    gfx::Image* target_ = nullptr;
    int w_ = 0, h_ = 0;
    Matrix m_ = Identity();
    // Flat: the near plane is z = -w; perspective: z = 0.
    float nearW_ = 1;
    bool depth_ = false;
    bool alphaBlend_ = true;
    std::vector<float> depthBuffer_;
    float lineWidth_ = 1;
};

} // namespace beam
