/// The ways in which text is stored as bytes. Neither has a byte-order mark.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(Encoding, Utf8, Utf16LittleEndian);

namespace ConvertUtils {
inline constexpr Encoding UTF8 = Encoding::Utf8;
}

}  // namespace Zorlo
