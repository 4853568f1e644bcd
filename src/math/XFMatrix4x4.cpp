/*
 * Matrix arithmetic that views the sixteen floats as four columns by way of std::bit_cast, so it
 * depends on the members staying declared column by column. The inverse comes from cofactors, and
 * a matrix product is four products of a matrix and a vector.
 */
#include "math/XFMatrix4x4.h"

#include <array>
#include <bit>

#include "math/NumberText.h"

namespace Zorlo {
namespace {

constexpr size_t kSize = 4;

/// The same floats, indexed [column][row].
using Grid = std::array<std::array<float, kSize>, kSize>;

// The determinant of the 3x3 block left without this row and column, taken as the triple product
// of its columns. The sign alternates like a chessboard.
float Cofactor(const Grid& grid, size_t row, size_t column) {
    const auto remainingColumn = [&](size_t index) {
        const auto& values = grid[index < column ? index : index + 1];
        // Picks the three other rows in ascending order: for row 1 they are 0, 2 and 3.
        return Float3(values[row > 0 ? 0 : 1], values[row > 1 ? 1 : 2], values[row > 2 ? 2 : 3]);
    };
    const float minor =
        Float3::Dot(remainingColumn(0), Float3::Cross(remainingColumn(1), remainingColumn(2)));
    return (row + column) % 2 == 0 ? minor : -minor;
}

}  // namespace

XFMatrix4x4 XFMatrix4x4::Inverse(const XFMatrix4x4& matrix) {
    const auto grid = std::bit_cast<Grid>(matrix);
    float determinant = 0;
    for (size_t column = 0; column < kSize; ++column)
        determinant += grid[column][0] * Cofactor(grid, 0, column);

    const float reciprocal = 1 / determinant;
    Grid inverted;
    for (size_t row = 0; row < kSize; ++row) {
        // A Grid is indexed [column][row], so writing to [row][column] transposes the cofactors,
        // as the inverse requires.
        for (size_t column = 0; column < kSize; ++column)
            inverted[row][column] = Cofactor(grid, row, column) * reciprocal;
    }
    return std::bit_cast<XFMatrix4x4>(inverted);
}

Float3 XFMatrix4x4::MultiplyPoint3x4(const Float3& point) const {
    // The point counts as having w = 1, so the last column is added whole, and nothing is divided
    // by a resulting w.
    return {m03 + Float3::Dot(point, {m00, m01, m02}),  //
            m13 + Float3::Dot(point, {m10, m11, m12}),  //
            m23 + Float3::Dot(point, {m20, m21, m22})};
}

XFMatrix4x4 XFMatrix4x4::operator*(const XFMatrix4x4& other) const {
    auto columns = std::bit_cast<std::array<Float4, kSize>>(other);
    // Each column of the product depends on the same column of `other` alone, so the copy can be
    // overwritten in place.
    for (Float4& column : columns)
        column = *this * column;
    return std::bit_cast<XFMatrix4x4>(columns);
}

Float4 XFMatrix4x4::operator*(const Float4& vector) const {
    const auto [x, y, z, w] = vector;
    return {m00 * x + m01 * y + m02 * z + m03 * w,  //
            m10 * x + m11 * y + m12 * z + m13 * w,  //
            m20 * x + m21 * y + m22 * z + m23 * w,  //
            m30 * x + m31 * y + m32 * z + m33 * w};
}

std::string XFMatrix4x4::ToString() const {
    constexpr int32_t kDecimals = 5;

    const auto grid = std::bit_cast<Grid>(*this);
    std::string text = "XFMatrix4x4\n ";
    for (size_t row = 0; row < kSize; ++row) {
        for (size_t column = 0; column < kSize; ++column) {
            text += NumberText::Fixed(grid[column][row], kDecimals);
            text += column + 1 < kSize ? '\t' : '\n';
        }
    }
    return text;
}

}  // namespace Zorlo
