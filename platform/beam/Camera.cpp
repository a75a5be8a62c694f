/*
 * Builds the 4x4 transforms that Raster chains into one matrix per frame and runs each vertex
 * through. With a camera, the scene's rotations come first, then LookAt, then Perspective; without
 * one, the rotations stand alone. The functions keep no state, so only the order of multiplication
 * matters.
 */
#include "platform/beam/Camera.h"

#include <cmath>

namespace beam {
namespace {

using Vec3 = std::array<float, 3>;

Vec3 KameraNormiert(const Vec3& v) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Also catches a NaN length; a zero vector comes back unchanged instead of being divided by
    // zero.
    if (!(n > 0)) return v;
    return {v[0] / n, v[1] / n, v[2] / n};
}

Vec3 KameraKreuz(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float KameraPunkt(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

} // namespace

Matrix Identity() {
    Matrix m{};
    for (int i = 0; i < 4; ++i) m[i][i] = 1;
    return m;
}

Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * b[3][j];
    return r;
}

Matrix Rotation(int axis, float degrees) {
    const double rad = static_cast<double>(degrees) * 3.14159265358979 / 180.0;
    const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
    // The two axes the turn moves, in the order that makes it counter-clockwise seen from the
    // axis' tip: X turns y towards z, Y turns z towards x, Z turns x towards y.
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    // The turned axis keeps its identity row. Axis 2 gives i = 0, j = 1, so 90 degrees takes (1,
    // 0, 0) to (0, 1, 0).
    Matrix m = Identity();
    m[i][i] = c;
    m[i][j] = s;
    m[j][i] = -s;
    m[j][j] = c;
    return m;
}

Matrix LookAt(const Camera& c) {
    const Vec3 eye{c.eye[0], c.eye[1], c.eye[2]};
    const Vec3 z = KameraNormiert({c.at[0] - eye[0], c.at[1] - eye[1], c.at[2] - eye[2]});
    // `up` must not be parallel to the viewing direction: the cross product would be zero, and x
    // and y with it.
    const Vec3 x = KameraNormiert(KameraKreuz({c.up[0], c.up[1], c.up[2]}, z));
    // Already unit length, since z and x are perpendicular unit vectors.
    const Vec3 y = KameraKreuz(z, x);
    Matrix m{};
    for (int k = 0; k < 3; ++k) {
        m[k][0] = x[k];
        m[k][1] = y[k];
        m[k][2] = z[k];
    }
    // Moves the eye to the origin, measured along the new axes.
    m[3][0] = -KameraPunkt(x, eye);
    m[3][1] = -KameraPunkt(y, eye);
    m[3][2] = -KameraPunkt(z, eye);
    m[3][3] = 1;
    return m;
}

Matrix Perspective(const Camera& c) {
    const float yScale = static_cast<float>(1.0 / std::tan(static_cast<double>(c.fovY) / 2));
    const float xScale = c.aspect != 0 ? yScale / c.aspect : yScale;
    // With near 0.5 and far 10 this is about 1.053: z = 0.5 gives depth 0, and z = 10 gives 10 /
    // 10 = 1.
    const float tiefe = c.zFar != c.zNear ? c.zFar / (c.zFar - c.zNear) : 1;
    Matrix m{};
    m[0][0] = xScale;
    m[1][1] = yScale;
    m[2][2] = tiefe;
    // Puts the view depth into w, for the later perspective division.
    m[2][3] = 1;
    m[3][2] = -c.zNear * tiefe;
    return m;
}

// Leaves the division by w to the caller, because clipping needs the undivided values.
Clip Apply(float x, float y, float z, const Matrix& m) {
    return Clip{x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0], x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1],
                x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2], x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3]};
}

} // namespace beam
