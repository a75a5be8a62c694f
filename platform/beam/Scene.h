#pragma once
// One frame of the beam view: translucent sheets (triangles) and lines with a colour and an
// alpha per vertex, in the cube -1..1 (x right, y up, z towards the viewer's back), drawn
// rotated, with additive blending (source alpha, one) on black.
#include <vector>

namespace beam {

struct Vertex {
    float x = 0, y = 0, z = 0;
    float r = 0, g = 0, b = 0, a = 0; // 0..1
};

struct Scene {
    std::vector<Vertex> sheets;  // triangle list, three vertices each
    std::vector<Vertex> beams;   // line list, two vertices each, drawn after the sheets
    std::vector<Vertex> picture; // line list, drawn last with pictureLineWidth
    // Width of the picture lines. Like the rendering state it models it stays in force: the
    // beam lines of the next frame are drawn with it too.
    float pictureLineWidth = 1;
    // Degrees, applied as three successive rotations about X, then Y, then Z of the
    // current matrix (so Z acts on the vertices first).
    float rotX = 0, rotY = 0, rotZ = 0;

    // Empties the lists but keeps their storage, so a frame rebuilt each pass allocates
    // nothing once the lists have grown.
    void Clear() {
        sheets.clear();
        beams.clear();
        picture.clear();
    }
};

} // namespace beam
