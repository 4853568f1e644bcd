/*
 * Prints an angle either in degrees or as its stored count with the smooth flag.
 */
#include "math/XAngle.h"

#include <fmt/core.h>

#include "math/NumberText.h"

namespace Zorlo {

std::string XAngle::ToString() const {
    return fmt::format("XAngle({})", NumberText::General(engineDegree()));
}

std::string XAngle::ToString(std::string_view /*format*/) const {
    return fmt::format("XAngle({},{})", m_radian, m_bSmooth ? "True" : "False");
}

}  // namespace Zorlo
