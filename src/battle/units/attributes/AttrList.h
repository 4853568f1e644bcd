/// A unit's attributes by id; entry 0 is not used. Bullets and mirrors share their source's attributes.
#pragma once

#include <array>
#include <memory>

namespace Zorlo {

class LObjectAttr;

using AttrList = std::array<std::shared_ptr<LObjectAttr>, 59>;

}  // namespace Zorlo
