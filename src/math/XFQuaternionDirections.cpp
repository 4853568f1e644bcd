// Rotations made from directions, by way of a rotation matrix.

#include "math/MathX.h"
#include "math/XFQuaternion.h"

namespace Zorlo {
namespace {

using Matrix3x3 = XFQuaternion::Matrix3x3;

/// The antisymmetric part of a rotation matrix lies along its axis.
XFQuaternion FromSkewPart(const Matrix3x3& m, float scale, float w) {
    return {(m[2][1] - m[1][2]) * scale, (m[0][2] - m[2][0]) * scale, (m[1][0] - m[0][1]) * scale, w};
}

/// For turns so wide that w is too small to divide by: starts from the largest of x, y and z instead.
XFQuaternion FromLargestDiagonal(const Matrix3x3& m) {
    int32_t i = m[1][1] > m[0][0] ? 1 : 0;
    if (m[2][2] > m[i][i])
        i = 2;
    const int32_t j = (i + 1) % 3;
    const int32_t k = (j + 1) % 3;

    const float largest = m[i][i] - m[j][j] - m[k][k] + 1;
    const float scale = 0.5f / MathX::Sqrt(largest);
    XFQuaternion q;
    q[i] = largest * scale;
    q[j] = (m[j][i] + m[i][j]) * scale;
    q[k] = (m[k][i] + m[i][k]) * scale;
    q.w = (m[k][j] - m[j][k]) * scale;
    return q;
}

float Trace(const Matrix3x3& m) { return m[0][0] + m[1][1] + m[2][2]; }

Matrix3x3 FromColumns(const Float3& a, const Float3& b, const Float3& c) {
    return {{{a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}}};
}

Float3 UnitAcross(const Float3& direction) {
    Float3 across(0, direction.z, -direction.y);
    if (Float3::Dot(across, across) < XFQuaternion::kEpsilon)
        across = {-direction.z, 0, direction.x};
    return across.Times(1 / across.magnitude());
}

/// A half turn that reverses a unit direction.
Matrix3x3 HalfTurn(const Float3& direction) {
    const Float3 across = UnitAcross(direction);
    const Matrix3x3 basis = FromColumns(direction, Float3::Cross(across, direction), across);

    Matrix3x3 m;
    for (size_t row = 0; row < m.size(); ++row) {
        for (size_t column = 0; column < m.size(); ++column) {
            const auto& a = basis[row];
            const auto& b = basis[column];
            m[row][column] = -a[0] * b[0] + a[1] * b[1] - a[2] * b[2];
        }
    }
    return m;
}

/// The turn between two unit directions, given their cross product v and their dot product.
Matrix3x3 ShortestTurn(const Float3& v, float cosine) {
    const Float3 g = v.Times((1 - cosine) / Float3::Dot(v, v));
    return {{{cosine + v.x * g.x, v.y * g.x - v.z, v.y + v.z * g.x},
             {v.z + v.y * g.x, cosine + v.y * g.y, v.y * g.z - v.x},
             {v.z * g.x - v.y, v.x + v.y * g.z, cosine + v.z * g.z}}};
}

}  // namespace

XFQuaternion XFQuaternion::Matrix3X3ToQuaternion(const Matrix3x3& matrix) {
    const float trace = Trace(matrix);
    if (!(trace > 0))
        return Normalize(FromLargestDiagonal(matrix));
    const float root = MathX::Sqrt(trace + 1);
    return Normalize(FromSkewPart(matrix, 0.5f / root, root * 0.5f));
}

XFQuaternion XFQuaternion::FromToRotation(const Float3& from, const Float3& to) {
    const Float3 start = from.normalized();
    const Float3 end = to.normalized();
    const float cosine = Float3::Dot(start, end);
    if (cosine > kAlmostOne)
        return identity;
    if (cosine < -kAlmostOne)
        return Matrix3X3ToQuaternion(HalfTurn(start));
    return Matrix3X3ToQuaternion(ShortestTurn(Float3::Cross(start, end), cosine));
}

XFQuaternion XFQuaternion::LookRotation(const Float3& forward, const Float3& up) {
    const float length = forward.magnitude();
    if (length < kEpsilon)
        return identity;

    const Float3 ahead = forward.DividedBy(length);
    const Float3 above = Float3::Cross(ahead, Float3::Cross(up, ahead).normalized());
    const Matrix3x3 matrix = FromColumns(Float3::Cross(above, ahead), above, ahead);

    // As Matrix3X3ToQuaternion, but for the way in which w is rounded.
    const float trace = Trace(matrix);
    if (!(trace > 0))
        return Normalize(FromLargestDiagonal(matrix));
    const float scale = 0.5f / MathX::Sqrt(trace + 1);
    return Normalize(FromSkewPart(matrix, scale, (trace + 1) * scale));
}

}  // namespace Zorlo
