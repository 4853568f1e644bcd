/*
 * Implements the parts of MathX that need the C library, text, random numbers or an exception. The
 * trigonometric and logarithmic functions go through InDouble, which widens the arguments and
 * narrows the result once. The angle functions build on each other: MoveTowardsAngle finds the
 * short way with DeltaAngle and lets MoveTowards limit the step. Both kinds of random number draw
 * from the generator of the calling thread.
 */
#include "math/MathX.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "math/CLibrary.h"
#include "math/NumberText.h"
#include "math/XVector3.h"

namespace Zorlo {
namespace {

constexpr float kTurnDegrees = 360;

template <class Function, class... Floats>
float InDouble(Function function, Floats... arguments) {
    return static_cast<float>(function(static_cast<double>(arguments)...));
}

template <class Number>
Number Largest(std::span<const Number> values) {
    return values.empty() ? 0 : *std::ranges::max_element(values);
}

template <class Number>
Number Smallest(std::span<const Number> values) {
    return values.empty() ? 0 : *std::ranges::min_element(values);
}

// One for each thread, since battles without a view may run side by side.
std::mt19937& Generator() {
    thread_local std::mt19937 generator(std::random_device{}());
    return generator;
}

}  // namespace

// Initialised at compile time, so static initialisers elsewhere can already read it.
constinit const XVector3 MathX::UNDEFINE_POS = XVector3::undefined;

uint32_t MathX::FixUInt(float value) {
    const double rounded = RoundHalfToEven(static_cast<double>(value));
    // The range is tested after rounding, so -0.5, which rounds to a zero, is accepted and gives
    // 0.
    if (rounded < 0 || rounded > std::numeric_limits<uint32_t>::max())
        throw std::overflow_error(NumberText::General(value) + " does not fit an unsigned 32-bit integer.");
    return SaturatingCast<uint32_t>(rounded);
}

std::string MathX::FillZero(int32_t numerator, int32_t denominator) {
    // Divided as floats, so a zero denominator does not trap. 1 and 3 give 0.33.
    const float quotient = static_cast<float>(numerator) / static_cast<float>(denominator);
    return NumberText::General(RoundDecimals(static_cast<double>(quotient), 2));
}

int32_t MathX::FlatDistance(const XVector3& a, const XVector3& b) {
    const int64_t squared = FlatSquareDistance(a, b);
    // The root is cut to whole centimetres: a squared distance of 24 gives 4.
    return squared < 1 ? -1 : FixToInt(Sqrt(static_cast<float>(squared)));
}

int32_t MathX::Max(std::span<const int32_t> values) { return Largest(values); }
int32_t MathX::Min(std::span<const int32_t> values) { return Smallest(values); }
float MathX::Max(std::span<const float> values) { return Largest(values); }
float MathX::Min(std::span<const float> values) { return Smallest(values); }

bool MathX::IsNumber(const std::any& value) {
    const std::type_info& type = value.type();
    return type == typeid(int32_t) || type == typeid(uint32_t) || type == typeid(int64_t) ||
           type == typeid(float) || type == typeid(double);
}

// Squares the base for each bit of the power and multiplies in those that are set. For 3^5 the
// bits are 101, so the result is 3 * 81 = 243.
int64_t MathX::Pow(int64_t base, int64_t power) {
    int64_t result = 1;
    for (; power > 0; power >>= 1) {
        if (power & 1)
            result *= base;
        base *= base;
    }
    return result;
}

float MathX::MoveTowards(float current, float target, float maxDelta) {
    const float remaining = target - current;
    // Returning the target itself, not a sum, makes the last step land on it exactly. From 0
    // towards 10 by 3 gives 3, and from 9 it gives 10. A negative maxDelta moves away from the
    // target.
    return maxDelta >= Abs(remaining) ? target : current + Sign(remaining) * maxDelta;
}

float MathX::DeltaAngle(float current, float target) {
    // Repeat brings the difference into one turn from 0. From 10 to 350 it is 340, which becomes
    // -20; exactly 180 stays positive.
    const float delta = Repeat(target - current, kTurnDegrees);
    return delta > kTurnDegrees / 2 ? delta - kTurnDegrees : delta;
}

float MathX::MoveTowardsAngle(float current, float target, float maxDelta) {
    // The target is restated relative to the current angle, so the result is not wrapped: from 350
    // towards 10 by 30 gives 370.
    return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}

float MathX::Sin(float radians) { return InDouble(CLibrary::Sin, radians); }
float MathX::Cos(float radians) { return InDouble(CLibrary::Cos, radians); }
float MathX::Tan(float radians) { return InDouble(CLibrary::Tan, radians); }
float MathX::Asin(float sine) { return InDouble(CLibrary::Asin, sine); }
float MathX::Acos(float cosine) { return InDouble(CLibrary::Acos, cosine); }
float MathX::Atan(float tangent) { return InDouble(CLibrary::Atan, tangent); }
float MathX::Atan2(float y, float x) { return InDouble(CLibrary::Atan2, y, x); }
float MathX::Exp(float power) { return InDouble(CLibrary::Exp, power); }
float MathX::Pow(float base, float power) { return InDouble(CLibrary::Pow, base, power); }
float MathX::Log(float value) { return InDouble(CLibrary::Log, value); }
float MathX::Log10(float value) { return InDouble(CLibrary::Log10, value); }

float MathX::Log(float value, float base) {
    // Base 1 would divide by a logarithm of zero. Bases 0 and infinity have infinite logarithms,
    // which would turn other finite quotients into a misleading zero; a value of 1 is let through
    // and does give zero.
    const bool isUndefined = base == 1 || (value != 1 && (base == 0 || base == Infinity));
    if (isUndefined)
        return std::numeric_limits<float>::quiet_NaN();
    return InDouble([](double v, double b) { return CLibrary::Log(v) / CLibrary::Log(b); }, value, base);
}

float MathX::Random() {
    // No more bits than a float holds, or rounding could reach 1.
    return static_cast<float>(Generator()() >> 8) * 0x1p-24f;
}

int32_t MathX::Random(int32_t min, int32_t max) {
    if (min > max)
        throw std::invalid_argument("The lower limit of a random number is above the upper one.");
    // The distribution includes both of its limits, hence max - 1. Equal limits are answered
    // before it, since its upper limit would fall below the lower one.
    return min == max ? min : std::uniform_int_distribution<int32_t>(min, max - 1)(Generator());
}

}  // namespace Zorlo
