/*
 * Supplies the parts of the metre vector that are not inline: conversions to and from centimetre
 * vectors, text, and the operations built on length and angle. Results put together from separate
 * components go through the rounding constructor, so chained operators round at each step and
 * regrouping an expression can change its result. ClampMagnitude and RadiansBetween rely on
 * normalized(), which itself divides by an already rounded length.
 */
#include "math/XFVector3.h"

#include <fmt/core.h>

#include "math/CLibrary.h"
#include "math/NumberText.h"
#include "math/XDefine.h"
#include "math/XVector2.h"
#include "math/XVector3.h"

namespace Zorlo {
namespace {

float ToMetres(int32_t centimetres) { return static_cast<float>(centimetres) / XDefine::UNIT_CM_PER_METRE; }

}  // namespace

// Bypasses the rounding constructor: whole centimetres are already hundredths of a metre, so 105
// becomes 1.05.
XFVector3::XFVector3(const XVector3& centimetres)
    : x(ToMetres(centimetres.x)), y(ToMetres(centimetres.y)), z(ToMetres(centimetres.z)) {}

XFVector3::XFVector3(const XVector2& centimetres) : XFVector3(XVector3(centimetres)) {}

XVector3 XFVector3::ToXVector3() const { return XVector3(ToEngineVector3()); }

XVector2 XFVector3::ToXVector2() const { return ToXVector3(); }

std::string XFVector3::ToString() const {
    using NumberText::General;
    return fmt::format("XFVector3({}, {}, {})", General(x), General(y), General(z));
}

XFVector3 XFVector3::normalized() const {
    const float length = magnitude();
    // The divisor is rounded too, so the result is only roughly of length one: (1, 1, 0) has
    // length 1.41 and gives (0.71, 0.71, 0).
    return length > Float3::kMinLength ? *this / length : zero;
}

XFVector3 XFVector3::Cross(const XFVector3& a, const XFVector3& b) {
    const Float3 product = Float3::Cross(a.ToEngineVector3(), b.ToEngineVector3());
    return {product.x, product.y, product.z};
}

XFVector3 XFVector3::Max(const XFVector3& a, const XFVector3& b) {
    return {MathX::Max(a.x, b.x), MathX::Max(a.y, b.y), MathX::Max(a.z, b.z)};
}

XFVector3 XFVector3::Min(const XFVector3& a, const XFVector3& b) {
    return {MathX::Min(a.x, b.x), MathX::Min(a.y, b.y), MathX::Min(a.z, b.z)};
}

XFVector3 XFVector3::Lerp(const XFVector3& a, const XFVector3& b, float t) {
    t = MathX::Clamp01(t);
    // Works on bare floats, so each component is rounded once, at the end.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

XFVector3 XFVector3::MoveTowards(const XFVector3& current, const XFVector3& target, float maxDistanceDelta) {
    const float step = FloatTransform(maxDistanceDelta);
    const XFVector3 remaining = target - current;
    const float distance = remaining.magnitude();
    // The test for zero keeps a negative step, which moves away from the target, from dividing by
    // a zero distance.
    if (distance <= step || distance == 0)
        return target;
    return current + remaining / distance * step;
}

XFVector3 XFVector3::ClampMagnitude(const XFVector3& vector, float maxLength) {
    const float limit = FloatTransform(maxLength);
    return vector.sqrMagnitude() > limit * limit ? vector.normalized() * limit : vector;
}

XFVector3 XFVector3::Project(const XFVector3& vector, const XFVector3& onNormal) {
    const float squaredLength = onNormal.sqrMagnitude();
    // The squared length is rounded as well: a normal of length 0.05 has 0.0025, which becomes 0
    // and gives the zero vector.
    return squaredLength < MathX::Epsilon ? zero : onNormal * Dot(vector, onNormal) / squaredLength;
}

XFVector3 XFVector3::ProjectOnPlane(const XFVector3& vector, const XFVector3& planeNormal) {
    return vector - Project(vector, planeNormal);
}

XFVector3 XFVector3::Reflect(const XFVector3& inDirection, const XFVector3& inNormal) {
    // Expects a normal of length one: (1, -1, 0) against (0, 1, 0) has dot product -1 and gives
    // (1, 1, 0).
    return inNormal * (Dot(inDirection, inNormal) * -2) + inDirection;
}

float XFVector3::Angle(const XFVector3& from, const XFVector3& to) {
    const double degrees = RadiansBetween(from, to) * static_cast<double>(MathX::Rad2Deg);
    return FloatTransform(static_cast<float>(degrees));
}

double XFVector3::RadiansBetween(const XFVector3& from, const XFVector3& to) {
    // Rounded directions can overshoot: (0.71, 0.71, 0) with itself gives 1.01, for which the arc
    // cosine is undefined. A zero vector yields cosine 0, a right angle.
    const float cosine = MathX::Clamp(Dot(from.normalized(), to.normalized()), -1.0f, 1.0f);
    return CLibrary::Acos(static_cast<double>(cosine));
}

bool XFVector3::Equals(const XFVector3& other) const {
    using VectorSupport::AreSame;
    return AreSame(x, other.x) && AreSame(y, other.y) && AreSame(z, other.z);
}

int32_t XFVector3::GetHashCode() const {
    using VectorSupport::Hash;
    return VectorSupport::CombineHashes(Hash(x), Hash(y), Hash(z));
}

}  // namespace Zorlo
