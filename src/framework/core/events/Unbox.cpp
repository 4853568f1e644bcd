/*
 * Finds a number in a box by trying one exact type after another, and builds the error for a
 * failed read.
 */
#include "framework/core/events/Unbox.h"

#include <cstdint>

#include "engine/base/Errors.h"

namespace Zorlo::Detail {

namespace {

template <class Number, class... Others>
std::optional<long double> NumberAmong(const std::any& box) {
    if (const Number* number = std::any_cast<Number>(&box))
        return static_cast<long double>(*number);
    if constexpr (sizeof...(Others) > 0)
        return NumberAmong<Others...>(box);
    return std::nullopt;
}

}  // namespace

std::optional<long double> NumberIn(const std::any& box) {
    // std::any matches exact types only, so long long is listed besides int64_t, which may be
    // long. A bool is not among them and gives nullopt.
    return NumberAmong<int32_t, int64_t, long long, float, double, uint32_t, uint64_t, int16_t, uint16_t,
                       int8_t, uint8_t>(box);
}

void ThrowBadCast(const std::type_info& held, const std::type_info& wanted) {
    throw CastError("This " + TypeName(held) + " cannot be read as " + TypeName(wanted) + ".");
}

}  // namespace Zorlo::Detail
