#pragma once
// One frame of the beam view: translucent sheets (triangles) and lines with a colour and an
// alpha per vertex, drawn rotated and blended additively on black, one of two ways:
// - flat (no camera): the cube -1..1 (x right, y up, z towards the viewer's back) seen
//   straight on in the largest square centred in the view, so the picture keeps its aspect
//   whatever the view's shape (the rest of the view is black); cut off beyond z = -1 and 1; no
//   depth test; each fragment adds its colour times its alpha (source alpha, one);
// - perspective (a camera): world units seen through the camera into a render target of the
//   camera's size, stretched to the view; a depth buffer cleared to 1.0 per frame, a fragment
//   kept when its depth is less than or equal to what is there and then written; each
//   fragment adds its colour whole (one, one: alpha does not weaken it); lines one pixel wide.
// Every channel saturates at full brightness. A line whose two ends are one spot is drawn as a
// dot as wide as the line (a laser's held point), not left out.
#include "platform/beam/Camera.h"

#include <optional>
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
    // Width of the picture lines of flat scenes. Like the rendering state it models it stays
    // in force: the beam lines of the next flat frame are drawn with it too.
    float pictureLineWidth = 1;
    // Degrees. Flat: three successive rotations about X, then Y, then Z of the current
    // matrix (so Z acts on the vertices first). Perspective: the world turns about Y first,
    // then X, then Z.
    float rotX = 0, rotY = 0, rotZ = 0;
    // Set: the scene is drawn in perspective through it.
    std::optional<Camera> camera;

    // Empties the lists but keeps their storage, so a frame rebuilt each pass allocates
    // nothing once the lists have grown.
    void Clear() {
        sheets.clear();
        beams.clear();
        picture.clear();
    }
};

} // namespace beam
