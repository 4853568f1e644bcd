/// Turns values whose type is known only at run time into an Int128 by way of their text, and back.
#pragma once

#include <any>
#include <string>

#include "math/Int128.h"

namespace Zorlo {

class Int128Converter {
public:
    Int128Converter() = delete;

    /// Zero when there is no value, or when its text is not one that Int128::TryParse reads.
    static Int128 ConvertFrom(const std::any& value);
    static std::string ConvertTo(Int128 value) { return value.ToString(); }
};

}  // namespace Zorlo
