#pragma once
// The software rasteriser behind the software beam view: what a fixed-function pipeline
// with identity projection does with a Scene. Vertices are rotated, clipped to -1 <= z <= 1,
// mapped to the image (x -1..1 left to right, y -1..1 bottom to top, pixel centres at
// half-integers), and every fragment is blended additively with its source alpha, each
// channel saturating at 255. Triangles follow the top-left fill rule (no seams, no doubled
// pixels along shared edges); lines are aliased, a width w line covers w pixels across its
// minor axis.
#include "platform/beam/Scene.h"
#include "platform/gfx/Image.h"

namespace beam {

class Raster {
public:
    // Clears `target` to black and draws the scene into it.
    void Render(const Scene& scene, gfx::Image& target);
    // The line width in force (set by the last frame's picture lines; 1 at first).
    float LineWidth() const noexcept { return lineWidth_; }

private:
    struct P {
        float x, y, z, r, g, b, a; // window x, y in pixels (y down)
    };
    P Transform(const Vertex& v) const;
    void Triangle(const P& a, const P& b, const P& c);
    void ClippedTriangle(const P& a, const P& b, const P& c);
    void Line(P a, P b, int width);
    void Blend(int x, int y, float r, float g, float b, float a);

    gfx::Image* target_ = nullptr;
    int w_ = 0, h_ = 0;
    float m_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float lineWidth_ = 1;
};

} // namespace beam
