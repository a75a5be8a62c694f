#pragma once
// The camera of a perspective scene and the matrices both backends take their transform from.
// Matrices follow the row-vector convention: a point p becomes p · M, so in A · B the A acts
// first. The view is left-handed (x right, y up, z away from the eye) and the projection maps
// depth to 0 at the near plane and 1 at the far plane.
#include <array>
#include <cstddef>

namespace beam {

struct Camera {
    float eye[3] = {0, 0, 1};
    float at[3] = {0, 0, 0};
    float up[3] = {0, 1, 0};
    float fovY = 1.5707964f; // vertical field of view, radians
    float aspect = 1;        // width over height of the view volume
    float zNear = 0.5f, zFar = 10;
    // The render target in pixels; the finished picture is stretched to the view. 0: the
    // view's own size.
    int width = 0, height = 0;
};

// Rows of four, stored one after the other (so &m[0][0] is 16 floats in a row).
struct Matrix {
    std::array<std::array<float, 4>, 4> rows{};
    std::array<float, 4>& operator[](int i) { return rows[static_cast<std::size_t>(i)]; }
    const std::array<float, 4>& operator[](int i) const { return rows[static_cast<std::size_t>(i)]; }
};

struct Clip {
    float x, y, z, w;
};

Matrix Identity();
Matrix operator*(const Matrix& a, const Matrix& b);
// Rotation by `degrees` about axis 0 (X), 1 (Y) or 2 (Z); the same turn the fixed-function
// pipeline makes of a point for that angle.
Matrix Rotation(int axis, float degrees);
// Left-handed look-at view and perspective from a vertical field of view.
Matrix LookAt(const Camera& c);
Matrix Perspective(const Camera& c);
// The point (x, y, z, 1) · m.
Clip Apply(float x, float y, float z, const Matrix& m);

} // namespace beam
