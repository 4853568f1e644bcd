/*
 * Settles square roots and prints decimal text by 128-bit integer arithmetic, so that neither
 * result depends on how floating point rounds.
 */
#include "math/Fix64.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Zorlo {
namespace {

using Wide = unsigned __int128;

Wide Square(uint64_t value) { return static_cast<Wide>(value) * value; }

}  // namespace

void Fix64::ThrowDivideByZero() { throw std::domain_error("A Fix64 is divided by zero."); }

Fix64 Fix64::Sqrt(Fix64 x) {
    if (x.m_rawValue < 0)
        throw std::out_of_range(fmt::format("x:{} (Negative value passed to Sqrt)", x.m_rawValue));

    // Floating point only supplies a guess, within one step; the integers decide.
    const Wide scaled = static_cast<Wide>(x.m_rawValue) << Fix64AL_PLACES;
    auto root = SaturatingCast<uint64_t>(std::sqrt(static_cast<double>(x.m_rawValue) * ONE));
    while (Square(root) > scaled)
        --root;
    while (Square(root + 1) <= scaled)
        ++root;

    // The halfway point squared is root * root + root + 1/4, so a remainder above root rounds up:
    // for 7, root is 2 and 7 - 4 = 3 gives 3.
    const bool nextIsNearer = scaled - Square(root) > root;
    return FromRaw(static_cast<int64_t>(nextIsNearer ? root + 1 : root));
}

std::string Fix64::ToString() const {
    constexpr int32_t kPlaces = 28;
    constexpr Wide kScale = Wide{100'000'000'000'000} * 100'000'000'000'000;

    const uint64_t whole = Magnitude() / ONE;
    // Fits in 128 bits: the fraction is below 2^32 and kScale below 2^94.
    const Wide places = (Magnitude() % ONE * kScale + ONE / 2) / ONE;
    std::string text = fmt::format("{}{}.{:0{}}", m_rawValue < 0 ? "-" : "", whole, places, kPlaces);
    // The point stops the trimming, so 100.000 becomes "100." and then "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

}  // namespace Zorlo
