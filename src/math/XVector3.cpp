/*
 * Holds the operations of the centimetre vector that need a length, a fraction or an angle.
 * Normalize is the base of SetMagnitudeOfVector and ClampMagnitude, while Angle converts to metres
 * and leaves the cosine to XFVector3.
 */
#include "math/XVector3.h"

#include <fmt/core.h>

#include "math/XDefine.h"
#include "math/XVector2.h"

namespace Zorlo {

// The height keeps its default of 0, and the ground's y becomes z.
XVector3::XVector3(const XVector2& ground) : x(ground.x), z(ground.y) {}

std::string XVector3::ToString() const {
    const auto metres = [](int32_t value) { return MathX::FillZero(value, XDefine::UNIT_CM_PER_METRE); };
    return fmt::format("XVector3({}, {}, {}) ", metres(x), metres(y), metres(z));
}

void XVector3::Normalize() {
    // Centimetres divided by a length in metres leave a vector of about 100: (300, 0, 400) has
    // length 5 and becomes (60, 0, 80).
    const float metres = MathX::FixMilli(magnitude() / XDefine::UNIT_CM_PER_METRE);
    *this = metres > Float3::kMinLength ? *this / metres : zero;
}

void XVector3::SetMagnitudeOfVector(float velocity) {
    // Normalizing first makes the factor count in metres; a zero vector stays zero at any
    // velocity.
    Normalize();
    *this = *this * velocity;
}

XVector3 XVector3::Lerp(const XVector3& from, const XVector3& to, float t) {
    const auto between = [share = MathX::Clamp01(t)](int32_t start, int32_t end) {
        return share * static_cast<float>(end - start) + static_cast<float>(start);
    };
    // The lambda returns floats, which selects the overload that reads centimetres rather than
    // metres.
    return CreateXVector3(between(from.x, to.x), between(from.y, to.y), between(from.z, to.z));
}

XVector3 XVector3::MoveTowards(const XVector3& current, const XVector3& target, int32_t maxDistanceDelta) {
    return VectorSupport::StepTowards(current, target, maxDistanceDelta);
}

XVector3 XVector3::ClampMagnitude(const XVector3& vector, int32_t maxLength) {
    const int32_t squaredLimit = maxLength * maxLength;
    if (vector.sqrMagnitude() <= squaredLimit)
        return vector;
    // Normalize changes its object in place, so it works on a copy.
    XVector3 direction = vector;
    direction.Normalize();
    return direction * maxLength;
}

XVector3 XVector3::Project(const XVector3& vector, const XVector3& onNormal) {
    // Negative only when the sum has wrapped.
    const float squaredLength = Dot(onNormal, onNormal);
    // Multiplies before dividing, since the normal divided first would shrink to fractions that
    // whole centimetres cannot hold: (5, 0, 0) on (2, 0, 0) gives 20 / 4 = 5.
    return squaredLength < MathX::Epsilon ? zero : onNormal * Dot(onNormal, vector) / squaredLength;
}

XVector3 XVector3::ProjectOnPlane(const XVector3& vector, const XVector3& planeNormal) {
    return vector - Project(vector, planeNormal);
}

XVector3 XVector3::Reflect(const XVector3& inDirection, const XVector3& inNormal) {
    // Expects a normal one centimetre long, such as up: (100, -100, 0) then gives (100, 100, 0).
    return inNormal * (Dot(inDirection, inNormal) * -2) + inDirection;
}

int32_t XVector3::Angle(const XVector3& from, const XVector3& to) {
    const auto radians = static_cast<float>(XFVector3::RadiansBetween(XFVector3(from), XFVector3(to)));
    return MathX::FixToInt(radians * MathX::Rad2Deg);
}

}  // namespace Zorlo
