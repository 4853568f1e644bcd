/*
 * Writes ground points as text and holds the operations that need a length or an angle, borrowing
 * the rounded directions of XFVector3 for ClampMagnitude and Angle.
 */
#include "math/XVector2.h"

#include <fmt/core.h>

#include "math/XDefine.h"

namespace Zorlo {
namespace {

std::string MetresText(int32_t centimetres) {
    const int32_t whole = MathX::Abs(centimetres / XDefine::UNIT_CM_PER_METRE);
    const int32_t rest = MathX::Abs(centimetres % XDefine::UNIT_CM_PER_METRE);
    // The sign is written separately because the whole part of -50 is 0 and would lose it; this
    // gives "-0.50".
    return fmt::format("{}{}.{}", centimetres < 0 ? "-" : "", whole, rest);
}

}  // namespace

std::string XVector2::ToString() const {
    return fmt::format("XVector2({}, {})", MetresText(x), MetresText(y));
}

std::string XVector2::ToOriString() const { return fmt::format("XVector2({}, {})", x, y); }

void XVector2::Normalize() {
    const float length = magnitude();
    *this = length > 1 ? *this / length : zero;
}

XVector2 XVector2::MoveTowards(const XVector2& current, const XVector2& target, int32_t maxDistanceDelta) {
    return VectorSupport::StepTowards(current, target, maxDistanceDelta);
}

XVector2 XVector2::ClampMagnitude(const XVector2& vector, int32_t maxLength) {
    if (vector.sqrMagnitude() <= maxLength * maxLength)
        return vector;
    // The direction is 100 centimetres long before it is multiplied: (300, 0) with maxLength 2
    // becomes (100, 0), then (200, 0).
    return vector.normalized().ToXVector2() * maxLength;
}

float XVector2::Angle(const XVector2& from, const XVector2& to) {
    return static_cast<float>(XFVector3::RadiansBetween(XFVector3(from), XFVector3(to))) * MathX::Rad2Deg;
}

}  // namespace Zorlo
