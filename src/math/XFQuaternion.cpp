/*
 * Builds rotations from Euler angles or an axis, reads them back, blends them and applies them to
 * points. Angles come in and go out in degrees but are radians in between. Slerp and RotateTowards
 * each settle how far along the arc to go and leave the rest to UnclampedSlerp, which hands short
 * arcs to Lerp. Products and blends do not normalise their results, while the conversions to
 * angles and the turning of points count on unit length.
 */
#include "math/XFQuaternion.h"

#include <fmt/core.h>

#include "math/CLibrary.h"
#include "math/MathX.h"
#include "math/NumberText.h"
#include "math/VectorSupport.h"

namespace Zorlo {
namespace {

constexpr const char* kBadIndex = "Invalid Quaternion index!";

/// From this cosine up the arc is short enough for a straight line to do.
constexpr float kLerpCosine = 0.95f;

// A quaternion holds half of its turn, so 90 degrees gives the sine and cosine of 45. Euler
// unpacks the fields by position, so the sine must stay first.
struct HalfAngle {
    explicit HalfAngle(float degrees) {
        const float radians = degrees * MathX::Deg2Rad * 0.5f;
        sine = CLibrary::SinF(radians);
        cosine = CLibrary::CosF(radians);
    }

    float sine;
    float cosine;
};

XFQuaternion Scaled(const XFQuaternion& q, float factor) {
    return {q.x * factor, q.y * factor, q.z * factor, q.w * factor};
}

XFQuaternion Sum(const XFQuaternion& a, const XFQuaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

/// q and -q are the same rotation: the one that lies nearer to `start`.
XFQuaternion NearerForm(const XFQuaternion& q, const XFQuaternion& start) {
    return XFQuaternion::Dot(start, q) < 0 ? Scaled(q, -1) : q;
}

Float3 ToEulerRadians(const XFQuaternion& q) {
    const auto [x, y, z, w] = q;
    // The negated sine of the x angle. A turn of 30 degrees about x has x = 0.259 and w = 0.966,
    // so this is -0.5 and the arcsine gives back 30.
    const float tilt = (y * z - w * x) * 2;
    // Rounding can push the value slightly past 1 in magnitude, where the arcsine has no answer;
    // such values take the branch for the poles.
    if (-1 < tilt && tilt < 1) {
        return {-MathX::Asin(tilt), MathX::Atan2((x * z + w * y) * 2, 1 - (x * x + y * y) * 2),
                MathX::Atan2((x * y + w * z) * 2, 1 - (x * x + z * z) * 2)};
    }

    // Straight up or down, y and z turn about the same axis, and y takes all of it.
    const float sine = (x * y - w * z) * 2;
    const float cosine = 1 - (y * y + z * z) * 2;
    // Here x is 90 degrees and only y - z can be recovered: Euler(90, 50, 20) reads back as about
    // (90, 30, 0). At the other pole it is y + z, so -90 with the same y and z gives 70.
    if (tilt <= -1)
        return {XFQuaternion::half_PI, MathX::Atan2(sine, cosine), 0};
    return {-XFQuaternion::half_PI, MathX::Atan2(-sine, cosine), 0};
}

}  // namespace

float XFQuaternion::operator[](int32_t index) const {
    return VectorSupport::At(index, kBadIndex, x, y, z, w);
}

float& XFQuaternion::operator[](int32_t index) { return VectorSupport::At(index, kBadIndex, x, y, z, w); }

std::string XFQuaternion::ToString() const {
    using NumberText::Fixed;
    return fmt::format("XFQuaternion ({}, {}, {}, {})", Fixed(x, 1), Fixed(y, 1), Fixed(z, 1), Fixed(w, 1));
}

XFQuaternion XFQuaternion::Euler(float x, float y, float z) {
    const auto [sx, cx] = HalfAngle(x);
    const auto [sy, cy] = HalfAngle(y);
    const auto [sz, cz] = HalfAngle(z);
    // The product of the y, x and z turns in that order, multiplied out. The rightmost factor acts
    // first, so z turns first.
    return {cx * sy * sz + sx * cy * cz,  //
            cx * sy * cz - sx * cy * sz,  //
            cx * cy * sz - sx * sy * cz,  //
            sx * sy * sz + cx * cy * cz};
}

Float3 XFQuaternion::ToEuler(const XFQuaternion& rotation) {
    return ToEulerRadians(rotation).Times(MathX::Rad2Deg);
}

XFQuaternion XFQuaternion::AngleAxis(float angle, const Float3& axis) {
    const HalfAngle half(angle);
    const Float3 vector = axis.normalized().Times(half.sine);
    return {vector.x, vector.y, vector.z, half.cosine};
}

void XFQuaternion::ToAngleAxis(float& angle, Float3& axis) const {
    const float radians = 2 * MathX::Acos(w);
    const bool hasNoAxis = MathX::Abs(radians) < kEpsilon;
    // For a unit quaternion the root is the sine of the half angle, and dividing by it leaves a
    // unit axis. With almost no turn that sine is near zero, so the x axis stands in.
    axis = hasNoAxis ? Float3(1, 0, 0) : Float3(x, y, z).Times(1 / MathX::Sqrt(1 - w * w));
    angle = radians * MathX::Rad2Deg;
}

float XFQuaternion::Angle(const XFQuaternion& a, const XFQuaternion& b) {
    // The absolute value makes q and -q count as one rotation, which keeps the result within 0 to
    // 180. The cap stops a dot product rounded above 1 from reaching the arccosine.
    return MathX::Acos(MathX::Min(MathX::Abs(Dot(a, b)), 1.0f)) * 2 * MathX::Rad2Deg;
}

XFQuaternion XFQuaternion::Normalize(const XFQuaternion& q) {
    const float squaredLength = Dot(q, q);
    return squaredLength > 0 ? Scaled(q, 1 / MathX::Sqrt(squaredLength)) : q;
}

XFQuaternion XFQuaternion::Lerp(const XFQuaternion& a, const XFQuaternion& b, float t) {
    const XFQuaternion difference = Sum(NearerForm(b, a), Scaled(a, -1));
    return Sum(a, Scaled(difference, t));
}

XFQuaternion XFQuaternion::Slerp(const XFQuaternion& a, const XFQuaternion& b, float t) {
    return UnclampedSlerp(a, b, MathX::Clamp01(t));
}

XFQuaternion XFQuaternion::UnclampedSlerp(const XFQuaternion& a, const XFQuaternion& b, float t) {
    // The absolute value matches the sign that NearerForm gives `b` below; the two must agree, or
    // the shares would belong to a different arc.
    const float cosine = MathX::Abs(Dot(a, b));
    // The limit is an arc of about 18 degrees, a turn of about 36. It also keeps the sine divided
    // by below well away from zero, and the negated test sends NaN to Lerp.
    if (!(cosine < kLerpCosine))
        return Lerp(a, b, t);

    const float arc = MathX::Acos(cosine);
    const float scale = 1 / CLibrary::SinF(arc);
    // The shares follow the arc, so the turn is even in t. Halfway along an arc of 60 degrees both
    // are 0.5 / 0.866, about 0.577.
    const float startShare = CLibrary::SinF((1 - t) * arc) * scale;
    const float endShare = CLibrary::SinF(t * arc) * scale;
    return Sum(Scaled(a, startShare), Scaled(NearerForm(b, a), endShare));
}

XFQuaternion XFQuaternion::RotateTowards(const XFQuaternion& a, const XFQuaternion& b,
                                         float maxDegreesDelta) {
    const float angle = Angle(a, b);
    // At 90 degrees apart, a limit of 30 gives t = 1/3, and a limit beyond the angle stops at the
    // target. A negative limit gives a negative t, which turns away from `b`. Equal rotations
    // return early to avoid dividing by zero.
    return angle == 0 ? b : UnclampedSlerp(a, b, MathX::Min(1.0f, maxDegreesDelta / angle));
}

XFQuaternion XFQuaternion::operator*(const XFQuaternion& other) const {
    return {w * other.x + x * other.w + y * other.z - z * other.y,
            w * other.y + y * other.w + z * other.x - x * other.z,
            w * other.z + z * other.w + x * other.y - y * other.x,
            w * other.w - x * other.x - y * other.y - z * other.z};
}

Float3 XFQuaternion::operator*(const Float3& point) const {
    // The rows below are those of the rotation matrix, whose terms are all doubled products, hence
    // the doubled components.
    const float x2 = x + x, y2 = y + y, z2 = z + z;
    const float xx = x * x2, yy = y * y2, zz = z * z2;
    const float xy = x * y2, xz = x * z2, yz = y * z2;
    const float wx = w * x2, wy = w * y2, wz = w * z2;
    return {Float3::Dot({1 - (yy + zz), xy - wz, xz + wy}, point),
            Float3::Dot({xy + wz, 1 - (xx + zz), yz - wx}, point),
            Float3::Dot({xz - wy, yz + wx, 1 - (xx + yy)}, point)};
}

bool XFQuaternion::Equals(const XFQuaternion& other) const {
    using VectorSupport::AreSame;
    // Compares components, not rotations, so q and -q differ here.
    return AreSame(x, other.x) && AreSame(y, other.y) && AreSame(z, other.z) && AreSame(w, other.w);
}

int32_t XFQuaternion::GetHashCode() const {
    using VectorSupport::Hash;
    // Hash merges both zeros and all NaNs just as AreSame does, so equal quaternions hash alike.
    return VectorSupport::CombineHashes(Hash(x), Hash(y), Hash(z), Hash(w));
}

}  // namespace Zorlo
